#pragma once

// What the effect panels share beyond their base: placing a widget at a design rectangle of the
// 1118 x 382 panel, the 5-pixel image margins of a switch, binding a multi-state switch to an FX
// parameter with its state map, and linking a meter to one of the unit's FX output meters on the
// metering repeater. GUI thread; the drivers are the controls' children as every panel's are.
#include "Common/MeteringUtility.h"
#include "Common/TouchScreen/FXUnits/FXGUIFontManager.h"
#include "JVNet/Core/Types.h"

#include <QRect>

#include <string>

class QWidget;
class cFXControlUnitBase;
class cMeterWidgetBase;
class cMeterWidgetDriverWrapper;
class cUserControlDriverWrapper;
class cUserControlSwitch;

namespace nFXPanelSupport
{
// A design rectangle of the panel.
struct sRect
{
    int mX;
    int mY;
    int mWidth;
    int mHeight;
};

// The rectangle at the current scale.
QRect Scaled(const sRect& rect);
// Image insets of five design pixels at the switch's two corners, scaled as the panel scales the
// rectangles there.
void SetSwitchInsets(cUserControlSwitch* control, const sRect& rect);
// "%sMetering Repeater" after the engine's name prefix: what the panels' meters link to.
std::string MeteringRepeaterName();
// The FX style, or a plain one while the program has no FX fonts.
const sFontStyle& Style(sFontStyle cFXGUIFontManager::*style);
// The widget at the design rectangle turned into pixels at the screen's scale.
void Place(QWidget* widget, int x, int y, int width, int height);
// The pixel size of a design length of 5 at (x, y): the margins a panel gives a switch's images.
QSize SwitchOffsets(int x, int y);
// The switch's driver on FX parameter index of the panel's unit, and its state map from the
// parameter's type; null, traced, as CreateParameterDriver gives it.
cUserControlDriverWrapper* BindSwitch(cFXControlUnitBase* panel, UWORD index, cUserControlSwitch* control);
// A meter driver on widget named (behind the screen prefix) name, linked to "%sMetering Repeater" at
// the unit's meter of type; null, traced, when the panel has no unit.
cMeterWidgetDriverWrapper* LinkMeter(cFXControlUnitBase* panel, cMeterWidgetBase* widget, const char* name,
                                     eMeterType type, GAIN attack, GAIN decay);
// "<panel name> <slot> <what>": the meter drivers' names before the screen prefix.
QByteArray SlotName(const cFXControlUnitBase* panel, const char* what);
} // namespace nFXPanelSupport
