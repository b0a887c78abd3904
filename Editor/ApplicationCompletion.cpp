// The connection completion of cApplication: once the engine has answered its
// initial enquiry, the login, the show-recall question and the release of the
// interface, each started by the previous step.
#include "Editor/Application.h"

#include "Common/Discovery.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/LibraryManagerClient.h"
#include "Common/TouchScreen/UIManagers/QMLEngineManager.h"
#include "Common/TouchScreen/UIManagers/ShowManagerClient.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "Common/Misc/FileLocations.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "Editor/OnlineSurfaceManagers.h"
#include "Editor/SurfaceSideObjects.h"
#include "Common/SurfaceDiscovery.h"
#include "Common/SurfaceDiscoveryObjectBase.h"
#include "JVNet/Core/SystemBusyStatusNode.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/Core/UserIdentification.h"
#include "Surface/Core/LibraryFileManager.h"
#include "Surface/Core/ShowManagement/ShowFileManager.h"
#include "TouchScreen/Core/HistogramManager.h"
#include "TouchScreen/Core/SouthChannelStrips.h"
#include "TouchScreen/Core/ShowRecallActivationClient.h"
#include "TouchScreen/Core/SystemBusyStatusClient.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/Setup/Memory/LibraryManagerFormBackend.h"
#include "TouchScreen/Forms/Setup/Memory/ShowManagerFormBackend.h"

#include <QTimer>
#include <QTimerEvent>
#include <QVariant>

#include <initializer_list>
#include <string>
#include <utility>

// ---------------------------------------------------------------- step 1

void cApplication::InitialEnquiryComplete()
{
    // Offline there is no user identification at all. The null test keeps a repeated call from
    // making a second one over the first.
    if (!mRunningOffline && mUserIdentification == nullptr)
    {
        const std::string profiles = nDiscoveryPrefixes::StageBox() + cUIUserProfileManager::kUserProfileManagerName;
        // The locker lives to the end of the block, so both the construction and Init run under
        // it.
        cSyscallMessagesPollLocker pollLock;
        mUserIdentification = new cUserIdentification("Surface User Identification", profiles.c_str(),
                                                       cUserIdentification::kNumberOfParameters);
        mUserIdentification->Init();
    }
    if (mCSVImportBackend != nullptr)
    {
        mCSVImportBackend->CreateNetObject(nDiscoveryPrefixes::StageBox());
    }
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    if (holder != nullptr)
    {
        holder->InitialEnquiryComplete();
    }
    // Set before the holder is tested, so the enquiry counts as complete even when there is no
    // holder and the login is never asked for.
    mInitialEnquiryComplete = true;
    if (holder == nullptr)
    {
        return;
    }
    // The login is asked for only once the profiles are known: a failed inquiry asks nothing.
    cUIUserProfileManager* const profiles = holder->GetUserProfileManager();
    if (profiles == nullptr)
    {
        DEBUG_ERR_TRACE("The enquiry made no user profiles: no login is asked for");
        return;
    }
    // One signal is chained to the other, so an inquiry that ends later raises the login prompt by
    // itself. The unique connection keeps a repeated call from adding a second link, which would
    // ask for the login twice.
    connect(profiles, &cUIUserProfileManager::UserProfileInquiryComplete, this, &cApplication::promptForUserLogin,
            Qt::UniqueConnection);
    // An inquiry that ended before the connection was made will not signal again for it, so its
    // result is picked up here.
    if (profiles->IsUserProfileInquiryComplete())
    {
        emit promptForUserLogin();
    }
}

// ---------------------------------------------------------------- step 2

void cApplication::userLoggedIn()
{
    InitialUserLoginComplete();
}

// A further login during the same run finds mUserLoginObjects set and goes straight to the
// show-recall question. DeleteUserLoginObjects clears the flag, after which the next login builds
// the objects again.
void cApplication::InitialUserLoginComplete()
{
    if (!mUserLoginObjects)
    {
        CreateUserLoginObjects();
        mUserLoginObjects = true;
    }
    emit promptForShowRecall();
}

