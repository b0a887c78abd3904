#include "Surface/Core/ShowManagement/SceneCompressionHelper.h"

#include "Common/ArchiveManager.h"
#include "JVNet/Core/Trace.h"

#include <QFileInfo>

cSceneCompressionHelper::cSceneCompressionHelper() : mWorker(new QObject)
{
    mWorker->moveToThread(&mThread);
    connect(&mThread, &QThread::finished, mWorker, &QObject::deleteLater);
    // Queued through the worker, so the slots run there in the order the signals went.
    connect(this, &cSceneCompressionHelper::CompressScene, mWorker,
            [this](QString fileName, QByteArray contents) { PerformSceneCompression(fileName, contents); },
            Qt::QueuedConnection);
    connect(this, &cSceneCompressionHelper::AbortSceneCompression, mWorker, [this] { SceneCompressionAborted(); },
            Qt::QueuedConnection);
    mThread.setObjectName("Scene compression");
    mThread.start();
}

cSceneCompressionHelper::~cSceneCompressionHelper()
{
    mThread.quit();
    mThread.wait();
}

// Worker thread.
void cSceneCompressionHelper::PerformSceneCompression(QString fileName, QByteArray contents)
{
    if (!cArchiveManager::ArchiveContents(contents, QFileInfo(fileName).fileName(), fileName))
    {
        DEBUG_ERR_TRACE("Could not compress %s", qUtf8Printable(fileName));
        mFailed.store(true);
    }
    CountOne();
}

void cSceneCompressionHelper::CountOne()
{
    UWORD count = mCompressedCount.load();
    while (count < kScenesToCompress && !mCompressedCount.compare_exchange_weak(count, UWORD(count + 1)))
    {
    }
}

// Worker thread.
void cSceneCompressionHelper::SceneCompressionAborted()
{
    mCompressedCount.store(kScenesToCompress);
}
