// The audio playback back end's reports from the manager on the GUI thread:
// the play-list that steps on when a track ends, the running clocks, and the
// deletions that have to stop the track that plays first.
#include "TouchScreen/Core/AudioPlaybackBackend.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"

#include <algorithm>

using namespace nPlaybackMessages;

namespace
{
// The index is split high byte first: folder 2, channel 0 and index 258 give 02 00 01 02.
QByteArray PlayRequest(int folder, UBYTE channel, int index)
{
    QByteArray data;
    data.append(char(folder)).append(char(channel)).append(char(index >> 8)).append(char(index & 0xFF));
    return data;
}
} // namespace

void cAudioPlaybackBackend::startPlayingPlaylist(int directory, int channel, int trackListNumber, int mode)
{
    const tTrackListModel* model = TrackList(directory);
    // Tested before anything is stored, so a bad call leaves a running play-list as it was.
    if (model == nullptr || trackListNumber < 0 || trackListNumber >= model->size())
    {
        return;
    }
    mPlayList.mFolder = directory;
    mPlayList.mChannel = UBYTE(channel);
    mPlayList.mPosition = trackListNumber;
    mPlayList.mMode = mode;
    // Folder, channel, row and mode are all in place before PlayPosition, which reads them for the
    // request.
    mPlayList.mActive = true;
    PlayPosition();
}

void cAudioPlaybackBackend::PlayPosition()
{
    const tTrackListModel* model = mTrackLists[mPlayList.mFolder];
    // Checked again here because the list may have become shorter since the position was set.
    // Nothing is sent then.
    if (mPlayList.mPosition < 0 || mPlayList.mPosition >= model->size())
    {
        return;
    }
    // The position is a row, but the manager wants the unique index, so it is looked up at the
    // moment of sending.
    Inform(PLAY_REQUEST, PlayRequest(mPlayList.mFolder, mPlayList.mChannel,
                                     model->at(mPlayList.mPosition)->getUniqueIndex()));
    emit playbackTimeChanged();
}

void cAudioPlaybackBackend::RequestIdle()
{
    if (!mPlayingTrack->isIdle())
    {
        // Goes through the track's own signal, which the constructor connects to
        // requestStateChange. The track is not idle yet on return; that comes with the manager's
        // report.
        emit mPlayingTrack->requestStateChange(mPlayingTrack->getSlotNumber(), cPlayback::Idle);
    }
}

void cAudioPlaybackBackend::SlotPlaybackStateChangedSlot(UBYTE slot, UBYTE channel, UBYTE newState, UWORD duration,
                                                        QString trackName)
{
    // The model has one row, so only slot 0 is accepted.
    if (slot >= mCurrentlyPlaying->size())
    {
        return;
    }
    cPlayingTrack* track = mCurrentlyPlaying->at(slot);
    track->setName(trackName);
    // Read before setPlayState overwrites it; RunPlaybackClocks needs it to tell a new track from
    // one that goes on after a pause.
    const cPlayback::ePlaybackState oldState = track->getState();
    // A value above Idle is taken as Idle, so an unknown state counts as stopped.
    const auto state = cPlayback::ePlaybackState(std::min<UBYTE>(newState, cPlayback::Idle));
    track->setPlayState(state);
    track->setChannel(cPlayback::eChannel(channel == cPlayback::Mono2 ? cPlayback::Mono2 : cPlayback::Mono1));
    // With no rows left there is nothing to step to, so the play-list ends.
    if (mTrackLists[mPlayList.mFolder]->isEmpty())
    {
        mPlayList.mActive = false;
    }
    else if (mPlayList.mActive && track->isIdle())
    {
        // Only sends a request. The next track's playing report comes in a later call, so the
        // clocks below are still cleared for the idle state first.
        StepPlayList();
    }
    RunPlaybackClocks(state, oldState, duration);
    emit currentlyPlayingCountChanged();
    emit playingTrackChanged();
    emit playbackTimeChanged();
    emit isPlayingChanged();
}

// Called when the track has gone idle. With three rows and position 2, "play all" moves to 3 and
// sends nothing, "repeat all" goes back to 0, and "repeat single" plays row 2 again.
void cAudioPlaybackBackend::StepPlayList()
{
    const int rows = mTrackLists[mPlayList.mFolder]->size();
    switch (mPlayList.mMode)
    {
    case PLAYBACK_MODE_PLAY_SINGLE:
        // In single mode playback ends here unless the user has skipped; the flag serves for one
        // step.
        if (mPlayList.mSkip)
        {
            mPlayList.mSkip = false;
            PlayPosition();
        }
        return;
    case PLAYBACK_MODE_PLAY_ALL:
        if (++mPlayList.mPosition < rows)
        {
            PlayPosition();
        }
        return;
    case PLAYBACK_MODE_REPEAT_SINGLE:
        // The list may have shrunk below the position, in which case row 0 is played.
        if (mPlayList.mPosition >= rows)
        {
            mPlayList.mPosition = 0;
        }
        PlayPosition();
        return;
    case PLAYBACK_MODE_REPEAT_ALL:
        if (++mPlayList.mPosition >= rows)
        {
            mPlayList.mPosition = 0;
        }
        PlayPosition();
        return;
    default:
        return;
    }
}

