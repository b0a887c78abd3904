// Four threads (or one) report 25,000 traces each through the trace functions into a
// running file event logger over a temporary folder. Measured: each call's
// time on the calling thread (p50, p99, p99.9, max) and the time until every
// report is on disk. Every report must reach the files, each thread's in its
// own order (on_disk is 1 when they did).
//
// The logger keeps only 16 generations, fewer than 100,000 lines need, so a
// helper thread asks the logger thread every millisecond to hard-link each
// log file it has not seen into a side folder; rotation then drops only
// names, and the side folder holds every file ever written, in order of birth.
#include "Common/EventLogger.h"
#include "Common/FileEventLogger.h"
#include "JVNet/Core/Trace.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <set>
#include <thread>
#include <vector>

namespace
{
constexpr int kReportsEach = 25000;
const QString kBaseName = QStringLiteral("OstrandEventLog.log");

void EnsureApplication()
{
    if (QCoreApplication::instance() == nullptr)
    {
        static int argc = 1;
        static char name[] = "CommonEventLoggerBench";
        static char* argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
    }
}

// Runs on the logger thread, between two of its requests, so no file is half renamed.
class cFileKeeper
{
public:
    cFileKeeper(QString logFolder, QString sideFolder) : mLogFolder(logFolder), mSideFolder(sideFolder) {}

    void Keep()
    {
        // Oldest generation first, so that files born in one pass keep their order.
        for (int generation = cFileEventLogger::kGenerations; generation >= 0; --generation)
        {
            const QString path = QDir(mLogFolder).filePath(
                generation == 0 ? kBaseName : kBaseName + QLatin1Char('.') + QString::number(generation));
            struct stat status;
            if (stat(QFile::encodeName(path).constData(), &status) != 0 || mSeen.count(status.st_ino) != 0)
            {
                continue;
            }
            const QString kept = QDir(mSideFolder).filePath(QString::number(mBorn.size()));
            if (link(QFile::encodeName(path).constData(), QFile::encodeName(kept).constData()) == 0)
            {
                mSeen.insert(status.st_ino);
                mBorn.push_back(kept);
            }
        }
    }
    const std::vector<QString>& Born() const { return mBorn; }

private:
    const QString mLogFolder;
    const QString mSideFolder;
    std::set<ino_t> mSeen;
    std::vector<QString> mBorn;
};

// Whether the kept files hold every report once, each thread's in order.
bool AllOnDiskInOrder(const std::vector<QString>& files, int kThreads)
{
    std::vector<int> next(kThreads, 0);
    int others = 0;
    for (const QString& path : files)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        {
            return false;
        }
        QTextStream stream(&file);
        while (!stream.atEnd())
        {
            sTraceEvent event;
            stream >> event;
            int thread = -1;
            int index = -1;
            if (sscanf(event.mText, "t%d %d", &thread, &index) != 2 || thread < 0 || thread >= kThreads)
            {
                ++others;
                continue;
            }
            if (index != next[size_t(thread)]++)
            {
                fprintf(stderr, "thread %d: report %d found where %d was due\n", thread, index,
                        next[size_t(thread)] - 1);
                return false;
            }
        }
    }
    if (others > 0)
    {
        fprintf(stderr, "%d other lines in the log\n", others);
    }
    return std::all_of(next.begin(), next.end(), [](int count) { return count == kReportsEach; });
}

double Percentile(std::vector<uint32_t>& nanoseconds, double fraction)
{
    const size_t index = std::min(nanoseconds.size() - 1, size_t(fraction * double(nanoseconds.size())));
    std::nth_element(nanoseconds.begin(), nanoseconds.begin() + long(index), nanoseconds.end());
    return nanoseconds[index] / 1000.0;
}

void BM_ThreadsReportToDisk(benchmark::State& state)
{
    EnsureApplication();
    const int kThreads = int(state.range(0));
    std::vector<uint32_t> latencies;
    bool allOnDisk = true;
    for (auto _ : state)
    {
        state.PauseTiming();
        QTemporaryDir folder;
        const QString logFolder = folder.filePath(QStringLiteral("EventLogs"));
        const QString sideFolder = folder.filePath(QStringLiteral("Kept"));
        QDir().mkpath(sideFolder);
        cFileEventLogger* logger =
            new cFileEventLogger(logFolder, kBaseName, folder.filePath(QStringLiteral("Export/Ostrand")));
        cEventLoggerController* controller = cEventLoggerController::InitEventLogger(logger);
        cFileKeeper keeper(logFolder, sideFolder);
        std::vector<std::vector<uint32_t>> perThread(kThreads, std::vector<uint32_t>(kReportsEach));
        state.ResumeTiming();

        std::atomic<bool> reporting{true};
        std::thread keeping(
            [&]
            {
                while (reporting.load())
                {
                    QMetaObject::invokeMethod(logger, [&keeper] { keeper.Keep(); }, Qt::QueuedConnection);
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            });
        std::vector<std::thread> threads;
        for (int thread = 0; thread < kThreads; ++thread)
        {
            threads.emplace_back(
                [thread, &perThread]
                {
                    for (int report = 0; report < kReportsEach; ++report)
                    {
                        const auto start = std::chrono::steady_clock::now();
                        DEBUG_DIAGNOSTIC_TRACE("t%d %d", thread, report);
                        perThread[size_t(thread)][size_t(report)] = uint32_t(
                            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() -
                                                                                 start)
                                .count());
                    }
                });
        }
        for (std::thread& thread : threads)
        {
            thread.join();
        }
        reporting.store(false);
        keeping.join();
        // Handles every queued report and writes the rest before the logger thread ends.
        delete controller;

        state.PauseTiming();
        keeper.Keep();
        allOnDisk = allOnDisk && AllOnDiskInOrder(keeper.Born(), kThreads);
        for (const std::vector<uint32_t>& times : perThread)
        {
            latencies.insert(latencies.end(), times.begin(), times.end());
        }
        state.ResumeTiming();
    }
    state.counters["p50_us"] = Percentile(latencies, 0.50);
    state.counters["p99_us"] = Percentile(latencies, 0.99);
    state.counters["p999_us"] = Percentile(latencies, 0.999);
    state.counters["max_us"] = Percentile(latencies, 1.0);
    state.counters["on_disk"] = allOnDisk ? 1 : 0;
    state.SetItemsProcessed(int64_t(state.iterations()) * kThreads * kReportsEach);
}
} // namespace

// The argument is the number of reporting threads; one shows the cost without contention.
BENCHMARK(BM_ThreadsReportToDisk)->Arg(4)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
