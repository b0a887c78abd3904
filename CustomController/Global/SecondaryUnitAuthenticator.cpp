#include "CustomController/Global/SecondaryUnitAuthenticator.h"

#include "CustomController/Global/ConfigManager.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/QT/NetworkConnection.h"
#include "JVNet/QT/TestDottedIPAddress.h"
#include "JVNet/QT/UnitFinderInterface.h"

#include <QHostAddress>
#include <QRandomGenerator>

#include <algorithm>

namespace CustomController
{
namespace
{
constexpr const char* kNamePrefix = "Custom Controller 2ndaryAuth";
constexpr int kTokenLength = 64;

// The NUL-ended text at the start of an answer, bounded by its data.
QByteArray LeadingText(const cJVNetMessage& message)
{
    const char* data = reinterpret_cast<const char*>(message.GetDataBuffer());
    const int length = message.GetLength();
    const char* nul = std::find(data, data + length, '\0');
    return QByteArray(data, int(nul - data));
}
} // namespace

std::string cSecondaryUnitAuthenticator::GetNextNetObjectName()
{
    // Syscall thread only, so the counter needs no lock.
    static unsigned next = 0;
    return std::string(kNamePrefix) + "_" + std::to_string(next++);
}

cSecondaryUnitAuthenticator::cSecondaryUnitAuthenticator(UWORD clientConnectionId, UWORD clientHandle,
                                                         UWORD managerHandle, const std::string& unitName,
                                                         const std::string& unitAddress,
                                                         const std::string& unitPassword)
    : cSeekObject(GetNextNetObjectName().c_str(), 0, true, 0), mClientConnectionId(clientConnectionId),
      mClientHandle(clientHandle), mManagerHandle(managerHandle), mUnitName(unitName), mUnitAddress(unitAddress),
      mUserNameDigest(cConfigManager::Hash("Admin")),
      mUnitCredential(QByteArray::fromBase64(QByteArray::fromStdString(unitPassword))),
      mVersionClient(std::make_unique<cConfigManagerVersionClient>((std::string(GetName()) + "_ManagerVersionSeek").c_str())),
      mLoginToken(kTokenLength, '\0')
{
    for (int i = 0; i < kTokenLength; ++i)
    {
        mLoginToken[i] = char(QRandomGenerator::system()->bounded(256));
    }
}

cSecondaryUnitAuthenticator::~cSecondaryUnitAuthenticator()
{
    if (IsRegistered())
    {
        Unregister();
    }
    mVersionClient.reset();
    mPing.reset();
    // Only a connection this exchange opened is closed.
    if (!mConnectionExisted && mRemoteConnectionId != 0xFFFF)
    {
        if (cNetworkConnection* connections = cNetworkConnection::Instance())
        {
            connections->DisconnectConnectionID(mRemoteConnectionId);
        }
    }
}

qint64 cSecondaryUnitAuthenticator::ToVersionLong(UBYTE major, UBYTE minor, UBYTE patch)
{
    return qint64(major) * 65536 + qint64(minor) * 256 + patch;
}

// The dotted IPv4 address to ping for a unit named by its address or its unit name: the connection
// to it resolves names through the unit finder alone, never a name server, and so does the ping.
bool cSecondaryUnitAuthenticator::PingAddress(const std::string& unitAddress, QString& address)
{
    const QString text = QString::fromStdString(unitAddress);
    QHostAddress parsed;
    if (text.count(QLatin1Char('.')) == 3 && parsed.setAddress(text) &&
        parsed.protocol() == QAbstractSocket::IPv4Protocol)
    {
        address = parsed.toString();
        return true;
    }
    const cUnitFinderInterface::cUse finder;
    QHostAddress found;
    bool isIPv4 = false;
    if (!finder || !finder->FindUnitAddress(text, found))
    {
        return false;
    }
    const quint32 ipv4 = found.toIPv4Address(&isIPv4);
    address = QHostAddress(ipv4).toString();
    return isIPv4;
}

void cSecondaryUnitAuthenticator::Start()
{
    QString address;
    if (!PingAddress(mUnitAddress, address))
    {
        SendFailMessage(FAIL_UNIT_NOT_REACHED);
        return;
    }
    mPing = std::make_unique<cTestDottedIPAddress>(nullptr, address);
    mPing->Start();
}

std::string cSecondaryUnitAuthenticator::SeekHost() const
{
    return mConnectionExisted ? mUnitName : mUnitAddress;
}

void cSecondaryUnitAuthenticator::ActionTick()
{
    if (mPing && mPing->GetState() != cTestDottedIPAddress::STATE_TESTING)
    {
        TcpPingFinished();
    }
    else if (mWaitingForVersionCheck && mVersionClient->CheckComplete())
    {
        VersionManagerCheckComplete();
    }
}

void cSecondaryUnitAuthenticator::TcpPingFinished()
{
    const cTestDottedIPAddress::eState state = mPing->GetState();
    mPing.reset();
    if (state != cTestDottedIPAddress::STATE_REACHABLE)
    {
        SendFailMessage(FAIL_UNIT_NOT_REACHED);
        return;
    }
    cNetworkConnection* connections = cNetworkConnection::Instance();
    mConnectionExisted = connections != nullptr && connections->GetConnectionIDFromHostName(mUnitName) != 0xFFFF;
    SeekObject((SeekHost() + "/" + cConfigManager::kName).c_str());
}

void cSecondaryUnitAuthenticator::FoundObject(const char*, UWORD connectionId, UWORD handle)
{
    if (connectionId == 0xFFFF)
    {
        SendFailMessage(FAIL_UNIT_NOT_REACHED);
        return;
    }
    mRemoteConnectionId = connectionId;
    mRemoteHandle = handle;
    mWaitingForVersionCheck = true;
    mVersionClient->StartSeek(SeekHost());
}

void cSecondaryUnitAuthenticator::VersionManagerCheckComplete()
{
    mWaitingForVersionCheck = false;
    const cConfigManagerVersionClient::tVersion minimum = mVersionClient->ClientAppMinVersion();
    if (kOwnClientVersion < ToVersionLong(minimum[0], minimum[1], minimum[2]))
    {
        SendFailMessage(FAIL_CLIENT_TOO_OLD);
    }
    else if (mVersionClient->ManagerVersion() <= 0)
    {
        SendFailMessage(FAIL_NO_VERSION_SERVICE);
    }
    else
    {
        SendRequestToRemoteUnit(cConfigManager::M_AUTHENTICATE);
    }
}

void cSecondaryUnitAuthenticator::SetRequestMethod(UWORD method)
{
    if (method != 0 && mRequestMethod != 0)
    {
        DEBUG_ERR_TRACE("Overwriting existing request method %d", int(mRequestMethod));
    }
    mRequestMethod = method;
}

void cSecondaryUnitAuthenticator::SendRequestToRemoteUnit(UWORD method, const QByteArray& data)
{
    SetRequestMethod(method);
    cJVNetMessage request;
    request.mConnectionId = mRemoteConnectionId;
    request.mDestination = mRemoteHandle;
    request.mSource = GetHandle();
    request.mMethod = method;
    request.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(data.constData()), UWORD(data.size()));
    SyscallSendMessage(request);
}

