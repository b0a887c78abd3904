// Arbitrary bytes into the two readers of outside event records: the log line
// reader (files left by earlier runs or copied in) and the message form
// (events from another unit).
//
// Input: byte 0 chooses in its low bit the reader: 0 reads the rest as log
// text, line by line; 1 reads the rest as a message of events packed one after
// another. Every record read must hold a terminated text of at most 511 bytes;
// every unpack must end within the message or refuse with 0; an event read
// from a message must pack and unpack to the same fields. A difference aborts;
// the sanitizers watch the rest.
//
// OSTRAND_WRITE_EVENT_RECORD_SEEDS=<folder> makes the target write its seed
// inputs there with the record's own writers, first thing.
#include "Common/EventRecord.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "tests/Support/SilentEventLogger.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
void Fail(const char* what)
{
    fprintf(stderr, "EventRecordFuzz: %s\n", what);
    abort();
}

void CheckText(const sTraceEvent& event)
{
    if (memchr(event.mText, '\0', sizeof(event.mText)) == nullptr)
    {
        Fail("a text is not terminated within its array");
    }
}

void ReadLines(const QByteArray& text)
{
    QByteArray bytes = text;
    QTextStream stream(&bytes, QIODevice::ReadOnly);
    while (!stream.atEnd())
    {
        sTraceEvent event;
        stream >> event;
        CheckText(event);
        // Whatever was read must be writable again.
        QString line;
        QTextStream out(&line);
        out << event;
        if (line.count(QLatin1Char('\n')) != 1)
        {
            Fail("a written event is not one line");
        }
    }
}

void CheckRepack(const sTraceEvent& event)
{
    cJVNetMessage message(event.PackJVNetMessageLength());
    if (event.PackJVNetMessage(message, 0) != message.GetLength())
    {
        Fail("an event read from a message does not pack again");
    }
    sTraceEvent again;
    if (again.UnpackJVNetMessage(message, 0) != message.GetLength() || strcmp(again.mText, event.mText) != 0 ||
        again.mLevel != event.mLevel || again.mCode != event.mCode || again.mNumber != event.mNumber)
    {
        Fail("an event does not survive packing and unpacking");
    }
}

void ReadMessage(const uint8_t* data, size_t size)
{
    const UWORD length = UWORD(std::min<size_t>(size, cJVNetMessage::kMaximumLength));
    if (length == 0)
    {
        return;
    }
    cJVNetMessage message(length);
    memcpy(message.GetDataBuffer(), data, length);
    UWORD offset = 0;
    while (offset < length)
    {
        sTraceEvent event;
        const UWORD next = event.UnpackJVNetMessage(message, offset);
        if (next == 0)
        {
            return;
        }
        if (next <= offset || next > length)
        {
            Fail("an unpack ended outside the message");
        }
        CheckText(event);
        CheckRepack(event);
        offset = next;
    }
}

sTraceEvent SeedEvent(const char* text, EventLogger::eEventLogLevel level, ULONG number)
{
    sTraceEvent event;
    event.mDateTime = QDateTime(QDate(2026, 12, 17), QTime(10, 46, 50, 123));
    event.SetText(text);
    event.mLevel = level;
    event.mCode = -1;
    event.mNumber = number;
    return event;
}

void WriteSeed(const QString& folder, const char* name, char mode, const QByteArray& bytes)
{
    QFile file(QDir(folder).filePath(QString::fromLatin1(name)));
    if (file.open(QIODevice::WriteOnly))
    {
        file.write(QByteArray(1, mode) + bytes);
    }
}

void WriteSeeds(const QString& folder)
{
    QDir().mkpath(folder);
    const sTraceEvent events[] = {SeedEvent("System Started", EventLogger::EVENT_LOG_EVENT, 0),
                                  SeedEvent("a :: b & &amp; &delim;", EventLogger::EVENT_LOG_ERROR, 1),
                                  SeedEvent("", EventLogger::EVENT_LOG_EXPLICIT_ERROR, ULONG(-1))};
    QByteArray lines;
    {
        QTextStream stream(&lines, QIODevice::WriteOnly);
        for (const sTraceEvent& event : events)
        {
            stream << event;
        }
        stream << "no separator\n\nDate only :: text\n";
    }
    WriteSeed(folder, "lines", 0, lines);

    UWORD length = 0;
    for (const sTraceEvent& event : events)
    {
        length = UWORD(length + event.PackJVNetMessageLength());
    }
    cJVNetMessage message(length);
    UWORD offset = 0;
    for (const sTraceEvent& event : events)
    {
        offset = event.PackJVNetMessage(message, offset);
    }
    const QByteArray packed(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
    WriteSeed(folder, "message", 1, packed);
    WriteSeed(folder, "message-cut", 1, packed.left(packed.size() - 3));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static cSilentEventLogger logger;
    static const bool started = []
    {
        cEventLoggerInterface::SetInstance(&logger);
        const QByteArray seeds = qgetenv("OSTRAND_WRITE_EVENT_RECORD_SEEDS");
        if (!seeds.isEmpty())
        {
            WriteSeeds(QString::fromLocal8Bit(seeds));
        }
        return true;
    }();
    (void)started;
    if (size == 0)
    {
        return 0;
    }
    if ((data[0] & 1u) == 0)
    {
        ReadLines(QByteArray(reinterpret_cast<const char*>(data + 1), int(size - 1)));
    }
    else
    {
        ReadMessage(data + 1, size - 1);
    }
    return 0;
}
