/*
 * Checks the value and text tables that cProjectUIUtility supplies, first as Init builds them and
 * then as mixer and input configurations change them. The table tests compare sample entries
 * between Init and CleanUp while a recorder collects error traces. The tracking tests post
 * configuration messages to a stage-box discovery object on the syscall thread, whose application
 * callbacks pass the news to cUIManagerHolder. The tables change only when the GUI thread runs its
 * queued events, and snapshots taken in the holder's signals show that this happens before
 * listeners are told. Tables and recorder are reached through static calls, so each test must undo
 * its own set-up.
 */
#include "QtGUIComponents/ProjectUIUtility.h"

#include "Common/ApplicationStageboxInterface.h"
#include "Common/Discovery.h"
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/StageBoxDiscoveryObject.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "QtGUIComponents/Widgets/UserControlDataRepresenter.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>
#include <ostream>
#include <thread>
#include <vector>

namespace
{
using tGetter = const sRepresentedData* (*)();

// A null table yields an empty list, so a missing table shows up as a failed comparison instead of
// a null dereference.
QStringList Texts(const sRepresentedData* table)
{
    QStringList texts;
    for (int n = 0; table != nullptr && n < table->mCount; ++n)
    {
        texts << table->mTexts[n];
    }
    return texts;
}

// Handles a null table as Texts does, by returning an empty vector.
std::vector<int> Values(const sRepresentedData* table)
{
    std::vector<int> values;
    for (int n = 0; table != nullptr && n < table->mCount; ++n)
    {
        values.push_back(table->mValues[n]);
    }
    return values;
}

QStringList Repeated(const QString& text, int count)
{
    QStringList texts;
    for (int n = 0; n < count; ++n)
    {
        texts << text;
    }
    return texts;
}

// Both ends are included, so Numbers(1, 64) has 64 texts. When last is below first the list is
// empty: Numbers(1, 0) is what a strip type with no strips is compared with.
QStringList Numbers(int first, int last)
{
    QStringList texts;
    for (int n = first; n <= last; ++n)
    {
        texts << QString::number(n);
    }
    return texts;
}

// Asks bus by bus, because these descriptions come from a function and not from a table. The range
// 0 to 5 stays inside what the function accepts; 6 is already traced as out of range.
QStringList TypeDescriptions()
{
    QStringList texts;
    for (UBYTE bus = 0; bus < 6; ++bus)
    {
        texts << cProjectUIUtility::GetMainChannelTypeDescription(bus);
    }
    return texts;
}

QStringList AudioDescriptions()
{
    QStringList texts;
    for (UBYTE bus = 0; bus < 6; ++bus)
    {
        texts << cProjectUIUtility::GetMainChannelAudioDescription(bus);
    }
    return texts;
}

const sRepresentedData* InputTable()
{
    return cProjectUIUtility::GetRepresentedData(INPUT_CHANNEL);
}

const sRepresentedData* MainTable()
{
    return cProjectUIUtility::GetRepresentedData(MAIN_CHANNEL);
}

// Records the error traces of the test, whichever thread makes them.
class cTablesFixture : public ::testing::Test
{
protected:
    // The recorder goes in before Init, so traces made while the tables are being built also count
    // against a test that expects none.
    void SetUp() override
    {
        cEventLoggerInterface::SetInstance(&mErrors);
        cProjectUIUtility::Init();
    }
    // The reverse of SetUp: CleanUp can still trace into the recorder, and the pointer is then
    // cleared because mErrors dies with the fixture.
    void TearDown() override
    {
        cProjectUIUtility::CleanUp();
        cEventLoggerInterface::SetInstance(nullptr);
    }

    // Take returns the collected text and starts afresh, so a test calls it just before a step to
    // discard older traces and just after it to read that step's own.
    cErrorRecorder mErrors;
};

// ---------------------------------------------------------------- tables built once

struct sEntry
{
    // The position in the table and the value stored there are separate because they can differ:
    // entry 11 of FXUnitOutputStereo holds 22, the index of the left output of the twelfth pair.
    int mIndex;
    int mValue;
    const char* mText;
};

// One table to check. mCount must match exactly, while mEntries is only a sample, usually the ends
// and the places where the pattern of texts changes.
struct sTableCase
{
    const char* mName;
    tGetter mGetter;
    int mCount;
    std::vector<sEntry> mEntries;
};

// GoogleTest finds this overload through the argument's type and prints the name in failure
// messages, where it would otherwise dump the bytes of the struct.
void PrintTo(const sTableCase& tableCase, std::ostream* out)
{
    *out << tableCase.mName;
}

class cBuiltTableTest : public cTablesFixture, public ::testing::WithParamInterface<sTableCase>
{
};

// Fetches the table through the case's getter, then compares the count, the sampled entries and
// the traces. The index is asserted against the table's real count before each read, so a table
// that came out too short ends the test and is not read past its end.
TEST_P(cBuiltTableTest, HoldsItsCountValuesAndTexts)
{
    const sTableCase& tableCase = GetParam();
    const sRepresentedData* table = tableCase.mGetter();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->mCount, tableCase.mCount);
    for (const sEntry& entry : tableCase.mEntries)
    {
        ASSERT_LT(entry.mIndex, table->mCount);
        EXPECT_EQ(table->mValues[entry.mIndex], entry.mValue) << "entry " << entry.mIndex;
        EXPECT_EQ(table->mTexts[entry.mIndex], QString(entry.mText)) << "entry " << entry.mIndex;
    }
    EXPECT_EQ(mErrors.Total(), 0) << mErrors.Take();
}

using cU = cProjectUIUtility;

