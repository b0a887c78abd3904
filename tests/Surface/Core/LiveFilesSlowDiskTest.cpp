// The surface's library, custom metering, quick name and preferences managers
// on a slow disk, with a real syscall thread and tick driver: a change held on
// the disk leaves ticks and deliveries going, the live file untouched until
// the disk lets go and then whole, and a show store taken meanwhile copies
// the change, not the file the disk still holds.
#include "Common/Surface/LibraryData.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/QT/ActionTickDriver.h"
#include "JVNet/QT/USBHotPlugFileManager.h"
#include "Surface/Core/CustomMeteringManager.h"
#include "Surface/Core/LibraryFileManager.h"
#include "Surface/Core/PreferencesManager.h"
#include "Surface/Core/QuickNameManager.h"
#include "Surface/Core/ShowManagement/CustomMeteringArchiverRestorer.h"
#include "Surface/Core/ShowManagement/LibraryArchiverRestorer.h"
#include "Surface/Core/ShowManagement/PreferencesArchiverRestorer.h"
#include "Surface/Core/ShowManagement/QuickNameArchiverRestorer.h"
#include "tests/Support/HoldGate.h"
#include "tests/Support/PendingFilesWritten.h"
#include "tests/Support/RecordingEventLogger.h"
#include "tests/Support/SyscallThreadFixture.h"
#include "tests/Surface/Core/ShowManagement/ShowFilesWritten.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace
{
using namespace nSyscallTest;
using tHook = std::function<void()>;

// Gives "<missing>" when the file can't be opened, so an absent file can't be mistaken for an
// empty one; the test compares against that text before it goes on.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Takes the length from the QByteArray and so keeps NUL bytes: the quick name row's
// QByteArray("Kick", 5) becomes five bytes, the four letters and the terminating NUL.
std::vector<UBYTE> Bytes(const QByteArray& bytes)
{
    return std::vector<UBYTE>(bytes.begin(), bytes.end());
}

// A user library's add message, as a touch-screen client sends it.
std::vector<UBYTE> LibraryAdd(const char* name)
{
    // Gives every object of the library its own three-byte entry, with the object's index in the
    // middle: object 2 gets {1, 2, 0x7F}. The entries are appended in index order, and the message
    // is then packed from the filled library.
    cLibraryData library(QString(name), nLibrary::LOCAL_LIBRARIES, nLibrary::TYPE_GATE);
    QList<QList<UBYTE>> data;
    for (int object = 0; object < library.GetKey().GetLibraryObjects().size(); ++object)
    {
        data.append(QList<UBYTE>{1, UBYTE(object), 0x7F});
    }
    library.AddAllLibraryData(data);
    cJVNetMessage message;
    EXPECT_TRUE(library.PutLibraryInMessage(message, 0));
    // The bytes are copied out because the message and its buffer are local to this function.
    return std::vector<UBYTE>(message.GetDataBuffer(), message.GetDataBuffer() + message.GetLength());
}

struct sCase
{
    // Names the trace and also the row's folder under the temporary folder, so two rows must not
    // share it or they would find each other's files.
    const char* mWhat;
    // The live file, relative to the data folder, and its copy, relative to the show folder.
    const char* mLiveFile;
    // May differ from the live path: User/Library.dat is stored in the show as
    // Libraries/Library.dat.
    const char* mShowCopy;
    // The manager on its files, writing through hook; and the component that copies its file.
    std::function<std::unique_ptr<cNetObject>(const QString& data, tHook hook)> mMake;
    // Given the data folder alone, with no pointer to the manager under test.
    std::function<std::unique_ptr<cArchiverRestorerBase>(const QString& data)> mArchiver;
    // A change a client sends, told back to subscribers of the same method, and a line the file then holds.
    UWORD mMethod;
    // The payload alone; the test adds handle and method. The custom metering row sends 1, 2, 0,
    // 3, 0, 4 and its file then holds "1" followed by "0,3;0,4;". The text looked for must be
    // absent from a fresh file, or finding it later would prove nothing.
    std::vector<UBYTE> mChange;
    const char* mChangedLine;
};

// The table is a function's static, so it is built at the first call, inside the running test, and
// a failed expectation in LibraryAdd is reported there.
const std::vector<sCase>& Cases()
{
    static const std::vector<sCase> cases = {
        {"preferences", "Preferences.dat", "Preferences/Preferences.dat",
         [](const QString& data, tHook hook) {
             auto manager = std::make_unique<cPreferencesManager>(data + "/Preferences.dat");
             manager->SetBeforeWrite(std::move(hook));
             return std::unique_ptr<cNetObject>(std::move(manager));
         },
         [](const QString& data) {
             return std::make_unique<cPreferencesArchiverRestorer>(nullptr, data + "/Preferences.dat");
         },
         cPreferencesManager::kFirstMethod, {1}, "2\ntrue\n"},
        {"quick names", "QuickName/ChannelQuickName.dat", "QuickName/ChannelQuickName.dat",
         [](const QString& data, tHook hook) {
             auto manager = std::make_unique<cQuickNameManager>(data + "/QuickName");
             manager->SetBeforeWrite(std::move(hook));
             return std::unique_ptr<cNetObject>(std::move(manager));
         },
         [](const QString& data) { return std::make_unique<cQuickNameArchiverRestorer>(nullptr, data + "/QuickName"); },
         cQuickNameManager::kFirstNameMethod, Bytes(QByteArray("Kick", 5)), "1\nKick\n"},
        {"custom metering", "CustomMetering/Custom1.dat", "CustomMetering/Custom1.dat",
         [](const QString& data, tHook hook) {
             auto manager = std::make_unique<cCustomMeteringManager>(data + "/CustomMetering");
             manager->SetBeforeWrite(std::move(hook));
             return std::unique_ptr<cNetObject>(std::move(manager));
         },
         [](const QString& data) {
             return std::make_unique<cCustomMeteringArchiverRestorer>(nullptr, data + "/CustomMetering");
         },
         cCustomMeteringManager::kFirstLayoutMethod, {1, 2, 0, 3, 0, 4}, "1\n0,3;0,4;\n"},
        {"user libraries", "User/Library.dat", "Libraries/Library.dat",
         [](const QString& data, tHook hook) {
             auto manager = std::make_unique<cLibraryFileManager>(
                 sLibraryFileLocations{data + "/Factory/Library.dat", data + "/User/Library.dat", [] { return QString(); }});
             manager->SetBeforeWrite(std::move(hook));
             return std::unique_ptr<cNetObject>(std::move(manager));
         },
         [](const QString& data) {
             return std::make_unique<cLibraryArchiverRestorer>(nullptr, data + "/User/Library.dat");
         },
         cLibraryFileManager::M_LOCAL_LIBRARY, LibraryAdd("Kick"), "Kick"},
    };
    return cases;
}

// Builds the recorders, the hot-plug manager and the tick driver once for the test, while the
// manager under test changes with each row. The syscall thread runs throughout, so the test makes,
// links and destroys managers under the message-poll lock.
class cLiveFilesSlowDiskTest : public cSyscallThreadFixture
{
protected:
    static constexpr const char* kTicker = "Slow Disk Ticker";
    static constexpr const char* kClient = "Slow Disk Client";

    void SetUp() override
    {
        ASSERT_TRUE(mFolder.isValid());
        // Installed before the base set-up, so errors logged while the thread and its objects
        // start also count towards the test's final check.
        cEventLoggerInterface::SetInstance(&mTraces);
        cSyscallThreadFixture::SetUp();
        SyscallSetStartTicks(true);
        mTickDriver->StartTimer();
    }
    void TearDown() override
    {
        // It waits for its thread: never under the message-poll lock.
        mTickDriver.reset();
        cSyscallThreadFixture::TearDown();
        // Lets outstanding writes end while the temporary folder still exists; mFolder deletes it
        // when the fixture is destroyed.
        EXPECT_TRUE(PendingFilesWritten());
        // The logger is a member of this fixture, so the global pointer must be cleared before the
        // fixture goes. It comes last so that teardown is still recorded.
        cEventLoggerInterface::SetInstance(nullptr);
    }
    void CreateNetObjects() override
    {
        // The library manager links itself to the USB hot-plug manager.
        gSystemBuilder = new cSystemBuilder("JVNet System Builder", 0, 40,
                                            cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, nullptr);
        mHotPlug = std::make_unique<cUSBHotPlugFileManager>(QString(), nullptr);
        // This recorder supplies the tick count, and the client the delivered messages; both write
        // to the same log, so one wait can look at both.
        mTicker = std::make_unique<cLockedRecordingObject>(kTicker, mLog, true);
        mClient = std::make_unique<cLockedRecordingObject>(kClient, mLog);
        mTickDriver = std::make_unique<cActionTickDriver>(nullptr);
    }
    void DestroyNetObjects() override
    {
        // Already empty after a full run, since the loop destroys each manager; it still holds one
        // when an assertion ended the test early. The manager goes before the hot-plug manager it
        // is linked to, and the system builder goes last.
        mManager.reset();
        mClient.reset();
        mTicker.reset();
        mHotPlug.reset();
        gSystemBuilder->Unregister();
        delete gSystemBuilder;
        gSystemBuilder = nullptr;
    }

    QString Data(const sCase& c) const { return mFolder.filePath(QString(c.mWhat) + "/data"); }
    QString Show(const sCase& c) const { return mFolder.filePath(QString(c.mWhat) + "/show"); }

    // Declared first, so of these members it is destroyed last.
    QTemporaryDir mFolder;
    cRecordingEventLogger mTraces;
    std::shared_ptr<cRecordLog> mLog = std::make_shared<cRecordLog>();
    std::unique_ptr<cUSBHotPlugFileManager> mHotPlug;
    std::unique_ptr<cLockedRecordingObject> mTicker;
    std::unique_ptr<cLockedRecordingObject> mClient;
    std::unique_ptr<cActionTickDriver> mTickDriver;
    std::unique_ptr<cNetObject> mManager;
};

TEST_F(cLiveFilesSlowDiskTest, AChangeHeldOnTheDiskKeepsTicksAndDeliveriesGoingAndAStoreCopiesIt)
{
    for (const sCase& c : Cases())
    {
        SCOPED_TRACE(c.mWhat);
        const QString live = Data(c) + "/" + c.mLiveFile;
        // The hook captures the gate and the flag by reference, and both live for one turn of the
        // loop. The manager that holds the hook therefore has to be destroyed before the turn
        // ends.
        cHoldGate disk;
        // Atomic because the test thread sets it while the file worker reads it in the hook.
        std::atomic<bool> holding{false};
        {
            cSyscallMessagesPollLocker pollLock;
            // The first files of a fresh folder are written unheld; the change is held.
            mManager = c.mMake(Data(c), [&disk, &holding] {
                if (holding)
                {
                    disk.Pass();
                }
            });
        }
        // The first files must be on the disk before holding is set, or the gate could stop one of
        // them instead of the change.
        ASSERT_TRUE(PendingFilesWritten());
        const QByteArray before = ReadAll(live);
        ASSERT_NE(before, "<missing>") << "a fresh folder gets its file";
        ASSERT_FALSE(before.contains(c.mChangedLine));
        {
            cSyscallMessagesPollLocker pollLock;
            // Set before the change is posted; the other way round, the worker could write the
            // change unheld.
            holding = true;
            ASSERT_TRUE(mManager->AddObjectToInformList(0, mClient->GetHandle(), c.mMethod, c.mMethod, 0, 0, false));
            cJVNetMessage change = MakeMessage(mManager->GetHandle(), c.mMethod, c.mChange);
            gRegistryRouter->PostLocalMessage(change);
        }
        // From here the worker is known to be stopped in the hook. Without this wait the checks
        // below could pass merely because the write had not begun.
        ASSERT_TRUE(disk.WaitForHeld(1)) << "the change is written by the file worker";
        // Counted after the hold began, so the five further ticks fall within it: with 40 here,
        // the wait ends at 45 or more.
        const int ticks = mLog->Count(sRecord::TICK, kTicker);
        EXPECT_TRUE(mLog->WaitUntil([&](const std::vector<sRecord>& records) {
            return cRecordLog::CountIn(records, sRecord::MESSAGE, kClient) >= 1 &&
                   cRecordLog::CountIn(records, sRecord::TICK, kTicker) >= ticks + 5;
        })) << "the change is told and ticks go on while the disk is held";
        EXPECT_EQ(ReadAll(live), before) << "the live file is untouched until the disk lets go";

        // A show stored now copies the change, not what the disk still holds.
        c.mArchiver(Data(c))->Archive(QDir(Show(c)));
        // The gate is still closed, so the show's copies have to finish without the held write.
        ASSERT_TRUE(ShowFilesWritten());
        EXPECT_TRUE(ReadAll(Show(c) + "/" + c.mShowCopy).contains(c.mChangedLine)) << ReadAll(Show(c) + "/" + c.mShowCopy).constData();

        // Opened before the wait for pending files, because the held change is one of them.
        disk.Open();
        ASSERT_TRUE(PendingFilesWritten());
        const QByteArray after = ReadAll(live);
        EXPECT_TRUE(after.contains(c.mChangedLine)) << after.constData();
        // The copy was made before the live file was written, so equal bytes show that both came
        // from the same complete content.
        EXPECT_EQ(after, ReadAll(Show(c) + "/" + c.mShowCopy)) << "the copy is the file, whole";
        // No file with this suffix may stay beside the live one once the save is done.
        EXPECT_FALSE(QFile::exists(live + ".saving"));
        {
            // The syscall thread is still running, so the manager is destroyed under the lock, as
            // it was made.
            cSyscallMessagesPollLocker pollLock;
            mManager.reset();
        }
    }
    // Checked after the loop, so it covers the errors logged in every row and in set-up.
    EXPECT_EQ(0u, mTraces.ErrorCount());
}
} // namespace
