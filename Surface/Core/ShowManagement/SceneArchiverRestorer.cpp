#include "Surface/Core/ShowManagement/SceneArchiverRestorer.h"

#include "Common/QRMSceneStorageManager.h"
#include "Common/SceneNumber.h"
#include "Common/StageBox/StageBoxScene.h"
#include "Common/Surface/SceneManagement/StageBoxSceneManagerIntermediateData.h"
#include "Common/Surface/SceneManagement/SurfaceScene.h"
#include "Common/Surface/SceneManagement/SurfaceSceneManagerIntermediateData.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/ShowManagement/SceneArchiveFile.h"
#include "Surface/Core/ShowManagement/SceneCompressionHelper.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <memory>

namespace
{
std::atomic<cSceneManagerIntermediate*> gIntermediate{nullptr};

const char* SideWord(UBYTE target)
{
    return target == nSceneDataTarget::STAGEBOX ? "StageBox" : "Surface";
}
} // namespace

void cSceneArchiverRestorer::SetSceneManagerIntermediate(cSceneManagerIntermediate* intermediate)
{
    gIntermediate.store(intermediate);
}

cSceneManagerIntermediate* cSceneArchiverRestorer::SceneManagerIntermediate()
{
    return gIntermediate.load();
}

cSceneArchiverRestorer::cSceneArchiverRestorer(UBYTE target)
    : mTarget(target), mCompressionHelper(new cSceneCompressionHelper),
      mNumberWidth(QString::number(kNumberOfScenes).size())
{
    switch (target)
    {
    case nSceneDataTarget::STAGEBOX: mScene.reset(new cStageBoxScene); break;
    case nSceneDataTarget::SURFACE: mScene.reset(new cSurfaceScene); break;
    default: DEBUG_ERR_TRACE("Unhandled Unit Type"); break;
    }
}

cSceneArchiverRestorer::~cSceneArchiverRestorer()
{
    Attach(false);
}

void cSceneArchiverRestorer::Attach(bool attach)
{
    if (!attach)
    {
        // Only an intermediate that is still there is told; one that went took its archivers with it.
        if (mAttachedTo != nullptr && mAttachedTo == SceneManagerIntermediate())
        {
            mAttachedTo->SetSceneArchiverRestorer(mTarget, nullptr);
        }
        mAttachedTo = nullptr;
        return;
    }
    mAttachedTo = SceneManagerIntermediate();
    if (mAttachedTo != nullptr)
    {
        mAttachedTo->SetSceneArchiverRestorer(mTarget, this);
    }
}

// ---------------------------------------------------------------- names and progress

QString cSceneArchiverRestorer::GetTargetPatchesDirectory() const
{
    return mShowFolder.absolutePath() + "/" + kScenesFolder;
}

QString cSceneArchiverRestorer::GetSceneFileName(UWORD scene) const
{
    return GetTargetPatchesDirectory() + "/" + SideWord(mTarget) + "Scene" +
           QString("%1").arg(ULONG(scene) + 1, mNumberWidth, 10, QChar('0')) + ".dat";
}

bool cSceneArchiverRestorer::HasFailed() const
{
    // A scene that could not be packed leaves the show without it.
    return mFailed || mCompressionHelper->HasFailed();
}

bool cSceneArchiverRestorer::HasWriteFailed() const
{
    // A side that could not give a scene ends with the scenes it gave; a scene got but not
    // written would be missing from a show that looks whole.
    return mCompressionHelper->HasFailed();
}

bool cSceneArchiverRestorer::GetArchiveComplete() const
{
    return mCompressionHelper->AreAllScenesCompressed();
}

UWORD cSceneArchiverRestorer::GetArchiveProgress() const
{
    return mArchiveSceneNumber == sSceneNumber::CURRENT_SETTINGS ? 1 : UWORD(mArchiveSceneNumber + 1);
}

UWORD cSceneArchiverRestorer::GetRestoreProgress() const
{
    return mRestoreSetNumber == sSceneNumber::CURRENT_SETTINGS ? kProgressTotal : mRestoreSetNumber;
}

// ---------------------------------------------------------------- store

void cSceneArchiverRestorer::Archive(QDir showFolder)
{
    mShowFolder = showFolder;
    mFailed = false;
    Attach(true);
    if (!QDir().mkpath(GetTargetPatchesDirectory()))
    {
        DEBUG_ERR_TRACE("Could not create directory %s", qUtf8Printable(GetTargetPatchesDirectory()));
    }
    mArchiveSceneNumber = sSceneNumber::CURRENT_SETTINGS;
    mCompressionHelper->PrepareToCompressScenes();
    GetScene();
}

