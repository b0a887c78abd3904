#include "JVNet/QT/ThreadController.h"
#include "JVNet/QT/ThreadEndWatch.h"
#include "JVNet/QT/ThreadWorker.h"
#include "JVNet/QT/Wait.h"

#include "tests/Support/JVNetFixture.h"
#include "tests/Support/QtTestHelpers.h"
#include "tests/Support/SlowThreadEnd.h"

#include <gtest/gtest.h>

#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

namespace
{
// Workers' event loops want an application object, as in the program.
[[maybe_unused]] ::testing::Environment* const gQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new cQtApplicationEnvironment("JVNetQTThreadTest"));

constexpr auto kTimeOut = std::chrono::seconds(10);

// What a worker saw of its threads, shared with the test and outliving the worker.
struct sWorkerRecord
{
    std::mutex mLock;
    std::condition_variable mChanged;
    bool mInitialised = false;
    bool mDestroyed = false;
    bool mChildDestroyed = false;
    QThread* mInitThread = nullptr;
    QThread* mDestructorThread = nullptr;
    QThread* mChildDestructorThread = nullptr;
    QThread::Priority mPriority = QThread::InheritPriority;

    bool WaitForInitialised()
    {
        std::unique_lock<std::mutex> guard(mLock);
        return mChanged.wait_for(guard, kTimeOut, [this] { return mInitialised; });
    }
};

class cRecordingWorker : public cThreadWorker
{
public:
    explicit cRecordingWorker(std::shared_ptr<sWorkerRecord> record)
        : mRecord(std::move(record))
    {
    }

    ~cRecordingWorker() override
    {
        std::lock_guard<std::mutex> guard(mRecord->mLock);
        mRecord->mDestroyed = true;
        mRecord->mDestructorThread = QThread::currentThread();
        mRecord->mChanged.notify_all();
    }

    void InitOnThread() override
    {
        // A child made here, as real workers make their sockets and timers.
        QTimer* child = new QTimer(this);
        std::shared_ptr<sWorkerRecord> record = mRecord;
        QObject::connect(
            child, &QObject::destroyed, child,
            [record] {
                std::lock_guard<std::mutex> guard(record->mLock);
                record->mChildDestroyed = true;
                record->mChildDestructorThread = QThread::currentThread();
            },
            Qt::DirectConnection);

        std::lock_guard<std::mutex> guard(mRecord->mLock);
        mRecord->mInitialised = true;
        mRecord->mInitThread = QThread::currentThread();
        mRecord->mPriority = QThread::currentThread()->priority();
        mRecord->mChanged.notify_all();
    }

private:
    std::shared_ptr<sWorkerRecord> mRecord;
};
} // namespace

TEST(ThreadController, InitOnThreadRunsOnTheControllersThreadNotTheCreators)
{
    auto record = std::make_shared<sWorkerRecord>();
    cThreadController controller(QThread::NormalPriority);
    cRecordingWorker* worker = new cRecordingWorker(record);
    ASSERT_EQ(QThread::currentThread(), worker->thread());

    ASSERT_TRUE(controller.SetThreadWorkerAndStartThread(worker));
    ASSERT_TRUE(record->WaitForInitialised());

    std::lock_guard<std::mutex> guard(record->mLock);
    EXPECT_NE(nullptr, record->mInitThread);
    EXPECT_NE(QThread::currentThread(), record->mInitThread);
    EXPECT_EQ(worker->thread(), record->mInitThread);
}

TEST(ThreadController, DeletingTheControllerDestroysTheWorkerOnItsOwnThreadBeforeReturning)
{
    auto record = std::make_shared<sWorkerRecord>();
    cThreadController* controller = new cThreadController(QThread::NormalPriority);
    ASSERT_TRUE(controller->SetThreadWorkerAndStartThread(new cRecordingWorker(record)));
    ASSERT_TRUE(record->WaitForInitialised());

    delete controller;

    // No waiting here: the destructor must already have waited for all of it.
    std::lock_guard<std::mutex> guard(record->mLock);
    EXPECT_TRUE(record->mDestroyed);
    EXPECT_TRUE(record->mChildDestroyed);
    EXPECT_EQ(record->mInitThread, record->mDestructorThread);
    EXPECT_EQ(record->mInitThread, record->mChildDestructorThread);
    EXPECT_NE(QThread::currentThread(), record->mDestructorThread);
}

// A worker whose thread takes its time to end after the worker has gone.
class cSlowEndingWorker : public cThreadWorker
{
public:
    explicit cSlowEndingWorker(cSlowThreadEnd& slowEnd) : mSlowEnd(slowEnd) {}
    void InitOnThread() override { mSlowEnd.SlowThisThread(); }

private:
    cSlowThreadEnd& mSlowEnd;
};

// The process may exit as soon as a controller has gone: a thread still ending then never releases
// its Qt thread data, Qt having dropped its key at exit first.
TEST(ThreadController, DeletingTheControllerWaitsUntilTheThreadHasReleasedItsThreadData)
{
    cSlowThreadEnd slowEnd;
    auto controller = std::make_unique<cThreadController>(QThread::NormalPriority);
    ASSERT_TRUE(controller->SetThreadWorkerAndStartThread(new cSlowEndingWorker(slowEnd)));

    controller.reset();

    EXPECT_EQ(slowEnd.Finished(), 1);
}

