// The show manager client as the program runs it: links made by the real
// system builder, messages delivered by the syscall thread, signals heard on
// the test's GUI thread. The wire forms are read off a scripted stand-in for
// the show file manager; the lists, a store and a recall against the real
// manager on real files in the test's data folder.
#include "Common/Misc/FileLocations.h"
#include "Common/TouchScreen/UIManagers/ShowManagerClient.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/SystemBuilder.h"
#include "tests/Common/TouchScreen/UIManagers/ScriptedPeer.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/SyscallThreadFixture.h"
#include "tests/Surface/Core/ShowManagement/ShowFilesWritten.h"
#include "tests/Surface/Core/ShowManagement/ShowTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QThread>

#include <memory>
#include <string>
#include <vector>

using namespace nShowManager;
using nSyscallTest::cRecordLog;
using nSyscallTest::sRecord;

namespace
{
typedef std::vector<UBYTE> tBytes;

// The 42 bytes of a key laid out by hand: name, location, size, date, flag.
tBytes HandKey(const char* name, UBYTE location, UWORD size, const char* date, bool flag)
{
    // Starts as all zeros, so each text gets its NUL and the unused bytes after it are 0 as well.
    tBytes bytes(sShowKey::kMessageLength, 0);
    // The name owns bytes 0 to 16, sixteen characters and a NUL. The length is not checked here,
    // so a longer name would run into the location byte.
    for (int i = 0; name[i] != 0; ++i)
    {
        bytes[size_t(i)] = UBYTE(name[i]);
    }
    bytes[17] = location;
    // The size goes high byte first: 0x1234 becomes 0x12 at byte 18 and 0x34 at byte 19.
    bytes[18] = UBYTE(size >> 8);
    bytes[19] = UBYTE(size & 0xFF);
    // The date owns bytes 20 to 40. A text such as "01.02.26  10:11:12AM" has 20 characters and
    // with its NUL fills them exactly.
    for (int i = 0; date[i] != 0; ++i)
    {
        bytes[size_t(20 + i)] = UBYTE(date[i]);
    }
    bytes[41] = flag ? 1 : 0;
    return bytes;
}

// Waits until the builder has no link in work and none queued. The lock is taken afresh in each
// round, since the syscall thread needs its turns between them to make the links. No builder at
// all counts as idle. The result must be checked by the caller.
bool BuilderIdle()
{
    return nSyscallTest::SpinUntil([] {
        cSyscallMessagesPollLocker pollLock;
        return gSystemBuilder == nullptr || (!gSystemBuilder->IsBusy() && gSystemBuilder->GetQueued() == 0);
    });
}

class cShowManagerClientFixture : public nSyscallTest::cTracedSyscallThreadFixture
{
protected:
    // The builder comes first, as it makes the links, then the peer, so that the client finds a
    // show file manager under the expected name when it is built last.
    void CreateNetObjects() override
    {
        SetSystemBuilder(new cSystemBuilder("JVNet System Builder", 0, 40,
                                            cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT,
                                            nullptr));
        CreatePeer();
        mClient = std::make_unique<cShowManagerClient>(cShowManagerClient::kEditorLocalName, true, nullptr);
    }
    void DestroyNetObjects() override
    {
        // The reverse of the construction: the client goes while its peer is still there.
        mClient.reset();
        DestroyPeer();
    }
    // An implementation has to register an object under cShowFileManager::kName and set
    // mPeerHandle, which Inform() uses as the sender. It runs before the client exists.
    virtual void CreatePeer() = 0;
    virtual void DestroyPeer() = 0;

    // Sends the registry one tick and waits until the syscall thread has worked it off, so
    // operations the client had queued are out when this returns. A failed flush marks the case as
    // failed but leaves only this method, not the case.
    void Tick()
    {
        cJVNetMessage tick = nSyscallTest::MakeMessage(kRegistryHandle, M_REG_TICK);
        gRegistryRouter->PostLocalMessage(tick);
        ASSERT_TRUE(Flush());
    }
    // A message to the client as the show file manager's inform would bring it.
    void Inform(UWORD method, const tBytes& data, UWORD connectionId = kLocalConnection)
    {
        cJVNetMessage message = nSyscallTest::MakeMessage(mClient->GetHandle(), method, data);
        message.mConnectionId = connectionId;
        // The message has to carry the peer's handle to look like one from the manager the client
        // is linked to.
        message.mSource = mPeerHandle;
        gRegistryRouter->PostLocalMessage(message);
        // Two steps bring an inform to the signals: the flush waits for the syscall thread to hand
        // it to the client, and processEvents() then runs what the client posted to this thread.
        ASSERT_TRUE(Flush());
        QCoreApplication::processEvents();
    }

