#pragma once

// What the FX rack's forms share to place and style their parts: design pixels at the screen's
// scale, the touch-screen font styles by role, and the engine's name prefix for the objects they
// link to. GUI thread.
#include "QtGUIComponents/FontManager.h"
#include "TouchScreen/Core/TouchScreenFontManager.h"

#include <QByteArray>
#include <QRect>

namespace nFXFormKit
{
double Scale();
// A design length at the scale, truncated.
int Scaled(int value);
// To the nearest pixel.
int Rounded(double value);
// A design rectangle at the scale.
QRect ScaledRect(int x, int y, int width, int height);
QRect ScaledRect(const QRect& rect);
// The style of the role; a default style before the font manager is made.
sFontStyle Style(cTouchScreenFontManager::eStyle style);
// The engine's name prefix, "" when the engine is this process or not found.
QByteArray EnginePrefix();
} // namespace nFXFormKit
