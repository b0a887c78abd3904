/*
 * Stands between the meter net object and the widget's meter driver: levels and display state pass
 * on to the widget, ballistics pass to the net object under the poll lock. The base's step fields
 * are kept up to date even when there is no net object.
 */
#include "QtGUIComponents/Drivers/MeterWidgetDisplayDriver.h"

#include "JVNet/Core/MeterNet.h"
#include "JVNet/Core/Syscall.h"

#include <algorithm>

cMeterWidgetDisplayDriver::cMeterWidgetDisplayDriver(cMeterDriverBase* meter, const char* name, GAIN attackStep,
                                                     GAIN decayStep, bool peakHold, UBYTE holdCount)
    : cMeterDisplayDriverBase(name, attackStep, decayStep, peakHold, holdCount),
      mMeterDriver(meter),
      mMeterNet(GetMeterNet())
{
    mMeterDriver->SetName(name);
}

cMeterWidgetDisplayDriver::~cMeterWidgetDisplayDriver()
{
    // Cleared first, as DestroyAudioObject leaves the pointer with nothing to point to.
    mMeterNet = nullptr;
    DestroyAudioObject();
}

void cMeterWidgetDisplayDriver::NewMeterValueLog(GAIN level, GAIN peak)
{
    // The peak never goes out below the level: level 500 with peak 300 is passed on as 500 and
    // 500.
    mMeterDriver->NewMeterValueLog(level, std::max(level, peak));
}

void cMeterWidgetDisplayDriver::SetDisplayStateToggle(bool active)
{
    mMeterDriver->SetDisplayStateToggle(active);
}

void cMeterWidgetDisplayDriver::SetAttackAndDecayStep(GAIN attack, GAIN decay)
{
    SetAttackStep(attack);
    SetDecayStep(decay);
}

void cMeterWidgetDisplayDriver::SetAttackStep(GAIN attack)
{
    // An unchanged step returns before the reset, so repeating a setting does not disturb the
    // running display.
    if (attack == mAttackStep)
    {
        return;
    }
    mAttackStep = attack;
    if (mMeterNet != nullptr)
    {
        // Held over both calls, so the syscall thread cannot run between the new step and its
        // reset.
        cSyscallMessagesPollLocker locker;
        mMeterNet->SetAttackStep(attack);
        mMeterNet->SetReset();
    }
}

void cMeterWidgetDisplayDriver::SetDecayStep(GAIN decay)
{
    if (decay == mDecayStep)
    {
        return;
    }
    mDecayStep = decay;
    if (mMeterNet != nullptr)
    {
        cSyscallMessagesPollLocker locker;
        mMeterNet->SetDecayStep(decay);
        mMeterNet->SetReset();
    }
}

void cMeterWidgetDisplayDriver::ResetMeterBallistics()
{
    if (mMeterNet != nullptr)
    {
        cSyscallMessagesPollLocker locker;
        mMeterNet->SetReset();
    }
}

const char* cMeterWidgetDisplayDriver::GetObjectName() const
{
    return mMeterNet != nullptr ? mMeterNet->GetName() : "";
}
