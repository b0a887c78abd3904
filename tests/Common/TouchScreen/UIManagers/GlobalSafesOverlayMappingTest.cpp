// The global safes overlay's mapping against the cells of the safes grids
// built for three mixer configurations: each table's places by hand, a load
// followed by a store gives the records back, the dirty check looks only at
// shown cells, and a change goes over to twins and up to the headers once.
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "Common/Surface/SceneManagement/SurfaceSceneSafesOrRecallFilter.h"
#include "Common/TouchScreen/UIManagers/GlobalSafesOverlayMapping.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesGridStandIn.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeCell.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeRowHeader.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/UISceneSafeManager.h"
#include "tests/Support/RecordingEventLogger.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSet>
#include <QSignalSpy>

#include <memory>
#include <random>

using namespace nGlobalSafesOverlay;
using namespace nSafeTypes;

namespace
{
// How many buses of each type a mixer has. The name also becomes the test's suffix, so two names
// must still differ once their spaces are replaced.
struct sConfiguration
{
    const char* mName;
    UBYTE mMonoGroups, mStereoGroups, mMonoAuxes, mStereoAuxes, mMonoFXSends, mStereoFXSends, mMonoMatrices,
        mStereoMatrices;
    bool mStereoMains;
};

// The sample the offline engine runs, one with four mono groups before its auxes (so the third aux is
// bus 10), and one of every bus type.
const sConfiguration kConfigurations[] = {
    {"auxes and FX sends", 0, 0, 8, 0, 0, 2, 0, 2, true},
    {"four groups first", 4, 2, 4, 0, 0, 2, 1, 1, true},
    {"every type", 2, 2, 2, 2, 2, 2, 2, 2, false},
};

// Copies the counts into real mixer settings. UpdateCache comes last, after all the fields are
// filled in, so that it works from the finished configuration.
sMixerConfigurationSettings Make(const sConfiguration& c)
{
    sMixerConfigurationSettings settings;
    settings.mNumberOfMonoGroups = c.mMonoGroups;
    settings.mNumberOfStereoGroups = c.mStereoGroups;
    settings.mNumberOfMonoAuxes = c.mMonoAuxes;
    settings.mNumberOfStereoAuxes = c.mStereoAuxes;
    settings.mNumberOfMonoFXSends = c.mMonoFXSends;
    settings.mNumberOfStereoFXSends = c.mStereoFXSends;
    settings.mNumberOfMonoMatrices = c.mMonoMatrices;
    settings.mNumberOfStereoMatrices = c.mStereoMatrices;
    settings.mMainMixMode = nMixerConfig::LR;
    settings.mStereoLRChannels = c.mStereoMains;
    settings.UpdateCache();
    return settings;
}

// Each test runs once per configuration over a manager, a grid of cells and two records. Loads
// carry the records' flags into the cells, stores carry them back, and the dirty check compares
// the two.
class GlobalSafesOverlayMappingTest : public ::testing::TestWithParam<sConfiguration>
{
protected:
    void SetUp() override
    {
        nSyscallTest::EnsureQtApplication();
        // Error traces go to the fixture's own logger so a test can count them. TearDown takes it
        // out again, as the logger dies with the fixture and the global pointer would be left
        // hanging.
        cEventLoggerInterface::SetInstance(&mTraces);
        mConfiguration = Make(GetParam());
        ASSERT_TRUE(mConfiguration.IsValid());
        // The manager needs the configuration before the grid is made on it, because the cells
        // built depend on the buses it has.
        mManager.SetMixerConfiguration(mConfiguration);
        mGrid = std::make_unique<cSafesGridStandIn>(&mManager);
        mStageBox.Reset();
        mStageBox.SetMixerConfiguration(mConfiguration);
        mSurface.Reset();
    }
    void TearDown() override
    {
        // The grid was built on the manager, so it is taken down while the manager still exists.
        mGrid.reset();
        cEventLoggerInterface::SetInstance(nullptr);
    }