// Stereo tables store the zero-based left channel, so entry 63 holds 126 and reads "127/128". The
// recall delay steps by a tenth of a second and stores seconds times 256 with the fraction cut
// off: step 599 is 59 * 256 + 230, since 0.9 * 256 is 230.4. Step 2400 is 240 s, or 61440, which
// is beyond a signed 16-bit word and is therefore expected as the negative number with the same
// bits. Mute group channels start at value 16, not 0.
const sTableCase kBuiltTables[] = {
    {"Default", cU::GetDefaultRepresentedData, 128, {{0, 0, "1"}, {127, 127, "128"}}},
    {"Stereo", cU::GetStereoRepresentedData, 64, {{0, 0, "1/2"}, {1, 2, "3/4"}, {63, 126, "127/128"}}},
    {"ExpStereo", cU::GetExpStereoRepresentedData, 128, {{0, 0, "1 L"}, {1, 1, "1 R"}, {2, 2, "2 L"}, {127, 127, "64 R"}}},
    {"FXUnit", cU::GetFXUnitRepresentedData, 12, {{0, 0, "1"}, {11, 11, "12"}}},
    {"FXUnitInput", cU::GetFXUnitInputRepresentedData, 24,
     {{0, 0, "FX Unit 1\nIP 1"}, {1, 1, "FX Unit 1\nIP 2"}, {23, 23, "FX Unit 12\nIP 2"}}},
    {"FXUnitOutput", cU::GetFXUnitOutputRepresentedData, 24, {{2, 2, "FX Unit 2\nOP 1"}, {23, 23, "FX Unit 12\nOP 2"}}},
    {"FXUnitOutputStereo", cU::GetFXUnitOutputStereoRepresentedData, 12,
     {{0, 0, "FX Unit 1\nOP 1/2"}, {11, 22, "FX Unit 12\nOP 1/2"}}},
    {"DynamicsMono", cU::GetDynamicsUnitMonoRepresentedData, 16, {{15, 15, "16"}}},
    {"DynamicsStereo", cU::GetDynamicsUnitStereoRepresentedData, 8, {{0, 0, "1/2"}, {7, 14, "15/16"}}},
    {"MuteGroupChannel", cU::GetMuteGroupChannelRepresentedData, 8, {{0, 16, "1"}, {7, 23, "8"}}},
    {"PEQWidth", cU::GetPEQWidthRepresentedData, 25, {{0, 0, "1.5"}, {10, 10, "3/4"}, {12, 12, "2/3"}, {24, 24, "1/9"}}},
    {"RecallDelay", cU::GetEmbeddedPatchRecallDelayRepresentedData, 2401,
     {{0, 0, "0.0 s"},
      {1, 25, "0.1 s"},
      {10, 256, "1.0 s"},
      {599, 59 * 256 + 230, "59.9 s"},
      {600, 15360, "1 m 0.0 s"},
      {601, 15360 + 25, "1 m 0.1 s"},
      {2400, SWORD(UWORD(61440)), "4 m 0.0 s"}}},
    {"StandardRatio", cU::GetCompressorStandardRatioRepresentedData, 41,
     {{0, 0, "1  : 1"}, {39, 39, "40 : 1"}, {40, 40, "Infinity"}}},
    {"SixteenTRatio", cU::GetCompressor16TRatioRepresentedData, 41,
     {{0, 0, "1  : 1"}, {32, 32, "Infinity"}, {33, 33, "Infinity"}, {34, 34, "-5 : 1"}, {40, 40, "-1 : 1"}}},
    {"SixteenTVURatio", cU::GetCompressor16TVURatioRepresentedData, 41, {{1, 1, "1.1 : 1"}, {38, 38, "30 : 1"}}},
    {"OptoRatio", cU::GetCompressorOptoRatioRepresentedData, 41, {{0, 0, "1.2 : 1"}, {40, 40, "10 : 1"}}},
    {"BusRatio", cU::GetCompressorBusRatioRepresentedData, 4, {{0, 0, "1.5 : 1"}, {3, 3, "10 : 1"}}},
    {"BusAttack", cU::GetCompressorBusAttackRepresentedData, 6, {{0, 0, "0.1"}, {5, 5, "30"}}},
    {"BusRelease", cU::GetCompressorBusReleaseRepresentedData, 5, {{3, 3, "1.2"}, {4, 4, "Auto"}}},
    {"StereoWidth", cU::GetStereoWidthRepresentedData, 101,
     {{0, 0, "Mono"}, {1, 1, "1%"}, {99, 99, "99%"}, {100, 100, "Stereo"}}},
    {"SceneNumber", cU::GetSceneNumberRepresentedData, 500, {{0, 0, "1"}, {499, 499, "500"}}},
    {"MIDIChannel", cU::GetMIDIChannelRepresentedData, 12, {{0, 0, "1 to 5"}, {11, 11, "12 to 16"}}},
    {"ZoneNumber", cU::GetZoneNumberRepresentedData, 20, {{19, 19, "20"}}},
    {"AMMNumber", cU::GetAMMNumberRepersentedData, 4, {{0, 0, "1"}, {3, 3, "4"}}},
    {"MonoInput", cU::GetMonoInputRepresentedData, 64, {{0, 0, "1"}, {63, 63, "64"}}},
    {"MonoMain", cU::GetMonoMainRepresentedData, 6, {{0, 0, "1"}, {5, 5, "6"}}},
};

// The case name becomes part of the test name, so it must be unique in the array and hold only
// letters and digits. ValuesIn copies the array during static initialisation, which is why the
// instantiation has to stand below it.
INSTANTIATE_TEST_SUITE_P(Tables, cBuiltTableTest, ::testing::ValuesIn(kBuiltTables),
                         [](const ::testing::TestParamInfo<sTableCase>& info) { return info.param.mName; });

TEST_F(cTablesFixture, RecallDelayTenthsAreTruncatedFixedPoint)
{
    const sRepresentedData* table = cProjectUIUtility::GetEmbeddedPatchRecallDelayRepresentedData();
    ASSERT_NE(table, nullptr);
    // Each number is s * 256 / 10 with the remainder dropped: 2 gives 51.2 and so 51, 7 gives
    // 179.2 and so 179. Only 0 and 5 come out exact.
    const int tenths[10] = {0, 25, 51, 76, 102, 128, 153, 179, 204, 230};
    for (int s = 0; s < 10; ++s)
    {
        EXPECT_EQ(table->mValues[s], tenths[s]) << "step " << s;
        // The same ten fractions two minutes further on, to show that rounding does not build up
        // over the table. Step 1239 is 123.9 s and must hold 123 * 256 + 230 = 31718.
        EXPECT_EQ(table->mValues[1230 + s], 123 * 256 + tenths[s]) << "step " << 1230 + s;
    }
}

