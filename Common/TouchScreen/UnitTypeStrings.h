#pragma once

// The display name of a unit type, for the home screen's status tree. Pure
// function; any thread.
#include "JVNet/Core/DiscoveryObjectBase.h"

#include <QString>

namespace UnitTypeStrings
{
// "Tarquel" for the full-size console, "Tarquel Pocra" for the half-size one, "Unknown" otherwise.
QString GetUnitTypeString(eUnitType type);
} // namespace UnitTypeStrings
