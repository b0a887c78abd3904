// One metering frame, the four blocks "Metering Sources" posts (480, 384, 504
// and 64 meters), through the meter hub to 300 signalling drivers spread over
// its lookups (MeterHubFrame), beside plain code that gives the same blocks
// the same ballistics and peak hold in one array and then makes 300 queued
// calls that each read one meter (MeterHubPlainArray). The hub's extra is its
// double buffer, its mutex and the queued hop from the syscall thread. The
// goal: within 3x of the plain side, quiet and busy, in one run, the load
// printed with each.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Syscall.h"
#include "TouchScreen/Core/MeterHub.h"
#include "TouchScreen/Core/MeterHubDriver.h"
#include "TouchScreen/Core/MeterHubLookup.h"
#include "bench/Support/BusyLoad.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>
#include <QObject>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
constexpr int kFrames = 2000;
constexpr int kRepetitions = 15;
constexpr int kDrivers = 300;
constexpr double kRatioGoal = 3.0;

// The two levels a frame alternates between, so that every meter moves on every frame.
constexpr GAIN kLoud = -6000;
constexpr GAIN kQuiet = -12000;

std::array<cJVNetMessage, cMeterHub::kNumberOfLookups> MakeFrame(GAIN level)
{
    std::array<cJVNetMessage, cMeterHub::kNumberOfLookups> frame;
    for (int block = 0; block < cMeterHub::kNumberOfLookups; ++block)
    {
        cJVNetMessage& message = frame[size_t(block)];
        const cMeterHub::sBlock& layout = cMeterHub::kBlocks[size_t(block)];
        message.SetLength(UWORD(2 * layout.mMeters));
        message.mMethod = layout.mMethod;
        for (int meter = 0; meter < layout.mMeters; ++meter)
        {
            message.SetDataBufferSWORD(GAIN(level + (meter % 7)), 2 * meter);
        }
    }
    return frame;
}

// The same blocks, ballistics and hold in one plain array, and a queued call per reader.
class cPlainMeters : public QObject
{
public:
    struct sEntry
    {
        GAIN mValue = cMeterHubLookup::kNoSignal;
        GAIN mPeak = cMeterHubLookup::kNoSignal;
        UWORD mHold = 0;
    };

    cPlainMeters()
    {
        int first = 0;
        for (const cMeterHub::sBlock& block : cMeterHub::kBlocks)
        {
            mFirst.push_back(first);
            first += block.mMeters;
        }
        mEntries.resize(size_t(first));
    }

    void Process(const std::array<cJVNetMessage, cMeterHub::kNumberOfLookups>& frame)
    {
        for (int block = 0; block < cMeterHub::kNumberOfLookups; ++block)
        {
            const cJVNetMessage& message = frame[size_t(block)];
            sEntry* const entries = mEntries.data() + mFirst[size_t(block)];
            const int meters = std::min(int(message.GetLength()) / 2, cMeterHub::kBlocks[size_t(block)].mMeters);
            for (int meter = 0; meter < meters; ++meter)
            {
                const GAIN value = std::max(GAIN(message.GetDataBufferSWORD(2 * meter)), cMeterHubLookup::kFloor);
                sEntry& entry = entries[meter];
                entry.mValue = entry.mValue < value
                                   ? GAIN(std::min(entry.mValue + cMeterHubLookup::kAttackStep, int(value)))
                                   : GAIN(std::max(entry.mValue + cMeterHubLookup::kDecayStep, int(value)));
                if (entry.mPeak < value)
                {
                    entry.mPeak = value;
                    entry.mHold = cMeterHubLookup::kPeakHoldCount;
                }
                else if (entry.mHold != 0 && --entry.mHold == 0)
                {
                    entry.mPeak = value;
                    entry.mHold = cMeterHubLookup::kPeakHoldCount;
                }
            }
        }
        for (int reader = 0; reader < kDrivers; ++reader)
        {
            const size_t index = size_t(reader) * mEntries.size() / kDrivers;
            QMetaObject::invokeMethod(
                this,
                [this, index] {
                    const sEntry entry = mEntries[index];
                    mSum += entry.mValue + entry.mPeak;
                    ++mCalls;
                },
                Qt::QueuedConnection);
        }
    }

    long mSum = 0;
    long mCalls = 0;

private:
    std::vector<int> mFirst;
    std::vector<sEntry> mEntries;
};

long gHubSignals = 0;

// Takes the hub's links as the engine's sources would; the bench hands the hub its frames itself.
class cSourcesStandIn : public cNetObject
{
public:
    cSourcesStandIn() : cNetObject(cMeterHub::kSourcesName, 10) {}
};

