/*
 * Checks how a mixer configuration lays out its buses, and how it and the input stereo flags are
 * compared, sent and stored. Test configurations come from plain counts through Counts() and
 * Make(), which rebuilds the mix number cache, or by name from Configuration(). The bus tests go
 * from bus to strip, from strip to bus and round again, and the later ones cover counts, validity,
 * equality, messages and files. Refused or damaged input is judged by the traces in mRecorder as
 * well as by the result, so those tests clear the recorder between steps.
 */
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/MixerConfigurationSettings.h"

#include "JVNet/Core/Message.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace
{
// The settings without their cache. The defaults describe an empty desk, so a case needs to state
// only what it adds.
struct sCounts
{
    UBYTE monoGroups = 0;
    UBYTE stereoGroups = 0;
    UBYTE monoFXSends = 0;
    UBYTE stereoFXSends = 0;
    UBYTE monoAuxes = 0;
    UBYTE stereoAuxes = 0;
    UBYTE monoMatrices = 0;
    UBYTE stereoMatrices = 0;
    UBYTE pafls = 0;
    nMixerConfig::eMainMixMode mode = nMixerConfig::NONE;
    bool stereoLR = false;
};

// Reports through the trace log when the mode is unknown, because rebuilding the cache needs the
// number of main buses. The test of unknown modes counts on that single report.
sMixerConfigurationSettings Make(const sCounts& counts)
{
    sMixerConfigurationSettings settings;
    settings.mNumberOfMonoGroups = counts.monoGroups;
    settings.mNumberOfStereoGroups = counts.stereoGroups;
    settings.mNumberOfMonoFXSends = counts.monoFXSends;
    settings.mNumberOfStereoFXSends = counts.stereoFXSends;
    settings.mNumberOfMonoAuxes = counts.monoAuxes;
    settings.mNumberOfStereoAuxes = counts.stereoAuxes;
    settings.mNumberOfMonoMatrices = counts.monoMatrices;
    settings.mNumberOfStereoMatrices = counts.stereoMatrices;
    settings.mNumberOfPAFLs = counts.pafls;
    settings.mMainMixMode = counts.mode;
    settings.mStereoLRChannels = counts.stereoLR;
    // Must come last: the cache is derived from all the values above and does not follow them by
    // itself.
    settings.UpdateCache();
    return settings;
}

// The arguments come as mono and stereo pairs: groups, FX sends, auxes, matrices, then PAFLs. This
// is not the bus order, where mono auxes come before stereo FX and PAFLs before matrices. Nine
// neighbouring arguments share one type, so the compiler cannot notice a swap.
sCounts Counts(UBYTE g1, UBYTE g2, UBYTE f1, UBYTE f2, UBYTE a1, UBYTE a2, UBYTE x1, UBYTE x2, UBYTE p,
               nMixerConfig::eMainMixMode mode, bool stereoLR)
{
    sCounts counts;
    counts.monoGroups = g1;
    counts.stereoGroups = g2;
    counts.monoFXSends = f1;
    counts.stereoFXSends = f2;
    counts.monoAuxes = a1;
    counts.stereoAuxes = a2;
    counts.monoMatrices = x1;
    counts.stereoMatrices = x2;
    counts.pafls = p;
    counts.mode = mode;
    counts.stereoLR = stereoLR;
    return counts;
}

// The configurations the tables below are written against.
enum eConfiguration
{
    // 10 mono groups, 10 mono auxes, 1 PAFL, "LR" linked: groups 0-9, auxes 10-19, mains 20-21, PAFL 22-23.
    AUX_DESK,
    // Every kind: groups 0-7, mono FX 8-9, mono auxes 10-13, stereo FX 14-17, stereo auxes 18-21,
    // mains 22-23 unlinked, PAFL 24-25, mono matrices 26-27, stereo matrices 28-31.
    FULL_DESK,
    // 2 mono groups, "5.1 Surround" linked, 1 stereo matrix: mains 2-7, matrix 8-9.
    SURROUND_LINKED,
    // As above, unlinked.
    SURROUND_UNLINKED,
    // "LR+M" linked and nothing else: mains 0-3, the fourth unused but still a main.
    LRM_LINKED,
    // 2 PAFL buses after "L C R": mains 0-3, PAFL 4-7, mono matrix 8.
    TWO_PAFLS,
    // Stereo blocks that start on odd buses. 3 mono matrices 0-2, then a stereo matrix 3-4.
    ODD_MATRICES,
    // 2 mono groups, a mono FX send 2, stereo auxes 3-4 and 5-6, "LR" linked 7-8, PAFL 9-10.
    ODD_AUXES,
    // A mono group 0, stereo groups 1-2 and 3-4, a mono aux 5, stereo FX 6-7, "5.1" linked 8-13.
    ODD_GROUPS,
    // Bounds the round-trip loop and the table of names, so it has to stay last. A new
    // configuration goes above it and needs a case in Configuration() and a name in the same
    // position.
    NUMBER_OF_CONFIGURATIONS
};

// Builds a fresh object on each call, so a test may change its copy freely.
sMixerConfigurationSettings Configuration(eConfiguration which)
{
    switch (which)
    {
    case AUX_DESK:
        // 10 + 10 + 2 mains + 2 for the PAFL pair = 24 buses, so bus 24 is the first without a
        // strip.
        return Make(Counts(10, 0, 0, 0, 10, 0, 0, 0, 1, nMixerConfig::LR, true));
    case FULL_DESK:
        // 4 + 4 + 2 + 4 + 4 + 4 + 2 + 2 + 2 + 4 = 32 buses, in bus order. With the mains unlinked,
        // each main bus is a mono strip of its own.
        return Make(Counts(4, 2, 2, 2, 4, 2, 2, 2, 1, nMixerConfig::LR, false));
    case SURROUND_LINKED:
        return Make(Counts(2, 0, 0, 0, 0, 0, 0, 1, 0, nMixerConfig::SURR_5P1, true));
    case SURROUND_UNLINKED:
        return Make(Counts(2, 0, 0, 0, 0, 0, 0, 1, 0, nMixerConfig::SURR_5P1, false));
    case LRM_LINKED:
        // This mode takes four buses although only three are active, so the desk has four mixes.
        return Make(Counts(0, 0, 0, 0, 0, 0, 0, 0, 0, nMixerConfig::LRM, true));
    case TWO_PAFLS:
        // Each PAFL is a stereo pair: 4 mains + 2 * 2 + 1 matrix = 9 buses. The second pair starts
        // on bus 6.
        return Make(Counts(0, 0, 0, 0, 0, 0, 1, 0, 2, nMixerConfig::LCR, false));
    case ODD_MATRICES:
        return Make(Counts(0, 0, 0, 0, 0, 0, 3, 1, 0, nMixerConfig::NONE, false));
    case ODD_AUXES:
        // The three mono buses at the front push every later pair onto an odd left bus, so a test
        // of the bus number's lowest bit would name the wrong side.
        return Make(Counts(2, 0, 1, 0, 0, 2, 0, 0, 1, nMixerConfig::LR, true));
    case ODD_GROUPS:
        // One mono group makes the stereo groups start on bus 1, and the mono aux on bus 5 brings
        // the later pairs back to even buses.
        return Make(Counts(1, 2, 0, 1, 1, 0, 0, 0, 0, nMixerConfig::SURR_5P1, true));
    default:
        return sMixerConfigurationSettings();
    }
}

// In the order of eConfiguration. The names become part of the test names, so they may hold only
// letters, digits and underscores.
const char* const kConfigurationNames[] = {"AuxDesk",   "FullDesk",    "SurroundLinked", "SurroundUnlinked", "LRMLinked",
                                           "TwoPAFLs",  "OddMatrices", "OddAuxes",       "OddGroups"};
// Catches a missing or extra name, but not two names in the wrong order.
static_assert(sizeof(kConfigurationNames) / sizeof(kConfigurationNames[0]) == NUMBER_OF_CONFIGURATIONS,
              "one name per configuration");

// Side names as the queries return them. An empty name means a mono strip and a null pointer means
// no strip at all. This NONE is not the main mix mode, which is written nMixerConfig::NONE
// throughout.
const char* const L = "Left";
const char* const R = "Right";
const char* const MONO = "";
const char* const NONE = nullptr;

// Lets names be compared by content and keeps null apart from empty: null gives (null) without
// quotes, while an empty name gives a pair of quotes.
std::string Text(const char* text)
{
    return text == nullptr ? "(null)" : std::string("\"") + text + "\"";
}

std::vector<UBYTE> DataOf(const cJVNetMessage& message)
{
    return std::vector<UBYTE>(message.GetDataBuffer(), message.GetDataBuffer() + message.GetLength());
}

// The known fill shows which bytes a pack call has left alone, and gives an unpack call data that
// would be noticed if it were taken.
cJVNetMessage FilledMessage(UWORD length, UBYTE fill)
{
    cJVNetMessage message(length);
    // The length has to be in place before the message is read back, because DataOf() copies
    // GetLength() bytes.
    message.SetLength(length);
    memset(message.GetDataBuffer(), fill, length);
    return message;
}

// The eleven settings with every value different, so that a swapped pair shows.
sMixerConfigurationSettings Distinct()
{
    // The PAFL count 2, the mode value 4 and the flag 1 differ from each other and from the counts
    // 11 to 18, so each byte of a packed form can be traced to one setting.
    return Make(Counts(11, 12, 13, 14, 15, 16, 17, 18, 2, nMixerConfig::LCR, true));
}

// Gives the trace-counting tests their suite name and adds nothing to the base fixture, which
// supplies mRecorder.
class MixerConfigurationTraces : public cErrorRecorderFixture
{
};
} // namespace

