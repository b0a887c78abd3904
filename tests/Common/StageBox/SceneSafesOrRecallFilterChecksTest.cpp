// The safes records' flag-wise operations, the whole-set "anything protected"
// and "whole channel protected" tests, and fitting a set to a new mixer
// configuration.
#include "Common/StageBox/ControllerSceneSafeRecallFilters.h"
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
using cFilter = cStageBoxSceneSafesOrRecallFilter;
using sInput = sInputSceneSafeRecallFilterBase;
using sMix = sMixSceneSafeRecallFilter;

// ---- the small records ----

template <typename tRecord>
class cFlagRecordTest : public ::testing::Test
{
};
using tFlagRecords =
    ::testing::Types<sIOSceneSafeRecallFilter, sIPControllersSceneSafeRecallFilter, sGPIOControllerSceneSafeRecallFilter,
                     sFXSceneSafeRecallFilter, sFXSendSceneSafeRecallFilter, sDCASceneSafeRecallFilter,
                     sStageBoxOtherSceneSafeRecallFilter, sDynamicsProcessorsSceneSafeRecallFilter>;
// GoogleTest runs the typed test below once for each record in the list, so a new record type is
// covered by adding it there. It must offer mFlags, kNumberOfFlags, IsSet, Or, Reset, equality and
// the two questions about any and all flags.
TYPED_TEST_SUITE(cFlagRecordTest, tFlagRecords);

// Takes one record through its states in order: empty, only the last flag, first and last, full,
// reset. The index comes from kNumberOfFlags minus one, so a listed record needs at least one
// flag. With 48 flags the last is 47 and setting it is far from all; with one flag it is 0 and
// already makes the record full.
TYPED_TEST(cFlagRecordTest, AnyAllOrAndEqualityWorkFlagByFlag)
{
    TypeParam record;
    EXPECT_FALSE(record.AreAnyFiltersSet());
    EXPECT_EQ(record.AreAllFiltersSet(), TypeParam::kNumberOfFlags == 0);
    const int last = TypeParam::kNumberOfFlags - 1;
    record.mFlags[last] = true;
    EXPECT_TRUE(record.AreAnyFiltersSet());
    EXPECT_EQ(record.AreAllFiltersSet(), last == 0); // a one-flag record answers both alike
    EXPECT_FALSE(record == TypeParam());

    TypeParam before = record;
    record.Or(TypeParam()); // a cleared record changes nothing
    EXPECT_TRUE(record == before);
    TypeParam other;
    other.mFlags[0] = true;
    // Or merges into the record it is called on: flag 0 arrives from the other record, while a
    // last flag that is clear over there has to survive.
    record.Or(other);
    EXPECT_TRUE(record.IsSet(0));
    EXPECT_TRUE(record.IsSet(last)); // never cleared
    for (bool& flag : record.mFlags)
    {
        flag = true;
    }
    EXPECT_TRUE(record.AreAllFiltersSet());
    record.Reset();
    EXPECT_TRUE(record == TypeParam());
}

// A plain test can share the name of the typed suite, because GoogleTest registers typed suites
// with a slash and an index added.
TEST(cFlagRecordTest, TheControllerRecordsHaveTheirFlagCounts)
{
    EXPECT_EQ(sIPControllersSceneSafeRecallFilter::kNumberOfFlags, 48);
    EXPECT_EQ(sGPIOControllerSceneSafeRecallFilter::kNumberOfFlags, 16);
    EXPECT_EQ(sIOSceneSafeRecallFilter::kNumberOfFlags, 1);
}