    std::unique_ptr<cShowManagerClient> mClient;
    UWORD mPeerHandle = kNoHandle;
};

// ---------------------------------------------------------------- against the scripted peer

class ShowManagerClientWireTest : public cShowManagerClientFixture
{
protected:
    void CreatePeer() override
    {
        mPeer = std::make_unique<cScriptedPeer>(cShowFileManager::kName, cShowFileManager::kNumberOfParameters, mLog);
        mPeerHandle = mPeer->GetHandle();
    }
    void DestroyPeer() override { mPeer.reset(); }
    void SetUp() override
    {
        // Starts the syscall thread and makes the objects through CreateNetObjects(), so the peer
        // and the client exist from here on.
        cShowManagerClientFixture::SetUp();
        // The link is waited for first, so that the request below can go straight to the peer and
        // does not depend on a find still under way.
        ASSERT_TRUE(BuilderIdle());
        ASSERT_TRUE(Flush());
        // The ready inform the manager answers a new subscriber with; the client asks for the list.
        Inform(cShowFileManager::SYNC_PROMPT_PARAMETER, {});
        ASSERT_TRUE(mLog->WaitUntil([](const std::vector<sRecord>& records) { return !records.empty(); }));
        // Kept as the traffic of the start; the cases measure their own traffic from the log's
        // length.
        mFirst = mLog->Snapshot();
    }
    // Gives the records added after the first count ones. The count must be a length read earlier
    // from this log, as a larger one would reach past the end; the log only grows during a case,
    // so an earlier length stays valid.
    std::vector<sRecord> Since(size_t count) const
    {
        std::vector<sRecord> records = mLog->Snapshot();
        records.erase(records.begin(), records.begin() + long(count));
        return records;
    }

