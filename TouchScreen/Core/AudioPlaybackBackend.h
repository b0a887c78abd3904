/*
 * Declares the bridge object that the pages bind to, together with the track data that crosses
 * threads on its way to it. Each kind of queued report has a pair of members: a signal emitted
 * where the message arrives, and a slot of similar name that changes the state on the GUI thread.
 * Values that exist once per folder are kept in arrays, and their properties show the element of
 * mCurrentDirectory, so a change of folder has to announce them all. Playback state is taken from
 * the manager's reports and not from the request that was sent. The play-list keeps its own
 * folder, which may differ from the one shown.
 */
#pragma once

// "USB Audio Manager Playback": the touch screen's mirror of the engine's
// playback manager for the USB audio pages: the three folders' track lists and
// disk usage, the track that plays, the recording with its clocks, copy
// progress and errors. It turns the pages' actions into messages to the
// manager and steps the play-list when a track ends. Lives on the GUI thread,
// where its owner makes and deletes it; messages arrive on the syscall thread
// and cross by queued signals, except errors and progress, which are kept in
// atomics there. Everything it sends goes under the message-poll lock.
#include "Common/PlaybackMessages.h"
#include "JVNet/Core/SeekObject.h"
#include "JVNet/Core/Types.h"
#include "TouchScreen/Core/AudioPlaybackTracks.h"
#include "TouchScreen/Core/QQmlObjectListModel.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <atomic>
#include <string>

// One track as it travels from the syscall thread to the GUI thread. It is a plain value with no
// QObject in it; the track objects for the pages are made from it in TrackListChangedSlot.
struct sAudioTrackInfo
{
    QString mName;
    int mDuration = 0;
    int mBitDepth = 0;
    int mSampleRate = 0;
};
// Keyed by the track's unique index, not by its row.
typedef QMap<UWORD, sAudioTrackInfo> tAudioTrackMap;
// Makes the types known to QVariant and to qRegisterMetaType; the queued TrackListChangedSignal
// could not carry the map without it.
Q_DECLARE_METATYPE(sAudioTrackInfo)
Q_DECLARE_METATYPE(tAudioTrackMap)

