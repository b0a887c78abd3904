// The FX unit and FX send grids' cells against the FX section (two flags for
// each of 16 FX units, of which the rack's 12 slots have cells) and the FX
// send section (16 blocks of 29 flags: the mono FX sends' blocks first, then
// the stereo ones'). The FX send grid's routing cells have no flag here: each
// is the twin of the sender's cell, whose section carries it.
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesSectionWalkers.h"

using namespace nSafeTypes;

namespace nSafesRecordMapping
{
namespace
{
constexpr UBYTE kNumberOfFXUnits = 16;
constexpr UBYTE kNumberOfFXSendBlocks = 16;
constexpr ULONG kFXSendBlockSize = 29;
constexpr UBYTE kNumberOfDCAs = 16;
constexpr UBYTE kNumberOfMuteGroups = 8;
} // namespace

void WalkFXSection(const sMixerConfigurationSettings&, const tCellFlagVisitor& visit)
{
    for (UBYTE n = 0; n < kNumberOfFXUnits; ++n)
    {
        visit(sCellFlag{FX_UNIT_SAFES, UBYTE(FX_UNIT), 0, UBYTE(FX_RACK_SLOT), n, ULONG(2 * n)});
        visit(sCellFlag{FX_UNIT_SAFES, UBYTE(FX_UNIT_PEQ), 0, UBYTE(FX_RACK_SLOT), n, ULONG(2 * n + 1)});
    }
}

void WalkFXSendSection(const sMixerConfigurationSettings& configuration, const tCellFlagVisitor& visit)
{
    const auto block = [&visit](eFXSendRow row, UBYTE index, ULONG start) {
        const auto flag = [&](eFXSendColumn column, UBYTE columnIndex, ULONG position) {
            visit(sCellFlag{FX_SEND_SAFES, UBYTE(column), columnIndex, UBYTE(row), index, start + position});
        };
        flag(FX_SEND_GAIN, 0, 0);
        flag(FX_SEND_MUTE, 0, 1);
        flag(FX_SEND_ENGINEER_ONS, 0, 2);
        for (UBYTE d = 0; d < kNumberOfDCAs; ++d)
        {
            flag(FX_SEND_DCA, d, 3 + d);
        }
        for (UBYTE m = 0; m < kNumberOfMuteGroups; ++m)
        {
            flag(FX_SEND_MUTE_GROUP, m, 19 + m);
        }
        flag(FX_SEND_NAME_AND_COLOUR, 0, 27);
        flag(FX_SEND_SOURCE_SELECT, 0, 28);
    };
    // The section has 16 blocks: a configuration counting more FX sends than that (which a valid one
    // never does) has the rest left out rather than written past the section.
    UBYTE b = 0;
    for (UBYTE i = 0; i < configuration.mNumberOfMonoFXSends && b < kNumberOfFXSendBlocks; ++i, ++b)
    {
        block(FX_SEND_CHANNEL, i, kFXSendBlockSize * b);
    }
    for (UBYTE j = 0; j < configuration.mNumberOfStereoFXSends && b < kNumberOfFXSendBlocks; ++j, ++b)
    {
        block(FX_SEND_STEREO_CHANNEL, j, kFXSendBlockSize * b);
    }
}
} // namespace nSafesRecordMapping