// ---------------------------------------------------------------- mix number to strip

struct sMixCase
{
    eConfiguration configuration;
    UBYTE mix;
    eChannelStripType type;
    // Differs from type only on PAFL buses, where the plain query answers NO_CHANNEL.
    eChannelStripType typeIncPAFL;
    UBYTE number;
    // Differs from number only for a second PAFL: on buses 6 and 7 of the two-PAFL desk it is 1,
    // while the plain query gives 0.
    UBYTE numberIncPAFL;
    // Left or Right for a stereo strip, empty for a mono one, null where the plain query finds no
    // strip.
    const char* side;
    bool stereo;
    // False for mono strips and unowned buses too, so it means "right side" only when stereo is
    // true.
    bool leftSide;
    // Null also tells the test to expect one "Not found!" trace from the name query.
    const char* name;
};

// GoogleTest finds this by the parameter's type and uses it in place of a byte dump when a case
// fails.
void PrintTo(const sMixCase& c, std::ostream* os)
{
    *os << kConfigurationNames[c.configuration] << " mix " << int(c.mix);
}

class MixNumberToStrip : public cErrorRecorderFixture, public ::testing::WithParamInterface<sMixCase>
{
};

TEST_P(MixNumberToStrip, NamesTheOwningStripItsSideAndItsTypeName)
{
    const sMixCase& c = GetParam();
    const sMixerConfigurationSettings settings = Configuration(c.configuration);

    EXPECT_EQ(c.type, settings.GetChannelStripTypeFromMixNumber(c.mix));
    EXPECT_EQ(c.typeIncPAFL, settings.GetChannelStripTypeIncPAFLFromMixNumber(c.mix));
    EXPECT_EQ(c.number, settings.GetChannelStripTypeNumberFromMixNumberInternal(c.mix));
    EXPECT_EQ(c.numberIncPAFL, settings.GetChannelStripTypeNumberIncPAFLFromMixNumber(c.mix));
    // The key has to agree with the two separate queries above, so a caller can use either way.
    const sChannelStripKey key = settings.GetChannelStripKeyFromMixNumber(c.mix);
    EXPECT_EQ(c.type, key.mChannelStripType);
    EXPECT_EQ(c.number, key.mChannelStripTypeNumber);
    // Compared as text, since comparing the pointers would say nothing about the content and a
    // null has to be told from an empty name.
    EXPECT_EQ(Text(c.side), Text(settings.GetChannelStripStereoSideNameFromMixNumber(c.mix)));
    EXPECT_EQ(c.stereo, settings.IsMixChannelStereo(c.mix));
    EXPECT_EQ(c.leftSide, settings.IsMixChannelStereoLHS(c.mix));
    // Checked before the type name is asked for: the queries so far are silent even for a bus that
    // no strip owns, while the name query reports one.
    EXPECT_TRUE(mRecorder.mErrors.empty()) << mRecorder.Take();

    EXPECT_EQ(Text(c.name), Text(settings.GetChannelStripTypeNameFromMixNumber(c.mix)));
    const std::string notFound = "MixChannel = " + std::to_string(c.mix) + " Not found!";
    // Exactly one report for an unowned bus and none for an owned one. PAFL buses count as unowned
    // here.
    EXPECT_EQ(c.name == nullptr ? 1 : 0, mRecorder.Count(notFound)) << mRecorder.Take();
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, MixNumberToStrip,
    ::testing::Values(
        sMixCase{AUX_DESK, 0, MONO_GROUP_CHANNEL, MONO_GROUP_CHANNEL, 0, 0, MONO, false, false, "Mono Group"},
        sMixCase{AUX_DESK, 9, MONO_GROUP_CHANNEL, MONO_GROUP_CHANNEL, 9, 9, MONO, false, false, "Mono Group"},
        sMixCase{AUX_DESK, 10, MONO_AUX_CHANNEL, MONO_AUX_CHANNEL, 0, 0, MONO, false, false, "Mono Aux"},
        sMixCase{AUX_DESK, 19, MONO_AUX_CHANNEL, MONO_AUX_CHANNEL, 9, 9, MONO, false, false, "Mono Aux"},
        sMixCase{AUX_DESK, 20, MAIN_CHANNEL, MAIN_CHANNEL, 0, 0, L, true, true, "Main"},
        sMixCase{AUX_DESK, 21, MAIN_CHANNEL, MAIN_CHANNEL, 0, 0, R, true, false, "Main"},
        sMixCase{AUX_DESK, 22, NO_CHANNEL, STEREO_PAFL_CHANNEL, 0, 0, NONE, false, false, nullptr},
        sMixCase{AUX_DESK, 23, NO_CHANNEL, STEREO_PAFL_CHANNEL, 0, 0, NONE, false, false, nullptr},
        sMixCase{AUX_DESK, 24, NO_CHANNEL, NO_CHANNEL, 0, 0, NONE, false, false, nullptr},

        sMixCase{FULL_DESK, 3, MONO_GROUP_CHANNEL, MONO_GROUP_CHANNEL, 3, 3, MONO, false, false, "Mono Group"},
        sMixCase{FULL_DESK, 4, STEREO_GROUP_CHANNEL, STEREO_GROUP_CHANNEL, 0, 0, L, true, true, "Stereo Group"},
        sMixCase{FULL_DESK, 7, STEREO_GROUP_CHANNEL, STEREO_GROUP_CHANNEL, 1, 1, R, true, false, "Stereo Group"},
        sMixCase{FULL_DESK, 8, MONO_FX_SEND_CHANNEL, MONO_FX_SEND_CHANNEL, 0, 0, MONO, false, false, "Mono FX"},
        sMixCase{FULL_DESK, 9, MONO_FX_SEND_CHANNEL, MONO_FX_SEND_CHANNEL, 1, 1, MONO, false, false, "Mono FX"},
        sMixCase{FULL_DESK, 10, MONO_AUX_CHANNEL, MONO_AUX_CHANNEL, 0, 0, MONO, false, false, "Mono Aux"},
        sMixCase{FULL_DESK, 13, MONO_AUX_CHANNEL, MONO_AUX_CHANNEL, 3, 3, MONO, false, false, "Mono Aux"},
        sMixCase{FULL_DESK, 14, STEREO_FX_SEND_CHANNEL, STEREO_FX_SEND_CHANNEL, 0, 0, L, true, true, "Stereo FX"},
        sMixCase{FULL_DESK, 17, STEREO_FX_SEND_CHANNEL, STEREO_FX_SEND_CHANNEL, 1, 1, R, true, false, "Stereo FX"},
        sMixCase{FULL_DESK, 18, STEREO_AUX_CHANNEL, STEREO_AUX_CHANNEL, 0, 0, L, true, true, "Stereo Aux"},
        sMixCase{FULL_DESK, 21, STEREO_AUX_CHANNEL, STEREO_AUX_CHANNEL, 1, 1, R, true, false, "Stereo Aux"},
        sMixCase{FULL_DESK, 22, MAIN_CHANNEL, MAIN_CHANNEL, 0, 0, MONO, false, false, "Main"},
        sMixCase{FULL_DESK, 23, MAIN_CHANNEL, MAIN_CHANNEL, 1, 1, MONO, false, false, "Main"},
        sMixCase{FULL_DESK, 24, NO_CHANNEL, STEREO_PAFL_CHANNEL, 0, 0, NONE, false, false, nullptr},
        sMixCase{FULL_DESK, 26, MONO_MATRIX_CHANNEL, MONO_MATRIX_CHANNEL, 0, 0, MONO, false, false, "Mono Matrix"},
        sMixCase{FULL_DESK, 27, MONO_MATRIX_CHANNEL, MONO_MATRIX_CHANNEL, 1, 1, MONO, false, false, "Mono Matrix"},
        sMixCase{FULL_DESK, 28, STEREO_MATRIX_CHANNEL, STEREO_MATRIX_CHANNEL, 0, 0, L, true, true, "Stereo Matrix"},
        sMixCase{FULL_DESK, 31, STEREO_MATRIX_CHANNEL, STEREO_MATRIX_CHANNEL, 1, 1, R, true, false,
                 "Stereo Matrix"},
        sMixCase{FULL_DESK, 32, NO_CHANNEL, NO_CHANNEL, 0, 0, NONE, false, false, nullptr},
        sMixCase{FULL_DESK, 55, NO_CHANNEL, NO_CHANNEL, 0, 0, NONE, false, false, nullptr},
        sMixCase{FULL_DESK, 56, NO_CHANNEL, NO_CHANNEL, 0, 0, NONE, false, false, nullptr},
        sMixCase{FULL_DESK, 255, NO_CHANNEL, NO_CHANNEL, 0, 0, NONE, false, false, nullptr},

        sMixCase{SURROUND_LINKED, 1, MONO_GROUP_CHANNEL, MONO_GROUP_CHANNEL, 1, 1, MONO, false, false, "Mono Group"},
        sMixCase{SURROUND_LINKED, 2, MAIN_CHANNEL, MAIN_CHANNEL, 0, 0, L, true, true, "Main"},
        sMixCase{SURROUND_LINKED, 3, MAIN_CHANNEL, MAIN_CHANNEL, 0, 0, R, true, false, "Main"},
        sMixCase{SURROUND_LINKED, 4, MAIN_CHANNEL, MAIN_CHANNEL, 2, 2, MONO, false, false, "Main"},
        sMixCase{SURROUND_LINKED, 5, MAIN_CHANNEL, MAIN_CHANNEL, 3, 3, MONO, false, false, "Main"},
        sMixCase{SURROUND_LINKED, 6, MAIN_CHANNEL, MAIN_CHANNEL, 4, 4, L, true, true, "Main"},
        sMixCase{SURROUND_LINKED, 7, MAIN_CHANNEL, MAIN_CHANNEL, 4, 4, R, true, false, "Main"},
        sMixCase{SURROUND_LINKED, 8, STEREO_MATRIX_CHANNEL, STEREO_MATRIX_CHANNEL, 0, 0, L, true, true,
                 "Stereo Matrix"},
        sMixCase{SURROUND_LINKED, 9, STEREO_MATRIX_CHANNEL, STEREO_MATRIX_CHANNEL, 0, 0, R, true, false,
                 "Stereo Matrix"},

        sMixCase{SURROUND_UNLINKED, 3, MAIN_CHANNEL, MAIN_CHANNEL, 1, 1, MONO, false, false, "Main"},
        sMixCase{SURROUND_UNLINKED, 6, MAIN_CHANNEL, MAIN_CHANNEL, 4, 4, MONO, false, false, "Main"},
        sMixCase{SURROUND_UNLINKED, 7, MAIN_CHANNEL, MAIN_CHANNEL, 5, 5, MONO, false, false, "Main"},

        sMixCase{LRM_LINKED, 1, MAIN_CHANNEL, MAIN_CHANNEL, 0, 0, R, true, false, "Main"},
        sMixCase{LRM_LINKED, 2, MAIN_CHANNEL, MAIN_CHANNEL, 2, 2, MONO, false, false, "Main"},
        sMixCase{LRM_LINKED, 3, MAIN_CHANNEL, MAIN_CHANNEL, 3, 3, MONO, false, false, "Main"},
        sMixCase{LRM_LINKED, 4, NO_CHANNEL, NO_CHANNEL, 0, 0, NONE, false, false, nullptr},

        sMixCase{TWO_PAFLS, 3, MAIN_CHANNEL, MAIN_CHANNEL, 3, 3, MONO, false, false, "Main"},
        sMixCase{TWO_PAFLS, 5, NO_CHANNEL, STEREO_PAFL_CHANNEL, 0, 0, NONE, false, false, nullptr},
        sMixCase{TWO_PAFLS, 6, NO_CHANNEL, STEREO_PAFL_CHANNEL, 0, 1, NONE, false, false, nullptr},
        sMixCase{TWO_PAFLS, 7, NO_CHANNEL, STEREO_PAFL_CHANNEL, 0, 1, NONE, false, false, nullptr},
        sMixCase{TWO_PAFLS, 8, MONO_MATRIX_CHANNEL, MONO_MATRIX_CHANNEL, 0, 0, MONO, false, false,
                 "Mono Matrix"},

        // A stereo block that starts on an odd bus pairs n with n + 1, left first.
        sMixCase{ODD_MATRICES, 2, MONO_MATRIX_CHANNEL, MONO_MATRIX_CHANNEL, 2, 2, MONO, false, false,
                 "Mono Matrix"},
        sMixCase{ODD_MATRICES, 3, STEREO_MATRIX_CHANNEL, STEREO_MATRIX_CHANNEL, 0, 0, L, true, true,
                 "Stereo Matrix"},
        sMixCase{ODD_MATRICES, 4, STEREO_MATRIX_CHANNEL, STEREO_MATRIX_CHANNEL, 0, 0, R, true, false,
                 "Stereo Matrix"},
        sMixCase{ODD_MATRICES, 5, NO_CHANNEL, NO_CHANNEL, 0, 0, NONE, false, false, nullptr},
        sMixCase{ODD_AUXES, 2, MONO_FX_SEND_CHANNEL, MONO_FX_SEND_CHANNEL, 0, 0, MONO, false, false, "Mono FX"},
        sMixCase{ODD_AUXES, 3, STEREO_AUX_CHANNEL, STEREO_AUX_CHANNEL, 0, 0, L, true, true, "Stereo Aux"},
        sMixCase{ODD_AUXES, 4, STEREO_AUX_CHANNEL, STEREO_AUX_CHANNEL, 0, 0, R, true, false, "Stereo Aux"},
        sMixCase{ODD_AUXES, 5, STEREO_AUX_CHANNEL, STEREO_AUX_CHANNEL, 1, 1, L, true, true, "Stereo Aux"},
        sMixCase{ODD_AUXES, 6, STEREO_AUX_CHANNEL, STEREO_AUX_CHANNEL, 1, 1, R, true, false, "Stereo Aux"},
        sMixCase{ODD_AUXES, 7, MAIN_CHANNEL, MAIN_CHANNEL, 0, 0, L, true, true, "Main"},
        sMixCase{ODD_AUXES, 8, MAIN_CHANNEL, MAIN_CHANNEL, 0, 0, R, true, false, "Main"},
        sMixCase{ODD_AUXES, 9, NO_CHANNEL, STEREO_PAFL_CHANNEL, 0, 0, NONE, false, false, nullptr},
        sMixCase{ODD_GROUPS, 1, STEREO_GROUP_CHANNEL, STEREO_GROUP_CHANNEL, 0, 0, L, true, true, "Stereo Group"},
        sMixCase{ODD_GROUPS, 2, STEREO_GROUP_CHANNEL, STEREO_GROUP_CHANNEL, 0, 0, R, true, false, "Stereo Group"},
        sMixCase{ODD_GROUPS, 4, STEREO_GROUP_CHANNEL, STEREO_GROUP_CHANNEL, 1, 1, R, true, false, "Stereo Group"},
        sMixCase{ODD_GROUPS, 5, MONO_AUX_CHANNEL, MONO_AUX_CHANNEL, 0, 0, MONO, false, false, "Mono Aux"},
        sMixCase{ODD_GROUPS, 6, STEREO_FX_SEND_CHANNEL, STEREO_FX_SEND_CHANNEL, 0, 0, L, true, true, "Stereo FX"},
        sMixCase{ODD_GROUPS, 8, MAIN_CHANNEL, MAIN_CHANNEL, 0, 0, L, true, true, "Main"},
        sMixCase{ODD_GROUPS, 9, MAIN_CHANNEL, MAIN_CHANNEL, 0, 0, R, true, false, "Main"},
        sMixCase{ODD_GROUPS, 12, MAIN_CHANNEL, MAIN_CHANNEL, 4, 4, L, true, true, "Main"},
        sMixCase{ODD_GROUPS, 13, MAIN_CHANNEL, MAIN_CHANNEL, 4, 4, R, true, false, "Main"}),
    [](const ::testing::TestParamInfo<sMixCase>& info) {
        // Test names must be unique, so a configuration and mix number may appear together in one
        // row only.
        return std::string(kConfigurationNames[info.param.configuration]) + "Mix" + std::to_string(info.param.mix);
    });

