/*
 * Follows a slot through program loads and checks what reaches the DSP, when it does, and when the
 * slot's inputs and outputs open again. Programs arrive as status messages, the test clock is
 * moved by hand, and each tick lets the manager take its next step once that step's waiting time
 * is over. Recorded writes are turned into short text so that a whole step compares as one list.
 * The later tests call the driver base and the wet and dry gain functions directly, without ticks.
 */
#include "tests/JVFXSystem/CPPHostCode/Manager/FXManagerFixture.h"

#include "Common/Misc/CoeffLookup.h"

#include <gtest/gtest.h>

#include <string>

using namespace nFXManagerTest;

namespace
{
constexpr UBYTE kFXChannelProcessor = FPGA_FX_CHANNEL_PROCESSOR;
// The slot is absolute FX 5: its board starts at 1 * 4 and it is number 1 there. The four
// addresses belong to that channel.
const UWORD kWetAddress = cFPGAFxChannelProc::GetFxChanelWetCoefAddress(kAbsolute);
const UWORD kDryAddress = cFPGAFxChannelProc::GetFxChanelDryCoefAddress(kAbsolute);
const UWORD kSendMuteLeft = cFPGAFxChannelProc::GetFxChannelFXSendLeftMuteCoefAddress(kAbsolute);
const UWORD kSendMuteRight = cFPGAFxChannelProc::GetFxChannelFXSendRightMuteCoefAddress(kAbsolute);

// The expected word has its low four bits cleared. Comparing with the plain table value would fail
// wherever those bits are set.
ULONG GainWord(SWORD gain)
{
    return ULONG(COEFF_LOOKUP.GetCoeffS3d24(gain, 0, 0)) & ~0xFu;
}

// The FX writes as short text: "load 0", "flags 1", "zeros 1024" for a run of zero words, "word 1 33 0x2647380".
std::vector<std::string> Script(const std::vector<sFXDSPWrite>& writes)
{
    std::vector<std::string> script;
    // Zero words are only counted, so a run can span addresses and both cores. The text does not
    // tell which ones were cleared.
    size_t zeros = 0;
    auto flush = [&] {
        if (zeros > 0)
        {
            script.push_back("zeros " + std::to_string(zeros));
            zeros = 0;
        }
    };
    for (const sFXDSPWrite& write : writes)
    {
        if (write.mKind == FX_DSP_WRITE_WORD && write.mValue == 0)
        {
            ++zeros;
            continue;
        }
        // A pending run has to go out before the next entry, or the script would lose the order of
        // the writes.
        flush();
        // Large enough even for three full 32-bit numbers, which need 38 characters with the
        // terminator.
        char text[48];
        if (write.mKind == FX_DSP_WRITE_WORD)
        {
            snprintf(text, sizeof(text), "word %u %u 0x%X", unsigned(write.mCore), unsigned(write.mAddress),
                     unsigned(write.mValue));
        }
        else
        {
            snprintf(text, sizeof(text), "%s %u", write.mKind == FX_DSP_WRITE_LOAD ? "load" : "flags",
                     unsigned(write.mCore));
        }
        script.push_back(text);
    }
    // Without this a run at the very end would be lost, such as the 1024 zeros that close the
    // first loading step.
    flush();
    return script;
}

class FXManagerLoad : public cFXManagerFixture
{
protected:
    // Reading also clears the recorder, so each call returns just the writes since the previous
    // one.
    std::vector<std::string> TakeScript()
    {
        std::vector<std::string> script = Script(mDSP.GetFXWrites(kAbsolute));
        mDSP.Clear();
        return script;
    }
};
} // namespace

