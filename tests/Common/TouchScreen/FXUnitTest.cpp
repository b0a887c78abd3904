// The holder's FX rack beside the in-process engine: its twelve units mirror the "FX Manager %02d"
// objects and the channel mapper, name the objects FX controls link to (through intermediates of
// their own when the engine is reached by a prefix), answer new subscribers, stand in the real
// patching model as inserts and dual-mono inserts, repair a half-removed dual-mono insert and keep
// the FX return channel fed; the unit list under Qt's model tester; bad messages traced and dropped.
#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/Surface/LibraryData.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "JVNet/Core/ContinuousController.h"
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QByteArray>
#include <QSignalSpy>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Gives the tests the holder's rack and patching model, plus short helpers for the usual round:
// build tasks with Patch, run them with Perform, then read the result from the receiving side with
// SourceOf or from the sending side with Feeds. Values that arrive by message are waited for with
// WaitUntil, and objects shared with the message thread are touched under the poll lock.
class cFXUnitTest : public cHolderChannelsFixture
{
protected:
    void SetUp() override
    {
        // Has to come first, because the next line already dereferences mHolder. A failed
        // assertion in this method keeps the test body from running, so the tests use mRack and
        // mPatching without checking them.
        cHolderChannelsFixture::SetUp();
        mRack = mHolder->GetFXRack();
        ASSERT_NE(mRack, nullptr);
        mPatching = mHolder->GetAudioSendReceivePointManager();
        ASSERT_NE(mPatching, nullptr);
        ASSERT_TRUE(BuilderSettled());
    }

    // Takes an index from 0, while object names count from 1: Unit(3) is the object addressed as
    // "FX Unit 04".
    cFXUnit* Unit(UBYTE unit) const { return mRack->GetFXUnit(unit); }

    // Only builds the task. Nothing is patched until the result goes through Perform, which lets a
    // test put a send and its return into one batch.
    sAudioPatchTask Patch(UBYTE targetType, UWORD targetNumber, UBYTE sourceType, UWORD sourceNumber) const
    {
        return mPatching->CreateTaskSetTargetToHaveSource(targetType, targetNumber, sourceType, sourceNumber);
    }
    // Settles before returning, so that the tests can read the patching, including what a unit
    // changes in response, straight after the call.
    void Perform(const QList<sAudioPatchTask>& tasks)
    {
        mPatching->PerformTasks(tasks);
        Settle();
    }
    // A missing point and a point without a sender both give a default source, so a failed patch
    // shows up as a wrong value in an expectation and not as a crash.
    static sAudioSource SourceOf(const cAudioReceivePoint* point)
    {
        return point != nullptr && point->GetSendPoint() != nullptr ? point->GetSendPoint()->GetSource()
                                                                   : sAudioSource();
    }
    // Whether output feeds the target.
    static bool Feeds(const cAudioSendPoint* output, UBYTE targetType, UWORD targetNumber)
    {
        for (const cAudioReceivePoint* const fed : output->GetReceivePoints())
        {
            // Type and number are compared together, because an output can feed several targets
            // and the same number exists under different types.
            if (fed->GetTarget().mTargetType == targetType && fed->GetTarget().mTargetNumber == targetNumber)
            {
                return true;
            }
        }
        return false;
    }

    // Both pointers are borrowed from the holder in SetUp; the fixture does not delete them.
    cFXRack* mRack = nullptr;
    cAudioSendReceivePointManager* mPatching = nullptr;
};

// ---------------------------------------------------------------- the rack

TEST_F(cFXUnitTest, RackHoldsTwelveNamedUnitsByIndex)
{
    for (UBYTE index = 0; index < cFXRack::kNumberOfUnits; ++index)
    {
        char name[16];
        // Index 0 gives "FX Unit 01" and index 11 gives "FX Unit 12", ten characters and the
        // terminator, which fit the 16 bytes.
        std::snprintf(name, sizeof(name), "FX Unit %02d", int(index) + 1);
        ASSERT_NE(Unit(index), nullptr);
        EXPECT_EQ(std::string(Unit(index)->GetName()), name);
        EXPECT_EQ(Unit(index)->objectName(), QString::fromLatin1(name));
        EXPECT_EQ(Unit(index)->GetFXUnitNumber(), index);
    }
    // The first index past the end gives null, so callers can probe the rack without knowing its
    // size.
    EXPECT_EQ(mRack->GetFXUnit(12), nullptr);
    EXPECT_EQ(mRack->GetFXUnitsModel()->count(), 12);
}

