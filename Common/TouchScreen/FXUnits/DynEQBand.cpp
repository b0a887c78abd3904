/*
 * Keeps one band's pixel range, drag point and curve buffers in step with the graph's mapping from
 * frequency and gain to pixels. SetRange stores the limits and SetRangeCoords turns them into
 * pixels; SetPixelWidth does that again for a new width, since the pixels follow the graph's size.
 * No response is computed here: setters mark it dirty or ask the graph, which calculates while
 * painting.
 */
#include "Common/TouchScreen/FXUnits/DynEQBand.h"

#include "Common/TouchScreen/FXUnits/DynEQWidget.h"

#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"

#include <QMutexLocker>

cDynEQBand::cDynEQBand(cDynEQWidget* widget, int bandIndex) : mpWidget(widget), mBandIndex(bandIndex) {}

cDynEQBand::~cDynEQBand() = default;

void cDynEQBand::SetRange(UWORD minFreq, UWORD maxFreq, SWORD minGain, SWORD maxGain)
{
    mRangeMinFreq = minFreq;
    mRangeMaxFreq = maxFreq;
    mRangeMinGain = minGain / 256.0;
    mRangeMaxGain = maxGain / 256.0;
    SetRangeCoords();
}

void cDynEQBand::SetRangeCoords()
{
    mRangeLeft = int(mpWidget->GetGraphPosFromFreq(mRangeMinFreq));
    mRangeRight = int(mpWidget->GetGraphPosFromFreq(mRangeMaxFreq));
    // Pixel y grows downwards, so the highest gain gives the top edge; Limited needs the smaller
    // pixel as its lower end.
    mRangeTop = int(mpWidget->GetGraphPosFromGain(mRangeMaxGain));
    mRangeBottom = int(mpWidget->GetGraphPosFromGain(mRangeMinGain));
}

namespace
{
// Above the upper end takes the upper end, else below the lower end the lower end.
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

void cDynEQBand::SanitiseCoords()
{
    QMutexLocker lock(&mDragPointMutex);
    mDragPointX = Limited(mDragPointX, mRangeLeft, mRangeRight);
    mDragPointY = Limited(mDragPointY, mRangeTop, mRangeBottom);
}

void cDynEQBand::SetPixelWidth(int width)
{
    mPixelWidth = width < 0 ? 0 : width;
    // The 0 dB line in whole pixels: a curve reads as flat until the graph has calculated it.
    const double flat = double(int(mpWidget->GetGraphPosFromGain(0.0)));
    mpSPlane.reset(new std::complex<double>[size_t(mPixelWidth)]());
    mpDynamicCurve.reset(new double[size_t(mPixelWidth)]);
    mpBandCurve.reset(new double[size_t(mPixelWidth)]);
    for (int i = 0; i < mPixelWidth; ++i)
    {
        mpDynamicCurve[size_t(i)] = flat;
        mpBandCurve[size_t(i)] = flat;
    }
    // Needed before the drag point is placed, which is limited to these pixels. The graph must
    // have set its own size first.
    SetRangeCoords();
    {
        QMutexLocker lock(&mDragPointMutex);
        mDragPointX = Limited(mpWidget->GetGraphPosFromFreq(mFreq), mRangeLeft, mRangeRight);
        mDragPointY = Limited(mpWidget->GetGraphPosFromGain(mStaticGain), mRangeTop, mRangeBottom);
    }
    mInitialised = true;
    mpWidget->RequestSPlaneCalculation(this, true);
}

void cDynEQBand::SetEQType(eDynEQBandType type)
{
    mEQType = type;
    if (mInitialised)
    {
        mpWidget->RequestSPlaneCalculation(this, true);
    }
}

void cDynEQBand::SetColours(QColor dragPoint, QColor line, QColor alpha)
{
    mDragPointColour = dragPoint;
    mLineColour = line;
    mAlphaColour = alpha;
    mpWidget->RequestRepaint();
}

QRect cDynEQBand::GetRect() const
{
    const double s = cScreenScaling::GetScalingFactor();
    const int side = int(12.0 * s);
    // With a scaling factor of 1, a drag point at (100, 50) gives a rectangle from (94, 44), 12
    // pixels wide.
    return QRect(int(mDragPointX - 6.0 * s), int(mDragPointY - 6.0 * s), side, side);
}

void cDynEQBand::SetFreq(UWORD freq)
{
    QMutexLocker lock(&mFreqMutex);
    mFreq = cFXProgramDefine::RangeLimitValue(freq, mRangeMinFreq, mRangeMaxFreq);
}

void cDynEQBand::SetDragPointX(double x, bool limit)
{
    QMutexLocker lock(&mDragPointMutex);
    // Unlimited, x may lie outside the band's range and y is left alone; limited, both are brought
    // back inside.
    mDragPointX = limit ? Limited(x, mRangeLeft, mRangeRight) : x;
    if (limit)
    {
        mDragPointY = Limited(mDragPointY, mRangeTop, mRangeBottom);
    }
}

void cDynEQBand::SetDragPointY(double y)
{
    QMutexLocker lock(&mDragPointMutex);
    mDragPointY = y;
}

void cDynEQBand::SetStaticGainCalculationDirty()
{
    QMutexLocker lock(&mStaticGainMutex);
    mStaticGainCalculationDirty = true;
}
