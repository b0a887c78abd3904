/*
 * Unpacks a stored show into a temporary folder, tells its scene headers to other objects, and
 * copies single scenes from that folder into the running system. A load goes from its message to a
 * key queue, to a slot on the owner's Qt thread, to a result queue, and back through a message to
 * itself that tells the headers and the result. An import goes to the disk worker and returns by a
 * work-done note, after which the surface sets the scene. Both use the same folder, so each is
 * refused while the other is pending. An import reads what an earlier load left on the disk.
 */
#include "Surface/Core/ShowManagement/SceneImportManager.h"

#include "Common/ArchiveManager.h"
#include "Common/Misc/FileLocations.h"
#include "Common/QRMSceneStorageManager.h"
#include "Common/SceneManager.h"
#include "Common/StageBox/StageBoxScene.h"
#include "Common/Surface/SceneManagement/SurfaceScene.h"
#include "JVNet/Core/JVNetFileWorker.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/ShowManagement/ShowFileManager.h"
#include "Surface/Core/ShowManagement/ShowFolders.h"

#include <QDir>
#include <QFile>
#include <QMetaType>
#include <QPointer>
#include <QTextStream>
#include <QTimer>

#include <cstring>

using namespace nSceneImport;

namespace
{
QString Suffix()
{
    return cArchiveManager::GetCompleteSuffix(cArchiveManager::COMPRESSION_GZIP);
}

// The scene file read and removed; false, traced, when it cannot be opened.
template <typename tRead>
bool ReadSceneFile(const QString& path, tRead read)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
    {
        DEBUG_ERR_TRACE("Unable to open file: \"%s\"", qUtf8Printable(path));
        return false;
    }
    read(file);
    file.close();
    // Only the unpacked file goes, whatever read made of it. The scene's archive is not touched
    // here, so the same scene can be unpacked again for a later import.
    file.remove();
    return true;
}
} // namespace

cSceneImportManager::cSceneImportManager(cQRMSceneStorageManager* store, cSceneImportSurface* surface,
                                         QObject* parent)
    : QObject(parent),
      cNetObject(kName, kNumberOfParameters),
      mStore(store),
      mSurface(surface)
{
    qRegisterMetaType<eLoadShowResult>("eLoadShowResult");
    qRegisterMetaType<eImportSceneResult>("eImportSceneResult");
    // Queued, so that the slot runs from the event loop of the thread that owns this object, even
    // when the signal is emitted on another thread.
    connect(this, &cSceneImportManager::LoadShowSignal, this, &cSceneImportManager::LoadShowSlot,
            Qt::QueuedConnection);
    // What a previous run left, removed by the disk worker before any load it is given.
    nShowFileWriter::Run([removed = mLeftoversRemoved] {
        // The job holds the shared flag and not this object, so it may still run after the manager
        // is gone. The flag is set after the removal, since LoadShowSlot takes it as leave to
        // unpack.
        RemoveTempSceneImportDir();
        removed->store(true);
        return true;
    });
}

// One import from its request to its answer, shared by the queue and the disk job. The target is
// set before the job is handed over; the job fills both scenes, and the syscall thread looks at
// them only after the job's report.
struct cSceneImportManager::sImportRead
{
    UWORD mTarget = 0;
    cStageBoxScene mEngine;
    cSurfaceScene mSurface;
};

cSceneImportManager::~cSceneImportManager()
{
    mDiskReports->Forget();
    if (IsRegistered())
    {
        Unregister();
    }
}

// ---------------------------------------------------------------- names

QString cSceneImportManager::GetSceneFileName(const QString& side, UWORD scene)
{
    // Scenes count from 0 in the code and from 1 in file names: side "StageBox" with scene 6 gives
    // "StageBoxScene007.dat", and scene 499 gives "StageBoxScene500.dat".
    return cFileLocations::SceneImportScenesDirectory() + side + "Scene" +
           QString::number(scene + 1).rightJustified(3, '0') + ".dat";
}

QString cSceneImportManager::GetStageBoxSceneFileName(UWORD scene)
{
    return GetSceneFileName("StageBox", scene);
}

