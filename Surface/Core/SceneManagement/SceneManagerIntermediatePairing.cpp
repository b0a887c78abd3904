// The pairing of two scene manager intermediates: each cue list added or
// changed on one side is sent to the other, and deletions and loads follow
// through the two-way link of their cue-file status. Only the paired
// intermediate's own connection and handle are listened to.
#include <algorithm>

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/SceneManagement/SceneManagerIntermediate.h"

namespace
{
// Upper bound for qstrnlen, so a longer paired name is cut to its first 127 bytes.
constexpr int kRemoteNameMaximum = 127;
} // namespace

// A message counts as the partner's only while a partner is found and both connection and handle
// match. The two are compared as a pair, so the same handle number on another connection is turned
// away. The what argument serves only the trace.
bool cSceneManagerIntermediate::IsFromRemote(const cJVNetMessage& message, const char* what) const
{
    if (mRemoteFound && message.mConnectionId == mRemoteConnectionID && message.mSource == mRemoteHandle)
    {
        return true;
    }
    DEBUG_ERR_TRACE("%s from handle %d on connection %d is not from the paired intermediate: ignored", what,
                    int(message.mSource), int(message.mConnectionId));
    return false;
}

// A cue-list request from anyone but the paired intermediate gets a plain failure, so that an
// intermediate that paired with this one first, before this one paired back, stops waiting.
void cSceneManagerIntermediate::RefuseUnpaired(const cJVNetMessage& message)
{
    SendTo(message.mConnectionId, message.mSource, M_REPLY_FAIL, QByteArray());
}

// A null or empty name undoes the pairing. Any other name starts a search that ends in
// FoundObject, where push decides the direction: true sends this side's lists to the partner,
// false fetches the partner's.
void cSceneManagerIntermediate::SetRemoteSceneManagerIntermediate(const char* name, bool push)
{
    if (name == nullptr || name[0] == '\0')
    {
        mRemoteName.clear();
        mRemoteHandle = kNoHandle;
        mRemoteConnectionID = kNoConnection;
        mSyncing = false;
        mSeekingRemote = false;
        mRemoteFound = false;
        mPushOnConnect = false;
        // With the queue empty, a reply that still arrives for an earlier transfer finds no entry
        // in TakeSyncReply and is dropped.
        mSyncQueue.clear();
        return;
    }
    mRemoteName = QByteArray(name, int(qstrnlen(name, kRemoteNameMaximum)));
    mPushOnConnect = push;
    // Raised before the search starts, because FoundObject turns away any answer that comes while
    // this flag is down.
    mSeekingRemote = true;
    SeekObject(mRemoteName.constData());
}

void cSceneManagerIntermediate::FoundObject(const char*, UWORD connectionId, UWORD handle)
{
    if (!mSeekingRemote)
    {
        DEBUG_ERR_TRACE("FoundObject in Incorrect State");
        return;
    }
    // Lowered before the result is judged, so a failed search ends too and a second answer to the
    // same search is refused.
    mSeekingRemote = false;
    if (connectionId == kNoConnection || handle == kNoHandle)
    {
        DEBUG_ERR_TRACE("Seek Remote Scene Manager Intermediate Failed");
        return;
    }
    mRemoteFound = true;
    mRemoteConnectionID = connectionId;
    mRemoteHandle = handle;
    cAudioDriver::QueueLinkCommand(mRemoteName.constData(), P(CUE_FILE_STATUS), kName, P(CUE_FILE_STATUS), false,
                                   false, true);
    if (mPushOnConnect)
    {
        QueueSync(nCuelist::kWorkingFile, SYNC_SEND);
        for (const QByteArray& name : mCueFileNames)
        {
            QueueSync(name, SYNC_SEND);
        }
        // Raised only after the sends are queued: until then QueueSync takes no entry as in
        // flight, so it can also drop a stale fetch left at the front.
        mSyncing = true;
        SyncRemoteCueFileLists(nullptr);
        return;
    }
    QueueSync(nCuelist::kWorkingFile, SYNC_FETCH);
    mSyncing = true;
    SyncRemoteCueFileLists(nullptr);
    // Only the working list is queued above. Names that reach RemoteAddCueFileToList later join
    // the queue behind it, without starting a second run, because mSyncing is already up.
    SendToRemote(M_SEND_CUE_FILE_NAMES, QByteArray());
}

void cSceneManagerIntermediate::ConnectionTerminated(UWORD connectionId, bool lostComms)
{
    cSeekObject::ConnectionTerminated(connectionId, lostComms);
    // The loss of any other connection leaves the pairing alone. Here the queue and mRemoteName
    // are kept, so entries still waiting come before those added by a later FoundObject.
    if (mRemoteFound && connectionId == mRemoteConnectionID)
    {
        mRemoteFound = false;
        mSyncing = false;
        mRemoteConnectionID = kNoConnection;
        mRemoteHandle = kNoHandle;
    }
}

