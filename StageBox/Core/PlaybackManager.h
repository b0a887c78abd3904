#pragma once

// "Playback Manager": the engine's owner of the audio files played from and
// recorded to (tracks, recordings and the USB drive's playback folder), their
// track lists and disk usage, and the playback and record slots. It scans and
// numbers the folders, deletes and copies tracks on request and tells the
// touch screen through its parameters. Nothing on this system measures a
// folder, reads a track's format or plays audio, so usage and track formats
// read 0 and play and record requests are only passed on. Created by the
// engine box under the message-poll lock and owned by it; messages and ticks
// reach it on the syscall thread. Locks: the message-poll lock, then the slot
// mutex (a leaf); the copy hand-over's lock is a leaf taken alone. Track copies
// and removals run on a file worker (cJVNetFileWorker), in the order asked,
// never under the poll lock, and are answered once the worker's note is back. The storage must outlive it.
#include "Common/PlaybackMessages.h"
#include "Common/Qt/GuardedStorageBlock.h"
#include "JVNet/Core/JVNetFileWorker.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

class cNonVolatileStorageManager;
class cPlaybackSlotBase;
class cStageBoxRecordSlot;

// One track file as the manager knows it: its name without the number prefix, extension kept.
struct sTrackFileInfo
{
    UWORD mIndex = 0;
    QString mName;
    QString mPath;
    int mDuration = 0;
    int mBitDepth = 1;
    int mSampleRate = 1;
};

struct sAudioDirectoryInfo
{
    // Ends with the separator; empty while the folder has no place (no USB drive).
    QString mPath;
    SLONG mKBUsed = 0;
    SLONG mKBFree = 1;
    QMap<UWORD, sTrackFileInfo> mTracks;
    // Up to 65536, which means no index is left to give.
    int mNextIndex = 1;
};

// Where the three folders are. The USB playback folder lies in the drive folder, which is asked for
// each time the drive comes back; an empty answer means no drive.
struct sPlaybackFolders
{
    QString mTracks;
    QString mRecordings;
    std::function<QString()> mUSBDrive;
};

class cPlaybackManager : public QObject, public cNetObject
{
    Q_OBJECT
public:
    static constexpr const char* kName = "Playback Manager";
    static constexpr const char* kHotplugManagerName = "USB Hotplug File Manager";
    static constexpr UWORD kNumberOfParameters = nPlaybackMessages::kNumberOfParameters;
    static constexpr UWORD SENTINEL_BEGINNING = 44795;
    static constexpr UWORD SENTINEL_END = 39197;
    static constexpr UBYTE kDefaultPlaylistMode = PLAYBACK_MODE_PLAY_SINGLE;
    // Bytes of the largest recording file, for the recording time a folder's free space allows.
    static constexpr double kKBPerRecordingFile = 2147480.0;

    // The system's own folders: tracks and recordings from the file locations, the drive named by
    // the USB drive setting or else the stand-by drive folder.
    static sPlaybackFolders DefaultFolders();

    explicit cPlaybackManager(cNonVolatileStorageManager& storage, sPlaybackFolders folders = DefaultFolders());
    ~cPlaybackManager() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;
    // Playing and recording are not done here: nothing to do per tick.
    void ActionTick() override {}

    UBYTE GetPlaylistMode() const { return *mStoredMode; }
    const sAudioDirectoryInfo& GetDirectory(eAudioDirectories folder) const { return mDirectories[folder]; }