TEST_F(FXManagerLoad, AStoredProgramLoadsInTheTimedSequenceWhileTheSlotIsMuted)
{
    ASSERT_EQ(JVFX_MUTE, Manager().GetProgType());
    Deliver(0, 0x7000, Manager().GetHandle(), M_ALL_SET_CURRENT_STORE, Status(27, {{0, 0x8010}}));
    // Cleared between the message and the first tick, so the script starts with what the tick
    // writes.
    mDSP.Clear();

    Tick();
    // Inputs, then outputs, muted; then the intermediate clearing program.
    EXPECT_EQ((std::vector<ULONG>{0}), mDSP.GetValuesAt(kFXChannelProcessor, kSendMuteLeft));
    EXPECT_EQ((std::vector<ULONG>{0}), mDSP.GetValuesAt(kFXChannelProcessor, kSendMuteRight));
    EXPECT_EQ((std::vector<ULONG>{0}), mDSP.GetValuesAt(kFXChannelProcessor, kWetAddress));
    EXPECT_EQ((std::vector<std::string>{"load 0", "load 1", "zeros 1024"}), TakeScript());
    EXPECT_EQ(cFXManager::PROGRAM_LOADING, Manager().GetJVFXProgramState());

    TickAfter(20); // the command queue is empty: on to the next step
    // Waits count from the load itself: 20 + 19 is 39 ms, one short of the 40 needed, and the next
    // single millisecond completes it.
    TickAfter(19);
    EXPECT_TRUE(TakeScript().empty()) << "the memory clearing program waits 40 ms";
    TickAfter(1);
    EXPECT_EQ((std::vector<std::string>{"load 0", "load 1", "word 0 2 0xF0", "word 0 1 0x1000000", "word 1 2 0xF0",
                                        "word 1 1 0x1000000"}),
              TakeScript());

    TickAfter(20);
    // Again one millisecond short: 20 + 681 is 701 of 702.
    TickAfter(681);
    EXPECT_TRUE(TakeScript().empty()) << "the memory clearing program runs 702 ms";
    TickAfter(1);
    EXPECT_EQ((std::vector<std::string>{"load 0", "load 1", "zeros 2048", "flags 0", "flags 1"}), TakeScript());

    TickAfter(20);
    TickAfter(19);
    EXPECT_TRUE(TakeScript().empty());
    TickAfter(1);
    // Only now is the requested program itself loaded, after three clearing loads. The program
    // type changes with it.
    EXPECT_EQ((std::vector<std::string>{"load 0", "load 1"}), TakeScript());
    EXPECT_EQ(JVFX_SDRAM_TEST, Manager().GetProgType());

    TickAfter(20);
    TickAfter(20);
    // Constants, then the pending "SDRAMStart" at 0x8010, all at once.
    EXPECT_EQ((std::vector<std::string>{"zeros 2", "word 0 2 0x1000000", "word 1 2 0x1000000", "word 0 3 0x40000",
                                        "word 1 3 0x40000", "word 0 1 0x10000000", "word 1 1 0x10000000"}),
              TakeScript());
    // The program state is idle here although the slot is still muted. The code load state covers
    // the unmuting too, so waiting for a finished load means checking both.
    EXPECT_EQ(cFXManager::PROGRAM_IDLE, Manager().GetJVFXProgramState());

    // Inputs open on the third tick after the load, outputs on the fourth.
    mDSP.Clear();
    TickAfter(20);
    TickAfter(20);
    // Two ticks must leave the inputs shut. This fixes the opening to the third tick, not merely
    // to some tick by then.
    EXPECT_TRUE(mDSP.GetValuesAt(kFXChannelProcessor, kSendMuteLeft).empty());
    TickAfter(20);
    EXPECT_EQ((std::vector<ULONG>{0x10000000}), mDSP.GetValuesAt(kFXChannelProcessor, kSendMuteLeft));
    EXPECT_EQ((std::vector<ULONG>{0x10000000}), mDSP.GetValuesAt(kFXChannelProcessor, kSendMuteRight));
    EXPECT_TRUE(mDSP.GetValuesAt(kFXChannelProcessor, kWetAddress).empty());
    TickAfter(20);
    // A new slot runs bypassed: its return carries the FX at the bypass gain and no dry signal.
    EXPECT_EQ((std::vector<ULONG>{GainWord(3082)}), mDSP.GetValuesAt(kFXChannelProcessor, kWetAddress));
    EXPECT_EQ((std::vector<ULONG>{0}), mDSP.GetValuesAt(kFXChannelProcessor, kDryAddress));
    EXPECT_EQ(cFXManager::CODE_LOAD_IDLE, Manager().GetCodeLoadState());
}

