#include "JVNet/QT/DateTimeNTPClient.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/QT/NetworkConnection.h"

#include <QRandomGenerator>
#include <QThread>
#include <QTimer>

#include <cstring>
#include <string>

namespace
{
constexpr UWORD kNone = 0xFFFF;
constexpr UWORD kSetDateTimeMethod = NON_PARAMETER_BASE;
constexpr UWORD kClockChangedMethod = PARAMETER_BASE;
constexpr const char* kManagerName = "Date Time Manager";

// Leap indicator 3 (clock not synchronised), version 4, mode 3 (client).
constexpr UBYTE kRequestFirstByte = 0xE3;
constexpr UBYTE kRequestPoll = 6;
constexpr UBYTE kRequestPrecision = 0xEC;
constexpr UBYTE kModeMask = 0x07;
constexpr UBYTE kServerMode = 4;
constexpr int kOriginateOffset = 24;
constexpr int kTransmitOffset = 40;
// Below one millisecond of an NTP fraction (2^32 / 1000 is a little over 2^22).
constexpr ULONG kSubMillisecondRandomMask = 0xFFFFF;

ULONG ReadBigEndianULONG(const QByteArray& bytes, int offset)
{
    const auto* data = reinterpret_cast<const UBYTE*>(bytes.constData()) + offset;
    return (ULONG(data[0]) << 24) | (ULONG(data[1]) << 16) | (ULONG(data[2]) << 8) | ULONG(data[3]);
}

// IPv4 senders reach a dual-stack socket as mapped addresses; traces show them plainly.
QByteArray AddressText(const QHostAddress& address)
{
    bool isIPv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIPv4);
    return (isIPv4 ? QHostAddress(ipv4) : address).toString().toUtf8();
}

void WriteBigEndianULONG(QByteArray& bytes, int offset, ULONG value)
{
    bytes[offset] = char(value >> 24);
    bytes[offset + 1] = char(value >> 16);
    bytes[offset + 2] = char(value >> 8);
    bytes[offset + 3] = char(value);
}
} // namespace

cDateTimeNTPClient::cDateTimeNTPClient(const char* objectName, const char* unitPrefix, bool maySetUnitClock,
                                       quint16 serverPort)
    : QObject(nullptr)
    , cSeekObject(objectName, 1, false, 0)
    , mMaySetUnitClock(maySetUnitClock)
    , mServerPort(serverPort)
    , mCurrentDateTime([] { return QDateTime::currentDateTime(); })
{
    mTimer = new QTimer(this);
    const char* prefix = unitPrefix != nullptr ? unitPrefix : "";
    CreateQHostAddress(prefix);
    ConnectSignals();
    CreateAssignments(prefix);
    SyncTime();
}

cDateTimeNTPClient::~cDateTimeNTPClient()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cDateTimeNTPClient::CreateQHostAddress(const char* unitPrefix)
{
    std::string host(unitPrefix, strnlen(unitPrefix, kPrefixLength));
    const std::string::size_type slash = host.find('/');
    if (slash != std::string::npos)
    {
        host.resize(slash);
    }
    // Only an existing table can hold a connection; asking must not create one.
    if (!host.empty() && DoesNetworkConnectionExist(host.c_str()))
    {
        if (cNetworkConnection* table = cNetworkConnection::Instance())
        {
            mServerAddress = table->GetRemoteAddressFromHostName(host);
        }
    }
}

void cDateTimeNTPClient::ConnectSignals()
{
    connect(this, &cDateTimeNTPClient::StartSyncTimerSignal, this, &cDateTimeNTPClient::StartSyncTimer);
    connect(&mSocket, &QUdpSocket::readyRead, this, &cDateTimeNTPClient::NTPReplyRecieved);
    connect(mTimer, &QTimer::timeout, this, &cDateTimeNTPClient::SyncTimerFired);
}

void cDateTimeNTPClient::CreateAssignments(const char* unitPrefix)
{
    const std::string managerPath = std::string(unitPrefix) + kManagerName;
    if (managerPath.size() >= size_t(sParameterLinkingCommand::kPathLength))
    {
        // A cut name would find some other object.
        DEBUG_ERR_TRACE("Date time manager not sought: \"%s\" is longer than %d characters", managerPath.c_str(),
                        sParameterLinkingCommand::kPathLength - 1);
        return;
    }
    if (gSystemBuilder == nullptr)
    {
        DEBUG_ERR_TRACE("No system builder to link \"%s\" to \"%s\"", managerPath.c_str(), GetName());
    }
    else
    {
        sParameterLinkingCommand command;
        command.mSourceParameter = PARAMETER_BASE;
        command.mDestinationParameter = kClockChangedMethod;
        strcpy(command.mSourcePath, managerPath.c_str());
        strncpy(command.mDestinationPath, GetName(), sParameterLinkingCommand::kPathLength - 1);
        gSystemBuilder->AddLinkCommandToList(command, false);
    }
    SeekObject(managerPath.c_str());
}

