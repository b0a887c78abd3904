// The show file manager on real files in its own data folder: stores that tar reads, shows that
// tar made, the lists and their requests, and recalls from the refusals to the order of a grant.
#include "Common/ShowRecallActivationManager.h"
#include "Common/SystemBusyStatusManager.h"
#include "JVNet/Core/JVNetFileTransfer.h"
#include "Surface/Core/ShowManagement/ShowArchiveMembers.h"
#include "Surface/Core/ShowManagement/ShowFileWriter.h"
#include "tests/Support/HoldGate.h"
#include "tests/Surface/Core/ShowManagement/ShowFilesWritten.h"
#include "tests/Surface/Core/ShowManagement/ShowTestSupport.h"

#include <QDateTime>

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

using namespace nShowManager;
using namespace nShowTest;

namespace
{
// The method number that Connect names as the destination of the screens' subscriptions. A pending
// value sent to a screen is therefore found in mTransport under this number, not under the
// activation manager's own kPendingMethod.
constexpr UWORD kClientMethod = 0x1000;

// Each test puts archives into the show folders, calls Make, then drives the manager purely by
// messages from mClient and judges it by the messages that come back, by the files on disk and by
// Log(), where the fake components and engine note what reached them. File work runs on a disk
// worker, so a result shows up only after the worker has done its job and its messages have been
// delivered.
class cShowFileManagerTest : public cRegistryWithTransportFixture
{
protected:
    // The folders are emptied before a manager exists, because a manager reads them as it is made:
    // a show left by an earlier test would turn up in the lists and spoil their counts. Log() is
    // cleared for the same reason, as it is not a member of the fixture and outlives a test.
    void SetUp() override
    {
        nSyscallTest::EnsureQtApplication();
        cRegistryWithTransportFixture::SetUp();
        cEventLoggerInterface::SetInstance(&mErrors);
        QDir(cFileLocations::DataDirectory()).removeRecursively();
        QDir(cFileLocations::UserShowDirectory()).removeRecursively();
        mUSBDrive = cFileLocations::DataDirectory() + "Drive/";
        QDir().mkpath(mUSBDrive);
        // A copy captured by value, so the folder source owns its string and does not reach back
        // into the fixture when it is asked for the path.
        const QString drive = mUSBDrive;
        SetUSBDriveFolderSource([drive] { return drive; });
        Log().clear();
        mClient = std::make_unique<cRecordingObject>("Show Manager Client");
        mClient->mPassToBase = false;
    }
    // The objects go under the poll lock, so that no message is delivered to one half destroyed.
    // The manager goes first, and the activation manager goes before mBusy, whose pointer it was
    // given. The logger and the drive source are unset before the fixture dies, since the logger
    // instance is a member of it.
    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mManager.reset();
            mActivation.reset();
            mBusy.reset();
            mScreens.clear();
            mClient.reset();
        }
        SetUSBDriveFolderSource(nullptr);
        cEventLoggerInterface::SetInstance(nullptr);
        cRegistryWithTransportFixture::TearDown();
    }

    // Made, and by default with its folders read by the disk worker.
    void Make(bool archivers = true, bool scanned = true)
    {
        {
            // The subscriptions are made under the same lock as the manager. Clearing mReceived at
            // the end means that a test counts what came after its manager was made, not what the
            // subscribing itself brought. A test that calls this twice must reset mManager first:
            // the assignment builds the new manager before it destroys the old one, and two would
            // exist at once.
            cSyscallMessagesPollLocker pollLock;
            mManager = std::make_unique<cShowFileManager>(archivers, nullptr, &FakeTable(), &mEngine);
            DeliverAll();
            // Parameter 2, for example, is published as method 0x1002 and arrives at mClient under
            // that same number, which lets tests look messages up by the manager's own constants.
            for (UWORD parameter = 0; parameter < cShowFileManager::kNumberOfParameters; ++parameter)
            {
                Subscribe(*mManager, UWORD(0x1000 + parameter));
            }
            mClient->mReceived.clear();
        }
        // With archivers false the manager has no components. With scanned false the folders may
        // still be unread on return, which tests that hold the disk need: waiting for a held
        // worker here would never succeed.
        if (scanned)
        {
            // The two steps belong in this order: first the worker finishes reading the folders,
            // then the delivery hands its result to the manager. Without the second the lists
            // would still be empty.
            EXPECT_TRUE(ShowFilesWritten());
            DeliverAll();
        }
    }
    // Subscribes through a message, as a remote peer would. A null subscriber stands for mClient
    // and a destination method of 0 for the source method, so 0 itself cannot be asked for as a
    // destination. The subscription is in force on return because the message is delivered here.
    void Subscribe(cNetObject& publisher, UWORD sourceMethod, cNetObject* subscriber = nullptr,
                   UWORD destinationMethod = 0)
    {
        cNetObject& to = subscriber != nullptr ? *subscriber : *mClient;
        gRegistryRouter->AddMessageToMessageBuffer(MakeMessage(
            0, to.GetHandle(), publisher.GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST,
            SubscribePayload(0, to.GetHandle(), destinationMethod != 0 ? destinationMethod : sourceMethod,
                             sourceMethod, 0, 0)));
        DeliverAll();
    }
    // One step of the manager's clock. The time-outs set by the tests run out by these ticks and
    // not by real time, so a test decides exactly how much time a store or recall sees.
    static void Tick()
    {
        gRegistryRouter->AddMessageToMessageBuffer(MakeMessage(0, kRegistryHandle, kRegistryHandle, M_REG_TICK, {}));
        DeliverAll();
    }

    // Uses the key's own writer, so requests have the layout the manager reads. The bytes are
    // copied out because the message dies with this call.
    QByteArray KeyBytes(const sShowKey& key, bool legacy = false)
    {
        cJVNetMessage message;
        key.PutShowKeyInMessage(message, 0, legacy, 0);
        return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
    }
    // The first reply of that method after the request, or -1. A store or recall is answered once
    // the disk worker has done its first step: the messages are delivered until the reply comes.
    int Request(UWORD method, const QByteArray& data, UWORD reply)
    {
        // Remembers how much had arrived, so that a reply to an earlier request of the same method
        // is not taken for this one. The result is the reply's first byte, 0 to 255, which leaves
        // -1 free to mean that no reply came before the wait gave up.
        const size_t before = mClient->mReceived.size();
        mClient->Send(0, mManager->GetHandle(), method, data);
        int result = -1;
        nSyscallTest::SpinUntil([&] {
            DeliverAll();
            for (size_t i = before; i < mClient->mReceived.size() && result < 0; ++i)
            {
                // Replies without data are passed over, since there is no result byte to read in
                // them. Once a result is found the loop stops, so a later reply in the same
                // delivery does not replace it.
                if (mClient->mReceived[i].mMethod == reply && !mClient->mReceived[i].mData.isEmpty())
                {
                    result = UBYTE(mClient->mReceived[i].mData[0]);
                }
            }
            return result >= 0;
        });
        return result;
    }
    // Copies of the data received under that method since Make last cleared the list, in order of
    // arrival. Tests rely on both the count, to show that something was told once, and the order.
    std::vector<QByteArray> Received(UWORD method) const
    {
        std::vector<QByteArray> found;
        for (const sReceivedMessage& message : mClient->mReceived)
        {
            if (message.mMethod == method)
            {
                found.push_back(message.mData);
            }
        }
        return found;
    }
    // A key's bytes begin with its name, ended by a null, so reading them as a C string stops
    // where the name does and leaves the location and the rest out.
    static QString NameOf(const QByteArray& keyBytes) { return QString::fromUtf8(keyBytes.constData()); }
    // Ticks and Qt events until the store has ended; its result or -1.
    int StoreAndWait(const sShowKey& key)
    {
        // Three outcomes are kept apart: -2 when the request itself was refused, -1 when the store
        // never ended or ended without a completion message, and otherwise the result byte of the
        // latest completion. The latest matters because a test may store more than once with the
        // same client.
        if (Request(cShowFileManager::STORE_METHOD, KeyBytes(key), cShowFileManager::STORE_REPLY) !=
            ARCHIVE_SUCCESS_RESULT)
        {
            return -2;
        }
        // Both loops have to turn. The pack is started by a Qt signal, so Qt's events must be
        // processed, while the manager's messages and time-outs move with the registry's
        // deliveries and ticks.
        const bool ended = nSyscallTest::SpinUntil([this] {
            QCoreApplication::processEvents();
            Tick();
            return !mManager->IsArchiveInProgress();
        });
        const std::vector<QByteArray> done = Received(cShowFileManager::STORE_COMPLETE_PARAMETER);
        return ended && !done.empty() ? UBYTE(done.back()[0]) : -1;
    }
    // Call after Make, as the manager must exist to be subscribed to. With 0 screens there is
    // nobody to get ready, so a recall goes ahead after ticks alone; with screens, each must be
    // answered for by Ready before the grant.
    void Connect(int screens)
    {
        cSyscallMessagesPollLocker pollLock;
        mBusy = std::make_unique<cSystemBusyStatusManager>();
        mActivation = std::make_unique<cShowRecallActivationManager>(mBusy.get());
        DeliverAll();
        // These three subscriptions close a ring: the manager's request goes to the activation
        // manager, its grant comes back to the manager, and the manager's word that its restorers
        // have finished goes out again to end the activation. With one of them gone a recall would
        // stop at that point.
        Subscribe(*mManager, cShowFileManager::ACTIVATION_REQUEST_PARAMETER, mActivation.get(),
                  cShowRecallActivationManager::kRequestMethod);
        Subscribe(*mActivation, cShowRecallActivationManager::kGrantedMethod, mManager.get(),
                  cShowFileManager::ACTIVATION_GRANTED_PARAMETER);
        Subscribe(*mManager, cShowFileManager::RESTORERS_FINISHED_PARAMETER, mActivation.get(),
                  cShowRecallActivationManager::kReportsCompletedMethod);
        for (int screen = 0; screen < screens; ++screen)
        {
            mScreens.push_back(std::make_unique<cRecordingObject>(("Touch Screen " + std::to_string(screen)).c_str()));
            DeliverAll();
            // Each screen on a connection of its own, as the touch screens are, told the present value.
            gRegistryRouter->AddMessageToMessageBuffer(MakeMessage(
                UWORD(screen + 1), mScreens.back()->GetHandle(), mActivation->GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST,
                SubscribePayload(UWORD(screen + 1), mScreens.back()->GetHandle(), kClientMethod,
                                 cShowRecallActivationManager::kPendingMethod, 0, 1)));
            DeliverAll();
        }
    }
    // A screen says it is ready by sending an empty message to the pending method over its own
    // connection. Screen 0 speaks on connection 1, because connection 0 is the one the local
    // objects use.
    void Ready(int screen)
    {
        gRegistryRouter->AddMessageToMessageBuffer(MakeMessage(UWORD(screen + 1), mScreens[size_t(screen)]->GetHandle(),
                                                               mActivation->GetHandle(),
                                                               cShowRecallActivationManager::kPendingMethod, {}));
        DeliverAll();
    }
    // The path a stored user show gets, with the ending in lower case. A file whose ending is
    // written in capitals, as in the listing test, needs its path spelled out.
    QString UserShow(const QString& name) const { return cFileLocations::UserShowDirectory() + name + ".tar.gz"; }

    // Collects the traces while it is the logger instance. Tests call Take() just before the step
    // they examine, so that older traces do not answer for it.
    cErrorRecorder mErrors;
    // Handed to the manager by pointer, so it must outlive it; TearDown resets the manager while
    // this is still there.
    cFakeEngine mEngine;
    QString mUSBDrive;
    std::unique_ptr<cRecordingObject> mClient;
    std::unique_ptr<cShowFileManager> mManager;
    std::unique_ptr<cSystemBusyStatusManager> mBusy;
    std::unique_ptr<cShowRecallActivationManager> mActivation;
    // In order of connection: the screen at index i is on connection i + 1.
    std::vector<std::unique_ptr<cRecordingObject>> mScreens;
};

