#pragma once

// A key that toggles one strip's mute or a mute group (codes 1, 2, 20, 21):
// follows the engine's mute through a two-way link and sends the flipped
// state on a press. On and Mute Group On keys light while unmuted. Owned by
// the key's owner; syscall thread only.
#include "Common/SoftControls/SoftControl.h"
#include "Common/SoftControls/SoftControlAssignmentHelpers.h"
#include "Common/SoftSettings/ChannelBasedSoftSetting.h"

class cMuteSoftControl : public cSoftControl
{
public:
    cMuteSoftControl(const char* name, const cChannelBasedSoftSetting* setting, UWORD index, bool isLED,
                     cSoftLEDCallback* callback, cSoftControlAssignmentHelpers* helpers);

    void EntrypointMessage(cJVNetMessage& message) override;
    bool MixerConfigurationDependent() const override;
    bool InputConfigurationDependent() const override;
    void CreateAssignments(UBYTE remove) override;
    void SwitchStateChangedAction(bool state) override;

    bool GetState() const { return mState; }

private:
    bool LitWhenOff() const;

    cSoftControlAssignmentHelpers* mHelpers;
    sChannelStripKey mKey;
    bool mState = false;
};
