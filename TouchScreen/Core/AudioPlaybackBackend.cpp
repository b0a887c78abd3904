/*
 * Sits between the USB audio pages and the playback manager and carries traffic both ways.
 * Incoming messages enter at EntrypointMessage and are decoded into plain values; most leave as
 * queued signals whose slots change the models on the GUI thread. Actions of the pages are packed
 * into small payloads and go out by Inform, over the object's links, or by Request, to the
 * manager's stored handle. CreateAssignments queues those links and starts the search whose
 * answer, in FoundObject, gives Request its address. The folder properties at the end rely on
 * mCurrentDirectory staying a valid folder.
 */
#include "TouchScreen/Core/AudioPlaybackBackend.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Core/NetObjectLinks.h"

#include <cstdio>

using namespace nPlaybackMessages;

namespace
{
constexpr const char* kManager = cAudioPlaybackBackend::kManagerName;
// What the manager tells, each sent at once on linking.
constexpr nTouchScreenLinks::sLink kFromManager[] = {
    {kManager, DISK_USAGE, DISK_USAGE, true, true},
    {kManager, TRACK_LIST, TRACK_LIST, false, true},
    {kManager, PLAYBACK_STATE, PLAYBACK_STATE, false, true},
    {kManager, RECORDING_STATE, RECORDING_STATE, false, true},
    {kManager, PLAYLIST_MODE, PLAYLIST_MODE, true, true},
    {kManager, ERROR_REPORT, ERROR_REPORT, true, true},
    {kManager, COPY_PROGRESS, COPY_PROGRESS, true, true},
};
// What the pages ask of the manager.
constexpr UWORD kToManager[] = {PLAY_REQUEST, SLOT_STATE_REQUEST, START_RECORDING, STOP_RECORDING};

// Each int is cut to its low eight bits, so 300 would go out as 0x2C; a value that may pass 255
// has to go through Word.
QByteArray Bytes(std::initializer_list<int> bytes)
{
    QByteArray data;
    for (const int byte : bytes)
    {
        data.append(char(byte));
    }
    return data;
}

// High byte first: 300 is 0x012C and becomes the bytes 01 2C.
QByteArray Word(UWORD value)
{
    return Bytes({value >> 8, value & 0xFF});
}
} // namespace

cAudioPlaybackBackend::cAudioPlaybackBackend(const QString& unitPrefix, QObject* parent)
    : QObject(parent), cSeekObject(kName, kNumberOfParameters, false, 0),
      mManagerPath((unitPrefix + kManagerName).toStdString())
{
    // Queued connections copy their arguments, and Qt looks the types up by the names written in
    // the signals, so these typedef names have to be registered before a queued signal is emitted.
    qRegisterMetaType<UBYTE>("UBYTE");
    qRegisterMetaType<UWORD>("UWORD");
    qRegisterMetaType<tAudioTrackMap>("tAudioTrackMap");
    for (tTrackListModel*& model : mTrackLists)
    {
        model = new tTrackListModel(this);
    }
    mCurrentlyPlaying = new tPlayingModel(this);
    // The one playing track has slot number 0 and is also row 0 of its model, so a slot number
    // from the manager can be used as a row.
    mPlayingTrack = new cPlayingTrack(0, this);
    mCurrentlyPlaying->append(mPlayingTrack);
    // The track only asks for a state; this connection turns the request into a message.
    // RequestIdle depends on it as well.
    connect(mPlayingTrack, &cPlayingTrack::requestStateChange, this, &cAudioPlaybackBackend::requestStateChange);
    connect(mPlayingTrack, &cPlayingTrack::playStateChanged, this, &cAudioPlaybackBackend::isPlayingChanged);
    mRecordingTrack = new cRecordingTrack(this);
    connect(mRecordingTrack, &cRecordingTrack::stateChanged, this, &cAudioPlaybackBackend::isRecordingChanged);

    // These signals are emitted on the syscall thread. The queued connection runs their slots
    // later from the GUI thread's event loop, so the models, timers and play-list need no lock of
    // their own.
    connect(this, &cAudioPlaybackBackend::SlotPlaybackStateChangedSignal, this,
            &cAudioPlaybackBackend::SlotPlaybackStateChangedSlot, Qt::QueuedConnection);
    connect(this, &cAudioPlaybackBackend::SlotRecordingStateChangedSignal, this,
            &cAudioPlaybackBackend::SlotRecordingStateChangedSlot, Qt::QueuedConnection);
    connect(this, &cAudioPlaybackBackend::DiskUsageChangedSignal, this, &cAudioPlaybackBackend::DiskUsageChangedSlot,
            Qt::QueuedConnection);
    connect(this, &cAudioPlaybackBackend::PlaybackModeChangedSignal, this,
            &cAudioPlaybackBackend::PlaybackModeChangedSlot, Qt::QueuedConnection);
    connect(this, &cAudioPlaybackBackend::TrackListChangedSignal, this, &cAudioPlaybackBackend::TrackListChangedSlot,
            Qt::QueuedConnection);

    // The clocks are only prepared here; they start when the manager reports a track that plays or
    // records.
    mRecordTimer.setInterval(kClockPeriodMs);
    mPlaybackTimer.setInterval(kClockPeriodMs);
    connect(&mRecordTimer, &QTimer::timeout, this, &cAudioPlaybackBackend::TimeRecordSlot);
    connect(&mPlaybackTimer, &QTimer::timeout, this, &cAudioPlaybackBackend::TimePlaybackSlot);
}