    // Calls the load of each section, so cells left from an earlier record are overwritten too.
    // Headers recompute through posted events, and processing them here leaves nothing pending for
    // the next step.
    void LoadAll(const cStageBoxSceneSafesOrRecallFilter& stageBox, const cSurfaceSceneSafesOrRecallFilter& surface)
    {
        mManager.LoadGSOInput(stageBox);
        mManager.LoadGSOMix(stageBox);
        mManager.LoadGSOFX(stageBox);
        mManager.LoadGSOFXSend(stageBox);
        mManager.LoadGSOFXReturn(stageBox);
        mManager.LoadGSODCA(stageBox);
        mManager.LoadGSOOther(stageBox);
        mManager.LoadGSOSurface(surface);
        QCoreApplication::processEvents();
    }
    // Takes plain ints for the tables' sake and narrows them to the manager's byte arguments. The
    // result can be null, so callers check it or rely on the place being mapped.
    cSceneSafeCell* Cell(eSafeFamily family, int column, int columnIndex, int row, int rowIndex) const
    {
        return mManager.GetCell(family, UBYTE(column), UBYTE(columnIndex), UBYTE(row), UBYTE(rowIndex));
    }
    // The cells that are on, over every mapped place.
    QSet<cSceneSafeCell*> OnCells() const
    {
        // A set, because the two halves of an FX return lead to the same cell, which must count
        // once. Cells that are partial are left out, as are cells that no section maps.
        QSet<cSceneSafeCell*> on;
        for (int section = INPUT_SECTION; section < NUMBER_OF_SECTIONS; ++section)
        {
            ForEachPlace(eSection(section), mConfiguration, [&](const sPlace& place) {
                cSceneSafeCell* const cell =
                    Cell(place.mFamily, place.mColumn, place.mColumnIndex, place.mRow, place.mRowIndex);
                if (cell != nullptr && cell->onGSO() == cSceneSafeNode::On)
                {
                    on.insert(cell);
                }
            });
        }
        return on;
    }

