/*
 * Stores one band's settings and turns each real change into a dirty flag for the graph. Threshold
 * and ratio share the potential flag, while gain has the static one. The returned bool tells the
 * caller whether anything changed.
 */
#include "Common/TouchScreen/FXUnits/MultiBCompBand.h"

#include <QMutexLocker>

cMultiBCompBand::cMultiBCompBand(const UBYTE* sections, UBYTE sectionCount, UBYTE bandNumber)
    : mSections(sections), mSectionCount(sectionCount), mBandNumber(bandNumber)
{
}

cMultiBCompBand::~cMultiBCompBand() = default;

// Frees the old curves, so a pointer taken from them earlier must not be used afterwards.
void cMultiBCompBand::SetPixelWidth(UWORD width)
{
    mPixelWidth = width;
    mCrossOverResponse.reset(new tComplex[width]());
    mCrossOverCurve.reset(new double[width]());
    mStaticGain.reset(new tComplex[width]());
    mPotentialGainCurve.reset(new tComplex[width]());
}

void cMultiBCompBand::SetLineColour(QColor colour)
{
    mLineColour = colour;
    mFillColour = QColor(colour.red(), colour.green(), colour.blue(), FILL_ALPHA);
}

bool cMultiBCompBand::SetThreshold(double dB)
{
    if (dB == mThreshold)
    {
        return false;
    }
    mThreshold = dB;
    QMutexLocker locker(&mPotentialLock);
    mPotentialDirty = true;
    return true;
}

bool cMultiBCompBand::SetRatioMultiplier(double multiplier)
{
    if (multiplier == mRatioMultiplier)
    {
        return false;
    }
    mRatioMultiplier = multiplier;
    QMutexLocker locker(&mPotentialLock);
    mPotentialDirty = true;
    return true;
}

// Linear, not dB: 0.5 is about -6 dB. A new band already holds 1.0, so setting 1.0 first returns
// false.
bool cMultiBCompBand::SetGain(double linearGain)
{
    if (linearGain == mGain)
    {
        return false;
    }
    mGain = linearGain;
    QMutexLocker locker(&mGainLock);
    mStaticDirty = true;
    return true;
}
