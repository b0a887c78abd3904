#include "Common/Qt/NonVolatileStorageManager.h"

#include <gtest/gtest.h>

#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Types.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <cstring>
#include <memory>
#include <ostream>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace
{
const std::string kLocation = "\t(file:///Common/Qt/NonVolatileStorageManager.cpp:";

std::string ErrorLine(const std::string& message)
{
    return "ERROR: " + message + kLocation;
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

bool WriteFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool AllBytesAre(const UBYTE* bytes, size_t count, UBYTE value)
{
    for (size_t i = 0; i < count; ++i)
    {
        if (bytes[i] != value)
        {
            return false;
        }
    }
    return true;
}

QByteArray Pattern(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
    {
        bytes[i] = static_cast<char>(i * 7 + 1);
    }
    return bytes;
}

class NonVolatileStorage : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(mTemp.isValid()); }

    QString Path(const QString& relative) const { return mTemp.filePath(relative); }

    // Creates the manager and returns what it traced.
    std::string Create(const QString& path, qint64 size, bool clear = false, bool align = true)
    {
        testing::internal::CaptureStdout();
        mStorage = std::make_unique<cNonVolatileStorageManager>(path, size, clear, align);
        return testing::internal::GetCapturedStdout();
    }

    // Allocates and returns what the manager traced.
    std::string Allocate(size_t size, UBYTE*& block)
    {
        testing::internal::CaptureStdout();
        block = mStorage->AllocateBBSRAM(size);
        return testing::internal::GetCapturedStdout();
    }

    QTemporaryDir mTemp;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
};

// ---------------------------------------------------------------------------
// A missing file, at each owner's size

class NewStorageFile : public NonVolatileStorage, public ::testing::WithParamInterface<qint64>
{
};

TEST_P(NewStorageFile, IsCreatedInItsFoldersAtTheSizeAskedForAllZero)
{
    const qint64 size = GetParam();
    const QString path = Path("Data/Storage/NVRAM.bin");
    EXPECT_EQ(Create(path, size), "");
    ASSERT_TRUE(mStorage->IsMapped());
    EXPECT_EQ(mStorage->GetSizeOfSRAM(), size);
    EXPECT_EQ(QFileInfo(path).size(), size);

    // The whole area as two blocks: the last one ends exactly at the end.
    UBYTE* area = nullptr;
    UBYTE* last = nullptr;
    EXPECT_EQ(Allocate(static_cast<size_t>(size) - 8, area), "");
    EXPECT_EQ(Allocate(8, last), "");
    EXPECT_EQ(mStorage->OffsetOf(area), 0);
    EXPECT_EQ(mStorage->OffsetOf(last), size - 8);
    EXPECT_TRUE(AllBytesAre(area, static_cast<size_t>(size), 0));

    UBYTE* beyond = nullptr;
    EXPECT_TRUE(Contains(Allocate(1, beyond), ErrorLine("Alloccation out of range. Size = 1")));
    EXPECT_EQ(mStorage->OffsetOf(beyond), -1);
}

INSTANTIATE_TEST_SUITE_P(OwnerSizes, NewStorageFile, ::testing::Values(2097152, 720896, 524288));

// ---------------------------------------------------------------------------
// Allocation order

struct sAlignmentCase
{
    const char* mName;
    bool mAlign;
    qint64 mOffsets[3];
};

void PrintTo(const sAlignmentCase& testCase, std::ostream* stream)
{
    *stream << testCase.mName;
}

class BlockPlacement : public NonVolatileStorage, public ::testing::WithParamInterface<sAlignmentCase>
{
};

TEST_P(BlockPlacement, FollowsAllocationOrder)
{
    const sAlignmentCase& testCase = GetParam();
    Create(Path("NVRAM.bin"), 4096, false, testCase.mAlign);
    const size_t sizes[3] = {1, 2, 8};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(mStorage->OffsetOf(mStorage->AllocateBBSRAM(sizes[i])), testCase.mOffsets[i]) << "block " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Alignment, BlockPlacement,
                         ::testing::Values(sAlignmentCase{"Aligned", true, {0, 8, 16}},
                                           sAlignmentCase{"Unaligned", false, {0, 1, 3}}),
                         [](const ::testing::TestParamInfo<sAlignmentCase>& info) { return info.param.mName; });

// ---------------------------------------------------------------------------
// An exhausted area

struct sExhaustionCase
{
    const char* mName;
    bool mAlign;
    size_t mFirst;        // fits, at offset 0
    size_t mTooLarge;     // does not fit after it
    size_t mFits;         // still fits after the refusal
    qint64 mFitsOffset;
};

void PrintTo(const sExhaustionCase& testCase, std::ostream* stream)
{
    *stream << testCase.mName;
}

class ExhaustedArea : public NonVolatileStorage, public ::testing::WithParamInterface<sExhaustionCase>
{
};

TEST_P(ExhaustedArea, HandsOutUnkeptMemoryAndKeepsRoomForLaterBlocks)
{
    const sExhaustionCase& testCase = GetParam();
    Create(Path("NVRAM.bin"), 64, false, testCase.mAlign);
    UBYTE* first = nullptr;
    Allocate(testCase.mFirst, first);
    memset(first, 0xEE, testCase.mFirst);

    UBYTE* refused = nullptr;
    const std::string traces = Allocate(testCase.mTooLarge, refused);
    EXPECT_TRUE(Contains(traces, ErrorLine("Alloccation out of range. Size = " + std::to_string(testCase.mTooLarge))))
        << traces;
    EXPECT_TRUE(Contains(traces, "ERROR: mNextFreeAddress = ")) << traces;
    EXPECT_TRUE(Contains(traces, ", mSizeOfSRAM = 40" + kLocation)) << traces;

    // Ordinary memory, zeroed, all of it writable, and not part of the area.
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(mStorage->OffsetOf(refused), -1);
    EXPECT_TRUE(AllBytesAre(refused, testCase.mTooLarge, 0));
    memset(refused, 0x11, testCase.mTooLarge);

    UBYTE* fits = nullptr;
    EXPECT_EQ(Allocate(testCase.mFits, fits), "");
    EXPECT_EQ(mStorage->OffsetOf(fits), testCase.mFitsOffset);
    EXPECT_TRUE(AllBytesAre(first, testCase.mFirst, 0xEE));

    UBYTE* full = nullptr;
    EXPECT_TRUE(Contains(Allocate(1, full), ErrorLine("Alloccation out of range. Size = 1")));
    EXPECT_EQ(mStorage->OffsetOf(full), -1);
}

