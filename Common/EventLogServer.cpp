#include "Common/EventLogServer.h"

#include "Common/EventLogger.h"
#include "Common/Misc/FileLocations.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

#include <algorithm>
#include <cstring>

namespace
{
// One link between the server and a client, on the same method number at both ends.
struct sClientLink
{
    UWORD mMethod;
    bool mFromServer;
    bool mBothWays;
};
constexpr sClientLink kClientLinks[] = {
    {cEventLogServer::PRIOR_EVENT_LIST, true, false},
    {cEventLogServer::NEW_EVENT, true, false},
    {cEventLogServer::REQUEST_PRIOR_EVENTS, true, true},
    {cEventLogServer::LOGS_CLEARED, true, false},
    {cEventLogServer::REMOVE_ALL_LOGS, true, true},
    {cEventLogServer::LOGS_COPIED, true, false},
    {cEventLogServer::COPY_LOGS, false, false},
};
// The server's own registered name always fits a link path.
static_assert(cRegistryRouter::kMaximumNameLength < sParameterLinkingCommand::kPathLength, "name fits a path");
// The largest event always fits a part, so that every part carries at least one.
static_assert(cEventLogServer::kPriorEventPartHeaderLength + sTraceEvent::kPackedFixedLength +
                      sTraceEvent::kMaximumTextLength <=
                  cEventLogServer::kMaximumPriorEventPartLength,
              "an event fits a part");

constexpr UWORD kNoReplyAddress = 0xFFFF;

void RemoveTemporaryArchive(const QString& path)
{
    if (QFile::exists(path) && !QFile::remove(path))
    {
        DEBUG_ERR_TRACE("Unable to remove event logs temp file");
    }
}
} // namespace

cEventLogServer::cEventLogServer(const char* name)
    : QObject(nullptr), cNetObject(name, kNumberOfParameters, true, false)
{
    RegisterEventLogMetaTypes();
    cBaseEventLogger* logger = cBaseEventLogger::BaseEventLoggerInstance();
    if (logger == nullptr)
    {
        DEBUG_NOTIF_TRACE("The event log server %s has no event logger to serve", GetName());
        return;
    }
    // By name, not by member pointer: the server may go while the logger thread is emitting, and a
    // connection without a slot object has nothing that such a disconnection can leave behind.
    const bool connected =
        connect(logger, SIGNAL(EventOccurred(sTraceEvent)), this, SLOT(NewEvent(sTraceEvent)),
                Qt::QueuedConnection) &&
        connect(logger, SIGNAL(EventLogsCleared()), this, SLOT(LogsCleared()), Qt::QueuedConnection) &&
        connect(logger, SIGNAL(EventLogsCopied(bool)), this, SLOT(LogsCopied(bool))) &&
        connect(logger, SIGNAL(EventLogsArchived(bool)), this, SLOT(LogsArchived(bool))) &&
        connect(logger, SIGNAL(SendPriorEventList(QList<sTraceEvent>, UWORD, UWORD, UWORD)), this,
                SLOT(SendPriorEventListSlot(QList<sTraceEvent>, UWORD, UWORD, UWORD)), Qt::QueuedConnection);
    if (!connected)
    {
        DEBUG_ERR_TRACE("The event log server %s cannot follow the event logger", GetName());
    }
}

cEventLogServer::~cEventLogServer()
{
    Unregister();
}

// ---------------------------------------------------------------- syscall thread

void cEventLogServer::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case REQUEST_PRIOR_EVENTS:
        SendPriorEventList(message.mConnectionId, message.mSource, PRIOR_EVENT_LIST);
        break;
    case REMOVE_ALL_LOGS:
        if (cEventLogger* logger = cEventLogger::Instance())
        {
            logger->PermanentlyRemoveAllLogs();
        }
        break;
    case COPY_LOGS:
        if (cEventLogger* logger = cEventLogger::Instance())
        {
            logger->CopyEventLogs();
        }
        break;
    case ARCHIVE_LOGS:
        RequestArchive(message.mConnectionId, message.mSource);
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cEventLogServer::ActionTick()
{
    // The tick comes on the syscall thread under its delivery lock: post the work to the server's
    // thread rather than emit anything here.
    if (mEventsPending.load())
    {
        QMetaObject::invokeMethod(this, &cEventLogServer::ProcessEventQueue, Qt::QueuedConnection);
    }
}

void cEventLogServer::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD subscriberMethod, UWORD ownMethod)
{
    if (subscriberMethod == PRIOR_EVENT_LIST && ownMethod == PRIOR_EVENT_LIST)
    {
        SendPriorEventList(connectionId, handle, PRIOR_EVENT_LIST);
    }
}

