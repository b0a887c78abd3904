/*
 * Turns the bands' complex responses into curves of pixel heights, paints them, and turns vertical
 * drags back into raw gain words. Setters and meter messages mostly just set a flag and ask for a
 * repaint; paintEvent then rebuilds the scale if needed, and UpdateCurves refreshes the bands and
 * recomputes the flagged curves that the drawing methods read. A gesture runs from BeginGesture,
 * which picks the band, through UpdateGesture, which changes and reports its gain, to EndGesture.
 * Until SetPixelWidth has allocated the curves the width is 0, so the curve loops do nothing.
 */
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompOverallGainCurveWidget.h"

#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompBand.h"
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompMeterNetObject.h"
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompWidget.h"
#include "Common/TouchScreen/FXUnits/FXCCFormat.h"

#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/JVCCTextHover.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/UIUtility.h"

#include <QFontMetrics>
#include <QLineF>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QThread>
#include <QTouchEvent>

#include <algorithm>
#include <cmath>

namespace
{
// Bands in the order they are hit: the higher band wins a tie.
constexpr UBYTE kHitOrder[] = {3, 2, 1, 0};
} // namespace

// The style and line data are copied, so both pointers must be valid here, but the line and legend
// tables that the line data points to are not duplicated and must outlive the pane.
cDynamicsMultiBCompOverallGainCurveWidget::cDynamicsMultiBCompOverallGainCurveWidget(
    iDynamicsMultiBCompGainDriver* driver, cDynamicsMultiBCompWidget* graph, const sGraphStyleData* style,
    const sGainFreqGraphLineDataWithLegend* lineData, const char* meterName)
    : cDynamicsMultiBCompPane(graph), mGainDriver(driver), mGraph(graph), mStyle(*style), mLineData(*lineData)
{
    {
        // No meter message may reach it half made.
        cSyscallMessagesPollLocker pollLock;
        mMeterNetObject = new cDynamicsMultiBCompMeterNetObject(meterName, this);
    }
    const cJVCCFormat* const format = cFXCCFormat::GetJVCCFormat(eJVFXParameterFormat(kGainFormat));
    for (cJVCCTextHover*& hover : mTextHovers)
    {
        hover = cDynamicsMultiBCompWidget::CreateTextHover(format, this);
    }
    setAttribute(Qt::WA_AcceptTouchEvents);
}

cDynamicsMultiBCompOverallGainCurveWidget::~cDynamicsMultiBCompOverallGainCurveWidget()
{
    // First, and under the lock: no meter message runs while it goes, and none reaches this pane after.
    cSyscallMessagesPollLocker pollLock;
    // The meter object is held by a plain pointer and has to be deleted by hand; the locker lives
    // to the end of this body and so covers the whole deletion.
    delete mMeterNetObject;
    mMeterNetObject = nullptr;
}

// Must be called before the curves can show, and again when the width changes. The curve flags are
// not touched here, so the graph has to set them as well, or the fresh zeros are drawn along the
// top edge. n may be at most 32767, where 2n + 1 = 65535 still fits the point count.
void cDynamicsMultiBCompOverallGainCurveWidget::SetPixelWidth(UWORD n)
{
    for (auto& curve : mCurves)
    {
        curve.reset(new double[n]());
    }
    mPixelWidth = n;
    mPolygonPointCount = UWORD(2 * n + 1);
    mPolygonPixelX.reset(new UWORD[mPolygonPointCount]);
    for (int i = 0; i < n; ++i)
    {
        // The columns run out and back so that one path can follow the static curve to the right
        // and the metered one to the left: n = 3 gives 0, 1, 2, 2, 1, 0 and a closing 0.
        mPolygonPixelX[i] = UWORD(i);
        mPolygonPixelX[n + i] = UWORD(n - 1 - i);
    }
    mPolygonPixelX[2 * n] = 0;
    for (UBYTE b = 0; b < 4; ++b)
    {
        mTextHovers[b]->StopAnimation(true);
        const cDynamicsMultiBCompBand* const band = mGraph->GetBand(b);
        const double s = cScreenScaling::GetScalingFactor();
        mTextHovers[b]->SetCCValue(band->mGain, int(band->GetDragPointX()), int(band->GetDragPointY() - 13 * s), true,
                                   false);
    }
}

