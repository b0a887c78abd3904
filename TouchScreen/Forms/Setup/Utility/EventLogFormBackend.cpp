/*
 * Keeps two lists of items per event source, one with every event and one with the user's events,
 * and merges one of the two sets into the rows shown. Live events enter one at a time through
 * EventSlot, stored ones in batches through PriorEventsSlot, whose last batch triggers the
 * clear-time cut and a rebuild. Rows are copies of the items, so pruning or emptying a list leaves
 * the model stale until it is rebuilt or emptied too. Deleting and copying logs only starts work
 * in the aggregator, whose queued signals call back here when there is a result.
 */
#include "TouchScreen/Forms/Setup/Utility/EventLogFormBackend.h"

#include "Common/Misc/FileLocations.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/Core/UserPermissions.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"
#include "JVNet/QT/USBHotPlugFileManager.h"
#include "TouchScreen/Core/EventLogAggregator.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/Setup/Status/SystemStatusFormBackend.h"
#include "TouchScreen/Forms/Setup/Utility/EventLogListItem.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <vector>

namespace
{
constexpr const char* kUSBManagerName = "USB Hotplug File Manager";
// A stored item is older than the clear time by less than this many years, or its date is not believed.
constexpr int kClearTimeYears = 30;

// Lives as long as the program, so the getters can return a reference to it for a source that has
// no list.
const QList<cEventLogListItem*> kNoItems;

// The application's USB hot-plug manager, found by its registered name; null without one.
cUSBHotPlugFileManager* FindUSBManager()
{
    if (gRegistryRouter == nullptr)
    {
        return nullptr;
    }
    // Held until the function returns, so it covers the cast of the found object as well as the
    // lookup.
    cSyscallMessagesPollLocker pollLock;
    // An object of another type registered under this name also gives null, which the constructor
    // treats as no manager.
    return dynamic_cast<cUSBHotPlugFileManager*>(gRegistryRouter->GetNameTable().Find(kUSBManagerName));
}
} // namespace

cEventLogFormBackend::cEventLogFormBackend(bool showDiagnostics, const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData), mShowDiagnostics(showDiagnostics)
{
    setObjectName("EventLogForm");
    // The result type has to be known to the meta-object system by this name before it can travel
    // in a queued signal.
    qRegisterMetaType<cEventLogFormBackend::eCopyLogsResult>("cEventLogFormBackend::eCopyLogsResult");
    mEventLogModel = new QQmlObjectListModel<cEventLogEntry>(this);
    // Every known source gets its key here and no later code removes one, so the event slots can
    // take a missing key for an unknown source.
    for (int source = EVENT_LOG_SOURCE_STAGEBOX; source <= EVENT_LOG_SOURCE_TOUCHSCREEN; ++source)
    {
        mDetailedLists.insert(source, {});
        mHistoryLists.insert(source, {});
    }
    // Made without a parent, so the destructor deletes it explicitly.
    mAggregator = new cEventLogAggregator(ApplyPrefix(GetPosition(), kAggregatorName).Text());
    connect(mAggregator, &cEventLogAggregator::EventOccurredFromAggregator, this, &cEventLogFormBackend::EventSlot,
            Qt::QueuedConnection);
    connect(mAggregator, &cEventLogAggregator::PriorEventsOccurredFromAggregator, this,
            &cEventLogFormBackend::PriorEventsSlot, Qt::QueuedConnection);
    connect(mAggregator, &cEventLogAggregator::EventLogsCleared, this, &cEventLogFormBackend::ClearLogs,
            Qt::QueuedConnection);
    connect(mAggregator, &cEventLogAggregator::AllEventLogsCopied, this,
            &cEventLogFormBackend::LogsFinishedCopyingToUSB, Qt::QueuedConnection);
    // Linked only after the four connections above, so that nothing it emits from here on is
    // missed. As they are queued, no slot runs before control is back in the event loop, with the
    // constructor finished.
    mAggregator->Link(true, true);
    mUSBManager = FindUSBManager();
    if (mUSBManager != nullptr)
    {
        // The signal reports changes only, so a key that is already plugged in has to be read once
        // here. Without a manager the flag stays false.
        setUSBbKeyInserted(mUSBManager->IsUSBPresent());
        connect(mUSBManager.data(), &cUSBHotPlugFileManager::USBHotplugChanged, this,
                &cEventLogFormBackend::setUSBbKeyInserted);
    }
    mCopyLogsProgress = new cCopyLogsProgressListener(this);
}

