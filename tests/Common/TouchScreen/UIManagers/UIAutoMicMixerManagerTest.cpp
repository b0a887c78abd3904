// The touch screen's automatic mic mixer manager in process: engine messages
// stored and passed on (never the count, assignments or source points), the
// output-gain block split into changed gains, the pages' changes sent once a
// tick, a held tick mutex losing nothing, new subscribers answered in the wire
// forms, and short, foreign or out-of-range input traced and dropped.
#include "Common/TouchScreen/UIManagers/UIAutoMicMixerManager.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/SystemBuilder.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/QtTestHelpers.h"
#include "tests/Support/RecordedMessages.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <memory>
#include <vector>

namespace
{
using tManager = cUIAutoMicMixerManager;

sChannelStripKey Key(int type, int number)
{
    sChannelStripKey key;
    key.mChannelStripType = eChannelStripType(type);
    key.mChannelStripTypeNumber = UBYTE(number);
    return key;
}

// Joins the words in their wire form, two bytes each, so 64 words make an assignments block of 128
// bytes and 96 words a gains block of 192.
QByteArray Words(const std::vector<UWORD>& words)
{
    QByteArray bytes;
    for (UWORD word : words)
    {
        bytes.append(Word(word));
    }
    return bytes;
}

// Opens the tick mutex to the tests, so that one can hold it while a tick runs.
class cHoldableManager : public tManager
{
public:
    using tManager::tManager;
    QMutex& TickMutex() { return mTickMutex; }
};

class cUIAutoMicMixerManagerTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        EnsureQtApplication("UIAutoMicMixerManagerTest");
        cRegistryWithBuilderFixture::SetUp();
        // The engine objects are not here: their links give up at once.
        gSystemBuilder->SetRetryTimeLimit(0);
        {
            cSyscallMessagesPollLocker pollLock;
            mManager = std::make_unique<cHoldableManager>(nullptr);
        }
        // The builder works through its queue only as messages are delivered. The bound makes a
        // builder that never finishes end the loop instead of hanging the run.
        for (int i = 0; i < 100000 && (gSystemBuilder->IsBusy() || gSystemBuilder->GetQueued() != 0); ++i)
        {
            DeliverAll();
        }
        mDriver = MakeRecorder("AMM Test Driver");
        for (UWORD method = 0x1000; method <= 0x1255; ++method)
        {
            Subscribe(*mManager, kLocalConnection, mDriver->GetHandle(), method, method);
        }
        // What the subscribing and the failed links left behind is thrown away, so a test counts
        // only its own messages and errors.
        TakeParameters(*mDriver);
        mErrors.Take();
    }
    void TearDown() override
    {
        {
            // The manager goes under the poll lock, its drivers first, and before the recorder and
            // the registry it is connected to.
            cSyscallMessagesPollLocker pollLock;
            mManager->DestroyDrivers();
            mManager.reset();
        }
        mDriver.reset();
        cRegistryWithBuilderFixture::TearDown();
    }
    // A connection other than the local one makes the message foreign. The event loop is run
    // before returning, so work the manager queued for the GUI thread is done when the caller
    // checks.
    void FromEngine(UWORD method, const QByteArray& data, UWORD connection = kLocalConnection)
    {
        Deliver(connection, 0x77, mManager->GetHandle(), method, data);
        QCoreApplication::processEvents();
    }
    std::vector<sReceivedMessage> Sent() { return TakeParameters(*mDriver); }
    // The order matters: the tick makes the manager send, the delivery brings that to the
    // recorder, and the event loop then runs what was queued on the way.
    void Ticks()
    {
        Tick();
        DeliverAll();
        QCoreApplication::processEvents();
    }
    // What a new subscriber of the method is told.
    QByteArray Answer(UWORD method)
    {
        std::unique_ptr<cRecordingObject> late = MakeRecorder("AMM Late Driver");
        Subscribe(*mManager, kLocalConnection, late->GetHandle(), method, method, true);
        const std::vector<QByteArray> data = DataOf(TakeParameters(*late), method);
        // With no answer the text "none" comes back, which fails the caller's comparison instead
        // of reading the back of an empty list.
        return data.empty() ? QByteArray("none") : data.back();
    }

    std::unique_ptr<cHoldableManager> mManager;
    std::unique_ptr<cRecordingObject> mDriver;
};

