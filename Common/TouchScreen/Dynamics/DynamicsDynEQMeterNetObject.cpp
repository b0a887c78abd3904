/*
 * Turns the engine's band meter messages into stored gains and a thinned-out stream of repaint
 * requests. EntrypointMessage passes foreign methods to the base class, stores a changed value and
 * counts messages of all four bands together. At the fourth it queues one repaint, if any value
 * changed since the last count began.
 */
#include "Common/TouchScreen/Dynamics/DynamicsDynEQMeterNetObject.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"

#include <QWidget>

cDynamicsDynEQMeterNetObject::cDynamicsDynEQMeterNetObject(const char* name, QWidget* graph)
    : cNetObject(name, 0, false, false), mGraph(graph)
{
}

cDynamicsDynEQMeterNetObject::~cDynamicsDynEQMeterNetObject() { Unregister(); }

void cDynamicsDynEQMeterNetObject::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod < kFirstMeterMethod || message.mMethod >= kFirstMeterMethod + kBands)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    const UBYTE band = UBYTE(message.mMethod - kFirstMeterMethod);
    if (message.GetLength() < 2)
    {
        // No value in it: nothing is stored and it does not count toward a repaint.
        DEBUG_ERR_TRACE("%s: meter message for band %d with %d data bytes dropped", GetName(), int(band),
                        int(message.GetLength()));
        return;
    }
    // Added as unsigned words, so the sum wraps instead of overflowing: -4608 on the wire becomes
    // 0, and 0 becomes 4608, which is 18 dB.
    const SWORD value = SWORD(UWORD(UWORD(message.GetDataBufferSWORD(0)) + UWORD(kWireOffset)));
    if (value != mMeterValues[band].load(std::memory_order_relaxed))
    {
        // Relaxed order is enough, as each value stands alone and publishes no other data.
        mMeterValues[band].store(value, std::memory_order_relaxed);
        mChanged = true;
    }
    ++mMessageCount;
    if (mMessageCount < kMessagesPerRepaint)
    {
        return;
    }
    mMessageCount = 0;
    if (mChanged)
    {
        mChanged = false;
        mRepaintRequests.fetch_add(1);
        if (mGraph != nullptr)
        {
            // The repaint rule reads the graph's visibility and size: on the GUI thread, not here.
            QWidget* const graph = mGraph;
            // With the graph as context object, Qt drops a call still queued when the graph is
            // destroyed.
            QMetaObject::invokeMethod(graph, [graph] { cDrawingUtility::Update(graph); }, Qt::QueuedConnection);
        }
    }
}

SWORD cDynamicsDynEQMeterNetObject::GetMeterValue(unsigned char band) const
{
    return band < kBands ? mMeterValues[band].load(std::memory_order_relaxed) : SWORD(0);
}
