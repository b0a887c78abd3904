#pragma once

// The main-mix position labels as the touch-screen managers hand them to QML. Constants made
// before main runs; read from any thread.
#include "Common/Misc/MainMixPositions.h"

#include <QString>

inline const QString MainMixPositionLabels[NUMBER_OF_MAIN_MIX_POSITIONS] = {
    QStringLiteral("LR"), QStringLiteral("L"),   QStringLiteral("R"),   QStringLiteral("M"),  QStringLiteral("Msum"),
    QStringLiteral("C"),  QStringLiteral("LFE"), QStringLiteral("sLR"), QStringLiteral("sL"), QStringLiteral("sR"),
};
