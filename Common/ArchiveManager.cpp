#include "Common/ArchiveManager.h"

#include "JVNet/Core/Trace.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace
{
// Contents go to the writer in chunks of this size, and the listener hears of each.
constexpr qint64 kChunkSize = 8192;
// Blocks asked of the reader for every archive it opens.
constexpr size_t kReadBlockSize = 10240;
// Permissions only, no owner, ACL, xattr or file flag; never through a symbolic link.
constexpr int kExtractFlags =
    ARCHIVE_EXTRACT_PERM | ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_SECURE_SYMLINKS | ARCHIVE_EXTRACT_SECURE_NODOTDOT;
constexpr mode_t kSetIdBits = S_ISUID | S_ISGID;

QByteArray Local(const QString& path)
{
    return QFile::encodeName(path);
}

bool IsKnownType(cArchiveManager::eCompressionType type)
{
    return type == cArchiveManager::COMPRESSION_NONE || type == cArchiveManager::COMPRESSION_BZIP2 ||
           type == cArchiveManager::COMPRESSION_GZIP;
}

// A ustar writer with the type's filter on path, or nullptr after a trace.
archive* OpenWriter(const QString& path, cArchiveManager::eCompressionType type)
{
    if (!IsKnownType(type))
    {
        DEBUG_ERR_TRACE("Unknown compression type %d", int(type));
        return nullptr;
    }
    archive* writer = archive_write_new();
    int result = ARCHIVE_OK;
    switch (type)
    {
    case cArchiveManager::COMPRESSION_GZIP:
        result = archive_write_add_filter_gzip(writer);
        break;
    case cArchiveManager::COMPRESSION_BZIP2:
        result = archive_write_add_filter_bzip2(writer);
        break;
    default:
        result = archive_write_add_filter_none(writer);
        break;
    }
    if (result == ARCHIVE_OK)
    {
        result = archive_write_set_format_ustar(writer);
    }
    if (result == ARCHIVE_OK)
    {
        result = archive_write_open_filename(writer, Local(path).constData());
    }
    if (result != ARCHIVE_OK)
    {
        DEBUG_ERR_TRACE("Could not open archive %s: %s", qPrintable(path), archive_error_string(writer));
        archive_write_free(writer);
        return nullptr;
    }
    return writer;
}

// Closes and frees the writer; false after a trace when the last blocks could not be written.
bool CloseWriter(archive* writer, const QString& path)
{
    const bool closed = archive_write_close(writer) == ARCHIVE_OK;
    if (!closed)
    {
        DEBUG_ERR_TRACE("Could not complete archive %s: %s", qPrintable(path), archive_error_string(writer));
    }
    archive_write_free(writer);
    return closed;
}

// A reader of every format and filter on path, or nullptr after the trace.
archive* OpenReader(const QString& path)
{
    archive* reader = archive_read_new();
    archive_read_support_filter_all(reader);
    archive_read_support_format_all(reader);
    if (archive_read_open_filename(reader, Local(path).constData(), kReadBlockSize) != ARCHIVE_OK)
    {
        DEBUG_ERR_TRACE("Could not open tar file %s", qPrintable(path));
        DEBUG_ERR_TRACE("%s: %s", qPrintable(path), archive_error_string(reader));
        archive_read_free(reader);
        return nullptr;
    }
    return reader;
}

// Where the folder operations stand: contents written so far and their announced total.
struct sProgress
{
    cArchiveProgressListener* mListener = nullptr;
    qint64 mDone = 0;
    qint64 mTotal = 0;
};

void SetTimes(archive_entry* entry, const QFileInfo& info)
{
    // A file that has gone has no times, and its header is written without them.
    const QDateTime modified = info.lastModified();
    if (modified.isValid())
    {
        archive_entry_set_mtime(entry, modified.toSecsSinceEpoch(), long(modified.time().msec()) * 1000000L);
    }
    const QDateTime read = info.lastRead();
    if (read.isValid())
    {
        archive_entry_set_atime(entry, read.toSecsSinceEpoch(), long(read.time().msec()) * 1000000L);
    }
    const QDateTime born = info.birthTime();
    if (born.isValid())
    {
        archive_entry_set_birthtime(entry, born.toSecsSinceEpoch(), long(born.time().msec()) * 1000000L);
    }
}

// The header of inputPath under name; its type, or 0 when no header was written.
int WriteHeader(archive* writer, const QString& inputPath, const QString& name)
{
    const QFileInfo info(inputPath);
    const int type = cArchiveManager::GetFileType(inputPath);
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, Local(name).constData());
    archive_entry_set_filetype(entry, unsigned(type));
    archive_entry_set_perm(entry, mode_t(cArchiveManager::GetFilePermissions(inputPath)));
    archive_entry_set_size(entry, type == cArchiveManager::kTypeRegularFile ? info.size() : 0);
    archive_entry_set_uname(entry, Local(info.owner()).constData());
    archive_entry_set_gname(entry, Local(info.group()).constData());
    SetTimes(entry, info);
    if (type == cArchiveManager::kTypeSymbolicLink)
    {
        // The link as it is written, so that a relative link stays relative.
        char target[PATH_MAX];
        const ssize_t length = readlink(Local(inputPath).constData(), target, sizeof(target) - 1);
        target[length > 0 ? length : 0] = '\0';
        archive_entry_set_symlink(entry, target);
    }
    const int result = archive_write_header(writer, entry);
    archive_entry_free(entry);
    if (result != ARCHIVE_OK)
    {
        DEBUG_ERR_TRACE("Error %d writing archive header", result);
        DEBUG_ERR_TRACE("%s: %s", qPrintable(name), archive_error_string(writer));
    }
    // A warning still wrote the header, and its contents must follow it.
    return result >= ARCHIVE_WARN ? type : 0;
}

