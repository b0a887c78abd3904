/*
 * Maps a unit type to fixed display text, with a fallback for values without a name.
 */
#include "Common/TouchScreen/UnitTypeStrings.h"

QString UnitTypeStrings::GetUnitTypeString(eUnitType type)
{
    switch (type)
    {
    case TRELON_FULL:
        return QStringLiteral("Tarquel");
    case TRELON_HALF:
        return QStringLiteral("Tarquel Pocra");
    default:
        return QStringLiteral("Unknown");
    }
}