class cAudioPlaybackBackend : public QObject, public cSeekObject
{
    Q_OBJECT
    Q_PROPERTY(int currentDirectory READ getCurrentDirectory WRITE setCurrentDirectory NOTIFY currentDirectoryChanged)
    Q_PROPERTY(int playListMode READ getPlayListMode WRITE setPlayListMode NOTIFY playListModeChanged)
    Q_PROPERTY(QObject* trackList READ getTrackList NOTIFY currentDirectoryChanged)
    Q_PROPERTY(int kBytesUsed READ getKBytesUsed NOTIFY kBytesUsedChanged)
    Q_PROPERTY(int kBytesFree READ getKBytesFree NOTIFY kBytesFreeChanged)
    Q_PROPERTY(int currentTrackIndex READ getCurrentTrackIndex WRITE setCurrentTrackIndex NOTIFY currentTrackIndexChanged)
    Q_PROPERTY(int softkeyTrackIndex READ getSoftkeyTrackIndex WRITE setSoftkeyTrackIndex NOTIFY softkeyTrackIndexChanged)
    Q_PROPERTY(QObject* currentlyPlaying READ getCurrentlyPlaying CONSTANT)
    Q_PROPERTY(int currentlyPlayingCount READ getCurrentlyPlayingCount NOTIFY currentlyPlayingCountChanged)
    Q_PROPERTY(bool currentlyPlayingMaximum READ getCurrentlyPlayingMaximum NOTIFY currentlyPlayingCountChanged)
    Q_PROPERTY(QObject* currentlyRecording READ getCurrentlyRecording CONSTANT)
    Q_PROPERTY(QObject* currentlySelected READ getCurrentlySelected NOTIFY currentlySelectedChanged)
    Q_PROPERTY(int errorReceived READ getErrorReceived NOTIFY newErrorReceived)
    Q_PROPERTY(int progress READ getProgress WRITE setProgress NOTIFY progressChanged)
    Q_PROPERTY(QString playbackElapsedTime READ getPlaybackElapsedTime NOTIFY playbackTimeChanged)
    Q_PROPERTY(QString playbackRemainingTime READ getPlaybackRemainingTime NOTIFY playbackTimeChanged)
    Q_PROPERTY(QString recordElapsedTime READ getRecordElapsedTime NOTIFY recordTimeChanged)
    Q_PROPERTY(QString recordRemainingTimeFile READ getRecordRemainingTimeFile NOTIFY recordTimeChanged)
    Q_PROPERTY(QString recordRemainingTimeSystem READ getRecordRemainingTimeSystem NOTIFY recordTimeChanged)
    Q_PROPERTY(bool isRecordAvailable READ isRecordAvailable NOTIFY recordTimeChanged)
    Q_PROPERTY(bool isRecording READ isRecording NOTIFY isRecordingChanged)
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY isPlayingChanged)
public:
    static constexpr const char* kName = "USB Audio Manager Playback";
    // Follows the unit prefix in the manager's path. CreateAssignments uses its length to get the
    // prefix back, so the path has to end with exactly this text.
    static constexpr const char* kManagerName = "Playback Manager";
    static constexpr const char* kTrackNotFoundText = "Track Not Found!";
    static constexpr const char* kDeletedTrackLabel = "<Track deleted>";
    static constexpr int kTrackNotFoundPopupMs = 2000;
    // The clock slots count one second per tick, so the times shown are right only with a period
    // of 1000 ms.
    static constexpr int kClockPeriodMs = 1000;

    typedef QQmlObjectListModel<cAudioPlaybackTrack> tTrackListModel;
    typedef QQmlObjectListModel<cPlayingTrack> tPlayingModel;

    // unitPrefix: the stage-box discovery object's name prefix, put in front of the manager's name.
    cAudioPlaybackBackend(const QString& unitPrefix, QObject* parent);
    ~cAudioPlaybackBackend() override;

    // GUI thread: queues the links with the manager on the system builder; false when one could not be.
    bool CreateAssignments();
    // Caller holds the message-poll lock.
    void DestroyDrivers();

    // Syscall thread.
    void EntrypointMessage(cJVNetMessage& message) override;
    // Keeps the manager's address for Request; a path other than the manager's is ignored.
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;

    // Always a valid folder: it starts as one, and the setter refuses others.
    int getCurrentDirectory() const { return mCurrentDirectory; }
    int getPlayListMode() const { return mPlayList.mMode; }
    // Its notify signal is currentDirectoryChanged, so that signal is also emitted when a list
    // gets new rows while the folder stays the same.
    QObject* getTrackList() const { return mTrackLists[mCurrentDirectory]; }
    tTrackListModel* TrackList(int folder) const;
    int getKBytesUsed() const { return mKBUsed[mCurrentDirectory]; }
    int getKBytesFree() const { return mKBFree[mCurrentDirectory]; }
    // A row of the shown folder, not a unique index, and not checked against the length of the
    // list.
    int getCurrentTrackIndex() const { return mSelectedRow[mCurrentDirectory]; }
    int getSoftkeyTrackIndex() const { return mSoftkeyTrackIndex; }
    void setSoftkeyTrackIndex(int index);
    QObject* getCurrentlyPlaying() const { return mCurrentlyPlaying; }
    cPlayingTrack* PlayingTrack() const { return mPlayingTrack; }
    // There is one playing track, so the count is 0 or 1 and the maximum is reached as soon as it
    // is not idle.
    int getCurrentlyPlayingCount() const { return mPlayingTrack->isIdle() ? 0 : 1; }
    bool getCurrentlyPlayingMaximum() const { return !mPlayingTrack->isIdle(); }
    QObject* getCurrentlyRecording() const { return mRecordingTrack; }
    QObject* getCurrentlySelected() const;
    // Atomic, because the value is written on the syscall thread and read by the pages.
    int getErrorReceived() const { return mErrorReceived.load(); }
    int getProgress() const { return mProgress.load(); }
    QString getPlaybackElapsedTime() const { return CalculateTimeString(mPlaybackElapsed); }
    QString getPlaybackRemainingTime() const { return CalculateTimeString(mPlaybackRemaining); }
    QString getRecordElapsedTime() const { return CalculateTimeString(mRecordElapsed); }
    QString getRecordRemainingTimeFile() const { return CalculateTimeString(mRecordRemainingFile); }
    QString getRecordRemainingTimeSystem() const { return CalculateTimeString(mRecordRemainingSystem); }
    // False until the first time report, because the remaining time starts at 0. It is announced
    // by recordTimeChanged, so code that changes the remaining time has to emit that signal.
    bool isRecordAvailable() const { return mRecordRemainingSystem != 0; }
    bool isRecording() const { return mRecordingTrack->isRecording(); }
    // Means "not idle", so a paused track counts as playing here, unlike in deleteTrack, which
    // asks the track itself.
    bool isPlaying() const { return !mPlayingTrack->isIdle(); }
    bool IsPlayListActive() const { return mPlayList.mActive; }
    // The folder of the play-list that runs or ran last.
    int PlayListFolder() const { return mPlayList.mFolder; }
    // The play-list stops stepping on: what plays now is the last of it.
    void StopPlayList() { mPlayList.mActive = false; }
    // A row in the play-list's folder. It can be -1 or equal to the number of rows between two
    // tracks, so test it before using it as a row.
    int PlayListPosition() const { return mPlayList.mPosition; }
    bool IsPlaybackClockRunning() const { return mPlaybackTimer.isActive(); }
    bool IsRecordClockRunning() const { return mRecordTimer.isActive(); }

    Q_INVOKABLE void startPlayingTrack(int directory, int channel, int trackId);
    // trackListNumber is a row of the folder, while startPlayingTrack takes a unique index. A row
    // or folder out of range changes nothing.
    Q_INVOKABLE void startPlayingPlaylist(int directory, int channel, int trackListNumber, int mode);
    Q_INVOKABLE void startRecordingTrack();
    Q_INVOKABLE void stopRecordingTrack();
    Q_INVOKABLE void newTrack(int directory);
    // Takes a unique index. When the track to delete is the one that plays from the play-list, it
    // is asked to stop first.
    Q_INVOKABLE void deleteTrack(int directory, int trackId);
    Q_INVOKABLE void copyTrack(int directoryFrom, int trackId);
    Q_INVOKABLE QString labelForUniqueIndex(int directory, int index) const;
    Q_INVOKABLE QString labelForUniqueIndexCurrent(int index) const;
    Q_INVOKABLE int positionForUniqueIndex(int directory, int index) const;
    Q_INVOKABLE int positionForUniqueIndexCurrent(int index) const;
    Q_INVOKABLE void closeCopyErrorPopup() { emit copyErrorClosed(); }

    void DeleteAllTracksConfirmed();
    // Moves the position and asks the playing track to stop; the new track is requested once the
    // stop has been reported. While idle only the position moves.
    void navigatePlayList(bool backwards);

