// The user profile manager with its files in a temporary folder: the ten
// files of a first start, reading older and damaged files, the administrator
// reset at every start, and the profile messages.
#include "StageBox/Core/UserProfileManager.h"
#include "JVNet/Core/JVNetPendingFiles.h"
#include "tests/Support/HoldGate.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/PendingFilesWritten.h"
#include "tests/Support/PollLockWait.h"
#include "tests/Support/RecordedMessages.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>
#include <sys/stat.h>
#include <string>

namespace
{
// Each test drives the manager through a folder of its own and compares three views of a profile:
// what the manager holds in memory, what its file says, and what listeners are sent. Start() makes
// the manager again on the same folder, which is how the tests restart it, while Started() also
// waits for the queued file writes and so comes before a direct look at the files. Files are
// written by a worker behind the message thread, so a test either waits for them or holds that
// worker at a gate to look at the time in between. Users count from 0 in calls and messages but
// from 1 in names and files: user 3 is "User 4", kept in "User 004.prof".
class cUserProfileManagerTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        ASSERT_TRUE(mFolder.isValid());
        // Only the path is set; the folder does not exist yet. The first start leaves making it to
        // the manager, and tests that place files beforehand make it themselves.
        mProfiles = mFolder.filePath("UserProfiles");
    }
    void TearDown() override
    {
        // The manager goes before the base fixture takes down what it set up, since the manager
        // was made on top of that.
        mManager.reset();
        cRegistryWithBuilderFixture::TearDown();
    }

    // Replaces the manager, so a reference from an earlier call dangles afterwards; tests that
    // start twice go on through mManager.
    cUserProfileManager& Start()
    {
        cSyscallMessagesPollLocker pollLock;
        // Reset first: assigning the new manager straight over the old one would construct it
        // while the old one still lives, and two managers would share the folder for a moment.
        mManager.reset();
        mManager = std::make_unique<cUserProfileManager>(false, mProfiles);
        return *mManager;
    }
    // Started, with the files it writes on the disk.
    cUserProfileManager& Started()
    {
        cUserProfileManager& users = Start();
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns a reference.
        EXPECT_TRUE(PendingFilesWritten());
        return users;
    }
    QString PathOf(const char* name) const { return mProfiles + "/" + name; }
    static QByteArray ProfileMessage(const cUserProfile& profile)
    {
        cJVNetMessage message;
        cUserProfile::PackJVNetMessage(profile, message);
        // The byte array takes a copy, so the result outlives the local message whose buffer it
        // was read from.
        return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
    }
    // A file that ends in a line feed gives one empty entry after its last line, so 57 lines come
    // back as 58. Callers read entries with value(), which gives an empty string past the end, so
    // a short file fails a comparison and does not crash the test.
    QStringList Lines(const char* name) const
    {
        QFile file(PathOf(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
        return QString::fromLatin1(file.readAll()).split('\n');
    }
    void WriteFile(const char* name, const QStringList& lines) const
    {
        QFile file(PathOf(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
        file.write(lines.join('\n').toLatin1() + "\n");
    }
    // A user profile file with the given version and permission lines.
    static QStringList ProfileLines(int version, const char* name, ULONG hash, int permissionLines, int permission)
    {
        // The order is the file format: version, name, password hash, a flag, comment and scene
        // recall number, then one line per permission. Six lines and 51 permissions make the 57
        // lines of a complete file; fewer permission lines imitate an older one.
        QStringList lines{QString::number(version), name, QString::number(hash), "0", "Stage left", "12"};
        for (int p = 0; p < permissionLines; ++p)
        {
            lines << QString::number(permission);
        }
        return lines;
    }

    QTemporaryDir mFolder;
    QString mProfiles;
    std::unique_ptr<cUserProfileManager> mManager;
};

TEST_F(cUserProfileManagerTest, FirstStartWritesTenOwnerOnlyFilesOfDefaultProfiles)
{
    cUserProfileManager& users = Started();
    QStringList expected{"Admin.prof"};
    for (int n = 2; n <= 10; ++n)
    {
        // The number is padded to three digits, 2 as "002" and 10 as "010", so sorting by name
        // gives the order of the users. Unpadded, "User 10" would sort before "User 2".
        expected << QString("User %1.prof").arg(n, 3, 10, QChar('0'));
    }
    EXPECT_EQ(expected, QDir(mProfiles).entryList(QDir::Files, QDir::Name));
    for (const QString& name : expected)
    {
        // The keyword struct is needed here, because stat is also the name of the function called
        // on the next line.
        struct stat status = {};
        ASSERT_EQ(0, stat(QFile::encodeName(mProfiles + "/" + name).constData(), &status));
        EXPECT_EQ(0600u, status.st_mode & 0777u) << name.toStdString();
    }
    const QStringList admin = Lines("Admin.prof");
    ASSERT_EQ(58, admin.size()) << "57 lines, each ended by a line feed";
    EXPECT_EQ((QStringList{"1", "Admin", QString::number(cUserProfile().GetPasswordHash()), "1", "", "65535"}),
              admin.mid(0, 6));
    // Entries 6 to 56 are the permission lines. The count takes whole entries equal to "1", so 51
    // means that the administrator is granted each of them.
    EXPECT_EQ(51, admin.mid(6, 51).count("1"));
    // The name shown to users is not padded, unlike the file name: index 9 is "User 10" in "User
    // 010.prof".
    EXPECT_EQ("User 10", std::string(users.GetUserProfile(9).GetUserName()));
    EXPECT_EQ("User 2", std::string(users.GetUserProfile(1).GetUserName()));
    EXPECT_EQ(mProfiles + "/User 010.prof", users.GetUserProfileFilePath(9));
}

TEST_F(cUserProfileManagerTest, FilesAreReadAsThePermissionsStoodWhenTheyWereWritten)
{
    QDir().mkpath(mProfiles);
    // Written before permissions 40 to 50 existed: they are granted.
    WriteFile("User 002.prof", ProfileLines(1, "Older", 4242, 40, 0));
    WriteFile("User 003.prof", ProfileLines(1, "Name longer than sixteen", 1, 51, 1));
    // Start() is enough, since only the profiles in memory are looked at and no written file has
    // to be waited for.
    cUserProfileManager& users = Start();
    const cUserProfile older = users.GetUserProfile(1);
    EXPECT_EQ("Older", std::string(older.GetUserName()));
    EXPECT_EQ(4242u, older.GetPasswordHash());
    EXPECT_EQ("Stage left", std::string(older.GetComment()));
    EXPECT_EQ(12, older.GetSceneRecallNumber());
    for (int p = 0; p < nPermissions::NUMBER_OF_PERMISSIONS; ++p)
    {
        // The file had 40 permission lines, all 0. Permissions 0 to 39 are therefore refused as
        // read, and from 40 on, where the file has no line, they are granted.
        EXPECT_EQ(p >= 40, older.HasPermission(nPermissions::eUserPermissions(p))) << p;
    }
    // Names are cut to 16 characters, and "Name longer than" is exactly 16.
    EXPECT_EQ("Name longer than", std::string(users.GetUserProfile(2).GetUserName()));
}

TEST_F(cUserProfileManagerTest, UnreadableFilesAreKeptAsBadAndReplacedByTheDefault)
{
    QDir().mkpath(mProfiles);
    // Version 2 is one this manager does not read; the other files here that are meant to be read
    // carry version 1.
    WriteFile("User 004.prof", ProfileLines(2, "Newer", 99, 51, 0));
    // A folder where the file should be: it cannot be opened as a file.
    ASSERT_TRUE(QDir().mkpath(PathOf("User 005.prof")));
    // The capture spans the start and the wait for the worker, so errors from reading and from the
    // later file work are both in the text.
    std::string errors = CaptureErrors([&] { Started(); });
    EXPECT_TRUE(Contains(errors, "Bad version number 2. User profile file is corrupt")) << errors;
    EXPECT_TRUE(Contains(errors, "Could not open file")) << errors;
    EXPECT_EQ("User 4", std::string(mManager->GetUserProfile(3).GetUserName()));
    EXPECT_EQ("User 5", std::string(mManager->GetUserProfile(4).GetUserName()));
    EXPECT_EQ("2", Lines("User 004.prof.bad").value(0).toStdString()) << "the damaged file is kept";
    // Whatever stood at the path is moved aside, even a folder, which leaves the path free for the
    // regular file checked below.
    EXPECT_TRUE(QFileInfo(PathOf("User 005.prof.bad")).isDir());
    EXPECT_EQ("User 4", Lines("User 004.prof").value(1).toStdString());
    EXPECT_TRUE(QFileInfo(PathOf("User 005.prof")).isFile());
}

TEST_F(cUserProfileManagerTest, AdministratorTakesOnlyHashSceneAndDescriptionAndIsResetAtEveryStart)
{
    cUserProfileManager& users = Started();
    auto recorder = MakeRecorder("Profile Listener");
    // First and last method are the same, so the listener hears of user 0 alone.
    Subscribe(users, kLocalConnection, recorder->GetHandle(), PARAMETER_BASE, PARAMETER_BASE);
    cUserProfile sent;
    // The name, the active flag and the permission are what the administrator must not take; the
    // hash, the scene and the comment set after them are what it must.
    sent.SetUserName("Intruder");
    sent.SetActive(false);
    sent.SetPermission(false, nPermissions::eUserPermissions(0));
    sent.SetPasswordHash(0x1234ABCD);
    sent.SetSceneRecallNumber(7);
    sent.SetComment("Desk");
    cJVNetMessage message;
    cUserProfile::PackJVNetMessage(sent, message);
    const QByteArray data(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
    const auto other = MakeRecorder("Profile Sender");
    const std::string errors =
        CaptureErrors([&] { Deliver(kLocalConnection, other->GetHandle(), users.GetHandle(), PARAMETER_BASE, data); });
    // 305441741 is 0x1234ABCD in decimal, the form in which the hash stands in a file and in which
    // a trace would most likely show it.
    EXPECT_FALSE(Contains(errors, "305441741")) << "no hash is traced";
    const cUserProfile admin = users.GetUserProfile(0);
    EXPECT_EQ("Admin", std::string(admin.GetUserName()));
    EXPECT_TRUE(admin.IsActive());
    EXPECT_TRUE(admin.HasPermission(nPermissions::eUserPermissions(0)));
    EXPECT_EQ(0x1234ABCDu, admin.GetPasswordHash());
    EXPECT_EQ(7, admin.GetSceneRecallNumber());
    EXPECT_EQ("Desk", std::string(admin.GetComment()));
    // The file follows the message later, through the worker, so its third line is polled for and
    // not read once.
    EXPECT_TRUE(WaitUnderLock([&] { return Lines("Admin.prof").value(2) == "305441741"; }));
    EXPECT_EQ(1u, DataOf(TakeParameters(*recorder), PARAMETER_BASE).size());

    // Another user keeps what it is sent, across a restart; the administrator does not.
    cJVNetMessage forUser3;
    cUserProfile::PackJVNetMessage(sent, forUser3);
    // PARAMETER_BASE + 3 addresses user 3. The same profile that the administrator took only in
    // part is taken whole here, name included.
    Deliver(kLocalConnection, other->GetHandle(), users.GetHandle(), PARAMETER_BASE + 3,
            QByteArray(reinterpret_cast<const char*>(forUser3.GetDataBuffer()), forUser3.GetLength()));
    // From here on users refers to a manager that is gone. The restart does not wait for the last
    // write, so the profile has to come back even if its file is not on the disk yet.
    Start();
    EXPECT_EQ(cUserProfile().GetPasswordHash(), mManager->GetUserProfile(0).GetPasswordHash());
    EXPECT_EQ(cUserProfile::kNoSceneRecall, mManager->GetUserProfile(0).GetSceneRecallNumber());
    EXPECT_EQ("Intruder", std::string(mManager->GetUserProfile(3).GetUserName()));
    EXPECT_EQ(0x1234ABCDu, mManager->GetUserProfile(3).GetPasswordHash());
}

TEST_F(cUserProfileManagerTest, BadVersionsAndUnknownUsersAreRefusedAndStoreNothing)
{
    cUserProfileManager& users = Started();
    cUserProfile sent;
    sent.SetUserName("Changed");
    cJVNetMessage message;
    cUserProfile::PackJVNetMessage(sent, message);
    QByteArray data(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
    // The first byte of a packed profile is its version; the rest of the message stays valid, so
    // the version alone causes the refusal.
    data[0] = char(2);
    const QStringList before = Lines("User 002.prof");
    std::string errors = CaptureErrors([&] { Deliver(kLocalConnection, 0, users.GetHandle(), PARAMETER_BASE + 1, data); });
    EXPECT_TRUE(Contains(errors, "Version mismatch 2")) << errors;
    EXPECT_EQ("User 2", std::string(users.GetUserProfile(1).GetUserName()));
    EXPECT_EQ(before, Lines("User 002.prof"));

    errors = CaptureErrors([&] {
        // Ten profiles have the IDs 0 to 9, so 10 is the first one past the end. Reading an
        // unknown ID gives a profile with an empty name, and each of the two calls traces one
        // error.
        EXPECT_FALSE(users.SetUserProfile(sent, 10));
        EXPECT_EQ("", std::string(users.GetUserProfile(12).GetUserName()));
    });
    EXPECT_EQ(2u, CountOf(errors, "Invalid User ID"));
}
// A profile sent on a slow disk: the message thread does not wait for the file, ticks and other
// deliveries go on while it is held, the profile is held at once and by a manager made again on the
// folder (a restart), and the files, untouched meanwhile, end with the last profiles taken, the
// administrator reset behind its write.
TEST_F(cUserProfileManagerTest, AProfileSentOnASlowDiskIsWrittenByTheWorkerWithoutHoldingDeliveries)
{
    // The files of the first start are finished before the gate is put in, so the first write held
    // is the one this test causes.
    cUserProfileManager& users = Started();
    cHoldGate disk;
    users.SetBeforeWrite([&disk] { disk.Pass(); });
    auto listener = MakeRecorder("Profile Listener");
    Subscribe(users, kLocalConnection, listener->GetHandle(), PARAMETER_BASE + 3, PARAMETER_BASE + 3);
    // Drops what the subscription itself brought, so that the count further down covers only the
    // two profiles delivered.
    TakeParameters(*listener);
    cRecordingObject ticker("Slow Disk Ticker", 0, true);
    ticker.mPassToBase = false;
    const QStringList before = Lines("User 004.prof");
    cUserProfile sent;
    sent.SetUserName("Monitors");
    sent.SetPasswordHash(4321);
    cUserProfile admin;
    admin.SetPasswordHash(77);
    const auto other = MakeRecorder("Profile Sender");
    Deliver(kLocalConnection, other->GetHandle(), users.GetHandle(), PARAMETER_BASE + 3, ProfileMessage(sent));
    // Waits until the worker stands in the gate. Without this the checks below could run before
    // the write was under way and would prove nothing about a slow disk.
    ASSERT_TRUE(disk.WaitForHeld(1)) << "written by the file worker";
    Deliver(kLocalConnection, other->GetHandle(), users.GetHandle(), PARAMETER_BASE, ProfileMessage(admin));
    sent.SetUserName("Foldback");
    // The second profile for the same user arrives while the write of the first is held; the file
    // must end with "Foldback", not with "Monitors".
    Deliver(kLocalConnection, other->GetHandle(), users.GetHandle(), PARAMETER_BASE + 3, ProfileMessage(sent));
    EXPECT_EQ(before, Lines("User 004.prof")) << "not written by the message thread";
    EXPECT_EQ("Foldback", std::string(users.GetUserProfile(3).GetUserName()));
    EXPECT_EQ(2u, DataOf(TakeParameters(*listener), PARAMETER_BASE + 3).size()) << "passed on while the disk is held";
    const int ticks = ticker.mTicks;
    Tick();
    EXPECT_GT(ticker.mTicks, ticks) << "ticks go on while the disk is held";

    // The disk still has the old contents here, so the new manager can only know "Foldback" from
    // the writes that are pending.
    Start();
    EXPECT_EQ("Foldback", std::string(mManager->GetUserProfile(3).GetUserName())) << "a restart reads the profile held";
    EXPECT_EQ(4321u, mManager->GetUserProfile(3).GetPasswordHash());
    EXPECT_EQ(cUserProfile().GetPasswordHash(), mManager->GetUserProfile(0).GetPasswordHash()) << "still reset";
    EXPECT_EQ(before, Lines("User 004.prof"));
    disk.Open();
    // Two conditions, because Admin.prof has two writes queued, hash 77 and then the reset.
    // Reading it before nothing is pending could catch the first of them.
    EXPECT_TRUE(WaitUnderLock([&] {
        return Lines("User 004.prof").value(1) == "Foldback" &&
               cJVNetPendingFiles::Pending(PathOf("Admin.prof")) == cJVNetPendingFiles::NOTHING_PENDING;
    }));
    EXPECT_EQ(4321u, Lines("User 004.prof").value(2).toULong());
    EXPECT_EQ(QString::number(cUserProfile().GetPasswordHash()), Lines("Admin.prof").value(2)) << "reset on disk too";
    struct stat status = {};
    ASSERT_EQ(0, stat(QFile::encodeName(PathOf("User 004.prof")).constData(), &status));
    EXPECT_EQ(0600u, status.st_mode & 0777u);
    EXPECT_TRUE(QDir(mProfiles).entryList({"*.saving"}, QDir::Files).isEmpty());
}

// A first start on a slow disk: the manager is made at once and holds its default profiles, ticks and
// deliveries go on, a restart meanwhile reads what the files are about to hold; once the disk lets go
// the ten files are there, owner-only, and the administrator's earlier file is gone.
TEST_F(cUserProfileManagerTest, AFirstStartOnASlowDiskWritesItsFilesOnTheWorkerWithoutHoldingDeliveries)
{
    QDir().mkpath(mProfiles);
    WriteFile("Admin.prof", ProfileLines(1, "Admin", 4242, 51, 1));
    WriteFile("User 004.prof", ProfileLines(2, "Newer", 99, 51, 0));
    cHoldGate disk;
    // A write of an unrelated file occupies the worker, so what the manager queues stays behind
    // it. The file lies outside the profile folder and does not show in the listings below.
    cJVNetPendingFiles::Write(mFolder.filePath("Held by the test"), "held", 0644, [&disk] { disk.Pass(); });
    ASSERT_TRUE(disk.WaitForHeld(1));
    cUserProfileManager& users = Start();
    // These are the two files the test placed: no default has been written and no ".bad" file
    // made, although the manager already exists.
    EXPECT_EQ((QStringList{"Admin.prof", "User 004.prof"}), QDir(mProfiles).entryList(QDir::Files, QDir::Name))
        << "not written nor set aside by the message thread";
    EXPECT_EQ("User 4", std::string(users.GetUserProfile(3).GetUserName()));
    EXPECT_EQ("User 7", std::string(users.GetUserProfile(6).GetUserName()));
    EXPECT_EQ(cUserProfile().GetPasswordHash(), users.GetUserProfile(0).GetPasswordHash());
    auto listener = MakeRecorder("Profile Listener");
    Subscribe(users, kLocalConnection, listener->GetHandle(), PARAMETER_BASE + 7, PARAMETER_BASE + 7);
    TakeParameters(*listener);
    cUserProfile sent;
    sent.SetUserName("Monitors");
    const auto other = MakeRecorder("Profile Sender");
    // User 7's default profile is still queued for "User 008.prof", so this later write has to
    // stay behind it.
    Deliver(kLocalConnection, other->GetHandle(), users.GetHandle(), PARAMETER_BASE + 7, ProfileMessage(sent));
    EXPECT_EQ(1u, DataOf(TakeParameters(*listener), PARAMETER_BASE + 7).size()) << "passed on while the disk is held";
    cRecordingObject ticker("Slow Disk Ticker", 0, true);
    ticker.mPassToBase = false;
    const int ticks = ticker.mTicks;
    Tick();
    EXPECT_GT(ticker.mTicks, ticks) << "ticks go on while the disk is held";
    // The damaged file is still in its place, so this second manager finds it damaged too, yet it
    // may be set aside only once.
    Start();
    EXPECT_EQ("User 7", std::string(mManager->GetUserProfile(6).GetUserName()));
    EXPECT_EQ(cUserProfile().GetPasswordHash(), mManager->GetUserProfile(0).GetPasswordHash());

    disk.Open();
    ASSERT_TRUE(PendingFilesWritten());
    QStringList expected{"Admin.prof"};
    for (int n = 2; n <= 10; ++n)
    {
        expected << QString("User %1.prof").arg(n, 3, 10, QChar('0'));
    }
    QStringList written = expected;
    written << "User 004.prof.bad";
    // The ".bad" name was appended at the end and has to be sorted in, as the folder is listed by
    // name. Eleven files are expected, ten profiles and the one set aside.
    written.sort();
    EXPECT_EQ(written, QDir(mProfiles).entryList(QDir::Files, QDir::Name))
        << "the files written, and the damaged one kept aside";
    for (const QString& name : expected)
    {
        struct stat status = {};
        ASSERT_EQ(0, stat(QFile::encodeName(mProfiles + "/" + name).constData(), &status));
        EXPECT_EQ(0600u, status.st_mode & 0777u) << name.toStdString();
    }
    EXPECT_EQ(QString::number(cUserProfile().GetPasswordHash()), Lines("Admin.prof").value(2)) << "reset on disk too";
    EXPECT_EQ("User 7", Lines("User 007.prof").value(1).toStdString());
    EXPECT_EQ("Monitors", Lines("User 008.prof").value(1).toStdString()) << "the profile sent lands behind the defaults";
    EXPECT_EQ("User 4", Lines("User 004.prof").value(1).toStdString());
    EXPECT_EQ("2", Lines("User 004.prof.bad").value(0).toStdString()) << "the damaged file is kept, once";
}

// A damaged file that cannot be moved aside stays as it was, and the default is kept in memory only.
TEST_F(cUserProfileManagerTest, ADamagedFileThatCannotBeSetAsideIsLeftAsItWas)
{
    QDir().mkpath(mProfiles);
    WriteFile("User 004.prof", ProfileLines(2, "Newer", 99, 51, 0));
    // A folder with a file in it where the damaged file would go.
    ASSERT_TRUE(QDir().mkpath(PathOf("User 004.prof.bad")));
    WriteFile("User 004.prof.bad/kept", QStringList{"x"});
    const std::string errors = CaptureErrors([&] { Started(); });
    EXPECT_TRUE(Contains(errors, "Could not move")) << errors;
    // Two errors are expected: one for the move that failed and one saying that the default was
    // therefore not written.
    EXPECT_TRUE(Contains(errors, "was not replaced by the default")) << errors;
    EXPECT_EQ("User 4", std::string(mManager->GetUserProfile(3).GetUserName()));
    EXPECT_EQ("2", Lines("User 004.prof").value(0).toStdString()) << "the damaged file is not overwritten";
    // What stood in the way of the move is left alone as well.
    EXPECT_TRUE(QFileInfo(PathOf("User 004.prof.bad/kept")).isFile());
}
} // namespace
