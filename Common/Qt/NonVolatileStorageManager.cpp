#include "Common/Qt/NonVolatileStorageManager.h"

#include "JVNet/Core/JVNetPendingFiles.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <new>
#include <utility>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

struct cNonVolatileStorageManager::sLayoutHeader
{
    char mMagic[8];
    quint32 mVersion;
    quint32 mCapacity;
    quint64 mAreaSize;
    quint64 mCount;
    quint64 mFingerprint;
};

namespace
{
constexpr quintptr kBlockAlignment = 8;

constexpr char kLayoutMagic[8] = {'O', 'S', 'L', 'A', 'Y', 'O', 'U', 'T'};
constexpr quint32 kLayoutVersion = 1;
// Marks a record whose area is being carried over from ".old": the area is not to be trusted.
constexpr quint32 kCarryingFlag = 0x80000000U;
// Beside the carrying-over mark: the area on the disk holds every block the record lists as this
// run left it, so a start after a stop keeps what those blocks stored.
constexpr quint32 kAreaWholeFlag = 0x40000000U;

void (*gStepHook)(const char*) = nullptr;

void Step(const char* step)
{
    if (gStepHook != nullptr)
    {
        gStepHook(step);
    }
}
// Blocks the record holds at most: more than an area can hand out of 8-byte
// blocks and their guarded spans (the file is sparse: only what is written
// takes room). An owner taking more runs without a record.
quint32 LayoutCapacity(qint64 areaSize)
{
    return quint32(std::min<qint64>(std::max<qint64>(areaSize / 4, 1024), qint64(1) << 24));
}
constexpr quint64 kFingerprintBasis = 0xCBF29CE484222325ULL;
constexpr quint64 kFingerprintPrime = 0x100000001B3ULL;

quint64 Fingerprint(quint64 hash, const void* bytes, size_t count)
{
    const UBYTE* at = static_cast<const UBYTE*>(bytes);
    for (size_t i = 0; i < count; ++i)
    {
        hash = (hash ^ at[i]) * kFingerprintPrime;
    }
    return hash;
}

int SizeForTrace(size_t size)
{
    return static_cast<int>(std::min<size_t>(size, INT_MAX));
}

// The reports print addresses in 32 bits, as the console's did.
unsigned AddressForTrace(const void* address)
{
    return static_cast<unsigned>(reinterpret_cast<quintptr>(address));
}

// The file at path replaced by bytes once they are whole and flushed, its folder flushed after;
// false, traced, when they could not be.
bool WriteWhole(const QString& path, const QByteArray& bytes)
{
    if (!cJVNetPendingFiles::PlaceWhole(path, bytes, 0644) ||
        !cJVNetPendingFiles::FlushFolder(QFileInfo(path).absolutePath()))
    {
        DEBUG_ERR_TRACE("Could not keep %s", qUtf8Printable(path));
        return false;
    }
    return true;
}

// The record's first word after its magic (the version and the carrying-over mark) set or cleared
// in the file and flushed; false, traced, when it could not be.
bool SetCarryingMark(const QString& path, bool carrying)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
    {
        DEBUG_ERR_TRACE("Could not open storage layout %s to mark it", qUtf8Printable(path));
        return false;
    }
    quint32 version = 0;
    bool done = ::pread(fd, &version, sizeof(version), 8) == ssize_t(sizeof(version));
    // Marked anew, the area is not yet whole; cleared, neither flag stays.
    const quint32 wanted = carrying ? ((version & ~kAreaWholeFlag) | kCarryingFlag)
                                    : (version & ~(kCarryingFlag | kAreaWholeFlag));
    if (done && wanted != version)
    {
        version = wanted;
        done = ::pwrite(fd, &version, sizeof(version), 8) == ssize_t(sizeof(version)) && ::fdatasync(fd) == 0;
    }
    ::close(fd);
    if (!done)
    {
        DEBUG_ERR_TRACE("Could not mark storage layout %s", qUtf8Printable(path));
    }
    return done;
}

// The bytes written over the start of the existing file at path and flushed; false, traced, when
// they could not be.
bool WriteInPlace(const QString& path, const QByteArray& bytes)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC);
    const bool done = fd >= 0 && cJVNetPendingFiles::WriteWhole(fd, bytes) && ::fsync(fd) == 0;
    if (fd >= 0)
    {
        ::close(fd);
    }
    if (!done)
    {
        DEBUG_ERR_TRACE("Could not write storage %s", qUtf8Printable(path));
    }
    return done;
}

