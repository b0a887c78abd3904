/*
 * Draws the four-band dynamic-EQ graph and turns drags on it into frequency codes or cut/boost
 * indexes for the driver. Setters store a value, raise a flag on the band and ask for a repaint;
 * paintEvent then rebuilds just the flagged parts, in the order scale and column tables, static
 * gain, all-pass response, curves. Touch and mouse input both end in BeginGesture and
 * UpdateGesture, which work on the selected band. A dragged value goes to the driver, and the
 * engine's answer comes back through the setters. The meter object is the one part fed from
 * another thread, and painting reads it by value.
 */
#include "Common/TouchScreen/Dynamics/DynamicsDynEQWidget.h"

#include "Common/TouchScreen/Dynamics/DynamicsDynEQMeterNetObject.h"
#include "Common/TouchScreen/Dynamics/DynamicsImages.h"

#include "AES-Standards/GainConvert.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/HeaderConstants.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/JVCCTextHover.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/UIUtility.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QMutexLocker>
#include <QPainter>
#include <QPainterPath>
#include <QTouchEvent>

#include <algorithm>
#include <cmath>

namespace
{
struct sBandColours
{
    QColor mDragPoint;
    QColor mLine;
    QColor mTop;
    QColor mBottom;
};

using cGraph = cDynamicsDynEQWidget;
// One row per band, each in the order drag point, line, top and bottom of the fill; the order must
// match sBandColours.
constexpr sBandColours kBandColours[cGraph::kBands] = {
    {cGraph::BAND_0_DRAGPOINT_COLOR, cGraph::BAND_0_LINE_COLOR, cGraph::BAND_0_POLY_COLOR_TOP,
     cGraph::BAND_0_POLY_COLOR_BOTTOM},
    {cGraph::BAND_1_DRAGPOINT_COLOR, cGraph::BAND_1_LINE_COLOR, cGraph::BAND_1_POLY_COLOR_TOP,
     cGraph::BAND_1_POLY_COLOR_BOTTOM},
    {cGraph::BAND_2_DRAGPOINT_COLOR, cGraph::BAND_2_LINE_COLOR, cGraph::BAND_2_POLY_COLOR_TOP,
     cGraph::BAND_2_POLY_COLOR_BOTTOM},
    {cGraph::BAND_3_DRAGPOINT_COLOR, cGraph::BAND_3_LINE_COLOR, cGraph::BAND_3_POLY_COLOR_TOP,
     cGraph::BAND_3_POLY_COLOR_BOTTOM},
};

// The engine's constants: pi to ten places, as the column tables and the band centre use it.
constexpr double kPi = 3.141592654;
// Exactly twice kPi, so a band's centre and a column at the same frequency get matching angular
// frequencies.
constexpr double kTwoPi = 6.283185308;
// A static or dynamic gain never leaves the graph's inner 15 dB.
constexpr double kGainLimit = 15.0;
// The level of the below mode's far end, dBFS.
constexpr double kBelowFloor = -80.0;
// No walk through the ratio table goes further than this, whatever the driver answers.
constexpr int kLongestWalk = 256;

const sFontStyle& HoverStyle(bool units)
{
    // Static because a reference is returned; it stands in when no font manager exists.
    static const sFontStyle none;
    if (!cFontManager::HasInstance())
    {
        return none;
    }
    return units ? cFontManager::Instance()->mStyle12Grey : cFontManager::Instance()->mStyle12White;
}

QPoint Rounded(const QPointF& point) { return QPoint(qRound(point.x()), qRound(point.y())); }
} // namespace

// Both style and lines are dereferenced, so neither may be null, while a null driver is tested for
// before each use. The style is copied, and CreateScale later writes the measured font metrics
// into that copy.
cDynamicsDynEQWidget::cDynamicsDynEQWidget(iDynamicsDynEQGraphDriver* driver, const char* name,
                                           const sGraphStyleData* style,
                                           const sGainFreqGraphLineDataWithLegend* lines, QWidget* parent)
    : QWidget(parent), mDriver(driver), mStyle(*style), mLines(*lines)
{
    mHoverTexts = new cJVCCTextHover*[kBands];
    for (int n = 0; n < kBands; ++n)
    {
        mBands[n] = new cDynamicsDynEQBand(this, eZezovuDynEQBandSubType(n));
        mHoverTexts[n] =
            new cJVCCTextHover(HoverStyle(false), HoverStyle(true), SharedValueFormat(cJVCCFormat::FREQ_HZ), this);
    }
    // The axis codes must be set before SetRange below, because the bands ask for pixel positions
    // and GetGraphPosFromFreq divides by the distance between the two codes. The bounds worked out
    // there are provisional; InitBasedOnSize has them computed again once the plot size is known.
    mLowestAxisFreq = 10.0;
    mHighestAxisFreq = 20000.0;
    mLowestAxisCode = FreqToUWORD(mLowestAxisFreq);
    mHighestAxisCode = FreqToUWORD(mHighestAxisFreq);
    mLowestAxisGain = -16.0;
    mHighestAxisGain = 16.0;
    for (int n = 0; n < kBands; ++n)
    {
        mBands[n]->SetRange(kBandLowestFreq, kBandHighestFreq, kBandLowestGain, kBandHighestGain);
        const sBandColours& colours = kBandColours[n];
        mBands[n]->SetColours(colours.mDragPoint, colours.mLine, colours.mTop, colours.mBottom);
    }
    // Needs the bands and their hover texts to exist already, as it resizes the ones and places
    // the others.
    InitBasedOnSize();
    {
        // No meter message reaches the object half made.
        cSyscallMessagesPollLocker pollLock;
        mMeterObject = new cDynamicsDynEQMeterNetObject(name, this);
    }
    mTouchActive = false;
    mTouchId = -2;
    setAttribute(Qt::WA_AcceptTouchEvents);
}

