/*
 * Draws the response and live gain change of each band over a cached scale, and lets a finger or
 * the mouse drag a band's frequency. The setters store parameters and set dirty flags; paintEvent
 * then does the outstanding work in a fixed order: scale and column tables, static gain, response,
 * curves. Touch and mouse input share BeginGesture and UpdateGesture, which move the selected band
 * and report its frequency to the driver. Both axes are linear, in frequency codes and in dB, and
 * depend on the size taken in InitBasedOnSize.
 */
#include "Common/TouchScreen/FXUnits/DynEQWidget.h"

#include "Common/TouchScreen/FXUnits/DynEQFreqDriver.h"
#include "Common/TouchScreen/FXUnits/DynEQMeterNetObject.h"

#include "AES-Standards/GainConvert.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/UIUtility.h"

#include <QFontMetrics>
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
    QColor mAlpha;
};

// One row per band, indexed by band number: the ring, the band's own curve, and the fill of its
// dynamic curve.
constexpr sBandColours kBandColours[cDynEQWidget::kNumberOfBands] = {
    {cDynEQWidget::BAND_0_DRAGPOINT_COLOR, cDynEQWidget::BAND_0_LINE_COLOR, cDynEQWidget::BAND_0_ALPHA_COLOR},
    {cDynEQWidget::BAND_1_DRAGPOINT_COLOR, cDynEQWidget::BAND_1_LINE_COLOR, cDynEQWidget::BAND_1_ALPHA_COLOR},
    {cDynEQWidget::BAND_2_DRAGPOINT_COLOR, cDynEQWidget::BAND_2_LINE_COLOR, cDynEQWidget::BAND_2_ALPHA_COLOR},
    {cDynEQWidget::BAND_3_DRAGPOINT_COLOR, cDynEQWidget::BAND_3_LINE_COLOR, cDynEQWidget::BAND_3_ALPHA_COLOR},
};

constexpr double kTwoPi = 6.283185308;
constexpr double kPi = 3.141592654;
// A dynamic curve stays inside the graph's 16 dB.
constexpr double kDynamicLimit = 15.0;

// Differs, or either is not a number.
bool Differs(double stored, double value)
{
    return std::isnan(stored) || std::isnan(value) || stored != value;
}
} // namespace

