#pragma once

// A key that switches the send of one strip to one mix (codes 28 and 30):
// follows the engine through a two-way link and flips it on a press; an
// Assign Off key lights while the send is off. Owned by the key's owner;
// syscall thread only.
#include "Common/SoftControls/SoftControl.h"
#include "Common/SoftControls/SoftControlAssignmentHelpers.h"
#include "Common/SoftSettings/SendToggleSoftSetting.h"

class cSendToggleSoftControl : public cSoftControl
{
public:
    cSendToggleSoftControl(const char* name, const cSendToggleSoftSetting* setting, UWORD index, bool isLED,
                           cSoftLEDCallback* callback, cSoftControlAssignmentHelpers* helpers);

    void EntrypointMessage(cJVNetMessage& message) override;
    bool MixerConfigurationDependent() const override { return true; }
    bool InputConfigurationDependent() const override;
    void SwitchStateChangedAction(bool state) override;

private:
    cSoftControlAssignmentHelpers* mHelpers;
    sChannelStripKey mKey;
    sChannelStripKey mReceivingKey;
    bool mState = false;
};
