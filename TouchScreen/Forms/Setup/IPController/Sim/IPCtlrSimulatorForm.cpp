/*
 * Makes one simulator per controller model and links the one that matches the manager's selected
 * unit to that unit's soft control and screen managers. A change of selection leads to MoveLinks,
 * which waits for the system builder to be idle, queues the removal of the old links and then
 * queues the new ones. Linking and unlinking run through the same functions with a remove flag, so
 * both produce the same paths and parameters. The tables and the simulators are indexed by manager
 * type and must keep one order. Once DestroyDrivers has run, no further links are queued.
 */
#include "TouchScreen/Forms/Setup/IPController/Sim/IPCtlrSimulatorForm.h"

#include "TouchScreen/Forms/Setup/IPController/IPCtlrPermission.h"
#include "TouchScreen/Forms/Setup/IPController/Sim/IPCtlrSimNames.h"

#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/IPCtlrUIManager.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Core/BuilderIdleWait.h"

#include <cstdio>

namespace
{
constexpr UWORD kValue = 0x1000;
// Only the continuous controllers are linked on this parameter; keys, LEDs and controllers alike
// are linked on kValue.
constexpr UWORD kRange = 0x1002;

// The prefix ends in a blank because the control's name is joined straight on to it, and it must
// differ between rows, as the simulators use the same control names.
struct sSimulatorRow
{
    eIPControllerType mKind;
    const char* mPrefix;
};
// In model order.
constexpr sSimulatorRow kSimulators[NUMBER_OF_MANAGER_TYPES] = {
    {IP_CONTROLLER_TYPE_CY6, "SF Sim CY6 "},
    {IP_CONTROLLER_TYPE_CY8, "SF Sim CY8 "},
    {IP_CONTROLLER_TYPE_CY1, "SF Sim CY1 "},
    {IP_CONTROLLER_TYPE_CYG8, "SF Sim CYG8 "},
};

constexpr const char* kManagerNames[NUMBER_OF_MANAGER_TYPES] = {
    "Surface CY6 Manager %02d",
    "Surface CY8 Manager %02d",
    "Surface CY1 Manager %02d",
    "Surface CY GPIO Manager %02d",
};
// The models with screens; the GPIO unit has none.
constexpr const char* kScreenModels[NUMBER_OF_MANAGER_TYPES] = {"CY6 -", "CY8 -", "CY1 -", nullptr};

// The screen parameters sent at once on linking, then those that are not: the button states and
// the east meter, which the screen manager sends as they happen.
constexpr UWORD kScreenParameters[] = {0x1000, 0x1001, 0x1002, 0x1004, 0x1005, 0x1006, 0x1007, 0x1009, 0x100B, 0x100C};
// The two lists share no parameter and together cover 0x1000 to 0x100C. A parameter belongs in one
// list only, or it would be linked twice.
constexpr UWORD kScreenEventParameters[] = {0x1003, 0x100A, 0x1008};
} // namespace

// The counts must match the drivers the simulators make: on a CY6 twelve strip keys, six layer
// keys and the view key give 19, and on a CY8 sixteen and seven give 23. The parameter blocks
// follow one another, so a changed count moves the bases after it: 0x100B plus 19 is 0x101E, and
// 0x1115 plus 6 is 0x111B.
const cIPCtlrSimulatorForm::sLinkTable cIPCtlrSimulatorForm::kLinkTables[NUMBER_OF_MANAGER_TYPES] = {
    {19, 19, 6, 12, 6, 0x100B, 0x101E, 0x1115, 0x111B, 0x1121, 0x1139},
    {23, 23, 0, 8, 8, 0x100B, 0x1022, 0x114D, 0x114D, 0x114D, 0x115D},
    {0, 0, 1, 2, 1, 0x100B, 0x100B, 0x100B, 0x100C, 0x100D, 0x1011},
    {8, 8, 0, 0, 0, 0x1005, 0x100D, 0, 0, 0, 0},
};

