// The custom controllers' request paths resolved by the engine's configuration manager inside the
// in-process engine: per family a table of paths under the mixer and input stereo configurations
// the engine is given, every resolved target checked against the engine's registry (the object is
// there and has that parameter), the whole published vocabulary swept under several
// configurations, bad paths, and a logged-in runner's request answered and subscribed.
#include "JVNet/Core/Encryption.h"
#include "JVNet/Core/MethodNumbers.h"
#include "StageBox/Core/CustomController/AssignmentHelper.h"
#include "StageBox/Core/CustomController/ConfigManagerQRM.h"
#include "StageBox/Core/CustomController/SceneNames.h"
#include "tests/CustomController/CustomControllerRunner.h"
#include "tests/Support/CustomControllerClient.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/OfflineEngineFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using CustomController::cAssignmentHelper;
using CustomController::cConfigManagerQRM;
using CustomController::tParamTargets;

constexpr const char* kTapTempo = cConfigManagerQRM::kTapTempoInterfaceName;
// What a failed request leaves in the target list: one entry with an empty name and parameter 0,
// not an empty list. The channellevel family is the exception in these tests, as it can put a
// colour target in front of this entry.
const tParamTargets kFailed{{"", 0}};

// Builds a configuration from positional counts, most of them UBYTE, so two swapped arguments
// still compile and only shift the expected numbers. The order is mono before stereo for groups,
// FX sends, auxes and matrices, then PAFLs, main mix mode and whether left and right are linked.
sMixerConfigurationSettings Mixer(UBYTE monoGroups, UBYTE stereoGroups, UBYTE monoFX, UBYTE stereoFX, UBYTE monoAux,
                                  UBYTE stereoAux, UBYTE monoMatrices, UBYTE stereoMatrices, UBYTE pafls,
                                  nMixerConfig::eMainMixMode mode, bool linkedMains)
{
    sMixerConfigurationSettings c;
    c.mNumberOfMonoGroups = monoGroups;
    c.mNumberOfStereoGroups = stereoGroups;
    c.mNumberOfMonoFXSends = monoFX;
    c.mNumberOfStereoFXSends = stereoFX;
    c.mNumberOfMonoAuxes = monoAux;
    c.mNumberOfStereoAuxes = stereoAux;
    c.mNumberOfMonoMatrices = monoMatrices;
    c.mNumberOfStereoMatrices = stereoMatrices;
    c.mNumberOfPAFLs = pafls;
    c.mMainMixMode = mode;
    c.mStereoLRChannels = linkedMains;
    // Comes after all the fields are set, so that what the settings cache is worked out from the
    // final counts.
    c.UpdateCache();
    return c;
}

// Every kind of strip. Mix numbers: groups 0-1, stereo group 2-3, mono FX 4-5, auxes 6-9, stereo
// FX 10-13, stereo auxes 14-17, mains 18-19 (linked), PAFL 20-23, matrices 24-25, stereo matrix 26-27.
const sMixerConfigurationSettings kWide = Mixer(2, 1, 2, 2, 4, 2, 2, 1, 2, nMixerConfig::LR, true);
// One stereo group at mix 0, mains 2-3 unlinked, a PAFL bus.
const sMixerConfigurationSettings kNoMonoGroups = Mixer(0, 1, 0, 0, 0, 0, 0, 0, 1, nMixerConfig::LR, false);
// Groups take mixes 0-2 and the mains start at mix 3, so main 3 is mix 6: its mute is 7288 + 6 =
// 7294 in the mute test below.
const sMixerConfigurationSettings kThreeGroups = Mixer(3, 0, 0, 0, 0, 0, 0, 0, 0, nMixerConfig::LRM, false);
// Auxes 0-1, six mains 2-7 with the surround pairs linked, two stereo matrices.
const sMixerConfigurationSettings kSurround = Mixer(0, 0, 0, 0, 2, 0, 0, 2, 0, nMixerConfig::SURR_5P1, true);

// One row of a table: the path asked for, the result code expected (0 for resolved, 1 for failed)
// and the exact targets in their order.
struct sCase
{
    const char* mPath;
    UWORD mResult;
    tParamTargets mTargets;
};

// Turns a result and its targets into one line of text. Comparing two such lines checks code,
// names, numbers and order at once, and a failed expectation prints both sides in readable form.
// Names are quoted so that a trailing blank, as in "Compressor, Main Channel 04 ", shows.
std::string Describe(UWORD result, const tParamTargets& targets)
{
    std::ostringstream text;
    text << "result " << result << ":";
    for (const auto& target : targets)
    {
        text << " (\"" << target.first << "\", " << target.second << ")";
    }
    return text.str();
}

// Starts a fresh in-process engine for each test. A test first sets the mixer and stereo pairs,
// each of which waits until the manager has caught up, and then compares paths with a table. The
// parameter numbers depend on that configuration, so a table is valid only for the settings made
// just before it.
class RequestPathResolverTest : public cOfflineEngineFixture
{
protected:
    void SetUp() override
    {
        cOfflineEngineFixture::SetUp();
        // A fatal failure here keeps the test body from running, so the tests can use Manager()
        // without checking it for null.
        ASSERT_TRUE(StartEngine());
        ASSERT_NE(Manager(), nullptr);
    }

    cConfigManagerQRM* Manager() const { return mApplication->GetBox()->GetCustomControllerManager(); }

