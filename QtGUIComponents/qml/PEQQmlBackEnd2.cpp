#include "QtGUIComponents/qml/PEQQmlBackEnd2.h"

#include "QtGUIComponents/qml/PEQQmlBandBase2.h"
#include "QtGUIComponents/qml/QPainterPathWrapper.h"

#include "AES-Standards/GainConvert.h"
#include "JVNet/Core/Trace.h"

#include <QPainterPath>
#include <QTimerEvent>

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kCoarseStep = 10;

// A band's dB at column x: its own column after a full computation, the coarse columns either
// side of x (drawn straight between) after a coarse one; a curve of any other length is not
// laid out for this graph and adds nothing.
double ResponseAt(const std::vector<double>& response, int width, int x)
{
    if (response.size() == size_t(width) + 1)
    {
        return response[size_t(x)];
    }
    if (response.size() != size_t(width / kCoarseStep) + 1)
    {
        return 0.0;
    }
    const size_t below = size_t(x / kCoarseStep);
    const int past = x % kCoarseStep;
    if (past == 0 || below + 1 >= response.size())
    {
        return response[below];
    }
    return response[below] + (response[below + 1] - response[below]) * double(past) / double(kCoarseStep);
}
} // namespace

cPEQQmlBackEnd2::cPEQQmlBackEnd2(QObject* parent)
    : QObject(parent),
      mCombinedPath(new QPainterPathWrapper(this)),
      mCombinedPathLine(new QPainterPathWrapper(this)),
      mLowFrequency(FreqToUWORD(20.0)),
      mHighFrequency(FreqToUWORD(20000.0))
{
}

cPEQQmlBackEnd2::~cPEQQmlBackEnd2()
{
    for (const QPointer<cPEQQmlBandBase2>& band : Snapshot())
    {
        if (!band.isNull())
        {
            disconnect(band.data(), nullptr, this, nullptr);
            band->SetBackEnd(nullptr);
        }
    }
}

QPainterPathWrapperBase* cPEQQmlBackEnd2::combinedPath() const
{
    return mCombinedPath;
}

QPainterPathWrapperBase* cPEQQmlBackEnd2::combinedPathLine() const
{
    return mCombinedPathLine;
}

bool cPEQQmlBackEnd2::SetGeometry(int width, int height, UWORD lowFrequency, UWORD highFrequency, SBYTE lowGain,
                                  SBYTE highGain, double pixelsPerDB)
{
    if (width < 0 || height < 0 || highFrequency <= lowFrequency || highGain <= lowGain ||
        !(std::isfinite(pixelsPerDB) && pixelsPerDB > 0.0))
    {
        DEBUG_ERR_TRACE("Graph geometry %d x %d, codes %u to %u, %d to %d dB at %g pixels per dB refused", width,
                        height, unsigned(lowFrequency), unsigned(highFrequency), int(lowGain), int(highGain),
                        pixelsPerDB);
        return false;
    }
    mPixelWidth = width;
    mGraphWidth = double(width);
    mPixelHeight = height;
    mLowFrequency = lowFrequency;
    mHighFrequency = highFrequency;
    mLowGain = lowGain;
    mHighGain = highGain;
    mPixelsPerDB = pixelsPerDB;
    for (const QPointer<cPEQQmlBandBase2>& band : Snapshot())
    {
        if (!band.isNull())
        {
            band->SetPixelWidth(width);
            band->UpdateSPlaneCalculation(true);
        }
    }
    if (mCalculateCombinedCurve)
    {
        SetCombinedPathDirty();
    }
    return true;
}

bool cPEQQmlBackEnd2::AdoptBand(cPEQQmlBandBase2* band)
{
    if (band == nullptr)
    {
        DEBUG_ERR_TRACE("No band to adopt");
        return false;
    }
    {
        QReadLocker lock(&mBandListLock);
        if (std::find(mBands.begin(), mBands.end(), band) != mBands.end())
        {
            DEBUG_ERR_TRACE("Band already adopted");
            return false;
        }
    }
    band->SetBackEnd(this);
    band->SetPixelWidth(mPixelWidth);
    band->UpdateSPlaneCalculation(false);
    {
        QWriteLocker lock(&mBandListLock);
        mBands.push_back(band);
    }
    connect(band, &QObject::destroyed, this, &cPEQQmlBackEnd2::ForgetBand);
    return true;
}

void cPEQQmlBackEnd2::ForgetBand(QObject* band)
{
    {
        QWriteLocker lock(&mBandListLock);
        mBands.erase(std::remove_if(mBands.begin(), mBands.end(),
                                    [band](cPEQQmlBandBase2* held) { return static_cast<QObject*>(held) == band; }),
                     mBands.end());
    }
    if (mCalculateCombinedCurve)
    {
        SetCombinedPathDirty();
    }
}

int cPEQQmlBackEnd2::GetBandCount() const
{
    QReadLocker lock(&mBandListLock);
    return int(mBands.size());
}

cPEQQmlBandBase2* cPEQQmlBackEnd2::GetBand(int index) const
{
    QReadLocker lock(&mBandListLock);
    return index >= 0 && size_t(index) < mBands.size() ? mBands[size_t(index)] : nullptr;
}

cPEQQmlBackEnd2::tBands cPEQQmlBackEnd2::Snapshot() const
{
    QReadLocker lock(&mBandListLock);
    return tBands(mBands.begin(), mBands.end());
}

