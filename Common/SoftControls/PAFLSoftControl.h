#pragma once

// A key that toggles one strip's PAFL on one PAFL bus (code 4): follows the
// engine's switch through a two-way link, flips it on a press and lights at
// once. Owned by the key's owner; syscall thread only.
#include "Common/SoftControls/SoftControl.h"
#include "Common/SoftControls/SoftControlAssignmentHelpers.h"
#include "Common/SoftSettings/PAFLSoftSetting.h"

class cPAFLSoftControl : public cSoftControl
{
public:
    cPAFLSoftControl(const char* name, const cPAFLSoftSetting* setting, UWORD index, bool isLED,
                     cSoftLEDCallback* callback, cSoftControlAssignmentHelpers* helpers);

    void EntrypointMessage(cJVNetMessage& message) override;
    bool MixerConfigurationDependent() const override;
    bool InputConfigurationDependent() const override;
    void CreateAssignments(UBYTE remove) override;
    void SwitchStateChangedAction(bool state) override;

    bool GetState() const { return mState; }

private:
    cSoftControlAssignmentHelpers* mHelpers;
    sChannelStripKey mKey;
    bool mState = false;
    UBYTE mPAFLNumber;
    bool mFollowSurface;
};
