/*
 * Holds the movement counters that link the board exchange to the encoder drivers, and builds
 * those drivers for the detected surface. AddRotaryDelta adds to a counter on the board's side,
 * while GetRotaryDelta takes and clears it for a driver. The constructor creates the rotaries
 * before it registers and starts USB. On an unknown unit type it stops early, which leaves the
 * rotary getters returning null.
 */
#include "Surface/Core/Drivers/RotaryUSBDriver.h"

#include "Common/SurfaceHardwareDiscoveryBase.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/Drivers/RotaryDrivers.h"

#include <algorithm>
#include <cstdio>

namespace
{
constexpr UBYTE kUSBPriority = 32;
constexpr UBYTE kKickPeriod = 1;
constexpr UWORD kMaximum = 65535;
} // namespace

cRotaryUSBDriver::cRotaryUSBDriver(cSurfaceHardwareDiscoveryBase* discovery, cUSBManager* manager,
                                   cSwitchLEDUSBDriver* switches)
    : cUSBDriverBase(manager), mDiscovery(discovery), mSwitches(switches)
{
    // Before C++20 a default-constructed atomic holds no defined value, so the counters are set
    // before a rotary can read them.
    for (std::atomic<SBYTE>& delta : mDeltas)
    {
        delta.store(0);
    }
    const eUnitType unitType = mDiscovery != nullptr ? mDiscovery->GetUnitType() : UNIT_TYPE_UNKNOWN;
    if (unitType != TRELON_FULL && unitType != TRELON_HALF)
    {
        DEBUG_ERR_TRACE("Unknown Surface Type %d", int(unitType));
        return;
    }
    mChannelRotaryCount = mDiscovery->GetNumberOfStrips();
    char name[64];
    for (UBYTE channel = 1; channel <= mChannelRotaryCount; ++channel)
    {
        snprintf(name, sizeof(name), "Control Surface Channel Rotary %02d", channel);
        // Channel 1 reads input 4, which is kFirstChannelInput. With 24 strips the last one reads
        // input 27, just below the right screen's 28.
        mChannelRotaries.push_back(
            std::make_unique<cRotaryWithDeltaDriver>(name, 0, kMaximum, this, UBYTE(channel + 3), true));
    }
    mLeftScreenRotary = std::make_unique<cRotaryWithDeltaDriver>("Control Surface Left TFT Rotary", 0, kMaximum, this,
                                                                 kLeftScreenInput, true);
    mLeftScreenRotary->UseSlowDeltaGeneration();
    // A half-size surface still gets this object, but kNoInput lies above the last counter, so its
    // movement reads as 0.
    mRightScreenRotary = std::make_unique<cRotaryWithDeltaDriver>(
        "Control Surface Right TFT Rotary", 0, kMaximum, this,
        unitType == TRELON_FULL ? kRightScreenInputFullSize : kNoInput, true);
    mRightScreenRotary->UseSlowDeltaGeneration();
    for (UBYTE rotary = 0; rotary < kNumberOfSoftRotaries; ++rotary)
    {
        snprintf(name, sizeof(name), "Control Surface Soft Rotary %02d", rotary + 1);
        mSoftRotaries.push_back(
            std::make_unique<cRotaryWithDeltaDriver>(name, 0, kMaximum, this, kSoftRotaryInputs[rotary], true));
        mSoftRotaries.back()->UseSlowDeltaGeneration();
    }
    AddDriver(kUSBPriority, kKickPeriod, USB_DRIVER_ROTARY);
    Kick();
    USBStart();
    // Movement counted since the start is discarded, so the first reads begin from rest.
    for (std::atomic<SBYTE>& delta : mDeltas)
    {
        delta.store(0);
    }
}

cRotaryUSBDriver::~cRotaryUSBDriver()
{
    // The rotaries hold a plain pointer to this driver, so they are destroyed here, after it is
    // deregistered and while it still exists.
    RemoveDriver();
    mSoftRotaries.clear();
    mRightScreenRotary.reset();
    mLeftScreenRotary.reset();
    mChannelRotaries.clear();
}

SBYTE cRotaryUSBDriver::GetRotaryDelta(UBYTE index)
{
    // Exchange reads and clears in one step; a separate load and store could lose movement added
    // in between.
    return index < kNumberOfDeltas ? mDeltas[index].exchange(0) : SBYTE(0);
}

void cRotaryUSBDriver::ResetRotaryDelta(UBYTE index)
{
    if (index < kNumberOfDeltas)
    {
        mDeltas[index].store(0);
    }
}

void cRotaryUSBDriver::AddRotaryDelta(UBYTE index, SBYTE delta)
{
    if (index >= kNumberOfDeltas)
    {
        return;
    }
    SBYTE old = mDeltas[index].load();
    SBYTE sum;
    do
    {
        // The sum is formed in int and held at the limits: 100 plus 50 gives 127, where a plain
        // signed byte would wrap to -106. If the counter changed meanwhile, the failed exchange
        // reloads old and the sum is formed again.
        sum = SBYTE(std::clamp(int(old) + int(delta), -128, 127));
    } while (!mDeltas[index].compare_exchange_weak(old, sum));
}

bool cRotaryUSBDriver::USBSetup()
{
    // A pending kick is used up here, so the next true needs a new one.
    if (!GetKick())
    {
        return false;
    }
    ClearKick();
    return true;
}

cRotaryWithDeltaDriver* cRotaryUSBDriver::GetChannelRotary(UBYTE index) const
{
    // The index counts from 0, so channel 1 is index 0.
    return index < mChannelRotaries.size() ? mChannelRotaries[index].get() : nullptr;
}

cRotaryWithDeltaDriver* cRotaryUSBDriver::GetSoftRotary(UBYTE index) const
{
    return index < mSoftRotaries.size() ? mSoftRotaries[index].get() : nullptr;
}
