#pragma once

// The mixer's side of one GPIO unit: eight inputs that work as soft-key
// switches and eight outputs that work as soft-key LEDs. Each port carries a
// soft setting chosen by the user, kept across restarts, and one soft control
// made from it; a setting whose channels the current configuration hides gets
// a control made from an unused placeholder until they are shown again. The
// manager answers and applies scene statuses under a recall filter and an
// update filter it is handed (owned by the surface's scene objects), and once
// the base's handshake completes links its ports to the unit's switch and LED
// objects. Everything runs on the syscall thread (or under the message-poll
// lock); no lock of its own.
#include "Common/Qt/GuardedStorageBlock.h"
#include "Common/SoftControls/IPCtlrManagerBase.h"
#include "Common/SoftControls/SoftControl.h"
#include "Common/SoftControls/SoftControlAssignmentHelpers.h"
#include "Common/SoftControls/SoftLEDCallback.h"
#include "Common/SoftSettings/SoftSetting.h"
#include "Common/StageBox/ControllerSceneSafeRecallFilters.h"

#include <array>
#include <memory>

class cIPCtlrSoftControlFactory;
class cSoftSettingFactoryBase;

class cGPIOUnitManager : public cIPCtlrManagerBase, public cSoftLEDCallback, public cSCJVShortFXListener
{
public:
    static constexpr UWORD kNumberOfPorts = 8;
    // Inputs first, then outputs, wherever the ports are counted together.
    static constexpr UWORD kNumberOfSlots = 2 * kNumberOfPorts;
    static constexpr UWORD kNumberOfParameters = 37;

    static constexpr UWORD M_INPUT_STATE = PARAMETER_BASE + 5;    // + input 0..7
    static constexpr UWORD M_OUTPUT_STATE = PARAMETER_BASE + 13;  // + output 0..7
    static constexpr UWORD M_INPUT_SETTING = PARAMETER_BASE + 21; // + input 0..7
    static constexpr UWORD M_OUTPUT_SETTING = PARAMETER_BASE + 29; // + output 0..7

    static constexpr UBYTE kStatusVersion = 1;
    static constexpr UWORD kStartSentinel = 43587;
    static constexpr UWORD kEndSentinel = 5067;
    static constexpr size_t kDisplayPrefixLength = 64;

    static constexpr const char* kUnitSwitchFormat = "IP Controller Soft Switch %02d";
    static constexpr const char* kUnitLEDFormat = "IP Controller Soft LED %02d";

    typedef std::array<std::unique_ptr<cSoftSetting>, kNumberOfSlots> tSettings;

    // helpers, controlFactory and settingFactory are not owned and may be null (no control is then
    // made, no setting read); the filters belong to the caller and outlive the manager.
    cGPIOUnitManager(const char* name, const char* prefix, eIPControllerManagerType managerType, UWORD index,
                     bool inhibit, cNonVolatileStorageManager& storage, UWORD numberOfParameters,
                     cSoftControlAssignmentHelpers* helpers, cIPCtlrSoftControlFactory* controlFactory,
                     const cSoftSettingFactoryBase* settingFactory,
                     const sGPIOControllerSceneSafeRecallFilter& recallFilter,
                     const sGPIOControllerSceneSafeRecallFilter& updateFilter);
    ~cGPIOUnitManager() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;
    void CreateAssignments() override;
    void SetLEDState(UWORD port, eRGBLEDColours colour) override;
    void ShortFXSendChanged() override { CheckControlsValidity(); }
    void ShortFXReturnChanged() override { CheckControlsValidity(); }

    void UpdateSoftSwitchToSetting(UWORD port) { RemakeControl(port); }
    void UpdateSoftLEDToSetting(UWORD port) { RemakeControl(UWORD(kNumberOfPorts + port)); }
    void UpdateDirtyControls();
    void CheckControlsValidity();

    // False, traced, when the message holds no whole setting; nothing is then changed.
    bool SwitchSettingFromMessage(UWORD port, const cJVNetMessage& message);
    bool LEDSettingFromMessage(UWORD port, const cJVNetMessage& message);
    void NewSoftSwitchSetting(const cSoftSetting& setting, UWORD port);
    void NewSoftLEDSetting(const cSoftSetting& setting, UWORD port);

