/*
 * Checks the manager that keeps the name of the last recalled show in memory and in the first line
 * of a file. It reads the file when it is made. A name set by a direct call is written before the
 * call returns, while a name that arrives by message is held at once and written later by a file
 * worker, so those tests wait for the file. A recall message is also passed on to other
 * subscribers. Writes can outlive the manager that queued them, so the tests also cover a new
 * manager made while older writes are waiting.
 */
#include "StageBox/Core/LastShowRecalledManager.h"

#include "JVNet/Core/JVNetPendingFiles.h"
#include "tests/Support/FileTestHelpers.h"
#include "tests/Support/HoldGate.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/PollLockWait.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace
{
class LastShowRecalledManagerTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        ASSERT_TRUE(mFolder.isValid());
        // The logger is a member of this fixture, so TearDown has to unregister it before the
        // fixture is destroyed.
        cEventLoggerInterface::SetInstance(&mTraces);
    }
    void TearDown() override
    {
        mManager.reset();
        // A write ends with the folder's flush, after the file already reads right: the folder is
        // removed, and the next test's traces counted, only once the worker is done with it.
        EXPECT_TRUE(WaitUnderLock([this] { return cJVNetPendingFiles::PendingIn(mFolder.filePath("Data")).empty(); }));
        // Comes after the wait, so that an error traced by a late write still reaches this test's
        // logger.
        cEventLoggerInterface::SetInstance(nullptr);
        cRegistryFixture::TearDown();
    }

    QString FilePath() const { return mFolder.filePath("Data/StageBoxLastShowRecalled.dat"); }
    cLastShowRecalledManager& Make(const QString& path)
    {
        // Assigning alone would build the new manager while the old one is still there, so the old
        // one is released first, as in a restart.
        mManager.reset();
        mManager = std::make_unique<cLastShowRecalledManager>(path);
        return *mManager;
    }
    // Returns a marker when the file cannot be opened, which keeps a missing file apart from an
    // empty one.
    static QByteArray Content(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }

    QTemporaryDir mFolder;
    cRecordingEventLogger mTraces;
    std::unique_ptr<cLastShowRecalledManager> mManager;
};

// The file is read when the manager is made, so each case prepares the path first and then looks
// at the name and the errors traced. A missing file is normal and gives an empty name without an
// error; something that is there but cannot be opened gives an empty name and one error. Only the
// first line counts, even when it is empty. In the UTF-16 case 0xFF and 0xFE are each invalid in
// UTF-8, so each becomes one replacement character.
TEST_F(LastShowRecalledManagerTest, FirstLineOfTheFileIsTheLastRecalledShow)
{
    const struct
    {
        const char* mName;
        const char* mContent; // null: no file; "<folder>": a folder in its place
        const char* mShow;
        const char* mError; // null: none
    } cases[] = {
        {"no file", nullptr, "", nullptr},
        {"one line", "Gig\n", "Gig", nullptr},
        {"no line end", "Gig", "Gig", nullptr},
        {"CR LF", "Gig\r\n", "Gig", nullptr},
        {"second line ignored", "Gig\nOther\n", "Gig", nullptr},
        {"empty first line", "\nOther\n", "", nullptr},
        {"empty file", "", "", nullptr},
        {"UTF-8 name", "Fr\xC3\xBChling\n", "Fr\xC3\xBChling", nullptr},
        // Leading bytes that look like another encoding's mark do not switch the reading.
        {"bytes of a UTF-16 mark", "\xFF\xFEGig\n", "\xEF\xBF\xBD\xEF\xBF\xBDGig", nullptr},
        {"unreadable", "<folder>", "", "Could not open file"},
    };
    ASSERT_TRUE(QDir().mkpath(mFolder.filePath("Data")));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // The case before may have left a file or a folder at this path, and each needs its own
        // way of removal.
        QFile::remove(FilePath());
        QDir(FilePath()).removeRecursively();
        // Cleared before the manager is made, since the errors counted below are traced while it
        // reads the file.
        mTraces.Clear();
        if (c.mContent != nullptr && QByteArray(c.mContent) == "<folder>")
        {
            ASSERT_TRUE(QDir().mkdir(FilePath()));
        }
        else if (c.mContent != nullptr)
        {
            WriteFile(mFolder.filePath("Data"), "StageBoxLastShowRecalled.dat", c.mContent);
        }
        EXPECT_EQ(QString::fromUtf8(c.mShow), Make(FilePath()).GetLastShowRecalled());
        EXPECT_EQ(c.mError != nullptr ? 1u : 0u, mTraces.ErrorCount());
        if (c.mError != nullptr)
        {
            EXPECT_TRUE(mTraces.HasErrorContaining(c.mError));
        }
    }
}

