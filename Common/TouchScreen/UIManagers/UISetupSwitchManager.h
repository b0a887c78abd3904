#pragma once

// A screen's tracker of the surface's setup switch: which setup mode, if any,
// holds it, so that one setup mode at a time takes the switch over, and the
// word to the screen to leave any setup state. Made by the screen's
// user-interface dialog without a parent and owned by that screen's
// control-data record, which deletes it through QObject. GUI thread only.
#include <QObject>

class cUISetupSwitchManager : public QObject
{
    Q_OBJECT
public:
    // 0: no setup mode holds the switch. The modes that may hold it come with their pages.
    enum eSetupMode : int
    {
        NO_SETUP_MODE = 0,
    };
    Q_ENUM(eSetupMode)

    cUISetupSwitchManager();
    ~cUISetupSwitchManager() override;

    // The switch's state, passed on only while no mode holds it.
    void SwitchState(bool state);
    // False, changing nothing, while a mode holds the switch; otherwise the mode takes it.
    bool RequestSetupAccess(eSetupMode mode);
    // The holding mode lets go; another mode is traced and changes nothing.
    void CancelSetupAccess(eSetupMode mode);
    eSetupMode GetSetupMode() const { return mMode; }

public slots:
    // Tells the holding mode, if any, to leave; it keeps the switch until it cancels.
    void ExitAnySetupState();

signals:
    void SetupSwitchState(bool state);
    void ExitSetupState();

private:
    eSetupMode mMode = NO_SETUP_MODE;
};
