// The scene-safe manager's own answers: the Mix grid's row and offset of every
// mix number of a configuration with every bus kind, the strip-type table with
// its traces, the preamp grid's row of a socket by location, lookups that
// never insert, and a configuration that fails IsValid leaving the last good
// one in place.
#include "TouchScreen/Forms/Scenes/SceneSafes/UISceneSafeManager.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

using namespace nSafeTypes;

namespace
{
// Buses in mix-number order: groups 0-1, stereo group 2-3, mono FX 4, aux 5, stereo FX 6-7, stereo aux
// 8-9, the paired L/R main 10-11, matrix 12, stereo matrix 13-14.
sMixerConfigurationSettings EveryBusKind()
{
    // A stereo bus takes two mix numbers and a mono bus one: 2 + 2 + 1 + 1 + 2 + 2 + 2 + 1 + 2 =
    // 15, so the last valid number is 14. Changing a count here shifts the expected rows in the
    // mix-number test.
    sMixerConfigurationSettings configuration;
    configuration.mNumberOfMonoGroups = 2;
    configuration.mNumberOfStereoGroups = 1;
    configuration.mNumberOfMonoFXSends = 1;
    configuration.mNumberOfMonoAuxes = 1;
    configuration.mNumberOfStereoFXSends = 1;
    configuration.mNumberOfStereoAuxes = 1;
    configuration.mNumberOfMonoMatrices = 1;
    configuration.mNumberOfStereoMatrices = 1;
    configuration.mMainMixMode = nMixerConfig::LR;
    // Makes the main one stereo strip with two mix numbers, 10 and 11, of which only the first has
    // a row.
    configuration.mStereoLRChannels = true;
    // Called once all fields are set, so the cached values match them.
    configuration.UpdateCache();
    return configuration;
}

class cUISceneSafeManagerTest : public ::testing::Test
{
protected:
    // The traces go to this test's own logger; TearDown clears the static pointer before that
    // logger is destroyed.
    void SetUp() override { cEventLoggerInterface::SetInstance(&mTraces); }
    void TearDown() override { cEventLoggerInterface::SetInstance(nullptr); }

    cRecordingEventLogger mTraces;
};

// Put into an offset before a call to show whether the call wrote to it. It must differ from every
// real offset in the tables, which include 11 and 127.
constexpr UBYTE kUntouched = 99;
} // namespace

TEST_F(cUISceneSafeManagerTest, EveryMixNumberGivesItsRowAndItsNumberWithinItsStripType)
{
    struct sCase
    {
        UBYTE mMix;
        eMixRow mRow;
        // kUntouched means the function must leave the caller's variable as it was; 0 means it
        // must write 0, even where no row is returned.
        UBYTE mOffset;
    };
    const sCase cases[] = {
        {0, MIX_GROUP_CHANNEL, 0},
        {1, MIX_GROUP_CHANNEL, 1},
        {2, MIX_STEREO_GROUP_CHANNEL, 0},
        {3, NUMBER_OF_MIX_ROW_TYPES, kUntouched}, // right half: no row, offset left
        {4, NUMBER_OF_MIX_ROW_TYPES, 0},          // an FX send: no row, but numbered
        {5, MIX_AUX_CHANNEL, 0},
        {6, NUMBER_OF_MIX_ROW_TYPES, 0},
        {7, NUMBER_OF_MIX_ROW_TYPES, kUntouched},
        {8, MIX_STEREO_AUX_CHANNEL, 0},
        {9, NUMBER_OF_MIX_ROW_TYPES, kUntouched},
        {10, MIX_MAIN_CHANNEL, 0},
        {11, NUMBER_OF_MIX_ROW_TYPES, kUntouched},
        {12, MIX_MATRIX_CHANNEL, 0},
        {13, MIX_STEREO_MATRIX_CHANNEL, 0},
        {14, NUMBER_OF_MIX_ROW_TYPES, kUntouched},
        {15, NUMBER_OF_MIX_ROW_TYPES, 0}, // past the last bus: no strip
    };
    const sMixerConfigurationSettings configuration = EveryBusKind();
    // Stops before the loop if the configuration is invalid, since the expected rows rest on it.
    ASSERT_TRUE(configuration.IsValid());
    for (const sCase& c : cases)
    {
        // Cast because a UBYTE would be printed as a character.
        SCOPED_TRACE(int(c.mMix));
        // Set anew for each mix: after mix 2 gives 0, a leftover 0 would hide whether mix 3 wrote
        // anything.
        UBYTE offset = kUntouched;
        EXPECT_EQ(cUISceneSafeManager::GetMixTypeAndOffset(c.mMix, offset, configuration), c.mRow);
        EXPECT_EQ(offset, c.mOffset);
    }
    // None of these is an input or an unknown type.
    EXPECT_EQ(mTraces.CountErrors("Not a valid mix type"), 0);
}

