#include "TouchScreen/Core/UserInterfaceDialog.h"

#include "Common/TouchScreen/UIManagers/UISetupSwitchManager.h"
#include "TouchScreen/Core/ExternalControllerManager.h"

cUserInterfaceDialog::cUserInterfaceDialog(nTouchScreen::ePosition position,
                                           QFlags<cControlData::ControlFlags> flags, QObject* parent)
    : QObject(parent),
      cControlData(new cControlDataInternal(new cExternalControllerManager(position), flags, position,
                                            new cUISetupSwitchManager(), this))
{
}

cUserInterfaceDialog::~cUserInterfaceDialog()
{
    // The dialog has no back ends or forms yet that could hold a copy; once it has, they go first.
    DestroyControlData();
}

void cUserInterfaceDialog::InitialEnquiryComplete()
{
    mInitialEnquiryComplete = true;
}

void cUserInterfaceDialog::DestroyDrivers()
{
    mDriversDestroyed = true;
}

void cUserInterfaceDialog::DisableScreenTransition(bool disable, bool)
{
    mScreenTransitionDisabled = disable;
}

void cUserInterfaceDialog::setHelpActive(bool active)
{
    if (active != mHelpActive)
    {
        mHelpActive = active;
        emit helpActiveChanged(active);
    }
}

void cUserInterfaceDialog::UpdateHelpBubblesVisible()
{
    // The help viewer comes with the dialog's pages; until then there is nothing to refresh.
}
