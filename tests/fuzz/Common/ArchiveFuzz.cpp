// Arbitrary bytes as an archive file: listed, then extracted into a folder two
// levels below a fresh work folder.
//
// Input: the whole archive file, in any format or compression the reader
// knows.
//
// Afterwards the work folder may hold only the archive, the two levels and
// what lies below the destination; nothing below it may be a device, FIFO or
// socket (nor a link, from the files-and-folders extraction), or carry a
// setuid or setgid bit; the victim file beside the
// destination keeps its contents. A difference aborts; the sanitizers watch
// the rest.
#include "tests/Support/SilentEventLogger.h"
#include "Common/ArchiveManager.h"
#include "JVNet/Core/EventLoggerInterface.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <ftw.h>
#include <sys/stat.h>

namespace
{
const QByteArray kVictimContents = "victim\n";

void Fail(const char* what, const QString& path)
{
    fprintf(stderr, "ArchiveFuzz: %s: %s\n", what, qPrintable(path));
    abort();
}

// Extracted folders may come without the permissions needed to empty them.
int OpenUp(const char* path, const struct stat* status, int type, struct FTW*)
{
    if (type == FTW_D || type == FTW_DNR)
    {
        chmod(path, status->st_mode | S_IRWXU);
    }
    return 0;
}

void CheckWorkFolder(const QString& work, bool linksAllowed)
{
    const QDir root(work);
    QDirIterator iterator(work, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                          QDirIterator::Subdirectories);
    while (iterator.hasNext())
    {
        const QString path = root.relativeFilePath(iterator.next());
        if (path != "input" && path != "victim" && path != "a" && path != "a/destination" &&
            !path.startsWith("a/destination/"))
        {
            Fail("written outside the destination", path);
        }
        struct stat status;
        if (lstat(QFile::encodeName(iterator.filePath()).constData(), &status) != 0)
        {
            continue;
        }
        if (!S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode) &&
            !(linksAllowed && S_ISLNK(status.st_mode)))
        {
            Fail("a device, FIFO or socket was made", path);
        }
        if ((status.st_mode & (S_ISUID | S_ISGID)) != 0)
        {
            Fail("a setuid or setgid bit was restored", path);
        }
    }
    QFile victim(root.filePath("victim"));
    if (!victim.open(QIODevice::ReadOnly) || victim.readAll() != kVictimContents)
    {
        Fail("the file beside the destination changed", victim.fileName());
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static cSilentEventLogger logger;
    static QTemporaryDir* work = nullptr;
    if (work == nullptr)
    {
        cEventLoggerInterface::SetInstance(&logger);
        work = new QTemporaryDir();
        if (!work->isValid())
        {
            Fail("no work folder", work->path());
        }
        QFile victim(QDir(work->path()).filePath("victim"));
        if (!victim.open(QIODevice::WriteOnly) || victim.write(kVictimContents) != kVictimContents.size())
        {
            Fail("no victim file", victim.fileName());
        }
    }
    const QDir root(work->path());
    const QString input = root.filePath("input");
    {
        QFile file(input);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        {
            Fail("the input could not be written", input);
        }
    }
    cArchiveManager::GetFileList(input);
    cArchiveManager::Extract(input, root.filePath("a/destination"));
    CheckWorkFolder(work->path(), true);

    nftw(QFile::encodeName(root.filePath("a")).constData(), OpenUp, 16, FTW_PHYS);
    QDir(root.filePath("a")).removeRecursively();
    // The one-pass form, shown every entry by a check that takes them all: folders and files only.
    cArchiveManager::ExtractFilesAndFolders(input, root.filePath("a/destination"),
                                            [](const char*, unsigned int) { return true; });
    CheckWorkFolder(work->path(), false);
    nftw(QFile::encodeName(root.filePath("a")).constData(), OpenUp, 16, FTW_PHYS);
    QDir(root.filePath("a")).removeRecursively();
    return 0;
}
