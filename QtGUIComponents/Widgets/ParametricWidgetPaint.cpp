// How the parametric EQ graph draws itself: the cached scale, the filter and
// band curves, the combined curve and the handles. GUI thread.
#include "QtGUIComponents/Widgets/ParametricWidget.h"
#include "QtGUIComponents/ColourPalette.h"

#include "QtGUIComponents/FillStyle.h"
#include "QtGUIComponents/JVCCFormat.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/HPFBand.h"
#include "QtGUIComponents/Widgets/LPFBand.h"
#include "QtGUIComponents/Widgets/PEQBand.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/qml/PEQGraph.h"

#include "AES-Standards/GainConvert.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
// These colours are copied once during static initialisation, while BypassedBandFill and
// DimmedGridColour ask for theirs at each call.
const QColor kGraphBackground = ColourOf(GRAPHICS_FACTORY_RGBA[11]);
const QColor kGridColour = ColourOf(GRAPHICS_FACTORY_RGBA[10]);
const QColor kCurveOutline = ColourOf(GRAPHICS_FACTORY_RGBA[12]);
const QColor kBypassedOutline = ColourOf(GRAPHICS_FACTORY_RGBA[7]);
// An alpha of 100 out of 255 lets the grid in the scale pixmap show through the fill.
const QColor kActiveFill(255, 255, 120, 100);
const QColor kBypassedOverviewFill(200, 200, 200, 80);
const QColor& BypassedBandFill()
{
    return GraphicsFactoryColour(9);
}
// The project's silver border, across the widget's width.
const sFillStyle kBorderFill(true, ColourOf(GRAPHICS_FACTORY_RGBA[5]), QColor(230, 230, 230),
                             ColourOf(GRAPHICS_FACTORY_RGBA[5]));

QColor DimmedGridColour()
{
    return GraphicsFactoryColour(10);
}