// This is the state a reset returns to. The mono input table equals the full input table here
// because no input belongs to a stereo pair yet.
TEST_F(cTablesFixture, BeforeAnyConfigurationInputsAndMainsAreNumberedPlainly)
{
    EXPECT_EQ(Texts(InputTable()), Numbers(1, 64));
    std::vector<int> inputs(64);
    for (int input = 0; input < 64; ++input)
    {
        inputs[input] = input;
    }
    EXPECT_EQ(Values(InputTable()), inputs);
    EXPECT_EQ(Texts(cProjectUIUtility::GetMonoInputRepresentedData()), Numbers(1, 64));
    EXPECT_EQ(Texts(MainTable()), Numbers(1, 6));
    EXPECT_EQ(Values(MainTable()), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    const QStringList plain = {"Main 1", "Main 2", "Main 3", "Main 4", "Main 5", "Main 6"};
    EXPECT_EQ(TypeDescriptions(), plain);
    EXPECT_EQ(AudioDescriptions(), plain);
}

// ---------------------------------------------------------------- per strip type

struct sStripTypeCase
{
    // An int and not the enum, so that the case list can also carry numbers that name no strip
    // type, such as 18 and -1.
    int mType;
    // -1: no table.
    int mCount;
    // Whether GetRepresentedData must trace the type as unhandled. A null table alone does not
    // imply it: the two PAFL types have no table and yet are expected to stay silent.
    bool mTraced;
};

void PrintTo(const sStripTypeCase& stripCase, std::ostream* out)
{
    *out << "type " << stripCase.mType;
}

class cStripTypeTest : public cTablesFixture, public ::testing::WithParamInterface<sStripTypeCase>
{
};

// Checks two functions against one case: the table's length and the maximum number of strips. They
// agree on every type that has a table, but differ on the PAFL types, which the table look-up
// passes over silently and the maximum look-up traces.
TEST_P(cStripTypeTest, HasATableAsLongAsItsMaximumNumberOfStrips)
{
    const sStripTypeCase& stripCase = GetParam();
    const auto type = eChannelStripType(stripCase.mType);
    // The look-up runs in a lambda so that exactly its own traces are returned. Because the lambda
    // returns a string, the fatal ASSERT macros cannot be used inside it, hence the EXPECT
    // followed by an explicit null check.
    const std::string errors = [&]
    {
        mErrors.Take();
        const sRepresentedData* table = cProjectUIUtility::GetRepresentedData(type);
        if (stripCase.mCount < 0)
        {
            EXPECT_EQ(table, nullptr);
        }
        else
        {
            EXPECT_NE(table, nullptr);
            EXPECT_EQ(Texts(table), Numbers(1, stripCase.mCount));
            // The shared types count over one pair of arrays; inputs and mains have their own.
            if (table != nullptr && type != INPUT_CHANNEL && type != MAIN_CHANNEL)
            {
                // Compares the pointers, not the contents: these types must share one array of
                // texts and differ only in how much of it they count.
                EXPECT_EQ(table->mTexts, cProjectUIUtility::GetRepresentedData(MONO_GROUP_CHANNEL)->mTexts);
            }
        }
        return mErrors.Take();
    }();
    EXPECT_EQ(Contains(errors, "Unhandled ChannelStripType:" + std::to_string(stripCase.mType)), stripCase.mTraced)
        << errors;

    mErrors.Take();
    const int maximum = cProjectUIUtility::GetMaximumNumberOfChannelStripType(type);
    const std::string maximumErrors = mErrors.Take();
    // The types from 0 up to the first PAFL type have a maximum. For all others the function must
    // return 0 and leave a trace, although their mCount here is -1.
    const bool counted = stripCase.mType >= 0 && stripCase.mType < MONO_PAFL_CHANNEL;
    EXPECT_EQ(maximum, counted ? stripCase.mCount : 0);
    EXPECT_EQ(Contains(maximumErrors, "Unhandled ChannelStripType:" + std::to_string(stripCase.mType)), !counted)
        << maximumErrors;
}

// Stereo types have half the strips of their mono partners, 21 against 42, except for the FX sends
// with 12 of each. The last two rows lie outside the enum on either side.
const sStripTypeCase kStripTypes[] = {
    {NO_CHANNEL, 0, false},           {INPUT_CHANNEL, 64, false},        {MONO_GROUP_CHANNEL, 42, false},
    {STEREO_GROUP_CHANNEL, 21, false}, {MONO_AUX_CHANNEL, 42, false},     {STEREO_AUX_CHANNEL, 21, false},
    {MONO_FX_SEND_CHANNEL, 12, false}, {STEREO_FX_SEND_CHANNEL, 12, false}, {MAIN_CHANNEL, 6, false},
    {MONO_MATRIX_CHANNEL, 42, false},  {STEREO_MATRIX_CHANNEL, 21, false}, {FX_RETURN_CHANNEL, 12, false},
    {DCA_CHANNEL, 16, false},          {MONO_WEDGE_CHANNEL, 1, false},    {STEREO_IEM_CHANNEL, 1, false},
    {MIDI_CHANNEL, 32, false},         {MONO_PAFL_CHANNEL, -1, false},    {STEREO_PAFL_CHANNEL, -1, false},
    {18, -1, true},                    {-1, -1, true},
};

// No name generator is given, so the tests are numbered by position and PrintTo supplies the type
// when one fails.
INSTANTIATE_TEST_SUITE_P(Types, cStripTypeTest, ::testing::ValuesIn(kStripTypes));

// ---------------------------------------------------------------- small look-ups

TEST_F(cTablesFixture, CompressorModelsWithoutStepsOfTheirOwnGetTheStandardRatios)
{
    // Only models 2, 3 and 4 have ratio tables of their own. Every other number listed, including
    // the negative one, must fall back to the standard table.
    const struct
    {
        int mModel;
        tGetter mTable;
    } cases[] = {
        {0, cU::GetCompressorStandardRatioRepresentedData}, {1, cU::GetCompressorStandardRatioRepresentedData},
        {2, cU::GetCompressorOptoRatioRepresentedData},     {3, cU::GetCompressor16TRatioRepresentedData},
        {4, cU::GetCompressor16TVURatioRepresentedData},    {5, cU::GetCompressorStandardRatioRepresentedData},
        {6, cU::GetCompressorStandardRatioRepresentedData}, {7, cU::GetCompressorStandardRatioRepresentedData},
        {8, cU::GetCompressorStandardRatioRepresentedData}, {9, cU::GetCompressorStandardRatioRepresentedData},
        {10, cU::GetCompressorStandardRatioRepresentedData}, {-1, cU::GetCompressorStandardRatioRepresentedData},
    };
    for (const auto& c : cases)
    {
        // Pointer equality, so the look-up has to return the very record the getter returns and
        // not an equal copy.
        EXPECT_EQ(cProjectUIUtility::GetCompressorRatioRepresentedData(c.mModel), c.mTable()) << "model " << c.mModel;
    }
}

// The first argument says whether the channel is stereo, the second whether the left side is
// meant. The side has no effect on a mono channel, so both values are tried.
TEST_F(cTablesFixture, StereoSideSuffixIsEmptyForAMonoChannel)
{
    EXPECT_EQ(cProjectUIUtility::GetStereoSideShortSuffix(false, true), QString());
    EXPECT_EQ(cProjectUIUtility::GetStereoSideShortSuffix(false, false), QString());
    EXPECT_EQ(cProjectUIUtility::GetStereoSideShortSuffix(true, true), QString("L"));
    EXPECT_EQ(cProjectUIUtility::GetStereoSideShortSuffix(true, false), QString("R"));
}

TEST_F(cTablesFixture, MainDescriptionsOutOfRangeAreUnknownWithTheirTraces)
{
    // 6 is the first bus past the end and 255 the largest an unsigned byte can hold. Both
    // descriptions are asked for before the traces are taken, so one string must contain the
    // message of each.
    for (int bus : {6, 255})
    {
        mErrors.Take();
        EXPECT_EQ(cProjectUIUtility::GetMainChannelAudioDescription(UBYTE(bus)), QString("Unknown Main"));
        EXPECT_EQ(cProjectUIUtility::GetMainChannelTypeDescription(UBYTE(bus)), QString("Unknown Main"));
        const std::string errors = mErrors.Take();
        EXPECT_TRUE(Contains(errors, "GetMainChannelAudioDescription out of range: " + std::to_string(bus))) << errors;
        EXPECT_TRUE(Contains(errors, "GetMainChannelTypeDescription out of range: " + std::to_string(bus))) << errors;
    }
}

// A plain TEST without the fixture, since it has to begin with no tables built. It therefore
// depends on every earlier test in the process having called CleanUp, and it ends with CleanUp
// itself for the sake of later ones.
TEST(cTablesLifeTest, GettersAreNullOutsideInitAndCleanUpAndASecondInitBuildsAnew)
{
    EXPECT_EQ(cProjectUIUtility::GetDefaultRepresentedData(), nullptr);
    EXPECT_EQ(cProjectUIUtility::GetRepresentedData(DCA_CHANNEL), nullptr);
    cProjectUIUtility::Init();
    ASSERT_NE(cProjectUIUtility::GetSceneNumberRepresentedData(), nullptr);
    // A second Init with no CleanUp in between must leave usable tables of the right length.
    cProjectUIUtility::Init();
    EXPECT_EQ(cProjectUIUtility::GetSceneNumberRepresentedData()->mCount, 500);
    cProjectUIUtility::CleanUp();
    EXPECT_EQ(cProjectUIUtility::GetSceneNumberRepresentedData(), nullptr);
    EXPECT_EQ(cProjectUIUtility::GetMonoMainRepresentedData(), nullptr);
    EXPECT_EQ(cProjectUIUtility::GetRepresentedData(DCA_CHANNEL), nullptr);
    EXPECT_EQ(cProjectUIUtility::GetRepresentedData(INPUT_CHANNEL), nullptr);
    // Cleaning up twice is allowed as well, and must not stop the following Init from building the
    // tables again.
    cProjectUIUtility::CleanUp();
    cProjectUIUtility::Init();
    EXPECT_EQ(Texts(cProjectUIUtility::GetRepresentedData(DCA_CHANNEL)), Numbers(1, 16));
    cProjectUIUtility::CleanUp();
}

// ---------------------------------------------------------------- mixer configurations

sMixerConfigurationSettings MixerConfiguration(nMixerConfig::eMainMixMode mode, bool linked, UBYTE monoGroups = 2)
{
    // Everything but the mode, the link and the number of mono groups is fixed. Two results with
    // equal arguments therefore compare equal, and monoGroups is the means to get a differing
    // configuration with the same mains.
    sMixerConfigurationSettings settings;
    settings.mNumberOfMonoGroups = monoGroups;
    settings.mNumberOfStereoGroups = 1;
    settings.mNumberOfMonoAuxes = 4;
    settings.mNumberOfStereoAuxes = 1;
    settings.mNumberOfMonoFXSends = 2;
    settings.mNumberOfStereoFXSends = 1;
    settings.mNumberOfMonoMatrices = 1;
    settings.mNumberOfStereoMatrices = 1;
    settings.mNumberOfPAFLs = 2;
    settings.mMainMixMode = mode;
    settings.mStereoLRChannels = linked;
    // Called last, when all the fields above have their final values.
    settings.UpdateCache();
    return settings;
}

// One mix mode with the mains linked or apart, and all that must then be visible: the main table,
// the two descriptions of each bus, and the table that offers mono mains only. Every list has six
// elements, one for each bus.
struct sMainCase
{
    const char* mName;
    nMixerConfig::eMainMixMode mMode;
    bool mLinked;
    QStringList mTexts;
    std::vector<int> mValues;
    QStringList mTypes;
    QStringList mAudio;
    QStringList mMonoTexts;
    std::vector<int> mMonoValues;
};

void PrintTo(const sMainCase& mainCase, std::ostream* out)
{
    *out << mainCase.mName;
}

// These constants have to be defined above the case table. Objects in one source file are
// initialised in order of definition, and the cases copy them.
const QStringList kNoMonos = Repeated("No Monos", 6);
const std::vector<int> kZeros(6, 0);
const std::vector<int> kPlainValues = {0, 1, 2, 3, 4, 5};

// Linked buses both show the pair's number and the left bus's value, while the audio description
// still tells the sides apart. In the mono table a bus that is no mono shows the nearest mono
// before it or, failing that, the first one. With linked 5.1 the monos are buses 2 and 3, giving
// {2, 2, 2, 3, 3, 3}; with L and R apart and nothing else named, {0, 1, 1, 1, 1, 1}. If there is
// no mono at all, every entry reads "No Monos" with value 0.
const sMainCase kMainCases[] = {
    {"NoneApart", nMixerConfig::NONE, false, {"1", "2", "3", "4", "5", "6"}, kPlainValues,
     {"Main 1", "Main 2", "Main 3", "Main 4", "Main 5", "Main 6"},
     {"Main 1", "Main 2", "Main 3", "Main 4", "Main 5", "Main 6"}, kNoMonos, kZeros},
    {"NoneLinked", nMixerConfig::NONE, true, {"1", "2", "3", "4", "5", "6"}, kPlainValues,
     {"Main 1", "Main 2", "Main 3", "Main 4", "Main 5", "Main 6"},
     {"Main 1", "Main 2", "Main 3", "Main 4", "Main 5", "Main 6"}, kNoMonos, kZeros},
    {"LRLinked", nMixerConfig::LR, true, {"1 (LR)", "1 (LR)", "3", "4", "5", "6"}, {0, 0, 2, 3, 4, 5},
     {"Main (LR)", "Main (LR)", "Main 3", "Main 4", "Main 5", "Main 6"},
     {"Main (L)", "Main (R)", "Main 3", "Main 4", "Main 5", "Main 6"}, kNoMonos, kZeros},
    {"LRApart", nMixerConfig::LR, false, {"1 (L)", "2 (R)", "3", "4", "5", "6"}, kPlainValues,
     {"Main (L)", "Main (R)", "Main 3", "Main 4", "Main 5", "Main 6"},
     {"Main (L)", "Main (R)", "Main 3", "Main 4", "Main 5", "Main 6"},
     {"1 (L)", "2 (R)", "2 (R)", "2 (R)", "2 (R)", "2 (R)"}, {0, 1, 1, 1, 1, 1}},
    {"LRMSumLinked", nMixerConfig::LRM_SUM, true, {"1 (LR)", "1 (LR)", "3 (Msum)", "4", "5", "6"}, {0, 0, 2, 3, 4, 5},
     {"Main (LR)", "Main (LR)", "Main (Msum)", "Main 4", "Main 5", "Main 6"},
     {"Main (L)", "Main (R)", "Main (Msum)", "Main 4", "Main 5", "Main 6"}, Repeated("3 (Msum)", 6),
     {2, 2, 2, 2, 2, 2}},
    {"LRMSumApart", nMixerConfig::LRM_SUM, false, {"1 (L)", "2 (R)", "3 (Msum)", "4", "5", "6"}, kPlainValues,
     {"Main (L)", "Main (R)", "Main (Msum)", "Main 4", "Main 5", "Main 6"},
     {"Main (L)", "Main (R)", "Main (Msum)", "Main 4", "Main 5", "Main 6"},
     {"1 (L)", "2 (R)", "3 (Msum)", "3 (Msum)", "3 (Msum)", "3 (Msum)"}, {0, 1, 2, 2, 2, 2}},
    {"LRMLinked", nMixerConfig::LRM, true, {"1 (LR)", "1 (LR)", "3 (M)", "4", "5", "6"}, {0, 0, 2, 3, 4, 5},
     {"Main (LR)", "Main (LR)", "Main (M)", "Main 4", "Main 5", "Main 6"},
     {"Main (L)", "Main (R)", "Main (M)", "Main 4", "Main 5", "Main 6"}, Repeated("3 (M)", 6), {2, 2, 2, 2, 2, 2}},
    {"LRMApart", nMixerConfig::LRM, false, {"1 (L)", "2 (R)", "3 (M)", "4", "5", "6"}, kPlainValues,
     {"Main (L)", "Main (R)", "Main (M)", "Main 4", "Main 5", "Main 6"},
     {"Main (L)", "Main (R)", "Main (M)", "Main 4", "Main 5", "Main 6"},
     {"1 (L)", "2 (R)", "3 (M)", "3 (M)", "3 (M)", "3 (M)"}, {0, 1, 2, 2, 2, 2}},
    {"LCRLinked", nMixerConfig::LCR, true, {"1 (LR)", "1 (LR)", "3 (C)", "4", "5", "6"}, {0, 0, 2, 3, 4, 5},
     {"Main (LR)", "Main (LR)", "Main (C)", "Main 4", "Main 5", "Main 6"},
     {"Main (L)", "Main (R)", "Main (C)", "Main 4", "Main 5", "Main 6"}, Repeated("3 (C)", 6), {2, 2, 2, 2, 2, 2}},
    {"LCRApart", nMixerConfig::LCR, false, {"1 (L)", "2 (R)", "3 (C)", "4", "5", "6"}, kPlainValues,
     {"Main (L)", "Main (R)", "Main (C)", "Main 4", "Main 5", "Main 6"},
     {"Main (L)", "Main (R)", "Main (C)", "Main 4", "Main 5", "Main 6"},
     {"1 (L)", "2 (R)", "3 (C)", "3 (C)", "3 (C)", "3 (C)"}, {0, 1, 2, 2, 2, 2}},
    {"Surround51Linked", nMixerConfig::SURR_5P1, true, {"1 (LR)", "1 (LR)", "3 (C)", "4 (LFE)", "5 (sLR)", "5 (sLR)"},
     {0, 0, 2, 3, 4, 4}, {"Main (LR)", "Main (LR)", "Main (C)", "Main (LFE)", "Main (sLR)", "Main (sLR)"},
     {"Main (L)", "Main (R)", "Main (C)", "Main (LFE)", "Main (sL)", "Main (sR)"},
     {"3 (C)", "3 (C)", "3 (C)", "4 (LFE)", "4 (LFE)", "4 (LFE)"}, {2, 2, 2, 3, 3, 3}},
    {"Surround51Apart", nMixerConfig::SURR_5P1, false, {"1 (L)", "2 (R)", "3 (C)", "4 (LFE)", "5 (sL)", "6 (sR)"},
     kPlainValues, {"Main (L)", "Main (R)", "Main (C)", "Main (LFE)", "Main (sL)", "Main (sR)"},
     {"Main (L)", "Main (R)", "Main (C)", "Main (LFE)", "Main (sL)", "Main (sR)"},
     {"1 (L)", "2 (R)", "3 (C)", "4 (LFE)", "5 (sL)", "6 (sR)"}, kPlainValues},
    {"LCRPlusLinked", nMixerConfig::LCR_PLUS, true, {"1 (LR)", "1 (LR)", "3 (C)", "4", "5", "6"}, {0, 0, 2, 3, 4, 5},
     {"Main (LR)", "Main (LR)", "Main (C)", "Main 4", "Main 5", "Main 6"},
     {"Main (L)", "Main (R)", "Main (C)", "Main 4", "Main 5", "Main 6"}, Repeated("3 (C)", 6), {2, 2, 2, 2, 2, 2}},
    {"LCRPlusApart", nMixerConfig::LCR_PLUS, false, {"1 (L)", "2 (R)", "3 (C)", "4", "5", "6"}, kPlainValues,
     {"Main (L)", "Main (R)", "Main (C)", "Main 4", "Main 5", "Main 6"},
     {"Main (L)", "Main (R)", "Main (C)", "Main 4", "Main 5", "Main 6"},
     {"1 (L)", "2 (R)", "3 (C)", "3 (C)", "3 (C)", "3 (C)"}, {0, 1, 2, 2, 2, 2}},
};

// What the main tables show at one moment.
struct sMainSnapshot
{
    QStringList mTexts;
    std::vector<int> mValues;
    QStringList mTypes;
    QStringList mAudio;
    QStringList mMonoTexts;
    std::vector<int> mMonoValues;
};

// Copies texts and values out of the tables, so a snapshot keeps its contents when the same
// records are rewritten later.
sMainSnapshot MainSnapshot()
{
    return sMainSnapshot{Texts(MainTable()),
                         Values(MainTable()),
                         TypeDescriptions(),
                         AudioDescriptions(),
                         Texts(cProjectUIUtility::GetMonoMainRepresentedData()),
                         Values(cProjectUIUtility::GetMonoMainRepresentedData())};
}

void ExpectMainCase(const sMainSnapshot& seen, const sMainCase& expected)
{
    EXPECT_EQ(seen.mTexts, expected.mTexts);
    EXPECT_EQ(seen.mValues, expected.mValues);
    EXPECT_EQ(seen.mTypes, expected.mTypes);
    EXPECT_EQ(seen.mAudio, expected.mAudio);
    EXPECT_EQ(seen.mMonoTexts, expected.mMonoTexts);
    EXPECT_EQ(seen.mMonoValues, expected.mMonoValues);
}

TEST_F(cTablesFixture, AnUnknownMainMixModeIsTracedAndKeepsThePlainNames)
{
    // The stage-box discovery object refuses such a configuration; called directly it still resets.
    cProjectUIUtility::MixerConfigurationChanged(MixerConfiguration(nMixerConfig::LCR, false));
    // Makes sure that bus 3 has really been given a label; otherwise the reset checked at the end
    // would prove nothing.
    ASSERT_EQ(Texts(MainTable())[2], QString("3 (C)"));
    sMixerConfigurationSettings unknown = MixerConfiguration(nMixerConfig::LR, false);
    // The cast yields a number beyond the modes used in the cases. The rest of the configuration
    // stays as it was built for LR.
    unknown.mMainMixMode = nMixerConfig::eMainMixMode(7);
    mErrors.Take();
    cProjectUIUtility::MixerConfigurationChanged(unknown);
    const std::string errors = mErrors.Take();
    EXPECT_TRUE(Contains(errors, "Unknown Main Mix Mode 7")) << errors;
    // Relies on NoneApart being the first case: the plain names with no monos are what must remain
    // after an unknown mode.
    ExpectMainCase(MainSnapshot(), kMainCases[0]);
}

// ---------------------------------------------------------------- tracking through the stage-box discovery object

// Reports as the editor's application does: the tables on the syscall thread, then the holder queued.
class cTrackingApplication : public cApplicationStageboxInterface
{
public:
    // Called on the syscall thread. A configuration that neither changes anything nor carries the
    // recall flag is dropped here, so it reaches neither the tables nor the pages.
    void NewMixerConfiguration(bool showRecall, bool changed) override
    {
        if (showRecall || changed)
        {
            // Comes before the holder's call is queued. The table update it leads to is then ahead
            // of that call in the GUI thread's event queue, and the pages find new names when they
            // are told.
            cUIManagerHolder::MixerConfigurationReceived();
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [showRecall]
                {
                    // Looked up when the event runs, not when it is queued, since the holder may
                    // have been deleted in the meantime. In that case the event does nothing.
                    if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
                    {
                        holder->NewMixerConfiguration(showRecall);
                    }
                },
                Qt::QueuedConnection);
        }
    }
    // Works like NewMixerConfiguration, but without a condition: every input configuration
    // reported is passed on.
    void NewInputConfiguration() override
    {
        cUIManagerHolder::InputConfigurationReceived();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            []
            {
                if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
                {
                    holder->NewInputConfiguration();
                }
            },
            Qt::QueuedConnection);
    }
    // Brings both sets of tables up to date with what was held during the enquiry. Nothing is
    // queued for the holder here, so completing the enquiry does not by itself lead to its change
    // signals.
    void StageBoxInitialEnquiryComplete() override
    {
        cUIManagerHolder::InputConfigurationReceived();
        cUIManagerHolder::MixerConfigurationReceived();
        ++mCompletions;
    }
    void StageBoxConnectionTimeout(cStageBoxDiscoveryObjectBase*) override {}
    void StageBoxVersionMissmatch(cStageBoxDiscoveryObjectBase*) override {}
    void StageBoxUnitTypeInvalid(cStageBoxDiscoveryObjectBase*) override {}

    // Atomic because it is incremented on the syscall thread and read on the test's thread.
    std::atomic<int> mCompletions{0};
};

