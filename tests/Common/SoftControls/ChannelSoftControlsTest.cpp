// The channel controls through the real registry and system builder, against
// engine stand-ins named and addressed as the assignment helpers answer: the
// link each makes, what a press sends, what lights, level stepping with its
// floor and repeat delay, and the fader-start flash.
#include "Common/SoftControls/FaderIndicatorSoftControl.h"
#include "Common/SoftControls/LevelSoftControl.h"
#include "Common/SoftControls/MuteSoftControl.h"
#include "Common/SoftControls/PAFLSoftControl.h"
#include "Common/SoftControls/SendToggleSoftControl.h"
#include "Common/SoftSettings/ChannelBasedSoftSetting.h"
#include "Common/SoftSettings/LevelSoftSetting.h"
#include "Common/SoftSettings/PAFLSoftSetting.h"
#include "Common/SoftSettings/SendLevelSoftSetting.h"
#include "Common/SoftSettings/SendToggleSoftSetting.h"
#include "tests/Common/SoftControls/SoftControlsTestSupport.h"

using namespace nSoftControlTest;

namespace
{
class cChannelSoftControlTest : public cSoftControlTest
{
protected:
    // The engine object the helpers name for a key's mute, holding value.
    cFakeEngineObject& MuteOwner(sChannelStripKey key, int value)
    {
        char name[cSoftControlAssignmentHelpersBase::kNameLength];
        mHelpers->GetMuteNetObjectName(name, key);
        cFakeEngineObject& owner = Engine(name);
        // The value has to be in place before the key is built, because the key takes it when the
        // link is made.
        owner.mValues[mHelpers->GetMuteParameter(key)] = Bytes({value});
        return owner;
    }
};

TEST_F(cChannelSoftControlTest, MuteLinksBothWaysTakesTheCurrentValueAndFlipsOnPress)
{
    const sChannelStripKey key = Key(1, 0);
    cFakeEngineObject& mixer = MuteOwner(key, 1);
    const UWORD parameter = mHelpers->GetMuteParameter(key);
    // With true and &mLEDs this is the LED side of a key, reporting its colours to mLEDs. It also
    // answers presses, so one control can serve the whole test.
    auto* mute = Build<cMuteSoftControl>(cChannelBasedSoftSetting(nSoftKey::MUTE_FUNCTION, key, RGB_LED_RED),
                                         true, &mLEDs);
    EXPECT_STREQ(mixer.GetName(), "Input Mixer");
    EXPECT_EQ(mixer.GetNumberOfInformListItems(parameter), 1);
    // 0x1000 is the key's own state parameter. The mixer listening there is the other direction of
    // the link, and it carries the press.
    EXPECT_EQ(mute->GetNumberOfInformListItems(0x1000), 1);
    EXPECT_EQ(mixer.mSyncs[parameter], 1);
    EXPECT_TRUE(mute->GetState());
    EXPECT_EQ(mLEDs.Last(), RGB_LED_RED);

    Press(mute, true);
    Press(mute, false);
    // The press sends the opposite of the 1 taken at linking; the release adds no second message.
    EXPECT_EQ(mixer.Sent(parameter), (std::vector<QByteArray>{Bytes({0})}));
    // The LED waits for the engine.
    EXPECT_EQ(mLEDs.Last(), RGB_LED_RED);
    mixer.Inform(parameter, Bytes({0}));
    DeliverAll();
    EXPECT_EQ(mLEDs.Last(), RGB_LED_OFF);

    // Removing the assignments unsubscribes it.
    mute->CreateAssignments(1);
    MakeLinks();
    EXPECT_EQ(mixer.GetNumberOfInformListItems(parameter), 0);
    EXPECT_FALSE(mute->GetAssignmentsMade());
}

TEST_F(cChannelSoftControlTest, OnAndInvertedKeysLightWhenTheStateIsOff)
{
    struct sCase
    {
        nSoftKey::eFunction function;
        int engineValue;
        eRGBLEDColours expected;
    };
    // The engine value is the mute flag, so 0 means the channel is on: the ON key is lit at 0 and
    // dark at 1, while the MUTE key is dark at the same 0.
    const sCase cases[] = {
        {nSoftKey::ON_FUNCTION, 0, RGB_LED_GREEN},
        {nSoftKey::ON_FUNCTION, 1, RGB_LED_OFF},
        {nSoftKey::MUTE_FUNCTION, 0, RGB_LED_OFF},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(int(c.function) * 10 + c.engineValue);
        // A colour left from the previous case would otherwise answer for this one in Last().
        mLEDs.mCalls.clear();
        const sChannelStripKey key = Key(1, 1);
        MuteOwner(key, c.engineValue);
        Build(cChannelBasedSoftSetting(c.function, key, RGB_LED_GREEN), true, &mLEDs);
        EXPECT_EQ(mLEDs.Last(), c.expected);
        mControls.clear();
        mEngine.clear();
    }
}

TEST_F(cChannelSoftControlTest, TheRightInputOfAStereoPairActsOnTheLeft)
{
    const sChannelStripKey left = Key(1, 4);
    cFakeEngineObject& mixer = MuteOwner(left, 0);
    auto* mute = Build<cMuteSoftControl>(cChannelBasedSoftSetting(nSoftKey::MUTE_FUNCTION, Key(1, 5), RGB_LED_RED));
    Press(mute, true);
    EXPECT_EQ(mixer.Sent(mHelpers->GetMuteParameter(left)), (std::vector<QByteArray>{Bytes({1})}));
    EXPECT_TRUE(mute->InputConfigurationDependent());
    EXPECT_FALSE(mute->MixerConfigurationDependent());
}

TEST_F(cChannelSoftControlTest, PAFLLightsAtOnceOnItsOwnPress)
{
    const sChannelStripKey key = Key(1, 2);
    char name[cSoftControlAssignmentHelpersBase::kNameLength];
    mHelpers->GetPAFLNetObjectName(name, key);
    cFakeEngineObject& owner = Engine(name);
    // The 1 here is the same 1 the setting is given below, so the test watches the parameter the
    // key links to.
    const UWORD parameter = mHelpers->GetPAFLParameter(key, 1);
    ASSERT_NE(parameter, 0);
    owner.mValues[parameter] = Bytes({0});
    // Building this key prints a trace that the test expects, so the build runs inside the
    // capture. The key itself is then fetched from mControls.
    const std::string traces = CaptureErrors([&] {
        Build(cPAFLSoftSetting(key, RGB_LED_YELLOW, 1, true), true, &mLEDs);
    });
    EXPECT_TRUE(Contains(traces, "mFollowSurface NYI!")) << traces;
    cSoftControl* pafl = mControls.back().get();
    Press(pafl, true);
    EXPECT_EQ(owner.Sent(parameter), (std::vector<QByteArray>{Bytes({1})}));
    // Neither Inform nor DeliverAll comes between the press and this check. The key lights from
    // its own press, where the mute key waits for the engine.
    EXPECT_EQ(mLEDs.Last(), RGB_LED_YELLOW);
}

TEST_F(cChannelSoftControlTest, AssignOffKeyLightsWhileTheSendIsOff)
{
    const sChannelStripKey sending = Key(1, 0);
    const sChannelStripKey aux = Key(3, 0);
    char name[cSoftControlAssignmentHelpersBase::kNameLength];
    mHelpers->GetSendOnNetObjectName(name, sending, aux);
    cFakeEngineObject& owner = Engine(name);
    const UWORD parameter = mHelpers->GetSendOnParameter(sending, aux);
    ASSERT_NE(parameter, 0);
    owner.mValues[parameter] = Bytes({0});
    // Linking brings the seeded 0, so the inverted key is lit before anything is pressed; the
    // engine's 1 then turns it off.
    auto* toggle = Build<cSendToggleSoftControl>(
        cSendToggleSoftSetting(nSoftKey::SEND_ASSIGN_INVERT_FUNCTION, sending, aux, RGB_LED_CYAN), true, &mLEDs);
    EXPECT_EQ(mLEDs.Last(), RGB_LED_CYAN);
    owner.Inform(parameter, Bytes({1}));
    DeliverAll();
    EXPECT_EQ(mLEDs.Last(), RGB_LED_OFF);
    EXPECT_TRUE(toggle->MixerConfigurationDependent());
}

// Adds one level key and the place its messages arrive. LevelKey must run before Sent, since it
// sets the owner and the parameter that Sent reads, and a later call points both at the newer key.
class cLevelSoftControlTest : public cChannelSoftControlTest
{
protected:
    // A level key on input 0 whose engine level starts at start.
    cLevelSoftControl* LevelKey(nSoftKey::eFunction function, UWORD start, UWORD minGain = 0,
                                UWORD maxGain = 0x8000)
    {
        const sChannelStripKey key = Key(1, 0);
        char name[cSoftControlAssignmentHelpersBase::kNameLength];
        mHelpers->GetGainNetObjectName(name, key);
        mGainParameter = mHelpers->GetGainParameter(key);
        mGainOwner = &Engine(name);
        mGainOwner->mValues[mGainParameter] = Word(start);
        // Built without an LED callback: the control that handles the presses is the one that
        // links to the gain.
        return Build<cLevelSoftControl>(cLevelSoftSetting(function, key, minGain, maxGain, RGB_LED_GREEN));
    }
    std::vector<QByteArray> Sent() const { return mGainOwner->Sent(mGainParameter); }

