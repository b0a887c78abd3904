// What the automatic mic mixer's two threads share: the copies and their dirty marks on their own,
// then the mixer with a real USB service thread reading level frames from a stand-in board while
// messages change its settings on the test's thread.
#include "Platform/USB/LevelFrameBoardStandIn.h"
#include "Platform/USB/USBCycleThreadStandIn.h"
#include "tests/StageBox/Core/AutoMicMixerFixture.h"

#include <chrono>
#include <functional>
#include <thread>

namespace
{
// A shared copy over plain values, as the mixer's points into its stored block.
struct sSharedOverValues
{
    sSharedOverValues()
    {
        sAMMCrossThreadMembers defaults(false);
        mShared.mAMMChannels = mValues.mAMMChannels;
        mShared.mActiveInputs = mValues.mActiveInputs;
        mShared.mSoloChannel = mValues.mSoloChannel;
        mShared.mPriorityLevel = mValues.mPriorityLevel;
        mShared.mBMO = mValues.mBMO;
        mShared.mBypass = mValues.mBypass;
        mShared.mChairChannel = mValues.mChairChannel;
        mShared.mMode = &mValues.mMode;
        mShared.mHoldTime = &mValues.mHoldTime;
        mShared.mAttenPerOpenMic = &mValues.mAttenPerOpenMic;
        mShared.mChairOverrideGain = &mValues.mChairOverrideGain;
        mShared.mFollowFaderMode = &mValues.mFollowFaderMode;
        mShared.mNumberOfAMMs = &mValues.mNumberOfAMMs;
        mShared.mGateDepth = &mValues.mGateDepth;
        mShared.mChairThreshold = &mValues.mChairThreshold;
        // Has to come after all the pointers are set, because it writes the defaults through them
        // into mValues.
        mShared.CopyMembers(defaults);
    }
    // The constructor ties mShared to the mValues of this very instance, so a copy of the struct
    // would not have its two members joined. mValues comes first so that it is built before and
    // destroyed after what points into it.
    sAMMSettingsValues mValues{};
    sAMMCrossThreadMembers mShared{true};
};

TEST(cAutoMicMixerCrossThreadTest, AWorkingCopyChangesOnlyItsOwnArraysUntilItIsCommitted)
{
    sSharedOverValues shared;
    {
        // Copying a shared block gives the copy arrays of its own, so work on it does not show in
        // the stored values until GetDirtyMembers takes it over.
        sAMMCrossThreadMembers working(shared.mShared);
        EXPECT_EQ(working.mNotOwner, 0);
        EXPECT_NE(working.mActiveInputs, shared.mValues.mActiveInputs);
        working.mActiveInputs[3] = 1;
        // Changed on purpose without its dirty mark, to show that the commit goes by the marks and
        // does not compare values.
        working.mChairChannel[3] = 1;
        EXPECT_EQ(shared.mValues.mActiveInputs[3], 0);
        working.mActiveInputsDirty = 1;
        shared.mShared.GetDirtyMembers(working);
        EXPECT_EQ(working.mActiveInputsDirty, 0) << "the mark moves with the value";
    }
    // Read after the working copy is gone: the commit has to copy the contents, not take over the
    // pointers.
    EXPECT_EQ(shared.mValues.mActiveInputs[3], 1);
    EXPECT_EQ(shared.mValues.mChairChannel[3], 0) << "not marked, not taken";
    EXPECT_EQ(shared.mShared.mActiveInputsDirty, 1);
}

TEST(cAutoMicMixerCrossThreadTest, TwoCommitsBeforeOneTransferReachTheHardwareTogether)
{
    sSharedOverValues shared;
    sAMMCrossThreadMembers hardware(false);
    // The hardware side starts level with the shared copy, so whatever differs later came through
    // the transfer.
    hardware.CopyMembers(shared.mShared);
    {
        sAMMCrossThreadMembers first(shared.mShared);
        first.mActiveInputs[3] = 1;
        first.mActiveInputsDirty = 1;
        first.SetPrevSendGain(3, -100);
        shared.mShared.GetDirtyMembers(first);
    }
    {
        sAMMCrossThreadMembers second(shared.mShared);
        // The second copy is made while the first commit still waits for its transfer. The mark
        // has to survive both this copy and the second commit, or input 3's activation would never
        // reach the hardware.
        EXPECT_EQ(second.mActiveInputsDirty, 1) << "the first commit's mark is still there";
        second.mChairChannel[5] = 1;
        second.mChairChannelDirty = 1;
        // SetSendGain also sets the input's own marks, which a plain write to the array would
        // leave out; mSendGainDirtyAll then lets the value itself move.
        second.SetSendGain(5, -200);
        second.mSendGainDirtyAll = 1;
        shared.mShared.GetDirtyMembers(second);
    }
    hardware.GetDirtyMembers(shared.mShared);
    EXPECT_EQ(hardware.mActiveInputs[3], 1);
    EXPECT_EQ(hardware.mChairChannel[5], 1);
    EXPECT_EQ(hardware.mPrevSendGain[3], -100);
    EXPECT_EQ(hardware.mSendGain[5], -200);
    EXPECT_EQ(hardware.mSendGainChanged[5], 1);
    EXPECT_EQ(hardware.mSendGainDirtyAll, 1);
    // The transfer clears the marks at its source, so the next one does not carry the same changes
    // again.
    EXPECT_EQ(shared.mShared.mActiveInputsDirty, 0);
    EXPECT_EQ(shared.mShared.mChairChannelDirty, 0);
    EXPECT_EQ(shared.mShared.mSendGainDirtyAll, 0);
    EXPECT_EQ(shared.mShared.mSendGainChanged[5], 0);
}

TEST(cAutoMicMixerCrossThreadTest, ASendGainMovesOnlyWhenEveryGainIsMarked)
{
    sSharedOverValues shared;
    sAMMCrossThreadMembers hardware(false);
    shared.mShared.SetSendGain(7, -300);
    hardware.GetDirtyMembers(shared.mShared);
    EXPECT_EQ(hardware.mSendGain[7], 0) << "activation moves the changed mark, not the gain";
    EXPECT_EQ(hardware.mSendGainChanged[7], 1);
    EXPECT_EQ(hardware.mSendGainsUpdated, 1);
    EXPECT_EQ(shared.mShared.mSendGainDirty[7], 1) << "kept for a later transfer of every gain";
    shared.mShared.mSendGainDirtyAll = 1;
    // The -300 arrives without being set a second time, because the first transfer left the
    // input's own dirty mark standing.
    hardware.GetDirtyMembers(shared.mShared);
    EXPECT_EQ(hardware.mSendGain[7], -300);
}

TEST(cAutoMicMixerCrossThreadTest, ATransferWithNothingMarkedStillCarriesTheScalars)
{
    sSharedOverValues shared;
    sAMMCrossThreadMembers hardware(false);
    *shared.mShared.mGateDepth = -1234;
    *shared.mShared.mHoldTime = 77;
    *shared.mShared.mNumberOfAMMs = 4;
    // The scalars have no dirty marks here, so each transfer must carry them. The table does have
    // one, and slot 0 is filled without setting it to show the difference.
    shared.mShared.mChannelsPerAMM = 16;
    shared.mShared.mChairThresholdLevel = -5120;
    shared.mShared.mAnyAMMActive = 1;
    shared.mShared.mAMMChannels[0] = 9;
    hardware.GetDirtyMembers(shared.mShared);
    EXPECT_EQ(*hardware.mGateDepth, -1234);
    EXPECT_EQ(*hardware.mHoldTime, 77);
    EXPECT_EQ(*hardware.mNumberOfAMMs, 4);
    EXPECT_EQ(hardware.mChannelsPerAMM, 16);
    EXPECT_EQ(hardware.mChairThresholdLevel, -5120);
    EXPECT_EQ(hardware.mAnyAMMActive, 1);
    EXPECT_EQ(hardware.mAMMChannels[0], 0xFFFF) << "the table was not marked";
}

// ---------------------------------------------------------------- with a USB service thread

class cAutoMicMixerUSBThreadTest : public cAutoMicMixerFixture
{
protected:
    void SetUp() override
    {
        cAutoMicMixerFixture::SetUp();
        mBoardManager = std::make_unique<cUSBManager>("/dev/jv_mix_rack", "Version 1.2", mBoard.File());
    }
    void DestroyObjectsUnderTest() override
    {
        // The thread stops before the mixer leaves its manager.
        mCycles.reset();
        cAutoMicMixerFixture::DestroyObjectsUnderTest();
    }
    void TearDown() override
    {
        // The base teardown comes first, so that the mixer, which was given a pointer to the
        // manager, is gone before the manager is.
        cAutoMicMixerFixture::TearDown();
        mBoardManager.reset();
    }
    void StartCycles() { mCycles = std::make_unique<cUSBCycleThreadStandIn>(*mBoardManager, std::chrono::milliseconds(1)); }

