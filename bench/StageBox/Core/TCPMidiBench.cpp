// The TCP MIDI server on its own thread, with the syscall thread and the 20 ms
// ticks running, four clients on 127.0.0.1 and a stand-in for the engine's
// "MIDI Manager" that takes NRPN data entries and relays everything, as the
// engine's does:
//
// NRPNSweeps: each client sends an NRPN sweep (parameter, then value; 12
// bytes each) at 1020 bytes a tick for 3.6 s, and reads what the others' relays
// send it. Reported: the latency from a client's write to the engine's
// handler of each data entry, as p50_ticks and p99_ticks, and backlog_growth,
// the bytes sent but not yet handled at the end less those after the first
// second. The time is the run's length.
// RecallMIDIToFourClients: the engine sends 4 KB of fader NRPNs and mute
// notes, as a scene recall's MIDI, to the four clients, timed to the last
// byte at the last client.
// PlainSocket: the same 4 KB written on one loopback socket and read at the
// other end.
//
// Goals: p99_ticks within 3 and backlog_growth near 0; RecallMIDIToFourClients
// within a tick (20 ms), beside PlainSocket. Run in Release:
//   StageBoxTCPMidiBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "Common/MIDI/MIDIManager.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/QT/ActionTickDriver.h"
#include "JVNet/QT/SyscallThread.h"
#include "StageBox/Core/SocketMIDISendReceiver.h"
#include "StageBox/Core/TCPMidiServer.h"
#include "StageBox/Core/TCPMidiServerThread.h"

#include "bench/Support/BenchmarkArguments.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QHostAddress>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
using tClock = std::chrono::steady_clock;
constexpr int kClients = 4;
constexpr int kNRPNBytes = 12;
constexpr int kNRPNsPerTick = 85; // 1020 bytes
constexpr auto kTick = std::chrono::milliseconds(20);
constexpr int kSweepTicks = 180; // 15,300 entries a client: the sequence number fits 14 bits
constexpr int kRecallBytes = 4096;
constexpr UWORD M_SEND_RECALL = 0x100;
constexpr UBYTE kEngineChannel = 11;

class cQuietLogger : public cEventLoggerInterface
{
public:
    void EventLoggerReportEvent(const char*) override {}
    void EventLoggerReportNotification(const char*) override {}
    void EventLoggerReportHistory(const char*) override {}
    void EventLoggerReportErrorEvent(const char*) override {}
};

// The send times of every client's data entries, by sequence number, and their handling times.
struct sSweepLog
{
    std::mutex mMutex;
    std::array<std::vector<tClock::time_point>, kClients> mSent;
    std::array<std::vector<tClock::time_point>, kClients> mHandled;
    std::atomic<long> mBytesSent{0};
    std::atomic<long> mBytesHandled{0};

    void Reset(int perClient)
    {
        std::lock_guard<std::mutex> guard(mMutex);
        for (int client = 0; client < kClients; ++client)
        {
            mSent[client].assign(size_t(perClient), tClock::time_point());
            mHandled[client].assign(size_t(perClient), tClock::time_point());
        }
        mBytesSent = 0;
        mBytesHandled = 0;
    }
};

// Stands for the engine's manager: NRPN data entries on its channel are handled (the client's number in
// the parameter's MSB, a sequence number in the value), everything is relayed to the other links.
class cEngineStandIn : public cMIDIManager
{
public:
    explicit cEngineStandIn(sSweepLog& log) : cMIDIManager("MIDI Manager", nullptr, 3), mLog(log) {}
    ~cEngineStandIn() override { Unregister(); }

    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod == M_SEND_RECALL)
        {
            SendOffNodeMessage(message.GetDataBuffer(), message.GetLength());
            return;
        }
        cMIDIManager::EntrypointMessage(message);
    }
    void OffNodeMessage(cJVNetMessage& message) override
    {
        mSource = message.mSource;
        cMIDIManager::OffNodeMessage(message);
    }
    bool ProcessControlChange(UBYTE, UBYTE controller, UBYTE value, bool) override
    {
        sState& state = mStates[mSource];
        switch (controller)
        {
        case 99: state.mClient = value; break;
        case 6: state.mValueMSB = value; break;
        case 38: Handled(state.mClient, (state.mValueMSB << 7) | value); break;
        default: break;
        }
        return true;
    }

