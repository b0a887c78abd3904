#pragma once

// The back end of the Setup screen's "Controllers" tab: its inner tabs (device manager, quick
// setup, advanced, simulator) and the bar of controller types beside them, whose "GPIO" tab has no
// quick setup. It makes the touch-screen controller manager at once, and the simulator page and
// the advanced page and each model's list of units found on first read, all its Qt children. Made on first use by the setup back end, its Qt child; GUI
// thread only, no lock of its own. DestroyDrivers releases what was built.
#include "Common/TouchScreen/UIManagers/Lazy.h"
#include "TouchScreen/Core/Screen.h"
#include "TouchScreen/Forms/Setup/SetupTabBackend.h"

class cIPCtlrAvailableUnitsList;
class cQtBooleanSwitchDriver;
class cIPCtlrCustomiseForm;
class cIPCtlrSimulatorForm;
class cIPCtlrUIManager;

class cControllersFormBackend : public cSetupTabBackend
{
    Q_OBJECT
    Q_PROPERTY(cTabModel* ipTypeTabModel READ GetIPTypeTabModel CONSTANT)
    Q_PROPERTY(cIPCtlrUIManager* ipCtlrManager READ GetIPCtlrManager CONSTANT)
    Q_PROPERTY(cIPCtlrSimulatorForm* simulatorFormBackend READ GetSimulatorFormBackend CONSTANT)
    Q_PROPERTY(cIPCtlrCustomiseForm* advancedFormBackend READ GetAdvancedFormBackend CONSTANT)
    // The Device Manager page works on this back end itself.
    Q_PROPERTY(cControllersFormBackend* deviceManagerFormBackend READ GetSelf CONSTANT)
    // The UI manager holder's, built there on first read; null before the first login.
    Q_PROPERTY(QObject* ipCtlrStatusManager READ GetIPCtlrStatusManager CONSTANT)
    // The surface holder's inhibit-connections switch, two ways.
    Q_PROPERTY(cQtBooleanSwitchDriver* inhibitConnectionsDriver READ GetInhibitConnectionsDriver CONSTANT)
    // The unit the Quick Setup, Advanced and Simulator pages show: its type, " - " and its reported
    // name, or its slot number while it has reported none.
    Q_PROPERTY(QString unitTitle READ GetUnitTitle NOTIFY unitTitleChanged)
public:
    enum eControllersTabs
    {
        DEVICE_MANAGER = 0,
        QUICK_SETUP = 1,
        ADVANCED = 2,
        SIMULATOR = 3,
    };
    Q_ENUM(eControllersTabs)

    cControllersFormBackend(const cControlData& controlData, QObject* parent);
    ~cControllersFormBackend() override;

    cTabModel* GetIPTypeTabModel() const { return mIPTypeTabModel; }
    cIPCtlrUIManager* GetIPCtlrManager() const { return mManager; }
    cIPCtlrSimulatorForm* GetSimulatorFormBackend() { return mSimulator.Resolve(); }
    cIPCtlrCustomiseForm* GetAdvancedFormBackend() { return mAdvanced.Resolve(); }
    QObject* GetIPCtlrStatusManager() const;
    cControllersFormBackend* GetSelf() { return this; }
    cQtBooleanSwitchDriver* GetInhibitConnectionsDriver() const { return mInhibitConnections; }
    QString GetUnitTitle() const;
    // The units the finder sees of a model (0 to 3), built on first use; null for another model.
    Q_INVOKABLE cIPCtlrAvailableUnitsList* availableUnits(int model);
    bool IsSimulatorFormBuilt() const { return mSimulator.IsResolved(); }
    // No screen state belongs to this tab.
    void SetScreenState(cScreen::eScreenState) {}
    // The simulator's drivers, released with a deferred delete, the manager's net object and the
    // inhibit switch's driver.
    void DestroyDrivers();

signals:
    void unitTitleChanged();

private:
    cTabModel* const mIPTypeTabModel;
    cIPCtlrUIManager* mManager = nullptr;
    Lazy<cIPCtlrSimulatorForm> mSimulator;
    Lazy<cIPCtlrCustomiseForm> mAdvanced;
    Lazy<cIPCtlrAvailableUnitsList> mAvailableUnits[4];
    cQtBooleanSwitchDriver* mInhibitConnections = nullptr;
};
