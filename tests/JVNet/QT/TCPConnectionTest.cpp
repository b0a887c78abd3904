/*
 * Exercises JVNet's TCP transport at four levels: one cTCPConnection on the test thread, the
 * listening socket, connection threads run by their controllers, and the connection table with
 * registry and syscall thread facing peers on raw sockets. Test data goes in at one end of a
 * loopback connection and is compared, byte for byte or message by message, at the other. Many
 * tests send a marker message behind the bytes under test: TCP keeps order, so the marker's
 * arrival shows that what went before it was handled, even where nothing should come of it.
 * Teardown follows ownership: connections end before the sockets, servers and tables they use.
 */
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/QT/ClientConnectionThreadController.h"
#include "JVNet/QT/ConnectionBaseQt.h"
#include "JVNet/QT/ConnectionThreadWorkerBase.h"
#include "JVNet/QT/JVNetTCPServer.h"
#include "JVNet/QT/NetworkConnection.h"
#include "JVNet/QT/ServerConnectionThreadController.h"
#include "JVNet/QT/SyscallThread.h"
#include "JVNet/QT/TCPConnection.h"
#include "JVNet/QT/UnitFinderInterface.h"
#include "tests/Support/ConnectionTableStart.h"
#include "tests/Support/ConnectionTestHelpers.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/QtTestHelpers.h"
#include "tests/Support/RawJVNetPeer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
// A burst of many megabytes through sanitised code on a loaded machine.
constexpr auto kBurstTimeOut = std::chrono::seconds(120);

using namespace nConnectionTest;

// Registered during static initialisation, so the Qt application is set up before the first test
// runs. GoogleTest takes ownership of the environment; the pointer exists just to give the call a
// place to run.
[[maybe_unused]] ::testing::Environment* const gQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new cQtApplicationEnvironment("JVNetQTTCPConnectionTest", &Logger()));

// The four payload bytes of a greeting, without the frame around them. The port goes high byte
// first: 60000 is 0xEA60, so Greeting(0x01, 3, 60000) gives 01 03 EA 60.
tBytes Greeting(UBYTE kind, UBYTE version, UWORD port)
{
    return {kind, version, static_cast<UBYTE>(port >> 8), static_cast<UBYTE>(port)};
}

// A whole frame: start byte 0xE0, the payload length 3 in two bytes with the high one first, the
// ASCII letters "BYE", and end byte 0xE7.
const QByteArray kByeFrame = Bytes({0xE0, 0x00, 0x03, 0x42, 0x59, 0x45, 0xE7});

// Reads what the socket receives until it holds at least count bytes.
QByteArray ReadFrom(QTcpSocket& socket, int count)
{
    // The outcome of the wait is dropped: if too little arrives, the result is simply short and
    // the caller's comparison fails and shows it. The result can also be longer than count,
    // because whatever has arrived is taken along.
    QByteArray bytes;
    WaitUntil([&] {
        // One frame may arrive in several pieces, so the pieces are appended until the count is
        // reached; readAll gives an empty array when nothing is waiting.
        bytes += socket.readAll();
        return bytes.size() >= count;
    });
    return bytes;
}

// Whether the port is free to bind on every IPv4 address.
bool IsUdpPortFree(UWORD port)
{
    // DontShareAddress makes the bind fail while another socket holds the port. The probe closes
    // when the function returns, so asking does not itself keep the port taken.
    QUdpSocket probe;
    return probe.bind(QHostAddress(QHostAddress::AnyIPv4), port, QAbstractSocket::DontShareAddress);
}

// Keeps the descriptors of accepted connections for the test to adopt; closes the rest.
class cDescriptorServer : public QTcpServer
{
public:
    // Closes what no test took over. A descriptor handed out by TakeDescriptor has left the list
    // by then and belongs to its taker, so it is not closed twice.
    ~cDescriptorServer() override
    {
        for (const qintptr descriptor : mDescriptors)
        {
            ::close(static_cast<int>(descriptor));
        }
    }
    // Hands out the oldest accepted connection and gives up ownership of it. The list must not be
    // empty, as front() on an empty vector is undefined; callers wait for a descriptor first.
    qintptr TakeDescriptor()
    {
        const qintptr descriptor = mDescriptors.front();
        mDescriptors.erase(mDescriptors.begin());
        return descriptor;
    }
    std::vector<qintptr> mDescriptors;

protected:
    // Replaces the base behaviour, which would wrap the descriptor in a QTcpSocket of its own.
    // Keeping it bare lets a test choose the open mode and the socket object that adopts it.
    void incomingConnection(qintptr descriptor) override { mDescriptors.push_back(descriptor); }
};

class cFakeUnitFinder : public cUnitFinderInterface
{
public:
    // Notes the name before looking it up, so unknown names are recorded as well. For an unknown
    // name the address stays untouched and false is returned.
    bool FindUnitAddress(const QString& unitName, QHostAddress& address) override
    {
        // Asked can be called on the test thread while a connection attempt looks a name up on
        // another, so both go through this mutex.
        std::lock_guard<std::mutex> guard(mMutex);
        mAsked.push_back(unitName);
        const auto found = mUnits.find(unitName);
        if (found == mUnits.end())
        {
            return false;
        }
        address = found->second;
        return true;
    }
    // Returns a copy made under the lock, which the caller can then read without holding it.
    std::vector<QString> Asked()
    {
        std::lock_guard<std::mutex> guard(mMutex);
        return mAsked;
    }

    // Filled before the finder is installed with SetInstance and left alone afterwards, which is
    // why the test writes to it without the mutex.
    std::map<QString, QHostAddress> mUnits;

private:
    std::mutex mMutex;
    std::vector<QString> mAsked;
};

// ---------------------------------------------------------------- one connection over a socket pair

// A cTCPConnection on the test thread over an accepted socket, with a plain socket as its peer.
class cTCPConnectionTest : public cTransportFixture
{
protected:
    // The number also appears in the expected log texts, such as "TCP write failed on connection
    // 9"; changing it means changing those too.
    static constexpr UWORD kConnectionId = 9;

    // The connection was built on a reference to *mSocket, so it has to go before the socket. The
    // base fixture is torn down last, when no connection is left to deliver into it.
    void TearDown() override
    {
        mConnection.reset();
        mSocket.reset();
        mPeer.abort();
        cTransportFixture::TearDown();
    }

    // Builds the link both ends need: listen, connect, adopt, wrap. It uses fatal assertions,
    // which leave just this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop their
    // own test as well.
    void Open(QIODevice::OpenMode mode = QIODevice::ReadWrite)
    {
        // Port 0 lets the system pick a free port, so test programs running side by side do not
        // collide.
        ASSERT_TRUE(mServer.listen(QHostAddress(QHostAddress::LocalHost), 0));
        mPeer.connectToHost(QHostAddress(QHostAddress::LocalHost), mServer.serverPort());
        // Both conditions are needed: the peer can count as connected before the server has
        // accepted, and TakeDescriptor needs a descriptor to be there.
        ASSERT_TRUE(WaitUntil(
            [&] { return !mServer.mDescriptors.empty() && mPeer.state() == QAbstractSocket::ConnectedState; }));
        mSocket = std::make_unique<QTcpSocket>();
        // The mode becomes the open mode of the socket under test. With ReadOnly the TCP link is
        // up, yet Qt refuses every write to it, which gives a write failure on demand.
        ASSERT_TRUE(mSocket->setSocketDescriptor(mServer.TakeDescriptor(), QAbstractSocket::ConnectedState, mode));
        mConnection = std::make_unique<cTCPConnection>(*mSocket, kConnectionId);
        // The lambdas capture the fixture and fill plain members without a lock. That works
        // because the connection lives on the test thread and TearDown destroys it before those
        // members.
        QObject::connect(mConnection.get(), &cTCPConnection::TCPConnectionDisconnected, [this] { ++mDisconnections; });
        QObject::connect(mConnection.get(), &cTCPConnection::HelloReceived,
                         [this](UWORD port) { mHellos.push_back(port); });
        QObject::connect(mConnection.get(), &cTCPConnection::HelloAckReceived,
                         [this](UWORD port) { mHelloAcks.push_back(port); });
    }

    // Queues count 8 KiB messages, each numbered in its first two bytes and filled by its number times fill,
    // more than the socket takes at once; their frames in order.
    QByteArray QueueNumberedMessages(int count, int fill)
    {
        QByteArray frames;
        for (int index = 0; index < count; ++index)
        {
            // The fill byte wraps at 256. With fill 7, message 300 is filled with 2100 mod 256 =
            // 52 and begins with 01 2C, its number 300. The fill alone would repeat, so the number
            // is what tells any two messages apart.
            tBytes data(8192, static_cast<UBYTE>(index * fill));
            data[0] = static_cast<UBYTE>(index >> 8);
            data[1] = static_cast<UBYTE>(index);
            const cJVNetMessage message = MakeMessage(0x1000, data);
            // SendMessage just queues. No event loop runs inside this loop, so the whole batch is
            // waiting before the first byte is written.
            mConnection->SendMessage(message);
            frames += Frame(message);
        }
        return frames;
    }

