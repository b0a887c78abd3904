// The engine scene manager on a running syscall thread with the 20 ms ticks:
//
// SceneRecall: a recall request for a scene of 2,700 records, timed from the
// request to the last record's arrival at its object. As a recall does, it
// first captures the current settings of the same 2,700 objects into the
// role's undo scene. The longest gap between two ticks during the recall is
// reported as tick_gap_max_ms.
// NullDispatch: the same 2,700 statuses sent by one net object to another that
// does nothing with them, from the first send to the last arrival.
// UpdateSceneHasFilters: the manager rereads 500 full scene files and finds
// every has-filters flag as it was.
// CatScenes: cat reads the same 500 files to /dev/null.
//
// Goals: SceneRecall within 2x of NullDispatch with tick_gap_max_ms near 20;
// UpdateSceneHasFilters within 2x of CatScenes. Run in Release:
//   StageBoxSceneRecallBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "Common/QRMSceneStorageManager.h"
#include "Common/SceneNumber.h"
#include "Common/StageBox/StageBoxScene.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/QT/ActionTickDriver.h"
#include "JVNet/QT/SyscallThread.h"
#include "StageBox/Core/QRMStageBoxSceneManager.h"

#include "bench/Support/ApplicationBenchMain.h"

#include <benchmark/benchmark.h>

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr int kRecords = 2700;
constexpr int kStatusBytes = 48;
constexpr int kSceneFiles = 500;
constexpr UWORD kRecalledScene = 0;
constexpr UWORD M_DISPATCH = 0x100;
using tClock = std::chrono::steady_clock;

// Counts arrivals up to a target and notes when the last one came.
class cArrivals
{
public:
    void Expect(int count)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mCount = 0;
        mTarget = count;
    }
    void Arrived()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (++mCount == mTarget)
        {
            mLast = tClock::now();
            mDone.notify_all();
        }
    }
    // The time of the last arrival; false when they did not all come within 60 s.
    bool Wait(tClock::time_point& last)
    {
        std::unique_lock<std::mutex> lock(mMutex);
        const bool all = mDone.wait_for(lock, std::chrono::seconds(60), [this] { return mCount >= mTarget; });
        last = mLast;
        return all;
    }

private:
    std::mutex mMutex;
    std::condition_variable mDone;
    int mCount = 0;
    int mTarget = 0;
    tClock::time_point mLast;
};

QByteArray Status(int index)
{
    QByteArray status(kStatusBytes, '\0');
    for (int i = 0; i < kStatusBytes; ++i)
    {
        status[i] = char((index * 31 + i) & 0xFF);
    }
    return status;
}

// An engine object: answers the undo capture with its status and counts the statuses it is sent.
class cSink : public cNetObject
{
public:
    cSink(const char* name, int index, cArrivals& arrivals)
        : cNetObject(name, 0, false, false), mStatus(Status(index)), mArrivals(arrivals)
    {
    }
    ~cSink() override { Unregister(); }
    void EntrypointMessage(cJVNetMessage& message) override
    {
        switch (message.mMethod)
        {
        case M_ALL_GET_CURRENT_STORE:
        {
            cJVNetMessage reply;
            reply.mConnectionId = message.mConnectionId;
            reply.mDestination = message.mSource;
            reply.mSource = GetHandle();
            reply.mMethod = M_REPLY_OK;
            reply.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(mStatus.constData()), UWORD(mStatus.size()));
            SyscallSendMessage(reply);
            break;
        }
        case M_ALL_SET_CURRENT_STORE:
        case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED: mArrivals.Arrived(); break;
        default: cNetObject::EntrypointMessage(message); break;
        }
    }

private:
    QByteArray mStatus;
    cArrivals& mArrivals;
};

// Does nothing with what it is sent but count it.
class cNullObject : public cNetObject
{
public:
    explicit cNullObject(cArrivals& arrivals) : cNetObject("Null Scene Object", 0, false, false), mArrivals(arrivals)
    {
    }
    ~cNullObject() override { Unregister(); }
    void EntrypointMessage(cJVNetMessage&) override { mArrivals.Arrived(); }

private:
    cArrivals& mArrivals;
};

