// The Qt drivers' costs, each beside plain code doing the same work, in one run.
// Meter readings: 64 meter drivers, each reading a message through the registry to the
// driver's cMeterNet (ballistics) and on to the driver, whose signals are queued to this (the
// GUI) thread and run there; beside 64 plain net objects that do the same ballistics and queue
// the same signals of a plain QObject. Goals: at most 2x the plain objects, and 15,000 readings
// a second in 10% of a core (6.7 us a reading). Idle ticks: one action tick's passes over 1000
// named linear drivers that nobody moves, beside 1000 plain net objects on the tick scan that
// compare a word; goal at most 2x, and no allocation (allocations per tick are counted).
// Run it as QtGUIComponentsDriversBench --benchmark_repetitions=5 (the medians are the figures).
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "bench/Support/ApplicationBenchMain.h"
#include "bench/Support/PlainIdleObject.h"
#include "tests/Support/CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kMeters = 64;
constexpr int kIdleDrivers = 1000;
constexpr GAIN kAttack = 0x7FFF;
constexpr GAIN kDecay = -768;

// What a page connects to a meter: a slot that takes the values.
class cListener : public QObject
{
public:
    void Take(GAIN level, GAIN peak) { mSum += level + peak; }
    long long mSum = 0;
};

// The yardstick's signals: a plain QObject with the meter's level and peak signals.
class cPlainMeterSignals : public QObject
{
    Q_OBJECT
signals:
    void GainValueChanged(GAIN Value);
    void FloatValueChanged(float Value);
    void ValueChanged();
    void PeakChanged();
    void MeterValuesChanged1();
    void MeterValuesChanged(GAIN level, GAIN peak);
};

// The yardstick: a net object with the same ballistics (unlimited attack, a decay step, no
// hold) that queues the same signals for a changed reading.
class cPlainMeterObject : public cNetObject
{
public:
    cPlainMeterObject(const char* name, cPlainMeterSignals* target) : cNetObject(name, 2), mTarget(target) {}
    ~cPlainMeterObject() override { Unregister(); }
    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod != 0x1000 || message.GetLength() < 3)
        {
            cNetObject::EntrypointMessage(message);
            return;
        }
        const SWORD reading = message.GetDataBufferSWORD(0);
        if (mFirst || message.GetDataBufferUBYTE(2) != 0)
        {
            mLevel = reading;
            mFirst = false;
        }
        else if (mLevel < reading)
        {
            mLevel = reading;
        }
        else
        {
            mLevel = SWORD(std::max(int(mLevel) + kDecay, int(reading)));
        }
        const GAIN level = mLevel;
        if (mShown.exchange(level) == level)
        {
            return;
        }
        const float fraction = float(std::clamp(int(level), -23040, 512) + 23040) / 23552.0f;
        cPlainMeterSignals* const target = mTarget;
        QMetaObject::invokeMethod(
            target,
            [target, level, fraction] {
                emit target->GainValueChanged(level);
                emit target->FloatValueChanged(fraction);
                emit target->ValueChanged();
                emit target->PeakChanged();
                emit target->MeterValuesChanged1();
                emit target->MeterValuesChanged(level, level);
            },
            Qt::QueuedConnection);
    }

private:
    cPlainMeterSignals* mTarget;
    SWORD mLevel = -32767;
    bool mFirst = true;
    std::atomic<GAIN> mShown{-32767};
};

class cBench
{
public:
    cBench()
    {
        InitialiseSyscall();
        gRegistryRouter->SetSyscallPollCanRun(true);
    }
    ~cBench() { UninitialiseSyscall(); }
};
cBench* gBench = nullptr;

// One reading to each meter; a different level each round so that every reading changes.
void FeedRound(const std::vector<UWORD>& handles, int round)
{
    const GAIN level = GAIN(-256 * (round % 60));
    for (UWORD handle : handles)
    {
        cJVNetMessage message;
        message.mConnectionId = kLocalConnection;
        message.mSource = kNoHandle;
        message.mDestination = handle;
        message.mMethod = 0x1000;
        message.AppendDataBufferSWORD(level);
        message.AppendDataBufferUBYTE(0);
        gRegistryRouter->AddMessageToMessageBuffer(message);
    }
    gRegistryRouter->SyscallPoll();
    QCoreApplication::processEvents();
}

