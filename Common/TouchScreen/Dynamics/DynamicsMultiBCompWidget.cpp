/*
 * Holds the model behind a graph of two stacked panes and keeps its cached curves up to date.
 * Setters store values, raise dirty flags and request repaints; the update methods at the end do
 * the computing. UpdatePEQBBands has to come first: it refreshes the coefficients and samples of
 * the sections, from which a band's product, then its static gain and its potential gain curves
 * are built, each stage clearing its own flag and raising the next. mPEQBandMutex is held while
 * the band count, slope mode or section coefficients change; two more mutexes in each band cover
 * its gain stages.
 */
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompWidget.h"
#include "Common/TouchScreen/Dynamics/DynamicsImages.h"

#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompCrossOverWidget.h"
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompOverallGainCurveWidget.h"

#include "AES-Standards/GainConvert.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/ProjectFontManager.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/JVCCTextHover.h"

#include <QImage>
#include <QMutexLocker>
#include <QTouchEvent>

#include <algorithm>
#include <cmath>

namespace
{
// The row number is the ratio code that SetRatio takes and GetRatio returns, so moving or
// inserting a row changes the meaning of the codes. Row 22, for instance, is 2:1.
constexpr double kRatios[cDynamicsMultiBCompWidget::kNumberOfRatios] = {
    1,   1.025, 1.05, 1.075, 1.1, 1.125, 1.15, 1.175, 1.2, 1.25, 1.3, 1.35, 1.4, 1.45, 1.5, 1.55, 1.6, 1.65,
    1.7, 1.75,  1.8,  1.9,   2,   2.1,   2.2,  2.3,   2.4, 2.5,  2.6, 2.8,  3,   3.2,  3.4, 3.6,  3.8, 4,
    4.2, 4.4,   4.6,  4.8,   5,   5.2,   5.5,  6,     6.5, 7,    7.5, 8,    9,   10,   12,  16,   20};

// The owning band of each section, in the eight- and the twelve-section set.
constexpr UBYTE kMBC3SectionBands[cDynamicsMultiBCompWidget::MBC3_8PEQ_BANDS] = {0, 0, 1, 1, 1, 1, 3, 3};
// Band 1 owns sections 2 to 5: the high-pass pair at the first crossover and the low-pass pair at
// the second. The three-band set has no band 2, so the top band is number 3 in both layouts.
constexpr UBYTE kMBC4SectionBands[cDynamicsMultiBCompWidget::MBC4_12PEQ_BANDS] = {0, 0, 1, 1, 1, 1,
                                                                                  2, 2, 2, 2, 3, 3};
// The draggable make-up gain range, -6.5 to +18 dB in 1/256 dB.
constexpr SWORD kRangeMin = -1664;
constexpr SWORD kRangeMax = 4608;

sZezovuParameterType FreqType(int param)
{
    // Relies on the three frequency parameter types being consecutive, with param counting from 0.
    return cDynamicsProgramDefines::GetParameterType(eZezovuParamType(cDynamicsMultiBCompWidget::kFreq1Type + param));
}
double FreqMinHz(int param) { return UWORDToFreq(FreqType(param).mMinimum); }
double FreqMaxHz(int param) { return UWORDToFreq(FreqType(param).mMaximum); }
UWORD ClampFreq(int param, UWORD code)
{
    const sZezovuParameterType type = FreqType(param);
    return cDynamicsProgramDefines::RangeLimitValue(code, type.mMinimum, type.mMaximum);
}
// A code is rewritten only when its frequency moved.
void Rewrite(UWORD& code, double before, double after)
{
    // Exact comparison works here because std::min and std::max return an unmoved value bit for
    // bit. Its code is then left alone instead of going to Hz and back, which could shift it by a
    // rounding step.
    if (after != before)
    {
        code = FreqToUWORD(after);
    }
}
} // namespace

// 1 - 1 / ratio is the share of the threshold by which a 0 dB input is turned down. Ratio 4 gives
// 0.75, so a threshold of -12 dB means -9 dB; ratio 1 gives 0 and no reduction.
const double cDynamicsMultiBCompWidget::DYNAMCIS_MULTI_B_COMP_RATIO_LOOKUP[kNumberOfRatios] = {
#define R(i) 1.0 - 1.0 / kRatios[i]
    R(0),  R(1),  R(2),  R(3),  R(4),  R(5),  R(6),  R(7),  R(8),  R(9),  R(10), R(11), R(12), R(13),
    R(14), R(15), R(16), R(17), R(18), R(19), R(20), R(21), R(22), R(23), R(24), R(25), R(26), R(27),
    R(28), R(29), R(30), R(31), R(32), R(33), R(34), R(35), R(36), R(37), R(38), R(39), R(40), R(41),
    R(42), R(43), R(44), R(45), R(46), R(47), R(48), R(49), R(50), R(51), R(52),
#undef R
};

