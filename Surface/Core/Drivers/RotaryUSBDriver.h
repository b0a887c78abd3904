#pragma once

// The surface's endless encoders behind the processing board: one movement
// counter per encoder input, filled by the board exchange and taken (and
// cleared) by the encoders' drivers, and one driver with its own net object
// per encoder ("Control Surface Channel Rotary %02d", the two screen rotaries,
// six soft rotaries). The surface makes and owns it under the message-poll
// lock; the drivers read on the syscall thread's action tick. The counters
// are atomic bytes, so the exchange may run on another thread.
#include "Common/USBDriverBase.h"
#include "JVNet/Core/Types.h"

#include <array>
#include <atomic>
#include <memory>
#include <vector>

class cRotaryWithDeltaDriver;
class cSurfaceHardwareDiscoveryBase;
class cSwitchLEDUSBDriver;
class cUSBManager;

class cRotaryUSBDriver : public cUSBDriverBase
{
public:
    static constexpr UBYTE kNumberOfDeltas = 32;
    static constexpr UBYTE kNumberOfSoftRotaries = 6;
    static constexpr UBYTE kNoInput = 255;
    static constexpr UBYTE kLeftScreenInput = 0;
    static constexpr UBYTE kRightScreenInputFullSize = 28;
    static constexpr UBYTE kFirstChannelInput = 4;
    static constexpr UBYTE kSoftRotaryInputs[kNumberOfSoftRotaries] = {1, 2, 3, 29, 30, 31};

    cRotaryUSBDriver(cSurfaceHardwareDiscoveryBase* discovery, cUSBManager* manager, cSwitchLEDUSBDriver* switches);
    ~cRotaryUSBDriver() override;

    // The input's movement since the last take, which is then 0; 0 above the last input.
    SBYTE GetRotaryDelta(UBYTE index);
    void ResetRotaryDelta(UBYTE index);
    // The board's side: adds movement to an input, held within a signed byte.
    void AddRotaryDelta(UBYTE index, SBYTE delta);
    void SetSurfaceLock(bool locked) { mSurfaceLock = locked; }
    bool GetSurfaceLock() const { return mSurfaceLock; }

    bool USBSetup() override;
    void USBReturn() override {}

    UBYTE GetChannelRotaryCount() const { return mChannelRotaryCount; }
    cSwitchLEDUSBDriver* GetSwitchLEDDriver() const { return mSwitches; }
    cRotaryWithDeltaDriver* GetChannelRotary(UBYTE index) const;
    cRotaryWithDeltaDriver* GetLeftScreenRotary() const { return mLeftScreenRotary.get(); }
    cRotaryWithDeltaDriver* GetRightScreenRotary() const { return mRightScreenRotary.get(); }
    cRotaryWithDeltaDriver* GetSoftRotary(UBYTE index) const;

private:
    cSurfaceHardwareDiscoveryBase* mDiscovery;
    cSwitchLEDUSBDriver* mSwitches;
    UBYTE mChannelRotaryCount = 0;
    std::vector<std::unique_ptr<cRotaryWithDeltaDriver>> mChannelRotaries;
    std::unique_ptr<cRotaryWithDeltaDriver> mLeftScreenRotary;
    std::unique_ptr<cRotaryWithDeltaDriver> mRightScreenRotary;
    std::vector<std::unique_ptr<cRotaryWithDeltaDriver>> mSoftRotaries;
    std::array<std::atomic<SBYTE>, kNumberOfDeltas> mDeltas;
    std::atomic<bool> mSurfaceLock{false};
};
