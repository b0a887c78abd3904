/*
 * Turns constant tables into a walk over places, and a place's entry and flag back into a bool in
 * a record. ForEachPlace picks the section's walk: input, mix and DCA places come from the record
 * mapping's walker, the FX sections from column tables applied to each entry, the other and
 * surface sections from runs of evenly spaced flags. The Flag overloads take the same entry and
 * flag numbers, so tables and accessors must count flags alike, and a change to a record's layout
 * concerns both.
 */
#include "Common/TouchScreen/UIManagers/GlobalSafesOverlayMapping.h"

#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "Common/Surface/SceneManagement/SurfaceSceneSafesOrRecallFilter.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeCell.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/UISceneSafeManager.h"

using namespace nSafeTypes;

namespace nGlobalSafesOverlay
{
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

constexpr sColumn kFXColumns[] = {{0, 0, PLAIN, 0}, {1, 1, PLAIN, 0}};

// The column numbers jump from 1 to 14, but the flags run on without a gap: 3 to 18 for the first
// range, 19 to 26 for the second, then 27 and 28.
constexpr sColumn kFXSendColumns[] = {
    {0, 0, PLAIN, 0},  {1, 1, PLAIN, 0},   {14, 2, PLAIN, 0},  {15, 3, RANGE, 16},
    {16, 19, RANGE, 8}, {17, 27, PLAIN, 0}, {18, 28, PLAIN, 0},
};

// The bus blocks start 56 flags apart (3, 59, 115 and so on to 339, with 395 next), so a bus
// number must be 0 to 55 to stay in its block. Several strip types share a base, as 4, 5, 6 and 7
// do at 115, and only different bus numbers keep their flags apart.
constexpr sColumn kFXReturnColumns[] = {
    {0, 0, PLAIN, 0},     {1, 1, PLAIN, 0},     {2, 2, PLAIN, 0},     {3, 3, BUS, 2},       {4, 3, BUS, 3},
    {5, 115, BUS, 4},     {6, 59, BUS, 4},      {7, 115, BUS, 5},     {8, 59, BUS, 5},      {9, 171, BUS, 5},
    {10, 115, BUS, 6},    {11, 59, BUS, 6},     {12, 115, BUS, 7},    {13, 59, BUS, 7},     {14, 171, BUS, 7},
    {15, 283, BUS, 9},    {16, 227, BUS, 9},    {17, 283, BUS, 10},   {18, 227, BUS, 10},   {19, 339, BUS, 10},
    {20, 395, PLAIN, 0},  {21, 396, PLAIN, 0},  {22, 397, RANGE, 16}, {23, 413, RANGE, 8},  {24, 421, PLAIN, 0},
};
constexpr UBYTE kNumberOfFXReturnRows = 12;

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

// Together these runs cover flags 0 to 446 once each. They stand in flag order, not grid order:
// flags 47 to 174 go to socket row 3, 175 to 302 to row 1 and 303 to 430 to row 2.
constexpr sRun kOtherRuns[] = {
    {0, OTHER_SAFES, 0, 0, 6, 1, 1, 0, true},      {6, OTHER_SAFES, 0, 9, 1, 1, 1, 0, true},
    {7, OTHER_SAFES, 0, 11, 5, 1, 1, 0, true},     {12, OTHER_SAFES, 0, 16, 1, 1, 1, 0, true},
    {13, OTHER_SAFES, 0, 23, 1, 1, 1, 0, true},    {14, OTHER_SAFES, 0, 24, 1, 1, 1, 0, true},
    {15, OTHER_SAFES, 0, 10, 20, 1, 1, 0, false},  {35, SOCKET_SAFES, 0, 0, 12, 1, 1, 0, false},
    {47, SOCKET_SAFES, 0, 3, 128, 1, 1, 0, false}, {175, SOCKET_SAFES, 0, 1, 128, 1, 1, 0, false},
    {303, SOCKET_SAFES, 0, 2, 128, 1, 1, 0, false}, {431, DYNAMICS_SAFES, 0, 0, 16, 1, 1, 0, false},
};

// Each soft rotary's two flags lie side by side, its settings first, as the surface record holds them.
constexpr sRun kSurfaceRuns[] = {
    {0, OTHER_SAFES, 0, 6, 2, 1, 1, 0, true},           {2, OTHER_SAFES, 0, 8, 1, 1, 1, 0, true},
    {3, MISC_SAFES, 0, 0, 1, 1, 1, 0, false},           {4, SOFT_KEY_SAFES, 0, 0, 24, 1, 1, 0, false},
    {28, MIDI_SAFES, 0, 0, 32, 2, 1, 0, false},         {29, MIDI_SAFES, 1, 0, 32, 2, 1, 0, false},
    {92, IP_CONTROLLER_SAFES, 1, 0, 16, 1, 1, 0, false}, {108, IP_CONTROLLER_SAFES, 2, 0, 16, 1, 1, 0, false},
    {124, IP_CONTROLLER_SAFES, 0, 0, 16, 1, 1, 0, false}, {140, OTHER_SAFES, 0, 22, 3, 2, 1, 0, false},
    {141, OTHER_SAFES, 0, 21, 3, 2, 1, 0, false},       {146, IP_CONTROLLER_SAFES, 3, 0, 8, 16, 8, 1, false},
    {154, IP_CONTROLLER_SAFES, 4, 0, 8, 16, 8, 1, false},
};

template <size_t tCount>
void VisitColumns(const sColumn (&columns)[tCount], eSafeFamily family, UBYTE row, UBYTE rowIndex, UWORD entry,
                  const sMixerConfigurationSettings& configuration, const tPlaceVisitor& visit)
{
    for (const sColumn& column : columns)
    {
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
                // The column index is the mix's place within its type, while the flag follows its
                // bus number: base 115 and bus number 9 give flag 124, whatever j is.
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
                // With strides 16 and 1 from flag 146, row index 2 and column index 3 give 146 +
                // 32 + 3 = 181; the run from 154 fills the other eight of each sixteen. A row
                // stride of 2 interleaves two runs, as 28, 30, 32 with 29, 31, 33.
                const UWORD flag = UWORD(run.mFlag + rowIndex * run.mRowStride + columnIndex * run.mColumnStride);
                // The advancing run from flag 7 at row 11 puts flag 9 in row 13 at row index 0;
                // the run from flag 15, which does not advance, puts flag 17 in row 10 at row
                // index 2.
                const UBYTE row = run.mRowsAdvance ? UBYTE(run.mRow + rowIndex) : run.mRow;
                const UBYTE index = run.mRowsAdvance ? 0 : rowIndex;
                visit(sPlace{run.mFamily, run.mColumn, columnIndex, row, index, 0, flag});
            }
        }
    }
}

