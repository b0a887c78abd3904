// The touch screen's copy/paste/reset manager beside the surface's real
// copy/paste/reset manager: its links, the pending task's texts,
// notifications and widget signals, the action-done reports, the commands a
// touch queues and the tick sends (in order, later while the GUI thread holds
// the queue), queued signals reaching another thread, and bad input traced
// and dropped. Messages are delivered on the test's thread.
#include "Common/TouchScreen/UIManagers/NotificationPopupProxy.h"
#include "Common/TouchScreen/UIManagers/UICopyPasteResetManager.h"
#include "JVNet/Core/SystemBuilder.h"
#include "Surface/Core/CopyPasteReset/CopyPasteResetManager.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/QtTestHelpers.h"
#include "tests/Support/RecordedMessages.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>

#include <memory>
#include <thread>
#include <vector>
#include <chrono>

namespace
{
using tManager = cUICopyPasteResetManager;
using namespace nCopyPasteReset;

// Takes plain ints so that cases can pass enum values such as INPUT_CHANNEL directly. The number
// is narrowed to UBYTE, so keep it within 0 to 255, or the key no longer holds the number the test
// named.
sChannelStripKey Key(int type, int number)
{
    sChannelStripKey key;
    key.mChannelStripType = eChannelStripType(type);
    key.mChannelStripTypeNumber = UBYTE(number);
    return key;
}

// Opens the command queue's mutex to the tests, which hold it across a tick to play a busy GUI
// thread, or try it from a slot to learn whether the manager still has it.
class cHoldableManager : public tManager
{
public:
    using tManager::tManager;
    QMutex& CommandMutex() { return mCommandMutex; }
};

// Names the signals in the order they came.
class cSignalLog : public QObject
{
public:
    // Each connection has the log as its context object, so destroying the log cuts the
    // connections. A test can therefore make a fresh log per case on the same manager without
    // older ones still recording.
    explicit cSignalLog(tManager& manager)
    {
        // The bool and the task are written as numbers: a visible paste becomes "visible 1 2".
        connect(&manager, &tManager::CPRHighlightWidgetsVisible, this, [this](bool visible, eTask task) {
            mLog << QString("visible %1 %2").arg(visible).arg(int(task));
        });
        connect(&manager, &tManager::MostRecentCopiedTarget, this,
                [this](eTarget target) { mLog << QString("copied %1").arg(int(target)); });
        // HexArgb puts the alpha first: "#b277db6c" is alpha b2 on the colour 77db6c. A plain
        // name() would drop the alpha and miss a change of transparency.
        connect(&manager, &tManager::UpdateWidgetColour, this,
                [this](QColor colour) { mLog << QString("colour %1").arg(colour.name(QColor::HexArgb)); });
        connect(&manager, &tManager::UpdateWidgetIcon, this, [this](QString icon) { mLog << "icon " + icon; });
        connect(&manager, &tManager::UpdateWidgetText, this, [this](QString text) { mLog << "text " + text; });
    }
    QStringList mLog;
};

class cUICopyPasteResetManagerTest : public cRegistryWithBuilderFixture
{
protected:
    // The order matters: the Qt application and the registry come first, then both managers, then
    // the recorder under the interpreter's name, so that the links have their far ends when
    // MakeLinks runs. The request watcher subscribes by hand afterwards.
    void SetUp() override
    {
        EnsureQtApplication("UICopyPasteResetManagerTest");
        cRegistryWithBuilderFixture::SetUp();
        gSystemBuilder->SetRetryTimeLimit(0);
        {
            // Creation happens under the message poll lock, in a scope of its own so that the lock
            // is released again before MakeLinks starts delivering.
            cSyscallMessagesPollLocker pollLock;
            mSurface = std::make_unique<cCopyPasteResetManager>();
            mManager = std::make_unique<cHoldableManager>(tManager::kName, &mPopups, "");
        }
        // The switch interpreter's stand-in, and the surface manager's requests seen from outside.
        mInterpreter = MakeRecorder(tManager::kSwitchInterpreterName, 0x18);
        MakeLinks();
        mRequests = MakeRecorder("Request Watcher");
        // Relies on the copy, paste and reset parameters having consecutive method numbers, 0x1003
        // to 0x1005. Each is subscribed under its own number, so a test can tell the three
        // requests apart by method.
        for (UWORD method = tManager::COPY_PARAMETER; method <= tManager::RESET_PARAMETER; ++method)
        {
            Subscribe(*mManager, kLocalConnection, mRequests->GetHandle(), method, method);
        }
        // Drops whatever was traced while starting up, so that a test's error counts begin at
        // zero.
        mErrors.Take();
    }
    // Undoes SetUp from the inside out: the drivers go before the manager that owns them, both
    // managers go under the poll lock, then the recorders, and the base fixture is torn down last,
    // when no object of this test is left.
    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mManager->DestroyDrivers();
            mManager.reset();
            mSurface.reset();
        }
        mRequests.reset();
        mInterpreter.reset();
        cRegistryWithBuilderFixture::TearDown();
    }
    // Delivers messages until the system builder is neither busy nor has anything queued. The
    // bound of 100000 rounds turns a link that never completes into a failing test instead of a
    // hang, and the final delivery hands over what the last step left behind.
    static void MakeLinks()
    {
        for (int i = 0; i < 100000 && (gSystemBuilder->IsBusy() || gSystemBuilder->GetQueued() != 0); ++i)
        {
            DeliverAll();
        }
        DeliverAll();
    }
    // Each round ticks and then delivers, so a request sent by one tick has reached its receivers
    // before the next. Qt's event loop runs once, after the last round, so anything queued through
    // it is seen only then.
    static void Ticks(int count = 1)
    {
        for (int tick = 0; tick < count; ++tick)
        {
            Tick();
            DeliverAll();
        }
        QCoreApplication::processEvents();
    }
    // Delivers one message as if the switch interpreter had sent it, then runs the Qt events, so
    // signals have arrived by the time the caller checks its spies.
    void ToManager(UWORD method, const QByteArray& data)
    {
        Deliver(kLocalConnection, mInterpreter->GetHandle(), mManager->GetHandle(), method, data);
        QCoreApplication::processEvents();
    }
    // The message is a single byte holding the task: Pending(RESET_TASK) sends 3.
    void Pending(eTask task) { ToManager(tManager::PENDING_TASK_PARAMETER, Bytes({int(task)})); }

    // Declared before mManager because the manager is given its address: members are destroyed in
    // reverse order, so the proxy outlives the manager even if TearDown did not reset it.
    cNotificationPopupProxy mPopups;
    std::unique_ptr<cCopyPasteResetManager> mSurface;
    std::unique_ptr<cHoldableManager> mManager;
    std::unique_ptr<cRecordingObject> mInterpreter;
    std::unique_ptr<cRecordingObject> mRequests;
};