TEST(MixNumberCache, SurroundLinkedMainsShareTheNumbersOfTheirLeftBuses)
{
    const sMixerConfigurationSettings settings = Configuration(SURROUND_LINKED);
    // Bus 1 of a linked pair carries its left neighbour's 0, and bus 5 carries 4. Strip numbers
    // therefore skip 1 and 5 instead of closing up.
    const UBYTE expected[] = {0, 0, 2, 3, 4, 4};
    for (UBYTE bus = 0; bus < 6; ++bus)
    {
        // The mains start at 2, behind the two mono groups.
        EXPECT_EQ(expected[bus], settings.mMixNumberCache[2 + bus]) << int(bus);
    }
}

// Every bus of every configuration leads to a strip whose mix number is that
// bus, or the bus on its left for the right side of a stereo strip.
TEST(MixNumberRoundTrip, EveryBusLeadsBackThroughItsStripKey)
{
    for (int which = 0; which < NUMBER_OF_CONFIGURATIONS; ++which)
    {
        const sMixerConfigurationSettings settings = Configuration(eConfiguration(which));
        // The wide counter avoids a wrap at 255, and the queries get the narrowed copy below.
        for (UWORD mix = 0; mix < settings.GetNumberOfMixes(); ++mix)
        {
            const UBYTE m = UBYTE(mix);
            const eChannelStripType type = settings.GetChannelStripTypeIncPAFLFromMixNumber(m);
            // Stops the test at once, because a key without a type could not be looked up in the
            // checks that follow.
            ASSERT_NE(NO_CHANNEL, type) << "configuration " << which << " mix " << mix;
            sChannelStripKey key;
            key.mChannelStripType = type;
            key.mChannelStripTypeNumber = settings.GetChannelStripTypeNumberIncPAFLFromMixNumber(m);
            // A PAFL pair's right bus follows a bus of the same pair.
            const bool rightOfPair =
                type == STEREO_PAFL_CHANNEL
                    ? m > 0 && settings.GetChannelStripTypeIncPAFLFromMixNumber(UBYTE(m - 1)) == STEREO_PAFL_CHANNEL &&
                          settings.GetChannelStripTypeNumberIncPAFLFromMixNumber(UBYTE(m - 1)) == key.mChannelStripTypeNumber
                    : settings.IsMixChannelStereo(m) && !settings.IsMixChannelStereoLHS(m);
            // Bus 5 of the two-PAFL desk follows bus 4 of the same pair, so its strip leads back
            // to 4. Bus 6 follows a bus of the other pair and leads to itself. Unlinked mains are
            // mono and lead to themselves as well.
            EXPECT_EQ(rightOfPair ? m - 1 : m, settings.GetNumberOfMixChannel(key))
                << "configuration " << which << " mix " << mix;
        }
        // The first bus after the last strip must have no type, so the layout is neither too short
        // nor too long.
        EXPECT_EQ(NO_CHANNEL, settings.GetChannelStripTypeIncPAFLFromMixNumber(UBYTE(settings.GetNumberOfMixes())))
            << "configuration " << which;
    }
}

