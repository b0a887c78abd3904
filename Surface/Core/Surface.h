#pragma once

// The surface side of one unit in one object: it creates and owns every
// surface driver and manager (storage, the three boards' USB managers, the
// hardware discovery and identification, the switch and LED, rotary, motor
// fader and brightness drivers, the talkback settings, the strip displays,
// the surface scene store and manager, the scene safes, the home key, the role
// manager, the port-B socket types, the chromatic meter settings; then, once
// the stage box has answered, the user identification, the bank switcher
// manager, the channel mapper discovery, the fader calibration manager, the
// switch manager and the scene select) and
// hands them the events that concern them all. Made by the
// application that runs the surface in its own process (the editor offline,
// the console stand-in), created and deleted on that application's thread
// while it holds the message-poll lock; InitialEnquiryComplete and the
// notifications run on the syscall thread.
#include "JVNet/Core/DiscoveryObjectBase.h"
#include "JVNet/Core/Types.h"
#include "JVNet/Core/UserPermissions.h"
#include "Common/KessrinStatusManager.h"
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/StageBox/NameColourManager.h"
#include "Surface/Core/BankSwitcherManager.h"
#include "Surface/Core/Drivers/SurfacePermissionSource.h"
#include "Surface/Core/IPCtlrManagerHolderBase.h"
#include "Common/Surface/SceneManagement/SurfaceSceneSafesOrRecallFilter.h"
#include "Surface/Core/SceneManagement/SceneManagerIntermediateEnvironment.h"
#include "Surface/Core/LibraryFileManager.h"
#include "Surface/Core/SceneManagement/QRMSurfaceSceneManager.h"
#include "Surface/Core/SceneManagement/SurfaceRoleManager.h"
#include "Surface/Core/SurfacePortBSocketType.h"
#include "Surface/Core/SurfaceSoftKeys.h"
#include "Surface/Core/SurfaceUserIdentification.h"

#include <QString>

#include <array>
#include <memory>
#include <vector>

class cBankSwitcherManager;
class cChromaticMeterSettings;
class cSoftRotaryControlManager;
class cSurfaceMIDIManager;
class cCopyPasteResetManager;
class cCopyPasteResetSwitchInterpreter;
class cCustomMeteringManager;
class cLibraryFileManager;
class cMixAssignmentsCopyPasteResetManager;
class cPreferencesManager;
class cSceneManagerIntermediate;
class cQuickNameManager;
class cFaderCalibrationManager;
class cHV5000ChannelMapperDiscovery;
class cDisplayADriver;
class cHomeKeyManager;
class cLEDBrightnessUSBDriver;
class cMotorFaderUSBDriver;
class cNonVolatileStorageManager;
class cPreAmpOptionDiscovery;
class cQRMSceneStorageManager;
class cSceneSelectNetObject;
class cSurfaceSceneSafeManager;
class cTalkbackSettings;
class cRotaryUSBDriver;
class cStageBoxDiscoveryObjectBase;
class cSurfaceHardwareDiscovery;
class cSurfaceIdentification;
class cSurfaceIdentificationApplication;
class cSurfaceRTAControlNetObject;
class cShowFileManager;
class cSurfaceSceneImport;
class cSurfaceSwitchManager;
class cSwitchLEDUSBDriver;
class cUSBManager;
class cUserIdentification;

// Where a surface keeps its storage and its identification's and faders' files.
struct sSurfaceFiles
{
    QString mStoragePath;
    QString mUnitNamePath;
    QString mStageBoxHostNamePath;
    QString mOfflineModePath;
    // Holds "%1" for the bank's first fader number.
    QString mFaderPWMSettingsPathFormat;
    // The file-backed managers' folders and files.
    QString mQuickNameFolder;
    QString mPreferencesFile;
    QString mCustomMeteringFolder;
    sLibraryFileLocations mLibraries;
    // The surface's scene files; empty for the file locations' surface scenes folder.
    QString mSurfaceScenesFolder;
    // Where the cue lists lie.
    QString mScenesFolder;

    // The file locations' paths.
    static sSurfaceFiles FromFileLocations();
    // The same names below one folder, for a unit that keeps its files together (the console stand-in).
    static sSurfaceFiles InFolder(const QString& folder);
};

