/*
 * Keeps the track lists and disk usage of the audio folders, the stored play-list mode and the
 * record slot, and tells subscribers about them. Messages enter through EntrypointMessage, which
 * checks them against the kHandlers table and calls the row's handler; many handlers update
 * something and then pass the message on. Values of its own are packed into the one shared
 * mOwnMessage and go out through InformOwn to the subscribers or SendOwn to a single object, so
 * packing and sending must follow each other directly. The playback slots are reached under
 * mSlotMutex, and slot 0 supplies the playback state.
 */
#include "StageBox/Core/PlaybackManager.h"

#include "Common/Misc/FileLocations.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/QT/USBHotPlugFileManager.h"
#include "StageBox/Core/PlaybackSlots.h"

#include <QMutexLocker>
#include <QSettings>
#include <QUrl>

#include <cstdio>

using namespace nPlaybackMessages;

// Each row holds a method, its minimum length, whether byte 0 names a folder, and the handler.
// Handlers such as SlotStateRequestHeard read their bytes without another length check, so the
// minimum must cover them: 2 there, for bytes 0 and 1. A row that names a folder needs at least 1.
const cPlaybackManager::sHandler cPlaybackManager::kHandlers[] = {
    {TRACK_LIST, 0, false, &cPlaybackManager::PassOn},
    {PLAYLIST_MODE, 1, false, &cPlaybackManager::PlaylistModeHeard},
    {PLAYBACK_STATE, kPlaybackStateLength, false, &cPlaybackManager::PlaybackStateHeard},
    {RECORDING_STATE, 0, false, &cPlaybackManager::RecordingStateHeard},
    {DISK_USAGE, kDiskUsageLength, true, &cPlaybackManager::DiskUsageHeard},
    {ERROR_REPORT, 1, false, &cPlaybackManager::PassOn},
    // Playing is not done here: the request only goes on to the subscribers.
    {PLAY_REQUEST, 4, true, &cPlaybackManager::PassOn},
    {UNUSED_REQUEST, 0, false, &cPlaybackManager::PassOn},
    {SLOT_STATE_REQUEST, 2, false, &cPlaybackManager::SlotStateRequestHeard},
    {START_RECORDING, 0, false, &cPlaybackManager::PassOn},
    {STOP_RECORDING, 0, false, &cPlaybackManager::PassOn},
    {USB_PRESENT, 1, false, &cPlaybackManager::USBPresentHeard},
    {REFRESH_FOLDER, 1, true, &cPlaybackManager::RefreshRequested},
    {DELETE_TRACK, 3, true, &cPlaybackManager::DeleteRequested},
    {COPY_TRACK, 3, true, &cPlaybackManager::CopyRequested},
    {DELETE_ALL_TRACKS, 1, true, &cPlaybackManager::DeleteAllRequested},
    {cJVNetFileWorker::kWorkDoneMethod, 0, false, &cPlaybackManager::CopiesFinished},
};

sPlaybackFolders cPlaybackManager::DefaultFolders()
{
    sPlaybackFolders folders;
    folders.mTracks = cFileLocations::AudioFilePlayDirectory();
    folders.mRecordings = cFileLocations::AudioFileRecordDirectory();
    // The same drive the hot-plug manager watches: the chosen one, else the stand-by folder.
    folders.mUSBDrive = [] {
        // Read inside the function and not once beforehand, so a drive chosen later is seen at the
        // next call. A missing setting gives an empty URL, which is not valid and so leads to the
        // stand-by folder.
        const QUrl url = QSettings().value(cUSBHotPlugFileManager::kUSBDriveSettingsKey).toUrl();
        return url.isValid() ? url.toLocalFile() : cFileLocations::USBDriveDirectory();
    };
    return folders;
}

