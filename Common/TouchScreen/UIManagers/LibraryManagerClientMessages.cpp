// The library client's messages: what the library file manager tells it, the replies of the engine
// objects it asks, and the forms of what it sends.
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/LibraryManagerClient.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <QMutexLocker>

#include <algorithm>
#include <cstring>

using namespace nLibrary;

namespace
{
// A name field is 18 bytes of text and a NUL. An update message has the old key block in bytes
// 0-20, the new name in 21-39 and the new location in 40, which makes the 41 bytes of
// kUpdateMessageLength. It carries no second type, so a rename keeps the old one.
constexpr UWORD kNameField = 19;
constexpr UWORD kNewNameOffset = 21;
constexpr UWORD kNewLocationOffset = 40;

// The text of a name field up to its NUL; false when the field holds none before its end or the
// message's.
bool NameAt(const cJVNetMessage& message, UWORD offset, QString& name)
{
    const UBYTE* const data = message.GetDataBuffer();
    // Bounded by the field and by the message: for offset 21 it looks at bytes 21 to 39, or fewer
    // in a short message. A NUL in the first byte gives an empty name and still counts as success.
    for (UWORD at = offset; at < offset + kNameField && at < message.GetLength(); ++at)
    {
        if (data[at] == 0)
        {
            name = QString::fromLocal8Bit(reinterpret_cast<const char*>(data) + offset, at - offset);
            return true;
        }
    }
    return false;
}

// Leaves location untouched on failure. The offset is not compared with the message's length here;
// for messages dispatched through kHandlers the minimum length there already covers bytes 19 and
// 40.
bool LocationAt(const cJVNetMessage& message, UWORD offset, eLocation& location)
{
    const UBYTE byte = message.GetDataBufferUBYTE(offset);
    if (byte > USB_LIBRARIES)
    {
        DEBUG_ERR_TRACE("Unhandled Location: %d", int(byte));
        return false;
    }
    location = eLocation(byte);
    return true;
}
} // namespace

// Each row gives the shortest message its handler may see, so the handlers read their fixed
// offsets without checking again. One handler serves several methods because the list to change
// comes from the location byte in the key block, not from the method. A handler that reads further
// into the message needs a larger minimum here.
const cLibraryManagerClient::sHandler cLibraryManagerClient::kHandlers[] = {
    {M_FACTORY_LIBRARY, cLibraryData::kMessageHeaderLength, &cLibraryManagerClient::ReceiveLibrary},
    {M_LOCAL_LIBRARY, cLibraryData::kMessageHeaderLength, &cLibraryManagerClient::ReceiveLibrary},
    {M_USB_LIBRARY, cLibraryData::kMessageHeaderLength, &cLibraryManagerClient::ReceiveLibrary},
    {M_LOCAL_CLEARED, 0, &cLibraryManagerClient::ReceiveLocalCleared},
    {M_USB_CLEARED, 0, &cLibraryManagerClient::ReceiveUSBCleared},
    {M_LOCAL_DELETED, kKeyBlockLength, &cLibraryManagerClient::ReceiveDelete},
    {M_USB_DELETED, kKeyBlockLength, &cLibraryManagerClient::ReceiveDelete},
    {M_LOCAL_UPDATED, kUpdateMessageLength, &cLibraryManagerClient::ReceiveUpdate},
    {M_USB_UPDATED, kUpdateMessageLength, &cLibraryManagerClient::ReceiveUpdate},
    {M_LIBRARIES_READY, 0, &cLibraryManagerClient::ReceiveReady},
};

// Replies go to the command machine or to the seek base class, library methods to their table row,
// and everything else to the base class. Each path that may have queued messages ends in
// FlushOutbox, after mMutex has been released.
void cLibraryManagerClient::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod == M_REPLY_OK || message.mMethod == M_REPLY_FAIL)
    {
        bool toSeek = false;
        {
            QMutexLocker lock(&mMutex);
            // Tested before the registry case, and under the lock, so that the awaited object
            // cannot change between the check and ProcessEvent.
            if (mAwaitingStatus && IsFromAwaitedObject(message))
            {
                ProcessEvent(message.mMethod == M_REPLY_OK ? EVENT_SUCCESS : EVENT_FAILURE, &message);
            }
            else if (message.mSource == kRegistryHandle)
            {
                toSeek = true;
            }
            else
            {
                // A late reply of an object given up must not stand for the next one's.
                DEBUG_ERR_TRACE("%s: reply %u from handle %u on connection %u, which was not asked; ignored",
                                GetName(), unsigned(message.mMethod), unsigned(message.mSource),
                                unsigned(message.mConnectionId));
            }
        }
        // Passed on through a flag so that the base class runs without mMutex held.
        if (toSeek)
        {
            cSeekObject::EntrypointMessage(message);
        }
        FlushOutbox();
        return;
    }
    for (const sHandler& handler : kHandlers)
    {
        if (handler.mMethod != message.mMethod)
        {
            continue;
        }
        // A message that is too short ends here; it is not offered to the base class either.
        if (message.GetLength() < handler.mMinimumLength)
        {
            DEBUG_ERR_TRACE("%s: method %u with %u bytes, %u needed, from handle %u on connection %u; dropped",
                            GetName(), unsigned(message.mMethod), unsigned(message.GetLength()),
                            unsigned(handler.mMinimumLength), unsigned(message.mSource),
                            unsigned(message.mConnectionId));
            return;
        }
        (this->*handler.mHandle)(message);
        // The handlers take mMutex in their own scope, so it is free again by now and what they
        // queued can be sent.
        FlushOutbox();
        return;
    }
    cSeekObject::EntrypointMessage(message);
    FlushOutbox();
}

