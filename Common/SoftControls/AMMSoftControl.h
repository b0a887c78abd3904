#pragma once

// A key that switches an automatic mic mixer's bypass or one of its inputs
// (code 23) on "AutoMicMixer", through a two-way link. A channel key lights
// while its input is active, a bypass key while the bypass is off. Syscall
// thread only.
#include "Common/SoftControls/SoftControl.h"
#include "Common/SoftControls/SoftControlAssignmentHelpers.h"
#include "Common/SoftSettings/AMMSoftSetting.h"

class cAMMSoftControl : public cSoftControl
{
public:
    static constexpr UWORD kChannelActiveMethod = 0x1001;
    static constexpr UWORD kBypassMethod = 0x11EF;

    cAMMSoftControl(const char* name, const cAMMSoftSetting* setting, UWORD index, bool isLED,
                    cSoftLEDCallback* callback, cSoftControlAssignmentHelpers* helpers);

    void EntrypointMessage(cJVNetMessage& message) override;
    void SwitchStateChangedAction(bool state) override;

    // The AutoMicMixer parameter of the setting's mode; 0, traced, for an unknown mode.
    UWORD GetParameter() const;
    void SetAMMLEDState(bool state);

private:
    const cAMMSoftSetting& Setting() const;

    bool mState = false;
};
