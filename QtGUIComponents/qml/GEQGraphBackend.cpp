/*
 * Computes the summed frequency response of the EQ bands and draws it as a painter path. Band
 * coefficients come from the driver, by signal or through its getters, and wait in mBandTable with
 * a dirty bit each. UpdateGraph starts a zero timer, whose event recalculates the dirty bands and
 * rebuilds the path once. Resize prepares what depends on size and frequency range, and must have
 * succeeded before CalculateBiQuad does anything. Each band's response and the total are kept per
 * column, so one band can change without summing the rest again.
 */
#include "QtGUIComponents/qml/GEQGraphBackend.h"

#include "QtGUIComponents/QQmlVariantListModel.h"
#include "QtGUIComponents/qml/PEQQmlBandBase2.h"
#include "QtGUIComponents/qml/QPainterPathWrapper.h"

#include "AES-Standards/GainConvert.h"
#include "JVNet/Core/Trace.h"

#include <QPainterPath>
#include <QTimerEvent>
#include <QtGlobal>

#include <cmath>

// Three bands to the octave, each about 1.26 times the one before: 250, 314.98, 396.85, then 500.
const double cGEQGraphBackend::kBandFrequencies[kNumberOfBands] = {
    31.25,   39.37,  49.6,   62.5,   78.75,  99.2,   125.0,  157.49, 198.4,   250.0,
    314.98,  396.85, 500.0,  629.963, 793.702, 1000.0, 1260.0, 1587.0, 1999.0, 2519.0,
    3174.0,  3999.0, 5038.0, 6347.0, 7997.0, 10080.0, 12699.0, 16000.0};

cGEQGraphBackend::cGEQGraphBackend(QObject* parent)
    : QObject(parent), mPath(new QPainterPathWrapper(this)), mBandFrequencies(new QQmlVariantListModel(this))
{
    for (double frequency : kBandFrequencies)
    {
        mBandFrequencies->append(frequency);
    }
    Resize();
    // The driver's redraw request is forwarded to this same signal, so both ways of asking end in
    // UpdateGraph.
    connect(this, &cGEQGraphBackend::RequestGraphRedraw, this, &cGEQGraphBackend::UpdateGraph);
}

cGEQGraphBackend::~cGEQGraphBackend() = default;

QPainterPathWrapperBase* cGEQGraphBackend::path() const
{
    return mPath;
}

bool cGEQGraphBackend::ValidBand(int band, const char* what)
{
    if (band < 0 || band >= kNumberOfBands)
    {
        DEBUG_ERR_TRACE("GEQ graph: %s refused for band %d, not 0 to %d", what, band, kNumberOfBands - 1);
        return false;
    }
    return true;
}

void cGEQGraphBackend::setHeight(double height)
{
    if (qFuzzyCompare(height, mHeight))
    {
        return;
    }
    mHeight = height;
    emit heightChanged(height);
    Resize();
}

void cGEQGraphBackend::setWidth(double width)
{
    if (qFuzzyCompare(width, mWidth))
    {
        return;
    }
    mWidth = width;
    emit widthChanged(width);
    Resize();
}

// The negated comparison also refuses NaN, which a plain test for freq <= 0 would let through.
bool cGEQGraphBackend::ValidFrequency(double freq, const char* what)
{
    // The columns are spaced on a logarithm of the range: it takes positive frequencies only.
    if (!(freq > 0.0) || !std::isfinite(freq))
    {
        DEBUG_ERR_TRACE("GEQ graph: %s frequency %g refused, not a positive frequency", what, freq);
        return false;
    }
    return true;
}

void cGEQGraphBackend::setGraphMinFreq(double freq)
{
    if (!ValidFrequency(freq, "lowest") || qFuzzyCompare(freq, mGraphMinFreq))
    {
        return;
    }
    mGraphMinFreq = freq;
    emit graphMinFreqChanged(freq);
    Resize();
}

void cGEQGraphBackend::setGraphMaxFreq(double freq)
{
    if (!ValidFrequency(freq, "highest") || qFuzzyCompare(freq, mGraphMaxFreq))
    {
        return;
    }
    mGraphMaxFreq = freq;
    emit graphMaxFreqChanged(freq);
    Resize();
}

