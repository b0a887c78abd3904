// The Input, Mix and DCA sections of the engine-side record against the
// holder's real grids: every kind loads each table row's byte into its one
// cell, stores each cell into its one byte and leaves every other byte as it
// was, dirty-checks only existing cells and stops at the first section that
// differs; and the walks never name a byte outside their section.
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "Common/Surface/SceneManagement/SurfaceSceneSafesOrRecallFilter.h"
#include "JVNet/Core/Message.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesRecordMapping.h"
#include "tests/TouchScreen/Forms/Scenes/SceneSafes/SafesGridsFixture.h"

#include <QSignalSpy>

#include <memory>
#include <random>
#include <set>
#include <vector>

using namespace nSafeTypes;
using namespace nSafesRecordMapping;

namespace
{
constexpr eSection kSections[] = {INPUT_SECTION, MIX_SECTION, DCA_SECTION};

sMixerConfigurationSettings Counts(UBYTE monoGroups, UBYTE stereoGroups, UBYTE monoAuxes, UBYTE stereoAuxes,
                                   UBYTE monoFX, UBYTE stereoFX, UBYTE monoMatrices, UBYTE stereoMatrices,
                                   nMixerConfig::eMainMixMode mode, bool pairedMains = true)
{
    sMixerConfigurationSettings configuration;
    configuration.mNumberOfMonoGroups = monoGroups;
    configuration.mNumberOfStereoGroups = stereoGroups;
    configuration.mNumberOfMonoAuxes = monoAuxes;
    configuration.mNumberOfStereoAuxes = stereoAuxes;
    configuration.mNumberOfMonoFXSends = monoFX;
    configuration.mNumberOfStereoFXSends = stereoFX;
    configuration.mNumberOfMonoMatrices = monoMatrices;
    configuration.mNumberOfStereoMatrices = stereoMatrices;
    configuration.mMainMixMode = mode;
    configuration.mStereoLRChannels = pairedMains;
    configuration.UpdateCache();
    return configuration;
}

// Every packed byte of a section, in order.
std::vector<bool*> Bytes(cStageBoxSceneSafesOrRecallFilter& record, eSection section)
{
    std::vector<bool*> bytes;
    for (ULONG position = 0;; ++position)
    {
        bool* const flag = SectionFlag(record, section, position);
        if (flag == nullptr)
        {
            return bytes;
        }
        bytes.push_back(flag);
    }
}

std::unique_ptr<cStageBoxSceneSafesOrRecallFilter> Pattern(unsigned seed)
{
    auto record = std::make_unique<cStageBoxSceneSafesOrRecallFilter>();
    std::mt19937 random(seed);
    for (int section = INPUT_SECTION; section <= OTHER_SECTION; ++section)
    {
        for (bool* flag : Bytes(*record, eSection(section)))
        {
            *flag = (random() & 1) != 0;
        }
    }
    return record;
}

class cSafesRecordMappingTest : public cSafesGridsFixture
{
protected:
    std::vector<sCellFlag> Table(eSection section) const
    {
        std::vector<sCellFlag> rows;
        GetSectionWalker(section)(Safes()->GetMixerConfiguration(), [&](const sCellFlag& row) { rows.push_back(row); });
        return rows;
    }
    cSceneSafeCell* Cell(const sCellFlag& row) const { return FindCell(*Safes(), row); }

    // Load a pattern, see each cell take its byte; store into another, see each byte take its cell and
    // every other byte kept; an equal grid is clean, and only an existing cell's difference is dirt.
    template <class K>
    void RoundTrip(const char* kind)
    {
        SCOPED_TRACE(kind);
        const auto loaded = Pattern(1);
        for (eSection section : kSections)
        {
            Load<K>(*Safes(), section, *loaded);
        }
        for (eSection section : kSections)
        {
            SCOPED_TRACE(int(section));
            const std::vector<bool*> from = Bytes(*loaded, section);
            std::set<ULONG> covered;
            int cells = 0;
            for (const sCellFlag& row : Table(section))
            {
                ASSERT_LT(row.mPosition, from.size());
                cSceneSafeCell* const cell = Cell(row);
                if (cell == nullptr)
                {
                    continue;
                }
                ++cells;
                EXPECT_TRUE(covered.insert(row.mPosition).second) << "one cell per byte";
                ASSERT_EQ(K::On(cell), BoolToOn(*from[row.mPosition])) << row.mPosition;
            }
            EXPECT_TRUE(cells > 0 || Table(section).empty());
            const auto stored = Pattern(2);
            const auto before = Pattern(2);
            Store<K>(*Safes(), section, *stored);
            const std::vector<bool*> into = Bytes(*stored, section);
            const std::vector<bool*> kept = Bytes(*before, section);
            for (ULONG position = 0; position < into.size(); ++position)
            {
                const bool expected = covered.count(position) != 0 ? *from[position] : *kept[position];
                ASSERT_EQ(*into[position], expected) << position;
            }
        }
    }
};
} // namespace

