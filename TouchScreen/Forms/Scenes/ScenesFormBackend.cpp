/*
 * Sets up and runs the back ends behind a screen's Scenes page. The constructor settles which
 * managers to use, then hands the same client, safes and roles to the child back ends it creates.
 * Screen states enter through SetScreenState and become the current tab id, which TabCanClose
 * reads to decide whether the page may be left. loadRecallSafes goes from the client's current
 * scene to its number and lock, and passes both to the recall-filter back end. DestroyDrivers is
 * the common shutdown step, and the destructor runs it too.
 */
#include "TouchScreen/Forms/Scenes/ScenesFormBackend.h"

#include "Common/Surface/SceneManagement/StageBoxSceneManagerIntermediateData.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/SafesModelManager.h"
#include "Common/TouchScreen/UIManagers/SceneManagerIntermediateClient.h"
#include "Common/TouchScreen/UIManagers/SceneUpdateManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/Widgets/TabInfo.h"
#include "QtGUIComponents/Widgets/TabModel.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/Scenes/CopyFilterFormBackend.h"
#include "TouchScreen/Forms/Scenes/CueListEditorBackend.h"
#include "TouchScreen/Forms/Scenes/EmbeddedRecallFormBackend.h"
#include "TouchScreen/Forms/Scenes/GlobalSceneSafesFormBackend.h"
#include "TouchScreen/Forms/Scenes/RecallFiltersFormBackend.h"
#include "TouchScreen/Forms/Scenes/RoleFilterForm.h"

#include <QMetaEnum>

#include <string>

// The managers must be settled before the children are built, because the children receive them as
// constructor arguments. roles has no fallback: a null stays null.
cScenesFormBackend::cScenesFormBackend(const cControlData& controlData, cUISceneSafeManager* sceneSafes,
                                       cUIRoleManager* roles, cSceneManagerIntermediateClient* client,
                                       QObject* parent, cSafesModelManager* safesModels)
    : QObject(parent), cControlData(controlData), mSceneSafes(sceneSafes), mRoles(roles)
{
    setObjectName(QStringLiteral("ScenesForm"));
    // The page's QML, from this library, before the page loads.
    static const bool pageRegistered = [] {
        // The static initialiser runs this once per process, however many back ends are made.
        Q_INIT_RESOURCE(scenesform);
        return true;
    }();
    Q_UNUSED(pageRegistered);
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    if (client == nullptr)
    {
        client = holder != nullptr ? holder->GetSceneManagerClient() : nullptr;
    }
    if (safesModels == nullptr && holder != nullptr)
    {
        safesModels = holder->GetSafesModelManager();
    }
    // Comes after the safes-model manager has been looked up, since that manager supplies the
    // missing scene safes. Safes passed in by the caller take precedence.
    if (mSceneSafes == nullptr && safesModels != nullptr)
    {
        mSceneSafes = safesModels->GetSceneSafeManager();
    }
    mClient = client;
    mSafesModels = safesModels;
    mTabModel = new cTabModel(this);
    const struct
    {
        const char* mName;
        eScenesTabs mId;
    } tabs[] = {
        {QT_TR_NOOP("Scene Manager"), SCENE_MANAGER},
        {QT_TR_NOOP("Update"), UPDATE},
        {QT_TR_NOOP("Cue List Editor"), CUE_LIST_EDITOR},
        {QT_TR_NOOP("Global Safes"), GLOBAL_SAFES},
    };
    for (const auto& tab : tabs)
    {
        // QT_TR_NOOP only marks the names for translation; tr() translates them here. The enum
        // value becomes the tab id, which SetScreenState and TabCanClose rely on.
        mTabModel->appendTab(new cTabInfo(tr(tab.mName), int(tab.mId), true, true, QVariant()));
    }
    {
        // Nothing reaches the driver's net object before it is linked.
        cSyscallMessagesPollLocker pollLock;
        const sScreenObjectName name = cControlData::ApplyPrefix(GetPosition(), kCrossfadeDriverName);
        // The range is 0 to 5120 in steps of 1/256 s, so a fade of 2.5 s is the value 640.
        mCrossfadeDriver = new cQtSignalSlotContinuousControllerDriver(this, name.Text(), 0, kCrossfadeMaximum, false,
                                                                       kCrossfadeReadInterval);
        const std::string engineData = nDiscoveryPrefixes::Surface() + kEngineSceneDataName;
        mCrossfadeDriver->Link(engineData.c_str(), kCrossfadeParameter, 0, true);
    }
    mCopyFilterFormBackend = new cCopyFilterFormBackend(mClient, this);
    mCueListEditorBackend = new cCueListEditorBackend(mClient, this);
    mEmbeddedRecallFormBackend = new cEmbeddedRecallFormBackend(controlData, mRoles, this);
    // Both show the one grid of the safes-model manager, each in its own state of the cells.
    if (safesModels != nullptr)
    {
        // Without a safes-model manager both back ends stay null, which is why the methods below
        // test them before use.
        mGlobalSafesFormBackend = new cGlobalSceneSafesFormBackend(controlData, this, mSceneSafes,
                                                                   safesModels->GetSafesModels());
        mRecallFiltersFormBackend =
            new cRecallFiltersFormBackend(mSceneSafes, safesModels->GetSafesModels(), this, mClient);
    }
    if (mClient != nullptr)
    {
        // Queued, so the slot runs from this object's event loop and not inside the client's emit.
        connect(mClient, &cSceneManagerIntermediateClient::AutoUpdateStatusChangedSignal, this,
                &cScenesFormBackend::SceneUpdateAutoScopeActiveStatusChangedSlot, Qt::QueuedConnection);
    }
}

