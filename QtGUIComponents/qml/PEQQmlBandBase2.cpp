/*
 * Turns one band's stored codes into the two paths that are drawn. A setter or a drag stores a new
 * code and calls the derived band's UpdateSPlaneCalculation, which fills the response and hands it
 * to PublishCurve or PublishPaths. Those map dB to pixel rows through the back end, thin the
 * points and replace both paths. SetBackEnd has to come before SetPixelWidth, which does nothing
 * without a back end and otherwise prepares the per-column frequency tables.
 */
#include "QtGUIComponents/qml/PEQQmlBandBase2.h"

#include "QtGUIComponents/qml/PEQQmlBackEnd2.h"
#include "QtGUIComponents/qml/QPainterPathWrapper.h"

#include "AES-Standards/GainConvert.h"
#include "JVNet/Core/Trace.h"

#include <QPainterPath>

#include <cmath>
#include <limits>

namespace
{
// 0.1 pixel, squared as the drawing has always squared it.
constexpr double kMinimumDistanceSquared = 0.1 * 0.1;
// The coarse computation's step in pixel columns.
constexpr int kCoarseStep = 10;
// Beyond the 16-bit column range a drag position means the far edge.
constexpr int kLargestGraphPos = 0xFFFF;

// Clamps before the callers narrow to 16 bits: an unclamped -1 would wrap to 65535 and land on the
// far edge instead of column 0.
int GraphPos(int position)
{
    return position < 0 ? 0 : (position > kLargestGraphPos ? kLargestGraphPos : position);
}
} // namespace

// Both wrappers are children of the band and are never exchanged, only refilled, which is what
// lets QML treat path and linePath as constant.
cPEQQmlBandBase2::cPEQQmlBandBase2(QObject* parent)
    : QObject(parent), mPath(new QPainterPathWrapper(this)), mLinePath(new QPainterPathWrapper(this))
{
}

cPEQQmlBandBase2::~cPEQQmlBandBase2() = default;

void cPEQQmlBandBase2::SetBackEnd(cPEQQmlBackEnd2* backEnd)
{
    mBackEnd = backEnd;
}

cPEQQmlBackEnd2* cPEQQmlBandBase2::GetBackEnd() const
{
    return mBackEnd.data();
}

QPainterPathWrapperBase* cPEQQmlBandBase2::path() const
{
    return mPath;
}

QPainterPathWrapperBase* cPEQQmlBandBase2::linePath() const
{
    return mLinePath;
}

QPointF cPEQQmlBandBase2::graphDragPoint() const
{
    if (mBackEnd.isNull())
    {
        return QPointF(0.0, 0.0);
    }
    // The gain code counts 1/256 dB, so -1536 gives -6.0. A type without gain control sits on the
    // 0 dB line whatever mGain still holds.
    const double dB = TypeHasGainControl() ? double(mGain) / 256.0 : 0.0;
    return QPointF(mBackEnd->GetNormalisedGraphPosFromFreq(mFrequency), mBackEnd->GetNormalisedGraphPosFromGain(dB));
}

// Uses the back end unchecked, so a caller tests for it first, as setDragPos does.
UWORD cPEQQmlBandBase2::ClampedFreqFromGraphPos(int x) const
{
    const UWORD frequency = mBackEnd->GetFreqFromGraphPos(UWORD(GraphPos(x)));
    if (frequency > mFrequencyRangeMax)
    {
        return mFrequencyRangeMax;
    }
    if (frequency < mFrequencyRangeMin)
    {
        return mFrequencyRangeMin;
    }
    return frequency;
}

void cPEQQmlBandBase2::setDragPos(int XPos, int /*YPos*/)
{
    if (mBackEnd.isNull())
    {
        return;
    }
    // The comparison follows the clamping, so dragging on past the end of the range neither
    // signals nor recomputes.
    const UWORD frequency = ClampedFreqFromGraphPos(XPos);
    if (frequency == mFrequency)
    {
        return;
    }
    mFrequency = frequency;
    emit FreqChanged();
    // The coarse pass is enough while the drag runs; PublishCurve then requests the polish pass
    // that brings the full curve.
    UpdateSPlaneCalculation(false);
    emit graphDragPointChanged();
}

