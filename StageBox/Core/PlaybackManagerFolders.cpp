// The playback manager's folders: where they are, scanning and numbering
// their track files, and deleting and copying tracks.
#include "StageBox/Core/PlaybackManager.h"

#include "Common/Misc/FileLocations.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/PlaybackSlots.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

using namespace nPlaybackMessages;

namespace
{
// Five digits and the three characters " - "; NumberedIndex, NumberPrefix and each
// mid(kPrefixLength) rely on the same layout.
constexpr int kPrefixLength = 8;
constexpr int kLastIndex = 0xFFFF;

QString WithSeparator(const QString& folder)
{
    // An empty folder stays empty, since that means "no place"; a separator added to it would name
    // the root folder.
    return folder.isEmpty() || folder.endsWith('/') ? folder : folder + '/';
}

bool IsTrackFile(const QString& name)
{
    // The comparison is case-sensitive, so "song.WAV" is left alone by the scan.
    return name.endsWith(".wav") || name.endsWith(".flac") || name.endsWith(".mp3");
}

// The index of a numbered file, "12345 - name"; 0 for any other name.
int NumberedIndex(const QString& name)
{
    // In "00012 - Song.wav" characters 5 to 7 are the " - ". The size test comes first, so the
    // digit loop can read positions 0 to 4.
    if (name.size() < kPrefixLength || name.midRef(5, 3) != QLatin1String(" - "))
    {
        return 0;
    }
    int index = 0;
    for (int i = 0; i < 5; ++i)
    {
        const QChar c = name.at(i);
        if (c < '0' || c > '9')
        {
            return 0;
        }
        index = index * 10 + (c.unicode() - '0');
    }
    // Five digits reach 99999, beyond the last index. "70000 - a.wav" and "00000 - a.wav" both
    // give 0 and so count as unnumbered; the scan puts a new prefix in front of the old one.
    return index <= kLastIndex ? index : 0;
}

QString NumberPrefix(int index)
{
    // Pads with zeros to five digits, so 12 gives "00012 - ". Up to kLastIndex the prefix is
    // exactly kPrefixLength long.
    return QStringLiteral("%1 - ").arg(index, 5, 10, QLatin1Char('0'));
}
} // namespace

void cPlaybackManager::SetDirectoryLocation(eAudioDirectories folder, const QString& path, bool make)
{
    mDirectories[folder].mPath = WithSeparator(path);
    // mkpath makes missing parents too. A failure is only traced and the path stays set; the
    // refresh methods test for the folder again before they use it.
    if (make && !path.isEmpty() && !QDir(path).exists() && !QDir().mkpath(path))
    {
        DEBUG_ERR_TRACE("%s: could not make the folder %s", kName, qUtf8Printable(path));
    }
}

namespace
{
// Makes relative below drive one folder at a time, never the drive itself: a drive unplugged
// meanwhile stays gone instead of coming back as an empty folder.
bool MakeFoldersBelow(const QString& drive, const QString& relative)
{
    QString current = drive;
    for (const QString& name : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts))
    {
        QDir parent(current);
        // mkdir makes a single level and fails when the parent is missing, unlike mkpath, which
        // would bring the drive's own folder back.
        if (!parent.exists(name) && !parent.mkdir(name))
        {
            return false;
        }
        current = WithSeparator(parent.filePath(name));
    }
    return true;
}
} // namespace

void cPlaybackManager::PointUSBFolder()
{
    // The drive callback may be unset, and calling an empty std::function throws.
    const QString drive = mFolders.mUSBDrive ? WithSeparator(mFolders.mUSBDrive()) : QString();
    // Making the playback folder on a drive that is not there would make the drive's folder itself, and
    // a relative one would land in the working folder.
    if (drive.isEmpty() || !QDir::isAbsolutePath(drive) || !QDir(drive).exists())
    {
        // No drive plugged in is an ordinary state, not a fault.
        DEBUG_TRACE("%s: no USB drive folder \"%s\": no USB playback folder", kName, qUtf8Printable(drive));
        SetDirectoryLocation(AUDIO_DIRECTORY_USB, QString());
        return;
    }
    if (!MakeFoldersBelow(drive, cFileLocations::USBPlayDirectory()))
    {
        DEBUG_ERR_TRACE("%s: could not make the USB playback folder below \"%s\"", kName, qUtf8Printable(drive));
    }
    // make is false because mkpath here could recreate the folder of a drive pulled out since the
    // check above. The place is set even if making the folder failed.
    SetDirectoryLocation(AUDIO_DIRECTORY_USB, drive + cFileLocations::USBPlayDirectory(), false);
}