    cRecordingEventLogger mTraces;
    sMixerConfigurationSettings mConfiguration;
    cUISceneSafeManager mManager;
    std::unique_ptr<cSafesGridStandIn> mGrid;
    cStageBoxSceneSafesOrRecallFilter mStageBox;
    cSurfaceSceneSafesOrRecallFilter mSurface;
};

// GoogleTest allows only letters, digits and underscores in these names, so "four groups first"
// becomes "four_groups_first".
INSTANTIATE_TEST_SUITE_P(ThreeConfigurations, GlobalSafesOverlayMappingTest, ::testing::ValuesIn(kConfigurations),
                         [](const ::testing::TestParamInfo<sConfiguration>& info) {
                             std::string name = info.param.mName;
                             for (char& c : name)
                             {
                                 // The cast keeps the argument of isalnum from being negative,
                                 // which would be undefined behaviour.
                                 c = std::isalnum(UBYTE(c)) ? c : '_';
                             }
                             return name;
                         });

// One flag of a record, and the one cell it must light, written out from the tables.
struct sRow
{
    const char* mWhat;
    eSection mSection;
    // Picks the record within its section: an input, a mix, a DCA or one half of an FX return.
    // Sections with a single record use 0.
    UWORD mEntry;
    // Position of the flag within the record. Repeated items follow one another: MIDI n has its
    // flag at 28 + 2n and its name one after, so MIDI 5 name is 39. A GPIO takes 16 flags, eight
    // in and then eight out, so GPIO 2 in 3 is 146 + 32 + 3 = 181.
    UWORD mFlag;
    eSafeFamily mFamily;
    // The column picks the kind of safe and the column index one of several of that kind, as 15
    // does for DCA 15. The row picks a block or type and the row index the item in it.
    int mColumn, mColumnIndex, mRow, mRowIndex;
};

TEST_P(GlobalSafesOverlayMappingTest, EachTableRowLightsItsOneCell)
{
    // Stereo FX sends follow the mono ones in the record, so the first stereo send has the number
    // of mono sends as its entry.
    const UBYTE mono = mConfiguration.mNumberOfMonoFXSends;
    // Places are written out by hand so that the mapping is not checked against itself. Inputs
    // stand in blocks of twelve with the row index still the input's own number: input 40 is in
    // row 3, since 40 / 12 = 3, with row index 40. FX returns have two entries each, so entries 10
    // and 11 are the halves of return 5. The sixteen DCA flags of an input start at 397, which
    // puts DCA 15 at 412.
    std::vector<sRow> rows = {
        {"input 0 level", INPUT_SECTION, 0, 0, INPUT_SAFES, 10, 0, 0, 0},
        {"input 13 mute", INPUT_SECTION, 13, 1, INPUT_SAFES, 11, 0, 1, 13},
        {"input 95 pan", INPUT_SECTION, 95, 2, INPUT_SAFES, 12, 0, 7, 95},
        {"input 7 main on", INPUT_SECTION, 7, 395, INPUT_SAFES, 30, 0, 0, 7},
        {"input 7 IEM", INPUT_SECTION, 7, 396, INPUT_SAFES, 31, 0, 0, 7},
        {"input 40 DCA 15", INPUT_SECTION, 40, 412, INPUT_SAFES, 32, 15, 3, 40},
        {"input 40 mute group 7", INPUT_SECTION, 40, 420, INPUT_SAFES, 33, 7, 3, 40},
        {"input 2 name", INPUT_SECTION, 2, 421, INPUT_SAFES, 36, 0, 0, 2},
        {"input 2 trim", INPUT_SECTION, 2, 422, INPUT_SAFES, 2, 0, 0, 2},
        {"input 2 comp", INPUT_SECTION, 2, 429, INPUT_SAFES, 9, 0, 0, 2},
        {"input 2 delay", INPUT_SECTION, 2, 430, INPUT_SAFES, 34, 0, 0, 2},
        {"input 2 direct out", INPUT_SECTION, 2, 431, INPUT_SAFES, 35, 0, 0, 2},
        {"FX unit 3", FX_SECTION, 3, 0, FX_UNIT_SAFES, 0, 0, 0, 3},
        {"FX unit 3 PEQ", FX_SECTION, 3, 1, FX_UNIT_SAFES, 1, 0, 0, 3},
        {"FX return 5 level (left)", FX_RETURN_SECTION, 10, 0, FX_RETURN_SAFES, 0, 0, 0, 5},
        {"FX return 5 DCA 2 (right)", FX_RETURN_SECTION, 11, 399, FX_RETURN_SAFES, 22, 2, 0, 5},
        {"FX return 11 name", FX_RETURN_SECTION, 23, 421, FX_RETURN_SAFES, 24, 0, 0, 11},
        {"DCA 4 level", DCA_SECTION, 4, 0, DCA_SAFES, 11, 0, 0, 4},
        {"DCA 15 name", DCA_SECTION, 15, 2, DCA_SAFES, 13, 0, 0, 15},
        {"mute group 2", DCA_SECTION, 18, 1, MUTE_GROUP_SAFES, 11, 0, 0, 2},
        {"input patchbay", OTHER_SECTION, 0, 0, OTHER_SAFES, 0, 0, 0, 0},
        {"I/O port 2", OTHER_SECTION, 0, 5, OTHER_SAFES, 0, 0, 5, 0},
        {"output polarity", OTHER_SECTION, 0, 6, OTHER_SAFES, 0, 0, 9, 0},
        {"FX global tap", OTHER_SECTION, 0, 11, OTHER_SAFES, 0, 0, 15, 0},
        {"output sample rate", OTHER_SECTION, 0, 12, OTHER_SAFES, 0, 0, 16, 0},
        {"AMM", OTHER_SECTION, 0, 13, OTHER_SAFES, 0, 0, 23, 0},
        {"RTA control", OTHER_SECTION, 0, 14, OTHER_SAFES, 0, 0, 24, 0},
        {"source selector 20", OTHER_SECTION, 0, 34, OTHER_SAFES, 0, 0, 10, 19},
        {"local preamp 11", OTHER_SECTION, 0, 46, SOCKET_SAFES, 0, 0, 0, 11},
        {"expander port socket 0", OTHER_SECTION, 0, 47, SOCKET_SAFES, 0, 0, 3, 0},
        {"port-B slot 0 socket 127", OTHER_SECTION, 0, 302, SOCKET_SAFES, 0, 0, 1, 127},
        {"port-B slot 1 socket 0", OTHER_SECTION, 0, 303, SOCKET_SAFES, 0, 0, 2, 0},
        {"dynamics 15", OTHER_SECTION, 0, 446, DYNAMICS_SAFES, 0, 0, 0, 15},
        {"right strip assigns", SURFACE_SECTION, 0, 1, OTHER_SAFES, 0, 0, 7, 0},
        {"illumination", SURFACE_SECTION, 0, 2, OTHER_SAFES, 0, 0, 8, 0},
        {"surface RTA", SURFACE_SECTION, 0, 3, MISC_SAFES, 0, 0, 0, 0},
        {"soft key 23", SURFACE_SECTION, 0, 27, SOFT_KEY_SAFES, 0, 0, 0, 23},
        {"MIDI 5 name", SURFACE_SECTION, 0, 39, MIDI_SAFES, 1, 0, 0, 5},
        {"MIDI 31", SURFACE_SECTION, 0, 90, MIDI_SAFES, 0, 0, 0, 31},
        {"CY6 15", SURFACE_SECTION, 0, 107, IP_CONTROLLER_SAFES, 1, 0, 0, 15},
        {"CY8 0", SURFACE_SECTION, 0, 108, IP_CONTROLLER_SAFES, 2, 0, 0, 0},
        {"CY1 3", SURFACE_SECTION, 0, 127, IP_CONTROLLER_SAFES, 0, 0, 0, 3},
        {"left rotary 2", SURFACE_SECTION, 0, 145, OTHER_SAFES, 0, 0, 21, 2},
        {"right rotary 0", SURFACE_SECTION, 0, 140, OTHER_SAFES, 0, 0, 22, 0},
        {"GPIO 2 in 3", SURFACE_SECTION, 0, 146 + 32 + 3, IP_CONTROLLER_SAFES, 3, 3, 0, 2},
        {"GPIO 7 out 7", SURFACE_SECTION, 0, 154 + 112 + 7, IP_CONTROLLER_SAFES, 4, 7, 0, 7},
    };
    // Per-bus columns by the configuration's own bus numbers.
    const auto bus = [&](eChannelStripType type, int j) { return mConfiguration.GetBusNumberForMix(type, UBYTE(j)); };
    // The rows below use the third aux, so a configuration with two or fewer has no such cell to
    // test.
    if (mConfiguration.mNumberOfMonoAuxes > 2)
    {
        if (mConfiguration.mNumberOfMonoGroups == 4)
        {
            // The four groups and two stereo groups come first: the third aux is bus 10.
            EXPECT_EQ(bus(MONO_AUX_CHANNEL, 2), 10);
        }
        // The flag goes by bus number but the cell by aux number. With four mono and two stereo
        // groups in front, aux 2 is bus 4 + 2 * 2 + 2 = 10, so its flag here is 59 + 10 = 69,
        // while the column index stays 2.
        rows.push_back({"input 5 aux 2 sends", INPUT_SECTION, 5, UWORD(59 + bus(MONO_AUX_CHANNEL, 2)), INPUT_SAFES,
                        16, 2, 0, 5});
        rows.push_back({"input 5 aux 2 on", INPUT_SECTION, 5, UWORD(115 + bus(MONO_AUX_CHANNEL, 2)), INPUT_SAFES,
                        15, 2, 0, 5});
    }
    if (mConfiguration.mNumberOfStereoMatrices > 1)
    {
        rows.push_back({"input 50 stereo matrix 1 pan", INPUT_SECTION, 50,
                        UWORD(339 + bus(STEREO_MATRIX_CHANNEL, 1)), INPUT_SAFES, 29, 1, 4, 50});
    }
    if (mConfiguration.mNumberOfMonoGroups > 1)
    {
        // Entry 6 is the left half of return 3, so for this row the test expects no lit cell at
        // all.
        rows.push_back({"FX return 3 group 1", FX_RETURN_SECTION, 6, UWORD(3 + bus(MONO_GROUP_CHANNEL, 1)),
                        FX_RETURN_SAFES, 3, 1, 0, 3});
        rows.push_back({"input 9 group 1", INPUT_SECTION, 9, UWORD(3 + bus(MONO_GROUP_CHANNEL, 1)), INPUT_SAFES, 13,
                        1, 0, 9});
    }
    if (mConfiguration.mNumberOfStereoFXSends > 0)
    {
        rows.push_back({"stereo FX send 0 mute", FX_SEND_SECTION, mono, 1, FX_SEND_SAFES, 1, 0, 2, 0});
        rows.push_back({"stereo FX send 0 source point", FX_SEND_SECTION, mono, 28, FX_SEND_SAFES, 18, 0, 2, 0});
        rows.push_back({"input 1 stereo FX send 0 pan", INPUT_SECTION, 1, UWORD(171 + bus(STEREO_FX_SEND_CHANNEL, 0)),
                        INPUT_SAFES, 24, 0, 0, 1});
    }
    if (mono > 1)
    {
        // Mono sends have their own row, 1, next to row 2 for the stereo ones, so both are indexed
        // from zero even though they share one run of entries.
        rows.push_back({"mono FX send 1 mute group 3", FX_SEND_SECTION, 1, 22, FX_SEND_SAFES, 16, 3, 1, 1});
    }
    // The mix rows by mix number: the first mix of each row type.
    for (UWORD mix = 0; mix < mConfiguration.GetNumberOfMixes(); ++mix)
    {
        UBYTE offset = 0;
        const UBYTE row = cUISceneSafeManager::GetMixTypeAndOffset(UBYTE(mix), offset, mConfiguration);
        // A mix without a row of its own, such as the right half of a stereo mix, is reported with
        // this value and has no cell to expect.
        if (row == NUMBER_OF_MIX_ROW_TYPES)
        {
            continue;
        }
        rows.push_back({"mix PEQ", MIX_SECTION, mix, 2, MIX_SAFES, 4, 0, row, offset});
        rows.push_back({"mix source point", MIX_SECTION, mix, 372, MIX_SAFES, 44, 0, row, offset});
        rows.push_back({"mix DCA 3", MIX_SECTION, mix, 349, MIX_SAFES, 40, 3, row, offset});
        // Matrix rows have aux cells in the grid but no flags behind them, so an aux flag is tried
        // only on the other rows.
        if (row != MIX_MATRIX_CHANNEL && row != MIX_STEREO_MATRIX_CHANNEL && mConfiguration.mNumberOfMonoAuxes > 0)
        {
            rows.push_back({"mix aux 0 pan", MIX_SECTION, mix, UWORD(120 + bus(MONO_AUX_CHANNEL, 0)), MIX_SAFES, 24,
                            0, row, offset});
        }
    }

    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.mWhat);
        mStageBox.Reset();
        mSurface.Reset();
        LoadAll(mStageBox, mSurface);
        // With cleared records loaded, every mapped cell must be off. Without this check a cell
        // left on by the row before could pass for the one expected now.
        ASSERT_TRUE(OnCells().isEmpty());
        if (row.mSection == SURFACE_SECTION)
        {
            Flag(mSurface, row.mFlag) = true;
        }
        else
        {
            Flag(mStageBox, row.mSection, row.mEntry, row.mFlag) = true;
        }
        LoadAll(mStageBox, mSurface);
        cSceneSafeCell* const cell = Cell(row.mFamily, row.mColumn, row.mColumnIndex, row.mRow, row.mRowIndex);
        ASSERT_NE(cell, nullptr);
        // The left half of an FX return is overruled by its right half, which is off here.
        const bool leftReturn = row.mSection == FX_RETURN_SECTION && row.mEntry % 2 == 0;
        // Comparing the whole set, and not just the one cell, also catches a flag that lights a
        // second cell by mistake.
        EXPECT_EQ(OnCells(), leftReturn ? QSet<cSceneSafeCell*>() : QSet<cSceneSafeCell*>({cell}));
    }
}

