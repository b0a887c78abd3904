// The follow-pan list in shows and on the surface: the show component writes
// "FollowPanSettings/FollowPanSettings.dat" from the engine's list and sends
// a recalled file back to the engine, and the surface copy follows the engine.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "StageBox/Core/FollowPanSettings.h"
#include "Surface/Core/BankSwitcherManager.h"
#include "Surface/Core/ShowManagement/FollowPanSettingsArchiverRestorer.h"
#include "tests/Common/StageBox/FollowPanTestSupport.h"
#include "tests/Support/RecordedMessages.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>
#include <vector>

namespace
{
using namespace nFollowPanTest;

// Drives the follow-pan engine object, the show component and the surface copy together in one
// registry, so what is checked is the outcome of real messages between them. A test delivers
// pending messages first, since SetUp leaves them queued, then sets the engine's list through a
// message from mSender. From there the list goes out to the show file by Archive, comes back from
// it by Restore, or reaches the bank switcher manager's copy. Files live under a temporary folder
// that belongs to one test.
class cFollowPanShowTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        ASSERT_TRUE(mFolder.isValid());
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("EngineNV.bin"), 0x10000, false,
                                                                false);
        sMixerConfigurationSettings configuration{};
        configuration.mNumberOfStereoAuxes = 2;
        configuration.mNumberOfStereoFXSends = 1;
        cSyscallMessagesPollLocker pollLock;
        mEngine = std::make_unique<cFollowPanSettings>(*mStorage, configuration);
        mArchiver = std::make_unique<cFollowPanSettingsArchiverRestorer>("");
        mSender = MakeRecorder("Follow Pan Page", 2);
    }
    void TearDown() override
    {
        {
            // The polling lock covers the destruction of the objects that receive messages. The
            // storage goes after this block, because the engine was built on it.
            cSyscallMessagesPollLocker pollLock;
            mBankSwitcher.reset();
            mArchiver.reset();
            mEngine.reset();
            mSender.reset();
        }
        mStorage.reset();
        cRegistryWithBuilderFixture::TearDown();
    }
    void SetEngine(const std::vector<sEntry>& entries)
    {
        // Goes in as a message to the engine's list method, the way a page would send it, so the
        // archiver and the surface copy hear of the change through their own links.
        Deliver(kLocalConnection, mSender->GetHandle(), mEngine->GetHandle(), kList, Packed(entries));
    }
    QString ShowFolder() const { return mFolder.filePath("Shows/Gig"); }
    QString ShowFile() const { return ShowFolder() + "/FollowPanSettings/FollowPanSettings.dat"; }
    void WriteShowFile(const QByteArray& text)
    {
        // A failed assertion here returns from this helper only; the calling test carries on.
        ASSERT_TRUE(QDir().mkpath(ShowFolder() + "/FollowPanSettings"));
        QFile file(ShowFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    std::string Restore()
    {
        // Delivery runs inside the capture, so errors raised while the engine handles the recalled
        // list are returned as well as those from reading the file.
        return CaptureErrors([&] {
            mArchiver->Restore(QDir(ShowFolder()), 3);
            DeliverAll();
        });
    }

    QTemporaryDir mFolder;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cFollowPanSettings> mEngine;
    std::unique_ptr<cFollowPanSettingsArchiverRestorer> mArchiver;
    std::unique_ptr<cBankSwitcherManager> mBankSwitcher;
    std::unique_ptr<cRecordingObject> mSender;
};

TEST_F(cFollowPanShowTest, ArchiveWritesTheVersionAndOneLinePerEntry)
{
    DeliverAll();
    SetEngine({{5, 0, true, false}, {5, 1, false, true}, {7, 0, true, true}});
    EXPECT_EQ(Entries(mArchiver->GetSettings()), (std::vector<sEntry>{{5, 0, true, false}, {5, 1, false, true}, {7, 0, true, true}}));
    mArchiver->Archive(QDir(ShowFolder()));
    QFile file(ShowFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The first line is the version, then type, index and the two flags as 1 or 0: {5, 1, false,
    // true} becomes "5,1,0,1". The show folder did not exist before, so Archive has to make it.
    EXPECT_EQ(QByteArray("1\n5,0,1,0\n5,1,0,1\n7,0,1,1\n"), file.readAll());
    EXPECT_TRUE(mArchiver->GetArchiveComplete());
    EXPECT_EQ(1, mArchiver->GetArchiveProgress());
}

TEST_F(cFollowPanShowTest, ArchiveIntoAFolderThatCannotBeMadeIsTraced)
{
    DeliverAll();
    // A plain file where the folder should be makes creating the path fail whatever the user's
    // permissions.
    QFile blocker(mFolder.filePath("Blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const std::string errors = CaptureErrors([&] { mArchiver->Archive(QDir(mFolder.filePath("Blocked"))); });
    EXPECT_TRUE(Contains(errors, "Could not create path")) << errors;
}

// One file text and the list that both the engine and the archiver must hold after recalling it.
struct sRestoreCase
{
    const char* mLabel;
    QByteArray mFile;
    std::vector<sEntry> mEngine;
    const char* mTrace;
};

TEST_F(cFollowPanShowTest, RestoreSendsTheFileToTheEngine)
{
    const std::vector<sEntry> before{{5, 0, false, false}, {5, 1, true, false}, {7, 0, false, false}};
    // A recalled file replaces the whole list: the first case leaves one entry of the three in
    // before. A bad line is dropped by itself, so the entry after type 18 still arrives, while a
    // refused version leaves the list as it was.
    const sRestoreCase cases[] = {
        {"a good line and a bad one", "1\n5,0,1,0\nabc\n", {{5, 0, true, false}}, "Invalid input string"},
        {"any non-zero integer is on", "1\n7,0,2,1\n", {{7, 0, true, true}}, ""},
        {"empty first line, version 0", "\n", {}, ""},
        {"version 2 is refused", "2\n5,0,1,1\n", before, "Invalid Follow Pan Settings Version"},
        {"type 18", "1\n18,0,1,1\n5,1,0,1\n", {{5, 1, false, true}}, "Invalid channel type 18"},
        {"five fields", "1\n5,0,1,0,9\n", {}, "Invalid input string"},
        {"empty fields read as 0", "1\n5,,1,\n", {{5, 0, true, false}}, ""},
    };
    for (const sRestoreCase& c : cases)
    {
        DeliverAll();
        // Each case starts from the same three entries, so nothing carries over from the case
        // before.
        SetEngine(before);
        WriteShowFile(c.mFile);
        const std::string errors = Restore();
        EXPECT_EQ(Entries(mEngine->GetSettings()), c.mEngine) << c.mLabel;
        EXPECT_EQ(Entries(mArchiver->GetSettings()), c.mEngine) << c.mLabel;
        // A case without an expected trace does not check that the errors are empty.
        if (*c.mTrace != 0)
        {
            EXPECT_TRUE(Contains(errors, c.mTrace)) << c.mLabel << ": " << errors;
        }
    }
}

TEST_F(cFollowPanShowTest, ShowWithoutTheFileLeavesTheEngineAlone)
{
    DeliverAll();
    SetEngine({{5, 0, true, true}});
    // The show folder exists but holds no follow-pan file, which must be neither an error nor an
    // empty list.
    ASSERT_TRUE(QDir().mkpath(ShowFolder()));
    EXPECT_TRUE(Restore().empty());
    EXPECT_EQ(Entries(mEngine->GetSettings()), (std::vector<sEntry>{{5, 0, true, true}}));
}

TEST_F(cFollowPanShowTest, StoredShowRecallsToTheSameListAfterTheEngineChanged)
{
    DeliverAll();
    SetEngine({{5, 0, true, false}, {5, 1, true, true}, {7, 0, false, true}});
    mArchiver->Archive(QDir(ShowFolder()));
    // Cuts the engine down to one entry, so the three expected below can come only from the file.
    SetEngine({{5, 0, false, false}});
    Restore();
    EXPECT_EQ(Entries(mEngine->GetSettings()),
              (std::vector<sEntry>{{5, 0, true, false}, {5, 1, true, true}, {7, 0, false, true}}));
}

TEST_F(cFollowPanShowTest, SurfaceCopyFollowsTheEngine)
{
    {
        cSyscallMessagesPollLocker pollLock;
        mBankSwitcher = std::make_unique<cBankSwitcherManager>();
    }
    DeliverAll();
    const cSurfaceFollowPanSettings& copy = mBankSwitcher->GetFollowPanSettings();
    // The engine's list was not changed after the manager was made, so a match shows that the copy
    // asks for the current list and does not wait for the next change.
    EXPECT_EQ(Entries(copy.GetSettings()), Entries(mEngine->GetSettings())) << "sent at once";
    SetEngine({{5, 0, false, false}, {5, 1, true, false}, {7, 0, true, true}});
    // Entry {5, 1, true, false} counts as on with just its first flag set. The stereo matrix has
    // no entry at all and reads as off.
    EXPECT_TRUE(copy.IsFollowPanOn(STEREO_AUX_CHANNEL, 1));
    EXPECT_FALSE(copy.IsFollowPanOn(STEREO_AUX_CHANNEL, 0));
    EXPECT_TRUE(copy.IsFollowPanOn(STEREO_FX_SEND_CHANNEL, 0));
    EXPECT_FALSE(copy.IsFollowPanOn(STEREO_MATRIX_CHANNEL, 0));
}
} // namespace