void cDateTimeNTPClient::SyncTime()
{
    if (!mServerAddress.isNull())
    {
        QByteArray request(kNTPPacketLength, '\0');
        request[0] = char(kRequestFirstByte);
        request[1] = 0;
        request[2] = char(kRequestPoll);
        request[3] = char(kRequestPrecision);
        // Our transmit time comes back as the reply's originate time; random
        // bits below the millisecond keep a stray or forged reply from matching it.
        ULONG seconds = 0;
        ULONG fraction = 0;
        MSecsSinceEpochToNTPTimestamp(mCurrentDateTime().toMSecsSinceEpoch(), seconds, fraction);
        fraction += QRandomGenerator::global()->generate() & kSubMillisecondRandomMask;
        WriteBigEndianULONG(request, kTransmitOffset, seconds);
        WriteBigEndianULONG(request, kTransmitOffset + 4, fraction);
        if (mSocket.writeDatagram(request, mServerAddress, mServerPort) == kNTPPacketLength)
        {
            mRequestPending = true;
            mRequestSeconds = seconds;
            mRequestFraction = fraction;
        }
        else
        {
            DEBUG_ERR_TRACE("NTP request to %s port %d not sent: %s",
                            AddressText(mServerAddress).constData(), mServerPort,
                            mSocket.errorString().toUtf8().constData());
        }
    }
    emit TimeUpdated();
}

void cDateTimeNTPClient::FoundObject(const char*, UWORD connectionId, UWORD handle)
{
    if (connectionId == kNone || handle == kNone)
    {
        return;
    }
    mManagerConnectionId.store(connectionId);
    mManagerHandle.store(handle);
    mManagerFound.store(true);
    emit StartSyncTimerSignal();
}

void cDateTimeNTPClient::StartSyncTimer()
{
    mTimer->setSingleShot(false);
    mTimer->start(kSyncPeriodMilliseconds);
}

void cDateTimeNTPClient::SyncTimerFired()
{
    SyncTime();
}

bool cDateTimeNTPClient::IsAcceptableReply(const QByteArray& datagram, const QHostAddress& sender,
                                           quint16 senderPort)
{
    const QByteArray senderText = AddressText(sender);
    if (mServerAddress.isNull() || !sender.isEqual(mServerAddress, QHostAddress::ConvertV4MappedToIPv4))
    {
        DEBUG_ERR_TRACE("NTP reply refused: from %s, not from the server asked (%s)", senderText.constData(),
                        mServerAddress.isNull() ? "none" : AddressText(mServerAddress).constData());
        return false;
    }
    if (senderPort != mServerPort)
    {
        DEBUG_ERR_TRACE("NTP reply refused: from %s port %d, not port %d", senderText.constData(), senderPort,
                        mServerPort);
        return false;
    }
    if (datagram.size() < kNTPPacketLength)
    {
        DEBUG_ERR_TRACE("NTP reply refused: %d bytes from %s, at least %d needed", datagram.size(),
                        senderText.constData(), kNTPPacketLength);
        return false;
    }
    const UBYTE mode = UBYTE(datagram[0]) & kModeMask;
    if (mode != kServerMode)
    {
        DEBUG_ERR_TRACE("NTP reply refused: mode %d from %s, not server mode %d", mode, senderText.constData(),
                        kServerMode);
        return false;
    }
    if (!mRequestPending || ReadBigEndianULONG(datagram, kOriginateOffset) != mRequestSeconds ||
        ReadBigEndianULONG(datagram, kOriginateOffset + 4) != mRequestFraction)
    {
        DEBUG_ERR_TRACE("NTP reply refused: originate time 0x%08X.%08X from %s is not our request's",
                        ReadBigEndianULONG(datagram, kOriginateOffset),
                        ReadBigEndianULONG(datagram, kOriginateOffset + 4), senderText.constData());
        return false;
    }
    return true;
}