cDynamicsDynEQWidget::~cDynamicsDynEQWidget()
{
    {
        // First, and under the lock: no meter message runs while it goes, none reaches the graph after.
        cSyscallMessagesPollLocker pollLock;
        delete mMeterObject;
        mMeterObject = nullptr;
    }
    for (cDynamicsDynEQBand*& band : mBands)
    {
        delete band;
        band = nullptr;
    }
    delete[] mOmega;
    delete[] mOmegaSquared;
    delete[] mPolygonX;
    // The texts themselves go as child widgets.
    delete[] mHoverTexts;
}

// ---------------------------------------------------------------- axes

double cDynamicsDynEQWidget::GetGraphPosFromFreq(unsigned short code) const
{
    // Linear in the code: the lowest axis code lands on 0 and the highest on mPlotWidth. Codes
    // outside the axis are not limited and give positions outside the plot.
    const int numerator = (int(code) - int(mLowestAxisCode)) * mPlotWidth;
    return double(numerator) / double(int(mHighestAxisCode) - int(mLowestAxisCode));
}

UWORD cDynamicsDynEQWidget::GetFreqFromGraphPos(double x) const
{
    // Without a width there is nothing to divide by, so the left end of the axis is the answer.
    if (mPlotWidth <= 0)
    {
        return mLowestAxisCode;
    }
    // The fraction is cut off, so going from code to position and back may come out one code
    // lower.
    return UWORD(int(mLowestAxisCode + (mHighestAxisCode - mLowestAxisCode) * x / mPlotWidth));
}

UWORD cDynamicsDynEQWidget::GetFreqFromGraphPos(const cDynamicsDynEQBand* band) const
{
    // At the bounds the exact ends of the range are returned. The bounds are truncated pixels: if
    // the lowest frequency lies at 10.7, mLeftX is 10, and converting that pixel would give a code
    // below the range. On the right, the truncation would keep the highest code out of reach.
    if (band->mDragPointX <= band->mLeftX)
    {
        return band->mLowestFreq;
    }
    if (band->mDragPointX >= band->mRightX)
    {
        return band->mHighestFreq;
    }
    return GetFreqFromGraphPos(band->mDragPointX);
}

// Takes dB. With a plot 320 pixels high there are 320 / 32 = 10 pixels per dB, so 0 dB lies at y =
// 160 and +6 dB at y = 100.
double cDynamicsDynEQWidget::GetGraphPosFromGain(double gain) const { return (mHighestAxisGain - gain) * mPixelsPerdB; }

double cDynamicsDynEQWidget::GetGainFromGraphPos(double y) const
{
    if (mPixelsPerdB <= 0.0)
    {
        return mHighestAxisGain * 256.0;
    }
    // Gives 1/256 dB, not the dB its counterpart takes: in the same plot, y = 100 gives (16 - 10)
    // * 256 = 1536.
    return (mHighestAxisGain - y / mPixelsPerdB) * 256.0;
}

void cDynamicsDynEQWidget::InitBasedOnSize()
{
    // Size and scale come first, since SetPixelWidth converts frequencies and gains through them
    // to place the bounds, the flat curves and the drag point.
    mPlotWidth = width();
    mPlotHeight = height();
    mPixelsPerdB = mPlotHeight / (mHighestAxisGain - mLowestAxisGain);
    mZeroGainY = mHighestAxisGain * mPixelsPerdB;
    for (cDynamicsDynEQBand* band : mBands)
    {
        band->SetPixelWidth(mPlotWidth);
    }
    for (cDynamicsDynEQBand* band : mBands)
    {
        // A running animation would go on with positions of the old size, so it is stopped before
        // the text is placed anew.
        mHoverTexts[band->mBand]->StopAnimation(true);
        PlaceHoverText(band, band->mFreq, false);
    }
}

void cDynamicsDynEQWidget::PlaceHoverText(cDynamicsDynEQBand* band, UWORD code, bool animate)
{
    const double s = cScreenScaling::GetScalingFactor();
    const double y = GetGraphPosFromGain(band->mStaticGain);
    // A gain of 0 dB or more puts the text above the point, a cut below it, so that it stays clear
    // of the curve's side towards the zero line.
    const bool above = y <= mZeroGainY;
    const double textY = above ? y - 13.0 * s : y + 13.0 * s;
    mHoverTexts[band->mBand]->SetCCValue(code, int(GetGraphPosFromFreq(code)), int(textY), above, animate);
}

// ---------------------------------------------------------------- setters

bool cDynamicsDynEQWidget::BandValid(int band, const char* format) const
{
    if (band >= 0 && band < kBands)
    {
        return true;
    }
    // The format comes from the caller and must hold exactly one %d, for the band number.
    DEBUG_ERR_TRACE(format, band);
    return false;
}

cDynamicsDynEQBand* cDynamicsDynEQWidget::GetBand(int band) const
{
    return band >= 0 && band < kBands ? mBands[band] : nullptr;
}

cJVCCTextHover* cDynamicsDynEQWidget::GetHoverText(int band) const
{
    return band >= 0 && band < kBands ? mHoverTexts[band] : nullptr;
}

void cDynamicsDynEQWidget::Repaint() { cDrawingUtility::Update(this); }