cAudioPlaybackBackend::~cAudioPlaybackBackend()
{
    // DestroyDrivers may have unregistered the object already. If not, it happens here, and the
    // lock is taken here because no caller holds it.
    if (IsRegistered())
    {
        cSyscallMessagesPollLocker pollLock;
        Unregister();
    }
}

bool cAudioPlaybackBackend::CreateAssignments()
{
    // Cuts the manager's name off the path again to get the bare prefix: a four-character prefix
    // plus the 16 characters of "Playback Manager" gives 20, and substr(0, 4) returns the prefix.
    const QByteArray prefix = QByteArray::fromStdString(mManagerPath.substr(0, mManagerPath.size() - strlen(kManagerName)));
    bool queued = true;
    for (const nTouchScreenLinks::sLink& link : kFromManager)
    {
        // The call stands before the && so that one failed link does not keep the remaining ones
        // from being queued.
        queued = nTouchScreenLinks::QueueLink(prefix.constData(), link, GetName()) && queued;
    }
    for (const UWORD method : kToManager)
    {
        // Without a builder none of these links can be queued, so the loop ends at once; the
        // search for the manager below still runs.
        if (gSystemBuilder == nullptr)
        {
            DEBUG_ERR_TRACE("No system builder to link %s", GetName());
            queued = false;
            break;
        }
        sParameterLinkingCommand command;
        snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s", GetName());
        snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", mManagerPath.c_str());
        // Both ends carry the same method number, so a method given to Inform reaches the manager
        // under that number.
        command.mSourceParameter = method;
        command.mDestinationParameter = method;
        queued = gSystemBuilder->AddLinkCommandToList(command, false) && queued;
    }
    cSyscallMessagesPollLocker pollLock;
    // The links serve Inform only. Request needs the manager's connection and handle, which arrive
    // later in FoundObject.
    SeekObject(mManagerPath.c_str());
    return queued;
}

void cAudioPlaybackBackend::DestroyDrivers()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cAudioPlaybackBackend::FoundObject(const char* path, UWORD connectionId, UWORD handle)
{
    // The full path, prefix included, has to match, so a manager of the same name under another
    // prefix is not taken.
    if (mManagerPath != path)
    {
        return;
    }
    mManagerConnection.store(connectionId);
    mManagerHandle.store(handle);
}

// ---------------------------------------------------------------- messages from the manager

void cAudioPlaybackBackend::EntrypointMessage(cJVNetMessage& message)
{
    // Runs on the syscall thread, so the cases here may not touch the models, the play-list or the
    // timers. They decode and emit, or store into atomics; what is not listed goes on to the base
    // class.
    switch (message.mMethod)
    {
    case TRACK_LIST:
        TrackListHeard(message);
        return;
    case PLAYLIST_MODE:
        // The length is checked before the byte is read; an empty message is dropped and the mode
        // stays as it was.
        if (message.GetLength() >= 1)
        {
            emit PlaybackModeChangedSignal(message.GetDataBufferUBYTE(0));
        }
        return;
    case PLAYBACK_STATE:
        PlaybackStateHeard(message);
        return;
    case RECORDING_STATE:
        RecordingStateHeard(message);
        return;
    case DISK_USAGE:
        DiskUsageHeard(message);
        return;
    case ERROR_REPORT:
        HandleErrorMessages(message);
        return;
    case COPY_PROGRESS:
        ProgressHeard(message);
        return;
    default:
        cSeekObject::EntrypointMessage(message);
    }
}

