// Both sides' scenes in a show, through the show file manager's own rows,
// beside the engine as the editor runs it offline and the surface's real scene
// manager and intermediate: a store leaves one gzip'd tar of one member per
// scene that GNU tar lists, a recall hands every scene back to its manager in
// order and consumes the files, and damaged or missing archives end the recall
// with the failed flag, the scenes after them untouched. Runs in a child with a
// data home of its own (ShowTestMain.cpp), so the engine's scenes folder is fresh.
#include "Common/Misc/FileLocations.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/QRMSceneStorageManager.h"
#include "Common/SceneNumber.h"
#include "Common/StageBox/StageBoxScene.h"
#include "Common/Surface/SceneManagement/StageBoxSceneManagerIntermediateData.h"
#include "Common/Surface/SceneManagement/SurfaceSceneManagerIntermediateData.h"
#include "Common/ArchiveManager.h"
#include "Surface/Core/SceneManagement/QRMSurfaceSceneManager.h"
#include "Surface/Core/SceneManagement/SceneManagerIntermediate.h"
#include "Surface/Core/ShowManagement/SceneArchiveFile.h"
#include "Surface/Core/ShowManagement/SceneArchiverRestorer.h"
#include "Surface/Core/ShowManagement/SceneCompressionHelper.h"
#include "Surface/Core/ShowManagement/SceneMiscArchiverRestorer.h"
#include "tests/Support/PendingFilesWritten.h"
#include "Surface/Core/ShowManagement/ShowArchiverTable.h"
#include "tests/Support/HoldGate.h"
#include "tests/Support/OfflineEngineFixture.h"
#include "tests/Surface/Core/ShowManagement/ShowTestSupport.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cstring>
#include <memory>
#include <string>

namespace
{
// Row numbers count from one, so a lookup in the archiver table subtracts one: row 36 is
// mRows[35]. If a row is inserted ahead of these in the table, the constants have to move with it.
constexpr int kSurfaceScenesRow = 36;
constexpr int kEngineScenesRow = 37;
constexpr int kSceneMiscellanyRow = 38;

// Grants every permission and reports every preference as off, so a refusal in these tests comes
// from the state of the scene clients and not from the user's role.
class cAllowingSurface : public cSceneManagerIntermediateEnvironment
{
public:
    bool GetCurrentUserPermission(nPermissions::eUserPermissions) const override { return true; }
    void NotifyPermissionBlocked() override {}
    bool GetPreference(ePreference) const override { return false; }
    void ControlBlocked() override {}
    sRoleProfile GetCurrentRoleProfile() const override { return sRoleProfile(); }
};

// Builds one scene record: a two-byte length, high byte first, then the name, a zero byte and the
// status bytes. The length leaves out its own two bytes, so "Input Channel 0" with 40 status bytes
// gives 15 + 1 + 40 = 56, stored as 0x00 0x38.
QByteArray Record(const QByteArray& name, const QByteArray& status)
{
    const int length = name.size() + 1 + status.size();
    return QByteArray(1, char(length >> 8)) + QByteArray(1, char(length & 0xFF)) + name + QByteArray(1, '\0') +
           status;
}

// Copies the scene's data into a byte array so that two scenes compare by content and length, and
// a mismatch is printed by the test framework.
QByteArray DataBytes(const cSceneData& data)
{
    return QByteArray(reinterpret_cast<const char*>(data.GetData()), int(data.GetLength()));
}

// The scene file form of a scene.
template <typename tScene>
QByteArray FileOf(tScene scene)
{
    // The scene is streamed into memory with the same operator that a file device would get, so
    // the result can be written out as a scene file or altered byte by byte first.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    buffer << scene;
    return buffer.data();
}

// Builds a scene whose data depends on the record count alone, never on the name, so a test can
// rebuild the expected data with an empty name. Record i has 40 + i status bytes of value i, which
// makes every record differ in length and content. Two records give 58 + 59 = 117 bytes; zero
// records give a header marked as having no data.
template <typename tScene>
tScene MakeScene(const QByteArray& name, int records)
{
    tScene scene;
    scene.mHeader.mName = name;
    scene.mHeader.mDescription = "stored with the show";
    scene.mHeader.mHasData = records > 0;
    scene.mHeader.mCrossFadeTime = UWORD(records * 3);
    QByteArray data;
    for (int i = 0; i < records; ++i)
    {
        data += Record("Input Channel " + QByteArray::number(i), QByteArray(40 + i, char(i)));
    }
    // The length has to be set before the copy, because the copy writes straight into the scene's
    // own storage.
    scene.mSceneData.SetLength(ULONG(data.size()));
    std::memcpy(scene.mSceneData.GetData(), data.constData(), size_t(data.size()));
    return scene;
}

// Sets up both sides with six known scenes each, then the surface's scene manager, the
// intermediate and the two scene archivers. Objects that take part in messaging are made, used and
// destroyed under the poll lock. Archive and Restore merely start work, so the helpers start it
// under the lock, release it, and then wait for the completion flags.
class cSceneArchiversTest : public cOfflineEngineFixture
{
protected:
    void SetUp() override
    {
        cOfflineEngineFixture::SetUp();
        // Both folders are emptied because the tests of one process share the scenes directory;
        // scenes or cue lists left by an earlier test would otherwise turn up in this one.
        QDir(cFileLocations::ScenesDirectory()).removeRecursively();
        QDir(ShowFolder()).removeRecursively();
        // The engine's scenes, written where its scene store keeps them before it starts.
        cQRMSceneStorageManager engineStore(cQRMSceneStorageManager::STAGEBOX_SCENES);
        for (UWORD scene = 0; scene < 6; ++scene)
        {
            // Engine scene n gets 3 + n records, where surface scene n gets 2 + n, so data that
            // ended up on the wrong side would not compare equal.
            cStageBoxScene stored = MakeScene<cStageBoxScene>("Engine " + QByteArray::number(scene), 3 + scene);
            engineStore.SaveScene(scene, stored);
        }
        ASSERT_TRUE(StartEngine());
        mSurfaceStore = std::make_unique<cQRMSceneStorageManager>(cQRMSceneStorageManager::SURFACE_SCENES);
        for (UWORD scene = 0; scene < 6; ++scene)
        {
            cSurfaceScene stored = MakeScene<cSurfaceScene>("Surface " + QByteArray::number(scene), 2 + scene);
            mSurfaceStore->SaveScene(scene, stored);
        }
        {
            // The lock spans the whole construction, so the manager, the recording objects and the
            // intermediate are all in place before messages are delivered between them.
            cSyscallMessagesPollLocker pollLock;
            mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("Surface SRAM"), 0x100000, false,
                                                                    true);
            // The manager receives a plain pointer to the store, which the fixture goes on owning;
            // the store therefore has to live longer than the manager.
            mSurfaceManager = std::make_unique<cQRMSurfaceSceneManager>(cQRMSurfaceSceneManager::kName, nullptr,
                                                                        mSurfaceStore.get());
            mPreferences = std::make_unique<cRecordingObject>("Preferences Manager", 23);
            mSceneSelect = std::make_unique<cRecordingObject>("Surface Scene Select", 11);
            mIntermediate = std::make_unique<cSceneManagerIntermediate>(*mStorage, &mEnvironment,
                                                                        cFileLocations::ScenesDirectory(), "");
            // The archivers reach the intermediate through this static pointer, not through the
            // context given to their factory, so one call serves both rows.
            cSceneArchiverRestorer::SetSceneManagerIntermediate(mIntermediate.get());
            mSurfaceArchiver = MakeRow(kSurfaceScenesRow);
            mEngineArchiver = MakeRow(kEngineScenesRow);
        }
        // Both clients must have found their managers and be idle before a test begins, since a
        // client that is still busy refuses the first request and the store or recall ends as
        // failed.
        ASSERT_TRUE(WaitUnderLock([this] { return ClientsIdle(); }));
    }
    void TearDown() override
    {
        {
            // Teardown runs from the users to the used: the archivers go first, then the static
            // pointer is cleared, and then the intermediate it pointed to is destroyed. Clearing
            // it later would leave it dangling for a moment.
            cSyscallMessagesPollLocker pollLock;
            mSurfaceArchiver.reset();
            mEngineArchiver.reset();
            cSceneArchiverRestorer::SetSceneManagerIntermediate(nullptr);
            mIntermediate.reset();
            mSceneSelect.reset();
            mPreferences.reset();
            mSurfaceManager.reset();
            mStorage.reset();
        }
        cOfflineEngineFixture::TearDown();
        // The surface store goes last, after the manager that points to it and after the base
        // fixture's own teardown.
        mSurfaceStore.reset();
    }