    // The engine runs the configuration and the manager's copy follows it.
    bool UseMixer(const sMixerConfigurationSettings& configuration)
    {
        // Applying the configuration is not enough, because the manager answers from its own copy.
        // Without the wait a path could still be resolved with the mix numbers of the previous
        // configuration. If the apply step fails, the wait is skipped and the result is false.
        return ApplyMixerConfiguration(configuration) &&
               WaitUnderLock([&] { return Manager()->GetMixerConfiguration() == configuration; });
    }
    // Makes exactly the listed input pairs stereo and all others mono; an empty list clears every
    // pair. Pair n covers inputs 2n and 2n + 1, so pair 3 is inputs 6 and 7.
    bool UseStereoPairs(const std::vector<int>& pairs)
    {
        sInputConfigurationSettings wanted;
        for (int pair : pairs)
        {
            wanted.mIsStereo[pair] = true;
        }
        // The message carries one byte per pair, zero for mono. The buffer is zero-filled and one
        // byte longer than the message length, so a zero follows the flags.
        QByteArray flags(sInputConfigurationSettings::kJVNetMessageLength + 1, '\0');
        for (int pair = 0; pair < sIPStereoConfigurationData::kNumberOfInputPairs; ++pair)
        {
            flags[pair] = char(wanted.mIsStereo[pair] ? 1 : 0);
        }
        // The steps run in this order and stop at the first that fails: send the flags, wait until
        // the manager's copy equals the wanted settings, then wait for the links, so later
        // requests meet a settled engine.
        return SendFromNowhere(cVXIdentification::kName, cVXIdentification::SET_INPUT_STEREO_CONFIGURATION, flags) &&
               WaitUnderLock([&] { return Manager()->GetInputConfiguration() == wanted; }) &&
               nVXBoxTest::WaitForLinks();
    }

    // The manager's answer, asked on this thread under the lock the syscall thread delivers under.
    UWORD Resolve(const std::string& path, tParamTargets& targets)
    {
        cSyscallMessagesPollLocker pollLock;
        // Starts at a value that is neither success nor failure, so a resolver that returned
        // without setting the result would show up as 65535.
        UWORD result = 0xFFFF;
        Manager()->GetNetObjectNameAndParameter(path, result, targets);
        return result;
    }

    // Empty when every target names a registered object and one of its parameters. The tap tempo
    // interface is checked once the engine makes it.
    static std::string Unreachable(const tParamTargets& targets)
    {
        cSyscallMessagesPollLocker pollLock;
        for (const auto& target : targets)
        {
            // Looks the name up among the objects registered in this process, so a misspelt or
            // wrongly numbered object name is caught even if the expected table has the same
            // mistake.
            const cNetObject* object = nVXBoxTest::FindLocal(target.first);
            if (object == nullptr && target.first == kTapTempo)
            {
                continue;
            }
            if (object == nullptr)
            {
                return "no object \"" + target.first + "\"";
            }
            // Parameter numbers start at 0x1000, which is 4096: an object with 64 parameters
            // accepts 4096 to 4159. The lower bound is tested first because the subtraction means
            // nothing for a smaller number.
            if (target.second < 0x1000 || target.second - 0x1000 >= object->GetNumberOfParameters())
            {
                return "\"" + target.first + "\" has no parameter " + std::to_string(target.second) + " (it has " +
                       std::to_string(object->GetNumberOfParameters()) + ")";
            }
        }
        return std::string();
    }

    // Checks each row twice: against the expected text, and, if the path resolved, against the
    // registry. The checks are non-fatal, so one wrong row does not hide the rows after it, and
    // the trace names the path of each failure.
    void Expect(const std::vector<sCase>& cases)
    {
        for (const sCase& c : cases)
        {
            SCOPED_TRACE(c.mPath);
            // Filled beforehand so that a resolver that appends to the list or leaves it untouched
            // fails the comparison.
            tParamTargets targets{{"left over", 1}};
            const UWORD result = Resolve(c.mPath, targets);
            EXPECT_EQ(Describe(c.mResult, c.mTargets), Describe(result, targets));
            // Failed paths are left out, since their empty name belongs to no registered object.
            if (result == 0)
            {
                EXPECT_EQ("", Unreachable(targets));
            }
        }
    }
};

// In the Mix Mixer a mute is 7288 plus the mix number, so the table follows the layout of kWide:
// group 1 is mix 1 and gives 7289, aux 3 is mix 9 and gives 7297, main 1 is mix 19 and gives 7307.
// Each strip type also has a path one past its last strip, or a type without mutes, that must
// fail.
TEST_F(RequestPathResolverTest, MutesNameTheirMixersUnderTheConfigurations)
{
    ASSERT_TRUE(UseMixer(kWide));
    // Inputs 6 and 7 become a pair, so both mute paths must give the left member's 9766, while
    // input 5 keeps its own 9765.
    ASSERT_TRUE(UseStereoPairs({3}));
    Expect({
        {"mute/ip/7", 0, {{"Input Mixer", 9766}}},
        {"mute/ip/6", 0, {{"Input Mixer", 9766}}},
        {"mute/ip/5", 0, {{"Input Mixer", 9765}}},
        {"mute/ip/63", 0, {{"Input Mixer", 9823}}},
        {"mute/ip/00003", 0, {{"Input Mixer", 9763}}},
        {"mute/ip/3/x", 0, {{"Input Mixer", 9763}}},
        {"mute/dca/15", 0, {{"DCA Levels and Mutes", 4135}}},
        {"mute/grp/1", 0, {{"Mix Mixer", 7289}}},
        {"mute/stgrp/0", 0, {{"Mix Mixer", 7290}}},
        {"mute/aux/3", 0, {{"Mix Mixer", 7297}}},
        {"mute/staux/1", 0, {{"Mix Mixer", 7304}}},
        {"mute/main/1", 0, {{"Mix Mixer", 7307}}},
        {"mute/mtx/1", 0, {{"Mix Mixer", 7313}}},
        {"mute/stmtx/0", 0, {{"Mix Mixer", 7314}}},
        {"mute/fx/1", 0, {{"FX Send Mixer", 4113}}},
        {"mute/stfx/1", 0, {{"FX Send Mixer", 4115}}},
        {"mute/fxret/15", 0, {{"FX Return Mixer", 6014}}},
        {"mute/grp/2", 1, kFailed},
        {"mute/stfx/2", 1, kFailed},
        {"mute/main/2", 1, kFailed},
        {"mute/fxret/16", 1, kFailed},
        {"mute/dca/16", 1, kFailed},
        {"mute/ip/64", 1, kFailed},
        {"mute/mon/0", 1, kFailed},
    });
    // With the pair cleared, input 7 has its own mute again, 9767. This shows that the resolver
    // follows the current stereo settings and keeps no earlier answer.
    ASSERT_TRUE(UseStereoPairs({}));
    Expect({{"mute/ip/7", 0, {{"Input Mixer", 9767}}}});
    ASSERT_TRUE(UseMixer(kThreeGroups));
    Expect({{"mute/grp/2", 0, {{"Mix Mixer", 7290}}}, {"mute/main/3", 0, {{"Mix Mixer", 7294}}}});
}

