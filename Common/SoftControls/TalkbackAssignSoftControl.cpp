/*
 * Keeps a local copy of one strip's talkback assignment, which a press flips and sends and a
 * report on 0x1000 overwrites. The strip key is worked out once, in the constructor, and then
 * picks both the linked object and its parameter.
 */
#include "Common/SoftControls/TalkbackAssignSoftControl.h"

#include "Common/SoftControls/ChannelSoftControlKey.h"
#include "JVNet/Core/Message.h"

cTalkbackAssignSoftControl::cTalkbackAssignSoftControl(const char* name, const cChannelBasedSoftSetting* setting,
                                                       UWORD index, bool isLED, cSoftLEDCallback* callback,
                                                       cSoftControlAssignmentHelpers* helpers)
    : cSoftControl(name, 1, setting, index, isLED, callback), mHelpers(helpers),
      mKey(AdjustedSoftControlKey(setting, helpers))
{
    CheckFunction(GetSetting()->GetFunction() == nSoftKey::TALKBACK_ASSIGN_FUNCTION);
    if (mHelpers != nullptr)
    {
        char object[cSoftControlAssignmentHelpersBase::kNameLength];
        mHelpers->GetTalkbackAssignNetObjectName(object, mKey);
        Link(object, mHelpers->GetTalkbackAssignParameter(mKey), GetName(), 0x1000, true, true);
    }
}

void cTalkbackAssignSoftControl::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod != 0x1000)
    {
        cSoftControl::EntrypointMessage(message);
        return;
    }
    // A message that cannot be read leaves the LED as it was.
    if (ReadBool(message, mState))
    {
        SetLEDState(mState);
    }
}

void cTalkbackAssignSoftControl::SwitchStateChangedAction(bool state)
{
    if (state)
    {
        // Flipped before sending, so the new value goes out: false becomes true and true is sent.
        mState = !mState;
        SendBool(0, mState);
        SetLEDState(mState);
    }
}

bool cTalkbackAssignSoftControl::MixerConfigurationDependent() const
{
    // Input strips depend on the input configuration and the others on the mixer configuration, so
    // exactly one of the two answers is true.
    return !IsInputKey(mKey);
}

bool cTalkbackAssignSoftControl::InputConfigurationDependent() const
{
    return IsInputKey(mKey);
}
