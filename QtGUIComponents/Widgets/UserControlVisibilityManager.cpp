/*
 * Shows the control it holds for any non-zero state and hides it for 0.
 */
#include "QtGUIComponents/Widgets/UserControlVisibilityManager.h"

cUserControlVisibilityManager::cUserControlVisibilityManager(QObject* parent)
    : cUserControlVisibilityManagerInterface(nullptr, parent)
{
}

void cUserControlVisibilityManager::SetState(UBYTE state)
{
    // Loaded once, so the test and the call see the same control.
    cUserControl* const control = mUserControl.load();
    if (control != nullptr)
    {
        SetControlVisibilty(control, state != 0);
    }
}