QString cSceneImportManager::GetSurfaceSceneFileName(UWORD scene)
{
    return GetSceneFileName("Surface", scene);
}

QString cSceneImportManager::GetShowFilePath(const sShowKey& key)
{
    return ::GetShowFilePath(key.mLocation, key.mName);
}

UBYTE cSceneImportManager::ShowVersionOfLine(const QString& line)
{
    const QLatin1String prefix(cShowFileManager::PRODUCT_SHOW_VERSION_PREFIX);
    // A bare "1" is the one version taken without the prefix; a bare "2" gives 0.
    if (line == QLatin1String("1"))
    {
        return 1;
    }
    if (!line.startsWith(prefix))
    {
        return 0;
    }
    bool number = false;
    // The whole rest of the line must be a number: after the prefix, "12" gives 12, while "12a",
    // "300" and an empty rest give 0.
    const int value = line.mid(prefix.size()).toInt(&number);
    // A number past a byte is no version rather than one taken modulo 256.
    return number && value >= 0 && value <= 0xFF ? UBYTE(value) : 0;
}

// ---------------------------------------------------------------- messages

void cSceneImportManager::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case LOAD_SHOW_METHOD:
        LoadRequest(message);
        return;
    case LOAD_DONE_METHOD:
        LoadShowResponseReady(message);
        return;
    case IMPORT_SCENE_METHOD:
        // Two UWORDs are needed, the source scene at byte 0 and the target scene at byte 2. Longer
        // messages pass, their further bytes unread.
        if (message.GetLength() < 4)
        {
            DEBUG_ERR_TRACE("Scene import request of %d bytes refused", message.GetLength());
            InformResult(IMPORT_RESULT_PARAMETER, IMPORT_SCENE_FAIL_RESULT);
            return;
        }
        // A value is a refusal and is told at once. An empty result means the import is under way,
        // and ImportsRead tells how it ended.
        if (const auto refused = ImportScene(message.GetDataBufferUWORD(0), message.GetDataBufferUWORD(2)))
        {
            InformResult(IMPORT_RESULT_PARAMETER, *refused);
        }
        return;
    case cJVNetFileWorker::kWorkDoneMethod:
        ImportsRead(message);
        return;
    default:
        cNetObject::EntrypointMessage(message);
    }
}

void cSceneImportManager::InformResult(UWORD method, UBYTE value)
{
    InformParameterUBYTE(method, value);
}

void cSceneImportManager::LoadRequest(cJVNetMessage& message)
{
    // A request one byte short of the full key length is still accepted.
    if (message.GetLength() < sShowKey::kMessageLength - 1)
    {
        DEBUG_ERR_TRACE("Show load request of %d bytes refused", message.GetLength());
        InformResult(LOAD_RESULT_PARAMETER, LOAD_SHOW_FAIL_RESULT);
        return;
    }
    if (!mImports.empty())
    {
        // The load would empty the folder the disk worker is reading the import from.
        DEBUG_ERR_TRACE("Show load refused: a scene is being imported");
        InformResult(LOAD_RESULT_PARAMETER, LOAD_SHOW_FAIL_RESULT);
        return;
    }
    sShowKey key;
    key.GetShowKeyFromMessage(message, 0);
    {
        // Each load takes the key it was asked for, whatever comes after it.
        std::lock_guard<std::mutex> guard(mKeysLock);
        mKeysToLoad.push_back(key);
    }
    // Raised here and not in the slot, so that imports are refused from this moment, while the
    // load is still waiting for its turn.
    ++mLoadsPending;
    // Not inside this delivery: the signal goes once the poll lock is let go.
    QPointer<cSceneImportManager> self(this);
    // The deferred call may come after the manager has been deleted; the QPointer is then null and
    // nothing is emitted.
    SyscallRunOutsidePollLock([self] {
        if (self)
        {
            emit self->LoadShowSignal();
        }
    });
}