    // Makes an archiver the way the show file manager's table does, through the row's factory.
    // Missing factories and unexpected types are recorded with EXPECT, as ASSERT cannot be used in
    // a function that returns a value; the caller then gets a null pointer.
    static std::unique_ptr<cSceneArchiverRestorer> MakeRow(int row)
    {
        const sShowArchiverRow& entry = ShowArchiverTable().mRows[row - 1];
        EXPECT_NE(nullptr, entry.mFactory) << entry.mClassName;
        cArchiverRestorerBase* made = entry.mFactory != nullptr ? entry.mFactory(sShowArchiverContext()) : nullptr;
        auto* archiver = dynamic_cast<cSceneArchiverRestorer*>(made);
        EXPECT_NE(nullptr, archiver) << entry.mClassName;
        return std::unique_ptr<cSceneArchiverRestorer>(archiver);
    }

    // Tells whether both clients have found their managers and have no request under way. It reads
    // state that the syscall thread changes, so it is to be called with the poll lock held, as
    // WaitUnderLock does.
    bool ClientsIdle() const
    {
        return mIntermediate->EngineData().IsSceneManagerFound() && mIntermediate->SurfaceData().IsSceneManagerFound() &&
               mIntermediate->EngineData().GetState() == cSceneManagerIntermediateData::STATE_IDLE &&
               mIntermediate->SurfaceData().GetState() == cSceneManagerIntermediateData::STATE_IDLE;
    }
    QString ShowFolder() const { return mFolder.filePath("Temp/Show"); }
    QString ScenesFolder() const { return ShowFolder() + "/Scenes"; }

