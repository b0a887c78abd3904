// The event-log page's back end over this unit's real "Event Log Server":
// the history and detailed views of the events the server had and sends,
// clearing the history and deleting the logs, the export onto a USB key
// watched by the real hot-plug manager, and the pruning and order rules on
// lists made here.
#include "Common/ArchiveManager.h"
#include "Common/Misc/FileLocations.h"
#include "JVNet/QT/USBHotPlugFileManager.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"
#include "TouchScreen/Core/EventLogAggregator.h"
#include "TouchScreen/Core/TaggedEventLogClient.h"
#include "TouchScreen/Forms/Setup/Utility/EventLogFormBackend.h"
#include "TouchScreen/Forms/Setup/Utility/EventLogListItem.h"
#include "tests/TouchScreen/Core/EventLogFixture.h"

#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <memory>

#include <sys/stat.h>

namespace
{
using nEventLogTest::cEventLogFixture;

// The list has the model's entries in the model's own order, so an index found in it is also an
// index into the model, which the first test below uses to fetch an entry by its row text.
QStringList Rows(const cEventLogFormBackend& backend)
{
    QStringList rows;
    for (const cEventLogEntry* entry : *backend.GetEventLogModel())
    {
        rows.append(entry->eventLogEntryName());
    }
    return rows;
}

// Rows begin with a date and time that change from run to run, so the tests match a row by its
// tail, which holds the unit's name and the event's text.
bool AnyRowEndsWith(const QStringList& rows, const QString& text)
{
    for (const QString& row : rows)
    {
        if (row.endsWith(text))
        {
            return true;
        }
    }
    return false;
}

// Adds the page's back end, and a hot-plug manager for the tests that export, to the logger and
// server of the base fixture. Neither is made in SetUp, so that each test can log its events, or
// put a key in place, before the page exists.
class cEventLogFormBackendTest : public cEventLogFixture
{
protected:
    // Takes things down in the reverse order of their use: the page first, since it asks the
    // hot-plug manager for the key and the server for events, then the manager, then the base
    // fixture's application and logger. Either pointer may be null here, as when a test makes no
    // key or ends before it calls Make.
    void TearDown() override
    {
        if (mBackend != nullptr)
        {
            // The drivers go by a call of their own before the object is deleted; the test that
            // drops the page in the middle of an export uses the same pair of calls.
            mBackend->DestroyDrivers();
            mBackend.reset();
        }
        if (mUSB != nullptr)
        {
            // The manager is destroyed under the same poll lock it is made under. The lock ends
            // with this block, before the base fixture stops the application.
            cSyscallMessagesPollLocker pollLock;
            mUSB.reset();
        }
        cEventLogFixture::TearDown();
    }
    // The page once its aggregator's prior events are in.
    void Make(bool showDiagnostics)
    {
        mBackend = std::make_unique<cEventLogFormBackend>(showDiagnostics, cControlData(), nullptr);
        // The prior events come some time after the constructor returns. One event in the detailed
        // list ends this wait, so something has to be logged before the page is made.
        ASSERT_TRUE(WaitUntil([&] { return !mBackend->GetDetailedList(EVENT_LOG_SOURCE_LOCAL).isEmpty(); }));
        // Removal and copy requests have links apart from the one that brings events, and these
        // may come later. Without this wait, a deleteLogs or copyToUSB called straight after Make
        // could go out before the server listens for it.
        ASSERT_TRUE(RequestsLinked(*mBackend->GetAggregator()->GetClient(EVENT_LOG_SOURCE_LOCAL)->GetClient(), true));
    }
    // Logs one event of each of the four kinds the page treats differently. The order matters to
    // the first test: the notification is the oldest and the history line the newest.
    void Report()
    {
        mLogger->EventLoggerReportNotification("A notification");
        mLogger->EventLoggerReportErrorEvent("An error");
        mLogger->EventLoggerReportEvent("An engineer's event");
        mLogger->EventLoggerReportHistory("A history line");
    }

    std::unique_ptr<cEventLogFormBackend> mBackend;
    std::unique_ptr<cUSBHotPlugFileManager> mUSB;
};

// The same four events are read through both views. The history leaves out the engineer's event
// and shows the error only as "Internal Error", while the detailed view has the engineer's event
// and the error's own text.
TEST_F(cEventLogFormBackendTest, TheHistoryShowsTheUsersEventsAndTheDetailedViewEveryOne)
{
    Report();
    Make(false);
    const QStringList history = Rows(*mBackend);
    EXPECT_TRUE(AnyRowEndsWith(history, "Ostrand - A notification"));
    EXPECT_TRUE(AnyRowEndsWith(history, "Ostrand - Internal Error"));
    EXPECT_TRUE(AnyRowEndsWith(history, "Ostrand - A history line"));
    EXPECT_FALSE(history.join('\n').contains("An engineer's event"));
    EXPECT_FALSE(history.join('\n').contains("An error"));
    // " <date>  <time>  <description>"
    EXPECT_TRUE(QRegularExpression("^ \\S+ \\d\\d\\.\\d\\d\\.\\d\\d  \\d\\d:\\d\\d:\\d\\d  Ostrand - ").match(history.first()).hasMatch())
        << history.first().toStdString();

    // The property is set to true twice, but the spy may count only one signal: setting the value
    // it already has must not tell QML of a change.
    QSignalSpy changed(mBackend.get(), &cEventLogFormBackend::showDiagnosticsChanged);
    mBackend->setShowDiagnostics(true);
    mBackend->setShowDiagnostics(true);
    EXPECT_EQ(changed.size(), 1);
    const QStringList detailed = Rows(*mBackend);
    EXPECT_TRUE(AnyRowEndsWith(detailed, "An engineer's event"));
    EXPECT_TRUE(detailed.join('\n').contains("An error"));
    EXPECT_FALSE(detailed.join('\n').contains("Internal Error"));
    // Newest first.
    EXPECT_LT(detailed.indexOf(QRegularExpression(".*A history line$")), detailed.indexOf(QRegularExpression(".*A notification$")));
    // A regular expression given to indexOf must match the whole row, so the pattern needs its
    // wildcards at both ends. The index then picks the model entry behind that row, and its error
    // flag can be checked as well as its text.
    const cEventLogEntry* const error = mBackend->GetEventLogModel()->at(detailed.indexOf(QRegularExpression(".*An error.*")));
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->errorEventLogEntry());
    EXPECT_FALSE(error->notificationEventLogEntry());

