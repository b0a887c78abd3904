#include "JVNet/QT/ConnectionBaseQt.h"

#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/QT/UtilityPayload.h"

#include <cstring>

cConnectionBaseQt::cConnectionBaseQt(QObject* parent)
    : QObject(parent),
      cConnectionBase()
{
    // Queued even when emitted on the owning thread, so that Transmit always runs
    // from that thread's event loop and never inside the caller that queued.
    connect(this, &cConnectionBaseQt::Send, this, &cConnectionBaseQt::Transmit, Qt::QueuedConnection);
}

cConnectionBaseQt::~cConnectionBaseQt()
{
    LockTransmitQueue();
    for (const tTransmitItem& item : mTransmitQueue)
    {
        delete[] item.first;
    }
    mTransmitQueue.clear();
    UnlockTransmitQueue();
}

cConnectionBaseQt::tTransmitItem cConnectionBaseQt::PackageMessage(const cJVNetMessage& message)
{
    const ULONG length = nWireFrame::GetJVNetFrameLength(message);
    UBYTE* frame = new UBYTE[length];
    nWireFrame::WriteJVNetFrame(message, frame);
    return tTransmitItem(frame, length);
}

cConnectionBaseQt::tTransmitItem cConnectionBaseQt::PackageMessage(const UBYTE* data, UWORD length)
{
    if (data == nullptr && length > 0)
    {
        DEBUG_ERR_TRACE("Utility frame refused: no payload for a length of %u", static_cast<unsigned>(length));
        return tTransmitItem(nullptr, 0);
    }
    const ULONG frameLength = nWireFrame::GetUtilFrameLength(length);
    UBYTE* frame = new UBYTE[frameLength];
    nWireFrame::WriteUtilFrame(data, length, frame);
    return tTransmitItem(frame, frameLength);
}

void cConnectionBaseQt::AddMessageToTransmitQueue(const cJVNetMessage& message)
{
    AppendToTransmitQueue(PackageMessage(message));
}

void cConnectionBaseQt::AddMessageToTransmitQueue(const UBYTE* data, UWORD length)
{
    const tTransmitItem item = PackageMessage(data, length);
    if (item.first == nullptr)
    {
        return;
    }
    AppendToTransmitQueue(item);
}

void cConnectionBaseQt::AppendToTransmitQueue(const tTransmitItem& item)
{
    // The frame is built before the lock; the lock covers only the list.
    LockTransmitQueue();
    mTransmitQueue.append(item);
    const int queued = mTransmitQueue.size();
    UnlockTransmitQueue();

    // A queue that was not empty already has a drain pending, which carries this frame too.
    if (queued == 1)
    {
        emit Send();
    }
}

bool cConnectionBaseQt::GetNextTransmitQueueItem(tTransmitItem& item)
{
    if (mTransmitQueue.isEmpty())
    {
        return false;
    }
    item = mTransmitQueue.takeFirst();
    return true;
}

void cConnectionBaseQt::PutBackTransmitQueueItem(tTransmitItem item, ULONG bytesSent)
{
    if (item.first == nullptr)
    {
        DEBUG_ERR_TRACE("No frame given to put back on the transmit queue");
        return;
    }
    if (bytesSent >= item.second)
    {
        delete[] item.first;
        return;
    }
    // Moved down within its own buffer, so that the buffer is still the one new[] gave.
    if (bytesSent > 0)
    {
        memmove(item.first, item.first + bytesSent, item.second - bytesSent);
        item.second -= bytesSent;
    }
    mTransmitQueue.prepend(item);
}

void cConnectionBaseQt::LockTransmitQueue()
{
    mTransmitQueueLock.lock();
}

void cConnectionBaseQt::UnlockTransmitQueue()
{
    mTransmitQueueLock.unlock();
}

QByteArray cConnectionBaseQt::GetByeMessage()
{
    UBYTE frame[nWireFrame::kUtilOverhead + nUtilityPayload::kByeLength];
    const ULONG length = nWireFrame::WriteUtilFrame(nUtilityPayload::kBye, nUtilityPayload::kByeLength, frame);
    return QByteArray(reinterpret_cast<const char*>(frame), static_cast<int>(length));
}

void cConnectionBaseQt::PostReceivedMessage(cJVNetMessage& message)
{
    message.mConnectionId = mConnectionId;
    if (message.mMethod == M_OBJECT_ADD_TO_INFORM_LIST || message.mMethod == M_OBJECT_REMOVE_FROM_INFORM_LIST)
    {
        // The subscriber's connection ID goes into the first data word; a message
        // without one is not what it claims to be.
        if (message.GetLength() < 2)
        {
            DEBUG_ERR_TRACE("Inform list message with %d data bytes dropped, method %d, connection %d",
                            message.GetLength(), message.mMethod, mConnectionId);
            return;
        }
        message.SetDataBufferUWORD(mConnectionId, 0);
    }
    if (gRegistryRouter == nullptr)
    {
        DEBUG_ERR_TRACE("No registry for a message received on connection %d", mConnectionId);
        return;
    }
    gRegistryRouter->PostLocalMessage(message);
}
