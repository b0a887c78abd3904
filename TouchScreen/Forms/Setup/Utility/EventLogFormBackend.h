#pragma once

// The back end of the event-log page ("History" under the Utility screen's
// utilities): the events of every event-log server the touch screen follows,
// newest first, in two views: the history view (the events meant for the
// user, which can be cleared without losing the logs) and the detailed view
// (every event; its button deletes the logs). It copies the logs to a USB
// key as one archive and, when shown, clears the home screens' error
// notifications.
//
// Owns its event-log aggregator. GUI thread only: the aggregator's signals
// reach it queued, so the lists and the model are touched on that thread
// alone; no lock. The one exception is the packing of an export onto the key,
// which runs on a thread of its own so that the page keeps drawing: it is
// given its paths by value, reports through the progress listener (which
// hands the figure to the GUI thread queued) and ends in a queued call here;
// the destructor waits for it. While any page packs, a new copy or packing
// waits for it. The dialog's holder calls DestroyDrivers before deleting it.
#include "Common/EventRecord.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "TouchScreen/Core/EventLogSources.h"
#include "TouchScreen/Forms/Setup/Utility/CopyLogsProgressListener.h"
#include "TouchScreen/Forms/Setup/Utility/EventLogEntry.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

#include <thread>

class cEventLogAggregator;
class cEventLogListItem;
class cUSBHotPlugFileManager;

class cEventLogFormBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(QObject* eventLogModel READ GetEventLogModelObject CONSTANT)
    Q_PROPERTY(bool usbKeyInserted READ IsUSBKeyInserted WRITE setUSBbKeyInserted NOTIFY usbKeyInsertedChanged)
    Q_PROPERTY(int eventLogSelectedIndex READ GetEventLogSelectedIndex WRITE setEventLogSelectedIndex NOTIFY
                   eventLogSelectedIndexChanged)
    Q_PROPERTY(bool showDiagnostics READ GetShowDiagnostics WRITE setShowDiagnostics NOTIFY showDiagnosticsChanged)
    Q_PROPERTY(cCopyLogsProgressListener* copyLogsProgress READ GetCopyLogsProgress CONSTANT)
public:
    enum eCopyLogsResult
    {
        SUCCESS = 0,
        OUT_OF_SPACE = 1,
        WRITE_PROBLEM = 2,
        REMOTE_FAILURE = 3,
    };
    Q_ENUM(eCopyLogsResult)

    static constexpr const char* kAggregatorName = "Event Log Form";
    // A list longer than this is pruned to its newest events, an older error and markers.
    static constexpr int kMaximumListItems = 200;
    static constexpr int kKeptListItems = 149;
    static constexpr const char* kPrunedMarker = "...<Max displayed events exceeded, some events not shown>...";
    // The archive below the USB key's folder; %1 the local date and time.
    static constexpr const char* kUSBArchive = "Jorvane-Tarquel/EventLogs/All Logs %1.tar.gz";
    // The archive's path on the key for an export at this time: the first of its second takes the
    // time alone, a later one the time and a number from 2.
    static QString FreeArchivePath(const QString& usbFolder, const QDateTime& time);
    // The most one folder copy into the export may write.
    static constexpr qint64 kFolderCopyLimitBytes = qint64(256) * 1024 * 1024;

    cEventLogFormBackend(bool showDiagnostics, const cControlData& controlData, QObject* parent);
    ~cEventLogFormBackend() override;

    // Unregisters the aggregator's clients; once, before deletion.
    void DestroyDrivers();
    // Empties the shown list and every source's history; the detailed lists stay. True.
    bool ClearUserLogs();

    // The history of every screen's page is cleared, after the clear time is stamped.
    Q_INVOKABLE void clearLogs();
    // Every server deletes its logs; each confirmation comes back as ClearLogs. Refused, traced and
    // false, without the current user's utility permission.
    Q_INVOKABLE bool deleteLogs();
    // The export to the USB key; ends in copyingLogsFinished.
    Q_INVOKABLE void copyToUSB();

    // Writes the current date and time to the clear-history time stamp.
    static void ClearLogsTimeStamp();
    // Writes "SystemInfo" (CRLF lines) into the export folder; false, traced, when it cannot.
    static bool DumpSystemInfo();
    // Copies the tree below source into destination: regular files and folders only (links and
    // special files are skipped), no file over an existing one, at most kFolderCopyLimitBytes in
    // all. False with the reason in error at the first failure.
    static bool CopyFolderTree(const QString& source, const QString& destination, QString& error);
    // The text of a main mix mode; "Unknown or Invalid" past the known ones.
    static QString MainMixModeName(int mode);
    // The history item of an event: none for events not meant for the user.
    static cEventLogListItem* EventLogListItemForUserNode(const sTraceEvent& event, const QString& prefix,
                                                         eEventLogSources source);
    // Whether an event is meant for the user, and so has a history item.
    static bool IsUserEvent(const sTraceEvent& event);
    // True when a is shown before b: this run's events first, then the newer.
    static bool CompareLessThan(const cEventLogListItem* a, const cEventLogListItem* b);
    // Cuts a list longer than kMaximumListItems; true when it did.
    static bool PruneList(QList<cEventLogListItem*>& list);

    QQmlObjectListModel<cEventLogEntry>* GetEventLogModel() const { return mEventLogModel; }
    QObject* GetEventLogModelObject() const { return mEventLogModel; }
    bool IsUSBKeyInserted() const { return mUSBKeyInserted; }
    int GetEventLogSelectedIndex() const { return -1; }
    bool GetShowDiagnostics() const { return mShowDiagnostics; }
    cEventLogAggregator* GetAggregator() const { return mAggregator; }
    cCopyLogsProgressListener* GetCopyLogsProgress() const { return mCopyLogsProgress; }
    const QList<cEventLogListItem*>& GetDetailedList(eEventLogSources source) const;
    const QList<cEventLogListItem*>& GetHistoryList(eEventLogSources source) const;

