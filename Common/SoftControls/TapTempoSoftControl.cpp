/*
 * Times the gap between two presses and sends it in milliseconds, either to the global tap tempo
 * or to one FX unit's delay. For a unit key, the program type arriving on 0x1000 leads to
 * SetUnitType, which makes the links that suit that program; these bring in the linked, locked and
 * BPM flags that choose the range and the outgoing parameter. An LED control makes meter links in
 * place of the delay and flag links. Look-ups that depend on the program go through
 * cTapTempoRules.
 */
#include "Common/SoftControls/TapTempoSoftControl.h"

#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"

#include <chrono>
#include <cstdio>

namespace
{
// An interval the delay times cannot hold: never wrapped into range.
constexpr int64_t kLongestIntervalMs = 65535;
// A late tap up to 1.2 times the maximum counts as the maximum.
constexpr int64_t kAllowanceNumerator = 6;
constexpr int64_t kAllowanceDenominator = 5;
} // namespace

cTapTempoSoftControl::cTapTempoSoftControl(const char* name, const cTapTempoSoftSetting* setting, UWORD index,
                                           bool isLED, cSoftLEDCallback* callback,
                                           cSoftControlAssignmentHelpers* helpers)
    : cSoftControl(name, kNumberOfParameters, setting, index, isLED, callback), mHelpers(helpers),
      mGlobalMode(setting->GetGlobalMode()), mFXUnit(setting->GetFXUnit()), mLeftSide(setting->GetLeftSide())
{
    if (mHelpers == nullptr)
    {
        return;
    }
    snprintf(mGlobalTapTempoName, sizeof(mGlobalTapTempoName), "%sFX Global Tap Tempo", mHelpers->GetEnginePrefix());
    // Made for unit keys too, because one that is locked to global sends its time here.
    if (!isLED)
    {
        Link(GetName(), 0x1008, mGlobalTapTempoName, 0x1000, false, false);
    }
    if (isLED && mGlobalMode)
    {
        Link(mHelpers->GetMeteringRepeaterName(), MeterParameter(kGlobalMeterPoint, 0), GetName(), 0x1009, false,
             false);
    }
    const sTapTempoRules* rules = cTapTempoRules::Get();
    if (!mGlobalMode)
    {
        mHelpers->GetFXUnitNetObjectName(mFXUnitName, mFXUnit);
        if (rules != nullptr && mFXUnit < cSoftControlAssignmentHelpersBase::kNumberOfFXUnits)
        {
            // The one unit link made here; the rest wait until the program type is known.
            Link(mFXUnitName, rules->mProgramTypeParameter(mFXUnit), GetName(), 0x1000, false, true);
        }
    }
}

UWORD cTapTempoSoftControl::MeterParameter(UBYTE point, UBYTE unit) const
{
    const sTapTempoRules* rules = cTapTempoRules::Get();
    return rules != nullptr && rules->mMeterParameter != nullptr ? rules->mMeterParameter(point, unit) : 0;
}

void cTapTempoSoftControl::SetUnitType(SLONG type)
{
    // A repeated report of the same type must not drop the links, the flags or a first tap already
    // made.
    if (type == mProgramType)
    {
        return;
    }
    // The old links are removed while mProgramType still holds the old type, since their
    // parameters are looked up from it. Setting the new type first would try to remove links that
    // were never made and leave the old ones in place.
    if (IsLED())
    {
        CreateRemoveLEDAssignments(1);
        SetLEDState(false);
    }
    else
    {
        RemakeSwitchLinks(1);
        // The flags were read by the old program's rules. Dropping the first tap keeps an interval
        // from spanning two programs.
        mLinked = false;
        mLockedToGlobal = false;
        mTempoMode = false;
        mFirstTapSeen = false;
    }
    mProgramType = type;
    if (IsLED())
    {
        CreateRemoveLEDAssignments(0);
    }
    else
    {
        RemakeSwitchLinks(0);
    }
}

