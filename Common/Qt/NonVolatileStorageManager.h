#pragma once

// Stands in for the console's battery-backed memory: a file of fixed size is
// mapped and handed out in blocks, in allocation order, so that every object
// finds its settings at the same place on the next start. Owned by the engine
// box, the surface or the application, which create it before the objects
// that allocate from it and delete it after them. No lock: blocks are
// allocated while the owner builds its objects (under the message-poll lock),
// and each block is then used only by its own object on that object's thread.
//
// Beside the file, "<file>.layout" records the layout the area holds: every
// block in allocation order (offset, size, and for guarded blocks their name)
// and a fingerprint of them. A build whose objects take other blocks finds out
// at the first block that differs: the file as it was is kept as "<file>.old"
// (with its layout), and from there on each guarded block whose name and size
// are unchanged gets its old bytes back, every other block starts from zero
// (its object's defaults). A file without a layout record (written before the
// record existed) is taken as the current layout when its size is the area's,
// as another layout otherwise. The ".old" copies are written at once, or, when
// blocks are taken under the message-poll lock, as soon as it is let go.
//
// A stop at any point of a layout change (a killed process, a power loss)
// never leaves data read under the wrong layout nor loses the old settings:
// from the first differing block the area and its record are mapped private,
// so the file keeps the old layout; the ".old" copy is put in place whole and
// flushed (its record removed first and written last); only then is the record
// marked as carrying over and the area taken back into the file. A start that
// finds the mark takes the area from ".old" and carries it over again; a stop
// that ends the run clears the mark once the file is flushed.
#include "JVNet/Core/Types.h"