// Pair n stands for inputs 2n and 2n + 1 counted from zero, so pair 5 joins the inputs shown as 11
// and 12. Pairs that are not listed keep the default of the settings.
sInputConfigurationSettings StereoPairs(const std::vector<int>& pairs)
{
    sInputConfigurationSettings settings;
    for (int pair : pairs)
    {
        settings.mIsStereo[pair] = true;
    }
    return settings;
}

// The holder makes the tables; a real stage-box discovery object, not connecting anywhere, is sent
// the engine's configuration parameters on a running syscall thread.
class cTrackingTest : public nSyscallTest::cSyscallThreadFixture
{
protected:
    // The order matters: the syscall thread must run before anything is posted to it, the recorder
    // must be in place before objects that may trace are made, and the holder must exist before
    // its signals are connected.
    void SetUp() override
    {
        cSyscallThreadFixture::SetUp();
        cEventLoggerInterface::SetInstance(&mErrors);
        cUIManagerHolder::CreateInstance();
        // The holder tells the pages of new configurations only while their interface is enabled.
        cUIManagerHolder::Instance()->SetInitialEnquiryComplete(true);
        // The replacement takes a function that makes the object, not the object itself. The new
        // object is given a pointer to mApplication, so it must be gone before the fixture is
        // destroyed.
        cDiscovery::Instance()->ReplaceStageBoxDiscoveryObject(
            [this]
            {
                return new cStageBoxDiscoveryObject(ENABLE_LOCAL_OBJECTS, FORCE_LOCAL_CONNECTION,
                                                    cStageBoxDiscoveryObject::kObjectName, "", false,
                                                    cStageBoxDiscoveryObjectBase::DEFAULT_MAX_NUMBER_OF_DISCOVERY_RETRIES,
                                                    false, &mApplication);
            });
        mStageBox = dynamic_cast<cStageBoxDiscoveryObjectBase*>(cDiscovery::Instance()->GetStageBoxDiscoveryObject());
        ASSERT_NE(mStageBox, nullptr);
        // Without a receiver object the lambda is called directly as the signal is emitted. The
        // snapshot thus shows the tables at the moment listeners are told, not at some later turn
        // of the event loop.
        QObject::connect(cUIManagerHolder::Instance(), &cUIManagerHolder::mixerConfigurationChanged,
                         [this] { mAtMixerSignal.push_back(MainSnapshot()); });
        QObject::connect(cUIManagerHolder::Instance(), &cUIManagerHolder::inputConfigurationChanged,
                         [this] { mAtInputSignal.push_back(Texts(InputTable())); });
    }
    // The discovery object goes first so that no further reports arrive, then the holder, and only
    // then are leftover events run. The recorder stays until those events are done, and the base
    // class comes last, as the reverse of SetUp.
    void TearDown() override
    {
        cDiscovery::Instance()->ReplaceStageBoxDiscoveryObject(nullptr);
        cDiscovery::DeleteInstance();
        cUIManagerHolder::DeleteInstance();
        // What was still queued for the tables finds them gone.
        QCoreApplication::processEvents();
        cEventLoggerInterface::SetInstance(nullptr);
        cSyscallThreadFixture::TearDown();
    }

