#pragma once

// The touch screen's proxy of one "Show File Manager": its four show lists
// (factory, user, USB, internal) and the user's show operations as messages.
// Replies and informs arrive on the syscall thread and leave as Qt signals,
// which the show pages hear queued on the GUI thread. The lists and the
// current show name are guarded by mListMutex; the transmit queue by
// mQueueMutex; the two are never held together. Made under the message-poll
// lock by its owner (the UI manager holder or the editor application), which
// calls DestroyDrivers under that lock before deleting it.
#include "JVNet/Core/SeekObject.h"
#include "JVNet/Core/Types.h"
#include "Surface/Core/ShowManagement/ShowFileManager.h"
#include "Surface/Core/ShowManagement/ShowKey.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

#include <array>
#include <atomic>
#include <deque>
#include <string>

class cJVNetMessage;

Q_DECLARE_METATYPE(eShowLocation)

class cShowManagerClient : public QObject, public cSeekObject
{
    Q_OBJECT
    Q_PROPERTY(int archiveProgress READ GetArchiveProgress WRITE SetArchiveProgress NOTIFY ArchiveProgressUpdated)
    Q_PROPERTY(int restoreProgress READ GetRestoreProgress WRITE SetRestoreProgress NOTIFY RestoreProgressUpdated)
public:
    static constexpr const char* kName = "Show Manager Client";
    static constexpr const char* kEditorLocalName = "Editor Local Show Manager Client";
    static constexpr const char* kEditorRemoteName = "Editor Remote Show Manager Client";
    static constexpr UWORD kNumberOfParameters = 15;

    enum eTransmitTask
    {
        DELETE_TASK = 0,
        ADD_TASK = 1,
        RENAME_TASK = 2,
        COPY_TASK = 3,
        RECALL_TASK = 4,
        EMPTY_TASK = 5
    };

    struct sTransmitTask
    {
        sTransmitTask() = default;
        sTransmitTask(eTransmitTask task, sShowKey key, bool flag) : mTask(task), mKey(std::move(key)), mFlag(flag) {}
        sTransmitTask(sShowKey key, QString newName) : mTask(RENAME_TASK), mKey(std::move(key)), mNewName(std::move(newName)) {}

        eTransmitTask mTask = EMPTY_TASK;
        sShowKey mKey;
        QString mNewName;
        bool mFlag = false;
    };

    // local: the show file manager of this process; else the connected surface's.
    cShowManagerClient(const char* name, bool local, QObject* parent);
    ~cShowManagerClient() override;

    // Caller holds the message-poll lock.
    void DestroyDrivers();

    // Syscall thread.
    void EntrypointMessage(cJVNetMessage& message) override;
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;
    void ActionTick() override;

    // Any thread; each copies under the list mutex. An unlisted location gives nothing.
    void GetShows(QList<sShowKey>& shows, eShowLocation location) const;
    QList<sShowKey> GetShowsList(eShowLocation location) const;
    bool DoesShowExist(const sShowKey& key) const;
    QString GetCurrentShowName() const;

    // GUI thread: queued for the next tick. False, with a trace, for a name that may not be sent.
    bool DeleteShow(const sShowKey& key);
    bool CreateShow(const sShowKey& key);
    bool RenameShow(const sShowKey& key, const QString& newName);
    bool CopyShow(const sShowKey& key);
    bool RecallShow(const sShowKey& key, bool legacy);

    // GUI thread: sent at once, each in a message of its own, under the message-poll lock.
    bool SendDiskSpaceQuery(eShowLocation location);
    bool UploadShow(const sShowKey& key);
    bool DownloadShow(const sShowKey& key);
    bool RecallShowOnRemoteUnit(const sShowKey& key, bool legacy);
    bool StoreShowOnRemoteUnit(const sShowKey& key);

    int GetArchiveProgress() const { return mArchiveProgress.load(); }
    int GetRestoreProgress() const { return mRestoreProgress.load(); }
    void SetArchiveProgress(int progress) { mArchiveProgress.store(UBYTE(progress & 0xFF)); }
    void SetRestoreProgress(int progress) { mRestoreProgress.store(UBYTE(progress & 0xFF)); }

