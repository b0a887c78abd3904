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
