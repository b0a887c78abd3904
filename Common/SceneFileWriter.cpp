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
#include <map>
#include <mutex>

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
};

namespace
{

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

// The file's bytes written, flushed and put in place; false after a trace.
bool Place(const QString& path, const QByteArray& bytes)
{
    return cJVNetPendingFiles::PlaceWhole(path, bytes, 0644, cQRMSceneStorageManager::kDeferredSuffix);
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
    std::mutex mNoteLock;
    UWORD mNoteHandle = kNoHandle;
};

void cSceneFileWriter::sShared::RunJobs()
{
    std::deque<sJob> jobs;
    std::function<void(UWORD)> beforeWrite;
    {
        std::lock_guard<std::mutex> guard(mLock);
        jobs.swap(mJobs);
        mRunPosted = false;
        beforeWrite = mBeforeWrite;
    }
    if (jobs.empty())
    {
        return;
    }
    // Made again before a run of writes when it went since: no write can land without it.
    enum eFolder { UNKNOWN, MADE, NOT_MADE } folder = UNKNOWN;
    std::vector<sFinishedSave> finished;
    finished.reserve(jobs.size());
    for (const sJob& job : jobs)
    {
        if (beforeWrite)
        {
            beforeWrite(job.mNumber);
        }
        if (!job.mRemove && folder == UNKNOWN)
        {
            folder = MakeFolder(mFolder) ? MADE : NOT_MADE;
        }
        const bool done = job.mRemove ? Remove(job.mTarget) : folder == MADE && Place(job.mTarget, job.mBytes);
        finished.push_back(sFinishedSave{job.mSequence, job.mNumber, done});
    }
    // The renames and removals last only once the folder is flushed.
    if (folder == NOT_MADE || !cJVNetPendingFiles::FlushFolder(mFolder))
    {
        for (sFinishedSave& each : finished)
        {
            each.mDurable = false;
        }
    }
    {
        std::lock_guard<std::mutex> guard(mLock);
        mFinished.insert(mFinished.end(), finished.begin(), finished.end());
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
        mLastFinished = jobs.back().mSequence;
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
        mShared->mJobs.push_back(sJob{sequence, number, target, bytes, remove});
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