void cPlaybackManager::RefreshTrackList(eAudioDirectories folder)
{
    sAudioDirectoryInfo& directory = mDirectories[folder];
    const QFileInfo info(directory.mPath);
    // The empty path is turned away here because QDir would take it for the working folder, whose
    // files would then be renamed.
    if (directory.mPath.isEmpty() || !info.isDir() || !info.isReadable())
    {
        return;
    }
    // The listing is a finished copy, so the renames in TakeTrackFile don't disturb the loop.
    // Sorting without regard to case hands new numbers out in name order, "A.wav" before "b.wav".
    const QStringList files =
        QDir(directory.mPath).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& file : files)
    {
        if (IsTrackFile(file))
        {
            TakeTrackFile(directory, file);
        }
    }
}

// Records one file, numbering it first if needed. With mNextIndex 1, "00012 - Song.wav" keeps 12
// and moves mNextIndex to 13; "Tune.mp3" then becomes "00013 - Tune.mp3". False means that no
// index was left and nothing was recorded.
bool cPlaybackManager::TakeTrackFile(sAudioDirectoryInfo& directory, const QString& fileName)
{
    int index = NumberedIndex(fileName);
    QString numbered = fileName;
    if (index == 0)
    {
        // mNextIndex is an int so that it can hold 65536, the value after the last index; a UWORD
        // would wrap to 0.
        if (directory.mNextIndex > kLastIndex)
        {
            DEBUG_ERR_TRACE("%s: no track index left for %s", kName, qUtf8Printable(fileName));
            return false;
        }
        // The index is used up even if the rename below fails, as the record is still listed under
        // it.
        index = directory.mNextIndex++;
        numbered = NumberPrefix(index) + fileName;
        if (!QDir(directory.mPath).rename(fileName, numbered))
        {
            // The record must name the file that is there, or it could be neither played nor deleted.
            DEBUG_ERR_TRACE("%s: could not rename %s to %s", kName, qUtf8Printable(fileName), qUtf8Printable(numbered));
            // Cleared marks the failed rename: path and name below then come from the old file
            // name, and the number exists only in the record.
            numbered.clear();
        }
    }
    sTrackFileInfo track;
    track.mIndex = UWORD(index);
    track.mPath = directory.mPath + (numbered.isEmpty() ? fileName : numbered);
    track.mName = numbered.isEmpty() ? fileName : numbered.mid(kPrefixLength);
    // Zero stands for an unknown format. It must be set here because GetTrackInfo leaves the
    // values alone and the struct starts depth and rate at 1.
    track.mDuration = track.mBitDepth = track.mSampleRate = 0;
    GetTrackInfo(track.mPath, track.mDuration, track.mBitDepth, track.mSampleRate);
    // insert replaces an entry with the same key, so scanning a numbered file again renews its
    // record instead of doubling it.
    directory.mTracks.insert(track.mIndex, track);
    // A numbered file can lie ahead of the counter: index 7 with mNextIndex 3 moves it to 8. For a
    // file numbered just now this changes nothing.
    directory.mNextIndex = std::max(directory.mNextIndex, index + 1);
    return true;
}

bool cPlaybackManager::GetTrackInfo(const QString&, int&, int&, int&) const
{
    // Nothing here reads an audio file's format; the caller's values stand.
    return false;
}

void cPlaybackManager::RefreshDiskUsage(eAudioDirectories folder)
{
    sAudioDirectoryInfo& directory = mDirectories[folder];
    if (directory.mPath.isEmpty() || !QDir(directory.mPath).exists())
    {
        return;
    }
    // Nothing here measures a folder: usage and free space read as unknown.
    directory.mKBUsed = 0;
    directory.mKBFree = 0;
}