cPlaybackManager::cPlaybackManager(cNonVolatileStorageManager& storage, sPlaybackFolders folders)
    : cNetObject(kName, kNumberOfParameters, true, false), mFolders(std::move(folders))
{
    SetDirectoryLocation(AUDIO_DIRECTORY_TRACKS, mFolders.mTracks);
    SetDirectoryLocation(AUDIO_DIRECTORY_RECORDINGS, mFolders.mRecordings);
    PointUSBFolder();
    RefreshTrackList(AUDIO_DIRECTORY_TRACKS);
    RefreshTrackList(AUDIO_DIRECTORY_RECORDINGS);
    if (!mStoredMode.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()))
    {
        *mStoredMode = kDefaultPlaylistMode;
        // The guards are written after the default, so they never vouch for a mode that is not
        // there yet.
        mStoredMode.WriteGuards();
    }
    // InformRecordingState and ApproximateRecordingTime use the slot without a null test, so
    // neither may be called before this line.
    mRecordSlot = std::make_unique<cStageBoxRecordSlot>();
    connect(mRecordSlot.get(), &cStageBoxRecordSlot::StateChanged, this, &cPlaybackManager::SlotRecordingStateChange);
    QueueHotplugLink();
}

cPlaybackManager::~cPlaybackManager()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cPlaybackManager::QueueHotplugLink()
{
    // Without a builder the object still works, but this link to the hot-plug manager is not made.
    if (gSystemBuilder == nullptr)
    {
        DEBUG_ERR_TRACE("%s: no system builder to follow the USB drive", kName);
        return;
    }
    // Ties the hot-plug manager's presence method to USB_PRESENT, so a change of drive arrives as
    // an ordinary message and ends in USBHotplugChanged. A path too long for its field is cut, not
    // written past the end.
    sParameterLinkingCommand command;
    snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s", kHotplugManagerName);
    snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", kName);
    command.mSourceParameter = cUSBHotPlugFileManager::kPresenceMethod;
    command.mDestinationParameter = USB_PRESENT;
    command.mSync = true;
    gSystemBuilder->AddLinkCommandToList(command, false);
}

// ---------------------------------------------------------------- messages

