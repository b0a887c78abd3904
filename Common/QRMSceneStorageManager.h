#pragma once

// The scene file store of one storage location: the surface's scenes, the
// engine's, or those of a show being imported, one file per scene ("Scene "
// then the number plus one, ".dat") in the location's folder of the data
// folder. Its folder path is its only state. Owned by the engine box, the
// surface or the scene import, which create it before their scene manager and
// delete it after; syscall thread only; no lock.
//
// The stream operators below are the scene file's byte form, also used for
// the scene files inside a show archive: a version byte 1, the header block
// (version 1, name 20, description 300, cross-fade time, four flags, 0x3B),
// the scene's recall filter block, then the data block (version 1, a ULONG
// length, the records, 0x49). Numbers are big-endian.
//
// Deferred saves (an upload run, such as a show recall) go to "Scene N.dat.saving"
// beside the scene, their write-back started at once; the commit makes them all
// durable with one sync of the folder's file system (one device flush instead of
// one a file), checks each is still as written, renames each over its scene and
// flushes the folder once. Leftover ".saving" files of a stop are removed when
// the store is made.
#include "Common/SceneStorageManagerBase.h"
#include "JVNet/Core/Types.h"

#include <QString>

#include <map>
#include <vector>

class QIODevice;
class cSceneData;

class cQRMSceneStorageManager : public cSceneStorageManagerBase
{
public:
    enum eStorageLocation : SLONG
    {
        SURFACE_SCENES = 0,
        STAGEBOX_SCENES = 1,
        SCENE_IMPORT = 2,
    };

    static constexpr UBYTE kFileVersion = 1;
    static constexpr UBYTE kHeaderVersion = 1;
    static constexpr UBYTE kDataVersion = 1;
    static constexpr UBYTE kHeaderSentinel = 0x3B;
    static constexpr UBYTE kDataSentinel = 0x49;
    // After the header's version byte: name, description, time, four flags, sentinel.
    static constexpr int kHeaderBlockLength = 20 + 300 + 2 + 4 + 1;

    // Chooses the location's folder and creates it with its parents.
    explicit cQRMSceneStorageManager(eStorageLocation location);
    // The same store kept in another folder (ending with a separator), for
    // tools and tests that must not touch the data folder.
    cQRMSceneStorageManager(eStorageLocation location, const QString& folder);
    // Outstanding deferred saves are committed first.
    ~cQRMSceneStorageManager() override;

    eStorageLocation GetStorageLocation() const { return mLocation; }
    const QString& GetFolder() const { return mFolder; }
    QString GetSceneFilePath(UWORD number) const;

    // Scenes 0..499, 501 and the copy buffer are written to a temporary file
    // that replaces the scene's file only once whole. The current settings,
    // undo, update-base and preview numbers store nothing and give true; an
    // unknown number or a failed write is traced and gives false.
    bool SaveScene(UWORD number, cScene& scene) override;
    // The scene is reset first, so a damaged file never leaves another scene
    // behind. True when the file exists, whatever it held.
    bool LoadScene(UWORD number, cScene& scene) override;
    bool LoadSceneHeader(UWORD number, cSceneHeader& header) override;
    void DeleteScene(UWORD number) override;

    void SetSavesDeferred(bool deferred) override { mDeferring = deferred; }
    bool HasDeferredSaves() const override { return !mDeferred.empty(); }
    bool CommitDeferredSaves(std::vector<UWORD>* lost = nullptr) override;
    static constexpr const char* kDeferredSuffix = ".saving";

    // Readers of an open device (scene files of a show archive). The scene is
    // reset before it is read; the header is reset unless it reads whole.
    static void LoadScene(QIODevice& device, cScene& scene);
    static void LoadSceneHeader(UWORD number, QIODevice& device, cSceneHeader& header);

    // False when the header block could not be read (wrong version, too short).
    static bool ReadHeader(QIODevice& device, cSceneHeader& header);
    static bool ReadScene(QIODevice& device, cScene& scene);

private:
    static bool IsSavedNumber(UWORD number);
    bool SaveDeferred(UWORD number, cScene& scene);
    // Removes an outstanding deferred save of the number, if any.
    void DropDeferred(UWORD number);
    // The number's outstanding deferred save, else its scene file.
    QString ReadablePath(UWORD number) const;
    void RemoveLeftoverDeferredSaves() const;

    const eStorageLocation mLocation;
    QString mFolder;
    bool mDeferring = false;
    struct sDeferredSave
    {
        QString mPath;
        qint64 mSize = 0;
    };
    // True once every save is on the disk as written; false after a trace.
    bool MakeDurable(const std::map<UWORD, sDeferredSave>& saves) const;

    std::map<UWORD, sDeferredSave> mDeferred;
};

QIODevice& operator<<(QIODevice& device, const cSceneHeader& header);
QIODevice& operator>>(QIODevice& device, cSceneHeader& header);
QIODevice& operator<<(QIODevice& device, const cSceneData& data);
QIODevice& operator>>(QIODevice& device, cSceneData& data);
// The scene's filters go through its virtual store and restore, which need a
// writable scene.
QIODevice& operator<<(QIODevice& device, cScene& scene);
QIODevice& operator>>(QIODevice& device, cScene& scene);