TEST_F(cSafesRecordMappingTest, EveryKindLoadsEachByteIntoItsCellAndStoresItBackLeavingTheRestAlone)
{
    struct sCase
    {
        const char* mName;
        sMixerConfigurationSettings mConfiguration;
        bool mStereoInputs;
    };
    const sCase cases[] = {
        {"one of each", Counts(1, 1, 1, 1, 1, 1, 1, 1, nMixerConfig::LR), false},
        {"42 buses, inputs paired", Counts(4, 2, 8, 4, 4, 4, 2, 1, nMixerConfig::LR), true},
        {"no mixes", Counts(0, 0, 0, 0, 0, 0, 0, 0, nMixerConfig::NONE), false},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        sInputConfigurationSettings inputs;
        for (int pair = 0; pair < 8; ++pair)
        {
            inputs.mIsStereo[pair] = c.mStereoInputs;
        }
        Follow(c.mConfiguration, inputs);
        RoundTrip<GlobalSafes>("GS");
        RoundTrip<GlobalSafesOverlay>("GSO");
        RoundTrip<RecallFilters>("RF");
        RoundTrip<UpdateFilters>("UF");
        RoundTrip<RoleFilters>("RoF");
    }
}

TEST_F(cSafesRecordMappingTest, TheWorkedExamplesWriteExactlyTheirBytes)
{
    // 4 mono groups (buses 0 to 3), 2 stereo groups (4 and 6), 4 mono auxes (8 to 11), nothing else.
    Follow(Counts(4, 2, 4, 0, 0, 0, 0, 0, nMixerConfig::NONE));
    cStageBoxSceneSafesOrRecallFilter ones;
    for (int section = INPUT_SECTION; section <= OTHER_SECTION; ++section)
    {
        for (bool* flag : Bytes(ones, eSection(section)))
        {
            *flag = true;
        }
    }
    Safes()->LoadGSInput(ones);
    cStageBoxSceneSafesOrRecallFilter stored;
    Safes()->StoreGSInput(stored);
    const std::vector<bool*> input = Bytes(stored, INPUT_SECTION);
    std::set<ULONG> written;
    for (ULONG position = 13; position <= 404; ++position)
    {
        if (*input[position])
        {
            written.insert(position);
        }
    }
    std::set<ULONG> expected{13, 14, 15, 16, 17, 19};
    for (ULONG bus = 8; bus <= 11; ++bus)
    {
        expected.insert(69 + 3 * bus);
        expected.insert(70 + 3 * bus);
    }
    EXPECT_EQ(written, expected);
    // No main, so no "Main On"; the grid's 64 inputs leave blocks 64 to 95 alone.
    EXPECT_FALSE(*input[405]);
    EXPECT_TRUE(*input[406]);
    for (ULONG position = 432 * 64; position < input.size(); ++position)
    {
        ASSERT_FALSE(*input[position]) << position;
    }

    // The second mono aux has bus 5 when four mono groups come first: row of mix 0, a group.
    Follow(Counts(4, 0, 2, 0, 0, 0, 0, 0, nMixerConfig::NONE));
    ASSERT_EQ(Safes()->GetMixerConfiguration().GetBusNumberForMix(MONO_AUX_CHANNEL, 1), 5);
    struct sSend
    {
        eMixColumn mColumn;
        ULONG mPosition;
    };
    for (const sSend& send : {sSend{MIX_AUX_ONS, 23}, sSend{MIX_AUX_SENDS, 24}, sSend{MIX_AUX_PANS, 25}})
    {
        SCOPED_TRACE(int(send.mColumn));
        cStageBoxSceneSafesOrRecallFilter none;
        Safes()->LoadGSMix(none);
        cSceneSafeCell* const cell = Safes()->GetCell(send.mColumn, 1, MIX_GROUP_CHANNEL, 0);
        ASSERT_NE(cell, nullptr);
        cell->setOnGS(cSceneSafeNode::On);
        cStageBoxSceneSafesOrRecallFilter mix;
        Safes()->StoreGSMix(mix);
        std::vector<ULONG> set;
        const std::vector<bool*> bytes = Bytes(mix, MIX_SECTION);
        for (ULONG position = 0; position < bytes.size(); ++position)
        {
            if (*bytes[position])
            {
                set.push_back(position);
            }
        }
        EXPECT_EQ(set, std::vector<ULONG>{send.mPosition});
    }

    // DCA 16's mute is byte 46, its name and colour 47; mute group 1's mute byte 49, its neighbours none.
    struct sByte
    {
        ULONG mPosition;
        eSafeFamily mFamily;
        UBYTE mColumn;
        UBYTE mRowIndex;
    };
    for (const sByte& byte : {sByte{46, DCA_SAFES, DCA_MUTE, 15}, sByte{47, DCA_SAFES, DCA_NAME_AND_COLOUR, 15},
                              sByte{49, MUTE_GROUP_SAFES, MUTE_GROUP_MUTE, 0}, sByte{48, MUTE_GROUP_SAFES, 0xFF, 0},
                              sByte{50, MUTE_GROUP_SAFES, 0xFF, 0}})
    {
        SCOPED_TRACE(int(byte.mPosition));
        cStageBoxSceneSafesOrRecallFilter one;
        *SectionFlag(one, DCA_SECTION, byte.mPosition) = true;
        Safes()->LoadGSDCA(one);
        int on = 0;
        for (const sCellFlag& row : Table(DCA_SECTION))
        {
            cSceneSafeCell* const cell = Cell(row);
            ASSERT_NE(cell, nullptr);
            if (cell->onGS() == cSceneSafeNode::On)
            {
                ++on;
                EXPECT_EQ(row.mFamily, byte.mFamily);
                EXPECT_EQ(row.mColumn, byte.mColumn);
                EXPECT_EQ(row.mRowIndex, byte.mRowIndex);
            }
        }
        EXPECT_EQ(on, byte.mColumn == 0xFF ? 0 : 1);
    }
    // The first and third bytes of the mute groups' blocks are no grid's.
    const auto pattern = Pattern(7);
    const auto before = Pattern(7);
    Safes()->LoadGSDCA(ones);
    Safes()->StoreGSDCA(*pattern);
    for (ULONG position : {48, 50, 51, 53, 54, 56, 57, 59, 60, 62, 63, 65, 66, 68, 69, 71})
    {
        EXPECT_EQ(*SectionFlag(*pattern, DCA_SECTION, position), *SectionFlag(*before, DCA_SECTION, position))
            << position;
    }
}

