/*
 * Draws a compressor's curve of output against input level as a painter path, with handle points
 * for threshold and ratio. An accepted setting is stored and announced, then updateLineCalculation
 * decides by type whether to redraw and passes the ratio coefficient, threshold term and knee to
 * UpdateAsNormalCompressorGraphLine. RowAt holds the same formula for a single point, and
 * ratioIndexAt tries it with every ratio to find the one under a position. The two copies of the
 * formula must change together, or dragging would no longer match the drawn line.
 */
#include "QtGUIComponents/qml/CompQmlBackEnd.h"

#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/qml/QPainterPathWrapper.h"
#include "StageBox/Core/CompressorModel.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace
{
// The soft knee's polynomial in the log level above the threshold, as the engine's knee words
// give it (single precision); the hard knee is the identity.
struct sKnee
{
    double mA;
    double mB;
    double mC;
};
// This polynomial crosses zero at u = -0.1, so the soft knee starts to act about 13.9 dB below the
// threshold; at the threshold itself v is already C.
constexpr sKnee kSoftKnee = {double(0.5264911651611328f), double(0.5788067579269409f),
                             double(0.05261576175689697f)};
constexpr sKnee kHardKnee = {0.0, 1.0, 0.0};
// The input levels span 4.6 decades (92 dB) below the top edge.
constexpr double kDecades = 4.6;
} // namespace

// The path wrapper must exist before the first calculation, which writes to it. Rows scale with
// the item's height, so a new height redraws; x is a point index, so the width does not matter.
cCompQmlBackEnd::cCompQmlBackEnd(QQuickItem* parent) : QQuickItem(parent), mPath(new QPainterPathWrapper(this))
{
    updateLineCalculation();
    connect(this, &QQuickItem::heightChanged, this, &cCompQmlBackEnd::updateLineCalculation);
}

cCompQmlBackEnd::~cCompQmlBackEnd() = default;

QPainterPathWrapperBase* cCompQmlBackEnd::yPixelCoords() const
{
    return mPath;
}

double cCompQmlBackEnd::GetRatio(int index)
{
    if (index < 0 || index > kMaximumRatioIndex)
    {
        DEBUG_ERR_TRACE("Compressor ratio index out of range: %d", index);
        return 1.0;
    }
    return nCompressorModels::kTableA[index].mRatio;
}

double cCompQmlBackEnd::GetRatioCoeff(int index)
{
    // The exponent that turns the excess over the threshold into gain: a ratio of 4 gives -0.75,
    // so with the hard knee 20 dB over comes out as 5 dB over. A ratio of 1 gives 0, the straight
    // line, which is also what a bad index falls back to.
    return 1.0 / GetRatio(index) - 1.0;
}

bool cCompQmlBackEnd::GetSoftKnee(nCompressor::eCompressType type, bool softKnee)
{
    // These models have a hard knee whatever the user's setting.
    switch (type)
    {
    case nCompressor::SIXTEEN_VU:
    case nCompressor::DUCKER:
    case nCompressor::AMP76:
        return false;
    default:
        return softKnee;
    }
}

// On the same scale as the level in the curve, log(x) / 16, so the two subtract directly: a
// threshold of 0 dB gives ln(0.1) / 16, about -0.144.
double cCompQmlBackEnd::ThresholdTerm(double threshold)
{
    // Levels count from the top edge, +20 dB.
    return std::log(std::pow(10.0, (GetThreshold(threshold) - kTopDB) / 20.0)) / 16.0;
}

void cCompQmlBackEnd::setMakeUpGain(float gain)
{
    if (!std::isfinite(gain))
    {
        DEBUG_ERR_TRACE("Compressor make-up gain is not a number of dB: %f", double(gain));
        return;
    }
    mMakeUpGain = gain;
    emit makeUpGainChanged();
    setYPixelMakeupGain();
}

void cCompQmlBackEnd::setYPixelMakeupGain()
{
    // A fraction of the graph's range, negative because rows grow downwards: a gain of half the
    // range gives -0.5. The curve itself does not include the gain.
    mYPixelMakeupGain = mMakeUpGain * (-1.0 / kRangeDB);
    emit yPixelMakeupGainChanged();
    updateLineCalculation();
}

void cCompQmlBackEnd::setThreshold(float threshold)
{
    // A NaN would pass the v < 0 test in the curve and turn its rows into NaN.
    if (!std::isfinite(threshold))
    {
        DEBUG_ERR_TRACE("Compressor threshold is not a number of dB: %f", double(threshold));
        return;
    }
    mThreshold = threshold;
    emit thresholdChanged();
    updateLineCalculation();
}

void cCompQmlBackEnd::setRatio(int ratio)
{
    if (ratio < 0 || ratio > kMaximumRatioIndex)
    {
        DEBUG_ERR_TRACE("Compressor ratio index out of range: %d", ratio);
        return;
    }
    if (ratio == mRatio)
    {
        return;
    }
    mRatio = ratio;
    emit ratioChanged();
    updateLineCalculation();
}

void cCompQmlBackEnd::setSoftKnee(bool softKnee)
{
    mSoftKnee = softKnee;
    emit softKneeChanged();
    updateLineCalculation();
}

void cCompQmlBackEnd::setType(nCompressor::eCompressType type)
{
    mType = type;
    emit typeChanged();
    updateLineCalculation();
}

void cCompQmlBackEnd::setNumberOfPoints(int numberOfPoints)
{
    if (numberOfPoints < 0 || numberOfPoints > kMaximumNumberOfPoints)
    {
        const int held = numberOfPoints < 0 ? 0 : kMaximumNumberOfPoints;
        DEBUG_ERR_TRACE("Compressor curve of %d points held to %d", numberOfPoints, held);
        numberOfPoints = held;
    }
    // Compared after limiting, so repeated requests beyond the maximum announce nothing new.
    if (numberOfPoints == mNumberOfPoints)
    {
        return;
    }
    mNumberOfPoints = numberOfPoints;
    emit numberOfPointsChanged(numberOfPoints);
    updateLineCalculation();
}

