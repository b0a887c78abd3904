// The DCA object with scenes: its 97-byte status, recalls under the recall
// filter, absolute and relative stores with change tracking, records of
// another version, and the cross-fade of levels over driven action ticks.
#include "tests/StageBox/Core/DCAFixture.h"

#include <gtest/gtest.h>

namespace nDCATest
{
namespace
{
// Puts the DCA built from the LR configuration under test and reaches two separate filter sets
// with it: the recall filter holds back fields of an incoming record, while the update filter
// chooses which live fields go into a stored one.
class DCAStatusTest : public cDCAFixture
{
protected:
    void SetUp() override
    {
        cDCAFixture::SetUp();
        Build(nMixerTest::LRConfiguration().mConfiguration);
    }

    // Returned by reference, so a flag written here is the one the DCA's next recall consults. A
    // set flag means safe: the recalled field is left alone.
    sDCASceneSafeRecallFilter& RecallFilter(int group) { return mSceneSafes.GetDCASceneSafeRecallFilter(UBYTE(group)); }
    // The sense is the reverse of the recall filter: a set flag lets the live value through into
    // the store, a clear one keeps the stored value.
    sDCASceneSafeRecallFilter& UpdateFilter(int group) { return mUpdateFilter.GetDCASceneSafeRecallFilter(UBYTE(group)); }

