#include "Common/TouchScreen/UIManagers/GlobalSafesOverlayMapping.h"

#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "Common/Surface/SceneManagement/SurfaceSceneSafesOrRecallFilter.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeCell.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/UISceneSafeManager.h"

using namespace nSafeTypes;

namespace nGlobalSafesOverlay
{
bool GSODirtyCheck::mDirty = false;

namespace
{
enum eKind : UBYTE
{
    PLAIN,
    // One column index per bus of the strip type in the argument: flag = base + that bus's number.
    BUS,
    // Column indexes 0 to the argument - 1: flag = base + index.
    RANGE
};

struct sColumn
{
    UBYTE mColumn;
    UWORD mFlag;
    eKind mKind;
    UBYTE mArgument;
};

constexpr sColumn kInputColumns[] = {
    {10, 0, PLAIN, 0},     {11, 1, PLAIN, 0},     {12, 2, PLAIN, 0},     {13, 3, BUS, 2},       {14, 3, BUS, 3},
    {15, 115, BUS, 4},     {16, 59, BUS, 4},      {17, 115, BUS, 5},     {18, 59, BUS, 5},      {19, 171, BUS, 5},
    {20, 115, BUS, 6},     {21, 59, BUS, 6},      {22, 115, BUS, 7},     {23, 59, BUS, 7},      {24, 171, BUS, 7},
    {25, 283, BUS, 9},     {26, 227, BUS, 9},     {27, 283, BUS, 10},    {28, 227, BUS, 10},    {29, 339, BUS, 10},
    {30, 395, PLAIN, 0},   {31, 396, PLAIN, 0},   {32, 397, RANGE, 16},  {33, 413, RANGE, 8},   {36, 421, PLAIN, 0},
    {2, 422, PLAIN, 0},    {3, 423, PLAIN, 0},    {4, 424, PLAIN, 0},    {5, 425, PLAIN, 0},    {6, 426, PLAIN, 0},
    {7, 427, PLAIN, 0},    {8, 428, PLAIN, 0},    {9, 429, PLAIN, 0},    {34, 430, PLAIN, 0},   {35, 431, PLAIN, 0},
};

constexpr sColumn kMixColumns[] = {
    {2, 0, PLAIN, 0},      {3, 1, PLAIN, 0},      {4, 2, PLAIN, 0},      {5, 3, PLAIN, 0},      {6, 4, PLAIN, 0},
    {7, 5, PLAIN, 0},      {8, 6, PLAIN, 0},      {9, 7, PLAIN, 0},      {22, 64, BUS, 4},      {23, 8, BUS, 4},
    {24, 120, BUS, 4},     {25, 64, BUS, 5},      {26, 8, BUS, 5},       {27, 120, BUS, 5},     {28, 64, BUS, 6},
    {29, 8, BUS, 6},       {30, 64, BUS, 7},      {31, 8, BUS, 7},       {32, 120, BUS, 7},     {33, 232, BUS, 9},
    {34, 176, BUS, 9},     {35, 232, BUS, 10},    {36, 176, BUS, 10},    {37, 288, BUS, 10},    {38, 344, PLAIN, 0},
    {39, 345, PLAIN, 0},   {40, 346, RANGE, 16},  {41, 362, RANGE, 8},   {42, 370, PLAIN, 0},   {43, 371, PLAIN, 0},
    {44, 372, PLAIN, 0},
};
// Matrices send to no aux or FX send: the Mix grid's columns of those are not theirs.
constexpr UBYTE kFirstMixSendColumn = 22;
constexpr UBYTE kLastMixSendColumn = 32;

constexpr sColumn kFXColumns[] = {{0, 0, PLAIN, 0}, {1, 1, PLAIN, 0}};

constexpr sColumn kFXSendColumns[] = {
    {0, 0, PLAIN, 0},  {1, 1, PLAIN, 0},   {14, 2, PLAIN, 0},  {15, 3, RANGE, 16},
    {16, 19, RANGE, 8}, {17, 27, PLAIN, 0}, {18, 28, PLAIN, 0},
};

constexpr sColumn kFXReturnColumns[] = {
    {0, 0, PLAIN, 0},     {1, 1, PLAIN, 0},     {2, 2, PLAIN, 0},     {3, 3, BUS, 2},       {4, 3, BUS, 3},
    {5, 115, BUS, 4},     {6, 59, BUS, 4},      {7, 115, BUS, 5},     {8, 59, BUS, 5},      {9, 171, BUS, 5},
    {10, 115, BUS, 6},    {11, 59, BUS, 6},     {12, 115, BUS, 7},    {13, 59, BUS, 7},     {14, 171, BUS, 7},
    {15, 283, BUS, 9},    {16, 227, BUS, 9},    {17, 283, BUS, 10},   {18, 227, BUS, 10},   {19, 339, BUS, 10},
    {20, 395, PLAIN, 0},  {21, 396, PLAIN, 0},  {22, 397, RANGE, 16}, {23, 413, RANGE, 8},  {24, 421, PLAIN, 0},
};
constexpr UBYTE kNumberOfFXReturnRows = 12;

constexpr sColumn kDCAColumns[] = {{11, 0, PLAIN, 0}, {12, 1, PLAIN, 0}, {13, 2, PLAIN, 0}};
constexpr sColumn kMuteGroupColumns[] = {{11, 1, PLAIN, 0}};
constexpr UBYTE kNumberOfDCAs = 16;
constexpr UBYTE kNumberOfMuteGroups = 8;

// A run of flags counted from a section's start: flag = first + rowIndex * row stride + columnIndex *
// column stride; a run whose rows advance puts flag i in row (row + i) at row index 0.
struct sRun
{
    UWORD mFlag;
    eSafeFamily mFamily;
    UBYTE mColumn;
    UBYTE mRow;
    UBYTE mRowCount;
    UBYTE mRowStride;
    UBYTE mColumnCount;
    UBYTE mColumnStride;
    bool mRowsAdvance;
};

constexpr sRun kOtherRuns[] = {
    {0, OTHER_SAFES, 0, 0, 6, 1, 1, 0, true},      {6, OTHER_SAFES, 0, 9, 1, 1, 1, 0, true},
    {7, OTHER_SAFES, 0, 11, 5, 1, 1, 0, true},     {12, OTHER_SAFES, 0, 16, 1, 1, 1, 0, true},
    {13, OTHER_SAFES, 0, 23, 1, 1, 1, 0, true},    {14, OTHER_SAFES, 0, 24, 1, 1, 1, 0, true},
    {15, OTHER_SAFES, 0, 10, 20, 1, 1, 0, false},  {35, SOCKET_SAFES, 0, 0, 12, 1, 1, 0, false},
    {47, SOCKET_SAFES, 0, 3, 128, 1, 1, 0, false}, {175, SOCKET_SAFES, 0, 1, 128, 1, 1, 0, false},
    {303, SOCKET_SAFES, 0, 2, 128, 1, 1, 0, false}, {431, DYNAMICS_SAFES, 0, 0, 16, 1, 1, 0, false},
};

constexpr sRun kSurfaceRuns[] = {
    {0, OTHER_SAFES, 0, 6, 2, 1, 1, 0, true},           {2, OTHER_SAFES, 0, 8, 1, 1, 1, 0, true},
    {3, MISC_SAFES, 0, 0, 1, 1, 1, 0, false},           {4, SOFT_KEY_SAFES, 0, 0, 24, 1, 1, 0, false},
    {28, MIDI_SAFES, 0, 0, 32, 2, 1, 0, false},         {29, MIDI_SAFES, 1, 0, 32, 2, 1, 0, false},
    {92, IP_CONTROLLER_SAFES, 1, 0, 16, 1, 1, 0, false}, {108, IP_CONTROLLER_SAFES, 2, 0, 16, 1, 1, 0, false},
    {124, IP_CONTROLLER_SAFES, 0, 0, 16, 1, 1, 0, false}, {140, OTHER_SAFES, 0, 21, 3, 1, 1, 0, false},
    {143, OTHER_SAFES, 0, 22, 3, 1, 1, 0, false},       {146, IP_CONTROLLER_SAFES, 3, 0, 8, 16, 8, 1, false},
    {154, IP_CONTROLLER_SAFES, 4, 0, 8, 16, 8, 1, false},
};

template <size_t tCount>
void VisitColumns(const sColumn (&columns)[tCount], eSafeFamily family, UBYTE row, UBYTE rowIndex, UWORD entry,
                  const sMixerConfigurationSettings& configuration, bool matrixRow, const tPlaceVisitor& visit)
{
    for (const sColumn& column : columns)
    {
        if (matrixRow && column.mColumn >= kFirstMixSendColumn && column.mColumn <= kLastMixSendColumn)
        {
            continue;
        }
        switch (column.mKind)
        {
        case PLAIN:
            visit(sPlace{family, column.mColumn, 0, row, rowIndex, entry, column.mFlag});
            break;
        case RANGE:
            for (UBYTE index = 0; index < column.mArgument; ++index)
            {
                visit(sPlace{family, column.mColumn, index, row, rowIndex, entry, UWORD(column.mFlag + index)});
            }
            break;
        case BUS:
        {
            const eChannelStripType type = eChannelStripType(column.mArgument);
            const UBYTE count = configuration.GetNumberOfChannels(type);
            for (UBYTE j = 0; j < count; ++j)
            {
                const UWORD flag = UWORD(column.mFlag + configuration.GetBusNumberForMix(type, j));
                visit(sPlace{family, column.mColumn, j, row, rowIndex, entry, flag});
            }
            break;
        }
        }
    }
}

template <size_t tCount>
void VisitRuns(const sRun (&runs)[tCount], const tPlaceVisitor& visit)
{
    for (const sRun& run : runs)
    {
        for (UBYTE rowIndex = 0; rowIndex < run.mRowCount; ++rowIndex)
        {
            for (UBYTE columnIndex = 0; columnIndex < run.mColumnCount; ++columnIndex)
            {
                const UWORD flag = UWORD(run.mFlag + rowIndex * run.mRowStride + columnIndex * run.mColumnStride);
                const UBYTE row = run.mRowsAdvance ? UBYTE(run.mRow + rowIndex) : run.mRow;
                const UBYTE index = run.mRowsAdvance ? 0 : rowIndex;
                visit(sPlace{run.mFamily, run.mColumn, columnIndex, row, index, 0, flag});
            }
        }
    }
}

void VisitMixes(const sMixerConfigurationSettings& configuration, const tPlaceVisitor& visit)
{
    const UWORD mixes = configuration.GetNumberOfMixes();
    for (UWORD mix = 0; mix < mixes; ++mix)
    {
        UBYTE offset = 0;
        const UBYTE row = cUISceneSafeManager::GetMixTypeAndOffset(UBYTE(mix), offset, configuration);
        if (row == NUMBER_OF_MIX_ROW_TYPES)
        {
            continue;
        }
        const bool matrix = row == MIX_MATRIX_CHANNEL || row == MIX_STEREO_MATRIX_CHANNEL;
        VisitColumns(kMixColumns, MIX_SAFES, row, offset, mix, configuration, matrix, visit);
    }
}

void VisitFXSends(const sMixerConfigurationSettings& configuration, const tPlaceVisitor& visit)
{
    const UBYTE mono = configuration.mNumberOfMonoFXSends;
    for (UBYTE i = 0; i < mono; ++i)
    {
        VisitColumns(kFXSendColumns, FX_SEND_SAFES, FX_SEND_CHANNEL, i, i, configuration, false, visit);
    }
    for (UBYTE i = 0; i < configuration.mNumberOfStereoFXSends; ++i)
    {
        VisitColumns(kFXSendColumns, FX_SEND_SAFES, FX_SEND_STEREO_CHANNEL, i, UWORD(mono + i), configuration, false,
                     visit);
    }
}
} // namespace

void ForEachPlace(eSection section, const sMixerConfigurationSettings& configuration, const tPlaceVisitor& visit)
{
    switch (section)
    {
    case INPUT_SECTION:
        for (UBYTE input = 0; input < cStageBoxSceneSafesOrRecallFilter::kNumberOfInputs; ++input)
        {
            VisitColumns(kInputColumns, INPUT_SAFES, cUISceneSafeManager::GetInputRowGrouping(input), input, input,
                         configuration, false, visit);
        }
        break;
    case MIX_SECTION:
        VisitMixes(configuration, visit);
        break;
    case FX_SECTION:
        for (UBYTE unit = 0; unit < cStageBoxSceneSafesOrRecallFilter::kNumberOfFXUnits; ++unit)
        {
            VisitColumns(kFXColumns, FX_UNIT_SAFES, 0, unit, unit, configuration, false, visit);
        }
        break;
    case FX_SEND_SECTION:
        VisitFXSends(configuration, visit);
        break;
    case FX_RETURN_SECTION:
        // Both halves of a stereo return stand in one cell; the right one, loaded last, decides it.
        for (UBYTE row = 0; row < kNumberOfFXReturnRows; ++row)
        {
            for (UWORD entry = UWORD(2 * row); entry <= UWORD(2 * row + 1); ++entry)
            {
                VisitColumns(kFXReturnColumns, FX_RETURN_SAFES, 0, row, entry, configuration, false, visit);
            }
        }
        break;
    case DCA_SECTION:
        for (UBYTE dca = 0; dca < kNumberOfDCAs; ++dca)
        {
            VisitColumns(kDCAColumns, DCA_SAFES, 0, dca, dca, configuration, false, visit);
        }
        for (UBYTE group = 0; group < kNumberOfMuteGroups; ++group)
        {
            VisitColumns(kMuteGroupColumns, MUTE_GROUP_SAFES, 0, group, UWORD(kNumberOfDCAs + group), configuration,
                         false, visit);
        }
        break;
    case OTHER_SECTION:
        VisitRuns(kOtherRuns, visit);
        break;
    case SURFACE_SECTION:
        VisitRuns(kSurfaceRuns, visit);
        break;
    case NUMBER_OF_SECTIONS:
        break;
    }
}

namespace
{
// The other section's flags lie in five records one after another: the other flags, the local
// analogue inputs, the expander port and the two port-B slots, then the dynamics processors.
bool& OtherFlag(cStageBoxSceneSafesOrRecallFilter& record, UWORD flag)
{
    constexpr UWORD kOther = sStageBoxOtherSceneSafeRecallFilter::kNumberOfFlags;
    constexpr UWORD kLocal = kOther + cStageBoxSceneSafesOrRecallFilter::kNumberOfLocalInputs;
    constexpr UWORD kPort = kLocal + cStageBoxSceneSafesOrRecallFilter::kNumberOfExpanderSockets;
    constexpr UWORD kSlot0 = kPort + cStageBoxSceneSafesOrRecallFilter::kNumberOfExpanderSockets;
    constexpr UWORD kSlot1 = kSlot0 + cStageBoxSceneSafesOrRecallFilter::kNumberOfExpanderSockets;
    static_assert(kOther == 35 && kSlot1 == 431, "the other section's flags as the grid counts them");
    if (flag < kOther)
    {
        return record.GetOtherSceneSafeRecallFilter().mFlags[flag];
    }
    if (flag < kLocal)
    {
        return record.GetLocalInputSceneSafeRecallFilter(UBYTE(flag - kOther)).mFlags[0];
    }
    if (flag < kPort)
    {
        return record.GetPZPortSceneSafeRecallFilter(UBYTE(flag - kLocal)).mFlags[0];
    }
    if (flag < kSlot0)
    {
        return record.GetPortBSceneSafeRecallFilter(0, UBYTE(flag - kPort)).mFlags[0];
    }
    if (flag < kSlot1)
    {
        return record.GetPortBSceneSafeRecallFilter(1, UBYTE(flag - kSlot0)).mFlags[0];
    }
    return record.GetDynamicsProcessorsSceneSafeRecallFilter().mFlags[flag - kSlot1];
}
} // namespace

bool& Flag(cStageBoxSceneSafesOrRecallFilter& record, eSection section, UWORD entry, UWORD flag)
{
    switch (section)
    {
    case INPUT_SECTION:
        return record.GetInputSceneSafeRecallFilter(UBYTE(entry)).FlagAt(flag);
    case MIX_SECTION:
        return record.GetMixSceneSafeRecallFilter(UBYTE(entry)).mFlags[flag];
    case FX_SECTION:
        return record.GetFXSceneSafeRecallFilter(UBYTE(entry)).mFlags[flag];
    case FX_SEND_SECTION:
        return record.GetFXSendSceneSafeRecallFilter(UBYTE(entry)).mFlags[flag];
    case FX_RETURN_SECTION:
        return record.GetFXReturnSceneSafeRecallFilter(UBYTE(entry)).mFlags[flag];
    case DCA_SECTION:
        return record.GetDCASceneSafeRecallFilter(UBYTE(entry)).mFlags[flag];
    default:
        return OtherFlag(record, flag);
    }
}

bool Flag(const cStageBoxSceneSafesOrRecallFilter& record, eSection section, UWORD entry, UWORD flag)
{
    return Flag(const_cast<cStageBoxSceneSafesOrRecallFilter&>(record), section, entry, flag);
}

bool& Flag(cSurfaceSceneSafesOrRecallFilter& record, UWORD flag)
{
    // The record is its 274 flags back to back (asserted beside it).
    return reinterpret_cast<bool*>(&record)[flag];
}

bool Flag(const cSurfaceSceneSafesOrRecallFilter& record, UWORD flag)
{
    return reinterpret_cast<const bool*>(&record)[flag];
}
} // namespace nGlobalSafesOverlay

