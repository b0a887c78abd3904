#include "Common/Misc/FileLocations.h"

#include "Common/Misc/Settings.h"
#include "Common/Misc/SharedDataFiles.h"
#include "JVNet/Core/Trace.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

QMutex cFileLocations::mCustomControllerConfigFileMutex;

namespace
{
// A function, not a global, so that another file's static initialisation may already ask for a path.
QString Sep()
{
    return QString(QDir::separator());
}

QString Folder(const QString& parent, const char* name)
{
    return parent + QString::fromLatin1(name) + Sep();
}

QString File(const QString& folder, const char* name)
{
    return folder + QString::fromLatin1(name);
}

// The home-based roots. Built once; every later call copies them.
struct sRoots
{
    QString mHome;
    QString mMaker;
    QString mData;
    QString mPersistent;
    QString mSurfacePersistent;
    QString mSharedData;
    QString mAudio;
    QString mTemporary;
    QString mUSB;
};

sRoots MakeRoots()
{
    sRoots roots;
    roots.mHome = QDir::homePath();
    roots.mMaker = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + Sep() +
                   QStringLiteral("JorvaneGroup") + Sep();
    const QString maker = Folder(roots.mMaker, "Jorvane");
    const QString version = Folder(maker, "TarquelV1.30");
    roots.mData = Folder(Folder(version, "Data"), "Ostrand");
    roots.mPersistent = Folder(Folder(version, "PersistentData"), "Ostrand");
    roots.mSurfacePersistent = Folder(Folder(version, "PersistentData"), "Surface");
    roots.mSharedData = Folder(Folder(Folder(maker, "Tarquel"), "Data"), "Ostrand");
    roots.mAudio = Folder(maker, "AudioFiles");
    roots.mTemporary = Folder(roots.mData, "Tmp");
    roots.mUSB = QStringLiteral("Jorvane-Tarquel") + Sep();
    return roots;
}

const sRoots& Roots()
{
    static const sRoots roots = MakeRoots();
    return roots;
}

// Fixes the roots while the program loads, before main can move the home folder or start a thread.
[[maybe_unused]] const sRoots& kRootsAtLoad = Roots();

const QString& DataFolder()
{
    return Roots().mData;
}
const QString& PersistentFolder()
{
    return Roots().mPersistent;
}

// The persistent file name for an application type: prefix "Ostrand", "DualScreen" or none.
QString AppTypeFile(eAppType appType, const char* name, const char* operation)
{
    switch (appType)
    {
    case OSTRAND_APP_TYPE:
        return PersistentFolder() + QStringLiteral("Ostrand") + QString::fromLatin1(name);
    case DUAL_SCREEN_APP_TYPE:
        return PersistentFolder() + QStringLiteral("DualScreen") + QString::fromLatin1(name);
    }
    DEBUG_ERR_TRACE("%s called with unknown eTouchScreenAppType: %d", operation, int(appType));
    return File(PersistentFolder(), name);
}

QString ExportParent()
{
    return File(DataFolder(), "ExportedEventLogs");
}
QString SceneImportFolder()
{
    return Folder(Roots().mTemporary, "SceneImport");
}
QString PreferencesFolder()
{
    return Folder(DataFolder(), "Preferences");
}
QString DeviceFirmwareFolder()
{
    return Folder(cFileLocations::FactoryDataDirectory(), "Device Firmware");
}
QString FactoryLibrariesFolder()
{
    return Folder(cFileLocations::FactoryDataDirectory(), "Factory Libraries");
}
QString SquishFolder()
{
    return Folder(DataFolder(), "Squish");
}
} // namespace

QStringList cFileLocations::StorageFileList()
{
    const QString folder = Folder(QString(), nSmallFiles::kStorageFolder);
    return {File(folder, nSmallFiles::kAudioCoreStorageFile), File(folder, nSmallFiles::kOstrandStorageFile),
            File(folder, nSmallFiles::kSurfaceStorageFile)};
}

// ---------------------------------------------------------------- below the data folder