    cDescriptorServer mServer;
    QTcpSocket mPeer;
    std::unique_ptr<QTcpSocket> mSocket;
    std::unique_ptr<cTCPConnection> mConnection;
    int mDisconnections = 0;
    std::vector<UWORD> mHellos;
    std::vector<UWORD> mHelloAcks;
};

// Fixes the exact wire bytes in both directions of the handshake. The ports are 60000 = 0xEA60 and
// 51325 = 0xC87D, the payload length is 4, and the kinds are 1 for a hello and 2 for its
// acknowledgement.
TEST_F(cTCPConnectionTest, GreetingFramesCarryKindVersionAndUdpPort)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    mConnection->SendHello(60000);
    EXPECT_EQ(ReadFrom(mPeer, 8), Bytes({0xE0, 0x00, 0x04, 0x01, 0x03, 0xEA, 0x60, 0xE7}));
    mConnection->SendHelloAck(51325);
    EXPECT_EQ(ReadFrom(mPeer, 8), Bytes({0xE0, 0x00, 0x04, 0x02, 0x03, 0xC8, 0x7D, 0xE7}));
}

TEST_F(cTCPConnectionTest, GreetingsFromThePeerAreTakenOnlyInProtocolVersionThree)
{
    // One payload with the ports it should make the connection report. A null mTrace means that no
    // version complaint may be logged.
    struct sCase
    {
        const char* mName;
        tBytes mPayload;
        std::vector<UWORD> mHellos;
        std::vector<UWORD> mHelloAcks;
        const char* mTrace;
    };
    // Besides both kinds in version 3, the rows cover a wrong version of each, a payload one byte
    // short, an empty one and an unknown kind. The last three are ignored without a trace.
    const sCase cases[] = {
        {"hello", Greeting(0x01, 3, 60000), {60000}, {}, nullptr},
        {"hello ack", Greeting(0x02, 3, 51394), {}, {51394}, nullptr},
        {"hello of version 2", Greeting(0x01, 2, 60000), {}, {},
         "Connection attmepted from unit using protocol version 2, no UDP connection established"},
        {"hello ack of version 4", Greeting(0x02, 4, 51325), {}, {},
         "CONNECTION HELLO received with version: 4 should be 3"},
        {"hello without its port", {0x01, 0x03, 0xEA}, {}, {}, nullptr},
        {"empty payload", {}, {}, {}, nullptr},
        {"unknown kind", Greeting(0x07, 3, 1), {}, {}, nullptr},
    };
    ASSERT_NO_FATAL_FAILURE(Open());

    UBYTE marker = 0;
    for (const sCase& testCase : cases)
    {
        SCOPED_TRACE(testCase.mName);
        // The rows share one connection, so everything the previous row left behind is cleared;
        // otherwise WaitForReceived(1) would be satisfied by the old marker.
        mSink->mReceived.clear();
        mHellos.clear();
        mHelloAcks.clear();
        Logger().Clear();
        // The marker travels right behind the greeting in the same write. Once it has been
        // received the greeting has been dealt with, so an empty list of hellos means ignored
        // rather than not yet arrived.
        mPeer.write(UtilFrame(testCase.mPayload) + Frame(Marker(++marker)));
        ASSERT_TRUE(WaitForReceived(1));

        EXPECT_EQ(mHellos, testCase.mHellos);
        EXPECT_EQ(mHelloAcks, testCase.mHelloAcks);
        if (testCase.mTrace != nullptr)
        {
            EXPECT_EQ(Logger().Count(testCase.mTrace), 1u);
        }
        // Adds up both kinds of version complaint, so a row fails if the other kind is logged as
        // well. For the hello of version 2 the sum is 1 + 0, for the acknowledgement of version 4
        // it is 0 + 1.
        EXPECT_EQ(Logger().Count("protocol version") + Logger().Count("CONNECTION HELLO"),
                  testCase.mTrace != nullptr ? 1u : 0u);
        // A greeting that is not accepted must leave the link up; the marker after it was still
        // delivered.
        EXPECT_EQ(mDisconnections, 0);
    }
}

TEST_F(cTCPConnectionTest, AByeFromThePeerIsAnsweredWithByeAndEndsTheConnection)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    mPeer.write(kByeFrame);
    ASSERT_TRUE(WaitUntil([&] { return mDisconnections >= 1; }));
    EXPECT_EQ(ReadFrom(mPeer, kByeFrame.size()), kByeFrame);

    // The queue is looked at directly after the call, with no event loop in between that could
    // have drained it. Empty therefore means the message was refused, not that it was sent.
    mConnection->SendMessage(MakeMessage(0x1000, {1}));
    EXPECT_TRUE(TransmitQueueIsEmpty(*mConnection));
}

TEST_F(cTCPConnectionTest, AnOrderlyEndWritesTheQueuedFramesBeforeByeAndQueuesNothingAfter)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    QByteArray expected;
    // 50 messages of 1000 bytes, each filled with its own index, so a missing or swapped one
    // changes the expected byte string.
    for (UBYTE index = 0; index < 50; ++index)
    {
        tBytes data(1000, index);
        const cJVNetMessage message = MakeMessage(0x1000, data);
        mConnection->SendMessage(message);
        expected += Frame(message);
    }
    expected += kByeFrame;

    // Nothing has been written yet: the queued drain runs only from the event loop.
    mConnection->TCPDisconnect(false);
    // The end is signalled from inside TCPDisconnect, before it returns; no event has to be
    // processed first.
    EXPECT_EQ(mDisconnections, 1);
    mConnection->SendMessage(MakeMessage(0x1000, {0xFF}));
    // The second overload takes raw bytes instead of a message. It has to refuse after the end as
    // well, so both ways into the queue are tried.
    const UBYTE heartbeat = 0x03;
    mConnection->SendMessage(&heartbeat, 1);
    EXPECT_TRUE(TransmitQueueIsEmpty(*mConnection));

    // What arrives must be the 50 frames and then "BYE", although none of them had been written
    // when the end was asked for.
    EXPECT_EQ(ReadFrom(mPeer, expected.size()), expected);
}

TEST_F(cTCPConnectionTest, AQueueLargerThanTheSocketTakesIsWrittenWholeAndInOrder)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    // All of it queued before the first drain runs: the drain must stop at the
    // socket's limit and come back by itself, as no new frame will start it again.
    constexpr int kMessages = 2000;
    QByteArray expected = QueueNumberedMessages(kMessages, 7);
    // Makes sure the burst really exceeds the limit. 2000 messages of 8192 bytes are 16,384,000
    // bytes before framing; if the high-water mark were raised beyond a quarter of that, this test
    // would no longer show the drain resuming.
    ASSERT_GT(expected.size(), 4 * cTCPConnection::kSocketWriteHighWater);

    QByteArray received;
    ASSERT_TRUE(WaitUntil(
        [&] {
            // Reading goes on inside the wait: the peer has to keep making room, or the drain
            // could not get rid of the rest.
            received += mPeer.readAll();
            return received.size() >= expected.size();
        },
        kBurstTimeOut))
        << received.size() << " of " << expected.size() << " bytes";
    // Compared as a plain truth value, so that a mismatch does not print two arrays of some 16 MB.
    EXPECT_TRUE(received == expected);
    EXPECT_TRUE(TransmitQueueIsEmpty(*mConnection));
}

// Frames the full kernel would not take wait in the queue; an orderly end must still wait for
// room and write them all before "BYE", though the socket itself holds nothing to wait on.
TEST_F(cTCPConnectionTest, AnOrderlyEndAfterTheKernelFilledWritesEveryKeptBackFrameBeforeBye)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    constexpr int kMessages = 2000;
    QByteArray expected = QueueNumberedMessages(kMessages, 3);
    expected += kByeFrame;
    // Nobody reads yet: this drain fills the kernel and keeps the rest back.
    mConnection->Transmit();
    // The precondition of the whole test: some frames are still in the connection's own queue. The
    // next check shows that Qt's write buffer is empty, so waiting for that buffer to drain would
    // not wait at all.
    ASSERT_FALSE(TransmitQueueIsEmpty(*mConnection));
    EXPECT_EQ(0, mSocket->bytesToWrite());

    // The peer reads on a thread of its own while the end blocks this one.
    const int peer = int(mPeer.socketDescriptor());
    // Written by the reader alone until join() returns, and read here afterwards, so it needs no
    // lock.
    QByteArray received;
    std::thread reader([&] {
        char chunk[1 << 16];
        while (received.size() < expected.size())
        {
            // Qt sockets are non-blocking, so a bare read() would fail when no data is waiting.
            // poll() waits for data, and its time limit lets the thread finish, and join() return,
            // even if the rest never comes.
            pollfd readable = {peer, POLLIN, 0};
            if (poll(&readable, 1, int(std::chrono::milliseconds(kBurstTimeOut).count())) <= 0)
            {
                return;
            }
            const ssize_t got = read(peer, chunk, sizeof(chunk));
            if (got <= 0)
            {
                return;
            }
            received.append(chunk, int(got));
        }
    });
    // Blocks until the kept-back frames and "BYE" are written, which can happen just because the
    // reader is already making room. Starting the thread after this call would leave nobody to
    // read.
    mConnection->TCPDisconnect(false);
    reader.join();
    // The length is compared first, as it gives a readable failure; the comparison of the contents
    // reports just true or false.
    EXPECT_EQ(received.size(), expected.size());
    EXPECT_TRUE(received == expected);
}

