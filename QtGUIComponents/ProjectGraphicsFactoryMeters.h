#pragma once

// What the meter painters share: the gains a meter style carries and the rows
// of a gain on a meter. Plain functions; any thread.
#include "JVNet/Core/Types.h"

#include <QString>

namespace nMeterStyle
{
// The bottom and top gains of a style: its "**" sections 1 and 3, 0 for a piece that is not a number.
struct sRange
{
    GAIN mMin;
    GAIN mMax;
};
sRange RangeOf(const QString& style);

bool IsInactive(const QString& style);

// Rows from the top of a meter of the height to the threshold, truncated, at least 0 and at most
// the height; 0 when the range is empty or upside down, so that nothing divides by it.
int RowsAbove(GAIN threshold, GAIN min, GAIN max, int height);
} // namespace nMeterStyle