TEST_P(GlobalSafesOverlayMappingTest, LoadThenStoreGivesTheRecordsBack)
{
    // A fixed seed gives the same flags on each run, so a failure can be repeated.
    std::mt19937 random(7);
    cStageBoxSceneSafesOrRecallFilter stageBox;
    stageBox.SetMixerConfiguration(mConfiguration);
    cSurfaceSceneSafesOrRecallFilter surface;
    for (int section = INPUT_SECTION; section < NUMBER_OF_SECTIONS; ++section)
    {
        // Only flags with a place are given random values; the others stay as constructed, since
        // no load or store would carry them.
        ForEachPlace(eSection(section), mConfiguration, [&](const sPlace& place) {
            const bool value = (random() & 1) != 0;
            if (section == SURFACE_SECTION)
            {
                Flag(surface, place.mFlag) = value;
            }
            else
            {
                Flag(stageBox, eSection(section), place.mEntry, place.mFlag) = value;
            }
        });
    }
    // Both halves of a stereo FX return stand in one cell: they agree in what a store can give back.
    for (UWORD entry = 0; entry < 24; entry += 2)
    {
        // A load lets the right half win and a store writes the one cell into both, so halves that
        // differ could not come back. Copying right over left for the 24 entries, twelve returns
        // of two halves, removes that difference first.
        stageBox.GetFXReturnSceneSafeRecallFilter(UBYTE(entry)) = stageBox.GetFXReturnSceneSafeRecallFilter(UBYTE(entry + 1));
    }
    LoadAll(stageBox, surface);
    // The cells have just been loaded from these records, so nothing may count as changed.
    EXPECT_FALSE(mManager.CheckGSODirty(stageBox, surface));

    cStageBoxSceneSafesOrRecallFilter storedStageBox;
    storedStageBox.SetMixerConfiguration(mConfiguration);
    cSurfaceSceneSafesOrRecallFilter storedSurface;
    mManager.StoreGSOStageBox(storedStageBox);
    mManager.StoreGSOSurface(storedSurface);
    // The surface records can be compared whole: flags without a place were left as constructed in
    // both.
    EXPECT_TRUE(storedSurface == surface);
    // Flags no cell stands for (unconfigured buses, the FX returns 12 to 15) stay as the store found them.
    for (int section = INPUT_SECTION; section <= OTHER_SECTION; ++section)
    {
        ForEachPlace(eSection(section), mConfiguration, [&](const sPlace& place) {
            ASSERT_EQ(Flag(storedStageBox, eSection(section), place.mEntry, place.mFlag),
                      Flag(stageBox, eSection(section), place.mEntry, place.mFlag))
                << "section " << section << " entry " << place.mEntry << " flag " << place.mFlag;
        });
    }
    // Storing the same cells a second time over their own result must change nothing.
    cStageBoxSceneSafesOrRecallFilter again = storedStageBox;
    mManager.StoreGSOStageBox(again);
    EXPECT_TRUE(again == storedStageBox);
}