// These families also move a right member to its left one: input 7 gives 9472 + 6 = 9478. Some
// failing numbers probe narrow arithmetic: 256 would become input 0 if cut to a byte, and mute
// group 65520 added to 4136 would wrap in 16 bits to 4120, the mute of DCA 0.
TEST_F(RequestPathResolverTest, KeyFamiliesAskTheHelperWithTheLeftMemberOfAStereoPair)
{
    ASSERT_TRUE(UseMixer(kWide));
    ASSERT_TRUE(UseStereoPairs({3}));
    Expect({
        {"levelup/ip/7", 0, {{"Input Mixer", 9478}}},
        // The helper's inputs reach 95, beyond the direct families' 63.
        {"leveldown/ip/95", 0, {{"Input Mixer", 9567}}},
        {"levelup/ip/96", 1, kFailed},
        {"levelup/ip/x", 1, kFailed},
        {"levelup/ip/256", 1, kFailed},
        {"mainlevel/grp/1", 0, {{"Mix Mixer", 7233}}},
        {"mainlevel/fxret/2", 0, {{"FX Return Mixer", 5892}}},
        {"mainlevel/dca/15", 0, {{"DCA Levels and Mutes", 4111}}},
        {"mainlevel/dca/16", 1, kFailed},
        {"faderonoff/stgrp/0", 0, {{"Mix Mixer", 7234}}},
        {"faderstart/dca/3", 0, {{"DCA Levels and Mutes", 4099}}},
        {"faderstart/dca/20", 1, kFailed},
        {"talkbackassign/aux/0", 0, {{"Channel Mapper", 4229}}},
        {"talkbackassign/main/0", 0, {{"Channel Mapper", 4241}}},
        {"talkbackassign/ip/0", 1, kFailed},
        {"talkbackassign/dca/0", 1, kFailed},
        {"mutegrp/0", 0, {{"DCA Levels and Mutes", 4136}}},
        {"mutegrp/7", 0, {{"DCA Levels and Mutes", 4143}}},
        {"mutegrp/8", 1, kFailed},
        {"mutegrp/65520", 1, kFailed},
        {"mutegrp/x", 1, kFailed},
        {"pafl/ip/7/1", 0, {{"Input Mixer", 10445}}},
        {"pafl/grp/1/0", 0, {{"Mix Mixer", 32882}}},
        {"pafl/ip/0/2", 1, kFailed},
        {"pafl/ip/0/x", 1, kFailed},
    });
}

// Covers sends, their on/off switches and pans, where both the source and the destination can make
// a path fail. Output balance exists for stereo strips and the linked mains here and is numbered
// by mix: 34866 + 2 for stereo group 0, 34866 + 18 for main 0, 34866 + 26 for stereo matrix 0.
TEST_F(RequestPathResolverTest, SendsAndPansTakeTheDestinationAsWritten)
{
    ASSERT_TRUE(UseMixer(kWide));
    ASSERT_TRUE(UseStereoPairs({3}));
    Expect({
        {"sendlevel/ip/0/aux/2", 0, {{"Input Mixer", 26952}}},
        {"sendlevelup/ip/7/aux/2", 0, {{"Input Mixer", 27288}}},
        {"sendleveldown/ip/2/mtx/1", 0, {{"Input to Matrix Proxy", 14985}}},
        {"sendlevel/grp/0/mtx/0", 0, {{"Mix Mixer", 26632}}},
        {"sendlevel/aux/0/grp/0", 1, kFailed},
        {"sendlevel/ip/0/aux/4", 1, kFailed},
        {"sendonoff/ip/0/main/0", 0, {{"Input Mixer", 9568}}},
        {"sendonoff/ip/0/grp/1", 0, {{"Input Mixer", 10817}}},
        {"sendonoff/ip/0/dca/3", 0, {{"Input Mixer", 37699}}},
        {"sendonoff/ip/0/dca/16", 1, kFailed},
        {"sendonoff/fxret/1/aux/0", 0, {{"FX Return Mixer", 8246}}},
        {"pan/mainlevel/ip/5", 0, {{"Input Mixer", 9861}}},
        {"pan/mainlevel/ip/6", 0, {{"Input Mixer", 9862}}},
        // The right member of a stereo pair has no pan of its own.
        {"pan/mainlevel/ip/7", 1, kFailed},
        {"pan/mainlevel/grp/1", 0, {{"Mix Mixer", 7457}}},
        {"pan/mainlevel/fxret/1", 0, {{"FX Return Mixer", 6018}}},
        {"pan/mainlevel/aux/0", 1, kFailed},
        {"pan/outputBal/stgrp/0", 0, {{"Mix Mixer", 34868}}},
        {"pan/outputBal/main/0", 0, {{"Mix Mixer", 34884}}},
        {"pan/outputBal/stmtx/0", 0, {{"Mix Mixer", 34892}}},
        {"pan/outputBal/grp/0", 1, kFailed},
        {"pan/outputBal/stgrp/1", 1, kFailed},
        {"outputBal/stgrp/0", 1, kFailed},
        {"pan/sendlevel/ip/0/staux/0", 0, {{"Input Mixer", 32334}}},
        {"pan/sendlevel/ip/0/aux/0", 1, kFailed},
        {"pan/sendlevel/ip/0", 1, kFailed},
        {"pan/x/ip/0", 1, kFailed},
    });
    // Without mono groups the stereo group moves from mix 2 to mix 0, so the same path now gives
    // 34866 instead of 34868.
    ASSERT_TRUE(UseMixer(kNoMonoGroups));
    Expect({{"pan/outputBal/stgrp/0", 0, {{"Mix Mixer", 34866}}}});
}