cIPCtlrSimulatorForm::cIPCtlrSimulatorForm(cIPCtlrUIManager* manager, const cControlData& controlData,
                                           QObject* parent)
    : QObject(parent), cControlData(controlData), mManager(manager)
{
    setObjectName(QStringLiteral("IPCtlrSimulatorForm"));
    // The static makes the registration run once for the process, however many forms are made.
    // Q_INIT_RESOURCE is what Qt needs for resources that are linked in from a static library.
    static const bool pagesRegistered = [] {
        Q_INIT_RESOURCE(ipctlrsim);
        Q_INIT_RESOURCE(controllers);
        return true;
    }();
    Q_UNUSED(pagesRegistered);
    {
        // The inner scope ends the lock as soon as the drivers exist, so the connections and the
        // first linking below run without it.
        cSyscallMessagesPollLocker pollLock;
        for (size_t model = 0; model < NUMBER_OF_MANAGER_TYPES; ++model)
        {
            mSimulators[model] = new cIPCtlrSimWidget(kSimulators[model].mKind, kSimulators[model].mPrefix, *this, this);
        }
    }
    nIPCtlrPermission::Follow(this, nPermissions::IP_CONTROLLER_SIMULATOR, [this] { emit simulatorAllowedChanged(); });
    if (mManager != nullptr)
    {
        connect(mManager, &cIPCtlrUIManager::SelectedUnitChanged, this, &cIPCtlrSimulatorForm::SelectedUnitChangedSlot);
    }
    // The signal tells only of later changes, so the unit already selected is linked by calling
    // the slot directly.
    SelectedUnitChangedSlot();
}

cIPCtlrSimulatorForm::~cIPCtlrSimulatorForm()
{
    DestroyDrivers();
}

bool cIPCtlrSimulatorForm::IsSimulatorAllowed() const
{
    return nIPCtlrPermission::Allowed(nPermissions::IP_CONTROLLER_SIMULATOR);
}

void cIPCtlrSimulatorForm::DestroyDrivers()
{
    if (mDestroyed)
    {
        return;
    }
    // Set before anything is released, so a move still waiting for the builder returns without
    // linking when it runs. It also makes the call from the destructor harmless after an earlier
    // one.
    mDestroyed = true;
    mWaiting = false;
    // The names come from the drivers' net objects, so they are gathered before any driver is
    // destroyed.
    std::unordered_set<std::string> gone;
    for (cIPCtlrSimWidget* const simulator : mSimulators)
    {
        simulator->AddNetObjectNames(gone);
    }
    cSyscallMessagesPollLocker pollLock;
    // Links still queued would seek the drivers after they have gone.
    if (gSystemBuilder != nullptr)
    {
        gSystemBuilder->DropLinksNaming(gone);
    }
    for (cIPCtlrSimWidget* const simulator : mSimulators)
    {
        simulator->DestroyDrivers();
    }
    // No removals are queued for the current links here; forgetting the simulator and its table
    // makes the link functions return at once.
    mLinked = nullptr;
    mTable = nullptr;
}

// However many selections change during a wait, a single move follows and goes to the unit
// selected when it runs.
void cIPCtlrSimulatorForm::SelectedUnitChangedSlot()
{
    if (mDestroyed || mWaiting)
    {
        // The waiting move reads the manager's unit when it runs.
        return;
    }
    MoveLinks();
}

