// The file event logger on real files in a temporary data folder: rotation
// into generations, read-back at start-up, batched writing, and the whole-log
// requests (copy for export, removal).
#include "tests/Common/EventLoggerFixture.h"

#include <QFileInfo>
#include <QProcess>

namespace
{
// Tests that need files from an earlier run place them first and then call Start, since rotation
// and read-back happen at start-up.
class cFileEventLoggerTest : public cEventLoggerFixture
{
protected:
    // A failed ASSERT in a helper returns from the helper only; the calling test carries on.
    void MakeLogFolder() { ASSERT_TRUE(QDir().mkpath(mLogFolder)); }
    // A current file of exactly size bytes, one line of tag then filler.
    void WriteSizedLogFile(const QString& path, int size, const QByteArray& tag)
    {
        // The tag line, the filler and the last newline add up to size: for "previous run" and
        // 25000 that is 13 + 24986 + 1. The size must be at least the tag's length plus 2. The
        // file is closed on return, so its full length is on disk before Start.
        QByteArray content = tag + '\n';
        content.append(QByteArray(size - content.size() - 1, 'f')).append('\n');
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(content), size);
    }
    QStringList LogFolderEntries() const { return QDir(mLogFolder).entryList(QDir::Files, QDir::Name); }
};

class cRotationAtStartUp : public cFileEventLoggerTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(cRotationAtStartUp, OnlyAFileAbove25000BytesStartsANewGeneration)
{
    MakeLogFolder();
    WriteSizedLogFile(LogPath(), GetParam(), "previous run");
    Start();
    Stop();
    const bool rotated = GetParam() > 25000;
    EXPECT_EQ(QFileInfo::exists(LogPath(1)), rotated);
    // No event is reported in this run, so the current file is either new and empty or exactly as
    // long as before. The next check shows that a rotated file keeps its whole content.
    EXPECT_EQ(QFileInfo(LogPath()).size(), rotated ? 0 : GetParam());
    EXPECT_EQ(QFileInfo(LogPath(rotated ? 1 : 0)).size(), GetParam());
}

// The values on both sides of 25000 pin the limit as exclusive: 25000 stays, 25001 rotates.
INSTANTIATE_TEST_SUITE_P(Sizes, cRotationAtStartUp, ::testing::Values(24999, 25000, 25001, 60000));

TEST_F(cFileEventLoggerTest, SeventeenRotationsKeepOnlySixteenGenerations)
{
    MakeLogFolder();
    for (int run = 1; run <= 17; ++run)
    {
        // One byte above the limit makes each of the 17 starts rotate, so run 1 is pushed past
        // generation 16 and dropped.
        WriteSizedLogFile(LogPath(), 25001, "run " + QByteArray::number(run));
        Start();
        Stop();
    }
    QStringList expected{QString::fromLatin1(kLogFileName)};
    for (int generation = 1; generation <= 16; ++generation)
    {
        expected << QString::fromLatin1(kLogFileName) + QLatin1Char('.') + QString::number(generation);
        // .1 is the newest: run 17; .16 the oldest kept: run 2.
        EXPECT_EQ(FileLines(LogPath(generation)).value(0), QStringLiteral("run %1").arg(18 - generation));
    }
    // The list was built in number order, but the folder is listed by name, where ".10" comes
    // before ".2". Comparing the whole listing also shows that there is no ".17".
    expected.sort();
    EXPECT_EQ(LogFolderEntries(), expected);
}

TEST_F(cFileEventLoggerTest, GrowingLogRotatesWhileWritingAndKeepsEveryEventInOrder)
{
    Start();
    // 120 events of at least 480 characters are over 57600 bytes, more than twice the limit, so at
    // least two rotations happen and generation 2 exists.
    const QString filler(480, QLatin1Char('z'));
    for (int index = 0; index < 120; ++index)
    {
        mLogger->EventLoggerReportEvent(QStringLiteral("%1 %2").arg(index).arg(filler).toUtf8().constData());
    }
    ASSERT_TRUE(WaitUntil([&] { return AllLogLines().size() == 120; }));
    Stop();
    const QStringList texts = LineTexts(AllLogLines());
    for (int index = 0; index < texts.size(); ++index)
    {
        // The space after the number keeps event 7 from being matched by the text of event 70.
        EXPECT_TRUE(texts[index].startsWith(QString::number(index) + QLatin1Char(' '))) << index;
    }
    EXPECT_TRUE(QFileInfo::exists(LogPath(2)));
    for (int generation = 1; QFileInfo::exists(LogPath(generation)); ++generation)
    {
        // The size test runs every tenth line, so a generation ends at most ten lines past the limit.
        EXPECT_LE(QFileInfo(LogPath(generation)).size(), 25000 + 10 * 530) << generation;
    }
}