// Builds in order of dependence: first the busy-status client and the managers' clients, then the
// back ends that are handed them, and last the recall client's link to the screens. Call it
// through InitialUserLoginComplete, whose flag keeps a second set from replacing the first.
void cApplication::CreateUserLoginObjects()
{
    // Offline the prefix is empty: the launcher's own managers answer.
    const std::string prefix = nDiscoveryPrefixes::StageBox();
    if (gSystemBusyStatusNode != nullptr)
    {
        gSystemBusyStatusNode->CreateAssignments(prefix.c_str(), 0);
    }
    {
        cSyscallMessagesPollLocker pollLock;
        mBusyStatusClient = new cSystemBusyStatusClient(this);
        mBusyStatusClient->CreateAssignments(prefix.c_str());
        if (!mRunningOffline)
        {
            mShowFileManager = new cShowFileManager(false, this);
            // Offline the surface's own manager keeps the libraries.
            mLibraryFileManager = new cLibraryFileManager();
        }
        // The editor's Manage windows list this computer's shows and libraries and the connected surface's.
        for (const eManagerSide side : {LOCAL_MANAGER, REMOTE_MANAGER})
        {
            // LOCAL_MANAGER gives the two local names and true, REMOTE_MANAGER the two remote
            // names and false. The side is also the index under which the client is kept, so the
            // back end of the same index finds its own client.
            const bool local = side == LOCAL_MANAGER;
            const char* const shows =
                local ? cShowManagerClient::kEditorLocalName : cShowManagerClient::kEditorRemoteName;
            mShowManagerClients[side] = new cShowManagerClient(shows, local, this);
            mShowManagerClients[side]->setObjectName(QString::fromLatin1(shows));
            const char* const libraries =
                local ? cLibraryManagerClient::kEditorLocalName : cLibraryManagerClient::kEditorRemoteName;
            mLibraryManagerClients[side] = new cLibraryManagerClient(libraries, local, this);
            mLibraryManagerClients[side]->setObjectName(QString::fromLatin1(libraries));
        }
        mShowRecallActivationClient = new cShowRecallActivationClient(this);
        mShowRecallActivationClient->CreateAssignments(prefix.c_str());
    }
    // Their back ends read the clients' lists, which needs no message-poll lock.
    for (const eManagerSide side : {LOCAL_MANAGER, REMOTE_MANAGER})
    {
        // Takes the client pointers as they are now, so this loop has to follow the one that fills
        // them.
        mShowManagerBackends[side] =
            new cShowManagerFormBackend(mControlData, mShowManagerClients[side], mBusyStatusClient, this);
        mLibraryManagerBackends[side] =
            new cLibraryManagerFormBackend(mControlData, mLibraryManagerClients[side], this, mUSBHotPlugFileManager);
    }
    // Sent once, after both sides are filled, so that a receiver reading the back ends again finds
    // four new ones and not a half-made set.
    emit managerBackendsChanged();
    cShowRecallActivationClient* const recall = mShowRecallActivationClient;
    if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
    {
        // The screens let their pages go before the client answers the recall.
        holder->SetShowRecallActivationClient(recall);
        return;
    }
    // Without a holder there are no screens to wait for, so the client's pending signal leads
    // directly to its own ready call. Sender and receiver are the same object, and the link ends
    // with it.
    connect(recall, &cShowRecallActivationClient::showRecallPending, recall,
            &cShowRecallActivationClient::ShowRecallActivationReady);
}

// Member pointers are cleared before their objects are deleted or queued for deletion, so a second
// call finds nulls and passes over them, and a getter called meanwhile does not hand out a dying
// object.
void cApplication::DeleteUserLoginObjects()
{
    if (cShowFileManager* const shows = mShowFileManager.load())
    {
        cSyscallMessagesPollLocker pollLock;
        // The drivers go at once, under the lock. The object itself is left to the event loop, by
        // which time the member no longer points to it.
        shows->DestroyDrivers();
        mShowFileManager.store(nullptr);
        shows->deleteLater();
    }
    if (mLibraryFileManager != nullptr)
    {
        cSyscallMessagesPollLocker pollLock;
        delete std::exchange(mLibraryFileManager, nullptr);
    }
    // The back ends hold the clients: the pages let them go first, and they are deleted before the
    // clients, by the event loop, which may still be delivering to them.
    for (const eManagerSide side : {LOCAL_MANAGER, REMOTE_MANAGER})
    {
        // The casts bring two different classes into one list. An empty side yields null, which
        // the test below skips.
        for (QObject* const backend : {static_cast<QObject*>(std::exchange(mShowManagerBackends[side], nullptr)),
                                       static_cast<QObject*>(std::exchange(mLibraryManagerBackends[side], nullptr))})
        {
            if (backend != nullptr)
            {
                // Without a parent the back end is no longer deleted as a child of the
                // application, only by the event queued on the next line. Those events are queued
                // before the clients' and so come first.
                backend->setParent(nullptr);
                backend->deleteLater();
            }
        }
    }
    // The members are null by now, so receivers that read the back ends again let go of the old
    // ones while the clients still exist.
    emit managerBackendsChanged();
    for (const eManagerSide side : {LOCAL_MANAGER, REMOTE_MANAGER})
    {
        cShowManagerClient* const shows = std::exchange(mShowManagerClients[side], nullptr);
        cLibraryManagerClient* const libraries = std::exchange(mLibraryManagerClients[side], nullptr);
        // The two clients of a side are created together, so a missing one means this side was not
        // built or has been released already.
        if (shows == nullptr || libraries == nullptr)
        {
            continue;
        }
        {
            // Confined to its own block: the lock covers the destruction of the drivers and is
            // released before the deletions are queued.
            cSyscallMessagesPollLocker pollLock;
            shows->DestroyDrivers();
            libraries->DestroyDrivers();
        }
        for (QObject* const client : {static_cast<QObject*>(shows), static_cast<QObject*>(libraries)})
        {
            client->setParent(nullptr);
            client->deleteLater();
        }
    }
    // The clients go with the application, once the syscall thread has ended.
    mUserLoginObjects = false;
}

