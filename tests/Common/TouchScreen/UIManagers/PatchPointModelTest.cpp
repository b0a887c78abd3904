// The patch points and the patching manager's operations on the holder's
// model linked to the in-process engine's channel mapper: the invariants of
// the lists, tasks and their refusals, nested operations giving one change
// event after the lock is released, the parents' validation order, the
// display order of fed points, re-keying, and the lists QML sees following
// tables delivered from another thread on the GUI thread only.
#include "tests/Common/TouchScreen/UIManagers/PatchExchangeFixture.h"

#include "Common/StageBox/NameColourManager.h"
#include "QtGUIComponents/ProjectUIUtility.h"

#include <QAbstractItemModelTester>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QSignalSpy>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

using namespace nPatchExchangeTest;

namespace
{
// Every receive point is in the list of the point that feeds it, and a list holds the placeholder exactly
// when nothing else is there. Returns the first broken rule, empty when all hold.
std::string BrokenInvariant(tModel* model)
{
    // Two scans cover the link from both ends. The first looks from each send point's list back to
    // the points in it, the second from each receive point to its feeder's list. A point moved at
    // one end alone is caught by one scan or the other.
    cAudioReceivePoint* const placeholder = model->GetUnassignedReceivePoint();
    for (int type = 0; type < NUMBER_OF_AUDIO_SOURCE_TYPES; ++type)
    {
        for (int number = 0; number < tModel::GetNumberOfSendPoints(UBYTE(type)); ++number)
        {
            cAudioSendPoint* const point = model->GetSendPoint(UBYTE(type), UWORD(number));
            const QList<cAudioReceivePoint*> list = point->GetReceivePoints();
            // An empty list counts as broken too, since a send point that feeds nothing must hold
            // the placeholder as its one entry.
            if (list.isEmpty() || (list.contains(placeholder) && list.size() != 1))
            {
                return "send point " + std::to_string(type) + "/" + std::to_string(number) + " placeholder";
            }
            for (cAudioReceivePoint* const fed : list)
            {
                // The placeholder is let through because it stands in the list of each send point
                // that feeds nothing, while its own GetSendPoint can name just one of them.
                if (fed != placeholder && fed->GetSendPoint() != point)
                {
                    return "send point " + std::to_string(type) + "/" + std::to_string(number) + " lists a stranger";
                }
            }
        }
    }
    // Counting starts at 1 because type 0 is the placeholder's, and the placeholder need not be
    // listed by its own send point once that point feeds something else.
    for (int type = 1; type < NUMBER_OF_AUDIO_TARGET_TYPES; ++type)
    {
        for (int number = 0; number < tModel::GetNumberOfReceivePoints(UBYTE(type)); ++number)
        {
            cAudioReceivePoint* const point = model->GetReceivePoint(UBYTE(type), UWORD(number));
            // The null test has to come first: the second half of the condition calls through the
            // same pointer.
            if (point->GetSendPoint() == nullptr || !point->GetSendPoint()->GetReceivePoints().contains(point))
            {
                return "receive point " + std::to_string(type) + "/" + std::to_string(number) + " unlisted";
            }
        }
    }
    return std::string();
}

// A parent of any kind owning one receive point; what it does while validating is up to the test.
class cTestReceiveParent : public cAudioReceivePointParent
{
public:
    // The order vector belongs to the test and may be null when the test does not care about
    // order. Several parents can share one vector, which then holds the sequence of their
    // validations.
    cTestReceiveParent(eAudioPointParent kind, std::vector<int>* order) : cAudioReceivePointParent(kind), mOrder(order)
    {
    }
    // The points are released here and not left to the base destructor, because by then the
    // overrides of this class are gone and a virtual call would no longer reach them.
    ~cTestReceiveParent() override { ReleaseAllReceivePoints(); }
    void UpdateReceivePoint() override { ++mUpdates; }
    // The kind is recorded before the test's own action runs, so a validation that starts further
    // tasks still stands in the order at the place where it began.
    void ValidateReceivePointChanges() override
    {
        if (mOrder != nullptr)
        {
            mOrder->push_back(int(GetParentType()));
        }
        if (mValidate)
        {
            mValidate();
        }
    }
    std::vector<int>* mOrder;
    std::function<void()> mValidate;
    int mUpdates = 0;
};

// Works on the model that the base fixture supplies in mModel. That model is linked to the engine,
// so tables arriving from the engine can change points between a test's steps; the tests call
// Settle before they take a starting state.
class cPatchPointModelTest : public cPatchExchangeTest
{
protected:
    cAudioSendPoint* Send(UBYTE type, UWORD number) { return mModel->GetSendPoint(type, number); }
    cAudioReceivePoint* Receive(UBYTE type, UWORD number) { return mModel->GetReceivePoint(type, number); }
    // Waits for what the engine's tables did to the lists QML sees.
    void Settle() { WaitUntil([] { return false; }, 100); }
};

TEST(cPatchPointFreshModel, EveryReceivePointStartsOnTheMutedPointAndNothingIsRecorded)
{
    nVXBoxTest::EnsureQtApplication();
    std::unique_ptr<tModel> model;
    {
        // The poll lock covers the construction alone. The inner block ends it before the checks
        // start, which is why the pointer is declared outside.
        cSyscallMessagesPollLocker pollLock;
        model = std::make_unique<tModel>("Unlinked/");
    }
    cAudioSendPoint* const muted = model->GetMutedSendPoint();
    cAudioReceivePoint* const placeholder = model->GetUnassignedReceivePoint();
    int receivePoints = 0;
    for (int type = 1; type < NUMBER_OF_AUDIO_TARGET_TYPES; ++type)
    {
        for (int number = 0; number < tModel::GetNumberOfReceivePoints(UBYTE(type)); ++number)
        {
            ASSERT_EQ(model->GetReceivePoint(UBYTE(type), UWORD(number))->GetSendPoint(), muted) << type << "/" << number;
            ++receivePoints;
        }
    }
    // The loop leaves out type 0, so it counts 1611 points, and the one added here stands for the
    // placeholder.
    EXPECT_EQ(receivePoints + 1, 1612);
    EXPECT_EQ(muted->GetReceivePoints().size(), receivePoints);
    EXPECT_FALSE(muted->GetReceivePoints().contains(placeholder));
    EXPECT_EQ(muted->GetReceivePointsModel()->count(), receivePoints) << "the list QML sees starts as the plain one";
    // A send point that feeds nothing still has one row, the placeholder, so the first receive
    // point can be read without a test for an empty list.
    EXPECT_EQ(model->GetSendPoint(SOURCE_LOCAL_INPUT, 3)->GetFirstReceivePoint(), placeholder);
    EXPECT_EQ(model->GetSendPoint(SOURCE_MAIN, 0)->GetReceivePointsModel()->count(), 1);
    EXPECT_EQ(BrokenInvariant(model.get()), "");
    EXPECT_TRUE(muted->IsMutedSendPoint());
    ASSERT_EQ(model->GetMutedSendPoints()->count(), 1);
    EXPECT_EQ(model->GetMutedSendPoints()->at(0)->GetSendPoint(), muted);
    EXPECT_EQ(model->GetMutedSendPoints()->at(0)->GetReallyShortNameMono(), QString());
    QAbstractItemModelTester tester(model->GetMutedSendPoints(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The model is destroyed by hand while this lock is held. Left to the end of the scope it
    // would go too late: locals are destroyed in reverse order, so the lock, declared after the
    // model, would be released first.
    cSyscallMessagesPollLocker pollLock;
    model.reset();
}

TEST_F(cPatchPointModelTest, TasksPatchUnassignAndKeepTheListsWhole)
{
    // Settle waits on a condition that is false throughout, so it runs its full time while events
    // are handled. Without it a table still on its way from the engine could overwrite the patches
    // made below.
    Settle();
    ASSERT_EQ(BrokenInvariant(mModel), "") << "the engine's tables applied";
    cAudioSendPoint* const socket = Send(SOURCE_LOCAL_INPUT, 11);
    cAudioReceivePoint* const output = Receive(TARGET_LOCAL_OUTPUT, 7);
    cAudioReceivePoint* const io = Receive(TARGET_IO_MODULE_1_OUTPUT, 9);
    // Input 11 may already feed something after the engine's tables, so it is cleared first. The
    // list checks below then start from the placeholder alone.
    mModel->PerformTasks({mModel->CreateTaskUnassignSendPoint(SOURCE_LOCAL_INPUT, 11)});
    ASSERT_EQ(socket->GetFirstReceivePoint(), mModel->GetUnassignedReceivePoint());
    Settle();
    // Taken after a second Settle, so that tables caused by the unassignment are already in the
    // count and are not mistaken for those of the next tasks.
    const size_t sent = mRecorder->Tables().size();

    QSignalSpy outputChanged(output, &cAudioReceivePoint::SendPointHasChanged);
    QSignalSpy listChanged(socket, &cAudioSendPoint::ReceivePointHasChanged);
    mModel->PerformTasks({mModel->CreateTaskSetTargetToHaveSource(TARGET_LOCAL_OUTPUT, 7, SOURCE_LOCAL_INPUT, 11),
                          mModel->CreateTaskSetTargetToHaveSource(TARGET_IO_MODULE_1_OUTPUT, 9, SOURCE_LOCAL_INPUT, 11)});
    EXPECT_EQ(output->GetSendPoint(), socket);
    EXPECT_EQ(outputChanged.count(), 1);
    // Both tasks add to the list of the same send point. Performed one by one they would give two
    // events; given together in PerformTasks they count as one operation.
    EXPECT_EQ(listChanged.count(), 1) << "one change event for the whole list of tasks";
    EXPECT_EQ(socket->GetReceivePoints(), (QList<cAudioReceivePoint*>{output, io}));
    EXPECT_EQ(socket->GetReceivePointsModel()->toList(), socket->GetReceivePoints());
    EXPECT_EQ(BrokenInvariant(mModel), "");

    // The same source again records nothing and sends nothing.
    mModel->PerformTask(mModel->CreateTaskSetTargetToHaveSource(TARGET_LOCAL_OUTPUT, 7, SOURCE_LOCAL_INPUT, 11));
    EXPECT_EQ(outputChanged.count(), 1);
    EXPECT_EQ(listChanged.count(), 1);
    // Waiting for at least two tables and then settling lets a surplus third one arrive, which the
    // exact comparison after it would show. The two targets are of different types, and each type
    // has a table of its own.
    ASSERT_TRUE(WaitUntil([&] { return mRecorder->Tables().size() >= sent + 2; }));
    Settle();
    EXPECT_EQ(mRecorder->Tables().size(), sent + 2) << "only the first go's two tables";

    // Unassigning the send point takes both targets to the muted point and the placeholder back.
    mModel->PerformTaskUnassignSendPoint(SOURCE_LOCAL_INPUT, 11);
    EXPECT_EQ(output->GetSendPoint(), mModel->GetMutedSendPoint());
    EXPECT_EQ(io->GetSendPoint(), mModel->GetMutedSendPoint());
    EXPECT_EQ(socket->GetReceivePointsModel()->toList(),
              (QList<cAudioReceivePoint*>{mModel->GetUnassignedReceivePoint()}));
    EXPECT_EQ(BrokenInvariant(mModel), "");
}

TEST_F(cPatchPointModelTest, BadTasksAreTracedAndSkipped)
{
    Settle();
    // Each row holds a call that must be refused and a part of the error trace it must leave. The
    // calls are stored as functions so that they run inside the loop, after the traces have been
    // cleared.
    struct sCase
    {
        const char* mWhat;
        std::function<void()> mCall;
        const char* mTrace;
    };
    const sCase cases[] = {
        {"unassigning the placeholder", [&] { mModel->PerformTaskUnassignReceivePoint(TARGET_NONE, 0); },
         "Attempt to unassign INVALID_TARGET"},
        {"unassigning the muted point", [&] { mModel->PerformTaskUnassignSendPoint(SOURCE_MUTED_CHANNEL, 0); },
         "Attempt to unassign SOURCE_MUTED_CHANNEL"},
        {"unassigning a receive number out of range", [&] { mModel->PerformTaskUnassignReceivePoint(1, 16); },
         "TargetNumber out of range: Type 1, Num: 16"},
        {"unassigning a source type out of range", [&] { mModel->PerformTaskUnassignSendPoint(42, 0); },
         "SourceType out of range: 42"},
        {"a source out of range", [&] { mModel->PerformTaskSetTargetToHaveSource(1, 3, 1, 128); },
         "SourceType out of range: Type 1, Num: 128"},
        {"a target out of range", [&] { mModel->PerformTaskSetTargetToHaveSource(36, 0, 0, 1); },
         "TargetType out of range: 36"},
        {"a task patching the placeholder", [&] {
             // The task is filled in by hand so that the placeholder's pointer reaches PerformTask
             // directly, without going through a Create function that takes a type and number.
             tModel::sASRPMTask task;
             task.mKind = tModel::sASRPMTask::SET_TARGET_TO_HAVE_SOURCE;
             task.mReceivePoint = mModel->GetUnassignedReceivePoint();
             task.mSendPoint = Send(SOURCE_MAIN, 0);
             mModel->PerformTask(task);
         },
         "Attempt to patch INVALID_TARGET"},
    };
    for (const sCase& row : cases)
    {
        // Cleared for each row, so that a message left by an earlier row cannot satisfy the check
        // of this one.
        mTraces.Clear();
        row.mCall();
        EXPECT_TRUE(mTraces.HasErrorContaining(row.mTrace)) << row.mWhat;
        EXPECT_EQ(BrokenInvariant(mModel), "") << row.mWhat;
        // The placeholder must stay on the muted point whatever was asked. Two of the rows aim at
        // it directly, one to unassign it and one to patch it to a main.
        EXPECT_EQ(mModel->GetUnassignedReceivePoint()->GetSendPoint(), mModel->GetMutedSendPoint()) << row.mWhat;
    }
    // A bad source in a task unassigns its target, as in an engine table.
    EXPECT_EQ(Receive(1, 3)->GetSendPoint(), mModel->GetMutedSendPoint());
}

TEST_F(cPatchPointModelTest, NestedOperationsGiveOneEventAfterTheLockIsReleased)
{
    Settle();
    // The channel owns output 4 and not output 5. Its validation therefore changes a point outside
    // its own, which is what makes the second operation run inside the first.
    cTestReceiveParent channel(AUDIO_POINT_PARENT_CHANNEL, nullptr);
    channel.ClaimChildTarget(TARGET_LOCAL_OUTPUT, 4, mModel, true);
    cAudioReceivePoint* const first = Receive(TARGET_LOCAL_OUTPUT, 4);
    cAudioReceivePoint* const second = Receive(TARGET_LOCAL_OUTPUT, 5);
    QSignalSpy secondChanged(second, &cAudioReceivePoint::SendPointHasChanged);
    // Starts as true so that the check below also fails if the validation never runs and leaves
    // the value untouched.
    bool innerFlushed = true;
    int validations = 0;
    // The channel keeps output 5 on the source of output 4, by a task of its own while validating.
    channel.mValidate = [&] {
        ++validations;
        // By the time a parent validates, output 4 already has its new feeder. Reading it here
        // gives local input 13, and the inner task puts output 5 on the same source.
        mModel->PerformTask(mModel->CreateTaskSetTargetToHaveSource(
            TARGET_LOCAL_OUTPUT, 5, first->GetSendPoint()->GetSource().mSourceType,
            first->GetSendPoint()->GetSource().mSourceNumber));
        // Read straight after the inner task returns, while the outer one is still running. A
        // signal or a parent update seen at this point would mean that the inner operation had
        // sent its own events.
        innerFlushed = secondChanged.count() != 0 || channel.mUpdates != 0;
    };
    std::atomic<bool> lockFree{false};
    QObject::connect(second, &cAudioReceivePoint::SendPointHasChanged, [&] {
        // Another thread can take the point lock: the event comes after it is released.
        cAudioSendReceivePointManager* const model = mModel;
        // The answer to the stereo question does not matter, only that it comes. The call needs
        // the point lock, so while the operation still held it the probe would not be ready within
        // two seconds and the flag would stay false.
        std::future<bool> probe = std::async(std::launch::async, [model] { return !model->IsMainStereo(0); });
        lockFree = probe.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
    });
    mModel->PerformTask(mModel->CreateTaskSetTargetToHaveSource(TARGET_LOCAL_OUTPUT, 4, SOURCE_LOCAL_INPUT, 13));
    // The inner task moves output 5, which the channel does not own, so it does not call the
    // channel to validate a second time.
    EXPECT_EQ(validations, 1);
    EXPECT_FALSE(innerFlushed) << "the inner operation delivered nothing";
    EXPECT_EQ(second->GetSendPoint(), Send(SOURCE_LOCAL_INPUT, 13));
    EXPECT_EQ(secondChanged.count(), 1);
    EXPECT_EQ(channel.mUpdates, 1) << "the parent hears once, of both";
    EXPECT_TRUE(lockFree);
    EXPECT_TRUE(first->IsUpdated(&channel));
    EXPECT_FALSE(first->IsUpdated(&channel)) << "its own parent's read clears the flag";
    // Both go out in one table.
    ASSERT_TRUE(WaitUntil([&] { return Engine(2, 5) == MakeAudioSource(SOURCE_LOCAL_INPUT, 13); }));
    // No wait is needed here: output 4 travels in the same table as output 5, whose arrival has
    // just been seen.
    EXPECT_EQ(Engine(2, 4), MakeAudioSource(SOURCE_LOCAL_INPUT, 13));
}

TEST_F(cPatchPointModelTest, ParentsValidateInOrderAndDynamicsNotDuringAnEnginePatch)
{
    Settle();
    std::vector<int> order;
    // The kinds are claimed in an order unlike the one they validate in. Dynamics is claimed first
    // and must validate last, so the result cannot come from the order of claiming or of the
    // output numbers.
    const eAudioPointParent kinds[] = {AUDIO_POINT_PARENT_DYNAMICS, AUDIO_POINT_PARENT_SOCKET,
                                       AUDIO_POINT_PARENT_FX_UNIT, AUDIO_POINT_PARENT_PAFL,
                                       AUDIO_POINT_PARENT_CHANNEL};
    std::vector<std::unique_ptr<cTestReceiveParent>> parents;
    QList<tModel::sASRPMTask> tasks;
    for (int i = 0; i < 5; ++i)
    {
        // Parent i owns output 10 + i and gets main i as its source, so each of the five has
        // exactly one point that changes in the single list of tasks.
        parents.push_back(std::make_unique<cTestReceiveParent>(kinds[i], &order));
        parents.back()->ClaimChildTarget(TARGET_LOCAL_OUTPUT, UWORD(10 + i), mModel, true);
        tasks.append(mModel->CreateTaskSetTargetToHaveSource(TARGET_LOCAL_OUTPUT, UWORD(10 + i), SOURCE_MAIN, UWORD(i)));
    }
    mModel->PerformTasks(tasks);
    EXPECT_EQ(order, (std::vector<int>{1, 4, 2, 3, 5}));
    order.clear();
    // The table moves all sixteen outputs to local input 2, so the point of each parent changes,
    // the dynamics unit's output 10 among them. Its missing entry in the order is therefore not
    // for want of a change.
    Deliver(2, Entries(std::vector<sAudioSource>(16, MakeAudioSource(SOURCE_LOCAL_INPUT, 2))));
    EXPECT_EQ(order, (std::vector<int>{1, 4, 2, 3})) << "no dynamics unit validates an engine patch";
    // Output 14 is the channel's. It shows that the table was applied, and that validating did not
    // put the old source back.
    EXPECT_EQ(Model(2, 14), MakeAudioSource(SOURCE_LOCAL_INPUT, 2));
}

TEST_F(cPatchPointModelTest, ATableMovingEveryPointTellsEachPointListAndParentOnceAndAgainForTheNext)
{
    Settle();
    const sAudioSource muted = MakeAudioSource(SOURCE_MUTED_CHANNEL, 0);
    // All outputs start muted, so the first table below changes each of them whatever the engine
    // had sent before.
    Deliver(2, Entries(std::vector<sAudioSource>(16, muted)));
    // Outputs 0 to 7 belong to a socket, 8 to 15 to a channel.
    cTestReceiveParent socket(AUDIO_POINT_PARENT_SOCKET, nullptr);
    cTestReceiveParent channel(AUDIO_POINT_PARENT_CHANNEL, nullptr);
    for (UWORD output = 0; output < 16; ++output)
    {
        (output < 8 ? socket : channel).ClaimChildTarget(TARGET_LOCAL_OUTPUT, output, mModel, false);
    }
    // The points outlive this test, but the counters do not. Tying the connections to this object
    // ends them with the test, so that no later change of a point writes to a vector that is gone.
    QObject context;
    std::vector<int> targetEvents(16, 0);
    std::vector<int> sourceEvents(5, 0);
    for (UWORD output = 0; output < 16; ++output)
    {
        QObject::connect(Receive(TARGET_LOCAL_OUTPUT, output), &cAudioReceivePoint::SendPointHasChanged, &context,
                         [&targetEvents, output] { ++targetEvents[output]; });
    }
    for (UWORD input = 0; input < 5; ++input)
    {
        QObject::connect(Send(SOURCE_LOCAL_INPUT, input), &cAudioSendPoint::ReceivePointHasChanged, &context,
                         [&sourceEvents, input] { ++sourceEvents[input]; });
    }
    // Output n gets input first + n % sources. For output 5, table(3, 0) gives input 2, since 5 %
    // 3 is 2, and table(2, 3) gives input 4, since 5 % 2 is 1. The inputs of the two tables do not
    // overlap.
    const auto table = [](int sources, int first) {
        std::vector<sAudioSource> entries;
        for (int output = 0; output < 16; ++output)
        {
            entries.push_back(MakeAudioSource(SOURCE_LOCAL_INPUT, UWORD(first + output % sources)));
        }
        return entries;
    };
    // The expected numbers are running totals, since the counters are not cleared between steps.
    // Inputs 0 to 2 have one event after the first table and a second when they lose their points.
    struct sStep
    {
        std::vector<sAudioSource> mTable;
        int mParentUpdates;
        int mTargetEvents;
        std::vector<int> mSourceEvents;
    };
    // Every output changes in each table; inputs 0 to 2 gain points in the first and lose them in the
    // second, inputs 3 and 4 gain them in the second. A record left set by the first table would
    // keep a point or parent out of the second's event.
    const sStep steps[] = {
        {table(3, 0), 1, 1, {1, 1, 1, 0, 0}},
        {table(2, 3), 2, 2, {2, 2, 2, 1, 1}},
    };
    for (const sStep& step : steps)
    {
        // The counters are compared right after Deliver with no wait between, so for a table
        // delivered on this thread the events must have come by the time it returns.
        Deliver(2, Entries(step.mTable));
        EXPECT_EQ(socket.mUpdates, step.mParentUpdates);
        EXPECT_EQ(channel.mUpdates, step.mParentUpdates);
        EXPECT_EQ(targetEvents, std::vector<int>(16, step.mTargetEvents));
        EXPECT_EQ(sourceEvents, step.mSourceEvents);
        EXPECT_EQ(ModelTable(2), step.mTable);
    }
    EXPECT_EQ(BrokenInvariant(mModel), "");
}

TEST_F(cPatchPointModelTest, FedPointsAreListedByRankAndNumber)
{
    struct sCase
    {
        UBYTE mA, mB;
        UWORD mNumberA, mNumberB;
        bool mBefore;
    };
    // Rank decides before number: 34/31 comes before 30/0. Within one type the lower number comes
    // first. The two insert returns with the same number give false both ways round, so the
    // comparison treats them as equal and cannot by itself put one before the other.
    const sCase cases[] = {
        {TARGET_INPUT_CHANNEL_SOURCE, TARGET_LOCAL_OUTPUT, 3, 2, true},
        {TARGET_LOCAL_OUTPUT, TARGET_INPUT_CHANNEL_SOURCE, 2, 3, false},
        {34, 30, 31, 0, true},
        {TARGET_INPUT_INSERT_A_RETURN, TARGET_INPUT_INSERT_B_RETURN, 0, 0, false},
        {TARGET_INPUT_INSERT_B_RETURN, TARGET_INPUT_INSERT_A_RETURN, 0, 0, false},
        {TARGET_LOCAL_OUTPUT, TARGET_LOCAL_OUTPUT, 1, 2, true},
        {TARGET_PZ_OUTPUT, 33, 0, 0, true},
        {33, TARGET_INPUT_CHANNEL_VIRTUAL_SOURCE, 0, 0, false},
        {TARGET_MONO_GROUP_EXTERNAL_INPUT, TARGET_MONO_GROUP_INSERT_RETURN, 0, 0, true},
    };
    for (const sCase& row : cases)
    {
        EXPECT_EQ(cAudioReceivePoint::AudioTargetCompare(Receive(row.mA, row.mNumberA), Receive(row.mB, row.mNumberB)),
                  row.mBefore)
            << int(row.mA) << " " << int(row.mB);
    }
    Settle();
    // The local output is patched first and the channel source second, but the list must show them
    // the other way round. The order comes from the comparison and not from the order of patching.
    mModel->PerformTasks({mModel->CreateTaskUnassignSendPoint(SOURCE_LOCAL_INPUT, 0),
                          mModel->CreateTaskSetTargetToHaveSource(TARGET_LOCAL_OUTPUT, 2, SOURCE_LOCAL_INPUT, 0),
                          mModel->CreateTaskSetTargetToHaveSource(TARGET_INPUT_CHANNEL_SOURCE, 3, SOURCE_LOCAL_INPUT, 0)});
    EXPECT_EQ(Send(SOURCE_LOCAL_INPUT, 0)->GetReceivePointsModel()->toList(),
              (QList<cAudioReceivePoint*>{Receive(TARGET_INPUT_CHANNEL_SOURCE, 3), Receive(TARGET_LOCAL_OUTPUT, 2)}));
}

TEST_F(cPatchPointModelTest, AMixerConfigurationReKeysTheMainsEvenWhenUnchanged)
{
    Settle();
    // The spies watch the request to refresh a text, not the text itself, so they also catch a
    // refresh that ends with the same words as before.
    QSignalSpy main(Send(SOURCE_MAIN, 0), &cAudioSendPoint::RequestUpdateDescription);
    QSignalSpy mainReturn(Receive(TARGET_MAIN_INSERT_RETURN, 0), &cAudioReceivePoint::RequestUpdateDescription);
    QSignalSpy fxSend(Send(SOURCE_FX_SEND, 0), &cAudioSendPoint::RequestUpdateDescription);
    QSignalSpy input(Send(SOURCE_INPUT_DIRECT_OUT, 0), &cAudioSendPoint::RequestUpdateDescription);
    mModel->NewMixerConfiguration();
    EXPECT_EQ(main.count(), 1) << "a main point refreshes with its key unchanged";
    EXPECT_EQ(mainReturn.count(), 1);
    EXPECT_EQ(fxSend.count(), 0) << "an unchanged key that is not a main's stays";
    EXPECT_EQ(input.count(), 0);
    // The two calls cover different points. This one refreshes the input's direct output and
    // leaves the main's count at the one refresh from the mixer configuration.
    mModel->NewInputConfiguration();
    EXPECT_EQ(input.count(), 1);
    EXPECT_EQ(main.count(), 1);
}

TEST_F(cPatchPointModelTest, StereoRightHandSides)
{
    // The query below holds this variable by reference, so changing it changes the model's next
    // answer without the queries being set again.
    bool stereo = false;
    mModel->SetStereoQueries([&](UBYTE) { return stereo; }, [](UBYTE) { return false; });
    EXPECT_FALSE(Send(SOURCE_INPUT_DIRECT_OUT, 3)->IsStereoRightHandSide()) << "a mono pair";
    stereo = true;
    // Inputs pair as even and odd numbers, so 2 is the left and 3 the right of one pair. The side
    // is asked for anew each time: the same point was no right-hand side while the query still
    // answered mono.
    EXPECT_TRUE(Send(SOURCE_INPUT_DIRECT_OUT, 3)->IsStereoRightHandSide());
    EXPECT_FALSE(Send(SOURCE_INPUT_DIRECT_OUT, 2)->IsStereoRightHandSide());
    EXPECT_TRUE(Send(SOURCE_STEREO_GROUP, 5)->IsStereoRightHandSide());
    EXPECT_FALSE(Send(SOURCE_MONO_GROUP, 5)->IsStereoRightHandSide());
    EXPECT_FALSE(Send(SOURCE_MAIN, 1)->IsStereoRightHandSide());
    // The first query refers to a local variable of this test, and the model lives on after it, so
    // the queries must be taken out before the test returns.
    mModel->SetStereoQueries(nullptr, nullptr);
}

TEST_F(cPatchPointModelTest, TablesFromAnotherThreadChangeTheListsOnTheGuiThreadOnly)
{
    Settle();
    cAudioSendPoint* const socket = Send(SOURCE_LOCAL_INPUT, 5);
    QAbstractItemModelTester socketTester(socket->GetReceivePointsModel(),
                                          QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester mutedTester(mModel->GetMutedSendPoint()->GetReceivePointsModel(),
                                         QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester holderTester(mModel->GetMutedSendPoints(),
                                          QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Atomic because a failing case would, by its nature, count from the engine thread while the
    // GUI thread counts too.
    std::atomic<int> offThread{0};
    // The models outlive this test's body (the holder deletes them), so their counters go with it.
    std::vector<QMetaObject::Connection> counters;
    // Holds the vector by reference, so connections added after this point are covered as well.
    // Declared after the counter and the vector, it is destroyed before them and cuts the
    // connections while both still exist.
    struct sDisconnect
    {
        std::vector<QMetaObject::Connection>& mConnections;
        ~sDisconnect()
        {
            for (const QMetaObject::Connection& connection : mConnections)
            {
                QObject::disconnect(connection);
            }
        }
    } disconnect{counters};
    for (QAbstractItemModel* const model : {static_cast<QAbstractItemModel*>(socket->GetReceivePointsModel()),
                                            static_cast<QAbstractItemModel*>(
                                                mModel->GetMutedSendPoint()->GetReceivePointsModel())})
    {
        // A direct connection runs the check on the thread that emits the signal. With a queued
        // one it would run on the model's own thread and could not tell where the change was made.
        // Insertion, removal and reset are each watched, since a list may follow a change in any
        // of these ways.
        counters.push_back(QObject::connect(
            model, &QAbstractItemModel::rowsAboutToBeInserted, model,
            [&] { offThread += QThread::currentThread() != QCoreApplication::instance()->thread() ? 1 : 0; }, Qt::DirectConnection));
        counters.push_back(QObject::connect(
            model, &QAbstractItemModel::rowsAboutToBeRemoved, model,
            [&] { offThread += QThread::currentThread() != QCoreApplication::instance()->thread() ? 1 : 0; }, Qt::DirectConnection));
        counters.push_back(QObject::connect(
            model, &QAbstractItemModel::modelAboutToBeReset, model,
            [&] { offThread += QThread::currentThread() != QCoreApplication::instance()->thread() ? 1 : 0; }, Qt::DirectConnection));
    }
    // A parent that goes while its change is on the way is not called.
    auto parent = std::make_unique<cTestReceiveParent>(AUDIO_POINT_PARENT_SOCKET, nullptr);
    // Output 15 is one of the sixteen that the engine thread moves in each round, so changes for
    // this parent keep arriving while it exists.
    parent->ClaimChildTarget(TARGET_LOCAL_OUTPUT, 15, mModel, false);
    const sAudioSource muted = MakeAudioSource(SOURCE_MUTED_CHANNEL, 0);
    std::thread engine([&] {
        // Even rounds put all outputs on input 5 and odd rounds mute them again. The last round is
        // 39, an odd one, so the outputs end on the muted point.
        for (int round = 0; round < 40; ++round)
        {
            std::vector<sAudioSource> outputs(16, round % 2 == 0 ? MakeAudioSource(SOURCE_LOCAL_INPUT, 5) : muted);
            Deliver(2, Entries(outputs));
        }
    });
    // This thread patches other targets to the same input at the same time, so both threads change
    // one send point's list. Handling events in each pass lets the list QML sees catch up in the
    // middle of the changes and not just at the end.
    for (int i = 0; i < 40; ++i)
    {
        mModel->PerformTask(mModel->CreateTaskSetTargetToHaveSource(TARGET_IO_MODULE_2_OUTPUT, UWORD(i),
                                                                    SOURCE_LOCAL_INPUT, 5));
        QCoreApplication::processEvents();
    }
    // The thread uses locals of this test and must have ended before they go. The parent is
    // destroyed after the join but before Settle, so any change still queued for it is handled
    // when it is no longer there.
    engine.join();
    parent.reset();
    Settle();
    EXPECT_EQ(offThread.load(), 0);
    // The list QML sees may lag behind the plain list while changes are queued. The two are
    // compared only now that the engine thread has ended and the events have been handled.
    EXPECT_EQ(socket->GetReceivePointsModel()->toList(), socket->GetReceivePoints());
    EXPECT_EQ(mModel->GetMutedSendPoint()->GetReceivePointsModel()->toList(),
              mModel->GetMutedSendPoint()->GetReceivePoints());
    EXPECT_EQ(BrokenInvariant(mModel), "");
    // The engine's tables were for the local outputs, so none of them may have undone a patch made
    // here on another type of target.
    for (int i = 0; i < 40; ++i)
    {
        EXPECT_EQ(Receive(TARGET_IO_MODULE_2_OUTPUT, UWORD(i))->GetSendPoint(), socket) << i;
    }
}
TEST_F(cPatchPointModelTest, QmlReadsThePointsAndCannotMakeThem)
{
    Settle();
    // The input is cleared before it is patched, so that output 3 is the one row the expressions
    // below read.
    mModel->PerformTasks({mModel->CreateTaskUnassignSendPoint(SOURCE_LOCAL_INPUT, 9),
                          mModel->CreateTaskSetTargetToHaveSource(TARGET_LOCAL_OUTPUT, 3, SOURCE_LOCAL_INPUT, 9)});
    QQmlEngine engine;
    engine.rootContext()->setContextProperty("point", Send(SOURCE_LOCAL_INPUT, 9));
    engine.rootContext()->setContextProperty("patching", mModel);
    struct sCase
    {
        const char* mExpression;
        QVariant mExpected;
    };
    const sCase cases[] = {
        {"point.receivePoints.count", 1},
        {"point.receivePoints.get(0).audioSendPoint === point", true},
        {"point.isMutedSendPoint", false},
        {"patching.mutedSendPoints.count", 1},
        {"patching.mutedSendPoints.get(0).audioSendPoint.isMutedSendPoint", true},
        {"patching.mutedSendPoints.get(0).reallyShortNameMono", QString()},
    };
    for (const sCase& row : cases)
    {
        QQmlExpression expression(engine.rootContext(), nullptr, row.mExpression);
        const QVariant value = expression.evaluate();
        // An expression that throws gives an invalid value and sets the error, so the error is
        // checked as well and its text is shown with the expression.
        EXPECT_FALSE(expression.hasError()) << row.mExpression << qPrintable(expression.error().toString());
        EXPECT_EQ(value, row.mExpected) << row.mExpression;
    }
    // Both types must be refused when QML tries to create them. They give the same reason, so the
    // text naming the send point is expected for the receive point too.
    for (const char* type : {"AudioSendPoint", "AudioReceivePoint"})
    {
        QQmlComponent component(&engine);
        component.setData(QByteArray("import Trelon 1.0\n") + type + " {}\n", QUrl());
        EXPECT_TRUE(component.isError()) << type;
        EXPECT_TRUE(component.errorString().contains("AudioSendPoint created and owned by ASRPM")) << type;
    }
}
TEST_F(cPatchPointModelTest, PointsListenForTheirStripsNamesUntilToldOtherwise)
{
    cUINameColourManager* const names = cUIManagerHolder::Instance()->GetUINameColourManager();
    sChannelStripKey input;
    input.mChannelStripType = INPUT_CHANNEL;
    input.mChannelStripTypeNumber = 2;
    // Held as listeners, the type the manager's list uses, so the search below compares pointers
    // of the same kind.
    cNameChangeListener* const source = Receive(TARGET_INPUT_CHANNEL_SOURCE, 2);
    cNameChangeListener* const direct = Send(SOURCE_INPUT_DIRECT_OUT, 2);
    // Fetches the list again on each call, so one helper shows the state before the manager is
    // set, while it is set and after it is taken away.
    const auto listens = [&](cNameChangeListener* point) {
        const std::vector<cNameChangeListener*> listeners = names->GetNameListeners(input);
        return std::find(listeners.begin(), listeners.end(), point) != listeners.end();
    };
    EXPECT_FALSE(listens(source));
    mModel->SetNameColourManager(names);
    EXPECT_TRUE(listens(source));
    EXPECT_TRUE(listens(direct));
    QSignalSpy refresh(Receive(TARGET_INPUT_CHANNEL_SOURCE, 2), &cAudioReceivePoint::RequestUpdateDescription);
    // Calls the listener directly, as a name change would, and leaves the name held by the manager
    // as it is. One call must ask for one refresh.
    source->UpdateName(input, QStringLiteral("Kick"));
    EXPECT_EQ(refresh.count(), 1);
    // Setting no manager takes the points off the list of the old one. The manager belongs to the
    // holder and stays, so points left on it would go on being called.
    mModel->SetNameColourManager(nullptr);
    EXPECT_FALSE(listens(source));
    EXPECT_FALSE(listens(direct));
}

// An unlinked model of its own: no engine table comes between a test's tasks and its checks.
class cPatchPointFreshModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        nVXBoxTest::EnsureQtApplication();
        cSyscallMessagesPollLocker pollLock;
        mModel = std::make_unique<tModel>("Unlinked/");
    }
    // The model is destroyed here and not with the fixture's members, since that would happen
    // after the lock had been released.
    void TearDown() override
    {
        cSyscallMessagesPollLocker pollLock;
        mModel.reset();
    }
    cAudioSendPoint* Send(UBYTE type, UWORD number) { return mModel->GetSendPoint(type, number); }
    cAudioReceivePoint* Receive(UBYTE type, UWORD number) { return mModel->GetReceivePoint(type, number); }
    std::unique_ptr<tModel> mModel;
};

TEST_F(cPatchPointFreshModelTest, AWatchedListFollowsATaskByOneRowAndManyChangesByOneReset)
{
    cAudioSendPoint* const socket = Send(SOURCE_LOCAL_INPUT, 7);
    // Leaves the placeholder as the single row, the known start from which the row counts below
    // are worked out.
    mModel->PerformTaskUnassignSendPoint(SOURCE_LOCAL_INPUT, 7);
    QQmlObjectListModel<cAudioReceivePoint>* const list = socket->GetReceivePointsModel();
    QAbstractItemModelTester tester(list, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy inserted(list, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(list, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(list, &QAbstractItemModel::modelReset);

    mModel->PerformTaskSetTargetToHaveSource(TARGET_LOCAL_OUTPUT, 1, SOURCE_LOCAL_INPUT, 7);
    EXPECT_EQ(list->toList(), (QList<cAudioReceivePoint*>{Receive(TARGET_LOCAL_OUTPUT, 1)}));
    // The list goes from one row to one row, yet two things change, a removal and an insertion.
    // More than one difference is shown as a reset and not as separate rows.
    EXPECT_EQ(reset.count(), 1) << "the placeholder went and the point came";
    mModel->PerformTaskSetTargetToHaveSource(TARGET_INPUT_CHANNEL_SOURCE, 2, SOURCE_LOCAL_INPUT, 7);
    EXPECT_EQ(inserted.count(), 1) << "one point more is one row";
    // The channel source stays in the list, so the placeholder does not come back and the change
    // is one removed row.
    mModel->PerformTaskUnassignReceivePoint(TARGET_LOCAL_OUTPUT, 1);
    EXPECT_EQ(removed.count(), 1) << "one point less is one row";
    EXPECT_EQ(reset.count(), 1);

    // Many at once, in no order: one reset, and the rows in display order.
    QList<sAudioPatchTask> tasks;
    const UBYTE types[] = {TARGET_LOCAL_OUTPUT, 34, TARGET_INPUT_CHANNEL_SOURCE, 30, 9, TARGET_PZ_OUTPUT};
    for (int i = 0; i < 18; ++i)
    {
        // Steps of 5 through six types and of 7 through sixteen numbers mix both: task 1 takes the
        // last type with number 7, task 2 the type 9 with number 14. The 18 pairs are all
        // different, three for each type, and none repeats the channel source that is already fed.
        tasks.append(mModel->CreateTaskSetTargetToHaveSource(types[(i * 5) % 6], UWORD((i * 7) % 16), SOURCE_LOCAL_INPUT, 7));
    }
    mModel->PerformTasks(tasks);
    EXPECT_EQ(reset.count(), 2);
    // Still the one row from before, so the many new points came with the reset and not one at a
    // time as well.
    EXPECT_EQ(inserted.count(), 1);
    const QList<cAudioReceivePoint*> fed = socket->GetReceivePoints();
    EXPECT_EQ(list->toList(), fed);
    QList<cAudioReceivePoint*> sorted = fed;
    // The comparison calls some points of different types equal, so the sort must be stable: it
    // then leaves a list that is already in order exactly as it was, and an equal result means
    // that nothing had to move.
    std::stable_sort(sorted.begin(), sorted.end(), &cAudioReceivePoint::AudioTargetCompare);
    EXPECT_EQ(fed, sorted);
    EXPECT_EQ(BrokenInvariant(mModel.get()), "");
}

TEST_F(cPatchPointFreshModelTest, FedPointsOfTypesSharingARankAreOrderedByTypeAndNeverInverted)
{
    cAudioSendPoint* const socket = Send(SOURCE_LOCAL_INPUT, 9);
    // I/O port 1 and 2 outputs share a rank, as do the two insert returns.
    const std::pair<UBYTE, UWORD> targets[] = {
        {TARGET_LOCAL_OUTPUT, 6},          {TARGET_INPUT_CHANNEL_SOURCE, 9}, {TARGET_IO_MODULE_2_OUTPUT, 5},
        {TARGET_IO_MODULE_1_OUTPUT, 9},    {TARGET_IO_MODULE_2_OUTPUT, 1},   {TARGET_LOCAL_OUTPUT, 0},
        {TARGET_INPUT_INSERT_A_RETURN, 3}, {TARGET_IO_MODULE_1_OUTPUT, 2},   {8, 1},
        {TARGET_INPUT_CHANNEL_SOURCE, 4}};
    // All pairs are compared, not just neighbours. With a point of equal rank between them, two
    // points of one type could stand the wrong way round while each neighbouring pair passes.
    // Points the comparison calls equal may stand either way here; the exact order is checked at
    // the end.
    const auto noPointAfterOneItComesBefore = [](const QList<cAudioReceivePoint*>& list) {
        for (int i = 0; i < list.size(); ++i)
        {
            for (int j = i + 1; j < list.size(); ++j)
            {
                if (cAudioReceivePoint::AudioTargetCompare(list[j], list[i]))
                {
                    return false;
                }
            }
        }
        return true;
    };
    // The targets are patched one at a time and checked after each, because every insertion must
    // find its place in a list that already holds points sharing a rank.
    for (const auto& target : targets)
    {
        mModel->PerformTaskSetTargetToHaveSource(target.first, target.second, SOURCE_LOCAL_INPUT, 9);
        ASSERT_TRUE(noPointAfterOneItComesBefore(socket->GetReceivePoints())) << int(target.first) << "/" << target.second;
    }
    // Within a shared rank the type decides before the number, so port 1's output 9 comes before
    // port 2's output 1, and the insert return A 3 before 8/1.
    const QList<cAudioReceivePoint*> expected{
        Receive(TARGET_INPUT_CHANNEL_SOURCE, 4), Receive(TARGET_INPUT_CHANNEL_SOURCE, 9),
        Receive(TARGET_INPUT_INSERT_A_RETURN, 3), Receive(8, 1),
        Receive(TARGET_LOCAL_OUTPUT, 0),         Receive(TARGET_LOCAL_OUTPUT, 6),
        Receive(TARGET_IO_MODULE_1_OUTPUT, 2),   Receive(TARGET_IO_MODULE_1_OUTPUT, 9),
        Receive(TARGET_IO_MODULE_2_OUTPUT, 1),   Receive(TARGET_IO_MODULE_2_OUTPUT, 5)};
    EXPECT_EQ(socket->GetReceivePoints(), expected);
    EXPECT_EQ(socket->GetReceivePointsModel()->toList(), expected);
    // Each leaves its place, the last one making way for the placeholder.
    for (const auto& target : targets)
    {
        mModel->PerformTaskUnassignReceivePoint(target.first, target.second);
        ASSERT_FALSE(socket->GetReceivePoints().contains(Receive(target.first, target.second)));
    }
    EXPECT_EQ(socket->GetReceivePoints(), (QList<cAudioReceivePoint*>{mModel->GetUnassignedReceivePoint()}));
    EXPECT_EQ(BrokenInvariant(mModel.get()), "");
}

TEST_F(cPatchPointModelTest, TextsNothingHearsAreMadeWhenReadAndFollowEachName)
{
    Settle();
    cUINameColourManager* const names = cUIManagerHolder::Instance()->GetUINameColourManager();
    mModel->SetNameColourManager(names);
    // Setting the manager makes the points refresh their texts. Letting that finish first keeps a
    // late refresh from being taken for the effect of a new name.
    Settle();
    const sChannelStripKey key = cUINameColourManager::Key(INPUT_CHANNEL, 7);
    cAudioReceivePoint* const source = Receive(TARGET_INPUT_CHANNEL_SOURCE, 7);
    cAudioSendPoint* const direct = Send(SOURCE_INPUT_DIRECT_OUT, 7);
    // The first name comes back at the end, so a text kept from an earlier read and not made again
    // would be found out in either direction.
    for (const char* name : {"Tom", "Floor", "Tom"})
    {
        // Read before any event runs: nothing hears these points, so no refresh is queued for them.
        names->SetName(key, QString::fromLatin1(name));
        EXPECT_TRUE(source->GetDescription().contains(name)) << qPrintable(source->GetDescription());
        EXPECT_TRUE(source->GetParentBasedName().contains(name)) << qPrintable(source->GetParentBasedName());
        EXPECT_TRUE(direct->GetDescription().contains(name)) << qPrintable(direct->GetDescription());
        // The property is what QML reads, and it must give the same fresh text as the getter even
        // though no signal was sent.
        EXPECT_EQ(direct->property("description").toString(), direct->GetDescription());
    }
    // Once something hears the text, a change comes as the signal with the new text.
    QSignalSpy description(direct, &cAudioSendPoint::DescriptionChanged);
    names->SetName(key, QStringLiteral("Rack"));
    // The signal comes with an event and not from within SetName, so the test has to wait for it.
    ASSERT_TRUE(WaitUntil([&] { return description.count() == 1; }));
    EXPECT_TRUE(description[0][0].toString().contains("Rack"));
    // The name manager is the holder's and outlives the test, so the name is put back and the
    // points are detached for whichever test runs next.
    names->ResetName(key);
    mModel->SetNameColourManager(nullptr);
}

// A socket owning one receive point, under a name of its own.
class cTestSocket : public cAudioReceivePointParent
{
public:
    cTestSocket() : cAudioReceivePointParent(AUDIO_POINT_PARENT_SOCKET) {}
    // Releases the point while this class's GetSocketName is still in place, so the point is no
    // longer tied to the socket when the name goes.
    ~cTestSocket() override { ReleaseAllReceivePoints(); }
    void UpdateReceivePoint() override {}
    QString GetSocketName() const override { return QStringLiteral("Stage Left 4"); }
};

// The three texts of one point, and what QML reads of them.
struct sTexts
{
    QString mDescription;
    QString mShortDescription;
    QString mParentBasedName;
    // Lets a test compare all three texts at once. A mismatch then prints them together through
    // the stream operator below.
    bool operator==(const sTexts& other) const
    {
        return mDescription == other.mDescription && mShortDescription == other.mShortDescription &&
               mParentBasedName == other.mParentBasedName;
    }
};
template <class tPoint>
sTexts TextsOf(const tPoint* point)
{
    // Each read of the texts also checks that the properties agree with the getters. These are
    // EXPECT checks because an ASSERT returns without a value, which a function that returns the
    // texts cannot do.
    EXPECT_EQ(point->property("description").toString(), point->GetDescription());
    EXPECT_EQ(point->property("shortDescription").toString(), point->GetShortDescription());
    return {point->GetDescription(), point->GetShortDescription(), point->GetParentBasedName()};
}
// The test framework finds this operator by the type's namespace and uses it to print a failed
// comparison as readable text.
std::ostream& operator<<(std::ostream& stream, const sTexts& texts)
{
    return stream << "[" << qPrintable(texts.mDescription) << "|" << qPrintable(texts.mShortDescription) << "|"
                  << qPrintable(texts.mParentBasedName) << "]";
}

TEST_F(cPatchPointModelTest, PointsShowTheirTextsAndFollowANameTheEnginesServerSends)
{
    Settle();
    cUINameColourManager* const names = cUIManagerHolder::Instance()->GetUINameColourManager();
    // A message is sent to the engine's name server further down, and its answer has to travel
    // back, so the links must be up first.
    ASSERT_TRUE(WaitForLinks());
    const QString ip = cProjectUIUtility::GetChannelTypeShortName(INPUT_CHANNEL, false);
    const QString keyIp = cProjectUIUtility::GetChannelTypeShortName(INPUT_CHANNEL, true);
    const QString input = cProjectUIUtility::GetChannelTypeFullName(INPUT_CHANNEL, false);
    // Input pair 2 (inputs 4 and 5) is stereo.
    mModel->SetStereoQueries([](UBYTE pair) { return pair == 2; }, nullptr);
    struct sCase
    {
        const char* mWhat;
        std::function<sTexts()> mTexts;
        // The texts once names are there; "{N}" stands for input 5's name, "{M}" for input 6's.
        sTexts mNamed;
    };
    // Numbers in the calls count from 0 and most of those in the texts from 1: index 4 is input 5.
    // FX return 5 is the second output of unit 3, as 5 / 2 is 2 and 5 % 2 is 1. The rows without a
    // name in them show that the manager is needed for their long texts too.
    const sCase cases[] = {
        {"input 5's source", [&] { return TextsOf(Receive(TARGET_INPUT_CHANNEL_SOURCE, 4)); },
         {input + " Channel Source, {N} Left", "St " + ip + " 5 L", "{N} - " + keyIp}},
        {"input 6's insert B return", [&] { return TextsOf(Receive(TARGET_INPUT_INSERT_B_RETURN, 5)); },
         {input + " Insert Return B, {M} Right", ip + " InsB 6", "{M} - " + keyIp}},
        {"input 5's direct output", [&] { return TextsOf(Send(SOURCE_INPUT_DIRECT_OUT, 4)); },
         {ip + " Direct Output, {N} Left", "Dir Out 5", "Direct Out - {N}"}},
        {"local output 4", [&] { return TextsOf(Receive(TARGET_LOCAL_OUTPUT, 3)); },
         {"Local Output, 4", "Local Output 4", "Local Output, 4"}},
        {"FX unit 3's second output", [&] { return TextsOf(Send(SOURCE_FX_RETURN, 5)); },
         {"FX Unit 3, Output 2", "FX 3 Out 2", "FX - 3"}},
        {"local input 13", [&] { return TextsOf(Send(SOURCE_LOCAL_INPUT, 12)); },
         {"Local Input, Number: 12", "Local 13", "Local Input, Number: 12"}},
        {"the muted point", [&] { return TextsOf(mModel->GetMutedSendPoint()); },
         {"Unassigned", "Unassigned", "Unassigned"}},
        {"talkback", [&] { return TextsOf(Receive(31, 0)); }, {"Talkback", "Talkback", "Talkback"}},
    };
    QString other;
    // Works on a copy, so the table keeps its marks and can be filled in with another name later.
    // The second input's name is read through the reference at each call, which is why it may be
    // set after this function is made.
    const auto named = [&other](sTexts texts, const QString& name) {
        for (QString* text : {&texts.mDescription, &texts.mShortDescription, &texts.mParentBasedName})
        {
            text->replace("{N}", name).replace("{M}", other);
        }
        return texts;
    };
    const auto all = [&](const QString& name) {
        return std::all_of(std::begin(cases), std::end(cases),
                           [&](const sCase& row) { return row.mTexts() == named(row.mNamed, name); });
    };
    // Without the name and colour manager only the short forms, which need no names, are there.
    mModel->NewInputConfiguration();
    Settle();
    // Even texts that contain no name, such as talkback's, are empty without a manager. The short
    // forms are there already and are the same as they will be later.
    for (const sCase& row : cases)
    {
        EXPECT_EQ(row.mTexts(), (sTexts{QString(), row.mNamed.mShortDescription, QString()})) << row.mWhat;
    }
    // Given one, every point's long texts follow on the GUI thread with the names held there.
    mModel->SetNameColourManager(names);
    const QString held = names->GetName(cUINameColourManager::Key(INPUT_CHANNEL, 4));
    other = names->GetName(cUINameColourManager::Key(INPUT_CHANNEL, 5));
    // With an empty name the marks would be replaced by nothing, and the comparison would not show
    // whether a point uses the name at all.
    ASSERT_FALSE(held.isEmpty());
    // The result of the wait is left alone on purpose: if the texts do not all arrive, the loop
    // below names each row that differs.
    WaitUntil([&] { return all(held); });
    for (const sCase& row : cases)
    {
        EXPECT_EQ(row.mTexts(), named(row.mNamed, held)) << row.mWhat;
    }

    // The engine's input name server takes a new name from elsewhere and tells the touch screen.
    cAudioReceivePoint* const source = Receive(TARGET_INPUT_CHANNEL_SOURCE, 4);
    QSignalSpy description(source, &cAudioReceivePoint::DescriptionChanged);
    QSignalSpy parentName(source, &cAudioReceivePoint::ParentBasedNameChanged);
    QSignalSpy shortDescription(source, &cAudioReceivePoint::ShortDescriptionChanged);
    std::atomic<int> offThread{0};
    QObject::connect(source, &cAudioReceivePoint::DescriptionChanged, source, [&] {
        offThread += QThread::currentThread() != QCoreApplication::instance()->thread() ? 1 : 0;
    }, Qt::DirectConnection);
    {
        cJVNetMessage message;
        // The message carries a block of fixed length. The initialiser fills what follows the name
        // with zeros, so the whole array can be sent.
        const char name[cUINameColourManager::kNameMessageLength] = "Kick";
        message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(name), sizeof(name));
        // Held from looking up the server until the message is sent, so that the handle put into
        // the message still belongs to the server found.
        cSyscallMessagesPollLocker pollLock;
        const cNetObject* const server = FindLocal(kEngineNameColourManagers[0].mName);
        ASSERT_NE(server, nullptr);
        message.mConnectionId = kLocalConnection;
        message.mDestination = server->GetHandle();
        message.mSource = kNoHandle;
        // The offset from the base picks the channel: 4 is input 5, the one whose source the spies
        // are watching.
        message.mMethod = UWORD(PARAMETER_BASE + 4);
        SyscallSendMessage(message);
    }
    ASSERT_TRUE(WaitUntil([&] { return description.count() >= 1 && parentName.count() >= 1; }));
    // The wait above ends at the first signal. Settling gives a repeated one time to arrive before
    // the counts are required to be exactly one.
    Settle();
    EXPECT_EQ(description.count(), 1);
    EXPECT_EQ(parentName.count(), 1);
    EXPECT_EQ(description[0][0].toString(), input + " Channel Source, Kick Left");
    EXPECT_EQ(offThread.load(), 0);
    EXPECT_EQ(shortDescription.count(), 0) << "the short form has no name in it";
    // Input 6's row must keep its old name. Only the mark for input 5 is filled with the new one,
    // so a name that reached the wrong channel would show here.
    for (const sCase& row : cases)
    {
        EXPECT_EQ(row.mTexts(), named(row.mNamed, "Kick")) << row.mWhat;
    }
    // The input pair goes mono: the sides go with it.
    mModel->SetStereoQueries(nullptr, nullptr);
    // Changing the queries does not by itself refresh the texts; the points ask again when they
    // are told of a new input configuration.
    mModel->NewInputConfiguration();
    ASSERT_TRUE(WaitUntil([&] { return TextsOf(source).mShortDescription == ip + " 5"; }));
    EXPECT_EQ(TextsOf(source).mDescription, input + " Channel Source, Kick ");

    // Without the name and colour manager again the long texts are empty.
    mModel->SetNameColourManager(nullptr);
    ASSERT_TRUE(WaitUntil([&] { return TextsOf(source).mDescription.isEmpty(); }));
    EXPECT_EQ(TextsOf(Send(SOURCE_FX_RETURN, 5)), (sTexts{QString(), "FX 3 Out 2", QString()}));
}

TEST_F(cPatchPointModelTest, ASocketNamesItsPointsAndFedPointsAreJoined)
{
    Settle();
    mModel->SetNameColourManager(cUIManagerHolder::Instance()->GetUINameColourManager());
    cAudioReceivePoint* const output = Receive(TARGET_LOCAL_OUTPUT, 3);
    cAudioReceivePoint* const channel = Receive(TARGET_INPUT_CHANNEL_SOURCE, 0);
    // Both texts must be complete before the joined text is watched, or their first refresh would
    // add signals to the counts below.
    ASSERT_TRUE(WaitUntil([&] { return output->GetDescription() == "Local Output, 4" && !channel->GetDescription().isEmpty(); }));
    Settle();
    {
        // The block limits the socket's life. Its destructor releases output 4 at the closing
        // brace, and the wait after the block checks that the name falls back.
        cTestSocket socket;
        socket.ClaimChildTarget(TARGET_LOCAL_OUTPUT, 3, mModel, false);
        ASSERT_TRUE(WaitUntil([&] { return output->GetParentBasedName() == "Stage Left 4"; }));
        EXPECT_EQ(output->GetDescription(), "Local Output, 4");
    }
    ASSERT_TRUE(WaitUntil([&] { return output->GetParentBasedName() == "Local Output, 4"; }))
        << "a socket that goes takes its name with it";

    // A socket that feeds two targets lists them in display order; one that feeds none gives "Unassigned".
    cAudioSendPoint* const socket = Send(SOURCE_LOCAL_INPUT, 2);
    mModel->PerformTaskUnassignSendPoint(SOURCE_LOCAL_INPUT, 2);
    EXPECT_EQ(socket->GetConcatenatedReceivePointDescriptions(), "Unassigned");
    QSignalSpy joined(socket, &cAudioSendPoint::ConcatenatedReceivePointDescriptionsChanged);
    // The output is patched before the channel source, but the joined text must begin with the
    // channel source, as the list does.
    mModel->PerformTasks({mModel->CreateTaskSetTargetToHaveSource(TARGET_LOCAL_OUTPUT, 3, SOURCE_LOCAL_INPUT, 2),
                          mModel->CreateTaskSetTargetToHaveSource(TARGET_INPUT_CHANNEL_SOURCE, 0, SOURCE_LOCAL_INPUT, 2)});
    const QString expected = channel->GetDescription() + ";  Local Output, 4";
    EXPECT_EQ(socket->GetConcatenatedReceivePointDescriptions(), expected);
    // How many signals come is left open, but the last must carry the finished text. The check for
    // at least one also keeps the next line from reading an empty list.
    ASSERT_GE(joined.count(), 1);
    EXPECT_EQ(joined.last()[0].toString(), expected);
    // Of several fed points, the first in display order gives the name, which is the channel
    // source here.
    EXPECT_EQ(socket->GetReceivePointsParentBasedName(), channel->GetParentBasedName());
    EXPECT_EQ(output->GetSendPointsParentBasedName(), socket->GetParentBasedName());
    // The muted point feeds many targets, yet it gives one fixed word and not their joined
    // descriptions.
    EXPECT_EQ(mModel->GetMutedSendPoint()->GetConcatenatedReceivePointDescriptions(), "Muted");
    // A name change on the touch screen: the fed point's text follows, and the joined text once after it.
    joined.clear();
    cUIManagerHolder::Instance()->GetUINameColourManager()->SetName(cUINameColourManager::Key(INPUT_CHANNEL, 0),
                                                                     QStringLiteral("Snare"));
    ASSERT_TRUE(WaitUntil([&] { return !joined.isEmpty(); }));
    // One name change must give one joined text. Settling lets a second signal show itself before
    // the exact count.
    Settle();
    ASSERT_EQ(joined.count(), 1);
    EXPECT_EQ(joined[0][0].toString(), channel->GetDescription() + ";  Local Output, 4");
    EXPECT_TRUE(channel->GetDescription().contains("Snare"));
    mModel->SetNameColourManager(nullptr);
}
} // namespace
