// The notification indicators as the holder makes them, over this unit's
// real event log: a base event logger, the real "Event Log Server" on a
// running syscall thread with ticks and builder, and the state's own
// aggregator and client linked to it. Prior events and new ones raise the
// flags unless a status page is shown, reach the screens' status back ends,
// and the half-size console's right screen hears no error.
#include "Common/EventLogger.h"
#include "Common/Qt/ApplicationBase.h"
#include "Common/TouchScreen/UIManagers/NotificationWidgetState.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "TouchScreen/Core/EventLogClient.h"
#include "TouchScreen/Core/PageBackendPlaceholders.h"
#include "tests/Common/TouchScreen/UIManagers/StandInStageBox.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/Support/EventLogApplication.h"
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <memory>
#include <string>

namespace
{
// The base logger, ready at once; it keeps the events it is told for the prior lists.
class cReadyEventLogger : public cBaseEventLogger
{
public:
    void InitOnThread() override
    {
        cBaseEventLogger::InitOnThread();
        SetInitComplete();
    }
};

sTraceEvent Event(EventLogger::eEventLogLevel level, const char* text)
{
    sTraceEvent event;
    event.mLevel = level;
    event.SetText(text);
    return event;
}

class cNotificationWidgetStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        nVXBoxTest::EnsureQtApplication();
        mLogger = new cReadyEventLogger();
        mController.reset(cEventLoggerController::InitEventLogger(mLogger));
        ASSERT_NE(mController, nullptr);
        // Before the client links: it comes among the prior events.
        mLogger->EventLoggerReportNotification("Earlier notification");
        mApplication = std::make_unique<cEventLogApplication>();
        mApplication->Start();
        mStageBox = nStandInStageBox::Install();
        cUIManagerHolder::CreateInstance();
        mHolder = cUIManagerHolder::Instance();
        mLeft = new cSystemStatusFormBackend(cControlData(), mHolder);
        mRight = new cSystemStatusFormBackend(cControlData(), mHolder);
        mHolder->SetSystemStatusBackend(nTouchScreen::Left, mLeft);
        mHolder->SetSystemStatusBackend(nTouchScreen::Right, mRight);
        mState = mHolder->GetNotificationManager();
        ASSERT_NE(mState, nullptr);
        mUpdates = std::make_unique<QSignalSpy>(mState, &cNotificationWidgetState::NotificationsUpdated);
    }
    void TearDown() override
    {
        mUpdates.reset();
        cUIManagerHolder::DeleteInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        cDiscovery::DeleteInstance();
        mApplication.reset();
        mController.reset();
    }

    // Handed to the state as its aggregator's queued signal would.
    void Deliver(const sTraceEvent& event, eEventLogSources source = EVENT_LOG_SOURCE_LOCAL)
    {
        ASSERT_TRUE(QMetaObject::invokeMethod(mState, "EventOccurred", Qt::DirectConnection,
                                              Q_ARG(sTraceEvent, event), Q_ARG(eEventLogSources, source)));
    }
    bool Notified(const cSystemStatusFormBackend* backend, const QString& text) const
    {
        for (const cSystemStatusFormBackend::sNotification& notification : backend->GetNotifications())
        {
            if (notification.mText == text)
            {
                return notification.mScreenState == cScreen::EVENT_LOG_STATE &&
                       notification.mSource == EVENT_LOG_SOURCE_LOCAL;
            }
        }
        return false;
    }

    cReadyEventLogger* mLogger = nullptr;
    std::unique_ptr<cEventLoggerController> mController;
    std::unique_ptr<cEventLogApplication> mApplication;
    nStandInStageBox::cStandInStageBox* mStageBox = nullptr;
    cUIManagerHolder* mHolder = nullptr;
    cSystemStatusFormBackend* mLeft = nullptr;
    cSystemStatusFormBackend* mRight = nullptr;
    cNotificationWidgetState* mState = nullptr;
    std::unique_ptr<QSignalSpy> mUpdates;
};

