#pragma once

// Storage files for the fuzz targets.
#include "tests/fuzz/Support/MessageFuzzSupport.h"
#include "Common/Qt/NonVolatileStorageManager.h"

#include <QDir>
#include <QTemporaryDir>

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

// The run's work folder, made at its first use and kept to the end of the run.
inline QTemporaryDir& RunFolder()
{
    static QTemporaryDir* folder = new QTemporaryDir();
    return *folder;
}

// A cleared storage file in the run's folder for one input; one that cannot be mapped fails the run,
// since every object on it would be tested on nothing.
class cMappedStorage : public cNonVolatileStorageManager
{
public:
    cMappedStorage(const char* target, const char* fileName, qint64 size, bool alignBlocks)
        : cNonVolatileStorageManager(RunFolder().filePath(fileName), size, true, alignBlocks)
    {
        if (!IsMapped())
        {
            Fail(target, "the storage could not be mapped");
        }
    }
};
} // namespace nFuzz