// A section whose table the record mapping holds, as places: each row's flag is found by its packed
// position and named by its record entry and its flag within the entry.
void VisitMappedSection(eSection section, size_t recordSection, const sMixerConfigurationSettings& configuration,
                        const tPlaceVisitor& visit)
{
    // Only addresses inside the probe are used, never its flag values, so one shared constant
    // object serves every call.
    static const cStageBoxSceneSafesOrRecallFilter probe;
    const auto& layout = cStageBoxSceneSafesOrRecallFilter::kSections[recordSection];
    // The walker is chosen by casting this enum to the record mapping's, so the two must number
    // these sections alike. recordSection is a separate index into the record's layout table:
    // section 1 uses 2 and section 5 uses 6.
    nSafesRecordMapping::GetSectionWalker(nSafesRecordMapping::eSection(section))(
        configuration, [&](const nSafesRecordMapping::sCellFlag& row) {
            const bool* const flag = probe.GetPackedFlag(int(section) + 1, row.mPosition);
            // A position with no flag in the record gives no place.
            if (flag == nullptr)
            {
                return;
            }
            // The byte offset from the section's start splits into entry and flag: if a record
            // were 10 bytes long, offset 23 would be entry 2, flag 3.
            const size_t offset = size_t(reinterpret_cast<const UBYTE*>(flag) - probe.GetBytes()) - layout.mStart;
            visit(sPlace{row.mFamily, row.mColumn, row.mColumnIndex, row.mRow, row.mRowIndex,
                         UWORD(offset / layout.mRecordSize), UWORD(offset % layout.mRecordSize)});
        });
}