// A frame into an empty queue wakes the connection's thread without posting an event, which
// would cost an allocation on every wake-up of steady traffic.
TEST_F(cTCPConnectionTest, AFrameIntoAnEmptyQueueIsWrittenWithoutAPostedEvent)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    // Watches the events delivered to the connection. Qt carries queued calls and queued signals
    // as MetaCall events, so a wake-up done that way would be counted here.
    struct cMetaCallCounter : QObject
    {
        bool eventFilter(QObject*, QEvent* event) override
        {
            mMetaCalls += event->type() == QEvent::MetaCall ? 1 : 0;
            // False lets the event go on to the connection; the filter counts and does not
            // interfere.
            return false;
        }
        int mMetaCalls = 0;
    } counter;
    mConnection->installEventFilter(&counter);
    QByteArray expected;
    // Each round waits for the queue to run empty before the next one begins, so all three frames
    // find an empty queue and have to wake the drain anew.
    for (UBYTE round = 0; round < 3; ++round)
    {
        const cJVNetMessage message = MakeMessage(0x1000, {round, 2, 3});
        mConnection->SendMessage(message);
        expected += Frame(message);
        // Not inside the caller that queued.
        EXPECT_FALSE(TransmitQueueIsEmpty(*mConnection));
        ASSERT_TRUE(WaitUntil([&] { return TransmitQueueIsEmpty(*mConnection); }));
    }
    EXPECT_EQ(ReadFrom(mPeer, expected.size()), expected);
    EXPECT_EQ(0, counter.mMetaCalls);
}

TEST_F(cTCPConnectionTest, FramesQueuedByAnotherThreadWhileTheDrainWritesAllArriveInOrder)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    // The sender queues while drains run on this thread: a frame that finds the queue
    // empty mid-drain posts no Send of its own, and must still be written.
    constexpr int kMessages = 3000;
    // The messages are built beforehand, so the sender thread does nothing but queue them and
    // overlaps the drains as closely as possible.
    std::vector<cJVNetMessage> messages;
    QByteArray expected;
    for (int index = 0; index < kMessages; ++index)
    {
        // Every third message is 4096 bytes and the others 8, about 4.1 MB altogether. The short
        // ones let the queue run empty often, the long ones keep the drain busy.
        tBytes data(index % 3 == 0 ? 4096 : 8, static_cast<UBYTE>(index));
        data[0] = static_cast<UBYTE>(index >> 8);
        data[1] = static_cast<UBYTE>(index);
        messages.push_back(MakeMessage(0x1000, data));
        expected += Frame(messages.back());
    }
    std::thread sender([&] {
        for (const cJVNetMessage& message : messages)
        {
            mConnection->SendMessage(message);
        }
    });
    QByteArray received;
    const bool arrived = WaitUntil(
        [&] {
            received += mPeer.readAll();
            return received.size() >= expected.size();
        },
        kBurstTimeOut);
    // Joined before the assertion: ASSERT_TRUE returns from the test on failure, and destroying a
    // std::thread that is still joinable would terminate the program.
    sender.join();
    ASSERT_TRUE(arrived) << received.size() << " of " << expected.size() << " bytes";
    EXPECT_TRUE(received == expected);
    EXPECT_TRUE(TransmitQueueIsEmpty(*mConnection));
}

TEST_F(cTCPConnectionTest, ASocketErrorStopsWritingAndKeepsTheQueue)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    const cJVNetMessage first = MakeMessage(0x1000, {1});
    mConnection->SendMessage(first);
    mConnection->Transmit();
    EXPECT_EQ(ReadFrom(mPeer, Frame(first).size()), Frame(first));
    // Waits until Qt's buffer holds nothing of the first message, so that the same check further
    // down speaks about the second message alone.
    ASSERT_TRUE(WaitUntil([&] { return mSocket->bytesToWrite() == 0; }));

    mConnection->SetSocketError();
    mConnection->SendMessage(MakeMessage(0x1000, {2}));
    mConnection->Transmit();
    EXPECT_EQ(mSocket->bytesToWrite(), 0);
    // The message is still queued and not dropped, which together with the empty write buffer
    // shows that Transmit did not touch it.
    EXPECT_FALSE(TransmitQueueIsEmpty(*mConnection));
}

TEST_F(cTCPConnectionTest, AWriteTheSocketRefusesEndsTheConnection)
{
    // A socket that cannot be written to refuses every write.
    ASSERT_NO_FATAL_FAILURE(Open(QIODevice::ReadOnly));
    mConnection->SendMessage(MakeMessage(0x1000, {1}));
    ASSERT_TRUE(WaitUntil([&] { return mDisconnections >= 1; }));
    // One refused write gives one trace, even though the connection ends because of it.
    EXPECT_EQ(Logger().Count("TCP write failed on connection 9"), 1u);
    // The peer sees the link go down too: the failure closes the socket and does not just mark the
    // connection as ended.
    EXPECT_TRUE(WaitUntil([&] { return mPeer.state() == QAbstractSocket::UnconnectedState; }));

    mConnection->SendMessage(MakeMessage(0x1000, {2}));
    EXPECT_TRUE(TransmitQueueIsEmpty(*mConnection));
}

// A peer that left the queue to overflow is not reading: an orderly end would wait in vain for it
// to take the queued frames and "BYE", so the connection closes at once.
TEST_F(cTCPConnectionTest, AConnectionWhoseQueueOverflowedEndsAtOnceWithoutBye)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    // A connection starts with the default bound unless told otherwise; the slow-peer fixture
    // further down changes that starting value and restores it.
    EXPECT_EQ(mConnection->GetTransmitQueueBound(), cConnectionBaseQt::kDefaultTransmitQueueBound);
    const cJVNetMessage message = MakeMessage(0x1000, {1});
    // Exactly enough for one frame: its bytes plus the fixed cost charged for a queued frame. The
    // first message fits, and the second, with nothing drained in between, takes the queue over
    // the bound.
    mConnection->SetTransmitQueueBound(ULONG(Frame(message).size()) + cConnectionBaseQt::kQueuedFrameCost);
    mConnection->SendMessage(message);
    mConnection->SendMessage(message);
    EXPECT_EQ(Logger().Count("Transmit queue of connection 9 is full"), 1u);
    ASSERT_TRUE(mConnection->HasTransmitQueueOverflowed());

    // The argument asks for an orderly end, but the overflow takes precedence. The socket is
    // already closed when the call returns, as the next check shows.
    mConnection->TCPDisconnect(false);
    EXPECT_FALSE(mSocket->isOpen());
    EXPECT_GE(mDisconnections, 1);
    QByteArray received;
    // Keeps collecting until the peer has seen the close, so that a "BYE" arriving late would be
    // caught as well.
    EXPECT_TRUE(WaitUntil([&] {
        received += mPeer.readAll();
        return mPeer.state() == QAbstractSocket::UnconnectedState;
    }));
    EXPECT_FALSE(received.contains(kByeFrame));
}

// ---------------------------------------------------------------- the server socket

TEST(cJVNetTCPServerTest, ListensOnLoopbackOnlyWhileOffline)
{
    struct sCase
    {
        bool mOffline;
        QHostAddress mAddress;
    };
    // Offline the server can be reached from this machine alone; online it listens on every IPv4
    // address.
    const sCase cases[] = {
        {true, QHostAddress(QHostAddress::LocalHost)},
        {false, QHostAddress(QHostAddress::AnyIPv4)},
    };
    for (const sCase& testCase : cases)
    {
        SCOPED_TRACE(testCase.mOffline ? "offline" : "online");
        cJVNetTCPServer server(testCase.mOffline, nullptr, 0);
        ASSERT_TRUE(server.isListening());
        EXPECT_EQ(server.serverAddress(), testCase.mAddress);
        EXPECT_NE(server.serverPort(), 0);
    }
}

// The constructor does not report a failed listen itself; callers have to ask isListening, which
// is what the fixtures here do.
TEST(cJVNetTCPServerTest, ATakenPortLeavesItNotListening)
{
    cJVNetTCPServer first(true, nullptr, 0);
    ASSERT_TRUE(first.isListening());
    cJVNetTCPServer second(true, nullptr, first.serverPort());
    EXPECT_FALSE(second.isListening());
}

// ---------------------------------------------------------------- connection threads

// Exposes the worker so that a test can act on the connection thread.
class cTestServerController : public cServerConnectionThreadController
{
public:
    using cServerConnectionThreadController::cServerConnectionThreadController;
    using cConnectionThreadControllerBase::GetWorker;
};

// The JVNet server socket, with accepted sockets handed to the test instead of the connection table.
class cTestServer : public cJVNetTCPServer
{
public:
    explicit cTestServer(std::function<void(qintptr)> take)
        : cJVNetTCPServer(true, nullptr, 0),
          mTake(std::move(take))
    {
    }

protected:
    // Passes the descriptor, and the duty to close it, on to the function given to the
    // constructor. No connection table is asked for an ID.
    void incomingConnection(qintptr descriptor) override { mTake(descriptor); }

private:
    std::function<void(qintptr)> mTake;
};

// Plays the connection table: opens and accepts connections with controllers
// on the test thread, and numbers them itself.
class cConnectionThreadTest : public cTransportFixture
{
protected:
    static constexpr UWORD kClientId = 1;
    static constexpr UWORD kServerId = 2;