// Size 0 and an empty date do no harm in a request, because keys are compared by name and location
// alone; such a key still matches the listed show with its real size and date.
sShowKey Key(const QString& name, eShowLocation location = SHOW_LOCATION_USER)
{
    return sShowKey(name, location, 0, "");
}

// A file that cannot be opened gives a marker and not an empty array, so a comparison can tell a
// missing file from one that is there but empty.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

// A rename request's data: the user show from, to be called to.
QByteArray RenameBytes(const QString& from, const QString& to)
{
    // The overload that takes a string writes the new name after the key, in the same message. The
    // bytes are copied out as in KeyBytes.
    cJVNetMessage message;
    Key(from).PutShowKeyInMessage(message, 0, to);
    return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
}
} // namespace

// ---------------------------------------------------------------- the key

TEST(cShowKeyTest, TravelsInItsFixedFormCutToItsFields)
{
    // The name field holds 16 characters and an ending null. "Seventeen chars!!" has 17
    // characters, so its last one is cut; the empty name must come through as empty.
    struct sCase
    {
        QString mName;
        QString mExpected;
    } cases[] = {{"Concert", "Concert"}, {"Seventeen chars!!", "Seventeen chars!"}, {"", ""}};
    for (const sCase& c : cases)
    {
        const sShowKey key(c.mName, SHOW_LOCATION_USB, 0x1234, "01.02.26  03:04:05AM");
        cJVNetMessage message;
        key.PutShowKeyInMessage(message, 257, true, 3);
        EXPECT_EQ(message.GetLength(), 45);
        sShowKey read;
        read.GetShowKeyFromMessage(message, 0);
        EXPECT_EQ(read.mName, c.mExpected);
        EXPECT_EQ(read.mLocation, SHOW_LOCATION_USB);
        EXPECT_EQ(read.mSize, 0x1234);
        EXPECT_EQ(read.mDate, "01.02.26  03:04:05AM");
        // The flag written as true has to be read back separately, since GetShowKeyFromMessage
        // fills in the key and the flag is no part of it.
        EXPECT_TRUE(sShowKey::GetLegacyBoolFromMessage(message));
        // Keys are equal when name and location are, so the key read back equals the one sent
        // unless its name was cut. For the 17-character name the two must differ.
        EXPECT_EQ(read == key, c.mName == c.mExpected) << c.mName.toStdString();
    }
    sShowKey renamed = Key("Old");
    cJVNetMessage rename;
    renamed.PutShowKeyInMessage(rename, 260, QString("A much longer new name"));
    EXPECT_EQ(rename.GetLength(), 59);
    // The new name is read over the key's own mName, so the old name is lost from this key. It is
    // cut like a key's name: "A much longer ne" is the first 16 characters.
    renamed.GetNewNameFromMessage(rename);
    EXPECT_EQ(renamed.mName, "A much longer ne");
}

// A peer may send fewer bytes than a key has, or a name without its null. What is missing has to
// read as empty, without reading on past the end of the message.
TEST(cShowKeyTest, AShortOrUnendedMessageIsReadNoFurtherThanItsFields)
{
    cJVNetMessage message;
    message.SetLength(19);
    // Fills the whole 17-byte name field with no null in it. The last byte is the null's place, so
    // 16 characters are read and not 17, and the location after it at offset 17 is not drawn into
    // the name.
    std::memset(message.GetDataBuffer(), 'x', 17);
    message.SetDataBufferUBYTE(SHOW_LOCATION_USB, 17);
    message.SetDataBufferUBYTE(0x55, 18);
    sShowKey key;
    key.GetShowKeyFromMessage(message, 0);
    EXPECT_EQ(key.mName, QString(16, 'x'));
    EXPECT_EQ(key.mLocation, SHOW_LOCATION_USB);
    EXPECT_EQ(key.mDate, "");
    // The message ends long before the place of a new name, which gives an empty name. The key's
    // earlier name is not kept, so a caller cannot mistake it for the new one.
    key.GetNewNameFromMessage(message);
    EXPECT_EQ(key.mName, "");
}

// Equality and order treat case differently: "a" and "A" are two shows, yet sorting ignores case,
// so "apple" comes before "Banana" where plain character order would put the capital first.
// Validity does not hang on the text of the name either, since a show may really be called
// "InvalidShow".
TEST(cShowKeyTest, ComparesNameAndLocationOnlyAndDescribesItself)
{
    EXPECT_EQ(sShowKey("A", SHOW_LOCATION_USER, 1, "x"), sShowKey("A", SHOW_LOCATION_USER, 2, "y"));
    EXPECT_NE(sShowKey("a", SHOW_LOCATION_USER, 1, "x"), sShowKey("A", SHOW_LOCATION_USER, 1, "x"));
    EXPECT_NE(Key("A", SHOW_LOCATION_USER), Key("A", SHOW_LOCATION_USB));
    EXPECT_TRUE(sShowKey::CaseInsensitiveShowCompare(Key("apple"), Key("Banana")));
    EXPECT_FALSE(sShowKey().IsValid());
    EXPECT_TRUE(sShowKey("InvalidShow", SHOW_LOCATION_USER, 0, "").IsValid());
    EXPECT_EQ(sShowKey("Gig", SHOW_LOCATION_INTERNAL, 12, "d").Description(),
              "Internal: Show:\"Gig\", Size: 12KB, Last Modified: d");
    // A location byte read from a message may hold a number outside the enumeration, so the
    // description has to cope with one.
    EXPECT_EQ(sShowKey::LocationDescription(eShowLocation(9)), "Invalid");
}

// ---------------------------------------------------------------- the store

TEST_F(cShowFileManagerTest, AStoredShowIsATarGzOfEveryComponentUnderShowThatTarReads)
{
    Make();
    ASSERT_EQ(StoreAndWait(Key("Concert")), ARCHIVE_COMPLETE_SUCCESS_RESULT);
    QByteArray listing;
    ASSERT_EQ(Tar({"-tzf", UserShow("Concert")}, cFileLocations::DataDirectory(), &listing), 0);
    // Members written by different components, and the version, which shows that the archive holds
    // more than the first component's files.
    for (const char* member : {"Show/Version.dat", "Show/Libraries/Libraries.dat", "Show/Scenes/Scenes.dat",
                               "Show/MeteringRepeater/MeteringRepeater.dat"})
    {
        EXPECT_TRUE(listing.contains(member)) << member << " in\n" << listing.toStdString();
    }
    // A recall refuses members outside Show, so a single stray entry in the archive would make a
    // show that can be stored and never recalled.
    for (const QString& line : QString::fromUtf8(listing).split('\n', Qt::SkipEmptyParts))
    {
        EXPECT_TRUE(line.startsWith("Show/") || line == "Show") << line.toStdString();
    }
    // Unpacked by tar into a folder of its own, so the version read below comes from the archive
    // and not from the folder the manager packed.
    const QString out = cFileLocations::DataDirectory() + "Out";
    QDir().mkpath(out);
    ASSERT_EQ(Tar({"-xzf", UserShow("Concert")}, out), 0);
    QFile version(out + "/Show/Version.dat");
    ASSERT_TRUE(version.open(QIODevice::ReadOnly));
    EXPECT_EQ(version.readAll(), "Trelon-4\n");
    // Listed, told to subscribers, progress within its range, the folder gone, not busy.
    const std::vector<QByteArray> added = Received(cShowFileManager::SHOW_ADDED_PARAMETER);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(NameOf(added[0]), "Concert");
    for (const QByteArray& progress : Received(cShowFileManager::STORE_PROGRESS_PARAMETER))
    {
        EXPECT_LE(UBYTE(progress[0]), 254);
    }
    EXPECT_FALSE(QFileInfo::exists(cShowFileManager::ShowFolderPath()));
    EXPECT_FALSE(mManager->IsThisBusy());
    // The pack writes to a file with this suffix beside the final one, and the show gets its
    // proper name at the end. The file must therefore be gone after a store that succeeded.
    EXPECT_FALSE(QFileInfo::exists(UserShow("Concert") + cShowFileManager::kStoringSuffix));
}

// Refusals have to come at the reply, before a folder is made or a component asked. The rows cover
// a name already taken, locations that cannot be stored to, and names that would not give a plain
// file name, such as an empty one, dots, separators and a control character.
TEST_F(cShowFileManagerTest, StoreRequestsAreRefusedInOrderWithTheirResults)
{
    Make();
    MakeTarShow(UserShow("Taken"), "Trelon-4\n");
    {
        cSyscallMessagesPollLocker pollLock;
        // A file put into the folder behind a running manager's back is not in its lists. The
        // manager is therefore replaced by one that reads "Taken" as it is made, and the old one
        // is destroyed under the poll lock first.
        mManager.reset();
    }
    Make();
    struct sCase
    {
        QString mName;
        eShowLocation mLocation;
        int mResult;
    } cases[] = {
        {"Taken", SHOW_LOCATION_USER, ARCHIVE_NAME_NOT_UNIQUE},
        {"Factory", SHOW_LOCATION_FACTORY, ARCHIVE_INVALID_LOCATION},
        {"None", SHOW_LOCATION_NONE, ARCHIVE_INVALID_LOCATION},
        {"", SHOW_LOCATION_USER, ARCHIVE_FILE_ERROR},
        {".", SHOW_LOCATION_USER, ARCHIVE_FILE_ERROR},
        {"..", SHOW_LOCATION_USER, ARCHIVE_FILE_ERROR},
        {"a/b", SHOW_LOCATION_USER, ARCHIVE_FILE_ERROR},
        {"a\\b", SHOW_LOCATION_USER, ARCHIVE_FILE_ERROR},
        {QString("a") + QChar(1), SHOW_LOCATION_INTERNAL, ARCHIVE_FILE_ERROR},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(Request(cShowFileManager::STORE_METHOD, KeyBytes(Key(c.mName, c.mLocation)),
                          cShowFileManager::STORE_REPLY),
                  c.mResult)
            << c.mName.toStdString();
    }
    // Ten bytes end inside the name field. The request still gets an answer, and it is a refusal,
    // so a peer that sent a broken key is not left waiting.
    EXPECT_EQ(Request(cShowFileManager::STORE_METHOD, QByteArray(10, 'x'), cShowFileManager::STORE_REPLY),
              ARCHIVE_FILE_ERROR);
    // None of the refusals may leave a store behind or a file in the folder; a store left in
    // progress would block the next request.
    EXPECT_FALSE(mManager->IsArchiveInProgress());
    EXPECT_EQ(QDir(cFileLocations::UserShowDirectory()).entryList(QDir::Files), QStringList{"Taken.tar.gz"});
}