    // Packs the settings at offset 0 and puts the recall flag in the byte right after them, which
    // is why the message is created with a length of its own. With the default flag of 0, only a
    // real change is reported onwards.
    void SendMixerConfiguration(const sMixerConfigurationSettings& settings, UBYTE showRecall = 0)
    {
        cJVNetMessage message(cStageBoxDiscoveryObjectBase::kMixerConfigurationMessageLength);
        settings.PackJVNetMessage(message, 0);
        message.SetDataBufferUBYTE(showRecall, sMixerConfigurationSettings::kJVNetMessageLength);
        Post(message, cStageBoxDiscoveryObjectBase::MIXER_CONFIGURATION_PARAMETER);
    }
    void SendInputConfiguration(const sInputConfigurationSettings& settings)
    {
        cJVNetMessage message(cStageBoxDiscoveryObjectBase::kInputConfigurationMessageLength);
        settings.PackJVNetMessage(message, 0);
        Post(message, cStageBoxDiscoveryObjectBase::INPUT_CONFIGURATION_PARAMETER);
    }
    // Fills in the header as for a message from the local connection with no sending object,
    // addressed to the discovery object's handle. The message is handled later on the syscall
    // thread, so callers must call Flush before relying on its effect.
    void Post(cJVNetMessage& message, UWORD method)
    {
        message.mConnectionId = kLocalConnection;
        message.mDestination = mStageBox->GetHandle();
        message.mSource = kNoHandle;
        message.mMethod = method;
        gRegistryRouter->PostLocalMessage(message);
    }