QString cFileLocations::DataDirectory()
{
    return DataFolder();
}
QString cFileLocations::OstrandSRAMFilePath()
{
    return File(Folder(DataFolder(), nSmallFiles::kStorageFolder), nSmallFiles::kOstrandStorageFile);
}
QString cFileLocations::AudioCoreSRAMFilePath()
{
    return File(Folder(DataFolder(), nSmallFiles::kStorageFolder), nSmallFiles::kAudioCoreStorageFile);
}
QString cFileLocations::SurfaceSRAMFilePath()
{
    return File(Folder(DataFolder(), nSmallFiles::kStorageFolder), nSmallFiles::kSurfaceStorageFile);
}
QString cFileLocations::ScenesDirectory()
{
    return Folder(DataFolder(), "Scenes");
}
QString cFileLocations::SurfaceScenesDirectory()
{
    return Folder(ScenesDirectory(), "Surface");
}
QString cFileLocations::StageBoxScenesDirectory()
{
    return Folder(ScenesDirectory(), "StageBox");
}
QString cFileLocations::LastLoadedCuelistFilePath()
{
    return File(ScenesDirectory(), nSharedDataFiles::kLastLoadedCuelistFile);
}
QString cFileLocations::InternalShowDirectory()
{
    return Folder(Folder(DataFolder(), "Shows"), "Internal");
}
QString cFileLocations::TempShowDirectory()
{
    return Folder(Roots().mTemporary, "TempShow");
}
QString cFileLocations::TempSceneImportDirectory()
{
    return SceneImportFolder();
}
QString cFileLocations::SceneImportShowDirectory()
{
    return Folder(SceneImportFolder(), "Show");
}
QString cFileLocations::SceneImportScenesDirectory()
{
    return Folder(SceneImportShowDirectory(), "Scenes");
}
QString cFileLocations::StageBoxLastRecalledShowFilePath()
{
    return File(DataFolder(), nSmallFiles::kLastShowRecalledFile);
}
QString cFileLocations::FirmwareUpdateRequestFilePath()
{
    return File(DataFolder(), "update_requested");
}
QString cFileLocations::USBDriveDirectory()
{
    return Folder(DataFolder(), "USB");
}
QString cFileLocations::CustomMetersDirectory()
{
    return Folder(DataFolder(), "CustomMetering");
}
QString cFileLocations::QuickNameDirectory()
{
    return Folder(DataFolder(), "QuickName");
}
QString cFileLocations::PreferencesDirectory()
{
    return PreferencesFolder();
}
QString cFileLocations::PreferencesFilePath()
{
    return File(PreferencesFolder(), nSharedDataFiles::kPreferencesFile);
}
QString cFileLocations::EventExportBaseDirectory()
{
    return DataFolder();
}
QString cFileLocations::EventExportParentDirectory()
{
    return ExportParent();
}
QString cFileLocations::EventExportDirectory()
{
    return Folder(ExportParent() + Sep(), "Ostrand");
}
QString cFileLocations::StageBoxEventExportDirectory()
{
    return Folder(ExportParent() + Sep(), "StageBox");
}
QString cFileLocations::EventLogsTarTempFilePath()
{
    return File(DataFolder(), "EventLogs.tar.gz");
}
QString cFileLocations::IPControllerSurfaceUpperKeyFunctionFilePath()
{
    return File(DataFolder(), "IPControllerSurfaceUpperKeyFunction.dat");
}
QString cFileLocations::IPControllerSurfaceLowerKeyFunctionFilePath()
{
    return File(DataFolder(), "IPControllerSurfaceLowerKeyFunction.dat");
}
QString cFileLocations::IPControllerDefaultCCShiftFunctionFilePath()
{
    return File(DataFolder(), "IPControllerDefaultCCShiftFunction.dat");
}
QString cFileLocations::ClearHistoryTimeStamp()
{
    return File(DataFolder(), "ClearHistoryTimeStamp.dat");
}
QString cFileLocations::CustomControllerConfigPath()
{
    return File(DataFolder(), "CustomControllerConfig.xml");
}

// ---------------------------------------------------------------- below the persistent folders

