// The event log server on a real registry, delivered on the test's thread,
// over an event logger on its own thread: the logger's list and requests are
// the real ones, only its copy and archive answers are scripted, so that an
// archive of any size can be served. The server's slots run on this thread,
// in the waits' event loop.
#include "Common/EventLogServer.h"

#include "Common/EventLogger.h"
#include "Common/EventRecord.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/QtTestHelpers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr UWORD kRemoteConnection = 5;
constexpr UWORD kRemoteHandle = 77;

// The archive's bytes: a pattern that shows a part out of place.
QByteArray ArchiveBytes(int size)
{
    QByteArray bytes(size, '\0');
    for (int index = 0; index < size; ++index)
    {
        bytes[index] = char((index * 7 + index / 251) & 0xFF);
    }
    return bytes;
}

// The base logger with the copy's outcome and the archive's size set by the test; an archive may
// be held until the test releases it. The settings are read on the logger thread.
class cScriptedEventLogger : public cBaseEventLogger
{
public:
    void InitOnThread() override
    {
        cBaseEventLogger::InitOnThread();
        SetInitComplete();
    }
    void CopyEventLogsSlot() override { emit EventLogsCopied(mCopySucceeds.load()); }
    void ArchiveEventLogsSlot(QString archivePath) override
    {
        {
            QMutexLocker guard(&mLock);
            mArchivePath = archivePath;
        }
        ++mArchiveRequests;
        if (!mHoldArchives.load())
        {
            AnswerArchive();
        }
    }

    // Any thread: the held archive is made and answered on the logger thread.
    void ReleaseArchive()
    {
        QMetaObject::invokeMethod(this, [this] { AnswerArchive(); }, Qt::QueuedConnection);
    }
    QString ArchivePath()
    {
        QMutexLocker guard(&mLock);
        return mArchivePath;
    }

    std::atomic<bool> mCopySucceeds{true};
    // Below 0: no archive is made and the logger says so.
    std::atomic<int> mArchiveSize{0};
    std::atomic<bool> mHoldArchives{false};
    std::atomic<int> mArchiveRequests{0};

private:
    void AnswerArchive()
    {
        const int size = mArchiveSize.load();
        const QString path = ArchivePath();
        if (size >= 0)
        {
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(ArchiveBytes(size)) != size)
            {
                ADD_FAILURE() << "cannot write " << path.toStdString();
            }
        }
        emit EventLogsArchived(size >= 0);
    }

    QMutex mLock;
    QString mArchivePath;
};

// One 0x1001 part as a client reads it.
struct sPriorPart
{
    bool mLast = false;
    int mCount = 0;
    std::vector<sTraceEvent> mEvents;
};

sPriorPart ReadPriorPart(const QByteArray& data)
{
    cJVNetMessage message;
    message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(data.constData()), UWORD(data.size()));
    sPriorPart part;
    part.mLast = message.GetDataBufferUBYTE(0) != 0;
    part.mCount = message.GetDataBufferUWORD(1);
    UWORD offset = cEventLogServer::kPriorEventPartHeaderLength;
    for (int index = 0; index < part.mCount; ++index)
    {
        sTraceEvent event;
        offset = event.UnpackJVNetMessage(message, offset);
        EXPECT_NE(offset, 0) << "event " << index;
        part.mEvents.push_back(event);
    }
    EXPECT_EQ(offset, data.size()) << "the part holds exactly its events";
    return part;
}

// One 0x1009 part: the bytes still to come and the part's bytes.
struct sArchivePart
{
    ULONG mRemaining;
    QByteArray mBytes;
};

class cEventLogServerTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        EnsureQtApplication("CommonEventLogServerTest");
        cRegistryWithBuilderFixture::SetUp();
        // Installed as the trace functions' sink too: the server's traces become events.
        mLogger = new cScriptedEventLogger();
        mController.reset(cEventLoggerController::InitEventLogger(mLogger));
        ASSERT_NE(mController, nullptr);
        {
            cSyscallMessagesPollLocker pollLock;
            mServer = std::make_unique<cEventLogServer>("Event Log Server");
        }
        // Connected after the server, so each of these runs once the server has had the same signal.
        QObject::connect(mLogger, &cBaseEventLogger::EventOccurred, &mReceiver,
                         [this](sTraceEvent event) { mLogged.push_back(event); }, Qt::QueuedConnection);
        QObject::connect(mLogger, &cBaseEventLogger::EventLogsCopied, &mReceiver, [this](bool) { ++mCopies; },
                         Qt::QueuedConnection);
        for (auto* client : {&mClient, &mSecondClient})
        {
            *client = std::make_unique<cRecordingObject>(client == &mClient ? "Event Log Client" : "Second Client");
            // Only recorded: a parameter the base does not know would be traced, and a trace is an event.
            (*client)->mPassToBase = false;
        }
    }
    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mServer.reset();
        }
        mController.reset();
        mClient.reset();
        mSecondClient.reset();
        cRegistryWithBuilderFixture::TearDown();
    }

    void Report(const std::string& text) { mLogger->EventLoggerReportEvent(text.c_str()); }
    // Until the server has taken count events in all.
    void WaitForLogged(size_t count)
    {
        ASSERT_TRUE(WaitUntil([&] { return mLogged.size() >= count; })) << mLogged.size() << " of " << count;
    }
    bool WasLogged(const std::string& part) const
    {
        for (const sTraceEvent& event : mLogged)
        {
            if (Contains(event.mText, part))
            {
                return true;
            }
        }
        return false;
    }

    // What reached the object with that method, delivering first.
    static std::vector<sReceivedMessage> Received(const cRecordingObject& object, UWORD method)
    {
        DeliverAll();
        std::vector<sReceivedMessage> found;
        for (const sReceivedMessage& message : object.mReceived)
        {
            if (message.mMethod == method)
            {
                found.push_back(message);
            }
        }
        return found;
    }
    std::vector<sReceivedMessage> SentToRemote(UWORD method) const
    {
        std::vector<sReceivedMessage> found;
        for (const sReceivedMessage& message : mTransport.mSent)
        {
            if (message.mMethod == method)
            {
                found.push_back(message);
            }
        }
        return found;
    }

    // Waits for the part with the last flag among these messages, and reads them all.
    static std::vector<sPriorPart> WaitForPriorParts(const std::function<std::vector<sReceivedMessage>()>& received)
    {
        std::vector<sPriorPart> parts;
        EXPECT_TRUE(WaitUntil(
            [&]
            {
                const std::vector<sReceivedMessage> messages = received();
                return !messages.empty() && messages.back().mData.size() > 0 && messages.back().mData[0] != 0;
            }));
        for (const sReceivedMessage& message : received())
        {
            EXPECT_LE(message.mData.size(), int(cEventLogServer::kMaximumPriorEventPartLength));
            parts.push_back(ReadPriorPart(message.mData));
        }
        return parts;
    }

    // Waits for the end of an archive to the client: a part with nothing to come, or a refusal.
    std::vector<sArchivePart> WaitForArchive(const cRecordingObject& client)
    {
        const auto ended = [&]
        {
            const std::vector<sReceivedMessage> parts = Received(client, cEventLogServer::ARCHIVE_PART);
            return !Received(client, cEventLogServer::ARCHIVE_FAILED).empty() ||
                   (!parts.empty() && parts.back().mData.startsWith(Bytes({0, 0, 0, 0})));
        };
        EXPECT_TRUE(WaitUntil(ended));
        std::vector<sArchivePart> parts;
        for (const sReceivedMessage& message : Received(client, cEventLogServer::ARCHIVE_PART))
        {
            EXPECT_EQ(message.mSource, mServer->GetHandle());
            EXPECT_GE(message.mData.size(), 4);
            const QByteArray& data = message.mData;
            const ULONG remaining = ULONG(UBYTE(data[0])) << 24 | ULONG(UBYTE(data[1])) << 16 |
                                    ULONG(UBYTE(data[2])) << 8 | ULONG(UBYTE(data[3]));
            parts.push_back(sArchivePart{remaining, data.mid(4)});
        }
        return parts;
    }

    void ExpectNoArchiveInProgress()
    {
        UWORD connectionId = 0;
        UWORD handle = 0;
        mServer->GetEventLogsReplyInfo(&connectionId, &handle);
        EXPECT_EQ(connectionId, 0xFFFF);
        EXPECT_EQ(handle, 0xFFFF);
    }

    cScriptedEventLogger* mLogger = nullptr;
    std::unique_ptr<cEventLoggerController> mController;
    std::unique_ptr<cEventLogServer> mServer;
    std::unique_ptr<cRecordingObject> mClient;
    std::unique_ptr<cRecordingObject> mSecondClient;
    QObject mReceiver;
    std::vector<sTraceEvent> mLogged;
    int mCopies = 0;
};

