/*
 * Draws the crossover graph and turns a press and drag on it into crossover frequency codes.
 * Painting lays down a cached grid pixmap, has the graph bring the bands up to date, then draws
 * the band curves, the drag points and the frame. A gesture picks the nearest drag point,
 * remembers where it was gripped and reports each move to the driver as a limited code. The point
 * itself does not move here: its x changes only through SetFreqDragPoints, and its y is set when
 * the grid is rebuilt.
 */
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompCrossOverWidget.h"

#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompBand.h"
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompWidget.h"

#include "QtGUIComponents/JVCCFormat.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/JVCCTextHover.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/UIUtility.h"
#include "StageBox/Core/DynamicsProgramDefines.h"

#include <QFontMetrics>
#include <QLineF>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTouchEvent>

#include <algorithm>

namespace
{
// The crossovers in the order they are hit: the higher crossover wins a tie.
constexpr int kHitOrder[] = {2, 1, 0};
} // namespace

// The style and line data are dereferenced at once, so neither pointer may be null; the driver may
// be, and is checked before each use. The style is copied because CreateScale caches font metrics
// in it. The arrays that the line data points to are not copied and must outlive the pane.
cDynamicsMultiBCompCrossOverWidget::cDynamicsMultiBCompCrossOverWidget(
    iDynamicsMultiBCompFreqDriver* driver, cDynamicsMultiBCompWidget* graph, const sGraphStyleData* style,
    const sGainFreqGraphLineDataWithLegend* lineData)
    : cDynamicsMultiBCompPane(graph), mFreqDriver(driver), mGraph(graph), mStyle(*style), mLineData(*lineData),
      mFreqFormat(std::make_unique<cJVCCFormat>(cJVCCFormat::FREQ_HZ, cJVCCFormat::NO_DECIMAL_PLACES))
{
    CreateLabels();
    setAttribute(Qt::WA_AcceptTouchEvents);
}

// The value texts are Qt children and go before the format they point at.
cDynamicsMultiBCompCrossOverWidget::~cDynamicsMultiBCompCrossOverWidget()
{
    // Members are destroyed before the QWidget base deletes its children, so without this loop the
    // texts would outlive mFreqFormat.
    for (cJVCCTextHover*& hover : mFreqTextHovers)
    {
        delete hover;
        hover = nullptr;
    }
}

void cDynamicsMultiBCompCrossOverWidget::CreateLabels()
{
    for (cJVCCTextHover*& hover : mFreqTextHovers)
    {
        hover = cDynamicsMultiBCompWidget::CreateTextHover(mFreqFormat.get(), this);
    }
}

// Sets x only and asks for no repaint. Call it before SetFreqValues, which places the value texts
// at these positions.
void cDynamicsMultiBCompCrossOverWidget::SetFreqDragPoints(int x1, int x2, int x3)
{
    mFreqDragPoints[0].setX(x1);
    mFreqDragPoints[1].setX(x2);
    mFreqDragPoints[2].setX(x3);
}

void cDynamicsMultiBCompCrossOverWidget::SetFreqValues(UWORD freq1, UWORD freq2, UWORD freq3, bool animate)
{
    const UWORD codes[3] = {freq1, freq2, freq3};
    for (int k = 0; k < 3; ++k)
    {
        mFreqTextHovers[k]->SetCCValue(codes[k], int(mFreqDragPoints[k].x()), 0, false, animate);
    }
}

void cDynamicsMultiBCompCrossOverWidget::HideFreq2TextHover(bool hide)
{
    // Index 1 is the middle crossover, the one that painting and hit testing leave out on a
    // three-band graph.
    if (hide)
    {
        mFreqTextHovers[1]->StopAnimation(false);
        mFreqTextHovers[1]->hide();
    }
    else
    {
        mFreqTextHovers[1]->show();
    }
}

void cDynamicsMultiBCompCrossOverWidget::SetScaleDirty()
{
    // The grid is rebuilt in the next paintEvent, not here, so several resizes before a paint cost
    // one rebuild.
    mScaleDirty = true;
    cDrawingUtility::Update(this);
}

void cDynamicsMultiBCompCrossOverWidget::resizeEvent(QResizeEvent*) { SetScaleDirty(); }

void cDynamicsMultiBCompCrossOverWidget::SetBypass(bool bypass)
{
    if (bypass != mBypass)
    {
        mBypass = bypass;
        cDrawingUtility::Update(this);
    }
}

