#pragma once

// What the effect panels share when they place and bind their controls: a design rectangle, the
// switches' image insets of five design pixels on every side, scaled as the panel scales the
// rectangles at the switch's corners, and the engine's metering repeater their meters link to.
// GUI thread.
#include <QRect>

#include <string>

class cUserControlSwitch;

namespace nFXPanelLayout
{
struct sRect
{
    int mX;
    int mY;
    int mWidth;
    int mHeight;
};

// The rectangle at the current scale.
QRect Scaled(const sRect& rect);
// Image insets of five design pixels at the switch's two corners.
void SetSwitchInsets(cUserControlSwitch* control, const sRect& rect);
// "%sMetering Repeater" after the engine's name prefix.
std::string MeteringRepeaterName();
} // namespace nFXPanelLayout
