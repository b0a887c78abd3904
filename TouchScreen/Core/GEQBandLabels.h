#pragma once

// The labels of the graphic EQ's 28 bands as a strip LCD shows them, lowest
// band first, five characters each. Built when the program is loaded and never
// changed: any thread reads them.
#include <QString>
#include <QStringList>

extern const QStringList GEQ_BAND_LABELS;

namespace nGEQBandLabels
{
constexpr int kNumberOfBands = 28;
// The band's label; an empty text for a band above the last.
QString LabelOf(int band);
} // namespace nGEQBandLabels
