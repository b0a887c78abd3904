/*
 * Draws a level-in, level-out curve as a painter path and converts between dB and item pixels on
 * the same scale. The setters store a value and run updateLineCalculation, as does a change of the
 * item's height. That pass picks the lower threshold, asks OutputLevel for each column's level and
 * replaces the path held by mPath. DepthWeight supplies the knee inside OutputLevel. pointAt,
 * levelInAt and levelOutAt repeat the drawing formulas, so a change to one scale has to be made in
 * all of them.
 */
#include "QtGUIComponents/qml/ExpanderGraphQmlBackend.h"

#include "Common/GateTypes.h"
#include "QtGUIComponents/qml/QPainterPathWrapper.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>

cExpanderGraphQmlBackend::cExpanderGraphQmlBackend(QQuickItem* parent)
    : QQuickItem(parent), mPath(new QPainterPathWrapper(this))
{
    updateLineCalculation();
    connect(this, &QQuickItem::heightChanged, this, &cExpanderGraphQmlBackend::updateLineCalculation);
}

QPainterPathWrapperBase* cExpanderGraphQmlBackend::yPixelCoords() const
{
    return mPath;
}

// The limits are in 1/256 dB. An upper threshold of -20 dB gives -36 dB, while -60 dB would give
// -76 dB and is held at -72 dB.
float cExpanderGraphQmlBackend::SourceExpanderLowerThreshold(float upper)
{
    // The gate raises its first threshold to the lowest it has.
    constexpr float kOffset = float(cGateExpanderLimits::SOURCE_EXPANDER_LOWER_THRESHOLD_OFFSET) / 256.0f;
    constexpr float kLowest = float(cGateExpanderLimits::DUAL_EXPANDER_LOWER_THRESHOLD_MINIMUM) / 256.0f;
    return std::max(upper - kOffset, kLowest);
}

float cExpanderGraphQmlBackend::curveLowerThreshold() const
{
    return mSourceExpander ? SourceExpanderLowerThreshold(mUpperThreshold) : mLowerThreshold;
}

double cExpanderGraphQmlBackend::DepthWeight(float input, float lower, float upper)
{
    if (input < lower)
    {
        return 1.0;
    }
    // Thresholds too close together make a hard step at the lower one, and the formula below never
    // divides by a zero distance.
    if (std::fabs(upper - lower) < kKneeMinimumDistance || input > upper)
    {
        return 0.0;
    }
    // The ratio of the logarithms of the amplitudes, each a sixteenth: the knee's position in dB.
    const float scale = 1.0f / 16.0f;
    const float base = std::log(std::pow(10.0f, lower / 20.0f) * scale);
    // The sixteenths cancel, so t runs evenly in dB from 0 to 1. With thresholds of -36 and -20
    // dB, an input of -28 dB gives t = 0.5 and a weight of 0.5.
    const float t = (std::log(std::pow(10.0f, input / 20.0f) * scale) - base) /
                    (std::log(std::pow(10.0f, upper / 20.0f) * scale) - base);
    return 1.0 - 3.0 * t * t + 2.0 * t * t * t;
}

double cExpanderGraphQmlBackend::OutputLevel(float input, float lower, float upper, float depth)
{
    const float g = float(DepthWeight(input, lower, upper));
    // This is the sixteenth root of the gain, raised to the 16th power again below. An input of
    // -28 dB with weight 0.5 and depth 20 dB comes out at -38 dB.
    const float gain = std::exp(g * std::log(std::pow(10.0f, -depth / 20.0f)) / 16.0f);
    return 20.0 * std::log10(std::pow(10.0f, input / 20.0f) * std::pow(double(gain), 16.0));
}

QPointF cExpanderGraphQmlBackend::pointAt(double levelIn, double levelOut) const
{
    const double bottom = height() - 1.0;
    // With a height of 93 each dB is one row: 20 dB is row 0, 0 dB row 20 and -72 dB row 92.
    return {(levelIn - MIN_DB) * (mNumberOfPoints + 1) / DB_RANGE, (1.0 + (MIN_DB - levelOut) / DB_RANGE) * bottom};
}

double cExpanderGraphQmlBackend::levelInAt(double x) const
{
    // No points, no columns: the left edge.
    return mNumberOfPoints >= 0 ? MIN_DB + DB_RANGE * x / (mNumberOfPoints + 1) : MIN_DB;
}

double cExpanderGraphQmlBackend::levelOutAt(double y) const
{
    const double bottom = height() - 1.0;
    // A curve of no height has no rows: every row is the top edge.
    return bottom > 0.0 ? MIN_DB + DB_RANGE * (1.0 - y / bottom) : MAX_DB;
}

void cExpanderGraphQmlBackend::setNumberOfPoints(int points)
{
    if (points == mNumberOfPoints)
    {
        return;
    }
    mNumberOfPoints = points;
    // The path is still the old one during this signal; curveChanged tells when the new one is in
    // place.
    emit numberOfPointsChanged(points);
    updateLineCalculation();
}

void cExpanderGraphQmlBackend::setUpperThreshold(float dB)
{
    mUpperThreshold = dB;
    emit upperThresholdChanged();
    updateLineCalculation();
}

void cExpanderGraphQmlBackend::setLowerThreshold(float dB)
{
    mLowerThreshold = dB;
    emit lowerThresholdChanged();
    updateLineCalculation();
}

void cExpanderGraphQmlBackend::setDepth(float dB)
{
    // A negative depth would lift the output above the input, so -5 becomes 0, and 75 becomes 60.
    mDepth = float(std::clamp(double(dB), MIN_DEPTH_DB, MAX_DEPTH_DB));
    updateLineCalculation();
}

void cExpanderGraphQmlBackend::setSourceExpander(bool sourceExpander)
{
    if (sourceExpander == mSourceExpander)
    {
        return;
    }
    mSourceExpander = sourceExpander;
    emit sourceExpanderChanged();
    updateLineCalculation();
}

void cExpanderGraphQmlBackend::updateLineCalculation()
{
    const float lower = curveLowerThreshold();
    QPainterPath path;
    const int points = mNumberOfPoints;
    const double bottom = height() - 1.0;
    for (int i = 0; points >= 0 && i <= points; ++i)
    {
        // The range is split into points + 1 steps: 20 points give 21 columns 4.38 dB apart, the
        // last at about 15.6 dB. A negative count leaves the path empty.
        const float x = float(DB_RANGE / (points + 1) * i + MIN_DB);
        const double y = OutputLevel(x, lower, mUpperThreshold, mDepth);
        const QPointF point(i, (1.0 + (MIN_DB - y) / DB_RANGE) * bottom);
        if (i == 0)
        {
            path.moveTo(point);
        }
        else
        {
            path.lineTo(point);
        }
    }
    mPath->setPainterPath(path);
    emit curveChanged();
}