TEST_F(LastShowRecalledManagerTest, WrittenNameReplacesTheFileAndIsReadBackAfterARestart)
{
    cLastShowRecalledManager& manager = Make(FilePath());
    // The data folder is made first.
    manager.WriteLastShowRecalled(QString::fromUtf8("Fr\xC3\xBChling Tour"));
    // Read without waiting, because this call writes before it returns.
    EXPECT_EQ(QByteArray("Fr\xC3\xBChling Tour\n"), Content(FilePath()));
    manager.WriteLastShowRecalled("Gig");
    // The new name is shorter than the old one, so leftovers of the old content would show here.
    EXPECT_EQ(QByteArray("Gig\n"), Content(FilePath()));
    EXPECT_EQ(0u, mTraces.ErrorCount());
    EXPECT_EQ("Gig", Make(FilePath()).GetLastShowRecalled());
}

TEST_F(LastShowRecalledManagerTest, UnwritableFileIsTracedAndTheNameHeldStays)
{
    WriteFile(mFolder.path(), "NotAFolder", "a file");
    // Puts a folder where the file belongs, so the data folder exists but the file itself cannot
    // be written. In the other case the parent path runs through a plain file, so the folder
    // cannot be created.
    ASSERT_TRUE(QDir().mkpath(mFolder.filePath("Data/StageBoxLastShowRecalled.dat")));
    const struct
    {
        const char* mName;
        QString mPath;
        const char* mError;
    } cases[] = {
        {"folder cannot be made", mFolder.filePath("NotAFolder/Data/StageBoxLastShowRecalled.dat"),
         "Could not create directory"},
        {"a folder in the file's place", FilePath(), "Could not write to file"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mName);
        cLastShowRecalledManager& manager = Make(c.mPath);
        // Cleared after the manager is made, because reading a folder as a file traces an error of
        // its own that must not be counted here.
        mTraces.Clear();
        const QString before = manager.GetLastShowRecalled();
        manager.WriteLastShowRecalled("Gig");
        EXPECT_EQ(1u, mTraces.ErrorCount());
        EXPECT_TRUE(mTraces.HasErrorContaining(c.mError));
        // A failed write leaves the old name in memory, so memory and file do not drift apart.
        EXPECT_EQ(before, manager.GetLastShowRecalled());
    }
    EXPECT_EQ(QByteArray("a file"), Content(mFolder.filePath("NotAFolder")));
}
} // namespace

