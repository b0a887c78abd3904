#pragma once

// A pair of DSPs on one bus device, each with a ring of commands. One request
// carries the head command of each ring; a command with the read bit brings
// back one 32-bit result per DSP, read after the request in the same start
// cycle. Commands are queued on any thread; the request and its reply run
// inside the USB manager's start cycle. One recursive lock guards the rings
// and flags (taken inside the USB manager's lock, never the other way).
#include "Common/USBDriverBase.h"
#include "JVNet/Core/Types.h"

#include <array>
#include <memory>
#include <mutex>

class cUSBDriverDSP : public cUSBDriverBase
{
public:
    static constexpr UWORD kRingSize = 16384;
    static constexpr ULONG kReadBit = 0x200000;
    static constexpr size_t kRequestLength = 26;
    static constexpr size_t kReplyLength = 8;
    static constexpr UBYTE kNumberOfDSPs = 2;

    cUSBDriverDSP(cUSBManager* usb, UBYTE busDevice);
    ~cUSBDriverDSP() override;

    void SetDSPCommand(ULONG command, ULONG value, UBYTE dsp);
    bool CheckDSPCommandBuffers();
    void ExtractDSPCommandBuffer();
    // The per-DSP parts of the two above, for a caller that holds the request or reply; no lock.
    void SetDSPCommand(UBYTE dsp, UBYTE* request);
    void ExtractDSP(UBYTE dsp, const ULONG* reply);
    ULONG GetDSPData(UBYTE dsp) const;
    void SetOffline(bool offline) override;

    bool USBSetup() override { return false; }
    void USBReturn() override { ExtractDSPCommandBuffer(); }

    bool GetEnabled() const { return mEnabled; }
    UWORD GetReadIndex(UBYTE dsp) const { return dsp < kNumberOfDSPs ? mRings[dsp].mRead : 0; }
    UWORD GetWriteIndex(UBYTE dsp) const { return dsp < kNumberOfDSPs ? mRings[dsp].mWrite : 0; }
    const UBYTE* GetRequest() const { return mRequest.data(); }

    // The two results of a reply, least significant byte first; false for a reply of another length.
    static bool DecodeReply(const UBYTE* bytes, size_t count, ULONG results[kNumberOfDSPs]);

private:
    struct sCommand
    {
        ULONG mCommand;
        ULONG mValue;
    };
    struct sRing
    {
        std::unique_ptr<sCommand[]> mEntries;
        UWORD mWrite = 0;
        UWORD mRead = 0;
        bool mSent = false;
        bool mReadPending = false;
        ULONG mResult = 0;
        bool Empty() const { return mWrite == mRead; }
    };
    static UWORD Next(UWORD index) { return UWORD((index + 1) % kRingSize); }

    mutable std::recursive_mutex mLock;
    UBYTE mBusDevice;
    sRing mRings[kNumberOfDSPs];
    std::array<UBYTE, kRequestLength> mRequest{};
    bool mReadRequested = false;
    bool mEnabled = true;
};
