/*
 * Sorts incoming messages by method number, keeps the latest meter word of each band and thins out
 * the repaint requests. EntrypointMessage picks out the meter methods and hands other messages to
 * the base class, MeterValue checks, stores and counts, and GetMeterGain converts to a linear
 * factor only when a curve is computed.
 */
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompMeterNetObject.h"

#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompOverallGainCurveWidget.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"

#include <cmath>

cDynamicsMultiBCompMeterNetObject::cDynamicsMultiBCompMeterNetObject(
    const char* name, cDynamicsMultiBCompOverallGainCurveWidget* widget)
    : cNetObject(name, 0, false, false), mOverallGainCurveWidget(widget)
{
}

cDynamicsMultiBCompMeterNetObject::~cDynamicsMultiBCompMeterNetObject()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cDynamicsMultiBCompMeterNetObject::EntrypointMessage(cJVNetMessage& message)
{
    // Clearing the low two bits leaves 256 for the four meter methods; the low byte is then the
    // band, so 258 gives band 2.
    if ((message.mMethod & ~UWORD(3)) == kFirstMeterMethod)
    {
        MeterValue(message, UBYTE(message.mMethod & 0xFF));
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cDynamicsMultiBCompMeterNetObject::MeterValue(cJVNetMessage& message, UBYTE band)
{
    if (band >= kBands)
    {
        DEBUG_ERR_TRACE("%s: meter message for band %d ignored", GetName(), int(band));
        return;
    }
    if (message.GetLength() < 2)
    {
        // No value in it: nothing is stored and it does not count toward a repaint.
        DEBUG_ERR_TRACE("%s: meter message for band %d with %d data bytes ignored", GetName(), int(band),
                        int(message.GetLength()));
        return;
    }
    const SWORD value = message.GetDataBufferSWORD(0);
    if (value != mMeterValues[band].load())
    {
        mMeterValues[band].store(value);
        mValuesChanged = true;
    }
    if (++mMessageCount < kMessagesPerRepaint)
    {
        return;
    }
    // The count runs across bands, and mValuesChanged carries a change from an earlier message up
    // to here; four unchanged values cause no repaint.
    mMessageCount = 0;
    if (mValuesChanged)
    {
        mValuesChanged = false;
        if (mOverallGainCurveWidget != nullptr)
        {
            mOverallGainCurveWidget->RepaintMeters();
        }
    }
}

// 5120 is 20 times 256: a word of -1536 means -6 dB and gives about 0.501.
double cDynamicsMultiBCompMeterNetObject::GetMeterGain(UBYTE band, bool bandIn) const
{
    if (!bandIn || band >= kBands)
    {
        return ZERO_GAIN;
    }
    // The meters are on the gain scale itself: no threshold offset applies here.
    return std::pow(10.0, double(mMeterValues[band].load()) / 5120.0);
}
