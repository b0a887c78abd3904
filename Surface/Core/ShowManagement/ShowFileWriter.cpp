#include "Surface/Core/ShowManagement/ShowFileWriter.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>

namespace
{
struct sJob
{
    QString mPath;
    std::function<bool()> mWork;
    UWORD mHandle;
    UWORD mMethod;
    ULONG mTag;
};

bool Place(const QString& path, const QByteArray& bytes)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
    {
        DEBUG_ERR_TRACE("Could not create path %s", qPrintable(folder));
        return false;
    }
    const QString temporary = path + ".saving";
    QFile file(temporary);
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                         file.write(bytes) == qint64(bytes.size()) && file.flush();
    file.close();
    if (!written || std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0)
    {
        DEBUG_ERR_TRACE("Could not write to file %s", qPrintable(path));
        QFile::remove(temporary);
        return false;
    }
    return true;
}

class cWorker
{
public:
    cWorker() : mThread([this] { Run(); }) {}
    ~cWorker()
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mStopping = true;
        }
        mChanged.notify_all();
        mThread.join();
    }

    void Submit(sJob job)
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mJobs.push_back(std::move(job));
        }
        mChanged.notify_all();
    }
    void SetBeforeWrite(std::function<void(const QString&)> hook)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mBeforeWrite = std::move(hook);
    }

private:
    void Run()
    {
        for (;;)
        {
            sJob job;
            std::function<void(const QString&)> beforeWrite;
            {
                std::unique_lock<std::mutex> lock(mMutex);
                mChanged.wait(lock, [&] { return mStopping || !mJobs.empty(); });
                if (mJobs.empty())
                {
                    return;
                }
                job = std::move(mJobs.front());
                mJobs.pop_front();
                beforeWrite = mBeforeWrite;
            }
            if (beforeWrite)
            {
                beforeWrite(job.mPath);
            }
            const bool written = job.mWork();
            if (job.mHandle == kNoHandle)
            {
                continue;
            }
            cJVNetMessage report;
            report.mConnectionId = kLocalConnection;
            report.mDestination = job.mHandle;
            report.mSource = job.mHandle;
            report.mMethod = job.mMethod;
            report.SetLength(nShowFileWriter::kReportLength);
            report.SetDataBufferULONG(job.mTag, nShowFileWriter::kTagOffset);
            report.SetDataBufferUBYTE(written ? 1 : 0, nShowFileWriter::kWrittenOffset);
            SyscallSendMessage(report);
        }
    }

    std::mutex mMutex;
    std::condition_variable mChanged;
    std::deque<sJob> mJobs;
    std::function<void(const QString&)> mBeforeWrite;
    bool mStopping = false;
    std::thread mThread;
};

cWorker& Worker()
{
    static cWorker worker;
    return worker;
}
} // namespace

void nShowFileWriter::Write(const QString& path, const QByteArray& bytes, UWORD handle, UWORD method, ULONG tag)
{
    Run(path, [path, bytes] { return Place(path, bytes); }, handle, method, tag);
}

void nShowFileWriter::Run(const QString& path, std::function<bool()> work, UWORD handle, UWORD method, ULONG tag)
{
    Worker().Submit(sJob{path, std::move(work), handle, method, tag});
}

void nShowFileWriter::Report(const QString& path, UWORD handle, UWORD method, ULONG tag)
{
    Run(path, [] { return true; }, handle, method, tag);
}

nShowFileWriter::cPendingFile::~cPendingFile()
{
    if (isOpen() && !mPath.isEmpty())
    {
        Write(mPath, buffer(), kNoHandle, 0, 0);
    }
}

bool nShowFileWriter::cPendingFile::Begin(const QString& path, QIODevice::OpenMode mode)
{
    mPath = path;
    return open(QIODevice::WriteOnly | QIODevice::Truncate | mode);
}

void nShowFileWriter::SetBeforeWrite(std::function<void(const QString&)> hook)
{
    Worker().SetBeforeWrite(std::move(hook));
}