TEST_F(cUICopyPasteResetManagerTest, ACopyReachesTheSurfaceAndItsReportComesBack)
{
    QSignalSpy status(mManager.get(), &tManager::StatusStringChanged);
    QSignalSpy shown(&mPopups, &cNotificationPopupProxy::showMessageSignal);
    Pending(COPY_TASK);
    // Setting the pending task has itself emitted "Copy..." and shown a notification. Both spies
    // are emptied so that what they hold later comes from the click and its report.
    status.clear();
    shown.clear();
    // The surface's manager finishes the copy (no engine object holds a gate here) and reports it.
    mManager->TargetClicked(GATE_TARGET, Key(INPUT_CHANNEL, 4));
    EXPECT_TRUE(DataOf(TakeParameters(*mRequests), tManager::COPY_PARAMETER).empty()) << "nothing before the tick";
    Ticks(3);
    // The test does not fix how many ticks the surface needs to finish, so it goes on until a
    // status text arrives. After 1000 further ticks it gives up and the assertion below fails.
    for (int i = 0; i < 1000 && status.isEmpty(); ++i)
    {
        Ticks();
    }
    ASSERT_FALSE(status.isEmpty());
    EXPECT_EQ(status.last().at(0).toString(), "Copied Gate");
    EXPECT_EQ(mManager->GetMostRecentlyCopiedTarget(), GATE_TARGET);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last().at(1).toInt(), 3);
}