TEST_F(cUISceneSafeManagerTest, StripTypesMapToMixRowsAndInputsOrUnknownTypesAreTraced)
{
    struct sCase
    {
        eChannelStripType mType;
        eMixRow mRow;
        // Having no row is not by itself an error: no channel and the FX sends return none
        // silently, while inputs and FX returns also leave a trace.
        bool mTraced;
    };
    const sCase cases[] = {
        {NO_CHANNEL, NUMBER_OF_MIX_ROW_TYPES, false},
        {INPUT_CHANNEL, NUMBER_OF_MIX_ROW_TYPES, true},
        {MONO_GROUP_CHANNEL, MIX_GROUP_CHANNEL, false},
        {STEREO_GROUP_CHANNEL, MIX_STEREO_GROUP_CHANNEL, false},
        {MONO_AUX_CHANNEL, MIX_AUX_CHANNEL, false},
        {STEREO_AUX_CHANNEL, MIX_STEREO_AUX_CHANNEL, false},
        {MONO_FX_SEND_CHANNEL, NUMBER_OF_MIX_ROW_TYPES, false},
        {STEREO_FX_SEND_CHANNEL, NUMBER_OF_MIX_ROW_TYPES, false},
        {MAIN_CHANNEL, MIX_MAIN_CHANNEL, false},
        {MONO_MATRIX_CHANNEL, MIX_MATRIX_CHANNEL, false},
        {STEREO_MATRIX_CHANNEL, MIX_STEREO_MATRIX_CHANNEL, false},
        {FX_RETURN_CHANNEL, NUMBER_OF_MIX_ROW_TYPES, true},
        {MIDI_CHANNEL, NUMBER_OF_MIX_ROW_TYPES, true},
        {STEREO_PAFL_CHANNEL, NUMBER_OF_MIX_ROW_TYPES, true},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(int(c.mType));
        // Clears the earlier cases' traces, so the count below belongs to this type alone.
        mTraces.Clear();
        EXPECT_EQ(cUISceneSafeManager::GetMixRowOfStripType(c.mType), c.mRow);
        EXPECT_EQ(mTraces.CountErrors("Not a valid mix type"), c.mTraced ? 1 : 0);
    }
}