    // Shared with the peer, which writes to it on the syscall thread while the case reads it here.
    std::shared_ptr<cRecordLog> mLog = std::make_shared<cRecordLog>();
    std::unique_ptr<cScriptedPeer> mPeer;
    std::vector<sRecord> mFirst;
};

TEST_F(ShowManagerClientWireTest, TheReadyInformAsksForTheWholeListOnce)
{
    ASSERT_EQ(mFirst.size(), 1u);
    EXPECT_EQ(mFirst[0].mMethod, cShowFileManager::SYNC_METHOD);
    EXPECT_TRUE(mFirst[0].mData.empty());
    // The peer notes the thread it is called on, and that must not be the test's: the request was
    // really delivered by the syscall thread.
    EXPECT_NE(mFirst[0].mThread, QThread::currentThread());
    // A later ready inform asks again.
    Inform(cShowFileManager::SYNC_PROMPT_PARAMETER, {});
    // The first record is the one from SetUp(), so exactly one new request may follow it.
    EXPECT_EQ(Since(1).size(), 1u);
}

TEST_F(ShowManagerClientWireTest, EveryRequestGoesOutByteForByte)
{
    const sShowKey key("Caf\xe9 Show", SHOW_LOCATION_USER, 0x1234, "01.02.26  10:11:12AM");
    // Written out by hand rather than by sShowKey's own encoder, so a mistake in that encoder
    // cannot hide in the expected bytes.
    const tBytes handKey = HandKey("Caf\xe9 Show", 1, 0x1234, "01.02.26  10:11:12AM", false);
    // The same key with its last byte set to 1, as a recall sends it when its second argument is
    // true.
    const tBytes handKeyLegacy = HandKey("Caf\xe9 Show", 1, 0x1234, "01.02.26  10:11:12AM", true);
    struct sCase
    {
        const char* mWhat;
        std::function<bool(cShowManagerClient&)> mCall;
        // True for operations the client holds back until the registry's tick, false for those
        // that are sent during the call.
        bool mNeedsTick;
        UWORD mMethod;
        tBytes mBytes;
    };
    tBytes rename = handKey;
    // Keeps the key's 42 bytes and adds zeros for the new name, which starts at byte 42 right
    // after the key.
    rename.resize(sShowKey::kRenameMessageLength, 0);
    rename[41] = 0;
    const char newName[] = "New \xc5ngel";
    for (int i = 0; newName[i] != 0; ++i)
    {
        rename[size_t(42 + i)] = UBYTE(newName[i]);
    }
    tBytes upload = handKey;
    upload.push_back(0); // the surface runs in this process: an empty prefix
    // The remote recall carries the flagged key and the same empty prefix, 43 bytes together.
    tBytes remoteRecall = handKeyLegacy;
    remoteRecall.push_back(0);
    const QString latinKeyName = QString::fromLatin1("Caf\xe9 Show");
    sShowKey latinKey = key;
    // The name is set once more through fromLatin1(), which makes the byte 0xE9 one character.
    // Qt's plain conversion from a char pointer reads UTF-8, where that byte alone is not valid.
    latinKey.mName = latinKeyName;
    // Methods 257 to 261 wait for the tick; 262 and 270 to 273 go out at once. Each case must add
    // exactly one record to the log, so the cases can share one client.
    const std::vector<sCase> cases = {
        {"store", [&](cShowManagerClient& c) { return c.CreateShow(latinKey); }, true, 257, handKey},
        {"recall", [&](cShowManagerClient& c) { return c.RecallShow(latinKey, true); }, true, 258, handKeyLegacy},
        {"recall, current version", [&](cShowManagerClient& c) { return c.RecallShow(latinKey, false); }, true, 258,
         handKey},
        {"delete", [&](cShowManagerClient& c) { return c.DeleteShow(latinKey); }, true, 259, handKey},
        {"rename", [&](cShowManagerClient& c) { return c.RenameShow(latinKey, QString::fromLatin1(newName)); },
         true, 260, rename},
        {"copy", [&](cShowManagerClient& c) { return c.CopyShow(latinKey); }, true, 261, handKey},
        {"space", [&](cShowManagerClient& c) { return c.SendDiskSpaceQuery(SHOW_LOCATION_USB); }, false, 262, {2}},
        {"upload", [&](cShowManagerClient& c) { return c.UploadShow(latinKey); }, false, 270, upload},
        {"download", [&](cShowManagerClient& c) { return c.DownloadShow(latinKey); }, false, 271, upload},
        {"remote recall", [&](cShowManagerClient& c) { return c.RecallShowOnRemoteUnit(latinKey, true); }, false,
         272, remoteRecall},
        {"remote store", [&](cShowManagerClient& c) { return c.StoreShowOnRemoteUnit(latinKey); }, false, 273,
         upload},
    };
    for (const sCase& test : cases)
    {
        SCOPED_TRACE(test.mWhat);
        const size_t before = mLog->Snapshot().size();
        ASSERT_TRUE(test.mCall(*mClient));
        // Flushed before the tick is given, so that a queued operation sent too early would
        // already be in the log.
        ASSERT_TRUE(Flush());
        if (test.mNeedsTick)
        {
            // Queued operations wait for the tick.
            EXPECT_EQ(Since(before).size(), 0u);
            Tick();
        }
        const std::vector<sRecord> sent = Since(before);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].mMethod, test.mMethod);
        // Every byte, the unused ones after a text's NUL included: those go out as NULs.
        ASSERT_EQ(sent[0].mData.size(), test.mBytes.size());
        // Compared one by one, and as numbers, so that a failure names the byte and shows its
        // value instead of a character.
        for (size_t i = 0; i < test.mBytes.size(); ++i)
        {
            EXPECT_EQ(int(sent[0].mData[i]), int(test.mBytes[i])) << "byte " << i;
        }
    }
}

