#pragma once

// The touch screen's shared colours: the palette entries the forms read by value, and the groups of
// colours with a fixed role in the widget library, the graphics factory and the automatic mic mixer
// pages. The plain colours are constant-initialised; the few made from another colour (an alpha
// variant, a darkened one) are made on first use with Qt's own darkening. Any thread.
#include "QtGUIComponents/GreyShades.h"

#include <QColor>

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

// The automatic mic mixer's colours, numbered from 1.
inline constexpr QColor AMM_COLOURS[] = {
    {182, 214, 194, 255}, {60, 90, 100, 255}, {20, 60, 70, 255}, {255, 74, 0, 255},  {197, 255, 139, 255},
    {206, 0, 174, 255},   {227, 199, 0, 255}, {200, 200, 200, 255}, {47, 26, 54, 255}, {0, 0, 0, 255}};
inline constexpr int NUMBER_OF_AMM_COLOURS = 10;

inline constexpr int NUMBER_OF_GRAPHICS_FACTORY_COLOURS = 58;
// Graphics-factory colour `number`, 1 to 58 as the graphics factory and the EQ graph read them;
// 9 is widget colour 7 at alpha 150, 10, 45 and 56 are darkened by Qt. Out of range: transparent,
// with a trace.
const QColor& GraphicsFactoryColour(int number);
