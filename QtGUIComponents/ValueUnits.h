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
    UNIT_FEET,
    UNIT_METRES,
    // The effects' own keys: kilo of kilohertz, tempo, and decibels as their levels name them.
    UNIT_KILO_OF_HERTZ,
    UNIT_BEATS_PER_MINUTE,
    UNIT_DECIBELS_LEVEL,
    // Last before the count: every unit before it is translated.
    UNIT_PERCENT,
    UNIT_COUNT
};

// The translated units, after a space unless compressUnits; the per cent sign is neither
// translated nor spaced, and UNIT_NONE is empty.
QString UnitsText(eUnit unit, bool compressUnits);

// A value text of the same context ("-Inf", "Off"), with its disambiguation if it has one.
QString Translated(const char* text, const char* disambiguation = nullptr);
} // namespace nValueUnits
