// The scene-safes and role components of a show, made from the show file
// manager's table beside the engine box as the editor runs it offline (one
// registry, the syscall thread and its ticks): their files byte for byte, and
// what a recall sends back, skips or refuses.
#include "Common/Discovery.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "StageBox/Core/RoleManager.h"
#include "StageBox/Core/SceneSafeManager.h"
#include "Surface/Core/SceneManagement/SurfaceRoleManager.h"
#include "Surface/Core/SceneManagement/SurfaceSceneSafeManager.h"
#include "Surface/Core/ShowManagement/RoleManagerArchiverRestorer.h"
#include "Surface/Core/ShowManagement/SceneSafesArchiverRestorer.h"
#include "Surface/Core/ShowManagement/ShowArchiverTable.h"
#include "Surface/Core/ShowManagement/ShowFileWriter.h"
#include "Surface/Core/ShowManagement/SurfaceSceneSafesArchiverRestorer.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/Support/HoldGate.h"
#include "tests/Support/OfflineEngineFixture.h"
#include "tests/Support/PollLockWait.h"
#include "tests/Support/RecordingEventLogger.h"
#include "tests/Surface/Core/ShowManagement/ArchiverTestSupport.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Rows of the table, counted from 1.
constexpr int kRoleManagerRow = 15;
// Each family takes six rows in a row, the global set first and then role sets 1 to 5. The
// engine's are rows 21 to 26 and the surface's 27 to 32, so a row's offset from the first one is
// the number of its set.
constexpr int kFirstEngineSafesRow = 21;
constexpr int kFirstSurfaceSafesRow = 27;

// Looks an engine object up by its registry name. The cast gives null when the object has another
// type, so a wrong name or type shows up at the caller. The tests call it with the poll lock held,
// because the object belongs to the running engine.
template <typename tObject>
tObject* Engine(const std::string& name)
{
    return dynamic_cast<tObject*>(nVXBoxTest::FindLocal(name));
}

// A file that cannot be opened and an empty one both come back as no bytes, so the callers compare
// sizes or whole contents and need no separate check that the file exists.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds the file a store is expected to write: two head bytes, then the set through its own
// stream operator. The first head byte is the archiver version that a recall checks; the tests
// overwrite it to have a file refused.
QByteArray SafesFileOf(const cStageBoxSceneSafesOrRecallFilter& safes)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    buffer.write("\x01\x01", 2);
    buffer << safes;
    return buffer.data();
}

// The surface's counterpart of the engine form. Write puts the set's own version byte in front of
// its flags, so a whole file is 2 + 276 = 278 bytes.
QByteArray SurfaceSafesFileOf(const cSurfaceSceneSafesOrRecallFilter& safes)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    buffer.write("\x01\x01", 2);
    safes.Write(buffer);
    return buffer.data();
}

// Runs real archivers against an engine started for each test, and against surface objects that a
// test adds when it needs them. The usual course is to make the rows, wait until they have found
// their targets, archive, wait for completion, change the files or the live state, and restore.
// Live objects are touched under the poll lock, which has to be let go before a wait.
class cSceneSafesAndRoleArchiversTest : public cOfflineEngineFixture
{
protected:
    void SetUp() override
    {
        cOfflineEngineFixture::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so its outcome is
        // checked here before an engine is started on a half-made fixture.
        ASSERT_FALSE(HasFatalFailure());
        // The engine's data beside the show folder, not in it.
        ASSERT_TRUE(StartEngine(mFolder.filePath("Data")));
    }
    void TearDown() override
    {
        {
            // The objects are on the registry that the syscall thread delivers to, so they are
            // removed under the lock. The archivers go first, while the targets they found are
            // still there.
            cSyscallMessagesPollLocker pollLock;
            mArchivers.clear();
            mSurfaceRoles.reset();
            mSurfaceRoleManager.reset();
            mSurfaceSafes.reset();
            mSurfaceProbe.reset();
        }
        // The surface managers were given this storage by reference, so it goes only after they
        // are destroyed.
        mSurfaceStorage.reset();
        mApplication.reset();
        cDiscovery::DeleteInstance();
        cOfflineEngineFixture::TearDown();
    }