void cAudioPlaybackBackend::RunPlaybackClocks(cPlayback::ePlaybackState newState, cPlayback::ePlaybackState oldState,
                                              UWORD duration)
{
    if (newState == cPlayback::Idle)
    {
        mPlaybackTimer.stop();
        mPlaybackElapsed = 0;
        mPlaybackRemaining = 0;
        return;
    }
    // Tested first because starting a running QTimer begins its period anew, and each report would
    // then delay the next tick.
    if (!mPlaybackTimer.isActive())
    {
        mPlaybackTimer.start();
    }
    // A change from pause to playing does not pass here, so the counters go on from where they
    // stood.
    if (newState == cPlayback::Playing && oldState == cPlayback::Idle)
    {
        // A new track has started: it is the play-list's row.
        mSelectedRow[mPlayList.mFolder] = mPlayList.mPosition;
        mPlaybackElapsed = 0;
        mPlaybackRemaining = duration;
        // The two properties show the current folder, so they have not changed when the play-list
        // runs in another one.
        if (mPlayList.mFolder == mCurrentDirectory)
        {
            emit currentTrackIndexChanged(mCurrentDirectory);
            emit currentlySelectedChanged();
        }
    }
}

void cAudioPlaybackBackend::navigatePlayList(bool backwards)
{
    const int rows = mTrackLists[mPlayList.mFolder]->size();
    int& position = mPlayList.mPosition;
    switch (mPlayList.mMode)
    {
    case PLAYBACK_MODE_PLAY_SINGLE:
        mPlayList.mSkip = true;
        [[fallthrough]];
    case PLAYBACK_MODE_REPEAT_SINGLE:
        // StepPlayList plays this row as it stands, so the move is made in full. With four rows,
        // forward from 1 gives 2 and forward from 3 stays at 3; with no rows the outer max gives
        // 0.
        position = std::max(0, std::min(position + (backwards ? -1 : 1), rows - 1));
        break;
    case PLAYBACK_MODE_PLAY_ALL:
    case PLAYBACK_MODE_REPEAT_ALL:
        // The step that follows the stop adds one.
        position = std::max(-1, std::min(backwards ? position - 2 : position, rows - 2));
        break;
    default:
        break;
    }
    // The position has to be set before this, because the step that follows the stop reads it.
    // With four rows in "play all", back from row 2 stores 0 and the step plays row 1; forward
    // from row 3 stores 2 and plays row 3 again.
    RequestIdle();
}

void cAudioPlaybackBackend::TimePlaybackSlot()
{
    // The timer keeps running during a pause; its ticks are merely not counted.
    if (mPlayingTrack->isPaused())
    {
        return;
    }
    ++mPlaybackElapsed;
    --mPlaybackRemaining;
    emit playbackTimeChanged();
}

// ---------------------------------------------------------------- recording

void cAudioPlaybackBackend::SlotRecordingStateChangedSlot(UBYTE state, UWORD duration, UWORD timeAvailableSystem,
                                                         UWORD maxTimeFile)
{
    // Has to be tested before setState below, which replaces the state that tells whether a
    // recording was running.
    if (state == cPlayback::Ready && mRecordingTrack->isRecording())
    {
        // A recording has ended: its file is new in the recordings folder.
        newTrack(AUDIO_DIRECTORY_RECORDINGS);
        mRecordTimer.stop();
    }
    mRecordingTrack->setState(state);
    mRecordingTrack->setDurationRecorded(duration);
    mRecordingTrack->setTimeAvailable(timeAvailableSystem);
    if (mRecordingTrack->isRecording())
    {
        mRecordElapsed = 0;
        mRecordRemainingSystem = timeAvailableSystem;
        mMaximumSecondsPerFile = maxTimeFile;
        // The file ends at its own limit or when the disk is full, whichever comes first: 500 s on
        // the disk and a limit of 3600 s give 500.
        mRecordRemainingFile = std::min(timeAvailableSystem, maxTimeFile);
        emit recordTimeChanged();
        mRecordTimer.start();
    }
    emit isRecordingChanged();
}