// ---------------------------------------------------------------- reading

bool cLibraryManagerClient::ReadKey(const cJVNetMessage& message, sLibraryKey& key)
{
    // The key is assigned after name, location and type have all passed, so a caller's key is
    // unchanged when this returns false.
    QString name;
    if (!NameAt(message, 0, name))
    {
        DEBUG_ERR_TRACE("Library message %u: its name has no NUL in its %u bytes; dropped", unsigned(message.mMethod),
                        unsigned(kNameField));
        return false;
    }
    eLocation location = INVALID_LIBRARY_LOCATION;
    if (!LocationAt(message, 19, location))
    {
        return false;
    }
    const UBYTE type = message.GetDataBufferUBYTE(20);
    if (type == INVALID_TYPE || !sLibraryKey::IsKnownType(type))
    {
        DEBUG_ERR_TRACE("Library message %u: type %d is no library type; dropped", unsigned(message.mMethod),
                        int(type));
        return false;
    }
    key = sLibraryKey(name, location, eType(type));
    return true;
}

// After the 21-byte key block comes the object count in byte 21; from the end of the header each
// object is a two-byte length, high byte first, followed by its data. Length bytes 01 2C mean 300
// bytes of data, so the next object starts 302 bytes further on. A length of 0 gives an empty
// object, and bytes after the last object are ignored.
bool cLibraryManagerClient::ReadObjects(const cJVNetMessage& message, QList<QList<UBYTE>>& objects)
{
    const UWORD length = message.GetLength();
    const UBYTE* const data = message.GetDataBuffer();
    // A message shorter than the header counts as having no objects: the result is true with an
    // empty list.
    const int count = length >= cLibraryData::kMessageHeaderLength ? data[21] : 0;
    size_t at = cLibraryData::kMessageHeaderLength;
    QList<QList<UBYTE>> read;
    for (int object = 0; object < count; ++object)
    {
        // The length is read when both its bytes lie inside the message; otherwise the 0 is a
        // placeholder and the next test refuses the object. The sums are done in size_t, so a
        // large length cannot wrap round 16 bits and slip past that test.
        const size_t bytes = at + 2 <= length ? (size_t(data[at]) << 8) | data[at + 1] : 0;
        if (at + 2 > length || at + 2 + bytes > length)
        {
            DEBUG_ERR_TRACE("Library message %u of %u bytes: object %d of %d runs past it; dropped",
                            unsigned(message.mMethod), unsigned(length), object + 1, count);
            return false;
        }
        at += 2;
        read.append(QList<UBYTE>(data + at, data + at + bytes));
        at += bytes;
    }
    // Handed over once every object has been read, so a message refused halfway leaves the
    // caller's list as it was.
    objects = read;
    return true;
}

void cLibraryManagerClient::ReceiveLibrary(const cJVNetMessage& message)
{
    sLibraryKey key;
    QList<QList<UBYTE>> objects;
    if (!ReadKey(message, key) || !ReadObjects(message, objects))
    {
        return;
    }
    // Parsing needs no lock. From here it is held to the end, so that no other thread can add the
    // same key between Find and AddLibrary.
    QMutexLocker lock(&mMutex);
    if (HasPendingTask(key, true))
    {
        // Deleted or renamed here, and the server not told yet: listed again, it would come back.
        return;
    }
    if (cLibraryData* const library = Find(key))
    {
        // A count other than the type's is refused with its own trace; the library keeps its data.
        library->AddAllLibraryData(objects);
    }
    else
    {
        auto* const added = new cLibraryData(key);
        added->AddAllLibraryData(objects);
        // AddLibrary takes ownership when it returns true; on false the object still belongs to
        // this method.
        if (!AddLibrary(added))
        {
            delete added;
            return;
        }
    }
    NotifyChanged(key.mLocation);
}