    // The component of table row (from 1), made as the show file manager makes it.
    cArchiverRestorerBase* MakeRow(int row)
    {
        // Making a component puts it on the registry, so it is done with message delivery held
        // off. The component looks for its target by messages that arrive later, which is why the
        // tests wait for it to be found before they archive.
        cSyscallMessagesPollLocker pollLock;
        // Rows count from 1 and the table from 0: row 15, the role manager's, is entry 14.
        const sShowArchiverRow& entry = ShowArchiverTable().mRows[row - 1];
        EXPECT_NE(nullptr, entry.mFactory) << entry.mClassName;
        sShowArchiverContext context;
        // The fixture owns the component. The returned pointer stays good while more rows are
        // added, since a growing vector moves the owning pointers and not the objects, and it ends
        // when mArchivers is cleared.
        mArchivers.emplace_back(entry.mFactory(context));
        return mArchivers.back().get();
    }
    // Complete means ended, not stored: an archiver whose target refused, sent a damaged status or
    // fell silent also completes, without a file. The tests therefore look at the files and traces
    // afterwards.
    bool WaitForArchives()
    {
        return WaitUnderLock([&] {
            for (const auto& archiver : mArchivers)
            {
                if (!archiver->GetArchiveComplete())
                {
                    return false;
                }
            }
            return true;
        });
    }
    // Only starts the stores. The targets' answers come as messages once the lock is let go, so a
    // call of WaitForArchives has to follow before a file is read.
    void ArchiveAll()
    {
        cSyscallMessagesPollLocker pollLock;
        for (const auto& archiver : mArchivers)
        {
            archiver->Archive(QDir(ShowFolder()));
        }
    }
    // Starts every recall under one lock, then lets the lock go so that what they sent can be
    // delivered. Callers must not hold the lock here.
    void RestoreAll()
    {
        {
            cSyscallMessagesPollLocker pollLock;
            for (const auto& archiver : mArchivers)
            {
                archiver->Restore(QDir(ShowFolder()), 4);
            }
        }
        // The recalls are not asked for a completion flag. An empty message buffer is taken as the
        // sign that the targets have received what was sent to them.
        ASSERT_TRUE(WaitUnderLock([] { return SyscallGetNumberOfMessagesInBuffer() == 0; }));
    }
    QString ShowFolder() const { return mFolder.filePath("Show"); }
    // The surface's global safe manager and its role manager with the five role sets, on this registry.
    void MakeSurfaceSafes()
    {
        // Made before the managers, which are constructed with a reference to it.
        mSurfaceStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SRAM"), 8192, false, true);
        cSyscallMessagesPollLocker pollLock;
        mSurfaceSafes =
            std::make_unique<cSurfaceSceneSafeManager>(cSurfaceSceneSafeManager::kGlobalName, *mSurfaceStorage);
        mSurfaceRoleManager = std::make_unique<cSurfaceRoleManager>(nullptr, *mSurfaceStorage);
    }
    // Global set for 0, role set 1 to 5.
    cSurfaceSceneSafeManager& SurfaceSafes(int set) const
    {
        // Set 2, for example, asks the role manager for index 1, the same number as in its file
        // SurfaceRoleSceneSafes1.dat. MakeSurfaceSafes has to come first, since both pointers are
        // null until then.
        return set == 0 ? *mSurfaceSafes : *mSurfaceRoleManager->GetRoleSafeManager(UBYTE(set - 1));
    }
    cSurfaceSceneSafesArchiverRestorer* MakeSurfaceRow(int row)
    {
        auto* archiver = dynamic_cast<cSurfaceSceneSafesArchiverRestorer*>(MakeRow(row));
        // A failed EXPECT does not stop the test and a helper that returns a value cannot use
        // ASSERT, so the callers check the pointer again before they use it.
        EXPECT_NE(nullptr, archiver) << row;
        return archiver;
    }
    // Counts over the whole log, not since the last call. A test that expects one new trace takes
    // the count before the step and compares it with the count after.
    size_t ErrorsWith(const std::string& text) const
    {
        const std::vector<std::string> errors = mLog.Errors();
        return size_t(std::count_if(errors.begin(), errors.end(),
                                    [&](const std::string& e) { return e.find(text) != std::string::npos; }));
    }

    // Kept in the order of making, which is also the order in which ArchiveAll and RestoreAll go
    // through them.
    std::vector<std::unique_ptr<cArchiverRestorerBase>> mArchivers;
    // Stands in for the surface's role manager, with scripted answers and a record of what was
    // sent to it. Tests that leave it null run without such an object.
    std::unique_ptr<nArchiverTest::cProbeTarget> mSurfaceRoles;
    // Declared ahead of the two managers that refer to it, so that member destruction, which runs
    // backwards, would also take it after them.
    std::unique_ptr<cNonVolatileStorageManager> mSurfaceStorage;
    std::unique_ptr<cSurfaceSceneSafeManager> mSurfaceSafes;
    std::unique_ptr<cSurfaceRoleManager> mSurfaceRoleManager;
    std::unique_ptr<nArchiverTest::cProbeTarget> mSurfaceProbe;
};

