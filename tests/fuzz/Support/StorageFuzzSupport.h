#pragma once

// Storage files for the fuzz targets.
#include "tests/fuzz/Support/MessageFuzzSupport.h"
#include "Common/Qt/NonVolatileStorageManager.h"

#include <QDir>

namespace nFuzz
{
// One storage file for a whole fuzzing run, each input starting on fresh sentinels: a new file per
// input would cost more than the input.
class cRunStorage
{
public:
    cRunStorage(const char* fileName, qint64 size)
        : mStorage(QDir::temp().filePath(fileName), size, true, true), mStart(mStorage.GetNextFreeAddress())
    {
    }
    // Cleared, for an input's first objects.
    cNonVolatileStorageManager& Fresh()
    {
        mStorage.SetNextFreeAddress(mStart);
        mStorage.Reset();
        return mStorage;
    }
    // As the input left it, for objects started again on what the first ones stored.
    cNonVolatileStorageManager& Rewound()
    {
        mStorage.SetNextFreeAddress(mStart);
        return mStorage;
    }

private:
    cNonVolatileStorageManager mStorage;
    UBYTE* const mStart;
};

// A cleared storage file for one input; one that cannot be mapped fails the run, since every object
// on it would be tested on nothing.
class cMappedStorage : public cNonVolatileStorageManager
{
public:
    cMappedStorage(const char* target, const QString& path, qint64 size, bool alignBlocks)
        : cNonVolatileStorageManager(path, size, true, alignBlocks)
    {
        if (!IsMapped())
        {
            Fail(target, "the storage could not be mapped");
        }
    }
};
} // namespace nFuzz
