// The notification area's back ends of both screens over one real notification proxy: which
// screen a timed note reaches, its time, single-instance notes and the oldest going when too many
// stand, the standing messages by priority and their hides, bad screens and priorities traced once
// and shown on both screens, a new proxy taking the old one's place, and the icons' requests.
#include "TouchScreen/Core/NotificationAreaBackend.h"

#include "Common/TouchScreen/UIManagers/NotificationPopupProxy.h"
#include "TouchScreen/Core/Screen.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <memory>

namespace
{
void EnsureApplication()
{
    if (QCoreApplication::instance() == nullptr)
    {
        // QCoreApplication keeps a reference to argc and uses argv for as long as it lives, so
        // these must be static and not locals that end with the call.
        static int argc = 1;
        static char name[] = "OstrandNotificationAreaTest";
        static char* argv[] = {name, nullptr};
        // The object stays until the process ends, as the tests after the first one share it.
        new QCoreApplication(argc, argv);
    }
}

// Both screens' back ends listen to one proxy, so each signal is heard at least twice; that is why
// the tests insist on a single trace. Signals are emitted on the proxy directly and take effect
// before emit returns, unless a time is involved.
class cNotificationAreaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureApplication();
        cEventLoggerInterface::SetInstance(&mLogger);
        mLeft.Attach(&mProxy);
        mRight.Attach(&mProxy);
    }
    // Runs before the members are destroyed, so the global pointer never refers to a logger that
    // has gone.
    void TearDown() override { cEventLoggerInterface::SetInstance(nullptr); }

    cRecordingEventLogger mLogger;
    // Declared before the back ends and therefore destroyed after them, so the proxy outlives
    // those attached to it.
    cNotificationPopupProxy mProxy;
    cNotificationAreaBackend mLeft{nTouchScreen::Left, nullptr};
    cNotificationAreaBackend mRight{nTouchScreen::Right, nullptr};
};

TEST_F(cNotificationAreaTest, ATimedNoteReachesItsScreenOrBothAndAnUnknownScreenIsTracedOnceAndShownOnBoth)
{
    // Neither left nor right: it shows how a back end for another screen picks its notes.
    cNotificationAreaBackend other(nTouchScreen::Other, nullptr);
    other.Attach(&mProxy);
    const struct
    {
        int mScreen;
        bool mLeft;
        bool mRight;
        // Counted over all three back ends together, each of which hears the signal.
        int mTraces;
    } cases[] = {
        {cNotificationPopupProxy::Left, true, false, 0},
        {cNotificationPopupProxy::Right, false, true, 0},
        {cNotificationPopupProxy::Both, true, true, 0},
        {3, true, true, 1},
        {-1, true, true, 1},
    };
    for (const auto& each : cases)
    {
        SCOPED_TRACE(each.mScreen);
        // Each case counts its own traces only.
        mLogger.Clear();
        // The text differs per case because earlier notes, shown for 5000 ms, still stand below.
        // Comparing the newest one tells whether this case's note arrived, and value(0) gives an
        // empty string when there is none.
        const QString text = QStringLiteral("Note for %1").arg(each.mScreen);
        emit mProxy.newTimedPopup(text, 5000, 0, each.mScreen);
        EXPECT_EQ(mLeft.GetTimedNotes().value(0) == text, each.mLeft);
        EXPECT_EQ(mRight.GetTimedNotes().value(0) == text, each.mRight);
        // A screen that is not the left one counts as the right one.
        EXPECT_EQ(other.GetTimedNotes().value(0) == text, each.mRight);
        EXPECT_EQ(mLogger.CountErrors(QStringLiteral("Notification \"%1\" for unknown screen %2: shown on both screens")
                                          .arg(text)
                                          .arg(each.mScreen)
                                          .toStdString()),
                  each.mTraces);
    }
}

// An id of 0 marks an ordinary note, and several of those stand side by side; here 7 is the id
// that allows only one note at a time.
TEST_F(cNotificationAreaTest, NotesStackNewestFirstForTheirTimeAndASingleInstanceNoteTakesItsOldPlace)
{
    QSignalSpy changed(&mLeft, &cNotificationAreaBackend::timedNotesChanged);
    emit mProxy.newTimedPopup(QStringLiteral("Long"), 60000, 0, cNotificationPopupProxy::Left);
    emit mProxy.newTimedPopup(QStringLiteral("Denied"), 60000, 7, cNotificationPopupProxy::Left);
    emit mProxy.newTimedPopup(QStringLiteral("Short"), 50, 0, cNotificationPopupProxy::Left);
    EXPECT_EQ(mLeft.GetTimedNotes(), QStringList({"Short", "Denied", "Long"}));
    // The same id again: one note of it, the newest.
    emit mProxy.newTimedPopup(QStringLiteral("Denied again"), 60000, 7, cNotificationPopupProxy::Left);
    EXPECT_EQ(mLeft.GetTimedNotes(), QStringList({"Denied again", "Short", "Long"}));
    // Four notes, four signals: replacing the note with id 7 is reported as one change, not as a
    // removal and an addition.
    EXPECT_EQ(changed.count(), 4);

    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(WaitUntil([&] { return mLeft.GetTimedNotes().size() == 2; }));
    // The bound is below the note's 50 ms because the clock starts a little after the note and
    // Qt's default timers may fire slightly early.
    EXPECT_GE(clock.elapsed(), 40);
    EXPECT_EQ(mLeft.GetTimedNotes(), QStringList({"Denied again", "Long"}));

    // Beyond the most that stand, the oldest goes.
    emit mProxy.newTimedPopup(QStringLiteral("Third"), 60000, 0, cNotificationPopupProxy::Left);
    // "Third" fills the list to three, so this note pushes out "Long", although its 60000 ms are
    // far from over.
    emit mProxy.newTimedPopup(QStringLiteral("Fourth"), 60000, 0, cNotificationPopupProxy::Left);
    EXPECT_EQ(mLeft.GetTimedNotes(), QStringList({"Fourth", "Third", "Denied again"}));
    EXPECT_EQ(cNotificationAreaBackend::kMaxTimedNotes, 3);
}