// Channel records hold two arrays, mFlags and mProcessingFlags, which FlagAt and IsSet number as
// one run. The input test further down fills 422 and 10 of them, so 431 is the last processing
// flag (431 - 422 = 9) and 432 lies past the end, where IsSet must answer false.
TEST(cFlagRecordTest, ChannelRecordsCombineAndCompareTheirProcessingFlagsToo)
{
    sInputSceneSafeRecallFilter input;
    sInputSceneSafeRecallFilter other;
    other.FlagAt(431) = true;
    EXPECT_FALSE(input == other);
    input.Or(other);
    EXPECT_TRUE(input == other);
    EXPECT_TRUE(input.IsSet(431));
    EXPECT_FALSE(input.IsSet(432));
    input.mFlags[3] = true;
    input.mFlags[394] = true;
    input.mFlags[395] = true;
    // The flags that depend on the mix layout come in blocks of 56, one flag for each bus. On an
    // input they start at 3 and fill seven blocks, so they end before 3 + 7 * 56 = 395. The flags
    // chosen here are the first, the last and the one just behind.
    input.ResetMixDependentSafes();
    EXPECT_FALSE(input.IsSet(3));
    EXPECT_FALSE(input.IsSet(394));
    EXPECT_TRUE(input.IsSet(395));

    sMix mix;
    mix.mFlags[7] = mix.mFlags[8] = mix.mFlags[343] = mix.mFlags[344] = true;
    // On a mix the blocks start at 8 and there are six, ending before 8 + 6 * 56 = 344. Flags 7
    // and 344 are the neighbours on either side and must stay.
    mix.ResetMixDependentSafes();
    EXPECT_TRUE(mix.IsSet(7));
    EXPECT_FALSE(mix.IsSet(8));
    EXPECT_FALSE(mix.IsSet(343));
    EXPECT_TRUE(mix.IsSet(344));
}

// ---- configurations ----

sMixerConfigurationSettings Configuration(UBYTE monoGroups, UBYTE monoAuxes, UBYTE stereoAuxes, UBYTE monoFXSends,
                                          UBYTE stereoFXSends, UBYTE stereoMatrices)
{
    sMixerConfigurationSettings c;
    c.mNumberOfMonoGroups = monoGroups;
    c.mNumberOfMonoAuxes = monoAuxes;
    c.mNumberOfStereoAuxes = stereoAuxes;
    c.mNumberOfMonoFXSends = monoFXSends;
    c.mNumberOfStereoFXSends = stereoFXSends;
    c.mNumberOfStereoMatrices = stereoMatrices;
    c.mMainMixMode = nMixerConfig::LR;
    c.mStereoLRChannels = true;
    // Runs after the counts and the main mix settings are in place, so that nothing is derived
    // from half-filled settings.
    c.UpdateCache();
    return c;
}

// The layout most tests share: two mono groups, two mono auxes, one stereo aux, two mono FX sends,
// one stereo FX send and one stereo matrix. Loop limits and expected answers below rest on these
// counts, so a change here reaches far.
const sMixerConfigurationSettings kConfig = Configuration(2, 2, 1, 2, 1, 1);

UBYTE Bus(const sMixerConfigurationSettings& c, eChannelStripType type, UBYTE number)
{
    // The number counts from 0 within its own type, and the result is the bus position in the
    // given configuration. Tests add it to the start of a flag block, as in 59 + bus for an
    // input's send level, instead of writing positions that shift with the layout.
    return c.GetNumberOfMixChannel(type, number);
}

std::unique_ptr<cFilter> NewFilter(const sMixerConfigurationSettings& configuration = kConfig)
{
    auto filter = std::make_unique<cFilter>();
    filter->SetMixerConfiguration(configuration);
    return filter;
}

TEST(cSceneSafesOrRecallFilterChecksTest, ResetKeepsTheConfigurationAndEqualityComparesIt)
{
    auto filter = NewFilter();
    filter->GetMixSceneSafeRecallFilter(3).mFlags[5] = true;
    filter->Reset();
    EXPECT_EQ(filter->GetMixerConfiguration(), kConfig);
    // The flags are clear on both sides by now, so only the configuration can make the two differ.
    // Once it is replaced by the default one they must be equal, which also proves that Reset
    // cleared mix flag 5.
    EXPECT_FALSE(*filter == cFilter());
    filter->SetMixerConfiguration(sMixerConfigurationSettings());
    EXPECT_TRUE(*filter == cFilter());

    auto other = NewFilter(Configuration(1, 0, 0, 0, 0, 0));
    other->GetInputSceneSafeRecallFilter(7).FlagAt(425) = true;
    filter->GetDCASceneSafeRecallFilter(2).mFlags[0] = true;
    const auto before = std::make_unique<cFilter>(*filter);
    // Merging a set into itself must leave it as it was, so Or has to cope with source and target
    // being the same object.
    filter->Or(*filter);
    EXPECT_TRUE(*filter == *before);
    filter->Or(*other);
    EXPECT_TRUE(filter->GetInputSceneSafeRecallFilter(7).IsSet(425));
    EXPECT_TRUE(filter->GetDCASceneSafeRecallFilter(2).IsSet(0));
    // Or takes over flags but not the configuration: the other set has one mono group, and the
    // target still holds the default settings.
    EXPECT_EQ(filter->GetMixerConfiguration(), sMixerConfigurationSettings());
}

