#pragma once

// "Show File Manager": stores the whole system as one show archive (every
// component writes its files into a temporary show folder, which is then
// packed), keeps the show lists of the factory, user, USB and internal
// locations, deletes, renames and copies shows, and recalls one: unpack,
// check, wait for the show-recall activation grant, send the mixer and input
// configurations, then every other component in list order.
//
// Threads: messages and ticks on the syscall thread. The store's and the
// recall's own disk steps (the show folder made, the components' files
// written, the unpack and its reads, the temporary folder's removal) and the
// deletes, renames and copies of show files run on the show files' disk
// worker (nShowFileWriter), which reports each by the file worker's work-done
// note; a request is answered once its (first) step is done. The pack runs
// on a worker thread of its own, started from the queued StartShowCompression
// signal (sent once the poll lock is let go) on the thread that owns the
// object, so that thread's event loop is never held up; its end comes back as
// a message to itself (method 264).
// The owner creates it, and calls DestroyDrivers, under the message-poll lock;
// the destructor waits for a pack under way and takes no lock meanwhile.
// Lock order: the message-poll lock, then mPackMutex (which is held for no wait);
// the disk worker's reports (mDiskReports) are taken under the poll lock alone.
// Shows travel between units as files (ShowFileManagerTransfer.cpp): at most one
// file sender at a time, and one show being received, written by a file worker
// that hands each answer back through the receipt's own lock (taken alone).
#include "Common/ArchiveManager.h"
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/JVNetFileWorker.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/SystemBusyTrigger.h"
#include "JVNet/Core/Types.h"
#include "Surface/Core/ShowManagement/ShowArchiverTable.h"
#include "Surface/Core/ShowManagement/ShowFileWriter.h"
#include "Surface/Core/ShowManagement/ShowFolderFile.h"
#include "Surface/Core/ShowManagement/ShowKey.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QString>

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class cArchiverRestorerBase;
class cGainTrackingArchiverRestorer;
class cJVNetFileSenderBase;
class cShowDownloadSeekObject;
struct sShowReceipt;

namespace nShowManager
{
Q_NAMESPACE
enum eShowArchiveRequestResult : UBYTE
{
    ARCHIVE_SUCCESS_RESULT = 0,
    ARCHIVE_NAME_NOT_UNIQUE = 1,
    ARCHIVE_FILE_ERROR = 2,
    ARCHIVE_INVALID_LOCATION = 3,
    ARCHIVE_REFUSED_AS_SHOW_RECALLING = 4,
    ARCHIVE_REFUSED_AS_ALREADY_ARCHIVING = 5
};
Q_ENUM_NS(eShowArchiveRequestResult)
enum eShowArchiveCompleteResult : UBYTE
{
    ARCHIVE_COMPLETE_SUCCESS_RESULT = 0,
    ARCHIVE_COMPLETE_ERROR_RESULT = 1
};
Q_ENUM_NS(eShowArchiveCompleteResult)
enum eShowRecallRequestResult : UBYTE
{
    RECALL_SUCCESS_RESULT = 0,
    RECALL_EXTRACT_FAIL_RESULT = 1,
    RECALL_CORRUPT_SHOW_RESULT = 2,
    RECALL_INVALID_VERSION_RESULT = 3,
    RECALL_SHOW_NOT_FOUND = 4,
    RECALL_LEGACY_VERSION_RESULT = 5,
    RECALL_SHOW_ALREADY_PENDING = 6,
    RECALL_REFUSED_AS_SHOW_BEING_STORED = 7
};
Q_ENUM_NS(eShowRecallRequestResult)
enum eShowRecallCompleteResult : UBYTE
{
    RECALL_COMPLETE_SUCCESS_RESULT = 0,
    RECALL_COMPLETE_ERROR_RESULT = 1
};
Q_ENUM_NS(eShowRecallCompleteResult)
enum eShowDeleteResult : UBYTE
{
    DELETE_SUCCESS_RESULT = 0,
    DELETE_FILE_ERROR = 1,
    DELETE_SHOW_NOT_FOUND = 2
};
Q_ENUM_NS(eShowDeleteResult)
enum eShowCopyResult : UBYTE
{
    COPIED_OK = 0,
    COPY_NAME_NOT_UNIQUE = 1,
    COPY_FILE_ERROR = 2,
    COPY_SHOW_NOT_FOUND = 3,
    COPY_SPACE_INSUFFICIENT = 4
};
Q_ENUM_NS(eShowCopyResult)
enum eShowReNameResult : UBYTE
{
    RENAME_SUCCESS_RESULT = 0,
    RENAME_NAME_NOT_UNIQUE = 1,
    RENAME_FILE_ERROR = 2,
    RENAME_SHOW_NOT_FOUND = 3
};
Q_ENUM_NS(eShowReNameResult)
} // namespace nShowManager

