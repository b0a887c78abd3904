#pragma once

// The back end of the Setup screen's "Controllers" tab: its inner tabs (device manager, quick
// setup, advanced, simulator) and the bar of controller types beside them, whose "GPIO" tab has no
// quick setup. Made on first use by the setup back end, its Qt child; GUI thread only, no lock of
// its own.
#include "TouchScreen/Core/Screen.h"
#include "TouchScreen/Forms/Setup/SetupTabBackend.h"

class cControllersFormBackend : public cSetupTabBackend
{
    Q_OBJECT
    Q_PROPERTY(cTabModel* ipTypeTabModel READ GetIPTypeTabModel CONSTANT)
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

    cTabModel* GetIPTypeTabModel() const { return mIPTypeTabModel; }
    // No screen state belongs to this tab.
    void SetScreenState(cScreen::eScreenState) {}
    void DestroyDrivers() {}

private:
    cTabModel* const mIPTypeTabModel;
};