TEST_F(cSceneSafesAndRoleArchiversTest, EngineSafesAreStoredByteForByteAndRecalledFileByFile)
{
    std::vector<cStageBoxSceneSafesArchiverRestorer*> archivers;
    for (int row = kFirstEngineSafesRow; row < kFirstEngineSafesRow + 6; ++row)
    {
        archivers.push_back(dynamic_cast<cStageBoxSceneSafesArchiverRestorer*>(MakeRow(row)));
        ASSERT_NE(nullptr, archivers.back());
    }
    // An archive asked for before the targets are found would have nobody to ask for a status.
    ASSERT_TRUE(WaitUnderLock([&] {
        return std::all_of(archivers.begin(), archivers.end(), [](auto* a) { return a->IsTargetFound(); });
    }));
    // Entry i here belongs to entry i of the file list below. The role sets count from 1 in the
    // object names and from 0 in the file names: "Role Scene Safe Manager 3" is stored in
    // StageBoxRoleSceneSafes2.dat.
    const std::vector<std::string> targets = {"Scene safe manager",        "Role Scene Safe Manager 1",
                                              "Role Scene Safe Manager 2", "Role Scene Safe Manager 3",
                                              "Role Scene Safe Manager 4", "Role Scene Safe Manager 5"};
    const QStringList files = {"StageBoxSceneSafes.dat",     "StageBoxRoleSceneSafes0.dat",
                               "StageBoxRoleSceneSafes1.dat", "StageBoxRoleSceneSafes2.dat",
                               "StageBoxRoleSceneSafes3.dat", "StageBoxRoleSceneSafes4.dat"};
    std::vector<cStageBoxSceneSafesOrRecallFilter> stored(targets.size());
    {
        cSyscallMessagesPollLocker pollLock;
        for (size_t i = 0; i < targets.size(); ++i)
        {
            cSceneSafeManager* safes = Engine<cSceneSafeManager>(targets[i]);
            ASSERT_NE(nullptr, safes) << targets[i];
            // Each set different: input i all safe.
            safes->SetInputChannelAllSceneSafe(UBYTE(10 + i), true);
            // The state at the time of the store, kept for comparison with the file and later with
            // the recalled set. As each set has a different input safe, two files swapped between
            // targets would not compare equal.
            stored[i] = safes->GetSceneSafes();
        }
    }
    ArchiveAll();
    ASSERT_TRUE(WaitForArchives());
    for (size_t i = 0; i < targets.size(); ++i)
    {
        const QByteArray bytes = FileBytes(ShowFolder() + "/SceneSafes/" + files[int(i)]);
        // The size includes the two head bytes. It is checked apart from the contents so that a
        // short or missing file is told by its size, where the comparison below says only that it
        // differs.
        EXPECT_EQ(76912, bytes.size()) << targets[i];
        EXPECT_TRUE(bytes == SafesFileOf(stored[i])) << targets[i];
    }

    // Everything cleared on the engine, then a recall of a show without role file 2 and with a damaged role file 4.
    ASSERT_TRUE(QFile::remove(ShowFolder() + "/SceneSafes/StageBoxRoleSceneSafes2.dat"));
    {
        QFile damaged(ShowFolder() + "/SceneSafes/StageBoxRoleSceneSafes4.dat");
        ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
        // ReadWrite does not truncate and starts at position 0, so this replaces the first head
        // byte, 1 by 2, and leaves the length and the rest of the file alone.
        damaged.putChar(char(2));
    }
    {
        cSyscallMessagesPollLocker pollLock;
        for (const std::string& target : targets)
        {
            // Without this the sets would still equal the stored ones, and a recall that did
            // nothing would pass.
            Engine<cSceneSafeManager>(target)->GetSceneSafes().Reset();
        }
    }
    RestoreAll();
    cSyscallMessagesPollLocker pollLock;
    for (size_t i = 0; i < targets.size(); ++i)
    {
        const cStageBoxSceneSafesOrRecallFilter& now = Engine<cSceneSafeManager>(targets[i])->GetSceneSafes();
        // Entry 3 is role set 3, whose file was removed, and entry 5 is role set 5, whose file now
        // has version 2. The others must come back although these two fail.
        const bool restored = i != 3 && i != 5;
        EXPECT_EQ(restored, now == stored[i]) << targets[i];
        // Looks at the one flag that was set, input 10 + i. For the two sets not recalled it has
        // to be false, which shows that they stayed cleared.
        EXPECT_EQ(restored, now.GetInputSceneSafeRecallFilter(UBYTE(10 + i)).mFlags[0]) << targets[i];
    }
    const std::vector<std::string> errors = mLog.Errors();
    // Exactly one, from the damaged file: the removed file must not be reported as one of a wrong
    // version.
    EXPECT_EQ(1, std::count_if(errors.begin(), errors.end(), [](const std::string& e) {
                  return e.find("Invalid StageBox Global Scene Safes Version: 2") != std::string::npos;
              }));
}