void cPEQQmlBackEnd2::setCalculateCombinedCurve(bool calculate)
{
    if (calculate == mCalculateCombinedCurve)
    {
        return;
    }
    mCalculateCombinedCurve = calculate;
    if (calculate)
    {
        SetCombinedPathDirty();
    }
    emit calculateCombinedCurveChanged(calculate);
}

UWORD cPEQQmlBackEnd2::GetFreqFromGraphPos(UWORD x) const
{
    if (mPixelWidth == 0)
    {
        return mLowFrequency;
    }
    const double column = std::min(double(x), mGraphWidth);
    return UWORD(double(mLowFrequency) + double(int(mHighFrequency) - int(mLowFrequency)) * column / mGraphWidth);
}

double cPEQQmlBackEnd2::GetGainFromGraphPos(UWORD y) const
{
    const double row = std::min(double(y), double(mPixelHeight));
    return (double(mHighGain) - row / mPixelsPerDB) * 256.0;
}

double cPEQQmlBackEnd2::GetGraphPosFromGain(double dB) const
{
    return (double(mHighGain) - dB) * mPixelsPerDB + 0.5;
}

double cPEQQmlBackEnd2::GetNormalisedGraphPosFromFreq(UWORD code) const
{
    return (double(code) - double(mLowFrequency)) / (double(mHighFrequency) - double(mLowFrequency));
}

double cPEQQmlBackEnd2::GetNormalisedGraphPosFromGain(double dB) const
{
    return (double(mHighGain) - dB) / (double(mHighGain) - double(mLowGain));
}

void cPEQQmlBackEnd2::StartTimer()
{
    if (mTimerId == 0)
    {
        mTimerId = startTimer(0, Qt::CoarseTimer);
    }
}

void cPEQQmlBackEnd2::SetCombinedPathDirty()
{
    mCombinedDirty = true;
    StartTimer();
}

void cPEQQmlBackEnd2::Update()
{
    StartTimer();
}

void cPEQQmlBackEnd2::setPinchDelta(int SelectedBand, double PinchDelta)
{
    const QPointer<cPEQQmlBandBase2> band = GetBand(SelectedBand);
    if (!band.isNull())
    {
        band->setPinchDelta(PinchDelta);
    }
}

void cPEQQmlBackEnd2::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != mTimerId)
    {
        QObject::timerEvent(event);
        return;
    }
    killTimer(mTimerId);
    mTimerId = 0;
    const tBands bands = Snapshot();
    bool dirty = false;
    bool polish = false;
    for (const QPointer<cPEQQmlBandBase2>& band : bands)
    {
        dirty = dirty || (!band.isNull() && band->IsDirty());
        polish = polish || (!band.isNull() && band->NeedsPolish());
    }
    if (dirty || polish)
    {
        for (const QPointer<cPEQQmlBandBase2>& band : bands)
        {
            if (band.isNull() || !((dirty && band->IsDirty()) || (polish && band->NeedsPolish())))
            {
                continue;
            }
            band->UpdateSPlaneCalculation(!dirty);
            if (band.isNull())
            {
                continue;
            }
            if (mCalculateCombinedCurve)
            {
                mCombinedDirty = true;
            }
            band->SetDirty(false);
            band->SetNeedsPolish(dirty);
            band->UpdateQML();
        }
    }
    if (mCombinedDirty)
    {
        mCombinedDirty = false;
        UpdateCombinedCalculation(!dirty);
    }
    // The full computations of this pass asked for the combined curve just drawn: with nothing
    // else left to do, no further pass is needed.
    // The list is taken again: a band adopted during the pass may be waiting for its polish.
    const tBands now = Snapshot();
    const bool more = std::any_of(now.begin(), now.end(), [](const QPointer<cPEQQmlBandBase2>& band)
                                  { return !band.isNull() && (band->IsDirty() || band->NeedsPolish()); });
    if (mTimerId != 0 && !more && !mCombinedDirty)
    {
        killTimer(mTimerId);
        mTimerId = 0;
    }
}

void cPEQQmlBackEnd2::UpdateCombinedCalculation(bool full)
{
    const int step = full ? 1 : kCoarseStep;
    const int count = mPixelWidth / step;
    std::vector<double> sum(size_t(count) + 1, 0.0);
    for (const QPointer<cPEQQmlBandBase2>& band : Snapshot())
    {
        if (band.isNull() || band->IsBypassed() || !band->GetAddToCombined())
        {
            continue;
        }
        const std::vector<double>& response = band->GetResponse();
        for (int k = 0; k <= count; ++k)
        {
            sum[size_t(k)] += ResponseAt(response, mPixelWidth, k * step);
        }
    }
    cPEQQmlBandBase2::tPoints points;
    points.reserve(sum.size());
    for (int k = 0; k <= count; ++k)
    {
        points.emplace_back(double(k * step), GetGraphPosFromGain(sum[size_t(k)]));
    }
    const cPEQQmlBandBase2::tPoints kept = cPEQQmlBandBase2::SimplifyCurve(points);

    QPainterPath fill;
    QPainterPath line;
    cPEQQmlBandBase2::MakePaths(kept, GetGraphPosFromGain(0.0), mGraphWidth, fill, line);
    mCombinedPath->setPainterPath(fill);
    mCombinedPathLine->setPainterPath(line);
}