// The text is anchored 13 scaled pixels above the drag point: at a scale of 2, a point at y 100
// puts it at 74. The path without animation hands over a position but no gain, so a changed gain
// has to take the other path.
void cDynamicsMultiBCompOverallGainCurveWidget::UpdateTextHover(UBYTE band, bool withoutAnimation)
{
    if (band >= 4)
    {
        return;
    }
    const cDynamicsMultiBCompBand* const entry = mGraph->GetBand(band);
    const int x = int(entry->GetDragPointX());
    const int y = int(entry->GetDragPointY() - 13 * cScreenScaling::GetScalingFactor());
    if (withoutAnimation)
    {
        mTextHovers[band]->SetLocationWithoutAnimation(x, y, true);
    }
    else
    {
        mTextHovers[band]->SetCCValue(entry->mGain, x, y, true, true);
    }
}

// Band 3 counts from one and is index 2 here. Its animation is stopped before the text is hidden.
void cDynamicsMultiBCompOverallGainCurveWidget::HideBand3TextHover(bool hide)
{
    if (hide)
    {
        mTextHovers[2]->StopAnimation(false);
        mTextHovers[2]->hide();
    }
    else
    {
        mTextHovers[2]->show();
    }
}

// The pixmap is rebuilt in the next paint, so several changes before that cost one rebuild.
void cDynamicsMultiBCompOverallGainCurveWidget::SetScaleDirty()
{
    mScaleDirty = true;
    cDrawingUtility::Update(this);
}

void cDynamicsMultiBCompOverallGainCurveWidget::resizeEvent(QResizeEvent*) { SetScaleDirty(); }

void cDynamicsMultiBCompOverallGainCurveWidget::SetBypass(bool bypass)
{
    if (bypass != mBypass)
    {
        mBypass = bypass;
        cDrawingUtility::Update(this);
    }
}

void cDynamicsMultiBCompOverallGainCurveWidget::SetDrawDragPoints(bool draw)
{
    if (draw == mDrawDragPoints)
    {
        return;
    }
    mDrawDragPoints = draw;
    if (!draw)
    {
        // Dropping the selection also ends a drag in progress, because UpdateGesture does nothing
        // without a selected band.
        mSelectedBand = nullptr;
        cDrawingUtility::Update(this);
    }
    for (cJVCCTextHover* hover : mTextHovers)
    {
        hover->EnableVisuals(draw);
    }
    cDrawingUtility::Update(this);
}

// Null deselects without telling the driver. The selection is stored before the callback, so a
// driver that asks for the selected band gets the new one. There is no test for an unchanged band:
// each call with a band reports again.
void cDynamicsMultiBCompOverallGainCurveWidget::SelectBand(cDynamicsMultiBCompBand* band)
{
    mSelectedBand = band;
    if (band != nullptr && mGainDriver != nullptr)
    {
        mGainDriver->MultiBandCompGainDragpointActive(band->mBandSubType);
    }
    cDrawingUtility::Update(this);
}

void cDynamicsMultiBCompOverallGainCurveWidget::SetTFTBand(cDynamicsMultiBCompBand* band, bool all)
{
    if (band == mTFTBand && all == mAllTFTBands)
    {
        return;
    }
    mTFTBand = band;
    mAllTFTBands = all;
    cDrawingUtility::Update(this);
}

void cDynamicsMultiBCompOverallGainCurveWidget::RepaintMeters()
{
    // The flag is set before the repaint is requested, so the paint that follows finds it and
    // recomputes the metered curve.
    mDynamicGainCurveDirty.store(true);
    if (QThread::currentThread() == thread())
    {
        cDrawingUtility::Update(this);
        return;
    }
    // From the syscall thread: the visibility and size that decide a repaint are read on this
    // pane's own thread. The pane outlives the meter object, and Qt drops the call if it goes.
    QMetaObject::invokeMethod(this, [this] { cDrawingUtility::Update(this); }, Qt::QueuedConnection);
}

// Gives null for CURVE_COUNT and before the first SetPixelWidth. The values are y positions in
// pixels, not decibels, and the pointer is good until the next SetPixelWidth.
const double* cDynamicsMultiBCompOverallGainCurveWidget::GetCurve(eCurve curve) const
{
    return curve < CURVE_COUNT ? mCurves[curve].get() : nullptr;
}