    // Starts both archivers under one lock and waits until both report completion. True means
    // finished, not succeeded: a store that failed also completes, so callers check HasFailed and
    // HasWriteFailed themselves. The long timeout allows for 501 scene archives on each side.
    bool Store()
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mSurfaceArchiver->Archive(QDir(ShowFolder()));
            mEngineArchiver->Archive(QDir(ShowFolder()));
        }
        return WaitUnderLock(
            [this] { return mSurfaceArchiver->GetArchiveComplete() && mEngineArchiver->GetArchiveComplete(); },
            std::chrono::seconds(120));
    }
    // Starts the given archivers on a show folder and waits for them to complete. As with Store, a
    // failed recall also returns true.
    bool Recall(const std::vector<cSceneArchiverRestorer*>& archivers, const QString& folder)
    {
        {
            cSyscallMessagesPollLocker pollLock;
            for (cSceneArchiverRestorer* archiver : archivers)
            {
                archiver->Restore(QDir(folder), 4);
            }
        }
        return WaitUnderLock([&] {
            for (cSceneArchiverRestorer* archiver : archivers)
            {
                if (!archiver->GetRestoreComplete())
                {
                    return false;
                }
            }
            // Completion of the archivers is not enough: the clients must be idle as well, or the
            // next request a test makes could be refused as busy.
            return ClientsIdle();
        });
    }

    // A surface show folder of the given scenes: scene n named "Show n" with n % 4 records.
    void WriteSurfaceShow(const QString& scenesFolder)
    {
        // Writes 501 archives. Files are numbered one above their scene, so scenes 0 to 499 become
        // 001 to 500, and n = -2 wraps to scene 65534, which becomes file 65535. The value -1 is
        // skipped, as it would give a file numbered 65536.
        QDir().mkpath(scenesFolder);
        for (int n = -2; n < 500; ++n)
        {
            if (n == -1)
            {
                continue;
            }
            const UWORD scene = UWORD(n);
            // The scene is widened before one is added so the sum cannot wrap. The width of three
            // is a minimum: scene 0 gives 001, while 65535 keeps its five digits.
            const QString file = scenesFolder + QString("/SurfaceScene%1.dat").arg(ULONG(scene) + 1, 3, 10, QChar('0'));
            // The mask keeps the record count from going negative: -2 & 3 is 2, whereas -2 % 4
            // would be -2. Every fourth scene has no records, so headers without data are covered
            // too.
            nShowTest::WriteFile(file, FileOf(MakeScene<cSurfaceScene>("Show " + QByteArray::number(n), n & 3)));
            ASSERT_TRUE(cArchiveManager::ArchiveFile(file, cArchiveManager::COMPRESSION_GZIP));
            // The loose scene file is removed so that the folder holds archives alone; a recall
            // also accepts a loose file, which would hide a broken archive.
            QFile::remove(file);
        }
    }

    cAllowingSurface mEnvironment;
    std::unique_ptr<cQRMSceneStorageManager> mSurfaceStore;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cQRMSurfaceSceneManager> mSurfaceManager;
    // Besides standing in for the preferences manager, this object is the sender of the messages
    // that the tests post to other objects.
    std::unique_ptr<cRecordingObject> mPreferences;
    std::unique_ptr<cRecordingObject> mSceneSelect;
    std::unique_ptr<cSceneManagerIntermediate> mIntermediate;
    std::unique_ptr<cSceneArchiverRestorer> mSurfaceArchiver;
    std::unique_ptr<cSceneArchiverRestorer> mEngineArchiver;
};

// Follows a whole round trip: store both sides, check the archives with an outside tar, delete the
// surface's scenes, recall, and compare what came back with freshly built scenes.
TEST_F(cSceneArchiversTest, AStoreKeepsEverySceneAsOneMemberArchiveAndARecallBringsThemBack)
{
    ASSERT_TRUE(Store());
    EXPECT_FALSE(mSurfaceArchiver->HasFailed());
    EXPECT_FALSE(mEngineArchiver->HasFailed());
    EXPECT_FALSE(mSurfaceArchiver->HasWriteFailed());
    EXPECT_FALSE(mEngineArchiver->HasWriteFailed());
    // The count is the 500 numbered scenes plus the one stored under 65535.
    EXPECT_EQ(501, mEngineArchiver->GetArchiveProgress());
    EXPECT_EQ(501, mSurfaceArchiver->GetProgressTotal());

    const QStringList archives = QDir(ScenesFolder()).entryList(QDir::Files);
    // Two sides with 501 archives each.
    EXPECT_EQ(1002, archives.size());
    EXPECT_TRUE(QDir(ScenesFolder()).entryList({"*.dat"}, QDir::Files).isEmpty()) << "no scene file is left";
    for (const char* side : {"StageBox", "Surface"})
    {
        // Samples the first number, a padded one, the last of the regular run and the one that is
        // wider than the padding.
        for (const char* number : {"001", "042", "500", "65535"})
        {
            const QString name = QString("%1Scene%2").arg(side, number);
            ASSERT_TRUE(archives.contains(name + ".tar.gz")) << qUtf8Printable(name);
            QByteArray listing;
            // In tar's verbose listing the first character of a line gives the entry type, with a
            // dash for a regular file, and the line ends with the member's name. One line
            // therefore means one member.
            ASSERT_EQ(0, nShowTest::Tar({"-tzvf", name + ".tar.gz"}, ScenesFolder(), &listing));
            const QList<QByteArray> lines = listing.trimmed().split('\n');
            ASSERT_EQ(1, lines.size()) << listing.constData();
            EXPECT_TRUE(lines[0].startsWith('-')) << "a regular file: " << listing.constData();
            EXPECT_TRUE(lines[0].endsWith(" " + (name + ".dat").toUtf8())) << listing.constData();
        }
    }
    // tar reads back the bytes the engine's manager holds for scene 2.
    ASSERT_EQ(0, nShowTest::Tar({"-xzf", "StageBoxScene003.tar.gz"}, ScenesFolder()));
    // File 003 holds scene 2, and the fixture gave engine scene n 3 + n records, hence five here.
    cStageBoxScene expected = MakeScene<cStageBoxScene>("Engine 2", 5);
    cStageBoxScene unpacked;
    QFile third(ScenesFolder() + "/StageBoxScene003.dat");
    ASSERT_TRUE(third.open(QIODevice::ReadOnly));
    ASSERT_TRUE(nSceneArchiveFile::ReadScene(third, unpacked));
    third.close();
    // The unpacked file is taken away again, so the recall below starts from the folder just as
    // the store left it.
    QFile::remove(third.fileName());
    EXPECT_EQ(expected.mHeader.mName, unpacked.mHeader.mName);
    EXPECT_EQ(DataBytes(expected.mSceneData), DataBytes(unpacked.mSceneData));

    // The live scenes change; a recall puts the show's back, in order, and consumes its files.
    for (UWORD scene = 0; scene < 6; ++scene)
    {
        // With the scenes gone from the store, a successful load after the recall can come from
        // nothing but the show.
        mSurfaceStore->DeleteScene(scene);
    }
    ASSERT_TRUE(Recall({mSurfaceArchiver.get(), mEngineArchiver.get()}, ShowFolder()));
    EXPECT_FALSE(mSurfaceArchiver->HasFailed());
    EXPECT_FALSE(mEngineArchiver->HasFailed());
    EXPECT_EQ(501, mSurfaceArchiver->GetRestoreProgress());
    EXPECT_EQ(501, mEngineArchiver->GetRestoreProgress());
    EXPECT_TRUE(QDir(ScenesFolder()).entryList(QDir::Files).isEmpty());
    for (UWORD scene = 0; scene < 6; ++scene)
    {
        cSurfaceScene surface;
        ASSERT_TRUE(mSurfaceStore->LoadScene(scene, surface)) << scene;
        EXPECT_EQ(DataBytes(MakeScene<cSurfaceScene>("", 2 + scene).mSceneData), DataBytes(surface.mSceneData));
        EXPECT_EQ("Surface " + QByteArray::number(scene), surface.mHeader.mName);
    }
    {
        cSyscallMessagesPollLocker pollLock;
        for (UWORD scene = 0; scene < 6; ++scene)
        {
            EXPECT_EQ("Engine " + QByteArray::number(scene), mIntermediate->EngineData().GetSceneName(scene));
        }
        // The client already knows the scene names, but the data of an engine scene has to be
        // requested. The answer arrives later, so the test waits for idle before it reads the
        // received scene; scene 4 has 3 + 4 = 7 records.
        ASSERT_TRUE(mIntermediate->PostGetStageBoxScene(4));
    }
    ASSERT_TRUE(WaitUnderLock([this] { return ClientsIdle(); }));
    cSyscallMessagesPollLocker pollLock;
    EXPECT_EQ(DataBytes(MakeScene<cStageBoxScene>("", 7).mSceneData),
              DataBytes(mIntermediate->EngineData().GetReceivedScene().mSceneData));
}