TEST_F(cUICopyPasteResetManagerTest, TouchesGoOutOnTheTickInOrderByteForByte)
{
    QSignalSpy active(mManager.get(), &tManager::CurrentActiveTarget);
    mManager->TargetClicked(GATE_TARGET, Key(INPUT_CHANNEL, 1));
    Ticks();
    // The task is taken from the manager's pending state, not from the click, so a touch without a
    // pending task is dropped at once: it is neither sent nor announced, and it does not wait for
    // a later task.
    EXPECT_TRUE(TakeParameters(*mRequests).empty()) << "no task pending, nothing sent";
    EXPECT_TRUE(active.isEmpty());

    struct sCase
    {
        eTask mTask;
        UWORD mMethod;
    };
    // The task chooses the method: copy goes out as 0x1003, paste as 0x1004 and reset as 0x1005.
    // The numbers are written out here so that a change of the constants shows up as a failure.
    for (const sCase& item : {sCase{COPY_TASK, 0x1003}, sCase{PASTE_TASK, 0x1004}, sCase{RESET_TASK, 0x1005}})
    {
        SCOPED_TRACE(int(item.mTask));
        Pending(item.mTask);
        // Empties the watcher and the spy after the task change and the previous round, so that
        // the indexes used below start at this round's first click.
        TakeParameters(*mRequests);
        active.clear();
        mManager->TargetClicked(COMPRESSOR_TARGET, Key(INPUT_CHANNEL, 7));
        mManager->TargetClicked(HPF_TARGET, Key(MONO_GROUP_CHANNEL, 2));
        {
            // The GUI thread holds the queue: the tick leaves it for later.
            QMutexLocker held(&mManager->CommandMutex());
            // The tick runs on the very thread that holds the mutex, so it gets through only
            // because the manager tries the lock and gives up. A blocking lock would hang here.
            // The two commands must stay queued meanwhile.
            Ticks();
            EXPECT_TRUE(TakeParameters(*mRequests).empty());
        }
        Ticks();
        const std::vector<QByteArray> sent = DataOf(TakeParameters(*mRequests), item.mMethod);
        ASSERT_EQ(sent.size(), 2u);
        // Three bytes: target, strip type, strip number. The task is not among them because the
        // method number already tells it.
        EXPECT_EQ(sent[0], Bytes({COMPRESSOR_TARGET, INPUT_CHANNEL, 7}));
        EXPECT_EQ(sent[1], Bytes({HPF_TARGET, MONO_GROUP_CHANNEL, 2}));
        // Then the surface's reports of them.
        ASSERT_GE(active.size(), 2);
        // The first two announcements are those made on sending, in click order. The surface's
        // reports may add more behind them, which is why the size is checked as at least 2.
        EXPECT_EQ(active[0].at(0).value<eTarget>(), COMPRESSOR_TARGET);
        EXPECT_EQ(active[1].at(0).value<eTarget>(), HPF_TARGET);
        Ticks();
        EXPECT_TRUE(TakeParameters(*mRequests).empty()) << "each command once";
    }
}