    // Not owned here. After mEngine.clear() it must not be used until LevelKey has set it again.
    cFakeEngineObject* mGainOwner = nullptr;
    UWORD mGainParameter = 0;
};

TEST_F(cLevelSoftControlTest, StepsWithTheFloorAndTheLimits)
{
    struct sCase
    {
        nSoftKey::eFunction function;
        UWORD start;
        UWORD minGain;
        UWORD maxGain;
        std::vector<UWORD> sent;
    };
    // One step is 192 (0xC0) and the floor is 0x5800. Up from 0 gives 0xC0, which is raised to
    // 0x5800, and the next press gives 0x58C0. Down from 0x5800 gives 0x5740, below the floor, so
    // 0 is sent. Down from 0x6000 gives 0x5F40 and then 0x5E80, which a minimum of 0x5F00 holds at
    // 0x5F00. Up from 0x7FA0 would give 0x8060 and stops at 0x8000.
    const sCase cases[] = {
        {nSoftKey::LEVEL_UP_FUNCTION, 0, 0, 0x8000, {0x5800, 0x58C0}},
        {nSoftKey::LEVEL_UP_FUNCTION, 0x8000, 0, 0x8000, {0x8000, 0x8000}},
        {nSoftKey::LEVEL_UP_FUNCTION, 0x7FA0, 0, 0x8000, {0x8000, 0x8000}},
        // At the highest gain, a level below the floor is still raised to it.
        {nSoftKey::LEVEL_UP_FUNCTION, 0x1000, 0, 0x1000, {0x5800, 0x5800}},
        {nSoftKey::LEVEL_DOWN_FUNCTION, 0x5800, 0, 0x8000, {0, 0}},
        {nSoftKey::LEVEL_DOWN_FUNCTION, 150, 0, 0x8000, {0, 0}},
        {nSoftKey::LEVEL_DOWN_FUNCTION, 0x6000, 0x5F00, 0x8000, {0x5F40, 0x5F00}},
        {nSoftKey::LEVEL_DOWN_FUNCTION, 0x6000, 0, 0x8000, {0x5F40, 0x5E80}},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.start);
        cLevelSoftControl* level = LevelKey(c.function, c.start, c.minGain, c.maxGain);
        EXPECT_EQ(level->GetCurrentLevel(), c.start);
        for (int i = 0; i < 2; ++i)
        {
            Press(level, true);
            Press(level, false);
        }
        // Stops the test on a different count, so that the loop below can't index past the end of
        // the sent messages.
        ASSERT_EQ(Sent().size(), c.sent.size());
        for (size_t i = 0; i < c.sent.size(); ++i)
        {
            EXPECT_EQ(Sent()[i], Word(c.sent[i])) << i;
        }
        mControls.clear();
        mEngine.clear();
    }
}

