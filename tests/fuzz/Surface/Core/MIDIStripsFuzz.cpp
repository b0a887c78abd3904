// Arbitrary MIDI, matcher settings, statuses and parameter messages reaching
// "Surface MIDI Manager", "MIDI Strip Matcher" and one MIDI strip, as the
// engine's MIDI manager, scenes and the touch screen would send them.
//
// Input: records of a selector byte, a length byte and that many payload
// bytes. By selector % 6: 0 MIDI bytes on the manager's parameter 1, 1 a
// matcher setting for identifier (selector / 6) % 320, 2 a set status (10),
// 3 a recall (14), 4 a strip parameter 4138 + (selector / 6) % 36, 5 a tick
// or, for odd selector / 6, change tracking (18) then a store (15).
//
// Afterwards no stored setting may be longer than 15 bytes, the strip's own
// status set back onto it must change nothing, and a strip started again on
// the same storage must find the same settings; a difference aborts. The
// sanitizers watch for reads past a message.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "Surface/Core/Strips/StripMIDIController.h"
#include "Surface/Core/SurfaceMIDIManager.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"
#include "tests/fuzz/Support/StorageFuzzSupport.h"

#include <QDir>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{
constexpr auto& Deliver = nFuzz::DeliverFromRegistry;

using tStrip = cStripMIDIController;

struct sSnapshot
{
    sCustomMIDIMessage mMessages[tStrip::kNumberOfMessages];
    bool mLocals[tStrip::kNumberOfKeys];

    explicit sSnapshot(const tStrip& strip)
    {
        for (UBYTE m = 0; m < tStrip::kNumberOfMessages; ++m)
        {
            mMessages[m] = strip.GetMessage(m);
        }
        for (UBYTE k = 0; k < tStrip::kNumberOfKeys; ++k)
        {
            mLocals[k] = strip.GetLocal(k);
        }
    }
    bool SameSettings(const sSnapshot& other) const
    {
        for (UBYTE m = 0; m < tStrip::kNumberOfMessages; ++m)
        {
            const sCustomMIDIMessage& a = mMessages[m];
            const sCustomMIDIMessage& b = other.mMessages[m];
            if (a.mLength != b.mLength || memcmp(a.mBytes, b.mBytes, a.mLength) != 0)
            {
                return false;
            }
        }
        return std::equal(mLocals, mLocals + tStrip::kNumberOfKeys, other.mLocals);
    }
};

void Fail(const char* what)
{
    nFuzz::Fail("MIDIStripsFuzz", what);
}

std::unique_ptr<tStrip> MakeStrip(cNonVolatileStorageManager& storage)
{
    return std::make_unique<tStrip>("Surface Strip, MIDI 06", "", sChannelStripKey{MIDI_CHANNEL, 5}, nullptr,
                                    sStripEngine(nullptr), storage);
}

void Record(cSurfaceMIDIManager& manager, tStrip& strip, UBYTE selector, const uint8_t* payload, size_t length)
{
    const int which = selector / 6;
    switch (selector % 6)
    {
    case 0: Deliver(manager.GetHandle(), cMIDIManager::OFF_NODE_MIDI, payload, length); break;
    case 1:
        Deliver(manager.GetMatcher()->GetHandle(), UWORD(cMIDIStripMatcher::SETTING_BASE + which % 320), payload,
                length);
        break;
    case 2: Deliver(strip.GetHandle(), M_ALL_SET_CURRENT_STORE, payload, length); break;
    case 3: Deliver(strip.GetHandle(), M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, payload, length); break;
    case 4: Deliver(strip.GetHandle(), UWORD(tStrip::M_FIRST_SETTING + which % 36), payload, length); break;
    default:
        if (which % 2 == 0)
        {
            Deliver(kRegistryHandle, M_REG_TICK, nullptr, 0);
        }
        else
        {
            Deliver(strip.GetHandle(), M_CURRENT_STORE_TRACKING_CHANGES, payload, length);
            Deliver(strip.GetHandle(), M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, nullptr, 0);
        }
        break;
    }
}

void CheckStatusSetsBack(tStrip& strip)
{
    const sSnapshot before(strip);
    cJVNetMessage status;
    status.AppendDataBufferUBYTE(tStrip::kStatusVersion);
    for (const sCustomMIDIMessage& message : before.mMessages)
    {
        if (message.mLength > sCustomMIDIMessage::kMaximumLength)
        {
            Fail("a stored setting is longer than 15 bytes");
        }
        status.AppendDataBufferUBYTE(message.mLength);
        status.AppendDataBufferUBYTES(message.mBytes, message.mLength);
    }
    for (const bool local : before.mLocals)
    {
        status.AppendDataBufferUBYTE(local ? 1 : 0);
    }
    Deliver(strip.GetHandle(), M_ALL_SET_CURRENT_STORE, status.GetDataBuffer(), status.GetLength());
    if (!sSnapshot(strip).SameSettings(before))
    {
        Fail("the strip's own status changed it");
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    nFuzz::StartRegistry(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static nFuzz::cRunStorage runStorage("MIDIStripsFuzz.sram", 0x1000);
    cNonVolatileStorageManager& storage = runStorage.Fresh();
    auto manager = std::make_unique<cSurfaceMIDIManager>();
    auto strip = MakeStrip(storage);
    gRegistryRouter->SyscallPoll();
    nFuzz::ForEachRecord<2>(data, size, 0,
                            [&](const uint8_t* header, const uint8_t* payload, size_t length)
                            { Record(*manager, *strip, header[0], payload, length); });
    CheckStatusSetsBack(*strip);

    const sSnapshot kept(*strip);
    strip.reset();
    gRegistryRouter->SyscallPoll();
    runStorage.Rewound();
    strip = MakeStrip(storage);
    if (!sSnapshot(*strip).SameSettings(kept))
    {
        Fail("a restart on the same storage found other settings");
    }
    strip.reset();
    manager.reset();
    gRegistryRouter->SyscallPoll();
    return 0;
}