void cCompQmlBackEnd::updateLineCalculation()
{
    const ULONG type = ULONG(mType);
    // Relies on these types standing together in the enum: one added between them is skipped
    // without a trace.
    if (type >= nCompressor::OPTO && type <= nCompressor::BUS)
    {
        // The other models' graphs draw their own curves; this one keeps its last.
        return;
    }
    if (type != nCompressor::MANUAL_PEAK && type != nCompressor::MANUAL_RMS)
    {
        DEBUG_ERR_TRACE("Unhandled Comp Type: %d", int(type));
        return;
    }
    UpdateAsNormalCompressorGraphLine(GetRatioCoeff(mRatio), ThresholdTerm(mThreshold), mSoftKnee);
    emit thresholdDragPointChanged();
}

// Draws whatever the type is, without the test in updateLineCalculation, and lets the type
// overrule the knee setting.
void cCompQmlBackEnd::UpdateAsCompressorGraphLine()
{
    UpdateAsNormalCompressorGraphLine(GetRatioCoeff(mRatio), ThresholdTerm(mThreshold),
                                      GetSoftKnee(mType, mSoftKnee));
    emit thresholdDragPointChanged();
}

// Gives the row of curve point i, or false below the knee, where the ratio has no effect and row
// is left unset.
bool cCompQmlBackEnd::RowAt(int i, double ratioCoefficient, double thresholdTerm, bool softKnee, double& row) const
{
    const sKnee& knee = softKnee ? kSoftKnee : kHardKnee;
    const int points = mNumberOfPoints;
    // Point 0 lies at -92 dB and point points + 1 would lie at 0 dB, so the last drawn point stays
    // two steps short of the top: 91 points step by 1 dB and end at -2 dB.
    const double x = std::pow(10.0, -kDecades * (1.0 - double(i) / double(points + 1)));
    const double u = std::log(x) / 16.0 - thresholdTerm;
    const double v = knee.mA * u * u + knee.mB * u + knee.mC;
    if (v < 0.0)
    {
        return false;
    }
    const double y = x * std::pow(std::exp(v * ratioCoefficient), 16.0);
    // Row 0 is 0 dB and the item's full height is kRangeDB below it.
    row = height() * (20.0 * std::log10(y)) / -kRangeDB;
    return true;
}

int cCompQmlBackEnd::ratioIndexAt(double x, double y) const
{
    // With no points the clamp below would have its upper bound under its lower one, which
    // std::clamp does not allow.
    if (mNumberOfPoints < 1 || !std::isfinite(x) || !std::isfinite(y))
    {
        return mRatio;
    }
    const int column = int(std::lround(std::clamp(x, 0.0, double(mNumberOfPoints - 1))));
    const double thresholdTerm = ThresholdTerm(mThreshold);
    int nearest = mRatio;
    double nearestDistance = 0.0;
    for (int index = 0; index <= kMaximumRatioIndex; ++index)
    {
        double row = 0.0;
        if (!RowAt(column, GetRatioCoeff(index), thresholdTerm, mSoftKnee, row))
        {
            // Below the knee every ratio draws the same line.
            return mRatio;
        }
        const double distance = std::fabs(row - y);
        // The first ratio seeds the search; on equal distances the lower index stays.
        if (index == 0 || distance < nearestDistance)
        {
            nearest = index;
            nearestDistance = distance;
        }
    }
    return nearest;
}

void cCompQmlBackEnd::UpdateAsNormalCompressorGraphLine(double ratioCoefficient, double thresholdTerm, bool softKnee)
{
    const sKnee& knee = softKnee ? kSoftKnee : kHardKnee;
    const double height = this->height();
    const int points = mNumberOfPoints;
    QPainterPath path(QPointF(0.0, height));
    // Point n - 13 of the curve; with 12 points the start point, with fewer none.
    const int ratioPoint = points - kRatioPointFromEnd - 1;
    mRatioDragPoint = points >= kRatioPointFromEnd ? QPointF(0.0, height) : QPointF();
    bool reached = false;
    for (int i = 0; i < points; ++i)
    {
        const double x = std::pow(10.0, -kDecades * (1.0 - double(i) / double(points + 1)));
        const double u = std::log(x) / 16.0 - thresholdTerm;
        double v = knee.mA * u * u + knee.mB * u + knee.mC;
        // True only for the first point that reaches the knee. If none does, the threshold handle
        // keeps its last place.
        const bool first = v >= 0.0 && !reached;
        if (v < 0.0)
        {
            // Below the knee: no gain reduction.
            v = 0.0;
        }
        else
        {
            reached = true;
        }
        // With v held at 0 the factor is 1 and the output equals the input.
        const double y = x * std::pow(std::exp(v * ratioCoefficient), 16.0);
        const double pixel = height * (20.0 * std::log10(y)) / -kRangeDB;
        // The path drops a point equal to the one before (the first one, at the bottom-left corner).
        path.lineTo(i, pixel);
        if (i == ratioPoint)
        {
            mRatioDragPoint = QPointF(i, pixel);
        }
        if (first)
        {
            // Half a step back, between the last point below the knee and the first one on it.
            mThresholdDragPoint = QPointF(i - 0.5, pixel);
            emit thresholdDragPointChanged();
        }
    }
    emit ratioDragPointChanged(mRatioDragPoint);
    mPath->setPainterPath(path);
}
