#pragma once

// Every file and folder the system reads or writes, named in one place: the
// versioned data tree and the shared trees below the maker folder (Qt's
// generic data location + "JorvaneGroup"), the read-only factory data in the
// resources folder beside the executable, and the folder kept on a USB drive.
// Static operations only; nothing here creates, opens or checks a path. The
// home-based values are computed once, when the program is loaded, and never
// move afterwards, so every operation may be called from any thread; the
// resources folder is worked out on each call. The custom-controller
// configuration file is the one file with a lock of its own.
#include <QMutex>
#include <QString>
#include <QStringList>

// The kind of touch-screen application, which picks the prefix of two
// persistent file names: "Ostrand" for the editor, "DualScreen" for 0.
enum eAppType : int
{
    DUAL_SCREEN_APP_TYPE = 0,
    OSTRAND_APP_TYPE = 1,
};

class cFileLocations
{
public:
    cFileLocations() = delete;

    // Held by every reader and writer of CustomControllerConfigPath().
    static QMutex mCustomControllerConfigFileMutex;

    // The storage images, relative to a data folder, in the order they are provisioned.
    static QStringList StorageFileList();

    // ---- below the data folder
    static QString DataDirectory();
    static QString OstrandSRAMFilePath();
    static QString AudioCoreSRAMFilePath();
    static QString SurfaceSRAMFilePath();
    static QString ScenesDirectory();
    static QString SurfaceScenesDirectory();
    static QString StageBoxScenesDirectory();
    static QString LastLoadedCuelistFilePath();
    static QString InternalShowDirectory();
    static QString TempShowDirectory();
    static QString TempSceneImportDirectory();
    static QString SceneImportShowDirectory();
    static QString SceneImportScenesDirectory();
    static QString StageBoxLastRecalledShowFilePath();
    static QString FirmwareUpdateRequestFilePath();
    // The stand-by folder used as the USB drive while none is selected.
    static QString USBDriveDirectory();
    static QString CustomMetersDirectory();
    static QString QuickNameDirectory();
    static QString PreferencesDirectory();
    static QString PreferencesFilePath();
    static QString EventExportBaseDirectory();
    // Without a trailing separator; the export folders below it add one.
    static QString EventExportParentDirectory();
    static QString EventExportDirectory();
    static QString StageBoxEventExportDirectory();
    static QString EventLogsTarTempFilePath();
    static QString IPControllerSurfaceUpperKeyFunctionFilePath();
    static QString IPControllerSurfaceLowerKeyFunctionFilePath();
    static QString IPControllerDefaultCCShiftFunctionFilePath();
    static QString ClearHistoryTimeStamp();
    static QString CustomControllerConfigPath();

    // ---- below the persistent folders
    static QString EventLogDirectory();
    static QString UserProfilesDirectory();
    static QString UnitNameFilePath();
    static QString StageBoxHostNameFilePath();
    static QString StageBoxOfflineModeFilePath();
    // Any type but the two known ones gets no prefix, after an error trace.
    static QString SurfaceHostNameFilePath(eAppType appType);
    static QString FirmwareHistoryFilePath(eAppType appType);
    // "%1" is left for the caller: the number of the bank's first fader.
    static QString FaderPWMSettingsFilePath();
    static QString SurfaceEventLogDirectory();

    // ---- below the shared data folder and the audio folder
    static QString UserShowDirectory();
    static QString UserLibraryFilePath();
    static QString AudioFilePlayDirectory();
    static QString AudioFileRecordDirectory();

    // ---- the resources folder (read-only, shipped with the application)
    static QString FactoryDataDirectory();
    static QString DefaultDataLocation();
    static QString FactoryShowDirectory();
    static QString FactoryShowsVersionFile();
    static QString FactoryLibraryFilePath();
    static QString FactoryLibrariesVersionFile();
    static QString HelpDirectory();
    static QString EditorHelpManual();
    static QString DeviceFirmwareDirectory();
    static QString CY6FirmwarePath();
    static QString CY8FirmwarePath();
    static QString CY1FirmwarePath();
    static QString CYG8FirmwarePath();
    static QString CY6FirmwareVersionPath();
    static QString CY8FirmwareVersionPath();
    static QString CY1FirmwareVersionPath();
    static QString CYG8FirmwareVersionPath();

    // ---- relative to the selected USB drive folder, which the caller puts in front
    static QString USBShowDirectory();
    static QString USBLibraryFilePath();
    static QString USBPlayDirectory();
    // "%1" is left for the caller: the date and time as "yyyy-MM-dd HH-mm-ss".
    static QString USBEventLogArchive();
    static QString HelpEnableEditFileUSBPath();

    // ---- kept for the other applications of the family
    static QString EventLogFileName();
    static QString BootedDirectory();
    static QString PersistentDataDirectory();
    static QString USBSaveDirectory();
    static QString EthernetLinkedFilePath();
    static QString NetworkInterfacesDirectory();
    static QString NetworkInterfacesFilePath();
    static QString TempNetworkInterfacesFilePath();
    static QString SurfaceLastRecalledShowFilePath();
    static QString FirmwareLanguageFilePath();
    static QString SuccessfulShutdownFilePath();
    static QString SouthConfigDirectory();
    static QString SceneUpdateFiltersFilePath();
    // Without a trailing separator.
    static QString TouchScreenBinaryPath();
    static QString USBHotplugFilePath();
    static QString ExternalAppTypePath();
    static QString VGAViewportPositionPath();
    static QString PlaybackModeFilePath();
    static QString IPControllerStageBoxUpperKeyFunctionFilePath();
    static QString IPControllerStageBoxLowerKeyFunctionFilePath();
    static QString SquishDirectory();
    static QString SquishObjectMapFilePath();
    static QString SquishObjectListFilePath();
    static QString PartialRecallFilePath();
};
