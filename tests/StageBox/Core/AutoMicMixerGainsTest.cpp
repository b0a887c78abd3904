// The gain computation as pure functions: synthetic levels and frames into a hardware copy of the
// settings, the open decision, the NOM and gain-sharing gains and the words written.
#include "Common/Misc/CoeffLookup.h"
#include "StageBox/Core/AutoMicMixerGains.h"
#include "StageBox/Core/MeterLevelTodBConvertLookup.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Puts made-up levels through the gain functions with no mixer, USB thread or processor behind
// them, and compares gains and coefficient words with fixed numbers. Place fills slots in mHW, the
// copy of the settings that also takes the computed gains, while Levels writes the detected levels
// into mState. NOMPass or DGCalcOnUSB then turns both into send gains, and CollectSendGainWrites
// turns those into words for the processor. mState carries hold counts, the best mic and the last
// open channel from pass to pass, so the order of calls within a test matters. Gains and levels
// count 256 to the decibel.
class cAutoMicMixerGainsTest : public cErrorRecorderFixture
{
protected:
    void SetUp() override
    {
        // A pass depends on what the passes before it left behind, so detection is reset before
        // each test.
        cErrorRecorderFixture::SetUp();
        nAMMGains::ResetDetection(mState);
    }
    // An input in a slot of AMM 1 (two AMMs of 32), active and unmuted unless told.
    void Place(UBYTE input, UBYTE slot, bool active = true)
    {
        // The slot comes first, because mAMMNumber is read below to choose the count of active
        // inputs. Placing the same active input twice would count it twice. The last two calls
        // refresh what mHW derives from slots and active flags, so they follow both.
        mHW.SetAMMChannel(slot, input);
        mHW.mActiveInputs[input] = active ? 1 : 0;
        if (active)
        {
            ++mHW.mNumberOfActiveInputs[mHW.mAMMNumber[input]];
        }
        mHW.UpdateInputsToProcess();
        mHW.CheckAreAnyAMMActive();
    }
    void Levels(UBYTE input, SWORD gating, SWORD channel)
    {
        // Both levels go in directly as decibels times 256, past the frame decoding and the meter
        // table. A test that relies on a level sets it again before its next pass.
        mState.mGatingLevel[input] = gating;
        mState.mChannelLevel[input] = channel;
    }
    void NOMPass(UBYTE amm = 0)
    {
        // The last open channel is brought up to date before the gains, because the gain step
        // leaves that input on when nothing else is open.
        nAMMGains::UpdateLastOpenChannelOnUSB(mHW, mState, amm);
        nAMMGains::NOMCalcOnUSB(mHW, mState, amm);
    }

    sAMMCrossThreadMembers mHW{false};
    sAMMDetectionState mState;
};

TEST_F(cAutoMicMixerGainsTest, TheNOMAttenuationGrowsWithTheOpenMics)
{
    struct sCase
    {
        // The setting picks the attenuation per doubling of open mics: 0 for 3 dB, 1 for 4.5 dB
        // and 2 for 6 dB.
        UBYTE mOpen;
        UBYTE mSetting;
        SWORD mAttenuation;
    };
    // Setting 0 gives 10 log10 of the open count. Two mics make 3.01 dB, or 770.6 steps, cut
    // towards zero to -770; three make 4.77 dB, hence -1221. Settings 1 and 2 scale this by 1.5
    // and 2 before the cut, so two mics give -1155 and -1541. None or one open gives no
    // attenuation.
    const sCase kCases[] = {{0, 0, 0},     {1, 2, 0},     {2, 0, -770},  {3, 0, -1221}, {4, 0, -1541},
                            {8, 0, -2311}, {2, 1, -1155}, {4, 1, -2311}, {2, 2, -1541}, {4, 2, -3082}};
    for (const sCase& c : kCases)
    {
        EXPECT_EQ(nAMMGains::NOMAttenuation(c.mOpen, c.mSetting), c.mAttenuation)
            << int(c.mOpen) << " open, setting " << int(c.mSetting);
    }
    // This check has to stand before the unknown setting, whose call adds the one error counted at
    // the end.
    EXPECT_EQ(mRecorder.Total(), 0);
    EXPECT_EQ(nAMMGains::NOMAttenuation(2, 3), -770) << "an unknown setting counts as 3 dB";
    EXPECT_EQ(mRecorder.Count("Unhandled mAttenPerOpenMic: 3"), 1);
}