// ---------------------------------------------------------------- the scene-safe manager's overlay operations

using namespace nGlobalSafesOverlay;

namespace
{
void Load(cUISceneSafeManager& manager, eSection section, const cStageBoxSceneSafesOrRecallFilter* stageBox,
          const cSurfaceSceneSafesOrRecallFilter* surface)
{
    ForEachPlace(section, manager.GetMixerConfiguration(), [&](const sPlace& place) {
        cSceneSafeCell* const cell =
            manager.GetCell(place.mFamily, place.mColumn, place.mColumnIndex, place.mRow, place.mRowIndex);
        if (cell != nullptr)
        {
            const bool flag = surface != nullptr ? Flag(*surface, place.mFlag)
                                                 : Flag(*stageBox, section, place.mEntry, place.mFlag);
            cell->setOnGSO(BoolToOn(flag));
        }
    });
}

void Store(const cUISceneSafeManager& manager, eSection section, cStageBoxSceneSafesOrRecallFilter* stageBox,
           cSurfaceSceneSafesOrRecallFilter* surface)
{
    ForEachPlace(section, manager.GetMixerConfiguration(), [&](const sPlace& place) {
        const cSceneSafeCell* const cell =
            manager.GetCell(place.mFamily, place.mColumn, place.mColumnIndex, place.mRow, place.mRowIndex);
        if (cell != nullptr)
        {
            bool& flag = surface != nullptr ? Flag(*surface, place.mFlag)
                                            : Flag(*stageBox, section, place.mEntry, place.mFlag);
            flag = OnToBool(cell->onGSO());
        }
    });
}

void Check(const cUISceneSafeManager& manager, eSection section, const cStageBoxSceneSafesOrRecallFilter* stageBox,
           const cSurfaceSceneSafesOrRecallFilter* surface)
{
    ForEachPlace(section, manager.GetMixerConfiguration(), [&](const sPlace& place) {
        const cSceneSafeCell* const cell =
            manager.GetCell(place.mFamily, place.mColumn, place.mColumnIndex, place.mRow, place.mRowIndex);
        if (GSODirtyCheck::mDirty || cell == nullptr || !cell->GetExists())
        {
            return;
        }
        const bool flag = surface != nullptr ? Flag(*surface, place.mFlag)
                                             : Flag(*stageBox, section, place.mEntry, place.mFlag);
        GSODirtyCheck::mDirty = OnToBool(cell->onGSO()) != flag;
    });
}
} // namespace