    // A new event is appended to the shown list.
    const int before = mBackend->GetEventLogModel()->count();
    // Prior events are shown newest first, but an event that comes while the page is open goes to
    // the end of the shown list. The row is therefore looked for at last() and not at first().
    mLogger->EventLoggerReportEvent("Live event");
    ASSERT_TRUE(WaitUntil([&] { return mBackend->GetEventLogModel()->count() > before; }))
        << Rows(*mBackend).join('\n').toStdString();
    EXPECT_TRUE(Rows(*mBackend).last().endsWith("Ostrand - Live event")) << Rows(*mBackend).join('\n').toStdString();
}

TEST_F(cEventLogFormBackendTest, ClearingEmptiesTheHistoryAndDeletingEmptiesTheLogs)
{
    Report();
    Make(false);
    ASSERT_FALSE(Rows(*mBackend).isEmpty());
    // Taken before the clear, to show that clearing touches the history alone: the detailed list
    // must still have this size afterwards.
    const int detailed = mBackend->GetDetailedList(EVENT_LOG_SOURCE_LOCAL).size();
    // No dialogs here: the page's own history goes.
    mBackend->clearLogs();
    EXPECT_TRUE(Rows(*mBackend).isEmpty());
    EXPECT_TRUE(mBackend->GetHistoryList(EVENT_LOG_SOURCE_LOCAL).isEmpty());
    EXPECT_EQ(mBackend->GetDetailedList(EVENT_LOG_SOURCE_LOCAL).size(), detailed);
    // The clear time is kept in a file, so that a page made later can leave out stored history
    // from before it. StoredHistoryOlderThanTheClearTimeIsNotShownAgain below checks that side.
    EXPECT_TRUE(QFileInfo::exists(cFileLocations::ClearHistoryTimeStamp()));

    mBackend->setShowDiagnostics(true);
    ASSERT_FALSE(Rows(*mBackend).isEmpty());
    mBackend->deleteLogs();
    // Clearing is checked at once because it works on the page's own list. Deleting goes through
    // the server, so the detailed list empties only when the answer has come back, and the test
    // has to wait for it.
    ASSERT_TRUE(WaitUntil([&] { return mBackend->GetDetailedList(EVENT_LOG_SOURCE_LOCAL).isEmpty(); }));
    EXPECT_TRUE(Rows(*mBackend).isEmpty());
}

// A user without the utility permission.
class cNoUtilityPermission : public cUserPermissionSource
{
public:
    // The object makes itself the current permission source as soon as it is constructed, so
    // declaring one is enough to change the user. The test keeps it in an inner block and expects
    // deleting to work again once that block has ended.
    cNoUtilityPermission() { RegisterAsCurrent(); }
    bool GetCurrentUserPermission(nPermissions::eUserPermissions permission) const override
    {
        // Refuses the one permission and grants the others, so a refusal seen in the test can come
        // only from a check of UTILITY.
        return permission != nPermissions::UTILITY;
    }
};

TEST_F(cEventLogFormBackendTest, DeletingNeedsTheUtilityPermission)
{
    Report();
    Make(true);
    // The size before the refused delete. The wait below is meant to run out: for 500 milliseconds
    // the list must not become shorter than this, which gives a wrongly sent request time to take
    // effect.
    const int detailed = mBackend->GetDetailedList(EVENT_LOG_SOURCE_LOCAL).size();
    {
        cNoUtilityPermission user;
        EXPECT_FALSE(mBackend->deleteLogs());
        // The refusal is traced, so the list may grow; nothing goes from it.
        EXPECT_FALSE(WaitUntil([&] { return mBackend->GetDetailedList(EVENT_LOG_SOURCE_LOCAL).size() < detailed; }, 500));
    }
    EXPECT_TRUE(mBackend->deleteLogs());
    ASSERT_TRUE(WaitUntil([&] { return mBackend->GetDetailedList(EVENT_LOG_SOURCE_LOCAL).isEmpty(); }));
}

