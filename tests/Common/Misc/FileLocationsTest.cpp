/*
 * Checks the paths that cFileLocations gives and how ProvisionDataFolder seeds a data folder. For
 * the path table the test starts this same executable again with an option: main sends that child
 * to PrintLocations, and the printed name and path pairs are compared with the table. A second
 * option makes the child leave a program running, so that the clean-up at its end can be watched
 * from outside. Tests that record errors install a local logger through
 * cEventLoggerInterface::SetInstance and must take it out again before it goes out of scope.
 */
#include "Common/Misc/DataFolderProvisioning.h"
#include "Common/Misc/FileLocations.h"
#include "Common/Misc/Settings.h"
#include "tests/Support/FileTestHelpers.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace
{
// The roots an expected path is written below.
enum eRoot
{
    MAKER,
    DATA,
    PERSISTENT,
    SURFACE_PERSISTENT,
    SHARED,
    AUDIO,
    // This root has no trailing separator, so its table entry brings its own: "/bin".
    HOME,
    RESOURCES,
    // Has an empty root, so the result is compared as it stands. It serves plain file names and
    // the paths that are put behind a drive folder.
    RELATIVE,
};

// One row of the table, read on both sides: the child calls mOperation and prints the result under
// mName, the parent joins mRoot and mBelow and looks the same name up.
struct sLocation
{
    // Must be unique in the table. The parent collects the output in a map, where a second row of
    // the same name would replace the first and make the count check fail.
    const char* mName;
    // Takes no argument, so operations that need an application type are wrapped in lambdas
    // without captures, which convert to this pointer type.
    QString (*mOperation)();
    eRoot mRoot;
    // Joined to the root without adding a separator, so a trailing slash here is part of what is
    // checked: "Scenes/" and "ExportedEventLogs" are different promises to the callers.
    const char* mBelow;
};

// Every operation with the path it gives below its root.
const sLocation kLocations[] = {
    {"DataDirectory", &cFileLocations::DataDirectory, DATA, ""},
    {"OstrandSRAMFilePath", &cFileLocations::OstrandSRAMFilePath, DATA, "SRAM/Ostrand SRAM"},
    {"AudioCoreSRAMFilePath", &cFileLocations::AudioCoreSRAMFilePath, DATA, "SRAM/Audio Core SRAM"},
    {"SurfaceSRAMFilePath", &cFileLocations::SurfaceSRAMFilePath, DATA, "SRAM/Surface SRAM"},
    {"ScenesDirectory", &cFileLocations::ScenesDirectory, DATA, "Scenes/"},
    {"SurfaceScenesDirectory", &cFileLocations::SurfaceScenesDirectory, DATA, "Scenes/Surface/"},
    {"StageBoxScenesDirectory", &cFileLocations::StageBoxScenesDirectory, DATA, "Scenes/StageBox/"},
    {"LastLoadedCuelistFilePath", &cFileLocations::LastLoadedCuelistFilePath, DATA, "Scenes/LastLoadedCuelist.dat"},
    {"InternalShowDirectory", &cFileLocations::InternalShowDirectory, DATA, "Shows/Internal/"},
    {"TempShowDirectory", &cFileLocations::TempShowDirectory, DATA, "Tmp/TempShow/"},
    {"TempSceneImportDirectory", &cFileLocations::TempSceneImportDirectory, DATA, "Tmp/SceneImport/"},
    {"SceneImportShowDirectory", &cFileLocations::SceneImportShowDirectory, DATA, "Tmp/SceneImport/Show/"},
    {"SceneImportScenesDirectory", &cFileLocations::SceneImportScenesDirectory, DATA,
     "Tmp/SceneImport/Show/Scenes/"},
    {"StageBoxLastRecalledShowFilePath", &cFileLocations::StageBoxLastRecalledShowFilePath, DATA,
     "StageBoxLastShowRecalled.dat"},
    {"FirmwareUpdateRequestFilePath", &cFileLocations::FirmwareUpdateRequestFilePath, DATA, "update_requested"},
    {"USBDriveDirectory", &cFileLocations::USBDriveDirectory, DATA, "USB/"},
    {"CustomMetersDirectory", &cFileLocations::CustomMetersDirectory, DATA, "CustomMetering/"},
    {"QuickNameDirectory", &cFileLocations::QuickNameDirectory, DATA, "QuickName/"},
    {"PreferencesDirectory", &cFileLocations::PreferencesDirectory, DATA, "Preferences/"},
    {"PreferencesFilePath", &cFileLocations::PreferencesFilePath, DATA, "Preferences/Preferences.dat"},
    {"EventExportBaseDirectory", &cFileLocations::EventExportBaseDirectory, DATA, ""},
    {"EventExportParentDirectory", &cFileLocations::EventExportParentDirectory, DATA, "ExportedEventLogs"},
    {"EventExportDirectory", &cFileLocations::EventExportDirectory, DATA, "ExportedEventLogs/Ostrand/"},
    {"StageBoxEventExportDirectory", &cFileLocations::StageBoxEventExportDirectory, DATA,
     "ExportedEventLogs/StageBox/"},
    {"EventLogsTarTempFilePath", &cFileLocations::EventLogsTarTempFilePath, DATA, "EventLogs.tar.gz"},
    {"IPControllerSurfaceUpperKeyFunctionFilePath", &cFileLocations::IPControllerSurfaceUpperKeyFunctionFilePath,
     DATA, "IPControllerSurfaceUpperKeyFunction.dat"},
    {"IPControllerSurfaceLowerKeyFunctionFilePath", &cFileLocations::IPControllerSurfaceLowerKeyFunctionFilePath,
     DATA, "IPControllerSurfaceLowerKeyFunction.dat"},
    {"IPControllerDefaultCCShiftFunctionFilePath", &cFileLocations::IPControllerDefaultCCShiftFunctionFilePath,
     DATA, "IPControllerDefaultCCShiftFunction.dat"},
    {"ClearHistoryTimeStamp", &cFileLocations::ClearHistoryTimeStamp, DATA, "ClearHistoryTimeStamp.dat"},
    {"CustomControllerConfigPath", &cFileLocations::CustomControllerConfigPath, DATA, "CustomControllerConfig.xml"},

    {"EventLogDirectory", &cFileLocations::EventLogDirectory, PERSISTENT, "EventLogs/"},
    {"UserProfilesDirectory", &cFileLocations::UserProfilesDirectory, PERSISTENT, "UserProfiles/"},
    {"UnitNameFilePath", &cFileLocations::UnitNameFilePath, PERSISTENT, "OstrandUnitName.dat"},
    {"StageBoxHostNameFilePath", &cFileLocations::StageBoxHostNameFilePath, PERSISTENT,
     "OstrandStageBoxHostName.dat"},
    {"StageBoxOfflineModeFilePath", &cFileLocations::StageBoxOfflineModeFilePath, PERSISTENT,
     "OstrandStageBoxOfflineMode.dat"},
    {"SurfaceHostNameFilePath(1)", [] { return cFileLocations::SurfaceHostNameFilePath(OSTRAND_APP_TYPE); },
     PERSISTENT, "OstrandSurfaceHostName.dat"},
    {"FirmwareHistoryFilePath(1)", [] { return cFileLocations::FirmwareHistoryFilePath(OSTRAND_APP_TYPE); },
     PERSISTENT, "OstrandFirmwareHistory.dat"},
    {"FaderPWMSettingsFilePath", &cFileLocations::FaderPWMSettingsFilePath, PERSISTENT, "FaderPWMSettings%1.dat"},
    {"SurfaceEventLogDirectory", &cFileLocations::SurfaceEventLogDirectory, SURFACE_PERSISTENT, "EventLogs/"},

    {"UserShowDirectory", &cFileLocations::UserShowDirectory, SHARED, "Shows/User/"},
    {"UserLibraryFilePath", &cFileLocations::UserLibraryFilePath, SHARED, "Libraries/User/Library.dat"},
    {"AudioFilePlayDirectory", &cFileLocations::AudioFilePlayDirectory, AUDIO, "Tracks/"},
    {"AudioFileRecordDirectory", &cFileLocations::AudioFileRecordDirectory, AUDIO, "Recordings/"},

    {"FactoryDataDirectory", &cFileLocations::FactoryDataDirectory, RESOURCES, ""},
    {"DefaultDataLocation", &cFileLocations::DefaultDataLocation, RESOURCES, "Default Data/Ostrand/"},
    {"FactoryShowDirectory", &cFileLocations::FactoryShowDirectory, RESOURCES, "Factory Shows/"},
    {"FactoryShowsVersionFile", &cFileLocations::FactoryShowsVersionFile, RESOURCES, "Factory Shows/Version.txt"},
    {"FactoryLibraryFilePath", &cFileLocations::FactoryLibraryFilePath, RESOURCES, "Factory Libraries/Library.dat"},
    {"FactoryLibrariesVersionFile", &cFileLocations::FactoryLibrariesVersionFile, RESOURCES,
     "Factory Libraries/Version.txt"},
    {"HelpDirectory", &cFileLocations::HelpDirectory, RESOURCES, "Help/"},
    {"EditorHelpManual", &cFileLocations::EditorHelpManual, RESOURCES, "Help/tarquelOstrandHelp.pdf"},
    {"DeviceFirmwareDirectory", &cFileLocations::DeviceFirmwareDirectory, RESOURCES, "Device Firmware/"},
    {"CY6FirmwarePath", &cFileLocations::CY6FirmwarePath, RESOURCES, "Device Firmware/CY6Firmware.bin"},
    {"CY8FirmwarePath", &cFileLocations::CY8FirmwarePath, RESOURCES, "Device Firmware/CY8Firmware.bin"},
    {"CY1FirmwarePath", &cFileLocations::CY1FirmwarePath, RESOURCES, "Device Firmware/CY1Firmware.bin"},
    {"CYG8FirmwarePath", &cFileLocations::CYG8FirmwarePath, RESOURCES, "Device Firmware/CYG8Firmware.bin"},
    {"CY6FirmwareVersionPath", &cFileLocations::CY6FirmwareVersionPath, RESOURCES,
     "Device Firmware/CY6FirmwareVersion.txt"},
    {"CY8FirmwareVersionPath", &cFileLocations::CY8FirmwareVersionPath, RESOURCES,
     "Device Firmware/CY8FirmwareVersion.txt"},
    {"CY1FirmwareVersionPath", &cFileLocations::CY1FirmwareVersionPath, RESOURCES,
     "Device Firmware/CY1FirmwareVersion.txt"},
    {"CYG8FirmwareVersionPath", &cFileLocations::CYG8FirmwareVersionPath, RESOURCES,
     "Device Firmware/CYG8FirmwareVersion.txt"},

    {"USBShowDirectory", &cFileLocations::USBShowDirectory, RELATIVE, "Jorvane-Tarquel/Shows/"},
    {"USBLibraryFilePath", &cFileLocations::USBLibraryFilePath, RELATIVE, "Jorvane-Tarquel/Libraries/Library.dat"},
    {"USBPlayDirectory", &cFileLocations::USBPlayDirectory, RELATIVE, "Jorvane-Tarquel/USBPlayback/"},
    {"USBEventLogArchive", &cFileLocations::USBEventLogArchive, RELATIVE,
     "Jorvane-Tarquel/EventLogs/All Logs %1.tar.gz"},
    {"HelpEnableEditFileUSBPath", &cFileLocations::HelpEnableEditFileUSBPath, RELATIVE,
     "Jorvane-Tarquel/EnableHelpEdit.dat"},

    {"EventLogFileName", &cFileLocations::EventLogFileName, RELATIVE, "OstrandEventLog.log"},
    {"BootedDirectory", &cFileLocations::BootedDirectory, MAKER, ""},
    {"PersistentDataDirectory", &cFileLocations::PersistentDataDirectory, PERSISTENT, ""},
    {"USBSaveDirectory", &cFileLocations::USBSaveDirectory, RELATIVE, "Jorvane-Tarquel/"},
    {"EthernetLinkedFilePath", &cFileLocations::EthernetLinkedFilePath, PERSISTENT, "eth_up"},
    {"NetworkInterfacesDirectory", &cFileLocations::NetworkInterfacesDirectory, DATA, ""},
    {"NetworkInterfacesFilePath", &cFileLocations::NetworkInterfacesFilePath, DATA, "interfaces"},
    {"TempNetworkInterfacesFilePath", &cFileLocations::TempNetworkInterfacesFilePath, DATA, "tmpinterfaces"},
    {"SurfaceLastRecalledShowFilePath", &cFileLocations::SurfaceLastRecalledShowFilePath, SHARED,
     "Shows/User/LastShowRecalled.dat"},
    {"FirmwareLanguageFilePath", &cFileLocations::FirmwareLanguageFilePath, DATA, "FirmwareLanguage.dat"},
    {"SuccessfulShutdownFilePath", &cFileLocations::SuccessfulShutdownFilePath, DATA, "shutdown_successful"},
    {"SouthConfigDirectory", &cFileLocations::SouthConfigDirectory, DATA, ""},
    {"SceneUpdateFiltersFilePath", &cFileLocations::SceneUpdateFiltersFilePath, DATA,
     "Scenes/SceneUpdateFilters.dat"},
    {"TouchScreenBinaryPath", &cFileLocations::TouchScreenBinaryPath, HOME, "/bin"},
    {"USBHotplugFilePath", &cFileLocations::USBHotplugFilePath, DATA, "usbpresent"},
    {"ExternalAppTypePath", &cFileLocations::ExternalAppTypePath, DATA, "ExternalAppSetting.dat"},
    {"VGAViewportPositionPath", &cFileLocations::VGAViewportPositionPath, DATA, "VGAPosition"},
    {"PlaybackModeFilePath", &cFileLocations::PlaybackModeFilePath, DATA, "USBAudioPlaybackMode.dat"},
    {"IPControllerStageBoxUpperKeyFunctionFilePath", &cFileLocations::IPControllerStageBoxUpperKeyFunctionFilePath,
     DATA, "IPControllerStageBoxUpperKeyFunction.dat"},
    {"IPControllerStageBoxLowerKeyFunctionFilePath", &cFileLocations::IPControllerStageBoxLowerKeyFunctionFilePath,
     DATA, "IPControllerStageBoxLowerKeyFunction.dat"},
    {"SquishDirectory", &cFileLocations::SquishDirectory, DATA, "Squish/"},
    {"SquishObjectMapFilePath", &cFileLocations::SquishObjectMapFilePath, DATA, "Squish/objects.map"},
    {"SquishObjectListFilePath", &cFileLocations::SquishObjectListFilePath, DATA, "Squish/objects.js"},
    {"PartialRecallFilePath", &cFileLocations::PartialRecallFilePath, DATA, "PartialRecallEnabled.dat"},
};

constexpr const char* kPrintOption = "--print-locations";

// The child's side: moves the home and data locations, then prints every
// operation as "name<TAB>path", one a line, on standard output.
int PrintLocations()
{
    // The parent has already started this process with its own HOME and XDG_DATA_HOME. Changing
    // both before the first call below means that an operation which read them again would print a
    // path under /moved and fail the parent's comparison.
    qputenv("HOME", "/moved/home");
    qputenv("XDG_DATA_HOME", "/moved/data");
    for (const sLocation& location : kLocations)
    {
        // The tab separates the fields because paths may contain spaces, as "SRAM/Surface SRAM"
        // does. The text from qUtf8Printable lives until the end of this statement, long enough
        // for printf.
        printf("%s\t%s\n", location.mName, qUtf8Printable(location.mOperation()));
    }
    return 0;
}

constexpr const char* kLeaveAProgramOption = "--leave-a-program-running";

// The child's side: starts a program that would outlive this one with its output open, prints its
// process number and ends.
int LeaveAProgramRunning()
{
    // The new process inherits standard output, which is the pipe that the parent test reads.
    // While it holds that pipe open, a reader waiting for the end of the output would wait too.
    const pid_t sleeper = fork();
    if (sleeper == 0)
    {
        execl("/bin/sleep", "sleep", "300", static_cast<char*>(nullptr));
        // Reached only when execl fails, since a successful execl does not return. _exit leaves
        // without running the exit handlers or flushing the output buffers copied from the first
        // process.
        _exit(127);
    }
    printf("%d\n", int(sleeper));
    // fork gives -1 on failure, which is printed as well but ends in status 1, so the test stops
    // on either the status or the number check.
    return sleeper > 0 ? 0 : 1;
}

// The paths a fresh process prints with its home and data locations set to these.
QMap<QString, QString> LocationsOfAFreshProcess(const QString& home, const QString& dataHome)
{
    // Starts from a copy of this program's environment, so OSTRAND_TEST_SANDBOX and the rest are
    // passed on and just the two variables below differ.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home);
    environment.insert("XDG_DATA_HOME", dataHome);
    QProcess child;
    child.setProcessEnvironment(environment);
    // Sends the child's error output straight to this program's, so traces stay visible in the
    // test log and cannot mix with the lines parsed below.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {kPrintOption});
    // These are EXPECT and not ASSERT checks because the fatal kind needs a function returning
    // void. After a time-out the map is short or empty, which the caller's count check reports
    // again.
    EXPECT_TRUE(child.waitForFinished(30000));
    EXPECT_EQ(0, child.exitCode());
    QMap<QString, QString> printed;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n'))
    {
        const int tab = line.indexOf('\t');
        // Drops the empty piece after the last line feed, where indexOf gives -1, and a line with
        // no name before its tab. For "HelpDirectory\t/r/Help/" the tab is at 13: left(13) is the
        // name and mid(14) the path.
        if (tab > 0)
        {
            printed.insert(QString::fromUtf8(line.left(tab)), QString::fromUtf8(line.mid(tab + 1)));
        }
    }
    return printed;
}

// The child sets a moved home before it calls the operations, so matching paths here show both
// facts in the name: the right root and no later reading of the environment.
TEST(FileLocationsTest, EveryPathSitsBelowItsRootInAFreshProcessAndStaysWhenTheHomeMoves)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString home = folder.filePath("home");
    const QString dataHome = folder.filePath("xdg-data");
    const QMap<QString, QString> printed = LocationsOfAFreshProcess(home, dataHome);

    const QString maker = dataHome + "/JorvaneGroup/";
    // The version folder is written out here and not taken from the code under test, so a change
    // of that name has to be made here too.
    const QString version = maker + "Jorvane/TarquelV1.30/";
    // The resources are expected beside the executable's folder, not in it: for
    // /bundle/bin/program, cdUp gives /bundle and the root becomes /bundle/Resources/.
    QDir executableParent = QFileInfo(QCoreApplication::applicationFilePath()).absoluteDir();
    ASSERT_TRUE(executableParent.cdUp());
    const QMap<eRoot, QString> roots = {
        {MAKER, maker},
        {DATA, version + "Data/Ostrand/"},
        {PERSISTENT, version + "PersistentData/Ostrand/"},
        {SURFACE_PERSISTENT, version + "PersistentData/Surface/"},
        {SHARED, maker + "Jorvane/Tarquel/Data/Ostrand/"},
        {AUDIO, maker + "Jorvane/AudioFiles/"},
        {HOME, home},
        {RESOURCES, executableParent.absolutePath() + "/Resources/"},
        {RELATIVE, QString()},
    };
    // Catches what the loop below may blur: a row that was not printed, or two rows under one
    // name.
    EXPECT_EQ(int(sizeof(kLocations) / sizeof(kLocations[0])), printed.size());
    for (const sLocation& location : kLocations)
    {
        // For SurfaceSRAMFilePath the two parts give
        // <dataHome>/JorvaneGroup/Jorvane/TarquelV1.30/Data/Ostrand/ and "SRAM/Surface SRAM". A
        // name missing from the output yields an empty string, which matches no row of the table
        // that has a root or a path below it.
        EXPECT_EQ(roots[location.mRoot] + location.mBelow, printed.value(location.mName)) << location.mName;
    }
}