    // Connections end first, while the server and the base fixture still exist to take what they
    // report. The unit finder is process-wide, so it is cleared here to keep it from reaching the
    // next test.
    void TearDown() override
    {
        mClient.reset();
        mServerControllers.clear();
        mServer.reset();
        cUnitFinderInterface::SetInstance(nullptr);
        cTransportFixture::TearDown();
    }

    void StartServer(UWORD serverId = kServerId)
    {
        // Set before the server exists, as the lambda reads the member at the moment a connection
        // comes in. Connections accepted by one server all get this same ID, so tests use one at a
        // time.
        mServerId = serverId;
        mServer = std::make_unique<cTestServer>([this](qintptr descriptor) {
            auto controller = std::make_unique<cTestServerController>(mServerId, descriptor);
            controller->DontRegisterForLostComms();
            // Connected before Start, so that an end following directly on the start is not
            // missed.
            QObject::connect(controller.get(), &cConnectionThreadControllerBase::ConnectionThreadDisconnected,
                             [this](UWORD connectionId) { mServerDisconnections.push_back(connectionId); });
            controller->Start();
            // Moving the unique_ptr leaves the controller at its address, so the signal connection
            // made above stays valid.
            mServerControllers.push_back(std::move(controller));
        });
        ASSERT_TRUE(mServer->isListening());
    }

    // Starts an outgoing connection; waits for the attempt's outcome unless told not to.
    std::unique_ptr<cClientConnectionThreadController> StartClient(const std::string& host, UWORD port,
                                                                   UWORD connectionId = kClientId, bool wait = true)
    {
        auto controller = std::make_unique<cClientConnectionThreadController>(connectionId, host, port);
        controller->DontRegisterForLostComms();
        QObject::connect(controller.get(), &cConnectionThreadControllerBase::ConnectionThreadDisconnected,
                         [this](UWORD id) { mClientDisconnections.push_back(id); });
        controller->Start();
        if (wait)
        {
            // Returns when the attempt has an outcome, which may be a failure; callers ask
            // IsSocketConnected afterwards.
            controller->WaitForSocketAttemptingConnection();
        }
        return controller;
    }

    // A client and a server connection that have greeted each other.
    void ConnectPair()
    {
        ASSERT_NO_FATAL_FAILURE(StartServer());
        mClient = StartClient("127.0.0.1", mServer->serverPort());
        ASSERT_TRUE(mClient->IsSocketConnected());
        // The kernel completes the handshake before the server accepts, so a connected client does
        // not yet mean that a server controller exists.
        ASSERT_TRUE(WaitUntil([&] { return !mServerControllers.empty(); }));
        // TCP keeps order: a message behind each side's greeting is handled after it.
        mClient->SendNetworkMessage(Marker(0xC1));
        ASSERT_TRUE(WaitForReceived(mSink->mReceived.size() + 1));
        // The client's marker has arrived, so the server has handled the HELLO ahead of it and
        // sent its acknowledgement. This marker follows that acknowledgement, and its arrival
        // shows the client has handled it.
        ServerSide().SendNetworkMessage(Marker(0x51));
        ASSERT_TRUE(WaitForReceived(mSink->mReceived.size() + 1));
        mSink->mReceived.clear();
    }

    // A plain socket that has connected to the JVNet server and whose connection thread is running.
    void ConnectRawClient(QTcpSocket& raw)
    {
        raw.connectToHost(QHostAddress(QHostAddress::LocalHost), mServer->serverPort());
        // Waits for the controller as well as the link, because tests go on to call ServerSide(),
        // which needs one in the list. The raw socket sends nothing itself; greeting is left to
        // the test.
        ASSERT_TRUE(WaitUntil(
            [&] { return raw.state() == QAbstractSocket::ConnectedState && !mServerControllers.empty(); }));
    }

    // A client connection to a plain server socket, greeted up to its HELLO; the client's UDP port.
    UWORD ConnectClientToRawServer(cDescriptorServer& rawServer, QTcpSocket& serverSide)
    {
        // EXPECT is used throughout because the fatal assertions cannot be used in a function that
        // returns a value. Failures that leave nothing to decode return 0, which callers check.
        EXPECT_TRUE(rawServer.listen(QHostAddress(QHostAddress::LocalHost), 0));
        mClient = StartClient("127.0.0.1", rawServer.serverPort());
        EXPECT_TRUE(mClient->IsSocketConnected());
        EXPECT_TRUE(WaitUntil([&] { return !rawServer.mDescriptors.empty(); }));
        if (rawServer.mDescriptors.empty())
        {
            return 0;
        }
        // The socket takes over the descriptor, so rawServer will not close it later.
        EXPECT_TRUE(serverSide.setSocketDescriptor(rawServer.TakeDescriptor()));
        const QByteArray hello = ReadFrom(serverSide, 8);
        EXPECT_EQ(hello.size(), 8);
        if (hello.size() != 8)
        {
            return 0;
        }
        // The first five bytes are fixed: start byte, length 4, kind 1 and version 3. The next two
        // are the port, which differs from run to run and is returned.
        EXPECT_EQ(hello.left(5), Bytes({0xE0, 0x00, 0x04, 0x01, 0x03}));
        EXPECT_EQ(static_cast<UBYTE>(hello[7]), 0xE7);
        // The bytes go through UBYTE first because char can be signed, and a high byte such as
        // 0xC8 would otherwise turn negative. C8 7D gives 51200 + 125 = 51325.
        return static_cast<UWORD>((static_cast<UBYTE>(hello[5]) << 8) | static_cast<UBYTE>(hello[6]));
    }

    // Needs at least one accepted connection; front() on an empty list is undefined.
    cTestServerController& ServerSide() { return *mServerControllers.front(); }

    // Runs action with the server side's socket on its connection thread, and returns when it is done.
    template <typename tAction>
    void OnServerThread(tAction action)
    {
        cConnectionThreadWorkerBase* const worker = ServerSide().GetWorker();
        ASSERT_NE(worker, nullptr);
        // The blocking call is what makes capturing action by reference valid, along with whatever
        // locals the action itself refers to. It would deadlock if called on the worker's own
        // thread.
        QMetaObject::invokeMethod(
            worker, [worker, &action] { action(worker->findChild<QTcpSocket*>()); }, Qt::BlockingQueuedConnection);
    }

    UWORD mServerId = kServerId;
    std::unique_ptr<cTestServer> mServer;
    std::vector<std::unique_ptr<cTestServerController>> mServerControllers;
    std::unique_ptr<cClientConnectionThreadController> mClient;
    std::vector<UWORD> mServerDisconnections;
    std::vector<UWORD> mClientDisconnections;
};

TEST_F(cConnectionThreadTest, ClientAndServerConnectAndKnowEachOther)
{
    ASSERT_NO_FATAL_FAILURE(ConnectPair());
    const QHostAddress loopback(QHostAddress::LocalHost);

    EXPECT_EQ(mClient->GetConnectionID(), kClientId);
    EXPECT_EQ(mClient->GetHostName(), "127.0.0.1");
    EXPECT_EQ(mClient->GetHostDescription(), "127.0.0.1");
    EXPECT_EQ(mClient->GetRemoteAddress(), loopback);
    EXPECT_TRUE(mClient->DidHostNameResolve());
    // The value seen while no socket error has been reported. Zero could not serve for that,
    // because it is Qt's ConnectionRefusedError.
    EXPECT_EQ(mClient->GetSocketErrorValue(), -2);
    EXPECT_FALSE(mClient->WasSocketErrorReported());

    EXPECT_EQ(ServerSide().GetConnectionID(), kServerId);
    EXPECT_EQ(ServerSide().GetHostName(), "127.0.0.1");
    // The accepting side adds a suffix to its description but not to its host name, which keeps
    // the log lines of the two ends apart.
    EXPECT_EQ(ServerSide().GetHostDescription(), "127.0.0.1 - Server Side");
    EXPECT_EQ(ServerSide().GetRemoteAddress(), loopback);

    EXPECT_EQ(Logger().Count("Connection made to 127.0.0.1 (JVNet)"), 1u);
    EXPECT_EQ(Logger().Count("Connection made from 127.0.0.1 - Server Side (JVNet)"), 1u);

    // An abort after the attempt has finished leaves the connection alone.
    mClient->AbortPendingConnectionAttempt();
    mClient->SendNetworkMessage(Marker(1));
    ASSERT_TRUE(WaitForReceived(1));
    EXPECT_EQ(mSink->mReceived[0].mConnectionId, kServerId);
    EXPECT_TRUE(mServerDisconnections.empty());
    EXPECT_TRUE(mClientDisconnections.empty());
}

