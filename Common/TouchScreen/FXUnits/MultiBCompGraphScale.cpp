/*
 * Renders the grid into a pixmap that a view can keep and redraw cheaply. Frequencies become
 * vertical lines through the graph's own mapping, gains become horizontal lines through the
 * caller's gainToY, which lets views with different gain ranges share the code.
 */
#include "Common/TouchScreen/FXUnits/MultiBCompGraphScale.h"

#include "Common/TouchScreen/FXUnits/MultiBCompWidget.h"

#include "QtGUIComponents/Widgets/GainFreqGraphLineData.h"
#include "QtGUIComponents/Widgets/GraphStyleData.h"

#include <QLineF>
#include <QPainter>

namespace
{
void DrawSet(QPainter& painter, const QColor& colour, const UWORD* freqs, int freqCount, const int* gains,
             int gainCount, int height, int pixelCount, const std::function<double(double)>& gainToY)
{
    painter.setPen(colour);
    // A null array counts as an empty set, whatever its count says.
    for (int i = 0; freqs != nullptr && i < freqCount; ++i)
    {
        const double x = cMultiBCompWidget::GetGraphPosFromFreq(freqs[i], pixelCount);
        painter.drawLine(QLineF(x, 0, x, height - 1));
    }
    for (int i = 0; gains != nullptr && i < gainCount; ++i)
    {
        const double y = gainToY(double(gains[i]));
        // Lines end at the last graph column, pixelCount - 1, which need not be the pixmap's right
        // edge.
        painter.drawLine(QLineF(0, y, pixelCount - 1, y));
    }
}
} // namespace

QPixmap nMultiBCompGraphScale::Draw(QSize size, const sGraphStyleData& style, const sGainFreqGraphLineData& lines,
                                    int pixelCount, const std::function<double(double)>& gainToY)
{
    QPixmap scale(size);
    // An empty size gives a null pixmap, on which a painter cannot be opened.
    if (scale.isNull())
    {
        return scale;
    }
    scale.fill(style.mBackgroundColour);
    QPainter painter(&scale);
    // Minor lines go first so that major lines stay on top where they cross or coincide.
    DrawSet(painter, style.mMinorLineColour, lines.mMinorFreqs, lines.mNumMinorFreqs, lines.mMinorGains,
            lines.mNumMinorGains, size.height(), pixelCount, gainToY);
    DrawSet(painter, style.mMajorLineColour, lines.mMajorFreqs, lines.mNumMajorFreqs, lines.mMajorGains,
            lines.mNumMajorGains, size.height(), pixelCount, gainToY);
    return scale;
}