QString cFileLocations::EventLogDirectory()
{
    return Folder(PersistentFolder(), "EventLogs");
}
QString cFileLocations::UserProfilesDirectory()
{
    return Folder(PersistentFolder(), "UserProfiles");
}
QString cFileLocations::UnitNameFilePath()
{
    return File(PersistentFolder(), nSmallFiles::kUnitNameFile);
}
QString cFileLocations::StageBoxHostNameFilePath()
{
    return File(PersistentFolder(), nSmallFiles::kStageBoxHostNameFile);
}
QString cFileLocations::StageBoxOfflineModeFilePath()
{
    return File(PersistentFolder(), nSmallFiles::kStageBoxOfflineModeFile);
}
QString cFileLocations::SurfaceHostNameFilePath(eAppType appType)
{
    return AppTypeFile(appType, "SurfaceHostName.dat", "SurfaceHostNameFilePath");
}
QString cFileLocations::FirmwareHistoryFilePath(eAppType appType)
{
    return AppTypeFile(appType, "FirmwareHistory.dat", "FirmwareHistoryFilePath");
}
QString cFileLocations::FaderPWMSettingsFilePath()
{
    return File(PersistentFolder(), "FaderPWMSettings%1.dat");
}
QString cFileLocations::SurfaceEventLogDirectory()
{
    return Folder(Roots().mSurfacePersistent, "EventLogs");
}

// ---------------------------------------------------------------- shared data and audio

QString cFileLocations::UserShowDirectory()
{
    return Folder(Folder(Roots().mSharedData, "Shows"), "User");
}
QString cFileLocations::UserLibraryFilePath()
{
    return File(Folder(Folder(Roots().mSharedData, "Libraries"), "User"), nSharedDataFiles::kLibraryFile);
}
QString cFileLocations::AudioFilePlayDirectory()
{
    return Folder(Roots().mAudio, "Tracks");
}
QString cFileLocations::AudioFileRecordDirectory()
{
    return Folder(Roots().mAudio, "Recordings");
}

// ---------------------------------------------------------------- resources

QString cFileLocations::FactoryDataDirectory()
{
    QDir folder(QCoreApplication::applicationDirPath());
    folder.cdUp();
    return Folder(folder.absolutePath() + Sep(), "Resources");
}
QString cFileLocations::DefaultDataLocation()
{
    return Folder(Folder(FactoryDataDirectory(), "Default Data"), "Ostrand");
}
QString cFileLocations::FactoryShowDirectory()
{
    return Folder(FactoryDataDirectory(), "Factory Shows");
}
QString cFileLocations::FactoryShowsVersionFile()
{
    return File(FactoryShowDirectory(), nSharedDataFiles::kHelpVersionFile);
}
QString cFileLocations::FactoryLibraryFilePath()
{
    return File(FactoryLibrariesFolder(), nSharedDataFiles::kLibraryFile);
}
QString cFileLocations::FactoryLibrariesVersionFile()
{
    return File(FactoryLibrariesFolder(), nSharedDataFiles::kHelpVersionFile);
}
QString cFileLocations::HelpDirectory()
{
    return Folder(FactoryDataDirectory(), "Help");
}
QString cFileLocations::EditorHelpManual()
{
    return File(HelpDirectory(), "tarquelOstrandHelp.pdf");
}
QString cFileLocations::DeviceFirmwareDirectory()
{
    return DeviceFirmwareFolder();
}
QString cFileLocations::CY6FirmwarePath()
{
    return File(DeviceFirmwareFolder(), "CY6Firmware.bin");
}
QString cFileLocations::CY8FirmwarePath()
{
    return File(DeviceFirmwareFolder(), "CY8Firmware.bin");
}
QString cFileLocations::CY1FirmwarePath()
{
    return File(DeviceFirmwareFolder(), "CY1Firmware.bin");
}
QString cFileLocations::CYG8FirmwarePath()
{
    return File(DeviceFirmwareFolder(), "CYG8Firmware.bin");
}
QString cFileLocations::CY6FirmwareVersionPath()
{
    return File(DeviceFirmwareFolder(), "CY6FirmwareVersion.txt");
}
QString cFileLocations::CY8FirmwareVersionPath()
{
    return File(DeviceFirmwareFolder(), "CY8FirmwareVersion.txt");
}
QString cFileLocations::CY1FirmwareVersionPath()
{
    return File(DeviceFirmwareFolder(), "CY1FirmwareVersion.txt");
}
QString cFileLocations::CYG8FirmwareVersionPath()
{
    return File(DeviceFirmwareFolder(), "CYG8FirmwareVersion.txt");
}

