/*
 * Serves the numbered graphics-factory colours by reference from a table built once, on the first
 * call.
 */
#include "QtGUIComponents/ColourPalette.h"

#include "JVNet/Core/Trace.h"

#include <array>

namespace
{
std::array<QColor, NUMBER_OF_GRAPHICS_FACTORY_COLOURS> MakeGraphicsFactoryColours()
{
    std::array<QColor, NUMBER_OF_GRAPHICS_FACTORY_COLOURS> colours;
    for (int index = 0; index < NUMBER_OF_GRAPHICS_FACTORY_COLOURS; ++index)
    {
        colours[size_t(index)] = QColor::fromRgba(GRAPHICS_FACTORY_RGBA[index]);
    }
    // Indexes run one below the colour numbers, so colours[8] is colour 9. These assignments
    // replace the zeros the loop copied and must stay after it.
    const QColor& widget7 = WIDGET_COLOURS[6];
    colours[8] = QColor(widget7.red(), widget7.green(), widget7.blue(), 150);
    colours[9] = WIDGET_COLOURS[3].darker(200);
    colours[44] = QColor(185, 223, 249).darker(300);
    colours[55] = PALETTE_RED.darker(130);
    return colours;
}
} // namespace

const QColor& GraphicsFactoryColour(int number)
{
    // C++ initialises a local static once even when threads race for the first call.
    static const std::array<QColor, NUMBER_OF_GRAPHICS_FACTORY_COLOURS> colours = MakeGraphicsFactoryColours();
    static const QColor none(PALETTE_TRANSPARENT_BLACK);
    if (number < 1 || number > NUMBER_OF_GRAPHICS_FACTORY_COLOURS)
    {
        DEBUG_ERR_TRACE("No graphics factory colour %d", number);
        return none;
    }
    return colours[size_t(number - 1)];
}