// While the show files' disk worker is held inside the safes file's write, the store is not complete
// and the message thread goes on; it completes once the file is in place.
TEST_F(cSceneSafesAndRoleArchiversTest, ASafesStoreOnASlowDiskEndsOnlyOnceItsFileIsInPlace)
{
    auto* archiver = dynamic_cast<cStageBoxSceneSafesArchiverRestorer*>(MakeRow(kFirstEngineSafesRow));
    ASSERT_NE(nullptr, archiver);
    ASSERT_TRUE(WaitUnderLock([&] { return archiver->IsTargetFound(); }));
    cHoldGate disk;
    // The hook runs on the disk worker ahead of each job, so the closed gate stops the worker
    // before the safes file is written.
    nShowFileWriter::SetBeforeEachJob([&] { disk.Pass(); });
    ArchiveAll();
    // Makes sure the store has got as far as the disk. Without it the checks below could pass
    // merely because the target had not answered yet.
    ASSERT_TRUE(disk.WaitForHeld(1));
    // A message through the syscall thread and back while the disk is held.
    EXPECT_TRUE(WaitUnderLock([] { return SyscallGetNumberOfMessagesInBuffer() == 0; }));
    {
        cSyscallMessagesPollLocker pollLock;
        EXPECT_FALSE(archiver->GetArchiveComplete());
    }
    EXPECT_FALSE(QFileInfo::exists(ShowFolder() + "/SceneSafes/StageBoxSceneSafes.dat"));
    disk.Open();
    EXPECT_TRUE(WaitForArchives());
    // The hook refers to the gate on this test's stack, so it is taken out before the gate goes.
    nShowFileWriter::SetBeforeEachJob(nullptr);
    EXPECT_EQ(76912, FileBytes(ShowFolder() + "/SceneSafes/StageBoxSceneSafes.dat").size());
}

TEST_F(cSceneSafesAndRoleArchiversTest, ShortOrDamagedSafesFilesLeaveTheTargetAsItWas)
{
    auto* archiver = dynamic_cast<cStageBoxSceneSafesArchiverRestorer*>(MakeRow(kFirstEngineSafesRow));
    ASSERT_NE(nullptr, archiver);
    ASSERT_TRUE(WaitUnderLock([&] { return archiver->IsTargetFound(); }));
    ArchiveAll();
    ASSERT_TRUE(WaitForArchives());
    const QString path = ShowFolder() + "/SceneSafes/StageBoxSceneSafes.dat";
    const QByteArray whole = FileBytes(path);
    ASSERT_EQ(76912, whole.size());
    QByteArray badEnd = whole;
    // The length stays 76912, so a check of the size alone would let this one through; the recall
    // has to notice the wrong last byte.
    badEnd[badEnd.size() - 1] = char(0);
    // One byte is less than the two head bytes, and 40000 bytes end in the middle of the set.
    // Together with the bad end they damage the file at its start, middle and end.
    const std::vector<QByteArray> damaged = {whole.left(1), whole.left(40000), badEnd};
    for (const QByteArray& bytes : damaged)
    {
        SCOPED_TRACE(bytes.size());
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
        }
        cStageBoxSceneSafesOrRecallFilter before;
        {
            cSyscallMessagesPollLocker pollLock;
            cSceneSafeManager* safes = Engine<cSceneSafeManager>("Scene safe manager");
            // The file was stored before this flag was set, so the live set differs from it and
            // even a partly applied file would show in the comparison.
            safes->SetDCAChannelAllSafe(2, true);
            before = safes->GetSceneSafes();
        }
        const size_t traced = mLog.Errors().size();
        RestoreAll();
        cSyscallMessagesPollLocker pollLock;
        EXPECT_TRUE(Engine<cSceneSafeManager>("Scene safe manager")->GetSceneSafes() == before);
        // Any new trace will do here, since the damaged files need not be reported in the same
        // words. The point is that a refusal is not silent.
        EXPECT_GT(mLog.Errors().size(), traced);
    }
}

