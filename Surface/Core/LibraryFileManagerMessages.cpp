// The library file manager's messages: changes from the clients, list requests, the USB drive's
// presence and transfers between units.
#include "Surface/Core/LibraryFileManager.h"

#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/LibraryUploadSeekObject.h"

#include <QRegularExpression>

#include <cstring>

using namespace nLibrary;

namespace
{
// 8-bit text from offset up to its NUL, at most length bytes and never past the data.
QString TextAt(const cJVNetMessage& message, UWORD offset, UWORD length)
{
    // An offset at or past the end of the data gives an empty string. With length 0xFFFF, as the
    // transfer prefix passes, only a NUL or the end of the message stops the loop.
    const UBYTE* data = message.GetDataBuffer();
    UWORD end = offset;
    while (end < message.GetLength() && end - offset < length && data[end] != 0)
    {
        ++end;
    }
    return QString::fromLocal8Bit(reinterpret_cast<const char*>(data) + offset, end - offset);
}

// The handlers read fixed offsets, so dispatch checks the length here first. A key needs 21 bytes:
// name in 0 to 18, location at 19, type at 20. An update needs 41: that key, the new name in 21 to
// 39, the new location at 40.
bool LongEnough(const cJVNetMessage& message, UWORD needed)
{
    if (message.GetLength() >= needed)
    {
        return true;
    }
    DEBUG_ERR_TRACE("Library message %u of %u bytes, %u needed: dropped", message.mMethod, message.GetLength(),
                    needed);
    return false;
}
} // namespace

// A name keeps no control character: a line break in it would split its record in the file.
QString cLibraryFileManager::NameAt(const cJVNetMessage& message, UWORD offset)
{
    // The field is cut at 19 bytes before control characters are removed, so bytes behind the
    // field never move into the name: Kick, a line feed, then In becomes KickIn.
    QString name = TextAt(message, offset, kNameFieldLength);
    name.remove(QRegularExpression(QStringLiteral("[\\x00-\\x1F\\x7F]")));
    return name;
}

// Bytes outside the enumerations' ranges become their invalid values, never an enumerator that does not exist.
eLocation cLibraryFileManager::LocationAt(const cJVNetMessage& message, UWORD offset)
{
    const UBYTE location = message.GetDataBufferUBYTE(offset);
    return location < INVALID_LIBRARY_LOCATION ? eLocation(location) : INVALID_LIBRARY_LOCATION;
}

// Needs 21 bytes from offset. An unknown type byte becomes INVALID_TYPE, which AddLibrary refuses;
// an invalid location is refused by Writable.
sLibraryKey cLibraryFileManager::KeyAt(const cJVNetMessage& message, UWORD offset)
{
    const UBYTE type = message.GetDataBufferUBYTE(offset + 20);
    return sLibraryKey(NameAt(message, offset), LocationAt(message, UWORD(offset + 19)),
                       sLibraryKey::IsKnownType(type) ? eType(type) : INVALID_TYPE);
}

// Walks the objects behind the header, each a two-byte length, high byte first, and then its data:
// 01 02 announces 258 bytes. The result is built aside, so objects is untouched when this returns
// false. Bytes after the last object are ignored.
bool cLibraryFileManager::ReadObjects(const cJVNetMessage& message, QList<QList<UBYTE>>& objects)
{
    const UWORD length = message.GetLength();
    if (length < cLibraryData::kMessageHeaderLength)
    {
        return false;
    }
    const UBYTE* data = message.GetDataBuffer();
    const int count = data[21];
    // size_t keeps the sums below from wrapping at 16 bits: 100 plus a length of 65535 gives 65635
    // and is refused, where a UWORD would hold 99 and pass the check.
    size_t at = cLibraryData::kMessageHeaderLength;
    QList<QList<UBYTE>> read;
    for (int object = 0; object < count; ++object)
    {
        if (at + 2 > length)
        {
            return false;
        }
        const size_t bytes = (size_t(data[at]) << 8) | data[at + 1];
        at += 2;
        if (at + bytes > length)
        {
            return false;
        }
        QList<UBYTE> list;
        list.reserve(int(bytes));
        for (size_t i = 0; i < bytes; ++i)
        {
            list.append(data[at + i]);
        }
        read.append(list);
        at += bytes;
    }
    objects = read;
    return true;
}

// ---------------------------------------------------------------- changes