void VisitFXSends(const sMixerConfigurationSettings& configuration, const tPlaceVisitor& visit)
{
    const UBYTE mono = configuration.mNumberOfMonoFXSends;
    for (UBYTE i = 0; i < mono; ++i)
    {
        VisitColumns(kFXSendColumns, FX_SEND_SAFES, FX_SEND_CHANNEL, i, i, configuration, visit);
    }
    for (UBYTE i = 0; i < configuration.mNumberOfStereoFXSends; ++i)
    {
        // Stereo sends follow the mono ones in the record but start again at row index 0 in the
        // grid: with 4 mono sends, stereo send 1 is entry 5 at row index 1.
        VisitColumns(kFXSendColumns, FX_SEND_SAFES, FX_SEND_STEREO_CHANNEL, i, UWORD(mono + i), configuration,
                     visit);
    }
}
} // namespace

// The configuration decides which mixes, sends and bus columns give places; the FX unit, other and
// surface sections give the same places for any configuration.
void ForEachPlace(eSection section, const sMixerConfigurationSettings& configuration, const tPlaceVisitor& visit)
{
    switch (section)
    {
    case INPUT_SECTION:
        VisitMappedSection(section, 0, configuration, visit);
        break;
    case MIX_SECTION:
        VisitMappedSection(section, 2, configuration, visit);
        break;
    case FX_SECTION:
        for (UBYTE unit = 0; unit < cStageBoxSceneSafesOrRecallFilter::kNumberOfFXUnits; ++unit)
        {
            VisitColumns(kFXColumns, FX_UNIT_SAFES, 0, unit, unit, configuration, visit);
        }
        break;
    case FX_SEND_SECTION:
        VisitFXSends(configuration, visit);
        break;
    case FX_RETURN_SECTION:
        // Both halves of a stereo return stand in one cell; the right one, loaded last, decides it.
        for (UBYTE row = 0; row < kNumberOfFXReturnRows; ++row)
        {
            // Row 3, for example, visits entries 6 and 7 with the same columns, so 12 rows cover
            // entries 0 to 23.
            for (UWORD entry = UWORD(2 * row); entry <= UWORD(2 * row + 1); ++entry)
            {
                VisitColumns(kFXReturnColumns, FX_RETURN_SAFES, 0, row, entry, configuration, visit);
            }
        }
        break;
    case DCA_SECTION:
        VisitMappedSection(section, 6, configuration, visit);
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
    // Each constant is the first flag after its record, so the tests below, taken in rising order,
    // need only an upper bound, and subtracting the constant before gives the index. Flag 180 is
    // past 175 and under 303, so it is port-B slot 0, socket 5.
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
    // Flags 431 to 446 arrive here as dynamics indexes 0 to 15.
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
        // The entry plays no part here, as these flags count from the section's start. Surface
        // places have a record of their own and go to the overload that takes it.
        return OtherFlag(record, flag);
    }
}

bool Flag(const cStageBoxSceneSafesOrRecallFilter& record, eSection section, UWORD entry, UWORD flag)
{
    // The cast selects the overload that returns a reference; with a const record this function
    // would call itself without end. Nothing is written, and the flag goes back by value.
    return Flag(const_cast<cStageBoxSceneSafesOrRecallFilter&>(record), section, entry, flag);
}

// flag runs from 0 to 273, where the last surface run ends: 154 + 7 * 16 + 7 = 273.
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

