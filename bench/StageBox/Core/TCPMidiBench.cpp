// The TCP MIDI service of the running in-process engine, as the console runs
// it: the editor's offline start (engine box, syscall thread, 20 ms ticks), its
// TCP MIDI server on 127.0.0.1:51325 and four clients connected to it, each
// served by its own "TCP MIDI Manager %02d" linked to the engine's "MIDI
// Manager".
//
// NRPNSweeps: each client sweeps the faders of four DCAs of its own (client c
// DCAs 4c to 4c+3) with NRPN data entries on the DCA channel (parameter,
// value, data entry and its LSB; 12 bytes each) at 1020 bytes a tick for
// 3.6 s, and reads and drops what the engine relays to it from the others.
// A probe subscribed to the levels of "DCA Levels and Mutes" notes every
// level the DCA object informs; an entry counts as applied at the first
// inform of its value or of a later entry's (values a tick apart are merged
// into one engine update). Reported: the latency from a client's write to
// that inform, as p50_ticks and p99_ticks; hops_p99, the action ticks that
// ran in between; and backlog_growth, the bytes written but not yet applied
// at the end of sending less those after the first second; ticks_missed, the
// ticks of the sending time that never ran. The time is the run's length.
// RecallMIDIToFourClients: what a scene recall makes the engine send as MIDI
// (every input's fader, mute, main assign and two DCA assigns, the 16 DCA
// faders and mutes, set through the mixers' and the DCA object's ordinary
// parameter messages in one burst), timed from the burst to the last byte at
// the last client; the bytes counter gives its size.
// PlainSocket: the same number of bytes written on one loopback socket and
// read at the other end.
//
// Goals: p99_ticks within 3 and backlog_growth near 0; RecallMIDIToFourClients
// within a tick (20 ms), beside PlainSocket. Run in Release, in a network
// namespace of its own (the service listens on the fixed port):
//   StageBoxTCPMidiBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "Common/MIDI/MIDIManager.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "StageBox/Core/DCALevelsAndMutes.h"
#include "StageBox/Core/InputMixer.h"
#include "StageBox/Core/StageBoxMIDIManager.h"
#include "StageBox/Core/TCPMidiServer.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"

#include "bench/Support/ApplicationBenchMain.h"

#include <benchmark/benchmark.h>

#include <QStandardPaths>
#include <QTemporaryDir>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
using tClock = std::chrono::steady_clock;
constexpr int kClients = 4;
constexpr int kDCAsPerClient = 4;
constexpr int kDCAs = kClients * kDCAsPerClient;
constexpr int kNRPNBytes = 12;
constexpr int kNRPNsPerTick = 85; // 1020 bytes
constexpr auto kTick = std::chrono::milliseconds(20);
constexpr double kTickSeconds = 0.020;
constexpr int kSweepTicks = 180;
constexpr int kEntriesPerClient = kSweepTicks * kNRPNsPerTick;
constexpr int kEntriesPerDCA = kEntriesPerClient / kDCAsPerClient;
// Values 1 to 127 in turn: an inform names its entry among the next 127 of its DCA.
constexpr int kValueCycle = 127;
constexpr UBYTE kBaseChannel = cMIDIManager::kDefaultBaseChannel;
constexpr UBYTE kDCAChannel = kBaseChannel + 4;
constexpr UBYTE kFirstDCANote = 54;
constexpr UWORD M_RECALL = 0x100;
constexpr double kNeverApplied = 1e9;

static_assert(kEntriesPerClient % kDCAsPerClient == 0, "every DCA of a client gets the same number of entries");

UBYTE SweepValue(int entryOfDCA)
{
    return UBYTE(entryOfDCA % kValueCycle + 1);
}

// The DCA levels informed while a sweep runs, and the action ticks; syscall thread, read after the run.
class cDCAProbe : public cNetObject
{
public:
    struct sInform
    {
        tClock::time_point mTime;
        UBYTE mValue;
    };

    cDCAProbe() : cNetObject("MIDI Bench DCA Probe", 0, true, false) {}
    ~cDCAProbe() override { Unregister(); }

