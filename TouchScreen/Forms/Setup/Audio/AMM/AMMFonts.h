#pragma once

// The "Exo 2" text styles the AMM pages write with, from the project's font
// manager; where it has not been made (a bare widget test), the widget
// library's standard font in the colour asked. The colour must outlive the
// style. GUI thread.
#include "QtGUIComponents/FontManager.h"

#include <QColor>

namespace nAMMFonts
{
// The design fonts by size and weight.
constexpr int kExo6DemiBold = 48;
constexpr int kExo8DemiBold = 50;
constexpr int kExo12Bold = 46;
constexpr int kExo15Bold = 47;
constexpr int kExo12DemiBold = 52;

sFontStyle Exo(int designFont, const QColor& colour);
} // namespace nAMMFonts