// The role filter form was built with a reference to this object, so it is deleted here, while all
// members still exist. QObject deletes the Qt children only after this body and the members are
// gone.
cScenesFormBackend::~cScenesFormBackend()
{
    DestroyDrivers();
    mRoleFilterForm.reset();
}

// DestroyDrivers bars only the creation: a form made earlier is still returned afterwards.
cRoleFilterForm* cScenesFormBackend::GetRoleFilterForm()
{
    if (mRoleFilterForm == nullptr && !mDriversDestroyed && mSafesModels != nullptr)
    {
        mRoleFilterForm = std::make_unique<cRoleFilterForm>(*this, nullptr, mSceneSafes,
                                                            mSafesModels->GetSafesModels(), mRoles);
    }
    return mRoleFilterForm.get();
}

// Reading the roleFilterForm property comes through here, so the first read can build the form.
QObject* cScenesFormBackend::GetRoleFilterFormObject()
{
    return GetRoleFilterForm();
}

// The flag is set first so that no new role filter form can appear from here on. The destructor
// calls this again after an explicit call, so each step has to tolerate being repeated.
void cScenesFormBackend::DestroyDrivers()
{
    mDriversDestroyed = true;
    if (mRoleFilterForm != nullptr)
    {
        mRoleFilterForm->DestroyDrivers();
    }
    if (mCrossfadeDriver != nullptr)
    {
        mCrossfadeDriver->DestroyDriver();
    }
    if (mEmbeddedRecallFormBackend != nullptr)
    {
        mEmbeddedRecallFormBackend->DestroyDrivers();
    }
    if (mGlobalSafesFormBackend != nullptr)
    {
        mGlobalSafesFormBackend->DestroyDrivers();
    }
}

// Only the Global Safes tab can refuse. Any other tab, no current tab, or a missing safes back end
// gives true.
bool cScenesFormBackend::TabCanClose() const
{
    if (mTabModel->currentTab() != nullptr && mTabModel->currentTab()->tabId() == GLOBAL_SAFES &&
        mGlobalSafesFormBackend != nullptr)
    {
        return mGlobalSafesFormBackend->TabCanClose();
    }
    return true;
}

QObject* cScenesFormBackend::GetSceneUpdateManagerObject() const
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr ? static_cast<QObject*>(holder->GetSceneUpdateManager()) : nullptr;
}

// Defined here because the header only forward-declares the client, and converting it to QObject*
// needs the full type.
QObject* cScenesFormBackend::GetSceneClientObject() const
{
    return mClient;
}

// Three states map to a tab; any other leaves the current tab as it is and is traced. No state
// here selects Global Safes.
void cScenesFormBackend::SetScreenState(cScreen::eScreenState state)
{
    switch (state)
    {
    case cScreen::SCENES_FORM_STATE:
        mTabModel->setCurrentTabId(SCENE_MANAGER);
        return;
    case cScreen::SCENES_UPDATE_STATE:
        mTabModel->setCurrentTabId(UPDATE);
        return;
    case cScreen::SCENES_CUE_LIST_EDITOR_STATE:
        mTabModel->setCurrentTabId(CUE_LIST_EDITOR);
        return;
    default:
        break;
    }
    // valueToKey returns null for a value outside the enum, hence the fallback text.
    const char* const name = QMetaEnum::fromType<cScreen::eScreenState>().valueToKey(int(state));
    DEBUG_ERR_TRACE("Unhandled Screen State %s", name != nullptr ? name : "(unknown)");
}

void cScenesFormBackend::loadRecallSafes()
{
    if (mClient == nullptr)
    {
        return;
    }
    const UWORD scene = mClient->SceneIndexToNumber(UWORD(mClient->GetCurrentSceneIndex()));
    // No scene selected (or a cue entry naming none): nothing to prepare.
    if (scene >= cSceneManagerIntermediateClient::kNumberOfScenes)
    {
        return;
    }
    // Reached only with a valid scene number; the early returns above leave the previously
    // prepared scene and lock in place.
    mRecallFilterScene = scene;
    {
        cSyscallMessagesPollLocker pollLock;
        // The lock state is a snapshot, renewed only by the next call. The inner scope releases
        // the poll locker before the form is updated and the signal goes out.
        mRecallFilterSceneLocked = mClient->GetStageBoxData()->GetSceneLocked(scene);
    }
    if (mRecallFiltersFormBackend != nullptr)
    {
        mRecallFiltersFormBackend->SetScene(scene);
        mRecallFiltersFormBackend->SetLocked(mRecallFilterSceneLocked);
    }
    // Emitted last, so receivers find the form and the getters already on the new scene.
    emit recallSafesLoaded(int(scene));
}

void cScenesFormBackend::setWaitingForSceneEditConfirmation(bool waitingForSceneEditConfirmation)
{
    // An unchanged value stops here, so the client, the dialog and the listeners hear about real
    // changes only.
    if (waitingForSceneEditConfirmation == mWaitingForSceneEditConfirmation)
    {
        return;
    }
    if (mClient != nullptr)
    {
        mClient->InformWaitingForSceneEditConfirmation(waitingForSceneEditConfirmation);
    }
    // The cast gives null when the parent is no such dialog; then just the blocking of screen
    // changes is skipped.
    if (auto* const dialog = qobject_cast<cUserInterfaceDialog*>(parent()))
    {
        dialog->DisableScreenTransition(waitingForSceneEditConfirmation, true);
    }
    // Stored before the signal, so a listener that reads the property back gets the new value.
    mWaitingForSceneEditConfirmation = waitingForSceneEditConfirmation;
    emit waitingForSceneEditConfirmationChanged(waitingForSceneEditConfirmation);
}

void cScenesFormBackend::SceneUpdateAutoScopeActiveStatusChangedSlot(bool AutoScopeUpdateStatus)
{
    Q_UNUSED(AutoScopeUpdateStatus);
}