// The show is there and valid, so the recall is refused for want of components and not because the
// show was not found. The results are those of a failed file and a failed unpack.
TEST_F(cShowFileManagerTest, AManagerWithoutComponentsRefusesStoreAndRecall)
{
    MakeTarShow(UserShow("Kept"), "Trelon-4\n");
    Make(false);
    EXPECT_EQ(Request(cShowFileManager::STORE_METHOD, KeyBytes(Key("New")), cShowFileManager::STORE_REPLY),
              ARCHIVE_FILE_ERROR);
    EXPECT_EQ(Request(cShowFileManager::RECALL_METHOD, KeyBytes(Key("Kept")), cShowFileManager::RECALL_REPLY),
              RECALL_EXTRACT_FAIL_RESULT);
    EXPECT_FALSE(QFileInfo::exists(UserShow("New")));
}

// The time-out is the way out when a component never reports that it has finished. The store must
// then end once, in error, with the earlier archive of the same name unchanged byte for byte.
TEST_F(cShowFileManagerTest, AComponentThatNeverFinishesEndsTheStoreInErrorAndKeepsTheEarlierShow)
{
    const QString earlierPath = cFileLocations::InternalShowDirectory() + "Earlier.tar.gz";
    MakeTarShow(earlierPath, "Trelon-4\n");
    QFile earlierFile(earlierPath);
    ASSERT_TRUE(earlierFile.open(QIODevice::ReadOnly));
    const QByteArray earlier = earlierFile.readAll();
    earlierFile.close();
    Make();
    // Slot 35 is the scenes component, as the trace checked below shows. It takes the request to
    // archive and then stays unfinished.
    Slot(35)->mCompletesAtOnce = false;
    cShowFileManager::sTimeOuts timeOuts;
    timeOuts.mArchive = 3;
    mManager->SetTimeOuts(timeOuts);
    mErrors.Take();
    EXPECT_EQ(StoreAndWait(Key("Earlier", SHOW_LOCATION_INTERNAL)), ARCHIVE_COMPLETE_ERROR_RESULT);
    EXPECT_NE(mErrors.Take().find("scenes did not finish in time"), std::string::npos);
    // Further ticks after the end: a time-out left running would send a second completion, which
    // the count of one below would catch.
    for (int i = 0; i < 5; ++i)
    {
        QCoreApplication::processEvents();
        Tick();
    }
    EXPECT_EQ(Received(cShowFileManager::STORE_COMPLETE_PARAMETER).size(), 1u);
    EXPECT_TRUE(Received(cShowFileManager::SHOW_ADDED_PARAMETER).empty());
    EXPECT_EQ(mManager->GetShowsList(SHOW_LOCATION_INTERNAL)->size(), 1u);
    EXPECT_FALSE(mManager->IsThisBusy());
    ASSERT_TRUE(earlierFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlierFile.readAll(), earlier);
    // The show folder is removed by the disk worker, so the test waits for the worker before it
    // looks. The completion can arrive while the removal is still queued.
    ASSERT_TRUE(ShowFilesWritten());
    EXPECT_FALSE(QFileInfo::exists(cShowFileManager::ShowFolderPath()));
}

// A component that could not write what it got ends the store in error before anything is packed,
// and the earlier show of that name stays as it was; one that gave up part way (a side that could
// not give all it has) is stored as far as it went.
TEST_F(cShowFileManagerTest, AComponentWhoseWriteFailedEndsTheStoreInErrorAndKeepsTheEarlierShow)
{
    struct sCase
    {
        const char* mWhat;
        bool mWriteFails;
        bool mFails;
        int mResult;
    };
    const sCase cases[] = {
        {"a write failed", true, true, ARCHIVE_COMPLETE_ERROR_RESULT},
        {"gave up part way", false, true, ARCHIVE_COMPLETE_SUCCESS_RESULT},
    };
    const QString earlierPath = cFileLocations::InternalShowDirectory() + "Earlier.tar.gz";
    for (const sCase& c : cases)
    {
        // Each case starts from a fresh archive and a fresh manager, because the second case
        // replaces the archive and would leave the next one nothing of the original to compare
        // with.
        MakeTarShow(earlierPath, "Trelon-4\n");
        const QByteArray earlier = ReadFile(earlierPath);
        Make();
        Slot(35)->mWriteFails = c.mWriteFails;
        Slot(35)->mFails = c.mFails;
        mErrors.Take();
        EXPECT_EQ(StoreAndWait(Key("Earlier", SHOW_LOCATION_INTERNAL)), c.mResult) << c.mWhat;
        for (int i = 0; i < 5; ++i)
        {
            QCoreApplication::processEvents();
            Tick();
        }
        EXPECT_EQ(Received(cShowFileManager::STORE_COMPLETE_PARAMETER).size(), 1u) << c.mWhat;
        // One entry in both cases: kept after the error, and replaced without doubling after the
        // success. Storing over an internal show of the same name is allowed, whereas a taken name
        // among the user shows is refused.
        EXPECT_EQ(mManager->GetShowsList(SHOW_LOCATION_INTERNAL)->size(), 1u) << c.mWhat;
        EXPECT_FALSE(mManager->IsThisBusy()) << c.mWhat;
        EXPECT_FALSE(QFileInfo::exists(earlierPath + cShowFileManager::kStoringSuffix)) << c.mWhat;
        ASSERT_TRUE(ShowFilesWritten());
        EXPECT_FALSE(QFileInfo::exists(cShowFileManager::ShowFolderPath())) << c.mWhat;
        if (c.mResult == ARCHIVE_COMPLETE_ERROR_RESULT)
        {
            EXPECT_NE(mErrors.Take().find("could not write what it got"), std::string::npos) << c.mWhat;
            EXPECT_TRUE(Received(cShowFileManager::SHOW_ADDED_PARAMETER).empty()) << c.mWhat;
            EXPECT_EQ(ReadFile(earlierPath), earlier) << c.mWhat;
        }
        else
        {
            QByteArray listing;
            ASSERT_EQ(Tar({"-tzf", earlierPath}, cFileLocations::DataDirectory(), &listing), 0) << c.mWhat;
            // A show from MakeTarShow has no scenes file unless a test adds one, so finding this
            // member proves that the new store has taken the place of the earlier archive.
            EXPECT_TRUE(listing.contains("Show/Scenes/Scenes.dat")) << c.mWhat;
        }
        {
            // The manager goes before its file does, so the next Make reads the folder anew and no
            // old list is left pointing at the removed archive.
            cSyscallMessagesPollLocker pollLock;
            mManager.reset();
        }
        QFile::remove(earlierPath);
    }
}

// The show files' disk worker held, as a slow disk holds it, first while the show folder is made,
// then while the components' files are written: requests are answered and ticks counted meanwhile;
// the store is answered only once its folder is made, and neither ends nor times out until its
// files are written.
TEST_F(cShowFileManagerTest, AStoreOnASlowDiskGoesOnBesideOtherWorkAndEndsOnlyOnceItsFilesAreWritten)
{
    Make();
    // The worker must have finished reading the folders before the gates are set up. Otherwise the
    // first job held would be one of those and not the store's.
    ASSERT_TRUE(ShowFilesWritten());
    cShowFileManager::sTimeOuts timeOuts;
    timeOuts.mArchive = 3;
    mManager->SetTimeOuts(timeOuts);
    const sShowKey key = Key("Slow", SHOW_LOCATION_INTERNAL);
    // Holds the worker's jobs at two gates: the first job at mFirst, here the making of the show
    // folder, and the later ones at mRest, here the writing of the components' files.
    cHeldShowDisk disk;
    cHoldGate& folderGate = disk.mFirst;
    cHoldGate& filesGate = disk.mRest;
    const auto storeReplies = [this] {
        return Received(cShowFileManager::STORE_REPLY);
    };
    // Sent without Request, which would spin for a reply that cannot come while the folder job is
    // held.
    mClient->Send(0, mManager->GetHandle(), cShowFileManager::STORE_METHOD, KeyBytes(key));
    DeliverAll();
    ASSERT_TRUE(folderGate.WaitForHeld(1));
    const auto goOn = [](int ticks) {
        for (int i = 0; i < ticks; ++i)
        {
            QCoreApplication::processEvents();
            Tick();
        }
    };
    // Ten ticks are well past the time-out of 3. A store whose time ran while it waited for the
    // disk would have ended here.
    goOn(10);
    EXPECT_TRUE(storeReplies().empty());
    EXPECT_TRUE(mManager->IsArchiveInProgress());
    // The refusal comes while the first store is still unanswered. It is the first store reply to
    // arrive, which is why the wait further down looks for two replies and takes the last as the
    // held store's own.
    EXPECT_EQ(Request(cShowFileManager::STORE_METHOD, KeyBytes(Key("Other")), cShowFileManager::STORE_REPLY),
              ARCHIVE_REFUSED_AS_ALREADY_ARCHIVING);
    EXPECT_EQ(Request(cShowFileManager::RECALL_METHOD, KeyBytes(Key("Other")), cShowFileManager::RECALL_REPLY),
              RECALL_REFUSED_AS_SHOW_BEING_STORED);
    EXPECT_FALSE(QFileInfo::exists(cShowFileManager::ShowFolderPath() + "/" + cShowFileManager::kVersionFile));

    folderGate.Open();
    ASSERT_TRUE(nSyscallTest::SpinUntil([&] {
        DeliverAll();
        return storeReplies().size() == 2;
    }));
    EXPECT_EQ(UBYTE(storeReplies().back()[0]), ARCHIVE_SUCCESS_RESULT);
    ASSERT_TRUE(filesGate.WaitForHeld(1));
    // Again past the time-out of 3, now with the components' files waiting. Progress goes on being
    // told, while the completion has to wait for the files; packing earlier would leave them out
    // of the archive.
    goOn(10);
    EXPECT_TRUE(mManager->IsArchiveInProgress());
    EXPECT_TRUE(Received(cShowFileManager::STORE_COMPLETE_PARAMETER).empty());
    EXPECT_FALSE(Received(cShowFileManager::STORE_PROGRESS_PARAMETER).empty());

    filesGate.Open();
    const bool ended = nSyscallTest::SpinUntil([&] {
        goOn(1);
        return !mManager->IsArchiveInProgress();
    });
    ASSERT_TRUE(ended);
    // Compares the whole list, so this also shows that exactly one completion came.
    EXPECT_EQ(Received(cShowFileManager::STORE_COMPLETE_PARAMETER),
              std::vector<QByteArray>{QByteArray(1, char(ARCHIVE_COMPLETE_SUCCESS_RESULT))});
    EXPECT_TRUE(QFileInfo::exists(cFileLocations::InternalShowDirectory() + "Slow.tar.gz"));
}