void cSceneArchiverRestorer::GetScene()
{
    bool requested = false;
    if (mAttachedTo == nullptr || mScene == nullptr)
    {
        DEBUG_ERR_TRACE("%s scenes: no scene manager intermediate to fetch them from", SideWord(mTarget));
    }
    else if (mTarget == nSceneDataTarget::STAGEBOX)
    {
        requested = mAttachedTo->PostGetStageBoxScene(mArchiveSceneNumber);
    }
    else if (mTarget == nSceneDataTarget::SURFACE)
    {
        requested = mAttachedTo->PostGetSurfaceScene(mArchiveSceneNumber);
    }
    else
    {
        DEBUG_ERR_TRACE("Unhandled Unit Type");
    }
    // A side that does not take the request would never answer it.
    if (!requested)
    {
        GetScenesFailed();
    }
}

cScene* cSceneArchiverRestorer::ReceivedScene() const
{
    if (mAttachedTo == nullptr)
    {
        return nullptr;
    }
    switch (mTarget)
    {
    case nSceneDataTarget::STAGEBOX:
        return const_cast<cStageBoxScene*>(&mAttachedTo->EngineData().GetReceivedScene());
    case nSceneDataTarget::SURFACE:
        return const_cast<cSurfaceScene*>(&mAttachedTo->SurfaceData().GetReceivedScene());
    default: return nullptr;
    }
}

void cSceneArchiverRestorer::GetSceneSuccessful()
{
    cScene* const received = ReceivedScene();
    if (received == nullptr)
    {
        return;
    }
    const UWORD number = mArchiveSceneNumber;
    const UWORD next = number == sSceneNumber::CURRENT_SETTINGS ? 0 : UWORD(number + 1);
    mArchiveSceneNumber = next;
    // The next request goes out before this scene is written: its answer comes as later
    // messages, so the client's received scene stays as it is until this call returns.
    if (next != kNumberOfScenes)
    {
        GetScene();
    }
    // A copy, cheaper than the file's bytes, is all this thread makes of it: the worker writes them.
    std::shared_ptr<cScene> copy;
    if (mTarget == nSceneDataTarget::STAGEBOX)
    {
        copy = std::make_shared<cStageBoxScene>(static_cast<const cStageBoxScene&>(*received));
    }
    else
    {
        copy = std::make_shared<cSurfaceScene>(static_cast<const cSurfaceScene&>(*received));
    }
    mCompressionHelper->RequestCompressScene(GetSceneFileName(number), std::move(copy));
    if (next == kNumberOfScenes)
    {
        Attach(false);
    }
}

void cSceneArchiverRestorer::GetScenesFailed()
{
    DEBUG_ERR_TRACE("GetScenesFailed");
    mFailed = true;
    Attach(false);
    mCompressionHelper->AbortCompressingScenes();
}

// ---------------------------------------------------------------- recall

void cSceneArchiverRestorer::Restore(QDir showFolder, UBYTE showVersion)
{
    mShowFolder = showFolder;
    mShowVersion = showVersion;
    mRestoreComplete = false;
    mFailed = false;
    mRestoreSetNumber = 0;
    mRestoreSentNumber = 0;
    mLoadFailed = false;
    Attach(true);
    if (mAttachedTo == nullptr || mScene == nullptr)
    {
        DEBUG_ERR_TRACE("%s scenes: no scene manager intermediate to restore them to", SideWord(mTarget));
        EndRestore();
        return;
    }
    // A show that holds no scenes of this side at all leaves the side as it is, as any component
    // missing from a show does; a scene missing part way through is a damaged show.
    const QString first = GetSceneFileName(0);
    if (!QFileInfo::exists(first) && !QFileInfo::exists(nSceneArchiveFile::ArchiveNameOf(first)))
    {
        DEBUG_ERR_TRACE("%s scenes: the show holds none; the scenes stay as they are", SideWord(mTarget));
        Attach(false);
        mRestoreComplete = true;
        return;
    }
    if (!LoadScene(first))
    {
        EndRestore();
        return;
    }
    SendScenes();
}

