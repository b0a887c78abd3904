// Copy, paste and reset over TCP 51321 by name: this process is a second unit
// that finds the console stand-in's "Copy Paste Reset Manager", asks it to copy
// one input's stereo image and paste it onto another, and reads the engine's
// block back. (A block no user permission guards: the stand-in has no user
// logged in for certain.)
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/SeekObject.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/QT/NetworkConnection.h"
#include "JVNet/QT/SyscallThread.h"
#include "Surface/Core/CopyPasteReset/CopyPasteResetManager.h"
#include "Surface/Core/CopyPasteReset/CopyPasteResetSwitchInterpreter.h"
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

using namespace nCopyPasteReset;
using cCPR = cCopyPasteResetManager;

namespace
{
constexpr UWORD kStereoImageModeParameter = 0x1001;

class cConsoleStandInCopyPasteResetTest : public cConsoleStandInHarness
{
protected:
    cConsoleStandInCopyPasteResetTest()
        : cConsoleStandInHarness("Copy Paste Reset Stand-in Test Recorder", "Copy Paste Reset Stand-in Test Finder")
    {
    }

    QByteArray Status(const sRemote& of)
    {
        return Ask(of, M_ALL_GET_CURRENT_STORE);
    }
    // A request to the manager, and its task-finished message.
    QByteArray Request(const sRemote& manager, UWORD method, UBYTE target, UBYTE input)
    {
        const size_t before = mRecorder->From(manager.mHandle, cCPR::TASK_FINISHED_PARAMETER).size();
        Send(manager, method, Bytes({target, INPUT_CHANNEL, input}));
        return Next(manager, cCPR::TASK_FINISHED_PARAMETER, before);
    }
};

TEST_F(cConsoleStandInCopyPasteResetTest, ACopyAndPasteByNameOverTCPChangesTheEnginesBlock)
{
    ASSERT_TRUE(mStandIn.Start(mFolder.filePath("Data"), mFolder.filePath("Settings"))) << mStandIn.Dump();
    const sRemote manager = Find("127.0.0.1/Copy Paste Reset Manager");
    EXPECT_NE(Find("127.0.0.1/Copy Paste Reset Switch Interpreter").mHandle, kNoHandle);
    const sRemote source = Find("127.0.0.1/Stereo Image Input Channel 03");
    const sRemote target = Find("127.0.0.1/Stereo Image Input Channel 04");
    Send(manager, M_OBJECT_ADD_TO_INFORM_LIST,
         SubscribePayload(kLocalConnection, mRecorder->GetHandle(), cCPR::TASK_FINISHED_PARAMETER,
                          cCPR::TASK_FINISHED_PARAMETER, 0, 0));
    Send(manager, M_OBJECT_ADD_TO_INFORM_LIST,
         SubscribePayload(kLocalConnection, mRecorder->GetHandle(), cCPR::REFUSAL_PARAMETER, cCPR::REFUSAL_PARAMETER,
                          0, 0));

    const QByteArray before = Status(target);
    ASSERT_FALSE(before.isEmpty());
    ASSERT_EQ(Status(source), before);
    Send(source, kStereoImageModeParameter, Bytes({1}));
    ASSERT_TRUE(WaitUntil([&] { return Status(source) != before; })) << mStandIn.Dump();

    EXPECT_EQ(Request(manager, cCPR::COPY_PARAMETER, STEREO_IMAGE_TARGET, 2), Bytes({COPY_TASK, STEREO_IMAGE_TARGET, INPUT_CHANNEL, 2}));
    EXPECT_EQ(Request(manager, cCPR::PASTE_PARAMETER, STEREO_IMAGE_TARGET, 3), Bytes({PASTE_TASK, STEREO_IMAGE_TARGET, INPUT_CHANNEL, 3}));
    EXPECT_EQ(Status(target), Status(source)) << mStandIn.Dump();

    EXPECT_EQ(Request(manager, cCPR::RESET_PARAMETER, STEREO_IMAGE_TARGET, 3), Bytes({RESET_TASK, STEREO_IMAGE_TARGET, INPUT_CHANNEL, 3}));
    EXPECT_EQ(Status(target), before);
    EXPECT_TRUE(mRecorder->From(manager.mHandle, cCPR::REFUSAL_PARAMETER).empty())
        << mRecorder->From(manager.mHandle, cCPR::REFUSAL_PARAMETER).front().toHex().toStdString();
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}
} // namespace

int main(int argc, char** argv)
{
    // The connection table's main-thread checks and queued teardowns want the application object.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
