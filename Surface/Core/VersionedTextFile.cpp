#include "Surface/Core/VersionedTextFile.h"

#include "JVNet/Core/Trace.h"
#include "JVNet/Core/Types.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace nVersionedTextFile
{
eReadResult Read(QFile& file, int version, const std::function<void(QTextStream&)>& body)
{
    if (!file.exists())
    {
        return READ_MISSING;
    }
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        DEBUG_ERR_TRACE("Could not open file %s", qPrintable(file.fileName()));
        return READ_NOT_OPENED;
    }
    QTextStream stream(&file);
    // The version is read as one byte.
    if (int(UBYTE(stream.readLine().toInt())) != version)
    {
        file.close();
        return READ_OTHER_VERSION;
    }
    body(stream);
    file.close();
    return READ_DONE;
}

bool Write(QFile& file, const QString& folder, int version, const std::function<void(QTextStream&)>& body)
{
    if (!QDir().mkpath(folder))
    {
        DEBUG_ERR_TRACE("Could not create directory %s", qPrintable(folder));
        return false;
    }
    if (file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate))
    {
        QTextStream stream(&file);
        stream << version << '\n';
        body(stream);
    }
    else
    {
        DEBUG_ERR_TRACE("Could not write to file %s", qPrintable(file.fileName()));
    }
    return true;
}
} // namespace nVersionedTextFile
