// The console stand-in's touch screen as a real process on 127.0.0.1: this
// process, a second unit, finds the objects its login made and those the UI
// manager holder built by name, and a termination signal ends it in order. As
// an outside peer that subscribed itself to the touch screen's relays, it may
// hear them but not write to them: its writes are traced and dropped, while
// what their own links bring is taken.
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "Common/TouchScreen/TouchScreenKessrinStatusManager.h"
#include "Common/TouchScreen/UIManagers/GlobalSafesOverlay.h"
#include "Common/TouchScreen/UIManagers/SceneManagerIntermediateClient.h"
#include "Common/TouchScreen/UIManagers/ShowManagerClient.h"
#include "Common/TouchScreen/UIManagers/UIBankSwitcherManager.h"
#include "Common/TouchScreen/UIManagers/TouchScreenDateTimeClient.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/AudioDriver.h"
#include "TouchScreen/Core/ShowRecallActivationClient.h"
#include "TouchScreen/Core/SystemBusyStatusClient.h"
#include "tests/Platform/ConsoleStandInHarness.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>

#include <signal.h>

#include <ostream>
#include <sstream>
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

// The lines of the output that trace a refused write to the named object.
int RefusedWritesTo(const std::string& output, const std::string& name)
{
    std::istringstream lines(output);
    int count = 0;
    for (std::string line; std::getline(lines, line);)
    {
        count += line.find(name + ":") != std::string::npos && line.find("which no link put here") != std::string::npos;
    }
    return count;
}

QByteArray ToBytes(const cJVNetMessage& message)
{
    return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
}

// The engine-side input section of a record, whole.
QByteArray InputSection(const cStageBoxSceneSafesOrRecallFilter& record)
{
    cJVNetMessage message;
    record.AddInputSceneSafesOrRecallFilterToJVNetMessage(message);
    return ToBytes(message);
}

// A write an outside peer makes to one of the touch screen's relays that its holder builds at
// login: its object, a parameter that the relay passes on to the engine or the surface, and a value
// of that parameter's length. The relays a page makes on demand (the automatic mic mixer's, the
// source selectors') are the mirror managers' test's, in a process of their own.
struct sOutsideWrite
{
    const char* mWhat;
    std::string mName;
    UWORD mMethod;
    QByteArray mValue;
};

TEST_F(cConsoleStandInTouchScreenTest, AnOutsidePeerThatSubscribedHearsTheRelaysButItsWritesAreRefused)
{
    ASSERT_TRUE(StartStandIn());
    cStageBoxSceneSafesOrRecallFilter cleared;
    cleared.Reset();
    const std::vector<sOutsideWrite> writes = {
        {"global safes overlay, input section", GlobalSafesOverlay::kName, 0x1000, InputSection(cleared)},
        {"bank layer", cUIBankSwitcherManager::kName, cUIBankSwitcherManager::LAYER_PARAMETER, Bytes({1})},
    };
    for (const sOutsideWrite& write : writes)
    {
        SCOPED_TRACE(write.mWhat);
        const sRemote relay = Find(Remote(write.mName).c_str());
        ASSERT_NE(relay.mHandle, kNoHandle);
        // On the relay's list as a subscriber, which any peer may be; without a current value, which
        // not every relay sends.
        Send(relay, M_OBJECT_ADD_TO_INFORM_LIST,
             SubscribePayload(kLocalConnection, mRecorder->GetHandle(), write.mMethod, write.mMethod, 0, 0));
        const int refused = RefusedWritesTo(mStandIn.Errors(), write.mName);
        Send(relay, write.mMethod, write.mValue);
        EXPECT_TRUE(WaitUntil([&] { return RefusedWritesTo(mStandIn.Errors(), write.mName) > refused; }))
            << mStandIn.Dump();
    }

    // What the overlay's own link brings is taken, and the overlay passes it on to its subscribers,
    // this peer among them. The engine's manager takes a section from anyone.
    const sRemote overlay = Find(Remote(GlobalSafesOverlay::kName).c_str());
    const sRemote engine = Find("127.0.0.1/Scene safe manager");
    ASSERT_NE(engine.mHandle, kNoHandle);
    cStageBoxSceneSafesOrRecallFilter muteSafe;
    muteSafe.Reset();
    muteSafe.GetInputSceneSafeRecallFilter(5).mFlags[1] = true;
    const size_t passedOn = mRecorder->From(overlay.mHandle, 0x1000).size();
    const int refused = RefusedWritesTo(mStandIn.Errors(), GlobalSafesOverlay::kName);
    Send(engine, 0x1001, InputSection(muteSafe));
    EXPECT_EQ(Next(overlay, 0x1000, passedOn).toHex().toStdString(), InputSection(muteSafe).toHex().toStdString());
    EXPECT_EQ(RefusedWritesTo(mStandIn.Errors(), GlobalSafesOverlay::kName), refused);

    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
    EXPECT_EQ(SanitiserReport(mStandIn.Errors()), "");
}

// The engine's role safes take a section only over a link, as a role filter page makes one from its
// own unit: two-way, by that unit's builder (this unit's here). A peer that only subscribed itself
// hears the role's sections, but its own is traced and dropped and the stored one stays.
TEST_F(cConsoleStandInTouchScreenTest, ARoleSafesManagerTakesASectionOnlyOverALink)
{
    ASSERT_TRUE(StartStandIn());
    constexpr UWORD kInputSection = 0x1001;
    const std::string name = "Role Scene Safe Manager 2";
    const sRemote role = Find(Remote(name).c_str());
    ASSERT_NE(role.mHandle, kNoHandle);
    cStageBoxSceneSafesOrRecallFilter muteSafe;
    muteSafe.Reset();
    muteSafe.GetInputSceneSafeRecallFilter(5).mFlags[1] = true;
    const std::string edited = InputSection(muteSafe).toHex().toStdString();
    const std::string stored = Subscribe(role, kInputSection).toHex().toStdString();
    ASSERT_NE(stored, edited);

    const int refused = RefusedWritesTo(mStandIn.Errors(), name);
    Send(role, kInputSection, InputSection(muteSafe));
    EXPECT_TRUE(WaitUntil([&] { return RefusedWritesTo(mStandIn.Errors(), name) > refused; })) << mStandIn.Dump();
    EXPECT_EQ(Subscribe(role, kInputSection).toHex().toStdString(), stored);

    {
        cSyscallMessagesPollLocker pollLock;
        cAudioDriver::QueueLinkCommand(Remote(name).c_str(), kInputSection, mRecorder->GetName(), kInputSection, false,
                                       false, true);
    }
    ASSERT_TRUE(BuilderIdle()) << mStandIn.Dump();
    const int refusedBefore = RefusedWritesTo(mStandIn.Errors(), name);
    Send(role, kInputSection, InputSection(muteSafe));
    EXPECT_EQ(Subscribe(role, kInputSection).toHex().toStdString(), edited) << mStandIn.Dump();
    EXPECT_EQ(RefusedWritesTo(mStandIn.Errors(), name), refusedBefore);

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
