/*
 * Turns one key into a remote for the surface's scene select. Each constructor translates its
 * setting into a parameter number and makes one link from the key's own 0x1000 to that parameter,
 * so the choice is fixed when the control is built. From then on a switch change is simply sent
 * out, and what comes back over the link is dropped.
 */
#include "Surface/SoftControls/SceneControlSoftControl.h"

#include "JVNet/Core/Trace.h"
#include "Surface/SoftControls/SurfaceSoftControlNames.h"

#include <string>

using namespace nSurfaceSoftControl;

cSceneControlSoftControl::cSceneControlSoftControl(const char* name, const cSceneGoSoftSetting* setting, UWORD index,
                                                   bool isLED, cSoftLEDCallback* callback,
                                                   cSoftControlAssignmentHelpers* helpers)
    : cSoftControl(name, 1, setting, index, isLED, callback)
{
    CreateAssignment(helpers, GetSceneControlParameter(*setting));
}

cSceneControlSoftControl::cSceneControlSoftControl(const char* name, const cSceneControlSoftSetting* setting,
                                                   UWORD index, bool isLED, cSoftLEDCallback* callback,
                                                   cSoftControlAssignmentHelpers* helpers)
    : cSoftControl(name, 1, setting, index, isLED, callback)
{
    CreateAssignment(helpers, GetSceneControlParameter(*setting));
}

void cSceneControlSoftControl::CreateAssignment(cSoftControlAssignmentHelpers* helpers, UWORD parameter)
{
    // Null helpers leave the prefix out, so the link then names the bare kSceneSelectName.
    const std::string select = std::string(helpers != nullptr ? helpers->GetOwnerPrefix() : "") + kSceneSelectName;
    Link(GetName(), 0x1000, select.c_str(), parameter, true, false);
}

UWORD cSceneControlSoftControl::GetSceneControlParameter(const cSceneGoSoftSetting& setting)
{
    // A go key with auto-increment on links to 0x1001, one without it to 0x1002.
    return setting.GetAutoIncrement() ? 0x1001 : 0x1002;
}

UWORD cSceneControlSoftControl::GetSceneControlParameter(const cSceneControlSoftSetting& setting)
{
    switch (setting.GetMode())
    {
    case cSceneControlSoftSetting::STORE_SCENE_MODE:
        return 0x1006;
    case cSceneControlSoftSetting::NEW_SCENE_MODE:
        return 0x100A;
    case cSceneControlSoftSetting::UPDATE_SCENE_MODE:
        // Only the update mode also depends on the screen: Left gives 0x1008, Right and Other
        // share 0x1009. Another screen value leaves the switch and ends in the trace and 0 below,
        // like an unknown mode.
        if (setting.GetScreen() == nTouchScreen::Left)
        {
            return 0x1008;
        }
        if (setting.GetScreen() == nTouchScreen::Right || setting.GetScreen() == nTouchScreen::Other)
        {
            return 0x1009;
        }
        break;
    case cSceneControlSoftSetting::NEXT_SCENE_MODE:
        return 0x1003;
    case cSceneControlSoftSetting::PREVIOUS_SCENE_MODE:
        return 0x1004;
    }
    DEBUG_ERR_TRACE("Invalid scene control mode");
    return 0;
}

void cSceneControlSoftControl::SwitchStateChangedAction(bool state)
{
    SendBool(0, state);
}

void cSceneControlSoftControl::EntrypointMessage(cJVNetMessage& message)
{
    // The link is two-way: the scene select's own value comes back here and means nothing to the key.
    if (message.mMethod != 0x1000)
    {
        cSoftControl::EntrypointMessage(message);
    }
}
