/*
 * Collects one gain change per band from the meter messages and asks for at most one repaint per
 * complete cycle. EntrypointMessage picks out the meter methods, MeterValue stores and counts, and
 * the graph's painting reads the values back through GetMeterValue.
 */
#include "Common/TouchScreen/FXUnits/DynEQMeterNetObject.h"

#include "Common/TouchScreen/FXUnits/DynEQWidget.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"

#include <algorithm>

cDynEQMeterNetObject::cDynEQMeterNetObject(const char* name, UBYTE numberOfBands, cDynEQWidget* widget)
    : cNetObject(name, 0, false, false), mNumberOfBands(std::min(numberOfBands, kMaximumBands)), mpWidget(widget)
{
}

cDynEQMeterNetObject::~cDynEQMeterNetObject()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cDynEQMeterNetObject::EntrypointMessage(cJVNetMessage& message)
{
    // Clearing the two low bits turns 0x100 to 0x103 into 0x100, so one comparison catches four
    // methods; 0x102 is band 2.
    if ((message.mMethod & ~UWORD(3)) == kFirstMeterMethod)
    {
        MeterValue(message, UBYTE(message.mMethod - kFirstMeterMethod));
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cDynEQMeterNetObject::MeterValue(cJVNetMessage& message, UBYTE band)
{
    if (band >= mNumberOfBands)
    {
        DEBUG_ERR_TRACE("%s: meter message for band %d of %d ignored", GetName(), int(band), int(mNumberOfBands));
        return;
    }
    if (message.GetLength() < 2)
    {
        // Not a meter value: nothing of it is stored, and it does not count toward a cycle.
        DEBUG_ERR_TRACE("%s: meter message for band %d with %d data bytes ignored", GetName(), int(band),
                        int(message.GetLength()));
        return;
    }
    // Added as unsigned words, so the sum wraps instead of overflowing: -6144 received gives
    // -1536, which is -6 dB.
    const SWORD value = SWORD(UWORD(message.GetDataBufferSWORD(0)) + UWORD(kWireOffset));
    if (value != mMeterValues[band].load())
    {
        mMeterValues[band].store(value);
        mValueChanged = true;
    }
    ++mMessageCount;
    if (mMessageCount < mNumberOfBands)
    {
        return;
    }
    mMessageCount = 0;
    // A change seen during the countdown stays noted in mValueChanged, so the first cycle after it
    // repaints.
    const UBYTE countdown = mStartupSkipCount.load();
    if (countdown > 0)
    {
        mStartupSkipCount.store(UBYTE(countdown - 1));
        return;
    }
    if (mValueChanged)
    {
        mValueChanged = false;
        if (mpWidget != nullptr)
        {
            cDrawingUtility::Update(mpWidget);
        }
    }
}

SWORD cDynEQMeterNetObject::GetMeterValue(UBYTE band) const
{
    if (band >= kMaximumBands || mStartupSkipCount.load() > 0)
    {
        return 0;
    }
    return mMeterValues[band].load();
}
