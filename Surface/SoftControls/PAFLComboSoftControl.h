#pragma once

// A key that PAFLs its channel and, as its setting asks, puts it on the
// channel selectors, selects its mix and recalls a scene (codes 5 and 17); it
// lights while all of them still hold. Pressing again undoes the selections.
// Built by the surface's factory; syscall thread only.
#include "Common/SoftControls/SoftControl.h"
#include "Common/SoftControls/SoftControlAssignmentHelpers.h"
#include "Common/SoftSettings/PAFLComboSoftSetting.h"

class cPAFLComboSoftControl : public cSoftControl
{
public:
    // role picks the scene manager's parameter that says the role's last recalled scene.
    cPAFLComboSoftControl(const char* name, const cPAFLComboSoftSetting* setting, UWORD index, bool isLED,
                          cSoftLEDCallback* callback, cSoftControlAssignmentHelpers* helpers, UBYTE role = 0);
    ~cPAFLComboSoftControl() override { UnregisterControl(); }

    void EntrypointMessage(cJVNetMessage& message) override;
    void SwitchStateChangedAction(bool pressed) override;
    // 1 removes the links that 0 made.
    void CreateAssignments(UBYTE remove) override;
    bool MixerConfigurationDependent() const override;
    bool InputConfigurationDependent() const override;

    bool DoesSceneRecall() const;
    bool InSpillMode() const;
    void SetSpillActive(bool on);
    void SetSpillChannel(sChannelStripKey channel);
    bool IsActive() const { return mActive; }

private:
    void CreatePAFLAssignments(UBYTE remove);
    bool ReadParameter(const cJVNetMessage& message);
    void UpdateToggleState();
    bool MixMatches() const;
    void SendPAFLSelectMessage(bool on);
    void SendChannelSelectMessage(UWORD parameter, sChannelStripKey channel);
    void SendMixSelectMessage(sChannelStripKey channel);
    void SendSceneRecallMessage(UWORD scene);
    void UpdateSelector(bool wanted, sChannelStripKey& selector, UWORD parameter, sChannelStripKey target);
    void UpdateMix(bool wasActive);

    cSoftControlAssignmentHelpers* mHelpers;
    sChannelStripKey mKey;
    bool mMixPAFL;
    bool mLeftSelPAFL;
    bool mRightSelPAFL;
    UWORD mSceneNumber;
    bool mActive = false;
    bool mPAFLOn = false;
    sChannelStripKey mSelector1{NO_CHANNEL, 0};
    sChannelStripKey mSelector2{NO_CHANNEL, 0};
    sChannelStripKey mSelectedMix{NO_CHANNEL, 0};
    sChannelStripKey mSpilledChannel{NO_CHANNEL, 0};
    UWORD mLastRecalledScene = 0;
    UBYTE mPAFLNumber;
    bool mFollowSurface;
    bool mSpillActive = false;
    UBYTE mRole;
};
