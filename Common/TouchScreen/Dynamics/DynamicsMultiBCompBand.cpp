/*
 * Keeps one band's settings and turns changes into the least follow-up work. The value setters
 * compare with the stored value, raise a dirty flag under that flag's lock and report whether
 * anything changed. The make-up gain also drives the drag point: its dB value goes through the
 * graph's gain-to-pixel mapping and is then held between the pixel limits worked out from the dB
 * range.
 */
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompBand.h"

#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompWidget.h"

#include <QMutexLocker>

#include <cmath>

cDynamicsMultiBCompBand::cDynamicsMultiBCompBand(cDynamicsMultiBCompWidget* graph, const UBYTE* mbc4SubBands,
                                                 UBYTE mbc4Length, const UBYTE* mbc3SubBands, UBYTE mbc3Length,
                                                 eZezovuMBCBandSubType bandSubType)
    : mGraph(graph), mMBC4SubBands(mbc4SubBands), mMBC4SubBandsLength(mbc4Length), mMBC3SubBands(mbc3SubBands),
      mMBC3SubBandsLength(mbc3Length), mBandSubType(bandSubType)
{
}

cDynamicsMultiBCompBand::~cDynamicsMultiBCompBand() = default;

void cDynamicsMultiBCompBand::SetPixelWidth(UWORD n)
{
    // The trailing parentheses zero each array. Earlier contents are freed here, so pointers taken
    // from these arrays before a resize are no longer valid.
    mFunctionStash.reset(new tDynComplex[n]());
    mCrossOverPixelY.reset(new double[n]());
    mStaticGainFunctionStash.reset(new tDynComplex[n]());
    mPotentialGainFunctionStash.reset(new tDynComplex[n]());
    mPixelWidth = n;
    // The limits come before the point, because CalculateDragPointY clamps against them.
    SetRangeCoords();
    CalculateDragPointY();
}

void cDynamicsMultiBCompBand::SetRange(SWORD minimum, SWORD maximum)
{
    // 3840 becomes 15.0 dB. The pixel limits keep their old values until SetRangeCoords runs.
    mRangeMin = double(minimum) / 256.0;
    mRangeMax = double(maximum) / 256.0;
}

void cDynamicsMultiBCompBand::SetRangeCoords()
{
    mRangeMaxY = int(mGraph->GetOverallGainCurveGraphPosFromGain(mRangeMax));
    mRangeMinY = int(mGraph->GetOverallGainCurveGraphPosFromGain(mRangeMin));
    SanitiseCoords();
}

void cDynamicsMultiBCompBand::SanitiseCoords()
{
    QMutexLocker locker(&mDragPointMutex);
    ClampDragPointY();
}

void cDynamicsMultiBCompBand::ClampDragPointY()
{
    // Pixels grow downwards, so the lowest gain has the largest y: above mRangeMinY means too
    // little gain, below mRangeMaxY too much.
    if (mDragPointY > mRangeMinY)
    {
        mDragPointY = mRangeMinY;
    }
    else if (mDragPointY < mRangeMaxY)
    {
        mDragPointY = mRangeMaxY;
    }
}

void cDynamicsMultiBCompBand::CalculateDragPointY()
{
    // The graph is asked before the lock is taken; storing and clamping then share one lock, so a
    // reader never sees an unclamped y.
    const double y = mGraph->GetOverallGainCurveGraphPosFromGain(mGainDB);
    QMutexLocker locker(&mDragPointMutex);
    mDragPointY = y;
    ClampDragPointY();
}

void cDynamicsMultiBCompBand::SetColours(QColor dragPoint, QColor line, QColor polyTop, QColor polyBottom)
{
    mDragPointColour = dragPoint;
    mLineColour = line;
    mPolyColourTop = polyTop;
    mPolyColourBottom = polyBottom;
}

void cDynamicsMultiBCompBand::SetDragPointX(double x)
{
    QMutexLocker locker(&mDragPointMutex);
    mDragPointX = x;
}

void cDynamicsMultiBCompBand::SetDragPointY(double y)
{
    QMutexLocker locker(&mDragPointMutex);
    mDragPointY = y;
    ClampDragPointY();
}

double cDynamicsMultiBCompBand::GetDragPointX() const
{
    QMutexLocker locker(&mDragPointMutex);
    return mDragPointX;
}

double cDynamicsMultiBCompBand::GetDragPointY() const
{
    QMutexLocker locker(&mDragPointMutex);
    return mDragPointY;
}

bool cDynamicsMultiBCompBand::SetGain(UWORD code)
{
    if (code == mGain)
    {
        return false;
    }
    mGain = code;
    // Codes are tenths of a dB around 32768: 32888 gives 12.0 dB, a linear factor of about 3.98.
    mGainDB = (double(code) - 32768.0) / 10.0;
    mGainLinear = std::pow(10.0, mGainDB / 20.0);
    {
        // The inner scope releases this lock before CalculateDragPointY takes the drag point's.
        QMutexLocker locker(&mStaticGainMutex);
        mStaticGainFunctionStashDirty = true;
    }
    CalculateDragPointY();
    return true;
}

bool cDynamicsMultiBCompBand::SetThreshold(double value)
{
    if (value == mThreshold)
    {
        return false;
    }
    mThreshold = value;
    QMutexLocker locker(&mPotentialGainMutex);
    mPotentialGainDirty = true;
    return true;
}

bool cDynamicsMultiBCompBand::SetRatioMultiplier(double value)
{
    if (value == mRatioMultiplier)
    {
        return false;
    }
    mRatioMultiplier = value;
    QMutexLocker locker(&mPotentialGainMutex);
    mPotentialGainDirty = true;
    return true;
}
