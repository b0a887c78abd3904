#include "QtGUIComponents/ColourPalette.h"

#include "JVNet/Core/Trace.h"

#include <array>

namespace
{
// The plain entries; the four made from others are filled in below.
constexpr QRgb kGraphicsFactoryValues[NUMBER_OF_GRAPHICS_FACTORY_COLOURS] = {
    qRgb(93, 30, 247),   qRgb(82, 87, 92),    qRgb(206, 68, 79),   qRgb(125, 186, 93),  qRgb(211, 171, 83),
    qRgb(167, 169, 172), qRgb(0, 255, 180),   qRgb(82, 87, 92),    0,                   0,
    qRgb(90, 90, 90),    qRgb(11, 11, 11),    qRgba(255, 255, 120, 180), qRgb(60, 230, 60), qRgb(230, 230, 25),
    qRgb(255, 70, 255),  qRgb(50, 190, 190),  qRgb(50, 100, 190),  qRgb(250, 60, 60),   qRgb(109, 0, 123),
    qRgb(0, 100, 0),     qRgb(0, 65, 194),    qRgb(160, 0, 0),     qRgb(152, 0, 207),   qRgb(0, 164, 0),
    qRgb(0, 140, 255),   qRgb(226, 0, 0),     qRgb(192, 90, 225),  qRgb(0, 216, 94),    qRgb(59, 224, 255),
    qRgb(255, 44, 0),    qRgb(96, 96, 96),    qRgb(235, 32, 39),   qRgba(0, 0, 0, 100), qRgba(255, 255, 255, 120),
    qRgb(60, 60, 60),    qRgb(255, 255, 255), qRgb(0, 0, 0),       qRgb(82, 87, 92),    qRgba(119, 219, 108, 178),
    qRgba(0, 174, 239, 178), qRgba(255, 98, 79, 178), qRgba(255, 150, 0, 178), qRgb(185, 223, 249), 0,
    qRgb(102, 102, 102), qRgb(57, 181, 74),   qRgb(241, 148, 41),  qRgb(241, 148, 41),  qRgb(249, 237, 50),
    qRgb(249, 237, 50),  qRgb(0, 77, 54),     qRgb(57, 181, 74),   qRgb(0, 255, 180),   qRgb(60, 60, 60),
    0,                   qRgb(0, 0, 0),       qRgb(88, 89, 91)};

std::array<QColor, NUMBER_OF_GRAPHICS_FACTORY_COLOURS> MakeGraphicsFactoryColours()
{
    std::array<QColor, NUMBER_OF_GRAPHICS_FACTORY_COLOURS> colours;
    for (int index = 0; index < NUMBER_OF_GRAPHICS_FACTORY_COLOURS; ++index)
    {
        colours[size_t(index)] = QColor::fromRgba(kGraphicsFactoryValues[index]);
    }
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
    static const std::array<QColor, NUMBER_OF_GRAPHICS_FACTORY_COLOURS> colours = MakeGraphicsFactoryColours();
    static const QColor none(PALETTE_TRANSPARENT_BLACK);
    if (number < 1 || number > NUMBER_OF_GRAPHICS_FACTORY_COLOURS)
    {
        DEBUG_ERR_TRACE("No graphics factory colour %d", number);
        return none;
    }
    return colours[size_t(number - 1)];
}
