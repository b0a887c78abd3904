#pragma once

// A key that sends its own MIDI bytes to the MIDI manager when pressed and
// released (code 13). The first change after construction is dropped when it
// is a release, so a key built while held sends nothing as it comes up. An
// LED control sends nothing and never lights. Syscall thread only.
#include "Common/SoftControls/SoftControl.h"
#include "Common/SoftControls/SoftControlAssignmentHelpers.h"
#include "Common/SoftSettings/CustomMIDISoftSetting.h"

#include <vector>

class cCustomMIDISoftControl : public cSoftControl
{
public:
    cCustomMIDISoftControl(const char* name, const cCustomMIDISoftSetting* setting, UWORD index, bool isLED,
                           cSoftLEDCallback* callback, cSoftControlAssignmentHelpers* helpers);

    void SwitchStateChangedAction(bool state) override;
    void SendMIDIStringMessage(const std::vector<UBYTE>& bytes);

private:
    std::vector<UBYTE> mPress;
    std::vector<UBYTE> mRelease;
    bool mFirstSwitchChangeSeen = false;
};