void cPEQQmlBandBase2::setPinchDelta(double /*PinchDelta*/) {}

double cPEQQmlBandBase2::frequencyRangeMin() const
{
    return UWORDToFreq(mFrequencyRangeMin);
}

double cPEQQmlBandBase2::frequencyRangeMax() const
{
    return UWORDToFreq(mFrequencyRangeMax);
}

bool cPEQQmlBandBase2::RefusedFrequency(double Hz, const char* which) const
{
    if (std::isfinite(Hz) && Hz > 0.0)
    {
        return false;
    }
    DEBUG_ERR_TRACE("Frequency range %s of %g Hz refused", which, Hz);
    return true;
}

bool cPEQQmlBandBase2::RefusedGain(double dB, const char* which) const
{
    // The test is made on the code, not the dB: -128 dB is exactly -32768 and passes, 128 dB would
    // be 32768 and is refused. The setters rely on it, because converting an out-of-range double
    // to SWORD is undefined.
    const double code = dB * 256.0;
    if (std::isfinite(code) && code >= double(std::numeric_limits<SWORD>::min()) &&
        code <= double(std::numeric_limits<SWORD>::max()))
    {
        return false;
    }
    DEBUG_ERR_TRACE("Gain range %s of %g dB refused", which, dB);
    return true;
}

void cPEQQmlBandBase2::setFrequencyRangeMin(double Hz)
{
    if (RefusedFrequency(Hz, "minimum"))
    {
        return;
    }
    const UWORD code = FreqToUWORD(Hz);
    // Compared as codes, so two values in Hz that convert to the same code count as no change. The
    // band's current frequency is not moved into the new range here.
    if (code != mFrequencyRangeMin)
    {
        mFrequencyRangeMin = code;
        emit frequencyRangeMinChanged();
    }
}

void cPEQQmlBandBase2::setFrequencyRangeMax(double Hz)
{
    if (RefusedFrequency(Hz, "maximum"))
    {
        return;
    }
    const UWORD code = FreqToUWORD(Hz);
    if (code != mFrequencyRangeMax)
    {
        mFrequencyRangeMax = code;
        emit frequencyRangeMaxChanged();
    }
}

void cPEQQmlBandBase2::setGainRangeMin(double dB)
{
    if (RefusedGain(dB, "minimum"))
    {
        return;
    }
    if (dB * 256.0 != double(mGainRangeMin))
    {
        // The cast drops the fraction toward zero: -6.3 dB is -1612.8, is stored as -1612 and
        // reads back as -6.296875.
        mGainRangeMin = SWORD(dB * 256.0);
        emit gainRangeMinChanged();
    }
}

void cPEQQmlBandBase2::setGainRangeMax(double dB)
{
    if (RefusedGain(dB, "maximum"))
    {
        return;
    }
    if (dB * 256.0 != double(mGainRangeMax))
    {
        mGainRangeMax = SWORD(dB * 256.0);
        emit gainRangeMaxChanged();
    }
}

void cPEQQmlBandBase2::setAddToCombined(bool AddToCombined)
{
    if (AddToCombined == mAddToCombined)
    {
        return;
    }
    mAddToCombined = AddToCombined;
    // A bypassed band counts as outside the combined curve, so changing its membership leaves that
    // curve as it is.
    if (!mBackEnd.isNull() && !mBypassed)
    {
        mBackEnd->SetCombinedPathDirty();
    }
    emit addToCombinedChanged(AddToCombined);
}

void cPEQQmlBandBase2::SetBypassed(bool bypassed)
{
    if (bypassed == mBypassed)
    {
        return;
    }
    mBypassed = bypassed;
    // Only membership is tested here, because switching bypass either way adds the band to the
    // combined curve or takes it out.
    if (mAddToCombined && !mBackEnd.isNull())
    {
        mBackEnd->SetCombinedPathDirty();
    }
    emit bypassedChanged();
}

