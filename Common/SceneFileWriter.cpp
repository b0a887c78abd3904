#include "Common/SceneFileWriter.h"

#include "Common/QRMSceneStorageManager.h"
#include "JVNet/Core/JVNetFileWorker.h"
#include "JVNet/Core/JVNetPendingFiles.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Trace.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

// One piece of the store's disk work.
struct cSceneFileWriter::sJob
{
    ULONG mSequence = 0;
    UWORD mNumber = 0;
    QString mTarget;
    QByteArray mBytes;
    bool mRemove = false;
    // A read rather than a write: of the whole file, or of its first mHeaderBytes bytes.
    bool mRead = false;
    bool mWhole = false;
    int mHeaderBytes = 0;
    ULONG mTag = 0;
};

namespace
{
// Files open at once in a run of writes at most.
constexpr size_t kMostFilesPlacedTogether = 32;

bool MakeFolder(const QString& folder)
{
    if (!QDir().mkpath(folder))
    {
        DEBUG_ERR_TRACE("Unable to create path %s", qPrintable(folder));
        return false;
    }
    return true;
}

// What a stop left half written: never a scene, whatever it holds.
void RemoveLeftovers(const QString& folder)
{
    const QDir dir(folder);
    for (const QString& name :
         dir.entryList({QStringLiteral("Scene *.dat") + cQRMSceneStorageManager::kDeferredSuffix}, QDir::Files))
    {
        QFile::remove(dir.filePath(name));
    }
}

bool Remove(const QString& path)
{
    const QByteArray target = QFile::encodeName(path);
    if (unlink(target.constData()) != 0 && errno != ENOENT)
    {
        DEBUG_ERR_TRACE("Failed to delete file %s: %s", qPrintable(path), strerror(errno));
        return false;
    }
    return true;
}

// One file of a run of writes on its way to its place.
struct sPlacing
{
    QByteArray mTarget;
    QByteArray mTemporary;
    int mFd = -1;
    bool mPlaced = false;
};

void GiveUp(sPlacing& file, const char* what, int failure)
{
    DEBUG_ERR_TRACE("Could not %s file %s: %s", what, file.mTemporary.constData(), strerror(failure));
    if (file.mFd >= 0)
    {
        close(file.mFd);
        file.mFd = -1;
    }
    unlink(file.mTemporary.constData());
    file.mPlaced = false;
}

// Each file's bytes written to its temporary, which is flushed and then renamed over it, as one
// file after another would be; placed[i] tells whether files[i] got there (a failure is traced).
// beforeEach runs before each file is written; a file it refuses is not written.
// Every temporary is written and its writeback started before the first flush, so the later
// flushes find their data under way and share the journal's commits with the earlier ones:
// one file at a time, each flush waits for a commit of its own. The renames go in order.
std::vector<bool> PlaceRun(const std::vector<std::pair<QString, const QByteArray*>>& files,
                           const std::function<bool(size_t)>& beforeEach)
{
    std::vector<sPlacing> placing(files.size());
    for (size_t i = 0; i < files.size(); ++i)
    {
        sPlacing& file = placing[i];
        if (!beforeEach(i))
        {
            continue;
        }
        file.mTarget = QFile::encodeName(files[i].first);
        file.mTemporary = file.mTarget + cQRMSceneStorageManager::kDeferredSuffix;
        // A file of the temporary's name, or a link there, is never written through.
        unlink(file.mTemporary.constData());
        file.mFd = open(file.mTemporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (file.mFd < 0)
        {
            GiveUp(file, "write", errno);
            continue;
        }
        if (!cJVNetPendingFiles::WriteWhole(file.mFd, *files[i].second))
        {
            GiveUp(file, "write", errno);
            continue;
        }
        // Only a start: the flush below is what counts, so a refusal here changes nothing.
        sync_file_range(file.mFd, 0, 0, SYNC_FILE_RANGE_WRITE);
        file.mPlaced = true;
    }
    for (sPlacing& file : placing)
    {
        if (file.mPlaced && fsync(file.mFd) != 0)
        {
            GiveUp(file, "flush", errno);
        }
        if (file.mFd >= 0 && close(file.mFd) != 0)
        {
            file.mFd = -1;
            GiveUp(file, "close", errno);
        }
        file.mFd = -1;
    }
    std::vector<bool> placed(files.size(), false);
    for (size_t i = 0; i < placing.size(); ++i)
    {
        sPlacing& file = placing[i];
        if (file.mPlaced && std::rename(file.mTemporary.constData(), file.mTarget.constData()) != 0)
        {
            DEBUG_ERR_TRACE("Could not rename %s to %s: %s", file.mTemporary.constData(), file.mTarget.constData(),
                            strerror(errno));
            unlink(file.mTemporary.constData());
            file.mPlaced = false;
        }
        placed[i] = file.mPlaced;
    }
    return placed;
}

// The file's bytes, or its first count of them; false when it is not there or cannot be opened.
bool ReadFile(const QString& path, bool whole, int count, QByteArray& bytes)
{
    QFile file(path);
    if (!file.exists())
    {
        return false;
    }
    if (!file.open(QIODevice::ReadOnly))
    {
        DEBUG_ERR_TRACE("Could not open file %s", qPrintable(path));
        return false;
    }
    bytes = whole ? file.readAll() : file.read(count);
    return true;
}

// The one worker of a folder, shared by every store of it while any of them has work there.
std::shared_ptr<cJVNetFileWorker> WorkerOfFolder(const QString& folder)
{
    static std::mutex lock;
    static std::map<QString, std::weak_ptr<cJVNetFileWorker>> workers;
    std::lock_guard<std::mutex> guard(lock);
    for (auto each = workers.begin(); each != workers.end();)
    {
        each = each->second.expired() ? workers.erase(each) : std::next(each);
    }
    std::weak_ptr<cJVNetFileWorker>& known = workers[folder];
    std::shared_ptr<cJVNetFileWorker> worker = known.lock();
    if (!worker)
    {
        worker = std::make_shared<cJVNetFileWorker>();
        known = worker;
    }
    return worker;
}
} // namespace

struct cSceneFileWriter::sShared
{
    explicit sShared(const QString& folder) : mFolder(folder), mWorker(WorkerOfFolder(folder)) {}