private:
    struct sState
    {
        int mClient = 0;
        int mValueMSB = 0;
    };
    void Handled(int client, int sequence)
    {
        mLog.mBytesHandled += kNRPNBytes;
        std::lock_guard<std::mutex> guard(mLog.mMutex);
        if (client < kClients && size_t(sequence) < mLog.mHandled[client].size())
        {
            mLog.mHandled[client][sequence] = tClock::now();
        }
    }

    sSweepLog& mLog;
    UWORD mSource = 0;
    std::map<UWORD, sState> mStates;
};

int ConnectClient(quint16 port)
{
    const int descriptor = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
    {
        ::close(descriptor);
        return -1;
    }
    const int on = 1;
    ::setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    return descriptor;
}

bool WriteAll(int descriptor, const std::vector<UBYTE>& bytes)
{
    size_t done = 0;
    while (done < bytes.size())
    {
        const ssize_t written = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        if (written <= 0)
        {
            return false;
        }
        done += size_t(written);
    }
    return true;
}

// Reads until count bytes have come or the socket ends; the time of the last byte.
tClock::time_point ReadCount(int descriptor, long count)
{
    std::vector<char> buffer(65536);
    long total = 0;
    while (total < count)
    {
        const ssize_t got = ::read(descriptor, buffer.data(), buffer.size());
        if (got <= 0)
        {
            break;
        }
        total += got;
    }
    return tClock::now();
}

std::vector<UBYTE> RecallMIDI()
{
    std::vector<UBYTE> bytes;
    for (int i = 0; bytes.size() + 15 <= size_t(kRecallBytes); ++i)
    {
        const UBYTE status = UBYTE(0xB0 | kEngineChannel);
        bytes.insert(bytes.end(), {status, 99, UBYTE(i % 64), status, 98, 0x17, status, 6, UBYTE(i % 128), status,
                                   38, 0, UBYTE(0x90 | kEngineChannel), UBYTE(i % 64), UBYTE(i % 2 ? 0x7F : 0x3F)});
    }
    return bytes;
}

class cBench
{
public:
    cBench()
    {
        InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
        {
            cSyscallMessagesPollLocker pollLock;
            mSyscallThread = std::make_unique<cSyscallThread>();
            mEngine = std::make_unique<cEngineStandIn>(mLog);
            mTickDriver = std::make_unique<cActionTickDriver>(nullptr);
        }
        mSyscallThread->StartSyscall();
        SyscallSetStartTicks(true);
        mTickDriver->StartTimer();
        mServer = std::make_unique<cTCPMidiServerThread>(nullptr, QHostAddress(QHostAddress::LocalHost));
        mServer->start();
        while (!mServer->IsListening())
        {
            std::this_thread::yield();
        }
        for (int client = 0; client < kClients; ++client)
        {
            mClients[client] = ConnectClient(cTCPMidiServer::kPort);
        }
        // Every client's manager is linked both ways once the engine has four links more on each parameter.
        const auto deadline = tClock::now() + std::chrono::seconds(30);
        while (Links() < kClients && tClock::now() < deadline)
        {
            std::this_thread::sleep_for(kTick);
        }
    }
    ~cBench()
    {
        for (int& client : mClients)
        {
            ::close(client);
        }
        mServer->Stop();
        mServer.reset();
        SyscallSetStartTicks(false);
        mTickDriver.reset();
        mSyscallThread->QuitSyscallAndWait();
        {
            cSyscallMessagesPollLocker pollLock;
            mEngine.reset();
        }
        mSyscallThread.reset();
        UninitialiseSyscall();
    }

