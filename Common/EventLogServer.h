#pragma once

// The net object "Event Log Server" through which event-log clients, here or
// on other units, reach this unit's event log: new events, the prior-event
// list, removal, copy and archive of the logs. The application base creates
// and deletes it on the GUI thread under the message-poll lock, after the
// event logger exists. Messages, ticks and sync-ups reach it on the syscall
// thread; the logger's answers arrive by queued signals on its own (the GUI)
// thread, which sends them on. The event queue belongs to that thread alone;
// the archive reply address is shared with the syscall thread under
// mReplyLock, which is never held across a send, a file access or a signal.
#include "Common/EventRecord.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>

class cEventLogServer : public QObject, public cNetObject
{
    Q_OBJECT
public:
    static constexpr UWORD kNumberOfParameters = 11;
    // A prior-event part: flag, count and events within this many bytes.
    static constexpr UWORD kMaximumPriorEventPartLength = 39999;
    static constexpr UWORD kPriorEventPartHeaderLength = 3;
    // An archive part: the bytes still to come, then at most this many bytes of the file.
    static constexpr UWORD kArchivePartBytes = 39996;

    enum eMethod : UWORD
    {
        NEW_EVENT = 0x1000,
        PRIOR_EVENT_LIST = 0x1001,
        PRIOR_EVENT_SYNC = 0x1002,
        LOGS_CLEARED = 0x1003,
        REQUEST_PRIOR_EVENTS = 0x1004,
        REMOVE_ALL_LOGS = 0x1005,
        COPY_LOGS = 0x1006,
        LOGS_COPIED = 0x1007,
        ARCHIVE_LOGS = 0x1008,
        ARCHIVE_PART = 0x1009,
        ARCHIVE_FAILED = 0x100A,
    };

    // GUI thread, under the poll lock; connects to the installed event logger (none: it serves nothing).
    explicit cEventLogServer(const char* name);
    // Unregisters, which tells the subscribers; queued events are dropped.
    ~cEventLogServer() override;

    // Syscall thread. The requests 0x1004, 0x1005, 0x1006 and 0x1008; the rest goes to cNetObject.
    void EntrypointMessage(cJVNetMessage& message) override;
    // Syscall thread: hands the queued events to the server's thread once per tick.
    void ActionTick() override;
    // Syscall thread: a subscriber of 0x1001 that asked for the current value gets the prior events.
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD subscriberMethod, UWORD ownMethod) override;

    // Any thread: asks the logger for the prior events for (connectionId, handle); only method 0x1001.
    void SendPriorEventList(UWORD connectionId, UWORD handle, UWORD method);

    // Any thread. Queues, with the system builder, the links between this server and the client
    // event-log object at clientPath; none of them asks for the current value.
    void LinkToClient(const char* clientPath);

    // Any thread: the archive requester, 0xFFFF for both when none.
    void GetEventLogsReplyInfo(UWORD* connectionId, UWORD* handle);
    void SetEventLogsReplyInfo(UWORD connectionId, UWORD handle);

public slots:
    // The server's thread, each.
    void ProcessEventQueue();
    void NewEvent(sTraceEvent event);
    void LogsCleared();
    // No 0x1007 when the copy failed: a client would archive an incomplete export.
    void LogsCopied(bool ok);
    void LogsArchived(bool ok);
    void SendPriorEventListSlot(QList<sTraceEvent> events, UWORD connectionId, UWORD handle, UWORD method);

private:
    // Syscall thread: the archive request of (connectionId, handle), refused while another runs.
    void RequestArchive(UWORD connectionId, UWORD handle);
    // The server's thread: the temporary archive in parts to the requester; false when it could not.
    bool SendArchive(UWORD connectionId, UWORD handle, const QString& path);
    // Any thread, no lock needed: a message with no data to one object.
    void SendTo(UWORD connectionId, UWORD handle, UWORD method);
    // The server's thread: a parameter's subscribers are told, with no data.
    void InformSubscribers(UWORD method);

    QList<sTraceEvent> mEventQueue;
    // Set and cleared on the server's thread, read on the syscall thread.
    std::atomic<bool> mEventsPending{false};

    QMutex mReplyLock;
    UWORD mReplyConnectionId = 0xFFFF;
    UWORD mReplyHandle = 0xFFFF;
};
