/*
 * Calls the DSP write sink through its static functions and checks what the recorders installed on
 * it have kept. A recorder is installed from its construction to its destruction, so the place
 * where a test declares one decides which writes it sees. A command gives one record per word,
 * while a program load or microcode request gives a single record; records of one call share its
 * call number. Installed recorders are state shared by the whole process, so a test that leaves
 * one behind would disturb the next.
 */
#include "Platform/DSP/DSPWriteRecorder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace
{
// The count is narrowed to a UBYTE, so a list must hold at most 255 words: 256 would be handed
// over as 0.
void Command(UBYTE processor, UWORD address, std::vector<ULONG> words)
{
    cDSPWriteSink::HandCommand(processor, address, words.data(), UBYTE(words.size()));
}
} // namespace

TEST(DSPWriteRecorder, RecordsEveryWordOfEachCallInOrder)
{
    cDSPWriteRecorder recorder;
    Command(1, 0x0100, {0x11, 0x22, 0x33});
    Command(2, 0xe003, {0x44});
    cDSPWriteSink::HandProgramLoad(0, 0x8000, 84);
    cDSPWriteSink::HandMicroCode(6, 0xC000, 52);

    // Rows read call number, processor, kind, address, value, words in the call. The first call's
    // words take 0x0100 to 0x0102 but share number 0 and count 3; the load and the microcode
    // request keep their last argument, 84 and 52, as the value.
    const std::vector<sDSPWrite> expected = {
        {0, 1, DSP_WRITE_COEFFICIENT, 0x0100, 0x11, 3}, {0, 1, DSP_WRITE_COEFFICIENT, 0x0101, 0x22, 3},
        {0, 1, DSP_WRITE_COEFFICIENT, 0x0102, 0x33, 3}, {1, 2, DSP_WRITE_CONSTANT, 0xe003, 0x44, 1},
        {2, 0, DSP_WRITE_PROGRAM, 0x8000, 84, 1},       {3, 6, DSP_WRITE_MICROCODE, 0xC000, 52, 1},
    };
    EXPECT_EQ(expected, recorder.GetWrites());
    EXPECT_EQ(4u, recorder.GetCommandCount());
}

TEST(DSPWriteRecorder, KindOfACommandWordIsTheRegionItLandsIn)
{
    struct sCase
    {
        UWORD address;
        eDSPWriteKind kind;
    };
    // Both ends of a region are tried, so a limit that is off by one shows: 0xe07f is still a
    // constant, 0xe080 already a flag.
    const sCase cases[] = {
        {0x0000, DSP_WRITE_COEFFICIENT}, {0xdfff, DSP_WRITE_COEFFICIENT}, {0xe000, DSP_WRITE_CONSTANT},
        {0xe07f, DSP_WRITE_CONSTANT},    {0xe080, DSP_WRITE_FLAG},        {0xe0ff, DSP_WRITE_FLAG},
        {0xe100, DSP_WRITE_MATHS_TABLE}, {0xe11f, DSP_WRITE_MATHS_TABLE}, {0xe120, DSP_WRITE_OTHER},
        {0xffff, DSP_WRITE_OTHER},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(c.kind, DSPWriteKindOfAddress(c.address)) << std::hex << c.address;
    }
}

TEST(DSPWriteRecorder, WritesWithNoRecorderAreDroppedAndNotSeenLater)
{
    // A recorder still installed here would take the two writes below, and nothing would be
    // dropped.
    ASSERT_FALSE(cDSPWriteRecorder::IsRecording());
    Command(1, 0x10, {1});
    cDSPWriteSink::HandProgramLoad(1, 0x8000, 84);

    cDSPWriteRecorder recorder;
    EXPECT_TRUE(cDSPWriteRecorder::IsRecording());
    EXPECT_TRUE(recorder.GetWrites().empty());
}

TEST(DSPWriteRecorder, RecorderUninstallsItselfWhenItGoes)
{
    {
        cDSPWriteRecorder recorder;
        Command(1, 0x10, {1});
        EXPECT_EQ(1u, recorder.GetWriteCount());
    }
    EXPECT_FALSE(cDSPWriteRecorder::IsRecording());

    cDSPWriteRecorder later;
    Command(1, 0x20, {2});
    ASSERT_EQ(1u, later.GetWriteCount());
    EXPECT_EQ(0x20, later.GetWrites()[0].mAddress);
    EXPECT_EQ(0u, later.GetWrites()[0].mCommand);
}

