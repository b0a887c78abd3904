/*
 * Computes the curves of the multiband compressor graph from crossover frequencies, slope,
 * thresholds, ratios and gains. Section coefficients become sampled responses, the responses of a
 * band's sections are multiplied into the band's response, and from that come the crossover curve,
 * the static gain curve and the potential gain curve. Each stage clears its own dirty flag and
 * sets those of the stages that read its result, so UpdatePEQBBands has to run before the band
 * updates for a new frequency or slope to reach them. A resize replaces the sample arrays and
 * restarts the chain from the coefficients.
 */
#include "Common/TouchScreen/FXUnits/MultiBCompWidget.h"

#include "Common/TouchScreen/FXUnits/MultiBCompCrossOverWidget.h"
#include "Common/TouchScreen/FXUnits/MultiBCompOverallGainCurveWidget.h"

#include "AES-Standards/GainConvert.h"
#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"

#include <QMutexLocker>

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kRatios[cMultiBCompWidget::kNumberOfRatios] = {
    1,   1.025, 1.05, 1.075, 1.1, 1.125, 1.15, 1.175, 1.2, 1.25, 1.3, 1.35, 1.4, 1.45, 1.5, 1.55, 1.6, 1.65,
    1.7, 1.75,  1.8,  1.9,   2,   2.1,   2.2,  2.3,   2.4, 2.5,  2.6, 2.8,  3,   3.2,  3.4, 3.6,  3.8, 4,
    4.2, 4.4,   4.6,  4.8,   5,   5.2,   5.5,  6,     6.5, 7,    7.5, 8,    9,   10,   12,  16,   20};

// The band of each section position, in the three- and the four-band graph.
constexpr UBYTE kThreeBandSectionBands[8] = {0, 0, 1, 1, 1, 1, 2, 2};
// An inner band owns four sections: the high-pass pair of the crossover below it and the low-pass
// pair of the one above. This must agree with the SUB_BANDS tables: they choose what a band
// multiplies, while this one chooses which band is marked dirty when a section changes.
constexpr UBYTE kFourBandSectionBands[12] = {0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3};

// The frequency range of crossover k, from its FX parameter type.
double CrossOverMin(int k)
{
    return UWORDToFreq(cFXProgramDefine::GetParameterType(eJVFXParameterType(100 + k)).mMinimum);
}
double CrossOverMax(int k)
{
    return UWORDToFreq(cFXProgramDefine::GetParameterType(eJVFXParameterType(100 + k)).mMaximum);
}
} // namespace

// The share of each dB above the threshold that the compressor takes away. Index 22 is ratio 2 and
// gives 0.5, index 35 is ratio 4 and gives 0.75, and the last, ratio 20, gives 0.95.
const double cMultiBCompWidget::MULTI_B_COMP_RATIO_LOOKUP[kNumberOfRatios] = {
#define R(i) 1.0 - 1.0 / kRatios[i]
    R(0),  R(1),  R(2),  R(3),  R(4),  R(5),  R(6),  R(7),  R(8),  R(9),  R(10), R(11), R(12), R(13),
    R(14), R(15), R(16), R(17), R(18), R(19), R(20), R(21), R(22), R(23), R(24), R(25), R(26), R(27),
    R(28), R(29), R(30), R(31), R(32), R(33), R(34), R(35), R(36), R(37), R(38), R(39), R(40), R(41),
    R(42), R(43), R(44), R(45), R(46), R(47), R(48), R(49), R(50), R(51), R(52),
#undef R
};