TEST_P(GlobalSafesOverlayMappingTest, NoTwoFlagsOfASectionShareACellButAnFXReturnsHalves)
{
    for (int section = INPUT_SECTION; section < NUMBER_OF_SECTIONS; ++section)
    {
        // Fresh for each section, so a cell may stand for flags of two sections without failing;
        // only sharing within one section is checked.
        QHash<cSceneSafeCell*, UWORD> owner;
        ForEachPlace(eSection(section), mConfiguration, [&](const sPlace& place) {
            cSceneSafeCell* const cell =
                Cell(place.mFamily, place.mColumn, place.mColumnIndex, place.mRow, place.mRowIndex);
            ASSERT_NE(cell, nullptr);
            // Halving the entry gives both halves of a return the same owner: entries 10 and 11
            // both become 5.
            const UWORD entry = section == FX_RETURN_SECTION ? UWORD(place.mEntry / 2) : place.mEntry;
            // Entry and flag are packed into one number. Flags stay below 512, so two pairs cannot
            // meet in one key, and the result fits a UWORD: input 95 with flag 431 gives 95 * 512
            // + 431 = 49071.
            const UWORD key = UWORD(entry * 512 + place.mFlag);
            if (owner.contains(cell))
            {
                EXPECT_EQ(owner[cell], key) << "section " << section << " flag " << place.mFlag;
            }
            owner[cell] = key;
        });
    }
}

