/*
 * Mirrors a show file manager's show lists and passes the user's show operations to it as
 * messages. The constructor queues links to the manager's parameters and starts the search for it;
 * the lists are requested once it has been found and has said it is ready, in either order.
 * Incoming messages go through a handler table to functions that edit the lists or emit signals.
 * Show tasks are checked, queued on the GUI thread and sent at the next tick, while space queries
 * and transfers go out at once. Both routes end in Send, which uses the address FoundObject
 * stored.
 */
#include "Common/TouchScreen/UIManagers/ShowManagerClient.h"

#include "Common/SurfaceDiscovery.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <QMutexLocker>

#include <algorithm>
#include <cstring>

using namespace nShowManager;

namespace
{
constexpr UWORD kCacheSize = 0;
constexpr int kMaximumNameLength = sShowKey::kNameFieldLength - 1;
// Index in mLists by location number: 0, 1 and 2 map to themselves, 4 goes to slot 3, and 3 has no
// list. Test IsListedLocation before reading it, since -1 cast to size_t would index far outside
// the array.
constexpr int kListSlots[] = {0, 1, 2, -1, 3};

// The show file manager's parameters this client follows, in the order they are linked; the last
// three ask for the current value (only the ready inform answers).
struct sLink
{
    UWORD mParameter;
    bool mSendCurrent;
};
constexpr sLink kLinks[] = {
    {cShowFileManager::LIST_RESEND_PARAMETER, false},     {cShowFileManager::SHOW_ADDED_PARAMETER, false},
    {cShowFileManager::SHOW_REMOVED_PARAMETER, false},    {cShowFileManager::STORE_COMPLETE_PARAMETER, false},
    {cShowFileManager::RECALL_COMPLETE_PARAMETER, false}, {cShowFileManager::STORE_PROGRESS_PARAMETER, false},
    {cShowFileManager::RESTORE_PROGRESS_PARAMETER, false}, {cShowFileManager::SYNC_PROMPT_PARAMETER, true},
    {cShowFileManager::RECEIVED_SHOW_PARAMETER, true},    {cShowFileManager::DISK_USAGE_PARAMETER, true},
};

// The tick's message of each task, by task number.
constexpr UWORD kTaskMethods[] = {cShowFileManager::DELETE_METHOD, cShowFileManager::STORE_METHOD,
                                  cShowFileManager::RENAME_METHOD, cShowFileManager::COPY_METHOD,
                                  cShowFileManager::RECALL_METHOD};

// Queued signals carry their arguments by type name, so the names here must match the spelling in
// the signal declarations, namespace included. The static makes the registration run once however
// many clients are made.
void RegisterTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<eShowLocation>("eShowLocation");
        qRegisterMetaType<UBYTE>("UBYTE");
        qRegisterMetaType<eShowArchiveCompleteResult>("nShowManager::eShowArchiveCompleteResult");
        qRegisterMetaType<eShowRecallCompleteResult>("nShowManager::eShowRecallCompleteResult");
        qRegisterMetaType<eShowArchiveRequestResult>("nShowManager::eShowArchiveRequestResult");
        qRegisterMetaType<eShowRecallRequestResult>("nShowManager::eShowRecallRequestResult");
        qRegisterMetaType<eShowDeleteResult>("nShowManager::eShowDeleteResult");
        qRegisterMetaType<eShowReNameResult>("nShowManager::eShowReNameResult");
        qRegisterMetaType<eShowCopyResult>("nShowManager::eShowCopyResult");
        return true;
    }();
    (void)registered;
}

} // namespace

