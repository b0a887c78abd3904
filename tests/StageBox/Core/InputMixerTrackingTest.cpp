// Change tracking since a scene store, and the absolute and relative updates of a
// stored status from the live settings.
#include "tests/StageBox/Core/InputMixerTestFixture.h"

using namespace nInputMixerTest;

namespace
{
// Checks how a stored status is brought up to date from the live settings while those settings
// stay as they are. Track switches change recording, Send makes live changes, and Ask sends a
// stored status and returns the method and data of the reply. An absolute update puts live values
// in place of the stored ones for the chosen items; a relative update adds to the stored level the
// change since a reference status. Tracked changes choose the items, or the update filter does
// when tracking is off.
class InputMixerTrackingTest : public cInputMixerFixture
{
protected:
    // The reply to a request, as the sender receives it: its method and data.
    std::pair<UWORD, QByteArray> Ask(UWORD method, const QByteArray& data)
    {
        mSender->mReceived.clear();
        Send(method, data);
        for (const sReceivedMessage& message : mSender->mReceived)
        {
            // A refusal is a result as well, so either reply ends the search; informs in the same
            // list are passed over.
            if (message.mMethod == M_REPLY_OK || message.mMethod == M_REPLY_FAIL)
            {
                return {message.mMethod, message.mData};
            }
        }
        ADD_FAILURE() << "no reply to method " << method;
        return {0, QByteArray()};
    }

    QByteArray GetStatus() { return Ask(M_ALL_GET_CURRENT_STORE, QByteArray()).second; }
    void Track(bool on) { Send(M_CURRENT_STORE_TRACKING_CHANGES, Bytes({on ? 1 : 0})); }

    // The main level of an input in a status.
    SWORD MainLevelIn(const QByteArray& status, int input) const
    {
        const int block = int(cMixer::GetChannelBlockLength(mConfiguration));
        // The header, the blocks of the inputs before this one, then 3 bytes into the last 39 of
        // its own block.
        const int at = 12 + input * block + block - 39 + 3;
        // The bytes go through UBYTE because char may be signed. Without it the level 0x0180 would
        // come out as 0xFF80, its low byte having been extended over the high one.
        return SWORD((UBYTE(status[at]) << 8) | UBYTE(status[at + 1]));
    }
    void SetMainLevelIn(QByteArray& status, int input, SWORD level) const
    {
        const int block = int(cMixer::GetChannelBlockLength(mConfiguration));
        const int at = 12 + input * block + block - 39 + 3;
        // The level is split by its bit pattern, high byte first: -20 dB is -5120, or 0xEC00, and
        // becomes 0xEC and 0x00.
        status[at] = char(UWORD(level) >> 8);
        status[at + 1] = char(UWORD(level) & 0xFF);
    }
    bool MuteIn(const QByteArray& status, int input) const
    {
        const int block = int(cMixer::GetChannelBlockLength(mConfiguration));
        return status[12 + input * block + block - 39 + 2] != 0;
    }
};
} // namespace

TEST_F(InputMixerTrackingTest, AnAbsoluteUpdateTakesOnlyTheTrackedChangesFromTheLiveSettings)
{
    Build();
    Send(cInputMixer::MAIN_GAIN + 3, Level(dB(-10)));
    Send(cInputMixer::MAIN_GAIN + 4, Level(dB(-10)));
    const QByteArray stored = GetStatus();
    // What was sent before this line doesn't count as a change, so input 4's level is in the
    // status but isn't tracked.
    Track(true);
    Send(cInputMixer::MAIN_GAIN + 3, Level(dB(-4)));
    // Changed and changed back: a tracked change all the same.
    Send(cInputMixer::MUTE + 5, Bytes({1}));
    Send(cInputMixer::MUTE + 5, Bytes({0}));
    // Kept for comparison with the live settings after the update.
    QByteArray live = GetStatus();
    // The stored scene had input 4 muted and input 6 at -20 dB; neither was touched since.
    QByteArray scene = stored;
    const int block = int(cMixer::GetChannelBlockLength(mConfiguration));
    scene[12 + 4 * block + block - 39 + 2] = 1;
    SetMainLevelIn(scene, 6, dB(-20));
    SetMainLevelIn(scene, 5, dB(-20));
    ListenToAll();
    Forget();

    const std::pair<UWORD, QByteArray> reply = Ask(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, scene);
    ASSERT_EQ(M_REPLY_OK, reply.first);
    // Input 3's level was tracked, so the live -4 dB replaces the stored -10 dB.
    EXPECT_EQ(dB(-4), MainLevelIn(reply.second, 3));
    EXPECT_TRUE(MuteIn(reply.second, 4));
    EXPECT_EQ(dB(-20), MainLevelIn(reply.second, 6));
    // Only input 5's mute was tracked, not its level.
    EXPECT_EQ(dB(-20), MainLevelIn(reply.second, 5));
    EXPECT_FALSE(MuteIn(reply.second, 5));
    // The live settings stand, nothing is told or written and the records are as they were.
    EXPECT_EQ(live, GetStatus());
    EXPECT_TRUE(TakeInforms().empty());
    EXPECT_TRUE(TakeCoefficients().empty());
    // An update doesn't count as a store: the tracked changes stay on record.
    EXPECT_TRUE(mMixer->GetDirty());
    EXPECT_TRUE(mMixer->GetChangeRecord(3).IsSet(sInputSceneSafeRecallFilterBase::LEVEL));
    EXPECT_FALSE(mMixer->GetChangeRecord(6).AreAnyFiltersSet());
}