// ---- anything protected ----

struct sAnyCase
{
    const char* mName;
    // Raises the flags of this row on a fresh set that already has kConfig.
    std::function<void(cFilter&)> mSet;
    bool mAny;
};

// The index counts pairs, not inputs: entry 0 makes inputs 0 and 1 a stereo pair and leaves input
// 2, which many rows below use, mono.
sInputConfigurationSettings FirstPairStereo()
{
    sInputConfigurationSettings inputs;
    inputs.mIsStereo[0] = true;
    return inputs;
}

// Each row raises at most one flag, so the expected answer shows whether that flag counts. Rows
// come in near pairs that mark a border: the left side speaks for a stereo pair and the right is
// ignored, pan counts only towards a stereo target, and kConfig has 2 + 1 = 3 FX sends, so record
// 2 exists and record 3 does not. FX returns differ from inputs here, as a flag on right side 31
// does count.
const sAnyCase kAnyCases[] = {
    {"nothing", [](cFilter&) {}, false},
    {"left input of a stereo pair", [](cFilter& f) { f.GetInputSceneSafeRecallFilter(0).mFlags[0] = true; }, true},
    {"right input of a stereo pair", [](cFilter& f) { f.GetInputSceneSafeRecallFilter(1).mFlags[0] = true; }, false},
    {"stereo image of a stereo input", [](cFilter& f) { f.GetInputSceneSafeRecallFilter(0).FlagAt(423) = true; },
     true},
    {"stereo image of a mono input", [](cFilter& f) { f.GetInputSceneSafeRecallFilter(2).FlagAt(423) = true; },
     false},
    {"input 65 and on", [](cFilter& f) { f.GetInputSceneSafeRecallFilter(64).mFlags[0] = true; }, false},
    {"assign to an existing group",
     [](cFilter& f) { f.GetInputSceneSafeRecallFilter(2).mFlags[3 + Bus(kConfig, MONO_GROUP_CHANNEL, 1)] = true; },
     true},
    {"assign at a bus that is no group",
     [](cFilter& f) { f.GetInputSceneSafeRecallFilter(2).mFlags[3 + Bus(kConfig, MONO_AUX_CHANNEL, 0)] = true; },
     false},
    {"send pan to a mono aux",
     [](cFilter& f) { f.GetInputSceneSafeRecallFilter(2).mFlags[171 + Bus(kConfig, MONO_AUX_CHANNEL, 0)] = true; },
     false},
    {"send pan to a stereo aux",
     [](cFilter& f) { f.GetInputSceneSafeRecallFilter(2).mFlags[171 + Bus(kConfig, STEREO_AUX_CHANNEL, 0)] = true; },
     true},
    {"send level at a stereo aux's right bus",
     [](cFilter& f) {
         // A stereo aux takes two buses and its flags live at the first. One bus further is the
         // right side, which is not looked at.
         f.GetInputSceneSafeRecallFilter(2).mFlags[59 + Bus(kConfig, STEREO_AUX_CHANNEL, 0) + 1] = true;
     },
     false},
    {"matrix pan of a stereo matrix",
     [](cFilter& f) {
         // Input flags from 339 on are the matrix pans, the last of the seven blocks; this one
         // counts because the matrix is stereo.
         f.GetInputSceneSafeRecallFilter(2).mFlags[339 + Bus(kConfig, STEREO_MATRIX_CHANNEL, 0)] = true;
     },
     true},
    {"mix record of a group", [](cFilter& f) { f.GetMixSceneSafeRecallFilter(Bus(kConfig, MONO_GROUP_CHANNEL, 0)).mFlags[0] = true; },
     true},
    {"mix record above 41", [](cFilter& f) { f.GetMixSceneSafeRecallFilter(42).mFlags[5] = true; }, false},
    {"mix record of an FX send",
     [](cFilter& f) { f.GetMixSceneSafeRecallFilter(Bus(kConfig, MONO_FX_SEND_CHANNEL, 0)).mFlags[5] = true; }, false},
    {"aux's send to a matrix",
     [](cFilter& f) {
         // Mix records use other block starts than inputs: 176 begins a matrix block, 8 a block
         // for sends to the other buses.
         f.GetMixSceneSafeRecallFilter(Bus(kConfig, MONO_AUX_CHANNEL, 0)).mFlags[176 + Bus(kConfig, STEREO_MATRIX_CHANNEL, 0)] =
             true;
     },
     true},
    {"aux's send to an aux",
     [](cFilter& f) {
         // An aux does not feed another aux, so this flag stands for no send and must not count,
         // though both buses exist.
         f.GetMixSceneSafeRecallFilter(Bus(kConfig, MONO_AUX_CHANNEL, 0)).mFlags[8 + Bus(kConfig, MONO_AUX_CHANNEL, 1)] = true;
     },
     false},
    {"group's send to an aux",
     [](cFilter& f) {
         // The same target flag as in the row before, but a group does feed auxes, so here it
         // counts.
         f.GetMixSceneSafeRecallFilter(Bus(kConfig, MONO_GROUP_CHANNEL, 0)).mFlags[8 + Bus(kConfig, MONO_AUX_CHANNEL, 1)] =
             true;
     },
     true},
    {"FX send within the count", [](cFilter& f) { f.GetFXSendSceneSafeRecallFilter(2).mFlags[0] = true; }, true},
    {"FX send beyond the count", [](cFilter& f) { f.GetFXSendSceneSafeRecallFilter(3).mFlags[0] = true; }, false},
    {"FX return right side", [](cFilter& f) { f.GetFXReturnSceneSafeRecallFilter(31).mFlags[1] = true; }, true},
    {"FX unit PEQ", [](cFilter& f) { f.GetFXSceneSafeRecallFilter(15).mFlags[1] = true; }, true},
    {"mute group", [](cFilter& f) { f.GetDCASceneSafeRecallFilter(23).mFlags[1] = true; }, true},
    {"RTA control", [](cFilter& f) { f.GetOtherSceneSafeRecallFilter().mFlags[14] = true; }, true},
    {"I/O port 2 socket", [](cFilter& f) { f.GetPortBSceneSafeRecallFilter(1, 127).mFlags[0] = true; }, true},
    {"Wistro unit", [](cFilter& f) { f.GetDynamicsProcessorsSceneSafeRecallFilter().mFlags[31] = true; }, true},
};