void cGEQGraphBackend::Resize()
{
    if (mHeight <= 0.0 || mWidth <= 0.0)
    {
        return;
    }
    mDBScale = mHeight / kRangeDB;
    mDirty.reset();
    // The stored coefficients go too; UpdateGraph at the end fetches them again from the driver,
    // if there is one.
    for (sGEQBandCoefficients& record : mBandTable)
    {
        record = sGEQBandCoefficients{};
    }
    // Columns are spaced over width - 1 steps: below two pixels there is no step, so no column.
    const int columns = mWidth >= 2.0 ? int(mWidth) : 0;
    // The band responses and the total must be cleared together, because the total is only ever
    // adjusted by differences between them.
    for (std::vector<double>& response : mBandResponses)
    {
        response.assign(size_t(columns), 0.0);
    }
    mTotalResponse.assign(size_t(columns), 0.0);
    mColumnPoints.resize(size_t(columns));
    if (columns > 0)
    {
        // Equal steps of the logarithm: 20 Hz to 20 kHz over 301 pixels is 0.01 decade a column,
        // so column 100 stands for 200 Hz.
        const double step = std::log10(mGraphMaxFreq / mGraphMinFreq) / (mWidth - 1.0);
        for (int i = 0; i < columns; ++i)
        {
            const double frequency = mGraphMinFreq * std::pow(10.0, i * step);
            const double omega = frequency * kTwoPi / kSampleRate;
            // This is z^-1 on the unit circle at the column's frequency. It depends only on size
            // and range, so it is kept for all bands.
            mColumnPoints[size_t(i)] = 1.0 / std::complex<double>(std::cos(omega), std::sin(omega));
        }
    }
    mReady = true;
    if (mDriver != nullptr)
    {
        UpdateGraph();
    }
}

void cGEQGraphBackend::UpdateGraph()
{
    if (mDriver == nullptr)
    {
        return;
    }
    const bool bypassed = mDriver->GetBypassed();
    // Bypass is only reported onward; the curve is calculated the same way in either state.
    if (bypassed != mBypassed)
    {
        mBypassed = bypassed;
        emit bypassedChanged(bypassed);
    }
    for (int band = 0; band < kNumberOfBands; ++band)
    {
        mBandTable[band] = mDriver->GetBandData(UBYTE(band));
        mDirty.set(size_t(band));
    }
    // A timer already pending covers this request as well, so several requests before the event
    // loop runs cost one recalculation.
    if (mTimerId == 0)
    {
        mTimerId = startTimer(0, Qt::CoarseTimer);
    }
}

void cGEQGraphBackend::SetBandData(int BandNum, SLONG a0, SLONG a1, SLONG a2, SLONG b1, SLONG b2)
{
    if (!ValidBand(BandNum, "band data"))
    {
        return;
    }
    mBandTable[BandNum] = sGEQBandCoefficients{a0, a1, a2, b1, b2};
    // No timer is started here. The change is drawn with the next redraw request, or by a timer
    // already pending, so a burst of band changes does not redraw the curve for each.
    mDirty.set(size_t(BandNum));
}

void cGEQGraphBackend::SetBypassed(bool bypassed)
{
    if (bypassed != mBypassed)
    {
        mBypassed = bypassed;
        emit bypassedChanged(bypassed);
    }
}

void cGEQGraphBackend::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != mTimerId)
    {
        QObject::timerEvent(event);
        return;
    }
    // Finds the last dirty band so that the path is built once, after the total is complete: with
    // bands 3, 7 and 20 dirty, only band 20 updates it.
    int last = -1;
    for (int band = 0; band < kNumberOfBands; ++band)
    {
        if (mDirty.test(size_t(band)))
        {
            last = band;
        }
    }
    for (int band = 0; band <= last; ++band)
    {
        if (mDirty.test(size_t(band)))
        {
            const sGEQBandCoefficients& r = mBandTable[band];
            CalculateBiQuad(band, r.mA0, r.mA1, r.mA2, r.mB1, r.mB2, band == last);
            mDirty.reset(size_t(band));
        }
    }
    // Qt timers repeat, so this one is stopped after its first event; the zero id lets UpdateGraph
    // start another.
    killTimer(mTimerId);
    mTimerId = 0;
}

