// One metering cycle through the metering repeater: the eight frames of the
// metering sources (2376 meter points), each decoded with ballistics and held
// peaks and informed to every subscriber of every meter, then delivered by the
// registry, with 1 and with 3 subscribers; beside a plain loop that ramps 2376
// values and copies 4 bytes per point and subscriber. Run in turns in one
// process so that the machine's load falls on both. A cycle comes every 20 ms
// on the syscall thread and must take well under a millisecond, with no heap
// allocation per inform once the first cycle has sized the messages and the
// registry's buffers ("allocations" is counted per cycle after warm-up).
//
// The bench's thread plays the syscall thread: it queues the frames as the
// metering sources' posts arrive and delivers them, and every inform they
// cause, in one poll, as the running engine's syscall thread does. The goal is
// read on the CPU time per cycle: it is what the cycle takes from the syscall
// thread's 20 ms tick; the wall time is shown beside it and matches on a quiet
// machine, while under load it adds the time the thread waits for a core. Each
// cycle also carries the poll's closing linger (at most 50 us, spent waiting
// for more messages), so the figures are on the safe side; the case with no
// subscribers shows that fixed part.
#include "Common/MeteringRepeater.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "bench/Support/MeteringFrames.h"

#include <benchmark/benchmark.h>

#include <QStandardPaths>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "tests/Support/CountingAllocator.h"

namespace
{
constexpr int kMeterPoints = 2376;
using nMeteringFrames::kPhases;

class cSink : public cNetObject
{
public:
    explicit cSink(const char* name) : cNetObject(name, 0) {}
    ~cSink() override { Unregister(); }
    void EntrypointMessage(cJVNetMessage& message) override { mBytes += message.GetLength(); }
    unsigned long long mBytes = 0;
};

void DeliverAll()
{
    while (gRegistryRouter->GetNumberOfMessagesInBuffer() != 0)
    {
        gRegistryRouter->SyscallPoll();
    }
}

struct sBench
{
    explicit sBench(int subscribers)
    {
        QStandardPaths::setTestModeEnabled(true);
        InitialiseSyscall();
        gRegistryRouter->SetSyscallPollCanRun(true);
        {
            cSyscallMessagesPollLocker pollLock;
            mRepeater = std::make_unique<cMeteringRepeater>("Metering Repeater", nullptr, UWORD(2877));
            const char* names[] = {"Bench Meter Sink 1", "Bench Meter Sink 2", "Bench Meter Sink 3"};
            for (int i = 0; i < subscribers && i < 3; ++i)
            {
                mSinks.push_back(std::make_unique<cSink>(names[i]));
            }
        }
        // Every parameter the cycle informs: the meters, indicators and selected-channel meters.
        for (const auto& sink : mSinks)
        {
            for (UWORD method = 0x100B; method <= 0x1B38; ++method)
            {
                mRepeater->AddObjectToInformList(kLocalConnection, sink->GetHandle(), method, method, 0, 0, false);
            }
        }
        mFrames = nMeteringFrames::MovingFrames(mRepeater->GetHandle());
    }
    ~sBench()
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mSinks.clear();
            mRepeater.reset();
        }
        UninitialiseSyscall();
    }

    // The frames arrive as the syscall thread gets them: queued, then delivered in one poll that
    // also delivers every inform they cause.
    void Cycle(int phase)
    {
        for (const cJVNetMessage& frame : mFrames[size_t(phase % kPhases)])
        {
            gRegistryRouter->AddMessageToMessageBuffer(frame);
        }
        DeliverAll();
    }

    std::unique_ptr<cMeteringRepeater> mRepeater;
    std::vector<std::unique_ptr<cSink>> mSinks;
    std::vector<std::vector<cJVNetMessage>> mFrames;
};

void BM_MeteringCycle(benchmark::State& state)
{
    const int subscribers = int(state.range(0));
    sBench bench(subscribers);
    int phase = 0;
    // Warm-up: the messages and the registry's buffers reach their size.
    for (int i = 0; i < 2 * kPhases; ++i)
    {
        bench.Cycle(phase++);
    }
    const unsigned long long before = nCountingAllocator::Allocations();
    unsigned long long cycles = 0;
    for (auto _ : state)
    {
        bench.Cycle(phase++);
        ++cycles;
    }
    const unsigned long long allocations = nCountingAllocator::Allocations() - before;
    state.counters["allocations"] = benchmark::Counter(double(allocations) / double(std::max(1ull, cycles)));
    state.counters["informs"] = double(kMeterPoints * subscribers);
}

// The least the cycle must do: a ramp per meter point and a 4-byte copy per point and subscriber.
void BM_PlainRampLoop(benchmark::State& state)
{
    const int subscribers = int(state.range(0));
    std::vector<SWORD> values(kMeterPoints);
    std::vector<cMeteringRepeater::sMeteringData> data(kMeterPoints);
    std::vector<UBYTE> out(size_t(4 * kMeterPoints * subscribers));
    int phase = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < kMeterPoints; ++i)
        {
            values[size_t(i)] = SWORD(-(i * 74 + phase * 5003) % 30000);
        }
        ++phase;
        for (int i = 0; i < kMeterPoints; ++i)
        {
            cMeteringRepeater::sMeteringData& d = data[size_t(i)];
            const SWORD v = values[size_t(i)];
            d.mLevel = d.mLevel < v ? SWORD(std::min<SLONG>(d.mLevel + 10240, v))
                                    : SWORD(std::max<SLONG>(d.mLevel - 384, v));
            if (d.mPeak < v)
            {
                d.mPeak = v;
                d.mHold = 25;
            }
            else if (d.mHold != 0 && --d.mHold == 0)
            {
                d.mPeak = v;
                d.mHold = 25;
            }
            const UBYTE bytes[4] = {UBYTE(UWORD(d.mLevel) >> 8), UBYTE(d.mLevel), UBYTE(UWORD(d.mPeak) >> 8),
                                    UBYTE(d.mPeak)};
            for (int s = 0; s < subscribers; ++s)
            {
                memcpy(&out[size_t(4 * (i * subscribers + s))], bytes, 4);
            }
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
} // namespace

BENCHMARK(BM_MeteringCycle)->Arg(0)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainRampLoop)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);