// Writes the file's contents, at most the size its header gave; false after a trace.
bool WriteContents(archive* writer, const QString& inputPath, sProgress& progress)
{
    QFile file(inputPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
    {
        DEBUG_ERR_TRACE("Could not open file %s", qPrintable(inputPath));
        return false;
    }
    std::vector<char> chunk(static_cast<size_t>(kChunkSize));
    const qint64 size = file.size();
    qint64 written = 0;
    while (written < size)
    {
        const qint64 count = file.read(chunk.data(), std::min(kChunkSize, size - written));
        if (count <= 0)
        {
            // The archive's entry is padded to its announced size.
            DEBUG_ERR_TRACE("Could not read file %s", qPrintable(inputPath));
            return false;
        }
        if (archive_write_data(writer, chunk.data(), size_t(count)) < 0)
        {
            DEBUG_ERR_TRACE("Error writing archive data: %s", archive_error_string(writer));
            return false;
        }
        written += count;
        progress.mDone += count;
        if (progress.mListener != nullptr)
        {
            progress.mListener->ProgressUpdate(progress.mDone, progress.mTotal);
        }
    }
    return true;
}

// One entry; false after a trace when any part of it failed.
bool WriteEntry(archive* writer, const QString& inputPath, const QString& name, sProgress& progress)
{
    if (inputPath.size() >= cArchiveManager::kMaximumPathLength ||
        name.size() >= cArchiveManager::kMaximumPathLength)
    {
        DEBUG_ERR_TRACE("Path too long '%s'", qPrintable(inputPath.size() >= name.size() ? inputPath : name));
        return false;
    }
    const int type = WriteHeader(writer, inputPath, name);
    if (type == 0)
    {
        return false;
    }
    if (type == cArchiveManager::kTypeRegularFile && !WriteContents(writer, inputPath, progress))
    {
        return false;
    }
    return true;
}

// True when name (8-bit, as the archive holds it) stays below the folder it is extracted to:
// relative, with no ".." component, and naming something other than the folder itself unless
// it is a folder entry.
bool StaysInside(const char* name, bool isFolder)
{
    if (name == nullptr || name[0] == '\0' || name[0] == '/')
    {
        return false;
    }
    int components = 0;
    for (const QByteArray& component : QByteArray(name).split('/'))
    {
        if (component == "..")
        {
            return false;
        }
        if (!component.isEmpty() && component != ".")
        {
            ++components;
        }
    }
    return components > 0 || isFolder;
}

// Readies entry for writing below root (canonical, 8-bit): refuses, after a trace, what would
// land outside it or make a device, FIFO or socket, clears setuid and setgid, and points its
// path name and any hard link below root.
bool PlaceBelow(archive_entry* entry, const QByteArray& root)
{
    const char* name = archive_entry_pathname(entry);
    const unsigned type = archive_entry_filetype(entry);
    if (!StaysInside(name, type == AE_IFDIR))
    {
        DEBUG_ERR_TRACE("Refusing entry '%s': its name leaves the destination", name != nullptr ? name : "");
        return false;
    }
    const QByteArray path = root + '/' + name;
    const char* link = archive_entry_hardlink(entry);
    if (link != nullptr)
    {
        const QByteArray linkPath = root + '/' + link;
        struct stat target;
        if (!StaysInside(link, false) || lstat(linkPath.constData(), &target) != 0 || !S_ISREG(target.st_mode))
        {
            DEBUG_ERR_TRACE("Refusing hard link '%s' to '%s': no file of this archive", name, link);
            return false;
        }
        archive_entry_set_hardlink(entry, linkPath.constData());
    }
    else if (type != AE_IFREG && type != AE_IFDIR && type != AE_IFLNK)
    {
        DEBUG_ERR_TRACE("Refusing entry '%s': devices, FIFOs and sockets are not extracted", name);
        return false;
    }
    archive_entry_set_perm(entry, archive_entry_perm(entry) & ~kSetIdBits);
    archive_entry_set_pathname(entry, path.constData());
    return true;
}

// The entry's contents from reader to disk; the first result below a warning, else ARCHIVE_OK.
int CopyContents(archive* reader, archive* disk)
{
    for (;;)
    {
        const void* block = nullptr;
        size_t size = 0;
        la_int64_t offset = 0;
        const int result = archive_read_data_block(reader, &block, &size, &offset);
        if (result == ARCHIVE_EOF)
        {
            return ARCHIVE_OK;
        }
        if (result < ARCHIVE_WARN)
        {
            archive_copy_error(disk, reader);
            return result;
        }
        const la_ssize_t written = archive_write_data_block(disk, block, size, offset);
        if (written < ARCHIVE_WARN)
        {
            return int(written);
        }
    }
}

// Writes one readied entry; false after the traces when any part of it was refused or failed
// (a warning is traced and the extraction goes on).
bool ExtractEntry(archive* reader, archive* disk, archive_entry* entry)
{
    int result = archive_write_header(disk, entry);
    if (result >= ARCHIVE_WARN && archive_entry_size(entry) > 0)
    {
        result = std::min(result, CopyContents(reader, disk));
    }
    if (result >= ARCHIVE_WARN)
    {
        result = std::min(result, archive_write_finish_entry(disk));
    }
    if (result != ARCHIVE_OK)
    {
        DEBUG_ERR_TRACE("Error extracting %s: %s", archive_entry_pathname(entry), archive_error_string(disk));
        if (result < ARCHIVE_WARN)
        {
            DEBUG_ERR_TRACE("Fatal error");
            return false;
        }
    }
    return true;
}

// Every entry of reader below root; false after the traces at the first failure. A header the
// reader asks to skip (damage it might step over) ends the extraction as well: the archive is
// not what was written.
bool ExtractEntries(archive* reader, archive* disk, const QByteArray& root)
{
    for (;;)
    {
        archive_entry* entry = nullptr;
        const int result = archive_read_next_header(reader, &entry);
        if (result == ARCHIVE_EOF)
        {
            return true;
        }
        if (result != ARCHIVE_OK)
        {
            DEBUG_ERR_TRACE("Error reading header: %s", archive_error_string(reader));
            if (result != ARCHIVE_WARN)
            {
                DEBUG_ERR_TRACE("Fatal error");
                return false;
            }
        }
        if (!PlaceBelow(entry, root) || !ExtractEntry(reader, disk, entry))
        {
            return false;
        }
    }
}
} // namespace