TEST_F(cSceneSafesAndRoleArchiversTest, RoleProfilesAreStoredAsStatusFilesAndTheSurfaceIsRecalledFirst)
{
    {
        cSyscallMessagesPollLocker pollLock;
        mSurfaceRoles = std::make_unique<nArchiverTest::cProbeTarget>("Surface Role Manager");
        // The length is given because the status is bytes and not text. They reappear as the
        // decimal numbers "1,3," in the surface's status file.
        mSurfaceRoles->Script(M_ALL_GET_CURRENT_STORE, nArchiverTest::cProbeTarget::ANSWER, QByteArray("\x01\x03", 2));
    }
    auto* archiver = dynamic_cast<cRoleManagerArchiverRestorer*>(MakeRow(kRoleManagerRow));
    ASSERT_NE(nullptr, archiver);
    ASSERT_TRUE(WaitUnderLock([&] { return archiver->IsEngineFound() && archiver->IsSurfaceFound(); }));
    {
        cSyscallMessagesPollLocker pollLock;
        // A role profile as a message: start scene, end scene and name. PARAMETER_BASE + 2
        // addresses profile 2, the third of five, so the file has untouched profiles on both sides
        // of it.
        cJVNetMessage profile;
        profile.AppendDataBufferUWORD(3);
        profile.AppendDataBufferUWORD(30);
        profile.AppendDataBufferString("Band");
        profile.mMethod = PARAMETER_BASE + 2;
        profile.mConnectionId = kLocalConnection;
        profile.mDestination = Engine<cRoleManager>("Role Manager")->GetHandle();
        profile.mSource = kNoHandle;
        SyscallSendMessage(profile);
    }
    ASSERT_TRUE(WaitUnderLock([] { return SyscallGetNumberOfMessagesInBuffer() == 0; }));
    ArchiveAll();
    ASSERT_TRUE(WaitForArchives());
    const QString folder = ShowFolder() + "/RoleManager/";
    // An untouched profile, each byte in decimal: start scene 0,0, end scene 1,243, which is 1 *
    // 256 + 243 = 499, and the closing zero of an empty name.
    const QString fresh = "0,0,1,243,0,";
    // The changed profile stands third: 0,3 and 0,30 are its scenes 3 and 30, and 66,97,110,100,0
    // is "Band" with its closing zero.
    QString engineLine = "1," + fresh + fresh + "0,3,0,30,66,97,110,100,0," + fresh + fresh;
    // The profiles fill 1 + 10 + 9 + 10 = 30 numbers, and the stored status has 66, so 36 zeros
    // are added at the end. Each number is followed by a comma, which is why commas can be
    // counted.
    while (engineLine.count(',') < 66)
    {
        engineLine += "0,";
    }
    EXPECT_EQ(QString("1\n%1\n").arg(engineLine).toLatin1(), FileBytes(folder + STAGEBOX_ROLE_MANAGER_FILE_NAME));
    EXPECT_EQ(QByteArray("1\n1,3,\n"), FileBytes(folder + SURFACE_ROLE_MANAGER_FILE_NAME));

    // A show with only the engine's file: the engine gets its profiles, the surface nothing.
    ASSERT_TRUE(QFile::remove(folder + SURFACE_ROLE_MANAGER_FILE_NAME));
    {
        QFile file(folder + STAGEBOX_ROLE_MANAGER_FILE_NAME);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
        // The status holds only two profiles here, an untouched one and one with scenes 7 to 8
        // named "FOH" (70,79,72).
        QString line = "1,0,0,1,243,0,0,7,0,8,70,79,72,0,";
        file.write(QString("1\n%1\n").arg(line).toLatin1());
    }
    // Short of the five profiles: refused by the role manager, which keeps its own.
    RestoreAll();
    {
        cSyscallMessagesPollLocker pollLock;
        // Profile 2 still starts at scene 3, so the short status was refused as a whole and its
        // two good profiles were not applied either.
        EXPECT_EQ(3, Engine<cRoleManager>("Role Manager")->GetRoleProfile(2).mStartScene);
        EXPECT_TRUE(mSurfaceRoles->Sent(M_ALL_SET_CURRENT_STORE).empty());
    }
    {
        QFile file(folder + STAGEBOX_ROLE_MANAGER_FILE_NAME);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
        // Five whole profiles in 29 numbers, without the zeros that fill up a stored status. That
        // is enough for a recall.
        QString line = "1,0,0,1,243,0,0,7,0,8,70,79,72,0,0,0,1,243,0,0,0,1,243,0,0,0,1,243,0,";
        file.write(QString("1\n%1\n").arg(line).toLatin1());
    }
    RestoreAll();
    cSyscallMessagesPollLocker pollLock;
    const sRoleProfile restored = Engine<cRoleManager>("Role Manager")->GetRoleProfile(1);
    EXPECT_EQ(7, restored.mStartScene);
    EXPECT_EQ(8, restored.mEndScene);
    EXPECT_EQ(std::string("FOH"), restored.mRoleName);
    // "Band" is gone: a recall replaces all the profiles and does not merge them with the present
    // ones.
    EXPECT_EQ(0, Engine<cRoleManager>("Role Manager")->GetRoleProfile(2).mStartScene);
    EXPECT_TRUE(mSurfaceRoles->Sent(M_ALL_SET_CURRENT_STORE).empty());
}

TEST_F(cSceneSafesAndRoleArchiversTest, WithoutTheSurfaceRoleManagerAShowHasNoRoleFiles)
{
    auto* archiver = dynamic_cast<cRoleManagerArchiverRestorer*>(MakeRow(kRoleManagerRow));
    ASSERT_NE(nullptr, archiver);
    // No surface role manager in this process: the second find does not succeed.
    ASSERT_TRUE(WaitUnderLock([&] { return archiver->IsEngineFound(); }));
    ArchiveAll();
    ASSERT_TRUE(WaitForArchives());
    // The engine's half was there to be stored, but the two files are written together or not at
    // all, and not even their folder is made.
    EXPECT_FALSE(QDir(ShowFolder() + "/RoleManager").exists());
    const std::vector<std::string> errors = mLog.Errors();
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                            [](const std::string& e) { return e.find("Seek Failed / Incomplete.") != std::string::npos; }));
}

