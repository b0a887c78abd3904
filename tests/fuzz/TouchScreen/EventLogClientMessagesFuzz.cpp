// Arbitrary messages to an event-log client as its server would send them:
// new events, prior batches (synthesised ones too, so that the hold-back of
// events before the last batch is reached), the server's answers and the
// parts of a log archive it was asked for.
//
// Input: a sequence of records. Each starts with a selector byte: bits 0..3
// the method (0x1000 + it), bit 4 a prior batch made of the payload instead
// of the payload itself (byte 0 the last flag, byte 1 the count, then that
// many valid events whose texts and values come from the rest), bit 5 an
// archive request made first (to a file in a temporary folder), bit 6 the
// record sent by another object than the server asked; then a length byte n
// and n bytes of payload, cut short by the end of the input.
//
// Every event passed on holds a terminated text, a batch passes on no more
// events than it counts, no request ends twice and the archive file never
// outgrows the client's cap. The sanitizers watch the rest.
#include "Common/EventRecord.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "TouchScreen/Core/EventLogClient.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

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
    const UBYTE count = length > 1 ? UBYTE(payload[1] & 0x07) : 0;
    std::vector<sTraceEvent> events(count);
    int total = cEventLogClient::kPriorBatchHeaderLength;
    for (UBYTE index = 0; index < count; ++index)
    {
        sTraceEvent& event = events[index];
        const size_t start = std::min<size_t>(2 + index, length);
        char text[8] = {};
        memcpy(text, payload + start, std::min<size_t>(sizeof(text) - 1, length - start));
        event.SetText(text);
        event.mNumber = start < length ? ULONG(SLONG(int8_t(payload[start]))) : 0;
        event.mLevel = EventLogger::EVENT_LOG_NOTIFICATION;
        total += event.PackJVNetMessageLength();
    }
    // The whole length first: growing a message does not keep what it held.
    cJVNetMessage message{UWORD(total)};
    message.SetDataBufferUBYTE(length > 0 ? UBYTE(payload[0] & 1) : 0, 0);
    message.SetDataBufferUWORD(count, 1);
    UWORD offset = cEventLogClient::kPriorBatchHeaderLength;
    for (const sTraceEvent& event : events)
    {
        offset = event.PackJVNetMessage(message, offset);
    }
    return std::vector<UBYTE>(message.GetDataBuffer(), message.GetDataBuffer() + message.GetLength());
}

constexpr UWORD kServer = 77;
constexpr UWORD kImpostor = 78;
QTemporaryDir* gFolder = nullptr;
int gRequests = 0;
int gEnded = 0;

cEventLogClient* gClient = nullptr;
int gEvents = 0;
int gDeclared = 0;
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    gFolder = new QTemporaryDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        cSyscallMessagesPollLocker pollLock;
        gClient = new cEventLogClient("Fuzz Event Log Client");
        // The server the archive requests go to.
        gClient->AddObjectToInformList(kLocalConnection, kServer, cEventLogClient::ARCHIVE_LOGS,
                                       cEventLogClient::ARCHIVE_LOGS, 0, 0, false);
    }
    gRequests = 0;
    gEnded = 0;
    const QString archive = gFolder->filePath("archive.tar.gz");
    QObject::connect(gClient, &cEventLogClient::EventLogsReceived, [&archive](bool ok) {
        if (++gEnded > gRequests)
        {
            Fail("an archive request ended more often than it was made");
        }
        if (!ok && QFileInfo::exists(archive))
        {
            Fail("a failed archive was left behind");
        }
    });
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
        if ((header[0] & 0x20) != 0)
        {
            ++gRequests;
            gClient->GetEventLogs(archive);
        }
        nFuzz::CallEntrypoint(*gClient, (header[0] & 0x40) != 0 ? kImpostor : kServer, method, bytes.data(),
                              bytes.size());
        if (QFileInfo(archive).size() > cEventLogClient::kMaximumArchiveBytes)
        {
            Fail("the archive outgrew its cap");
        }
    });
    {
        cSyscallMessagesPollLocker pollLock;
        delete gClient;
        gClient = nullptr;
    }
    QCoreApplication::processEvents();
    QFile::remove(archive);
    return 0;
}