// Why construction stopped early; the identification reports it as the boot status.
enum eHardwareFailure : UBYTE
{
    HARDWARE_OKAY = 0,
    HARDWARE_FAILURE_LEFT_MOTOR_FADERS = 2,
    HARDWARE_FAILURE_RIGHT_MOTOR_FADERS = 4,
    HARDWARE_FAILURE_PROCESSING_BOARD = 5,
};

class cSurface : public cSurfaceUserEvents,
                 public cSurfacePortBListener,
                 public cSurfacePermissionSource,
                 public cStripPermissionsInterface,
                 public cSurfaceRoleEvents,
                 public cSurfaceSceneEvents,
                 public cSceneManagerIntermediateEnvironment,
                 public cSurfaceSoftKeyStoreFilter
{
public:
    static constexpr const char* kUserIdentificationName = cSurfaceUserIdentification::kName;
    static constexpr const char* kUserProfileManagerName = "User Profile Manager";
    static constexpr const char* kProcessingBoardDevice = "/dev/jv_processing";
    static constexpr const char* kProcessingBoardVersion = "Version 1.4";
    static constexpr const char* kLeftMotorFaderDevice = "/dev/jv_motor_left";
    static constexpr const char* kRightMotorFaderDevice = "/dev/jv_motor_right";
    static constexpr const char* kMotorFaderVersion = "Version 1.7";
    static constexpr const char* kStageBoxPortBNameFormat = "Stagebox Port B Plus Socket Type, %02d";
    static constexpr UBYTE kNumberOfPortBSlots = 2;

    // The layout follows "Setup/ConsoleID": 3 is the half-size surface, anything else the full one.
    // The storage and the identification's files are at the file locations' paths.
    explicit cSurface(cSurfaceIdentificationApplication* application);
    cSurface(cSurfaceIdentificationApplication* application, const sSurfaceFiles& files);
    virtual ~cSurface();

    cSurface(const cSurface&) = delete;
    cSurface& operator=(const cSurface&) = delete;

    // The stage box has answered its initial enquiry: builds the rest of the
    // surface, once. stageBox gives the engine's name prefix and configurations,
    // here and at every later notification; without one the process's stage-box
    // discovery object does, and without that the prefix is empty.
    void InitialEnquiryComplete(cStageBoxDiscoveryObjectBase* stageBox = nullptr);
    void CreatePortBSocketTypeAssignments();
    void CreateStageBoxAssignments();
    // Makes the surface's "Show File Manager" with its show components, once, under the message-poll lock.
    void CreateShowFileManager();
    cShowFileManager* GetShowFileManager() const { return mShowFileManager.get(); }
    bool HasShowFileManagerBeenRequested() const { return mShowFileManagerRequested; }
    void NewMixerConfiguration(bool showRecall, bool changed);
    void NewInputConfiguration();
    // Who makes the user soft keys' manager at the initial enquiry; set before it.
    void SetSoftKeysMaker(tSurfaceSoftKeysMaker maker) { mSoftKeysMaker = std::move(maker); }
    // Who makes the IP-controller holder and its managers at the initial enquiry; set before it.
    // Without one the holder has no managers, though their blocks keep their place.
    void SetIPCtlrHolderMaker(tIPCtlrHolderMaker maker) { mIPCtlrHolderMaker = std::move(maker); }
    // Null until the initial enquiry has completed.
    cIPCtlrManagerHolderBase* GetIPCtlrManagerHolder() const { return mIPCtlrManagerHolder.get(); }
    // Null until the initial enquiry has completed, and without a maker.
    cSurfaceSoftKeys* GetSoftKeys() const { return mSoftKeys.get(); }
    int GetNumberOfMixerConfigurations() const { return mMixerConfigurations; }

    // The expanders' strips re-link once the channel list is there; until then they are counted.
    void KessrinDeviceStatusChanging(cKessrinStatusManager::eKessrinLocation location,
                                     const cKessrinStatusManager::sKessrinDeviceStatus& status);
    void KessrinDeviceStatusChanged(cKessrinStatusManager::eKessrinLocation location,
                                    const cKessrinStatusManager::sKessrinDeviceStatus& status);
    int GetNumberOfExpanderChanges() const { return mExpanderChanges; }
    void PortBInputSocketTypeChanging(UBYTE slot, UBYTE socket) override;
    void PortBInputSocketTypeChanged(UBYTE slot, UBYTE socket) override;
    int GetNumberOfPortBChanges() const { return mPortBChanges; }

    void UserChanged() override;
    // From the role manager: the soft keys follow; the scene manager intermediate once it exists.
    void RoleChanged() override;
    void CurrentRoleProfileChanged() override;
    int GetNumberOfRoleChanges() const { return mRoleChanges; }
    // From the surface scene manager before a recall: the global safes, the scene's filter and, for
    // a role, that role's safes, flag by flag, handed to every object that keeps a surface filter.
    void SetRecallFiltersAndRoleID(const cSurfaceSceneSafesOrRecallFilter& filter, UBYTE role) override;
    void SetUpdateFilters(const cSurfaceSceneSafesOrRecallFilter& filter) override;
    // The soft keys' flags of the filter of the manual scene update in progress.
    bool GetSoftKeyStoreFilter(UBYTE key) const override;
    UBYTE GetCurrentRoleID() const override;
    const cSurfaceSceneSafesOrRecallFilter& GetRecallFilters() const { return mRecallFilters; }
    // Locks every driver's controls; an unlock while no valid user is logged in is refused.
    void SetSurfaceLock(bool locked) override;
    bool GetSurfaceLock() const { return mSurfaceLock; }
    void SetScenePreviewMode(bool) override {}
    void SpawnTouchScreen() {}
    // Each USB manager's kicker tick; the editor never calls it.
    void TickEvent();

    // Any thread. False until a user is logged in and the profiles are known.
    bool GetCurrentUserPermission(nPermissions::eUserPermissions permission) const override;
    void NotifyPermissionBlocked() override;
    bool GetPreference(ePreference preference) const override;
    void ControlBlocked() override;
    // The full scene range until the surface keeps roles of its own.
    sRoleProfile GetCurrentRoleProfile() const override;
    cSceneManagerIntermediate* GetSceneManagerIntermediate() const { return mSceneManagerIntermediate.get(); }

    std::vector<cMotorFaderUSBDriver*> GetMotorFaderUSBDrivers() const;
    cSurfaceHardwareDiscovery* GetSurfaceHardwareDiscovery() const { return mHardwareDiscovery.get(); }
    UWORD GetMonoMeterParamPoint() const;
    UWORD GetMonoMeterPeakParamPoint() const;

    eUnitType GetUnitType() const { return mUnitType; }
    UBYTE GetHardwareFailure() const { return mHardwareFailure; }
    cSurfaceIdentification& GetSurfaceIdentification() const { return *mIdentification; }
    // Null until the initial enquiry has completed.
    cUserIdentification* GetUserIdentification() const;
    cBankSwitcherManager* GetBankSwitcherManager() const { return mBankSwitcherManager.get(); }
    // Null until the initial enquiry has completed.
    cHV5000ChannelMapperDiscovery* GetChannelMapperDiscovery() const { return mChannelMapperDiscovery.get(); }
    cFaderCalibrationManager* GetFaderCalibrationManager() const { return mFaderCalibrationManager.get(); }
    cCustomMeteringManager* GetCustomMeteringManager() const { return mCustomMeteringManager.get(); }
    cPreferencesManager* GetPreferencesManager() const { return mPreferencesManager.get(); }
    cLibraryFileManager* GetLibraryFileManager() const { return mLibraryFileManager.get(); }
    cQuickNameManager* GetQuickNameManager() const { return mQuickNameManager.get(); }
    cSurfaceSwitchManager* GetSwitchManager() const { return mSwitchManager.get(); }
    // Null until the initial enquiry has completed.
    cMixAssignmentsCopyPasteResetManager* GetMixAssignmentsCopyPasteResetManager() const
    {
        return mMixAssignmentsCopyPasteResetManager.get();
    }
    cCopyPasteResetManager* GetCopyPasteResetManager() const { return mCopyPasteResetManager.get(); }
    cCopyPasteResetSwitchInterpreter* GetCopyPasteResetSwitchInterpreter() const
    {
        return mCopyPasteResetSwitchInterpreter.get();
    }
    // Null until the initial enquiry has completed.
    cPreAmpOptionDiscovery* GetPreAmpOptionDiscovery() const { return mPreAmpOptionDiscovery.get(); }
    cNonVolatileStorageManager& GetStorage() const { return *mStorage; }
    cSurfaceRTAControlNetObject& GetRTAControl() const { return *mRTAControl; }
    cSwitchLEDUSBDriver* GetSwitchLEDDriver() const { return mSwitchLEDDriver.get(); }
    cRotaryUSBDriver* GetRotaryDriver() const { return mRotaryDriver.get(); }
    cLEDBrightnessUSBDriver* GetLEDBrightnessDriver() const { return mLEDBrightnessDriver.get(); }
    cHomeKeyManager* GetHomeKeyManager() const { return mHomeKeyManager.get(); }
    cChromaticMeterSettings* GetChromaticMeterSettings() const { return mChromaticMeterSettings.get(); }
    cSoftRotaryControlManager* GetSoftRotaryControlManager() const { return mSoftRotaryControlManager.get(); }
    cSurfaceMIDIManager* GetSurfaceMIDIManager() const { return mSurfaceMIDIManager.get(); }
    cTalkbackSettings* GetTalkbackSettings() const { return mTalkbackSettings.get(); }
    cQRMSurfaceSceneManager* GetSceneManager() const { return mSceneManager.get(); }
    cSurfaceSceneSafeManager* GetSceneSafeManager() const { return mSceneSafeManager.get(); }
    cNameColourManager* GetMidiStripNames() const { return mMidiStripNames.get(); }
    cSurfaceRoleManager* GetRoleManager() const { return mRoleManager.get(); }
    // Null until the initial enquiry has completed.
    cSceneSelectNetObject* GetSceneSelect() const { return mSceneSelect.get(); }
    cSurfacePortBSocketType* GetPortBSocketType(UBYTE slot) const;
    const std::vector<std::unique_ptr<cDisplayADriver>>& GetLCDDrivers() const { return mLCDDrivers; }
    const sMixerConfigurationSettings& GetMixerConfiguration() const { return mMixerConfiguration; }
    const sInputConfigurationSettings& GetInputConfiguration() const { return mInputConfiguration; }
    // The stage box's object-name prefix, as the initial enquiry gave it.
    const char* GetStageBoxPrefix() const { return mStageBoxPrefix; }

private:
    bool CreateBoards(cSurfaceIdentificationApplication* application, const sSurfaceFiles& files);
    bool CreateMotorFaders(const sSurfaceFiles& files);
    void CreateDrivers();
    void CreateManagers();
    void CreateSceneManagement();
    void CheckStorage(int stage) const;
    void CopyConfigurations(cStageBoxDiscoveryObjectBase* stageBox);
    void CreateSurfaceModel(cStageBoxDiscoveryObjectBase* stageBox);
    void CreateFileManagers();
    void CreateSoftKeys();
    void CreateIPCtlrManagerHolder();
    void CreateCopyPasteReset(cStageBoxDiscoveryObjectBase* stageBox);
    void CreateSceneManagerIntermediate();
    // Whether the surface scene manager and the scene select, which the intermediate links to, are made.
    bool HasSurfaceSceneObjects() const { return mSceneManager != nullptr && mSceneSelect != nullptr; }
    cStageBoxDiscoveryObjectBase* StageBox() const;

    eUnitType mUnitType = UNIT_TYPE_UNKNOWN;
    bool mShowFileManagerRequested = false;
    bool mInitialEnquiryComplete = false;
    bool mSurfaceLock = false;
    int mMixerConfigurations = 0;
    int mExpanderChanges = 0;
    int mPortBChanges = 0;
    int mRoleChanges = 0;
    UBYTE mHardwareFailure = HARDWARE_OKAY;
    char mStageBoxPrefix[64] = "";
    // Not owned; outlives the surface.
    cStageBoxDiscoveryObjectBase* mStageBox = nullptr;
    sMixerConfigurationSettings mMixerConfiguration;
    sInputConfigurationSettings mInputConfiguration;
    // The effective surface filters of the last scene recall.
    cSurfaceSceneSafesOrRecallFilter mRecallFilters;

    // Deleted last: every block of the objects below lies in it.
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cUSBManager> mProcessingBoard;
    std::unique_ptr<cUSBManager> mLeftMotorFaderBoard;
    std::unique_ptr<cUSBManager> mRightMotorFaderBoard;
    std::unique_ptr<cSurfaceHardwareDiscovery> mHardwareDiscovery;
    std::unique_ptr<cIPCtlrManagerHolderBase> mIPCtlrManagerHolder;
    std::unique_ptr<cShowFileManager> mShowFileManager;
    std::unique_ptr<cSurfaceSceneImport> mSceneImport;
    std::unique_ptr<cSurfaceIdentification> mIdentification;
    std::unique_ptr<cMotorFaderUSBDriver> mLeftMotorFaders;
    std::unique_ptr<cMotorFaderUSBDriver> mRightMotorFaders;
    std::unique_ptr<cSwitchLEDUSBDriver> mSwitchLEDDriver;
    std::unique_ptr<cTalkbackSettings> mTalkbackSettings;
    std::unique_ptr<cRotaryUSBDriver> mRotaryDriver;
    std::vector<std::unique_ptr<cDisplayADriver>> mLCDDrivers;
    std::unique_ptr<cLEDBrightnessUSBDriver> mLEDBrightnessDriver;
    std::unique_ptr<cQRMSceneStorageManager> mSceneStorage;
    // Deleted before its store.
    std::unique_ptr<cQRMSurfaceSceneManager> mSceneManager;
    std::unique_ptr<cSurfaceSceneSafeManager> mSceneSafeManager;
    std::unique_ptr<cNameColourManager> mMidiStripNames;
    std::unique_ptr<cSurfaceRoleManager> mRoleManager;
    std::unique_ptr<cSceneSelectNetObject> mSceneSelect;
    std::unique_ptr<cHomeKeyManager> mHomeKeyManager;
    std::array<std::unique_ptr<cSurfacePortBSocketType>, kNumberOfPortBSlots> mPortBSocketTypes;
    // The same as the table the bank switcher manager's strips read.
    std::array<cPortBSocketType*, kNumberOfPortBSlots> mPortBSocketTypeTable{};
    std::unique_ptr<cChromaticMeterSettings> mChromaticMeterSettings;
    std::unique_ptr<cSoftRotaryControlManager> mSoftRotaryControlManager;
    std::unique_ptr<cSurfaceMIDIManager> mSurfaceMIDIManager;
    std::unique_ptr<cSurfaceUserIdentification> mUserIdentification;
    // Outlives the bank switcher manager, which re-links its strips through it.
    std::unique_ptr<cHV5000ChannelMapperDiscovery> mChannelMapperDiscovery;
    std::unique_ptr<cBankSwitcherManager> mBankSwitcherManager;
    std::unique_ptr<cFaderCalibrationManager> mFaderCalibrationManager;
    // Made once the engine has answered; the helpers they name objects by read the channel mapper discovery.
    std::unique_ptr<cCopyPasteResetManager> mCopyPasteResetManager;
    std::unique_ptr<cCopyPasteResetSwitchInterpreter> mCopyPasteResetSwitchInterpreter;
    std::unique_ptr<cPreAmpOptionDiscovery> mPreAmpOptionDiscovery;
    std::unique_ptr<cCustomMeteringManager> mCustomMeteringManager;
    std::unique_ptr<cPreferencesManager> mPreferencesManager;
    std::unique_ptr<cSceneManagerIntermediate> mSceneManagerIntermediate;
    std::unique_ptr<cLibraryFileManager> mLibraryFileManager;
    std::unique_ptr<cQuickNameManager> mQuickNameManager;
    sSurfaceFiles mFiles;
    // Reads and writes the bank switcher manager's strips, so it goes before them.
    std::unique_ptr<cMixAssignmentsCopyPasteResetManager> mMixAssignmentsCopyPasteResetManager;
    std::unique_ptr<cSurfaceSwitchManager> mSwitchManager;
    tSurfaceSoftKeysMaker mSoftKeysMaker;
    tIPCtlrHolderMaker mIPCtlrHolderMaker;
    std::unique_ptr<cSurfaceSoftKeys> mSoftKeys;
    // Last made, in the surface's storage after every earlier block; linked once the engine is reachable.
    std::unique_ptr<cSurfaceRTAControlNetObject> mRTAControl;
};
