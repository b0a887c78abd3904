#pragma once

// A key that drives the surface's scene select (codes 15 and 16): go, store,
// new, update, next or previous, by the parameter its setting names. It
// passes the switch state on, pressed and released. Built by the surface's
// factory; syscall thread only.
#include "Common/SoftControls/SoftControl.h"
#include "Common/SoftControls/SoftControlAssignmentHelpers.h"
#include "Common/SoftSettings/SceneControlSoftSetting.h"
#include "Common/SoftSettings/SceneGoSoftSetting.h"

class cSceneControlSoftControl : public cSoftControl
{
public:
    cSceneControlSoftControl(const char* name, const cSceneGoSoftSetting* setting, UWORD index, bool isLED,
                             cSoftLEDCallback* callback, cSoftControlAssignmentHelpers* helpers);
    cSceneControlSoftControl(const char* name, const cSceneControlSoftSetting* setting, UWORD index, bool isLED,
                             cSoftLEDCallback* callback, cSoftControlAssignmentHelpers* helpers);
    ~cSceneControlSoftControl() override { UnregisterControl(); }

    void EntrypointMessage(cJVNetMessage& message) override;
    void SwitchStateChangedAction(bool state) override;

    // The scene select's parameter for the setting; 0, traced, for a mode it does not know.
    static UWORD GetSceneControlParameter(const cSceneGoSoftSetting& setting);
    static UWORD GetSceneControlParameter(const cSceneControlSoftSetting& setting);

private:
    void CreateAssignment(cSoftControlAssignmentHelpers* helpers, UWORD parameter);
};