// One listed show file and its key.
class cShow
{
public:
    cShow(const QFileInfo& file, eShowLocation location);
    void CreateShowKey(eShowLocation location);
    // Its path for a rename to newName: "<its folder>/<newName>.tar.gz".
    QString RenamedPath(const QString& newName) const;
    // Its file has been renamed to newPath.
    void Renamed(const QString& newPath);
    const QFileInfo& GetFile() const { return mFile; }
    const sShowKey& GetKey() const { return mKey; }

private:
    QFileInfo mFile;
    sShowKey mKey;
};

// What a recall needs of the engine: its current configurations and a way to send them.
class cShowEngineConfigurations
{
public:
    virtual ~cShowEngineConfigurations() = default;
    virtual sMixerConfigurationSettings GetMixerConfiguration() const = 0;
    virtual sInputConfigurationSettings GetInputConfiguration() const = 0;
    // Both marked as set by a show recall.
    virtual void SendMixerConfiguration(const sMixerConfigurationSettings& settings) = 0;
    virtual void SendInputConfiguration(const sInputConfigurationSettings& settings) = 0;
    // Scene -2 on the surface, then the engine; nothing while no scene manager is here.
    virtual void RecallCurrentSettings() {}
    // A show is being recalled: the scene manager forgets the last scenes recalled and the undo scenes.
    virtual void ShowRecalled() {}
};

