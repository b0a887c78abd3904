// Which inputs the automatic mic mixers hold: the table, the number of AMMs, active inputs, solo,
// chair and bypass, and what each change tells the mixer's subscribers.
#include "tests/StageBox/Core/AutoMicMixerFixture.h"

namespace
{
class cAutoMicMixerAssignmentsTest : public cAutoMicMixerFixture
{
protected:
    const sAMMCrossThreadMembers& Shared() const { return mAMM->GetShared(); }
    // The slot and AMM the index gives an input, and whether the table agrees.
    void ExpectPlaced(UBYTE input, int slot, eAMMNumber amm)
    {
        // A slot of -1 stands for "in no AMM" and is compared as kNoSlot; the table is then not
        // looked at, as there is no slot to index. The input is printed as an int because a UBYTE
        // would come out as a character.
        EXPECT_EQ(Shared().mAMMChannelSlot[input], slot == -1 ? nAMM::kNoSlot : UBYTE(slot)) << int(input);
        EXPECT_EQ(Shared().mAMMNumber[input], amm) << int(input);
        if (slot >= 0)
        {
            EXPECT_EQ(Shared().mAMMChannels[slot], input) << int(input);
        }
    }
};

TEST_F(cAutoMicMixerAssignmentsTest, ATableAssignsAndActivatesItsInputs)
{
    MakeAMM();
    // Watching starts before the table is sent, and Heard() empties what it returns, so each call
    // shows only what came since the last one.
    WatchAMM({cAMM::ACTIVE_INPUT + 4, cAMM::ACTIVE_INPUT + 40, cAMM::AMM_CHANNELS});
    AssignTable({{0, 4}, {32, 40}});
    const std::vector<sReceivedMessage> received = Heard();
    EXPECT_EQ(On(received, cAMM::ACTIVE_INPUT + 4), std::vector<QByteArray>{Bool(true)});
    EXPECT_EQ(On(received, cAMM::ACTIVE_INPUT + 40), std::vector<QByteArray>{Bool(true)});
    EXPECT_EQ(On(received, cAMM::AMM_CHANNELS), std::vector<QByteArray>{Table({{0, 4}, {32, 40}})});
    ExpectPlaced(4, 0, AMM_1);
    // With two AMMs each holds 32 slots, so slot 32 is the first of AMM_2.
    ExpectPlaced(40, 32, AMM_2);
    EXPECT_EQ(Shared().mNumberOfActiveInputs[0], 1);
    EXPECT_EQ(Shared().mNumberOfActiveInputs[1], 1);
    EXPECT_EQ(Shared().mNumberOfInputsToProcess[1], 1);
    // Each AMM's list of inputs to process starts at the index of its first slot, so the second
    // AMM's only input stands at 32, not at 1.
    EXPECT_EQ(Shared().mInputsToProcess[32], 40);
    EXPECT_EQ(Shared().mAnyAMMActive, 1);
    EXPECT_TRUE(mAMM->HasChanged());

    // Moving an input to another slot takes it out and puts it back; the old slot empties.
    AssignTable({{5, 4}, {32, 40}});
    ExpectPlaced(4, 5, AMM_1);
    // 0xFFFF marks an empty slot. Were the old slot left filled, input 4 would stand in the table
    // twice while its index knows only slot 5.
    EXPECT_EQ(Shared().mAMMChannels[0], 0xFFFF);
    AssignTable({});
    ExpectPlaced(4, -1, NO_AMM);
    ExpectPlaced(40, -1, NO_AMM);
    EXPECT_EQ(Shared().mAnyAMMActive, 0);
    EXPECT_EQ(Shared().mNumberOfActiveInputs[0], 0);
}

TEST_F(cAutoMicMixerAssignmentsTest, ATableEntryThatCannotBePlacedIsRefused)
{
    struct sCase
    {
        const char* mWhat;
        std::map<int, int> mSlots;
        const char* mTrace;
        // Chooses which table the subscribers are expected to hear: the one sent, refused entry
        // included, or the one that was kept. For input 200 they hear {0, 4}, {3, 200} although
        // slot 3 stays empty.
        bool mMessageInformed;
        // What the mixer really holds afterwards; a slot not listed here must read 0xFFFF. In each
        // case the good entry in slot 0 survives the refused one beside it.
        std::map<int, int> mTableAfter;
    };
    const sCase kCases[] = {
        {"input of a stereo pair", {{0, 4}, {1, 20}}, "", false, {{0, 4}}},
        {"input 96", {{0, 4}, {2, 96}}, "Invalid Input or AMM - Input: 96 AMM: 0", false, {{0, 4}}},
        {"input 200", {{0, 4}, {3, 200}}, "Invalid input number: 200", true, {{0, 4}}},
        {"an input twice", {{0, 4}, {4, 4}}, "", false, {{0, 4}}},
    };
    mInputConfiguration.mIsStereo[10] = true; // inputs 20 and 21
    MakeAMM();
    for (const sCase& c : kCases)
    {
        // Every case starts from an empty table. Clearing comes before WatchAMM so that the
        // cleared table is not taken for the answer to the case, which must be a single message.
        AssignTable({});
        WatchAMM({cAMM::AMM_CHANNELS});
        const std::string errors = CaptureErrors([&] { AssignTable(c.mSlots); });
        EXPECT_TRUE(Contains(errors, c.mTrace)) << c.mWhat << ": " << errors;
        EXPECT_EQ(On(Heard(), cAMM::AMM_CHANNELS),
                  std::vector<QByteArray>{c.mMessageInformed ? Table(c.mSlots) : Table(c.mTableAfter)})
            << c.mWhat;
        // Goes through all the slots, not just those named in the case, so an entry that lands in
        // a wrong place is found too.
        for (int slot = 0; slot < nAMM::kNumberOfSlots; ++slot)
        {
            const auto expected = c.mTableAfter.find(slot);
            EXPECT_EQ(Shared().mAMMChannels[slot], expected == c.mTableAfter.end() ? 0xFFFF : expected->second)
                << c.mWhat << " slot " << slot;
        }
    }
}

TEST_F(cAutoMicMixerAssignmentsTest, TheNumberOfAMMsTakesOnlyOneTwoOrFour)
{
    MakeAMM();
    WatchAMM({cAMM::NUMBER_OF_AMMS, cAMM::AMM_CHANNELS});
    for (int number : {3, 0, 5})
    {
        EXPECT_TRUE(Contains(CaptureErrors([&] { SendAMM(cAMM::NUMBER_OF_AMMS, Bytes({number})); }),
                             "Invalid number of AMMs: " + std::to_string(number)));
    }
    SendAMM(cAMM::NUMBER_OF_AMMS, Bytes({2}));
    // Covers all four messages: the three refused numbers tell the subscribers nothing, and
    // neither does 2, which is already the number in force.
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(*Shared().mNumberOfAMMs, 2);
}

TEST_F(cAutoMicMixerAssignmentsTest, TwoAMMsBecomeFourKeepingWhatFits)
{
    MakeAMM();
    // Inputs keep their offset within their AMM when the slots per AMM go from 32 to 16. Slot 40
    // is offset 8 of AMM_2 and moves to 16 + 8 = 24; slot 50 is offset 18, which no longer fits,
    // so input 14 is dropped; slot 3 stays.
    AssignTable({{3, 7}, {40, 12}, {50, 14}});
    // Input 14 is given a chair, a solo and a priority because it is the one to be dropped, and
    // each of these has to be released with it. They are set before WatchAMM so that only the
    // release is heard.
    SendAMM(cAMM::CHAIR + 14, Bool(true));
    SendAMM(cAMM::SOLO + 14, Bool(true));
    SendAMM(cAMM::PRIORITY_LEVEL + 14, GainWord(-1024));
    WatchAMM({cAMM::ACTIVE_INPUT + 14, cAMM::CHAIR + 14, cAMM::SOLO + 14, cAMM::PRIORITY_LEVEL + 14,
              cAMM::BYPASS + 2, cAMM::BYPASS + 3, cAMM::BMO + 2, cAMM::BMO + 3, cAMM::NUMBER_OF_AMMS,
              cAMM::AMM_CHANNELS});
    SendAMM(cAMM::NUMBER_OF_AMMS, Bytes({4}));
    const std::vector<sReceivedMessage> received = Heard();
    EXPECT_EQ(On(received, cAMM::ACTIVE_INPUT + 14), std::vector<QByteArray>{Bool(false)});
    EXPECT_EQ(On(received, cAMM::CHAIR + 14), std::vector<QByteArray>{Bool(false)});
    // Asks only that the solo is reported, not how often or with which value; that the solo is
    // gone is checked on mSoloChannel below.
    EXPECT_FALSE(On(received, cAMM::SOLO + 14).empty());
    EXPECT_EQ(On(received, cAMM::PRIORITY_LEVEL + 14), std::vector<QByteArray>{Word(0x8000)});
    // Counted from zero, these are the third and fourth AMM, which come into use here: their
    // bypass goes off and their BMO on. Going back to two AMMs reverses both.
    for (UWORD amm : {2, 3})
    {
        EXPECT_EQ(On(received, UWORD(cAMM::BYPASS + amm)), std::vector<QByteArray>{Bool(false)});
        EXPECT_EQ(On(received, UWORD(cAMM::BMO + amm)), std::vector<QByteArray>{Bool(true)});
    }
    EXPECT_EQ(On(received, cAMM::NUMBER_OF_AMMS), std::vector<QByteArray>{Bytes({4})});
    EXPECT_EQ(On(received, cAMM::AMM_CHANNELS), std::vector<QByteArray>{Table({{3, 7}, {24, 12}})});
    ExpectPlaced(7, 3, AMM_1);
    ExpectPlaced(12, 24, AMM_2);
    ExpectPlaced(14, -1, NO_AMM);
    EXPECT_EQ(Shared().mSoloChannel[1], -1);
    EXPECT_EQ(Shared().mChannelsPerAMM, 16);
    // The second AMM's list now starts at 16 instead of 32, in step with mChannelsPerAMM.
    EXPECT_EQ(Shared().mInputsToProcess[16], 12);
    EXPECT_EQ(Shared().mNumberOfActiveInputs[1], 1);
}

TEST_F(cAutoMicMixerAssignmentsTest, FourAMMsBecomeTwoDroppingTheLastTwo)
{
    MakeAMM();
    SendAMM(cAMM::NUMBER_OF_AMMS, Bytes({4}));
    // One input for each of the four AMMs: with 16 slots apiece, slots 1, 20, 33 and 60 belong to
    // AMM_1, AMM_2, AMM_3 and AMM_4.
    AssignTable({{1, 2}, {20, 3}, {33, 5}, {60, 6}});
    EXPECT_EQ(Shared().mAMMNumber[6], AMM_4);
    WatchAMM({cAMM::BYPASS + 2, cAMM::BYPASS + 3, cAMM::BMO + 2, cAMM::BMO + 3, cAMM::ACTIVE_INPUT + 5});
    SendAMM(cAMM::NUMBER_OF_AMMS, Bytes({2}));
    const std::vector<sReceivedMessage> received = Heard();
    for (UWORD amm : {2, 3})
    {
        EXPECT_EQ(On(received, UWORD(cAMM::BYPASS + amm)), std::vector<QByteArray>{Bool(true)});
        EXPECT_EQ(On(received, UWORD(cAMM::BMO + amm)), std::vector<QByteArray>{Bool(false)});
    }
    EXPECT_EQ(On(received, cAMM::ACTIVE_INPUT + 5), std::vector<QByteArray>{Bool(false)});
    ExpectPlaced(2, 1, AMM_1);
    // Slot 20 was offset 4 of the second AMM, which now starts at 32, so the input moves to 36.
    ExpectPlaced(3, 36, AMM_2);
    ExpectPlaced(5, -1, NO_AMM);
    ExpectPlaced(6, -1, NO_AMM);
    EXPECT_EQ(Shared().mChannelsPerAMM, 32);
    EXPECT_EQ(Shared().mNumberOfActiveInputs[1], 1);

    // Down to one and back up to four: only AMM 1's first sixteen slots survive.
    SendAMM(cAMM::NUMBER_OF_AMMS, Bytes({1}));
    // Input 3 sat in slot 36, and with a single AMM there is no second one left to hold it.
    ExpectPlaced(3, -1, NO_AMM);
    ExpectPlaced(2, 1, AMM_1);
    SendAMM(cAMM::NUMBER_OF_AMMS, Bytes({4}));
    ExpectPlaced(2, 1, AMM_1);
    // The fourth AMM was put into bypass when the number fell to two; returning to four must take
    // it out again.
    EXPECT_EQ(Shared().mBypass[3], 0);
}

TEST_F(cAutoMicMixerAssignmentsTest, ActivationNeedsAnAssignedMonoInput)
{
    mInputConfiguration.mIsStereo[2] = true; // inputs 4 and 5
    MakeAMM();
    WatchAMM({cAMM::ACTIVE_INPUT + 9, cAMM::ACTIVE_INPUT + 4});
    // Input 9 is mono but has no slot. The refusal is answered with false rather than with
    // silence, so a subscriber that took the request for granted is put right.
    SendAMM(cAMM::ACTIVE_INPUT + 9, Bool(true));
    EXPECT_EQ(On(Heard(), cAMM::ACTIVE_INPUT + 9), std::vector<QByteArray>{Bool(false)});
    SendAMM(cAMM::ACTIVE_INPUT + 4, Bool(true));
    EXPECT_EQ(On(Heard(), cAMM::ACTIVE_INPUT + 4), std::vector<QByteArray>{Bool(false)}) << "a stereo input";
    EXPECT_EQ(Shared().mActiveInputs[9], 0);
    // Refused requests must not mark the mixer as changed, unlike the assignment in the first
    // test.
    EXPECT_FALSE(mAMM->HasChanged());

    AssignTable({{0, 9}});
    // Throws away what the assignment caused. It has also activated input 9, so the first step
    // below is a real deactivation.
    Heard();
    struct sStep
    {
        bool mActive;
        int mCount;
    };
    // The repeated true is the point of this list: it is informed again, but the count stays at 1.
    // Counting messages instead of changes would give 2 and never return to 0.
    for (const sStep& step : {sStep{false, 0}, sStep{true, 1}, sStep{true, 1}, sStep{false, 0}, sStep{true, 1}})
    {
        SendAMM(cAMM::ACTIVE_INPUT + 9, Bool(step.mActive));
        EXPECT_EQ(On(Heard(), cAMM::ACTIVE_INPUT + 9), std::vector<QByteArray>{Bool(step.mActive)});
        EXPECT_EQ(Shared().mNumberOfActiveInputs[0], step.mCount);
        EXPECT_EQ(Shared().mActiveInputs[9], step.mActive ? 1 : 0);
    }
    // After activation the last written gain is 0 dB and the input is marked, so the next write takes it.
    EXPECT_EQ(Shared().mPrevSendGain[9], 0);
    EXPECT_EQ(Shared().mSendGainChanged[9], 1);
}

TEST_F(cAutoMicMixerAssignmentsTest, OneSoloAnAMMAndItNeedsAnActiveInput)
{
    MakeAMM();
    AssignTable({{0, 5}, {1, 9}, {2, 11}, {40, 30}});
    // Input 11 keeps its slot but is no longer active, which sets up the refused solo further
    // down.
    SendAMM(cAMM::ACTIVE_INPUT + 11, Bool(false));
    SendAMM(cAMM::SOLO + 9, Bool(true));
    WatchAMM({cAMM::SOLO + 5, cAMM::SOLO + 9, cAMM::SOLO + 11, cAMM::SOLO + 30, cAMM::SOLO + 60});
    SendAMM(cAMM::SOLO + 5, Bool(true));
    std::vector<sReceivedMessage> received = Heard();
    // Taking the solo over tells of both sides: the input that loses it is reported as off, not
    // only the new one as on.
    EXPECT_EQ(On(received, cAMM::SOLO + 9), std::vector<QByteArray>{Bool(false)});
    EXPECT_EQ(On(received, cAMM::SOLO + 5), std::vector<QByteArray>{Bool(true)});
    EXPECT_EQ(Shared().mSoloChannel[0], 5);

    SendAMM(cAMM::SOLO + 30, Bool(true));
    EXPECT_EQ(Shared().mSoloChannel[1], 30) << "each AMM has its own";
    SendAMM(cAMM::SOLO + 11, Bool(true));
    EXPECT_EQ(On(Heard(), cAMM::SOLO + 11), std::vector<QByteArray>{Bool(false)});
    EXPECT_EQ(Shared().mSoloChannel[0], 5) << "an inactive input cannot solo";
    // Input 60 is in no AMM at all, which is traced as an error; input 11, assigned but inactive,
    // is merely answered with false.
    EXPECT_TRUE(Contains(CaptureErrors([&] { SendAMM(cAMM::SOLO + 60, Bool(true)); }), "Invalid AMMNumber: 4"));
    SendAMM(cAMM::SOLO + 5, Bool(true));
    EXPECT_TRUE(On(Heard(), cAMM::SOLO + 5).empty()) << "already the solo";
    SendAMM(cAMM::SOLO + 5, Bool(false));
    EXPECT_EQ(Shared().mSoloChannel[0], -1);
}

TEST_F(cAutoMicMixerAssignmentsTest, DeactivatingASoloedChairInputReleasesBoth)
{
    MakeAMM();
    AssignTable({{0, 5}});
    SendAMM(cAMM::CHAIR + 5, Bool(true));
    SendAMM(cAMM::SOLO + 5, Bool(true));
    WatchAMM({cAMM::CHAIR + 5, cAMM::SOLO + 5, cAMM::ACTIVE_INPUT + 5});
    // A single message has to release all three. A solo left behind would point the AMM at an
    // input that no longer takes part.
    SendAMM(cAMM::ACTIVE_INPUT + 5, Bool(false));
    const std::vector<sReceivedMessage> received = Heard();
    EXPECT_EQ(On(received, cAMM::CHAIR + 5), std::vector<QByteArray>{Bool(false)});
    EXPECT_EQ(On(received, cAMM::SOLO + 5), std::vector<QByteArray>{Bool(false)});
    EXPECT_EQ(On(received, cAMM::ACTIVE_INPUT + 5), std::vector<QByteArray>{Bool(false)});
    EXPECT_EQ(Shared().mChairChannel[5], 0);
    EXPECT_EQ(Shared().mSoloChannel[0], -1);
}

TEST_F(cAutoMicMixerAssignmentsTest, AChairNeedsAnActiveInput)
{
    MakeAMM();
    AssignTable({{0, 5}});
    WatchAMM({cAMM::CHAIR + 5, cAMM::CHAIR + 6});
    SendAMM(cAMM::CHAIR + 6, Bool(true));
    EXPECT_EQ(On(Heard(), cAMM::CHAIR + 6), std::vector<QByteArray>{Bool(false)});
    SendAMM(cAMM::CHAIR + 5, Bool(true));
    EXPECT_EQ(On(Heard(), cAMM::CHAIR + 5), std::vector<QByteArray>{Bool(true)});
    // Taking a chair away needs no active input, so this value is accepted where true was refused
    // above.
    SendAMM(cAMM::CHAIR + 6, Bool(false));
    EXPECT_EQ(On(Heard(), cAMM::CHAIR + 6), std::vector<QByteArray>{Bool(false)}) << "informed as received";
    // The messages about input 6 must leave the chair of input 5 as it was.
    EXPECT_EQ(Shared().mChairChannel[5], 1);
    EXPECT_EQ(Shared().mChairChannel[6], 0);
}

TEST_F(cAutoMicMixerAssignmentsTest, BypassSetsTheActiveInputsOfItsAMMToUnity)
{
    MakeAMM();
    AssignTable({{0, 5}, {32, 40}});
    WatchAMM({cAMM::BYPASS + 0, cAMM::BYPASS + 2});
    // Noted beforehand because only the lack of a change matters for the other AMM, not the value
    // itself.
    const SWORD otherBefore = Shared().mSendGain[40];
    SendAMM(cAMM::BYPASS + 0, Bool(true));
    EXPECT_EQ(On(Heard(), cAMM::BYPASS + 0), std::vector<QByteArray>{Bool(true)});
    EXPECT_EQ(Shared().mBypass[0], 1);
    EXPECT_EQ(Shared().mSendGain[5], 0);
    EXPECT_EQ(Shared().mSendGain[40], otherBefore) << "the other AMM is left alone";
    // Without this mark the new gains would stay in the shared copy, since a transfer moves send
    // gains only when all of them are marked.
    EXPECT_EQ(Shared().mSendGainDirtyAll, 1);
    // Unlike a repeated activation, a repeated bypass is not informed.
    SendAMM(cAMM::BYPASS + 0, Bool(true));
    EXPECT_TRUE(Heard().empty());
    SendAMM(cAMM::BYPASS + 2, Bool(true));
    EXPECT_EQ(On(Heard(), cAMM::BYPASS + 2), std::vector<QByteArray>{Bool(false)}) << "beyond the number";
    EXPECT_EQ(Shared().mBypass[2], 0);
}

TEST_F(cAutoMicMixerAssignmentsTest, ANewStereoConfigurationDropsItsPairsFromTheAMMs)
{
    MakeAMM();
    AssignTable({{0, 6}, {1, 7}, {2, 8}});
    WatchAMM({cAMM::AMM_CHANNELS, cAMM::ACTIVE_INPUT + 6});
    mInputConfiguration.mIsStereo[3] = true; // inputs 6 and 7
    // The pair at index 3 covers inputs 2 * 3 = 6 and 7. The mixer is told of the new
    // configuration by this call, and both inputs leave in it: one table is informed, not one for
    // each input.
    mAMM->NewInputStereoConfiguration();
    const std::vector<sReceivedMessage> received = Heard();
    EXPECT_EQ(On(received, cAMM::AMM_CHANNELS), std::vector<QByteArray>{Table({{2, 8}})});
    EXPECT_EQ(On(received, cAMM::ACTIVE_INPUT + 6), std::vector<QByteArray>{Bool(false)});
    ExpectPlaced(6, -1, NO_AMM);
    ExpectPlaced(8, 2, AMM_1);
    EXPECT_EQ(Shared().mNumberOfInputsToProcess[0], 1);
    // The same configuration again finds no stereo input in the table, so it must stay silent.
    mAMM->NewInputStereoConfiguration();
    EXPECT_TRUE(Heard().empty()) << "nothing left to drop";
}
} // namespace
