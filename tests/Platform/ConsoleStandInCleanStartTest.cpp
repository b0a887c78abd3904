// The console stand-in's first start on a fresh data folder, a show stored
// and recalled over TCP as a second unit would, and its stop: its event log,
// echoed on its standard error, holds no error line but those of parts not
// built yet.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "tests/Platform/ConsoleStandInHarness.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>

#include <sstream>
#include <string>

namespace
{

class cConsoleStandInCleanStartTest : public cConsoleStandInHarness
{
};

// What is not built yet, as the README lists it, and so is told. A line is one of these when it
// holds both texts of the entry.
struct sExpectedError
{
    const char* mText;
    const char* mAlso;
};
constexpr sExpectedError kExpectedErrors[] = {
    // the stand-in makes no busy-status node, which the show file manager's busy trigger reports;
    {"No busy-status node for busy trigger \"Show File Manager\"", ""},
    // the engine's media control manager answers no status request, so a show is stored without it;
    {"Unknown Method: 11 ", "ObjectName: \"Sennheiser Media Control Manager\""},
    {"\"Sennheiser Media Control Manager\" within 250 ticks; left out of the show", ""},
    // the surface makes no MIDI strip name and colour manager for the scene manager to find.
    {"Object could not be found - MIDI Strip Name Colour Manager", ""},
};

std::string UnexpectedErrorLines(const std::string& log)
{
    std::string unexpected;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
    {
        if (line.find("ERROR") == std::string::npos)
        {
            continue;
        }
        bool expected = false;
        for (const sExpectedError& error : kExpectedErrors)
        {
            expected = expected || (line.find(error.mText) != std::string::npos &&
                                    line.find(error.mAlso) != std::string::npos);
        }
        if (!expected)
        {
            unexpected += line + "\n";
        }
    }
    return unexpected;
}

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
    Send(shows, 257, ShowKey("Clean"));
    EXPECT_EQ(Next(shows, 263, 0), Bytes({0})) << mStandIn.Dump();
    // The store's end: a recall waits for it.
    EXPECT_EQ(Next(shows, 0x1003, 0), Bytes({0})) << mStandIn.Dump();
    Send(shows, 258, ShowKey("Clean"));
    EXPECT_EQ(Next(shows, 265, 0), Bytes({0})) << mStandIn.Dump();
    // The recall's end, with its result and the show's name.
    EXPECT_EQ(Next(shows, 0x1004, 0).left(1), Bytes({0})) << mStandIn.Dump();
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
    EXPECT_EQ(UnexpectedErrorLines(mStandIn.Errors()), "");
}

} // namespace

int main(int argc, char** argv)
{
    // The table's main-thread checks and the connections' queued teardowns want the application object.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