// ---------------------------------------------------------------- curves

void cDynamicsMultiBCompOverallGainCurveWidget::UpdateCurve(eCurve curve)
{
    ++mCurveUpdates[curve];
    // The static and potential curves take no meter gain; a band that is out also keeps a factor
    // of 1 in the metered curve.
    double meterGains[4] = {1.0, 1.0, 1.0, 1.0};
    if (curve == DYNAMIC_CURVE)
    {
        for (UBYTE b = 0; b < 4; ++b)
        {
            meterGains[b] = mMeterNetObject->GetMeterGain(b, mGraph->GetBand(b)->mBandIn);
        }
    }
    const tDynComplex* stashes[4] = {};
    UBYTE count = 0;
    double factors[4] = {};
    for (UBYTE b = 0; b < 4; ++b)
    {
        if (!mGraph->IsBandActive(b))
        {
            continue;
        }
        const cDynamicsMultiBCompBand* const band = mGraph->GetBand(b);
        // A band whose stash is shorter than the curve is left out, since the loop below would
        // read past its end.
        if (band->mPixelWidth < mPixelWidth)
        {
            continue;
        }
        // The metered curve has no stash of its own: it is the static response of each band times
        // that band's meter gain.
        stashes[count] = curve == POTENTIAL_CURVE ? band->mPotentialGainFunctionStash.get()
                                                  : band->mStaticGainFunctionStash.get();
        factors[count] = meterGains[b];
        ++count;
    }
    double* const y = mCurves[curve].get();
    for (int i = 0; i < mPixelWidth; ++i)
    {
        // The bands are added as complex numbers before the magnitude is taken, so their phases
        // count: 0.5 and 0.5 in phase give 1.0 or 0 dB, while 0.5 and 0.5i give 0.707 or about -3
        // dB.
        tDynComplex sum(0.0, 0.0);
        for (UBYTE k = 0; k < count; ++k)
        {
            sum += curve == DYNAMIC_CURVE ? stashes[k][i] * factors[k] : stashes[k][i];
        }
        const double m = cDynamicsMultiBCompWidget::ComplexAbs(sum.real(), sum.imag());
        // A sum of exactly zero, as with no active band, has no logarithm and is placed at -140
        // dB.
        const double dB = m == 0.0 ? -140.0 : 20.0 * std::log10(m);
        y[i] = mGraph->GetOverallGainCurveGraphPosFromGain(dB);
    }
}

bool cDynamicsMultiBCompOverallGainCurveWidget::UpdateCurves()
{
    // Runs first because UpdateCurve reads the band stashes; a curve flag set during this call is
    // still honoured in the same paint.
    mGraph->UpdateMBCBandsForOverallGainCurve();
    if (mStaticGainCurveDirty)
    {
        mStaticGainCurveDirty = false;
        UpdateCurve(STATIC_CURVE);
    }
    if (mPotentialGainCurveDirty)
    {
        mPotentialGainCurveDirty = false;
        UpdateCurve(POTENTIAL_CURVE);
    }
    bool anyIn = false;
    for (UBYTE b = 0; b < 4; ++b)
    {
        anyIn = anyIn || mGraph->GetBand(b)->mBandIn;
    }
    // With no band in the metered curve is not drawn, and stays marked until one is.
    if (anyIn && mDynamicGainCurveDirty.exchange(false))
    {
        // The flag was cleared before this computation, so a meter value that arrives during it
        // sets the flag again and is picked up by a later paint instead of being lost.
        UpdateCurve(DYNAMIC_CURVE);
    }
    return anyIn;
}

// ---------------------------------------------------------------- painting