// The frequencies start at the minimum of their parameter types. Sections, bands and panes must
// all exist before InitBasedOnSize runs at the end, because it goes through them to hand out the
// sample width and place the drag points.
cDynamicsMultiBCompWidget::cDynamicsMultiBCompWidget(iDynamicsMultiBCompFreqDriver* freqDriver,
                                                     iDynamicsMultiBCompGainDriver* gainDriver, const char* name,
                                                     const sGraphStyleData* style,
                                                     const sGainFreqGraphLineDataWithLegend* lineData,
                                                     QWidget* parent)
    : QWidget(parent), mFreq1(FreqType(0).mMinimum), mFreq2(FreqType(1).mMinimum), mFreq3(FreqType(2).mMinimum)
{
    for (UBYTE i = 0; i < MBC3_8PEQ_BANDS; ++i)
    {
        mMBC3PEQBands[i] = std::make_unique<cDynamicsMultiBCompSPlanePEQBand>(i, kMBC3SectionBands[i]);
    }
    for (UBYTE i = 0; i < MBC4_12PEQ_BANDS; ++i)
    {
        mMBC4PEQBands[i] = std::make_unique<cDynamicsMultiBCompSPlanePEQBand>(i, kMBC4SectionBands[i]);
    }
    struct sBandSetup
    {
        const UBYTE* mFour;
        UBYTE mFourLength;
        const UBYTE* mThree;
        UBYTE mThreeLength;
        QColor mColour;
        QColor mTop;
        QColor mBottom;
    };
    // Rows follow the band number. A band carries one section list for each layout, so a switch
    // between three and four bands needs no new band objects.
    const sBandSetup setups[ZEZOVU_MBC_BAND_COUNT] = {
        {MBC4_BAND_0_SUB_BANDS, MBC4_BAND_0_SUB_BANDS_LENGTH, MBC3_BAND_0_SUB_BANDS, MBC3_BAND_0_SUB_BANDS_LENGTH,
         MBC_BAND_0_COLOR, MBC_BAND_0_POLY_COLOR_TOP, MBC_BAND_0_POLY_COLOR_BOTTOM},
        {MBC4_BAND_1_SUB_BANDS, MBC4_BAND_1_SUB_BANDS_LENGTH, MBC3_BAND_1_SUB_BANDS, MBC3_BAND_1_SUB_BANDS_LENGTH,
         MBC_BAND_1_COLOR, MBC_BAND_1_POLY_COLOR_TOP, MBC_BAND_1_POLY_COLOR_BOTTOM},
        {MBC4_BAND_2_SUB_BANDS, MBC4_BAND_2_SUB_BANDS_LENGTH, MBC3_BAND_2_SUB_BANDS, MBC3_BAND_2_SUB_BANDS_LENGTH,
         MBC_BAND_2_COLOR, MBC_BAND_2_POLY_COLOR_TOP, MBC_BAND_2_POLY_COLOR_BOTTOM},
        {MBC4_BAND_3_SUB_BANDS, MBC4_BAND_3_SUB_BANDS_LENGTH, MBC3_BAND_3_SUB_BANDS, MBC3_BAND_3_SUB_BANDS_LENGTH,
         MBC_BAND_3_COLOR, MBC_BAND_3_POLY_COLOR_TOP, MBC_BAND_3_POLY_COLOR_BOTTOM},
    };
    for (UBYTE b = 0; b < ZEZOVU_MBC_BAND_COUNT; ++b)
    {
        const sBandSetup& s = setups[b];
        mMBCBands[b] = std::make_unique<cDynamicsMultiBCompBand>(this, s.mFour, s.mFourLength, s.mThree,
                                                                 s.mThreeLength, eZezovuMBCBandSubType(b));
        mMBCBands[b]->SetRange(kRangeMin, kRangeMax);
        mMBCBands[b]->SetColours(s.mColour, s.mColour, s.mTop, s.mBottom);
    }
    mCrossOverWidget = new cDynamicsMultiBCompCrossOverWidget(freqDriver, this, style, lineData);
    mOverallGainCurveWidget = new cDynamicsMultiBCompOverallGainCurveWidget(gainDriver, this, style, lineData, name);
    InitBasedOnSize();
}

// The sections and bands go with their arrays; the panes with the QWidget tree.
cDynamicsMultiBCompWidget::~cDynamicsMultiBCompWidget() = default;

cJVCCTextHover* cDynamicsMultiBCompWidget::CreateTextHover(const cJVCCFormat* format, QWidget* area)
{
    // Without a font manager instance the hover gets a default style, so the graph can still be
    // built.
    const sFontStyle value = cFontManager::HasInstance() ? cFontManager::Instance()->mStyle12White : sFontStyle();
    const sFontStyle units =
        cProjectFontManager::HasInstance() ? cProjectFontManager::Instance()->GetFontStyle(0) : sFontStyle();
    return new cJVCCTextHover(value, units, format, area);
}

// While no touch is followed every point qualifies, so the last one in the event wins; after that
// only the same id does. With points 3 and 5 in the first event, 5 is taken and 3 is ignored from
// then on. If the followed id is absent, the touch is dropped, position stays untouched and the
// next event may take any point.
bool cDynamicsMultiBCompWidget::PickTouchPoint(const QTouchEvent* event, int& touchId, bool& touchActive,
                                               QPoint& position)
{
    const QTouchEvent::TouchPoint* taken = nullptr;
    for (const QTouchEvent::TouchPoint& point : event->touchPoints())
    {
        if (!touchActive || point.id() == touchId)
        {
            taken = &point;
        }
    }
    touchActive = taken != nullptr;
    if (taken == nullptr)
    {
        return false;
    }
    touchId = taken->id();
    position = QPoint(qRound(taken->pos().x()), qRound(taken->pos().y()));
    return true;
}