TEST_F(LastShowRecalledManagerTest, ARecalledShowIsKeptWrittenAndPassedOnToEveryOtherShowFileManager)
{
    cLastShowRecalledManager& manager = Make(FilePath());
    cRecordingObject sender("Show File Manager A");
    cRecordingObject other("Show File Manager B");
    cRecordingObject late("Show File Manager C");
    // The sender subscribes just like the other one, so its empty list later shows that a recall
    // is not sent back to where it came from.
    for (cRecordingObject* subscriber : {&sender, &other})
    {
        subscriber->mPassToBase = false;
        ASSERT_TRUE(manager.AddObjectToInformList(0, subscriber->GetHandle(), 0x1004, 0x1000, 0, 0, false));
    }
    late.mPassToBase = false;
    // A recall is one leading byte, the name and a closing NUL: 33 bytes here for a name of 31. It
    // is kept at full length and passed on byte for byte.
    QByteArray recalled(1, '\0');
    recalled += "A show name longer than sixteen";
    recalled += '\0';
    sender.Send(0, manager.GetHandle(), cLastShowRecalledManager::kShowRecalledMethod, recalled);
    DeliverAll();
    EXPECT_EQ(manager.GetLastShowRecalled(), "A show name longer than sixteen");
    EXPECT_TRUE(WaitUnderLock([&] { return Content(FilePath()) == "A show name longer than sixteen\n"; }));
    EXPECT_TRUE(sender.mReceived.empty());
    ASSERT_EQ(other.mReceived.size(), 1u);
    EXPECT_EQ(other.mReceived[0].mData, recalled);
    // A new subscriber of the name hears it cut to 16 bytes and a NUL.
    ASSERT_TRUE(manager.AddObjectToInformList(0, late.GetHandle(), 0x1005, 0x1001, 0, 1, false));
    DeliverAll();
    ASSERT_EQ(late.mReceived.size(), 1u);
    EXPECT_EQ(late.mReceived[0].mData, QByteArray("A show name long") + '\0');
    // A name set directly is kept and written but not passed on; a short message changes nothing.
    sender.Send(0, manager.GetHandle(), cLastShowRecalledManager::kShowNameMethod, QByteArray("Direct\0", 7));
    sender.Send(0, manager.GetHandle(), cLastShowRecalledManager::kShowRecalledMethod, QByteArray());
    DeliverAll();
    EXPECT_EQ(manager.GetLastShowRecalled(), "Direct");
    EXPECT_TRUE(WaitUnderLock([&] { return Content(FilePath()) == "Direct\n"; }));
    // Still the one recall from before: neither the direct name nor the empty message was passed
    // on.
    EXPECT_EQ(other.mReceived.size(), 1u);
}

TEST_F(LastShowRecalledManagerTest, WithNoFileANewSubscriberHearsAnEmptyName)
{
    cLastShowRecalledManager& manager = Make(FilePath());
    cRecordingObject screen("Show File Manager");
    screen.mPassToBase = false;
    ASSERT_TRUE(manager.AddObjectToInformList(0, screen.GetHandle(), 0x1005, 0x1001, 0, 1, false));
    DeliverAll();
    ASSERT_EQ(screen.mReceived.size(), 1u);
    // An empty name has the same size as any other: 16 bytes of name and a NUL, all zero here.
    EXPECT_EQ(screen.mReceived[0].mData, QByteArray(17, '\0'));
}