void cAudioPlaybackBackend::TrackListHeard(const cJVNetMessage& message)
{
    UBYTE folder = 0;
    QMap<UWORD, sTrackEntry> entries;
    if (!ReadTrackList(message, folder, entries))
    {
        return;
    }
    tAudioTrackMap tracks;
    for (const sTrackEntry& entry : entries)
    {
        // The map is keyed by the track's unique index, so the rows built from it later come out
        // in ascending index order. If an index came twice, the later entry would replace the
        // earlier.
        tracks.insert(entry.mIndex, {entry.mName, entry.mDuration, entry.mBitDepth, entry.mSampleRate});
    }
    emit TrackListChangedSignal(folder, tracks);
}

void cAudioPlaybackBackend::PlaybackStateHeard(const cJVNetMessage& message)
{
    sPlaybackState state;
    if (ReadPlaybackState(message, state))
    {
        emit SlotPlaybackStateChangedSignal(state.mSlot, state.mChannel, state.mState, state.mDuration, state.mName);
    }
}

void cAudioPlaybackBackend::RecordingStateHeard(const cJVNetMessage& message)
{
    sRecordingState state;
    if (ReadRecordingState(message, state))
    {
        emit SlotRecordingStateChangedSignal(state.mState, state.mSecondsRecorded, state.mTimeAvailable,
                                             state.mMaximumSecondsPerFile);
    }
}

void cAudioPlaybackBackend::DiskUsageHeard(const cJVNetMessage& message)
{
    sDiskUsage usage;
    if (ReadDiskUsage(message, usage))
    {
        emit DiskUsageChangedSignal(usage.mFolder, usage.mKBUsed, usage.mKBFree, usage.mApproximateRecordingTime);
    }
}

void cAudioPlaybackBackend::HandleErrorMessages(const cJVNetMessage& message)
{
    if (message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("%s: empty error report ignored", kName);
        return;
    }
    const int task = message.GetDataBufferUBYTE(0);
    // Stored before the signal, so a receiver that reads errorReceived in answer to it finds the
    // new value. Unlike progress, an error that repeats is signalled again each time.
    mErrorReceived.store(task);
    emit newErrorReceived(task);
    if (task == PLAYBACK_TASK_COPY_FAILED)
    {
        emit copyError();
    }
    else if (task == PLAYBACK_TASK_TRACK_NOT_FOUND)
    {
        emit newTimedPopup(kTrackNotFoundText, kTrackNotFoundPopupMs, 0);
    }
}

void cAudioPlaybackBackend::ProgressHeard(const cJVNetMessage& message)
{
    if (message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("%s: empty copy progress ignored", kName);
        return;
    }
    const int percent = message.GetDataBufferUBYTE(0);
    // The exchange stores and compares in one step, since setProgress may write from the GUI
    // thread. Reports of 40, 40 and 41 after a 39 give two signals, not three.
    if (mProgress.exchange(percent) != percent)
    {
        emit progressChanged(percent);
    }
}

// ---------------------------------------------------------------- sending

void cAudioPlaybackBackend::Inform(UWORD method, const QByteArray& payload)
{
    // The addresses are left at kNoHandle because the links decide who receives the message. It is
    // filled before the lock is taken, which keeps the time under the lock short.
    cJVNetMessage message;
    message.mConnectionId = kNoHandle;
    message.mDestination = kNoHandle;
    message.mSource = kNoHandle;
    message.mMethod = method;
    message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(payload.constData()), UWORD(payload.size()));
    cSyscallMessagesPollLocker pollLock;
    InformOtherObjects(message);
}

void cAudioPlaybackBackend::Request(UWORD method, const QByteArray& payload)
{
    cJVNetMessage message;
    // Copies of what FoundObject stored on the syscall thread; until it has run, both still hold
    // their start value 0xFFFF.
    message.mConnectionId = mManagerConnection.load();
    message.mDestination = mManagerHandle.load();
    message.mSource = GetHandle();
    message.mMethod = method;
    message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(payload.constData()), UWORD(payload.size()));
    cSyscallMessagesPollLocker pollLock;
    SyscallSendMessage(message);
}

void cAudioPlaybackBackend::requestStateChange(UBYTE slot, int state)
{
    // Only sends the wish. The track's own state changes when the manager's report reaches
    // SlotPlaybackStateChangedSlot.
    Inform(SLOT_STATE_REQUEST, Bytes({slot, state}));
}

void cAudioPlaybackBackend::startPlayingTrack(int directory, int channel, int trackId)
{
    // Four bytes: folder, channel, then the track's unique index. Folder 1, channel 0 and index
    // 300 give 01 00 01 2C. PlayRequest builds the same layout for the play-list.
    Inform(PLAY_REQUEST, Bytes({directory, channel}) + Word(UWORD(trackId)));
    emit playbackTimeChanged();
}

void cAudioPlaybackBackend::startRecordingTrack()
{
    Inform(START_RECORDING, QByteArray());
}

