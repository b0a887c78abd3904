/*
 * Merges the signals of up to six tagged clients into one set, and runs a log copy as a small
 * state machine over five done flags that rest at true. SafeCopyLogFiles lowers the flags of the
 * servers it reaches, the answer slots raise them again, and EmitIfAllEventLogsCopied ends the
 * copy once all are up. The local server needs one answer; a stage box or surface on another unit
 * needs two, the copy and then its archive, which is extracted into the export. A failed step
 * still raises its flag but lowers mCopyResult, so the copy ends and reports false.
 */
#include "TouchScreen/Core/EventLogAggregator.h"

#include "Common/ArchiveManager.h"
#include "Common/Misc/FileLocations.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Core/EventLogClient.h"
#include "TouchScreen/Core/TaggedEventLogClient.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

// The prefix is kept as a string of its own because Link makes further clients later, when the
// caller's pointer may no longer be valid.
cEventLogAggregator::cEventLogAggregator(const char* prefix) : QObject(nullptr), mPrefix(prefix != nullptr ? prefix : "")
{
    // Queued connections store their arguments through Qt's meta-type system, so the types have to
    // be registered before a client's signal crosses threads.
    RegisterEventLogMetaTypes();
    qRegisterMetaType<eEventLogSources>("eEventLogSources");
    // Never started: nothing here asks another unit for its settings' logs.
    mRemoteSettingsTimer = new QTimer(this);
    mRemoteSettingsTimer->setSingleShot(true);
    connect(mRemoteSettingsTimer, &QTimer::timeout, this, &cEventLogAggregator::RemoteSettingsEventLogCopyTimeout);
    // A server that never answers must not leave the page copying for ever.
    mCopyTimer = new QTimer(this);
    mCopyTimer->setSingleShot(true);
    mCopyTimer->setInterval(kCopyTimeoutMilliseconds);
    connect(mCopyTimer, &QTimer::timeout, this, &cEventLogAggregator::CopyTimedOut);
    // These four exist from construction on. The stage box and surface clients stay null until
    // Link finds them on another unit, which is why the loops over all six test for null.
    mPendrixClient = MakeClient(prefix, EVENT_LOG_SOURCE_PENDRIX, "Pendrix");
    mConsoleClient = MakeClient(prefix, EVENT_LOG_SOURCE_CONSOLE, "Console");
    mTouchScreenClient = MakeClient(prefix, EVENT_LOG_SOURCE_TOUCHSCREEN, "TouchScreen");
    mLocalClient = MakeClient(prefix, EVENT_LOG_SOURCE_LOCAL, kLocalTag);
}

cEventLogAggregator::~cEventLogAggregator()
{
    // Walks the addresses of the members so that each can be set to null after its delete.
    // Deleting a client that Link did not make is a harmless delete of null.
    for (cTaggedEventLogClient** client :
         {&mStageBoxClient, &mSurfaceClient, &mLocalClient, &mPendrixClient, &mConsoleClient, &mTouchScreenClient})
    {
        delete *client;
        *client = nullptr;
    }
}

cTaggedEventLogClient* cEventLogAggregator::MakeClient(const char* prefix, eEventLogSources source, const char* tag)
{
    // The client gets no QObject parent, so this class alone must delete it. Events and clear
    // notices are passed on signal to signal; copy and archive answers go to slots, because they
    // move the copy forward.
    cTaggedEventLogClient* const client = new cTaggedEventLogClient(prefix, source, tag, nullptr);
    connect(client, &cTaggedEventLogClient::EventOccurredTagged, this,
            &cEventLogAggregator::EventOccurredFromAggregator);
    connect(client, &cTaggedEventLogClient::PriorEventsOccurredTagged, this,
            &cEventLogAggregator::PriorEventsOccurredFromAggregator);
    connect(client, &cTaggedEventLogClient::EventLogsCleared, this, &cEventLogAggregator::EventLogsCleared);
    connect(client, &cTaggedEventLogClient::EventLogsCopied, this, &cEventLogAggregator::EventLogsCopiedSlot);
    connect(client, &cTaggedEventLogClient::EventLogsReceived, this, &cEventLogAggregator::EventLogsReceivedSlot);
    return client;
}