TEST_F(cUICopyPasteResetManagerTest, TheTickAnnouncesItsCommandsWithTheQueueLetGo)
{
    // A receiver told at once may touch another target: the queue is free for it by then, and its
    // command goes out on the next tick.
    Pending(PASTE_TASK);
    TakeParameters(*mRequests);
    std::vector<bool> queueFree;
    QObject receiver;
    QObject::connect(mManager.get(), &tManager::CurrentActiveTarget, &receiver,
                     [&](eTarget target, sChannelStripKey) {
                         // QMutex is not recursive, so trying it on the thread that already holds
                         // it fails. A false here therefore means the signal was emitted with the
                         // queue still locked, where a TargetClicked from the slot would deadlock.
                         const bool free = mManager->CommandMutex().tryLock();
                         queueFree.push_back(free);
                         if (free)
                         {
                             mManager->CommandMutex().unlock();
                         }
                         // Reacts to the gate alone. Without that condition the announcement of
                         // the HPF command would queue another HPF command, and so on with each
                         // tick.
                         if (free && target == GATE_TARGET)
                         {
                             mManager->TargetClicked(HPF_TARGET, Key(INPUT_CHANNEL, 2));
                         }
                     },
                     Qt::DirectConnection);
    // The first tick sends the gate and, from inside its announcement, the slot queues the HPF.
    // The second tick sends that one, which gives the two requests checked below in this order.
    mManager->TargetClicked(GATE_TARGET, Key(INPUT_CHANNEL, 1));
    Ticks();
    Ticks();
    const std::vector<QByteArray> sent = DataOf(TakeParameters(*mRequests), 0x1004);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], Bytes({GATE_TARGET, INPUT_CHANNEL, 1}));
    EXPECT_EQ(sent[1], Bytes({HPF_TARGET, INPUT_CHANNEL, 2}));
    // Guards the loop below, which would pass without checking anything if the slot had never run.
    ASSERT_FALSE(queueFree.empty());
    for (const bool free : queueFree)
    {
        EXPECT_TRUE(free);
    }
}

TEST_F(cUICopyPasteResetManagerTest, ThePendingTaskDrivesTextsNotificationsAndWidgets)
{
    struct sCase
    {
        eTask mTask;
        QString mText;
        QStringList mSignals;
    };
    // The signals are listed in the order they must come. Only the paste row has a "copied" entry:
    // it repeats the target recorded by the copy report below (the gate, 21) after the widgets are
    // made visible. The NO_TASK row clears everything: hidden, fully transparent colour, empty
    // icon and text.
    const sCase cases[] = {
        {COPY_TASK, "Copy...", {"visible 1 1", "colour #b277db6c", "icon COPY_INDICATOR_ICON", "text Copy"}},
        {PASTE_TASK,
         "Paste...",
         {"visible 1 2", "copied 21", "colour #b200aeef", "icon PASTE_INDICATOR_ICON", "text Paste"}},
        {RESET_TASK, "Reset...", {"visible 1 3", "colour #b2ff624f", "icon RESET_INDICATOR_ICON", "text Reset"}},
        {NO_TASK, "", {"visible 0 0", "colour #00000000", "icon ", "text "}},
    };
    // A copied gate, for the paste's narrowing.
    ToManager(tManager::ACTION_DONE_PARAMETER, Bytes({COPY_TASK, GATE_TARGET, INPUT_CHANNEL, 3}));
    for (const sCase& item : cases)
    {
        // The second pass sends the same task again. TaskPendingChanged must stay silent then,
        // while the status text, the notification and the widget signals are repeated in full. The
        // spies and the log are made inside the loop so that each pass counts from zero.
        for (int repeat = 0; repeat < 2; ++repeat)
        {
            SCOPED_TRACE(QString("task %1 repeat %2").arg(int(item.mTask)).arg(repeat).toStdString());
            cSignalLog log(*mManager);
            QSignalSpy changed(mManager.get(), &tManager::TaskPendingChanged);
            QSignalSpy status(mManager.get(), &tManager::StatusStringChanged);
            QSignalSpy shown(&mPopups, &cNotificationPopupProxy::showMessageSignal);
            QSignalSpy hidden(&mPopups, &cNotificationPopupProxy::hideMessageSignal);
            Pending(item.mTask);
            EXPECT_EQ(changed.size(), repeat == 0 ? 1 : 0) << "a repeat changes nothing";
            EXPECT_EQ(mManager->GetPendingTask(), item.mTask);
            ASSERT_EQ(status.size(), 1);
            EXPECT_EQ(status[0].at(0).toString(), item.mText);
            if (item.mTask == NO_TASK)
            {
                EXPECT_TRUE(shown.isEmpty());
                ASSERT_EQ(hidden.size(), 1);
                // The first argument of the hide is the same 3 that a show carries as its second,
                // so the hide addresses the notification the earlier tasks raised.
                EXPECT_EQ(hidden[0].at(0).toInt(), 3);
                EXPECT_EQ(hidden[0].at(1).toInt(), 0);
            }
            else
            {
                ASSERT_EQ(shown.size(), 1);
                EXPECT_EQ(shown[0].at(0).toString(), item.mText);
                EXPECT_EQ(shown[0].at(1).toInt(), 3);
                EXPECT_TRUE(hidden.isEmpty());
            }
            EXPECT_EQ(log.mLog, item.mSignals);
        }
    }
}