    bool Ready() { return Links() == kClients && std::all_of(mClients.begin(), mClients.end(), [](int c) { return c >= 0; }); }

    // One sweep run; the latencies in ticks and the backlog growth in bytes.
    void Sweep(std::vector<double>& latencies, long& backlogGrowth)
    {
        const int perClient = kSweepTicks * kNRPNsPerTick;
        mLog.Reset(perClient);
        std::atomic<bool> sending{true};
        std::vector<std::thread> threads;
        for (int client = 0; client < kClients; ++client)
        {
            // What the other clients' relays send this one is read and dropped.
            threads.emplace_back([this, client, &sending] {
                std::vector<char> buffer(65536);
                while (sending.load())
                {
                    const ssize_t got = ::recv(mClients[client], buffer.data(), buffer.size(), MSG_DONTWAIT);
                    if (got <= 0)
                    {
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    }
                }
            });
            threads.emplace_back([this, client] { SendSweep(client); });
        }
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const long early = mLog.mBytesSent - mLog.mBytesHandled;
        for (size_t i = 1; i < threads.size(); i += 2)
        {
            threads[i].join();
        }
        const long late = mLog.mBytesSent - mLog.mBytesHandled;
        backlogGrowth = late - early;
        // The last ticks' share is handled before the results are read.
        const auto deadline = tClock::now() + std::chrono::seconds(10);
        while (mLog.mBytesHandled < mLog.mBytesSent && tClock::now() < deadline)
        {
            std::this_thread::sleep_for(kTick);
        }
        sending = false;
        for (size_t i = 0; i < threads.size(); i += 2)
        {
            threads[i].join();
        }
        std::lock_guard<std::mutex> guard(mLog.mMutex);
        for (int client = 0; client < kClients; ++client)
        {
            for (int i = 0; i < perClient; ++i)
            {
                const tClock::time_point handled = mLog.mHandled[client][size_t(i)];
                latencies.push_back(handled == tClock::time_point()
                                        ? 1e9
                                        : std::chrono::duration<double>(handled - mLog.mSent[client][size_t(i)]).count() /
                                              0.020);
            }
        }
        Drain();
    }

    // The recall's MIDI from the engine to the last byte at the last client, in seconds.
    double Recall()
    {
        Drain();
        const std::vector<UBYTE> midi = RecallMIDI();
        std::vector<tClock::time_point> last(kClients);
        std::vector<std::thread> readers;
        for (int client = 0; client < kClients; ++client)
        {
            readers.emplace_back([&, client] { last[client] = ReadCount(mClients[client], long(midi.size())); });
        }
        cJVNetMessage message;
        message.mConnectionId = kLocalConnection;
        message.mDestination = mEngine->GetHandle();
        message.mSource = kNoHandle;
        message.mMethod = M_SEND_RECALL;
        message.AppendDataBufferUBYTES(midi.data(), UWORD(midi.size()));
        const tClock::time_point start = tClock::now();
        gRegistryRouter->PostLocalMessage(message);
        for (std::thread& reader : readers)
        {
            reader.join();
        }
        return std::chrono::duration<double>(*std::max_element(last.begin(), last.end()) - start).count();
    }

private:
    int Links()
    {
        cSyscallMessagesPollLocker pollLock;
        return std::min(mEngine->GetNumberOfInformListItems(cMIDIManager::OFF_NODE_MIDI),
                        mEngine->GetNumberOfInformListItems(cMIDIManager::OFF_NODE_MIDI_BASE_PARSER));
    }