void cDynamicsMultiBCompOverallGainCurveWidget::CreateScale()
{
    mScaleDirty = false;
    // Kept for the flat line that paintEvent draws when no band is in, and set before the early
    // return so that it is known even without a pixmap.
    mZeroGainPixelY = mGraph->GetOverallGainCurveGraphPosFromGain(0.0);
    mScalePixmap = QPixmap(size());
    if (mScalePixmap.isNull())
    {
        return;
    }
    mScalePixmap.fill(mStyle.mBackgroundColour);
    QPainter painter(&mScalePixmap);
    sFont& font = mStyle.mFont;
    // The metrics are stored in the pane's own style copy, so later rebuilds of the scale skip
    // this step.
    if (!font.mMetricsKnown)
    {
        const QFontMetrics metrics(font.mFont);
        font.mAscent = metrics.ascent();
        font.mDescent = metrics.descent();
        font.mHeight = font.mAscent + font.mDescent + 1;
        font.mMetricsKnown = true;
    }
    const QFontMetrics metrics(font.mFont);
    int widest = 0;
    for (int i = 0; mLineData.mGainLegends != nullptr && i < mLineData.mNumGainLegends; ++i)
    {
        widest = std::max(widest, metrics.horizontalAdvance(mLineData.mGainLegends[i].mText));
    }
    // Gain lines start to the right of the widest label, so they do not run through the text;
    // frequency lines use the full height.
    const int left = mStyle.mMarginBeforeGainLabels + widest + mStyle.mMarginAfterGainLabels;
    const int n = mGraph->GetPixelWidth();
    const int h = height();
    const auto drawSet = [&](const QColor& colour, const UWORD* freqs, int freqCount, const int* gains, int gainCount)
    {
        painter.setPen(colour);
        for (int i = 0; freqs != nullptr && i < freqCount; ++i)
        {
            const double x = cDynamicsMultiBCompWidget::GetGraphPosFromFreq(freqs[i], n);
            painter.drawLine(QLineF(x, 0, x, h - 1));
        }
        for (int i = 0; gains != nullptr && i < gainCount; ++i)
        {
            const double y = mGraph->GetOverallGainCurveGraphPosFromGain(gains[i]);
            painter.drawLine(QLineF(left, y, n - 1, y));
        }
    };
    if (const sGainFreqGraphLineData* lines = mLineData.mLines)
    {
        // Minor lines go first so that major ones stay on top where they cross or coincide.
        drawSet(mStyle.mMinorLineColour, lines->mMinorFreqs, lines->mNumMinorFreqs, lines->mMinorGains,
                lines->mNumMinorGains);
        drawSet(mStyle.mMajorLineColour, lines->mMajorFreqs, lines->mNumMajorFreqs, lines->mMajorGains,
                lines->mNumMajorGains);
    }
    painter.setFont(font.mFont);
    painter.setPen(mStyle.mLabelColour);
    for (int i = 0; mLineData.mGainLegends != nullptr && i < mLineData.mNumGainLegends; ++i)
    {
        const sGraphLegend& legend = mLineData.mGainLegends[i];
        // Half the ascent below the line roughly centres the text on it: a line at y 40 and an
        // ascent of 12 put the baseline at 46. Labels are right-aligned: with a margin of 4 and a
        // widest label of 30, one 18 wide starts at 16.
        const int baseline = int(mGraph->GetOverallGainCurveGraphPosFromGain(legend.mPosition) + font.mAscent / 2);
        const int right = mStyle.mMarginBeforeGainLabels + widest;
        painter.drawText(right - metrics.horizontalAdvance(legend.mText), baseline, legend.mText);
    }
}

void cDynamicsMultiBCompOverallGainCurveWidget::DrawCurve(QPainter& painter, const double* curve,
                                                          const QColor& colour) const
{
    painter.setPen(colour);
    // n points make n - 1 segments; the bound keeps curve[i + 1] inside the array, and a width of
    // 0 or 1 draws nothing.
    for (int i = 0; i + 1 < mPixelWidth; ++i)
    {
        painter.drawLine(QLineF(i, curve[i], i + 1, curve[i + 1]));
    }
}

