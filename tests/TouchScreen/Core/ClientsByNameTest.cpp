// The touch screen's clients and managers found by name from another unit:
// this process with the real connection table and its TCP server on
// 127.0.0.1 port 51321, so that a find of "127.0.0.1/<name>" crosses the
// loopback and is answered by this registry. Once their drivers are
// destroyed, none of them is found any more.
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/SeekObject.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/QT/JVNetTCPServer.h"
#include "JVNet/QT/NetworkConnection.h"
#include "JVNet/QT/SyscallThread.h"
#include "QtGUIComponents/ControlData.h"
#include "TouchScreen/Core/ProcessingOrderingNetObject.h"
#include "TouchScreen/Core/ShowRecallActivationClient.h"
#include "TouchScreen/Core/SystemBusyStatusClient.h"
#include "TouchScreen/Core/TFTSoftRotaryManager.h"
#include "tests/Support/ConnectionTableStart.h"
#include "tests/Support/PathFinder.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStandardPaths>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace
{
class ClientsByNameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        cEventLoggerInterface::SetInstance(&mTraces);
        mTable = InitialiseSyscallWithConnectionTable(
            cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
        ASSERT_NE(mTable, nullptr);
        {
            cSyscallMessagesPollLocker pollLock;
            mSyscallThread = std::make_unique<cSyscallThread>();
            mFinder = std::make_unique<cPathFinder>("Touch Screen Clients Finder");
            mBusyClient = std::make_unique<cSystemBusyStatusClient>(nullptr);
            mRecallClient = std::make_unique<cShowRecallActivationClient>(nullptr);
            mOrdering = std::make_unique<cProcessingOrderingNetObject>(
                cControlData::ApplyPrefix(nTouchScreen::Left, "Processing Ordering NetObject").Text(), nullptr);
            mLeftRotaries = std::make_unique<cTFTSoftRotaryManager>(nTouchScreen::Left);
            mRightRotaries = std::make_unique<cTFTSoftRotaryManager>(nTouchScreen::Right);
        }
        mSyscallThread->StartSyscall();
    }
    void TearDown() override
    {
        mSyscallThread->QuitSyscallAndWait();
        UninitialiseSyscallWithConnectionTable(mSyscallThread, [this] {
            mRightRotaries.reset();
            mLeftRotaries.reset();
            mOrdering.reset();
            mRecallClient.reset();
            mBusyClient.reset();
            mFinder.reset();
        });
        cEventLoggerInterface::SetInstance(nullptr);
    }

    // Every object's name and handle, as this registry holds them.
    std::vector<std::pair<std::string, UWORD>> Objects() const
    {
        cSyscallMessagesPollLocker pollLock;
        return {{mBusyClient->GetName(), mBusyClient->GetHandle()},
                {mRecallClient->GetName(), mRecallClient->GetHandle()},
                {mOrdering->GetName(), mOrdering->GetHandle()},
                {mLeftRotaries->GetName(), mLeftRotaries->GetHandle()},
                {mRightRotaries->GetName(), mRightRotaries->GetHandle()}};
    }
    static std::string Remote(const std::string& name) { return "127.0.0.1/" + name; }

    cRecordingEventLogger mTraces;
    cNetworkConnection* mTable = nullptr;
    std::unique_ptr<cSyscallThread> mSyscallThread;
    std::unique_ptr<cPathFinder> mFinder;
    std::unique_ptr<cSystemBusyStatusClient> mBusyClient;
    std::unique_ptr<cShowRecallActivationClient> mRecallClient;
    std::unique_ptr<cProcessingOrderingNetObject> mOrdering;
    std::unique_ptr<cTFTSoftRotaryManager> mLeftRotaries;
    std::unique_ptr<cTFTSoftRotaryManager> mRightRotaries;
};

TEST_F(ClientsByNameTest, EachAnswersByNameOverTheLoopbackAndNoneOnceItsDriversAreDestroyed)
{
    cJVNetTCPServer server(true);
    ASSERT_TRUE(server.isListening());
    EXPECT_EQ(server.serverPort(), 51321);
    const std::vector<std::pair<std::string, UWORD>> objects = Objects();
    EXPECT_EQ(objects[0].first, "TouchScreen Busy Status Client");
    EXPECT_EQ(objects[1].first, "TouchScreen Show Recall Active Client");
    EXPECT_EQ(objects[2].first, "Le Processing Ordering NetObject");
    EXPECT_EQ(objects[3].first, "TFT Processing Soft Rotary Manager Name");
    EXPECT_EQ(objects[4].first, "TFT Settings Soft Rotary Manager Name");

    // One find at a time, as a seek object asks.
    for (const auto& object : objects)
    {
        SCOPED_TRACE(object.first);
        mFinder->Seek(Remote(object.first));
        ASSERT_TRUE(WaitUntil([&] { return mFinder->Answered(Remote(object.first)); }));
        // Connection 1 is the client end of the loopback; the far registry (this one) gave the handle.
        EXPECT_EQ(mFinder->Answer(Remote(object.first)), std::make_pair(UWORD(1), object.second));
    }

    {
        // As each owner stops them.
        cSyscallMessagesPollLocker pollLock;
        mBusyClient->DestroyDrivers();
        mRecallClient->DestroyDrivers();
        mOrdering->DestroyDrivers();
        mLeftRotaries->DestroyDrivers();
        mRightRotaries->DestroyDrivers();
    }
    for (const auto& object : objects)
    {
        SCOPED_TRACE(object.first);
        mFinder->Seek(Remote(object.first));
        ASSERT_TRUE(WaitUntil([&] { return mFinder->Answered(Remote(object.first)); }));
        EXPECT_EQ(mFinder->Answer(Remote(object.first)).second, kNoHandle);
        cSyscallMessagesPollLocker pollLock;
        EXPECT_EQ(gRegistryRouter->GetHandle(object.first.c_str()), kNoHandle);
    }
    // A second stop changes nothing.
    cSyscallMessagesPollLocker pollLock;
    mBusyClient->DestroyDrivers();
    mLeftRotaries->DestroyDrivers();
}
} // namespace

int main(int argc, char** argv)
{
    // The table's main-thread checks and the connections' queued teardowns want the application object.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