// ---------------------------------------------------------------- prior events

TEST_F(cEventLogServerTest, PriorEventsGoInPartsToASyncingSubscriberAndToARequesterOnAnotherUnit)
{
    // The most the logger keeps, each with the longest text: fourteen parts.
    constexpr int kEvents = 1000;
    for (int index = 0; index < kEvents; ++index)
    {
        std::string text = "event " + std::to_string(index) + " ";
        text.resize(size_t(sTraceEvent::kMaximumTextLength), 'x');
        Report(text);
    }
    WaitForLogged(kEvents);

    Subscribe(*mServer, kLocalConnection, mClient->GetHandle(), cEventLogServer::PRIOR_EVENT_LIST,
              cEventLogServer::PRIOR_EVENT_LIST, true);
    Deliver(kRemoteConnection, kRemoteHandle, mServer->GetHandle(), cEventLogServer::REQUEST_PRIOR_EVENTS);

    const std::vector<sPriorPart> local =
        WaitForPriorParts([&] { return Received(*mClient, cEventLogServer::PRIOR_EVENT_LIST); });
    const std::vector<sPriorPart> remote =
        WaitForPriorParts([&] { return SentToRemote(cEventLogServer::PRIOR_EVENT_LIST); });
    for (const std::vector<sPriorPart>* parts : {&local, &remote})
    {
        // 3 + 74 events of 535 bytes stay within 39,999 bytes; 75 would not.
        ASSERT_EQ(parts->size(), 14u);
        int next = 0;
        for (size_t index = 0; index < parts->size(); ++index)
        {
            const sPriorPart& part = (*parts)[index];
            EXPECT_EQ(part.mLast, index + 1 == parts->size()) << "part " << index;
            EXPECT_EQ(part.mCount, index + 1 == parts->size() ? kEvents - 13 * 74 : 74) << "part " << index;
            for (const sTraceEvent& event : part.mEvents)
            {
                EXPECT_EQ(SLONG(event.mNumber), next);
                EXPECT_TRUE(QByteArray(event.mText).startsWith(("event " + std::to_string(next) + " ").c_str()));
                ++next;
            }
        }
        EXPECT_EQ(next, kEvents);
    }
    for (const sReceivedMessage& message : SentToRemote(cEventLogServer::PRIOR_EVENT_LIST))
    {
        EXPECT_EQ(message.mConnectionId, kRemoteConnection);
        EXPECT_EQ(message.mDestination, kRemoteHandle);
        EXPECT_EQ(message.mSource, mServer->GetHandle());
    }
}

TEST_F(cEventLogServerTest, OnlyASyncOfThePriorEventListSendsIt)
{
    Report("kept");
    WaitForLogged(1);
    // Subscribed to other parameters, or under another method, asking for the current value.
    Subscribe(*mServer, kLocalConnection, mClient->GetHandle(), cEventLogServer::NEW_EVENT,
              cEventLogServer::NEW_EVENT, true);
    Subscribe(*mServer, kLocalConnection, mClient->GetHandle(), cEventLogServer::PRIOR_EVENT_SYNC,
              cEventLogServer::PRIOR_EVENT_LIST, true);
    mServer->SendPriorEventList(kLocalConnection, mClient->GetHandle(), cEventLogServer::PRIOR_EVENT_SYNC);
    // The direct request for the list itself is answered, and after the others.
    mServer->SendPriorEventList(kLocalConnection, mClient->GetHandle(), cEventLogServer::PRIOR_EVENT_LIST);
    const std::vector<sPriorPart> parts =
        WaitForPriorParts([&] { return Received(*mClient, cEventLogServer::PRIOR_EVENT_LIST); });
    ASSERT_EQ(parts.size(), 1u);
    ASSERT_EQ(parts[0].mEvents.size(), 1u);
    EXPECT_STREQ(parts[0].mEvents[0].mText, "kept");
    EXPECT_TRUE(Received(*mClient, cEventLogServer::PRIOR_EVENT_SYNC).empty());
}

