// The FX listen switch drivers beside the in-process engine's real monitor
// manager and a real bank switcher manager, over the registry: a switch
// lights only while this surface's bus listens to its own point and unit, a
// press becomes the bus's source in the engine and clears the other
// switches, the surface's PAFL number moves every switch to the other bus,
// a press without a bus waits for one, and short payloads are dropped.
#include "Common/TouchScreen/FXUnits/FXListenSwitchWidgetDriver.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "StageBox/Core/FXManagerNetObject.h"
#include "StageBox/Core/MonitorManagerDriver.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Surface/Core/StripEngineFixture.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/SystemBuilder.h"
#include "TouchScreen/Core/NetObjectLinks.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
using tDriver = cFXListenSwitchWidgetDriver;
using nMonitor::eSourcePoint;

// One panel's switch and its driver, named as a panel names them.
struct sListen
{
    eSourcePoint mPoint;
    UBYTE mUnit;
    std::string mName;
    std::unique_ptr<cSwitchWidget> mSwitch;
    tDriver* mDriver = nullptr;
};

class cFXListenSwitchWidgetDriverTest : public cStripEngineFixture
{
protected:
    void SetUp() override
    {
        cStripEngineFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        // A slot that loads its program ends every listen to it: the engine's first loads are over first.
        ASSERT_TRUE(WaitUntil([] { return FXProgramsLoaded(); }));
        const UWORD engineBus0 = Subscribers(tDriver::kMonitorManagerName, cMonitorManager::LISTEN_SOURCE);
        const UWORD engineBus1 = Subscribers(tDriver::kMonitorManagerName, cMonitorManager::LISTEN_SOURCE + 1);
        // Unit 3's de-esser points and the same point of unit 2.
        Add(nMonitor::SOURCE_POINT_PT_3, 3);
        Add(nMonitor::SOURCE_POINT_PT_4, 3);
        Add(nMonitor::SOURCE_POINT_PT_3, 2);
        ASSERT_TRUE(nVXBoxTest::WaitForLinks());
        for (const sListen& listen : mListens)
        {
            ASSERT_EQ(Subscribers(listen.mName.c_str(), tDriver::PAFL_BUS_0_SOURCE_PARAMETER), 1)
                << listen.mName;
            ASSERT_EQ(Subscribers(listen.mName.c_str(), tDriver::PAFL_BUS_1_SOURCE_PARAMETER), 1)
                << listen.mName;
        }
        ASSERT_EQ(Subscribers(cBankSwitcherManager::kName, cBankSwitcherManager::PAFL_NUMBER_PARAMETER),
                  mListens.size());
        // The engine's half of each two-way link too, so its reports reach every driver.
        ASSERT_TRUE(WaitUntil([&] {
            return Subscribers(tDriver::kMonitorManagerName, cMonitorManager::LISTEN_SOURCE) ==
                       engineBus0 + mListens.size() &&
                   Subscribers(tDriver::kMonitorManagerName, cMonitorManager::LISTEN_SOURCE + 1) ==
                       engineBus1 + mListens.size();
        }));
    }
    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            for (sListen& listen : mListens)
            {
                delete listen.mDriver;
            }
        }
        mListens.clear();
        cStripEngineFixture::TearDown();
    }

    static bool FXProgramsLoaded()
    {
        cSyscallMessagesPollLocker pollLock;
        for (int number = 1; number <= cMonitorManager::kNumberOfFXUnits; ++number)
        {
            char name[32];
            std::snprintf(name, sizeof(name), cFXManagerNetObject::kNameFormat, number);
            const auto* const manager = dynamic_cast<const cFXManagerNetObject*>(nVXBoxTest::FindLocal(name));
            if (manager != nullptr && (manager->GetJVFXProgramState() != cFXManager::PROGRAM_IDLE ||
                                       manager->GetCodeLoadState() != cFXManager::CODE_LOAD_IDLE))
            {
                return false;
            }
        }
        return true;
    }
    void Add(eSourcePoint point, UBYTE unit)
    {
        sListen listen;
        listen.mPoint = point;
        listen.mUnit = unit;
        listen.mName = "FXForm Deesser " + std::to_string(unit + 1) + " Listen Switch " + std::to_string(int(point));
        listen.mSwitch = std::make_unique<cSwitchWidget>();
        listen.mSwitch->SetNumberOfStates(2);
        {
            cSyscallMessagesPollLocker pollLock;
            listen.mDriver = new tDriver(listen.mName.c_str(), listen.mSwitch.get(), point, unit);
        }
        mListens.push_back(std::move(listen));
    }
    // The lit switches, as "point/unit" words in the order they were added.
    std::vector<std::string> Lit()
    {
        std::vector<std::string> lit;
        cSyscallMessagesPollLocker pollLock;
        for (const sListen& listen : mListens)
        {
            const bool shown = listen.mSwitch->GetCurrentState() != 0;
            if (shown != listen.mDriver->IsSwitchOn())
            {
                lit.push_back("mismatch " + listen.mName);
            }
            if (shown)
            {
                lit.push_back(std::to_string(int(listen.mPoint)) + "/" + std::to_string(int(listen.mUnit)));
            }
        }
        return lit;
    }
    ::testing::AssertionResult LitBecomes(const std::vector<std::string>& expected)
    {
        if (WaitUntil([&] { return Lit() == expected; }))
        {
            return ::testing::AssertionSuccess();
        }
        std::string lit;
        for (const std::string& word : Lit())
        {
            lit += " [" + word + "]";
        }
        return ::testing::AssertionFailure() << "lit:" << lit;
    }
    cMonitorManager::sListenSource EngineSource(UBYTE bus)
    {
        cSyscallMessagesPollLocker pollLock;
        return mApplication->GetBox()->GetAudioCore()->GetMonitorManagerDriver()->GetMonitorManager()->GetListenSource(
            bus);
    }
    bool EngineListensTo(UBYTE bus, eSourcePoint point, UBYTE unit)
    {
        return WaitUntil([&] {
            const cMonitorManager::sListenSource source = EngineSource(bus);
            return source.mPoint == point && (point == nMonitor::SOURCE_POINT_NONE || source.mFXUnit == unit);
        });
    }
    // Another surface's listen, straight to the engine.
    static bool EngineSets(UBYTE bus, const QByteArray& bytes)
    {
        return SendFromNowhere(tDriver::kMonitorManagerName, UWORD(cMonitorManager::LISTEN_SOURCE + bus), bytes);
    }
    // The surface's PAFL key, as the surface discovery object passes it on.
    static bool SurfaceListensOn(UBYTE bus)
    {
        return SendFromNowhere(cBankSwitcherManager::kName, cBankSwitcherManager::PAFL_NUMBER_PARAMETER,
                               Bytes({bus}));
    }
    bool AllOnBus(UBYTE bus)
    {
        return WaitUntil([&] {
            cSyscallMessagesPollLocker pollLock;
            return std::all_of(mListens.begin(), mListens.end(),
                               [bus](const sListen& listen) { return listen.mDriver->GetPAFLNumber() == bus; });
        });
    }
    // The user's press: the switch's state byte, as a click leaves it.
    void Press(size_t index, UBYTE state) { mListens.at(index).mSwitch->SetState(state); }
    bool Traced(const std::string& text) const
    {
        const std::vector<std::string> errors = mLog.Errors();
        return std::any_of(errors.begin(), errors.end(),
                           [&](const std::string& error) { return error.find(text) != std::string::npos; });
    }

    std::vector<sListen> mListens;
};