QImage cDynamicsMultiBCompWidget::HollowCentreImage()
{
    // The catalogue's 16 x 16 ring, asked each time: the catalogue is rebuilt with the image caches.
    return cDynamicsImages::Instance().GetZezovuTFTHollowCentre16();
}

// ---------------------------------------------------------------- geometry

void cDynamicsMultiBCompWidget::resizeEvent(QResizeEvent*)
{
    Resizeing();
    RepaintChildren();
}

void cDynamicsMultiBCompWidget::Resizeing()
{
    // The lower pane gets whatever the truncation leaves, so no pixel row is lost: a height of 401
    // splits into 300 and 101. Both geometries must be set before InitBasedOnSize, which reads the
    // pane heights for its scales.
    const int top = int(height() * 0.75);
    mOverallGainCurveWidget->setGeometry(0, 0, width(), top);
    mCrossOverWidget->setGeometry(0, top, width(), height() - top);
    InitBasedOnSize();
    {
        QMutexLocker locker(&mPEQBandMutex);
        // SetPixelWidth has just zeroed the responses without touching their flags, so without
        // this the curves would be drawn from zeros. The set not in use is marked later, when
        // SetNumberOfActiveBands switches to it.
        MarkActiveSectionsDirty();
    }
    mCrossOverWidget->SetScaleDirty();
    mOverallGainCurveWidget->SetScaleDirty();
}

void cDynamicsMultiBCompWidget::InitBasedOnSize()
{
    // One column more than the width, so that even a widget of width 0 has a sample and the
    // division by mPixelWidth below is defined.
    mPixelWidth = UWORD(width() + 1);
    mCrossOverPixelsPerDB = mCrossOverWidget->height() / 6.0;
    mOverallGainCurvePixelsPerDB = mOverallGainCurveWidget->height() / 44.0;
    mOmega.reset(new double[mPixelWidth]);
    mOmegaSquared.reset(new double[mPixelWidth]);
    for (int i = 0; i < mPixelWidth; ++i)
    {
        // Columns are evenly spaced in frequency code, not in Hz, which matches the positions that
        // UpdateFreqPositions gives the crossovers.
        const UWORD code = UWORD(AES_FREQ_MIN + (i * (AES_FREQ_MAX - AES_FREQ_MIN)) / int(mPixelWidth));
        const double f = UWORDToFreq(code);
        mOmega[i] = (f + f) * 3.141592654;
        mOmegaSquared[i] = mOmega[i] * mOmega[i];
    }
    // Sections, bands and the curve pane must all get the same width, because the per-column loops
    // further down index several of these arrays with one counter.
    for (const auto& section : mMBC3PEQBands)
    {
        section->SetPixelWidth(mPixelWidth);
    }
    for (const auto& section : mMBC4PEQBands)
    {
        section->SetPixelWidth(mPixelWidth);
    }
    for (const auto& band : mMBCBands)
    {
        band->SetPixelWidth(mPixelWidth);
    }
    mOverallGainCurveWidget->SetPixelWidth(mPixelWidth);
    UpdateFreqPositions(true);
}

void cDynamicsMultiBCompWidget::UpdateFreqPositions(bool updateSections)
{
    const double n = mPixelWidth;
    const double span = AES_FREQ_MAX - AES_FREQ_MIN;
    // Crossover positions in columns; a band's drag point goes halfway between its two edges. With
    // x1 = 200, x2 = 500, x3 = 800 and 1001 columns the four points land on 100, 350, 650 and 900.
    // With three bands, band 1 reaches from x1 to x3 and its point lands on 500.
    const int x1 = int(((int(mFreq1) - AES_FREQ_MIN) * n) / span);
    const int x2 = int(((int(mFreq2) - AES_FREQ_MIN) * n) / span);
    const int x3 = int(((int(mFreq3) - AES_FREQ_MIN) * n) / span);
    const int nx = mPixelWidth;
    mMBCBands[0]->SetDragPointX(x1 / 2);
    if (mThreeBands)
    {
        mMBCBands[1]->SetDragPointX(x1 + (x3 - x1) / 2);
    }
    else
    {
        mMBCBands[1]->SetDragPointX(x1 + (x2 - x1) / 2);
        mMBCBands[2]->SetDragPointX(x2 + (x3 - x2) / 2);
    }
    mMBCBands[3]->SetDragPointX(x3 + (nx - x3) / 2);
    for (UBYTE b = 0; b < ZEZOVU_MBC_BAND_COUNT; ++b)
    {
        if (IsBandActive(b))
        {
            mOverallGainCurveWidget->UpdateTextHover(eZezovuMBCBandSubType(b), true);
        }
    }
    mCrossOverWidget->SetFreqDragPoints(x1, x2, x3);
    mCrossOverWidget->SetFreqValues(mFreq1, mFreq2, mFreq3, !updateSections);
    // SetBandFreqs stops here, as it moves the sections of a single crossover by itself.
    if (!updateSections)
    {
        return;
    }
    // The lock is taken here, so callers must not be holding it when they ask for the sections to
    // be updated.
    QMutexLocker locker(&mPEQBandMutex);
    if (mThreeBands)
    {
        // With three bands the second crossover is not used: its frequency is stored but reaches
        // no section.
        SetSectionFreqs(0, 4, mFreq1);
        SetSectionFreqs(4, 4, mFreq3);
    }
    else
    {
        SetSectionFreqs(0, 4, mFreq1);
        SetSectionFreqs(4, 4, mFreq2);
        SetSectionFreqs(8, 4, mFreq3);
    }
}

