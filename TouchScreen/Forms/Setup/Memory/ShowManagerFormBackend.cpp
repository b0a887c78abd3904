/*
 * Carries the page's show actions through as chains of client requests: a slot that hears one
 * answer sends the next request or emits the result signal for the page. What a chain waits for is
 * held in members: mReplace for an overwrite or a rename over another show, the pending flags for
 * space queries and for a copy that needs a delete first, mRecallDeferred for a recall held back
 * by a busy system. Refreshes rebuild the lists from the client's shows and ask the page, through
 * the adjust signals, which index to select. Permitted guards the actions that reach the client,
 * and with them the client pointer they use.
 */
#include "TouchScreen/Forms/Setup/Memory/ShowManagerFormBackend.h"

#include "Common/TouchScreen/UIManagers/ShowManagerClient.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/QT/USBHotPlugFileManager.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"
#include "TouchScreen/Core/SystemBusyStatusClient.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/Setup/PermissionFollower.h"

#include <algorithm>

using namespace nShowManager;

namespace
{
constexpr const char* kUSBManagerName = "USB Hotplug File Manager";
// The client reports progress as 0 to 255.
constexpr float kFullProgress = 255.0f;
// Spare names are tried "~Replacing 1" up to this number.
constexpr int kSpareNames = 99;

// Gives null without a registry router, without an entry of that name, or when the entry is of
// another type, as the dynamic_cast then yields null. The constructor accepts null and goes on
// without hotplug news.
cUSBHotPlugFileManager* FindUSBManager()
{
    if (gRegistryRouter == nullptr)
    {
        return nullptr;
    }
    // Held until the function returns, so it covers both the table lookup and the cast of what was
    // found.
    cSyscallMessagesPollLocker pollLock;
    return dynamic_cast<cUSBHotPlugFileManager*>(gRegistryRouter->GetNameTable().Find(kUSBManagerName));
}

// Builds a key from a name alone, with size 0 and no date. Comparing it with a listed show
// therefore relies on key equality leaving size and date out.
sShowKey TypedKey(const QString& name, eShowLocation location)
{
    return sShowKey(name, location, 0, QString());
}
} // namespace

// Connects the answers first, then makes the models, then fills them. Without a client the page
// still comes up: its lists stay empty and Permitted turns the actions down.
cShowManagerFormBackend::cShowManagerFormBackend(const cControlData& controlData, cShowManagerClient* client,
                                                 cSystemBusyStatusClient* busy, QObject* parent,
                                                 cUSBHotPlugFileManager* usb)
    : QObject(parent), cControlData(controlData), mShowManagerClient(client), mSystemBusyStatusClient(busy),
      mUSB(usb != nullptr ? usb : FindUSBManager())
{
    if (client != nullptr)
    {
        connect(client, &cShowManagerClient::QueryShowSpaceResponseReceived, this,
                &cShowManagerFormBackend::QueryShowSpaceReceivedSlot);
        // Archive and restore progress share one slot and so one progress value; the lambdas only
        // widen the byte to the slot's int.
        connect(client, &cShowManagerClient::ArchiveProgressUpdated, this,
                [this](UBYTE progress) { UpdateStoreProgressSlot(progress); });
        connect(client, &cShowManagerClient::RestoreProgressUpdated, this,
                [this](UBYTE progress) { UpdateStoreProgressSlot(progress); });
        connect(client, &cShowManagerClient::ShowArchived, this, &cShowManagerFormBackend::ShowStoreResultSlot);
        // Answers the recall request, whatever its name suggests: it tells whether the recall
        // starts. ShowRecallComplete below reports how it ended. The archive signals are split the
        // same way, with ShowArchiveResultRecieved for the request and ShowArchived for the end.
        connect(client, &cShowManagerClient::ShowRecallResultRecieved, this,
                &cShowManagerFormBackend::ShowRecallRequestSlot);
        connect(client, &cShowManagerClient::ShowRecallComplete, this,
                &cShowManagerFormBackend::ShowRecallResultSlot);
        connect(client, &cShowManagerClient::ShowDeleteResultRecieved, this,
                &cShowManagerFormBackend::ShowDeleteResultSlot);
        connect(client, &cShowManagerClient::ShowCopyResultRecieved, this,
                &cShowManagerFormBackend::ShowCopyResultSlot);
        connect(client, &cShowManagerClient::ShowRenameResultRecieved, this,
                &cShowManagerFormBackend::ShowRenameResultSlot);
        connect(client, &cShowManagerClient::ShowArchiveResultRecieved, this,
                &cShowManagerFormBackend::ShowArchiveRequestSlot);
        connect(client, &cShowManagerClient::ShowsChanged, this, &cShowManagerFormBackend::ShowsChanged);
        connect(client, &cShowManagerClient::showUploadComplete, this, &cShowManagerFormBackend::showUploadComplete);
    }
    else
    {
        DEBUG_ERR_TRACE("Show manager page made without a show manager client");
    }
    if (busy != nullptr)
    {
        connect(busy, &cSystemBusyStatusClient::SystemBusyChanged, this,
                &cShowManagerFormBackend::SystemBusyNotification);
    }
    // Both models must exist before the first refresh, which fills them. They are never exchanged
    // afterwards, as their properties are CONSTANT; a refresh changes only their contents.
    mSBCShowsModel = new QQmlObjectListModel<cShowKeyHolder>(this);
    mUSBShowsModel = new QQmlObjectListModel<cShowKeyHolder>(this);
    RefreshSBCShowsList();
    RefreshUSBShowsList();
    bool present = false;
    if (mUSB != nullptr)
    {
        connect(mUSB.data(), &cUSBHotPlugFileManager::USBHotplugChanged, this,
                &cShowManagerFormBackend::USBHotplugChanged);
        present = mUSB->IsUSBPresent();
    }
    RefreshUSBShowsList();
    setUSBKeyInserted(present);
    // HavePermission asks for the current user's right on each read, so nothing is stored here;
    // the signal only makes the page read it again.
    nPermissionFollower::Follow(this, nPermissions::SHOW_MANAGER, [this] { emit havePermissionChanged(); });
}