public slots:
    void EventSlot(sTraceEvent Event, eEventLogSources Source, QString Prefix);
    void PriorEventsSlot(QList<sTraceEvent> EventList, bool EndOfRecentHistory, eEventLogSources Source,
                         QString Prefix);
    // The logs of a source were deleted on its server.
    void ClearLogs(eEventLogSources Source);
    void aboutToShowForm();
    void setShowDiagnostics(bool showDiagnostics);
    void setUSBbKeyInserted(bool inserted);
    void setEventLogSelectedIndex(bool ButtonEnabled);
    void LogsFinishedCopyingToUSB(bool ReceivedRemoteLogs);

signals:
    void usbKeyInsertedChanged(bool usbKeyInserted);
    void eventLogSelectedIndexChanged(bool buttonEnabled);
    void showDiagnosticsChanged(bool showDiagnostics);
    void quickWidgetVisibleChanged();
    void copyingLogsFinished(cEventLogFormBackend::eCopyLogsResult result);

private:
    using tItemLists = QMap<int, QList<cEventLogListItem*>>;

    void AddItem(const cEventLogListItem* item);
    void RemoveAllItems();
    bool PruneLists();
    void RebuildLogList();
    // The clear-history time stamp removes the stored history items older than it.
    void ApplyClearTime(QList<cEventLogListItem*>& history);
    // What the packing of an export needs, gathered on the GUI thread.
    struct sPackJob
    {
        QString mExportFolder;
        // The surface's own log folder, copied in first; empty when its server was asked.
        QString mSurfaceFolder;
        QString mUSBFolder;
        QString mArchivePath;
        bool mReceivedRemoteLogs = false;
    };
    // On the packing thread: the surface's folder copied in, the export packed onto the key and
    // flushed there, the export folder removed; the result code.
    static eCopyLogsResult PackExport(const sPackJob& job, cArchiveProgressListener* listener);
    // On the packing thread: the export folder to the key's archive.
    static eCopyLogsResult ArchiveExportToUSB(const sPackJob& job, cArchiveProgressListener* listener);
    // The surface's own log folder when its server cannot be asked for its logs, else empty.
    QString SurfaceFolderToCopy() const;
    // Queued from the packing thread.
    void PackingFinished(eCopyLogsResult result);
    // True, the request kept, when some page is packing: it is carried out once that ends, as it
    // would have been behind a GUI thread busy packing.
    bool DeferWhilePacking(bool pack, bool receivedRemoteLogs);
    static void RunDeferredRequests();
    void EndPackingOnDestruction();

    QQmlObjectListModel<cEventLogEntry>* mEventLogModel = nullptr;
    tItemLists mDetailedLists;
    tItemLists mHistoryLists;
    bool mShowDiagnostics = false;
    bool mUSBKeyInserted = false;
    cEventLogAggregator* mAggregator = nullptr;
    QPointer<cUSBHotPlugFileManager> mUSBManager;
    cCopyLogsProgressListener* mCopyLogsProgress = nullptr;
    std::thread mPackThread;
};