    // The first mixer configuration ends the enquiry; what it and the input configuration then held
    // reaches the tables.
    void CompleteEnquiry(const sMixerConfigurationSettings& mixer, const sInputConfigurationSettings& inputs)
    {
        // The inputs have to go first, because the mixer configuration ends the enquiry and they
        // would otherwise arrive as a later change. The count below is compared with exactly 1, so
        // this helper can be used once in a test.
        SendInputConfiguration(inputs);
        SendMixerConfiguration(mixer, 255);
        ASSERT_TRUE(Flush());
        ASSERT_EQ(mApplication.mCompletions.load(), 1);
        // The tables are written by events on this thread; without this call they would still show
        // the state from before the enquiry.
        QCoreApplication::processEvents();
    }

    cTrackingApplication mApplication;
    cStageBoxDiscoveryObjectBase* mStageBox = nullptr;
    cErrorRecorder mErrors;
    // Filled only by the signal handlers. Tests wait for the first element and look at front(), so
    // nothing may emit these signals before the change under test.
    std::vector<sMainSnapshot> mAtMixerSignal;
    std::vector<QStringList> mAtInputSignal;
};

TEST_F(cTrackingTest, TheEnquirysOwnConfigurationsReachTheTables)
{
    // Held before the enquiry ends: nothing changes yet.
    SendInputConfiguration(StereoPairs({0}));
    ASSERT_TRUE(Flush());
    QCoreApplication::processEvents();
    // The events have been run and the input still has its own number, so it is the unfinished
    // enquiry that holds the change back and not a waiting event.
    EXPECT_EQ(Texts(InputTable())[0], QString("1"));

    SendMixerConfiguration(MixerConfiguration(nMixerConfig::LR, false), 255);
    ASSERT_TRUE(Flush());
    // Waits for the text itself, since the end of the enquiry gives no holder signal to wait for.
    // The input texts are checked straight after it, so they must have been written by then.
    ASSERT_TRUE(WaitUntil([] { return Texts(MainTable())[0] == "1 (L)"; }));
    EXPECT_EQ(Texts(InputTable()).mid(0, 4), (QStringList{"1/2", "1/2", "3", "4"}));
    EXPECT_EQ(mErrors.Total(), 0) << mErrors.Take();
}

// Joins the tracking fixture to the main cases, so each mode runs against a newly made holder and
// discovery object.
class cMainTrackingTest : public cTrackingTest, public ::testing::WithParamInterface<sMainCase>
{
};