// A slow disk holds back only the scenes' own answers: while the surface store's disk worker is
// held inside its first write, the syscall thread goes on delivering messages and ticks; the
// first scene is not answered until it is on the disk, and the recall ends once the disk lets go.
TEST_F(cSceneArchiversTest, ARecallOnASlowDiskKeepsTicksAndDeliveriesGoingAndAnswersEachSceneOnceDurable)
{
    WriteSurfaceShow(ScenesFolder());
    cHoldGate disk;
    // The hook is set after the fixture saved its six scenes, so the first write it holds belongs
    // to the recall. Pass blocks the disk worker until the gate is opened.
    mSurfaceStore->SetBeforeWrite([&](UWORD) { disk.Pass(); });
    std::unique_ptr<cRecordingObject> ticker;
    int ticksBefore = 0;
    {
        cSyscallMessagesPollLocker pollLock;
        ticker = std::make_unique<cRecordingObject>("Slow Disk Ticker", 0, true);
        mSurfaceArchiver->Restore(QDir(ShowFolder()), 4);
    }
    // From here on one write is known to be stuck, so the checks that follow do not depend on
    // timing.
    ASSERT_TRUE(disk.WaitForHeld(1));
    {
        cSyscallMessagesPollLocker pollLock;
        // The baseline is taken while the disk is already held, so the five further ticks and the
        // three messages can only have happened during the hold.
        ticksBefore = ticker->mTicks;
        for (int i = 0; i < 3; ++i)
        {
            mPreferences->Send(kLocalConnection, ticker->GetHandle(), 0x300);
        }
    }
    EXPECT_TRUE(WaitUnderLock([&] { return ticker->mReceived.size() == 3 && ticker->mTicks >= ticksBefore + 5; },
                              std::chrono::seconds(5)))
        << "the syscall thread is free while the disk is held";
    {
        cSyscallMessagesPollLocker pollLock;
        EXPECT_FALSE(mSurfaceArchiver->GetRestoreComplete());
        EXPECT_EQ(0, mSurfaceArchiver->GetRestoreProgress()) << "the first scene waits for its disk";
        // The first scenes wait for their answers together, and more may follow them.
        EXPECT_EQ(cSceneManagerIntermediateData::STATE_SETTING_SCENE_AND_DATA, mIntermediate->SurfaceData().GetState());
        EXPECT_TRUE(mIntermediate->SurfaceData().MayUploadAnother());
    }
    {
        // The old scene is still the file: the new one is not written yet.
        QFile first(mSurfaceStore->GetFolder() + "Scene 1.dat");
        // The file is read directly and not through the store, to see what is really on the disk.
        // Scene 0 lives in "Scene 1.dat", and its name starts after two leading bytes, so mid(2,
        // 9) yields "Surface 0".
        ASSERT_TRUE(first.open(QIODevice::ReadOnly));
        EXPECT_EQ(QByteArray("Surface 0"), first.readAll().mid(2, 9));
    }
    disk.Open();
    // Waits for the clients as well as the archiver, since several uploads can be outstanding at
    // the same time.
    ASSERT_TRUE(WaitUnderLock([this] { return mSurfaceArchiver->GetRestoreComplete() && ClientsIdle(); }));
    {
        cSyscallMessagesPollLocker pollLock;
        EXPECT_FALSE(mSurfaceArchiver->HasFailed());
        EXPECT_EQ(501, mSurfaceArchiver->GetRestoreProgress());
        ticker.reset();
    }
    // What the answers said is on the disk: a store of the folder's own reads it back.
    cQRMSceneStorageManager fresh(cQRMSceneStorageManager::SURFACE_SCENES, mSurfaceStore->GetFolder());
    for (UWORD scene : {UWORD(0), UWORD(3), UWORD(499)})
    {
        cSurfaceScene back;
        ASSERT_TRUE(fresh.LoadScene(scene, back)) << scene;
        EXPECT_EQ("Show " + QByteArray::number(scene), back.mHeader.mName);
    }
}

