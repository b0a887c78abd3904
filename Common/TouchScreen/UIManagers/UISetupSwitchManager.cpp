/*
 * Arbitrates the setup switch: a granted request mutes SwitchState until the same mode cancels,
 * while ExitAnySetupState merely asks the holder to leave.
 */
#include "Common/TouchScreen/UIManagers/UISetupSwitchManager.h"

#include "JVNet/Core/Trace.h"

cUISetupSwitchManager::cUISetupSwitchManager() : QObject(nullptr) {}

cUISetupSwitchManager::~cUISetupSwitchManager() = default;

void cUISetupSwitchManager::SwitchState(bool state)
{
    if (mMode == NO_SETUP_MODE)
    {
        emit SetupSwitchState(state);
    }
}

bool cUISetupSwitchManager::RequestSetupAccess(eSetupMode mode)
{
    if (mMode != NO_SETUP_MODE)
    {
        return false;
    }
    mMode = mode;
    // Sent after the mode is stored, so a slot that answers by calling SwitchState is already
    // muted.
    emit SetupSwitchState(false);
    return true;
}

void cUISetupSwitchManager::CancelSetupAccess(eSetupMode mode)
{
    if (mode != mMode)
    {
        DEBUG_ERR_TRACE("CancelSetupAccess called for SetupMode: %d, but current mode is %d", int(mode), int(mMode));
        return;
    }
    mMode = NO_SETUP_MODE;
}

void cUISetupSwitchManager::ExitAnySetupState()
{
    if (mMode != NO_SETUP_MODE)
    {
        emit ExitSetupState();
    }
}
