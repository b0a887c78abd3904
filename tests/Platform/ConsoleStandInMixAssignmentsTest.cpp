// The console stand-in's mix-assignments status object reached by name over
// TCP from a second unit in this process, as the touch screen's copy and
// paste reach it: a channel's status asked for, pasted onto another channel,
// and found there and in the engine's input mixer.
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
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace
{
constexpr const char* kObjectPath = "127.0.0.1/Mix Assignments Copy Paste Reset Manager";
constexpr int kInputChannel = 1;
constexpr int kMainChannel = 8;
// The stand-in's first mono aux is mix number 10 (after its ten mono groups).
constexpr UWORD kFirstAux = 10;

// The harness with its own recorder, which keeps refusals too, and finder.
class cConsoleStandInMixAssignmentsTest : public cConsoleStandInHarness
{
protected:
    cConsoleStandInMixAssignmentsTest()
        : cConsoleStandInHarness("Stand-in Mix Assignments Recorder", "Stand-in Mix Assignments Finder", true)
    {
    }

    // Get status of a channel: the reply's data, or "<refused>".
    QByteArray Status(const sRemote& object, int type, int number)
    {
        const size_t ok = mRecorder->From(object.mHandle, M_REPLY_OK).size();
        const size_t refused = mRecorder->From(object.mHandle, M_REPLY_FAIL).size();
        Send(object, M_ALL_GET_CURRENT_STORE, Bytes({type, number}));
        QByteArray data;
        EXPECT_TRUE(WaitUntil([&] {
            const auto replies = mRecorder->From(object.mHandle, M_REPLY_OK);
            if (replies.size() > ok)
            {
                data = replies[ok];
                return true;
            }
            data = "<refused>";
            return mRecorder->From(object.mHandle, M_REPLY_FAIL).size() > refused;
        })) << mStandIn.Dump();
        return data;
    }
    // The parameter's value as a new subscriber hears it, and later values until one equals want.
    QByteArray WaitForValue(const sRemote& object, UWORD parameter, const QByteArray& want)
    {
        Send(object, M_OBJECT_ADD_TO_INFORM_LIST,
             SubscribePayload(kLocalConnection, mRecorder->GetHandle(), parameter, parameter, 0, 1));
        QByteArray last;
        WaitUntil([&] {
            const auto values = mRecorder->From(object.mHandle, parameter);
            last = values.empty() ? QByteArray("<none>") : values.back();
            return last == want;
        });
        return last;
    }
};

TEST_F(cConsoleStandInMixAssignmentsTest, AChannelsStatusIsReadByNameAndPastedOntoAnotherChannel)
{
    ASSERT_TRUE(StartStandIn()) << mStandIn.Dump();
    const sRemote object = Find(kObjectPath);
    ASSERT_NE(object.mHandle, kNoHandle);

    const QByteArray status = Status(object, kInputChannel, 0);
    ASSERT_EQ(status.size(), 648);
    EXPECT_EQ(status.left(3), Bytes({1, kInputChannel, 0}));
    EXPECT_EQ(Status(object, kMainChannel, 0), QByteArray("<refused>")) << "a main has no mix assignments";

    // Input 1 sends to group 4 and, at a level of its own, to the first aux; pasted onto input 5.
    QByteArray edited = status;
    edited[3 + 3] = 1;
    edited.replace(59, 5, Bytes({1, 0x73, 0x00, 0, 20}));
    Send(object, M_ALL_SET_CURRENT_STORE,
         edited.left(1) + Bytes({kInputChannel, 4}) + edited.mid(1));
    const QByteArray pasted = Status(object, kInputChannel, 4);
    EXPECT_EQ(pasted.left(3), Bytes({1, kInputChannel, 4}));
    EXPECT_EQ(pasted.mid(3), edited.mid(3));
    EXPECT_EQ(Status(object, kInputChannel, 0), status) << "the copied channel is left as it was";

    // Input 5's strip told the engine's input mixer.
    EXPECT_EQ(WaitForValue(Find("127.0.0.1/Input Mixer"), UWORD(0x6940 + 56 * 4 + kFirstAux), Bytes({0x73, 0x00})),
              Bytes({0x73, 0x00}));
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}
} // namespace

int main(int argc, char** argv)
{
    // The table's main-thread checks and the connections' queued teardowns want the application object.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
