// The TCP MIDI service over real TCP on 127.0.0.1, with the syscall thread
// running: where it listens, MIDI between clients and the engine's MIDI
// manager, the limit of four clients, a burst larger than what a client may
// have waiting, and stopping within its bound with clients connected.
#include "StageBox/Core/TCPMidiServerThread.h"

#include "Common/MIDI/MIDIManager.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/SystemBuilder.h"
#include "StageBox/Core/SocketMIDISendReceiver.h"
#include "StageBox/Core/StageBoxMIDIManager.h"
#include "StageBox/Core/TCPMidiServer.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

using namespace nSyscallTest;

namespace
{
constexpr int kWaitMs = int(std::chrono::duration_cast<std::chrono::milliseconds>(kTimeOut).count());

class TCPMidiServerTest : public cSyscallThreadFixture
{
protected:
    void CreateNetObjects() override
    {
        SetSystemBuilder(new cSystemBuilder("JVNet System Builder", 0, 40,
                                            cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT,
                                            nullptr));
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SRAM/Audio Core SRAM"), 0x200000,
                                                                false, true);
        mEngine = std::make_unique<cStageBoxMIDIManager>(cStageBoxMIDIManager::kName, nullptr, nullptr, nullptr,
                                                          nullptr, nullptr, nullptr, nullptr, *mStorage);
        // Stands for the surface's MIDI manager, linked to the engine's.
        mSurfaceLog = std::make_shared<cRecordLog>();
        mSurface = std::make_unique<cLockedRecordingObject>("Surface MIDI", mSurfaceLog);
        mEngine->AddObjectToInformList(kLocalConnection, mSurface->GetHandle(), cMIDIManager::OFF_NODE_MIDI,
                                       cMIDIManager::OFF_NODE_MIDI, 0, 0, false);
    }
    void DestroyNetObjects() override
    {
        mSurface.reset();
        mEngine.reset();
        mStorage.reset();
    }
    void TearDown() override
    {
        mClients.clear();
        if (mThread)
        {
            EXPECT_TRUE(mThread->Stop());
            mThread.reset();
        }
        cSyscallThreadFixture::TearDown();
    }

    void StartServer(bool allAddresses = false)
    {
        mThread = std::make_unique<cTCPMidiServerThread>(nullptr, allAddresses);
        mThread->start();
        ASSERT_TRUE(SpinUntil([&] { return mThread->IsListening(); }));
    }

    // A client connected on loopback; its manager is linked once the engine has one link more.
    QTcpSocket& Connect()
    {
        const int links = EngineLinks();
        mClients.push_back(std::make_unique<QTcpSocket>());
        QTcpSocket& client = *mClients.back();
        client.connectToHost(QHostAddress::LocalHost, cTCPMidiServer::kPort);
        EXPECT_TRUE(client.waitForConnected(kWaitMs)) << client.errorString().toStdString();
        EXPECT_TRUE(TickUntil([&] { return EngineLinks() == links + 1; })) << "the client's manager is linked";
        return client;
    }

    int EngineLinks()
    {
        cSyscallMessagesPollLocker pollLock;
        return mEngine->GetNumberOfInformListItems(cMIDIManager::OFF_NODE_MIDI);
    }

    // Ticks, one at a time, until the condition holds; false when the time-out passes first.
    bool TickUntil(const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + kTimeOut;
        while (!condition())
        {
            if (std::chrono::steady_clock::now() > deadline)
            {
                return condition();
            }
            for (const std::unique_ptr<QTcpSocket>& client : mClients)
            {
                client->flush();
            }
            cJVNetMessage tick = MakeMessage(kRegistryHandle, M_REG_TICK);
            gRegistryRouter->PostLocalMessage(tick);
            if (!Flush())
            {
                return false;
            }
        }
        return true;
    }

    // Everything the surface's stand-in was sent as off-node MIDI, in order.
    QByteArray SurfaceReceived() const
    {
        QByteArray bytes;
        for (const sRecord& record : mSurfaceLog->Snapshot())
        {
            if (record.mKind == sRecord::MESSAGE && record.mMethod == cMIDIManager::OFF_NODE_MIDI)
            {
                bytes.append(reinterpret_cast<const char*>(record.mData.data()), int(record.mData.size()));
            }
        }
        return bytes;
    }

    static QByteArray ReadAtLeast(QTcpSocket& client, int count)
    {
        QByteArray bytes;
        while (bytes.size() < count && client.waitForReadyRead(kWaitMs))
        {
            bytes += client.readAll();
        }
        return bytes;
    }

    static bool Send(QTcpSocket& client, const QByteArray& bytes)
    {
        return client.write(bytes) == bytes.size() && client.waitForBytesWritten(kWaitMs);
    }