// Covers the families that address one object, or one object per number, rather than a strip.
// Offsets differ between them: channel 0 of the automatic mic mixer and scene name 0 both start at
// 4097, one above the usual first parameter, and source selector 0 is the object numbered 01. The
// order of targets is part of the expectation.
TEST_F(RequestPathResolverTest, SingleObjectFamiliesAndTapTempo)
{
    // The mixer count is waited for on its own, because UseMixer only waits for the mixer
    // configuration. Asked too early, amminout/1 could fail for lack of a known second mixer.
    ASSERT_TRUE(UseMixer(kWide));
    // The automatic mic mixers' own count, two, came with the link.
    ASSERT_TRUE(WaitUnderLock([&] { return Manager()->GetNumberOfAMMs() == 2; }));
    Expect({
        {"ammchactive/0", 0, {{"AutoMicMixer", 4097}}},
        {"ammchactive/63", 0, {{"AutoMicMixer", 4160}}},
        {"ammchactive/64", 1, kFailed},
        {"amminout/1", 0, {{"AutoMicMixer", 4592}}},
        {"amminout/2", 1, kFailed},
        {"scenerecall/499", 0, {{"StageBox Scene Manager", 4096}}},
        {"scenerecall/500", 1, kFailed},
        {"scenerecall", 1, kFailed},
        {"scenename/0", 0, {{"Custom Controller Scene Names", 4097}}},
        {"scenename/499", 0, {{"Custom Controller Scene Names", 4596}}},
        {"scenename/500", 1, kFailed},
        {"paflclear/1", 0, {{"DCA Levels and Mutes", 4245}, {"DCA Levels and Mutes", 4243}}},
        {"paflclear/2", 1, kFailed},
        {"custmidi", 0, {{"MIDI Manager", 4097}}},
        {"custmidi/x", 0, {{"MIDI Manager", 4097}}},
        {"sourcesel/0",
         0,
         {{"Source Select Controller 01", 4160},
          {"Source Select Controller 01", 4161},
          {"Source Select Controller 01", 4118},
          {"Source Select Controller 01", 4138}}},
        {"sourcesel/19",
         0,
         {{"Source Select Controller 20", 4160},
          {"Source Select Controller 20", 4161},
          {"Source Select Controller 20", 4118},
          {"Source Select Controller 20", 4138}}},
        {"sourcesel/20", 1, kFailed},
        {"sourcesel", 1, kFailed},
        {"taptempo/99/global/x", 0, {{kTapTempo, 4128}, {kTapTempo, 4161}}},
        // No FX unit of a fresh engine runs a tap-delay program.
        {"taptempo/2/local/lefths", 1, kFailed},
        {"taptempo/2/global", 1, kFailed},
    });
}

// Calls the static form of the resolver, which takes the tap-delay flags as an argument, so units
// can be marked as running such a program without loading one. The left side of unit n gives 4096
// + n and 4129 + n, any other side word 4112 + n and 4145 + n: unit 2 gives 4098 and 4131, or 4114
// and 4147.
TEST_F(RequestPathResolverTest, LocalTapTempoNeedsTheUnitsTapDelayProgram)
{
    // Held for the whole test, because the calls below read the manager's configurations, helper
    // and scene names directly. Nothing in this scope may wait for the engine to deliver a
    // message.
    cSyscallMessagesPollLocker pollLock;
    std::vector<bool> flags(cConfigManagerQRM::kNumberOfFXUnits, false);
    flags[2] = true;
    flags[15] = true;
    const struct
    {
        const char* mPath;
        UWORD mResult;
        tParamTargets mTargets;
    } cases[] = {
        {"taptempo/2/local/lefths", 0, {{kTapTempo, 4098}, {kTapTempo, 4131}}},
        {"taptempo/2/local/righths", 0, {{kTapTempo, 4114}, {kTapTempo, 4147}}},
        {"taptempo/2/anything/x", 0, {{kTapTempo, 4114}, {kTapTempo, 4147}}},
        {"taptempo/15/local/lefths", 0, {{kTapTempo, 4111}, {kTapTempo, 4144}}},
        {"taptempo/3/local/lefths", 1, kFailed},
        {"taptempo/16/local/lefths", 1, kFailed},
        {"taptempo/x/local/lefths", 1, kFailed},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mPath);
        UWORD result = 0xFFFF;
        tParamTargets targets;
        cConfigManagerQRM::GetNetObjectNameAndParameter(
            c.mPath, Manager()->GetMixerConfiguration(), Manager()->GetInputConfiguration(), flags,
            Manager()->GetAssignmentHelper(), *Manager()->GetSceneNames(), result, targets, 2);
        EXPECT_EQ(Describe(c.mResult, c.mTargets), Describe(result, targets));
    }
}

