#pragma once

// What a touch-screen consumer of the event logs (the event-log page, the
// notification state) reads them through: one tagged event-log client per
// source, whose events, prior batches and answers it passes on stamped with
// the client's source and display tag, and the page's two log operations:
// remove every event, and copy the log files for export.
//
// Only this unit's own log (source 2, tag "Ostrand") is linked, to the local
// "Event Log Server"; the clients of the Pendrix, the console and the touch
// screen (3 to 5) are made but never linked, and no client exists for the
// stage box or the surface. The logs of other units are not collected: no
// HTTP fetch is made, and an archive a console client could fetch is
// extracted only into a fresh folder of the export. A copy that no server
// answers ends false after a time-out.
//
// Made and owned by its consumer on the GUI thread, which calls Link once,
// then DestroyDrivers before deleting it; the clients' signals arrive from the
// syscall thread queued. No lock of its own.
#include "Common/EventRecord.h"
#include "TouchScreen/Core/EventLogSources.h"

#include <QList>
#include <QObject>
#include <QString>

class QTimer;
class cTaggedEventLogClient;

class cEventLogAggregator : public QObject
{
    Q_OBJECT
public:
    static constexpr const char* kServerName = "Event Log Server";
    static constexpr const char* kLocalTag = "Ostrand";
    // How long a copy waits for the servers' answers before it ends false.
    static constexpr int kCopyTimeoutMilliseconds = 60000;
    // The folder of the export that a console's archive is extracted into, made fresh each time.
    static constexpr const char* kRemoteLogsFolder = "Console";

    // The clients are named "<prefix> <tag> Event Log Client".
    explicit cEventLogAggregator(const char* prefix);
    // Deletes the clients (the owner called DestroyDrivers first).
    ~cEventLogAggregator() override;

    // Once, right after construction: the local client follows the local server. False, with a
    // trace, when it cannot be linked.
    bool Link(bool allPrior, bool copyControls);
    // Unregisters every client's net object.
    void DestroyDrivers();

    bool AreAllEventLogsCopied() const;
    // Whether the surface's server is followed, so that its logs come with a copy.
    bool IsSurfaceLinked() const { return !mSurfaceNotLinked; }
    // The completion test, then, when it holds, the end of the copy.
    void EmitIfAllEventLogsCopied();

    bool IsCopying() const { return mCopying; }
    // The local client's net-object name.
    const char* GetLocalClientName() const;
    // The client of a source; null for the stage box and the surface, which have none.
    cTaggedEventLogClient* GetClient(eEventLogSources source) const;
    // Where a received archive is written before it is extracted.
    static QString ReceivedArchivePath();
    // The fresh folder of the export a console's archive is extracted into.
    static QString RemoteLogsFolder();
    void SetCopyTimeout(int milliseconds);

public slots:
    void RemoveAllEvents();
    void SafeCopyLogFiles();
    void EventLogsCopiedSlot(eEventLogSources Source);
    void EventLogsReceivedSlot(eEventLogSources Source, bool ok);
    void RemoteSettingsEventLogCopyTimeout();

signals:
    void EventOccurredFromAggregator(sTraceEvent Event, eEventLogSources Source, QString Tag);
    void PriorEventsOccurredFromAggregator(QList<sTraceEvent> EventList, bool Last, eEventLogSources Source,
                                           QString Tag);
    void EventLogsCleared(eEventLogSources Source);
    void AllEventLogsCopied(bool result);

private:
    cTaggedEventLogClient* MakeClient(const char* prefix, eEventLogSources source, const char* tag);
    // The console client is asked for its archive.
    void RequestRemoteLogs();
    void CopyTimedOut();
    void CleanUpGetEventLogsTempFile();

    QTimer* mRemoteSettingsTimer = nullptr;
    QTimer* mCopyTimer = nullptr;
    cTaggedEventLogClient* mPendrixClient = nullptr;
    cTaggedEventLogClient* mConsoleClient = nullptr;
    cTaggedEventLogClient* mTouchScreenClient = nullptr;
    cTaggedEventLogClient* mLocalClient = nullptr;
    // Never made: the other units' logs are not collected.
    cTaggedEventLogClient* mStageBoxClient = nullptr;
    cTaggedEventLogClient* mSurfaceClient = nullptr;

    bool mCopying = false;
    bool mLocalCopied = true;
    bool mCopyResult = true;
    bool mStageBoxCopied = true;
    bool mSurfaceCopied = true;
    bool mRemoteSettingsCopied = true;
    bool mRemoteLogsReceived = true;
    bool mStageBoxNotLinked = false;
    bool mSurfaceNotLinked = false;
};