// With tracking on and nothing changed, the update is refused with an empty reply. That differs
// from tracking off with an empty filter, where the stored status comes back with an OK.
TEST_F(InputMixerTrackingTest, AnswersMethodThreeWhenTrackingSawNoChange)
{
    Build();
    const QByteArray status = GetStatus();
    Track(true);
    EXPECT_FALSE(mMixer->GetDirty());
    for (UWORD method : {UWORD(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE), UWORD(M_ALL_RELATIVE_UPDATE_CURRENT_STORE)})
    {
        // A relative update needs two statuses back to back, the reference first and then the
        // stored one; an absolute update takes one.
        const std::pair<UWORD, QByteArray> reply = Ask(method, method == 15 ? status : status + status);
        EXPECT_EQ(M_REPLY_FAIL, reply.first) << method;
        EXPECT_TRUE(reply.second.isEmpty());
    }
}

TEST_F(InputMixerTrackingTest, WithTrackingOffTheUpdateFilterChoosesTheLiveItems)
{
    Build();
    Send(cInputMixer::MAIN_GAIN + 2, Level(dB(-10)));
    const QByteArray stored = GetStatus();
    Send(cInputMixer::MAIN_GAIN + 2, Level(dB(-3)));
    Send(cInputMixer::MAIN_GAIN + 7, Level(dB(-3)));

    // An empty filter: the stored status comes back unchanged.
    std::pair<UWORD, QByteArray> reply = Ask(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, stored);
    EXPECT_EQ(M_REPLY_OK, reply.first);
    EXPECT_EQ(stored, reply.second);

    // Tracking switched on and off again clears what it saw; the filter decides.
    Track(true);
    Send(cInputMixer::MAIN_GAIN + 2, Level(dB(-2)));
    Track(false);
    EXPECT_FALSE(mMixer->GetDirty());
    // The mixer was built with this filter, so the flag counts at the next request. It chooses
    // input 7's level alone; input 2 keeps its stored -10 dB although its live level is -2 dB.
    mUpdateFilter.GetInputSceneSafeRecallFilter(7).mFlags[sInputSceneSafeRecallFilterBase::LEVEL] = true;
    reply = Ask(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, stored);
    EXPECT_EQ(dB(-10), MainLevelIn(reply.second, 2));
    EXPECT_EQ(dB(-3), MainLevelIn(reply.second, 7));
}

TEST_F(InputMixerTrackingTest, ARelativeUpdateAddsTheLiveChangeToTheStoredLevel)
{
    Build();
    struct sCase
    {
        int mInput;
        SWORD mReference;
        SWORD mLive;
        SWORD mStored;
        SWORD mResult;
    };
    // The result is stored + live - reference. Input 10 rose by 3 dB, so -20 becomes -17. Input 11
    // comes to 25 dB and is held at +10. Input 12 went to off, which counts as -99, so 0 becomes
    // -89. Input 13 comes to -120, below the range, and is off. Input 14 rose from off by 93 dB,
    // so -99 becomes -6.
    const sCase cases[] = {
        {10, dB(-10), dB(-7), dB(-20), dB(-17)}, {11, dB(-10), dB(10), dB(5), dB(10)}, {12, dB(-10), kOff, 0, dB(-89)},
        {13, 0, dB(-60), dB(-60), kOff},         {14, kOff, dB(-6), kOff, dB(-6)},
    };
    // Tracking goes on before the levels are sent, so each of them counts as a change. The
    // reference and stored levels are patched into the bytes and don't reach the mixer as
    // settings.
    Track(true);
    QByteArray reference = GetStatus();
    QByteArray stored = reference;
    for (const sCase& c : cases)
    {
        Send(UWORD(cInputMixer::MAIN_GAIN + c.mInput), Level(c.mLive));
        SetMainLevelIn(reference, c.mInput, c.mReference);
        SetMainLevelIn(stored, c.mInput, c.mStored);
    }
    // An untracked level takes the stored value.
    SetMainLevelIn(stored, 20, dB(-30));
    ListenToAll();
    Forget();
    const std::pair<UWORD, QByteArray> reply = Ask(M_ALL_RELATIVE_UPDATE_CURRENT_STORE, reference + stored);
    ASSERT_EQ(M_REPLY_OK, reply.first);
    for (const sCase& c : cases)
    {
        EXPECT_EQ(c.mResult, MainLevelIn(reply.second, c.mInput)) << c.mInput;
        EXPECT_EQ(c.mLive, Record(c.mInput).mMainGain.mCurrentGain) << c.mInput;
    }
    EXPECT_EQ(dB(-30), MainLevelIn(reply.second, 20));
    EXPECT_TRUE(TakeInforms().empty());
    EXPECT_TRUE(TakeCoefficients().empty());
}

// The sum is checked at its limits on the static function, which needs no mixer.
TEST(InputMixerRelativeGainTest, CountsOffAsMinus99AndKeepsWithinPlus10AndOff)
{
    struct sCase
    {
        SWORD mReference;
        SWORD mLive;
        SWORD mStored;
        SWORD mResult;
    };
    // The lowest level kept is -25600, or -100 dB; one unit less turns to off. Three offs give
    // -25344, the number for -99 dB, and not off. In the sixth case 20 + 120 = 140 dB is 35840
    // units, more than a 16-bit value holds, so the sum needs a wider type before it is limited to
    // +10 dB.
    const sCase cases[] = {
        {dB(-10), dB(-7), dB(-20), dB(-17)},
        {dB(-10), dB(10), dB(5), dB(10)},
        {dB(-10), kOff, 0, dB(-89)},
        {0, 0, -25600, -25600},
        {0, -1, -25600, kOff},
        {dB(-100), dB(20), dB(20), dB(10)},
        {kOff, kOff, kOff, -25344},
        {-32768, 0, 0, dB(10)},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(c.mResult, cMixer::AddRelativeGain(c.mReference, c.mLive, c.mStored))
            << c.mReference << " " << c.mLive << " " << c.mStored;
    }
}
