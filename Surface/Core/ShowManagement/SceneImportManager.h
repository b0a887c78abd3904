#pragma once

// "Scene Import Manager": copies one scene of another stored show into a
// scene number of the running system without recalling that show. A load
// unpacks the show into the temporary import folder and reads the headers of
// its 500 engine scenes; an import reads both parts of one scene from there,
// drops the engine part's embedded recalls and hands both to the surface.
//
// Threads: requests arrive on the syscall thread. A load runs on the Qt
// thread that owns the object, from the queued LoadShowSignal (sent once the
// message-poll lock is let go), with a copy of
// the key it was asked for; its end comes back as a message to itself (method
// 257). mLock guards the loads' results and is held for no file work;
// mKeysLock guards the keys waiting for their load. Neither is taken inside
// the other. An import's scene is unpacked and read by the show files' disk
// worker (nShowFileWriter), and set and answered once the worker has reported
// it; a load is refused while an import waits for the disk. The owner creates
// and destroys it under the message-poll lock.
#include "Common/SceneHeader.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "Surface/Core/ShowManagement/ShowFileWriter.h"
#include "Surface/Core/ShowManagement/ShowKey.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class cQRMSceneStorageManager;
class cStageBoxScene;
class cSurfaceScene;

namespace nSceneImport
{
Q_NAMESPACE
enum eLoadShowResult : UBYTE
{
    LOAD_SHOW_SUCCESS_RESULT = 0,
    LOAD_SHOW_FAIL_RESULT = 1,
    LOAD_SHOW_INVALID_VERSION_RESULT = 2
};
Q_ENUM_NS(eLoadShowResult)
enum eImportSceneResult : UBYTE
{
    IMPORT_SCENE_SUCCESS_RESULT = 0,
    IMPORT_SCENE_FAIL_RESULT = 1,
    IMPORT_SCENE_LOCKED_RESULT = 2
};
Q_ENUM_NS(eImportSceneResult)
} // namespace nSceneImport

// What an import needs of the surface: whether a scene is locked on either side, whether a show
// file manager is there, and setting both parts of one scene. Syscall thread.
class cSceneImportSurface
{
public:
    virtual ~cSceneImportSurface() = default;
    virtual bool GetSceneLocked(UWORD scene) const = 0;
    virtual bool HasShowFileManager() const = 0;
    // False when the scene could not be set.
    virtual bool ImportScene(UWORD target, cStageBoxScene& engine, cSurfaceScene& surface) = 0;
};

class cSceneImportManager : public QObject, public cNetObject
{
    Q_OBJECT
public:
    static constexpr const char* kName = "Scene Import Manager";
    static constexpr UWORD kNumberOfScenes = 500;
    static constexpr int kLeftoversRetryMs = 5;
    static constexpr UWORD kNumberOfParameters = 2 + kNumberOfScenes;

    enum eMethod : UWORD
    {
        LOAD_SHOW_METHOD = 256,
        LOAD_DONE_METHOD = 257,
        IMPORT_SCENE_METHOD = 258,
        LOAD_RESULT_PARAMETER = 0x1000,
        IMPORT_RESULT_PARAMETER = 0x1001,
        FIRST_HEADER_PARAMETER = 0x1002,
    };

    // store: the import location's scene file store, not owned; surface: not owned, may be null.
    cSceneImportManager(cQRMSceneStorageManager* store, cSceneImportSurface* surface, QObject* parent = nullptr);
    ~cSceneImportManager() override;

    void EntrypointMessage(cJVNetMessage& message) override;

    // The file names of scene n of the loaded show.
    static QString GetSceneFileName(const QString& side, UWORD scene);
    static QString GetStageBoxSceneFileName(UWORD scene);
    static QString GetSurfaceSceneFileName(UWORD scene);
    static QString GetShowFilePath(const sShowKey& key);
    // The version "Version.dat" gives in the line read, 0 for none.
    static UBYTE ShowVersionOfLine(const QString& line);

    // A refusal at once; otherwise nothing, and the result is told once the disk worker has read the scene.
    std::optional<nSceneImport::eImportSceneResult> ImportScene(UWORD source, UWORD target);
    // A load has been asked for and has not ended yet.
    bool IsLoading() const { return mLoadsPending.load() > 0; }

signals:
    void LoadShowSignal();

private slots:
    void LoadShowSlot();

private:
    void LoadRequest(cJVNetMessage& message);
    void LoadShowResponseReady(cJVNetMessage& message);
    void PostLoadShowResponseReady();
    nSceneImport::eLoadShowResult ExtractShow(const sShowKey& key);
    nSceneImport::eLoadShowResult CheckShowVersion();
    nSceneImport::eLoadShowResult GetSceneHeaders(std::vector<cSceneHeader>& headers);
    static bool ExtractScene(const QString& sceneFile);
    // What the disk worker read of one scene for an import.
    struct sImportRead;
    // On the disk worker: both parts of scene source unpacked and read into read.
    static bool ReadImportScene(UWORD source, sImportRead& read);
    // The disk worker's note: the imports it has read are set, in order, and their results told.
    void ImportsRead(const cJVNetMessage& message);
    static void RemoveTempSceneImportDir();
    void InformResult(UWORD method, UBYTE value);

    cQRMSceneStorageManager* const mStore;
    cSceneImportSurface* const mSurface;

    std::mutex mKeysLock;
    std::deque<sShowKey> mKeysToLoad;

    // One per load ended and not yet reported, in order: each report tells its own load.
    struct sLoaded
    {
        nSceneImport::eLoadShowResult mResult;
        std::vector<cSceneHeader> mHeaders;
    };
    std::mutex mLock;
    std::deque<sLoaded> mLoaded;
    std::atomic<int> mLoadsPending{0};

    // The imports handed to the disk worker, in order; syscall thread.
    std::deque<std::shared_ptr<sImportRead>> mImports;
    const nShowFileWriter::tReports mDiskReports = std::make_shared<nShowFileWriter::cReports>();
    // Set by the disk worker once it has removed what a previous run left; a load waits for it, or
    // the removal, late on a slow disk, would take the show the load had just unpacked.
    const std::shared_ptr<std::atomic<bool>> mLeftoversRemoved = std::make_shared<std::atomic<bool>>(false);
};
