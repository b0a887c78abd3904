#pragma once

// A screen's tracker of the surface's setup switch: which setup mode, if any,
// holds it. In this first shape it holds nothing; the modes come with the
// setup pages. Made by the screen's user-interface dialog without a parent and
// owned by that screen's control-data record, which deletes it through QObject.
// GUI thread only.
#include <QObject>

class cUISetupSwitchManager : public QObject
{
    Q_OBJECT
public:
    cUISetupSwitchManager();
    ~cUISetupSwitchManager() override;

    // Leaves the setup mode that holds the switch; none can yet.
    void ExitAnySetupState() {}

signals:
    // A setup mode took or let go of the switch.
    void SetupSwitchState(bool active);
};
