// The mix-state controls through the real registry and system builder:
// PAFL clear, solo in place with its hold and blink, scene recall and the
// talkback group keys, against stand-ins of the engine objects they name.
#include "Common/SoftControls/PAFLClearSoftControl.h"
#include "Common/SoftControls/SceneRecallSoftControl.h"
#include "Common/SoftControls/SoloInPlaceSoftControl.h"
#include "Common/SoftControls/SurfacePAFLNumberSoftControl.h"
#include "Common/SoftControls/TalkbackGroupSoftControl.h"
#include "Common/SoftSettings/PAFLClearSoftSetting.h"
#include "Common/SoftSettings/SceneRecallSoftSetting.h"
#include "Common/SoftSettings/SoloInPlaceSoftSetting.h"
#include "Common/SoftSettings/SurfacePAFLNumberSoftSetting.h"
#include "Common/SoftSettings/TalkbackSoftSetting.h"
#include "tests/Common/SoftControls/SoftControlsTestSupport.h"

using namespace nSoftControlTest;

namespace
{
// Adds nothing to the shared fixture. It gives these tests a suite name of their own and serves as
// the base of the solo in place fixture below.
class cMixStateSoftControlTest : public cSoftControlTest
{
};

// Two controls are built from the same setting, one driving the LED and one taking the key
// presses, so lighting and sending are checked apart.
TEST_F(cMixStateSoftControlTest, PAFLClearSendsAnEmptyClearAndLightsWhileTheBusIsInUse)
{
    cFakeEngineObject& dca = Engine("DCA Levels and Mutes", 0x200);
    // Set before the controls are built, because the LED is expected to be red as soon as they are
    // linked, with no report from the engine in between.
    dca.mValues[0x1093] = Bytes({1});
    Build(cPAFLClearSoftSetting(1, false, RGB_LED_RED), true, &mLEDs);
    cSoftControl* clear = Build(cPAFLClearSoftSetting(1, false, RGB_LED_RED));
    EXPECT_EQ(mLEDs.Last(), RGB_LED_RED);
    // One entry for each of the two controls: the switch control subscribes to the in-use state as
    // well as the LED control.
    EXPECT_EQ(dca.GetNumberOfInformListItems(0x1093), 2);
    Press(clear, true);
    Press(clear, false);
    // Exactly one message with no data: the press sends it and the release adds nothing.
    EXPECT_EQ(dca.Sent(0x1095), (std::vector<QByteArray>{QByteArray()}));
    dca.Inform(0x1093, Bytes({0}));
    DeliverAll();
    EXPECT_EQ(mLEDs.Last(), RGB_LED_OFF);
}

class cSoloInPlaceTest : public cMixStateSoftControlTest
{
protected:
    void SetUp() override
    {
        cMixStateSoftControlTest::SetUp();
        mDCA = &Engine("DCA Levels and Mutes", 0x200);
        // The state must be in place before the build, so that each test starts with solo in place
        // off.
        mDCA->mValues[cSoloInPlaceSoftControl::kSIPMethod] = Bytes({0});
        mSIP = Build<cSoloInPlaceSoftControl>(cSoloInPlaceSoftSetting(nSoftKey::SOLO_IN_PLACE_FUNCTION, RGB_LED_RED),
                                              false, &mLEDs);
    }
    // The list grows through a test and is not cleared between presses, so later checks compare
    // the whole history or its size.
    std::vector<QByteArray> Sent() const { return mDCA->Sent(cSoloInPlaceSoftControl::kSIPMethod); }
    // Plays the engine's side by informing the subscribers, and delivers before returning so the
    // caller can check the LED at once. A report does not appear in Sent().
    void Report(int state)
    {
        mDCA->Inform(cSoloInPlaceSoftControl::kSIPMethod, Bytes({state}));
        DeliverAll();
    }

