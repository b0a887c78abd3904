// Shows sent between two show file managers on one registry, the second named "Far Show File
// Manager" as another unit's would be reached: uploads, downloads, store-and-send and
// send-to-recall by their method pairs, files compared byte for byte, and the receipt's refusals.
#include "JVNet/Core/JVNetFileTransfer.h"
#include "Surface/Core/ShowManagement/ShowTransferNames.h"
#include "tests/Surface/Core/ShowManagement/ShowTestSupport.h"
#include "tests/Surface/Core/ShowManagement/ShowFilesWritten.h"
#include "tests/Support/HoldGate.h"

#include <QElapsedTimer>

#include <chrono>
#include <thread>

using namespace nShowManager;
using namespace nShowTest;

namespace
{
// The second manager takes this in front of its name, and a request carries it to say which
// manager is meant. The trailing space belongs to it, as the prefix and the name are joined as
// they stand.
constexpr const char* kFarPrefix = "Far ";

// A file that cannot be opened gives a marker text instead of empty bytes, so a missing show never
// passes for an empty one.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

QString UserShow(const QString& name)
{
    return cFileLocations::UserShowDirectory() + name + ".tar.gz";
}
QString InternalShow(const QString& name)
{
    return cFileLocations::InternalShowDirectory() + name + ".tar.gz";
}

// Asks the manager's own list, not the disk: a file the manager has not read or received is not
// listed even when it exists. The name is compared without the .tar.gz ending.
bool IsListed(const cShowFileManager& manager, eShowLocation location, const QString& name)
{
    const std::vector<std::unique_ptr<cShow>>* list = manager.GetShowsList(location);
    return std::any_of(list->begin(), list->end(),
                       [&name](const std::unique_ptr<cShow>& show) { return show->GetKey().mName == name; });
}

// A first file-transfer message carrying name as it stands, with a few bytes of file.
QByteArray FirstMessage(const QByteArray& name, const QByteArray& bytes = "abc")
{
    // The header length counts the name and its closing zero besides the fixed part: for
    // Concert.tar.gz that is 14 + 1 = 15 bytes more. It goes out high byte first, like the other
    // numbers here.
    const UWORD header = UWORD(cJVNetFileTransfer::kFixedHeaderLength + name.size() + 1);
    QByteArray message;
    message.append(char(header >> 8)).append(char(header & 0xFF));
    // The message count, 1: the whole file travels in this first message, so a receipt that takes
    // it needs no body message to follow.
    message.append(char(0)).append(char(1));
    const int size = bytes.size();
    // The file size as four bytes, high byte first: the default abc gives 0, 0, 0, 3. With the two
    // numbers before it this puts the name at offset 8.
    message.append(char(size >> 24)).append(char(size >> 16)).append(char(size >> 8)).append(char(size));
    // The name is appended with its own length, so a zero byte inside it is sent too, which the
    // test of bad names relies on.
    message.append(name).append('\0').append(bytes);
    return message;
}

// Keeps two managers in one process, with one registry, one engine and the same show folders on
// disk. A show therefore travels between the internal and the user folder, and the managers differ
// in what they list and in their name prefix. Messages move when a test delivers them; file work
// runs on the disk worker and is waited for.
class cShowTransferTest : public cRegistryWithTransportFixture
{
protected:
    void SetUp() override
    {
        nSyscallTest::EnsureQtApplication();
        cRegistryWithTransportFixture::SetUp();
        cEventLoggerInterface::SetInstance(&mErrors);
        // The tests of one run share the data home, so each starts from emptied folders. The two
        // show folders are made again before a manager or a test uses them.
        QDir(cFileLocations::DataDirectory()).removeRecursively();
        QDir(cFileLocations::UserShowDirectory()).removeRecursively();
        QDir(cFileLocations::InternalShowDirectory()).removeRecursively();
        QDir().mkpath(cFileLocations::UserShowDirectory());
        QDir().mkpath(cFileLocations::InternalShowDirectory());
        Log().clear();
    }
    // The order matters: transfers end first, then the managers go, then the Qt objects they
    // released, and the registry the fixture set up goes last.
    void TearDown() override
    {
        // Senders and seek objects are released through the event loop.
        Settle();
        {
            // Held while registry objects are destroyed, so that no message is being polled for
            // them meanwhile. The inner block releases it before the events below are sent.
            cSyscallMessagesPollLocker pollLock;
            mHere.reset();
            mFar.reset();
            mClient.reset();
        }
        // Objects given to deleteLater wait for an event loop, and none runs here, so their
        // deletion is sent by hand while the registry still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The logger points at a member of this fixture and must let go of it before the fixture
        // is destroyed.
        cEventLoggerInterface::SetInstance(nullptr);
        cRegistryWithTransportFixture::TearDown();
    }

