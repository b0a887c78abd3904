/*
 * Checks that a block of settings fenced by two guard words keeps its values in a memory-mapped
 * file across restarts, and falls back to zeroed settings when they cannot be kept. The fixture
 * opens a storage manager on a file in a temporary folder, and its helpers take a block behind a
 * one-byte allocation, so that alignment makes a difference. The tests store values, write the
 * guards, drop the manager and open the same path again to imitate a restart. A block taken from
 * the mapped area must not be used once its manager is gone, which is why several tests confine it
 * to an inner scope.
 */
#include "Common/Qt/GuardedStorageBlock.h"

#include <gtest/gtest.h>

#include "Common/Qt/NonVolatileStorageManager.h"
#include "JVNet/Core/Types.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <memory>
#include <ostream>
#include <string>

namespace
{
constexpr UWORD kBeginValue = 0x1234;
constexpr UWORD kEndValue = 0xFEDC;
constexpr qint64 kAreaSize = 4096;

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Pieces that lie on any byte, as the engine's objects keep theirs.
using tBytewiseBlock = cGuardedStorageBlock<sUnalignedValue<ULONG>, UBYTE, sUnalignedValue<SWORD>>;

// ULONG sets the alignment: offset 16 suits this record, offset 3 does not.
struct sSettings
{
    ULONG mWord;
    UWORD mHalf;
};
// A record used in place, which needs its alignment.
using tRecordBlock = cGuardedStorageBlock<sSettings>;

struct sPlacementCase
{
    // Becomes part of the generated test name, so it may hold only letters, digits and
    // underscores.
    const char* mName;
    bool mAlign;
    // Begin guard, the three pieces, end guard, after one byte taken before the block.
    qint64 mOffsets[5];
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const sPlacementCase& testCase, std::ostream* stream)
{
    *stream << testCase.mName;
}

class GuardedStorageBlock : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(mFolder.isValid()); }

    QString StoragePath() const { return mFolder.filePath("NVRAM.bin"); }

    void Open(bool align)
    {
        // The old manager must go before the new one opens the same file; assignment alone would
        // construct the new one while the old one still existed.
        mStorage.reset();
        mStorage = std::make_unique<cNonVolatileStorageManager>(StoragePath(), kAreaSize, false, align);
        ASSERT_TRUE(mStorage->IsMapped());
    }

    // Takes the block after one byte of some other object, and returns what was traced.
    template <typename tBlock>
    std::string Take(tBlock& block, bool& correct)
    {
        // Capturing starts before the one-byte allocation, so a trace from that call would also
        // show up in the returned text.
        testing::internal::CaptureStdout();
        mStorage->AllocateBBSRAM(1);
        correct = block.Take(*mStorage, kBeginValue, kEndValue, "Test Object");
        return testing::internal::GetCapturedStdout();
    }

    QByteArray ReadArea()
    {
        // Ending the manager first makes this a read of what a stopped run leaves behind. 64 bytes
        // cover both layouts, whose last guard ends at byte 42 at most; a failed open gives an
        // empty array, which the caller's size check catches.
        mStorage.reset();
        QFile file(StoragePath());
        return file.open(QIODevice::ReadOnly) ? file.read(64) : QByteArray();
    }

    template <typename tValue>
    static tValue At(const QByteArray& area, qint64 offset)
    {
        tValue value;
        // Copied bytewise because the unaligned layout puts values at odd offsets, such as the
        // ULONG at 3, where a cast pointer would be misaligned.
        memcpy(&value, area.constData() + offset, sizeof(value));
        return value;
    }

    QTemporaryDir mFolder;
    // Declared after the folder so that it is destroyed first, before the folder and its file are
    // removed.
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
};

void Store(tBytewiseBlock& block)
{
    block.Get<0>().Write(0xA1B2C3D4u);
    block.Get<1>() = 0x5E;
    block.Get<2>().Write(-2000);
    // Without the guards the next start would take the stored pieces for invalid and clear them.
    block.WriteGuards();
}

class GuardedBlockPlacement : public GuardedStorageBlock, public ::testing::WithParamInterface<sPlacementCase>
{
};

TEST_P(GuardedBlockPlacement, EachPieceLiesWhereAHandTakenBlockWouldAndSurvivesARestart)
{
    const sPlacementCase& testCase = GetParam();
    Open(testCase.mAlign);
    {
        tBytewiseBlock block;
        // Preset to the opposite of the expected result, so the check passes only if taking the
        // block really set it.
        bool correct = true;
        EXPECT_EQ(Take(block, correct), "");
        EXPECT_FALSE(correct) << "a new file holds no guards";
        EXPECT_EQ(mStorage->OffsetOf(&block.Get<0>()), testCase.mOffsets[1]);
        EXPECT_EQ(mStorage->OffsetOf(&block.Get<1>()), testCase.mOffsets[2]);
        EXPECT_EQ(mStorage->OffsetOf(&block.Get<2>()), testCase.mOffsets[3]);
        Store(block);
    }

    const QByteArray area = ReadArea();
    ASSERT_EQ(area.size(), 64);
    EXPECT_EQ(At<UWORD>(area, testCase.mOffsets[0]), kBeginValue);
    EXPECT_EQ(At<ULONG>(area, testCase.mOffsets[1]), 0xA1B2C3D4u);
    EXPECT_EQ(At<UBYTE>(area, testCase.mOffsets[2]), 0x5E);
    EXPECT_EQ(At<SWORD>(area, testCase.mOffsets[3]), -2000);
    EXPECT_EQ(At<UWORD>(area, testCase.mOffsets[4]), kEndValue);

    Open(testCase.mAlign);
    tBytewiseBlock block;
    bool correct = false;
    EXPECT_EQ(Take(block, correct), "");
    EXPECT_TRUE(correct);
    EXPECT_EQ(block.Get<0>().Read(), 0xA1B2C3D4u);
    EXPECT_EQ(block.Get<1>(), 0x5E);
    EXPECT_EQ(block.Get<2>().Read(), -2000);
}