// The folders are fixed while the program loads, by whichever library asks first: in a test program
// they must already lie in the program's own folder, never in the real home.
TEST(FileLocationsTest, ATestProgramsFoldersLieInItsOwnFolderFromTheStart)
{
    const char* own = std::getenv("OSTRAND_TEST_SANDBOX");
    ASSERT_NE(own, nullptr);
    // The separator is added so that a neighbour with a longer name does not pass: /tmp/a/ is not
    // the start of /tmp/ab/Data/.
    const QString root = QString::fromLocal8Bit(own) + QLatin1Char('/');
    // homePath comes without a trailing separator. It gets one so that a home equal to the sandbox
    // folder itself would still match the root.
    for (const QString& folder : {cFileLocations::DataDirectory(), cFileLocations::ScenesDirectory(), QDir::homePath() + QLatin1Char('/')})
    {
        EXPECT_TRUE(folder.startsWith(root)) << folder.toStdString() << " is not below " << root.toStdString();
    }
}

// A test that ends, or crashes, with a peer program still running would leave CTest waiting on the
// peer's open output until its time-out; the program's own sandbox ends the peer as the test ends.
TEST(FileLocationsTest, AProgramATestLeavesRunningEndsWithTheTest)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child must not find this program's sandbox in its environment. It is to have its own,
    // whose end can then be observed here.
    environment.remove("OSTRAND_TEST_SANDBOX");
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {kLeaveAProgramOption});
    ASSERT_TRUE(child.waitForFinished(30000));
    EXPECT_EQ(0, child.exitCode());
    bool isNumber = false;
    const pid_t sleeper = pid_t(child.readAllStandardOutput().trimmed().toInt(&isNumber));
    // The number must be positive before it goes to kill: 0 would address this program's own
    // process group and -1 all processes it may signal. toInt gives 0 and clears isNumber when the
    // output is no number.
    ASSERT_TRUE(isNumber && sleeper > 0);
    // Ended and reaped before the test program's own end was reported.
    EXPECT_EQ(-1, kill(sleeper, 0));
    // Signal 0 sends nothing and just asks whether the process exists. ESRCH means it is gone; a
    // process that had ended but was not yet reaped would still be found. The value belongs to the
    // kill above, so no other system call may come between them.
    EXPECT_EQ(ESRCH, errno);
    const QByteArray traces = child.readAllStandardError();
    // The count proves that the sandbox found the program and ended it, and that it had not simply
    // stopped by itself.
    EXPECT_TRUE(traces.contains("test left 1 program(s) running; ended them")) << traces.toStdString();
}