class cShowFileManager : public QObject,
                         public cNetObject,
                         public cArchiveProgressListener,
                         public cSystemBusyTrigger
{
    Q_OBJECT
public:
    static constexpr const char* kName = "Show File Manager";
    static constexpr UWORD kNumberOfParameters = 15;
    static constexpr UBYTE CURRENT_SHOW_VERSION = 4;
    static constexpr UBYTE MINIMUM_SHOW_VERSION = 1;
    static constexpr const char* SHOW_FOLDER = "Show";
    static constexpr const char* PRODUCT_SHOW_VERSION_PREFIX = "Trelon-";
    static constexpr const char* kVersionFile = "Version.dat";
    // A pack under way writes here, renamed to the show's name when done: never listed.
    static constexpr const char* kStoringSuffix = ".storing";
    static constexpr const char* kClearingSuffix = ".clearing";
    static constexpr qint64 kMinimumFreeSpace = 104857600;
    static constexpr const char* kUploaderName = "SHOWFILE_UPLOADER_NAME";
    // A show arriving is written in this sub-folder of its location's folder, never listed, and
    // moved beside the listed shows only when complete and its name is still free.
    static constexpr const char* kReceivingFolder = ".Receiving";

    enum eMethod : UWORD
    {
        SYNC_METHOD = 256,
        STORE_METHOD = 257,
        RECALL_METHOD = 258,
        DELETE_METHOD = 259,
        RENAME_METHOD = 260,
        COPY_METHOD = 261,
        SPACE_METHOD = 262,
        STORE_REPLY = 263,
        STORE_DONE_METHOD = 264,
        RECALL_REPLY = 265,
        DELETE_REPLY = 266,
        RENAME_REPLY = 267,
        COPY_REPLY = 268,
        SPACE_REPLY = 269,
        UPLOAD_TO_HOST_METHOD = 270,
        DOWNLOAD_FROM_HOST_METHOD = 271,
        UPLOAD_TO_RECALL_METHOD = 272,
        STORE_AND_DOWNLOAD_METHOD = 273,
        RECEIVE_USER_FIRST_METHOD = 274,
        RECEIVE_USER_REST_METHOD = 275,
        RECEIVE_RECALL_FIRST_METHOD = 276,
        RECEIVE_RECALL_REST_METHOD = 277,
        RECEIVE_LEGACY_RECALL_FIRST_METHOD = 278,
        RECEIVE_LEGACY_RECALL_REST_METHOD = 279,
        UPLOAD_TO_REQUESTER_METHOD = 280,
        STORE_AND_UPLOAD_METHOD = 281,
        LIST_RESEND_PARAMETER = 0x1000,
        SHOW_ADDED_PARAMETER = 0x1001,
        SHOW_REMOVED_PARAMETER = 0x1002,
        STORE_COMPLETE_PARAMETER = 0x1003,
        RECALL_COMPLETE_PARAMETER = 0x1004,
        SHOW_NAME_PARAMETER = 0x1005,
        USB_HOTPLUG_PARAMETER = 0x1006,
        STORE_PROGRESS_PARAMETER = 0x1007,
        RESTORE_PROGRESS_PARAMETER = 0x1008,
        ACTIVATION_REQUEST_PARAMETER = 0x1009,
        ACTIVATION_GRANTED_PARAMETER = 0x100A,
        RESTORERS_FINISHED_PARAMETER = 0x100B,
        SYNC_PROMPT_PARAMETER = 0x100C,
        DISK_USAGE_PARAMETER = 0x100D,
        RECEIVED_SHOW_PARAMETER = 0x100E,
    };

    // Action ticks (20 ms) that each wait may last before it is given up, traced.
    struct sTimeOuts
    {
        int mArchive = 30 * 50;
        int mActivation = 60 * 50;
        int mEngineConfigurations = 10 * 50;
        int mRestore = 60 * 50;
    };

    // With archiver/restorers the system's table is used; a table or engine given here
    // stands in for it (tests). Without, stores and recalls are refused.
    // A second manager in one process (tests) is named namePrefix + "Show File Manager".
    cShowFileManager(bool createArchiverRestorers, QObject* parent, const sShowArchiverTable* table = nullptr,
                     cShowEngineConfigurations* engine = nullptr, const QByteArray& namePrefix = QByteArray());
    ~cShowFileManager() override;

    // Caller holds the message-poll lock.
    void DestroyDrivers();
    bool IsLocal() const { return mCreateArchiverRestorers; }
    bool AreDriversDestroyed() const { return mDriversDestroyed.load(); }
    void SetTimeOuts(const sTimeOuts& timeOuts) { mTimeOuts = timeOuts; }

    static UBYTE CurrentShowVersion() { return CURRENT_SHOW_VERSION; }
    static bool IsCurrentShowVersion(UBYTE version) { return version == CURRENT_SHOW_VERSION; }
    static bool IsValidShowVersion(UBYTE version)
    {
        return version >= MINIMUM_SHOW_VERSION && version <= CURRENT_SHOW_VERSION;
    }
    // "<temporary show directory>Show".
    static QString ShowFolderPath();
    // Packs a show folder into archivePath through a temporary name beside it; the earlier file
    // stays whole until the new one is complete. Unless replaces, a file at archivePath is kept
    // and the pack fails. False, with nothing left, on any failure.
    static bool PackShowFolder(const QString& showFolder, const QString& archivePath,
                               cArchiveProgressListener* listener, bool replaces = true);

    // Syscall thread.
    void EntrypointMessage(cJVNetMessage& message) override;
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;
    void ProgressUpdate(qint64 bytesDone, qint64 bytesTotal) override;
    void ConnectionTerminated(UWORD connectionId, bool lostComms) override;

    // Show transfer. The seek object's answer, on the syscall thread.
    void SendDownloadRequest(UWORD connectionId, UWORD handle, const sShowKey& key, bool storeFirst);
    void DownloadSeekFailed(const sShowKey& key);
    bool IsUploading() const;
    bool IsReceiving() const { return mReceipt != nullptr; }
    // Any thread: hook runs on the receipt's file worker before each of its jobs from now on, with
    // no lock held; a test's stand-in for a slow disk. Null for none.
    void SetBeforeEachReceiptJob(std::function<void()> hook) { mReceiptWorker.SetBeforeEachJob(std::move(hook)); }
    bool IsDownloadPending() const { return mDownloadSeek != nullptr; }
    bool IsStoreAndUploadRecorded() const { return mStoreAndUpload.mRecorded; }

    // Who hears how a store or recall started, once its first disk step is done: the requester, by
    // the request's reply, or the show transfer that asked for it.
    struct sStartAnswer
    {
        enum eTo
        {
            NOBODY,
            REPLY,
            TRANSFER,
        };
        eTo mTo = NOBODY;
        UWORD mConnectionId = 0;
        UWORD mHandle = 0;
    };
    // A refusal at once; otherwise nothing, and answer hears how it started once the disk has done
    // its first step.
    std::optional<nShowManager::eShowArchiveRequestResult> ArchiveShow(const sShowKey& key,
                                                                       const sStartAnswer& answer);
    std::optional<nShowManager::eShowRecallRequestResult> RecallShow(cShow* show, bool legacy,
                                                                     const sStartAnswer& answer);
    // Every configuration the engine reports, in a recall or not; the gain-tracking component hears of it first.
    void NewMixerConfiguration(bool fromShowRecall);
    // The gain-tracking component of the lists, which follows the mixer configuration; not owned here.
    void KeepGainTrackingArchiver(cGainTrackingArchiverRestorer* archiver) { mGainTracking = archiver; }
    void NewInputConfiguration();
    void USBHotplugChanged(bool present);

    cShow* GetShow(const sShowKey& key);
    bool CheckShowIsUnique(const sShowKey& key) const;
    const std::vector<std::unique_ptr<cShow>>* GetShowsList(eShowLocation location) const;
    QString GetCurrentShowName() const { return mCurrentShowName; }
    // From the request on: while its folder is being made, too.
    bool IsArchiveInProgress() const { return mArchiveInProgress || mStoreFolderPending; }
    bool IsRecallInProgress() const { return mRecallInProgress; }
    bool IsRecallPending() const { return mRecallPending; }
    UWORD GetTotalProgressUnits() const { return mTotalProgressUnits; }
    UBYTE GetStoreProgress() const;
    UBYTE GetRestoreProgress() const { return mRestoreProgress; }

signals:
    void StartShowCompression();

private slots:
    void CompressNewShow();
    void ShowUploadFinished();
    void ShowUploadError();

private:
    using tHandler = void (cShowFileManager::*)(cJVNetMessage&);
    struct sHandler
    {
        UWORD mMethod;
        UWORD mMinimumLength;
        tHandler mHandler;
        // The reply a too-short request gets (0: none), with its refusing result.
        UWORD mRefusalMethod;
        UBYTE mRefusal;
    };
    static const sHandler kHandlers[];

    void CreateArchiverRestorers(const sShowArchiverTable& table);
    void CreateAssignments();
    // The folders' shows are read by the disk worker, behind its first jobs; the requests that come
    // meanwhile are held and taken in order once the lists are in.
    void InitalizeShowFileLists();
    // The temporary show folder removed by the disk worker, after every job given to it before.
    static void RemoveTempDirectory();
    // The same at once: on the disk worker.
    static void RemoveTempDirectoryNow();
    // A packed show folder is moved aside in one step and removed after the store has been
    // reported; the next store or recall starts from an empty place at once.
    static QString ClearingFolderPath();
    static void RemoveClearingFolder();
    // False when the folder had to be removed in place.
    static bool SetShowFolderAside();
    // The show folder emptied and made, with the version file in it: on the show files' disk
    // worker. False, traced, when it could not be.
    static bool PrepareShowFolder();
    void SetArchiveInProgress(bool inProgress);
    void SetRestorersRecalling(bool recalling);
    std::vector<std::unique_ptr<cShow>>* ShowsList(eShowLocation location);
    // The shows in folder, by name ignoring case; none for no folder. Any thread (the disk worker's scan).
    static std::vector<std::unique_ptr<cShow>> ShowsIn(const QString& folder, eShowLocation location);
    // On the disk worker: the file's bytes flushed; false after a trace.
    static bool FlushFile(const QString& path);
    // On the disk worker: source copied whole to target, which must not exist, through a temporary
    // file that is flushed before it takes target's name; the folder is flushed after. False after a
    // trace, with nothing left at target.
    static bool CopyWhole(const QString& source, const QString& target);
    void RemoveShowsByLocation(eShowLocation location);
    void ReSyncShowsByLocation(eShowLocation location);
    std::vector<cArchiverRestorerBase*> AllArchivers() const;

    void Reply(const cJVNetMessage& request, UWORD method, UBYTE result);
    void InformKey(UWORD method, const sShowKey& key);
    void InformUBYTE(UWORD method, UBYTE value);
    void InformEmpty(UWORD method);
    void SendShowCompleteMessage(bool inform, UWORD connectionId, UWORD handle, const QString& name,
                                 nShowManager::eShowRecallCompleteResult result);

    void Sync(cJVNetMessage& message);
    void StoreRequest(cJVNetMessage& message);
    void RecallRequest(cJVNetMessage& message);
    void DeleteRequest(cJVNetMessage& message);
    void RenameRequest(cJVNetMessage& message);
    void CopyRequest(cJVNetMessage& message);
    // The show a delete, rename or copy (verb) names; null, traced and answered with notFound, when there is none.
    cShow* RequestedShow(const cJVNetMessage& message, const sShowKey& key, const char* verb, UWORD replyMethod,
                         UBYTE notFound);
    // False, traced and answered with notUnique, when the new name is taken.
    bool IsNewShowKeyFree(const cJVNetMessage& message, const sShowKey& newKey, const char* verb, UWORD replyMethod,
                          UBYTE notUnique);
    void SpaceRequest(cJVNetMessage& message);
    void StoreDone(cJVNetMessage& message);
    // The work-done note: the disk worker's reports, and the show receipt's answers.
    void WorkDone(cJVNetMessage& message);
    void StoreStep(bool done);
    void StoreFolderMade(bool made);
    void AnswerStoreStart(nShowManager::eShowArchiveRequestResult result);
    void ShowCompleteReceived(cJVNetMessage& message);
    void ShowNameReceived(cJVNetMessage& message);
    void USBHotplugMessage(cJVNetMessage& message);
    void ActivationAnswer(cJVNetMessage& message);
    void ActivationGranted(cJVNetMessage& message);
    void PassOn(cJVNetMessage& message);

    // Show transfer (ShowFileManagerTransfer.cpp).
    void UploadShowToHostName(cJVNetMessage& message);
    void UploadShowToHostNameForRecall(cJVNetMessage& message);
    void SeekRemoteShowFileManager(cJVNetMessage& message);
    void SeekRemoteShowFileManagerStoreFirst(cJVNetMessage& message);
    void UploadShowToConnId(cJVNetMessage& message);
    // False when nothing is being sent: another upload runs, or the show has no file.
    bool UploadShowToConnId(const sShowKey& key, UWORD connectionId, UWORD handle);
    void StoreShowAndUploadToConnId(cJVNetMessage& message);
    void ReceiveShowUploadMessage(cJVNetMessage& message);
    void ReceiveShowUpload(cJVNetMessage& message, bool toInternalAndRecall, bool legacy, bool first);
    // The receipt of a show whose first message this is; false, traced, when it is refused.
    bool StartReceipt(const cJVNetMessage& message, bool toInternalAndRecall, bool legacy, bool first);
    void ReceiptAnswers(cJVNetMessage& message);
    void ReceiptEnded(const QString& storedPath, bool toInternalAndRecall, bool legacy);
    // The manager going: a show still arriving is dropped, and its writes hand nothing back.
    void EndReceiptAtExit();
    using cNetObject::SendReply;
    void SendReply(const cJVNetMessage& message, bool ok);
    void InformShowUploadComplete(std::optional<nShowManager::eShowRecallRequestResult> result);
    void InformDiskUsage();
    // Takes the sender over; false when it has nothing to send.
    bool StartUpload(cJVNetFileSenderBase* sender, const sShowKey& key, UWORD firstMethod);
    bool UploadUnderWay() const;
    void ReleaseSender();
    void StoreAndUploadTick();
    void StoreAndUploadArchived(nShowManager::eShowArchiveCompleteResult result);
    // Forgets the recorded store-and-send; the path of its internal file, to be deleted.
    QString EndStoreAndUpload();
    void SeekRemote(cJVNetMessage& message, bool storeFirst);
    void ReleaseDownloadSeekLater();

    std::optional<nShowManager::eShowArchiveRequestResult> StoreDecision(const sShowKey& key,
                                                                         const sStartAnswer& answer);
    std::optional<nShowManager::eShowRecallRequestResult> RecallDecision(const cJVNetMessage& message);
    // What the disk worker found of a show it unpacked for a recall.
    struct sUnpackedShow
    {
        nShowManager::eShowRecallRequestResult mResult = nShowManager::RECALL_EXTRACT_FAIL_RESULT;
        UBYTE mVersion = 0;
        std::optional<sMixerConfigurationSettings> mMixerConfiguration;
        bool mHasInputConfiguration = false;
        // Every file of the show, read here, so that the restorers wait on no disk.
        std::shared_ptr<const sShowFolderFiles> mFiles;
    };
    // On the disk worker: the show at path unpacked into the temporary folder, checked and read.
    static void UnpackAndCheck(const QString& path, bool legacy, const sShowArchiverTable* table,
                               sUnpackedShow& unpacked);
    static bool ReadShowVersion(UBYTE& version, nShowManager::eShowRecallRequestResult& failure);
    void RecallUnpacked();
    void AnswerRecallStart(nShowManager::eShowRecallRequestResult result);
    void InternalShowRemoved(const sShowKey& key, bool removed);
    // Runs work on the disk worker; then, on this thread once the worker has reported it, then with
    // work's answer. then must not count on a show pointer: the lists may change meanwhile.
    void AfterDisk(std::function<bool()> work, std::function<void(bool done)> then);
    cShow* ShowAt(eShowLocation location, const QString& path);
    nShowManager::eShowRecallRequestResult EndRecallRequest(nShowManager::eShowRecallRequestResult result);
    bool HasEnoughFreeDiskSpaceForShowArchive(eShowLocation location) const;

    void ArchiveComplete();
    void AbandonArchive();
    void ActionArchiveComplete(nShowManager::eShowArchiveCompleteResult result);
    void JoinPackThread();
    void CallRestorers(UBYTE version);
    sMixerConfigurationSettings ShowMixerConfiguration();
    void RestoreInputConfiguration();
    void CallRemainingRestorers();
    void RestoreComplete();
    void FinishRecall(nShowManager::eShowRecallCompleteResult result);
    void AbandonPendingRecall();
    void DeleteRecalledInternalShow();
    void CheckTimeOuts();
    // Traces the archiver/restorers that have not finished.
    void TraceIncomplete(const char* what, bool archive) const;

    const bool mCreateArchiverRestorers;
    std::atomic<bool> mDriversDestroyed{false};
    cShowEngineConfigurations* mEngine;
    std::unique_ptr<cShowEngineConfigurations> mOwnEngine;
    const sShowArchiverTable* mTable = nullptr;
    sTimeOuts mTimeOuts;

    std::unique_ptr<cArchiverRestorerBase> mMixConfiguration;
    std::unique_ptr<cArchiverRestorerBase> mInputConfiguration;
    std::vector<std::unique_ptr<cArchiverRestorerBase>> mFirstList;
    // One of mFirstList's, or null.
    cGainTrackingArchiverRestorer* mGainTracking = nullptr;
    std::vector<std::unique_ptr<cArchiverRestorerBase>> mSecondList;
    std::vector<const char*> mFirstListNames;
    std::vector<const char*> mSecondListNames;
    std::array<std::vector<std::unique_ptr<cShow>>, 5> mShows;

    sShowKey mCurrentStoreKey;
    QString mStorePath;
    // The store is of a show listed under its name, whose file it may replace.
    bool mStoreReplaces = false;
    UWORD mTotalProgressUnits = 0;
    bool mArchiving = false;
    // The store's disk steps, each reported by the show files' disk worker: the folder made, then
    // the files the components handed to it written; only then are the components' ends counted,
    // and once all have ended the files handed over meanwhile are written before the pack.
    enum eStoreStep
    {
        STORE_STEP_FOLDER,
        STORE_STEP_FILES,
        STORE_STEP_COMPONENTS,
        STORE_STEP_LAST_FILES,
    };
    eStoreStep mStoreStep = STORE_STEP_FOLDER;
    // The show folder is being made for a store not yet answered.
    bool mStoreFolderPending = false;
    sStartAnswer mStoreAnswer;
    // Counts the jobs given to the disk worker; each report carries its job's number.
    ULONG mDiskJobs = 0;
    bool mListsScanned = false;
    std::vector<cJVNetMessage> mHeldRequests;
    ULONG mStoreJob = 0;
    ULONG mRecallJob = 0;
    const nShowFileWriter::tReports mDiskReports = std::make_shared<nShowFileWriter::cReports>();
    bool mArchiveInProgress = false;
    UBYTE mArchiveProgress = 0;
    std::atomic<UBYTE> mCompressionProgress{0};
    int mArchiveTicks = 0;

    bool mRecallInProgress = false;
    UBYTE mRestoreProgress = 0;
    bool mRestorersRecalling = false;
    UBYTE mRecallVersion = 0;
    bool mRecallPending = false;
    bool mReRequestActivation = false;
    bool mActivationArmed = false;
    UBYTE mRestorerVersion = 0;
    bool mRemainingRestorersStarted = false;
    bool mSecondListStarted = false;
    bool mNewMixerConfigurationSeen = false;
    bool mNewInputConfigurationSeen = false;
    int mRecallTicks = 0;
    QString mCurrentShowName;
    std::optional<sShowKey> mInternalShowToDelete;
    // The recall being unpacked: its show's name, who hears how it started, and what was found.
    QString mUnpackingShowName;
    sStartAnswer mRecallAnswer;
    std::shared_ptr<sUnpackedShow> mUnpacked;
    std::optional<sMixerConfigurationSettings> mRecallMixerConfiguration;
    bool mRecallHasInputConfiguration = false;
    // What follows each job given to the disk worker by AfterDisk, by job.
    std::map<ULONG, std::function<void(bool)>> mAfterDisk;

    std::mutex mPackMutex;
    std::thread mPackThread;

    // Show transfer: the sender is ended by UnregisterAndDeleteLater, never deleted here.
    struct sStoreAndUpload
    {
        sShowKey mKey;
        UWORD mConnectionId = 0;
        UWORD mHandle = 0;
        bool mRecorded = false;
        // Its store has finished and its upload runs.
        bool mUploading = false;
    };
    QByteArray mNamePrefix;
    cJVNetFileSenderBase* mFileSender = nullptr;
    std::shared_ptr<sShowReceipt> mReceipt;
    std::unique_ptr<cShowDownloadSeekObject> mDownloadSeek;
    sStoreAndUpload mStoreAndUpload;
    bool mStoreAndUploadPending = false;
    cJVNetFileWorker mReceiptWorker;
};
