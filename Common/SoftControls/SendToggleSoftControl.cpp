/*
 * Keeps the last known send state in mState: a message on 0x1000 overwrites it and sets the LED,
 * while a press flips it and sends the result. The press leaves the LED alone; that changes when a
 * state message arrives.
 */
#include "Common/SoftControls/SendToggleSoftControl.h"

#include "Common/SoftControls/ChannelSoftControlKey.h"
#include "JVNet/Core/Message.h"

cSendToggleSoftControl::cSendToggleSoftControl(const char* name, const cSendToggleSoftSetting* setting, UWORD index,
                                               bool isLED, cSoftLEDCallback* callback,
                                               cSoftControlAssignmentHelpers* helpers)
    : cSoftControl(name, 1, setting, index, isLED, callback), mHelpers(helpers),
      mKey(AdjustedSoftControlKey(setting, helpers)), mReceivingKey(setting->GetToChannelStripKey())
{
    if (mHelpers != nullptr)
    {
        char object[cSoftControlAssignmentHelpersBase::kNameLength];
        mHelpers->GetSendOnNetObjectName(object, mKey, mReceivingKey);
        // A pair of strips that cannot be assigned gives an empty name and parameter 0, for which
        // Link does nothing.
        Link(object, mHelpers->GetSendOnParameter(mKey, mReceivingKey), GetName(), 0x1000, true, true);
    }
}

void cSendToggleSoftControl::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod != 0x1000)
    {
        cSoftControl::EntrypointMessage(message);
        return;
    }
    if (ReadBool(message, mState))
    {
        // The inversion touches the LED only, so mState and what a press sends mean the same for
        // both functions.
        const bool invert = GetSetting()->GetFunction() == nSoftKey::SEND_ASSIGN_INVERT_FUNCTION;
        SetLEDState(invert ? !mState : mState);
    }
}

void cSendToggleSoftControl::SwitchStateChangedAction(bool state)
{
    if (state)
    {
        mState = !mState;
        SendBool(0, mState);
    }
}

bool cSendToggleSoftControl::InputConfigurationDependent() const
{
    return IsInputKey(mKey);
}