TEST_F(cSafesRecordMappingTest, RightLegsMatrixRowsAndMixesBeyondTheConfigurationAreNeverWritten)
{
    // Inputs 1 and 2 paired; a stereo aux (buses 1 and 2 after the mono group); a mono and a stereo matrix.
    sInputConfigurationSettings inputs;
    inputs.mIsStereo[0] = true;
    const sMixerConfigurationSettings configuration = Counts(1, 0, 1, 1, 0, 0, 1, 1, nMixerConfig::NONE);
    Follow(configuration, inputs);
    cStageBoxSceneSafesOrRecallFilter ones;
    for (eSection section : kSections)
    {
        for (bool* flag : Bytes(ones, section))
        {
            *flag = true;
        }
    }
    for (eSection section : kSections)
    {
        Load<GlobalSafes>(*Safes(), section, ones);
    }
    // A matrix row's aux cells are no flag's, even when set.
    cSceneSafeCell* const aux = Safes()->GetCell(MIX_AUX_ONS, 0, MIX_MATRIX_CHANNEL, 0);
    ASSERT_NE(aux, nullptr);
    aux->setOnGS(cSceneSafeNode::On);
    cStageBoxSceneSafesOrRecallFilter stored;
    for (eSection section : kSections)
    {
        Store<GlobalSafes>(*Safes(), section, stored);
    }
    const std::vector<bool*> input = Bytes(stored, INPUT_SECTION);
    for (ULONG position = 432; position < 2 * 432; ++position)
    {
        ASSERT_FALSE(*input[position]) << "the right leg's block " << position;
    }
    EXPECT_TRUE(*input[0]);
    const std::vector<bool*> mix = Bytes(stored, MIX_SECTION);
    UBYTE right = 0;
    bool foundRight = false;
    for (UBYTE number = 0; number < configuration.GetNumberOfMixes(); ++number)
    {
        if (configuration.IsMixChannelStereo(number) && !configuration.IsMixChannelStereoLHS(number))
        {
            right = number;
            foundRight = true;
            break;
        }
    }
    ASSERT_TRUE(foundRight);
    for (ULONG position = 373u * right; position < 373u * (right + 1u); ++position)
    {
        ASSERT_FALSE(*mix[position]) << "the stereo mix's right block " << position;
    }
    for (ULONG position = 373 * configuration.GetNumberOfMixes(); position < mix.size(); ++position)
    {
        ASSERT_FALSE(*mix[position]) << "beyond the mixes " << position;
    }
    for (UBYTE number = 0; number < configuration.GetNumberOfMixes(); ++number)
    {
        const eChannelStripType type = configuration.GetChannelStripTypeFromMixNumber(number);
        if ((type != MONO_MATRIX_CHANNEL && type != STEREO_MATRIX_CHANNEL) ||
            (configuration.IsMixChannelStereo(number) && !configuration.IsMixChannelStereoLHS(number)))
        {
            continue;
        }
        for (ULONG position = 373u * number + 8u; position <= 373u * number + 175u; ++position)
        {
            ASSERT_FALSE(*mix[position]) << "a matrix's sends to auxes " << position;
        }
        // A mono matrix's pans into matrices are never written.
        const UBYTE monoMatrixBus = configuration.GetBusNumberForMix(MONO_MATRIX_CHANNEL, 0);
        EXPECT_FALSE(*mix[373 * number + 178 + 3 * monoMatrixBus]);
        EXPECT_TRUE(*mix[373 * number + 177 + 3 * monoMatrixBus]);
    }
}

