/*
 * Keeps the rate and the input bypass in one guarded storage block and mirrors them to the driver.
 * Single parameter sets and whole status messages both end in ApplyRate or ApplyBypass, which
 * write the store and then the driver, if there is one. The getters read the store, so it is the
 * one source of both values.
 */
#include "StageBox/Core/AESConfigurator.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/AESConfiguratorDriver.h"

cAESConfigurator::cAESConfigurator(cNonVolatileStorageManager& storage, cAESConfiguratorDriver* driver)
    : cClockSettingObject(kName, kNumberOfParameters), mDriver(driver)
{
    // When no kept block can be taken, the defaults go in before the guards, so the guards never
    // enclose unset values.
    if (!mStored.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()))
    {
        mStored.Get<0>().Write(AES_SAMPLE_RATE_96K_BYPASS);
        mStored.Get<1>().Write(false);
        mStored.WriteGuards();
    }
    if (mDriver != nullptr)
    {
        mDriver->SetAESSampleRateConfigBit(GetSampleRate());
        mDriver->SetInputSRCBypassBit(GetInputSRCBypass());
    }
    cAudioDriver::QueueLinkCommand(kDigitalInputName, PARAMETER_BASE, GetName(), INPUT_SRC_BYPASS, false, true,
                                   false);
}

void cAESConfigurator::AppendStatus(cJVNetMessage& message) const
{
    // SetStatus reads the same byte order, version, rate, bypass: the defaults give 2, 2, 0.
    message.AppendDataBufferUBYTE(kStatusVersion);
    message.AppendDataBufferUBYTE(UBYTE(GetSampleRate()));
    message.AppendDataBufferUBYTE(UBYTE(GetInputSRCBypass() ? 1 : 0));
}

void cAESConfigurator::SetStatus(const cJVNetMessage& message)
{
    const UBYTE version = message.GetDataBufferUBYTE(0);
    if (version != 1 && version != 2)
    {
        DEBUG_ERR_TRACE("cAESConfigurator - unsupported version number");
        return;
    }
    // Version 2 needs all three bytes; version 1 has no bypass byte, so it leaves the kept bypass
    // as it is.
    if (version == 2 && !cAudioDriver::HasPayload(message, 3, GetName()))
    {
        return;
    }
    const eAESSampleRate rate = eAESSampleRate(message.GetDataBufferUBYTE(1));
    if (rate != GetSampleRate())
    {
        ApplyRate(rate);
        InformParameterUBYTE(SAMPLE_RATE, UBYTE(GetSampleRate()));
    }
    if (version == 2)
    {
        const bool bypass = message.GetDataBufferUBYTE(2) != 0;
        if (bypass != GetInputSRCBypass())
        {
            ApplyBypass(bypass);
            InformParameterUBYTE(INPUT_SRC_BYPASS, UBYTE(bypass ? 1 : 0));
        }
    }
}

void cAESConfigurator::SetParameter(UWORD method, UBYTE value)
{
    // Any other method counts as the sample rate, so a third parameter would need its own branch
    // here and in GetParameter.
    if (method == INPUT_SRC_BYPASS)
    {
        ApplyBypass(value != 0);
    }
    else
    {
        ApplyRate(eAESSampleRate(value));
    }
}

UBYTE cAESConfigurator::GetParameter(UWORD method) const
{
    return method == INPUT_SRC_BYPASS ? UBYTE(GetInputSRCBypass() ? 1 : 0) : UBYTE(GetSampleRate());
}

void cAESConfigurator::ApplyRate(eAESSampleRate rate)
{
    mStored.Get<0>().Write(rate);
    if (mDriver != nullptr)
    {
        mDriver->SetAESSampleRateConfigBit(rate);
    }
}

void cAESConfigurator::ApplyBypass(bool bypass)
{
    mStored.Get<1>().Write(bypass);
    if (mDriver != nullptr)
    {
        mDriver->SetInputSRCBypassBit(bypass);
    }
}