// Aligned, each allocation starts at the next multiple of 8: the single byte at 0, then 8, 16, 24,
// 32, 40. Unaligned, they follow each other directly: after the byte at 0, sizes 2, 4, 1 and 2
// give 1, 3, 7, 8 and 10.
INSTANTIATE_TEST_SUITE_P(Alignment, GuardedBlockPlacement,
                         ::testing::Values(sPlacementCase{"Aligned", true, {8, 16, 24, 32, 40}},
                                           sPlacementCase{"Unaligned", false, {1, 3, 7, 8, 10}}),
                         [](const ::testing::TestParamInfo<sPlacementCase>& info) { return info.param.mName; });

TEST_F(GuardedStorageBlock, BrokenGuardClearsThePiecesAndAsksForDefaults)
{
    // Unaligned: begin guard at 1, pieces at 3..9, end guard at 10.
    const struct
    {
        const char* mLabel;
        qint64 mOffset;
    } guards[] = {{"BeginGuard", 1}, {"EndGuard", 10}};
    for (const auto& guard : guards)
    {
        SCOPED_TRACE(guard.mLabel);
        // In the first round there is no file yet, so a failed removal is accepted as long as
        // nothing exists at the path.
        ASSERT_TRUE(QFile::remove(StoragePath()) || !QFile::exists(StoragePath()));
        Open(false);
        {
            tBytewiseBlock block;
            bool correct = true;
            Take(block, correct);
            Store(block);
        }
        mStorage.reset();
        {
            QFile file(StoragePath());
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.seek(guard.mOffset));
            // The explicit length is needed, since a plain C string would end at the zero byte and
            // write nothing. Neither 0x1234 nor 0xFEDC contains a zero byte, so clearing one byte
            // breaks either guard in any byte order.
            ASSERT_EQ(file.write("\x00", 1), 1);
        }

        Open(false);
        tBytewiseBlock block;
        bool correct = true;
        Take(block, correct);
        EXPECT_FALSE(correct);
        EXPECT_EQ(block.Get<0>().Read(), 0u);
        EXPECT_EQ(block.Get<1>(), 0);
        EXPECT_EQ(block.Get<2>().Read(), 0);
    }
}

TEST_F(GuardedStorageBlock, RecordThatCannotLieAlignedWorksInOrdinaryMemoryAndIsNotKept)
{
    Open(false);
    tRecordBlock block;
    bool correct = true;
    const std::string traces = Take(block, correct);
    EXPECT_FALSE(correct);
    EXPECT_TRUE(Contains(traces, "ERROR: Test Object: no aligned storage for its settings; they are not kept"))
        << traces;
    // An offset of -1 means the record lies outside the mapped area. Aligned placement is off, so
    // after the single byte and the two-byte guard it would have started at 3.
    EXPECT_EQ(mStorage->OffsetOf(&*block), -1);
    EXPECT_EQ(block->mWord, 0u);
    EXPECT_EQ(block->mHalf, 0);
    block->mWord = 77;
    block->mHalf = 5;
    block.WriteGuards();
    EXPECT_EQ(block->mWord, 77u);

    // Nothing of it reached the file: the next start finds no guards either.
    Open(false);
    tRecordBlock again;
    Take(again, correct);
    EXPECT_FALSE(correct);
    EXPECT_EQ(again->mWord, 0u);
}

TEST_F(GuardedStorageBlock, RecordLiesInPlaceWhenTheStorageAlignsItsBlocks)
{
    Open(true);
    {
        tRecordBlock block;
        bool correct = true;
        EXPECT_EQ(Take(block, correct), "");
        EXPECT_FALSE(correct);
        // The single byte takes 0, the begin guard 8, and the record the next multiple of 8.
        EXPECT_EQ(mStorage->OffsetOf(&*block), 16);
        block->mWord = 0xCAFEF00Du;
        block->mHalf = 0x0BAD;
        block.WriteGuards();
    }
    Open(true);
    tRecordBlock block;
    bool correct = false;
    Take(block, correct);
    EXPECT_TRUE(correct);
    EXPECT_EQ(block->mWord, 0xCAFEF00Du);
    EXPECT_EQ(block->mHalf, 0x0BAD);
}

TEST_F(GuardedStorageBlock, StorageThatCouldNotBeHadLeavesABlockThatWorksButIsNotKept)
{
    // A folder where the file should be.
    ASSERT_TRUE(QDir().mkpath(StoragePath()));
    // The manager is built here directly because the fixture's helper insists on a mapped area.
    // The error it traces is expected, so it is captured and dropped.
    testing::internal::CaptureStdout();
    mStorage = std::make_unique<cNonVolatileStorageManager>(StoragePath(), kAreaSize, false, true);
    testing::internal::GetCapturedStdout();
    ASSERT_FALSE(mStorage->IsMapped());
    tBytewiseBlock block;
    bool correct = true;
    Take(block, correct);
    EXPECT_FALSE(correct);
    Store(block);
    EXPECT_EQ(block.Get<0>().Read(), 0xA1B2C3D4u);
    EXPECT_EQ(block.Get<2>().Read(), -2000);
    // The values read back above came from ordinary memory, not from the area.
    EXPECT_EQ(mStorage->OffsetOf(&block.Get<0>()), -1);
}
} // namespace