TEST_F(cEventLogServerTest, AnEmptyLogSendsOneEmptyLastPriorEventPart)
{
    Subscribe(*mServer, kLocalConnection, mClient->GetHandle(), cEventLogServer::PRIOR_EVENT_LIST,
              cEventLogServer::PRIOR_EVENT_LIST, true);
    Deliver(kLocalConnection, mClient->GetHandle(), mServer->GetHandle(), cEventLogServer::REQUEST_PRIOR_EVENTS);
    // An event reported after both requests reaches the server after their answers.
    Subscribe(*mServer, kLocalConnection, mClient->GetHandle(), cEventLogServer::NEW_EVENT,
              cEventLogServer::NEW_EVENT);
    Report("after the requests");
    WaitForLogged(1);
    Tick();
    ASSERT_TRUE(WaitUntil([&] { return !Received(*mClient, cEventLogServer::NEW_EVENT).empty(); }));
    // One for each request: no events, and the last, so that the client stops holding back new ones.
    const auto parts = Received(*mClient, cEventLogServer::PRIOR_EVENT_LIST);
    ASSERT_EQ(parts.size(), 2u);
    for (const auto& part : parts)
    {
        EXPECT_EQ(part.mData, Bytes({1, 0, 0}));
    }
}

// ---------------------------------------------------------------- new events

TEST_F(cEventLogServerTest, NewEventsReachEverySubscriberOnTheNextTickInOrder)
{
    for (auto* client : {&mClient, &mSecondClient})
    {
        Subscribe(*mServer, kLocalConnection, (*client)->GetHandle(), cEventLogServer::NEW_EVENT,
                  cEventLogServer::NEW_EVENT);
    }
    Subscribe(*mServer, kRemoteConnection, kRemoteHandle, cEventLogServer::NEW_EVENT, cEventLogServer::NEW_EVENT);
    const std::vector<std::string> kTexts = {"first", "second :: with a separator", ""};
    for (const std::string& text : kTexts)
    {
        Report(text);
    }
    WaitForLogged(kTexts.size());
    EXPECT_TRUE(Received(*mClient, cEventLogServer::NEW_EVENT).empty()) << "sent before a tick";

    // One tick, and the event loop: the whole burst is out.
    Tick();
    ASSERT_TRUE(WaitUntil([&] { return Received(*mSecondClient, cEventLogServer::NEW_EVENT).size() == 3; }));
    for (const std::vector<sReceivedMessage>& received :
         {Received(*mClient, cEventLogServer::NEW_EVENT), Received(*mSecondClient, cEventLogServer::NEW_EVENT),
          SentToRemote(cEventLogServer::NEW_EVENT)})
    {
        ASSERT_EQ(received.size(), kTexts.size());
        for (size_t index = 0; index < received.size(); ++index)
        {
            EXPECT_EQ(received[index].mSource, mServer->GetHandle());
            cJVNetMessage message;
            message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(received[index].mData.constData()),
                                           UWORD(received[index].mData.size()));
            sTraceEvent event;
            EXPECT_EQ(event.UnpackJVNetMessage(message, 0), received[index].mData.size());
            EXPECT_EQ(event.mText, kTexts[index]);
            EXPECT_EQ(event.mNumber, ULONG(index));
            EXPECT_EQ(event.mLevel, EventLogger::EVENT_LOG_EVENT);
        }
    }
    // Nothing more on later ticks, and nothing to the list's subscribers.
    Tick();
    EXPECT_EQ(Received(*mClient, cEventLogServer::NEW_EVENT).size(), kTexts.size());
    EXPECT_TRUE(Received(*mClient, cEventLogServer::PRIOR_EVENT_LIST).empty());
}

