#pragma once

// One FPGA core's chip select on the engine board's SPI interface: turns the
// core's burst writes, pattern writes and burst reads into FPGA SPI frames and
// hands them to its USB transport. The owner (the FX DSP, FX router or FPGA
// system control) builds the slave, its core and its transport, then sets the
// last two; none of them is owned here. No lock: callers serialise it, as
// they do its transport.
#include "JVNet/Core/Types.h"
#include "StageBox/Core/FPGAControlBus.h"
#include "StageBox/Core/SPIDeviceDriverBase.h"

#include <vector>

class cFPGACoreBase;
class cGenericUSBSPIDriver;

class cFPGASPISlaveDriver : public cSPIDeviceDriverBase
{
public:
    static constexpr UBYTE kMaximumBytesPerWord = 8;
    // The operation in bits 1 and 0 of a frame's first byte.
    enum eOperation : UBYTE
    {
        BURST_READ = 0,
        BURST_WRITE = 1,
        PATTERN_WRITE = 3,
    };

    cFPGASPISlaveDriver(UBYTE chipSelect, bool flag);

    // The core's; false without a core.
    bool TransactionsPending(bool kicked) override;
    void DoNextTransaction() override;

    // Each answers the transport's result; bytesPerWord 0 or above 8, or no
    // transport, is traced and sends nothing.
    bool BurstWrite(UWORD address, UWORD count, UBYTE bytesPerWord, const FPGAControlBus::sDataWord* words);
    bool PatternWrite(UWORD count, UBYTE bytesPerWord, const FPGAControlBus::sAddressDataPair* pairs);
    // Fills count words from the reply (each cleared first); with no device they read as zero.
    bool BurstRead(UWORD address, UWORD count, UBYTE bytesPerWord, FPGAControlBus::sDataWord* out);

    void SetCore(cFPGACoreBase* core) { mCore = core; }
    void SetTransport(cGenericUSBSPIDriver* transport) { mTransport = transport; }
    UBYTE GetChipSelect() const { return mChipSelect; }
    bool GetFlag() const { return mFlag; }

    // ---- frame layouts (the bytes handed to the transport)

    static std::vector<UBYTE> BurstWriteFrame(UBYTE chipSelect, bool flag, UWORD address, UWORD count,
                                              UBYTE bytesPerWord, const FPGAControlBus::sDataWord* words);
    static std::vector<UBYTE> PatternWriteFrame(UBYTE chipSelect, bool flag, UWORD count, UBYTE bytesPerWord,
                                                const FPGAControlBus::sAddressDataPair* pairs);
    static std::vector<UBYTE> BurstReadFrame(UBYTE chipSelect, bool flag, UWORD address, UWORD count,
                                             UBYTE bytesPerWord);
    // Word index of a burst read's reply.
    static ULONGLONG BurstReadReplyWord(const UBYTE* reply, UWORD index, UBYTE bytesPerWord);

private:
    bool CanSend(UBYTE bytesPerWord) const;

    UBYTE mChipSelect;
    bool mFlag;
    cFPGACoreBase* mCore = nullptr;
    cGenericUSBSPIDriver* mTransport = nullptr;
};
