#pragma once

// What a touch-screen consumer of the event logs (the event-log page, the
// notification state) reads them through: one event-log client per source,
// whose events and prior batches it passes on stamped with the client's
// source and display tag. In this least form it makes the one client that
// has a server to follow, this unit's own log (source 2, tag "Ostrand"),
// linked to the local "Event Log Server"; the other units' logs are not
// collected. Made and owned by its consumer on the GUI thread, which calls
// Link once, then DestroyDrivers before deleting it; the clients' signals
// arrive from the syscall thread queued. No lock of its own.
#include "Common/EventRecord.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <memory>

class cEventLogClient;

// The source of an event: the stage box, the surface, this unit, the Pendrix, the console, the touch screen.
enum eEventLogSources
{
    EVENT_LOG_SOURCE_STAGEBOX = 0,
    EVENT_LOG_SOURCE_SURFACE = 1,
    EVENT_LOG_SOURCE_LOCAL = 2,
    EVENT_LOG_SOURCE_PENDRIX = 3,
    EVENT_LOG_SOURCE_CONSOLE = 4,
    EVENT_LOG_SOURCE_TOUCHSCREEN = 5,
};
Q_DECLARE_METATYPE(eEventLogSources)

class cEventLogAggregator : public QObject
{
    Q_OBJECT
public:
    static constexpr const char* kServerName = "Event Log Server";
    static constexpr const char* kLocalTag = "Ostrand";

    // The clients are named "<prefix> <tag> Event Log Client".
    explicit cEventLogAggregator(const char* prefix);
    ~cEventLogAggregator() override;

    // Once, right after construction: the local client follows the local server. False, with a
    // trace, when it cannot be linked.
    bool Link(bool allPrior, bool copyControls);
    void DestroyDrivers();
    // The local client's net-object name.
    const char* GetLocalClientName() const;

public slots:
    void RemoveAllEvents();

signals:
    void EventOccurredFromAggregator(sTraceEvent Event, eEventLogSources Source, QString Tag);
    void PriorEventsOccurredFromAggregator(QList<sTraceEvent> EventList, bool Last, eEventLogSources Source,
                                           QString Tag);
    void EventLogsCleared(eEventLogSources Source);

private:
    std::unique_ptr<cEventLogClient> mLocalClient;
    bool mStageBoxNotLinked = false;
    bool mSurfaceNotLinked = false;
};
