/*
 * Turns a clock source into select line levels and follows the PLL lock through the USB cycle.
 * SetClkConfigByte writes the pins at once and leaves a pending flag; USBSetup consumes that flag
 * or, on a kick, sends a status query, and USBReturn reads the answer. The lock state ends up in
 * mPLLState and on the lock pin.
 */
#include "StageBox/Core/ClockSourceSelectorDriver.h"

#include "Common/USBManager.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/PLLStatusDriver.h"

#include <cstdio>

namespace
{
// The unit's sync source and the select lines 55, 56 and 57 of each clock source.
struct sClockSelect
{
    UBYTE mSyncSource;
    bool mPins[3];
};
// Indexed by eClockSource, so the rows must keep the enum's order. The sync source is a separate
// numbering: BNC is source 3 but sync source 4, the Ulvrin port source 4 but sync source 3.
constexpr sClockSelect kClockSelects[] = {
    {0, {false, false, false}}, // internal
    {1, {false, false, false}}, // I/O port 1
    {2, {true, false, false}},  // I/O port 2
    {4, {true, false, true}},   // BNC
    {3, {true, true, false}},   // Ulvrin port
};
constexpr int kNumberOfClockSources = int(sizeof(kClockSelects) / sizeof(kClockSelects[0]));

const sClockSelect& SelectOf(eClockSource source)
{
    // The enum is signed and may come straight from storage or a message byte, so both ends are
    // checked before indexing.
    if (source < 0 || source >= kNumberOfClockSources)
    {
        DEBUG_ERR_TRACE("Invalid eClockSource");
        return kClockSelects[CLOCK_SOURCE_INTERNAL];
    }
    return kClockSelects[source];
}
} // namespace

cClockSourceSelectorDriver::cClockSourceSelectorDriver(cUSBManager* usb, cNonVolatileStorageManager& storage)
    : cUSBDriverBase(usb)
{
    mPLLStatusDriver = std::make_unique<cPLLStatusDriver>(this);
    // The selector's constructor already calls SetClkConfigByte on this object, so the base and
    // the atomic flags must be ready by now. Registration comes last, once both owned objects
    // exist.
    mSelector = std::make_unique<cClockSourceSelector>(storage, this);
    AddDriver(kPriority, kKickPeriod, USB_DRIVER_CLOCK_SOURCE_SELECTOR);
}

cClockSourceSelectorDriver::~cClockSourceSelectorDriver()
{
    RemoveDriver();
    mSelector.reset();
    mPLLStatusDriver.reset();
}

UBYTE cClockSourceSelectorDriver::GetStageBoxClockSourceFromeClockSource(eClockSource source)
{
    return SelectOf(source).mSyncSource;
}

void cClockSourceSelectorDriver::SetClkConfigByte(eClockSource source)
{
    const sClockSelect& select = SelectOf(source);
    const bool internal = select.mSyncSource == 0;
    for (size_t i = 0; i < sizeof(kSelectPins); ++i)
    {
        if (mManager != nullptr)
        {
            mManager->USBSetPortPin(kSelectPins[i], select.mPins[i]);
        }
    }
    mInternalClock.store(internal);
    if (internal)
    {
        // The internal clock needs no PLL lock.
        mPLLState.store(kPLLLocked);
    }
    mConfigurationPending.store(true);
}

void cClockSourceSelectorDriver::GetPLLLockedMessage()
{
    const UBYTE frame[kPLLStatusFrameLength] = {0x00, kPLLStatusFrameLength, kPLLStatusCommand};
    if (mDeviceFile == nullptr || std::fwrite(frame, 1, sizeof(frame), mDeviceFile) != sizeof(frame))
    {
        DEBUG_ERR_TRACE("Error Tx File");
    }
}

bool cClockSourceSelectorDriver::USBSetup()
{
    // Handled before the kick, which stays set for a later call.
    if (mConfigurationPending.exchange(false))
    {
        // The select lines are written already; the transfer only ends the configuration.
        return true;
    }
    if (!GetKick())
    {
        return false;
    }
    ClearKick();
    if (mInternalClock.load())
    {
        if (mManager != nullptr)
        {
            mManager->USBSetPortPin(kPLLLockedPin, true);
        }
        return false;
    }
    // Marks the coming return as a query's answer; after a configuration transfer the flag is
    // clear and USBReturn reads nothing.
    mQueryOutstanding.store(true);
    GetPLLLockedMessage();
    return true;
}

void cClockSourceSelectorDriver::USBReturn()
{
    if (!mQueryOutstanding.exchange(false))
    {
        return;
    }
    UBYTE state = 0;
    if (mDeviceFile == nullptr || std::fread(&state, 1, 1, mDeviceFile) != 1)
    {
        DEBUG_ERR_TRACE("PLL state not answered: taken as not locked");
        // State 0 differs from kPLLLocked, so a failed read drives the lock pin low.
        state = 0;
    }
    mPLLState.store(state);
    if (mManager != nullptr)
    {
        mManager->USBSetPortPin(kPLLLockedPin, state == kPLLLocked);
    }
}