TEST(MixNumberCache, FollowsUpdateCacheNotTheCounts)
{
    // Mono groups lie at the front of the bus order, so changing their count moves every other
    // block.
    sMixerConfigurationSettings settings = Configuration(FULL_DESK);
    // Two more mono groups move every later bus up by two; the cache lags until rebuilt.
    settings.mNumberOfMonoGroups = 6;
    // The key takes its number from the cache, and the internal query counts it out from the
    // settings. Bus 13 was mono aux 3; with six mono groups the auxes start at 6 + 4 + 2 = 12, so
    // it is now aux 1. Until UpdateCache() runs, the two disagree.
    EXPECT_EQ(3, settings.GetChannelStripKeyFromMixNumber(13).mChannelStripTypeNumber);
    EXPECT_EQ(1, settings.GetChannelStripTypeNumberFromMixNumberInternal(13));
    settings.UpdateCache();
    EXPECT_EQ(1, settings.GetChannelStripKeyFromMixNumber(13).mChannelStripTypeNumber);
}

// ---------------------------------------------------------------- strip to mix number

struct sStripCase
{
    eConfiguration configuration;
    eChannelStripType type;
    UBYTE number;
    // The left bus for a stereo strip: stereo group 1 of the full desk is 4 + 2 * 1 = 6.
    UBYTE mix;
    bool exists;
};

TEST_F(MixerConfigurationTraces, StripsOfTheConfigurationHaveTheirBusInTheBusOrder)
{
    // Main numbers count buses here, even on a linked desk: main 1 of the aux desk gives bus 21
    // and main 5 of the linked surround desk gives bus 7, although both are right sides and not
    // strips of their own.
    const sStripCase cases[] = {
        {AUX_DESK, MONO_GROUP_CHANNEL, 0, 0, true},
        {AUX_DESK, MONO_GROUP_CHANNEL, 9, 9, true},
        {AUX_DESK, MONO_AUX_CHANNEL, 0, 10, true},
        {AUX_DESK, MAIN_CHANNEL, 0, 20, true},
        {AUX_DESK, MAIN_CHANNEL, 1, 21, true},
        {FULL_DESK, STEREO_GROUP_CHANNEL, 1, 6, true},
        {FULL_DESK, MONO_FX_SEND_CHANNEL, 1, 9, true},
        {FULL_DESK, MONO_AUX_CHANNEL, 3, 13, true},
        {FULL_DESK, STEREO_FX_SEND_CHANNEL, 0, 14, true},
        {FULL_DESK, STEREO_AUX_CHANNEL, 1, 20, true},
        {FULL_DESK, MAIN_CHANNEL, 1, 23, true},
        {FULL_DESK, MONO_MATRIX_CHANNEL, 1, 27, true},
        {FULL_DESK, STEREO_MATRIX_CHANNEL, 1, 30, true},
        {SURROUND_LINKED, MAIN_CHANNEL, 5, 7, true},
        {SURROUND_LINKED, STEREO_MATRIX_CHANNEL, 0, 8, true},
        {LRM_LINKED, MAIN_CHANNEL, 2, 2, true},
        {TWO_PAFLS, MONO_MATRIX_CHANNEL, 0, 8, true},
    };
    for (const sStripCase& c : cases)
    {
        const sMixerConfigurationSettings settings = Configuration(c.configuration);
        sChannelStripKey key;
        key.mChannelStripType = c.type;
        key.mChannelStripTypeNumber = c.number;
        const std::string where =
            "configuration " + std::to_string(c.configuration) + " type " + std::to_string(c.type) + " number " +
            std::to_string(c.number);
        // All three queries come in two forms, with type and number or with a key, and for a strip
        // that exists they must agree.
        EXPECT_EQ(c.mix, settings.GetNumberOfMixChannel(c.type, c.number)) << where;
        EXPECT_EQ(c.mix, settings.GetNumberOfMixChannel(key)) << where;
        EXPECT_EQ(c.mix, settings.GetBusNumberForMix(c.type, c.number)) << where;
        EXPECT_EQ(c.mix, settings.GetBusNumberForMix(key)) << where;
        EXPECT_TRUE(settings.DoesMixChannelExist(c.type, c.number)) << where;
        EXPECT_TRUE(settings.DoesMixChannelExist(key)) << where;
    }
    // None of the six calls may report anything for an existing strip.
    EXPECT_EQ(0, mRecorder.Total()) << mRecorder.Take();
}

TEST_F(MixerConfigurationTraces, PAFLBusesHaveMixNumbersButNoBusNumber)
{
    const sMixerConfigurationSettings auxDesk = Configuration(AUX_DESK);
    // 10 groups + 10 auxes + 2 mains put the PAFL pair on bus 22. A second PAFL that is not
    // configured gives 255, without a trace.
    EXPECT_EQ(22, auxDesk.GetNumberOfMixChannel(STEREO_PAFL_CHANNEL, 0));
    EXPECT_EQ(255, auxDesk.GetNumberOfMixChannel(STEREO_PAFL_CHANNEL, 1));
    const sMixerConfigurationSettings twoPAFLs = Configuration(TWO_PAFLS);
    // The first pair starts after four main buses, so the second starts at 4 + 2 = 6.
    EXPECT_EQ(6, twoPAFLs.GetNumberOfMixChannel(STEREO_PAFL_CHANNEL, 1));
    EXPECT_EQ(0, mRecorder.Total()) << mRecorder.Take();

    // The existence and bus queries do not handle PAFL strips, even when one is configured. They
    // give false and 0, each with its own trace.
    EXPECT_FALSE(auxDesk.DoesMixChannelExist(STEREO_PAFL_CHANNEL, 0));
    // The closing tab ends the number, so a trace for a type such as 170 would not match.
    EXPECT_EQ(1, mRecorder.Count("ERROR: Checking Mix exists for unhandled type 17\t")) << mRecorder.Take();
    // The Take() after << runs only when an expectation fails, so a passing check leaves the
    // traces in place. They are cleared here before the next call is judged.
    mRecorder.Take();
    EXPECT_EQ(0, auxDesk.GetBusNumberForMix(STEREO_PAFL_CHANNEL, 0));
    EXPECT_EQ(1, mRecorder.Count("ERROR: Asked for a bus for an invalid channel strip type: 17\t"))
        << mRecorder.Take();
}

// Strips the configuration lacks and types that own no buses: neutral answers, traced where asked.
struct sMissingCase
{
    eConfiguration configuration;
    eChannelStripType type;
    UBYTE number;
    const char* mixTrace;    // from GetNumberOfMixChannel, which gives 255
    const char* existsTrace; // from DoesMixChannelExist, which gives false
    const char* busTrace;    // from GetBusNumberForMix, which gives 0
};

TEST_F(MixerConfigurationTraces, MissingStripsGiveNeutralAnswersWithTheirTraces)
{
    // Only the start of each text, up to the point where type and number would follow, so one
    // constant serves all rows.
    const char* const kNotThere = "ERROR: Asking for the Bus for a channel that doesn't exist. ChannelStripType: ";
    const char* const kNoBusType = "ERROR: Asked for a bus for an invalid channel strip type: ";
    const char* const kNotValid = "ERROR: Not Valid Function for this type of channel: ";
    const char* const kUnhandled = "ERROR: Checking Mix exists for unhandled type ";
    // The first rows are kinds that can have buses but lack this strip: the first two queries
    // answer quietly and only the bus query reports. NO_CHANNEL already gives a trace at the mix
    // number. Inputs, DCAs and the like are refused by all three, as is the unknown type 40.
    const sMissingCase cases[] = {
        {AUX_DESK, MONO_GROUP_CHANNEL, 10, nullptr, nullptr, kNotThere},
        {AUX_DESK, MONO_MATRIX_CHANNEL, 0, nullptr, nullptr, kNotThere},
        {FULL_DESK, STEREO_MATRIX_CHANNEL, 2, nullptr, nullptr, kNotThere},
        {FULL_DESK, MAIN_CHANNEL, 2, nullptr, nullptr, kNotThere},
        {FULL_DESK, NO_CHANNEL, 0, kNotValid, nullptr, kNotThere},
        {FULL_DESK, MONO_WEDGE_CHANNEL, 0, nullptr, nullptr, kNotThere},
        {FULL_DESK, STEREO_IEM_CHANNEL, 1, nullptr, nullptr, kNotThere},
        {FULL_DESK, INPUT_CHANNEL, 0, kNotValid, kUnhandled, kNoBusType},
        {FULL_DESK, FX_RETURN_CHANNEL, 0, kNotValid, kUnhandled, kNoBusType},
        {FULL_DESK, DCA_CHANNEL, 0, kNotValid, kUnhandled, kNoBusType},
        {FULL_DESK, MIDI_CHANNEL, 0, kNotValid, kUnhandled, kNoBusType},
        {FULL_DESK, MONO_PAFL_CHANNEL, 0, "ERROR: MONO_PAFL_CHANNEL - doesn't currently exist", kUnhandled,
         kNoBusType},
        {FULL_DESK, eChannelStripType(40), 0, kNotValid, kUnhandled, kNoBusType},
    };
    for (const sMissingCase& c : cases)
    {
        const sMixerConfigurationSettings settings = Configuration(c.configuration);
        const std::string where = "type " + std::to_string(c.type) + " number " + std::to_string(c.number);
        // A null trace means that the call must be silent. The total is checked before the text,
        // so an additional trace with other wording fails too, and the recorder is emptied for the
        // next call.
        const auto expectOnly = [&](const char* trace, const char* call) {
            EXPECT_EQ(trace == nullptr ? 0 : 1, mRecorder.Total()) << where << " " << call << "\n" << mRecorder.Take();
            if (trace != nullptr)
            {
                EXPECT_EQ(1, mRecorder.Count(trace)) << where << " " << call << "\n" << mRecorder.Take();
            }
            mRecorder.Take();
        };

        // The neutral answers differ: 255 from the mix number query, 0 from the bus query. Since 0
        // is also a real bus, a caller cannot recognise a missing strip by that value alone.
        EXPECT_EQ(255, settings.GetNumberOfMixChannel(c.type, c.number)) << where;
        expectOnly(c.mixTrace, "GetNumberOfMixChannel");
        EXPECT_FALSE(settings.DoesMixChannelExist(c.type, c.number)) << where;
        expectOnly(c.existsTrace, "DoesMixChannelExist");
        EXPECT_EQ(0, settings.GetBusNumberForMix(c.type, c.number)) << where;
        expectOnly(c.busTrace, "GetBusNumberForMix");
    }
}

