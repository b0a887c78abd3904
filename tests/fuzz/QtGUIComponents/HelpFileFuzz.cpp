// Arbitrary bytes as the help file "HelpBubbles.txt": read line by line as the help viewer reads
// it, each line parsed at scale 1 and 1.5, and every parsed line written back as the viewer saves it.
//
// Input: the file's bytes.
//
// No input may crash; a line read never holds a line feed or a NUL; a line written holds exactly
// six fields, one line feed at its end and no other line break or NUL, or is refused for its tag
// alone; and a written line read back and written again is the same line, with the same tag and
// coordinates at scale 1, so that saving a loaded file again changes nothing.
#include "QtGUIComponents/Widgets/HelpFile.h"

#include "JVNet/Core/EventLoggerInterface.h"

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
// Keeps the traces of bad lines out of the run's output.
class cQuietLogger : public cEventLoggerInterface
{
public:
    void EventLoggerReportEvent(const char*) override {}
    void EventLoggerReportNotification(const char*) override {}
    void EventLoggerReportHistory(const char*) override {}
    void EventLoggerReportErrorEvent(const char*) override {}
};

void Fail(const char* what, const QString& line)
{
    fprintf(stderr, "HelpFileFuzz: %s for \"%s\"\n", what, qUtf8Printable(line));
    abort();
}

void CheckWritten(const QString& line, const QString& source)
{
    if (line.count(QLatin1Char('|')) != cHelpFile::kNumberOfFields - 1 || !line.endsWith(QLatin1Char('\n')) ||
        line.count(QLatin1Char('\n')) != 1 || line.contains(QLatin1Char('\r')) || line.contains(QChar(0)))
    {
        Fail("a written line is not six fields on one line", source);
    }
}

// A written line as the viewer reads it back from the file.
QString ReadBack(const QString& written)
{
    QByteArray bytes = written.toUtf8();
    QBuffer file(&bytes);
    QString line;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text) || !cHelpFile::ReadLine(file, line) ||
        cHelpFile::ReadLine(file, line))
    {
        Fail("a written line does not read back as one line", written);
    }
    return line;
}

void CheckRoundTrip(const sHelpFileLine& record, const QString& source)
{
    QString first;
    if (!cHelpFile::FormatLine(record, 1.0, first))
    {
        if (cHelpFile::IsWritableTag(record.mTag))
        {
            Fail("a writable tag was refused", source);
        }
        return;
    }
    CheckWritten(first, source);
    sHelpFileLine again;
    if (!cHelpFile::ParseLine(ReadBack(first), 1.0, again))
    {
        Fail("a written line does not read back", source);
    }
    // The reader trims the line: white space in front of the tag goes with it.
    QString tag = record.mTag;
    while (!tag.isEmpty() && tag.front().unicode() < 0x80 && tag.front().isSpace())
    {
        tag.remove(0, 1);
    }
    if (again.mTag != tag || again.mX != record.mX || again.mY != record.mY ||
        again.mTargetX != record.mTargetX || again.mTargetY != record.mTargetY)
    {
        Fail("a written line reads back other fields", source);
    }
    QString second;
    QString third;
    sHelpFileLine last;
    if (!cHelpFile::FormatLine(again, 1.0, second) || !cHelpFile::ParseLine(ReadBack(second), 1.0, last) ||
        !cHelpFile::FormatLine(last, 1.0, third) || second != third)
    {
        Fail("saving a loaded line again changes it", source);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static cQuietLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    QBuffer file(&bytes);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        abort();
    }
    QString line;
    int lines = 0;
    while (cHelpFile::ReadLine(file, line))
    {
        if (++lines > int(size) + 1)
        {
            Fail("the reader does not end", line);
        }
        if (line.contains(QLatin1Char('\n')) || line.contains(QChar(0)))
        {
            Fail("a line read holds a line feed or a NUL", line);
        }
        if (line.isEmpty())
        {
            continue;
        }
        sHelpFileLine record;
        if (cHelpFile::ParseLine(line, 1.0, record))
        {
            CheckRoundTrip(record, line);
        }
        sHelpFileLine scaled;
        if (cHelpFile::ParseLine(line, 1.5, scaled))
        {
            QString written;
            if (cHelpFile::FormatLine(scaled, 1.5, written))
            {
                CheckWritten(written, line);
            }
        }
    }
    return 0;
}
