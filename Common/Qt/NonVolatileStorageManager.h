#pragma once

// Stands in for the console's battery-backed memory: a file of fixed size is
// mapped and handed out in blocks, in allocation order, so that every object
// finds its settings at the same place on the next start. Owned by the engine
// box, the surface or the application, which create it before the objects
// that allocate from it and delete it after them. No lock: blocks are
// allocated while the owner builds its objects (under the message-poll lock),
// and each block is then used only by its own object on that object's thread.
#include "JVNet/Core/Types.h"

#include <QFile>
#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <memory>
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
    // had; it must be a place this manager returned.
    UBYTE* GetNextFreeAddress() const { return mNextFreeAddress; }
    void SetNextFreeAddress(UBYTE* address) { mNextFreeAddress = address; }

private:
    bool LiesInArea(const void* address, size_t length) const;
    UBYTE* AllocateUnstored(size_t size);

    qint64 mSizeOfSRAM;
    UBYTE* mStartAddress;
    UBYTE* mNextFreeAddress;
    QFile mFile;
    bool mAlignBlocks;
    // Handed out in place of blocks of the area that could not be had.
    std::vector<std::unique_ptr<UBYTE[]>> mUnstoredBlocks;
};
