/*
 * Builds the grids of the safes pages and lays their cells out again when the mixer or input
 * configuration changes. Lay and LayOutDeferred share one sequence: rebuild the models, correct
 * the cells across the grids, then hand over the loads kept for grids that had been put off. After
 * a queued change, grids not on view only have their places stored; they are laid out once their
 * model is shown or asks for it, or the overlays appear. A family's deferred flag lives in the
 * scene safe manager and its places here, and the two must change together.
 */
#include "Common/TouchScreen/UIManagers/SafesModelManager.h"

#include "Common/Discovery.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "Common/SurfaceDiscovery.h"
#include "Common/SurfaceDiscoveryObjectBase.h"
#include "Common/TouchScreen/UIManagers/SafeSwitchManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesGridStandIn.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesModels.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesRecordMapping.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/UISceneSafeManager.h"

#include <array>
#include <vector>

namespace
{
// The models' QObject parent is the list, which thus deletes them with itself.
template <class T>
void Append(QQmlObjectListModel<cSafesModel>* list, cUISceneSafeManager* manager)
{
    list->append(new T(manager, list));
}
} // namespace

cSafesModelManager::cSafesModelManager(QObject* parent)
    : QObject(parent), mSafesModels(new QQmlObjectListModel<cSafesModel>(this)),
      mSceneSafeManager(new cUISceneSafeManager(this))
{
    qRegisterMetaType<CellModel>("CellModel");
    qRegisterMetaType<NodeList>("NodeList");
    CreateModels();
    // False lays out hidden grids as well, so the models start with their cells, and leaves the
    // safe switch manager unasked.
    ReconfigureWithCurrentObjects(CurrentConfiguration(), false);
    if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
    {
        connect(holder, &cUIManagerHolder::mixerConfigurationChanged, this, &cSafesModelManager::MixerConfigChanged);
        connect(holder, &cUIManagerHolder::inputConfigurationChanged, this, &cSafesModelManager::InputConfigChanged);
    }
}

void cSafesModelManager::CreateModels()
{
    // Made once: the pages hold the models, which are only ever rebuilt.
    if (!mSafesModels->isEmpty())
    {
        return;
    }
    Append<cInputSafesModel>(mSafesModels, mSceneSafeManager);
    Append<cMixSafesModel>(mSafesModels, mSceneSafeManager);
    Append<cFXUnitSafesModel>(mSafesModels, mSceneSafeManager);
    Append<cFXSendSafesModel>(mSafesModels, mSceneSafeManager);
    Append<cFXReturnSafesModel>(mSafesModels, mSceneSafeManager);
    Append<cDCASafesModel>(mSafesModels, mSceneSafeManager);
    Append<cMuteGroupSafesModel>(mSafesModels, mSceneSafeManager);
    Append<cSoftKeySafesModel>(mSafesModels, mSceneSafeManager);
    Append<cMIDISafesModel>(mSafesModels, mSceneSafeManager);
    Append<cIPControllerSafesModel>(mSafesModels, mSceneSafeManager);
    Append<cDynamicsSafesModel>(mSafesModels, mSceneSafeManager);
    Append<cSocketSafesModel>(mSafesModels, mSceneSafeManager);
    Append<cOtherSafesModel>(mSafesModels, mSceneSafeManager);
    Append<cMiscSafesModel>(mSafesModels, mSceneSafeManager);
    for (int row = 0; row < mSafesModels->count(); ++row)
    {
        cSafesModel* const model = mSafesModels->at(row);
        // A grid that was put off gets its cells when it comes into view. Hiding does nothing, and
        // showing a grid that is not deferred ends in LayOutDeferred without work.
        connect(model, &cSafesModel::shownChanged, this, [this, model](bool shown) {
            if (shown)
            {
                LayOutDeferred(model);
            }
        });
        connect(model, &cSafesModel::layOutWanted, this, [this, model] { LayOutDeferred(model); });
    }
}

// The constructor has already made the models and laid them out with the objects it could find;
// this repeats the layout with the caller's.
void cSafesModelManager::Init(const sMixerConfigurationSettings& configuration, const cChannelProxyManager* proxies,
                              const cSurfaceHardwareDiscoveryBase* hardware, const cSocketManager* sockets)
{
    CreateModels();
    Reconfigure(configuration, proxies, hardware, sockets);
}

void cSafesModelManager::Reconfigure(const sMixerConfigurationSettings& configuration,
                                     const cChannelProxyManager* proxies, const cSurfaceHardwareDiscoveryBase* hardware,
                                     const cSocketManager* sockets)
{
    Lay(configuration, proxies, hardware, sockets, false);
}

bool cSafesModelManager::IsDeferred(const cSafesModel* model) const
{
    return model != nullptr && mSceneSafeManager->IsDeferred(model->Family());
}

