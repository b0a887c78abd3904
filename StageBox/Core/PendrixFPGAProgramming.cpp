/*
 * Brings up the three FPGAs in one pass: the constructor registers as a USB driver, starts the
 * exchange that reads the FX board's hardware code, loads mix, PZ and FX in that order and
 * unregisters. Each step picks an image and hands it with its row of load settings to a loader;
 * the first failure ends the sequence and leaves its error code. mProgrammingState ties the USB
 * callbacks to this: 0 asks for the code, 3 means that exchange is over, 4 and 5 follow a complete
 * load.
 */
#include "StageBox/Core/PendrixFPGAProgramming.h"

#include "Common/PendrixHardwareDiscovery.h"
#include "Common/USBManager.h"
#include "StageBox/Core/FPGALoader.h"
#include "StageBox/Core/PendrixFPGAImages.h"
#include "Common/RackRequest.h"

#include "JVNet/Core/Trace.h"

namespace
{
constexpr UBYTE kPriority = 21;
constexpr UWORD kControlRegister = 0x1400;
constexpr UBYTE kControlValue = 0xFF;

// What differs between the three loads.
struct sLoad
{
    UBYTE mChannel;
    UBYTE mWriteDevice;
    UBYTE mReadDevice;
    UBYTE mReadLength;
    UBYTE mProgramMask;
    UBYTE mInitMask;
    UBYTE mDoneMask;
    UWORD mAddress;
};
// Mix and PZ go through the same two devices, so their masks must not overlap: 0x01 against 0x02
// for program, 0x01 and 0x02 against 0x04 and 0x08 for init and done. The FX load talks to the
// device that is also asked for the board's code.
constexpr sLoad kMixLoad{10, 0x17, 0x0B, 2, 0x01, 0x01, 0x02, 0x0400};
constexpr sLoad kPZLoad{6, 0x17, 0x0B, 2, 0x02, 0x04, 0x08, 0x0800};
constexpr sLoad kFXLoad{17, 0x10, 0x10, 1, 0x01, 0x40, 0x80, 0x0C00};

bool Load(cUSBManager* usb, const sLoad& load, const sFPGAImage& image)
{
    // The arguments are positional and many are plain bytes, so a swapped pair of masks would
    // still compile.
    const cFPGALoader loader(usb, load.mChannel, image.mBytes, image.mSize, false, 0, true, load.mWriteDevice,
                             load.mReadDevice, 1, load.mReadLength, load.mProgramMask, load.mInitMask,
                             load.mDoneMask, 0, load.mAddress, kControlRegister, kControlValue);
    return loader.GetResult();
}
} // namespace

cPendrixFPGAProgramming::cPendrixFPGAProgramming(cUSBManager* usb, UBYTE hardwareIdentifier) : cUSBDriverBase(usb)
{
    AddDriver(kPriority, 0, USB_DRIVER_PENDRIX_FPGA_PROGRAMMING);
    // Started before Program because ProgramFXFPGA chooses by mFXBoardType; until an answer has
    // been read, that is the 16FX splitter.
    USBStart();
    Program(hardwareIdentifier);
    RemoveDriver();
}

cPendrixFPGAProgramming::~cPendrixFPGAProgramming() = default;

cPendrixFPGAProgramming::eFXBoardType cPendrixFPGAProgramming::FXBoardTypeOf(UBYTE hardware)
{
    // The cast relies on the enumerators having the same numbers as the board's codes. Testing
    // first keeps a code such as 0xFF from becoming a value that the switch in ProgramFXFPGA has
    // no case for.
    return hardware <= FX_BOARD_TYPE_SPLITTER_16FX_LATTICE ? eFXBoardType(hardware) : FX_BOARD_TYPE_UNHANDLED;
}

void cPendrixFPGAProgramming::Program(UBYTE hardwareIdentifier)
{
    if (mManager != nullptr)
    {
        mManager->USBSetPortPin(8, true);
        mManager->USBSetPortPin(47, false);
        mManager->USBSetPortPin(13, false);
    }
    // The order matters: after a failed mix load the PZ load is not tried, so mErrorCode keeps 6
    // and is not overwritten by 7. Pin 13 then stays low, as it goes high only after both loads.
    if (!ProgramMixFPGA(hardwareIdentifier) || !ProgramPZFPGA(hardwareIdentifier))
    {
        return;
    }
    if (mManager != nullptr)
    {
        mManager->USBSetPortPin(13, true);
    }
    if (!ProgramFXFPGA())
    {
        return;
    }
    // Reached only when all three loads succeeded. USBSetup turns 4 into 5 on its next call and
    // answers false after that.
    mProgrammingState = 4;
    USBStart();
}