cEventLogFormBackend::~cEventLogFormBackend()
{
    // The packing uses the progress listener, a child: it ends before anything goes.
    EndPackingOnDestruction();
    // Deleted before the lists, so no further event can be emitted towards them. The model is a
    // child of this object and still exists for RemoveAllItems below.
    delete mAggregator;
    mAggregator = nullptr;
    RemoveAllItems();
    for (tItemLists* lists : {&mDetailedLists, &mHistoryLists})
    {
        for (QList<cEventLogListItem*>& list : *lists)
        {
            qDeleteAll(list);
            list.clear();
        }
    }
}

void cEventLogFormBackend::DestroyDrivers()
{
    mAggregator->DestroyDrivers();
}

const QList<cEventLogListItem*>& cEventLogFormBackend::GetDetailedList(eEventLogSources source) const
{
    const auto found = mDetailedLists.constFind(source);
    return found != mDetailedLists.constEnd() ? *found : kNoItems;
}

const QList<cEventLogListItem*>& cEventLogFormBackend::GetHistoryList(eEventLogSources source) const
{
    const auto found = mHistoryLists.constFind(source);
    return found != mHistoryLists.constEnd() ? *found : kNoItems;
}

// ---------------------------------------------------------------- events

cEventLogListItem* cEventLogFormBackend::EventLogListItemForUserNode(const sTraceEvent& event, const QString& prefix,
                                                                    eEventLogSources source)
{
    return IsUserEvent(event) ? new cEventLogListItem(event, prefix, source, true) : nullptr;
}

bool cEventLogFormBackend::IsUserEvent(const sTraceEvent& event)
{
    // The level must lie between history and explicit error, both included, and the plain event
    // level is ruled out by name, wherever it falls in that range.
    return event.mLevel != EventLogger::EVENT_LOG_EVENT && event.mLevel <= EventLogger::EVENT_LOG_EXPLICIT_ERROR &&
           event.mLevel >= EventLogger::EVENT_LOG_HISTORY;
}

void cEventLogFormBackend::EventSlot(sTraceEvent Event, eEventLogSources Source, QString Prefix)
{
    if (!mDetailedLists.contains(Source))
    {
        DEBUG_ERR_TRACE("Event of unknown source %d dropped", int(Source));
        return;
    }
    // The detailed item is stored whichever view is shown, so a later switch of view can rebuild
    // from complete lists. The history item below is a separate object, because each list deletes
    // its own items.
    cEventLogListItem* const detailed = new cEventLogListItem(Event, Prefix, Source, false);
    mDetailedLists[Source].append(detailed);
    if (mShowDiagnostics)
    {
        AddItem(detailed);
    }
    if (cEventLogListItem* const history = EventLogListItemForUserNode(Event, Prefix, Source))
    {
        mHistoryLists[Source].append(history);
        if (!mShowDiagnostics)
        {
            AddItem(history);
        }
    }
    // Pruning deletes items and rewrites the text of others, while the rows still hold the old
    // copies, so the whole model is made again. The lists are then under the limit, and the second
    // prune inside RebuildLogList changes nothing.
    if (PruneLists())
    {
        RebuildLogList();
    }
}

