// Frames per second from this process to a second one over loopback: through
// the JVNet transport (send with a connection ID, TCP connection, the far
// registry delivering to a counting object), and, in the same run, the same
// frame bytes written to a plain socket whose reader only parses and counts
// frames, once a write per frame and once in large blocks. The far process is
// the test host; each side reports its count on standard error when a report
// frame arrives behind the others.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/QT/ConnectionBase.h"
#include "JVNet/QT/NetworkConnection.h"
#include "JVNet/QT/TCPConnection.h"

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
#include <chrono>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

namespace
{
constexpr UWORD kRawPort = 51399;
constexpr UWORD kReportMethod = NON_PARAMETER_BASE + 1;
constexpr int kTimeOutMilliseconds = 120000;
constexpr int kRounds = 5;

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
        mProcess.setArguments({"--raw-port", QString::number(kRawPort)});
        mProcess.setReadChannel(QProcess::StandardError);
        mProcess.start();
        return mProcess.waitForStarted(kTimeOutMilliseconds) && !WaitForLine("READY ").empty();
    }
    // The oldest line not yet taken that starts with the prefix; empty after the time-out. Lines
    // that do not match are kept for a later call: the host writes "OBJECTS" before "READY".
    std::string WaitForLine(const std::string& prefix)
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

private:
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

// Negative when any round failed.
double Median(std::vector<double> seconds)
{
    if (std::any_of(seconds.begin(), seconds.end(), [](double value) { return value <= 0; }))
    {
        return -1.0;
    }
    std::sort(seconds.begin(), seconds.end());
    return seconds[seconds.size() / 2];
}

// Seconds from the first send until the far side has counted everything, or a negative value on failure.
double RunJVNet(cSink& sink, UWORD connectionId, UWORD counter, UWORD length, int frames)
{
    cJVNetMessage message = Message(connectionId, counter, PARAMETER_BASE, length);
    cJVNetMessage report = Message(connectionId, counter, kReportMethod, 0);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
    {
        SyscallSendMessage(message);
    }
    SyscallSendMessage(report);
    const std::string line = sink.WaitForLine("COUNTED ");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return line == "COUNTED " + std::to_string(frames) + " " + std::to_string(ULONG(frames) * length) ? seconds
                                                                                                       : -1.0;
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
} // namespace

static void BM_LoopbackFramesPerSecond(benchmark::State& state)
{
    const UWORD length = UWORD(state.range(0));
    const int frames = length <= 64 ? 200000 : 10000;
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

    double jvnetSeconds = 0;
    double rawSeconds = 0;
    double blockSeconds = 0;
    for (auto _ : state)
    {
        if (connectionId == kNoConnection)
        {
            state.SkipWithError("no connection to the test host");
            break;
        }
        // Each side once before timing, so that neither pays for first use.
        RunJVNet(sink, connectionId, UWORD(counterHandle), length, frames / 10);
        RunRaw(sink, length, frames / 10, eRawWrites::kFramePerWrite);
        // Side by side, round after round, so that a busy machine slows all three alike; the median of each.
        std::vector<double> jvnet;
        std::vector<double> raw;
        std::vector<double> block;
        for (int round = 0; round < kRounds; ++round)
        {
            jvnet.push_back(RunJVNet(sink, connectionId, UWORD(counterHandle), length, frames));
            raw.push_back(RunRaw(sink, length, frames, eRawWrites::kFramePerWrite));
            block.push_back(RunRaw(sink, length, frames, eRawWrites::kBlockPerWrite));
        }
        jvnetSeconds = Median(jvnet);
        rawSeconds = Median(raw);
        blockSeconds = Median(block);
        if (jvnetSeconds <= 0 || rawSeconds <= 0 || blockSeconds <= 0)
        {
            state.SkipWithError("a count came back wrong or not at all");
            break;
        }
        state.SetIterationTime(jvnetSeconds);
    }
    if (jvnetSeconds > 0 && rawSeconds > 0 && blockSeconds > 0)
    {
        const double jvnetRate = frames / jvnetSeconds;
        const double rawRate = frames / rawSeconds;
        const double blockRate = frames / blockSeconds;
        state.counters["jvnet_frames/s"] = jvnetRate;
        state.counters["raw_frames/s"] = rawRate;
        state.counters["ratio"] = jvnetRate / rawRate;
        state.counters["raw_block_frames/s"] = blockRate;
        state.counters["block_ratio"] = jvnetRate / blockRate;
        fprintf(stderr,
                "%5d-byte messages, median of %d: JVNet %.0f frames/s, raw socket %.0f frames/s (ratio %.2f), "
                "raw socket in %zu-byte blocks %.0f frames/s (ratio %.2f)\n",
                length, kRounds, jvnetRate, rawRate, jvnetRate / rawRate, kRawBlockBytes, blockRate,
                jvnetRate / blockRate);
    }

    cNetworkConnection::DeleteInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    UninitialiseSyscall();
}
BENCHMARK(BM_LoopbackFramesPerSecond)->Arg(4)->Arg(8192)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