// The pack is started by a signal whose slot may wait: it goes out once the delivery that ended the
// store's last disk step has let the poll lock go.
TEST_F(cShowFileManagerTest, AStoresPackIsSignalledOnlyOnceThePollLockIsLetGo)
{
    Make();
    int signalled = 0;
    int heldAtSignal = 0;
    // A direct connection runs the slot at the emit and in the emitting thread, so it can see
    // whether that thread holds the poll lock. A queued one would run later and tell nothing about
    // that moment.
    QObject::connect(mManager.get(), &cShowFileManager::StartShowCompression, mManager.get(), [&] {
        ++signalled;
        heldAtSignal += SyscallMessagesPollLockHeldByThisThread() ? 1 : 0;
    }, Qt::DirectConnection);
    EXPECT_EQ(StoreAndWait(Key("Signalled", SHOW_LOCATION_INTERNAL)), ARCHIVE_COMPLETE_SUCCESS_RESULT);
    EXPECT_EQ(signalled, 1);
    EXPECT_EQ(heldAtSignal, 0);
}

// A show folder that cannot be made refuses the store at its reply, as peers expect: the file
// error, and no store that starts and then fails. The earlier show stays as it was.
TEST_F(cShowFileManagerTest, AStoreWhoseShowFolderCannotBeMadeIsAnsweredWithTheFileError)
{
    const QString path = cFileLocations::InternalShowDirectory() + "Kept.tar.gz";
    MakeTarShow(path, "Trelon-4\n");
    QFile stored(path);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    const QByteArray earlier = stored.readAll();
    stored.close();
    Make();
    ASSERT_TRUE(ShowFilesWritten());
    // A regular file where the show folder's parent should be: the folder cannot be made.
    const QString parent = QDir::cleanPath(cFileLocations::TempShowDirectory());
    // cleanPath takes the closing slash off, so the same path can name a file. The wait above
    // makes sure that no job of the worker is still busy in the folder while it is removed.
    ASSERT_TRUE(QDir(parent).removeRecursively());
    WriteFile(parent, "in the way");
    mErrors.Take();
    EXPECT_EQ(Request(cShowFileManager::STORE_METHOD, KeyBytes(Key("Kept", SHOW_LOCATION_INTERNAL)),
                      cShowFileManager::STORE_REPLY),
              ARCHIVE_FILE_ERROR);
    EXPECT_NE(mErrors.Take().find("Could not open file"), std::string::npos);
    // If the refused store had started after all, these turns would bring its progress or
    // completion. The lists checked below must hold the one reply and nothing else.
    for (int i = 0; i < 5; ++i)
    {
        QCoreApplication::processEvents();
        Tick();
    }
    EXPECT_EQ(Received(cShowFileManager::STORE_REPLY).size(), 1u);
    EXPECT_TRUE(Received(cShowFileManager::STORE_COMPLETE_PARAMETER).empty());
    EXPECT_TRUE(Received(cShowFileManager::STORE_PROGRESS_PARAMETER).empty());
    EXPECT_FALSE(mManager->IsArchiveInProgress());
    EXPECT_FALSE(mManager->IsThisBusy());
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), earlier);
    EXPECT_EQ(mManager->GetShowsList(SHOW_LOCATION_INTERNAL)->size(), 1u);
    // Once the way is clear the next store goes through.
    QFile::remove(parent);
    EXPECT_EQ(StoreAndWait(Key("Kept", SHOW_LOCATION_INTERNAL)), ARCHIVE_COMPLETE_SUCCESS_RESULT);
}

// Runs the pack in a process of its own, so it can be stopped dead with no chance to tidy up, as
// at a power cut. What counts afterwards is the disk: the earlier archive whole, and the
// unfinished one not listed.
TEST_F(cShowFileManagerTest, AStoreKilledWhilePackingLeavesTheEarlierShowWholeAndListsNothingNew)
{
    MakeTarShow(UserShow("Gig"), "Trelon-4\n");
    QFile earlierFile(UserShow("Gig"));
    ASSERT_TRUE(earlierFile.open(QIODevice::ReadOnly));
    const QByteArray earlier = earlierFile.readAll();
    earlierFile.close();
    // A show folder big enough that the pack is still running when it is stopped.
    const QString folder = cFileLocations::DataDirectory() + "Big/Show";
    // One mebibyte, written 96 times below, gives the pack 96 MiB to work through.
    QByteArray noise(1 << 20, '\0');
    for (int i = 0; i < noise.size(); ++i)
    {
        // Unsigned arithmetic is needed: near the end the product is about 8.3 thousand million,
        // which does not fit in 32 bits. Unsigned values wrap, where a signed int would overflow
        // with no defined result.
        noise[i] = char((unsigned(i) * 7919u) ^ (unsigned(i) >> 3));
    }
    for (int file = 0; file < 96; ++file)
    {
        WriteFile(QString("%1/Scenes/Scene%2.dat").arg(folder).arg(file), noise);
    }
    const pid_t child = fork();
    if (child == 0)
    {
        // Needs no manager, just the folder and the target path. The child leaves by _exit, so it
        // does not run the exit handlers and static destructors copied from the test process.
        cShowFileManager::PackShowFolder(folder, UserShow("Gig"), nullptr);
        _exit(0);
    }
    const QString storing = UserShow("Gig") + cShowFileManager::kStoringSuffix;
    // Bytes in the file with the storing suffix prove that the pack has begun. Stopping the child
    // earlier would leave the archive untouched for the wrong reason.
    ASSERT_TRUE(nSyscallTest::SpinUntil([&] { return QFileInfo(storing).size() > 0; }));
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is gone, so nothing writes to the files while they are compared, and
    // collects its status. A child that ended by itself was not stopped in the middle, and the
    // test would then prove nothing.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the pack ended before it could be stopped";
    ASSERT_TRUE(earlierFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlierFile.readAll(), earlier);
    // Made after the stop, so its list comes from what the stopped pack left in the folder. The
    // unfinished file lies there with its suffix and must not count as a show.
    Make();
    const std::vector<std::unique_ptr<cShow>>& listed = *mManager->GetShowsList(SHOW_LOCATION_USER);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]->GetKey().mName, "Gig");
}

// While a store runs its name is taken: a rename to it, a copy from the drive under it and a show
// arriving under it are refused, and a file that gets the name some other way is kept and the
// store ends in error.
TEST_F(cShowFileManagerTest, AStoreNeverReplacesAShowThatTookItsNameWhileItRan)
{
    MakeTarShow(UserShow("Old"), "Trelon-4\n");
    const QString usbShow = mUSBDrive + "Jorvane-Tarquel/Shows/Gig.tar.gz";
    MakeTarShow(usbShow, "Trelon-4\n");
    const QString arriving = cFileLocations::DataDirectory() + "Outgoing/Gig.tar.gz";
    WriteFile(arriving, "an arriving show");
    Make();
    // The drive's shows are read when a drive is announced. The copy tried below needs its source
    // in the USB list, so the test waits for the resend that follows the reading.
    mClient->Send(0, mManager->GetHandle(), cShowFileManager::USB_HOTPLUG_PARAMETER);
    ASSERT_TRUE(nSyscallTest::SpinUntil([&] {
        DeliverAll();
        return !Received(cShowFileManager::LIST_RESEND_PARAMETER).empty();
    }));
    const QByteArray old = ReadFile(UserShow("Old"));
    std::unique_ptr<cJVNetFileTransfer> outgoing(cJVNetFileTransfer::Construct(arriving));
    ASSERT_NE(outgoing, nullptr);
    cJVNetMessage first;
    // Packs the first message of a transfer just as a sending peer would, so the manager sees a
    // real arrival under the name the store has taken.
    ASSERT_TRUE(outgoing->PackMessage(first));
    const QByteArray firstBytes(reinterpret_cast<const char*>(first.GetDataBuffer()), first.GetLength());

    // The store held where its components finish.
    Slot(35)->mCompletesAtOnce = false;
    ASSERT_EQ(Request(cShowFileManager::STORE_METHOD, KeyBytes(Key("Gig")), cShowFileManager::STORE_REPLY),
              ARCHIVE_SUCCESS_RESULT);
    ASSERT_TRUE(mManager->IsArchiveInProgress());
    EXPECT_EQ(Request(cShowFileManager::RENAME_METHOD, RenameBytes("Old", "Gig"), cShowFileManager::RENAME_REPLY),
              RENAME_NAME_NOT_UNIQUE);
    EXPECT_EQ(Request(cShowFileManager::COPY_METHOD, KeyBytes(Key("Gig", SHOW_LOCATION_USB)),
                      cShowFileManager::COPY_REPLY),
              COPY_NAME_NOT_UNIQUE);
    mClient->Send(0, mManager->GetHandle(), cShowFileManager::RECEIVE_USER_FIRST_METHOD, firstBytes);
    // An arrival is refused with the general failure reply and not a result byte, so this waits
    // for the message itself. No receive may be left open after it.
    EXPECT_TRUE(nSyscallTest::SpinUntil([&] {
        DeliverAll();
        return !Received(M_REPLY_FAIL).empty();
    }));
    EXPECT_FALSE(mManager->IsReceiving());

    // Someone's file of that name, put there by hand.
    WriteFile(UserShow("Gig"), "someone's");
    mErrors.Take();
    // Lets the held component report that it has finished, so the store goes on to its pack.
    Slot(35)->mArchiveComplete = true;
    ASSERT_TRUE(nSyscallTest::SpinUntil([this] {
        QCoreApplication::processEvents();
        Tick();
        return !mManager->IsArchiveInProgress();
    }));
    EXPECT_EQ(Received(cShowFileManager::STORE_COMPLETE_PARAMETER),
              std::vector<QByteArray>{QByteArray(1, char(ARCHIVE_COMPLETE_ERROR_RESULT))});
    EXPECT_NE(mErrors.Take().find("another show took that name meanwhile"), std::string::npos);
    EXPECT_EQ(ReadFile(UserShow("Gig")), QByteArray("someone's"));
    EXPECT_EQ(ReadFile(UserShow("Old")), old);
    EXPECT_TRUE(QFileInfo::exists(usbShow));
    EXPECT_FALSE(QFileInfo::exists(UserShow("Gig") + cShowFileManager::kStoringSuffix));
    // Neither the store that failed nor the file put there by hand may be listed, the latter
    // because the manager has not read the folder since.
    QStringList listed;
    for (const std::unique_ptr<cShow>& show : *mManager->GetShowsList(SHOW_LOCATION_USER))
    {
        listed << show->GetKey().mName;
    }
    EXPECT_EQ(listed, QStringList{"Old"});

    // Once no store runs the name may be given again.
    QFile::remove(UserShow("Gig"));
    EXPECT_EQ(Request(cShowFileManager::RENAME_METHOD, RenameBytes("Old", "Gig"), cShowFileManager::RENAME_REPLY),
              RENAME_SUCCESS_RESULT);
    // The file under the new name holds the bytes of "Old", so the rename moved that show.
    EXPECT_EQ(ReadFile(UserShow("Gig")), old);
}

// ---------------------------------------------------------------- the lists