    cFakeEngineObject* mDCA = nullptr;
    cSoloInPlaceSoftControl* mSIP = nullptr;
};

// The hold is counted in ticks: nothing is sent after 49 and the request goes out on the 50th, so
// one second is 50 ticks.
TEST_F(cSoloInPlaceTest, HoldingOneSecondSwitchesOnOnceAndAShorterHoldNothing)
{
    EXPECT_EQ(mSIP->GetNumberOfInformListItems(0x1000), 1);
    Press(mSIP, true);
    TickControls(25);
    Press(mSIP, false);
    // Together with the 25 ticks before the release this passes 50, so a count that ran on after
    // the release would send here.
    TickControls(60);
    EXPECT_TRUE(Sent().empty());

    Press(mSIP, true);
    TickControls(49);
    EXPECT_TRUE(Sent().empty());
    TickControls(1);
    EXPECT_EQ(Sent(), (std::vector<QByteArray>{Bytes({1})}));
    // The key is still down; four more hold times must not repeat the request.
    TickControls(200);
    EXPECT_EQ(Sent().size(), 1u);
}

// With the state already on, the press itself sends 0 without waiting for a tick. The 120 ticks
// that follow exceed the 50-tick hold, so they would show a hold wrongly switching it on again.
TEST_F(cSoloInPlaceTest, APressWhileOnSwitchesOffAtOnceAndHoldingThenDoesNothing)
{
    Report(2);
    EXPECT_EQ(mLEDs.Last(), RGB_LED_RED);
    Press(mSIP, true);
    EXPECT_EQ(Sent(), (std::vector<QByteArray>{Bytes({0})}));
    TickControls(120);
    EXPECT_EQ(Sent().size(), 1u);
}

// The LED lights with the report, stays lit through tick 21, goes off on tick 22 and comes back 22
// ticks later.
TEST_F(cSoloInPlaceTest, StateOneBlinksTwentyTwoTicksOnAndOffStateTwoIsSteady)
{
    Report(1);
    EXPECT_TRUE(mSIP->GetLEDState());
    TickControls(21);
    EXPECT_TRUE(mSIP->GetLEDState());
    TickControls(1);
    EXPECT_FALSE(mSIP->GetLEDState());
    TickControls(22);
    EXPECT_TRUE(mSIP->GetLEDState());
    Report(2);
    // Taken after the report, so only calls made by the ticks would change the count. 100 ticks
    // cover more than four blink phases of 22.
    const size_t calls = mLEDs.mCalls.size();
    TickControls(100);
    EXPECT_EQ(mLEDs.mCalls.size(), calls);
    EXPECT_TRUE(mSIP->GetLEDState());
    Report(0);
    EXPECT_FALSE(mSIP->GetLEDState());
}

TEST_F(cMixStateSoftControlTest, SceneRecallLightsForItsSceneOfTheRole)
{
    cFakeEngineObject& scenes = Engine("Scene Manager", 8);
    scenes.mValues[0x1000] = Word(12);
    cSoftControl* recall = Build(cSceneRecallSoftSetting(12, RGB_LED_GREEN), false, &mLEDs);
    EXPECT_EQ(mLEDs.Last(), RGB_LED_GREEN);
    // Scene 3 is not the key's scene 12, so the LED goes off although a scene is still current.
    scenes.Inform(0x1000, Word(3));
    DeliverAll();
    EXPECT_EQ(mLEDs.Last(), RGB_LED_OFF);
    Press(recall, true);
    EXPECT_EQ(scenes.Sent(0x1000), (std::vector<QByteArray>{Word(12)}));
    EXPECT_EQ(mLEDs.Last(), RGB_LED_GREEN);
}

TEST_F(cMixStateSoftControlTest, SurfacePAFLNumberChoosesItsBusAndLightsForIt)
{
    cFakeEngineObject& banks = Engine("Bank Switcher Manager", 0x20);
    banks.mValues[0x1012] = Bytes({0});
    cSoftControlFactoryBase factory;
    const cSurfacePAFLNumberSoftSetting setting(1, RGB_LED_BLUE);
    mControls.emplace_back(new cSurfacePAFLNumberSoftControl("PAFL key", &setting, 0, false, &mLEDs));
    MakeLinks();
    // The current bus is 0 and the key stands for 1, so linking makes no LED call at all, not even
    // one for off.
    EXPECT_TRUE(mLEDs.mCalls.empty());
    Press(mControls.back().get(), true);
    EXPECT_EQ(banks.Sent(0x1012), (std::vector<QByteArray>{Bytes({1})}));
    EXPECT_EQ(mLEDs.Last(), RGB_LED_BLUE);
    banks.Inform(0x1012, Bytes({0}));
    DeliverAll();
    EXPECT_EQ(mLEDs.Last(), RGB_LED_OFF);
}

TEST_F(cMixStateSoftControlTest, TalkbackLatchingTogglesAndNonLatchingTalksWhileHeld)
{
    struct sCase
    {
        bool latching;
        // A latching key sends 1 on the press and nothing on the release; a non-latching key sends
        // 1 and then 0.
        std::vector<QByteArray> talkAfterPressRelease;
        bool litAfterFirstRelease;
    };
    const sCase cases[] = {
        {true, {Bytes({1})}, true},
        {false, {Bytes({1}), Bytes({0})}, false},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.latching);
        mMapper->mReceived.clear();
        mLEDs.mCalls.clear();
        auto* talk = Build<cTalkbackGroupSoftControl>(cTalkbackSoftSetting(1, c.latching, RGB_LED_YELLOW), false,
                                                      &mLEDs);
        // Two-way with the talk switch, without its current value.
        EXPECT_EQ(mMapper->GetNumberOfInformListItems(cTalkbackGroupSoftControl::kTalkMethod), 1);
        EXPECT_EQ(talk->GetNumberOfInformListItems(0x1002), 1);
        EXPECT_EQ(mMapper->mSyncs[cTalkbackGroupSoftControl::kTalkMethod], 0);
        Press(talk, true);
        EXPECT_EQ(mLEDs.Last(), RGB_LED_YELLOW);
        Press(talk, false);
        EXPECT_EQ(mMapper->Sent(cTalkbackGroupSoftControl::kTalkMethod), c.talkAfterPressRelease);
        EXPECT_EQ(talk->GetLEDState(), c.litAfterFirstRelease);
        if (c.latching)
        {
            // The second press of a latching key ends talk, so the last value sent is 0 and the
            // LED goes out.
            Press(talk, true);
            EXPECT_EQ(mMapper->Sent(cTalkbackGroupSoftControl::kTalkMethod).back(), Bytes({0}));
            EXPECT_FALSE(talk->GetLEDState());
        }
        // The control must go before the next pass, which expects a single subscriber on the talk
        // method.
        mControls.clear();
    }
}

// The release sends 0 only while the key's own group still has talkback; otherwise it would cut
// off the group that took over.
TEST_F(cMixStateSoftControlTest, NonLatchingTalkbackReleasesOnlyItsOwnGroup)
{
    auto* talk = Build<cTalkbackGroupSoftControl>(cTalkbackSoftSetting(1, false, RGB_LED_YELLOW), false, &mLEDs);
    Press(talk, true);
    // Another group takes talkback while the key is held.
    cJVNetMessage group;
    group.mMethod = 0x1000;
    // The key was built for group 1, so 2 is another group and the LED goes out while the key is
    // still down.
    group.AppendDataBufferUBYTE(2);
    talk->EntrypointMessage(group);
    EXPECT_FALSE(talk->GetLEDState());
    Press(talk, false);
    // Only the 1 from the press is there; the release added no 0.
    EXPECT_EQ(mMapper->Sent(cTalkbackGroupSoftControl::kTalkMethod), (std::vector<QByteArray>{Bytes({1})}));
}
} // namespace