TEST_F(cFileEventLoggerTest, MoreThan1000EventsBetweenTicksAllReachTheFileInOrder)
{
    Start();
    for (int index = 0; index < 2500; ++index)
    {
        mLogger->EventLoggerReportEvent(QByteArray("burst ").append(QByteArray::number(index)).constData());
    }
    // Waiting for at least 2500 lets a duplicated line reach the exact comparison below, which
    // shows the difference, instead of ending in a timeout.
    ASSERT_TRUE(WaitUntil([&] { return AllLogLines().size() >= 2500; }));
    EXPECT_EQ(LineTexts(AllLogLines()), NumberedTexts(QStringLiteral("burst "), 2500));
}

TEST_F(cFileEventLoggerTest, StartUpReadsTheNewestTwoFilesNumberedBelowZero)
{
    MakeLogFolder();
    for (int generation = 2; generation <= 16; ++generation)
    {
        WriteLogLines(LogPath(generation), NumberedTexts(QStringLiteral("old %1 ").arg(generation), 5));
    }
    // Short lines, so that neither file is above the rotation limit.
    WriteLogLines(LogPath(1), NumberedTexts(QStringLiteral("p"), 600));
    // 600 and 500 lines make 1100, of which the newest 1000 are kept: p100 to c499. The live event
    // then pushes out p100, so p101 is first.
    WriteLogLines(LogPath(), NumberedTexts(QStringLiteral("c"), 500));
    // A current file above the limit would be rotated by Start, and the two newest files would no
    // longer be the ones written here.
    ASSERT_LT(QFileInfo(LogPath()).size(), 25000);
    Start();
    mLogger->EventLoggerReportEvent("live");
    ASSERT_TRUE(WaitForEvents(1));

    const QList<sTraceEvent> list = PriorEvents();
    ASSERT_EQ(list.size(), 1000);
    // The newest 1000 of 1100 read back, less the one the live event pushed out.
    EXPECT_STREQ(list.first().mText, "p101");
    // The number is unsigned, so values below zero wrap and have to be read as signed. The last
    // line read back is -1, which lets live events start at 0.
    EXPECT_EQ(SLONG(list.first().mNumber), -999);
    // p101 to p599 are 499 entries, indexes 0 to 498. c0 to c499 take 499 to 998, and the live
    // event is at 999.
    EXPECT_STREQ(list[498].mText, "p599");
    EXPECT_STREQ(list[499].mText, "c0");
    EXPECT_STREQ(list[998].mText, "c499");
    EXPECT_EQ(SLONG(list[998].mNumber), -1);
    EXPECT_STREQ(list.last().mText, "live");
    EXPECT_EQ(list.last().mNumber, 0u);
    for (int index = 1; index < list.size(); ++index)
    {
        EXPECT_EQ(SLONG(list[index].mNumber), SLONG(list[index - 1].mNumber) + 1);
    }
    Stop();
    // What was read back is not written again.
    EXPECT_EQ(FileLines(LogPath()).size(), 501);
}

TEST_F(cFileEventLoggerTest, CopyingTwiceFailsAtTheFirstExistingFile)
{
    MakeLogFolder();
    WriteFile(mLogFolder, QStringLiteral("crash.dmp"), "dump");
    Start();
    mLogger->EventLoggerReportEvent("to export");
    ASSERT_TRUE(WaitForEvents(1));
    mLogger->CopyEventLogs();
    ASSERT_TRUE(WaitUntil([&] { return mCopied.size() == 1; }));
    EXPECT_TRUE(mCopied[0]);
    EXPECT_EQ(LineTexts(FileLines(QDir(mExportFolder).filePath(QString::fromLatin1(kLogFileName)))),
              QStringList{QStringLiteral("to export")});
    EXPECT_TRUE(QFileInfo::exists(QDir(mExportFolder).filePath(QStringLiteral("crash.dmp"))));
    // The dump file is moved rather than copied: once exported it is gone from the log folder,
    // while the log itself stays.
    EXPECT_FALSE(QFileInfo::exists(QDir(mLogFolder).filePath(QStringLiteral("crash.dmp"))));
    ASSERT_TRUE(WaitUntil([&] { return HasEvent(EventLogger::EVENT_LOG_EVENT, QStringLiteral("Removed 1 dump files from ")); }));

    // The export folder still holds the first copy, so this request meets an existing target and
    // must report failure.
    mLogger->CopyEventLogs();
    ASSERT_TRUE(WaitUntil([&] { return mCopied.size() == 2; }));
    EXPECT_FALSE(mCopied[1]);
    const QString source = QDir(mLogFolder).absoluteFilePath(QString::fromLatin1(kLogFileName));
    const QString target = QDir(mExportFolder).absoluteFilePath(QString::fromLatin1(kLogFileName));
    ASSERT_TRUE(WaitUntil([&] {
        return HasEvent(EventLogger::EVENT_LOG_ERROR,
                        QStringLiteral("ERROR: Failed to copy file '%1' to '%2' ").arg(source, target));
    }));
}

