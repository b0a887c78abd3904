// The Mixes grid's cells against the Mix section: per mix number one block
// of 373 flags, the mix's processing, then an (on, level, pan) triple per bus
// for its sends to auxes and FX sends and another for its sends to matrices,
// then main, wedge / IEM, DCA and mute-group membership, delay, name and
// colour and source point. A cell lies in the block of its row's mix at the
// triple of its column's bus; matrices send to no aux or FX send.
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesSectionWalkers.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/UISceneSafeManager.h"

using namespace nSafeTypes;

namespace nSafesRecordMapping
{
namespace
{
constexpr ULONG kBlockSize = 373;
constexpr UBYTE kNumberOfBuses = 56;
constexpr eMixColumn kNoColumn = eMixColumn(0xFF);

struct sFixed
{
    eMixColumn mColumn;
    UWORD mPosition;
};
constexpr sFixed kProcessing[] = {
    {MIX_EXTERNAL_INPUT_TRIM, 0}, {MIX_INSERT, 1}, {MIX_PEQ, 2},  {MIX_COMP, 3},
    {MIX_GEQ, 4},                 {MIX_GAIN, 5},   {MIX_MUTE, 6}, {MIX_IMAGE_CONTROL, 7},
};

// The send columns of one receiving strip type (kNoColumn where it has no pan), the position of
// bus 0's on flag (three flags per bus) and whether matrix rows send there.
struct sSendColumns
{
    eChannelStripType mType;
    eMixColumn mOn;
    eMixColumn mLevel;
    eMixColumn mPan;
    UWORD mFirst;
    bool mFromMatrices;
};
constexpr sSendColumns kSends[] = {
    {MONO_AUX_CHANNEL, MIX_AUX_ONS, MIX_AUX_SENDS, MIX_AUX_PANS, 8, false},
    {STEREO_AUX_CHANNEL, MIX_STEREO_AUX_ONS, MIX_STEREO_AUX_SENDS, MIX_STEREO_AUX_PANS, 8, false},
    {MONO_FX_SEND_CHANNEL, MIX_FX_ONS, MIX_FX_SENDS, kNoColumn, 8, false},
    {STEREO_FX_SEND_CHANNEL, MIX_STEREO_FX_ONS, MIX_STEREO_FX_SENDS, MIX_STEREO_FX_PANS, 8, false},
    {MONO_MATRIX_CHANNEL, MIX_MATRIX_ONS, MIX_MATRIX_SENDS, kNoColumn, 176, true},
    {STEREO_MATRIX_CHANNEL, MIX_STEREO_MATRIX_ONS, MIX_STEREO_MATRIX_SENDS, MIX_STEREO_MATRIX_PANS, 176, true},
};

constexpr sFixed kAssignments[] = {{MIX_MAIN, 344}, {MIX_ENGINEER_ONS, 345}};
constexpr UWORD kFirstDCA = 346;
constexpr UBYTE kNumberOfDCAs = 16;
constexpr UWORD kFirstMuteGroup = 362;
constexpr UBYTE kNumberOfMuteGroups = 8;
constexpr sFixed kLast[] = {{MIX_DELAY, 370}, {MIX_NAME_COLOUR, 371}, {MIX_SOURCE_SELECT, 372}};
} // namespace

void WalkMixSection(const sMixerConfigurationSettings& configuration, const tCellFlagVisitor& visit)
{
    // The count is read again after each mix; blocks beyond the record's are never named.
    for (UWORD mix = 0; mix < configuration.GetNumberOfMixes() && mix < kNumberOfBuses; ++mix)
    {
        UBYTE index = 0;
        const eMixRow row = cUISceneSafeManager::GetMixTypeAndOffset(UBYTE(mix), index, configuration);
        if (row == NUMBER_OF_MIX_ROW_TYPES)
        {
            continue;
        }
        const ULONG block = kBlockSize * mix;
        const auto cell = [&](eMixColumn column, UBYTE columnIndex, UWORD position) {
            visit(sCellFlag{MIX_SAFES, UBYTE(column), columnIndex, UBYTE(row), index, block + position});
        };
        for (const sFixed& fixed : kProcessing)
        {
            cell(fixed.mColumn, 0, fixed.mPosition);
        }
        const bool matrixRow = row == MIX_MATRIX_CHANNEL || row == MIX_STEREO_MATRIX_CHANNEL;
        for (const sSendColumns& sends : kSends)
        {
            if (matrixRow && !sends.mFromMatrices)
            {
                continue;
            }
            const UBYTE count = configuration.GetNumberOfChannels(sends.mType);
            for (UBYTE t = 0; t < count; ++t)
            {
                const UBYTE bus = configuration.GetBusNumberForMix(sends.mType, t);
                if (bus >= kNumberOfBuses)
                {
                    continue;
                }
                const UWORD first = UWORD(sends.mFirst + 3 * bus);
                cell(sends.mOn, t, first);
                cell(sends.mLevel, t, UWORD(first + 1));
                if (sends.mPan != kNoColumn)
                {
                    cell(sends.mPan, t, UWORD(first + 2));
                }
            }
        }
        for (const sFixed& fixed : kAssignments)
        {
            cell(fixed.mColumn, 0, fixed.mPosition);
        }
        for (UBYTE j = 0; j < kNumberOfDCAs; ++j)
        {
            cell(MIX_DCA, j, UWORD(kFirstDCA + j));
        }
        for (UBYTE j = 0; j < kNumberOfMuteGroups; ++j)
        {
            cell(MIX_MUTE_GROUP, j, UWORD(kFirstMuteGroup + j));
        }
        for (const sFixed& fixed : kLast)
        {
            cell(fixed.mColumn, 0, fixed.mPosition);
        }
    }
}
} // namespace nSafesRecordMapping
