// The event record's text line and message form, read back by the same code
// that writes them, and the lines and messages other writers may hand it.
#include "Common/EventRecord.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QTextStream>

#include <cstring>
#include <string>

namespace
{
// Checks the two forms an event record can take outside memory: a text line of date, text, level
// and code, and a binary message that also carries the number. MakeEvent, WriteLine and ReadLine
// build an event and take it through the line form, while HandMadeEvent lays out message bytes
// directly, so that lengths and dates the packing code would not produce can be tried. Beyond
// plain round trips, the tests pin down what happens to damaged input: a line falls back to
// default fields, whereas a message that does not fit is refused whole and leaves the event as it
// was.
sTraceEvent MakeEvent(const char* text, EventLogger::eEventLogLevel level, SLONG code)
{
    sTraceEvent event;
    event.mDateTime = QDateTime(QDate(2026, 12, 17), QTime(10, 46, 50, 123), Qt::LocalTime);
    event.SetText(text);
    event.mLevel = level;
    event.mCode = code;
    return event;
}

QString WriteLine(const sTraceEvent& event)
{
    QString line;
    QTextStream stream(&line);
    stream << event;
    return line;
}

sTraceEvent ReadLine(const QString& line)
{
    // The stream needs a string it may modify, so it works on a copy of the constant argument.
    QString copy = line;
    QTextStream stream(&copy);
    sTraceEvent event;
    stream >> event;
    return event;
}

struct sLineCase
{
    const char* mText;
    EventLogger::eEventLogLevel mLevel;
    SLONG mCode;
};

// GoogleTest finds this by argument type when it names a failing case, so it has to stay in the
// namespace of sLineCase.
void PrintTo(const sLineCase& lineCase, std::ostream* out)
{
    *out << '"' << lineCase.mText << '"';
}

class cLineRoundTrip : public ::testing::TestWithParam<sLineCase>
{
};

TEST_P(cLineRoundTrip, ReadsBackWhatWasWrittenInOneLineOfThreeSeparators)
{
    const sTraceEvent written = MakeEvent(GetParam().mText, GetParam().mLevel, GetParam().mCode);
    const QString line = WriteLine(written);

    // Four fields need exactly three separators. For the text "a :: b" this holds only because the
    // separator inside it is escaped on writing.
    EXPECT_EQ(line.count(QStringLiteral(" :: ")), 3) << line.toStdString();
    EXPECT_EQ(line.count(QLatin1Char('\n')), 1);
    EXPECT_TRUE(line.endsWith(QLatin1Char('\n')));
    const sTraceEvent read = ReadLine(line);
    EXPECT_STREQ(read.mText, GetParam().mText);
    EXPECT_EQ(read.mLevel, GetParam().mLevel);
    EXPECT_EQ(read.mCode, GetParam().mCode);
    // Equality includes the 123 milliseconds, so the line's date format must keep them.
    EXPECT_EQ(read.mDateTime, written.mDateTime);
}

// The texts include separators and the escape sequences themselves, which must come back
// literally. The codes include both ends of the 32-bit range; the lowest is written as a
// subtraction because 2147483648 does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Texts, cLineRoundTrip,
    ::testing::Values(sLineCase{"System Started", EventLogger::EVENT_LOG_EVENT, -1},
                      sLineCase{"a :: b", EventLogger::EVENT_LOG_ERROR, -1},
                      sLineCase{"&", EventLogger::EVENT_LOG_HISTORY, 0},
                      sLineCase{"&amp;", EventLogger::EVENT_LOG_NOTIFICATION, 7},
                      sLineCase{"&delim;", EventLogger::EVENT_LOG_EXPLICIT_ERROR, -1},
                      sLineCase{" :: &delim; &amp; :: & :: x", EventLogger::EVENT_LOG_ERROR, 2147483647},
                      sLineCase{"ERROR: x=5\t(file:///src/a.cpp:12:)", EventLogger::EVENT_LOG_ERROR, -1},
                      sLineCase{"", EventLogger::EVENT_LOG_EVENT, -2147483647 - 1}));

