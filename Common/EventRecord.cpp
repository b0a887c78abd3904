/*
 * Converts event records between memory, the byte form sent in messages and a line of text.
 * Packing and unpacking share one table of offsets and return the position after the event, or 0
 * when it does not fit, so that events can follow one another in a message. The two stream
 * operators share the separator and the date format, and the escaping keeps separators inside a
 * text from splitting the line.
 */
#include "Common/EventRecord.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"

#include <QLocale>
#include <QTextStream>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace
{
const QString kSeparator = QStringLiteral(" :: ");
const QString kDateTimeFormat = QStringLiteral("ddd MMM d yyyy hh:mm:ss.zzz");

// Not 2^32: the sender splits the day number by this divisor, so every real day has a high part of 0.
constexpr quint64 kDayDivisor = 0xFFFFFFFFu;
// The largest Julian day that QDate accepts.
constexpr quint64 kLargestDayNumber = 784354017364ull;

// Offsets of the message form from the start of the event.
constexpr int kDateHighOffset = 0;
constexpr int kDateLowOffset = 4;
constexpr int kMillisecondsOffset = 8;
constexpr int kLevelOffset = 12;
constexpr int kCodeOffset = 13;
constexpr int kNumberOffset = 17;
constexpr int kTextLengthOffset = 21;
constexpr int kTextOffset = 23;
static_assert(kTextOffset + 1 == sTraceEvent::kPackedFixedLength, "the text and its NUL close the event");

QString LineText(const char* text)
{
    QString line = QString::fromUtf8(text);
    // Line breaks go before the escaping, since the spaces put in their place can form a
    // separator: two colons between two line breaks become " :: ", which is then escaped.
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return EscapeEventlogCharacters(line);
}

QDateTime DateTimeFromMessage(ULONG high, ULONG low, ULONG milliseconds)
{
    const quint64 day = quint64(high) * kDayDivisor + quint64(low);
    // The sum above can't overflow 64 bits. The limit also catches the packed form of an invalid
    // date, 0x80000000 twice, which gives 2^63 and so comes back as an invalid date.
    if (day > kLargestDayNumber)
    {
        return QDateTime();
    }
    // The message carries no zone: the sender's wall-clock reading is taken as local time here.
    return QDateTime(QDate::fromJulianDay(qint64(day)), QTime::fromMSecsSinceStartOfDay(int(milliseconds)),
                     Qt::LocalTime);
}
} // namespace

sTraceEvent::sTraceEvent()
    : mLevel(EventLogger::EVENT_LOG_HISTORY)
    , mCode(0)
    , mNumber(0)
{
    mText[0] = '\0';
}

void sTraceEvent::SetText(const char* text)
{
    // strnlen reads no further than the limit. Null gives an empty text, and memcpy must not get a
    // null pointer even for length 0.
    const size_t length = text != nullptr ? strnlen(text, kMaximumTextLength) : 0;
    memcpy(mText, text != nullptr ? text : "", length);
    mText[length] = '\0';
}

void sTraceEvent::SetText(const QByteArray& text)
{
    const size_t length = std::min<size_t>(size_t(text.size()), kMaximumTextLength);
    memcpy(mText, text.constData(), length);
    mText[length] = '\0';
}

UWORD sTraceEvent::PackJVNetMessageLength() const
{
    return UWORD(kPackedFixedLength + strlen(mText));
}

UWORD sTraceEvent::PackJVNetMessage(cJVNetMessage& message, UWORD offset) const
{
    const UWORD length = UWORD(strlen(mText));
    if (int(offset) + kPackedFixedLength + length > int(message.GetLength()))
    {
        DEBUG_ERR_TRACE("Event of %u bytes does not fit at offset %u of a message of %u bytes",
                        unsigned(kPackedFixedLength + length), unsigned(offset), unsigned(message.GetLength()));
        return 0;
    }
    // An invalid date's day number is the smallest qint64, which splits into 0x80000000 twice.
    const quint64 day = quint64(mDateTime.date().toJulianDay());
    const QTime time = mDateTime.time();
    message.SetDataBufferULONG(ULONG(day / kDayDivisor), offset + kDateHighOffset);
    message.SetDataBufferULONG(ULONG(day % kDayDivisor), offset + kDateLowOffset);
    message.SetDataBufferULONG(time.isValid() ? ULONG(time.msecsSinceStartOfDay()) : 0, offset + kMillisecondsOffset);
    message.SetDataBufferUBYTE(UBYTE(mLevel), offset + kLevelOffset);
    message.SetDataBufferSLONG(mCode, offset + kCodeOffset);
    message.SetDataBufferULONG(mNumber, offset + kNumberOffset);
    // The length leaves out the NUL but the returned offset counts it: at offset 3 with 5 bytes of
    // text, the next event starts at 3 + 24 + 5 = 32.
    message.SetDataBufferUWORD(length, offset + kTextLengthOffset);
    message.SetDataBufferString(mText, offset + kTextOffset);
    return UWORD(offset + kPackedFixedLength + length);
}

