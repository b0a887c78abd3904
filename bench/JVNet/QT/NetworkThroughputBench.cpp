// Frames per second from this process to a second one over loopback: through
// the JVNet transport (send with a connection ID, TCP connection, the far
// registry delivering to a counting object), and, in the same run, the same
// frame bytes written to a plain socket whose reader only parses and counts
// frames, once a write per frame and once in large blocks. The far process is
// the test host; each side reports its count on standard error when a report
// frame arrives behind the others, and the host its heap allocations with it.
// Each repetition (--benchmark_repetitions, 5 unless given) starts a host and
// runs each way once, side by side; the summary gives the medians, the ratios
// and the heap allocations per frame on each side. Traces of the transport go
// to standard error, the results alone to standard output.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/QT/ConnectionBase.h"
#include "JVNet/QT/NetworkConnection.h"
#include "JVNet/QT/TCPConnection.h"

#include "bench/Support/BenchmarkArguments.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <map>
#include <new>
#include <string>
#include <vector>

// ---------------------------------------------------------------- allocation count

#include "tests/Support/CountingAllocator.h"

namespace
{
constexpr UWORD kRawPort = 51399;
constexpr UWORD kReportMethod = NON_PARAMETER_BASE + 1;
constexpr int kTimeOutMilliseconds = 120000;

void EnsureApplication()
{
    if (QCoreApplication::instance() == nullptr)
    {
        static int argc = 1;
        static char name[] = "NetworkThroughputBench";
        static char* argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
    }
}

// The host process and its output lines.
class cSink
{
public:
    ~cSink()
    {
        mProcess.closeWriteChannel();
        if (!mProcess.waitForFinished(kTimeOutMilliseconds))
        {
            mProcess.kill();
            mProcess.waitForFinished(kTimeOutMilliseconds);
        }
    }
    bool Start()
    {
        mProcess.setProgram(QStringLiteral(JVNET_TEST_HOST_PATH));
        mProcess.setArguments({"--raw-port", QString::number(kRawPort), "--heap-report", "1"});
        mProcess.setReadChannel(QProcess::StandardError);
        mProcess.start();
        return mProcess.waitForStarted(kTimeOutMilliseconds) && !WaitForLine("READY ").empty();
    }
    // The oldest line not yet taken that starts with the prefix; empty after the time-out. Lines
    // that do not match are kept for a later call: the host writes "OBJECTS" before "READY".
    std::string WaitForLine(const std::string& prefix)
    {
        nCountingAllocator::tUncounted = true;
        const std::string line = WaitForLineCounted(prefix);
        nCountingAllocator::tUncounted = false;
        return line;
    }

private:
    std::string WaitForLineCounted(const std::string& prefix)
    {
        QElapsedTimer timer;
        timer.start();
        for (;;)
        {
            while (mProcess.canReadLine())
            {
                mLines.push_back(mProcess.readLine().trimmed().toStdString());
            }
            for (auto line = mLines.begin(); line != mLines.end(); ++line)
            {
                if (line->rfind(prefix, 0) == 0)
                {
                    const std::string found = *line;
                    mLines.erase(line);
                    return found;
                }
            }
            const qint64 left = kTimeOutMilliseconds - timer.elapsed();
            if (left <= 0 || (!mProcess.waitForReadyRead(int(left)) && !mProcess.canReadLine()))
            {
                return std::string();
            }
        }
    }

