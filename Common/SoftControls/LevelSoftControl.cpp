/*
 * Steps a level held in mCurrentLevel and sends it on parameter 0. A press and the ticks that
 * follow it both go through StepGain, while incoming 0x1000 messages overwrite the same field, so
 * a step starts from the last level stepped to or received. The two constructors differ in the
 * link they make: a strip's own gain, or its send to a receiving strip.
 */
#include "Common/SoftControls/LevelSoftControl.h"

#include "Common/SoftControls/ChannelSoftControlKey.h"
#include "JVNet/Core/Message.h"

#include <algorithm>

cLevelSoftControl::cLevelSoftControl(const char* name, const cLevelSoftSetting* setting, UWORD index, bool isLED,
                                     cSoftLEDCallback* callback, cSoftControlAssignmentHelpers* helpers)
    : cSoftControl(name, 1, true, setting, index, isLED, callback), mHelpers(helpers),
      mKey(AdjustedSoftControlKey(setting, helpers)),
      mUp(setting->GetFunction() == nSoftKey::LEVEL_UP_FUNCTION ||
          setting->GetFunction() == nSoftKey::SEND_LEVEL_UP_FUNCTION),
      mMinGain(setting->GetMinGain()), mMaxGain(setting->GetMaxGain())
{
    if (mHelpers != nullptr && !isLED)
    {
        char object[cSoftControlAssignmentHelpersBase::kNameLength];
        mHelpers->GetGainNetObjectName(object, mKey);
        Link(object, mHelpers->GetGainParameter(mKey), GetName(), 0x1000, true, true);
    }
}

cLevelSoftControl::cLevelSoftControl(const char* name, const cSendLevelSoftSetting* setting, UWORD index,
                                     bool isLED, cSoftLEDCallback* callback, cSoftControlAssignmentHelpers* helpers)
    : cSoftControl(name, 1, true, setting, index, isLED, callback), mHelpers(helpers),
      mKey(AdjustedSoftControlKey(setting, helpers)), mReceivingKey(setting->GetToChannelStripKey()),
      mUp(setting->GetFunction() == nSoftKey::LEVEL_UP_FUNCTION ||
          setting->GetFunction() == nSoftKey::SEND_LEVEL_UP_FUNCTION),
      mMinGain(setting->GetMinGain()), mMaxGain(setting->GetMaxGain())
{
    if (mHelpers != nullptr && !isLED)
    {
        char object[cSoftControlAssignmentHelpersBase::kNameLength];
        mHelpers->GetSendGainNetObjectName(object, mKey, mReceivingKey);
        Link(object, mHelpers->GetSendGainParameter(mKey, mReceivingKey), GetName(), 0x1000, true, true);
    }
}

bool cLevelSoftControl::IsSendLevel() const
{
    const nSoftKey::eFunction function = GetSetting()->GetFunction();
    return function == nSoftKey::SEND_LEVEL_UP_FUNCTION || function == nSoftKey::SEND_LEVEL_DOWN_FUNCTION;
}

UWORD cLevelSoftControl::Clamp(int level) const
{
    // The highest gain wins when the two cross.
    return UWORD(std::min(std::max(level, int(mMinGain)), int(mMaxGain)));
}

// The floor is applied after the clamp: from 0 with a minimum of 0, 192 is still under 0x5800
// (22528), so 22528 is returned. The next step gives 22720 if the maximum allows it.
UWORD cLevelSoftControl::IncreaseGain() const
{
    UWORD level = mCurrentLevel;
    if (level < mMaxGain)
    {
        level = Clamp(int(level) + kStep);
    }
    return level <= kFloor ? kFloor : level;
}

// Going down, 22720 becomes 22528, which is the floor itself and is kept; the next step gives
// 22336, under the floor, so 0 is returned. A level already below mMinGain skips the step but
// still passes the floor test.
UWORD cLevelSoftControl::DecreaseGain() const
{
    UWORD level = mCurrentLevel;
    if (level >= mMinGain)
    {
        level = level <= kStep ? 0 : Clamp(int(level) - kStep);
    }
    return level < kFloor ? 0 : level;
}

void cLevelSoftControl::StepGain()
{
    mCurrentLevel = mUp ? IncreaseGain() : DecreaseGain();
    SendGainLevelMessage(mCurrentLevel);
}

void cLevelSoftControl::SendGainLevelMessage(UWORD level)
{
    SendWord(0, level);
}

void cLevelSoftControl::SwitchStateChangedAction(bool state)
{
    if (state)
    {
        mRepeatCountdown = kRepeatDelay;
        StepGain();
    }
}

void cLevelSoftControl::ActionTick()
{
    if (!GetSwitchState())
    {
        return;
    }
    if (mRepeatCountdown > 0)
    {
        --mRepeatCountdown;
    }
    // Counting from 12, eleven ticks only wait and the twelfth steps. Putting the count back to 1
    // makes the following ticks step at once for as long as the switch is held.
    if (mRepeatCountdown == 0)
    {
        mRepeatCountdown = 1;
        StepGain();
    }
}

void cLevelSoftControl::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod != 0x1000)
    {
        cSoftControl::EntrypointMessage(message);
        return;
    }
    ReadWord(message, mCurrentLevel);
}

bool cLevelSoftControl::MixerConfigurationDependent() const
{
    // A send whose source is an input depends on both configurations, so it answers true here and
    // in InputConfigurationDependent.
    return IsSendLevel() || !IsInputKey(mKey);
}

bool cLevelSoftControl::InputConfigurationDependent() const
{
    return IsInputKey(mKey);
}
