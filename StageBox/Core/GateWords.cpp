// The gate's settings turned into its fifteen words, group by group, the
// threshold ramp over action ticks and the copies into a stereo partner.
#include "StageBox/Core/Gate.h"

#include "AES-Standards/GainConvert.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/GateDriver.h"
#include "StageBox/Core/ProcessingCallRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
// Both expanders hold for a fixed word of 256 (16 samples shifted by 4).
constexpr ULONG kExpanderHoldSamples = 16;

// Takes an int because a threshold less an offset can fall below the 16-bit range: -32768 less 1
// stays at -32768 here, where a plain cast would wrap to 32767.
SWORD Saturated(int value)
{
    return SWORD(std::min(std::max(value, int(INT16_MIN)), int(INT16_MAX)));
}

ULONG KWord(double k)
{
    return ULONG(cGateDriver::FractionWord(k));
}
} // namespace

// The flushes choose their case through this method and not from the stored number, so an unknown
// type behaves as a plain gate in all of them while the stored value stays as it is.
nGate::eGateType cGate::EffectiveType() const
{
    const ULONG type = mStored.Get<STORED_TYPE>().Read();
    if (type >= nGate::NUMBER_OF_GATE_TYPES)
    {
        DEBUG_ERR_TRACE("Unhandled gate type! %d", int(type));
        return nGate::GATE_GATE;
    }
    return nGate::eGateType(type);
}

// Counts whole sidechain intervals, rounding down: a hold of 2.9 intervals gives 2. The cap is
// needed because converting a double beyond the range of the integer is undefined.
ULONG cGate::ConvertHoldTimeToCoeff(UWORD hold)
{
    const double samples = std::trunc(UWORDToTime(hold) / double(DSP_SIDECHAIN_SAMPLE_INTERVAL));
    return samples >= double(UINT32_MAX) ? UINT32_MAX : ULONG(samples);
}

// The one-pole smoothing factor for a time constant, exp(-interval / time). A time of ten
// intervals gives about 0.905, leaving 0.095 for the new input. Zero is answered first, since it
// would divide by zero; a factor of 0 means the target is reached in one step.
double cGate::ConvertTimeToK(UWORD time)
{
    if (time == 0)
    {
        return 0.0;
    }
    const double k = std::exp(-double(DSP_SIDECHAIN_SAMPLE_INTERVAL) / UWORDToTime(time));
    return std::min(std::max(k, 0.0), 1.0);
}

// ---------------------------------------------------------------- flushes

void cGate::GateTypeFinalDriverFlush()
{
    // Called here so that an unknown type is traced even without a driver. The curve is soft for
    // each type; the type takes effect through the other groups' flushes.
    EffectiveType();
    if (mDriver != nullptr)
    {
        mDriver->ChangePSECurve(nGate::PSE_CURVE_SOFT);
    }
}

// Works out the target pair and slope flag, then either leaves the way there to ActionTick or
// writes at once. Until the first full push is done the values are written directly, as there is
// no earlier setting to glide from.
void cGate::ThresholdFinalDriverFlush()
{
    const sGateSettings s = GetSettings();
    switch (EffectiveType())
    {
    case nGate::GATE_DUAL_THRESHOLD_EXPANDER:
        mRamp.mTarget[0] = s.mLowerThreshold;
        mRamp.mTarget[1] = s.mUpperThreshold;
        mRamp.mTargetSlope = true;
        break;
    case nGate::GATE_SOURCE_EXPANDER:
        // This type has only the upper threshold to set; the lower one follows it at a fixed
        // distance, saturated.
        mRamp.mTarget[0] = Saturated(s.mUpperThreshold - cGateExpanderLimits::SOURCE_EXPANDER_LOWER_THRESHOLD_OFFSET);
        mRamp.mTarget[1] = s.mUpperThreshold;
        mRamp.mTargetSlope = true;
        break;
    default:
        // The remaining types use the single threshold, with the first word a fixed offset below
        // it and the slope flag off.
        mRamp.mTarget[0] = Saturated(s.mThreshold - kGateFirstThresholdOffset);
        mRamp.mTarget[1] = s.mThreshold;
        mRamp.mTargetSlope = false;
        break;
    }
    if (ShouldRampThresholds() && !mInitial)
    {
        // Nothing is written now: the next tick takes the first step. A new target during a ramp
        // simply continues from the current values.
        mRamping = true;
        return;
    }
    mRamp.mCurrent[0] = mRamp.mTarget[0];
    mRamp.mCurrent[1] = mRamp.mTarget[1];
    mRamp.mCurrentSlope = mRamp.mTargetSlope;
    WriteCurrentThresholds();
    // Also ends a ramp whose target has been moved back to exactly where it stands.
    mRamping = false;
}