// Methods are matched from the top and the first match wins. The second column is the least number
// of data bytes the handler reads without checking, so it must grow with a handler that reads
// further; handlers with 0 read no data.
const cShowManagerClient::sHandler cShowManagerClient::kHandlers[] = {
    {cShowFileManager::STORE_REPLY, 1, &cShowManagerClient::HandleArchiveResult},
    {cShowFileManager::RECALL_REPLY, 1, &cShowManagerClient::HandleRecallResult},
    {cShowFileManager::DELETE_REPLY, 1, &cShowManagerClient::HandleDeleteResult},
    {cShowFileManager::RENAME_REPLY, 1, &cShowManagerClient::HandleRenameResult},
    {cShowFileManager::COPY_REPLY, 1, &cShowManagerClient::HandleCopyResult},
    {cShowFileManager::SPACE_REPLY, 1, &cShowManagerClient::HandleSpaceResult},
    {cShowFileManager::LIST_RESEND_PARAMETER, 1, &cShowManagerClient::RemoveShowsByLocation},
    {cShowFileManager::SHOW_ADDED_PARAMETER, sShowKey::kMessageLength, &cShowManagerClient::AddShow},
    {cShowFileManager::SHOW_REMOVED_PARAMETER, sShowKey::kMessageLength, &cShowManagerClient::RemoveShow},
    {cShowFileManager::STORE_COMPLETE_PARAMETER, 1, &cShowManagerClient::HandleArchiveComplete},
    {cShowFileManager::RECALL_COMPLETE_PARAMETER, 1, &cShowManagerClient::HandleRecallComplete},
    {cShowFileManager::STORE_PROGRESS_PARAMETER, 1, &cShowManagerClient::HandleArchiveProgress},
    {cShowFileManager::RESTORE_PROGRESS_PARAMETER, 1, &cShowManagerClient::HandleRestoreProgress},
    {cShowFileManager::SYNC_PROMPT_PARAMETER, 0, &cShowManagerClient::HandleReady},
    {cShowFileManager::DISK_USAGE_PARAMETER, 0, &cShowManagerClient::HandleDiskUsage},
    {cShowFileManager::RECEIVED_SHOW_PARAMETER, 2, &cShowManagerClient::HandleReceivedShow},
};

cShowManagerClient::cShowManagerClient(const char* name, bool local, QObject* parent)
    : QObject(parent), cSeekObject(name, kNumberOfParameters, true, kCacheSize)
{
    RegisterTypes();
    CreateAssignments(local);
}

cShowManagerClient::~cShowManagerClient()
{
    DEBUG_TRACE("Show Manager Client Destructor");
    if (IsRegistered())
    {
        Unregister();
    }
}

void cShowManagerClient::CreateAssignments(bool local)
{
    // The local manager is sought by its bare name, the surface's with the discovery prefix in
    // front.
    mPeerName = (local ? std::string() : nDiscoveryPrefixes::Surface()) + cShowFileManager::kName;
    for (const sLink& link : kLinks)
    {
        cAudioDriver::QueueLinkCommand(mPeerName.c_str(), link.mParameter, GetName(), link.mParameter, false,
                                       link.mSendCurrent, false);
    }
    SeekObject(mPeerName.c_str());
}

void cShowManagerClient::DestroyDrivers()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

// ---------------------------------------------------------------- syscall thread

void cShowManagerClient::FoundObject(const char*, UWORD connectionId, UWORD handle)
{
    // Both halves go in one atomic word, so a sender on the GUI thread never pairs the connection
    // of one peer with the handle of another. Connection 2 and handle 5 are stored as 0x00020005.
    mPeerAddress.store((ULONG(connectionId) << 16) | handle);
    // The list request needs both the address and the ready inform. If the inform came first the
    // request is sent here, otherwise HandleReady sends it.
    if (mManagerReady)
    {
        RequestList();
    }
}