TEST_F(MixerConfigurationTraces, ModeNoneHasNoMainStrip)
{
    // The link flag is set on purpose: without main buses it must not bring a main strip into
    // being.
    const sMixerConfigurationSettings settings = Make(Counts(2, 0, 0, 0, 2, 0, 0, 0, 0, nMixerConfig::NONE, true));
    EXPECT_EQ(255, settings.GetNumberOfMixChannel(MAIN_CHANNEL, 0));
    EXPECT_FALSE(settings.DoesMixChannelExist(MAIN_CHANNEL, 0));
    EXPECT_EQ(0, mRecorder.Total()) << mRecorder.Take();
    EXPECT_EQ(0, settings.GetBusNumberForMix(MAIN_CHANNEL, 0));
    EXPECT_EQ(1, mRecorder.Count("ERROR: Asking for the Bus for a channel that doesn't exist. ChannelStripType: 8 "
                                 "ChannelStripTypeNumber: 0\t"))
        << mRecorder.Take();
    EXPECT_FALSE(settings.IsMainChannelStripNumberValid(0));
    // 2 groups + 2 auxes, with nothing added for mains.
    EXPECT_EQ(4, settings.GetNumberOfMixes());
}

// ---------------------------------------------------------------- counts

TEST_F(MixerConfigurationTraces, MainBusCountsFollowTheMode)
{
    struct sModeCase
    {
        int mode;
        // Buses the mode takes up in the layout; active counts those in use. They differ for the
        // modes of three channels, which still take four buses.
        UBYTE buses;
        UBYTE active;
    };
    // Covers the modes 0 to 6 in order. Only mode 1, with two buses, and mode 5, with six, use all
    // the buses they take.
    const sModeCase cases[] = {{0, 0, 0}, {1, 2, 2}, {2, 4, 3}, {3, 4, 3}, {4, 4, 3}, {5, 6, 6}, {6, 4, 3}};
    for (const sModeCase& c : cases)
    {
        sMixerConfigurationSettings settings;
        settings.mMainMixMode = nMixerConfig::eMainMixMode(c.mode);
        // The static form answers for a mode without a configuration, and the member form must
        // match it.
        EXPECT_EQ(c.buses, sMixerConfigurationSettings::GetNumberOfMainMixChannels(settings.mMainMixMode)) << c.mode;
        EXPECT_EQ(c.buses, settings.GetNumberOfMainMixChannels()) << c.mode;
        EXPECT_EQ(c.active, settings.GetNumberOfActiveMainMixChannels()) << c.mode;
        // The count by strip type gives active mains and not buses, so it cannot be used to place
        // the blocks behind the mains.
        EXPECT_EQ(c.active, settings.GetNumberOfChannels(MAIN_CHANNEL)) << c.mode;
    }
    EXPECT_EQ(0, mRecorder.Total()) << mRecorder.Take();
}

TEST_F(MixerConfigurationTraces, UnknownModeCountsAsNoMainBusesAndIsReported)
{
    // 7 is the first value above the known modes.
    EXPECT_EQ(0, sMixerConfigurationSettings::GetNumberOfMainMixChannels(nMixerConfig::eMainMixMode(7)));
    EXPECT_EQ(1, mRecorder.Count("ERROR: Unknown Main Mix Mode 7\t")) << mRecorder.Take();
    mRecorder.Take();

    sMixerConfigurationSettings settings = Make(Counts(2, 0, 0, 0, 0, 0, 2, 0, 0, nMixerConfig::eMainMixMode(9), true));
    // One report for the whole cache.
    EXPECT_EQ(1, mRecorder.Count("ERROR: Unknown Main Mix Mode 9\t")) << mRecorder.Take();
    EXPECT_EQ(1, mRecorder.Total()) << mRecorder.Take();
    mRecorder.Take();

    EXPECT_EQ(0, settings.GetNumberOfActiveMainMixChannels());
    // The unknown mode takes no buses, so the matrices follow straight after the two groups: bus 2
    // is matrix 0 and bus 3 is matrix 1.
    EXPECT_EQ(MONO_MATRIX_CHANNEL, settings.GetChannelStripTypeFromMixNumber(2));
    EXPECT_EQ(1, settings.mMixNumberCache[3]);
    EXPECT_EQ(4, settings.GetNumberOfMixes());
    EXPECT_FALSE(settings.IsMainChannelStripNumberValid(0));
    // Four of the checks above make a query that needs the main count, and each reports once.
    // Reading the cache entry directly calls nothing and adds no trace.
    EXPECT_EQ(4, mRecorder.Count("ERROR: Unknown Main Mix Mode 9\t")) << mRecorder.Take();
    mRecorder.Take();

    // Buses before the mains need no main count.
    EXPECT_EQ(MONO_GROUP_CHANNEL, settings.GetChannelStripTypeFromMixNumber(1));
    EXPECT_EQ(1, settings.GetNumberOfMixChannel(MONO_GROUP_CHANNEL, 1));
    EXPECT_EQ(0, mRecorder.Total()) << mRecorder.Take();
}

TEST_F(MixerConfigurationTraces, StripCountsPerType)
{
    // Every count is different, so a query that reads the wrong field shows, apart from the mono
    // FX sends and the mains, which are both 3.
    const sMixerConfigurationSettings settings = Make(Counts(1, 2, 3, 4, 5, 6, 7, 8, 2, nMixerConfig::LRM, true));
    struct sCountCase
    {
        eChannelStripType type;
        UBYTE count;
    };
    // Wedges and IEMs give 255 without a trace, unlike the types in the loop further down, which
    // give 255 and report it.
    const sCountCase cases[] = {
        {MONO_GROUP_CHANNEL, 1},  {STEREO_GROUP_CHANNEL, 2},  {MONO_FX_SEND_CHANNEL, 3},  {STEREO_FX_SEND_CHANNEL, 4},
        {MONO_AUX_CHANNEL, 5},    {STEREO_AUX_CHANNEL, 6},    {MONO_MATRIX_CHANNEL, 7},   {STEREO_MATRIX_CHANNEL, 8},
        {MAIN_CHANNEL, 3},        {MONO_WEDGE_CHANNEL, 255},  {STEREO_IEM_CHANNEL, 255},
    };
    for (const sCountCase& c : cases)
    {
        EXPECT_EQ(c.count, settings.GetNumberOfChannels(c.type)) << c.type;
    }
    EXPECT_EQ(0, mRecorder.Total()) << mRecorder.Take();

    for (eChannelStripType type : {NO_CHANNEL, INPUT_CHANNEL, FX_RETURN_CHANNEL, DCA_CHANNEL, MIDI_CHANNEL,
                                   MONO_PAFL_CHANNEL, STEREO_PAFL_CHANNEL})
    {
        EXPECT_EQ(255, settings.GetNumberOfChannels(type)) << type;
        EXPECT_EQ(1, mRecorder.Count("ERROR: Not Valid Function for this type of channel: " + std::to_string(type) +
                                     "\t"))
            << mRecorder.Take();
        mRecorder.Take();
    }
    // 1 + 3 + 5 + 7 + 4 mains + 2 * (2 + 4 + 6 + 2 + 8)
    EXPECT_EQ(64, settings.GetNumberOfMixes());
}

TEST(MainStrips, LinkedPairsAreOneStripNamedByTheLeftBus)
{
    struct sValidCase
    {
        nMixerConfig::eMainMixMode mode;
        bool stereoLR;
        // Indexed by main number. The right side of a linked pair is false, since it has no strip
        // of its own.
        bool valid[6];
    };
    // Linking affects the first pair, and in 5.1 also mains 4 and 5, so 1 and 5 drop out there.
    // The fourth bus of a three-channel mode is no valid strip, linked or not.
    const sValidCase cases[] = {
        {nMixerConfig::NONE, true, {false, false, false, false, false, false}},
        {nMixerConfig::LR, false, {true, true, false, false, false, false}},
        {nMixerConfig::LR, true, {true, false, false, false, false, false}},
        {nMixerConfig::LRM, true, {true, false, true, false, false, false}},
        {nMixerConfig::LCR_PLUS, false, {true, true, true, false, false, false}},
        {nMixerConfig::SURR_5P1, false, {true, true, true, true, true, true}},
        {nMixerConfig::SURR_5P1, true, {true, false, true, true, true, false}},
    };
    for (const sValidCase& c : cases)
    {
        const sMixerConfigurationSettings settings = Make(Counts(0, 0, 0, 0, 0, 0, 0, 0, 0, c.mode, c.stereoLR));
        for (UBYTE strip = 0; strip < 6; ++strip)
        {
            EXPECT_EQ(c.valid[strip], settings.IsMainChannelStripNumberValid(strip))
                << "mode " << int(c.mode) << " linked " << c.stereoLR << " strip " << int(strip);
        }
        // No mode has more than six main buses, so 6 is beyond them all.
        EXPECT_FALSE(settings.IsMainChannelStripNumberValid(6));
    }
}