void cEventLogServer::SendPriorEventList(UWORD connectionId, UWORD handle, UWORD method)
{
    if (method != PRIOR_EVENT_LIST)
    {
        return;
    }
    if (cBaseEventLogger* logger = cBaseEventLogger::BaseEventLoggerInstance())
    {
        // Answered by SendPriorEventListSlot with the same address.
        logger->RequestPriorEventList(connectionId, handle, method);
    }
}

void cEventLogServer::RequestArchive(UWORD connectionId, UWORD handle)
{
    if (connectionId == kNoReplyAddress || handle == kNoReplyAddress)
    {
        DEBUG_ERR_TRACE("Invalid reply destination for event log archive");
        return;
    }
    cEventLogger* logger = cEventLogger::Instance();
    bool busy = false;
    {
        QMutexLocker guard(&mReplyLock);
        busy = mReplyConnectionId != kNoReplyAddress || mReplyHandle != kNoReplyAddress;
        if (!busy && logger != nullptr)
        {
            mReplyConnectionId = connectionId;
            mReplyHandle = handle;
        }
    }
    if (busy || logger == nullptr)
    {
        // The running archive keeps its requester; this one hears at once that it gets none.
        DEBUG_ERR_TRACE("Event log archive for handle %d on connection %d refused: %s", handle, connectionId,
                        busy ? "another archive is in progress" : "there is no event logger");
        SendTo(connectionId, handle, ARCHIVE_FAILED);
        return;
    }
    // The temporary archive's folder is this server's to make; the logger writes the file.
    const QString path = cFileLocations::EventLogsTarTempFilePath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
    {
        DEBUG_ERR_TRACE("Cannot make the folder of the event logs temp file %s", path.toLocal8Bit().constData());
    }
    // In the encoding the logger reads it back with, so that no character of the path is lost.
    logger->ArchiveEventLogs(path.toUtf8().constData());
}

// ---------------------------------------------------------------- the server's thread

void cEventLogServer::NewEvent(sTraceEvent event)
{
    mEventQueue.append(event);
    mEventsPending = true;
}

void cEventLogServer::ProcessEventQueue()
{
    mEventsPending = false;
    if (mEventQueue.isEmpty())
    {
        return;
    }
    // Informing from outside the syscall thread, in one pass for the burst.
    cSyscallMessagesPollLocker pollLock;
    while (!mEventQueue.isEmpty())
    {
        const sTraceEvent event = mEventQueue.takeFirst();
        cJVNetMessage message;
        message.SetLength(event.PackJVNetMessageLength());
        message.mConnectionId = kNoConnection;
        message.mSource = GetHandle();
        message.mMethod = NEW_EVENT;
        if (event.PackJVNetMessage(message, 0) != 0)
        {
            InformOtherObjects(message);
        }
    }
}

void cEventLogServer::SendPriorEventListSlot(QList<sTraceEvent> events, UWORD connectionId, UWORD handle,
                                             UWORD method)
{
    // The logger told this thread of every listed event before it answered: those still queued go
    // out first, so that a client takes them as held back and covered rather than as new after the
    // list.
    ProcessEventQueue();
    // An empty log still gets its one last part: a client holds back new events until it comes.
    int next = 0;
    do
    {
        int end = next;
        int length = kPriorEventPartHeaderLength;
        while (end < events.size() && length + events[end].PackJVNetMessageLength() <= kMaximumPriorEventPartLength)
        {
            length += events[end].PackJVNetMessageLength();
            ++end;
        }
        cJVNetMessage message;
        message.SetLength(UWORD(length));
        message.mConnectionId = connectionId;
        message.mDestination = handle;
        message.mSource = GetHandle();
        message.mMethod = method;
        message.SetDataBufferUBYTE(BoolToUBYTE(end == events.size()), 0);
        message.SetDataBufferUWORD(UWORD(end - next), 1);
        UWORD offset = kPriorEventPartHeaderLength;
        for (int index = next; index < end; ++index)
        {
            offset = events[index].PackJVNetMessage(message, offset);
        }
        SyscallSendMessage(message);
        next = end;
    } while (next < events.size());
}

void cEventLogServer::LogsCleared()
{
    InformSubscribers(LOGS_CLEARED);
}

void cEventLogServer::LogsCopied(bool ok)
{
    if (!ok)
    {
        // The logger traced what failed.
        DEBUG_NOTIF_TRACE("Event logs not all copied: no copy is announced");
        return;
    }
    InformSubscribers(LOGS_COPIED);
}