// Undoes the screen lock only for a recall still waiting for the system to become idle. RecallShow
// clears mRecallDeferred before it sends, so a recall already handed to the client is not touched
// here.
cShowManagerFormBackend::~cShowManagerFormBackend()
{
    // A recall deferred or refused by this page must not leave the screens stuck.
    if (mRecallDeferred)
    {
        DisableScreenTransition(false);
    }
}

// ---------------------------------------------------------------- properties

void cShowManagerFormBackend::SetPopupProgress(float progress)
{
    if (progress != mPopupProgress)
    {
        mPopupProgress = progress;
        emit popupProgressChanged();
    }
}

void cShowManagerFormBackend::SetPopupInProgressVisible(bool visible)
{
    if (visible != mPopupInProgressVisible)
    {
        mPopupInProgressVisible = visible;
        emit popupInProgressVisibleChanged();
    }
}

void cShowManagerFormBackend::setProgressTitle(QString Title)
{
    if (Title != mProgressTitle)
    {
        mProgressTitle = Title;
        emit progressTitleChanged();
    }
}

// Takes the page's selection. An index of -1 while shows are listed is stored, but the page is at
// once asked to select show 0 instead.
void cShowManagerFormBackend::setSBCSelectedShowIndex(int Index)
{
    if (Index == mSBCSelectedShowIndex)
    {
        return;
    }
    mSBCSelectedShowIndex = Index;
    if (Index == -1 && mSBCShowsModel->count() > 0)
    {
        emit adjustSBCSelectedShowIndex(0);
    }
    // Sends the member rather than Index: a handler of the adjust signal may already have called
    // this setter again, so that -1 has become 0 by now.
    emit sbcSelectedShowIndexChanged(mSBCSelectedShowIndex);
}

void cShowManagerFormBackend::setUSBSelectedShowIndex(int Index)
{
    if (Index == mUSBSelectedShowIndex)
    {
        return;
    }
    mUSBSelectedShowIndex = Index;
    if (Index == -1 && mUSBShowsModel->count() > 0)
    {
        emit adjustUSBSelectedShowIndex(0);
    }
    emit usbSelectedShowIndexChanged(mUSBSelectedShowIndex);
}

void cShowManagerFormBackend::setUSBKeyInserted(bool Inserted)
{
    if (Inserted == mUSBKeyInserted)
    {
        return;
    }
    if (!Inserted)
    {
        // Forgets the selection without a signal of its own. When shows are listed again, Rebuild
        // sees an index below 0 and picks the first: with three shows, min(0, 2) gives 0.
        mUSBSelectedShowIndex = -1;
    }
    mUSBKeyInserted = Inserted;
    emit usbKeyInsertedChanged(Inserted);
}

