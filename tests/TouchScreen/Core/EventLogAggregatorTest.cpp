// The touch screen's event-log clients and aggregator on this unit's real
// "Event Log Server" (tests/TouchScreen/Core/EventLogFixture.h): prior
// batches, new events, clearing, the copy with its time-out, and the archive
// a console client fetches: taken only from the server asked, size-capped,
// and extracted into a fresh folder, so that archives made with bsdtar that
// hold "../" or absolute entries write nothing outside it. The client's
// hold-back of events before the last batch is driven with crafted batches.
#include "Common/ArchiveManager.h"
#include "Common/EventLogServer.h"
#include "Common/Misc/FileLocations.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "TouchScreen/Core/EventLogAggregator.h"
#include "TouchScreen/Core/EventLogClient.h"
#include "TouchScreen/Core/TaggedEventLogClient.h"
#include "tests/TouchScreen/Core/EventLogFixture.h"

#include <QNetworkAccessManager>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstring>
#include <memory>
#include <vector>

namespace
{
using nEventLogTest::cEventLogFixture;

sTraceEvent Event(const char* text, SLONG number, EventLogger::eEventLogLevel level = EventLogger::EVENT_LOG_NOTIFICATION)
{
    sTraceEvent event;
    event.SetText(text);
    event.mNumber = ULONG(number);
    event.mLevel = level;
    event.mDateTime = QDateTime::currentDateTime();
    return event;
}

// A new event (0x1000) as the server sends it.
cJVNetMessage NewEventMessage(const sTraceEvent& event)
{
    cJVNetMessage message;
    message.SetLength(event.PackJVNetMessageLength());
    event.PackJVNetMessage(message, 0);
    message.mMethod = cEventLogClient::NEW_EVENT;
    return message;
}

// A prior batch (0x1001); cut leaves that many bytes off its end.
cJVNetMessage BatchMessage(bool last, const std::vector<sTraceEvent>& events, int cut = 0)
{
    int length = cEventLogClient::kPriorBatchHeaderLength;
    for (const sTraceEvent& event : events)
    {
        length += event.PackJVNetMessageLength();
    }
    cJVNetMessage message{UWORD(length)};
    message.SetDataBufferUBYTE(BoolToUBYTE(last), 0);
    message.SetDataBufferUWORD(UWORD(events.size()), 1);
    UWORD offset = cEventLogClient::kPriorBatchHeaderLength;
    for (const sTraceEvent& event : events)
    {
        offset = event.PackJVNetMessage(message, offset);
    }
    message.SetLength(UWORD(length - cut));
    message.mMethod = cEventLogClient::PRIOR_EVENT_LIST;
    return message;
}

// An archive part (0x1009) from (connection, handle).
cJVNetMessage PartMessage(UWORD connectionId, UWORD handle, ULONG toCome, const QByteArray& bytes)
{
    cJVNetMessage message;
    message.AppendDataBufferULONG(toCome);
    message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(bytes.constData()), UWORD(bytes.size()));
    message.mConnectionId = connectionId;
    message.mSource = handle;
    message.mMethod = cEventLogClient::ARCHIVE_PART;
    return message;
}

void Deliver(cNetObject& object, cJVNetMessage message)
{
    cSyscallMessagesPollLocker pollLock;
    object.EntrypointMessage(message);
}

QStringList Texts(const QList<sTraceEvent>& events)
{
    QStringList texts;
    for (const sTraceEvent& event : events)
    {
        texts.append(QString::fromUtf8(event.mText));
    }
    return texts;
}

// All texts of a spy's event lists (argument 0) so far.
QStringList PriorTexts(const QSignalSpy& spy)
{
    QStringList texts;
    for (const QList<QVariant>& call : spy)
    {
        texts += Texts(call.at(0).value<QList<sTraceEvent>>());
    }
    return texts;
}

bool LastBatchCame(const QSignalSpy& spy)
{
    return !spy.isEmpty() && spy.last().at(1).toBool();
}

// From the client's 0x1008 to the server's: the link no code of this system makes, so that the
// console client's request reaches the local server.
void LinkArchiveRequest(const char* client)
{
    sParameterLinkingCommand command;
    command.mSourceParameter = cEventLogClient::ARCHIVE_LOGS;
    command.mDestinationParameter = cEventLogClient::ARCHIVE_LOGS;
    strcpy(command.mSourcePath, client);
    strcpy(command.mDestinationPath, cEventLogAggregator::kServerName);
    gSystemBuilder->AddLinkCommandToList(command, false);
}

