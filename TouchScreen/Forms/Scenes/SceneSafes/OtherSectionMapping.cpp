// The Other, preamp and dynamics-unit grids' cells against the Other
// section: 35 console-wide flags (the RTA control last, after the twenty
// source selectors), the 12 analogue inputs, the expander port's 128 sockets
// before the two I/O ports' 128 each, then the dynamics units. The walk runs
// in its own order, which only the order of the setters' signals shows.
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesSectionWalkers.h"

using namespace nSafeTypes;

namespace nSafesRecordMapping
{
namespace
{
struct sSingle
{
    eOtherRow mRow;
    ULONG mPosition;
};
constexpr sSingle kSingles[] = {
    {OTHER_INPUT_PATCHBAY, 0},
    {OTHER_INSERT_PATCHBAY, 1},
    {OTHER_OUTPUT_PATCHBAY, 2},
    {OTHER_VIRTUAL_SOUNDCHECK, 3},
    {OTHER_PENDRIX_IO_PORT_CARD_1, 4},
    {OTHER_PENDRIX_IO_PORT_CARD_2, 5},
    {OTHER_OUTPUT_POLARITY_PENDRIX, 6},
    {OTHER_TALKBACK_HPF, 7},
    {OTHER_GANGING, 8},
    {OTHER_KESSRIN_MONITOR, 9},
    {OTHER_GLOBAL_DIRECT_OUT, 10},
    {OTHER_FX_GLOBAL_TAP, 11},
    {OTHER_DIGITAL_OUTPUT_SAMPLE_RATE_PENDRIX, 12},
    {OTHER_PENDRIX_AMM, 13},
    {OTHER_STAGEBOX_RTA_CONTROL, kOtherRTAControlPosition},
};
constexpr ULONG kFirstSourceSelector = 14;
constexpr UBYTE kNumberOfSourceSelectors = 20;
constexpr ULONG kFirstAnalogue = 35;
constexpr UBYTE kNumberOfAnalogue = 12;
constexpr ULONG kFirstExpander = 47;
constexpr ULONG kFirstIOPort1 = 175;
constexpr ULONG kFirstIOPort2 = 303;
constexpr int kSocketsPerPort = 128;
constexpr ULONG kFirstDynamicsUnit = 431;
constexpr UBYTE kNumberOfDynamicsUnits = 16;
} // namespace

void WalkOtherSection(const sMixerConfigurationSettings&, const tCellFlagVisitor& visit)
{
    const auto other = [&](eOtherRow row, UBYTE index, ULONG position) {
        visit(sCellFlag{OTHER_SAFES, UBYTE(OTHER_PLACEHOLDER_COLUMN), 0, UBYTE(row), index, position});
    };
    const auto socket = [&](eSocketRow row, UBYTE index, ULONG position) {
        visit(sCellFlag{SOCKET_SAFES, UBYTE(SOCKET_PREAMP), 0, UBYTE(row), index, position});
    };
    for (const sSingle& single : kSingles)
    {
        other(single.mRow, 0, single.mPosition);
    }
    for (UBYTE n = 0; n < kNumberOfAnalogue; ++n)
    {
        socket(SOCKET_ANALOGUE, n, kFirstAnalogue + n);
    }
    for (int n = 0; n < kSocketsPerPort; ++n)
    {
        socket(SOCKET_IO_PORT_1, UBYTE(n), kFirstIOPort1 + ULONG(n));
        socket(SOCKET_IO_PORT_2, UBYTE(n), kFirstIOPort2 + ULONG(n));
    }
    for (UBYTE n = 0; n < kNumberOfSourceSelectors; ++n)
    {
        other(OTHER_SOURCE_SELECTORS, n, kFirstSourceSelector + n);
    }
    for (int n = 0; n < kSocketsPerPort; ++n)
    {
        socket(SOCKET_PZ, UBYTE(n), kFirstExpander + ULONG(n));
    }
    for (UBYTE n = 0; n < kNumberOfDynamicsUnits; ++n)
    {
        visit(sCellFlag{DYNAMICS_SAFES, UBYTE(DYNAMICS_COLUMN), 0, UBYTE(DYNAMICS_UNIT), n, kFirstDynamicsUnit + n});
    }
}
} // namespace nSafesRecordMapping
