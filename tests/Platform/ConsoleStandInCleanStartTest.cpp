// The console stand-in's first start on a fresh data folder, a show stored
// (counted busy by its busy node) and recalled over TCP as a second unit
// would, and its stop: its event log,
// echoed on its standard error, holds no error line but those of parts not
// built yet (tests/Support/CleanStartErrors.h).
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "tests/Platform/ConsoleStandInHarness.h"
#include "tests/Support/CleanStartErrors.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>

#include <string>

namespace
{

class cConsoleStandInCleanStartTest : public cConsoleStandInHarness
{
};

QByteArray ShowKey(const char* name)
{
    // Name (17 bytes), the user location, and the rest of the key empty.
    QByteArray key(17, '\0');
    key.replace(0, int(qstrlen(name)), name);
    return key + Bytes({1, 0, 0}) + QByteArray(21, '\0') + Bytes({0});
}

TEST_F(cConsoleStandInCleanStartTest, AFirstStartAShowStoreAndRecallAndAStopTraceNoError)
{
    ASSERT_TRUE(StartStandIn());
    const sRemote shows = Find("127.0.0.1/Show File Manager");
    ASSERT_NE(shows.mHandle, kNoHandle);
    Send(shows, M_OBJECT_ADD_TO_INFORM_LIST,
         SubscribePayload(kLocalConnection, mRecorder->GetHandle(), 0x1004, 0x1004, 0, 0));
    Send(shows, M_OBJECT_ADD_TO_INFORM_LIST,
         SubscribePayload(kLocalConnection, mRecorder->GetHandle(), 0x1003, 0x1003, 0, 0));
    // The unit's busy node: its reports are a count and the device number.
    const sRemote busy = Find("127.0.0.1/System Busy Node");
    ASSERT_NE(busy.mHandle, kNoHandle);
    ASSERT_EQ(Subscribe(busy, 0x1000).size(), 2) << mStandIn.Dump();
    Send(shows, 257, ShowKey("Clean"));
    EXPECT_EQ(Next(shows, 263, 0), Bytes({0})) << mStandIn.Dump();
    // The store's end: a recall waits for it.
    EXPECT_EQ(Next(shows, 0x1003, 0), Bytes({0})) << mStandIn.Dump();
    // Whatever the store made busy is done: the last count reported is none. (Whether a count
    // was reported at all depends on how soon the message thread looked: a busy spell undone
    // before it does is never reported.)
    EXPECT_TRUE(WaitUntil([&] { return mRecorder->From(busy.mHandle, 0x1000).back().at(0) == char(0); })) << mStandIn.Dump();
    Send(shows, 258, ShowKey("Clean"));
    EXPECT_EQ(Next(shows, 265, 0), Bytes({0})) << mStandIn.Dump();
    // The recall's end, with its result and the show's name.
    EXPECT_EQ(Next(shows, 0x1004, 0).left(1), Bytes({0})) << mStandIn.Dump();
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
    EXPECT_EQ(nCleanStart::UnexpectedErrorLines(mStandIn.Errors()), "");
}

} // namespace

int main(int argc, char** argv)
{
    // The table's main-thread checks and the connections' queued teardowns want the application object.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