TEST(EventRecordLine, LineBreaksInTheTextAreWrittenAsSpaces)
{
    // Each break character becomes one space of its own, so "\r\n" reads back as two. The change
    // is not undone on reading; it keeps an event on one line.
    const struct
    {
        const char* mText;
        const char* mRead;
    } cases[] = {{"one\ntwo", "one two"}, {"a\r\nb", "a  b"}, {"\rstart", " start"}, {"end\n", "end "}};
    for (const auto& lineCase : cases)
    {
        const QString line = WriteLine(MakeEvent(lineCase.mText, EventLogger::EVENT_LOG_ERROR, -1));
        EXPECT_EQ(line.count(QLatin1Char('\n')), 1) << lineCase.mText;
        EXPECT_EQ(line.count(QLatin1Char('\r')), 0) << lineCase.mText;
        EXPECT_STREQ(ReadLine(line).mText, lineCase.mRead);
    }
}

TEST(EventRecordLine, ExampleLineReadsAsItsFields)
{
    // Day and month names depend on the system locale, so the date is formatted here rather than
    // spelled out.
    const QString date = QLocale::system().toString(QDateTime(QDate(2026, 12, 17), QTime(10, 46, 50, 123)),
                                                    QStringLiteral("ddd MMM d yyyy hh:mm:ss.zzz"));
    const sTraceEvent event = ReadLine(date + QStringLiteral(" :: System Started :: 3 :: -1"));
    EXPECT_EQ(event.mDateTime, QDateTime(QDate(2026, 12, 17), QTime(10, 46, 50, 123)));
    EXPECT_STREQ(event.mText, "System Started");
    EXPECT_EQ(event.mLevel, EventLogger::EVENT_LOG_EVENT);
    EXPECT_EQ(event.mCode, -1);
}

// One line and the fields expected from it. The word DATE in mLine stands for a valid date that
// the test fills in.
struct sPartialLineCase
{
    const char* mLine;
    bool mDateValid;
    const char* mText;
    SLONG mLevel;
    SLONG mCode;
};

void PrintTo(const sPartialLineCase& lineCase, std::ostream* out)
{
    *out << '"' << lineCase.mLine << '"';
}

class cPartialLine : public ::testing::TestWithParam<sPartialLineCase>
{
};

TEST_P(cPartialLine, FieldsTheLineLacksTakeTheirDefaults)
{
    const QString date = QLocale::system().toString(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 6)),
                                                    QStringLiteral("ddd MMM d yyyy hh:mm:ss.zzz"));
    const QString line = QString::fromUtf8(GetParam().mLine).replace(QStringLiteral("DATE"), date);
    const sTraceEvent event = ReadLine(line);
    EXPECT_EQ(event.mDateTime.isValid(), GetParam().mDateValid) << GetParam().mLine;
    EXPECT_STREQ(event.mText, GetParam().mText);
    EXPECT_EQ(SLONG(event.mLevel), GetParam().mLevel);
    EXPECT_EQ(event.mCode, GetParam().mCode);
    EXPECT_EQ(event.mNumber, 0u);
}

// A line of two to four fields is used: a missing level reads as 0, a missing code as -1, and a
// field that is not a number as 0. An unreadable date leaves the other fields intact. With one
// field or five, the whole line is ignored, even its valid date, and the event keeps its initial
// values, where the code is 0.
INSTANTIATE_TEST_SUITE_P(
    Lines, cPartialLine,
    ::testing::Values(sPartialLineCase{"DATE :: only text", true, "only text", 0, -1},
                      sPartialLineCase{"DATE :: text and level :: 2", true, "text and level", 2, -1},
                      sPartialLineCase{"", false, "", 0, 0},
                      sPartialLineCase{"no separator at all", false, "", 0, 0},
                      sPartialLineCase{"DATE :: a :: 1 :: 2 :: 3", false, "", 0, 0},
                      sPartialLineCase{"Jeu. Déc. 17 2026 10:46:50.123 :: other locale :: 4 :: 9", false,
                                       "other locale", 4, 9},
                      sPartialLineCase{"DATE :: not numbers :: x :: y", true, "not numbers", 0, 0},
                      sPartialLineCase{" :: no date :: 1 :: -1", false, "no date", 1, -1}));

