#pragma once

// The engine side of one unit in a single object: it opens the engine's
// non-volatile storage and its board's USB manager, creates the engine
// identification, the scene, expander and MIDI sides and the audio core
// device manager (which builds the mix engine), in the fixed order of kSteps
// in VXBox.cpp, and tears it all down again in its own order. Without a
// device file, as in the editor and the console stand-in, every
// hardware-only step is skipped and the objects still exist and answer by
// name. Created and deleted on the GUI thread while the application holds
// the message-poll lock (the TCP MIDI server thread is stopped before, outside
// the lock, by DestroyTCPMIDIServerThread); the identification's questions
// and notices reach it on the syscall thread. No lock of its own.
#include "Common/Misc/Settings.h"
#include "JVNet/Core/Types.h"
#include "StageBox/Core/VXIdentification.h"

#include <QString>

#include <array>
#include <cstdio>
#include <memory>

class cApplicationBase;
class cAudioCoreDM;
class cEthernetSwitchSetup;
class cClockSourceSelectorDriver;
class cDateTimeManager;
class cEmbeddedPatchRecall;
class cExpansionModule;
class cFDSPFxBoardDriver;
class cFindMe;
class cKessrinStatusManager;
class cLastShowRecalledManager;
class cMIDIMMCMediatorNetObj;
class cMixFPGASensorsDriver;
class cModMiniTestDriver;
class cPendrixHardwareDiscovery;
class cNonVolatileStorageManager;
class cPSUStatusMonitorDriver;
class cPlaybackManager;
class cQRMSceneStorageManager;
class cQRMStageBoxSceneManager;
class cStageBoxMIDIManager;
class cStageBoxSceneSafesOrRecallFilter;
class cStageBoxMacAddressManager;
class cTCPMidiServerThread;
class cUSBManager;
class cUserProfileManager;
class cVXBoxStorageLayout;
class cWordClockBNCController;
class cWordClockOutSelectorDriver;
namespace CustomController
{
class cConfigManagerQRM;
}

class cVXBox : public cVXIdentificationEngineBox
{
public:
    static constexpr qint64 kStorageSize = 0x200000;
    // Within the data folder.
    static constexpr const char* kStorageFile = "SRAM/Audio Core SRAM";
    static constexpr const char* kUnitNameFile = nSmallFiles::kUnitNameFile;
    static constexpr const char* kBoardDevice = "/dev/jv_mix_rack";
    static constexpr const char* kBoardVersion = "Version 1.2";
    // The FX board a unit without a device file is taken to have.
    static constexpr UBYTE kFXBoardTypeWithoutDevice = 2;

    enum eBootStatus : UBYTE
    {
        BOOT_COMPLETE = 0,
        BOOT_HARDWARE_FLAG = 1, // the USB manager's hardware flag stopped construction
        BOOT_FX_DEVICES_NOT_BOOTED = 8,
    };

    // Builds everything. application is the parent the expander status
    // managers report to (null gives them none); dataFolder holds the storage
    // file and the unit-name file.
    cVXBox(cApplicationBase* application, const QString& dataFolder);
    // The same on a board reached through deviceStream (a stand-in board), which the caller opened and
    // closes after the box is gone; null is the same as the first form.
    cVXBox(cApplicationBase* application, const QString& dataFolder, FILE* deviceStream);
    // Tears everything down, the TCP MIDI server thread first when it still runs.
    ~cVXBox() override;

    cVXBox(const cVXBox&) = delete;
    cVXBox& operator=(const cVXBox&) = delete;

    // Asks the thread's event loop to quit, waits a bounded time and deletes it once it has ended;
    // nothing when there is none. A thread that did not end is kept and asked again next time.
    // Called outside the message-poll lock, since it waits.
    void DestroyTCPMIDIServerThread();

    // Every tick of the unit: kicks the USB manager, which then runs a transfer cycle (none without a
    // device). On the tick thread; the USB manager's lock serialises the cycles.
    void Tick();

    // The find-me beacon that announces the engine as "Trelon" under its unit name, which it
    // follows when the unit is renamed. On the thread that owns the beacon.
    void CreateFindMe();

    // No effect for either value.
    void SetScenePreviewMode(bool) {}
    // The scene manager applies a role's recall filters: they go to the audio core, the role to the embedded
    // scene recall. Syscall thread.
    void SetRecallFiltersAndRoleID(const cStageBoxSceneSafesOrRecallFilter& filter, UBYTE roleID);
    // A manual-scope scene update's filters, for the audio core. Syscall thread.
    void SetUpdateFilters(const cStageBoxSceneSafesOrRecallFilter& filter);

    // ---- the identification's questions (syscall thread)
    UBYTE GetBootStatus() override { return mBootStatus; }
    // 255, traced, without an audio core; 0 until the stage-box input driver reads a board.
    UBYTE GetInputAudioBoardID() override;
    // What the hardware discovery found (0 without a board); 0 and a trace without the discovery.
    UBYTE GetMainBoardID() override;
    // Passed to the scene manager when there is one.
    void SceneManagerNewMixerConfiguration(bool keepSceneMarks) override;
    void SceneManagerNewInputStereoConfiguration() override;
    // Syscall thread, under the message-poll lock: the beacon takes the name on its own thread.
    void UnitNameChanged(const char* name) override;

