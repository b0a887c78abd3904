// The surface rows of the Other grid, the Misc cell and the soft-key, MIDI
// and controller grids' cells against the surface record's 274 flags. The
// controller block holds the CY6 column first, then CY8, then CY1; each soft
// rotary's two flags are adjacent, settings first, and are walked last.
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesSectionWalkers.h"

using namespace nSafeTypes;

namespace nSafesRecordMapping
{
namespace
{
constexpr UBYTE kNumberOfSoftKeys = 24;
constexpr UBYTE kNumberOfMIDIStrips = 32;
constexpr UBYTE kNumberOfControllers = 16;
constexpr UBYTE kNumberOfGPIOUnits = 8;
constexpr UBYTE kNumberOfGPIOPorts = 8;
constexpr UBYTE kNumberOfSoftRotaries = 3;
// In the block's order.
constexpr eIPControllerColumn kControllerColumns[] = {IPC_SURFACE_CY6, IPC_SURFACE_CY8, IPC_SURFACE_CY1};
} // namespace

void WalkSurfaceSection(const sMixerConfigurationSettings&, const tCellFlagVisitor& visit)
{
    const auto other = [&](eOtherRow row, UBYTE index, ULONG position) {
        visit(sCellFlag{OTHER_SAFES, UBYTE(OTHER_PLACEHOLDER_COLUMN), 0, UBYTE(row), index, position});
    };
    other(OTHER_BANK_SWITCHER_LEFT, 0, 0);
    other(OTHER_BANK_SWITCHER_RIGHT, 0, 1);
    other(OTHER_SURFACE_ILLUMINATION, 0, 2);
    visit(sCellFlag{MISC_SAFES, UBYTE(MISC_COLUMN), 0, UBYTE(MISC_RTA_CONTROL), 0, kSurfaceRTAControlPosition});
    for (UBYTE n = 0; n < kNumberOfSoftKeys; ++n)
    {
        visit(sCellFlag{SOFT_KEY_SAFES, UBYTE(SOFTKEY_SAFE), 0, UBYTE(SOFTKEY_ROW), n, ULONG(4 + n)});
    }
    for (UBYTE s = 0; s < kNumberOfMIDIStrips; ++s)
    {
        visit(sCellFlag{MIDI_SAFES, UBYTE(MIDI_MIDI), 0, UBYTE(MIDI_CHANNEL_ROW), s, ULONG(28 + 2 * s)});
        visit(sCellFlag{MIDI_SAFES, UBYTE(MIDI_NAME_AND_COLOUR), 0, UBYTE(MIDI_CHANNEL_ROW), s, ULONG(29 + 2 * s)});
    }
    ULONG position = 92;
    for (const eIPControllerColumn column : kControllerColumns)
    {
        for (UBYTE c = 0; c < kNumberOfControllers; ++c)
        {
            visit(sCellFlag{IP_CONTROLLER_SAFES, UBYTE(column), 0, UBYTE(IPC_IP_CONTROLLER), c, position++});
        }
    }
    for (UBYTE g = 0; g < kNumberOfGPIOUnits; ++g)
    {
        for (const eIPControllerColumn column : {IPC_SURFACE_GPIO_IN, IPC_SURFACE_GPIO_OUT})
        {
            const ULONG first = 146u + 16u * g + (column == IPC_SURFACE_GPIO_OUT ? kNumberOfGPIOPorts : 0u);
            for (UBYTE p = 0; p < kNumberOfGPIOPorts; ++p)
            {
                visit(sCellFlag{IP_CONTROLLER_SAFES, UBYTE(column), p, UBYTE(IPC_IP_CONTROLLER), g, first + p});
            }
        }
    }
    for (UBYTE k = 0; k < kNumberOfSoftRotaries; ++k)
    {
        other(OTHER_SOFT_ROTARY_SETTINGS, k, 140u + 2u * k);
        other(OTHER_SOFT_ROTARY_PROCESSING, k, 141u + 2u * k);
    }
}
} // namespace nSafesRecordMapping