TEST_F(cFXListenSwitchWidgetDriverTest, OnlyTheSwitchOfTheListenedPointAndUnitOnThisSurfacesBusLights)
{
    ASSERT_TRUE(SurfaceListensOn(1));
    ASSERT_TRUE(AllOnBus(1));
    ASSERT_TRUE(EngineSets(1, Bytes({nMonitor::SOURCE_POINT_PT_3, 3})));
    EXPECT_TRUE(LitBecomes({"14/3"}));

    // The other bus changes nothing here.
    ASSERT_TRUE(EngineSets(0, Bytes({nMonitor::SOURCE_POINT_PT_4, 3})));
    ASSERT_TRUE(EngineListensTo(0, nMonitor::SOURCE_POINT_PT_4, 3));
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    EXPECT_EQ(Lit(), std::vector<std::string>({"14/3"}));

    // Back to bus 0: its stored source is judged again.
    ASSERT_TRUE(SurfaceListensOn(0));
    EXPECT_TRUE(LitBecomes({"15/3"}));

    // A channel point turns every FX switch off.
    ASSERT_TRUE(EngineSets(0, Bytes({nMonitor::SOURCE_POINT_GATE, AUDIO_CHANNEL_TYPE_INPUT, 2, 2})));
    EXPECT_TRUE(LitBecomes({}));
    ASSERT_TRUE(SurfaceListensOn(1));
    EXPECT_TRUE(LitBecomes({"14/3"}));
}