// Strips on the mix side are metered by mix number, and a side word picks the half of a stereo
// strip: stereo group 0 is mix 2, giving 5253 left and 5254 right. Leaving the side out means left
// there, but fails for stereo FX, FX returns and monitor 0. A gain reduction path gives two
// targets: the repeater's meter, which keeps the channel as written, and the dynamics object,
// which is named after the left member of a pair and counts from one.
TEST_F(RequestPathResolverTest, MetersNameTheRepeaterAndGainReductionMetersTheirDynamics)
{
    ASSERT_TRUE(UseMixer(kWide));
    ASSERT_TRUE(UseStereoPairs({3}));
    Expect({
        {"meter/postpre/ip/5", 0, {{"Metering Repeater", 4112}}},
        {"meter/postpeq/ip/0", 0, {{"Metering Repeater", 4299}}},
        {"meter/postcomp/ip/1", 0, {{"Metering Repeater", 4396}}},
        {"meter/postdelay/ip/63", 0, {{"Metering Repeater", 4554}}},
        {"meter/postpre/ip/64", 1, kFailed},
        {"meter/postfad/stgrp/0/righths", 0, {{"Metering Repeater", 5254}}},
        {"meter/postfad/stgrp/0/lefths", 0, {{"Metering Repeater", 5253}}},
        {"meter/postfad/stgrp/0", 0, {{"Metering Repeater", 5253}}},
        {"meter/x/stgrp/0/righths", 1, kFailed},
        {"meter/postpre/main/0", 0, {{"Metering Repeater", 4989}}},
        {"meter/postfad/main/1/righths", 0, {{"Metering Repeater", 5270}}},
        {"meter/postins/stmtx/0/righths", 0, {{"Metering Repeater", 5334}}},
        {"meter/postgeq/aux/3", 0, {{"Metering Repeater", 5148}}},
        {"meter/postpeq/grp/2", 1, kFailed},
        {"meter/postfad/dca/0", 1, kFailed},
        {"meter/ /fx/1", 0, {{"Metering Repeater", 6634}}},
        {"meter/ /fx/2", 1, kFailed},
        {"meter/ /stfx/1/righths", 0, {{"Metering Repeater", 6620}}},
        {"meter/ /stfx/1/lefths", 0, {{"Metering Repeater", 6604}}},
        {"meter/ /stfx/1", 1, kFailed},
        {"meter/ /stfx/2/lefths", 1, kFailed},
        {"meter/ /fxret/3/righths", 0, {{"Metering Repeater", 6700}}},
        {"meter/ /fxret/3/lefths", 0, {{"Metering Repeater", 6684}}},
        {"meter/ /fxret/3", 1, kFailed},
        // The repeater meters sixteen returns; a seventeenth would read return 1's meter.
        {"meter/ /fxret/16/lefths", 1, kFailed},
        {"meter/ /mon/1", 0, {{"Metering Repeater", 6332}}},
        {"meter/ /mon/0/righths", 0, {{"Metering Repeater", 6348}}},
        {"meter/ /mon/0/x", 0, {{"Metering Repeater", 6340}}},
        {"meter/ /mon/0", 1, kFailed},
        {"meter/ /mon/2/lefths", 1, kFailed},
        {"grmeter/comp/ip/7", 0, {{"Metering Repeater", 4882}, {"Compressor, Input Channel 07", 4103}}},
        {"grmeter/comp/ip/6", 0, {{"Metering Repeater", 4881}, {"Compressor, Input Channel 07", 4103}}},
        {"grmeter/gate/ip/0", 0, {{"Metering Repeater", 4779}, {"Gate, Input Channel 01", 4105}}},
        {"grmeter/x/ip/0", 1, kFailed},
        {"grmeter/gate/ip/64", 1, kFailed},
        {"grmeter/gate/grp/0", 1, kFailed},
        {"grmeter/comp/stgrp/0",
         0,
         {{"Metering Repeater", 5421}, {"Compressor, Stereo Group Channel 01 Left", 4103}}},
        {"grmeter/comp/grp/1", 0, {{"Metering Repeater", 5420}, {"Compressor, Mono Group Channel 02 ", 4103}}},
        {"grmeter/comp/main/1", 0, {{"Metering Repeater", 5438}, {"Compressor, Main Channel 01 Left", 4103}}},
        {"grmeter/comp/fx/0", 1, kFailed},
    });
    // The failing paths above must fail without this trace; the next request, with a point that
    // inputs do not have, must fail and trace exactly once. The count before it shows that the
    // traced message comes from that request.
    EXPECT_EQ(0, mLog.CountErrors("Invalid Metering Source Point for input channel type postpre"));
    Expect({{"meter/postfad/ip/3", 1, kFailed}});
    EXPECT_EQ(1, mLog.CountErrors("Invalid Metering Source Point for input channel type postfad"));

    // The compressor meter is 5419 plus the mix number, so stereo group 0 drops from 5421 at mix 2
    // to 5419 at mix 0, while the compressor keeps its name.
    ASSERT_TRUE(UseMixer(kNoMonoGroups));
    Expect({{"grmeter/comp/stgrp/0",
             0,
             {{"Metering Repeater", 5419}, {"Compressor, Stereo Group Channel 01 Left", 4103}}}});
    // The mains start at mix 2 here. Main 5 is mix 7, giving 5426, and is the right half of a
    // linked pair, so its compressor is the one of channel 05 Left. Main 3 is mix 5, giving 5424,
    // and is unlinked, so its name has a blank where the side would stand.
    ASSERT_TRUE(UseMixer(kSurround));
    Expect({
        {"grmeter/comp/main/5", 0, {{"Metering Repeater", 5426}, {"Compressor, Main Channel 05 Left", 4103}}},
        {"grmeter/comp/main/3", 0, {{"Metering Repeater", 5424}, {"Compressor, Main Channel 04 ", 4103}}},
    });
}