TEST_F(cSceneSafesAndRoleArchiversTest, SurfaceSafesAreStoredByteForByteAndRecalledFileByFile)
{
    MakeSurfaceSafes();
    std::vector<cSurfaceSceneSafesArchiverRestorer*> archivers;
    for (int row = kFirstSurfaceSafesRow; row < kFirstSurfaceSafesRow + 6; ++row)
    {
        archivers.push_back(MakeSurfaceRow(row));
        ASSERT_NE(nullptr, archivers.back());
    }
    ASSERT_TRUE(WaitUnderLock([&] {
        return std::all_of(archivers.begin(), archivers.end(), [](auto* a) { return a->IsTargetFound(); });
    }));
    const QStringList files = {"SurfaceSceneSafes.dat",     "SurfaceRoleSceneSafes0.dat",
                               "SurfaceRoleSceneSafes1.dat", "SurfaceRoleSceneSafes2.dat",
                               "SurfaceRoleSceneSafes3.dat", "SurfaceRoleSceneSafes4.dat"};
    std::vector<cSurfaceSceneSafesOrRecallFilter> stored(files.size());
    {
        cSyscallMessagesPollLocker pollLock;
        for (int set = 0; set < 6; ++set)
        {
            // Each set different: strip 3 + set all safe.
            SurfaceSafes(set).SetMIDIStripAllSafe(UBYTE(3 + set), true);
            // Read back after the change, so that the comparison covers what the manager made of
            // it and not only the strip that was set.
            stored[size_t(set)] = SurfaceSafes(set).GetSafes();
        }
    }
    ArchiveAll();
    ASSERT_TRUE(WaitForArchives());
    for (int set = 0; set < 6; ++set)
    {
        const QByteArray bytes = FileBytes(ShowFolder() + "/SceneSafes/" + files[set]);
        // Two head bytes and the 276 bytes that the set writes for itself.
        EXPECT_EQ(2 + 276, bytes.size()) << set;
        EXPECT_TRUE(bytes == SurfaceSafesFileOf(stored[size_t(set)])) << set;
        // Strip 3 + set: its two flags at 28 + 2 * strip, after the two head bytes and the set's version.
        EXPECT_EQ(char(1), bytes.at(2 + 1 + 28 + 2 * (3 + set))) << set;
        // The archiver keeps a copy of what it stored, and that copy has to agree with the file.
        EXPECT_TRUE(archivers[size_t(set)]->GetKeptSafes() == stored[size_t(set)]) << set;
    }

    // Every set cleared, then a recall without role file 1 and with a wrong archiver version in role file 3.
    ASSERT_TRUE(QFile::remove(ShowFolder() + "/SceneSafes/SurfaceRoleSceneSafes1.dat"));
    {
        QFile damaged(ShowFolder() + "/SceneSafes/SurfaceRoleSceneSafes3.dat");
        ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
        damaged.putChar(char(2));
    }
    {
        cSyscallMessagesPollLocker pollLock;
        for (int set = 0; set < 6; ++set)
        {
            SurfaceSafes(set).SetMIDIStripAllSafe(UBYTE(3 + set), false);
            // The strip was the only thing set, so each set must now be empty. Otherwise the
            // comparison after the recall could succeed on leftovers.
            ASSERT_FALSE(SurfaceSafes(set).GetSafes().AreAnyFiltersSet()) << set;
        }
    }
    RestoreAll();
    {
        cSyscallMessagesPollLocker pollLock;
        for (int set = 0; set < 6; ++set)
        {
            // Set 2 is the one whose file, number 1, was removed, and set 4 the one whose file,
            // number 3, has the wrong version.
            const bool restored = set != 2 && set != 4;
            EXPECT_EQ(restored, SurfaceSafes(set).GetSafes() == stored[size_t(set)]) << set;
            // The manager works out the strip's all-safe flag from what it was sent.
            EXPECT_EQ(restored, SurfaceSafes(set).IsMIDIStripAllSafe(UBYTE(3 + set))) << set;
        }
    }
    EXPECT_EQ(1u, ErrorsWith("Invalid Surface Global Scene Safes Version: 2"));
}

