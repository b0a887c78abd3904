#include "Common/SceneFileWriter.h"

#include "Common/QRMSceneStorageManager.h"
#include "JVNet/Core/Trace.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace
{
// The whole of bytes to fd; false with errno set.
bool WriteAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    size_t left = size_t(bytes.size());
    while (left > 0)
    {
        const ssize_t written = write(fd, data, left);
        if (written < 0 && errno == EINTR)
        {
            continue;
        }
        if (written <= 0)
        {
            return false;
        }
        data += written;
        left -= size_t(written);
    }
    return true;
}
} // namespace

cSceneFileWriter::cSceneFileWriter(const QString& folder) : mFolder(folder)
{
    mThread = std::thread([this] { Run(); });
}

cSceneFileWriter::~cSceneFileWriter()
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mStopping = true;
    }
    mChanged.notify_all();
    mThread.join();
}

ULONG cSceneFileWriter::Submit(UWORD number, const QString& target, const QByteArray& bytes, bool remove)
{
    ULONG sequence = 0;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        sequence = ++mLastSubmitted;
        mJobs.push_back(sJob{sequence, number, target, bytes, remove});
    }
    mChanged.notify_all();
    return sequence;
}

void cSceneFileWriter::WaitFor(ULONG sequence)
{
    std::unique_lock<std::mutex> lock(mMutex);
    mChanged.wait(lock, [&] { return mLastFinished >= sequence; });
}

ULONG cSceneFileWriter::LastSubmitted() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mLastSubmitted;
}

ULONG cSceneFileWriter::LastFinished() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mLastFinished;
}

void cSceneFileWriter::TakeFinished(std::vector<sFinishedSave>& into)
{
    std::lock_guard<std::mutex> lock(mMutex);
    into.insert(into.end(), mFinished.begin(), mFinished.end());
    mFinished.clear();
}

void cSceneFileWriter::SetFinishedNotice(std::function<void()> notice)
{
    std::lock_guard<std::mutex> lock(mNoticeMutex);
    mNotice = std::move(notice);
}

void cSceneFileWriter::SetBeforeWrite(std::function<void(UWORD)> hook)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mBeforeWrite = std::move(hook);
}

bool cSceneFileWriter::Place(const sJob& job)
{
    const QByteArray target = QFile::encodeName(job.mTarget);
    if (job.mRemove)
    {
        if (unlink(target.constData()) != 0 && errno != ENOENT)
        {
            DEBUG_ERR_TRACE("Failed to delete file %s: %s", qPrintable(job.mTarget), strerror(errno));
            return false;
        }
        return true;
    }
    const QByteArray temporary = target + cQRMSceneStorageManager::kDeferredSuffix;
    const int fd = open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool written = fd >= 0 && WriteAll(fd, job.mBytes) && fsync(fd) == 0;
    const int failure = errno;
    if (fd >= 0 && close(fd) != 0)
    {
        written = false;
    }
    if (!written)
    {
        DEBUG_ERR_TRACE("Could not write file %s: %s", temporary.constData(), strerror(failure));
        unlink(temporary.constData());
        return false;
    }
    if (std::rename(temporary.constData(), target.constData()) != 0)
    {
        DEBUG_ERR_TRACE("Could not rename %s to %s: %s", temporary.constData(), target.constData(), strerror(errno));
        unlink(temporary.constData());
        return false;
    }
    return true;
}

bool cSceneFileWriter::FlushFolder()
{
    const QByteArray folder = QFile::encodeName(QDir(mFolder).absolutePath());
    const int fd = open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool flushed = fd >= 0 && fsync(fd) == 0;
    if (!flushed)
    {
        DEBUG_ERR_TRACE("Could not flush %s: %s", folder.constData(), strerror(errno));
    }
    if (fd >= 0)
    {
        close(fd);
    }
    return flushed;
}

void cSceneFileWriter::Run()
{
    for (;;)
    {
        std::deque<sJob> jobs;
        std::function<void(UWORD)> beforeWrite;
        {
            std::unique_lock<std::mutex> lock(mMutex);
            mChanged.wait(lock, [&] { return mStopping || !mJobs.empty(); });
            if (mJobs.empty())
            {
                return;
            }
            jobs.swap(mJobs);
            beforeWrite = mBeforeWrite;
        }
        // The whole run shares one flush of the folder: the renames last only once it is done.
        std::vector<sFinishedSave> finished;
        finished.reserve(jobs.size());
        for (const sJob& job : jobs)
        {
            if (beforeWrite)
            {
                beforeWrite(job.mNumber);
            }
            finished.push_back(sFinishedSave{job.mSequence, job.mNumber, Place(job)});
        }
        if (!FlushFolder())
        {
            for (sFinishedSave& each : finished)
            {
                each.mDurable = false;
            }
        }
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mFinished.insert(mFinished.end(), finished.begin(), finished.end());
        }
        {
            std::lock_guard<std::mutex> lock(mNoticeMutex);
            if (mNotice)
            {
                mNotice();
            }
        }
        // Only now do waiters go on: by then the owner has its notice.
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mLastFinished = jobs.back().mSequence;
        }
        mChanged.notify_all();
    }
}