TEST(ThreadEndWatch, WaitsForEveryRunOfARestartedThreadAndAtOnceForOneNeverStarted)
{
    cSlowThreadEnd slowEnd;
    QThread thread;
    cThreadEndWatch watch;
    watch.Watch(thread);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(watch.WaitUntilEnded());
    EXPECT_LT(std::chrono::steady_clock::now() - start, cSlowThreadEnd::kSlowness);

    QObject::connect(
        &thread, &QThread::started, &thread, [&slowEnd] { slowEnd.SlowThisThread(); }, Qt::DirectConnection);
    for (int run = 1; run <= 2; ++run)
    {
        SCOPED_TRACE(run);
        thread.start();
        thread.quit();
        ASSERT_TRUE(thread.wait());
        EXPECT_TRUE(watch.WaitUntilEnded());
        EXPECT_EQ(slowEnd.Finished(), run);
    }
}

TEST(ThreadEndWatch, AThreadWaitingForItsOwnEndIsRefusedAtOnce)
{
    QThread thread;
    cThreadEndWatch watch;
    watch.Watch(thread);
    std::atomic<int> answer{-1};
    std::string traces;
    QObject::connect(
        &thread, &QThread::started, &thread,
        [&] {
            traces = CaptureJVNetTraces([&] { answer = watch.WaitUntilEnded() ? 1 : 0; });
            thread.quit();
        },
        Qt::DirectConnection);
    thread.start();
    ASSERT_TRUE(thread.wait(std::chrono::milliseconds(kTimeOut).count()));
    EXPECT_TRUE(watch.WaitUntilEnded());
    EXPECT_EQ(answer.load(), 0);
    EXPECT_NE(traces.find("A thread cannot wait for its own end"), std::string::npos) << traces;
}

TEST(ThreadController, ControllerDeletedBeforeStartHasNothingToWaitFor)
{
    auto record = std::make_shared<sWorkerRecord>();
    cRecordingWorker* worker = new cRecordingWorker(record);
    delete new cThreadController(QThread::HighPriority);

    // A worker never handed over stays with its creator.
    EXPECT_EQ(QThread::currentThread(), worker->thread());
    delete worker;
    EXPECT_EQ(QThread::currentThread(), record->mDestructorThread);
}

TEST(ThreadController, ThreadRunsWithTheControllersPriority)
{
    const QThread::Priority priorities[] = {QThread::LowPriority, QThread::NormalPriority,
                                            QThread::HighPriority, QThread::LowestPriority};
    for (const QThread::Priority priority : priorities)
    {
        SCOPED_TRACE(static_cast<int>(priority));
        auto record = std::make_shared<sWorkerRecord>();
        cThreadController controller(priority);
        ASSERT_TRUE(controller.SetThreadWorkerAndStartThread(new cRecordingWorker(record)));
        ASSERT_TRUE(record->WaitForInitialised());
        std::lock_guard<std::mutex> guard(record->mLock);
        EXPECT_EQ(priority, record->mPriority);
    }
}

TEST(ThreadController, RefusesWorkersItCannotOwn)
{
    auto record = std::make_shared<sWorkerRecord>();
    cThreadController controller(QThread::NormalPriority);

    testing::internal::CaptureStdout();
    EXPECT_FALSE(controller.SetThreadWorkerAndStartThread(nullptr));
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStdout().find("ERROR: "));

    QObject parent;
    cRecordingWorker* parented = new cRecordingWorker(record);
    parented->setParent(&parent);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(controller.SetThreadWorkerAndStartThread(parented));
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStdout().find("ERROR: "));
    EXPECT_EQ(QThread::currentThread(), parented->thread());
    EXPECT_EQ(&parent, parented->parent());

    // After the refusals the controller still takes a proper worker.
    auto accepted = std::make_shared<sWorkerRecord>();
    ASSERT_TRUE(controller.SetThreadWorkerAndStartThread(new cRecordingWorker(accepted)));
    EXPECT_TRUE(accepted->WaitForInitialised());
}

TEST(ThreadController, RefusesASecondWorker)
{
    auto first = std::make_shared<sWorkerRecord>();
    auto second = std::make_shared<sWorkerRecord>();
    cRecordingWorker* secondWorker = new cRecordingWorker(second);
    {
        cThreadController controller(QThread::NormalPriority);
        ASSERT_TRUE(controller.SetThreadWorkerAndStartThread(new cRecordingWorker(first)));
        testing::internal::CaptureStdout();
        EXPECT_FALSE(controller.SetThreadWorkerAndStartThread(secondWorker));
        EXPECT_NE(std::string::npos, testing::internal::GetCapturedStdout().find("ERROR: "));
        EXPECT_TRUE(first->WaitForInitialised());
    }
    EXPECT_TRUE(first->mDestroyed);
    // The refused worker was neither moved nor deleted: it is still the caller's.
    EXPECT_FALSE(second->mInitialised);
    EXPECT_FALSE(second->mDestroyed);
    EXPECT_EQ(QThread::currentThread(), secondWorker->thread());
    delete secondWorker;
}

TEST(Wait, SuspendsForAtLeastTheGivenTime)
{
    struct sCase
    {
        void (*wait)(int);
        int amount;
        std::chrono::microseconds atLeast;
    };
    const sCase cases[] = {
        {Wait, 5, std::chrono::milliseconds(5)},
        {Wait_u, 5, std::chrono::microseconds(5)},
        {Wait_u, 1500, std::chrono::microseconds(1500)},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.amount);
        const auto before = std::chrono::steady_clock::now();
        c.wait(c.amount);
        EXPECT_GE(std::chrono::steady_clock::now() - before, c.atLeast);
    }
}

TEST(Wait, RefusesANegativeTime)
{
    for (void (*wait)(int) : {Wait, Wait_u})
    {
        testing::internal::CaptureStdout();
        wait(-1);
        EXPECT_NE(std::string::npos, testing::internal::GetCapturedStdout().find("ERROR: Cannot wait for -1"));
    }
}