    QProcess mProcess;
    std::deque<std::string> mLines;
};

cJVNetMessage Message(UWORD connectionId, UWORD destination, UWORD method, UWORD length)
{
    cJVNetMessage message;
    message.mConnectionId = connectionId;
    message.mDestination = destination;
    message.mSource = kNoHandle;
    message.mMethod = method;
    // Room for all of it at once: growing a byte at a time would copy the buffer on every append.
    message.SetMinCapacity(length);
    for (UWORD i = 0; i < length; ++i)
    {
        message.AppendDataBufferUBYTE(UBYTE(i * 7));
    }
    return message;
}

std::vector<UBYTE> Frame(const cJVNetMessage& message)
{
    std::vector<UBYTE> frame(nWireFrame::GetJVNetFrameLength(message));
    nWireFrame::WriteJVNetFrame(message, frame.data());
    return frame;
}

bool WriteAll(int descriptor, const UBYTE* data, size_t length)
{
    while (length > 0)
    {
        const ssize_t written = write(descriptor, data, length);
        if (written <= 0)
        {
            return false;
        }
        data += written;
        length -= size_t(written);
    }
    return true;
}

// One JVNet round: seconds from the first send until the far side has counted
// everything (negative on failure), and each side's heap allocations meanwhile.
struct sJVNetRound
{
    double mSeconds = -1.0;
    unsigned long long mSenderAllocations = 0;
    unsigned long long mReceiverAllocations = 0;
};

sJVNetRound RunJVNet(cSink& sink, UWORD connectionId, UWORD counter, UWORD length, int frames)
{
    cJVNetMessage message = Message(connectionId, counter, PARAMETER_BASE, length);
    cJVNetMessage report = Message(connectionId, counter, kReportMethod, 0);
    sJVNetRound round;
    const unsigned long long allocationsBefore = nCountingAllocator::Allocations();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
    {
        SyscallSendMessage(message);
    }
    SyscallSendMessage(report);
    const std::string heap = sink.WaitForLine("HEAP ");
    const std::string line = sink.WaitForLine("COUNTED ");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    round.mSenderAllocations = nCountingAllocator::Allocations() - allocationsBefore;
    if (heap.empty() || sscanf(heap.c_str(), "HEAP %llu", &round.mReceiverAllocations) != 1)
    {
        return round;
    }
    if (line == "COUNTED " + std::to_string(frames) + " " + std::to_string(ULONG(frames) * length))
    {
        round.mSeconds = seconds;
    }
    return round;
}

// The transport's steady state: frames sent a few at a time, each few counted
// by the far side before the next leave, so that no queue runs far ahead.
// Only the heap allocations of the two sides count here.
sJVNetRound RunJVNetPaced(cSink& sink, UWORD connectionId, UWORD counter, UWORD length, int frames)
{
    constexpr int kInFlight = 16;
    sJVNetRound total;
    total.mSeconds = 0;
    for (int sent = 0; sent < frames; sent += kInFlight)
    {
        const sJVNetRound round = RunJVNet(sink, connectionId, counter, length, std::min(kInFlight, frames - sent));
        if (round.mSeconds <= 0)
        {
            total.mSeconds = -1.0;
            return total;
        }
        total.mSeconds += round.mSeconds;
        total.mSenderAllocations += round.mSenderAllocations;
        total.mReceiverAllocations += round.mReceiverAllocations;
    }
    return total;
}

// One write per frame, as the transport hands each queued frame to its socket;
// or the frames packed back to back into blocks of about kRawBlockBytes, one
// write per block: the most a socket can carry, for scale.
enum class eRawWrites
{
    kFramePerWrite,
    kBlockPerWrite
};
constexpr size_t kRawBlockBytes = 1 << 16;

double RunRaw(cSink& sink, UWORD length, int frames, eRawWrites writes)
{
    const int descriptor = socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    // As the JVNet connection does: no Nagle delay.
    setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof(yes));
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(kRawPort);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
    {
        close(descriptor);
        return -1.0;
    }
    const std::vector<UBYTE> frame = Frame(Message(1, 2, PARAMETER_BASE, length));
    const std::vector<UBYTE> report = Frame(Message(1, 2, kReportMethod, 0));
    const int framesPerWrite =
        writes == eRawWrites::kFramePerWrite ? 1 : std::max(1, int(kRawBlockBytes / frame.size()));
    std::vector<UBYTE> block;
    block.reserve(frame.size() * size_t(framesPerWrite));
    for (int i = 0; i < framesPerWrite; ++i)
    {
        block.insert(block.end(), frame.begin(), frame.end());
    }
    const auto start = std::chrono::steady_clock::now();
    bool ok = true;
    for (int sent = 0; sent < frames && ok;)
    {
        const int count = std::min(framesPerWrite, frames - sent);
        ok = WriteAll(descriptor, block.data(), frame.size() * size_t(count));
        sent += count;
    }
    ok = ok && WriteAll(descriptor, report.data(), report.size());
    const std::string line = sink.WaitForLine("RAW COUNTED ");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    close(descriptor);
    return ok && line == "RAW COUNTED " + std::to_string(frames) + " " + std::to_string(ULONG(frames) * length)
               ? seconds
               : -1.0;
}