TEST(Validity, AtMostTwelveFXSendsFortyTwoBusesTwoPAFLsAndAKnownMode)
{
    struct sValidityCase
    {
        sCounts counts;
        bool valid;
    };
    // The cases lie on both sides of each limit. 40 groups + 2 mains make 42 buses and pass, 41 +
    // 2 do not. 30 + 6 mains + 3 stereo matrices make 42, and one more mono matrix is too many. FX
    // sends are limited by strips: 13 stereo sends take just 26 buses and are still refused.
    const sValidityCase cases[] = {
        {Counts(0, 0, 0, 0, 0, 0, 0, 0, 0, nMixerConfig::NONE, false), true},
        {Counts(0, 0, 6, 7, 0, 0, 0, 0, 0, nMixerConfig::NONE, false), false},
        {Counts(0, 0, 6, 6, 0, 0, 0, 0, 0, nMixerConfig::NONE, false), true},
        {Counts(0, 0, 12, 0, 0, 0, 0, 0, 0, nMixerConfig::NONE, false), true},
        {Counts(0, 0, 0, 13, 0, 0, 0, 0, 0, nMixerConfig::NONE, false), false},
        {Counts(40, 0, 0, 0, 0, 0, 0, 0, 0, nMixerConfig::LR, false), true},
        {Counts(41, 0, 0, 0, 0, 0, 0, 0, 0, nMixerConfig::LR, false), false},
        {Counts(38, 0, 0, 0, 0, 0, 0, 0, 1, nMixerConfig::LR, false), true},
        {Counts(38, 0, 0, 0, 0, 0, 0, 0, 2, nMixerConfig::LR, false), false},
        {Counts(30, 0, 0, 0, 0, 0, 0, 3, 0, nMixerConfig::SURR_5P1, false), true},
        {Counts(30, 0, 0, 0, 0, 0, 1, 3, 0, nMixerConfig::SURR_5P1, false), false},
        {Counts(0, 21, 0, 0, 0, 0, 0, 0, 0, nMixerConfig::NONE, false), true},
        {Counts(0, 21, 0, 0, 0, 0, 0, 0, 0, nMixerConfig::LR, false), false},
        // Two PAFL buses at most, however few the other buses.
        {Counts(2, 0, 0, 0, 0, 0, 0, 0, 2, nMixerConfig::LR, false), true},
        {Counts(2, 0, 0, 0, 0, 0, 0, 0, 3, nMixerConfig::LR, false), false},
        {Counts(0, 0, 0, 0, 0, 0, 0, 0, 255, nMixerConfig::NONE, false), false},
        // A mode above 6 has no main count, so the buses alone would pass.
        {Counts(2, 0, 0, 0, 0, 0, 0, 0, 1, nMixerConfig::LCR_PLUS, false), true},
        {Counts(2, 0, 0, 0, 0, 0, 0, 0, 1, nMixerConfig::eMainMixMode(7), false), false},
        {Counts(0, 0, 0, 0, 0, 0, 0, 0, 0, nMixerConfig::eMainMixMode(255), false), false},
        // Far more mixes than the 56 the engine has.
        {Counts(255, 255, 0, 0, 255, 255, 255, 255, 2, nMixerConfig::LR, true), false},
        {Counts(20, 0, 0, 0, 20, 0, 10, 0, 1, nMixerConfig::LR, true), false},
    };
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i)
    {
        // The index in the message counts from 0 in the table above. Make() builds a cache for
        // invalid counts too, as IsValid() is asked only afterwards.
        EXPECT_EQ(cases[i].valid, Make(cases[i].counts).IsValid()) << "case " << i;
    }
}

TEST_F(MixerConfigurationTraces, FXNumbersRunAcrossMonoThenStereoSends)
{
    // Two mono and three stereo sends give FX numbers 0 to 4, so number 4 is stereo send 4 - 2 =
    // 2.
    const sMixerConfigurationSettings settings = Make(Counts(0, 0, 2, 3, 0, 0, 0, 0, 0, nMixerConfig::LR, false));
    struct sFXCase
    {
        UBYTE fx;
        eChannelStripType type;
        UBYTE number;
    };
    const sFXCase cases[] = {
        {0, MONO_FX_SEND_CHANNEL, 0},   {1, MONO_FX_SEND_CHANNEL, 1},   {2, STEREO_FX_SEND_CHANNEL, 0},
        {4, STEREO_FX_SEND_CHANNEL, 2},
    };
    for (const sFXCase& c : cases)
    {
        const sChannelStripKey key = settings.GetChannelStripKeyFromFXNumber(c.fx);
        EXPECT_EQ(c.type, key.mChannelStripType) << int(c.fx);
        EXPECT_EQ(c.number, key.mChannelStripTypeNumber) << int(c.fx);
        // The way back adds the mono sends again, so the two conversions undo each other.
        EXPECT_EQ(c.fx, settings.GetFXNumberFromChannelStripKey(key)) << int(c.fx);
    }
    // 5 is the first number past the sends. Such numbers give an empty key and no trace, unlike
    // the opposite conversion below.
    for (UBYTE fx : {UBYTE(5), UBYTE(12), UBYTE(255)})
    {
        const sChannelStripKey key = settings.GetChannelStripKeyFromFXNumber(fx);
        EXPECT_EQ(NO_CHANNEL, key.mChannelStripType) << int(fx);
        EXPECT_EQ(0, key.mChannelStripTypeNumber) << int(fx);
    }
    EXPECT_EQ(0, mRecorder.Total()) << mRecorder.Take();

    sChannelStripKey aux;
    aux.mChannelStripType = MONO_AUX_CHANNEL;
    aux.mChannelStripTypeNumber = 1;
    // 0 is also the number of the first FX send, so only the trace shows that a mono aux was
    // refused.
    EXPECT_EQ(0, settings.GetFXNumberFromChannelStripKey(aux));
    EXPECT_EQ(1, mRecorder.Count("ERROR: Asking for FX Number for a channel that isn't FX Send\t")) << mRecorder.Take();
}

// ---------------------------------------------------------------- equality

TEST(MixerConfigurationEquality, ComparesTheElevenSettingsButNotTheCache)
{
    const sMixerConfigurationSettings base = Distinct();
    sMixerConfigurationSettings copy = base;
    // Changes the first and the last cache entry, which must not count, since the cache is derived
    // from the settings.
    copy.mMixNumberCache[0] = 99;
    copy.mMixNumberCache[55] = 99;
    EXPECT_TRUE(copy == base);
    EXPECT_FALSE(copy != base);

    // Member pointers let the loop change one count at a time. The mode and the link flag have
    // other types and are tried separately below. A setting added to the comparison belongs here
    // too.
    UBYTE sMixerConfigurationSettings::*const counts[] = {
        &sMixerConfigurationSettings::mNumberOfMonoGroups,     &sMixerConfigurationSettings::mNumberOfStereoGroups,
        &sMixerConfigurationSettings::mNumberOfMonoFXSends,    &sMixerConfigurationSettings::mNumberOfStereoFXSends,
        &sMixerConfigurationSettings::mNumberOfMonoAuxes,      &sMixerConfigurationSettings::mNumberOfStereoAuxes,
        &sMixerConfigurationSettings::mNumberOfMonoMatrices,   &sMixerConfigurationSettings::mNumberOfStereoMatrices,
        &sMixerConfigurationSettings::mNumberOfPAFLs,
    };
    for (size_t i = 0; i < sizeof(counts) / sizeof(counts[0]); ++i)
    {
        // A fresh copy for each count, so that one difference alone has to make the two unequal.
        sMixerConfigurationSettings changed = base;
        ++(changed.*counts[i]);
        EXPECT_TRUE(changed != base) << "count " << i;
        EXPECT_FALSE(changed == base) << "count " << i;
    }
    sMixerConfigurationSettings otherMode = base;
    otherMode.mMainMixMode = nMixerConfig::LCR_PLUS;
    EXPECT_TRUE(otherMode != base);
    sMixerConfigurationSettings otherFlag = base;
    otherFlag.mStereoLRChannels = false;
    EXPECT_TRUE(otherFlag != base);
}

TEST(MixerConfigurationDefaults, StartEmptyWithTheCacheBuilt)
{
    // Made without Make(), so this shows the constructor's own state: all cache entries are 0 and
    // the empty configuration is valid.
    const sMixerConfigurationSettings settings;
    EXPECT_EQ(0, settings.GetNumberOfMixes());
    EXPECT_EQ(nMixerConfig::NONE, settings.mMainMixMode);
    EXPECT_FALSE(settings.mStereoLRChannels);
    for (UBYTE entry : settings.mMixNumberCache)
    {
        EXPECT_EQ(0, entry);
    }
    EXPECT_TRUE(settings.IsValid());
}

// ---------------------------------------------------------------- wire form

