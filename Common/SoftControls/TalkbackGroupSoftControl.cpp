/*
 * Turns presses and releases into a group number on parameter 0 and a talk switch on parameter 2.
 * Reports on 0x1000 and 0x1002 update the same two members, so a key also follows changes made
 * elsewhere. The LED is worked out again from both after a change.
 */
#include "Common/SoftControls/TalkbackGroupSoftControl.h"

#include "JVNet/Core/Message.h"

#include <cstdio>

cTalkbackGroupSoftControl::cTalkbackGroupSoftControl(const char* name, const cTalkbackSoftSetting* setting,
                                                     UWORD index, bool isLED, cSoftLEDCallback* callback,
                                                     cSoftControlAssignmentHelpers* helpers)
    : cSoftControl(name, 3, setting, index, isLED, callback), mHelpers(helpers),
      mGroupNumber(setting->GetGroupNumber()), mLatching(setting->GetLatching())
{
    CheckFunction(GetSetting()->GetFunction() == nSoftKey::TALKBACK_GROUP_FUNCTION);
    if (mHelpers != nullptr)
    {
        char mapper[cSoftControlAssignmentHelpersBase::kNameLength];
        snprintf(mapper, sizeof(mapper), "%sChannel Mapper", mHelpers->GetEnginePrefix());
        Link(mapper, kTalkMethod, GetName(), 0x1002, true, false);
    }
    SetLEDStateFromMode();
}

void cTalkbackGroupSoftControl::SetLEDStateFromMode()
{
    SetLEDState(mCurrentGroup == mGroupNumber && mTalk);
}

void cTalkbackGroupSoftControl::StopTalking()
{
    SendBool(2, false);
    mTalk = false;
}

void cTalkbackGroupSoftControl::SwitchStateChangedAction(bool state)
{
    if (IsLED())
    {
        return;
    }
    // Talk that is on for another group does not count. If group 2 takes over while a non-latching
    // key for group 1 is held, the release sends nothing and group 2 keeps talking.
    const bool talkingHere = mTalk && mCurrentGroup == mGroupNumber;
    if (state && mLatching && talkingHere)
    {
        StopTalking();
    }
    else if (state)
    {
        // The group goes out ahead of the talk switch. A press while another group talks moves
        // talk here without switching it off first.
        SendByte(0, mGroupNumber);
        SendBool(2, true);
        mTalk = true;
        mCurrentGroup = mGroupNumber;
    }
    else if (!mLatching && talkingHere)
    {
        StopTalking();
    }
    SetLEDStateFromMode();
}

void cTalkbackGroupSoftControl::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case 0x1002:
        if (ReadBool(message, mTalk))
        {
            SetLEDStateFromMode();
        }
        break;
    case 0x1001:
        // The mode is stored but has no part in the LED or the presses.
        ReadByte(message, mMode);
        break;
    case 0x1000:
        if (ReadByte(message, mCurrentGroup))
        {
            SetLEDStateFromMode();
        }
        break;
    default:
        cSoftControl::EntrypointMessage(message);
        break;
    }
}
