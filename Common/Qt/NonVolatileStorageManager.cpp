#include "Common/Qt/NonVolatileStorageManager.h"

#include "JVNet/Core/Trace.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

namespace
{
constexpr quintptr kBlockAlignment = 8;

int SizeForTrace(size_t size)
{
    return static_cast<int>(std::min<size_t>(size, INT_MAX));
}

// The reports print addresses in 32 bits, as the console's did.
unsigned AddressForTrace(const void* address)
{
    return static_cast<unsigned>(reinterpret_cast<quintptr>(address));
}

// Guards need not be aligned when blocks are not.
UWORD ReadWord(const UWORD* word)
{
    UWORD value;
    memcpy(&value, word, sizeof(value));
    return value;
}
} // namespace

cNonVolatileStorageManager::cNonVolatileStorageManager(const QString& path, qint64 size, bool clear,
                                                       bool alignBlocks)
    : mSizeOfSRAM(size), mStartAddress(nullptr), mNextFreeAddress(nullptr), mFile(path), mAlignBlocks(alignBlocks)
{
    // A folder that cannot be made shows up as the failure to open below.
    QDir().mkpath(QFileInfo(path).absolutePath());

    if (!mFile.open(QIODevice::ReadWrite))
    {
        DEBUG_ERR_TRACE("Could not create SRAM File: %s\n%s", qUtf8Printable(path), qUtf8Printable(mFile.errorString()));
        return;
    }
    mFile.flush();

    const qint64 existingSize = mFile.size();
    if (existingSize == 0 || existingSize < size)
    {
        // Mapping past the end of a file that did not grow would fault on
        // the first touch, so the area is given up instead.
        if (!mFile.resize(size))
        {
            DEBUG_ERR_TRACE("Could not resize SRAM File %s\n%s", qUtf8Printable(mFile.fileName()),
                            qUtf8Printable(mFile.errorString()));
            mFile.close();
            return;
        }
        mFile.close();
        if (!mFile.open(QIODevice::ReadWrite))
        {
            DEBUG_ERR_TRACE("Could not re-open file %s", qUtf8Printable(mFile.fileName()));
            return;
        }
        // Whatever a short file held no longer matches the layout.
        clear = true;
    }

    mStartAddress = mFile.map(0, size);
    if (mStartAddress == nullptr)
    {
        DEBUG_ERR_TRACE("SRAM Mapping Failed");
        return;
    }
    mNextFreeAddress = mStartAddress;
    if (clear)
    {
        Reset();
    }
}

cNonVolatileStorageManager::~cNonVolatileStorageManager()
{
    if (!mFile.isOpen())
    {
        return;
    }
    if (!mFile.flush())
    {
        DEBUG_ERR_TRACE("Failed to flush NonVolatileStorage! Err: %d, - %s - %s", static_cast<int>(mFile.error()),
                        qUtf8Printable(mFile.errorString()), qUtf8Printable(mFile.fileName()));
    }
    if (mStartAddress != nullptr)
    {
        mFile.unmap(mStartAddress);
    }
    mFile.close();
}

UBYTE* cNonVolatileStorageManager::AllocateBBSRAM(size_t size)
{
    if (mStartAddress == nullptr)
    {
        DEBUG_ERR_TRACE("SRAM not mapped, allocation not kept. Size = %d", SizeForTrace(size));
        return AllocateUnstored(size);
    }

    const quintptr areaStart = reinterpret_cast<quintptr>(mStartAddress);
    const quintptr areaEnd = areaStart + static_cast<quintptr>(mSizeOfSRAM);
    quintptr blockStart = reinterpret_cast<quintptr>(mNextFreeAddress);
    if (mAlignBlocks && blockStart % kBlockAlignment != 0)
    {
        blockStart += kBlockAlignment - blockStart % kBlockAlignment;
    }

    // The next free place stays put, so that the failed request leaves
    // room for later ones that fit and never sends them past the end.
    if (blockStart > areaEnd || size > areaEnd - blockStart)
    {
        DEBUG_ERR_TRACE("Alloccation out of range. Size = %d", SizeForTrace(size));
        DEBUG_ERR_TRACE("mNextFreeAddress = %X, mStartAddress = %X, mSizeOfSRAM = %X",
                        AddressForTrace(mNextFreeAddress), AddressForTrace(mStartAddress),
                        static_cast<unsigned>(mSizeOfSRAM));
        return AllocateUnstored(size);
    }

    UBYTE* block = mStartAddress + (blockStart - areaStart);
    mNextFreeAddress = block + size;
    return block;
}

bool cNonVolatileStorageManager::AreSentinelsCorrect(UWORD* startSentinel, UWORD startValue, UWORD* endSentinel,
                                                     UWORD endValue, const char* name)
{
    const char* label = (name != nullptr ? name : "");
    if (startSentinel == nullptr || endSentinel == nullptr)
    {
        DEBUG_ERR_TRACE("Sentinel test of %s without a sentinel", label);
        return false;
    }

    // Guards from blocks that are not kept are zeroed ordinary memory,
    // apart from each other and from the blocks between them.
    const bool inArea = LiesInArea(startSentinel, sizeof(UWORD)) && LiesInArea(endSentinel, sizeof(UWORD));
    if (inArea && endSentinel < startSentinel)
    {
        DEBUG_ERR_TRACE("Sentinel test of %s with the end sentinel before the start sentinel", label);
        return false;
    }

    if (ReadWord(startSentinel) == startValue && ReadWord(endSentinel) == endValue)
    {
        return true;
    }
    if (inArea)
    {
        UBYTE* const first = reinterpret_cast<UBYTE*>(startSentinel);
        memset(first, 0, static_cast<size_t>(reinterpret_cast<UBYTE*>(endSentinel) - first));
    }
    return false;
}

void cNonVolatileStorageManager::Reset()
{
    if (mStartAddress != nullptr && mSizeOfSRAM > 0)
    {
        memset(mStartAddress, 0, static_cast<size_t>(mSizeOfSRAM));
    }
}

qint64 cNonVolatileStorageManager::OffsetOf(const void* address) const
{
    if (!LiesInArea(address, 1))
    {
        return -1;
    }
    return static_cast<qint64>(reinterpret_cast<quintptr>(address) - reinterpret_cast<quintptr>(mStartAddress));
}

bool cNonVolatileStorageManager::LiesInArea(const void* address, size_t length) const
{
    if (mStartAddress == nullptr || mSizeOfSRAM <= 0 || address == nullptr)
    {
        return false;
    }
    const quintptr areaStart = reinterpret_cast<quintptr>(mStartAddress);
    const quintptr areaSize = static_cast<quintptr>(mSizeOfSRAM);
    const quintptr at = reinterpret_cast<quintptr>(address);
    return at >= areaStart && length <= areaSize && at - areaStart <= areaSize - length;
}

UBYTE* cNonVolatileStorageManager::AllocateUnstored(size_t size)
{
    // One byte at least, so that every request gets an address of its own.
    UBYTE* block = new (std::nothrow) UBYTE[std::max<size_t>(size, 1)]();
    if (block == nullptr)
    {
        DEBUG_ERR_TRACE("No memory for a block that is not kept. Size = %d", SizeForTrace(size));
        return nullptr;
    }
    mUnstoredBlocks.emplace_back(block);
    return block;
}
