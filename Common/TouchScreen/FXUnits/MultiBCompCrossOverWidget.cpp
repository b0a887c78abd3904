/*
 * Paints the crossover curves over a cached picture of the grid. Setters and resizing only mark
 * state and ask for a repaint; the work happens in paintEvent, which redraws the grid if it is
 * stale, has the graph refresh its bands, then draws each band from its finished pixel curve.
 */
#include "Common/TouchScreen/FXUnits/MultiBCompCrossOverWidget.h"

#include "Common/TouchScreen/FXUnits/MultiBCompBand.h"
#include "Common/TouchScreen/FXUnits/MultiBCompGraphScale.h"
#include "Common/TouchScreen/FXUnits/MultiBCompWidget.h"

#include "QtGUIComponents/Widgets/DrawingUtility.h"

#include <QPainter>
#include <QPainterPath>

cMultiBCompCrossOverWidget::cMultiBCompCrossOverWidget(cMultiBCompWidget* graph, const sGraphStyleData* style,
                                                       const sGainFreqGraphLineData* lines)
    : QWidget(graph), mGraph(graph), mStyle(*style), mLines(*lines)
{
    setStyleSheet(QStringLiteral("background-color: rgb(77, 77, 79);"));
    // Qt no longer clears the background before a paint, so paintEvent has to cover the whole
    // widget itself; the scale pixmap does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void cMultiBCompCrossOverWidget::SetBypass(bool bypass)
{
    if (bypass != mBypass)
    {
        mBypass = bypass;
        cDrawingUtility::Update(this);
    }
}

void cMultiBCompCrossOverWidget::SetScaleDirty()
{
    mScaleDirty = true;
    cDrawingUtility::Update(this);
}

void cMultiBCompCrossOverWidget::CreateScale()
{
    mScaleDirty = false;
    mScale = nMultiBCompGraphScale::Draw(size(), mStyle, mLines, mGraph->GetPixelCount(),
                                         [this](double dB) { return mGraph->GetCrossOverGraphPosFromGain(dB); });
}

void cMultiBCompCrossOverWidget::resizeEvent(QResizeEvent*)
{
    SetScaleDirty();
}

void cMultiBCompCrossOverWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    cDrawingUtility::SetHighQuality(painter);
    if (mScaleDirty)
    {
        CreateScale();
    }
    painter.drawPixmap(0, 0, mScale);
    // Both updates come before the loop because PaintBandCurve reads the band's curve and its
    // in/out state as they stand.
    mGraph->UpdatePEQBBands();
    mGraph->UpdateMBCBandsForCrossOver();
    // Later bands are drawn over earlier ones, which still show through the half-transparent fill.
    for (UBYTE band = 0; band < mGraph->GetBandCount(); ++band)
    {
        PaintBandCurve(mGraph->GetBand(band), painter);
    }
}

void cMultiBCompCrossOverWidget::PaintBandCurve(cMultiBCompBand* band, QPainter& painter)
{
    const int n = band->GetPixelWidth();
    // Without samples there is no curve[0] to start the path from.
    if (n < 1)
    {
        return;
    }
    const double* const curve = band->mCrossOverCurve.get();
    const int h = height();
    QPainterPath path(QPointF(0, curve[0]));
    for (int i = 1; i < n; ++i)
    {
        path.lineTo(i, curve[i]);
    }
    // The closing edge runs below the widget, so its stroke stays out of sight: at a height of 100
    // the last row is 99 and the edge lies at 101.
    path.lineTo(n - 1, h + 1);
    path.lineTo(0, h + 1);
    path.closeSubpath();
    path.setFillRule(Qt::WindingFill);
    const bool lit = !mBypass && band->IsBandIn();
    painter.fillPath(path, lit ? band->GetFillColour() : OUT_COLOUR_ALPHA);
    painter.strokePath(path, QPen(lit ? band->GetLineColour() : OUT_COLOUR));
}
