#pragma once

// The cached scale both multiband views draw under their curves: the
// background, then the first set of grid lines in the style's first colour and
// the second set in its second colour. Plain functions; GUI thread.
#include <QPixmap>

#include <functional>

class cMultiBCompWidget;
struct sGainFreqGraphLineData;
struct sGraphStyleData;

namespace nMultiBCompGraphScale
{
// A pixmap of size; gainToY maps a whole-dB grid gain to the view's y.
QPixmap Draw(QSize size, const sGraphStyleData& style, const sGainFreqGraphLineData& lines, int pixelCount,
             const std::function<double(double)>& gainToY);
} // namespace nMultiBCompGraphScale