void cSceneImportManager::PostLoadShowResponseReady()
{
    // The message is empty and only says that a load has ended. Its result waits in mLoaded, so it
    // must be queued there before this is called.
    cJVNetMessage done;
    done.mConnectionId = kLocalConnection;
    done.mDestination = GetHandle();
    done.mSource = GetHandle();
    done.mMethod = LOAD_DONE_METHOD;
    done.SetLength(0);
    SyscallSendMessage(done);
}

void cSceneImportManager::LoadShowResponseReady(cJVNetMessage& message)
{
    // Only this object's own report.
    if (message.mConnectionId != kLocalConnection || message.mSource != GetHandle())
    {
        DEBUG_ERR_TRACE("Show load completion from handle %d on connection %d ignored", message.mSource,
                        message.mConnectionId);
        return;
    }
    sLoaded loaded;
    {
        std::lock_guard<std::mutex> guard(mLock);
        if (mLoaded.empty())
        {
            return;
        }
        // Each message takes one result, the oldest, so two loads get two answers in order. It is
        // moved out under the lock, and the 500 headers are then told with the lock free.
        loaded = std::move(mLoaded.front());
        mLoaded.pop_front();
    }
    if (loaded.mResult == LOAD_SHOW_SUCCESS_RESULT)
    {
        // The headers are sent before the result, so the success message follows the last of them.
        // A failed load sends no headers.
        for (UWORD scene = 0; scene < kNumberOfScenes; ++scene)
        {
            cJVNetMessage header;
            loaded.mHeaders[scene].CreateJVNetMessage(header);
            // Scene 0 is told as parameter 0x1002 and scene 499 as 0x11F5.
            header.mMethod = UWORD(FIRST_HEADER_PARAMETER + scene);
            header.mSource = GetHandle();
            InformOtherObjects(header);
        }
    }
    InformResult(LOAD_RESULT_PARAMETER, loaded.mResult);
}

// ---------------------------------------------------------------- the load, on the owner's Qt thread

void cSceneImportManager::LoadShowSlot()
{
    if (!mLeftoversRemoved->load())
    {
        // Tried again from the event loop: the owner's thread never waits for the disk.
        QTimer::singleShot(kLeftoversRetryMs, this, &cSceneImportManager::LoadShowSlot);
        return;
    }
    sShowKey key;
    {
        std::lock_guard<std::mutex> guard(mKeysLock);
        if (mKeysToLoad.empty())
        {
            return;
        }
        // The key is taken only after the leftovers check, so a retry finds it still queued. Each
        // run takes one key, matching the one signal sent for each request.
        key = mKeysToLoad.front();
        mKeysToLoad.pop_front();
    }
    // The headers start empty and are read only when the show was unpacked and its version
    // accepted.
    sLoaded loaded{ExtractShow(key), {}};
    if (loaded.mResult == LOAD_SHOW_SUCCESS_RESULT)
    {
        loaded.mResult = GetSceneHeaders(loaded.mHeaders);
    }
    {
        // Handed over in one step: the syscall thread never waits for the files.
        std::lock_guard<std::mutex> guard(mLock);
        mLoaded.push_back(std::move(loaded));
    }
    // Lowered once this load has finished with the folder. With two loads pending the count goes
    // from 2 to 1, and imports stay refused until the second has ended as well.
    --mLoadsPending;
    PostLoadShowResponseReady();
}

eLoadShowResult cSceneImportManager::ExtractShow(const sShowKey& key)
{
    const QString archive = GetShowFilePath(key);
    // Checked before the folder is emptied, so a request for a show that does not exist leaves the
    // previously loaded one in place.
    if (archive.isEmpty() || !QFileInfo(archive).isFile())
    {
        DEBUG_ERR_TRACE("Unable to find show: \"%s\"", qUtf8Printable(archive));
        return LOAD_SHOW_FAIL_RESULT;
    }
    // The folder is emptied first, or scenes of the previous show could remain among those of this
    // one.
    RemoveTempSceneImportDir();
    const QString folder = cFileLocations::TempSceneImportDirectory();
    if (!QDir().mkpath(folder))
    {
        DEBUG_ERR_TRACE("Unable to create directory \"%s\"", qUtf8Printable(folder));
        return LOAD_SHOW_FAIL_RESULT;
    }
    if (!cArchiveManager::Extract(archive, folder))
    {
        return LOAD_SHOW_FAIL_RESULT;
    }
    // The version file is inside the show, so it can be checked only after unpacking.
    return CheckShowVersion();
}