TEST_F(cEventLogFormBackendTest, StoredHistoryOlderThanTheClearTimeIsNotShownAgain)
{
    sTraceEvent stored;
    stored.SetText("Stored before the clear");
    stored.mLevel = EventLogger::EVENT_LOG_NOTIFICATION;
    // Stored events carry negative numbers, which sets them apart from the events of this run. The
    // number, together with a time one hour back, makes this an event that the clear time applies
    // to.
    stored.mNumber = ULONG(-3);
    stored.mDateTime = QDateTime::currentDateTime().addSecs(-3600);
    // Returns once the logger's own thread has put the event into its list, so the event is sure
    // to be among the prior events the page gets.
    ASSERT_TRUE(mLogger->AddStoredEvent(stored));
    mLogger->EventLoggerReportNotification("This run");
    // The clear time is written after "This run" was logged, and that notification is still
    // expected in the history: the clear time is for stored events, not for those of the running
    // session.
    cEventLogFormBackend::ClearLogsTimeStamp();
    Make(false);
    EXPECT_FALSE(Rows(*mBackend).join('\n').contains("Stored before the clear"));
    EXPECT_TRUE(AnyRowEndsWith(Rows(*mBackend), "This run"));
    mBackend->setShowDiagnostics(true);
    // The clear time filters the history only; the detailed view still shows the stored event.
    EXPECT_TRUE(Rows(*mBackend).join('\n').contains("Stored before the clear"));
}

// Builds an event as a server would send it. The number is given as a signed int and stored in an
// unsigned field, so -3 wraps to a large value and reads as -3 again when it is taken as signed.
sTraceEvent StoredEvent(const QDateTime& time, int number, EventLogger::eEventLogLevel level, const QByteArray& text)
{
    sTraceEvent event;
    event.mDateTime = time;
    event.SetText(text);
    event.mLevel = level;
    event.mNumber = ULONG(SLONG(number));
    return event;
}

// The rows of one unit, without the leading date and time.
QStringList RowsOf(const cEventLogFormBackend& backend, const QString& prefix)
{
    QStringList rows;
    for (const QString& row : Rows(backend))
    {
        // Finds where the unit's name starts and drops what stands before it. A row such as " Mon
        // 01.06.26  09:00:00  StageBox - B30" becomes "StageBox - B30", and rows of other units
        // are skipped.
        const int at = row.indexOf(prefix + " - ");
        if (at >= 0)
        {
            rows.append(row.mid(at));
        }
    }
    return rows;
}

TEST_F(cEventLogFormBackendTest, SourcesAreMergedNewestFirstAndAPrunedRowShowsTheMarker)
{
    Report();
    Make(true);
    // One start time for all the events, with offsets in seconds that also stand in their texts,
    // so B20 and S20 have the very same time and the expected order can be read from the names.
    const QDateTime start = QDateTime::currentDateTime().addDays(-1);
    const auto notification = EventLogger::EVENT_LOG_NOTIFICATION;
    // Each unit's events are handed over oldest first, while the view must show them newest first.
    // The two calls play the part of servers on other units, which do not run here.
    mBackend->PriorEventsSlot({StoredEvent(start.addSecs(10), -3, notification, "B10"),
                               StoredEvent(start.addSecs(20), -2, EventLogger::EVENT_LOG_ERROR, "B20"),
                               StoredEvent(start.addSecs(30), -1, notification, "B30")},
                              true, EVENT_LOG_SOURCE_STAGEBOX, "StageBox");
    mBackend->PriorEventsSlot({StoredEvent(start.addSecs(20), -3, notification, "S20"),
                               StoredEvent(start.addSecs(25), -2, notification, "S25"),
                               StoredEvent(start.addSecs(40), -1, notification, "S40")},
                              true, EVENT_LOG_SOURCE_SURFACE, "Surface");
    // Newest first across the units; at the same time the lower source first.
    QStringList merged;
    // Events of this unit are in the list too, from Report and from the run itself. Only rows of
    // the two made-up units are gathered, so those others cannot disturb the comparison.
    for (const QString& row : Rows(*mBackend))
    {
        for (const QString& unit : {QStringLiteral("StageBox - "), QStringLiteral("Surface - ")})
        {
            if (row.contains(unit))
            {
                merged.append(row.mid(row.indexOf(unit)));
            }
        }
    }
    EXPECT_EQ(merged, (QStringList{"Surface - S40", "StageBox - B30", "Surface - S25", "StageBox - B20", "Surface - S20",
                                   "StageBox - B10"}));
    mBackend->setShowDiagnostics(false);
    // In the history the error B20 keeps its place between B30 and B10 but loses its own text.
    EXPECT_EQ(RowsOf(*mBackend, "StageBox"),
              (QStringList{"StageBox - B30", "StageBox - Internal Error", "StageBox - B10"}));

    // 200 stored events shown, their rows made; one more prunes them, and the row of the item that
    // became the marker shows the marker, with that item's date and time.
    mBackend->setShowDiagnostics(true);
    // Index 0 gives number -200, time start + 100 s and text P0; index 199 gives number -1, time
    // start + 299 s and text P199. This fills the list exactly to its limit, which by itself must
    // not prune anything.
    QList<sTraceEvent> many;
    for (int index = 0; index < cEventLogFormBackend::kMaximumListItems; ++index)
    {
        many.append(StoredEvent(start.addSecs(100 + index), index - cEventLogFormBackend::kMaximumListItems,
                                notification, "P" + QByteArray::number(index)));
    }
    mBackend->PriorEventsSlot(many, true, EVENT_LOG_SOURCE_PENDRIX, "Pendrix");
    ASSERT_EQ(RowsOf(*mBackend, "Pendrix").size(), cEventLogFormBackend::kMaximumListItems);
    EXPECT_TRUE(RowsOf(*mBackend, "Pendrix").contains("Pendrix - P51"));
    // This is item 201, so the list is cut to the newest 149 and a marker: Live and P199 down to
    // P52 stay, and P51 becomes the marker. The prune also puts the shown rows in order again, so
    // Live is first here and not last.
    mBackend->EventSlot(StoredEvent(start.addSecs(400), 7, notification, "Live"), EVENT_LOG_SOURCE_PENDRIX, "Pendrix");
    const QStringList pendrix = RowsOf(*mBackend, "Pendrix");
    ASSERT_EQ(pendrix.size(), cEventLogFormBackend::kKeptListItems + 1);
    EXPECT_EQ(pendrix.first(), "Pendrix - Live");
    EXPECT_EQ(pendrix.at(pendrix.size() - 2), "Pendrix - P52");
    // P51 was given start + 100 + 51 = start + 151 s. The marker's row must carry that time, which
    // shows that the old item was turned into the marker and not replaced by one with a time of
    // its own.
    const QDateTime marked = start.addSecs(100 + 51);
    EXPECT_TRUE(Rows(*mBackend).contains(QString(" %1  %2  Pendrix - %3")
                                             .arg(marked.toString("ddd dd.MM.yy"), marked.time().toString("HH:mm:ss"),
                                                  QString::fromLatin1(cEventLogFormBackend::kPrunedMarker))))
        << pendrix.last().toStdString();
}