TEST_F(cFXUnitTest, ShortReturnChangeTouchesOnlyItsUnitsRow)
{
    QAbstractItemModel* const model = mRack->GetFXUnitsModel();
    // Watches the model for the rest of the test. In Fatal mode a broken model rule ends the run
    // at once, at the change that caused it.
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Looked up by name, so the test does not depend on the role's number; -1 stands for a name
    // that is not there.
    const int role = model->roleNames().key("IsFXReturnShort", -1);
    ASSERT_GE(role, 0);
    ASSERT_GE(model->roleNames().key("qtObject", -1), 0);
    ASSERT_GE(model->roleNames().key("objectName", -1), 0);
    // Whatever the engine's channel mapper said at the link, the change goes the other way.
    const bool before = Unit(4)->IsFXReturnShort();
    const bool neighbour = Unit(3)->IsFXReturnShort();
    // Created after the starting values are read, so its count covers only the two calls below.
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    Unit(4)->NetworkFXReturnIsShort(!before);
    ASSERT_EQ(changed.count(), 1);
    // The signal carries the first and last changed index. Both being row 4 proves that the
    // neighbours were not reported as changed.
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 4);
    EXPECT_EQ(changed.at(0).at(1).toModelIndex().row(), 4);
    EXPECT_EQ(model->data(model->index(4, 0), role).toBool(), !before);
    EXPECT_EQ(model->data(model->index(3, 0), role).toBool(), neighbour);
    // Repeating the value leaves the count at 1: only a real change reaches the views.
    Unit(4)->NetworkFXReturnIsShort(!before);
    EXPECT_EQ(changed.count(), 1);
}

// ---------------------------------------------------------------- mirroring the engine

TEST_F(cFXUnitTest, LinksBringTheEngineProgramNameAndShortFlags)
{
    // The links send the current values at once: the engine's empty slots, their short send and
    // return as the channel mapper has them.
    for (UBYTE index = 0; index < cFXRack::kNumberOfUnits; ++index)
    {
        EXPECT_TRUE(WaitUntil([&] { return Unit(index)->GetProgramName() == QStringLiteral("Empty Rack"); }))
            << int(index);
    }
    // Taken after the waits, not before them. Messages are delivered under this lock, so holding
    // it while waiting would keep the awaited names from arriving.
    cSyscallMessagesPollLocker pollLock;
    // A lower bound, so that a further subscriber to the unit does not break the test.
    EXPECT_GE(Unit(0)->GetNumberOfInformListItems(0x1001), 1);
    EXPECT_GE(Unit(0)->GetNumberOfInformListItems(0x1003), 1);
}

TEST_F(cFXUnitTest, FollowsTheProgramTypeAndSignalsAnotherEffectOnce)
{
    cFXUnit* const unit = Unit(3);
    // Counted on this thread: the signals come from the message thread, which a spy's list is not
    // safe to be filled from while the test reads it.
    int effect = 0;
    int program = 0;
    // With a queued connection the lambda runs in the thread of the context object mRack, through
    // its event loop. That is why plain ints are enough here, and why the counts move only while
    // the test waits.
    QObject::connect(unit, &cFXUnit::EFXUnitTypeChanged, mRack, [&] { ++effect; }, Qt::QueuedConnection);
    QObject::connect(unit, &cFXUnit::JVFXDSPProgTypeChanged, mRack, [&] { ++program; }, Qt::QueuedConnection);
    // A reverb, then another reverb: the same panel.
    ASSERT_TRUE(SendFromNowhere("FX Unit 04", 0x1000, Word(2)));
    // Waits for the counter as well as the type, because the type is stored before the queued
    // signal is handled.
    ASSERT_TRUE(WaitUntil([&] { return unit->GetProgramType() == 2 && program >= 1; }));
    ASSERT_TRUE(SendFromNowhere("FX Unit 04", 0x1000, Word(3)));
    ASSERT_TRUE(WaitUntil([&] { return unit->GetProgramType() == 3 && program >= 2; })) << program;
    // Gives a surplus signal time to arrive before the exact counts are checked. Programs 2 and 3
    // both belong to FX_UNIT_SMR, so the effect signal comes once, for the step away from the
    // empty rack, and the program signal twice.
    Settle();
    EXPECT_EQ(effect, 1);
    EXPECT_EQ(program, 2);
    EXPECT_EQ(unit->GetSFXUnitType().mType, FX_UNIT_SMR);
    // The same program again emits nothing.
    unit->UpdateProgramType(3);
    Settle();
    EXPECT_EQ(program, 2);
}

TEST_F(cFXUnitTest, ProgramTypeSignalsGoOutOnTheUnitsThreadInOrder)
{
    cFXUnit* const unit = Unit(6);
    // Heard directly: the forms rebuild panels on these, which must not run on the message thread
    // under its delivery lock.
    std::atomic<int> offThread{0};
    std::vector<int> order;
    // A direct connection runs the lambda in whichever thread emits. A queued one would move the
    // call to the unit's thread and hide an emission from the wrong place.
    QObject::connect(unit, &cFXUnit::EFXUnitTypeChanged, unit, [&] {
        offThread += QThread::currentThread() != unit->thread() ? 1 : 0;
        order.push_back(1);
    }, Qt::DirectConnection);
    QObject::connect(unit, &cFXUnit::JVFXDSPProgTypeChanged, unit, [&] {
        offThread += QThread::currentThread() != unit->thread() ? 1 : 0;
        order.push_back(2);
    }, Qt::DirectConnection);
    ASSERT_TRUE(SendFromNowhere("FX Unit 07", 0x1000, Word(2)));
    ASSERT_TRUE(WaitUntil([&] { return order.size() >= 2; }));
    Settle();
    EXPECT_EQ(offThread.load(), 0);
    // The effect signal, 1, comes before the program signal, 2, and neither is repeated.
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // The type itself is there at once for any thread.
    EXPECT_EQ(unit->GetProgramType(), 2u);
}

