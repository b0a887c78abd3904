#pragma once

// The scene store's disk worker: writes whole scene files and removes them on a
// thread of its own, in the order they were asked for, so that the message
// thread never waits for the disk. Each write goes to the scene's name plus a
// suffix, is flushed with fsync, then renamed over the scene; once a run of
// them is in place the folder is flushed once, and only then do they count as
// finished. Owned by one scene store, on the syscall thread; Submit, WaitFor
// and TakeFinished may be called from any thread. Two locks, never held
// together: mMutex for the jobs and their outcomes, mNoticeMutex for the
// notice, which runs under it alone and must not wait.
#include "Common/SceneStorageManagerBase.h"
#include "JVNet/Core/Types.h"

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class cSceneFileWriter
{
public:
    // folder is the scenes' folder (its path ends with a separator).
    explicit cSceneFileWriter(const QString& folder);
    // Finishes everything submitted, then ends the thread.
    ~cSceneFileWriter();

    cSceneFileWriter(const cSceneFileWriter&) = delete;
    cSceneFileWriter& operator=(const cSceneFileWriter&) = delete;

    // The whole file bytes for target, or a removal when remove is true; the job's sequence
    // number, counting from 1.
    ULONG Submit(UWORD number, const QString& target, const QByteArray& bytes, bool remove = false);
    // Blocks until every job up to sequence is finished and its notice has run.
    void WaitFor(ULONG sequence);
    ULONG LastSubmitted() const;
    ULONG LastFinished() const;
    // The jobs finished since the last call, in order.
    void TakeFinished(std::vector<sFinishedSave>& into);
    // Runs on the worker after each run of jobs has finished; null for none. Once this returns, an
    // earlier notice is no longer running and never runs again.
    void SetFinishedNotice(std::function<void()> notice);
    // Runs on the worker before each file is written, for tests that stand in a slow disk.
    void SetBeforeWrite(std::function<void(UWORD number)> hook);

private:
    struct sJob
    {
        ULONG mSequence = 0;
        UWORD mNumber = 0;
        QString mTarget;
        QByteArray mBytes;
        bool mRemove = false;
    };

    void Run();
    // The job's file written, flushed and put in place; false after a trace.
    bool Place(const sJob& job);
    bool FlushFolder();

    const QString mFolder;
    mutable std::mutex mMutex;
    std::condition_variable mChanged;
    std::deque<sJob> mJobs;
    std::vector<sFinishedSave> mFinished;
    ULONG mLastSubmitted = 0;
    ULONG mLastFinished = 0;
    bool mStopping = false;
    std::function<void(UWORD)> mBeforeWrite;
    std::mutex mNoticeMutex;
    std::function<void()> mNotice;
    std::thread mThread;
};