TEST_F(ShowManagerClientWireTest, ThreeQueuedOperationsGoOutOnTheNextTickInTheirOrder)
{
    const sShowKey a("A", SHOW_LOCATION_USER, 1, "d");
    const size_t before = mLog->Snapshot().size();
    // Called in an order that is not that of the method numbers, 259, 261, 257, so sorting them by
    // number would be noticed.
    ASSERT_TRUE(mClient->DeleteShow(a));
    ASSERT_TRUE(mClient->CopyShow(a));
    ASSERT_TRUE(mClient->CreateShow(a));
    Tick();
    const std::vector<sRecord> sent = Since(before);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].mMethod, 259);
    EXPECT_EQ(sent[1].mMethod, 261);
    EXPECT_EQ(sent[2].mMethod, 257);
    Tick();
    // Still three: the first tick emptied the queue, and a further one sends nothing again.
    EXPECT_EQ(Since(before).size(), 3u);
}

TEST_F(ShowManagerClientWireTest, NamesAFileCannotTakeAreRefusedBeforeSending)
{
    // The empty name, the two directory names, separators, control characters in both ranges, a
    // character beyond Latin-1, and 17 characters where the key has room for 16 and a NUL. The
    // name with a NUL inside is put together from pieces, because a literal would end there.
    const QString bad[] = {QString(),
                           ".",
                           "..",
                           "a/b",
                           "a\\b",
                           "a:b",
                           QString("a") + QChar(0) + "b",
                           "tab\there",
                           QString("del") + QChar(0x7F),
                           QString("c1") + QChar(0x85),
                           QString("euro") + QChar(0x20AC),
                           "seventeen chars.."};
    const size_t before = mLog->Snapshot().size();
    for (const QString& name : bad)
    {
        SCOPED_TRACE(name.toStdString());
        const sShowKey key(name, SHOW_LOCATION_USER, 0, "d");
        EXPECT_FALSE(mClient->CreateShow(key));
        EXPECT_FALSE(mClient->RecallShow(key, false));
        EXPECT_FALSE(mClient->UploadShow(key));
        // The old key is a good one, so the refusal can only come from the new name.
        EXPECT_FALSE(mClient->RenameShow(sShowKey("Good", SHOW_LOCATION_USER, 0, "d"), name));
    }
    // The tick would send anything that had been queued in spite of the false result.
    Tick();
    EXPECT_EQ(Since(before).size(), 0u);
    // The limits from the other side: exactly 16 characters, and Latin-1 letters up to 0xFF, are
    // taken.
    EXPECT_TRUE(mClient->CreateShow(sShowKey("sixteen chars...", SHOW_LOCATION_USER, 0, "d")));
    EXPECT_TRUE(mClient->CreateShow(sShowKey(QString::fromLatin1("\xc5ngel \xff"), SHOW_LOCATION_USER, 0, "d")));
    Tick();
    EXPECT_EQ(Since(before).size(), 2u);
}

