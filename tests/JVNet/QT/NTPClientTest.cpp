/*
 * Tests the NTP client against a scripted UDP server on the loopback, and against chrony where it
 * is installed. The fixture gives the client a fixed local clock, a recording logger and a
 * recording transport, so offsets, refusals and messages to the manager can be compared exactly.
 * Giving the client a server address makes it send a request; the test takes that request and
 * builds the reply from it, since a reply must carry back the request's transmit time. The sockets
 * work on the test thread while WaitUntil turns the event loop, and messages between objects are
 * delivered by polling the registry router.
 */
#include "JVNet/QT/DateTimeNTPClient.h"

#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetworkTransport.h"
#include "JVNet/Core/SystemBuilder.h"
#include "tests/Support/JVNetFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QUdpSocket>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace
{
constexpr int kTimeOutMilliseconds = 10000;
constexpr const char* kClientName = "Touch ScreenDate Time NTP Client";
// Two different values, so that connection and handle swapped in a message would show.
constexpr UWORD kManagerConnection = 3;
constexpr UWORD kManagerHandle = 42;

// The condition is tested before the time, so one that already holds succeeds without processing
// events. Both ends of the UDP exchange live on this thread: a plain sleep here would stop the
// client from handling its datagrams.
bool WaitUntil(const std::function<bool()>& condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition())
    {
        if (timer.elapsed() > kTimeOutMilliseconds)
        {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Reads four bytes, high byte first: 12 34 56 78 becomes 0x12345678. Going through UBYTE keeps
// bytes above 0x7F from being sign-extended. The caller makes sure that offset + 4 lies within the
// array.
ULONG ReadULONG(const QByteArray& bytes, int offset)
{
    const auto* data = reinterpret_cast<const UBYTE*>(bytes.constData()) + offset;
    return (ULONG(data[0]) << 24) | (ULONG(data[1]) << 16) | (ULONG(data[2]) << 8) | ULONG(data[3]);
}

void WriteULONG(QByteArray& bytes, int offset, ULONG value)
{
    for (int i = 0; i < 4; ++i)
    {
        // Shifts by 24, 16, 8 and 0, the reverse of ReadULONG; the cast keeps the low eight bits.
        // The array must already be long enough, as Reply makes it.
        bytes[offset + i] = char(value >> (24 - 8 * i));
    }
}

// Keeps the texts the trace functions hand over, from any thread.
class cRecordingEventLogger : public cEventLoggerInterface
{
public:
    // Diagnostic traces arrive as events.
    void EventLoggerReportEvent(const char* text) override { Add(mDiagnostics, text); }
    // Notifications and history are dropped because the tests here look at errors and diagnostics
    // alone.
    void EventLoggerReportNotification(const char*) override {}
    void EventLoggerReportErrorEvent(const char* text) override { Add(mErrors, text); }
    void EventLoggerReportHistory(const char*) override {}

    int CountErrorsContaining(const std::string& part) { return Count(mErrors, part); }
    int CountDiagnostics(const std::string& text) { return Count(mDiagnostics, text); }

private:
    void Add(std::vector<std::string>& list, const char* text)
    {
        std::lock_guard<std::mutex> guard(mLock);
        // A std::string must not be built from a null pointer, so a null text is kept as an empty
        // one.
        list.emplace_back(text != nullptr ? text : "");
    }
    int Count(std::vector<std::string>& list, const std::string& part)
    {
        std::lock_guard<std::mutex> guard(mLock);
        int count = 0;
        for (const std::string& line : list)
        {
            // Matches a part of the line, and a line that contains it twice still counts once.
            // CountDiagnostics works the same way despite taking a whole text.
            count += line.find(part) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    std::mutex mLock;
    std::vector<std::string> mErrors;
    std::vector<std::string> mDiagnostics;
};

// Stands in for the unit's NTP service: a UDP socket on 127.0.0.1 at an
// ephemeral port, answering only when the test tells it to.
class cScriptedNTPServer
{
public:
    // The constructor cannot report a failed bind, so the result is kept for the fixture to check
    // in SetUp.
    cScriptedNTPServer() { mBound = mSocket.bind(QHostAddress(QHostAddress::LocalHost), 0); }

    bool IsBound() const { return mBound; }
    quint16 Port() const { return mSocket.localPort(); }

    // The next request, and the client's port in mClientPort.
    bool WaitForRequest(QByteArray& request)
    {
        if (!WaitUntil([this] { return mSocket.hasPendingDatagrams(); }))
        {
            return false;
        }
        // The array takes exactly the size of the waiting datagram, so the test can check the
        // length of the request itself.
        request.resize(int(mSocket.pendingDatagramSize()));
        QHostAddress sender;
        mSocket.readDatagram(request.data(), request.size(), &sender, &mClientPort);
        return true;
    }

    // A server-mode answer to the request whose transmit time is the given milliseconds since 1970.
    static QByteArray Reply(const QByteArray& request, qint64 transmitMilliseconds)
    {
        QByteArray reply(cDateTimeNTPClient::kNTPPacketLength, '\0');
        reply[0] = char(0x24); // no leap warning, version 4, mode 4 (server)
        reply[1] = 1;          // stratum
        // Copies the transmit time at bytes 40 to 47 of the request into the originate time at
        // bytes 24 to 31. The client matches replies to its request by this field.
        reply.replace(24, 8, request.mid(40, 8));
        ULONG seconds = 0;
        ULONG fraction = 0;
        cDateTimeNTPClient::MSecsSinceEpochToNTPTimestamp(transmitMilliseconds, seconds, fraction);
        // The same time goes in as receive and as transmit time, as if the server took no time to
        // answer.
        WriteULONG(reply, 32, seconds);
        WriteULONG(reply, 36, fraction);
        WriteULONG(reply, 40, seconds);
        WriteULONG(reply, 44, fraction);
        return reply;
    }

    void Send(const QByteArray& datagram)
    {
        mSocket.writeDatagram(datagram, QHostAddress(QHostAddress::LocalHost), mClientPort);
    }

    QUdpSocket mSocket;
    // Filled by WaitForRequest, which therefore has to come before Send.
    quint16 mClientPort = 0;

private:
    bool mBound = false;
};

// The local clock the client reads: fixed, one hour east of UTC, so that
// every offset can be checked exactly.
QDateTime FixedLocalClock(int year)
{
    // Noon one hour east is 11:00 UTC. That difference enters each expected offset, so a client
    // that mixed up local time and UTC would be noticed.
    return QDateTime(QDate(year, 6, 1), QTime(12, 0, 0), Qt::OffsetFromUTC, 3600);
}
constexpr qint64 kLocalOffsetFromUtcMilliseconds = 3600 * 1000;

class NTPClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        // Logger and transport are installed before the syscall layer starts and taken out after
        // it has ended, so it does not run without them.
        cEventLoggerInterface::SetInstance(&mLogger);
        SetNetworkTransport(&mTransport);
        InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
        // Allows polling, which the tests then do by hand through DeliverAll.
        gRegistryRouter->SetSyscallPollCanRun(true);
        // Most tests have no manager: its link is given up at once rather than retried.
        gSystemBuilder->SetRetryTimeLimit(0);
        ASSERT_TRUE(mServer.IsBound());
    }
    void TearDown() override
    {
        // The client is destroyed while the registry it belongs to still exists.
        mClient.reset();
        UninitialiseSyscall();
        SetNetworkTransport(nullptr);
        cEventLoggerInterface::SetInstance(nullptr);
    }

    // A client of no unit (so no request yet), reading mNow, counting its TimeUpdated signals.
    void MakeClient(bool maySetUnitClock, quint16 port = 0)
    {
        // Port 0 stands for the scripted server's port. The new client is built before reset
        // destroys an old one, so a test that makes several must drop the previous client first.
        mClient.reset(new cDateTimeNTPClient(kClientName, "", maySetUnitClock, port != 0 ? port : mServer.Port()));
        // The lambda reads mNow on each call, so a test moves the client's clock simply by
        // assigning mNow.
        mClient->SetCurrentDateTimeSource([this] { return mNow; });
        QObject::connect(mClient.get(), &cDateTimeNTPClient::TimeUpdated, [this] { ++mTimeUpdated; });
        DeliverAll();
    }

    // Points the client at the scripted server and takes the request that sends.
    bool AskServer(QByteArray& request)
    {
        // Setting the address does two things: it clears the offset and sends a request at once.
        mClient->SetHostAddress(QHostAddress(QHostAddress::LocalHost));
        return mServer.WaitForRequest(request);
    }

    // Answers the request and waits until the client has handled the answer.
    bool AnswerAndWait(const QByteArray& reply)
    {
        // TimeUpdated marks an accepted reply. A refused one does not raise it, so waiting for
        // such a reply here would run into the time limit and return false.
        const int before = mTimeUpdated;
        mServer.Send(reply);
        return WaitUntil([&] { return mTimeUpdated > before; });
    }

    static void DeliverAll() { gRegistryRouter->SyscallPoll(); }

    qint64 NowMilliseconds() const { return mNow.toMSecsSinceEpoch(); }

    cRecordingEventLogger mLogger;
    cRecordingNetworkTransport mTransport;
    cScriptedNTPServer mServer;
    std::unique_ptr<cDateTimeNTPClient> mClient;
    QDateTime mNow = FixedLocalClock(2024);
    int mTimeUpdated = 0;
};

TEST(NTPTimestampTest, ConvertsTimestampsToMillisecondsSince1970)
{
    struct sCase
    {
        ULONG mSeconds;
        ULONG mFraction;
        qint64 mMilliseconds;
    };
    const sCase cases[] = {
        {0xE0000000u, 0x80000000u, 1549107584500LL}, // 3,758,096,384,000 + 500 - 2,208,988,800,000
        {0u, 0u, -2208988800000LL},
        {2208988800u, 0u, 0},
        {2208988800u, 0xFFFFFFFFu, 999}, // the fraction is cut, not rounded
        {2208988801u, 0x40000000u, 1250},
        {0xFFFFFFFFu, 0u, 4294967295000LL - 2208988800000LL},
    };
    for (const sCase& c : cases)
    {
        // The seconds have to be widened before the multiplication: 0xFFFFFFFF seconds are
        // 4,294,967,295,000 ms, far beyond 32 bits. For the fraction, 0x40000000 is a quarter of
        // 2^32, hence 250 ms.
        EXPECT_EQ(cDateTimeNTPClient::NTPTimestampToMSecsSinceEpoch(c.mSeconds, c.mFraction), c.mMilliseconds)
            << std::hex << c.mSeconds << "." << c.mFraction;
    }
}

// Reading cuts the fraction, so writing must not cut it too. One millisecond is 4294967.296 units
// of 2^-32 s; written as 4294967 it would read back as 0 ms, while 4294968 gives 1.
TEST(NTPTimestampTest, MillisecondsSurviveTheRoundTrip)
{
    for (const qint64 milliseconds : {qint64(0), qint64(1), qint64(999), qint64(1549107584500LL),
                                      FixedLocalClock(2024).toMSecsSinceEpoch() + 999})
    {
        ULONG seconds = 0;
        ULONG fraction = 0;
        cDateTimeNTPClient::MSecsSinceEpochToNTPTimestamp(milliseconds, seconds, fraction);
        EXPECT_EQ(cDateTimeNTPClient::NTPTimestampToMSecsSinceEpoch(seconds, fraction), milliseconds);
    }
}

TEST_F(NTPClientTest, RequestIsAClientPacketCarryingOurTransmitTime)
{
    MakeClient(false);
    QByteArray request;
    ASSERT_TRUE(AskServer(request));
    ASSERT_EQ(request.size(), 48);
    EXPECT_EQ(UBYTE(request[0]), 0xE3);
    EXPECT_EQ(UBYTE(request[1]), 0);
    EXPECT_EQ(UBYTE(request[2]), 6);
    EXPECT_EQ(UBYTE(request[3]), 0xEC);
    // Bytes 4 to 39 are zero, so apart from the four leading bytes the request carries just the
    // transmit time at 40 to 47.
    EXPECT_EQ(request.mid(4, 36), QByteArray(36, '\0'));
    EXPECT_EQ(cDateTimeNTPClient::NTPTimestampToMSecsSinceEpoch(ReadULONG(request, 40), ReadULONG(request, 44)),
              NowMilliseconds());
}

TEST_F(NTPClientTest, WithoutServerAddressNothingIsSentButTimeUpdatedIsEmitted)
{
    MakeClient(false);
    // The year works as a marker. Had SyncTime sent something without an address, the server would
    // find a request dated 2020 in its queue before the one dated 2024.
    mNow = FixedLocalClock(2020);
    mClient->SyncTime();
    // Checked without processing events, so the signal comes from within SyncTime.
    EXPECT_EQ(mTimeUpdated, 1);
    EXPECT_EQ(mClient->GetOffset(), 0);

    // The first request the server sees is the one sent once there is an address.
    mNow = FixedLocalClock(2024);
    QByteArray request;
    ASSERT_TRUE(AskServer(request));
    EXPECT_EQ(cDateTimeNTPClient::NTPTimestampToMSecsSinceEpoch(ReadULONG(request, 40), ReadULONG(request, 44)),
              NowMilliseconds());
}

TEST_F(NTPClientTest, AcceptedReplySetsOffsetToUnitTimeLessLocalTime)
{
    MakeClient(false);
    QByteArray request;
    ASSERT_TRUE(AskServer(request));
    ASSERT_TRUE(AnswerAndWait(cScriptedNTPServer::Reply(request, NowMilliseconds() + 90000)));

    // The offset leads from the local wall-clock reading to the unit's UTC time: 90,000 -
    // 3,600,000 = -3,510,000 ms.
    const qint64 expected = 90000 - kLocalOffsetFromUtcMilliseconds;
    EXPECT_EQ(mClient->GetOffset(), expected);
    EXPECT_EQ(mClient->GetDateTime().toMSecsSinceEpoch(), NowMilliseconds() + expected);

    // A new address starts from no offset.
    mClient->SetHostAddress(QHostAddress(QHostAddress::LocalHost));
    EXPECT_EQ(mClient->GetOffset(), 0);
}

// Each refused datagram is followed by the proper reply: the proper one must
// still be accepted and give its own offset, and the refusal must be traced.
struct sRefusalCase
{
    // Becomes part of the test's name, where GoogleTest accepts letters and digits but no spaces.
    const char* mName;
    const char* mTrace;
    // Takes a proper reply and returns the one to send, so each case spoils a single thing.
    std::function<QByteArray(QByteArray)> mSpoil;
    // Sends the spoiled datagram; the server's own socket when empty.
    std::function<bool(cScriptedNTPServer&, const QByteArray&)> mSendFromElsewhere;
};

// Sends to the client from a socket of its own. With port 0 the system picks a free port, which
// cannot be the server's because that one is in use. Returns false if the address cannot be bound
// or the datagram does not go out whole.
bool SendFrom(const QHostAddress& address, quint16 port, cScriptedNTPServer& server, const QByteArray& datagram)
{
    QUdpSocket socket;
    if (!socket.bind(address, port))
    {
        return false;
    }
    return socket.writeDatagram(datagram, QHostAddress(QHostAddress::LocalHost), server.mClientPort) ==
           datagram.size();
}

class NTPReplyRefusalTest : public NTPClientTest, public ::testing::WithParamInterface<sRefusalCase>
{
};

TEST_P(NTPReplyRefusalTest, RefusedReplyIsTracedAndChangesNothing)
{
    const sRefusalCase& c = GetParam();
    MakeClient(false);
    QByteArray request;
    ASSERT_TRUE(AskServer(request));
    // Dated 5 seconds ahead where the proper reply is 90 seconds ahead. If it were accepted, the
    // offset would be -3,595,000 instead of -3,510,000.
    const QByteArray spoiled = c.mSpoil(cScriptedNTPServer::Reply(request, NowMilliseconds() + 5000));
    if (c.mSendFromElsewhere)
    {
        ASSERT_TRUE(c.mSendFromElsewhere(mServer, spoiled));
    }
    else
    {
        mServer.Send(spoiled);
    }
    // No events have been processed since the spoiled datagram went out, so the client has not
    // seen it yet. The count therefore covers both replies, and before + 1 means that one of the
    // two was accepted.
    const int before = mTimeUpdated;
    // The proper reply answers the same request, which shows that a refusal does not use the
    // request up.
    ASSERT_TRUE(AnswerAndWait(cScriptedNTPServer::Reply(request, NowMilliseconds() + 90000)));

    EXPECT_EQ(mTimeUpdated, before + 1);
    EXPECT_EQ(mClient->GetOffset(), 90000 - kLocalOffsetFromUtcMilliseconds);
    EXPECT_EQ(mLogger.CountErrorsContaining(c.mTrace), 1);
    EXPECT_EQ(mLogger.CountErrorsContaining("NTP reply refused"), 1);
}

// For the cases in which the sender is wrong and the contents are right.
QByteArray Unchanged(QByteArray reply)
{
    return reply;
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, NTPReplyRefusalTest,
    ::testing::Values(
        // Another loopback address, at the server's own port.
        sRefusalCase{"WrongSenderAddress", "not from the server asked (127.0.0.1)", Unchanged,
                     [](cScriptedNTPServer& server, const QByteArray& datagram) {
                         return SendFrom(QHostAddress("127.0.0.2"), server.Port(), server, datagram);
                     }},
        sRefusalCase{"WrongSenderPort", "not port", Unchanged,
                     [](cScriptedNTPServer& server, const QByteArray& datagram) {
                         return SendFrom(QHostAddress(QHostAddress::LocalHost), 0, server, datagram);
                     }},
        sRefusalCase{"FortySevenBytes", "47 bytes from 127.0.0.1, at least 48 needed",
                     [](QByteArray reply) { return reply.left(47); }, nullptr},
        sRefusalCase{"ClientMode", "mode 3 from 127.0.0.1, not server mode 4",
                     [](QByteArray reply) {
                         // Differs from the 0x24 of a proper reply only in the low three bits,
                         // which hold the mode: 3 instead of 4.
                         reply[0] = char(0x23);
                         return reply;
                     },
                     nullptr},
        sRefusalCase{"WrongOriginateTime", "is not our request's",
                     [](QByteArray reply) {
                         // Flips the lowest bit of the originate time's last byte. The change is
                         // far below a millisecond, so the client has to compare the field bit for
                         // bit.
                         reply[31] = char(reply[31] ^ 0x01);
                         return reply;
                     },
                     nullptr}),
    [](const ::testing::TestParamInfo<sRefusalCase>& info) { return std::string(info.param.mName); });

TEST_F(NTPClientTest, RepeatedReplyIsRefusedAndMaySetModeKeepsTheFirstOffsetAtZero)
{
    MakeClient(true);
    QByteArray request;
    ASSERT_TRUE(AskServer(request));
    const QByteArray reply = cScriptedNTPServer::Reply(request, NowMilliseconds() + 90000);
    // In this mode the first accepted reply still raises TimeUpdated, although the offset stays 0;
    // the reply to the next request sets it.
    ASSERT_TRUE(AnswerAndWait(reply));
    EXPECT_EQ(mClient->GetOffset(), 0);

    // The same answer again no longer answers a request of ours.
    mServer.Send(reply);
    ASSERT_TRUE(WaitUntil([this] { return mLogger.CountErrorsContaining("is not our request's") == 1; }));
    EXPECT_EQ(mClient->GetOffset(), 0);

    mClient->SyncTime();
    ASSERT_TRUE(mServer.WaitForRequest(request));
    ASSERT_TRUE(AnswerAndWait(cScriptedNTPServer::Reply(request, NowMilliseconds() + 90000)));
    EXPECT_EQ(mClient->GetOffset(), 90000 - kLocalOffsetFromUtcMilliseconds);
}

TEST_F(NTPClientTest, ReplyDatedAsAnUnsetUnitClockResetsTheOffsetOnlyWhenTheLocalYearIsLater)
{
    struct sCase
    {
        int mReplyYear;
        int mLocalYear;
        bool mMaySetUnitClock;
        bool mSkew;
    };
    // A skew needs a reply dated 2015 or earlier and a local year after 2015. The local year is
    // held against 2015, not against the reply: 1970 with a local 2015 is no skew, although 2015
    // is later than 1970.
    const sCase cases[] = {
        {2015, 2024, false, true},  {1970, 2016, false, true}, {2015, 2016, true, true},
        {2015, 2015, false, false}, {2016, 2024, false, false}, {1970, 2015, false, false},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.mReplyYear << " reply, local " << c.mLocalYear
                                        << (c.mMaySetUnitClock ? ", may set" : ""));
        mNow = FixedLocalClock(c.mLocalYear);
        MakeClient(c.mMaySetUnitClock);
        // Makes a manager known, so that the client has somewhere to send a new date. What this
        // itself sends is cleared away next.
        mClient->FoundObject("Date Time Manager", kManagerConnection, kManagerHandle);
        mTransport.mSent.clear();
        // The logger lives through all the cases, so each one compares with the count it started
        // from.
        const int diagnosticsBefore = mLogger.CountDiagnostics("Clock Skew Detected, Resetting Pendrix Date/Time");

        // A first reply that gives an offset, so that a reset shows.
        QByteArray request;
        ASSERT_TRUE(AskServer(request));
        ASSERT_TRUE(AnswerAndWait(cScriptedNTPServer::Reply(request, NowMilliseconds() + 90000)));
        const qint64 offsetBefore = mClient->GetOffset();
        // SyncTime raises TimeUpdated once itself. An accepted reply brings a second signal, a
        // skewed one does not, and the checks below tell the two apart by that.
        const int updatesBefore = mTimeUpdated;

        mClient->SyncTime();
        ASSERT_TRUE(mServer.WaitForRequest(request));
        // The first of March is far from either end of the year, so no time zone can move the date
        // into another one.
        const qint64 replyMilliseconds = QDateTime(QDate(c.mReplyYear, 3, 1), QTime(8, 0), Qt::UTC).toMSecsSinceEpoch();
        mServer.Send(cScriptedNTPServer::Reply(request, replyMilliseconds));
        if (c.mSkew)
        {
            // A skewed reply does not raise TimeUpdated, so the trace is what can be waited for.
            ASSERT_TRUE(WaitUntil([&] {
                return mLogger.CountDiagnostics("Clock Skew Detected, Resetting Pendrix Date/Time") >
                       diagnosticsBefore;
            }));
            EXPECT_EQ(mClient->GetOffset(), 0);
            EXPECT_EQ(mTimeUpdated, updatesBefore + 1); // only SyncTime's own
            if (c.mMaySetUnitClock)
            {
                ASSERT_EQ(mTransport.mSent.size(), 1u);
                EXPECT_EQ(mTransport.mSent[0].mMethod, NON_PARAMETER_BASE);
                // The client sends the local clock's time as four bytes of seconds since 1970,
                // high byte first.
                EXPECT_EQ(ReadULONG(mTransport.mSent[0].mData, 0), ULONG(mNow.toSecsSinceEpoch()));
            }
            else
            {
                EXPECT_TRUE(mTransport.mSent.empty());
            }
            // A client that may set the clock keeps its first offset at 0, so a reset shows only
            // in the other mode.
            if (!c.mMaySetUnitClock)
            {
                EXPECT_NE(offsetBefore, 0); // so the reset shows
            }
        }
        else
        {
            ASSERT_TRUE(WaitUntil([&] { return mTimeUpdated > updatesBefore + 1; }));
            EXPECT_EQ(mClient->GetOffset(), replyMilliseconds - NowMilliseconds() - kLocalOffsetFromUtcMilliseconds);
            EXPECT_TRUE(mTransport.mSent.empty());
        }
        // Ends this client before MakeClient builds the next one under the same name.
        mClient.reset();
    }
}

TEST_F(NTPClientTest, SetDateTimeGoesToTheFoundManagerOnly)
{
    MakeClient(false);
    mClient->SetDateTime(0x12345678u);
    // A connection and handle of 0xFFFF report that there is no manager: nothing is sent and the
    // timer is not started.
    mClient->FoundObject("unit-a/Date Time Manager", 0xFFFF, 0xFFFF);
    mClient->SetDateTime(0x12345678u);
    EXPECT_TRUE(mTransport.mSent.empty());
    EXPECT_FALSE(mClient->findChild<QTimer*>()->isActive());

    mClient->FoundObject("unit-a/Date Time Manager", kManagerConnection, kManagerHandle);
    mClient->SetDateTime(0x12345678u);
    // Exactly one message: the two dates set earlier were dropped, not kept until a manager was
    // found.
    ASSERT_EQ(mTransport.mSent.size(), 1u);
    const sReceivedMessage& sent = mTransport.mSent[0];
    EXPECT_EQ(sent.mConnectionId, kManagerConnection);
    EXPECT_EQ(sent.mDestination, kManagerHandle);
    EXPECT_EQ(sent.mSource, mClient->GetHandle());
    EXPECT_EQ(sent.mMethod, NON_PARAMETER_BASE);
    EXPECT_EQ(sent.mData, QByteArray::fromHex("12345678"));
}

TEST_F(NTPClientTest, FoundManagerStartsThePeriodAndItsChangeNotesAndTheTimerSendRequests)
{
    cRecordingObject manager("Date Time Manager", 1);
    MakeClient(false);
    // Finding the manager and joining its inform list takes several messages back and forth, so
    // the registry is polled repeatedly, at most ten times so that a failure ends.
    for (int i = 0; i < 10 && manager.GetNumberOfInformListItems(PARAMETER_BASE) == 0; ++i)
    {
        DeliverAll();
    }
    ASSERT_EQ(manager.GetNumberOfInformListItems(PARAMETER_BASE), 1);

    auto* timer = mClient->findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(WaitUntil([timer] { return timer->isActive(); }));
    // 300,000 ms, five minutes, repeated because the timer is not single-shot.
    EXPECT_EQ(timer->interval(), 300000);
    EXPECT_FALSE(timer->isSingleShot());

    QByteArray request;
    ASSERT_TRUE(AskServer(request));

    // The manager's clock changed.
    mNow = mNow.addSecs(1);
    cJVNetMessage note;
    note.mConnectionId = 0;
    note.mSource = manager.GetHandle();
    note.mMethod = PARAMETER_BASE;
    note.AppendDataBufferULONG(1);
    manager.InformOtherObjects(note);
    DeliverAll();
    ASSERT_TRUE(mServer.WaitForRequest(request));
    EXPECT_EQ(cDateTimeNTPClient::NTPTimestampToMSecsSinceEpoch(ReadULONG(request, 40), ReadULONG(request, 44)),
              NowMilliseconds());

    // The period ends.
    mNow = mNow.addSecs(300);
    // Emits the timer's signal by name, which spares the test the five minutes.
    ASSERT_TRUE(QMetaObject::invokeMethod(timer, "timeout"));
    ASSERT_TRUE(mServer.WaitForRequest(request));
    EXPECT_EQ(cDateTimeNTPClient::NTPTimestampToMSecsSinceEpoch(ReadULONG(request, 40), ReadULONG(request, 44)),
              NowMilliseconds());

    // Takes the client out of the registry while the object itself lives on until TearDown.
    mClient->DestroyDrivers();
    EXPECT_FALSE(mClient->IsRegistered());
}

// A stock NTP server when this machine has one.
TEST_F(NTPClientTest, GetsTheOffsetOfChrony)
{
    const QString chronyd = "/usr/sbin/chronyd";
    if (!QFileInfo::exists(chronyd))
    {
        GTEST_SKIP() << "chrony is not installed (/usr/sbin/chronyd); the scripted server tests cover the client";
    }
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    quint16 port = 0;
    {
        // Asks the system for a free port. The socket closes at the end of the block, before
        // chronyd needs to bind that port.
        QUdpSocket probe;
        ASSERT_TRUE(probe.bind(QHostAddress(QHostAddress::LocalHost), 0));
        port = probe.localPort();
    }
    QFile config(folder.filePath("chrony.conf"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    // No command port and no command socket, so that nothing is made outside the folder.
    config.write(QString("port %1\nbindaddress 127.0.0.1\nallow 127.0.0.1\nlocal stratum 10\ncmdport 0\n"
                         "bindcmdaddress /\npidfile %2\ndriftfile %3\n")
                     .arg(port)
                     .arg(folder.filePath("chronyd.pid"), folder.filePath("chrony.drift"))
                     .toUtf8());
    // Closing writes the buffered text out, so the file is complete when chronyd reads it.
    config.close();
    QProcess chrony;
    // With -d the daemon stays in the foreground, where QProcess can end it and collect its
    // messages; -x keeps it from adjusting this machine's clock.
    chrony.start(chronyd, {"-d", "-x", "-f", config.fileName()});
    ASSERT_TRUE(chrony.waitForStarted(kTimeOutMilliseconds));

    // The local clock read a known amount behind, so that the offset cannot be 0 by chance.
    constexpr qint64 kBehindMilliseconds = 12345678;
    // Built directly because MakeClient would install the fixed clock, while this test needs one
    // that runs along with the server's.
    mClient.reset(new cDateTimeNTPClient(kClientName, "", false, port));
    mClient->SetCurrentDateTimeSource([] { return QDateTime::currentDateTime().addMSecs(-kBehindMilliseconds); });
    // chrony may not listen yet when a request goes; ask again each half second until it answers.
    QElapsedTimer sinceAsked;
    // The timer is invalid at first, so the first pass asks at once. Asking again clears the
    // offset, so a value other than 0 can only stem from a reply. The lag of 12,345,678 ms is not
    // a whole number of seconds, so subtracting the zone's whole seconds cannot give 0.
    const bool answered = WaitUntil([&] {
        if (!sinceAsked.isValid() || sinceAsked.elapsed() > 500)
        {
            mClient->SetHostAddress(QHostAddress(QHostAddress::LocalHost));
            sinceAsked.start();
        }
        return mClient->GetOffset() != 0;
    });
    // The daemon is stopped before the ASSERT, so a failure does not leave it running and its
    // messages are complete when they are printed.
    chrony.terminate();
    chrony.waitForFinished(kTimeOutMilliseconds);
    ASSERT_TRUE(answered) << chrony.readAllStandardError().constData();
    // Both clocks are this machine's: what remains is the lag and the local offset from UTC.
    const qint64 expected = kBehindMilliseconds - qint64(QDateTime::currentDateTime().offsetFromUtc()) * 1000;
    // One hour east of UTC this would be 12,345,678 - 3,600,000 = 8,745,678 ms. The tolerance of a
    // second covers the time that passes between the clock readings on both sides.
    EXPECT_NEAR(double(mClient->GetOffset()), double(expected), 1000.0);
}
} // namespace

int main(int argc, char** argv)
{
    // The client's socket and timer want the application's event loop.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