INSTANTIATE_TEST_SUITE_P(Alignment, ExhaustedArea,
                         ::testing::Values(sExhaustionCase{"Aligned", true, 50, 16, 8, 56},
                                           sExhaustionCase{"Unaligned", false, 60, 8, 4, 60}),
                         [](const ::testing::TestParamInfo<sExhaustionCase>& info) { return info.param.mName; });

// ---------------------------------------------------------------------------
// Guard words

constexpr UWORD kStartValue = 0x1234;
constexpr UWORD kEndValue = 0xFEDC;

// An object's blocks as the owners lay them out (aligned): start sentinel at
// 0, settings at 8..20, end sentinel at 24, then the next object's block at 32.
class GuardedBlock : public NonVolatileStorage
{
protected:
    void SetUp() override
    {
        NonVolatileStorage::SetUp();
        Create(Path("NVRAM.bin"), 4096);
        ASSERT_TRUE(mStorage->IsMapped());
        mStart = reinterpret_cast<UWORD*>(mStorage->AllocateBBSRAM(2));
        mStorage->AllocateBBSRAM(12);
        mEnd = reinterpret_cast<UWORD*>(mStorage->AllocateBBSRAM(2));
        mStorage->AllocateBBSRAM(4);
        ASSERT_EQ(mStorage->OffsetOf(mEnd), 24);
        memset(Bytes(), 0xA5, kUsed);
    }

    UBYTE* Bytes() { return reinterpret_cast<UBYTE*>(mStart); }

    bool Test(UWORD* start, UWORD* end, std::string& traces)
    {
        testing::internal::CaptureStdout();
        const bool correct = mStorage->AreSentinelsCorrect(start, kStartValue, end, kEndValue, "Test Object");
        traces = testing::internal::GetCapturedStdout();
        return correct;
    }

    static constexpr size_t kUsed = 36;
    UWORD* mStart = nullptr;
    UWORD* mEnd = nullptr;
};

TEST_F(GuardedBlock, BothCorrectLeavesTheSettingsAlone)
{
    *mStart = kStartValue;
    *mEnd = kEndValue;
    std::string traces;
    EXPECT_TRUE(Test(mStart, mEnd, traces));
    EXPECT_EQ(traces, "");
    EXPECT_TRUE(AllBytesAre(Bytes() + 2, 22, 0xA5));
    EXPECT_TRUE(AllBytesAre(Bytes() + 26, kUsed - 26, 0xA5));
}

TEST_F(GuardedBlock, WrongGuardClearsUpToButNotIncludingTheEndSentinel)
{
    struct sCase
    {
        const char* mName;
        UWORD mStart;
        UWORD mEnd;
    };
    const sCase cases[] = {{"wrong end", kStartValue, 0xFEDD}, {"wrong start", 0x1235, kEndValue}, {"both", 0, 0}};
    for (const sCase& testCase : cases)
    {
        SCOPED_TRACE(testCase.mName);
        memset(Bytes(), 0xA5, kUsed);
        *mStart = testCase.mStart;
        *mEnd = testCase.mEnd;
        std::string traces;
        EXPECT_FALSE(Test(mStart, mEnd, traces));
        EXPECT_EQ(traces, "");
        EXPECT_TRUE(AllBytesAre(Bytes(), 24, 0));
        EXPECT_EQ(*mEnd, testCase.mEnd);
        EXPECT_TRUE(AllBytesAre(Bytes() + 26, kUsed - 26, 0xA5));
    }
}

TEST_F(GuardedBlock, GuardsGivenWronglyAreReportedAndClearNothing)
{
    struct sCase
    {
        const char* mName;
        UWORD* mStart;
        UWORD* mEnd;
        const char* mTrace;
    };
    const sCase cases[] = {
        {"no start", nullptr, mEnd, "Sentinel test of Test Object without a sentinel"},
        {"no end", mStart, nullptr, "Sentinel test of Test Object without a sentinel"},
        {"end before start", mEnd, mStart,
         "Sentinel test of Test Object with the end sentinel before the start sentinel"},
    };
    for (const sCase& testCase : cases)
    {
        SCOPED_TRACE(testCase.mName);
        std::string traces;
        EXPECT_FALSE(Test(testCase.mStart, testCase.mEnd, traces));
        EXPECT_TRUE(Contains(traces, ErrorLine(testCase.mTrace))) << traces;
        EXPECT_TRUE(AllBytesAre(Bytes(), kUsed, 0xA5));
    }
}

TEST_F(GuardedBlock, ResetClearsTheWholeArea)
{
    UBYTE* rest = mStorage->AllocateBBSRAM(4096 - 40);
    ASSERT_EQ(mStorage->OffsetOf(rest), 40);
    memset(rest, 0x3C, 4096 - 40);
    mStorage->Reset();
    EXPECT_TRUE(AllBytesAre(Bytes(), 4096, 0));
}

// ---------------------------------------------------------------------------
// An existing file

struct sExistingFileCase
{
    const char* mName;
    int mExistingSize;
    bool mClear;
    bool mKept;
    // A file of another size without a layout record is kept beside.
    bool mKeptAsOld;
};

void PrintTo(const sExistingFileCase& testCase, std::ostream* stream)
{
    *stream << testCase.mName;
}

class ExistingFile : public NonVolatileStorage, public ::testing::WithParamInterface<sExistingFileCase>
{
};