TEST_F(ShowManagerClientWireTest, RepliesAndInformsBecomeSignalsOnTheGUIThread)
{
    QSignalSpy archive(mClient.get(), &cShowManagerClient::ShowArchiveResultRecieved);
    QSignalSpy recall(mClient.get(), &cShowManagerClient::ShowRecallResultRecieved);
    QSignalSpy deleted(mClient.get(), &cShowManagerClient::ShowDeleteResultRecieved);
    QSignalSpy renamed(mClient.get(), &cShowManagerClient::ShowRenameResultRecieved);
    QSignalSpy copied(mClient.get(), &cShowManagerClient::ShowCopyResultRecieved);
    QSignalSpy space(mClient.get(), &cShowManagerClient::QueryShowSpaceResponseReceived);
    QSignalSpy archived(mClient.get(), &cShowManagerClient::ShowArchived);
    QSignalSpy recalled(mClient.get(), &cShowManagerClient::ShowRecalled);
    QSignalSpy recallComplete(mClient.get(), &cShowManagerClient::ShowRecallComplete);
    QSignalSpy archiveProgress(mClient.get(), &cShowManagerClient::ArchiveProgressUpdated);
    QSignalSpy restoreProgress(mClient.get(), &cShowManagerClient::RestoreProgressUpdated);
    QSignalSpy uploaded(mClient.get(), &cShowManagerClient::showUploadComplete);
    struct sCase
    {
        UWORD mMethod;
        tBytes mData;
        QSignalSpy* mSpy;
        // The signal's expected first argument, or -1 where it is not to be looked at.
        int mArgument;
    };
    // In 0x100E the first byte chooses the signal: 1 makes the second byte a recall result, 0
    // means an upload has ended.
    const std::vector<sCase> cases = {
        {263, {ARCHIVE_NAME_NOT_UNIQUE}, &archive, ARCHIVE_NAME_NOT_UNIQUE},
        {265, {RECALL_CORRUPT_SHOW_RESULT}, &recall, RECALL_CORRUPT_SHOW_RESULT},
        {266, {DELETE_SHOW_NOT_FOUND}, &deleted, DELETE_SHOW_NOT_FOUND},
        {267, {3}, &renamed, 3},
        {268, {COPY_SPACE_INSUFFICIENT}, &copied, COPY_SPACE_INSUFFICIENT},
        {269, {1}, &space, 1},
        {0x1003, {ARCHIVE_COMPLETE_ERROR_RESULT}, &archived, ARCHIVE_COMPLETE_ERROR_RESULT},
        {0x1007, {200}, &archiveProgress, 200},
        {0x1008, {17}, &restoreProgress, 17},
        {0x100E, {1, RECALL_SHOW_NOT_FOUND}, &recall, RECALL_SHOW_NOT_FOUND},
        {0x100E, {0, RECALL_SHOW_NOT_FOUND}, &uploaded, -1},
    };
    for (const sCase& test : cases)
    {
        SCOPED_TRACE(test.mMethod);
        // The recall spy serves two cases, so each case counts from where the one before it ended.
        const int before = test.mSpy->count();
        Inform(test.mMethod, test.mData);
        ASSERT_TRUE(WaitUntil([&] { return test.mSpy->count() == before + 1; }));
        if (test.mArgument >= 0)
        {
            EXPECT_EQ(test.mSpy->last()[0].toInt(), test.mArgument);
        }
    }
    // 0x100E with a recall result emits only that result.
    EXPECT_EQ(uploaded.count(), 1);
    // One from method 265 and one from 0x100E with a first byte of 1.
    EXPECT_EQ(recall.count(), 2);
    // The progress is kept by the client besides being signalled. The 200 also shows that the byte
    // is read as unsigned; as a signed one it would be -56.
    EXPECT_EQ(mClient->GetArchiveProgress(), 200);
    EXPECT_EQ(mClient->GetRestoreProgress(), 17);

    // A recall's end: the name first, then the result, also for an error.
    Inform(0x1004, {RECALL_COMPLETE_ERROR_RESULT, 'S', 0xE9, 0});
    ASSERT_TRUE(WaitUntil([&] { return recallComplete.count() == 1; }));
    // Checked once the result has been heard: the name's signal must have come by then.
    ASSERT_EQ(recalled.count(), 1);
    EXPECT_EQ(recalled[0][0].toString(), QString::fromLatin1("S\xe9"));
    EXPECT_EQ(recallComplete[0][0].toInt(), RECALL_COMPLETE_ERROR_RESULT);
    EXPECT_EQ(mClient->GetCurrentShowName(), QString::fromLatin1("S\xe9"));
    // A name without its NUL ends with the message.
    Inform(0x1004, {0, 'a', 'b'});
    ASSERT_TRUE(WaitUntil([&] { return recallComplete.count() == 2; }));
    EXPECT_EQ(recalled[1][0].toString(), QString("ab"));
}

TEST_F(ShowManagerClientWireTest, SignalsReachAReceiverOnTheGUIThreadInTheirOrder)
{
    // A page's object on the GUI thread, connected as the pages connect.
    QObject page;
    // Filled by lambdas that run on the page's thread, which is this one, so the list needs no
    // lock.
    std::vector<std::pair<QString, QThread*>> heard;
    QObject::connect(mClient.get(), &cShowManagerClient::ShowRecalled, &page,
                     [&](QString name) { heard.push_back({"recalled " + name, QThread::currentThread()}); });
    QObject::connect(mClient.get(), &cShowManagerClient::ShowRecallComplete, &page,
                     [&](eShowRecallCompleteResult) { heard.push_back({"complete", QThread::currentThread()}); });
    QObject::connect(mClient.get(), &cShowManagerClient::ShowsChanged, &page,
                     [&](eShowLocation) { heard.push_back({"shows", QThread::currentThread()}); });
    // One inform of a listed show gives one signal and the recall's end gives two, hence the three
    // entries waited for below.
    Inform(0x1001, HandKey("One", 1, 0, "", false));
    Inform(0x1004, {0, 'O', 'n', 'e', 0});
    ASSERT_TRUE(WaitUntil([&] { return heard.size() == 3; }));
    EXPECT_EQ(heard[0].first, "shows");
    EXPECT_EQ(heard[1].first, "recalled One");
    EXPECT_EQ(heard[2].first, "complete");
    for (const auto& signal : heard)
    {
        EXPECT_EQ(signal.second, QThread::currentThread());
    }
}

