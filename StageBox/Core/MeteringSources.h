#pragma once

// "Metering Sources": converts the metering driver's banks to 1/256 dB
// through gMeterTodBLookup and posts each as a frame message on one of its
// parameters (0x1001 to 0x1009), at the front of the router's buffer; the
// monitor bank also gives the raw RTA record sent to the RTA control. Frames
// reach its subscribers only while the forwarding switch (0x1000) is on. The
// posts run in the USB manager's start cycle and need no lock (the router
// locks its buffer); messages are handled on the syscall thread. Owned by its
// driver.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

class cMeteringDriver;

class cMeteringSources : public cNetObject
{
public:
    static constexpr UWORD kNumberOfParameters = 10;
    static constexpr UWORD FORWARDING_SWITCH = 0x1000;
    static constexpr UWORD INPUT_FRAME_1 = 0x1001;
    static constexpr UWORD INPUT_FRAME_2 = 0x1002;
    static constexpr UWORD MIX_FRAME = 0x1003;
    static constexpr UWORD NO_FRAME = 0x1004;
    static constexpr UWORD DYNAMICS_FRAME_1 = 0x1005;
    static constexpr UWORD DYNAMICS_FRAME_2 = 0x1006;
    static constexpr UWORD MONITOR_FRAME = 0x1007;
    static constexpr UWORD FX_CHANNEL_FRAME = 0x1008;
    static constexpr UWORD FX_UNIT_FRAME = 0x1009;
    static constexpr UWORD kLargestFrame = 1008;
    static constexpr UWORD kRTAMethod = 0x1000;

    // How a frame is cut from the value table: the value of record r, position p is table index
    // first + positionStride x p + r, sent at byte 2 x (r x positions + p); a set bit p of
    // wideRule converts position p by the 23-bit rule, else by the 21-bit rule.
    struct sFrameLayout
    {
        UWORD mMethod;
        UWORD mRecords;
        UWORD mPositions;
        UWORD mFirst;
        UWORD mPositionStride;
        UWORD mWideRule;
    };

    cMeteringSources(const char* name, cMeteringDriver* driver, UWORD rtaMeterDataProcessor);
    ~cMeteringSources() override;

    void EntrypointMessage(cJVNetMessage& message) override;

    void PostInputProcessingMeters();
    void PostMixProcessingMeters();
    void PostDynamicsProcessingMeters();
    void PostMonitorProcessingMeters();
    void PostFXChannelProcessingMeters();
    void PostFXUnitProcessingMeters();

    // A raw level in 1/256 dB: up to 0x1FFFFF by value / 128 (21 bits) or up to 0x7FFFFF by
    // value / 512 (23 bits); above, 0 (full scale).
    static SWORD Convert21(ULONG value);
    static SWORD Convert23(ULONG value);

    bool GetForwarding() const { return mForwarding; }

private:
    void PostFrame(const sFrameLayout& layout);
    void PostRTARecord();

    bool mForwarding = false;
    cMeteringDriver* mDriver;
    cJVNetMessage mFrame;
    cJVNetMessage mRTA;
};