TEST_F(FXManagerLoad, AClockThatStepsBackNeverLeavesTheSlotMuted)
{
    Deliver(0, 0x7000, Manager().GetHandle(), M_ALL_SET_CURRENT_STORE, Status(13));
    Tick();
    TickAfter(20);
    // Time goes back a second. Counting from the step before, the next step would wait until the clock
    // caught up again; it counts as done instead, and the load goes on at its usual pace.
    gNowMs -= 1000;
    // Starting from 1000 ms, the unsigned clock has gone to 1020 and now stands at 20. A larger
    // step back would wrap it around.
    int ticks = 0;
    while (Manager().GetCodeLoadState() != cFXManager::CODE_LOAD_IDLE && ticks < 100)
    {
        TickAfter(20);
        ++ticks;
    }
    EXPECT_EQ(cFXManager::CODE_LOAD_IDLE, Manager().GetCodeLoadState());
    EXPECT_EQ(JVFX_DEESSER, Manager().GetProgType());
    // At 20 ms per tick, making up the lost 1000 ms would take 50 ticks. Fewer than that proves
    // the load did not wait.
    EXPECT_LT(ticks, 50) << "the load did not wait for the clock to come back";
}

TEST_F(FXManagerLoad, AParameterSentDuringALoadIsAppliedOnTheFirstIdleTick)
{
    LoadProgram(13);
    Deliver(0, 0x7000, Manager().GetHandle(), M_ALL_SET_CURRENT_STORE, Status(27));
    // This tick starts the load and latches the parameter values, so the change that follows is
    // too late for it.
    Tick();
    SetValue(0, 0x8010); // "SDRAMStart" on, while the load runs
    EXPECT_EQ(0x8010, Manager().GetStoredValue(0));
    EXPECT_TRUE(Manager().IsParameterChanged(0));
    while (Manager().GetJVFXProgramState() == cFXManager::PROGRAM_LOADING)
    {
        TickAfter(20);
    }
    // The load processed the value latched at its start (off).
    ASSERT_FALSE(WordsAt(0, 1).empty());
    EXPECT_EQ(0u, WordsAt(0, 1).back());
    // Clears the words written by the load, leaving the next tick alone to show the late value on
    // both cores.
    mDSP.Clear();
    TickAfter(20);
    EXPECT_EQ((std::vector<ULONG>{0x10000000}), WordsAt(0, 1));
    EXPECT_EQ((std::vector<ULONG>{0x10000000}), WordsAt(1, 1));
    EXPECT_FALSE(Manager().IsParameterPending(0));
}

TEST_F(FXManagerLoad, ProgramChangesBeforeTheNextTickLoadOnlyTheLastProgram)
{
    Deliver(0, 0x7000, Manager().GetHandle(), M_ALL_SET_CURRENT_STORE, Status(13));
    Deliver(0, 0x7000, Manager().GetHandle(), M_ALL_SET_CURRENT_STORE, Status(27, {{0, 0x8010}}));
    // The helper returns -1 if the slot never settles, so a positive count means that the load
    // finished.
    EXPECT_GT(TickUntilLoaded(), 0);
    EXPECT_EQ(JVFX_SDRAM_TEST, Manager().GetProgType());
    size_t loads = 0;
    for (const sFXDSPWrite& write : mDSP.GetFXWrites(kAbsolute))
    {
        loads += write.mKind == FX_DSP_WRITE_LOAD ? 1 : 0;
    }
    // Four loads times two cores make 8. Loading the first program as well would give more.
    EXPECT_EQ(8u, loads) << "three clearing loads and one program load, two cores each";
}

// ---------------------------------------------------------------- the driver base

TEST_F(FXManagerLoad, TheOffsetRampAnswersInItsFixedSequence)
{
    LoadProgram(0);
    cFXManagerDriverBase& base = *mDriver;
    std::vector<int> answers;
    // The clock stands still in this loop, so the sequence advances by calls and not by time. The
    // 40 calls cover one cycle of 35 answers and the first five of the next, which shows that it
    // starts over.
    for (int call = 0; call < 40; ++call)
    {
        answers.push_back(base.NewOffsetRampState());
    }
    std::vector<int> expected(21, RAMP_COUNTING_IN);
    expected.push_back(RAMP_START);
    expected.insert(expected.end(), 6, RAMP_RAMPING);
    expected.insert(expected.end(), 6, RAMP_SETTLING);
    expected.push_back(RAMP_FINISHED);
    expected.insert(expected.end(), 5, RAMP_COUNTING_IN);
    EXPECT_EQ(expected, answers);
}