TEST_F(ShowManagerClientWireTest, TheListsFollowTheInformsSortedWithoutRegardToCase)
{
    QSignalSpy changed(mClient.get(), &cShowManagerClient::ShowsChanged);
    for (const char* name : {"beta", "Alpha", "gamma", "alpha", "beta"})
    {
        Inform(0x1001, HandKey(name, 1, 5, "d", false));
    }
    // Five informs but four signals: the second "beta" is already listed and changes nothing.
    ASSERT_TRUE(WaitUntil([&] { return changed.count() == 4; }));
    QStringList names;
    for (const sShowKey& key : mClient->GetShowsList(SHOW_LOCATION_USER))
    {
        names << key.mName;
    }
    // "Alpha" and "alpha" differ only in case. They sort next to each other, yet both stay in the
    // list as two shows.
    EXPECT_EQ(names, QStringList({"Alpha", "alpha", "beta", "gamma"}));
    // A show is found by its exact name and location. The size 0 and the empty date asked with
    // here differ from the listed 5 and "d" and do not matter.
    EXPECT_TRUE(mClient->DoesShowExist(sShowKey("alpha", SHOW_LOCATION_USER, 0, "")));
    EXPECT_FALSE(mClient->DoesShowExist(sShowKey("ALPHA", SHOW_LOCATION_USER, 0, "")));
    EXPECT_TRUE(mClient->GetShowsList(SHOW_LOCATION_FACTORY).isEmpty());

    // A removal of an unlisted show still tells of the location.
    Inform(0x1002, HandKey("delta", 1, 0, "", false));
    Inform(0x1002, HandKey("beta", 1, 0, "", false));
    // Four signals from before and two for the removals. Only "beta" was listed, so three shows
    // are left.
    ASSERT_TRUE(WaitUntil([&] { return changed.count() == 6; }));
    EXPECT_EQ(mClient->GetShowsList(SHOW_LOCATION_USER).size(), 3);
    // Location 4 is the internal one. Its show must survive the next message, which empties the
    // list of location 1 alone.
    Inform(0x1001, HandKey("internal", 4, 0, "", false));
    Inform(0x1000, {1});
    ASSERT_TRUE(WaitUntil([&] { return changed.count() == 8; }));
    EXPECT_TRUE(mClient->GetShowsList(SHOW_LOCATION_USER).isEmpty());
    EXPECT_EQ(mClient->GetShowsList(SHOW_LOCATION_INTERNAL).size(), 1);
    EXPECT_EQ(changed.last()[0].value<eShowLocation>(), SHOW_LOCATION_USER);
}