// CTest starts each case through the launcher, which makes the same sandbox around any command: the
// command sees its folders, its status comes back, what it leaves running ends with it and its
// folder goes. A command already in a sandbox runs as it is.
TEST(FileLocationsTest, TheLaunchersSandboxHoldsItsCommandAndGoesWithIt)
{
    const QString launcher = QStringLiteral(OSTRAND_TEST_SANDBOX_LAUNCHER_PATH);
    // Prints four lines in a fixed order: sandbox folder, home, temporary folder and the number of
    // the background sleep. Status 9 stands for a missing data folder and 3 for a full run, so the
    // launcher's own failures are unlikely to be taken for either.
    const QString script = QStringLiteral("echo \"$OSTRAND_TEST_SANDBOX\"; echo \"$HOME\"; echo \"$TMPDIR\"; "
                                          "test -d \"$XDG_DATA_HOME\" || exit 9; sleep 300 & echo $!; exit 3");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("OSTRAND_TEST_SANDBOX");
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(launcher, {"/bin/sh", "-c", script});
    ASSERT_TRUE(child.waitForFinished(30000));
    EXPECT_EQ(3, child.exitCode());
    // Skips the empty piece after the last line feed. A variable that was empty in the sandbox
    // would also lose its line, and the count of 4 below would then fail before the lines are
    // indexed.
    const QStringList lines = QString::fromLocal8Bit(child.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(4, lines.size()) << child.readAllStandardError().toStdString();
    const QString root = lines[0];
    EXPECT_FALSE(root.isEmpty());
    EXPECT_EQ(root + "/home", lines[1]);
    EXPECT_EQ(root + "/tmp", lines[2]);
    // Looked up after the launcher has ended, as the script itself still used the folder.
    EXPECT_FALSE(QFileInfo::exists(root)) << root.toStdString();
    const pid_t sleeper = pid_t(lines[3].toInt());
    // A line that is no number becomes 0, which kill would read as this program's own process
    // group.
    ASSERT_GT(sleeper, 0);
    EXPECT_EQ(-1, kill(sleeper, 0));

    // In a sandbox already (this program's), the command runs in it.
    QProcess inside;
    // No environment is set on this process, so it inherits this program's, with
    // OSTRAND_TEST_SANDBOX in it. That is the one difference from the first run.
    inside.start(launcher, {"/bin/sh", "-c", "echo \"$OSTRAND_TEST_SANDBOX\""});
    ASSERT_TRUE(inside.waitForFinished(30000));
    EXPECT_EQ(0, inside.exitCode());
    // trimmed takes off the line feed that echo adds.
    EXPECT_EQ(QString::fromLocal8Bit(std::getenv("OSTRAND_TEST_SANDBOX")),
              QString::fromLocal8Bit(inside.readAllStandardOutput()).trimmed());

    QProcess missing;
    missing.start(launcher, {"/nonexistent/program"});
    // True here means that the launcher itself started and ended, so the status below is its
    // answer to a command that cannot be run, not a failed start of the launcher.
    ASSERT_TRUE(missing.waitForFinished(30000));
    EXPECT_NE(0, missing.exitCode());
}

// Type 1 gives the prefix "Ostrand" and type 0 "DualScreen", both in silence. Any other value
// tried here gives the bare file name and exactly one error that states the number.
TEST(FileLocationsTest, UnknownApplicationTypeGetsNoPrefixAfterAnErrorTrace)
{
    const struct
    {
        const char* mOperation;
        QString (*mPath)(eAppType);
        // Held as an int so that the rows can name values such as -1 and 7, which are cast to
        // eAppType at the call.
        int mType;
        const char* mName;
        const char* mTrace; // null: none
    } cases[] = {
        {"SurfaceHostNameFilePath", &cFileLocations::SurfaceHostNameFilePath, 1, "OstrandSurfaceHostName.dat",
         nullptr},
        {"SurfaceHostNameFilePath", &cFileLocations::SurfaceHostNameFilePath, 0, "DualScreenSurfaceHostName.dat",
         nullptr},
        {"SurfaceHostNameFilePath", &cFileLocations::SurfaceHostNameFilePath, 2, "SurfaceHostName.dat",
         "SurfaceHostNameFilePath called with unknown eTouchScreenAppType: 2"},
        {"SurfaceHostNameFilePath", &cFileLocations::SurfaceHostNameFilePath, -1, "SurfaceHostName.dat",
         "SurfaceHostNameFilePath called with unknown eTouchScreenAppType: -1"},
        {"FirmwareHistoryFilePath", &cFileLocations::FirmwareHistoryFilePath, 1, "OstrandFirmwareHistory.dat",
         nullptr},
        {"FirmwareHistoryFilePath", &cFileLocations::FirmwareHistoryFilePath, 0, "DualScreenFirmwareHistory.dat",
         nullptr},
        {"FirmwareHistoryFilePath", &cFileLocations::FirmwareHistoryFilePath, 7, "FirmwareHistory.dat",
         "FirmwareHistoryFilePath called with unknown eTouchScreenAppType: 7"},
    };
    cRecordingEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.mOperation) + " " + std::to_string(c.mType));
        // The logger is shared by all rows, so without this the error of type 2 would still be
        // counted in the rows after it.
        logger.Clear();
        EXPECT_EQ(cFileLocations::PersistentDataDirectory() + c.mName, c.mPath(eAppType(c.mType)));
        // The total is checked besides the wanted message, so an additional, different error fails
        // the row too.
        EXPECT_EQ(c.mTrace != nullptr ? 1u : 0u, logger.ErrorCount());
        if (c.mTrace != nullptr)
        {
            EXPECT_EQ(1, logger.CountErrors(c.mTrace));
        }
    }
    // The logger is a local object. Leaving its address installed would give later traces a
    // pointer to an object that no longer exists.
    cEventLoggerInterface::SetInstance(nullptr);
}