void cShowManagerFormBackend::USBHotplugChanged(bool USBPresent)
{
    // The list is refreshed before the flag changes, so whoever hears usbKeyInsertedChanged finds
    // the model already rebuilt.
    RefreshUSBShowsList();
    setUSBKeyInserted(USBPresent);
}

// ---------------------------------------------------------------- lists

void cShowManagerFormBackend::ShowsChanged(eShowLocation Location)
{
    switch (Location)
    {
    case SHOW_LOCATION_FACTORY:
    case SHOW_LOCATION_USER:
        RefreshSBCShowsList();
        break;
    case SHOW_LOCATION_USB:
        RefreshUSBShowsList();
        break;
    default:
        break;
    }
}

void cShowManagerFormBackend::RefreshSBCShowsList()
{
    QList<sShowKey> shows;
    if (mShowManagerClient != nullptr)
    {
        // Factory and user shows go into one list, so a change to either location fetches both.
        // This relies on the second GetShows adding to the list and not clearing it.
        mShowManagerClient->GetShows(shows, SHOW_LOCATION_FACTORY);
        mShowManagerClient->GetShows(shows, SHOW_LOCATION_USER);
    }
    SetSBCShows(shows);
}

void cShowManagerFormBackend::RefreshUSBShowsList()
{
    QList<sShowKey> shows;
    if (mShowManagerClient != nullptr)
    {
        mShowManagerClient->GetShows(shows, SHOW_LOCATION_USB);
    }
    SetUSBShows(shows);
}

// Returns a copy, which outlives the holder when the model is refilled. An index outside the model
// gives a default key, which Rebuild treats as no target.
sShowKey cShowManagerFormBackend::SelectedKey(const QQmlObjectListModel<cShowKeyHolder>* model, int index)
{
    const cShowKeyHolder* const holder = index >= 0 && index < model->count() ? model->at(index) : nullptr;
    return holder != nullptr ? holder->GetKey() : sShowKey();
}

// Returns the index to select after refilling the model. A valid target found in the new list
// wins, wherever it now stands; otherwise the old index is kept, cut down to the last show. With
// index 3 and two shows left, min(3, 1) gives 1; an empty list has last = -1 and gives -1.
int cShowManagerFormBackend::Rebuild(QQmlObjectListModel<cShowKeyHolder>* model, const QList<sShowKey>& shows,
                                     const sShowKey& target, int selected)
{
    int candidate = selected;
    QList<cShowKeyHolder*> holders;
    holders.reserve(shows.size());
    for (const sShowKey& key : shows)
    {
        holders.append(new cShowKeyHolder(key));
        if (target.IsValid() && key == target)
        {
            candidate = holders.size() - 1;
        }
    }
    // One reset: the page lays its list out once, not after a clear and again after the fill.
    model->replaceAll(holders);
    const int last = model->count() - 1;
    // A list that was empty selects its first show once it holds one.
    return candidate < 0 ? std::min(0, last) : std::min(candidate, last);
}

// Picks what to keep selected before the model is refilled: a waiting pending key first, else the
// show selected now. The pending key is used up by one refresh, even if the show is not in that
// list.
void cShowManagerFormBackend::SetSBCShows(const QList<sShowKey>& shows)
{
    // Drops one refresh whole, ahead of the pending key, so that key is still waiting for the
    // refresh after it.
    if (mSkipNextSBCRefresh)
    {
        mSkipNextSBCRefresh = false;
        return;
    }
    sShowKey target;
    // A show stored over another is selected once it is listed under its own name.
    if (mPendingSelectShowKey.IsValid() && !IsReplacing())
    {
        target = mPendingSelectShowKey;
        mPendingSelectShowKey = sShowKey();
    }
    else if (mSBCSelectedShowIndex >= 0 && mSBCShowsModel->count() > 0)
    {
        target = SelectedKey(mSBCShowsModel, mSBCSelectedShowIndex);
    }
    emit adjustSBCSelectedShowIndex(Rebuild(mSBCShowsModel, shows, target, mSBCSelectedShowIndex));
}

