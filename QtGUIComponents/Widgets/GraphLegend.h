#pragma once

// One axis label of a gain-against-frequency graph: where (a frequency word on
// the frequency axis, a gain in dB on the gain axis) and what it says. The
// text is an implicitly shared copy, so it outlives the string it came from.
#include <QString>

struct sGraphLegend
{
    sGraphLegend(int position, QString text) : mPosition(position), mText(std::move(text)) {}

    int mPosition;
    QString mText;
};
