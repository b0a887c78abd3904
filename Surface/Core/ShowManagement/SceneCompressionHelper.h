#pragma once

// Packs the scene files of one side of a show, each from its bytes in memory
// into its own gzip'd tar archive where the scene file would be (no scene file
// is written), and counts them, so that the message thread never waits for
// compression, nor for writing a scene's bytes. The scenes are independent, so a few worker threads of the
// helper's own share them in turn, reached by queued calls; the count is
// atomic and read by the completion poll on the message thread. Owned by its
// scene archiver, made and deleted on the show file manager's thread; the
// destructor stops each worker after the file in hand, taking no lock.
#include "JVNet/Core/Types.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>
#include <memory>
#include <vector>

class cScene;

class cSceneCompressionHelper : public QObject
{
    Q_OBJECT
public:
    // The current settings and the 500 scenes of a side.
    static constexpr UWORD kScenesToCompress = 501;

    cSceneCompressionHelper();
    ~cSceneCompressionHelper() override;

    // Called on the message thread.
    void PrepareToCompressScenes()
    {
        mCompressedCount.store(0);
        mFailed.store(false);
    }
    // Some scene of this side could not be packed since the last preparation; any thread.
    bool HasFailed() const { return mFailed.load(); }
    // The scene's file bytes are made on the worker, from this scene of the worker's own; the
    // archive is named after fileName.
    void RequestCompressScene(const QString& fileName, std::shared_ptr<cScene> scene);
    // Once the requests before it have run, the side counts as all compressed.
    void AbortCompressingScenes();
    bool AreAllScenesCompressed() const { return mCompressedCount.load() == kScenesToCompress; }
    UWORD GetCompressedCount() const { return mCompressedCount.load(); }
    // A scene that will never be compressed (its file could not be written) counted all the same.
    void CountSkippedScene() { CountOne(); }

    // Both run on a worker thread.
    void PerformSceneCompression(const QString& fileName, cScene& scene);
    void SceneCompressionAborted();

private:
    // Up by one, never past the whole side: a compression that runs after an abort counts nothing.
    void CountOne();

    std::atomic<UWORD> mCompressedCount{0};
    std::atomic<bool> mFailed{false};
    // Workers that have run an abort, all of them before the side counts as done.
    std::atomic<int> mAbortsSeen{0};
    std::vector<std::unique_ptr<QThread>> mThreads;
    // Each worker thread's context for the queued calls; deleted by that thread when it finishes.
    std::vector<QObject*> mWorkers;
    // The worker the next scene goes to; message thread only.
    size_t mNextWorker = 0;
};