void cShowManagerFormBackend::SetUSBShows(const QList<sShowKey>& shows)
{
    sShowKey target;
    if (mPendingSelectUSBShowKey.IsValid() && !IsReplacing())
    {
        target = mPendingSelectUSBShowKey;
        mPendingSelectUSBShowKey = sShowKey();
    }
    else if (mUSBSelectedShowIndex >= 0 && mUSBShowsModel->count() > 0)
    {
        target = SelectedKey(mUSBShowsModel, mUSBSelectedShowIndex);
    }
    emit adjustUSBSelectedShowIndex(Rebuild(mUSBShowsModel, shows, target, mUSBSelectedShowIndex));
}

// Returns a reference so that callers can set or clear the key in place. Factory and user
// locations share the internal list's key.
sShowKey& cShowManagerFormBackend::PendingSelectKey(eShowLocation location)
{
    return location == SHOW_LOCATION_USB ? mPendingSelectUSBShowKey : mPendingSelectShowKey;
}

// Looks in one location only, USB or user, so a name carried by a factory show still counts as
// unique. Without a client there is nothing to compare with and the answer is true.
bool cShowManagerFormBackend::isShowNameUnique(QString ShowName, bool USBShow) const
{
    if (mShowManagerClient == nullptr)
    {
        return true;
    }
    const sShowKey key = TypedKey(ShowName, USBShow ? SHOW_LOCATION_USB : SHOW_LOCATION_USER);
    QList<sShowKey> shows;
    mShowManagerClient->GetShows(shows, key.mLocation);
    return !shows.contains(key);
}

// ---------------------------------------------------------------- checks and shared steps

bool cShowManagerFormBackend::HavePermission() const
{
    return cUserPermissionSource::CurrentUserHasPermission(nPermissions::SHOW_MANAGER);
}

// Tests the client before the permission, so after a true result callers use mShowManagerClient
// without a null test of their own. The action text goes only into the trace.
bool cShowManagerFormBackend::Permitted(const char* action) const
{
    if (mShowManagerClient == nullptr)
    {
        DEBUG_ERR_TRACE("Cannot %s: the show manager page has no show manager client", action);
        return false;
    }
    if (!cUserPermissionSource::CurrentUserHasPermission(nPermissions::SHOW_MANAGER))
    {
        DEBUG_ERR_TRACE("Cannot %s: the current user may not manage shows", action);
        return false;
    }
    return true;
}

bool cShowManagerFormBackend::IsUsableName(const QString& name, const char* action)
{
    if (!cShowManagerClient::IsSendableShowName(name))
    {
        DEBUG_ERR_TRACE("Cannot %s: \"%s\" is no show name", action, qUtf8Printable(name));
        return false;
    }
    return true;
}

void cShowManagerFormBackend::ShowProgress(const char* title)
{
    // The title is set before the popup shows, or it would open under the title of the action
    // before.
    setProgressTitle(tr(title));
    SetPopupInProgressVisible(true);
}

void cShowManagerFormBackend::HideProgress()
{
    SetPopupInProgressVisible(false);
}

// Locks or frees both screens alike. Either screen, or the holder itself, may be absent; what is
// absent is passed over.
void cShowManagerFormBackend::DisableScreenTransition(bool disable)
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    if (holder == nullptr)
    {
        return;
    }
    for (cUserInterfaceDialog* dialog : {holder->leftScreen(), holder->rightScreen()})
    {
        if (dialog != nullptr)
        {
            dialog->DisableScreenTransition(disable, false);
        }
    }
}

// ---------------------------------------------------------------- store

void cShowManagerFormBackend::requestShowStore()
{
    if (!Permitted("store a show"))
    {
        return;
    }
    // Nothing is stored yet: the answer goes back to the page as querySpaceQueryReceivedSignal,
    // and the store itself starts with storeShow.
    mStoreSpaceQueryPending = true;
    mShowManagerClient->SendDiskSpaceQuery(SHOW_LOCATION_USER);
}

// The answer does not say which query it belongs to, so the pending flags decide, the store's
// before the copy's. An answer that neither waits for is ignored.
void cShowManagerFormBackend::QueryShowSpaceReceivedSlot(bool EnoughSpace)
{
    if (mStoreSpaceQueryPending)
    {
        mStoreSpaceQueryPending = false;
        emit querySpaceQueryReceivedSignal(EnoughSpace);
    }
    else if (mCopySpaceQueryPending)
    {
        mCopySpaceQueryPending = false;
        if (!EnoughSpace)
        {
            emit showCopyResultSignal(COPY_SPACE_INSUFFICIENT);
        }
        else
        {
            CopyShowTo();
        }
    }
}