TEST_F(cEventLogServerTest, AnEventCutShortByItsMessageIsRefusedWithATrace)
{
    Subscribe(*mServer, kLocalConnection, mClient->GetHandle(), cEventLogServer::NEW_EVENT,
              cEventLogServer::NEW_EVENT);
    Report("whole");
    WaitForLogged(1);
    Tick();
    ASSERT_TRUE(WaitUntil([&] { return !Received(*mClient, cEventLogServer::NEW_EVENT).empty(); }));
    const QByteArray whole = Received(*mClient, cEventLogServer::NEW_EVENT)[0].mData;

    // Its text's NUL, then a byte of the text, lost on the way.
    for (int cut : {1, 2})
    {
        cJVNetMessage message;
        message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(whole.constData()), UWORD(whole.size() - cut));
        sTraceEvent event;
        event.SetText("untouched");
        const size_t before = mLogged.size();
        EXPECT_EQ(event.UnpackJVNetMessage(message, 0), 0) << "cut " << cut;
        EXPECT_STREQ(event.mText, "untouched");
        // The trace is an error event of its own.
        WaitForLogged(before + 1);
        EXPECT_EQ(mLogged.back().mLevel, EventLogger::EVENT_LOG_ERROR);
        EXPECT_TRUE(Contains(mLogged.back().mText, "passes the end of a message")) << mLogged.back().mText;
    }
}

// ---------------------------------------------------------------- removal and copy

TEST_F(cEventLogServerTest, RemovingTheLogsInformsTheSubscribersOfParameter3)
{
    for (auto* client : {&mClient, &mSecondClient})
    {
        Subscribe(*mServer, kLocalConnection, (*client)->GetHandle(), cEventLogServer::LOGS_CLEARED,
                  cEventLogServer::LOGS_CLEARED);
    }
    Report("to be removed");
    WaitForLogged(1);
    // Asked by a subscriber, which hears of it too.
    Deliver(kLocalConnection, mClient->GetHandle(), mServer->GetHandle(), cEventLogServer::REMOVE_ALL_LOGS);
    ASSERT_TRUE(WaitUntil([&] { return Received(*mSecondClient, cEventLogServer::LOGS_CLEARED).size() == 1; }));
    ASSERT_EQ(Received(*mClient, cEventLogServer::LOGS_CLEARED).size(), 1u);
    EXPECT_TRUE(Received(*mClient, cEventLogServer::LOGS_CLEARED)[0].mData.isEmpty());
    EXPECT_EQ(Received(*mClient, cEventLogServer::LOGS_CLEARED)[0].mSource, mServer->GetHandle());

    // The list is empty now: a request is answered with one empty last part, before the event reported after it.
    Subscribe(*mServer, kLocalConnection, mClient->GetHandle(), cEventLogServer::NEW_EVENT,
              cEventLogServer::NEW_EVENT);
    Deliver(kLocalConnection, mClient->GetHandle(), mServer->GetHandle(), cEventLogServer::REQUEST_PRIOR_EVENTS);
    Report("after the removal");
    WaitForLogged(2);
    Tick();
    ASSERT_TRUE(WaitUntil([&] { return !Received(*mClient, cEventLogServer::NEW_EVENT).empty(); }));
    const auto parts = Received(*mClient, cEventLogServer::PRIOR_EVENT_LIST);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].mData, Bytes({1, 0, 0}));
}

