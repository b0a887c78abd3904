/*
 * Keeps one clock source in guarded storage and passes each accepted change to the driver. Both
 * message paths meet in Apply, which writes storage first and then the select lines; reads come
 * from storage, with no second copy to keep in step.
 */
#include "StageBox/Core/ClockSourceSelector.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/ClockSourceSelectorDriver.h"

cClockSourceSelector::cClockSourceSelector(cNonVolatileStorageManager& storage, cClockSourceSelectorDriver* driver)
    : cClockSettingObject(kName, kNumberOfParameters), mDriver(driver)
{
    if (!mStoredSource.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()))
    {
        // The value goes in before the guards, so the guards do not vouch for a block that is
        // still unset.
        mStoredSource->Write(CLOCK_SOURCE_INTERNAL);
        mStoredSource.WriteGuards();
    }
    if (mDriver != nullptr)
    {
        mDriver->SetClkConfigByte(GetClockSource());
    }
}

void cClockSourceSelector::AppendStatus(cJVNetMessage& message) const
{
    message.AppendDataBufferUBYTE(kStatusVersion);
    message.AppendDataBufferUBYTE(UBYTE(GetClockSource()));
}

void cClockSourceSelector::SetStatus(const cJVNetMessage& message)
{
    if (message.GetDataBufferUBYTE(0) != kStatusVersion)
    {
        DEBUG_ERR_TRACE("cClockSourceSelector - Mismatch version numbers");
        return;
    }
    const eClockSource source = eClockSource(message.GetDataBufferUBYTE(1));
    if (source == GetClockSource())
    {
        return;
    }
    Apply(source);
    // The base does not pass a store message on, so the change is announced here; SetParameter
    // leaves that to ParameterMessage.
    InformParameterUBYTE(CLOCK_SOURCE, UBYTE(GetClockSource()));
}

void cClockSourceSelector::SetParameter(UWORD, UBYTE value)
{
    Apply(eClockSource(value));
}

UBYTE cClockSourceSelector::GetParameter(UWORD) const
{
    return UBYTE(GetClockSource());
}

void cClockSourceSelector::Apply(eClockSource source)
{
    mStoredSource->Write(source);
    if (mDriver != nullptr)
    {
        mDriver->SetClkConfigByte(source);
    }
}