eLoadShowResult cSceneImportManager::CheckShowVersion()
{
    QFile file(cFileLocations::SceneImportShowDirectory() + cShowFileManager::kVersionFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        DEBUG_ERR_TRACE("Could not open file %s", qUtf8Printable(file.fileName()));
        return LOAD_SHOW_FAIL_RESULT;
    }
    const UBYTE version = ShowVersionOfLine(QTextStream(&file).readLine());
    const bool hasManager = mSurface != nullptr && mSurface->HasShowFileManager();
    // Without a surface or its show file manager, the answer is the same as for a version that is
    // not accepted.
    return cShowFileManager::IsValidShowVersion(version) && hasManager ? LOAD_SHOW_SUCCESS_RESULT
                                                                        : LOAD_SHOW_INVALID_VERSION_RESULT;
}

// Unpacks, reads and removes one engine scene at a time, so the unpacked files do not pile up. The
// first scene that fails ends the whole load as failed. The surface scenes are not looked at here;
// a bad one shows up only when it is imported.
eLoadShowResult cSceneImportManager::GetSceneHeaders(std::vector<cSceneHeader>& headers)
{
    headers.assign(kNumberOfScenes, cSceneHeader());
    for (UWORD scene = 0; scene < kNumberOfScenes; ++scene)
    {
        const QString file = GetStageBoxSceneFileName(scene);
        if (!ExtractScene(file) ||
            !ReadSceneFile(file, [&](QIODevice& device) {
                cQRMSceneStorageManager::LoadSceneHeader(scene, device, headers[scene]);
            }))
        {
            return LOAD_SHOW_FAIL_RESULT;
        }
    }
    return LOAD_SHOW_SUCCESS_RESULT;
}

bool cSceneImportManager::ExtractScene(const QString& sceneFile)
{
    const QFileInfo scene(sceneFile);
    QString base = scene.fileName();
    // Only the trailing ".dat" goes.
    if (base.endsWith(".dat"))
    {
        base.chop(4);
    }
    // For "StageBoxScene007.dat" this is "StageBoxScene007." and the gzip suffix, in the same
    // folder.
    const QString archive = scene.absolutePath() + "/" + base + "." + Suffix();
    if (!QFileInfo(archive).isFile())
    {
        DEBUG_ERR_TRACE("File Doesn't exist \"%s\"", qUtf8Printable(archive));
        return false;
    }
    // The scene's archive holds its one file and nothing else.
    const QByteArray expected = scene.fileName().toUtf8();
    // An entry passes only as a regular file whose name equals the expected one byte for byte, so
    // a folder, a link or a name with a path in front does not match.
    const bool extracted = cArchiveManager::ExtractFilesAndFolders(
        archive, scene.absolutePath(), [&expected](const char* name, unsigned int type) {
            return type == unsigned(cArchiveManager::kTypeRegularFile) && expected == name;
        });
    if (!extracted)
    {
        DEBUG_ERR_TRACE("Scene archive \"%s\" refused", qUtf8Printable(archive));
        // A refused archive may have been partly unpacked; whatever it left under the scene's name
        // is removed.
        QFile::remove(sceneFile);
        return false;
    }
    // Qt's flags hold one hex digit each for owner, user, group and others: 7 lets the owner read,
    // write and execute, 0 sets no user flags, and each 5 gives read and execute.
    const QFile::Permissions permissions(0x7055);
    if (!QFile::setPermissions(sceneFile, permissions))
    {
        DEBUG_ERR_TRACE("Could not set permissions for file %s", qUtf8Printable(sceneFile));
        return false;
    }
    return true;
}

void cSceneImportManager::RemoveTempSceneImportDir()
{
    QDir folder(cFileLocations::TempSceneImportDirectory());
    if (folder.exists())
    {
        folder.removeRecursively();
    }
}

