#pragma once

// A key that selects one fixed channel on the left and/or right channel
// selector (code 33): a press selects the key's channel on every side it
// drives, or, when that channel is already selected on all of them, selects
// no channel. It follows each driven selector's selection through a two-way
// link and lights while its channel is the one selected. Owned by the key's
// owner; syscall thread only, no lock.
#include "Common/SoftControls/SoftControl.h"
#include "Common/SoftControls/SoftControlAssignmentHelpers.h"
#include "Common/SoftSettings/SelSoftSetting.h"

class cSelSoftControl : public cSoftControl
{
public:
    static constexpr UWORD LEFT_SELECTOR_PARAMETER = 0x1000;
    static constexpr UWORD RIGHT_SELECTOR_PARAMETER = 0x1001;
    static constexpr UWORD kNumberOfParameters = 2;
    // The selector's selected-channel parameter.
    static constexpr UWORD kSelectorMethod = 0x10DA;

    cSelSoftControl(const char* name, const cSelSoftSetting* setting, UWORD index, bool isLED,
                    cSoftLEDCallback* callback, cSoftControlAssignmentHelpers* helpers);
    ~cSelSoftControl() override { UnregisterControl(); }

    void EntrypointMessage(cJVNetMessage& message) override;
    void SwitchStateChangedAction(bool pressed) override;
    void InputConfigurationChanged() override;

    sChannelStripKey GetKey() const { return mKey; }
    sChannelStripKey GetLeftKey() const { return mLeftKey; }
    sChannelStripKey GetRightKey() const { return mRightKey; }

private:
    void LinkSelector(UBYTE selector, UWORD parameter);
    bool SidesShowOwnKey() const;

    cSoftControlAssignmentHelpers* mHelpers;
    sChannelStripKey mKey;
    sChannelStripKey mLeftKey{};
    sChannelStripKey mRightKey{};
    bool mLeftSel;
    bool mRightSel;
};
