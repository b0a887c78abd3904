// The home page's net objects found by name from another unit: a status back
// end built as an offline editor builds it (no console to reach), in this
// process with the real connection table and its TCP server on 127.0.0.1 port
// 51321, so that a find of "127.0.0.1/<name>" crosses the loopback. Once the
// back end's drivers are destroyed, none of them is found any more.
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/SeekObject.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/QT/JVNetTCPServer.h"
#include "JVNet/QT/NetworkConnection.h"
#include "JVNet/QT/SyscallThread.h"
#include "TouchScreen/Forms/Setup/Status/SystemStatusFormBackend.h"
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

namespace
{
class StatusNodesByNameTest : public ::testing::Test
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
            mFinder = std::make_unique<cPathFinder>("Home Page Objects Finder");
        }
        mSyscallThread->StartSyscall();
    }
    void TearDown() override
    {
        mSyscallThread->QuitSyscallAndWait();
        UninitialiseSyscallWithConnectionTable(mSyscallThread, [this] {
            mBackend.reset();
            mFinder.reset();
        });
        cEventLoggerInterface::SetInstance(nullptr);
    }
    static std::string Remote(const std::string& name) { return "127.0.0.1/" + name; }

    cRecordingEventLogger mTraces;
    cNetworkConnection* mTable = nullptr;
    std::unique_ptr<cSyscallThread> mSyscallThread;
    std::unique_ptr<cPathFinder> mFinder;
    std::unique_ptr<cSystemStatusFormBackend> mBackend;
};

TEST_F(StatusNodesByNameTest, TheConsoleAndPortNodesAnswerByNameUntilTheirDriversAreDestroyed)
{
    cJVNetTCPServer server(true);
    ASSERT_TRUE(server.isListening());
    EXPECT_EQ(server.serverPort(), 51321);
    // A back end outside any screen: the editor's own prefix.
    mBackend = std::make_unique<cSystemStatusFormBackend>(cControlData(), nullptr);
    const std::vector<std::string> names = {"Ed Home Screen Pendrix Status", "EdHome Screen IO Port 0 Status",
                                            "EdHome Screen IO Port 1 Status"};
    for (const std::string& name : names)
    {
        SCOPED_TRACE(name);
        UWORD local = kNoHandle;
        {
            cSyscallMessagesPollLocker pollLock;
            local = gRegistryRouter->GetHandle(name.c_str());
        }
        ASSERT_NE(local, kNoHandle);
        mFinder->Seek(Remote(name));
        ASSERT_TRUE(WaitUntil([&] { return mFinder->Answered(Remote(name)); }));
        EXPECT_EQ(mFinder->Answer(Remote(name)).second, local);
    }

    mBackend->DestroyDrivers();
    for (const std::string& name : names)
    {
        SCOPED_TRACE(name);
        mFinder->Seek(Remote(name));
        ASSERT_TRUE(WaitUntil([&] { return mFinder->Answered(Remote(name)); }));
        EXPECT_EQ(mFinder->Answer(Remote(name)).second, kNoHandle);
    }
    // A second stop changes nothing.
    mBackend->DestroyDrivers();
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