    // make: create the folder (and its parents) when it is missing.
    void SetDirectoryLocation(eAudioDirectories folder, const QString& path, bool make = true);
    void RefreshTrackList(eAudioDirectories folder);
    void RefreshDiskUsage(eAudioDirectories folder);
    void RefreshDirectory(eAudioDirectories folder);
    // Cut with a trace when the list would not fit one message.
    void PackTrackList(eAudioDirectories folder, cJVNetMessage& message) const;
    void InformTrackList(eAudioDirectories folder);
    void InformDiskUsage(eAudioDirectories folder);
    // Any thread: takes the message-poll lock.
    void InformRecordingState();
    void InformOfError(ePlaybackManagerTask task);
    void USBHotplugChanged(bool present);
    // The removals go to the file worker; each is answered once done.
    void DeleteAllTracksAndInform(eAudioDirectories folder);
    void StageBoxDisconnected();
    QString GetFilePath(eAudioDirectories folder, UWORD index) const;
    QString GetFilePath(eAudioDirectories folder, const QString& name) const;
    // Reads nothing on this system and gives false; the values keep what they held.
    bool GetTrackInfo(const QString& path, int& duration, int& depth, int& rate) const;
    // Runs on the file worker before each copy or removal: a test's stand-in for a slow disk.
    void SetBeforeCopy(std::function<void()> hook) { mBeforeCopy = std::move(hook); }
    // The recording time that the folder's free space allows, in seconds, at most 65535.
    UWORD ApproximateRecordingTime(eAudioDirectories folder) const;

public slots:
    // Any thread: takes the message-poll lock.
    void SlotRecordingStateChange();

private:
    // A copy or a removal the worker finished. A delete-all's removals carry its request, and its
    // own closing entry no path.
    struct sFileDone
    {
        bool mDone;
        UWORD mRequest;
        eAudioDirectories mSource;
        UWORD mIndex;
        eAudioDirectories mTarget;
        QString mPath;
    };

    struct sHandler
    {
        UWORD mMethod;
        UWORD mMinimumLength;
        bool mNamesFolder;
        void (cPlaybackManager::*mHandle)(cJVNetMessage&);
    };
    static const sHandler kHandlers[];

    void PassOn(cJVNetMessage& message) { InformOtherObjects(message); }
    void PlaylistModeHeard(cJVNetMessage& message);
    void PlaybackStateHeard(cJVNetMessage& message);
    void RecordingStateHeard(cJVNetMessage& message);
    void DiskUsageHeard(cJVNetMessage& message);
    void SlotStateRequestHeard(cJVNetMessage& message);
    void USBPresentHeard(cJVNetMessage& message);
    void RefreshRequested(cJVNetMessage& message);
    void DeleteRequested(cJVNetMessage& message);
    void CopyRequested(cJVNetMessage& message);
    void DeleteAllRequested(cJVNetMessage& message);

    // The drive's playback folder, made when the drive is there; no place without a drive.
    void PointUSBFolder();
    // Scan steps.
    bool TakeTrackFile(sAudioDirectoryInfo& directory, const QString& fileName);
    void RefreshUsageAfterDelete(eAudioDirectories folder);
    eAudioDirectories CopyTarget(eAudioDirectories source, const QString& bareName) const;
    // On the file worker.
    static bool CopyTrackFile(eAudioDirectories target, const QString& source, const QString& destination);
    // The file worker's note: the copies it finished are answered.
    void CopiesFinished(cJVNetMessage& message);
    void AnswerCopy(bool copied, eAudioDirectories source, UWORD index, eAudioDirectories target);
    // The removals go to the file worker; all: the folder's delete-all.
    void PostDeletes(eAudioDirectories folder, const std::vector<std::pair<UWORD, QString>>& tracks, bool all);
    void AnswerDelete(const sFileDone& removal, bool all);
    void AnswerDeleteAll(eAudioDirectories folder);

    void InformOwn(UWORD method);
    void SendOwn(UWORD connectionId, UWORD handle, UWORD method);
    nPlaybackMessages::sPlaybackState SlotZeroState();
    void QueueHotplugLink();

    sPlaybackFolders mFolders;
    std::array<sAudioDirectoryInfo, kNumberOfAudioDirectories> mDirectories;
    QMutex mSlotMutex;
    std::map<UBYTE, std::unique_ptr<cPlaybackSlotBase>> mSlots;
    std::unique_ptr<cStageBoxRecordSlot> mRecordSlot;
    // In 20 ms ticks; reported in seconds.
    UWORD mRecordedTicks = 0;
    UWORD mRecordingTimeAvailable = 0;
    cJVNetMessage mOwnMessage;
    cGuardedStorageBlock<UBYTE> mStoredMode;
    // Finished by the worker, not yet answered; shared with the jobs, which may outlive the manager.
    struct sCopyHandOver
    {
        std::mutex mLock;
        std::deque<sFileDone> mDone;
    };
    std::shared_ptr<sCopyHandOver> mCopies = std::make_shared<sCopyHandOver>();
    // The files handed to the worker for removal and not yet answered.
    std::set<QString> mDeleting;
    std::function<void()> mBeforeCopy;
    // Last, so that it goes first.
    cJVNetFileWorker mCopier;
};