void cShowManagerClient::EntrypointMessage(cJVNetMessage& message)
{
    for (const sHandler& handler : kHandlers)
    {
        if (handler.mMethod != message.mMethod)
        {
            continue;
        }
        // The handlers read at fixed offsets, so a short message is dropped here and isn't handed
        // to the base class either.
        if (message.GetLength() < handler.mMinimumLength)
        {
            DEBUG_ERR_TRACE("%s: method 0x%04X with %d bytes, %d needed, from connection %d handle %d; dropped",
                            GetName(), unsigned(message.mMethod), int(message.GetLength()),
                            int(handler.mMinimumLength), int(message.mConnectionId), int(message.mSource));
            return;
        }
        (this->*handler.mHandle)(message);
        return;
    }
    cSeekObject::EntrypointMessage(message);
}

void cShowManagerClient::ActionTick()
{
    if (!mPending.load())
    {
        return;
    }
    // Taken whole under the mutex, sent without it: a send may wait on the transport.
    std::deque<sTransmitTask> tasks;
    {
        QMutexLocker lock(&mQueueMutex);
        // Cleared under the mutex under which Queue sets it. A task pushed after the swap sets it
        // again and goes out at the next tick, so none is left behind with the flag down.
        mPending.store(false);
        tasks.swap(mQueue);
    }
    for (const sTransmitTask& task : tasks)
    {
        SendTask(task);
    }
}

void cShowManagerClient::SendTask(const sTransmitTask& task)
{
    // Keeps the index below inside kTaskMethods, which has entries for tasks 0 to 4.
    if (task.mTask >= EMPTY_TASK)
    {
        return;
    }
    cJVNetMessage message;
    const UWORD method = kTaskMethods[task.mTask];
    if (task.mTask == RENAME_TASK)
    {
        // The rename form leaves the flag's byte and the new name's tail to the buffer: zeroed first.
        message.SetLength(sShowKey::kRenameMessageLength);
        std::memset(message.GetDataBuffer(), 0, sShowKey::kRenameMessageLength);
        task.mKey.PutShowKeyInMessage(message, method, task.mNewName);
    }
    else
    {
        if (task.mTask == RECALL_TASK)
        {
            // The third field is the peer's handle, the address the recall goes to.
            DEBUG_DIAGNOSTIC_TRACE("cShowManagerClient::SendRecallTask: M_RECALL_SHOW %s %d %d ",
                                   task.mKey.Description().toLocal8Bit().constData(), int(task.mFlag),
                                   int(mPeerAddress.load() & 0xFFFF));
        }
        // The flag counts only for a recall; the other tasks send false whatever mFlag holds. The
        // final 0 asks for no extra bytes after the key, unlike SendTransfer.
        task.mKey.PutShowKeyInMessage(message, method, task.mTask == RECALL_TASK && task.mFlag, 0);
    }
    Send(message);
}

void cShowManagerClient::Send(cJVNetMessage& message)
{
    // Read once, so both halves belong to the same peer: 0x00020005 gives connection 2 and handle
    // 5. Until FoundObject has run, both halves are 0xFFFF.
    const ULONG address = mPeerAddress.load();
    message.mConnectionId = UWORD(address >> 16);
    message.mDestination = UWORD(address & 0xFFFF);
    message.mSource = GetHandle();
    SyscallSendMessage(message);
}

void cShowManagerClient::RequestList()
{
    cJVNetMessage message;
    message.mMethod = cShowFileManager::SYNC_METHOD;
    message.SetLength(0);
    Send(message);
}

// Callers hold mListMutex for the call and for as long as they use the pointer, since it points
// into mLists.
QList<sShowKey>* cShowManagerClient::ListOf(int location)
{
    return IsListedLocation(location) ? &mLists[size_t(kListSlots[location])] : nullptr;
}

const QList<sShowKey>* cShowManagerClient::ListOf(int location) const
{
    return IsListedLocation(location) ? &mLists[size_t(kListSlots[location])] : nullptr;
}

bool cShowManagerClient::IsListedLocation(int location)
{
    return location >= 0 && location <= SHOW_LOCATION_INTERNAL && location != SHOW_LOCATION_NONE;
}