TEST(EventRecordLine, NumberIsNotPartOfTheLine)
{
    sTraceEvent written = MakeEvent("numbered", EventLogger::EVENT_LOG_EVENT, -1);
    // A value whose digits appear nowhere else in the line, so finding it would prove that the
    // number was written.
    written.mNumber = 424242;
    const QString line = WriteLine(written);
    EXPECT_FALSE(line.contains(QStringLiteral("424242")));
    EXPECT_EQ(ReadLine(line).mNumber, 0u);
}

TEST(EventRecordLine, LongerTextIsCutAt511Bytes)
{
    // The limit applies both when the text is set directly and when it is read from a line.
    const std::string longText(700, 'x');
    sTraceEvent event;
    event.SetText(longText.c_str());
    EXPECT_EQ(strlen(event.mText), 511u);
    const std::string longLine = "x :: " + longText + " :: 1 :: 1";
    EXPECT_EQ(strlen(ReadLine(QString::fromStdString(longLine)).mText), 511u);
}

TEST(EventRecordEscape, ReplacesInOrderWithoutRescanning)
{
    // Escaping treats "&" before the separator; the other way round, the "&" of a fresh "&delim;"
    // would be escaped again. Unescaping must not look at its own results: "&amp;delim;" has to
    // give "&delim;" and not go on to " :: ".
    const struct
    {
        const char* mPlain;
        const char* mEscaped;
    } cases[] = {{"a & b", "a &amp; b"},
                 {"a :: b", "a&delim;b"},
                 {"&delim;", "&amp;delim;"},
                 {"&amp;", "&amp;amp;"},
                 {" ::  :: ", "&delim;&delim;"},
                 {"a  :: b", "a &delim;b"},
                 {"", ""}};
    for (const auto& escapeCase : cases)
    {
        EXPECT_EQ(EscapeEventlogCharacters(QString::fromUtf8(escapeCase.mPlain)).toStdString(),
                  escapeCase.mEscaped);
        EXPECT_EQ(UnescapeEventlogCharacters(QString::fromUtf8(escapeCase.mEscaped)).toStdString(),
                  escapeCase.mPlain);
    }
}

// The message tests write at an offset so that the event's own offsets are checked, not the message's.
constexpr UWORD kOffset = 5;

TEST(EventRecordMessage, RoundTripsEveryFieldAndReturnsTheOffsetBehind)
{
    sTraceEvent written = MakeEvent("Message & :: text", EventLogger::EVENT_LOG_EXPLICIT_ERROR, -123456);
    // Wraps to a value near the top of the unsigned range, so a number cut short on the way would
    // show.
    written.mNumber = ULONG(-3);
    // The fixed 24 bytes are 12 for date and time, 1 for the level, 4 each for code and number, 2
    // for the text length and 1 for the closing zero.
    ASSERT_EQ(written.PackJVNetMessageLength(), 24 + strlen(written.mText));
    // The 17 text bytes make 41 in all, and 46 with the offset. The message has exactly that size,
    // so the returned offset must equal its length.
    cJVNetMessage message(UWORD(kOffset + written.PackJVNetMessageLength()));
    ASSERT_EQ(written.PackJVNetMessage(message, kOffset), message.GetLength());

    sTraceEvent read;
    EXPECT_EQ(read.UnpackJVNetMessage(message, kOffset), message.GetLength());
    EXPECT_EQ(read.mDateTime, written.mDateTime);
    EXPECT_STREQ(read.mText, written.mText);
    EXPECT_EQ(read.mLevel, written.mLevel);
    EXPECT_EQ(read.mCode, written.mCode);
    EXPECT_EQ(SLONG(read.mNumber), -3);
    // The day number takes two 32-bit words, the high one first, and is followed by the
    // milliseconds since midnight.
    EXPECT_EQ(message.GetDataBufferULONG(kOffset), 0u);
    EXPECT_EQ(message.GetDataBufferULONG(kOffset + 4), ULONG(written.mDateTime.date().toJulianDay()));
    EXPECT_EQ(message.GetDataBufferULONG(kOffset + 8), ULONG(written.mDateTime.time().msecsSinceStartOfDay()));
    // The length leaves out the closing zero. The text is sent as it is, without the escapes of
    // the line form.
    EXPECT_EQ(message.GetDataBufferUWORD(kOffset + 21), strlen(written.mText));
    EXPECT_EQ(message.GetDataBufferUBYTE(message.GetLength() - 1), 0);
}