void cDynamicsMultiBCompCrossOverWidget::SetDrawDragPoints(bool draw)
{
    if (draw == mDrawDragPoints)
    {
        return;
    }
    mDrawDragPoints = draw;
    if (!draw)
    {
        // Dropping the selection also ends a drag in progress, since UpdateGesture ignores moves
        // while this is -1.
        mSelectedFreq = -1;
        cDrawingUtility::Update(this);
    }
    for (cJVCCTextHover* hover : mFreqTextHovers)
    {
        hover->EnableVisuals(draw);
    }
    cDrawingUtility::Update(this);
}

void cDynamicsMultiBCompCrossOverWidget::SelectFreq(int param)
{
    mSelectedFreq = param;
    // Only 0 to 2 are announced to the driver; -1 clears the selection without telling it.
    if (param >= 0 && param < 3 && mFreqDriver != nullptr)
    {
        mFreqDriver->MultiBCompFrequencyDragpointActive(eDynMBCFreqParam(param));
    }
    cDrawingUtility::Update(this);
}

void cDynamicsMultiBCompCrossOverWidget::SetFreqsTFTActive(bool freq1, bool freq2, bool freq3)
{
    if (freq1 == mFreqTFTActive[0] && freq2 == mFreqTFTActive[1] && freq3 == mFreqTFTActive[2])
    {
        return;
    }
    mFreqTFTActive[0] = freq1;
    mFreqTFTActive[1] = freq2;
    mFreqTFTActive[2] = freq3;
    cDrawingUtility::Update(this);
}

// ---------------------------------------------------------------- painting

void cDynamicsMultiBCompCrossOverWidget::CreateScale()
{
    for (QPointF& point : mFreqDragPoints)
    {
        // The points sit at half height, rounded down: a height of 301 gives 150. This comes
        // before the early return, so y is set even when no pixmap can be made.
        point.setY(height() / 2);
    }
    // Cleared before the null check, so a pane with no area does not retry on each paint; the next
    // resize raises it again.
    mScaleDirty = false;
    mScalePixmap = QPixmap(size());
    if (mScalePixmap.isNull())
    {
        return;
    }
    mScalePixmap.fill(mStyle.mBackgroundColour);
    QPainter painter(&mScalePixmap);
    const int n = mGraph->GetPixelWidth();
    sFont& font = mStyle.mFont;
    // Measured once and kept in the pane's own style copy. An ascent of 12 and a descent of 3 give
    // a height of 16.
    if (!font.mMetricsKnown)
    {
        const QFontMetrics metrics(font.mFont);
        font.mAscent = metrics.ascent();
        font.mDescent = metrics.descent();
        font.mHeight = font.mAscent + font.mDescent + 1;
        font.mMetricsKnown = true;
    }
    // Vertical lines stop above the label strip: a height of 200, a font height of 16 and margins
    // of 2 and 4 leave 178.
    const int gridBottom = height() - font.mHeight - mStyle.mMarginAboveFreqLabels - mStyle.mMarginBelowFreqLabels;
    const auto drawSet = [&](const QColor& colour, const UWORD* freqs, int freqCount, const int* gains, int gainCount)
    {
        painter.setPen(colour);
        for (int i = 0; freqs != nullptr && i < freqCount; ++i)
        {
            const double x = cDynamicsMultiBCompWidget::GetGraphPosFromFreq(freqs[i], n);
            painter.drawLine(QLineF(x, 0, x, gridBottom));
        }
        for (int i = 0; gains != nullptr && i < gainCount; ++i)
        {
            const double y = mGraph->GetCrossOverGraphPosFromGain(gains[i]);
            painter.drawLine(QLineF(0, y, n - 1, y));
        }
    };
    // Minor lines go first so that major lines cover them where they cross. A null table or array
    // just draws nothing.
    if (const sGainFreqGraphLineData* lines = mLineData.mLines)
    {
        drawSet(mStyle.mMinorLineColour, lines->mMinorFreqs, lines->mNumMinorFreqs, lines->mMinorGains,
                lines->mNumMinorGains);
        drawSet(mStyle.mMajorLineColour, lines->mMajorFreqs, lines->mNumMajorFreqs, lines->mMajorGains,
                lines->mNumMajorGains);
    }
    painter.setFont(font.mFont);
    painter.setPen(mStyle.mLabelColour);
    const QFontMetrics metrics(font.mFont);
    const int baseline = height() - font.mDescent - mStyle.mMarginBelowFreqLabels;
    for (int i = 0; mLineData.mFreqLegends != nullptr && i < mLineData.mNumFreqLegends; ++i)
    {
        const sGraphLegend& legend = mLineData.mFreqLegends[i];
        // Half the text width is taken off to centre the legend on its frequency: position 300
        // with a 30 pixel text starts at 285.
        const int x = int(cDynamicsMultiBCompWidget::GetGraphPosFromFreq(legend.mPosition, n)) -
                      metrics.horizontalAdvance(legend.mText) / 2;
        painter.drawText(x, baseline, legend.mText);
    }
}