TEST_F(cNotificationWidgetStateTest, PriorAndNewEventsFromTheLocalLogRaiseTheFlagsUntilChecked)
{
    EXPECT_EQ(mState->GetAggregator()->GetLocalClientName(), std::string("EventLogAgState Ostrand Event Log Client"));
    EXPECT_EQ(mHolder->property("notificationManager").value<QObject*>(), mState);
    // The prior events reach the state and both screens.
    ASSERT_TRUE(WaitUntil([&] { return Notified(mLeft, QStringLiteral("Earlier notification")); }));
    EXPECT_TRUE(Notified(mRight, QStringLiteral("Earlier notification")));
    EXPECT_TRUE(mState->HasUncheckedNotifications());
    EXPECT_TRUE(mState->property("uncheckedNotifications").toBool());

    mState->NotificationsChecked();
    EXPECT_FALSE(mState->HasUncheckedNotifications());
    EXPECT_FALSE(mState->HasUncheckedErrors());
    // The back ends' own start (links to engine objects this test has not) logs errors of its own.
    const int leftErrors = mLeft->GetErrors().size();
    const int rightErrors = mRight->GetErrors().size();
    mLogger->EventLoggerReportErrorEvent("A new error");
    ASSERT_TRUE(WaitUntil([&] { return mState->HasUncheckedErrors(); }));
    EXPECT_FALSE(mState->HasUncheckedNotifications());
    // Failed links are traced as the builder gets to them: the new error comes among them, all local.
    for (const QList<eEventLogSources>& errors : {mLeft->GetErrors().mid(leftErrors), mRight->GetErrors().mid(rightErrors)})
    {
        EXPECT_FALSE(errors.isEmpty());
        EXPECT_EQ(errors.count(EVENT_LOG_SOURCE_LOCAL), errors.size());
    }
    mLogger->EventLoggerReportNotification("A new notification");
    ASSERT_TRUE(WaitUntil([&] { return mState->HasUncheckedNotifications(); }));
    EXPECT_TRUE(Notified(mLeft, QStringLiteral("A new notification")));
    // The flags stay until the user looks.
    mState->NotificationsChecked();
    EXPECT_FALSE(mState->HasUncheckedNotifications());
    EXPECT_FALSE(mState->HasUncheckedErrors());

    // Gone with the connection, its client too.
    mHolder->InitialEnquiryComplete();
    mHolder->SetInitialEnquiryComplete(true);
    mHolder->UnloadAll();
    EXPECT_FALSE(nVXBoxTest::IsRegistered("EventLogAgState Ostrand Event Log Client"));
    EXPECT_EQ(mHolder->GetNotificationManager(), nullptr);
    mUpdates.reset();
}