TEST(EventRecordMessage, InvalidDateTravelsAsInvalid)
{
    sTraceEvent written = MakeEvent("no date", EventLogger::EVENT_LOG_EVENT, -1);
    written.mDateTime = QDateTime();
    cJVNetMessage message(written.PackJVNetMessageLength());
    ASSERT_EQ(written.PackJVNetMessage(message, 0), message.GetLength());
    // An invalid date is marked by this value in both day words, with a time of 0.
    EXPECT_EQ(message.GetDataBufferULONG(0), 0x80000000u);
    EXPECT_EQ(message.GetDataBufferULONG(4), 0x80000000u);
    EXPECT_EQ(message.GetDataBufferULONG(8), 0u);

    // Starts from a valid date, so the test fails if unpacking merely leaves the old one in place.
    sTraceEvent read = MakeEvent("before", EventLogger::EVENT_LOG_EVENT, -1);
    EXPECT_EQ(read.UnpackJVNetMessage(message, 0), message.GetLength());
    EXPECT_FALSE(read.mDateTime.isValid());
    EXPECT_STREQ(read.mText, "no date");
}

// A sender's message written by hand: level byte, code, number, text length n and the text bytes.
cJVNetMessage HandMadeEvent(UWORD declaredLength, UWORD bytesPresent, ULONG dayHigh = 0, ULONG dayLow = 2461392)
{
    // The size follows the bytes really present, while the length field below takes
    // declaredLength, so the two can be made to disagree.
    cJVNetMessage message(UWORD(24 + bytesPresent));
    message.SetDataBufferULONG(dayHigh, 0);
    message.SetDataBufferULONG(dayLow, 4);
    message.SetDataBufferULONG(0, 8);
    // Lies outside the named levels, to show that unpacking passes the byte on unchanged.
    message.SetDataBufferUBYTE(200, 12);
    message.SetDataBufferSLONG(-1, 13);
    message.SetDataBufferULONG(9, 17);
    message.SetDataBufferUWORD(declaredLength, 21);
    memset(message.GetDataBuffer() + 23, 'y', bytesPresent);
    message.SetDataBufferUBYTE(0, 23 + bytesPresent);
    return message;
}

TEST(EventRecordMessage, TextAbove511BytesIsCutButSkippedWhole)
{
    const cJVNetMessage message = HandMadeEvent(600, 600);
    sTraceEvent read;
    // The result is 24 + 600, not 24 + 511: whatever follows the event is found behind the full
    // text, although only part of it is kept.
    EXPECT_EQ(read.UnpackJVNetMessage(message, 0), 624);
    EXPECT_EQ(strlen(read.mText), 511u);
    EXPECT_EQ(read.mLevel, 200);
    EXPECT_EQ(read.mNumber, 9u);
}

