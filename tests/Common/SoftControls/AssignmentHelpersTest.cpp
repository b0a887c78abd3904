// Channel key to engine object and parameter under several mixer and input
// configurations, the send checks with their refusal traces, and the short FX
// flags that the helpers' net object follows from the channel mapper.
#include "Common/SoftControls/SoftControlAssignmentHelpers.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/SystemBuilder.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace
{
// The trailing space is part of the prefix: it is joined directly to "Input Mixer" to give "Eng
// Input Mixer".
constexpr const char* kEngine = "Eng ";

// The tables write strip types as plain numbers: 1 is an input, 2 and 3 are mono and stereo
// groups, 4 and 5 mono and stereo auxes, 6 and 7 mono and stereo FX sends, 8 a main, 9 and 10 mono
// and stereo matrices, 11 an FX return, 12 a DCA, 13 a wedge and 14 an IEM. Numbers within a type
// count from 0.
sChannelStripKey Key(int type, int number)
{
    return sChannelStripKey{eChannelStripType(type), UBYTE(number)};
}

// Mono and stereo of every kind, 4 mono FX sends; main mode given.
sMixerConfigurationSettings Mixer(nMixerConfig::eMainMixMode mode, bool linkedLR)
{
    sMixerConfigurationSettings mixer;
    mixer.mNumberOfMonoGroups = 2;
    mixer.mNumberOfStereoGroups = 1;
    mixer.mNumberOfMonoAuxes = 4;
    mixer.mNumberOfStereoAuxes = 2;
    mixer.mNumberOfMonoFXSends = 4;
    mixer.mNumberOfStereoFXSends = 2;
    mixer.mNumberOfMonoMatrices = 2;
    mixer.mNumberOfStereoMatrices = 1;
    mixer.mNumberOfPAFLs = 2;
    mixer.mMainMixMode = mode;
    mixer.mStereoLRChannels = linkedLR;
    // Has to stay after the assignments, so that the cache is built from the final counts and main
    // mode.
    mixer.UpdateCache();
    return mixer;
}

// Inputs 4 and 5 form a stereo pair.
sInputConfigurationSettings Inputs()
{
    sInputConfigurationSettings inputs;
    // The flags are kept per pair of inputs, so index 2 covers inputs 2 * 2 = 4 and 5.
    inputs.mIsStereo[2] = true;
    return inputs;
}

// With L and R linked they form one strip, so main 0 exists and main 1 does not. Under kLRM mains
// 0, 1 and 2 are strips of their own.
const sMixerConfigurationSettings kLinkedLR = Mixer(nMixerConfig::LR, true);
const sMixerConfigurationSettings kLRM = Mixer(nMixerConfig::LRM, false);

// The mix number the configuration gives a strip.
UWORD M(int type, int number, const sMixerConfigurationSettings& mixer = kLinkedLR)
{
    // Expected values take the mix number from the configuration itself, so the tables check how a
    // parameter is built from that number and not the numbering.
    return mixer.GetNumberOfMixChannel(Key(type, number));
}

class cAssignmentHelpersTest : public ::testing::Test
{
protected:
    // Refusals are traced through a global logger. TearDown detaches it because mTraces goes away
    // with the test.
    void SetUp() override { cEventLoggerInterface::SetInstance(&mTraces); }
    void TearDown() override { cEventLoggerInterface::SetInstance(nullptr); }

    // Builds fresh helpers for the given mixer, always with inputs 4 and 5 paired. The engine
    // prefix goes in front of the object names the tests compare.
    cSoftControlAssignmentHelpersBase Helpers(const sMixerConfigurationSettings& mixer = kLinkedLR,
                                              bool quiet = false) const
    {
        return cSoftControlAssignmentHelpersBase(mixer, Inputs(), "Own/", kEngine, quiet);
    }

    cRecordingEventLogger mTraces;
};

// The expected name also decides existence: a strip must exist exactly when its name is not empty.
// The offset is compared on its own, because a missing strip can still have one: input 5 gives 4,
// its pair's first input, and FX return 16 gives 32.
TEST_F(cAssignmentHelpersTest, Table1ExistenceObjectAndOffset)
{
    struct sCase
    {
        const sMixerConfigurationSettings* mixer;
        sChannelStripKey key;
        const char* object; // empty: the strip does not exist
        UWORD offset;
        const char* trace;
    };
    // The offset depends on the kind of strip. Inputs and DCAs use their number, and FX returns
    // twice their number, so return 15 gives 30. Stereo FX sends come after the mono ones, so send
    // 1 behind 4 mono sends gives 5. Groups, mains and matrices use their mix number, and wedge 1
    // gives 0.
    const sCase cases[] = {
        {&kLinkedLR, Key(1, 4), "Eng Input Mixer", 4, nullptr},
        {&kLinkedLR, Key(1, 5), "", 4, nullptr}, // the odd input of a stereo pair
        {&kLinkedLR, Key(1, 7), "Eng Input Mixer", 7, nullptr},
        {&kLinkedLR, Key(1, 96), "", 96, nullptr},
        {&kLinkedLR, Key(2, 1), "Eng Mix Mixer", M(2, 1), nullptr},
        {&kLinkedLR, Key(2, 2), "", 0, "Channel is not in current mixer config"},
        {&kLinkedLR, Key(10, 0), "Eng Mix Mixer", M(10, 0), nullptr},
        {&kLinkedLR, Key(6, 3), "Eng FX Send Mixer", 3, nullptr},
        {&kLinkedLR, Key(7, 1), "Eng FX Send Mixer", 5, nullptr},
        {&kLinkedLR, Key(8, 0), "Eng Mix Mixer", M(8, 0), nullptr},
        // Linked L and R: main 1 belongs to main 0's strip.
        {&kLinkedLR, Key(8, 1), "", 0, "Channel is not in current mixer config"},
        {&kLRM, Key(8, 1), "Eng Mix Mixer", M(8, 1, kLRM), nullptr},
        {&kLRM, Key(8, 2), "Eng Mix Mixer", M(8, 2, kLRM), nullptr},
        {&kLRM, Key(8, 3), "", 0, "Channel is not in current mixer config"},
        {&kLinkedLR, Key(11, 15), "Eng FX Return Mixer", 30, nullptr},
        {&kLinkedLR, Key(11, 16), "", 32, nullptr}, // only 16 FX returns
        {&kLinkedLR, Key(12, 23), "Eng DCA Levels and Mutes", 23, nullptr},
        {&kLinkedLR, Key(12, 24), "", 24, nullptr},
        {&kLinkedLR, Key(13, 1), "Eng Monitor Mixer", 0, nullptr},
        {&kLinkedLR, Key(14, 2), "", 0, nullptr},
        {&kLinkedLR, Key(0, 0), "", 0, "Unsupported channel type"},
        {&kLinkedLR, Key(15, 0), "", 0, "Unsupported channel type"},
    };
    for (const sCase& test : cases)
    {
        // Cleared before the helpers are built, so the count covers the constructor and all three
        // questions below. A refused strip must leave one trace in total, not one for each
        // question.
        mTraces.Clear();
        const cSoftControlAssignmentHelpersBase helpers = Helpers(*test.mixer);
        char name[cSoftControlAssignmentHelpersBase::kNameLength];
        helpers.GetNetObjectName(name, test.key, false);
        // to_string turns the strip number into digits; streamed directly, a UBYTE would appear as
        // a character.
        const std::string where = std::to_string(test.key.mChannelStripType) + "/" +
                                  std::to_string(test.key.mChannelStripTypeNumber);
        EXPECT_STREQ(name, test.object) << where;
        EXPECT_EQ(helpers.ChannelExists(test.key), test.object[0] != '\0') << where;
        EXPECT_EQ(helpers.GetChannelParameterOffset(test.key), test.offset) << where;
        EXPECT_EQ(mTraces.ErrorCount(), test.trace != nullptr ? 1u : 0u) << where;
        if (test.trace != nullptr)
        {
            EXPECT_EQ(mTraces.CountErrors(test.trace), 1) << where;
        }
    }
}

TEST_F(cAssignmentHelpersTest, Table2SingleChannelParameters)
{
    struct sCase
    {
        sChannelStripKey key;
        UWORD mute, gain, pan, pafl1, meter, talkback;
    };
    const UWORD group = M(3, 0);
    const UWORD aux = M(4, 1);
    const UWORD main = M(8, 0);
    // Parameters of one kind lie side by side, indexed by the strip's offset. Mono FX send 2 and
    // stereo FX send 1 have offsets 2 and 4 + 1 = 5, so their mutes 0x1012 and 0x1015 are three
    // apart. PAFL takes two parameters for each offset, so the same strips give 0x1025 and 0x102B,
    // six apart.
    const sCase cases[] = {
        {Key(1, 4), 0x2624, 0x2504, 0x2684, 0x28C9, 0x118F, 0},
        {Key(1, 5), 0, 0, 0, 0, 0x1190, 0},
        {Key(3, 0), UWORD(0x1C78 + group), UWORD(0x1C40 + group), UWORD(0x1D20 + group),
         UWORD(0x8070 + 2 * group + 1), UWORD(0x1483 + group), UWORD(0x107F + group)},
        {Key(4, 1), UWORD(0x1C78 + aux), UWORD(0x1C40 + aux), 0, UWORD(0x8070 + 2 * aux + 1), UWORD(0x1483 + aux),
         UWORD(0x107F + aux)},
        {Key(8, 0), UWORD(0x1C78 + main), UWORD(0x1C40 + main), 0, UWORD(0x8070 + 2 * main + 1),
         UWORD(0x1483 + main), UWORD(0x107F + main)},
        {Key(6, 2), 0x1012, 0x1002, 0, 0x1025, 0x19EB, 0},
        {Key(7, 1), 0x1015, 0x1005, 0, 0x102B, 0x19CE, 0},
        {Key(11, 5), 0x176A, 0x170A, 0x178A, 0x1855, 0x1A1B, 0},
        {Key(12, 17), 0x1029, 0x1011, 0, 0x1053, 0, 0},
        {Key(14, 1), 0x1003, 0x1002, 0, 0, 0x18C4, UWORD(0x107F + M(14, 1))},
        {Key(2, 5), 0, 0, 0, 0, 0, 0},
    };
    // One object serves the whole table, so the trace count after the loop covers every call made
    // in it.
    const cSoftControlAssignmentHelpersBase helpers = Helpers();
    for (const sCase& test : cases)
    {
        const std::string where = std::to_string(test.key.mChannelStripType) + "/" +
                                  std::to_string(test.key.mChannelStripTypeNumber);
        EXPECT_EQ(helpers.GetMuteParameter(test.key), test.mute) << where;
        EXPECT_EQ(helpers.GetGainParameter(test.key), test.gain) << where;
        EXPECT_EQ(helpers.GetPanParameter(test.key), test.pan) << where;
        // Asks for PAFL 1, the second of a strip's two parameters, which is the + 1 in the
        // expected 2 * group + 1.
        EXPECT_EQ(helpers.GetPAFLParameter(test.key, 1), test.pafl1) << where;
        EXPECT_EQ(helpers.GetTalkbackAssignParameter(test.key), test.talkback) << where;
    }
    // Only the IEM's PAFL is refused, with a trace.
    EXPECT_EQ(mTraces.ErrorCount(), 1u);
    // The trace comes from IEM 1. Input 5 and mono group 5 do not exist and answer 0 as well, but
    // silently.
    EXPECT_EQ(mTraces.CountErrors("Cannot PAFL a monitor channel"), 1);
    mTraces.Clear();
    // A wedge is refused like an IEM, and for PAFL 0 just as for PAFL 1.
    EXPECT_EQ(helpers.GetPAFLParameter(Key(13, 0), 0), 0);
    EXPECT_EQ(mTraces.CountErrors("Cannot PAFL a monitor channel"), 1);
}

TEST_F(cAssignmentHelpersTest, Table3SendGainAndPan)
{
    struct sCase
    {
        sChannelStripKey sending;
        sChannelStripKey receiving;
        UWORD gain;
        UWORD pan;
        const char* trace; // of the gain check; the pan check repeats it unless the receiver is mono
    };
    const UWORD s2 = M(2, 1);
    const UWORD a5 = M(5, 0);
    // A send parameter is a base for the two kinds of strip, plus 56 times the sender's offset,
    // plus the receiver's mix number. Input 4 therefore adds 4 * 56 = 224, and FX return 3, whose
    // offset is 6, adds 336. Groups and auxes use their own mix number as the sender's offset. A
    // mono receiver has no pan, so its pan parameter is 0.
    const sCase cases[] = {
        {Key(1, 4), Key(4, 1), UWORD(0x6940 + 56 * 4 + M(4, 1)), 0, nullptr},
        {Key(1, 4), Key(5, 0), UWORD(0x6940 + 56 * 4 + a5), UWORD(0x7E40 + 56 * 4 + a5), nullptr},
        {Key(1, 4), Key(10, 0), UWORD(0x3A00 + 56 * 4 + M(10, 0)), UWORD(0x4F00 + 56 * 4 + M(10, 0)), nullptr},
        {Key(1, 5), Key(5, 0), 0, 0, nullptr}, // no such input
        {Key(2, 1), Key(7, 0), UWORD(0x36F0 + 56 * s2 + M(7, 0)), UWORD(0x4330 + 56 * s2 + M(7, 0)), nullptr},
        {Key(2, 1), Key(10, 0), UWORD(0x67F0 + 56 * s2 + M(10, 0)), UWORD(0x7430 + 56 * s2 + M(10, 0)), nullptr},
        {Key(5, 0), Key(10, 0), UWORD(0x67F0 + 56 * a5 + M(10, 0)), UWORD(0x7430 + 56 * a5 + M(10, 0)), nullptr},
        {Key(11, 3), Key(5, 1), UWORD(0x2DC0 + 336 + M(5, 1)), UWORD(0x34C0 + 336 + M(5, 1)), nullptr},
        {Key(11, 3), Key(9, 0), UWORD(0x4DC8 + 336 + M(9, 0)), 0, nullptr},
        {Key(8, 0), Key(4, 0), 0, 0, "Cannot send channel type 8 to Aux/FX Send channel"},
        {Key(8, 0), Key(5, 0), 0, 0, "Cannot send channel type 8 to Aux/FX Send channel"},
        {Key(6, 0), Key(10, 0), 0, 0, "Cannot send channel type 6 to Matrix channel"},
        {Key(1, 4), Key(2, 0), 0, 0, "Cannot send to channel type 2"},
        {Key(1, 4), Key(8, 0), 0, 0, "Cannot send to channel type 8"},
    };
    const cSoftControlAssignmentHelpersBase helpers = Helpers();
    for (const sCase& test : cases)
    {
        const std::string where = std::to_string(test.sending.mChannelStripType) + "->" +
                                  std::to_string(test.receiving.mChannelStripType);
        // Cleared here and again before the pan, because both calls can refuse the same pair and
        // their traces are counted apart.
        mTraces.Clear();
        EXPECT_EQ(helpers.GetSendGainParameter(test.sending, test.receiving), test.gain) << where;
        EXPECT_EQ(mTraces.ErrorCount(), test.trace != nullptr ? 1u : 0u) << where;
        if (test.trace != nullptr)
        {
            EXPECT_EQ(mTraces.CountErrors(test.trace), 1) << where;
        }
        mTraces.Clear();
        EXPECT_EQ(helpers.GetSendPanParameter(test.sending, test.receiving), test.pan) << where;
        // For a mono receiver the pan is answered with 0 without judging the sender. Main 0 to
        // mono aux 0 is therefore traced for the gain only, while main 0 to stereo aux 0 is traced
        // for both.
        const bool monoReceiver = test.receiving.mChannelStripType == MONO_AUX_CHANNEL ||
                                  test.receiving.mChannelStripType == MONO_FX_SEND_CHANNEL ||
                                  test.receiving.mChannelStripType == MONO_MATRIX_CHANNEL;
        EXPECT_EQ(mTraces.ErrorCount(), test.trace != nullptr && !monoReceiver ? 1u : 0u) << where;
    }
    // An input's sends to a matrix go through the matrix proxy.
    char name[cSoftControlAssignmentHelpersBase::kNameLength];
    helpers.GetSendGainNetObjectName(name, Key(1, 4), Key(10, 0));
    EXPECT_STREQ(name, "Eng Input to Matrix Proxy");
    helpers.GetSendPanNetObjectName(name, Key(1, 4), Key(5, 0));
    EXPECT_STREQ(name, "Eng Input Mixer");
    // The buffer still holds the previous answer here, so this also shows that a refused pair
    // overwrites it with an empty name.
    helpers.GetSendGainNetObjectName(name, Key(8, 0), Key(4, 0));
    EXPECT_STREQ(name, "");
}

TEST_F(cAssignmentHelpersTest, Table4SendOnOff)
{
    struct sCase
    {
        const sMixerConfigurationSettings* mixer;
        sChannelStripKey sending;
        sChannelStripKey receiving;
        // 0 when there is no such assign. The trace tells the two reasons apart: a missing strip
        // is silent, a refused pair of types is traced.
        UWORD on;
        const char* trace;
    };
    const UWORD g3 = M(3, 0);
    const UWORD aux1 = M(4, 1);
    // Sends to groups, auxes, FX sends and matrices use rows of 56 for each sender. When a mix is
    // sent to a DCA, the DCA picks the row: stereo group 0 to DCA 3 is 0x8150 + 3 * 56 + the
    // group's mix number. Main 2 under kLRM has a block of its own behind the one shared by L and
    // R: 0x25C4 - 0x2564 = 96 further on for inputs, 32 for FX returns and 56 for groups.
    const sCase cases[] = {
        {&kLinkedLR, Key(1, 4), Key(2, 1), UWORD(0x2A40 + 224 + M(2, 1)), nullptr},
        {&kLinkedLR, Key(1, 5), Key(2, 1), 0, nullptr},
        {&kLinkedLR, Key(11, 3), Key(3, 0), UWORD(0x18C0 + 336 + g3), nullptr},
        {&kLinkedLR, Key(4, 0), Key(2, 0), 0, "Cannot send channel type 4 to Group Send channel"},
        {&kLinkedLR, Key(1, 4), Key(4, 2), UWORD(0x3F40 + 224 + M(4, 2)), nullptr},
        {&kLinkedLR, Key(3, 0), Key(6, 1), UWORD(0x1E70 + 56 * g3 + M(6, 1)), nullptr},
        {&kLinkedLR, Key(11, 3), Key(7, 1), UWORD(0x1FC0 + 336 + M(7, 1)), nullptr},
        {&kLinkedLR, Key(7, 0), Key(5, 0), 0, "Cannot send channel type 7 to Aux/FX/Main Send channel"},
        {&kLinkedLR, Key(1, 4), Key(8, 0), 0x2564, nullptr},
        {&kLinkedLR, Key(11, 3), Key(8, 0), 0x1726, nullptr},
        {&kLinkedLR, Key(2, 0), Key(8, 0), UWORD(0x1CB0 + M(2, 0)), nullptr},
        {&kLinkedLR, Key(9, 0), Key(8, 0), 0, "Cannot send channel type 9 to Aux/FX/Main Send channel"},
        // Main mode 3: the mono main 2 has its own assigns.
        {&kLRM, Key(1, 4), Key(8, 2), 0x25C4, nullptr},
        {&kLRM, Key(1, 4), Key(8, 0), 0x2564, nullptr},
        {&kLRM, Key(1, 4), Key(8, 1), 0x2564, nullptr},
        {&kLRM, Key(11, 3), Key(8, 2), 0x1746, nullptr},
        {&kLRM, Key(2, 0), Key(8, 2), UWORD(0x1CE8 + M(2, 0, kLRM)), nullptr},
        {&kLinkedLR, Key(1, 4), Key(9, 1), UWORD(0x1000 + 224 + M(9, 1)), nullptr},
        {&kLinkedLR, Key(8, 0), Key(10, 0), UWORD(0x4F70 + 56 * M(8, 0) + M(10, 0)), nullptr},
        {&kLinkedLR, Key(11, 3), Key(10, 0), UWORD(0x3FC8 + 336 + M(10, 0)), nullptr},
        {&kLinkedLR, Key(6, 0), Key(9, 0), 0, "Cannot send channel type 6 to Matrix channel"},
        {&kLinkedLR, Key(1, 4), Key(12, 17), 0x93B1, nullptr},
        {&kLinkedLR, Key(3, 0), Key(12, 3), UWORD(0x8150 + 168 + g3), nullptr},
        {&kLinkedLR, Key(10, 0), Key(12, 3), UWORD(0x8150 + 168 + M(10, 0)), nullptr},
        {&kLinkedLR, Key(7, 1), Key(12, 2), 0x1085, nullptr},
        {&kLinkedLR, Key(11, 3), Key(12, 2), UWORD(0x3BC0 + 144 + 2), nullptr},
        {&kLinkedLR, Key(1, 4), Key(13, 0), 0x9CA4, nullptr},
        {&kLinkedLR, Key(4, 1), Key(13, 1), UWORD(0x86E2 + aux1), nullptr},
        {&kLinkedLR, Key(6, 2), Key(13, 0), 0x11F2, nullptr},
        {&kLinkedLR, Key(11, 3), Key(13, 0), 0x3EE6, nullptr},
        {&kLinkedLR, Key(1, 4), Key(14, 1), 0x9D04, nullptr},
        {&kLinkedLR, Key(7, 0), Key(14, 0), 0x1204, nullptr},
        {&kLinkedLR, Key(11, 3), Key(14, 0), 0x3F06, nullptr},
        {&kLinkedLR, Key(12, 0), Key(13, 0), 0, "Cannot send channel type 12 to Wedge/IEM/DCA channel"},
        {&kLinkedLR, Key(2, 0), Key(1, 4), 0, "Cannot send to channel type 1"},
        {&kLinkedLR, Key(1, 4), Key(11, 0), 0, "Cannot send to channel type 11"},
        {&kLinkedLR, Key(1, 4), Key(11, 16), 0, nullptr},
    };
    for (const sCase& test : cases)
    {
        // Built anew for each row, because the table switches between the two mixers.
        const cSoftControlAssignmentHelpersBase helpers = Helpers(*test.mixer);
        const std::string where = std::to_string(test.sending.mChannelStripType) + "/" +
                                  std::to_string(test.sending.mChannelStripTypeNumber) + "->" +
                                  std::to_string(test.receiving.mChannelStripType) + "/" +
                                  std::to_string(test.receiving.mChannelStripTypeNumber);
        mTraces.Clear();
        // The last two rows show that a missing receiver is answered before its type is judged: FX
        // return 16 does not exist and gives a silent 0, while FX return 0 exists and is refused
        // with a trace.
        EXPECT_EQ(helpers.GetSendOnParameter(test.sending, test.receiving), test.on) << where;
        EXPECT_EQ(mTraces.ErrorCount(), test.trace != nullptr ? 1u : 0u) << where;
        if (test.trace != nullptr)
        {
            EXPECT_EQ(mTraces.CountErrors(test.trace), 1) << where;
        }
    }
}

TEST_F(cAssignmentHelpersTest, QuietHelpersAnswerAlikeWithoutTraces)
{
    const cSoftControlAssignmentHelpersBase quiet = Helpers(kLinkedLR, true);
    // Helpers that are not quiet trace each of these three requests, so a count of 0 shows that
    // the flag covers the send checks, the PAFL check and the FX unit names alike.
    EXPECT_EQ(quiet.GetSendOnParameter(Key(4, 0), Key(2, 0)), 0);
    EXPECT_EQ(quiet.GetPAFLParameter(Key(13, 0), 0), 0);
    char name[cSoftControlAssignmentHelpersBase::kNameLength];
    quiet.GetFXUnitNetObjectName(name, 16);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(mTraces.ErrorCount(), 0u);
}

TEST_F(cAssignmentHelpersTest, KeysNamesAndDefaults)
{
    cSoftControlAssignmentHelpersBase helpers = Helpers();
    // Only the odd half of a stereo input pair is moved: 5 becomes 4. Input 7 keeps its number
    // because its pair is mono, and mono group 1 keeps its own although it is odd.
    const sChannelStripKey odd = helpers.AdjustChannelStripKey(Key(1, 5));
    EXPECT_EQ(odd.mChannelStripTypeNumber, 4);
    EXPECT_TRUE(helpers.ChannelExists(odd));
    EXPECT_EQ(helpers.AdjustChannelStripKey(Key(1, 7)).mChannelStripTypeNumber, 7);
    EXPECT_EQ(helpers.AdjustChannelStripKey(Key(2, 1)).mChannelStripTypeNumber, 1);

    char name[cSoftControlAssignmentHelpersBase::kNameLength];
    // FX units count from 0 but are named from 1 with two digits, so unit 15 is "16" and unit 16
    // is the first to be refused.
    helpers.GetFXUnitNetObjectName(name, 0);
    EXPECT_STREQ(name, "Eng FX Manager 01");
    helpers.GetFXUnitNetObjectName(name, 15);
    EXPECT_STREQ(name, "Eng FX Manager 16");
    helpers.GetFXUnitNetObjectName(name, 16);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(mTraces.CountErrors("FXUnit 16 is not valid"), 1);
    helpers.GetZerodBNetObjectName(name);
    EXPECT_STREQ(name, "Eng Zero dB Mic-Pre");
    helpers.GetTalkbackAssignNetObjectName(name, Key(4, 0));
    EXPECT_STREQ(name, "Eng Channel Mapper");
    // FX sends have no talkback assign, in keeping with the parameter 0 they give in the second
    // table, so there is no object to name.
    helpers.GetTalkbackAssignNetObjectName(name, Key(6, 0));
    EXPECT_STREQ(name, "");

    EXPECT_EQ(helpers.GetDefaultMixChannel().mChannelStripType, MAIN_CHANNEL);
    sMixerConfigurationSettings none = kLinkedLR;
    none.mMainMixMode = nMixerConfig::NONE;
    // The default mix strip has to follow a changed main mode: without a main mix there is no main
    // to fall back on.
    helpers.MixerConfigurationChanged(none);
    EXPECT_EQ(helpers.GetDefaultMixChannel().mChannelStripType, NO_CHANNEL);
    sMixerConfigurationSettings unknown = kLinkedLR;
    // A value outside the known modes, forced in by the cast. It is traced when the configuration
    // is set and must give no default strip rather than a main.
    unknown.mMainMixMode = nMixerConfig::eMainMixMode(7);
    mTraces.Clear();
    helpers.MixerConfigurationChanged(unknown);
    EXPECT_EQ(mTraces.CountErrors("Unknown Main Mix Mode 7"), 1);
    EXPECT_EQ(helpers.GetDefaultMixChannel().mChannelStripType, NO_CHANNEL);

    // A new input configuration makes the odd input a strip of its own.
    helpers.MixerConfigurationChanged(kLinkedLR);
    helpers.InputConfigurationChanged(sInputConfigurationSettings());
    EXPECT_TRUE(helpers.ChannelExists(Key(1, 5)));
    // One above input 4's mute 0x2624: the odd input now has a parameter of its own, where it gave
    // 0 as half of a pair.
    EXPECT_EQ(helpers.GetMuteParameter(Key(1, 5)), 0x2625);
}

// ---- the net object, through the real registry and system builder

// The channel mapper's short FX flags, with their current values on linking.
class cFakeChannelMapper : public cRecordingObject
{
public:
    cFakeChannelMapper() : cRecordingObject("Eng Channel Mapper", 0x120) {}

    // Answers a new link by sending the current flag to that one object, on the method the object
    // asked for. The helpers thus learn the state at linking and need not wait for a change.
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override
    {
        cJVNetMessage message;
        message.mConnectionId = connectionId;
        message.mDestination = handle;
        message.mSource = GetHandle();
        message.mMethod = destinationMethod;
        // operator[] inserts 0 for a method that has no entry, and 0 means in use. A test
        // therefore has to fill in every flag it wants free before the links are made.
        message.AppendDataBufferUBYTE(mValues[sourceMethod]);
        SyscallSendMessage(message);
    }
    void Inform(UWORD method, UBYTE value)
    {
        // Stored before it is sent, so an object that links later starts from the same value.
        mValues[method] = value;
        cJVNetMessage message;
        message.mMethod = method;
        message.AppendDataBufferUBYTE(value);
        InformOtherObjects(message);
    }

    std::map<UWORD, UBYTE> mValues;
};

// Counts calls without looking at the flags, so a missing or repeated notification shows in the
// totals.
class cCountingListener : public cSCJVShortFXListener
{
public:
    void ShortFXSendChanged() override { ++mSends; }
    void ShortFXReturnChanged() override { ++mReturns; }
    int mSends = 0;
    int mReturns = 0;
};

class cAssignmentHelpersNetTest : public cRegistryWithBuilderFixture
{
protected:
    // Pumps messages until the system builder has no work left. The bound of 100000 rounds ends
    // the loop even if the builder stays busy, and the last DeliverAll handles what the final
    // round left behind.
    void MakeLinks()
    {
        for (int i = 0; i < 100000 && gSystemBuilder->IsBusy(); ++i)
        {
            DeliverAll();
        }
        DeliverAll();
    }
};

TEST_F(cAssignmentHelpersNetTest, FollowsTheChannelMapperShortFlagsAndTellsListeners)
{
    cFakeChannelMapper mapper;
    // FX unit 2's return and unit 5's send are in use when the links are made.
    mapper.mValues[0x10F4 + 2] = 0;
    mapper.mValues[0x1104 + 5] = 0;
    for (UWORD unit = 0; unit < 16; ++unit)
    {
        // emplace leaves an existing entry alone, so the two zeros set above survive while the
        // other flags become 1.
        mapper.mValues.emplace(UWORD(0x10F4 + unit), 1);
        mapper.mValues.emplace(UWORD(0x1104 + unit), 1);
    }
    cSoftControlAssignmentHelpers helpers("Surface Soft Control Assignement Helper", "Own/", kEngine,
                                          "Metering Repeater", "Surface MIDI Manager", "Surface Scene Manager",
                                          kLinkedLR, Inputs(), TRELON_HALF);
    // The mapper's flags have to be filled in by now, because their first values are sent while
    // the links are made.
    MakeLinks();
    EXPECT_STREQ(helpers.GetName(), "Surface Soft Control Assignement Helper");
    // The "Own/" prefix is put in front of the MIDI and scene manager names, while the metering
    // repeater's name is kept as given.
    EXPECT_STREQ(helpers.GetMIDIManagerName(), "Own/Surface MIDI Manager");
    EXPECT_STREQ(helpers.GetSceneManagerName(), "Own/Surface Scene Manager");
    EXPECT_STREQ(helpers.GetMeteringRepeaterName(), "Metering Repeater");

    // FX return 5 follows unit 2; stereo FX send 1 with 4 mono sends follows unit 5.
    EXPECT_FALSE(helpers.ChannelIsNotHidden(Key(11, 5)));
    // Two neighbouring returns share an FX unit: 5 / 2 is unit 2, which is in use, and 6 / 2 is
    // unit 3, which is free.
    EXPECT_TRUE(helpers.ChannelIsNotHidden(Key(11, 6)));
    // The unit is the send's offset, 4 mono sends + 1 = 5, whose send flag is 0. Mono FX send 1 is
    // unit 1 and stays visible.
    EXPECT_FALSE(helpers.ChannelIsNotHidden(Key(7, 1)));
    EXPECT_TRUE(helpers.ChannelIsNotHidden(Key(6, 1)));
    // No flag is involved here: the odd half of a stereo input pair counts as hidden because it
    // has no strip.
    EXPECT_FALSE(helpers.ChannelIsNotHidden(Key(1, 5)));
    EXPECT_TRUE(helpers.ChannelIsNotHidden(Key(1, 4)));

    cCountingListener listener;
    // Added after the links are made, so the first values do not count and both totals start at 0.
    helpers.AddShortFXListener(&listener);
    // Adding the same listener again must not register it twice, or each change below would be
    // counted double.
    helpers.AddShortFXListener(&listener);
    EXPECT_EQ(helpers.GetNumberOfListeners(), 1u);

    mapper.Inform(0x10F4 + 2, 1);
    DeliverAll();
    EXPECT_EQ(listener.mReturns, 1);
    EXPECT_TRUE(helpers.ChannelIsNotHidden(Key(11, 5)));
    // The same value again tells no one.
    mapper.Inform(0x10F4 + 2, 1);
    DeliverAll();
    EXPECT_EQ(listener.mReturns, 1);
    mapper.Inform(0x1104 + 5, 1);
    DeliverAll();
    EXPECT_EQ(listener.mSends, 1);
    EXPECT_TRUE(helpers.ChannelIsNotHidden(Key(7, 1)));

    helpers.RemoveShortFXListener(&listener);
    // The helpers keep following the mapper after the listener has gone: the flag drops to false
    // while the count stays at 1.
    mapper.Inform(0x1104 + 5, 0);
    DeliverAll();
    EXPECT_EQ(listener.mSends, 1);
    EXPECT_FALSE(helpers.GetShortSend(5));
    mapper.Unregister();
}

TEST_F(cAssignmentHelpersNetTest, MixSelectAndMeters)
{
    // The two helpers differ in their mixer only, so the same pair of keys can give different
    // answers: main 0 with main 2 selected is active for lr and not for lrm.
    cSoftControlAssignmentHelpers lrm("Helper LRM", "", kEngine, "Metering Repeater", "M", "S", kLRM, Inputs(),
                                      TRELON_HALF);
    cSoftControlAssignmentHelpers lr("Helper LR", "", kEngine, "Metering Repeater", "M", "S", kLinkedLR, Inputs(),
                                     TRELON_HALF);
    struct sCase
    {
        const cSoftControlAssignmentHelpers* helpers;
        sChannelStripKey key;
        sChannelStripKey selected;
        bool active;
    };
    // Under kLRM mains 0 and 1 answer to each other's selection as left and right, while main 2
    // stands alone. For auxes the type has to agree as well as the number: mono aux 1 is not
    // active when stereo aux 1 is selected.
    const sCase cases[] = {
        {&lr, Key(8, 0), Key(8, 2), true},   {&lrm, Key(8, 2), Key(8, 2), true}, {&lrm, Key(8, 0), Key(8, 2), false},
        {&lrm, Key(8, 1), Key(8, 0), true},  {&lrm, Key(8, 2), Key(8, 0), false}, {&lr, Key(4, 1), Key(4, 1), true},
        {&lr, Key(4, 1), Key(5, 1), false},
    };
    for (const sCase& test : cases)
    {
        EXPECT_EQ(test.helpers->MixSelectActiveForChannel(test.key, test.selected), test.active)
            << int(test.key.mChannelStripTypeNumber) << " " << int(test.selected.mChannelStripTypeNumber);
    }
    EXPECT_EQ(lr.GetMeterParameter(Key(1, 4)), 0x118F);
    EXPECT_EQ(lr.GetMeterParameter(Key(7, 1)), 0x19CE);
    EXPECT_EQ(lr.GetMeterParameter(Key(11, 5)), 0x1A1B);
    EXPECT_EQ(lr.GetMeterParameter(Key(13, 0)), 0x18BC);
    // Mixes index their meters by mix number, like their mutes and gains.
    EXPECT_EQ(lr.GetMeterParameter(Key(4, 1)), UWORD(0x1483 + M(4, 1)));
    // Only 2 mono groups are configured, so group 4 has no meter and gives 0.
    EXPECT_EQ(lr.GetMeterParameter(Key(2, 4)), 0);
    // For an FX return this is the doubled number, 2 * 3 = 6. A mono FX send keeps its own number,
    // and a matrix gives its mix number.
    EXPECT_EQ(lr.GetChannelNumber2(Key(11, 3)), 6);
    EXPECT_EQ(lr.GetChannelNumber2(Key(6, 3)), 3);
    EXPECT_EQ(lr.GetChannelNumber2(Key(9, 1)), M(9, 1));

    // A flag message without its byte is traced and changes nothing.
    cJVNetMessage empty;
    // No links are made in this test, so the return flags still have their starting value, true.
    // Handing the message directly to the entry point must leave that value alone.
    empty.mMethod = 0x1003;
    lr.EntrypointMessage(empty);
    EXPECT_TRUE(lr.GetShortReturn(3));
    // The trace lands in the fixture's own record, so no logger has to be installed here as in the
    // tests without a registry.
    EXPECT_EQ(mErrors.Count("without its byte"), 1u);
}
} // namespace