// ---------------------------------------------------------------- relative to the USB drive folder

QString cFileLocations::USBShowDirectory()
{
    return Folder(Roots().mUSB, "Shows");
}
QString cFileLocations::USBLibraryFilePath()
{
    return File(Folder(Roots().mUSB, "Libraries"), nSharedDataFiles::kLibraryFile);
}
QString cFileLocations::USBPlayDirectory()
{
    return Folder(Roots().mUSB, "USBPlayback");
}
QString cFileLocations::USBEventLogArchive()
{
    return File(Folder(Roots().mUSB, "EventLogs"), "All Logs %1.tar.gz");
}
QString cFileLocations::HelpEnableEditFileUSBPath()
{
    return File(Roots().mUSB, "EnableHelpEdit.dat");
}

// ---------------------------------------------------------------- for the other applications

QString cFileLocations::EventLogFileName()
{
    static const QString name = QStringLiteral("Ostrand") + QStringLiteral("EventLog.log");
    return name;
}
QString cFileLocations::BootedDirectory()
{
    return Roots().mMaker;
}
QString cFileLocations::PersistentDataDirectory()
{
    return PersistentFolder();
}
QString cFileLocations::USBSaveDirectory()
{
    return Roots().mUSB;
}
QString cFileLocations::EthernetLinkedFilePath()
{
    return File(PersistentFolder(), "eth_up");
}
QString cFileLocations::NetworkInterfacesDirectory()
{
    return DataFolder();
}
QString cFileLocations::NetworkInterfacesFilePath()
{
    return File(DataFolder(), "interfaces");
}
QString cFileLocations::TempNetworkInterfacesFilePath()
{
    return File(DataFolder(), "tmpinterfaces");
}
QString cFileLocations::SurfaceLastRecalledShowFilePath()
{
    return File(UserShowDirectory(), "LastShowRecalled.dat");
}
QString cFileLocations::FirmwareLanguageFilePath()
{
    return File(DataFolder(), "FirmwareLanguage.dat");
}
QString cFileLocations::SuccessfulShutdownFilePath()
{
    return File(DataFolder(), "shutdown_successful");
}
QString cFileLocations::SouthConfigDirectory()
{
    return DataFolder();
}
QString cFileLocations::SceneUpdateFiltersFilePath()
{
    return File(ScenesDirectory(), nSharedDataFiles::kSceneUpdateFiltersFile);
}
QString cFileLocations::TouchScreenBinaryPath()
{
    return Roots().mHome + Sep() + QStringLiteral("bin");
}
QString cFileLocations::USBHotplugFilePath()
{
    return File(DataFolder(), "usbpresent");
}
QString cFileLocations::ExternalAppTypePath()
{
    return File(DataFolder(), "ExternalAppSetting.dat");
}
QString cFileLocations::VGAViewportPositionPath()
{
    return File(DataFolder(), "VGAPosition");
}
QString cFileLocations::PlaybackModeFilePath()
{
    return File(DataFolder(), "USBAudioPlaybackMode.dat");
}
QString cFileLocations::IPControllerStageBoxUpperKeyFunctionFilePath()
{
    return File(DataFolder(), "IPControllerStageBoxUpperKeyFunction.dat");
}
QString cFileLocations::IPControllerStageBoxLowerKeyFunctionFilePath()
{
    return File(DataFolder(), "IPControllerStageBoxLowerKeyFunction.dat");
}
QString cFileLocations::SquishDirectory()
{
    return SquishFolder();
}
QString cFileLocations::SquishObjectMapFilePath()
{
    return File(SquishFolder(), "objects.map");
}
QString cFileLocations::SquishObjectListFilePath()
{
    return File(SquishFolder(), "objects.js");
}
QString cFileLocations::PartialRecallFilePath()
{
    return File(DataFolder(), "PartialRecallEnabled.dat");
}