bool cLibraryFileManager::Writable(const cJVNetMessage& message, eLocation location)
{
    if (!IsStoredLocation(location))
    {
        DEBUG_ERR_TRACE("Unhandled Location: %d", int(location));
        return false;
    }
    if (location == FACTORY_LIBRARIES)
    {
        DEBUG_ERR_TRACE("Factory libraries cannot be changed: message %u refused", message.mMethod);
        return false;
    }
    if (location == USB_LIBRARIES && !HasUSBFile())
    {
        // The sender may already show the change: tell it the USB list as it is.
        DEBUG_ERR_TRACE("No USB drive: USB library change %u refused", message.mMethod);
        // The clear must go out before the sync, or it would arrive after the list it makes room
        // for. Both go to the sender alone.
        mOutgoing.SetLength(0);
        mOutgoing.mMethod = M_USB_CLEARED;
        SendTo(message.mConnectionId, message.mSource);
        Sync(message.mConnectionId, message.mSource, USB_LIBRARIES);
        return false;
    }
    return true;
}

void cLibraryFileManager::DeleteLibrary(cJVNetMessage& message)
{
    const sLibraryKey key = KeyAt(message, 0);
    if (!Writable(message, key.mLocation))
    {
        return;
    }
    cLibraryData* const library = GetLibraryData(key);
    if (library != nullptr)
    {
        // Taken out of the list before it is deleted, so the list never holds a dangling pointer.
        // The file is posted last because its text is made from the list.
        mLists[key.mLocation].removeOne(library);
        delete library;
        UpdateLibraryFile(key.mLocation);
    }
    InformOtherObjects(message);
}

void cLibraryFileManager::AddLibrary(cJVNetMessage& message)
{
    const sLibraryKey key = KeyAt(message, 0);
    QList<QList<UBYTE>> objects;
    if (!ReadObjects(message, objects))
    {
        DEBUG_ERR_TRACE("Library message %u: object counts run past its %u bytes", message.mMethod,
                        message.GetLength());
        return;
    }
    // The key says which objects a library has, and the message must bring exactly as many: for a
    // key with two objects, one or three are refused.
    if (key.mType == INVALID_TYPE ||
        objects.size() != key.GetLibraryObjects().size())
    {
        DEBUG_ERR_TRACE("Library message %u: type %d with %d objects is no library", message.mMethod,
                        int(key.mType), int(objects.size()));
        return;
    }
    if (!Writable(message, key.mLocation))
    {
        return;
    }
    if (cLibraryData* const existing = GetLibraryData(key))
    {
        existing->AddAllLibraryData(objects);
        UpdateLibraryFile(key.mLocation);
    }
    else
    {
        auto* const library = new cLibraryData(key);
        library->AddAllLibraryData(objects);
        if (cLibraryFileManager::AddLibrary(library))
        {
            UpdateLibraryFile(key.mLocation);
        }
        else
        {
            TraceNotUnique(key);
            delete library;
        }
    }
    if (message.mMethod == M_UPLOADED_LIBRARY)
    {
        // An upload from another unit is relayed under the ordinary local library method, so
        // subscribers to 4098 hear it like a client's change.
        message.mMethod = M_LOCAL_LIBRARY;
    }
    InformOtherObjects(message);
}

void cLibraryFileManager::UpdateLibrary(cJVNetMessage& message)
{
    const sLibraryKey oldKey = KeyAt(message, 0);
    // The message has no second type byte: a record keeps its type through a rename or a move.
    const sLibraryKey newKey(NameAt(message, 21), LocationAt(message, 40),
                             oldKey.mType);
    // Both ends must be writable, since a move takes the record out of one file and puts it into
    // another. When both name a missing USB drive, the first test already fails and the sender
    // gets one answer, not two.
    if (!Writable(message, oldKey.mLocation) || !Writable(message, newKey.mLocation))
    {
        return;
    }
    cLibraryData* const library = GetLibraryData(oldKey);
    if (library == nullptr)
    {
        TraceNotFound(oldKey);
    }
    else if (!CheckLibraryIsUnique(newKey))
    {
        TraceNotUnique(newKey);
    }
    else
    {
        // The record itself moves, so its data is kept. It is appended, so a rename within one
        // location also puts it last: A, B, C with A renamed to D becomes B, C, D.
        mLists[oldKey.mLocation].removeOne(library);
        library->UpdateKey(newKey.mName, newKey.mLocation);
        mLists[newKey.mLocation].append(library);
        UpdateLibraryFile(oldKey.mLocation);
        if (newKey.mLocation != oldKey.mLocation)
        {
            UpdateLibraryFile(newKey.mLocation);
        }
    }
    InformOtherObjects(message);
}

// ---------------------------------------------------------------- transfers

void cLibraryFileManager::RequestTransfer(cJVNetMessage& message, UWORD replyMethod)
{
    // Bytes 0 to 20 are the key; the rest, up to a NUL or the end, is the prefix of the other
    // manager's path. A message of just 21 bytes gives an empty prefix.
    const sLibraryKey key = KeyAt(message, 0);
    const QByteArray prefix = TextAt(message, kKeyMessageLength, 0xFFFF).toLocal8Bit();
    if (!mUploadSeekObject)
    {
        mUploadSeekObject = std::make_unique<cLibraryUploadSeekObject>();
    }
    mUploadSeekObject->InitAndSeek(prefix.constData(), this, key, replyMethod);
}

