#include "TouchScreen/Forms/Setup/SoftRotaryFunctionLookup.h"

#include "JVNet/Core/Trace.h"

#include <iterator>

namespace
{
using namespace nSoftRotary;

constexpr int kNumberOfRows = 5;
// Columns are the compressor models 0..9; the rows are searched in this order.
constexpr eControlType kCompressorRows[kNumberOfRows][cSoftRotaryFunctionLookup::kNumberOfCompressorTypes] = {
    {SRCT_COMP_ATTACK, SRCT_COMP_ATTACK, SRCT_UNUSED, SRCT_UNUSED, SRCT_UNUSED, SRCT_COMP_ATTACK,
     SRCT_COMP_A76_ATTACK, SRCT_UNUSED, SRCT_UNUSED, SRCT_COMP_BUS_ATTACK},
    {SRCT_COMP_RELEASE, SRCT_COMP_RELEASE, SRCT_UNUSED, SRCT_UNUSED, SRCT_UNUSED, SRCT_COMP_RELEASE,
     SRCT_COMP_A76_RELEASE, SRCT_COMP_MIGHTY_RELEASE, SRCT_UNUSED, SRCT_COMP_BUS_RELEASE},
    {SRCT_COMP_RATIO, SRCT_COMP_RATIO, SRCT_COMP_RATIO, SRCT_COMP_16T_RATIO, SRCT_COMP_RATIO, SRCT_UNUSED,
     SRCT_UNUSED, SRCT_UNUSED, SRCT_COMP_LEVEL_AMP_PEAK, SRCT_COMP_BUS_RATIO},
    {SRCT_COMP_THRESHOLD, SRCT_COMP_THRESHOLD, SRCT_COMP_THRESHOLD, SRCT_COMP_16T_THRESHOLD, SRCT_COMP_THRESHOLD,
     SRCT_COMP_THRESHOLD, SRCT_COMP_A76_INPUT, SRCT_COMP_MIGHTY_THRESHOLD, SRCT_UNUSED, SRCT_COMP_BUS_THRESHOLD},
    {SRCT_COMP_GAIN, SRCT_COMP_GAIN, SRCT_COMP_GAIN, SRCT_COMP_16T_GAIN, SRCT_COMP_GAIN, SRCT_UNUSED,
     SRCT_COMP_A76_OUTPUT, SRCT_COMP_GAIN, SRCT_COMP_LEVEL_AMP_GAIN, SRCT_COMP_GAIN},
};

constexpr eRGBLEDColours R = RGB_LED_RED;
constexpr eRGBLEDColours G = RGB_LED_GREEN;
constexpr eRGBLEDColours Y = RGB_LED_YELLOW;
constexpr eRGBLEDColours B = RGB_LED_BLUE;
constexpr eRGBLEDColours M = RGB_LED_MAGENTA;
constexpr eRGBLEDColours C = RGB_LED_CYAN;
constexpr eRGBLEDColours W = RGB_LED_WHITE;
constexpr eRGBLEDColours O = RGB_LED_OFF;
// Indexed by control type 0..53.
constexpr eRGBLEDColours kColours[] = {
    O, M, G, C, Y, R, M, Y, C, G, R, O, B, C, R, Y, R, M, Y, G, Y, R, G, C, G, C, M,
    Y, R, Y, B, G, Y, R, G, W, R, G, W, O, O, O, C, R, R, B, R, G, C, Y, R, B, M, G,
};
static_assert(std::size(kColours) == SRCT_FX_PARAMETER_5 + 1, "one colour per control type");
} // namespace

eControlType cSoftRotaryFunctionLookup::GetCompressorControl(int compressorType, eControlType type)
{
    for (const auto& row : kCompressorRows)
    {
        for (const eControlType entry : row)
        {
            if (entry != type || entry == SRCT_UNUSED)
            {
                continue;
            }
            if (compressorType < 0 || compressorType >= kNumberOfCompressorTypes)
            {
                // An unknown model (255 before the first report) has no equivalent control.
                return SRCT_UNUSED;
            }
            return row[compressorType];
        }
    }
    DEBUG_ERR_TRACE("Control Type could not be be mapped %d, Control unchanged", int(type));
    return type;
}

eRGBLEDColours cSoftRotaryFunctionLookup::GetColourFromControlType(eControlType type)
{
    if (type < SRCT_UNUSED || type > SRCT_FX_PARAMETER_5)
    {
        return RGB_LED_OFF;
    }
    return kColours[type];
}