public slots:
    void setCurrentDirectory(int directory);
    void setCurrentTrackIndex(int index, bool bypass = false);
    void setProgress(int progress);
    void setPlayListMode(int mode);
    void requestStateChange(UBYTE slot, int state);
    void TimeRecordSlot();
    void TimePlaybackSlot();
    // The heart of playback: every state report ends here, steps the play-list on idle and sets
    // the clocks.
    void SlotPlaybackStateChangedSlot(UBYTE slot, UBYTE channel, UBYTE newState, UWORD duration, QString trackName);
    void SlotRecordingStateChangedSlot(UBYTE state, UWORD duration, UWORD timeAvailableSystem, UWORD maxTimeFile);
    void DiskUsageChangedSlot(UBYTE directory, int kBUsed, int kBFree, int approxRecordingTime);
    void PlaybackModeChangedSlot(int playbackMode);
    void TrackListChangedSlot(UBYTE directory, tAudioTrackMap tracks);

signals:
    // The types are spelled as they are registered in the constructor; a queued connection finds
    // them by these names.
    void SlotPlaybackStateChangedSignal(UBYTE slot, UBYTE channel, UBYTE newState, UWORD duration, QString trackName);
    void SlotRecordingStateChangedSignal(UBYTE state, UWORD duration, UWORD timeAvailableSystem,
                                         UWORD timeAvailableFile);
    void DiskUsageChangedSignal(UBYTE directory, int kBUsed, int kBFree, int approxRecordingTime);
    void PlaybackModeChangedSignal(int playbackMode);
    void TrackListChangedSignal(UBYTE directory, tAudioTrackMap tracks);

    void currentDirectoryChanged(int directory);
    void playListModeChanged();
    void kBytesUsedChanged(int directory);
    void kBytesFreeChanged(int directory);
    void currentTrackIndexChanged(int directory);
    void softkeyTrackIndexChanged();
    void currentlyPlayingCountChanged();
    void currentlySelectedChanged();
    // Emitted on the syscall thread, as are copyError and newTimedPopup. A receiver on the GUI
    // thread needs a queued connection, which Qt's default connection type chooses by itself in
    // that case.
    void newErrorReceived(int error);
    void progressChanged(int progress);
    void playbackTimeChanged();
    void recordTimeChanged();
    void isRecordingChanged();
    void isPlayingChanged();
    void playingTrackChanged();
    void copyError();
    void copyErrorClosed();
    // For the interface's timed popups, on both screens: "Track Not Found!" for 2000 ms, popup 0.
    void newTimedPopup(QString text, int milliseconds, int popupId);