// What a delivery on the unit's own thread sets (a handler run there holds the poll lock) is told
// once the lock is let go: a form that rebuilds its panels or lets go of the unit on these never
// runs inside the delivery. Told in the order it came.
TEST_F(cFXUnitTest, SignalsOfADeliveryOnTheUnitsThreadGoOutOutsideThePollLock)
{
    cFXUnit* const unit = Unit(8);
    // The name brought by the link has to be in before the recording starts, or its late signal
    // would add an extra "name" entry to the list.
    ASSERT_TRUE(WaitUntil([&] { return unit->GetProgramName() == QStringLiteral("Empty Rack"); }));
    Settle();
    // Starting from type 0 guarantees that the later step to 2 changes the effect and the program,
    // which the expected list counts as two signals.
    ASSERT_EQ(unit->GetProgramType(), 0u);
    std::vector<std::string> heard;
    // Being under the lock and being on a foreign thread are both recorded as "inside", so one
    // word in the list covers either breach.
    const auto record = [&](const char* what) {
        const bool inside = SyscallMessagesPollLockHeldByThisThread() || QThread::currentThread() != unit->thread();
        heard.push_back(std::string(what) + (inside ? " inside" : " outside"));
    };
    QObject::connect(unit, &cFXUnit::EFXUnitTypeChanged, unit, [&] { record("effect"); }, Qt::DirectConnection);
    QObject::connect(unit, &cFXUnit::JVFXDSPProgTypeChanged, unit, [&] { record("program"); }, Qt::DirectConnection);
    QObject::connect(unit, &cFXUnit::ProgramNameChanged, unit, [&] { record("name"); }, Qt::DirectConnection);
    QObject::connect(unit, &cFXUnit::FXReturnIsShort, unit, [&] { record("return"); }, Qt::DirectConnection);
    QObject::connect(unit, &cFXUnit::FXSendIsShort, unit, [&] { record("send"); }, Qt::DirectConnection);
    // Each flag is later sent as the opposite of the value read here, since repeating the current
    // value would emit no signal.
    const bool returnShort = unit->IsFXReturnShort();
    const bool sendShort = unit->IsFXSendShort();
    // Hands the message straight to the unit's entry point instead of sending it. The handling
    // therefore runs on this thread, inside the lock taken below, which is the situation under
    // test.
    const auto flag = [&](UWORD method, bool on) {
        cJVNetMessage message;
        message.mConnectionId = kLocalConnection;
        message.mDestination = unit->GetHandle();
        message.mSource = kNoHandle;
        message.mMethod = method;
        message.AppendDataBufferUBYTE(on ? 1 : 0);
        unit->EntrypointMessage(message);
    };
    {
        // Stands in for the lock that a delivery holds. The inner scope ends it before the wait,
        // and only then may the signals go out.
        cSyscallMessagesPollLocker pollLock;
        unit->UpdateProgramType(2);
        unit->UpdateProgramName("Hall");
        flag(cFXUnit::RETURN_IS_SHORT, !returnShort);
        flag(cFXUnit::SEND_IS_SHORT, !sendShort);
        // Read while the lock is still held: the value is stored immediately and only the signal
        // is put off.
        EXPECT_EQ(unit->GetProgramType(), 2u) << "stored at once";
    }
    // Four updates make five signals, because the program type gives one for the effect and one
    // for the program.
    EXPECT_TRUE(WaitUntil([&] { return heard.size() >= 5; }));
    Settle();
    EXPECT_EQ(heard, (std::vector<std::string>{"effect outside", "program outside", "name outside", "return outside",
                                               "send outside"}));
    EXPECT_EQ(unit->GetProgramName(), QStringLiteral("Hall"));
    EXPECT_EQ(unit->IsFXReturnShort(), !returnShort);
    EXPECT_EQ(unit->IsFXSendShort(), !sendShort);
}