// The file's written pages flushed to the disk; false, traced, when they could not be.
bool FlushFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    const bool done = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
    {
        ::close(fd);
    }
    if (!done)
    {
        DEBUG_ERR_TRACE("Could not flush storage %s", qUtf8Printable(path));
    }
    return done;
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
    : mAlive(std::make_shared<cNonVolatileStorageManager*>(this)), mSizeOfSRAM(size), mStartAddress(nullptr),
      mNextFreeAddress(nullptr), mFile(path), mAlignBlocks(alignBlocks)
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
    const bool ownerClears = clear;
    // A file of another size without a record of this area is kept whole beside before anything
    // here changes it; when that cannot be done, it is left as it is and nothing is kept.
    if (!clear && !SyscallMessagesPollLockHeldByThisThread())
    {
        const ePrepared prepared = Prepare(path, size);
        if (prepared == ePrepared::NOT_KEPT)
        {
            mFile.close();
            return;
        }
        mKeptFirst = prepared == ePrepared::KEPT;
    }
    // What a short file held, kept beside before it is enlarged and cleared.
    QByteArray shortFile;
    if (existingSize == 0 || existingSize < size)
    {
        shortFile = mFile.seek(0) ? mFile.readAll() : QByteArray();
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
    OpenLayout(ownerClears, existingSize, shortFile);
}

bool cNonVolatileStorageManager::PrepareFile(const QString& path, qint64 size)
{
    return Prepare(path, size) != ePrepared::NOT_KEPT;
}

cNonVolatileStorageManager::ePrepared cNonVolatileStorageManager::Prepare(const QString& path, qint64 size)
{
    QFile file(path);
    const qint64 existingSize = file.size();
    if (!file.exists() || existingSize == 0 || size <= 0)
    {
        return ePrepared::AS_IT_WAS;
    }
    const quint32 capacity = LayoutCapacity(size);
    const qint64 bytes = qint64(sizeof(sLayoutHeader)) + qint64(capacity) * qint64(sizeof(sLayoutEntry));
    QFile layout(LayoutPath(path));
    sLayoutHeader header{};
    QByteArray entries;
    bool hasRecord = false;
    if (layout.open(QIODevice::ReadOnly) && layout.size() == bytes &&
        layout.read(reinterpret_cast<char*>(&header), qint64(sizeof(header))) == qint64(sizeof(header)) &&
        memcmp(header.mMagic, kLayoutMagic, sizeof(kLayoutMagic)) == 0 &&
        (header.mVersion & ~(kCarryingFlag | kAreaWholeFlag)) == kLayoutVersion &&
        header.mAreaSize == quint64(size) && header.mCapacity == capacity && header.mCount <= capacity)
    {
        entries = layout.read(qint64(header.mCount) * qint64(sizeof(sLayoutEntry)));
        const bool whole = entries.size() == qint64(header.mCount) * qint64(sizeof(sLayoutEntry));
        hasRecord = (header.mVersion & kCarryingFlag) != 0 ||
                    (whole && Fingerprint(kFingerprintBasis, entries.constData(), size_t(entries.size())) ==
                                  header.mFingerprint);
    }
    layout.close();
    if (hasRecord && (header.mVersion & kCarryingFlag) != 0)
    {
        SetBackToOldLayout(path, size, header, entries);
        return ePrepared::AS_IT_WAS;
    }
    if (hasRecord || existingSize == size)
    {
        return ePrepared::AS_IT_WAS;
    }
    // Of another size and without a record of this area: kept whole beside before the start
    // changes it.
    if (!file.open(QIODevice::ReadOnly))
    {
        DEBUG_ERR_TRACE("Could not read storage %s to keep it", qUtf8Printable(path));
        return ePrepared::NOT_KEPT;
    }
    const QByteArray whole = file.readAll();
    const QString oldPath = OldPath(path);
    const QString oldLayoutPath = LayoutPath(oldPath);
    // The copy has no record of its own: one left from an earlier copy goes first.
    const QByteArray oldLayoutName = QFile::encodeName(oldLayoutPath);
    if ((::unlink(oldLayoutName.constData()) != 0 && errno != ENOENT) ||
        !cJVNetPendingFiles::FlushFolder(QFileInfo(oldPath).absolutePath()))
    {
        DEBUG_ERR_TRACE("Could not remove %s", qUtf8Printable(oldLayoutPath));
        return ePrepared::NOT_KEPT;
    }
    Step("old record removed");
    if (whole.size() != existingSize || !WriteWhole(oldPath, whole))
    {
        return ePrepared::NOT_KEPT;
    }
    Step("old area kept");
    return ePrepared::KEPT;
}