TEST(cSceneSafesOrRecallFilterChecksTest, AnyFiltersSetCountsOnlyWhatExistsNow)
{
    for (const sAnyCase& c : kAnyCases)
    {
        SCOPED_TRACE(c.mName);
        // A new set for each row keeps flags of earlier rows from turning a later answer true.
        auto filter = NewFilter();
        c.mSet(*filter);
        EXPECT_EQ(filter->AreAnyFiltersSet(kConfig, FirstPairStereo()), c.mAny);
    }
}

// The configuration passed in decides, not the one stored in the set. The flag belongs to the
// second mono aux; asked with two mono auxes it counts, asked with one it does not, while the set
// itself still holds kConfig.
TEST(cSceneSafesOrRecallFilterChecksTest, ABusFlagOfAMixThatNoLongerExistsProtectsNothing)
{
    auto filter = NewFilter();
    filter->GetInputSceneSafeRecallFilter(2).mFlags[59 + Bus(kConfig, MONO_AUX_CHANNEL, 1)] = true;
    EXPECT_TRUE(filter->AreAnyFiltersSet(kConfig, sInputConfigurationSettings()));
    EXPECT_FALSE(filter->AreAnyFiltersSet(Configuration(2, 1, 1, 2, 1, 1), sInputConfigurationSettings()));
}

// ---- whole channel protected ----

void SetAll(bool* flags, int count)
{
    // The count is not checked against the array, so callers must pass no more than the record
    // holds, such as 422 for an input's mFlags or 373 for a mix.
    for (int i = 0; i < count; ++i)
    {
        flags[i] = true;
    }
}