TEST_F(cConnectionThreadTest, ReceivedMessagesTakeTheLocalConnectionId)
{
    const std::vector<sConnectionIdCase> cases = ConnectionIdCases(kServerId);
    ASSERT_NO_FATAL_FAILURE(ConnectPair());

    // Counts the cases that should get through; the others are dropped on the receiving side with
    // a trace.
    size_t posted = 0;
    for (const sConnectionIdCase& testCase : cases)
    {
        mClient->SendNetworkMessage(MakeMessage(testCase.mMethod, testCase.mData));
        posted += testCase.mPosted ? 1 : 0;
    }
    mClient->SendNetworkMessage(Marker(1));
    ASSERT_TRUE(WaitForReceived(posted + 1));
    // Exactly the expected number plus the marker: the marker was sent last, so a message that
    // should have been dropped would already be in the list.
    ASSERT_EQ(mSink->mReceived.size(), posted + 1);

    size_t next = 0;
    for (const sConnectionIdCase& testCase : cases)
    {
        SCOPED_TRACE(testCase.mName);
        EXPECT_EQ(Logger().Count(DroppedTrace(testCase, kServerId)), testCase.mPosted ? 0u : 1u);
        if (!testCase.mPosted)
        {
            continue;
        }
        // The index advances just for delivered cases, because a dropped one leaves no entry.
        // After the loop it points at the marker.
        const sReceivedMessage& received = mSink->mReceived[next++];
        EXPECT_EQ(received.mConnectionId, kServerId);
        EXPECT_EQ(received.mSource, 0x0042);
        EXPECT_EQ(received.mMethod, testCase.mMethod);
        EXPECT_EQ(received.mData, Bytes(testCase.mExpected));
    }
    EXPECT_EQ(mSink->mReceived[next].mMethod, kMarkerMethod);
}

TEST_F(cConnectionThreadTest, DatagramMessagesTravelOverTheExchangedUdpPorts)
{
    ASSERT_NO_FATAL_FAILURE(ConnectPair());
    // The accepting side's companion sits on the base port plus its ID.
    EXPECT_FALSE(IsUdpPortFree(static_cast<UWORD>(nJVNetPorts::kUDPBasePort + kServerId)));

    const cJVNetMessage toServer = MakeMessage(0x1001, {1, 2});
    mClient->SendNetworkDatagramMessage(toServer);
    ASSERT_TRUE(WaitForReceived(1));
    EXPECT_EQ(mSink->mReceived[0].mConnectionId, kServerId);
    EXPECT_EQ(mSink->mReceived[0].mData, Bytes({1, 2}));

    const cJVNetMessage toClient = MakeMessage(0x1002, {3});
    ServerSide().SendNetworkDatagramMessage(toClient);
    // The sink holds the messages of both directions and its count goes on rising, so the reply is
    // the second entry.
    ASSERT_TRUE(WaitForReceived(2));
    EXPECT_EQ(mSink->mReceived[1].mConnectionId, kClientId);
    EXPECT_EQ(mSink->mReceived[1].mMethod, 0x1002);
}

TEST_F(cConnectionThreadTest, ALargeBurstArrivesCompleteAndInOrder)
{
    constexpr ULONG kMessages = 2000;
    constexpr UWORD kLength = 8192;
    ASSERT_NO_FATAL_FAILURE(ConnectPair());

    // Rebuilds a message from its index, so 16 MB need not be kept for comparison. Byte 300 of
    // message 10 is (70 + 300) mod 256 = 114; the first two bytes then take the message number.
    const auto payload = [](ULONG index) {
        tBytes data(kLength);
        for (UWORD offset = 0; offset < kLength; ++offset)
        {
            data[offset] = static_cast<UBYTE>(index * 7 + offset);
        }
        data[0] = static_cast<UBYTE>(index >> 8);
        data[1] = static_cast<UBYTE>(index);
        return data;
    };
    for (ULONG index = 0; index < kMessages; ++index)
    {
        mClient->SendNetworkMessage(MakeMessage(0x1000, payload(index)));
    }

    ASSERT_TRUE(WaitForReceived(kMessages, kBurstTimeOut)) << mSink->mReceived.size() << " arrived";
    ASSERT_EQ(mSink->mReceived.size(), kMessages);
    for (ULONG index = 0; index < kMessages; ++index)
    {
        // Fatal, so the first wrong message stops the loop; one lost message would otherwise make
        // each later one fail as well.
        ASSERT_EQ(mSink->mReceived[index].mData, Bytes(payload(index))) << "message " << index;
    }
}

TEST_F(cConnectionThreadTest, AnEndFromOnePeerEndsTheOtherAfterEveryFrameAndIsReportedOnce)
{
    ASSERT_NO_FATAL_FAILURE(ConnectPair());
    constexpr UBYTE kFrames = 100;
    for (UBYTE index = 0; index < kFrames; ++index)
    {
        mClient->SendNetworkMessage(MakeMessage(0x1000, tBytes(500, index)));
    }
    // The teardown says "BYE" behind the frames just queued.
    mClient.reset();

    ASSERT_TRUE(WaitUntil([&] { return !mServerDisconnections.empty(); }));
    // The end has been reported, yet received messages may still be on their way to the sink, so
    // they are waited for separately.
    ASSERT_TRUE(WaitForReceived(kFrames));
    ASSERT_EQ(mSink->mReceived.size(), kFrames);
    for (UBYTE index = 0; index < kFrames; ++index)
    {
        EXPECT_EQ(mSink->mReceived[index].mData, Bytes(tBytes(500, index)));
    }

    // The server side also sees its socket close; what that reports must reach this thread first.
    QAbstractSocket::SocketState state = QAbstractSocket::ConnectedState;
    ASSERT_TRUE(WaitUntil([&] {
        OnServerThread([&](QTcpSocket* socket) { state = socket != nullptr ? socket->state() : state; });
        return state == QAbstractSocket::UnconnectedState;
    }));
    // An action that does nothing, used as a barrier: when it returns, the server thread has got
    // through what was queued before it. processEvents then delivers what that thread sent to this
    // one.
    OnServerThread([](QTcpSocket*) {});
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Both the "BYE" and the closing socket could report the end; the list must hold one entry all
    // the same.
    EXPECT_EQ(mServerDisconnections, std::vector<UWORD>{kServerId});
    mServerControllers.clear();
    // The two texts do not overlap, since the server's line has " - Server Side" between address
    // and "Disconnected". Each side is therefore counted on its own.
    EXPECT_EQ(Logger().Count("127.0.0.1 Disconnected (JVNet)"), 1u);
    EXPECT_EQ(Logger().Count("127.0.0.1 - Server Side Disconnected (JVNet)"), 1u);
}

TEST_F(cConnectionThreadTest, ALostPeerIsCutOffWithoutBye)
{
    // The orderly round is the control: it shows that "BYE" would be seen here, so its absence in
    // the lost round means something.
    for (const bool lost : {false, true})
    {
        SCOPED_TRACE(lost ? "lost" : "orderly");
        cDescriptorServer rawServer;
        QTcpSocket serverSide;
        ASSERT_NE(ConnectClientToRawServer(rawServer, serverSide), 0);

        // Has to be set before the controller is destroyed, as the teardown decides by it whether
        // to say "BYE".
        mClient->SetHasLostComms(lost);
        mClient.reset();
        QByteArray after;
        ASSERT_TRUE(WaitUntil([&] {
            after += serverSide.readAll();
            return serverSide.state() == QAbstractSocket::UnconnectedState;
        }));
        // Bytes may have arrived between the last read and the change of state, so the socket is
        // read once more.
        after += serverSide.readAll();
        EXPECT_EQ(after, lost ? QByteArray() : kByeFrame);
    }
}

TEST_F(cConnectionThreadTest, ATemporarySocketErrorOnTheServerSideDoesNotStopTransmission)
{
    ASSERT_NO_FATAL_FAILURE(ConnectPair());
    bool reported = false;
    OnServerThread([&](QTcpSocket* socket) {
        if (socket != nullptr)
        {
            // Raises the signal by hand on the socket's own thread, where a real error would raise
            // it too. The link itself stays intact, so what follows depends just on how the
            // connection handles the signal.
            emit socket->errorOccurred(QAbstractSocket::TemporaryError);
            reported = true;
        }
    });
    // Without a socket nothing would have been raised, and the rest of the test would pass without
    // testing anything.
    ASSERT_TRUE(reported);

    ServerSide().SendNetworkMessage(Marker(7));
    ASSERT_TRUE(WaitForReceived(1));
    EXPECT_EQ(mSink->mReceived[0].mConnectionId, kClientId);
    EXPECT_TRUE(mClientDisconnections.empty());
}

TEST_F(cConnectionThreadTest, ASocketTheServerSideCannotAdoptEndsTheConnectionAtOnce)
{
    std::vector<UWORD> disconnections;
    {
        // -1 is not a valid descriptor, so adopting it has to fail. The inner scope destroys the
        // controller before the log and the list are checked, which brings in whatever the
        // teardown adds.
        cServerConnectionThreadController controller(3, -1);
        controller.DontRegisterForLostComms();
        QObject::connect(&controller, &cConnectionThreadControllerBase::ConnectionThreadDisconnected,
                         [&](UWORD connectionId) { disconnections.push_back(connectionId); });
        controller.Start();
        ASSERT_TRUE(WaitUntil([&] { return !disconnections.empty(); }));
        EXPECT_TRUE(controller.WasSocketErrorReported());
        EXPECT_EQ(controller.GetRemoteAddress(), QHostAddress());
    }
    EXPECT_EQ(disconnections, std::vector<UWORD>{3});
    EXPECT_EQ(Logger().Count("Connection made from"), 0u);
    EXPECT_EQ(Logger().Count(" - Server Side Disconnected (JVNet)"), 1u);
}

