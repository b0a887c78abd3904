/*
 * Carries the processing order between the page and the network along one path for both
 * directions. A setter only sends a message to this object; its arrival in EntrypointMessage
 * queues a signal to the GUI thread, which stores the order and tells the page, while the message
 * itself goes on to the linked objects.
 */
#include "TouchScreen/Core/ProcessingOrderingNetObject.h"

#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

cProcessingOrderingNetObject::cProcessingOrderingNetObject(const char* name, QObject* parent)
    : QObject(parent), cNetObject(name, kNumberOfParameters)
{
    // Queued even though the signal is already emitted on the GUI thread, so the store happens in
    // a later pass of the event loop.
    connect(this, &cProcessingOrderingNetObject::NetworkPEQCompOrderingChanged, this,
            &cProcessingOrderingNetObject::NetworkStoreChannelPEQComp, Qt::QueuedConnection);
}

cProcessingOrderingNetObject::~cProcessingOrderingNetObject()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cProcessingOrderingNetObject::DestroyDrivers()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cProcessingOrderingNetObject::SendUsAMessage(UWORD method, bool peqFirst)
{
    cJVNetMessage message(1);
    message.SetDataBufferUBYTE(BoolToUBYTE(peqFirst), 0);
    message.mConnectionId = kLocalConnection;
    // Source and destination are both this object, so a local change is handled exactly like one
    // from the network.
    message.mDestination = GetHandle();
    message.mSource = GetHandle();
    message.mMethod = method;
    SyscallSendMessage(message);
}

void cProcessingOrderingNetObject::setChannelPEQComp(bool peqFirst)
{
    // Stores nothing yet: GetChannelPEQComp still returns the former order until the message has
    // come back round.
    SendUsAMessage(kChannelMethod, peqFirst);
}

void cProcessingOrderingNetObject::setGlobalPEQComp(bool peqFirst)
{
    SendUsAMessage(kGlobalMethod, peqFirst);
}

void cProcessingOrderingNetObject::NetworkStoreChannelPEQComp(bool peqFirst)
{
    // Setting true while true is stored ends here, so the page hears only real changes.
    if (peqFirst == mChannelPEQComp)
    {
        return;
    }
    mChannelPEQComp = peqFirst;
    emit PEQCompOrderingChanged(peqFirst);
}

void cProcessingOrderingNetObject::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod != kChannelMethod && message.mMethod != kGlobalMethod)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    // Checked before byte 0 is read; a refused message is neither stored nor passed on.
    if (message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("Empty processing order for %s from handle %d refused", GetName(), message.mSource);
        return;
    }
    const bool peqFirst = UBYTEToBool(message.GetDataBufferUBYTE(0));
    // Told on the GUI thread, outside the delivery lock; a global change becomes the channel's too.
    QMetaObject::invokeMethod(this, [this, peqFirst] { emit NetworkPEQCompOrderingChanged(peqFirst); },
                              Qt::QueuedConnection);
    // Passed on even when the order equals the stored one, as that comparison is made only later
    // on the GUI thread.
    InformOtherObjects(message);
}
