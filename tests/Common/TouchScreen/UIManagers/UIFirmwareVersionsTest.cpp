/*
 * Checks the version report of the touch screen and the reading of the version files that feed it.
 * The report tests put files in the factory folder, or leave them out, and compare the report line
 * by line. The parameterised test runs one table of raw bytes through both readers, by path and by
 * open device, and expects the same text from each. The report tests share that folder, so their
 * fixture removes the files after each one.
 */
#include "Common/TouchScreen/UIManagers/UIFirmwareVersions.h"

#include "Common/Misc/FileLocations.h"
#include "QtGUIComponents/Widgets/HelpFile.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>

#include <ostream>

namespace
{
// The factory data folder is a temporary one of this run (HelpTestFolder.cpp restarts the program there).
void WriteFile(const QString& path, const QByteArray& bytes)
{
    // Opening for writing creates the file but not its folders. A failed ASSERT in this helper
    // leaves only the helper; the calling test goes on.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QStringList ReportLines(const cUIFirmwareVersions& versions)
{
    const QString report = versions.GetAllVersionInfo();
    EXPECT_TRUE(report.endsWith(QLatin1String("\r\n"))) << "the last line ends too";
    QStringList lines = report.split(QLatin1String("\r\n"));
    // Splitting after the closing line end leaves one empty piece, which is no line of the report.
    lines.removeLast();
    return lines;
}

class cUIFirmwareVersionsTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // A file left behind would fill the Help or Factory lines in the test that expects them
        // empty. Removing one that was not written just returns false.
        QFile::remove(cFileLocations::FactoryShowsVersionFile());
        QFile::remove(cFileLocations::FactoryLibrariesVersionFile());
        QFile::remove(cHelpFile::VersionFilePath());
    }
};

TEST_F(cUIFirmwareVersionsTest, ReportWithoutFactoryDataHasEveryLabelAndTheEditorsOwnTexts)
{
    const cUIFirmwareVersions versions;
    // The operating system line depends on the machine, so the expected text asks Qt for it too.
    EXPECT_EQ(ReportLines(versions),
              QStringList({"Ostrand Firmware: V1.30 - Rev. 80199", "Surface: Tarquel Ostrand", "Surface Firmware: ",
                           "Surface Processing Board: ", "Surface Digital Audio Board: ",
                           "Surface Motor Fader Left: ", "Surface Motor Fader Mid: ", "Surface Motor Fader Right: ",
                           "Help: ", "Factory Shows: ", "Factory Libraries: ",
                           "Operating System: " + QSysInfo::prettyProductName(),
                           "Bootloader: Bootloader version unavailable"}));
}

TEST_F(cUIFirmwareVersionsTest, ReportCarriesTheFirstLinesOfTheHelpAndFactoryVersionFiles)
{
    WriteFile(cHelpFile::VersionFilePath(), "Help 4.2\n");
    WriteFile(cFileLocations::FactoryShowsVersionFile(), "  Shows   2026.1 \r\nold\r\n");
    WriteFile(cFileLocations::FactoryLibrariesVersionFile(), "Libraries 7");
    const QStringList lines = ReportLines(cUIFirmwareVersions());
    // Fatal, as the indexes below would otherwise run past a shorter list.
    ASSERT_EQ(lines.size(), 13);
    EXPECT_EQ(lines[8], "Help: Help 4.2");
    EXPECT_EQ(lines[9], "Factory Shows: Shows 2026.1");
    EXPECT_EQ(lines[10], "Factory Libraries: Libraries 7");
}

struct sVersionFileCase
{
    const char* mName;
    QByteArray mBytes;
    const char* mText;
};

void PrintTo(const sVersionFileCase& versionCase, std::ostream* out)
{
    *out << versionCase.mName;
}

class cVersionFileTest : public ::testing::TestWithParam<sVersionFileCase>
{
};

// Text mode turns \r\n into \n for the buffer.
TEST_P(cVersionFileTest, FirstLineIsCutAndSimplified)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("Version.txt");
    WriteFile(path, GetParam().mBytes);
    EXPECT_EQ(cUIFirmwareVersions::ReadVersionFile(path), QString::fromUtf8(GetParam().mText));
    QBuffer buffer;
    buffer.setData(GetParam().mBytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly | QIODevice::Text));
    EXPECT_EQ(cUIFirmwareVersions::ReadVersionLine(buffer), QString::fromUtf8(GetParam().mText));
}

// The two cases with a NUL inside give their length, 11 and 4 bytes, because a QByteArray made
// from a plain literal would end at the NUL and the rest would not be tested.
const sVersionFileCase kVersionFileCases[] = {
    {"InnerAndOuterSpaces", "  V1.2   build\t\t 7  \nsecond\n", "V1.2 build 7"},
    {"EmptyFirstLine", "\nV9\n", ""},
    {"NoLine", "", ""},
    {"NoLineFeed", "V3", "V3"},
    {"WindowsLineEnd", "V4 \r\n", "V4"},
    {"CutAtNul", QByteArray("V5\0 hidden\n", 11), "V5"},
    {"NulFirst", QByteArray("\0V6\n", 4), ""},
    {"CutAtBytesThatAreNoUtf8", "V7 \xff\xfe tail\n", "V7"},
    {"TruncatedUtf8Sequence", "V8 \xc3", "V8"},
    {"Utf8Kept", "V9 \xc3\xa9t\xc3\xa9\n", "V9 \xc3\xa9t\xc3\xa9"},
};
// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Lines, cVersionFileTest, ::testing::ValuesIn(kVersionFileCases),
                         [](const ::testing::TestParamInfo<sVersionFileCase>& info) { return info.param.mName; });

TEST(cVersionFileMissingTest, MissingFileGivesAnEmptyText)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    EXPECT_EQ(cUIFirmwareVersions::ReadVersionFile(folder.filePath("None.txt")), QString());
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