// Builds one closed outline between the static and the metered curve. Both must have been brought
// up to date by UpdateCurves first, which is why paintEvent calls this only when a band is in.
void cDynamicsMultiBCompOverallGainCurveWidget::PaintGRPolygon(QPainter& painter)
{
    const int n = mPixelWidth;
    if (n < 1)
    {
        return;
    }
    const double* const staticY = mCurves[STATIC_CURVE].get();
    const double* const dynamicY = mCurves[DYNAMIC_CURVE].get();
    QPainterPath path(QPointF(mPolygonPixelX[0], staticY[0]));
    // Both limits start at the opposite edge and are pulled in by the loops, so the gradient spans
    // the height of the area and not that of the pane.
    double top = height();
    double bottom = 0.0;
    for (int i = 1; i < n; ++i)
    {
        path.lineTo(mPolygonPixelX[i], staticY[i]);
        top = std::min(top, staticY[i]);
    }
    for (int j = 0; j < n; ++j)
    {
        // The metered curve is read backwards to match the mirrored columns: with n = 3, j = 0
        // takes point 2 at column 2 and j = 2 takes point 0 at column 0.
        const double y = dynamicY[n - 1 - j];
        path.lineTo(mPolygonPixelX[n + j], y);
        bottom = std::max(bottom, y);
    }
    path.lineTo(mPolygonPixelX[2 * n], staticY[0]);
    path.closeSubpath();
    path.setFillRule(Qt::WindingFill);
    if (mBypass)
    {
        painter.fillPath(path, GR_BYPASS_FILL_COLOUR);
        painter.strokePath(path, QPen(GR_BYPASS_OUTLINE_COLOUR));
        return;
    }
    QLinearGradient gradient(0, top, 0, bottom);
    gradient.setColorAt(0, GR_FILL_TOP_COLOUR);
    gradient.setColorAt(1, GR_FILL_BOTTOM_COLOUR);
    painter.fillPath(path, gradient);
    painter.strokePath(path, QPen(GR_OUTLINE_COLOUR));
}

void cDynamicsMultiBCompOverallGainCurveWidget::PaintDragPoint(QPainter& painter,
                                                               const cDynamicsMultiBCompBand* band) const
{
    const double s = cScreenScaling::GetScalingFactor();
    const int x = int(band->GetDragPointX());
    const int y = int(band->GetDragPointY());
    const bool tft = mAllTFTBands || band == mTFTBand;
    QPen pen(band->mDragPointColour, tft ? 3 : 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter.setPen(pen);
    painter.setBrush(tft ? QBrush(TFT_FILL_COLOUR) : QBrush(Qt::transparent));
    // The radius is cut to whole pixels: at a scale of 1.5 a plain point gets 12 and a highlighted
    // one 13.
    const int a = int((tft ? 9 : 8) * s);
    painter.drawEllipse(QRect(x - a, y - a, 2 * a, 2 * a));
    painter.setBrush(Qt::NoBrush);
    const QImage& ring = cDynamicsMultiBCompWidget::HollowCentreImage();
    if (tft && !ring.isNull())
    {
        const QRect scaled = cQRMScreenScaling::GetScaledGeometry(ring.rect());
        painter.drawImage(QRect(x - scaled.width() / 2, y - scaled.height() / 2, scaled.width(), scaled.height()),
                          ring);
    }
}

// The bottom edge gets no line.
void cDynamicsMultiBCompOverallGainCurveWidget::PaintFrame(QPainter& painter) const
{
    const int w = width();
    const int h = height();
    painter.setPen(mStyle.mMajorLineColour);
    painter.drawLine(0, 0, w - 1, 0);
    painter.drawLine(0, 1, w - 1, 1);
    painter.drawLine(w, 0, w, h - 1);
    painter.drawLine(w - 1, 0, w - 1, h - 1);
    painter.drawLine(0, h - 1, 0, 0);
    painter.drawLine(1, h - 1, 1, 0);
}

// The order sets what covers what: scale, potential curve, reduction area, static curve, drag
// points, frame. The scale has to come first also because CreateScale sets the 0 dB position used
// below.
void cDynamicsMultiBCompOverallGainCurveWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    cDrawingUtility::SetHighQuality(painter);
    if (mScaleDirty)
    {
        CreateScale();
    }
    painter.drawPixmap(0, 0, mScalePixmap);
    if (UpdateCurves())
    {
        DrawCurve(painter, mCurves[POTENTIAL_CURVE].get(), mBypass ? POTENTIAL_BYPASS_COLOUR : POTENTIAL_COLOUR);
        PaintGRPolygon(painter);
        DrawCurve(painter, mCurves[STATIC_CURVE].get(), mBypass ? STATIC_BYPASS_COLOUR : STATIC_COLOUR);
    }
    else
    {
        // With no band in, the potential curve is greyed and a flat line at 0 dB takes the place
        // of the static one.
        DrawCurve(painter, mCurves[POTENTIAL_CURVE].get(), POTENTIAL_BYPASS_COLOUR);
        painter.setPen(STATIC_BYPASS_COLOUR);
        painter.drawLine(QLineF(0, mZeroGainPixelY, mPixelWidth - 1, mZeroGainPixelY));
    }
    if (mDrawDragPoints)
    {
        for (UBYTE b = 0; b < 4; ++b)
        {
            if (mGraph->IsBandActive(b))
            {
                PaintDragPoint(painter, mGraph->GetBand(b));
            }
        }
    }
    PaintFrame(painter);
}