// A side at or beyond MANAGER_SIDES gives null instead of reading past the array. A valid side
// also gives null before the login objects exist and after they are deleted, so callers have to
// test the result.
cShowManagerFormBackend* cApplication::GetShowManagerFormBackend(eManagerSide side) const
{
    return side < MANAGER_SIDES ? mShowManagerBackends[side] : nullptr;
}

cLibraryManagerFormBackend* cApplication::GetLibraryManagerFormBackend(eManagerSide side) const
{
    return side < MANAGER_SIDES ? mLibraryManagerBackends[side] : nullptr;
}

// This getter and the three after it return what the array holds at the moment, null outside a
// login. managerBackendsChanged tells when to read them again.
QObject* cApplication::localShowManager() const
{
    return mShowManagerBackends[LOCAL_MANAGER];
}

QObject* cApplication::remoteShowManager() const
{
    return mShowManagerBackends[REMOTE_MANAGER];
}

QObject* cApplication::localLibraryManager() const
{
    return mLibraryManagerBackends[LOCAL_MANAGER];
}

QObject* cApplication::remoteLibraryManager() const
{
    return mLibraryManagerBackends[REMOTE_MANAGER];
}

// Either answer leads to AllowUI; a wish to recall a show just leaves a trace. The last three
// arguments are ignored.
void cApplication::continueConnection(bool recallShow, QObject*, bool, bool)
{
    if (recallShow)
    {
        // No show manager client yet can recall a show; the interface is released as without one.
        DEBUG_NOTIF_TRACE("Show recall asked for before show recall exists; continuing without");
    }
    AllowUI();
}

// ---------------------------------------------------------------- step 3

void cApplication::AllowUI()
{
    // mReleaseTimer covers the wait for the builder and mUIAllowed the time after it. Together
    // they keep a repeated answer from creating the dialogs twice.
    if (mUIAllowed || mReleaseTimer != 0)
    {
        return;
    }
    // Has to come before the timer starts, so that the links these objects ask for are already
    // queued when the builder is first tested.
    InitialShowRecallComplete();
    if (mHistogramManager == nullptr)
    {
        DEBUG_TRACE("mHistogramManager = new cHistogramManager();");
        mHistogramManager = new cHistogramManager();
    }
    // The south strips' histograms follow the selected channel's drivers.
    cSouthChannelStrips::SetHistogramManager(mHistogramManager);
    if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
    {
        // Both clients were made in CreateUserLoginObjects, so the login step must have run before
        // this one.
        holder->InitialUserLoginComplete(mShowRecallActivationClient, mBusyStatusClient);
    }
    CreateUserInterfaceDialogs();
    // A zero interval fires whenever the event loop has dealt with its pending events. The builder
    // is thus polled in timerEvent without blocking the GUI thread.
    mReleaseTimer = startTimer(0);
}

void cApplication::CreateUserInterfaceDialogs()
{
    const auto flags = QFlags<cControlData::ControlFlags>(cControlData::SHOW_LINKED_WHILE_TOUCHED);
    mLeftDialog = new cUserInterfaceDialog(nTouchScreen::Left, flags, this);
    // A TRELON_HALF unit has the left dialog alone. mRightDialog then stays null, which the
    // functions below allow for.
    if (mUnitType != TRELON_HALF)
    {
        mRightDialog = new cUserInterfaceDialog(nTouchScreen::Right, flags, this);
    }
    // Told after both dialogs are constructed, so neither starts while the other is still missing.
    mLeftDialog->InitialEnquiryComplete();
    if (mRightDialog != nullptr)
    {
        mRightDialog->InitialEnquiryComplete();
    }
}

