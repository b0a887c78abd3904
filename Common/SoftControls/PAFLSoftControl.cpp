/*
 * Mirrors one strip's PAFL switch in mState. Messages on 0x1000 overwrite it, a press flips and
 * sends it, and both set the LED from it, so the lamp shows the latest of the two.
 */
#include "Common/SoftControls/PAFLSoftControl.h"

#include "Common/SoftControls/ChannelSoftControlKey.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"

cPAFLSoftControl::cPAFLSoftControl(const char* name, const cPAFLSoftSetting* setting, UWORD index, bool isLED,
                                   cSoftLEDCallback* callback, cSoftControlAssignmentHelpers* helpers)
    : cSoftControl(name, 1, setting, index, isLED, callback), mHelpers(helpers),
      mKey(AdjustedSoftControlKey(setting, helpers)), mPAFLNumber(setting->GetPAFLNumber()),
      mFollowSurface(setting->GetFollowSurface())
{
    CheckFunction(GetSetting()->GetFunction() == nSoftKey::PAFL_FUNCTION);
    if (mFollowSurface)
    {
        DEBUG_ERR_TRACE("mFollowSurface NYI!");
    }
    // mKey and mPAFLNumber must be set by now, as the link's parameter is derived from them.
    // Called from a constructor, this runs this class's own version, not one from a derived class.
    CreateAssignments(0);
}

void cPAFLSoftControl::CreateAssignments(UBYTE remove)
{
    cSoftControl::CreateAssignments(remove);
    // Without helpers there is no object name to link to, so the key keeps only the base class's
    // assignments.
    if (mHelpers == nullptr)
    {
        return;
    }
    char object[cSoftControlAssignmentHelpersBase::kNameLength];
    mHelpers->GetPAFLNetObjectName(object, mKey);
    Link(object, mHelpers->GetPAFLParameter(mKey, mPAFLNumber), GetName(), 0x1000, true, true, remove != 0);
}

void cPAFLSoftControl::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod != 0x1000)
    {
        cSoftControl::EntrypointMessage(message);
        return;
    }
    if (ReadBool(message, mState))
    {
        SetLEDState(mState);
    }
}

void cPAFLSoftControl::SwitchStateChangedAction(bool state)
{
    if (state)
    {
        mState = !mState;
        SendBool(0, mState);
        SetLEDState(mState);
    }
}

bool cPAFLSoftControl::MixerConfigurationDependent() const
{
    // Exactly one of this and InputConfigurationDependent is true, since both test the same key.
    return !IsInputKey(mKey);
}

bool cPAFLSoftControl::InputConfigurationDependent() const
{
    return IsInputKey(mKey);
}
