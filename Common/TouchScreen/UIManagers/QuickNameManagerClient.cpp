#include "Common/TouchScreen/UIManagers/QuickNameManagerClient.h"

#include "Common/SurfaceDiscovery.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

namespace
{
constexpr UWORD kCacheSize = 0;

void RegisterTypes()
{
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
    cSurfaceDiscovery* const surfaces = cSurfaceDiscovery::Instance();
    cDiscoveryObjectBase* const surface = surfaces != nullptr ? surfaces->GetSurfaceDiscoveryObject() : nullptr;
    CreateAssignments(surface != nullptr ? std::string(surface->GetHostPrefix()) : std::string());
}

void cQuickNameManagerClient::CreateAssignments(const std::string& surfacePrefix)
{
    const std::string server = surfacePrefix + cQuickNameManager::kName;
    SeekObject(server.c_str());
    for (UWORD index = 0; index < kNumberOfNames; ++index)
    {
        const UWORD method = UWORD(kFirstNameMethod + index);
        cAudioDriver::QueueLinkCommand(server.c_str(), method, GetName(), method, false, true, false);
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
    mServerConnectionId = connectionId;
    mServerHandle = handle;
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
    int length = 0;
    while (length < message.GetLength() && text[length] != '\0')
    {
        ++length;
    }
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

    // The server's handle is written on the message thread, which holds the message-poll lock meanwhile.
    UWORD connectionId = 0xFFFF;
    UWORD handle = 0xFFFF;
    {
        cSyscallMessagesPollLocker pollLock;
        connectionId = mServerConnectionId;
        handle = mServerHandle;
    }
    if (handle == 0xFFFF)
    {
        // The server's current names replace this one once the links are made.
        DEBUG_ERR_TRACE("%s: no %s found yet, quick name %d not sent", GetName(), cQuickNameManager::kName,
                        int(index));
        return;
    }
    const QByteArray wire = WireName(name);
    cJVNetMessage message;
    message.mConnectionId = connectionId;
    message.mDestination = handle;
    message.mSource = GetHandle();
    message.mMethod = kSetMethod;
    message.AppendDataBufferUBYTE(UBYTE(type));
    message.AppendDataBufferUBYTE(index);
    message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(wire.constData()), UWORD(wire.size()));
    for (int pad = int(wire.size()); pad <= kWireNameBytes; ++pad)
    {
        message.AppendDataBufferUBYTE(0);
    }
    // Sent from outside a driver: under the message-poll lock, as the GUI thread sends everything.
    cSyscallMessagesPollLocker pollLock;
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
    if (type != CHANNEL_QUICK_NAMES || mQuickNames[index] == name)
    {
        return false;
    }
    mQuickNames[index] = name;
    emit QuickNamesChanged(type);
    return true;
}
