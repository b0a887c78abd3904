// The surface's idle action tick: one ActionTick of every switch, fader and
// rotary object of the full-size surface (its LED objects are not on the tick
// scan: they only receive), nothing pressed, turned or touched, as the
// registry gives it every 20 ms; beside it, on the same registry, an empty
// loop of as many virtual calls. The goal is under 0.25 ms for the whole tick
// (1.25% of the period).
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "Surface/Core/Drivers/MotorFaderUSBDriver.h"
#include "Surface/Core/Drivers/RotaryDrivers.h"
#include "Surface/Core/Drivers/RotaryUSBDriver.h"
#include "Surface/Core/Drivers/SwitchDriver.h"
#include "Surface/Core/Drivers/SwitchLEDUSBDriver.h"
#include "Surface/Core/Surface.h"

#include "bench/Support/BenchmarkArguments.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace
{
class cIdleTicker : public cNetObject
{
public:
    explicit cIdleTicker(const char* name) : cNetObject(name, 0, false, false) {}
    // The object leaves the registry here, while it is still a whole cIdleTicker, before the base
    // destructor runs.
    ~cIdleTicker() override { Unregister(); }
    // The clobber makes the compiler treat memory as changed, so the body emits no work yet the
    // call is not reasoned away.
    void ActionTick() override { benchmark::ClobberMemory(); }
};

class cSurfaceTickObjects
{
public:
    cSurfaceTickObjects()
    {
        InitialiseSyscall();
        // gRegistryRouter is used straight after InitialiseSyscall, and both steps come before the
        // surface and the tickers, which are net objects, are built.
        gRegistryRouter->SetSyscallPollCanRun(true);
        QCoreApplication::setOrganizationName("OstrandBench");
        QCoreApplication::setApplicationName("SurfaceActionTickBench");
        // Set before the surface is built, so that user-scope QSettings opened from then on in
        // either format land in the temporary folder and not in the settings of whoever runs the
        // bench.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, mFolder.filePath("Settings"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, mFolder.filePath("Settings"));
        mSurface = std::make_unique<cSurface>(nullptr, sSurfaceFiles::InFolder(mFolder.path()));
        // Must come before the loop below, which makes one idle ticker for each object collected.
        Collect();
        for (size_t i = 0; i < mTickers.size(); ++i)
        {
            char name[32];
            snprintf(name, sizeof(name), "Idle %03zu", i);
            // A deque does not move its elements when it grows at the end, so each c_str() handed
            // to a ticker stays valid. In a vector, short names such as "Idle 007" could move with
            // their inline buffers.
            mNames.emplace_back(name);
            mIdle.push_back(std::make_unique<cIdleTicker>(mNames.back().c_str()));
            mIdleObjects.push_back(mIdle.back().get());
        }
    }

    const std::vector<cNetObject*>& GetTickers() const { return mTickers; }
    const std::vector<cNetObject*>& GetIdle() const { return mIdleObjects; }

private:
    // Positions without a driver, or whose driver has no audio object, are skipped, so the list
    // holds no null pointers and Tick can call each entry unchecked.
    void Keep(const cAudioDriver* driver)
    {
        if (driver != nullptr && driver->GetAudioObject() != nullptr)
        {
            mTickers.push_back(driver->GetAudioObject());
        }
    }
    void Collect()
    {
        for (const auto& key : mSurface->GetSwitchLEDDriver()->GetSwitchDrivers())
        {
            Keep(key.get());
        }
        for (cMotorFaderUSBDriver* bank : mSurface->GetMotorFaderUSBDrivers())
        {
            for (UBYTE fader = 0; fader < bank->GetFaderCount(); ++fader)
            {
                Keep(bank->GetFaderDriver(fader));
            }
        }
        cRotaryUSBDriver* const rotaries = mSurface->GetRotaryDriver();
        for (UBYTE rotary = 0; rotary < rotaries->GetChannelRotaryCount(); ++rotary)
        {
            Keep(rotaries->GetChannelRotary(rotary));
        }
        Keep(rotaries->GetLeftScreenRotary());
        Keep(rotaries->GetRightScreenRotary());
        for (UBYTE rotary = 0; rotary < cRotaryUSBDriver::kNumberOfSoftRotaries; ++rotary)
        {
            Keep(rotaries->GetSoftRotary(rotary));
        }
    }

    // Members are destroyed in reverse order: the tickers go before the names they were given, and
    // the surface goes before the folder its files are in.
    QTemporaryDir mFolder;
    std::unique_ptr<cSurface> mSurface;
    std::deque<std::string> mNames;
    std::vector<cNetObject*> mTickers;
    std::vector<std::unique_ptr<cIdleTicker>> mIdle;
    std::vector<cNetObject*> mIdleObjects;
};

// Benchmark functions receive only the state, so they reach the objects through this pointer,
// which is set only while main's inner block runs them.
cSurfaceTickObjects* gObjects = nullptr;

// One iteration is a pass over the whole list, so the reported time is for a full tick. Divide it
// by the objects counter for the cost of one object.
void Tick(benchmark::State& state, const std::vector<cNetObject*>& objects)
{
    for (auto _ : state)
    {
        for (cNetObject* object : objects)
        {
            // Called directly, so the registry's own dispatch is not part of the time.
            object->ActionTick();
        }
    }
    state.counters["objects"] = double(objects.size());
}

void BM_IdleActionTickOfTheSurfaceControls(benchmark::State& state)
{
    Tick(state, gObjects->GetTickers());
}
void BM_EmptyLoopOfAsManyVirtualCalls(benchmark::State& state)
{
    Tick(state, gObjects->GetIdle());
}
} // namespace

// Reported in microseconds, so the 0.25 ms goal reads as 250.
BENCHMARK(BM_IdleActionTickOfTheSurfaceControls)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmptyLoopOfAsManyVirtualCalls)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // The two take turns, so that a change in the machine's load falls on both.
    if (!InitializeBenchmarkWithDefaults(argc, argv,
                                         {"--benchmark_enable_random_interleaving=true", "--benchmark_repetitions=9"}))
    {
        return 1;
    }
    // Qt sees only the program name. QCoreApplication keeps references to both variables, so they
    // must outlive it.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QCoreApplication application(qtArgc, qtArgv);
    {
        // The inner block destroys the surface and tickers while the application still exists.
        cSurfaceTickObjects objects;
        gObjects = &objects;
        benchmark::RunSpecifiedBenchmarks();
        gObjects = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
