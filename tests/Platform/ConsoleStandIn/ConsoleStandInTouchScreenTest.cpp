// The console stand-in's touch screen as a real process on 127.0.0.1: this
// process, a second unit, finds the objects its login made and those the UI
// manager holder built by name, and a termination signal ends it in order.
#include "Common/TouchScreen/TouchScreenKessrinStatusManager.h"
#include "Common/TouchScreen/UIManagers/GlobalSafesOverlay.h"
#include "Common/TouchScreen/UIManagers/SceneManagerIntermediateClient.h"
#include "Common/TouchScreen/UIManagers/ShowManagerClient.h"
#include "Common/TouchScreen/UIManagers/TouchScreenDateTimeClient.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "TouchScreen/Core/ShowRecallActivationClient.h"
#include "TouchScreen/Core/SystemBusyStatusClient.h"
#include "tests/Platform/ConsoleStandInHarness.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>

#include <signal.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{
constexpr const char* kUnloaded = "EVENT Touch screen unloaded";
constexpr const char* kStopped = "EVENT Engine and surface stopped";
constexpr const char* kSurfacePath = "127.0.0.1/Surface Identification";
constexpr UWORD kSurfaceLockParameter = 0x1005;
constexpr UWORD kSwitchStateParameter = 0x1000;

std::string Remote(const std::string& name)
{
    return "127.0.0.1/" + name;
}

// The touch screen's objects: its login's own, then those the holder builds in its phases, the scene and
// show clients and the global safes overlay among them (the scene import client waits for its page).
std::vector<std::string> TouchScreenNames()
{
    return {
        nTouchScreenDateTimeClient::kName,
        cShowRecallActivationClient::kName,
        cSystemBusyStatusClient::kName,
        "Surface Discovery Object",
        cTouchScreenKessrinStatusManager::kName,
        "TouchScreen StageBox Port B Kessrin Status Manager, 1",
        "TouchScreen StageBox Port B Kessrin Status Manager, 2",
        cUIManagerHolder::kSurfaceLockDriverName,
        cShowManagerClient::kName,
        cSceneManagerIntermediateClient::kName,
        GlobalSafesOverlay::kName,
    };
}

// A sanitiser's report in the stand-in's output, or nothing.
std::string SanitiserReport(const std::string& output)
{
    for (const char* mark : {"AddressSanitizer", "LeakSanitizer", "runtime error:"})
    {
        const std::string::size_type at = output.find(mark);
        if (at != std::string::npos)
        {
            return output.substr(at, 400);
        }
    }
    return "";
}

class cConsoleStandInTouchScreenTest : public cConsoleStandInHarness
{
protected:
    void ExpectTouchScreenAnswers()
    {
        for (const std::string& name : TouchScreenNames())
        {
            EXPECT_NE(Find(Remote(name).c_str()).mHandle, kNoHandle) << name;
        }
    }
};

TEST_F(cConsoleStandInTouchScreenTest, ItsTouchScreenObjectsAnswerByNameOverTCP)
{
    ASSERT_TRUE(StartStandIn());
    ExpectTouchScreenAnswers();

    // The holder's surface-lock switch follows the surface's lock, both ways.
    const sRemote surface = Find(kSurfacePath);
    const sRemote lockSwitch = Find(Remote(cUIManagerHolder::kSurfaceLockDriverName).c_str());
    EXPECT_EQ(Subscribe(surface, kSurfaceLockParameter), Bytes({0}));
    EXPECT_EQ(Subscribe(lockSwitch, kSwitchStateParameter), Bytes({0}));
    Send(lockSwitch, kSwitchStateParameter, Bytes({1}));
    EXPECT_EQ(Next(surface, kSurfaceLockParameter, 1), Bytes({1})) << mStandIn.Dump();

    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
    EXPECT_EQ(SanitiserReport(mStandIn.Errors()), "");
}

struct sSignalCase
{
    int mSignal;
    const char* mName;
};

void PrintTo(const sSignalCase& signalCase, std::ostream* out)
{
    *out << signalCase.mName;
}

class cConsoleStandInSignalTest : public cConsoleStandInTouchScreenTest,
                                  public ::testing::WithParamInterface<sSignalCase>
{
};

TEST_P(cConsoleStandInSignalTest, ASignalEndsItTouchScreenFirst)
{
    // As a service: only the signal can end it.
    mStandIn.AsService();
    ASSERT_TRUE(StartStandIn());
    ExpectTouchScreenAnswers();

    EXPECT_TRUE(mStandIn.Finish(GetParam().mSignal)) << mStandIn.Dump();
    const std::string errors = mStandIn.Errors();
    EXPECT_EQ(SanitiserReport(errors), "");
    // The touch screen let go of everything it had (a net object left behind would leak) before
    // the engine and the surface stopped.
    const std::string::size_type unloaded = errors.find(kUnloaded);
    const std::string::size_type stopped = errors.find(kStopped);
    ASSERT_NE(unloaded, std::string::npos) << mStandIn.Dump();
    ASSERT_NE(stopped, std::string::npos) << mStandIn.Dump();
    EXPECT_LT(unloaded, stopped);
    // Nothing went wrong in between, as an object still registered or a link to one gone would trace.
    const std::string between = errors.substr(unloaded, stopped - unloaded);
    EXPECT_EQ(between.find("ERROR"), std::string::npos) << between;
}

INSTANTIATE_TEST_SUITE_P(TerminationSignals, cConsoleStandInSignalTest,
                         ::testing::Values(sSignalCase{SIGTERM, "SIGTERM"}, sSignalCase{SIGINT, "SIGINT"}),
                         [](const ::testing::TestParamInfo<sSignalCase>& info) { return info.param.mName; });
} // namespace

int main(int argc, char** argv)
{
    // The table's main-thread checks and the connections' queued teardowns want the application object.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