TEST(EventRecordMessage, DayNumberBeyondTheDateRangeReadsAsInvalid)
{
    sTraceEvent read;
    // 183 in the high word means day 785979015168, more than a QDate can hold. Only the date is
    // lost; the event still counts its 27 bytes.
    ASSERT_EQ(read.UnpackJVNetMessage(HandMadeEvent(3, 3, 183, 0), 0), 27);
    EXPECT_FALSE(read.mDateTime.isValid());
    ASSERT_EQ(read.UnpackJVNetMessage(HandMadeEvent(3, 3, 0, 2461392), 0), 27);
    EXPECT_EQ(read.mDateTime.date(), QDate(2026, 12, 17));
    EXPECT_EQ(read.mDateTime.time(), QTime(0, 0));
}

TEST(EventRecordMessage, EventPassingTheMessageEndIsRefusedWithATrace)
{
    cRecordingEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    // The first case needs 124 bytes of a message of 74, the second 25 of 24. An offset of 1
    // shifts all fields by a byte, and 30 starts behind the end. For 0xFFFF the sum is 65559,
    // which in 16 bits would wrap to 23 and seem to fit, so the check needs a wider type.
    const struct
    {
        UWORD mDeclared;
        UWORD mPresent;
        UWORD mOffset;
    } cases[] = {{100, 50, 0}, {1, 0, 0}, {3, 3, 1}, {0, 0, 30}, {0xFFFF, 10, 0}};
    for (const auto& refusal : cases)
    {
        const cJVNetMessage message = HandMadeEvent(refusal.mDeclared, refusal.mPresent);
        sTraceEvent read = MakeEvent("untouched", EventLogger::EVENT_LOG_EVENT, 5);
        EXPECT_EQ(read.UnpackJVNetMessage(message, refusal.mOffset), 0) << refusal.mDeclared;
        // A refusal must come before any field is stored.
        EXPECT_STREQ(read.mText, "untouched");
        EXPECT_EQ(read.mCode, 5);
    }
    // A message too short for the fixed part.
    sTraceEvent read;
    EXPECT_EQ(read.UnpackJVNetMessage(cJVNetMessage(10), 0), 0);
    // The recording logger is a local object, so it is taken out before it goes away.
    cEventLoggerInterface::SetInstance(nullptr);
    // Five cases from the table and the short message give one trace each.
    EXPECT_EQ(logger.Count("passes the end of a message"), 6u);
}

TEST(EventRecordMessage, PackIntoAShortMessageWritesNothing)
{
    cRecordingEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    const sTraceEvent event = MakeEvent("twelve bytes", EventLogger::EVENT_LOG_EVENT, -1);
    // One byte short: the event needs 24 + 12 = 36 and gets 35.
    cJVNetMessage message(UWORD(event.PackJVNetMessageLength() - 1));
    // The first packed byte would be 0, so a filled buffer makes even a partial write visible.
    memset(message.GetDataBuffer(), 0xAA, message.GetLength());
    EXPECT_EQ(event.PackJVNetMessage(message, 0), 0);
    EXPECT_EQ(message.GetDataBufferUBYTE(0), 0xAA);
    cEventLoggerInterface::SetInstance(nullptr);
    EXPECT_TRUE(logger.HasErrorContaining("does not fit"));
}

TEST(EventRecordMetaTypes, RegisteredOnceUnderTheirNames)
{
    RegisterEventLogMetaTypes();
    // The second call must change nothing. Qt looks types up by these names when it queues a
    // signal to another thread.
    RegisterEventLogMetaTypes();
    EXPECT_EQ(QMetaType::type("sTraceEvent"), qMetaTypeId<sTraceEvent>());
    EXPECT_EQ(QMetaType::type("QList<sTraceEvent>"), qMetaTypeId<QList<sTraceEvent>>());
    EXPECT_EQ(QMetaType::type("UWORD"), qMetaTypeId<UWORD>());
}
} // namespace
