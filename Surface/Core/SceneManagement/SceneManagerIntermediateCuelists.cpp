// The cue lists of the scene manager intermediate: the working list and the
// named lists in the scenes folder, the allowed list under the current role
// (an edit of it keeps the cues the role hides), and what the touch screen and
// the show files ask of them.
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/JVNetFileWorker.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/SceneManagement/SceneManagerIntermediate.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

// Filled on the file worker, emptied on the syscall thread; outlives the intermediate while
// writes are on their way.
struct cSceneManagerIntermediate::sCueListWrites
{
    // Guards the three fields below, because the file worker's callback and the syscall thread
    // both touch them.
    std::mutex mLock;
    UWORD mHandle = 0;
    // Once set, a write that finishes adds nothing to mDone and posts no note.
    bool mGone = false;
    // Pairs of the write number handed out by WriteCueList and whether the file was written, in
    // the order the writes finished.
    std::vector<std::pair<ULONG, bool>> mDone;
};

QByteArray cSceneManagerIntermediate::GetLastLoadedName() const
{
    const tStoredName& stored = mStored.Get<0>();
    // The length is bounded by the field, since a name that fills it completely has no terminating
    // zero.
    return QByteArray(stored, int(qstrnlen(stored, sizeof(stored))));
}

bool cSceneManagerIntermediate::IsCueListDirty() const
{
    return mStored.Get<1>() != 0;
}

void cSceneManagerIntermediate::SetLastLoaded(const QByteArray& name)
{
    tStoredName& stored = mStored.Get<0>();
    // Clears the whole field first, so that a shorter name leaves no tail of a longer one behind
    // it.
    std::memset(stored, 0, sizeof(stored));
    std::memcpy(stored, name.constData(), size_t(qMin(name.size(), nCuelist::kNameMaximum)));
    Inform(LAST_LOADED_NAME, nCuelist::NameField(GetLastLoadedName()));
}

void cSceneManagerIntermediate::SetDirty(bool dirty)
{
    mStored.Get<1>() = dirty ? 1 : 0;
    Inform(CUE_LIST_DIRTY, QByteArray(1, char(dirty)));
}

// ---------------------------------------------------------------- the working list

void cSceneManagerIntermediate::ReadWorkingCueList()
{
    nCuelist::tList list;
    // Only an unreadable file keeps the list already in memory; with every other result the list
    // filled by Read is taken over.
    if (mFolder.Read(mFolder.WorkingPath(), list) == cCuelistFolder::UNREADABLE)
    {
        return;
    }
    mWorkingCueList = list;
    CueListChanged();
}

void cSceneManagerIntermediate::WriteWorkingCueList(const nCuelist::tList& list, std::function<void(bool)> afterDisk)
{
    WriteCueList(nCuelist::kWorkingFile, mFolder.WorkingPath(), list, std::move(afterDisk));
}

// ---------------------------------------------------------------- the disk

std::shared_ptr<cSceneManagerIntermediate::sCueListWrites> cSceneManagerIntermediate::MakeCueListWrites(UWORD handle)
{
    auto writes = std::make_shared<sCueListWrites>();
    writes->mHandle = handle;
    return writes;
}

void cSceneManagerIntermediate::ForgetCueListWrites()
{
    std::lock_guard<std::mutex> guard(mCueListWrites->mLock);
    mCueListWrites->mGone = true;
}

void cSceneManagerIntermediate::WriteCueList(const QByteArray& name, const QString& path, const nCuelist::tList& list,
                                             std::function<void(bool)> afterDisk)
{
    // The number ties the result from the worker to its entry in mPendingWrites. The entry is made
    // before the write is handed over, so a result finds it however soon it comes.
    const ULONG write = ++mLastWrite;
    mPendingWrites[write] = sPendingWrite{name, path, std::move(afterDisk)};
    // The callback holds its own share of the record and does not capture this, so a write that
    // ends after the intermediate is gone still has a valid lock and flag to look at.
    const std::shared_ptr<sCueListWrites> writes = mCueListWrites;
    mFolder.Write(path, list, [writes, write](bool written) {
        UWORD handle = 0;
        {
            std::lock_guard<std::mutex> guard(writes->mLock);
            if (writes->mGone)
            {
                return;
            }
            writes->mDone.emplace_back(write, written);
            handle = writes->mHandle;
        }
        // Posted after the lock is released, with the handle copied under it, so the thread woken
        // by the note does not have to wait for this one.
        cJVNetFileWorker::PostWorkDoneNote(handle);
    });
}

