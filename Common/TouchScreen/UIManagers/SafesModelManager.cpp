#include "Common/TouchScreen/UIManagers/SafesModelManager.h"

#include "Common/Discovery.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "Common/SurfaceDiscovery.h"
#include "Common/SurfaceDiscoveryObjectBase.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesGridStandIn.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesModels.h"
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
    ReconfigureWithCurrentObjects(CurrentConfiguration());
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
}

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
    mSceneSafeManager->MixerConfigChanged(configuration);
    // One walk of the grids' places for all fourteen, each family's in walk order.
    std::array<std::vector<nGlobalSafesOverlay::sPlace>, nSafeTypes::NUMBER_OF_SAFE_FAMILIES> places;
    cSafesGridStandIn::ForEachGridPlace(mSceneSafeManager->GetMixerConfiguration(),
                                        [&places](const nGlobalSafesOverlay::sPlace& place) {
                                            if (place.mFamily < nSafeTypes::NUMBER_OF_SAFE_FAMILIES)
                                            {
                                                places[place.mFamily].push_back(place);
                                            }
                                        });
    for (int row = 0; row < mSafesModels->count(); ++row)
    {
        cSafesModel* const model = mSafesModels->at(row);
        model->Rebuild(places[model->Family()], proxies, hardware);
    }
    mSceneSafeManager->SetStaticTwins();
    mSceneSafeManager->SetDynamicTwins(proxies, sockets);
    mSceneSafeManager->UpdateMainPans(proxies, configuration);
    mSceneSafeManager->HideExtraGPIOs();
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
    mRebuildQueued = false;
    ReconfigureWithCurrentObjects(mQueuedConfiguration);
}

sMixerConfigurationSettings cSafesModelManager::CurrentConfiguration() const
{
    cDiscovery* const discovery = cDiscovery::Instance();
    const auto* const stageBox = dynamic_cast<const cStageBoxDiscoveryObjectBase*>(
        discovery != nullptr ? discovery->GetStageBoxDiscoveryObject() : nullptr);
    // Before a stage box has reported, the grids keep the layout they were last given.
    return stageBox != nullptr ? stageBox->GetMixerConfiguration() : mSceneSafeManager->GetMixerConfiguration();
}

void cSafesModelManager::ReconfigureWithCurrentObjects(const sMixerConfigurationSettings& configuration)
{
    cSurfaceDiscovery* const surfaces = cSurfaceDiscovery::Instance();
    const cSurfaceDiscoveryObjectBase* const surface =
        surfaces != nullptr ? surfaces->GetSurfaceDiscoveryObject() : nullptr;
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    const cSocketManager* const sockets = holder != nullptr ? holder->GetSocketManager() : nullptr;
    Reconfigure(configuration, holder != nullptr ? holder->GetChannelProxyManager() : nullptr,
                surface != nullptr ? &surface->GetSurfaceHardware() : nullptr, sockets);
}