TEST_F(cFXListenSwitchWidgetDriverTest, APressBecomesTheBussSourceAndClearsTheOtherSwitches)
{
    ASSERT_TRUE(AllOnBus(0));
    Press(0, 1);
    ASSERT_TRUE(EngineListensTo(0, nMonitor::SOURCE_POINT_PT_3, 3));
    EXPECT_TRUE(LitBecomes({"14/3"}));

    // Unit 2's switch takes the listen over; unit 3's goes out.
    Press(2, 1);
    ASSERT_TRUE(EngineListensTo(0, nMonitor::SOURCE_POINT_PT_3, 2));
    EXPECT_TRUE(LitBecomes({"14/2"}));

    // Released: no listen.
    Press(2, 0);
    ASSERT_TRUE(EngineListensTo(0, nMonitor::SOURCE_POINT_NONE, 0));
    EXPECT_TRUE(LitBecomes({}));
    EXPECT_EQ(EngineSource(1).mPoint, nMonitor::SOURCE_POINT_NONE);

    // On bus 1 the press goes to bus 1.
    ASSERT_TRUE(SurfaceListensOn(1));
    ASSERT_TRUE(AllOnBus(1));
    Press(1, 1);
    ASSERT_TRUE(EngineListensTo(1, nMonitor::SOURCE_POINT_PT_4, 3));
    EXPECT_EQ(EngineSource(0).mPoint, nMonitor::SOURCE_POINT_NONE);
    EXPECT_TRUE(LitBecomes({"15/3"}));
}

// A program reload ends the listen to its unit while another switch's press is on its way to the
// engine: the switch hears the clear after it sent its press, and the engine takes the press after
// it sent the clear. The switch ends showing what the engine listens to.
TEST_F(cFXListenSwitchWidgetDriverTest, APressCrossingAReloadsClearShowsWhatTheEngineListensTo)
{
    ASSERT_TRUE(AllOnBus(0));
    Press(0, 1);
    ASSERT_TRUE(EngineListensTo(0, nMonitor::SOURCE_POINT_PT_3, 3));
    ASSERT_TRUE(LitBecomes({"14/3"}));
    {
        // The message thread neither delivers nor ticks meanwhile: the press leaves first, then the
        // reload clears the listen it found.
        cSyscallMessagesPollLocker pollLock;
        Press(1, 1);
        mListens.at(1).mDriver->ActionTick();
        ASSERT_TRUE(mListens.at(1).mDriver->IsSwitchOn());
        mApplication->GetBox()->GetAudioCore()->GetMonitorManagerDriver()->GetMonitorManager()->ClearFXMonitorListen(
            3, nMonitor::SOURCE_POINT_PT_3, 0);
    }
    ASSERT_TRUE(EngineListensTo(0, nMonitor::SOURCE_POINT_PT_4, 3));
    EXPECT_TRUE(LitBecomes({"15/3"}));
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    EXPECT_EQ(Lit(), std::vector<std::string>({"15/3"}));
    EXPECT_EQ(EngineSource(0).mPoint, nMonitor::SOURCE_POINT_PT_4);
}

// A press while the driver's link to the engine's bus is not held (a peer's engine answers a while
// after a panel opens) waits for the link: it is neither lost nor turned off by the link's first answer.
TEST_F(cFXListenSwitchWidgetDriverTest, APressWhileTheLinkToTheEngineIsNotHeldWaitsForIt)
{
    ASSERT_TRUE(AllOnBus(0));
    const char* const name = mListens.at(0).mName.c_str();
    const auto relink = [&](bool remove) {
        sParameterLinkingCommand command;
        command.mSourceParameter = cMonitorManager::LISTEN_SOURCE;
        command.mDestinationParameter = tDriver::PAFL_BUS_0_SOURCE_PARAMETER;
        std::snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s%s", nDiscoveryPrefixes::StageBox().c_str(),
                      tDriver::kMonitorManagerName);
        std::snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", name);
        command.mSync = !remove;
        command.mRemove = remove;
        command.mBidirectional = true;
        gSystemBuilder->AddLinkCommandToList(command, true);
        return nVXBoxTest::WaitForLinks();
    };
    ASSERT_TRUE(relink(true));
    ASSERT_TRUE(WaitUntil([&] { return Subscribers(name, tDriver::PAFL_BUS_0_SOURCE_PARAMETER) == 0; }));
    Press(0, 1);
    // Ticks pass: the engine hears nothing, and the press stays.
    EXPECT_FALSE(WaitUntil([&] { return EngineSource(0).mPoint != nMonitor::SOURCE_POINT_NONE; }, 200));
    EXPECT_EQ(mListens.at(0).mSwitch->GetCurrentState(), 1);
    ASSERT_TRUE(relink(false));
    ASSERT_TRUE(EngineListensTo(0, nMonitor::SOURCE_POINT_PT_3, 3));
    EXPECT_TRUE(LitBecomes({"14/3"}));
}