TEST_F(cEventLogServerTest, ACopyIsAnnouncedOnlyWhenItSucceeded)
{
    Subscribe(*mServer, kLocalConnection, mClient->GetHandle(), cEventLogServer::LOGS_COPIED,
              cEventLogServer::LOGS_COPIED);
    Deliver(kLocalConnection, mSecondClient->GetHandle(), mServer->GetHandle(), cEventLogServer::COPY_LOGS);
    ASSERT_TRUE(WaitUntil([&] { return Received(*mClient, cEventLogServer::LOGS_COPIED).size() == 1; }));
    EXPECT_TRUE(Received(*mClient, cEventLogServer::LOGS_COPIED)[0].mData.isEmpty());

    mLogger->mCopySucceeds = false;
    Deliver(kLocalConnection, mSecondClient->GetHandle(), mServer->GetHandle(), cEventLogServer::COPY_LOGS);
    ASSERT_TRUE(WaitUntil([&] { return mCopies == 2; }));
    EXPECT_EQ(Received(*mClient, cEventLogServer::LOGS_COPIED).size(), 1u);
}

// ---------------------------------------------------------------- archives

struct sArchiveCase
{
    int mSize;
    // Bytes still to come after each part, and the part's size.
    std::vector<std::pair<ULONG, int>> mParts;
};

TEST_F(cEventLogServerTest, AnArchiveGoesInPartsThatEndWithNothingToCome)
{
    const sArchiveCase kCases[] = {
        {39996, {{0, 39996}}},
        {39997, {{1, 39996}, {0, 1}}},
        {100000, {{60004, 39996}, {20008, 39996}, {0, 20008}}},
        // Still an end for the requester.
        {0, {{0, 0}}},
    };
    for (const sArchiveCase& archive : kCases)
    {
        SCOPED_TRACE(archive.mSize);
        mClient->mReceived.clear();
        mLogger->mArchiveSize = archive.mSize;
        Deliver(kLocalConnection, mClient->GetHandle(), mServer->GetHandle(), cEventLogServer::ARCHIVE_LOGS);
        const std::vector<sArchivePart> parts = WaitForArchive(*mClient);
        ASSERT_EQ(parts.size(), archive.mParts.size());
        QByteArray whole;
        for (size_t index = 0; index < parts.size(); ++index)
        {
            EXPECT_EQ(parts[index].mRemaining, archive.mParts[index].first) << "part " << index;
            EXPECT_EQ(parts[index].mBytes.size(), archive.mParts[index].second) << "part " << index;
            whole += parts[index].mBytes;
        }
        EXPECT_EQ(whole, ArchiveBytes(archive.mSize));
        EXPECT_TRUE(Received(*mClient, cEventLogServer::ARCHIVE_FAILED).empty());
        // The temporary archive is gone, the next request may come.
        EXPECT_TRUE(mLogger->ArchivePath().startsWith(qEnvironmentVariable("XDG_DATA_HOME") + "/"))
            << mLogger->ArchivePath().toStdString();
        EXPECT_FALSE(QFile::exists(mLogger->ArchivePath()));
        ExpectNoArchiveInProgress();
    }
}

TEST_F(cEventLogServerTest, AFailedArchiveIsRefusedToTheRequesterOnAnotherUnit)
{
    mLogger->mArchiveSize = -1;
    Deliver(kRemoteConnection, kRemoteHandle, mServer->GetHandle(), cEventLogServer::ARCHIVE_LOGS);
    ASSERT_TRUE(WaitUntil([&] { return !SentToRemote(cEventLogServer::ARCHIVE_FAILED).empty(); }));
    const sReceivedMessage refusal = SentToRemote(cEventLogServer::ARCHIVE_FAILED)[0];
    EXPECT_EQ(refusal.mConnectionId, kRemoteConnection);
    EXPECT_EQ(refusal.mDestination, kRemoteHandle);
    EXPECT_EQ(refusal.mSource, mServer->GetHandle());
    EXPECT_TRUE(refusal.mData.isEmpty());
    EXPECT_TRUE(SentToRemote(cEventLogServer::ARCHIVE_PART).empty());
    ASSERT_TRUE(WaitUntil([&] { return WasLogged("Cannot open logs export file"); }));
    ExpectNoArchiveInProgress();
}