void cEventLogFormBackend::PriorEventsSlot(QList<sTraceEvent> EventList, bool EndOfRecentHistory,
                                           eEventLogSources Source, QString Prefix)
{
    if (!mDetailedLists.contains(Source))
    {
        DEBUG_ERR_TRACE("Events of unknown source %d dropped", int(Source));
        return;
    }
    // Both references stay valid through the loop, as nothing is inserted into either map
    // meanwhile.
    QList<cEventLogListItem*>& detailed = mDetailedLists[Source];
    QList<cEventLogListItem*>& history = mHistoryLists[Source];
    detailed.reserve(detailed.size() + EventList.size());
    for (const sTraceEvent& event : EventList)
    {
        // One copy of the text for both of the event's items.
        const QByteArray text(event.mText);
        detailed.append(new cEventLogListItem(event, text, Prefix, Source, false));
        if (IsUserEvent(event))
        {
            history.append(new cEventLogListItem(event, text, Prefix, Source, true));
        }
    }
    // Earlier batches are only stored. Rebuilding once, after the last batch of a source, avoids
    // merging all the lists for each batch.
    if (!EndOfRecentHistory)
    {
        return;
    }
    // Must come before the rebuild, or history cleared in an earlier run would be shown again.
    // Only the history is cut; the detailed list keeps everything.
    ApplyClearTime(history);
    RebuildLogList();
}

void cEventLogFormBackend::ApplyClearTime(QList<cEventLogListItem*>& history)
{
    QFile file(cFileLocations::ClearHistoryTimeStamp());
    // Without a readable stamp nothing counts as cleared and the history stays whole.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        return;
    }
    QByteArray text = file.readAll();
    file.close();
    // Text from a zero byte onwards is dropped, as it would spoil the parsing of the date.
    const int end = text.indexOf('\0');
    if (end >= 0)
    {
        text.truncate(end);
    }
    QDateTime clearTime = QDateTime::fromString(QString::fromUtf8(text), Qt::TextDate);
    const QDateTime now = QDateTime::currentDateTime();
    if (now < clearTime)
    {
        // A stamp in the future would hide every new event: it becomes now.
        ClearLogsTimeStamp();
        clearTime = now;
    }
    // Searches from the newest item down for the first stored one that precedes the clear time;
    // this run's events, with sequence numbers of zero or more, are passed over. That item and all
    // below it go without further tests, which relies on the list being oldest first. With ten
    // items and a match at index 4, items 0 to 4 are deleted and 5 to 9 stay.
    for (int index = history.size() - 1; index >= 0; --index)
    {
        const cEventLogListItem* const item = history.at(index);
        if (item->GetSequenceNumber() < 0 && item->GetTime() < clearTime &&
            item->GetTime().date().year() - clearTime.date().year() < kClearTimeYears)
        {
            for (int older = 0; older <= index; ++older)
            {
                delete history.at(older);
            }
            history.erase(history.begin(), history.begin() + index + 1);
            return;
        }
    }
}

void cEventLogFormBackend::ClearLogs(eEventLogSources Source)
{
    RemoveAllItems();
    for (tItemLists* lists : {&mDetailedLists, &mHistoryLists})
    {
        auto found = lists->find(Source);
        if (found != lists->end())
        {
            qDeleteAll(*found);
            // Empties the list but leaves its key in the map, so later events of this source are
            // still accepted.
            found->clear();
        }
    }
}

bool cEventLogFormBackend::ClearUserLogs()
{
    RemoveAllItems();
    for (QList<cEventLogListItem*>& list : mHistoryLists)
    {
        qDeleteAll(list);
        list.clear();
    }
    return true;
}

// ---------------------------------------------------------------- the shown list

void cEventLogFormBackend::AddItem(const cEventLogListItem* item)
{
    mEventLogModel->append(new cEventLogEntry(*item));
}

void cEventLogFormBackend::RemoveAllItems()
{
    // The rows are copied out first, because the model no longer lists them once it is cleared.
    // They are deleted through the event loop, so a page still handling one in the current call
    // does not lose it underfoot.
    const QList<cEventLogEntry*> rows = mEventLogModel->toList();
    mEventLogModel->clear();
    for (cEventLogEntry* row : rows)
    {
        row->deleteLater();
    }
}