void cDynamicsMultiBCompWidget::SetSectionFreqs(UBYTE first, UBYTE count, UWORD code)
{
    // The caller holds mPEQBandMutex and keeps first + count within the active set, since
    // GetSection returns null beyond it and the result is not tested.
    for (UBYTE i = first; i < first + count; ++i)
    {
        GetSection(mThreeBands, i)->SetFreq(code);
    }
}

void cDynamicsMultiBCompWidget::MarkActiveSectionsDirty()
{
    // Needs mPEQBandMutex held by the caller, because both the band count and the section flags
    // are touched.
    const UBYTE count = mThreeBands ? MBC3_8PEQ_BANDS : MBC4_12PEQ_BANDS;
    for (UBYTE i = 0; i < count; ++i)
    {
        GetSection(mThreeBands, i)->SetSPlaneStructDirty();
    }
}

// The layout is an argument, not read from mThreeBands, so that UpdatePEQBBands can go on with the
// layout it saw under the lock.
cDynamicsMultiBCompSPlanePEQBand* cDynamicsMultiBCompWidget::GetSection(bool threeBands, UBYTE index) const
{
    if (threeBands)
    {
        return index < MBC3_8PEQ_BANDS ? mMBC3PEQBands[index].get() : nullptr;
    }
    return index < MBC4_12PEQ_BANDS ? mMBC4PEQBands[index].get() : nullptr;
}

// Inverse of GetGraphPosFromFreq. x is expected in 0 to n, where 0 gives AES_FREQ_MIN and n gives
// AES_FREQ_MAX; a graph of no width answers with the minimum instead of dividing by zero.
UWORD cDynamicsMultiBCompWidget::GetFreqFromGraphPos(int x, int n)
{
    if (n == 0)
    {
        return AES_FREQ_MIN;
    }
    return UWORD(AES_FREQ_MIN + x * (AES_FREQ_MAX - AES_FREQ_MIN) / n);
}

double cDynamicsMultiBCompWidget::GetGraphPosFromFreq(int code, int n)
{
    return double((code - AES_FREQ_MIN) * n) / double(AES_FREQ_MAX - AES_FREQ_MIN);
}

// Magnitude with the larger part factored out, so that squaring very large or very small values
// neither overflows nor vanishes. For 3 and 4 the ratio is 0.75 and the result 4 * sqrt(1.5625) =
// 5. The zero test avoids 0 / 0.
double cDynamicsMultiBCompWidget::ComplexAbs(double re, double im)
{
    if (re == 0.0 && im == 0.0)
    {
        return 0.0;
    }
    const double a = std::fabs(re);
    const double b = std::fabs(im);
    if (a >= b)
    {
        const double r = im / re;
        return a * std::sqrt(r * r + 1.0);
    }
    const double r = re / im;
    return b * std::sqrt(r * r + 1.0);
}

// ---------------------------------------------------------------- crossovers

void cDynamicsMultiBCompWidget::RangeLimitThreeBandFreqs(eDynMBCFreqParam param, UWORD& freq1, UWORD& freq3) const
{
    const double B = MBC_HIGHER_FREQ_BARRIER;
    const double b = MBC_LOWER_FREQ_BARRIER;
    const double L = UWORDToFreq(freq1);
    const double H = UWORDToFreq(freq3);
    if (param == DYN_MBC_FREQ_1 && B * L > H)
    {
        // The dragged crossover pushes the other one up, and is itself held back only when that
        // one reaches its maximum. Taking factors of 2 and 0.5 as an illustration, freq1 at 1000
        // Hz pushes freq3 from 1500 to 2000; were the maximum 1600, freq3 would stop there and
        // freq1 would drop to 800.
        const double h = std::min(FreqMaxHz(2), B * L);
        const double l = std::min(b * h, L);
        Rewrite(freq3, H, h);
        Rewrite(freq1, L, l);
    }
    else if (param == DYN_MBC_FREQ_3 && L > b * H)
    {
        // The same downwards: freq1 gives way as far as its minimum, and then freq3 is kept the
        // required distance above it.
        const double l = std::max(FreqMinHz(0), b * H);
        const double h = std::max(B * l, H);
        Rewrite(freq1, L, l);
        Rewrite(freq3, H, h);
    }
}