TEST_F(cSceneSafesAndRoleArchiversTest, ShortOrDamagedSurfaceSafesFilesLeaveTheManagerAsItWas)
{
    MakeSurfaceSafes();
    auto* archiver = MakeSurfaceRow(kFirstSurfaceSafesRow + 2); // role set 2
    ASSERT_NE(nullptr, archiver);
    ASSERT_TRUE(WaitUnderLock([&] { return archiver->IsTargetFound(); }));
    ArchiveAll();
    ASSERT_TRUE(WaitForArchives());
    const QString path = ShowFolder() + "/SceneSafes/SurfaceRoleSceneSafes1.dat";
    const QByteArray whole = FileBytes(path);
    ASSERT_EQ(278, whole.size());
    struct sCase
    {
        const char* what;
        QByteArray bytes;
        const char* trace;
    };
    // The cases go through the file from its start. Fewer than two bytes give no whole head; 2 and
    // 277 bytes have a head but not a whole set; the byte at index 2 is the set's own version; the
    // first byte is the archiver's. The trace tells which of these checks refused the file.
    const std::vector<sCase> cases = {
        {"empty", QByteArray(), "truncated scene safes file"},
        {"one byte", whole.left(1), "truncated scene safes file"},
        {"only the head", whole.left(2), "are not whole"},
        {"one byte short", whole.left(277), "are not whole"},
        {"an unknown set version", whole.left(2) + QByteArray(1, '\x07') + whole.mid(3), "are not whole"},
        {"archiver version 0", QByteArray(1, '\0') + whole.mid(1), "Invalid Surface Global Scene Safes Version: 0"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(c.bytes);
        }
        cSurfaceSceneSafesOrRecallFilter before;
        cSurfaceSceneSafesOrRecallFilter kept;
        {
            cSyscallMessagesPollLocker pollLock;
            // Set after the store, so the manager differs from the file and an applied recall
            // would be seen.
            SurfaceSafes(2).SetMIDIStripAllSafe(17, true);
            before = SurfaceSafes(2).GetSafes();
            // The archiver's own copy is from the store. A refused file must not replace it any
            // more than the manager's set.
            kept = archiver->GetKeptSafes();
        }
        const size_t traced = ErrorsWith(c.trace);
        RestoreAll();
        cSyscallMessagesPollLocker pollLock;
        EXPECT_TRUE(SurfaceSafes(2).GetSafes() == before);
        EXPECT_TRUE(archiver->GetKeptSafes() == kept);
        // Several cases share a trace text and the log goes on from case to case, so one more than
        // before is expected and not a fixed count.
        EXPECT_EQ(traced + 1, ErrorsWith(c.trace));
    }
}