void cSceneManagerIntermediate::TakeCueListWrites()
{
    std::vector<std::pair<ULONG, bool>> done;
    {
        std::lock_guard<std::mutex> guard(mCueListWrites->mLock);
        // Swapping empties the shared vector in one short step. The callbacks below then run
        // without the lock, and results that arrive meanwhile wait for the next call.
        done.swap(mCueListWrites->mDone);
    }
    for (const auto& result : done)
    {
        const auto found = mPendingWrites.find(result.first);
        if (found == mPendingWrites.end())
        {
            continue;
        }
        const sPendingWrite write = std::move(found->second);
        // The entry is moved out and erased before anything is called, because an afterDisk
        // callback may start another write and so change mPendingWrites.
        mPendingWrites.erase(found);
        if (!result.second)
        {
            CueListWriteFailed(write.mName, write.mPath);
        }
        // Called for a failed write too, with false, and after the failure has been reported.
        if (write.mAfterDisk)
        {
            write.mAfterDisk(result.second);
        }
    }
}

// The list stays as the touch screen was told, but it is not kept as saved: the changed flag says
// so, and a named list that never reached the disk leaves the cue file names again.
void cSceneManagerIntermediate::CueListWriteFailed(const QByteArray& name, const QString& path)
{
    DEBUG_ERR_TRACE("Cue list %s was not kept on the disk", name.constData());
    if (!IsCueListDirty())
    {
        SetDirty(true);
    }
    // The working file is never among the named lists. A named list that failed to be overwritten
    // but still has its older file keeps its name; only one with no file at all is withdrawn.
    if (name != nCuelist::kWorkingFile && mCueFileNames.contains(name) && !mFolder.Exists(path))
    {
        mCueFileNames.removeAll(name);
        Inform(CUE_FILE_DELETED, nCuelist::NameField(name));
    }
}

// Rebuilds the allowed list from the working list, closing the gaps: with cues 3, 7, 12 and a role
// that may not use 3, it becomes 7, 12 and then empty entries. Callers must set mWorkingCueList
// first.
void cSceneManagerIntermediate::CueListChanged()
{
    nCuelist::tList allowed = nCuelist::EmptyList();
    size_t next = 0;
    for (UWORD entry : mWorkingCueList)
    {
        if (IsSceneAllowed(entry))
        {
            allowed[next++] = entry;
        }
    }
    mAllowedCueList = allowed;
    Inform(ALLOWED_CUE_LIST, nCuelist::ToWireBytes(mAllowedCueList));
    if (mCueListSelected)
    {
        // A new list starts at its first cue, or at no index if the role may use none of it. The
        // change is forced because index 0 may now stand for a different scene.
        const UWORD index = next == 0 ? kNoIndex : 0;
        SetCurrentAndGoSceneIndex(index, index, true);
    }
}

// One bad entry refuses the whole list. The empty marker is tested separately, so it passes even
// when it lies above the largest entry.
bool cSceneManagerIntermediate::IsAcceptableList(const nCuelist::tList& list) const
{
    for (UWORD entry : list)
    {
        if (entry > nCuelist::kLargestEntry && entry != nCuelist::kEmpty)
        {
            DEBUG_ERR_TRACE("Received invalid scene number %d", int(entry));
            return false;
        }
    }
    return true;
}

// An entry that is no scene number does not count as hidden, so a merge does not carry it over.
bool cSceneManagerIntermediate::IsHiddenCue(UWORD entry) const
{
    return entry < sSceneNumber::kNumberOfScenes && !IsSceneAllowed(entry);
}