// Each refresh comes before its report, so the screen hears the new state. AnswerCopy relies on
// this scan to number and list a file that has just been copied in.
void cPlaybackManager::RefreshDirectory(eAudioDirectories folder)
{
    RefreshTrackList(folder);
    InformTrackList(folder);
    RefreshDiskUsage(folder);
    InformDiskUsage(folder);
}

void cPlaybackManager::PackTrackList(eAudioDirectories folder, cJVNetMessage& message) const
{
    StartTrackList(message, folder);
    // The map runs by rising index, so a list cut for length keeps the lowest indexes.
    for (const sTrackFileInfo& track : mDirectories[folder].mTracks)
    {
        if (!AppendTrackEntry(message, {track.mIndex, track.mDuration, track.mBitDepth, track.mSampleRate, track.mName}))
        {
            return;
        }
    }
}

QString cPlaybackManager::GetFilePath(eAudioDirectories folder, UWORD index) const
{
    // value() gives a default record for an unknown index, hence an empty path, and adds nothing
    // to the map. Callers test for the empty path.
    return mDirectories[folder].mTracks.value(index).mPath;
}

QString cPlaybackManager::GetFilePath(eAudioDirectories folder, const QString& name) const
{
    // Names may repeat under different numbers; the lowest index wins.
    for (const sTrackFileInfo& track : mDirectories[folder].mTracks)
    {
        if (track.mName == name)
        {
            return track.mPath;
        }
    }
    return QString();
}

// ---------------------------------------------------------------- deleting

void cPlaybackManager::RefreshUsageAfterDelete(eAudioDirectories folder)
{
    if (folder == AUDIO_DIRECTORY_USB)
    {
        RefreshDiskUsage(AUDIO_DIRECTORY_USB);
        InformDiskUsage(AUDIO_DIRECTORY_USB);
        return;
    }
    // Tracks and recordings are reported as a pair, so a removal in either one refreshes both.
    for (const eAudioDirectories shared : {AUDIO_DIRECTORY_TRACKS, AUDIO_DIRECTORY_RECORDINGS})
    {
        RefreshDiskUsage(shared);
        InformDiskUsage(shared);
    }
}

void cPlaybackManager::DeleteRequested(cJVNetMessage& message)
{
    const auto folder = eAudioDirectories(message.GetDataBufferUBYTE(0));
    const UWORD index = message.GetDataBufferUWORD(1);
    const QString path = GetFilePath(folder, index);
    // An empty path means an unknown index. A file already waiting for removal is refused at once,
    // so it isn't queued twice.
    if (path.isEmpty() || mDeleting.count(path) != 0)
    {
        DEBUG_ERR_TRACE("%s: could not delete track %d of folder %d", kName, index, folder);
        InformOfError(PLAYBACK_TASK_DELETE_FAILED);
        return;
    }
    PostDeletes(folder, {{index, path}}, false);
}

void cPlaybackManager::DeleteAllTracksAndInform(eAudioDirectories folder)
{
    std::vector<std::pair<UWORD, QString>> tracks;
    for (auto track = mDirectories[folder].mTracks.cbegin(); track != mDirectories[folder].mTracks.cend(); ++track)
    {
        // Files already waiting are left out; the earlier request answers for them.
        if (mDeleting.count(track->mPath) == 0)
        {
            tracks.emplace_back(track.key(), track->mPath);
        }
    }
    // Posted even when no track is left, because the closing entry is what brings the usage
    // report.
    PostDeletes(folder, tracks, true);
}