TEST_F(cConnectionThreadTest, TheServerAnswersHelloWithTheUdpPortOfItsConnectionId)
{
    struct sCase
    {
        UWORD mConnectionId;
        UWORD mUdpPort;
    };
    // Both ports are 51324 plus the connection ID: 1 gives 51325 and 70 gives 51394.
    const sCase cases[] = {{1, 51325}, {70, 51394}};
    for (const sCase& testCase : cases)
    {
        SCOPED_TRACE(testCase.mConnectionId);
        // Ends the previous row's connection. ConnectRawClient waits for a non-empty list, so an
        // old controller left in it would be mistaken for the new one.
        mServerControllers.clear();
        ASSERT_NO_FATAL_FAILURE(StartServer(testCase.mConnectionId));
        QTcpSocket raw;
        ASSERT_NO_FATAL_FAILURE(ConnectRawClient(raw));
        QUdpSocket rawUdp;
        // The port this socket gets goes into the hello; it is where the server will send its
        // datagrams.
        ASSERT_TRUE(rawUdp.bind(QHostAddress(QHostAddress::LocalHost), 0));

        raw.write(UtilFrame(Greeting(0x01, 3, rawUdp.localPort())));
        // The acknowledgement also shows that the hello has been taken, so the server knows the
        // raw peer's port before the datagram is sent below.
        EXPECT_EQ(ReadFrom(raw, 8), UtilFrame(Greeting(0x02, 3, testCase.mUdpPort)));

        const cJVNetMessage message = MakeMessage(0x1000, {9});
        ServerSide().SendNetworkDatagramMessage(message);
        quint16 senderPort = 0;
        EXPECT_EQ(NextDatagram(rawUdp, nullptr, &senderPort), Frame(message));
        // The datagram has to leave from the port that was announced, since the far side may
        // filter by it, as the client does in a later test.
        EXPECT_EQ(senderPort, testCase.mUdpPort);
        raw.abort();
    }
}

TEST_F(cConnectionThreadTest, TheServerFallsBackToAFreeUdpPortWhenItsOwnIsTaken)
{
    QUdpSocket blocker;
    // Holds the port that connection ID 1 would use, on all IPv4 addresses and without sharing, so
    // the server's bind must fail.
    ASSERT_TRUE(blocker.bind(QHostAddress(QHostAddress::AnyIPv4), 51325, QAbstractSocket::DontShareAddress));
    ASSERT_NO_FATAL_FAILURE(StartServer(1));
    QTcpSocket raw;
    ASSERT_NO_FATAL_FAILURE(ConnectRawClient(raw));
    QUdpSocket rawUdp;
    ASSERT_TRUE(rawUdp.bind(QHostAddress(QHostAddress::LocalHost), 0));

    raw.write(UtilFrame(Greeting(0x01, 3, rawUdp.localPort())));
    const QByteArray ack = ReadFrom(raw, 8);
    // Checked before the bytes are indexed. The port cannot be known in advance, so the frame is
    // checked in parts and the port decoded from it.
    ASSERT_EQ(ack.size(), 8);
    EXPECT_EQ(ack.left(3), Bytes({0xE0, 0x00, 0x04}));
    EXPECT_EQ(ack.mid(3, 2), Bytes({0x02, 0x03}));
    const UWORD port = static_cast<UWORD>((static_cast<UBYTE>(ack[5]) << 8) | static_cast<UBYTE>(ack[6]));
    EXPECT_NE(port, 0);
    EXPECT_NE(port, 51325);
    EXPECT_EQ(Logger().Count("UDP Bind on 51325 Failed. Trying to use ephemeral port"), 1u);

    const cJVNetMessage message = MakeMessage(0x1000, {9});
    ServerSide().SendNetworkDatagramMessage(message);
    quint16 senderPort = 0;
    EXPECT_EQ(NextDatagram(rawUdp, nullptr, &senderPort), Frame(message));
    // The acknowledgement must announce the fallback port, not the one that was wanted; a datagram
    // arriving from it shows that the two agree.
    EXPECT_EQ(senderPort, port);
}

TEST_F(cConnectionThreadTest, AHelloOfAnotherVersionOpensNoUdpConnection)
{
    ASSERT_NO_FATAL_FAILURE(StartServer(1));
    QTcpSocket raw;
    ASSERT_NO_FATAL_FAILURE(ConnectRawClient(raw));

    raw.write(UtilFrame(Greeting(0x01, 2, 60000)) + Frame(Marker(1)));
    ASSERT_TRUE(WaitForReceived(1));
    EXPECT_EQ(Logger().Count("Connection attmepted from unit using protocol version 2, no UDP connection established"),
              1u);

    // A HELLO ACK, had there been one, would come before this.
    const cJVNetMessage message = MakeMessage(0x1000, {4});
    ServerSide().SendNetworkMessage(message);
    EXPECT_EQ(ReadFrom(raw, Frame(message).size()), Frame(message));
    // 51325 is the port for connection ID 1. Had the refused hello opened a UDP socket, it would
    // be sitting there.
    EXPECT_TRUE(IsUdpPortFree(51325));
}

TEST_F(cConnectionThreadTest, AHelloAckOfAnotherVersionLeavesTheClientsUdpPathShut)
{
    cDescriptorServer rawServer;
    QTcpSocket serverSide;
    const UWORD clientUdpPort = ConnectClientToRawServer(rawServer, serverSide);
    ASSERT_NE(clientUdpPort, 0);
    QUdpSocket rawUdp;
    ASSERT_TRUE(rawUdp.bind(QHostAddress(QHostAddress::LocalHost), 0));

    serverSide.write(UtilFrame(Greeting(0x02, 4, rawUdp.localPort())) + Frame(Marker(1)));
    ASSERT_TRUE(WaitForReceived(1));
    EXPECT_EQ(Logger().Count("CONNECTION HELLO received with version: 4 should be 3"), 1u);
    const cJVNetMessage unsent = MakeMessage(0x1000, {1});
    // Sent while the path should still be shut. Nothing can be waited for here; the proof comes
    // below, when the first datagram to arrive is the second message.
    mClient->SendNetworkDatagramMessage(unsent);

    // A correct acknowledgement on the same connection still opens the path, so the earlier wrong
    // version did no lasting harm.
    serverSide.write(UtilFrame(Greeting(0x02, 3, rawUdp.localPort())) + Frame(Marker(2)));
    ASSERT_TRUE(WaitForReceived(2));
    const cJVNetMessage sent = MakeMessage(0x1000, {2});
    mClient->SendNetworkDatagramMessage(sent);
    quint16 senderPort = 0;
    // Checks the first datagram the socket receives. Had the earlier message gone out, it would be
    // lying in front of this one.
    EXPECT_EQ(NextDatagram(rawUdp, nullptr, &senderPort), Frame(sent));
    EXPECT_EQ(senderPort, clientUdpPort);
}

TEST_F(cConnectionThreadTest, TheClientTakesDatagramsOnlyFromThePortInTheHelloAck)
{
    cDescriptorServer rawServer;
    QTcpSocket serverSide;
    const UWORD clientUdpPort = ConnectClientToRawServer(rawServer, serverSide);
    ASSERT_NE(clientUdpPort, 0);
    QUdpSocket rawUdp;
    ASSERT_TRUE(rawUdp.bind(QHostAddress(QHostAddress::LocalHost), 0));
    serverSide.write(UtilFrame(Greeting(0x02, 3, rawUdp.localPort())) + Frame(Marker(1)));
    ASSERT_TRUE(WaitForReceived(1));

    QUdpSocket stranger;
    ASSERT_TRUE(stranger.bind(QHostAddress(QHostAddress::LocalHost), 0));
    const QHostAddress loopback(QHostAddress::LocalHost);
    // The stranger sends first, from the same address but another port, so just the port can tell
    // the two senders apart.
    stranger.writeDatagram(Frame(MakeMessage(0x1000, {0x0E})), loopback, clientUdpPort);
    rawUdp.writeDatagram(Frame(MakeMessage(0x1000, {0x0A})), loopback, clientUdpPort);
    ASSERT_TRUE(WaitForReceived(2));
    // One more round trip over TCP gives a stray datagram time to show up before the count is
    // checked.
    serverSide.write(Frame(Marker(2)));
    ASSERT_TRUE(WaitForReceived(3));

    // The first marker, the datagram 0x0A and the second marker. 0x0E from the stranger would have
    // made it four.
    ASSERT_EQ(mSink->mReceived.size(), 3u);
    EXPECT_EQ(mSink->mReceived[1].mData, Bytes({0x0A}));
    EXPECT_EQ(mSink->mReceived[1].mConnectionId, kClientId);
    EXPECT_EQ(mSink->mReceived[2].mMethod, kMarkerMethod);
}