TEST_P(GlobalSafesOverlayMappingTest, RowsTheOverlayDoesNotMapAreLeftAlone)
{
    // Every cell on, the records clear: a store clears exactly the mapped cells' flags.
    for (int section = INPUT_SECTION; section < NUMBER_OF_SECTIONS; ++section)
    {
        ForEachPlace(eSection(section), mConfiguration, [&](const sPlace& place) {
            // Used without a null check, as the test above asserts that every mapped place has a
            // cell.
            Cell(place.mFamily, place.mColumn, place.mColumnIndex, place.mRow, place.mRowIndex)
                ->setOnGSO(cSceneSafeNode::On);
        });
    }
    for (UWORD mix = 0; mix < mConfiguration.GetNumberOfMixes(); ++mix)
    {
        UBYTE offset = 0;
        const UBYTE row = cUISceneSafeManager::GetMixTypeAndOffset(UBYTE(mix), offset, mConfiguration);
        if (row == MIX_MATRIX_CHANNEL || row == MIX_STEREO_MATRIX_CHANNEL)
        {
            // A matrix row's aux and FX send cells exist in the grid but stand for no flag.
            cSceneSafeCell* const send = Cell(MIX_SAFES, 22, 0, row, offset);
            ASSERT_NE(send, nullptr);
            // Set by hand because this cell is not among the mapped places, so the loop above did
            // not turn it on.
            send->setOnGSO(cSceneSafeNode::On);
            mStageBox.Reset();
            mManager.StoreGSOStageBox(mStageBox);
            // These are the flags that such cells would stand for on other rows. The record was
            // cleared just before the store, so one found set could only have come from a cell.
            for (int flag = 8; flag < 176; ++flag)
            {
                EXPECT_FALSE(mStageBox.GetMixSceneSafeRecallFilter(UBYTE(mix)).mFlags[flag]) << flag;
            }
            mStageBox.Reset();
            mManager.LoadGSOMix(mStageBox);
            // The load leaves the unmapped cell as it was. The source point cell of the same row
            // is mapped and goes off, which proves that the load did reach this row.
            EXPECT_EQ(send->onGSO(), cSceneSafeNode::On);
            EXPECT_EQ(Cell(MIX_SAFES, 44, 0, row, offset)->onGSO(), cSceneSafeNode::Off);
        }
        if (mConfiguration.IsMixChannelStereo(UBYTE(mix)) && !mConfiguration.IsMixChannelStereoLHS(UBYTE(mix)))
        {
            // The right half of a stereo mix has no entry of its own.
            EXPECT_EQ(row, NUMBER_OF_MIX_ROW_TYPES);
            mStageBox.Reset();
            mManager.StoreGSOStageBox(mStageBox);
            // Every mapped cell of the mix section was turned on at the start, yet the store must
            // not put any flag into the record of a right half.
            EXPECT_FALSE(mStageBox.GetMixSceneSafeRecallFilter(UBYTE(mix)).AreAnyFiltersSet()) << int(mix);
        }
    }
}