// No data is read: the method alone names the list, hence the minimum length of 0 in the table.
void cLibraryManagerClient::ReceiveLocalCleared(const cJVNetMessage&)
{
    RemoveLibrariesByLocation(LOCAL_LIBRARIES);
}

void cLibraryManagerClient::ReceiveUSBCleared(const cJVNetMessage&)
{
    RemoveLibrariesByLocation(USB_LIBRARIES);
}

// A key that is not listed is passed over without a trace or a change signal, so a repeated delete
// does no harm. The notice uses the parsed key, because the library must not be read after Remove.
void cLibraryManagerClient::ReceiveDelete(const cJVNetMessage& message)
{
    sLibraryKey key;
    if (!ReadKey(message, key))
    {
        return;
    }
    QMutexLocker lock(&mMutex);
    if (cLibraryData* const library = Find(key))
    {
        Remove(library);
        NotifyChanged(key.mLocation);
    }
}

void cLibraryManagerClient::ReceiveUpdate(const cJVNetMessage& message)
{
    sLibraryKey oldKey;
    if (!ReadKey(message, oldKey))
    {
        return;
    }
    QString newName;
    if (!NameAt(message, kNewNameOffset, newName))
    {
        DEBUG_ERR_TRACE("Library message %u: its new name has no NUL in its %u bytes; dropped",
                        unsigned(message.mMethod), unsigned(kNameField));
        return;
    }
    eLocation newLocation = INVALID_LIBRARY_LOCATION;
    if (!LocationAt(message, kNewLocationOffset, newLocation))
    {
        return;
    }
    const sLibraryKey newKey(newName, newLocation, oldKey.mType);
    QMutexLocker lock(&mMutex);
    cLibraryData* const library = Find(oldKey);
    if (library == nullptr)
    {
        TraceNotFound(oldKey, true);
        return;
    }
    // This also catches an update whose new key equals the old one: Find returns the library
    // itself, and nothing changes.
    if (Find(newKey) != nullptr)
    {
        TraceNotUnique(newKey, true);
        return;
    }
    // The library leaves its old list before its key changes and then joins the end of the new
    // one, even when both are the same list: renaming A to D in A, B, C gives B, C, D.
    ListOf(oldKey.mLocation)->removeOne(library);
    library->UpdateKey(newName, newLocation);
    ListOf(newLocation)->append(library);
    // A move between the local list and another changes the number of local libraries, which QML
    // reads from an atomic without the lock.
    CountLocal();
    NotifyChanged(oldKey.mLocation);
    // A rename within one list gives one notice; a move gives one for each list.
    if (newLocation != oldKey.mLocation)
    {
        NotifyChanged(newLocation);
    }
}

// Seeking and sending also need the message-poll lock, which the syscall thread holds for this
// delivery. The requests wait in the outbox until EntrypointMessage flushes it.
void cLibraryManagerClient::ReceiveReady(const cJVNetMessage&)
{
    QMutexLocker lock(&mMutex);
    mSynchronisationEnabled = true;
    if (mServerHandle != kNoHandle)
    {
        SendSyncRequests();
        return;
    }
    // Not found yet, or lost with its connection: sought (again) unless a find of it is waiting.
    const bool sought = std::any_of(mSeeks.begin(), mSeeks.end(),
                                    [](const sSeek& seek) { return seek.mPurpose == SEEK_SERVER; });
    if (!sought)
    {
        QueueSeek(SEEK_SERVER, mServerPath);
    }
}

// ---------------------------------------------------------------- sending

std::vector<UBYTE> cLibraryManagerClient::KeyBlock(const sLibraryKey& key, bool utf8)
{
    // The zero fill supplies the NUL and the padding. "Drums" takes bytes 0-4 and leaves 5-18
    // zero. This relies on MessageName returning at most 18 bytes: a 19th would take the place of
    // the NUL.
    std::vector<UBYTE> block(kKeyBlockLength, 0);
    const QByteArray name = cLibraryData::MessageName(key.mName, utf8);
    std::memcpy(block.data(), name.constData(), size_t(name.size()));
    block[19] = UBYTE(key.mLocation);
    block[20] = UBYTE(key.mType);
    return block;
}

