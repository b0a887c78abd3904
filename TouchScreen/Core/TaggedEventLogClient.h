#pragma once

// An event-log client with the source and the display tag it stands for:
// every event and answer of its client comes out again with them added, for
// the aggregator to pass on. Made, used and deleted on its owner's thread
// (the GUI thread for the pages); the client's signals come from the syscall
// thread queued. No lock of its own.
#include "Common/EventRecord.h"
#include "TouchScreen/Core/EventLogSources.h"

#include <QList>
#include <QObject>
#include <QString>

class cEventLogClient;

class cTaggedEventLogClient : public QObject
{
    Q_OBJECT
public:
    // The client is named "<prefix> <tag> Event Log Client".
    cTaggedEventLogClient(const char* prefix, eEventLogSources source, const char* tag, QObject* parent);
    // Deletes the client, which unregisters its net object.
    ~cTaggedEventLogClient() override;

    // False when no server was asked.
    bool RemoveAllEvents();
    bool SafeCopyEvents();
    void GetEventLogs(const QString& path);
    bool LinkToServer(const char* server, bool allPrior, bool copyControls);
    void DestroyDrivers();

    eEventLogSources GetSource() const { return mSource; }
    const QString& GetTag() const { return mTag; }
    cEventLogClient* GetClient() const { return mClient; }

public slots:
    void TagEventOccurred(sTraceEvent Event);
    void TagPriorEventsOccurred(QList<sTraceEvent> EventList, bool Last);
    void TagEventLogsCleared();
    void TagEventLogsCopied();
    void TagEventLogsReceived(bool ok);

signals:
    void EventOccurredTagged(sTraceEvent Event, eEventLogSources Source, QString Tag);
    void PriorEventsOccurredTagged(QList<sTraceEvent> EventList, bool Last, eEventLogSources Source, QString Tag);
    void EventLogsCleared(eEventLogSources Source);
    void EventLogsCopied(eEventLogSources Source);
    void EventLogsReceived(eEventLogSources Source, bool ok);

private:
    cEventLogClient* mClient = nullptr;
    const eEventLogSources mSource;
    const QString mTag;
};
