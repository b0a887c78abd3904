// The USB audio page's transport, play modes, navigation and track files.
#include "TouchScreen/Forms/Setup/Audio/USBAudio/USBAudioManagerFormBackend.h"

#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "JVNet/QT/USBHotPlugFileManager.h"
#include "TouchScreen/Core/AudioPlaybackBackend.h"
#include "TouchScreen/Core/AudioPlaybackTracks.h"

// Yields 0 both when there is no playback backend and when the folder has no track list. A
// non-zero result therefore proves that both exist, and the copy and delete handlers use mPlayback
// without a further null test on the strength of it.
int cUSBAudioManagerFormBackend::CurrentFolderCount() const
{
    const cAudioPlaybackBackend::tTrackListModel* const list =
        mPlayback != nullptr ? mPlayback->TrackList(mPlayback->getCurrentDirectory()) : nullptr;
    return list != nullptr ? list->count() : 0;
}

bool cUSBAudioManagerFormBackend::IsUSBPresent() const
{
    return mUSB && mUSB->IsUSBPresent();
}

// Recomputes the whole button state for the folder being browsed. Other handlers call it directly
// after a stop, a USB change or a switch to repeat all, so it must give the right result however
// often it runs.
void cUSBAudioManagerFormBackend::CurrentDirectoryChangedSlot()
{
    if (mPlayback == nullptr)
    {
        SetTransportControlsEnabled(false, false, false, false);
        return;
    }
    const int count = CurrentFolderCount();
    if (count > 0)
    {
        // An index left over from another folder may not fit this one. With 3 tracks, an index of
        // 7 or -1 becomes 0, while 2 is kept.
        const int index = mPlayback->getCurrentTrackIndex();
        if (index < 0 || index >= count)
        {
            mPlayback->setCurrentTrackIndex(0, false);
        }
        SetTransportControlsEnabled(true, true, true, true);
        setButtonFormatVisible(false);
        setButtonCopyVisible(IsUSBPresent());
        setButtonDeleteVisible(true);
        return;
    }
    // An empty folder can still take a recording, so Record stays enabled if the backend allows
    // it. Play/pause and stop follow whether something is playing.
    if (mPlayback->isRecordAvailable())
    {
        const bool playing = mPlayback->isPlaying();
        SetTransportControlsEnabled(playing, true, playing, false);
    }
    else
    {
        SetTransportControlsEnabled(false, false, false, false);
    }
    setButtonFormatVisible(false);
    setButtonCopyVisible(false);
    setButtonDeleteVisible(false);
}

// The arguments describe the stopped state. While a playlist is playing or paused, stop and
// play/pause end up enabled whatever was passed, so the user can still control it after browsing
// to an empty folder.
void cUSBAudioManagerFormBackend::SetTransportControlsEnabled(bool playPause, bool record, bool stop, bool navigation)
{
    // Everything is switched off first because UpdateNavigationButtons returns without touching
    // back and forward when the count is 0. Without this reset they would keep the state of the
    // previous folder.
    setButtonStopEnabled(false);
    setButtonPlayPauseEnabled(false);
    setButtonRecordEnabled(false);
    setButtonForwardEnabled(false);
    setButtonBackEnabled(false);
    setButtonStopEnabled(stop);
    setButtonPlayPauseEnabled(playPause);
    setButtonRecordEnabled(record);
    if (mPlayback == nullptr)
    {
        return;
    }
    // When stopped, back and forward move the selection in the browsed folder. Otherwise they move
    // through the playlist, whose folder and position may differ from what is on show.
    if (mPlayState == STOPPED)
    {
        UpdateNavigationButtons(CurrentFolderCount(), mPlayback->getCurrentTrackIndex(), navigation);
        return;
    }
    const cAudioPlaybackBackend::tTrackListModel* const played = mPlayback->TrackList(mPlayback->PlayListFolder());
    UpdateNavigationButtons(played != nullptr ? played->count() : 0, mPlayback->PlayListPosition(), true);
    setButtonStopEnabled(true);
    setButtonPlayPauseEnabled(true);
}

// Sets back and forward from a position in a list of count tracks; flag is the value given to a
// button that has somewhere to go. A count of 0 leaves both buttons as they were.
void cUSBAudioManagerFormBackend::UpdateNavigationButtons(int count, int index, bool flag)
{
    if (count == 0)
    {
        return;
    }
    if (count <= 1)
    {
        setButtonForwardEnabled(false);
        setButtonBackEnabled(false);
    }
    else if (mPlayMode_ == PLAYBACK_MODE_REPEAT_ALL)
    {
        // Repeat all has no ends, so the position does not matter once there are two tracks or
        // more.
        setButtonBackEnabled(flag);
        setButtonForwardEnabled(flag);
    }
    else if (index == count - 1)
    {
        // With 3 tracks, index 2 loses forward, index 0 loses back, and index 1 keeps both.
        setButtonForwardEnabled(false);
        setButtonBackEnabled(flag);
    }
    else if (index == 0)
    {
        setButtonBackEnabled(false);
        setButtonForwardEnabled(flag);
    }
    else
    {
        setButtonBackEnabled(flag);
        setButtonForwardEnabled(flag);
    }
}