// The first target is the colour and the second the name, or the level for channellevel. For
// inputs colours start at 4192 and names at 4096, so input 63 gives 4255 and 4159. With inputs 6
// and 7 paired, input 7 keeps its own colour, 4199, but gets the level of input 6, 9478.
TEST_F(RequestPathResolverTest, NamesAndColoursComeFromTheStripTypesManager)
{
    ASSERT_TRUE(UseMixer(kWide));
    ASSERT_TRUE(UseStereoPairs({3}));
    Expect({
        {"channelname/stgrp/0",
         0,
         {{"Stereo Group Channel Name Colour Manager", 4124}, {"Stereo Group Channel Name Colour Manager", 4096}}},
        {"channelname/ip/63",
         0,
         {{"Input Channel Name Colour Manager", 4255}, {"Input Channel Name Colour Manager", 4159}}},
        {"channelname/ip/64", 1, kFailed},
        {"channelname/dca/15",
         0,
         {{"DCA Channel Name Colour Manager", 4127}, {"DCA Channel Name Colour Manager", 4111}}},
        {"channelname/main/1",
         0,
         {{"Main Channel Name Colour Manager", 4103}, {"Main Channel Name Colour Manager", 4097}}},
        {"channelname/main/2", 1, kFailed},
        {"channelname/ip/x", 1, kFailed},
        {"channellevel/mainlevel/ip/0", 0, {{"Input Channel Name Colour Manager", 4192}, {"Input Mixer", 9472}}},
        {"channellevel/mainlevel/ip/7", 0, {{"Input Channel Name Colour Manager", 4199}, {"Input Mixer", 9478}}},
        {"channellevel/mainlevel/ip/70", 1, kFailed},
        {"channellevel/sendlevel/ip/0/aux/2",
         0,
         {{"Input Channel Name Colour Manager", 4192}, {"Input Mixer", 26952}}},
        // A level that fails after the colour keeps the colour before the empty target.
        {"channellevel/sendlevel/ip/0/aux/9", 1, {{"Input Channel Name Colour Manager", 4192}, {"", 0}}},
        {"channellevel/sendlevel/ip/0", 1, {{"Input Channel Name Colour Manager", 4192}, {"", 0}}},
    });
    // A number out of range fails silently, while an unknown strip type is traced. The two paths
    // that follow are of the second kind and must add one trace each.
    EXPECT_EQ(0, mLog.CountErrors("Not supported channel type"));
    Expect({{"channelname/mon/0", 1, kFailed}, {"channellevel/mainlevel/x/0", 1, kFailed}});
    EXPECT_EQ(2, mLog.CountErrors("Not supported channel type"));
}

// Malformed paths must fail cleanly: missing or empty segments, unknown or wrongly cased words,
// signs, blanks, hexadecimal and numbers that are too long or too large. Five digits are accepted,
// as mute/ip/00003 in the mute test shows, but 000003 with six digits fails although its value
// would be 3.
TEST_F(RequestPathResolverTest, BadPathsFailWithTheSingleEmptyTarget)
{
    ASSERT_TRUE(UseMixer(kWide));
    const char* const paths[] = {
        "", "/", "//", "mute", "mute/ip", "mute/ip/", "mute//3", "mute/ip//", "mute/x/ip/3", "mute/ip/x",
        "mute/ip/-1", "mute/ip/+1", "mute/ip/ 1", "mute/ip/1 ", "mute/ip/0x1", "mute/ip/000003", "mute/ip/99999",
        "Mute/ip/0", "mute/IP/0", "nosuch/ip/0", "mute /ip/0", "sendlevel/ip/0/aux", "sendlevel/ip/0/aux/",
        "sendonoff//0/aux/0", "pan/sendlevel/ip/0/aux", "taptempo/0/global", "meter/postpre/ip",
        "grmeter/comp/ip", "channelname/ip", "channellevel/mainlevel/ip", "mutegrp/", "scenerecall/", "sourcesel//",
        "paflclear/", "amminout/x", "ammchactive/-0",
    };
    for (const char* path : paths)
    {
        SCOPED_TRACE(path);
        // Two stale entries, so that overwriting only the first one would also be noticed.
        tParamTargets targets{{"left over", 1}, {"left over", 2}};
        // Describe takes the list by reference and reads it only after Resolve has returned, so
        // the text shows the new targets whatever order the arguments are evaluated in.
        EXPECT_EQ(Describe(1, kFailed), Describe(Resolve(path, targets), targets));
    }
    // Long paths are read to their end and no further.
    tParamTargets targets;
    // 70000 characters do not fit a 16-bit length, which would wrap to 4464, so these paths also
    // exercise the length handling.
    EXPECT_EQ(1, Resolve(std::string(70000, '/'), targets));
    EXPECT_EQ(1, Resolve("mute/ip/" + std::string(70000, '1'), targets));
    // The list holds the answer to the second long path, a number of 70000 digits, which must end
    // in the usual single empty target.
    EXPECT_EQ(kFailed, targets);
    // Segments after the ones a family needs are ignored even at this length, so the path resolves
    // like mute/ip/1.
    EXPECT_EQ(0, Resolve("mute/ip/1/" + std::string(70000, 'x'), targets));
}