// Copy and paste on a slow disk: while the surface store's disk worker is held inside the copy's
// write, the syscall thread goes on delivering messages and ticks, the paste reads the copy it has
// not yet written, and both files are in place once the disk lets go.
TEST_F(cSceneArchiversTest, ACopyAndPasteOnASlowDiskKeepTicksAndDeliveriesGoing)
{
    cHoldGate disk;
    mSurfaceStore->SetBeforeWrite([&](UWORD) { disk.Pass(); });
    // Reads the name straight from the scene's file, bypassing the store, which can answer from a
    // write that has not reached the disk. A missing file gives an empty name.
    const auto nameIn = [this](UWORD scene) {
        QFile file(mSurfaceStore->GetSceneFilePath(scene));
        return file.open(QIODevice::ReadOnly) ? file.readAll().mid(2, 9) : QByteArray();
    };
    std::unique_ptr<cRecordingObject> ticker;
    {
        cSyscallMessagesPollLocker pollLock;
        ticker = std::make_unique<cRecordingObject>("Slow Disk Ticker", 0, true);
        const UWORD manager = mSurfaceManager->GetHandle();
        // Both messages are sent under one lock, so the paste is queued right behind the copy and
        // is handled while the copy's write is still held. Scene 4 is copied and pasted over scene
        // 1.
        mPreferences->Send(kLocalConnection, manager, cQRMSurfaceSceneManager::M_COPY_SCENE, Word(4) + Bytes({0}));
        mPreferences->Send(kLocalConnection, manager, cQRMSurfaceSceneManager::M_PASTE_SCENE, Word(1) + Bytes({0}));
    }
    ASSERT_TRUE(disk.WaitForHeld(1));
    int ticksBefore = 0;
    {
        cSyscallMessagesPollLocker pollLock;
        ticksBefore = ticker->mTicks;
        for (int i = 0; i < 3; ++i)
        {
            mPreferences->Send(kLocalConnection, ticker->GetHandle(), 0x300);
        }
    }
    EXPECT_TRUE(WaitUnderLock([&] { return ticker->mReceived.size() == 3 && ticker->mTicks >= ticksBefore + 5; },
                              std::chrono::seconds(5)))
        << "the syscall thread is free while the disk is held";
    // No file for the copy buffer exists yet, so a paste that read from the disk would find
    // nothing.
    EXPECT_FALSE(QFileInfo::exists(mSurfaceStore->GetSceneFilePath(sSceneNumber::COPY_BUFFER)));
    EXPECT_EQ(QByteArray("Surface 1"), nameIn(1)) << "the paste is not written by the syscall thread";
    disk.Open();
    // Both files carry the name of scene 4: the copy buffer from the copy, and scene 1 from the
    // paste that took its content from the pending copy.
    EXPECT_TRUE(WaitUnderLock([&] { return nameIn(1) == "Surface 4" && nameIn(sSceneNumber::COPY_BUFFER) == "Surface 4"; }))
        << "both in place once the disk lets go";
    cSyscallMessagesPollLocker pollLock;
    ticker.reset();
    // The hook captured the local gate by reference, so it is cleared before the gate goes out of
    // scope.
    mSurfaceStore->SetBeforeWrite(nullptr);
}