void cDynamicsMultiBCompWidget::RangeLimitFourBandFreqs(eDynMBCFreqParam param, UWORD& freq1, UWORD& freq2,
                                                        UWORD& freq3) const
{
    const double B = MBC_HIGHER_FREQ_BARRIER;
    const double b = MBC_LOWER_FREQ_BARRIER;
    const double L = UWORDToFreq(freq1);
    const double M = UWORDToFreq(freq2);
    const double H = UWORDToFreq(freq3);
    switch (param)
    {
    case DYN_MBC_FREQ_1:
        if (B * L > M)
        {
            // The push runs upwards through both neighbours, and any shortage at the top is passed
            // back down. With factors of 2 and 0.5 and codes for 1000, 1500 and 3000 Hz, freq2
            // wants 2000 and freq3 then 4000. If freq3 could go no higher than 3600, freq2 would
            // settle at 1800 and freq1 at 900.
            double m = std::min(FreqMaxHz(1), B * L);
            if (B * m > H)
            {
                const double h = std::min(FreqMaxHz(2), B * m);
                m = std::min(b * h, m);
                Rewrite(freq3, H, h);
            }
            const double l = std::min(b * m, L);
            Rewrite(freq2, M, m);
            Rewrite(freq1, L, l);
        }
        break;
    case DYN_MBC_FREQ_2:
        // The middle crossover pushes one neighbour per call, and the lower one is checked first.
        if (L > b * M)
        {
            const double l = std::max(FreqMinHz(0), b * M);
            const double m = std::max(B * l, M);
            Rewrite(freq1, L, l);
            Rewrite(freq2, M, m);
        }
        else if (B * M > H)
        {
            const double h = std::min(FreqMaxHz(2), B * M);
            const double m = std::min(b * h, M);
            Rewrite(freq3, H, h);
            Rewrite(freq2, M, m);
        }
        break;
    case DYN_MBC_FREQ_3:
        if (M > b * H)
        {
            // Mirror image of the first case: freq2 and then freq1 are pushed down, and a minimum
            // reached on the way lifts freq2 and freq3 again. freq3 is worked out last because it
            // depends on the final value of freq2.
            double m = std::max(FreqMinHz(1), b * H);
            if (L > b * m)
            {
                const double l = std::max(FreqMinHz(0), b * m);
                m = std::max(B * l, m);
                Rewrite(freq1, L, l);
            }
            const double h = std::max(B * m, H);
            Rewrite(freq2, M, m);
            Rewrite(freq3, H, h);
        }
        break;
    default:
        break;
    }
}

UWORD cDynamicsMultiBCompWidget::SetBandFreqs(eDynMBCFreqParam param, UWORD freq1, UWORD freq2, UWORD freq3)
{
    if (mThreeBands)
    {
        RangeLimitThreeBandFreqs(param, freq1, freq3);
    }
    else
    {
        RangeLimitFourBandFreqs(param, freq1, freq2, freq3);
    }
    // The clamp also covers codes that the spacing rules left alone, such as freq2 with three
    // bands. Therefore the value returned to the caller can differ from the one passed in.
    mFreq1 = ClampFreq(0, freq1);
    mFreq2 = ClampFreq(1, freq2);
    mFreq3 = ClampFreq(2, freq3);
    UpdateFreqPositions(false);
    {
        // Only the dragged crossover's sections move; a neighbour moved by the limits keeps its
        // sections until its own code arrives from the unit.
        QMutexLocker locker(&mPEQBandMutex);
        if (mThreeBands)
        {
            if (param == DYN_MBC_FREQ_1)
            {
                SetSectionFreqs(0, 4, mFreq1);
            }
            else if (param == DYN_MBC_FREQ_3)
            {
                SetSectionFreqs(4, 4, mFreq3);
            }
        }
        else if (param <= DYN_MBC_FREQ_3)
        {
            const UWORD code = param == DYN_MBC_FREQ_1 ? mFreq1 : (param == DYN_MBC_FREQ_2 ? mFreq2 : mFreq3);
            // Each crossover has four sections in a row, so the third one, with param 2, starts at
            // section 8.
            SetSectionFreqs(UBYTE(4 * int(param)), 4, code);
        }
    }
    RepaintChildren();
    return param == DYN_MBC_FREQ_1 ? mFreq1 : (param == DYN_MBC_FREQ_2 ? mFreq2 : mFreq3);
}

UWORD cDynamicsMultiBCompWidget::GetFreq(int param) const
{
    switch (param)
    {
    case DYN_MBC_FREQ_1:
        return mFreq1;
    case DYN_MBC_FREQ_2:
        return mFreq2;
    case DYN_MBC_FREQ_3:
        return mFreq3;
    default:
        return 0;
    }
}

// ---------------------------------------------------------------- setters

void cDynamicsMultiBCompWidget::RepaintChildren()
{
    cDrawingUtility::Update(mCrossOverWidget);
    cDrawingUtility::Update(mOverallGainCurveWidget);
}

void cDynamicsMultiBCompWidget::SetNumberOfActiveBands(bool threeBands, UWORD freq1, UWORD freq2, UWORD freq3)
{
    if (threeBands == mThreeBands)
    {
        return;
    }
    {
        QMutexLocker locker(&mPEQBandMutex);
        mThreeBands = threeBands;
    }
    mOverallGainCurveWidget->HideBand3TextHover(threeBands);
    mCrossOverWidget->HideFreq2TextHover(threeBands);
    mFreq1 = freq1;
    mFreq2 = freq2;
    mFreq3 = freq3;
    // The set now in use may still hold frequencies from before it was last switched off, so all
    // its sections are given the current ones.
    UpdateFreqPositions(true);
    {
        QMutexLocker locker(&mPEQBandMutex);
        // SetFreq marks a section only if its code differs, but slope or width may have changed
        // while this set was idle. Marking all of them also makes the bands rebuild their
        // products, which must now come from the other set.
        MarkActiveSectionsDirty();
    }
    RepaintChildren();
}