void cSafesModelManager::Lay(const sMixerConfigurationSettings& configuration, const cChannelProxyManager* proxies,
                             const cSurfaceHardwareDiscoveryBase* hardware, const cSocketManager* sockets,
                             bool deferHidden)
{
    // Has to come first: the walk below reads the configuration back from the scene safe manager
    // and would otherwise place the cells of the previous one.
    mSceneSafeManager->MixerConfigChanged(configuration);
    // One walk of the grids' places for all fourteen, each family's in walk order.
    std::array<std::vector<nGlobalSafesOverlay::sPlace>, nSafeTypes::NUMBER_OF_SAFE_FAMILIES> places;
    cSafesGridStandIn::ForEachGridPlace(mSceneSafeManager->GetMixerConfiguration(),
                                        [&places](const nGlobalSafesOverlay::sPlace& place) {
                                            // The family serves as an index, so a place of an
                                            // unknown family is dropped here, just as a model of
                                            // one is skipped below.
                                            if (place.mFamily < nSafeTypes::NUMBER_OF_SAFE_FAMILIES)
                                            {
                                                places[place.mFamily].push_back(place);
                                            }
                                        });
    // OverlaysVisible is asked only when deferring is allowed, since it also connects to the safe
    // switch manager. While the overlays are up, hidden grids are laid out at once too.
    const bool defer = deferHidden && !OverlaysVisible();
    std::array<QSet<const cSceneSafeCell*>, nSafeTypes::NUMBER_OF_SAFE_FAMILIES> fresh;
    for (int row = 0; row < mSafesModels->count(); ++row)
    {
        cSafesModel* const model = mSafesModels->at(row);
        const nSafeTypes::eSafeFamily family = model->Family();
        if (family >= nSafeTypes::NUMBER_OF_SAFE_FAMILIES)
        {
            continue;
        }
        if (defer && !model->IsShown())
        {
            // The cells of the last layout stay, for the records' loads to find what they still can.
            mDeferredPlaces[family] = std::move(places[family]);
            // A further change while the grid is still hidden just replaces the stored places, so
            // three changes cost it one layout, made for the last of them.
            mSceneSafeManager->SetDeferred(family, true);
            continue;
        }
        LayOut(model, places[family], proxies, hardware, fresh[family]);
    }
    CorrectCells(configuration, proxies, sockets);
    // A grid laid out now forgets what was kept for it, new cells or none.
    for (size_t family = 0; family < fresh.size(); ++family)
    {
        if (!mSceneSafeManager->IsDeferred(nSafeTypes::eSafeFamily(family)))
        {
            nSafesRecordMapping::GiveKeptLoads(*mSceneSafeManager, nSafeTypes::eSafeFamily(family), fresh[family]);
        }
    }
}

// Takes no family: even when LayOutDeferred has rebuilt a single grid, the twins, main pans and
// extra GPIOs are gone through for the whole scene safe manager.
void cSafesModelManager::CorrectCells(const sMixerConfigurationSettings& configuration,
                                      const cChannelProxyManager* proxies, const cSocketManager* sockets)
{
    mSceneSafeManager->SetStaticTwins();
    mSceneSafeManager->SetDynamicTwins(proxies, sockets);
    mSceneSafeManager->UpdateMainPans(proxies, configuration);
    mSceneSafeManager->HideExtraGPIOs();
}

// The fresh set receives the cells that did not exist before the rebuild, and only for a grid that
// was deferred; otherwise it stays as passed. The places must not refer to mDeferredPlaces, whose
// entry is emptied before Rebuild reads the argument.
void cSafesModelManager::LayOut(cSafesModel* model, const std::vector<nGlobalSafesOverlay::sPlace>& places,
                                const cChannelProxyManager* proxies, const cSurfaceHardwareDiscoveryBase* hardware,
                                QSet<const cSceneSafeCell*>& fresh)
{
    const nSafeTypes::eSafeFamily family = model->Family();
    if (!mSceneSafeManager->IsDeferred(family))
    {
        model->Rebuild(places, proxies, hardware);
        return;
    }
    // Compared by pointer: with cells A and B before and B and C after, only C counts as fresh.
    QSet<const cSceneSafeCell*> before;
    before.reserve(model->cells().size());
    for (const cSceneSafeCell* cell : model->cells())
    {
        before.insert(cell);
    }
    // Not deferred from here on: the rebuild's own loads are the cells' to take.
    mSceneSafeManager->SetDeferred(family, false);
    mDeferredPlaces[family].clear();
    model->Rebuild(places, proxies, hardware);
    for (const cSceneSafeCell* cell : model->cells())
    {
        if (!before.contains(cell))
        {
            fresh.insert(cell);
        }
    }
}

