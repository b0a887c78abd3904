/*
 * Runs a cWatchedUDPConnection against plain QUdpSocket peers on the loopback network and checks
 * what it sends, accepts, drops and traces. A typical test calls Open, names the peer's port with
 * SetRemotePortNumber, then writes datagrams to the port that GetLocalPortNumber reports.
 * Delivered messages are read from mSink, heartbeats from mHeartbeats and complaints from the
 * shared Logger(). Where input should produce no message, a marker message is sent after it, so
 * that the marker's arrival shows the input was already handled. Tests that loop over cases on one
 * connection clear these records at the start of each case.
 */
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/QT/ConnectionBaseQt.h"
#include "JVNet/QT/UDPConnection.h"
#include "tests/Support/ConnectionTestHelpers.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/QtTestHelpers.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QUdpSocket>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Each connection here is opened with this ID, so it is also the number expected in delivered
// messages and in the traces that name the connection.
constexpr UWORD kConnectionId = 5;

using namespace nConnectionTest;

// Registered during static initialisation because googletest needs its environments before
// RUN_ALL_TESTS. Googletest then owns and deletes the object; the pointer exists only to give the
// call somewhere to run.
[[maybe_unused]] ::testing::Environment* const gQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new cQtApplicationEnvironment("JVNetQTUDPConnectionTest", &Logger()));

// Watches what the connection would tell the lost-comms pair.
class cWatchedUDPConnection : public cUDPConnection
{
public:
    using cUDPConnection::cUDPConnection;

    // Starts at 0 with each connection that Open makes, so a test never has to reset it.
    int mAnnouncements = 0;
    std::vector<QByteArray> mHeartbeats;

protected:
    // The base version is not called, so an announcement ends here as a count.
    void AnnounceUDPConnection() override { ++mAnnouncements; }
    void HeartbeatReceived(UBYTE* data, UWORD length) override
    {
        // This QByteArray constructor copies the bytes, so the record stays valid whatever happens
        // to the receive buffer afterwards.
        mHeartbeats.emplace_back(reinterpret_cast<const char*>(data), length);
    }
};

// A connection on the test thread to a plain UDP socket on 127.0.0.1, and a
// registry whose posted messages the test delivers to a recording object.
class cUDPConnectionTest : public cTransportFixture
{
protected:
    void SetUp() override
    {
        cTransportFixture::SetUp();
        // Port 0 lets the system pick a free port, which tests read back with mPeer.localPort().
        ASSERT_TRUE(mPeer.bind(QHostAddress(QHostAddress::LocalHost), 0));
    }

    void TearDown() override
    {
        // Without this the connection would live until the fixture is destroyed, which is after
        // the base TearDown has run.
        mConnection.reset();
        cTransportFixture::TearDown();
    }

    void Open(UWORD localPort = 0)
    {
        // The constructor binds the socket, and the new connection is built before the assignment
        // destroys an earlier one. Calling Open twice with the same fixed port would therefore
        // find that port still held.
        mConnection =
            std::make_unique<cWatchedUDPConnection>(kConnectionId, QHostAddress(QHostAddress::LocalHost), localPort);
    }

    // Sends a frame to the connection as a datagram from the given socket.
    void SendFrom(QUdpSocket& socket, const QByteArray& datagram)
    {
        // A short or failed write (-1) is caught here, but ASSERT_EQ returns from this helper
        // only: the calling test carries on.
        ASSERT_EQ(socket.writeDatagram(datagram, QHostAddress(QHostAddress::LocalHost),
                                       mConnection->GetLocalPortNumber()),
                  datagram.size());
    }

    void SendMarker(UBYTE number) { SendFrom(mPeer, Frame(Marker(number))); }

    QUdpSocket mPeer;
    // Null until Open is called; SendFrom and SendMarker dereference it, so Open must come first.
    std::unique_ptr<cWatchedUDPConnection> mConnection;
};

TEST_F(cUDPConnectionTest, SendsNothingUntilTheRemotePortIsKnown)
{
    Open();
    const cJVNetMessage early = MakeMessage(0x1000, {1});
    const cJVNetMessage late = MakeMessage(0x1001, {2});

    // Both SendMessage overloads are tried while no remote port is set, one with a message and one
    // with raw bytes.
    mConnection->SendMessage(early);
    mConnection->SendMessage(tBytes{3}.data(), 1);
    // An empty queue shows that the two sends were discarded, not held back until a port is known.
    EXPECT_TRUE(TransmitQueueIsEmpty(*mConnection));

    mConnection->SetRemotePortNumber(mPeer.localPort(), false);
    mConnection->SendMessage(late);
    quint16 senderPort = 0;
    // Had an early send been kept, it would be the first datagram to arrive here in place of this
    // one.
    EXPECT_EQ(NextDatagram(mPeer, nullptr, &senderPort), Frame(late));
    EXPECT_EQ(senderPort, mConnection->GetLocalPortNumber());
}

