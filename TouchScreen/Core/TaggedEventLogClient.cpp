/*
 * Wraps one event-log client and repeats its signals with the source added, and for events the tag
 * too, so that a listener to several such objects can tell them apart. Requests pass straight
 * through to the client, and its results come back through the Tag slots. The client exists from
 * constructor to destructor, and both take the message-poll lock around making or deleting it.
 */
#include "TouchScreen/Core/TaggedEventLogClient.h"

#include "JVNet/Core/Syscall.h"
#include "TouchScreen/Core/EventLogClient.h"

#include <string>

cTaggedEventLogClient::cTaggedEventLogClient(const char* prefix, eEventLogSources source, const char* tag,
                                             QObject* parent)
    : QObject(parent), mSource(source), mTag(QString::fromLatin1(tag))
{
    // Queued connections copy their arguments by registered type, so the source enum must be known
    // before these signals cross threads.
    qRegisterMetaType<eEventLogSources>("eEventLogSources");
    // A null prefix counts as empty, which leaves the name starting with a space; the tag must not
    // be null, as it is appended directly.
    const std::string name = std::string(prefix != nullptr ? prefix : "") + " " + tag + " Event Log Client";
    {
        cSyscallMessagesPollLocker pollLock;
        mClient = new cEventLogClient(name.c_str());
    }
    // The client signals on the syscall thread: this object's thread hears it queued.
    connect(mClient, &cEventLogClient::EventOccurred, this, &cTaggedEventLogClient::TagEventOccurred);
    connect(mClient, &cEventLogClient::PriorEventsOccurred, this, &cTaggedEventLogClient::TagPriorEventsOccurred);
    connect(mClient, &cEventLogClient::EventLogsCleared, this, &cTaggedEventLogClient::TagEventLogsCleared);
    connect(mClient, &cEventLogClient::EventLogsCopied, this, &cTaggedEventLogClient::TagEventLogsCopied);
    connect(mClient, &cEventLogClient::EventLogsReceived, this, &cTaggedEventLogClient::TagEventLogsReceived);
}

cTaggedEventLogClient::~cTaggedEventLogClient()
{
    cSyscallMessagesPollLocker pollLock;
    // The client was given no parent to delete it, so it is deleted here, while the lock is still
    // held.
    delete mClient;
    mClient = nullptr;
}

bool cTaggedEventLogClient::RemoveAllEvents()
{
    return mClient->RemoveAllEvents();
}

bool cTaggedEventLogClient::SafeCopyEvents()
{
    return mClient->SafeCopyEvents();
}

void cTaggedEventLogClient::GetEventLogs(const QString& path)
{
    mClient->GetEventLogs(path);
}

bool cTaggedEventLogClient::LinkToServer(const char* server, bool allPrior, bool copyControls)
{
    return mClient->LinkToServer(server, allPrior, copyControls);
}

void cTaggedEventLogClient::DestroyDrivers()
{
    // Only the client's driver goes; the client itself stays until the destructor, so mClient
    // remains valid.
    mClient->DestroyDriver();
}

void cTaggedEventLogClient::TagEventOccurred(sTraceEvent Event)
{
    emit EventOccurredTagged(Event, mSource, mTag);
}

void cTaggedEventLogClient::TagPriorEventsOccurred(QList<sTraceEvent> EventList, bool Last)
{
    // Last is handed on unchanged with each list, so a listener must track it separately for each
    // source.
    emit PriorEventsOccurredTagged(EventList, Last, mSource, mTag);
}

void cTaggedEventLogClient::TagEventLogsCleared()
{
    emit EventLogsCleared(mSource);
}

void cTaggedEventLogClient::TagEventLogsCopied()
{
    emit EventLogsCopied(mSource);
}

void cTaggedEventLogClient::TagEventLogsReceived(bool ok)
{
    emit EventLogsReceived(mSource, ok);
}