bool cEventLogAggregator::Link(bool allPrior, bool copyControls)
{
    return Link(allPrior, copyControls, nDiscoveryPrefixes::StageBox(), nDiscoveryPrefixes::Surface());
}

bool cEventLogAggregator::Link(bool allPrior, bool copyControls, const std::string& stageBoxPrefix,
                               const std::string& surfacePrefix)
{
    bool linked = mLocalClient->LinkToServer(kServerName, allPrior, copyControls);
    // An empty prefix is this process, whose one server the local client already follows.
    auto follow = [&](cTaggedEventLogClient*& client, eEventLogSources source, const char* tag,
                      const std::string& prefix) {
        // The client comes in as a reference to the member pointer, so the one made here is stored
        // in the member, and one that already exists is used again.
        if (client == nullptr)
        {
            client = MakeClient(mPrefix.c_str(), source, tag);
        }
        // Prefix and name are joined with nothing between them, so any separator has to be part of
        // the prefix.
        const std::string server = prefix + kServerName;
        bool ok = client->LinkToServer(server.c_str(), allPrior, copyControls);
        if (copyControls)
        {
            // The call stands before "&& ok" so that it runs even when the link above failed. The
            // calls to follow below are placed before "&& linked" for the same reason: one failure
            // must not keep the others from being linked.
            ok = client->GetClient()->LinkArchive(server.c_str()) && ok;
        }
        return ok;
    };
    mStageBoxNotLinked = stageBoxPrefix.empty();
    if (!mStageBoxNotLinked)
    {
        linked = follow(mStageBoxClient, EVENT_LOG_SOURCE_STAGEBOX, kStageBoxTag, stageBoxPrefix) && linked;
    }
    mSurfaceNotLinked = surfacePrefix.empty();
    // With equal prefixes, say "X" for both, only the stage box client is made. mSurfaceClient
    // stays null and mSurfaceCopied stays true, so a copy does not wait for a second answer from
    // the same server, though the surface still counts as linked.
    if (!mSurfaceNotLinked && surfacePrefix != stageBoxPrefix)
    {
        linked = follow(mSurfaceClient, EVENT_LOG_SOURCE_SURFACE, kSurfaceTag, surfacePrefix) && linked;
    }
    return linked;
}

void cEventLogAggregator::DestroyDrivers()
{
    for (cTaggedEventLogClient* client :
         {mPendrixClient, mConsoleClient, mTouchScreenClient, mStageBoxClient, mSurfaceClient, mLocalClient})
    {
        if (client != nullptr)
        {
            client->DestroyDrivers();
        }
    }
}

const char* cEventLogAggregator::GetLocalClientName() const
{
    return mLocalClient->GetClient()->GetName();
}

// The stage box and surface results are null until Link has made those clients, so callers must
// test them.
cTaggedEventLogClient* cEventLogAggregator::GetClient(eEventLogSources source) const
{
    switch (source)
    {
    case EVENT_LOG_SOURCE_STAGEBOX:
        return mStageBoxClient;
    case EVENT_LOG_SOURCE_SURFACE:
        return mSurfaceClient;
    case EVENT_LOG_SOURCE_LOCAL:
        return mLocalClient;
    case EVENT_LOG_SOURCE_PENDRIX:
        return mPendrixClient;
    case EVENT_LOG_SOURCE_CONSOLE:
        return mConsoleClient;
    case EVENT_LOG_SOURCE_TOUCHSCREEN:
        return mTouchScreenClient;
    }
    return nullptr;
}