// The 64 slots are shared evenly by the mixers in use. With two mixers each has 32, so index 31 is
// the last of the first mixer and 40 is in the second; with four each has 16, so 16 starts the
// second and 63 ends the fourth.
TEST_F(cUIAutoMicMixerManagerTest, SlotIndexesFollowTheCount)
{
    struct sCase
    {
        int mCount;
        int mIndex;
        tManager::eAMMNumber mAMM;
    };
    for (const sCase& row : {sCase{1, 63, tManager::AMM_1}, sCase{2, 40, tManager::AMM_2}, sCase{2, 31, tManager::AMM_1},
                             sCase{4, 63, tManager::AMM_4}, sCase{4, 16, tManager::AMM_2}})
    {
        SCOPED_TRACE(row.mCount * 100 + row.mIndex);
        mManager->SetNumberOfAMMs(row.mCount);
        EXPECT_EQ(mManager->GetAMMNumberFromIndex(UBYTE(row.mIndex)), row.mAMM);
    }
    // 64 is the first index past the table. An index out of range gives no mixer or an empty key,
    // and a trace that names it.
    EXPECT_EQ(mManager->GetAMMNumberFromIndex(64), tManager::NO_AMM);
    EXPECT_TRUE(IsSameStripKey(mManager->GetChannelStripKeyFromIndex(200), sChannelStripKey{}));
    EXPECT_EQ(mErrors.Count("Invalid AMM channel index: 64"), 1);
    EXPECT_EQ(mErrors.Count("Invalid AMM channel index: 200"), 1) << mErrors.Take();
}

TEST_F(cUIAutoMicMixerManagerTest, CountsOtherThanOneTwoOrFourAreKeptOut)
{
    QSignalSpy changed(mManager.get(), &tManager::NumberOfAMMsChanged);
    for (int count : {0, 3, 5, 255})
    {
        EXPECT_FALSE(tManager::NumberOfAMMsIsValid(count));
        mManager->SetNumberOfAMMs(count);
        FromEngine(tManager::COUNT, Bytes({count}));
        EXPECT_EQ(mManager->GetNumberOfAMMs(), 1);
    }
    EXPECT_EQ(changed.count(), 0);
    // The value 3 was tried three times, by the check, the setter and the engine's message, and
    // left three traces in all.
    EXPECT_EQ(mErrors.Count("Invalid number of AMMs: 3"), 3) << mErrors.Take();
    // A refused count must not be left waiting for the tick either.
    Ticks();
    EXPECT_TRUE(Sent().empty());
    FromEngine(tManager::COUNT, Bytes({4}));
    EXPECT_EQ(mManager->GetNumberOfAMMs(), 4);
    EXPECT_EQ(changed.count(), 1);
    // Not passed back.
    EXPECT_TRUE(Sent().empty());
}

TEST_F(cUIAutoMicMixerManagerTest, PAFLSourcePointsTheEngineRefusesAreKeptOut)
{
    QSignalSpy changed(mManager.get(), &tManager::AMMInputPAFLSourceChanged);
    for (int point : {1, 2, 5, 6, 8, 255})
    {
        mManager->SetAMMInputPAFLSourcePoint(UBYTE(point));
        EXPECT_EQ(mManager->GetAMMInputPAFLSourcePoint(), 0) << point;
    }
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(mErrors.Count("Unhandled PAFL Source Point 5"), 1) << mErrors.Take();
    Ticks();
    EXPECT_TRUE(Sent().empty());
    // The 0 comes last because the point starts at 0: in this order each of the four is a change,
    // which gives the four signals.
    for (int point : {3, 4, 7, 0})
    {
        mManager->SetAMMInputPAFLSourcePoint(UBYTE(point));
        EXPECT_EQ(mManager->GetAMMInputPAFLSourcePoint(), point);
    }
    EXPECT_EQ(changed.count(), 4);
}

TEST_F(cUIAutoMicMixerManagerTest, ANewCountWarnsWhenItDropsInputs)
{
    mManager->SetAMMInput(tManager::AMM_1, 40, Key(INPUT_CHANNEL, 3));
    // With one mixer all 64 positions stay, so position 40 is kept; two mixers have only 32 each
    // and would lose it. The count 3 is invalid, yet it is answered with true, the cautious reply,
    // and this one call leaves two traces.
    EXPECT_FALSE(mManager->NumberOfAMMsWillUnassignInputs(1));
    EXPECT_TRUE(mManager->NumberOfAMMsWillUnassignInputs(2));
    EXPECT_TRUE(mManager->NumberOfAMMsWillUnassignInputs(3));
    EXPECT_EQ(mErrors.Count("Invalid number of AMMs: 3"), 2);
    // An empty key takes the input out of its slot.
    mManager->SetAMMInput(tManager::AMM_1, 40, sChannelStripKey{});
    EXPECT_FALSE(mManager->NumberOfAMMsWillUnassignInputs(2));
    mManager->SetNumberOfAMMs(4);
    mManager->SetAMMInput(tManager::AMM_2, 15, Key(INPUT_CHANNEL, 9));
    // Inputs are judged by mixer and position, not by slot index: position 15 of the second mixer
    // still fits when there are two mixers of 32, while any input on the third mixer is lost.
    EXPECT_FALSE(mManager->NumberOfAMMsWillUnassignInputs(2));
    mManager->SetAMMInput(tManager::AMM_3, 0, Key(INPUT_CHANNEL, 10));
    EXPECT_TRUE(mManager->NumberOfAMMsWillUnassignInputs(2));
    // A position beyond the mixer's share is refused.
    mManager->SetAMMInput(tManager::AMM_1, 16, Key(INPUT_CHANNEL, 11));
    EXPECT_EQ(mErrors.Count("no position 16 on mixer 0"), 1) << mErrors.Take();
    EXPECT_EQ(mManager->GetAMMNumberFromChannelStrip(Key(INPUT_CHANNEL, 11)), tManager::NO_AMM);
    EXPECT_EQ(mManager->GetAMMNumberFromChannelStrip(Key(INPUT_CHANNEL, 10)), tManager::AMM_3);
}