TEST_F(cEventLogFormBackendTest, CopyingPutsOneArchiveOfTheExportOnTheKey)
{
    QTemporaryDir key;
    ASSERT_TRUE(key.isValid());
    {
        // The block keeps the poll lock to the construction alone, so that it is free again before
        // the test waits for the key to be noticed.
        cSyscallMessagesPollLocker pollLock;
        mUSB = std::make_unique<cUSBHotPlugFileManager>(key.path(), nullptr);
    }
    // A temporary folder stands in for the mounted key, so the export is written to an ordinary
    // path that the test can read back.
    mUSB->SetUSBFileLocations(key.path(), key.path());
    // The manager notices the key some time later. A copy asked for with no key present ends in
    // WRITE_PROBLEM, as the end of this test shows, so the test must not go on before the key is
    // seen.
    ASSERT_TRUE(WaitUntil([&] { return mUSB->IsUSBPresent(); }));
    Report();
    Make(false);
    EXPECT_TRUE(mBackend->IsUSBKeyInserted());
    // Both spies are set up before the copy starts, so no signal can be missed.
    QSignalSpy finished(mBackend.get(), &cEventLogFormBackend::copyingLogsFinished);
    QSignalSpy progress(mBackend->GetCopyLogsProgress(), &cCopyLogsProgressListener::progressChanged);
    mBackend->copyToUSB();
    ASSERT_TRUE(WaitUntil([&] { return !finished.isEmpty(); }));
    EXPECT_EQ(finished.first().at(0).value<cEventLogFormBackend::eCopyLogsResult>(), cEventLogFormBackend::SUCCESS);
    QStringList archives;
    QDirIterator found(key.path() + "/Jorvane-Tarquel/EventLogs", {"All Logs *.tar.gz"}, QDir::Files);
    while (found.hasNext())
    {
        archives.append(found.next());
    }
    ASSERT_EQ(archives.size(), 1);
    // This is the file that the scripted logger writes when it is asked for a copy. Finding it in
    // the archive shows that the request went to the server and that its answer was packed.
    EXPECT_TRUE(cArchiveManager::GetFileList(archives.first()).contains("ExportedEventLogs/Ostrand/EventLog.txt"))
        << cArchiveManager::GetFileList(archives.first()).join(',').toStdString();
    EXPECT_FALSE(QFileInfo::exists(cFileLocations::EventExportParentDirectory()));
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_DOUBLE_EQ(mBackend->GetCopyLogsProgress()->GetProgress(), 1.0);

    // The archive reads back whole, with the system information and the surface's folder (its
    // server is not followed here).
    QProcess gzip;
    // The -t option makes gzip decompress the whole file and check its checksum, so an archive cut
    // short fails here even if its first entries could be listed.
    gzip.start("gzip", {"-t", archives.first()});
    ASSERT_TRUE(gzip.waitForFinished(10000));
    EXPECT_EQ(gzip.exitCode(), 0);
    QProcess tar;
    tar.start("tar", {"-tzf", archives.first()});
    ASSERT_TRUE(tar.waitForFinished(10000));
    const QString entries = QString::fromUtf8(tar.readAllStandardOutput());
    EXPECT_TRUE(entries.contains("ExportedEventLogs/SystemInfo\n")) << entries.toStdString();
    EXPECT_TRUE(entries.contains("ExportedEventLogs/Surface/")) << entries.toStdString();
    QProcess info;
    info.start("tar", {"-xzOf", archives.first(), "ExportedEventLogs/SystemInfo"});
    ASSERT_TRUE(info.waitForFinished(10000));
    const QByteArray text = info.readAllStandardOutput();
    EXPECT_TRUE(text.startsWith("System Info\r\n===========\r\nOstrand Firmware: V1.30 - Rev. 80199\r\n")) << text.constData();
    // No engine here.
    EXPECT_TRUE(text.endsWith("\r\nCould not get Input or Mixer configuration\r\n")) << text.constData();
    // Every CR LF pair also holds one LF, so the two counts are equal only when no line of the
    // text ends in a bare LF.
    EXPECT_EQ(text.count("\n"), text.count("\r\n"));

    // The key goes before the servers are done: nothing is written, and the page hears so.
    mUSB->DisconnectUSB();
    EXPECT_FALSE(mBackend->IsUSBKeyInserted());
    mBackend->copyToUSB();
    ASSERT_TRUE(WaitUntil([&] { return finished.size() > 1; }));
    EXPECT_EQ(finished.at(1).at(0).value<cEventLogFormBackend::eCopyLogsResult>(), cEventLogFormBackend::WRITE_PROBLEM);
    EXPECT_FALSE(QFileInfo::exists(cFileLocations::EventExportParentDirectory()));
}