TEST(DSPWriteRecorder, EveryInstalledRecorderRecordsAndTheyMayEndInAnyOrder)
{
    // Held by pointer so that the outer one can go first, the reverse of what scopes would give.
    auto outer = std::make_unique<cDSPWriteRecorder>();
    auto inner = std::make_unique<cDSPWriteRecorder>();
    Command(1, 0x10, {1});
    EXPECT_EQ(1u, outer->GetWriteCount());
    EXPECT_EQ(1u, inner->GetWriteCount());

    outer.reset();
    Command(1, 0x11, {2});
    EXPECT_EQ(2u, inner->GetWriteCount());
    EXPECT_TRUE(cDSPWriteRecorder::IsRecording());

    inner.reset();
    EXPECT_FALSE(cDSPWriteRecorder::IsRecording());

    // The middle of three can leave without cutting the others off.
    cDSPWriteRecorder first;
    auto middle = std::make_unique<cDSPWriteRecorder>();
    cDSPWriteRecorder last;
    middle.reset();
    Command(2, 0x12, {3});
    // One each, as both were made after the writes to 0x10 and 0x11.
    EXPECT_EQ(1u, first.GetWriteCount());
    EXPECT_EQ(1u, last.GetWriteCount());
}

TEST(DSPWriteRecorder, AnswersPerAddressAndLastValueForCommandWordsOnly)
{
    cDSPWriteRecorder recorder;
    Command(1, 0x8000, {5});
    Command(2, 0x8000, {6});
    Command(1, 0x7fff, {7, 8}); // second word at 0x8000
    cDSPWriteSink::HandProgramLoad(1, 0x8000, 84);

    // The 6 went to processor 2, and the program load's 84, though at the same address, is no
    // command word.
    EXPECT_EQ((std::vector<ULONG>{5, 8}), recorder.GetValuesAt(1, 0x8000));
    ASSERT_EQ(2u, recorder.GetWritesTo(1, 0x8000).size());
    EXPECT_EQ(2u, recorder.GetWritesTo(1, 0x8000)[1].mWordCount);
    // Here the load does count: 5, 7, 8 and 84.
    EXPECT_EQ(4u, recorder.GetWrites(1).size());

    ULONG value = 0;
    ASSERT_TRUE(recorder.GetLastValue(1, 0x8000, value));
    EXPECT_EQ(8u, value);
    EXPECT_FALSE(recorder.GetLastValue(1, 0x8001, value));
    EXPECT_EQ(0xABCu, recorder.GetLastValueOr(3, 0x8000, 0xABC));
}

TEST(DSPWriteRecorder, ClearForgetsEverythingAndCountsCallsAfreshFromZero)
{
    cDSPWriteRecorder recorder;
    Command(1, 0x10, {1, 2});
    recorder.Clear();
    EXPECT_EQ(0u, recorder.GetWriteCount());
    EXPECT_EQ(0u, recorder.GetCommandCount());

    Command(1, 0x10, {3});
    ASSERT_EQ(1u, recorder.GetWriteCount());
    // Without the restart this call would be number 1.
    EXPECT_EQ(0u, recorder.GetWrites()[0].mCommand);
}

// Writers on several threads while a reader queries and another recorder comes and goes: every
// call stays whole and in its thread's order, and no recorder is written after it has gone.
TEST(DSPWriteRecorder, WritersOnManyThreadsKeepEachCallWhole)
{
    constexpr int kThreads = 4;
    constexpr ULONG kCalls = 2000;
    cDSPWriteRecorder recorder;
    std::atomic<bool> writing{true};

    std::thread churn([&writing] {
        while (writing.load())
        {
            cDSPWriteRecorder passing;
            passing.GetWriteCount();
        }
    });
    std::thread reader([&writing, &recorder] {
        while (writing.load())
        {
            recorder.GetWritesTo(0, 0);
        }
    });
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t)
    {
        writers.emplace_back([t] {
            for (ULONG call = 0; call < kCalls; ++call)
            {
                // All five words carry the call's number, so the checks below can tell a torn or
                // misplaced call by its values.
                const ULONG words[5] = {call, call, call, call, call};
                // Addresses lie 16 apart per thread, so five words never run into the next
                // thread's: thread 1 writes 16 to 20.
                cDSPWriteSink::HandCommand(UBYTE(t), UWORD(t * 16), words, 5);
            }
        });
    }
    for (std::thread& writer : writers)
    {
        writer.join();
    }
    // Cleared only after the writers are joined, so the churn and the reader may run for as long
    // as writes arrive.
    writing.store(false);
    churn.join();
    reader.join();

    const std::vector<sDSPWrite> writes = recorder.GetWrites();
    // 4 * 2000 * 5 = 40000 records; stopping on a mismatch also keeps the i + w indexing below in
    // range.
    ASSERT_EQ(size_t(kThreads) * kCalls * 5, writes.size());
    ULONG next[kThreads] = {};
    for (size_t i = 0; i < writes.size(); i += 5)
    {
        const UBYTE thread = writes[i].mProcessor;
        ASSERT_LT(thread, kThreads);
        for (size_t w = 0; w < 5; ++w)
        {
            ASSERT_EQ(thread, writes[i + w].mProcessor) << "call cut at record " << i + w;
            ASSERT_EQ(writes[i].mCommand, writes[i + w].mCommand);
            ASSERT_EQ(UWORD(thread * 16 + w), writes[i + w].mAddress);
        }
        // Order is checked per thread only, as calls of different threads may interleave freely.
        ASSERT_EQ(next[thread], writes[i].mValue) << "thread " << int(thread) << " out of order";
        ++next[thread];
    }
}
