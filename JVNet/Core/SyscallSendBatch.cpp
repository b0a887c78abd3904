/*
 * Collects a thread's local messages in slots and queues them in runs. Open publishes the batch
 * through a thread-local pointer, Gather fills the slots, and Close flushes before withdrawing the
 * pointer. One failed run makes Close return false.
 */
#include "JVNet/Core/SyscallSendBatch.h"

#include "JVNet/Core/Syscall.h"

namespace
{
thread_local cSyscallSendBatch* tOpenBatch = nullptr;
} // namespace

cSyscallSendBatch::~cSyscallSendBatch()
{
    // The pointer is per thread, so an open batch must end on the thread that opened it.
    if (mOpen)
    {
        Close();
    }
}

bool cSyscallSendBatch::Open()
{
    if (tOpenBatch != nullptr)
    {
        return false;
    }
    if (mSlots.capacity() < kMaximumGathered)
    {
        mSlots.reserve(kMaximumGathered);
    }
    tOpenBatch = this;
    mOpen = true;
    mAllQueued = true;
    return true;
}

bool cSyscallSendBatch::Close()
{
    if (!mOpen)
    {
        return true;
    }
    Flush();
    mOpen = false;
    if (tOpenBatch == this)
    {
        tOpenBatch = nullptr;
    }
    return mAllQueued;
}

cSyscallSendBatch* cSyscallSendBatch::OpenOnThisThread()
{
    return tOpenBatch;
}

bool cSyscallSendBatch::Gather(const cJVNetMessage& message)
{
    if (message.GetLength() > kMaximumGatheredLength)
    {
        // After what was gathered, so that the order holds.
        Flush();
        const bool queued = SyscallQueueLocalMessages(&message, 1);
        mAllQueued = mAllQueued && queued;
        return queued;
    }
    // The 257th message first flushes the 256 waiting, then takes slot 0.
    if (mGathered == kMaximumGathered)
    {
        Flush();
    }
    if (mGathered == mSlots.size())
    {
        // Each slot's buffer is made once, large enough for any gathered message.
        mSlots.emplace_back(kMaximumGatheredLength);
    }
    mSlots[mGathered++] = message;
    return true;
}

void cSyscallSendBatch::Flush()
{
    if (mGathered == 0)
    {
        return;
    }
    // Goes straight to the registry; SyscallSendMessage would gather the messages into this batch
    // again.
    const bool queued = SyscallQueueLocalMessages(mSlots.data(), mGathered);
    mAllQueued = mAllQueued && queued;
    mGathered = 0;
}