// Only queues; the caller raises mSyncing and starts the run if none is going. For example, with a
// fetch of A in flight and a fetch of B waiting, a send of B leaves the fetch of A followed by the
// send of B.
void cSceneManagerIntermediate::QueueSync(const QByteArray& name, eSyncDirection direction)
{
    if (direction == SYNC_SEND)
    {
        // A local change is newer than what a waiting fetch of the same list would bring: a fetch
        // left queued by a failure must not overwrite it. The entry in flight stays.
        const auto first = mSyncQueue.begin() + (mSyncing && !mSyncQueue.empty() ? 1 : 0);
        mSyncQueue.erase(std::remove_if(first, mSyncQueue.end(),
                                        [&name](const sSyncEntry& entry)
                                        { return entry.mDirection == SYNC_FETCH && entry.mName == name; }),
                         mSyncQueue.end());
    }
    mSyncQueue.push_back(sSyncEntry{name, direction});
}

void cSceneManagerIntermediate::SendToRemote(UWORD method, const QByteArray& data)
{
    SendTo(mRemoteConnectionID, mRemoteHandle, method, data);
}

// ---------------------------------------------------------------- running the queue

bool cSceneManagerIntermediate::ListOfName(const QByteArray& name, nCuelist::tList& list) const
{
    // The working list is answered from memory and has no path in the folder; other names are read
    // from disk, and false means no path or a failed read.
    if (name == nCuelist::kWorkingFile)
    {
        list = mWorkingCueList;
        return true;
    }
    const QString path = mFolder.NamedPath(name);
    return !path.isEmpty() && mFolder.Read(path, list) == cCuelistFolder::READ;
}

// The result says whether the list was taken for writing, not whether it reached the disk;
// afterDisk reports that. On false afterDisk has not been passed on, so the caller must report the
// failure itself.
bool cSceneManagerIntermediate::StoreListOfName(const QByteArray& name, const nCuelist::tList& list,
                                                std::function<void(bool)> afterDisk)
{
    if (name == nCuelist::kWorkingFile)
    {
        WriteWorkingCueList(list, std::move(afterDisk));
        mWorkingCueList = list;
        CueListChanged();
        return true;
    }
    const QString path = mFolder.NamedPath(name);
    if (path.isEmpty())
    {
        return false;
    }
    WriteCueList(name, path, list, std::move(afterDisk));
    return true;
}

// Runs the queue one entry at a time. A null reply sends the request for the front entry; a real
// reply settles that entry through TakeSyncReply, which calls back with null for the next. The
// front entry stays queued until its reply is in, so callers passing null must first have raised
// mSyncing.
void cSceneManagerIntermediate::SyncRemoteCueFileLists(const cJVNetMessage* reply)
{
    if (reply != nullptr)
    {
        TakeSyncReply(*reply);
        return;
    }
    // An empty queue ends the run, and the file list is rebuilt once here instead of after each
    // transfer.
    if (mSyncQueue.empty())
    {
        mSyncing = false;
        BuildCueFileList();
        return;
    }
    const sSyncEntry& front = mSyncQueue.front();
    if (front.mDirection == SYNC_FETCH)
    {
        SendToRemote(M_DOWNLOAD_CUE_LIST, nCuelist::NameField(front.mName));
        return;
    }
    nCuelist::tList list;
    if (!ListOfName(front.mName, list))
    {
        list = nCuelist::EmptyList();
    }
    // The name field comes first and the list bytes follow it, the layout UploadCueListFile reads
    // back at offset kNameField.
    SendToRemote(M_UPLOAD_CUE_LIST, nCuelist::NameField(front.mName) + nCuelist::ToWireBytes(list));
}

void cSceneManagerIntermediate::TakeSyncReply(const cJVNetMessage& reply)
{
    if (mSyncQueue.empty())
    {
        return;
    }
    // Copied rather than referenced, because the name is still needed after pop_front has
    // destroyed the entry.
    const sSyncEntry front = mSyncQueue.front();
    const bool ok = reply.mMethod == M_REPLY_OK;
    if (front.mDirection == SYNC_SEND)
    {
        // A failed send drops the whole queue, while a failed fetch further down stops the run but
        // keeps its entry in front, to be asked for again when a run next starts.
        if (!ok)
        {
            DEBUG_ERR_TRACE("Sync of Cue List %s Failed", front.mName.constData());
            mSyncQueue.clear();
            mSyncing = false;
            return;
        }
        mSyncQueue.pop_front();
        SyncRemoteCueFileLists(nullptr);
        return;
    }
    nCuelist::tList list;
    // The length is checked before the bytes are read; a short reply leaves the list unfilled and
    // is refused by the next test, which stores only as its last step.
    if (ok && reply.GetLength() >= nCuelist::kListBytes)
    {
        list = nCuelist::FromWireBytes(reply.GetDataBuffer());
    }
    if (!ok || reply.GetLength() < nCuelist::kListBytes || !IsAcceptableList(list) ||
        !StoreListOfName(front.mName, list))
    {
        DEBUG_ERR_TRACE("Sync of Cue List %s failed", front.mName.constData());
        mSyncing = false;
        return;
    }
    mSyncQueue.pop_front();
    if (mLoadAfterSync)
    {
        // Lowered before the load, so that one status change loads one list and the fetches that
        // follow in the queue are stored without being loaded.
        mLoadAfterSync = false;
        LoadCuelistFile(front.mName);
    }
    SyncRemoteCueFileLists(nullptr);
}