// ---------------------------------------------------------------- touches and the mouse

void cDynamicsMultiBCompOverallGainCurveWidget::EndGesture()
{
    // The driver is not called here: UpdateGesture has already reported each accepted value.
    mSelectedBand = nullptr;
    cDrawingUtility::Update(this);
}

void cDynamicsMultiBCompOverallGainCurveWidget::BeginGesture(QPoint p)
{
    const double s = cScreenScaling::GetScalingFactor();
    // The search starts at the limit and accepts only smaller distances, so a touch 32 scaled
    // pixels or more from a point's square selects nothing. At equal distances the band tested
    // first stays.
    int best = int(32 * s);
    cDynamicsMultiBCompBand* candidate = nullptr;
    for (UBYTE b : kHitOrder)
    {
        if (!mGraph->IsBandActive(b))
        {
            continue;
        }
        cDynamicsMultiBCompBand* const band = mGraph->GetBand(b);
        const double x = band->GetDragPointX();
        const double y = band->GetDragPointY();
        const QRect square(int(x - 8 * s), int(y - 8 * s), int(16 * s), int(16 * s));
        const int d = cUIUtility::GetLocationDelta(p, square);
        if (d < best)
        {
            best = d;
            candidate = band;
        }
    }
    if (candidate == nullptr)
    {
        if (mSelectedBand != nullptr)
        {
            mSelectedBand = nullptr;
            cDrawingUtility::Update(this);
        }
        return;
    }
    // Keeps the point from jumping to the finger: grabbing a point at y 100 from y 104 stores -4,
    // and a later move to y 90 puts it at 86.
    mDragOffsetY = candidate->GetDragPointY() - p.y();
    mSelectedBand = candidate;
    if (mGainDriver != nullptr)
    {
        mGainDriver->MultiBandCompGainDragpointActive(candidate->mBandSubType);
    }
    cDrawingUtility::Update(this);
    ShowAllHovers();
}

void cDynamicsMultiBCompOverallGainCurveWidget::ShowAllHovers()
{
    for (cJVCCTextHover* hover : mTextHovers)
    {
        hover->AnimateValueText();
    }
}

// Only the vertical position counts. The pixel becomes decibels, then a limited raw word, which
// goes to the band, the value text and last the driver.
void cDynamicsMultiBCompOverallGainCurveWidget::UpdateGesture(QPoint p)
{
    cDynamicsMultiBCompBand* const band = mSelectedBand;
    if (band == nullptr)
    {
        return;
    }
    band->SetDragPointY(p.y() + mDragOffsetY);
    const double dB = mGraph->GetGainFromOverallGainCurveGraphPos(band->GetDragPointY());
    // Held to the "Gain" type's range, -6.0 to +18.0 dB.
    const sZezovuParameterType type =
        cDynamicsProgramDefines::GetParameterType(eZezovuParamType(cDynamicsMultiBCompWidget::kGainType));
    // The word counts tenths of a decibel around 32768: +6.0 dB is 32828 and -6.0 dB is 32708. The
    // fraction is cut off after the offset is added, so 1.27 dB becomes 32780, or +1.2 dB, and
    // -1.25 dB becomes 32755, or -1.3 dB.
    const UWORD raw =
        cDynamicsProgramDefines::RangeLimitValue(int(dB * 10.0 + 32768.0) & 0xFFFF, type.mMinimum, type.mMaximum);
    // When the band reports false for the value, the text, the driver and the repaint are all
    // skipped.
    if (!band->SetGain(raw))
    {
        return;
    }
    // The band's subtype serves as the index of its text, so the subtypes have to match the band
    // order 0 to 3.
    UpdateTextHover(band->mBandSubType, false);
    if (mGainDriver != nullptr)
    {
        mGainDriver->MultiBandCompGainDragged(band->mBandSubType, raw);
    }
    cDrawingUtility::Update(this);
}
