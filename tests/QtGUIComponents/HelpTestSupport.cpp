/*
 * Gives each help test a freshly emptied help folder, a scale of 1.0 and no installed application,
 * and puts the last two back afterwards because they outlive a single test. The writers go through
 * one helper that makes missing folders first. A test installs the fake application itself,
 * directly or by selecting the marked drive.
 */
#include "tests/QtGUIComponents/HelpTestSupport.h"

#include "Common/Misc/FileLocations.h"
#include "QtGUIComponents/Widgets/HelpFile.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "tests/Support/TemporaryFactoryFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{
void WriteFile(const QString& path, const QByteArray& contents)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(path);
    ASSERT_EQ(file.write(contents), contents.size());
}
} // namespace

void cHelpTest::SetUp()
{
    cWidgetTest::SetUp();
    // The help folder must be this run's own, never the build tree's.
    ASSERT_FALSE(TemporaryFactoryRoot().empty());
    ASSERT_TRUE(cFileLocations::HelpDirectory().startsWith(QString::fromStdString(TemporaryFactoryRoot())));
    // Deletes the whole folder, so it has to stay behind the check above, which leaves SetUp if
    // the path is not in the temporary folder.
    QDir(cFileLocations::HelpDirectory()).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(cFileLocations::HelpDirectory()));
    ASSERT_TRUE(mDrive.isValid());
    cScreenScaling::SetScalingFactor(1.0);
    cHelpBubbleDialogSource::SetInstance(nullptr);
}

void cHelpTest::TearDown()
{
    cHelpBubbleDialogSource::SetInstance(nullptr);
    cScreenScaling::SetScalingFactor(1.0);
    cWidgetTest::TearDown();
}

void cHelpTest::WriteHelpFile(const QByteArray& contents)
{
    WriteFile(cHelpFile::HelpFilePath(), contents);
}

void cHelpTest::WriteVersionFile(const QByteArray& contents)
{
    WriteFile(cHelpFile::VersionFilePath(), contents);
}

QByteArray cHelpTest::ReadHelpFile()
{
    QFile file(cHelpFile::HelpFilePath());
    // The placeholder keeps a missing file distinct from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void cHelpTest::SelectDriveWithMarker()
{
    const QString drive = mDrive.path() + QDir::separator();
    WriteFile(drive + cFileLocations::HelpEnableEditFileUSBPath(), QByteArray());
    mApplication.mUSBFolder = drive;
    InstallApplication();
}