// A null argument means every deferred grid. The hardware, sockets and proxies are looked up at
// this moment, not at the time of deferring, while the places are those stored then.
void cSafesModelManager::LayOutDeferred(cSafesModel* only)
{
    cSurfaceDiscovery* const surfaces = cSurfaceDiscovery::Instance();
    const cSurfaceDiscoveryObjectBase* const surface =
        surfaces != nullptr ? surfaces->GetSurfaceDiscoveryObject() : nullptr;
    const cSurfaceHardwareDiscoveryBase* const hardware = surface != nullptr ? &surface->GetSurfaceHardware() : nullptr;
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    const cSocketManager* const sockets = holder != nullptr ? holder->GetSocketManager() : nullptr;
    const cChannelProxyManager* const proxies = holder != nullptr ? holder->GetChannelProxyManager() : nullptr;
    std::array<QSet<const cSceneSafeCell*>, nSafeTypes::NUMBER_OF_SAFE_FAMILIES> fresh;
    bool laid = false;
    for (int row = 0; row < mSafesModels->count(); ++row)
    {
        cSafesModel* const model = mSafesModels->at(row);
        const nSafeTypes::eSafeFamily family = model->Family();
        // A repeated signal for the same model finds its flag cleared and is skipped here, so the
        // method then returns before correcting anything.
        if ((only != nullptr && model != only) || !mSceneSafeManager->IsDeferred(family))
        {
            continue;
        }
        // A copy, because LayOut clears the stored vector before it rebuilds from this one.
        const std::vector<nGlobalSafesOverlay::sPlace> places = mDeferredPlaces[family];
        LayOut(model, places, proxies, hardware, fresh[family]);
        laid = true;
    }
    if (!laid)
    {
        return;
    }
    CorrectCells(mSceneSafeManager->GetMixerConfiguration(), proxies, sockets);
    for (size_t family = 0; family < fresh.size(); ++family)
    {
        if (!mSceneSafeManager->IsDeferred(nSafeTypes::eSafeFamily(family)))
        {
            nSafesRecordMapping::GiveKeptLoads(*mSceneSafeManager, nSafeTypes::eSafeFamily(family), fresh[family]);
        }
    }
}

void cSafesModelManager::OverlaysShown(bool shown)
{
    if (shown)
    {
        LayOutDeferred(nullptr);
    }
}

// More than a query: the first call that finds a safe switch manager also ties its signal to
// OverlaysShown, so that deferred grids are laid out when the switch is pressed. Lay asks this
// before it defers anything.
bool cSafesModelManager::OverlaysVisible()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cSafeSwitchManager* const safeSwitch = holder != nullptr ? holder->GetSafeSwitchManager() : nullptr;
    if (safeSwitch == nullptr)
    {
        return false;
    }
    // Unique, as each deferring layout comes through here; otherwise one press would run
    // OverlaysShown once per earlier change.
    connect(safeSwitch, &cSafeSwitchManager::overlaysVisibleChanged, this, &cSafesModelManager::OverlaysShown,
            Qt::UniqueConnection);
    return safeSwitch->overlaysVisible();
}

void cSafesModelManager::MixerConfigChanged(bool ShowRestore)
{
    if (!ShowRestore)
    {
        QueueRebuild();
    }
}

void cSafesModelManager::InputConfigChanged()
{
    QueueRebuild();
}

// Only the first of a burst posts an event, but each stores its configuration: three changes
// before the event loop runs give one rebuild with the third's settings.
void cSafesModelManager::QueueRebuild()
{
    mQueuedConfiguration = CurrentConfiguration();
    if (mRebuildQueued)
    {
        return;
    }
    mRebuildQueued = true;
    QMetaObject::invokeMethod(this, [this] { RebuildQueued(); }, Qt::QueuedConnection);
}

void cSafesModelManager::RebuildQueued()
{
    // Cleared before the work, so a change signalled during the rebuild queues another instead of
    // being swallowed.
    mRebuildQueued = false;
    ReconfigureWithCurrentObjects(mQueuedConfiguration, true);
}

sMixerConfigurationSettings cSafesModelManager::CurrentConfiguration() const
{
    cDiscovery* const discovery = cDiscovery::Instance();
    // The cast of a null pointer is null, so a missing discovery, a missing stage box and an
    // object of another type all end in the same fallback.
    const auto* const stageBox = dynamic_cast<const cStageBoxDiscoveryObjectBase*>(
        discovery != nullptr ? discovery->GetStageBoxDiscoveryObject() : nullptr);
    // Before a stage box has reported, the grids keep the layout they were last given.
    return stageBox != nullptr ? stageBox->GetMixerConfiguration() : mSceneSafeManager->GetMixerConfiguration();
}

// Looks the objects up afresh for each rebuild rather than holding on to them; a missing holder or
// surface is passed on as null.
void cSafesModelManager::ReconfigureWithCurrentObjects(const sMixerConfigurationSettings& configuration,
                                                      bool deferHidden)
{
    cSurfaceDiscovery* const surfaces = cSurfaceDiscovery::Instance();
    const cSurfaceDiscoveryObjectBase* const surface =
        surfaces != nullptr ? surfaces->GetSurfaceDiscoveryObject() : nullptr;
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    const cSocketManager* const sockets = holder != nullptr ? holder->GetSocketManager() : nullptr;
    Lay(configuration, holder != nullptr ? holder->GetChannelProxyManager() : nullptr,
        surface != nullptr ? &surface->GetSurfaceHardware() : nullptr, sockets, deferHidden);
}
