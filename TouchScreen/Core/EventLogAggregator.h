#pragma once

// What a touch-screen consumer of the event logs (the event-log page, the
// notification state) reads them through: one tagged event-log client per
// source, whose events, prior batches and answers it passes on stamped with
// the client's source and display tag, and the page's two log operations:
// remove every event, and copy the log files for export.
//
// This unit's own log (source 2, tag "Ostrand") is linked to the local
// "Event Log Server"; the engine's and the surface's servers (sources 0 and 1,
// tags "StageBox" and "Surface") are followed too when they are on another unit,
// named behind their discovery prefixes (a surface behind the engine's prefix
// shares the engine's server, so only one client follows it). In this process
// they are the local server. A copy asks every followed server to copy its
// logs; the other units' logs are then fetched as archives and extracted into
// fresh folders of the export ("StageBox", "Surface"). The clients of the
// Pendrix, the console and the touch screen (3 to 5) are made but never linked,
// and an archive a console client could fetch is extracted only into a fresh
// folder of the export. A copy that no server answers ends false after a
// time-out; one that reaches no server (its link not taken yet) ends false at
// once, with a trace.
//
// Made and owned by its consumer on the GUI thread, which calls Link once,
// then DestroyDrivers before deleting it; the clients' signals arrive from the
// syscall thread queued. No lock of its own.
#include "Common/EventRecord.h"
#include "TouchScreen/Core/EventLogSources.h"

#include <QList>
#include <QObject>
#include <QString>

#include <string>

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
    static constexpr const char* kStageBoxTag = "StageBox";
    static constexpr const char* kSurfaceTag = "Surface";

    // The clients are named "<prefix> <tag> Event Log Client".
    explicit cEventLogAggregator(const char* prefix);
    // Deletes the clients (the owner called DestroyDrivers first).
    ~cEventLogAggregator() override;

    // Once, right after construction: the local client follows the local server, the engine's and
    // the surface's clients their servers on other units. False, with a trace, when one cannot be
    // linked.
    bool Link(bool allPrior, bool copyControls);
    // The same with the two units' prefixes given (empty: in this process).
    bool Link(bool allPrior, bool copyControls, const std::string& stageBoxPrefix, const std::string& surfacePrefix);
    // Unregisters every client's net object.
    void DestroyDrivers();

    bool AreAllEventLogsCopied() const;
    // Whether the surface's server is followed, so that its logs come with a copy.
    bool IsSurfaceLinked() const { return !mSurfaceNotLinked; }
    bool IsStageBoxLinked() const { return !mStageBoxNotLinked; }
    // The completion test, then, when it holds, the end of the copy.
    void EmitIfAllEventLogsCopied();

    bool IsCopying() const { return mCopying; }
    // The local client's net-object name.
    const char* GetLocalClientName() const;
    // The client of a source; null for the stage box and the surface, which have none.
    cTaggedEventLogClient* GetClient(eEventLogSources source) const;
    // Where a received archive is written before it is extracted.
    static QString ReceivedArchivePath();
    // The same for the engine's and the surface's archives, each its own file.
    static QString ReceivedArchivePath(eEventLogSources source);
    // The fresh folder of the export the engine's or the surface's archive is extracted into.
    static QString UnitLogsFolder(eEventLogSources source);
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
    // The engine's or the surface's archive, written and extracted: the export has that unit's logs.
    void UnitLogsReceived(eEventLogSources source, bool ok);
    bool* UnitCopied(eEventLogSources source);
    void CleanUpGetEventLogsTempFile();

    QTimer* mRemoteSettingsTimer = nullptr;
    QTimer* mCopyTimer = nullptr;
    cTaggedEventLogClient* mPendrixClient = nullptr;
    cTaggedEventLogClient* mConsoleClient = nullptr;
    cTaggedEventLogClient* mTouchScreenClient = nullptr;
    cTaggedEventLogClient* mLocalClient = nullptr;
    // Made by Link only for servers on other units.
    cTaggedEventLogClient* mStageBoxClient = nullptr;
    cTaggedEventLogClient* mSurfaceClient = nullptr;

    // The clients' name prefix, for those Link makes.
    std::string mPrefix;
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