    // The one reply to a request, and its method.
    sReceivedMessage Ask(UWORD method, const QByteArray& data)
    {
        ToDCA(method, data);
        const std::vector<sReceivedMessage> replies = Replies();
        // EXPECT and not ASSERT, because an ASSERT cannot leave a function that returns a value.
        // The empty message below then keeps a missing reply from being read out of an empty
        // vector.
        EXPECT_EQ(1u, replies.size());
        return replies.empty() ? sReceivedMessage{} : replies[0];
    }
};

TEST_F(DCAStatusTest, TheStatusCarriesEveryGroupsMuteForceAndCurrentLevel)
{
    SetLevel(0, dB(-7));
    // A group's method number is the parameter's base plus the group index, here 23, the last
    // group.
    Switch(tDCA::DCA_MUTE + 23, true);
    const sReceivedMessage reply = Ask(M_ALL_GET_CURRENT_STORE, QByteArray());
    EXPECT_EQ(M_REPLY_OK, reply.mMethod);
    EXPECT_EQ(mDCA->GetHandle(), reply.mSource);
    // Entries read group, mute, force to 0 dB, level. The 97 bytes are one byte ahead of 24 groups
    // of four. Groups 17 to 23 carry the force flag although the test never switches it, so it
    // comes with the setup.
    const QByteArray expected = StatusRecord(0, {{0, false, false, dB(-7)},
                                                 {17, false, true, 0},
                                                 {18, false, true, 0},
                                                 {19, false, true, 0},
                                                 {20, false, true, 0},
                                                 {21, false, true, 0},
                                                 {22, false, true, 0},
                                                 {23, true, true, 0}});
    EXPECT_EQ(expected, reply.mData);
}

// One group's record applied by method 10 (every field) or 14 (under the recall filter).
struct sRecallCase
{
    const char* mName;
    UWORD mMethod;
    bool mLevelSafe;
    bool mMuteSafe;
    // Also the expectation for the force to 0 dB field, which has no flag of its own in this table
    // and follows the level.
    bool mLevelApplied;
    bool mMuteApplied;
};

TEST_F(DCAStatusTest, ARecallLeavesFilteredFieldsAloneAndASetStatusIgnoresTheFilter)
{
    const sRecallCase cases[] = {
        {"recall, nothing safe", M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, false, false, true, true},
        {"recall, level safe", M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, true, false, false, true},
        {"recall, mute safe", M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, false, true, true, false},
        {"set status, both safe", M_ALL_SET_CURRENT_STORE, true, true, true, true},
    };
    for (const sRecallCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // Brings the groups back to 0 dB, since a -15 dB left from the previous row would make the
        // next recall an unchanged value that tells nothing. Set status ignores the filter, so
        // this works even while the previous row's safes are still set.
        ToDCA(M_ALL_SET_CURRENT_STORE, StatusRecord(0));
        // Drops the messages of the reset, so that the counts below are those of the case's own
        // record.
        Forget();
        RecallFilter(3).mFlags[sDCASceneSafeRecallFilter::LEVEL] = c.mLevelSafe;
        RecallFilter(3).mFlags[sDCASceneSafeRecallFilter::MUTE] = c.mMuteSafe;

        ToDCA(c.mMethod, StatusRecord(0, {{3, true, true, dB(-15)}}));
        const std::vector<sReceivedMessage> heard = Heard();
        EXPECT_EQ(c.mLevelApplied ? dB(-15) : 0, mInputMixer->GetDCALevel(3));
        EXPECT_EQ(c.mLevelApplied ? 1 : 0, mDCA->GetDCAAttributes(3).mForceTo0dB) << "the level's flag guards it";
        EXPECT_EQ(c.mMuteApplied, mMixMixer->GetDCAMute(3));
        EXPECT_EQ(c.mLevelApplied ? 1u : 0u, DataOf(heard, tDCA::DCA_LEVEL + 3).size());
        EXPECT_EQ(c.mLevelApplied ? 1u : 0u, DataOf(heard, tDCA::FORCE_TO_0DB + 3).size());
        EXPECT_EQ(c.mMuteApplied ? 1u : 0u, DataOf(heard, tDCA::DCA_MUTE + 3).size());
        // Group 4 is in the record too, but with the values it already has.
        EXPECT_EQ(0u, CountIn(heard, tDCA::DCA_LEVEL + 4, 1)) << "an unchanged group tells nothing";
    }
    // The last row leaves both safes of group 3 set.
    RecallFilter(3).Reset();
}

TEST_F(DCAStatusTest, ARecordOfAnotherVersionIsTracedAndKeptOutOfTheStore)
{
    const std::string set =
        CaptureErrors([&] { ToDCA(M_ALL_SET_CURRENT_STORE, StatusRecord(dB(-5), {}, 2)); });
    EXPECT_NE(std::string::npos, set.find("Version number mismatch, Version  = 2")) << set;
    EXPECT_EQ(0, mInputMixer->GetDCALevel(0));
    EXPECT_TRUE(Heard().empty());

    // A store request answers "nothing changed", so the stored record stays.
    const QByteArray good = StatusRecord(dB(-1));
    const QByteArray bad = StatusRecord(dB(-1), {}, 7);
    // Each row breaks one rule: a wrong version in the single record, in the reference (first half
    // of a relative request), then in the stored half; a record cut to 60 of its 97 bytes; and a
    // relative request with one record where it needs two.
    const struct
    {
        UWORD mMethod;
        QByteArray mData;
    } requests[] = {
        {M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, bad},
        {M_ALL_RELATIVE_UPDATE_CURRENT_STORE, bad + good},
        {M_ALL_RELATIVE_UPDATE_CURRENT_STORE, good + bad},
        {M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, good.left(60)},
        {M_ALL_RELATIVE_UPDATE_CURRENT_STORE, good},
    };
    for (const auto& r : requests)
    {
        SCOPED_TRACE(r.mData.size());
        std::string errors;
        sReceivedMessage reply;
        errors = CaptureErrors([&] { reply = Ask(r.mMethod, r.mData); });
        // The same method answers a good request when nothing has changed, so the error trace is
        // what tells a rejected record from that case.
        EXPECT_EQ(M_REPLY_FAIL, reply.mMethod);
        EXPECT_TRUE(reply.mData.isEmpty());
        EXPECT_FALSE(errors.empty());
    }
}

TEST_F(DCAStatusTest, AnAbsoluteStoreTakesTheLiveValuesTheFilterLetsThrough)
{
    SetLevel(1, dB(-4));
    SetLevel(2, dB(-8));
    Switch(tDCA::DCA_MUTE + 2, true);
    // One flag on each group, so that level and mute are shown to be chosen independently: group 1
    // gives its live level only, group 2 its live mute only.
    UpdateFilter(1).mFlags[sDCASceneSafeRecallFilter::LEVEL] = true;
    UpdateFilter(2).mFlags[sDCASceneSafeRecallFilter::MUTE] = true;
    Forget();

    const sReceivedMessage reply =
        Ask(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, StatusRecord(dB(-30), {{2, false, false, dB(-30)}}));
    ASSERT_EQ(M_REPLY_OK, reply.mMethod);
    ASSERT_EQ(tDCA::kStatusLength, reply.mData.size());
    EXPECT_EQ(dB(-4), RecordLevel(reply.mData, 1)) << "level flag set: the live level";
    EXPECT_EQ(dB(-30), RecordLevel(reply.mData, 2)) << "level flag clear: the stored level";
    // A group's four bytes start at 1 + 4 * group with the mute first, so group 2's mute is byte
    // 9.
    EXPECT_EQ(1, reply.mData[1 + 4 * 2]) << "mute flag set: the live mute";
    EXPECT_EQ(dB(-30), RecordLevel(reply.mData, 0));
    EXPECT_EQ(dB(-4), mInputMixer->GetDCALevel(1)) << "a store changes nothing live";
    EXPECT_TRUE(Heard().empty());
}

TEST_F(DCAStatusTest, TrackingAnswersNothingChangedUntilAGroupChanges)
{
    const QByteArray stored = StatusRecord(dB(-20));
    // The one data byte switches tracking on. From here a store answers M_REPLY_FAIL until some
    // group has been changed by a message.
    ToDCA(M_CURRENT_STORE_TRACKING_CHANGES, QByteArray(1, 1));
    EXPECT_TRUE(mDCA->IsTrackingChanges());
    EXPECT_EQ(M_REPLY_FAIL, Ask(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, stored).mMethod);
    EXPECT_EQ(M_REPLY_FAIL, Ask(M_ALL_RELATIVE_UPDATE_CURRENT_STORE, stored + stored).mMethod);

    // MIDI changes are not tracked.
    mDCA->MIDISetDCAGroupGain(5, GainToUWORD(dB(-2)));
    mDCA->MIDISetDCAGroupMute(5, true);
    EXPECT_EQ(M_REPLY_FAIL, Ask(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, stored).mMethod);

    // Changed through a message, unlike the MIDI calls above, so group 6 is marked. No update
    // filter flag is set in this test: the mark alone carries the live level into the store.
    SetLevel(6, dB(-3));
    const sReceivedMessage reply = Ask(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, stored);
    ASSERT_EQ(M_REPLY_OK, reply.mMethod);
    EXPECT_EQ(dB(-3), RecordLevel(reply.mData, 6)) << "the tracked change goes into the store";
    EXPECT_EQ(dB(-20), RecordLevel(reply.mData, 5)) << "the untracked MIDI change does not";

    // Tracking is already on, and sending it again still clears the marks. Group 6 remains live at
    // -3 dB against a stored -20 dB, so the reply depends on the marks and not on comparing
    // levels.
    ToDCA(M_CURRENT_STORE_TRACKING_CHANGES, QByteArray(1, 1));
    EXPECT_EQ(M_REPLY_FAIL, Ask(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, stored).mMethod) << "switching clears the flags";
}

struct sRelativeCase
{
    const char* mName;
    // Levels are in 1/256 dB: -72 dB is -18432. The result is stored + (live - reference), held
    // between off and the ceiling.
    SWORD mReference;
    SWORD mStored;
    SWORD mLive;
    SWORD mResult;
};

TEST_F(DCAStatusTest, ARelativeStoreMovesTheStoredLevelByTheLiveChange)
{
    // Row one: -20 + (-16 + 10) = -26 dB. Row two: 5 + (0 + 20) = 25, cut to 10 dB. Row three: -10
    // + (-99 + 10) = -99 dB. The last two straddle the floor: -25600 is still a level, one unit
    // lower, -25601, becomes off.
    const sRelativeCase cases[] = {
        {"down 6 dB", dB(-10), dB(-20), dB(-16), dB(-26)},
        {"up to the ceiling", dB(-20), dB(5), dB(0), dB(10)},
        {"live off counts as -99 dB", dB(-10), dB(-10), kOff, dB(-99)},
        {"reference off counts as -99 dB", kOff, dB(-99), dB(-90), dB(-90)},
        {"just above -100 dB", dB(0), dB(-50), dB(-50), SWORD(-25600)},
        {"below -100 dB", dB(0), dB(-50), SWORD(-12801), kOff},
    };
    for (const sRelativeCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        EXPECT_EQ(c.mResult, tDCA::AddRelativeGain(c.mReference, c.mStored, c.mLive));
    }

    // Through the message: group 2 tracked, group 3 not.
    ToDCA(M_CURRENT_STORE_TRACKING_CHANGES, QByteArray(1, 1));
    SetLevel(2, dB(-16));
    const QByteArray reference = StatusRecord(dB(-10));
    const QByteArray stored = StatusRecord(dB(-20));
    // The reference record goes first and the stored one second; swapped, the change would be
    // added to the wrong level.
    const sReceivedMessage reply = Ask(M_ALL_RELATIVE_UPDATE_CURRENT_STORE, reference + stored);
    ASSERT_EQ(M_REPLY_OK, reply.mMethod);
    // -20 + (-16 + 10) = -26 dB for the tracked group, while group 3 keeps its stored level
    // whatever its live one is.
    EXPECT_EQ(dB(-26), RecordLevel(reply.mData, 2));
    EXPECT_EQ(dB(-20), RecordLevel(reply.mData, 3));
}

// A recall with a cross-fade: the levels the mixers get after each pass.
struct sFadeCase
{
    const char* mName;
    SWORD mFrom;
    SWORD mTo;
    UWORD mFrames;
    // The level expected after each pass that moves something; the pass after the last of them
    // must end the fade.
    std::vector<SWORD> mPasses;
};

TEST_F(DCAStatusTest, ACrossFadeMovesLevelsEveryFourthTick)
{
    // Off is treated as -72 dB, or -18432, while fading. Row one has 8 frames, so two passes of
    // four ticks, each moving 18432 / 2 = 9216. In row four, 3 units over 100 frames come to less
    // than one unit a pass, so the step is raised to 1 to get there at all.
    const sFadeCase cases[] = {
        {"off to 0 dB starts at -72 dB", kOff, 0, 8, {-9216, 0}},
        {"0 dB to off drops below -72 dB to off", 0, kOff, 4, {-18432, kOff}},
        {"-72 dB to off takes one step", -18432, kOff, 10, {kOff}},
        {"a zero step moves one unit", 0, 3, 100, {1, 2, 3}},
        {"a long step stops at the target", kOff, dB(10), 1, {dB(10)}},
        {"falling stops at the target", dB(-10), dB(-11), 1, {dB(-11)}},
    };
    for (const sFadeCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // Cleared first, so that the start level is not set under the previous row's fade time.
        gCrossFadeTimeInFrames = 0;
        ToDCA(M_ALL_SET_CURRENT_STORE, StatusRecord(c.mFrom));
        Forget();

        gCrossFadeTimeInFrames = c.mFrames;
        // The record repeats the start level for the other groups, which leaves group 9 as the
        // only one with a way to go.
        ToDCA(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, StatusRecord(c.mFrom, {{9, false, false, c.mTo}}));
        EXPECT_EQ((std::vector<QByteArray>{Level(c.mTo)}), DataOf(Heard(), tDCA::DCA_LEVEL + 9))
            << "the target is told at once";
        EXPECT_EQ(c.mFrom, mInputMixer->GetDCALevel(9));
        // Stops one tick short of a pass; the single Tick() after the check completes it. That is
        // why the loop over the passes calls FadePass() only from the second one on.
        for (int tick = 1; tick < tDCA::kTicksPerFadePass; ++tick)
        {
            Tick();
        }
        EXPECT_EQ(c.mFrom, mInputMixer->GetDCALevel(9)) << "nothing moves before the fourth tick";
        Tick();
        for (size_t pass = 0; pass < c.mPasses.size(); ++pass)
        {
            if (pass > 0)
            {
                FadePass();
            }
            EXPECT_EQ(c.mPasses[pass], mInputMixer->GetDCALevel(9)) << "pass " << pass;
            EXPECT_EQ(c.mPasses[pass], mMixMixer->GetDCALevel(9)) << "pass " << pass;
        }
        EXPECT_EQ(c.mFrom, mInputMixer->GetDCALevel(8)) << "the others stay";
        FadePass();
        EXPECT_FALSE(mDCA->IsFadeRunning()) << "a pass that moves nothing ends the fade";
        EXPECT_TRUE(Heard().empty()) << "nothing is told during a fade";
    }
    // The fade time is a global and would otherwise carry over into tests that expect recalls to
    // act at once.
    gCrossFadeTimeInFrames = 0;
}

TEST_F(DCAStatusTest, ALevelMessageEndsAFadeOfItsGroup)
{
    // Long enough to catch the fade midway: 40 dB over 50 frames is about 3 dB a pass.
    gCrossFadeTimeInFrames = 50;
    ToDCA(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, StatusRecord(0, {{4, false, false, dB(-40)}}));
    FadePass();
    // Makes sure the fade is really moving; without that, the last check would prove nothing.
    ASSERT_LT(mInputMixer->GetDCALevel(4), 0);
    SetLevel(4, dB(-1));
    // A fade still alive would pull the level from -1 dB towards -40 dB in this pass.
    FadePass();
    EXPECT_EQ(dB(-1), mInputMixer->GetDCALevel(4));
    gCrossFadeTimeInFrames = 0;
}
} // namespace
} // namespace nDCATest
