#pragma once

// A key that toggles one strip's talkback assignment on the channel mapper
// (code 10): two-way link, flips on a press and lights at once. Owned by the
// key's owner; syscall thread only.
#include "Common/SoftControls/SoftControl.h"
#include "Common/SoftControls/SoftControlAssignmentHelpers.h"
#include "Common/SoftSettings/ChannelBasedSoftSetting.h"

class cTalkbackAssignSoftControl : public cSoftControl
{
public:
    cTalkbackAssignSoftControl(const char* name, const cChannelBasedSoftSetting* setting, UWORD index, bool isLED,
                               cSoftLEDCallback* callback, cSoftControlAssignmentHelpers* helpers);

    void EntrypointMessage(cJVNetMessage& message) override;
    bool MixerConfigurationDependent() const override;
    bool InputConfigurationDependent() const override;
    void SwitchStateChangedAction(bool state) override;

private:
    cSoftControlAssignmentHelpers* mHelpers;
    sChannelStripKey mKey;
    bool mState = false;
};