TEST_F(cConnectionThreadTest, HostNamesResolveAsDottedAddressesOrThroughTheUnitFinder)
{
    // mFinder installs the fake finder for the row, and mClosedPort aims at a port nobody listens
    // on. A null mTrace leaves the log unchecked.
    struct sCase
    {
        const char* mHost;
        bool mFinder;
        bool mClosedPort;
        bool mConnected;
        bool mResolved;
        int mSocketErrorValue;
        const char* mTrace;
    };
    // A dotted address needs no finder; other names resolve just if the finder knows them. An
    // unresolved name is not a socket error and leaves the value at -2, whereas a refused
    // connection counts as resolved and carries Qt's error code.
    const sCase cases[] = {
        {"127.0.0.1", false, false, true, true, -2, "Connection made to 127.0.0.1 (JVNet)"},
        {"a.b.c.d", true, false, true, true, -2, "Connection made to a.b.c.d (JVNet)"},
        {"a.b.c.d", false, false, false, false, -2, nullptr},
        {"Stage Box", true, false, false, false, -2, nullptr},
        {"127.0.0.1", false, true, false, true, QAbstractSocket::ConnectionRefusedError,
         "TCP Connection Failed: \"Connection refused\" -- \"127.0.0.1\""},
    };
    cDescriptorServer rawServer;
    ASSERT_TRUE(rawServer.listen(QHostAddress(QHostAddress::LocalHost), 0));
    UWORD closedPort = 0;
    {
        // Listens briefly to obtain a port number from the system, then closes at the end of the
        // scope, so a connection to that port is refused.
        QTcpServer closed;
        ASSERT_TRUE(closed.listen(QHostAddress(QHostAddress::LocalHost), 0));
        closedPort = closed.serverPort();
    }
    cFakeUnitFinder finder;
    finder.mUnits[QStringLiteral("a.b.c.d")] = QHostAddress(QHostAddress::LocalHost);

    UWORD connectionId = 10;
    for (const sCase& testCase : cases)
    {
        SCOPED_TRACE(std::string(testCase.mHost) + (testCase.mFinder ? " with a finder" : ""));
        Logger().Clear();
        cUnitFinderInterface::SetInstance(testCase.mFinder ? &finder : nullptr);
        // The finder outlives the rows and its list keeps growing, so a row compares with the
        // count before its own attempt: exactly one question more.
        const size_t asked = finder.Asked().size();

        mClient = StartClient(testCase.mHost, testCase.mClosedPort ? closedPort : rawServer.serverPort(),
                              ++connectionId);
        EXPECT_EQ(mClient->IsSocketConnected(), testCase.mConnected);
        EXPECT_EQ(mClient->DidHostNameResolve(), testCase.mResolved);
        EXPECT_EQ(mClient->GetSocketErrorValue(), testCase.mSocketErrorValue);
        if (testCase.mTrace != nullptr)
        {
            EXPECT_EQ(Logger().Count(testCase.mTrace), 1u);
        }
        if (testCase.mFinder)
        {
            EXPECT_EQ(finder.Asked().size(), asked + 1);
            EXPECT_EQ(finder.Asked().back(), QString::fromLatin1(testCase.mHost));
        }
        if (testCase.mConnected)
        {
            EXPECT_TRUE(WaitUntil([&] { return !rawServer.mDescriptors.empty(); }));
            EXPECT_EQ(mClient->GetRemoteAddress(), QHostAddress(QHostAddress::LocalHost));
        }
        // The connection ends before the finder is withdrawn, so its thread cannot be in a look-up
        // at that moment.
        mClient.reset();
        cUnitFinderInterface::SetInstance(nullptr);
    }
}

TEST_F(cConnectionThreadTest, AnAbortEndsAnAttemptThatIsStillPending)
{
    // A listener with a backlog of one that never accepts: once one connection
    // waits in its queue, further handshakes go unanswered.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    // Linux lets a connection wait as long as the queue is not longer than the backlog, so 0
    // leaves room for exactly one.
    ASSERT_EQ(::listen(listener, 0), 0);
    socklen_t length = sizeof(address);
    // The bind used port 0; this asks which port the system chose.
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const UWORD port = ntohs(address.sin_port);

    QTcpSocket filler;
    filler.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
    // The kernel completes this handshake without an accept, so the filler becomes connected and
    // takes up the one place in the queue.
    ASSERT_TRUE(WaitUntil([&] { return filler.state() == QAbstractSocket::ConnectedState; }));

    // Started without waiting: the attempt gets no answer, so waiting for its outcome here would
    // keep the abort from being called.
    mClient = StartClient("127.0.0.1", port, kClientId, false);
    mClient->AbortPendingConnectionAttempt();
    // Returns because the abort gave the attempt an outcome. The checks below show what kind: the
    // name was resolved, no connection was made and no socket error was recorded.
    mClient->WaitForSocketAttemptingConnection();
    EXPECT_FALSE(mClient->IsSocketConnected());
    EXPECT_TRUE(mClient->DidHostNameResolve());
    EXPECT_EQ(mClient->GetSocketErrorValue(), -2);

    mClient.reset();
    filler.abort();
    ::close(listener);
    // A connection that was never made must not be logged as disconnected when its controller
    // goes.
    EXPECT_EQ(Logger().Count("Disconnected (JVNet)"), 0u);
}
// ---------------------------------------------------------------- a peer that stops reading

// Plain sockets that play other units against the real connection table, registry and TCP
// server of this process. Each runs on a thread of its own, as a far unit would.
namespace nSlowPeer
{
constexpr const char* kTargetName = "Slow Peer Target";
// Small, so that a few megabytes of finds overflow it; the program's bound is far larger.
constexpr ULONG kTestBound = 64 << 10;
// 6,291,456 bytes, against a bound of 65,536.
constexpr size_t kFloodBytes = 6 << 20;
constexpr int kAnswerTimeOutMilliseconds = 30000;
constexpr int kCloseTimeOutMilliseconds = 15000;
// The flood's answers go through the registry one by one under the sanitiser on a loaded machine.
constexpr auto kCutTimeOut = std::chrono::seconds(120);

// The object the peers find; it notes the ends of connections that the registry passes on.
class cTarget : public cNetObject
{
public:
    cTarget() : cNetObject(kTargetName, 0) {}
    // Unregisters while the mutex and the list still exist, as members are destroyed after the
    // destructor's body.
    ~cTarget() override { Unregister(); }

    void ConnectionTerminated(UWORD connectionId, bool lostComms) override
    {
        // The base class handles the end first; then it is noted in the form "2 lost" or "2
        // ended", which the test compares as text.
        cNetObject::ConnectionTerminated(connectionId, lostComms);
        std::lock_guard<std::mutex> guard(mLock);
        mTerminated.push_back(std::to_string(connectionId) + (lostComms ? " lost" : " ended"));
    }
    std::vector<std::string> Terminated()
    {
        std::lock_guard<std::mutex> guard(mLock);
        return mTerminated;
    }

private:
    std::mutex mLock;
    std::vector<std::string> mTerminated;
};

using nRawJVNetPeer::ConnectRaw;
using nRawJVNetPeer::cRawSocket;
using nRawJVNetPeer::Hello;
using nRawJVNetPeer::WriteAll;

// A find of the target for the registry of the far side, as a seek object sends it.
QByteArray Find()
{
    // Connection ID and destination are both zero; the target's name travels as the message's
    // data.
    cJVNetMessage message;
    message.mConnectionId = 0;
    message.mDestination = 0;
    message.mSource = 0x0042;
    message.mMethod = M_REG_FIND_OBJECT;
    message.AppendDataBufferString(kTargetName);
    return Frame(message);
}

// Whether the far end closed the socket within the time-out (end of stream or reset), without reading it.
bool ClosedByPeer(int descriptor)
{
    // POLLRDHUP reports the far end's close even when unread data lies in front of it, which a
    // plain read would have to work through first. POLLHUP and POLLERR are reported without being
    // asked for and cover a reset. A time-out gives false.
    pollfd entry = {descriptor, POLLRDHUP, 0};
    return poll(&entry, 1, kCloseTimeOutMilliseconds) == 1 && (entry.revents & (POLLRDHUP | POLLHUP | POLLERR));
}

// Reads the replies of the far side and counts the finds it answered.
class cReplyReader : public cConnectionBase
{
public:
    void SendMessage(const cJVNetMessage&) override {}
    void SendMessage(const UBYTE*, UWORD) override {}
    void UtilMessageReceived(UBYTE*, UWORD) override {}
    void CheckDisconnectMessage(UBYTE*, UWORD) override {}
    void JVNetMessageReceived(cJVNetMessage& message) override
    {
        // Counts just an OK reply with two bytes of data, so other traffic on the connection is
        // not taken for an answer.
        mFound += message.mMethod == M_REPLY_OK && message.GetLength() == 2 ? 1 : 0;
    }
    int mFound = 0;
};

// A unit that greets, then asks for the target again and again, each time waiting for its answer.
class cAnsweringPeer
{
public:
    ~cAnsweringPeer() { Stop(); }