void cPEQQmlBandBase2::SetPixelWidth(int width)
{
    if (mBackEnd.isNull())
    {
        return;
    }
    if (width < 0)
    {
        DEBUG_ERR_TRACE("Pixel width %d refused", width);
        return;
    }
    mPixelWidth = width;
    // Both edges count: a width of 800 gives the 801 columns 0 to 800, and a width of 0 still
    // gives one.
    const size_t columns = size_t(width) + 1;
    // Reserves room only; the response keeps its old length and values until the derived band
    // computes again.
    mResponse.reserve(columns);
    mOmega.resize(columns);
    mOmegaSquared.resize(columns);
    for (size_t i = 0; i < columns; ++i)
    {
        const double f = UWORDToFreq(mBackEnd->GetFreqFromGraphPos(UWORD(i)));
        // Angular frequency, 2 * pi * f, kept with its square so that a curve computation need not
        // convert each column again.
        const double omega = (f + f) * kPi;
        mOmega[i] = omega;
        mOmegaSquared[i] = omega * omega;
    }
}

void cPEQQmlBandBase2::SetDirty(bool dirty)
{
    mDirty = dirty;
    if (dirty && !mBackEnd.isNull())
    {
        mBackEnd->Update();
    }
}

void cPEQQmlBandBase2::SetNeedsPolish(bool needsPolish)
{
    mNeedsPolish = needsPolish;
    if (needsPolish && !mBackEnd.isNull())
    {
        mBackEnd->Update();
    }
}

// Stores the code as given, without the range clamp that a drag applies, and asks for the full
// curve at once.
void cPEQQmlBandBase2::SetFrequency(UWORD Frequency)
{
    if (Frequency == mFrequency)
    {
        return;
    }
    mFrequency = Frequency;
    UpdateSPlaneCalculation(true);
    emit graphDragPointChanged();
}

void cPEQQmlBandBase2::SetGain(UWORD Gain)
{
    // The cast matters: the bits 0xFA00 are 64000 unsigned but -1536 (-6 dB) signed. Without it a
    // repeated negative gain would never compare equal and would recompute each time.
    if (SWORD(Gain) == mGain)
    {
        return;
    }
    mGain = SWORD(Gain);
    UpdateSPlaneCalculation(true);
    emit graphDragPointChanged();
}

void cPEQQmlBandBase2::SetWidth(UWORD Width)
{
    if (Width == mWidth)
    {
        return;
    }
    mWidth = Width;
    UpdateSPlaneCalculation(true);
}

// There is no equality test, so every call recomputes, even with the same limits.
void cPEQQmlBandBase2::SetFrequencyRangeMinMax(UWORD FrequencyRangeMin, UWORD FrequencyRangeMax)
{
    mFrequencyRangeMin = FrequencyRangeMin;
    mFrequencyRangeMax = FrequencyRangeMax;
    UpdateSPlaneCalculation(true);
}

void cPEQQmlBandBase2::setBandColour(QColor BandColour)
{
    if (BandColour == mBandColour)
    {
        return;
    }
    mBandColour = BandColour;
    emit bandColourChanged(BandColour);
}

void cPEQQmlBandBase2::SetBandPass(bool BandPass)
{
    if (BandPass == mBandPass)
    {
        return;
    }
    mBandPass = BandPass;
    // Directly connected listeners run with the new flag but still see the old curve.
    emit BandPassChanged();
    UpdateSPlaneCalculation(true);
}

void cPEQQmlBandBase2::SetBandPassFreq(UWORD BandPassFreq)
{
    if (BandPassFreq == mBandPassFreq)
    {
        return;
    }
    mBandPassFreq = BandPassFreq;
    UpdateSPlaneCalculation(true);
    emit graphDragPointChanged();
}

// Needs a back end. Unlike PublishCurve it only replaces the paths and requests neither a polish
// pass nor a new combined curve.
void cPEQQmlBandBase2::PublishPaths(int step, double rightX, double endY)
{
    tPoints points;
    points.reserve(mResponse.size());
    for (size_t k = 0; k < mResponse.size(); ++k)
    {
        points.emplace_back(double(int(k) * step), mBackEnd->GetGraphPosFromGain(mResponse[k]));
    }
    const tPoints kept = SimplifyCurve(points);
    QPainterPath fill;
    QPainterPath line;
    MakePaths(kept, mBackEnd->GetGraphPosFromGain(0.0), rightX, endY, fill, line);
    mLinePath->setPainterPath(line);
    mPath->setPainterPath(fill);
}

