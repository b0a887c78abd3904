#pragma once

// A key that clears one PAFL bus (code 14) on "DCA Levels and Mutes" and
// lights while anything is listened to on that bus. Owned by the key's
// owner; syscall thread only.
#include "Common/SoftControls/SoftControl.h"
#include "Common/SoftControls/SoftControlAssignmentHelpers.h"
#include "Common/SoftSettings/PAFLClearSoftSetting.h"

class cPAFLClearSoftControl : public cSoftControl
{
public:
    static constexpr UWORD kInUseMethod = 0x1092;
    static constexpr UWORD kClearMethod = 0x1094;

    cPAFLClearSoftControl(const char* name, const cPAFLClearSoftSetting* setting, UWORD index, bool isLED,
                          cSoftLEDCallback* callback, cSoftControlAssignmentHelpers* helpers);

    void EntrypointMessage(cJVNetMessage& message) override;
    void SwitchStateChangedAction(bool state) override;

private:
    cSoftControlAssignmentHelpers* mHelpers;
    UBYTE mPAFLNumber;
    bool mFollowSurface;
};
