#pragma once

// The "Exo 2" text styles the AMM pages write with, from the project's font
// manager; where it has not been made (a bare widget test), the widget
// library's standard font in the colour asked. The colour must outlive the
// style. GUI thread.
#include "QtGUIComponents/FontManager.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMImages.h"

#include <QColor>
#include <QRect>
#include <QString>

class cImageWidget;
class cSwitchWidget;
class cTextDisplay;
class QWidget;

namespace nAMMFonts
{
// The design fonts by size and weight.
constexpr int kExo6DemiBold = 48;
constexpr int kExo8DemiBold = 50;
constexpr int kExo12Bold = 46;
constexpr int kExo15Bold = 47;
constexpr int kExo12DemiBold = 52;
// The labels of switches and logos: the smallest size that stays readable with the form drawn
// shrunk to its page.
constexpr int kExo11Bold = 45;
constexpr int kExo8Bold = 44;

sFontStyle Exo(int designFont, const QColor& colour);
// Gives the switch (already sized) the set's pictures and its label over them, centred, in the
// label font, or the smaller one where the label would not fit.
void SetSwitchFace(cSwitchWidget* widget, cAMMImages::eSwitchSet set);
// A switch of the set's face, named and placed in its parent.
cSwitchWidget* NewSwitch(QWidget* parent, cAMMImages::eSwitchSet set, const QRect& geometry, const QString& name);
// A label over the logo picture, centred, in the label font.
cTextDisplay* LabelLogo(cImageWidget* logo, cAMMImages::ePicture picture);
} // namespace nAMMFonts