cDynEQWidget::cDynEQWidget(iDynEQFreqDriver* driver, const char* name, eDynEQModes mode,
                           const sGraphStyleData* style, const sGainFreqGraphLineDataWithLegend* lineData,
                           QWidget* parent)
    : QWidget(parent), mpFreqDriver(driver), mMode(mode), mStyleData(*style), mLineData(*lineData)
{
    setStyleSheet(QStringLiteral("background-color: rgb(77, 77, 79);"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    InitBasedOnNumberOfBands();
    // Both codes are needed before SetRange, which places the band's edges by dividing by their
    // difference.
    mMinFreqUWORD = FreqToUWORD(mMinFreq);
    mMaxFreqUWORD = FreqToUWORD(mMaxFreq);
    for (int band = 0; band < mNumberOfBands; ++band)
    {
        mpBands[band]->SetRange(kBandMinFreq, kBandMaxFreq, kBandMinGain, kBandMaxGain);
        const sBandColours& colours = kBandColours[band];
        mpBands[band]->SetColours(colours.mDragPoint, colours.mLine, colours.mAlpha);
    }
    InitBasedOnSize();
    {
        // No meter message reaches the object half made.
        cSyscallMessagesPollLocker pollLock;
        mpMeterNetObject = new cDynEQMeterNetObject(name, mNumberOfBands, this);
    }
    // Without this attribute Qt sends the widget no touch events.
    setAttribute(Qt::WA_AcceptTouchEvents);
}

cDynEQWidget::~cDynEQWidget()
{
    // First, and under the lock: no meter message runs while it goes, none reaches the graph after.
    cSyscallMessagesPollLocker pollLock;
    delete mpMeterNetObject;
    mpMeterNetObject = nullptr;
}

void cDynEQWidget::InitBasedOnNumberOfBands()
{
    mpBands.reset(new std::unique_ptr<cDynEQBand>[mNumberOfBands]);
    for (int band = 0; band < mNumberOfBands; ++band)
    {
        mpBands[band] = std::make_unique<cDynEQBand>(this, band);
    }
}

void cDynEQWidget::InitBasedOnSize()
{
    mWidth = width();
    mHeight = height();
    // Set before the bands are resized, because they place their curves and rings with it. A
    // height of 320 pixels over 32 dB gives 10 pixels per dB.
    mPixelsPerdB = mHeight / (mMaxGain - mMinGain);
    mZeroGainY = GetGraphPosFromGain(0.0);
    for (int band = 0; band < mNumberOfBands; ++band)
    {
        mpBands[band]->SetPixelWidth(mWidth);
    }
}

bool cDynEQWidget::IsBandValid(int band, const char* what) const
{
    if (band >= 0 && band < mNumberOfBands)
    {
        return true;
    }
    DEBUG_ERR_TRACE("Band out of range! %sBand: %d", what, band);
    return false;
}

cDynEQBand* cDynEQWidget::GetBand(int band) const
{
    // Unlike IsBandValid, this traces nothing for a band out of range; the caller must expect
    // null.
    return band >= 0 && band < mNumberOfBands ? mpBands[band].get() : nullptr;
}

void cDynEQWidget::SetAboveBelow(int band, bool above)
{
    if (!IsBandValid(band, "AboveBelow "))
    {
        return;
    }
    cDynEQBand* const b = mpBands[band].get();
    if (b->mAboveBelow == above)
    {
        return;
    }
    b->mAboveBelow = above;
    // Above or below mode enters only the static gain. The response per column does not depend on
    // it, so it is not marked for recalculation; the same holds for ratio and threshold.
    b->SetStaticGainCalculationDirty();
    RequestRepaint();
}

void cDynEQWidget::SetRatioG(int band, double ratioG)
{
    if (!IsBandValid(band, "RatioG "))
    {
        return;
    }
    cDynEQBand* const b = mpBands[band].get();
    if (!Differs(b->mRatioG, ratioG))
    {
        return;
    }
    b->mRatioG = ratioG;
    b->SetStaticGainCalculationDirty();
    RequestRepaint();
}

void cDynEQWidget::SetThreshdBFS(int band, double threshold)
{
    if (!IsBandValid(band, "ThreshdBFS "))
    {
        return;
    }
    cDynEQBand* const b = mpBands[band].get();
    if (!Differs(b->mThreshdBFS, threshold))
    {
        return;
    }
    b->mThreshdBFS = threshold;
    b->SetStaticGainCalculationDirty();
    RequestRepaint();
}

void cDynEQWidget::SetFreq(int band, UWORD freq)
{
    if (!IsBandValid(band, ""))
    {
        return;
    }
    cDynEQBand* const b = mpBands[band].get();
    b->SetFreq(freq);
    // The ring goes where the frequency given says, until the next resize or drag.
    b->SetDragPointX(GetGraphPosFromFreq(freq), false);
    RequestSPlaneCalculation(b, true);
}

void cDynEQWidget::SetEQTypeAndQ(int band, cDynEQBand::eDynEQBandType type, int q)
{
    if (!IsBandValid(band, ""))
    {
        return;
    }
    cDynEQBand* const b = mpBands[band].get();
    b->SetEQType(type);
    b->mQ = q;
    // Asked for again because the quality factor is stored after SetEQType made its own request.
    // Both requests set the same flag.
    RequestSPlaneCalculation(b, true);
}

void cDynEQWidget::SetEQBandIn(int band, bool in)
{
    if (!IsBandValid(band, "BandIn "))
    {
        return;
    }
    cDynEQBand* const b = mpBands[band].get();
    if (b->mEQBandIn == in)
    {
        return;
    }
    b->mEQBandIn = in;
    RequestRepaint();
}

void cDynEQWidget::SetBypass(bool bypass)
{
    // Bypass changes only colours and painting order; the curves of all bands are still kept up to
    // date.
    mBypass = bypass;
    RequestRepaint();
}

void cDynEQWidget::SelectBand(cDynEQBand* band)
{
    // Points to a band owned by mpBands, or is null for no selection, in which case UpdateGesture
    // ignores moves.
    mpSelectedBand = band;
    RequestRepaint();
}

void cDynEQWidget::RequestSPlaneCalculation(cDynEQBand* band, bool update)
{
    // With update false the flag simply waits for the next paint, whatever causes it.
    band->mSPlaneCalculationDirty = true;
    if (update)
    {
        RequestRepaint();
    }
}

void cDynEQWidget::RequestRepaint() { cDrawingUtility::Update(this); }

void cDynEQWidget::UpdateScale()
{
    mScaleDirty = true;
    RequestRepaint();
}

double cDynEQWidget::GetGraphPosFromFreq(UWORD freq) const
{
    // Codes from 10000 to 30000 over 400 pixels put code 15000 at x = 100. A code outside the
    // graph's range gives a position outside the widget. The product fits an int for widths up to
    // 32768, since two codes differ by at most 65535.
    const int product = (int(freq) - int(mMinFreqUWORD)) * mWidth;
    return double(product) / double(int(mMaxFreqUWORD) - int(mMinFreqUWORD));
}

UWORD cDynEQWidget::GetFreqFromGraphPos(double x) const
{
    if (mWidth <= 0)
    {
        return mMinFreqUWORD;
    }
    return UWORD(int(mMinFreqUWORD + (mMaxFreqUWORD - mMinFreqUWORD) * x / mWidth));
}

UWORD cDynEQWidget::GetFreqFromGraphPos(const cDynEQBand* band) const
{
    // At or past an edge the exact limit is returned, because the edge pixels were cut to whole
    // numbers. With codes 10000 to 30000 over 400 pixels, a lower limit of 10535 lies at 10.7 and
    // is kept as 10, which would map back to 10500, below the limit.
    if (band->mDragPointX <= band->mRangeLeft)
    {
        return band->mRangeMinFreq;
    }
    if (band->mDragPointX >= band->mRangeRight || mWidth <= 0)
    {
        return band->mRangeMaxFreq;
    }
    return UWORD(int(mMinFreqUWORD + band->mDragPointX * (mMaxFreqUWORD - mMinFreqUWORD) / mWidth));
}

// Takes dB, and the top row is the highest gain.
double cDynEQWidget::GetGraphPosFromGain(double gain) const { return (mMaxGain - gain) * mPixelsPerdB; }

// Returns 1/256 dB, whereas GetGraphPosFromGain takes dB; a round trip must divide by 256. A graph
// without height answers with its highest gain.
double cDynEQWidget::GetGainFromGraphPos(double y) const
{
    if (mPixelsPerdB <= 0.0)
    {
        return mMaxGain * 256.0;
    }
    return (mMaxGain - y / mPixelsPerdB) * 256.0;
}

void cDynEQWidget::UpdateStaticGainCalculation(cDynEQBand* band)
{
    {
        // The flag is cleared and the gain computed under the mutex that
        // SetStaticGainCalculationDirty also takes, so a change marked meanwhile sets the flag
        // again afterwards and is not lost.
        QMutexLocker lock(&band->mStaticGainMutex);
        if (!band->mStaticGainCalculationDirty)
        {
            return;
        }
        band->mStaticGainCalculationDirty = false;
        // In above mode the gain change at 0 dBFS, in below mode at -80 dBFS, with the opposite sign.
        const double x = band->mRatioG * (band->mAboveBelow ? band->mThreshdBFS : -80.0 - band->mThreshdBFS);
        if (x < -kDynamicLimit)
        {
            band->mStaticGain = kDynamicLimit;
        }
        else if (x > kDynamicLimit)
        {
            band->mStaticGain = -kDynamicLimit;
        }
        else
        {
            band->mStaticGain = -x;
        }
        band->mBandCurveDirty = true;
    }
    // Done after the block so that the static gain mutex is released before the drag point mutex
    // is taken.
    band->SetDragPointY(GetGraphPosFromGain(band->mStaticGain));
}

// Fills in, per pixel column, a response of magnitude 1 whose phase alone shapes the curve.
// CalculateCurve turns a value of 1 into 0 dB and a value of -1 into the full gain. The high shelf
// runs from 1 at low frequencies towards -1 at high ones, the low shelf the other way, and the
// bell reaches -1 at its centre frequency.
void cDynEQWidget::UpdateSPlaneCalculation(cDynEQBand* band)
{
    band->mSPlaneCalculationDirty = false;
    const double w0 = kTwoPi * UWORDToFreq(band->mFreq);
    // A quality factor below 1/256 has no response; it takes the smallest one.
    const double q = std::max(band->mQ, 1) / 256.0;
    // The band's arrays are sized by SetPixelWidth and the frequency tables by CreateScale, so
    // only columns that both widths cover are touched.
    const int columns = std::min(mWidth, band->mPixelWidth);
    using tComplex = std::complex<double>;
    for (int i = 0; i < columns && mpOmega != nullptr; ++i)
    {
        const double w = mpOmega[size_t(i)];
        const double w2 = mpOmegaSquared[size_t(i)];
        tComplex h;
        switch (band->mEQType)
        {
        case cDynEQBand::DYNEQ_HIGH_SHELF:
            h = tComplex(w0, -w) / tComplex(w0, w);
            break;
        case cDynEQBand::DYNEQ_LOW_SHELF:
            h = tComplex(-w0, w) / tComplex(w0, w);
            break;
        case cDynEQBand::DYNEQ_BELL:
        default:
            h = tComplex(w0 * w0 - w2, -(w0 / q) * w) / tComplex(w0 * w0 - w2, (w0 / q) * w);
            break;
        }
        band->mpSPlane[size_t(i)] = h;
    }
}

// Mixes the stored response with a gain and writes pixel positions, not dB. The response does not
// contain the gain, so a new gain needs only this step. The static and the dynamic curve share it.
void cDynEQWidget::CalculateCurve(const cDynEQBand* band, double gain, double* target) const
{
    const double g = std::pow(10.0, gain / 20.0);
    const int columns = std::min(mWidth, band->mPixelWidth);
    for (int i = 0; i < columns; ++i)
    {
        const double a = band->mpSPlane[size_t(i)].real();
        const double b = band->mpSPlane[size_t(i)].imag();
        // A response of -1 leaves g alone, so 6 dB draws at 6 dB; a response of 1 leaves 1, which
        // is 0 dB whatever the gain.
        const double re = (1.0 - a) * g * 0.5 + (a + 1.0) * 0.5;
        const double im = (0.0 - b) * g * 0.5 + (b + 0.0) * 0.5;
        const double m = std::hypot(re, im);
        // The logarithm of zero is minus infinity, which would give no usable pixel position.
        const double level = m == 0.0 ? -80.0 : 20.0 * std::log10(m);
        target[i] = GetGraphPosFromGain(level);
    }
}

void cDynEQWidget::CalculateBand(cDynEQBand* band)
{
    band->mBandCurveDirty = false;
    CalculateCurve(band, band->mStaticGain, band->mpBandCurve.get());
}

void cDynEQWidget::CalculateDynamics(cDynEQBand* band)
{
    // The meter counts in 1/256 dB: 1536 is 6 dB, and 5120, which is 20 dB, is held at 15.
    const double gain = std::clamp(band->mMeterValue / 256.0, -kDynamicLimit, kDynamicLimit);
    CalculateCurve(band, gain, band->mpDynamicCurve.get());
}

// Paints the background, lines and legends once into a pixmap, and also rebuilds the per-column
// tables the curves need. mScaleDirty therefore covers those tables too, and must be set whenever
// the width changes.
void cDynEQWidget::CreateScale()
{
    mScaleDirty = false;
    mScalePixmap = QPixmap(size());
    mScalePixmap.fill(mStyleData.mBackgroundColour);
    QPainter painter(&mScalePixmap);
    painter.setFont(mStyleData.mFont.mFont);
    const QFontMetrics metrics(mStyleData.mFont.mFont);
    sFont& font = mStyleData.mFont;
    // Measured once and kept with the font; an ascent of 11 and a descent of 3 give a height of
    // 15.
    if (!font.mMetricsKnown)
    {
        font.mAscent = metrics.ascent();
        font.mDescent = metrics.descent();
        font.mHeight = font.mAscent + font.mDescent + 1;
        font.mMetricsKnown = true;
    }
    int legendWidth = 0;
    for (int n = 0; n < mLineData.mNumGainLegends; ++n)
    {
        legendWidth = std::max(legendWidth, metrics.horizontalAdvance(mLineData.mGainLegends[n].mText));
    }
    // The widest gain legend sets where the horizontal lines begin. paintEvent starts its 0 dB
    // line at the same place.
    mLabelAreaWidth = mStyleData.mMarginBeforeGainLabels + legendWidth + mStyleData.mMarginAfterGainLabels;
    const int bottom =
        mHeight - font.mHeight - mStyleData.mMarginAboveFreqLabels - mStyleData.mMarginBelowFreqLabels;

    const sGainFreqGraphLineData* const lines = mLineData.mLines;
    const auto drawSet = [&](const UWORD* freqs, int numFreqs, const int* gains, int numGains, QColor colour)
    {
        painter.setPen(QPen(colour, 1.0, Qt::SolidLine));
        for (int n = 0; n < numFreqs; ++n)
        {
            const double x = GetGraphPosFromFreq(freqs[n]);
            painter.drawLine(QPointF(x, 0.0), QPointF(x, bottom));
        }
        for (int n = 0; n < numGains; ++n)
        {
            const double y = GetGraphPosFromGain(gains[n]);
            painter.drawLine(QPointF(mLabelAreaWidth, y), QPointF(mWidth - 1, y));
        }
    };
    // Minor lines go first so that major ones lie on top where they cross. Without line data only
    // the legends are drawn.
    if (lines != nullptr)
    {
        drawSet(lines->mMinorFreqs, lines->mNumMinorFreqs, lines->mMinorGains, lines->mNumMinorGains,
                mStyleData.mMinorLineColour);
        drawSet(lines->mMajorFreqs, lines->mNumMajorFreqs, lines->mMajorGains, lines->mNumMajorGains,
                mStyleData.mMajorLineColour);
    }

    painter.setPen(mStyleData.mLabelColour);
    for (int n = 0; n < mLineData.mNumFreqLegends; ++n)
    {
        const sGraphLegend& legend = mLineData.mFreqLegends[n];
        const int textWidth = metrics.horizontalAdvance(legend.mText);
        // Centred on its frequency; the y given to drawText is the baseline, hence the descent is
        // taken off.
        painter.drawText(QPoint(int(GetGraphPosFromFreq(UWORD(legend.mPosition))) - textWidth / 2,
                                mHeight - font.mDescent - mStyleData.mMarginBelowFreqLabels),
                         legend.mText);
    }
    for (int n = 0; n < mLineData.mNumGainLegends; ++n)
    {
        const sGraphLegend& legend = mLineData.mGainLegends[n];
        const int textWidth = metrics.horizontalAdvance(legend.mText);
        // Right-aligned to the widest legend, with the baseline half an ascent below the gain's
        // line so that the text is centred on it.
        painter.drawText(QPoint(mStyleData.mMarginBeforeGainLabels + legendWidth - textWidth,
                                int(GetGraphPosFromGain(legend.mPosition) + font.mAscent / 2)),
                         legend.mText);
    }

    // One point per column plus two corners that bring the fill back along the 0 dB line. A width
    // of 3 gives x values 0, 1, 2, 2, 0.
    mNumberOfFillPoints = UWORD(std::max(mWidth, 0) + 2);
    mpFillX.reset(new int[mNumberOfFillPoints]);
    for (int i = 0; i < mWidth; ++i)
    {
        mpFillX[size_t(i)] = i;
    }
    mpFillX[size_t(mNumberOfFillPoints - 2)] = mWidth - 1;
    mpFillX[size_t(mNumberOfFillPoints - 1)] = 0;
    mpOmega.reset(new double[size_t(std::max(mWidth, 0))]);
    mpOmegaSquared.reset(new double[size_t(std::max(mWidth, 0))]);
    for (int i = 0; i < mWidth; ++i)
    {
        // Same mapping as GetFreqFromGraphPos, done once per column here so that a frequency drag
        // does not repeat the conversion for every column.
        const double f = UWORDToFreq(UWORD(int(mMinFreqUWORD + (mMaxFreqUWORD - mMinFreqUWORD) * double(i) / mWidth)));
        mpOmega[size_t(i)] = 2.0 * f * kPi;
        mpOmegaSquared[size_t(i)] = mpOmega[size_t(i)] * mpOmega[size_t(i)];
    }
}

void cDynEQWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    cDrawingUtility::SetHighQuality(painter);
    // Must come first: the response calculation below reads the frequency tables CreateScale
    // builds.
    if (mScaleDirty)
    {
        CreateScale();
    }
    painter.drawPixmap(0, 0, mScalePixmap);
    // The dirty flags are left set here, so the outstanding calculations happen once there is an
    // area to draw in.
    if (!HasDrawingArea())
    {
        return;
    }
    for (int n = 0; n < mNumberOfBands; ++n)
    {
        cDynEQBand* const band = mpBands[n].get();
        // Runs before the curves because it may set mBandCurveDirty, which is tested further down
        // in the same pass.
        if (band->mStaticGainCalculationDirty)
        {
            UpdateStaticGainCalculation(band);
        }
        // Kept in a local because UpdateSPlaneCalculation clears the flag, while the band's own
        // curve below still has to know.
        const bool dirty = band->mSPlaneCalculationDirty;
        // Zero during the start-up countdown, which leaves the dynamic curve flat on the 0 dB
        // line.
        const SWORD meter = mpMeterNetObject->GetMeterValue(UBYTE(n));
        if (dirty)
        {
            UpdateSPlaneCalculation(band);
            band->mMeterValue = meter;
            CalculateDynamics(band);
        }
        else if (meter != band->mMeterValue)
        {
            // A changed meter value affects only the dynamic curve; the response and the static
            // curve are reused.
            band->mMeterValue = meter;
            CalculateDynamics(band);
        }
        if (dirty || band->mBandCurveDirty)
        {
            CalculateBand(band);
        }
    }
    // Out bands first, each band's fill over its own line, so in bands lie on top.
    for (const bool in : {false, true})
    {
        // Two loops, so that all lines of a group are painted before its first fill.
        for (int n = 0; n < mNumberOfBands; ++n)
        {
            if ((!mBypass && mpBands[n]->mEQBandIn) == in)
            {
                PaintBandCurve(mpBands[n].get(), painter);
            }
        }
        for (int n = 0; n < mNumberOfBands; ++n)
        {
            if ((!mBypass && mpBands[n]->mEQBandIn) == in)
            {
                PaintBandDynamicCurve(mpBands[n].get(), painter);
            }
        }
    }
    // Drawn again because the fills cover the scale's own line at 0 dB.
    painter.setPen(QPen(mStyleData.mMajorLineColour, 1.0, Qt::SolidLine));
    painter.drawLine(QPointF(mLabelAreaWidth, mZeroGainY), QPointF(mWidth - 1, mZeroGainY));
    painter.setBrush(Qt::transparent);
    const double s = cScreenScaling::GetScalingFactor();
    // Rings come last, on top of everything, and are shown for bands that are out or bypassed as
    // well.
    for (int n = 0; n < mNumberOfBands; ++n)
    {
        const cDynEQBand* const band = mpBands[n].get();
        painter.setPen(QPen(band->mDragPointColour, 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.drawEllipse(QRectF(band->mDragPointX - 8.0 * s, band->mDragPointY - 8.0 * s, 16.0 * s, 16.0 * s));
    }
}

void cDynEQWidget::PaintBandCurve(cDynEQBand* band, QPainter& painter)
{
    const bool in = !mBypass && band->mEQBandIn;
    painter.setPen(QPen(in ? band->mLineColour : OUT_COLOUR, 1.0, Qt::SolidLine));
    const double* const curve = band->mpBandCurve.get();
    const int columns = std::min(mWidth, band->mPixelWidth);
    // Joins neighbouring columns, so n columns give n - 1 segments and a single column draws
    // nothing.
    for (int i = 0; i + 1 < columns; ++i)
    {
        painter.drawLine(QPointF(i, curve[i]), QPointF(i + 1, curve[i + 1]));
    }
}

void cDynEQWidget::PaintBandDynamicCurve(cDynEQBand* band, QPainter& painter)
{
    const int columns = std::min(mWidth, band->mPixelWidth);
    // The path reads two points beyond the last column, so the fill table must hold at least
    // columns + 2 entries.
    if (columns < 1 || mpFillX == nullptr || mNumberOfFillPoints < columns + 2)
    {
        return;
    }
    const bool in = !mBypass && band->mEQBandIn;
    const double* const curve = band->mpDynamicCurve.get();
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.moveTo(mpFillX[0], curve[0]);
    for (int i = 1; i < columns; ++i)
    {
        path.lineTo(mpFillX[size_t(i)], curve[i]);
    }
    // From the last column the outline drops to the 0 dB line, runs back to the left edge and
    // closes, so the area between curve and line is filled.
    path.lineTo(mpFillX[size_t(columns)], mZeroGainY);
    path.lineTo(mpFillX[size_t(columns + 1)], mZeroGainY);
    path.closeSubpath();
    painter.fillPath(path, in ? band->mAlphaColour : OUT_COLOUR_ALPHA);
}

void cDynEQWidget::BeginGesture(QPoint point)
{
    if (!HasDrawingArea())
    {
        return;
    }
    // A single band is taken wherever the touch lands, with no distance test.
    if (mNumberOfBands == 1)
    {
        mDragOffsetX = mpBands[0]->mDragPointX - point.x();
        SelectBand(mpBands[0].get());
        return;
    }
    int limit = int(32.0 * cScreenScaling::GetScalingFactor());
    cDynEQBand* candidate = nullptr;
    // From the top band down: of two at the same distance the higher one wins.
    for (int n = mNumberOfBands - 1; n >= 0; --n)
    {
        cDynEQBand* const band = mpBands[n].get();
        // The limit shrinks to the nearest distance so far. Starting at 32, distances of 20, 20
        // and 10 for bands 3, 2 and 1 select band 3, keep it against band 2, then choose band 1.
        const int delta = cUIUtility::GetLocationDelta(point, band->GetRect());
        if (delta < limit)
        {
            candidate = band;
        }
        limit = std::min(limit, delta);
    }
    if (candidate == nullptr)
    {
        // A touch away from all rings drops the selection, so the moves that follow change
        // nothing.
        if (mpSelectedBand != nullptr)
        {
            SelectBand(nullptr);
        }
        return;
    }
    // Keeps the ring from jumping under the finger: touching 5 pixels right of its centre stores
    // -5, which UpdateGesture adds to each new position.
    mDragOffsetX = candidate->mDragPointX - point.x();
    if (candidate != mpSelectedBand)
    {
        SelectBand(candidate);
    }
}

void cDynEQWidget::UpdateGesture(QPoint point)
{
    cDynEQBand* const band = mpSelectedBand;
    if (band == nullptr || !HasDrawingArea())
    {
        return;
    }
    // The order matters: the point is first held to the band's range, then the frequency is read
    // from it, then the driver is told the stored value. Only x is used, so vertical movement has
    // no effect.
    band->SetDragPointX(point.x() + mDragOffsetX, true);
    band->SetFreq(GetFreqFromGraphPos(band));
    if (mpFreqDriver != nullptr)
    {
        mpFreqDriver->FrequencyDraged(band->mBandIndex, band->mFreq);
    }
    RequestSPlaneCalculation(band, true);
}

bool cDynEQWidget::event(QEvent* event)
{
    switch (event->type())
    {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        // QWidget has no separate handler for touch events, so they are passed on from here.
        return touchEvent(static_cast<QTouchEvent*>(event));
    default:
        return QWidget::event(event);
    }
}

bool cDynEQWidget::touchEvent(QTouchEvent* event)
{
    bool qualified = false;
    QPoint position;
    for (const QTouchEvent::TouchPoint& point : event->touchPoints())
    {
        // While no finger is tracked every point qualifies and the last one in the list is kept;
        // afterwards only the point with the tracked id counts, so other fingers do not move the
        // band.
        if (!mTouchTracking || point.id() == mTrackedTouchId)
        {
            qualified = true;
            position = point.pos().toPoint();
            mTrackedTouchId = point.id();
        }
    }
    // Tracking ends when the tracked finger is no longer among the event's points.
    mTouchTracking = qualified;
    if (!qualified)
    {
        event->accept();
        return true;
    }
    switch (event->type())
    {
    case QEvent::TouchBegin:
        BeginGesture(position);
        // Qt sends the later updates of a touch only to a widget that accepted its beginning.
        event->accept();
        return true;
    case QEvent::TouchUpdate:
        UpdateGesture(position);
        event->accept();
        return true;
    case QEvent::TouchEnd:
        // The band stays selected until the next touch begins.
        mTouchTracking = false;
        return true;
    case QEvent::TouchCancel:
        return true;
    default:
        return QWidget::event(event);
    }
}

void cDynEQWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        BeginGesture(event->pos());
    }
}

void cDynEQWidget::mouseMoveEvent(QMouseEvent* event)
{
    // During a move button() names no button, so the held ones are read from buttons().
    if ((event->buttons() & Qt::LeftButton) != 0)
    {
        UpdateGesture(QPoint(qRound(event->localPos().x()), qRound(event->localPos().y())));
    }
}

void cDynEQWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        // Unlike the end of a touch, releasing the mouse clears the selection at once.
        SelectBand(nullptr);
    }
}

void cDynEQWidget::resizeEvent(QResizeEvent*)
{
    // Gives the bands new arrays and puts each ring back at its stored frequency and static gain,
    // within its range.
    InitBasedOnSize();
    // The pixmap and the column tables still have the old size; the next paint rebuilds them
    // before it calculates any response.
    mScaleDirty = true;
    RequestRepaint();
}
