#pragma once

// The scenes of one side of a show (the engine's or the surface's): on a
// store it fetches the current settings and the 500 scenes one at a time
// through the surface's scene manager intermediate and hands each, in the
// scene file form, to its compression helper, which packs it off the message
// thread into the show's "Scenes" folder; on a recall it reads them back one
// at a time, straight from their archives into memory, and
// hands each to the side, the current settings last. Made and deleted by the
// show file manager (on its thread, under the message-poll lock); every other
// call comes on the syscall thread. A request that the side cannot take or
// answer ends the work at once with the failed flag set, so the show file
// manager never waits for it.
#include "Common/Surface/SceneManagement/SceneManagerIntermediateDataParent.h"
#include "Surface/Core/ShowManagement/ArchiverRestorerBase.h"
#include "Surface/Core/SceneManagement/SceneManagerIntermediate.h"

#include <QDir>
#include <QString>

#include <memory>

class cScene;
class cSceneCompressionHelper;

class cSceneArchiverRestorer : public cArchiverRestorerBase, public cSceneIntermediateArchiver
{
public:
    typedef nSceneDataTarget::eSceneDataTarget eSceneDataTarget;

    static constexpr UWORD kNumberOfScenes = 500;
    static constexpr UWORD kProgressTotal = 501;
    static constexpr const char* kScenesFolder = "Scenes";
    // Scenes sent at most on the restore's start and on each answer.
    static constexpr int kScenesPerAnswer = 2;

    // Where every scene archiver finds the surface's intermediate: the surface sets it once it has
    // made it and clears it before it goes. Any thread.
    static void SetSceneManagerIntermediate(cSceneManagerIntermediate* intermediate);
    static cSceneManagerIntermediate* SceneManagerIntermediate();

    // target: 0 the engine's scenes, 1 the surface's; any other is traced and does nothing.
    explicit cSceneArchiverRestorer(UBYTE target);
    ~cSceneArchiverRestorer() override;

    bool GetArchiveComplete() const override;
    bool GetRestoreComplete() const override { return mRestoreComplete; }
    bool HasFailed() const override;
    bool HasWriteFailed() const override;
    UWORD GetProgressTotal() const override { return kProgressTotal; }
    UWORD GetArchiveProgress() const override;
    UWORD GetRestoreProgress() const override;
    void Archive(QDir showFolder) override;
    void Restore(QDir showFolder, UBYTE showVersion) override;

    // ---- the intermediate's reports for this side
    void GetSceneSuccessful() override;
    void GetScenesFailed() override;
    void SetSceneSuccessful() override;
    void SetScenesFailed() override;

    QString GetTargetPatchesDirectory() const;
    QString GetSceneFileName(UWORD scene) const;
    const cSceneCompressionHelper& GetCompressionHelper() const { return *mCompressionHelper; }

private:
    void GetScene();
    // The loaded scene sent as number; withOthers when it may wait for its answer together with
    // other scenes. False, with the restore ended, when the side does not take it.
    bool SetScene(UWORD number, bool withOthers);
    // The loaded scenes sent while the side takes another, each next one loaded as the last goes,
    // so that the side's disk writes of one scene overlap the reading and sending of the next.
    void SendScenes();
    bool LoadScene(const QString& fileName);
    // The scene file's bytes: from its archive when there is one (the archive is removed), else
    // from the file itself; false, traced, when neither reads.
    bool ReadSceneFile(const QString& fileName, QByteArray& contents) const;
    void RestoreCurrentSettings();
    void Attach(bool attach);
    // The scene just fetched from this side's data client.
    cScene* ReceivedScene() const;
    // Ends a restore that cannot go on: traced, detached, complete and failed.
    void EndRestore();

    UBYTE mTarget;
    std::unique_ptr<cSceneCompressionHelper> mCompressionHelper;
    QDir mShowFolder;
    UBYTE mShowVersion = 0;
    UWORD mArchiveSceneNumber = 0;
    // Scenes answered, and scenes sent; the scene sent next is the one loaded.
    UWORD mRestoreSetNumber = 0;
    UWORD mRestoreSentNumber = 0;
    // A scene after the last sent did not read: the restore ends, failed, once those are answered.
    bool mLoadFailed = false;
    bool mRestoreComplete = false;
    bool mFailed = false;
    std::unique_ptr<cScene> mScene;
    int mNumberWidth;
    // The intermediate this archiver is attached to; null while detached.
    cSceneManagerIntermediate* mAttachedTo = nullptr;
};
