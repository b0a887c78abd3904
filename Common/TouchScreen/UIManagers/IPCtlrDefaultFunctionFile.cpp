/*
 * Reads and writes one small number file. Read opens it, or has Write make it and tries once more,
 * then passes the bytes to Parse and the result through InRange; a value out of range is replaced
 * and written back. Write checks the range itself, so it can also be called directly with a new
 * value.
 */
#include "Common/TouchScreen/UIManagers/IPCtlrDefaultFunctionFile.h"

#include "JVNet/Core/Trace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace
{
// More than any number of these files needs; a longer first line is no number.
constexpr qint64 kLongestLine = 64;
// A longer file is no default-function file; it is not read.
constexpr qint64 kLongestFile = 4096;
} // namespace

bool nIPCtlrDefaultFunctionFile::Parse(const QByteArray& content, int& value)
{
    const int end = content.indexOf('\n');
    const QByteArray line = (end < 0 ? content : content.left(end)).trimmed();
    bool number = false;
    // An overlong line skips the conversion and leaves number false; toInt reports false too for
    // empty text and for a number too big for an int.
    value = line.size() <= kLongestLine ? line.toInt(&number, 10) : 0;
    if (!number)
    {
        value = 0;
    }
    return number;
}

bool nIPCtlrDefaultFunctionFile::InRange(const sFile& file, int value)
{
    // The cast turns -1 into the largest unsigned value, so one test refuses both ends.
    return unsigned(value) <= file.mLast;
}

bool nIPCtlrDefaultFunctionFile::Read(const sFile& file, int& value)
{
    const QString path = file.mPath();
    // Read as bytes: Parse ends the line itself, and a carriage return before it is a blank.
    QFile input(path);
    if (!input.open(QIODevice::ReadOnly))
    {
        Write(file, value);
        if (!input.open(QIODevice::ReadOnly))
        {
            DEBUG_ERR_TRACE("%s", file.mStillCannotOpenTrace);
            return false;
        }
    }
    const QByteArray content = input.size() <= kLongestFile ? input.read(kLongestFile) : QByteArray();
    input.close();
    if (!Parse(content, value))
    {
        DEBUG_ERR_TRACE("%s holds no number; read as 0", QFile::encodeName(path).constData());
    }
    // Zero passes this test for any mLast, so a file that holds no number gives 0 and is not
    // rewritten.
    if (!InRange(file, value))
    {
        DEBUG_ERR_TRACE("%s", file.mUnknownTrace);
        value = file.mRestored;
        Write(file, value);
    }
    return true;
}

bool nIPCtlrDefaultFunctionFile::Write(const sFile& file, int& value)
{
    if (!InRange(file, value))
    {
        DEBUG_ERR_TRACE("%s", file.mUnknownTrace);
        value = file.mRestored;
    }
    const QString path = file.mPath();
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir(folder).exists() && !QDir().mkpath(folder))
    {
        // Only traced: without the folder the open below fails and returns false.
        DEBUG_ERR_TRACE("Could not make the folder %s", QFile::encodeName(folder).constData());
    }
    QSaveFile output(path);
    if (!output.open(QIODevice::WriteOnly | QIODevice::Text))
    {
        DEBUG_ERR_TRACE("Could not open file %s", QFile::encodeName(path).constData());
        return false;
    }
    const QByteArray text = QByteArray::number(value);
    // Until commit succeeds the target is untouched; returning without it lets QSaveFile discard
    // its temporary file.
    if (output.write(text) != text.size() || !output.commit())
    {
        DEBUG_ERR_TRACE("Could not write file %s", QFile::encodeName(path).constData());
        return false;
    }
    return true;
}