void cEventLogServer::LogsArchived(bool ok)
{
    UWORD connectionId = kNoReplyAddress;
    UWORD handle = kNoReplyAddress;
    GetEventLogsReplyInfo(&connectionId, &handle);
    const QString path = cFileLocations::EventLogsTarTempFilePath();
    if (connectionId == kNoReplyAddress || handle == kNoReplyAddress)
    {
        DEBUG_ERR_TRACE("Invalid reply destination for event log archive");
        RemoveTemporaryArchive(path);
        return;
    }
    if (!ok)
    {
        DEBUG_ERR_TRACE("Cannot open logs export file");
    }
    if (!ok || !SendArchive(connectionId, handle, path))
    {
        // Every request ends with a last part or this, even one cut short.
        SendTo(connectionId, handle, ARCHIVE_FAILED);
    }
    SetEventLogsReplyInfo(kNoReplyAddress, kNoReplyAddress);
    RemoveTemporaryArchive(path);
}

bool cEventLogServer::SendArchive(UWORD connectionId, UWORD handle, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
    {
        DEBUG_ERR_TRACE("Cannot open logs export file");
        return false;
    }
    // An empty archive still goes as one part with nothing to come.
    qint64 remaining = file.size();
    for (;;)
    {
        // Never more than the size said, so that the count to come cannot pass below 0.
        const qint64 wanted = std::min<qint64>(remaining, kArchivePartBytes);
        const QByteArray bytes = file.read(wanted);
        if (wanted > 0 && bytes.isEmpty())
        {
            DEBUG_ERR_TRACE("Expected more bytes");
            return false;
        }
        remaining -= bytes.size();
        cJVNetMessage message;
        message.mConnectionId = connectionId;
        message.mDestination = handle;
        message.mSource = GetHandle();
        message.mMethod = ARCHIVE_PART;
        message.AppendDataBufferULONG(ULONG(remaining));
        message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(bytes.constData()), UWORD(bytes.size()));
        SyscallSendMessage(message);
        if (remaining == 0)
        {
            if (!file.atEnd())
            {
                DEBUG_ERR_TRACE("No bytes remaining but not at end of file");
            }
            return true;
        }
    }
}

void cEventLogServer::InformSubscribers(UWORD method)
{
    cJVNetMessage message;
    message.mConnectionId = kNoConnection;
    message.mSource = GetHandle();
    message.mMethod = method;
    cSyscallMessagesPollLocker pollLock;
    InformOtherObjects(message);
}

void cEventLogServer::SendTo(UWORD connectionId, UWORD handle, UWORD method)
{
    cJVNetMessage message;
    message.mConnectionId = connectionId;
    message.mDestination = handle;
    message.mSource = GetHandle();
    message.mMethod = method;
    SyscallSendMessage(message);
}

// ---------------------------------------------------------------- any thread

void cEventLogServer::GetEventLogsReplyInfo(UWORD* connectionId, UWORD* handle)
{
    QMutexLocker guard(&mReplyLock);
    if (connectionId != nullptr)
    {
        *connectionId = mReplyConnectionId;
    }
    if (handle != nullptr)
    {
        *handle = mReplyHandle;
    }
}

void cEventLogServer::SetEventLogsReplyInfo(UWORD connectionId, UWORD handle)
{
    QMutexLocker guard(&mReplyLock);
    mReplyConnectionId = connectionId;
    mReplyHandle = handle;
}

void cEventLogServer::LinkToClient(const char* clientPath)
{
    const char* serverPath = GetName();
    if (clientPath == nullptr || clientPath[0] == '\0' ||
        strlen(clientPath) >= size_t(sParameterLinkingCommand::kPathLength) || serverPath[0] == '\0')
    {
        DEBUG_ERR_TRACE("Event log client path must be 1 to %d characters: \"%.*s\"",
                        sParameterLinkingCommand::kPathLength - 1, sParameterLinkingCommand::kPathLength,
                        clientPath != nullptr ? clientPath : "");
        return;
    }
    if (gSystemBuilder == nullptr)
    {
        DEBUG_ERR_TRACE("Event log client %s not linked: there is no system builder", clientPath);
        return;
    }
    for (const sClientLink& link : kClientLinks)
    {
        sParameterLinkingCommand command;
        command.mSourceParameter = link.mMethod;
        command.mDestinationParameter = link.mMethod;
        strcpy(command.mSourcePath, link.mFromServer ? serverPath : clientPath);
        strcpy(command.mDestinationPath, link.mFromServer ? clientPath : serverPath);
        command.mBidirectional = link.mBothWays;
        gSystemBuilder->AddLinkCommandToList(command, link.mBothWays);
    }
}