bool cLibraryManagerClient::BuildDeleteMessage(const sLibraryKey& key, cJVNetMessage& message) const
{
    // Factory libraries are refused here, as there is no delete method for them.
    if (key.mLocation != LOCAL_LIBRARIES && key.mLocation != USB_LIBRARIES)
    {
        DEBUG_ERR_TRACE("Invalid lovation for delete: %d", int(key.mLocation));
        return false;
    }
    message.mMethod = key.mLocation == LOCAL_LIBRARIES ? M_LOCAL_DELETED : M_USB_DELETED;
    const std::vector<UBYTE> data = KeyBlock(key, false);
    return message.AppendDataBufferUBYTES(data.data(), UWORD(data.size()));
}

bool cLibraryManagerClient::BuildAddMessage(const sLibraryKey& key, cJVNetMessage& message) const
{
    // Gone since the task was queued: nothing to tell.
    const cLibraryData* const library = Find(key);
    if (library == nullptr)
    {
        return false;
    }
    // Indexed by location, so the order must match eLocation: factory, local, USB. The test below
    // keeps the index inside the three entries.
    static const UWORD kAddMethods[] = {M_FACTORY_LIBRARY, M_LOCAL_LIBRARY, M_USB_LIBRARY};
    if (key.mLocation > USB_LIBRARIES)
    {
        DEBUG_ERR_TRACE("Unhandled Location: %d", int(key.mLocation));
        return false;
    }
    if (!library->PutLibraryInMessage(message, kAddMethods[key.mLocation]))
    {
        DEBUG_ERR_TRACE("Library \"%s\" is too large for one message; not sent", key.mName.toLocal8Bit().constData());
        return false;
    }
    return true;
}

bool cLibraryManagerClient::BuildUpdateMessage(const sTransmitTask& task, cJVNetMessage& message) const
{
    if (task.mKey.mLocation == FACTORY_LIBRARIES)
    {
        DEBUG_ERR_TRACE("Cannot rename factory libraries");
        return false;
    }
    if (task.mKey.mLocation != LOCAL_LIBRARIES && task.mKey.mLocation != USB_LIBRARIES)
    {
        DEBUG_ERR_TRACE("Unhandled Location: %d", int(task.mKey.mLocation));
        return false;
    }
    // The old location picks the method, so a move from local to USB goes out as M_LOCAL_UPDATED.
    message.mMethod = task.mKey.mLocation == USB_LIBRARIES ? M_USB_UPDATED : M_LOCAL_UPDATED;
    std::vector<UBYTE> data = KeyBlock(task.mKey, false);
    const std::vector<UBYTE> newKey = KeyBlock(task.mNewKey, false);
    // Takes the new key's 19 name bytes and then its location, leaving out its type: 21 + 19 + 1 =
    // 41 bytes, the layout ReceiveUpdate reads. Both names are local 8-bit, as NameAt expects.
    data.insert(data.end(), newKey.begin(), newKey.begin() + kNameField);
    data.push_back(UBYTE(task.mNewKey.mLocation));
    return message.AppendDataBufferUBYTES(data.data(), UWORD(data.size()));
}

bool cLibraryManagerClient::BuildTaskMessage(const sTransmitTask& task, cJVNetMessage& message) const
{
    message.mConnectionId = kNoConnection;
    message.mDestination = kNoHandle;
    message.mSource = GetHandle();
    // The builders append their data, so anything left in the message must go first.
    message.SetLength(0);
    switch (task.mTask)
    {
    case DELETE_TASK: return BuildDeleteMessage(task.mKey, message);
    case ADD_TASK: return BuildAddMessage(task.mKey, message);
    case UPDATE_TASK: return BuildUpdateMessage(task, message);
    default: return false;
    }
}

// The request is dropped with a trace, not kept for later, when the server has no handle. The poll
// lock is taken before mMutex, as the lock order demands, and is still held for the flush after
// mMutex is released.
void cLibraryManagerClient::SendTransfer(UWORD method, const sLibraryKey& key)
{
    cSyscallMessagesPollLocker pollLock;
    {
        QMutexLocker lock(&mMutex);
        if (mServerHandle == kNoHandle)
        {
            DEBUG_ERR_TRACE("%s: \"%s\" not found; request %u for \"%s\" not sent", GetName(), mServerPath.c_str(),
                            unsigned(method), key.mName.toLocal8Bit().constData());
            return;
        }
        // Transfers carry the name in UTF-8, unlike the task messages. The surface prefix follows
        // the key block with its own NUL, so a prefix of 10 characters makes 21 + 10 + 1 = 32
        // bytes.
        std::vector<UBYTE> data = KeyBlock(key, true);
        const std::string prefix = nDiscoveryPrefixes::Surface();
        data.insert(data.end(), prefix.begin(), prefix.end());
        data.push_back(0);
        Send(mServerConnectionId, mServerHandle, method, data);
    }
    FlushOutbox();
}
