#pragma once

// The units texts of the value formats and the few value texts that are words ("-Inf"), looked
// up in the translation context "cValueInterpreterUnitsTr". Any thread. Each thread keeps its
// own copies of the units texts until the application's translators change; until a watcher is
// on the application (the first call from the application's thread puts it there) every text
// is looked up afresh.
#include "JVNet/Core/Types.h"

#include <QString>

namespace nValueUnits
{
enum eUnit : UBYTE
{
    UNIT_NONE,
    UNIT_DECIBELS,
    UNIT_SECONDS,
    UNIT_MILLISECONDS,
    UNIT_MICROSECONDS,
    UNIT_SAMPLES,
    UNIT_CELSIUS,
    UNIT_FAHRENHEIT,
    UNIT_KILOHERTZ,
    UNIT_KILO,
    UNIT_HERTZ,
    UNIT_PERCENT,
    UNIT_COUNT
};

// The translated units, after a space unless compressUnits; the per cent sign is neither
// translated nor spaced, and UNIT_NONE is empty.
QString UnitsText(eUnit unit, bool compressUnits);

// A value text of the same context that has no disambiguation.
QString Translated(const char* text);
} // namespace nValueUnits