void cAudioPlaybackBackend::TimeRecordSlot()
{
    ++mRecordElapsed;
    if (mRecordRemainingSystem > 0)
    {
        --mRecordRemainingSystem;
    }
    // Acts only on the tick that reaches zero. With 150 s on the disk and 60 s per file, the first
    // file ends with 90 s left and the next gets 60; the third gets 30. The disk time is counted
    // down above first, so the new file sees what is really left.
    if (mRecordRemainingFile > 0 && --mRecordRemainingFile == 0)
    {
        // A new file has begun.
        mRecordRemainingFile = std::min(mRecordRemainingSystem, mMaximumSecondsPerFile);
    }
    if (mRecordRemainingSystem == 0)
    {
        cSyscallMessagesPollLocker pollLock;
        Inform(STOP_RECORDING, QByteArray());
        mRecordTimer.stop();
    }
    emit recordTimeChanged();
}

// ---------------------------------------------------------------- folders

void cAudioPlaybackBackend::DiskUsageChangedSlot(UBYTE directory, int kBUsed, int kBFree, int approxRecordingTime)
{
    if (!IsFolder(directory))
    {
        return;
    }
    mKBUsed[directory] = kBUsed;
    mKBFree[directory] = kBFree;
    // The other folders need no signal now; setCurrentDirectory announces their values when they
    // are shown.
    if (directory == mCurrentDirectory)
    {
        emit kBytesUsedChanged(directory);
        emit kBytesFreeChanged(directory);
    }
    // The recording time of the other folders is ignored, as recordings go to this one. The signal
    // also refreshes isRecordAvailable.
    if (directory == AUDIO_DIRECTORY_RECORDINGS)
    {
        mRecordRemainingSystem = UWORD(approxRecordingTime);
        emit recordTimeChanged();
    }
}

void cAudioPlaybackBackend::PlaybackModeChangedSlot(int playbackMode)
{
    // Takes over the manager's mode without sending it back, which setPlayListMode would do.
    if (playbackMode != mPlayList.mMode)
    {
        mPlayList.mMode = playbackMode;
        emit playListModeChanged();
    }
}

void cAudioPlaybackBackend::TrackListChangedSlot(UBYTE directory, tAudioTrackMap tracks)
{
    if (!IsFolder(directory))
    {
        return;
    }
    tTrackListModel* model = mTrackLists[directory];
    // The objects are noted first and deleted only after the model has been emptied, so the model
    // does not hold a pointer to a deleted track.
    QList<cAudioPlaybackTrack*> old;
    for (int row = 0; row < model->size(); ++row)
    {
        old.append(model->at(row));
    }
    model->clear();
    qDeleteAll(old);
    // QMap runs in key order, so the rows are sorted by unique index.
    for (auto track = tracks.cbegin(); track != tracks.cend(); ++track)
    {
        model->append(new cAudioPlaybackTrack(track->mName, track.key(), track->mDuration, track->mBitDepth,
                                              track->mSampleRate, this));
    }
    // Sent with the shown folder although it may not have changed, because trackList has this as
    // its notify signal.
    emit currentDirectoryChanged(mCurrentDirectory);
    emit currentTrackIndexChanged(mCurrentDirectory);
    emit currentlySelectedChanged();
}

void cAudioPlaybackBackend::deleteTrack(int directory, int trackId)
{
    if (!IsFolder(directory))
    {
        return;
    }
    // The playing track is known by name, not by index, so the index is turned into a name to
    // compare them.
    if (mPlayingTrack->isPlaying() && labelForUniqueIndex(directory, trackId) == mPlayingTrack->getName() &&
        directory == mPlayList.mFolder)
    {
        // Sent before the delete request, so the stop goes out first. The report of the stop
        // arrives through a queued signal, so the position below is corrected before the play-list
        // steps.
        RequestIdle();
        // So that the next step lands on the track after the deleted one.
        if (mPlayList.mMode != PLAYBACK_MODE_REPEAT_SINGLE)
        {
            --mPlayList.mPosition;
        }
    }
    // Three bytes: folder, then the index high byte first, so folder 0 and index 300 give 00 01
    // 2C.
    Request(DELETE_TRACK, QByteArray(1, char(directory)) + char(trackId >> 8) + char(trackId & 0xFF));
}

void cAudioPlaybackBackend::DeleteAllTracksConfirmed()
{
    // The playing track is stopped first only if it belongs to the folder to be emptied; one from
    // another folder plays on.
    if (mPlayingTrack->isPlaying() && mCurrentDirectory == mPlayList.mFolder &&
        positionForName(mCurrentDirectory, mPlayingTrack->getName()) >= 0)
    {
        RequestIdle();
    }
    Request(DELETE_ALL_TRACKS, QByteArray(1, char(mCurrentDirectory)));
}

// Gives the first row with that name, or -1. The folder is not checked here, so the caller must
// pass a valid one.
int cAudioPlaybackBackend::positionForName(int directory, const QString& name) const
{
    const tTrackListModel* model = mTrackLists[directory];
    for (int row = 0; row < model->size(); ++row)
    {
        if (model->at(row)->getName() == name)
        {
            return row;
        }
    }
    return -1;
}
