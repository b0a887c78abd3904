/*
 * Turns key presses into toggles of one mixer parameter and lights the key from what comes back.
 * The constructor links that parameter to this object's 0x1000; a press flips mState and sends it,
 * and a message on 0x1000 overwrites mState and sets the LED.
 */
#include "Common/SoftControls/AMMSoftControl.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>

cAMMSoftControl::cAMMSoftControl(const char* name, const cAMMSoftSetting* setting, UWORD index, bool isLED,
                                 cSoftLEDCallback* callback, cSoftControlAssignmentHelpers* helpers)
    : cSoftControl(name, 1, setting, index, isLED, callback)
{
    // GetParameter dereferences the setting, so it must not be null; null helpers or parameter 0
    // leave the key without a link.
    const UWORD parameter = GetParameter();
    if (helpers != nullptr && parameter != 0)
    {
        char amm[cSoftControlAssignmentHelpersBase::kNameLength];
        snprintf(amm, sizeof(amm), "%sAutoMicMixer", helpers->GetEnginePrefix());
        Link(amm, parameter, GetName(), 0x1000, true, true);
    }
}

const cAMMSoftSetting& cAMMSoftControl::Setting() const
{
    return static_cast<const cAMMSoftSetting&>(*GetSetting());
}

UWORD cAMMSoftControl::GetParameter() const
{
    switch (Setting().GetMode())
    {
    case cAMMSoftSetting::CHANNEL_ACTIVE_MODE:
        // Input number 5 gives 0x1006; in the bypass mode, mixer number 1 gives 0x11F0.
        return UWORD(kChannelActiveMethod + Setting().GetInputNumber());
    case cAMMSoftSetting::GLOBAL_BYPASS_MODE:
        return UWORD(kBypassMethod + Setting().GetAMMNumber());
    default:
        DEBUG_ERR_TRACE("Invalid scene control mode: %d", int(Setting().GetMode()));
        return 0;
    }
}

void cAMMSoftControl::SetAMMLEDState(bool state)
{
    switch (Setting().GetMode())
    {
    case cAMMSoftSetting::CHANNEL_ACTIVE_MODE:
        SetLEDState(state);
        break;
    case cAMMSoftSetting::GLOBAL_BYPASS_MODE:
        // Lit while the bypass is off.
        SetLEDState(!state);
        break;
    default:
        DEBUG_ERR_TRACE("Invalid scene control mode: %d", int(Setting().GetMode()));
        break;
    }
}

void cAMMSoftControl::SwitchStateChangedAction(bool state)
{
    if (state)
    {
        // Only a press toggles; a release is ignored. The LED is left alone until a message
        // arrives on 0x1000.
        mState = !mState;
        SendBool(0, mState);
    }
}

void cAMMSoftControl::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod != 0x1000)
    {
        cSoftControl::EntrypointMessage(message);
        return;
    }
    if (ReadBool(message, mState))
    {
        SetAMMLEDState(mState);
    }
}