    void GetStatus(const cJVNetMessage& message, const tSettings& settings);
    // False, traced, when the record is of another version, ends early or cannot be read; nothing
    // is then changed.
    bool SetStatus(const cJVNetMessage& message, tSettings& settings, bool intoCopies, bool ignoreFilter);
    void UpdateCurrentStore(const cJVNetMessage& message);
    void SetTrackingChanges(const cJVNetMessage& message);
    const sGPIOControllerSceneSafeRecallFilter& GetGPIOControllerSceneSafeRecallFilter(bool update) const;

    void MixerConfigurationChanging();
    void InputConfigurationChanging();
    void MixerConfigurationChanged() { CheckControlsValidity(); }
    void InputConfigurationChanged() { CheckControlsValidity(); }

    // Whether the setting's channels are shown in the current configuration.
    bool SoftSettingChannelsAreValid(const cSoftSetting& setting) const;

    const char* GetDisplayPrefix() const { return mDisplayPrefix; }
    const cSoftSetting* GetInputSetting(UWORD port) const { return Setting(port); }
    const cSoftSetting* GetOutputSetting(UWORD port) const { return Setting(UWORD(kNumberOfPorts + port)); }
    cSoftControl* GetInputControl(UWORD port) const { return Control(port); }
    cSoftControl* GetOutputControl(UWORD port) const { return Control(UWORD(kNumberOfPorts + port)); }
    bool GetInputValid(UWORD port) const { return port < kNumberOfPorts && mValid[port] != 0; }
    bool GetOutputValid(UWORD port) const { return port < kNumberOfPorts && mValid[kNumberOfPorts + port] != 0; }
    bool GetControlsDirty() const { return mControlsDirty; }
    bool GetTrackingChanges() const { return mTrackingChanges; }
    const sGPIOControllerSceneSafeRecallFilter& GetChangeRecord() const { return mChangeRecord; }
    const tSettings& GetSettings() const { return mSettings; }

private:
    struct sImages
    {
        UBYTE mImage[kNumberOfPorts][cSoftSetting::kSlotSize];
    };

    const cSoftSetting* Setting(UWORD slot) const { return slot < kNumberOfSlots ? mSettings[slot].get() : nullptr; }
    cSoftControl* Control(UWORD slot) const { return slot < kNumberOfSlots ? mControls[slot].get() : nullptr; }
    UBYTE* Image(UWORD slot);
    void TakeStorage(cNonVolatileStorageManager& storage);
    void MakeControl(UWORD slot);
    void RemakeControl(UWORD slot);
    // The setting becomes the port's own: stored, its control marked for rebuilding, the change noted.
    void TakeSetting(UWORD slot, std::unique_ptr<cSoftSetting> setting);
    bool SettingFromMessage(UWORD slot, const cJVNetMessage& message);
    void InformSetting(UWORD slot);
    void OnSwitchState(cJVNetMessage& message);
    // Reads the sixteen settings of a status record; false, traced, when it holds no whole record.
    bool ReadStatus(const cJVNetMessage& message, tSettings& read) const;
    bool HandleSceneMessage(cJVNetMessage& message);
    bool HandlePortMessage(cJVNetMessage& message);

    cSoftControlAssignmentHelpers* mHelpers;
    cIPCtlrSoftControlFactory* mControlFactory;
    const cSoftSettingFactoryBase* mSettingFactory;
    char mDisplayPrefix[kDisplayPrefixLength] = "";
    // Inputs' images, then outputs'.
    cGuardedStorageBlock<sImages, sImages> mStorage;
    std::unique_ptr<cSoftSetting> mInvalidPlaceholder;
    std::array<std::unique_ptr<cSoftControl>, kNumberOfSlots> mControls;
    tSettings mSettings;
    UBYTE mValid[kNumberOfSlots] = {};
    bool mRebuild[kNumberOfSlots] = {};
    bool mControlsDirty = false;
    const sGPIOControllerSceneSafeRecallFilter& mRecallFilter;
    const sGPIOControllerSceneSafeRecallFilter& mUpdateFilter;
    sGPIOControllerSceneSafeRecallFilter mChangeRecord;
    bool mTrackingChanges = false;
};