// Links the client's request to the local server; true once the client holds the link (the builder
// is idle once it has sent the link, and the client takes it a moment later).
bool ArchiveRequestLinked(cEventLogClient& client)
{
    LinkArchiveRequest(client.GetName());
    return cEventLogFixture::LinksDone() && WaitUntil([&] {
               cSyscallMessagesPollLocker pollLock;
               return client.GetNumberOfInformListItems(cEventLogClient::ARCHIVE_LOGS) == 1;
           });
}

class cEventLogAggregatorTest : public cEventLogFixture
{
protected:
    void SetUp() override
    {
        cEventLogFixture::SetUp();
        ASSERT_FALSE(bsdtar().isEmpty()) << "bsdtar (libarchive-tools) is needed";
    }
    void TearDown() override
    {
        if (mAggregator != nullptr)
        {
            mAggregator->DestroyDrivers();
            mAggregator.reset();
        }
        cEventLogFixture::TearDown();
    }
    static QString bsdtar() { return QStandardPaths::findExecutable("bsdtar"); }
    void Make(bool allPrior, bool copyControls)
    {
        mAggregator = std::make_unique<cEventLogAggregator>("Test");
        mPrior = std::make_unique<QSignalSpy>(mAggregator.get(), &cEventLogAggregator::PriorEventsOccurredFromAggregator);
        mEvents = std::make_unique<QSignalSpy>(mAggregator.get(), &cEventLogAggregator::EventOccurredFromAggregator);
        mCopied = std::make_unique<QSignalSpy>(mAggregator.get(), &cEventLogAggregator::AllEventLogsCopied);
        ASSERT_TRUE(mAggregator->Link(allPrior, copyControls));
        ASSERT_TRUE(WaitUntil([&] { return LastBatchCame(*mPrior); }));
        ASSERT_TRUE(RequestsLinked(*mAggregator->GetClient(EVENT_LOG_SOURCE_LOCAL)->GetClient(), copyControls));
    }
    // bsdtar run in folder with arguments; true when it succeeded.
    static bool RunBsdtar(const QString& folder, const QStringList& arguments)
    {
        QProcess process;
        process.setWorkingDirectory(folder);
        process.start(bsdtar(), arguments);
        return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }
    // The console client fetches the archive the logger serves, during a copy the local server does
    // not answer; true once the fetch has ended.
    bool FetchConsoleArchive(const QString& archive)
    {
        mLogger->SetArchive(archive);
        mLogger->mAnswerCopies = false;
        if (!ArchiveRequestLinked(*mAggregator->GetClient(EVENT_LOG_SOURCE_CONSOLE)->GetClient()))
        {
            return false;
        }
        QSignalSpy received(mAggregator->GetClient(EVENT_LOG_SOURCE_CONSOLE), &cTaggedEventLogClient::EventLogsReceived);
        mAggregator->SafeCopyLogFiles();
        // As the console's server would answer its copy request.
        mAggregator->EventLogsCopiedSlot(EVENT_LOG_SOURCE_CONSOLE);
        if (!WaitUntil([&] { return !received.isEmpty(); }))
        {
            return false;
        }
        QCoreApplication::processEvents();
        // The local server's answer, which the scripted logger held back.
        mAggregator->EventLogsCopiedSlot(EVENT_LOG_SOURCE_LOCAL);
        return true;
    }

    std::unique_ptr<cEventLogAggregator> mAggregator;
    std::unique_ptr<QSignalSpy> mPrior;
    std::unique_ptr<QSignalSpy> mEvents;
    std::unique_ptr<QSignalSpy> mCopied;
};

