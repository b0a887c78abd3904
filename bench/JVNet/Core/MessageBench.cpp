#include "JVNet/Core/Message.h"
#include "JVNet/Core/MessagePool.h"

#include <benchmark/benchmark.h>

// The steady-state path of a parameter change: a sender refills its long-lived
// message and the receiver reads it back from the start.
static void BM_AppendAndReadSmallParameterMessage(benchmark::State& state)
{
    cJVNetMessage message;
    message.SetMinCapacity(16);
    for (auto _ : state)
    {
        message.SetLength(0);
        message.AppendDataBufferUWORD(0x1003);
        message.AppendDataBufferSWORD(-1024);
        message.AppendDataBufferUBYTE(1);
        message.AppendDataBufferULONG(0x00010002);
        message.SetReadPosition(0);
        benchmark::DoNotOptimize(message.ReadDataBufferUWORD());
        benchmark::DoNotOptimize(message.ReadDataBufferSWORD());
        benchmark::DoNotOptimize(message.ReadDataBufferUBYTE());
        benchmark::DoNotOptimize(message.ReadDataBufferULONG());
    }
}
BENCHMARK(BM_AppendAndReadSmallParameterMessage);

// What the registry does per queued short message: take a pooled copy and give it back.
static void BM_TakeAndReturnSmallPooledMessage(benchmark::State& state)
{
    cJVNetMessagePool pool;
    for (auto _ : state)
    {
        cJVNetMessage* message = pool.GetJVNetMessage(9);
        message->SetLength(9);
        message->SetDataBufferUWORD(0x1003, 0);
        benchmark::DoNotOptimize(message);
        pool.ReturnJVNetMessage(message);
    }
}
BENCHMARK(BM_TakeAndReturnSmallPooledMessage);