    // Waits on the condition, bounded; the messages of the test's thread are delivered meanwhile.
    static bool WaitUntil(const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition())
        {
            if (std::chrono::steady_clock::now() > deadline)
            {
                // One last look, as the condition may have come true during the final sleep.
                return condition();
            }
            // The test's thread is the one that handles messages, so without this a condition that
            // depends on a message would never come true.
            DeliverAll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool WordBecomes(UBYTE input, ULONG word)
    {
        // The word is written by the service thread at a moment of its own, so it is polled;
        // comparing it once right after a message would be a race.
        return WaitUntil([&] { return OutputGainWord(input) == word; });
    }

    cLevelFrameBoardStandIn mBoard;
    std::unique_ptr<cUSBManager> mBoardManager;
    std::unique_ptr<cUSBCycleThreadStandIn> mCycles;
};

TEST_F(cAutoMicMixerUSBThreadTest, TheHardwareThreadGatesTheInputsByTheirLevels)
{
    MakeAMM(mBoardManager.get());
    SendAMM(cAMM::BMO + 0, Bool(false));
    for (UWORD input : {3, 4})
    {
        // A muted input's word is zero whatever its gain, which would hide the gating.
        SendAMM(UWORD(cAMM::MUTE + input), Bool(false));
    }
    // The level is in place before the first cycle, so input 3 is loud and input 4 silent from the
    // start.
    mBoard.SetLevel(3, ULONG(0x7FFF) << 6, ULONG(0x7FFF) << 6);
    StartCycles();
    // Sent while the cycles are already running, so the assignment has to cross over to the
    // service thread.
    AssignTable({{0, 3}, {1, 4}});
    EXPECT_TRUE(WordBecomes(3, Coefficient(0))) << "open alone: 0 dB";
    // Gains count 256 to the dB: -10240 is -40 dB, and the -770 further down is about -3 dB.
    EXPECT_TRUE(WordBecomes(4, Coefficient(-10240))) << "closed: the gate depth";
    EXPECT_GT(mBoard.GetFramesRead(), 0u);

    // The output gains reach the touch screen on the syscall side's tick.
    WatchAMM({cAMM::OUTPUT_GAINS});
    QByteArray gains;
    EXPECT_TRUE(WaitUntil([&] {
        // The tick belongs inside the condition, because the gains are informed on a tick and one
        // sent too early would carry old values.
        Tick();
        const std::vector<QByteArray> informed = On(Heard(), cAMM::OUTPUT_GAINS);
        gains = informed.empty() ? gains : informed.back();
        // Two bytes for each input, so input 3 starts at byte 6 and four bytes cover inputs 3 and
        // 4.
        return gains.mid(6, 4) == Word(0) + Word(UWORD(-10240));
    }));

    // Input 4 takes over while input 3 falls silent, and input 3 stays on as the last mic after its hold.
    SendAMM(cAMM::HOLD_TIME, Word(4));
    mBoard.SetLevel(4, ULONG(0x7FFF) << 6, ULONG(0x7FFF) << 6);
    EXPECT_TRUE(WordBecomes(4, Coefficient(-770))) << "two open: 3 dB down";
    mBoard.SetLevel(3, 0, 0);
    EXPECT_TRUE(WordBecomes(3, Coefficient(-10240)));
    // With input 3 closed only one input is open, so the 3 dB taken off for two are given back.
    EXPECT_TRUE(WordBecomes(4, Coefficient(0)));

    SendAMM(cAMM::MUTE + 4, Bool(true));
    EXPECT_TRUE(WordBecomes(4, 0u)) << "a muted input's word is off";
    SendAMM(cAMM::BYPASS + 0, Bool(true));
    EXPECT_TRUE(WordBecomes(3, 0x10000000u)) << "bypassed: unity";
    // Input 4 is still muted, yet bypass gives it unity as well.
    EXPECT_TRUE(WordBecomes(4, 0x10000000u));
}

TEST_F(cAutoMicMixerUSBThreadTest, TheLastDeactivationIsWrittenByTheSetupPhase)
{
    MakeAMM(mBoardManager.get());
    SendAMM(cAMM::BMO + 0, Bool(false));
    for (UWORD input : {3, 4})
    {
        SendAMM(UWORD(cAMM::MUTE + input), Bool(false));
    }
    mBoard.SetLevel(3, ULONG(0x7FFF) << 6, ULONG(0x7FFF) << 6);
    StartCycles();
    AssignTable({{0, 3}, {1, 4}});
    // Waits until the thread is really gating, so that the unity words below are a change and not
    // the starting state.
    EXPECT_TRUE(WordBecomes(4, Coefficient(-10240))) << "silent beside an open input: the gate depth";
    SendAMM(cAMM::ACTIVE_INPUT + 3, Bool(false));
    EXPECT_TRUE(WordBecomes(3, 0x10000000u)) << "inactive: unity";
    EXPECT_TRUE(WordBecomes(4, Coefficient(0))) << "alone and silent: on as the last mic";
    SendAMM(cAMM::ACTIVE_INPUT + 4, Bool(false));
    EXPECT_TRUE(WordBecomes(4, 0x10000000u)) << "written by the setup phase";
    // With no active input the return phase no longer runs: at most the pass under way reads on.
    const ULONG framesAfter = mBoard.GetFramesRead();
    // Noted after the frame count, so the wait spans more than twenty further ticks in which
    // frames could have been read.
    const ULONG ticks = mCycles->GetTicks();
    EXPECT_TRUE(WaitUntil([&] { return mCycles->GetTicks() > ticks + 20; }));
    EXPECT_LE(mBoard.GetFramesRead(), framesAfter + 2);

    // Settings changed meanwhile are kept and arrive with the next activation.
    SendAMM(cAMM::GATE_DEPTH, GainWord(-5120));
    // No new table is sent: a deactivated input keeps its slot and can simply be activated again.
    SendAMM(cAMM::ACTIVE_INPUT + 3, Bool(true));
    SendAMM(cAMM::ACTIVE_INPUT + 4, Bool(true));
    // The gate depth was set while no input was active and has to arrive now: -5120 is -20 dB.
    // Input 3 is still loud from the start, so it opens and input 4 is closed.
    EXPECT_TRUE(WordBecomes(4, Coefficient(-5120)));
    EXPECT_TRUE(WordBecomes(3, Coefficient(0)));
}
} // namespace
