#pragma once

// One storage file for a whole fuzzing run, each input starting on fresh sentinels: a new file per
// input would cost more than the input.
#include "Common/Qt/NonVolatileStorageManager.h"

#include <QDir>

namespace nFuzz
{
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
} // namespace nFuzz