TEST_F(cFileEventLoggerTest, ExportSkipsSymbolicLinks)
{
    MakeLogFolder();
    const QString outside = mDataFolder.filePath(QStringLiteral("outside"));
    ASSERT_TRUE(QDir().mkpath(outside));
    WriteFile(outside, QStringLiteral("secret.txt"), "not to be exported");
    ASSERT_TRUE(QFile::link(QDir(outside).filePath(QStringLiteral("secret.txt")),
                            QDir(mLogFolder).filePath(QStringLiteral("linked.txt"))));
    ASSERT_TRUE(QFile::link(outside, QDir(mLogFolder).filePath(QStringLiteral("linkedFolder"))));
    // A real subfolder is the counterpart to the linked one: it must be exported with its content,
    // so a skipped link cannot be mistaken for folders being ignored altogether.
    ASSERT_TRUE(QDir().mkpath(QDir(mLogFolder).filePath(QStringLiteral("Reports"))));
    WriteFile(QDir(mLogFolder).filePath(QStringLiteral("Reports")), QStringLiteral("report.txt"), "report");
    Start();
    mLogger->CopyEventLogs();
    ASSERT_TRUE(WaitUntil([&] { return mCopied.size() == 1; }));
    EXPECT_TRUE(mCopied[0]);
    const QDir exported(mExportFolder);
    EXPECT_TRUE(QFileInfo::exists(exported.filePath(QStringLiteral("Reports/report.txt"))));
    EXPECT_TRUE(QFileInfo::exists(exported.filePath(QString::fromLatin1(kLogFileName))));
    EXPECT_FALSE(QFileInfo(exported.filePath(QStringLiteral("linked.txt"))).exists());
    // exists() follows a link and is false for a broken one, so a link copied as a link could go
    // unnoticed without this check.
    EXPECT_FALSE(QFileInfo(exported.filePath(QStringLiteral("linked.txt"))).isSymLink());
    EXPECT_FALSE(QFileInfo(exported.filePath(QStringLiteral("linkedFolder"))).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(exported.filePath(QStringLiteral("linkedFolder/secret.txt"))));
}

TEST_F(cFileEventLoggerTest, RemovingAllLogsLeavesAnEmptyCurrentFileAndNumbersFromZero)
{
    MakeLogFolder();
    WriteLogLines(LogPath(2), {QStringLiteral("older")});
    WriteLogLines(LogPath(1), {QStringLiteral("previous")});
    WriteLogLines(LogPath(), {QStringLiteral("current")});
    WriteFile(mLogFolder, QStringLiteral("a.dmp"), "dump");
    WriteFile(mLogFolder, QStringLiteral("analysis.txt"), "left alone");
    Start();
    mLogger->EventLoggerReportEvent("zero");
    mLogger->EventLoggerReportEvent("one");
    ASSERT_TRUE(WaitForEvents(2));
    EXPECT_EQ(mEvents[1].mNumber, 1u);

    mLogger->PermanentlyRemoveAllLogs();
    ASSERT_TRUE(WaitUntil([&] { return mCleared == 1; }));
    // Taken after the removal is announced, so the wait below is for an event that comes later
    // than the cleared signal.
    const size_t before = mEvents.size();
    mLogger->EventLoggerReportEvent("after removal");
    ASSERT_TRUE(WaitForEvents(before + 1));
    // The dump file's diagnostic may come first; it is numbered as any event.
    const QList<sTraceEvent> list = PriorEvents();
    ASSERT_FALSE(list.isEmpty());
    // A first number of 0 shows both that numbering restarted and that the lines read back at
    // start-up, numbered below zero, are gone from memory.
    EXPECT_EQ(list.first().mNumber, 0u);
    EXPECT_STREQ(list.last().mText, "after removal");
    // Names are compared by case, so the log file's capital letter sorts before "analysis.txt".
    // Both older generations and the dump file must be missing.
    EXPECT_EQ(LogFolderEntries(), (QStringList{QString::fromLatin1(kLogFileName), QStringLiteral("analysis.txt")}));
    Stop();
    EXPECT_EQ(LineTexts(FileLines(LogPath())).last(), QStringLiteral("after removal"));
    EXPECT_FALSE(LineTexts(FileLines(LogPath())).contains(QStringLiteral("current")));
}