cMultiBCompWidget::cMultiBCompWidget(const char* name, eMBCBandNumber bands, const sGraphStyleData* style,
                                     const sGainFreqGraphLineData* lines, QWidget* parent)
    : QWidget(parent)
{
    setStyleSheet(QStringLiteral("background-color: rgb(77, 77, 79);"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    const bool three = bands == MBC_THREE_BANDS;
    mSectionCount = three ? 8 : 12;
    mBandCount = three ? 3 : 4;
    const UBYTE* const sectionBands = three ? kThreeBandSectionBands : kFourBandSectionBands;
    for (UBYTE position = 0; position < mSectionCount; ++position)
    {
        mSections.push_back(std::make_unique<cMultiBCompSPlanePEQBand>(position, sectionBands[position]));
    }
    if (three)
    {
        mBands.push_back(std::make_unique<cMultiBCompBand>(MBC3_BAND_0_SUB_BANDS, MBC3_BAND_0_SUB_BANDS_LENGTH, 0));
        mBands.push_back(std::make_unique<cMultiBCompBand>(MBC3_BAND_1_SUB_BANDS, MBC3_BAND_1_SUB_BANDS_LENGTH, 1));
        mBands.push_back(std::make_unique<cMultiBCompBand>(MBC3_BAND_2_SUB_BANDS, MBC3_BAND_2_SUB_BANDS_LENGTH, 2));
        mBands[0]->SetLineColour(MBC_BAND_0_COLOR);
        mBands[1]->SetLineColour(MBC_BAND_1_COLOR);
        // The top band takes colour 3, not 2, so the highest band looks the same in the three- and
        // the four-band graph.
        mBands[2]->SetLineColour(MBC_BAND_3_COLOR);
    }
    else
    {
        mBands.push_back(std::make_unique<cMultiBCompBand>(MBC4_BAND_0_SUB_BANDS, MBC4_BAND_0_SUB_BANDS_LENGTH, 0));
        mBands.push_back(std::make_unique<cMultiBCompBand>(MBC4_BAND_1_SUB_BANDS, MBC4_BAND_1_SUB_BANDS_LENGTH, 1));
        mBands.push_back(std::make_unique<cMultiBCompBand>(MBC4_BAND_2_SUB_BANDS, MBC4_BAND_2_SUB_BANDS_LENGTH, 2));
        mBands.push_back(std::make_unique<cMultiBCompBand>(MBC4_BAND_3_SUB_BANDS, MBC4_BAND_3_SUB_BANDS_LENGTH, 3));
        const QColor colours[] = {MBC_BAND_0_COLOR, MBC_BAND_1_COLOR, MBC_BAND_2_COLOR, MBC_BAND_3_COLOR};
        for (UBYTE band = 0; band < 4; ++band)
        {
            mBands[band]->SetLineColour(colours[band]);
        }
    }
    mCrossOverView = new cMultiBCompCrossOverWidget(this, style, lines);
    mGainCurveView = new cMultiBCompOverallGainCurveWidget(this, style, lines, name, mBandCount);
    // Comes last because it reads the heights of both views and sizes the arrays of the sections,
    // the bands and the gain-curve view.
    InitBasedOnSize();
}

// The sections and bands go with their vectors, in position and band order; the views are children.
cMultiBCompWidget::~cMultiBCompWidget() = default;

// ---------------------------------------------------------------- size and mappings

void cMultiBCompWidget::InitBasedOnSize()
{
    // One sample more than the width, so a widget of width 0 still has one sample and the division
    // below has a non-zero divisor.
    mPixelCount = UWORD(width() + 1);
    // Pixels per dB. A crossover view 60 pixels high gives 60 / 6 = 10; a gain-curve view 220
    // pixels high gives 220 / 44 = 5, which puts 0 dB at y = 18 * 5 = 90.
    mCrossOverScale = double(mCrossOverView->height()) / (CROSSOVER_DB_RANGE_MAX - CROSSOVER_DB_RANGE_MIN);
    mGainCurveScale =
        double(mGainCurveView->height()) / (OVERALL_GAIN_CURVE_DB_RANGE_MAX - OVERALL_GAIN_CURVE_DB_RANGE_MIN);
    mPixelOmega.reset(new double[mPixelCount]);
    mPixelOmega2.reset(new double[mPixelCount]);
    for (int i = 0; i < mPixelCount; ++i)
    {
        // Steps evenly through frequency words, not Hz. With 505 samples the first word is 6091
        // and the last is 6091 + 504 * 50530 / 505 = 56520, one step short of the right edge.
        const UWORD word = UWORD(AES_FREQ_MIN + (i * (AES_FREQ_MAX - AES_FREQ_MIN)) / int(mPixelCount));
        const double f = UWORDToFreq(word);
        mPixelOmega[i] = (f + f) * 3.141592654;
        mPixelOmega2[i] = mPixelOmega[i] * mPixelOmega[i];
    }
    // Sections, bands and the omega arrays must have the same length, since the band loops index
    // the section responses by their own pixel width.
    for (const auto& section : mSections)
    {
        section->SetPixelWidth(mPixelCount);
    }
    for (const auto& band : mBands)
    {
        band->SetPixelWidth(mPixelCount);
    }
    mGainCurveView->SetPixelWidth(mPixelCount);
}

// The views get their geometry first because InitBasedOnSize derives the scales from their
// heights. The crossover view takes the remainder, so no row is lost to rounding: a height of 101
// splits into 75 and 26.
void cMultiBCompWidget::Resizeing()
{
    const int w = width();
    const int h = height();
    const int r = int(h * 0.75);
    mGainCurveView->setGeometry(0, 0, w, r);
    mCrossOverView->setGeometry(0, r, w, h - r);
    InitBasedOnSize();
    {
        QMutexLocker locker(&mGraphLock);
        for (const auto& section : mSections)
        {
            // The coefficients do not depend on the size, but SetPixelWidth has just zeroed the
            // responses, and recomputing the coefficients is what marks a response for resampling.
            section->SetSPlaneStructDirty();
        }
    }
    mCrossOverView->SetScaleDirty();
    mGainCurveView->SetScaleDirty();
}

void cMultiBCompWidget::resizeEvent(QResizeEvent*)
{
    Resizeing();
}

// Integer arithmetic, rounded down: x = 250 of width 500 gives 6091 + 25265 = 31356. x is not held
// to 0..width; the guard only keeps a zero width out of the division.
UWORD cMultiBCompWidget::GetFreqFromGraphPos(int x, int width)
{
    if (width == 0)
    {
        return AES_FREQ_MIN;
    }
    return UWORD(AES_FREQ_MIN + x * (AES_FREQ_MAX - AES_FREQ_MIN) / width);
}

// The inverse mapping, with the fraction of a pixel kept: word 31356 at width 500 gives 250.0. A
// width of 0 gives 0.
double cMultiBCompWidget::GetGraphPosFromFreq(int word, int width)
{
    return double((word - AES_FREQ_MIN) * width) / double(AES_FREQ_MAX - AES_FREQ_MIN);
}

// Divides by the larger part before squaring, so large values do not overflow on the way. For 3
// and 4 the ratio is 0.75 and the result 4 * sqrt(1.5625) = 5. The zero test keeps 0 / 0 out of
// the ratio.
double cMultiBCompWidget::ComplexAbs(double re, double im)
{
    if (re == 0.0 && im == 0.0)
    {
        return 0.0;
    }
    const double a = std::fabs(re);
    const double b = std::fabs(im);
    if (a >= b)
    {
        const double ratio = im / re;
        return a * std::sqrt(1.0 + ratio * ratio);
    }
    const double ratio = re / im;
    return b * std::sqrt(1.0 + ratio * ratio);
}

// ---------------------------------------------------------------- setters

void cMultiBCompWidget::RepaintViews()
{
    cDrawingUtility::Update(mCrossOverView);
    cDrawingUtility::Update(mGainCurveView);
}

void cMultiBCompWidget::ApplyFreq(UBYTE first, UWORD word)
{
    // One crossover is four sections, the low-pass pair of the band below and the high-pass pair
    // of the band above, so first is 0, 4 or 8 and first + 3 must be an existing section.
    for (UBYTE position = first; position < first + 4; ++position)
    {
        mSections[position]->SetFreq(word);
    }
}

// Moves only the crossover named by which; the other two words serve as limits. Where the request
// comes too close to a neighbour, the code works out how far that neighbour could be pushed within
// its parameter range, and holds the request back by what is left.
void cMultiBCompWidget::SetFourBandFreqs(eMBCFreqParam which, UWORD f0, UWORD f1, UWORD f2)
{
    const double low = MBC_LOWER_FREQ_BARRIER;
    const double high = MBC_HIGHER_FREQ_BARRIER;
    const double F0 = UWORDToFreq(f0);
    const double F1 = UWORDToFreq(f1);
    const double F2 = UWORDToFreq(f2);
    bool apply = true;
    double h = 0.0;
    UWORD requested = 0;
    switch (which)
    {
    case MBC_FREQ_0:
        requested = f0;
        h = F0;
        if (high * F0 > F1)
        {
            // Crossover 1 would have to move up to high * F0. If that in turn crowds crossover 2,
            // the room crossover 2 has left limits m, and m then limits F0.
            double m = std::min(CrossOverMax(1), high * F0);
            if (high * m > F2)
            {
                const double r = std::min(CrossOverMax(2), high * m);
                m = std::min(m, low * r);
            }
            h = std::min(F0, low * m);
        }
        break;
    case MBC_FREQ_1:
        requested = f1;
        h = F1;
        // The lower neighbour is tested first; the upper one is looked at only when the lower
        // leaves enough room.
        if (F0 > low * F1)
        {
            const double l = std::max(CrossOverMin(0), low * F1);
            h = std::max(F1, high * l);
        }
        else if (F2 < high * F1)
        {
            const double m = std::min(CrossOverMax(2), high * F1);
            h = std::min(F1, low * m);
        }
        break;
    case MBC_FREQ_2:
        requested = f2;
        h = F2;
        if (F1 > low * F2)
        {
            // The mirror image of the first case: the neighbours are pushed down towards their
            // minimums, and h is raised if they cannot go far enough.
            double m = std::max(CrossOverMin(1), low * F2);
            if (F0 > low * m)
            {
                const double r = std::max(CrossOverMin(0), low * m);
                m = std::max(m, high * r);
            }
            h = std::max(F2, high * m);
        }
        break;
    default:
        apply = false;
        break;
    }
    // A three-band graph has sections 0 to 7 only, so crossover 2 would index 8 to 11. The whole
    // call is refused there, whichever crossover it names, but the views are still asked to
    // repaint.
    if (apply && mSectionCount < 12)
    {
        DEBUG_ERR_TRACE("SetFourBandFreqs on a three-band graph: crossover %d ignored", int(which));
        apply = false;
    }
    {
        QMutexLocker locker(&mGraphLock);
        if (apply)
        {
            const double requestedHz = which == MBC_FREQ_0 ? F0 : (which == MBC_FREQ_1 ? F1 : F2);
            // An unchanged frequency keeps its original word instead of going through Hz and back,
            // where rounding could alter it and mark the sections dirty for nothing.
            ApplyFreq(UBYTE(4 * int(which)), h == requestedHz ? requested : FreqToUWORD(h));
        }
    }
    RepaintViews();
}

// The same scheme with a single neighbour on either side. MBC_FREQ_2 falls into the default case
// and changes no section.
void cMultiBCompWidget::SetThreeBandFreqs(eMBCFreqParam which, UWORD f0, UWORD f1)
{
    const double low = MBC_LOWER_FREQ_BARRIER;
    const double high = MBC_HIGHER_FREQ_BARRIER;
    const double F0 = UWORDToFreq(f0);
    const double F1 = UWORDToFreq(f1);
    bool apply = true;
    double h = 0.0;
    double requestedHz = 0.0;
    UWORD requested = 0;
    switch (which)
    {
    case MBC_FREQ_0:
        requested = f0;
        requestedHz = h = F0;
        if (high * F0 > F1)
        {
            // If crossover 1 could go no higher than 2200 Hz, a request of 1000 Hz against F1 =
            // 2000 Hz would give m = min(2200, 2414) = 2200 and h = 0.414 * 2200 = 910.8 Hz.
            const double m = std::min(CrossOverMax(1), high * F0);
            h = std::min(F0, low * m);
        }
        break;
    case MBC_FREQ_1:
        requested = f1;
        requestedHz = h = F1;
        if (F0 > low * F1)
        {
            // If crossover 0 could go no lower than 90 Hz, a request of 200 Hz against F0 = 100 Hz
            // would give l = max(90, 82.8) = 90 and h = 2.414 * 90 = 217.26 Hz.
            const double l = std::max(CrossOverMin(0), low * F1);
            h = std::max(F1, high * l);
        }
        break;
    default:
        apply = false;
        break;
    }
    {
        QMutexLocker locker(&mGraphLock);
        if (apply)
        {
            ApplyFreq(UBYTE(4 * int(which)), h == requestedHz ? requested : FreqToUWORD(h));
        }
    }
    RepaintViews();
}

bool cMultiBCompWidget::IsBandValid(UBYTE band) const
{
    if (band >= mBandCount)
    {
        DEBUG_ERR_TRACE("Band out of range! MBCBand: %d", int(band));
        return false;
    }
    return true;
}

void cMultiBCompWidget::SetThreshold(UBYTE band, double t)
{
    // Word 4608 is 0 dB and word 2048 is -10 dB. The range test must stay on the left, as it
    // guards the index into mBands. Only the gain-curve view is asked to repaint, because the
    // crossover curve does not use the threshold.
    if (IsBandValid(band) && mBands[band]->SetThreshold((t - 4608.0) / 256.0))
    {
        cDrawingUtility::Update(mGainCurveView);
    }
}

void cMultiBCompWidget::SetGain(UBYTE band, double dB)
{
    // The band holds a linear amplitude factor, so that it can multiply the response directly: 0
    // dB is 1, -20 dB is 0.1.
    if (IsBandValid(band) && mBands[band]->SetGain(std::pow(10.0, dB / 20.0)))
    {
        cDrawingUtility::Update(mGainCurveView);
    }
}

UWORD cMultiBCompWidget::RatioIndexFromValue(UWORD value)
{
    if (value < 0x8000)
    {
        return 0;
    }
    // Sixteen parameter steps per table row: 0x8160 is 352 above the base, which gives index 22,
    // ratio 2. From 0x8340 on the index stays at 52.
    return UWORD(std::min((value - 0x8000) / 16, kNumberOfRatios - 1));
}

void cMultiBCompWidget::SetRatio(UBYTE band, UWORD index)
{
    if (!IsBandValid(band))
    {
        return;
    }
    if (index >= kNumberOfRatios)
    {
        // The table has no row for it: the highest ratio is the nearest one.
        DEBUG_ERR_TRACE("Ratio index out of range: %d, using %d", int(index), kNumberOfRatios - 1);
        index = kNumberOfRatios - 1;
    }
    if (mBands[band]->SetRatioMultiplier(MULTI_B_COMP_RATIO_LOOKUP[index]))
    {
        cDrawingUtility::Update(mGainCurveView);
    }
}

void cMultiBCompWidget::SetMBCSlopeMode(eMBCompSlopeMode mode)
{
    {
        QMutexLocker locker(&mGraphLock);
        if (mode != mSlopeMode)
        {
            mSlopeMode = mode;
            for (const auto& section : mSections)
            {
                // Sections consult the mode only while their coefficients are dirty, so without
                // this they would keep the old slope.
                section->SetSPlaneStructDirty();
            }
        }
    }
    RepaintViews();
}

void cMultiBCompWidget::SetBypass(bool bypass)
{
    mCrossOverView->SetBypass(bypass);
    mGainCurveView->SetBypass(bypass);
}

void cMultiBCompWidget::SetMBCBandIn(UBYTE band, bool in)
{
    if (band >= mBandCount)
    {
        DEBUG_ERR_TRACE("Band out of range! MBCBand: %d", int(band));
        return;
    }
    cMultiBCompBand* const target = mBands[band].get();
    if (target->mBandIn == in)
    {
        return;
    }
    {
        // UpdateMBCStaticGainFunctionStash reads the switch and clears the flag under this same
        // lock, so it sees both changes together.
        QMutexLocker locker(&target->mGainLock);
        target->mBandIn = in;
        target->mStaticDirty = true;
    }
    RepaintViews();
}

// ---------------------------------------------------------------- updates

void cMultiBCompWidget::UpdatePEQBBands()
{
    {
        // The lock covers only the short coefficient step, where the slope mode and frequencies
        // are read. Sampling every pixel happens after it is released, so a setter does not wait
        // for that.
        QMutexLocker locker(&mGraphLock);
        for (const auto& section : mSections)
        {
            section->UpdateSPlaneStruct(mSlopeMode);
        }
    }
    for (const auto& section : mSections)
    {
        UpdateSplaneFunction(section.get());
    }
}

void cMultiBCompWidget::UpdateSplaneFunction(cMultiBCompSPlanePEQBand* section)
{
    if (!section->IsResponseDirty())
    {
        return;
    }
    section->SetResponseDirty(false);
    const sMBCompSPlaneStruct& coefficients = section->GetSPlaneStruct();
    tComplex* const response = section->GetResponse();
    // The smaller of the two lengths bounds the loop, so neither the omega arrays nor the response
    // is overrun.
    const int count = std::min<int>(mPixelCount, section->GetPixelWidth());
    for (int i = 0; i < count; ++i)
    {
        response[i] = coefficients.SPlaneFunction(mPixelOmega[i], mPixelOmega2[i]);
    }
    if (section->GetBand() < mBandCount)
    {
        mBands[section->GetBand()]->mResponseStashDirty = true;
    }
}

void cMultiBCompWidget::UpdateMBCFunctionStash(cMultiBCompBand* band)
{
    if (!band->mResponseStashDirty)
    {
        return;
    }
    band->mResponseStashDirty = false;
    const UWORD n = band->GetPixelWidth();
    const UBYTE* const sections = band->GetSections();
    for (int i = 0; i < n; ++i)
    {
        // Filters in series multiply. At the crossover each of two 24 dB sections has magnitude
        // 0.707, so the product is 0.5, about -6 dB. The values stay complex, which keeps the
        // phase for later stages.
        tComplex product = mSections[sections[0]]->GetResponse()[i];
        for (UBYTE s = 1; s < band->GetSectionCount(); ++s)
        {
            product *= mSections[sections[s]]->GetResponse()[i];
        }
        band->mCrossOverResponse[i] = product;
    }
    // Two results hang on this product, the crossover curve and the static gain curve. Each has
    // its own flag because different views bring them up to date.
    band->mCurveDirty = true;
    band->mStaticDirty = true;
}

void cMultiBCompWidget::UpdateMBCCrossOverPixelY(cMultiBCompBand* band)
{
    if (!band->mCurveDirty)
    {
        return;
    }
    band->mCurveDirty = false;
    const UWORD n = band->GetPixelWidth();
    for (int i = 0; i < n; ++i)
    {
        const tComplex h = band->mCrossOverResponse[i];
        const double magnitude = ComplexAbs(h.real(), h.imag());
        // log10 of zero is minus infinity, which would give no usable y position, so a silent
        // sample is put at -80 dB, far below the -6 dB bottom of the view.
        const double dB = magnitude == 0.0 ? -80.0 : 20.0 * std::log10(magnitude);
        band->mCrossOverCurve[i] = GetCrossOverGraphPosFromGain(dB);
    }
}

void cMultiBCompWidget::UpdateMBCStaticGainFunctionStash(cMultiBCompBand* band)
{
    QMutexLocker locker(&band->mGainLock);
    if (!band->mStaticDirty)
    {
        return;
    }
    band->mStaticDirty = false;
    // A band switched out gets the factor 1, not 0: its crossover response stays in the curve
    // without the band's gain.
    const tComplex gain = band->mBandIn ? tComplex(band->GetGain(), 0.0) : ZERO_GAIN_ABS_COMPLEX;
    const UWORD n = band->GetPixelWidth();
    for (int i = 0; i < n; ++i)
    {
        band->mStaticGain[i] = band->mCrossOverResponse[i] * gain;
    }
    // The potential curve is the static gain times the reduction, so it has to follow even if
    // threshold and ratio are unchanged.
    band->mPotentialStashDirty = true;
    mGainCurveView->mStaticDirty = true;
    mGainCurveView->mDynamicDirty = true;
}

void cMultiBCompWidget::UpdateMBCPotentialGain(cMultiBCompBand* band)
{
    QMutexLocker locker(&band->mPotentialLock);
    if (!band->mPotentialDirty)
    {
        return;
    }
    band->mPotentialDirty = false;
    // Full scale lies -threshold dB above the threshold, so the product is the gain change there
    // in dB. Threshold -20 with ratio 4 gives -20 * 0.75 = -15 dB, a factor of 0.178; threshold
    // -30 would give -22.5 and is held at -18 dB, 0.126.
    const double x = band->GetThreshold() * band->GetRatioMultiplier();
    // The reduction of a full-scale signal, at most 18 dB.
    band->mPotentialGain = tComplex(std::pow(10.0, std::max(-18.0, x) / 20.0), 0.0);
    band->mPotentialStashDirty = true;
}

void cMultiBCompWidget::UpdateMBCPotentialGainFunctionStash(cMultiBCompBand* band)
{
    QMutexLocker locker(&band->mPotentialLock);
    // Set from two sides, by a new static gain curve and by a new reduction, so both must be up to
    // date before this runs.
    if (!band->mPotentialStashDirty)
    {
        return;
    }
    band->mPotentialStashDirty = false;
    const UWORD n = band->GetPixelWidth();
    for (int i = 0; i < n; ++i)
    {
        band->mPotentialGainCurve[i] = band->mStaticGain[i] * band->mPotentialGain;
    }
    mGainCurveView->mPotentialDirty = true;
}

// This path does not rebuild the static gain. Whichever view comes first clears the shared
// response flag, so a static flag still set here is the sign that the other view has to catch up,
// and it is asked to repaint.
void cMultiBCompWidget::UpdateMBCBandsForCrossOver()
{
    bool staticDirty = false;
    for (const auto& band : mBands)
    {
        UpdateMBCFunctionStash(band.get());
        UpdateMBCCrossOverPixelY(band.get());
        QMutexLocker locker(&band->mGainLock);
        staticDirty = staticDirty || band->mStaticDirty;
    }
    if (staticDirty)
    {
        cDrawingUtility::Update(mGainCurveView);
    }
}

void cMultiBCompWidget::UpdateMBCBandsForOverallGainCurve()
{
    bool curveDirty = false;
    for (const auto& band : mBands)
    {
        // The order follows the dependencies: band response, static gain, reduction, then the
        // product of the last two. Moved earlier, the last step would multiply outdated values and
        // clear its flag.
        UpdateMBCFunctionStash(band.get());
        UpdateMBCStaticGainFunctionStash(band.get());
        UpdateMBCPotentialGain(band.get());
        UpdateMBCPotentialGainFunctionStash(band.get());
        // The crossover curve is not rebuilt here, so its flag is still set if the response
        // changed. UpdateMBCCrossOverPixelY clears it later, which keeps the two views from asking
        // each other to repaint forever.
        curveDirty = curveDirty || band->mCurveDirty;
    }
    if (curveDirty)
    {
        cDrawingUtility::Update(mCrossOverView);
    }
}