void cTapTempoSoftControl::RemakeSwitchLinks(UBYTE remove)
{
    CreateRemoveSwitchAssignments(remove);
    CreateRemoveLinkedAssignment(remove);
    CreateRemoveLockedToGlobalAssignment(remove);
    CreateRemoveBPMModeAssignment(remove);
}

void cTapTempoSoftControl::CreateRemoveLEDAssignments(UBYTE remove)
{
    if (mHelpers == nullptr)
    {
        DEBUG_ERR_TRACE("SoftControlAssignmentHelpers is NULL");
        return;
    }
    const sTapTempoRules* rules = cTapTempoRules::Get();
    if (mFXUnit >= cSoftControlAssignmentHelpersBase::kNumberOfFXUnits)
    {
        DEBUG_ERR_TRACE("FXUnit %d is not valid", int(mFXUnit));
        return;
    }
    // A program without a tap meter gets no links, and the same test on removal skips it as well.
    if (rules == nullptr || !rules->mHasTapDelayMeter(mProgramType))
    {
        return;
    }
    const char* repeater = mHelpers->GetMeteringRepeaterName();
    // Both sides are linked whatever side the key is set to; FXUnitMeterMessage drops the one that
    // is not wanted.
    Link(repeater, MeterParameter(kLeftMeterPoint, mFXUnit), GetName(), 0x1004, false, false, remove != 0);
    Link(repeater, MeterParameter(kRightMeterPoint, mFXUnit), GetName(), 0x1005, false, false, remove != 0);
}

void cTapTempoSoftControl::CreateRemoveSwitchAssignments(UBYTE remove)
{
    const sTapTempoRules* rules = cTapTempoRules::Get();
    if (rules == nullptr || mFXUnit >= cSoftControlAssignmentHelpersBase::kNumberOfFXUnits)
    {
        return;
    }
    // Parameters 2 and 3 carry the left and right delay. Both are linked because the linked and
    // BPM flags can change the side later without new links.
    Link(GetName(), 0x1002, mFXUnitName, rules->mDelayParameter(mProgramType, mFXUnit, true), false, false,
         remove != 0);
    Link(GetName(), 0x1003, mFXUnitName, rules->mDelayParameter(mProgramType, mFXUnit, false), false, false,
         remove != 0);
}

void cTapTempoSoftControl::CreateRemoveLinkedAssignment(UBYTE remove)
{
    const sTapTempoRules* rules = cTapTempoRules::Get();
    if (rules != nullptr && mFXUnit < cSoftControlAssignmentHelpersBase::kNumberOfFXUnits)
    {
        Link(mFXUnitName, rules->mLinkedParameter(mProgramType, mFXUnit), GetName(), 0x1001, false, true,
             remove != 0);
    }
}

void cTapTempoSoftControl::CreateRemoveLockedToGlobalAssignment(UBYTE remove)
{
    const sTapTempoRules* rules = cTapTempoRules::Get();
    if (rules != nullptr && mFXUnit < cSoftControlAssignmentHelpersBase::kNumberOfFXUnits)
    {
        Link(mFXUnitName, rules->mLockedToGlobalParameter(mProgramType, mFXUnit), GetName(), 0x1006, false, true,
             remove != 0);
    }
}

void cTapTempoSoftControl::CreateRemoveBPMModeAssignment(UBYTE remove)
{
    const sTapTempoRules* rules = cTapTempoRules::Get();
    if (rules != nullptr && mFXUnit < cSoftControlAssignmentHelpersBase::kNumberOfFXUnits)
    {
        Link(mFXUnitName, rules->mBPMModeParameter(mProgramType, mFXUnit), GetName(), 0x1007, false, true,
             remove != 0);
    }
}

