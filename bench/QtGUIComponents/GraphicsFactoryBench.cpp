// The graphics factory's cache under many threads: 8 threads ask for 500 cached images (two
// painters, sizes and styles as the pages use them) through the factory, beside 8 threads that
// look the same 500 keys up in a plain QHash<cStyleKey, QImage> under one std::mutex and copy the
// image out, which is the least a shared cache can do. Both run quiet and again while 15 more
// threads spin on the other cores, interleaved, 9 times each; the medians give the ratio and the
// time a hit takes one thread: wall time, and CPU time, which leaves out preemption. The goals:
// the factory within 1.5x of the locked hash, and under 1 us a hit (wall time when quiet, CPU
// time when the cores are oversubscribed). The load average (uptime) is printed before and after.
// Run it as QtGUIComponentsGraphicsFactoryBench (Release).
#include "QtGUIComponents/GraphicsFactoryInterface.h"
#include "QtGUIComponents/StyleKey.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QString>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
constexpr int kThreads = 8;
constexpr int kKeys = 500;
constexpr int kLoadThreads = 15;
constexpr int kHitsPerThread = 400000;
constexpr int kRepetitions = 9;

struct sBenchFactory
{
};
using tBenchFactory = cGraphicsFactoryInterface<sBenchFactory>;

QImage Paint(QSize size, QRgb colour)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}
struct sPanelPainter
{
    static constexpr const char* kName = "Panel";
    static QImage GetPixmap(QSize size, QString) { return Paint(size, 0xFF3A3A3Cu); }
};
struct sButtonPainter
{
    static constexpr const char* kName = "Button";
    static QImage GetPixmap(QSize size, QString) { return Paint(size, 0xFF5060A0u); }
};

struct sKey
{
    bool mPanel;
    QSize mSize;
    QString mStyle;
};

std::vector<sKey> MakeKeys()
{
    std::vector<sKey> keys;
    for (int i = 0; i < kKeys; ++i)
    {
        const bool panel = i % 2 == 0;
        keys.push_back({panel, QSize(40 + 8 * (i % 9), 20 + 4 * (i % 5)),
                        QStringLiteral("%1_STYLE_%2 *OFF*").arg(panel ? "PANEL" : "BUTTON").arg(i, 3, 10, QChar('0'))});
    }
    return keys;
}

// The least a shared cache can do: one lock, one look-up, one copy.
class cLockedHash
{
public:
    void Insert(const sKey& key, const QImage& image) { mHash.insert(cStyleKey(key.mSize, key.mStyle), image); }
    QImage Find(const sKey& key)
    {
        const cStyleKey styleKey(key.mSize, key.mStyle);
        std::lock_guard<std::mutex> guard(mLock);
        return mHash.value(styleKey);
    }

private:
    std::mutex mLock;
    QHash<cStyleKey, QImage> mHash;
};

// Threads that keep the other cores busy while they run.
class cLoad
{
public:
    explicit cLoad(int threads)
    {
        for (int t = 0; t < threads; ++t)
        {
            mThreads.emplace_back([this] {
                unsigned long spin = 0;
                while (!mStop.load(std::memory_order_relaxed))
                {
                    spin = spin * 6364136223846793005ul + 1;
                }
                mSink += spin;
            });
        }
    }
    ~cLoad()
    {
        mStop = true;
        for (std::thread& thread : mThreads)
        {
            thread.join();
        }
    }

private:
    std::atomic<bool> mStop{false};
    std::atomic<unsigned long> mSink{0};
    std::vector<std::thread> mThreads;
};

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

struct sTimes
{
    double mWallNs; // the slowest thread's time a hit
    double mCpuNs;  // the threads' mean CPU time a hit, which leaves out preemption on a busy machine
};