TEST_F(cLevelSoftControlTest, HoldingRepeatsFromTheTwelfthTickAndStopsOnRelease)
{
    cLevelSoftControl* level = LevelKey(nSoftKey::LEVEL_UP_FUNCTION, 0x6000);
    Press(level, true);
    // The press has already sent one step. Ticks 1 to 11 are the delay before repeating and send
    // nothing.
    TickControls(11);
    EXPECT_EQ(Sent().size(), 1u);
    TickControls(1);
    EXPECT_EQ(Sent().size(), 2u);
    // One second held in all: one on the press and one per tick from tick 12.
    TickControls(38);
    // 50 ticks have passed: 1 message from the press and 39 from ticks 12 to 50.
    EXPECT_EQ(Sent().size(), 40u);
    Press(level, false);
    TickControls(20);
    EXPECT_EQ(Sent().size(), 40u);
    // 0x6000 + 40 * 192 is 0x7E00, still below the maximum of 0x8000, so no step was cut short and
    // the sum shows them all.
    EXPECT_EQ(Sent().back(), Word(UWORD(0x6000 + 40 * 192)));
}

TEST_F(cLevelSoftControlTest, TheLEDControlMakesNoLinkAndSendLevelsFollowTheMix)
{
    const sChannelStripKey key = Key(1, 0);
    char name[cSoftControlAssignmentHelpersBase::kNameLength];
    mHelpers->GetGainNetObjectName(name, key);
    cFakeEngineObject& owner = Engine(name);
    // As an LED control a level key subscribes to nothing, so the parameter keeps 0 listeners.
    Build(cLevelSoftSetting(nSoftKey::LEVEL_UP_FUNCTION, key, 0, 0x8000, RGB_LED_GREEN), true, &mLEDs);
    EXPECT_EQ(owner.GetNumberOfInformListItems(mHelpers->GetGainParameter(key)), 0);
    EXPECT_FALSE(mControls.back()->MixerConfigurationDependent());

    const sChannelStripKey aux = Key(4, 1);
    mHelpers->GetSendGainNetObjectName(name, key, aux);
    // An input's sends live on the input mixer too.
    ASSERT_STREQ(name, owner.GetName());
    cFakeEngineObject& sendOwner = owner;
    const UWORD parameter = mHelpers->GetSendGainParameter(key, aux);
    ASSERT_NE(parameter, 0);
    auto* send = Build<cLevelSoftControl>(
        cSendLevelSoftSetting(nSoftKey::SEND_LEVEL_DOWN_FUNCTION, key, aux, 0, 0x8000, RGB_LED_GREEN));
    EXPECT_EQ(sendOwner.GetNumberOfInformListItems(parameter), 1);
    // A send level depends on the mixer configuration; the channel's own level, checked above,
    // does not.
    EXPECT_TRUE(send->MixerConfigurationDependent());
}