TEST_P(cMainTrackingTest, MainsAreRenamedOnTheGUIThreadBeforeTheHolderTells)
{
    const sMainCase& mainCase = GetParam();
    // A configuration that differs from each case, so that the case's is reported as a change.
    CompleteEnquiry(MixerConfiguration(nMixerConfig::LR, true, 4), sInputConfigurationSettings());
    const sMainSnapshot before = MainSnapshot();
    // The record addresses are kept from before the change, to be compared afterwards and to read
    // the counts through.
    const sRepresentedData* const mainRecord = MainTable();
    const sRepresentedData* const monoRecord = cProjectUIUtility::GetMonoMainRepresentedData();

    // Uses the default of 2 mono groups against the 4 sent above. For LRLinked this is the only
    // difference, and without it the configuration would not count as changed and no signal would
    // follow.
    SendMixerConfiguration(MixerConfiguration(mainCase.mMode, mainCase.mLinked));
    ASSERT_TRUE(Flush());
    // Rebuilt on the syscall thread, not yet written: the GUI thread has not run its events.
    EXPECT_EQ(MainSnapshot().mTexts, before.mTexts);
    // WaitUntil has not been called yet, so the GUI thread has had no chance to run the update.
    // Different texts here would mean that the syscall thread wrote to the tables itself.
    EXPECT_EQ(MainSnapshot().mMonoTexts, before.mMonoTexts);

    ASSERT_TRUE(WaitUntil([this] { return !mAtMixerSignal.empty(); }));
    // The snapshot from the first signal proves the order: the names were already complete when
    // the holder told its listeners. The line after it checks that they also stay that way.
    ExpectMainCase(mAtMixerSignal.front(), mainCase);
    ExpectMainCase(MainSnapshot(), mainCase);
    // The same records and counts, so that bound controls keep them.
    EXPECT_EQ(MainTable(), mainRecord);
    EXPECT_EQ(cProjectUIUtility::GetMonoMainRepresentedData(), monoRecord);
    EXPECT_EQ(mainRecord->mCount, 6);
    EXPECT_EQ(monoRecord->mCount, 6);
    EXPECT_EQ(mErrors.Total(), 0) << mErrors.Take();
}

INSTANTIATE_TEST_SUITE_P(Modes, cMainTrackingTest, ::testing::ValuesIn(kMainCases),
                         [](const ::testing::TestParamInfo<sMainCase>& info) { return info.param.mName; });

// LR gives bus 3 no label, so the "(C)" from LCR would survive if a configuration only wrote the
// buses it names. The value and both descriptions must return to their plain form too.
TEST_F(cTrackingTest, ALaterConfigurationResetsWhatTheEarlierOneNamed)
{
    CompleteEnquiry(MixerConfiguration(nMixerConfig::LCR, false), sInputConfigurationSettings());
    ASSERT_EQ(Texts(MainTable())[2], QString("3 (C)"));
    SendMixerConfiguration(MixerConfiguration(nMixerConfig::LR, false));
    ASSERT_TRUE(Flush());
    ASSERT_TRUE(WaitUntil([this] { return !mAtMixerSignal.empty(); }));
    EXPECT_EQ(Texts(MainTable())[2], QString("3"));
    EXPECT_EQ(Values(MainTable())[2], 2);
    EXPECT_EQ(cProjectUIUtility::GetMainChannelTypeDescription(2), QString("Main 3"));
    EXPECT_EQ(cProjectUIUtility::GetMainChannelAudioDescription(2), QString("Main 3"));
}

// mStereoPairs is the configuration to send. The two entry lists are samples from the table of all
// inputs and from the one that offers mono inputs only.
struct sInputCase
{
    const char* mName;
    std::vector<int> mStereoPairs;
    std::vector<sEntry> mInputs;
    std::vector<sEntry> mMonoInputs;
};

void PrintTo(const sInputCase& inputCase, std::ostream* out)
{
    *out << inputCase.mName;
}

// The last pair is included. The default of -1 for except matches no pair, and a last of -1 gives
// an empty list, which means all inputs mono.
std::vector<int> AllPairsUpTo(int last, int except = -1)
{
    std::vector<int> pairs;
    for (int pair = 0; pair <= last; ++pair)
    {
        if (pair != except)
        {
            pairs.push_back(pair);
        }
    }
    return pairs;
}

// A stereo input shows its pair and the value of its left side. In the mono table a stereo input
// shows the nearest mono before it, or the first mono if there is none before. With only pair 5
// stereo, entries 10 and 11 both give 9, "10"; with only pair 0 stereo, entries 0 and 1 look
// forward to 2, "3".
const sInputCase kInputCases[] = {
    {"FirstPairStereo", {0}, {{0, 0, "1/2"}, {1, 0, "1/2"}, {2, 2, "3"}, {3, 3, "4"}, {63, 63, "64"}},
     {{0, 2, "3"}, {1, 2, "3"}, {2, 2, "3"}, {3, 3, "4"}, {63, 63, "64"}}},
    {"AllPairsStereo", AllPairsUpTo(47), {{0, 0, "1/2"}, {1, 0, "1/2"}, {2, 2, "3/4"}, {62, 62, "63/64"}, {63, 62, "63/64"}},
     {{0, 0, "No Monos"}, {31, 0, "No Monos"}, {63, 0, "No Monos"}}},
    // Pairs past the 32nd are not the inputs' business.
    {"First32PairsStereo", AllPairsUpTo(31), {{63, 62, "63/64"}}, {{0, 0, "No Monos"}, {63, 0, "No Monos"}}},
    {"OnlyTheLastPairMono", AllPairsUpTo(31, 31), {{61, 60, "61/62"}, {62, 62, "63"}, {63, 63, "64"}},
     {{0, 62, "63"}, {30, 62, "63"}, {61, 62, "63"}, {62, 62, "63"}, {63, 63, "64"}}},
    {"MiddlePairStereo", {5}, {{9, 9, "10"}, {10, 10, "11/12"}, {11, 10, "11/12"}, {12, 12, "13"}},
     {{9, 9, "10"}, {10, 9, "10"}, {11, 9, "10"}, {12, 12, "13"}}},
    {"AllMono", {}, {{0, 0, "1"}, {63, 63, "64"}}, {{0, 0, "1"}, {63, 63, "64"}}},
};

class cInputTrackingTest : public cTrackingTest, public ::testing::WithParamInterface<sInputCase>
{
};

// The fixed count of 64 is asserted before any entry is read, so the sample indexes up to 63 stay
// in range. A failing ASSERT leaves only this helper, and the calling test goes on.
void ExpectEntries(const sRepresentedData* table, const std::vector<sEntry>& entries, const char* what)
{
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->mCount, 64);
    for (const sEntry& entry : entries)
    {
        EXPECT_EQ(table->mValues[entry.mIndex], entry.mValue) << what << " " << entry.mIndex;
        EXPECT_EQ(table->mTexts[entry.mIndex], QString(entry.mText)) << what << " " << entry.mIndex;
    }
}

TEST_P(cInputTrackingTest, InputsFollowTheStereoPairsOnTheGUIThreadBeforeTheHolderTells)
{
    const sInputCase& inputCase = GetParam();
    // Every pair stereo but the first, which differs from every case.
    CompleteEnquiry(MixerConfiguration(nMixerConfig::LR, true), StereoPairs(AllPairsUpTo(47, 0)));
    // The mixture before the change: the first two inputs are mono and the next two a pair. This
    // confirms that the enquiry's input configuration has arrived.
    const QStringList before = Texts(InputTable());
    ASSERT_EQ(before.mid(0, 4), (QStringList{"1", "2", "3/4", "3/4"}));

    SendInputConfiguration(StereoPairs(inputCase.mStereoPairs));
    ASSERT_TRUE(Flush());
    // The syscall thread is done with the message, but the texts must stay as they were until this
    // thread runs its events.
    EXPECT_EQ(Texts(InputTable()), before);

    ASSERT_TRUE(WaitUntil([this] { return !mAtInputSignal.empty(); }));
    // Equal lists mean that the inputs were fully renamed before the signal and were not touched
    // again after it.
    EXPECT_EQ(mAtInputSignal.front(), Texts(InputTable()));
    ExpectEntries(InputTable(), inputCase.mInputs, "input");
    ExpectEntries(cProjectUIUtility::GetMonoInputRepresentedData(), inputCase.mMonoInputs, "mono input");
    EXPECT_EQ(mErrors.Total(), 0) << mErrors.Take();
}

