/*
 * Gives the skin names as compile-time constants, each built from the same text as its identifier.
 * The code in FaderStyles.cpp sorts a name by comparing this text: it has a row in the table of
 * caps, is one of two painted names, or begins with the editor name.
 */
#pragma once

// The names of the fader skins that the whole program shares: forms give them
// to cFaderStyles::SetFaderStyle, and the fader painters of the graphics
// factory draw slots and knobs for them. Constant-initialised; any thread.
#include "QtGUIComponents/HeaderConstants.h"

namespace nFaderStyleNames
{
inline constexpr QLatin1String FADER_STYLE_DEFAULT = nHeaderConstants::Latin1("FADER_STYLE_DEFAULT");
// From here to BAD_SCIENCE_OVERVIEW_FADER each name has one row in kImageStyles, so a new name of
// this kind needs a row and a cap there as well.
inline constexpr QLatin1String SIMPLE_OVERVIEW_FADER = nHeaderConstants::Latin1("SIMPLE_OVERVIEW_FADER");
inline constexpr QLatin1String PLASTIC_ALIEN_FADER = nHeaderConstants::Latin1("PLASTIC_ALIEN_FADER");
inline constexpr QLatin1String PLASTIC_ALIEN_OVERVIEW_FADER = nHeaderConstants::Latin1("PLASTIC_ALIEN_OVERVIEW_FADER");
inline constexpr QLatin1String BACK_IN_BLACK_FADER = nHeaderConstants::Latin1("BACK_IN_BLACK_FADER");
inline constexpr QLatin1String BACK_IN_BLACK_EDITOR_FADER = nHeaderConstants::Latin1("BACK_IN_BLACK_EDITOR_FADER");
inline constexpr QLatin1String BACK_IN_BLACK_OVERVIEW_FADER = nHeaderConstants::Latin1("BACK_IN_BLACK_OVERVIEW_FADER");
inline constexpr QLatin1String BRUSHED_ALU_FADER = nHeaderConstants::Latin1("BRUSHED_ALU_FADER");
inline constexpr QLatin1String BRUSHED_ALU_EDITOR_FADER = nHeaderConstants::Latin1("BRUSHED_ALU_EDITOR_FADER");
inline constexpr QLatin1String BRUSHED_ALU_OVERVIEW_FADER = nHeaderConstants::Latin1("BRUSHED_ALU_OVERVIEW_FADER");
inline constexpr QLatin1String MINORITY_REPORT_FADER = nHeaderConstants::Latin1("MINORITY_REPORT_FADER");
inline constexpr QLatin1String MINORITY_REPORT_EDITOR_FADER = nHeaderConstants::Latin1("MINORITY_REPORT_EDITOR_FADER");
inline constexpr QLatin1String MINORITY_REPORT_OVERVIEW_FADER = nHeaderConstants::Latin1("MINORITY_REPORT_OVERVIEW_FADER");
inline constexpr QLatin1String BAD_SCIENCE_FADER = nHeaderConstants::Latin1("BAD_SCIENCE_FADER");
inline constexpr QLatin1String BAD_SCIENCE_EDITOR_FADER = nHeaderConstants::Latin1("BAD_SCIENCE_EDITOR_FADER");
inline constexpr QLatin1String BAD_SCIENCE_OVERVIEW_FADER = nHeaderConstants::Latin1("BAD_SCIENCE_OVERVIEW_FADER");
// Compared as a prefix: a style with more text after it still counts as an editor skin, so no
// unrelated skin name may begin like this.
inline constexpr QLatin1String FADER_STYLE_EDITOR_FADER = nHeaderConstants::Latin1("FADER_STYLE_EDITOR_FADER");
// Painted like the default skin, with the fader's state added to the name in the image request.
inline constexpr QLatin1String FADER_STYLE_FX = nHeaderConstants::Latin1("FADER_STYLE_FX");
} // namespace nFaderStyleNames