TEST_F(cFileEventLoggerTest, PublicReleaseFilesWritesAndClosesFromAnotherThread)
{
    Start();
    mLogger->EventLoggerReportEvent("before release");
    ASSERT_TRUE(WaitForEvents(1));
    mLogger->PublicReleaseFiles();
    // The file is read at once, without a wait, so PublicReleaseFiles must not return before the
    // pending lines are written.
    EXPECT_EQ(LineTexts(FileLines(LogPath())), QStringList{QStringLiteral("before release")});
    mLogger->EventLoggerReportEvent("after release");
    // Even the final stop writes nothing more: after the release the file keeps its single line.
    Stop();
    EXPECT_EQ(LineTexts(FileLines(LogPath())), QStringList{QStringLiteral("before release")});
}
// The entry names of a gzip tar archive as GNU tar lists them; empty when it cannot.
QStringList TarEntries(const QString& archivePath)
{
    QProcess tar;
    tar.start(QStringLiteral("tar"), {QStringLiteral("-tzf"), archivePath});
    // A tar that cannot start, runs over 30 seconds or fails gives an empty list, so the caller's
    // contains() checks fail instead of the test hanging.
    if (!tar.waitForFinished(30000) || tar.exitCode() != 0)
    {
        return QStringList();
    }
    return QString::fromUtf8(tar.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TEST_F(cFileEventLoggerTest, ArchivePacksTheExportedLogsAndRemovesThem)
{
    // Another unit's logs, placed beside this one's copy, go into the same archive.
    const QString otherUnit = mDataFolder.filePath(QStringLiteral("ExportedEventLogs/OtherUnit"));
    ASSERT_TRUE(QDir().mkpath(otherUnit));
    WriteFile(otherUnit, QStringLiteral("Other.log"), "other");
    Start();
    mLogger->EventLoggerReportEvent("archived");
    mLogger->CopyEventLogs();
    const QString archivePath = mDataFolder.filePath(QStringLiteral("logs.tar.gz"));
    // The event, the copy and the archive are requested without waiting in between. The result
    // depends on the logger handling them in that order, as the archive packs what the copy has
    // just exported.
    mLogger->ArchiveEventLogs(archivePath.toUtf8().constData());
    ASSERT_TRUE(WaitUntil([&] { return mArchived.size() == 1; }));
    EXPECT_TRUE(mArchived[0]);
    const QStringList entries = TarEntries(archivePath);
    EXPECT_TRUE(entries.contains(QStringLiteral("ExportedEventLogs/Ostrand/OstrandEventLog.log"))) << entries.join(' ').toStdString();
    EXPECT_TRUE(entries.contains(QStringLiteral("ExportedEventLogs/OtherUnit/Other.log")));
    // The whole export tree goes after packing, the other unit's folder included, while the live
    // log remains.
    EXPECT_FALSE(QFileInfo::exists(mDataFolder.filePath(QStringLiteral("ExportedEventLogs"))));
    EXPECT_TRUE(QFileInfo::exists(LogPath()));
}

TEST_F(cFileEventLoggerTest, FailedArchiveIsReportedAndTheExportIsRemovedAnyway)
{
    // A plain file stands where the archive path needs a folder, so the archive cannot be created
    // there.
    QFile blocker(mDataFolder.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Start();
    mLogger->CopyEventLogs();
    mLogger->ArchiveEventLogs((blocker.fileName() + QStringLiteral("/logs.tar.gz")).toUtf8().constData());
    // Nothing exported: the folder to pack is missing.
    mLogger->ArchiveEventLogs(mDataFolder.filePath(QStringLiteral("empty.tar.gz")).toUtf8().constData());
    // A null path must still be answered with a failure; the wait below counts one result for each
    // of the three requests.
    mLogger->ArchiveEventLogs(nullptr);
    ASSERT_TRUE(WaitUntil([&] { return mArchived.size() == 3; }));
    EXPECT_EQ(mArchived, (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(QFileInfo::exists(mDataFolder.filePath(QStringLiteral("ExportedEventLogs"))));
    EXPECT_FALSE(QFileInfo::exists(mDataFolder.filePath(QStringLiteral("empty.tar.gz"))));
}
} // namespace