TEST_F(cFXUnitTest, ProgramNamesAreCutToNineteenCharactersAndTrimmed)
{
    cFXUnit* const unit = Unit(0);
    // The zero byte is appended explicitly, as a name without its end is refused. The outer blanks
    // go and the two words keep the blank between them.
    ASSERT_TRUE(SendFromNowhere("FX Unit 01", 0x1001, QByteArray("  Spaced name  ") + QByteArray(1, '\0')));
    ASSERT_TRUE(WaitUntil([&] { return unit->GetProgramName() == QStringLiteral("Spaced name"); }));
    // Of the 25 letters A to Y the first 19 remain, so the name ends at S.
    ASSERT_TRUE(SendFromNowhere("FX Unit 01", 0x1001, QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXY") + QByteArray(1, '\0')));
    ASSERT_TRUE(WaitUntil([&] { return unit->GetProgramName() == QStringLiteral("ABCDEFGHIJKLMNOPQRS"); }));
    // Sent by the library form: cut the same way, and stored at once.
    unit->SendProgramName(QStringLiteral("abcdefghijklmnopqrstuvwxy"));
    // Checked without a wait, unlike the names above: the sender sees its own cut name before any
    // message comes back.
    EXPECT_EQ(unit->GetProgramName(), QStringLiteral("abcdefghijklmnopqrs"));
}

TEST_F(cFXUnitTest, MessagesShorterThanTheirFormAreTracedAndChangeNothing)
{
    struct sCase
    {
        UWORD mMethod;
        QByteArray mData;
        // Text counted in the log to show that the message arrived and was refused; without it, a
        // message that got lost would pass as "changes nothing".
        const char* mTrace;
    };
    // The name cases show that length is not what decides: twelve characters without a closing
    // zero are refused just as an empty payload is. The program type is refused at one byte
    // because it travels as a word.
    const sCase cases[] = {
        {0x1000, QByteArray(1, '\x05'), "program type of 1 bytes"},
        {0x1001, QByteArray("Unterminated"), "program name of 12 bytes without its end"},
        {0x1001, QByteArray(), "program name of 0 bytes without its end"},
        {0x1002, QByteArray(), "flag 0x1002 without its byte"},
        {0x1003, QByteArray(), "flag 0x1003 without its byte"},
        {0x1004, QByteArray(), "flag 0x1004 without its byte"},
    };
    cFXUnit* const unit = Unit(1);
    // The link's own values have to be in before the starting state is read, or their late arrival
    // would look like a change made by a bad message.
    ASSERT_TRUE(WaitUntil([&] { return unit->GetProgramName() == QStringLiteral("Empty Rack"); }));
    const bool returnShort = unit->IsFXReturnShort();
    const bool sendShort = unit->IsFXSendShort();
    for (const sCase& c : cases)
    {
        // The log may already contain the same text, so the test asks for growth and not for
        // presence.
        const size_t before = mLog.Count(c.mTrace);
        ASSERT_TRUE(SendFromNowhere("FX Unit 02", c.mMethod, c.mData));
        EXPECT_TRUE(WaitUntil([&] { return mLog.Count(c.mTrace) > before; })) << c.mTrace;
    }
    Settle();
    EXPECT_EQ(unit->GetProgramType(), 0u);
    EXPECT_EQ(unit->GetProgramName(), QStringLiteral("Empty Rack"));
    EXPECT_EQ(unit->IsFXReturnShort(), returnShort);
    EXPECT_EQ(unit->IsFXSendShort(), sendShort);
}

TEST_F(cFXUnitTest, ShortFlagsCrossToTheGuiThreadAndAnswerNewSubscribersWithOneByte)
{
    cFXUnit* const unit = Unit(2);
    ASSERT_TRUE(WaitUntil([&] { return unit->GetProgramName() == QStringLiteral("Empty Rack"); }));
    const bool sendShort = unit->IsFXSendShort();
    QSignalSpy send(unit, &cFXUnit::FXSendIsShort);
    // Sends the opposite of the current flag, 0 for true and 1 for false, so that the message is a
    // change whatever the engine reported.
    ASSERT_TRUE(SendFromNowhere("FX Unit 03", 0x1003, QByteArray(1, sendShort ? '\x00' : '\x01')));
    ASSERT_TRUE(WaitUntil([&] { return unit->IsFXSendShort() != sendShort; }));
    EXPECT_EQ(send.count(), 1);
    const bool returnShort = unit->IsFXReturnShort();
    auto recorder = std::make_unique<cRecordingObject>("FX Unit Subscriber", 4);
    // The subscriptions below pass the recorder's handle, so it has to be registered first.
    ASSERT_TRUE(WaitUntil([&] { return recorder->IsRegistered(); }));
    {
        cSyscallMessagesPollLocker pollLock;
        // The third argument is the method the subscriber wants to be called with and the fourth
        // is the value it asks for. The send flag, 0x1003 on the unit, thus arrives as 0x1001,
        // which shows that the answer uses the subscriber's number.
        unit->UpdateNewObject(kLocalConnection, recorder->GetHandle(), 0x1001, 0x1003);
        unit->UpdateNewObject(kLocalConnection, recorder->GetHandle(), 0x1002, 0x1002);
    }
    // The lock is taken anew for each look at the list and let go between looks, so the message
    // thread can go on filling it.
    ASSERT_TRUE(WaitUntil([&] {
        cSyscallMessagesPollLocker pollLock;
        return recorder->mReceived.size() >= 2;
    }));
    cSyscallMessagesPollLocker pollLock;
    EXPECT_EQ(recorder->mReceived[0].mMethod, 0x1001);
    // sendShort was read before the flag was turned over, so the expected byte is its inverse. The
    // return flag was left alone, and its byte below is taken as it stands.
    EXPECT_EQ(recorder->mReceived[0].mData, QByteArray(1, sendShort ? '\x00' : '\x01'));
    EXPECT_EQ(recorder->mReceived[1].mMethod, 0x1002);
    EXPECT_EQ(recorder->mReceived[1].mData, QByteArray(1, returnShort ? '\x01' : '\x00'));
    // Reset by hand while the lock is held. The recorder was declared before the lock, so at the
    // end of the scope it would otherwise be destroyed after the lock had gone.
    recorder.reset();
}

// ---------------------------------------------------------------- link names

TEST_F(cFXUnitTest, LocalControlsLinkStraightToTheFXManager)
{
    cFXUnit* const unit = Unit(3);
    // Index 3 becomes manager 04. Without a prefix the control addresses the manager's own
    // parameters and no intermediate is made.
    EXPECT_EQ(unit->GetFXCCNameToLinkTo(5), "FX Manager 04");
    EXPECT_EQ(unit->GetFXCCRangeParamToLinkTo(5), 4175);
    EXPECT_EQ(unit->GetFXCCValueParamToLinkTo(5), 4103);
    EXPECT_EQ(unit->GetCCIntermediate(5), nullptr);
}

TEST_F(cFXUnitTest, PrefixedControlsLinkThroughOneIntermediateEach)
{
    // A separate unit, because the rack's units have no prefix. It is declared outside the lock's
    // scope so that it outlives it.
    std::unique_ptr<cFXUnit> unit;
    {
        cSyscallMessagesPollLocker pollLock;
        unit = std::make_unique<cFXUnit>(UBYTE(3), "Remote FX Unit 04", nullptr);
    }
    const size_t before = mLog.Count("name prefix of more than 17 characters refused");
    // Eighteen letters, one more than allowed. The refusal is traced and leaves the unit without
    // intermediates, so the valid prefix after it starts from a clean state.
    unit->CreateAssignments("ABCDEFGHIJKLMNOPQR");
    EXPECT_EQ(mLog.Count("name prefix of more than 17 characters refused"), before + 1);
    EXPECT_FALSE(unit->UsesCCIntermediates());
    unit->CreateAssignments("Remote/");
    // Both numbers are shown from 1: unit index 3 becomes 04 and control index 5 becomes 06.
    EXPECT_EQ(unit->GetFXCCNameToLinkTo(5), "FX 04 Continuous Control Intermediate 06");
    EXPECT_EQ(unit->GetFXCCRangeParamToLinkTo(5), M_CONTINUOUS_CONTROLLER_RANGE);
    EXPECT_EQ(unit->GetFXCCValueParamToLinkTo(5), M_CONTINUOUS_CONTROLLER_VALUE);
    const cFXUnit::cFXCCIntermediate* const first = unit->GetCCIntermediate(5);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(unit->GetFXCCNameToLinkTo(5), "FX 04 Continuous Control Intermediate 06");
    // Asking for the name again returns the same object, so a control already linked to it keeps
    // its partner.
    EXPECT_EQ(unit->GetCCIntermediate(5), first);
    // An empty prefix keeps the earlier one and its intermediates.
    unit->CreateAssignments("");
    EXPECT_TRUE(unit->UsesCCIntermediates());
    EXPECT_EQ(unit->GetCCIntermediate(5), first);
    char name[cFXUnit::kLinkNameLength];
    unit->SetFXCCName(name);
    // The intermediate is found by a local name; the prefix appears only here, in the name of the
    // manager to reach.
    EXPECT_EQ(std::string(name), "Remote/FX Manager 04");
    // Held to the end of the test, so the intermediates and then the unit are taken down under it.
    // The explicit reset is needed because the unit was declared earlier and would otherwise
    // outlive the lock.
    cSyscallMessagesPollLocker pollLock;
    unit->DestroyDrivers();
    EXPECT_EQ(unit->GetCCIntermediate(5), nullptr);
    unit.reset();
}

// A panel's control links to its intermediate while the remote manager's answer is on its way: an
// empty range told then would turn the control's first moves into no change, so the control hears
// the range and value only as the manager gives them, and a later subscriber at once.
TEST_F(cFXUnitTest, AnIntermediateTellsItsSubscribersOnlyWhatTheManagerHasGiven)
{
    std::unique_ptr<cFXUnit> unit;
    std::unique_ptr<cRecordingObject> control;
    std::unique_ptr<cRecordingObject> later;
    {
        cSyscallMessagesPollLocker pollLock;
        unit = std::make_unique<cFXUnit>(UBYTE(3), "Remote FX Unit 04", nullptr);
        control = std::make_unique<cRecordingObject>("FX Panel Control Stand-in");
        later = std::make_unique<cRecordingObject>("FX Panel Later Control Stand-in");
        control->mPassToBase = false;
        later->mPassToBase = false;
    }
    // No unit answers to this prefix: the manager's answer is as late as can be.
    unit->CreateAssignments("Remote/");
    const std::string name = unit->GetFXCCNameToLinkTo(5);
    // Asks for the range and then the value, each under its own number, so replies can be compared
    // with what the manager sent. The intermediate is dereferenced unchecked, so the prefix has to
    // be set before this is called.
    const auto subscribe = [&](cRecordingObject& subscriber) {
        cSyscallMessagesPollLocker pollLock;
        cNetObject* const intermediate = unit->GetCCIntermediate(5)->GetController();
        for (const UWORD method : {UWORD(M_CONTINUOUS_CONTROLLER_RANGE), UWORD(M_CONTINUOUS_CONTROLLER_VALUE)})
        {
            subscriber.Send(kLocalConnection, intermediate->GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST,
                            SubscribePayload(kLocalConnection, subscriber.GetHandle(), method, method, 0, 1));
        }
    };
    // Copies the range and value messages out under the lock, so callers compare them without
    // holding it. The filter drops the markers and any other traffic, and relies on the value's
    // method number not being above the range's.
    const auto received = [&](cRecordingObject& subscriber) {
        cSyscallMessagesPollLocker pollLock;
        std::vector<std::pair<UWORD, QByteArray>> values;
        for (const sReceivedMessage& message : subscriber.mReceived)
        {
            if (message.mMethod >= M_CONTINUOUS_CONTROLLER_VALUE && message.mMethod <= M_CONTINUOUS_CONTROLLER_RANGE)
            {
                values.emplace_back(message.mMethod, message.mData);
            }
        }
        return values;
    };
    // Two markers in turn: the second comes after whatever the subscription's handling sent.
    constexpr UWORD kMarker = 0x1100;
    // An absence cannot be waited for, so the control sends messages to itself and waits until
    // they have come round. An empty list after that means nothing was told, not that it is still
    // on its way.
    const auto settled = [&] {
        for (int round = 1; round <= 2; ++round)
        {
            control->Send(kLocalConnection, control->GetHandle(), kMarker);
            // A failure here leaves only the lambda, not the test; the expectations after the call
            // still run.
            ASSERT_TRUE(WaitUntil([&] {
                cSyscallMessagesPollLocker pollLock;
                return std::count_if(control->mReceived.begin(), control->mReceived.end(),
                                     [&](const sReceivedMessage& m) { return m.mMethod == kMarker; }) >= round;
            }));
        }
    };
    subscribe(*control);
    settled();
    EXPECT_TRUE(received(*control).empty()) << "told a range and value it never had";

    // Two words and one closing byte. The value sent next, 32600, lies between the two words,
    // 32528 and 33008.
    const QByteArray range = Word(32528) + Word(33008) + QByteArray(1, '\0');
    ASSERT_TRUE(SendFromNowhere(name.c_str(), M_CONTINUOUS_CONTROLLER_RANGE, range));
    ASSERT_TRUE(SendFromNowhere(name.c_str(), M_CONTINUOUS_CONTROLLER_VALUE, Word(32600)));
    ASSERT_TRUE(WaitUntil([&] { return received(*control).size() >= 2; }));
    const std::vector<std::pair<UWORD, QByteArray>> expected{{M_CONTINUOUS_CONTROLLER_RANGE, range},
                                                             {M_CONTINUOUS_CONTROLLER_VALUE, Word(32600)}};
    // Comparing the whole list checks the order, range before value, and that neither was told
    // twice.
    EXPECT_EQ(received(*control), expected);
    // Nothing is sent from the manager's side this time: the late subscriber gets both values from
    // what the intermediate has stored.
    subscribe(*later);
    ASSERT_TRUE(WaitUntil([&] { return received(*later).size() >= 2; }));
    EXPECT_EQ(received(*later), expected);

    cSyscallMessagesPollLocker pollLock;
    // Goes before the reset, and both happen under the lock, as do the resets of the two
    // recorders.
    unit->DestroyDrivers();
    unit.reset();
    control.reset();
    later.reset();
}

// ---------------------------------------------------------------- library entries

TEST_F(cFXUnitTest, LibraryDataGivesItsEffectAndClassIndex)
{
    struct sCase
    {
        QList<QList<UBYTE>> mData;
        eFXUnitType mType;
        int mClassIndex;
        const char* mTrace;
    };
    // The first and fourth rows both have 12 in fourth place, but only the one that begins with 5
    // gives the phaser. The pitch doubler row is valid and still has class index 14, so that index
    // alone does not mark bad data; the trace does.
    const sCase cases[] = {
        {{{5, 1, 0, 12, 7}}, FX_UNIT_PHASER, 7, nullptr},
        {{{6, 1, 0, 23}}, FX_UNIT_ECHO, 3, nullptr},
        {{{5, 1, 0, 15}}, FX_UNIT_PITCH_DOUBLER, 14, nullptr},
        {{{4, 1, 0, 12}}, FX_UNIT_EMPTY_RACK, 14, "LibraryData invalid: Lib A"},
        {{{5, 1, 0}}, FX_UNIT_EMPTY_RACK, 14, "LibraryData invalid: Lib A"},
        {{}, FX_UNIT_EMPTY_RACK, 14, "LibraryData missing: Lib A"},
    };
    const sLibraryKey key(QStringLiteral("Lib A"), nLibrary::eLocation(0), nLibrary::eType(0));
    for (const sCase& c : cases)
    {
        // Rows four and five expect the same text, so the count is taken afresh for each case.
        const size_t before = c.mTrace != nullptr ? mLog.Count(c.mTrace) : 0;
        EXPECT_EQ(cFXUnit::GetFXUnitTypeFromLibrary(key, c.mData).mType, c.mType);
        EXPECT_EQ(int(cFXUnit::GetFXClassTypeIndex(key, c.mData)), c.mClassIndex);
        if (c.mTrace != nullptr)
        {
            // Two more, because the effect lookup and the class lookup each read the data and each
            // leave a trace.
            EXPECT_EQ(mLog.Count(c.mTrace), before + 2) << c.mTrace;
        }
    }
}

// ---------------------------------------------------------------- patching

TEST_F(cFXUnitTest, ConstructionPatchesTheFXReturnChannelFromTheOutputs)
{
    for (UBYTE index = 0; index < cFXRack::kNumberOfUnits; ++index)
    {
        cFXUnit* const unit = Unit(index);
        for (UBYTE side = 0; side < 2; ++side)
        {
            const sAudioSource source = SourceOf(unit->GetFXReturnReceivePoint(side));
            EXPECT_EQ(source.mSourceType, SOURCE_FX_RETURN) << int(index);
            // Two channels for each unit: unit 5 has 10 and 11, and the twelve units together take
            // 0 to 23.
            EXPECT_EQ(source.mSourceNumber, 2 * index + side) << int(index);
        }
    }
}

TEST_F(cFXUnitTest, UserPatchOfTheFXReturnChannelIsPatchedBack)
{
    // Return input 2 is the left-hand number of unit 1, from 2 * 1 + 0. By the time Perform
    // returns, the local input has given way to FX return 2 again.
    Perform({Patch(TARGET_FX_RETURN_INPUT, 2, SOURCE_LOCAL_INPUT, 3)});
    const sAudioSource source = SourceOf(Unit(1)->GetFXReturnReceivePoint(0));
    EXPECT_EQ(source.mSourceType, SOURCE_FX_RETURN);
    EXPECT_EQ(source.mSourceNumber, 2);
}

TEST_F(cFXUnitTest, InsertSendOfAMonoChannelMakesAnInsertAndAnFXSendDoesNot)
{
    cFXUnit* const unit = Unit(0);
    // Set first, because the primary receive point checked further down depends on this flag.
    unit->NetworkFXReturnIsShort(false);
    Perform({Patch(30, 0, SOURCE_FX_SEND, 0)});
    EXPECT_FALSE(unit->IsFXInserted());
    // The send and the return go in one batch, so the unit is judged with both ends of the insert
    // in place.
    Perform({Patch(30, 0, SOURCE_INPUT_INSERT_SEND_1, 2), Patch(TARGET_INPUT_INSERT_A_RETURN, 2, SOURCE_FX_RETURN, 0)});
    EXPECT_TRUE(unit->IsFXInserted());
    EXPECT_TRUE(unit->CheckIfFXIsInserted());
    // The primary receive point is the channel's return, or with the short return the FX return.
    EXPECT_EQ(unit->GetAudioTargetForPrimaryReceivePointForFirstAudioSendPoint().mTargetType,
              TARGET_INPUT_INSERT_A_RETURN);
    // Only the flag changes, not the patching, and the primary point moves from the channel's
    // return to the unit's own FX return.
    unit->NetworkFXReturnIsShort(true);
    EXPECT_EQ(unit->GetPrimaryReceivePointForFirstAudioSendPoint(), unit->GetFXReturnReceivePoint(0));
}

TEST_F(cFXUnitTest, DualMonoInsertNeedsTwoDifferentMonoChannels)
{
    cFXUnit* const unit = Unit(5);
    QSignalSpy dualMono(unit, &cFXUnit::FXIsDualMonoInsert);
    // Channel 2 takes the first input and output, channel 6 the second. The checks below read both
    // directions, as an insert needs the way in and the way back.
    Perform(unit->CreateDualMonoChannelInsertTasks(mChannels->GetChannel(INPUT_CHANNEL, 2), mChannels->GetChannel(INPUT_CHANNEL, 6),
                                                   cChannel::INSERT_A));
    EXPECT_TRUE(unit->IsFXDualMonoInsert());
    EXPECT_EQ(dualMono.count(), 1);
    EXPECT_EQ(SourceOf(unit->GetAudioReceivePoint(0)).mSourceNumber, 2);
    EXPECT_EQ(SourceOf(unit->GetAudioReceivePoint(1)).mSourceNumber, 6);
    EXPECT_TRUE(Feeds(unit->GetAudioSendPoint(0), TARGET_INPUT_INSERT_A_RETURN, 2));
    EXPECT_TRUE(Feeds(unit->GetAudioSendPoint(1), TARGET_INPUT_INSERT_A_RETURN, 6));
    // The first half removed: the next validation makes a standard insert of channel 6.
    Perform({mPatching->CreateTaskUnassignReceivePoint(30, 10),
             mPatching->CreateTaskUnassignReceivePoint(TARGET_INPUT_INSERT_A_RETURN, 2)});
    EXPECT_FALSE(unit->IsFXDualMonoInsert());
    // Both inputs now come from channel 6, while only output 0 feeds its return. The surviving
    // half has moved from the second output to the first, which is the layout of a standard mono
    // insert.
    EXPECT_EQ(SourceOf(unit->GetAudioReceivePoint(0)).mSourceNumber, 6);
    EXPECT_EQ(SourceOf(unit->GetAudioReceivePoint(1)).mSourceNumber, 6);
    EXPECT_EQ(SourceOf(unit->GetAudioReceivePoint(0)).mSourceType, SOURCE_INPUT_INSERT_SEND_1);
    EXPECT_TRUE(Feeds(unit->GetAudioSendPoint(0), TARGET_INPUT_INSERT_A_RETURN, 6));
    EXPECT_FALSE(Feeds(unit->GetAudioSendPoint(1), TARGET_INPUT_INSERT_A_RETURN, 6));
    EXPECT_TRUE(unit->IsFXInserted());
}

TEST_F(cFXUnitTest, BothInputsFromOneChannelAreNoDualMonoInsert)
{
    cFXUnit* const unit = Unit(6);
    Perform(unit->CreateStandardChannelInsertTasks(mChannels->GetChannel(INPUT_CHANNEL, 2), cChannel::INSERT_A));
    EXPECT_TRUE(unit->IsFXInserted());
    // Both inputs having a source is not enough; the channels have to differ.
    EXPECT_FALSE(unit->IsFXDualMonoInsert());
    EXPECT_TRUE(Feeds(unit->GetAudioSendPoint(0), TARGET_INPUT_INSERT_A_RETURN, 2));
    // The return validation leaves the mono insert alone: output 2 feeds nothing of it.
    EXPECT_FALSE(Feeds(unit->GetAudioSendPoint(1), TARGET_INPUT_INSERT_A_RETURN, 2));
    Perform(unit->CreateFullyUnassignTasks());
    EXPECT_FALSE(unit->IsFXInserted());
    // An unassigned input is given the muted channel as its source, so test for that type and not
    // for a missing sender.
    EXPECT_EQ(SourceOf(unit->GetAudioReceivePoint(0)).mSourceType, SOURCE_MUTED_CHANNEL);
    // The FX return channel follows the outputs again.
    EXPECT_EQ(SourceOf(unit->GetFXReturnReceivePoint(0)).mSourceType, SOURCE_FX_RETURN);
}

TEST_F(cFXUnitTest, PointNumbersOutsideTheUnitAreTracedAndGiveNone)
{
    // Inputs and outputs are numbered 0 and 1, so 2 is the first number outside.
    EXPECT_EQ(Unit(0)->GetAudioReceivePoint(2), nullptr);
    EXPECT_EQ(Unit(0)->GetAudioSendPoint(7), nullptr);
    // The trace texts are matched letter for letter, so a change to the wording logged by the unit
    // has to be made here too.
    EXPECT_GE(mLog.Count("GetAudioReceivePoint(FXInputNumber:2) out of range"), 1u);
    EXPECT_GE(mLog.Count("GecAudioSendPoint(FXOutputNumber:7) out of range"), 1u);
}

TEST_F(cFXUnitTest, StereoTreatmentFollowsTheSourceAndTargetTypes)
{
    struct sSourceCase
    {
        UBYTE mType;
        UWORD mNumber;
        bool mStereo;
    };
    // The FX return is given with the odd number 3 and is still stereo, so the type decides there
    // and not the position in a pair.
    for (const sSourceCase& c : {sSourceCase{SOURCE_STEREO_GROUP, 0, true}, sSourceCase{SOURCE_FX_RETURN, 3, true},
                                 sSourceCase{SOURCE_MONO_AUX, 0, false}, sSourceCase{SOURCE_LOCAL_INPUT, 0, false},
                                 sSourceCase{SOURCE_STEREO_MATRIX_INSERT_SEND, 1, true}})
    {
        EXPECT_EQ(cFXUnit::TreatSourceAsStereo(MakeAudioSource(c.mType, c.mNumber), mPatching), c.mStereo)
            << int(c.mType);
    }
    EXPECT_TRUE(cFXUnit::IsAudioSourceStereoMixSend(MakeAudioSource(SOURCE_STEREO_AUX, 0)));
    EXPECT_FALSE(cFXUnit::IsAudioSourceStereoMixSend(MakeAudioSource(40, 0)));
    // Listed one by one because no range describes them: 9 and 11 are stereo while 10, between
    // them, is not.
    for (const UBYTE type : {9, 11, 12, 14, 15, 18, 19, 21, 22, 24, 25, 28, 29, 30})
    {
        EXPECT_TRUE(cFXUnit::TreatTargetAsStereo(sAudioTarget{type, 0}, mPatching)) << int(type);
    }
    // Holds the neighbours of the stereo types, such as 10, 13 and 31, so a test widened into a
    // range would fail here.
    for (const UBYTE type : {0, 4, 6, 10, 13, 17, 20, 23, 27, 31, 35})
    {
        EXPECT_FALSE(cFXUnit::TreatTargetAsStereo(sAudioTarget{type, 0}, mPatching)) << int(type);
    }
}
} // namespace
