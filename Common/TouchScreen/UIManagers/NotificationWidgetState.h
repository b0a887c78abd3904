#pragma once

// The unchecked-notifications and unchecked-errors indicators of the east
// notification area: it follows this unit's event log through an event-log
// aggregator of its own and raises a flag for each notification or error
// that arrives while neither screen's system status page is shown; the flags
// stay up until the user looks at a status page (NotificationsChecked).
// Notification events also go to the status pages' back ends. Made on first
// use by the UI manager holder (DestroyDrivers, then a later delete); lives
// on the GUI thread, where the aggregator's signals arrive queued.
#include "Common/EventRecord.h"
#include "TouchScreen/Core/EventLogAggregator.h"

#include <QList>
#include <QObject>

#include <memory>

class cNotificationWidgetState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool uncheckedNotifications READ HasUncheckedNotifications NOTIFY NotificationsUpdated)
    Q_PROPERTY(bool uncheckedErrors READ HasUncheckedErrors NOTIFY NotificationsUpdated)
public:
    static constexpr const char* kAggregatorName = "EventLogAgState";

    explicit cNotificationWidgetState(QObject* parent = nullptr);
    ~cNotificationWidgetState() override;

    bool HasUncheckedNotifications() const { return mUncheckedNotifications; }
    bool HasUncheckedErrors() const { return mUncheckedErrors; }
    cEventLogAggregator* GetAggregator() const { return mAggregator.get(); }
    void DestroyDrivers();

signals:
    // Each time a flag is set, also when it was set already, and at every check.
    void NotificationsUpdated();

public slots:
    void NotificationReported();
    void NotificationsChecked();
    void ErrorReported();

private slots:
    void EventOccurred(sTraceEvent Event, eEventLogSources Source);
    void PriorEventsOccurred(QList<sTraceEvent> EventList, bool, eEventLogSources Source);

private:
    bool mUncheckedNotifications = false;
    bool mUncheckedErrors = false;
    std::unique_ptr<cEventLogAggregator> mAggregator;
};