    // The greeting is written before the thread starts, so it precedes the first find. After a
    // failure the descriptor may be open; Stop, which the destructor calls, closes it.
    bool Start(UWORD port)
    {
        mDescriptor = ConnectRaw(port);
        if (mDescriptor < 0 || !WriteAll(mDescriptor, Hello()))
        {
            return false;
        }
        mThread = std::thread([this] { Run(); });
        return true;
    }
    // The thread is joined before the descriptor is closed, because it may still be polling or
    // reading it; the join can thus last until the current answer comes or times out. A second
    // call finds nothing to do, so the destructor can follow an explicit Stop.
    void Stop()
    {
        mStop = true;
        if (mThread.joinable())
        {
            mThread.join();
        }
        if (mDescriptor >= 0)
        {
            close(mDescriptor);
            mDescriptor = -1;
        }
    }
    int Answers() const { return mAnswers.load(); }
    bool Failed() const { return mFailed.load(); }

private:
    void Run()
    {
        // Lives as long as the thread, so a reply split over two chunks can be put together across
        // calls.
        cReplyReader reader;
        const QByteArray find = Find();
        while (!mStop && WriteAll(mDescriptor, find))
        {
            // Strictly one find at a time: the next is sent after the answer to this one, so the
            // count rises just while the far side keeps answering.
            const int wanted = reader.mFound + 1;
            while (reader.mFound < wanted)
            {
                pollfd entry = {mDescriptor, POLLIN, 0};
                UBYTE chunk[4096];
                // A time-out gives -1 and a closed connection 0; both count as a failure, since a
                // peer that reads should be neither cut off nor left waiting.
                const ssize_t count = poll(&entry, 1, kAnswerTimeOutMilliseconds) == 1
                                          ? recv(mDescriptor, chunk, sizeof(chunk), 0)
                                          : -1;
                if (count <= 0)
                {
                    mFailed = true;
                    return;
                }
                reader.MessageReceived(chunk, ULONG(count));
            }
            mAnswers = reader.mFound;
        }
        // The loop ends either because Stop was called or because a write failed; just the second
        // is a failure.
        mFailed = !mStop;
    }

    int mDescriptor = -1;
    std::thread mThread;
    std::atomic<bool> mStop{false};
    std::atomic<bool> mFailed{false};
    std::atomic<int> mAnswers{0};
};
} // namespace nSlowPeer

// However much it has left unread, a peer sees an immediate end at once: a close would leave the
// unread bytes queued in the kernel with the end behind them, for as long as the peer does not read.
TEST_F(cTCPConnectionTest, AnImmediateEndReachesAPeerThatIsNotReading)
{
    ASSERT_TRUE(mServer.listen(QHostAddress(QHostAddress::LocalHost), 0));
    // The second argument keeps the peer's receive buffer small, so little of what is sent can
    // leave this side.
    const nSlowPeer::cRawSocket peer(nSlowPeer::ConnectRaw(mServer.serverPort(), 4096));
    ASSERT_GE(peer.Descriptor(), 0);
    ASSERT_TRUE(WaitUntil([&] { return !mServer.mDescriptors.empty(); }));
    mSocket = std::make_unique<QTcpSocket>();
    ASSERT_TRUE(mSocket->setSocketDescriptor(mServer.TakeDescriptor()));
    mConnection = std::make_unique<cTCPConnection>(*mSocket, kConnectionId);
    const cJVNetMessage message = MakeMessage(0x1000, tBytes(8192, 0x5A));
    // 1000 messages of 8192 bytes, 8,192,000 bytes in all, far more than the peer's buffer holds.
    for (int i = 0; i < 1000; ++i)
    {
        mConnection->SendMessage(message);
    }
    // Handed to the kernel until it takes no more (the rest then waits in the queue): many
    // times what the peer's buffer takes, so most of it waits here.
    ASSERT_TRUE(WaitUntil([&] {
        int unsent = 0;
        return ioctl(int(mSocket->socketDescriptor()), SIOCOUTQ, &unsent) == 0 && unsent > 0 &&
               !TransmitQueueIsEmpty(*mConnection);
    }));

    mConnection->TCPDisconnect(true);
    // As the connection worker ends: the connection, then its socket.
    mConnection.reset();
    mSocket.reset();
    // The peer has still not read a byte, so the end has to overtake the data in front of it
    // within the time limit.
    EXPECT_TRUE(nSlowPeer::ClosedByPeer(peer.Descriptor()));
}

// The program as it runs: the connection table with its TCP server, the registry and the
// syscall thread, and an object to find; the transmit-queue bound made small.
class cSlowPeerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        Logger().Clear();
        // The setting applies to connections made afterwards, so it comes before the table and
        // server that create them.
        cTCPConnection::SetTransmitQueueBoundOfNewConnections(nSlowPeer::kTestBound);
        mTable = InitialiseSyscallWithConnectionTable();
        ASSERT_NE(mTable, nullptr);
        QObject::connect(mTable, &cNetworkConnection::LostComms, [this](UWORD id, std::string host) {
            // Locked, as Lost is, so the list stays consistent whichever thread emits the signal.
            std::lock_guard<std::mutex> guard(mLock);
            mLost.push_back(std::to_string(id) + " " + host);
        });
        {
            // Held while the syscall thread object and the target are created, and released at the
            // end of this scope, before StartSyscall.
            cSyscallMessagesPollLocker pollLock;
            mSyscallThread = std::make_unique<cSyscallThread>();
            mTarget = std::make_unique<nSlowPeer::cTarget>();
        }
        mSyscallThread->StartSyscall();
        // Started last, so a peer cannot connect before the registry and the target are there to
        // answer it.
        mServer = std::make_unique<cJVNetTCPServer>(true, nullptr, 0);
        ASSERT_TRUE(mServer->isListening());
    }

    void TearDown() override
    {
        // The reverse of the set-up: first no new connections, then the syscall thread stops, then
        // the table goes, with the target released by the function passed along.
        mServer.reset();
        mSyscallThread->QuitSyscallAndWait();
        UninitialiseSyscallWithConnectionTable(mSyscallThread, [this] { mTarget.reset(); });
        // The bound is static and outlives the fixture, so the default has to be put back for the
        // tests that follow.
        cTCPConnection::SetTransmitQueueBoundOfNewConnections(cConnectionBaseQt::kDefaultTransmitQueueBound);
    }

    std::vector<std::string> Lost()
    {
        std::lock_guard<std::mutex> guard(mLock);
        return mLost;
    }

    cNetworkConnection* mTable = nullptr;
    std::unique_ptr<cSyscallThread> mSyscallThread;
    std::unique_ptr<nSlowPeer::cTarget> mTarget;
    std::unique_ptr<cJVNetTCPServer> mServer;
    std::mutex mLock;
    std::vector<std::string> mLost;
};

// A peer that greets, sends megabytes of finds without reading a byte of the answers and then
// falls silent is cut off once its queue is full, as a lost one; a peer that reads is answered
// all along, and after.
TEST_F(cSlowPeerTest, APeerThatStopsReadingIsCutOffAtTheBoundWhileOthersAreAnswered)
{
    using namespace nSlowPeer;
    cAnsweringPeer answering;
    ASSERT_TRUE(answering.Start(mServer->serverPort()));
    // Three answers show that finds work before the flood starts. They also show this peer was
    // connected first, which leaves ID 2 to the flooder in the texts below.
    ASSERT_TRUE(WaitUntil([&] { return answering.Answers() >= 3; })) << answering.Answers();

    // Its own receive buffer small, so that the answers it leaves pile up here rather than there.
    const cRawSocket flooderSocket(ConnectRaw(mServer->serverPort(), 4096));
    const int flooder = flooderSocket.Descriptor();
    ASSERT_GE(flooder, 0);
    // Both connections are in the table before the flood starts, so the later drop to one is the
    // flooder's going.
    ASSERT_TRUE(WaitUntil([&] { return mTable->GetNumberOfConnections() == 2; }));
    // Sent whole, or cut off on its way: either way it reads nothing.
    std::thread flood([&] {
        QByteArray finds = Hello();
        while (size_t(finds.size()) < kFloodBytes)
        {
            finds += Find();
        }
        // The result is ignored on purpose: being cut off in the middle of the write is one of the
        // expected outcomes.
        WriteAll(flooder, finds);
    });
    const int answersBeforeFlood = answering.Answers();

    const bool cut = WaitUntil([&] { return !Lost().empty(); }, kCutTimeOut);
    // Joined before the assertion that may leave the test. A connection that has been cut makes
    // the write fail, so the thread does not hang on a peer that will no longer read.
    flood.join();
    ASSERT_TRUE(cut) << Logger().Count("Transmit queue of connection 2 is full");
    // The whole list is compared, so the test also fails if the answering peer was lost along with
    // the flooder.
    EXPECT_EQ(Lost(), (std::vector<std::string>{"2 127.0.0.1"}));
    EXPECT_EQ(Logger().Count("Transmit queue of connection 2 is full"), 1u);
    EXPECT_EQ(Logger().Count("bound " + std::to_string(kTestBound) + " bytes"), 1u);
    EXPECT_TRUE(ClosedByPeer(flooder));
    EXPECT_TRUE(WaitUntil([&] { return mTable->GetNumberOfConnections() == 1; }));
    // The end reaches objects through the registry as lost, not as an orderly end.
    EXPECT_EQ(mTarget->Terminated(), (std::vector<std::string>{"2 lost"}));

    // Answered while the flood was handled, and still answered now.
    EXPECT_GT(answering.Answers(), answersBeforeFlood);
    const int answersAtCut = answering.Answers();
    // Stops waiting as soon as the answering peer fails, so a failure shows at once through the
    // next check and not through a time-out.
    EXPECT_TRUE(WaitUntil([&] { return answering.Answers() >= answersAtCut + 3 || answering.Failed(); }));
    EXPECT_FALSE(answering.Failed());
    answering.Stop();
}
} // namespace