void cUISceneSafeManager::LoadGSOInput(const cStageBoxSceneSafesOrRecallFilter& record)
{
    Load(*this, INPUT_SECTION, &record, nullptr);
}
void cUISceneSafeManager::LoadGSOMix(const cStageBoxSceneSafesOrRecallFilter& record)
{
    Load(*this, MIX_SECTION, &record, nullptr);
}
void cUISceneSafeManager::LoadGSOFX(const cStageBoxSceneSafesOrRecallFilter& record)
{
    Load(*this, FX_SECTION, &record, nullptr);
}
void cUISceneSafeManager::LoadGSOFXSend(const cStageBoxSceneSafesOrRecallFilter& record)
{
    Load(*this, FX_SEND_SECTION, &record, nullptr);
}
void cUISceneSafeManager::LoadGSOFXReturn(const cStageBoxSceneSafesOrRecallFilter& record)
{
    Load(*this, FX_RETURN_SECTION, &record, nullptr);
}
void cUISceneSafeManager::LoadGSODCA(const cStageBoxSceneSafesOrRecallFilter& record)
{
    Load(*this, DCA_SECTION, &record, nullptr);
}
void cUISceneSafeManager::LoadGSOOther(const cStageBoxSceneSafesOrRecallFilter& record)
{
    Load(*this, OTHER_SECTION, &record, nullptr);
}
void cUISceneSafeManager::LoadGSOSurface(const cSurfaceSceneSafesOrRecallFilter& record)
{
    Load(*this, SURFACE_SECTION, nullptr, &record);
}