TEST_F(cShowFileManagerTest, ListsShowsTarMadeAndDeletesRenamesAndCopiesThem)
{
    MakeTarShow(UserShow("beta"), "Trelon-4\n");
    MakeTarShow(UserShow("Alpha"), "Trelon-4\n");
    // The ending is recognised whatever its case, and the listed name is what stands before it,
    // here "Caps". The text file below must be left out.
    MakeTarShow(cFileLocations::UserShowDirectory() + "Caps.TAR.GZ", "Trelon-4\n");
    WriteFile(cFileLocations::UserShowDirectory() + "notes.txt", "not a show");
    Make();
    mClient->Send(0, mManager->GetHandle(), cShowFileManager::SYNC_METHOD);
    DeliverAll();
    QStringList names;
    for (const QByteArray& key : Received(cShowFileManager::SHOW_ADDED_PARAMETER))
    {
        names << NameOf(key);
    }
    // Sorted without regard to case; plain character order would put "Caps" before "beta". The
    // exact count also shows that the sync tells each show once.
    EXPECT_EQ(names, (QStringList{"Alpha", "beta", "Caps"}));
    const QDateTime modified = QFileInfo(UserShow("Alpha")).lastModified();
    // The date is formatted in the C locale, so AM and PM do not change with the language of the
    // system. The format gives 20 characters, such as "01.02.26  03:04:05AM".
    EXPECT_EQ(mManager->GetShowsList(SHOW_LOCATION_USER)->front()->GetKey().mDate,
              QLocale::c().toString(modified, "dd.MM.yy  hh:mm:ssAP"));

    struct sCase
    {
        UWORD mMethod;
        QByteArray mData;
        UWORD mReply;
        int mResult;
    };
    // The rows run in order and build on one another. "alpha" is not found because lookup minds
    // case; "Alpha" becomes "Gamma", which is then copied to the drive; copying it again, or back
    // from the drive, meets the same name on the other side. The 42 bytes of 'x' name a show that
    // does not exist.
    const sCase cases[] = {
        {cShowFileManager::DELETE_METHOD, KeyBytes(Key("alpha")), cShowFileManager::DELETE_REPLY, DELETE_SHOW_NOT_FOUND},
        {cShowFileManager::RENAME_METHOD, RenameBytes("Alpha", "beta"), cShowFileManager::RENAME_REPLY,
         RENAME_NAME_NOT_UNIQUE},
        {cShowFileManager::RENAME_METHOD, RenameBytes("Alpha", "../up"), cShowFileManager::RENAME_REPLY,
         RENAME_FILE_ERROR},
        {cShowFileManager::RENAME_METHOD, RenameBytes("Alpha", ".."), cShowFileManager::RENAME_REPLY,
         RENAME_FILE_ERROR},
        {cShowFileManager::RENAME_METHOD, RenameBytes("Nobody", "x"), cShowFileManager::RENAME_REPLY,
         RENAME_SHOW_NOT_FOUND},
        {cShowFileManager::RENAME_METHOD, RenameBytes("Alpha", "Gamma"), cShowFileManager::RENAME_REPLY,
         RENAME_SUCCESS_RESULT},
        {cShowFileManager::RENAME_METHOD, QByteArray(42, 'x'), cShowFileManager::RENAME_REPLY, RENAME_SHOW_NOT_FOUND},
        {cShowFileManager::COPY_METHOD, KeyBytes(Key("Gamma")), cShowFileManager::COPY_REPLY, COPIED_OK},
        {cShowFileManager::COPY_METHOD, KeyBytes(Key("Gamma")), cShowFileManager::COPY_REPLY, COPY_NAME_NOT_UNIQUE},
        {cShowFileManager::COPY_METHOD, KeyBytes(Key("Gamma", SHOW_LOCATION_USB)), cShowFileManager::COPY_REPLY,
         COPY_NAME_NOT_UNIQUE},
        {cShowFileManager::DELETE_METHOD, KeyBytes(Key("beta")), cShowFileManager::DELETE_REPLY,
         DELETE_SUCCESS_RESULT},
        {cShowFileManager::SPACE_METHOD, QByteArray(1, char(SHOW_LOCATION_INTERNAL)), cShowFileManager::SPACE_REPLY, 0},
        {cShowFileManager::SPACE_METHOD, QByteArray(), cShowFileManager::SPACE_REPLY, 0},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(Request(c.mMethod, c.mData, c.mReply), c.mResult) << c.mMethod;
    }
    EXPECT_TRUE(QFileInfo::exists(UserShow("Gamma")));
    EXPECT_FALSE(QFileInfo::exists(UserShow("Alpha")));
    EXPECT_FALSE(QFileInfo::exists(UserShow("beta")));
    EXPECT_FALSE(QFileInfo::exists(cFileLocations::UserShowDirectory() + "../up.tar.gz"));
    EXPECT_TRUE(QFileInfo::exists(mUSBDrive + "Jorvane-Tarquel/Shows/Gamma.tar.gz"));
    // A deleted file that is already gone stays listed.
    QFile::remove(UserShow("Caps"));
    QFile::remove(cFileLocations::UserShowDirectory() + "Caps.TAR.GZ");
    EXPECT_EQ(Request(cShowFileManager::DELETE_METHOD, KeyBytes(Key("Caps")), cShowFileManager::DELETE_REPLY),
              DELETE_FILE_ERROR);
    // "Gamma" and "Caps" remain: the failed delete did not take its show off the list.
    EXPECT_EQ(mManager->GetShowsList(SHOW_LOCATION_USER)->size(), 2u);
}

// Delete, rename and copy share their refusals; each still traces its own request.
// A delete, a rename and a copy on a held disk: each is answered, and its list change told, only once
// the worker has done it, while other requests are answered and ticks counted meanwhile.
TEST_F(cShowFileManagerTest, DeletesRenamesAndCopiesOnASlowDiskAreAnsweredOnceTheFileIsDone)
{
    MakeTarShow(UserShow("Alpha"), "Trelon-4\n");
    MakeTarShow(UserShow("Beta"), "Trelon-4\n");
    Make();
    ASSERT_TRUE(ShowFilesWritten());
    struct sCase
    {
        UWORD mMethod;
        QByteArray mData;
        UWORD mReply;
        UWORD mListChange;
        // Paths that must be gone and must have appeared once the request is done; an empty string
        // means that the case has no such file. The copy row uses the show that the rename row
        // made, so the order of the rows matters.
        QString mGone;
        QString mMade;
    };
    const sCase cases[] = {
        {cShowFileManager::RENAME_METHOD, RenameBytes("Alpha", "Gamma"), cShowFileManager::RENAME_REPLY,
         cShowFileManager::SHOW_ADDED_PARAMETER, UserShow("Alpha"), UserShow("Gamma")},
        {cShowFileManager::COPY_METHOD, KeyBytes(Key("Gamma")), cShowFileManager::COPY_REPLY,
         cShowFileManager::SHOW_ADDED_PARAMETER, QString(), mUSBDrive + "Jorvane-Tarquel/Shows/Gamma.tar.gz"},
        {cShowFileManager::DELETE_METHOD, KeyBytes(Key("Beta")), cShowFileManager::DELETE_REPLY,
         cShowFileManager::SHOW_REMOVED_PARAMETER, UserShow("Beta"), QString()},
    };
    for (const sCase& c : cases)
    {
        const size_t changes = Received(c.mListChange).size();
        // A new hold for each case, made before the request is sent, so the job held first is the
        // one this request gives the worker.
        cHeldShowDisk disk;
        mClient->Send(0, mManager->GetHandle(), c.mMethod, c.mData);
        DeliverAll();
        ASSERT_TRUE(disk.mFirst.WaitForHeld(1)) << c.mMethod;
        for (int i = 0; i < 5; ++i)
        {
            Tick();
        }
        // Each of the three replies belongs to one row only, so the whole list can be checked. The
        // list changes can have come from an earlier row and are compared with the count taken
        // before.
        EXPECT_TRUE(Received(c.mReply).empty()) << c.mMethod;
        EXPECT_EQ(Received(c.mListChange).size(), changes) << c.mMethod;
        // A space query needs no turn on the held worker, so its answer shows that the manager
        // still serves other requests.
        EXPECT_EQ(Request(cShowFileManager::SPACE_METHOD, QByteArray(1, char(SHOW_LOCATION_INTERNAL)),
                          cShowFileManager::SPACE_REPLY),
                  0)
            << c.mMethod;
        // The files must be untouched until now: a job already done behind the gate would make the
        // late reply prove nothing.
        EXPECT_TRUE(c.mGone.isEmpty() || QFileInfo::exists(c.mGone)) << c.mMethod;
        EXPECT_TRUE(c.mMade.isEmpty() || !QFileInfo::exists(c.mMade)) << c.mMethod;
        disk.mFirst.Open();
        ASSERT_TRUE(nSyscallTest::SpinUntil([&] {
            DeliverAll();
            return !Received(c.mReply).empty();
        })) << c.mMethod;
        EXPECT_EQ(Received(c.mReply), std::vector<QByteArray>{QByteArray(1, '\0')}) << c.mMethod;
        EXPECT_GT(Received(c.mListChange).size(), changes) << c.mMethod;
        EXPECT_TRUE(c.mGone.isEmpty() || !QFileInfo::exists(c.mGone)) << c.mMethod;
        EXPECT_TRUE(c.mMade.isEmpty() || QFileInfo::exists(c.mMade)) << c.mMethod;
    }
    // The user list went from "Alpha" and "Beta" to "Gamma" and "Beta", and then to "Gamma" alone;
    // the copy put one show on the drive.
    EXPECT_EQ(mManager->GetShowsList(SHOW_LOCATION_USER)->size(), 1u);
    EXPECT_EQ(mManager->GetShowsList(SHOW_LOCATION_USB)->size(), 1u);
}

// The result bytes tell the peer why a request was refused; the trace tells the reader of the log
// which request it was, so each one needs its own wording.
TEST_F(cShowFileManagerTest, ARefusedDeleteRenameOrCopyTracesWhichRequestItWas)
{
    MakeTarShow(UserShow("Alpha"), "Trelon-4\n");
    MakeTarShow(UserShow("beta"), "Trelon-4\n");
    Make();
    mClient->Send(0, mManager->GetHandle(), cShowFileManager::SYNC_METHOD);
    DeliverAll();
    struct sCase
    {
        UWORD mMethod;
        QByteArray mData;
        UWORD mReply;
        int mResult;
        const char* mTrace;
    };
    const sCase cases[] = {
        {cShowFileManager::DELETE_METHOD, KeyBytes(Key("Nobody")), cShowFileManager::DELETE_REPLY,
         DELETE_SHOW_NOT_FOUND, "Cannot delete show, no show with this name exists."},
        {cShowFileManager::RENAME_METHOD, RenameBytes("Nobody", "x"), cShowFileManager::RENAME_REPLY,
         RENAME_SHOW_NOT_FOUND, "Cannot rename show, no show with this name exists."},
        {cShowFileManager::COPY_METHOD, KeyBytes(Key("Nobody")), cShowFileManager::COPY_REPLY, COPY_SHOW_NOT_FOUND,
         "Cannot copy show, no show with this name exists."},
        {cShowFileManager::RENAME_METHOD, RenameBytes("Alpha", "beta"), cShowFileManager::RENAME_REPLY,
         RENAME_NAME_NOT_UNIQUE, "Cannot rename show, a show with this name already exists."},
        {cShowFileManager::COPY_METHOD, KeyBytes(Key("Alpha")), cShowFileManager::COPY_REPLY, COPIED_OK, nullptr},
        {cShowFileManager::COPY_METHOD, KeyBytes(Key("Alpha")), cShowFileManager::COPY_REPLY, COPY_NAME_NOT_UNIQUE,
         "Cannot copy show, a show with this name already exists."},
    };
    for (const sCase& c : cases)
    {
        mErrors.Take();
        EXPECT_EQ(Request(c.mMethod, c.mData, c.mReply), c.mResult) << c.mMethod;
        const std::string traced = mErrors.Take();
        // A row without a trace looks for "Cannot" and expects not to find it, so the copy that
        // succeeds is checked for silence with the same comparison that checks the others for
        // their text.
        EXPECT_EQ(traced.find(c.mTrace != nullptr ? c.mTrace : "Cannot") != std::string::npos, c.mTrace != nullptr)
            << c.mMethod << ": " << traced;
    }
}

