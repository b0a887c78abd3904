/*
 * Keeps a local list of quick names in step with a server found by its path. Names from the server
 * arrive in EntrypointMessage, cross to the GUI thread by a queued signal and end in StoreName,
 * which announces real changes. Local edits pass through StoreName too, then leave by
 * SendToServer, or wait in mWaitingEdits until FoundObject brings a handle. CreateAssignments, run
 * last by the constructor, starts both the find and the links.
 */
#include "Common/TouchScreen/UIManagers/QuickNameManagerClient.h"

#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Trace.h"

#include <utility>

namespace
{
constexpr UWORD kCacheSize = 0;

void RegisterTypes()
{
    // A queued signal copies its arguments by meta type, so these must be registered before the
    // first emission; the static's initialiser runs once however many clients are made.
    static const bool registered = [] {
        qRegisterMetaType<eQuickNameType>("eQuickNameType");
        qRegisterMetaType<UBYTE>("UBYTE");
        return true;
    }();
    (void)registered;
}
} // namespace

cQuickNameManagerClient::cQuickNameManagerClient(QObject* parent)
    : QObject(parent), cSeekObject(kName, kNumberOfNames, false, kCacheSize)
{
    RegisterTypes();
    for (UBYTE index = 0; index < kNumberOfNames; ++index)
    {
        // StoreName indexes this list directly, so an entry must exist for each index from the
        // start.
        mQuickNames.append(QString());
    }
    connect(this, &cQuickNameManagerClient::PrivateQuickNameSet, this, &cQuickNameManagerClient::NewQuickNameSet,
            Qt::QueuedConnection);
    CreateAssignments();
}

cQuickNameManagerClient::~cQuickNameManagerClient()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cQuickNameManagerClient::CreateAssignments()
{
    CreateAssignments(nDiscoveryPrefixes::Surface());
}

void cQuickNameManagerClient::CreateAssignments(const std::string& surfacePrefix)
{
    mServerPath = surfacePrefix + cQuickNameManager::kName;
    {
        // The find is built in a buffer the message thread also sends from.
        cSyscallMessagesPollLocker pollLock;
        SeekServer();
    }
    for (UWORD index = 0; index < kNumberOfNames; ++index)
    {
        // The link uses one number at both ends, so the method of an arriving message gives the
        // index: kFirstNameMethod + 3 is the name at index 3.
        const UWORD method = UWORD(kFirstNameMethod + index);
        cAudioDriver::QueueLinkCommand(mServerPath.c_str(), method, GetName(), method, false, true, false);
    }
}

void cQuickNameManagerClient::SeekServer()
{
    if (IsRegistered() && !IsSeeking())
    {
        SeekObject(mServerPath.c_str());
    }
}

void cQuickNameManagerClient::DestroyDrivers()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cQuickNameManagerClient::FoundObject(const char*, UWORD connectionId, UWORD handle)
{
    // Stored even when the find failed, because SetQuickNameAtIndex takes kNoHandle as the sign to
    // queue its edit and seek again.
    mServerConnectionId = connectionId;
    mServerHandle = handle;
    if (handle == kNoHandle)
    {
        if (!mWaitingEdits.empty())
        {
            // The next edit seeks again; these wait for it.
            DEBUG_ERR_TRACE("%s: %s not found, %d quick name edits wait", GetName(), mServerPath.c_str(),
                            int(mWaitingEdits.size()));
        }
        return;
    }
    // The exchange empties the map before sending, so no edit stays behind to be sent again by a
    // later find.
    for (const auto& edit : std::exchange(mWaitingEdits, {}))
    {
        SendToServer(edit.first.first, edit.first.second, edit.second);
    }
}

