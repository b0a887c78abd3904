#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompWidget.h"

#include "AES-Standards/GainConvert.h"
#include "JVNet/Core/Trace.h"

#include <QMouseEvent>

#include <algorithm>
#include <cmath>

cDynamicsMultiBCompWidget::cDynamicsMultiBCompWidget(iDynamicsMultiBCompFreqDriver* freqDriver,
                                                     iDynamicsMultiBCompGainDriver* gainDriver,
                                                     const char* meterName, const sGraphStyleData* style,
                                                     const sGainFreqGraphLineDataWithLegend* lineData,
                                                     QWidget* parent)
    : QWidget(parent), mFreqDriver(freqDriver), mGainDriver(gainDriver),
      mMeterName(meterName != nullptr ? meterName : ""), mStyle(*style), mLineData(*lineData)
{
    BuildGraph();
}

void cDynamicsMultiBCompWidget::BuildGraph()
{
    delete mGraph;
    mGraph = new cMultiBCompWidget(mMeterName.constData(),
                                   mThreeBands ? cMultiBCompWidget::MBC_THREE_BANDS : cMultiBCompWidget::MBC_FOUR_BANDS,
                                   &mStyle, mLineData.mLines, this);
    // Touches belong to this graph, which knows which point the user means.
    mGraph->setAttribute(Qt::WA_TransparentForMouseEvents);
    mGraph->setGeometry(rect());
    mGraph->show();
    mGraph->SetBypass(mBypass);
    mGraph->SetMBCSlopeMode(eMBCompSlopeMode(mSlopeMode));
    const UBYTE bands = mGraph->GetBandCount();
    for (UBYTE b = 0; b < bands; ++b)
    {
        // The three-band graph's third band is the unit's fourth.
        const UBYTE unitBand = (mThreeBands && b == 2) ? UBYTE(3) : b;
        mGraph->SetMBCBandIn(b, mBandIn[unitBand]);
        mGraph->SetGain(b, (int(mGain[unitBand]) - int(kGainCentre)) / kGainStepsPerdB);
        mGraph->SetThreshold(b, mThreshold[unitBand]);
        mGraph->SetRatio(b, mRatio[unitBand]);
    }
    ApplyFreqs(DYN_MBC_FREQ_1);
}

bool cDynamicsMultiBCompWidget::IsBandValid(UBYTE band) const
{
    if (band >= ZEZOVU_MBC_BAND_COUNT)
    {
        DEBUG_ERR_TRACE("Band out of range! MBCBand: %d", int(band));
        return false;
    }
    return true;
}

void cDynamicsMultiBCompWidget::SetBypass(bool bypass)
{
    mBypass = bypass;
    mGraph->SetBypass(bypass);
    RequestRepaint();
}

void cDynamicsMultiBCompWidget::SetMBCBandIn(UBYTE band, bool in)
{
    if (!IsBandValid(band))
    {
        return;
    }
    mBandIn[band] = in;
    if (!mThreeBands)
    {
        mGraph->SetMBCBandIn(band, in);
    }
    else if (band != 2)
    {
        mGraph->SetMBCBandIn(band == 3 ? UBYTE(2) : band, in);
    }
    RequestRepaint();
}

void cDynamicsMultiBCompWidget::SetNumberOfActiveBands(bool threeBands, UWORD f1, UWORD f2, UWORD f3)
{
    mFreqs = {{f1, f2, f3}};
    if (threeBands != mThreeBands)
    {
        mThreeBands = threeBands;
        BuildGraph();
    }
    else
    {
        ApplyFreqs(DYN_MBC_FREQ_1);
    }
    RequestRepaint();
}

void cDynamicsMultiBCompWidget::SetDrawDragPoints(bool draw)
{
    mDrawDragPoints = draw;
    RequestRepaint();
}

void cDynamicsMultiBCompWidget::DeSelectGainBand()
{
    mSelectedGainBand = kNoBand;
    RequestRepaint();
}

void cDynamicsMultiBCompWidget::DeSelectFreq()
{
    mSelectedFreq = kNoBand;
    RequestRepaint();
}

void cDynamicsMultiBCompWidget::SelectTFTBand(int band)
{
    if (band < 0 || band >= ZEZOVU_MBC_BAND_COUNT)
    {
        DEBUG_ERR_TRACE("Band out of range! MBCBand: %d", band);
        return;
    }
    mTFTBand = band;
    mAllTFTBands = false;
    RequestRepaint();
}

void cDynamicsMultiBCompWidget::SelectAllTFTBands()
{
    mTFTBand = kNoBand;
    mAllTFTBands = true;
    RequestRepaint();
}