template <typename tFrame>
double MicrosecondsAFrame(tFrame frame)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i)
    {
        frame(i);
        // The GUI thread's part: the lookups' queued news to the drivers, or the plain side's calls.
        QCoreApplication::processEvents();
    }
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / kFrames;
}

struct sFigures
{
    double mHub;
    double mPlain;
};

sFigures Measure(cMeterHub& hub, cPlainMeters& plain,
                 const std::array<std::array<cJVNetMessage, cMeterHub::kNumberOfLookups>, 2>& frames)
{
    std::vector<double> hubTimes;
    std::vector<double> plainTimes;
    for (int repetition = 0; repetition < kRepetitions; ++repetition)
    {
        const bool hubFirst = (repetition % 2) == 0;
        auto hubSide = [&] {
            return MicrosecondsAFrame([&](int i) {
                for (const cJVNetMessage& block : frames[size_t(i % 2)])
                {
                    cJVNetMessage message(block);
                    hub.EntrypointMessage(message);
                }
            });
        };
        auto plainSide = [&] { return MicrosecondsAFrame([&](int i) { plain.Process(frames[size_t(i % 2)]); }); };
        const double first = hubFirst ? hubSide() : plainSide();
        const double second = hubFirst ? plainSide() : hubSide();
        hubTimes.push_back(hubFirst ? first : second);
        plainTimes.push_back(hubFirst ? second : first);
    }
    return {nBusyLoad::Median(hubTimes), nBusyLoad::Median(plainTimes)};
}

bool Report(const char* load, const sFigures& figures)
{
    const double ratio = figures.mHub / figures.mPlain;
    const bool met = ratio <= kRatioGoal;
    std::printf("%-5s MeterHubFrame %.2f us, MeterHubPlainArray %.2f us a frame: %.2fx (goal <= %.1fx): %s\n", load,
                figures.mHub, figures.mPlain, ratio, kRatioGoal, met ? "met" : "MISSED");
    return met;
}
} // namespace

int main(int argc, char** argv)
{
    nFuzz::StartProcess(&argc, &argv, true);
    gSystemBuilder->SetRetryTimeLimit(0);
    cSourcesStandIn* sources = nullptr;
    {
        cSyscallMessagesPollLocker pollLock;
        sources = new cSourcesStandIn();
    }
    cMeterHub::CreateInstance();
    nFuzz::DeliverUntilQuiet();
    cMeterHub& hub = *cMeterHub::Instance();
    // 75 drivers on each lookup, spread over its meters.
    struct sRun
    {
        eMeterType mType;
        int mNumbers;
    };
    const sRun runs[] = {{METER_INPUT_POST_PREAMP, 96},
                         {METER_INPUT_GATE_SIDECHAIN, 96},
                         {METER_MIX_POST_FADER, 56},
                         {METER_WEDGE, 8}};
    std::vector<std::unique_ptr<cMeterHubDriver>> drivers;
    for (const sRun& run : runs)
    {
        for (int i = 0; i < kDrivers / cMeterHub::kNumberOfLookups; ++i)
        {
            drivers.emplace_back(hub.GetHubDriver(run.mType, i % run.mNumbers, -18432, 0, true, false));
            QObject::connect(drivers.back().get(), &cMeterHubDriver::StateChanged, [] { ++gHubSignals; });
        }
    }
    cPlainMeters plain;
    const std::array<std::array<cJVNetMessage, cMeterHub::kNumberOfLookups>, 2> frames = {MakeFrame(kLoud),
                                                                                        MakeFrame(kQuiet)};
    std::printf("%d frames a side, %d repetitions a load, four blocks (1432 meters) a frame, %d drivers\n", kFrames,
                kRepetitions, int(drivers.size()));
    nBusyLoad::Uptime("before");
    const sFigures quiet = Measure(hub, plain, frames);
    const std::vector<pid_t> load = nBusyLoad::Start();
    nBusyLoad::Uptime("quiet done, busy starting");
    const sFigures busy = Measure(hub, plain, frames);
    nBusyLoad::Uptime("busy done");
    nBusyLoad::Stop(load);
    const bool quietMet = Report("quiet", quiet);
    const bool busyMet = Report("busy", busy);
    std::printf("%ld driver signals, %ld plain calls (sum %ld)\n", gHubSignals, plain.mCalls, plain.mSum);
    drivers.clear();
    cMeterHub::DestroyInstance();
    {
        cSyscallMessagesPollLocker pollLock;
        sources->Unregister();
        delete sources;
    }
    return quietMet && busyMet ? 0 : 2;
}