void cUSBAudioManagerFormBackend::SelectedTrackChangedSlot()
{
    if (mPlayback == nullptr)
    {
        return;
    }
    if (mPlayState == STOPPED)
    {
        UpdateNavigationButtons(CurrentFolderCount(), mPlayback->getCurrentTrackIndex(), true);
        return;
    }
    const cAudioPlaybackBackend::tTrackListModel* const played = mPlayback->TrackList(mPlayback->PlayListFolder());
    UpdateNavigationButtons(played != nullptr ? played->count() : 0, mPlayback->PlayListPosition(), true);
}

// ---------------------------------------------------------------- play state

void cUSBAudioManagerFormBackend::buttonPlayPauseTouched()
{
    if (mPlayback == nullptr)
    {
        return;
    }
    // Starting needs at least one of the two playback channels. The state is not set here:
    // CurrentlyPlayingCountChangedSlot moves it to PLAYING once the backend counts a playing
    // track.
    if (mPlayState == STOPPED)
    {
        if (!mPlaybackChannels[0] && !mPlaybackChannels[1])
        {
            return;
        }
        mPlayback->startPlayingPlaylist(mPlayback->getCurrentDirectory(), 0, mPlayback->getCurrentTrackIndex(),
                                        mPlayMode_);
        return;
    }
    if (cPlayingTrack* const playing = mPlayback->PlayingTrack())
    {
        playing->playPause();
    }
    // Reached only when not stopped, so PLAYING becomes PAUSED and PAUSED becomes PLAYING.
    SetPlayState(mPlayState == PLAYING ? PAUSED : PLAYING);
}

void cUSBAudioManagerFormBackend::buttonStopTouched()
{
    if (mPlayback == nullptr)
    {
        return;
    }
    if (mPlayback->getCurrentlyPlayingCount() != 0)
    {
        mPlayback->StopPlayList();
        if (cPlayingTrack* const playing = mPlayback->PlayingTrack())
        {
            playing->stop();
        }
        SetPlayState(STOPPED);
    }
    // Must follow SetPlayState, since the refresh picks the browsed folder or the playlist by
    // mPlayState. It also runs when nothing was playing.
    CurrentDirectoryChangedSlot();
}

// Follows the backend's count of playing tracks. A count of 0 need not mean the end, because it
// can also fall between two tracks of a list, so the play mode decides whether the state becomes
// STOPPED.
void cUSBAudioManagerFormBackend::CurrentlyPlayingCountChangedSlot()
{
    if (mPlayback == nullptr)
    {
        return;
    }
    if (mPlayback->getCurrentlyPlayingCount() > 0)
    {
        SetPlayState(PLAYING);
        return;
    }
    if (mPlayState == STOPPED)
    {
        return;
    }
    switch (mPlayMode_)
    {
    case PLAYBACK_MODE_PLAY_ALL:
    {
        // The list moves on while tracks of the folder being played are left.
        const cAudioPlaybackBackend::tTrackListModel* const played = mPlayback->TrackList(mPlayback->PlayListFolder());
        // With 3 tracks, positions 0 to 2 leave the state alone and position 3 ends it. A track
        // list that is gone ends it too.
        if (played == nullptr || mPlayback->PlayListPosition() >= played->count())
        {
            SetPlayState(STOPPED);
        }
        break;
    }
    case PLAYBACK_MODE_PLAY_SINGLE:
        if (!mPlayback->IsPlayListActive())
        {
            SetPlayState(STOPPED);
        }
        break;
    // The other modes keep their state when the count drops to 0; here they are ended by the stop
    // button or by deleting what is playing.
    default:
        break;
    }
}

void cUSBAudioManagerFormBackend::buttonRecordTouched()
{
    if (mPlayback != nullptr && !mPlayback->isRecording() && mPlayback->isRecordAvailable())
    {
        mPlayback->startRecordingTrack();
    }
}

void cUSBAudioManagerFormBackend::buttonStopRecordTouched()
{
    if (mPlayback != nullptr && mPlayback->isRecording())
    {
        mPlayback->stopRecordingTrack();
    }
}

// ---------------------------------------------------------------- play mode and navigation

void cUSBAudioManagerFormBackend::PlayModeValueChanged()
{
    // The list row is not the mode: the table translates it, and a row outside the table is
    // ignored.
    const int row = mPlayMode->GetCurrentIndex();
    if (row < 0 || row >= NUMBER_OF_USB_AUDIO_PLAYBACK_MODES)
    {
        return;
    }
    const int mode = DESCRIBED_USB_AUDIO_PLAYBACK_MODES[row].mMode;
    // Stops here when the row stands for the mode already in force, so the backend is not told
    // again.
    if (mode == mPlayMode_)
    {
        return;
    }
    mPlayMode_ = mode;
    if (mPlayback != nullptr)
    {
        mPlayback->setPlayListMode(mode);
    }
    // Repeat all keeps both navigation buttons enabled.
    if (mode == PLAYBACK_MODE_REPEAT_ALL)
    {
        CurrentDirectoryChangedSlot();
    }
}