// Every case gets a new, complete show in which scene 42's file alone is altered. A recall that
// fails there must keep scenes 0 to 41 as recalled and leave 42 and 43 alone; there is no rollback
// of what was already set.
TEST_F(cSceneArchiversTest, ABadOrMissingSceneEndsTheRecallWithTheScenesAfterItUntouched)
{
    struct sCase
    {
        const char* mWhat;
        // Done to scene 42's archive (SurfaceScene043.tar.gz) in the scenes folder.
        std::function<void(const QString& scenes)> mBreak;
        // True if the altered file still counts as valid, in which case the recall is expected to
        // finish with all 501 scenes and without the failed flag.
        bool mRestoresAll;
    };
    const QString member = "SurfaceScene043.dat";
    // Replaces scene 42's archive with one made by tar from the given bytes, under the member name
    // the recall expects, plus any extra members. The loose files are deleted afterwards, so the
    // recall finds the new archive and nothing beside it.
    const auto repack = [&](const QString& scenes, const QByteArray& bytes, const QStringList& extra) {
        QFile::remove(scenes + "/SurfaceScene043.tar.gz");
        nShowTest::WriteFile(scenes + "/" + member, bytes);
        for (const QString& name : extra)
        {
            nShowTest::WriteFile(scenes + "/" + name, "x");
        }
        ASSERT_EQ(0, nShowTest::Tar(QStringList{"-czf", "SurfaceScene043.tar.gz", member} + extra, scenes));
        QFile::remove(scenes + "/" + member);
        for (const QString& name : extra)
        {
            QFile::remove(scenes + "/" + name);
        }
    };
    // The same bytes that WriteSurfaceShow gives scene 42, as 42 & 3 is 2. Each case thus differs
    // from a good show in one respect alone.
    const QByteArray good = FileOf(MakeScene<cSurfaceScene>("Show 42", 2));
    const sCase cases[] = {
        {"archive missing", [](const QString& s) { QFile::remove(s + "/SurfaceScene043.tar.gz"); }, false},
        {"a second member", [&](const QString& s) { repack(s, good, {"Notes.txt"}); }, false},
        {"a member of another name",
         [&](const QString& s) {
             // The archive keeps its right name and its content is a valid scene; the wrong member
             // name is all that is left to object to.
             QFile::remove(s + "/SurfaceScene043.tar.gz");
             nShowTest::WriteFile(s + "/SurfaceScene044.dat", good);
             ASSERT_EQ(0, nShowTest::Tar({"-czf", "SurfaceScene043.tar.gz", "SurfaceScene044.dat"}, s));
             QFile::remove(s + "/SurfaceScene044.dat");
         },
         false},
        {"a declared length of 450,001",
         [&](const QString& s) {
             QByteArray bytes = good;
             // Finds the four-byte length field by counting back from the end: one closing byte,
             // 117 bytes of data for two records, then the field itself, so it starts 122 bytes
             // before the end. The bytes 00 06 DD D1, high byte first, are 450,001, far more than
             // the file holds.
             const int at = bytes.size() - 1 - int(DataBytes(MakeScene<cSurfaceScene>("", 2).mSceneData).size()) - 4;
             bytes[at] = 0;
             bytes[at + 1] = char(0x06);
             bytes[at + 2] = char(0xDD);
             bytes[at + 3] = char(0xD1);
             repack(s, bytes, {});
         },
         false},
        {"data past the declared length", [&](const QString& s) { repack(s, good + "more", {}); }, false},
        {"a plain scene file", [&](const QString& s) {
             // An uncompressed scene file in place of the archive is a valid form, so this case
             // must go through to the end.
             QFile::remove(s + "/SurfaceScene043.tar.gz");
             nShowTest::WriteFile(s + "/" + member, good);
         },
         true},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        // What the surface held before: scene 42 and 43 must stay unless the show holds them whole.
        cSurfaceScene before = MakeScene<cSurfaceScene>("Held before", 1);
        // Scene 42 is the altered one and 43 the first behind it. Both get a recognisable name, so
        // it shows whether the recall wrote to either.
        mSurfaceStore->SaveScene(42, before);
        mSurfaceStore->SaveScene(43, before);
        // A show folder whose own path holds ".dat": only the file's suffix is ever replaced.
        const QString show = mFolder.filePath("Old.dat.shows/Show");
        // A failed recall leaves the files it did not reach, so the folder is cleared before the
        // next case writes its own.
        QDir(show).removeRecursively();
        WriteSurfaceShow(show + "/Scenes");
        c.mBreak(show + "/Scenes");
        // Without this, an error logged by an earlier case would satisfy the log check of the
        // present one.
        mLog.Clear();
        ASSERT_TRUE(Recall({mSurfaceArchiver.get()}, show));
        // The same archiver serves all the cases, and the last one expects no failure after a run
        // of failures, so starting a recall has to reset the flag.
        EXPECT_EQ(!c.mRestoresAll, mSurfaceArchiver->HasFailed());
        cSurfaceScene scene;
        ASSERT_TRUE(mSurfaceStore->LoadScene(41, scene));
        EXPECT_EQ(QByteArray("Show 41"), scene.mHeader.mName);
        for (UWORD kept : {UWORD(42), UWORD(43)})
        {
            ASSERT_TRUE(mSurfaceStore->LoadScene(kept, scene));
            EXPECT_EQ(c.mRestoresAll ? "Show " + QByteArray::number(kept) : QByteArray("Held before"),
                      scene.mHeader.mName)
                << kept;
        }
        if (c.mRestoresAll)
        {
            EXPECT_EQ(501, mSurfaceArchiver->GetRestoreProgress());
            continue;
        }
        // Scenes 0 to 41 make 42 answers. The count also shows the order: the scene kept under
        // 65535 is not recalled ahead of the numbered ones.
        EXPECT_EQ(42, mSurfaceArchiver->GetRestoreProgress())
            << "scenes 0 to 41 set and answered, the 43rd file missing";
        EXPECT_TRUE(mLog.HasErrorContaining("Set Scenes Failed"));
    }

    // A show with no scenes of the side at all (made elsewhere, or older) leaves them as they are.
    cSurfaceScene before = MakeScene<cSurfaceScene>("Held before", 1);
    mSurfaceStore->SaveScene(0, before);
    const QString empty = mFolder.filePath("No scenes/Show");
    // The scenes folder exists but is empty. That counts as a show without this side's scenes and
    // not as a failure, unlike a single gap in an otherwise filled folder.
    QDir().mkpath(empty + "/Scenes");
    ASSERT_TRUE(Recall({mSurfaceArchiver.get()}, empty));
    EXPECT_FALSE(mSurfaceArchiver->HasFailed());
    cSurfaceScene scene;
    ASSERT_TRUE(mSurfaceStore->LoadScene(0, scene));
    EXPECT_EQ(QByteArray("Held before"), scene.mHeader.mName);
}