bool cPendrixFPGAProgramming::ProgramMixFPGA(UBYTE hardwareIdentifier)
{
    sFPGAImage image{};
    switch (hardwareIdentifier)
    {
    case cPendrixHardwareDiscovery::kHardwareID20:
    case cPendrixHardwareDiscovery::kHardwareID21:
        image = PendrixFPGAImages::PendrixFPGAImage();
        break;
    case cPendrixHardwareDiscovery::kHardwareID30:
        image = PendrixFPGAImages::PendrixFPGAImageHalf();
        break;
    default:
        DEBUG_ERR_TRACE("Unhandled Hardware ID = 0x%X", unsigned(hardwareIdentifier));
        mErrorCode = ERROR_MIX_FPGA;
        return false;
    }
    if (!Load(mManager, kMixLoad, image))
    {
        DEBUG_ERR_TRACE("Mix FPGA Programming failed");
        mErrorCode = ERROR_MIX_FPGA;
        return false;
    }
    return true;
}

bool cPendrixFPGAProgramming::ProgramPZFPGA(UBYTE hardwareIdentifier)
{
    sFPGAImage image{};
    // The grouping differs from the mix switch: 21 shares the mix image with 20 but the PZ image
    // with 30. A new identifier needs a place in both.
    switch (hardwareIdentifier)
    {
    case cPendrixHardwareDiscovery::kHardwareID20:
        image = PendrixFPGAImages::PZFPGAImage();
        break;
    case cPendrixHardwareDiscovery::kHardwareID21:
    case cPendrixHardwareDiscovery::kHardwareID30:
        image = PendrixFPGAImages::PZFPGAImageLattice();
        break;
    default:
        DEBUG_ERR_TRACE("Unhandled Hardware ID = 0x%X", unsigned(hardwareIdentifier));
        mErrorCode = ERROR_PZ_FPGA;
        return false;
    }
    if (!Load(mManager, kPZLoad, image))
    {
        DEBUG_ERR_TRACE("PZ FPGA Programming failed");
        mErrorCode = ERROR_PZ_FPGA;
        return false;
    }
    return true;
}

bool cPendrixFPGAProgramming::ProgramFXFPGA()
{
    sFPGAImage image{nullptr, 0};
    switch (mFXBoardType)
    {
    case FX_BOARD_TYPE_DSP:
        image = PendrixFPGAImages::DSPFxFPGAImage();
        break;
    case FX_BOARD_TYPE_DEV_BOARD:
        DEBUG_ERR_TRACE("DevBoard not supported");
        break;
    case FX_BOARD_TYPE_SPLITTER_16FX:
        image = PendrixFPGAImages::FDSPFxSplitterFPGAImage16Fx();
        break;
    case FX_BOARD_TYPE_SPLITTER:
        image = PendrixFPGAImages::FDSPFxSplitterFPGAImage();
        break;
    case FX_BOARD_TYPE_SPLITTER_16FX_LATTICE:
        image = PendrixFPGAImages::FDSPFxSplitterFPGAImage16FxLattice();
        break;
    case FX_BOARD_TYPE_UNHANDLED:
        DEBUG_ERR_TRACE("Unhandled FX Hardware: 0x%02X", unsigned(mFXHardware));
        mErrorCode = ERROR_FX_FPGA;
        return false;
    }
    if (!Load(mManager, kFXLoad, image))
    {
        DEBUG_ERR_TRACE("DSP Fx FPGA Programming failed");
        mErrorCode = ERROR_FX_FPGA;
        return false;
    }
    return true;
}

bool cPendrixFPGAProgramming::USBSetup()
{
    switch (mProgrammingState)
    {
    case 0:
    {
        // The FX board identification: a one-byte read of its hardware code.
        const UBYTE request[] = {0x00, 0x0B, 0x02, 0x00, 0x00, 0x00, 0x01, kFXBoardDevice, 0x1C, 0x00, 0x00};
        RackRequest::Write(mDeviceFile, request, sizeof(request), "Error Tx File");
        return true;
    }
    case 1:
    case 2:
        return true;
    case 4:
        mProgrammingState = 5;
        return true;
    default:
        return false;
    }
}

void cPendrixFPGAProgramming::USBReturn()
{
    // From state 3 on no request is outstanding, so nothing may be read from the device file.
    if (mProgrammingState > 2)
    {
        return;
    }
    UBYTE hardware = 0;
    // The state is tested first, so a read is tried only in the state that sends the request.
    // After a short read mFXHardware stays 0 although the board type is not the DSP one.
    if (mProgrammingState == 0 && RackRequest::Read(mDeviceFile, &hardware, 1, "FX board identification short"))
    {
        mFXHardware = hardware;
        mFXBoardType = FXBoardTypeOf(hardware);
    }
    // Identified or not (then the board keeps its default type), the exchange is over.
    mProgrammingState = 3;
}
