/*
 * Paints three overall curves, each the sum of the bands' complex gains turned into pixel
 * positions. Band settings reach it through dirty flags set by the graph, live gain reduction
 * through the meter object, which raises the dynamic flag from another thread. A paint first lets
 * the graph refresh its bands, then recomputes only the curves whose flags are set, and finally
 * draws them back to front. Bypass changes the colours, not the curves.
 */
#include "Common/TouchScreen/FXUnits/MultiBCompOverallGainCurveWidget.h"

#include "Common/TouchScreen/FXUnits/MultiBCompBand.h"
#include "Common/TouchScreen/FXUnits/MultiBCompGraphScale.h"
#include "Common/TouchScreen/FXUnits/MultiBCompMeterNetObject.h"
#include "Common/TouchScreen/FXUnits/MultiBCompWidget.h"

#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

cMultiBCompOverallGainCurveWidget::cMultiBCompOverallGainCurveWidget(cMultiBCompWidget* graph,
                                                                     const sGraphStyleData* style,
                                                                     const sGainFreqGraphLineData* lines,
                                                                     const char* name, UBYTE bandCount)
    : QWidget(graph), mGraph(graph), mStyle(*style), mLines(*lines)
{
    setStyleSheet(QStringLiteral("background-color: rgb(77, 77, 79);"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Held until the constructor ends, so message polling cannot run while the meter object is
    // being made and mMeterObject assigned.
    cSyscallMessagesPollLocker pollLock;
    mMeterObject = new cMultiBCompMeterNetObject(name, bandCount, this);
}

cMultiBCompOverallGainCurveWidget::~cMultiBCompOverallGainCurveWidget()
{
    // First, and under the lock: no meter message runs while it goes, none reaches the view after.
    cSyscallMessagesPollLocker pollLock;
    delete mMeterObject;
    mMeterObject = nullptr;
}

void cMultiBCompOverallGainCurveWidget::SetPixelWidth(UWORD n)
{
    mStaticCurve.reset(new double[n]());
    mDynamicCurve.reset(new double[n]());
    mPotentialCurve.reset(new double[n]());
    mPixelCount = n;
    mPolygonVertexCount = UWORD(2 * n + 1);
    mPolygonColumns.reset(new UWORD[mPolygonVertexCount]);
    // The columns run left to right and then back, with a final return to the start: n = 3 gives
    // 0, 1, 2, 2, 1, 0, 0.
    for (int i = 0; i < n; ++i)
    {
        mPolygonColumns[i] = UWORD(i);
        mPolygonColumns[n + i] = UWORD(n - 1 - i);
    }
    mPolygonColumns[2 * n] = 0;
}

void cMultiBCompOverallGainCurveWidget::SetBypass(bool bypass)
{
    if (bypass != mBypass)
    {
        mBypass = bypass;
        cDrawingUtility::Update(this);
    }
}

void cMultiBCompOverallGainCurveWidget::SetScaleDirty()
{
    mScaleDirty = true;
    cDrawingUtility::Update(this);
}

void cMultiBCompOverallGainCurveWidget::resizeEvent(QResizeEvent*)
{
    SetScaleDirty();
}

void cMultiBCompOverallGainCurveWidget::RepaintMeters()
{
    // The flag is raised before the repaint is requested; the other way round, a paint could run
    // in between and leave the new values undrawn.
    mDynamicDirty.store(true);
    cDrawingUtility::Update(this);
}

void cMultiBCompOverallGainCurveWidget::CreateScale()
{
    mScaleDirty = false;
    mScale = nMultiBCompGraphScale::Draw(size(), mStyle, mLines, mGraph->GetPixelCount(), [this](double dB) {
        return mGraph->GetOverallGainCurveGraphPosFromGain(dB);
    });
}

// Adds the bands as complex numbers, so their phases count: two bands of 0.5 in phase give 1.0, or
// 0 dB, while in opposite phase they cancel.
void cMultiBCompOverallGainCurveWidget::UpdateCurve(eCurve which, double* curve)
{
    const UBYTE bands = mGraph->GetBandCount();
    double meterGains[4] = {1.0, 1.0, 1.0, 1.0};
    if (which == DYNAMIC_CURVE)
    {
        // The meter gains are read once, before the pixel loop, so a message arriving meanwhile
        // cannot give one curve two different gains. For the other curves they stay at 1.0 and are
        // not used.
        for (UBYTE b = 0; b < bands && b < 4; ++b)
        {
            meterGains[b] = mMeterObject->GetMeterGain(b);
        }
    }
    for (int i = 0; i < mPixelCount; ++i)
    {
        tComplex sum(0.0, 0.0);
        for (UBYTE b = 0; b < bands; ++b)
        {
            const cMultiBCompBand* const band = mGraph->GetBand(b);
            // A band whose curves are shorter than this view's adds nothing at the columns it
            // lacks, which also keeps the index inside its arrays.
            if (i >= band->GetPixelWidth())
            {
                continue;
            }
            switch (which)
            {
            case STATIC_CURVE:
                sum += band->mStaticGain[i];
                break;
            case POTENTIAL_CURVE:
                sum += band->mPotentialGainCurve[i];
                break;
            case DYNAMIC_CURVE:
                sum += band->mStaticGain[i] * tComplex(meterGains[b], 0.0);
                break;
            }
        }
        const double magnitude = cMultiBCompWidget::ComplexAbs(sum.real(), sum.imag());
        // The logarithm of zero is minus infinity, so complete cancellation is drawn at -140 dB
        // instead.
        const double dB = magnitude == 0.0 ? -140.0 : 20.0 * std::log10(magnitude);
        curve[i] = mGraph->GetOverallGainCurveGraphPosFromGain(dB);
    }
}

void cMultiBCompOverallGainCurveWidget::UpdateMBCOverallStaticGainCurvePixelY()
{
    if (!mStaticDirty)
    {
        return;
    }
    mStaticDirty = false;
    UpdateCurve(STATIC_CURVE, mStaticCurve.get());
}

void cMultiBCompOverallGainCurveWidget::UpdateMBCOverallPotentialGainCurvePixelY()
{
    if (!mPotentialDirty)
    {
        return;
    }
    mPotentialDirty = false;
    UpdateCurve(POTENTIAL_CURVE, mPotentialCurve.get());
}

void cMultiBCompOverallGainCurveWidget::UpdateMBCOverallDynamicGainCurvePixelY()
{
    // Reading and clearing the flag is one atomic step, taken before the work. A meter change that
    // arrives during the computation sets it again, and the next paint picks that up.
    if (!mDynamicDirty.exchange(false))
    {
        return;
    }
    UpdateCurve(DYNAMIC_CURVE, mDynamicCurve.get());
}

void cMultiBCompOverallGainCurveWidget::DrawSegments(QPainter& painter, const double* curve)
{
    // n samples make n - 1 segments, so a width of 0 or 1 draws nothing.
    for (int i = 0; i + 1 < mPixelCount; ++i)
    {
        painter.drawLine(QLineF(i, curve[i], i + 1, curve[i + 1]));
    }
}

// Outlines the area between the static and the dynamic curve. Where the meters report a gain of
// 1.0 the two coincide and the area shrinks to a line.
void cMultiBCompOverallGainCurveWidget::PaintGRPolygon(QPainter& painter)
{
    const int n = mPixelCount;
    if (n < 1)
    {
        return;
    }
    QPainterPath path(QPointF(mPolygonColumns[0], mStaticCurve[0]));
    for (int i = 1; i < n; ++i)
    {
        path.lineTo(mPolygonColumns[i], mStaticCurve[i]);
    }
    for (int j = 0; j < n; ++j)
    {
        // The way back reads the dynamic curve from its end to match the falling columns: with n =
        // 3, j = 0 joins column 2 to mDynamicCurve[2].
        path.lineTo(mPolygonColumns[n + j], mDynamicCurve[n - 1 - j]);
    }
    path.lineTo(mPolygonColumns[2 * n], mStaticCurve[0]);
    path.closeSubpath();
    path.setFillRule(Qt::WindingFill);
    painter.fillPath(path, mBypass ? GRAPH_LINE_GR_OUT_COLOR_ALPHA : GRAPH_LINE_GR_IN_COLOR_ALPHA);
    painter.strokePath(path, QPen(mBypass ? GRAPH_LINE_GR_OUT_COLOR : GRAPH_LINE_GR_IN_COLOR));
}

void cMultiBCompOverallGainCurveWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    cDrawingUtility::SetHighQuality(painter);
    if (mScaleDirty)
    {
        CreateScale();
    }
    painter.drawPixmap(0, 0, mScale);
    // Comes before the three curve updates, which sum the per-band gains that this call brings up
    // to date.
    mGraph->UpdateMBCBandsForOverallGainCurve();
    UpdateMBCOverallStaticGainCurvePixelY();
    UpdateMBCOverallPotentialGainCurvePixelY();
    UpdateMBCOverallDynamicGainCurvePixelY();
    painter.setPen(mBypass ? GRAPH_LINE_2_OUT_COLOR : GRAPH_LINE_2_IN_COLOR);
    // The potential curve lies at the back, the reduction area covers it, and the static curve is
    // drawn last so that it stays visible along the area's edge.
    DrawSegments(painter, mPotentialCurve.get());
    PaintGRPolygon(painter);
    painter.setPen(mBypass ? GRAPH_LINE_1_OUT_COLOR : GRAPH_LINE_1_IN_COLOR);
    DrawSegments(painter, mStaticCurve.get());
}