void cAudioPlaybackBackend::stopRecordingTrack()
{
    Inform(STOP_RECORDING, QByteArray());
    // The clock stops at once and does not wait for the manager's report.
    mRecordTimer.stop();
}

void cAudioPlaybackBackend::newTrack(int directory)
{
    // Changes nothing here: a folder's rows are replaced only in TrackListChangedSlot, when a list
    // comes in.
    Request(REFRESH_FOLDER, Bytes({directory}));
}

void cAudioPlaybackBackend::copyTrack(int directoryFrom, int trackId)
{
    Request(COPY_TRACK, Bytes({directoryFrom}) + Word(UWORD(trackId)));
}

// ---------------------------------------------------------------- properties

cAudioPlaybackBackend::tTrackListModel* cAudioPlaybackBackend::TrackList(int folder) const
{
    // A null pointer for a folder out of range; callers have to test for it.
    return IsFolder(folder) ? mTrackLists[folder] : nullptr;
}

QObject* cAudioPlaybackBackend::getCurrentlySelected() const
{
    const int row = mSelectedRow[mCurrentDirectory];
    const tTrackListModel* model = mTrackLists[mCurrentDirectory];
    // The row can lie outside the list, because a new track list does not reset it and an empty
    // folder still has row 0 selected. The result is then null.
    return row >= 0 && row < model->size() ? model->at(row) : nullptr;
}

QString cAudioPlaybackBackend::labelForUniqueIndex(int directory, int index) const
{
    const int row = positionForUniqueIndex(directory, index);
    // An unknown folder also gives the label for deleted tracks, because its position comes back
    // as -1.
    return row < 0 ? QString(kDeletedTrackLabel) : mTrackLists[directory]->at(row)->getName();
}

QString cAudioPlaybackBackend::labelForUniqueIndexCurrent(int index) const
{
    return labelForUniqueIndex(mCurrentDirectory, index);
}

int cAudioPlaybackBackend::positionForUniqueIndex(int directory, int index) const
{
    const tTrackListModel* model = TrackList(directory);
    // A unique index is not a row: with tracks 3, 7 and 12 in the folder, index 7 is at row 1 and
    // index 8 gives -1.
    for (int row = 0; model != nullptr && row < model->size(); ++row)
    {
        if (model->at(row)->getUniqueIndex() == index)
        {
            return row;
        }
    }
    return -1;
}

int cAudioPlaybackBackend::positionForUniqueIndexCurrent(int index) const
{
    return positionForUniqueIndex(mCurrentDirectory, index);
}

void cAudioPlaybackBackend::setSoftkeyTrackIndex(int index)
{
    if (index != mSoftkeyTrackIndex)
    {
        mSoftkeyTrackIndex = index;
        emit softkeyTrackIndexChanged();
    }
}

void cAudioPlaybackBackend::setCurrentDirectory(int directory)
{
    // Refused here because the getters use mCurrentDirectory as an array index without a check.
    if (!IsFolder(directory))
    {
        DEBUG_ERR_TRACE("%s: no folder %d", kName, directory);
        return;
    }
    if (directory == mCurrentDirectory)
    {
        return;
    }
    // Set before the signals, since the getters they trigger read it. Each per-folder value has to
    // be announced, as it now comes from another array element.
    mCurrentDirectory = directory;
    emit currentDirectoryChanged(directory);
    emit currentTrackIndexChanged(directory);
    emit currentlySelectedChanged();
    emit kBytesFreeChanged(directory);
    emit kBytesUsedChanged(directory);
}

void cAudioPlaybackBackend::setCurrentTrackIndex(int index, bool bypass)
{
    // The index is stored unchecked, and getCurrentlySelected does the range test. With bypass the
    // signals go out for an unchanged row too, which makes the pages read it again.
    if (index != mSelectedRow[mCurrentDirectory] || bypass)
    {
        mSelectedRow[mCurrentDirectory] = index;
        emit currentTrackIndexChanged(mCurrentDirectory);
        emit currentlySelectedChanged();
    }
}

void cAudioPlaybackBackend::setProgress(int progress)
{
    if (mProgress.exchange(progress) != progress)
    {
        emit progressChanged(progress);
    }
}

void cAudioPlaybackBackend::setPlayListMode(int mode)
{
    if (mode == mPlayList.mMode)
    {
        return;
    }
    Inform(PLAYLIST_MODE, Bytes({mode}));
    // Taken over at once, so a report of the same mode from the manager finds no difference in
    // PlaybackModeChangedSlot and raises no second signal.
    mPlayList.mMode = mode;
    emit playListModeChanged();
}