bool cEventLogFormBackend::CompareLessThan(const cEventLogListItem* a, const cEventLogListItem* b)
{
    const bool aStored = a->GetSequenceNumber() < 0;
    const bool bStored = b->GetSequenceNumber() < 0;
    // With a at sequence -5 and b at 12, only a is stored, so the result is false and b is shown
    // first, whatever their times.
    if (aStored != bStored)
    {
        // This run's events before the stored ones.
        return bStored;
    }
    if (!a->GetTime().isValid())
    {
        return true;
    }
    if (!b->GetTime().isValid())
    {
        return false;
    }
    return b->GetTime() < a->GetTime();
}

void cEventLogFormBackend::RebuildLogList()
{
    RemoveAllItems();
    // Has to precede the cursors, which point into the lists and hold indexes that a prune would
    // make invalid.
    PruneLists();
    const tItemLists& lists = mShowDiagnostics ? mDetailedLists : mHistoryLists;
    // Each list is oldest first: a cursor per source walks it from its newest item, in source order,
    // so that on a tie the lower source comes first.
    struct sCursor
    {
        const QList<cEventLogListItem*>* mList;
        int mIndex;
    };
    std::vector<sCursor> cursors;
    cursors.reserve(size_t(lists.size()));
    int total = 0;
    for (const QList<cEventLogListItem*>& list : lists)
    {
        cursors.push_back({&list, list.size() - 1});
        total += list.size();
    }
    QList<cEventLogEntry*> rows;
    rows.reserve(total);
    // Each pass takes the newest item among the cursors' current ones and moves only that cursor
    // on. Lists with times 1, 4 and 2, 3 give the rows 4, 3, 2, 1. The loop ends when every cursor
    // has gone below zero.
    for (;;)
    {
        sCursor* chosen = nullptr;
        const cEventLogListItem* candidate = nullptr;
        for (sCursor& cursor : cursors)
        {
            if (cursor.mIndex < 0)
            {
                continue;
            }
            const cEventLogListItem* const item = cursor.mList->at(cursor.mIndex);
            if (candidate == nullptr || CompareLessThan(item, candidate))
            {
                candidate = item;
                chosen = &cursor;
            }
        }
        if (candidate == nullptr)
        {
            break;
        }
        rows.append(new cEventLogEntry(*candidate));
        --chosen->mIndex;
    }
    // One insertion for the whole list, rather than one per row.
    mEventLogModel->append(rows);
}

bool cEventLogFormBackend::PruneLists()
{
    bool pruned = false;
    for (int source = EVENT_LOG_SOURCE_STAGEBOX; source <= EVENT_LOG_SOURCE_TOUCHSCREEN; ++source)
    {
        // The call stands to the left of the "or", so a list is still pruned when an earlier one
        // already set the flag.
        pruned = PruneList(mDetailedLists[source]) || pruned;
        pruned = PruneList(mHistoryLists[source]) || pruned;
    }
    return pruned;
}

// Keeps the newest 149 items and, if none of them is an error, the newest older error as well. A
// marker replaces each gap, so at most 152 items remain: marker, error, marker and the 149. A list
// is cut at 201 items, so at least 49 more must arrive before the next cut, rather than one for
// every event.
bool cEventLogFormBackend::PruneList(QList<cEventLogListItem*>& list)
{
    if (list.size() <= kMaximumListItems)
    {
        return false;
    }
    // With 201 items this is 52: indexes 52 to 200 are kept as they are, and 0 to 51 are walked
    // below.
    const int newest = list.size() - kKeptListItems;
    bool errorKept = false;
    for (int index = newest; index < list.size(); ++index)
    {
        errorKept = errorKept || list.at(index)->IsError();
    }
    // The older items walked from the newest down; those kept are gathered newest first and the rest
    // deleted, so the list is rebuilt once rather than shifted at every removal.
    QList<cEventLogListItem*> keptOlder;
    bool markerPending = true;
    for (int index = newest - 1; index >= 0; --index)
    {
        cEventLogListItem* const item = list.at(index);
        if (!errorKept && item->IsError())
        {
            errorKept = true;
            // Older items beyond this error form a second gap, which needs a marker of its own.
            markerPending = true;
            keptOlder.append(item);
        }
        else if (markerPending)
        {
            // The newest item of the gap is reused as the marker, so it keeps its place in the
            // list.
            item->ResetText(kPrunedMarker);
            markerPending = false;
            keptOlder.append(item);
        }
        else
        {
            delete item;
        }
    }
    QList<cEventLogListItem*> pruned;
    pruned.reserve(keptOlder.size() + kKeptListItems);
    // The kept items were gathered newest first, so they are added backwards to restore the
    // oldest-first order that the merge and the clear-time cut depend on.
    for (int index = keptOlder.size() - 1; index >= 0; --index)
    {
        pruned.append(keptOlder.at(index));
    }
    pruned.append(list.mid(newest));
    list.swap(pruned);
    return true;
}