// The name is built from the time to the second, so two exports within one second would collide.
// The plain name is tried first, then " 2", " 3" and so on until no such file exists.
TEST(cEventLogArchiveNameTest, ALaterExportOfTheSameSecondTakesTheNextFreeNumber)
{
    QTemporaryDir key;
    ASSERT_TRUE(key.isValid());
    const QDateTime time(QDate(2027, 1, 2), QTime(23, 40, 5));
    const QString folder = key.path() + "/Jorvane-Tarquel/EventLogs/";
    EXPECT_EQ(cEventLogFormBackend::FreeArchivePath(key.path(), time), folder + "All Logs 2027-01-02 23-40-05.tar.gz");
    ASSERT_TRUE(QDir().mkpath(folder));
    // With the plain name and " 2" both taken, " 3" must follow. The files are empty: that they
    // exist is enough. One second later the plain name is free again.
    for (const char* name : {"All Logs 2027-01-02 23-40-05.tar.gz", "All Logs 2027-01-02 23-40-05 2.tar.gz"})
    {
        QFile taken(folder + QLatin1String(name));
        ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(cEventLogFormBackend::FreeArchivePath(key.path(), time), folder + "All Logs 2027-01-02 23-40-05 3.tar.gz");
    EXPECT_EQ(cEventLogFormBackend::FreeArchivePath(key.path(), time.addSecs(1)), folder + "All Logs 2027-01-02 23-40-06.tar.gz");
}

TEST_F(cEventLogFormBackendTest, AKeyThatCannotBeWrittenGivesAWriteProblemAndLeavesNoArchive)
{
    QTemporaryDir key;
    ASSERT_TRUE(key.isValid());
    {
        cSyscallMessagesPollLocker pollLock;
        mUSB = std::make_unique<cUSBHotPlugFileManager>(key.path(), nullptr);
    }
    mUSB->SetUSBFileLocations(key.path(), key.path());
    ASSERT_TRUE(WaitUntil([&] { return mUSB->IsUSBPresent(); }));
    // A file where the archive's folder must go: as a key pulled while packing, nothing can be made.
    QFile blocker(key.path() + "/Jorvane-Tarquel");
    // Since a plain file now has the name of the first folder on the archive's path, that folder
    // cannot be created, whatever rights the test runs with.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Report();
    Make(false);
    QSignalSpy finished(mBackend.get(), &cEventLogFormBackend::copyingLogsFinished);
    mBackend->copyToUSB();
    ASSERT_TRUE(WaitUntil([&] { return !finished.isEmpty(); }));
    EXPECT_EQ(finished.first().at(0).value<cEventLogFormBackend::eCopyLogsResult>(), cEventLogFormBackend::WRITE_PROBLEM);
    // The export folder is removed after a failed export just as after a good one.
    EXPECT_FALSE(QFileInfo::exists(cFileLocations::EventExportParentDirectory()));
    // Only the blocking file may be on the key, so no partly written archive was left anywhere at
    // its top level.
    EXPECT_EQ(QDir(key.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Jorvane-Tarquel"});
}

// Log lines of about bytes in one file, varied enough that packing them takes a while.
bool WriteBigLog(const QString& path, qint64 bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
    {
        return false;
    }
    // An xorshift generator with a fixed start value, so each run writes the same bytes. The start
    // must not be zero, since shifts and exclusive-ors of zero would give zero for ever and the
    // lines would all be alike.
    quint64 state = 0x9E3779B97F4A7C15ULL;
    QByteArray block;
    // The size is checked only between blocks of 1000 lines, so the file has at least the bytes
    // asked for and may go over by less than one block.
    while (file.size() < bytes)
    {
        block.clear();
        for (int line = 0; line < 1000; ++line)
        {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            block += "Mon Jun 1 2026 09:00:00.000 :: channel " + QByteArray::number(state % 96) + " gain " +
                     QByteArray::number(state >> 20, 16) + " :: 1 :: 0\n";
        }
        if (file.write(block) != block.size())
        {
            return false;
        }
    }
    return true;
}

bool ArchiveReadsBack(const QString& archive)
{
    QProcess gzip;
    gzip.start("gzip", {"-t", archive});
    // False also when gzip cannot be started or takes longer than a minute. The exit status is
    // checked as well, because the exit code means nothing after a crash.
    return gzip.waitForFinished(60000) && gzip.exitStatus() == QProcess::NormalExit && gzip.exitCode() == 0;
}

// The iterator gives no promised order, so callers may count the archives or look at each, but
// must not take the first for the older one.
QStringList ArchivesOn(const QString& key)
{
    QStringList archives;
    QDirIterator found(key + "/Jorvane-Tarquel/EventLogs", {"All Logs *.tar.gz"}, QDir::Files);
    while (found.hasNext())
    {
        archives.append(found.next());
    }
    return archives;
}

// A key and a surface log folder big enough that its packing lasts many turns of the event loop.
class cBigExportTest : public cEventLogFormBackendTest
{
protected:
    // 16 MiB, or 16777216 bytes. The cast comes first so that the multiplication is done in 64
    // bits.
    static constexpr qint64 kBigLogBytes = qint64(16) * 1024 * 1024;
    static constexpr int kExportTimeOutMilliseconds = 120000;

    void SetUp() override
    {
        cEventLogFormBackendTest::SetUp();
        ASSERT_TRUE(mKey.isValid());
        {
            cSyscallMessagesPollLocker pollLock;
            mUSB = std::make_unique<cUSBHotPlugFileManager>(mKey.path(), nullptr);
        }
        mUSB->SetUSBFileLocations(mKey.path(), mKey.path());
        ASSERT_TRUE(WaitUntil([&] { return mUSB->IsUSBPresent(); }));
        // The surface's server is not followed here, so its folder is copied into the export.
        ASSERT_TRUE(WriteBigLog(QDir(cFileLocations::SurfaceEventLogDirectory()).filePath("Big.log"), kBigLogBytes));
        Report();
        Make(false);
    }
    void TearDown() override
    {
        // This folder lies at a fixed place outside the temporary key, so nothing removes it by
        // itself. Left behind, its big file would be copied into the exports of later tests.
        QDir(cFileLocations::SurfaceEventLogDirectory()).removeRecursively();
        cEventLogFormBackendTest::TearDown();
    }
    // Until the packing has reported some progress, the result not yet given.
    bool PackingUnderWay(const QSignalSpy& finished)
    {
        // The wait also ends when a result has come, and the last condition then gives false. An
        // export that finished before the test could act on it thus fails the test and does not
        // pass unnoticed.
        return WaitUntil([&] { return mBackend->GetCopyLogsProgress()->GetProgress() > 0 || !finished.isEmpty(); },
                         kExportTimeOutMilliseconds) &&
               finished.isEmpty();
    }

    // As a member of the derived class this is destroyed before the base's mUSB, but TearDown has
    // already dropped the manager by then, so the folder outlives it.
    QTemporaryDir mKey;
};

TEST_F(cBigExportTest, TheGUIThreadKeepsTurningWhileABigExportIsPacked)
{
    QSignalSpy finished(mBackend.get(), &cEventLogFormBackend::copyingLogsFinished);
    cCopyLogsProgressListener* const progress = mBackend->GetCopyLogsProgress();
    QSet<QThread*> progressThreads;
    // The lambda is connected without a receiver object, so it runs directly on whichever thread
    // emits the signal. A progress signal sent from a packing thread would put that thread into
    // the set.
    QObject::connect(progress, &cCopyLogsProgressListener::progressChanged,
            [&] { progressThreads.insert(QThread::currentThread()); });
    // Turns of a timer on this thread while the packing is part way through.
    int turnsWhilePacking = 0;
    QTimer turn;
    // Counts only turns that fall strictly inside the packing, with progress above 0 and below 1
    // and no result yet. A timer fires only when this thread's event loop turns, so packing on
    // this thread would leave the count at 0.
    QObject::connect(&turn, &QTimer::timeout, [&] {
        if (finished.isEmpty() && progress->GetProgress() > 0 && progress->GetProgress() < 1)
        {
            ++turnsWhilePacking;
        }
    });
    turn.start(10);
    mBackend->copyToUSB();
    ASSERT_TRUE(WaitUntil([&] { return !finished.isEmpty(); }, kExportTimeOutMilliseconds));
    turn.stop();
    EXPECT_EQ(finished.first().at(0).value<cEventLogFormBackend::eCopyLogsResult>(), cEventLogFormBackend::SUCCESS);
    EXPECT_GT(turnsWhilePacking, 0);
    // The figure QML binds to changes on the GUI thread alone.
    EXPECT_EQ(progressThreads, QSet<QThread*>{QThread::currentThread()});
    EXPECT_DOUBLE_EQ(progress->GetProgress(), 1.0);
    EXPECT_FALSE(QFileInfo::exists(cFileLocations::EventExportParentDirectory()));
    const QStringList archives = ArchivesOn(mKey.path());
    ASSERT_EQ(archives.size(), 1);
    EXPECT_TRUE(ArchiveReadsBack(archives.first()));
    EXPECT_TRUE(cArchiveManager::GetFileList(archives.first()).contains("ExportedEventLogs/Surface/Big.log"));
}

TEST_F(cBigExportTest, ACopyAskedWhileAnExportIsPackedFollowsIt)
{
    QSignalSpy finished(mBackend.get(), &cEventLogFormBackend::copyingLogsFinished);
    mBackend->copyToUSB();
    ASSERT_TRUE(PackingUnderWay(finished));
    // A second press: its copy would empty the export folder being packed, so it waits.
    mBackend->copyToUSB();
    // Each of the two presses must give a result of its own, so the time allowed is that of two
    // exports one after the other.
    ASSERT_TRUE(WaitUntil([&] { return finished.size() == 2; }, 2 * kExportTimeOutMilliseconds));
    for (const QList<QVariant>& result : finished)
    {
        EXPECT_EQ(result.at(0).value<cEventLogFormBackend::eCopyLogsResult>(), cEventLogFormBackend::SUCCESS);
    }
    EXPECT_FALSE(QFileInfo::exists(cFileLocations::EventExportParentDirectory()));
    // Both archives are kept, in one second or not.
    const QStringList archives = ArchivesOn(mKey.path());
    ASSERT_EQ(archives.size(), 2) << archives.join(',').toStdString();
    for (const QString& archive : archives)
    {
        EXPECT_TRUE(ArchiveReadsBack(archive)) << archive.toStdString();
        const QStringList entries = cArchiveManager::GetFileList(archive);
        EXPECT_TRUE(entries.contains("ExportedEventLogs/Surface/Big.log")) << entries.join(',').toStdString();
        // The first export removes its folder when it is done, so the logger's file in both
        // archives shows that the second one gathered its files anew.
        EXPECT_TRUE(entries.contains("ExportedEventLogs/Ostrand/EventLog.txt")) << entries.join(',').toStdString();
    }
}

TEST_F(cBigExportTest, ThePageMayGoWhileItsExportIsPacked)
{
    QSignalSpy finished(mBackend.get(), &cEventLogFormBackend::copyingLogsFinished);
    mBackend->copyToUSB();
    ASSERT_TRUE(PackingUnderWay(finished));
    // The page is dropped in the middle of the packing, and the checks after it do not wait for
    // anything. They hold only if these two calls return after the packing has ended.
    mBackend->DestroyDrivers();
    mBackend.reset();
    // The packing ended before the page went, whole.
    EXPECT_FALSE(QFileInfo::exists(cFileLocations::EventExportParentDirectory()));
    const QStringList archives = ArchivesOn(mKey.path());
    ASSERT_EQ(archives.size(), 1);
    EXPECT_TRUE(ArchiveReadsBack(archives.first()));
    // A new page exports as before.
    Make(false);
    // The first spy was bound to the page that is gone, so the new page needs one of its own.
    QSignalSpy again(mBackend.get(), &cEventLogFormBackend::copyingLogsFinished);
    mBackend->copyToUSB();
    ASSERT_TRUE(WaitUntil([&] { return !again.isEmpty(); }, kExportTimeOutMilliseconds));
    EXPECT_EQ(again.first().at(0).value<cEventLogFormBackend::eCopyLogsResult>(), cEventLogFormBackend::SUCCESS);
}

TEST(cEventLogFolderCopyTest, CopiesRegularFilesAndFoldersOnlyWithinItsLimit)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString source = root.filePath("source");
    ASSERT_TRUE(QDir().mkpath(source + "/sub/deeper"));
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    ASSERT_TRUE(write(source + "/EventLog.txt", "one"));
    ASSERT_TRUE(write(source + "/sub/deeper/Old.txt", "two"));
    QTemporaryDir outside;
    ASSERT_TRUE(write(outside.filePath("secret"), "secret"));
    ASSERT_TRUE(QFile::link(outside.filePath("secret"), source + "/linked"));
    ASSERT_TRUE(QFile::link(outside.path(), source + "/linkedFolder"));
    // A fifo is neither a file nor a folder. Opening one for reading normally blocks until
    // something writes to it, so a copy that tried it could hang.
    ASSERT_EQ(mkfifo(QFile::encodeName(source + "/fifo").constData(), 0600), 0);

    QString error;
    const QString destination = root.filePath("copy");
    ASSERT_TRUE(cEventLogFormBackend::CopyFolderTree(source, destination, error)) << error.toStdString();
    QStringList copied;
    // System and Hidden are asked for so that a fifo, a broken link or a dot file would be listed
    // if it had been copied; without them a wrong copy could look right.
    QDirIterator found(destination, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden,
                       QDirIterator::Subdirectories);
    while (found.hasNext())
    {
        copied.append(QDir(destination).relativeFilePath(found.next()));
    }
    copied.sort();
    EXPECT_EQ(copied, (QStringList{"EventLog.txt", "sub", "sub/deeper", "sub/deeper/Old.txt"}));

    // Nothing is copied over a file already there.
    EXPECT_FALSE(cEventLogFormBackend::CopyFolderTree(source, destination, error));
    EXPECT_TRUE(error.startsWith("Failed to copy file")) << error.toStdString();

    // A missing folder copies as an empty one; a link in its place is refused.
    EXPECT_TRUE(cEventLogFormBackend::CopyFolderTree(root.filePath("missing"), root.filePath("empty"), error));
    EXPECT_FALSE(cEventLogFormBackend::CopyFolderTree(source + "/linkedFolder", root.filePath("viaLink"), error));
    // The refusal comes before the destination folder is created, so nothing is left to clear
    // away.
    EXPECT_FALSE(QFileInfo::exists(root.filePath("viaLink")));
}

TEST(cEventLogFolderCopyTest, StopsAtItsSizeLimit)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QFile big(root.filePath("source/big.log"));
    ASSERT_TRUE(QDir().mkpath(root.filePath("source")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // Sparse: the size counts, not the disk.
    ASSERT_TRUE(big.resize(cEventLogFormBackend::kFolderCopyLimitBytes + 1));
    big.close();
    QString error;
    // The source is one byte over the limit, the smallest size that must be refused, and no part
    // of the file may appear at the destination.
    EXPECT_FALSE(cEventLogFormBackend::CopyFolderTree(root.filePath("source"), root.filePath("copy"), error));
    EXPECT_TRUE(error.contains("exceed")) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(root.filePath("copy/big.log")));
}

TEST(cEventLogSystemInfoTest, MainMixModesAreNamedAndUnknownOnesSaidSo)
{
    EXPECT_EQ(cEventLogFormBackend::MainMixModeName(0), "None");
    EXPECT_EQ(cEventLogFormBackend::MainMixModeName(5), "5.1 Surround");
    // The names cover 0 to 5, so 6 and -1 are the nearest values outside the range on either side.
    EXPECT_EQ(cEventLogFormBackend::MainMixModeName(6), "Unknown or Invalid");
    EXPECT_EQ(cEventLogFormBackend::MainMixModeName(-1), "Unknown or Invalid");
}

// ---------------------------------------------------------------- lists made here

std::unique_ptr<cEventLogListItem> Item(int number, bool error = false, int secondsAgo = 0)
{
    sTraceEvent event;
    event.SetText(QByteArray::number(number).constData());
    event.mLevel = error ? EventLogger::EVENT_LOG_ERROR : EventLogger::EVENT_LOG_NOTIFICATION;
    // A negative number makes the item a stored one, as -1 does in the order test below; the
    // others count as events of this run.
    event.mNumber = ULONG(SLONG(number));
    event.mDateTime = QDateTime::currentDateTime().addSecs(-secondsAgo);
    return std::make_unique<cEventLogListItem>(event, "Ostrand", EVENT_LOG_SOURCE_LOCAL, false);
}

struct sPruneCase
{
    // GoogleTest uses this as the end of the test's name, so it must be unique among the cases and
    // hold only letters and digits.
    const char* mName;
    int mItems;
    // The index of the one error, oldest first; -1 for none.
    int mError;
    // Markers are counted in as well as the events that are kept.
    int mExpectedItems;
    bool mPruned;
};

class cPruneListTest : public ::testing::TestWithParam<sPruneCase>
{
};

TEST_P(cPruneListTest, KeepsTheNewestAnOlderErrorAndMarkers)
{
    const sPruneCase& test = GetParam();
    QList<cEventLogListItem*> list;
    for (int index = 0; index < test.mItems; ++index)
    {
        // The list holds plain pointers, which PruneList changes in place; whatever is in the list
        // afterwards is deleted at the end of the test.
        list.append(Item(index, index == test.mError).release());
    }
    EXPECT_EQ(cEventLogFormBackend::PruneList(list), test.mPruned);
    EXPECT_EQ(list.size(), test.mExpectedItems);
    if (test.mPruned)
    {
        EXPECT_TRUE(list.first()->GetDescription().endsWith(cEventLogFormBackend::kPrunedMarker));
        EXPECT_EQ(list.last()->GetSequenceNumber(), test.mItems - 1);
        // The first of the newest 149. With 201 items the pruned list has 150, so this is index 1
        // and number 52; with 300 items and an older error it is index 3 of 152 and number 151.
        EXPECT_EQ(list.at(list.size() - cEventLogFormBackend::kKeptListItems)->GetSequenceNumber(), test.mItems - 149);
    }
    if (test.mError >= 0 && test.mPruned)
    {
        bool kept = false;
        for (const cEventLogListItem* item : list)
        {
            kept = kept || item->GetSequenceNumber() == test.mError;
        }
        EXPECT_TRUE(kept);
    }
    qDeleteAll(list);
}

// The limit is inclusive, so 200 items stay and 201 become one marker and 149 events. With 300
// items the newest 149 are numbers 151 to 299: error 100 lies before them and adds itself and a
// second marker, giving 152, while error 250 is already among them and adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Lists, cPruneListTest,
    ::testing::Values(sPruneCase{"TwoHundredStay", 200, -1, 200, false},
                      sPruneCase{"OneMoreIsCut", 201, -1, 150, true},
                      // The 200th newest: a marker before it, it, a marker, the newest 149.
                      sPruneCase{"AnOlderErrorStays", 300, 100, 152, true},
                      sPruneCase{"AnErrorAmongTheNewestKeepsNoOther", 300, 250, 150, true}),
    [](const ::testing::TestParamInfo<sPruneCase>& info) { return info.param.mName; });

// The stored item has the latest time of the three and must still come last, so the sign of the
// number counts before the time. Each pair is compared both ways, since sorting needs an order
// that is never true in both directions.
TEST(cEventLogOrderTest, ThisRunsEventsComeBeforeStoredOnesThenTheNewerFirst)
{
    const auto current = Item(4, false, 100);
    const auto newer = Item(5, false, 10);
    const auto stored = Item(-1, false, 0);
    EXPECT_TRUE(cEventLogFormBackend::CompareLessThan(current.get(), stored.get()));
    EXPECT_FALSE(cEventLogFormBackend::CompareLessThan(stored.get(), current.get()));
    EXPECT_TRUE(cEventLogFormBackend::CompareLessThan(newer.get(), current.get()));
    EXPECT_FALSE(cEventLogFormBackend::CompareLessThan(current.get(), newer.get()));
}
} // namespace