// ---------------------------------------------------------------- the import, read on the disk worker

std::optional<eImportSceneResult> cSceneImportManager::ImportScene(UWORD source, UWORD target)
{
    if (source >= kNumberOfScenes || target >= kNumberOfScenes)
    {
        DEBUG_ERR_TRACE("Scene import from %d into %d refused: scenes are 0 to 499", source, target);
        return IMPORT_SCENE_FAIL_RESULT;
    }
    // The counterpart of the check in LoadRequest: a load empties and refills the folder this
    // import would read from.
    if (IsLoading())
    {
        DEBUG_ERR_TRACE("Scene import refused: a show is being loaded");
        return IMPORT_SCENE_FAIL_RESULT;
    }
    if (mSurface == nullptr || mStore == nullptr)
    {
        DEBUG_ERR_TRACE("Scene import refused: no scenes to import into");
        return IMPORT_SCENE_FAIL_RESULT;
    }
    // Tested before any disk work, to answer at once. ImportsRead tests again, as the lock can
    // change while the scene is read.
    if (mSurface->GetSceneLocked(target))
    {
        return IMPORT_SCENE_LOCKED_RESULT;
    }
    auto read = std::make_shared<sImportRead>();
    read->mTarget = target;
    // Queued before the job is handed over, since ImportsRead pairs each report with the front of
    // this queue.
    mImports.push_back(read);
    // The job holds its own share of read and a copy of source, and calls a static method, so it
    // touches no member of the manager on the worker thread.
    nShowFileWriter::Run([read, source] { return ReadImportScene(source, *read); }, mDiskReports, GetHandle());
    return std::nullopt;
}

// Both parts must be read for the import to succeed. A failure in the surface part leaves the
// engine part already filled in; ImportsRead passes neither on unless the report says the job was
// done.
bool cSceneImportManager::ReadImportScene(UWORD source, sImportRead& read)
{
    const QString engineFile = GetStageBoxSceneFileName(source);
    if (!ExtractScene(engineFile) || !ReadSceneFile(engineFile, [&read](QIODevice& device) {
            cQRMSceneStorageManager::LoadScene(device, read.mEngine);
        }))
    {
        return false;
    }
    cSceneManager::RemoveEmbeddedSceneRecalls(read.mEngine);
    const QString surfaceFile = GetSurfaceSceneFileName(source);
    return ExtractScene(surfaceFile) && ReadSceneFile(surfaceFile, [&read](QIODevice& device) {
               cQRMSceneStorageManager::LoadScene(device, read.mSurface);
           });
}

void cSceneImportManager::ImportsRead(const cJVNetMessage& message)
{
    if (message.mConnectionId != kLocalConnection || message.mSource != GetHandle())
    {
        DEBUG_ERR_TRACE("Work-done note from handle %d on connection %d ignored", message.mSource,
                        message.mConnectionId);
        return;
    }
    // The worker keeps the order it is given: each report is the oldest import's.
    for (const nShowFileWriter::sReport& report : mDiskReports->Take())
    {
        if (mImports.empty())
        {
            break;
        }
        const std::shared_ptr<sImportRead> read = mImports.front();
        // Removed whether the read succeeded or not, so that the next report meets the next
        // import. Once the queue is empty, loads are accepted again.
        mImports.pop_front();
        if (report.mDone && mSurface != nullptr && mSurface->GetSceneLocked(read->mTarget))
        {
            // Locked while the scene was being read.
            InformResult(IMPORT_RESULT_PARAMETER, IMPORT_SCENE_LOCKED_RESULT);
            continue;
        }
        // The surface is called only for a scene that was read completely. A failed read, a
        // missing surface and a surface that returns false all give the same fail result.
        const bool set = report.mDone && mSurface != nullptr &&
                         mSurface->ImportScene(read->mTarget, read->mEngine, read->mSurface);
        InformResult(IMPORT_RESULT_PARAMETER, set ? IMPORT_SCENE_SUCCESS_RESULT : IMPORT_SCENE_FAIL_RESULT);
    }
}