QString cEventLogAggregator::ReceivedArchivePath()
{
    // Beside the local server's own temporary archive, never the same file: both may be written at once.
    return QFileInfo(cFileLocations::EventLogsTarTempFilePath()).absolutePath() + "/ReceivedEventLogs.tar.gz";
}

QString cEventLogAggregator::ReceivedArchivePath(eEventLogSources source)
{
    // Any source other than the stage box is treated as the surface, so pass only those two. The
    // stage box gives "ReceivedStageBoxEventLogs.tar.gz"; separate names are needed because both
    // archives can be on their way at once.
    const char* const tag = source == EVENT_LOG_SOURCE_STAGEBOX ? kStageBoxTag : kSurfaceTag;
    return QFileInfo(cFileLocations::EventLogsTarTempFilePath()).absolutePath() +
           QStringLiteral("/Received%1EventLogs.tar.gz").arg(QLatin1String(tag));
}

QString cEventLogAggregator::UnitLogsFolder(eEventLogSources source)
{
    return QDir(cFileLocations::EventExportParentDirectory())
        .filePath(QLatin1String(source == EVENT_LOG_SOURCE_STAGEBOX ? kStageBoxTag : kSurfaceTag));
}

QString cEventLogAggregator::RemoteLogsFolder()
{
    return QDir(cFileLocations::EventExportParentDirectory()).filePath(kRemoteLogsFolder);
}

void cEventLogAggregator::SetCopyTimeout(int milliseconds)
{
    mCopyTimer->setInterval(milliseconds);
}

void cEventLogAggregator::RemoveAllEvents()
{
    // RemoveAllEvents has to stay ahead of the comparison with mLocalClient in the condition: the
    // other way round, short-circuiting would leave every client but the local one unasked.
    for (cTaggedEventLogClient* client :
         {mPendrixClient, mConsoleClient, mTouchScreenClient, mStageBoxClient, mSurfaceClient, mLocalClient})
    {
        // The clients made but never linked ask nobody; the local one must reach its server.
        if (client != nullptr && !client->RemoveAllEvents() && client == mLocalClient)
        {
            DEBUG_ERR_TRACE("Removing the event logs reaches no event log server: nothing removed");
        }
    }
}

void cEventLogAggregator::SafeCopyLogFiles()
{
    // A request made during a copy is dropped, and the running copy's one signal serves both. The
    // old export is removed before any server is asked, so the removal cannot take new files with
    // it.
    if (mCopying)
    {
        return;
    }
    const QString exportFolder = cFileLocations::EventExportParentDirectory();
    if (QFileInfo::exists(exportFolder) && !QDir(exportFolder).removeRecursively())
    {
        DEBUG_ERR_TRACE("Unable to remove existing event log export directory");
        return;
    }
    // Set before the requests go out, because the answer slots ignore what arrives while no copy
    // is running.
    mCopying = true;
    mLocalCopied = false;
    // Each copy reports its own outcome, not an earlier one's.
    mCopyResult = true;
    // One interval covers the whole copy, fetching and extracting included; answers do not restart
    // it.
    mCopyTimer->start();
    // A request nobody hears ends at once as a failed one, rather than at the time-out.
    if (!mLocalClient->SafeCopyEvents())
    {
        DEBUG_ERR_TRACE("The event log copy reaches no event log server");
        mCopyResult = false;
        mLocalCopied = true;
    }
    // The other units copy theirs; each is then fetched as an archive.
    for (cTaggedEventLogClient* client : {mStageBoxClient, mSurfaceClient})
    {
        // A unit that was reached becomes pending, its flag false. One that was not reached keeps
        // its flag true, so it cannot hold up the copy, but the result becomes false.
        if (client != nullptr)
        {
            *UnitCopied(client->GetSource()) = !client->SafeCopyEvents();
            if (*UnitCopied(client->GetSource()))
            {
                DEBUG_ERR_TRACE("The event log copy reaches no %s event log server", qUtf8Printable(client->GetTag()));
                mCopyResult = false;
            }
        }
    }
    // Needed when no request was heard, since no answer will then arrive to end the copy.
    // AllEventLogsCopied(false) is in that case emitted before this method returns.
    EmitIfAllEventLogsCopied();
}