INSTANTIATE_TEST_SUITE_P(Pairs, cInputTrackingTest, ::testing::ValuesIn(kInputCases),
                         [](const ::testing::TestParamInfo<sInputCase>& info) { return info.param.mName; });

// Every text an entry may show under some configuration.
QSet<QString> MainTextsOf(int bus)
{
    // The plain number is accepted for the bus itself only.
    QSet<QString> texts = {QString::number(bus + 1)};
    // Labels are combined with every number because a linked right bus shows the number of its
    // left one: bus 1 can read "1 (LR)". The set is wider than what really occurs, so it catches
    // damaged or mixed texts but not a wrong label.
    for (const char* label : {"LR", "L", "R", "M", "Msum", "C", "LFE", "sLR", "sL", "sR"})
    {
        for (int number = 1; number <= 6; ++number)
        {
            texts << QString("%1 (%2)").arg(number).arg(label);
        }
    }
    return texts;
}

QSet<QString> DescriptionsOf(int bus)
{
    QSet<QString> texts = {QString("Main %1").arg(bus + 1)};
    for (const char* label : {"LR", "L", "R", "M", "Msum", "C", "LFE", "sLR", "sL", "sR"})
    {
        texts << QString("Main (%1)").arg(label);
    }
    return texts;
}

// One thread sends 400 configurations while this one keeps reading all the tables and
// descriptions. Each text is looked up in the set of those its entry can show, so a text caught
// partway through a write counts as a fault.
TEST_F(cTrackingTest, TablesReadOnTheGUIThreadAreNeverHalfWrittenWhileConfigurationsArriveNonstop)
{
    CompleteEnquiry(MixerConfiguration(nMixerConfig::LR, true), sInputConfigurationSettings());
    QSet<QString> inputTexts[64];
    QSet<QString> monoInputTexts = {"No Monos"};
    for (int input = 0; input < 64; ++input)
    {
        // Clearing the lowest bit gives the left input of the pair: input 5 belongs to 4, so it
        // may read "6" or "5/6".
        const int left = input & ~1;
        inputTexts[input] = {QString::number(input + 1), QString("%1/%2").arg(left + 1).arg(left + 2)};
        monoInputTexts << QString::number(input + 1);
    }
    QSet<QString> mainTexts[6];
    QSet<QString> descriptions[6];
    QSet<QString> monoMainTexts = {"No Monos"};
    for (int bus = 0; bus < 6; ++bus)
    {
        mainTexts[bus] = MainTextsOf(bus);
        descriptions[bus] = DescriptionsOf(bus);
        // A mono entry can stand for another bus, so it is checked against the texts of all six
        // buses together.
        monoMainTexts += mainTexts[bus];
    }

    const nMixerConfig::eMainMixMode modes[] = {nMixerConfig::NONE, nMixerConfig::LR,       nMixerConfig::LRM_SUM,
                                                nMixerConfig::LRM,  nMixerConfig::LCR,      nMixerConfig::SURR_5P1,
                                                nMixerConfig::LCR_PLUS};
    constexpr int kChanges = 400;
    // Shared between the two threads, hence atomic. Everything else the changer captures by
    // reference must outlive it, which the join below ensures.
    std::atomic<bool> done{false};
    std::atomic<int> delivered{0};
    // Between here and the join no ASSERT may be used: leaving the test early would destroy a
    // thread that is still joinable, which ends the whole program.
    std::thread changer(
        [&]
        {
            for (int change = 0; change < kChanges; ++change)
            {
                // The mode moves on at every step, so each configuration differs from the one
                // before and is reported as a change. Since 7 and 3 have no common factor, all
                // modes meet both linked and unlinked mains within 21 steps.
                const sMixerConfigurationSettings mixer = MixerConfiguration(modes[change % 7], change % 3 == 0);
                SendMixerConfiguration(mixer);
                // Runs from -1, no pair, up to 31, all 32 pairs, and then starts again.
                SendInputConfiguration(StereoPairs(AllPairsUpTo(change % 33 - 1)));
                // One change at a time in the syscall thread's hands, rebuilt as soon as it arrives.
                nSyscallTest::SpinUntil([&] { return mStageBox->GetMixerConfiguration() == mixer; });
                delivered = change + 1;
            }
            done = true;
        });

    int reads = 0;
    int faults = 0;
    // The second condition ensures at least one pass of reading, even if the changer is finished
    // before the loop begins.
    while (!done.load() || reads == 0)
    {
        // The only place in the loop where queued table updates can run, so all the reads below
        // fall between two updates. A fault would mean that something wrote from another thread.
        QCoreApplication::processEvents();
        const sRepresentedData* input = InputTable();
        const sRepresentedData* monoInput = cProjectUIUtility::GetMonoInputRepresentedData();
        for (int n = 0; n < 64; ++n)
        {
            // Faults are added up and checked once after the join, which keeps a broken run from
            // printing a failure for every entry of every pass.
            faults += inputTexts[n].contains(input->mTexts[n]) ? 0 : 1;
            faults += monoInputTexts.contains(monoInput->mTexts[n]) ? 0 : 1;
            // The value is either the input's own index or that of its pair's left side: entry 7
            // may hold 7 or 6.
            faults += input->mValues[n] == (n & ~1) || input->mValues[n] == n ? 0 : 1;
        }
        const sRepresentedData* main = MainTable();
        const sRepresentedData* monoMain = cProjectUIUtility::GetMonoMainRepresentedData();
        for (int bus = 0; bus < 6; ++bus)
        {
            faults += mainTexts[bus].contains(main->mTexts[bus]) ? 0 : 1;
            faults += monoMainTexts.contains(monoMain->mTexts[bus]) ? 0 : 1;
            faults += descriptions[bus].contains(cProjectUIUtility::GetMainChannelTypeDescription(UBYTE(bus))) ? 0 : 1;
            faults += descriptions[bus].contains(cProjectUIUtility::GetMainChannelAudioDescription(UBYTE(bus))) ? 0 : 1;
        }
        ++reads;
    }
    changer.join();
    EXPECT_EQ(delivered.load(), kChanges);
    EXPECT_EQ(faults, 0) << "after " << reads << " reads";

    // The last change wins once the GUI thread has run what was queued.
    ASSERT_TRUE(Flush());
    // Flush finishes the syscall thread's work, including an input message the changer did not
    // wait for, and this call then runs the updates it queued. Both are needed, in this order,
    // before the final state can be compared.
    QCoreApplication::processEvents();
    // Change 399 uses mode 399 % 7 = 0, which is NONE, and is linked because 399 % 3 is 0, so the
    // loop picks the NoneLinked case. Its inputs are pairs 0 to 399 % 33 - 1 = 2, and so the first
    // two read "1/2". Changing kChanges or the list of modes moves this end point.
    const int last = kChanges - 1;
    const sMainCase* expected = nullptr;
    for (const sMainCase& mainCase : kMainCases)
    {
        if (mainCase.mMode == modes[last % 7] && mainCase.mLinked == (last % 3 == 0))
        {
            expected = &mainCase;
        }
    }
    ASSERT_NE(expected, nullptr);
    ExpectMainCase(MainSnapshot(), *expected);
    const QStringList inputs = Texts(InputTable());
    EXPECT_EQ(inputs.mid(0, 2), (QStringList{"1/2", "1/2"}));
    EXPECT_EQ(mErrors.Total(), 0) << mErrors.Take();
}
} // namespace
