#pragma once

// The net object of a meter: takes levels on the signed 16-bit gain scale,
// smooths them with an attack and a decay step per received level, holds a
// peak and hands both to its display driver. The sender's rate sets the
// meter's speed; there is no timer here. Syscall thread only; created and
// deleted by its driver under the message-poll lock. Unregisters itself on
// destruction.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

class cMeterDisplayDriverBase;

class cMeterNet : public cNetObject
{
public:
    static constexpr UWORD kNumberOfParameters = 7;
    static constexpr UWORD M_METER_LEVEL = 0x1000;
    static constexpr UWORD M_METER_LEVEL_AND_PEAK = 0x1001;
    static constexpr UWORD M_METER_ATTACK_STEP = 0x1002;
    static constexpr UWORD M_METER_DECAY_STEP = 0x1003;
    static constexpr UWORD M_METER_HOLD_TIME = 0x1004;
    static constexpr UWORD M_METER_PEAK_HOLD = 0x1005;
    static constexpr UWORD M_METER_DISPLAY_TOGGLE = 0x1006;
    // The bottom of the scale.
    static constexpr SWORD kMeterBottom = -32767;
    // Steps that make the level follow at once.
    static constexpr SWORD kImmediateAttack = 0x7FFF;
    static constexpr SWORD kImmediateDecay = -32767;

    cMeterNet(const char* name, cMeterDisplayDriverBase* driver, SWORD attackStep, SWORD decayStep, bool peakHold,
              UBYTE holdTime);
    ~cMeterNet() override;

    void EntrypointMessage(cJVNetMessage& message) override;

    void SetAttackStep(SWORD step) { mAttackStep = step; }
    void SetDecayStep(SWORD step) { mDecayStep = step; }
    // The next level is shown as it comes, without ballistics.
    void SetReset() { mFirstLevel = true; }

    void MeterDisplayValueLog(cJVNetMessage& message);
    void MeterValueNoBallistics(cJVNetMessage& message);
    // The smoothing and hold step of one level, without telling the driver.
    void CalculateNewMeterValues(SWORD level);

    SWORD GetLevel() const { return mLevel; }
    SWORD GetPeak() const { return mPeak; }
    SWORD GetAttackStep() const { return mAttackStep; }
    SWORD GetDecayStep() const { return mDecayStep; }
    bool GetPeakHold() const { return mPeakHold; }
    UBYTE GetHoldTime() const { return mHoldTime; }
    UBYTE GetHoldCounter() const { return mHoldCounter; }

private:
    cMeterDisplayDriverBase* mDriver;
    SWORD mLevel = kMeterBottom;
    SWORD mAttackStep;
    SWORD mDecayStep;
    SWORD mPeak = kMeterBottom;
    bool mPeakHold;
    // Counted in received levels.
    UBYTE mHoldTime;
    UBYTE mHoldCounter = 0;
    bool mFirstLevel = true;
};
