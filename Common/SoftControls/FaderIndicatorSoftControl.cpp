/*
 * Reduces one strip's gain to off or not off and drives the LED from changes between the two. The
 * link made in CreateAssignments delivers the gain as method 0x1000, EntrypointMessage unpacks it,
 * and NewGainReceived acts on it. For Fader Start, ActionTick ends the flash.
 */
#include "Common/SoftControls/FaderIndicatorSoftControl.h"

#include "Common/SoftControls/ChannelSoftControlKey.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"

namespace
{
// Only this exact gain counts as off; -32766 already counts as up.
constexpr SWORD kOffGain = -32767;
} // namespace

cFaderIndicatorSoftControl::cFaderIndicatorSoftControl(const char* name, const cChannelBasedSoftSetting* setting,
                                                       UWORD index, bool isLED, cSoftLEDCallback* callback,
                                                       cSoftControlAssignmentHelpers* helpers)
    : cSoftControl(name, 1, setting->GetFunction() == nSoftKey::FADER_START_FUNCTION, setting, index, isLED,
                   callback),
      mHelpers(helpers), mKey(AdjustedSoftControlKey(setting, helpers))
{
    const nSoftKey::eFunction function = GetSetting()->GetFunction();
    CheckFunction(function == nSoftKey::FADER_ON_OFF_FUNCTION || function == nSoftKey::FADER_START_FUNCTION);
    // Must follow the setting of mHelpers and mKey, which name the link's source.
    CreateAssignments(0);
}

void cFaderIndicatorSoftControl::CreateAssignments(UBYTE remove)
{
    cSoftControl::CreateAssignments(remove);
    if (mHelpers == nullptr)
    {
        return;
    }
    char object[cSoftControlAssignmentHelpersBase::kNameLength];
    mHelpers->GetFaderIndicatorNetObjectName(object, mKey);
    // The same names serve to make and to take down the link, so mKey must not change in between.
    Link(object, mHelpers->GetGainParameter(mKey), GetName(), 0x1000, false, true, remove != 0);
}

void cFaderIndicatorSoftControl::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod != 0x1000)
    {
        cSoftControl::EntrypointMessage(message);
        return;
    }
    UWORD value = 0;
    if (ReadWord(message, value))
    {
        NewGainReceived(UWORDToGain(value));
    }
}

void cFaderIndicatorSoftControl::NewGainReceived(SWORD gain)
{
    const bool off = gain == kOffGain;
    // mFaderOff starts true, so a first gain of -32767 changes nothing, while a first gain of -500
    // lights the LED.
    if (off == mFaderOff)
    {
        return;
    }
    mFaderOff = off;
    SetLEDState(!off);
    if (GetSetting()->GetFunction() == nSoftKey::FADER_START_FUNCTION)
    {
        mFlashCountdown = kFlashTicks;
    }
}

void cFaderIndicatorSoftControl::ActionTick()
{
    if (GetSetting()->GetFunction() != nSoftKey::FADER_START_FUNCTION || mFlashCountdown == 0)
    {
        return;
    }
    // With kFlashTicks at 5, the fifth tick after the change brings the count to 0 and puts the
    // LED out.
    if (--mFlashCountdown == 0)
    {
        SetLEDState(false);
    }
}

bool cFaderIndicatorSoftControl::MixerConfigurationDependent() const
{
    return !IsInputKey(mKey);
}

bool cFaderIndicatorSoftControl::InputConfigurationDependent() const
{
    return IsInputKey(mKey);
}