    // Both managers over the show files as they are now.
    void Make()
    {
        // Show files a test needs listed from the start must be written before this call, as the
        // managers read their folders once they are made.
        MakeUnscanned();
        Scanned();
    }
    // The managers have read their folders on the disk worker.
    static void Scanned()
    {
        // The order is needed: the scan runs on the worker and its result comes back as messages,
        // so delivering before the worker is done would leave the lists unfilled.
        EXPECT_TRUE(ShowFilesWritten());
        DeliverAll();
    }
    // Makes the managers and subscribes the client to both, without waiting for their folders to
    // be read. A test that needs the lists calls Scanned afterwards, as Make does.
    void MakeUnscanned()
    {
        cSyscallMessagesPollLocker pollLock;
        mHere = std::make_unique<cShowFileManager>(true, nullptr, &FakeTable(), &mEngine);
        // Made second on purpose of the store tests: Slot keeps just the last component made for a
        // row, so what those tests set through Slot acts on this manager's stores.
        mFar = std::make_unique<cShowFileManager>(true, nullptr, &FakeTable(), &mEngine, kFarPrefix);
        mClient = std::make_unique<cRecordingObject>("Show Manager Client");
        mClient->mPassToBase = false;
        DeliverAll();
        for (cShowFileManager* manager : {mHere.get(), mFar.get()})
        {
            // The client subscribes to the same three parameters at each manager; Received later
            // tells the two apart by the source handle.
            for (UWORD parameter : {cShowFileManager::SHOW_ADDED_PARAMETER, cShowFileManager::RECEIVED_SHOW_PARAMETER,
                                    cShowFileManager::DISK_USAGE_PARAMETER})
            {
                gRegistryRouter->AddMessageToMessageBuffer(MakeMessage(
                    0, mClient->GetHandle(), manager->GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST,
                    SubscribePayload(0, mClient->GetHandle(), parameter, parameter, 0, 0)));
            }
        }
        DeliverAll();
        // Drops what the subscriptions themselves brought, so that a test does not take it for the
        // outcome of a transfer.
        mClient->mReceived.clear();
    }

    // Delivers, runs the event loop and ticks every 20 ms until the condition holds.
    bool Until(const std::function<bool()>& condition)
    {
        // The ticks are paced by real time, because the worker and the Qt side need time to get on
        // between them. The condition is asked last in each round, after delivery, so it sees the
        // state that round produced. The result is false when the wait ran out.
        QElapsedTimer sinceTick;
        sinceTick.start();
        return nSyscallTest::SpinUntil([&] {
            QCoreApplication::processEvents();
            DeliverAll();
            if (sinceTick.elapsed() >= 20)
            {
                sinceTick.restart();
                gRegistryRouter->AddMessageToMessageBuffer(
                    MakeMessage(0, kRegistryHandle, kRegistryHandle, M_REG_TICK, {}));
                DeliverAll();
            }
            return condition();
        });
    }
    // Gives a fixed number of ticks without waiting between them. It serves to show that something
    // does not happen, where Until would have no condition to wait for.
    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            QCoreApplication::processEvents();
            gRegistryRouter->AddMessageToMessageBuffer(MakeMessage(0, kRegistryHandle, kRegistryHandle, M_REG_TICK, {}));
            DeliverAll();
        }
    }
    // Whatever is on its way has arrived: no upload runs, nothing arrives, no download waits, and
    // the show files' disk worker has reported what it was given (a show arrived for a recall is
    // unpacked there).
    void Settle()
    {
        // TearDown comes here too after a test that has destroyed a manager or never made one, and
        // then there is no transfer state to ask.
        if (mHere && mFar)
        {
            Until([this] {
                return !mHere->IsUploading() && !mFar->IsUploading() && !mHere->IsReceiving() && !mFar->IsReceiving() &&
                       !mHere->IsDownloadPending() && !mFar->IsDownloadPending();
            });
        }
        // Comes after the transfers have ended, since their last step may hand the worker a job.
        // The delivery that follows brings in what the worker reported.
        ShowFilesWritten();
        DeliverAll();
    }

    // Builds the body of a show request: the key, then the prefix of the manager to reach, closed
    // by a zero byte. An empty prefix names the near manager, whose name carries none.
    static QByteArray Request(const sShowKey& key, bool legacy = false, const QByteArray& prefix = kFarPrefix)
    {
        cJVNetMessage message;
        key.PutShowKeyInMessage(message, 0, legacy, 0);
        return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength()) + prefix +
               '\0';
    }
    // Delivers the message and the replies it causes at once, but does not wait for the disk
    // worker. A test that needs the transfer's end follows with Until or Settle.
    void Send(cShowFileManager& to, UWORD method, const QByteArray& data, cRecordingObject* from = nullptr)
    {
        (from != nullptr ? from : mClient.get())->Send(0, to.GetHandle(), method, data);
        DeliverAll();
    }
    // Returns the data of matching messages, oldest first. The record is not emptied by reading,
    // so a test that repeats a step compares with the count before it or takes the last entry.
    std::vector<QByteArray> Received(UWORD source, UWORD method, cRecordingObject* at = nullptr) const
    {
        std::vector<QByteArray> found;
        for (const sReceivedMessage& message : (at != nullptr ? at : mClient.get())->mReceived)
        {
            if (message.mSource == source && message.mMethod == method)
            {
                found.push_back(message.mData);
            }
        }
        return found;
    }
    static sShowKey Key(const QString& name, eShowLocation location)
    {
        return sShowKey(name, location, 0, "");
    }

    // The recorder and the engine stand before the managers because members are destroyed in
    // reverse order: what the managers point to outlives them.
    cErrorRecorder mErrors;
    cFakeEngine mEngine;
    std::unique_ptr<cShowFileManager> mHere;
    std::unique_ptr<cShowFileManager> mFar;
    std::unique_ptr<cRecordingObject> mClient;
};

