#pragma once

// A key that selects its channel's mix on the surface (code 3) through the
// bank switcher manager, and lights while that mix is the selected one; a
// second press selects the default mix again. On a DCA key while DCA spill is
// active a press re-sends the DCA instead. Built by the surface's factory;
// syscall thread only.
#include "Common/SoftControls/SoftControl.h"
#include "Common/SoftControls/SoftControlAssignmentHelpers.h"
#include "Common/SoftSettings/ChannelBasedSoftSetting.h"

class cMixSoftControl : public cSoftControl
{
public:
    cMixSoftControl(const char* name, const cChannelBasedSoftSetting* setting, UWORD index, bool isLED,
                    cSoftLEDCallback* callback, cSoftControlAssignmentHelpers* helpers);
    ~cMixSoftControl() override { UnregisterControl(); }

    void EntrypointMessage(cJVNetMessage& message) override;
    void InputConfigurationChanged() override;
    void SwitchStateChangedAction(bool pressed) override;

    bool InSpillMode() const;
    bool Selected() const;
    void SetSpillActive(bool on);
    sChannelStripKey GetChannelKey() const { return mKey; }
    sChannelStripKey GetSelectedMixChannel() const { return mSelected; }

private:
    void SendMixMessage(sChannelStripKey key);
    void CreateSpillAssignments();
    void ShowSelection();

    cSoftControlAssignmentHelpers* mHelpers;
    sChannelStripKey mKey;
    sChannelStripKey mSelected{NO_CHANNEL, 0};
    bool mSpillActive = false;
};