void cSceneArchiverRestorer::SendScenes()
{
    // Two at a time, so that the window fills over a few answers and no one delivery holds up
    // the tick for long.
    for (int sent = 0;
         sent < kScenesPerAnswer && !mRestoreComplete && !mLoadFailed && mRestoreSentNumber < kNumberOfScenes; ++sent)
    {
        if (mRestoreSentNumber != mRestoreSetNumber && mAttachedTo != nullptr)
        {
            const bool mayGo = mTarget == nSceneDataTarget::STAGEBOX ? mAttachedTo->EngineData().MayUploadAnother()
                                                                      : mAttachedTo->SurfaceData().MayUploadAnother();
            if (!mayGo)
            {
                return;
            }
        }
        if (!SetScene(mRestoreSentNumber, true))
        {
            return;
        }
        mRestoreSentNumber = UWORD(mRestoreSentNumber + 1);
        if (mRestoreSentNumber < kNumberOfScenes && !LoadScene(GetSceneFileName(mRestoreSentNumber)))
        {
            // The scenes already sent are answered first, so that the restore ends with what it set.
            mLoadFailed = true;
            if (mRestoreSetNumber == mRestoreSentNumber)
            {
                EndRestore();
            }
            return;
        }
    }
}

bool cSceneArchiverRestorer::ReadSceneFile(const QString& fileName, QByteArray& contents) const
{
    const QString archive = nSceneArchiveFile::ArchiveNameOf(fileName);
    if (QFileInfo::exists(archive))
    {
        const bool read = nSceneArchiveFile::ReadSceneArchive(archive, QFileInfo(fileName).fileName(), contents);
        QFile::remove(archive);
        return read;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
    {
        DEBUG_ERR_TRACE("Could not open file %s", qUtf8Printable(fileName));
        return false;
    }
    contents = file.readAll();
    file.close();
    QFile::remove(fileName);
    return true;
}

bool cSceneArchiverRestorer::LoadScene(const QString& fileName)
{
    if (mRestoreComplete)
    {
        return false;
    }
    QByteArray contents;
    bool loaded = false;
    if (ReadSceneFile(fileName, contents))
    {
        QBuffer file(&contents);
        file.open(QIODevice::ReadOnly);
        mScene->Reset();
        loaded = nSceneArchiveFile::ReadScene(file, *mScene);
        if (!loaded)
        {
            DEBUG_ERR_TRACE("Scene file %s refused", qUtf8Printable(fileName));
        }
    }
    // What the side holds stays as it is: a scene that did not read whole is never handed over.
    return loaded;
}

bool cSceneArchiverRestorer::SetScene(UWORD number, bool withOthers)
{
    bool accepted = false;
    if (mAttachedTo != nullptr && mTarget == nSceneDataTarget::STAGEBOX)
    {
        accepted = mAttachedTo->EngineData().SetStageBoxScene(number, *static_cast<cStageBoxScene*>(mScene.get()),
                                                              withOthers);
    }
    else if (mAttachedTo != nullptr && mTarget == nSceneDataTarget::SURFACE)
    {
        accepted = mAttachedTo->SurfaceData().SetSurfaceScene(number, *static_cast<cSurfaceScene*>(mScene.get()),
                                                              withOthers);
    }
    else
    {
        DEBUG_ERR_TRACE("Unhandled Unit Type");
    }
    // A side that does not take the scene would never answer for it.
    if (!accepted)
    {
        EndRestore();
    }
    return accepted;
}

void cSceneArchiverRestorer::SetSceneSuccessful()
{
    if (mRestoreComplete)
    {
        return;
    }
    if (mRestoreSetNumber == sSceneNumber::CURRENT_SETTINGS)
    {
        Attach(false);
        mRestoreComplete = true;
        return;
    }
    mRestoreSetNumber = UWORD(mRestoreSetNumber + 1);
    if (mLoadFailed)
    {
        if (mRestoreSetNumber == mRestoreSentNumber)
        {
            EndRestore();
        }
        return;
    }
    if (mRestoreSetNumber == kNumberOfScenes)
    {
        RestoreCurrentSettings();
        return;
    }
    SendScenes();
}

void cSceneArchiverRestorer::RestoreCurrentSettings()
{
    mRestoreSetNumber = sSceneNumber::CURRENT_SETTINGS;
    if (!LoadScene(GetSceneFileName(sSceneNumber::CURRENT_SETTINGS)))
    {
        EndRestore();
        return;
    }
    SetScene(sSceneNumber::CURRENT_SETTINGS, false);
}

void cSceneArchiverRestorer::SetScenesFailed()
{
    if (!mRestoreComplete)
    {
        EndRestore();
    }
}

void cSceneArchiverRestorer::EndRestore()
{
    DEBUG_ERR_TRACE("Set Scenes Failed");
    Attach(false);
    mRestoreComplete = true;
    mFailed = true;
}