TEST(cSceneSafesOrRecallFilterChecksTest, AnInputIsWhollySafeOnlyWithEveryFlagThatCounts)
{
    auto filter = NewFilter();
    sInputSceneSafeRecallFilter& input = filter->GetInputSceneSafeRecallFilter(2);
    // Starts from a full record, 422 + 10 = 432 flags, and then takes single flags away, so that
    // each changed answer has one cause.
    SetAll(input.mFlags, 422);
    SetAll(input.mProcessingFlags, 10);
    input.FlagAt(423) = false; // stereo image counts only for a stereo pair
    const sInputConfigurationSettings mono;
    sInputConfigurationSettings stereo;
    // Pair 1 is inputs 2 and 3, so input 2 becomes a left side and its cleared stereo image flag
    // starts to matter.
    stereo.mIsStereo[1] = true;
    EXPECT_TRUE(filter->GetInputSceneSafeAreAllFiltersSet(2, kConfig, mono));
    EXPECT_FALSE(filter->GetInputSceneSafeAreAllFiltersSet(2, kConfig, stereo));
    // A flag at a bus the current configuration does not use does not matter.
    input.mFlags[3 + 50] = false;
    EXPECT_TRUE(filter->GetInputSceneSafeAreAllFiltersSet(2, kConfig, mono));
    // This is the assign to the second group, which kConfig has, so clearing it must turn the
    // answer; the flag for bus 50 just above did not.
    input.mFlags[3 + Bus(kConfig, MONO_GROUP_CHANNEL, 1)] = false;
    EXPECT_FALSE(filter->GetInputSceneSafeAreAllFiltersSet(2, kConfig, mono));
}

// DCAs and mute groups share one array of records and one run of membership flags. Index 0 is a
// DCA, while 16 and 23 are mute groups.
struct sDCACase
{
    const char* mName;
    UBYTE mIndex;
    std::function<void(bool*)> mFlags;
    bool mAll;
};

// Going by the rows, flag 0 is the level, 1 the mute and 2 the name. A mute group needs its level
// flag too, as the last row shows.
const sDCACase kDCACases[] = {
    {"DCA with all three", 0, [](bool* f) { f[0] = f[1] = f[2] = true; }, true},
    {"DCA without name", 0, [](bool* f) { f[0] = f[1] = true; }, false},
    {"mute group with all three", 16, [](bool* f) { f[0] = f[1] = f[2] = true; }, true},
    {"mute group with mute only", 16, [](bool* f) { f[1] = true; }, false},
    {"mute group without level", 23, [](bool* f) { f[1] = f[2] = true; }, false},
};

// Being wholly safe takes the three flags of the record itself and the matching membership flag on
// the channels. The loops raise that membership on every record they can reach, so only the three
// flags are left to decide. For index 16 the flags are 397 + 16 = 413 on inputs and FX returns, 19
// on FX sends and 362 on mixes.
TEST(cSceneSafesOrRecallFilterChecksTest, ADCAOrMuteGroupIsWhollySafeWithItsThreeFlagsAndEveryMembership)
{
    for (const sDCACase& c : kDCACases)
    {
        SCOPED_TRACE(c.mName);
        auto filter = NewFilter();
        c.mFlags(filter->GetDCASceneSafeRecallFilter(c.mIndex).mFlags);
        for (UBYTE i = 0; i < 96; ++i)
        {
            filter->GetInputSceneSafeRecallFilter(i).mFlags[397 + c.mIndex] = true;
        }
        for (UBYTE r = 0; r < 32; ++r)
        {
            filter->GetFXReturnSceneSafeRecallFilter(r).mFlags[397 + c.mIndex] = true;
        }
        for (UBYTE x = 0; x < 16; ++x)
        {
            filter->GetFXSendSceneSafeRecallFilter(x).mFlags[3 + c.mIndex] = true;
        }
        for (UBYTE m = 0; m < 56; ++m)
        {
            filter->GetMixSceneSafeRecallFilter(m).mFlags[346 + c.mIndex] = true;
        }
        EXPECT_EQ(filter->GetDCASceneSafeAreAllFiltersSet(c.mIndex, kConfig, sInputConfigurationSettings()), c.mAll);
        if (c.mAll)
        {
            // One channel that exists and lacks the membership is enough to lose the full answer.
            // This proves something only where the answer was true before.
            filter->GetMixSceneSafeRecallFilter(Bus(kConfig, STEREO_MATRIX_CHANNEL, 0)).mFlags[346 + c.mIndex] = false;
            EXPECT_FALSE(filter->GetDCASceneSafeAreAllFiltersSet(c.mIndex, kConfig, sInputConfigurationSettings()));
        }
    }
}