// Puts an edit made on the allowed list back among the cues the role hides, which keep their
// order. With a working list 1, 5, 2, 6 where 5 and 6 are hidden, the edit 2, 1, 3 gives 2, 5, 1,
// 6, 3: the edit fills the visible slots in turn and its rest goes to the end. On false, merged is
// not written.
bool cSceneManagerIntermediate::MergeHiddenCues(const nCuelist::tList& received, nCuelist::tList& merged) const
{
    bool anyHidden = false;
    for (UWORD entry : mWorkingCueList)
    {
        anyHidden = anyHidden || IsHiddenCue(entry);
    }
    if (!anyHidden)
    {
        // With nothing hidden the edit is taken exactly as received, including empty entries
        // between cues; the merge below would close them up.
        merged = received;
        return true;
    }
    std::vector<UWORD> edited;
    for (UWORD entry : received)
    {
        if (entry != nCuelist::kEmpty)
        {
            edited.push_back(entry);
        }
    }
    std::vector<UWORD> result;
    // Hidden cues and edited cues each number at most one list length, so twice that length is the
    // most the merge can produce before the check below.
    result.reserve(2 * size_t(nCuelist::kLength));
    size_t next = 0;
    for (UWORD entry : mWorkingCueList)
    {
        if (IsHiddenCue(entry))
        {
            result.push_back(entry);
        }
        else if (IsSceneAllowed(entry) && next < edited.size())
        {
            result.push_back(edited[next++]);
        }
        // An allowed slot with no edited entry left is dropped, as is an entry that is no scene:
        // neither was shown to the touch screen.
    }
    result.insert(result.end(), edited.begin() + std::ptrdiff_t(next), edited.end());
    if (result.size() > size_t(nCuelist::kLength))
    {
        DEBUG_ERR_TRACE("Cue list refused: %d cues with those the role hides, %d at most", int(result.size()),
                        int(nCuelist::kLength));
        return false;
    }
    merged = nCuelist::EmptyList();
    std::copy(result.begin(), result.end(), merged.begin());
    return true;
}

void cSceneManagerIntermediate::SetWorkingCueList(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, nCuelist::kListBytes, GetName()))
    {
        return;
    }
    const nCuelist::tList received = nCuelist::FromWireBytes(message.GetDataBuffer());
    // A list that cannot be kept is not taken. One too long for the cues the role hides is told
    // back as kept, so that the touch screen no longer shows an edit that was not taken.
    if (!IsAcceptableList(received))
    {
        return;
    }
    nCuelist::tList list;
    if (!MergeHiddenCues(received, list))
    {
        Inform(ALLOWED_CUE_LIST, nCuelist::ToWireBytes(mAllowedCueList));
        return;
    }
    // The write is only started here; its result comes later through TakeCueListWrites, which sets
    // the changed flag and traces the error if it failed.
    WriteWorkingCueList(list);
    mWorkingCueList = list;
    CueListChanged();
    CueListFileStatusChanged(CUE_FILE_CHANGED_ACTION, nCuelist::kWorkingFile);
    if (!IsCueListDirty())
    {
        SetDirty(true);
    }
}

// ---------------------------------------------------------------- the named lists

void cSceneManagerIntermediate::BuildCueFileList()
{
    mCueFileNames = mFolder.Names();
    ReSyncCueFileList();
}

// The names are cleared and then sent one by one, so a receiver ends up with exactly this list
// whatever it held before.
void cSceneManagerIntermediate::ReSyncCueFileList()
{
    Inform(CUE_FILES_CLEARED);
    for (const QByteArray& name : mCueFileNames)
    {
        Inform(CUE_FILE_ADDED, nCuelist::NameField(name));
    }
}