TEST_F(ShowManagerClientWireTest, ShortMessagesAndUnlistedLocationsAreTracedAndDropped)
{
    QSignalSpy changed(mClient.get(), &cShowManagerClient::ShowsChanged);
    QSignalSpy recall(mClient.get(), &cShowManagerClient::ShowRecallResultRecieved);
    QSignalSpy recalled(mClient.get(), &cShowManagerClient::ShowRecalled);
    QSignalSpy archive(mClient.get(), &cShowManagerClient::ShowArchiveResultRecieved);
    // One byte short of the 42 a key needs; what is missing is the flag at the end.
    tBytes shortKey = HandKey("short", 1, 0, "", false);
    shortKey.resize(41);
    // Keys cut short, messages with no data, a 0x100E without its second byte, and the locations
    // 3, 5 and 200, for which the client keeps no list.
    const std::vector<std::pair<UWORD, tBytes>> dropped = {
        {0x1001, shortKey}, {0x1002, shortKey}, {0x1001, {}}, {0x1000, {}}, {0x100E, {1}}, {0x1004, {}},
        {263, {}},          {0x1001, HandKey("three", 3, 0, "", false)},    {0x1001, HandKey("five", 5, 0, "", false)},
        {0x1002, HandKey("three", 3, 0, "", false)}, {0x1000, {3}},         {0x1000, {200}},
    };
    const size_t tracesBefore = mTraces.ErrorCount();
    for (const auto& message : dropped)
    {
        Inform(message.first, message.second);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(recall.count(), 0);
    EXPECT_EQ(recalled.count(), 0);
    EXPECT_EQ(archive.count(), 0);
    // Exactly one error for each message: none is dropped silently and none is reported twice.
    EXPECT_EQ(mTraces.ErrorCount() - tracesBefore, dropped.size());
    // Asking for a location without a list must give an empty one too.
    for (eShowLocation location : {SHOW_LOCATION_FACTORY, SHOW_LOCATION_USER, SHOW_LOCATION_USB,
                                   SHOW_LOCATION_NONE, SHOW_LOCATION_INTERNAL})
    {
        EXPECT_TRUE(mClient->GetShowsList(location).isEmpty());
    }
}

// ---------------------------------------------------------------- the seek's reply, delivered by hand

class ShowManagerClientSeekTest : public cRegistryFixture
{
protected:
    // No syscall thread runs in this fixture. Messages wait until DeliverAll(), which lets a case
    // slip one in between a find and its reply. The client is left to the case for the same
    // reason.
    void SetUp() override
    {
        nSyscallTest::EnsureQtApplication();
        cRegistryFixture::SetUp();
        cEventLoggerInterface::SetInstance(&mTraces);
        cSyscallMessagesPollLocker pollLock;
        mPeer = std::make_unique<cScriptedPeer>(cShowFileManager::kName, cShowFileManager::kNumberOfParameters, mLog);
    }
    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mClient.reset();
            mPeer.reset();
        }
        // The logger is a member of this fixture, so the global pointer to it has to be cleared
        // before the fixture is destroyed.
        cEventLoggerInterface::SetInstance(nullptr);
        cRegistryFixture::TearDown();
    }
    int ListRequests() const
    {
        int count = 0;
        for (const sRecord& record : mLog->Snapshot())
        {
            // Counts the list requests only, so other messages to the peer do not disturb the
            // result.
            count += record.mMethod == cShowFileManager::SYNC_METHOD ? 1 : 0;
        }
        return count;
    }

    cRecordingEventLogger mTraces;
    std::shared_ptr<cRecordLog> mLog = std::make_shared<cRecordLog>();
    std::unique_ptr<cScriptedPeer> mPeer;
    std::unique_ptr<cShowManagerClient> mClient;
};

TEST_F(ShowManagerClientSeekTest, AReadyInformBeforeThePeerIsFoundWaitsForTheFind)
{
    {
        cSyscallMessagesPollLocker pollLock;
        mClient = std::make_unique<cShowManagerClient>(cShowManagerClient::kName, true, nullptr);
    }
    // The ready inform comes before the find's reply has been delivered.
    cJVNetMessage ready = nSyscallTest::MakeMessage(mClient->GetHandle(), cShowFileManager::SYNC_PROMPT_PARAMETER);
    // Called directly and not posted, so it overtakes the find's reply, which is still in the
    // queue.
    mClient->EntrypointMessage(ready);
    DeliverAll();
    DeliverAll();
    // One request: the early inform was remembered until the peer was found, and was not sent
    // twice.
    EXPECT_EQ(ListRequests(), 1);
    // A later ready inform asks again; the list request is always empty.
    mClient->EntrypointMessage(ready);
    DeliverAll();
    EXPECT_EQ(ListRequests(), 2);
}

// ---------------------------------------------------------------- against the real show file manager

