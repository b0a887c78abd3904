#pragma once

// A key that recalls one scene (code 12) through the scene manager's
// parameter of a role, and lights while that scene is the role's current one.
// Rebuilt by its owner when the role changes. Syscall thread only.
#include "Common/SoftControls/SoftControl.h"
#include "Common/SoftControls/SoftControlAssignmentHelpers.h"
#include "Common/SoftSettings/SceneRecallSoftSetting.h"

class cSceneRecallSoftControl : public cSoftControl
{
public:
    cSceneRecallSoftControl(const char* name, const cSceneRecallSoftSetting* setting, UWORD index, bool isLED,
                            cSoftLEDCallback* callback, cSoftControlAssignmentHelpers* helpers, UBYTE role);

    void EntrypointMessage(cJVNetMessage& message) override;
    void SwitchStateChangedAction(bool state) override;

private:
    UWORD mSceneNumber;
    UWORD mCurrentScene = 0;
};
