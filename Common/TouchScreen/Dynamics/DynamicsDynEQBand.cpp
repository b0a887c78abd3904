/*
 * Keeps one band's range, drag point and per-column arrays, and marks what has to be worked out
 * again. Pixel bounds come from the graph's axis conversions, so the graph must set its axes and
 * size before it calls SetPixelWidth, which then rebuilds everything that depends on the width.
 * The setters compute no curve: they store values and raise flags, and the graph does the work
 * when it paints.
 */
#include "Common/TouchScreen/Dynamics/DynamicsDynEQBand.h"

#include "Common/TouchScreen/Dynamics/DynamicsDynEQWidget.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"

#include <QMutexLocker>

namespace
{
// Above the upper bound takes the upper bound, else below the lower bound the lower bound.
double Limited(double value, int lower, int upper)
{
    if (value > upper)
    {
        return upper;
    }
    if (value < lower)
    {
        return lower;
    }
    return value;
}
} // namespace

cDynamicsDynEQBand::cDynamicsDynEQBand(cDynamicsDynEQWidget* graph, eZezovuDynEQBandSubType band)
    : mGraph(graph), mBand(band)
{
}

cDynamicsDynEQBand::~cDynamicsDynEQBand()
{
    delete[] mAllPass;
    delete[] mDynamicCurve;
    delete[] mStaticCurve;
}

void cDynamicsDynEQBand::SetRange(UWORD lowCode, UWORD highCode, SWORD lowGain, SWORD highGain)
{
    mLowestFreq = lowCode;
    mHighestFreq = highCode;
    // The division by 256 turns the code into dB: 3840 becomes 15.0.
    mLowestGain = lowGain / 256.0;
    mHighestGain = highGain / 256.0;
    SetRangeCoords();
}

void cDynamicsDynEQBand::SetRangeCoords()
{
    // The bounds are whole pixels with the fraction cut off. As y grows downwards, the highest
    // gain gives the top bound.
    mLeftX = int(mGraph->GetGraphPosFromFreq(mLowestFreq));
    mRightX = int(mGraph->GetGraphPosFromFreq(mHighestFreq));
    mTopY = int(mGraph->GetGraphPosFromGain(mHighestGain));
    mBottomY = int(mGraph->GetGraphPosFromGain(mLowestGain));
}

void cDynamicsDynEQBand::SetPixelWidth(int width)
{
    delete[] mAllPass;
    delete[] mDynamicCurve;
    delete[] mStaticCurve;
    mColumnCount = width > 0 ? width : 0;
    const size_t columns = size_t(mColumnCount);
    // The response starts as zeros and both curves as the flat 0 dB line, so nothing uninitialised
    // can be drawn before the graph fills them. A width of 0 gives empty arrays, which delete[]
    // accepts like any other.
    mAllPass = new std::complex<double>[columns]();
    mDynamicCurve = new double[columns];
    mStaticCurve = new double[columns];
    const double flat = double(int(mGraph->GetGraphPosFromGain(0.0)));
    for (size_t x = 0; x < columns; ++x)
    {
        mDynamicCurve[x] = flat;
        mStaticCurve[x] = flat;
    }
    // Must come before the drag point is limited, which uses these bounds.
    SetRangeCoords();
    {
        QMutexLocker lock(&mDragPointMutex);
        mDragPointX = mGraph->GetGraphPosFromFreq(mFreq);
        mDragPointY = mGraph->GetGraphPosFromGain(mStaticGain);
        SanitiseLocked();
    }
    // Until this is set, SetEQType only stores the type and asks for no response.
    mPixelWidthSet = true;
    mGraph->RequestSPlaneCalculation(this, true);
}

void cDynamicsDynEQBand::SanitiseLocked()
{
    // Takes no lock itself: QMutex is not recursive, so locking again under the caller's lock
    // would hang.
    mDragPointX = Limited(mDragPointX, mLeftX, mRightX);
    mDragPointY = Limited(mDragPointY, mTopY, mBottomY);
}

void cDynamicsDynEQBand::SanitiseCoords()
{
    QMutexLocker lock(&mDragPointMutex);
    SanitiseLocked();
}

double cDynamicsDynEQBand::SanitiseYCoord(double y) const { return Limited(y, mTopY, mBottomY); }

void cDynamicsDynEQBand::SetEQType(eZezovuDynEQBandType type)
{
    mType = type;
    if (mPixelWidthSet)
    {
        mGraph->RequestSPlaneCalculation(this, true);
    }
}

void cDynamicsDynEQBand::SetColours(QColor dragPoint, QColor line, QColor fillTop, QColor fillBottom)
{
    mDragPointColour = dragPoint;
    mLineColour = line;
    mFillTopColour = fillTop;
    mFillBottomColour = fillBottom;
    cDrawingUtility::Update(mGraph);
}

void cDynamicsDynEQBand::SetFreq(UWORD code)
{
    QMutexLocker lock(&mFreqMutex);
    mFreq = cDynamicsProgramDefines::RangeLimitValue(code, mLowestFreq, mHighestFreq);
}

void cDynamicsDynEQBand::SetDragPointX(double x, bool sanitise)
{
    QMutexLocker lock(&mDragPointMutex);
    mDragPointX = x;
    if (sanitise)
    {
        SanitiseLocked();
    }
}

void cDynamicsDynEQBand::SetDragPointY(double y)
{
    QMutexLocker lock(&mDragPointMutex);
    mDragPointY = y;
}

void cDynamicsDynEQBand::SetStaticGainCalculationDirty()
{
    QMutexLocker lock(&mStaticGainMutex);
    mStaticGainDirty = true;
}