TEST_F(cUDPConnectionTest, TellsLostCommsOfTheRemotePortOnlyWhenAsked)
{
    for (const bool announce : {false, true})
    {
        SCOPED_TRACE(announce);
        // A new connection for each pass, so the expected count is 0 or 1 and not a running total.
        Open();
        mConnection->SetRemotePortNumber(mPeer.localPort(), announce);
        EXPECT_EQ(mConnection->mAnnouncements, announce ? 1 : 0);
    }
}

// Two strays each match the remote end in one respect only, address or port. Both are sent before
// the first marker, so one that was let through would stand in mSink ahead of it.
TEST_F(cUDPConnectionTest, TakesDatagramsOnlyFromTheRemotePortOfTheRemoteAddress)
{
    Open();
    mConnection->SetRemotePortNumber(mPeer.localPort(), false);

    // The same address from another port, and the same port number on another address.
    QUdpSocket otherPort;
    ASSERT_TRUE(otherPort.bind(QHostAddress(QHostAddress::LocalHost), 0));
    QUdpSocket otherAddress;
    // Two sockets may share a port number when their addresses differ, which is what makes this
    // stray possible.
    ASSERT_TRUE(otherAddress.bind(QHostAddress(QStringLiteral("127.0.0.2")), mPeer.localPort()));

    SendFrom(otherPort, Frame(MakeMessage(0x1000, {0x0E})));
    SendFrom(otherAddress, Frame(MakeMessage(0x1000, {0x0F})));
    SendMarker(1);
    ASSERT_TRUE(WaitForReceived(1));
    // If a stray had satisfied the first wait, this second round gives the marker behind it time
    // to arrive, and the checks on size and order below then fail.
    SendMarker(2);
    ASSERT_TRUE(WaitForReceived(2));

    ASSERT_EQ(mSink->mReceived.size(), 2u);
    EXPECT_EQ(mSink->mReceived[0].mMethod, kMarkerMethod);
    EXPECT_EQ(mSink->mReceived[1].mMethod, kMarkerMethod);
}

TEST_F(cUDPConnectionTest, ReceivedMessagesTakeThisConnectionsId)
{
    Open();
    mConnection->SetRemotePortNumber(mPeer.localPort(), false);

    UBYTE marker = 0;
    for (const sConnectionIdCase& testCase : ConnectionIdCases(kConnectionId))
    {
        SCOPED_TRACE(testCase.mName);
        mSink->mReceived.clear();
        Logger().Clear();
        SendFrom(mPeer, Frame(MakeMessage(testCase.mMethod, testCase.mData)));
        SendMarker(++marker);
        // A posted case yields its message and the marker; a dropped one yields the marker alone.
        ASSERT_TRUE(WaitForReceived(testCase.mPosted ? 2 : 1));

        const std::string dropped = DroppedTrace(testCase, kConnectionId);
        if (!testCase.mPosted)
        {
            ASSERT_EQ(mSink->mReceived.size(), 1u);
            EXPECT_EQ(mSink->mReceived[0].mMethod, kMarkerMethod);
            EXPECT_EQ(Logger().Count(dropped), 1u);
            continue;
        }
        ASSERT_EQ(mSink->mReceived.size(), 2u);
        const sReceivedMessage& received = mSink->mReceived[0];
        EXPECT_EQ(received.mConnectionId, kConnectionId);
        EXPECT_EQ(received.mSource, 0x0042);
        EXPECT_EQ(received.mMethod, testCase.mMethod);
        // Compared with mExpected and not with the bytes sent, because a case may have the two
        // differ.
        EXPECT_EQ(received.mData, Bytes(testCase.mExpected));
        EXPECT_EQ(Logger().Count("data bytes dropped"), 0u);
    }
}

