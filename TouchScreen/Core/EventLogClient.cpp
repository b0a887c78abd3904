/*
 * Turns the messages of an event-log server into Qt signals and sends it requests over links
 * queued by name. EntrypointMessage sorts what arrives: new events wait in mPendingEvents until a
 * prior batch flagged as the last sets mSynced, and are passed on directly from then on. An
 * archive takes a longer way: GetEventLogs notes whom it asked, HandOver copies each answer, and
 * EventLogPartReceivedSlot appends the parts to the file until EndArchive reports the result.
 * Requests reach a server only once their links are in place, so linking comes first.
 */
#include "TouchScreen/Core/EventLogClient.h"

#include "JVNet/Core/Convert.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"

#include <QFile>
#include <QMutexLocker>

#include <cstring>
#include <memory>

namespace
{
// One row of a link table. The method number serves as the parameter on both ends, and mFromServer
// decides which end is the source.
struct sServerLink
{
    UWORD mMethod;
    bool mFromServer;
    bool mBothWays;
    bool mSendCurrentValue;
};
// The first makes the server send its prior events at once.
constexpr sServerLink kServerLinks[] = {
    {cEventLogClient::PRIOR_EVENT_LIST, true, true, true},
    {cEventLogClient::NEW_EVENT, true, true, false},
    {cEventLogClient::LOGS_CLEARED, true, false, false},
    {cEventLogClient::REMOVE_ALL_LOGS, false, false, false},
};
constexpr sServerLink kCopyLinks[] = {
    {cEventLogClient::LOGS_COPIED, true, false, false},
    {cEventLogClient::COPY_LOGS, false, false, false},
};
constexpr sServerLink kArchiveLinks[] = {
    {cEventLogClient::ARCHIVE_LOGS, false, false, false},
};

// Checks everything before the first command is queued, so a table is queued whole or not at all.
// N is taken from the array, so a row added to a table needs no count changed.
template <size_t N>
bool QueueLinks(const char* client, const char* server, const sServerLink (&links)[N])
{
    // The null test must precede strlen. A path needs room for its terminator, so kPathLength - 1
    // characters is the longest name the two strcpy calls below can take.
    if (server == nullptr || server[0] == '\0' || strlen(server) >= size_t(sParameterLinkingCommand::kPathLength) ||
        strlen(client) >= size_t(sParameterLinkingCommand::kPathLength))
    {
        DEBUG_ERR_TRACE("Event log server name must be 1 to %d characters", sParameterLinkingCommand::kPathLength - 1);
        return false;
    }
    if (gSystemBuilder == nullptr)
    {
        DEBUG_ERR_TRACE("Event log client %s not linked: there is no system builder", client);
        return false;
    }
    for (const sServerLink& link : links)
    {
        sParameterLinkingCommand command;
        command.mSourceParameter = link.mMethod;
        command.mDestinationParameter = link.mMethod;
        // NEW_EVENT comes from the server, so the server is the source and the client the
        // destination; COPY_LOGS has mFromServer false and runs the other way.
        strcpy(command.mSourcePath, link.mFromServer ? server : client);
        strcpy(command.mDestinationPath, link.mFromServer ? client : server);
        command.mSync = link.mSendCurrentValue;
        command.mBidirectional = link.mBothWays;
        gSystemBuilder->AddLinkCommandToList(command, link.mBothWays);
    }
    return true;
}
} // namespace

cEventLogClient::cEventLogClient(const char* name) : QObject(nullptr), cNetObject(name, kNumberOfParameters)
{
    RegisterEventLogMetaTypes();
    // A queued signal can carry the pointer only if its type is registered under this name.
    qRegisterMetaType<cJVNetMessage*>("cJVNetMessage*");
    // Queued when the part comes on the syscall thread, as it does but in tests.
    connect(this, &cEventLogClient::EventLogPartReceived, this, &cEventLogClient::EventLogPartReceivedSlot);
}

cEventLogClient::~cEventLogClient()
{
    // Unregisters before the list of parts is emptied; the call does nothing if the owner has
    // already made it.
    DestroyDriver();
    // Parts whose delivery dies with this object.
    QMutexLocker guard(&mPartsLock);
    // qDeleteAll frees the copies but leaves their pointers in the list, hence the clear after it.
    qDeleteAll(mPartsInFlight);
    mPartsInFlight.clear();
}

bool cEventLogClient::LinkToServer(const char* server, bool allPrior, bool copyControls)
{
    // Set before any link is queued: the first batch may come as soon as the builder runs.
    mDropNegativePriorEvents = !allPrior;
    const bool linked = QueueLinks(GetName(), server, kServerLinks);
    // When the first table fails, the copy links are not tried; without copyControls the first
    // table alone decides the result.
    return linked && (!copyControls || LinkCopyControls(server));
}

bool cEventLogClient::LinkCopyControls(const char* server)
{
    return QueueLinks(GetName(), server, kCopyLinks);
}

bool cEventLogClient::LinkArchive(const char* server)
{
    return QueueLinks(GetName(), server, kArchiveLinks);
}