void cDynamicsDynEQWidget::SetFreq(eZezovuDynEQBandSubType band, UWORD code)
{
    if (!BandValid(band, "Band out of range! Band: %d"))
    {
        return;
    }
    cDynamicsDynEQBand* const b = mBands[band];
    b->SetFreq(code);
    // The point goes where the engine's code says, unlimited, until the next resize or drag.
    b->SetDragPointX(GetGraphPosFromFreq(code), false);
    // Here too the code is shown as it came, whereas the band's own mFreq has been held to its
    // range.
    PlaceHoverText(b, code, true);
    RequestSPlaneCalculation(b, true);
}

void cDynamicsDynEQWidget::SetEQTypeAndQ(eZezovuDynEQBandSubType band, cDynamicsDynEQBand::eZezovuDynEQBandType type,
                                         int width)
{
    if (!BandValid(band, "Band out of range! Band: %d"))
    {
        return;
    }
    cDynamicsDynEQBand* const b = mBands[band];
    b->SetEQType(type);
    // Stored after SetEQType has already asked for a response. That is harmless, because the
    // calculation runs at the next paint and reads type and width together.
    b->mWidth = width;
    RequestSPlaneCalculation(b, true);
}

void cDynamicsDynEQWidget::SetThreshdBFS(eZezovuDynEQBandSubType band, double dBFS)
{
    if (!BandValid(band, "Band out of range! ThreshdBFS Band: %d"))
    {
        return;
    }
    cDynamicsDynEQBand* const b = mBands[band];
    // An unchanged value costs neither a recalculation nor a repaint.
    if (b->mThreshdBFS == dBFS)
    {
        return;
    }
    b->mThreshdBFS = dBFS;
    b->SetStaticGainCalculationDirty();
    Repaint();
}

void cDynamicsDynEQWidget::SetRatioG(eZezovuDynEQBandSubType band, double slope, UBYTE cutBoostIndex)
{
    if (!BandValid(band, "Band out of range! RatioG Band: %d"))
    {
        return;
    }
    cDynamicsDynEQBand* const b = mBands[band];
    // The index is stored only along with a new slope, so the two change as a pair. The band's
    // defaults fit this: slope 0 goes with index 54, where the driver's ratio is 0.
    // UpdateGainGesture starts its walk from this index.
    if (b->mRatioG == slope)
    {
        return;
    }
    b->mRatioG = slope;
    b->mCutBoostIndex = SBYTE(cutBoostIndex);
    b->SetStaticGainCalculationDirty();
    Repaint();
}

void cDynamicsDynEQWidget::SetAboveBelow(eZezovuDynEQBandSubType band, bool above)
{
    if (!BandValid(band, "Band out of range! AboveBelow Band: %d"))
    {
        return;
    }
    cDynamicsDynEQBand* const b = mBands[band];
    if (b->mAbove == above)
    {
        return;
    }
    b->mAbove = above;
    b->SetStaticGainCalculationDirty();
    Repaint();
}

void cDynamicsDynEQWidget::SetEQBandIn(eZezovuDynEQBandSubType band, bool in)
{
    if (!BandValid(band, "Band out of range! EQBandIn Band: %d"))
    {
        return;
    }
    cDynamicsDynEQBand* const b = mBands[band];
    if (b->mIn == in)
    {
        return;
    }
    // Being in or out changes only colours and painting order, so no flag is raised.
    b->mIn = in;
    Repaint();
}

void cDynamicsDynEQWidget::SetBypass(bool bypass)
{
    mBypass = bypass;
    Repaint();
}

void cDynamicsDynEQWidget::SetDrawDragPoints(bool draw)
{
    mDrawDragPoints = draw;
    if (!draw)
    {
        // Dropping the selection ends a drag in progress: UpdateGesture does nothing without a
        // selected band.
        mSelectedBand = nullptr;
        Repaint();
    }
    for (int n = 0; n < kBands; ++n)
    {
        mHoverTexts[n]->EnableVisuals(draw);
    }
    Repaint();
}

void cDynamicsDynEQWidget::SetDragModeIsGain(bool gain) { mDragModeIsGain = gain; }

void cDynamicsDynEQWidget::SelectBand(cDynamicsDynEQBand* band)
{
    mSelectedBand = band;
    // A null band clears the selection but leaves mLastSelectedBand, which HoverLastSelectedBand
    // uses after the drag has ended.
    if (band != nullptr)
    {
        mLastSelectedBand = band->mBand;
        if (mDriver != nullptr)
        {
            if (mDragModeIsGain)
            {
                mDriver->DynEQCutBoostDragpointActive(band->mBand);
            }
            else
            {
                mDriver->DynEQFrequencyDragpointActive(band->mBand);
            }
        }
    }
    Repaint();
}

void cDynamicsDynEQWidget::SelectTFTBand(int band)
{
    if (!BandValid(band, "Band out of range! TFT Band: %d"))
    {
        return;
    }
    SetTFTBand(mBands[band]);
}

void cDynamicsDynEQWidget::SetTFTBand(cDynamicsDynEQBand* band)
{
    if (mTFTBand == band)
    {
        return;
    }
    mTFTBand = band;
    Repaint();
}

void cDynamicsDynEQWidget::DeSelectTFTBand()
{
    if (mTFTBand == nullptr)
    {
        return;
    }
    mTFTBand = nullptr;
    Repaint();
}

void cDynamicsDynEQWidget::HoverLastSelectedBand()
{
    if (!mDragModeIsGain)
    {
        mHoverTexts[mLastSelectedBand]->AnimateValueText();
    }
}

void cDynamicsDynEQWidget::UpdateScale()
{
    // Has CreateScale run again at the next paint, which also rebuilds the column tables; for an
    // unchanged size those come out the same.
    mScaleDirty = true;
    Repaint();
}

// ---------------------------------------------------------------- calculations