// This and the other request replies turn the first data byte into a signal and leave the lists
// alone; those change through the informs.
void cShowManagerClient::HandleArchiveResult(const cJVNetMessage& message)
{
    emit ShowArchiveResultRecieved(eShowArchiveRequestResult(message.GetDataBufferUBYTE(0)));
}

void cShowManagerClient::HandleRecallResult(const cJVNetMessage& message)
{
    emit ShowRecallResultRecieved(eShowRecallRequestResult(message.GetDataBufferUBYTE(0)));
}

void cShowManagerClient::HandleDeleteResult(const cJVNetMessage& message)
{
    emit ShowDeleteResultRecieved(eShowDeleteResult(message.GetDataBufferUBYTE(0)));
}

void cShowManagerClient::HandleRenameResult(const cJVNetMessage& message)
{
    emit ShowRenameResultRecieved(eShowReNameResult(message.GetDataBufferUBYTE(0)));
}

void cShowManagerClient::HandleCopyResult(const cJVNetMessage& message)
{
    emit ShowCopyResultRecieved(eShowCopyResult(message.GetDataBufferUBYTE(0)));
}

void cShowManagerClient::HandleSpaceResult(const cJVNetMessage& message)
{
    emit QueryShowSpaceResponseReceived(message.GetDataBufferUBYTE(0) != 0);
}

// An unlisted location is traced and dropped, so a location byte off the wire can't index outside
// mLists. The inner block ends the lock before the signal, so a directly connected slot doesn't
// hold up other readers while it runs.
template <typename tEdit>
void cShowManagerClient::EditList(int location, tEdit edit)
{
    {
        QMutexLocker lock(&mListMutex);
        QList<sShowKey>* const list = ListOf(location);
        if (list == nullptr)
        {
            DEBUG_ERR_TRACE("%s: no show list for location %d; dropped", GetName(), location);
            return;
        }
        if (!edit(*list))
        {
            return;
        }
    }
    // Told once the lock is let go.
    emit ShowsChanged(eShowLocation(location));
}

void cShowManagerClient::RemoveShowsByLocation(const cJVNetMessage& message)
{
    EditList(message.GetDataBufferUBYTE(0), [](QList<sShowKey>& list) {
        list.clear();
        return true;
    });
}

void cShowManagerClient::AddShow(const cJVNetMessage& message)
{
    sShowKey key;
    key.GetShowKeyFromMessage(message, 0);
    EditList(int(key.mLocation), [&key](QList<sShowKey>& list) {
        // A show informed twice is kept once and raises no second signal.
        if (list.contains(key))
        {
            return false;
        }
        list.append(key);
        // Sorted at each insertion, so readers get the list in order. Keys the comparison holds
        // equal stay in order of arrival.
        std::stable_sort(list.begin(), list.end(), &sShowKey::CaseInsensitiveShowCompare);
        return true;
    });
}

void cShowManagerClient::RemoveShow(const cJVNetMessage& message)
{
    sShowKey key;
    key.GetShowKeyFromMessage(message, 0);
    EditList(int(key.mLocation), [&key](QList<sShowKey>& list) {
        // The change is reported even when the key wasn't in the list.
        list.removeAll(key);
        return true;
    });
}

void cShowManagerClient::HandleArchiveComplete(const cJVNetMessage& message)
{
    emit ShowArchived(eShowArchiveCompleteResult(message.GetDataBufferUBYTE(0)));
}

void cShowManagerClient::HandleRecallComplete(const cJVNetMessage& message)
{
    // The name ends at its NUL or at the message's end, whichever comes first.
    const char* const text = reinterpret_cast<const char*>(message.GetDataBuffer()) + 1;
    // Byte 0 is the result and the name follows, so a message of 6 bytes holds at most 5
    // characters of name. The table's minimum of 1 keeps this from going negative; at exactly 1
    // the name is empty.
    const int available = int(message.GetLength()) - 1;
    const QString name = QString::fromLatin1(text, int(strnlen(text, size_t(available))));
    {
        QMutexLocker lock(&mListMutex);
        mCurrentShowName = name;
    }
    // The name is stored before either signal goes out, so a slot that calls GetCurrentShowName
    // gets the new one.
    emit ShowRecalled(name);
    emit ShowRecallComplete(eShowRecallCompleteResult(message.GetDataBufferUBYTE(0)));
}