void cDynamicsMultiBCompWidget::DeSelectTFTBand()
{
    mTFTBand = kNoBand;
    mAllTFTBands = false;
    RequestRepaint();
}

void cDynamicsMultiBCompWidget::SetFreqsTFTActive(bool first, bool second, bool third)
{
    mFreqTFT = {{first, second, third}};
    RequestRepaint();
}

bool cDynamicsMultiBCompWidget::IsFreqTFTActive(int crossover) const
{
    return crossover >= 0 && crossover < DYN_MBC_FREQ_COUNT && mFreqTFT[size_t(crossover)];
}

UWORD cDynamicsMultiBCompWidget::GetFreq(int crossover) const
{
    return crossover >= 0 && crossover < DYN_MBC_FREQ_COUNT ? mFreqs[size_t(crossover)] : 0;
}

UWORD cDynamicsMultiBCompWidget::GetGain(int band) const
{
    return band >= 0 && band < ZEZOVU_MBC_BAND_COUNT ? mGain[size_t(band)] : 0;
}

UWORD cDynamicsMultiBCompWidget::GetRatio(int band) const
{
    return band >= 0 && band < ZEZOVU_MBC_BAND_COUNT ? mRatio[size_t(band)] : 0;
}

double cDynamicsMultiBCompWidget::GetThreshold(int band) const
{
    return band >= 0 && band < ZEZOVU_MBC_BAND_COUNT ? mThreshold[size_t(band)] : 0.0;
}

UWORD cDynamicsMultiBCompWidget::SetBandFreqs(eDynMBCFreqParam crossover, UWORD f1, UWORD f2, UWORD f3)
{
    if (crossover >= DYN_MBC_FREQ_COUNT)
    {
        DEBUG_ERR_TRACE("Unhandled crossover: %d", int(crossover));
        return 0;
    }
    std::array<UWORD, DYN_MBC_FREQ_COUNT> words{{f1, f2, f3}};
    // The three-band graph has the first and the third crossover only.
    const int lower = mThreeBands ? (crossover == DYN_MBC_FREQ_3 ? 0 : -1) : int(crossover) - 1;
    const int upper = mThreeBands ? (crossover == DYN_MBC_FREQ_1 ? 2 : -1) : int(crossover) + 1;
    double low = UWORDToFreq(kCrossoverMinimum);
    double high = UWORDToFreq(kCrossoverMaximum);
    if (lower >= 0)
    {
        low = std::max(low, UWORDToFreq(words[size_t(lower)]) * cMultiBCompWidget::MBC_HIGHER_FREQ_BARRIER);
    }
    if (upper >= 0 && upper < DYN_MBC_FREQ_COUNT)
    {
        high = std::min(high, UWORDToFreq(words[size_t(upper)]) * cMultiBCompWidget::MBC_LOWER_FREQ_BARRIER);
    }
    UWORD stored = std::clamp(words[crossover], kCrossoverMinimum, kCrossoverMaximum);
    const double hz = UWORDToFreq(stored);
    if (low <= high)
    {
        if (hz < low)
        {
            stored = std::clamp(FreqToUWORD(low), kCrossoverMinimum, kCrossoverMaximum);
        }
        else if (hz > high)
        {
            stored = std::clamp(FreqToUWORD(high), kCrossoverMinimum, kCrossoverMaximum);
        }
    }
    words[crossover] = stored;
    mFreqs = words;
    ApplyFreqs(crossover);
    RequestRepaint();
    return stored;
}

void cDynamicsMultiBCompWidget::ApplyFreqs(eDynMBCFreqParam changed)
{
    if (mThreeBands)
    {
        const auto which = changed == DYN_MBC_FREQ_3 ? cMultiBCompWidget::MBC_FREQ_1 : cMultiBCompWidget::MBC_FREQ_0;
        mGraph->SetThreeBandFreqs(which, mFreqs[0], mFreqs[2]);
        return;
    }
    mGraph->SetFourBandFreqs(cMultiBCompWidget::eMBCFreqParam(changed), mFreqs[0], mFreqs[1], mFreqs[2]);
}

void cDynamicsMultiBCompWidget::SetGain(UBYTE band, UWORD raw)
{
    if (!IsBandValid(band))
    {
        return;
    }
    mGain[band] = raw;
    const double dB = (int(raw) - int(kGainCentre)) / kGainStepsPerdB;
    if (!mThreeBands)
    {
        mGraph->SetGain(band, dB);
    }
    else if (band != 2)
    {
        mGraph->SetGain(band == 3 ? UBYTE(2) : band, dB);
    }
}