void cDynamicsDynEQWidget::RequestSPlaneCalculation(cDynamicsDynEQBand* band, bool repaint)
{
    // Only a flag, so several requests between two paints cost one calculation.
    band->mResponseDirty = true;
    if (repaint)
    {
        Repaint();
    }
}

// Fills the band's all-pass response A, one complex value of magnitude 1 per pixel column.
// FillCurve applies the gain where A is -1 and leaves the signal alone where A is +1. A low shelf
// is -1 at low and +1 at high frequencies, a high shelf the reverse, and a bell is -1 at its
// centre and +1 far from it. The gain is not part of A, so a new gain or meter value needs no new
// response.
void cDynamicsDynEQWidget::UpdateSPlaneCalculation(cDynamicsDynEQBand* band)
{
    band->mResponseDirty = false;
    const double w0 = UWORDToFreq(band->mFreq) * kTwoPi;
    // Q in plain units: a width of 256 is Q 1. The bell divides by it, so the width must not be 0.
    const double q = band->mWidth / 256.0;
    // The tables are sized by CreateScale and the band's array by SetPixelWidth; the smaller count
    // keeps both within bounds if they differ.
    const int columns = std::min(band->mColumnCount, mColumnTableWidth);
    using tComplex = std::complex<double>;
    for (int x = 0; x < columns; ++x)
    {
        const double w = mOmega[x];
        tComplex numerator;
        tComplex denominator;
        switch (band->mType)
        {
        case cDynamicsDynEQBand::ZEZOVU_DYN_EQ_LOW_SHELF:
            numerator = tComplex(-w0, w);
            denominator = tComplex(w0, w);
            break;
        case cDynamicsDynEQBand::ZEZOVU_DYN_EQ_HIGH_SHELF:
            numerator = tComplex(w0, -w);
            denominator = tComplex(w0, w);
            break;
        default:
        {
            // At the centre frequency the real part is 0, which leaves -j / +j = -1, the point of
            // full gain.
            const double real = w0 * w0 - mOmegaSquared[x];
            const double imaginary = (w0 / q) * w;
            numerator = tComplex(real, -imaginary);
            denominator = tComplex(real, imaginary);
            break;
        }
        }
        band->mAllPass[x] = numerator / denominator;
    }
}

void cDynamicsDynEQWidget::UpdateStaticGainCalculation(cDynamicsDynEQBand* band)
{
    {
        QMutexLocker lock(&band->mStaticGainMutex);
        if (!band->mStaticGainDirty)
        {
            return;
        }
        band->mStaticGainDirty = false;
        // How far the level lies from the threshold at the far end of the range: 0 dBFS in above
        // mode, kBelowFloor in below mode. A threshold of -20 gives x = -20 above and -80 + 20 =
        // -60 below.
        const double x = band->mAbove ? band->mThreshdBFS : kBelowFloor - band->mThreshdBFS;
        const double g = x * band->mRatioG;
        if (g < -kGainLimit)
        {
            band->mStaticGain = kGainLimit;
        }
        else if (g > kGainLimit)
        {
            band->mStaticGain = -kGainLimit;
        }
        else
        {
            // The sign turns here, so with a negative x a positive slope boosts. For x = -20 and
            // slope 0.5, g is -10 and the gain +10 dB; for x = -60, g is -30 and the gain is held
            // at +15 dB. UpdateGainGesture repeats this formula and must change with it.
            band->mStaticGain = -g;
        }
        band->mStaticCurveDirty = true;
    }
    // Done after the static-gain lock is released, because SetDragPointY takes the drag-point lock
    // and the two are never held together. This is also how the point follows the engine after a
    // gain drag.
    band->SetDragPointY(GetGraphPosFromGain(band->mStaticGain));
    PlaceHoverText(band, band->mFreq, false);
}

void cDynamicsDynEQWidget::FillCurve(const cDynamicsDynEQBand* band, double gain, double* target) const
{
    const double k = std::pow(10.0, gain / 20.0);
    for (int x = 0; x < band->mColumnCount; ++x)
    {
        const std::complex<double> a = band->mAllPass[x];
        // Mixes the direct and the all-pass signal: A = 1 gives H = 1, which is 0 dB, and A = -1
        // gives H = k, the full gain. For 6 dB, k is about 1.995. With A of magnitude 1, the
        // magnitude of H lies between 1 and k, so a curve never crosses the zero line.
        const std::complex<double> h = ((1.0 + a) + k * (1.0 - a)) / 2.0;
        const double magnitude = std::hypot(h.real(), h.imag());
        // The logarithm of 0 is minus infinity, which could not be drawn, so a floor level stands
        // in.
        const double level = magnitude == 0.0 ? kBelowFloor : 20.0 * std::log10(magnitude);
        target[x] = GetGraphPosFromGain(level);
    }
}

void cDynamicsDynEQWidget::CalculateBand(cDynamicsDynEQBand* band)
{
    band->mStaticCurveDirty = false;
    ++mStaticCurveCount;
    // Uses mStaticGain and mAllPass as they stand, so both must be up to date before the call;
    // paintEvent sees to that.
    FillCurve(band, band->mStaticGain, band->mStaticCurve);
}

void cDynamicsDynEQWidget::CalculateDynamics(cDynamicsDynEQBand* band)
{
    ++mDynamicCurveCount;
    // The stored meter value can exceed the limit: 4608 is 18 dB and is drawn as 15 dB.
    const double gain = std::clamp(band->mLastMeterValue / 256.0, -kGainLimit, kGainLimit);
    FillCurve(band, gain, band->mDynamicCurve);
}

// ---------------------------------------------------------------- scale