    void SendSweep(int client)
    {
        const UBYTE status = UBYTE(0xB0 | kEngineChannel);
        auto next = tClock::now();
        for (int tick = 0; tick < kSweepTicks; ++tick)
        {
            std::vector<UBYTE> bytes;
            const int first = tick * kNRPNsPerTick;
            for (int i = first; i < first + kNRPNsPerTick; ++i)
            {
                bytes.insert(bytes.end(), {status, 99, UBYTE(client), status, 98, UBYTE(i % 128), status, 6,
                                           UBYTE(i >> 7), status, 38, UBYTE(i & 0x7F)});
            }
            const tClock::time_point now = tClock::now();
            {
                std::lock_guard<std::mutex> guard(mLog.mMutex);
                for (int i = first; i < first + kNRPNsPerTick; ++i)
                {
                    mLog.mSent[client][size_t(i)] = now;
                }
            }
            mLog.mBytesSent += long(bytes.size());
            WriteAll(mClients[client], bytes);
            next += kTick;
            std::this_thread::sleep_until(next);
        }
    }

    // Reads whatever the clients still have waiting.
    void Drain()
    {
        std::vector<char> buffer(65536);
        for (int pass = 0; pass < 5; ++pass)
        {
            std::this_thread::sleep_for(kTick);
            for (int client : mClients)
            {
                while (::recv(client, buffer.data(), buffer.size(), MSG_DONTWAIT) > 0)
                {
                }
            }
        }
    }

    sSweepLog mLog;
    std::unique_ptr<cSyscallThread> mSyscallThread;
    std::unique_ptr<cEngineStandIn> mEngine;
    std::unique_ptr<cActionTickDriver> mTickDriver;
    std::unique_ptr<cTCPMidiServerThread> mServer;
    std::array<int, kClients> mClients{{-1, -1, -1, -1}};
};

cBench* gBench = nullptr;

double Percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
    {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(fraction * double(values.size())))];
}

void BM_NRPNSweeps(benchmark::State& state)
{
    if (!gBench->Ready())
    {
        state.SkipWithError("the four clients' managers are not linked");
        return;
    }
    std::vector<double> latencies;
    long growth = 0;
    for (auto _ : state)
    {
        const tClock::time_point start = tClock::now();
        latencies.clear();
        gBench->Sweep(latencies, growth);
        state.SetIterationTime(std::chrono::duration<double>(tClock::now() - start).count());
    }
    state.counters["p50_ticks"] = Percentile(latencies, 0.50);
    state.counters["p99_ticks"] = Percentile(latencies, 0.99);
    state.counters["backlog_growth"] = double(growth);
}

void BM_RecallMIDIToFourClients(benchmark::State& state)
{
    if (!gBench->Ready())
    {
        state.SkipWithError("the four clients' managers are not linked");
        return;
    }
    for (auto _ : state)
    {
        state.SetIterationTime(gBench->Recall());
    }
    state.counters["bytes"] = double(RecallMIDI().size());
}

void BM_PlainSocket(benchmark::State& state)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::listen(listener, 1);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    const int writer = ConnectClient(ntohs(address.sin_port));
    const int reader = ::accept(listener, nullptr, nullptr);
    const std::vector<UBYTE> midi = RecallMIDI();
    for (auto _ : state)
    {
        tClock::time_point last;
        std::thread read([&] { last = ReadCount(reader, long(midi.size())); });
        const tClock::time_point start = tClock::now();
        WriteAll(writer, midi);
        read.join();
        state.SetIterationTime(std::chrono::duration<double>(last - start).count());
    }
    ::close(reader);
    ::close(writer);
    ::close(listener);
}
} // namespace

BENCHMARK(BM_NRPNSweeps)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RecallMIDIToFourClients)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(50);
BENCHMARK(BM_PlainSocket)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(50);

int main(int argc, char** argv)
{
    if (!InitializeBenchmarkWithDefaults(argc, argv, {}))
    {
        return 1;
    }
    static cQuietLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    QCoreApplication application(argc, argv);
    {
        cBench bench;
        gBench = &bench;
        benchmark::RunSpecifiedBenchmarks();
        gBench = nullptr;
    }
    benchmark::Shutdown();
    cEventLoggerInterface::SetInstance(nullptr);
    return 0;
}