void cDateTimeNTPClient::NTPReplyRecieved()
{
    if (!mSocket.hasPendingDatagrams())
    {
        return;
    }
    const qint64 pendingSize = mSocket.pendingDatagramSize();
    QByteArray datagram(int(pendingSize > 0 ? pendingSize : 0), '\0');
    QHostAddress sender;
    quint16 senderPort = 0;
    const qint64 read = mSocket.readDatagram(datagram.data(), datagram.size(), &sender, &senderPort);
    datagram.resize(int(read > 0 ? read : 0));
    ReadReply(datagram, sender, senderPort);
}

void cDateTimeNTPClient::ReadReply(const QByteArray& datagram, const QHostAddress& sender, quint16 senderPort)
{
    if (!IsAcceptableReply(datagram, sender, senderPort))
    {
        return;
    }
    // One answer per request: a repeat of this reply is refused.
    mRequestPending = false;

    const qint64 replyMilliseconds = NTPTimestampToMSecsSinceEpoch(ReadBigEndianULONG(datagram, kTransmitOffset),
                                                                   ReadBigEndianULONG(datagram, kTransmitOffset + 4));
    const QDateTime replyDateTime = QDateTime::fromMSecsSinceEpoch(replyMilliseconds);
    const QDateTime now = mCurrentDateTime();

    const int replyYear = replyDateTime.date().year();
    if ((replyYear == 1970 || replyYear == 2015) && now.date().year() >= 2016)
    {
        DEBUG_DIAGNOSTIC_TRACE("Clock Skew Detected, Resetting Pendrix Date/Time");
        if (mMaySetUnitClock)
        {
            SetDateTime(unsigned(now.toUTC().toSecsSinceEpoch()));
        }
        mOffset.store(0);
        mFirstReplyPending = false;
        return;
    }

    const qint64 candidate =
        replyMilliseconds - (now.toMSecsSinceEpoch() + qint64(now.offsetFromUtc()) * 1000);
    if (!mMaySetUnitClock)
    {
        mOffset.store(candidate);
    }
    else if (mFirstReplyPending)
    {
        mOffset.store(0);
        mFirstReplyPending = false;
    }
    else
    {
        mOffset.store(candidate);
    }
    emit TimeUpdated();
}

QDateTime cDateTimeNTPClient::GetDateTime()
{
    return mCurrentDateTime().addMSecs(mOffset.load());
}

void cDateTimeNTPClient::SetDateTime(unsigned int seconds)
{
    SendDateTime(seconds);
}

bool cDateTimeNTPClient::SendDateTime(unsigned int seconds)
{
    if (!mManagerFound.load())
    {
        return false;
    }
    cJVNetMessage message;
    message.mConnectionId = mManagerConnectionId.load();
    message.mDestination = mManagerHandle.load();
    message.mSource = GetHandle();
    message.mMethod = kSetDateTimeMethod;
    message.AppendDataBufferULONG(ULONG(seconds));
    return SyscallSendMessage(message);
}

void cDateTimeNTPClient::SetHostAddress(const QHostAddress& address)
{
    mServerAddress = address;
    mOffset.store(0);
    SyncTime();
}

void cDateTimeNTPClient::SetLocalClock(qint64)
{
}

void cDateTimeNTPClient::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod == kClockChangedMethod)
    {
        // The socket is the GUI thread's.
        QMetaObject::invokeMethod(this, [this] { SyncTime(); }, Qt::AutoConnection);
        return;
    }
    cSeekObject::EntrypointMessage(message);
}

void cDateTimeNTPClient::DestroyDrivers()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cDateTimeNTPClient::SetCurrentDateTimeSource(std::function<QDateTime()> source)
{
    mCurrentDateTime = std::move(source);
}

qint64 cDateTimeNTPClient::NTPTimestampToMSecsSinceEpoch(ULONG seconds, ULONG fraction)
{
    return qint64(seconds) * 1000 + qint64((quint64(fraction) * 1000) >> 32) - kNTPEpochToUnixEpochMilliseconds;
}

void cDateTimeNTPClient::MSecsSinceEpochToNTPTimestamp(qint64 milliseconds, ULONG& seconds, ULONG& fraction)
{
    const quint64 sinceNTPEpoch = quint64(milliseconds + kNTPEpochToUnixEpochMilliseconds);
    seconds = ULONG(sinceNTPEpoch / 1000);
    // Rounded up, so that reading it back gives the same millisecond.
    fraction = ULONG((((sinceNTPEpoch % 1000) << 32) + 999) / 1000);
}