void cQuickNameManagerClient::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod < kFirstNameMethod || message.mMethod >= kFirstNameMethod + kNumberOfNames)
    {
        cSeekObject::EntrypointMessage(message);
        return;
    }
    const UWORD number = UWORD(message.mMethod - kFirstNameMethod);
    const char* const text = reinterpret_cast<const char*>(message.GetDataBuffer());
    // The search for the NUL stops at the message's length, so a result equal to that length means
    // there was none. An empty message gives 0 of 0 and is dropped too.
    const int length = text != nullptr ? int(qstrnlen(text, message.GetLength())) : 0;
    if (length >= message.GetLength())
    {
        // No NUL within the data: the name was cut on the way.
        DEBUG_ERR_TRACE("%s: quick name %u of %u bytes has no end, dropped", GetName(), unsigned(number),
                        unsigned(message.GetLength()));
        return;
    }
    // The number is 0 to 14 here, so the type comes out as 0 and the index as the number itself.
    emit PrivateQuickNameSet(eQuickNameType(number / kNumberOfNames), UBYTE(number % kNumberOfNames),
                             QString::fromUtf8(text, length));
}

QStringList cQuickNameManagerClient::GetQuickNames(eQuickNameType type) const
{
    return type == CHANNEL_QUICK_NAMES ? mQuickNames : QStringList();
}

QByteArray cQuickNameManagerClient::WireName(const QString& name)
{
    const QByteArray bytes = name.toUtf8();
    int length = qMin(int(bytes.size()), kWireNameBytes);
    // A cut inside a character would send half of it: cut before its first byte instead.
    if (length < bytes.size())
    {
        // UTF-8 continuation bytes have the form 10xxxxxx. Seven ASCII letters and a two-byte
        // character make 9 bytes: the cut starts at 8, byte 8 is a continuation, so it moves to 7,
        // where the character begins, and 7 bytes are kept.
        while (length > 0 && (UBYTE(bytes[length]) & 0xC0) == 0x80)
        {
            --length;
        }
    }
    return bytes.left(length);
}

void cQuickNameManagerClient::SetQuickNameAtIndex(eQuickNameType type, QString name, UBYTE index)
{
    if (!StoreName(type, index, name))
    {
        return;
    }

    const QByteArray wire = WireName(name);
    // The server's handle is written on the message thread, which holds the message-poll lock meanwhile.
    cSyscallMessagesPollLocker pollLock;
    if (mServerHandle == kNoHandle)
    {
        // Sent once the server is found; a later edit of the same name replaces this one.
        mWaitingEdits[{UBYTE(type), index}] = wire;
        SeekServer();
        return;
    }
    SendToServer(UBYTE(type), index, wire);
}

void cQuickNameManagerClient::SendToServer(UBYTE type, UBYTE index, const QByteArray& wire)
{
    cJVNetMessage message;
    message.mConnectionId = mServerConnectionId;
    message.mDestination = mServerHandle;
    message.mSource = GetHandle();
    message.mMethod = kSetMethod;
    message.AppendDataBufferUBYTE(type);
    message.AppendDataBufferUBYTE(index);
    message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(wire.constData()), UWORD(wire.size()));
    // The text field is always kWireNameBytes + 1 bytes long: a 3-byte name gets six zeros, an
    // 8-byte name one, so a terminator is always present.
    for (int pad = int(wire.size()); pad <= kWireNameBytes; ++pad)
    {
        message.AppendDataBufferUBYTE(0);
    }
    SyscallSendMessage(message);
}

void cQuickNameManagerClient::NewQuickNameSet(eQuickNameType type, UBYTE index, QString name)
{
    StoreName(type, index, name);
}

bool cQuickNameManagerClient::StoreName(eQuickNameType type, UBYTE index, const QString& name)
{
    if (index >= kNumberOfNames)
    {
        DEBUG_ERR_TRACE("Invalid quick name index: %d", unsigned(index));
        return false;
    }
    // The comparison also ends the round trip: a name coming back from the server equal to the
    // stored one raises no second signal.
    if (type != CHANNEL_QUICK_NAMES || mQuickNames[index] == name)
    {
        return false;
    }
    mQuickNames[index] = name;
    emit QuickNamesChanged(type);
    return true;
}
