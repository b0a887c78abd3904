// Arbitrary bytes into both MIDI parsers: as a transport's stream, read over
// ticks of at most 1024 bytes, and as one off-node message.
//
// Input: byte 0 chooses in its low bit whether the handlers consume what they
// are offered (1) or not; the rest is the MIDI bytes.
//
// Every handler call must carry a channel below 16 and data bytes below 0x80,
// every system-exclusive message must run from 0xF0 to 0xF7 within the
// buffer, and what goes to the transport may never be longer than what came
// in. A difference aborts; the sanitizers watch the rest.
#include "tests/Support/SilentEventLogger.h"
#include "Common/MIDI/MIDIManager.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Syscall.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
void Fail(const char* what)
{
    fprintf(stderr, "MIDIParserFuzz: %s\n", what);
    abort();
}

class cFuzzTransport : public cAbstractMIDISendReceiver
{
public:
    UWORD GetData(UBYTE* destination) override
    {
        const size_t count = std::min<size_t>(kMaximumRead, mPending.size() - mRead);
        memcpy(destination, mPending.data() + mRead, count);
        mRead += count;
        return UWORD(count);
    }
    void SendData(const UBYTE*, UWORD length) override { mSent += length; }

    std::vector<UBYTE> mPending;
    size_t mRead = 0;
    size_t mSent = 0;
};

void Data(UBYTE byte)
{
    if (byte >= 0x80)
    {
        Fail("a handler was given a status byte as data");
    }
}

class cCheckedManager : public cMIDIManager
{
public:
    cCheckedManager(cAbstractMIDISendReceiver* transport, bool consume)
        : cMIDIManager("Fuzzed MIDI Manager", transport, 3), mConsume(consume)
    {
    }

    bool ProcessNoteOff(UBYTE c, UBYTE n, UBYTE v) override { return Channel(c, n, v); }
    bool ProcessNoteOn(UBYTE c, UBYTE n, UBYTE v) override { return Channel(c, n, v); }
    bool ProcessPolyphonicKeyPressure(UBYTE c, UBYTE n, UBYTE p) override { return Channel(c, n, p); }
    bool ProcessControlChange(UBYTE c, UBYTE n, UBYTE v, bool) override { return Channel(c, n, v); }
    bool ProcessProgramChange(UBYTE p) override { return Channel(GetBaseChannel(), p, 0); }
    bool ProcessChannelPressure(UBYTE c, UBYTE p) override { return Channel(c, p, 0); }
    bool ProcessPitchChange(UBYTE c, UBYTE a, UBYTE b) override { return Channel(c, a, b); }
    bool ProcessMTCQFrame(UBYTE d) override { return Channel(0, d, 0); }
    bool ProcessSongPositionPointer(UBYTE a, UBYTE b) override { return Channel(0, a, b); }
    bool ProcessSongSelect(UBYTE s) override { return Channel(0, s, 0); }
    bool TuneRequest() override { return mConsume; }
    bool SystemRealtime(UBYTE status) override
    {
        if (status < 0xF8)
        {
            Fail("real time below 0xF8");
        }
        return mConsume;
    }
    bool ProcessSysex() override
    {
        const UWORD length = GetSysexLength();
        if (length < 2 || length > kBufferSize || GetSysex()[0] != 0xF0 || GetSysex()[length - 1] != 0xF7)
        {
            Fail("a system-exclusive message without its frame");
        }
        for (UWORD i = 1; i + 1 < length; ++i)
        {
            Data(GetSysex()[i]);
        }
        return mConsume;
    }

private:
    bool Channel(UBYTE channel, UBYTE first, UBYTE second)
    {
        if (channel > 15)
        {
            Fail("a channel above 15");
        }
        Data(first);
        Data(second);
        return mConsume;
    }

    bool mConsume;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static cSilentEventLogger logger;
    static bool initialised = false;
    if (!initialised)
    {
        cEventLoggerInterface::SetInstance(&logger);
        InitialiseSyscall();
        initialised = true;
    }
    if (size < 1)
    {
        return 0;
    }
    const bool consume = (data[0] & 1) != 0;
    const std::vector<UBYTE> stream(data + 1, data + size);

    cFuzzTransport transport;
    transport.mPending = stream;
    auto manager = std::make_unique<cCheckedManager>(&transport, consume);
    while (transport.mRead < transport.mPending.size())
    {
        manager->ActionTick();
    }
    if (transport.mSent != 0)
    {
        Fail("the transport's own bytes went back to it");
    }

    cJVNetMessage message;
    message.mConnectionId = 0;
    message.mSource = 0xFFFF;
    message.mDestination = manager->GetHandle();
    message.mMethod = cMIDIManager::OFF_NODE_MIDI;
    message.AppendDataBufferUBYTES(stream.data(), UWORD(std::min<size_t>(stream.size(), 0xFFFF)));
    manager->EntrypointMessage(message);
    if (transport.mSent > stream.size() + stream.size() / 2 + 1)
    {
        Fail("more went to the transport than a running system-exclusive status can add");
    }
    manager.reset();
    return 0;
}