// Overwrite matters only when the name is taken among the user shows; with a free name the show is
// stored directly. StartReplace reports its own refusal, so that branch emits nothing here.
void cShowManagerFormBackend::storeShow(QString ShowName, bool Overwrite)
{
    if (!Permitted("store a show") || !IsUsableName(ShowName, "store a show"))
    {
        emit showArchiveRequestSignal(ARCHIVE_FILE_ERROR);
        return;
    }
    const sShowKey key = TypedKey(ShowName, SHOW_LOCATION_USER);
    if (Overwrite && !isShowNameUnique(ShowName))
    {
        if (StartReplace(key, true, nullptr))
        {
            ShowProgress("Storing Show");
        }
        return;
    }
    ShowProgress("Storing Show");
    if (!mShowManagerClient->CreateShow(key))
    {
        HideProgress();
        emit showArchiveRequestSignal(ARCHIVE_FILE_ERROR);
    }
}

void cShowManagerFormBackend::overwriteShow(cShowKeyHolder* Show)
{
    if (Show == nullptr || !Permitted("overwrite a show"))
    {
        return;
    }
    if (StartReplace(Show->GetKey(), true, nullptr))
    {
        ShowProgress("Overwriting Show");
    }
}

void cShowManagerFormBackend::UpdateStoreProgressSlot(int Progress)
{
    // Scales the byte to a fraction: 51 gives 0.2 and 255 gives 1.0. The signal goes out even if
    // the value is unchanged, unlike in SetPopupProgress.
    mPopupProgress = float(Progress) / kFullProgress;
    emit popupProgressChanged();
}

// During an overwrite this result is only the first step, so the page does not hear it;
// FinishReplace reports the end. If the store failed or the delete could not be sent, the old show
// is not deleted.
void cShowManagerFormBackend::ShowStoreResultSlot(eShowArchiveCompleteResult Result)
{
    if (mReplace.mStage == STORING_SPARE)
    {
        if (Result == ARCHIVE_COMPLETE_SUCCESS_RESULT)
        {
            // The new show is safe under its spare name: only now may the old one go.
            mReplace.mStage = DELETING_OLD;
            if (mShowManagerClient->DeleteShow(mReplace.mTarget))
            {
                return;
            }
        }
        FinishReplace(false);
        return;
    }
    HideProgress();
    emit showStoreResultSignal(Result);
}

void cShowManagerFormBackend::ShowArchiveRequestSlot(eShowArchiveRequestResult Result)
{
    if (Result != ARCHIVE_SUCCESS_RESULT)
    {
        // Nothing is stored: the popup has nothing to wait for, and the old show is untouched.
        if (mReplace.mStage == STORING_SPARE)
        {
            mReplace = sReplace();
        }
        // Cleared before the refreshes below, or the first of them would be swallowed. The pending
        // keys go too, so no later refresh jumps to a show that was never stored.
        mSkipNextSBCRefresh = false;
        mPendingSelectShowKey = sShowKey();
        mPendingSelectUSBShowKey = sShowKey();
        HideProgress();
        RefreshSBCShowsList();
        RefreshUSBShowsList();
    }
    emit showArchiveRequestSignal(Result);
}

// ---------------------------------------------------------------- putting a show in another's place

