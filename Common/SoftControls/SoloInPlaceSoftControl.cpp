/*
 * Sends the solo-in-place state to the DCA object and shows on the LED what comes back. Presses
 * and ticks drive the sending side; a report on 0x1000 sets mSIPState and restarts the LED
 * pattern. ActionTick runs two separate countdowns, one for the hold and one for the blink.
 */
#include "Common/SoftControls/SoloInPlaceSoftControl.h"

#include "JVNet/Core/Message.h"

#include <cstdio>

cSoloInPlaceSoftControl::cSoloInPlaceSoftControl(const char* name, const cSoloInPlaceSoftSetting* setting,
                                                 UWORD index, bool isLED, cSoftLEDCallback* callback,
                                                 cSoftControlAssignmentHelpers* helpers)
    : cSoftControl(name, 1, true, setting, index, isLED, callback), mHelpers(helpers)
{
    if (mHelpers != nullptr)
    {
        char dca[cSoftControlAssignmentHelpersBase::kNameLength];
        snprintf(dca, sizeof(dca), "%sDCA Levels and Mutes", mHelpers->GetEnginePrefix());
        Link(dca, kSIPMethod, GetName(), 0x1000, true, true);
    }
}

void cSoloInPlaceSoftControl::SendSIPStateUpdateMessage()
{
    SendByte(0, UBYTE(mSIPState));
}

void cSoloInPlaceSoftControl::SwitchStateChangedAction(bool state)
{
    // A release rearms the hold, so a key let go after 30 ticks needs the full 50 again.
    if (!state)
    {
        mHoldCountdown = kHoldTicks;
        return;
    }
    if (mSIPState != 0)
    {
        mSIPState = 0;
        SendSIPStateUpdateMessage();
        // 255 lies above kHoldTicks, so holding on after switching off cannot switch SIP on again.
        mHoldCountdown = kNoHold;
    }
}

void cSoloInPlaceSoftControl::ActionTick()
{
    if (mFlashCountdown > 0 && --mFlashCountdown == 0)
    {
        mFlashPhase = !mFlashPhase;
        UpdateStateForLED();
    }
    // The count stops at 0, so one long hold sends state 1 once.
    if (GetSwitchState() && mHoldCountdown <= kHoldTicks && mHoldCountdown > 0 && --mHoldCountdown == 0)
    {
        mSIPState = 1;
        SendSIPStateUpdateMessage();
    }
}

void cSoloInPlaceSoftControl::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod != 0x1000)
    {
        cSoftControl::EntrypointMessage(message);
        return;
    }
    UBYTE state = 0;
    if (ReadByte(message, state))
    {
        mSIPState = state;
        // A blink starts lit, whatever phase the last one ended in.
        mFlashPhase = true;
        UpdateStateForLED();
    }
}

void cSoloInPlaceSoftControl::UpdateStateForLED()
{
    switch (mSIPState)
    {
    case 2:
        SetLEDState(true);
        mFlashCountdown = 0;
        break;
    case 1:
        SetLEDState(mFlashPhase);
        mFlashCountdown = kBlinkTicks;
        break;
    case 0:
        SetLEDState(false);
        mFlashCountdown = 0;
        break;
    default:
        break;
    }
}
