// Show folders: each location's folder, the archive path of a show, and the
// names and drives that give no path.
#include "Common/Misc/FileLocations.h"
#include "Surface/Core/ShowManagement/ShowFolders.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <QDir>

namespace
{
// Checks how a show location and a show name become a folder and an archive path. The fixture
// installs a recorder as the event logger, so a test can check both the returned path and the
// trace a refusal leaves. Expected folders are built from cFileLocations, so what is pinned is how
// the parts are joined and when the result must be an empty string.
class cShowFoldersTest : public ::testing::Test
{
protected:
    void SetUp() override { cEventLoggerInterface::SetInstance(&mErrors); }
    void TearDown() override
    {
        // The drive source outlives the test that set it, so it is cleared here; otherwise a later
        // test would find a drive selected.
        SetUSBDriveFolderSource(nullptr);
        // The recorder is a member and dies with the fixture, so the logger must let go of it
        // first.
        cEventLoggerInterface::SetInstance(nullptr);
    }
    cErrorRecorder mErrors;
};

// Lets the comparison hold whether or not the configured folder already ends with a slash.
QString Separated(const QString& folder)
{
    return folder.endsWith('/') ? folder : folder + '/';
}

TEST_F(cShowFoldersTest, EachLocationHasItsFolderEndingWithASeparator)
{
    EXPECT_EQ(Separated(cFileLocations::FactoryShowDirectory()), GetShowDirectory(SHOW_LOCATION_FACTORY));
    EXPECT_EQ(Separated(cFileLocations::UserShowDirectory()), GetShowDirectory(SHOW_LOCATION_USER));
    EXPECT_EQ(Separated(cFileLocations::InternalShowDirectory()), GetShowDirectory(SHOW_LOCATION_INTERNAL));
    EXPECT_TRUE(GetShowDirectory(SHOW_LOCATION_USER).endsWith("Shows/User/"));
    EXPECT_TRUE(GetShowDirectory(SHOW_LOCATION_INTERNAL).endsWith("Shows/Internal/"));
    EXPECT_EQ("/media/stick/" + Separated(cFileLocations::USBShowDirectory()),
              GetShowDirectory(SHOW_LOCATION_USB, "/media/stick/"));
    // The same drive without its closing slash must give the same folder, not "/media/stickShows".
    EXPECT_EQ("/media/stick/" + Separated(cFileLocations::USBShowDirectory()),
              GetShowDirectory(SHOW_LOCATION_USB, "/media/stick"));
    EXPECT_TRUE(mErrors.Take().empty());
}

TEST_F(cShowFoldersTest, NoLocationAndUnknownLocationsGiveNoFolderWithTheirOwnTraces)
{
    EXPECT_EQ(QString(), GetShowDirectory(SHOW_LOCATION_NONE));
    EXPECT_TRUE(Contains(mErrors.Take(), "Invalid Show Location"));
    EXPECT_EQ(QString(), GetShowDirectory(eShowLocation(9)));
    EXPECT_TRUE(Contains(mErrors.Take(), "Unhandled Show Location 9"));
    EXPECT_EQ(QString(), GetShowFilePath(SHOW_LOCATION_NONE, "Gig"));
}

TEST_F(cShowFoldersTest, WithoutASelectedDriveTheUSBFolderIsNoFolderNotARelativePath)
{
    EXPECT_EQ(QString(), GetShowDirectory(SHOW_LOCATION_USB));
    EXPECT_TRUE(Contains(mErrors.Take(), "No USB drive selected"));
    EXPECT_EQ(QString(), GetShowFilePath(SHOW_LOCATION_USB, "Gig"));

    // With no drive passed in, the folder comes from this source; one that returns an empty string
    // counts as no drive.
    SetUSBDriveFolderSource([] { return QString("/media/stick/"); });
    EXPECT_EQ("/media/stick/" + Separated(cFileLocations::USBShowDirectory()) + "Gig.tar.gz",
              GetShowFilePath(SHOW_LOCATION_USB, "Gig"));
    SetUSBDriveFolderSource([] { return QString(); });
    EXPECT_EQ(QString(), GetShowDirectory(SHOW_LOCATION_USB));
}

TEST_F(cShowFoldersTest, ShowPathIsTheNameWithTheGzipArchiveSuffixInItsFolder)
{
    EXPECT_EQ(GetShowDirectory(SHOW_LOCATION_USER) + "Gig.tar.gz", GetShowFilePath(SHOW_LOCATION_USER, "Gig"));
    // The suffix is appended to the whole name, so a dot inside it is kept: "My.Show" becomes
    // "My.Show.tar.gz".
    EXPECT_EQ(GetShowDirectory(SHOW_LOCATION_USER) + "My.Show.tar.gz", GetShowFilePath(SHOW_LOCATION_USER, "My.Show"));
    EXPECT_EQ(GetShowDirectory(SHOW_LOCATION_FACTORY) + "Show 1 (2).tar.gz",
              GetShowFilePath(SHOW_LOCATION_FACTORY, "Show 1 (2)"));
    EXPECT_TRUE(mErrors.Take().empty());
}

TEST_F(cShowFoldersTest, NamesThatCouldNameAnotherPlaceGiveNoPath)
{
    // The name with a NUL is joined from parts because a plain literal would end at the NUL and
    // arrive as the harmless "a".
    const QString names[] = {
        "",           "..",          ".",          ".hidden", "../Gig", "a/b", "a\\b", QString("a") + QChar(0) + "b",
        "tab\there",  "line\nbreak", "/etc/passwd", "..\\..\\x",
    };
    for (const QString& name : names)
    {
        EXPECT_EQ(QString(), GetShowFilePath(SHOW_LOCATION_USER, name)) << qPrintable(name);
        EXPECT_TRUE(Contains(mErrors.Take(), "no show path")) << qPrintable(name);
    }
}
} // namespace