// On M_DISPATCH, sends every status to the null object, as the manager sends them to their objects.
class cDispatcher : public cNetObject
{
public:
    explicit cDispatcher(UWORD target) : cNetObject("Scene Dispatcher", 0, false, false), mTarget(target)
    {
        for (int i = 0; i < kRecords; ++i)
        {
            mStatuses.push_back(Status(i));
        }
    }
    ~cDispatcher() override { Unregister(); }
    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod != M_DISPATCH)
        {
            cNetObject::EntrypointMessage(message);
            return;
        }
        cJVNetMessage out;
        for (const QByteArray& status : mStatuses)
        {
            out.SetLength(0);
            out.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(status.constData()), UWORD(status.size()));
            out.mConnectionId = kLocalConnection;
            out.mDestination = mTarget;
            out.mSource = GetHandle();
            out.mMethod = M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED;
            SyscallSendMessage(out);
        }
    }

private:
    UWORD mTarget;
    std::vector<QByteArray> mStatuses;
};

// Notes the longest gap between two ticks while asked to.
class cTickWatch : public cNetObject
{
public:
    cTickWatch() : cNetObject("Scene Bench Ticks", 0, true, false) {}
    ~cTickWatch() override { Unregister(); }
    void ActionTick() override
    {
        const tClock::time_point now = tClock::now();
        if (mWatching.load() && mHasLast)
        {
            const double gap = std::chrono::duration<double, std::milli>(now - mLast).count();
            if (gap > mLongest.load())
            {
                mLongest.store(gap);
            }
        }
        mHasLast = true;
        mLast = now;
    }
    void Watch(bool on)
    {
        if (on)
        {
            mLongest.store(0.0);
        }
        mWatching.store(on);
    }
    double Longest() const { return mLongest.load(); }

private:
    std::atomic<bool> mWatching{false};
    std::atomic<double> mLongest{0.0};
    bool mHasLast = false;
    tClock::time_point mLast;
};

// The manager with the sinks as its scene's objects.
class cBenchSceneManager : public cQRMStageBoxSceneManager
{
public:
    cBenchSceneManager(cQRMSceneStorageManager* storage, std::vector<sSceneContentsEntry> objects)
        : cQRMStageBoxSceneManager(kName, nullptr, storage), mObjects(std::move(objects))
    {
    }

protected:
    std::vector<sSceneContentsEntry> SceneObjects() const override { return mObjects; }

private:
    std::vector<sSceneContentsEntry> mObjects;
};

class cBench
{
public:
    cBench()
    {
        InitialiseSyscall();
        mStore = std::make_unique<cQRMSceneStorageManager>(cQRMSceneStorageManager::STAGEBOX_SCENES,
                                                           mFolder.path() + "/Scenes/StageBox/");
        std::vector<sSceneContentsEntry> objects;
        {
            cSyscallMessagesPollLocker pollLock;
            mSyscallThread = std::make_unique<cSyscallThread>();
            for (int i = 0; i < kRecords; ++i)
            {
                char name[32];
                snprintf(name, sizeof(name), "Scene Sink %04d", i);
                mNames.emplace_back(name);
                mSinks.push_back(std::make_unique<cSink>(mNames.back().c_str(), i, mArrivals));
                objects.push_back({mNames.back(), false, true});
            }
            mNull = std::make_unique<cNullObject>(mArrivals);
            mDispatcher = std::make_unique<cDispatcher>(mNull->GetHandle());
            mTicks = std::make_unique<cTickWatch>();
            mManager = std::make_unique<cBenchSceneManager>(mStore.get(), objects);
            mTickDriver = std::make_unique<cActionTickDriver>(nullptr);
        }
        WriteScenes();
        mSyscallThread->StartSyscall();
        SyscallSetStartTicks(true);
        mTickDriver->StartTimer();
    }
    ~cBench()
    {
        SyscallSetStartTicks(false);
        mTickDriver.reset();
        mSyscallThread->QuitSyscallAndWait();
        {
            cSyscallMessagesPollLocker pollLock;
            mManager.reset();
            mTicks.reset();
            mDispatcher.reset();
            mNull.reset();
            mSinks.clear();
        }
        mSyscallThread.reset();
        mStore.reset();
        UninitialiseSyscall();
    }