// ---------------------------------------------------------------- the received name

TEST(cReceivedShowNameTest, TakesOnlyABareShowArchiveNameThatFitsAKey)
{
    // An empty show name means the file name is refused. The limit lies between the second and
    // third case: 16 characters are taken, 17 are not. InvalidShow is well formed and short
    // enough, yet refused as well.
    struct sCase
    {
        QString mFileName;
        QString mShowName;
    } cases[] = {
        {"Concert.tar.gz", "Concert"},
        {"Sixteen chars ok.tar.gz", "Sixteen chars ok"},
        {"Seventeen chars!!.tar.gz", ""},
        {"../Concert.tar.gz", ""},
        {"Sub/Concert.tar.gz", ""},
        {"Back\\slash.tar.gz", ""},
        {".tar.gz", ""},
        {".Hidden.tar.gz", ""},
        {"Concert.tar", ""},
        {"Concert.zip", ""},
        {"Concert.tar.gz.part", ""},
        {QString("Bell\x07.tar.gz"), ""},
        {"InvalidShow.tar.gz", ""},
        {"", ""},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(ReceivedShowName(c.mFileName), c.mShowName) << qPrintable(c.mFileName);
    }
}

// The reader works on bytes from outside, so each broken message must give a null name instead of
// a read past the end.
TEST(cReceivedShowNameTest, ReadsTheNameOnlyWhereTheHeaderHoldsIt)
{
    const QByteArray good = FirstMessage("Concert.tar.gz");
    EXPECT_EQ(FileNameInFirstTransferMessage(reinterpret_cast<const UBYTE*>(good.constData()), UWORD(good.size())),
              "Concert.tar.gz");
    QByteArray noTerminator = good;
    // Eight bytes stand before the name and Concert.tar.gz has 14 characters, so index 22 is its
    // closing zero. Overwriting it leaves a name with no end inside the header.
    noTerminator[8 + 14] = 'x';
    QByteArray headerPastEnd = good;
    // The high byte alone now claims a header of at least 0x7F00 = 32512 bytes, while the message
    // has 8 + 15 + 3 = 26.
    headerPastEnd[0] = char(0x7F);
    // The two further cases are a message cut after the first letter of its name and one with no
    // bytes at all.
    for (const QByteArray& bad : {noTerminator, headerPastEnd, good.left(9), QByteArray()})
    {
        EXPECT_TRUE(FileNameInFirstTransferMessage(reinterpret_cast<const UBYTE*>(bad.constData()), UWORD(bad.size()))
                        .isNull())
            << bad.toHex().toStdString();
    }
}

// ---------------------------------------------------------------- transfers

TEST_F(cShowTransferTest, SendFetchAndSendToRecallArriveByteForByte)
{
    MakeTarShow(InternalShow("Alpha"), "Trelon-4\n");
    MakeTarShow(InternalShow("Beta"), "Trelon-4\n", [](const QString& scratch) {
        WriteFile(scratch + "/Show/Big/Noise.dat", QByteArray(200000, 'n'));
    });
    MakeTarShow(UserShow("Delta"), "Trelon-4\n");
    Make();
    // The manager asked and the one that receives are separate fields because a fetch is asked of
    // the near manager and also lands there, while the other two are asked here and land on the
    // far side.
    struct sCase
    {
        const char* mWhat;
        cShowFileManager* mAsked;
        UWORD mMethod;
        sShowKey mKey;
        cShowFileManager* mReceiver;
        eShowLocation mLands;
        // Two bytes: the first is 1 for a show sent to be recalled and 0 otherwise, the second is
        // the result.
        QByteArray mUploadComplete;
    } cases[] = {
        {"send (270, 274/275)", mHere.get(), cShowFileManager::UPLOAD_TO_HOST_METHOD, Key("Alpha", SHOW_LOCATION_INTERNAL),
         mFar.get(), SHOW_LOCATION_USER, QByteArray("\0\0", 2)},
        {"fetch (271, 280, 274/275)", mHere.get(), cShowFileManager::DOWNLOAD_FROM_HOST_METHOD,
         Key("Beta", SHOW_LOCATION_INTERNAL), mHere.get(), SHOW_LOCATION_USER, QByteArray("\0\0", 2)},
        {"send to recall (272, 276/277)", mHere.get(), cShowFileManager::UPLOAD_TO_RECALL_METHOD,
         Key("Delta", SHOW_LOCATION_USER), mFar.get(), SHOW_LOCATION_INTERNAL,
         QByteArray("\1", 1) + char(RECALL_SUCCESS_RESULT)},
    };
    for (const sCase& c : cases)
    {
        const QString source = GetShowFilePath(c.mKey.mLocation, c.mKey.mName);
        const QString target = GetShowFilePath(c.mLands, c.mKey.mName);
        Send(*c.mAsked, c.mMethod, Request(c.mKey));
        // The listing is the sign that the show is in place under its final name, so the file may
        // be compared from here on.
        ASSERT_TRUE(Until([&] { return IsListed(*c.mReceiver, c.mLands, c.mKey.mName); })) << c.mWhat << mErrors.Take();
        EXPECT_EQ(ReadAll(target), ReadAll(source)) << c.mWhat;
        Settle();
        const std::vector<QByteArray> complete = Received(c.mReceiver->GetHandle(), cShowFileManager::RECEIVED_SHOW_PARAMETER);
        ASSERT_FALSE(complete.empty()) << c.mWhat;
        // The far manager receives twice in this table, and earlier reports stay recorded, so the
        // last one belongs to this case.
        EXPECT_EQ(complete.back(), c.mUploadComplete) << c.mWhat;
        EXPECT_EQ(Received(c.mReceiver->GetHandle(), cShowFileManager::DISK_USAGE_PARAMETER).back(), QByteArray(8, '\0'));
        EXPECT_FALSE(QDir(GetShowDirectory(c.mLands) + cShowFileManager::kReceivingFolder).exists()) << c.mWhat;
    }
    // The show sent to be recalled waits for its grant there.
    EXPECT_TRUE(mFar->IsRecallPending());
}