TEST_F(cNotificationAreaTest, ANoteWithoutTextOrTimeIsTracedOnceAndOneWithoutTimeStaysTheDefaultTime)
{
    // Sent to both screens, so that two back ends reject the same note and still only one trace
    // appears.
    emit mProxy.newTimedPopup(QString(), 1000, 0, cNotificationPopupProxy::Both);
    EXPECT_TRUE(mLeft.GetTimedNotes().isEmpty());
    EXPECT_TRUE(mRight.GetTimedNotes().isEmpty());
    EXPECT_EQ(mLogger.CountErrors("Empty timed notification ignored"), 1);

    emit mProxy.newTimedPopup(QStringLiteral("No time"), 0, 0, cNotificationPopupProxy::Both);
    EXPECT_EQ(mLeft.GetTimedNotes(), QStringList({"No time"}));
    EXPECT_EQ(mRight.GetTimedNotes(), QStringList({"No time"}));
    // The default time is checked through the trace alone; the test does not wait for the note to
    // go.
    EXPECT_EQ(mLogger.CountErrors("Notification \"No time\" given 0 ms: shown for 2000 ms"), 1);
}

TEST_F(cNotificationAreaTest, TheHighestStandingMessageShowsOnBothScreensUntilItsPriorityIsHidden)
{
    // Watches one screen only, so the counts below are per back end and not the sum of both.
    QSignalSpy changed(&mRight, &cNotificationAreaBackend::messageChanged);
    emit mProxy.showMessageSignal(QStringLiteral("PAFL: Input 1"), cNotificationPopupProxy::StatePriority);
    // A higher priority covers the lower message without discarding it, which is what lets it come
    // back further down.
    emit mProxy.showMessageSignal(QStringLiteral("Copied Gate"), cNotificationPopupProxy::TaskPriority);
    for (const cNotificationAreaBackend* area : {&mLeft, &mRight})
    {
        EXPECT_EQ(area->GetMessage(), QStringLiteral("Copied Gate"));
        EXPECT_EQ(area->GetMessagePriority(), 3);
    }
    // The same message again changes nothing.
    emit mProxy.showMessageSignal(QStringLiteral("Copied Gate"), cNotificationPopupProxy::TaskPriority);
    // Two changes so far: the state message, then the task message over it.
    EXPECT_EQ(changed.count(), 2);
    // A hide of a priority with no message, and of a lower one, leaves the message shown.
    emit mProxy.hideMessageSignal(cNotificationPopupProxy::NoticePriority, 0);
    EXPECT_EQ(mRight.GetMessage(), QStringLiteral("Copied Gate"));
    EXPECT_EQ(changed.count(), 2);
    // Hiding the shown priority uncovers the state message that was kept underneath.
    emit mProxy.hideMessageSignal(cNotificationPopupProxy::TaskPriority, 0);
    EXPECT_EQ(mRight.GetMessage(), QStringLiteral("PAFL: Input 1"));
    EXPECT_EQ(mRight.GetMessagePriority(), 1);
    // An empty text takes its priority's message away.
    emit mProxy.showMessageSignal(QString(), cNotificationPopupProxy::StatePriority);
    EXPECT_EQ(mRight.GetMessage(), QString());
    // Priority 0 means that no message stands.
    EXPECT_EQ(mRight.GetMessagePriority(), 0);
    EXPECT_EQ(mLogger.ErrorCount(), 0u);
}