TEST_P(GlobalSafesOverlayMappingTest, AnFXReturnIsDecidedByItsRightHalfAndStoredIntoBoth)
{
    // Entries 4 and 5 are the left and right half of return 2, and flag 1 is the mute, so both
    // lead to the cell in column 1 with row index 2.
    Flag(mStageBox, FX_RETURN_SECTION, 4, 1) = true;
    Flag(mStageBox, FX_RETURN_SECTION, 5, 1) = false;
    mManager.LoadGSOFXReturn(mStageBox);
    cSceneSafeCell* const mute = Cell(FX_RETURN_SAFES, 1, 0, 0, 2);
    EXPECT_EQ(mute->onGSO(), cSceneSafeNode::Off);
    // The one cell differs from the left entry: dirty.
    mManager.CheckGSODirtyFXReturn(mStageBox);
    // This partial check leaves its result in a shared static flag and not in a return value. The
    // cell is off like the right half, and the left half, still on, is what makes it dirty.
    EXPECT_TRUE(GSODirtyCheck::mDirty);
    mute->setOnGSO(cSceneSafeNode::On);
    // The one cell is written into both entries, so the halves agree from here on, whatever they
    // held before.
    mManager.StoreGSOStageBox(mStageBox);
    EXPECT_TRUE(Flag(mStageBox, FX_RETURN_SECTION, 4, 1));
    EXPECT_TRUE(Flag(mStageBox, FX_RETURN_SECTION, 5, 1));
}

