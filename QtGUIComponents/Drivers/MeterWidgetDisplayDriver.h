#pragma once

// The display driver of a meter-like widget: owns the meter net object that
// takes the levels over the network and hands each result to the widget on
// the syscall thread. Created, changed and deleted under the message-poll
// lock (its wrapper takes it).
#include "JVNet/Core/MeterDisplayDriverBase.h"
#include "JVNet/Core/MeterDriverBase.h"

class cMeterWidgetDisplayDriver : public cMeterDisplayDriverBase
{
public:
    cMeterWidgetDisplayDriver(cMeterDriverBase* meter, const char* name, GAIN attackStep, GAIN decayStep,
                              bool peakHold, UBYTE holdCount);
    ~cMeterWidgetDisplayDriver() override;

    void NewMeterValueLog(GAIN level, GAIN peak) override;
    void SetDisplayStateToggle(bool active) override;

    // A changed step goes to the net object, which shows its next level as it comes.
    void SetAttackAndDecayStep(GAIN attack, GAIN decay);
    void SetAttackStep(GAIN attack);
    void SetDecayStep(GAIN decay);
    void ResetMeterBallistics();

    const char* GetObjectName() const;

private:
    cMeterDriverBase* mMeterDriver;
    cMeterNet* mMeterNet;
};
