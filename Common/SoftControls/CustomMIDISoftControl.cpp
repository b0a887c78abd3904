/*
 * Turns each switch change into raw bytes on an outgoing link, using byte strings held from
 * construction on.
 */
#include "Common/SoftControls/CustomMIDISoftControl.h"

cCustomMIDISoftControl::cCustomMIDISoftControl(const char* name, const cCustomMIDISoftSetting* setting,
                                               UWORD index, bool isLED, cSoftLEDCallback* callback,
                                               cSoftControlAssignmentHelpers* helpers)
    : cSoftControl(name, 1, setting, index, isLED, callback), mPress(setting->GetPressMIDIString()),
      mRelease(setting->GetReleaseMIDIString())
{
    if (helpers != nullptr)
    {
        Link(GetName(), 0x1000, helpers->GetMIDIManagerName(), 0x1001, false, false);
    }
}

void cCustomMIDISoftControl::SwitchStateChangedAction(bool state)
{
    const bool first = !mFirstSwitchChangeSeen;
    mFirstSwitchChangeSeen = true;
    // The flag is already set by now, so only one opening release is swallowed; a later release is
    // sent.
    if ((first && !state) || IsLED())
    {
        return;
    }
    SendMIDIStringMessage(state ? mPress : mRelease);
}

void cCustomMIDISoftControl::SendMIDIStringMessage(const std::vector<UBYTE>& bytes)
{
    // An empty string for a press or a release means that change sends nothing.
    if (!bytes.empty())
    {
        SendBytes(0, bytes.data(), UWORD(bytes.size()));
    }
}
