/*
 * Fills the page's two tab bars, wires the selected unit's title to its sources and releases the
 * drivers at the end. The controller manager is made before the lazy pages are set up, because the
 * simulator and advanced pages take its pointer. The title is never stored: GetUnitTitle works it
 * out on each read from the manager's target and the status manager's list, and unitTitleChanged
 * only tells readers to ask again. The destructor and an explicit teardown share DestroyDrivers.
 */
#include "TouchScreen/Forms/Setup/Controllers/ControllersFormBackend.h"

#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/IPCtlrStatusManager.h"
#include "Common/TouchScreen/UIManagers/IPCtlrUIManager.h"
#include "Common/TouchScreen/UIManagers/IPStatus.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "TouchScreen/Forms/Setup/ControllersTabRule.h"
#include "TouchScreen/Forms/Setup/IPController/IPCtlrAvailableUnitsList.h"
#include "TouchScreen/Forms/Setup/IPController/IPCtlrCustomiseForm.h"
#include "TouchScreen/Forms/Setup/IPController/Sim/IPCtlrSimulatorForm.h"

namespace
{
// Quick Setup must stay the second row: cControllersTabRule finds that tab by position 1, not by
// its id.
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
// The surface holder's switch that keeps every controller unconnected.
constexpr UWORD kInhibitConnections = 0x1038;
constexpr UBYTE kInhibitReadDivider = 50;
// The title's type names, by controller type.
const char* const kTypeNames[] = {"CY 6", "CY 8", "CY 1", "GPIO"};
} // namespace

cControllersFormBackend::cControllersFormBackend(const cControlData& controlData, QObject* parent)
    : cSetupTabBackend(controlData, parent, "ControllersSetupForm", kTabs), mIPTypeTabModel(new cTabModel(this))
{
    nSetupTabs::Append(mIPTypeTabModel, kIPTypeTabs);
    // Connecting does not run the rule; it is first applied when the current type tab next
    // changes.
    cControllersTabRule::Connect(mIPTypeTabModel, GetTabModel());
    {
        // The inner block ends the lock as soon as the manager exists, so the rest of the
        // constructor runs without it.
        cSyscallMessagesPollLocker pollLock;
        mManager = new cIPCtlrUIManager(false, *this, this);
    }
    const cControlData& data = *this;
    mSimulator = MakeLazy<cIPCtlrSimulatorForm, LazyQObjectWithNetObjects>(mManager, data, static_cast<QObject*>(this));
    mAdvanced = MakeLazy<cIPCtlrCustomiseForm, LazyQObject>(mManager, data, static_cast<QObject*>(this));
    for (int model = 0; model < int(std::size(mAvailableUnits)); ++model)
    {
        // The array position is the controller type, so entry 1 lists CY 8 units and entry 3 GPIO
        // units.
        mAvailableUnits[model] = MakeLazy<cIPCtlrAvailableUnitsList, LazyQObject>(eIPControllerManagerType(model), data,
                                                                                 static_cast<QObject*>(this));
    }
    mInhibitConnections = new cQtBooleanSwitchDriver(
        ApplyPrefix(GetPosition(), "Controllers Inhibit Connections Driver").Text(), kInhibitReadDivider, true, this);
    // Kept in a named string so that the pointer from c_str() stays valid during the Link call.
    const std::string holder = nDiscoveryPrefixes::Surface() + cIPCtlrUIManager::kHolderName;
    mInhibitConnections->Link(holder.c_str(), kInhibitConnections, 0, 1, true);

    // Queued, so the title is read again from this object's event loop, after the code that raised
    // the signal has moved on.
    connect(mManager, &cIPCtlrUIManager::SelectedUnitChanged, this, &cControllersFormBackend::unitTitleChanged,
            Qt::QueuedConnection);
    // A null status manager stays null through the cast, and this connection is then left out.
    if (auto* const status = qobject_cast<cIPCtlrStatusManager*>(GetIPCtlrStatusManager()))
    {
        connect(status, &cIPCtlrStatusManager::IPCtlrStatusChanged, this, &cControllersFormBackend::unitTitleChanged,
                Qt::QueuedConnection);
    }
}

QString cControllersFormBackend::GetUnitTitle() const
{
    const eIPControllerManagerType type = mManager->GetTargetManagerType();
    // Also guards kTypeNames, which has one entry for each real type and is indexed by it below.
    if (type >= NUMBER_OF_MANAGER_TYPES)
    {
        return QString();
    }
    const int slot = mManager->GetTargetManagerIndex();
    QString name;
    if (auto* const status = qobject_cast<cIPCtlrStatusManager*>(GetIPCtlrStatusManager()))
    {
        const QQmlObjectListModel<cIPStatus>* const list = status->GetList(type);
        // The target slot can lie beyond the units listed; the name then stays empty and the
        // number is used.
        if (list != nullptr && slot < list->count())
        {
            name = list->at(slot)->GetUnitName();
        }
    }
    // Slots count from 0 but are shown from 1: an unnamed CY 8 in slot 2 reads "CY 8 - 3". Both
    // values go into one arg call, so a unit name that contains "%1" is not taken for a place to
    // fill.
    return QStringLiteral("%1 - %2").arg(QLatin1String(kTypeNames[type]),
                                         name.isEmpty() ? QString::number(slot + 1) : name);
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
    // Runs while the Qt children still exist, as QObject deletes them only after this body.
    DestroyDrivers();
}

void cControllersFormBackend::DestroyDrivers()
{
    // Only what was built: IsResolved never builds.
    if (mSimulator.IsResolved())
    {
        // The simulator was given the manager's pointer, so it is released before the manager's
        // drivers go.
        mSimulator.Release();
    }
    if (mManager != nullptr)
    {
        mManager->DestroyDrivers();
    }
    if (mInhibitConnections != nullptr)
    {
        mInhibitConnections->DestroyDriver();
    }
}