void cNonVolatileStorageManager::SetBackToOldLayout(const QString& path, qint64 size, const sLayoutHeader& header,
                                                    const QByteArray& entries)
{
    const QString oldPath = OldPath(path);
    QFile data(oldPath);
    QFile layout(LayoutPath(oldPath));
    if (!data.open(QIODevice::ReadOnly) || !layout.open(QIODevice::ReadOnly))
    {
        // The start finds the mark and the copy missing: every setting starts from its default.
        return;
    }
    QByteArray area = data.readAll();
    QByteArray record = layout.readAll();
    std::vector<sLayoutEntry> old;
    if (area.size() != size || !ReadRecord(record, size, old))
    {
        return;
    }
    // What the stopped run stored in the blocks it carried over, while the file still holds it.
    if ((header.mVersion & kAreaWholeFlag) != 0 &&
        entries.size() == qint64(header.mCount) * qint64(sizeof(sLayoutEntry)) &&
        Fingerprint(kFingerprintBasis, entries.constData(), size_t(entries.size())) == header.mFingerprint)
    {
        std::vector<sLayoutEntry> stopped(size_t(header.mCount));
        if (!stopped.empty())
        {
            memcpy(stopped.data(), entries.constData(), size_t(entries.size()));
        }
        QFile file(path);
        const QByteArray stoppedArea = file.open(QIODevice::ReadOnly) ? file.read(size) : QByteArray();
        if (stoppedArea.size() != size)
        {
            DEBUG_ERR_TRACE("Could not read storage %s", qUtf8Printable(path));
            return;
        }
        // Only the copy's area changes, in one step: its record stays the one of its blocks.
        if (LayStoppedBlocksOver(area, old, stopped, stoppedArea, path) && !WriteWhole(oldPath, area))
        {
            return;
        }
        Step("old area merged");
    }
    // The record says the area is not whole before the area changes, and is the copy's (still
    // marked) before it is unmarked.
    if (!SetCarryingMark(LayoutPath(path), true))
    {
        return;
    }
    Step("marked again");
    const quint32 capacity = LayoutCapacity(size);
    sLayoutHeader marked;
    memcpy(&marked, record.constData(), sizeof(marked));
    marked.mVersion = kLayoutVersion | kCarryingFlag;
    memcpy(record.data(), &marked, sizeof(marked));
    record.append(QByteArray(int((qint64(capacity) - qint64(old.size())) * qint64(sizeof(sLayoutEntry))), '\0'));
    if (!WriteInPlace(path, area) || !WriteInPlace(LayoutPath(path), record))
    {
        return;
    }
    Step("old layout back");
    if (!SetCarryingMark(LayoutPath(path), false))
    {
        return;
    }
    Step("unmarked");
    DEBUG_ERR_TRACE("Storage %s stopped while it was carried over from %s: carried over again",
                    qUtf8Printable(path), qUtf8Printable(oldPath));
}

bool cNonVolatileStorageManager::ReadRecord(const QByteArray& record, qint64 size, std::vector<sLayoutEntry>& entries)
{
    if (record.size() < int(sizeof(sLayoutHeader)))
    {
        return false;
    }
    sLayoutHeader header;
    memcpy(&header, record.constData(), sizeof(header));
    const qint64 count = (record.size() - qint64(sizeof(sLayoutHeader))) / qint64(sizeof(sLayoutEntry));
    if (memcmp(header.mMagic, kLayoutMagic, sizeof(kLayoutMagic)) != 0 || header.mVersion != kLayoutVersion ||
        header.mCapacity != LayoutCapacity(size) || header.mAreaSize != quint64(size) ||
        header.mCount != quint64(count) ||
        record.size() != qint64(sizeof(sLayoutHeader)) + count * qint64(sizeof(sLayoutEntry)))
    {
        return false;
    }
    entries.assign(size_t(count), sLayoutEntry{});
    if (!entries.empty())
    {
        memcpy(entries.data(), record.constData() + sizeof(sLayoutHeader), entries.size() * sizeof(sLayoutEntry));
    }
    return Fingerprint(kFingerprintBasis, entries.data(), entries.size() * sizeof(sLayoutEntry)) == header.mFingerprint;
}

bool cNonVolatileStorageManager::LayStoppedBlocksOver(QByteArray& oldArea, const std::vector<sLayoutEntry>& old,
                                                      const std::vector<sLayoutEntry>& stopped,
                                                      const QByteArray& stoppedArea, const QString& path)
{
    const QByteArray before = oldArea;
    const auto fits = [&oldArea](const sLayoutEntry& entry) {
        return quint64(entry.mOffset) + entry.mSize <= quint64(oldArea.size());
    };
    // While both layouts agree block for block, every block is the same one, plain ones too.
    size_t same = 0;
    while (same < stopped.size() && same < old.size() && stopped[same].mKey == old[same].mKey &&
           stopped[same].mOffset == old[same].mOffset && stopped[same].mSize == old[same].mSize)
    {
        if (fits(stopped[same]))
        {
            memcpy(oldArea.data() + stopped[same].mOffset, stoppedArea.constData() + stopped[same].mOffset,
                   stopped[same].mSize);
        }
        ++same;
    }
    // Beyond, a guarded block is the one of its name and size wherever it lies.
    std::unordered_map<quint64, sLayoutEntry> guarded;
    for (const sLayoutEntry& entry : old)
    {
        if (entry.mKey != 0 && fits(entry))
        {
            guarded.emplace(entry.mKey, entry);
        }
    }
    int lost = 0;
    for (size_t i = same; i < stopped.size(); ++i)
    {
        const sLayoutEntry& entry = stopped[i];
        if (entry.mKey == 0 || !fits(entry))
        {
            continue;
        }
        const auto found = guarded.find(entry.mKey);
        if (found != guarded.end() && found->second.mSize == entry.mSize)
        {
            memcpy(oldArea.data() + found->second.mOffset, stoppedArea.constData() + entry.mOffset, entry.mSize);
        }
        else
        {
            ++lost;
        }
    }
    if (lost > 0)
    {
        DEBUG_ERR_TRACE("Storage %s: %d settings the stopped run made new start from their defaults again",
                        qUtf8Printable(path), lost);
    }
    return oldArea != before;
}

