/*
 * Sorts event-log entries by level, raises the matching flag and forwards the entry to the left
 * and right status back ends. Live events and batches of earlier ones end in the same handler,
 * EventOccurred. A flag goes up only while neither status page is visible, and
 * NotificationsChecked lowers both. The public report slots raise a flag without an event and
 * forward nothing to the pages.
 */
#include "Common/TouchScreen/UIManagers/NotificationWidgetState.h"

#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "TouchScreen/Core/PageBackendPlaceholders.h"

namespace
{
// Either pointer may be null, and a missing page counts as not visible. Without a holder both are
// null, so AnyVisible is false.
struct sStatusBackends
{
    cSystemStatusFormBackend* mLeft = nullptr;
    cSystemStatusFormBackend* mRight = nullptr;
    bool AnyVisible() const
    {
        return (mLeft != nullptr && mLeft->IsVisible()) || (mRight != nullptr && mRight->IsVisible());
    }
};

sStatusBackends StatusBackends(const cUIManagerHolder* holder)
{
    sStatusBackends backends;
    if (holder != nullptr)
    {
        backends.mLeft = holder->GetSystemStatusBackend(nTouchScreen::Left);
        backends.mRight = holder->GetSystemStatusBackend(nTouchScreen::Right);
    }
    return backends;
}
} // namespace

cNotificationWidgetState::cNotificationWidgetState(QObject* parent)
    : QObject(parent), mAggregator(std::make_unique<cEventLogAggregator>(kAggregatorName))
{
    connect(mAggregator.get(), &cEventLogAggregator::EventOccurredFromAggregator, this,
            &cNotificationWidgetState::EventOccurred, Qt::QueuedConnection);
    connect(mAggregator.get(), &cEventLogAggregator::PriorEventsOccurredFromAggregator, this,
            &cNotificationWidgetState::PriorEventsOccurred, Qt::QueuedConnection);
    // Linked after both connections, so that nothing the link brings in is emitted before someone
    // listens.
    mAggregator->Link(false, false);
}

cNotificationWidgetState::~cNotificationWidgetState() = default;

// The aggregator object itself stays until this object is destroyed, so GetAggregator remains
// valid after this call.
void cNotificationWidgetState::DestroyDrivers()
{
    mAggregator->DestroyDrivers();
}

void cNotificationWidgetState::EventOccurred(sTraceEvent Event, eEventLogSources Source)
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    const sStatusBackends backends = StatusBackends(holder);
    switch (Event.mLevel)
    {
    case EventLogger::EVENT_LOG_NOTIFICATION:
        // Both pages get the text whether they are visible or not; visibility decides only about
        // the flag below.
        for (cSystemStatusFormBackend* backend : {backends.mLeft, backends.mRight})
        {
            if (backend != nullptr)
            {
                backend->NotificationReported(Source, QString::fromLocal8Bit(Event.mText), cScreen::EVENT_LOG_STATE);
            }
        }
        if (!backends.AnyVisible())
        {
            mUncheckedNotifications = true;
            emit NotificationsUpdated();
        }
        return;
    case EventLogger::EVENT_LOG_ERROR:
    case EventLogger::EVENT_LOG_EXPLICIT_ERROR:
        // Unlike a notification, an error raises no flag while there is no holder.
        if (holder != nullptr && !backends.AnyVisible())
        {
            mUncheckedErrors = true;
            emit NotificationsUpdated();
        }
        if (backends.mLeft != nullptr)
        {
            backends.mLeft->ErrorReported(Source);
        }
        // The half-size console has no right-hand status page.
        if (backends.mRight != nullptr && holder != nullptr && !holder->isTarquelHalf())
        {
            backends.mRight->ErrorReported(Source);
        }
        return;
    // Events of other levels change no flag and reach no page.
    default:
        return;
    }
}

// Visibility is looked up anew for each event, and each one that raises a flag emits its own
// signal: three errors with no page shown give three NotificationsUpdated.
void cNotificationWidgetState::PriorEventsOccurred(QList<sTraceEvent> EventList, bool, eEventLogSources Source)
{
    for (const sTraceEvent& event : EventList)
    {
        EventOccurred(event, Source);
    }
}

void cNotificationWidgetState::NotificationReported()
{
    if (!StatusBackends(cUIManagerHolder::Instance()).AnyVisible())
    {
        mUncheckedNotifications = true;
        emit NotificationsUpdated();
    }
}

// Follows the error branch of EventOccurred, including its need for a holder; NotificationReported
// does without one.
void cNotificationWidgetState::ErrorReported()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    if (holder != nullptr && !StatusBackends(holder).AnyVisible())
    {
        mUncheckedErrors = true;
        emit NotificationsUpdated();
    }
}

void cNotificationWidgetState::NotificationsChecked()
{
    // Both flags fall before the one signal, so a listener never sees just one of them cleared.
    mUncheckedNotifications = false;
    mUncheckedErrors = false;
    emit NotificationsUpdated();
}