// ---------------------------------------------------------------- the page's operations

void cEventLogFormBackend::ClearLogsTimeStamp()
{
    const QString path = cFileLocations::ClearHistoryTimeStamp();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // Truncating matters because a shorter date written over a longer one would leave the old tail
    // behind it.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Truncate))
    {
        DEBUG_ERR_TRACE("Unable to write the clear history time stamp");
        return;
    }
    file.write(QDateTime::currentDateTime().toString(Qt::TextDate).toUtf8());
}

void cEventLogFormBackend::clearLogs()
{
    // Stamped first, so that stored events loaded later are measured against this clearing.
    ClearLogsTimeStamp();
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    if (holder == nullptr)
    {
        // With no holder there are no other screens to reach, so only this page's history is
        // emptied.
        ClearUserLogs();
        return;
    }
    for (cUserInterfaceDialog* dialog : {holder->leftScreen(), holder->rightScreen()})
    {
        if (dialog != nullptr)
        {
            dialog->ClearUserEventLogs();
        }
    }
}

bool cEventLogFormBackend::deleteLogs()
{
    // The page asks for the permission too, but a script or a second screen may not.
    if (!cUserPermissionSource::CurrentUserHasPermission(nPermissions::UTILITY))
    {
        DEBUG_ERR_TRACE("Delete Logs refused, the current user has no utility permission");
        return false;
    }
    // Nothing is removed from the lists here. True means that the request was passed on, not that
    // any log is gone.
    mAggregator->RemoveAllEvents();
    return true;
}

void cEventLogFormBackend::copyToUSB()
{
    // Both flags are false because this request is for a new copy, not for packing one already
    // gathered.
    if (DeferWhilePacking(false, false))
    {
        return;
    }
    mAggregator->SafeCopyLogFiles();
}

void cEventLogFormBackend::aboutToShowForm()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    if (holder == nullptr)
    {
        return;
    }
    if (cSystemStatusFormBackend* const first = holder->GetSystemStatusBackend(nTouchScreen::Left))
    {
        first->ClearErrorNotifications();
    }
    if (!holder->isTarquelHalf())
    {
        if (cSystemStatusFormBackend* const second = holder->GetSystemStatusBackend(nTouchScreen::Right))
        {
            second->ClearErrorNotifications();
        }
    }
}

void cEventLogFormBackend::setShowDiagnostics(bool showDiagnostics)
{
    if (showDiagnostics == mShowDiagnostics)
    {
        return;
    }
    // Set before the rebuild, which reads it to choose between the detailed and the history lists.
    mShowDiagnostics = showDiagnostics;
    emit showDiagnosticsChanged(mShowDiagnostics);
    RebuildLogList();
}

void cEventLogFormBackend::setUSBbKeyInserted(bool inserted)
{
    // The constructor, the manager's signal and the page can all set this, so a repeated value is
    // dropped without a notification.
    if (inserted == mUSBKeyInserted)
    {
        return;
    }
    mUSBKeyInserted = inserted;
    emit usbKeyInsertedChanged(mUSBKeyInserted);
}

void cEventLogFormBackend::setEventLogSelectedIndex(bool)
{
}