void cDynamicsDynEQWidget::CreateScale()
{
    mScaleDirty = false;
    mScalePixmap = QPixmap(size());
    mScalePixmap.fill(mStyle.mBackgroundColour);
    QPainter painter(&mScalePixmap);
    painter.setRenderHint(QPainter::Antialiasing, false);
    sFont& font = mStyle.mFont;
    const QFontMetrics metrics(font.mFont);
    // Measured once and kept in the graph's own copy of the style; later rebuilds reuse the
    // figures.
    if (!font.mMetricsKnown)
    {
        font.mAscent = metrics.ascent();
        font.mDescent = metrics.descent();
        font.mHeight = font.mAscent + font.mDescent + 1;
        font.mMetricsKnown = true;
    }
    int widest = 0;
    for (int n = 0; n < mLines.mNumGainLegends; ++n)
    {
        widest = std::max(widest, metrics.horizontalAdvance(mLines.mGainLegends[n].mText));
    }
    // Also the left end of the zero line that paintEvent draws, so the scale must have been made
    // before that line is.
    mLabelColumnWidth = mStyle.mMarginBeforeGainLabels + widest + mStyle.mMarginAfterGainLabels;
    // The vertical lines stop here to leave room for the frequency labels, just as the horizontal
    // ones start right of the gain labels.
    const int gridBottom = mPlotHeight - font.mHeight - mStyle.mMarginAboveFreqLabels - mStyle.mMarginBelowFreqLabels;

    const auto drawSet = [&](const UWORD* freqs, int freqCount, const int* gains, int gainCount, QColor colour)
    {
        painter.setPen(QPen(colour, 1.0, Qt::SolidLine));
        for (int n = 0; n < freqCount; ++n)
        {
            const double x = GetGraphPosFromFreq(freqs[n]);
            painter.drawLine(QPointF(x, 0.0), QPointF(x, gridBottom));
        }
        for (int n = 0; n < gainCount; ++n)
        {
            const double y = GetGraphPosFromGain(gains[n]);
            painter.drawLine(QPointF(mLabelColumnWidth, y), QPointF(mPlotWidth - 1, y));
        }
    };
    if (const sGainFreqGraphLineData* const lines = mLines.mLines)
    {
        // Minor lines first, so that a major line at the same place covers them.
        drawSet(lines->mMinorFreqs, lines->mNumMinorFreqs, lines->mMinorGains, lines->mNumMinorGains,
                mStyle.mMinorLineColour);
        drawSet(lines->mMajorFreqs, lines->mNumMajorFreqs, lines->mMajorGains, lines->mNumMajorGains,
                mStyle.mMajorLineColour);
    }
    painter.setFont(font.mFont);
    painter.setPen(mStyle.mLabelColour);
    for (int n = 0; n < mLines.mNumFreqLegends; ++n)
    {
        const sGraphLegend& legend = mLines.mFreqLegends[n];
        const int textWidth = metrics.horizontalAdvance(legend.mText);
        painter.drawText(QPoint(int(GetGraphPosFromFreq(UWORD(legend.mPosition))) - textWidth / 2,
                                mPlotHeight - font.mDescent - mStyle.mMarginBelowFreqLabels),
                         legend.mText);
    }
    for (int n = 0; n < mLines.mNumGainLegends; ++n)
    {
        const sGraphLegend& legend = mLines.mGainLegends[n];
        const int textWidth = metrics.horizontalAdvance(legend.mText);
        // Labels are right-aligned in a column as wide as the widest one; half the ascent below
        // the line centres the text on it.
        painter.drawText(QPoint(mStyle.mMarginBeforeGainLabels + widest - textWidth,
                                int(GetGraphPosFromGain(legend.mPosition) + font.mAscent / 2)),
                         legend.mText);
    }

    const int width = std::max(mPlotWidth, 0);
    delete[] mPolygonX;
    // One x per column plus two corners for the way back along the zero line. For a width of 4 the
    // list is 0, 1, 2, 3, 3, 0.
    mPolygonCount = UWORD(width + 2);
    mPolygonX = new int[mPolygonCount];
    for (int x = 0; x < width; ++x)
    {
        mPolygonX[x] = x;
    }
    mPolygonX[width] = width - 1;
    mPolygonX[width + 1] = 0;

    delete[] mOmega;
    delete[] mOmegaSquared;
    mOmega = new double[size_t(width)];
    mOmegaSquared = new double[size_t(width)];
    mColumnTableWidth = width;
    for (int x = 0; x < width; ++x)
    {
        // One angular frequency per column, taken through the same axis conversion as the drag
        // points, so curves and points line up. These tables must match the plot width before
        // UpdateSPlaneCalculation runs; after a resize they do, because the resize also marks the
        // scale dirty and paintEvent rebuilds it first.
        const double f = UWORDToFreq(GetFreqFromGraphPos(double(x)));
        mOmega[x] = 2.0 * f * kPi;
        mOmegaSquared[x] = mOmega[x] * mOmega[x];
    }
}

// ---------------------------------------------------------------- painting

void cDynamicsDynEQWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    cDrawingUtility::SetHighQuality(painter);
    // Has to come before the bands, whose responses read the column tables made there.
    if (mScaleDirty)
    {
        CreateScale();
    }
    painter.drawPixmap(0, 0, mScalePixmap);
    for (int n = 0; n < kBands; ++n)
    {
        cDynamicsDynEQBand* const band = mBands[n];
        // Comes before the curves, since it sets the gain and the flag that decide whether the
        // static curve is redrawn below.
        if (band->mStaticGainDirty)
        {
            UpdateStaticGainCalculation(band);
        }
        // Read once into a local: the syscall thread may store a new value at any moment, and the
        // comparison and the stored copy must agree.
        const SWORD meter = mMeterObject->GetMeterValue(UBYTE(n));
        const bool response = band->mResponseDirty;
        // A new response makes both curves stale, so the dynamic one is calculated even if the
        // meter stood still. A meter change alone redoes only the dynamic curve, a new static gain
        // only the static one.
        if (response)
        {
            UpdateSPlaneCalculation(band);
            if (meter != band->mLastMeterValue)
            {
                band->mLastMeterValue = meter;
            }
            CalculateDynamics(band);
        }
        else if (meter != band->mLastMeterValue)
        {
            band->mLastMeterValue = meter;
            CalculateDynamics(band);
        }
        if (response || band->mStaticCurveDirty)
        {
            CalculateBand(band);
        }
    }
    // Out bands (all when bypassed) first and grey, so that the bands in lie on top.
    for (cDynamicsDynEQBand* band : mBands)
    {
        if (!band->mIn || mBypass)
        {
            PaintBandCurve(band, painter);
        }
    }
    for (cDynamicsDynEQBand* band : mBands)
    {
        if (!band->mIn || mBypass)
        {
            PaintBandDynamicCurve(band, painter);
        }
    }
    if (!mBypass)
    {
        for (cDynamicsDynEQBand* band : mBands)
        {
            if (band->mIn)
            {
                PaintBandCurve(band, painter);
            }
        }
        for (cDynamicsDynEQBand* band : mBands)
        {
            if (band->mIn)
            {
                PaintBandDynamicCurve(band, painter);
            }
        }
    }
    // Drawn again over the curves and fills, which would otherwise hide the 0 dB line of the
    // scale.
    painter.setPen(QPen(mStyle.mMajorLineColour, 1.0, Qt::SolidLine));
    painter.drawLine(QPointF(mLabelColumnWidth, mZeroGainY), QPointF(mPlotWidth - 1, mZeroGainY));
    if (mDrawDragPoints)
    {
        for (const cDynamicsDynEQBand* band : mBands)
        {
            PaintDragPoint(band, painter);
        }
    }
    const int w = mPlotWidth;
    const int h = mPlotHeight;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(mStyle.mMajorLineColour, 1.0, Qt::SolidLine));
    painter.drawLine(0, 0, w - 1, 0);
    painter.drawLine(0, 1, w - 1, 1);
    painter.drawLine(w, 0, w, h - 1);
    painter.drawLine(w - 1, 0, w - 1, h - 1);
    painter.drawLine(w - 1, h, 0, h);
    painter.drawLine(w - 1, h - 1, 0, h - 1);
    painter.drawLine(0, h - 1, 0, 0);
    painter.drawLine(1, h - 1, 1, 0);
}

void cDynamicsDynEQWidget::PaintBandCurve(cDynamicsDynEQBand* band, QPainter& painter)
{
    const bool grey = !band->mIn || mBypass;
    painter.setPen(QPen(grey ? OUT_COLOUR : band->mLineColour, 1.0, Qt::SolidLine));
    const double* const curve = band->mStaticCurve;
    const int columns = std::min(band->mColumnCount, mPlotWidth);
    // Each step joins two neighbouring columns, so the loop ends one short, and a single column
    // draws nothing.
    for (int x = 0; x + 1 < columns; ++x)
    {
        painter.drawLine(QPointF(x, curve[x]), QPointF(x + 1, curve[x + 1]));
    }
}

void cDynamicsDynEQWidget::PaintBandDynamicCurve(cDynamicsDynEQBand* band, QPainter& painter)
{
    const int columns = std::min(band->mColumnCount, mPlotWidth);
    // The path uses two entries beyond the columns, so the list of x positions must be at least
    // that long.
    if (columns < 1 || mPolygonX == nullptr || mPolygonCount < columns + 2)
    {
        return;
    }
    const double* const curve = band->mDynamicCurve;
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.moveTo(mPolygonX[0], curve[0]);
    // Here highest means the smallest y, because y grows downwards.
    double highest = std::min(curve[0], double(mPlotHeight));
    double lowest = std::max(curve[0], 0.0);
    for (int x = 1; x < columns; ++x)
    {
        path.lineTo(mPolygonX[x], curve[x]);
        highest = std::min(highest, curve[x]);
        lowest = std::max(lowest, curve[x]);
    }
    // Goes straight to the zero line at the right edge and back along it to the left, which closes
    // the area between curve and line.
    path.lineTo(mPolygonX[columns], mZeroGainY);
    path.lineTo(mPolygonX[columns + 1], mZeroGainY);
    path.closeSubpath();
    if (!band->mIn || mBypass)
    {
        painter.fillPath(path, OUT_COLOUR_ALPHA);
        return;
    }
    // A dynamic curve lies wholly on one side of the zero line, so one gradient is enough: from
    // the peak down to the line for a boost, from the line down to the lowest point for a cut. The
    // strong end is at the extreme in both cases. The margin of 0.1 pixel keeps tiny rounding
    // differences from counting as a boost.
    if (mZeroGainY - 0.1 > highest)
    {
        QLinearGradient gradient(0.0, highest, 0.0, mZeroGainY);
        gradient.setColorAt(0.0, band->mFillTopColour);
        gradient.setColorAt(1.0, band->mFillBottomColour);
        painter.fillPath(path, gradient);
    }
    else
    {
        QLinearGradient gradient(0.0, mZeroGainY, 0.0, lowest);
        gradient.setColorAt(0.0, band->mFillBottomColour);
        gradient.setColorAt(1.0, band->mFillTopColour);
        painter.fillPath(path, gradient);
    }
}

