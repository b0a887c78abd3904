// The TCP MIDI server's connections over real TCP on 127.0.0.1, with the
// server on the test's own thread so that its slots can be looked at between
// ticks: the 1024-byte share of a tick, slot reuse, sockets without send
// coalescing, a client that reads nothing, and a failure to listen.
#include "StageBox/Core/TCPMidiServer.h"

#include "Common/MIDI/MIDIManager.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/SystemBuilder.h"
#include "StageBox/Core/SocketMIDISendReceiver.h"
#include "StageBox/Core/TCPMidiServerThread.h"
#include "tests/Support/RecordingEventLogger.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

using namespace nSyscallTest;

namespace
{
constexpr int kWaitMs = int(std::chrono::duration_cast<std::chrono::milliseconds>(kTimeOut).count());

class TCPMidiConnectionsTest : public cSyscallThreadFixture
{
protected:
    void CreateNetObjects() override
    {
        SetSystemBuilder(new cSystemBuilder("JVNet System Builder", 0, 40,
                                            cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT,
                                            nullptr));
        // A plain manager stands for the engine's: it relays what it is sent to its other links.
        mEngine = std::make_unique<cMIDIManager>(cSocketMIDISendReceiver::kEngineManagerName, nullptr, 3);
        mSurfaceLog = std::make_shared<cRecordLog>();
        mSurface = std::make_unique<cLockedRecordingObject>("Surface MIDI", mSurfaceLog);
        mEngine->AddObjectToInformList(kLocalConnection, mSurface->GetHandle(), cMIDIManager::OFF_NODE_MIDI,
                                       cMIDIManager::OFF_NODE_MIDI, 0, 0, false);
    }
    void DestroyNetObjects() override
    {
        mSurface.reset();
        mEngine.reset();
    }
    void TearDown() override
    {
        mClients.clear();
        mServer.reset();
        cSyscallThreadFixture::TearDown();
    }

    void StartServer()
    {
        mServer = std::make_unique<cTCPMidiServer>(nullptr, QHostAddress(QHostAddress::LocalHost));
        ASSERT_TRUE(mServer->isListening());
    }

