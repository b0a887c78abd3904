// The firmware page's back end beside the real USB hot-plug manager watching a temporary folder
// that stands for the key: the key's effect on the utilities page and on the disconnected screen's
// page, the version texts, and the update request file written, or refused when it cannot be.
#include "Common/Misc/FileLocations.h"
#include "JVNet/QT/USBHotPlugFileManager.h"
#include "TouchScreen/Forms/Setup/Utility/FirmwareFormBackend.h"
#include "tests/TouchScreen/Core/EventLogFixture.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>

#include <memory>

namespace
{
// The manager watches a temporary folder, so a key is "inserted" by pointing the manager at that
// folder and "removed" by DisconnectUSB.
class cFirmwareFormBackendTest : public nEventLogTest::cEventLogFixture
{
protected:
    void SetUp() override
    {
        cEventLogFixture::SetUp();
        ASSERT_TRUE(mKey.isValid());
        // The manager is both created and destroyed under this lock. TearDown uses an inner block
        // so that the lock is released before the base fixture shuts down.
        cSyscallMessagesPollLocker pollLock;
        mUSB = std::make_unique<cUSBHotPlugFileManager>(mKey.path(), nullptr);
    }
    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mUSB.reset();
        }
        cEventLogFixture::TearDown();
    }
    // Returns once the manager reports the key. Pages may hear of it later, so a test still has to
    // wait for its page. A failed ASSERT here leaves only this helper, not the calling test.
    void InsertKey()
    {
        mUSB->SetUSBFileLocations(mKey.path(), mKey.path());
        ASSERT_TRUE(WaitUntil([&] { return mUSB->IsUSBPresent(); }));
    }

    // Declared before the manager so that it is destroyed after it, as QTemporaryDir deletes the
    // folder when it goes.
    QTemporaryDir mKey;
    std::unique_ptr<cUSBHotPlugFileManager> mUSB;
};

TEST_F(cFirmwareFormBackendTest, WithoutAKeyTheUpdateIsNotOffered)
{
    // Starts from "no key" whatever the manager made of the folder when it was created.
    mUSB->DisconnectUSB();
    cFirmwareFormBackend page(cControlData(), false, nullptr);
    EXPECT_FALSE(page.IsUSBKeyPresent());
    EXPECT_FALSE(page.IsFirmwareOK());
    EXPECT_EQ(page.GetFirmwareCompatibility(), "Please Insert USB Key");
    EXPECT_EQ(page.property("surfaceName").toString(), "Tarquel Ostrand");
    EXPECT_EQ(page.GetTouchscreenFirmware(), "V1.30 - Rev. 80199");
    EXPECT_EQ(page.property("bootloader").toString(), "Bootloader version unavailable");
    EXPECT_EQ(page.property("operatingSystem").toString(), QSysInfo::prettyProductName());
    for (const char* empty : {"surfaceFirmware", "surfaceProcessingBoard", "surfaceDigitalAudioBoard",
                              "motorFaderDrivers", "controllers"})
    {
        EXPECT_TRUE(page.property(empty).toString().isEmpty()) << empty;
    }
}

TEST_F(cFirmwareFormBackendTest, AKeyOnlyEnablesTheUpdateOnTheDisconnectedScreen)
{
    mUSB->DisconnectUSB();
    // The two pages differ only in the second argument, false for the utilities page and true for
    // the disconnected screen's, so any difference below comes from that flag.
    cFirmwareFormBackend utilities(cControlData(), false, nullptr);
    cFirmwareFormBackend disconnected(cControlData(), true, nullptr);
    QSignalSpy present(&utilities, &cFirmwareFormBackend::USBKeyPresentChanged);
    InsertKey();
    ASSERT_TRUE(WaitUntil([&] { return utilities.IsUSBKeyPresent() && disconnected.IsUSBKeyPresent(); }));
    EXPECT_FALSE(present.isEmpty());
    // The utilities page knows that the key is there, yet it keeps refusing the update and keeps
    // its text.
    EXPECT_FALSE(utilities.IsFirmwareOK());
    EXPECT_EQ(utilities.GetFirmwareCompatibility(), "Please Insert USB Key");
    EXPECT_TRUE(disconnected.IsFirmwareOK());
    // The text for an accepted key is a single space, not an empty string.
    EXPECT_EQ(disconnected.GetFirmwareCompatibility(), " ");

    mUSB->DisconnectUSB();
    ASSERT_TRUE(WaitUntil([&] { return !disconnected.IsUSBKeyPresent(); }));
    EXPECT_FALSE(disconnected.IsFirmwareOK());
    EXPECT_EQ(disconnected.GetFirmwareCompatibility(), "Please Insert USB Key");
}

TEST(cFirmwareVersionTextTest, BuildMarksAreRemoved)
{
    // Every "Build. " mark goes, not just the first, and the match is case-sensitive, so the
    // lower-case one in the next check stays.
    EXPECT_EQ(cFirmwareFormBackend::TouchscreenVersion("V1.30 - Build. 7 Rev. Build. 80199"), "V1.30 - 7 Rev. 80199");
    EXPECT_EQ(cFirmwareFormBackend::TouchscreenVersion("V1.30 - build. 7"), "V1.30 - build. 7");
}

TEST_F(cFirmwareFormBackendTest, TheUpdateRequestIsWrittenOrItsFailureShown)
{
    cFirmwareFormBackend page(cControlData(), true, nullptr);
    QSignalSpy failed(&page, &cFirmwareFormBackend::firmwareRequestFailed);
    const QString request = cFileLocations::FirmwareUpdateRequestFilePath();
    // Clears any request left by an earlier run, so that the file found below must have been
    // written by this call.
    QFile::remove(request);
    EXPECT_TRUE(page.buttonUpdateFirmwareAccepted());
    EXPECT_TRUE(QFile::exists(request));
    // The file carries no content: its existence alone is the request.
    EXPECT_EQ(QFileInfo(request).size(), 0);
    EXPECT_TRUE(failed.isEmpty());

    // A folder in the file's place: nothing can be written, so no restart is asked for.
    ASSERT_TRUE(QFile::remove(request));
    ASSERT_TRUE(QDir().mkpath(request));
    EXPECT_FALSE(page.buttonUpdateFirmwareAccepted());
    ASSERT_EQ(failed.size(), 1);
    EXPECT_FALSE(failed.first().at(0).toString().isEmpty());
    // QFile::remove doesn't delete folders, so one left here would make the next run of this test
    // fail.
    QDir(request).removeRecursively();
}
} // namespace
