// Arbitrary text through both line readers of the analyser's records, each
// line read once as an event and once as a task.
//
// A line that is refused must leave the record as it was; a line that is
// taken must give a record whose own written line reads back to the same
// record. A difference aborts; the sanitizers watch the rest.
#include "Common/Qt/ComplexSystemAnalyser.h"
#include "tests/Support/SilentEventLogger.h"

#include <QString>
#include <QTextStream>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
void Fail(const char* what)
{
    fprintf(stderr, "CSALineFuzz: %s\n", what);
    abort();
}

void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

sCSALoggableEvent Sentinel(const sCSALoggableEvent*)
{
    sCSALoggableEvent event;
    event.mEvent = CSA_DO_WORK_REQUESTED;
    event.mThread = CSA_EVENT_LOGGER;
    event.mNanoSeconds = 0x5EED;
    event.mFlag = true;
    return event;
}

sCSALoggableTask Sentinel(const sCSALoggableTask*)
{
    sCSALoggableTask task;
    task.mTask = CSA_AMM_TICK;
    task.mThread = CSA_TCP_MIDI_SERVER;
    task.mNanoSeconds = 0x5EED;
    task.mEnd = true;
    task.mValue = 0xC0FFEE;
    task.mValue64 = -7;
    return task;
}

bool Same(const sCSALoggableEvent& a, const sCSALoggableEvent& b)
{
    return a.mEvent == b.mEvent && a.mThread == b.mThread && a.mNanoSeconds == b.mNanoSeconds &&
           a.mFlag == b.mFlag && a.mValid == b.mValid;
}

bool Same(const sCSALoggableTask& a, const sCSALoggableTask& b)
{
    return a.mTask == b.mTask && a.mThread == b.mThread && a.mNanoSeconds == b.mNanoSeconds && a.mEnd == b.mEnd &&
           a.mValue == b.mValue && a.mValue64 == b.mValue64 && a.mValid == b.mValid;
}

template <typename tRecord>
void ReadEveryLine(QString text)
{
    const tRecord sentinel = Sentinel(static_cast<const tRecord*>(nullptr));
    QTextStream stream(&text);
    while (!stream.atEnd())
    {
        tRecord record = sentinel;
        stream >> record;
        if (!record.mValid)
        {
            if (!Same(record, sentinel))
            {
                Fail("a refused line changed the record");
            }
            continue;
        }
        QString written;
        QTextStream out(&written);
        out << record;
        out.flush();
        if (written.count('\n') != 1 || !written.endsWith('\n'))
        {
            Fail("a record was not written as one line");
        }
        QTextStream in(&written);
        tRecord again = sentinel;
        in >> again;
        if (!Same(record, again))
        {
            Fail("a record did not survive its written line");
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static cSilentEventLogger logger;
    static bool started = false;
    if (!started)
    {
        cEventLoggerInterface::SetInstance(&logger);
        qInstallMessageHandler(&Quiet);
        started = true;
    }
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    ReadEveryLine<sCSALoggableEvent>(text);
    ReadEveryLine<sCSALoggableTask>(text);
    return 0;
}
