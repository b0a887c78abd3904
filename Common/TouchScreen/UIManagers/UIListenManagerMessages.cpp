// The listen manager's message handlers: the monitor manager's sources, the
// listen switch, the clear request and the surface's PAFL number. Read here on
// the syscall thread; stored and acted on on the GUI thread.
#include "Common/TouchScreen/UIManagers/UIListenManager.h"
#include "JVNet/Core/LinkedSender.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"

#include <QMetaObject>

// Parses what SendActiveMonitorSource and the engine's reports carry. On false the source may be
// partly filled, so the caller must discard it.
bool cUIListenManager::ReadSource(const cJVNetMessage& message, sSource& source)
{
    const unsigned length = message.GetLength();
    if (length < 1)
    {
        return false;
    }
    const ULONG point = message.GetDataBufferUBYTE(0);
    // Starts from defaults, so fields that the point's layout lacks do not keep values from an
    // earlier use.
    source = sSource();
    source.mPoint = nMonitor::eSourcePoint(point);
    // The layout, and so the length, goes by the point's family.
    if (nMonitor::IsChannelPoint(point))
    {
        // Four bytes: point, type, first and last number. A stereo pair on channels 6 and 7 ends
        // in 6, 7.
        if (length < 4)
        {
            return false;
        }
        source.mType = eAudioChannelType(message.GetDataBufferUBYTE(1));
        source.mFirst = message.GetDataBufferUBYTE(2);
        source.mLast = message.GetDataBufferUBYTE(3);
    }
    else if (nMonitor::IsDynamicsPoint(point))
    {
        if (length < 3)
        {
            return false;
        }
        source.mFirst = message.GetDataBufferUBYTE(1);
        source.mLast = message.GetDataBufferUBYTE(2);
    }
    else if (nMonitor::IsFXPoint(point))
    {
        if (length < 2)
        {
            return false;
        }
        source.mFXUnit = message.GetDataBufferUBYTE(1);
        // FX messages carry no number pair. The equal values mark a single source, and the unit
        // itself is in mFXUnit.
        source.mFirst = 1;
        source.mLast = 1;
    }
    // A point outside the three families needs only its own byte; anything after it is ignored.
    return true;
}

void cUIListenManager::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    // The range test relies on this class's parameters being consecutive, from PARAMETER_BASE to
    // PARAMETER_BASE + 4. Anything else belongs to the base class.
    if (method < PAFL_BUS_0_SOURCE_PARAMETER || method > PAFL_NUMBER_PARAMETER)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    const bool relayed = method <= PAFL_BUS_1_SOURCE_PARAMETER || method == CLEAR_REQUEST_PARAMETER;
    if (relayed && !IsLinkedSender(message))
    {
        DEBUG_ERR_TRACE("%s: 0x%04X from connection %d handle %d, which no link put here; dropped", GetName(),
                        unsigned(method), int(message.mConnectionId), int(message.mSource));
        return;
    }
    if (method <= PAFL_BUS_1_SOURCE_PARAMETER)
    {
        sSource source;
        if (!ReadSource(message, source))
        {
            DEBUG_ERR_TRACE("%s: monitor source 0x%04X of %u bytes, short for its point; dropped", GetName(),
                            unsigned(method), unsigned(message.GetLength()));
            return;
        }
        const UBYTE bus = UBYTE(method - PAFL_BUS_0_SOURCE_PARAMETER);
        // The parsed source is captured by value, so the GUI thread never reads the message.
        // Queued calls keep their order, so the latest report wins.
        QMetaObject::invokeMethod(this, [this, bus, source] { StoreSource(bus, source); }, Qt::QueuedConnection);
        // Passing the message on is what carries a touch from this object to the monitor manager.
        InformOtherObjects(message);
        return;
    }
    if (message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("%s: 0x%04X without its byte; dropped", GetName(), unsigned(method));
        return;
    }
    const UBYTE value = message.GetDataBufferUBYTE(0);
    switch (method)
    {
    case LISTEN_SWITCH_PARAMETER:
        // Called directly because it moves itself to the GUI thread; the other cases queue their
        // calls here.
        ListenSwitchStateChanged(UBYTEToBool(value));
        break;
    case CLEAR_REQUEST_PARAMETER:
        // A zero byte is a valid request that clears nothing.
        if (UBYTEToBool(value))
        {
            QMetaObject::invokeMethod(this, &cUIListenManager::clearPAFL, Qt::QueuedConnection);
        }
        break;
    // Only PAFL_NUMBER_PARAMETER gets this far, the other methods having been handled above.
    default:
        QMetaObject::invokeMethod(this, [this, value] { StorePAFLNumber(value); }, Qt::QueuedConnection);
        break;
    }
}

bool cUIListenManager::IsLinkedSender(const cJVNetMessage& message) const
{
    return nLinkedSender::IsLinkedSender(message, *this);
}