QString cShowManagerFormBackend::SpareName(eShowLocation location) const
{
    QList<sShowKey> shows;
    mShowManagerClient->GetShows(shows, location);
    // A spare left behind by a failed replace keeps its number: with "~Replacing 1" listed, the
    // next replace uses "~Replacing 2". The longest name, with 99, has 13 characters and fits the
    // limit of 16.
    for (int number = 1; number <= kSpareNames; ++number)
    {
        const QString name = QStringLiteral("~Replacing %1").arg(number);
        const bool taken = std::any_of(shows.cbegin(), shows.cend(), [&name](const sShowKey& key) {
            return key.mName.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (!taken)
        {
            return name;
        }
    }
    return QString();
}

// Starts the chain and returns true once the first request is sent. Renaming "A" over "B" runs as:
// "A" to "~Replacing 1", delete "B", "~Replacing 1" to "B". The source is read only for a rename,
// so a store passes null. A refusal is traced and signalled here, as a store or rename result, so
// callers must not signal it again.
bool cShowManagerFormBackend::StartReplace(const sShowKey& target, bool store, const cShowKeyHolder* source)
{
    const auto refuse = [this, store](const char* why) {
        DEBUG_ERR_TRACE("Cannot put a show in place of another: %s", why);
        if (store)
        {
            emit showArchiveRequestSignal(IsReplacing() ? ARCHIVE_REFUSED_AS_ALREADY_ARCHIVING : ARCHIVE_FILE_ERROR);
        }
        else
        {
            emit showRenameResultSignal(RENAME_FILE_ERROR);
        }
        return false;
    };
    if (IsReplacing())
    {
        return refuse("one is already under way");
    }
    const QString spare = SpareName(target.mLocation);
    if (spare.isEmpty())
    {
        return refuse("no spare name is free");
    }
    sReplace replace;
    replace.mStore = store;
    replace.mTarget = TypedKey(target.mName, target.mLocation);
    replace.mSpare = TypedKey(spare, target.mLocation);
    const bool sent = store ? mShowManagerClient->CreateShow(replace.mSpare)
                            : mShowManagerClient->RenameShow(source->GetKey(), spare);
    if (!sent)
    {
        return refuse("the request could not be sent");
    }
    replace.mStage = store ? STORING_SPARE : RENAMING_TO_SPARE;
    // Taken over only after the request was sent, so a refused start leaves no stage behind that
    // would claim later answers. The pending key waits until the replace ends, since the list
    // setters hold it back while IsReplacing is true.
    mReplace = replace;
    PendingSelectKey(target.mLocation) = replace.mTarget;
    return true;
}

// Ends the chain from any stage and reports it as a store or a rename, whichever began it. On
// failure the pending key is dropped and the selection follows the usual rules.
void cShowManagerFormBackend::FinishReplace(bool succeeded)
{
    const sReplace replace = mReplace;
    // Reset before the refresh below: while a stage is set, the list setters do not use the
    // pending key. The copy keeps the target, the spare and the stage reached for the trace and
    // the signals.
    mReplace = sReplace();
    if (!succeeded)
    {
        DEBUG_ERR_TRACE("Show \"%s\" not replaced; the new one %s", qUtf8Printable(replace.mTarget.mName),
                        replace.mStage == DELETING_OLD || replace.mStage == RENAMING_SPARE
                            ? qUtf8Printable(QStringLiteral("is kept as \"%1\"").arg(replace.mSpare.mName))
                            : "was not made");
        PendingSelectKey(replace.mTarget.mLocation) = sShowKey();
    }
    // The list stood still while the shows were swapped: it now selects the show in its place.
    if (replace.mTarget.mLocation == SHOW_LOCATION_USB)
    {
        RefreshUSBShowsList();
    }
    else
    {
        RefreshSBCShowsList();
    }
    if (replace.mStore)
    {
        HideProgress();
        emit showStoreResultSignal(succeeded ? ARCHIVE_COMPLETE_SUCCESS_RESULT : ARCHIVE_COMPLETE_ERROR_RESULT);
    }
    else
    {
        emit showRenameResultSignal(succeeded ? RENAME_SUCCESS_RESULT : RENAME_FILE_ERROR);
    }
}

// ---------------------------------------------------------------- copy

void cShowManagerFormBackend::requestShowCopy(cShowKeyHolder* Show, bool Overwrite)
{
    if (Show == nullptr || !Permitted("copy a show"))
    {
        return;
    }
    // The key is copied, as the holder may be gone when the answer comes. Space is asked for at
    // the destination: a USB show goes to the user shows, a factory or user show to USB.
    mCopyShowKey = Show->GetKey();
    mCopySpaceQueryPending = true;
    mCopyOverwrite = Overwrite;
    mShowManagerClient->SendDiskSpaceQuery(mCopyShowKey.mLocation == SHOW_LOCATION_USB ? SHOW_LOCATION_USER
                                                                                        : SHOW_LOCATION_USB);
}

// Runs up to twice for one copy. With overwrite the first run only deletes the show of the same
// name at the destination; ShowDeleteResultSlot clears mCopyOverwrite and calls again, and the
// second run copies.
void cShowManagerFormBackend::CopyShowTo()
{
    if (mCopyOverwrite)
    {
        mCopyAfterDeletePending = true;
        const eShowLocation destination =
            mCopyShowKey.mLocation == SHOW_LOCATION_FACTORY || mCopyShowKey.mLocation == SHOW_LOCATION_USER
                ? SHOW_LOCATION_USB
                : SHOW_LOCATION_USER;
        if (!mShowManagerClient->DeleteShow(TypedKey(mCopyShowKey.mName, destination)))
        {
            mCopyAfterDeletePending = false;
            emit showCopyResultSignal(COPY_FILE_ERROR);
        }
        return;
    }
    if (!mShowManagerClient->CopyShow(mCopyShowKey))
    {
        emit showCopyResultSignal(COPY_FILE_ERROR);
        return;
    }
    ShowProgress("Copying Show");
}

void cShowManagerFormBackend::ShowDeleteResultSlot(eShowDeleteResult Result)
{
    if (mReplace.mStage == DELETING_OLD)
    {
        // Gone already is as good as deleted; any other failure keeps the old show and the spare.
        if (Result == DELETE_FILE_ERROR ||
            !mShowManagerClient->RenameShow(mReplace.mSpare, mReplace.mTarget.mName))
        {
            FinishReplace(false);
            return;
        }
        mReplace.mStage = RENAMING_SPARE;
        return;
    }
    const bool copyWaits = mCopyAfterDeletePending;
    // Whatever the answer, the copy waited for this delete and waits no longer.
    mCopyAfterDeletePending = false;
    if (copyWaits && Result == DELETE_SUCCESS_RESULT)
    {
        // Without this CopyShowTo would send the delete again instead of copying.
        mCopyOverwrite = false;
        CopyShowTo();
    }
    emit showDeleteResultSignal(Result);
}

void cShowManagerFormBackend::ShowCopyResultSlot(eShowCopyResult Result)
{
    HideProgress();
    emit showCopyResultSignal(Result);
}

// ---------------------------------------------------------------- recall

void cShowManagerFormBackend::recallShow(cShowKeyHolder* Show, bool Legacy)
{
    if (Show == nullptr || !Permitted("recall a show"))
    {
        return;
    }
    // Kept as members because the recall may start much later. A second recall asked for while one
    // is deferred takes its place, so one recall follows, for the last show chosen.
    mRecallShowKey = Show->GetKey();
    mRecallLegacy = Legacy;
    DisableScreenTransition(true);
    if (mSystemBusyStatusClient != nullptr && mSystemBusyStatusClient->IsSystemBusy())
    {
        mRecallDeferred = true;
        return;
    }
    RecallShow();
}

void cShowManagerFormBackend::RecallShow()
{
    // Cleared first, so the next idle notice does not start the same recall again.
    mRecallDeferred = false;
    if (mSystemBusyStatusClient != nullptr)
    {
        mSystemBusyStatusClient->SetSystemBusy(true);
    }
    if (!mShowManagerClient->RecallShow(mRecallShowKey, mRecallLegacy))
    {
        // A request that could not be sent takes the path of a refused one, which clears the busy
        // state set above and frees the screens.
        ShowRecallRequestSlot(RECALL_SHOW_NOT_FOUND);
    }
}

// The busy client can report idle at any time; only a deferred recall makes it matter here.
void cShowManagerFormBackend::SystemBusyNotification(bool SystemBusy)
{
    if (!SystemBusy && mRecallDeferred && mShowManagerClient != nullptr)
    {
        RecallShow();
    }
}

// Frees the screens that ShowRecallRequestSlot leaves locked on a legacy result. Going ahead
// instead means calling recallShow again with Legacy set.
void cShowManagerFormBackend::cancelLegacyRecall()
{
    DisableScreenTransition(false);
}

void cShowManagerFormBackend::ShowRecallRequestSlot(eShowRecallRequestResult Result)
{
    if (Result != RECALL_SUCCESS_RESULT)
    {
        if (mSystemBusyStatusClient != nullptr)
        {
            mSystemBusyStatusClient->SetSystemBusy(false);
        }
        // No recall follows, so the screens may move again; the legacy question decides for itself.
        if (Result != RECALL_LEGACY_VERSION_RESULT)
        {
            DisableScreenTransition(false);
        }
        emit showRecallRequestResultSignal(Result);
        return;
    }
    ShowProgress("Recalling Show");
    emit showRecallRequestResultSignal(RECALL_SUCCESS_RESULT);
}

void cShowManagerFormBackend::ShowRecallResultSlot(eShowRecallCompleteResult Result)
{
    HideProgress();
    emit showRecallResultSignal(Result);
}

// ---------------------------------------------------------------- delete and rename

void cShowManagerFormBackend::deleteShow(cShowKeyHolder* Show)
{
    if (Show == nullptr || !Permitted("delete a show"))
    {
        return;
    }
    mShowManagerClient->DeleteShow(Show->GetKey());
}

// Factory shows are turned down without a signal, an unusable name with RENAME_FILE_ERROR.
// Overwrite leads to a replace only if another show at the same location has the name.
void cShowManagerFormBackend::renameShow(cShowKeyHolder* Show, QString ShowName, bool Overwrite)
{
    if (Show == nullptr || Show->factoryShow() || !Permitted("rename a show"))
    {
        return;
    }
    if (!IsUsableName(ShowName, "rename a show"))
    {
        emit showRenameResultSignal(RENAME_FILE_ERROR);
        return;
    }
    const sShowKey target = TypedKey(ShowName, Show->GetKey().mLocation);
    // A show renamed to its own name must not enter the replace, whose target would be the show
    // itself; it goes out as a plain rename.
    if (Overwrite && target != Show->GetKey())
    {
        QList<sShowKey> shows;
        mShowManagerClient->GetShows(shows, target.mLocation);
        if (shows.contains(target))
        {
            StartReplace(target, false, Show);
            return;
        }
    }
    if (!mShowManagerClient->RenameShow(Show->GetKey(), ShowName))
    {
        emit showRenameResultSignal(RENAME_FILE_ERROR);
    }
}

// The stage tells whose answer this is: the move to the spare name, the move to the final name, or
// a plain rename, which is passed straight to the page. Only the first failing leaves both shows
// as they were; if the last fails, the new show stays under its spare name.
void cShowManagerFormBackend::ShowRenameResultSlot(eShowReNameResult Result)
{
    switch (mReplace.mStage)
    {
    case RENAMING_TO_SPARE:
        if (Result != RENAME_SUCCESS_RESULT)
        {
            // Nothing moved: the show keeps its name and the other show stays.
            PendingSelectKey(mReplace.mTarget.mLocation) = sShowKey();
            mReplace = sReplace();
            emit showRenameResultSignal(Result);
            return;
        }
        mReplace.mStage = DELETING_OLD;
        if (!mShowManagerClient->DeleteShow(mReplace.mTarget))
        {
            FinishReplace(false);
        }
        return;
    case RENAMING_SPARE:
        FinishReplace(Result == RENAME_SUCCESS_RESULT);
        return;
    default:
        emit showRenameResultSignal(Result);
        return;
    }
}

// ---------------------------------------------------------------- the connected unit

void cShowManagerFormBackend::requestShowUpload(cShowKeyHolder* Show, bool Overwrite)
{
    Q_UNUSED(Overwrite);
    if (Show != nullptr && Permitted("upload a show"))
    {
        mShowManagerClient->UploadShow(Show->GetKey());
    }
}

void cShowManagerFormBackend::requestShowDownload(cShowKeyHolder* Show, bool Overwrite)
{
    Q_UNUSED(Overwrite);
    if (Show != nullptr && Permitted("download a show"))
    {
        mShowManagerClient->DownloadShow(Show->GetKey());
    }
}

void cShowManagerFormBackend::requestRecallOnRemote(cShowKeyHolder* Show, bool Legacy)
{
    if (Show != nullptr && Permitted("recall a show on the connected unit"))
    {
        mShowManagerClient->RecallShowOnRemoteUnit(Show->GetKey(), Legacy);
    }
}

void cShowManagerFormBackend::requestStoreOnRemote(QString ShowName, bool OverWrite)
{
    if (!Permitted("store a show on the connected unit") || !IsUsableName(ShowName, "store a show"))
    {
        return;
    }
    const sShowKey key = TypedKey(ShowName, SHOW_LOCATION_USER);
    if (OverWrite)
    {
        // The key and the flag are set before the delete is sent: the next internal refresh is
        // skipped, and the one after it looks for this key.
        mPendingSelectShowKey = key;
        mSkipNextSBCRefresh = true;
        mShowManagerClient->DeleteShow(key);
    }
    mShowManagerClient->StoreShowOnRemoteUnit(key);
}
