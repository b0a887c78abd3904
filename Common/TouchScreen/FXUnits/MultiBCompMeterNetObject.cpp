/*
 * Turns incoming meter messages into per-band values and asks the owner to repaint at most once
 * per full cycle. A cycle is counted in messages, not by checking which bands have reported.
 */
#include "Common/TouchScreen/FXUnits/MultiBCompMeterNetObject.h"

#include "Common/TouchScreen/FXUnits/MultiBCompOverallGainCurveWidget.h"

#include "JVNet/Core/Trace.h"

#include <cmath>

cMultiBCompMeterNetObject::cMultiBCompMeterNetObject(const char* name, UBYTE bandCount,
                                                     cMultiBCompOverallGainCurveWidget* owner)
    : cNetObject(name, 0, false, false), mBandCount(bandCount), mOwner(owner)
{
}

cMultiBCompMeterNetObject::~cMultiBCompMeterNetObject()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cMultiBCompMeterNetObject::EntrypointMessage(cJVNetMessage& message)
{
    // Methods 256 to 259 become bands 0 to 3; other methods go to the base class.
    if (message.mMethod >= kFirstMeterMethod && message.mMethod < kFirstMeterMethod + kMaximumBands)
    {
        MeterValue(message, UBYTE(message.mMethod - kFirstMeterMethod));
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cMultiBCompMeterNetObject::MeterValue(cJVNetMessage& message, UBYTE band)
{
    if (message.GetLength() < 2)
    {
        // Not a meter value: nothing of it is stored, and it does not count toward a cycle.
        DEBUG_ERR_TRACE("%s: meter message for band %d with %d data bytes ignored", GetName(), int(band),
                        int(message.GetLength()));
        return;
    }
    const SWORD value = message.GetDataBufferSWORD(0);
    if (value != mMeterValues[band].load())
    {
        mMeterValues[band].store(value);
        mChanged = true;
    }
    ++mMessageCounter;
    if (mMessageCounter < mBandCount)
    {
        return;
    }
    mMessageCounter = 0;
    const UBYTE countdown = mStartUpCountdown.load();
    // With four bands, 100 cycles are 400 messages. mChanged survives the countdown, so a value
    // that changed during it is still shown after the next full cycle.
    if (countdown > 0)
    {
        mStartUpCountdown.store(UBYTE(countdown - 1));
        return;
    }
    if (mChanged)
    {
        mOwner->RepaintMeters();
        mChanged = false;
    }
}

double cMultiBCompMeterNetObject::GetMeterGain(UBYTE band) const
{
    if (mStartUpCountdown.load() > 0 || band >= kMaximumBands)
    {
        return ZERO_GAIN;
    }
    // The value is in 1/256 dB and gain is 10^(dB/20), hence 256 * 20 = 5120. For example, -1536
    // is -6 dB and gives about 0.501.
    return std::pow(10.0, double(mMeterValues[band].load()) / 5120.0);
}