int64_t cTapTempoSoftControl::MonotonicMs() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void cTapTempoSoftControl::SwitchStateChangedAction(bool state)
{
    const sTapTempoRules* rules = cTapTempoRules::Get();
    // A global key works without rules; a unit key needs them and a program that has a tap delay.
    if (!state || (!mGlobalMode && (rules == nullptr || !rules->mHasTapDelayParameter(mProgramType))))
    {
        return;
    }
    const int64_t now = MonotonicMs();
    if (!mFirstTapSeen)
    {
        mFirstTapSeen = true;
        mLastTapMs = now;
        return;
    }
    int64_t interval = now - mLastTapMs;
    // Moved on even when the interval is then refused, so the refused tap starts the next
    // measurement. Taps at 0, 10000 and 10500 ms give 10000, refused, then 500.
    mLastTapMs = now;
    // Locking a unit key to global changes its range as well as its target.
    const bool global = UsesGlobalRange() || rules == nullptr;
    const int64_t minimum = global ? kGlobalMsMin : rules->mDelayMinimum(mProgramType, IsLeftSideParam());
    const int64_t maximum = global ? kGlobalMsMax : rules->mDelayMaximum(mProgramType, IsLeftSideParam());
    // Leaves early with anything that would not fit the UWORD sent at the end.
    if (interval > kLongestIntervalMs)
    {
        return;
    }
    // With a maximum of 2700, a tap at 3240 ms gives 16200 on both sides and counts as 2700; at
    // 3241 ms it gives 16205 against 16200 and is refused below.
    if (interval > maximum && interval * kAllowanceDenominator <= maximum * kAllowanceNumerator)
    {
        interval = maximum;
    }
    if (interval < minimum || interval > maximum)
    {
        return;
    }
    SendDelayMessage(UWORD(interval));
}

void cTapTempoSoftControl::SendDelayMessage(UWORD ms)
{
    // Must choose as the range check did, or a time checked against one range would go to the
    // other target.
    if (UsesGlobalRange())
    {
        SendWord(8, ms);
    }
    else
    {
        // A linked or BPM-mode delay is set through its left parameter, even from a key for the
        // right side.
        SendWord(IsLeftSideParam() ? 2 : 3, ms);
    }
}

void cTapTempoSoftControl::ReceiveSwitch(const cJVNetMessage& message, bool (*rule)(SLONG, UWORD), bool& flag)
{
    UWORD value = 0;
    if (ReadWord(message, value))
    {
        // The raw value is read by the current program's rule; without a rule the flag becomes
        // false. An unreadable message keeps the old flag.
        flag = rule != nullptr && rule(mProgramType, value);
    }
}

void cTapTempoSoftControl::FXUnitMeterMessage(const cJVNetMessage& message, bool left)
{
    const sTapTempoRules* rules = cTapTempoRules::Get();
    UWORD value = 0;
    if (rules == nullptr || !rules->mHasTapDelayMeter(mProgramType) || left != mLeftSide || !ReadWord(message, value))
    {
        return;
    }
    // Lit while the meter is at or below the program's threshold, so a low reading means on.
    SetLEDState(UWORDToGain(value) <= rules->mMeterOnThreshold(mProgramType));
}

void cTapTempoSoftControl::GlobalMeterMessage(const cJVNetMessage& message)
{
    UWORD value = 0;
    if (ReadWord(message, value))
    {
        // Zero lights the LED here too, in line with the unit meters.
        SetLEDState(value == 0);
    }
}

void cTapTempoSoftControl::EntrypointMessage(cJVNetMessage& message)
{
    const sTapTempoRules* rules = cTapTempoRules::Get();
    UWORD value = 0;
    switch (message.mMethod)
    {
    case 0x1000:
        if (ReadWord(message, value))
        {
            // Can remove and remake this control's other links before it returns.
            SetUnitType(SLONG(value));
        }
        break;
    case 0x1001:
        ReceiveSwitch(message, rules != nullptr ? rules->mIsLinked : nullptr, mLinked);
        break;
    case 0x1006:
        ReceiveSwitch(message, rules != nullptr ? rules->mIsLockedToGlobal : nullptr, mLockedToGlobal);
        break;
    case 0x1007:
        ReceiveSwitch(message, rules != nullptr ? rules->mIsBPMMode : nullptr, mTempoMode);
        break;
    case 0x1004:
    case 0x1005:
        FXUnitMeterMessage(message, message.mMethod == 0x1004);
        break;
    case 0x1009:
        GlobalMeterMessage(message);
        break;
    default:
        cSoftControl::EntrypointMessage(message);
        break;
    }
}
