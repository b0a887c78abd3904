/*
 * Checks the nSettings readers, writer and key names against values held in real QSettings stores.
 * main points the user-scope stores at a temporary folder before any test runs, and the fixture
 * empties the current store before and after each test. The format and names that
 * UseApplicationSettings selects are process-wide, so tests that run after it use the store it
 * chose, still inside that folder.
 */
#include "Common/Misc/Settings.h"
#include "JVNet/QT/USBHotPlugFileManager.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

namespace
{
class SettingsTest : public ::testing::Test
{
protected:
    void SetUp() override { QSettings().clear(); }
    // A default QSettings picks its store when constructed, so after UseApplicationSettings this
    // clears the newly selected store, not the one SetUp cleared.
    void TearDown() override { QSettings().clear(); }
};

TEST_F(SettingsTest, ApplicationSettingsAreAnIniFileNamedForTheMakerAndTheApplication)
{
    nSettings::UseApplicationSettings();
    EXPECT_EQ(QSettings::IniFormat, QSettings::defaultFormat());
    EXPECT_EQ("Jorvane", QCoreApplication::organizationName());
    EXPECT_EQ("Tarquel Ostrand", QCoreApplication::applicationName());
    EXPECT_TRUE(QSettings().fileName().endsWith("/Jorvane/Tarquel Ostrand.ini")) << qPrintable(QSettings().fileName());
}

TEST_F(SettingsTest, ConsoleIDIsReadAsAUnitType)
{
    // An absent key gives 1, but stored text that is not a whole number gives 0: "2.5" is not cut
    // down to 2.
    const struct
    {
        const char* mStored; // null: absent
        int mUnitType;
    } cases[] = {
        {nullptr, 1}, {"1", 1}, {"3", 3}, {"7", 7}, {"not a number", 0}, {"", 0}, {"2.5", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mStored != nullptr ? c.mStored : "absent");
        QSettings().clear();
        // Storing a null text would create an empty entry, which is the separate case expecting 0
        // rather than 1.
        if (c.mStored != nullptr)
        {
            QSettings().setValue(nSettings::kConsoleIDKey, QString(c.mStored));
        }
        EXPECT_EQ(c.mUnitType, nSettings::ReadConsoleID());
    }
}

TEST_F(SettingsTest, ConsoleIDWrittenIsReadBackByALaterReader)
{
    nSettings::WriteConsoleID(3);
    EXPECT_EQ(3, nSettings::ReadConsoleID());
    // Reading by the literal key catches a wrong name that the writer and reader share.
    EXPECT_EQ(3, QSettings().value("Setup/ConsoleID").toInt());
}

TEST_F(SettingsTest, AbsentKeysGiveTheirDefaults)
{
    EXPECT_FALSE(nSettings::ReadUSBDrive().isValid());
    EXPECT_EQ(QUrl::fromLocalFile(QDir::homePath()), nSettings::ReadCSVDirectory());
    EXPECT_TRUE(nSettings::ReadOptionCards(nSettings::kPendrixOptionCardsKey).isEmpty());
    EXPECT_TRUE(nSettings::ReadOptionCards(nSettings::kSurfaceOptionCardsKey).isEmpty());
}

TEST_F(SettingsTest, StoredKeysAreReadUnderTheirGroup)
{
    const QUrl drive = QUrl::fromLocalFile("/media/stick");
    {
        // The block ends this writer, whose destructor saves pending changes, before the readers
        // run.
        QSettings settings;
        settings.setValue("Setup/USBDrive", drive);
        settings.setValue("Setup/CSVDirectory", QUrl::fromLocalFile("/srv/csv"));
        settings.setValue("Setup/PendrixOptionCards", QStringList{"0x10", "0x22"});
    }
    EXPECT_EQ(drive, nSettings::ReadUSBDrive());
    EXPECT_EQ(QUrl::fromLocalFile("/srv/csv"), nSettings::ReadCSVDirectory());
    // The extra parentheses stop the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ((QStringList{"0x10", "0x22"}), nSettings::ReadOptionCards(nSettings::kPendrixOptionCardsKey));
}
TEST_F(SettingsTest, SharedKeysAndOfflineWordsAreTheDocumentedTexts)
{
    const std::pair<const char*, const char*> texts[] = {
        {nSettings::kConsoleIDKey, "Setup/ConsoleID"},
        {nSettings::kUSBDriveKey, "Setup/USBDrive"},
        {nSettings::kCSVDirectoryKey, "Setup/CSVDirectory"},
        {nSettings::kPendrixOptionCardsKey, "Setup/PendrixOptionCards"},
        {nSettings::kSurfaceOptionCardsKey, "Setup/SurfaceOptionCards"},
        {nSmallFiles::kOfflineModeOn, "offline"},
        {nSmallFiles::kOfflineModeOff, "off"},
    };
    for (const auto& text : texts)
    {
        EXPECT_STREQ(text.first, text.second);
    }
}

TEST_F(SettingsTest, USBHotPlugFileManagerReadsTheSameDriveKey)
{
    // The manager's layer cannot include these settings, so it keeps its own copy of the name.
    EXPECT_STREQ(nSettings::kUSBDriveKey, cUSBHotPlugFileManager::kUSBDriveSettingsKey);
}
} // namespace

int main(int argc, char** argv)
{
    // Settings go to a folder of this run's own.
    QCoreApplication application(argc, argv);
    QTemporaryDir settingsFolder;
    // Both formats are redirected because the default starts as NativeFormat and becomes IniFormat
    // in UseApplicationSettings. setPath does not affect QSettings objects that already exist, so
    // this comes before the tests.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
    QCoreApplication::setOrganizationName("OstrandTest");
    QCoreApplication::setApplicationName("SettingsTest");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