void cDynamicsMultiBCompCrossOverWidget::PaintBandCurve(const cDynamicsMultiBCompBand* band, QPainter& painter) const
{
    const int n = band->mPixelWidth;
    // With no samples there is no y[0] to start the path from.
    if (n < 1)
    {
        return;
    }
    const double* const y = band->mCrossOverPixelY.get();
    const int h = height();
    QPainterPath path(QPointF(0, y[0]));
    for (int i = 1; i < n; ++i)
    {
        path.lineTo(i, y[i]);
    }
    // The outline is closed one pixel below the pane, which keeps the stroke along its bottom edge
    // out of sight.
    path.lineTo(n - 1, h + 1);
    path.lineTo(0, h + 1);
    path.closeSubpath();
    path.setFillRule(Qt::WindingFill);
    // An active band that is switched out, or any band under bypass, is still drawn, but in the
    // flat out colours.
    if (!mBypass && band->mBandIn)
    {
        // The gradient spans the whole pane, not the curve, so equal heights get equal colours
        // whatever the band's shape.
        QLinearGradient gradient(0, 0, 0, h);
        gradient.setColorAt(0, band->mPolyColourTop);
        gradient.setColorAt(1, band->mPolyColourBottom);
        painter.fillPath(path, gradient);
        painter.strokePath(path, QPen(band->mLineColour));
        return;
    }
    painter.fillPath(path, OUT_COLOUR_ALPHA);
    painter.strokePath(path, QPen(OUT_COLOUR));
}

