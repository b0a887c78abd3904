#pragma once

// The touch screen's copy of every library of the surface's "Library File Manager" (factory, local
// and USB), kept in step with it, and the pages' library operations: store, overwrite, recall,
// rename, copy, delete, upload and download. Storing and recalling reach the engine objects one at a
// time through a command queue and a small state machine; changes the server must hear of wait as
// transmit tasks for the next action tick.
//
// Threads: the GUI thread calls the page operations; the syscall thread delivers messages, found
// answers, ticks and ended connections. Locks, always in this order: the global message-poll lock
// (held by the syscall thread for every delivery, and taken by the page operations that seek or
// send), then mMutex, which guards the lists, the command queue, the seeks and the transmit tasks.
// Nothing is sent to another unit and no signal is emitted under mMutex: LibraryChangedSignal is
// always emitted on the client's own (GUI) thread, from its event loop.
//
// Made by its owner under the message-poll lock; DestroyDrivers, under that lock, before deleting it.
#include "Common/Surface/LibraryData.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/SeekObject.h"
#include "JVNet/Core/Types.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class cLibraryManagerClient : public QObject, public cSeekObject
{
    Q_OBJECT
public:
    static constexpr const char* kName = "Library Manager Client";
    static constexpr const char* kEditorLocalName = "Editor Local Library Manager Client";
    static constexpr const char* kEditorRemoteName = "Editor Remote Library Manager Client";
    static constexpr const char* kServerName = "Library File Manager";
    static constexpr UWORD kNumberOfParameters = 15;
    static constexpr int kMaximumLocalLibraries = 250;
    // Ticks a seek or a status request may stay unanswered before it counts as failed (5 s).
    static constexpr int kAnswerTimeOutTicks = 250;
    static constexpr UWORD kKeyBlockLength = 21;
    static constexpr UWORD kUpdateMessageLength = 41;
    static constexpr int kMaximumSeekPathBytes = 127;

    enum eMethod : UWORD
    {
        M_SET_STATUS = 10,
        M_GET_STATUS = 11,
        M_SET_RTA_STATUS = 20,
        M_GET_RTA_STATUS = 21,
        M_SYNC_FACTORY = 256,
        M_SYNC_LOCAL = 257,
        M_SYNC_USB = 258,
        M_FACTORY_LIBRARY = 259,
        M_LOCAL_CLEARED = 4096,
        M_LOCAL_DELETED = 4097,
        M_LOCAL_LIBRARY = 4098,
        M_LOCAL_UPDATED = 4099,
        M_USB_CLEARED = 4101,
        M_USB_DELETED = 4102,
        M_USB_LIBRARY = 4103,
        M_USB_UPDATED = 4104,
        M_LIBRARIES_READY = 4106,
        M_UPLOAD_REQUEST = 4107,
        M_DOWNLOAD_REQUEST = 4109,
    };

    enum eLibraryReNameResult
    {
        RENAME_OK = 0,
        RENAME_NAME_NOT_UNIQUE = 1,
        RENAME_LIBRARY_NOT_FOUND = 2,
    };
    Q_ENUM(eLibraryReNameResult)
    enum eLibraryCopyResult
    {
        COPIED_OK = 0,
        COPY_NAME_NOT_UNIQUE = 1,
        COPY_LIBRARY_NOT_FOUND = 2,
    };
    Q_ENUM(eLibraryCopyResult)

    enum eTransmitTask
    {
        DELETE_TASK = 0,
        ADD_TASK = 1,
        UPDATE_TASK = 2,
        NO_TASK = 3,
    };
    enum eEvent
    {
        EVENT_SUCCESS = 0,
        EVENT_FAILURE = 1,
    };
    enum eState : UBYTE
    {
        STORE_SEEKING = 0,
        STORE_AWAITING_STATUS = 1,
        RECALL_SEEKING = 2,
        IDLE = 4,
    };

    struct sLibraryCommand
    {
        sLibraryCommand(sLibraryKey key, nLibrary::eObject object, QString objectName, bool overwrite)
            : mKey(std::move(key)), mObject(object), mObjectName(std::move(objectName)), mOverwrite(overwrite)
        {
        }
        virtual ~sLibraryCommand() = default;
        UBYTE GetLibraryDataIndex() const { return mKey.GetLibraryObjectIndex(mObject); }

        sLibraryKey mKey;
        nLibrary::eObject mObject;
        QString mObjectName;
        // Part of an overwrite, whose data is kept aside until every object has answered.
        bool mOverwrite;
    };
    struct sLibraryStoreCommand : sLibraryCommand
    {
        using sLibraryCommand::sLibraryCommand;
    };
    struct sLibraryRecallCommand : sLibraryCommand
    {
        using sLibraryCommand::sLibraryCommand;
    };

    struct sTransmitTask
    {
        sTransmitTask() = default;
        sTransmitTask(eTransmitTask task, sLibraryKey key) : mTask(task), mKey(std::move(key)) {}
        sTransmitTask(sLibraryKey key, sLibraryKey newKey)
            : mTask(UPDATE_TASK), mKey(std::move(key)), mNewKey(std::move(newKey))
        {
        }

        eTransmitTask mTask = NO_TASK;
        sLibraryKey mKey;
        sLibraryKey mNewKey;
    };

    // The command machine's table: next state and action, by state and event.
    struct sTransition
    {
        eState mNextState;
        UBYTE mAction;
    };

    // local: the library file manager of this process; otherwise the connected surface's.
    cLibraryManagerClient(const char* name, bool local, QObject* parent);
    ~cLibraryManagerClient() override;

    // Under the message-poll lock.
    void DestroyDrivers();
    // The uncreatable QML type, in both modules the pages import; once per program.
    static void RegisterQmlTypes();

    // Syscall thread.
    void EntrypointMessage(cJVNetMessage& message) override;
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;
    void ActionTick() override;
    void ConnectionTerminated(UWORD connectionId, bool lostComms) override;
    // Syscall thread, or with the message-poll lock held.
    void ProcessEvent(eEvent event, cJVNetMessage* message);

    // GUI thread.
    void CreateLibrary(const sLibraryKey& key, const QList<QString>& objectNames);
    void UpdateLibrary(const sLibraryKey& key, const QList<QString>& objectNames);
    void RecallObjectFromLibrary(const sLibraryKey& key, nLibrary::eObject object, const QString& objectName);
    void DeleteLibrary(const sLibraryKey& key);
    eLibraryCopyResult CopyLibrary(const sLibraryKey& key, nLibrary::eLocation location);
    eLibraryReNameResult ReNameLibrary(const sLibraryKey& key, const QString& newName);
    void SendUploadMessage(const sLibraryKey& key);
    void SendDownloadMessage(const sLibraryKey& key);

    // Any thread.
    bool CheckLibraryIsUnique(const sLibraryKey& key) const;
    void GetLibraries(QList<sLibraryKey>& keys, nLibrary::eLocation location) const;
    void GetLibraries(QList<sLibraryKey>& keys, nLibrary::eLocation location, nLibrary::eType type) const;
    // Points into the list: valid until the next change, which comes on the syscall thread.
    cLibraryData* GetLibraryData(const sLibraryKey& key) const;
    QList<QList<UBYTE>> GetCopyOfLibraryDataList(const sLibraryKey& key) const;
    bool wouldOverwrite(const QString& name, nLibrary::eType type) const;
    bool GetLibraryKeyFromName(const QString& name, nLibrary::eType type, sLibraryKey& key) const;
    Q_INVOKABLE bool localLibraryMemoryFree() const;
    // The 21 bytes naming a library: the name's first 18 bytes (local 8-bit, or UTF-8) and a NUL,
    // the location, the type.
    static std::vector<UBYTE> KeyBlock(const sLibraryKey& key, bool utf8);
    // A key block's key; false, with a trace, for a name without its NUL, a location beyond the
    // three lists or a byte that is no library type.
    static bool ReadKey(const cJVNetMessage& message, sLibraryKey& key);
    // A library message's objects; false, with a trace, when its counts run past its length.
    static bool ReadObjects(const cJVNetMessage& message, QList<QList<UBYTE>>& objects);
    // Takes the library when its key is unique in its location's list.
    bool AddLibrary(cLibraryData* library);
    void RemoveLibrariesByLocation(nLibrary::eLocation location);

    eState GetState() const;
    int GetQueuedCommandCount() const;
    UWORD GetServerHandle() const;
    const std::string& GetServerPath() const { return mServerPath; }

signals:
    void LibraryChangedSignal(nLibrary::eLocation LibraryLocation);

private:
    enum eSeekPurpose
    {
        SEEK_SERVER,
        SEEK_COMMAND_OBJECT,
    };
    struct sSeek
    {
        eSeekPurpose mPurpose;
        std::string mPath;
    };
    // An overwrite's fresh data, committed to the library only once every named object has answered.
    struct sOverwrite
    {
        sLibraryKey mKey;
        QList<QList<UBYTE>> mData;
        int mRemaining;
    };
    struct sHandler
    {
        UWORD mMethod;
        UWORD mMinimumLength;
        void (cLibraryManagerClient::*mHandle)(const cJVNetMessage&);
    };
    static const sHandler kHandlers[];
    static const sTransition kFSM[5][2];

    void CreateAssignments(bool local);

    // Lists; caller holds mMutex.
    QList<cLibraryData*>* ListOf(int location);
    const QList<cLibraryData*>* ListOf(int location) const;
    cLibraryData* Find(const sLibraryKey& key) const;
    void Remove(cLibraryData* library);
    void CountLocal();
    void NotifyChanged(nLibrary::eLocation location);
    void QueueTask(const sTransmitTask& task);
    bool HasPendingTask(const sLibraryKey& key, bool removed) const;

    // Seeks, one open at a time; caller holds the message-poll lock and mMutex.
    void QueueSeek(eSeekPurpose purpose, const std::string& path);
    void StartNextSeek();
    void ServerFound(UWORD connectionId, UWORD handle);
    void SendSyncRequests();
    void Send(UWORD connectionId, UWORD destination, UWORD method, const std::vector<UBYTE>& data = {});
    void FlushOutbox();

    // The command machine; caller holds the message-poll lock and mMutex.
    void AddObjects(const sLibraryKey& key, const QList<QString>& objectNames, bool overwrite);
    void StartFirstCommand();
    void ProcessNextCommand();
    void RunAction(UBYTE action, cJVNetMessage* message);
    void SendStatusRequest();
    void StoreStatus(const cJVNetMessage& message);
    void GetStatusFailed();
    void SendSetStatus();
    void SetStatusFailed();
    void ObjectNotFound();
    sOverwrite* FindOverwrite(const sLibraryKey& key);
    // Drops the overwrite and its queued commands; the library keeps what it had, and is told changed.
    void AbandonOverwrite(const sLibraryKey& key, const char* why);
    void CommitOverwrite(const sLibraryKey& key);
    void ClearCommands(const char* why);
    bool IsFromAwaitedObject(const cJVNetMessage& message) const;

    // Received messages; syscall thread.
    void ReceiveLibrary(const cJVNetMessage& message);
    void ReceiveLocalCleared(const cJVNetMessage& message);
    void ReceiveUSBCleared(const cJVNetMessage& message);
    void ReceiveDelete(const cJVNetMessage& message);
    void ReceiveUpdate(const cJVNetMessage& message);
    void ReceiveReady(const cJVNetMessage& message);
    void SendTransfer(UWORD method, const sLibraryKey& key);
    // A transmit task's message, addressed to the inform list; false when there is nothing to send.
    bool BuildTaskMessage(const sTransmitTask& task, cJVNetMessage& message) const;
    bool BuildDeleteMessage(const sLibraryKey& key, cJVNetMessage& message) const;
    bool BuildAddMessage(const sLibraryKey& key, cJVNetMessage& message) const;
    bool BuildUpdateMessage(const sTransmitTask& task, cJVNetMessage& message) const;

    void TraceNotFound(const sLibraryKey& key, bool alias = false) const;
    void TraceNotUnique(const sLibraryKey& key, bool alias = false) const;

    std::string mServerPath;
    mutable QMutex mMutex{QMutex::Recursive};
    QList<cLibraryData*> mFactoryLibraries;
    QList<cLibraryData*> mLocalLibraries;
    QList<cLibraryData*> mUSBLibraries;
    std::deque<std::unique_ptr<sLibraryCommand>> mCommands;
    UWORD mServerConnectionId = 0xFFFF;
    UWORD mServerHandle = 0xFFFF;
    bool mSeekingServer = true;
    bool mSynchronisationEnabled = false;
    UWORD mObjectHandle = 0xFFFF;
    UWORD mObjectConnectionId = 0xFFFF;
    eState mState = IDLE;
    bool mAwaitingStatus = false;
    bool mTransmitTasksPending = false;
    std::deque<sTransmitTask> mTransmitTasks;
    std::deque<sSeek> mSeeks;
    bool mSeekOpen = false;
    int mSeekTicks = 0;
    int mStatusTicks = 0;
    std::vector<sOverwrite> mOverwrites;
    // Messages built under mMutex, sent once it is let go.
    std::vector<cJVNetMessage> mOutbox;
    // Read by QML without the lock.
    std::atomic<int> mLocalCount{0};
};
