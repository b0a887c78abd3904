/*
 * Holds one mute flag, mState, which is true while muted whatever the key's function. Messages on
 * 0x1000 set the flag and the LED, and a press flips the flag and sends it. The function code
 * changes only how the flag is shown, never what is sent.
 */
#include "Common/SoftControls/MuteSoftControl.h"

#include "Common/SoftControls/ChannelSoftControlKey.h"
#include "JVNet/Core/Message.h"

cMuteSoftControl::cMuteSoftControl(const char* name, const cChannelBasedSoftSetting* setting, UWORD index,
                                   bool isLED, cSoftLEDCallback* callback, cSoftControlAssignmentHelpers* helpers)
    : cSoftControl(name, 1, setting, index, isLED, callback), mHelpers(helpers),
      mKey(AdjustedSoftControlKey(setting, helpers))
{
    const nSoftKey::eFunction function = GetSetting()->GetFunction();
    CheckFunction(function == nSoftKey::ON_FUNCTION || function == nSoftKey::MUTE_FUNCTION ||
                  function == nSoftKey::MUTE_GROUP_FUNCTION || function == nSoftKey::MUTE_GROUP_ON_FUNCTION);
    CreateAssignments(0);
}

bool cMuteSoftControl::LitWhenOff() const
{
    const nSoftKey::eFunction function = GetSetting()->GetFunction();
    return function == nSoftKey::ON_FUNCTION || function == nSoftKey::MUTE_GROUP_ON_FUNCTION;
}

// Nonzero remove takes down the link that 0 made. Object and parameter are worked out again from
// mKey, so both calls must find the same answers for the removal to match.
void cMuteSoftControl::CreateAssignments(UBYTE remove)
{
    cSoftControl::CreateAssignments(remove);
    if (mHelpers == nullptr)
    {
        return;
    }
    char object[cSoftControlAssignmentHelpersBase::kNameLength];
    mHelpers->GetMuteNetObjectName(object, mKey);
    Link(object, mHelpers->GetMuteParameter(mKey), GetName(), 0x1000, true, true, remove != 0);
}

void cMuteSoftControl::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod != 0x1000)
    {
        cSoftControl::EntrypointMessage(message);
        return;
    }
    if (ReadBool(message, mState))
    {
        // With mState true, a Mute key lights and an On key goes dark.
        SetLEDState(LitWhenOff() ? !mState : mState);
    }
}

void cMuteSoftControl::SwitchStateChangedAction(bool state)
{
    if (state)
    {
        // The LED is not set here; it changes when a 0x1000 message is read.
        mState = !mState;
        SendBool(0, mState);
    }
}

bool cMuteSoftControl::MixerConfigurationDependent() const
{
    return !IsInputKey(mKey);
}

bool cMuteSoftControl::InputConfigurationDependent() const
{
    return IsInputKey(mKey);
}