void cDynamicsMultiBCompWidget::SetMBCSlopeMode(UBYTE mode)
{
    {
        QMutexLocker locker(&mPEQBandMutex);
        if (eZezovuMBCompSlopeMode(mode) != mSlopeMode)
        {
            mSlopeMode = eZezovuMBCompSlopeMode(mode);
            // The sections do not remember which slope they were computed for, so they have to be
            // told. An inactive set is marked when it comes into use.
            MarkActiveSectionsDirty();
        }
    }
    RepaintChildren();
}

eZezovuMBCompSlopeMode cDynamicsMultiBCompWidget::GetSlopeMode() const
{
    QMutexLocker locker(&mPEQBandMutex);
    return mSlopeMode;
}

void cDynamicsMultiBCompWidget::SetBypass(bool bypass)
{
    mBypass = bypass;
    mCrossOverWidget->SetBypass(bypass);
    mOverallGainCurveWidget->SetBypass(bypass);
}

void cDynamicsMultiBCompWidget::SetDrawDragPoints(bool draw)
{
    mCrossOverWidget->SetDrawDragPoints(draw);
    mOverallGainCurveWidget->SetDrawDragPoints(draw);
}

void cDynamicsMultiBCompWidget::SetMBCBandIn(UBYTE band, bool in)
{
    if (!IsBandInRange(band))
    {
        return;
    }
    cDynamicsMultiBCompBand* const target = mMBCBands[band].get();
    if (target->mBandIn == in)
    {
        return;
    }
    target->mBandIn = in;
    {
        QMutexLocker locker(&target->mStaticGainMutex);
        // Raised after mBandIn is written. In the reverse order a rebuild in between could clear
        // the flag and cache the old state.
        target->mStaticGainFunctionStashDirty = true;
    }
    RepaintChildren();
}

bool cDynamicsMultiBCompWidget::IsBandInRange(UBYTE band) const
{
    if (band >= ZEZOVU_MBC_BAND_COUNT)
    {
        DEBUG_ERR_TRACE("Band out of range! MBCBand: %d", int(band));
        return false;
    }
    return true;
}

void cDynamicsMultiBCompWidget::SetGain(UBYTE band, UWORD code)
{
    if (IsBandInRange(band) && mMBCBands[band]->SetGain(code))
    {
        mOverallGainCurveWidget->UpdateTextHover(eZezovuMBCBandSubType(band), false);
        // The crossover pane needs no repaint, since its curves are taken from the band's product
        // before any gain is applied.
        cDrawingUtility::Update(mOverallGainCurveWidget);
    }
}

void cDynamicsMultiBCompWidget::SetThreshold(UBYTE band, double threshold)
{
    // Converts a code in 1/256 dB with an offset of 18 dB: 4608 becomes 0 dB, 2304 becomes -9 dB
    // and 0 becomes -18 dB. GetThreshold does the reverse.
    if (IsBandInRange(band) && mMBCBands[band]->SetThreshold((threshold - 4608.0) / 256.0))
    {
        cDrawingUtility::Update(mOverallGainCurveWidget);
    }
}

void cDynamicsMultiBCompWidget::SetRatio(UBYTE band, UWORD index)
{
    if (!IsBandInRange(band))
    {
        return;
    }
    if (index >= kNumberOfRatios)
    {
        // No row for it: the table's last ratio is the nearest one.
        DEBUG_ERR_TRACE("Ratio index out of range: %d", int(index));
        index = kNumberOfRatios - 1;
    }
    // The band is given the multiplier, not the row number, so GetRatio has to search the table to
    // get the row back.
    if (mMBCBands[band]->SetRatioMultiplier(DYNAMCIS_MULTI_B_COMP_RATIO_LOOKUP[index]))
    {
        cDrawingUtility::Update(mOverallGainCurveWidget);
    }
}

UWORD cDynamicsMultiBCompWidget::GetGain(int band) const
{
    return band >= 0 && band < ZEZOVU_MBC_BAND_COUNT ? mMBCBands[band]->mGain : UWORD(0);
}

UWORD cDynamicsMultiBCompWidget::GetRatio(int band) const
{
    if (band < 0 || band >= ZEZOVU_MBC_BAND_COUNT)
    {
        return 0;
    }
    const double multiplier = mMBCBands[band]->mRatioMultiplier;
    for (int i = 0; i < kNumberOfRatios; ++i)
    {
        // Equality is enough because SetRatio passes on the table's own values. A multiplier that
        // is not in the table is reported as row 0, which is 1:1.
        if (DYNAMCIS_MULTI_B_COMP_RATIO_LOOKUP[i] == multiplier)
        {
            return UWORD(i);
        }
    }
    return 0;
}