TEST_F(cUDPConnectionTest, OnlyTheHeartbeatPayloadReachesLostComms)
{
    struct sCase
    {
        const char* mName;
        tBytes mPayload;
        bool mHeartbeat;
        // Null when no trace is expected, which covers both the heartbeats and the empty payload.
        const char* mTrace;
    };
    // The first payload byte decides: 0x03 is a heartbeat whatever follows it, and another value
    // is traced in decimal, so 'B' shows up as 66. An empty payload has no byte to judge and gives
    // neither a heartbeat nor a trace.
    const sCase cases[] = {
        {"heartbeat", {0x03}, true, nullptr},
        {"heartbeat with more bytes", {0x03, 0x01, 0x02}, true, nullptr},
        {"unknown kind", {0x09}, false, "Unknown Util Message Received Byte[0] 9"},
        {"farewell, which a datagram path does not have", {'B', 'Y', 'E'}, false,
         "Unknown Util Message Received Byte[0] 66"},
        {"empty payload", {}, false, nullptr},
    };
    Open();
    mConnection->SetRemotePortNumber(mPeer.localPort(), false);

    UBYTE marker = 0;
    for (const sCase& testCase : cases)
    {
        SCOPED_TRACE(testCase.mName);
        mSink->mReceived.clear();
        mConnection->mHeartbeats.clear();
        Logger().Clear();
        SendFrom(mPeer, UtilFrame(testCase.mPayload));
        SendMarker(++marker);
        ASSERT_TRUE(WaitForReceived(1));

        if (testCase.mHeartbeat)
        {
            ASSERT_EQ(mConnection->mHeartbeats.size(), 1u);
            // The whole payload is handed on, kind byte included: {0x03, 0x01, 0x02} arrives as
            // three bytes.
            EXPECT_EQ(mConnection->mHeartbeats[0], Bytes(testCase.mPayload));
        }
        else
        {
            EXPECT_TRUE(mConnection->mHeartbeats.empty());
        }
        // Counting the common prefix as well catches a trace that names the wrong byte, or one
        // that appears where none is due.
        EXPECT_EQ(Logger().Count("Unknown Util Message Received"), testCase.mTrace != nullptr ? 1u : 0u);
        if (testCase.mTrace != nullptr)
        {
            EXPECT_EQ(Logger().Count(testCase.mTrace), 1u);
        }
    }
}

// Each datagram is read on its own: a frame cut short by the end of its datagram is dropped with a
// trace, and the rest of it, sent as the next datagram, is not taken as its continuation.
TEST_F(cUDPConnectionTest, AFrameCutShortByItsDatagramIsDroppedAndTheNextDatagramReadAlone)
{
    Open();
    mConnection->SetRemotePortNumber(mPeer.localPort(), false);
    const QByteArray withData = Frame(MakeMessage(0x1000, {1, 2, 3, 4, 5, 6, 7, 8}));
    const QByteArray heartbeat = UtilFrame({0x03, 0x01, 0x02});
    const QByteArray whole = Frame(MakeMessage(0x1001, {9}));
    struct sCase
    {
        const char* mName;
        QByteArray mFirst;
        QByteArray mRest;
        // Whether the first datagram begins with the whole frame of method 0x1001.
        bool mWholeFirst;
    };
    // Each pair splits one frame at a different place. In the last case 6 bytes of a second frame
    // follow a complete one, so the first datagram must still deliver method 0x1001 before its
    // tail is dropped.
    const sCase cases[] = {
        {"cut in the header", withData.left(5), withData.mid(5), false},
        {"cut in the data", withData.left(14), withData.mid(14), false},
        {"cut before the end byte", withData.left(withData.size() - 1), withData.right(1), false},
        {"utility frame cut in its payload", heartbeat.left(4), heartbeat.mid(4), false},
        {"a whole frame, then a cut one", whole + withData.left(6), withData.mid(6), true},
    };
    UBYTE marker = 0;
    for (const sCase& testCase : cases)
    {
        SCOPED_TRACE(testCase.mName);
        mSink->mReceived.clear();
        mConnection->mHeartbeats.clear();
        Logger().Clear();
        SendFrom(mPeer, testCase.mFirst);
        SendFrom(mPeer, testCase.mRest);
        SendMarker(++marker);
        ASSERT_TRUE(WaitForReceived(testCase.mWholeFirst ? 2 : 1));

        ASSERT_EQ(mSink->mReceived.size(), testCase.mWholeFirst ? 2u : 1u);
        if (testCase.mWholeFirst)
        {
            EXPECT_EQ(mSink->mReceived[0].mMethod, 0x1001);
        }
        EXPECT_EQ(mSink->mReceived.back().mMethod, kMarkerMethod);
        // The marker's number changes with each case, so this proves the marker belongs to this
        // case and is not a late one from the case before.
        EXPECT_EQ(mSink->mReceived.back().mData, Bytes({marker}));
        EXPECT_TRUE(mConnection->mHeartbeats.empty());
        // The trace gives the size of the whole datagram, not of the partial frame: the first case
        // reads "Datagram of 5 bytes on connection 5", and the last counts the complete frame too.
        const std::string dropped = "Datagram of " + std::to_string(testCase.mFirst.size()) + " bytes on connection " +
                                    std::to_string(kConnectionId) +
                                    " ends inside a frame: the partial frame is dropped";
        EXPECT_EQ(Logger().Count(dropped), 1u);
        // Together with the check above this shows that the remainder, sent as its own datagram,
        // does not cause a second trace of this kind.
        EXPECT_EQ(Logger().Count("ends inside a frame"), 1u);
    }
}