bool cArchiveManager::ArchiveDirectory(QString sourceFolder, QString archivePath, eCompressionType type,
                                       cArchiveProgressListener* listener)
{
    const QString source = QDir::cleanPath(QFileInfo(sourceFolder).absoluteFilePath());
    if (!QFileInfo(source).isDir())
    {
        DEBUG_ERR_TRACE("Input directory %s does not exist", qPrintable(source));
        return false;
    }
    qint64 totalBytes = 0;
    const QStringList paths = GetRecursiveFilePathList(source, totalBytes);
    const QStringList names = GetArchiveFilePathList(paths, QFileInfo(source).absolutePath());
    if (!QDir().mkpath(QFileInfo(archivePath).absolutePath()))
    {
        DEBUG_ERR_TRACE("Archive destination doesn't exist. Failed to created it");
        return false;
    }
    return Archive(paths, totalBytes, names, FixArchiveFileName(archivePath, type), type, listener);
}

bool cArchiveManager::Archive(const QStringList& inputPaths, qint64 totalBytes, const QStringList& archiveNames,
                              QString archivePath, eCompressionType type, cArchiveProgressListener* listener)
{
    if (inputPaths.size() != archiveNames.size())
    {
        DEBUG_ERR_TRACE("InputFilePathList count %d does not match ArchiveFilePathList count %d",
                        int(inputPaths.size()), int(archiveNames.size()));
        return false;
    }
    archive* writer = OpenWriter(archivePath, type);
    if (writer == nullptr)
    {
        if (listener != nullptr)
        {
            listener->Finished();
        }
        return false;
    }
    sProgress progress{listener, 0, totalBytes};
    if (listener != nullptr)
    {
        listener->ProgressUpdate(0, totalBytes);
    }
    const QString archiveItself = QFileInfo(archivePath).canonicalFilePath();
    bool succeeded = true;
    for (int i = 0; i < inputPaths.size(); ++i)
    {
        // An archive written into the tree it packs would read itself as it grows.
        if (QFileInfo(inputPaths[i]).canonicalFilePath() == archiveItself)
        {
            DEBUG_NOTIF_TRACE("%s is the archive itself; not added", qPrintable(inputPaths[i]));
            continue;
        }
        succeeded = WriteEntry(writer, inputPaths[i], archiveNames[i], progress) && succeeded;
    }
    succeeded = CloseWriter(writer, archivePath) && succeeded;
    if (listener != nullptr)
    {
        listener->Finished();
    }
    return succeeded;
}

