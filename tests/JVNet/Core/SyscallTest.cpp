/*
 * Checks who is seen to hold the message-poll lock, and how shutting down the message system
 * behaves while that lock is held. One test asks from the holding thread, from another thread and
 * from inside a delivery. The other two shut down with the lock held, first by another thread,
 * where shutdown waits, then by the caller, where it is refused. An error recorder stands in as
 * the event logger throughout, so the tests can count what was reported.
 */
#include "JVNet/Core/Syscall.h"

#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

namespace
{
// Notes, in each delivery, whether the delivering thread holds the poll lock.
class cPollLockWitness : public cNetObject
{
public:
    cPollLockWitness() : cNetObject("Poll Lock Witness", 0) {}
    ~cPollLockWitness() override { Unregister(); }
    void EntrypointMessage(cJVNetMessage&) override { mHeldInDelivery = SyscallMessagesPollLockHeldByThisThread(); }
    bool mHeldInDelivery = false;
};

// Holds the message-poll lock on a thread of its own until told to let it go.
class cPollLockHolder
{
public:
    // Returns once the thread has the poll lock, or after 10 seconds without it, so a test
    // normally starts with the lock already taken.
    cPollLockHolder()
        : mThread(
              [this]
              {
                  SyscallMessagesPollLock();
                  std::unique_lock<std::mutex> guard(mLock);
                  mHolding = true;
                  mChanged.notify_all();
                  // Waiting gives up mLock, which lets the constructor and Release take it, while
                  // the poll lock stays held. The time limit keeps a failing test from hanging,
                  // and the predicate covers a release that came before the wait.
                  mChanged.wait_for(guard, std::chrono::seconds(10), [this] { return mRelease; });
                  guard.unlock();
                  SyscallMessagesPollUnLock();
              })
    {
        std::unique_lock<std::mutex> guard(mLock);
        mChanged.wait_for(guard, std::chrono::seconds(10), [this] { return mHolding; });
    }
    ~cPollLockHolder()
    {
        // Must come before the join, which would otherwise last until the thread's own 10 seconds
        // ran out.
        Release();
        mThread.join();
    }
    void Release()
    {
        {
            std::lock_guard<std::mutex> guard(mLock);
            mRelease = true;
        }
        mChanged.notify_all();
    }

private:
    std::mutex mLock;
    std::condition_variable mChanged;
    bool mHolding = false;
    bool mRelease = false;
    // Declared last because members are initialised in declaration order: the mutex, condition and
    // flags must exist before the thread that uses them starts.
    std::thread mThread;
};

class cSyscallTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        // Set before the registry is built and cleared after it is torn down, so errors from both
        // are recorded too.
        cEventLoggerInterface::SetInstance(&mErrors);
        cRegistryFixture::SetUp();
    }
    void TearDown() override
    {
        // A test that shut the registry down itself leaves none for the fixture to tear down.
        if (gRegistryRouter != nullptr)
        {
            cRegistryFixture::TearDown();
        }
        cEventLoggerInterface::SetInstance(nullptr);
    }
    cErrorRecorder mErrors;
};

TEST_F(cSyscallTest, PollLockHolderIsKnownToItsOwnThreadOnly)
{
    EXPECT_FALSE(SyscallMessagesPollLockHeldByThisThread());
    {
        cSyscallMessagesPollLocker outer;
        {
            cSyscallMessagesPollLocker inner;
            EXPECT_TRUE(SyscallMessagesPollLockHeldByThisThread());
        }
        // Leaving the inner scope must not give up the lock the outer one still holds.
        EXPECT_TRUE(SyscallMessagesPollLockHeldByThisThread());
        // The async policy forces a second thread; a deferred call would run on this one and give
        // true.
        EXPECT_FALSE(std::async(std::launch::async, [] { return SyscallMessagesPollLockHeldByThisThread(); }).get());
    }
    EXPECT_FALSE(SyscallMessagesPollLockHeldByThisThread());

    cPollLockWitness witness;
    cJVNetMessage message;
    message.mConnectionId = kLocalConnection;
    message.mDestination = witness.GetHandle();
    SyscallSendMessage(message);
    DeliverAll();
    // The flag starts false, so true shows both that the message arrived and that the lock was
    // held then.
    EXPECT_TRUE(witness.mHeldInDelivery);
    EXPECT_FALSE(SyscallMessagesPollLockHeldByThisThread());
    EXPECT_EQ(mErrors.Total(), 0) << mErrors.Take();
}

// The registry goes only once no other thread holds its poll lock: the holder would otherwise
// release a lock in freed memory.
TEST_F(cSyscallTest, ShutdownWaitsForAThreadHoldingThePollLock)
{
    auto holder = std::make_unique<cPollLockHolder>();
    std::future<void> shutDown = std::async(std::launch::async, [] { UninitialiseSyscall(); });
    // A timeout is the wanted outcome: shutdown is still waiting after 200 ms.
    EXPECT_EQ(shutDown.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    holder->Release();
    ASSERT_EQ(shutDown.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    holder.reset();
    EXPECT_EQ(gRegistryRouter, nullptr);

    // What other threads do afterwards finds no registry and harms nothing.
    cJVNetMessage message;
    message.mConnectionId = kLocalConnection;
    message.mDestination = 1;
    EXPECT_FALSE(SyscallSendMessage(message));
    EXPECT_EQ(SyscallGetNumberOfMessagesInBuffer(), 0u);
    SyscallMessagesPollLock();
    // With no registry there is no lock to hold, so the call before it leaves this thread a
    // non-holder.
    EXPECT_FALSE(SyscallMessagesPollLockHeldByThisThread());
    SyscallMessagesPollUnLock();
    EXPECT_EQ(mErrors.Total(), 0) << mErrors.Take();
}

// Shutting down under the poll lock would free the lock the caller still holds: refused.
TEST_F(cSyscallTest, ShutdownWithThePollLockHeldIsRefused)
{
    cRegistryRouter* registry = gRegistryRouter;
    {
        cSyscallMessagesPollLocker pollLock;
        UninitialiseSyscall();
        EXPECT_EQ(gRegistryRouter, registry);
    }
    EXPECT_EQ(mErrors.Count("Locking rule broken: the message system is shut down with the message-poll lock held"),
              1)
        << mErrors.Take();
    // The same call succeeds once the lock is let go, so the refusal does not block a later
    // shutdown.
    UninitialiseSyscall();
    EXPECT_EQ(gRegistryRouter, nullptr);
}
} // namespace