// The reverse of PlayModeValueChanged: the backend's mode is looked up to find its row. Only the
// list's index is set here, not mPlayMode_.
void cUSBAudioManagerFormBackend::SetPlayModeFromAudioBackend()
{
    if (mPlayback == nullptr)
    {
        return;
    }
    const int mode = mPlayback->getPlayListMode();
    if (mode >= 0 && mode < NUMBER_OF_USB_AUDIO_PLAYBACK_MODES)
    {
        mPlayMode->setCurrentIndex(USB_AUDIO_PLAYBACK_MODE_LOOKUP[mode]);
    }
}

void cUSBAudioManagerFormBackend::buttonBackTouched()
{
    if (mPlayback == nullptr)
    {
        return;
    }
    // While playing or paused the playlist moves, with true meaning back; the browsed selection is
    // left alone.
    if (mPlayState != STOPPED)
    {
        mPlayback->navigatePlayList(true);
        return;
    }
    const int count = CurrentFolderCount();
    const int index = mPlayback->getCurrentTrackIndex();
    // Wraps at the start: with 3 tracks, index 0 goes to 2 and index 2 goes to 1.
    mPlayback->setCurrentTrackIndex(index <= 0 ? count - 1 : index - 1, false);
}

void cUSBAudioManagerFormBackend::buttonForwardTouched()
{
    if (mPlayback == nullptr)
    {
        return;
    }
    if (mPlayState != STOPPED)
    {
        mPlayback->navigatePlayList(false);
        return;
    }
    const int count = CurrentFolderCount();
    const int index = mPlayback->getCurrentTrackIndex();
    // Wraps at the end: with 3 tracks, index 2 goes to 0 and index 0 goes to 1.
    mPlayback->setCurrentTrackIndex(index >= count - 1 ? 0 : index + 1, false);
}

// Ignores its argument and asks for the presence again through the refresh, which also shows or
// hides Copy. The selection restarts at 0 only if the USB folder is being browsed, as its tracks
// may have changed.
void cUSBAudioManagerFormBackend::USBHotplugChanged(bool)
{
    if (mPlayback != nullptr && mPlayback->getCurrentDirectory() == AUDIO_DIRECTORY_USB)
    {
        mPlayback->setCurrentTrackIndex(0, false);
    }
    CurrentDirectoryChangedSlot();
}

// ---------------------------------------------------------------- files

void cUSBAudioManagerFormBackend::buttonCopyTouched()
{
    if (CurrentFolderCount() == 0)
    {
        return;
    }
    const cAudioPlaybackTrack* const track = mPlayback->TrackList(mPlayback->getCurrentDirectory())
                                                 ->at(mPlayback->getCurrentTrackIndex());
    if (track == nullptr)
    {
        return;
    }
    // Progress is reset before the copy starts, so the last copy's value is not shown for the new
    // one.
    mPlayback->setProgress(0);
    mPlayback->copyTrack(mPlayback->getCurrentDirectory(), track->getUniqueIndex());
}

void cUSBAudioManagerFormBackend::buttonDeleteTouched()
{
    const int count = CurrentFolderCount();
    if (count == 0)
    {
        return;
    }
    const int folder = mPlayback->getCurrentDirectory();
    const cAudioPlaybackTrack* const track = mPlayback->TrackList(folder)->at(mPlayback->getCurrentTrackIndex());
    if (track == nullptr)
    {
        return;
    }
    // Taken before the deletion, so the track object is not needed afterwards.
    const int unique = track->getUniqueIndex();
    const cPlayingTrack* const playing = mPlayback->PlayingTrack();
    // The only track of the folder being played goes: nothing plays on.
    if (mPlayback->isPlaying() && playing != nullptr && playing->getName() == mPlayback->labelForUniqueIndexCurrent(unique) &&
        folder == mPlayback->PlayListFolder() && count == 1 && mPlayState != STOPPED)
    {
        SetPlayState(STOPPED);
    }
    mPlayback->deleteTrack(folder, unique);
    // Selects the track before the deleted one: index 2 becomes 1, while 0 stays and so points at
    // the next track, if there is one.
    const int index = mPlayback->getCurrentTrackIndex();
    if (index != 0)
    {
        mPlayback->setCurrentTrackIndex(index - 1, false);
    }
}

void cUSBAudioManagerFormBackend::deleteAllTracksConfirmed()
{
    if (CurrentFolderCount() == 0)
    {
        return;
    }
    // Unlike a single deletion, no track name is compared: the whole folder goes, so it is enough
    // that the playlist plays from it.
    if (mPlayback->isPlaying() && mPlayback->getCurrentDirectory() == mPlayback->PlayListFolder() &&
        mPlayState != STOPPED)
    {
        SetPlayState(STOPPED);
    }
    mPlayback->DeleteAllTracksConfirmed();
    mPlayback->setCurrentTrackIndex(0, false);
}