void cPlaybackManager::PostDeletes(eAudioDirectories folder, const std::vector<std::pair<UWORD, QString>>& tracks,
                                   bool all)
{
    for (const auto& track : tracks)
    {
        // Marked before the job is posted and unmarked in AnswerDelete, whatever the outcome.
        mDeleting.insert(track.second);
    }
    // A folder of tracks may sit on a slow drive: the removals are the worker's, behind any copy
    // asked for before, and are answered as they stand once its note is back.
    const std::shared_ptr<sCopyHandOver> done = mCopies;
    const UWORD handle = GetHandle();
    // The job holds copies and the shared hand-over but not this, since it may still run after the
    // manager is gone.
    mCopier.Post([done, handle, folder, tracks, all, before = mBeforeCopy] {
        if (before)
        {
            before();
        }
        std::vector<sFileDone> removed;
        for (const auto& track : tracks)
        {
            removed.push_back(sFileDone{QFile::remove(track.second), UWORD(all ? DELETE_ALL_TRACKS : DELETE_TRACK),
                                        folder, track.first, folder, track.second});
        }
        if (all)
        {
            // Comes last, so the delete-all is closed after each of its removals has been
            // answered.
            removed.push_back(sFileDone{true, UWORD(DELETE_ALL_TRACKS), folder, 0, folder, QString()});
        }
        {
            std::lock_guard<std::mutex> guard(done->mLock);
            // The whole batch goes in under one lock, so a reader gets all of a job's entries or
            // none.
            done->mDone.insert(done->mDone.end(), removed.begin(), removed.end());
        }
        // The note follows the entries; sent earlier, it could find the queue still empty.
        cJVNetFileWorker::PostWorkDoneNote(handle);
    });
}

void cPlaybackManager::AnswerDelete(const sFileDone& removal, bool all)
{
    const eAudioDirectories folder = removal.mSource;
    // Unmarked before the result is looked at, so a failed removal can be requested again.
    mDeleting.erase(removal.mPath);
    if (!removal.mDone)
    {
        DEBUG_ERR_TRACE("%s: could not delete track %d of folder %d", kName, removal.mIndex, folder);
        InformOfError(PLAYBACK_TASK_DELETE_FAILED);
        return;
    }
    // A refresh meanwhile may have numbered the folder again: only the record of the file removed goes.
    const auto track = mDirectories[folder].mTracks.find(removal.mIndex);
    // If index 5 now belongs to another path, that record stays, although the old file is gone.
    if (track != mDirectories[folder].mTracks.end() && track->mPath == removal.mPath)
    {
        mDirectories[folder].mTracks.erase(track);
    }
    InformTrackList(folder);
    // In a delete-all the usage of tracks and recordings waits for AnswerDeleteAll, while the USB
    // folder's is reported after each removal as well.
    if (!all)
    {
        RefreshUsageAfterDelete(folder);
    }
    else if (folder == AUDIO_DIRECTORY_USB)
    {
        RefreshDiskUsage(AUDIO_DIRECTORY_USB);
        InformDiskUsage(AUDIO_DIRECTORY_USB);
    }
}

void cPlaybackManager::AnswerDeleteAll(eAudioDirectories folder)
{
    RefreshDiskUsage(folder);
    InformDiskUsage(folder);
    if (folder != AUDIO_DIRECTORY_USB)
    {
        const auto other = folder == AUDIO_DIRECTORY_TRACKS ? AUDIO_DIRECTORY_RECORDINGS : AUDIO_DIRECTORY_TRACKS;
        RefreshDiskUsage(other);
        InformDiskUsage(other);
    }
}

// ---------------------------------------------------------------- copying

eAudioDirectories cPlaybackManager::CopyTarget(eAudioDirectories source, const QString& bareName) const
{
    // Tracks and recordings go out to the drive. From the drive the name decides:
    // "1-Recording-at-2.wav", the record slot's naming pattern, returns to the recordings,
    // "Song.wav" to the tracks.
    if (source != AUDIO_DIRECTORY_USB)
    {
        return AUDIO_DIRECTORY_USB;
    }
    return bareName.contains("Recording") ? AUDIO_DIRECTORY_RECORDINGS : AUDIO_DIRECTORY_TRACKS;
}

