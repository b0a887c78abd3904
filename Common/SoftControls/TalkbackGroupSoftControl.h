#pragma once

// A talkback key for one group (code 32): a latching key toggles talk, a
// non-latching one talks while held; lit while its group is current and talk
// is on. Two-way link with the channel mapper's talk switch. Owned by the
// key's owner; syscall thread only.
#include "Common/SoftControls/SoftControl.h"
#include "Common/SoftControls/SoftControlAssignmentHelpers.h"
#include "Common/SoftSettings/TalkbackSoftSetting.h"

class cTalkbackGroupSoftControl : public cSoftControl
{
public:
    static constexpr UWORD kTalkMethod = 0x10B8;

    cTalkbackGroupSoftControl(const char* name, const cTalkbackSoftSetting* setting, UWORD index, bool isLED,
                              cSoftLEDCallback* callback, cSoftControlAssignmentHelpers* helpers);

    void EntrypointMessage(cJVNetMessage& message) override;
    void SwitchStateChangedAction(bool state) override;
    bool MixerConfigurationDependent() const override { return false; }
    bool InputConfigurationDependent() const override { return false; }

    void SetLEDStateFromMode();

private:
    void StopTalking();

    cSoftControlAssignmentHelpers* mHelpers;
    UBYTE mGroupNumber;
    UBYTE mCurrentGroup = 0;
    bool mTalk = false;
    UBYTE mMode = 2;
    bool mLatching;
};