void cNonVolatileStorageManager::SetStepHook(void (*hook)(const char*))
{
    gStepHook = hook;
}

cNonVolatileStorageManager::~cNonVolatileStorageManager()
{
    *mAlive = nullptr;
    // A run that carried its area over clears the mark only once the area is on the disk; one still
    // mapped private leaves its files as they were.
    const bool clearMark = mCarrying && !mPrivate && mLayoutHeader != nullptr;
    if (mLayoutHeader != nullptr)
    {
        if (mRebuildFrom >= 0)
        {
            CloseRebuild(mSizeOfSRAM);
        }
        WriteLayoutHeader();
        mLayoutFile.unmap(reinterpret_cast<UBYTE*>(mLayoutHeader));
        mLayoutFile.close();
    }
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
    if (clearMark)
    {
        const QString path = mFile.fileName();
        SyscallRunOutsidePollLock([path] {
            if (FlushFile(path) && FlushFile(LayoutPath(path)))
            {
                Step("area flushed");
                SetCarryingMark(LayoutPath(path), false);
                Step("mark cleared");
            }
        });
    }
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
    if (size > 0)
    {
        NoteBlock(nullptr, qint64(blockStart - areaStart), qint64(size));
    }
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

    if (inArea)
    {
        const qint64 start = OffsetOf(startSentinel);
        NoteBlock(label, start, OffsetOf(endSentinel) + qint64(sizeof(UWORD)) - start);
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

void cNonVolatileStorageManager::SetNextFreeAddress(UBYTE* address)
{
    const qint64 current = OffsetOf(mNextFreeAddress) >= 0 ? OffsetOf(mNextFreeAddress) : mSizeOfSRAM;
    mNextFreeAddress = address;
    if (mLayoutHeader == nullptr)
    {
        return;
    }
    const qint64 place = OffsetOf(address) >= 0 ? OffsetOf(address) : mSizeOfSRAM;
    // A place handed back after blocks were laid out again (the engine's mix channels after a
    // mixer configuration change) closes that run: the blocks beyond it are still alive.
    if (mRebuildFrom >= 0)
    {
        CloseRebuild(std::max(place, current));
    }
    if (place < mHighWater)
    {
        mRebuildFrom = place;
        mReusedBelow = std::max(mReusedBelow, mHighWater);
    }
}

void cNonVolatileStorageManager::CloseRebuild(qint64 upTo)
{
    const qint64 from = mRebuildFrom;
    mRebuildFrom = -1;
    // The spans the new blocks cover, in order and joined where they overlap, so that each old
    // block is looked up among them instead of compared with every new one: a start lays out
    // thousands of both.
    std::vector<std::pair<qint64, qint64>> covered;
    covered.reserve(mRebuilt.size());
    for (const sLayoutEntry& block : mRebuilt)
    {
        covered.emplace_back(qint64(block.mOffset), qint64(block.mOffset) + qint64(block.mSize));
    }
    std::sort(covered.begin(), covered.end());
    std::vector<std::pair<qint64, qint64>> spans;
    for (const auto& span : covered)
    {
        // Only spans that overlap are joined: an old block that merely touches two new ones
        // overlaps neither.
        if (!spans.empty() && span.first < spans.back().second)
        {
            spans.back().second = std::max(spans.back().second, span.second);
        }
        else
        {
            spans.push_back(span);
        }
    }
    auto overlapsRebuilt = [&spans](const sLayoutEntry& entry) {
        const qint64 begin = qint64(entry.mOffset);
        const qint64 end = begin + qint64(entry.mSize);
        // The first span that ends after the block begins; the spans' ends rise with their starts.
        const auto span = std::upper_bound(spans.begin(), spans.end(), begin,
                                           [](qint64 at, const std::pair<qint64, qint64>& s) { return at < s.second; });
        return span != spans.end() && span->first < end;
    };
    // Blocks up to where the new ones reach are gone, and so is any they overlap; the blocks
    // after them (of objects that live on) still hold their bytes where they are.
    qint64 reach = from;
    for (const sLayoutEntry& block : mRebuilt)
    {
        reach = std::max(reach, qint64(block.mOffset) + qint64(block.mSize));
    }
    reach = std::min(reach, upTo);
    std::vector<std::pair<sLayoutEntry, std::string>> blocks;
    for (size_t i = 0; i < mLayout.size(); ++i)
    {
        const sLayoutEntry& entry = mLayout[i];
        const bool inSpan = qint64(entry.mOffset) >= from && qint64(entry.mOffset) < reach;
        if (!inSpan && !overlapsRebuilt(entry))
        {
            blocks.emplace_back(entry, mLayoutNames[i]);
        }
    }
    for (size_t i = 0; i < mRebuilt.size(); ++i)
    {
        blocks.emplace_back(mRebuilt[i], mRebuiltNames[i]);
    }
    mRebuilt.clear();
    mRebuiltNames.clear();
    // In the order a start of this layout takes them, named as that start names them: by where
    // they end, a guarded span right after its end guard.
    std::stable_sort(blocks.begin(), blocks.end(), [](const auto& a, const auto& b) {
        const quint64 aEnd = quint64(a.first.mOffset) + a.first.mSize;
        const quint64 bEnd = quint64(b.first.mOffset) + b.first.mSize;
        return aEnd != bEnd ? aEnd < bEnd : (a.first.mKey == 0 && b.first.mKey != 0);
    });
    mLayout.clear();
    mLayoutNames.clear();
    mNameOccurrences.clear();
    for (auto& block : blocks)
    {
        if (block.first.mKey != 0)
        {
            block.first.mKey = GuardedBlockKey(block.second.c_str());
        }
        if (mLayout.size() < mLayoutCapacity)
        {
            mLayoutEntries[mLayout.size()] = block.first;
        }
        mLayout.push_back(block.first);
        mLayoutNames.push_back(std::move(block.second));
    }
    mFingerprint = Fingerprint(kFingerprintBasis, mLayout.data(), mLayout.size() * sizeof(sLayoutEntry));
    // The record describes the file as it now is, so a stop that never reaches the end still
    // finds every block where it was left.
    WriteLayoutHeader();
}

// ---------------------------------------------------------------- the layout record

void cNonVolatileStorageManager::OpenLayout(bool ownerClears, qint64 existingSize, const QByteArray& shortFile)
{
    mFingerprint = kFingerprintBasis;
    mLayoutFile.setFileName(LayoutPath(mFile.fileName()));
    mLayoutCapacity = LayoutCapacity(mSizeOfSRAM);
    const qint64 bytes = qint64(sizeof(sLayoutHeader)) + qint64(mLayoutCapacity) * qint64(sizeof(sLayoutEntry));
    if (!mLayoutFile.open(QIODevice::ReadWrite))
    {
        DEBUG_ERR_TRACE("Could not open storage layout %s: %s", qUtf8Printable(mLayoutFile.fileName()),
                        qUtf8Printable(mLayoutFile.errorString()));
        return;
    }
    const bool hadRecord = mLayoutFile.size() == bytes;
    bool sized = hadRecord;
    if (!hadRecord)
    {
        // Opened again once grown, as the area is, so that the mapping sees the new size.
        sized = mLayoutFile.resize(bytes);
        mLayoutFile.close();
        sized = sized && mLayoutFile.open(QIODevice::ReadWrite);
    }
    UBYTE* map = sized ? mLayoutFile.map(0, bytes) : nullptr;
    if (map == nullptr)
    {
        DEBUG_ERR_TRACE("Could not map storage layout %s: %s", qUtf8Printable(mLayoutFile.fileName()),
                        qUtf8Printable(mLayoutFile.errorString()));
        mLayoutFile.close();
        return;
    }
    mLayoutHeader = reinterpret_cast<sLayoutHeader*>(map);
    mLayoutEntries = reinterpret_cast<sLayoutEntry*>(map + sizeof(sLayoutHeader));
    mLayoutBytes = bytes;

    if (!ownerClears && hadRecord && memcmp(mLayoutHeader->mMagic, kLayoutMagic, sizeof(kLayoutMagic)) == 0 &&
        (mLayoutHeader->mVersion & ~kAreaWholeFlag) == (kLayoutVersion | kCarryingFlag))
    {
        // The last run stopped while it carried the area over and the files were not set back before
        // this start (made under the message-poll lock): what the file holds is not to be trusted.
        mCarrying = true;
        if (TakeKeptOldFile())
        {
            DEBUG_ERR_TRACE("Storage %s stopped while it was carried over from %s: carried over again",
                            qUtf8Printable(mFile.fileName()), qUtf8Printable(OldPath(mFile.fileName())));
            return;
        }
        DEBUG_ERR_TRACE("Storage %s stopped while it was carried over and %s is not whole: every setting starts "
                        "from its default",
                        qUtf8Printable(mFile.fileName()), qUtf8Printable(OldPath(mFile.fileName())));
        mCarrying = false;
        memset(mLayoutHeader, 0, sizeof(sLayoutHeader));
        Reset();
        return;
    }
    if (!ownerClears && hadRecord && ReadOldLayout(*mLayoutHeader))
    {
        mHasOldLayout = true;
        mOldArea = QByteArray(reinterpret_cast<const char*>(mStartAddress), int(mSizeOfSRAM));
        return;
    }
    // Until this run's record is whole, none: a run that stops early leaves the file as one
    // without a record, whose blocks stay where they are.
    memset(mLayoutHeader, 0, sizeof(sLayoutHeader));
    if (ownerClears || existingSize == 0 || existingSize == mSizeOfSRAM)
    {
        // A file of the area's size but without a record was written by the build before the
        // record existed, with the same blocks as far as anyone can tell; its guards decide.
        return;
    }
    // Of another size and without a record: which block lies where is not known.
    QByteArray whole = shortFile;
    if (whole.isEmpty() && mFile.seek(0))
    {
        whole = mFile.readAll();
    }
    mOldLayout.clear();
    if (!mKeptFirst)
    {
        KeepOldFile(whole);
    }
    DEBUG_ERR_TRACE("Storage %s of %lld bytes has no layout of %lld bytes: kept as %s; every setting starts "
                    "from its default",
                    qUtf8Printable(mFile.fileName()), static_cast<long long>(existingSize),
                    static_cast<long long>(mSizeOfSRAM), qUtf8Printable(OldPath(mFile.fileName())));
    mLayoutChanged = true;
    Reset();
}

bool cNonVolatileStorageManager::ReadOldLayout(const sLayoutHeader& header)
{
    if (memcmp(header.mMagic, kLayoutMagic, sizeof(kLayoutMagic)) != 0 || header.mVersion != kLayoutVersion ||
        header.mCapacity != mLayoutCapacity || header.mAreaSize != quint64(mSizeOfSRAM) ||
        header.mCount > mLayoutCapacity)
    {
        return false;
    }
    const size_t count = size_t(header.mCount);
    if (Fingerprint(kFingerprintBasis, mLayoutEntries, count * sizeof(sLayoutEntry)) != header.mFingerprint)
    {
        DEBUG_ERR_TRACE("Storage layout %s does not match its fingerprint; taken as no layout",
                        qUtf8Printable(mLayoutFile.fileName()));
        return false;
    }
    mOldLayout.assign(mLayoutEntries, mLayoutEntries + count);
    for (const sLayoutEntry& entry : mOldLayout)
    {
        if (entry.mKey != 0 && quint64(entry.mOffset) + entry.mSize <= quint64(mSizeOfSRAM))
        {
            mOldGuardedBlocks.emplace(entry.mKey, entry);
        }
    }
    return true;
}

quint64 cNonVolatileStorageManager::GuardedBlockKey(const char* name)
{
    // Blocks of the same name are told apart by their order.
    const quint32 occurrence = mNameOccurrences[name]++;
    quint64 key = Fingerprint(kFingerprintBasis, name, strlen(name));
    key = Fingerprint(key, &occurrence, sizeof(occurrence));
    return key != 0 ? key : 1;
}

void cNonVolatileStorageManager::NoteBlock(const char* name, qint64 offset, qint64 size)
{
    if (mLayoutHeader == nullptr)
    {
        return;
    }
    const quint64 key = name != nullptr ? GuardedBlockKey(name) : 0;
    const sLayoutEntry entry{key, quint32(offset), quint32(size)};
    // Blocks handed out again after a place was given back are this run's own.
    const bool firstTime = offset >= mReusedBelow;
    if (firstTime && mHasOldLayout && !mLayoutChanged && !MatchesOldLayout(entry))
    {
        LayoutDiffers();
    }
    if (firstTime && mLayoutChanged && !mOldArea.isEmpty())
    {
        UBYTE* at = mStartAddress + offset;
        const auto old = key != 0 ? mOldGuardedBlocks.find(key) : mOldGuardedBlocks.end();
        if (old != mOldGuardedBlocks.end() && old->second.mSize == entry.mSize)
        {
            memcpy(at, mOldArea.constData() + old->second.mOffset, entry.mSize);
        }
        else
        {
            memset(at, 0, size_t(size));
        }
    }
    mHighWater = std::max(mHighWater, offset + size);
    if (mRebuildFrom >= 0)
    {
        // Recorded in its place once the run laid out again ends.
        mRebuilt.push_back(entry);
        mRebuiltNames.push_back(name != nullptr ? std::string(name) : std::string());
        return;
    }
    if (mLayout.size() < mLayoutCapacity)
    {
        mLayoutEntries[mLayout.size()] = entry;
    }
    mLayout.push_back(entry);
    mLayoutNames.push_back(name != nullptr ? std::string(name) : std::string());
    mFingerprint = Fingerprint(mFingerprint, &entry, sizeof(entry));
    if (mLayoutChanged)
    {
        WriteLayoutHeader();
    }
}

bool cNonVolatileStorageManager::MatchesOldLayout(const sLayoutEntry& entry)
{
    if (mOldCursor >= mOldLayout.size())
    {
        return false;
    }
    const sLayoutEntry& old = mOldLayout[mOldCursor];
    if (old.mKey != entry.mKey || old.mOffset != entry.mOffset || old.mSize != entry.mSize)
    {
        return false;
    }
    ++mOldCursor;
    return true;
}

void cNonVolatileStorageManager::LayoutDiffers()
{
    mLayoutChanged = true;
    // A run carrying over again keeps the ".old" it took its area from.
    if (!mOldKept)
    {
        KeepOldFile(mOldArea);
    }
    DEBUG_ERR_TRACE("Storage %s was written with another layout (block %d of %d differs): kept as %s; settings "
                    "whose block kept its name and size are carried over, the others start from their defaults",
                    qUtf8Printable(mFile.fileName()), int(mLayout.size()), int(mOldLayout.size()),
                    qUtf8Printable(OldPath(mFile.fileName())));
}

void cNonVolatileStorageManager::KeepOldFile(const QByteArray& area)
{
    const QString path = mFile.fileName();
    const QString oldPath = OldPath(path);
    QByteArray record;
    if (!mOldLayout.empty())
    {
        sLayoutHeader header;
        memcpy(header.mMagic, kLayoutMagic, sizeof(kLayoutMagic));
        header.mVersion = kLayoutVersion;
        header.mCapacity = mLayoutCapacity;
        header.mAreaSize = quint64(mSizeOfSRAM);
        header.mCount = mOldLayout.size();
        header.mFingerprint =
            Fingerprint(kFingerprintBasis, mOldLayout.data(), mOldLayout.size() * sizeof(sLayoutEntry));
        record = QByteArray(reinterpret_cast<const char*>(&header), int(sizeof(header)));
        record.append(reinterpret_cast<const char*>(mOldLayout.data()),
                      int(mOldLayout.size() * sizeof(sLayoutEntry)));
    }
    // The files keep the old layout until the copy is durable: the area and record go private, and
    // are taken back once the copy is in place and the record marked.
    const bool carry = !record.isEmpty() && MapPrivate();
    std::shared_ptr<cNonVolatileStorageManager*> alive = mAlive;
    // Blocks are handed out while the owner builds its objects under the message-poll lock: the
    // copies are written once it is let go, from what they hold now.
    SyscallRunOutsidePollLock([path, oldPath, area, record, carry, alive] {
        // A record beside is only ever the one of the data beside it: it goes first, comes last.
        const QString oldLayoutPath = LayoutPath(oldPath);
        const QByteArray oldLayoutName = QFile::encodeName(oldLayoutPath);
        const bool removed = (::unlink(oldLayoutName.constData()) == 0 || errno == ENOENT) &&
                             cJVNetPendingFiles::FlushFolder(QFileInfo(path).absolutePath());
        if (!removed)
        {
            DEBUG_ERR_TRACE("Could not remove %s", qUtf8Printable(oldLayoutPath));
        }
        Step("old record removed");
        bool kept = removed && WriteWhole(oldPath, area);
        Step("old area kept");
        kept = kept && (record.isEmpty() || WriteWhole(oldLayoutPath, record));
        Step("old record kept");
        if (!carry)
        {
            return;
        }
        // Without a durable copy the files keep the old layout: the next start changes it again.
        if (kept)
        {
            TakeBackOnceKept(path, alive);
        }
    });
}

void cNonVolatileStorageManager::TakeBackOnceKept(const QString& path,
                                                  const std::shared_ptr<cNonVolatileStorageManager*>& alive)
{
    bool live = false;
    {
        cSyscallMessagesPollLocker pollLock;
        live = *alive != nullptr;
    }
    if (!live || !SetCarryingMark(LayoutPath(path), true))
    {
        return;
    }
    Step("marked");
    {
        cSyscallMessagesPollLocker pollLock;
        if (*alive == nullptr)
        {
            return;
        }
        (*alive)->TakeBackIntoFiles();
        Step("taken back");
    }
    // Once the area is on the disk the record says so, so that a stop from here on keeps what this
    // run stored in the blocks it carried over.
    if (!FlushFile(path))
    {
        return;
    }
    {
        cSyscallMessagesPollLocker pollLock;
        if (*alive == nullptr || (*alive)->mPrivate)
        {
            return;
        }
        (*alive)->mAreaWhole = true;
        (*alive)->WriteLayoutHeader();
    }
    if (FlushFile(LayoutPath(path)))
    {
        Step("whole");
    }
}

bool cNonVolatileStorageManager::MapPrivate()
{
    if (mPrivate || mStartAddress == nullptr || mLayoutHeader == nullptr)
    {
        return mPrivate;
    }
    void* area = mmap(mStartAddress, size_t(mSizeOfSRAM), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_FIXED,
                      mFile.handle(), 0);
    void* record = mmap(mLayoutHeader, size_t(mLayoutBytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_FIXED,
                        mLayoutFile.handle(), 0);
    if (area == MAP_FAILED || record == MAP_FAILED)
    {
        DEBUG_ERR_TRACE("Could not map storage %s private for its layout change", qUtf8Printable(mFile.fileName()));
        return false;
    }
    mPrivate = true;
    mCarrying = true;
    Step("private");
    return true;
}

void cNonVolatileStorageManager::TakeBackIntoFiles()
{
    if (!mPrivate)
    {
        return;
    }
    mPrivate = false;
    const size_t entries = std::min<size_t>(mLayout.size(), mLayoutCapacity);
    const QByteArray record(reinterpret_cast<const char*>(mLayoutHeader),
                            int(sizeof(sLayoutHeader) + entries * sizeof(sLayoutEntry)));
    const QByteArray area(reinterpret_cast<const char*>(mStartAddress), int(mSizeOfSRAM));
    void* recordMap = mmap(mLayoutHeader, size_t(mLayoutBytes), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_FIXED,
                           mLayoutFile.handle(), 0);
    void* areaMap = mmap(mStartAddress, size_t(mSizeOfSRAM), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_FIXED,
                         mFile.handle(), 0);
    if (recordMap == MAP_FAILED || areaMap == MAP_FAILED)
    {
        DEBUG_ERR_TRACE("Could not map storage %s again after its layout change", qUtf8Printable(mFile.fileName()));
        return;
    }
    // The record first, still marked; then the area.
    memcpy(mLayoutHeader, record.constData(), size_t(record.size()));
    WriteLayoutHeader();
    memcpy(mStartAddress, area.constData(), size_t(area.size()));
}

bool cNonVolatileStorageManager::TakeKeptOldFile()
{
    const QString oldPath = OldPath(mFile.fileName());
    QFile data(oldPath);
    QFile layout(LayoutPath(oldPath));
    if (!data.open(QIODevice::ReadOnly) || !layout.open(QIODevice::ReadOnly))
    {
        return false;
    }
    const QByteArray area = data.readAll();
    std::vector<sLayoutEntry> old;
    if (area.size() != mSizeOfSRAM || !ReadRecord(layout.readAll(), mSizeOfSRAM, old))
    {
        return false;
    }
    mOldLayout = std::move(old);
    for (const sLayoutEntry& entry : mOldLayout)
    {
        if (entry.mKey != 0 && quint64(entry.mOffset) + entry.mSize <= quint64(mSizeOfSRAM))
        {
            mOldGuardedBlocks.emplace(entry.mKey, entry);
        }
    }
    mOldArea = area;
    memcpy(mStartAddress, area.constData(), size_t(area.size()));
    mHasOldLayout = true;
    mOldKept = true;
    return true;
}

void cNonVolatileStorageManager::WriteLayoutHeader()
{
    if (mLayout.size() > mLayoutCapacity)
    {
        // Too many blocks to record: the file counts as one without a record.
        memset(mLayoutHeader, 0, sizeof(sLayoutHeader));
        return;
    }
    size_t count = mLayout.size();
    quint64 fingerprint = mFingerprint;
    // A run that took fewer blocks than the file holds leaves the rest of the record as it
    // was (the surface takes some only once the engine has answered), unless its own blocks
    // now reach into them.
    if (mHasOldLayout && !mLayoutChanged && mOldLayout.size() > count &&
        (mLayout.empty() || quint64(mOldLayout[count].mOffset) >= quint64(mLayout.back().mOffset) + mLayout.back().mSize))
    {
        std::copy(mOldLayout.begin() + std::ptrdiff_t(count), mOldLayout.end(), mLayoutEntries + count);
        count = mOldLayout.size();
        fingerprint = Fingerprint(kFingerprintBasis, mLayoutEntries, count * sizeof(sLayoutEntry));
    }
    sLayoutHeader header;
    memcpy(header.mMagic, kLayoutMagic, sizeof(kLayoutMagic));
    header.mVersion =
        kLayoutVersion | (mCarrying ? kCarryingFlag : 0) | (mCarrying && mAreaWhole ? kAreaWholeFlag : 0);
    header.mCapacity = mLayoutCapacity;
    header.mAreaSize = quint64(mSizeOfSRAM);
    header.mCount = count;
    header.mFingerprint = fingerprint;
    *mLayoutHeader = header;
}
