#include "JVNet/QT/ConnectionBaseQt.h"

#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/QT/UtilityPayload.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

cConnectionBaseQt::cConnectionBaseQt(QObject* parent)
    : QObject(parent),
      cConnectionBase(),
      mTransmitQueueCharge(0),
      mTransmitQueueBound(kDefaultTransmitQueueBound),
      mTransmitQueueOverflowed(false)
{
    // Transmit always runs from the owning thread's event loop, never inside the caller that
    // queued, even on that thread. A posted event would cost an allocation a wake-up.
    mWakeDescriptor = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (mWakeDescriptor >= 0)
    {
        mWakeWatcher = new QSocketNotifier(mWakeDescriptor, QSocketNotifier::Read, this);
        connect(mWakeWatcher, &QSocketNotifier::activated, this, &cConnectionBaseQt::Woken);
    }
    else
    {
        DEBUG_ERR_TRACE("No wake-up counter for a connection (\"%s\"): its drains are posted as events",
                        strerror(errno));
        connect(this, &cConnectionBaseQt::Send, this, &cConnectionBaseQt::Transmit, Qt::QueuedConnection);
    }
}

cConnectionBaseQt::~cConnectionBaseQt()
{
    // The watcher goes before the descriptor it watches.
    delete mWakeWatcher;
    if (mWakeDescriptor >= 0)
    {
        close(mWakeDescriptor);
    }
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
    for (UBYTE* buffer : mRecycledSmallFrames)
    {
        delete[] buffer;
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
    if (data == nullptr && length > 0)
    {
        // For its trace.
        return PackageMessage(data, length).first != nullptr;
    }
    const ULONG frameLength = nWireFrame::GetUtilFrameLength(length);
    UBYTE* frame = TakeFrameBuffer(frameLength);
    nWireFrame::WriteUtilFrame(data, length, frame);
    return AppendToTransmitQueue(tTransmitItem(frame, frameLength));
}

UBYTE* cConnectionBaseQt::TakeFrameBuffer(ULONG length)
{
    if (length <= kSmallFrameCapacity)
    {
        {
            std::lock_guard<std::mutex> guard(mRecycledFramesLock);
            if (!mRecycledSmallFrames.empty())
            {
                UBYTE* const buffer = mRecycledSmallFrames.back();
                mRecycledSmallFrames.pop_back();
                return buffer;
            }
        }
        return new UBYTE[kSmallFrameCapacity];
    }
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
    // Every queued frame's buffer holds at least the small size: short frames are built in
    // buffers of that size, and a longer one keeps its buffer when a part-write shortens it.
    if (item.second <= kSmallFrameCapacity)
    {
        std::lock_guard<std::mutex> guard(mRecycledFramesLock);
        if (mRecycledSmallFrames.capacity() == 0)
        {
            mRecycledSmallFrames.reserve(kMaximumRecycledSmallFrames);
        }
        if (mRecycledSmallFrames.size() < kMaximumRecycledSmallFrames)
        {
            mRecycledSmallFrames.push_back(item.first);
            return;
        }
    }
    else if (item.second <= kMaximumRecycledFrameLength)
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
        Wake();
        emit Send();
    }
    return true;
}

void cConnectionBaseQt::Wake()
{
    if (mWakeDescriptor < 0)
    {
        return;
    }
    const uint64_t one = 1;
    // Only a counter at its limit refuses, and that one wakes the thread already.
    while (write(mWakeDescriptor, &one, sizeof(one)) < 0 && errno == EINTR)
    {
    }
}

void cConnectionBaseQt::Woken()
{
    uint64_t count = 0;
    while (read(mWakeDescriptor, &count, sizeof(count)) < 0 && errno == EINTR)
    {
    }
    Transmit();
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