TEST(MixerConfigurationWireForm, PacksTheElevenBytesAtTheOffsetAndNothingElse)
{
    const sMixerConfigurationSettings settings = Distinct();
    // Leaves three bytes in front of the data and two behind it, which must keep their fill.
    cJVNetMessage message = FilledMessage(16, 0xEE);
    // The result is the offset behind the last byte written, 3 + 11 = 14, ready for whatever is
    // packed next.
    EXPECT_EQ(14, settings.PackJVNetMessage(message, 3));
    // The message order is the eight counts, then mode, link flag and PAFLs. Mono matrices come
    // before stereo ones, and the mode before the flag, both the other way round from the file
    // form.
    const std::vector<UBYTE> expected = {0xEE, 0xEE, 0xEE, 11, 12, 13, 14, 15, 16, 17, 18, 4, 1, 2, 0xEE, 0xEE};
    EXPECT_EQ(expected, DataOf(message));
    EXPECT_EQ(11, sMixerConfigurationSettings::GetJVNetMessageLength());
}

TEST(MixerConfigurationWireForm, UnpackTakesTheValuesAndRebuildsTheCache)
{
    const sMixerConfigurationSettings sent = Configuration(SURROUND_LINKED);
    // 13 bytes are just enough for 11 at offset 2.
    cJVNetMessage message = FilledMessage(13, 0);
    sent.PackJVNetMessage(message, 2);

    // Starts as a different desk, so a value or cache entry that is not replaced is noticed.
    sMixerConfigurationSettings received = Configuration(FULL_DESK);
    EXPECT_EQ(13, received.UnpackJVNetMessage(message, 2));
    EXPECT_TRUE(received == sent);
    // The cache is not part of the message and equality ignores it, so it has to be compared byte
    // by byte to show that the receiver rebuilt it.
    EXPECT_EQ(0, memcmp(sent.mMixNumberCache, received.mMixNumberCache, sizeof(sent.mMixNumberCache)));

    // Unlinked mains travel as a zero flag byte.
    sMixerConfigurationSettings unlinked = sent;
    // No UpdateCache() is needed before packing, because only the settings are sent.
    unlinked.mStereoLRChannels = false;
    unlinked.PackJVNetMessage(message, 0);
    // Byte 9 is the link flag: eight counts and the mode come before it.
    EXPECT_EQ(0, message.GetDataBufferUBYTE(9));
    received.UnpackJVNetMessage(message, 0);
    EXPECT_FALSE(received.mStereoLRChannels);
    // Bus 7 is the sixth main, behind the two groups. Unlinked it has its own number, 5; with the
    // old linked cache it would still read 4.
    EXPECT_EQ(5, received.mMixNumberCache[7]);
}

TEST_F(MixerConfigurationTraces, UnpackRefusesDataTooShortAndKeepsTheConfiguration)
{
    const sMixerConfigurationSettings before = Configuration(FULL_DESK);
    sMixerConfigurationSettings settings = before;
    // 12 bytes at offset 2 leave 10, one too few. The fill of 1 would change the settings if even
    // part of it were taken.
    const cJVNetMessage message = FilledMessage(12, 1);
    settings.UnpackJVNetMessage(message, 2);
    EXPECT_TRUE(settings == before);
    // The refusal must leave the cache alone as well, which the comparison above does not cover.
    EXPECT_EQ(0, memcmp(before.mMixNumberCache, settings.mMixNumberCache, sizeof(before.mMixNumberCache)));
    EXPECT_EQ(1, mRecorder.Count("Mixer configuration needs 11 bytes at offset 2, the message holds 12"))
        << mRecorder.Take();
}

// ---------------------------------------------------------------- file form

TEST(MixerConfigurationFileForm, WritesVersionFieldsInFileOrderAndSentinel)
{
    QBuffer buffer;
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    buffer << Distinct();
    // Version 1, the eleven settings and the sentinel 23 make 13 bytes. The file puts the link
    // flag before the mode and the stereo matrices, 18, before the mono ones, 17.
    EXPECT_EQ(Bytes({1, 11, 12, 13, 14, 15, 16, 1, 4, 18, 17, 2, 23}), buffer.data());
}

TEST(MixerConfigurationFileForm, ConfigurationsReadBackFromARealFileInTurn)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("mixer.cfg");
    const sMixerConfigurationSettings first = Configuration(SURROUND_LINKED);
    const sMixerConfigurationSettings second = Configuration(FULL_DESK);
    {
        // The file is closed at the end of this block, so both configurations are written out
        // before it is opened again for reading.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file << first;
        file << second;
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Two records of 13 bytes, with nothing before or between them.
    EXPECT_EQ(26, file.size());
    sMixerConfigurationSettings readFirst;
    sMixerConfigurationSettings readSecond;
    file >> readFirst;
    // This works only if the first read consumed exactly its own 13 bytes, sentinel included.
    file >> readSecond;
    EXPECT_TRUE(readFirst == first);
    EXPECT_TRUE(readSecond == second);
    EXPECT_EQ(0, memcmp(first.mMixNumberCache, readFirst.mMixNumberCache, sizeof(first.mMixNumberCache)));
    EXPECT_EQ(0, memcmp(second.mMixNumberCache, readSecond.mMixNumberCache, sizeof(second.mMixNumberCache)));
    EXPECT_TRUE(file.atEnd());
}

struct sFileReadCase
{
    const char* what;
    QByteArray data;
    const char* trace;
    bool takesValues; // else the fields stay as they were
    int fieldsRead;   // of the twelve after the version byte, when values are taken
};

TEST_F(MixerConfigurationTraces, FileReadFaultsAreReportedAndTheCacheIsRebuilt)
{
    // A wrong version or an empty file changes nothing, but a wrong sentinel is found only after
    // all values have been taken. In a short file the fields before the end are kept: 6 bytes are
    // the version and five counts, so the stereo auxes stay as they were.
    const sFileReadCase cases[] = {
        {"wrong version", Bytes({2, 11, 12, 13, 14, 15, 16, 1, 4, 18, 17, 2, 23}),
         "ERROR: Invalid Mixer Configuration Settings Version: 2\t", false, 0},
        {"empty", QByteArray(), "ERROR: Mixer Configuration Settings missing", false, 0},
        {"wrong sentinel", Bytes({1, 11, 12, 13, 14, 15, 16, 1, 4, 18, 17, 2, 24}),
         "ERROR: Unexpected Mixer Configuration Data sentinel: 24\t", true, 12},
        {"cut short", Bytes({1, 11, 12, 13, 14, 15}), "ERROR: Mixer Configuration Settings end after 6 of 13 bytes",
         true, 5},
        {"only the version", Bytes({1}), "ERROR: Mixer Configuration Settings end after 1 of 13 bytes", true, 0},
        {"sentinel missing", Bytes({1, 11, 12, 13, 14, 15, 16, 1, 4, 18, 17, 2}),
         "ERROR: Mixer Configuration Settings end after 12 of 13 bytes", true, 11},
    };
    const sMixerConfigurationSettings file = Distinct();
    for (const sFileReadCase& c : cases)
    {
        // Its values differ from those in the file, so each field shows whether it was read or
        // kept.
        sMixerConfigurationSettings settings = Configuration(AUX_DESK);
        const sMixerConfigurationSettings before = settings;
        // A stale cache shows whether the reader rebuilds it.
        memset(settings.mMixNumberCache, 77, sizeof(settings.mMixNumberCache));

        // The buffer needs a changeable array, and the cases are const.
        QByteArray data = c.data;
        QBuffer buffer(&data);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        buffer >> settings;

        // Each fault gives one trace only. A short file, for instance, must not also complain
        // about the sentinel.
        EXPECT_EQ(1, mRecorder.Total()) << c.what << "\n" << mRecorder.Take();
        EXPECT_EQ(1, mRecorder.Count(c.trace)) << c.what << "\n" << mRecorder.Take();
        mRecorder.Take();

        // The expectation begins with the old values and takes over as many fields as the file
        // held, in file order.
        sMixerConfigurationSettings expected = before;
        if (c.takesValues)
        {
            // The file's order: G1 G2 F1 F2 A1 A2 flag mode X2 X1 P.
            UBYTE* const counts[] = {&expected.mNumberOfMonoGroups,   &expected.mNumberOfStereoGroups,
                                     &expected.mNumberOfMonoFXSends,  &expected.mNumberOfStereoFXSends,
                                     &expected.mNumberOfMonoAuxes,    &expected.mNumberOfStereoAuxes};
            const UBYTE* const fileCounts[] = {&file.mNumberOfMonoGroups,  &file.mNumberOfStereoGroups,
                                               &file.mNumberOfMonoFXSends, &file.mNumberOfStereoFXSends,
                                               &file.mNumberOfMonoAuxes,   &file.mNumberOfStereoAuxes};
            // The first six fields are plain counts. With five fields read, the loop stops before
            // the stereo auxes.
            for (int i = 0; i < 6 && i < c.fieldsRead; ++i)
            {
                *counts[i] = *fileCounts[i];
            }
            // The seventh to eleventh fields follow one by one, each only if the file reached it.
            // A count of 12 includes the sentinel, which sets nothing.
            if (c.fieldsRead > 6)
            {
                expected.mStereoLRChannels = file.mStereoLRChannels;
            }
            if (c.fieldsRead > 7)
            {
                expected.mMainMixMode = file.mMainMixMode;
            }
            if (c.fieldsRead > 8)
            {
                expected.mNumberOfStereoMatrices = file.mNumberOfStereoMatrices;
            }
            if (c.fieldsRead > 9)
            {
                expected.mNumberOfMonoMatrices = file.mNumberOfMonoMatrices;
            }
            if (c.fieldsRead > 10)
            {
                expected.mNumberOfPAFLs = file.mNumberOfPAFLs;
            }
            // Partly read settings also need a cache that fits the mixture. Where nothing was
            // taken, the copy still has the cache that matches its old values.
            expected.UpdateCache();
        }
        EXPECT_TRUE(settings == expected) << c.what;
        // Fails if any of the 77s is left, so the reader must rebuild the cache even when it
        // rejects the file.
        EXPECT_EQ(0, memcmp(expected.mMixNumberCache, settings.mMixNumberCache, sizeof(expected.mMixNumberCache)))
            << c.what;
    }
}