// Every pattern of the published list with numbers put in, under configurations that hold every
// kind of strip: what resolves names only registered objects and their parameters, the families the
// Part gives no meaning to never resolve, and nothing is traced.
TEST_F(RequestPathResolverTest, EveryPublishedPatternResolvesOnlyToRegisteredParameters)
{
    const std::vector<std::string>& patterns = cConfigManagerQRM::AllObjectRequestRegExpStrs();
    const std::vector<std::string> numbers{"0", "1", "2", "3", "5", "7", "15", "16", "19", "23",
                                           "31", "47", "55", "63", "64", "95", "96", "255", "499", "500"};
    // Patterns with two numbers use this shorter set to keep the sweep small: 7 x 7 = 49
    // combinations instead of 20 x 20 = 400.
    const std::vector<std::string> fewNumbers{"0", "1", "3", "7", "16", "63", "95"};
    const std::vector<std::string> points{"postpre", "x"};
    const std::vector<std::string> sides{"", "/lefths", "/righths"};
    std::set<std::string> resolvedOnce;
    size_t resolutions = 0;
    struct sSetting
    {
        sMixerConfigurationSettings mMixer;
        std::vector<int> mPairs;
    };
    // The pairs include the edges of the input ranges: pair 31 is inputs 62 and 63, the last ones
    // the direct families accept, and pair 47 is inputs 94 and 95, the last ones the helper
    // accepts.
    const sSetting settings[] = {
        {kWide, {1, 3}},
        {kNoMonoGroups, {}},
        {kSurround, {0, 1, 2, 3, 4, 5, 6, 7, 31, 47}},
        {nVXBoxTest::SampleMixerConfiguration(), {0}},
    };
    for (const sSetting& setting : settings)
    {
        ASSERT_TRUE(UseMixer(setting.mMixer));
        ASSERT_TRUE(UseStereoPairs(setting.mPairs));
        // Taken after the configuration changes, so that only errors traced by the requests
        // themselves count against this setting.
        const size_t errorsBefore = mLog.ErrorCount();
        for (const std::string& pattern : patterns)
        {
            // The pattern is searched as plain text, not run as a regular expression. If the first
            // and last places of the number mark differ, it holds at least two.
            const bool twoNumbers = pattern.find("\\d+") != pattern.rfind("\\d+");
            std::vector<std::string> paths{pattern};
            // Each "\d+" in turn takes every number of its set, a blank every point word.
            for (const auto& hole : {std::string("\\d+"), std::string("\\d+"), std::string(" ")})
            {
                // Each pass replaces the first remaining hole in every path and multiplies the
                // list by the number of words. A pattern with one number is therefore complete
                // after the first pass, and the second carries it over unchanged.
                std::vector<std::string> filled;
                for (const std::string& path : paths)
                {
                    const size_t at = path.find(hole);
                    if (at == std::string::npos)
                    {
                        filled.push_back(path);
                        continue;
                    }
                    const std::vector<std::string>& words =
                        hole == " " ? points : twoNumbers ? fewNumbers : numbers;
                    for (const std::string& word : words)
                    {
                        // Works on a copy, because the same unfilled path is needed again for the
                        // next word.
                        filled.push_back(std::string(path).replace(at, hole.size(), word));
                    }
                }
                paths.swap(filled);
            }
            for (const std::string& path : paths)
            {
                for (const std::string& side : sides)
                {
                    // Only the meter family is also tried with a side word, since some of its
                    // forms resolve only with one. The prefix is tested at position 0, so grmeter
                    // patterns do not match.
                    if (!side.empty() && pattern.rfind("meter/", 0) != 0)
                    {
                        continue;
                    }
                    tParamTargets targets;
                    const UWORD result = Resolve(path + side, targets);
                    ++resolutions;
                    // Fatal, because the failure branch below reads the last element, which an
                    // empty list does not have.
                    ASSERT_FALSE(targets.empty()) << path + side;
                    if (result != 0)
                    {
                        ASSERT_EQ(1, result) << path + side;
                        // Only the last target is compared: a channellevel path may fail after its
                        // colour was found and then holds two entries.
                        ASSERT_EQ(std::make_pair(std::string(), UWORD(0)), targets.back()) << path + side;
                        continue;
                    }
                    // One success under any setting is enough; the checks after the loops read
                    // this set by pattern, not by path.
                    resolvedOnce.insert(pattern);
                    ASSERT_EQ("", Unreachable(targets)) << path + side << ": " << Describe(result, targets);
                }
            }
        }
        EXPECT_EQ(errorsBefore, mLog.ErrorCount()) << (mLog.Errors().empty() ? "" : mLog.Errors().back());
    }
    // Guards against a sweep that passes because it hardly ran, for example with an empty pattern
    // list or holes that were not filled.
    EXPECT_GT(resolutions, 100000u);
    const auto startsWith = [](const std::string& text, const char* start) { return text.rfind(start, 0) == 0; };
    for (const std::string& pattern : patterns)
    {
        SCOPED_TRACE(pattern);
        const bool resolved = resolvedOnce.count(pattern) != 0;
        // Forms that are in the published list but must fail for every number tried: the bare
        // outputBal and scenerecall forms, and gate meters for anything but inputs.
        if (startsWith(pattern, "outputBal/") || pattern == "scenerecall" ||
            (startsWith(pattern, "grmeter/gate/") && !startsWith(pattern, "grmeter/gate/ip/")))
        {
            EXPECT_FALSE(resolved) << "the resolver gives this form no meaning";
        }
        // Families in which each published pattern must have resolved at least once, so that a
        // family that always fails cannot pass the sweep unseen. Patterns outside both lists, such
        // as sends and local tap tempo, are not required to resolve here.
        for (const char* family : {"mute/", "faderonoff/", "faderstart/", "levelup/", "leveldown/", "mainlevel/",
                                   "meter/", "grmeter/comp/", "grmeter/gate/ip/", "mutegrp/", "pafl/",
                                   "paflclear/", "sourcesel/", "ammchactive/", "amminout/", "custmidi",
                                   "taptempo/\\d+/global/"})
        {
            if (startsWith(pattern, family))
            {
                EXPECT_TRUE(resolved) << "no number resolved this form in any configuration";
            }
        }
    }
}

