// The idle action tick of the engine's 248 insert points (two per input, one
// per mix), settled after their first muting phase, beside an empty loop of as
// many virtual calls on bare net objects, in one run. The goal: the inserts'
// tick well under 50 us, and close to the bare loop (give the ratio).
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/USBManager.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Syscall.h"
#include "StageBox/Core/FPGAInputProc.h"
#include "StageBox/Core/InsertDriver.h"
#include "StageBox/Core/InsertNetObject.h"
#include "StageBox/Core/USBDriverFDSP.h"
#include "tests/Support/SilentEventLogger.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

namespace
{
constexpr int kInserts = 2 * 96 + 56;

class cBareObject : public cNetObject
{
public:
    explicit cBareObject(const char* name) : cNetObject(name, 0, true, false) {}
    ~cBareObject() override { Unregister(); }
    // An empty tick: the cost of the call alone.
    void ActionTick() override {}
};

struct sInserts
{
    QTemporaryDir mFolder;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    cUSBManager mManager{"/dev/jv_mix_rack", "Version 1.2"};
    cUSBDriverFDSP mDriver{&mManager};
    std::unique_ptr<cFPGAInputProc> mProcessor;
    std::vector<std::unique_ptr<cInsertDriver>> mDrivers;
    std::vector<cNetObject*> mObjects;

    sInserts()
    {
        static cSilentEventLogger logger;
        cEventLoggerInterface::SetInstance(&logger);
        InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
        cSyscallMessagesPollLocker pollLock;
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("NV.bin"), 0x20000, false, false);
        mProcessor = std::make_unique<cFPGAInputProc>(&mDriver);
        for (int i = 0; i < kInserts; ++i)
        {
            char name[64];
            snprintf(name, sizeof(name), "Insert %d, Bench Channel %03d", i % 2 + 1, i);
            const UBYTE input = UBYTE(i / 2 % 96);
            mDrivers.push_back(std::make_unique<cInsertDriver>(
                name, *mStorage, mProcessor.get(), mProcessor->GetInsertSend1ParameterAddress(input),
                mProcessor->GetInsertReturn1ParameterAddress(input), mProcessor->GetInsertBypass1ParameterAddress(input),
                false));
            mObjects.push_back(mDrivers.back()->GetInsert());
        }
        // Past the first muting phase: idle from here on.
        for (int tick = 0; tick < 4; ++tick)
        {
            for (cNetObject* object : mObjects)
            {
                object->ActionTick();
            }
        }
    }
};

void BM_InsertsIdleTick(benchmark::State& state)
{
    static sInserts* inserts = new sInserts();
    for (auto _ : state)
    {
        for (cNetObject* object : inserts->mObjects)
        {
            object->ActionTick();
        }
        benchmark::ClobberMemory();
    }
    state.counters["objects"] = double(inserts->mObjects.size());
}
BENCHMARK(BM_InsertsIdleTick)->Unit(benchmark::kMicrosecond);

void BM_BareVirtualTicks(benchmark::State& state)
{
    static std::vector<cNetObject*>* objects = [] {
        auto* made = new std::vector<cNetObject*>();
        cSyscallMessagesPollLocker pollLock;
        for (int i = 0; i < kInserts; ++i)
        {
            char name[64];
            snprintf(name, sizeof(name), "Bare Bench Object %03d", i);
            made->push_back(new cBareObject(name));
        }
        return made;
    }();
    for (auto _ : state)
    {
        for (cNetObject* object : *objects)
        {
            object->ActionTick();
        }
        benchmark::ClobberMemory();
    }
    state.counters["objects"] = double(objects->size());
}
BENCHMARK(BM_BareVirtualTicks)->Unit(benchmark::kMicrosecond);
} // namespace