void cApplication::DeleteUserInterfaceDialogs()
{
    // Walks the addresses of the members, not their values, so that the loop can clear the members
    // themselves.
    for (cUserInterfaceDialog** dialog : {&mLeftDialog, &mRightDialog})
    {
        if (*dialog != nullptr)
        {
            (*dialog)->DestroyDrivers();
            std::exchange(*dialog, nullptr)->deleteLater();
        }
    }
}

// Null is a normal answer: for a position other than left or right, for the right side of a
// TRELON_HALF unit, and while no dialogs exist.
cUserInterfaceDialog* cApplication::GetUserInterfaceDialog(nTouchScreen::ePosition position) const
{
    switch (position)
    {
    case nTouchScreen::Left:
        return mLeftDialog;
    case nTouchScreen::Right:
        return mRightDialog;
    default:
        return nullptr;
    }
}

void cApplication::DisableScreenTransition(bool disable)
{
    if (mLeftDialog != nullptr)
    {
        mLeftDialog->DisableScreenTransition(disable, true);
    }
    if (mUnitType != TRELON_HALF && mRightDialog != nullptr)
    {
        mRightDialog->DisableScreenTransition(disable, true);
    }
}

void cApplication::InitialShowRecallComplete()
{
    // Nothing is made offline, when local objects are disabled, or when they exist already.
    // Connecting with noLocalObjects true, for example, arrives here as DISABLE_LOCAL_OBJECTS and
    // returns.
    if (mRunningOffline || mLocalObjects != ENABLE_LOCAL_OBJECTS || mSurfaceSideObjects)
    {
        return;
    }
    // Built before the lock is taken, so the lock covers just the hand-over and the managers. The
    // cast passes null when the discovered object is absent or of another type.
    auto objects = std::make_unique<cSurfaceSideObjects>(
        this, cFileLocations::OstrandSRAMFilePath(), mUnitType,
        dynamic_cast<cStageBoxDiscoveryObjectBase*>(cDiscovery::Instance()->GetStageBoxDiscoveryObject()));
    cSyscallMessagesPollLocker pollLock;
    mSurfaceSideObjects = std::move(objects);
    mSurfaceObjects = true;
    CreateOnlineSurfaceManagers();
}

// Relies on its caller for two things: the message-poll lock is held, and mSurfaceSideObjects is
// set, since it is dereferenced below.
void cApplication::CreateOnlineSurfaceManagers()
{
    const cSurfaceDiscoveryObjectBase* const surface = cSurfaceDiscovery::Instance()->GetSurfaceDiscoveryObject();
    cOnlineSurfaceManagers::sPermissions permissions;
    permissions.mAllowed = [this](nPermissions::eUserPermissions permission) {
        return GetCurrentUserPermission(permission);
    };
    // Heard on the syscall thread; the identification is told from the GUI thread.
    permissions.mBlocked = [this]() {
        // Queued, so the syscall thread does not wait for the GUI. With the application as
        // context, a call still pending when it is destroyed is dropped.
        QMetaObject::invokeMethod(this, [this]() { NotifyPermissionBlocked(); }, Qt::QueuedConnection);
    };
    mOnlineSurfaceManagers = std::make_unique<cOnlineSurfaceManagers>(
        *mSurfaceSideObjects, surface != nullptr ? surface->GetHostPrefix() : "",
        dynamic_cast<cStageBoxDiscoveryObjectBase*>(cDiscovery::Instance()->GetStageBoxDiscoveryObject()),
        std::move(permissions));
}

void cApplication::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != mReleaseTimer)
    {
        cApplicationBase::timerEvent(event);
        return;
    }
    // The builder carries out the links queued above; the pages may not bind to half-linked objects.
    if (gSystemBuilder != nullptr && gSystemBuilder->IsBusy())
    {
        return;
    }
    DEBUG_TRACE("The system builder is idle: the interface is released");
    // Stopped before anything is announced, so the release happens once. From here mUIAllowed
    // takes over as AllowUI's guard.
    killTimer(mReleaseTimer);
    mReleaseTimer = 0;
    mUIAllowed = true;
    if (cQMLEngineManager::HasInstance())
    {
        // Lifted before uiAllowed is emitted, so its receivers already find the pages free.
        cQMLEngineManager::Instance()->SetRootContextProperty("_inhibit", false);
    }
    emit uiAllowed();
}

// Does not block its caller: while objects are incubating it looks again every 50 ms from the
// event loop and stops when the count reaches 0.
void cApplication::WaitForIncubation()
{
    if (cQMLEngineManager::HasInstance() && cQMLEngineManager::Instance()->IncubatingObjectCount() > 0)
    {
        QTimer::singleShot(50, this, &cApplication::WaitForIncubation);
    }
}