bool* cEventLogAggregator::UnitCopied(eEventLogSources source)
{
    return source == EVENT_LOG_SOURCE_STAGEBOX ? &mStageBoxCopied : &mSurfaceCopied;
}

void cEventLogAggregator::UnitLogsReceived(eEventLogSources source, bool ok)
{
    const QString archive = ReceivedArchivePath(source);
    if (ok)
    {
        // Into a folder of its own, made fresh: what another unit sends never lands on this one's files.
        const QString folder = UnitLogsFolder(source);
        if (QFileInfo::exists(folder) && !QDir(folder).removeRecursively())
        {
            DEBUG_ERR_TRACE("Unable to remove existing %s event log folder", folder.toUtf8().constData());
            ok = false;
        }
        else if (!cArchiveManager::Extract(archive, folder))
        {
            DEBUG_ERR_TRACE("Failed to extract the %s event logs", folder.toUtf8().constData());
            // A failed extraction may leave some files behind; they are removed so that the export
            // does not hold part of a unit's logs.
            QDir(folder).removeRecursively();
            ok = false;
        }
    }
    if (!ok)
    {
        DEBUG_ERR_TRACE("Failed to obtain the event logs of source %d", int(source));
        mCopyResult = false;
    }
    // Runs after success and failure alike, as a failed fetch can leave a partial archive. A file
    // that cannot be deleted is only traced and does not change the result.
    if (QFile::exists(archive) && !QFile::remove(archive))
    {
        DEBUG_ERR_TRACE("Unable to remove event logs temp file");
    }
    *UnitCopied(source) = true;
    EmitIfAllEventLogsCopied();
}

void cEventLogAggregator::EventLogsCopiedSlot(eEventLogSources Source)
{
    // Answers that come in after a time-out stop here and cannot start a fetch for a copy that has
    // already been reported.
    if (!mCopying)
    {
        return;
    }
    switch (Source)
    {
    case EVENT_LOG_SOURCE_LOCAL:
        mLocalCopied = true;
        break;
    case EVENT_LOG_SOURCE_STAGEBOX:
    case EVENT_LOG_SOURCE_SURFACE:
        // Copied on its unit: fetched from there, and done once it is in the export.
        if (cTaggedEventLogClient* const client = GetClient(Source))
        {
            // The flag stays false while the archive is fetched; UnitLogsReceived raises it after
            // extraction. If it is already true, no fetch is started.
            if (!*UnitCopied(Source))
            {
                // Its folder is the local server's, which need not have written there yet.
                const QString path = ReceivedArchivePath(Source);
                QDir().mkpath(QFileInfo(path).absolutePath());
                client->GetEventLogs(path);
            }
        }
        else
        {
            *UnitCopied(Source) = true;
        }
        break;
    case EVENT_LOG_SOURCE_PENDRIX:
        break;
    case EVENT_LOG_SOURCE_CONSOLE:
        mSurfaceCopied = true;
        if (mRemoteSettingsCopied)
        {
            RequestRemoteLogs();
        }
        break;
    case EVENT_LOG_SOURCE_TOUCHSCREEN:
        mRemoteSettingsTimer->stop();
        mRemoteSettingsCopied = true;
        if (mSurfaceCopied)
        {
            RequestRemoteLogs();
        }
        break;
    }
    EmitIfAllEventLogsCopied();
}

void cEventLogAggregator::RequestRemoteLogs()
{
    // Lowered before the request for two reasons: the completion test that follows in
    // EventLogsCopiedSlot must not end the copy yet, and EventLogsReceivedSlot takes a console
    // archive only while this flag is false.
    mRemoteLogsReceived = false;
    mConsoleClient->GetEventLogs(ReceivedArchivePath());
}