// Replaces the working list by a named one. A name without a path and a file that cannot be read
// give different results, but both leave the working list, the last loaded name and the changed
// flag as they were.
cSceneManagerIntermediate::eLoad cSceneManagerIntermediate::LoadCuelistFile(const QByteArray& name)
{
    const QString path = mFolder.NamedPath(name);
    if (path.isEmpty())
    {
        return LOAD_REFUSED;
    }
    nCuelist::tList list;
    if (mFolder.Read(path, list) != cCuelistFolder::READ)
    {
        return LOAD_NOTHING;
    }
    // The working file is written from the list read, never removed first: a failed write keeps it.
    WriteWorkingCueList(list);
    mWorkingCueList = list;
    CueListChanged();
    SetLastLoaded(name);
    // Cleared before the working file is known to be on the disk; CueListWriteFailed sets it again
    // if that write fails.
    SetDirty(false);
    return LOAD_DONE;
}

void cSceneManagerIntermediate::SaveCuelistFile(const QByteArray& name)
{
    const QString path = mFolder.NamedPath(name);
    if (path.isEmpty())
    {
        return;
    }
    // Must be asked before the write starts, since the write itself may create the file and a new
    // list would then be reported as a changed one.
    const bool existed = mFolder.Exists(path);
    WriteCueList(name, path, mWorkingCueList);
    SetLastLoaded(name);
    SetDirty(false);
    if (existed)
    {
        CueListFileStatusChanged(CUE_FILE_CHANGED_ACTION, name);
        return;
    }
    // The name can already be listed while its file is missing, for example when a second save
    // comes before the first has reached the disk.
    if (!mCueFileNames.contains(name))
    {
        mCueFileNames.append(name);
    }
    Inform(CUE_FILE_ADDED, nCuelist::NameField(name));
    CueListFileStatusChanged(CUE_FILE_ADDED_ACTION, name);
}

bool cSceneManagerIntermediate::DeleteCuelistFile(const QByteArray& name)
{
    const QString path = mFolder.NamedPath(name);
    if (path.isEmpty())
    {
        return false;
    }
    mFolder.Remove(path);
    // Deleting the list loaded last clears its name and the changed flag, but the cues stay in the
    // working list.
    if (name == GetLastLoadedName())
    {
        SetLastLoaded(QByteArray());
        SetDirty(false);
    }
    mCueFileNames.removeAll(name);
    Inform(CUE_FILE_DELETED, nCuelist::NameField(name));
    return true;
}

// ---------------------------------------------------------------- reporting and the show files

void cSceneManagerIntermediate::CueListFileStatusChanged(eCueFileAction action, const QByteArray& name)
{
    // With a remote found, an added or changed list is queued for sending and no status is
    // reported here. Other actions go on to the status message below.
    if (mRemoteFound && (action == CUE_FILE_ADDED_ACTION || action == CUE_FILE_CHANGED_ACTION))
    {
        QueueSync(name, SYNC_SEND);
        // One sync run works at a time; a name queued while it runs only joins the queue.
        if (!mSyncing)
        {
            mSyncing = true;
            SyncRemoteCueFileLists(nullptr);
        }
        return;
    }
    if (action > CUE_FILE_LOADED_ACTION)
    {
        DEBUG_ERR_TRACE("Unhandled  eCueFileAction %d", int(action));
        return;
    }
    // The message is the action byte, the name field and a closing zero byte.
    Inform(CUE_FILE_STATUS, QByteArray(1, char(action)) + nCuelist::NameField(name) + QByteArray(1, '\0'));
}

void cSceneManagerIntermediate::CuelistFilesRestored(const char* name, bool dirty)
{
    ReadWorkingCueList();
    CueListFileStatusChanged(CUE_FILE_CHANGED_ACTION, nCuelist::kWorkingFile);
    BuildCueFileList();
    // Goes through a copy, so that a change to mCueFileNames while the files are being reported
    // cannot disturb the loop.
    for (const QByteArray& file : QList<QByteArray>(mCueFileNames))
    {
        CueListFileStatusChanged(CUE_FILE_CHANGED_ACTION, file);
    }
    // A null name means that no list was loaded. The length is bounded, so the name need not end
    // in a zero within the maximum.
    SetLastLoaded(name != nullptr ? QByteArray(name, int(qstrnlen(name, nCuelist::kNameMaximum))) : QByteArray());
    SetDirty(dirty);
}