TEST_P(GlobalSafesOverlayMappingTest, AHiddenCellIsNotDirtyButIsStoredAndPartialCountsAsOn)
{
    cSceneSafeCell* const level = Cell(INPUT_SAFES, 10, 0, 0, 3);
    level->setOnGSO(cSceneSafeNode::On);
    EXPECT_TRUE(mManager.CheckGSODirty(mStageBox, mSurface));
    // Hiding the cell changes only what the dirty check looks at. The cell keeps its value, and a
    // store still writes it into the record.
    level->setExists(false);
    EXPECT_FALSE(mManager.CheckGSODirty(mStageBox, mSurface));
    mManager.StoreGSOStageBox(mStageBox);
    EXPECT_TRUE(Flag(mStageBox, INPUT_SECTION, 3, 0));

    cSceneSafeCell* const midi = Cell(MIDI_SAFES, 0, 0, 0, 4);
    // Partial is a state for headers, and a single flag cannot hold it, so for a cell it is traced
    // as an error and taken as on.
    midi->setOnGSO(cSceneSafeNode::Partial);
    const size_t errors = mTraces.ErrorCount();
    EXPECT_TRUE(mManager.CheckGSODirty(mStageBox, mSurface));
    mManager.StoreGSOSurface(mSurface);
    // MIDI 4 has its flag at 28 + 2 * 4 = 36.
    EXPECT_TRUE(Flag(mSurface, 28 + 8));
    // The dirty check and the store each meet the partial cell and trace it, so there are at least
    // two more errors than before.
    EXPECT_GE(mTraces.ErrorCount(), errors + 2);
}

TEST_P(GlobalSafesOverlayMappingTest, TwinsFollowAndEachHeaderRecomputesOnce)
{
    cSceneSafeCell* const trim = Cell(INPUT_SAFES, 2, 0, 0, 0);
    cSceneSafeCell* const preamp = Cell(SOCKET_SAFES, 0, 0, 0, 0);
    // Paired both ways, as the scene-safe manager pairs two cells of one safe.
    trim->setUniqueTwin(preamp);
    // With the pairing going both ways, a change handed to the twin must not be sent back and
    // round again; the single notice counted below shows that it is not.
    preamp->setUniqueTwin(trim);
    ASSERT_NE(trim->columnHeader(), nullptr);
    cSceneSafeNode* const row = trim->rowHeader();
    ASSERT_NE(row, nullptr);
    QSignalSpy rowChanged(row, &cSceneSafeNode::onGSOChanged);
    QSignalSpy preampChanged(preamp, &cSceneSafeNode::onGSOChanged);
    // The cell starts off, so the toggle turns it on, and the twin follows within the call, before
    // any event is processed.
    trim->toggleOnGSO();
    EXPECT_EQ(preamp->onGSO(), cSceneSafeNode::On);
    EXPECT_EQ(preampChanged.count(), 1);
    // A second change before the parents hear of the first costs them nothing more.
    Cell(INPUT_SAFES, 11, 0, 0, 0)->setOnGSO(cSceneSafeNode::On);
    // Headers are told by a posted event, so after two changed cells the row has still announced
    // nothing.
    EXPECT_EQ(rowChanged.count(), 0);
    QCoreApplication::processEvents();
    // Both changes are settled by one recomputation. The row ends partial, because two of its
    // cells are on and the rest are off.
    ASSERT_EQ(rowChanged.count(), 1);
    EXPECT_EQ(row->onGSO(), cSceneSafeNode::Partial);
    // Setting the header sets every shown cell under it.
    row->setOnGSO(cSceneSafeNode::On);
    // The children are read without processing events first: a header hands its value down at
    // once, and only the way up is posted.
    for (cSceneSafeNode* child : row->GetChildren())
    {
        EXPECT_EQ(child->onGSO(), cSceneSafeNode::On);
    }
}
} // namespace
