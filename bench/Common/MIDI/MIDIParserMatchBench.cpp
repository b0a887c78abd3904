// A TCP MIDI client's stream through the MIDI manager's byte parser, 1024
// bytes a tick as the transport hands them over, with every complete message
// put through the running-status fixer into the MIDI match tree holding 320
// patterns (control changes 0 to 79 on four channels, any value), as the
// surface's MIDI strips use it. The stream is random note-ons and control
// changes with running status and a clock byte now and then. Goal: at least
// 20x the TCP MIDI cap of 1024 bytes per 20 ms tick (51,200 B/s), so
// 1,024,000 B/s; the "cap_multiple" counter gives the factor reached (per
// second of wall time, so read it as a plain factor).
#include "Common/MIDI/MIDIManager.h"
#include "Common/MIDI/MIDIMatch.h"
#include "Common/MIDI/MIDIRunningStatusFixer.h"
#include "JVNet/Core/Syscall.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace
{
using tBytes = std::vector<UBYTE>;

constexpr size_t kStreamLength = 1 << 20;
constexpr double kCapBytesPerSecond = 51200.0;
constexpr UBYTE kWildcard = 0xFF;

void InitialiseOnce()
{
    static const bool done = [] {
        InitialiseSyscall();
        return true;
    }();
    (void)done;
}

std::vector<tBytes> Patterns()
{
    std::vector<tBytes> patterns;
    for (UBYTE channel = 0; channel < 4; ++channel)
    {
        for (UBYTE controller = 0; controller < 80; ++controller)
        {
            patterns.push_back({UBYTE(0xB0 | channel), controller, kWildcard});
        }
    }
    return patterns;
}

// Messages on channels 0 to 7, a status byte on about one message in four (running status otherwise).
tBytes RandomStream()
{
    std::mt19937 random(45);
    tBytes stream;
    stream.reserve(kStreamLength);
    UBYTE status = 0xB0;
    stream.push_back(status);
    while (stream.size() + 4 <= kStreamLength)
    {
        if (random() % 4 == 0)
        {
            status = UBYTE((random() % 2 == 0 ? 0x90 : 0xB0) | (random() % 8));
            stream.push_back(status);
        }
        stream.push_back(UBYTE(random() % 96));
        if (random() % 32 == 0)
        {
            stream.push_back(0xF8); // real time inside a message
        }
        stream.push_back(UBYTE(random() % 128));
    }
    return stream;
}

class cStreamTransport : public cAbstractMIDISendReceiver
{
public:
    explicit cStreamTransport(const tBytes& stream) : mStream(stream) {}
    UWORD GetData(UBYTE* destination) override
    {
        const size_t count = std::min<size_t>(kMaximumRead, mStream.size() - mRead);
        memcpy(destination, mStream.data() + mRead, count);
        mRead += count;
        return UWORD(count);
    }
    void SendData(const UBYTE*, UWORD) override {}
    bool AtEnd() const { return mRead == mStream.size(); }
    void Rewind() { mRead = 0; }

private:
    const tBytes& mStream;
    size_t mRead = 0;
};

class cCountingListener : public cMIDIMatchTriggerListener
{
public:
    void MIDIMatchTriggered(SLONG, const std::vector<UBYTE>&) override { ++mMatches; }
    size_t mMatches = 0;
};

// Takes every channel message and real-time byte into the matcher, as a strip manager would.
class cMatchingManager : public cMIDIManager
{
public:
    cMatchingManager(cAbstractMIDISendReceiver* transport, cMIDIMatchTriggerListener* listener)
        : cMIDIManager("Bench MIDI Manager", transport, 3), mMatcher(listener)
    {
        SLONG identifier = 0;
        for (const tBytes& pattern : Patterns())
        {
            mMatcher.AddMIDIMatchNibbleListIdentifierToTree({identifier++, cMIDIMatchManager::NibblesForBytes(pattern)});
        }
    }
    bool MIDIChannelIsValid(UBYTE) override { return true; }
    bool ProcessNoteOn(UBYTE channel, UBYTE note, UBYTE velocity) override
    {
        return Match({UBYTE(0x90 | channel), note, velocity});
    }
    bool ProcessControlChange(UBYTE channel, UBYTE controller, UBYTE value, bool) override
    {
        return Match({UBYTE(0xB0 | channel), controller, value});
    }
    bool SystemRealtime(UBYTE) override { return true; }

private:
    bool Match(std::initializer_list<UBYTE> message)
    {
        mMessage.assign(message);
        mFixer.FixRunningStatus(mMessage, mFixed);
        for (const UBYTE fixed : mFixed)
        {
            mMatcher.ProcessByte(fixed);
        }
        return true;
    }

    cMIDIRunningStatusFixer mFixer;
    cMIDIMatchManager mMatcher;
    std::vector<UBYTE> mMessage;
    std::vector<UBYTE> mFixed;
};

const tBytes& Stream()
{
    static const tBytes stream = RandomStream();
    return stream;
}

void BM_ParserAndMatcher320(benchmark::State& state)
{
    InitialiseOnce();
    cStreamTransport transport(Stream());
    cCountingListener listener;
    cMatchingManager manager(&transport, &listener);
    for (auto _ : state)
    {
        transport.Rewind();
        while (!transport.AtEnd())
        {
            manager.ActionTick();
        }
    }
    const double bytes = double(state.iterations()) * double(Stream().size());
    state.SetBytesProcessed(int64_t(bytes));
    state.counters["cap_multiple"] =
        benchmark::Counter(bytes / kCapBytesPerSecond, benchmark::Counter::kIsRate);
    state.counters["matches"] = double(listener.mMatches) / double(state.iterations());
}

BENCHMARK(BM_ParserAndMatcher320)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