// ---------------------------------------------------------------- the recall

TEST_F(cShowFileManagerTest, RecallsAreRefusedBeforeTheEngineIsTouched)
{
    const QString internal = cFileLocations::InternalShowDirectory();
    // Each archive is wrong in one way: no version file, a version that is not accepted, another
    // form of version text, the old form without a prefix, a member beside Show, a symbolic link
    // inside it, and a file that is no archive.
    MakeTarShow(UserShow("NoVersion"), QByteArray());
    MakeTarShow(UserShow("Five"), "Trelon-5\n");
    // Cut to eight bits 260 would become 4, the number the accepted shows carry, so this show is
    // refused only if the number is read whole.
    MakeTarShow(UserShow("Big"), "Trelon-260\n");
    MakeTarShow(UserShow("Words"), "Release 4\n");
    MakeTarShow(UserShow("Old"), "1\n");
    MakeTarShow(internal + "Received.tar.gz", "Trelon-x\n");
    MakeTarShow(UserShow("Outside"), "Trelon-4\n", [](const QString& scratch) { WriteFile(scratch + "/Loose.dat", "x"); });
    MakeTarShow(UserShow("Link"), "Trelon-4\n", [](const QString& scratch) {
        QFile::link("/etc/passwd", scratch + "/Show/Libraries/passwd");
    });
    WriteFile(UserShow("Garbage"), "not an archive at all");
    Make();
    struct sCase
    {
        sShowKey mKey;
        int mResult;
    } cases[] = {
        {Key("NoVersion"), RECALL_CORRUPT_SHOW_RESULT},   {Key("Five"), RECALL_INVALID_VERSION_RESULT},
        {Key("Big"), RECALL_INVALID_VERSION_RESULT},      {Key("Words"), RECALL_INVALID_VERSION_RESULT},
        {Key("Old"), RECALL_LEGACY_VERSION_RESULT},       {Key("Outside"), RECALL_EXTRACT_FAIL_RESULT},
        {Key("Link"), RECALL_EXTRACT_FAIL_RESULT},        {Key("Garbage"), RECALL_EXTRACT_FAIL_RESULT},
        {Key("Missing"), RECALL_SHOW_NOT_FOUND},          {Key("old"), RECALL_SHOW_NOT_FOUND},
        {Key("Received", SHOW_LOCATION_INTERNAL), RECALL_INVALID_VERSION_RESULT},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(Request(cShowFileManager::RECALL_METHOD, KeyBytes(c.mKey), cShowFileManager::RECALL_REPLY),
                  c.mResult)
            << c.mKey.mName.toStdString();
        EXPECT_FALSE(mManager->IsRecallInProgress());
    }
    // Enough bytes for a full name field, which reads as 16 times 'x'. No show has that name, so
    // the answer is the same as for one that is missing.
    EXPECT_EQ(Request(cShowFileManager::RECALL_METHOD, QByteArray(41, 'x'), cShowFileManager::RECALL_REPLY),
              RECALL_SHOW_NOT_FOUND);
    // An empty log means that no component and no configuration was touched, and without an
    // activation request no screen was asked to get ready for a show that cannot be recalled.
    EXPECT_TRUE(Log().empty());
    EXPECT_TRUE(Received(cShowFileManager::ACTIVATION_REQUEST_PARAMETER).empty());
    EXPECT_FALSE(QFileInfo::exists(cFileLocations::TempShowDirectory() + "Loose.dat"));
    // A successful recall removes its internal show. A refused one must leave it where it was.
    EXPECT_TRUE(QFileInfo::exists(internal + "Received.tar.gz"));
}

// The order matters to the mixer: the configurations go first, and the components' data follows
// only after the engine has taken them. Requests that come meanwhile are refused, so that no store
// archives a half-recalled state.
TEST_F(cShowFileManagerTest, AGrantedRecallSendsTheConfigurationsThenEveryComponentInOrder)
{
    MakeTarShow(cFileLocations::InternalShowDirectory() + "Sent.tar.gz", "Trelon-4\n", [](const QString& scratch) {
        WriteFile(scratch + "/Show/Scenes/Scenes.dat", "1\n");
        WriteFile(scratch + "/Show/MeteringRepeater/MeteringRepeater.dat", "1\n");
    });
    Make();
    Connect(2);
    const sShowKey key = Key("Sent", SHOW_LOCATION_INTERNAL);
    ASSERT_EQ(Request(cShowFileManager::RECALL_METHOD, KeyBytes(key), cShowFileManager::RECALL_REPLY),
              RECALL_SUCCESS_RESULT);
    EXPECT_EQ(Request(cShowFileManager::STORE_METHOD, KeyBytes(Key("Now")), cShowFileManager::STORE_REPLY),
              ARCHIVE_REFUSED_AS_SHOW_RECALLING);
    EXPECT_EQ(Request(cShowFileManager::RECALL_METHOD, KeyBytes(key), cShowFileManager::RECALL_REPLY),
              RECALL_SHOW_ALREADY_PENDING);
    // Both screens are asked to get ready; nothing reaches the engine until both are.
    for (UWORD connection : {1, 2})
    {
        // The screens are on connections of their own, so what they are sent lands in mTransport.
        // The single byte 1 marks a pending recall, which tells this message from the present
        // value sent when the screen subscribed.
        const auto asked = std::find_if(mTransport.mSent.begin(), mTransport.mSent.end(), [&](const sReceivedMessage& m) {
            return m.mConnectionId == connection && m.mMethod == kClientMethod && m.mData == QByteArray(1, 1);
        });
        EXPECT_NE(asked, mTransport.mSent.end()) << connection;
    }
    // One screen ready out of two: the tick gives the manager the chance to go on too early, and
    // the log must stay empty.
    Ready(0);
    Tick();
    EXPECT_TRUE(Log().empty());
    Ready(1);
    Tick();
    EXPECT_EQ(Log(), (std::vector<std::string>{"mixer (engine's)", "input"}));
    EXPECT_TRUE(mManager->IsThisBusy());
    // A configuration the engine did not take from a recall does not count.
    mManager->NewMixerConfiguration(false);
    // The input configuration counts, but the mixer's is still missing after the call with false,
    // so the log has to stay at two entries until the call with true.
    mManager->NewInputConfiguration();
    EXPECT_EQ(Log().size(), 2u);
    mManager->NewMixerConfiguration(true);
    Tick();
    EXPECT_EQ(Log(), (std::vector<std::string>{"mixer (engine's)", "input", "Libraries", "Scenes", "current settings",
                                               "MeteringRepeater"}));
    const std::vector<QByteArray> complete = Received(cShowFileManager::RECALL_COMPLETE_PARAMETER);
    ASSERT_EQ(complete.size(), 1u);
    // One result byte and the 17-byte name field. The name is therefore read from offset 1.
    EXPECT_EQ(complete[0].size(), 18);
    EXPECT_EQ(UBYTE(complete[0][0]), RECALL_COMPLETE_SUCCESS_RESULT);
    EXPECT_EQ(QString::fromUtf8(complete[0].constData() + 1), "Sent");
    for (const QByteArray& progress : Received(cShowFileManager::RESTORE_PROGRESS_PARAMETER))
    {
        EXPECT_LT(UBYTE(progress[0]), 255);
    }
    // The internal show goes once recalled, from its folder and its list.
    ASSERT_TRUE(ShowFilesWritten());
    DeliverAll();
    EXPECT_FALSE(QFileInfo::exists(cFileLocations::InternalShowDirectory() + "Sent.tar.gz"));
    ASSERT_EQ(Received(cShowFileManager::SHOW_REMOVED_PARAMETER).size(), 1u);
    EXPECT_TRUE(mManager->GetShowsList(SHOW_LOCATION_INTERNAL)->empty());
    EXPECT_FALSE(mManager->IsThisBusy());
    // One more tick before the look at the activation manager, so that the end of the recall can
    // work its way through it.
    Tick();
    EXPECT_FALSE(mActivation->IsShowRecallActive());
    EXPECT_EQ(mManager->GetCurrentShowName(), "Sent");
}

// The disk held while a show is unpacked for a recall, and again while its temporary folder is
// removed at the recall's end: requests are answered and ticks counted meanwhile, nothing reaches
// the engine before the show is unpacked, the recall is answered once it is, and the recall's end
// goes out while the folder is still being removed.
TEST_F(cShowFileManagerTest, ARecallOnASlowDiskIsAnsweredOnceUnpackedAndEndsWhileItsFolderIsRemoved)
{
    MakeTarShow(UserShow("Slow"), "Trelon-4\n");
    Make();
    // No screens, so the unpacking on the held disk is what keeps this recall from going on.
    Connect(0);
    ASSERT_TRUE(ShowFilesWritten());
    const auto recallReplies = [this] { return Received(cShowFileManager::RECALL_REPLY); };
    const auto goOn = [](int ticks) {
        for (int i = 0; i < ticks; ++i)
        {
            QCoreApplication::processEvents();
            Tick();
        }
    };
    cHeldShowDisk disk;
    mClient->Send(0, mManager->GetHandle(), cShowFileManager::RECALL_METHOD, KeyBytes(Key("Slow")));
    DeliverAll();
    ASSERT_TRUE(disk.mFirst.WaitForHeld(1));
    goOn(10);
    EXPECT_TRUE(recallReplies().empty());
    EXPECT_TRUE(mManager->IsRecallInProgress());
    EXPECT_EQ(Request(cShowFileManager::STORE_METHOD, KeyBytes(Key("Now")), cShowFileManager::STORE_REPLY),
              ARCHIVE_REFUSED_AS_SHOW_RECALLING);
    EXPECT_EQ(Request(cShowFileManager::RECALL_METHOD, KeyBytes(Key("Slow")), cShowFileManager::RECALL_REPLY),
              RECALL_SHOW_ALREADY_PENDING);
    EXPECT_TRUE(Log().empty());

    disk.mFirst.Open();
    ASSERT_TRUE(nSyscallTest::SpinUntil([&] {
        DeliverAll();
        // Two replies: first the refusal of the second recall, then the answer of the held one,
        // which is therefore the last.
        return recallReplies().size() == 2;
    }));
    EXPECT_EQ(UBYTE(recallReplies().back()[0]), RECALL_SUCCESS_RESULT);
    // The components read what the worker held at the unpack, whatever the disk holds by then.
    ASSERT_TRUE(QDir(cShowFileManager::ShowFolderPath() + "/Libraries").removeRecursively());
    ASSERT_TRUE(nSyscallTest::SpinUntil([&] {
        goOn(1);
        return !mManager->IsRecallInProgress();
    }));
    // A component that finds no file is logged with "(no file)" after its name. The plain entry
    // shows that the libraries were read from what the worker had kept, although their folder had
    // already been removed.
    EXPECT_NE(std::find(Log().begin(), Log().end(), "Libraries"), Log().end());
    const std::vector<QByteArray> complete = Received(cShowFileManager::RECALL_COMPLETE_PARAMETER);
    ASSERT_EQ(complete.size(), 1u);
    EXPECT_EQ(UBYTE(complete[0][0]), RECALL_COMPLETE_SUCCESS_RESULT);
    // The removal of the folder is held at the second gate while the completion is already out, so
    // a slow disk does not delay the end that the peers see.
    ASSERT_TRUE(disk.mRest.WaitForHeld(1));
    goOn(5);
    // A show that is not listed is refused without the worker, even while the worker is held. Any
    // result for a recall still in progress would be a different one.
    EXPECT_EQ(Request(cShowFileManager::RECALL_METHOD, KeyBytes(Key("Missing")), cShowFileManager::RECALL_REPLY),
              RECALL_SHOW_NOT_FOUND);
    EXPECT_TRUE(QFileInfo::exists(cShowFileManager::ShowFolderPath() + "/" + cShowFileManager::kVersionFile));
    disk.mRest.Open();
    ASSERT_TRUE(ShowFilesWritten());
    EXPECT_FALSE(QFileInfo::exists(cShowFileManager::ShowFolderPath()));
}