TEST_F(cAutoMicMixerGainsTest, AnOpenInputHoldsForItsHoldTimeAndThenStaysOnAsTheLastMic)
{
    mHW.mBMO[0] = 0;
    Place(3, 0);
    Place(4, 1);
    Levels(3, 0, 0);
    Levels(4, nAMM::kFloor, nAMM::kFloor);
    NOMPass();
    EXPECT_EQ(mState.mOpen[3], 1);
    EXPECT_EQ(mState.mHoldCount[3], 150);
    EXPECT_EQ(mHW.mSendGain[3], 0) << "alone: no attenuation";
    EXPECT_EQ(mHW.mSendGain[4], -10240) << "closed: the gate depth";
    // The opening pass sets the count to 150, and 149 quieter passes bring it down to 1 with the
    // input still open. The next pass reaches 0 and closes it.
    for (int pass = 1; pass < 150; ++pass)
    {
        Levels(3, -2600, -2600);
        NOMPass();
        ASSERT_EQ(mState.mOpen[3], 1) << pass;
    }
    Levels(3, -2600, -2600);
    NOMPass();
    EXPECT_EQ(mState.mOpen[3], 0) << "closed on the 150th pass";
    EXPECT_EQ(mState.mLastOpenChannel[0], 3);
    EXPECT_EQ(mHW.mSendGain[3], 0) << "the last mic stays on";
    EXPECT_EQ(mHW.mSendGain[4], -10240);
    mHW.mChannelMute[3] = 1;
    NOMPass();
    EXPECT_EQ(mHW.mSendGain[3], nAMM::kFloor) << "unless it is muted";

    *mHW.mHoldTime = 300;
    // A hold time of 300 does not fit the byte of the count: 300 - 256 = 44. The input therefore
    // holds for a shorter time than it would with 150.
    mHW.mChannelMute[3] = 0;
    Levels(3, 0, 0);
    NOMPass();
    EXPECT_EQ(mState.mHoldCount[3], 44) << "the hold count is one byte";
}

// Input 3 has its gating level at the floor and opens on its channel level, since -5000 lies above
// the chair threshold of -10240. With input 4 that makes two open mics, so both take -770, and
// input 4 loses a further 2560 (10 dB) for the chair. Input 5 is closed and gets the gate depth.
TEST_F(cAutoMicMixerGainsTest, AnOpenChairDucksTheOtherOpenInputs)
{
    mHW.mBMO[0] = 0;
    Place(3, 0);
    Place(4, 1);
    Place(5, 2);
    mHW.mChairChannel[3] = 1;
    Levels(3, nAMM::kFloor, -5000);
    Levels(4, 0, 0);
    Levels(5, -20000, -20000);
    NOMPass();
    EXPECT_EQ(mState.mHoldCount[3], 50);
    EXPECT_EQ(mState.mOpenChairCount[0], 1);
    EXPECT_EQ(mHW.mSendGain[3], -770) << "the chair: the attenuation alone";
    EXPECT_EQ(mHW.mSendGain[4], -770 - 2560) << "the others: with the chair override";
    EXPECT_EQ(mHW.mSendGain[5], -10240);
    // A level equal to the threshold does not renew the hold, so the count falls from 50 to 49. A
    // chair that is still holding goes on counting as open.
    Levels(3, nAMM::kFloor, -10240);
    Levels(4, 0, 0);
    NOMPass();
    EXPECT_EQ(mState.mHoldCount[3], 49) << "the threshold itself does not open a chair";
    EXPECT_EQ(mState.mOpenChairCount[0], 1) << "still holding";
}

TEST_F(cAutoMicMixerGainsTest, ASoloSilencesTheRestOfItsAMM)
{
    Place(3, 0);
    Place(4, 1);
    Place(5, 2, false);
    Place(6, 3);
    mHW.mChannelMute[6] = 1;
    // Odd gains are planted so that an input the pass skips can be told from one that was set to a
    // computed value.
    mHW.mSendGain[5] = 1234;
    mHW.mSendGain[6] = 4321;
    mHW.mSoloChannel[0] = 3;
    Levels(4, 0, 0);
    NOMPass();
    EXPECT_EQ(mHW.mSendGain[3], 0);
    EXPECT_EQ(mHW.mSendGain[4], nAMM::kFloor);
    EXPECT_EQ(mHW.mSendGain[5], 1234) << "inactive: untouched";
    EXPECT_EQ(mHW.mSendGain[6], 4321) << "muted: untouched";
}

TEST_F(cAutoMicMixerGainsTest, ABypassedAMMDetectsButLeavesItsInputsAtUnity)
{
    Place(3, 0);
    mHW.mBypass[0] = 1;
    mHW.mBMO[0] = 0;
    // The planted 777 must survive the pass. Unity for a bypassed AMM is decided later, when the
    // words are collected, and the gain table itself is left alone.
    mHW.mSendGain[3] = 777;
    Levels(3, 0, 0);
    NOMPass();
    EXPECT_EQ(mState.mOpen[3], 1) << "detection runs";
    EXPECT_EQ(mHW.mSendGain[3], 777);
    mHW.mSendGainDirtyAll = 1;
    sAMMGainWrite writes[nAMM::kNumberOfInputs];
    ASSERT_EQ(nAMMGains::CollectSendGainWrites(mHW, writes), nAMM::kNumberOfInputs);
    EXPECT_EQ(writes[3].mInput, 3);
    EXPECT_EQ(writes[3].mWord, 0x10000000u);
}