    void EntrypointMessage(cJVNetMessage& message) override
    {
        const int dca = int(message.mMethod) - int(cDCALevelsAndMutes::DCA_LEVEL);
        if (dca < 0 || dca >= kDCAs || message.GetLength() < 2 || !mRecording.load())
        {
            return;
        }
        const tClock::time_point now = tClock::now();
        const UBYTE value = cStageBoxMIDIManager::LevelToMIDI(message.GetDataBufferUWORD(0));
        std::lock_guard<std::mutex> guard(mMutex);
        mInforms[size_t(dca)].push_back({now, value});
    }
    void ActionTick() override
    {
        if (mRecording.load())
        {
            std::lock_guard<std::mutex> guard(mMutex);
            mTicks.push_back(tClock::now());
        }
    }

    void Start()
    {
        std::lock_guard<std::mutex> guard(mMutex);
        for (std::vector<sInform>& informs : mInforms)
        {
            informs.clear();
            informs.reserve(size_t(kSweepTicks) * 4);
        }
        mTicks.clear();
        mRecording = true;
    }
    void Stop() { mRecording = false; }
    // The last value informed for a DCA, 0 for none.
    UBYTE LastValue(int dca)
    {
        std::lock_guard<std::mutex> guard(mMutex);
        return mInforms[size_t(dca)].empty() ? 0 : mInforms[size_t(dca)].back().mValue;
    }
    // Read once Stop has been called.
    const std::vector<sInform>& Informs(int dca) const { return mInforms[size_t(dca)]; }
    const std::vector<tClock::time_point>& Ticks() const { return mTicks; }

private:
    std::mutex mMutex;
    std::atomic<bool> mRecording{false};
    std::array<std::vector<sInform>, kDCAs> mInforms;
    std::vector<tClock::time_point> mTicks;
};

// Sets what a scene recall sets, through the same parameter messages, all in one pass of the syscall thread.
class cRecaller : public cNetObject
{
public:
    cRecaller() : cNetObject("MIDI Bench Recaller", 0, false, false) {}
    ~cRecaller() override { Unregister(); }

    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod != M_RECALL || message.GetLength() < 1)
        {
            return;
        }
        const bool second = message.GetDataBufferUBYTE(0) != 0;
        const UWORD inputMixer = gRegistryRouter->GetHandle("Input Mixer");
        const UWORD dcas = gRegistryRouter->GetHandle(cDCALevelsAndMutes::kName);
        const UWORD level = second ? 0x7000 : 0x8000;
        const auto sendUWORD = [this](UWORD handle, UWORD method, UWORD value) {
            cJVNetMessage out;
            out.mConnectionId = kLocalConnection;
            out.mDestination = handle;
            out.mSource = GetHandle();
            out.mMethod = method;
            out.AppendDataBufferUWORD(value);
            SyscallSendMessage(out);
        };
        for (UBYTE input = 0; input < cInputMixer::kNumberOfInputs; ++input)
        {
            sendUWORD(inputMixer, UWORD(cInputMixer::MAIN_GAIN + input), level);
            SendUBYTE(kLocalConnection, inputMixer, UWORD(cInputMixer::MUTE + input), second);
            SendUBYTE(kLocalConnection, inputMixer, UWORD(cInputMixer::MAIN_ON + input), !second);
            for (UBYTE dca = 0; dca < 2; ++dca)
            {
                SendUBYTE(kLocalConnection, inputMixer,
                          UWORD(cInputMixer::DCA_ASSIGN + cDCALevelsAndMutes::kNumberOfDCAs * input + dca), second);
            }
        }
        for (UBYTE dca = 0; dca < cDCALevelsAndMutes::kNumberOfMIDIDCAs; ++dca)
        {
            sendUWORD(dcas, UWORD(cDCALevelsAndMutes::DCA_LEVEL + dca), level);
            SendUBYTE(kLocalConnection, dcas, UWORD(cDCALevelsAndMutes::DCA_MUTE + dca), second);
        }
    }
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

