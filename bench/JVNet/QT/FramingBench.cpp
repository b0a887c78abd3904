/*
 * Measures the cost of turning a message into wire bytes and of parsing such bytes back, for
 * payloads of 4 and 8192 bytes. Two benchmarks frame the same prepared message over and over, one
 * through a connection object and one through a static call that returns a fresh buffer. The third
 * frames its input before timing starts, so its loop pays for parsing and delivery alone.
 * Messages, streams and connections are built outside the timed loops, and a connection then keeps
 * its state from one iteration to the next.
 */
#include "JVNet/Core/Message.h"
#include "JVNet/QT/ConnectionBase.h"
#include "JVNet/QT/ConnectionBaseQt.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace
{
// A connection that only counts what its reader hands on.
class cCountingConnection : public cConnectionBase
{
public:
    void SendMessage(const cJVNetMessage&) override {}
    void SendMessage(const UBYTE*, UWORD) override {}
    void JVNetMessageReceived(cJVNetMessage& message) override { mBytes += message.GetLength(); }
    void UtilMessageReceived(UBYTE*, UWORD) override {}
    void CheckDisconnectMessage(UBYTE*, UWORD) override {}

    const UBYTE* TransmitFrame() const { return mTransmitFrameBuffer; }
    // Runs on across iterations without a reset; it gives the read loop a result that must be
    // kept.
    ULONG mBytes = 0;
};

cJVNetMessage ParameterMessage(UWORD length)
{
    cJVNetMessage message;
    message.mConnectionId = 1;
    message.mDestination = 0x0123;
    message.mSource = 0x0456;
    message.mMethod = 0x1003;
    for (UWORD i = 0; i < length; ++i)
    {
        // The cast keeps the low eight bits: i = 37 gives 259, stored as 3.
        message.AppendDataBufferUBYTE(static_cast<UBYTE>(i * 7));
    }
    return message;
}
} // namespace

// Framing into the connection's reusable buffer, as every sent message is.
static void BM_PackageMessage(benchmark::State& state)
{
    const cJVNetMessage message = ParameterMessage(static_cast<UWORD>(state.range(0)));
    cCountingConnection connection;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(connection.PackageMessage(message));
        benchmark::DoNotOptimize(connection.TransmitFrame());
    }
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(nWireFrame::GetJVNetFrameLength(message)));
}
BENCHMARK(BM_PackageMessage)->Arg(4)->Arg(8192);

// Framing into a new buffer for the transmit queue, and freeing it as a drain does.
static void BM_PackageMessageForQueue(benchmark::State& state)
{
    const cJVNetMessage message = ParameterMessage(static_cast<UWORD>(state.range(0)));
    for (auto _ : state)
    {
        const cConnectionBaseQt::tTransmitItem item = cConnectionBaseQt::PackageMessage(message);
        benchmark::DoNotOptimize(item.first);
        // The caller owns the returned array, so leaving this out would leak one frame per
        // iteration.
        delete[] item.first;
    }
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PackageMessageForQueue)->Arg(4)->Arg(8192);

// Reading 64 back-to-back frames fed in the 256-byte chunks that a TCP connection reads.
static void BM_ReadFrames(benchmark::State& state)
{
    constexpr int kFramesPerStream = 64;
    constexpr size_t kChunk = 256;
    const cJVNetMessage message = ParameterMessage(static_cast<UWORD>(state.range(0)));
    std::vector<UBYTE> stream;
    for (int i = 0; i < kFramesPerStream; ++i)
    {
        const cConnectionBaseQt::tTransmitItem item = cConnectionBaseQt::PackageMessage(message);
        stream.insert(stream.end(), item.first, item.first + item.second);
        delete[] item.first;
    }
    // One connection can serve every pass because the stream ends on a frame boundary, so the next
    // pass starts with a new frame.
    cCountingConnection connection;
    for (auto _ : state)
    {
        for (size_t position = 0; position < stream.size(); position += kChunk)
        {
            // The last chunk may be short: 600 bytes would go in as 256, 256 and 88.
            const size_t count = std::min(kChunk, stream.size() - position);
            connection.MessageReceived(stream.data() + position, static_cast<ULONG>(count));
        }
        benchmark::DoNotOptimize(connection.mBytes);
    }
    // One iteration reads the whole stream, so 10 iterations count as 640 frames.
    state.counters["frames/s"] =
        benchmark::Counter(double(state.iterations()) * kFramesPerStream, benchmark::Counter::kIsRate);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream.size()));
}
BENCHMARK(BM_ReadFrames)->Arg(4)->Arg(8192);