double cDynamicsMultiBCompWidget::GetThreshold(int band) const
{
    // Back in the caller's 1/256 dB of the threshold's own scale.
    return band >= 0 && band < ZEZOVU_MBC_BAND_COUNT ? mMBCBands[band]->mThreshold * 256.0 + 4608.0 : 0.0;
}

void cDynamicsMultiBCompWidget::DeSelectGainBand() { mOverallGainCurveWidget->SelectBand(nullptr); }

void cDynamicsMultiBCompWidget::DeSelectFreq() { mCrossOverWidget->SelectFreq(-1); }

void cDynamicsMultiBCompWidget::DeSelectTFTBand() { mOverallGainCurveWidget->SetTFTBand(nullptr, false); }

// With no band given, the flag decides between all bands and none.
void cDynamicsMultiBCompWidget::SelectAllTFTBands() { mOverallGainCurveWidget->SetTFTBand(nullptr, true); }

void cDynamicsMultiBCompWidget::SelectTFTBand(int band)
{
    if (band < 0 || band >= ZEZOVU_MBC_BAND_COUNT)
    {
        DEBUG_ERR_TRACE("Band out of range! MBCBand: %d", band);
        return;
    }
    mOverallGainCurveWidget->SetTFTBand(mMBCBands[band].get(), false);
}

void cDynamicsMultiBCompWidget::SetFreqsTFTActive(bool freq1, bool freq2, bool freq3)
{
    mCrossOverWidget->SetFreqsTFTActive(freq1, freq2, freq3);
}

// ---------------------------------------------------------------- paint-time updates

void cDynamicsMultiBCompWidget::UpdatePEQBBands()
{
    bool three = false;
    {
        QMutexLocker locker(&mPEQBandMutex);
        // The layout is copied under the lock, so the sampling loop below works on the same set
        // whose coefficients were just refreshed.
        three = mThreeBands;
        const UBYTE count = three ? MBC3_8PEQ_BANDS : MBC4_12PEQ_BANDS;
        for (UBYTE i = 0; i < count; ++i)
        {
            GetSection(three, i)->UpdateSPlaneStruct(mSlopeMode);
        }
    }
    const UBYTE count = three ? MBC3_8PEQ_BANDS : MBC4_12PEQ_BANDS;
    for (UBYTE i = 0; i < count; ++i)
    {
        // Sampling visits every column of a dirty section, so it is done after the lock is
        // released and does not hold up the setters.
        UpdateSplaneFunction(GetSection(three, i));
    }
}

void cDynamicsMultiBCompWidget::UpdateSplaneFunction(cDynamicsMultiBCompSPlanePEQBand* section)
{
    if (!section->IsFunctionDirty())
    {
        return;
    }
    section->SetFunctionDirty(false);
    const sDynamicsMBCompSPlaneStruct& s = section->GetSPlaneStruct();
    tDynComplex* const function = section->GetFunction();
    // The smaller width keeps the loop inside both the frequency tables and the section's own
    // array.
    const int n = std::min<int>(mPixelWidth, section->GetPixelWidth());
    for (int i = 0; i < n; ++i)
    {
        function[i] = s.SPlaneFunction(mOmega[i], mOmegaSquared[i]);
    }
    if (section->GetMBCBand() < ZEZOVU_MBC_BAND_COUNT)
    {
        // The band's product contains this section, so it is out of date as soon as one of its
        // sections has been sampled again.
        mMBCBands[section->GetMBCBand()]->mFunctionStashDirty = true;
    }
}

void cDynamicsMultiBCompWidget::UpdateMBCFunctionStash(cDynamicsMultiBCompBand* band)
{
    if (!band->mFunctionStashDirty)
    {
        return;
    }
    band->mFunctionStashDirty = false;
    const UBYTE* const list = mThreeBands ? band->mMBC3SubBands : band->mMBC4SubBands;
    const UBYTE length = mThreeBands ? band->mMBC3SubBandsLength : band->mMBC4SubBandsLength;
    // Filters in series multiply, so a band's response is the product of its sections, at most
    // four. The list must name at least one section of the active layout, because the first
    // pointer is used without a test.
    const tDynComplex* functions[4] = {};
    for (UBYTE s = 0; s < length && s < 4; ++s)
    {
        functions[s] = GetSection(mThreeBands, list[s])->GetFunction();
    }
    const int n = band->mPixelWidth;
    for (int i = 0; i < n; ++i)
    {
        tDynComplex product = functions[0][i];
        for (UBYTE s = 1; s < length && s < 4; ++s)
        {
            product *= functions[s][i];
        }
        band->mFunctionStash[i] = product;
    }
    // Two results depend on the product: the crossover pane's curve and the gain curves. Each has
    // its own flag, as they are rebuilt by different panes' updates.
    band->mCrossOverPixelYDirty = true;
    QMutexLocker locker(&band->mStaticGainMutex);
    band->mStaticGainFunctionStashDirty = true;
}

