#pragma once

// The touch screen's shared colours: the palette entries the forms read by value, and the groups of
// colours with a fixed role in the widget library, the graphics factory and the automatic mic mixer
// pages. The plain colours are constant-initialised; the few made from another colour (an alpha
// variant, a darkened one) are made on first use with Qt's own darkening. Any thread.
#include "QtGUIComponents/GreyShades.h"

#include <QColor>

// A colour of a value, at compile time.
constexpr QColor ColourOf(QRgb rgba)
{
    return QColor(qRed(rgba), qGreen(rgba), qBlue(rgba), qAlpha(rgba));
}

// Palette entries the FX forms take.
inline constexpr QColor PALETTE_GREY_70{70, 70, 70, 255};
inline constexpr QColor PALETTE_GREY_128{128, 128, 128, 255};
inline constexpr QColor PALETTE_GREY_180{180, 180, 180, 255};
inline constexpr QColor PALETTE_YELLOW{255, 255, 0, 255};
inline constexpr QColor PALETTE_RED{255, 0, 0, 255};
inline constexpr QColor PALETTE_TEAL_0_100_110{0, 100, 110, 255};
inline constexpr QColor PALETTE_BLACK{0, 0, 0, 255};
inline constexpr QColor PALETTE_WHITE{255, 255, 255, 255};
inline constexpr QColor PALETTE_TRANSPARENT_BLACK{0, 0, 0, 0};

// The widget colours, numbered from 1 as the widget library reads them: 1 transparent, 2 white,
// 3 black, then the font and graphics factory's greys.
inline constexpr QColor WIDGET_COLOURS[] = {
    PALETTE_TRANSPARENT_BLACK, PALETTE_WHITE, PALETTE_BLACK, {29, 29, 29, 255},  {209, 211, 212, 255},
    {225, 225, 225, 255},      {82, 87, 92, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}, {153, 153, 153, 255},
    {255, 255, 255, 255},      {255, 255, 255, 255}, {153, 153, 153, 255}};
inline constexpr int NUMBER_OF_WIDGET_COLOURS = 13;

inline constexpr int NUMBER_OF_AMM_COLOURS = 10;
// The automatic mic mixer's colours as values, for constant tables: entry n - 1 is colour n.
inline constexpr QRgb AMM_RGBA[NUMBER_OF_AMM_COLOURS] = {
    qRgb(182, 214, 194), qRgb(60, 90, 100), qRgb(20, 60, 70), qRgb(255, 74, 0),  qRgb(197, 255, 139),
    qRgb(206, 0, 174),   qRgb(227, 199, 0), qRgb(200, 200, 200), qRgb(47, 26, 54), qRgb(0, 0, 0)};
// The same colours, numbered from 1.
inline constexpr QColor AMM_COLOURS[NUMBER_OF_AMM_COLOURS] = {
    ColourOf(AMM_RGBA[0]), ColourOf(AMM_RGBA[1]), ColourOf(AMM_RGBA[2]), ColourOf(AMM_RGBA[3]), ColourOf(AMM_RGBA[4]),
    ColourOf(AMM_RGBA[5]), ColourOf(AMM_RGBA[6]), ColourOf(AMM_RGBA[7]), ColourOf(AMM_RGBA[8]), ColourOf(AMM_RGBA[9])};

inline constexpr int NUMBER_OF_GRAPHICS_FACTORY_COLOURS = 58;
// The graphics-factory colours as values, for constant tables: entry n - 1 is colour n; the four
// made from other colours (9, 10, 45, 56) read 0 here, so read those through GraphicsFactoryColour.
inline constexpr QRgb GRAPHICS_FACTORY_RGBA[NUMBER_OF_GRAPHICS_FACTORY_COLOURS] = {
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

// Graphics-factory colour `number`, 1 to 58 as the graphics factory and the EQ graph read them;
// 9 is widget colour 7 at alpha 150, 10, 45 and 56 are darkened by Qt. Out of range: transparent,
// with a trace.
const QColor& GraphicsFactoryColour(int number);
