#pragma once

// Gathers the short local messages that one thread sends while it is open and
// queues them, in the order sent, a few at a time under one hold of the
// registry's queue lock and with one wake-up, instead of a hold and a wake
// each: for a handler that sends thousands in one go (the meters of a frame).
// Receivers get the same messages in the same order. Messages for other units
// and those an interceptor takes go at once as before; a long one goes at once
// after what was gathered. A gathered send returns true; one that then finds no
// pooled copy is dropped with the registry's trace, and Close says so. Only for
// work that waits for none of its own messages. One owner thread, no lock; a
// batch opened on a thread that already gathers stays closed and its sends
// join the open one. Its slots are kept: a reused batch stops allocating once
// it has grown.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Types.h"

#include <cstddef>
#include <vector>

class cSyscallSendBatch
{
public:
    // Gathered messages are queued once this many wait; longer ones are not gathered.
    static constexpr size_t kMaximumGathered = 256;
    static constexpr UWORD kMaximumGatheredLength = 64;

    cSyscallSendBatch() = default;
    // Queues what is still gathered.
    ~cSyscallSendBatch();
    cSyscallSendBatch(const cSyscallSendBatch&) = delete;
    cSyscallSendBatch& operator=(const cSyscallSendBatch&) = delete;

    // From here this thread's local sends gather here. False, and nothing changes, when this
    // thread already gathers into a batch.
    bool Open();
    // Queues what is gathered and stops gathering. False when a message found no pooled copy, or
    // no registry, since Open.
    bool Close();
    bool IsOpen() const { return mOpen; }
    size_t GetNumberGathered() const { return mGathered; }

    // For the send functions: the batch this thread gathers into, or null.
    static cSyscallSendBatch* OpenOnThisThread();
    // Takes a local message to queue later; a long one is queued at once. The send's result.
    bool Gather(const cJVNetMessage& message);

    // Holds a batch open for a scope, unless the thread already gathers.
    class cScope
    {
    public:
        explicit cScope(cSyscallSendBatch& batch) : mBatch(batch), mOpened(batch.Open()) {}
        ~cScope()
        {
            if (mOpened)
            {
                mBatch.Close();
            }
        }
        cScope(const cScope&) = delete;
        cScope& operator=(const cScope&) = delete;

    private:
        cSyscallSendBatch& mBatch;
        bool mOpened;
    };

private:
    void Flush();

    std::vector<cJVNetMessage> mSlots;
    size_t mGathered = 0;
    bool mOpen = false;
    bool mAllQueued = true;
};