// Shows stored before the file form hold the bare flags after the two head bytes.
TEST_F(cSceneSafesAndRoleArchiversTest, AnEarlierSurfaceSafesFileIsRecalledAndStoredAgainInTheFileForm)
{
    MakeSurfaceSafes();
    auto* archiver = MakeSurfaceRow(kFirstSurfaceSafesRow + 2); // role set 2
    ASSERT_NE(nullptr, archiver);
    ASSERT_TRUE(WaitUnderLock([&] { return archiver->IsTargetFound(); }));
    cSurfaceSceneSafesOrRecallFilter earlier;
    // Three flags in different parts of the set, first and second ones mixed, so that a recall
    // reading the old form from a wrong offset would not give an equal set.
    earlier.mSurfaceSettings.mFlags[0] = true;
    earlier.mMIDIStrips[17].mFlags[1] = true;
    earlier.mSoftRotaries.mFlags[1] = true;
    cJVNetMessage bare;
    ASSERT_TRUE(earlier.PackIntoMessage(bare));
    const QString path = ShowFolder() + "/SceneSafes/SurfaceRoleSceneSafes1.dat";
    // Nothing has been archived yet in this test, so the folder a store would have made is made
    // here.
    ASSERT_TRUE(QDir().mkpath(ShowFolder() + "/SceneSafes"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("\x01\x01", 2);
        file.write(reinterpret_cast<const char*>(bare.GetDataBuffer()), bare.GetLength());
    }
    // Two head bytes and 274 bytes of bare flags. That is two less than the 278 of the file form,
    // and it is no damaged file.
    ASSERT_EQ(276, FileBytes(path).size());
    RestoreAll();
    {
        cSyscallMessagesPollLocker pollLock;
        EXPECT_TRUE(SurfaceSafes(2).GetSafes() == earlier);
    }
    // The old form has to be read without a complaint, not recovered after one.
    EXPECT_EQ(0u, ErrorsWith("scene safes"));

    ArchiveAll();
    ASSERT_TRUE(WaitForArchives());
    const QByteArray stored = FileBytes(path);
    // The next store writes the present form whatever the recalled file looked like, so the file
    // grows from 276 to 278 bytes with the same flags.
    EXPECT_EQ(278, stored.size());
    EXPECT_TRUE(stored == SurfaceSafesFileOf(earlier));
}

TEST_F(cSceneSafesAndRoleArchiversTest, ADamagedOrRefusedSurfaceStatusWritesNoFile)
{
    struct sCase
    {
        const char* what;
        nArchiverTest::cProbeTarget::eAnswer answer;
        QByteArray status;
        const char* trace;
    };
    // Three bytes are far too few for the flags, and 276 are two more than the 274 that
    // PackIntoMessage makes of a set. A refusal brings no status at all and has its own trace.
    const std::vector<sCase> cases = {
        {"short status", nArchiverTest::cProbeTarget::ANSWER, QByteArray("\x01\x01\x01", 3), "is damaged"},
        {"status too long", nArchiverTest::cProbeTarget::ANSWER, QByteArray(276, '\x01'), "is damaged"},
        {"refused", nArchiverTest::cProbeTarget::REFUSE, QByteArray(), "Archive Failure"},
    };
    {
        cSyscallMessagesPollLocker pollLock;
        // Takes the name of the real global safe manager, so that the table's own row finds it.
        // This test does not call MakeSurfaceSafes, which would make a second object of that name.
        mSurfaceProbe = std::make_unique<nArchiverTest::cProbeTarget>("Surface Scene Safe Manager");
    }
    auto* archiver = MakeSurfaceRow(kFirstSurfaceSafesRow);
    ASSERT_NE(nullptr, archiver);
    ASSERT_TRUE(WaitUnderLock([&] { return archiver->IsTargetFound(); }));
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        mSurfaceProbe->Script(M_ALL_GET_CURRENT_STORE, c.answer, c.status);
        const size_t traced = ErrorsWith(c.trace);
        ArchiveAll();
        // The store has to end even though it failed; an archiver left waiting would hold up the
        // whole show.
        ASSERT_TRUE(WaitForArchives());
        EXPECT_FALSE(QFile::exists(ShowFolder() + "/SceneSafes/SurfaceSceneSafes.dat"));
        EXPECT_EQ(traced + 1, ErrorsWith(c.trace));
        cSyscallMessagesPollLocker pollLock;
        // A status that was not stored is not kept either, so the archiver's copy stays empty
        // through all the cases.
        EXPECT_FALSE(archiver->GetKeptSafes().AreAnyFiltersSet());
    }
}
// The engine archiver waits for all nine messages, the surface one for its only one: a target that stops
// answering is left out of the show after the time-out, each with its own trace, and no file is written.
TEST_F(cSceneSafesAndRoleArchiversTest, ASilentTargetIsLeftOutOfTheShowAfterTheTimeOut)
{
    // Held by the test and not by the fixture, so TearDown does not remove it and the end of the
    // test has to.
    std::unique_ptr<nArchiverTest::cProbeTarget> engineProbe;
    cStageBoxSceneSafesArchiverRestorer* engine = nullptr;
    cSurfaceSceneSafesArchiverRestorer* surface = nullptr;
    {
        cSyscallMessagesPollLocker pollLock;
        engineProbe = std::make_unique<nArchiverTest::cProbeTarget>("Probe Engine Safes");
        mSurfaceProbe = std::make_unique<nArchiverTest::cProbeTarget>("Probe Surface Safes");
        // Only the version byte comes; the parts never follow.
        engineProbe->Script(M_ALL_GET_CURRENT_STORE, nArchiverTest::cProbeTarget::ANSWER, QByteArray(1, '\x01'));
        mSurfaceProbe->Script(M_ALL_GET_CURRENT_STORE, nArchiverTest::cProbeTarget::SILENT);
        // Made directly and not from the table, because the target here is a probe with a name of
        // its own. The three names are the archiver's, its target's and its file's; the first two
        // appear in the trace.
        auto engineArchiver = std::make_unique<cStageBoxSceneSafesArchiverRestorer>(
            "Test Engine Safes Archiver", "Probe Engine Safes", "EngineSafes.dat");
        auto surfaceArchiver = std::make_unique<cSurfaceSceneSafesArchiverRestorer>(
            "Test Surface Safes Archiver", "Probe Surface Safes", "SurfaceSafes.dat");
        engine = engineArchiver.get();
        surface = surfaceArchiver.get();
        // Handed to the fixture so that ArchiveAll and WaitForArchives cover them. The raw
        // pointers taken above remain good.
        mArchivers.push_back(std::move(engineArchiver));
        mArchivers.push_back(std::move(surfaceArchiver));
    }
    ASSERT_TRUE(WaitUnderLock([&] { return engine->IsTargetFound() && surface->IsTargetFound(); }));
    ArchiveAll();
    ASSERT_TRUE(WaitForArchives());
    // "No whole status" is the engine's wording, since a part of the answer did come; the
    // surface's target sent nothing, and its trace says so.
    EXPECT_EQ(1u, ErrorsWith("Test Engine Safes Archiver: no whole status from \"Probe Engine Safes\" within 250 "
                             "ticks; left out of the show"));
    EXPECT_EQ(1u, ErrorsWith("Test Surface Safes Archiver: no status from \"Probe Surface Safes\" within 250 "
                             "ticks; left out of the show"));
    EXPECT_FALSE(QFile::exists(ShowFolder() + "/SceneSafes/EngineSafes.dat"));
    EXPECT_FALSE(QFile::exists(ShowFolder() + "/SceneSafes/SurfaceSafes.dat"));
    cSyscallMessagesPollLocker pollLock;
    // The archivers go before the probe they found. Both are removed here because the probe,
    // declared before the lock, would otherwise be destroyed at the end of the test after the lock
    // was let go.
    mArchivers.clear();
    engineProbe.reset();
}
} // namespace