    QTemporaryDir mFolder;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cStageBoxMIDIManager> mEngine;
    std::shared_ptr<cRecordLog> mSurfaceLog;
    std::unique_ptr<cLockedRecordingObject> mSurface;
    std::unique_ptr<cTCPMidiServerThread> mThread;
    std::vector<std::unique_ptr<QTcpSocket>> mClients;
};

TEST_F(TCPMidiServerTest, ListensOnLoopbackUnlessAskedForEveryAddress)
{
    StartServer();
    EXPECT_EQ(QHostAddress(QHostAddress::LocalHost), mThread->GetListenAddress());
    Connect();
    mClients.clear();
    ASSERT_TRUE(mThread->Stop());
    // The ended client's manager is unlinked by a message of its own: counting links before it is
    // taken would see the new client's link as that one's.
    ASSERT_TRUE(TickUntil([&] { return EngineLinks() == 1; })) << "only the surface stays linked";

    StartServer(true);
    EXPECT_EQ(QHostAddress(QHostAddress::AnyIPv4), mThread->GetListenAddress());
    Connect();
}

TEST_F(TCPMidiServerTest, AClientsMIDIReachesTheEngineAndTheOtherClientsButNeverItself)
{
    StartServer();
    QTcpSocket& first = Connect();
    QTcpSocket& second = Connect();

    ASSERT_TRUE(Send(first, QByteArray::fromHex("9b3c7f")));
    EXPECT_TRUE(TickUntil([&] { return SurfaceReceived() == QByteArray::fromHex("9b3c7f"); }))
        << SurfaceReceived().toHex().toStdString();
    EXPECT_EQ(QByteArray::fromHex("9b3c7f"), ReadAtLeast(second, 3));

    // Sent after the first client's note was relayed: had that note come back, it would be read first.
    ASSERT_TRUE(Send(second, QByteArray::fromHex("9b3d40")));
    EXPECT_TRUE(TickUntil([&] { return SurfaceReceived().size() == 6; }));
    EXPECT_EQ(QByteArray::fromHex("9b3d40"), ReadAtLeast(first, 3));
}

TEST_F(TCPMidiServerTest, AFifthClientIsClosedWhileTheFourStayConnected)
{
    StartServer();
    for (int i = 0; i < cTCPMidiServer::kNumberOfConnections; ++i)
    {
        Connect();
    }
    QTcpSocket fifth;
    fifth.connectToHost(QHostAddress::LocalHost, cTCPMidiServer::kPort);
    ASSERT_TRUE(fifth.waitForConnected(kWaitMs));
    EXPECT_TRUE(fifth.state() == QAbstractSocket::UnconnectedState || fifth.waitForDisconnected(kWaitMs));
    EXPECT_EQ(1 + cTCPMidiServer::kNumberOfConnections, EngineLinks());
    for (const std::unique_ptr<QTcpSocket>& client : mClients)
    {
        EXPECT_EQ(QAbstractSocket::ConnectedState, client->state());
    }
}

TEST_F(TCPMidiServerTest, ABurstBeyondWhatAClientMayHaveWaitingArrivesWholeAndInOrder)
{
    StartServer();
    QTcpSocket& client = Connect();
    // Whole note-on messages, each with its status, so the engine passes them on byte for byte.
    QByteArray burst;
    while (burst.size() < 3 * cSocketMIDISendReceiver::kMaximumReceived)
    {
        const int i = burst.size() / 3;
        burst.append(char(0x9B)).append(char(i % 128)).append(char((i / 128) % 128));
    }
    ASSERT_EQ(burst.size(), client.write(burst));
    EXPECT_TRUE(TickUntil([&] { return SurfaceReceived().size() >= burst.size(); }));
    EXPECT_TRUE(SurfaceReceived() == burst) << "received " << SurfaceReceived().size() << " of " << burst.size();
}

TEST_F(TCPMidiServerTest, StopsWithinItsBoundWithClientsConnectedAndTheirManagersGo)
{
    StartServer();
    QTcpSocket& client = Connect();
    Connect();
    ASSERT_TRUE(Send(client, QByteArray::fromHex("9b3c7f")));

    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(mThread->Stop());
    EXPECT_LT(timer.elapsed(), qint64(cTCPMidiServerThread::kStopTimeOutMilliseconds));
    EXPECT_FALSE(mThread->isRunning());

    EXPECT_TRUE(client.state() == QAbstractSocket::UnconnectedState || client.waitForDisconnected(kWaitMs));
    cSyscallMessagesPollLocker pollLock;
    EXPECT_EQ(kNoHandle, gRegistryRouter->GetHandle("TCP MIDI Manager 00"));
    EXPECT_EQ(kNoHandle, gRegistryRouter->GetHandle("TCP MIDI Manager 01"));
}
} // namespace