void cGEQGraphBackend::CalculateBiQuad(int BandNum, SLONG a0, SLONG a1, SLONG a2, SLONG b1, SLONG b2,
                                       bool UpdatePath)
{
    if (!ValidBand(BandNum, "calculation") || !mReady || mHeight <= 0.0 || mWidth <= 0.0)
    {
        return;
    }
    // The coefficients are fixed point with 28 fraction bits, so a word of 0x10000000 stands for
    // 1.0.
    const double A0 = a0 * kCoefficientScale;
    const double A1 = a1 * kCoefficientScale;
    const double A2 = a2 * kCoefficientScale;
    const double B1 = b1 * kCoefficientScale;
    const double B2 = b2 * kCoefficientScale;
    std::vector<double>& response = mBandResponses[BandNum];
    const size_t columns = mTotalResponse.size();
    for (size_t j = 0; j < columns; ++j)
    {
        const std::complex<double> z = mColumnPoints[j];
        const std::complex<double> z2 = z * z;
        // The feedback terms are subtracted, following the sign convention of
        // sGEQBandCoefficients. Coefficients that are all zero give a magnitude of 0, which is
        // taken as kSilenceDB because it has no logarithm.
        const std::complex<double> h = (A0 + A1 * z + A2 * z2) / (1.0 - B1 * z - B2 * z2);
        const double magnitude = std::hypot(h.real(), h.imag());
        double dB = magnitude != 0.0 ? 20.0 * std::log10(magnitude) : kSilenceDB;
        // A pole on a column would leave an infinity that no later update could take out of the total.
        if (!std::isfinite(dB))
        {
            // NaN fails the comparison and so ends at kSilenceDB, like a negative infinity.
            dB = dB > 0.0 ? -kSilenceDB : kSilenceDB;
        }
        // Swaps the band's old share for the new one: a total of 5 dB with a band going from 3 to
        // 1 dB becomes 3 dB. The old value must still be in response[j] here.
        mTotalResponse[j] += dB - response[j];
        response[j] = dB;
    }
    if (UpdatePath)
    {
        UpdatePathFromTotal();
    }
}

void cGEQGraphBackend::UpdatePathFromTotal()
{
    cPEQQmlBandBase2::tPoints points;
    points.reserve(mTotalResponse.size());
    for (size_t j = 0; j < mTotalResponse.size(); ++j)
    {
        // A total of kTopDB lands on row 0.5 and one kRangeDB lower on mHeight + 0.5. Values
        // outside that range are not clipped.
        points.emplace_back(double(j), (kTopDB - mTotalResponse[j]) * mDBScale + 0.5);
    }
    const cPEQQmlBandBase2::tPoints kept = cPEQQmlBandBase2::SimplifyCurve(points);
    QPainterPath curve;
    if (!kept.empty())
    {
        // Without this move the first line would start from the path's default origin at 0, 0.
        curve.moveTo(std::get<0>(kept.front()), std::get<1>(kept.front()));
        for (size_t i = 1; i < kept.size(); ++i)
        {
            curve.lineTo(std::get<0>(kept[i]), std::get<1>(kept[i]));
        }
    }
    // Also done with no points, so an empty path replaces the old curve.
    mPath->setPainterPath(curve);
}

double cGEQGraphBackend::getGraphPosFromGain(double Gain) const
{
    // The same formula as in UpdatePathFromTotal; the two must change together or positions asked
    // for here leave the curve.
    return mDBScale * (kTopDB - Gain) + 0.5;
}

double cGEQGraphBackend::getGraphPosFromFreq(double Freq) const
{
    const int low = FreqToUWORD(mGraphMinFreq);
    const int span = int(FreqToUWORD(mGraphMaxFreq)) - low;
    // Two ends that convert to the same word would otherwise divide by zero.
    if (span == 0)
    {
        return 0.0;
    }
    // A frequency whose word lies a quarter of the way from the lowest to the highest lands at a
    // quarter of the width. One below the lowest gives a negative position.
    return double(float((int(FreqToUWORD(Freq)) - low) * mWidth) / float(span));
}

void cGEQGraphBackend::setDriver(cGEQDriverInterface* driver)
{
    if (driver == mDriver)
    {
        return;
    }
    // The old driver may live on, and without this its signals would keep writing into the new
    // driver's graph.
    if (mDriver != nullptr)
    {
        disconnect(mDriver.data(), &cGEQDriverInterface::BypassedChanged, this, &cGEQGraphBackend::SetBypassed);
        disconnect(mDriver.data(), &cGEQDriverInterface::BandDataChanged, this, &cGEQGraphBackend::SetBandData);
        disconnect(mDriver.data(), &cGEQDriverInterface::RedrawRequested, this, &cGEQGraphBackend::RequestGraphRedraw);
    }
    mDriver = driver;
    if (driver != nullptr)
    {
        connect(driver, &cGEQDriverInterface::BypassedChanged, this, &cGEQGraphBackend::SetBypassed);
        connect(driver, &cGEQDriverInterface::BandDataChanged, this, &cGEQGraphBackend::SetBandData);
        connect(driver, &cGEQDriverInterface::RedrawRequested, this, &cGEQGraphBackend::RequestGraphRedraw);
        // Signals sent before the connection were missed, so the whole state is read once, after
        // connecting. A null driver skips this and leaves the last curve standing.
        UpdateGraph();
    }
    emit driverChanged(driver);
}