TEST_F(cEventLogAggregatorTest, PriorAndNewEventsComeTaggedFromTheLocalServerOnly)
{
    mLogger->EventLoggerReportNotification("Before the link");
    Make(true, true);
    EXPECT_EQ(mAggregator->GetLocalClientName(), std::string("Test Ostrand Event Log Client"));
    EXPECT_TRUE(PriorTexts(*mPrior).contains("Before the link"));
    for (const QList<QVariant>& call : *mPrior)
    {
        EXPECT_EQ(call.at(2).value<eEventLogSources>(), EVENT_LOG_SOURCE_LOCAL);
        EXPECT_EQ(call.at(3).toString(), "Ostrand");
    }
    // The clients of the other sources exist but follow nobody; the stage box and the surface have none.
    EXPECT_NE(mAggregator->GetClient(EVENT_LOG_SOURCE_CONSOLE), nullptr);
    EXPECT_EQ(mAggregator->GetClient(EVENT_LOG_SOURCE_CONSOLE)->GetTag(), "Console");
    EXPECT_EQ(mAggregator->GetClient(EVENT_LOG_SOURCE_STAGEBOX), nullptr);
    EXPECT_EQ(mAggregator->GetClient(EVENT_LOG_SOURCE_SURFACE), nullptr);

    mLogger->EventLoggerReportErrorEvent("After the link");
    ASSERT_TRUE(WaitUntil([&] {
        for (const QList<QVariant>& call : *mEvents)
        {
            if (QString::fromUtf8(call.at(0).value<sTraceEvent>().mText).contains("After the link"))
            {
                return call.at(1).value<eEventLogSources>() == EVENT_LOG_SOURCE_LOCAL && call.at(2).toString() == "Ostrand";
            }
        }
        return false;
    }));
}

TEST_F(cEventLogAggregatorTest, AnEventReportedJustBeforeTheLinkComesOnce)
{
    // The server tells new events at its next tick but answers a prior request at once: an event
    // the logger has listed may still wait in its queue when the list goes.
    for (int round = 0; round < 20; ++round)
    {
        const QByteArray text = "Just before " + QByteArray::number(round);
        mLogger->EventLoggerReportNotification(text.constData());
        Make(true, true);
        QCoreApplication::processEvents();
        const auto times = [&] {
            int count = PriorTexts(*mPrior).count(QString::fromLatin1(text));
            for (const QList<QVariant>& call : *mEvents)
            {
                count += QString::fromUtf8(call.at(0).value<sTraceEvent>().mText) == QString::fromLatin1(text) ? 1 : 0;
            }
            return count;
        };
        EXPECT_FALSE(WaitUntil([&] { return times() > 1; }, 60)) << "round " << round;
        EXPECT_EQ(times(), 1) << "round " << round;
        mAggregator->DestroyDrivers();
        mAggregator.reset();
    }
}

TEST_F(cEventLogAggregatorTest, StoredEventsArePriorOnlyWhenAllPriorAreAsked)
{
    ASSERT_TRUE(mLogger->AddStoredEvent(Event("Stored", -4)));
    mLogger->EventLoggerReportNotification("This run");
    Make(true, true);
    EXPECT_TRUE(PriorTexts(*mPrior).contains("Stored"));
    EXPECT_TRUE(PriorTexts(*mPrior).contains("This run"));
    mAggregator->DestroyDrivers();
    mAggregator.reset();

    Make(false, false);
    EXPECT_FALSE(PriorTexts(*mPrior).contains("Stored"));
    EXPECT_TRUE(PriorTexts(*mPrior).contains("This run"));
}

TEST_F(cEventLogAggregatorTest, RemovingAllEventsIsConfirmedAsClearedByTheLocalSource)
{
    Make(true, true);
    QSignalSpy cleared(mAggregator.get(), &cEventLogAggregator::EventLogsCleared);
    mAggregator->RemoveAllEvents();
    ASSERT_TRUE(WaitUntil([&] { return !cleared.isEmpty(); }));
    EXPECT_EQ(cleared.first().at(0).value<eEventLogSources>(), EVENT_LOG_SOURCE_LOCAL);
    QCoreApplication::processEvents();
    EXPECT_EQ(cleared.size(), 1);
}

