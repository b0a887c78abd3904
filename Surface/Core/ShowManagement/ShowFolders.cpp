/*
 * Turns a show location and a show name into a folder and an archive path, and moves a file
 * without overwriting another. The overloads without a drive folder ask the USB source, for the
 * USB location alone, and pass the answer on, so one call works with one drive folder throughout.
 * An empty string stands for "no place" and is handed on from drive to folder to path, so callers
 * must test for it before use.
 */
#include "Surface/Core/ShowManagement/ShowFolders.h"

#include "Common/ArchiveManager.h"
#include "Common/Misc/FileLocations.h"
#include "JVNet/Core/Trace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace
{
QMutex gUSBSourceMutex;
tUSBDriveFolderSource gUSBSource;

QString SelectedUSBDriveFolder()
{
    // The source is copied under the lock and called after its release, so it may take locks of
    // its own, or set a new source, without a deadlock on this mutex.
    tUSBDriveFolderSource source;
    {
        QMutexLocker locker(&gUSBSourceMutex);
        source = gUSBSource;
    }
    return source ? source() : QString();
}

QString WithSeparator(const QString& folder)
{
    // An empty folder stays empty: a slash added to it would turn "no folder" into the root of the
    // file system.
    return folder.isEmpty() || folder.endsWith('/') || folder.endsWith(QDir::separator()) ? folder : folder + '/';
}
} // namespace

void SetUSBDriveFolderSource(tUSBDriveFolderSource source)
{
    QMutexLocker locker(&gUSBSourceMutex);
    gUSBSource = std::move(source);
}

QString GetSelectedUSBDriveFolder()
{
    return WithSeparator(SelectedUSBDriveFolder());
}

QString GetShowDirectory(eShowLocation location)
{
    return GetShowDirectory(location, location == SHOW_LOCATION_USB ? SelectedUSBDriveFolder() : QString());
}

QString GetShowDirectory(eShowLocation location, const QString& usbDriveFolder)
{
    switch (location)
    {
    case SHOW_LOCATION_FACTORY:
        return WithSeparator(cFileLocations::FactoryShowDirectory());
    case SHOW_LOCATION_USER:
        return WithSeparator(cFileLocations::UserShowDirectory());
    case SHOW_LOCATION_USB:
        // Without a drive the relative folder would land under the working folder.
        if (usbDriveFolder.isEmpty())
        {
            DEBUG_ERR_TRACE("No USB drive selected: no USB show folder");
            return QString();
        }
        return WithSeparator(WithSeparator(usbDriveFolder) + cFileLocations::USBShowDirectory());
    case SHOW_LOCATION_NONE:
        DEBUG_ERR_TRACE("Invalid Show Location");
        return QString();
    case SHOW_LOCATION_INTERNAL:
        return WithSeparator(cFileLocations::InternalShowDirectory());
    }
    // Reached by a value outside the enum, such as a location byte cast from a message.
    DEBUG_ERR_TRACE("Unhandled Show Location %d", int(location));
    return QString();
}

bool IsPlainShowName(const QString& showName)
{
    // The leading-dot test also covers "." and "..".
    if (showName.isEmpty() || showName.startsWith('.'))
    {
        return false;
    }
    for (const QChar c : showName)
    {
        // A NUL falls under 0x20; it would cut the path short once handed to a C call.
        if (c == '/' || c == '\\' || c.unicode() < 0x20 || c.unicode() == 0x7F)
        {
            return false;
        }
    }
    return true;
}

QString GetShowFilePath(eShowLocation location, const QString& showName)
{
    return GetShowFilePath(location, showName, location == SHOW_LOCATION_USB ? SelectedUSBDriveFolder() : QString());
}

QString GetShowFilePath(eShowLocation location, const QString& showName, const QString& usbDriveFolder)
{
    const QString folder = GetShowDirectory(location, usbDriveFolder);
    if (folder.isEmpty())
    {
        return QString();
    }
    if (!IsPlainShowName(showName))
    {
        DEBUG_ERR_TRACE("Show name \"%s\" is not a plain file name: no show path",
                        qPrintable(QString(showName).replace(QChar(0), "\\0")));
        return QString();
    }
    // All values go in through one arg call, so a show name that holds "%3" is kept as it is;
    // chained calls would replace it.
    const QString path = QString("%1%2.%3")
                             .arg(folder, showName,
                                  cArchiveManager::GetCompleteSuffix(cArchiveManager::COMPRESSION_GZIP));
    // However the name reads, the file must lie directly in its folder.
    if (QDir::cleanPath(QFileInfo(path).absolutePath()) != QDir::cleanPath(QFileInfo(folder).absoluteFilePath()))
    {
        DEBUG_ERR_TRACE("Show path of \"%s\" leaves its folder: no show path", qPrintable(showName));
        return QString();
    }
    return path;
}

bool RenameWithoutReplacing(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    // The kernel checks the target and renames in one step, so a file that another process makes
    // meanwhile is not overwritten.
    if (renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
    {
        return true;
    }
    // EINVAL and ENOSYS mean that the flag or the call is not supported here; any other error,
    // EEXIST included, is the final answer.
    if (errno != EINVAL && errno != ENOSYS)
    {
        return false;
    }
    // A file system that cannot rename so: a hard link refuses to replace as well.
    if (link(source.constData(), target.constData()) == 0)
    {
        // Between link and unlink the same file has both names.
        unlink(source.constData());
        return true;
    }
    if (errno != EPERM && errno != EOPNOTSUPP)
    {
        return false;
    }
    // Neither (some drives' file systems): looked at just before, the best such a drive allows.
    struct stat existing;
    // lstat does not follow links, so a symbolic link that points nowhere still counts as a taken
    // name.
    if (lstat(target.constData(), &existing) == 0)
    {
        errno = EEXIST;
        return false;
    }
    return std::rename(source.constData(), target.constData()) == 0;
}
