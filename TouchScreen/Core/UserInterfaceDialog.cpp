#include "TouchScreen/Core/UserInterfaceDialog.h"

cUserInterfaceDialog::cUserInterfaceDialog(nTouchScreen::ePosition position,
                                           QFlags<cControlData::ControlFlags> flags, QObject* parent)
    : QObject(parent), mControlData(position, flags)
{
}

cUserInterfaceDialog::~cUserInterfaceDialog() = default;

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