void cPlaybackManager::CopyRequested(cJVNetMessage& message)
{
    const auto source = eAudioDirectories(message.GetDataBufferUBYTE(0));
    const UWORD index = message.GetDataBufferUWORD(1);
    const QString sourcePath = GetFilePath(source, index);
    // The copy goes without its number; the target's next scan gives it one of its own.
    const QString bareName = QFileInfo(sourcePath).fileName().mid(kPrefixLength);
    const eAudioDirectories target = CopyTarget(source, bareName);
    const QString targetFolder = mDirectories[target].mPath;
    const qint64 kilobytes = QFileInfo(sourcePath).size() / 1024;
    // The size is rounded down, so the free space must be strictly larger: 1,500,000 bytes count
    // as 1464 KB and need at least 1465 KB free. A target without a place, such as an absent
    // drive, is refused too.
    if (sourcePath.isEmpty() || bareName.isEmpty() || targetFolder.isEmpty() ||
        kilobytes >= mDirectories[target].mKBFree)
    {
        // A refusal is answered at once, ahead of copies still waiting on the worker.
        AnswerCopy(false, source, index, target);
        return;
    }
    // A track may be large: the copy is the worker's, and is answered when its note comes back.
    const std::shared_ptr<sCopyHandOver> copies = mCopies;
    const UWORD handle = GetHandle();
    // The destination is fixed now, so a later change of the folder's place doesn't redirect a
    // waiting copy.
    const QString destination = targetFolder + bareName;
    mCopier.Post([copies, handle, source, index, target, sourcePath, destination, before = mBeforeCopy] {
        if (before)
        {
            before();
        }
        const bool copied = CopyTrackFile(target, sourcePath, destination);
        {
            std::lock_guard<std::mutex> guard(copies->mLock);
            // The path stays empty, as AnswerCopy needs just the indexes and folders.
            copies->mDone.push_back(sFileDone{copied, UWORD(COPY_TRACK), source, index, target, QString()});
        }
        cJVNetFileWorker::PostWorkDoneNote(handle);
    });
}

void cPlaybackManager::CopiesFinished(cJVNetMessage& message)
{
    // The worker posts its note locally under the manager's own handle, so a note from elsewhere
    // is not taken as news of finished work.
    if (message.mConnectionId != kLocalConnection || message.mSource != GetHandle())
    {
        DEBUG_ERR_TRACE("%s: a copy note from handle %d on connection %d is ignored", kName, int(message.mSource),
                        int(message.mConnectionId));
        return;
    }
    std::deque<sFileDone> done;
    {
        std::lock_guard<std::mutex> guard(mCopies->mLock);
        // Swapping keeps the lock short and lets the answers run without it. One note may collect
        // the entries of several jobs; the later notes then find nothing to do.
        done.swap(mCopies->mDone);
    }
    for (auto each = done.cbegin(); each != done.cend(); ++each)
    {
        switch (each->mRequest)
        {
        case COPY_TRACK:
            AnswerCopy(each->mDone, each->mSource, each->mIndex, each->mTarget);
            break;
        case DELETE_TRACK:
            AnswerDelete(*each, false);
            break;
        case DELETE_ALL_TRACKS:
            // Its removals, then its own entry without a path.
            if (each->mPath.isEmpty())
            {
                AnswerDeleteAll(each->mSource);
            }
            else
            {
                AnswerDelete(*each, true);
            }
            break;
        default:
            break;
        }
    }
}

void cPlaybackManager::AnswerCopy(bool copied, eAudioDirectories source, UWORD index, eAudioDirectories target)
{
    if (!copied)
    {
        DEBUG_ERR_TRACE("%s: could not copy track %d of folder %d", kName, index, source);
        InformOfError(PLAYBACK_TASK_COPY_FAILED);
    }
    // Sent after success and failure alike, so the screen stops showing a running copy; a failure
    // is reported before it.
    mOwnMessage.SetLength(1);
    mOwnMessage.SetDataBufferUBYTE(kNoCopyRunning, 0);
    InformOwn(COPY_PROGRESS);
    if (copied)
    {
        // The file arrived without a number; this scan renames it, for example "Song.wav" to
        // "00008 - Song.wav" when 8 is next.
        RefreshDirectory(target);
    }
}

bool cPlaybackManager::CopyTrackFile(eAudioDirectories target, const QString& source, const QString& destination)
{
    // A file of the same name is replaced, as the copy would truncate it.
    if (QFileInfo::exists(destination) && !QFile::remove(destination))
    {
        DEBUG_ERR_TRACE("%s: could not replace %s in folder %d", kName, qUtf8Printable(destination), target);
        return false;
    }
    // QFile::copy doesn't overwrite and fails if the destination exists, which is why the old file
    // has to go first.
    return QFile::copy(source, destination);
}
