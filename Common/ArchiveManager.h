#pragma once

// The system's one door to libarchive: packs a folder tree or one file into a
// ustar archive (gzip, bzip2 or no compression), extracts such archives (tar
// formats with those compressions only) into a folder, and lists an archive's entries. Show files,
// scene files and exported event logs all pass through here. Everything is
// static and synchronous and keeps no state, so any thread may call it, several
// at once; extraction never changes the process's working folder.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

struct archive;

// Followed by a caller of the folder operations, on the caller's thread: bytes
// of file contents written so far over the whole archive, after every chunk.
class cArchiveProgressListener
{
public:
    virtual ~cArchiveProgressListener() = default;

    virtual void ProgressUpdate(qint64 bytesDone, qint64 bytesTotal) = 0;
    // Once the archive is closed, whatever the outcome.
    virtual void Finished() {}
};

class cArchiveManager
{
public:
    enum eCompressionType
    {
        COMPRESSION_NONE = 0,
        COMPRESSION_BZIP2 = 1,
        COMPRESSION_GZIP = 2
    };

    // Entry types as GetFileType gives them (the file-type bits of a mode).
    static constexpr int kTypeRegularFile = 0x8000;
    static constexpr int kTypeSymbolicLink = 0xA000;
    static constexpr int kTypeFolder = 0x4000;

    // Paths and entry names of this many characters or more are refused.
    static constexpr int kMaximumPathLength = 1024;

    // The whole tree below sourceFolder, its entries starting with the folder's own name; the
    // archive's file name gets the type's suffix. False when the folder is missing, the archive
    // cannot be written or any entry failed (the archive may then be partial).
    static bool ArchiveDirectory(QString sourceFolder, QString archivePath, eCompressionType type,
                                 cArchiveProgressListener* listener = nullptr);
    // Each input path under the entry name at the same index; totalBytes is what the listener
    // is told the contents add up to. Goes on past a failed entry and is then false. An input
    // that is a FIFO, a device or a socket refuses the whole archive before anything is written.
    static bool Archive(const QStringList& inputPaths, qint64 totalBytes, const QStringList& archiveNames,
                        QString archivePath, eCompressionType type, cArchiveProgressListener* listener = nullptr);
    // One file under its file name, into an archive beside it named after it with the type's
    // suffix; the file stays. On failure no archive is left behind.
    static bool ArchiveFile(QString filePath, eCompressionType type);

    // Every entry below destinationFolder (made if missing). Refuses, with a trace and false,
    // entries that would land outside it: absolute names, ".." components, paths through a
    // symbolic link, hard links out of the tree; and devices, FIFOs and sockets. Restores
    // permissions (without setuid and setgid) and times, never owners, ACLs, xattrs or flags.
    static bool Extract(QString archivePath, QString destinationFolder);
    // Decides on one entry before anything of it is written: its name as the archive holds it
    // and its file-type bits (0 for a hard link). False refuses the whole archive.
    using tEntryCheck = std::function<bool(const char* name, unsigned int typeBits)>;
    // A tar archive (gzip, bzip2 or none) of folders and regular files below destinationFolder
    // (made if missing), in one pass: each header goes to check first, and the first entry it
    // refuses, a name that would leave the folder, an entry of any other type, a path through
    // an existing link or a damaged archive ends it with a trace and false, and so does a sparse
    // file or files that together would unpack to more than maximumBytes. What was written
    // before then stays for the caller to remove. Restores permissions (without setuid and
    // setgid) and modification times; never follows a link.
    static constexpr qint64 kMostExtractedBytes = qint64(2) << 30;
    static bool ExtractFilesAndFolders(QString archivePath, QString destinationFolder, const tEntryCheck& check,
                                       qint64 maximumBytes = kMostExtractedBytes);
    // contents as the one regular file name of a ustar archive at archivePath, gzip'd as the
    // archives above are, its header as ArchiveFile would give a file of 0644 that this process
    // just wrote; nothing touches the disk but the archive. False, traced, with no archive left
    // behind, when it cannot be written.
    static bool ArchiveContents(const QByteArray& contents, const QString& name, QString archivePath);
    // The regular files of a tar archive (gzip, bzip2 or none) read into memory, in order, without
    // writing anything: each header goes to check first, and the first entry it refuses, any
    // entry that is no regular file, a file past maximumBytes or a damaged archive ends it with a
    // trace and false.
    static bool ReadFiles(QString archivePath, const tEntryCheck& check, qint64 maximumBytes,
                          QList<QByteArray>& contents);
    // The entry names up to the end or the first damaged header; empty when unreadable.
    static QStringList GetFileList(QString archivePath);

    // A libarchive reader of the forms written here and no other: tar formats, gzip or bzip2
    // compressed or not, each decoded in this process. Null, traced, when the library cannot.
    static struct archive* NewReader();

    // "tar", "tar.bz2" or "tar.gz"; empty for any other value.
    static QString GetCompleteSuffix(eCompressionType type);
    // kTypeRegularFile, kTypeSymbolicLink or kTypeFolder (a link to a file counts as the file;
    // anything else as a regular file).
    static int GetFileType(QString path);
    // The owner's, group's and others' read, write and execute bits (0777 at most).
    static int GetFilePermissions(QString path);
    // Every visible file and folder below folder (not folder itself); totalBytes gets the sum
    // of the regular files' sizes.
    static QStringList GetRecursiveFilePathList(QString folder, qint64& totalBytes);
    // Each path with base (given a trailing "/") removed from its start.
    static QStringList GetArchiveFilePathList(QStringList paths, QString base);

private:
    // archivePath with its file name's complete suffix replaced by the type's; backslashes
    // become forward slashes.
    static QString FixArchiveFileName(QString archivePath, eCompressionType type);
};
