// The console stand-in as either console its settings name, as a real process
// on 127.0.0.1: its engine and surface tell that model, its touch screen logs
// in, the objects of the holder's phases answer by name, a show stored over
// TCP is recalled through the touch screen's managers to its end, and nothing
// on the way traces an error but those of parts not built yet.
#include "Common/TouchScreen/TouchScreenKessrinStatusManager.h"
#include "Common/TouchScreen/UIManagers/SceneManagerIntermediateClient.h"
#include "Common/TouchScreen/UIManagers/ShowManagerClient.h"
#include "Common/TouchScreen/UIManagers/TouchScreenDateTimeClient.h"
#include "Common/TouchScreen/UIManagers/UICustomRotaryManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/MethodNumbers.h"
#include "TouchScreen/Core/ShowRecallActivationClient.h"
#include "tests/Platform/ConsoleStandInHarness.h"
#include "tests/Support/CleanStartErrors.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>

#include <ostream>
#include <string>
#include <vector>

namespace
{
constexpr const char* kLoggedIn = "Touch screen logged in";
constexpr const char* kUnloaded = "EVENT Touch screen unloaded";
constexpr const char* kStopped = "EVENT Engine and surface stopped";
constexpr UWORD kUnitTypeQuery = 0x100;
constexpr UWORD kStoreShow = 257;
constexpr UWORD kRecallShow = 258;
constexpr UWORD kStoreAnswer = 263;
constexpr UWORD kRecallAnswer = 265;
constexpr UWORD kStoreResultParameter = 0x1003;
constexpr UWORD kRecallResultParameter = 0x1004;

struct sUnitCase
{
    int mConsoleID;
    const char* mModel;
    const char* mName;
};

void PrintTo(const sUnitCase& unit, std::ostream* out)
{
    *out << unit.mName;
}

std::string Remote(const std::string& name)
{
    return "127.0.0.1/" + name;
}

// A show's key: its name (17 bytes), the user location, and the rest of the key empty.
QByteArray ShowKey(const char* name)
{
    QByteArray field(name);
    field.resize(17);
    return field + Bytes({1, 0, 0}) + QByteArray(21, '\0') + Bytes({0});
}

// The objects of the two phases the holder runs, whichever console it is on.
std::vector<std::string> PhaseNames()
{
    return {
        nTouchScreenDateTimeClient::kName,
        cShowRecallActivationClient::kName,
        cTouchScreenKessrinStatusManager::kName,
        "TouchScreen StageBox Port B Kessrin Status Manager, 1",
        "TouchScreen StageBox Port B Kessrin Status Manager, 2",
        cUIManagerHolder::kSurfaceLockDriverName,
        cSceneManagerIntermediateClient::kName,
        cShowManagerClient::kName,
    };
}

class cConsoleStandInUnitTypeTest : public cConsoleStandInHarness, public ::testing::WithParamInterface<sUnitCase>
{
protected:
    // Writes the console ID into the stand-in's settings, then starts it.
    bool StartAs(int consoleID)
    {
        const QDir settingsFolder(SettingsFolder());
        if (!QDir().mkpath(settingsFolder.filePath("Jorvane")))
        {
            return false;
        }
        QFile settings(settingsFolder.filePath("Jorvane/ConsoleStandIn.ini"));
        if (!settings.open(QIODevice::WriteOnly))
        {
            return false;
        }
        settings.write("[Setup]\nConsoleID=" + QByteArray::number(consoleID) + "\n");
        settings.close();
        return StartStandIn();
    }
    bool Traced(const std::string& trace)
    {
        return WaitUntil([&] { return mStandIn.Errors().find(trace) != std::string::npos; },
                         kAnswerTimeOutMilliseconds);
    }
};

TEST_P(cConsoleStandInUnitTypeTest, ItsTouchScreenLogsInAndAShowRecallRunsThroughItsManagers)
{
    const sUnitCase unit = GetParam();
    ASSERT_TRUE(StartAs(unit.mConsoleID));

    // The engine and the surface are the console the settings name.
    for (const char* identification : {"127.0.0.1/VX Box Identification", "127.0.0.1/Surface Identification"})
    {
        const QByteArray model = Ask(Find(identification), kUnitTypeQuery);
        EXPECT_TRUE(model.startsWith(QByteArray(unit.mModel) + " V")) << identification << ": " << model.constData();
    }
    // Its touch screen has run both phases against them.
    ASSERT_TRUE(Traced(kLoggedIn)) << mStandIn.Dump();
    for (const std::string& name : PhaseNames())
    {
        EXPECT_NE(Find(Remote(name).c_str()).mHandle, kNoHandle) << name;
    }

    // A show stored over TCP, then recalled: the recall waits for the touch screen's managers to let
    // go, and its end builds them again.
    const sRemote shows = Find("127.0.0.1/Show File Manager");
    for (UWORD parameter : {kStoreResultParameter, kRecallResultParameter})
    {
        Send(shows, M_OBJECT_ADD_TO_INFORM_LIST,
             SubscribePayload(kLocalConnection, mRecorder->GetHandle(), parameter, parameter, 0, 0));
    }
    Send(shows, kStoreShow, ShowKey("Recalled"));
    EXPECT_EQ(Next(shows, kStoreAnswer, 0), Bytes({0})) << mStandIn.Dump();
    EXPECT_EQ(Next(shows, kStoreResultParameter, 0), Bytes({0})) << mStandIn.Dump();
    Send(shows, kRecallShow, ShowKey("Recalled"));
    EXPECT_EQ(Next(shows, kRecallAnswer, 0), Bytes({0})) << mStandIn.Dump();
    const QByteArray complete = Next(shows, kRecallResultParameter, 0);
    EXPECT_EQ(complete.left(1), Bytes({0})) << mStandIn.Dump();
    EXPECT_EQ(QString::fromUtf8(complete.constData() + 1), "Recalled");
    // The phases' objects answer still, and a manager that only the recall's end builds answers too.
    for (const std::string& name : PhaseNames())
    {
        EXPECT_NE(Find(Remote(name).c_str()).mHandle, kNoHandle) << name;
    }
    EXPECT_NE(FindOnceMade(Remote(cUICustomRotaryManager::kName).c_str()).mHandle, kNoHandle);

    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
    const std::string errors = mStandIn.Errors();
    const std::string::size_type unloaded = errors.find(kUnloaded);
    const std::string::size_type stopped = errors.find(kStopped);
    ASSERT_NE(unloaded, std::string::npos) << mStandIn.Dump();
    ASSERT_NE(stopped, std::string::npos) << mStandIn.Dump();
    EXPECT_LT(unloaded, stopped);
    // No link was left waiting for an object this console does not make, and nothing went wrong.
    EXPECT_EQ(errors.find("Can't find"), std::string::npos) << mStandIn.Dump();
    EXPECT_EQ(nCleanStart::UnexpectedErrorLines(errors), "");
    for (const char* mark : {"AddressSanitizer", "LeakSanitizer", "runtime error:"})
    {
        EXPECT_EQ(errors.find(mark), std::string::npos) << mark;
    }
}

INSTANTIATE_TEST_SUITE_P(Consoles, cConsoleStandInUnitTypeTest,
                         ::testing::Values(sUnitCase{1, "Trelon", "FullSize"},
                                           sUnitCase{3, "Tarquel Pocra", "HalfSize"}),
                         [](const ::testing::TestParamInfo<sUnitCase>& info) { return info.param.mName; });
} // namespace

int main(int argc, char** argv)
{
    // The table's main-thread checks and the connections' queued teardowns want the application object.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