// The same old show is sent twice and arrives both times; just the legacy flag in the request
// decides whether the result is a refusal for its version or success.
TEST_F(cShowTransferTest, ALegacyShowSentToRecallIsRecalledOnlyWithTheLegacyPair)
{
    MakeTarShow(UserShow("Old"), "Trelon-2\n");
    Make();
    struct sCase
    {
        bool mLegacy;
        UBYTE mResult;
    } cases[] = {{false, RECALL_LEGACY_VERSION_RESULT}, {true, RECALL_SUCCESS_RESULT}};
    for (const sCase& c : cases)
    {
        Send(*mHere, cShowFileManager::UPLOAD_TO_RECALL_METHOD, Request(Key("Old", SHOW_LOCATION_USER), c.mLegacy));
        ASSERT_TRUE(Until([&] { return IsListed(*mFar, SHOW_LOCATION_INTERNAL, "Old"); })) << mErrors.Take();
        Settle();
        EXPECT_EQ(Received(mFar->GetHandle(), cShowFileManager::RECEIVED_SHOW_PARAMETER).back(),
                  QByteArray("\1", 1) + char(c.mResult))
            << c.mLegacy;
        // Make room for the next: as a recall that has completed would.
        {
            cSyscallMessagesPollLocker pollLock;
            mFar.reset();
            // Removed while no far manager exists. Otherwise the new one would list Old from the
            // start, the next round's wait would end at once, and the show sent again would meet
            // one of its own name.
            QFile::remove(InternalShow("Old"));
            mFar = std::make_unique<cShowFileManager>(true, nullptr, &FakeTable(), &mEngine, kFarPrefix);
            DeliverAll();
            // The subscriptions were made at the manager just destroyed, so the new one needs its
            // own. This test reads one parameter, so one is enough.
            gRegistryRouter->AddMessageToMessageBuffer(
                MakeMessage(0, mClient->GetHandle(), mFar->GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST,
                            SubscribePayload(0, mClient->GetHandle(), cShowFileManager::RECEIVED_SHOW_PARAMETER,
                                             cShowFileManager::RECEIVED_SHOW_PARAMETER, 0, 0)));
            DeliverAll();
        }
        Scanned();
    }
}

TEST_F(cShowTransferTest, StoreAndSendStoresThereSendsHereAndForgetsTheRequest)
{
    // No show is prepared here: the far manager has to make Gamma itself from its components
    // before it can send it.
    Make();
    Send(*mHere, cShowFileManager::STORE_AND_DOWNLOAD_METHOD, Request(Key("Gamma", SHOW_LOCATION_USER)));
    ASSERT_TRUE(Until([&] { return IsListed(*mHere, SHOW_LOCATION_USER, "Gamma"); })) << mErrors.Take();
    Settle();
    // What arrived is the far side's store: tar reads its version and its component.
    QByteArray listing;
    // An exit code of 0 shows that the system's tar can read the whole archive, not merely that a
    // file arrived.
    ASSERT_EQ(Tar({"-tzf", UserShow("Gamma")}, cFileLocations::DataDirectory(), &listing), 0);
    EXPECT_TRUE(listing.contains("Show/Version.dat")) << listing.toStdString();
    EXPECT_TRUE(listing.contains("Show/Libraries/Libraries.dat")) << listing.toStdString();
    // The far copy, stored only to be sent, is gone, and so is the request.
    EXPECT_FALSE(QFileInfo::exists(InternalShow("Gamma")));
    EXPECT_FALSE(mFar->IsStoreAndUploadRecorded());

    // A later store on the far side sends nothing anywhere.
    const size_t before = Received(mHere->GetHandle(), cShowFileManager::SHOW_ADDED_PARAMETER).size();
    Send(*mFar, cShowFileManager::STORE_METHOD, Request(Key("Later", SHOW_LOCATION_INTERNAL)).left(42));
    ASSERT_TRUE(Until([&] { return !mFar->IsArchiveInProgress(); }));
    Settle();
    EXPECT_TRUE(QFileInfo::exists(InternalShow("Later")));
    EXPECT_EQ(Received(mHere->GetHandle(), cShowFileManager::SHOW_ADDED_PARAMETER).size(), before);
    EXPECT_FALSE(mFar->IsUploading());
}

