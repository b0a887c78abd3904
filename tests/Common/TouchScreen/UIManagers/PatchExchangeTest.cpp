// The touch screen's patching model against the engine's channel mapper run
// in the test: the 28 tables follow the engine once linked, tasks go out on
// the next tick as whole tables, one per table and tick, the engine's own
// tables are applied and passed on but never sent back, and bad tables are
// dropped or unassign what they cannot name. A recorder linked to the
// model's parameters sees what goes on the wire.
#include "tests/Common/TouchScreen/UIManagers/PatchExchangeFixture.h"

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

using namespace nPatchExchangeTest;

namespace
{
TEST_F(cPatchExchangeTest, OnceLinkedEveryTableEqualsTheEnginesAndNothingGoesBack)
{
    for (int table = 0; table < tModel::kNumberOfTables; ++table)
    {
        for (int entry = 0; entry < tModel::kTables[table].mEntries; ++entry)
        {
            ASSERT_EQ(Model(table, entry), Engine(table, entry)) << "table " << table << " entry " << entry;
        }
    }
    // A task after the links: the first and only table on the wire is the task's.
    mModel->PerformTask(mModel->CreateTaskSetTargetToHaveSource(TARGET_LOCAL_OUTPUT, 0, SOURCE_LOCAL_INPUT, 3));
    ASSERT_TRUE(WaitUntil([&] { return !mRecorder->Tables().empty(); }));
    ASSERT_TRUE(WaitUntil([&] { return Engine(2, 0) == MakeAudioSource(SOURCE_LOCAL_INPUT, 3); }));
    EXPECT_EQ(mRecorder->Tables().size(), 1u);
    EXPECT_EQ(mRecorder->Tables()[0].mTable, 2);
}

TEST_F(cPatchExchangeTest, TasksGoOutAsWholeTablesOncePerTableInTargetTypeOrder)
{
    const std::vector<sAudioSource> localOutputs = ModelTable(2);
    // Local output 2 (entry 2) to input 4 of I/O port 1, twice over in one go, and an I/O port 1 output.
    mModel->PerformTasks({mModel->CreateTaskSetTargetToHaveSource(TARGET_IO_MODULE_1_OUTPUT, 5, SOURCE_MAIN, 1),
                          mModel->CreateTaskSetTargetToHaveSource(TARGET_LOCAL_OUTPUT, 2, SOURCE_IO_MODULE_1_INPUT, 9),
                          mModel->CreateTaskSetTargetToHaveSource(TARGET_LOCAL_OUTPUT, 2, SOURCE_IO_MODULE_1_INPUT, 4)});
    ASSERT_TRUE(WaitUntil([&] { return mRecorder->Tables().size() >= 2; }));
    ASSERT_TRUE(WaitUntil([&] { return Engine(5, 5) == MakeAudioSource(SOURCE_MAIN, 1); }));
    const auto tables = mRecorder->Tables();
    ASSERT_EQ(tables.size(), 2u);
    // Target type 1 before type 3.
    EXPECT_EQ(tables[0].mTable, 2);
    EXPECT_EQ(tables[1].mTable, 5);
    ASSERT_EQ(tables[0].mData.size(), 48u);
    EXPECT_EQ(tables[1].mData.size(), 384u);
    std::vector<sAudioSource> expected = localOutputs;
    expected[2] = MakeAudioSource(SOURCE_IO_MODULE_1_INPUT, 4);
    EXPECT_EQ(tables[0].mData, Entries(expected));
    EXPECT_EQ(Engine(2, 2), MakeAudioSource(SOURCE_IO_MODULE_1_INPUT, 4));
    // A task that changes nothing sends nothing; targets without a table (a right leg, an FX return's
    // input) are patched in the model only.
    mTraces.Clear();
    mModel->PerformTask(mModel->CreateTaskSetTargetToHaveSource(TARGET_LOCAL_OUTPUT, 2, SOURCE_IO_MODULE_1_INPUT, 4));
    mModel->PerformTasks({mModel->CreateTaskSetTargetToHaveSource(12, 0, SOURCE_MAIN, 1),
                          mModel->CreateTaskSetTargetToHaveSource(9, 3, SOURCE_FX_RETURN, 3)});
    EXPECT_EQ(mModel->GetReceivePoint(12, 0)->GetSendPoint(), mModel->GetSendPoint(SOURCE_MAIN, 1));
    EXPECT_EQ(mModel->GetReceivePoint(9, 3)->GetSendPoint(), mModel->GetSendPoint(SOURCE_FX_RETURN, 3));
    EXPECT_EQ(mTraces.ErrorCount(), 0u);
    mModel->PerformTask(mModel->CreateTaskSetTargetToHaveSource(35, 1, SOURCE_SERIAL_IO, 1));
    ASSERT_TRUE(WaitUntil([&] { return mRecorder->Tables().size() == 3; }));
    EXPECT_EQ(mRecorder->Tables()[2].mTable, 27);
    EXPECT_EQ(mRecorder->Tables()[2].mData.size(), 6u);
}

TEST_F(cPatchExchangeTest, TheVirtualTableCarriesTheRecordedInputOfEachVirtualInput)
{
    // Input channels 2 and 7 both take virtual input 0: the record half names channel 7.
    mModel->PerformTasks({mModel->CreateVirtualInputTask(2, mModel->GetSendPoint(SOURCE_VIRTUAL_SOUND_CHECK, 0)),
                          mModel->CreateVirtualInputTask(7, mModel->GetSendPoint(SOURCE_VIRTUAL_SOUND_CHECK, 0))});
    ASSERT_TRUE(WaitUntil([&] { return !mRecorder->Tables().empty(); }));
    const auto table = mRecorder->Tables()[0];
    EXPECT_EQ(table.mTable, tModel::kVirtualTable);
    ASSERT_EQ(table.mData.size(), 672u);
    const auto record = [&](int input) {
        const size_t at = size_t(288 + 3 * input);
        return MakeAudioSource(table.mData[at], UWORD(table.mData[at + 1] << 8 | table.mData[at + 2]));
    };
    EXPECT_EQ(record(0), MakeAudioSource(SOURCE_VIRTUAL_SOUND_CHECK_INPUT, 7));
    EXPECT_EQ(record(3), MakeAudioSource(SOURCE_VIRTUAL_SOUND_CHECK_INPUT, 3)) << "channel 3 keeps its own input";
    EXPECT_EQ(record(2), MakeAudioSource(SOURCE_MUTED_CHANNEL, 0)) << "no channel takes virtual input 2 now";
    EXPECT_EQ(record(7), MakeAudioSource(SOURCE_MUTED_CHANNEL, 0));
    EXPECT_EQ(record(127), MakeAudioSource(SOURCE_MUTED_CHANNEL, 0));
    ASSERT_TRUE(WaitUntil([&] { return Engine(1, 7) == MakeAudioSource(SOURCE_VIRTUAL_SOUND_CHECK, 0); }));
}

TEST_F(cPatchExchangeTest, AnEngineTableIsAppliedAndPassedOnButNeverSentBack)
{
    std::vector<sAudioSource> talk = ModelTable(25);
    talk[3] = MakeAudioSource(SOURCE_MONO_AUX, 2);
    Deliver(25, Entries(talk));
    EXPECT_EQ(Model(25, 3), MakeAudioSource(SOURCE_MONO_AUX, 2));
    // Then a task elsewhere: between the two only the passed-on table reached the recorder.
    mModel->PerformTask(mModel->CreateTaskSetTargetToHaveSource(TARGET_LOCAL_OUTPUT, 1, SOURCE_MAIN, 0));
    ASSERT_TRUE(WaitUntil([&] { return mRecorder->Tables().size() >= 2; }));
    ASSERT_TRUE(WaitUntil([&] { return Engine(2, 1) == MakeAudioSource(SOURCE_MAIN, 0); }));
    const auto tables = mRecorder->Tables();
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0].mTable, 25);
    EXPECT_EQ(tables[0].mData, Entries(talk));
    EXPECT_EQ(tables[1].mTable, 2);
    EXPECT_NE(Engine(25, 3), MakeAudioSource(SOURCE_MONO_AUX, 2)) << "the mapper's table was never sent back to it";
}