// A recall's name on a slow disk: the message thread does not wait for the write, the other show
// file managers hear of the recall and a new subscriber is answered while the disk is held, and
// the file, untouched meanwhile, ends with the last name taken.
TEST_F(LastShowRecalledManagerTest, ANameTakenOnASlowDiskIsWrittenByTheWorkerInOrderWithoutHoldingDeliveries)
{
    ASSERT_TRUE(QDir().mkpath(mFolder.filePath("Data")));
    WriteFile(mFolder.filePath("Data"), "StageBoxLastShowRecalled.dat", "Old\n");
    cLastShowRecalledManager& manager = Make(FilePath());
    cHoldGate disk;
    // The hook runs before each write and keeps the worker at the gate until it is opened. It
    // refers to the local gate, so every write that carries the hook must have left it before the
    // test ends.
    manager.SetBeforeWrite([&disk] { disk.Pass(); });
    cRecordingObject sender("Show File Manager A");
    cRecordingObject other("Show File Manager B");
    cRecordingObject late("Show File Manager C");
    for (cRecordingObject* object : {&sender, &other, &late})
    {
        object->mPassToBase = false;
    }
    ASSERT_TRUE(manager.AddObjectToInformList(0, other.GetHandle(), 0x1004, 0x1000, 0, 0, false));
    // The literal's own ending NUL is the fifth byte: a leading zero, three letters and the NUL.
    sender.Send(0, manager.GetHandle(), cLastShowRecalledManager::kShowRecalledMethod, QByteArray("\0Gig", 5));
    sender.Send(0, manager.GetHandle(), cLastShowRecalledManager::kShowNameMethod, QByteArray("Tour\0", 5));
    DeliverAll();
    // One write is held at the gate and the other waits behind it, so the order in which the names
    // were taken is kept.
    ASSERT_TRUE(disk.WaitForHeld(1)) << "written by the file worker";
    EXPECT_EQ(Content(FilePath()), "Old\n") << "not written by the message thread";
    // The name in memory runs ahead of the file, which still reads Old at this point.
    EXPECT_EQ(manager.GetLastShowRecalled(), "Tour");
    {
        // As after a restart of the engine: the first one goes first.
        mManager.reset();
        cLastShowRecalledManager again(FilePath());
        EXPECT_EQ(again.GetLastShowRecalled(), "Tour") << "a manager made again reads the name about to be written";
    }
    cLastShowRecalledManager& restarted = Make(FilePath());
    EXPECT_EQ(restarted.GetLastShowRecalled(), "Tour");
    EXPECT_EQ(other.mReceived.size(), 1u) << "the recall is passed on while the disk is held";
    ASSERT_TRUE(restarted.AddObjectToInformList(0, late.GetHandle(), 0x1005, 0x1001, 0, 1, false));
    DeliverAll();
    ASSERT_EQ(late.mReceived.size(), 1u) << "answered while the disk is held";
    // Four letters and 13 zero bytes make the fixed 17.
    EXPECT_EQ(late.mReceived[0].mData, QByteArray("Tour") + QByteArray(13, '\0'));
    disk.Open();
    // Two names were taken, so two writes pass the gate. Waiting for both also keeps the gate
    // alive until the worker has finished with it.
    EXPECT_TRUE(disk.WaitForLeft(2));
    EXPECT_TRUE(WaitUnderLock([&] { return Content(FilePath()) == "Tour\n"; })) << "the last name taken stays";
    EXPECT_EQ(0u, mTraces.ErrorCount());
}

TEST_F(LastShowRecalledManagerTest, ANameTakenAfterARestartIsWrittenAfterTheNamesTheOldManagerLeftHeld)
{
    ASSERT_TRUE(QDir().mkpath(mFolder.filePath("Data")));
    cLastShowRecalledManager& manager = Make(FilePath());
    cHoldGate disk;
    manager.SetBeforeWrite([&disk] { disk.Pass(); });
    cRecordingObject sender("Show File Manager A");
    sender.mPassToBase = false;
    sender.Send(0, manager.GetHandle(), cLastShowRecalledManager::kShowNameMethod, QByteArray("Tour\0", 5));
    DeliverAll();
    // Makes sure that the old manager's write has started and is stuck before the restart; without
    // this wait the two names might never overlap.
    ASSERT_TRUE(disk.WaitForHeld(1));
    // The engine restarts while the old name waits for the disk; the new manager's name comes later
    // and must be the one the file ends with.
    mManager.reset();
    // The new manager has no hook, so only the older write stops at the gate, and one departure is
    // all there is to wait for below.
    cLastShowRecalledManager& restarted = Make(FilePath());
    sender.Send(0, restarted.GetHandle(), cLastShowRecalledManager::kShowNameMethod, QByteArray("Encore\0", 7));
    DeliverAll();
    EXPECT_EQ(restarted.GetLastShowRecalled(), "Encore");
    disk.Open();
    EXPECT_TRUE(disk.WaitForLeft(1));
    // Waits until nothing is pending rather than until the file reads Encore. The content could
    // match for a moment and then be overwritten; with no write left, what is read next is final.
    EXPECT_TRUE(WaitUnderLock([&] { return cJVNetPendingFiles::Pending(FilePath()) == cJVNetPendingFiles::NOTHING_PENDING; }));
    EXPECT_EQ(Content(FilePath()), "Encore\n") << "the older manager's held write never lands last";
    EXPECT_EQ(0u, mTraces.ErrorCount());
}