TEST_F(cSafesRecordMappingTest, OnlyExistingCellsAreDirtAndTheCompositeStopsAtTheFirstDifferingSection)
{
    Follow(Counts(2, 0, 2, 0, 0, 0, 1, 0, nMixerConfig::LR));
    cStageBoxSceneSafesOrRecallFilter stageBox;
    cSurfaceSceneSafesOrRecallFilter surface;
    Safes()->LoadGSAll(stageBox, surface);
    EXPECT_FALSE(Safes()->CheckGSDirty(stageBox, surface));

    // An aux row's own pan cell exists not: its byte differing is no dirt, yet it is loaded and stored.
    cSceneSafeCell* const auxPan = Safes()->GetCell(MIX_IMAGE_CONTROL, 0, MIX_AUX_CHANNEL, 0);
    ASSERT_NE(auxPan, nullptr);
    ASSERT_FALSE(auxPan->GetExists());
    auxPan->setOnGS(cSceneSafeNode::On);
    EXPECT_FALSE(Safes()->CheckGSDirty(stageBox, surface));
    cStageBoxSceneSafesOrRecallFilter stored = stageBox;
    Safes()->StoreGSStageBox(stored);
    EXPECT_NE(stored, stageBox);

    // A group's pan cell exists: a Partial state there is read (and traced) only once Input is equal.
    cSceneSafeCell* const groupPan = Safes()->GetCell(MIX_IMAGE_CONTROL, 0, MIX_GROUP_CHANNEL, 0);
    ASSERT_NE(groupPan, nullptr);
    groupPan->setOnGS(cSceneSafeNode::Partial);
    cSceneSafeCell* const trim = Safes()->GetCell(INPUT_TRIM, 0, INPUT_CHANNEL_ROW, 0);
    ASSERT_NE(trim, nullptr);
    trim->setOnGS(cSceneSafeNode::On);
    mLog.Clear();
    EXPECT_TRUE(Safes()->CheckGSDirty(stageBox, surface));
    EXPECT_EQ(mLog.CountErrors("Bad conversion from eSceneSafeOn::Partial to Bool"), 0);
    trim->setOnGS(cSceneSafeNode::Off);
    EXPECT_TRUE(Safes()->CheckGSDirty(stageBox, surface));
    EXPECT_EQ(mLog.CountErrors("Bad conversion from eSceneSafeOn::Partial to Bool"), 1);

    // The flag is the kind's own and sticky within a check: a section check never clears it.
    GSDirtyCheck::mDirty = true;
    RFDirtyCheck::mDirty = false;
    Safes()->CheckRFDirtyInput(stageBox);
    EXPECT_FALSE(RFDirtyCheck::mDirty);
    EXPECT_TRUE(GSDirtyCheck::mDirty);
    Safes()->CheckGSDirtyInput(stageBox);
    EXPECT_TRUE(GSDirtyCheck::mDirty);
}

TEST_F(cSafesRecordMappingTest, TheWalksNeverLeaveTheirSectionWhateverTheConfiguration)
{
    // More buses than any record holds, as no manager would take them.
    sMixerConfigurationSettings huge = Counts(40, 20, 40, 20, 10, 10, 20, 20, nMixerConfig::SURR_5P1);
    huge.mNumberOfPAFLs = 4;
    huge.UpdateCache();
    ASSERT_FALSE(huge.IsValid());
    mLog.Clear();
    for (const sMixerConfigurationSettings& configuration : {huge, Counts(4, 2, 8, 4, 4, 4, 2, 1, nMixerConfig::LR)})
    {
        for (eSection section : kSections)
        {
            SCOPED_TRACE(int(section));
            cStageBoxSceneSafesOrRecallFilter record;
            const size_t size = Bytes(record, section).size();
            int rows = 0;
            GetSectionWalker(section)(configuration, [&](const sCellFlag& row) {
                ++rows;
                EXPECT_LT(row.mPosition, size);
            });
            EXPECT_GT(rows, 0);
        }
    }
}

