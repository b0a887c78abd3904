/*
 * Ties a meter display driver to the cMeterNet that feeds it; only a non-empty name gets one.
 */
#include "JVNet/Core/MeterDisplayDriverBase.h"

#include "JVNet/Core/MeterNet.h"

cMeterDisplayDriverBase::cMeterDisplayDriverBase(const char* name, SWORD attackStep, SWORD decayStep, bool peakHold,
                                                 UBYTE holdTime)
    : mAttackStep(attackStep), mDecayStep(decayStep)
{
    if (name != nullptr && name[0] != '\0')
    {
        mAudioObject = new cMeterNet(name, this, attackStep, decayStep, peakHold, holdTime);
    }
}

cMeterDisplayDriverBase::~cMeterDisplayDriverBase()
{
    // The net object calls back through a plain pointer, so it must go before this driver does.
    DestroyAudioObject();
}

cMeterNet* cMeterDisplayDriverBase::GetMeterNet() const
{
    return static_cast<cMeterNet*>(mAudioObject);
}