TEST_F(cUICopyPasteResetManagerTest, StatusAndActionDoneTextsFollowTheSuppression)
{
    QSignalSpy status(mManager.get(), &tManager::StatusStringChanged);
    QSignalSpy active(mManager.get(), &tManager::CurrentActiveTarget);
    // Before any pending-task message a failure shows; a success status never does.
    struct sStatus
    {
        eStatus mStatus;
        QString mText;
    };
    for (const sStatus& item : {sStatus{CANNOT_COPY_STATUS, "Cannot copy this!"},
                                sStatus{CANNOT_PASTE_STATUS, "Cannot paste here!"},
                                sStatus{CANNOT_RESET_STATUS, "Cannot reset this!"}, sStatus{COPIED_STATUS, ""},
                                sStatus{PASTED_STATUS, ""}, sStatus{RESET_STATUS, ""}})
    {
        status.clear();
        ToManager(tManager::STATUS_PARAMETER, Bytes({int(item.mStatus)}));
        // No signal counts as an empty text here, so the three success rows match when nothing is
        // emitted.
        EXPECT_EQ(status.isEmpty() ? QString() : status[0].at(0).toString(), item.mText) << int(item.mStatus);
    }
    struct sDone
    {
        eTask mTask;
        eTarget mTarget;
        QString mText;
    };
    // A pending task lets the action-done texts through. It need not be the task reported: with a
    // paste pending, the copy, paste and reset reports below each give their text.
    Pending(PASTE_TASK);
    // The text names the target for the user, not the enum value: the gain target of band 12 reads
    // "NEQ Band 12", without the gain.
    for (const sDone& item : {sDone{COPY_TASK, GATE_TARGET, "Copied Gate"},
                              sDone{PASTE_TASK, METERING_BALLISTICS_TARGET, "Pasted Metering Ballistics"},
                              sDone{RESET_TASK, NEQ12_BAND_12_GAIN_TARGET, "Reset NEQ Band 12"}})
    {
        status.clear();
        active.clear();
        // Four bytes: task, target, strip type, strip number. The last two come back as the key in
        // the second argument of CurrentActiveTarget.
        ToManager(tManager::ACTION_DONE_PARAMETER, Bytes({int(item.mTask), int(item.mTarget), MONO_GROUP_CHANNEL, 9}));
        ASSERT_EQ(status.size(), 1);
        EXPECT_EQ(status[0].at(0).toString(), item.mText);
        ASSERT_EQ(active.size(), 1);
        EXPECT_TRUE(IsSameStripKey(active[0].at(1).value<sChannelStripKey>(), Key(MONO_GROUP_CHANNEL, 9)));
    }
    // The paste and reset reports came after the copy and named other targets, yet the gate is
    // still the recorded one.
    EXPECT_EQ(mManager->GetMostRecentlyCopiedTarget(), GATE_TARGET) << "only a copy records its target";
    // With no task pending: no text, but the copy is recorded and the target made active.
    Pending(NO_TASK);
    // Pending(NO_TASK) emits an empty status text of its own, which must not count against the
    // check that no text follows.
    status.clear();
    active.clear();
    ToManager(tManager::ACTION_DONE_PARAMETER, Bytes({COPY_TASK, COMPRESSOR_TARGET, INPUT_CHANNEL, 1}));
    // The same kind of failure status was shown at the start of this test. Once NO_TASK has been
    // received it is suppressed, so "no message yet" and "no task" are different states.
    ToManager(tManager::STATUS_PARAMETER, Bytes({CANNOT_PASTE_STATUS}));
    EXPECT_TRUE(status.isEmpty());
    EXPECT_EQ(active.size(), 1);
    EXPECT_EQ(mManager->GetMostRecentlyCopiedTarget(), COMPRESSOR_TARGET);
}

