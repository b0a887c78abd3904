#pragma once

// One logged event, the value that every writer and reader of the event log
// passes on: the logger builds it on the reporting thread, the file logger
// writes and reads it as one text line, the event log server carries it in
// messages. A plain value with no lock; copied whole into queued signals and
// lists, so the meta types below must be registered before a queued
// connection carries it (RegisterEventLogMetaTypes, idempotent).
#include "JVNet/Core/Types.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>

class QTextStream;
class cJVNetMessage;

namespace EventLogger
{
// The kinds of event; the values travel as numbers in the line and the message.
enum eEventLogLevel : SLONG
{
    EVENT_LOG_HISTORY = 0,
    EVENT_LOG_NOTIFICATION = 1,
    EVENT_LOG_ERROR = 2,
    EVENT_LOG_EVENT = 3,
    EVENT_LOG_EXPLICIT_ERROR = 4,
};
} // namespace EventLogger

struct sTraceEvent
{
    static constexpr int kTextSize = 512;
    static constexpr int kMaximumTextLength = kTextSize - 1;
    // Bytes of the message form in front of the text, and the text's NUL.
    static constexpr UWORD kPackedFixedLength = 24;

    // A fresh record: invalid date, empty text, level 0, code 0, number 0.
    sTraceEvent();

    // Copies at most kMaximumTextLength bytes of text (null: empty) and terminates them.
    void SetText(const char* text);
    void SetText(const QByteArray& text);

    UWORD PackJVNetMessageLength() const;
    // Writes the message form at offset into a message already long enough;
    // the offset behind the event, or 0 with a trace when it does not fit.
    UWORD PackJVNetMessage(cJVNetMessage& message, UWORD offset) const;
    // Reads the message form at offset; the offset behind the event as the
    // sender wrote it (even when the text was cut to kMaximumTextLength), or 0
    // with a trace, the record unchanged, when the event passes the message's end.
    UWORD UnpackJVNetMessage(const cJVNetMessage& message, UWORD offset);

    QDateTime mDateTime;
    char mText[kTextSize];
    EventLogger::eEventLogLevel mLevel;
    SLONG mCode;
    // Signed in meaning: events read back from the log files count -n..-1.
    ULONG mNumber;
};

Q_DECLARE_METATYPE(sTraceEvent)

// "&" becomes "&amp;", then " :: " becomes "&delim;"; the reverse undoes it in the reverse order.
QString EscapeEventlogCharacters(QString text);
QString UnescapeEventlogCharacters(QString text);

// One line: date " :: " escaped text " :: " level " :: " code, then a newline
// and a flush. A CR or LF in the text is written as a space so that every
// event stays one line.
QTextStream& operator<<(QTextStream& stream, const sTraceEvent& event);
// Reads one line into a fresh record; fields the line does not give keep the record's values.
QTextStream& operator>>(QTextStream& stream, sTraceEvent& event);

// Registers "UWORD", "sTraceEvent" and "QList<sTraceEvent>"; any thread, any number of times.
void RegisterEventLogMetaTypes();