TEST_F(cUDPConnectionTest, FallsBackToAFreePortWhenItsOwnIsTaken)
{
    QUdpSocket blocker;
    // Holds the port for the whole test, so the connection's first bind has to fail.
    ASSERT_TRUE(blocker.bind(QHostAddress(QHostAddress::AnyIPv4), 0));
    const UWORD taken = blocker.localPort();

    Open(taken);
    EXPECT_EQ(Logger().Count("UDP Bind on " + std::to_string(taken) + " Failed. Trying to use ephemeral port"), 1u);
    // This shorter trace would mean that the ephemeral port failed as well.
    EXPECT_EQ(Logger().Count("UDP Bind Failed."), 0u);
    EXPECT_NE(mConnection->GetLocalPortNumber(), 0);
    EXPECT_NE(mConnection->GetLocalPortNumber(), taken);

    // It works on the port it reports.
    mConnection->SetRemotePortNumber(mPeer.localPort(), false);
    SendMarker(1);
    ASSERT_TRUE(WaitForReceived(1));
    const cJVNetMessage message = MakeMessage(0x1000, {7});
    mConnection->SendMessage(message);
    quint16 senderPort = 0;
    EXPECT_EQ(NextDatagram(mPeer, nullptr, &senderPort), Frame(message));
    EXPECT_EQ(senderPort, mConnection->GetLocalPortNumber());
}

TEST_F(cUDPConnectionTest, BindsTheGivenPortWhenItIsFree)
{
    QUdpSocket probe;
    // The system picks a port and closing the probe releases it, which yields a number the
    // connection can be expected to get.
    ASSERT_TRUE(probe.bind(QHostAddress(QHostAddress::AnyIPv4), 0));
    const UWORD port = probe.localPort();
    probe.close();

    Open(port);
    EXPECT_EQ(mConnection->GetLocalPortNumber(), port);
    EXPECT_EQ(Logger().Count("UDP Bind on"), 0u);
}

TEST_F(cUDPConnectionTest, AFailedDatagramIsReportedAndTheNextOneStillGoes)
{
    Open();
    mConnection->SetRemotePortNumber(mPeer.localPort(), false);
    // A largest message frames to more than one datagram can hold.
    const cJVNetMessage tooLarge = MakeMessage(0x1000, tBytes(cJVNetMessage::kMaximumLength, 0x5A));
    const cJVNetMessage next = MakeMessage(0x1001, {1, 2});

    mConnection->SendMessage(tooLarge);
    mConnection->SendMessage(next);
    EXPECT_EQ(NextDatagram(mPeer), Frame(next));
    // The numbers are the result of the write (-1), the length of the frame and the socket's error
    // code.
    EXPECT_EQ(Logger().Count("Error writing datagram -1 65547 " +
                             std::to_string(static_cast<int>(QAbstractSocket::DatagramTooLargeError))),
              1u);
    // The failed datagram must not stay queued, or it would be tried again ahead of later
    // messages.
    EXPECT_TRUE(TransmitQueueIsEmpty(*mConnection));
}

TEST_F(cUDPConnectionTest, DisconnectingStopsTheConnectionOnce)
{
    Open();
    mConnection->SetRemotePortNumber(mPeer.localPort(), false);
    const UWORD localPort = mConnection->GetLocalPortNumber();

    mConnection->UDPDisconnect(false);
    // Sending after the disconnect must be harmless: both overloads leave the queue empty.
    mConnection->SendMessage(MakeMessage(0x1000, {1}));
    mConnection->SendMessage(tBytes{3}.data(), 1);
    EXPECT_TRUE(TransmitQueueIsEmpty(*mConnection));

    // The socket is closed: its port is free again.
    QUdpSocket probe;
    // This bind would fail if the connection still held the port.
    EXPECT_TRUE(probe.bind(QHostAddress(QHostAddress::AnyIPv4), localPort));

    // A repeated call, with the other argument value, finds the socket already closed and must
    // queue nothing.
    mConnection->UDPDisconnect(true);
    EXPECT_TRUE(TransmitQueueIsEmpty(*mConnection));
}
} // namespace