// ---------------------------------------------------------------- serving the paired intermediate

void cSceneManagerIntermediate::SyncCueFileList(UWORD connectionId, UWORD handle)
{
    for (const QByteArray& name : mCueFileNames)
    {
        SendTo(connectionId, handle, P(CUE_FILE_ADDED), nCuelist::NameField(name));
    }
}

void cSceneManagerIntermediate::RemoteAddCueFileToList(const cJVNetMessage& message)
{
    QByteArray name;
    // The working list is not a named file, and FoundObject queues its transfer separately.
    if (!TakeName(message, 0, name) || name == nCuelist::kWorkingFile)
    {
        return;
    }
    QueueSync(name, SYNC_FETCH);
    if (!mSyncing)
    {
        mSyncing = true;
        SyncRemoteCueFileLists(nullptr);
    }
}

void cSceneManagerIntermediate::CueListFileStatusChanged(const cJVNetMessage& message)
{
    QByteArray name;
    // Byte 0 holds the action and the name field starts at byte 1, hence the minimum of two bytes
    // and the offset passed to TakeName.
    if (!cAudioDriver::HasPayload(message, 2, GetName()) || !TakeName(message, 1, name))
    {
        return;
    }
    const UBYTE action = message.GetDataBufferUBYTE(0);
    switch (action)
    {
    case CUE_FILE_ADDED_ACTION:
    case CUE_FILE_CHANGED_ACTION:
        QueueSync(name, SYNC_FETCH);
        if (!mSyncing)
        {
            // The load has to wait for the fetch, since the new contents are not here yet. It is
            // asked for only when this change starts the run; a change arriving during a run is
            // just queued.
            mLoadAfterSync = name != nCuelist::kWorkingFile;
            mSyncing = true;
            SyncRemoteCueFileLists(nullptr);
        }
        break;
    case CUE_FILE_DELETED_ACTION:
        if (name != nCuelist::kWorkingFile)
        {
            DeleteCuelistFile(name);
        }
        break;
    case CUE_FILE_LOADED_ACTION:
        if (name != nCuelist::kWorkingFile)
        {
            LoadCuelistFile(name);
        }
        break;
    default: DEBUG_ERR_TRACE("Unhandled  eCueFileAction %d", int(action)); break;
    }
}

void cSceneManagerIntermediate::DownloadCueListFile(const cJVNetMessage& message)
{
    QByteArray name;
    if (!TakeName(message, 0, name))
    {
        return;
    }
    nCuelist::tList list;
    // A named list must already be in mCueFileNames before the folder is read; an unknown name is
    // answered with M_REPLY_FAIL.
    const bool known = name == nCuelist::kWorkingFile || mCueFileNames.contains(name);
    if (!known || !ListOfName(name, list))
    {
        SendTo(message.mConnectionId, message.mSource, M_REPLY_FAIL, QByteArray());
        return;
    }
    SendTo(message.mConnectionId, message.mSource, M_REPLY_OK, nCuelist::ToWireBytes(list));
}

void cSceneManagerIntermediate::UploadCueListFile(const cJVNetMessage& message)
{
    QByteArray name;
    if (!cAudioDriver::HasPayload(message, nCuelist::kNameField + nCuelist::kListBytes, GetName()) ||
        !TakeName(message, 0, name))
    {
        return;
    }
    const nCuelist::tList list = nCuelist::FromWireBytes(message.GetDataBuffer() + nCuelist::kNameField);
    // Connection and sender are copied because the reply may run after the disk write, when the
    // message can no longer be relied on.
    const UWORD connectionId = message.mConnectionId;
    const UWORD sender = message.mSource;
    // The sender hears of success only once the list is on the disk.
    const auto reply = [this, connectionId, sender](bool stored) {
        SendTo(connectionId, sender, stored ? M_REPLY_OK : M_REPLY_FAIL, QByteArray());
    };
    // When the store returns true, the answer comes from its callback; when the list is refused or
    // has no path, no callback was handed over and the failure is sent here. This keeps it to one
    // answer for each upload.
    if (!IsAcceptableList(list) || !StoreListOfName(name, list, reply))
    {
        reply(false);
        return;
    }
    if (name != nCuelist::kWorkingFile)
    {
        BuildCueFileList();
        LoadCuelistFile(name);
    }
}