// Changes wait in the manager until a tick: of the counts 2 and 4 only the 4 is sent, and the
// three assignments go as one table.
TEST_F(cUIAutoMicMixerManagerTest, PageChangesGoOnceATickWithTheLatestValues)
{
    mManager->SetNumberOfAMMs(2);
    mManager->SetNumberOfAMMs(4);
    mManager->SetAMMInputPAFLSourcePoint(3);
    mManager->PerformInputToAMMAssignTasks({{tManager::AMM_4, 15, Key(INPUT_CHANNEL, 95)},
                                            {tManager::AMM_1, 0, Key(MONO_GROUP_CHANNEL, 1)},
                                            {tManager::AMM_1, 1, Key(INPUT_CHANNEL, 7)}});
    {
        // A held tick mutex delays the send; nothing is lost.
        QMutexLocker held(&mManager->TickMutex());
        // The mutex stays held until this returns, so the tick has to skip its send instead of
        // waiting for it.
        Ticks();
    }
    EXPECT_TRUE(Sent().empty());
    Ticks();
    const std::vector<sReceivedMessage> sent = Sent();
    // The count goes ahead of the table, whose slots can only be read with it: slot 63 is position
    // 15 of the fourth mixer (3 * 16 + 15) when there are four.
    ASSERT_EQ(Methods(sent), (std::vector<UWORD>{tManager::COUNT, tManager::PAFL_SOURCE, tManager::ASSIGNMENTS}));
    EXPECT_EQ(sent[0].mData, Bytes({4}));
    EXPECT_EQ(sent[1].mData, Bytes({3}));
    // 0xFFFF marks a slot without an input.
    std::vector<UWORD> table(64, 0xFFFF);
    // A group strip is no input: sent as none.
    table[1] = 7;
    table[63] = 95;
    EXPECT_EQ(sent[2].mData, Words(table));
    // Once sent, the changes are no longer pending, so a further tick is silent.
    Ticks();
    EXPECT_TRUE(Sent().empty());
}

// The word passed on and the word answered can differ: subscribers get the engine's bytes as they
// came, while a late subscriber is answered from the stored value. A hold time of 301 goes on as
// 301 but is answered as 300.
TEST_F(cUIAutoMicMixerManagerTest, EngineValuesAreStoredPassedOnAndAnswered)
{
    struct sCase
    {
        UWORD mMethod;
        QByteArray mIn;
        QByteArray mAnswer;
    };
    const sCase cases[] = {
        {tManager::HOLD_TIME, Word(301), Word(300)},
        {tManager::CHAIR_THRESHOLD, Word(0x8050), Word(0x8050)},
        {tManager::CHAIR_THRESHOLD, Word(0x7FF1), Word(0x8000)},
        {tManager::GATE_DEPTH, Word(GainToUWORD(-5120)), Word(GainToUWORD(-5120))},
        {UWORD(tManager::PRIORITY + 95), Word(GainToUWORD(256)), Word(GainToUWORD(256))},
        {UWORD(tManager::MUTE + 3), Bytes({1}), Bytes({1})},
        {UWORD(tManager::BEST_MIC_ON + 2), Bytes({0}), Bytes({0})},
        {tManager::LOW_PASS, Word(1234), Word(1234)},
        {tManager::ATTENUATION, Bytes({2}), Bytes({2})},
        {UWORD(tManager::BYPASS + 1), Bytes({1}), Bytes({1})},
        {tManager::NOM_MODE, Bytes({0}), Bytes({0})},
    };
    for (const sCase& row : cases)
    {
        SCOPED_TRACE(row.mMethod);
        FromEngine(row.mMethod, row.mIn);
        EXPECT_EQ(DataOf(Sent(), row.mMethod), std::vector<QByteArray>{row.mIn});
        EXPECT_EQ(Answer(row.mMethod), row.mAnswer);
    }
    // The last threshold sent was 0x7FF1, which was stored as 0 and answered as 0x8000, the wire
    // form of 0.
    EXPECT_EQ(mManager->GetChairThreshold(), 0);
    EXPECT_FALSE(mManager->GetIsNOMMode());
    // The bypass item hears of it on the GUI thread's loop.
    EXPECT_TRUE(mManager->GetAMMs()->at(1)->bypass());
    EXPECT_FALSE(mManager->GetAMMs()->at(0)->bypass());
    // Source points are stored and answered, not passed back.
    FromEngine(tManager::METER_SOURCE, Bytes({5}));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(mManager->GetAMMMeterSourcePoint(), eMeterType(5));
    EXPECT_EQ(Answer(tManager::METER_SOURCE), Bytes({5}));
}