// Covers three reasons why work cannot proceed: a busy client, a folder that cannot be made, and
// no intermediate. In each of them the archiver must still report completion, or whoever waits for
// it would wait for ever.
TEST_F(cSceneArchiversTest, ASideThatCannotTakeARequestEndsTheWorkAsFailed)
{
    // A busy surface client: the first request is refused, and nothing waits for an answer.
    {
        cSyscallMessagesPollLocker pollLock;
        // The request and the Archive call share one lock, so the client cannot become idle in
        // between and the archiver's first request is sure to meet a busy client.
        ASSERT_TRUE(mIntermediate->PostGetSurfaceScene(3));
        mSurfaceArchiver->Archive(QDir(ShowFolder()));
    }
    ASSERT_TRUE(WaitUnderLock([this] { return mSurfaceArchiver->GetArchiveComplete(); }));
    EXPECT_TRUE(mSurfaceArchiver->HasFailed());
    // What it was given is all written: a show may be packed from it.
    EXPECT_FALSE(mSurfaceArchiver->HasWriteFailed());
    EXPECT_TRUE(mLog.HasErrorContaining("GetScenesFailed"));
    ASSERT_TRUE(WaitUnderLock([this] { return ClientsIdle(); }));
    WriteSurfaceShow(ScenesFolder());
    {
        cSyscallMessagesPollLocker pollLock;
        ASSERT_TRUE(mIntermediate->PostGetSurfaceScene(3));
        mSurfaceArchiver->Restore(QDir(ShowFolder()), 4);
        // Checked under the same lock that started the recall: a refused first request has to
        // complete it before Restore returns.
        EXPECT_TRUE(mSurfaceArchiver->GetRestoreComplete());
        EXPECT_TRUE(mSurfaceArchiver->HasFailed());
    }

    // Scene files that cannot be written: each is counted, so the store finishes, failed.
    ASSERT_TRUE(WaitUnderLock([this] { return ClientsIdle(); }));
    QDir(ShowFolder()).removeRecursively();
    // A plain file now occupies the path of the scenes folder, so the directory cannot be created
    // and no scene can be written, although the clients deliver them as usual.
    nShowTest::WriteFile(ScenesFolder(), "not a folder");
    // Succeeds as long as both archivers finish; their failure is read from the flags afterwards.
    ASSERT_TRUE(Store());
    EXPECT_TRUE(mSurfaceArchiver->HasFailed());
    EXPECT_TRUE(mEngineArchiver->HasFailed());
    // Scenes got but not written: no show is to be packed from them.
    EXPECT_TRUE(mSurfaceArchiver->HasWriteFailed());
    EXPECT_TRUE(mEngineArchiver->HasWriteFailed());
    EXPECT_TRUE(mLog.HasErrorContaining("Could not create directory"));

    // No intermediate at all: both complete at once, failed.
    ASSERT_TRUE(WaitUnderLock([this] { return ClientsIdle(); }));
    cSceneArchiverRestorer::SetSceneManagerIntermediate(nullptr);
    ASSERT_TRUE(Store());
    EXPECT_TRUE(mEngineArchiver->HasFailed());
    ASSERT_TRUE(Recall({mEngineArchiver.get()}, ShowFolder()));
    EXPECT_TRUE(mEngineArchiver->HasFailed());
    // Put back so that the archivers and the static pointer are in their usual state when teardown
    // begins.
    cSceneArchiverRestorer::SetSceneManagerIntermediate(mIntermediate.get());
}

// A file that cannot be opened yields a marker text instead of an empty array, so a missing file
// is not mistaken for an empty one.
QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Stores and recalls the cue list files, which are chosen by name from the top level of the scenes
// directory. The name and changed state of the last loaded list travel in a file of their own,
// written from the intermediate and told back to it on recall.
TEST_F(cSceneArchiversTest, TheCueListFilesTravelByNameAndTheLastLoadedNameIsToldBack)
{
    const sShowArchiverRow& row = ShowArchiverTable().mRows[kSceneMiscellanyRow - 1];
    ASSERT_NE(nullptr, row.mFactory) << row.mClassName;
    std::unique_ptr<cArchiverRestorerBase> misc(row.mFactory(sShowArchiverContext()));
    const QString live = cFileLocations::ScenesDirectory();
    // Names that qualify are mixed with near misses and with files in subfolders. "Cuelist.dat"
    // and "cuelist.dat" are meant to be two files, so the test needs a file system that
    // distinguishes case.
    for (const char* name : {"Cuelist.dat", "SceneUpdateFilters.dat", "a.cue", ".cue", "notes.cue.txt", "cuelist.dat",
                             "Cuelist.dat.bak", "StageBox/Main.cue", "Surface/Cuelist.dat"})
    {
        nShowTest::WriteFile(live + name, QByteArray("live ") + name);
    }
    {
        cSyscallMessagesPollLocker pollLock;
        // Gives the intermediate a list name and a changed flag, which the store is expected to
        // write as two lines, "Evening" and "true".
        mIntermediate->CuelistFilesRestored("Evening", true);
        misc->Archive(QDir(ShowFolder()));
    }
    EXPECT_TRUE(misc->GetArchiveComplete());
    // The hidden filter is needed because ".cue" starts with a dot and would otherwise be missing
    // from the listing.
    QStringList stored = QDir(ScenesFolder()).entryList(QDir::Files | QDir::Hidden);
    stored.sort();
    // Four of the nine live files qualify; the fifth entry, LastLoadedCuelist.dat, comes from the
    // intermediate's state.
    EXPECT_EQ(QStringList({".cue", "Cuelist.dat", "LastLoadedCuelist.dat", "SceneUpdateFilters.dat", "a.cue"}),
              stored);
    EXPECT_EQ(QByteArray("live a.cue"), Contents(ScenesFolder() + "/a.cue"));
    EXPECT_EQ(QByteArray("Evening\ntrue\n"), Contents(ScenesFolder() + "/LastLoadedCuelist.dat"));

    // The show's files replace the live ones; cue lists it lacks go; other files stay.
    QFile::remove(ScenesFolder() + "/a.cue");
    QFile::remove(ScenesFolder() + "/Cuelist.dat");
    nShowTest::WriteFile(ScenesFolder() + "/b.cue", "show b");
    nShowTest::WriteFile(ScenesFolder() + "/Cuelist.dat", "show working list");
    // Tests two limits at once: the name is cut after 20 bytes, giving "A name longer than t", and
    // "True" with a capital does not count as true.
    nShowTest::WriteFile(ScenesFolder() + "/LastLoadedCuelist.dat", "A name longer than twenty bytes\nTrue\n");
    {
        cSyscallMessagesPollLocker pollLock;
        misc->Restore(QDir(ShowFolder()), 4);
        EXPECT_EQ(QByteArray("A name longer than t"), mIntermediate->GetLastLoadedName());
        EXPECT_FALSE(mIntermediate->IsCueListDirty()) << "only the exact text true sets it";
    }
    EXPECT_TRUE(misc->GetRestoreComplete());
    // The recalled files are handed over for writing and may not be on the disk when Restore
    // returns, so the live folder is read after the pending writes are done.
    ASSERT_TRUE(PendingFilesWritten());
    QStringList restored = QDir(live).entryList(QDir::Files | QDir::Hidden);
    restored.sort();
    // The list "a.cue" has gone because the show lacks it, and "b.cue" has come from the show. The
    // near misses "Cuelist.dat.bak", "cuelist.dat" and "notes.cue.txt" do not qualify, so the
    // recall neither replaces nor removes them.
    EXPECT_EQ(QStringList({".cue", "Cuelist.dat", "Cuelist.dat.bak", "LastLoadedCuelist.dat", "SceneUpdateFilters.dat",
                           "b.cue", "cuelist.dat", "notes.cue.txt"}),
              restored);
    EXPECT_EQ(QByteArray("show working list"), Contents(live + "Cuelist.dat"));
    EXPECT_EQ(QByteArray("live StageBox/Main.cue"), Contents(live + "StageBox/Main.cue"));
}