TEST_F(cFXListenSwitchWidgetDriverTest, WithoutABusTheSwitchesStayOffAndAPressWaitsForOne)
{
    ASSERT_TRUE(EngineSets(0, Bytes({nMonitor::SOURCE_POINT_PT_3, 2})));
    ASSERT_TRUE(LitBecomes({"14/2"}));
    ASSERT_TRUE(SurfaceListensOn(2));
    EXPECT_TRUE(LitBecomes({}));

    Press(1, 1);
    // Ticks pass; the engine hears nothing while no bus is chosen.
    ASSERT_TRUE(EngineSets(1, Bytes({nMonitor::SOURCE_POINT_PT_1, 0})));
    ASSERT_TRUE(EngineListensTo(1, nMonitor::SOURCE_POINT_PT_1, 0));
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    EXPECT_EQ(EngineSource(0).mPoint, nMonitor::SOURCE_POINT_PT_3);
    EXPECT_EQ(EngineSource(0).mFXUnit, 2);

    // The bus comes: its source lights unit 2's switch at once, and the waiting press still goes.
    ASSERT_TRUE(SurfaceListensOn(0));
    ASSERT_TRUE(EngineListensTo(0, nMonitor::SOURCE_POINT_PT_4, 3));
    EXPECT_TRUE(LitBecomes({"15/3"}));
}