    cVXIdentification& GetIdentification() const { return *mIdentification; }
    cAudioCoreDM* GetAudioCore() const { return mAudioCoreDM.get(); }
    cNonVolatileStorageManager& GetStorage() const { return *mStorage; }
    cUSBManager& GetUSBManager() const { return *mUSBManager; }
    const cVXBoxStorageLayout& GetStorageLayout() const { return *mStorageLayout; }
    cStageBoxMIDIManager* GetMIDIManager() const { return mMIDIManager.get(); }
    cDateTimeManager* GetDateTimeManager() const { return mDateTimeManager.get(); }
    cEmbeddedPatchRecall* GetEmbeddedPatchRecall() const { return mEmbeddedPatchRecall.get(); }
    cStageBoxMacAddressManager* GetMacAddressManager() const { return mMacAddressManager.get(); }
    cClockSourceSelectorDriver* GetClockSourceSelectorDriver() const { return mClockSourceSelectorDriver.get(); }
    cQRMStageBoxSceneManager* GetSceneManager() const { return mSceneManager.get(); }
    cKessrinStatusManager* GetKessrinStatusManager() const { return mKessrinStatusManager.get(); }
    // Port-B slot 0 or 1; null beyond.
    cKessrinStatusManager* GetPortBKessrinStatusManager(UBYTE slot) const;
    cTCPMidiServerThread* GetTCPMidiServerThread() const { return mTCPMidiServerThread.get(); }
    cUserProfileManager* GetUserProfileManager() const { return mUserProfileManager.get(); }
    CustomController::cConfigManagerQRM* GetCustomControllerManager() const { return mCustomController.get(); }
    UBYTE GetFXBoardType() const { return mFXBoardType; }
    bool HasFindMe() const { return mFindMe != nullptr; }

private:
    struct sStep
    {
        const char* mName;
        void (cVXBox::*mCreate)();
    };
    static const sStep kSteps[];

    // ---- the steps, in order (a step for a subsystem still to come is empty)
    void CreateNonVolatileStorage();
    void CreateUSBManager();
    void CreateIdentification();
    void CheckHardwareFlag();
    void CreateDateTimeManager();
    void CopyDSPVersion();
    void CreateMacAddressManager();
    void CreatePSUStatusMonitorDriver();
    void CreateExpansionModule();
    void CreateHardwareDiscovery();
    void BringUpHardware();
    void CreateModMiniTestDriver();
    void EnableEthernetSwitchPorts();
    void CreateFPGASensorsDriver();
    void CreateEmbeddedPatchRecall();
    void CreateSceneStorage();
    void CreateSceneManager();
    void CreateExpanderStatusManager();
    void CreatePortBExpanderStatusManagers();
    void CreateAudioCore();
    void AnnounceAudioCore();
    void CreateExpanderAssignments();
    void CreateMIDIManager();
    void CreateMIDIMMCMediator();
    void CreateClockSourceSelectorDriver();
    void CreateWordClockOutSelectorDriver();
    void CreateWordClockBNCController();
    void LinkMIDIManagerAndMMCMediator();
    void CreateTCPMIDIServerThread();
    void CreateUserProfileManager();
    void CreateLastShowRecalledManager();
    void CreatePlaybackManager();
    void CreateCustomControllerManager();
    void CreateOptionCardNetObjects();

    QString mDataFolder;
    FILE* mDeviceStream = nullptr;
    // Not yet the expander status managers' parent: the application does not take their notices.
    [[maybe_unused]] cApplicationBase* mApplication;
    UBYTE mBootStatus = BOOT_COMPLETE;
    UBYTE mFXBoardType = kFXBoardTypeWithoutDevice;

    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cVXBoxStorageLayout> mStorageLayout;
    std::unique_ptr<cUSBManager> mUSBManager;
    std::unique_ptr<cVXIdentification> mIdentification;
    std::unique_ptr<cDateTimeManager> mDateTimeManager;
    std::unique_ptr<cStageBoxMacAddressManager> mMacAddressManager;
    std::unique_ptr<cPSUStatusMonitorDriver> mPSUStatusMonitorDriver;
    std::unique_ptr<cExpansionModule> mExpansionModule;
    std::unique_ptr<cEmbeddedPatchRecall> mEmbeddedPatchRecall;
    std::unique_ptr<cQRMSceneStorageManager> mSceneStorage;
    std::unique_ptr<cQRMStageBoxSceneManager> mSceneManager;
    std::unique_ptr<cKessrinStatusManager> mKessrinStatusManager;
    std::array<std::unique_ptr<cKessrinStatusManager>, 2> mPortBKessrinStatusManagers;
    std::unique_ptr<cAudioCoreDM> mAudioCoreDM;
    std::unique_ptr<cStageBoxMIDIManager> mMIDIManager;
    std::unique_ptr<cMIDIMMCMediatorNetObj> mMIDIMMCMediator;
    std::unique_ptr<cClockSourceSelectorDriver> mClockSourceSelectorDriver;
    std::unique_ptr<cWordClockOutSelectorDriver> mWordClockOutSelectorDriver;
    std::unique_ptr<cWordClockBNCController> mWordClockBNCController;
    std::unique_ptr<cTCPMidiServerThread> mTCPMidiServerThread;
    std::unique_ptr<cUserProfileManager> mUserProfileManager;
    std::unique_ptr<cLastShowRecalledManager> mLastShowRecalledManager;
    std::unique_ptr<cPlaybackManager> mPlaybackManager;
    std::unique_ptr<CustomController::cConfigManagerQRM> mCustomController;
    std::unique_ptr<cFindMe> mFindMe;
    std::unique_ptr<cPendrixHardwareDiscovery> mHardwareDiscovery;
    std::unique_ptr<cEthernetSwitchSetup> mEthernetSwitchSetup;
    std::unique_ptr<cFDSPFxBoardDriver> mFXBoardDriver;
    std::unique_ptr<cModMiniTestDriver> mModMiniTestDriver;
    std::unique_ptr<cMixFPGASensorsDriver> mFPGASensorsDriver;
};
