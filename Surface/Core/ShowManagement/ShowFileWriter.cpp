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
    QByteArray mBytes;
    UWORD mHandle;
    UWORD mMethod;
    ULONG mTag;
};

bool Place(const sJob& job)
{
    const QString folder = QFileInfo(job.mPath).absolutePath();
    if (!QDir().mkpath(folder))
    {
        DEBUG_ERR_TRACE("Could not create path %s", qPrintable(folder));
        return false;
    }
    const QString temporary = job.mPath + ".saving";
    QFile file(temporary);
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                         file.write(job.mBytes) == qint64(job.mBytes.size()) && file.flush();
    file.close();
    if (!written || std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(job.mPath).constData()) != 0)
    {
        DEBUG_ERR_TRACE("Could not write to file %s", qPrintable(job.mPath));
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
            const bool written = Place(job);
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
    Worker().Submit(sJob{path, bytes, handle, method, tag});
}

void nShowFileWriter::SetBeforeWrite(std::function<void(const QString&)> hook)
{
    Worker().SetBeforeWrite(std::move(hook));
}