UWORD sTraceEvent::UnpackJVNetMessage(const cJVNetMessage& message, UWORD offset)
{
    // Negative when the offset lies past the end. The fixed part is checked first, since the text
    // length is read from it; on failure the event keeps its old values.
    const int available = int(message.GetLength()) - int(offset);
    if (available < kPackedFixedLength)
    {
        DEBUG_ERR_TRACE("Event at offset %u passes the end of a message of %u bytes", unsigned(offset),
                        unsigned(message.GetLength()));
        return 0;
    }
    const UWORD length = message.GetDataBufferUWORD(offset + kTextLengthOffset);
    if (available < kPackedFixedLength + length)
    {
        DEBUG_ERR_TRACE("Event text of %u bytes at offset %u passes the end of a message of %u bytes",
                        unsigned(length), unsigned(offset), unsigned(message.GetLength()));
        return 0;
    }
    mDateTime = DateTimeFromMessage(message.GetDataBufferULONG(offset + kDateHighOffset),
                                    message.GetDataBufferULONG(offset + kDateLowOffset),
                                    message.GetDataBufferULONG(offset + kMillisecondsOffset));
    mLevel = EventLogger::eEventLogLevel(message.GetDataBufferUBYTE(offset + kLevelOffset));
    mCode = message.GetDataBufferSLONG(offset + kCodeOffset);
    mNumber = message.GetDataBufferULONG(offset + kNumberOffset);
    // A longer text is cut to fit mText, but the returned offset uses the length sent, so the next
    // event is still found.
    const size_t copied = std::min<size_t>(length, kMaximumTextLength);
    memcpy(mText, message.GetDataBuffer() + offset + kTextOffset, copied);
    mText[copied] = '\0';
    return UWORD(offset + kPackedFixedLength + length);
}

QString EscapeEventlogCharacters(QString text)
{
    // The ampersand goes first, or the one in &delim; would be escaped too. "a & b :: c" becomes
    // "a &amp; b&delim;c".
    text.replace(QStringLiteral("&"), QStringLiteral("&amp;"));
    text.replace(kSeparator, QStringLiteral("&delim;"));
    return text;
}

QString UnescapeEventlogCharacters(QString text)
{
    // Undone in the reverse order: a text that held &delim; itself is stored as &amp;delim; and
    // would otherwise turn into a separator.
    text.replace(QStringLiteral("&delim;"), kSeparator);
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

QTextStream& operator<<(QTextStream& stream, const sTraceEvent& event)
{
    stream << QLocale::system().toString(event.mDateTime, kDateTimeFormat) << kSeparator << LineText(event.mText)
           << kSeparator << int(event.mLevel) << kSeparator << int(event.mCode) << '\n';
    stream.flush();
    return stream;
}

QTextStream& operator>>(QTextStream& stream, sTraceEvent& event)
{
    const QStringList parts = stream.readLine().split(kSeparator, Qt::KeepEmptyParts);
    // Lines of two or three fields are accepted, with level 0 and code -1 for what is absent. With
    // any other count the empty text marks the line as rejected, and the other fields keep their
    // old values.
    if (parts.size() < 2 || parts.size() > 4)
    {
        event.mText[0] = '\0';
        return stream;
    }
    event.mDateTime = QLocale::system().toDateTime(parts[0], kDateTimeFormat);
    event.SetText(UnescapeEventlogCharacters(parts[1]).toLocal8Bit());
    event.mLevel = EventLogger::eEventLogLevel(parts.size() >= 3 ? parts[2].toInt() : 0);
    event.mCode = parts.size() == 4 ? parts[3].toInt() : -1;
    return stream;
}

void RegisterEventLogMetaTypes()
{
    // Several start-up paths call this; the first call registers and the others return. The names
    // match the spelling in the signals, by which Qt may look up a queued argument's type.
    static std::once_flag once;
    std::call_once(once, []
                   {
                       qRegisterMetaType<UWORD>("UWORD");
                       qRegisterMetaType<sTraceEvent>("sTraceEvent");
                       qRegisterMetaType<QList<sTraceEvent>>("QList<sTraceEvent>");
                   });
}
