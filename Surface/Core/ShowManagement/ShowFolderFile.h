#pragma once

// A file of a recalled show, read by its component's restorer: from the bytes the show files' disk
// worker read right after the unpack when its folder's files are held (see Hold), else from the
// disk, so that a restorer waits on no disk under the message-poll lock. Used in place of QFile by
// the restorers, on the syscall thread; the held set is swapped under a lock held for no wait.
#include <QBuffer>
#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

#include <memory>

// One show folder's files as read by the worker, by absolute path. Files too big to hold are named in
// mLeftOnDisk and read from the disk as before.
struct sShowFolderFiles
{
    QString mFolder;
    QHash<QString, QByteArray> mFiles;
    QSet<QString> mLeftOnDisk;
};

namespace nShowFolderFiles
{
// A file larger than this, or past this much in all, is left on the disk (traced).
constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;
constexpr qint64 kMaxTotalBytes = 64 * 1024 * 1024;

// On the disk worker: every file under folder, its subfolders too.
std::shared_ptr<const sShowFolderFiles> Read(const QString& folder);
// Any thread: files under files->mFolder are taken from files from now on; null holds none.
void Hold(std::shared_ptr<const sShowFolderFiles> files);
} // namespace nShowFolderFiles

class cShowFolderFile : public QBuffer
{
public:
    explicit cShowFolderFile(const QString& path);

    bool exists() const { return mExists; }
    QString fileName() const { return mPath; }
    // Only for reading: the bytes are taken whole, from the held set or the disk.
    bool open(OpenMode mode) override;

private:
    QString mPath;
    std::shared_ptr<const sShowFolderFiles> mHeld;
    bool mExists = false;
};