bool cArchiveManager::ArchiveFile(QString filePath, eCompressionType type)
{
    const QString archivePath = FixArchiveFileName(filePath, type);
    const QFileInfo input(filePath);
    if (!input.isFile() || !QFile(filePath).open(QIODevice::ReadOnly))
    {
        // Checked before the archive is made, so that an archive of the same name is kept.
        DEBUG_ERR_TRACE("Could not open file %s", qPrintable(filePath));
        return false;
    }
    if (input.canonicalFilePath() == QFileInfo(archivePath).canonicalFilePath())
    {
        DEBUG_ERR_TRACE("Archive %s would replace the file it packs", qPrintable(archivePath));
        return false;
    }
    archive* writer = OpenWriter(archivePath, type);
    if (writer == nullptr)
    {
        QFile::remove(archivePath);
        return false;
    }
    sProgress progress;
    bool succeeded = WriteEntry(writer, filePath, input.fileName(), progress);
    succeeded = CloseWriter(writer, archivePath) && succeeded;
    if (!succeeded)
    {
        QFile::remove(archivePath);
    }
    return succeeded;
}

bool cArchiveManager::Extract(QString archivePath, QString destinationFolder)
{
    if (!QDir().mkpath(destinationFolder))
    {
        DEBUG_ERR_TRACE("Could not make output directory %s", qPrintable(destinationFolder));
        return false;
    }
    // The destination's own path holds no link, so the check for links below it sees only the
    // archive's.
    const QByteArray root = Local(QFileInfo(destinationFolder).canonicalFilePath());
    archive* reader = OpenReader(archivePath);
    if (reader == nullptr)
    {
        return false;
    }
    archive* disk = archive_write_disk_new();
    archive_write_disk_set_options(disk, kExtractFlags);
    struct stat archiveItself;
    if (stat(Local(archivePath).constData(), &archiveItself) == 0)
    {
        // An entry of the archive's own name is not written over it.
        archive_write_disk_set_skip_file(disk, la_int64_t(archiveItself.st_dev), la_int64_t(archiveItself.st_ino));
    }
    bool succeeded = ExtractEntries(reader, disk, root);
    if (archive_write_close(disk) != ARCHIVE_OK)
    {
        DEBUG_ERR_TRACE("Could not complete extraction to %s: %s", root.constData(), archive_error_string(disk));
        succeeded = false;
    }
    archive_write_free(disk);
    archive_read_free(reader);
    return succeeded;
}