TEST_F(cUISceneSafeManagerTest, SocketsGiveTheirPreampRowAndLocationsWithoutPreampsAreTraced)
{
    struct sCase
    {
        cSocket::eSocketLocation mLocation;
        UWORD mNumber;
        eSocketRow mRow;
        UBYTE mOffset;
        // Separates two ways of having no row: local socket 12 is past the last local preamp and
        // stays silent, while headphones have no preamps at all and are traced.
        bool mTraced;
    };
    const sCase cases[] = {
        {cSocket::LOC_LOCAL, 0, SOCKET_ANALOGUE, 0, false},
        {cSocket::LOC_LOCAL, 11, SOCKET_ANALOGUE, 11, false},
        {cSocket::LOC_LOCAL, 12, SOCKET_SAFE_NUMBER_OF_ROWS, kUntouched, false},
        {cSocket::LOC_IO_PORT_1, 5, SOCKET_IO_PORT_1, 5, false},
        {cSocket::LOC_IO_PORT_2, 127, SOCKET_IO_PORT_2, 127, false},
        {cSocket::LOC_PZ, 3, SOCKET_PZ, 3, false},
        {cSocket::LOC_HEADPHONES, 0, SOCKET_SAFE_NUMBER_OF_ROWS, kUntouched, true},
        {cSocket::LOC_USB, 1, SOCKET_SAFE_NUMBER_OF_ROWS, kUntouched, true},
        {cSocket::LOC_ZY, 2, SOCKET_SAFE_NUMBER_OF_ROWS, kUntouched, true},
        {cSocket::LOC_VIRTUAL_SOUND_CHECK, 0, SOCKET_SAFE_NUMBER_OF_ROWS, kUntouched, true},
    };
    for (const sCase& c : cases)
    {
        // One number that names the case: the location times 1000 plus the socket, unique while
        // socket numbers stay below 1000.
        SCOPED_TRACE(int(c.mLocation) * 1000 + c.mNumber);
        mTraces.Clear();
        UBYTE offset = kUntouched;
        EXPECT_EQ(cUISceneSafeManager::GetRowTypeAndOffset(c.mLocation, c.mNumber, offset), c.mRow);
        // Without a row the offset must stay untouched, so callers have to test the row before
        // using it.
        EXPECT_EQ(offset, c.mOffset);
        EXPECT_EQ(mTraces.CountErrors("Socket type doesn't have a preamp"), c.mTraced ? 1 : 0);
    }
}

TEST_F(cUISceneSafeManagerTest, AnInvalidConfigurationIsTracedAndTheLastGoodOneStays)
{
    cUISceneSafeManager manager;
    const sMixerConfigurationSettings good = EveryBusKind();
    // A good configuration goes in first, so that keeping the last one can be told apart from
    // never having had one.
    manager.MixerConfigChanged(good);
    EXPECT_TRUE(manager.GetMixerConfiguration() == good);

    sMixerConfigurationSettings tooManyMixes = good;
    // 60 groups with the 13 other mixes make 73, too many for IsValid.
    tooManyMixes.mNumberOfMonoGroups = 60;
    tooManyMixes.UpdateCache();
    sMixerConfigurationSettings unknownMode = good;
    // A mode value outside the named ones, with all counts still good, so the mode alone makes
    // this one invalid.
    unknownMode.mMainMixMode = nMixerConfig::eMainMixMode(9);
    for (const sMixerConfigurationSettings& bad : {tooManyMixes, unknownMode})
    {
        // Confirms the premise: if the limits ever grow to allow this, the test stops here and
        // doesn't blame the manager.
        ASSERT_FALSE(bad.IsValid());
        mTraces.Clear();
        manager.MixerConfigChanged(bad);
        // Compared after each bad configuration, so the second also shows that the first left
        // nothing behind.
        EXPECT_TRUE(manager.GetMixerConfiguration() == good);
        EXPECT_EQ(mTraces.CountErrors("Mixer configuration not valid: the safes grids keep the previous one"), 1);
    }
}

TEST_F(cUISceneSafeManagerTest, LookupsOfMissingCellsGiveNullAndAddNothing)
{
    cUISceneSafeManager manager;
    // With no family given, the enum types of the column and row choose the table; the calls below
    // name the family at run time.
    EXPECT_EQ(manager.GetCell(DCA_GAIN, 3, DCA_CHANNEL_ROW, 0), nullptr);
    EXPECT_EQ(manager.GetCell(MIX_SAFES, MIX_IMAGE_CONTROL, 0, MIX_MAIN_CHANNEL, 0), nullptr);
    // The number of families is one past the last family, so it must give null and not reach a
    // table.
    EXPECT_EQ(manager.GetCell(NUMBER_OF_SAFE_FAMILIES, 0, 0, 0, 0), nullptr);
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument.
    EXPECT_TRUE((manager.GetCells<eDCAColumn, eDCARow>().isEmpty()));
    EXPECT_TRUE((manager.GetCells<eMixColumn, eMixRow>().isEmpty()));
    // Taken after all the lookups, so an empty entry added by any of them would show in the total.
    EXPECT_EQ(manager.GetNumberOfCells(), 0);
    // Nothing to pair with: both stay without twins.
    cUISceneSafeManager::PairCells(nullptr, nullptr);
}