// The aux needs its own flags and those of each source that can feed it: inputs 0 to 63, the left
// sides of the first 24 FX returns and both groups. The other aux is left out because auxes do not
// feed auxes. The target is mono, so the pan flags, from 171 on inputs and 120 on mixes, stay
// clear without harm.
TEST(cSceneSafesOrRecallFilterChecksTest, AMixIsWhollySafeOnlyWhenEverySendIntoItIsToo)
{
    auto filter = NewFilter();
    const UBYTE aux = Bus(kConfig, MONO_AUX_CHANNEL, 1);
    const UBYTE group = Bus(kConfig, MONO_GROUP_CHANNEL, 0);
    SetAll(filter->GetMixSceneSafeRecallFilter(aux).mFlags, 373);
    for (UBYTE i = 0; i < 64; ++i)
    {
        filter->GetInputSceneSafeRecallFilter(i).mFlags[59 + aux] = true;
        filter->GetInputSceneSafeRecallFilter(i).mFlags[115 + aux] = true;
    }
    // Steps by two to reach left sides only; returns 24 to 31 stay clear and do not spoil the
    // answer.
    for (UBYTE r = 0; r < 24; r += 2)
    {
        filter->GetFXReturnSceneSafeRecallFilter(r).mFlags[59 + aux] = true;
        filter->GetFXReturnSceneSafeRecallFilter(r).mFlags[115 + aux] = true;
    }
    for (UBYTE g = 0; g < 2; ++g)
    {
        sMix& sender = filter->GetMixSceneSafeRecallFilter(Bus(kConfig, MONO_GROUP_CHANNEL, g));
        sender.mFlags[8 + aux] = sender.mFlags[64 + aux] = true;
    }
    const sInputConfigurationSettings inputs;
    EXPECT_TRUE(filter->GetMixSceneSafeAreAllFiltersSet(aux, kConfig, inputs));
    filter->GetMixSceneSafeRecallFilter(group).mFlags[64 + aux] = false;
    EXPECT_FALSE(filter->GetMixSceneSafeAreAllFiltersSet(aux, kConfig, inputs));
    // Put back before the next flag is taken away, so that the next false answer can come only
    // from input 63.
    filter->GetMixSceneSafeRecallFilter(group).mFlags[64 + aux] = true;
    filter->GetInputSceneSafeRecallFilter(63).mFlags[59 + aux] = false;
    EXPECT_FALSE(filter->GetMixSceneSafeAreAllFiltersSet(aux, kConfig, inputs));
    filter->GetInputSceneSafeRecallFilter(63).mFlags[59 + aux] = true;
    // Inputs from 64 on and right sides of returns leave the answer true even with their flags
    // clear.
    filter->GetInputSceneSafeRecallFilter(64).mFlags[59 + aux] = false; // beyond the tested inputs
    filter->GetFXReturnSceneSafeRecallFilter(1).mFlags[59 + aux] = false; // a right side
    EXPECT_TRUE(filter->GetMixSceneSafeAreAllFiltersSet(aux, kConfig, inputs));
    // The aux's own source point counts.
    filter->GetMixSceneSafeRecallFilter(aux).mFlags[372] = false;
    EXPECT_FALSE(filter->GetMixSceneSafeAreAllFiltersSet(aux, kConfig, inputs));
}

TEST(cSceneSafesOrRecallFilterChecksTest, AnFXSendIsWhollySafeWithItsFlagsAndTheSendsIntoIt)
{
    auto filter = NewFilter();
    // An FX send has two numbers: its place among the FX send records, mono ones first, and its
    // bus. The record is found by the first, the sends into it by the second.
    const UBYTE fx = 2; // the stereo FX send, after the two mono ones
    const UBYTE bus = Bus(kConfig, STEREO_FX_SEND_CHANNEL, 0);
    SetAll(filter->GetFXSendSceneSafeRecallFilter(fx).mFlags, 29);
    for (UBYTE i = 0; i < 64; ++i)
    {
        bool* flags = filter->GetInputSceneSafeRecallFilter(i).mFlags;
        // The target is stereo, so the pan block at 171 is needed besides 59 and 115. Only the
        // left bus is filled; the right one is not asked for.
        flags[59 + bus] = flags[115 + bus] = flags[171 + bus] = true;
    }
    for (UBYTE r = 0; r < 24; r += 2)
    {
        bool* flags = filter->GetFXReturnSceneSafeRecallFilter(r).mFlags;
        flags[59 + bus] = flags[115 + bus] = flags[171 + bus] = true;
    }
    for (UBYTE g = 0; g < 2; ++g)
    {
        bool* flags = filter->GetMixSceneSafeRecallFilter(Bus(kConfig, MONO_GROUP_CHANNEL, g)).mFlags;
        // The same three blocks as on the inputs, at the starts a mix record uses.
        flags[8 + bus] = flags[64 + bus] = flags[120 + bus] = true;
    }
    const sInputConfigurationSettings inputs;
    EXPECT_TRUE(filter->GetFXSendSceneSafeAreAllFiltersSet(fx, kConfig, inputs));
    filter->GetInputSceneSafeRecallFilter(5).mFlags[171 + bus] = false; // pan counts for a stereo target
    EXPECT_FALSE(filter->GetFXSendSceneSafeAreAllFiltersSet(fx, kConfig, inputs));
    EXPECT_FALSE(filter->GetFXSendSceneSafeAreAllFiltersSet(3, kConfig, inputs)); // no such FX send
}

