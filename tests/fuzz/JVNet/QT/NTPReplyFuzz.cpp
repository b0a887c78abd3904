// Arbitrary datagrams into the NTP client's reply reader, each the answer to
// a real request: the client asks a socket on 127.0.0.1 that plays the
// unit's NTP service, and the input is what comes back.
//
// Input: byte 0 chooses in bit 0 whether the reply carries the request's own
// transmit time as its originate time (as a true server's does), in bit 1
// whether it comes from another port than the server's; the rest is the
// datagram.
//
// A reply may change the client's offset only when it comes from the server
// asked, carries the request's time and is at least a whole packet; a reply
// taken once is refused the second time; the client's date-time can always be
// given. The sanitizers watch the reads of a datagram held in a buffer of
// exactly its size. A difference aborts.
#include "tests/fuzz/Support/MessageFuzzSupport.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/QT/DateTimeNTPClient.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QHostAddress>
#include <QUdpSocket>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
void Fail(const char* what)
{
    nFuzz::Fail("NTPReplyFuzz", what);
}

constexpr int kTransmitOffset = 40;
constexpr int kOriginateOffset = 24;

QUdpSocket* gServer = nullptr;
cDateTimeNTPClient* gClient = nullptr;
QDateTime gNow;
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, false);
    gServer = new QUdpSocket();
    if (!gServer->bind(QHostAddress(QHostAddress::LocalHost), 0))
    {
        Fail("no socket for the server on 127.0.0.1");
    }
    gNow = QDateTime(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC);
    {
        cSyscallMessagesPollLocker pollLock;
        gClient = new cDateTimeNTPClient("Fuzz NTP Client", "", false, gServer->localPort());
    }
    gClient->SetCurrentDateTimeSource([] { return gNow; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
    {
        return 0;
    }
    // Each input answers a request of its own.
    gClient->SetHostAddress(QHostAddress(QHostAddress::LocalHost));
    if (!gServer->waitForReadyRead(5000))
    {
        Fail("the client's request did not arrive");
    }
    QByteArray request(int(gServer->pendingDatagramSize()), '\0');
    QHostAddress client;
    quint16 clientPort = 0;
    gServer->readDatagram(request.data(), request.size(), &client, &clientPort);
    if (request.size() != cDateTimeNTPClient::kNTPPacketLength)
    {
        Fail("the request is not one packet");
    }

    QByteArray reply(reinterpret_cast<const char*>(data + 1), int(size - 1));
    const bool ownTime = (data[0] & 1) != 0;
    if (ownTime && reply.size() >= kOriginateOffset + 8)
    {
        reply.replace(kOriginateOffset, 8, request.mid(kTransmitOffset, 8));
    }
    const bool fromServer = (data[0] & 2) == 0;
    const quint16 senderPort = fromServer ? gServer->localPort() : quint16(gServer->localPort() + 1);
    // A buffer of exactly the datagram, so that a read past it shows.
    const QByteArray datagram(reply.constData(), reply.size());

    // SetHostAddress started the offset from 0; an answer of a time far from ours moves it.
    gClient->ReadReply(datagram, QHostAddress(QHostAddress::LocalHost), senderPort);
    const qint64 taken = gClient->GetOffset();
    const bool mayBeTaken = fromServer && ownTime && datagram.size() >= cDateTimeNTPClient::kNTPPacketLength;
    if (taken != 0 && !mayBeTaken)
    {
        Fail("a reply that is not the answer to the request changed the offset");
    }
    gClient->ReadReply(datagram, QHostAddress(QHostAddress::LocalHost), senderPort);
    if (gClient->GetOffset() != taken)
    {
        Fail("the same reply was taken twice");
    }
    if (!gClient->GetDateTime().isValid())
    {
        Fail("the client's date-time is not valid");
    }
    gRegistryRouter->SyscallPoll();
    return 0;
}