// A grid no view shows is left as it was by a new configuration; the loads that find none of its cells
// keep their flags, the later for the same cell in place of the earlier, and the cells its layout makes
// when it is shown take them.
TEST_F(cSafesRecordMappingTest, AGridLeftForLaterGivesTheFlagsItMissedToTheCellsItMakesWhenShown)
{
    // The Input grid has a column per mono group: the routes to groups 5 to 8 go with four.
    Follow(Counts(8, 2, 4, 0, 0, 0, 0, 0, nMixerConfig::NONE));
    Follow(Counts(4, 2, 4, 0, 0, 0, 0, 0, nMixerConfig::NONE));
    cSafesModel* const inputs = Model(INPUT_SAFES);
    const int cellsWithFour = inputs->cells().size();
    inputs->RemoveViewer();
    Follow(Counts(8, 2, 4, 0, 0, 0, 0, 0, nMixerConfig::NONE));
    ASSERT_TRUE(Models()->IsDeferred(inputs));
    EXPECT_FALSE(Models()->IsDeferred(Model(MIX_SAFES)));
    EXPECT_EQ(inputs->cells().size(), cellsWithFour);

    cStageBoxSceneSafesOrRecallFilter none;
    cStageBoxSceneSafesOrRecallFilter ones;
    for (bool* flag : Bytes(ones, INPUT_SECTION))
    {
        *flag = true;
    }
    Safes()->LoadGSInput(none);
    int missed = 0;
    for (const sCellFlag& row : Table(INPUT_SECTION))
    {
        missed += Cell(row) == nullptr ? 1 : 0;
    }
    ASSERT_GT(missed, 0);
    // The other kinds' records were loaded after the change too.
    const int kept = Safes()->KeptLoads();
    EXPECT_GE(kept, missed);
    Safes()->LoadGSInput(ones);
    EXPECT_EQ(Safes()->KeptLoads(), kept) << "one flag a cell and kind, the latest";

    QSignalSpy rebuilt(inputs, &cSafesModel::cellsChanged);
    inputs->AddViewer();
    EXPECT_EQ(rebuilt.count(), 1);
    EXPECT_FALSE(Models()->IsDeferred(inputs));
    EXPECT_EQ(Safes()->KeptLoads(), 0);
    EXPECT_GT(inputs->cells().size(), cellsWithFour);
    int cells = 0;
    for (const sCellFlag& row : Table(INPUT_SECTION))
    {
        if (cSceneSafeCell* const cell = Cell(row))
        {
            ++cells;
            ASSERT_EQ(cell->onGS(), cSceneSafeNode::On) << row.mPosition;
        }
    }
    EXPECT_GT(cells, int(Table(INPUT_SECTION).size()) - missed) << "cells made for flags that were kept";
    // Shown again, it is laid out already.
    inputs->RemoveViewer();
    inputs->AddViewer();
    EXPECT_EQ(rebuilt.count(), 1);
}

TEST(cSafesPackedPositionsTest, APackedPositionIsTheByteTheRecordWritesThereInItsMessagePart)
{
    const auto record = Pattern(11);
    for (int part = 1; part <= 7; ++part)
    {
        SCOPED_TRACE(part);
        cJVNetMessage message(1);
        record->AddPartToJVNetMessage(part, message);
        const std::vector<bool*> bytes = Bytes(*record, eSection(part - 1));
        // The other part's last 128 bytes are reserved and name no flag.
        const int reserved = part == 7 ? 128 : 0;
        ASSERT_EQ(int(bytes.size()) + reserved, int(message.GetLength()));
        for (size_t position = 0; position < bytes.size(); ++position)
        {
            ASSERT_EQ(message.GetDataBufferUBYTE(int(position)), *bytes[position] ? 1 : 0) << position;
        }
    }
    EXPECT_EQ(record->GetPackedFlag(0, 0), nullptr);
    EXPECT_EQ(record->GetPackedFlag(8, 0), nullptr);
    EXPECT_EQ(record->GetPackedFlag(6, 72), nullptr);
    EXPECT_NE(record->GetPackedFlag(6, 71), nullptr);
}