bool cEventLogClient::RemoveAllEvents()
{
    return Send(REMOVE_ALL_LOGS);
}

bool cEventLogClient::SafeCopyEvents()
{
    return Send(COPY_LOGS);
}

void cEventLogClient::GetEventLogs(const QString& path)
{
    if (mExpectingLogs)
    {
        // The running request keeps its file and ends once, as it would have.
        DEBUG_ERR_TRACE("Event log archive already requested by %s", GetName());
        return;
    }
    // The request's whole state is reset before the message goes out, so that the first part finds
    // a fresh byte count and truncates the file.
    mTemporaryFilePath = path;
    mExpectingLogs = true;
    mFirstPart = true;
    mWriteFailed = false;
    mArchiveBytes = 0;
    mAskedServers.clear();
    {
        cJVNetMessage message;
        message.mMethod = ARCHIVE_LOGS;
        // One hold of the lock covers both reading the subscribers and informing them, so
        // mAskedServers matches the objects that get the request.
        cSyscallMessagesPollLocker pollLock;
        if (IsRegistered())
        {
            // The servers asked are the ones whose parts are taken.
            for (const sInformListEntry& entry : mInformLists[ARCHIVE_LOGS - PARAMETER_BASE])
            {
                mAskedServers.append(qMakePair(entry.mConnectionId, entry.mHandle));
            }
            message.mSource = GetHandle();
            InformOtherObjects(message);
        }
    }
    if (mAskedServers.isEmpty())
    {
        DEBUG_ERR_TRACE("Event log archive request of %s reaches no server", GetName());
        mExpectingLogs = false;
        // Queued so that the caller has returned from GetEventLogs before it hears the answer. The
        // request is already marked as ended, so the receiver may start another.
        QMetaObject::invokeMethod(this, [this] { emit EventLogsReceived(false); }, Qt::QueuedConnection);
    }
}

bool cEventLogClient::Send(UWORD method)
{
    cJVNetMessage message;
    message.mMethod = method;
    // Held from the test to the send, so that the subscriber counted is still there when the
    // message goes out.
    cSyscallMessagesPollLocker pollLock;
    // Each request has a link of its own, which a server may take after the others.
    if (!IsRegistered() || GetNumberOfInformListItems(method) == 0)
    {
        return false;
    }
    message.mSource = GetHandle();
    InformOtherObjects(message);
    return true;
}

void cEventLogClient::DestroyDriver()
{
    cSyscallMessagesPollLocker pollLock;
    if (IsRegistered())
    {
        Unregister();
    }
}

void cEventLogClient::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case NEW_EVENT:
        ProcessEvent(message);
        return;
    case PRIOR_EVENT_LIST:
        ProcessPriorEvents(message);
        return;
    // Taken and ignored: the end of the prior events is read from the flag in the batch itself.
    case PRIOR_EVENT_SYNC:
        return;
    case LOGS_CLEARED:
        emit EventLogsCleared();
        return;
    case LOGS_COPIED:
        emit EventLogsCopied();
        return;
    // A refusal takes the same way as the parts, so it keeps its place behind those that came
    // before it.
    case ARCHIVE_PART:
    case ARCHIVE_FAILED:
        HandOver(message);
        return;
    default:
        cNetObject::EntrypointMessage(message);
        return;
    }
}

void cEventLogClient::ProcessEvent(const cJVNetMessage& message)
{
    sTraceEvent event;
    // Unpacking returns the offset behind the event, or 0 when the message ends too early.
    if (event.UnpackJVNetMessage(message, 0) == 0)
    {
        DEBUG_ERR_TRACE("Event of %d bytes is shorter than its content", int(message.GetLength()));
        return;
    }
    if (!mSynced)
    {
        // Held without raising mHighestValue; otherwise ProcessPriorEvents would take the event
        // for one that the batches had covered and drop it.
        mPendingEvents.append(event);
        return;
    }
    mHighestValue = qMax(mHighestValue, SLONG(event.mNumber));
    emit EventOccurred(event);
}