QStringList cArchiveManager::GetFileList(QString archivePath)
{
    QStringList names;
    archive* reader = OpenReader(archivePath);
    if (reader == nullptr)
    {
        return names;
    }
    archive_entry* entry = nullptr;
    int result = ARCHIVE_OK;
    while ((result = archive_read_next_header(reader, &entry)) == ARCHIVE_OK)
    {
        const char* utf8 = archive_entry_pathname_utf8(entry);
        names.append(utf8 != nullptr ? QString::fromUtf8(utf8) : QFile::decodeName(archive_entry_pathname(entry)));
        archive_read_data_skip(reader);
    }
    if (result != ARCHIVE_EOF)
    {
        DEBUG_ERR_TRACE("Error reading header: %s", archive_error_string(reader));
    }
    if (archive_read_free(reader) != ARCHIVE_OK)
    {
        DEBUG_ERR_TRACE("Could not release tar file %s", qPrintable(archivePath));
    }
    return names;
}

QString cArchiveManager::GetCompleteSuffix(eCompressionType type)
{
    const QString tar = QStringLiteral("tar");
    switch (type)
    {
    case COMPRESSION_NONE:
        return tar;
    case COMPRESSION_BZIP2:
        return tar + '.' + QStringLiteral("bz2");
    case COMPRESSION_GZIP:
        return tar + '.' + QStringLiteral("gz");
    }
    return QString();
}

int cArchiveManager::GetFileType(QString path)
{
    const QFileInfo info(path);
    if (info.isFile())
    {
        return kTypeRegularFile;
    }
    if (info.isSymLink())
    {
        return kTypeSymbolicLink;
    }
    if (info.isDir())
    {
        return kTypeFolder;
    }
    return kTypeRegularFile;
}

int cArchiveManager::GetFilePermissions(QString path)
{
    struct sBit
    {
        QFileDevice::Permission mQt;
        int mMode;
    };
    static constexpr sBit kBits[] = {
        {QFileDevice::ReadUser, 0400},  {QFileDevice::WriteUser, 0200},  {QFileDevice::ExeUser, 0100},
        {QFileDevice::ReadGroup, 0040}, {QFileDevice::WriteGroup, 0020}, {QFileDevice::ExeGroup, 0010},
        {QFileDevice::ReadOther, 0004}, {QFileDevice::WriteOther, 0002}, {QFileDevice::ExeOther, 0001},
    };
    const QFileDevice::Permissions permissions = QFileInfo(path).permissions();
    int mode = 0;
    for (const sBit& bit : kBits)
    {
        if (permissions.testFlag(bit.mQt))
        {
            mode |= bit.mMode;
        }
    }
    return mode;
}

QStringList cArchiveManager::GetRecursiveFilePathList(QString folder, qint64& totalBytes)
{
    QStringList paths;
    totalBytes = 0;
    QDirIterator iterator(folder, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (iterator.hasNext())
    {
        paths.append(iterator.next());
        const QFileInfo info = iterator.fileInfo();
        if (info.isFile())
        {
            totalBytes += info.size();
        }
    }
    return paths;
}

QStringList cArchiveManager::GetArchiveFilePathList(QStringList paths, QString base)
{
    if (!base.endsWith('/'))
    {
        base += '/';
    }
    for (QString& path : paths)
    {
        if (path.startsWith(base))
        {
            path.remove(0, base.size());
        }
    }
    return paths;
}

QString cArchiveManager::FixArchiveFileName(QString archivePath, eCompressionType type)
{
    archivePath.replace('\\', '/');
    const int nameStart = archivePath.lastIndexOf('/') + 1;
    const int dot = archivePath.indexOf('.', nameStart);
    const QString suffix = GetCompleteSuffix(type);
    const QString current = dot >= 0 ? archivePath.mid(dot + 1) : QString();
    if (current != suffix)
    {
        archivePath = (dot >= 0 ? archivePath.left(dot + 1) : archivePath + '.') + suffix;
    }
    return archivePath;
}