// A rival must lead the best mic by more than 512 steps. At -600 input 4 leads by 400 and input 3
// stays; at -400 it leads by 600 and takes over. With both at -1000 the handicap now falls on
// input 3, so input 4 stays.
TEST_F(cAutoMicMixerGainsTest, TheBestMicKeepsItsPlaceUntilAnotherIsTwoDecibelsLouder)
{
    Place(3, 0);
    Place(4, 1);
    struct sPass
    {
        SWORD mLevel3;
        SWORD mLevel4;
        UBYTE mBest;
    };
    // Each pass's levels arrive fresh, as from the frames; the handicap applies to all but the best.
    const sPass kPasses[] = {{-1000, -2000, 3}, {-1000, -600, 3}, {-1000, -400, 4}, {-1000, -1000, 4}};
    int pass = 0;
    for (const sPass& p : kPasses)
    {
        Levels(3, 0, p.mLevel3);
        Levels(4, 0, p.mLevel4);
        NOMPass();
        EXPECT_EQ(mState.mBestMic[0], p.mBest) << pass;
        EXPECT_EQ(mState.mOpen[p.mBest], 1) << pass;
        ++pass;
    }
    // A best mic at or below -64 dB cannot open by its gating level.
    nAMMGains::ResetDetection(mState);
    // -16384 is exactly -64 dB, so this tests the limit itself: input 3 is still picked as best
    // mic but does not open, although its gating level is 0.
    Levels(3, 0, -16384);
    Levels(4, nAMM::kFloor, nAMM::kFloor);
    NOMPass();
    EXPECT_EQ(mState.mBestMic[0], 3);
    EXPECT_EQ(mState.mOpen[3], 0);
}

TEST_F(cAutoMicMixerGainsTest, GainSharingTakesTheLevelBelowTheSumAndHoldsSmallDrops)
{
    *mHW.mMode = 0;
    Place(3, 0);
    Place(4, 1);
    Levels(3, 0, 0);
    Levels(4, 0, 0);
    // Two equal levels add up to 3 dB above either one, so both shares are -770. From a last gain
    // of 0 that drop is under 1536 steps (6 dB) and is held back, while from off the new share is
    // taken at once.
    mHW.mPrevSendGain[3] = 0;
    mHW.mPrevSendGain[4] = nAMM::kGainOff;
    nAMMGains::DGCalcOnUSB(mHW, mState, 0);
    EXPECT_EQ(mState.mGainSharing[3], -770);
    EXPECT_EQ(mState.mGainSharing[4], -770);
    EXPECT_EQ(mHW.mSendGain[3], 0) << "less than 6 dB below the last gain: held";
    EXPECT_EQ(mHW.mSendGain[4], -770);

    // A priority below -96 dB counts the input as silent.
    mHW.mPriorityLevel[4] = -30000;
    Levels(3, 0, 0);
    Levels(4, 0, 0);
    mHW.mPrevSendGain[3] = nAMM::kGainOff;
    nAMMGains::DGCalcOnUSB(mHW, mState, 0);
    EXPECT_EQ(mState.mGainSharing[3], 0);
    EXPECT_EQ(mState.mGainSharing[4], nAMM::kFloor);

    // Both deep down: the last gain stays; a muted input goes to the floor.
    mHW.mPriorityLevel[4] = 0;
    Levels(3, -20000, -20000);
    Levels(4, 0, 0);
    mHW.mPrevSendGain[3] = -17000;
    mHW.mChannelMute[4] = 1;
    mHW.mPrevSendGain[4] = -5000;
    nAMMGains::DGCalcOnUSB(mHW, mState, 0);
    EXPECT_EQ(mHW.mSendGain[3], -17000);
    EXPECT_EQ(mHW.mSendGain[4], nAMM::kFloor);
}