void cPEQQmlBandBase2::PublishCurve(bool full)
{
    const int step = full ? 1 : kCoarseStep;
    tPoints points;
    points.reserve(mResponse.size());
    for (size_t k = 0; k < mResponse.size(); ++k)
    {
        // Entry k belongs to column k * step, so in a coarse pass entry 3 is drawn at x 30.
        points.emplace_back(double(int(k) * step), mBackEnd->GetGraphPosFromGain(mResponse[k]));
    }
    const tPoints kept = SimplifyCurve(points);

    QPainterPath fill;
    QPainterPath line;
    const double zero = mBackEnd->GetGraphPosFromGain(0.0);
    // The area ends on the 0 dB line one pixel beyond the graph's width, at x 801 for a width of
    // 800, so its closing edge runs along that line.
    MakePaths(kept, zero, mBackEnd->GetGraphWidth() + 1.0, zero, fill, line);
    mPath->setPainterPath(fill);
    mLinePath->setPainterPath(line);

    // A coarse result leaves the combined curve alone; that is marked dirty once the full result
    // arrives, and only for a band that takes part in it.
    if (!full)
    {
        SetNeedsPolish(true);
    }
    else if (!mBackEnd.isNull() && !mBypassed && mAddToCombined && mBackEnd->GetCalculateCombinedCurve())
    {
        mBackEnd->SetCombinedPathDirty();
    }
}

void cPEQQmlBandBase2::MakePaths(const tPoints& points, double zeroY, double rightX, double endY, QPainterPath& fill,
                                 QPainterPath& line)
{
    fill = QPainterPath(QPointF(0.0, zeroY));
    line = QPainterPath();
    for (size_t i = 0; i < points.size(); ++i)
    {
        const QPointF point(std::get<0>(points[i]), std::get<1>(points[i]));
        fill.lineTo(point);
        if (i == 0)
        {
            // A line must open with a move, since lineTo on an empty QPainterPath would start it
            // at (0, 0).
            line.moveTo(point);
        }
        else
        {
            line.lineTo(point);
        }
    }
    fill.lineTo(rightX, endY);
    fill.closeSubpath();
}

// Subtracts from the vector p to a its part along the line, leaving the perpendicular. For a
// (0,0), p (1,1), b (2,0), along is -2 / 4 = -0.5, the remainder is (0, -1) and the result 1.
// Staying squared avoids a root per point.
double cPEQQmlBandBase2::PerpendicularDistanceSquared(const tPoint& a, const tPoint& p, const tPoint& b)
{
    const double dx = std::get<0>(a) - std::get<0>(p);
    const double dy = std::get<1>(a) - std::get<1>(p);
    const double ux = std::get<0>(b) - std::get<0>(a);
    const double uy = std::get<1>(b) - std::get<1>(a);
    const double lengthSquared = ux * ux + uy * uy;
    // Coincident ends leave no line: the distance is the distance from the end.
    const double along = lengthSquared == 0.0 ? 0.0 : (dx * ux + dy * uy) / lengthSquared;
    const double ex = dx - along * ux;
    const double ey = dy - along * uy;
    return ex * ex + ey * ey;
}

cPEQQmlBandBase2::tPoints cPEQQmlBandBase2::SimplifyCurve(const tPoints& points)
{
    tPoints current = points;
    for (;;)
    {
        const size_t count = current.size();
        if (count < 3)
        {
            return current;
        }
        tPoints kept;
        kept.reserve(count);
        size_t i = 0;
        // Points at even positions stay and each odd one is tested against its two neighbours, so
        // no two adjacent points go in the same pass.
        for (; i + 2 < count; i += 2)
        {
            kept.push_back(current[i]);
            if (PerpendicularDistanceSquared(current[i], current[i + 1], current[i + 2]) >= kMinimumDistanceSquared)
            {
                kept.push_back(current[i + 1]);
            }
        }
        // Copies the one or two points the loop did not reach, so the curve's last point always
        // survives.
        kept.insert(kept.end(), current.begin() + std::ptrdiff_t(i), current.end());
        // Nine points on a straight line become five (15 < 18, go on), then three (9 < 10, go on),
        // then two (6 >= 6, stop). Each further pass starts with less than two thirds of the
        // points, so the loop ends.
        if (3 * kept.size() >= 2 * count)
        {
            return kept;
        }
        current.swap(kept);
    }
}