// Unpacks a batch into local variables and stores the results only when every event was read, so a
// broken batch leaves the client as it was. Batches after the last one are ignored.
void cEventLogClient::ProcessPriorEvents(const cJVNetMessage& message)
{
    if (mSynced)
    {
        return;
    }
    if (message.GetLength() < kPriorBatchHeaderLength)
    {
        DEBUG_ERR_TRACE("Prior event batch of %d bytes is shorter than its header", int(message.GetLength()));
        return;
    }
    // Byte 0 is the last-batch flag and bytes 1 and 2 are the count, so the first event starts at
    // offset 3.
    const UWORD count = message.GetDataBufferUWORD(1);
    QList<sTraceEvent> events;
    SLONG highest = mHighestValue;
    UWORD offset = kPriorBatchHeaderLength;
    for (UWORD index = 0; index < count; ++index)
    {
        sTraceEvent event;
        offset = event.UnpackJVNetMessage(message, offset);
        if (offset == 0)
        {
            // A batch cut short is dropped whole: what it held is not known.
            DEBUG_ERR_TRACE("Prior event batch holds %d of its %d events", int(index), int(count));
            return;
        }
        const SLONG value = SLONG(event.mNumber);
        // Taken before the filter, so events left out of the list are looked at too.
        highest = qMax(highest, value);
        if (!mDropNegativePriorEvents || value >= 0)
        {
            events.append(event);
        }
    }
    mHighestValue = highest;
    mSynced = UBYTEToBool(message.GetDataBufferUBYTE(0));
    // Goes out before any held event, so that receivers get the older events first. A batch
    // without events is still announced, as its flag may be the one that ends the wait.
    emit PriorEventsOccurred(events, mSynced);
    if (!mSynced)
    {
        return;
    }
    for (const sTraceEvent& event : mPendingEvents)
    {
        const SLONG value = SLONG(event.mNumber);
        // If the batches reached 42 and 41, 42 and 43 were held, only 43 is passed on. Raising the
        // highest value each time also drops a second 43.
        if (value > mHighestValue)
        {
            mHighestValue = value;
            emit EventOccurred(event);
        }
    }
    mPendingEvents.clear();
}

void cEventLogClient::HandOver(const cJVNetMessage& message)
{
    // The message belongs to the caller and the slot may run later, so the part travels as a copy.
    cJVNetMessage* const copy = new cJVNetMessage(message);
    {
        QMutexLocker guard(&mPartsLock);
        // Listed before the signal, because the slot accepts only listed parts. The lock is
        // released first: on a direct connection the slot runs inside the emit and locks the same
        // mutex.
        mPartsInFlight.append(copy);
    }
    emit EventLogPartReceived(copy);
}

void cEventLogClient::EventLogPartReceivedSlot(cJVNetMessage* part)
{
    {
        QMutexLocker guard(&mPartsLock);
        // Removing the pointer from the list is what passes ownership to this call; from here on
        // each return frees the part through owned.
        if (!mPartsInFlight.removeOne(part))
        {
            // Not one of this client's: not its to delete.
            return;
        }
    }
    std::unique_ptr<cJVNetMessage> owned(part);
    // Also drops parts that arrive after the request has ended, since EndArchive clears both the
    // flag and the list.
    if (!mExpectingLogs || !mAskedServers.contains(qMakePair(part->mConnectionId, part->mSource)))
    {
        DEBUG_ERR_TRACE("Received unexpected event log data");
        return;
    }
    if (part->mMethod == ARCHIVE_FAILED)
    {
        DEBUG_ERR_TRACE("The event log server could not send its archive");
        EndArchive(false);
        return;
    }
    if (part->GetLength() < kArchivePartHeaderLength)
    {
        DEBUG_ERR_TRACE("Event log archive part of %d bytes is shorter than its header", int(part->GetLength()));
        EndArchive(false);
        return;
    }
    const qint64 toCome = qint64(part->GetDataBufferULONG(0));
    const qint64 bytes = qint64(part->GetLength()) - kArchivePartHeaderLength;
    mArchiveBytes += bytes;
    // A part of 1004 bytes with 5000 to come adds 1000 and is tested as 6000 in all, so an
    // oversized archive is refused at its first part, before the file is opened. The 64-bit sum
    // cannot wrap on a 32-bit count.
    if (mArchiveBytes + toCome > kMaximumArchiveBytes)
    {
        DEBUG_ERR_TRACE("Event log archive of more than %lld bytes refused", static_cast<long long>(kMaximumArchiveBytes));
        EndArchive(false);
        return;
    }
    QFile file(mTemporaryFilePath);
    const bool first = mFirstPart;
    mFirstPart = false;
    // The first part replaces whatever the path held; later ones are added in the order they
    // arrive.
    if (!file.open(first ? (QIODevice::WriteOnly | QIODevice::Truncate) : (QIODevice::WriteOnly | QIODevice::Append)))
    {
        if (first)
        {
            DEBUG_ERR_TRACE("Unable to open event log temp file");
        }
        // Stays set for the rest of the request: later parts are counted but not written, and the
        // last one ends it with false.
        mWriteFailed = true;
    }
    if (!mWriteFailed &&
        file.write(reinterpret_cast<const char*>(part->GetDataBuffer()) + kArchivePartHeaderLength, bytes) != bytes)
    {
        DEBUG_ERR_TRACE("Unable to write event log temp file");
        mWriteFailed = true;
    }
    file.close();
    // Nothing more to come marks the last part.
    if (toCome == 0)
    {
        EndArchive(!mWriteFailed);
    }
}

// Clears the request before the signal, so that a receiver may call GetEventLogs from its slot. A
// file that was never created is no error.
void cEventLogClient::EndArchive(bool ok)
{
    mExpectingLogs = false;
    mAskedServers.clear();
    if (!ok && QFile::exists(mTemporaryFilePath) && !QFile::remove(mTemporaryFilePath))
    {
        DEBUG_ERR_TRACE("Unable to remove event logs temp file");
    }
    emit EventLogsReceived(ok);
}