    // Runs the server's events until the condition holds; false when the time-out passes first.
    // Ticking also runs the system builder, which makes the links.
    bool PumpUntil(const std::function<bool()>& condition, bool tick = false)
    {
        const auto deadline = std::chrono::steady_clock::now() + kTimeOut;
        while (!condition())
        {
            if (std::chrono::steady_clock::now() > deadline)
            {
                return condition();
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            if (tick && !Tick())
            {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // A client connected on loopback, once its slot holds a connection whose manager is linked; a
    // finished connection taken back from the slot has taken its manager's link with it.
    QTcpSocket& Connect(UBYTE expectedSlot, bool reclaiming = false)
    {
        const int links = EngineLinks() + (reclaiming ? 0 : 1);
        // Watched by QPointer, not by address: the new connection may be given the old one's address.
        const QPointer<cSocketMIDISendReceiver> before = mServer->GetConnection(expectedSlot);
        mClients.push_back(std::make_unique<QTcpSocket>());
        QTcpSocket& client = *mClients.back();
        client.connectToHost(QHostAddress::LocalHost, cTCPMidiServer::kPort);
        EXPECT_TRUE(client.waitForConnected(kWaitMs)) << client.errorString().toStdString();
        EXPECT_TRUE(PumpUntil([&] {
            cSocketMIDISendReceiver* const now = mServer->GetConnection(expectedSlot);
            return now != nullptr && (before.isNull() || now != before.data());
        })) << "slot " << int(expectedSlot);
        // A taken-back slot's old link goes when the engine hears of the deletion, so the engine's count
        // alone can look complete early; the new manager's own side says its link is made.
        EXPECT_TRUE(PumpUntil([&] { return ManagerLinks(expectedSlot) == 1 && EngineLinks() == links; }, true))
            << "the client's manager is linked";
        return client;
    }

    int EngineLinks()
    {
        cSyscallMessagesPollLocker pollLock;
        return mEngine->GetNumberOfInformListItems(cMIDIManager::OFF_NODE_MIDI);
    }

    int ManagerLinks(UBYTE slot)
    {
        cSocketMIDISendReceiver* const connection = mServer->GetConnection(slot);
        cSyscallMessagesPollLocker pollLock;
        return connection != nullptr ? connection->GetManager()->GetNumberOfInformListItems(cMIDIManager::OFF_NODE_MIDI)
                                     : -1;
    }

    static UWORD HandleOf(const char* name)
    {
        cSyscallMessagesPollLocker pollLock;
        return gRegistryRouter->GetHandle(name);
    }

    bool Tick()
    {
        cJVNetMessage tick = MakeMessage(kRegistryHandle, M_REG_TICK);
        gRegistryRouter->PostLocalMessage(tick);
        return Flush();
    }

    // The off-node MIDI messages the surface's stand-in was sent, one entry per message.
    std::vector<QByteArray> SurfaceMessages() const
    {
        std::vector<QByteArray> messages;
        for (const sRecord& record : mSurfaceLog->Snapshot())
        {
            if (record.mKind == sRecord::MESSAGE && record.mMethod == cMIDIManager::OFF_NODE_MIDI)
            {
                messages.emplace_back(reinterpret_cast<const char*>(record.mData.data()), int(record.mData.size()));
            }
        }
        return messages;
    }

    std::unique_ptr<cMIDIManager> mEngine;
    std::shared_ptr<cRecordLog> mSurfaceLog;
    std::unique_ptr<cLockedRecordingObject> mSurface;
    std::unique_ptr<cTCPMidiServer> mServer;
    std::vector<std::unique_ptr<QTcpSocket>> mClients;
};

TEST_F(TCPMidiConnectionsTest, FiveThousandBytesReachTheManagerAs1024BytesATickInOrder)
{
    StartServer();
    QTcpSocket& client = Connect(0);
    // Two-byte messages, each with its status, so every tick's share ends on a whole message.
    QByteArray burst;
    for (int i = 0; burst.size() < 5000; ++i)
    {
        burst.append(char(0xD0)).append(char(i % 128));
    }
    ASSERT_EQ(burst.size(), client.write(burst));
    ASSERT_TRUE(client.waitForBytesWritten(kWaitMs));
    ASSERT_TRUE(PumpUntil([&] { return mServer->GetConnection(0)->GetBytesWaiting() == burst.size(); }));

    // Each tick's share reaches the surface through the engine's manager before the next tick.
    std::vector<int> sizes;
    for (int tick = 0; tick < 5; ++tick)
    {
        const size_t before = SurfaceMessages().size();
        ASSERT_TRUE(Tick());
        ASSERT_TRUE(SpinUntil([&] { return SurfaceMessages().size() > before; })) << "tick " << tick;
        const std::vector<QByteArray> messages = SurfaceMessages();
        EXPECT_EQ(before + 1, messages.size()) << "one message a tick";
        sizes.push_back(messages.back().size());
    }
    ASSERT_TRUE(Tick());
    ASSERT_TRUE(Flush(4));
    sizes.push_back(int(SurfaceMessages().size()) - 5);
    EXPECT_EQ((std::vector<int>{1024, 1024, 1024, 1024, 904, 0}), sizes);
    QByteArray received;
    for (const QByteArray& message : SurfaceMessages())
    {
        received += message;
    }
    EXPECT_TRUE(received == burst);
}

TEST_F(TCPMidiConnectionsTest, AFinishedSlotIsTakenBackByTheNextClientUnderItsOwnName)
{
    StartServer();
    for (UBYTE slot = 0; slot < cTCPMidiServer::kNumberOfConnections; ++slot)
    {
        Connect(slot);
    }
    const char* const names[] = {"TCP MIDI Manager 00", "TCP MIDI Manager 01", "TCP MIDI Manager 02",
                                 "TCP MIDI Manager 03"};
    for (const char* name : names)
    {
        EXPECT_NE(kNoHandle, HandleOf(name)) << name;
    }

    cSocketMIDISendReceiver* const second = mServer->GetConnection(1);
    mClients[1]->disconnectFromHost();
    ASSERT_TRUE(PumpUntil([&] { return second->GetFinished(); }));
    // A finished connection keeps its objects, its manager disabled, until the slot is wanted again.
    EXPECT_TRUE(second->GetManager()->IsDisabled());
    EXPECT_NE(kNoHandle, HandleOf(names[1]));

    QTcpSocket& next = Connect(1, true);
    EXPECT_NE(kNoHandle, HandleOf(names[1]));
    EXPECT_EQ(1, mServer->GetConnection(1)->GetConnection());
    EXPECT_FALSE(mServer->GetConnection(1)->GetManager()->IsDisabled());
    for (UBYTE slot : {0, 2, 3})
    {
        EXPECT_FALSE(mServer->GetConnection(slot)->GetFinished()) << int(slot);
    }

    // The new client is served: its note reaches the engine.
    ASSERT_EQ(3, next.write(QByteArray::fromHex("903c7f")));
    ASSERT_TRUE(next.waitForBytesWritten(kWaitMs));
    ASSERT_TRUE(PumpUntil([&] { return mServer->GetConnection(1)->GetBytesWaiting() == 3; }));
    ASSERT_TRUE(Tick());
    ASSERT_TRUE(SpinUntil([&] { return !SurfaceMessages().empty(); }));
    EXPECT_EQ(QByteArray::fromHex("903c7f"), SurfaceMessages().back());
}

TEST_F(TCPMidiConnectionsTest, SocketsSendEachMessageWithoutCoalescing)
{
    StartServer();
    Connect(0);
    const qintptr descriptor = mServer->GetConnection(0)->GetSocketDescriptor();
    ASSERT_GE(descriptor, 0);
    int noDelay = 0;
    socklen_t length = sizeof(noDelay);
    ASSERT_EQ(0, ::getsockopt(int(descriptor), IPPROTO_TCP, TCP_NODELAY, &noDelay, &length));
    EXPECT_NE(0, noDelay);
}

TEST_F(TCPMidiConnectionsTest, AClientThatReadsNothingIsDisconnectedWithoutHoldingTheServer)
{
    StartServer();
    mClients.push_back(std::make_unique<QTcpSocket>());
    QTcpSocket& client = *mClients.back();
    client.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
    client.connectToHost(QHostAddress::LocalHost, cTCPMidiServer::kPort);
    ASSERT_TRUE(client.waitForConnected(kWaitMs));
    ASSERT_TRUE(PumpUntil([&] { return mServer->GetConnection(0) != nullptr && EngineLinks() == 2; }, true));
    const UWORD manager = HandleOf("TCP MIDI Manager 00");
    ASSERT_NE(kNoHandle, manager);

    // Whole note-on messages, far more than the buffers between the two ends hold; the client never reads.
    std::vector<UBYTE> notes;
    while (notes.size() < 30000)
    {
        notes.insert(notes.end(), {0x90, 0x3C, 0x7F});
    }
    cSocketMIDISendReceiver* const connection = mServer->GetConnection(0);
    // A small kernel buffer on the server's side too: the stall shows after some kilobytes rather
    // than the megabytes loopback would take first, which a loaded machine may not post in time.
    const int sendBuffer = 4096;
    ASSERT_EQ(0, ::setsockopt(int(connection->GetSocketDescriptor()), SOL_SOCKET, SO_SNDBUF, &sendBuffer,
                              sizeof(sendBuffer)));
    EXPECT_TRUE(PumpUntil([&] {
        if (connection->GetFinished())
        {
            return true;
        }
        cJVNetMessage midi = MakeMessage(manager, cMIDIManager::OFF_NODE_MIDI, notes);
        gRegistryRouter->PostLocalMessage(midi);
        return false;
    })) << "the server's own thread went on and ended the connection";
    EXPECT_TRUE(connection->GetManager()->IsDisabled());
}

TEST(TCPMidiListenTest, AFailureToListenIsAnErrorInTheEventLog)
{
    EnsureQtApplication();
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::LocalHost, cTCPMidiServer::kPort));
    cRecordingEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    cTCPMidiServerThread thread(nullptr, QHostAddress(QHostAddress::LocalHost));
    thread.start();
    const bool traced = SpinUntil([&] { return logger.HasErrorContaining("TCP MIDI cannot listen on 127.0.0.1"); });
    EXPECT_TRUE(thread.Stop());
    cEventLoggerInterface::SetInstance(nullptr);
    EXPECT_TRUE(traced);
    EXPECT_FALSE(thread.IsListening());
}
} // namespace
