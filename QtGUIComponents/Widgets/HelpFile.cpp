/*
 * Turns one line of the help file into a record and back, and names the paths of the help and
 * version files. Reading goes through ReadLine, which cleans and decodes the raw bytes, then
 * ParseLine, which splits and scales them; FormatLine is the way back. Both directions share one
 * rounding function, so positions are rounded and limited alike.
 */
#include "QtGUIComponents/Widgets/HelpFile.h"

#include "Common/Misc/FileLocations.h"
#include "JVNet/Core/Trace.h"

#include <QIODevice>
#include <QStringList>

#include <cmath>
#include <limits>

namespace
{
const QChar kSeparator(QLatin1Char('|'));
const QString kLineFeedEscape = QStringLiteral("\\n");
// The text box reads it as the vertical bar it stands for.
const QString kSeparatorEntity = QStringLiteral("&#124;");

int Coordinate(const QString& field, double scale)
{
    bool number = false;
    // Whole decimal numbers only: "12.5" fails the conversion and so gives 0, not 12.
    const int value = field.toInt(&number, 10);
    return cHelpFile::ScaleCoordinate(number ? value : 0, scale);
}
} // namespace

QString cHelpFile::HelpFilePath()
{
    return cFileLocations::HelpDirectory() + QLatin1String(kHelpFileName);
}

QString cHelpFile::VersionFilePath()
{
    return cFileLocations::HelpDirectory() + QLatin1String(kVersionFileName);
}

bool cHelpFile::ReadLine(QIODevice& device, QString& line)
{
    if (device.atEnd())
    {
        return false;
    }
    QByteArray raw = device.readLine();
    // An empty line still brings its line feed, so no bytes at all before the end means a read
    // error.
    if (raw.isEmpty() && !device.atEnd())
    {
        return false;
    }
    raw = raw.trimmed();
    const int nul = raw.indexOf('\0');
    if (nul >= 0)
    {
        raw.truncate(nul);
    }
    line = QString::fromUtf8(raw);
    return true;
}

bool cHelpFile::ParseLine(const QString& line, double scale, sHelpFileLine& record)
{
    // Empty parts are kept so that "tag|1|2|3|4|" still counts six fields, with an empty text.
    const QStringList fields = line.split(kSeparator, Qt::KeepEmptyParts);
    if (fields.size() != kNumberOfFields)
    {
        DEBUG_ERR_TRACE("Wrong number of fields in line '%s'", qUtf8Printable(line));
        return false;
    }
    record.mTag = fields[0];
    record.mX = Coordinate(fields[1], scale);
    record.mY = Coordinate(fields[2], scale);
    record.mTargetX = Coordinate(fields[3], scale);
    record.mTargetY = Coordinate(fields[4], scale);
    record.mText = fields[5];
    record.mText.replace(kLineFeedEscape, QStringLiteral("\n"));
    return true;
}

bool cHelpFile::FormatLine(const sHelpFileLine& record, double scale, QString& line)
{
    if (!IsWritableTag(record.mTag))
    {
        DEBUG_ERR_TRACE("Help tag '%s' holds a vertical bar or a line break and cannot be saved",
                        qUtf8Printable(record.mTag));
        return false;
    }
    QString text = record.mText;
    text.remove(QLatin1Char('\r'));
    text.remove(QChar(0));
    // ParseLine does not turn the entity back, so a text read again holds "&#124;" itself.
    text.replace(kSeparator, kSeparatorEntity);
    text.replace(QLatin1Char('\n'), kLineFeedEscape);
    line = record.mTag + kSeparator + QString::number(UnscaleCoordinate(record.mX, scale)) + kSeparator +
           QString::number(UnscaleCoordinate(record.mY, scale)) + kSeparator +
           QString::number(UnscaleCoordinate(record.mTargetX, scale)) + kSeparator +
           QString::number(UnscaleCoordinate(record.mTargetY, scale)) + kSeparator + text + QLatin1Char('\n');
    return true;
}

bool cHelpFile::IsWritableTag(const QString& tag)
{
    return !tag.contains(kSeparator) && !tag.contains(QLatin1Char('\n')) && !tag.contains(QLatin1Char('\r')) &&
           !tag.contains(QChar(0));
}

int cHelpFile::ScaleCoordinate(double value, double scale)
{
    return RoundHalfUp(value * scale);
}

int cHelpFile::UnscaleCoordinate(double value, double scale)
{
    // A scale of 0 or less leaves the value undivided.
    return RoundHalfUp(scale > 0 ? value / scale : value);
}

int cHelpFile::RoundHalfUp(double value)
{
    // Halves go up, also below zero: 50.5 gives 51, and -2.5 gives -2.
    const double scaled = std::floor(value + 0.5);
    // A file may hold any number; beyond int the position is as far as a widget can go.
    if (!(scaled > double(std::numeric_limits<int>::min())))
    {
        // The test is negated so that NaN, which fails every comparison, ends here and never
        // reaches the cast.
        return std::numeric_limits<int>::min();
    }
    if (!(scaled < double(std::numeric_limits<int>::max())))
    {
        return std::numeric_limits<int>::max();
    }
    return int(scaled);
}