TEST_F(cPatchExchangeTest, BadTablesAreDroppedAndBadEntriesUnassignTheirTargets)
{
    const sAudioSource muted = MakeAudioSource(SOURCE_MUTED_CHANNEL, 0);
    std::vector<sAudioSource> outputs(16, MakeAudioSource(SOURCE_LOCAL_INPUT, 1));
    outputs[4] = MakeAudioSource(60, 0);
    outputs[5] = MakeAudioSource(SOURCE_IO_MODULE_1_INPUT, 200);
    const std::vector<sAudioSource> before = ModelTable(2);
    struct sCase
    {
        const char* mWhat;
        std::function<void()> mCall;
        const char* mTrace;
        std::function<bool()> mCheck;
    };
    const sCase cases[] = {
        {"a short table", [&] { Deliver(2, std::vector<UBYTE>(47, 0)); },
         "UI Audio Send Receive Point Manager: patch table 0x1002 carries 47 bytes, 48 needed; dropped", [&] { return ModelTable(2) == before; }},
        {"a source type out of range", [&] { Deliver(2, Entries(outputs)); }, "SourceType out of range: 60",
         [&] { return Model(2, 4) == muted && Model(2, 3) == MakeAudioSource(SOURCE_LOCAL_INPUT, 1); }},
        {"a source number out of range", [&] { Deliver(2, Entries(outputs)); },
         "SourceType out of range: Type 1, Num: 200", [&] { return Model(2, 5) == muted; }},
        {"a virtual table of its first half only", [&] { Deliver(1, Entries(std::vector<sAudioSource>(96, muted))); },
         nullptr, [&] { return Model(1, 95) == muted; }},
        {"a send point out of range", [&] { EXPECT_EQ(mModel->GetSendPoint(42, 0)->GetSource(), muted); },
         "SourceType out of range: 42", [] { return true; }},
        {"a receive point number out of range",
         [&] { EXPECT_EQ(mModel->GetReceivePoint(TARGET_LOCAL_OUTPUT, 16)->GetTarget().mTargetType, TARGET_NONE); },
         "TargetNumber out of range: Type 1, Num: 16", [] { return true; }},
        {"a receive point type out of range",
         [&] { EXPECT_EQ(mModel->GetReceivePoint(36, 0)->GetTarget().mTargetType, TARGET_NONE); },
         "TargetType out of range: 36", [] { return true; }},
    };
    for (const sCase& row : cases)
    {
        mTraces.Clear();
        row.mCall();
        if (row.mTrace != nullptr)
        {
            EXPECT_EQ(mTraces.CountErrors(row.mTrace), 1) << row.mWhat;
        }
        else
        {
            EXPECT_EQ(mTraces.ErrorCount(), 0u) << row.mWhat;
        }
        EXPECT_TRUE(row.mCheck()) << row.mWhat;
    }
}

