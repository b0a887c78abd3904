/*
 * Reads and builds texts that start with a version line. ReadLive and ReadShowCopy differ in where
 * the bytes come from, but both end in Parse, which runs the body only when the version matches.
 */
#include "Surface/Core/VersionedTextFile.h"

#include "JVNet/Core/JVNetPendingFiles.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/Core/Types.h"
#include "Surface/Core/ShowManagement/ShowFolderFile.h"

#include <QTextStream>

namespace nVersionedTextFile
{
// An empty or non-numeric first line counts as version 0. Because of the one-byte read, a first
// line of 258 is taken as 2, so a version must lie within 0 to 255 to be matched again.
eReadResult Parse(const QByteArray& bytes, int version, const tBody& body)
{
    QByteArray copy = bytes;
    QTextStream stream(&copy, QIODevice::ReadOnly);
    // The version is read as one byte.
    if (int(UBYTE(stream.readLine().toInt())) != version)
    {
        return READ_OTHER_VERSION;
    }
    body(stream);
    return READ_DONE;
}

eReadResult ReadLive(const QString& path, int version, const tBody& body)
{
    QByteArray bytes;
    switch (cJVNetPendingFiles::ReadAhead(path, bytes))
    {
    case cJVNetPendingFiles::AHEAD_MISSING:
        return READ_MISSING;
    case cJVNetPendingFiles::AHEAD_UNREADABLE:
        DEBUG_ERR_TRACE("Could not open file %s", qPrintable(path));
        return READ_NOT_OPENED;
    case cJVNetPendingFiles::AHEAD_READ:
        break;
    }
    return Parse(bytes, version, body);
}

eReadResult ReadShowCopy(const QString& path, int version, const tBody& body)
{
    cShowFolderFile file(path);
    if (!file.exists())
    {
        return READ_MISSING;
    }
    if (!file.open(QIODevice::ReadOnly))
    {
        DEBUG_ERR_TRACE("Could not open file %s", qPrintable(path));
        return READ_NOT_OPENED;
    }
    return Parse(file.data(), version, body);
}

QByteArray Text(int version, const std::function<void(QTextStream&)>& body)
{
    QByteArray text;
    {
        // The inner scope ends the stream, which flushes its buffer into text before text is
        // returned.
        QTextStream stream(&text, QIODevice::WriteOnly);
        stream << version << '\n';
        body(stream);
    }
    return text;
}
} // namespace nVersionedTextFile
