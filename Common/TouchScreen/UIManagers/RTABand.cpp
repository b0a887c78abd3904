/*
 * Holds one band's meter values, range and peak flags, and signals changes to whatever is bound to
 * them.
 */
#include "Common/TouchScreen/UIManagers/RTABand.h"

cRTABand::cRTABand(double frequency, QObject* parent) : QObject(parent), mFrequency(frequency) {}

void cRTABand::NewMeterData(const sRTABandData& band, bool isPeakBand)
{
    mRMS = band.mRMS;
    mPeak = band.mPeak;
    mMax = band.mMax;
    // Emitted once for all three values, after the last is stored, so a handler reads one
    // consistent frame.
    emit valueChanged();
    SetPeakBand(isPeakBand);
}

void cRTABand::SetPeakBand(bool isPeak)
{
    if (isPeak != mIsPeakBand)
    {
        mIsPeakBand = isPeak;
        emit isPeakBandChanged(isPeak);
    }
}

void cRTABand::SetPeakGEQBand(bool isPeak)
{
    if (isPeak != mIsPeakGEQBand)
    {
        mIsPeakGEQBand = isPeak;
        emit isPeakGEQBandChanged(isPeak);
    }
}

void cRTABand::setBottomOfMeter(int bottom)
{
    if (GAIN(bottom) == mBottomOfMeter)
    {
        return;
    }
    mBottomOfMeter = GAIN(bottom);
    emit bottomOfMeterChanged(bottom);
    // The values themselves are unchanged, but their readers are told to evaluate them again
    // against the new range.
    emit valueChanged();
}

void cRTABand::setTopOfMeter(int top)
{
    if (GAIN(top) == mTopOfMeter)
    {
        return;
    }
    mTopOfMeter = GAIN(top);
    emit topOfMeterChanged(top);
    emit valueChanged();
}