// Guards the one directory operation here that ends without a separator. Code that joins a name to
// it must add the slash, while the base directory already ends in one, as the last check shows.
TEST(FileLocationsTest, ExportParentHasNoTrailingSeparatorAndItsFoldersAddOne)
{
    const QString parent = cFileLocations::EventExportParentDirectory();
    EXPECT_FALSE(parent.endsWith('/'));
    EXPECT_EQ(parent + "/Ostrand/", cFileLocations::EventExportDirectory());
    EXPECT_EQ(parent + "/StageBox/", cFileLocations::StageBoxEventExportDirectory());
    EXPECT_EQ(cFileLocations::EventExportBaseDirectory() + "ExportedEventLogs", parent);
}

// The USB operations give relative paths, and the caller chooses what goes in front: a mounted
// drive's folder or USBDriveDirectory. Either must end in a separator for the plain joining to
// work.
TEST(FileLocationsTest, USBPathsGoBehindTheDriveFolderOrTheStandByFolder)
{
    EXPECT_EQ("/Volumes/KEY/Jorvane-Tarquel/Shows/", "/Volumes/KEY/" + cFileLocations::USBShowDirectory());
    EXPECT_EQ(cFileLocations::DataDirectory() + "USB/Jorvane-Tarquel/Shows/",
              cFileLocations::USBDriveDirectory() + cFileLocations::USBShowDirectory());
    EXPECT_EQ("/Volumes/KEY/Jorvane-Tarquel/EnableHelpEdit.dat",
              "/Volumes/KEY/" + cFileLocations::HelpEnableEditFileUSBPath());
}