    // A show name the manager can take as a file name: not empty, not "." or "..", no '/', '\', ':',
    // NUL or control character, every character Latin-1, at most 16 of them.
    static bool IsSendableShowName(const QString& name);
    // The location has a list: 0, 1, 2 or 4.
    static bool IsListedLocation(int location);

signals:
    void ShowsChanged(eShowLocation ShowLocation);
    void ShowArchived(nShowManager::eShowArchiveCompleteResult Result);
    void ShowRecalled(QString ShowName);
    void ShowRecallComplete(nShowManager::eShowRecallCompleteResult Result);
    void ShowArchiveResultRecieved(nShowManager::eShowArchiveRequestResult Result);
    void ShowRecallResultRecieved(nShowManager::eShowRecallRequestResult Result);
    void ShowDeleteResultRecieved(nShowManager::eShowDeleteResult Result);
    void ShowRenameResultRecieved(nShowManager::eShowReNameResult Result);
    void ShowCopyResultRecieved(nShowManager::eShowCopyResult Result);
    void QueryShowSpaceResponseReceived(bool EnoughSpace);
    void ArchiveProgressUpdated(UBYTE Progress);
    void RestoreProgressUpdated(UBYTE Progress);
    void fileProgressChanged();
    void showUploadComplete();

private:
    struct sHandler
    {
        UWORD mMethod;
        UWORD mMinimumLength;
        void (cShowManagerClient::*mHandle)(const cJVNetMessage&);
    };
    static const sHandler kHandlers[];

    void CreateAssignments(bool local);
    bool Queue(const sTransmitTask& task);
    void SendTask(const sTransmitTask& task);
    // Addressed to the peer from this object; caller holds the message-poll lock or is the syscall thread.
    void Send(cJVNetMessage& message);
    bool SendTransfer(UWORD method, const sShowKey& key, bool legacy);
    void RequestList();
    // The list of a listed location; null for any other.
    QList<sShowKey>* ListOf(int location);
    // Changes a location's list under the list lock; the list is told changed when edit says so.
    template <typename tEdit>
    void EditList(int location, tEdit edit);
    const QList<sShowKey>* ListOf(int location) const;

    void HandleArchiveResult(const cJVNetMessage& message);
    void HandleRecallResult(const cJVNetMessage& message);
    void HandleDeleteResult(const cJVNetMessage& message);
    void HandleRenameResult(const cJVNetMessage& message);
    void HandleCopyResult(const cJVNetMessage& message);
    void HandleSpaceResult(const cJVNetMessage& message);
    void RemoveShowsByLocation(const cJVNetMessage& message);
    void AddShow(const cJVNetMessage& message);
    void RemoveShow(const cJVNetMessage& message);
    void HandleArchiveComplete(const cJVNetMessage& message);
    void HandleRecallComplete(const cJVNetMessage& message);
    void HandleArchiveProgress(const cJVNetMessage& message);
    void HandleRestoreProgress(const cJVNetMessage& message);
    void HandleReady(const cJVNetMessage& message);
    void HandleDiskUsage(const cJVNetMessage& message);
    void HandleReceivedShow(const cJVNetMessage& message);

    std::string mPeerName;
    mutable QMutex mListMutex{QMutex::Recursive};
    std::array<QList<sShowKey>, 4> mLists;
    QString mCurrentShowName;
    // The peer's connection ID (high half) and handle: written on the syscall thread, read on both.
    std::atomic<ULONG> mPeerAddress{0xFFFFFFFF};
    bool mManagerReady = false;
    QMutex mQueueMutex{QMutex::Recursive};
    std::deque<sTransmitTask> mQueue;
    std::atomic<bool> mPending{false};
    std::atomic<UBYTE> mArchiveProgress{0};
    std::atomic<UBYTE> mRestoreProgress{0};
};