void cDynamicsDynEQWidget::PaintDragPoint(const cDynamicsDynEQBand* band, QPainter& painter)
{
    const int x = int(band->mDragPointX);
    const int y = int(band->mDragPointY);
    const double s = cScreenScaling::GetScalingFactor();
    if (band != mTFTBand)
    {
        const int r = int(8.0 * s);
        painter.setBrush(Qt::transparent);
        painter.setPen(QPen(band->mDragPointColour, 2.0, Qt::SolidLine));
        painter.drawEllipse(QRect(x - r, y - r, 2 * r, 2 * r));
        return;
    }
    const int r = int(9.0 * s);
    painter.setBrush(TFT_BRUSH_COLOUR);
    painter.setPen(QPen(band->mDragPointColour, 3.0, Qt::SolidLine));
    painter.drawEllipse(QRect(x - r, y - r, 2 * r, 2 * r));
    const QPixmap centre = QPixmap::fromImage(cDynamicsImages::Instance().GetZezovuTFTHollowCentre16());
    if (!centre.isNull())
    {
        const QRect own(x - centre.width() / 2, y - centre.height() / 2, centre.width(), centre.height());
        painter.drawPixmap(cQRMScreenScaling::GetScaledGeometry(own), centre);
    }
}

// ---------------------------------------------------------------- gestures

bool cDynamicsDynEQWidget::event(QEvent* event)
{
    // QWidget has no touch handler of its own to override, so touch events are picked out here.
    switch (event->type())
    {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return touchEvent(static_cast<QTouchEvent*>(event));
    default:
        return QWidget::event(event);
    }
}

bool cDynamicsDynEQWidget::touchEvent(QTouchEvent* event)
{
    bool taken = false;
    QPointF position;
    for (const QTouchEvent::TouchPoint& point : event->touchPoints())
    {
        // While a touch is active, only the finger with the kept id counts: with fingers 3 and 5
        // down and 3 kept, 5 is ignored. With none active, each point in the list matches and the
        // last one is kept.
        if (!mTouchActive || point.id() == mTouchId)
        {
            taken = true;
            position = point.pos();
            mTouchId = point.id();
        }
    }
    mTouchActive = taken;
    // The tracked finger is not in this event. It is still accepted but moves nothing, and since
    // mTouchActive is now false, the next event may take up another finger.
    if (!taken)
    {
        event->accept();
        return true;
    }
    switch (event->type())
    {
    case QEvent::TouchBegin:
        if (mDrawDragPoints)
        {
            BeginGesture(Rounded(position));
        }
        // Qt sends the updates of a touch only to a widget that accepted its beginning; this is
        // needed even when drag points are hidden and nothing is selected.
        event->accept();
        return true;
    case QEvent::TouchUpdate:
        if (mDrawDragPoints)
        {
            UpdateGesture(Rounded(position));
        }
        event->accept();
        return true;
    case QEvent::TouchEnd:
        // The band stays selected until the next touch begins.
        mTouchActive = false;
        return true;
    case QEvent::TouchCancel:
        return true;
    default:
        return QWidget::event(event);
    }
}

void cDynamicsDynEQWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        BeginGesture(Rounded(event->localPos()));
    }
}

void cDynamicsDynEQWidget::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) != 0)
    {
        UpdateGesture(Rounded(event->localPos()));
    }
}

void cDynamicsDynEQWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        // Unlike the end of a touch, releasing the mouse deselects the band at once.
        mSelectedBand = nullptr;
        Repaint();
    }
}

void cDynamicsDynEQWidget::resizeEvent(QResizeEvent*)
{
    // Replaces the bands' arrays and marks their responses dirty; together with the dirty scale,
    // the next paint recalculates everything for the new size.
    InitBasedOnSize();
    mScaleDirty = true;
    Repaint();
}

void cDynamicsDynEQWidget::BeginGesture(QPoint point)
{
    const double s = cScreenScaling::GetScalingFactor();
    // The reach of a press, scaled with the screen. It shrinks to the distance of each band found,
    // so at scale 1 a band at 10 beats one at 20, and a later one must be nearer than 10.
    int limit = int(32.0 * s);
    cDynamicsDynEQBand* candidate = nullptr;
    // From the top band down: of equal distances the higher band keeps it.
    for (int n = kBands - 1; n >= 0; --n)
    {
        cDynamicsDynEQBand* const band = mBands[n];
        const QRect square(int(band->mDragPointX - 8.0 * s), int(band->mDragPointY - 8.0 * s), int(8.0 * s + 8.0 * s),
                           int(8.0 * s + 8.0 * s));
        const int distance = cUIUtility::GetLocationDelta(point, square);
        if (distance < limit)
        {
            candidate = band;
            limit = distance;
        }
    }
    if (candidate == nullptr)
    {
        // A press away from all points clears the selection, so the moves that follow drag
        // nothing.
        if (mSelectedBand != nullptr)
        {
            mSelectedBand = nullptr;
            Repaint();
        }
        return;
    }
    // Keeps the grip: with the point at 100 and the finger at 104 the offset is -4, and moving the
    // finger to 110 puts the point at 106 instead of making it jump to the finger.
    mDragOffsetX = candidate->mDragPointX - point.x();
    mDragOffsetY = candidate->mDragPointY - point.y();
    mSelectedBand = candidate;
    mLastSelectedBand = candidate->mBand;
    if (mDriver != nullptr)
    {
        if (mDragModeIsGain)
        {
            mDriver->DynEQCutBoostDragpointActive(candidate->mBand);
        }
        else
        {
            mDriver->DynEQFrequencyDragpointActive(candidate->mBand);
        }
    }
    Repaint();
    if (!mDragModeIsGain)
    {
        for (int n = 0; n < kBands; ++n)
        {
            mHoverTexts[n]->AnimateValueText();
        }
    }
}