void cDynamicsMultiBCompWidget::SetThreshold(UBYTE band, double threshold)
{
    if (!IsBandValid(band))
    {
        return;
    }
    mThreshold[band] = threshold;
    if (!mThreeBands)
    {
        mGraph->SetThreshold(band, threshold);
    }
    else if (band != 2)
    {
        mGraph->SetThreshold(band == 3 ? UBYTE(2) : band, threshold);
    }
}

void cDynamicsMultiBCompWidget::SetRatio(UBYTE band, UWORD step)
{
    if (!IsBandValid(band))
    {
        return;
    }
    mRatio[band] = step;
    if (!mThreeBands)
    {
        mGraph->SetRatio(band, step);
    }
    else if (band != 2)
    {
        mGraph->SetRatio(band == 3 ? UBYTE(2) : band, step);
    }
}

void cDynamicsMultiBCompWidget::SetMBCSlopeMode(UBYTE mode)
{
    mSlopeMode = mode;
    mGraph->SetMBCSlopeMode(eMBCompSlopeMode(mode));
}

void cDynamicsMultiBCompWidget::RequestRepaint()
{
    update();
    mGraph->update();
}

int cDynamicsMultiBCompWidget::XOfFreq(UWORD word) const
{
    return int(cMultiBCompWidget::GetGraphPosFromFreq(word, width()));
}

int cDynamicsMultiBCompWidget::BandAt(int x) const
{
    if (mThreeBands)
    {
        // Bands 1, 2 and 4 around the first and the third crossover.
        return x < XOfFreq(mFreqs[0]) ? 0 : (x < XOfFreq(mFreqs[2]) ? 1 : 3);
    }
    for (int c = 0; c < DYN_MBC_FREQ_COUNT; ++c)
    {
        if (x < XOfFreq(mFreqs[size_t(c)]))
        {
            return c;
        }
    }
    return 3;
}

int cDynamicsMultiBCompWidget::CrossoverAt(int x) const
{
    int best = kNoBand;
    int bestDistance = 0;
    for (int c = 0; c < DYN_MBC_FREQ_COUNT; ++c)
    {
        if (mThreeBands && c == 1)
        {
            continue;
        }
        const int distance = std::abs(x - XOfFreq(mFreqs[size_t(c)]));
        if (best == kNoBand || distance < bestDistance)
        {
            best = c;
            bestDistance = distance;
        }
    }
    return best;
}

UWORD cDynamicsMultiBCompWidget::GainAt(int y) const
{
    const double dB = mGraph->GetGainFromOverallGainCurveGraphPos(double(y));
    const long raw = std::lround(double(kGainCentre) + dB * kGainStepsPerdB);
    return UWORD(std::clamp(raw, 0L, 65535L));
}

void cDynamicsMultiBCompWidget::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (!mDrawDragPoints || event->button() != Qt::LeftButton)
    {
        return;
    }
    if (event->pos().y() >= CrossoverRow())
    {
        mSelectedGainBand = kNoBand;
        mSelectedFreq = CrossoverAt(event->pos().x());
        if (mFreqDriver != nullptr && mSelectedFreq != kNoBand)
        {
            mFreqDriver->MultiBCompFrequencyDragpointActive(eDynMBCFreqParam(mSelectedFreq));
        }
    }
    else
    {
        mSelectedFreq = kNoBand;
        mSelectedGainBand = BandAt(event->pos().x());
        if (mGainDriver != nullptr)
        {
            mGainDriver->MultiBandCompGainDragpointActive(eZezovuMBCBandSubType(mSelectedGainBand));
        }
    }
    RequestRepaint();
}

void cDynamicsMultiBCompWidget::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    if (!mDrawDragPoints || (event->buttons() & Qt::LeftButton) == 0)
    {
        return;
    }
    if (mSelectedFreq != kNoBand && mFreqDriver != nullptr)
    {
        const UWORD word = cMultiBCompWidget::GetFreqFromGraphPos(event->pos().x(), width());
        mFreqDriver->MultiBCompFrequencyDragged(eDynMBCFreqParam(mSelectedFreq), word);
    }
    else if (mSelectedGainBand != kNoBand && mGainDriver != nullptr)
    {
        mGainDriver->MultiBandCompGainDragged(eZezovuMBCBandSubType(mSelectedGainBand), GainAt(event->pos().y()));
    }
}

void cDynamicsMultiBCompWidget::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

void cDynamicsMultiBCompWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    mGraph->setGeometry(rect());
}
