/*
 * Keeps two update-filter records beside the safes grid and moves states between them in both
 * directions. Reset pushes freshly reset records into the grid, the user edits there, and the two
 * getters pull the grid back into the records just before handing them out. Configuration signals
 * refit only the stage-box record. The grid pointer may be null, and the getters then return the
 * records as they were last reset and fitted.
 */
#include "TouchScreen/Forms/Scenes/ManualUpdateSafesPopup.h"

#include "Common/TouchScreen/UIManagers/SafesModelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UISceneSafeNetObject.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeFormBackend.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/UISceneSafeManager.h"

cManualUpdateSafesPopup::cManualUpdateSafesPopup(cUISceneSafeManager* safeManager, QObject* parent,
                                                 QQmlObjectListModel<cSafesModel>* models)
    : QObject(parent),
      mStageBoxFilter(std::make_unique<cStageBoxSceneSafesOrRecallFilter>()),
      mSurfaceFilter(std::make_unique<cSurfaceSceneSafesOrRecallFilter>()),
      mSceneSafeManager(safeManager)
{
    mStageBoxFilter->Reset();
    mSurfaceFilter->Reset();
    // Needs the records reset above and mSceneSafeManager, which the initialiser list has already
    // set; with no grid it does nothing.
    Reconfigure();
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    if (models == nullptr && holder != nullptr && holder->GetSafesModelManager() != nullptr)
    {
        models = holder->GetSafesModelManager()->GetSafesModels();
    }
    mSceneSafeFormBackend =
        new cSceneSafeFormBackend(safeManager, models, cSceneSafeNode::UpdateFilter, true, this);
    mSceneSafeFormBackend->SetTitle(tr("Update Scope"));
    if (holder != nullptr)
    {
        connect(holder, &cUIManagerHolder::mixerConfigurationChanged, this,
                &cManualUpdateSafesPopup::MixerConfigChanged);
        connect(holder, &cUIManagerHolder::inputConfigurationChanged, this,
                &cManualUpdateSafesPopup::InputConfigChanged);
    }
    // Apply sends nothing from here: it only asks for the page to close, and the records are
    // filled when a getter is called.
    connect(mSceneSafeFormBackend, &cSceneSafeFormBackend::apply, this, &cManualUpdateSafesPopup::RequestToClose);
}

cManualUpdateSafesPopup::~cManualUpdateSafesPopup() = default;

// Can be const although it rewrites the record, since constness does not reach through the
// unique_ptr. The record stays owned by the pop-up, and the next call with a grid overwrites it.
const cStageBoxSceneSafesOrRecallFilter* cManualUpdateSafesPopup::GetStageBoxSceneSafesOrRecallFilter() const
{
    if (mSceneSafeManager != nullptr)
    {
        mSceneSafeManager->StoreUFStageBox(*mStageBoxFilter);
    }
    return mStageBoxFilter.get();
}

const cSurfaceSceneSafesOrRecallFilter* cManualUpdateSafesPopup::GetSurfaceSceneSafesOrRecallFilter() const
{
    if (mSceneSafeManager != nullptr)
    {
        mSceneSafeManager->StoreUFSurface(*mSurfaceFilter);
    }
    return mSurfaceFilter.get();
}

void cManualUpdateSafesPopup::Reset()
{
    mStageBoxFilter->Reset();
    mSurfaceFilter->Reset();
    if (mSceneSafeManager != nullptr)
    {
        mSceneSafeManager->LoadUFAll(*mStageBoxFilter, *mSurfaceFilter);
    }
}

void cManualUpdateSafesPopup::Reconfigure()
{
    if (mSceneSafeManager != nullptr)
    {
        mStageBoxFilter->FitFilterToMixerConfig(nUISceneSafeNetObject::CurrentMixerConfiguration(*mSceneSafeManager));
    }
}

void cManualUpdateSafesPopup::MixerConfigChanged(bool ShowRestore)
{
    if (!ShowRestore)
    {
        Reconfigure();
    }
}

void cManualUpdateSafesPopup::InputConfigChanged()
{
    Reconfigure();
}
