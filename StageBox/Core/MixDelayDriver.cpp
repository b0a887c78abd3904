#include "StageBox/Core/MixDelayDriver.h"

#include "JVNet/Core/Trace.h"
#include "StageBox/Core/FPGADelayUnit.h"

cMixDelayDriver::cMixDelayDriver(const char* name, cFPGADelayUnit* delayUnit, UBYTE channel,
                                 cNonVolatileStorageManager& storage, bool forceDefaults)
    : cDelayDriver(name, channel, storage, forceDefaults), mDelayUnit(delayUnit), mForceDefaults(forceDefaults)
{
}

cMixDelayDriver::~cMixDelayDriver() = default;

void cMixDelayDriver::MuteDelay(SWORD gain)
{
}

void cMixDelayDriver::UnMuteDelay()
{
}

void cMixDelayDriver::SetDelay(UWORD samples)
{
    if (mDelayUnit == nullptr)
    {
        return;
    }
    // Past the 56 mixes the channel is no mix's: it must not be written for one.
    if (mChannel >= kNumberOfMixes)
    {
        DEBUG_ERR_TRACE("Mix %d has no delay channel: %d samples not written", int(mChannel), int(samples));
        return;
    }
    mDelayUnit->WriteDelayAmount(UWORD(kFirstMixDelayChannel + mChannel), samples);
}
