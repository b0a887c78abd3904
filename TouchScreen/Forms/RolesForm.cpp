/*
 * Hosts the roles panel on a dark form and ties the panel's life to the role manager it was built
 * for. Each show compares that manager with the holder's present one, deletes an outdated panel,
 * builds a new one if there is a manager, and then displays it.
 */
#include "TouchScreen/Forms/RolesForm.h"

#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "TouchScreen/Forms/RolesPanel.h"

#include <QPalette>

cRolesForm::cRolesForm(const cControlData& controlData, QWidget* parent) : cFormBase(controlData, parent)
{
    setObjectName(QStringLiteral("RolesForm"));
    setGeometry(cQRMScreenScaling::GetScaledGeometry(0, 0, kWidth, kHeight));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(28, 34, 40));
    setPalette(palette);
}

// The panel goes with whichever of the form and its holder's layer holds it then.
cRolesForm::~cRolesForm() = default;

cRolesPanel* cRolesForm::GetPanel() const
{
    return mPanel;
}

void cRolesForm::AboutToShowForm()
{
    cFormBase::AboutToShowForm();
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cUIRoleManager* const roles = holder != nullptr ? holder->GetRoleManager() : nullptr;
    if (mPanel != nullptr && mPanel->GetRoleManager() != roles)
    {
        // Not inside any of the panel's handlers: a show comes from the page.
        DestroyDrivers();
    }
    if (mPanel == nullptr && roles != nullptr)
    {
        mPanel = new cRolesPanel(this, this, roles);
        connect(mPanel, &cRolesPanel::Closed, this, &cRolesForm::panelClosed);
    }
    if (mPanel != nullptr)
    {
        mPanel->Display();
    }
}

void cRolesForm::DestroyDrivers()
{
    if (mPanel != nullptr)
    {
        // Taken off the layer while it still exists. The delete then clears the QPointer, and the
        // null pointer is what makes the next show build a new panel.
        RemoveFromLocalLayer(mPanel);
        delete mPanel.data();
    }
}
