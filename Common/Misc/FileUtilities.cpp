#include "Common/Misc/FileUtilities.h"

#include "JVNet/Core/Trace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace
{
const char* const kShellNotSupported = "RunShellCommand only supported on Linux";

void ReportShellNotSupported(int* exitCode, QString* output, QString* errorOutput)
{
    if (exitCode != nullptr)
    {
        *exitCode = 1;
    }
    if (output != nullptr)
    {
        *output = QString();
    }
    if (errorOutput != nullptr)
    {
        *errorOutput = QString::fromLatin1(kShellNotSupported);
    }
}

// "folder/" names the target of a link called "folder", so a trailing
// separator would make a link look like the folder it points to.
QString WithoutTrailingSeparators(const QString& path)
{
    QString result = path;
    while (result.size() > 1 && result.endsWith(QLatin1Char('/')))
    {
        result.chop(1);
    }
    return result;
}

// Removes a file or a link (never what the link points to).
void RemoveEntry(const QString& path)
{
    if (!QFile::remove(path))
    {
        DEBUG_ERR_TRACE("Unable to remove file: %s", qUtf8Printable(path));
    }
}
} // namespace

bool RunShellCommand(const QString& command, int* exitCode, QString* output, QString* errorOutput,
                     bool waitForCompletion, int slot)
{
    ReportShellNotSupported(exitCode, output, errorOutput);
    return false;
}

bool GetShellCommandOutput(int* exitCode, QString* output, QString* errorOutput, int slot)
{
    ReportShellNotSupported(exitCode, output, errorOutput);
    return false;
}

bool CheckShellCommand(int slot, bool unused)
{
    return false;
}

bool StartRunShellCommandChildProcess()
{
    return true;
}

qint64 DetermineFreeDiskSpace(const QString& path)
{
    return QStorageInfo(path).bytesAvailable();
}

void RecursivelyRemoveDirectory(const QString& path)
{
    if (path.isEmpty())
    {
        DEBUG_ERR_TRACE("Unable to remove directory: %s", "(no path given)");
        return;
    }

    const QString folder = WithoutTrailingSeparators(path);
    if (QFileInfo(folder).isSymLink())
    {
        RemoveEntry(folder);
        return;
    }

    const QDir dir(folder);
    const QFileInfoList entries = dir.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::DirsFirst | QDir::Name);
    for (const QFileInfo& entry : entries)
    {
        // isDir() follows links; a link to a folder must go as a link.
        if (entry.isDir() && !entry.isSymLink())
        {
            RecursivelyRemoveDirectory(entry.absoluteFilePath());
        }
        else
        {
            RemoveEntry(entry.absoluteFilePath());
        }
    }

    // Only this folder: its parent may be empty now but is not ours to remove.
    if (dir.exists() && !QDir().rmdir(folder))
    {
        DEBUG_ERR_TRACE("Unable to remove directory: %s", qUtf8Printable(path));
    }
}

bool CopyFileToNewPath(const QString& source, const QString& destination, QString& errorText)
{
    constexpr qint64 kChunkBytes = 256 * 1024;
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
    {
        errorText = input.errorString();
        return false;
    }
    QFile output(destination);
    // NewOnly: never over an existing file, decided by the open itself.
    if (!output.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
    {
        errorText = output.errorString();
        return false;
    }
    QByteArray chunk(int(kChunkBytes), Qt::Uninitialized);
    bool copied = true;
    for (;;)
    {
        const qint64 count = input.read(chunk.data(), kChunkBytes);
        if (count < 0)
        {
            errorText = input.errorString();
            copied = false;
            break;
        }
        if (count == 0)
        {
            break;
        }
        if (output.write(chunk.constData(), count) != count)
        {
            errorText = output.errorString();
            copied = false;
            break;
        }
    }
    if (copied && !output.setPermissions(input.permissions()))
    {
        errorText = output.errorString();
        copied = false;
    }
    output.close();
    if (copied && output.error() != QFileDevice::NoError)
    {
        errorText = output.errorString();
        copied = false;
    }
    if (!copied)
    {
        output.remove();
    }
    return copied;
}