// Reads until nothing has come for the quiet time; the count.
long ReadUntilQuiet(int descriptor, std::chrono::milliseconds quiet)
{
    std::vector<char> buffer(65536);
    long total = 0;
    auto last = tClock::now();
    while (tClock::now() - last < quiet)
    {
        const ssize_t got = ::recv(descriptor, buffer.data(), buffer.size(), MSG_DONTWAIT);
        if (got > 0)
        {
            total += got;
            last = tClock::now();
        }
        else
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    return total;
}

struct sSweepResult
{
    std::vector<double> mLatencies; // ticks, per entry
    std::vector<double> mHops;      // action ticks between write and inform, per applied entry
    long mBacklogGrowth = 0;
    // Ticks of the sending time that never ran (the tick driver drops ticks the syscall thread is late for).
    double mTicksMissed = 0.0;
};

class cBench
{
public:
    cBench()
    {
        nVXBoxTest::EnsureQtApplication();
        QStandardPaths::setTestModeEnabled(true);
        mApplication = std::make_unique<nVXBoxTest::cOfflineEngineApplication>(mFolder.path());
        mApplication->Start();
        nVXBoxTest::WaitForLinks();
        UWORD engineLinks = 0;
        {
            cSyscallMessagesPollLocker pollLock;
            mManager = static_cast<cMIDIManager*>(nVXBoxTest::FindLocal(cStageBoxMIDIManager::kName));
            cNetObject* dcas = nVXBoxTest::FindLocal(cDCALevelsAndMutes::kName);
            if (mManager == nullptr || dcas == nullptr)
            {
                return;
            }
            engineLinks = mManager->GetNumberOfInformListItems(cMIDIManager::OFF_NODE_MIDI);
            mExpectedBaseParserLinks =
                UWORD(mManager->GetNumberOfInformListItems(cMIDIManager::OFF_NODE_MIDI_BASE_PARSER) + kClients);
            mProbe = std::make_unique<cDCAProbe>();
            mRecaller = std::make_unique<cRecaller>();
            for (UWORD dca = 0; dca < kDCAs; ++dca)
            {
                const UWORD method = UWORD(cDCALevelsAndMutes::DCA_LEVEL + dca);
                dcas->AddObjectToInformList(kLocalConnection, mProbe->GetHandle(), method, method, 0, 0, false);
            }
        }
        for (int client = 0; client < kClients; ++client)
        {
            mClients[size_t(client)] = ConnectClient(cTCPMidiServer::kPort);
        }
        // Every client's manager is linked both ways once the engine has four links more on each parameter.
        mExpectedLinks = UWORD(engineLinks + kClients);
        const auto deadline = tClock::now() + std::chrono::seconds(30);
        while (!Linked() && tClock::now() < deadline)
        {
            std::this_thread::sleep_for(kTick);
        }
    }
    ~cBench()
    {
        for (int& client : mClients)
        {
            if (client >= 0)
            {
                ::close(client);
            }
        }
        {
            cSyscallMessagesPollLocker pollLock;
            mProbe.reset();
            mRecaller.reset();
        }
        mApplication.reset();
    }

    bool Ready()
    {
        return mProbe != nullptr && Linked() &&
               std::all_of(mClients.begin(), mClients.end(), [](int c) { return c >= 0; });
    }

    sSweepResult Sweep()
    {
        for (auto& sent : mSent)
        {
            sent.assign(size_t(kSweepTicks), tClock::time_point());
        }
        mProbe->Start();
        std::atomic<bool> reading{true};
        std::vector<std::thread> readers;
        for (int client = 0; client < kClients; ++client)
        {
            readers.emplace_back([this, client, &reading] { DropRelays(mClients[size_t(client)], reading); });
        }
        const tClock::time_point start = tClock::now();
        std::vector<std::thread> senders;
        for (int client = 0; client < kClients; ++client)
        {
            senders.emplace_back([this, client, start] { SendSweep(client, start); });
        }
        for (std::thread& sender : senders)
        {
            sender.join();
        }
        const tClock::time_point sendingEnded = tClock::now();
        // The last ticks' values are applied before the results are read.
        const auto deadline = tClock::now() + std::chrono::seconds(10);
        while (!AllApplied() && tClock::now() < deadline)
        {
            std::this_thread::sleep_for(kTick);
        }
        mProbe->Stop();
        reading = false;
        for (std::thread& reader : readers)
        {
            reader.join();
        }
        sSweepResult result;
        std::vector<tClock::time_point> applied;
        Match(result, applied);
        result.mBacklogGrowth = Backlog(applied, sendingEnded) - Backlog(applied, start + std::chrono::seconds(1));
        const std::vector<tClock::time_point>& ticks = mProbe->Ticks();
        const double ran = double(std::count_if(ticks.begin(), ticks.end(), [&](tClock::time_point t) {
            return t > start && t <= sendingEnded;
        }));
        result.mTicksMissed = std::chrono::duration<double>(sendingEnded - start).count() / kTickSeconds - ran;
        Drain();
        return result;
    }

    // The recall's MIDI from the burst to the last byte at the last client, in seconds.
    double Recall()
    {
        if (mRecallBytes == 0)
        {
            // Once: how much MIDI the recall makes.
            PostRecall();
            mRecallBytes = ReadUntilQuiet(mClients[0], std::chrono::milliseconds(300));
            Drain();
        }
        std::vector<tClock::time_point> last(kClients);
        std::vector<std::thread> readers;
        for (int client = 0; client < kClients; ++client)
        {
            readers.emplace_back([&, client] { last[size_t(client)] = ReadCount(mClients[size_t(client)], mRecallBytes); });
        }
        const tClock::time_point start = tClock::now();
        PostRecall();
        for (std::thread& reader : readers)
        {
            reader.join();
        }
        return std::chrono::duration<double>(*std::max_element(last.begin(), last.end()) - start).count();
    }
    long RecallBytes() const { return mRecallBytes; }

private:
    bool Linked()
    {
        cSyscallMessagesPollLocker pollLock;
        return mManager != nullptr &&
               mManager->GetNumberOfInformListItems(cMIDIManager::OFF_NODE_MIDI) >= mExpectedLinks &&
               mManager->GetNumberOfInformListItems(cMIDIManager::OFF_NODE_MIDI_BASE_PARSER) >= mExpectedBaseParserLinks;
    }

    // Entry i of a client: DCA 4c + i mod 4, the (i / 4)th entry of that DCA.
    static std::vector<UBYTE> SweepBytes(int client, int tick)
    {
        const UBYTE status = UBYTE(0xB0 | kDCAChannel);
        std::vector<UBYTE> bytes;
        bytes.reserve(size_t(kNRPNsPerTick * kNRPNBytes));
        for (int i = tick * kNRPNsPerTick; i < (tick + 1) * kNRPNsPerTick; ++i)
        {
            const UBYTE note = UBYTE(kFirstDCANote + client * kDCAsPerClient + i % kDCAsPerClient);
            bytes.insert(bytes.end(), {status, 99, note, status, 98, cStageBoxMIDIManager::NRPN_FADER, status, 6,
                                       SweepValue(i / kDCAsPerClient), status, 38, 0});
        }
        return bytes;
    }

    void SendSweep(int client, tClock::time_point start)
    {
        auto next = start;
        for (int tick = 0; tick < kSweepTicks; ++tick)
        {
            const std::vector<UBYTE> bytes = SweepBytes(client, tick);
            mSent[size_t(client)][size_t(tick)] = tClock::now();
            WriteAll(mClients[size_t(client)], bytes);
            next += kTick;
            std::this_thread::sleep_until(next);
        }
    }

    // What the engine relays to a client from the others is read and dropped while reading holds.
    static void DropRelays(int client, const std::atomic<bool>& reading)
    {
        std::vector<char> buffer(65536);
        while (reading.load())
        {
            if (::recv(client, buffer.data(), buffer.size(), MSG_DONTWAIT) <= 0)
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
    }

    // The bytes written by the time given and not applied by then.
    long Backlog(const std::vector<tClock::time_point>& applied, tClock::time_point at) const
    {
        long sent = 0;
        for (const auto& times : mSent)
        {
            sent += long(std::count_if(times.begin(), times.end(),
                                       [&](tClock::time_point t) { return t != tClock::time_point() && t <= at; })) *
                    kNRPNsPerTick * kNRPNBytes;
        }
        const long done =
            long(std::count_if(applied.begin(), applied.end(), [&](tClock::time_point t) { return t <= at; }));
        return sent - done * kNRPNBytes;
    }

    bool AllApplied()
    {
        for (int dca = 0; dca < kDCAs; ++dca)
        {
            if (mProbe->LastValue(dca) != SweepValue(kEntriesPerDCA - 1))
            {
                return false;
            }
        }
        return true;
    }

    // Each inform applies the first entry after the last applied one that carries its value, and every
    // entry before it that it superseded.
    void Match(sSweepResult& result, std::vector<tClock::time_point>& applied) const
    {
        const std::vector<tClock::time_point>& ticks = mProbe->Ticks();
        for (int dca = 0; dca < kDCAs; ++dca)
        {
            const int client = dca / kDCAsPerClient;
            const int lane = dca % kDCAsPerClient;
            int next = 0;
            for (const cDCAProbe::sInform& inform : mProbe->Informs(dca))
            {
                if (inform.mValue == 0 || next >= kEntriesPerDCA)
                {
                    continue;
                }
                const int entry = next + (int(inform.mValue) - 1 - next % kValueCycle + kValueCycle) % kValueCycle;
                if (entry >= kEntriesPerDCA)
                {
                    continue;
                }
                for (; next <= entry; ++next)
                {
                    const int tick = (next * kDCAsPerClient + lane) / kNRPNsPerTick;
                    const tClock::time_point sent = mSent[size_t(client)][size_t(tick)];
                    result.mLatencies.push_back(std::chrono::duration<double>(inform.mTime - sent).count() /
                                                kTickSeconds);
                    applied.push_back(inform.mTime);
                }
                const tClock::time_point sent =
                    mSent[size_t(client)][size_t((entry * kDCAsPerClient + lane) / kNRPNsPerTick)];
                result.mHops.push_back(double(std::count_if(ticks.begin(), ticks.end(), [&](tClock::time_point t) {
                    return t > sent && t <= inform.mTime;
                })));
            }
            result.mLatencies.insert(result.mLatencies.end(), size_t(kEntriesPerDCA - next), kNeverApplied);
        }
    }

    void PostRecall()
    {
        cJVNetMessage message;
        {
            cSyscallMessagesPollLocker pollLock;
            message.mDestination = mRecaller->GetHandle();
        }
        message.mConnectionId = kLocalConnection;
        message.mSource = kNoHandle;
        message.mMethod = M_RECALL;
        message.AppendDataBufferUBYTE(UBYTE(mRecalls++ % 2));
        SyscallSendMessage(message);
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

    QTemporaryDir mFolder;
    std::unique_ptr<nVXBoxTest::cOfflineEngineApplication> mApplication;
    cMIDIManager* mManager = nullptr;
    std::unique_ptr<cDCAProbe> mProbe;
    std::unique_ptr<cRecaller> mRecaller;
    UWORD mExpectedLinks = 0;
    UWORD mExpectedBaseParserLinks = 0;
    std::array<int, kClients> mClients{{-1, -1, -1, -1}};
    std::array<std::vector<tClock::time_point>, kClients> mSent;
    long mRecallBytes = 0;
    unsigned mRecalls = 0;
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
    sSweepResult result;
    for (auto _ : state)
    {
        const tClock::time_point start = tClock::now();
        result = gBench->Sweep();
        state.SetIterationTime(std::chrono::duration<double>(tClock::now() - start).count());
    }
    state.counters["p50_ticks"] = Percentile(result.mLatencies, 0.50);
    state.counters["p99_ticks"] = Percentile(result.mLatencies, 0.99);
    state.counters["max_ticks"] = Percentile(result.mLatencies, 1.0);
    state.counters["hops_p50"] = Percentile(result.mHops, 0.50);
    state.counters["hops_p99"] = Percentile(result.mHops, 0.99);
    state.counters["backlog_growth"] = double(result.mBacklogGrowth);
    state.counters["ticks_missed"] = result.mTicksMissed;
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
    state.counters["bytes"] = double(gBench->RecallBytes());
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
    const std::vector<UBYTE> bytes(size_t(std::max(1L, gBench->RecallBytes())), 0x40);
    for (auto _ : state)
    {
        tClock::time_point last;
        std::thread read([&] { last = ReadCount(reader, long(bytes.size())); });
        const tClock::time_point start = tClock::now();
        WriteAll(writer, bytes);
        read.join();
        state.SetIterationTime(std::chrono::duration<double>(last - start).count());
    }
    state.counters["bytes"] = double(bytes.size());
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
    return RunWithApplication(argc, argv, {}, gBench);
}