TEST_F(cEventLogAggregatorTest, ACopyEndsOnceWithTheLocalAnswerAndASecondMeanwhileIsIgnored)
{
    Make(true, true);
    // An answer with no copy running changes nothing.
    mAggregator->EventLogsCopiedSlot(EVENT_LOG_SOURCE_LOCAL);
    EXPECT_TRUE(mCopied->isEmpty());
    EXPECT_FALSE(mAggregator->IsCopying());

    // Left over from an earlier export: removed before the copy.
    QDir().mkpath(cFileLocations::EventExportParentDirectory() + "/Stale");
    mAggregator->SafeCopyLogFiles();
    EXPECT_TRUE(mAggregator->IsCopying());
    EXPECT_FALSE(QFileInfo::exists(cFileLocations::EventExportParentDirectory() + "/Stale"));
    mAggregator->SafeCopyLogFiles();
    ASSERT_TRUE(WaitUntil([&] { return !mCopied->isEmpty(); }));
    EXPECT_TRUE(mCopied->first().at(0).toBool());
    EXPECT_TRUE(QFileInfo::exists(QDir(cFileLocations::EventExportDirectory()).filePath("EventLog.txt")));
    EXPECT_FALSE(mAggregator->IsCopying());
    EXPECT_FALSE(WaitUntil([&] { return mCopied->size() > 1; }, 300));
    // Nothing asks another unit for its logs over HTTP.
    EXPECT_TRUE(mAggregator->findChildren<QNetworkAccessManager*>().isEmpty());
}

TEST_F(cEventLogAggregatorTest, AnUnansweredCopyEndsFalseAfterItsTimeOutAndTheNextStartsAfresh)
{
    Make(true, true);
    mLogger->mAnswerCopies = false;
    mAggregator->SetCopyTimeout(300);
    mAggregator->SafeCopyLogFiles();
    ASSERT_TRUE(WaitUntil([&] { return !mCopied->isEmpty(); }));
    EXPECT_FALSE(mCopied->first().at(0).toBool());
    EXPECT_FALSE(mAggregator->IsCopying());
    EXPECT_TRUE(mLogger->HasError("Timeout while waiting for the event logs to be copied"));

    mLogger->mAnswerCopies = true;
    mAggregator->SetCopyTimeout(cEventLogAggregator::kCopyTimeoutMilliseconds);
    mAggregator->SafeCopyLogFiles();
    ASSERT_TRUE(WaitUntil([&] { return mCopied->size() == 2; }));
    EXPECT_TRUE(mCopied->at(1).at(0).toBool());
}

// Without the copy request's link nobody hears the copy: it ends false at once, not at the time-out.
TEST_F(cEventLogAggregatorTest, ACopyThatReachesNoServerEndsFalseAtOnceWithATrace)
{
    Make(true, false);
    mAggregator->SafeCopyLogFiles();
    ASSERT_EQ(mCopied->size(), 1);
    EXPECT_FALSE(mCopied->first().at(0).toBool());
    EXPECT_FALSE(mAggregator->IsCopying());
    EXPECT_TRUE(mLogger->HasError("The event log copy reaches no event log server"));
}

TEST_F(cEventLogAggregatorTest, AStageBoxAnswerFetchesNothing)
{
    Make(true, true);
    mLogger->mAnswerCopies = false;
    mAggregator->SafeCopyLogFiles();
    mAggregator->EventLogsCopiedSlot(EVENT_LOG_SOURCE_STAGEBOX);
    EXPECT_TRUE(mAggregator->findChildren<QNetworkAccessManager*>().isEmpty());
    EXPECT_TRUE(mAggregator->IsCopying());
    mAggregator->EventLogsCopiedSlot(EVENT_LOG_SOURCE_LOCAL);
    ASSERT_EQ(mCopied->size(), 1);
    EXPECT_TRUE(mCopied->first().at(0).toBool());
}

TEST_F(cEventLogAggregatorTest, AConsoleArchiveIsExtractedIntoAFreshFolderOfTheExport)
{
    Make(true, true);
    QTemporaryDir made;
    ASSERT_TRUE(made.isValid());
    QDir(made.path()).mkpath("Logs/Console");
    QFile log(made.path() + "/Logs/Console/EventLog.txt");
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write("console log\n");
    log.close();
    const QString archive = made.path() + "/good.tar.gz";
    ASSERT_TRUE(RunBsdtar(made.path(), {"-czf", archive, "Logs"}));

    ASSERT_TRUE(FetchConsoleArchive(archive));
    ASSERT_EQ(mCopied->size(), 1);
    EXPECT_TRUE(mCopied->first().at(0).toBool());
    QFile extracted(cEventLogAggregator::RemoteLogsFolder() + "/Logs/Console/EventLog.txt");
    ASSERT_TRUE(extracted.open(QIODevice::ReadOnly));
    EXPECT_EQ(extracted.readAll(), QByteArray("console log\n"));
    EXPECT_FALSE(QFileInfo::exists(cEventLogAggregator::ReceivedArchivePath()));
}

