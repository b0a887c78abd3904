// The DCA object's levels, mutes and force-to-0-dB switches reaching the real
// mixers, the FX send mixer and the MIDI manager; its MIDI entries; what it
// keeps across restarts; and messages it refuses.
#include "tests/StageBox/Core/DCAFixture.h"

#include <gtest/gtest.h>

namespace nDCATest
{
namespace
{
// Drives the DCA object by messages, by direct calls of its MIDI entries and by a restart, then
// compares four outcomes: the level and mute held by the input mixer, mix mixer and FX sends, what
// the listener and the sender were told, what the MIDI manager was asked to send, and the error
// trace. Each test starts from a surround build on which Build has already discarded the start-up
// messages. Heard() and SenderHeard() take what they return, so a test that needs two parameters
// from one batch has to keep the result.
class DCALevelsAndMutesTest : public cDCAFixture
{
protected:
    void SetUp() override
    {
        cDCAFixture::SetUp();
        Build(nMixerTest::SurroundConfiguration().mConfiguration);
    }

    // Every mixer holds the group's level.
    void ExpectMixersAt(int group, SWORD level)
    {
        EXPECT_EQ(level, mInputMixer->GetDCALevel(UBYTE(group))) << "input mixer, group " << group;
        EXPECT_EQ(level, mMixMixer->GetDCALevel(UBYTE(group))) << "mix mixer, group " << group;
        EXPECT_EQ(level, mFXSends->GetDCALevel(UBYTE(group))) << "FX sends, group " << group;
        // The DCA object's own value comes last: if only this one matches, the level was accepted
        // but did not get through to the mixers.
        EXPECT_EQ(level, mDCA->GetDCAAttributes(UBYTE(group)).mCurrentLevel);
    }
};

TEST_F(DCALevelsAndMutesTest, AFreshStorageStartsAtTheResetValues)
{
    for (int group = 0; group < tDCA::kNumberOfDCAs; ++group)
    {
        const tDCA::sDCAAttributes& a = mDCA->GetDCAAttributes(UBYTE(group));
        EXPECT_EQ(0, a.mCurrentLevel) << group;
        EXPECT_EQ(0, a.mMute) << group;
        EXPECT_EQ(0, a.mPAFLState[0] + a.mPAFLState[1]) << group;
        // Groups count from 0, so 17 to 23 start forced while group 16, the first mute group,
        // starts free like the DCAs.
        EXPECT_EQ(group >= 17 ? 1 : 0, a.mForceTo0dB) << "only mute groups 2 to 8 are held, group " << group;
        ExpectMixersAt(group, 0);
    }
    for (UBYTE bus = 0; bus < 2; ++bus)
    {
        EXPECT_FALSE(mDCA->GetPAFLAddMode(bus));
        EXPECT_FALSE(mDCA->GetInputAFLMode(bus));
        EXPECT_TRUE(mDCA->GetOutputAFLMode(bus));
    }
    EXPECT_EQ(0, mDCA->GetSoloInPlacePAFLNumber());
    EXPECT_EQ(SOLO_IN_PLACE_OFF, mDCA->GetSoloInPlaceState());
}

TEST_F(DCALevelsAndMutesTest, SettingsSurviveARestartAndReachTheMixersAgain)
{
    // Each kept setting is moved away from its reset value, such as force off for group 17, which
    // starts forced. A setting lost in the restart would come back at the reset value and fail
    // below.
    SetLevel(4, dB(-12));
    Switch(tDCA::DCA_MUTE + 5, true);
    Switch(tDCA::FORCE_TO_0DB + 17, false);
    Switch(tDCA::PAFL_ADD_MODE + 1, true);
    Switch(tDCA::INPUT_AFL_MODE + 0, true);
    Switch(tDCA::OUTPUT_AFL_MODE + 1, false);
    ToDCA(tDCA::SOLO_IN_PLACE_PAFL_NUMBER, Word(1));
    // State 1 is armed, so reading OFF after the restart differs from the last state sent.
    ToDCA(tDCA::SOLO_IN_PLACE_STATE, QByteArray(1, 1));

    Restart();
    ExpectMixersAt(4, dB(-12));
    EXPECT_TRUE(mInputMixer->GetDCAMute(5));
    EXPECT_TRUE(mMixMixer->GetDCAMute(5));
    EXPECT_EQ(0, mDCA->GetDCAAttributes(17).mForceTo0dB);
    EXPECT_TRUE(mDCA->GetPAFLAddMode(1));
    EXPECT_TRUE(mDCA->GetInputAFLMode(0));
    EXPECT_TRUE(mInputMixer->GetAFLMode(0)) << "the stored AFL mode reaches the mixers at start";
    EXPECT_FALSE(mDCA->GetOutputAFLMode(1));
    EXPECT_EQ(1, mDCA->GetSoloInPlacePAFLNumber());
    EXPECT_EQ(SOLO_IN_PLACE_OFF, mDCA->GetSoloInPlaceState()) << "solo in place is never kept";
}

// A level message, for a free group and for a group held at 0 dB.
struct sLevelCase
{
    const char* mName;
    int mGroup;
    // The word as the message carries it: 0x8000 is 0 dB and 0 is off. The mixers hold a signed
    // level instead, where 0 means 0 dB.
    UWORD mValue;
    SWORD mMixersAfter;
    std::vector<QByteArray> mListenerHears;
    // Empty when the value is taken as sent. The sender is answered only when the group ends up
    // elsewhere than it asked, so that its fader can be corrected.
    std::vector<QByteArray> mSenderHears;
    std::vector<std::pair<int, int>> mMIDI;
};

TEST_F(DCALevelsAndMutesTest, ALevelReachesEveryMixerOrAHeldGroupAnswersWith0dB)
{
    // Group 18 is held from the reset values. Asked for -20 dB it stays at 0, both the listener
    // and the sender are told 0x8000, and no MIDI goes out because the level did not move. Asked
    // for 0x8000 it already agrees, so nobody is told.
    const sLevelCase cases[] = {
        {"free group", 3, GainToUWORD(dB(-6)), dB(-6), {Level(dB(-6))}, {}, {{3, GainToUWORD(dB(-6))}}},
        {"free group to off", 4, 0, kOff, {Word(0)}, {}, {{4, 0}}},
        {"held group at 0 dB", 18, 0x8000, 0, {}, {}, {}},
        {"held group elsewhere", 18, GainToUWORD(dB(-20)), 0, {Word(0x8000)}, {Word(0x8000)}, {}},
    };
    for (const sLevelCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        ToDCA(UWORD(tDCA::DCA_LEVEL + c.mGroup), Word(c.mValue));
        ExpectMixersAt(c.mGroup, c.mMixersAfter);
        EXPECT_EQ(c.mListenerHears, DataOf(Heard(), UWORD(tDCA::DCA_LEVEL + c.mGroup)));
        EXPECT_EQ(c.mSenderHears, DataOf(SenderHeard(), UWORD(tDCA::DCA_LEVEL + c.mGroup)));
        EXPECT_EQ(c.mMIDI, mMIDI->mGains);
        // The recorded gains pile up until cleared, and the next case compares the whole list.
        mMIDI->mGains.clear();
    }
}

TEST_F(DCALevelsAndMutesTest, AMuteReachesEveryMixerAndTheMIDIManager)
{
    // Input 7 joins the group before the mute, so the checks below cover the effect on a member
    // channel as well as the group's own flag.
    AssignInput(7, 9);
    Switch(tDCA::DCA_MUTE + 9, true);
    EXPECT_TRUE(mInputMixer->GetDCAMute(9));
    EXPECT_TRUE(mMixMixer->GetDCAMute(9));
    EXPECT_TRUE(mFXSends->GetDCAMute(9));
    EXPECT_TRUE(mInputMixer->IsChannelMutedByDCAOrSIP(7)) << "its member is muted";
    EXPECT_EQ((std::vector<QByteArray>{QByteArray(1, 1)}), DataOf(Heard(), tDCA::DCA_MUTE + 9));
    EXPECT_EQ((std::vector<std::pair<int, bool>>{{9, true}}), mMIDI->mMutes);

    Switch(tDCA::DCA_MUTE + 9, false);
    EXPECT_FALSE(mInputMixer->IsChannelMutedByDCAOrSIP(7));
}

// The force-to-0-dB switch set or cleared on a group at some level.
struct sForceCase
{
    const char* mName;
    SWORD mLevelBefore;
    bool mForce;
    SWORD mLevelAfter;
    // Informs on the level parameter only; the switch's own inform is checked apart from these.
    std::vector<QByteArray> mLevelInforms;
    std::vector<std::pair<int, int>> mMIDI;
};

TEST_F(DCALevelsAndMutesTest, ForcingTo0dBPullsTheLevelOnlyWhenItIsElsewhere)
{
    const sForceCase cases[] = {
        {"forced from -10 dB", dB(-10), true, 0, {Word(0x8000)}, {{2, 0x8000}}},
        {"forced at 0 dB", 0, true, 0, {}, {}},
        {"released at -10 dB", dB(-10), false, dB(-10), {}, {}},
    };
    for (const sForceCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // The case before may have left group 2 held, and a held group answers a level with 0 dB,
        // so mLevelBefore would not get in. The switch must therefore be cleared before SetLevel.
        Switch(tDCA::FORCE_TO_0DB + 2, false);
        SetLevel(2, c.mLevelBefore);
        Forget();
        mMIDI->mGains.clear();

        Switch(tDCA::FORCE_TO_0DB + 2, c.mForce);
        ExpectMixersAt(2, c.mLevelAfter);
        const std::vector<sReceivedMessage> heard = Heard();
        EXPECT_EQ(c.mLevelInforms, DataOf(heard, tDCA::DCA_LEVEL + 2));
        // The switch is told even when it does not change: the third case clears it at the top of
        // the loop and again here, and still expects one inform.
        EXPECT_EQ((std::vector<QByteArray>{QByteArray(1, c.mForce ? 1 : 0)}), DataOf(heard, tDCA::FORCE_TO_0DB + 2));
        EXPECT_EQ(c.mMIDI, mMIDI->mGains);
    }
}

TEST_F(DCALevelsAndMutesTest, MIDIChangesReachMixersAndSubscribersButNeverGoBackAsMIDI)
{
    mDCA->MIDISetDCAGroupGain(6, GainToUWORD(dB(-3)));
    // Forcing concerns the level alone: group 20 starts held at 0 dB and still takes a mute.
    mDCA->MIDISetDCAGroupMute(20, true);
    ExpectMixersAt(6, dB(-3));
    EXPECT_TRUE(mMixMixer->GetDCAMute(20));
    EXPECT_EQ((std::vector<QByteArray>{Level(dB(-3))}), DataOf(SenderHeard(), tDCA::DCA_LEVEL + 6))
        << "every subscriber hears of it, the sender too";
    EXPECT_EQ((std::vector<QByteArray>{QByteArray(1, 1)}), DataOf(Heard(), tDCA::DCA_MUTE + 20));
    // Sending these on would return the change to the side it came from.
    EXPECT_TRUE(mMIDI->mGains.empty());
    EXPECT_TRUE(mMIDI->mMutes.empty());

    // A held group drops a MIDI level; MIDI levels stop at the 16 DCAs.
    mDCA->MIDISetDCAGroupGain(19, GainToUWORD(dB(-3)));
    ExpectMixersAt(19, 0);
    // The Heard() above already took the informs of the first gain and the mute, so anything found
    // here would come from group 19.
    EXPECT_TRUE(Heard().empty());
}

// Messages too short for their value: traced, nothing changes or is told.
TEST_F(DCALevelsAndMutesTest, ShortPayloadsAreRefusedWithATrace)
{
    // Levels and the PAFL number need two bytes, and the mute, PAFL and force switches one. In a
    // status record the last group's level ends at index 4 + 4 * 23 = 96, so left(96) cuts off
    // just its low byte and the whole record must be refused.
    const struct
    {
        UWORD mMethod;
        QByteArray mData;
    } cases[] = {
        {tDCA::DCA_LEVEL + 1, QByteArray(1, 0x40)},
        {tDCA::DCA_MUTE + 1, QByteArray()},
        {tDCA::DCA_PAFL + 2, QByteArray()},
        {tDCA::FORCE_TO_0DB + 1, QByteArray()},
        {tDCA::SOLO_IN_PLACE_PAFL_NUMBER, QByteArray(1, 1)},
        {M_ALL_SET_CURRENT_STORE, StatusRecord(dB(-5)).left(96)},
        {M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, StatusRecord(dB(-5)).left(40)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mMethod);
        const std::string errors = CaptureErrors([&] { ToDCA(c.mMethod, c.mData); });
        EXPECT_FALSE(errors.empty());
        EXPECT_TRUE(Heard().empty());
        // Group 1 is the target of the level, mute and force cases, and a status record applied in
        // part would show here as -5 dB.
        ExpectMixersAt(1, 0);
        EXPECT_EQ(0, mDCA->GetDCAAttributes(1).mMute);
        EXPECT_EQ(0, mDCA->GetDCAAttributes(1).mForceTo0dB);
    }
}

TEST_F(DCALevelsAndMutesTest, ANewSubscriberIsToldTheParametersValue)
{
    SetLevel(5, dB(-9));
    // PAFL switches lie two to a group, one for each bus: 2 * 5 + 1 is group 5 on bus 1.
    Switch(tDCA::DCA_PAFL + 2 * 5 + 1, true);
    ToDCA(tDCA::SOLO_IN_PLACE_PAFL_NUMBER, Word(1));
    const struct
    {
        UWORD mMethod;
        QByteArray mValue;
    } cases[] = {
        {tDCA::DCA_LEVEL + 5, Level(dB(-9))},
        {tDCA::DCA_MUTE + 5, QByteArray(1, 0)},
        {tDCA::DCA_PAFL + 2 * 5 + 1, QByteArray(1, 1)},
        {tDCA::DCA_PAFL_MIRROR + 2 * 5 + 1, QByteArray(1, 1)},
        {tDCA::FORCE_TO_0DB + 23, QByteArray(1, 1)},
        {tDCA::OUTPUT_AFL_MODE + 1, QByteArray(1, 1)},
        {tDCA::PAFL_ACTIVE + 1, QByteArray(1, 0)},
        {tDCA::SOLO_IN_PLACE_STATE, QByteArray(1, 0)},
        {tDCA::SOLO_IN_PLACE_PAFL_NUMBER, Word(1)},
    };
    // Created after the changes, so the values it receives come from subscribing and not from the
    // informs those changes caused.
    auto newcomer = MakeRecorder("Newcomer");
    DeliverAll();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mMethod);
        // First and last method are the same, which subscribes to one parameter at a time; the
        // final true asks for its present value.
        Subscribe(*mDCA, kLocalConnection, newcomer->GetHandle(), c.mMethod, c.mMethod, true);
        EXPECT_EQ((std::vector<QByteArray>{c.mValue}), DataOf(TakeParameters(*newcomer), c.mMethod));
    }
}
} // namespace
} // namespace nDCATest
