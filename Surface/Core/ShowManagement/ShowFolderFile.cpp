/*
 * Reads a whole show folder into memory ahead of time and serves its files from there, going to
 * the disk for those it does not hold. Read builds the set, Hold publishes it in gHeld, and a
 * cShowFolderFile looks its path up once, in its constructor. Stored and looked-up paths both pass
 * through Clean, so they match as strings. A file keeps its own pointer to the set it found, so a
 * later Hold does not disturb it.
 */
#include "Surface/Core/ShowManagement/ShowFolderFile.h"

#include "JVNet/Core/Trace.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <mutex>

namespace
{
std::mutex gHeldLock;
std::shared_ptr<const sShowFolderFiles> gHeld;

QString Clean(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool IsUnder(const QString& path, const QString& folder)
{
    // The added slash keeps a sibling out: "/a/show2/x" is not under "/a/show".
    return !folder.isEmpty() && path.startsWith(folder + "/");
}
} // namespace

namespace nShowFolderFiles
{
std::shared_ptr<const sShowFolderFiles> Read(const QString& folder)
{
    auto files = std::make_shared<sShowFolderFiles>();
    files->mFolder = Clean(folder);
    qint64 total = 0;
    QDirIterator entries(files->mFolder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (entries.hasNext())
    {
        const QString path = Clean(entries.next());
        const qint64 size = entries.fileInfo().size();
        // total counts only bytes held, so the walk goes on after a refusal: with 62 MB held, a 3
        // MB file is left on the disk but a 1 MB file after it still fits.
        if (size > kMaxFileBytes || total + size > kMaxTotalBytes)
        {
            DEBUG_ERR_TRACE("Show file %s (%lld bytes) is too big to hold: read from the disk",
                            qUtf8Printable(path), static_cast<long long>(size));
            files->mLeftOnDisk.insert(path);
            continue;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
        {
            // Read again, and traced, by its restorer.
            files->mLeftOnDisk.insert(path);
            continue;
        }
        // The file may have grown since its size was taken; one byte past the limit is enough to
        // tell.
        const QByteArray bytes = file.read(kMaxFileBytes + 1);
        if (bytes.size() > kMaxFileBytes)
        {
            files->mLeftOnDisk.insert(path);
            continue;
        }
        total += bytes.size();
        files->mFiles.insert(path, bytes);
    }
    return files;
}

void Hold(std::shared_ptr<const sShowFolderFiles> files)
{
    std::lock_guard<std::mutex> lock(gHeldLock);
    gHeld = std::move(files);
}
} // namespace nShowFolderFiles

cShowFolderFile::cShowFolderFile(const QString& path) : mPath(path)
{
    const QString clean = Clean(path);
    {
        std::lock_guard<std::mutex> lock(gHeldLock);
        // A path under the folder that is in neither container counts as held, and so as missing,
        // with no look at the disk.
        if (gHeld && IsUnder(clean, gHeld->mFolder) && !gHeld->mLeftOnDisk.contains(clean))
        {
            mHeld = gHeld;
        }
    }
    if (mHeld)
    {
        const auto found = mHeld->mFiles.constFind(clean);
        mExists = found != mHeld->mFiles.constEnd();
        if (mExists)
        {
            setData(*found);
        }
        return;
    }
    mExists = QFile::exists(path);
}

bool cShowFolderFile::open(OpenMode mode)
{
    // ReadWrite contains the WriteOnly bit, so it is refused too.
    if ((mode & WriteOnly) != 0 || !mExists)
    {
        setErrorString(QStringLiteral("No such file to read"));
        return false;
    }
    if (!mHeld)
    {
        QFile file(mPath);
        if (!file.open(QIODevice::ReadOnly))
        {
            setErrorString(file.errorString());
            return false;
        }
        // QBuffer takes new data only while closed, so this comes before QBuffer::open.
        setData(file.readAll());
    }
    return QBuffer::open(mode);
}
