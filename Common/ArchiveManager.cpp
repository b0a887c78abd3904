#include "Common/ArchiveManager.h"

#include "JVNet/Core/Trace.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>
#include <zlib.h>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <map>
#include <vector>

namespace
{
// Contents go to the writer in chunks of this size, and the listener hears of each.
constexpr qint64 kChunkSize = 64 * 1024;
// Blocks asked of the reader for every archive it opens.
constexpr size_t kReadBlockSize = 10240;
// Reads of this size for the one-pass extraction: fewer calls for the same bytes.
constexpr size_t kExtractReadBlockSize = 256 * 1024;
// What a tar stream holds beside its files' bytes when read into memory: headers, padding, its end.
constexpr qint64 kMostTarFraming = 64 * 1024;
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

// A gzip file written on a thread of its own while the archive's entries are read and framed,
// as tar and gzip share the work in two processes: the same stream (level 6), written in large
// blocks. The queue between the two threads is bounded, so a slow disk holds the reader back.
class cGzipPipe
{
public:
    ~cGzipPipe()
    {
        Close();
    }

    bool Open(const QString& path)
    {
        mFd = open(Local(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (mFd < 0)
        {
            DEBUG_ERR_TRACE("Could not open archive %s: %s", qPrintable(path), strerror(errno));
            return false;
        }
        // 15 window bits plus 16: a gzip header and trailer around the deflate stream.
        if (deflateInit2(&mStream, kGzipLevel, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        {
            DEBUG_ERR_TRACE("Could not start compression of %s", qPrintable(path));
            close(mFd);
            mFd = -1;
            return false;
        }
        mFilling.reserve(kBlockSize);
        mThread = std::thread([this] { Run(); });
        return true;
    }

    // False once the compressing side has failed.
    bool Push(const void* data, size_t size)
    {
        const char* bytes = static_cast<const char*>(data);
        mFilling.insert(mFilling.end(), bytes, bytes + size);
        if (mFilling.size() >= kBlockSize)
        {
            Hand(false);
        }
        return !mFailed.load();
    }

    // Everything compressed and written; false when any of it failed.
    bool Close()
    {
        if (!mThread.joinable())
        {
            return false;
        }
        Hand(true);
        mThread.join();
        deflateEnd(&mStream);
        const bool closed = close(mFd) == 0;
        mFd = -1;
        return closed && !mFailed.load();
    }

private:
    static constexpr int kGzipLevel = 6;
    static constexpr size_t kBlockSize = 256 * 1024;
    static constexpr size_t kQueueDepth = 8;

    void Hand(bool last)
    {
        std::unique_lock<std::mutex> lock(mMutex);
        mChanged.wait(lock, [this] { return mQueue.size() < kQueueDepth || mFailed.load(); });
        mQueue.push_back(std::move(mFilling));
        mFilling = std::vector<char>();
        mFilling.reserve(kBlockSize);
        mEnd = mEnd || last;
        lock.unlock();
        mChanged.notify_all();
    }

    void Run()
    {
        std::vector<unsigned char> out(kBlockSize);
        for (;;)
        {
            std::unique_lock<std::mutex> lock(mMutex);
            mChanged.wait(lock, [this] { return !mQueue.empty(); });
            std::vector<char> block = std::move(mQueue.front());
            mQueue.pop_front();
            const bool last = mEnd && mQueue.empty();
            lock.unlock();
            mChanged.notify_all();
            if (!mFailed.load() && !Deflate(block, last, out))
            {
                mFailed.store(true);
                mChanged.notify_all();
            }
            if (last)
            {
                return;
            }
        }
    }

    bool Deflate(std::vector<char>& block, bool last, std::vector<unsigned char>& out)
    {
        mStream.next_in = reinterpret_cast<Bytef*>(block.data());
        mStream.avail_in = uInt(block.size());
        int result = Z_OK;
        do
        {
            mStream.next_out = out.data();
            mStream.avail_out = uInt(out.size());
            result = deflate(&mStream, last ? Z_FINISH : Z_NO_FLUSH);
            if (result == Z_STREAM_ERROR || !WriteOut(out.data(), out.size() - mStream.avail_out))
            {
                return false;
            }
        } while (mStream.avail_out == 0 || (last && result != Z_STREAM_END));
        return true;
    }

    bool WriteOut(const unsigned char* data, size_t size)
    {
        while (size > 0)
        {
            const ssize_t written = write(mFd, data, size);
            if (written <= 0)
            {
                DEBUG_ERR_TRACE("Error writing archive data: %s", strerror(errno));
                return false;
            }
            data += written;
            size -= size_t(written);
        }
        return true;
    }

    int mFd = -1;
    z_stream mStream{};
    std::vector<char> mFilling;
    std::mutex mMutex;
    std::condition_variable mChanged;
    std::deque<std::vector<char>> mQueue;
    bool mEnd = false;
    std::atomic<bool> mFailed{false};
    std::thread mThread;
};

la_ssize_t PipeWrite(archive*, void* pipe, const void* data, size_t size)
{
    return static_cast<cGzipPipe*>(pipe)->Push(data, size) ? la_ssize_t(size) : -1;
}

// A ustar writer with the type's filter on path, or nullptr after a trace; a gzip archive is
// compressed through pipe.
archive* OpenWriter(const QString& path, cArchiveManager::eCompressionType type, cGzipPipe& pipe)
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
    if (result == ARCHIVE_OK && type == cArchiveManager::COMPRESSION_GZIP)
    {
        result = pipe.Open(path) ? archive_write_open(writer, &pipe, nullptr, &PipeWrite, nullptr) : ARCHIVE_FATAL;
    }
    else if (result == ARCHIVE_OK)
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
bool CloseWriter(archive* writer, const QString& path, cGzipPipe& pipe, cArchiveManager::eCompressionType type)
{
    bool closed = archive_write_close(writer) == ARCHIVE_OK;
    if (!closed)
    {
        DEBUG_ERR_TRACE("Could not complete archive %s: %s", qPrintable(path), archive_error_string(writer));
    }
    archive_write_free(writer);
    if (type == cArchiveManager::COMPRESSION_GZIP && !pipe.Close())
    {
        DEBUG_ERR_TRACE("Could not complete archive %s", qPrintable(path));
        closed = false;
    }
    return closed;
}

// A reader of what the system writes on path, or nullptr after the trace.
archive* OpenReader(const QString& path)
{
    archive* reader = cArchiveManager::NewReader();
    if (reader == nullptr)
    {
        return nullptr;
    }
    if (archive_read_open_filename(reader, Local(path).constData(), kReadBlockSize) != ARCHIVE_OK)
    {
        DEBUG_ERR_TRACE("Could not open tar file %s", qPrintable(path));
        DEBUG_ERR_TRACE("%s: %s", qPrintable(path), archive_error_string(reader));
        archive_read_free(reader);
        return nullptr;
    }
    return reader;
}

// User and group names by number, looked up once per archive.
class cOwnerNames
{
public:
    const char* User(uid_t uid)
    {
        return Find(mUsers, unsigned(uid), [uid] { return LookUp(getpwuid_r, uid, &passwd::pw_name); });
    }
    const char* Group(gid_t gid)
    {
        return Find(mGroups, unsigned(gid), [gid] { return LookUp(getgrgid_r, gid, &group::gr_name); });
    }

private:
    // The re-entrant forms (getpwuid_r, getgrgid_r): several archives may be written at once.
    template <typename tId, typename tEntry>
    static QByteArray LookUp(int (*lookUp)(tId, tEntry*, char*, size_t, tEntry**), tId id, char* tEntry::*name)
    {
        tEntry entry{};
        tEntry* found = nullptr;
        char buffer[4096];
        lookUp(id, &entry, buffer, sizeof(buffer), &found);
        return found != nullptr ? QByteArray(found->*name) : QByteArray();
    }

    template <typename tLookUp>
    static const char* Find(std::map<unsigned, QByteArray>& names, unsigned id, tLookUp lookUp)
    {
        auto held = names.find(id);
        if (held == names.end())
        {
            held = names.emplace(id, lookUp()).first;
        }
        return held->second.constData();
    }

    std::map<unsigned, QByteArray> mUsers;
    std::map<unsigned, QByteArray> mGroups;
};

// Where the folder operations stand: contents written so far and their announced total.
struct sProgress
{
    cArchiveProgressListener* mListener = nullptr;
    qint64 mDone = 0;
    qint64 mTotal = 0;
    cOwnerNames mNames;
};

// The entry's type, size, permissions and times from one look at inputPath: a link to a file
// counts as the file, any other link as a link, anything else that is no folder as a file.
int Describe(archive_entry* entry, const QString& inputPath, sProgress& progress)
{
    const QByteArray local = Local(inputPath);
    struct stat info;
    const bool followed = stat(local.constData(), &info) == 0;
    int type = cArchiveManager::kTypeRegularFile;
    if (!followed || !S_ISREG(info.st_mode))
    {
        struct stat itself;
        if (lstat(local.constData(), &itself) == 0 && S_ISLNK(itself.st_mode))
        {
            type = cArchiveManager::kTypeSymbolicLink;
        }
        else if (followed && S_ISDIR(info.st_mode))
        {
            type = cArchiveManager::kTypeFolder;
        }
    }
    archive_entry_set_filetype(entry, unsigned(type));
    // A file that has gone has no times, owner or permissions, and its header is written without them.
    if (!followed)
    {
        archive_entry_set_size(entry, 0);
        return type;
    }
    archive_entry_set_perm(entry, info.st_mode & 0777);
    archive_entry_set_size(entry, type == cArchiveManager::kTypeRegularFile ? info.st_size : 0);
    archive_entry_set_uname(entry, progress.mNames.User(info.st_uid));
    archive_entry_set_gname(entry, progress.mNames.Group(info.st_gid));
    archive_entry_set_mtime(entry, info.st_mtim.tv_sec, info.st_mtim.tv_nsec / 1000000L * 1000000L);
    archive_entry_set_atime(entry, info.st_atim.tv_sec, info.st_atim.tv_nsec / 1000000L * 1000000L);
    return type;
}

// The header of inputPath under name; its type, or 0 when no header was written.
int WriteHeader(archive* writer, const QString& inputPath, const QString& name, sProgress& progress)
{
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, Local(name).constData());
    const int type = Describe(entry, inputPath, progress);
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
    // Never waits in the open (a FIFO put in the file's place), and reads only a regular file.
    const int fd = open(Local(inputPath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    struct stat info;
    if (fd < 0 || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    {
        DEBUG_ERR_TRACE("Could not open file %s", qPrintable(inputPath));
        if (fd >= 0)
        {
            close(fd);
        }
        return false;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle))
    {
        DEBUG_ERR_TRACE("Could not open file %s", qPrintable(inputPath));
        close(fd);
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

// True unless path itself (not through a link) is a FIFO, a device or a socket, which an archive
// never holds: opening one could wait for ever or read without end. Traced when refused.
bool IsArchivable(const QString& path)
{
    struct stat info;
    if (lstat(Local(path).constData(), &info) != 0 || S_ISREG(info.st_mode) || S_ISDIR(info.st_mode) ||
        S_ISLNK(info.st_mode))
    {
        return true;
    }
    DEBUG_ERR_TRACE("%s is a FIFO, a device or a socket: not archived", qPrintable(path));
    return false;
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
    if (!IsArchivable(inputPath))
    {
        return false;
    }
    const int type = WriteHeader(writer, inputPath, name, progress);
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

// Writes folders and regular files below one folder through descriptors: every step is opened
// relative to the one before and never through a link, so no name of the archive can lead
// outside. The last parent folder is kept open, as an archive lists a folder's files together.
class cTreeWriter
{
public:
    ~cTreeWriter()
    {
        CloseParent();
        if (mRoot >= 0)
        {
            close(mRoot);
        }
    }

    bool Open(const QByteArray& root, const QString& archivePath)
    {
        mRoot = open(root.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        struct stat archiveItself;
        if (stat(Local(archivePath).constData(), &archiveItself) == 0)
        {
            mArchiveDevice = archiveItself.st_dev;
            mArchiveInode = archiveItself.st_ino;
        }
        return mRoot >= 0;
    }

    bool Write(archive* reader, archive_entry* entry)
    {
        const QByteArray name = Cleaned(archive_entry_pathname(entry));
        if (archive_entry_filetype(entry) == AE_IFDIR)
        {
            const int folder = OpenFolder(name);
            if (folder < 0)
            {
                return false;
            }
            // A folder keeps its owner's read, write and search, so that what was unpacked can be
            // cleared and unpacked into again by this process.
            mFolders.push_back({name, mode_t(archive_entry_perm(entry) | S_IRWXU), archive_entry_mtime_is_set(entry) != 0,
                                archive_entry_mtime(entry), archive_entry_mtime_nsec(entry)});
            return true;
        }
        const int slash = name.lastIndexOf('/');
        const int parent = OpenFolder(slash < 0 ? QByteArray() : name.left(slash));
        return parent >= 0 && WriteFile(reader, entry, parent, name.mid(slash + 1));
    }

    // Folder permissions and times last: writing their files would move the times again, and a
    // folder without write permission could not take them.
    bool Finish()
    {
        CloseParent();
        bool finished = true;
        for (auto folder = mFolders.rbegin(); folder != mFolders.rend(); ++folder)
        {
            const int fd = Walk(folder->mName, false);
            finished = fd >= 0 && Settle(fd, folder->mPerm, folder->mHasTime, folder->mTime, folder->mTimeNsec) &&
                       finished;
            if (fd >= 0 && fd != mRoot)
            {
                close(fd);
            }
        }
        return finished;
    }

private:
    struct sFolder
    {
        QByteArray mName;
        mode_t mPerm;
        bool mHasTime;
        time_t mTime;
        long mTimeNsec;
    };

    // The name's steps without empty or "." ones ("a//./b/" is "a/b").
    static QByteArray Cleaned(const char* name)
    {
        QByteArray cleaned;
        for (const QByteArray& step : QByteArray(name).split('/'))
        {
            if (!step.isEmpty() && step != ".")
            {
                cleaned += (cleaned.isEmpty() ? "" : "/") + step;
            }
        }
        return cleaned;
    }

    void CloseParent()
    {
        if (mParent >= 0 && mParent != mRoot)
        {
            close(mParent);
        }
        mParent = -1;
    }

    // The folder below the root, each step made when missing and opened without following a
    // link; -1 after a trace.
    int Walk(const QByteArray& name, bool make)
    {
        int fd = mRoot;
        for (const QByteArray& step : name.split('/'))
        {
            if (step.isEmpty())
            {
                continue;
            }
            if (make && mkdirat(fd, step.constData(), 0755) != 0 && errno != EEXIST)
            {
                DEBUG_ERR_TRACE("Could not make folder %s: %s", name.constData(), strerror(errno));
                if (fd != mRoot)
                {
                    close(fd);
                }
                return -1;
            }
            const int next = openat(fd, step.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (fd != mRoot)
            {
                close(fd);
            }
            if (next < 0)
            {
                DEBUG_ERR_TRACE("Refusing entry below '%s': no folder of this archive (%s)", name.constData(),
                                strerror(errno));
                return -1;
            }
            fd = next;
        }
        return fd;
    }

    int OpenFolder(const QByteArray& name)
    {
        if (mParent >= 0 && name == mParentName)
        {
            return mParent;
        }
        CloseParent();
        mParent = Walk(name, true);
        mParentName = name;
        return mParent;
    }

    static bool Settle(int fd, mode_t perm, bool hasTime, time_t time, long nsec)
    {
        bool settled = fchmod(fd, perm & ~kSetIdBits & 07777) == 0;
        if (hasTime)
        {
            const struct timespec times[2] = {{time, nsec}, {time, nsec}};
            settled = futimens(fd, times) == 0 && settled;
        }
        return settled;
    }

    // A new file for leaf: one already there is replaced, never written through, and never
    // when it is the archive being read.
    int Create(int parent, const QByteArray& leaf)
    {
        constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
        int fd = openat(parent, leaf.constData(), kFlags, 0600);
        if (fd < 0 && errno == EEXIST)
        {
            struct stat existing;
            if (fstatat(parent, leaf.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0 &&
                existing.st_dev == mArchiveDevice && existing.st_ino == mArchiveInode)
            {
                DEBUG_ERR_TRACE("Refusing entry '%s': it would replace the archive itself", leaf.constData());
                return -1;
            }
            if (unlinkat(parent, leaf.constData(), 0) == 0)
            {
                fd = openat(parent, leaf.constData(), kFlags, 0600);
            }
        }
        if (fd < 0)
        {
            DEBUG_ERR_TRACE("Could not make file %s: %s", leaf.constData(), strerror(errno));
        }
        return fd;
    }

    static bool WriteAll(int fd, const char* data, size_t size, off_t offset)
    {
        while (size > 0)
        {
            const ssize_t written = pwrite(fd, data, size, offset);
            if (written <= 0)
            {
                DEBUG_ERR_TRACE("Could not write extracted file: %s", strerror(errno));
                return false;
            }
            data += written;
            size -= size_t(written);
            offset += written;
        }
        return true;
    }

    bool WriteFile(archive* reader, archive_entry* entry, int parent, const QByteArray& leaf)
    {
        const int fd = Create(parent, leaf);
        if (fd < 0)
        {
            return false;
        }
        bool written = true;
        la_int64_t end = 0;
        for (;;)
        {
            const void* block = nullptr;
            size_t size = 0;
            la_int64_t offset = 0;
            const int result = archive_read_data_block(reader, &block, &size, &offset);
            if (result == ARCHIVE_EOF)
            {
                break;
            }
            if (result < ARCHIVE_WARN)
            {
                DEBUG_ERR_TRACE("Error reading %s: %s", leaf.constData(), archive_error_string(reader));
                written = false;
                break;
            }
            if (!WriteAll(fd, static_cast<const char*>(block), size, off_t(offset)))
            {
                written = false;
                break;
            }
            end = std::max(end, offset + la_int64_t(size));
        }
        // A sparse entry's hole at its end.
        const la_int64_t size = archive_entry_size(entry);
        written = written && (end == size || ftruncate(fd, off_t(size)) == 0);
        written = written && Settle(fd, archive_entry_perm(entry), archive_entry_mtime_is_set(entry) != 0,
                                    archive_entry_mtime(entry), archive_entry_mtime_nsec(entry));
        written = close(fd) == 0 && written;
        return written;
    }

    int mRoot = -1;
    int mParent = -1;
    QByteArray mParentName;
    dev_t mArchiveDevice = 0;
    ino_t mArchiveInode = 0;
    std::vector<sFolder> mFolders;
};

// A gzip file inflated on a thread of its own while the archive's entries are written, as tar
// and gzip share the work in two processes; the reader takes the plain stream block by block.
// One step of inflating a gzip stream by gzip's own rules: members may follow one another, and
// bytes after the last member are ignored. The caller gives the output room; ended says whether the
// last step finished a member.
enum class eInflateStep
{
    MORE,
    REST_IGNORED,
    DAMAGED
};

eInflateStep InflateMemberStep(z_stream& stream, bool& ended)
{
    if (ended && stream.next_in[0] != 0x1f)
    {
        return eInflateStep::REST_IGNORED;
    }
    if (ended)
    {
        inflateReset(&stream);
        ended = false;
    }
    const int result = inflate(&stream, Z_NO_FLUSH);
    if (result != Z_OK && result != Z_STREAM_END)
    {
        return eInflateStep::DAMAGED;
    }
    ended = result == Z_STREAM_END;
    return eInflateStep::MORE;
}

class cGunzipPipe
{
public:
    ~cGunzipPipe()
    {
        Stop();
    }

    // False when the file is not gzip (read as it is) or cannot be opened.
    bool Open(const QString& path)
    {
        mFd = open(Local(path).constData(), O_RDONLY | O_CLOEXEC);
        unsigned char magic[2] = {0, 0};
        if (mFd < 0 || pread(mFd, magic, 2, 0) != 2 || magic[0] != 0x1f || magic[1] != 0x8b ||
            inflateInit2(&mStream, 15 + 16) != Z_OK)
        {
            if (mFd >= 0)
            {
                close(mFd);
            }
            mFd = -1;
            return false;
        }
        mThread = std::thread([this] { Run(); });
        return true;
    }

    // The next block of the plain stream; empty at its end; false after damage.
    bool Take(std::vector<char>& block)
    {
        std::unique_lock<std::mutex> lock(mMutex);
        mChanged.wait(lock, [this] { return !mQueue.empty() || mDone; });
        block.clear();
        if (!mQueue.empty())
        {
            block = std::move(mQueue.front());
            mQueue.pop_front();
        }
        const bool good = !mQueue.empty() || !block.empty() || !mFailed;
        lock.unlock();
        mChanged.notify_all();
        return good;
    }

    // Whether the stream past what the reader took, which the tar reader leaves once the archive
    // has ended, inflates whole up to its check; its bytes are dropped. Only for an opened pipe.
    bool RestIsWhole()
    {
        std::vector<char> block;
        for (;;)
        {
            if (!Take(block))
            {
                return false;
            }
            if (block.empty())
            {
                return true;
            }
        }
    }

private:
    static constexpr size_t kBlockSize = 256 * 1024;
    static constexpr size_t kQueueDepth = 8;

    void Stop()
    {
        if (mThread.joinable())
        {
            {
                std::lock_guard<std::mutex> guard(mMutex);
                mStopped = true;
            }
            mChanged.notify_all();
            mThread.join();
            inflateEnd(&mStream);
        }
        if (mFd >= 0)
        {
            close(mFd);
            mFd = -1;
        }
    }

    // False when the reader has gone.
    bool Hand(std::vector<char>&& block)
    {
        std::unique_lock<std::mutex> lock(mMutex);
        mChanged.wait(lock, [this] { return mQueue.size() < kQueueDepth || mStopped; });
        if (mStopped)
        {
            return false;
        }
        mQueue.push_back(std::move(block));
        lock.unlock();
        mChanged.notify_all();
        return true;
    }

    void Finish(bool failed)
    {
        {
            std::lock_guard<std::mutex> guard(mMutex);
            mDone = true;
            mFailed = failed;
        }
        mChanged.notify_all();
    }

    void Run()
    {
        std::vector<unsigned char> in(kBlockSize);
        bool ended = false;
        for (;;)
        {
            const ssize_t count = read(mFd, in.data(), in.size());
            if (count < 0)
            {
                return Finish(true);
            }
            if (count == 0)
            {
                // A stream cut short is damage, as it is to gzip.
                return Finish(!ended);
            }
            mStream.next_in = in.data();
            mStream.avail_in = uInt(count);
            while (mStream.avail_in > 0)
            {
                std::vector<char> out(kBlockSize);
                mStream.next_out = reinterpret_cast<Bytef*>(out.data());
                mStream.avail_out = uInt(out.size());
                const eInflateStep step = InflateMemberStep(mStream, ended);
                if (step != eInflateStep::MORE)
                {
                    return Finish(step == eInflateStep::DAMAGED);
                }
                out.resize(kBlockSize - mStream.avail_out);
                if (!out.empty() && !Hand(std::move(out)))
                {
                    return Finish(true);
                }
            }
        }
    }

    int mFd = -1;
    z_stream mStream{};
    std::mutex mMutex;
    std::condition_variable mChanged;
    std::deque<std::vector<char>> mQueue;
    bool mDone = false;
    bool mFailed = false;
    bool mStopped = false;
    std::thread mThread;
};

// True unless path is a gzip file that is cut short or fails its check: a reader that stops at
// the tar's end never looks at the trailer.
bool GzipFileIsWhole(const QString& path)
{
    cGunzipPipe pipe;
    return !pipe.Open(path) || pipe.RestIsWhole();
}

struct sGunzipRead
{
    cGunzipPipe mPipe;
    std::vector<char> mBlock;
};

la_ssize_t GunzipRead(archive* reader, void* data, const void** buffer)
{
    sGunzipRead& read = *static_cast<sGunzipRead*>(data);
    if (!read.mPipe.Take(read.mBlock))
    {
        archive_set_error(reader, EIO, "gzip decompression failed");
        return -1;
    }
    *buffer = read.mBlock.data();
    return la_ssize_t(read.mBlock.size());
}

// Every entry of reader through check and writer; false after a trace at the first refusal.
bool ExtractChecked(archive* reader, cTreeWriter& writer, const cArchiveManager::tEntryCheck& check,
                    qint64 maximumBytes)
{
    qint64 unpacked = 0;
    for (;;)
    {
        archive_entry* entry = nullptr;
        const int result = archive_read_next_header(reader, &entry);
        if (result == ARCHIVE_EOF)
        {
            return true;
        }
        if (result != ARCHIVE_OK && result != ARCHIVE_WARN)
        {
            DEBUG_ERR_TRACE("Error reading header: %s", archive_error_string(reader));
            return false;
        }
        const char* name = archive_entry_pathname(entry);
        const bool hardLink = archive_entry_hardlink(entry) != nullptr;
        const unsigned type = hardLink ? 0u : unsigned(archive_entry_filetype(entry));
        if (!check(name != nullptr ? name : "", type))
        {
            return false;
        }
        if ((type != AE_IFREG && type != AE_IFDIR) || !StaysInside(name, type == AE_IFDIR))
        {
            DEBUG_ERR_TRACE("Refusing entry '%s': only folders and files below the destination",
                            name != nullptr ? name : "");
            return false;
        }
        // Sizes as the headers declare them, which is what gets written: a small archive of long
        // runs of one byte, or of holes, must not fill the disk it is unpacked on.
        const qint64 size = type == AE_IFREG ? qint64(archive_entry_size(entry)) : 0;
        if (type == AE_IFREG && archive_entry_sparse_count(entry) > 0)
        {
            DEBUG_ERR_TRACE("Refusing entry '%s': a sparse file", name != nullptr ? name : "");
            return false;
        }
        if (size < 0 || size > maximumBytes - unpacked)
        {
            DEBUG_ERR_TRACE("Refusing entry '%s': the archive unpacks to more than %lld bytes",
                            name != nullptr ? name : "", static_cast<long long>(maximumBytes));
            return false;
        }
        unpacked += size;
        if (!writer.Write(reader, entry))
        {
            return false;
        }
    }
}

la_ssize_t AppendToBytes(archive*, void* bytes, const void* data, size_t size)
{
    static_cast<QByteArray*>(bytes)->append(static_cast<const char*>(data), int(size));
    return la_ssize_t(size);
}

// The ustar bytes of one regular file entry holding contents, or empty after a trace.
QByteArray UstarOfContents(const QByteArray& contents, const QString& name)
{
    QByteArray tar;
    archive* writer = archive_write_new();
    bool written = archive_write_add_filter_none(writer) == ARCHIVE_OK &&
                   archive_write_set_format_ustar(writer) == ARCHIVE_OK &&
                   archive_write_open(writer, &tar, nullptr, &AppendToBytes, nullptr) == ARCHIVE_OK;
    if (written)
    {
        cOwnerNames names;
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, Local(name).constData());
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        archive_entry_set_size(entry, contents.size());
        archive_entry_set_uname(entry, names.User(geteuid()));
        archive_entry_set_gname(entry, names.Group(getegid()));
        archive_entry_set_mtime(entry, now.tv_sec, now.tv_nsec / 1000000L * 1000000L);
        archive_entry_set_atime(entry, now.tv_sec, now.tv_nsec / 1000000L * 1000000L);
        written = archive_write_header(writer, entry) >= ARCHIVE_WARN &&
                  archive_write_data(writer, contents.constData(), size_t(contents.size())) == la_ssize_t(contents.size());
        archive_entry_free(entry);
    }
    written = archive_write_close(writer) == ARCHIVE_OK && written;
    if (!written)
    {
        DEBUG_ERR_TRACE("Could not frame %s: %s", qPrintable(name), archive_error_string(writer));
        tar.clear();
    }
    archive_write_free(writer);
    return tar;
}

// A whole gzip file inflated by the rules the unpacking pipe keeps; a stream that is cut short or
// fails its check is damage. False, with out empty, after damage or past limit plain bytes.
bool GunzipWhole(const QByteArray& gzip, qint64 limit, QByteArray& out)
{
    out.clear();
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 16) != Z_OK)
    {
        return false;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gzip.constData()));
    stream.avail_in = uInt(gzip.size());
    std::vector<char> block(64 * 1024);
    bool ended = false;
    bool good = true;
    while (good && stream.avail_in > 0)
    {
        stream.next_out = reinterpret_cast<Bytef*>(block.data());
        stream.avail_out = uInt(block.size());
        const eInflateStep step = InflateMemberStep(stream, ended);
        if (step == eInflateStep::REST_IGNORED)
        {
            break;
        }
        const qint64 made = qint64(block.size() - stream.avail_out);
        good = step == eInflateStep::MORE && qint64(out.size()) + made <= limit;
        if (good)
        {
            out.append(block.data(), int(made));
        }
    }
    inflateEnd(&stream);
    if (!good || !ended)
    {
        out.clear();
        return false;
    }
    return true;
}

// bytes gzip'd at the level and with the header the folder operations use, or empty after a trace.
QByteArray Gzip(const QByteArray& bytes)
{
    z_stream stream{};
    if (deflateInit2(&stream, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    {
        DEBUG_ERR_TRACE("Could not start compression");
        return QByteArray();
    }
    QByteArray out(int(deflateBound(&stream, uLong(bytes.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.truncate(int(stream.total_out));
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
    {
        DEBUG_ERR_TRACE("Could not compress %d bytes", int(bytes.size()));
        return QByteArray();
    }
    return out;
}

// bytes as the whole of a new file at path; false after a trace.
bool WriteNewFile(const QString& path, const QByteArray& bytes)
{
    const int fd = open(Local(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        DEBUG_ERR_TRACE("Could not open archive %s: %s", qPrintable(path), strerror(errno));
        return false;
    }
    const char* data = bytes.constData();
    size_t left = size_t(bytes.size());
    bool written = true;
    while (written && left > 0)
    {
        const ssize_t count = write(fd, data, left);
        written = count > 0;
        data += written ? count : 0;
        left -= written ? size_t(count) : 0;
    }
    if (!written)
    {
        DEBUG_ERR_TRACE("Error writing archive data: %s", strerror(errno));
    }
    written = close(fd) == 0 && written;
    return written;
}

// One regular file's contents, at most maximumBytes; false after a trace.
bool ReadContents(archive* reader, archive_entry* entry, qint64 maximumBytes, QByteArray& contents)
{
    const char* name = archive_entry_pathname(entry);
    const la_int64_t declared = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : 0;
    if (declared < 0 || declared > maximumBytes)
    {
        DEBUG_ERR_TRACE("Refusing entry '%s': %lld bytes pass the %lld allowed", name != nullptr ? name : "",
                        static_cast<long long>(declared), static_cast<long long>(maximumBytes));
        return false;
    }
    contents.reserve(int(declared));
    char chunk[16384];
    for (;;)
    {
        const la_ssize_t count = archive_read_data(reader, chunk, sizeof(chunk));
        if (count < 0)
        {
            DEBUG_ERR_TRACE("Error reading '%s': %s", name != nullptr ? name : "", archive_error_string(reader));
            return false;
        }
        if (count == 0)
        {
            return true;
        }
        if (qint64(contents.size()) + count > maximumBytes)
        {
            DEBUG_ERR_TRACE("Refusing entry '%s': more than the %lld bytes allowed", name != nullptr ? name : "",
                            static_cast<long long>(maximumBytes));
            return false;
        }
        contents.append(chunk, int(count));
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
    // Refused before anything is written.
    for (const QString& input : inputPaths)
    {
        if (!IsArchivable(input))
        {
            if (listener != nullptr)
            {
                listener->Finished();
            }
            return false;
        }
    }
    cGzipPipe pipe;
    archive* writer = OpenWriter(archivePath, type, pipe);
    if (writer == nullptr)
    {
        if (listener != nullptr)
        {
            listener->Finished();
        }
        return false;
    }
    sProgress progress;
    progress.mListener = listener;
    progress.mTotal = totalBytes;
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
    succeeded = CloseWriter(writer, archivePath, pipe, type) && succeeded;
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
    cGzipPipe pipe;
    archive* writer = OpenWriter(archivePath, type, pipe);
    if (writer == nullptr)
    {
        QFile::remove(archivePath);
        return false;
    }
    sProgress progress;
    bool succeeded = WriteEntry(writer, filePath, input.fileName(), progress);
    succeeded = CloseWriter(writer, archivePath, pipe, type) && succeeded;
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
    if (succeeded && !GzipFileIsWhole(archivePath))
    {
        DEBUG_ERR_TRACE("Tar file %s is damaged past its end: its gzip check fails", qPrintable(archivePath));
        succeeded = false;
    }
    if (archive_write_close(disk) != ARCHIVE_OK)
    {
        DEBUG_ERR_TRACE("Could not complete extraction to %s: %s", root.constData(), archive_error_string(disk));
        succeeded = false;
    }
    archive_write_free(disk);
    archive_read_free(reader);
    return succeeded;
}

bool cArchiveManager::ExtractFilesAndFolders(QString archivePath, QString destinationFolder,
                                             const tEntryCheck& check, qint64 maximumBytes)
{
    if (!QDir().mkpath(destinationFolder))
    {
        DEBUG_ERR_TRACE("Could not make output directory %s", qPrintable(destinationFolder));
        return false;
    }
    cTreeWriter writer;
    if (!writer.Open(Local(destinationFolder), archivePath))
    {
        DEBUG_ERR_TRACE("Could not open output directory %s", qPrintable(destinationFolder));
        return false;
    }
    archive* reader = NewReader();
    if (reader == nullptr)
    {
        return false;
    }
    sGunzipRead gunzip;
    const bool piped = gunzip.mPipe.Open(archivePath);
    const int opened = piped ? archive_read_open(reader, &gunzip, nullptr, &GunzipRead, nullptr)
                             : archive_read_open_filename(reader, Local(archivePath).constData(), kExtractReadBlockSize);
    if (opened != ARCHIVE_OK)
    {
        DEBUG_ERR_TRACE("Could not open tar file %s: %s", qPrintable(archivePath), archive_error_string(reader));
        archive_read_free(reader);
        return false;
    }
    bool succeeded = ExtractChecked(reader, writer, check, maximumBytes);
    if (succeeded && piped && !gunzip.mPipe.RestIsWhole())
    {
        DEBUG_ERR_TRACE("Tar file %s is damaged past its end: its gzip check fails", qPrintable(archivePath));
        succeeded = false;
    }
    succeeded = writer.Finish() && succeeded;
    archive_read_free(reader);
    return succeeded;
}

bool cArchiveManager::ArchiveContents(const QByteArray& contents, const QString& name, QString archivePath)
{
    if (name.size() >= kMaximumPathLength)
    {
        DEBUG_ERR_TRACE("Path too long '%s'", qPrintable(name));
        return false;
    }
    archivePath = FixArchiveFileName(archivePath, COMPRESSION_GZIP);
    const QByteArray tar = UstarOfContents(contents, name);
    const QByteArray gzip = tar.isEmpty() ? QByteArray() : Gzip(tar);
    if (gzip.isEmpty() || !WriteNewFile(archivePath, gzip))
    {
        QFile::remove(archivePath);
        return false;
    }
    return true;
}

bool cArchiveManager::ReadFiles(QString archivePath, const tEntryCheck& check, qint64 maximumBytes,
                                QList<QByteArray>& contents)
{
    contents.clear();
    // A gzip file is inflated here, whole, so that its check and its end are tested as the
    // unpacker tests them; the tar reader would stop at the archive's end without either.
    QFile file(archivePath);
    QByteArray plain;
    const bool gzip = file.open(QIODevice::ReadOnly) && file.peek(2) == QByteArray("\x1f\x8b", 2);
    if (gzip && !GunzipWhole(file.readAll(), maximumBytes + kMostTarFraming, plain))
    {
        DEBUG_ERR_TRACE("Could not read tar file %s: damaged or too large", qPrintable(archivePath));
        return false;
    }
    file.close();
    archive* reader = NewReader();
    if (reader == nullptr)
    {
        return false;
    }
    const int opened =
        gzip ? archive_read_open_memory(reader, plain.constData(), size_t(plain.size()))
             : archive_read_open_filename(reader, Local(archivePath).constData(), kReadBlockSize);
    if (opened != ARCHIVE_OK)
    {
        DEBUG_ERR_TRACE("Could not open tar file %s: %s", qPrintable(archivePath), archive_error_string(reader));
        archive_read_free(reader);
        return false;
    }
    bool succeeded = true;
    for (;;)
    {
        archive_entry* entry = nullptr;
        const int result = archive_read_next_header(reader, &entry);
        if (result == ARCHIVE_EOF)
        {
            break;
        }
        if (result != ARCHIVE_OK && result != ARCHIVE_WARN)
        {
            DEBUG_ERR_TRACE("Error reading header: %s", archive_error_string(reader));
            succeeded = false;
            break;
        }
        const char* name = archive_entry_pathname(entry);
        const unsigned type =
            archive_entry_hardlink(entry) != nullptr ? 0u : unsigned(archive_entry_filetype(entry));
        if (!check(name != nullptr ? name : "", type))
        {
            succeeded = false;
            break;
        }
        QByteArray file;
        if (type != AE_IFREG)
        {
            DEBUG_ERR_TRACE("Refusing entry '%s': only files are read", name != nullptr ? name : "");
            succeeded = false;
            break;
        }
        if (!ReadContents(reader, entry, maximumBytes, file))
        {
            succeeded = false;
            break;
        }
        contents.append(file);
    }
    archive_read_free(reader);
    if (!succeeded)
    {
        contents.clear();
    }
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

archive* cArchiveManager::NewReader()
{
    archive* reader = archive_read_new();
    // Each is libarchive's own decoder; a form it could read only through an outside program is
    // refused, so that reading an archive never starts one.
    const bool ready = reader != nullptr && archive_read_support_filter_gzip(reader) == ARCHIVE_OK &&
                       archive_read_support_filter_bzip2(reader) == ARCHIVE_OK &&
                       archive_read_support_filter_none(reader) == ARCHIVE_OK &&
                       archive_read_support_format_tar(reader) == ARCHIVE_OK;
    if (!ready)
    {
        DEBUG_ERR_TRACE("The archive library cannot read gzip and bzip2 tar archives by itself");
        archive_read_free(reader);
        return nullptr;
    }
    return reader;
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
