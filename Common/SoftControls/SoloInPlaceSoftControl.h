#pragma once

// The solo-in-place key (code 29): holding it for 50 ticks (1 s) switches SIP
// on, a single press switches it off; state 1 blinks the LED (22 ticks on,
// 22 off), state 2 lights it steadily. Two-way link with the SIP state of
// "DCA Levels and Mutes". Owned by the key's owner; syscall thread only.
#include "Common/SoftControls/SoftControl.h"
#include "Common/SoftControls/SoftControlAssignmentHelpers.h"
#include "Common/SoftSettings/SoloInPlaceSoftSetting.h"

class cSoloInPlaceSoftControl : public cSoftControl
{
public:
    static constexpr UWORD kSIPMethod = 0x10B2;
    static constexpr UWORD kHoldTicks = 50;
    // No hold action until the key is released.
    static constexpr UWORD kNoHold = 255;
    static constexpr UWORD kBlinkTicks = 22;

    cSoloInPlaceSoftControl(const char* name, const cSoloInPlaceSoftSetting* setting, UWORD index, bool isLED,
                            cSoftLEDCallback* callback, cSoftControlAssignmentHelpers* helpers);

    void EntrypointMessage(cJVNetMessage& message) override;
    void ActionTick() override;
    void SwitchStateChangedAction(bool state) override;

    void SendSIPStateUpdateMessage();
    void UpdateStateForLED();

    ULONG GetSIPState() const { return mSIPState; }

private:
    cSoftControlAssignmentHelpers* mHelpers;
    ULONG mSIPState = 0;
    UWORD mFlashCountdown = 0;
    bool mFlashPhase = false;
    UWORD mHoldCountdown = kHoldTicks;
};
