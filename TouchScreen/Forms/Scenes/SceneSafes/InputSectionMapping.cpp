// The Input grid's cells against the Input section: per input strip one block
// of 432 flags, the processing flags first, then level, mute and pan, a
// group-on flag per bus, an (on, send, pan) triple per bus for the auxes and
// FX sends and another for the matrices, then main, wedge / IEM, DCA and
// mute-group membership and name and colour.
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesSectionWalkers.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/UISceneSafeManager.h"

using namespace nSafeTypes;

namespace nSafesRecordMapping
{
namespace
{
constexpr ULONG kBlockSize = 432;
constexpr UBYTE kNumberOfBuses = 56;

struct sFixed
{
    eInputColumn mColumn;
    UWORD mPosition;
};
constexpr sFixed kProcessing[] = {
    {INPUT_TRIM, 0},       {INPUT_STEREO_IMAGE, 1}, {INPUT_PREAMP_MODEL, 2}, {INPUT_HPF, 3},
    {INPUT_INSERT, 4},     {INPUT_PEQ, 5},          {INPUT_GATE, 6},         {INPUT_COMP, 7},
    {INPUT_DELAY, 8},      {INPUT_DIRECT_OUT, 9},   {INPUT_GAIN, 10},        {INPUT_MUTE, 11},
    {INPUT_IMAGE_CONTROLS, 12},
};

// The per-bus columns of one strip type: its on, send and pan columns (kNoColumn where the type
// has none), the position of bus 0's first flag and the stride per bus.
constexpr eInputColumn kNoColumn = eInputColumn(0xFF);
struct sBusColumns
{
    eChannelStripType mType;
    eInputColumn mOn;
    eInputColumn mSend;
    eInputColumn mPan;
    UWORD mFirst;
    UBYTE mStride;
};
constexpr sBusColumns kBuses[] = {
    {MONO_GROUP_CHANNEL, INPUT_GROUP_ONS, kNoColumn, kNoColumn, 13, 1},
    {STEREO_GROUP_CHANNEL, INPUT_STEREO_GROUP_ONS, kNoColumn, kNoColumn, 13, 1},
    {MONO_AUX_CHANNEL, INPUT_AUX_ONS, INPUT_AUX_SENDS, kNoColumn, 69, 3},
    {STEREO_AUX_CHANNEL, INPUT_STEREO_AUX_ONS, INPUT_STEREO_AUX_SENDS, INPUT_STEREO_AUX_PANS, 69, 3},
    {MONO_FX_SEND_CHANNEL, INPUT_FX_ONS, INPUT_FX_SENDS, kNoColumn, 69, 3},
    {STEREO_FX_SEND_CHANNEL, INPUT_STEREO_FX_ONS, INPUT_STEREO_FX_SENDS, INPUT_STEREO_FX_PANS, 69, 3},
    {MONO_MATRIX_CHANNEL, INPUT_MATRIX_ONS, INPUT_MATRIX_SENDS, kNoColumn, 237, 3},
    {STEREO_MATRIX_CHANNEL, INPUT_STEREO_MATRIX_ONS, INPUT_STEREO_MATRIX_SENDS, INPUT_STEREO_MATRIX_PANS, 237, 3},
};

constexpr UWORD kMainOn = 405;
constexpr UWORD kEngineerOns = 406;
constexpr UWORD kFirstDCA = 407;
constexpr UBYTE kNumberOfDCAs = 16;
constexpr UWORD kFirstMuteGroup = 423;
constexpr UBYTE kNumberOfMuteGroups = 8;
constexpr UWORD kNameColour = 431;
} // namespace

void WalkInputSection(const sMixerConfigurationSettings& configuration, const tCellFlagVisitor& visit)
{
    for (UBYTE n = 0; n < cStageBoxSceneSafesOrRecallFilter::kNumberOfInputs; ++n)
    {
        const UBYTE row = cUISceneSafeManager::GetInputRowGrouping(n);
        const ULONG block = kBlockSize * n;
        const auto cell = [&](eInputColumn column, UBYTE index, UWORD position) {
            visit(sCellFlag{INPUT_SAFES, UBYTE(column), index, row, n, block + position});
        };
        for (const sFixed& fixed : kProcessing)
        {
            cell(fixed.mColumn, 0, fixed.mPosition);
        }
        for (const sBusColumns& buses : kBuses)
        {
            const UBYTE count = configuration.GetNumberOfChannels(buses.mType);
            for (UBYTE m = 0; m < count; ++m)
            {
                const UBYTE bus = configuration.GetBusNumberForMix(buses.mType, m);
                // A configuration that names a bus beyond the record's would reach the next block.
                if (bus >= kNumberOfBuses)
                {
                    continue;
                }
                const UWORD first = UWORD(buses.mFirst + buses.mStride * bus);
                cell(buses.mOn, m, first);
                if (buses.mSend != kNoColumn)
                {
                    cell(buses.mSend, m, UWORD(first + 1));
                }
                if (buses.mPan != kNoColumn)
                {
                    cell(buses.mPan, m, UWORD(first + 2));
                }
            }
        }
        cell(INPUT_MAIN, 0, kMainOn);
        cell(INPUT_ENGINEER_ONS, 0, kEngineerOns);
        for (UBYTE d = 0; d < kNumberOfDCAs; ++d)
        {
            cell(INPUT_DCA, d, UWORD(kFirstDCA + d));
        }
        for (UBYTE g = 0; g < kNumberOfMuteGroups; ++g)
        {
            cell(INPUT_MUTE_GROUP, g, UWORD(kFirstMuteGroup + g));
        }
        cell(INPUT_NAME_COLOUR, 0, kNameColour);
    }
}
} // namespace nSafesRecordMapping