void cShowManagerClient::HandleArchiveProgress(const cJVNetMessage& message)
{
    const UBYTE progress = message.GetDataBufferUBYTE(0);
    mArchiveProgress.store(progress);
    emit ArchiveProgressUpdated(progress);
}

void cShowManagerClient::HandleRestoreProgress(const cJVNetMessage& message)
{
    const UBYTE progress = message.GetDataBufferUBYTE(0);
    mRestoreProgress.store(progress);
    emit RestoreProgressUpdated(progress);
}

void cShowManagerClient::HandleReady(const cJVNetMessage&)
{
    // A plain bool is enough because this handler and FoundObject both run on the syscall thread.
    mManagerReady = true;
    // A handle of 0xFFFF means no peer has been found yet; FoundObject then sends the request, as
    // the flag is now set.
    if ((mPeerAddress.load() & 0xFFFF) != 0xFFFF)
    {
        RequestList();
    }
}

// Does nothing with the inform, but the table entry keeps it from passing on to cSeekObject.
void cShowManagerClient::HandleDiskUsage(const cJVNetMessage&) {}

void cShowManagerClient::HandleReceivedShow(const cJVNetMessage& message)
{
    // Byte 0 chooses the meaning: data 1, 3 reports recall request result 3, while data 0, 3
    // reports a finished upload and ignores byte 1.
    if (message.GetDataBufferUBYTE(0) != 0)
    {
        emit ShowRecallResultRecieved(eShowRecallRequestResult(message.GetDataBufferUBYTE(1)));
        return;
    }
    emit showUploadComplete();
}

// ---------------------------------------------------------------- any thread

void cShowManagerClient::GetShows(QList<sShowKey>& shows, eShowLocation location) const
{
    QMutexLocker lock(&mListMutex);
    if (const QList<sShowKey>* const list = ListOf(location))
    {
        // Appends, so shows already in the caller's list stay in front.
        shows.append(*list);
    }
}

QList<sShowKey> cShowManagerClient::GetShowsList(eShowLocation location) const
{
    QList<sShowKey> shows;
    GetShows(shows, location);
    return shows;
}

bool cShowManagerClient::DoesShowExist(const sShowKey& key) const
{
    QMutexLocker lock(&mListMutex);
    const QList<sShowKey>* const list = ListOf(key.mLocation);
    return list != nullptr && list->contains(key);
}

QString cShowManagerClient::GetCurrentShowName() const
{
    QMutexLocker lock(&mListMutex);
    return mCurrentShowName;
}

// ---------------------------------------------------------------- GUI thread

bool cShowManagerClient::IsSendableShowName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.size() > kMaximumNameLength)
    {
        return false;
    }
    // Refuses the control codes 0x00 to 0x1F, 0x7F and 0x80 to 0x9F, so an embedded NUL can't cut
    // the name short. An e with acute, 0xE9, passes; a Greek capital omega, 0x3A9, is above 0xFF
    // and fails.
    return std::none_of(name.begin(), name.end(), [](QChar c) {
        const ushort code = c.unicode();
        return code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0) || code > 0xFF || c == '/' ||
               c == '\\' || c == ':';
    });
}

