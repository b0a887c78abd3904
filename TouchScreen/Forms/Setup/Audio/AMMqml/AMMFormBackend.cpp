/*
 * Assembles the AMM page from its parts and passes changes on to them. Construction makes the
 * sub-views and mixer switches, then the channel blocks and the NOM-mode driver, and only then
 * links that driver and connects the manager's signals. From there a mode value goes to every
 * block through NOMModeChanged, and a count or assignment change through Resync. DestroyDrivers
 * ends this: it sets a flag that stops Resync, then releases the parts.
 */
#include "TouchScreen/Forms/Setup/Audio/AMMqml/AMMFormBackend.h"

#include "Common/TouchScreen/UIManagers/UIAutoMicMixerManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/UserPermissions.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"
#include "TouchScreen/Core/BuilderIdleWait.h"
#include "TouchScreen/Forms/Setup/PermissionFollower.h"

namespace
{
typedef cUIAutoMicMixerManager tManager;
constexpr UBYTE kReadDivider = 50;
} // namespace

// Outside any namespace, as the resources' initialisers are.
static void InitialiseAMMQmlResources()
{
    // Registers the compiled-in QML resources explicitly, since a linker may drop their automatic
    // initialiser when they sit in a static library.
    Q_INIT_RESOURCE(ammqml);
}

cAMMFormBackend::cAMMFormBackend(const cControlData& data, QObject* parent)
    : QObject(parent),
      cControlData(data),
      mAMMControls(new QQmlObjectListModel<cAMMControls>(this)),
      mAMMBlocks(new QQmlObjectListModel<cAMMChannelBlock>(this))
{
    InitialiseAMMQmlResources();
    setObjectName(QStringLiteral("AMMForm"));
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    mManager = holder != nullptr ? holder->ammManager() : nullptr;
    mSetup = MakeResolvedLazy<cAMMSetupFormBackend, LazyQObjectWithNetObjects>(cControlData(*this),
                                                                               static_cast<QObject*>(this));
    mInputAssign = new cAMMInputAssignFormBackend(*this, nullptr);
    for (int mixer = 0; mixer < kNumberOfMixers; ++mixer)
    {
        auto* const controls = new cAMMControls(UBYTE(mixer), *this, this);
        mAMMControls->append(controls);
        // The result can be ignored: Link fails only for an index of 4 or more or after release,
        // and neither can occur here.
        controls->Link();
    }
    CreateUI();
    CreateAssignments();
    if (mManager != nullptr)
    {
        // Both signals lead to the same full Resync, because a new count alters which slots exist
        // and a new assignment alters what they hold.
        connect(mManager, &tManager::NumberOfAMMsChanged, this, &cAMMFormBackend::Resync, Qt::QueuedConnection);
        connect(mManager, &tManager::AMMInputsChanged, this, &cAMMFormBackend::Resync, Qt::QueuedConnection);
    }
    // One signal notifies both permission properties, so a change of either right makes QML read
    // both again.
    nPermissionFollower::Follow(this, nPermissions::AMM_CONTROLS, [this] { emit permissionsChanged(); });
    nPermissionFollower::Follow(this, nPermissions::AMM_SETUP, [this] { emit permissionsChanged(); });
}

cAMMFormBackend::~cAMMFormBackend()
{
    DestroyDrivers();
    // Null if the view has already been deleted elsewhere. Otherwise deletion waits for the event
    // loop.
    if (mInputAssign != nullptr)
    {
        mInputAssign->deleteLater();
    }
}

void cAMMFormBackend::CreateUI()
{
    for (int block = 0; block < kNumberOfBlocks; ++block)
    {
        mAMMBlocks->append(new cAMMChannelBlock(UBYTE(block), *this, this));
    }
    mNOMMode = new cQtBooleanSwitchDriver(this, ApplyPrefix(GetPosition(), "AMM Invisible NOM Mode Driver").Text(),
                                          kReadDivider, true);
    // Connected before CreateAssignments links the driver, so the first value it reports already
    // reaches the blocks.
    connect(mNOMMode, &cQtBooleanSwitchDriver::valueChanged, this, &cAMMFormBackend::NOMModeChanged);
}

void cAMMFormBackend::CreateAssignments()
{
    mNOMMode->Link(tManager::kName, tManager::NOM_MODE, 0, 1, true);
}

void cAMMFormBackend::NOMModeChanged(bool nomMode)
{
    for (cAMMChannelBlock* const block : *mAMMBlocks)
    {
        block->SetNOMMode(nomMode);
    }
}

void cAMMFormBackend::Resync()
{
    // A queued call can still arrive after the drivers are released, and the blocks must not
    // relink then.
    if (mDestroyed)
    {
        return;
    }
    for (cAMMChannelBlock* const block : *mAMMBlocks)
    {
        block->Resync();
    }
}

void cAMMFormBackend::DestroyDrivers()
{
    if (mDestroyed)
    {
        return;
    }
    // Set before the wait, so that a Resync delivered from here on starts no new links.
    mDestroyed = true;
    // Links still queued would otherwise look for names that are gone.
    nBuilderIdleWait::WaitUntilIdle(kBuilderWaitMilliseconds, "AMM page");
    for (cAMMControls* const controls : *mAMMControls)
    {
        controls->DestroyDrivers();
    }
    for (cAMMChannelBlock* const block : *mAMMBlocks)
    {
        block->DestroyDrivers();
    }
    mNOMMode->DestroyDriver();
    if (cAMMSetupFormBackend* const setup = mSetup.Resolve())
    {
        setup->DestroyDrivers();
    }
}

bool cAMMFormBackend::HasControlsPermission() const
{
    return cUserPermissionSource::CurrentUserHasPermission(nPermissions::AMM_CONTROLS);
}

bool cAMMFormBackend::HasSetupPermission() const
{
    return cUserPermissionSource::CurrentUserHasPermission(nPermissions::AMM_SETUP);
}
