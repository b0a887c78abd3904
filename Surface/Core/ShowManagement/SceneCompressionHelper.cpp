/*
 * Packs scenes on one to three worker threads, each with a context object that receives queued
 * calls. Requests go round the workers in turn; a worker writes the scene into memory, has it
 * archived and raises a shared count, which ends at kScenesToCompress. An abort queues behind the
 * waiting requests and fills the count once the last worker reaches it.
 */
#include "Surface/Core/ShowManagement/SceneCompressionHelper.h"

#include "Common/ArchiveManager.h"
#include "Common/QRMSceneStorageManager.h"
#include "Common/Scene.h"
#include "JVNet/Core/Trace.h"

#include <QBuffer>
#include <QFileInfo>

#include <algorithm>

namespace
{
// Enough to keep up with the scenes as they arrive, leaving the rest of the machine its share.
size_t WorkerCount()
{
    // Half of 8 threads is 4, capped to 3; half of 1 is 0, raised to 1, as the turn taking needs a
    // worker to divide by.
    return size_t(std::max(1, std::min(3, QThread::idealThreadCount() / 2)));
}
} // namespace

cSceneCompressionHelper::cSceneCompressionHelper()
{
    for (size_t i = 0; i < WorkerCount(); ++i)
    {
        mThreads.push_back(std::make_unique<QThread>());
        QThread& thread = *mThreads.back();
        QObject* const worker = new QObject;
        worker->moveToThread(&thread);
        connect(&thread, &QThread::finished, worker, &QObject::deleteLater);
        thread.setObjectName("Scene compression");
        thread.start();
        mWorkers.push_back(worker);
    }
}

cSceneCompressionHelper::~cSceneCompressionHelper()
{
    for (const std::unique_ptr<QThread>& thread : mThreads)
    {
        thread->quit();
    }
    // Every thread has been told to quit before the first wait, so they wind down side by side.
    for (const std::unique_ptr<QThread>& thread : mThreads)
    {
        thread->wait();
    }
}

void cSceneCompressionHelper::RequestCompressScene(const QString& fileName, std::shared_ptr<cScene> scene)
{
    QObject* const worker = mWorkers[mNextWorker];
    mNextWorker = (mNextWorker + 1) % mWorkers.size();
    QMetaObject::invokeMethod(
        worker, [this, fileName, scene = std::move(scene)] { PerformSceneCompression(fileName, *scene); },
        Qt::QueuedConnection);
}

void cSceneCompressionHelper::AbortCompressingScenes()
{
    // Each worker runs its queue in order: once every one has reached the abort, all the
    // requests before it have run.
    mAbortsSeen.store(0);
    for (QObject* worker : mWorkers)
    {
        QMetaObject::invokeMethod(
            worker,
            [this] {
                // fetch_add returns the value before the addition: with 3 workers, the call that
                // finds 2 completes the abort.
                if (mAbortsSeen.fetch_add(1) + 1 == int(mWorkers.size()))
                {
                    SceneCompressionAborted();
                }
            },
            Qt::QueuedConnection);
    }
}

// Worker thread.
void cSceneCompressionHelper::PerformSceneCompression(const QString& fileName, cScene& scene)
{
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    file << scene;
    if (!cArchiveManager::ArchiveContents(file.buffer(), QFileInfo(fileName).fileName(), fileName))
    {
        DEBUG_ERR_TRACE("Could not compress %s", qUtf8Printable(fileName));
        mFailed.store(true);
    }
    // A failed scene counts too, or the count could not reach 501 without an abort.
    CountOne();
}

void cSceneCompressionHelper::CountOne()
{
    UWORD count = mCompressedCount.load();
    // A failed exchange reloads count, so the limit is tested afresh on each try.
    while (count < kScenesToCompress && !mCompressedCount.compare_exchange_weak(count, UWORD(count + 1)))
    {
    }
}

// Worker thread.
void cSceneCompressionHelper::SceneCompressionAborted()
{
    mCompressedCount.store(kScenesToCompress);
}