class ShowManagerClientManagerTest : public cShowManagerClientFixture
{
protected:
    void SetUp() override
    {
        // Shows left by an earlier run would turn up in the lists. The new files must be in place
        // before the base SetUp(), because that makes the manager which reports them.
        QDir(cFileLocations::DataDirectory()).removeRecursively();
        for (const char* name : {"beta", "Alpha", "gamma"})
        {
            nShowTest::MakeTarShow(cFileLocations::UserShowDirectory() + name + ".tar.gz", "Trelon-4");
        }
        nShowTest::Log().clear();
        cShowManagerClientFixture::SetUp();
    }
    void CreatePeer() override
    {
        mManager = std::make_unique<cShowFileManager>(true, nullptr, &nShowTest::FakeTable(), &mEngine);
        mPeerHandle = mManager->GetHandle();
    }
    // The manager answers the client's link with its shows and a recall's end: watched from before
    // the builder can make that link, as a loaded machine may make it before the case begins.
    void CreateNetObjects() override
    {
        cShowManagerClientFixture::CreateNetObjects();
        mRecalled = std::make_unique<QSignalSpy>(mClient.get(), &cShowManagerClient::ShowRecallComplete);
    }
    void DestroyNetObjects() override
    {
        // The spy is dropped before the client it watches.
        mRecalled.reset();
        cShowManagerClientFixture::DestroyNetObjects();
    }
    void DestroyPeer() override
    {
        mManager->DestroyDrivers();
        mManager.reset();
    }
    // The names come in the client's own order, so comparing them checks the sorting as well as
    // the contents.
    QStringList UserNames() const
    {
        QStringList names;
        for (const sShowKey& key : mClient->GetShowsList(SHOW_LOCATION_USER))
        {
            names << key.mName;
        }
        return names;
    }

    // The manager is given a pointer to this engine; declared ahead of mManager, the engine is
    // destroyed after it.
    nShowTest::cFakeEngine mEngine;
    std::unique_ptr<cShowFileManager> mManager;
    std::unique_ptr<QSignalSpy> mRecalled;
};

// The registry's tick.
constexpr int kRegistryTickMilliseconds = 20;

TEST_F(ShowManagerClientManagerTest, TheClientMirrorsTheManagersShowsAndStoresALatinOneName)
{
    QSignalSpy& recalled = *mRecalled;
    // The builder keeps retrying the manager's own links to objects these tests do not make.
    ASSERT_TRUE(WaitUntil([&] {
        // Each round lets the syscall thread finish its queue and then looks at the list.
        // BuilderIdle() would not do here, with links that stay open.
        Flush();
        return UserNames() == QStringList({"Alpha", "beta", "gamma"});
    })) << UserNames().join(",").toStdString();
    // The recall's end that belongs to the link is waited for as well, so that the start is over
    // before the store begins.
    ASSERT_TRUE(WaitUntil([&] { return recalled.count() >= 1; }));

    QSignalSpy result(mClient.get(), &cShowManagerClient::ShowArchiveResultRecieved);
    QSignalSpy archived(mClient.get(), &cShowManagerClient::ShowArchived);
    const QString name = QString::fromLatin1("Caf\xe9");
    ASSERT_TRUE(mClient->CreateShow(sShowKey(name, SHOW_LOCATION_USER, 0, "")));
    // The store is a queued operation, so it needs this tick to reach the manager at all.
    Tick();
    // Ticks at the registry's own pace: the manager counts its store time-out in ticks, and a
    // loop ticking as fast as it can would end a store that a loaded disk merely makes slow.
    QElapsedTimer sinceTick;
    sinceTick.start();
    ASSERT_TRUE(WaitUntil([&] {
        if (sinceTick.elapsed() >= kRegistryTickMilliseconds)
        {
            sinceTick.restart();
            Tick();
        }
        // The end of the store and the new show in the list come as separate messages, so both are
        // waited for.
        return archived.count() == 1 && UserNames().contains(name);
    })) << UserNames().join(",").toStdString();
    // The reply to the request is a different message from the inform of the store's end. It must
    // have come exactly once by now, and the two carry results of different types.
    ASSERT_EQ(result.count(), 1);
    EXPECT_EQ(result[0][0].toInt(), ARCHIVE_SUCCESS_RESULT);
    EXPECT_EQ(archived[0][0].toInt(), ARCHIVE_COMPLETE_SUCCESS_RESULT);
    EXPECT_TRUE(QFileInfo::exists(cFileLocations::UserShowDirectory() + name + ".tar.gz"));
    // The accented name takes its place between "beta" and "gamma", so the new show was sorted in
    // and not just appended.
    EXPECT_EQ(UserNames(), QStringList({"Alpha", "beta", name, "gamma"}));
}
} // namespace