TEST_F(FXManagerLoad, TheWaitHoldsADriverBackForItsTimeThenLetsItProcess)
{
    LoadProgram(0);
    cFXManagerDriverBase& base = *mDriver;
    // On an idle slot the first call starts the wait and reports that the driver must hold back.
    // Later calls with the same time only ask whether it is over.
    EXPECT_TRUE(base.IfIdleThenMuteReturnAndWaitToProcessParameters(160));
    EXPECT_EQ(cFXManager::PROGRAM_WAITING, Manager().GetJVFXProgramState());
    // The clock is moved without a tick, so nothing but these calls can act on the slot.
    gNowMs += 159;
    EXPECT_TRUE(base.IfIdleThenMuteReturnAndWaitToProcessParameters(160));
    gNowMs += 1;
    EXPECT_FALSE(base.IfIdleThenMuteReturnAndWaitToProcessParameters(160));
    // The end of the wait does not make the slot idle by itself in this test. The state is checked
    // after this call.
    base.ReinstateFX();
    EXPECT_EQ(cFXManager::PROGRAM_IDLE, Manager().GetJVFXProgramState());
}

TEST_F(FXManagerLoad, WetAndDryGainsBecomeCoefficientsAndLoudGainsNeverWrap)
{
    struct sCase
    {
        bool bypass;
        SWORD dry, wet;
        ULONG dryWord, wetWord;
    };
    // Each gain is raised by 3082 before the lookup: -1024 becomes 2058. A dry gain of -32767
    // means off and gives a zero word, while -32766 is still converted. Bypass ignores both gains
    // and sends wet at 3082 and dry at zero.
    const sCase cases[] = {
        {true, 0, 0, 0, GainWord(3082)},
        {false, -32767, 0, 0, GainWord(3082)},
        {false, -32766, -32766, GainWord(-29684), GainWord(-29684)},
        {false, 0, -1024, GainWord(3082), GainWord(2058)},
        // 32000 + 3082 no longer fits a gain: held at the top, not wrapped to near silence.
        {false, 32000, 30000, GainWord(32767), GainWord(32767)},
    };
    for (const sCase& c : cases)
    {
        mDriver->BypassWetDry(c.bypass);
        // Switching the bypass can write gain words itself, so they are dropped before the call
        // under test.
        mDSP.Clear();
        mDriver->WetDry(c.dry, c.wet);
        EXPECT_EQ((std::vector<ULONG>{c.wetWord}), mDSP.GetValuesAt(kFXChannelProcessor, kWetAddress)) << c.wet;
        EXPECT_EQ((std::vector<ULONG>{c.dryWord}), mDSP.GetValuesAt(kFXChannelProcessor, kDryAddress)) << c.dry;
    }
    // Guards the table above: the held gain must really be the louder one.
    EXPECT_GT(GainWord(32767), GainWord(3082));
}

TEST_F(FXManagerLoad, LeavingBypassRestoresTheStoredWetAndDryGains)
{
    Deliver(0, 0x7000, Manager().GetHandle(), cFXManagerNetObject::P_WET, Word(GainToUWORD(-512)));
    Deliver(0, 0x7000, Manager().GetHandle(), cFXManagerNetObject::P_DRY, Word(GainToUWORD(-256)));
    mDriver->BypassWetDry(true);
    mDSP.Clear();
    // No gains are passed here, so the words must come from the stored ones: -512 + 3082 is 2570
    // and -256 + 3082 is 2826.
    mDriver->BypassWetDry(false);
    EXPECT_EQ((std::vector<ULONG>{GainWord(-512 + 3082)}), mDSP.GetValuesAt(kFXChannelProcessor, kWetAddress));
    EXPECT_EQ((std::vector<ULONG>{GainWord(-256 + 3082)}), mDSP.GetValuesAt(kFXChannelProcessor, kDryAddress));
}