// A drive plugged in on a slow disk: its scan holds up no other request, and its shows are announced,
// in name order after the list's resend, once the disk worker has read its folder.
TEST_F(cShowFileManagerTest, AUSBDriveOnASlowDiskIsListedAndAnnouncedOnceScanned)
{
    Make();
    // Waits out the first reading of the folders, so the job held below is the one started by the
    // drive. The shows are put on the drive afterwards and can be found by that later reading
    // alone.
    ASSERT_TRUE(ShowFilesWritten());
    const QString usbShows = mUSBDrive + "Jorvane-Tarquel/Shows/";
    MakeTarShow(usbShows + "Zeta.tar.gz", "Trelon-4\n");
    MakeTarShow(usbShows + "alpha.tar.gz", "Trelon-4\n");
    const auto goOn = [](int ticks) {
        for (int i = 0; i < ticks; ++i)
        {
            QCoreApplication::processEvents();
            Tick();
        }
    };
    cHeldShowDisk disk;
    mClient->Send(0, mManager->GetHandle(), cShowFileManager::USB_HOTPLUG_PARAMETER);
    DeliverAll();
    ASSERT_TRUE(disk.mFirst.WaitForHeld(1));
    goOn(10);
    EXPECT_TRUE(Received(cShowFileManager::LIST_RESEND_PARAMETER).empty());
    // The file is on the drive already, but a recall looks in the list, and that is filled once
    // the folder has been read.
    EXPECT_EQ(Request(cShowFileManager::RECALL_METHOD, KeyBytes(Key("Zeta", SHOW_LOCATION_USB)),
                      cShowFileManager::RECALL_REPLY),
              RECALL_SHOW_NOT_FOUND);

    disk.mFirst.Open();
    ASSERT_TRUE(nSyscallTest::SpinUntil([&] {
        DeliverAll();
        return !Received(cShowFileManager::LIST_RESEND_PARAMETER).empty();
    }));
    QStringList announced;
    bool resent = false;
    for (const sReceivedMessage& message : mClient->mReceived)
    {
        // The flag is set before the second test in the same pass and then stays set, so only
        // shows told after the resend are collected. One announced before it would be missing from
        // the result and fail the comparison.
        resent = resent || message.mMethod == cShowFileManager::LIST_RESEND_PARAMETER;
        if (resent && message.mMethod == cShowFileManager::SHOW_ADDED_PARAMETER)
        {
            announced << NameOf(message.mData);
        }
    }
    EXPECT_EQ(announced, (QStringList{"alpha", "Zeta"}));
    EXPECT_EQ(UBYTE(Received(cShowFileManager::LIST_RESEND_PARAMETER).front()[0]), UBYTE(SHOW_LOCATION_USB));
    EXPECT_EQ(mManager->GetShowsList(SHOW_LOCATION_USB)->size(), 2u);
}

// Made on a slow disk: the manager is made at once, its internal show folder made and its folders
// read by the disk worker. Ticks and other deliveries go on meanwhile. Requests that come before the
// lists are in (a list, a space query, a delete) are held and answered in order once they are, from
// the shows the folders held.
TEST_F(cShowFileManagerTest, AManagerMadeOnASlowDiskReadsItsFoldersOnTheWorkerAndAnswersOnceTheyAreRead)
{
    MakeTarShow(UserShow("Listed"), "Trelon-4\n");
    MakeTarShow(UserShow("Gone"), "Trelon-4\n");
    MakeTarShow(cFileLocations::InternalShowDirectory() + "Inside.tar.gz", "Trelon-4\n");
    // The hold must exist before the manager, because the manager gives the worker its first job
    // as it is made. Make is told not to wait for the reading, which could not end while the gate
    // is closed.
    cHeldShowDisk disk;
    Make(true, false);
    ASSERT_TRUE(disk.mFirst.WaitForHeld(1));
    cRecordingObject ticker("Slow Disk Ticker", 0, true);
    ticker.mPassToBase = false;
    // The ticks so far are the baseline: a higher count afterwards shows that other objects get
    // their ticks while the manager's folders are unread.
    const int ticks = ticker.mTicks;
    for (int i = 0; i < 5; ++i)
    {
        Tick();
    }
    EXPECT_GT(ticker.mTicks, ticks) << "ticks go on while the disk is held";
    // Three requests of different kinds, sent in this order without waiting. The delete names a
    // show that the list asked for first should still contain, which lets the order of the answers
    // be checked by content as well.
    mClient->Send(0, mManager->GetHandle(), cShowFileManager::SYNC_METHOD);
    mClient->Send(0, mManager->GetHandle(), cShowFileManager::SPACE_METHOD, QByteArray(1, char(SHOW_LOCATION_USER)));
    mClient->Send(0, mManager->GetHandle(), cShowFileManager::DELETE_METHOD, KeyBytes(Key("Gone")));
    DeliverAll();
    for (UWORD answer : {cShowFileManager::SHOW_ADDED_PARAMETER, cShowFileManager::SPACE_REPLY,
                         cShowFileManager::DELETE_REPLY})
    {
        EXPECT_TRUE(Received(answer).empty()) << "nothing is answered before the folders are read: " << answer;
    }
    EXPECT_TRUE(mManager->GetShowsList(SHOW_LOCATION_USER)->empty());

    disk.mFirst.Open();
    disk.mRest.Open();
    // The delete was asked for last, so its reply means that the two before it have been answered
    // too, provided the order was kept; the loop below checks that.
    ASSERT_TRUE(nSyscallTest::SpinUntil([&] {
        DeliverAll();
        return !Received(cShowFileManager::DELETE_REPLY).empty();
    }));
    // Where each answer came: the list first, then the space, then the delete.
    QStringList listed;
    // Position 0 stands for not seen yet. That works because the shows of the list come before the
    // space reply, so no reply looked for here can be the first message.
    size_t space = 0;
    size_t deleted = 0;
    for (size_t i = 0; i < mClient->mReceived.size(); ++i)
    {
        const sReceivedMessage& message = mClient->mReceived[i];
        // Shows are collected up to the space reply, so "listed" holds the answer to the list
        // request and nothing that a later request brought.
        if (message.mMethod == cShowFileManager::SHOW_ADDED_PARAMETER && space == 0)
        {
            listed << NameOf(message.mData);
        }
        space = space == 0 && message.mMethod == cShowFileManager::SPACE_REPLY ? i : space;
        deleted = deleted == 0 && message.mMethod == cShowFileManager::DELETE_REPLY ? i : deleted;
    }
    EXPECT_EQ(listed, (QStringList{"Gone", "Listed", "Inside"})) << "the user shows, then the internal ones";
    EXPECT_GT(space, 0u);
    EXPECT_GT(deleted, space) << "answered in the order asked";
    EXPECT_EQ(Received(cShowFileManager::DELETE_REPLY),
              std::vector<QByteArray>{QByteArray(1, char(DELETE_SUCCESS_RESULT))});
    EXPECT_FALSE(QFileInfo::exists(UserShow("Gone")));
    ASSERT_EQ(mManager->GetShowsList(SHOW_LOCATION_USER)->size(), 1u);
    EXPECT_EQ(mManager->GetShowsList(SHOW_LOCATION_INTERNAL)->size(), 1u);
    EXPECT_TRUE(QFileInfo(cFileLocations::InternalShowDirectory()).isDir());
}

// Made on a slow disk: its internal show folder is made by the disk worker, before any job that
// writes there, and a list asked for meanwhile is given once the folders are read.
TEST_F(cShowFileManagerTest, AManagerMadeOnASlowDiskMakesItsFolderOnTheWorker)
{
    MakeTarShow(UserShow("Listed"), "Trelon-4\n");
    // Removed beforehand, so that finding the folder later proves that this manager had it made.
    // While the worker is held it must be missing, which shows that the making was not done in the
    // constructor.
    QDir(cFileLocations::InternalShowDirectory()).removeRecursively();
    cHeldShowDisk disk;
    Make(true, false);
    ASSERT_TRUE(disk.mFirst.WaitForHeld(1));
    mClient->Send(0, mManager->GetHandle(), cShowFileManager::SYNC_METHOD);
    DeliverAll();
    EXPECT_TRUE(Received(cShowFileManager::SHOW_ADDED_PARAMETER).empty());
    EXPECT_FALSE(QFileInfo::exists(cFileLocations::InternalShowDirectory()));
    disk.mFirst.Open();
    disk.mRest.Open();
    ASSERT_TRUE(ShowFilesWritten());
    EXPECT_TRUE(QFileInfo(cFileLocations::InternalShowDirectory()).isDir());
    ASSERT_TRUE(nSyscallTest::SpinUntil([&] {
        DeliverAll();
        return !Received(cShowFileManager::SHOW_ADDED_PARAMETER).empty();
    }));
    ASSERT_EQ(Received(cShowFileManager::SHOW_ADDED_PARAMETER).size(), 1u);
    EXPECT_EQ(NameOf(Received(cShowFileManager::SHOW_ADDED_PARAMETER)[0]), "Listed");
}

