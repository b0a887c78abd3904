#pragma once

// Loads the rack's three FPGAs (mix, PZ expander, FX board) in its
// constructor, choosing each image by the rack's hardware identifier and the
// FX board type it asks the FX board for. The error code tells which FPGA
// failed (0 none). Made by the engine box only with an open device, as a
// temporary on the thread that builds the box; it unregisters before it
// returns, whatever the outcome. Its cycles run under the USB manager's lock.
#include "Common/USBDriverBase.h"
#include "JVNet/Core/Types.h"

class cPendrixFPGAProgramming : public cUSBDriverBase
{
public:
    enum eFXBoardType : ULONG
    {
        FX_BOARD_TYPE_DSP = 0,
        FX_BOARD_TYPE_DEV_BOARD = 1,
        FX_BOARD_TYPE_SPLITTER_16FX = 2,
        FX_BOARD_TYPE_SPLITTER = 3,
        FX_BOARD_TYPE_SPLITTER_16FX_LATTICE = 4,
        FX_BOARD_TYPE_UNHANDLED = 5,
    };
    enum eError : ULONG
    {
        ERROR_NONE = 0,
        ERROR_MIX_FPGA = 6,
        ERROR_PZ_FPGA = 7,
        ERROR_FX_FPGA = 8,
    };
    static constexpr UBYTE kFXBoardDevice = 0x10;

    cPendrixFPGAProgramming(cUSBManager* usb, UBYTE hardwareIdentifier);
    ~cPendrixFPGAProgramming() override;

    bool USBSetup() override;
    void USBReturn() override;

    // The FX board's own code for its hardware: 0 to 4 name a board type, any other is unhandled.
    static eFXBoardType FXBoardTypeOf(UBYTE hardware);

    ULONG GetErrorCode() const { return mErrorCode; }
    eFXBoardType GetFXBoardType() const { return mFXBoardType; }
    UBYTE GetFXHardware() const { return mFXHardware; }
    ULONG GetProgrammingState() const { return mProgrammingState; }

private:
    void Program(UBYTE hardwareIdentifier);
    bool ProgramMixFPGA(UBYTE hardwareIdentifier);
    bool ProgramPZFPGA(UBYTE hardwareIdentifier);
    bool ProgramFXFPGA();

    UBYTE mFXHardware = 0;
    ULONG mProgrammingState = 0;
    eFXBoardType mFXBoardType = FX_BOARD_TYPE_SPLITTER_16FX;
    ULONG mErrorCode = ERROR_NONE;
};