TEST_F(cUICopyPasteResetManagerTest, BadInputIsTracedAndNothingIsStoredOrSent)
{
    // Gives the manager known values, copy pending and gate copied, so that the checks after the
    // bad messages can tell "unchanged" from "reset to a default".
    Pending(COPY_TASK);
    ToManager(tManager::ACTION_DONE_PARAMETER, Bytes({COPY_TASK, GATE_TARGET, INPUT_CHANNEL, 1}));
    mErrors.Take();
    QSignalSpy status(mManager.get(), &tManager::StatusStringChanged);
    QSignalSpy active(mManager.get(), &tManager::CurrentActiveTarget);
    QSignalSpy changed(mManager.get(), &tManager::TaskPendingChanged);
    struct sCase
    {
        UWORD mMethod;
        QByteArray mData;
        const char* mTrace;
    };
    // Covers both kinds of bad data, too short and out of range. NO_TASK (0) is a valid pending
    // task but not a valid finished one, hence the row with task 0 on target 19. The byte 0xFF
    // must be traced as 255, so it is read as unsigned.
    const sCase cases[] = {
        {tManager::STATUS_PARAMETER, QByteArray(), "0x1000 of 0 bytes, 1 needed"},
        {tManager::STATUS_PARAMETER, Bytes({6}), "unknown status 6"},
        {tManager::PENDING_TASK_PARAMETER, QByteArray(), "0x1001 of 0 bytes, 1 needed"},
        {tManager::PENDING_TASK_PARAMETER, Bytes({4}), "unknown pending task 4"},
        {tManager::PENDING_TASK_PARAMETER, Bytes({0xFF}), "unknown pending task 255"},
        {tManager::ACTION_DONE_PARAMETER, Bytes({COPY_TASK, HPF_TARGET, INPUT_CHANNEL}), "3 bytes, 4 needed"},
        {tManager::ACTION_DONE_PARAMETER, Bytes({COPY_TASK, 0, INPUT_CHANNEL, 1}), "task 1 on target 0"},
        {tManager::ACTION_DONE_PARAMETER, Bytes({COPY_TASK, 51, INPUT_CHANNEL, 1}), "task 1 on target 51"},
        {tManager::ACTION_DONE_PARAMETER, Bytes({0, HPF_TARGET, INPUT_CHANNEL, 1}), "task 0 on target 19"},
        {tManager::ACTION_DONE_PARAMETER, Bytes({4, HPF_TARGET, INPUT_CHANNEL, 1}), "task 4 on target 19"},
    };
    for (const sCase& item : cases)
    {
        SCOPED_TRACE(item.mTrace);
        ToManager(item.mMethod, item.mData);
        // Exactly one trace per message. Take() in the failure text runs only when the check
        // fails, so the errors are emptied separately for the next row.
        EXPECT_EQ(mErrors.Count(item.mTrace), 1) << mErrors.Take();
        mErrors.Take();
    }
    EXPECT_TRUE(status.isEmpty());
    EXPECT_TRUE(active.isEmpty());
    EXPECT_TRUE(changed.isEmpty());
    EXPECT_EQ(mManager->GetPendingTask(), COPY_TASK);
    EXPECT_EQ(mManager->GetMostRecentlyCopiedTarget(), GATE_TARGET);
    // Unknown targets and tasks from the screen queue nothing.
    mManager->TargetClicked(NO_TARGET, Key(INPUT_CHANNEL, 1));
    // COPY_TASK is still pending, so it is the target check that refuses these clicks, not a
    // missing task. The two PerformCommand calls do the reverse: a valid target with a task
    // outside copy, paste and reset.
    mManager->TargetClicked(eTarget(51), Key(INPUT_CHANNEL, 1));
    mManager->PerformCommand(sUICopyPasteResetCommand{NO_TASK, GATE_TARGET, Key(INPUT_CHANNEL, 1)});
    mManager->PerformCommand(sUICopyPasteResetCommand{eTask(4), GATE_TARGET, Key(INPUT_CHANNEL, 1)});
    EXPECT_EQ(mErrors.Count("Unknown target"), 2);
    EXPECT_EQ(mErrors.Count("is not a valid task"), 2);
    Ticks();
    EXPECT_TRUE(TakeParameters(*mRequests).empty());
    EXPECT_TRUE(active.isEmpty());
    // Method 0 and an empty name are the answers for "no such task" and "no such target".
    EXPECT_EQ(tManager::GetMethodFromTask(NO_TASK), 0);
    EXPECT_TRUE(tManager::GetTargetName(NO_TARGET).isEmpty());
}