void cGate::DepthFinalDriverFlush()
{
    const SWORD depth = mStored.Get<STORED_DEPTH>().Read();
    if (mDriver == nullptr)
    {
        return;
    }
    if (EffectiveType() == nGate::GATE_DUCKER)
    {
        // A ducker takes its depth in the other argument, with 0 in the first; its attack and
        // release times change places in the same way.
        mDriver->ChangeDepth(0, depth);
    }
    else
    {
        mDriver->ChangeDepth(depth, 0);
    }
}

void cGate::HoldFinalDriverFlush()
{
    const nGate::eGateType type = EffectiveType();
    if (mDriver == nullptr)
    {
        return;
    }
    // The expanders ignore the stored hold time, which is kept and applies again after a change
    // back to a gate or ducker.
    const bool holds = type == nGate::GATE_GATE || type == nGate::GATE_DUCKER;
    mDriver->ChangeHold(holds ? ConvertHoldTimeToCoeff(mStored.Get<STORED_HOLD>().Read()) : kExpanderHoldSamples);
}

void cGate::AttackReleaseFinalDriverFlush()
{
    const sGateSettings s = GetSettings();
    const nGate::eGateType type = EffectiveType();
    // First and second are the times for the driver's attack and release words. The type decides
    // which settings fill them and whether the release keeps its 1 - k word.
    UWORD first = s.mAttack;
    UWORD second = s.mRelease;
    bool secondHasOneMinusK = true;
    switch (type)
    {
    case nGate::GATE_DUCKER:
        first = s.mRelease;
        second = s.mAttack;
        break;
    case nGate::GATE_DUAL_THRESHOLD_EXPANDER:
        // Only the exponential release gets a 1 - k word; with any other release type that word is
        // 0 and only k is sent.
        secondHasOneMinusK = s.mReleaseType == nGate::RELEASE_TYPE_EXPONENTIAL;
        break;
    case nGate::GATE_SOURCE_EXPANDER:
    {
        // Limits the index to the last row of the table, so a stored selection beyond the end
        // can't read past it. The stored attack and release times are not used for this type.
        const ULONG selection = std::min<ULONG>(s.mTimingSelection, NUMBER_OF_GATE_TIMING_SELECTIONS - 1);
        first = cGateTimingDefines::GATE_TIMING_SELECTIONS[selection].mAttack;
        second = cGateTimingDefines::GATE_TIMING_SELECTIONS[selection].mRelease;
        secondHasOneMinusK = false;
        break;
    }
    default:
        break;
    }
    if (mDriver == nullptr)
    {
        return;
    }
    const double firstK = ConvertTimeToK(first);
    const double secondK = ConvertTimeToK(second);
    mDriver->ChangeAttack(KWord(1.0 - firstK), KWord(firstK));
    mDriver->ChangeRelease(secondHasOneMinusK ? KWord(1.0 - secondK) : 0, KWord(secondK));
}

void cGate::BypassFinalDriverFlush()
{
    if (mDriver != nullptr)
    {
        mDriver->ChangeBypass(mStored.Get<STORED_IN>() != 0);
    }
}

void cGate::FlushGroup(eGroup group)
{
    switch (group)
    {
    case GROUP_TYPE:
        GateTypeFinalDriverFlush();
        break;
    case GROUP_THRESHOLDS:
        ThresholdFinalDriverFlush();
        break;
    case GROUP_DEPTH:
        DepthFinalDriverFlush();
        break;
    case GROUP_HOLD:
        HoldFinalDriverFlush();
        break;
    case GROUP_ATTACK_RELEASE:
        AttackReleaseFinalDriverFlush();
        break;
    default:
        BypassFinalDriverFlush();
        break;
    }
}

// ---------------------------------------------------------------- stereo copies