TEST_F(cAutoMicMixerGainsTest, OnlyChangedOrMarkedGainsAreWritten)
{
    Place(3, 0);
    Place(4, 1);
    mHW.mChannelMute[4] = 1;
    mHW.mSendGainDirtyAll = 1;
    mHW.mSendGain[3] = -2560;
    sAMMGainWrite writes[nAMM::kNumberOfInputs];
    ASSERT_EQ(nAMMGains::CollectSendGainWrites(mHW, writes), nAMM::kNumberOfInputs);
    // The full table word is expected here. The clearing of the low four bits belongs to the
    // processor layer, which this function does not pass through.
    EXPECT_EQ(writes[3].mWord, ULONG(COEFF_LOOKUP.GetCoeffS3d24(-2560, 0, 0)));
    EXPECT_EQ(writes[4].mWord, 0u) << "muted";
    EXPECT_EQ(writes[50].mWord, 0x10000000u) << "no AMM";
    EXPECT_EQ(mHW.mPrevSendGain[3], -2560);
    EXPECT_EQ(mHW.mSendGainDirtyAll, 0);
    // Collecting has a side effect: it records the gains as sent and clears the mark, so a second
    // call with nothing new finds no work.
    EXPECT_EQ(nAMMGains::CollectSendGainWrites(mHW, writes), 0);
    mHW.mSendGain[3] = -1280;
    mHW.mSendGainChanged[50] = 1;
    ASSERT_EQ(nAMMGains::CollectSendGainWrites(mHW, writes), 2);
    // A partial collection is packed from the front in input order, so the entry's index equals
    // the input number only when all inputs are written.
    EXPECT_EQ(writes[0].mInput, 3);
    EXPECT_EQ(writes[1].mInput, 50);
}

TEST_F(cAutoMicMixerGainsTest, TheLastOpenChannelFollowsTheActiveInputs)
{
    Place(7, 1);
    Place(3, 0);
    Place(40, 32);
    struct sCase
    {
        SWORD mBefore;
        std::vector<UBYTE> mInactive;
        SWORD mAfter;
    };
    // A last open channel that is still active is kept; otherwise the first active input of the
    // same AMM takes its place, or -1 if there is none. Input 40 sits in slot 32, in the second
    // AMM, and is not borrowed when 3 and 7 are both inactive.
    const sCase kCases[] = {
        {-1, {}, 3}, {7, {}, 7}, {7, {7}, 3}, {3, {3, 7}, -1}, {-1, {3, 7}, -1},
    };
    for (const sCase& c : kCases)
    {
        for (UBYTE input : {3, 7})
        {
            mHW.mActiveInputs[input] = 1;
        }
        mHW.mNumberOfActiveInputs[0] = UBYTE(2 - c.mInactive.size());
        for (UBYTE input : c.mInactive)
        {
            mHW.mActiveInputs[input] = 0;
        }
        mState.mLastOpenChannel[0] = c.mBefore;
        nAMMGains::UpdateLastOpenChannelOnUSB(mHW, mState, 0);
        EXPECT_EQ(mState.mLastOpenChannel[0], c.mAfter) << c.mBefore;
    }
}

TEST_F(cAutoMicMixerGainsTest, AFrameGivesEachInputItsTwentyFourBitLevel)
{
    // The 0xEE filling makes a read from a wrong offset show up in the values. Levels start at
    // byte 5, lie 6 bytes apart and have their high byte first, so input 95 (0x5F) reads as
    // 0x5F1234 and its last byte ends the frame.
    std::vector<UBYTE> frame(nAMMGains::kLevelFrameLength, 0xEE);
    for (int input = 0; input < nAMM::kNumberOfInputs; ++input)
    {
        frame[5 + 6 * input] = UBYTE(input);
        frame[6 + 6 * input] = 0x12;
        frame[7 + 6 * input] = 0x34;
    }
    ULONG values[nAMM::kNumberOfInputs] = {};
    nAMMGains::ExtractFDSPMeterDataOnUSB(frame.data(), values, nAMM::kNumberOfInputs);
    EXPECT_EQ(values[0], 0x001234u);
    EXPECT_EQ(values[95], 0x5F1234u);
    EXPECT_EQ(5 + 6 * 95 + 3, int(frame.size()));

    // A whole pass from raw levels: silence reads as the floor, full scale opens the input.
    cMeterLevelTodBConvertLookup lookup;
    mHW.mBMO[0] = 0;
    Place(3, 0);
    Place(4, 1);
    mHW.mResetIntermediates = 1;
    // Both sets of raw levels are filled. The meter table is entered with the raw value shifted
    // down by six bits, which is why 0x7FFF is shifted up here and looked up unshifted below.
    mState.mRawLevels[0][3] = mState.mRawLevels[1][3] = ULONG(0x7FFF) << 6;
    mState.mRawLevels[0][4] = mState.mRawLevels[1][4] = 0;
    mState.mOpen[4] = 1;
    nAMMGains::ComputePass(mHW, mState, lookup);
    EXPECT_EQ(mHW.mResetIntermediates, 0);
    EXPECT_EQ(mState.mChannelLevel[4], nAMM::kFloor);
    EXPECT_EQ(mState.mGatingLevel[3], lookup.GetdBFromMeter(0x7FFF));
    EXPECT_EQ(mState.mOpen[3], 1);
    EXPECT_EQ(mState.mOpen[4], 0) << "the reset closed it first";
    EXPECT_EQ(mHW.mSendGain[4], -10240);
}
} // namespace