// A store and a recall while a saved cue list waits for the disk: the store copies the list as saved,
// and the recall's files land after it, so the live folder ends with the show's copy.
TEST_F(cSceneArchiversTest, ACueListWaitingForTheDiskIsCopiedByAStoreAndReplacedByARecall)
{
    const sShowArchiverRow& row = ShowArchiverTable().mRows[kSceneMiscellanyRow - 1];
    std::unique_ptr<cArchiverRestorerBase> misc(row.mFactory(sShowArchiverContext()));
    const QString live = cFileLocations::ScenesDirectory() + "/Act One.cue";
    cHoldGate disk;
    {
        cSyscallMessagesPollLocker pollLock;
        mIntermediate->SetBeforeCueListWrite([&disk] { disk.Pass(); });
        // The list is saved by message, as a client would do it, so its write goes through the
        // queue that the gate is holding.
        mPreferences->Send(kLocalConnection, mIntermediate->GetHandle(), cSceneManagerIntermediate::M_SAVE_CUE_LIST,
                           nCuelist::NameField("Act One"));
    }
    // Makes sure the save has reached its write and is stuck there before the store is started.
    ASSERT_TRUE(disk.WaitForHeld(1));
    {
        cSyscallMessagesPollLocker pollLock;
        // The store has to take the list from the pending save, as there is no file in the live
        // folder yet to copy.
        misc->Archive(QDir(ShowFolder()));
    }
    EXPECT_FALSE(QFile::exists(live)) << "the save is still held";
    EXPECT_EQ(QByteArray(1, '\1'), Contents(ScenesFolder() + "/Act One.cue")) << "the store copies it as saved";

    // The length is given explicitly because the content ends in a zero byte, which a plain string
    // constructor would drop. The content differs from the saved list, so the final check can tell
    // which of the two landed last.
    nShowTest::WriteFile(ScenesFolder() + "/Act One.cue", QByteArray("\1\5\0", 3));
    {
        cSyscallMessagesPollLocker pollLock;
        misc->Restore(QDir(ShowFolder()), 4);
    }
    // Opened after Restore, so the old save is still waiting when the show's copy is queued; this
    // is the order in which the save could wrongly win.
    disk.Open();
    ASSERT_TRUE(PendingFilesWritten());
    EXPECT_EQ(QByteArray("\1\5\0", 3), Contents(live)) << "the held save never lands over the recalled list";
    cSyscallMessagesPollLocker pollLock;
    // The hook refers to the local gate, so it must be gone before the test returns.
    mIntermediate->SetBeforeCueListWrite(nullptr);
}

// Checks the name rule alone, without an engine or an intermediate. "CuelistXdat" and "acue" show
// that the dot must be a real dot and not a wildcard, "a.CUE" and "cuelist.dat" that case matters,
// and "notes.cue.txt" and "SceneUpdateFilters.da" that the whole name has to match.
TEST(SceneMiscArchiverTest, FilesQualifyByTheirWholeName)
{
    const std::pair<const char*, bool> cases[] = {
        {"a.cue", true},           {".cue", true},          {"Live set.cue", true},
        {"Cuelist.dat", true},     {"LastLoadedCuelist.dat", true}, {"SceneUpdateFilters.dat", true},
        {"notes.cue.txt", false},  {"a.CUE", false},        {"acue", false},
        {"cuelist.dat", false},    {"Cuelist.dat.bak", false}, {"CuelistXdat", false},
        {"SceneUpdateFilters.da", false}, {"StageBoxScene001.dat", false},
    };
    const cSceneMiscArchiverRestorer misc;
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.second, misc.Qualifies(c.first)) << c.first;
    }
}

// The archive name is derived from the text of the path alone. A single ".dat" at the very end is
// replaced, so "A.dat.dat" becomes "A.dat.tar.gz" and a ".dat" inside a folder name stays; a path
// without the suffix just gets ".tar.gz" added.
TEST(SceneArchiveFileTest, OnlyTheTrailingSceneSuffixIsReplaced)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/t/Show/Scenes/StageBoxScene001.dat", "/t/Show/Scenes/StageBoxScene001.tar.gz"},
        {"/t/My.dat.shows/Show/Scenes/SurfaceScene065535.dat", "/t/My.dat.shows/Show/Scenes/SurfaceScene065535.tar.gz"},
        {"/t/Scenes/A.dat.dat", "/t/Scenes/A.dat.tar.gz"},
        {"/t/Scenes/NoSuffix", "/t/Scenes/NoSuffix.tar.gz"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(QString(c.second), nSceneArchiveFile::ArchiveNameOf(c.first)) << c.first;
    }
}
} // namespace