    // On the worker: the jobs submitted so far, as one run that shares a flush of the folder.
    void RunJobs();

    const QString mFolder;
    const std::shared_ptr<cJVNetFileWorker> mWorker;
    std::mutex mLock;
    std::condition_variable mChanged;
    std::deque<sJob> mJobs;
    std::vector<sFinishedSave> mFinished;
    ULONG mLastSubmitted = 0;
    ULONG mLastFinished = 0;
    // A run is posted and has not yet taken the jobs.
    bool mRunPosted = false;
    // The folder's first work is done.
    bool mPrepared = false;
    std::function<void(UWORD)> mBeforeWrite;
    std::function<void(UWORD)> mBeforeRead;
    std::vector<sFinishedRead> mReads;
    ULONG mReadsSubmitted = 0;
    ULONG mReadsFinished = 0;
    std::mutex mNoteLock;
    UWORD mNoteHandle = kNoHandle;
};

void cSceneFileWriter::sShared::RunJobs()
{
    std::deque<sJob> jobs;
    std::function<void(UWORD)> beforeWrite;
    std::function<void(UWORD)> beforeRead;
    {
        std::lock_guard<std::mutex> guard(mLock);
        jobs.swap(mJobs);
        mRunPosted = false;
        beforeWrite = mBeforeWrite;
        beforeRead = mBeforeRead;
    }
    if (jobs.empty())
    {
        return;
    }
    // Made again before a run of writes when it went since: no write can land without it.
    enum eFolder { UNKNOWN, MADE, NOT_MADE } folder = UNKNOWN;
    std::vector<sFinishedSave> finished;
    std::vector<sFinishedRead> reads;
    finished.reserve(jobs.size());
    for (size_t next = 0; next < jobs.size();)
    {
        const sJob& job = jobs[next];
        if (job.mRead)
        {
            if (beforeRead)
            {
                beforeRead(job.mNumber);
            }
            sFinishedRead read{job.mNumber, job.mTag, job.mWhole, false, QByteArray()};
            read.mExists = ReadFile(job.mTarget, job.mWhole, job.mHeaderBytes, read.mBytes);
            reads.push_back(std::move(read));
            ++next;
            continue;
        }
        if (job.mRemove)
        {
            if (beforeWrite)
            {
                beforeWrite(job.mNumber);
            }
            finished.push_back(sFinishedSave{job.mSequence, job.mNumber, Remove(job.mTarget)});
            ++next;
            continue;
        }
        // The writes that follow each other, up to one that reads, removes or writes a file of
        // the run again (its temporary is in use), go to the disk together.
        std::vector<std::pair<QString, const QByteArray*>> files;
        std::vector<const sJob*> run;
        std::set<QString> targets;
        for (; next < jobs.size() && run.size() < kMostFilesPlacedTogether; ++next)
        {
            const sJob& write = jobs[next];
            if (write.mRead || write.mRemove || !targets.insert(write.mTarget).second)
            {
                break;
            }
            files.emplace_back(write.mTarget, &write.mBytes);
            run.push_back(&write);
        }
        const std::vector<bool> placed = PlaceRun(files, [&](size_t i) {
            if (beforeWrite)
            {
                beforeWrite(run[i]->mNumber);
            }
            if (folder == UNKNOWN)
            {
                folder = MakeFolder(mFolder) ? MADE : NOT_MADE;
            }
            return folder == MADE;
        });
        for (size_t i = 0; i < run.size(); ++i)
        {
            finished.push_back(sFinishedSave{run[i]->mSequence, run[i]->mNumber, placed[i]});
        }
    }
    // The renames and removals last only once the folder is flushed.
    if (!finished.empty() && (folder == NOT_MADE || !cJVNetPendingFiles::FlushFolder(mFolder)))
    {
        for (sFinishedSave& each : finished)
        {
            each.mDurable = false;
        }
    }
    {
        std::lock_guard<std::mutex> guard(mLock);
        mFinished.insert(mFinished.end(), finished.begin(), finished.end());
        for (sFinishedRead& read : reads)
        {
            mReads.push_back(std::move(read));
        }
    }
    {
        std::lock_guard<std::mutex> guard(mNoteLock);
        if (mNoteHandle != kNoHandle)
        {
            cJVNetFileWorker::PostWorkDoneNote(mNoteHandle);
        }
    }
    // Only now do waiters go on: by then the owner has its note.
    {
        std::lock_guard<std::mutex> guard(mLock);
        if (!finished.empty())
        {
            mLastFinished = finished.back().mSequence;
        }
        mReadsFinished += ULONG(reads.size());
    }
    mChanged.notify_all();
}

cSceneFileWriter::cSceneFileWriter(const QString& folder)
    : mShared(std::make_shared<sShared>(QDir(folder).absolutePath()))
{
    // Before any save of this store, and behind the work another store of the folder still has.
    std::shared_ptr<sShared> shared = mShared;
    mShared->mWorker->Post([shared] {
        if (MakeFolder(shared->mFolder))
        {
            RemoveLeftovers(shared->mFolder);
        }
        {
            std::lock_guard<std::mutex> guard(shared->mLock);
            shared->mPrepared = true;
        }
        shared->mChanged.notify_all();
    });
}

// The work already submitted carries on, holding the shared part.
cSceneFileWriter::~cSceneFileWriter() = default;

ULONG cSceneFileWriter::Submit(UWORD number, const QString& target, const QByteArray& bytes, bool remove)
{
    ULONG sequence = 0;
    bool post = false;
    {
        std::lock_guard<std::mutex> guard(mShared->mLock);
        sequence = ++mShared->mLastSubmitted;
        sJob job;
        job.mSequence = sequence;
        job.mNumber = number;
        job.mTarget = target;
        job.mBytes = bytes;
        job.mRemove = remove;
        mShared->mJobs.push_back(std::move(job));
        post = !mShared->mRunPosted;
        mShared->mRunPosted = true;
    }
    if (post)
    {
        std::shared_ptr<sShared> shared = mShared;
        mShared->mWorker->Post([shared] { shared->RunJobs(); });
    }
    return sequence;
}

void cSceneFileWriter::SubmitRead(UWORD number, const QString& target, bool whole, int headerBytes, ULONG tag)
{
    bool post = false;
    {
        std::lock_guard<std::mutex> guard(mShared->mLock);
        sJob job;
        job.mNumber = number;
        job.mTarget = target;
        job.mRead = true;
        job.mWhole = whole;
        job.mHeaderBytes = headerBytes;
        job.mTag = tag;
        mShared->mJobs.push_back(std::move(job));
        ++mShared->mReadsSubmitted;
        post = !mShared->mRunPosted;
        mShared->mRunPosted = true;
    }
    if (post)
    {
        std::shared_ptr<sShared> shared = mShared;
        mShared->mWorker->Post([shared] { shared->RunJobs(); });
    }
}

void cSceneFileWriter::TakeFinishedReads(std::vector<sFinishedRead>& into)
{
    std::lock_guard<std::mutex> guard(mShared->mLock);
    for (sFinishedRead& read : mShared->mReads)
    {
        into.push_back(std::move(read));
    }
    mShared->mReads.clear();
}

void cSceneFileWriter::WaitForReads()
{
    std::unique_lock<std::mutex> guard(mShared->mLock);
    const ULONG submitted = mShared->mReadsSubmitted;
    mShared->mChanged.wait(guard, [&] { return mShared->mReadsFinished >= submitted; });
}

void cSceneFileWriter::SetBeforeRead(std::function<void(UWORD)> hook)
{
    std::lock_guard<std::mutex> guard(mShared->mLock);
    mShared->mBeforeRead = std::move(hook);
}

void cSceneFileWriter::WaitFor(ULONG sequence)
{
    std::unique_lock<std::mutex> guard(mShared->mLock);
    mShared->mChanged.wait(guard, [&] { return mShared->mPrepared && mShared->mLastFinished >= sequence; });
}

ULONG cSceneFileWriter::LastSubmitted() const
{
    std::lock_guard<std::mutex> guard(mShared->mLock);
    return mShared->mLastSubmitted;
}

ULONG cSceneFileWriter::LastFinished() const
{
    std::lock_guard<std::mutex> guard(mShared->mLock);
    return mShared->mLastFinished;
}

void cSceneFileWriter::TakeFinished(std::vector<sFinishedSave>& into)
{
    std::lock_guard<std::mutex> guard(mShared->mLock);
    into.insert(into.end(), mShared->mFinished.begin(), mShared->mFinished.end());
    mShared->mFinished.clear();
}

void cSceneFileWriter::SetNoteHandle(UWORD handle)
{
    std::lock_guard<std::mutex> guard(mShared->mNoteLock);
    mShared->mNoteHandle = handle;
}

void cSceneFileWriter::SetBeforeWrite(std::function<void(UWORD)> hook)
{
    std::lock_guard<std::mutex> guard(mShared->mLock);
    mShared->mBeforeWrite = std::move(hook);
}