    // Request to last record, in seconds; negative when the records did not all arrive.
    double Recall()
    {
        WaitUntilIdle();
        mArrivals.Expect(kRecords);
        mTicks->Watch(true);
        const tClock::time_point start = tClock::now();
        Post(mManager->GetHandle(), cSceneManager::RECALL_SCENE, true);
        tClock::time_point last;
        const bool all = mArrivals.Wait(last);
        mTicks->Watch(false);
        return all ? std::chrono::duration<double>(last - start).count() : -1.0;
    }
    double Dispatch()
    {
        mArrivals.Expect(kRecords);
        const tClock::time_point start = tClock::now();
        Post(mDispatcher->GetHandle(), M_DISPATCH, false);
        tClock::time_point last;
        const bool all = mArrivals.Wait(last);
        return all ? std::chrono::duration<double>(last - start).count() : -1.0;
    }
    void UpdateSceneHasFilters()
    {
        cSyscallMessagesPollLocker pollLock;
        mManager->UpdateSceneHasFilters();
    }
    QStringList SceneFiles() const
    {
        QStringList files;
        for (UWORD scene = 0; scene < kSceneFiles; ++scene)
        {
            files << mStore->GetSceneFilePath(scene);
        }
        return files;
    }
    double LongestTickGap() const { return mTicks->Longest(); }

private:
    void WriteScenes()
    {
        cStageBoxScene scene;
        scene.mHeader.mName = "Bench";
        scene.mHeader.mHasData = true;
        for (int i = 0; i < kRecords; ++i)
        {
            const QByteArray status = Status(i);
            scene.mSceneData.AppendRecord(mNames[size_t(i)].c_str(), reinterpret_cast<const UBYTE*>(status.constData()),
                                          UWORD(status.size()));
        }
        for (UWORD number = 0; number < kSceneFiles; ++number)
        {
            mStore->SaveScene(number, scene);
        }
    }
    void Post(UWORD destination, UWORD method, bool withScene)
    {
        cJVNetMessage message;
        message.mConnectionId = kLocalConnection;
        message.mDestination = destination;
        message.mSource = kNoHandle;
        message.mMethod = method;
        if (withScene)
        {
            message.AppendDataBufferUWORD(kRecalledScene);
        }
        gRegistryRouter->PostLocalMessage(message);
    }
    // The manager ends its recall just after the last record: the next one must find it idle.
    void WaitUntilIdle()
    {
        for (;;)
        {
            {
                cSyscallMessagesPollLocker pollLock;
                if (mManager->IsIdle())
                {
                    return;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    QTemporaryDir mFolder;
    std::unique_ptr<cQRMSceneStorageManager> mStore;
    std::unique_ptr<cSyscallThread> mSyscallThread;
    std::unique_ptr<cActionTickDriver> mTickDriver;
    std::deque<std::string> mNames; // net objects keep a pointer to their name
    cArrivals mArrivals;
    std::vector<std::unique_ptr<cSink>> mSinks;
    std::unique_ptr<cNullObject> mNull;
    std::unique_ptr<cDispatcher> mDispatcher;
    std::unique_ptr<cTickWatch> mTicks;
    std::unique_ptr<cBenchSceneManager> mManager;
};

cBench* gBench = nullptr;

void Timed(benchmark::State& state, double (cBench::*run)())
{
    for (auto _ : state)
    {
        const double seconds = (gBench->*run)();
        if (seconds < 0)
        {
            state.SkipWithError("not every record arrived");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["records"] = kRecords;
}

void BM_SceneRecall(benchmark::State& state)
{
    double longest = 0;
    for (auto _ : state)
    {
        const double seconds = gBench->Recall();
        if (seconds < 0)
        {
            state.SkipWithError("not every record arrived");
            return;
        }
        state.SetIterationTime(seconds);
        longest = std::max(longest, gBench->LongestTickGap());
    }
    state.counters["records"] = kRecords;
    state.counters["tick_gap_max_ms"] = longest;
}

void BM_NullDispatch(benchmark::State& state)
{
    Timed(state, &cBench::Dispatch);
}

void BM_UpdateSceneHasFilters(benchmark::State& state)
{
    for (auto _ : state)
    {
        gBench->UpdateSceneHasFilters();
    }
    state.counters["files"] = kSceneFiles;
}

void BM_CatScenes(benchmark::State& state)
{
    const QStringList files = gBench->SceneFiles();
    for (auto _ : state)
    {
        QProcess cat;
        cat.setStandardOutputFile(QProcess::nullDevice());
        cat.start(QStringLiteral("cat"), files);
        if (!cat.waitForFinished(60000) || cat.exitCode() != 0)
        {
            state.SkipWithError("cat failed");
            return;
        }
    }
    state.counters["files"] = kSceneFiles;
}
} // namespace

BENCHMARK(BM_SceneRecall)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NullDispatch)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateSceneHasFilters)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CatScenes)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunWithApplication(argc, argv, {"--benchmark_enable_random_interleaving=true"}, gBench);
}