void cUISceneSafeManager::StoreGSOStageBox(cStageBoxSceneSafesOrRecallFilter& record) const
{
    for (int section = INPUT_SECTION; section <= OTHER_SECTION; ++section)
    {
        Store(*this, eSection(section), &record, nullptr);
    }
}

void cUISceneSafeManager::StoreGSOSurface(cSurfaceSceneSafesOrRecallFilter& record) const
{
    Store(*this, SURFACE_SECTION, nullptr, &record);
}

void cUISceneSafeManager::CheckGSODirtyInput(const cStageBoxSceneSafesOrRecallFilter& record) const
{
    Check(*this, INPUT_SECTION, &record, nullptr);
}
void cUISceneSafeManager::CheckGSODirtyMix(const cStageBoxSceneSafesOrRecallFilter& record) const
{
    Check(*this, MIX_SECTION, &record, nullptr);
}
void cUISceneSafeManager::CheckGSODirtyFX(const cStageBoxSceneSafesOrRecallFilter& record) const
{
    Check(*this, FX_SECTION, &record, nullptr);
}
void cUISceneSafeManager::CheckGSODirtyFXSend(const cStageBoxSceneSafesOrRecallFilter& record) const
{
    Check(*this, FX_SEND_SECTION, &record, nullptr);
}
void cUISceneSafeManager::CheckGSODirtyFXReturn(const cStageBoxSceneSafesOrRecallFilter& record) const
{
    Check(*this, FX_RETURN_SECTION, &record, nullptr);
}
void cUISceneSafeManager::CheckGSODirtyDCA(const cStageBoxSceneSafesOrRecallFilter& record) const
{
    Check(*this, DCA_SECTION, &record, nullptr);
}
void cUISceneSafeManager::CheckGSODirtyOther(const cStageBoxSceneSafesOrRecallFilter& record) const
{
    Check(*this, OTHER_SECTION, &record, nullptr);
}
void cUISceneSafeManager::CheckGSODirtySurface(const cSurfaceSceneSafesOrRecallFilter& record) const
{
    Check(*this, SURFACE_SECTION, nullptr, &record);
}

bool cUISceneSafeManager::CheckGSODirty(const cStageBoxSceneSafesOrRecallFilter& stageBox,
                                        const cSurfaceSceneSafesOrRecallFilter& surface) const
{
    GSODirtyCheck::mDirty = false;
    for (int section = INPUT_SECTION; section <= OTHER_SECTION && !GSODirtyCheck::mDirty; ++section)
    {
        Check(*this, eSection(section), &stageBox, nullptr);
    }
    if (!GSODirtyCheck::mDirty)
    {
        Check(*this, SURFACE_SECTION, nullptr, &surface);
    }
    return GSODirtyCheck::mDirty;
}