TEST_P(ExistingFile, IsKeptOnlyWhenLargeEnoughAndNotCleared)
{
    const sExistingFileCase& testCase = GetParam();
    constexpr int kSize = 4096;
    const QString path = Path("NVRAM.bin");
    const QByteArray before = Pattern(testCase.mExistingSize);
    ASSERT_TRUE(WriteFile(path, before));

    const std::string traced = Create(path, kSize, testCase.mClear);
    if (testCase.mKeptAsOld)
    {
        EXPECT_TRUE(Contains(traced, "has no layout of 4096 bytes: kept as " + path.toStdString() + ".old")) << traced;
        EXPECT_EQ(ReadFile(path + ".old"), before);
    }
    else
    {
        EXPECT_EQ(traced, "");
        EXPECT_FALSE(QFile::exists(path + ".old"));
    }
    ASSERT_TRUE(mStorage->IsMapped());
    UBYTE* area = mStorage->AllocateBBSRAM(kSize);
    ASSERT_EQ(mStorage->OffsetOf(area), 0);
    if (testCase.mKept)
    {
        EXPECT_EQ(memcmp(area, before.constData(), kSize), 0);
    }
    else
    {
        EXPECT_TRUE(AllBytesAre(area, kSize, 0));
    }

    // A store into the area is the store into the file.
    area[100] = 0xC3;
    mStorage.reset();
    const QByteArray after = ReadFile(path);
    ASSERT_EQ(after.size(), std::max(kSize, testCase.mExistingSize));
    EXPECT_EQ(static_cast<UBYTE>(after[100]), 0xC3);
    if (testCase.mExistingSize > kSize)
    {
        EXPECT_EQ(after.mid(kSize), before.mid(kSize)) << "bytes past the area";
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ExistingFile,
                         ::testing::Values(sExistingFileCase{"Empty", 0, false, false, false},
                                           sExistingFileCase{"Smaller", 1000, false, false, true},
                                           sExistingFileCase{"SameSize", 4096, false, true, false},
                                           sExistingFileCase{"Larger", 8192, false, false, true},
                                           sExistingFileCase{"SameSizeCleared", 4096, true, false, false}),
                         [](const ::testing::TestParamInfo<sExistingFileCase>& info) { return info.param.mName; });

// ---------------------------------------------------------------------------
// Another build: the layout the file was written with

struct sBlock
{
    const char* mName;
    size_t mSize;
};

constexpr UWORD kLayoutStartGuard = 0x5A17;
constexpr UWORD kLayoutEndGuard = 0xE3C4;
constexpr int kDefaulted = -1;
constexpr qint64 kLayoutArea = 4096;

struct sBuildRun
{
    // Per block, the byte it found in its settings, or kDefaulted when its guards failed.
    std::vector<int> mFound;
    std::string mTraced;
};

// One start and stop of a build whose objects take the given guarded blocks in order; each
// then stores its value (its settings filled with it). A plain block of 8 bytes follows the
// first block when plainAfterFirst is set. rebuildFrom, when not negative, gives back the
// place after that many blocks and takes the blocks of rebuild there, as an owner that
// re-creates a run of its objects does.
sBuildRun RunBuild(const QString& path, const std::vector<sBlock>& blocks, const std::vector<UBYTE>& values,
                   int rebuildFrom = -1, const std::vector<sBlock>& rebuild = {},
                   const std::vector<UBYTE>& rebuildValues = {}, const std::vector<sBlock>* afterRestore = nullptr)
{
    sBuildRun run;
    testing::internal::CaptureStdout();
    {
        cNonVolatileStorageManager storage(path, kLayoutArea, false, true);
        UBYTE* rebuildPlace = nullptr;
        auto take = [&storage, &run](const sBlock& block, UBYTE value) {
            auto* start = reinterpret_cast<UWORD*>(storage.AllocateBBSRAM(sizeof(UWORD)));
            UBYTE* settings = storage.AllocateBBSRAM(block.mSize);
            auto* end = reinterpret_cast<UWORD*>(storage.AllocateBBSRAM(sizeof(UWORD)));
            const bool kept = storage.AreSentinelsCorrect(start, kLayoutStartGuard, end, kLayoutEndGuard, block.mName);
            run.mFound.push_back(kept ? settings[0] : kDefaulted);
            memset(settings, value, block.mSize);
            *start = kLayoutStartGuard;
            *end = kLayoutEndGuard;
        };
        for (size_t i = 0; i < blocks.size(); ++i)
        {
            if (int(i) == rebuildFrom)
            {
                rebuildPlace = storage.GetNextFreeAddress();
            }
            take(blocks[i], values[i]);
        }
        if (rebuildFrom >= 0)
        {
            UBYTE* const end = storage.GetNextFreeAddress();
            storage.SetNextFreeAddress(rebuildPlace);
            for (size_t i = 0; i < rebuild.size(); ++i)
            {
                take(rebuild[i], rebuildValues[i]);
            }
            if (afterRestore != nullptr)
            {
                storage.SetNextFreeAddress(end);
                for (const sBlock& block : *afterRestore)
                {
                    take(block, 0x77);
                }
            }
        }
    }
    run.mTraced = testing::internal::GetCapturedStdout();
    return run;
}

const std::vector<sBlock> kBuildA = {{"Input 1", 16}, {"Mix 1", 32}, {"Clock", 8}};
const std::vector<UBYTE> kValuesA = {0x11, 0x22, 0x33};

class StorageLayout : public NonVolatileStorage
{
protected:
    void SetUp() override
    {
        NonVolatileStorage::SetUp();
        mPath = Path("Storage/NVRAM.bin");
        const sBuildRun first = RunBuild(mPath, kBuildA, kValuesA);
        ASSERT_EQ(first.mFound, std::vector<int>(3, kDefaulted));
        ASSERT_EQ(first.mTraced, "");
        mWrittenByA = ReadFile(mPath);
    }

    QString mPath;
    QByteArray mWrittenByA;
};

TEST_F(StorageLayout, TheSameBuildFindsEveryBlockAndKeepsNoOldFile)
{
    const sBuildRun again = RunBuild(mPath, kBuildA, kValuesA);
    EXPECT_EQ(again.mFound, (std::vector<int>{0x11, 0x22, 0x33}));
    EXPECT_EQ(again.mTraced, "");
    EXPECT_FALSE(QFile::exists(mPath + ".old"));
    EXPECT_TRUE(QFile::exists(mPath + ".layout"));
}

struct sLayoutCase
{
    const char* mName;
    std::vector<sBlock> mBlocks;
    std::vector<int> mFound;
};

void PrintTo(const sLayoutCase& testCase, std::ostream* stream)
{
    *stream << testCase.mName;
}

class ChangedLayout : public StorageLayout, public ::testing::WithParamInterface<sLayoutCase>
{
};

TEST_P(ChangedLayout, CarriesOverBlocksOfUnchangedNameAndSizeAndKeepsTheOldFile)
{
    const sLayoutCase& testCase = GetParam();
    std::vector<UBYTE> values;
    for (size_t i = 0; i < testCase.mBlocks.size(); ++i)
    {
        values.push_back(UBYTE(0x41 + i));
    }
    const sBuildRun changed = RunBuild(mPath, testCase.mBlocks, values);
    EXPECT_EQ(changed.mFound, testCase.mFound);
    EXPECT_TRUE(Contains(changed.mTraced, "was written with another layout")) << changed.mTraced;
    EXPECT_TRUE(Contains(changed.mTraced, "kept as " + mPath.toStdString() + ".old")) << changed.mTraced;
    EXPECT_EQ(ReadFile(mPath + ".old"), mWrittenByA);
    EXPECT_TRUE(QFile::exists(mPath + ".old.layout"));

    // The file now holds the new layout: the next start finds everything and traces nothing.
    const sBuildRun next = RunBuild(mPath, testCase.mBlocks, values);
    std::vector<int> stored(values.begin(), values.end());
    EXPECT_EQ(next.mFound, stored);
    EXPECT_EQ(next.mTraced, "");
}

INSTANTIATE_TEST_SUITE_P(
    Builds, ChangedLayout,
    ::testing::Values(
        sLayoutCase{"BlockInsertedFirst", {{"Talkback", 24}, {"Input 1", 16}, {"Mix 1", 32}, {"Clock", 8}},
                    {kDefaulted, 0x11, 0x22, 0x33}},
        sLayoutCase{"BlockGrown", {{"Input 1", 16}, {"Mix 1", 40}, {"Clock", 8}}, {0x11, kDefaulted, 0x33}},
        sLayoutCase{"BlockRemoved", {{"Input 1", 16}, {"Clock", 8}}, {0x11, 0x33}},
        sLayoutCase{"BlockRenamed", {{"Input 1", 16}, {"Mix 01", 32}, {"Clock", 8}}, {0x11, kDefaulted, 0x33}},
        sLayoutCase{"OrderChanged", {{"Clock", 8}, {"Input 1", 16}, {"Mix 1", 32}}, {0x33, 0x11, 0x22}},
        sLayoutCase{"BlockAddedLast", {{"Input 1", 16}, {"Mix 1", 32}, {"Clock", 8}, {"Meters", 8}},
                    {0x11, 0x22, 0x33, kDefaulted}}),
    [](const ::testing::TestParamInfo<sLayoutCase>& info) { return info.param.mName; });

// Owners take their blocks while they build their objects under the message-poll lock: the old
// file and its layout are kept only once the lock is let go, with the bytes the file held.
TEST_F(StorageLayout, AnotherLayoutTakenUnderThePollLockIsKeptOnceTheLockIsLetGo)
{
    InitialiseSyscall();
    sBuildRun changed;
    {
        cSyscallMessagesPollLocker pollLock;
        changed = RunBuild(mPath, {{"Input 1", 16}, {"Mix 1", 40}, {"Clock", 8}}, {0x41, 0x42, 0x43});
        EXPECT_FALSE(QFile::exists(mPath + ".old")) << "no file written under the lock";
        EXPECT_FALSE(QFile::exists(mPath + ".old.layout"));
    }
    EXPECT_EQ(changed.mFound, (std::vector<int>{0x11, kDefaulted, 0x33}));
    EXPECT_TRUE(Contains(changed.mTraced, "kept as " + mPath.toStdString() + ".old")) << changed.mTraced;
    EXPECT_EQ(ReadFile(mPath + ".old"), mWrittenByA);
    EXPECT_TRUE(QFile::exists(mPath + ".old.layout"));
    UninitialiseSyscall();
    // The kept layout is the first build's: a build of it finds its blocks in the old file.
    ASSERT_TRUE(QFile::remove(mPath));
    ASSERT_TRUE(QFile::remove(cNonVolatileStorageManager::LayoutPath(mPath)));
    ASSERT_TRUE(QFile::rename(mPath + ".old", mPath));
    ASSERT_TRUE(QFile::rename(mPath + ".old.layout", cNonVolatileStorageManager::LayoutPath(mPath)));
    EXPECT_EQ(RunBuild(mPath, kBuildA, kValuesA).mFound, (std::vector<int>{0x11, 0x22, 0x33}));
}

TEST_F(StorageLayout, BlocksOfOneNameAreToldApartByTheirOrder)
{
    const std::vector<sBlock> channels = {{"Channel", 8}, {"Channel", 8}, {"Channel", 8}};
    RunBuild(mPath, channels, {1, 2, 3});
    const sBuildRun moved = RunBuild(mPath, {{"Header", 8}, {"Channel", 8}, {"Channel", 8}, {"Channel", 8}},
                                     {9, 1, 2, 3});
    EXPECT_EQ(moved.mFound, (std::vector<int>{kDefaulted, 1, 2, 3}));
}

// The surface takes some blocks only once the engine has answered; a run without them keeps them.
TEST_F(StorageLayout, ARunThatTakesOnlyTheFirstBlocksKeepsTheRest)
{
    const sBuildRun early = RunBuild(mPath, {kBuildA[0]}, {0x55});
    EXPECT_EQ(early.mFound, std::vector<int>{0x11});
    EXPECT_EQ(early.mTraced, "");
    const sBuildRun whole = RunBuild(mPath, kBuildA, kValuesA);
    EXPECT_EQ(whole.mFound, (std::vector<int>{0x55, 0x22, 0x33}));
    EXPECT_EQ(whole.mTraced, "");
    EXPECT_FALSE(QFile::exists(mPath + ".old"));
}

// Written by the build before the record: the same size is the same layout, and it gets its record.
TEST_F(StorageLayout, AFileWithoutARecordIsTakenAsTheCurrentLayoutAndGetsOne)
{
    ASSERT_TRUE(QFile::remove(mPath + ".layout"));
    const sBuildRun same = RunBuild(mPath, kBuildA, kValuesA);
    EXPECT_EQ(same.mFound, (std::vector<int>{0x11, 0x22, 0x33}));
    EXPECT_EQ(same.mTraced, "");
    EXPECT_FALSE(QFile::exists(mPath + ".old"));
    const sBuildRun grown = RunBuild(mPath, {{"Talkback", 24}, {"Input 1", 16}, {"Mix 1", 32}, {"Clock", 8}},
                                     {1, 2, 3, 4});
    EXPECT_EQ(grown.mFound, (std::vector<int>{kDefaulted, 0x11, 0x22, 0x33}));
}

// An owner that re-creates its last objects in another form: the file is described as they left it.
TEST_F(StorageLayout, BlocksTakenAgainAfterAPlaceIsGivenBackAreRecordedAsTheyBecame)
{
    const std::vector<sBlock> rebuilt = {{"Mix 1 Stereo", 40}};
    const sBuildRun reconfigured = RunBuild(mPath, kBuildA, kValuesA, 1, rebuilt, {0x66});
    EXPECT_EQ(reconfigured.mFound, (std::vector<int>{0x11, 0x22, 0x33, kDefaulted}));
    EXPECT_EQ(reconfigured.mTraced, "");
    const sBuildRun next = RunBuild(mPath, {kBuildA[0], rebuilt[0]}, {0x11, 0x66});
    EXPECT_EQ(next.mFound, (std::vector<int>{0x11, 0x66}));
    EXPECT_EQ(next.mTraced, "");
    EXPECT_FALSE(QFile::exists(mPath + ".old"));
}

// The engine lays out its mix channels again in their own span after a mixer configuration
// change and then hands out blocks after the ones that followed them, which live on.
struct sMiddleRebuildCase
{
    const char* mName;
    size_t mRebuiltSize;
    bool mAnotherLayout;
};

class MiddleRebuild : public StorageLayout, public ::testing::WithParamInterface<sMiddleRebuildCase>
{
};

TEST_P(MiddleRebuild, BlocksAfterTheSpanLaidOutAgainKeepTheirSettingsAtTheNextStart)
{
    const sMiddleRebuildCase& testCase = GetParam();
    const std::vector<sBlock> rebuilt = {{"Mix 1 Stereo", testCase.mRebuiltSize}};
    // Its last block is taken after the mix channels were laid out again.
    const std::vector<sBlock> after = {{"Meters", 8}};
    RunBuild(mPath, {kBuildA[0], kBuildA[1], kBuildA[2], after[0]}, {0x11, 0x22, 0x33, 0x44});
    const sBuildRun reconfigured = RunBuild(mPath, kBuildA, kValuesA, 1, rebuilt, {0x66}, &after);
    ASSERT_EQ(reconfigured.mFound.size(), 5U);
    ASSERT_EQ(reconfigured.mFound[0], 0x11);
    ASSERT_EQ(reconfigured.mFound[2], 0x33);
    ASSERT_EQ(reconfigured.mFound[4], 0x44);
    ASSERT_EQ(reconfigured.mTraced, "");

    const std::vector<sBlock> now = {kBuildA[0], rebuilt[0], kBuildA[2], after[0]};
    const sBuildRun next = RunBuild(mPath, now, {0x11, 0x66, 0x33, 0x77});
    EXPECT_EQ(next.mFound, (std::vector<int>{0x11, 0x66, 0x33, 0x77}));
    EXPECT_EQ(Contains(next.mTraced, "another layout"), testCase.mAnotherLayout) << next.mTraced;
    EXPECT_EQ(RunBuild(mPath, now, {0x11, 0x66, 0x33, 0x77}).mTraced, "");
}

INSTANTIATE_TEST_SUITE_P(Spans, MiddleRebuild,
                         // The same span: the next start lays out what the file holds. A smaller
                         // one: the blocks after it move up, and are carried over by name and size.
                         ::testing::Values(sMiddleRebuildCase{"SameSpan", 32, false},
                                           sMiddleRebuildCase{"SmallerSpan", 16, true}),
                         [](const ::testing::TestParamInfo<sMiddleRebuildCase>& info) { return info.param.mName; });

// A record that does not match its fingerprint is none.
TEST_F(StorageLayout, ADamagedRecordCountsAsNone)
{
    QFile layout(mPath + ".layout");
    ASSERT_TRUE(layout.open(QIODevice::ReadWrite));
    ASSERT_TRUE(layout.seek(40 + 4));
    ASSERT_TRUE(layout.putChar('\x7F'));
    layout.close();
    const sBuildRun same = RunBuild(mPath, kBuildA, kValuesA);
    EXPECT_EQ(same.mFound, (std::vector<int>{0x11, 0x22, 0x33}));
    EXPECT_TRUE(Contains(same.mTraced, "does not match its fingerprint")) << same.mTraced;
    EXPECT_FALSE(QFile::exists(mPath + ".old"));
}

// ---------------------------------------------------------------------------
// No area

// The objects of an owner whose storage could not be had: each gets memory
// of its own that works but is not kept.
void ExpectObjectsWorkOnWithoutStorage(cNonVolatileStorageManager& storage)
{
    testing::internal::CaptureStdout();
    auto* start = reinterpret_cast<UWORD*>(storage.AllocateBBSRAM(2));
    UBYTE* settings = storage.AllocateBBSRAM(16);
    auto* end = reinterpret_cast<UWORD*>(storage.AllocateBBSRAM(2));
    const std::string traces = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(Contains(traces, ErrorLine("SRAM not mapped, allocation not kept. Size = 2"))) << traces;
    EXPECT_TRUE(Contains(traces, ErrorLine("SRAM not mapped, allocation not kept. Size = 16"))) << traces;

    ASSERT_NE(start, nullptr);
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(storage.OffsetOf(settings), -1);
    EXPECT_EQ(*start, 0);
    EXPECT_EQ(*end, 0);
    EXPECT_TRUE(AllBytesAre(settings, 16, 0));

    memset(settings, 0x77, 16);
    EXPECT_FALSE(storage.AreSentinelsCorrect(start, kStartValue, end, kEndValue, "Test Object"));
    EXPECT_TRUE(AllBytesAre(settings, 16, 0x77)) << "blocks apart from the guards are not theirs to clear";
    *start = kStartValue;
    *end = kEndValue;
    EXPECT_TRUE(storage.AreSentinelsCorrect(start, kStartValue, end, kEndValue, "Test Object"));
    storage.Reset();
}

TEST_F(NonVolatileStorage, UnopenablePathLeavesNoAreaAndObjectsWorkOn)
{
    const QString path = Path("NVRAM.bin");
    ASSERT_TRUE(QDir().mkpath(path));
    const std::string traces = Create(path, 4096);
    EXPECT_EQ(traces.rfind("ERROR: Could not create SRAM File: " + path.toStdString() + "\n", 0), 0u) << traces;
    EXPECT_TRUE(Contains(traces, kLocation)) << traces;
    EXPECT_FALSE(mStorage->IsMapped());
    ExpectObjectsWorkOnWithoutStorage(*mStorage);
    mStorage.reset();
    EXPECT_TRUE(QFileInfo(path).isDir());
}

// A file that cannot grow to the size asked for must not be mapped past its
// end, where the first store would fault.
TEST_F(NonVolatileStorage, FileThatCannotGrowLeavesNoArea)
{
    const QString path = Path("NVRAM.bin");
    rlimit original{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &original), 0);
    rlimit limited = original;
    limited.rlim_cur = 65536;
    const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const std::string traces = Create(path, 1048576);
    setrlimit(RLIMIT_FSIZE, &original);
    signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(traces.rfind("ERROR: Could not resize SRAM File " + path.toStdString() + "\n", 0), 0u) << traces;
    EXPECT_FALSE(mStorage->IsMapped());
    ExpectObjectsWorkOnWithoutStorage(*mStorage);
}