void cLibraryFileManager::RequestUploadLibrary(cJVNetMessage& message)
{
    RequestTransfer(message, M_UPLOADED_LIBRARY);
}

// A download asks the peer to upload: once found, it is sent M_PEER_ASKS_FOR_LIBRARY, and its
// manager answers with M_UPLOADED_LIBRARY, which AddLibrary stores here.
void cLibraryFileManager::RequestDownloadLibrary(cJVNetMessage& message)
{
    RequestTransfer(message, M_PEER_ASKS_FOR_LIBRARY);
}

// Serves both a found peer that is to receive a library and a peer that asks for one. An unknown
// key sends nothing, so the asker gets no refusal.
void cLibraryFileManager::UploadLibrary(UWORD connectionId, UWORD handle, const sLibraryKey& key)
{
    const cLibraryData* const library = GetLibraryData(key);
    if (library != nullptr && library->PutLibraryInMessage(mOutgoing, M_UPLOADED_LIBRARY))
    {
        SendTo(connectionId, handle);
    }
}

void cLibraryFileManager::DownloadLibrary(UWORD connectionId, UWORD handle, const sLibraryKey& key)
{
    mOutgoing.SetLength(kKeyMessageLength);
    UBYTE* const out = mOutgoing.GetDataBuffer();
    // Zeroed first, so a name shorter than 19 bytes ends in a NUL; one of exactly 19 has none, and
    // the reader stops at the field's length. MessageName must give at most 19 bytes, as the
    // location follows at once.
    std::memset(out, 0, kKeyMessageLength);
    const QByteArray name = cLibraryData::MessageName(key.mName);
    std::memcpy(out, name.constData(), size_t(name.size()));
    out[19] = UBYTE(key.mLocation);
    out[20] = UBYTE(key.mType);
    mOutgoing.mMethod = M_PEER_ASKS_FOR_LIBRARY;
    SendTo(connectionId, handle);
}

// ---------------------------------------------------------------- dispatch

void cLibraryFileManager::HandleChange(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_LOCAL_CLEARED:
        RemoveLibrariesByLocation(LOCAL_LIBRARIES);
        InformOtherObjects(message);
        break;
    case M_LOCAL_DELETED:
    case M_USB_DELETED:
        if (LongEnough(message, kKeyMessageLength))
        {
            DeleteLibrary(message);
        }
        break;
    case M_LOCAL_UPDATED:
    case M_USB_UPDATED:
        if (LongEnough(message, kUpdateMessageLength))
        {
            UpdateLibrary(message);
        }
        break;
    default: // the three library messages
        if (LongEnough(message, cLibraryData::kMessageHeaderLength))
        {
            AddLibrary(message);
        }
        break;
    }
}

void cLibraryFileManager::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_SYNC_FACTORY:
        Sync(message.mConnectionId, message.mSource, FACTORY_LIBRARIES);
        break;
    case M_SYNC_LOCAL:
        SyncLocal(message.mConnectionId, message.mSource);
        break;
    case M_SYNC_USB:
        Sync(message.mConnectionId, message.mSource, USB_LIBRARIES);
        break;
    case M_LOCAL_CLEARED:
    case M_LOCAL_DELETED:
    case M_LOCAL_LIBRARY:
    case M_LOCAL_UPDATED:
    case M_USB_DELETED:
    case M_USB_LIBRARY:
    case M_USB_UPDATED:
    case M_UPLOADED_LIBRARY:
        HandleChange(message);
        break;
    case M_USB_PRESENCE:
        USBHotplugChanged(message.GetLength() > 0 && message.GetDataBufferUBYTE(0) != 0);
        break;
    case M_UPLOAD_REQUEST:
    case M_DOWNLOAD_REQUEST:
        if (LongEnough(message, kKeyMessageLength))
        {
            if (message.mMethod == M_UPLOAD_REQUEST)
            {
                RequestUploadLibrary(message);
            }
            else
            {
                RequestDownloadLibrary(message);
            }
        }
        break;
    case M_PEER_ASKS_FOR_LIBRARY:
        if (LongEnough(message, kKeyMessageLength))
        {
            UploadLibrary(message.mConnectionId, message.mSource, KeyAt(message, 0));
        }
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cLibraryFileManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                          UWORD sourceMethod)
{
    // A new subscriber to 4106 gets an empty message at once; one to 4100 is served by the same
    // call as M_SYNC_LOCAL.
    if (sourceMethod == M_LIBRARIES_READY)
    {
        mOutgoing.SetLength(0);
        mOutgoing.mMethod = destinationMethod;
        SendTo(connectionId, handle);
    }
    else if (sourceMethod == M_LOCAL_SUBSCRIPTION)
    {
        SyncLocal(connectionId, handle);
    }
    else
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
    }
}
