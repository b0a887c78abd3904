// Arbitrary messages to an event-log client as its server would send them:
// new events, prior batches (synthesised ones too, so that the hold-back of
// events before the last batch is reached) and the server's answers.
//
// Input: a sequence of records. Each starts with a selector byte: bits 0..3
// the method (0x1000 + it), bit 4 a prior batch made of the payload instead
// of the payload itself (byte 0 the last flag, byte 1 the count, then that
// many valid events whose texts and values come from the rest); then a length
// byte n and n bytes of payload, cut short by the end of the input.
//
// Every event passed on holds a terminated text, a batch passes on no more
// events than it counts. The
// sanitizers watch the rest.
#include "Common/EventRecord.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "TouchScreen/Core/EventLogClient.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
void Fail(const char* what)
{
    nFuzz::Fail("TouchScreenEventLogClientMessagesFuzz", what);
}

void CheckText(const sTraceEvent& event)
{
    if (memchr(event.mText, '\0', sizeof(event.mText)) == nullptr)
    {
        Fail("an event's text is not terminated");
    }
}

// A prior batch from the payload: the flag, the count, then count events cut from the rest.
std::vector<UBYTE> Batch(const uint8_t* payload, size_t length)
{
    cJVNetMessage message(cEventLogClient::kPriorBatchHeaderLength);
    const UBYTE count = length > 1 ? UBYTE(payload[1] & 0x07) : 0;
    message.SetDataBufferUBYTE(length > 0 ? UBYTE(payload[0] & 1) : 0, 0);
    message.SetDataBufferUWORD(count, 1);
    for (UBYTE index = 0; index < count; ++index)
    {
        sTraceEvent event;
        const size_t start = std::min<size_t>(2 + index, length);
        char text[8] = {};
        memcpy(text, payload + start, std::min<size_t>(sizeof(text) - 1, length - start));
        event.SetText(text);
        event.mNumber = start < length ? ULONG(SLONG(int8_t(payload[start]))) : 0;
        event.mLevel = EventLogger::EVENT_LOG_NOTIFICATION;
        const UWORD offset = message.GetLength();
        message.SetLength(UWORD(offset + event.PackJVNetMessageLength()));
        event.PackJVNetMessage(message, offset);
    }
    return std::vector<UBYTE>(message.GetDataBuffer(), message.GetDataBuffer() + message.GetLength());
}

cEventLogClient* gClient = nullptr;
int gEvents = 0;
int gDeclared = 0;
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        cSyscallMessagesPollLocker pollLock;
        gClient = new cEventLogClient("Fuzz Event Log Client");
    }
    QObject::connect(gClient, &cEventLogClient::EventOccurred, [](const sTraceEvent& event) {
        CheckText(event);
        ++gEvents;
    });
    QObject::connect(gClient, &cEventLogClient::PriorEventsOccurred, [](const QList<sTraceEvent>& events, bool) {
        for (const sTraceEvent& event : events)
        {
            CheckText(event);
        }
        if (events.size() > gDeclared)
        {
            Fail("a batch passed on more events than it counts");
        }
    });
    std::vector<UBYTE> received;
    nFuzz::ForEachRecord<2>(data, size, 0, [&](const uint8_t* header, const uint8_t* payload, size_t length) {
        const UWORD method = UWORD(0x1000 + (header[0] & 0x0F));
        const std::vector<UBYTE> bytes =
            (header[0] & 0x10) != 0 ? Batch(payload, length) : std::vector<UBYTE>(payload, payload + length);
        gDeclared = bytes.size() >= 3 ? (bytes[1] << 8 | bytes[2]) : 0;
        nFuzz::CallEntrypoint(*gClient, 77, method, bytes.data(), bytes.size());
    });
    {
        cSyscallMessagesPollLocker pollLock;
        delete gClient;
        gClient = nullptr;
    }
    QCoreApplication::processEvents();
    return 0;
}