void cEventLogAggregator::RemoteSettingsEventLogCopyTimeout()
{
    DEBUG_ERR_TRACE("Timeout while waiting for remote settings event logs to be copied");
    mRemoteSettingsCopied = true;
    if (mSurfaceCopied)
    {
        RequestRemoteLogs();
    }
}

void cEventLogAggregator::EventLogsReceivedSlot(eEventLogSources Source, bool ok)
{
    // A unit's archive is used only while a copy runs and that unit is pending. One that arrives
    // after a time-out falls through to the trace below and is not extracted.
    if ((Source == EVENT_LOG_SOURCE_STAGEBOX || Source == EVENT_LOG_SOURCE_SURFACE) && mCopying &&
        GetClient(Source) != nullptr && !*UnitCopied(Source))
    {
        UnitLogsReceived(Source, ok);
        return;
    }
    if (Source != EVENT_LOG_SOURCE_CONSOLE || mRemoteLogsReceived)
    {
        DEBUG_ERR_TRACE("Not expecting event logs");
        return;
    }
    if (ok)
    {
        // Into a folder of its own, made fresh: what another unit sends never lands on this one's files.
        const QString folder = RemoteLogsFolder();
        if (QFileInfo::exists(folder) && !QDir(folder).removeRecursively())
        {
            DEBUG_ERR_TRACE("Unable to remove existing remote event log folder");
            ok = false;
        }
        else if (!cArchiveManager::Extract(ReceivedArchivePath(), folder))
        {
            DEBUG_ERR_TRACE("Failed to extract remote event logs");
            QDir(folder).removeRecursively();
            ok = false;
        }
    }
    if (!ok)
    {
        DEBUG_ERR_TRACE("Failed to obtain remote surface event logs");
        // The export lacks the remote logs: it must not be reported whole.
        mCopyResult = false;
    }
    // Raised only after extraction and followed by the clean-up, so whoever hears
    // AllEventLogsCopied finds the folder finished and the temporary archive dealt with.
    mRemoteLogsReceived = true;
    CleanUpGetEventLogsTempFile();
    EmitIfAllEventLogsCopied();
}

void cEventLogAggregator::CleanUpGetEventLogsTempFile()
{
    const QString path = ReceivedArchivePath();
    if (QFile::exists(path) && !QFile::remove(path))
    {
        DEBUG_ERR_TRACE("Unable to remove event logs temp file");
    }
}

bool cEventLogAggregator::AreAllEventLogsCopied() const
{
    // Flags nobody lowered are already true. With only the local server followed, mLocalCopied is
    // the one that drops, and its answer alone completes the copy.
    return mRemoteSettingsCopied && mStageBoxCopied && mSurfaceCopied && mLocalCopied && mRemoteLogsReceived;
}

void cEventLogAggregator::EmitIfAllEventLogsCopied()
{
    if (!mCopying || !AreAllEventLogsCopied())
    {
        return;
    }
    // The state is closed and the timer stopped before the signal goes out. A directly connected
    // receiver may start the next copy from its slot, and stopping the timer afterwards would take
    // away that copy's time-out.
    mCopying = false;
    mCopyTimer->stop();
    emit AllEventLogsCopied(mCopyResult);
}

void cEventLogAggregator::CopyTimedOut()
{
    if (!mCopying)
    {
        return;
    }
    DEBUG_ERR_TRACE("Timeout while waiting for the event logs to be copied");
    // With this cleared, EmitIfAllEventLogsCopied does nothing, so the signal is emitted directly
    // below and answers still on their way cannot cause a second one.
    mCopying = false;
    // Those still missing are taken as done, so that the next copy starts afresh.
    mLocalCopied = true;
    mStageBoxCopied = true;
    mSurfaceCopied = true;
    mRemoteSettingsCopied = true;
    mRemoteLogsReceived = true;
    mCopyResult = false;
    emit AllEventLogsCopied(false);
}
