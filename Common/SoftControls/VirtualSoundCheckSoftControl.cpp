/*
 * The constructor links the key to the channel mapper's mode, with reports coming back on method
 * 0x1000. EntrypointMessage stores each mode it can read in mCurrentMode and redraws the LED. The
 * press and the LED both compare against KeyMode, which is read from the setting on each call.
 */
#include "Common/SoftControls/VirtualSoundCheckSoftControl.h"

#include "Common/SoftControls/SoftControlAssignmentHelpers.h"
#include "JVNet/Core/Message.h"

#include <cstdio>

cVirtualSoundCheckSoftControl::cVirtualSoundCheckSoftControl(const char* name,
                                                             const cVirtualSoundCheckSoftSetting* setting,
                                                             UWORD index, bool isLED, cSoftLEDCallback* callback,
                                                             cSoftControlAssignmentHelpers* helpers)
    : cSoftControl(name, 1, setting, index, isLED, callback)
{
    CheckFunction(GetSetting() != nullptr && GetSetting()->GetFunction() == nSoftKey::VIRTUAL_SOUNDCHECK_FUNCTION);
    char mapper[cSoftControlAssignmentHelpersBase::kNameLength];
    // Null helpers give an empty prefix, and snprintf cuts a name too long for the buffer but
    // still ends it.
    snprintf(mapper, sizeof(mapper), "%s%s", helpers != nullptr ? helpers->GetEnginePrefix() : "",
             kChannelMapperName);
    Link(mapper, kModeMethod, GetName(), 0x1000, true, true);
}

cVirtualSoundCheckSoftControl::~cVirtualSoundCheckSoftControl()
{
    // Runs before the base destructor, while virtual calls still reach this class's overrides.
    UnregisterControl();
}

UBYTE cVirtualSoundCheckSoftControl::KeyMode() const
{
    // A null setting, or one of another class, makes the cast null, and the key then stands for
    // VSOff.
    const auto* setting = dynamic_cast<const cVirtualSoundCheckSoftSetting*>(GetSetting());
    return setting != nullptr ? UBYTE(setting->GetMode()) : UBYTE(VirtualSoundCheckModes::VSOff);
}

void cVirtualSoundCheckSoftControl::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod != 0x1000)
    {
        cSoftControl::EntrypointMessage(message);
        return;
    }
    if (ReadByte(message, mCurrentMode))
    {
        SetVirtualSoundCheckLEDState(mCurrentMode);
    }
}

void cVirtualSoundCheckSoftControl::SwitchStateChangedAction(bool pressed)
{
    // The mode and the LED change only when the mapper reports the new mode.
    if (pressed && KeyMode() != mCurrentMode)
    {
        // A press on a key whose mode is already current sends nothing, so pressing twice does not
        // switch the mode off again.
        SendByte(0, KeyMode());
    }
}

void cVirtualSoundCheckSoftControl::SetVirtualSoundCheckLEDState(UBYTE mode)
{
    SetLEDState(mode == KeyMode());
}