// ---- fitting ----

TEST(cSceneSafesOrRecallFilterChecksTest, FittingToTheSameConfigurationChangesNothing)
{
    // With an unchanged configuration fitting must not tidy up: even a flag on a mix that does not
    // exist has to survive.
    auto filter = NewFilter();
    filter->GetInputSceneSafeRecallFilter(0).mFlags[60] = true;
    filter->GetMixSceneSafeRecallFilter(40).mFlags[200] = true; // no mix there, kept all the same
    const auto before = std::make_unique<cFilter>(*filter);
    filter->FitFilterToMixerConfig(kConfig);
    EXPECT_TRUE(*filter == *before);
}

// Removing the third mono aux shifts the buses behind it, so flags have to follow their bus to its
// new position. Mix records need this twice: the record moves with its own bus, and the flags
// inside it move with the buses they point to.
TEST(cSceneSafesOrRecallFilterChecksTest, RemovingAnAuxMovesTheLaterBusesFlagsAndDropsTheRemovedOnes)
{
    const sMixerConfigurationSettings from = Configuration(1, 3, 1, 1, 1, 1);
    const sMixerConfigurationSettings to = Configuration(1, 2, 1, 1, 1, 1);
    auto filter = NewFilter(from);
    sInputSceneSafeRecallFilter& input = filter->GetInputSceneSafeRecallFilter(4);
    input.mFlags[59 + Bus(from, MONO_AUX_CHANNEL, 0)] = true;
    input.mFlags[59 + Bus(from, MONO_AUX_CHANNEL, 2)] = true; // the aux that goes
    input.mFlags[171 + Bus(from, STEREO_AUX_CHANNEL, 0)] = true;
    input.mFlags[283 + Bus(from, STEREO_MATRIX_CHANNEL, 0)] = true;
    input.mFlags[3 + Bus(from, MONO_GROUP_CHANNEL, 0)] = true;
    input.mFlags[0] = true;
    const UBYTE groupFrom = Bus(from, MONO_GROUP_CHANNEL, 0);
    const UBYTE matrixFrom = Bus(from, STEREO_MATRIX_CHANNEL, 0);
    filter->GetMixSceneSafeRecallFilter(groupFrom).mFlags[64 + Bus(from, STEREO_AUX_CHANNEL, 0)] = true;
    filter->GetMixSceneSafeRecallFilter(groupFrom).mFlags[232 + matrixFrom] = true;
    // Flags 5 and 6 lie below the blocks that start at 8, so they keep their number and travel
    // only with the record. They serve as marks: 5 for the matrix that moves, 6 for the aux that
    // goes.
    filter->GetMixSceneSafeRecallFilter(matrixFrom).mFlags[5] = true;
    filter->GetMixSceneSafeRecallFilter(Bus(from, MONO_AUX_CHANNEL, 2)).mFlags[6] = true;
    // There is one mono FX send before and after, so the stereo one keeps record 1.
    filter->GetFXSendSceneSafeRecallFilter(1).mFlags[0] = true; // the stereo FX send
    filter->GetDCASceneSafeRecallFilter(4).mFlags[2] = true;

    filter->FitFilterToMixerConfig(to);
    EXPECT_EQ(filter->GetMixerConfiguration(), to);
    const sInputSceneSafeRecallFilter& moved = filter->GetInputSceneSafeRecallFilter(4);
    // Six flags were raised on this input and one belonged to the removed aux, so five must be
    // left. The count also catches a copy left behind at an old position, which the single checks
    // below could miss.
    int set = 0;
    for (const bool flag : moved.mFlags)
    {
        set += flag;
    }
    for (const bool flag : moved.mProcessingFlags)
    {
        set += flag;
    }
    EXPECT_EQ(set, 5);
    EXPECT_TRUE(moved.IsSet(0));
    EXPECT_TRUE(moved.IsSet(59 + Bus(to, MONO_AUX_CHANNEL, 0)));
    EXPECT_TRUE(moved.IsSet(171 + Bus(to, STEREO_AUX_CHANNEL, 0)));
    EXPECT_FALSE(moved.IsSet(171 + Bus(to, STEREO_AUX_CHANNEL, 0) + 1));
    EXPECT_TRUE(moved.IsSet(283 + Bus(to, STEREO_MATRIX_CHANNEL, 0)));
    EXPECT_TRUE(moved.IsSet(3 + Bus(to, MONO_GROUP_CHANNEL, 0)));

    const UBYTE groupTo = Bus(to, MONO_GROUP_CHANNEL, 0);
    const UBYTE matrixTo = Bus(to, STEREO_MATRIX_CHANNEL, 0);
    // The checks on the old position mean something only if the matrix really moved; if it did
    // not, the test ends here.
    ASSERT_NE(matrixTo, matrixFrom);
    EXPECT_TRUE(filter->GetMixSceneSafeRecallFilter(groupTo).IsSet(64 + Bus(to, STEREO_AUX_CHANNEL, 0)));
    EXPECT_TRUE(filter->GetMixSceneSafeRecallFilter(groupTo).IsSet(232 + matrixTo));
    EXPECT_FALSE(filter->GetMixSceneSafeRecallFilter(groupTo).IsSet(232 + matrixFrom));
    EXPECT_TRUE(filter->GetMixSceneSafeRecallFilter(matrixTo).IsSet(5));
    EXPECT_FALSE(filter->GetMixSceneSafeRecallFilter(matrixFrom).IsSet(5));
    // Looks through all 56 records, as the mark of the removed aux might have landed on a bus that
    // moved into its place.
    for (UBYTE m = 0; m < 56; ++m)
    {
        EXPECT_FALSE(filter->GetMixSceneSafeRecallFilter(m).IsSet(6)) << int(m); // the removed aux's record
    }
    EXPECT_TRUE(filter->GetFXSendSceneSafeRecallFilter(1).IsSet(0));
    EXPECT_TRUE(filter->GetDCASceneSafeRecallFilter(4).IsSet(2));
}