TEST_F(cNotificationWidgetStateTest, EventsSetTheFlagsByLevelAndOnlyWhileNoStatusPageIsShown)
{
    struct sCase
    {
        EventLogger::eEventLogLevel mLevel;
        bool mLeftVisible;
        bool mNotification;
        bool mError;
        // The indicator's own, and for an error each screen's console reporting its new roll-up.
        int mUpdates;
    };
    const sCase cases[] = {
        {EventLogger::EVENT_LOG_NOTIFICATION, false, true, false, 1},
        {EventLogger::EVENT_LOG_NOTIFICATION, true, false, false, 0},
        {EventLogger::EVENT_LOG_ERROR, false, false, true, 3},
        {EventLogger::EVENT_LOG_ERROR, true, false, false, 0},
        {EventLogger::EVENT_LOG_EXPLICIT_ERROR, false, false, true, 3},
        {EventLogger::EVENT_LOG_HISTORY, false, false, false, 0},
        {EventLogger::EVENT_LOG_EVENT, false, false, false, 0},
        {EventLogger::eEventLogLevel(5), false, false, false, 0},
        {EventLogger::eEventLogLevel(-1), false, false, false, 0},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(int(c.mLevel));
        mState->NotificationsChecked();
        // Each case starts without an error row; showing a page checks the notifications.
        mLeft->ClearErrorNotifications();
        mRight->ClearErrorNotifications();
        mLeft->SetVisible(c.mLeftVisible);
        mUpdates->clear();
        const int leftNotes = mLeft->GetNotifications().size();
        const int rightErrors = mRight->GetErrors().size();
        Deliver(Event(c.mLevel, "Table event"));
        EXPECT_EQ(mState->HasUncheckedNotifications(), c.mNotification);
        EXPECT_EQ(mState->HasUncheckedErrors(), c.mError);
        EXPECT_EQ(mUpdates->count(), c.mUpdates);
        // A visible page hears the notification all the same; errors go to both screens.
        EXPECT_EQ(mLeft->GetNotifications().size() - leftNotes, c.mLevel == EventLogger::EVENT_LOG_NOTIFICATION ? 1 : 0);
        const bool error = c.mLevel == EventLogger::EVENT_LOG_ERROR || c.mLevel == EventLogger::EVENT_LOG_EXPLICIT_ERROR;
        EXPECT_EQ(mRight->GetErrors().size() - rightErrors, error ? 1 : 0);
    }
    mLeft->SetVisible(false);
    // A flag already set is announced again; a check always is.
    mState->NotificationsChecked();
    mUpdates->clear();
    mState->NotificationReported();
    mState->NotificationReported();
    EXPECT_EQ(mUpdates->count(), 2);
    mState->ErrorReported();
    EXPECT_TRUE(mState->HasUncheckedErrors());
    mState->NotificationsChecked();
    mState->NotificationsChecked();
    EXPECT_EQ(mUpdates->count(), 5);
    EXPECT_FALSE(mState->HasUncheckedNotifications());
    mRight->SetVisible(true);
    mState->NotificationReported();
    mState->ErrorReported();
    EXPECT_FALSE(mState->HasUncheckedNotifications());
    EXPECT_FALSE(mState->HasUncheckedErrors());
}

TEST_F(cNotificationWidgetStateTest, TheHalfSizeConsolesRightScreenHearsNoError)
{
    mStageBox->BecomeHalfSize();
    ASSERT_TRUE(mHolder->isTarquelHalf());
    const int leftErrors = mLeft->GetErrors().size();
    const int rightErrors = mRight->GetErrors().size();
    Deliver(Event(EventLogger::EVENT_LOG_ERROR, "Half-size error"), EVENT_LOG_SOURCE_STAGEBOX);
    EXPECT_EQ(mLeft->GetErrors().mid(leftErrors), QList<eEventLogSources>{EVENT_LOG_SOURCE_STAGEBOX});
    EXPECT_EQ(mRight->GetErrors().size(), rightErrors);
    EXPECT_TRUE(mState->HasUncheckedErrors());
    // A prior list is a run of single events for the same source.
    mState->NotificationsChecked();
    ASSERT_TRUE(QMetaObject::invokeMethod(
        mState, "PriorEventsOccurred", Qt::DirectConnection,
        Q_ARG(QList<sTraceEvent>,
              (QList<sTraceEvent>{Event(EventLogger::EVENT_LOG_NOTIFICATION, "First"),
                                  Event(EventLogger::EVENT_LOG_ERROR, "Second")})),
        Q_ARG(bool, true), Q_ARG(eEventLogSources, EVENT_LOG_SOURCE_SURFACE)));
    EXPECT_TRUE(mState->HasUncheckedNotifications());
    EXPECT_TRUE(mState->HasUncheckedErrors());
    EXPECT_EQ(mLeft->GetErrors().size(), leftErrors + 2);
    EXPECT_EQ(mLeft->GetNotifications().last().mSource, EVENT_LOG_SOURCE_SURFACE);
}
} // namespace