private:
    // GUI thread only. The folder and channel are those of the last startPlayingPlaylist, and
    // mFolder is used as an array index without a check, so only a valid folder may be stored.
    struct sPlayList
    {
        int mFolder = AUDIO_DIRECTORY_TRACKS;
        UBYTE mChannel = cPlayback::Mono1;
        int mPosition = 0;
        int mMode = PLAYBACK_MODE_PLAY_SINGLE;
        // Set by navigatePlayList in single mode, where a stop would otherwise end playback;
        // StepPlayList plays one track for it and clears it.
        bool mSkip = false;
        // While set, a report of idle makes StepPlayList run. It is cleared by StopPlayList or
        // when the folder is found empty.
        bool mActive = false;
    };

    void TrackListHeard(const cJVNetMessage& message);
    void PlaybackStateHeard(const cJVNetMessage& message);
    void RecordingStateHeard(const cJVNetMessage& message);
    void DiskUsageHeard(const cJVNetMessage& message);
    void HandleErrorMessages(const cJVNetMessage& message);
    void ProgressHeard(const cJVNetMessage& message);

    void StepPlayList();
    void PlayPosition();
    // Needs the state before and after the report, because only the change from idle to playing
    // starts the counters afresh.
    void RunPlaybackClocks(cPlayback::ePlaybackState newState, cPlayback::ePlaybackState oldState, UWORD duration);
    // Sends over the links, so the method must be one that CreateAssignments has linked.
    void Inform(UWORD method, const QByteArray& payload);
    // Sends straight to the manager, without a link, for the folder and file commands.
    void Request(UWORD method, const QByteArray& payload);
    void RequestIdle();
    int positionForName(int directory, const QString& name) const;
    static bool IsFolder(int directory) { return directory >= 0 && directory < kNumberOfAudioDirectories; }

    // Set in the constructor and not changed after it, so FoundObject can read it on the syscall
    // thread without a lock.
    std::string mManagerPath;
    std::atomic<UWORD> mManagerConnection{0xFFFF};
    std::atomic<UWORD> mManagerHandle{0xFFFF};
    std::array<tTrackListModel*, kNumberOfAudioDirectories> mTrackLists{};
    tPlayingModel* mCurrentlyPlaying = nullptr;
    // The same object as row 0 of mCurrentlyPlaying, kept here to spare the lookup.
    cPlayingTrack* mPlayingTrack = nullptr;
    cRecordingTrack* mRecordingTrack = nullptr;
    std::array<int, kNumberOfAudioDirectories> mKBUsed{{0, 0, 0}};
    // Starts at 1, so a test for no free space does not hold before the first disk report.
    std::array<int, kNumberOfAudioDirectories> mKBFree{{1, 1, 1}};
    // A selected row per folder, so each folder keeps its selection while another is shown.
    std::array<int, kNumberOfAudioDirectories> mSelectedRow{{0, 0, 0}};
    int mCurrentDirectory = AUDIO_DIRECTORY_TRACKS;
    sPlayList mPlayList;
    std::atomic<int> mErrorReceived{PLAYBACK_TASK_NO_ERROR};
    std::atomic<int> mProgress{nPlaybackMessages::kNoCopyRunning};
    UWORD mRecordElapsed = 0;
    // Seconds left in the current file; it starts again from the smaller of the two limits when a
    // file is full.
    UWORD mRecordRemainingFile = 0;
    // Seconds left on the disk, from the disk report of the recordings folder or from a recording
    // report, and counted down between them.
    UWORD mRecordRemainingSystem = 0;
    UWORD mMaximumSecondsPerFile = 0;
    UWORD mPlaybackElapsed = 0;
    UWORD mPlaybackRemaining = 0;
    QTimer mRecordTimer;
    QTimer mPlaybackTimer;
    int mSoftkeyTrackIndex = 0;
};