TEST(FileLocationsTest, StorageFilesAreListedInProvisioningOrder)
{
    // The extra parentheses keep the macro from splitting the list at its commas. QStringList
    // compares position by position, so a changed order fails as well as a changed name.
    EXPECT_EQ((QStringList{"SRAM/Audio Core SRAM", "SRAM/Ostrand SRAM", "SRAM/Surface SRAM"}),
              cFileLocations::StorageFileList());
}

TEST(FileLocationsTest, CustomControllerConfigMutexIsNotRecursive)
{
    QMutex& mutex = cFileLocations::mCustomControllerConfigFileMutex;
    ASSERT_TRUE(mutex.tryLock());
    // A recursive mutex would grant its own thread a second lock here, and one unlock would then
    // not free it.
    EXPECT_FALSE(mutex.tryLock());
    // The mutex is static and shared by the whole process, so it has to be free again for whatever
    // uses it next.
    mutex.unlock();
}

// ---------------------------------------------------------------- provisioning

class DataFolderProvisioningTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so the bodies can use mRoot
    // without checking it again.
    void SetUp() override { ASSERT_TRUE(mRoot.isValid()); }

    QString PathIn(const QString& name) const { return mRoot.filePath(name); }
    // A bundle's default data with the named storage images, each holding its own name.
    QString MakeDefaultData(const QStringList& images) const
    {
        const QString folder = PathIn("Resources/Default Data/Ostrand");
        // Made before the images are written, because their names carry the "SRAM/" part and the
        // files need that folder.
        EXPECT_TRUE(QDir().mkpath(folder + "/SRAM"));
        for (const QString& image : images)
        {
            WriteFile(folder, image, image.toUtf8());
        }
        // The trailing separator matches the form of the folder paths that cFileLocations gives,
        // to which names are joined directly.
        return folder + "/";
    }
    // A file that cannot be opened gives "(missing)" and not an empty array, so a missing image
    // and an empty one look different in a failed comparison.
    static QByteArray Content(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }

    QTemporaryDir mRoot;
};