// A runner logged in to the engine's manager, in this process, as one on the network would be.
TEST_F(RequestPathResolverTest, ALoggedInRunnerIsAnsweredAndSubscribedAlsoForAPathThatFails)
{
    std::unique_ptr<cCustomControllerRunner> runner;
    UWORD manager = kNoHandle;
    {
        // The runner is created, and the manager's handle read, under the lock that message
        // delivery uses. The lock is released before the first send, since the answers could not
        // arrive while this thread held it.
        cSyscallMessagesPollLocker pollLock;
        runner = std::make_unique<cCustomControllerRunner>("Resolver Test Runner");
        manager = Manager()->GetHandle();
    }
    const auto send = [&](UWORD method, const QByteArray& data) {
        cJVNetMessage message;
        message.mConnectionId = kLocalConnection;
        message.mDestination = manager;
        message.mSource = runner->GetHandle();
        message.mMethod = method;
        message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(data.constData()), UWORD(data.size()));
        SyscallSendMessage(message);
    };
    // Waits for at least the given number of messages, then takes out what the runner has
    // collected, so each call starts counting afresh. The wait is only an EXPECT, because a fatal
    // assertion cannot be used in a function that returns a value; callers check the size or use
    // at().
    const auto await = [&](size_t count) {
        EXPECT_TRUE(WaitUntil([&] { return runner->Count() >= count; }));
        return runner->Take();
    };
    // Login takes two steps: an empty request is answered with a salt, and the proofs sent next
    // are computed from that salt, so the first answer must be in hand before the second message
    // can be built.
    send(cConfigManagerQRM::M_AUTHENTICATE, QByteArray());
    const auto salt = await(1);
    ASSERT_EQ(1u, salt.size());
    send(cConfigManagerQRM::M_AUTHENTICATE_PART_2,
         nCustomControllerClient::LoginProofs("Admin", std::to_string(cEncryption::BlankPasswordHash()),
                                              salt[0].second));
    ASSERT_EQ(M_REPLY_OK, await(1).at(0).first);

    // A request is four bytes chosen by the caller, then the path with its terminating zero. The
    // length of the id is given explicitly because the bytes may include zeros.
    const auto request = [](const char* id, const std::string& path) {
        return QByteArray(id, 4) + QByteArray(path.c_str(), int(path.size()) + 1);
    };
    send(cConfigManagerQRM::M_REQUEST_NAME_PARAM, request("\x01\x02\x03\x04", "mute/ip/3"));
    send(cConfigManagerQRM::M_REQUEST_NAME_PARAM, request("\xFF\x00\x00\x01", "mute/ip/64"));
    const auto answers = await(2);
    ASSERT_EQ(2u, answers.size());
    EXPECT_EQ(cConfigManagerQRM::N_NAME_PARAM_ANSWER, answers[0].first);
    // The answer repeats the four id bytes, then has the result and the number of targets in two
    // bytes each, then each name with its zero and a two-byte parameter. Here 0x2623 is 9763, the
    // mute of input 3, and the total is 4 + 2 + 2 + 12 + 2 = 22 bytes. The explicit length is
    // needed because of the zeros inside.
    EXPECT_EQ(QByteArray("\x01\x02\x03\x04\x00\x00\x00\x01Input Mixer\x00\x26\x23", 22).toHex(),
              answers[0].second.toHex());
    // A failed path is answered too: result 1, one target, an empty name that is just its zero,
    // and parameter 0, together 11 bytes.
    EXPECT_EQ(QByteArray("\xFF\x00\x00\x01\x00\x01\x00\x01\x00\x00\x00", 11).toHex(), answers[1].second.toHex());
    {
        cSyscallMessagesPollLocker pollLock;
        std::set<std::string> subscribed;
        for (const auto& item : Manager()->GetParamChangeInformList())
        {
            EXPECT_EQ(runner->GetHandle(), item.mHandle);
            subscribed.insert(item.mPath);
        }
        // The failed path is subscribed as well as the resolved one. Comparing sets ignores the
        // order of the list and would not show a path entered twice.
        EXPECT_EQ((std::set<std::string>{"mute/ip/3", "mute/ip/64"}), subscribed);
        // The runner is destroyed while the lock is held, so no message can be delivered to it
        // halfway through its removal.
        runner.reset();
    }
}
} // namespace