bool cSecondaryUnitAuthenticator::HandleRequestReply(cJVNetMessage& message)
{
    if ((message.mMethod != M_REPLY_OK && message.mMethod != M_REPLY_FAIL) || mRequestMethod == 0)
    {
        return false;
    }
    const UWORD request = mRequestMethod;
    SetRequestMethod(0);
    const bool accepted = message.mMethod == M_REPLY_OK;
    switch (request)
    {
    case cConfigManager::M_AUTHENTICATE:
        accepted ? AuthenticatePart2(message) : SendFailMessage(FAIL_LOGIN_REFUSED);
        break;
    case cConfigManager::M_AUTHENTICATE_PART_2:
        accepted ? SendLoginTokenToUnit() : SendFailMessage(FAIL_LOGIN_REFUSED);
        break;
    default:
        accepted ? SendLoginTokenToClient() : SendFailMessage(FAIL_TOKEN_REFUSED);
        break;
    }
    return true;
}

void cSecondaryUnitAuthenticator::EntrypointMessage(cJVNetMessage& message)
{
    if (!HandleRequestReply(message))
    {
        cSeekObject::EntrypointMessage(message);
    }
}

void cSecondaryUnitAuthenticator::AuthenticatePart2(const cJVNetMessage& answer)
{
    const QByteArray salt = QByteArray::fromBase64(LeadingText(answer));
    QByteArray proofs = cConfigManager::SaltHash(mUserNameDigest, salt).toBase64();
    proofs += '\0';
    proofs += cConfigManager::SaltHash(mUnitCredential, salt).toBase64();
    proofs += '\0';
    SendRequestToRemoteUnit(cConfigManager::M_AUTHENTICATE_PART_2, proofs);
}

void cSecondaryUnitAuthenticator::SendLoginTokenToUnit()
{
    QHostAddress address;
    cNetworkConnection* connections = mClientConnectionId >= 1 && mClientConnectionId <= 70
                                          ? cNetworkConnection::Instance()
                                          : nullptr;
    if (connections != nullptr)
    {
        address = connections->GetRemoteAddressFromHostName(connections->GetHostNameFromConnectionID(mClientConnectionId));
    }
    if (address.isNull())
    {
        SendFailMessage(FAIL_NO_CLIENT_ADDRESS);
        return;
    }
    QByteArray registration = mLoginToken;
    registration += address.toString().toUtf8();
    registration += '\0';
    SendRequestToRemoteUnit(cConfigManager::M_SET_RUNNER_LOGIN_TOKEN, registration);
}

void cSecondaryUnitAuthenticator::SendToClient(UWORD method, const QByteArray& data)
{
    cJVNetMessage message;
    message.mConnectionId = mClientConnectionId;
    message.mDestination = mClientHandle;
    message.mSource = mManagerHandle;
    message.mMethod = method;
    message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(data.constData()), UWORD(data.size()));
    if (mClientConnectionId != 0xFFFF)
    {
        SyscallSendMessage(message);
    }
    mFinished = true;
}

void cSecondaryUnitAuthenticator::SendLoginTokenToClient()
{
    SendToClient(M_REPLY_OK, mLoginToken + QByteArray::fromStdString(mUnitName) + '\0');
}

void cSecondaryUnitAuthenticator::SendFailMessage(eReplyFailureCodes code)
{
    // Code 4 once carried the unit's credential to the runner; a runner never holds another unit's
    // credential, so it carries the unit's name alone, as every other failure does.
    QByteArray data(2, '\0');
    data[0] = char(UWORD(code) >> 8);
    data[1] = char(UWORD(code) & 0xFF);
    SendToClient(M_REPLY_FAIL, data + QByteArray::fromStdString(mUnitName) + '\0');
}

void cSecondaryUnitAuthenticator::ConnectionTerminated(UWORD connectionId, bool)
{
    if (connectionId == mRemoteConnectionId)
    {
        mRemoteConnectionId = 0xFFFF;
        if (!mFinished)
        {
            SendFailMessage(FAIL_CONNECTION_ENDED);
        }
    }
    else if (connectionId == mClientConnectionId)
    {
        mClientConnectionId = 0xFFFF;
        mFinished = true;
    }
}
} // namespace CustomController
