// The MIDI match tree with 32 wildcard patterns (control changes 0 to 7 on
// channels 1 to 4, any value) over a long random stream, beside a plain loop
// that compares each position with the 32 patterns, both reporting each match
// to the same listener. Two streams: random bytes, and random channel
// messages, where matches are frequent. Goal: the tree within 2x of the plain
// loop and at least 30x the MIDI wire rate (3,125 B/s, so 93,750 B/s).
#include "Common/MIDI/MIDIMatch.h"

#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <vector>

namespace
{
using tBytes = std::vector<UBYTE>;

constexpr size_t kStreamLength = 1 << 20;
constexpr size_t kPatternLength = 3;
constexpr UBYTE kWildcard = 0xFF;

std::vector<tBytes> Patterns()
{
    std::vector<tBytes> patterns;
    for (UBYTE channel = 0; channel < 4; ++channel)
    {
        for (UBYTE controller = 0; controller < 8; ++controller)
        {
            patterns.push_back({UBYTE(0xB0 | channel), controller, kWildcard});
        }
    }
    return patterns;
}

tBytes RandomBytes()
{
    std::mt19937 random(40);
    tBytes stream(kStreamLength);
    for (UBYTE& byte : stream)
    {
        byte = UBYTE(random());
    }
    return stream;
}

// Note-ons and control changes on random channels, data bytes below 16 so that controllers 0 to 7 come often.
tBytes RandomMessages()
{
    std::mt19937 random(41);
    tBytes stream;
    stream.reserve(kStreamLength);
    while (stream.size() + 3 <= kStreamLength)
    {
        stream.push_back(UBYTE((random() % 2 == 0 ? 0x90 : 0xB0) | (random() % 8)));
        stream.push_back(UBYTE(random() % 16));
        stream.push_back(UBYTE(random() % 128));
    }
    return stream;
}

class cCountingListener : public cMIDIMatchTriggerListener
{
public:
    void MIDIMatchTriggered(SLONG, const std::vector<UBYTE>& bytes) override { mMatches += bytes.size(); }
    size_t mMatches = 0;
};

void MatchTree(benchmark::State& state, const tBytes& stream)
{
    cCountingListener listener;
    cMIDIMatchManager manager(&listener);
    SLONG identifier = 0;
    for (const tBytes& pattern : Patterns())
    {
        manager.AddMIDIMatchNibbleListIdentifierToTree({identifier++, cMIDIMatchManager::NibblesForBytes(pattern)});
    }
    for (auto _ : state)
    {
        for (const UBYTE byte : stream)
        {
            manager.ProcessByte(byte);
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream.size()));
    state.counters["matches"] = double(listener.mMatches / kPatternLength) / double(state.iterations());
}

void PlainLoop(benchmark::State& state, const tBytes& stream)
{
    cCountingListener listener;
    cMIDIMatchTriggerListener& reports = listener;
    const std::vector<tBytes> patterns = Patterns();
    std::vector<UBYTE> bytes(kPatternLength);
    for (auto _ : state)
    {
        for (size_t at = 0; at + kPatternLength <= stream.size(); ++at)
        {
            for (size_t p = 0; p < patterns.size(); ++p)
            {
                size_t i = 0;
                while (i < kPatternLength && (patterns[p][i] == kWildcard || patterns[p][i] == stream[at + i]))
                {
                    ++i;
                }
                if (i == kPatternLength)
                {
                    bytes.assign(stream.begin() + long(at), stream.begin() + long(at + kPatternLength));
                    reports.MIDIMatchTriggered(SLONG(p), bytes);
                }
            }
        }
        benchmark::DoNotOptimize(listener.mMatches);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream.size()));
    state.counters["matches"] = double(listener.mMatches / kPatternLength) / double(state.iterations());
}

const tBytes& BytesStream()
{
    static const tBytes stream = RandomBytes();
    return stream;
}

const tBytes& MessagesStream()
{
    static const tBytes stream = RandomMessages();
    return stream;
}

void BM_MatchTreeRandomBytes(benchmark::State& state) { MatchTree(state, BytesStream()); }
void BM_PlainLoopRandomBytes(benchmark::State& state) { PlainLoop(state, BytesStream()); }
void BM_MatchTreeRandomMessages(benchmark::State& state) { MatchTree(state, MessagesStream()); }
void BM_PlainLoopRandomMessages(benchmark::State& state) { PlainLoop(state, MessagesStream()); }

BENCHMARK(BM_MatchTreeRandomBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLoopRandomBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchTreeRandomMessages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLoopRandomMessages)->Unit(benchmark::kMillisecond);
} // namespace