TEST_F(DataFolderProvisioningTest, FirstStartOfAVersionSeedsItsDataFolderAndLeavesTheSharedShows)
{
    const QString shared = PathIn("JorvaneGroup/Jorvane/Tarquel/Data/Ostrand/");
    ASSERT_TRUE(QDir().mkpath(shared + "Shows/User"));
    WriteFile(shared + "Shows/User", "Gig.tar.gz", "a user show");
    // "Other SRAM" is not in StorageFileList. It lies among the defaults to show that the listed
    // files are copied and not the whole folder.
    const QString defaults =
        MakeDefaultData({"SRAM/Audio Core SRAM", "SRAM/Ostrand SRAM", "SRAM/Surface SRAM", "SRAM/Other SRAM"});
    const QString data = PathIn("JorvaneGroup/Jorvane/TarquelV1.31/Data/Ostrand/");

    EXPECT_TRUE(ProvisionDataFolder(data, defaults));
    for (const QString& image : cFileLocations::StorageFileList())
    {
        EXPECT_EQ(image.toUtf8(), Content(data + image)) << image.toStdString();
    }
    // Lists the whole folder, so a copied "Other SRAM" would show up, which the loop over the
    // expected images could not notice.
    EXPECT_EQ((QStringList{"Audio Core SRAM", "Ostrand SRAM", "Surface SRAM"}), FileEntries(data + "SRAM"));
    EXPECT_EQ(QStringList{"Gig.tar.gz"}, FileEntries(shared + "Shows/User"));
    EXPECT_EQ(QByteArray("a user show"), Content(shared + "Shows/User/Gig.tar.gz"));
}