void cDynamicsDynEQWidget::UpdateGesture(QPoint point)
{
    cDynamicsDynEQBand* const band = mSelectedBand;
    if (band == nullptr)
    {
        return;
    }
    if (mDragModeIsGain)
    {
        UpdateGainGesture(band, point);
    }
    else
    {
        // A frequency drag moves the point at once, without waiting for the engine, and holds it
        // to the band's bounds.
        band->SetDragPointX(point.x() + mDragOffsetX, true);
        const sZezovuParameterType range = cDynamicsProgramDefines::GetParameterType(eZezovuParamType(14));
        const UWORD code = cDynamicsProgramDefines::RangeLimitValue(GetFreqFromGraphPos(band), range.mMinimum,
                                                                     range.mMaximum);
        // Limits the code a second time, now to the band's own range; the driver is therefore
        // given mFreq, not code.
        band->SetFreq(code);
        if (mDriver != nullptr)
        {
            mDriver->DynEQFrequencyDragged(band->mBand, band->mFreq);
        }
    }
    RequestSPlaneCalculation(band, true);
}

// Finds the cut/boost index whose gain puts the point nearest to the finger, walking from the
// current index through the driver's ratio table. The point itself is not moved here. The chosen
// index goes to the driver, and the point follows when the engine answers through SetRatioG and
// the static gain is calculated again.
void cDynamicsDynEQWidget::UpdateGainGesture(cDynamicsDynEQBand* band, QPoint point)
{
    if (mDriver == nullptr)
    {
        return;
    }
    const double target = band->SanitiseYCoord(point.y() + mDragOffsetY);
    const int i0 = band->mCutBoostIndex;
    const double y0 = GetGraphPosFromGain(band->mStaticGain);
    // The same x as in UpdateStaticGainCalculation. The comparisons with y0 and mStaticGain below
    // are exact, so both places must compute the gain in the same way.
    const double x = band->mAbove ? band->mThreshdBFS : kBelowFloor - band->mThreshdBFS;
    // Indexes beyond what a signed byte holds are asked as the nearest one it holds.
    const auto slope = [this](int i) { return mDriver->DynEQGetRatioForCutBoost(SBYTE(std::clamp(i, -128, 127))); };
    const auto raw = [&](int i) { return -x * slope(i); };
    const auto gain = [&](int i) { return std::clamp(raw(i), -kGainLimit, kGainLimit); };
    const auto height = [&](int i) { return GetGraphPosFromGain(gain(i)); };
    const bool down = target > y0;
    // With a negative x the gain rises with the index, so a finger below the point means lower
    // indexes and one above it higher ones.
    const int step = down ? -1 : 1;
    // True while an index still lies beyond the limit that the drag is moving away from, so that
    // taking it would leave the point where it is.
    const auto pinned = [&](int i) { return down ? raw(i) > kGainLimit : raw(i) < -kGainLimit; };
    const auto reaches = [&](int i)
    { return down ? (gain(i) <= -kGainLimit || target <= height(i)) : (gain(i) >= kGainLimit || target >= height(i)); };
    // Whether any index looked at would move the point at all.
    bool moves = false;
    int walked = 0;
    int i = i0 + step;
    // Passes over such indexes. For x = -60, slopes of 0.5, 0.3 and 0.2 give 30, 18 and 12 dB: the
    // first two both show as 15 dB, and the walk stops at the third. Equal neighbouring slopes
    // mark the end of the table. The step count runs on into the next loop, so both share one
    // limit.
    while (pinned(i) && slope(i + step) != slope(i) && walked++ < kLongestWalk)
    {
        moves = moves || height(i) != y0;
        i += step;
    }
    int previous = i0;
    // The starting height, not that of the last index passed over; the halfway point is thus
    // measured from where the point is seen now.
    double previousY = y0;
    int candidate = i;
    moves = moves || height(candidate) != y0;
    // Goes on until the candidate has reached the finger or the gain limit, keeping the index
    // before it so that the finger ends up between the two.
    while (!reaches(candidate) && walked++ < kLongestWalk)
    {
        // Asked before stepping. At the end of the table one more step is taken and the walk
        // stops, as further indexes would not change the gain.
        const bool tableEnds = slope(candidate + step) == slope(candidate);
        previous = candidate;
        previousY = height(candidate);
        candidate += step;
        moves = moves || height(candidate) != y0;
        if (tableEnds)
        {
            break;
        }
    }
    if (!moves)
    {
        // However far the finger goes, no index moves the point: nothing to send.
        return;
    }
    int result = previous;
    if (band->mStaticGain != gain(candidate))
    {
        // Takes the nearer of the two. Dragging down between heights 100 and 110, the middle is
        // 105: a target of 106 gives the candidate, 104 the index before it.
        const double middle = (previousY + height(candidate)) / 2.0;
        const bool beyond = down ? target > middle : target < middle;
        result = beyond ? candidate : previous;
    }
    const sZezovuParameterType range = cDynamicsProgramDefines::GetParameterType(eZezovuParamType(15));
    // The walk may leave the parameter's range, so the index is brought back into it before the
    // unsigned conversion below.
    const int sent = std::clamp(result, int(range.mMinimum), int(range.mMaximum));
    // Compared with the index last given through SetRatioG, which is not changed here; until the
    // answer arrives, further moves may send the same index again.
    if (sent != band->mCutBoostIndex)
    {
        mDriver->DynEQCutBoostDragged(band->mBand, UWORD(sent));
    }
}