void MeterReadings(benchmark::State& state, const std::vector<UWORD>& handles)
{
    int round = 0;
    for (auto _ : state)
    {
        FeedRound(handles, round++);
    }
    state.SetItemsProcessed(state.iterations() * kMeters);
}

void MeterDriverReadings(benchmark::State& state)
{
    cListener listener;
    std::vector<std::unique_ptr<cQtSignalSlotMeterDriver>> meters;
    std::vector<UWORD> handles;
    for (int i = 0; i < kMeters; ++i)
    {
        const std::string name = "Bench Meter " + std::to_string(i);
        meters.push_back(std::make_unique<cQtSignalSlotMeterDriver>(name.c_str(), GAIN(0xA600), GAIN(0x0200), kAttack,
                                                                     kDecay, false, BALLISTICS_DEFAULT, nullptr));
        QObject::connect(meters.back().get(), &cQtSignalSlotMeterDriver::MeterValuesChanged, &listener,
                         &cListener::Take);
        handles.push_back(meters.back()->GetAudioObject()->GetHandle());
    }
    MeterReadings(state, handles);
    benchmark::DoNotOptimize(listener.mSum);
}

void PlainMeterReadings(benchmark::State& state)
{
    cListener listener;
    std::vector<std::unique_ptr<cPlainMeterSignals>> targets;
    std::vector<std::unique_ptr<cPlainMeterObject>> objects;
    std::vector<UWORD> handles;
    for (int i = 0; i < kMeters; ++i)
    {
        targets.push_back(std::make_unique<cPlainMeterSignals>());
        QObject::connect(targets.back().get(), &cPlainMeterSignals::MeterValuesChanged, &listener, &cListener::Take);
        const std::string name = "Bench Plain Meter " + std::to_string(i);
        objects.push_back(std::make_unique<cPlainMeterObject>(name.c_str(), targets.back().get()));
        handles.push_back(objects.back()->GetHandle());
    }
    MeterReadings(state, handles);
    benchmark::DoNotOptimize(listener.mSum);
}

// One tick's passes over every net object, timed; the tock it queued is delivered untimed.
void TimedTicks(benchmark::State& state)
{
    // The first tick only records.
    gRegistryRouter->RegistryTick();
    gRegistryRouter->SyscallPoll();
    unsigned long long allocations = 0;
    for (auto _ : state)
    {
        const unsigned long long before = nCountingAllocator::Allocations();
        QElapsedTimer timer;
        timer.start();
        gRegistryRouter->RegistryTick();
        gRegistryRouter->RegistryTock();
        const qint64 elapsed = timer.nsecsElapsed();
        allocations += nCountingAllocator::Allocations() - before;
        state.SetIterationTime(double(elapsed) * 1e-9);
        gRegistryRouter->SyscallPoll();
    }
    state.counters["allocations/tick"] = double(allocations) / double(state.iterations());
}

void IdleDriversTick(benchmark::State& state)
{
    std::vector<std::unique_ptr<cQtSignalSlotContinuousControllerDriver>> drivers;
    for (int i = 0; i < kIdleDrivers; ++i)
    {
        const std::string name = "Bench Idle Driver " + std::to_string(i);
        drivers.push_back(
            std::make_unique<cQtSignalSlotContinuousControllerDriver>(name.c_str(), 0, 1000, false, 50, nullptr));
    }
    TimedTicks(state);
}

void IdlePlainObjectsTick(benchmark::State& state)
{
    std::vector<std::unique_ptr<cPlainIdleObject>> objects;
    for (int i = 0; i < kIdleDrivers; ++i)
    {
        const std::string name = "Bench Idle Object " + std::to_string(i);
        objects.push_back(std::make_unique<cPlainIdleObject>(name.c_str()));
    }
    TimedTicks(state);
}
} // namespace

BENCHMARK(MeterDriverReadings)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainMeterReadings)->Unit(benchmark::kMicrosecond);
BENCHMARK(IdleDriversTick)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(IdlePlainObjectsTick)->UseManualTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return RunWithApplication(argc, argv, {"--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true"},
                              gBench);
}

#include "DriversBench.moc"
