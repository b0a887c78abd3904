#pragma once

// The form behind the Setup screen's "Roles" page (hosted widget 8 of a screen): a form of the
// forms' design size whose content is the roles panel, shown on its local layer each time the
// form is shown. The panel is made at the first show, and made again at a show after the UI
// manager holder has made a new role manager (a new connection), as its drivers link to the
// manager's net object. panelClosed (so named for QML's handler) tells the page that the panel
// was closed. GUI thread; held by a form holder, which the screen's hosted forms own; the panel
// is its child.
#include "QtGUIComponents/Widgets/FormBase.h"

#include <QPointer>

class cRolesPanel;

class cRolesForm : public cFormBase
{
    Q_OBJECT
public:
    static constexpr int kWidth = 1160;
    static constexpr int kHeight = 892;

    cRolesForm(const cControlData& controlData, QWidget* parent);
    ~cRolesForm() override;

    void AboutToShowForm() override;
    // The panel's drivers go with it.
    void DestroyDrivers() override;

    // Null before the first show and without a role manager.
    cRolesPanel* GetPanel() const;

signals:
    void panelClosed();

private:
    QPointer<cRolesPanel> mPanel;
};
