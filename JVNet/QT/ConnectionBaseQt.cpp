#include "JVNet/QT/ConnectionBaseQt.h"

#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/QT/UtilityPayload.h"

#include <cstring>

cConnectionBaseQt::cConnectionBaseQt(QObject* parent)
    : QObject(parent),
      cConnectionBase(),
      mTransmitQueueCharge(0),
      mTransmitQueueBound(kDefaultTransmitQueueBound),
      mTransmitQueueOverflowed(false)
{
    // Queued even when emitted on the owning thread, so that Transmit always runs
    // from that thread's event loop and never inside the caller that queued.
    connect(this, &cConnectionBaseQt::Send, this, &cConnectionBaseQt::Transmit, Qt::QueuedConnection);
}

cConnectionBaseQt::~cConnectionBaseQt()
{
    LockTransmitQueue();
    while (!mTransmitQueue.IsEmpty())
    {
        delete[] mTransmitQueue.TakeFirst().first;
    }
    mTransmitQueue.Clear();
    mTransmitQueueCharge = 0;
    UnlockTransmitQueue();
    for (const sRecycledFrame& frame : mRecycledFrames)
    {
        delete[] frame.mBuffer;
    }
}

cConnectionBaseQt::tTransmitItem cConnectionBaseQt::PackageMessage(const cJVNetMessage& message)
{
    if (!nWireFrame::CanFrame(message, message.mConnectionId))
    {
        return tTransmitItem(nullptr, 0);
    }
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

bool cConnectionBaseQt::AddMessageToTransmitQueue(const cJVNetMessage& message)
{
    // Checked here too, so that the trace names this connection.
    if (!nWireFrame::CanFrame(message, mConnectionId))
    {
        return false;
    }
    const ULONG length = nWireFrame::GetJVNetFrameLength(message);
    UBYTE* frame = TakeFrameBuffer(length);
    nWireFrame::WriteJVNetFrame(message, frame);
    return AppendToTransmitQueue(tTransmitItem(frame, length));
}

bool cConnectionBaseQt::AddMessageToTransmitQueue(const UBYTE* data, UWORD length)
{
    const tTransmitItem item = PackageMessage(data, length);
    if (item.first == nullptr)
    {
        return false;
    }
    return AppendToTransmitQueue(item);
}

UBYTE* cConnectionBaseQt::TakeFrameBuffer(ULONG length)
{
    {
        std::lock_guard<std::mutex> guard(mRecycledFramesLock);
        // The latest fitting one that is not more than twice the size: a small frame does not pin a large buffer.
        const size_t kept = mRecycledFrames.size();
        const size_t oldestLookedAt = kept > kRecycledFramesLookedAt ? kept - kRecycledFramesLookedAt : 0;
        for (size_t i = kept; i-- > oldestLookedAt;)
        {
            const sRecycledFrame frame = mRecycledFrames[i];
            if (frame.mCapacity >= length && frame.mCapacity / 2 <= length)
            {
                mRecycledFrames[i] = mRecycledFrames.back();
                mRecycledFrames.pop_back();
                mRecycledBytes -= frame.mCapacity;
                return frame.mBuffer;
            }
        }
    }
    return new UBYTE[length];
}

void cConnectionBaseQt::RecycleTransmitFrame(const tTransmitItem& item)
{
    if (item.first == nullptr)
    {
        return;
    }
    if (item.second <= kMaximumRecycledFrameLength)
    {
        std::lock_guard<std::mutex> guard(mRecycledFramesLock);
        if (mRecycledFrames.capacity() == 0)
        {
            mRecycledFrames.reserve(kMaximumRecycledFrames);
        }
        if (mRecycledFrames.size() < kMaximumRecycledFrames && mRecycledBytes + item.second <= kMaximumRecycledBytes)
        {
            // A frame put back after a partial write is shorter than its buffer: what it holds now is safe.
            mRecycledFrames.push_back(sRecycledFrame{item.first, item.second});
            mRecycledBytes += item.second;
            return;
        }
    }
    delete[] item.first;
}

bool cConnectionBaseQt::AppendToTransmitQueue(const tTransmitItem& item)
{
    // The frame is built before the lock; the lock covers only the list.
    LockTransmitQueue();
    const bool overflowedBefore = mTransmitQueueOverflowed;
    mTransmitQueueOverflowed = overflowedBefore || mTransmitQueueCharge + Charge(item) > mTransmitQueueBound;
    const bool refused = mTransmitQueueOverflowed;
    if (!refused)
    {
        mTransmitQueue.Append(item);
        mTransmitQueueCharge += Charge(item);
    }
    const bool wake = mTransmitQueue.Size() == 1 && !mDrainRunning;
    const ULONGLONG charge = mTransmitQueueCharge;
    const ULONG bound = mTransmitQueueBound;
    UnlockTransmitQueue();

    if (refused)
    {
        delete[] item.first;
        if (!overflowedBefore)
        {
            ReportTransmitQueueFull(charge, bound);
        }
        return false;
    }
    // A queue that was not empty already has a drain pending, which carries this frame too.
    if (wake)
    {
        emit Send();
    }
    return true;
}

void cConnectionBaseQt::ReportTransmitQueueFull(ULONGLONG charge, ULONG bound)
{
    DEBUG_ERR_TRACE("Transmit queue of connection %d is full: %llu bytes queued, bound %lu bytes; the peer is not "
                    "reading, and nothing more is sent to it",
                    mConnectionId, static_cast<unsigned long long>(charge), static_cast<unsigned long>(bound));
    TransmitQueueFull();
}

void cConnectionBaseQt::SetTransmitQueueBound(ULONG bytes)
{
    LockTransmitQueue();
    mTransmitQueueBound = bytes;
    UnlockTransmitQueue();
}

ULONG cConnectionBaseQt::GetTransmitQueueBound()
{
    LockTransmitQueue();
    const ULONG bound = mTransmitQueueBound;
    UnlockTransmitQueue();
    return bound;
}

ULONGLONG cConnectionBaseQt::GetTransmitQueueCharge()
{
    LockTransmitQueue();
    const ULONGLONG charge = mTransmitQueueCharge;
    UnlockTransmitQueue();
    return charge;
}

bool cConnectionBaseQt::HasTransmitQueueOverflowed()
{
    LockTransmitQueue();
    const bool overflowed = mTransmitQueueOverflowed;
    UnlockTransmitQueue();
    return overflowed;
}

bool cConnectionBaseQt::GetNextTransmitQueueItem(tTransmitItem& item)
{
    if (mTransmitQueue.IsEmpty())
    {
        return false;
    }
    item = mTransmitQueue.TakeFirst();
    mTransmitQueueCharge -= Charge(item);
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
    // Already counted against the bound when it was queued: it goes back even past it.
    mTransmitQueue.Prepend(item);
    mTransmitQueueCharge += Charge(item);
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
    // The message is built afresh from the next frame's bytes: its data need not be copied.
    gRegistryRouter->PostLocalMessageTakingData(message);
}