// ---------------------------------------------------------------------------
// Two runs over one file, each its own process

struct sRunResult
{
    bool mExited = false;
    int mExitCode = -1;
    std::string mOutput;
};

// Runs the storage program with the arguments and waits at most 60 s for it.
sRunResult RunStorageProgram(const std::vector<std::string>& arguments,
                             const std::string& storageProgram = NON_VOLATILE_STORAGE_RUN)
{
    sRunResult result;
    int output[2];
    if (pipe(output) != 0)
    {
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    posix_spawn_file_actions_addclose(&actions, output[1]);

    std::string program = storageProgram;
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
    {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    if (spawned != 0)
    {
        close(output[0]);
        return result;
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool timedOut = false;
    for (;;)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd readable{output[0], POLLIN, 0};
        if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) == 0)
        {
            timedOut = true;
            break;
        }
        char buffer[256];
        const ssize_t got = read(output[0], buffer, sizeof(buffer));
        if (got <= 0)
        {
            break;
        }
        result.mOutput.append(buffer, static_cast<size_t>(got));
    }
    close(output[0]);
    if (timedOut)
    {
        kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    result.mExited = !timedOut && WIFEXITED(status);
    result.mExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

struct sEndCase
{
    const char* mName;
    const char* mEnd;  // how the first run ends
};

void PrintTo(const sEndCase& testCase, std::ostream* stream)
{
    *stream << testCase.mName;
}

class TwoRuns : public NonVolatileStorage, public ::testing::WithParamInterface<sEndCase>
{
};

TEST_P(TwoRuns, ValueStoredInTheFirstIsFoundInTheSecond)
{
    const std::string path = Path("Storage/NVRAM.bin").toStdString();
    const std::string size = "524288";
    constexpr ULONG kValue = 0xC0FFEE42;
    constexpr qint64 kOffset = 16;

    std::vector<std::string> first{path, size, std::to_string(kValue)};
    if (GetParam().mEnd[0] != '\0')
    {
        first.push_back(GetParam().mEnd);
    }
    const sRunResult firstRun = RunStorageProgram(first);
    ASSERT_TRUE(firstRun.mExited);
    EXPECT_EQ(firstRun.mExitCode, 0);
    EXPECT_EQ(firstRun.mOutput, "sentinels=wrong offset=16 value=66051\n");

    const QByteArray file = ReadFile(QString::fromStdString(path));
    ASSERT_EQ(file.size(), 524288);
    ULONG inFile = 0;
    memcpy(&inFile, file.constData() + kOffset, sizeof(inFile));
    EXPECT_EQ(inFile, kValue);

    const sRunResult secondRun = RunStorageProgram({path, size});
    ASSERT_TRUE(secondRun.mExited);
    EXPECT_EQ(secondRun.mExitCode, 0);
    EXPECT_EQ(secondRun.mOutput, "sentinels=correct offset=16 value=" + std::to_string(kValue) + "\n");
}

INSTANTIATE_TEST_SUITE_P(FirstRunEnds, TwoRuns,
                         ::testing::Values(sEndCase{"Orderly", ""}, sEndCase{"WithoutDeletingTheManager", "abrupt"}),
                         [](const ::testing::TestParamInfo<sEndCase>& info) { return info.param.mName; });
// Where build A's blocks keep their settings: its first block's and its last's.
constexpr int kInputSettings = 8;
constexpr int kClockSettings = 88;

// Build A's file with the values a run of build B stored in the blocks of the same name and size:
// Input 1, and the Clock once that run had taken it.
QByteArray WithCarriedValues(QByteArray file, UBYTE input, int clock)
{
    file.replace(kInputSettings, 16, QByteArray(16, char(input)));
    if (clock >= 0)
    {
        file.replace(kClockSettings, 8, QByteArray(8, char(clock)));
    }
    return file;
}

// The files as build A left them, with no copy beside.
void SetBackToBuildA(const QString& path, const QByteArray& area, const QByteArray& record)
{
    QFile::remove(path + ".old");
    QFile::remove(path + ".old.layout");
    ASSERT_TRUE(WriteFile(path, area));
    ASSERT_TRUE(WriteFile(path + ".layout", record));
}

sRunResult RunChange(const QString& path, const char* step, const char* mode, UBYTE first)
{
    const auto block = [first](const char* name, int size, int n) {
        return std::string(name) + ":" + std::to_string(size) + ":" + std::to_string(first + n);
    };
    return RunStorageProgram({path.toStdString(), std::to_string(kLayoutArea), step, mode, block("Input 1", 16, 0),
                              block("Mix 1", 40, 1), block("Clock", 8, 2)},
                             STORAGE_LAYOUT_CHANGE_RUN);
}

const std::vector<sBlock> kBuildB = {{"Input 1", 16}, {"Mix 1", 40}, {"Clock", 8}};

// A layout change that stops at each step of its writes (the process ends there at once, taking
// its blocks with or without the message-poll lock): the next start never reads a block under the
// wrong layout and never loses the old settings. Until the changed run's area is whole on the disk,
// the next start carries the old settings over again from ".old"; from then on it keeps what the
// changed run stored in the blocks it carried over (Input 1, and the Clock once taken), and after
// the run has ended it finds all it stored.
TEST_F(StorageLayout, AChangeStoppedAtAnyStepIsCarriedOverAgainOrFoundAsItEnded)
{
    const QByteArray layoutByA = ReadFile(mPath + ".layout");
    ASSERT_EQ(mWrittenByA.mid(kInputSettings, 16), QByteArray(16, char(0x11)));
    ASSERT_EQ(mWrittenByA.mid(kClockSettings, 8), QByteArray(8, char(0x33)));
    enum eFound
    {
        OLD,          // the old settings carried over again
        CARRIED,      // what the stopped run stored in the blocks it carried over
        ENDED,        // everything the run stored
    };
    struct sStop
    {
        const char* mStep;
        eFound mFound;
        // The next start finds the carrying-over mark.
        bool mMarked;
        // The run had taken every block when it stopped there without the lock.
        bool mAllTakenFree;
    };
    const sStop stops[] = {
        {"private", OLD, false, false},         {"old record removed", OLD, false, false},
        {"old area kept", OLD, false, false},   {"old record kept", OLD, false, false},
        {"marked", OLD, true, false},           {"taken back", OLD, true, false},
        {"whole", CARRIED, true, false},        {"area flushed", CARRIED, true, true},
        {"mark cleared", ENDED, false, true},   {"ended", ENDED, false, true},
    };
    for (const char* mode : {"free", "locked"})
    {
        for (const sStop& stop : stops)
        {
            SCOPED_TRACE(std::string(mode) + " stopped at " + stop.mStep);
            SetBackToBuildA(mPath, mWrittenByA, layoutByA);
            const sRunResult stopped = RunChange(mPath, stop.mStep, mode, 0x41);
            ASSERT_TRUE(stopped.mExited);
            EXPECT_TRUE(Contains(stopped.mOutput, std::string("stopped at ") + stop.mStep)) << stopped.mOutput;
            const QByteArray left = ReadFile(mPath);
            // The first block is the same in both layouts: what the run stored there went to the file.
            constexpr int kAfterFirstBlock = 26;
            if (stop.mFound == OLD && !stop.mMarked)
            {
                EXPECT_EQ(left.mid(kAfterFirstBlock), mWrittenByA.mid(kAfterFirstBlock))
                    << "the file keeps the old layout until its copy is durable";
            }

            const sBuildRun next = RunBuild(mPath, kBuildB, {0x61, 0x62, 0x63});
            // Without the lock the run is stopped while it takes Mix 1, before the Clock.
            const bool clockTaken = std::string(mode) == "locked" || stop.mAllTakenFree;
            const std::vector<int> expected[] = {
                {stop.mMarked ? 0x11 : 0x41, kDefaulted, 0x33},
                {0x41, kDefaulted, clockTaken ? 0x43 : 0x33},
                {0x41, 0x42, 0x43},
            };
            EXPECT_EQ(next.mFound, expected[stop.mFound]);
            EXPECT_EQ(Contains(next.mTraced, "carried over again"), stop.mMarked) << next.mTraced;
            const QByteArray kept[] = {stop.mMarked ? mWrittenByA : left,
                                       WithCarriedValues(mWrittenByA, 0x41, clockTaken ? 0x43 : -1), mWrittenByA};
            EXPECT_EQ(ReadFile(mPath + ".old"), kept[stop.mFound]) << "the old settings are never lost";
            EXPECT_TRUE(QFile::exists(mPath + ".old.layout"));
            const sBuildRun after = RunBuild(mPath, kBuildB, {0x61, 0x62, 0x63});
            EXPECT_EQ(after.mFound, (std::vector<int>{0x61, 0x62, 0x63}));
            EXPECT_EQ(after.mTraced, "");
        }
    }
}

// The start after a stop sets the files back to the old layout, with what the stopped run stored,
// before it changes the layout afresh: stopped itself at any step of that, or of its own change,
// the start after it still finds what the first run stored, or what the second stored once its
// area was whole.
TEST_F(StorageLayout, AStartAfterAStoppedChangeCanItselfBeStoppedAtAnyStep)
{
    const QByteArray layoutByA = ReadFile(mPath + ".layout");
    struct sStop
    {
        const char* mStep;
        std::vector<int> mFound;
    };
    const std::vector<int> firstRuns = {0x41, kDefaulted, 0x43};
    const sStop stops[] = {
        {"old area merged", firstRuns},   {"marked again", firstRuns}, {"old layout back", firstRuns},
        // Before the change takes the area private, the first block (the same in both layouts) took
        // the second run's value in the file.
        {"unmarked", firstRuns},
        {"private", {0x51, kDefaulted, 0x43}},
        {"old area kept", {0x51, kDefaulted, 0x43}},
        {"marked", firstRuns},            {"taken back", firstRuns},
        {"whole", {0x51, kDefaulted, 0x53}}, {"ended", {0x51, 0x52, 0x53}},
    };
    for (const sStop& stop : stops)
    {
        SCOPED_TRACE(std::string("second run stopped at ") + stop.mStep);
        SetBackToBuildA(mPath, mWrittenByA, layoutByA);
        ASSERT_TRUE(Contains(RunChange(mPath, "whole", "locked", 0x41).mOutput, "stopped at whole"));
        const sRunResult second = RunChange(mPath, stop.mStep, "locked", 0x51);
        ASSERT_TRUE(second.mExited);
        EXPECT_TRUE(Contains(second.mOutput, std::string("stopped at ") + stop.mStep)) << second.mOutput;
        const sBuildRun next = RunBuild(mPath, kBuildB, {0x61, 0x62, 0x63});
        EXPECT_EQ(next.mFound, stop.mFound) << next.mTraced;
        const sBuildRun after = RunBuild(mPath, kBuildB, {0x61, 0x62, 0x63});
        EXPECT_EQ(after.mFound, (std::vector<int>{0x61, 0x62, 0x63}));
        EXPECT_EQ(after.mTraced, "");
    }
}

// Owners make their storage under the message-poll lock: a file prepared before it is set back to
// the old layout with what the stopped run stored, and the start under the lock only changes the
// layout afresh, its copy written once the lock is let go.
TEST_F(StorageLayout, AFilePreparedOffTheLockIsStartedUnderItWithTheStoppedRunsSettings)
{
    ASSERT_TRUE(Contains(RunChange(mPath, "whole", "locked", 0x41).mOutput, "stopped at whole"));
    testing::internal::CaptureStdout();
    EXPECT_TRUE(cNonVolatileStorageManager::PrepareFile(mPath, kLayoutArea));
    EXPECT_TRUE(Contains(testing::internal::GetCapturedStdout(), "carried over again"));
    EXPECT_EQ(ReadFile(mPath + ".old"), WithCarriedValues(mWrittenByA, 0x41, 0x43));
    EXPECT_EQ(ReadFile(mPath), ReadFile(mPath + ".old")) << "the file is set back to the old layout";
    InitialiseSyscall();
    sBuildRun next;
    {
        cSyscallMessagesPollLocker pollLock;
        next = RunBuild(mPath, kBuildB, {0x61, 0x62, 0x63});
    }
    UninitialiseSyscall();
    EXPECT_EQ(next.mFound, (std::vector<int>{0x41, kDefaulted, 0x43}));
    EXPECT_FALSE(Contains(next.mTraced, "carried over again")) << next.mTraced;
    // That manager ended under the lock, before its copy could be written: as a run stopped there,
    // it left the old layout with what its first block (the same in both) stored.
    EXPECT_EQ(RunBuild(mPath, kBuildB, {0x71, 0x72, 0x73}).mFound, (std::vector<int>{0x61, kDefaulted, 0x43}));
    EXPECT_EQ(RunBuild(mPath, kBuildB, {0x71, 0x72, 0x73}).mFound, (std::vector<int>{0x71, 0x72, 0x73}));
}

// A file of another size without a record is kept whole beside before the start changes it:
// stopped at any step of that, the old bytes are in the file or in ".old", and the next start
// keeps them there.
TEST_F(NonVolatileStorage, AFileOfAnotherSizeStoppedWhileItIsKeptLosesNothing)
{
    const QString path = Path("NVRAM.bin");
    for (const int size : {int(kLayoutArea / 2), int(kLayoutArea * 2)})
    {
        for (const char* step : {"old record removed", "old area kept", "ended"})
        {
            SCOPED_TRACE(std::to_string(size) + " bytes stopped at " + step);
            QFile::remove(path + ".old");
            QFile::remove(path + ".layout");
            const QByteArray before = Pattern(size);
            ASSERT_TRUE(WriteFile(path, before));
            ASSERT_TRUE(WriteFile(path + ".old.layout", "an earlier copy's record"));
            const sRunResult stopped = RunStorageProgram(
                {path.toStdString(), std::to_string(kLayoutArea), step, "locked", "Input 1:16:0x41"},
                STORAGE_LAYOUT_CHANGE_RUN);
            ASSERT_TRUE(stopped.mExited);
            EXPECT_TRUE(Contains(stopped.mOutput, std::string("stopped at ") + step)) << stopped.mOutput;
            EXPECT_TRUE(ReadFile(path) == before || ReadFile(path + ".old") == before)
                << "the old bytes are in the file or beside it";
            if (ReadFile(path) != before)
            {
                EXPECT_FALSE(QFile::exists(path + ".old.layout")) << "the copy has no record of its own";
            }
            const sBuildRun next = RunBuild(path, {{"Input 1", 16}}, {0x61});
            EXPECT_EQ(ReadFile(path + ".old"), before);
            EXPECT_FALSE(QFile::exists(path + ".old.layout"));
            EXPECT_EQ(next.mFound, std::vector<int>{std::string(step) == "ended" ? 0x41 : kDefaulted});
        }
    }
}
} // namespace
