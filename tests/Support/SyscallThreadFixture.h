#pragma once

// Shared by the tests that need messages delivered as the program delivers
// them: a fresh registry and a running cSyscallThread per test, net objects
// that record what reaches them under a lock of their own (they are read on
// the test thread while the syscall thread writes), and a way to hold the
// syscall thread inside a handler. Tick switch off at both ends of a test.
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/RecordingEventLogger.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/QT/SyscallThread.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStandardPaths>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace nSyscallTest
{
// Long enough for a loaded sanitiser run, short enough that a lost wake-up fails the test instead of hanging it.
constexpr auto kTimeOut = std::chrono::seconds(10);

// Event loops on other threads (the tick timer) want an application object, as in the program.
inline void EnsureQtApplication()
{
    if (QCoreApplication::instance() == nullptr)
    {
        static int argc = 1;
        static char name[] = "OstrandTest";
        static char* argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
    }
}

// For state that no one notifies about (flags set by another thread's call); spins with yields, bounded.
inline bool SpinUntil(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + kTimeOut;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            return condition();
        }
        std::this_thread::yield();
    }
    return true;
}

inline cJVNetMessage MakeMessage(UWORD destination, UWORD method, const std::vector<UBYTE>& data = {})
{
    cJVNetMessage message;
    message.mConnectionId = kLocalConnection;
    message.mDestination = destination;
    message.mSource = kNoHandle;
    message.mMethod = method;
    if (!data.empty())
    {
        message.AppendDataBufferUBYTES(data.data(), UWORD(data.size()));
    }
    return message;
}

// What reached a cLockedRecordingObject, in order, with the thread it ran on.
struct sRecord
{
    enum eKind
    {
        MESSAGE,
        TICK,
        TOCK
    };
    eKind mKind;
    std::string mObject;
    UWORD mMethod;
    std::vector<UBYTE> mData;
    QThread* mThread;
};

// A log that several objects may share, so that the order across objects shows.
class cRecordLog
{
public:
    void Add(sRecord record)
    {
        {
            std::lock_guard<std::mutex> guard(mLock);
            mRecords.push_back(std::move(record));
        }
        mChanged.notify_all();
    }

    // Waits until condition(records) holds; false when the time-out passes first.
    bool WaitUntil(const std::function<bool(const std::vector<sRecord>&)>& condition)
    {
        std::unique_lock<std::mutex> guard(mLock);
        return mChanged.wait_for(guard, kTimeOut, [&] { return condition(mRecords); });
    }

    std::vector<sRecord> Snapshot() const
    {
        std::lock_guard<std::mutex> guard(mLock);
        return mRecords;
    }

    int Count(sRecord::eKind kind, const std::string& object = std::string()) const
    {
        std::lock_guard<std::mutex> guard(mLock);
        return CountIn(mRecords, kind, object);
    }

    static int CountIn(const std::vector<sRecord>& records, sRecord::eKind kind,
                       const std::string& object = std::string())
    {
        int count = 0;
        for (const sRecord& record : records)
        {
            if (record.mKind == kind && (object.empty() || record.mObject == object))
            {
                ++count;
            }
        }
        return count;
    }

private:
    mutable std::mutex mLock;
    std::condition_variable mChanged;
    std::vector<sRecord> mRecords;
};

// A net object that logs its messages, ticks and tocks; read from any thread through its log.
class cLockedRecordingObject : public cNetObject
{
public:
    cLockedRecordingObject(const char* name, std::shared_ptr<cRecordLog> log, bool tickScan = false,
                           bool tockScan = false)
        : cNetObject(name, 0, tickScan, tockScan), mObjectName(name), mLog(std::move(log))
    {
    }
    ~cLockedRecordingObject() override
    {
        if (IsRegistered())
        {
            Unregister();
        }
    }

    void EntrypointMessage(cJVNetMessage& message) override
    {
        const UBYTE* data = message.GetDataBuffer();
        mLog->Add(sRecord{sRecord::MESSAGE, mObjectName, message.mMethod,
                          std::vector<UBYTE>(data, data + message.GetLength()), QThread::currentThread()});
    }
    void ActionTick() override
    {
        mLog->Add(sRecord{sRecord::TICK, mObjectName, 0, {}, QThread::currentThread()});
    }
    void ActionTock() override
    {
        mLog->Add(sRecord{sRecord::TOCK, mObjectName, 0, {}, QThread::currentThread()});
    }

    cRecordLog& Log() { return *mLog; }

private:
    std::string mObjectName;
    std::shared_ptr<cRecordLog> mLog;
};

// Holds the syscall thread inside its handler (with the message-poll lock held, as in any
// delivery) until the test lets it go. Each message is one hold.
class cBlockingObject : public cNetObject
{
public:
    explicit cBlockingObject(const char* name) : cNetObject(name, 0) {}
    ~cBlockingObject() override
    {
        if (IsRegistered())
        {
            Unregister();
        }
    }