TEST_F(cChannelSoftControlTest, FaderStartFlashesOnlyWhenTheFaderLeavesOff)
{
    const sChannelStripKey key = Key(1, 3);
    char name[cSoftControlAssignmentHelpersBase::kNameLength];
    mHelpers->GetFaderIndicatorNetObjectName(name, key);
    cFakeEngineObject& owner = Engine(name);
    const UWORD parameter = mHelpers->GetGainParameter(key);
    owner.mValues[parameter] = Word(0);
    // The order of these two builds matters below: mControls[0] is the fader-start key and
    // mControls[1] the on/off key.
    Build(cChannelBasedSoftSetting(nSoftKey::FADER_START_FUNCTION, key, RGB_LED_WHITE), true, &mLEDs);
    Build(cChannelBasedSoftSetting(nSoftKey::FADER_ON_OFF_FUNCTION, key, RGB_LED_RED), true, &mLEDs);
    // One-way: the engine does not hear the indicators.
    EXPECT_EQ(owner.GetNumberOfInformListItems(parameter), 2);
    EXPECT_EQ(mControls[0]->GetNumberOfInformListItems(0x1000), 0);
    // Linking brought both keys a level of 0, which is off, and neither touched its LED for it.
    EXPECT_TRUE(mLEDs.mCalls.empty());

    owner.Inform(parameter, Word(0x7000));
    DeliverAll();
    // Leaving 0 lights both keys, one call each.
    ASSERT_EQ(mLEDs.mCalls.size(), 2u);
    TickControls(4);
    EXPECT_TRUE(mControls[0]->GetLEDState());
    // The flash ends on the fifth tick, while the on/off key stays lit.
    TickControls(1);
    EXPECT_FALSE(mControls[0]->GetLEDState());
    EXPECT_TRUE(mControls[1]->GetLEDState());
    // Moving between two levels above off does not flash again.
    owner.Inform(parameter, Word(0x7400));
    DeliverAll();
    TickControls(1);
    // The third call is the end of the flash. The move from 0x7000 to 0x7400 and the tick after it
    // added none.
    EXPECT_EQ(mLEDs.mCalls.size(), 3u);
    owner.Inform(parameter, Word(0));
    DeliverAll();
    EXPECT_FALSE(mControls[1]->GetLEDState());
}
} // namespace