// The square cap extends a line by half its width at both ends, which the grid lines allow for.
// The bevel join keeps sharp corners of a curve from growing long points.
QPen SolidPen(const QColor& colour, double width)
{
    return QPen(QBrush(colour), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// The colour is taken by value, so a band's own colour stays as it was.
QColor WithAlpha(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

bool CurveAtTop(int mode)
{
    return mode == cParametricWidget::HPF_AT_TOP || mode == cParametricWidget::LPF_AT_TOP;
}
} // namespace

// Brings stale data up to date just before it is used, then paints from back to front: scale,
// curves, handles. The order of the updates matters, since the combined curve is summed from the
// band responses.
void cParametricWidget::paintEvent(QPaintEvent*)
{
    if (mScaleDirty)
    {
        CreateScale();
    }
    QPainter painter(this);
    cDrawingUtility::SetHighQuality(painter);
    painter.drawPixmap(0, 0, mScalePixmap);
    // A graph without columns has no curve to draw: the paths read the first and last column.
    if (!mInitialised || mGraph->GetWidth() == 0 || mGraph->GetAngularFrequencies() == nullptr)
    {
        return;
    }
    // A hidden filter is skipped with its request left standing, so it is calculated at the first
    // paint after it becomes visible.
    if (mHPFBand != nullptr && mHPFBand->mVisible && mHPFBand->mCalculationRequested)
    {
        mHPFBand->UpdateSPlaneCalculation(mGraph);
    }
    if (mLPFBand != nullptr && mLPFBand->mVisible && mLPFBand->mCalculationRequested)
    {
        mLPFBand->UpdateSPlaneCalculation(mGraph);
    }
    for (cPEQBand* band : qAsConst(mBands))
    {
        if (band->mCalculationRequested)
        {
            band->UpdateSPlaneCalculation(mGraph);
            // The combined curve is a sum of these responses, so a new one makes it stale. This
            // has to come before UpdateOverview, or the paint would show the old sum.
            mOverviewDirty = true;
        }
    }
    if (!mBands.isEmpty())
    {
        UpdateOverview();
    }
    // In band-pass mode the combined curve stands alone, filled, without the filter and band
    // curves.
    if (mBandPassMode)
    {
        PaintOverview(painter, true);
    }
    else
    {
        // Bypassed filters first, so that active ones lie on top.
        for (cPFBand* band : {static_cast<cPFBand*>(mHPFBand), static_cast<cPFBand*>(mLPFBand)})
        {
            if (band != nullptr && band->mBypassed)
            {
                PaintPFBandCurve(painter, band);
            }
        }
        for (cPFBand* band : {static_cast<cPFBand*>(mHPFBand), static_cast<cPFBand*>(mLPFBand)})
        {
            if (band != nullptr && !band->mBypassed)
            {
                PaintPFBandCurve(painter, band);
            }
        }
        if (mFillSeparateCurves)
        {
            for (cPEQBand* band : qAsConst(mBands))
            {
                PaintPEQBandCurve(painter, band);
            }
        }
        // The sum is drawn for two or more bands. It is filled when the separate curves are not,
        // so the translucent fills do not pile up on one another.
        if (mBands.size() > 1)
        {
            PaintOverview(painter, !mFillSeparateCurves);
        }
    }
    // Drawn last so that the handles lie over the curves. The curve painters restore the painter,
    // so their clip is gone and a handle near the edge is not cut off at the inner path.
    if (isEnabled())
    {
        PaintHandles(painter);
    }
}

// Steps through the frequencies of a logarithmic grid and calls line(x, decade) for those not
// under the left border. From 20 Hz with counter at 1 it visits 20, 30 and so on to 100, then 200,
// 300: the counter is 2 at 20 and 10 at 100, which marks the decade and returns it to 1, so that
// 1000 is the next one.
template <typename tLine>
void cParametricWidget::WalkVerticalLines(int& counter, tLine line) const
{
    const double b = mBorderWidth;
    const double maxFreq = mGraph->GetMaxFreq();
    // The test for f above zero is needed to end the loop: at 0 the logarithm is minus infinity,
    // the step becomes 0 and f would not advance.
    for (double f = mGraph->GetMinFreq(); f < maxFreq && f > 0.0;)
    {
        const int x = int(mGraph->GetGraphPosFromFreq(FreqToUWORD(f)));
        // The step is the power of ten at or below f: 10 for 20 to 90, 100 from 100 on. Going
        // through float rounds off a tiny error, so a value a hair under 1000 still gets the step
        // 1000.
        const double step = std::pow(10.0, double(std::floor(std::log10(float(f)))));
        ++counter;
        // A frequency left of the border has been counted all the same, which keeps the decade
        // count in step with the frequencies.
        if (x >= b)
        {
            const bool decade = counter == 10;
            if (decade)
            {
                counter = 1;
            }
            line(x, decade);
        }
        f += step;
    }
}

// Draws what stays the same between paints into a pixmap, so that moving a band does not redraw
// grid and text. Later layers cover earlier ones: corners, border, inner background, minor lines,
// main lines, labels. Whatever changes one of its inputs must set mScaleDirty.
void cParametricWidget::CreateScale()
{
    mScaleDirty = false;
    const int W = width();
    const int H = height();
    // At least one pixel each way, because a painter cannot work on a null pixmap.
    mScalePixmap = QPixmap(std::max(W, 1), std::max(H, 1));
    mScalePixmap.fill(mOpaqueCornerColour);
    QPainter painter(&mScalePixmap);
    cDrawingUtility::SetHighQuality(painter);
    painter.setPen(Qt::NoPen);
    if (!mHideBorder)
    {
        QPainterPath border;
        border.addRoundedRect(QRectF(0, 0, W, H), mBorderRadius, mBorderRadius, Qt::AbsoluteSize);
        painter.fillPath(border, kBorderFill.CreateBrush(QSizeF(W, H)));
    }
    painter.fillPath(mInnerPath, kGraphBackground);
    // Hiding the grid lines leaves out the axis labels too, as both are drawn below.
    if (mHideAllGridLines || W == 0 || H == 0)
    {
        return;
    }
    painter.setClipPath(mInnerPath);
    if (mFontStyle.mFont != nullptr)
    {
        painter.setFont(mFontStyle.mFont->mFont);
    }
    const double b = mBorderWidth;
    // The line width follows the screen scaling but does not go under one pixel.
    const double s = std::max(1.0, cScreenScaling::GetScalingFactor());
    const SWORD bottom = SWORD(int(H - b));
    // The pen is centred on its line, so half a width is added to fill whole pixels: at s = 1 and
    // x = 50 the line runs at 50.5 and covers 50 to 51. The ends are pulled in by the same half,
    // which the square caps add again.
    const auto vertical = [&](int x) {
        painter.drawLine(QLineF(x + s / 2, b + s / 2, x + s / 2, bottom - s / 2));
    };
    const auto horizontal = [&](int gain) {
        const int y = int(mGraph->GetGraphPosFromGain(gain));
        painter.drawLine(QLineF(b, y + s / 2, W - b, y + s / 2));
    };
    const signed char* const scale = mCutTypeScale ? CUT_TYPE_SCALE_VALUES : SCALE_VALUES;
    const int scaleCount = mCutTypeScale ? CUT_TYPE_NUMBER_SCALE_VALUES : NUMBER_SCALE_VALUES;

    int counter = 1;
    // With dimming on, the minor lines go down first and the main lines are drawn over them where
    // they cross. The 0 dB line is left out here and drawn in the grid colour further down.
    if (mDimMinorGridLines)
    {
        painter.setPen(SolidPen(DimmedGridColour(), s));
        WalkVerticalLines(counter, [&](int x, bool decade) {
            if (!decade)
            {
                vertical(x);
            }
        });
        for (int i = 0; i < scaleCount; ++i)
        {
            if (scale[i] != 0)
            {
                horizontal(scale[i]);
            }
        }
    }
    painter.setPen(SolidPen(kGridColour, s));
    // Without dimming this one walk draws all the vertical lines; with it, just the decades are
    // left to draw.
    WalkVerticalLines(counter, [&](int x, bool decade) {
        if (decade || !mDimMinorGridLines)
        {
            vertical(x);
        }
    });

    const QColor labelColour = mFontStyle.mColour != nullptr ? *mFontStyle.mColour : QColor(255, 255, 255);
    // Frequency labels can be kept on a disabled widget through mAlwaysLabelAxes; the gain labels
    // below depend on the enabled state alone.
    if (isEnabled() || mAlwaysLabelAxes)
    {
        painter.setPen(labelColour);
        const float* const freqs = mUseAltFreqValues ? ALT_FREQ_VALUES : FREQ_VALUES;
        const int freqCount = mUseAltFreqValues ? ALT_NUMBER_FREQ_VALUES : NUMBER_FREQ_VALUES;
        for (int i = 0; i < freqCount; ++i)
        {
            // Both corners of the box belong to it, so it is 23 pixels wide: for a line at 100 it
            // runs from 89 to 111, centred on the line.
            const int left = int(mGraph->GetGraphPosFromFreq(FreqToUWORD(freqs[i])) - 11.0f);
            const QRect box(QPoint(left, H - 13), QPoint(left + 22, H - 4));
            painter.drawText(box, Qt::AlignCenter, JVCCValueInterpreter::GetFrequencyString(freqs[i], true));
        }
    }
    for (int i = 0; i < scaleCount; ++i)
    {
        const int gain = scale[i];
        // When minor lines are dimmed they have been drawn already, and drawing them again here
        // would cover the dim colour. So 0 dB alone gets a line then, while the labels still go to
        // every value.
        if (gain == 0 || !mDimMinorGridLines)
        {
            painter.setPen(SolidPen(kGridColour, s));
            horizontal(gain);
        }
        if (isEnabled())
        {
            const int y = int(mGraph->GetGraphPosFromGain(gain));
            painter.setPen(labelColour);
            // The sign is dropped: -12 and 12 are both labelled 12, and the side of the zero line
            // tells them apart.
            painter.drawText(QRect(QPoint(3, y - 5), QPoint(17, y + 4)), Qt::AlignRight | Qt::AlignVCenter,
                             QString::number(std::abs(gain)));
        }
    }
}

// Sums the responses of the bands that are not bypassed, column by column, and turns the sums into
// y positions for PaintOverview.
void cParametricWidget::UpdateOverview()
{
    // The flag is cleared before the sum is made, so a change marked while summing is kept for the
    // next paint and not lost.
    if (!mOverviewDirty.exchange(false) || mOverviewColumns == 0)
    {
        return;
    }
    const double maxGain = mGraph->GetMaxGain();
    const double pixelsPerDB = mGraph->GetPixelsPerDB();
    std::fill_n(mOverviewDB.get(), mOverviewColumns, 0.0);
    for (const cPEQBand* band : qAsConst(mBands))
    {
        if (band->mBandBypass != 0)
        {
            continue;
        }
        // The two column counts can differ, and the smaller one keeps the loop inside both arrays.
        // Columns a band does not have get nothing from it.
        const int columns = std::min(mOverviewColumns, band->mColumns);
        for (int i = 0; i < columns; ++i)
        {
            // Filters in series multiply their gains, which is a sum in decibels: +6 dB and -2 dB
            // at one column give +4 dB.
            mOverviewDB[size_t(i)] += band->mResponseDB[size_t(i)];
        }
    }
    for (int i = 0; i < mOverviewColumns; ++i)
    {
        // Converted after the sum, because y positions contain the origin's offset and cannot be
        // added up themselves.
        mOverviewY[size_t(i)] = cPEQGraph::GainToY(mOverviewDB[size_t(i)], maxGain, pixelsPerDB);
    }
}

// Builds a shape between the curve and the zero line. There must be at least one column, as the
// first and last are read without a test; the callers return early on zero.
QPainterPath cParametricWidget::CurvePath(const float* ys, int columns) const
{
    const double base = mGraph->YOrigin() + 0.5;
    QPainterPath path;
    // Starting at -1 and ending at columns + 1 puts the vertical sides outside the plotted
    // columns: 100 columns run from -1 to 101. The zero line gets no segment of its own, so the
    // pen does not draw it, while the fill still closes along it.
    path.moveTo(-1, base);
    path.lineTo(-1, ys[0]);
    for (int i = 0; i < columns; ++i)
    {
        path.lineTo(i, ys[i]);
    }
    path.lineTo(columns + 1, ys[columns - 1]);
    path.lineTo(columns + 1, base);
    path.moveTo(-1, base);
    return path;
}

void cParametricWidget::PaintOverview(QPainter& painter, bool fill)
{
    if (mOverviewColumns == 0)
    {
        return;
    }
    const QPainterPath path = CurvePath(mOverviewY.get(), mOverviewColumns);
    painter.save();
    painter.setClipPath(mInnerPath);
    // The overall bypass changes the colours; the shape stays that of the bands' sum.
    painter.setPen(SolidPen(mBypass ? kBypassedOutline : kCurveOutline, 2));
    painter.setBrush(fill ? QBrush(mBypass ? kBypassedOverviewFill : kActiveFill) : QBrush(Qt::NoBrush));
    painter.drawPath(path);
    painter.restore();
}

// Draws one filter in one of two shapes: hung from the top edge and filled to the bottom in the
// at-top modes, otherwise filled between curve and zero line.
void cParametricWidget::PaintPFBandCurve(QPainter& painter, cPFBand* band)
{
    // A response calculated for another width may have more columns than the graph now shows; the
    // extra ones are left out.
    const int columns = std::min<int>(band->mColumns, mGraph->GetWidth());
    if (!band->mVisible || columns == 0)
    {
        return;
    }
    const float* const ys = band->mResponseY.get();
    const double y0 = mGraph->YOrigin();
    QPainterPath path;
    QColor fill;
    if (CurveAtTop(mMode))
    {
        // 0 dB 2.5 pixels below the top edge.
        const double height = mGraph->GetHeight();
        // With the origin at 100 the shift is 97.5, so a point at y 100 moves to 2.5 and one at
        // 160 to 62.5.
        const double shift = y0 - 2.5;
        path.moveTo(0, height);
        for (int i = 0; i < columns; ++i)
        {
            path.lineTo(i, ys[i] - shift);
        }
        // The right side is needed while the curve ends above the bottom edge. A curve that has
        // already dropped past the bottom closes out of sight.
        if (ys[columns - 1] - shift < height)
        {
            path.lineTo(columns, height);
        }
        path.moveTo(0, height);
        fill = WithAlpha(band->mSmallColour, 100);
    }
    else
    {
        path.moveTo(0, y0 + 0.5);
        for (int i = 0; i < columns; ++i)
        {
            path.lineTo(i, ys[i]);
        }
        path.lineTo(columns, y0 + 0.5);
        path.moveTo(0, y0 + 0.5);
        fill = mFillSeparateCurves ? WithAlpha(band->mColour, 100) : kActiveFill;
    }
    const bool bypassed = band->mBypassed;
    // Comes after the shape is chosen, so the bypass colour replaces the fill of either shape. It
    // goes by the filter's own bypass; mBypass is not read here.
    if (bypassed)
    {
        fill = BypassedBandFill();
    }
    painter.save();
    painter.setClipPath(mInnerPath);
    painter.setBrush(fill);
    if (band->mFillOnly)
    {
        painter.setPen(Qt::NoPen);
    }
    else
    {
        painter.setPen(SolidPen(bypassed ? kBypassedOutline : kCurveOutline, 2));
    }
    painter.drawPath(path);
    painter.restore();
}

void cParametricWidget::PaintPEQBandCurve(QPainter& painter, cPEQBand* band)
{
    const int columns = std::min<int>(band->mColumns, mGraph->GetWidth());
    if (columns == 0)
    {
        return;
    }
    const QPainterPath path = CurvePath(band->mResponseY.get(), columns);
    painter.save();
    painter.setClipPath(mInnerPath);
    painter.setPen(Qt::NoPen);
    // A bypassed band keeps its curve in the bypass colour although UpdateOverview leaves it out
    // of the sum. Bypassing the whole EQ shows all the bands this way.
    painter.setBrush((mBypass || band->mBandBypass != 0) ? BypassedBandFill() : WithAlpha(band->mColour, 100));
    painter.drawPath(path);
    painter.restore();
}

// Draws round handles whose inside is filled when selected and transparent otherwise, so the curve
// stays visible through the others.
void cParametricWidget::PaintHandles(QPainter& painter)
{
    const double scale = cScreenScaling::GetScalingFactor();
    // This is the radius: at a scaling of 1.5 it is 12, and the circle is 24 pixels across before
    // the outline.
    const int d = int(8.0 * scale);
    const auto handle = [&](int x, int y, const QColor& pen, const QBrush& brush) {
        painter.setPen(SolidPen(pen, 2.0 * scale));
        painter.setBrush(brush);
        painter.drawEllipse(QRect(x - d, y - d, 2 * d, 2 * d));
    };
    // Band-pass mode has a single handle, and the filter and band handles are not drawn.
    if (mBandPassMode)
    {
        const QPoint centre = GetBandPassHandle();
        const bool selected = mSelectedBand == SELECTED_BAND_PASS;
        const QColor lit = (mBypass ? kBypassedOverviewFill : kCurveOutline).lighter(150);
        handle(centre.x(), centre.y(), mBypass ? kBypassedOutline : kCurveOutline,
               selected ? QBrush(lit) : QBrush(Qt::transparent));
        return;
    }
    // mSelectedBand holds either a band index or a SELECTED_ value, so those values must not
    // coincide with an index in use.
    const auto bandHandle = [&](const cCurveData* band, SWORD selection) {
        const QBrush brush = mSelectedBand == selection ? QBrush(band->mColour.lighter(150)) : QBrush(Qt::transparent);
        handle(band->mHandleX, band->mHandleY, band->mColour, brush);
    };
    if (mHPFBand != nullptr && mHPFBand->mVisible)
    {
        bandHandle(mHPFBand, SELECTED_HPF);
    }
    if (mLPFBand != nullptr && mLPFBand->mVisible)
    {
        bandHandle(mLPFBand, SELECTED_LPF);
    }
    // Handles that overlap are covered by later ones: bands lie over the filters, and a higher
    // band index over a lower one.
    for (int i = 0; i < mBands.size(); ++i)
    {
        bandHandle(mBands[i], SWORD(i));
    }
}