    void EntrypointMessage(cJVNetMessage&) override
    {
        std::unique_lock<std::mutex> guard(mLock);
        const int hold = ++mEntered;
        mChanged.notify_all();
        if (!mChanged.wait_for(guard, kTimeOut, [&] { return mReleased >= hold; }))
        {
            mTimedOut = true;
        }
        ++mLeft;
        mChanged.notify_all();
    }

    bool WaitForEntered(int holds)
    {
        std::unique_lock<std::mutex> guard(mLock);
        return mChanged.wait_for(guard, kTimeOut, [&] { return mEntered >= holds; });
    }
    bool WaitForLeft(int holds)
    {
        std::unique_lock<std::mutex> guard(mLock);
        return mChanged.wait_for(guard, kTimeOut, [&] { return mLeft >= holds; });
    }
    // Lets every hold so far go, including one not yet entered.
    void ReleaseAll(int holds)
    {
        {
            std::lock_guard<std::mutex> guard(mLock);
            if (holds > mReleased)
            {
                mReleased = holds;
            }
        }
        mChanged.notify_all();
    }
    bool TimedOut()
    {
        std::lock_guard<std::mutex> guard(mLock);
        return mTimedOut;
    }

private:
    std::mutex mLock;
    std::condition_variable mChanged;
    int mEntered = 0;
    int mReleased = 0;
    int mLeft = 0;
    bool mTimedOut = false;
};

// A registry with a running syscall thread. Derived fixtures create their net objects in
// CreateNetObjects and destroy them in DestroyNetObjects; both run under the message-poll
// lock, as the application does it, the first before deliveries start and the second after
// they have ended.
class cSyscallThreadFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureQtApplication();
        QStandardPaths::setTestModeEnabled(true);
        SyscallSetStartTicks(false);
        InitialiseSyscall();
        {
            cSyscallMessagesPollLocker pollLock;
            mSyscallThread = std::make_unique<cSyscallThread>();
            mFlushLog = std::make_shared<cRecordLog>();
            mFlushObject = std::make_unique<cLockedRecordingObject>("Syscall Fixture Flush", mFlushLog);
            mBlocker = std::make_unique<cBlockingObject>("Syscall Fixture Blocker");
            CreateNetObjects();
        }
        mSyscallThread->StartSyscall();
    }

    void TearDown() override
    {
        // A failed test may leave the syscall thread held; it must be free to end.
        mBlocker->ReleaseAll(mHolds);
        SyscallSetStartTicks(false);
        mSyscallThread->QuitSyscallAndWait();
        {
            cSyscallMessagesPollLocker pollLock;
            DestroyNetObjects();
            mBlocker.reset();
            mFlushObject.reset();
        }
        mSyscallThread.reset();
        UninitialiseSyscall();
        SyscallSetStartTicks(false);
    }

    virtual void CreateNetObjects() {}
    virtual void DestroyNetObjects() {}

    // Holds the syscall thread in a handler; returns once it is there. Nothing else is delivered until
    // UnblockSyscallThread().
    bool BlockSyscallThread()
    {
        const int hold = ++mHolds;
        cJVNetMessage message = MakeMessage(mBlocker->GetHandle(), 0x100);
        gRegistryRouter->PostLocalMessage(message);
        return mBlocker->WaitForEntered(hold);
    }
    void UnblockSyscallThread() { mBlocker->ReleaseAll(mHolds); }

    // Returns once everything queued before the call has been delivered, and everything those
    // deliveries queued in turn, `rounds` deep (a tick pass queues its tock: two rounds).
    bool Flush(int rounds = 2)
    {
        for (int round = 0; round < rounds; ++round)
        {
            const int marker = ++mFlushes;
            cJVNetMessage message = MakeMessage(mFlushObject->GetHandle(), 0x100);
            SyscallSendMessage(message);
            if (!mFlushLog->WaitUntil([marker](const std::vector<sRecord>& records)
                                      { return int(records.size()) >= marker; }))
            {
                return false;
            }
        }
        return true;
    }

    std::unique_ptr<cSyscallThread> mSyscallThread;
    std::unique_ptr<cBlockingObject> mBlocker;
    int mHolds = 0;

private:
    std::shared_ptr<cRecordLog> mFlushLog;
    std::unique_ptr<cLockedRecordingObject> mFlushObject;
    int mFlushes = 0;
};
// The fixture with every trace of the test recorded in mTraces.
class cTracedSyscallThreadFixture : public cSyscallThreadFixture
{
protected:
    void SetUp() override
    {
        cEventLoggerInterface::SetInstance(&mTraces);
        cSyscallThreadFixture::SetUp();
    }
    void TearDown() override
    {
        cSyscallThreadFixture::TearDown();
        cEventLoggerInterface::SetInstance(nullptr);
    }

    cRecordingEventLogger mTraces;
};
} // namespace nSyscallTest