TEST_F(cUIAutoMicMixerManagerTest, OutputGainsGoOnOnlyWhereTheyChanged)
{
    std::vector<UWORD> gains(96, 0);
    // The block carries plain signed words, here -300 as 65236, while a single gain goes out in
    // the form GainToUWORD gives.
    gains[4] = UWORD(SWORD(-300));
    gains[95] = 7;
    FromEngine(tManager::OUTPUT_GAINS, Words(gains));
    const std::vector<sReceivedMessage> sent = Sent();
    // The stored gains start at 0, so of the 96 in the block only 4 and 95 differ and go on, each
    // under its own method.
    ASSERT_EQ(Methods(sent), (std::vector<UWORD>{UWORD(tManager::OUTPUT_GAIN + 4), UWORD(tManager::OUTPUT_GAIN + 95)}));
    EXPECT_EQ(sent[0].mData, Word(GainToUWORD(-300)));
    EXPECT_EQ(Answer(tManager::OUTPUT_GAIN + 95), Word(GainToUWORD(7)));
    // The same block again changes nothing, as the first one updated the stored gains.
    FromEngine(tManager::OUTPUT_GAINS, Words(gains));
    EXPECT_TRUE(Sent().empty());
}

TEST_F(cUIAutoMicMixerManagerTest, AssignmentsFromTheEngineFillTheSlots)
{
    QSignalSpy changed(mManager.get(), &tManager::AMMInputsChanged);
    mManager->SetNumberOfAMMs(2);
    // The count set here is sent and taken off the record first, so the empty check at the end
    // speaks of the engine's table alone.
    Ticks();
    Sent();
    std::vector<UWORD> table(64, 0xFFFF);
    table[40] = 12;
    FromEngine(tManager::ASSIGNMENTS, Words(table));
    EXPECT_EQ(changed.count(), 1);
    // With two mixers slot 40 is position 8 of the second (40 - 32).
    EXPECT_TRUE(IsSameStripKey(mManager->GetChannelStripKeyFromAMMChannel(tManager::AMM_2, 8), Key(INPUT_CHANNEL, 12)));
    EXPECT_EQ(mManager->GetAMMNumberFromChannelStrip(Key(INPUT_CHANNEL, 12)), tManager::AMM_2);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(cUIAutoMicMixerManagerTest, ShortOrForeignInputIsDropped)
{
    struct sCase
    {
        UWORD mMethod;
        int mLength;
        UWORD mConnection;
    };
    // The short rows are one byte under what their method needs, such as 191 for 96 words or 127
    // for 64. The rows from connection 9 have their full length, so only the connection can be the
    // cause of the drop.
    const sCase cases[] = {
        {tManager::OUTPUT_GAINS, 191, kLocalConnection}, {tManager::ASSIGNMENTS, 127, kLocalConnection},
        {tManager::HOLD_TIME, 1, kLocalConnection},      {UWORD(tManager::MUTE + 95), 0, kLocalConnection},
        {tManager::COUNT, 0, kLocalConnection},          {tManager::ASSIGNMENTS, 128, 9},
        {tManager::NOM_MODE, 1, 9},                      {tManager::COUNT, 1, 9},
    };
    QSignalSpy inputs(mManager.get(), &tManager::AMMInputsChanged);
    QSignalSpy nom(mManager.get(), &tManager::AMMNOMModeChanged);
    for (const sCase& row : cases)
    {
        SCOPED_TRACE(row.mMethod);
        mErrors.Take();
        FromEngine(row.mMethod, QByteArray(row.mLength, char(0)), row.mConnection);
        EXPECT_EQ(mErrors.Count("dropped"), 1) << mErrors.Take();
        EXPECT_TRUE(Sent().empty());
    }
    EXPECT_EQ(inputs.count(), 0);
    EXPECT_EQ(nom.count(), 0);
    // These are the values a new manager starts with. The zero bytes sent would have changed the
    // hold time and the NOM mode had they been taken.
    EXPECT_EQ(mManager->GetHoldTime(), 150);
    EXPECT_EQ(mManager->GetNumberOfAMMs(), 1);
    EXPECT_TRUE(mManager->GetIsNOMMode());
}
} // namespace
