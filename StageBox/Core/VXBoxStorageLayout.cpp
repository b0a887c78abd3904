#include "StageBox/Core/VXBoxStorageLayout.h"

#include "Common/Qt/NonVolatileStorageManager.h"

cVXBoxStorageLayout::cVXBoxStorageLayout(cNonVolatileStorageManager& storage)
    : mStorage(storage), mLastOffset(GetNextFreeOffset())
{
}

qint64 cVXBoxStorageLayout::GetNextFreeOffset() const
{
    if (!mStorage.IsMapped())
    {
        return -1;
    }
    // An empty request hands back where the next block starts and takes nothing: the next
    // request would start there anyway, alignment included.
    const UBYTE* next = mStorage.AllocateBBSRAM(0);
    const qint64 offset = mStorage.OffsetOf(next);
    return offset >= 0 ? offset : mStorage.GetSizeOfSRAM();
}

void cVXBoxStorageLayout::Mark(const std::string& name)
{
    const qint64 offset = GetNextFreeOffset();
    if (offset < 0 || mLastOffset < 0 || offset == mLastOffset)
    {
        return;
    }
    mSpans.push_back(sStorageSpan{name, mLastOffset, offset - mLastOffset});
    mLastOffset = offset;
}