// Runs from the slot and again as its own retry. The waiting flag is cleared first and set again
// only if the builder is still busy.
void cIPCtlrSimulatorForm::MoveLinks()
{
    mWaiting = false;
    if (mDestroyed)
    {
        return;
    }
    if (!nBuilderIdleWait::IdleOrRetry(nBuilderIdleWait::BuilderBusy(), mBuilderRetries, kBuilderWaitBound, this,
                                       [this] { MoveLinks(); }, "IP controller simulator links"))
    {
        mWaiting = true;
        return;
    }
    // Read before the old links go and compared once the new ones are queued, so a move emits the
    // signal at most once and not for the unlinked state in between.
    const int modelBefore = GetLinkedModel();
    // The old links must go before LinkTarget overwrites the type, index and table, since the
    // removal commands rebuild their paths and parameters from those. Clearing the pointers
    // afterwards leaves nothing linked if LinkTarget then finds no target.
    if (mLinked != nullptr)
    {
        LinkToLCDScreenManagers(1);
        LinkToSoftControlManager(1);
        mLinked = nullptr;
        mTable = nullptr;
    }
    LinkTarget();
    if (GetLinkedModel() != modelBefore)
    {
        emit linkedModelChanged();
    }
}

void cIPCtlrSimulatorForm::LinkTarget()
{
    if (mManager == nullptr)
    {
        return;
    }
    const eIPControllerManagerType type = mManager->GetTargetManagerType();
    // The type indexes the simulators and the link tables, so it is checked before either is used.
    if (type >= NUMBER_OF_MANAGER_TYPES)
    {
        DEBUG_ERR_TRACE("Invalid Manager Type");
        return;
    }
    // All four members are set before the link calls below, which read them to build names and
    // parameters.
    mLinkedType = type;
    mLinkedIndex = mManager->GetTargetManagerIndex();
    mLinked = mSimulators[type];
    mTable = &kLinkTables[type];
    LinkToLCDScreenManagers(0);
    LinkToSoftControlManager(0);
}

// Needs a linked simulator, as it takes the prefix from it; both link functions test for that
// before they call it.
std::string cIPCtlrSimulatorForm::SimName(const char* format, int number) const
{
    return nIPCtlrSimNames::Name(GetPosition(), mLinked->GetPrefix().c_str(), format, number);
}

// Turns one link into a builder command, which adds the link or takes it away according to remove.
// Without a system builder it does nothing.
void cIPCtlrSimulatorForm::QueueLink(const std::string& source, UWORD sourceParameter, const std::string& destination,
                                     UWORD destinationParameter, bool sendCurrentValue, bool twoWay, UBYTE remove)
{
    if (gSystemBuilder == nullptr)
    {
        return;
    }
    // A path must be shorter than the limit to leave room for its closing zero. It is refused and
    // not cut, because a shortened path would name a different object.
    if (source.size() >= size_t(sParameterLinkingCommand::kPathLength) ||
        destination.size() >= size_t(sParameterLinkingCommand::kPathLength))
    {
        DEBUG_ERR_TRACE("Simulator link from \"%s\" to \"%s\" refused: a path is too long", source.c_str(),
                        destination.c_str());
        return;
    }
    sParameterLinkingCommand command;
    command.mSourceParameter = sourceParameter;
    command.mDestinationParameter = destinationParameter;
    std::snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s", source.c_str());
    std::snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", destination.c_str());
    command.mSync = sendCurrentValue;
    command.mRemove = remove != 0;
    command.mBidirectional = twoWay;
    gSystemBuilder->AddLinkCommandToList(command, twoWay);
}