// A store-and-send whose store fails sends nothing, forgets the request and keeps the show that
// was stored under that name before, also when another upload ends later.
TEST_F(cShowTransferTest, AStoreAndSendWhoseStoreFailsKeepsTheEarlierShowOfItsName)
{
    MakeTarShow(InternalShow("Gamma"), "Trelon-4\n");
    MakeTarShow(InternalShow("Alpha"), "Trelon-4\n");
    // Taken before the request, since the failing store works under this very name and could
    // replace the file.
    const QByteArray earlier = ReadAll(InternalShow("Gamma"));
    Make();
    // The component still reports completion, so the store runs to its end and has to notice the
    // failed write there.
    Slot(35)->mWriteFails = true;
    Send(*mHere, cShowFileManager::STORE_AND_DOWNLOAD_METHOD, Request(Key("Gamma", SHOW_LOCATION_USER)));
    std::string errors;
    ASSERT_TRUE(Until([&] {
        // Take empties the recorder, so the texts are gathered over the rounds; a trace seen in an
        // early round would otherwise be lost before the store has ended.
        errors += mErrors.Take();
        return errors.find("could not write what it got") != std::string::npos && !mFar->IsArchiveInProgress();
    })) << errors;
    Slot(35)->mWriteFails = false;
    Settle();
    EXPECT_FALSE(mFar->IsStoreAndUploadRecorded());
    EXPECT_FALSE(mFar->IsUploading());
    EXPECT_FALSE(IsListed(*mHere, SHOW_LOCATION_USER, "Gamma"));
    EXPECT_EQ(ReadAll(InternalShow("Gamma")), earlier);
    // Another upload from that side, to its end.
    Send(*mFar, cShowFileManager::UPLOAD_TO_HOST_METHOD, Request(Key("Alpha", SHOW_LOCATION_INTERNAL), false, ""));
    ASSERT_TRUE(Until([&] { return IsListed(*mHere, SHOW_LOCATION_USER, "Alpha"); })) << mErrors.Take();
    Settle();
    // The end of an upload is where a copy stored just for sending is removed. Had the failed
    // request been kept, the end of Alpha's upload would have taken the earlier Gamma with it.
    EXPECT_EQ(ReadAll(InternalShow("Gamma")), earlier);
}

TEST_F(cShowTransferTest, StoreAndSendWaitsForAStoreUnderWay)
{
    Make();
    // Archive copies this flag into mArchiveComplete, so with false the store that starts next
    // stays under way until the test lets it finish.
    Slot(0)->mCompletesAtOnce = false;
    Slot(0)->mArchiveComplete = false;
    Send(*mFar, cShowFileManager::STORE_METHOD, Request(Key("Running", SHOW_LOCATION_INTERNAL)).left(42));
    ASSERT_TRUE(mFar->IsArchiveInProgress());
    Send(*mHere, cShowFileManager::STORE_AND_DOWNLOAD_METHOD, Request(Key("Queued", SHOW_LOCATION_USER)));
    ASSERT_TRUE(Until([&] { return mFar->IsStoreAndUploadRecorded(); }));
    // Ten ticks give the queued request the chance to start too early, before the check that
    // nothing has arrived.
    Ticks(10);
    EXPECT_FALSE(IsListed(*mHere, SHOW_LOCATION_USER, "Queued"));
    // Both flags are needed: the second ends the store under way, the first lets the queued store
    // that follows complete, as Archive sets the second from it again.
    Slot(0)->mCompletesAtOnce = true;
    Slot(0)->mArchiveComplete = true;
    ASSERT_TRUE(Until([&] { return IsListed(*mHere, SHOW_LOCATION_USER, "Queued"); })) << mErrors.Take();
    EXPECT_TRUE(QFileInfo::exists(InternalShow("Running")));
}

// ---------------------------------------------------------------- refusals

