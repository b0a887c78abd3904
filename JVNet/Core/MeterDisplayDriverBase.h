#pragma once

// Base of the meter display drivers of the widget and touch-screen layers: a
// derived driver draws the level and peak that its cMeterNet hands it. The
// base owns that net object and keeps its own copy of the steps for derived
// drivers that animate by themselves. Created and deleted on the syscall
// thread or under the message-poll lock; the virtual operations are called on
// the syscall thread.
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Types.h"

class cMeterNet;

class cMeterDisplayDriverBase : public cAudioDriver
{
public:
    // Without a name there is no meter object.
    cMeterDisplayDriverBase(const char* name, SWORD attackStep, SWORD decayStep, bool peakHold, UBYTE holdTime);
    ~cMeterDisplayDriverBase() override;

    virtual void NewMeterValueLog(SWORD level, SWORD peak) = 0;
    virtual void SetDisplayStateToggle(bool toggle) {}
    virtual void AttackStepSet(SWORD step) { mAttackStep = step; }
    virtual void DecayStepSet(SWORD step) { mDecayStep = step; }

    cMeterNet* GetMeterNet() const;
    SWORD GetAttackStep() const { return mAttackStep; }
    SWORD GetDecayStep() const { return mDecayStep; }

protected:
    SWORD mAttackStep;
    SWORD mDecayStep;
};