// ---------------------------------------------------------------- input stereo configuration

namespace
{
// The numbers are pair indexes from 0 to 47 and not input channels. All other pairs stay mono.
sInputConfigurationSettings PairsStereo(std::initializer_list<int> pairs)
{
    sInputConfigurationSettings settings;
    for (int pair : pairs)
    {
        settings.mIsStereo[pair] = true;
    }
    return settings;
}

// The written form as a string, used both for the format check and to show the flags when a
// comparison fails.
QString TextForm(const sInputConfigurationSettings& settings)
{
    QString text;
    QTextStream stream(&text);
    stream << settings;
    return text;
}
} // namespace

TEST(InputStereoConfiguration, StartsWithEveryPairMono)
{
    const sInputConfigurationSettings settings;
    for (bool stereo : settings.mIsStereo)
    {
        EXPECT_FALSE(stereo);
    }
    // The second type has to start all mono too, and it can be compared directly with the first.
    const sIPStereoConfigurationData data;
    EXPECT_FALSE(data != settings);
}

TEST(InputStereoConfiguration, ComparesFlagByFlag)
{
    // One flag on each side of many that are off, so flipping every pair in turn covers both
    // directions.
    const sInputConfigurationSettings base = PairsStereo({0, 20});
    EXPECT_TRUE(base == PairsStereo({20, 0}));
    for (int pair = 0; pair < sInputConfigurationSettings::kNumberOfInputPairs; ++pair)
    {
        sInputConfigurationSettings changed = base;
        changed.mIsStereo[pair] = !changed.mIsStereo[pair];
        EXPECT_TRUE(changed != base) << pair;
        EXPECT_FALSE(changed == base) << pair;

        // Taken from the engine's type by conversion, so the flags must arrive equal before one of
        // them is flipped.
        sIPStereoConfigurationData data = base;
        EXPECT_FALSE(data != base) << pair;
        data.mIsStereo[pair] = !data.mIsStereo[pair];
        EXPECT_TRUE(data != base) << pair;
    }
}

TEST(InputStereoConfiguration, EngineCopyKeepsItsFlagsAndSelfAssignmentChangesNothing)
{
    const sInputConfigurationSettings engine = PairsStereo({1, 47});
    // Pairs 1 and 47 are checked one by one here, since a comparison alone could not show that the
    // flags lie at the same index.
    sIPStereoConfigurationData copy(engine);
    EXPECT_TRUE(copy.mIsStereo[1]);
    EXPECT_TRUE(copy.mIsStereo[47]);
    EXPECT_FALSE(copy.mIsStereo[0]);

    // The reference puts the same object on both sides of the assignment, which must leave its
    // flags intact.
    sIPStereoConfigurationData& same = copy;
    copy = same;
    EXPECT_FALSE(copy != engine);

    sIPStereoConfigurationData assigned;
    // Assignment from the engine's type is a path separate from the constructor used above.
    assigned = engine;
    EXPECT_FALSE(assigned != engine);
}

TEST(InputStereoConfigurationWireForm, OneByteForEachPairAtTheOffset)
{
    const sInputConfigurationSettings settings = PairsStereo({0, 5, 47});
    // 52 bytes are two in front, 48 flags and two behind, so writing outside the range would show.
    cJVNetMessage message = FilledMessage(52, 0xEE);
    // Returns the offset behind the flags, 2 + 48 = 50, as the mixer configuration does.
    EXPECT_EQ(50, settings.PackJVNetMessage(message, 2));
    std::vector<UBYTE> expected(52, 0);
    expected[0] = expected[1] = expected[50] = expected[51] = 0xEE;
    // Pair n lies at offset + n, so pair 47 is byte 49, the last one written.
    expected[2 + 0] = expected[2 + 5] = expected[2 + 47] = 1;
    EXPECT_EQ(expected, DataOf(message));
    EXPECT_EQ(48, sInputConfigurationSettings::GetJVNetMessageLength());

    // Pair 3 is mono in the message, so unpacking must clear flags as well as set them.
    sInputConfigurationSettings received = PairsStereo({3});
    EXPECT_EQ(50, received.UnpackJVNetMessage(message, 2));
    EXPECT_TRUE(received == settings);
}

TEST_F(MixerConfigurationTraces, InputConfigurationUnpackRefusesDataTooShort)
{
    const sInputConfigurationSettings before = PairsStereo({4, 9});
    sInputConfigurationSettings settings = before;
    // The message is long enough by itself, but offset 1 leaves only 47 bytes. The fill of 1 would
    // make pairs stereo if any of it were taken.
    const cJVNetMessage message = FilledMessage(48, 1);
    settings.UnpackJVNetMessage(message, 1);
    EXPECT_TRUE(settings == before);
    EXPECT_EQ(1, mRecorder.Count("Input stereo configuration needs 48 bytes at offset 1, the message holds 48"))
        << mRecorder.Take();
}

TEST(InputStereoConfigurationTextForm, VersionLineThenOneLinePerPair)
{
    // The first line is the version and not a flag, so the text has 49 lines in all.
    QString expected = "1\n";
    for (int pair = 0; pair < 48; ++pair)
    {
        expected += (pair == 2 || pair == 30) ? "1\n" : "0\n";
    }
    EXPECT_EQ(expected, TextForm(PairsStereo({2, 30})));
}

TEST(InputStereoConfigurationTextForm, ReadsBackFromARealFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("input.cfg");
    // Includes the first pair and the last two, where a reader that is one line out would differ.
    const sInputConfigurationSettings written = PairsStereo({0, 17, 46, 47});
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        // Declared after the file and so destroyed before it, which flushes the text while the
        // file is still open.
        QTextStream stream(&file);
        stream << written;
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream stream(&file);
    // Starts with a pair that the file has as mono, so a flag that is only set and never cleared
    // is noticed.
    sInputConfigurationSettings read = PairsStereo({5});
    stream >> read;
    // Reading the last flag must not leave the stream in an error state.
    EXPECT_EQ(QTextStream::Ok, stream.status());
    EXPECT_TRUE(read == written);
}

TEST_F(MixerConfigurationTraces, InputConfigurationTextFaults)
{
    struct sTextCase
    {
        const char* what;
        QString text;
        const char* trace; // null when the text is sound
        // The pairs that are stereo afterwards, whether read from the text or kept from before.
        std::vector<int> stereoAfter;
    };
    QString allMono = "1\n";
    // The version, then the lines for pairs 0 and 1. The loop adds the remaining 46.
    QString notNumbers = "1\nyes\n1\n";
    for (int pair = 0; pair < 48; ++pair)
    {
        allMono += "0\n";
        if (pair >= 2)
        {
            // Any number other than 0 counts as stereo, so the 2 for pair 40 sets its flag.
            notNumbers += pair == 40 ? "2\n" : "0\n";
        }
    }
    // A bad or missing version keeps the starting pairs 1, 4 and 47. The text that ends early sets
    // pair 0 and clears pair 1, and the pairs it does not reach, 4 and 47 among them, stay as they
    // were. The "yes" for pair 0 is no fault: it reads as mono and leaves no trace.
    const sTextCase cases[] = {
        {"version 2", QString(allMono).replace(0, 1, "2"), "ERROR: Invalid Version Number\t", {1, 4, 47}},
        {"no version", QString(), "ERROR: Invalid Version Number\t", {1, 4, 47}},
        {"lines that are not numbers read as mono", notNumbers, nullptr, {1, 40}},
        {"ends after two flags", "1\n1\n0\n", "ERROR: Input stereo configuration ends after 2 of 48 flags\t",
         {0, 4, 47}},
    };
    for (const sTextCase& c : cases)
    {
        // Pair 1 lies inside the short text's two flags, 4 and 47 beyond them, so kept and
        // replaced flags can be told apart.
        sInputConfigurationSettings settings = PairsStereo({1, 4, 47});
        QString text = c.text;
        QTextStream stream(&text, QIODevice::ReadOnly);
        stream >> settings;

        sInputConfigurationSettings expected;
        for (int pair : c.stereoAfter)
        {
            expected.mIsStereo[pair] = true;
        }
        // Trace and stream status go together: sound text leaves the stream usable, and each fault
        // sets an error status that a caller can test without the log.
        if (c.trace == nullptr)
        {
            EXPECT_EQ(QTextStream::Ok, stream.status()) << c.what;
            EXPECT_EQ(0, mRecorder.Total()) << c.what << "\n" << mRecorder.Take();
        }
        else
        {
            EXPECT_NE(QTextStream::Ok, stream.status()) << c.what;
            EXPECT_EQ(1, mRecorder.Count(c.trace)) << c.what << "\n" << mRecorder.Take();
        }
        mRecorder.Take();
        EXPECT_TRUE(settings == expected) << c.what << "\n" << TextForm(settings).toStdString();
    }
}