// Archives another unit could send that reach outside the folder they are extracted into.
struct sEvilArchive
{
    const char* mName;
    // The entry's path as bsdtar stores it with -P: relative to the data folder, or absolute.
    bool mAbsolute;
};

class cEvilConsoleArchiveTest : public cEventLogAggregatorTest, public ::testing::WithParamInterface<sEvilArchive>
{
};

TEST_P(cEvilConsoleArchiveTest, WritesNothingOutsideAndTheCopyEndsFalse)
{
    Make(true, true);
    QTemporaryDir made;
    ASSERT_TRUE(made.isValid());
    // Below the temporary folder: "inner" makes the archives, "x" is the file they name from outside.
    QDir(made.path()).mkpath("inner");
    const QString target = made.path() + "/x";
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("written by the archive\n");
    file.close();
    const QString archive = made.path() + "/inner/evil.tar.gz";
    const QString entry = GetParam().mAbsolute ? target : QString("../x");
    ASSERT_TRUE(RunBsdtar(made.path() + "/inner", {"-czPf", archive, entry}));
    ASSERT_TRUE(cArchiveManager::GetFileList(archive).join(',').contains(GetParam().mAbsolute ? target.mid(1) : "../x"))
        << cArchiveManager::GetFileList(archive).join(',').toStdString();
    ASSERT_TRUE(QFile::remove(target));

    ASSERT_TRUE(FetchConsoleArchive(archive));
    ASSERT_EQ(mCopied->size(), 1);
    EXPECT_FALSE(mCopied->first().at(0).toBool());
    // Neither where the entry names, nor beside the export's folder, nor kept in part.
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_FALSE(QFileInfo::exists(cFileLocations::EventExportParentDirectory() + "/x"));
    EXPECT_FALSE(QFileInfo::exists(cFileLocations::DataDirectory() + "/x"));
    EXPECT_FALSE(QFileInfo::exists(cEventLogAggregator::RemoteLogsFolder()));
    EXPECT_FALSE(QFileInfo::exists(cEventLogAggregator::ReceivedArchivePath()));
    EXPECT_TRUE(mLogger->HasError("Failed to obtain remote surface event logs"));
}

INSTANTIATE_TEST_SUITE_P(BsdtarArchives, cEvilConsoleArchiveTest,
                         ::testing::Values(sEvilArchive{"ParentEntry", false}, sEvilArchive{"AbsoluteEntry", true}),
                         [](const ::testing::TestParamInfo<sEvilArchive>& info) { return info.param.mName; });

// ---------------------------------------------------------------- one client, its messages crafted

class cEventLogClientTest : public cEventLogFixture
{
protected:
    void SetUp() override
    {
        cEventLogFixture::SetUp();
        cSyscallMessagesPollLocker pollLock;
        mClient.reset(new cEventLogClient("Crafted Event Log Client"));
    }
    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mClient.reset();
        }
        cEventLogFixture::TearDown();
    }
    std::unique_ptr<cEventLogClient> mClient;
};

TEST_F(cEventLogClientTest, EventsBeforeTheLastBatchComeAfterItUnlessTheBatchesCoverThem)
{
    QSignalSpy prior(mClient.get(), &cEventLogClient::PriorEventsOccurred);
    QSignalSpy events(mClient.get(), &cEventLogClient::EventOccurred);
    Deliver(*mClient, NewEventMessage(Event("Early covered", 5)));
    Deliver(*mClient, NewEventMessage(Event("Early new", 9)));
    Deliver(*mClient, NewEventMessage(Event("Early second", 11)));
    EXPECT_TRUE(events.isEmpty());
    Deliver(*mClient, BatchMessage(false, {Event("First", 3)}));
    EXPECT_TRUE(events.isEmpty());
    Deliver(*mClient, BatchMessage(true, {Event("Second", 6), Event("Stored", -2)}));
    ASSERT_EQ(prior.size(), 2);
    EXPECT_EQ(Texts(prior.at(1).at(0).value<QList<sTraceEvent>>()), QStringList({"Second", "Stored"}));
    EXPECT_TRUE(prior.at(1).at(1).toBool());
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(QString::fromUtf8(events.at(0).at(0).value<sTraceEvent>().mText), "Early new");
    EXPECT_EQ(QString::fromUtf8(events.at(1).at(0).value<sTraceEvent>().mText), "Early second");

    // Once synced, a batch is ignored and events pass at once.
    Deliver(*mClient, BatchMessage(true, {Event("Late", 20)}));
    EXPECT_EQ(prior.size(), 2);
    Deliver(*mClient, NewEventMessage(Event("Live", 12)));
    EXPECT_EQ(events.size(), 3);
}