// What one thread spends on a hit while kThreads threads ask at once.
sTimes NsPerHit(const std::vector<sKey>& keys, const std::function<QImage(const sKey&)>& find)
{
    std::atomic<int> ready{0};
    std::atomic<long long> sink{0};
    std::vector<double> seconds(kThreads, 0.0);
    std::vector<double> cpuSeconds(kThreads, 0.0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back([&, t] {
            ++ready;
            while (ready.load() < kThreads)
            {
                std::this_thread::yield();
            }
            long long width = 0;
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = ThreadCpuSeconds();
            for (int hit = 0; hit < kHitsPerThread; ++hit)
            {
                width += find(keys[size_t((hit * 7 + t * 61) % kKeys)]).width();
            }
            cpuSeconds[t] = ThreadCpuSeconds() - cpuStart;
            seconds[t] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            sink += width;
        });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    if (sink.load() == 0)
    {
        std::printf("no images\n");
    }
    double cpu = 0;
    for (double thread : cpuSeconds)
    {
        cpu += thread;
    }
    return {*std::max_element(seconds.begin(), seconds.end()) * 1e9 / kHitsPerThread,
            cpu / kThreads * 1e9 / kHitsPerThread};
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void PrintLoad(const char* when)
{
    QFile file(QStringLiteral("/proc/loadavg"));
    const QByteArray load = file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray("unknown");
    std::printf("Load average %s (uptime): %s\n", when, load.constData());
}
} // namespace

int main()
{
    qunsetenv("OSTRAND_GRAPHICS_LOG");
    PrintLoad("before");
    const std::vector<sKey> keys = MakeKeys();
    cLockedHash locked;
    for (const sKey& key : keys)
    {
        const QImage image = key.mPanel ? tBenchFactory::GetImage<sPanelPainter>(key.mSize, key.mStyle)
                                        : tBenchFactory::GetImage<sButtonPainter>(key.mSize, key.mStyle);
        locked.Insert(key, image);
    }
    if (tBenchFactory::Instance()->CacheSize() != kKeys)
    {
        std::printf("the factory keeps %d images, not %d\n", tBenchFactory::Instance()->CacheSize(), kKeys);
        return 1;
    }
    const auto factory = [](const sKey& key) {
        return key.mPanel ? tBenchFactory::GetImage<sPanelPainter>(key.mSize, key.mStyle)
                          : tBenchFactory::GetImage<sButtonPainter>(key.mSize, key.mStyle);
    };
    const auto hash = [&locked](const sKey& key) { return locked.Find(key); };

    bool met = true;
    for (const bool busy : {false, true})
    {
        std::vector<double> factoryNs;
        std::vector<double> hashNs;
        std::vector<double> factoryCpuNs;
        std::vector<double> hashCpuNs;
        {
            cLoad load(busy ? kLoadThreads : 0);
            for (int repetition = 0; repetition < kRepetitions; ++repetition)
            {
                const sTimes factoryTimes = NsPerHit(keys, factory);
                const sTimes hashTimes = NsPerHit(keys, hash);
                factoryNs.push_back(factoryTimes.mWallNs);
                factoryCpuNs.push_back(factoryTimes.mCpuNs);
                hashNs.push_back(hashTimes.mWallNs);
                hashCpuNs.push_back(hashTimes.mCpuNs);
            }
        }
        const double ratio = Median(factoryNs) / Median(hashNs);
        std::printf("%s, %d threads on %d keys: factory %.0f ns a hit (best %.0f, CPU %.0f), locked hash %.0f ns "
                    "(best %.0f, CPU %.0f): %.2fx (goal: at most 1.5x and under 1000 ns)\n",
                    busy ? "Busy (15 spinning threads)" : "Quiet", kThreads, kKeys, Median(factoryNs),
                    *std::min_element(factoryNs.begin(), factoryNs.end()), Median(factoryCpuNs), Median(hashNs),
                    *std::min_element(hashNs.begin(), hashNs.end()), Median(hashCpuNs), ratio);
        // With the cores oversubscribed the wall time measures the scheduler: there a hit's CPU time counts.
        met = met && ratio <= 1.5 && (busy ? Median(factoryCpuNs) : Median(factoryNs)) < 1000.0;
    }
    PrintLoad("after");
    std::printf("%s\n", met ? "Goals met." : "Goals missed.");
    tBenchFactory::DeleteInstance();
    return 0;
}
