#pragma once

// The scene file store of one storage location: the surface's scenes, the
// engine's, or those of a show being imported, one file per scene ("Scene "
// then the number plus one, ".dat") in the location's folder of the data
// folder. Its folder path is its only state. Owned by the engine box, the
// surface or the scene import, which create it before their scene manager and
// delete it after; syscall thread only, no lock of its own (its disk worker
// keeps its own, see cSceneFileWriter). Letting it go waits for the worker to
// finish what it was given: at once, or, under the message-poll lock, as soon
// as the lock is let go.
//
// The stream operators below are the scene file's byte form, also used for
// the scene files inside a show archive: a version byte 1, the header block
// (version 1, name 20, description 300, cross-fade time, four flags, 0x3B),
// the scene's recall filter block, then the data block (version 1, a ULONG
// length, the records, 0x49). Numbers are big-endian.
//
// Deferred saves (an upload run, such as a show recall) are framed in memory and
// handed to the store's disk worker (cSceneFileWriter), which writes each to
// "Scene N.dat.saving" beside the scene, flushes it, renames it over the scene
// and flushes the folder once a run; the message thread never waits for the
// disk. Until a save is finished and taken, reads of its number see its bytes.
// Deletes always go to the worker too, in order behind the saves; a save that
// is not deferred is queued behind its number's pending one, never waited for.
// The worker also makes the folder and removes a stop's leftover ".saving"
// files, first of all its work (but for the scene import's folder, which its
// manager empties and fills itself), and makes the folder again before a run
// of saves when it is gone.
//
// Once its reads go on the worker (SetReadsOnWorker, for a store that is its
// folder's only writer), they keep the message thread off the disk too: the
// headers of every scene
// read or saved so far are kept (a few hundred bytes each), and the bytes of
// the scenes read or saved last, up to kCacheBytes. PrepareRead has the worker
// read a file that is not known, in order behind the saves; a read that a
// change of its number overtook is dropped. A load of a number that is not
// known still reads its file at once (tools, tests, the configuration's
// has-filters pass).
#include "Common/SceneHeader.h"
#include "Common/SceneStorageManagerBase.h"
#include "JVNet/Core/Types.h"

#include <QByteArray>

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QIODevice;
class cSceneFileWriter;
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
    ULONG LastDeferredSave() const override;
    void TakeFinishedSaves(std::vector<sFinishedSave>& into) override;
    void SetFinishedNoteHandle(UWORD handle) override;
    bool HasDeferredSaves() const override;
    // Waits for the reads asked so far too; they are taken in here.
    bool CommitDeferredSaves(std::vector<UWORD>* lost = nullptr) override;
    void SetReadsOnWorker(bool on) override;
    bool PrepareRead(UWORD number, bool whole) override;
    // Reads asked of the worker and not yet taken in.
    bool HasReadsInFlight() const;
    static constexpr const char* kDeferredSuffix = ".saving";
    // The bytes of whole scenes kept for reads at most (the newest always stays).
    static constexpr qint64 kCacheBytes = 16 * 1024 * 1024;
    // Runs on the disk worker before each file it writes: a test's stand-in for a slow disk.
    void SetBeforeWrite(std::function<void(UWORD number)> hook);
    // The same before each file it reads.
    void SetBeforeRead(std::function<void(UWORD number)> hook);

    // Readers of an open device (scene files of a show archive). The scene is
    // reset before it is read; the header is reset unless it reads whole.
    static void LoadScene(QIODevice& device, cScene& scene);
    static void LoadSceneHeader(UWORD number, QIODevice& device, cSceneHeader& header);

    // False when the header block could not be read (wrong version, too short).
    static bool ReadHeader(QIODevice& device, cSceneHeader& header);
    static bool ReadScene(QIODevice& device, cScene& scene);

private:
    static bool IsSavedNumber(UWORD number);
    cSceneFileWriter& Writer();
    // Hands the bytes (or the removal) of the number to the worker; its sequence number.
    ULONG SubmitDeferred(UWORD number, const QByteArray& bytes, bool remove);
    // Takes what the worker finished: pending bytes that are on the disk are let go, reads kept.
    void CollectFinished();
    void CollectReads();
    // What a save or removal leaves under the number, known at once; a change counted.
    void Remember(UWORD number, const QByteArray& bytes, bool removed);
    // What was read of the number (its file's bytes, whole or the header's), with no change.
    void Keep(UWORD number, const QByteArray& bytes, bool exists, bool whole);
    // Known no more: read from the file again.
    void Forget(UWORD number);
    static bool ParseHeader(UWORD number, const QByteArray& bytes, cSceneHeader& header);
    // read is given the number's pending bytes or its file (closed when it could not be opened,
    // traced); false when the number holds no scene.
    template <typename tRead>
    bool ReadStored(UWORD number, tRead&& read);

    const eStorageLocation mLocation;
    QString mFolder;
    bool mDeferring = false;
    struct sPending
    {
        QByteArray mBytes;
        ULONG mSequence = 0;
        bool mRemoved = false;
    };
    // The newest save or removal of each number that the worker has not finished; syscall thread.
    std::map<UWORD, sPending> mPending;
    // Finished and taken from the worker, not yet taken by the owner.
    std::vector<sFinishedSave> mFinished;
    std::function<void(UWORD)> mBeforeWrite;
    std::function<void(UWORD)> mBeforeRead;
    bool mReadsOnWorker = false;
    struct sKnownHeader
    {
        bool mExists = false;
        cSceneHeader mHeader;
    };
    std::map<UWORD, sKnownHeader> mHeaders;
    struct sCached
    {
        QByteArray mBytes;
        bool mExists = false;
        ULONG mUsed = 0;
    };
    std::map<UWORD, sCached> mCache;
    qint64 mCachedBytes = 0;
    ULONG mUses = 0;
    // Changes counted, and the count at each number's last change: a read asked for before it is dropped.
    ULONG mChanges = 0;
    std::map<UWORD, ULONG> mChangedAt;
    // Reads on the worker by number: how many, and whether one of them is of the whole file.
    std::map<UWORD, int> mReading;
    std::map<UWORD, bool> mReadingWhole;
    // Shared with the wait its end leaves for outside the poll lock.
    std::shared_ptr<cSceneFileWriter> mWriter;
};

QIODevice& operator<<(QIODevice& device, const cSceneHeader& header);
QIODevice& operator>>(QIODevice& device, cSceneHeader& header);
QIODevice& operator<<(QIODevice& device, const cSceneData& data);
QIODevice& operator>>(QIODevice& device, cSceneData& data);
// The scene's filters go through its virtual store and restore, which need a
// writable scene.
QIODevice& operator<<(QIODevice& device, cScene& scene);
QIODevice& operator>>(QIODevice& device, cScene& scene);
