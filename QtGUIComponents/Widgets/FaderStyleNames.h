#pragma once

// The names of the fader skins that the whole program shares: forms give them
// to cFaderStyles::SetFaderStyle, and the fader painters of the graphics
// factory draw slots and knobs for them. Constants only; any thread.
#include <QString>

namespace nFaderStyleNames
{
inline const QString FADER_STYLE_DEFAULT = QStringLiteral("FADER_STYLE_DEFAULT");
inline const QString SIMPLE_OVERVIEW_FADER = QStringLiteral("SIMPLE_OVERVIEW_FADER");
inline const QString PLASTIC_ALIEN_FADER = QStringLiteral("PLASTIC_ALIEN_FADER");
inline const QString PLASTIC_ALIEN_OVERVIEW_FADER = QStringLiteral("PLASTIC_ALIEN_OVERVIEW_FADER");
inline const QString BACK_IN_BLACK_FADER = QStringLiteral("BACK_IN_BLACK_FADER");
inline const QString BACK_IN_BLACK_EDITOR_FADER = QStringLiteral("BACK_IN_BLACK_EDITOR_FADER");
inline const QString BACK_IN_BLACK_OVERVIEW_FADER = QStringLiteral("BACK_IN_BLACK_OVERVIEW_FADER");
inline const QString BRUSHED_ALU_FADER = QStringLiteral("BRUSHED_ALU_FADER");
inline const QString BRUSHED_ALU_EDITOR_FADER = QStringLiteral("BRUSHED_ALU_EDITOR_FADER");
inline const QString BRUSHED_ALU_OVERVIEW_FADER = QStringLiteral("BRUSHED_ALU_OVERVIEW_FADER");
inline const QString MINORITY_REPORT_FADER = QStringLiteral("MINORITY_REPORT_FADER");
inline const QString MINORITY_REPORT_EDITOR_FADER = QStringLiteral("MINORITY_REPORT_EDITOR_FADER");
inline const QString MINORITY_REPORT_OVERVIEW_FADER = QStringLiteral("MINORITY_REPORT_OVERVIEW_FADER");
inline const QString BAD_SCIENCE_FADER = QStringLiteral("BAD_SCIENCE_FADER");
inline const QString BAD_SCIENCE_EDITOR_FADER = QStringLiteral("BAD_SCIENCE_EDITOR_FADER");
inline const QString BAD_SCIENCE_OVERVIEW_FADER = QStringLiteral("BAD_SCIENCE_OVERVIEW_FADER");
inline const QString FADER_STYLE_EDITOR_FADER = QStringLiteral("FADER_STYLE_EDITOR_FADER");
inline const QString FADER_STYLE_FX = QStringLiteral("FADER_STYLE_FX");
} // namespace nFaderStyleNames