TEST_F(cEventLogClientTest, ABatchOrEventPastItsDataIsTracedAndNothingIsStored)
{
    QSignalSpy prior(mClient.get(), &cEventLogClient::PriorEventsOccurred);
    QSignalSpy events(mClient.get(), &cEventLogClient::EventOccurred);
    // Cut within the second event, within the first, and in the header.
    Deliver(*mClient, BatchMessage(true, {Event("One", 1), Event("Two", 2)}, 3));
    Deliver(*mClient, BatchMessage(true, {Event("One", 1)}, 20));
    cJVNetMessage header = BatchMessage(true, {});
    header.SetLength(2);
    Deliver(*mClient, header);
    cJVNetMessage event = NewEventMessage(Event("Cut", 4));
    event.SetLength(UWORD(event.GetLength() - 2));
    Deliver(*mClient, event);
    EXPECT_TRUE(prior.isEmpty());
    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(WaitUntil([&] { return mLogger->HasError("Prior event batch holds 1 of its 2 events"); }));
    EXPECT_TRUE(mLogger->HasError("is shorter than its header"));
    EXPECT_TRUE(mLogger->HasError("is shorter than its content"));
    // Still unsynced: the next whole batch is taken.
    Deliver(*mClient, BatchMessage(true, {Event("Whole", 1)}));
    ASSERT_EQ(prior.size(), 1);
    EXPECT_EQ(Texts(prior.first().at(0).value<QList<sTraceEvent>>()), QStringList({"Whole"}));
}

TEST_F(cEventLogClientTest, ArchivePartsAreTakenOnlyFromTheServerAskedAndWithinTheirCap)
{
    QTemporaryDir folder;
    const QString path = folder.path() + "/received.tar.gz";
    QSignalSpy received(mClient.get(), &cEventLogClient::EventLogsReceived);
    UWORD server = 0;
    {
        cSyscallMessagesPollLocker pollLock;
        server = mApplication->GetEventLogServer()->GetHandle();
    }
    // Not asked: dropped.
    Deliver(*mClient, PartMessage(0, server, 0, "unasked"));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(WaitUntil([&] { return mLogger->HasError("Received unexpected event log data"); }));

    // Asked with nobody to hear it: false, at once.
    mClient->GetEventLogs(path);
    ASSERT_TRUE(WaitUntil([&] { return received.size() == 1; }));
    EXPECT_FALSE(received.first().at(0).toBool());

    // Asked of the local server, whose logger has no archive to give: only its parts count.
    ASSERT_TRUE(ArchiveRequestLinked(*mClient));
    mClient->GetEventLogs(path);
    ASSERT_TRUE(mClient->IsExpectingLogs());
    Deliver(*mClient, PartMessage(0, UWORD(server + 1), 0, "impostor"));
    EXPECT_TRUE(mClient->IsExpectingLogs());
    EXPECT_FALSE(QFileInfo::exists(path));
    // From the server asked, first a part, then one that says more is to come than any log archive holds.
    Deliver(*mClient, PartMessage(0, server, 10, "first"));
    EXPECT_TRUE(QFileInfo::exists(path));
    Deliver(*mClient, PartMessage(0, server, ULONG(cEventLogClient::kMaximumArchiveBytes), "second"));
    ASSERT_EQ(received.size(), 2);
    EXPECT_FALSE(received.at(1).at(0).toBool());
    EXPECT_FALSE(mClient->IsExpectingLogs());
    EXPECT_FALSE(QFileInfo::exists(path));
    // The server's own refusal comes later and is no longer expected.
    ASSERT_TRUE(WaitUntil([&] { return mLogger->HasError("Cannot open logs export file"); }));
    EXPECT_FALSE(WaitUntil([&] { return received.size() > 2; }, 300));
}
} // namespace
