// The dynamics pages' net objects found by name from another unit: this process with the real
// connection table and its TCP server on 127.0.0.1 port 51321, so that a find of
// "127.0.0.1/<name>" crosses the loopback and is answered by this registry; a side-chain source
// sent across it reaches the page, a short one is traced and dropped. Once their drivers are
// destroyed, none of them is found any more.
#include "Common/TouchScreen/UIManagers/ChannelStripKeyMetaType.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/SeekObject.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/QT/JVNetTCPServer.h"
#include "JVNet/QT/NetworkConnection.h"
#include "JVNet/QT/SyscallThread.h"
#include "TouchScreen/Core/CompGraphBackend.h"
#include "TouchScreen/Core/GateGraphBackend.h"
#include "TouchScreen/Core/SideChainSelectQObject.h"
#include "tests/Support/ConnectionTableStart.h"
#include "tests/Support/PathFinder.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QStandardPaths>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace
{
class DynamicsGraphsByNameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        qRegisterMetaType<sChannelStripKey>();
        cEventLoggerInterface::SetInstance(&mTraces);
        mTable = InitialiseSyscallWithConnectionTable(
            cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
        ASSERT_NE(mTable, nullptr);
        {
            cSyscallMessagesPollLocker pollLock;
            mSyscallThread = std::make_unique<cSyscallThread>();
            mFinder = std::make_unique<cPathFinder>("Dynamics Graphs Finder");
            mSideChain = std::make_unique<cSideChainSelectQObject>(nullptr, "Le Gate Form Side Chain Select");
        }
        mComp = std::make_unique<cCompGraphBackend>("Le Comp Graph Widget", nullptr);
        mGate = std::make_unique<cGateGraphBackend>("Le Gate Graph Widget", nullptr);
        mSyscallThread->StartSyscall();
    }
    void TearDown() override
    {
        mSyscallThread->QuitSyscallAndWait();
        UninitialiseSyscallWithConnectionTable(mSyscallThread, [this] {
            mGate.reset();
            mComp.reset();
            mSideChain.reset();
            mFinder.reset();
        });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        cEventLoggerInterface::SetInstance(nullptr);
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names = {"Le Gate Form Side Chain Select"};
        for (const char* suffix : {"Thresh", "Makeup Gain", "Ratio", "Depth", "SoftKnee", "Bypass", "Type"})
        {
            names.push_back(std::string("Le Comp Graph Widget ") + suffix);
        }
        for (const char* suffix : {"Thresh", "Depth", "Bypass", "Type"})
        {
            names.push_back(std::string("Le Gate Graph Widget ") + suffix);
        }
        return names;
    }
    std::pair<UWORD, UWORD> Find(const std::string& name)
    {
        const std::string path = "127.0.0.1/" + name;
        mFinder->Seek(path);
        EXPECT_TRUE(WaitUntil([&] { return mFinder->Answered(path); })) << path;
        return mFinder->Answered(path) ? mFinder->Answer(path) : std::make_pair(kNoConnection, kNoHandle);
    }

    cRecordingEventLogger mTraces;
    cNetworkConnection* mTable = nullptr;
    std::unique_ptr<cSyscallThread> mSyscallThread;
    std::unique_ptr<cPathFinder> mFinder;
    std::unique_ptr<cSideChainSelectQObject> mSideChain;
    std::unique_ptr<cCompGraphBackend> mComp;
    std::unique_ptr<cGateGraphBackend> mGate;
};

TEST_F(DynamicsGraphsByNameTest, EachAnswersByNameOverTheLoopbackAndNoneOnceItsDriversAreDestroyed)
{
    cJVNetTCPServer server(true);
    ASSERT_TRUE(server.isListening());
    EXPECT_EQ(server.serverPort(), 51321);
    for (const std::string& name : Names())
    {
        SCOPED_TRACE(name);
        UWORD handle = kNoHandle;
        {
            cSyscallMessagesPollLocker pollLock;
            handle = gRegistryRouter->GetHandle(name.c_str());
        }
        ASSERT_NE(handle, kNoHandle);
        // Connection 1 is the client end of the loopback; the far registry (this one) gave the handle.
        EXPECT_EQ(Find(name), std::make_pair(UWORD(1), handle));
    }

    // A source from the far end reaches the page; a short one is traced and dropped.
    QSignalSpy sources(mSideChain.get(), &cSideChainSelectQObject::NetworkSelectedSource);
    const std::pair<UWORD, UWORD> sideChain = Find("Le Gate Form Side Chain Select");
    mFinder->Send(sideChain, cSideChainSelectQObject::kSourceParameter, QByteArray(1, char(INPUT_CHANNEL)));
    mFinder->Send(sideChain, cSideChainSelectQObject::kSourceParameter, QByteArray::fromHex("0104"));
    ASSERT_TRUE(WaitUntil([&] { return sources.count() == 1; }));
    const sChannelStripKey key = sources.at(0).at(0).value<sChannelStripKey>();
    EXPECT_EQ(key.mChannelStripType, INPUT_CHANNEL);
    EXPECT_EQ(key.mChannelStripTypeNumber, 4);
    EXPECT_EQ(mTraces.Count("side-chain source of 1 bytes"), 1u);

    {
        cSyscallMessagesPollLocker pollLock;
        mSideChain->DestroyDrivers();
    }
    mComp->DestroyDrivers();
    mGate->DestroyDrivers();
    for (const std::string& name : Names())
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(Find(name).second, kNoHandle);
        cSyscallMessagesPollLocker pollLock;
        EXPECT_EQ(gRegistryRouter->GetHandle(name.c_str()), kNoHandle);
    }
}
} // namespace

int main(int argc, char** argv)
{
    // The table's main-thread checks and the connections' queued teardowns want the application object.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