void cPlaybackManager::EntrypointMessage(cJVNetMessage& message)
{
    for (const sHandler& handler : kHandlers)
    {
        if (handler.mMethod != message.mMethod)
        {
            continue;
        }
        // The length is tested first, so byte 0 of an empty message is not read. A DELETE_TRACK of
        // 2 bytes, for example, is dropped because its row asks for 3.
        if (message.GetLength() < handler.mMinimumLength ||
            (handler.mNamesFolder && !IsAudioDirectory(message.GetDataBufferUBYTE(0))))
        {
            DEBUG_ERR_TRACE("%s: method 0x%X of %d bytes ignored: too short or no such folder", kName,
                            message.mMethod, message.GetLength());
            return;
        }
        (this->*handler.mHandle)(message);
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cPlaybackManager::PlaylistModeHeard(cJVNetMessage& message)
{
    const UBYTE mode = message.GetDataBufferUBYTE(0);
    // Checked before storing because UpdateNewObject later reports the stored mode as it is. A
    // rejected mode is not passed on either.
    if (mode >= kNumberOfPlaybackModes)
    {
        DEBUG_ERR_TRACE("%s: play-list mode %d ignored", kName, mode);
        return;
    }
    *mStoredMode = mode;
    PassOn(message);
}

void cPlaybackManager::PlaybackStateHeard(cJVNetMessage& message)
{
    sPlaybackState state;
    // The parsed state is not kept: reading it only decides whether the message is passed on.
    if (ReadPlaybackState(message, state))
    {
        PassOn(message);
    }
}

void cPlaybackManager::RecordingStateHeard(cJVNetMessage&)
{
    // The content of the message is ignored; it works as a request to tell the state held here.
    InformRecordingState();
}

void cPlaybackManager::DiskUsageHeard(cJVNetMessage& message)
{
    sDiskUsage usage;
    if (!ReadDiskUsage(message, usage))
    {
        return;
    }
    mDirectories[usage.mFolder].mKBUsed = usage.mKBUsed;
    mDirectories[usage.mFolder].mKBFree = usage.mKBFree;
    PassOn(message);
}

void cPlaybackManager::SlotStateRequestHeard(cJVNetMessage& message)
{
    {
        // The inner block frees the mutex before PassOn, so a subscriber whose reaction leads back
        // to the slots does not meet a held lock. A request for an unknown slot changes nothing
        // here but is still passed on.
        QMutexLocker locker(&mSlotMutex);
        const auto slot = mSlots.find(message.GetDataBufferUBYTE(0));
        if (slot != mSlots.end())
        {
            slot->second->RequestStateChange(cPlayback::ePlaybackState(message.GetDataBufferUBYTE(1)));
        }
    }
    PassOn(message);
}

void cPlaybackManager::USBPresentHeard(cJVNetMessage& message)
{
    USBHotplugChanged(UBYTEToBool(message.GetDataBufferUBYTE(0)));
}

void cPlaybackManager::RefreshRequested(cJVNetMessage& message)
{
    const auto folder = eAudioDirectories(message.GetDataBufferUBYTE(0));
    RefreshDirectory(folder);
    // Tracks and recordings share one disk.
    const auto other = folder == AUDIO_DIRECTORY_TRACKS ? AUDIO_DIRECTORY_RECORDINGS : AUDIO_DIRECTORY_TRACKS;
    // A refresh of the recordings also tells the usage of the tracks, and the reverse. For the USB
    // drive the other folder comes out as tracks but is not used.
    if (folder != AUDIO_DIRECTORY_USB)
    {
        RefreshDiskUsage(other);
        InformDiskUsage(other);
    }
}

void cPlaybackManager::DeleteAllRequested(cJVNetMessage& message)
{
    DeleteAllTracksAndInform(eAudioDirectories(message.GetDataBufferUBYTE(0)));
}

// ---------------------------------------------------------------- informs

void cPlaybackManager::InformOwn(UWORD method)
{
    // The shared message may still carry the addresses of the last SendOwn, so they are cleared
    // before it goes to the subscribers.
    mOwnMessage.mConnectionId = kNoHandle;
    mOwnMessage.mDestination = kNoHandle;
    mOwnMessage.mSource = kNoHandle;
    mOwnMessage.mMethod = method;
    InformOtherObjects(mOwnMessage);
}

void cPlaybackManager::SendOwn(UWORD connectionId, UWORD handle, UWORD method)
{
    mOwnMessage.mConnectionId = connectionId;
    mOwnMessage.mDestination = handle;
    mOwnMessage.mSource = GetHandle();
    mOwnMessage.mMethod = method;
    SyscallSendMessage(mOwnMessage);
}

void cPlaybackManager::InformTrackList(eAudioDirectories folder)
{
    PackTrackList(folder, mOwnMessage);
    InformOwn(TRACK_LIST);
}

void cPlaybackManager::InformDiskUsage(eAudioDirectories folder)
{
    const sAudioDirectoryInfo& directory = mDirectories[folder];
    WriteDiskUsage(mOwnMessage, {folder, directory.mKBUsed, directory.mKBFree, ApproximateRecordingTime(folder)});
    InformOwn(DISK_USAGE);
}

void cPlaybackManager::InformRecordingState()
{
    // Held over both filling and sending mOwnMessage, since the record slot's StateChanged signal
    // also leads here, not only messages.
    cSyscallMessagesPollLocker pollLock;
    // The division drops the remainder: 175 ticks are told as 3.
    WriteRecordingState(mOwnMessage, {UBYTE(mRecordSlot->GetState()), UWORD(mRecordedTicks / 50),
                                      mRecordingTimeAvailable, mRecordSlot->GetMaximumSecondsPerFile()});
    InformOwn(RECORDING_STATE);
}

void cPlaybackManager::SlotRecordingStateChange()
{
    InformRecordingState();
}

void cPlaybackManager::InformOfError(ePlaybackManagerTask task)
{
    mOwnMessage.SetLength(1);
    mOwnMessage.SetDataBufferUBYTE(task, 0);
    InformOwn(ERROR_REPORT);
}

UWORD cPlaybackManager::ApproximateRecordingTime(eAudioDirectories folder) const
{
    // Free space is counted in recording files and multiplied by the seconds each may last. At
    // 1800 seconds a file, room for 20 files gives 36000, while room for 40 gives 72000 and is
    // told as 65535. The limits also matter because converting a double outside the range of a
    // word is undefined.
    const double seconds = mRecordSlot->GetMaximumSecondsPerFile() * (mDirectories[folder].mKBFree / kKBPerRecordingFile);
    // The message has a word for it: more than that reads as the most it can carry.
    return seconds <= 0 ? 0 : seconds >= 0xFFFF ? 0xFFFF : UWORD(seconds);
}

sPlaybackState cPlaybackManager::SlotZeroState()
{
    // The state is copied out under the lock, so callers can pack and send it after the slot is
    // released. Without a slot 0 they get a default state.
    QMutexLocker locker(&mSlotMutex);
    const auto slot = mSlots.find(0);
    if (slot == mSlots.end())
    {
        return sPlaybackState();
    }
    const cPlaybackSlotBase& s = *slot->second;
    return {s.mSlotNumber, s.mTrackIndex, s.mChannel, s.mState, s.mDuration, s.mTrackName};
}

void cPlaybackManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    // Track lists, playback state and the one-byte values go to the new object alone, under the
    // method it asked for. Recording state and disk usage are told to the subscribers in general,
    // and the connection and handle are not used for them.
    switch (sourceMethod)
    {
    case TRACK_LIST:
        for (int folder = 0; folder < kNumberOfAudioDirectories; ++folder)
        {
            // Read again for each folder before packing, so the newcomer gets one message per
            // folder with a fresh list.
            RefreshTrackList(eAudioDirectories(folder));
            PackTrackList(eAudioDirectories(folder), mOwnMessage);
            SendOwn(connectionId, handle, destinationMethod);
        }
        return;
    case PLAYBACK_STATE:
        WritePlaybackState(mOwnMessage, SlotZeroState());
        SendOwn(connectionId, handle, destinationMethod);
        return;
    case RECORDING_STATE:
        // Worked out here because InformRecordingState sends the kept figure without updating it.
        mRecordingTimeAvailable = ApproximateRecordingTime(AUDIO_DIRECTORY_RECORDINGS);
        InformRecordingState();
        return;
    case DISK_USAGE:
        for (int folder = 0; folder < kNumberOfAudioDirectories; ++folder)
        {
            RefreshDiskUsage(eAudioDirectories(folder));
            InformDiskUsage(eAudioDirectories(folder));
        }
        return;
    case PLAYLIST_MODE:
    case ERROR_REPORT:
    case COPY_PROGRESS:
        mOwnMessage.SetLength(1);
        mOwnMessage.SetDataBufferUBYTE(sourceMethod == PLAYLIST_MODE ? *mStoredMode
                                       : sourceMethod == ERROR_REPORT ? UBYTE(PLAYBACK_TASK_NO_ERROR)
                                                                      : kNoCopyRunning,
                                       0);
        SendOwn(connectionId, handle, destinationMethod);
        return;
    default:
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
    }
}

// ---------------------------------------------------------------- the drive

void cPlaybackManager::USBHotplugChanged(bool present)
{
    if (present)
    {
        // The folder is set first, because the refresh must look at the drive that is present now.
        PointUSBFolder();
        RefreshDirectory(AUDIO_DIRECTORY_USB);
        return;
    }
    sAudioDirectoryInfo& usb = mDirectories[AUDIO_DIRECTORY_USB];
    // Replacing the whole record drops list and figures together, so the two informs below tell an
    // empty drive. A returning drive gets its folder again through PointUSBFolder.
    usb = sAudioDirectoryInfo();
    InformTrackList(AUDIO_DIRECTORY_USB);
    InformDiskUsage(AUDIO_DIRECTORY_USB);
}

void cPlaybackManager::StageBoxDisconnected()
{
    for (int folder = 0; folder < kNumberOfAudioDirectories; ++folder)
    {
        mDirectories[folder].mKBUsed = 0;
        mDirectories[folder].mKBFree = 1;
        RefreshDiskUsage(eAudioDirectories(folder));
        InformDiskUsage(eAudioDirectories(folder));
    }
    for (int folder = 0; folder < kNumberOfAudioDirectories; ++folder)
    {
        mDirectories[folder].mTracks.clear();
        // Goes back to 1 together with the emptied list; a reset while tracks are still listed
        // could give an index twice.
        mDirectories[folder].mNextIndex = 1;
        InformTrackList(eAudioDirectories(folder));
    }
    cSyscallMessagesPollLocker pollLock;
    // Carries the result out of the locked block, because SlotZeroState below takes the same mutex
    // itself.
    bool slotZero = false;
    {
        QMutexLocker locker(&mSlotMutex);
        const auto slot = mSlots.find(0);
        if (slot != mSlots.end())
        {
            slot->second->RequestStateChange(cPlayback::Idle);
            slotZero = true;
        }
    }
    if (slotZero)
    {
        // Tells whatever state slot 0 has at this moment, read back from the slot and not assumed
        // to be Idle.
        WritePlaybackState(mOwnMessage, SlotZeroState());
        InformOwn(PLAYBACK_STATE);
    }
}