TEST_F(cShowTransferTest, AReceivedShowNeverReplacesOneOfItsName)
{
    // The two shows share a name but not their contents, as the user one has an extra file, so a
    // replacement would show in the bytes.
    MakeTarShow(InternalShow("Alpha"), "Trelon-4\n");
    MakeTarShow(UserShow("Alpha"), "Trelon-4\n", [](const QString& scratch) {
        WriteFile(scratch + "/Show/Mine.dat", "mine");
    });
    Make();
    const QByteArray mine = ReadAll(UserShow("Alpha"));
    // Listed there: refused at its first message.
    Send(*mHere, cShowFileManager::UPLOAD_TO_HOST_METHOD, Request(Key("Alpha", SHOW_LOCATION_INTERNAL)));
    Settle();
    EXPECT_NE(mErrors.Take().find("a show of that name is listed"), std::string::npos);
    EXPECT_EQ(ReadAll(UserShow("Alpha")), mine);
    EXPECT_EQ(mFar->GetShowsList(SHOW_LOCATION_USER)->size(), 1u);

    // A file of that name that appeared unlisted while the show arrived stays as it was.
    MakeTarShow(InternalShow("Beta"), "Trelon-4\n");
    {
        cSyscallMessagesPollLocker pollLock;
        mFar.reset();
        mFar = std::make_unique<cShowFileManager>(true, nullptr, &FakeTable(), &mEngine, kFarPrefix);
        DeliverAll();
    }
    Scanned();
    // Written after the far manager has read its folders, so it knows nothing of this file. The
    // refusal must come from looking at the disk, hence a different trace from the one above.
    WriteFile(UserShow("Beta"), "not a show, but someone's");
    Send(*mHere, cShowFileManager::UPLOAD_TO_HOST_METHOD, Request(Key("Beta", SHOW_LOCATION_INTERNAL)));
    Settle();
    EXPECT_NE(mErrors.Take().find("a show of that name exists"), std::string::npos);
    EXPECT_EQ(ReadAll(UserShow("Beta")), QByteArray("not a show, but someone's"));
    EXPECT_FALSE(IsListed(*mFar, SHOW_LOCATION_USER, "Beta"));
    EXPECT_FALSE(mFar->IsReceiving());
}