TEST_F(cEventLogServerTest, ASecondArchiveRequestWhileOneRunsIsRefusedAndTheFirstKeepsItsRequester)
{
    mLogger->mHoldArchives = true;
    mLogger->mArchiveSize = 39997;
    Deliver(kLocalConnection, mClient->GetHandle(), mServer->GetHandle(), cEventLogServer::ARCHIVE_LOGS);
    ASSERT_TRUE(WaitUntil([&] { return mLogger->mArchiveRequests.load() == 1; }));

    Deliver(kLocalConnection, mSecondClient->GetHandle(), mServer->GetHandle(), cEventLogServer::ARCHIVE_LOGS);
    const std::vector<sReceivedMessage> refusals = Received(*mSecondClient, cEventLogServer::ARCHIVE_FAILED);
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_TRUE(refusals[0].mData.isEmpty());
    EXPECT_TRUE(WaitUntil([&] { return WasLogged("another archive is in progress"); }));

    mLogger->ReleaseArchive();
    const std::vector<sArchivePart> parts = WaitForArchive(*mClient);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts.back().mRemaining, 0u);
    EXPECT_TRUE(Received(*mClient, cEventLogServer::ARCHIVE_FAILED).empty());
    EXPECT_TRUE(Received(*mSecondClient, cEventLogServer::ARCHIVE_PART).empty());
    EXPECT_EQ(mLogger->mArchiveRequests.load(), 1);

    // Once it has ended, the second requester is served.
    mLogger->mHoldArchives = false;
    mSecondClient->mReceived.clear();
    Deliver(kLocalConnection, mSecondClient->GetHandle(), mServer->GetHandle(), cEventLogServer::ARCHIVE_LOGS);
    EXPECT_EQ(WaitForArchive(*mSecondClient).size(), 2u);
    ExpectNoArchiveInProgress();
}

TEST_F(cEventLogServerTest, AnArchiveRequestWithoutAReplyAddressIsRefusedWithATrace)
{
    Deliver(kLocalConnection, kNoHandle, mServer->GetHandle(), cEventLogServer::ARCHIVE_LOGS);
    ASSERT_TRUE(WaitUntil([&] { return WasLogged("Invalid reply destination for event log archive"); }));
    EXPECT_EQ(mLogger->mArchiveRequests.load(), 0);
    ExpectNoArchiveInProgress();
}

TEST_F(cEventLogServerTest, AnArchiveNobodyAskedForIsRemovedAndSentNowhere)
{
    // A request first, so that the temporary archive's place is known.
    Deliver(kLocalConnection, mClient->GetHandle(), mServer->GetHandle(), cEventLogServer::ARCHIVE_LOGS);
    WaitForArchive(*mClient);
    const QString path = mLogger->ArchivePath();
    mClient->mReceived.clear();

    mLogger->mArchiveSize = 10;
    mLogger->ArchiveEventLogs(path.toLocal8Bit().constData());
    ASSERT_TRUE(WaitUntil([&] { return WasLogged("Invalid reply destination for event log archive"); }));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(Received(*mClient, cEventLogServer::ARCHIVE_PART).empty());
    EXPECT_TRUE(Received(*mClient, cEventLogServer::ARCHIVE_FAILED).empty());
    EXPECT_TRUE(mTransport.mSent.empty());
}
} // namespace

// The temporary archive lies below the data home, which the file locations fix as the program
// loads: the tests run in a child of this program whose data home is a fresh temporary folder.
int main(int argc, char** argv)
{
    static const char kChildMarker[] = "OSTRAND_EVENT_LOG_SERVER_TEST_CHILD";
    QCoreApplication application(argc, argv);
    if (qEnvironmentVariableIsSet(kChildMarker))
    {
        ::testing::InitGoogleTest(&argc, argv);
        return RUN_ALL_TESTS();
    }
    QTemporaryDir dataHome;
    if (!dataHome.isValid())
    {
        fprintf(stderr, "no temporary folder for the data home\n");
        return 1;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", dataHome.path());
    environment.insert(kChildMarker, "1");
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit)
    {
        fprintf(stderr, "the tests did not end by themselves\n");
        return 1;
    }
    return child.exitCode();
}
