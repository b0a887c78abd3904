#pragma once

// One client of an event-log server ("Event Log Server", here or on another
// unit): linked to it by name, it takes over the server's prior events in
// batches, holds back the new events that arrive before the last batch
// (passing on afterwards only those the batches did not cover) and turns
// every event and the server's answers into Qt signals. Made and deleted on
// its owner's thread (the GUI thread) under the message-poll lock; messages
// reach it on the syscall thread, where alone the sync state, the held-back
// events and the highest value are touched, and its signals reach the
// owner's objects queued. No lock of its own.
#include "Common/EventRecord.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <QList>
#include <QObject>

class cEventLogClient : public QObject, public cNetObject
{
    Q_OBJECT
public:
    static constexpr UWORD kNumberOfParameters = 11;
    enum eMethod : UWORD
    {
        NEW_EVENT = 0x1000,
        PRIOR_EVENT_LIST = 0x1001,
        PRIOR_EVENT_SYNC = 0x1002,
        LOGS_CLEARED = 0x1003,
        REMOVE_ALL_LOGS = 0x1005,
        COPY_LOGS = 0x1006,
        LOGS_COPIED = 0x1007,
    };
    // A prior batch: the last-batch flag and the event count before the events.
    static constexpr UWORD kPriorBatchHeaderLength = 3;

    // Caller holds the message-poll lock.
    explicit cEventLogClient(const char* name);
    ~cEventLogClient() override;

    // Queues the links with the server named server; allPrior keeps the prior events whose value
    // is negative, copyControls adds the copy request and its answer. False, with a trace, when
    // no builder runs or a name does not fit a link.
    bool LinkToServer(const char* server, bool allPrior, bool copyControls);
    bool LinkCopyControls(const char* server);
    // Any thread: a request to the linked server (0x1005, 0x1006).
    void RemoveAllEvents();
    void SafeCopyEvents();
    // Takes the message-poll lock.
    void DestroyDriver();

    // Syscall thread. A message shorter than its content is traced and dropped; nothing changes.
    void EntrypointMessage(cJVNetMessage& message) override;

signals:
    void EventOccurred(sTraceEvent Event);
    void PriorEventsOccurred(QList<sTraceEvent> EventList, bool Last);
    void EventLogsCleared();
    void EventLogsCopied();

private:
    void ProcessEvent(const cJVNetMessage& message);
    void ProcessPriorEvents(const cJVNetMessage& message);
    void Send(UWORD method);

    // Syscall thread only.
    bool mSynced = false;
    bool mDropNegativePriorEvents = false;
    QList<sTraceEvent> mPendingEvents;
    SLONG mHighestValue = 0;
};