TEST_F(cShowTransferTest, ABadReceivedNameIsRefusedWithMethod3AndWritesNothing)
{
    Make();
    // The last name is given its length, 12, because a plain literal would end at the zero byte
    // inside it.
    const QByteArray names[] = {"../Escape.tar.gz", "Sub/Show.tar.gz", "Show.zip", ".tar.gz", ".Hidden.tar.gz",
                                "Seventeen chars!!.tar.gz", QByteArray("Nul\0x.tar.gz", 12)};
    for (const QByteArray& name : names)
    {
        const size_t refusals = Received(mFar->GetHandle(), M_REPLY_FAIL).size();
        Send(*mFar, cShowFileManager::RECEIVE_USER_FIRST_METHOD, FirstMessage(name));
        Settle();
        // Exactly one refusal for each name: none would leave the sender waiting, and two would
        // answer one message twice.
        EXPECT_EQ(Received(mFar->GetHandle(), M_REPLY_FAIL).size(), refusals + 1) << name.toStdString();
        EXPECT_FALSE(mFar->IsReceiving()) << name.toStdString();
    }
    EXPECT_TRUE(mFar->GetShowsList(SHOW_LOCATION_USER)->empty());
    // Hidden entries are asked for as well, so that a leftover working folder or a dot file would
    // be found.
    EXPECT_TRUE(QDir(cFileLocations::UserShowDirectory()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(cFileLocations::DataDirectory() + "Escape.tar.gz"));
    // A body without its first message is refused too.
    Send(*mFar, cShowFileManager::RECEIVE_USER_REST_METHOD, "body");
    // Seven names and this body make eight refusals in all. No wait is needed, as the answer comes
    // with the delivery inside Send.
    EXPECT_EQ(Received(mFar->GetHandle(), M_REPLY_FAIL).size(), std::size(names) + 1);
}

// A first message whose header the transfer refuses fails its sender, which sends nothing more: the
// receipt ends with it, and the next show, from another sender, arrives.
TEST_F(cShowTransferTest, ARefusedHeaderEndsItsReceiptAndTheNextShowArrives)
{
    Make();
    // A sender of its own, so its refusals are counted apart from the client's, which then sends
    // the show that must arrive.
    cRecordingObject other("Other Sender");
    other.mPassToBase = false;
    DeliverAll();
    QByteArray wrongCount = FirstMessage("Bad.tar.gz");
    // Index 3 is the low byte of the message count: it now claims two messages for a file of three
    // bytes that is already complete.
    wrongCount[3] = 2;
    const QString receiving = cFileLocations::UserShowDirectory() + cShowFileManager::kReceivingFolder;
    struct sCase
    {
        const char* mWhat;
        QByteArray mFirst;
        // A file where the receiving folder goes, so that it cannot be made.
        bool mFolderBlocked;
        const char* mTrace;
    };
    // In the second case four bytes follow the name while the size says three. The third message
    // is well formed and fails just because of the disk.
    const sCase cases[] = {
        {"a message count that does not fit the size", wrongCount, false, "do not fit a file"},
        {"a length that does not fit the size", FirstMessage("Bad.tar.gz") + "x", false, "do not fit a file"},
        {"a receiving folder that cannot be made", FirstMessage("Bad.tar.gz"), true, "Could not create directory"},
    };
    int round = 0;
    for (const sCase& c : cases)
    {
        if (c.mFolderBlocked)
        {
            WriteFile(receiving, "in the way");
        }
        // Discards earlier traces, so that the text looked for below comes from this case.
        mErrors.Take();
        const size_t refusals = Received(mFar->GetHandle(), M_REPLY_FAIL, &other).size();
        Send(*mFar, cShowFileManager::RECEIVE_USER_FIRST_METHOD, c.mFirst, &other);
        // The refusal is waited for because it may come by way of the disk worker, after Send has
        // returned.
        ASSERT_TRUE(Until([&] { return Received(mFar->GetHandle(), M_REPLY_FAIL, &other).size() == refusals + 1; }))
            << c.mWhat;
        EXPECT_NE(mErrors.Take().find(c.mTrace), std::string::npos) << c.mWhat;
        EXPECT_FALSE(mFar->IsReceiving()) << c.mWhat;
        if (c.mFolderBlocked)
        {
            ASSERT_TRUE(QFile::remove(receiving));
        }
        // A new name for each round, Good0 to Good2, since a received show does not replace one
        // already there.
        const QString name = QString("Good%1").arg(round++);
        Send(*mFar, cShowFileManager::RECEIVE_USER_FIRST_METHOD, FirstMessage((name + ".tar.gz").toUtf8()));
        ASSERT_TRUE(Until([&] { return IsListed(*mFar, SHOW_LOCATION_USER, name); })) << c.mWhat << mErrors.Take();
        EXPECT_EQ(ReadAll(UserShow(name)), QByteArray("abc")) << c.mWhat;
    }
    EXPECT_FALSE(IsListed(*mFar, SHOW_LOCATION_USER, "Bad"));
    EXPECT_FALSE(QFileInfo::exists(UserShow("Bad")));
}

TEST_F(cShowTransferTest, ACancelledOrInterruptedReceiptIsNeverListed)
{
    Make();
    const QString scratch = cFileLocations::DataDirectory() + "Outgoing";
    // Large enough that the first message does not carry the whole file, so the receipt stays open
    // for the test to disturb.
    WriteFile(scratch + "/Long.tar.gz", QByteArray(100000, 'l'));
    std::unique_ptr<cJVNetFileTransfer> outgoing(cJVNetFileTransfer::Construct(scratch + "/Long.tar.gz"));
    ASSERT_NE(outgoing, nullptr);
    cJVNetMessage first;
    // A real sender packs the first message, so its header fits the file and the receipt goes on
    // waiting for the rest.
    ASSERT_TRUE(outgoing->PackMessage(first));
    const QByteArray firstBytes(reinterpret_cast<const char*>(first.GetDataBuffer()), first.GetLength());
    cRecordingObject other("Other Sender");
    other.mPassToBase = false;
    DeliverAll();

    // While it arrives a second file is refused and the first goes on; then its sender cancels it.
    Send(*mFar, cShowFileManager::RECEIVE_USER_FIRST_METHOD, firstBytes);
    ASSERT_TRUE(Until([&] { return Received(mFar->GetHandle(), M_REPLY_OK).size() == 1; }));
    Send(*mFar, cShowFileManager::RECEIVE_USER_FIRST_METHOD, FirstMessage("Other.tar.gz"), &other);
    EXPECT_EQ(Received(mFar->GetHandle(), M_REPLY_FAIL, &other).size(), 1u);
    EXPECT_TRUE(mFar->IsReceiving());
    // A body message with no data is how a sender cancels.
    Send(*mFar, cShowFileManager::RECEIVE_USER_REST_METHOD, QByteArray());
    ASSERT_TRUE(Until([&] { return !mFar->IsReceiving(); }));
    EXPECT_FALSE(IsListed(*mFar, SHOW_LOCATION_USER, "Long"));
    EXPECT_FALSE(QFileInfo::exists(UserShow("Long")));
    EXPECT_TRUE(Received(mFar->GetHandle(), cShowFileManager::RECEIVED_SHOW_PARAMETER).empty());

    // A sender whose connection ends leaves nothing behind either, and the next show may come.
    cJVNetMessage remoteFirst = first;
    // This message goes straight into the buffer instead of through Send, so its method,
    // connection and addresses are filled in by hand. The connection id must match the one ended
    // below.
    remoteFirst.mMethod = cShowFileManager::RECEIVE_USER_FIRST_METHOD;
    remoteFirst.mConnectionId = 7;
    remoteFirst.mDestination = mFar->GetHandle();
    remoteFirst.mSource = 0x0123;
    gRegistryRouter->AddMessageToMessageBuffer(remoteFirst);
    DeliverAll();
    ASSERT_TRUE(mFar->IsReceiving());
    mFar->ConnectionTerminated(7, true);
    // Checked without a wait: the receipt must have ended by the time the call returns.
    EXPECT_FALSE(mFar->IsReceiving());
    Settle();
    EXPECT_FALSE(QFileInfo::exists(UserShow("Long")));
    EXPECT_NE(mErrors.Take().find("its sender's connection ended"), std::string::npos);
    Send(*mFar, cShowFileManager::RECEIVE_USER_FIRST_METHOD, FirstMessage("Short.tar.gz"));
    ASSERT_TRUE(Until([&] { return IsListed(*mFar, SHOW_LOCATION_USER, "Short"); }));
    EXPECT_EQ(ReadAll(UserShow("Short")), QByteArray("abc"));
}

// The program quits while a show arrives: the write still waiting on the worker runs after the
// manager has gone, hands nothing to the handle it had, and the unfinished show is thrown away.
TEST_F(cShowTransferTest, AWriteLeftWhenTheManagerGoesHandsNothingBack)
{
    Make();
    cHoldGate disk;
    std::atomic<int> jobs{0};
    // The hook runs on the worker before each receipt job: it counts the job, then holds it at the
    // gate until the test opens it.
    mFar->SetBeforeEachReceiptJob([&] {
        ++jobs;
        disk.Pass();
    });
    Send(*mFar, cShowFileManager::RECEIVE_USER_FIRST_METHOD, FirstMessage("Late.tar.gz"));
    // The manager may go only once the worker has really reached the job; otherwise the write
    // might not have been waiting at all.
    ASSERT_TRUE(disk.WaitForHeld(1));
    {
        cSyscallMessagesPollLocker pollLock;
        mFar.reset();
    }
    DeliverAll();
    // The buffer must be empty before the gate opens, so that a message found later can come only
    // from the write that was held.
    ASSERT_EQ(gRegistryRouter->GetNumberOfMessagesInBuffer(), 0u);
    disk.Open();
    // The worker keeps its order: once a next job starts, the write has ended. A note handed back
    // or a show put in place ends the wait as well.
    ASSERT_TRUE(nSyscallTest::SpinUntil([&] {
        return jobs.load() == 2 || gRegistryRouter->GetNumberOfMessagesInBuffer() != 0 ||
               QFileInfo::exists(UserShow("Late"));
    }));
    EXPECT_EQ(gRegistryRouter->GetNumberOfMessagesInBuffer(), 0u);
    EXPECT_FALSE(QFileInfo::exists(UserShow("Late")));
}

TEST_F(cShowTransferTest, AnUploadToAManagerNotFoundFailsAndTheNextUploadIsTaken)
{
    MakeTarShow(InternalShow("Alpha"), "Trelon-4\n");
    Make();
    Send(*mHere, cShowFileManager::UPLOAD_TO_HOST_METHOD,
         Request(Key("Alpha", SHOW_LOCATION_INTERNAL), false, "Nowhere "));
    // The seek for the named manager has to give up by itself, and the uploader must then be free
    // again, which the second upload proves with the same show.
    ASSERT_TRUE(Until([&] { return !mHere->IsUploading(); }));
    const std::string errors = mErrors.Take();
    EXPECT_NE(errors.find("not found"), std::string::npos) << errors;
    EXPECT_NE(errors.find("Show upload failed"), std::string::npos) << errors;

    Send(*mHere, cShowFileManager::UPLOAD_TO_HOST_METHOD, Request(Key("Alpha", SHOW_LOCATION_INTERNAL)));
    ASSERT_TRUE(Until([&] { return IsListed(*mFar, SHOW_LOCATION_USER, "Alpha"); })) << mErrors.Take();
    EXPECT_EQ(ReadAll(UserShow("Alpha")), ReadAll(InternalShow("Alpha")));
}

TEST_F(cShowTransferTest, DownloadsAreOneAtATimeAndAFailedSeekIsReleased)
{
    MakeTarShow(InternalShow("Beta"), "Trelon-4\n");
    Make();
    // The second request while the first is sought is refused; the first lands.
    Send(*mHere, cShowFileManager::DOWNLOAD_FROM_HOST_METHOD, Request(Key("Beta", SHOW_LOCATION_INTERNAL)));
    // Nothing is waited for between the two requests, so the first is still pending when the
    // second arrives.
    Send(*mHere, cShowFileManager::DOWNLOAD_FROM_HOST_METHOD, Request(Key("Beta", SHOW_LOCATION_INTERNAL)));
    EXPECT_NE(mErrors.Take().find("another download is pending"), std::string::npos);
    ASSERT_TRUE(Until([&] { return IsListed(*mHere, SHOW_LOCATION_USER, "Beta"); })) << mErrors.Take();
    Settle();
    // One show, not two: the refused request was dropped and not queued for later.
    EXPECT_EQ(mHere->GetShowsList(SHOW_LOCATION_USER)->size(), 1u);

    // No manager of that prefix: traced, released, and the next download may start.
    Send(*mHere, cShowFileManager::DOWNLOAD_FROM_HOST_METHOD,
         Request(Key("Beta", SHOW_LOCATION_INTERNAL), false, "Nowhere "));
    // The pending mark must clear even though nothing was found, or each later download would be
    // refused as a second one.
    ASSERT_TRUE(Until([&] { return !mHere->IsDownloadPending(); }));
    EXPECT_NE(mErrors.Take().find("was not found"), std::string::npos);

    // A show that is not there: traced, and nothing is sent.
    Send(*mFar, cShowFileManager::UPLOAD_TO_REQUESTER_METHOD, Request(Key("Missing", SHOW_LOCATION_INTERNAL)).left(42));
    Settle();
    EXPECT_NE(mErrors.Take().find("Show file not found"), std::string::npos);
    EXPECT_FALSE(mFar->IsUploading());
}
} // namespace