void cDynamicsMultiBCompWidget::UpdateMBCCrossOverPixelY(cDynamicsMultiBCompBand* band)
{
    if (!band->mCrossOverPixelYDirty)
    {
        return;
    }
    band->mCrossOverPixelYDirty = false;
    const int n = band->mPixelWidth;
    for (int i = 0; i < n; ++i)
    {
        const tDynComplex h = band->mFunctionStash[i];
        const double m = ComplexAbs(h.real(), h.imag());
        // log10(0) would be minus infinity, so a magnitude of 0 is drawn as -80 dB. A magnitude of
        // 0.5 gives about -6 dB.
        const double dB = m == 0.0 ? -80.0 : 20.0 * std::log10(m);
        band->mCrossOverPixelY[i] = GetCrossOverGraphPosFromGain(dB);
    }
}

void cDynamicsMultiBCompWidget::UpdateMBCStaticGainFunctionStash(cDynamicsMultiBCompBand* band)
{
    QMutexLocker locker(&band->mStaticGainMutex);
    if (!band->mStaticGainFunctionStashDirty)
    {
        return;
    }
    band->mStaticGainFunctionStashDirty = false;
    // A band that is switched out keeps its gain setting; only the factor used for its curve is
    // replaced.
    const tDynComplex factor = band->mBandIn ? tDynComplex(band->mGainLinear, 0.0) : ZERO_GAIN_ABS_COMPLEX;
    const int n = band->mPixelWidth;
    for (int i = 0; i < n; ++i)
    {
        band->mStaticGainFunctionStash[i] = band->mFunctionStash[i] * factor;
    }
    {
        // The potential gain lock is taken inside the static gain lock. Code that needs both must
        // keep this order, or two threads could block each other.
        QMutexLocker potential(&band->mPotentialGainMutex);
        band->mPotentialGainFunctionStashDirty = true;
    }
    mOverallGainCurveWidget->mStaticGainCurveDirty = true;
    mOverallGainCurveWidget->mDynamicGainCurveDirty.store(true);
}

void cDynamicsMultiBCompWidget::UpdateMBCPotentialGain(cDynamicsMultiBCompBand* band)
{
    QMutexLocker locker(&band->mPotentialGainMutex);
    if (!band->mPotentialGainDirty)
    {
        return;
    }
    band->mPotentialGainDirty = false;
    // Gain change in dB for a 0 dB input, limited to -18 dB at the lowest. A threshold of -12 dB
    // with ratio 4 gives -12 * 0.75 = -9 dB, which is a linear factor of about 0.355.
    const double x = band->mThreshold * band->mRatioMultiplier;
    band->mPotentialGain = tDynComplex(std::pow(10.0, std::max(-18.0, x) / 20.0), 0.0);
    band->mPotentialGainFunctionStashDirty = true;
}

void cDynamicsMultiBCompWidget::UpdateMBCPotentialGainFunctionStash(cDynamicsMultiBCompBand* band)
{
    QMutexLocker locker(&band->mPotentialGainMutex);
    // Set by two sources, a new static curve and a new potential gain, so both must be brought up
    // to date before this runs.
    if (!band->mPotentialGainFunctionStashDirty)
    {
        return;
    }
    band->mPotentialGainFunctionStashDirty = false;
    const int n = band->mPixelWidth;
    for (int i = 0; i < n; ++i)
    {
        band->mPotentialGainFunctionStash[i] = band->mStaticGainFunctionStash[i] * band->mPotentialGain;
    }
    mOverallGainCurveWidget->mPotentialGainCurveDirty = true;
}

void cDynamicsMultiBCompWidget::UpdateMBCBandsForCrossOver()
{
    bool staticDirty = false;
    for (UBYTE b = 0; b < ZEZOVU_MBC_BAND_COUNT; ++b)
    {
        if (!IsBandActive(b))
        {
            continue;
        }
        cDynamicsMultiBCompBand* const band = mMBCBands[b].get();
        UpdateMBCFunctionStash(band);
        {
            QMutexLocker locker(&band->mStaticGainMutex);
            // The flag is read but left set, because the gain curves are not computed here. The
            // other pane is asked to repaint below and rebuilds them in its own update.
            staticDirty = staticDirty || band->mStaticGainFunctionStashDirty;
        }
        UpdateMBCCrossOverPixelY(band);
    }
    if (staticDirty)
    {
        cDrawingUtility::Update(mOverallGainCurveWidget);
    }
}

void cDynamicsMultiBCompWidget::UpdateMBCBandsForOverallGainCurve()
{
    bool crossOverDirty = false;
    for (UBYTE b = 0; b < ZEZOVU_MBC_BAND_COUNT; ++b)
    {
        if (!IsBandActive(b))
        {
            continue;
        }
        cDynamicsMultiBCompBand* const band = mMBCBands[b].get();
        // The order matters: the static curve uses the product, and the potential curve uses both
        // the static curve and the potential gain. Flags raised by one call are handled by the
        // next within the same pass.
        UpdateMBCFunctionStash(band);
        UpdateMBCStaticGainFunctionStash(band);
        UpdateMBCPotentialGain(band);
        UpdateMBCPotentialGainFunctionStash(band);
        // This pass may have rebuilt the product on behalf of both panes, which leaves the
        // crossover curve stale. Its flag stays set for the crossover pane to clear, so the panes
        // do not keep waking each other once both are up to date.
        crossOverDirty = crossOverDirty || band->mCrossOverPixelYDirty;
    }
    if (crossOverDirty)
    {
        cDrawingUtility::Update(mCrossOverWidget);
    }
}
