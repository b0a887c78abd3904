// The surface half of scenes in the console stand-in, reached as a second
// unit over TCP on 127.0.0.1: its scene objects answer by name, a recall on
// either scene manager reaches the other, the role and safes answer their
// status asks, and the talkback latching setting survives a restart in the
// stand-in's storage file.
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/SeekObject.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/QT/NetworkConnection.h"
#include "JVNet/QT/SyscallThread.h"
#include "tests/Platform/ConsoleStandInHarness.h"
#include "tests/Support/ConnectionTableStart.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The harness with objects found by their bare names, and values waited for as they come.
class cConsoleStandInSurfaceScenesTest : public cConsoleStandInHarness
{
protected:
    // Finds the stand-in's object of that name.
    sRemote Find(const std::string& name) { return cConsoleStandInHarness::Find(("127.0.0.1/" + name).c_str()); }
    // Until a message of that method from the object holds what is wanted.
    bool WaitFor(const sRemote& from, UWORD method, const QByteArray& wanted)
    {
        return WaitUntil([&] {
            for (const QByteArray& data : mRecorder->From(from.mHandle, method))
            {
                if (data == wanted)
                {
                    return true;
                }
            }
            return false;
        });
    }
    // Subscribes the recorder to the parameter (as the method itself) and leaves its values to WaitFor.
    void Subscribe(const sRemote& to, UWORD parameter)
    {
        Send(to, M_OBJECT_ADD_TO_INFORM_LIST,
             SubscribePayload(kLocalConnection, mRecorder->GetHandle(), parameter, parameter, 0, 1));
    }
};

TEST_F(cConsoleStandInSurfaceScenesTest, ItsSurfaceSceneObjectsAnswerByNameRelayRecallsAndKeepTalkbackLatching)
{
    ASSERT_TRUE(StartStandIn());
    const sRemote engineScenes = Find("StageBox Scene Manager");
    const sRemote surfaceScenes = Find("Surface Scene Manager");
    const sRemote roles = Find("Surface Role Manager");
    const sRemote safes = Find("Surface Scene Safe Manager");
    const sRemote select = Find("Surface Scene Select");
    const sRemote talkback = Find("Talkback Settings");
    EXPECT_NE(Find("Surface Role Scene Safe Manager 5").mHandle, kNoHandle);
    ASSERT_NE(select.mHandle, kNoHandle);

    // Status asks of the show files: the role, the safes set.
    EXPECT_EQ(Ask(roles, M_ALL_GET_CURRENT_STORE), Bytes({1, 0}));
    EXPECT_EQ(Ask(safes, M_ALL_GET_CURRENT_STORE), Bytes({1}) + QByteArray(274, '\0'));

    // A recall on the surface half reaches the engine half, and one on the engine half the surface.
    Subscribe(engineScenes, 0x100D);
    Subscribe(surfaceScenes, 0x100D);
    ASSERT_TRUE(WaitFor(surfaceScenes, 0x100D, Word(0xFFFF) + Bytes({0}))) << mStandIn.Dump();
    Send(surfaceScenes, 0x1000, Word(12));
    EXPECT_TRUE(WaitFor(engineScenes, 0x100D, Word(12) + Bytes({0}))) << mStandIn.Dump();
    EXPECT_TRUE(WaitFor(surfaceScenes, 0x100D, Word(12) + Bytes({0}))) << mStandIn.Dump();
    Send(engineScenes, 0x1000, Word(13));
    EXPECT_TRUE(WaitFor(surfaceScenes, 0x100D, Word(13) + Bytes({0}))) << mStandIn.Dump();

    // Talkback latches at first; a change is kept across a restart.
    Subscribe(talkback, 0x1000);
    ASSERT_TRUE(WaitFor(talkback, 0x1000, Bytes({1}))) << mStandIn.Dump();
    Send(talkback, 0x1000, Bytes({0}));
    Send(talkback, M_OBJECT_ADD_TO_INFORM_LIST,
         SubscribePayload(kLocalConnection, mRecorder->GetHandle(), 0x1001, 0x1000, 0, 1));
    ASSERT_TRUE(WaitFor(talkback, 0x1001, Bytes({0}))) << mStandIn.Dump();
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
    ASSERT_TRUE(WaitUntil([this] { return mTable->GetNumberOfConnections() == 0; }));

    ASSERT_TRUE(StartStandIn());
    mFinder->Forget();
    const sRemote restarted = Find("Talkback Settings");
    Send(restarted, M_OBJECT_ADD_TO_INFORM_LIST,
         SubscribePayload(kLocalConnection, mRecorder->GetHandle(), 0x1002, 0x1000, 0, 1));
    EXPECT_TRUE(WaitFor(restarted, 0x1002, Bytes({0}))) << mStandIn.Dump();
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}

int main(int argc, char** argv)
{
    // The table's main-thread checks and the connections' queued teardowns want the application object.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
