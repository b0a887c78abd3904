#include "TouchScreen/Forms/Setup/Controllers/ControllersFormBackend.h"

#include "Common/TouchScreen/UIManagers/IPCtlrUIManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Syscall.h"
#include "TouchScreen/Forms/Setup/ControllersTabRule.h"
#include "TouchScreen/Forms/Setup/IPController/IPCtlrAvailableUnitsList.h"
#include "TouchScreen/Forms/Setup/IPController/IPCtlrCustomiseForm.h"
#include "TouchScreen/Forms/Setup/IPController/Sim/IPCtlrSimulatorForm.h"

namespace
{
constexpr nSetupTabs::sTabRow kTabs[] = {
    {"Device Manager", cControllersFormBackend::DEVICE_MANAGER, true},
    {"Quick Setup", cControllersFormBackend::QUICK_SETUP, true},
    {"Advanced", cControllersFormBackend::ADVANCED, true},
    {"Simulator", cControllersFormBackend::SIMULATOR, true},
};
// Ids are the controller types; the list order is the device manager's.
constexpr nSetupTabs::sTabRow kIPTypeTabs[] = {
    {"CY 1", 2, true},
    {"CY 6", 0, true},
    {"CY 8", 1, true},
    {"GPIO", cControllersTabRule::kGPIOTabId, true},
};
} // namespace

cControllersFormBackend::cControllersFormBackend(const cControlData& controlData, QObject* parent)
    : cSetupTabBackend(controlData, parent, "ControllersSetupForm", kTabs), mIPTypeTabModel(new cTabModel(this))
{
    nSetupTabs::Append(mIPTypeTabModel, kIPTypeTabs);
    cControllersTabRule::Connect(mIPTypeTabModel, GetTabModel());
    {
        cSyscallMessagesPollLocker pollLock;
        mManager = new cIPCtlrUIManager(false, *this, this);
    }
    const cControlData& data = *this;
    mSimulator = MakeLazy<cIPCtlrSimulatorForm, LazyQObjectWithNetObjects>(mManager, data, static_cast<QObject*>(this));
    mAdvanced = MakeLazy<cIPCtlrCustomiseForm, LazyQObject>(mManager, data, static_cast<QObject*>(this));
    for (int model = 0; model < int(std::size(mAvailableUnits)); ++model)
    {
        mAvailableUnits[model] = MakeLazy<cIPCtlrAvailableUnitsList, LazyQObject>(eIPControllerManagerType(model), data,
                                                                                 static_cast<QObject*>(this));
    }
}

cIPCtlrAvailableUnitsList* cControllersFormBackend::availableUnits(int model)
{
    return model >= 0 && model < int(std::size(mAvailableUnits)) ? mAvailableUnits[model].Resolve() : nullptr;
}

QObject* cControllersFormBackend::GetIPCtlrStatusManager() const
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr ? holder->ipCtlrStatusManager() : nullptr;
}

cControllersFormBackend::~cControllersFormBackend()
{
    DestroyDrivers();
}

void cControllersFormBackend::DestroyDrivers()
{
    // Only what was built: IsResolved never builds.
    if (mSimulator.IsResolved())
    {
        mSimulator.Release();
    }
    if (mManager != nullptr)
    {
        mManager->DestroyDrivers();
    }
}