TEST_F(cUICopyPasteResetManagerTest, SignalsFromTheMessageThreadReachTheGuiThreadQueued)
{
    // The receiver lives on this (GUI) thread; the message arrives on another.
    QObject receiver;
    std::vector<int> tasks;
    std::vector<int> targets;
    // The receiver is the context object, so Qt compares its thread with the emitting one at each
    // emission and queues the call when they differ. Without a context the lambda would run
    // directly on the message thread.
    QObject::connect(mManager.get(), &tManager::TaskPendingChanged, &receiver,
                     [&](eTask task) { tasks.push_back(int(task)); });
    QObject::connect(mManager.get(), &tManager::CurrentActiveTarget, &receiver,
                     [&](eTarget target, sChannelStripKey) { targets.push_back(int(target)); });
    // Plays the message thread: it holds the poll lock while it hands both messages to the
    // manager, and emits the signals from there.
    std::thread messages([this] {
        cSyscallMessagesPollLocker pollLock;
        cJVNetMessage pending = MakeMessage(kLocalConnection, mInterpreter->GetHandle(), mManager->GetHandle(),
                                            tManager::PENDING_TASK_PARAMETER, Bytes({RESET_TASK}));
        mManager->EntrypointMessage(pending);
        cJVNetMessage done = MakeMessage(kLocalConnection, mInterpreter->GetHandle(), mManager->GetHandle(),
                                         tManager::ACTION_DONE_PARAMETER, Bytes({RESET_TASK, GATE_TARGET, 1, 1}));
        mManager->EntrypointMessage(done);
    });
    // Joining first means the vectors are read with no other thread running. This thread has not
    // processed events since, so both must still be empty if the calls were queued.
    messages.join();
    EXPECT_TRUE(tasks.empty()) << "nothing runs on the message thread";
    QElapsedTimer waited;
    waited.start();
    // Waits for the target, which belongs to the second message. Qt keeps the order of events
    // posted to one receiver, so the task has arrived by then too. The limit of five seconds ends
    // the wait if a signal is lost.
    while (targets.empty() && waited.elapsed() < 5000)
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(tasks, std::vector<int>{RESET_TASK});
    EXPECT_EQ(targets, std::vector<int>{GATE_TARGET});
    // Queued arguments are copied through Qt's meta-type system, so eTask, eTarget and
    // sChannelStripKey must be known to it, or the signal cannot be queued.
    EXPECT_EQ(mErrors.Count("QMetaType"), 0);
}
} // namespace
