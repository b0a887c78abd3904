#pragma once

// A key that chooses the PAFL bus the surface works on (code 31), through
// "Bank Switcher Manager", and lights while its bus is the chosen one. Built
// by the surface's factory only. Syscall thread only.
#include "Common/SoftControls/SoftControl.h"
#include "Common/SoftSettings/SurfacePAFLNumberSoftSetting.h"

class cSurfacePAFLNumberSoftControl : public cSoftControl
{
public:
    static constexpr const char* kBankSwitcherName = "Bank Switcher Manager";
    static constexpr UWORD kPAFLNumberMethod = 0x1012;

    cSurfacePAFLNumberSoftControl(const char* name, const cSurfacePAFLNumberSoftSetting* setting, UWORD index,
                                  bool isLED, cSoftLEDCallback* callback);

    void EntrypointMessage(cJVNetMessage& message) override;
    void SwitchStateChangedAction(bool state) override;

private:
    UBYTE mPAFLNumber;
};