// Every repetition's figures, by message length, for the summary.
struct sRepetition
{
    double mJVNetSeconds;
    double mRawSeconds;
    double mBlockSeconds;
    double mSenderAllocationsPerFrame;
    double mReceiverAllocationsPerFrame;
    double mPacedSenderAllocationsPerFrame;
    double mPacedReceiverAllocationsPerFrame;
};
std::map<UWORD, std::vector<sRepetition>> gRepetitions;

int FramesFor(UWORD length)
{
    return length <= 64 ? 200000 : 10000;
}

static void BM_LoopbackFramesPerSecond(benchmark::State& state)
{
    const UWORD length = UWORD(state.range(0));
    const int frames = FramesFor(length);
    EnsureApplication();
    cSink sink;
    if (!sink.Start())
    {
        state.SkipWithError("the test host did not start");
        return;
    }
    const std::string objects = sink.WaitForLine("OBJECTS ");
    unsigned faderHandle = 0;
    unsigned counterHandle = 0;
    if (sscanf(objects.c_str(), "OBJECTS %u %u", &faderHandle, &counterHandle) != 2)
    {
        state.SkipWithError("the test host named no objects");
        return;
    }

    // Every frame of a round is queued before the far end has read much of it: more than the
    // program ever queues at once, and more than the transmit queue's bound.
    const ULONG programBound = cTCPConnection::GetTransmitQueueBoundOfNewConnections();
    cTCPConnection::SetTransmitQueueBoundOfNewConnections(ULONG(frames + 1) * (length + 256u));
    cNetworkConnection::AllowInstanceOf(true);
    SetNetworkInitialiser(&NetworkConnectionInitialiser);
    InitialiseSyscall();
    SetNetworkInitialiser(nullptr);
    const UWORD connectionId = NetworkFindConnection("127.0.0.1");
    cTCPConnection::SetTransmitQueueBoundOfNewConnections(programBound);

    for (auto _ : state)
    {
        if (connectionId == kNoConnection)
        {
            state.SkipWithError("no connection to the test host");
            break;
        }
        // Each way before timing, so that neither pays for first use and the pools, rings and
        // recycled buffers of both sides have reached what a round needs.
        RunJVNet(sink, connectionId, UWORD(counterHandle), length, frames);
        RunJVNetPaced(sink, connectionId, UWORD(counterHandle), length, 64);
        RunRaw(sink, length, frames / 10, eRawWrites::kFramePerWrite);
        // Side by side, so that a busy machine slows all three alike.
        const sJVNetRound jvnet = RunJVNet(sink, connectionId, UWORD(counterHandle), length, frames);
        const double raw = RunRaw(sink, length, frames, eRawWrites::kFramePerWrite);
        const double block = RunRaw(sink, length, frames, eRawWrites::kBlockPerWrite);
        if (jvnet.mSeconds <= 0 || raw <= 0 || block <= 0)
        {
            state.SkipWithError("a count came back wrong or not at all");
            break;
        }
        state.SetIterationTime(jvnet.mSeconds);
        constexpr int kPacedFrames = 1024;
        // The whole round leaves both sides' stocks as a backlog needs them; a few paced rounds
        // first, so that what is counted is the steady state of paced traffic.
        RunJVNetPaced(sink, connectionId, UWORD(counterHandle), length, 64);
        const sJVNetRound paced = RunJVNetPaced(sink, connectionId, UWORD(counterHandle), length, kPacedFrames);
        if (paced.mSeconds <= 0)
        {
            state.SkipWithError("a paced count came back wrong or not at all");
            break;
        }
        const double senderPerFrame = double(jvnet.mSenderAllocations) / frames;
        const double receiverPerFrame = double(jvnet.mReceiverAllocations) / frames;
        gRepetitions[length].push_back(sRepetition{jvnet.mSeconds, raw, block, senderPerFrame, receiverPerFrame,
                                                   double(paced.mSenderAllocations) / kPacedFrames,
                                                   double(paced.mReceiverAllocations) / kPacedFrames});
        state.counters["jvnet_frames/s"] = frames / jvnet.mSeconds;
        state.counters["raw_frames/s"] = frames / raw;
        state.counters["ratio"] = raw / jvnet.mSeconds;
        state.counters["raw_block_frames/s"] = frames / block;
        state.counters["sender_allocations/frame"] = senderPerFrame;
        state.counters["receiver_allocations/frame"] = receiverPerFrame;
    }

    cNetworkConnection::DeleteInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    UninitialiseSyscall();
}
BENCHMARK(BM_LoopbackFramesPerSecond)->Arg(4)->Arg(8192)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