#include <QFile>
#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class cNonVolatileStorageManager
{
public:
    // Maps the first size bytes of the file at path, creating the file and
    // its folders as needed. A new or too small file is enlarged and cleared;
    // a large enough one keeps its contents unless clear is set. Blocks start
    // on 8-byte boundaries when alignBlocks is set. Every failure is traced
    // and leaves the manager without an area (IsMapped false).
    cNonVolatileStorageManager(const QString& path, qint64 size, bool clear, bool alignBlocks);

    // Flushes and closes the file, which ends the mapping; the blocks of the
    // area are then no longer valid.
    virtual ~cNonVolatileStorageManager();

    cNonVolatileStorageManager(const cNonVolatileStorageManager&) = delete;
    cNonVolatileStorageManager& operator=(const cNonVolatileStorageManager&) = delete;

    // The next size bytes of the area. When the area is exhausted or was
    // never mapped the request is traced and answered with a zeroed block of
    // ordinary memory that lives as long as the manager but is not kept; the
    // area's next free place stays where it was, so a later request that
    // still fits is kept. Null only when even that memory cannot be had.
    UBYTE* AllocateBBSRAM(size_t size);

    // True when both guard words hold their values. Otherwise the bytes from
    // the start guard up to (not including) the end guard are cleared, when
    // both lie in the area in that order, and the answer is false; guards in
    // memory that is not kept are already zero and are left alone. The name
    // only labels a report of guards given wrongly.
    bool AreSentinelsCorrect(UWORD* startSentinel, UWORD startValue, UWORD* endSentinel, UWORD endValue,
                             const char* name);

    // Clears the whole area.
    void Reset();

    bool IsMapped() const { return mStartAddress != nullptr; }

    qint64 GetSizeOfSRAM() const { return mSizeOfSRAM; }

    // Where the address lies from the start of the area; -1 when it lies
    // outside the area (memory that is not kept included).
    qint64 OffsetOf(const void* address) const;

    // Where the next block would start. A saved place given back lets an owner
    // that deletes and re-creates a run of objects hand them the blocks they
    // had; it must be a place this manager returned. The next place set ends
    // that run (the owner restoring where it was, or the manager's end): the
    // layout record then keeps the blocks after the new ones, which live on.
    UBYTE* GetNextFreeAddress() const { return mNextFreeAddress; }
    void SetNextFreeAddress(UBYTE* address);

    // True once a block differed from the layout the file was written with.
    bool IsLayoutChanged() const { return mLayoutChanged; }
    static QString LayoutPath(const QString& path) { return path + QStringLiteral(".layout"); }
    static QString OldPath(const QString& path) { return path + QStringLiteral(".old"); }
    // Off the message-poll lock, before the manager of the file is made (its owners make it under the
    // lock): a file of another size without a record of this area is kept whole as ".old", and
    // after a stop while the area was carried over the files are set back to the old layout with
    // what the stopped run stored, so that the manager reads and writes no copy under the lock. A
    // manager made off the lock does it itself. False, traced, when a copy could not be kept; the
    // manager then leaves the file as it is and keeps nothing.
    static bool PrepareFile(const QString& path, qint64 size);
    // Runs at each step of a layout change's writes, with the step's name: a test's stand-in for
    // a stop there. Null for none.
    static void SetStepHook(void (*hook)(const char* step));

private:
    // One block of the layout record. A plain block has key 0; a guarded
    // block (its sentinels and everything between) has its name's key.
    struct sLayoutEntry
    {
        quint64 mKey;
        quint32 mOffset;
        quint32 mSize;
    };
    struct sLayoutHeader;

    bool LiesInArea(const void* address, size_t length) const;
    enum class ePrepared
    {
        AS_IT_WAS,
        KEPT,
        NOT_KEPT,
    };
    static ePrepared Prepare(const QString& path, qint64 size);
    // A start after a stop while the area was carried over: ".old" takes what the stopped run stored
    // in the blocks it carried over (when its area was whole on the disk), then the file and its
    // record are set back to ".old" and unmarked, so that this start changes the layout afresh.
    static void SetBackToOldLayout(const QString& path, qint64 size, const sLayoutHeader& header,
                                   const QByteArray& entries);
    // A record as ".old.layout" holds it: its entries, false when it is not whole.
    static bool ReadRecord(const QByteArray& record, qint64 size, std::vector<sLayoutEntry>& entries);
    // The stopped run's blocks laid over the old copy's where they are the same block; true when that
    // changed the copy.
    static bool LayStoppedBlocksOver(QByteArray& oldArea, const std::vector<sLayoutEntry>& old,
                                     const std::vector<sLayoutEntry>& stopped, const QByteArray& stoppedArea,
                                     const QString& path);
    UBYTE* AllocateUnstored(size_t size);

    // ---- the layout record
    void OpenLayout(bool fileIsNew, qint64 existingSize, const QByteArray& shortFile);
    bool ReadOldLayout(const sLayoutHeader& header);
    // A block this run hands out (a guarded one with its name): recorded,
    // compared with the old layout, and given its old bytes or cleared once
    // the layout differs.
    void NoteBlock(const char* name, qint64 offset, qint64 size);
    // Names the next guarded block of that name; remembered for a place given back.
    quint64 GuardedBlockKey(const char* name);
    bool MatchesOldLayout(const sLayoutEntry& entry);
    // Ends a run of blocks laid out again from mRebuildFrom, the place given back, up to upTo:
    // the record then holds every block the file holds, in offset order.
    void CloseRebuild(qint64 upTo);
    void LayoutDiffers();
    void KeepOldFile(const QByteArray& area);
    void WriteLayoutHeader();
    // The area and the record mapped private, so that the files keep what they hold; false, traced,
    // when they could not be.
    bool MapPrivate();
    // Once the old copy is durable: the record marked as carrying over, then the area and record
    // mapped from their files again with what they hold now. Under the message-poll lock.
    void TakeBackIntoFiles();
    // A start under the message-poll lock that finds the carrying-over mark (its owner did not
    // prepare the file): the area as ".old" holds it, and its layout; false when ".old" is not whole.
    bool TakeKeptOldFile();
    // Off the message-poll lock, once ".old" is durable: the record marked, the area taken back into
    // the files, and the record told once the area is on the disk.
    static void TakeBackOnceKept(const QString& path, const std::shared_ptr<cNonVolatileStorageManager*>& alive);

    QFile mLayoutFile;
    sLayoutHeader* mLayoutHeader = nullptr;
    sLayoutEntry* mLayoutEntries = nullptr;
    quint32 mLayoutCapacity = 0;
    // This run's blocks, the old run's, and where the comparison stands.
    std::vector<sLayoutEntry> mLayout;
    std::vector<std::string> mLayoutNames;
    quint64 mFingerprint;
    std::vector<sLayoutEntry> mOldLayout;
    size_t mOldCursor = 0;
    std::unordered_map<quint64, sLayoutEntry> mOldGuardedBlocks;
    std::unordered_map<std::string, quint32> mNameOccurrences;
    // The area as the file held it, while blocks may still need their old bytes.
    QByteArray mOldArea;
    bool mHasOldLayout = false;
    bool mLayoutChanged = false;
    qint64 mLayoutBytes = 0;
    // The area and record are mapped private until the old copy is durable.
    bool mPrivate = false;
    // The record carries the carrying-over mark; ".old" is whole and is never written again by this run.
    bool mCarrying = false;
    bool mOldKept = false;
    // A file of another size was kept as ".old" before it was changed.
    bool mKeptFirst = false;
    // Set in the record once the area on the disk holds every block it lists.
    bool mAreaWhole = false;
    // Let go by the destructor, so that a change's late step knows the manager is gone.
    std::shared_ptr<cNonVolatileStorageManager*> mAlive;
    // Offsets below it were handed out before a place was given back: blocks
    // there are this run's own, never compared or cleared again.
    qint64 mReusedBelow = 0;
    qint64 mHighWater = 0;
    // Where blocks are being laid out again (-1: nowhere), and what they became so far.
    qint64 mRebuildFrom = -1;
    std::vector<sLayoutEntry> mRebuilt;
    std::vector<std::string> mRebuiltNames;

    qint64 mSizeOfSRAM;
    UBYTE* mStartAddress;
    UBYTE* mNextFreeAddress;
    QFile mFile;
    bool mAlignBlocks;
    // Handed out in place of blocks of the area that could not be had.
    std::vector<std::unique_ptr<UBYTE[]>> mUnstoredBlocks;
};