// A component that completes but gave up part way (a scene refused, a side that never answered) ends
// the recall with the error result, at once and not by time-out.
TEST_F(cShowFileManagerTest, AComponentThatFailedPartWayEndsTheRecallWithTheErrorResult)
{
    MakeTarShow(UserShow("Broken"), "Trelon-4\n");
    Make();
    // No screens and no engine reports: the test never announces a new configuration, so the wait
    // for them runs out after the 3 ticks set below and the components follow. That time-out is
    // not in itself an error.
    Connect(0);
    cShowFileManager::sTimeOuts timeOuts;
    timeOuts.mEngineConfigurations = 3;
    mManager->SetTimeOuts(timeOuts);
    // The scenes component finishes but says that it failed. The time-out for restoring is left as
    // it was, so an end within the 12 ticks comes from the failure being reported and not from
    // waiting.
    Slot(35)->mFails = true;
    ASSERT_EQ(Request(cShowFileManager::RECALL_METHOD, KeyBytes(Key("Broken")), cShowFileManager::RECALL_REPLY),
              RECALL_SUCCESS_RESULT);
    for (int i = 0; i < 12 && mManager->IsRecallInProgress(); ++i)
    {
        Tick();
    }
    EXPECT_FALSE(mManager->IsRecallInProgress());
    // The rest of the show is still restored.
    EXPECT_EQ(Log(), (std::vector<std::string>{"mixer (engine's)", "input", "Libraries", "Scenes (no file)",
                                               "current settings", "MeteringRepeater (no file)"}));
    const std::vector<QByteArray> complete = Received(cShowFileManager::RECALL_COMPLETE_PARAMETER);
    ASSERT_EQ(complete.size(), 1u);
    EXPECT_EQ(UBYTE(complete[0][0]), RECALL_COMPLETE_ERROR_RESULT);
    EXPECT_FALSE(mManager->IsThisBusy());
    // The error must come from the component's own report; a trace about time would mean that the
    // recall had waited for it instead.
    EXPECT_EQ(mErrors.Take().find("did not finish in time"), std::string::npos);
}

// Two waits run out one after the other, 3 ticks for the engine's configurations and 3 for the
// scenes component, which fits in the 12 ticks allowed. A recall without these limits would keep
// the manager busy and refuse each later store and recall.
TEST_F(cShowFileManagerTest, EveryWaitOfARecallEndsByTimeOut)
{
    MakeTarShow(UserShow("Slow"), "Trelon-4\n");
    Make();
    Connect(0);
    cShowFileManager::sTimeOuts timeOuts;
    timeOuts.mEngineConfigurations = 3;
    timeOuts.mRestore = 3;
    mManager->SetTimeOuts(timeOuts);
    Slot(35)->mCompletesAtOnce = false;
    ASSERT_EQ(Request(cShowFileManager::RECALL_METHOD, KeyBytes(Key("Slow")), cShowFileManager::RECALL_REPLY),
              RECALL_SUCCESS_RESULT);
    for (int i = 0; i < 12 && mManager->IsRecallInProgress(); ++i)
    {
        Tick();
    }
    EXPECT_FALSE(mManager->IsRecallInProgress());
    // The log stops at the scenes: a component that never finishes ends the recall there, whereas
    // one that fails but finishes lets the rest be restored.
    EXPECT_EQ(Log(), (std::vector<std::string>{"mixer (engine's)", "input", "Libraries", "Scenes (no file)"}));
    const std::vector<QByteArray> complete = Received(cShowFileManager::RECALL_COMPLETE_PARAMETER);
    ASSERT_EQ(complete.size(), 1u);
    EXPECT_EQ(UBYTE(complete[0][0]), RECALL_COMPLETE_ERROR_RESULT);
    EXPECT_FALSE(mManager->IsThisBusy());
    EXPECT_NE(mErrors.Take().find("scenes did not finish in time"), std::string::npos);
}

// ---------------------------------------------------------------- the archive reader

namespace
{
// A type of 0 is a hard link to the member named by the contents.
struct sMember
{
    QByteArray mName;
    unsigned int mType;
    // A file's bytes, or the target for a symbolic or hard link. Folders and devices carry
    // nothing.
    QByteArray mContents;
};

// A gzip ustar archive of exactly these members, names as given (tar would clean them).
void WriteMembers(const QString& archivePath, const std::vector<sMember>& members)
{
    QDir().mkpath(QFileInfo(archivePath).absolutePath());
    archive* writer = archive_write_new();
    archive_write_add_filter_gzip(writer);
    archive_write_set_format_ustar(writer);
    // The ASSERT macros return from the function they stand in and so need it to return void. A
    // failure ends this helper and marks the test as failed, but the calling test goes on.
    ASSERT_EQ(archive_write_open_filename(writer, QFile::encodeName(archivePath).constData()), ARCHIVE_OK);
    for (const sMember& member : members)
    {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, member.mName.constData());
        // In an archive a hard link is an entry with a link target set, not a file type of its
        // own, so type 0 is written as a regular file here and gets its target below.
        archive_entry_set_filetype(entry, member.mType == 0 ? AE_IFREG : member.mType);
        archive_entry_set_perm(entry, 0644);
        if (member.mType == 0)
        {
            archive_entry_set_hardlink(entry, member.mContents.constData());
        }
        else if (member.mType == AE_IFLNK)
        {
            archive_entry_set_symlink(entry, member.mContents.constData());
        }
        else
        {
            // The size goes into the header, which is written before the data, so it has to be
            // known here. A size without the data to match it would break the archive for the
            // members that follow.
            archive_entry_set_size(entry, member.mType == AE_IFREG ? member.mContents.size() : 0);
        }
        ASSERT_EQ(archive_write_header(writer, entry), ARCHIVE_OK) << member.mName.constData();
        if (member.mType == AE_IFREG)
        {
            archive_write_data(writer, member.mContents.constData(), size_t(member.mContents.size()));
        }
        archive_entry_free(entry);
    }
    // Closing writes the end of the archive and what the compressor still holds, so the file is
    // complete only after it.
    archive_write_close(writer);
    archive_write_free(writer);
}
} // namespace

// Members are checked as they are unpacked: one bad member after good ones refuses the recall,
// writes nothing where it points and leaves nothing of the show in the temporary folder.
TEST_F(cShowFileManagerTest, ABadMemberInTheMiddleRefusesTheRecallAndLeavesNothingBehind)
{
    const QString escape = cFileLocations::DataDirectory() + "Escape.dat";
    const QString temporary = cFileLocations::TempShowDirectory();
    struct sCase
    {
        const char* mShow;
        sMember mBad;
        // Where the bad member, or one that follows it, would end up if it were let through. For
        // "Link" that is the data folder: with Show/Libraries pointing there, the good member
        // Show/Libraries/Libraries.dat after it would be written through the link.
        QString mWouldLand;
    } cases[] = {
        {"DotDot", {"Show/../../Escape.dat", AE_IFREG, "x"}, QDir::cleanPath(temporary + "../Escape.dat")},
        {"Absolute", {QFile::encodeName(escape), AE_IFREG, "x"}, escape},
        {"Beside", {"Other/Escape.dat", AE_IFREG, "x"}, temporary + "Other/Escape.dat"},
        {"Link", {"Show/Libraries", AE_IFLNK, QFile::encodeName(cFileLocations::DataDirectory())},
         cFileLocations::DataDirectory() + "Libraries.dat"},
        {"Device", {"Show/Null", AE_IFCHR, ""}, temporary + "Show/Null"},
        {"HardLink", {"Show/Hard", 0, "Show/Version.dat"}, temporary + "Show/Hard"},
    };
    for (const sCase& c : cases)
    {
        // The bad member stands between good ones, so some files have been unpacked when it is
        // met. The refusal has to take those away again and must not go on to the member after it.
        std::vector<sMember> members = {
            {"Show/", AE_IFDIR, ""},
            {"Show/Version.dat", AE_IFREG, "Trelon-4\n"},
            {"Show/Mixer/Mixer.dat", AE_IFREG, "1\n"},
            c.mBad,
            {"Show/Libraries/Libraries.dat", AE_IFREG, "1\nafter the bad one\n"},
        };
        WriteMembers(UserShow(c.mShow), members);
    }
    WriteMembers(UserShow("Good"), {{"Show/", AE_IFDIR, ""},
                                    {"Show/Version.dat", AE_IFREG, "Trelon-4\n"},
                                    {"Show/Libraries/Libraries.dat", AE_IFREG, "1\n"}});
    Make();
    for (const sCase& c : cases)
    {
        EXPECT_EQ(Request(cShowFileManager::RECALL_METHOD, KeyBytes(Key(c.mShow)), cShowFileManager::RECALL_REPLY),
                  RECALL_EXTRACT_FAIL_RESULT)
            << c.mShow;
        EXPECT_FALSE(mManager->IsRecallInProgress()) << c.mShow;
        ASSERT_TRUE(ShowFilesWritten());
        // exists() follows a symbolic link and is false when the target is missing, so a link left
        // behind is asked for separately.
        EXPECT_FALSE(QFileInfo(c.mWouldLand).exists() || QFileInfo(c.mWouldLand).isSymLink()) << c.mShow;
        // Hidden and system entries are included, since a leftover link, device or dot file would
        // not show up in a plain listing.
        EXPECT_TRUE(QDir(temporary).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
                        .isEmpty())
            << c.mShow;
    }
    EXPECT_TRUE(Log().empty());
    EXPECT_TRUE(Received(cShowFileManager::ACTIVATION_REQUEST_PARAMETER).empty());
    EXPECT_FALSE(QFileInfo::exists(escape));
    // The same members without the bad one are a show that recalls.
    EXPECT_EQ(Request(cShowFileManager::RECALL_METHOD, KeyBytes(Key("Good")), cShowFileManager::RECALL_REPLY),
              RECALL_SUCCESS_RESULT);
    // No activation manager is connected in this test, so no grant comes: the recall stays pending
    // after its reply and the unpacked folder is still there to look at.
    EXPECT_TRUE(QFileInfo::exists(cShowFileManager::ShowFolderPath() + "/Libraries/Libraries.dat"));
}

// Tests the check on names and types alone, without an archive. The types are the usual octal file
// modes: 0040000 a folder, 0100000 a regular file, 0120000 a symbolic link and 0020000 a character
// device.
TEST(cShowArchiveMembersTest, OnlyFilesAndFoldersBelowShowPass)
{
    struct sCase
    {
        const char* mName;
        unsigned int mType;
        bool mPasses;
    } cases[] = {
        {"Show/", 0040000, true},           {"Show", 0040000, true},         {"Show/Version.dat", 0100000, true},
        {"Show/../etc/x", 0100000, false},  {"/Show/x", 0100000, false},     {"Other/x", 0100000, false},
        {"Show/link", 0120000, false},      {"Show/dev", 0020000, false},    {"Showx/a", 0100000, false},
        {"Show\\..\\x", 0100000, false},    {"Show", 0100000, false},        {"Show/a/..", 0040000, false},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(nShowArchive::IsShowMember(c.mName, c.mType, nullptr), c.mPasses) << c.mName;
    }
    QString why;
    // Bytes that are no archive fail the check as a whole, and the caller gets a text saying why,
    // which must not be empty.
    EXPECT_FALSE(nShowArchive::CheckShowArchiveMembers(QByteArray("garbage"), &why));
    EXPECT_FALSE(why.isEmpty());
}