// Names count from 1 and parameters from 0: n = 0 links the control numbered 01 to the first
// parameter of its block. The path is asked for last in the test, so the stored type is used only
// while something is linked.
void cIPCtlrSimulatorForm::LinkToSoftControlManager(UBYTE remove)
{
    std::string manager;
    if (mLinked == nullptr || mTable == nullptr || !GetSoftControlManagerPath(manager, mLinkedType, mLinkedIndex))
    {
        return;
    }
    const sLinkTable& table = *mTable;
    using namespace nIPCtlrSimNames;
    cSyscallMessagesPollLocker pollLock;
    for (UWORD n = 0; n < table.mSwitches; ++n)
    {
        // A press goes to the manager.
        QueueLink(SimName(kSoftSwitch, n + 1), kValue, manager, UWORD(table.mSwitchBase + n), true, false, remove);
    }
    // LEDs run the other way from the keys: the manager is the source and the simulated LED shows
    // what it sends.
    for (UWORD n = 0; n < table.mLEDs; ++n)
    {
        QueueLink(manager, UWORD(table.mLEDBase + n), SimName(kSoftLED, n + 1), kValue, true, false, remove);
    }
    for (UWORD n = 0; n < table.mMultiCCSwitches; ++n)
    {
        // The shift switch is linked both ways, so either end can change it, while the latching
        // switch only follows the manager.
        QueueLink(manager, UWORD(table.mMultiCCBase + n), SimName(kMultiCCSwitch, n + 1), kValue, true, true, remove);
        QueueLink(manager, UWORD(table.mLatchingBase + n), SimName(kLatchingSwitch, n + 1), kValue, true, false,
                  remove);
    }
    for (UWORD n = 0; n < table.mControllers; ++n)
    {
        const std::string controller = SimName(kContinuousController, n + 1);
        // The range link is queued ahead of the value link for each controller. The range comes
        // from the manager alone; the value goes both ways, so a fader moved on either side moves
        // the other.
        QueueLink(manager, UWORD(table.mControllerRangeBase + n), controller, kRange, true, false, remove);
        QueueLink(manager, UWORD(table.mControllerBase + n), controller, kValue, true, true, remove);
    }
}

void cIPCtlrSimulatorForm::LinkToLCDScreenManagers(UBYTE remove)
{
    if (mLinked == nullptr || mTable == nullptr)
    {
        return;
    }
    cSyscallMessagesPollLocker pollLock;
    // The GPIO unit has a screen count of 0, so the loop never asks for a screen path, which would
    // be refused for that model.
    for (UBYTE screen = 0; screen < mTable->mLCDScreens; ++screen)
    {
        std::string manager;
        if (!GetLCDScreenManagerPath(manager, mLinkedType, mLinkedIndex, screen))
        {
            return;
        }
        const std::string driver = SimName(nIPCtlrSimNames::kLCDScreen, screen + 1);
        // Manager and simulated screen use the same parameter number, so each link needs only one.
        // The screen is always the receiving end.
        for (const UWORD parameter : kScreenParameters)
        {
            QueueLink(manager, parameter, driver, parameter, true, false, remove);
        }
        for (const UWORD parameter : kScreenEventParameters)
        {
            QueueLink(manager, parameter, driver, parameter, false, false, remove);
        }
    }
}

bool cIPCtlrSimulatorForm::GetSoftControlManagerPath(std::string& path, eIPControllerManagerType type, UBYTE index)
{
    if (type >= NUMBER_OF_MANAGER_TYPES)
    {
        DEBUG_ERR_TRACE("Unknown Manager type");
        return false;
    }
    char name[sParameterLinkingCommand::kPathLength];
    // The index counts from 0 and the name from 1: index 0 of the CY6 type gives "Surface CY6
    // Manager 01", with the discovery prefix in front.
    std::snprintf(name, sizeof(name), kManagerNames[type], int(index) + 1);
    path = nDiscoveryPrefixes::Surface() + name;
    return true;
}

bool cIPCtlrSimulatorForm::GetLCDScreenManagerPath(std::string& path, eIPControllerManagerType type, UBYTE index,
                                                   UBYTE screen)
{
    // The type is tested before it is used as an index, and a null model stands for a unit without
    // screens. The path is left untouched on failure.
    if (type >= NUMBER_OF_MANAGER_TYPES || kScreenModels[type] == nullptr)
    {
        DEBUG_ERR_TRACE("Unknown Manager type");
        return false;
    }
    char name[sParameterLinkingCommand::kPathLength];
    // The model text carries its own dash: index 1 and screen 0 of a CY8 give "Surface CY8 - 02
    // LCD Screen Manager 01".
    std::snprintf(name, sizeof(name), "%s %s %02d LCD Screen Manager %02d", "Surface", kScreenModels[type],
                  int(index) + 1, int(screen) + 1);
    path = nDiscoveryPrefixes::Surface() + name;
    return true;
}