// Stereo FX sends sit behind the mono ones, so a smaller mono count moves their records. Three
// mono and two stereo sends use records 0 to 2 and 3 to 4; with one of each, stereo 1 goes from
// record 3 to record 1. Each record carries a different flag, which tells where its content went.
TEST(cSceneSafesOrRecallFilterChecksTest, FittingMovesStereoFXSendRecordsBehindTheNewMonoCount)
{
    auto filter = NewFilter(Configuration(0, 0, 0, 3, 2, 0));
    filter->GetFXSendSceneSafeRecallFilter(0).mFlags[0] = true;
    filter->GetFXSendSceneSafeRecallFilter(2).mFlags[1] = true; // a mono send that goes
    filter->GetFXSendSceneSafeRecallFilter(3).mFlags[2] = true; // stereo 1
    filter->GetFXSendSceneSafeRecallFilter(4).mFlags[3] = true; // stereo 2, goes too
    filter->FitFilterToMixerConfig(Configuration(0, 0, 0, 1, 1, 0));
    EXPECT_TRUE(filter->GetFXSendSceneSafeRecallFilter(0).IsSet(0));
    EXPECT_TRUE(filter->GetFXSendSceneSafeRecallFilter(1).IsSet(2));
    // The marks of the two dropped sends must not turn up in record 1, where stereo 1 now lives,
    // or in any record behind it.
    for (UBYTE x = 1; x < 16; ++x)
    {
        EXPECT_FALSE(filter->GetFXSendSceneSafeRecallFilter(x).IsSet(1)) << int(x);
        EXPECT_FALSE(filter->GetFXSendSceneSafeRecallFilter(x).IsSet(3)) << int(x);
    }
}
} // namespace