void cDynamicsMultiBCompCrossOverWidget::PaintDragPoint(QPainter& painter, int param) const
{
    const double s = cScreenScaling::GetScalingFactor();
    const int x = int(mFreqDragPoints[param].x());
    const int y = int(mFreqDragPoints[param].y());
    const bool tft = mFreqTFTActive[param];
    painter.setPen(QPen(POINT_COLOUR, tft ? 3 : 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(tft ? QBrush(TFT_FILL_COLOUR) : QBrush(Qt::transparent));
    // The radius is truncated after scaling: at a factor of 1.5 an active point gets int(13.5) =
    // 13, so a box 26 pixels wide.
    const int r = int((tft ? 9 : 8) * s);
    painter.drawEllipse(QRect(x - r, y - r, 2 * r, 2 * r));
    painter.setBrush(Qt::NoBrush);
    const QImage& ring = cDynamicsMultiBCompWidget::HollowCentreImage();
    if (tft && !ring.isNull())
    {
        const QRect scaled = cQRMScreenScaling::GetScaledGeometry(ring.rect());
        painter.drawImage(QRect(x - scaled.width() / 2, y - scaled.height() / 2, scaled.width(), scaled.height()),
                          ring);
    }
}

void cDynamicsMultiBCompCrossOverWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    cDrawingUtility::SetHighQuality(painter);
    // Must precede the drag points, as CreateScale also sets their y.
    if (mScaleDirty)
    {
        CreateScale();
    }
    painter.drawPixmap(0, 0, mScalePixmap);
    // Both updates run before PaintBandCurve reads the bands' mCrossOverPixelY, or it would draw
    // old curves.
    mGraph->UpdatePEQBBands();
    mGraph->UpdateMBCBandsForCrossOver();
    for (UBYTE b = 0; b < 4; ++b)
    {
        if (mGraph->IsBandActive(b))
        {
            PaintBandCurve(mGraph->GetBand(b), painter);
        }
    }
    if (mDrawDragPoints)
    {
        for (int k = 0; k < 3; ++k)
        {
            if (k != 1 || !mGraph->IsThreeBand())
            {
                PaintDragPoint(painter, k);
            }
        }
    }
    const int w = width();
    const int h = height();
    // The frame is drawn last so that it stays on top of the curves' edges.
    painter.setPen(mStyle.mMajorLineColour);
    painter.drawLine(w, 0, w, h - 1);
    painter.drawLine(w - 1, 0, w - 1, h - 1);
    painter.drawLine(w - 1, h, 0, h);
    painter.drawLine(w - 1, h - 1, 0, h - 1);
    painter.drawLine(0, h - 1, 0, 0);
    painter.drawLine(1, h - 1, 1, 0);
}

// ---------------------------------------------------------------- touches and the mouse

void cDynamicsMultiBCompCrossOverWidget::EndGesture()
{
    mSelectedFreq = -1;
    cDrawingUtility::Update(this);
}

void cDynamicsMultiBCompCrossOverWidget::BeginGesture(QPoint p)
{
    const double s = cScreenScaling::GetScalingFactor();
    // A press must come closer than this to grab a point: at a factor of 1 a delta of 31 is
    // accepted and 32 is not. The strict comparison below lets the first point in kHitOrder keep a
    // tie.
    int best = int(32 * s);
    int candidate = -1;
    for (int k : kHitOrder)
    {
        if (k == 1 && mGraph->IsThreeBand())
        {
            continue;
        }
        const QPointF centre = mFreqDragPoints[k];
        // A 16 pixel square, before scaling, around the point: centre (100, 50) at a factor of 1
        // gives left 92 and top 42.
        const QRect square(int(centre.x() - 8 * s), int(centre.y() - 8 * s), int(16 * s), int(16 * s));
        const int d = cUIUtility::GetLocationDelta(p, square);
        if (d < best)
        {
            best = d;
            candidate = k;
        }
    }
    if (candidate < 0)
    {
        // A press that hits no point drops any earlier selection, so the moves that follow are
        // ignored.
        if (mSelectedFreq != -1)
        {
            mSelectedFreq = -1;
            cDrawingUtility::Update(this);
        }
        return;
    }
    // Keeps the point from jumping to the finger: a point at 200 pressed at 206 stores -6, and a
    // move to 216 then gives 210.
    mDragOffset = mFreqDragPoints[candidate] - QPointF(p);
    mSelectedFreq = candidate;
    if (mFreqDriver != nullptr)
    {
        mFreqDriver->MultiBCompFrequencyDragpointActive(eDynMBCFreqParam(candidate));
    }
    cDrawingUtility::Update(this);
    // All three value texts are animated, not just that of the grabbed point.
    for (cJVCCTextHover* hover : mFreqTextHovers)
    {
        hover->AnimateValueText();
    }
}

void cDynamicsMultiBCompCrossOverWidget::UpdateGesture(QPoint p)
{
    const int x = std::clamp(p.x(), 0, width());
    if (mSelectedFreq == -1)
    {
        return;
    }
    const int pos = int(x + mDragOffset.x());
    // Held in int before the clamp: a press offset left of the edge on a narrow graph gives a code
    // below zero, which as a 16-bit word would wrap to the top of the range.
    const int n = std::max<int>(1, mGraph->GetPixelWidth());
    // Linear in the code: position 0 gives AES_FREQ_MIN, position n gives AES_FREQ_MAX, and 200 of
    // 400 the middle. Multiplying before the integer division keeps the fraction from being lost.
    const int code = cDynamicsMultiBCompWidget::AES_FREQ_MIN +
                     pos * (cDynamicsMultiBCompWidget::AES_FREQ_MAX - cDynamicsMultiBCompWidget::AES_FREQ_MIN) / n;
    // Relies on the three frequency parameter types being consecutive from kFreq1Type, in the
    // order of the drag points.
    const sZezovuParameterType type = cDynamicsProgramDefines::GetParameterType(
        eZezovuParamType(cDynamicsMultiBCompWidget::kFreq1Type + ULONG(mSelectedFreq)));
    // Each crossover has its own range, so a position inside the graph can still be limited here.
    const UWORD clamped = cDynamicsProgramDefines::RangeLimitValue(code, type.mMinimum, type.mMaximum);
    if (mFreqDriver != nullptr)
    {
        mFreqDriver->MultiBCompFrequencyDragged(eDynMBCFreqParam(mSelectedFreq), clamped);
    }
}
