#pragma once

// One client of an event-log server ("Event Log Server", here or on another
// unit): linked to it by name, it takes over the server's prior events in
// batches, holds back the new events that arrive before the last batch
// (passing on afterwards only those the batches did not cover) and turns
// every event and the server's answers into Qt signals. It can also fetch
// the server's log archive into a file, in parts.
//
// Made and deleted on its owner's thread (the GUI thread) under the
// message-poll lock; messages reach it on the syscall thread, where alone
// the sync state, the held-back events and the highest value are touched,
// and its signals reach the owner's objects queued. The archive parts are
// handed to the owner's thread and written there: the request's state (the
// file, the server asked, the bytes so far) belongs to that thread alone.
// mPartsLock guards only the parts in flight between the two threads; it is
// never held across a signal or a file access. Lock order: the message-poll
// lock before mPartsLock (the syscall thread hands a part over under the
// first; the destructor frees the parts under both).
#include "Common/EventRecord.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <QList>
#include <QMetaType>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QString>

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
        ARCHIVE_LOGS = 0x1008,
        ARCHIVE_PART = 0x1009,
        ARCHIVE_FAILED = 0x100A,
    };
    // A prior batch: the last-batch flag and the event count before the events.
    static constexpr UWORD kPriorBatchHeaderLength = 3;
    // An archive part: the bytes still to come before the part's own bytes.
    static constexpr UWORD kArchivePartHeaderLength = 4;
    // A log archive larger than this is refused: the logger's files are a few megabytes.
    static constexpr qint64 kMaximumArchiveBytes = 64 * 1024 * 1024;

    // Caller holds the message-poll lock.
    explicit cEventLogClient(const char* name);
    ~cEventLogClient() override;

    // Queues the links with the server named server; allPrior keeps the prior events whose value
    // is negative, copyControls adds the copy request and its answer. False, with a trace, when
    // no builder runs or a name does not fit a link.
    bool LinkToServer(const char* server, bool allPrior, bool copyControls);
    bool LinkCopyControls(const char* server);
    // The archive request to the server, for a server on another unit whose logs an export
    // fetches; its parts come back to the asker.
    bool LinkArchive(const char* server);
    // Any thread: a request to the linked server (0x1005, 0x1006); false when no server holds its
    // link yet (or any more), so that nobody was asked.
    bool RemoveAllEvents();
    bool SafeCopyEvents();
    // The owner's thread: asks the subscribers of the archive request for the log archive, to be
    // written to path. Only parts from the objects asked are taken; EventLogsReceived ends every
    // request, false at once (queued) when there is nobody to ask. A request while one runs is
    // traced and dropped.
    void GetEventLogs(const QString& path);
    // Takes the message-poll lock.
    void DestroyDriver();

    // Syscall thread. A message shorter than its content is traced and dropped; nothing changes.
    void EntrypointMessage(cJVNetMessage& message) override;

    bool IsExpectingLogs() const { return mExpectingLogs; }

signals:
    void EventOccurred(sTraceEvent Event);
    void PriorEventsOccurred(QList<sTraceEvent> EventList, bool Last);
    void EventLogsCleared();
    void EventLogsCopied();
    void EventLogsReceived(bool ok);
    // A copy of an archive part (or of the refusal 0x100A), for the owner's thread.
    void EventLogPartReceived(cJVNetMessage* part);

public slots:
    // Owns and deletes part.
    void EventLogPartReceivedSlot(cJVNetMessage* part);

private:
    void ProcessEvent(const cJVNetMessage& message);
    void ProcessPriorEvents(const cJVNetMessage& message);
    void HandOver(const cJVNetMessage& message);
    bool Send(UWORD method);
    // The owner's thread: the request ends; ok false removes what was written.
    void EndArchive(bool ok);

    // Syscall thread only.
    bool mSynced = false;
    bool mDropNegativePriorEvents = false;
    QList<sTraceEvent> mPendingEvents;
    SLONG mHighestValue = 0;

    // The owner's thread only.
    QString mTemporaryFilePath;
    bool mWriteFailed = false;
    bool mExpectingLogs = false;
    bool mFirstPart = true;
    qint64 mArchiveBytes = 0;
    // (connection, handle) of each object the archive was asked of.
    QList<QPair<UWORD, UWORD>> mAskedServers;

    QMutex mPartsLock;
    // Copies handed to the owner's thread and not yet taken there; freed with the client.
    QList<cJVNetMessage*> mPartsInFlight;
};
Q_DECLARE_METATYPE(cJVNetMessage*)