TEST_F(cFXListenSwitchWidgetDriverTest, ShortPayloadsAreTracedAndChangeNothing)
{
    ASSERT_TRUE(EngineSets(0, Bytes({nMonitor::SOURCE_POINT_PT_3, 3})));
    ASSERT_TRUE(LitBecomes({"14/3"}));
    const char* const name = mListens.at(0).mName.c_str();

    ASSERT_TRUE(SendFromNowhere(name, tDriver::PAFL_BUS_0_SOURCE_PARAMETER, Bytes({nMonitor::SOURCE_POINT_PT_4})));
    ASSERT_TRUE(WaitUntil([&] { return Traced("FX source of PAFL bus 0 without its unit"); }));
    ASSERT_TRUE(SendFromNowhere(name, tDriver::PAFL_BUS_1_SOURCE_PARAMETER, Bytes({})));
    ASSERT_TRUE(WaitUntil([&] { return Traced("empty source of PAFL bus 1"); }));
    ASSERT_TRUE(SendFromNowhere(name, tDriver::PAFL_NUMBER_PARAMETER, Bytes({})));
    ASSERT_TRUE(WaitUntil([&] { return Traced("empty PAFL number"); }));
    EXPECT_EQ(Lit(), std::vector<std::string>({"14/3"}));
    cSyscallMessagesPollLocker pollLock;
    EXPECT_EQ(mListens.at(0).mDriver->GetPAFLNumber(), 0);
}
// What the drivers send, as a subscriber of both buses' parameters of two of them hears it, and
// the ticks that pass.
class cFXListenSwitchBytesTest : public cFXListenSwitchWidgetDriverTest
{
protected:
    void SetUp() override
    {
        cFXListenSwitchWidgetDriverTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        {
            cSyscallMessagesPollLocker pollLock;
            mRecorder = std::make_unique<cRecordingObject>(kRecorder, 2, true);
            mRecorder->mPassToBase = false;
        }
        for (const size_t index : {size_t(0), size_t(2)})
        {
            for (UWORD bus = 0; bus < 2; ++bus)
            {
                ASSERT_TRUE(nTouchScreenLinks::QueueLink(
                    "", {mListens.at(index).mName.c_str(), UWORD(tDriver::PAFL_BUS_0_SOURCE_PARAMETER + bus),
                         UWORD(0x1000 + bus), false, false},
                    kRecorder));
            }
        }
        ASSERT_TRUE(nVXBoxTest::WaitForLinks());
        ASSERT_EQ(Subscribers(mListens.at(0).mName.c_str(), tDriver::PAFL_BUS_0_SOURCE_PARAMETER), 2);
        Sent();
    }
    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mRecorder.reset();
        }
        cFXListenSwitchWidgetDriverTest::TearDown();
    }
    // What the recorder heard since the last look, as "bus:bytes" words: its parameters only, not
    // the base messages of a link's making, which on a busy machine can come after the first look.
    std::vector<std::string> Sent()
    {
        cSyscallMessagesPollLocker pollLock;
        std::vector<std::string> sent;
        for (const sReceivedMessage& message : mRecorder->mReceived)
        {
            if (message.mMethod < PARAMETER_BASE)
            {
                continue;
            }
            std::string word = std::to_string(int(message.mMethod) - 0x1000) + ":";
            for (const char byte : message.mData)
            {
                word += " " + std::to_string(int(UBYTE(byte)));
            }
            sent.push_back(word);
        }
        mRecorder->mReceived.clear();
        return sent;
    }
    int Ticks()
    {
        cSyscallMessagesPollLocker pollLock;
        return mRecorder->mTicks;
    }
    // Waits for ticks of the message thread without running this thread's events, so that what the
    // drivers queued for the switches stays queued meanwhile.
    bool TicksPassWithoutEvents(int ticks, const std::function<bool()>& also = [] { return true; })
    {
        const int from = Ticks();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline)
        {
            if (Ticks() >= from + ticks && also())
            {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    static constexpr const char* kRecorder = "FX Listen Test Recorder";
    std::unique_ptr<cRecordingObject> mRecorder;
};

TEST_F(cFXListenSwitchBytesTest, TwoSwitchesActAsARadioPairByteForByte)
{
    ASSERT_TRUE(AllOnBus(0));
    Press(0, 1);
    ASSERT_TRUE(EngineListensTo(0, nMonitor::SOURCE_POINT_PT_3, 3));
    EXPECT_TRUE(LitBecomes({"14/3"}));
    // Unit 2's press takes the bus over; unit 3's switch is cleared by the report and sends nothing.
    Press(2, 1);
    ASSERT_TRUE(EngineListensTo(0, nMonitor::SOURCE_POINT_PT_3, 2));
    EXPECT_TRUE(LitBecomes({"14/2"}));
    Press(2, 0);
    ASSERT_TRUE(EngineListensTo(0, nMonitor::SOURCE_POINT_NONE, 0));
    EXPECT_TRUE(LitBecomes({}));
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    EXPECT_EQ(Sent(), std::vector<std::string>({"0: 14 3", "0: 14 2", "0: 0"}));
    // On bus 1 the same bytes go out on the second bus's parameter.
    ASSERT_TRUE(SurfaceListensOn(1));
    ASSERT_TRUE(AllOnBus(1));
    Press(0, 1);
    ASSERT_TRUE(EngineListensTo(1, nMonitor::SOURCE_POINT_PT_3, 3));
    EXPECT_TRUE(LitBecomes({"14/3"}));
    EXPECT_EQ(Sent(), std::vector<std::string>({"1: 14 3"}));
}

TEST_F(cFXListenSwitchBytesTest, AReportOnItsWayToTheSwitchIsNeverSentBackAsAPress)
{
    ASSERT_TRUE(AllOnBus(0));
    tDriver* const driver = mListens.at(0).mDriver;
    // Another surface's listen reaches the driver on the message thread; the switch hears of it
    // only when this thread runs its events, and ticks pass meanwhile.
    ASSERT_TRUE(EngineSets(0, Bytes({nMonitor::SOURCE_POINT_PT_3, 3})));
    ASSERT_TRUE(TicksPassWithoutEvents(5, [&] {
        cSyscallMessagesPollLocker pollLock;
        return driver->IsSwitchOn();
    }));
    EXPECT_EQ(mListens.at(0).mSwitch->GetCurrentState(), 0);
    EXPECT_EQ(driver->PendingShows(), 1);
    EXPECT_EQ(Sent(), std::vector<std::string>());
    // Shown: the engine still listens to it, and nothing went out.
    EXPECT_TRUE(LitBecomes({"14/3"}));
    EXPECT_EQ(driver->PendingShows(), 0);
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    EXPECT_EQ(EngineSource(0).mPoint, nMonitor::SOURCE_POINT_PT_3);
    EXPECT_EQ(EngineSource(0).mFXUnit, 3);
    EXPECT_EQ(Sent(), std::vector<std::string>());
    // The user's press after it is a press again.
    Press(0, 0);
    ASSERT_TRUE(EngineListensTo(0, nMonitor::SOURCE_POINT_NONE, 0));
    EXPECT_EQ(Sent(), std::vector<std::string>({"0: 0"}));
}
} // namespace