TEST_F(cPatchExchangeTest, TablesFromTheMessageThreadAndTasksFromThisOneDoNotTrip)
{
    // Engine tables arrive from another thread while this one performs tasks and reads.
    std::atomic<bool> stop{false};
    std::thread engine([&] {
        for (int round = 0; !stop; ++round)
        {
            Deliver(3, Entries(std::vector<sAudioSource>(96, MakeAudioSource(SOURCE_LOCAL_INPUT, UWORD(round % 14)))));
        }
    });
    for (int i = 0; i < 200; ++i)
    {
        mModel->PerformTask(
            mModel->CreateTaskSetTargetToHaveSource(TARGET_INPUT_INSERT_A_RETURN, UWORD(i % 96), SOURCE_MAIN, 2));
        EXPECT_LT(Model(3, i % 96).mSourceType, NUMBER_OF_AUDIO_SOURCE_TYPES);
    }
    stop = true;
    engine.join();
    // The last task goes out on a tick: the engine ends with the model's table.
    mModel->PerformTask(mModel->CreateTaskSetTargetToHaveSource(TARGET_INPUT_INSERT_A_RETURN, 0, SOURCE_MAIN, 5));
    ASSERT_TRUE(WaitUntil([&] { return Engine(3, 0) == MakeAudioSource(SOURCE_MAIN, 5); }));
    for (int entry = 0; entry < 96; ++entry)
    {
        ASSERT_TRUE(WaitUntil([&] { return Engine(3, entry) == Model(3, entry); })) << entry;
    }
}
} // namespace
