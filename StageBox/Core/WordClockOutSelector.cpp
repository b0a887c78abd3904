/*
 * Keeps the chosen output frequency in guarded storage and passes it to the driver as it changes.
 * Messages reach Apply by two ways: SetStatus filters the value first, SetParameter hands it on as
 * it comes.
 */
#include "StageBox/Core/WordClockOutSelector.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/WordClockOutSelectorDriver.h"

cWordClockOutSelector::cWordClockOutSelector(cNonVolatileStorageManager& storage,
                                             cWordClockOutSelectorDriver* driver)
    : cClockSettingObject(kName, kNumberOfParameters), mDriver(driver)
{
    if (!mStoredValue.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()))
    {
        mStoredValue->Write(WORD_CLOCK_OUT_96K);
        mStoredValue.WriteGuards();
    }
    // Catches an off left in storage by an earlier run; it has to come before the driver is given
    // its first value.
    if (GetWordClockOut() == WORD_CLOCK_OUT_OFF)
    {
        mStoredValue->Write(WORD_CLOCK_OUT_96K);
    }
    if (mDriver != nullptr)
    {
        mDriver->SetWordClkOutConfigByte(GetWordClockOut());
    }
}

void cWordClockOutSelector::AppendStatus(cJVNetMessage& message) const
{
    message.AppendDataBufferUBYTE(kStatusVersion);
    message.AppendDataBufferUBYTE(UBYTE(GetWordClockOut()));
}

void cWordClockOutSelector::SetStatus(const cJVNetMessage& message)
{
    if (message.GetDataBufferUBYTE(0) != kStatusVersion)
    {
        DEBUG_ERR_TRACE("cWordClockOutSelector - Mismatch version numbers");
        return;
    }
    eWordClockOut value = eWordClockOut(message.GetDataBufferUBYTE(1));
    if (value == WORD_CLOCK_OUT_OFF)
    {
        value = WORD_CLOCK_OUT_96K;
    }
    // Compared after off has become 96 kHz, so an off status while 96 kHz is in force changes
    // nothing and informs nobody.
    if (value == GetWordClockOut())
    {
        return;
    }
    Apply(value);
    InformParameterUBYTE(WORD_CLOCK_OUT, UBYTE(GetWordClockOut()));
}

void cWordClockOutSelector::SetParameter(UWORD, UBYTE value)
{
    Apply(eWordClockOut(value));
}

UBYTE cWordClockOutSelector::GetParameter(UWORD) const
{
    return UBYTE(GetWordClockOut());
}

void cWordClockOutSelector::Apply(eWordClockOut value)
{
    // The full value is stored even when it is outside the enumeration; the driver does its own
    // range check.
    mStoredValue->Write(value);
    if (mDriver != nullptr)
    {
        mDriver->SetWordClkOutConfigByte(value);
    }
}