void cGate::GroupLHSSetRHSAndPushToDriver(eGroup group, const sGateSettings& leader)
{
    // Starts from this gate's own settings and replaces only the fields of one group, so the
    // others keep their values.
    sGateSettings s = GetSettings();
    switch (group)
    {
    case GROUP_TYPE:
        s.mType = leader.mType;
        break;
    case GROUP_THRESHOLDS:
        s.mThreshold = leader.mThreshold;
        s.mUpperThreshold = leader.mUpperThreshold;
        s.mLowerThreshold = leader.mLowerThreshold;
        break;
    case GROUP_DEPTH:
        s.mDepth = leader.mDepth;
        break;
    case GROUP_HOLD:
        s.mHold = leader.mHold;
        break;
    case GROUP_ATTACK_RELEASE:
        s.mTimingSelection = leader.mTimingSelection;
        s.mAttack = leader.mAttack;
        s.mReleaseType = leader.mReleaseType;
        s.mRelease = leader.mRelease;
        break;
    default:
        s.mIn = leader.mIn;
        break;
    }
    Store(s);
    // Flushes this gate alone. Going through PushGroup instead could hand the group on to a
    // further partner, or back again.
    FlushGroup(group);
}

// The partner is served first, from this gate's stored settings, so a new value must be stored
// before this call.
void cGate::PushGroup(eGroup group)
{
    if (mLeader && mPartner != nullptr)
    {
        mPartner->GroupLHSSetRHSAndPushToDriver(group, GetSettings());
    }
    FlushGroup(group);
}

// Needs a partner to be set: the pointer is used without a test.
void cGate::CopyEveryGroupToPartner()
{
    const sGateSettings s = GetSettings();
    for (UBYTE group = GROUP_TYPE; group < NUMBER_OF_GROUPS; ++group)
    {
        mPartner->GroupLHSSetRHSAndPushToDriver(eGroup(group), s);
    }
}

void cGate::PushAllUnitSettings()
{
    cProcessingCallRecorder::Record(GetName(), PROCESSING_CALL_PUSH_ALL_UNIT_SETTINGS);
    for (UBYTE group = GROUP_TYPE; group < NUMBER_OF_GROUPS; ++group)
    {
        PushGroup(eGroup(group));
    }
    // Cleared only after the loop, because the threshold flush reads it: cleared earlier, the
    // first push would start a ramp instead of writing the thresholds at once. The partner was
    // flushed in the same loop, so its flag follows.
    mInitial = false;
    if (mLeader && mPartner != nullptr)
    {
        mPartner->mInitial = false;
    }
}

// ---------------------------------------------------------------- threshold ramp

bool cGate::ShouldRampThresholds() const
{
    // Exact comparison works because a finished ramp copies the target instead of merely
    // approaching it.
    return mRamp.mCurrentSlope != mRamp.mTargetSlope || mRamp.mCurrent[0] != mRamp.mTarget[0] ||
           mRamp.mCurrent[1] != mRamp.mTarget[1];
}

void cGate::WriteCurrentThresholds()
{
    if (mDriver != nullptr)
    {
        mDriver->ChangeThresholds(mRamp.mCurrent[0], mRamp.mCurrent[1], mRamp.mCurrentSlope);
    }
}

// Moves each threshold by a weighted mean of current and target, writes the pair, and goes on in
// later ticks until both match.
void cGate::ActionTick()
{
    if (mInitial || !mRamping)
    {
        return;
    }
    for (int i = 0; i < 2; ++i)
    {
        const int current = mRamp.mCurrent[i];
        const int target = mRamp.mTarget[i];
        // The snap is what ends the ramp, since the step truncates to a whole number. If the
        // weights were 0.9 and 0.1, a current of 5 and a target of 9 would give 5.4, truncated to
        // 5 again, and never arrive.
        if (std::abs(target - current) <= kRampSnap)
        {
            mRamp.mCurrent[i] = mRamp.mTarget[i];
        }
        else
        {
            mRamp.mCurrent[i] = SWORD(std::trunc(float(current) * RAMP_K + float(target) * RAMP_OMK));
        }
    }
    // The slope flag has no in-between values, so it switches in full on the first tick.
    mRamp.mCurrentSlope = mRamp.mTargetSlope;
    WriteCurrentThresholds();
    mRamping = ShouldRampThresholds();
}