bool cShowManagerClient::Queue(const sTransmitTask& task)
{
    // The new name is checked only for a rename, since the other tasks leave it empty and an empty
    // name is refused.
    if (!IsSendableShowName(task.mKey.mName) || (task.mTask == RENAME_TASK && !IsSendableShowName(task.mNewName)))
    {
        DEBUG_ERR_TRACE("%s: show name \"%s\" (new name \"%s\") may not be sent; task %d refused", GetName(),
                        task.mKey.mName.toLocal8Bit().constData(), task.mNewName.toLocal8Bit().constData(),
                        int(task.mTask));
        return false;
    }
    QMutexLocker lock(&mQueueMutex);
    mQueue.push_back(task);
    // Set after the push and still under the mutex, so a tick that sees the flag also finds the
    // task.
    mPending.store(true);
    return true;
}

bool cShowManagerClient::DeleteShow(const sShowKey& key)
{
    return Queue(sTransmitTask(DELETE_TASK, key, false));
}

// ADD_TASK goes out as STORE_METHOD. True means only that the task is queued; the manager's reply
// comes back later as ShowArchiveResultRecieved.
bool cShowManagerClient::CreateShow(const sShowKey& key)
{
    return Queue(sTransmitTask(ADD_TASK, key, false));
}

bool cShowManagerClient::RenameShow(const sShowKey& key, const QString& newName)
{
    return Queue(sTransmitTask(key, newName));
}

bool cShowManagerClient::CopyShow(const sShowKey& key)
{
    return Queue(sTransmitTask(COPY_TASK, key, false));
}

// The legacy choice travels as the task's mFlag, which SendTask passes on for recalls alone.
bool cShowManagerClient::RecallShow(const sShowKey& key, bool legacy)
{
    return Queue(sTransmitTask(RECALL_TASK, key, legacy));
}

// Not queued, so it can overtake tasks still waiting for the tick. The answer arrives as
// QueryShowSpaceResponseReceived; the returned true says nothing about space.
bool cShowManagerClient::SendDiskSpaceQuery(eShowLocation location)
{
    cJVNetMessage message;
    message.mMethod = cShowFileManager::SPACE_METHOD;
    message.SetLength(1);
    message.SetDataBufferUBYTE(UBYTE(location & 0xFF), 0);
    // Sent from outside a driver: under the message-poll lock, as the GUI thread sends everything.
    cSyscallMessagesPollLocker pollLock;
    Send(message);
    return true;
}

bool cShowManagerClient::SendTransfer(UWORD method, const sShowKey& key, bool legacy)
{
    if (!IsSendableShowName(key.mName))
    {
        DEBUG_ERR_TRACE("%s: show name \"%s\" may not be sent; transfer %d refused", GetName(),
                        key.mName.toLocal8Bit().constData(), int(method));
        return false;
    }
    const std::string prefix = nDiscoveryPrefixes::Surface();
    cJVNetMessage message;
    // The fourth argument reserves room after the key for the prefix and its NUL: a prefix of 4
    // characters takes 5 bytes, written from offset kMessageLength by the next line.
    key.PutShowKeyInMessage(message, method, legacy, int(prefix.size()) + 1);
    message.SetDataBufferString(prefix.c_str(), sShowKey::kMessageLength);
    cSyscallMessagesPollLocker pollLock;
    Send(message);
    return true;
}

bool cShowManagerClient::UploadShow(const sShowKey& key)
{
    return SendTransfer(cShowFileManager::UPLOAD_TO_HOST_METHOD, key, false);
}

bool cShowManagerClient::DownloadShow(const sShowKey& key)
{
    return SendTransfer(cShowFileManager::DOWNLOAD_FROM_HOST_METHOD, key, false);
}

// The one transfer that passes on a caller's legacy flag; the others send false.
bool cShowManagerClient::RecallShowOnRemoteUnit(const sShowKey& key, bool legacy)
{
    return SendTransfer(cShowFileManager::UPLOAD_TO_RECALL_METHOD, key, legacy);
}

bool cShowManagerClient::StoreShowOnRemoteUnit(const sShowKey& key)
{
    return SendTransfer(cShowFileManager::STORE_AND_DOWNLOAD_METHOD, key, false);
}