double MedianOf(const std::vector<sRepetition>& repetitions, double sRepetition::*field)
{
    std::vector<double> values;
    for (const sRepetition& repetition : repetitions)
    {
        values.push_back(repetition.*field);
    }
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double WorstOf(const std::vector<sRepetition>& repetitions, double sRepetition::*field)
{
    double worst = 0;
    for (const sRepetition& repetition : repetitions)
    {
        worst = std::max(worst, repetition.*field);
    }
    return worst;
}

void PrintSummary(std::ostream& out)
{
    char line[512];
    for (const auto& entry : gRepetitions)
    {
        const std::vector<sRepetition>& repetitions = entry.second;
        const int frames = FramesFor(entry.first);
        const double jvnet = frames / MedianOf(repetitions, &sRepetition::mJVNetSeconds);
        const double raw = frames / MedianOf(repetitions, &sRepetition::mRawSeconds);
        const double block = frames / MedianOf(repetitions, &sRepetition::mBlockSeconds);
        snprintf(line, sizeof(line),
                 "%5d-byte messages, median of %zu: JVNet %.0f frames/s, raw socket %.0f frames/s (ratio %.2f), "
                 "raw socket in %zu-byte blocks %.0f frames/s (ratio %.2f)\n"
                 "       heap allocations per frame after warm-up, worst repetition: paced (16 in flight) sender "
                 "%.4f, receiver %.4f; whole round queued at once sender %.4f, receiver %.4f\n",
                 entry.first, repetitions.size(), jvnet, raw, jvnet / raw, kRawBlockBytes, block, jvnet / block,
                 WorstOf(repetitions, &sRepetition::mPacedSenderAllocationsPerFrame),
                 WorstOf(repetitions, &sRepetition::mPacedReceiverAllocationsPerFrame),
                 WorstOf(repetitions, &sRepetition::mSenderAllocationsPerFrame),
                 WorstOf(repetitions, &sRepetition::mReceiverAllocationsPerFrame));
        out << line;
    }
    out.flush();
}
} // namespace

int main(int argc, char** argv)
{
    // The transport traces to standard output: it is pointed at standard error, and the
    // results go to where standard output went.
    std::fflush(stdout);
    const int results = dup(STDOUT_FILENO);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    std::ofstream out("/dev/fd/" + std::to_string(results), std::ios::out | std::ios::app);
    if (!out)
    {
        std::fputs("NetworkThroughputBench: cannot write the results\n", stderr);
        return 1;
    }

    // A flag given on the command line comes later and wins.
    if (!InitializeBenchmarkWithDefaults(argc, argv, {"--benchmark_repetitions=5"}))
    {
        return 1;
    }
    benchmark::ConsoleReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    reporter.SetOutputStream(&out);
    reporter.SetErrorStream(&out);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    out << "\n";
    PrintSummary(out);
    close(results);
    return 0;
}
