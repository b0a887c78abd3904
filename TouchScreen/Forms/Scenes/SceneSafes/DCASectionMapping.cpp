// The DCA and Mute Groups grids' cells against the DCA section: 24 blocks of
// level, mute and name-and-colour flags, DCAs 1 to 16 first, then mute groups
// 1 to 8, of which only the mute flag has a cell. The grids' membership cells
// have no flag here: they are twins of cells of the channels' own grids.
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesSectionWalkers.h"

using namespace nSafeTypes;

namespace nSafesRecordMapping
{
namespace
{
constexpr UBYTE kNumberOfDCAs = 16;
constexpr UBYTE kNumberOfMuteGroups = 8;
constexpr eDCAColumn kDCAColumns[] = {DCA_GAIN, DCA_MUTE, DCA_NAME_AND_COLOUR};
} // namespace

void WalkDCASection(const sMixerConfigurationSettings&, const tCellFlagVisitor& visit)
{
    for (UBYTE d = 0; d < kNumberOfDCAs; ++d)
    {
        for (UBYTE flag = 0; flag < 3; ++flag)
        {
            visit(sCellFlag{DCA_SAFES, UBYTE(kDCAColumns[flag]), 0, UBYTE(DCA_CHANNEL_ROW), d, ULONG(3 * d + flag)});
        }
    }
    for (UBYTE m = 0; m < kNumberOfMuteGroups; ++m)
    {
        visit(sCellFlag{MUTE_GROUP_SAFES, UBYTE(MUTE_GROUP_MUTE), 0, UBYTE(MUTE_GROUP_CHANNEL_ROW), m,
                        ULONG(3 * (kNumberOfDCAs + m) + 1)});
    }
}
} // namespace nSafesRecordMapping