TEST_F(cNotificationAreaTest, AHideWithATimeWaitsForItAndAMessageShownAgainMeanwhileStays)
{
    emit mProxy.showMessageSignal(QStringLiteral("Touch highlighted area to listen..."),
                                  cNotificationPopupProxy::TaskPriority);
    emit mProxy.hideMessageSignal(cNotificationPopupProxy::TaskPriority, 40);
    // Read right after the hide was asked for, so its 40 ms are still running.
    EXPECT_EQ(mLeft.GetMessage(), QStringLiteral("Touch highlighted area to listen..."));
    ASSERT_TRUE(WaitUntil([&] { return mLeft.GetMessage().isEmpty(); }));
    EXPECT_TRUE(mRight.GetMessage().isEmpty());

    emit mProxy.showMessageSignal(QStringLiteral("First"), cNotificationPopupProxy::TaskPriority);
    emit mProxy.hideMessageSignal(cNotificationPopupProxy::TaskPriority, 40);
    // Showing a message of the same priority cancels the hide still waiting for it; otherwise the
    // 40 ms asked for "First" would take "Second" away.
    emit mProxy.showMessageSignal(QStringLiteral("Second"), cNotificationPopupProxy::TaskPriority);
    // A later hide of another priority, with a longer time: once it has come, so has the first one's.
    emit mProxy.showMessageSignal(QStringLiteral("Low"), cNotificationPopupProxy::StatePriority);
    emit mProxy.hideMessageSignal(cNotificationPopupProxy::StatePriority, 120);
    // Created after all the immediate changes, so only a hide that comes by its timer can raise
    // this count.
    QSignalSpy changed(&mLeft, &cNotificationAreaBackend::messageChanged);
    ASSERT_TRUE(WaitUntil([&] { return changed.count() > 0; }));
    EXPECT_EQ(mLeft.GetMessage(), QStringLiteral("Second"));
    emit mProxy.hideMessageSignal(cNotificationPopupProxy::TaskPriority, 0);
    EXPECT_TRUE(mLeft.GetMessage().isEmpty()) << "the low message has gone at its time";
}

// An unknown priority is not dropped: it takes part in the ranking by its number, so 9 stands
// above the task priority even though the task message comes later.
TEST_F(cNotificationAreaTest, AMessageOfAnUnknownPriorityIsTracedOnceAndShownOnBothScreens)
{
    emit mProxy.showMessageSignal(QStringLiteral("Odd"), 9);
    emit mProxy.showMessageSignal(QStringLiteral("Copied Gate"), cNotificationPopupProxy::TaskPriority);
    EXPECT_EQ(mLeft.GetMessage(), QStringLiteral("Odd"));
    EXPECT_EQ(mRight.GetMessage(), QStringLiteral("Odd"));
    EXPECT_EQ(mLogger.CountErrors("Message \"Odd\" of unknown priority 9: shown on both screens"), 1);
    // A message of an unknown priority can be hidden by the same number, which uncovers the task
    // message; the hide is traced once as well.
    emit mProxy.hideMessageSignal(9, 0);
    EXPECT_EQ(mRight.GetMessage(), QStringLiteral("Copied Gate"));
    EXPECT_EQ(mLogger.CountErrors("Hide of unknown priority 9"), 1);
}

TEST_F(cNotificationAreaTest, ANewProxyTakesTheOldOnesPlace)
{
    cNotificationPopupProxy next;
    // Only the left back end moves to the new proxy; the right one stays with the old.
    mLeft.Attach(&next);
    EXPECT_EQ(mLeft.GetProxy(), &next);
    // Both proxies now speak, and a connection left over from the first would put "Old" into the
    // list.
    emit mProxy.newTimedPopup(QStringLiteral("Old"), 5000, 0, cNotificationPopupProxy::Both);
    emit next.newTimedPopup(QStringLiteral("New"), 5000, 0, cNotificationPopupProxy::Both);
    EXPECT_EQ(mLeft.GetTimedNotes(), QStringList({"New"}));
    // Attaching null detaches the back end, so what the proxy says next goes unheard.
    mLeft.Attach(nullptr);
    emit next.showMessageSignal(QStringLiteral("Unheard"), cNotificationPopupProxy::TaskPriority);
    EXPECT_TRUE(mLeft.GetMessage().isEmpty());
    // A proxy that goes is heard no more.
    {
        // The proxy is destroyed at the end of this block while still attached. The back end must
        // then report none instead of keeping a pointer to it.
        auto gone = std::make_unique<cNotificationPopupProxy>();
        mRight.Attach(gone.get());
    }
    EXPECT_EQ(mRight.GetProxy(), nullptr);
}

// The back end does not change pages itself; it emits a request. Two icons name a screen state,
// and the notifications icon uses the separate home screen signal.
TEST_F(cNotificationAreaTest, TheIconsAskForTheirPages)
{
    QSignalSpy states(&mLeft, &cNotificationAreaBackend::screenStateRequested);
    QSignalSpy home(&mLeft, &cNotificationAreaBackend::homeScreenRequested);
    mLeft.openSIPSetup();
    mLeft.openVirtualSoundCheck();
    mLeft.openNotifications();
    // Stops the test before at() would read an entry that is not there.
    ASSERT_EQ(states.count(), 2);
    EXPECT_EQ(states.at(0).at(0).toInt(), int(cScreen::SIP_SETUP_STATE));
    EXPECT_EQ(states.at(1).at(0).toInt(), int(cScreen::VIRTUAL_SOUNDCHECK_IO_STATE));
    EXPECT_EQ(home.count(), 1);
}
} // namespace