// Seeding depends on two things: the data folder must be absent and the default data present.
// Single missing images do not stop it, and the others are still copied.
TEST_F(DataFolderProvisioningTest, ExistingOrUnseededDataFolderIsLeftAlone)
{
    const struct
    {
        const char* mName;
        bool mDataExists;
        QStringList mImages; // empty: no default-data folder
        QStringList mExpectedImages;
        bool mExpectedDataFolder;
    } cases[] = {
        {"data folder there, storage files missing", true, {"SRAM/Audio Core SRAM"}, {}, true},
        {"no default data", false, {}, {}, false},
        {"one image missing from the defaults", false, {"SRAM/Ostrand SRAM"}, {"Ostrand SRAM"}, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // Each row starts without the folders of the row before. Otherwise the third would find
        // images or a data folder it did not ask for.
        QDir(PathIn("Data")).removeRecursively();
        QDir(PathIn("Resources")).removeRecursively();
        const QString data = PathIn("Data/Ostrand/");
        if (c.mDataExists)
        {
            ASSERT_TRUE(QDir().mkpath(data));
        }
        // With no images the path is handed over but the folder behind it is not made.
        const QString defaults = c.mImages.isEmpty() ? PathIn("Resources/Default Data/Ostrand/")
                                                     : MakeDefaultData(c.mImages);

        // Works out the expected result from the row: false for the existing folder, false without
        // defaults, and true for the third row, although one of its images is the sole one there.
        EXPECT_EQ(!c.mDataExists && !c.mImages.isEmpty(), ProvisionDataFolder(data, defaults));
        EXPECT_EQ(c.mExpectedDataFolder, QDir(data).exists());
        EXPECT_EQ(c.mExpectedImages, FileEntries(data + "SRAM"));
    }
}

TEST_F(DataFolderProvisioningTest, DataFolderThatCannotBeMadeIsTracedAndNothingIsCopied)
{
    const QString defaults = MakeDefaultData({"SRAM/Audio Core SRAM"});
    // A plain file in the middle of the path makes creating the folder fail for any user, root
    // included, which a permission bit would not do.
    WriteFile(mRoot.path(), "NotAFolder", "a file");
    const QString data = PathIn("NotAFolder/Data/Ostrand/");
    cRecordingEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    EXPECT_FALSE(ProvisionDataFolder(data, defaults));
    // Taken out before the checks, so the logger is no longer in use when the test ends, whatever
    // they find.
    cEventLoggerInterface::SetInstance(nullptr);
    EXPECT_TRUE(logger.HasErrorContaining("Could not create directory"));
    EXPECT_EQ(QByteArray("a file"), Content(PathIn("NotAFolder")));
}

} // namespace

int main(int argc, char** argv)
{
    // Must exist before applicationFilePath is called, and it is needed by the child's side as
    // well as by the tests.
    QCoreApplication application(argc, argv);
    // The options are handled before Google Test starts. A child that ran the tests instead would
    // start further children of itself.
    if (argc == 2 && strcmp(argv[1], kPrintOption) == 0)
    {
        return PrintLocations();
    }
    if (argc == 2 && strcmp(argv[1], kLeaveAProgramOption) == 0)
    {
        return LeaveAProgramRunning();
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
