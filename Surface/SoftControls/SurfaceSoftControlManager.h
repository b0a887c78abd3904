#pragma once

// The surface's user soft keys: "Surface Soft Controls" owns the 48 soft
// settings of up to 24 keys (a switch and an LED setting each), keeps them in
// the surface's non-volatile storage, builds one soft control per setting,
// exchanges them as one status with scenes and shows, passes presses from the
// key objects to the switch controls and colours from the LED controls to
// the key objects, and rebuilds the controls on role and configuration
// changes. Status and setting messages are queued and applied one of each
// kind per tick while the system builder is idle, since they make and remove
// links. Created and deleted under the message-poll lock; everything else on
// the syscall thread. No lock of its own.
#include "Common/SoftControls/SoftControl.h"
#include "Common/SoftControls/SoftControlAssignmentHelpers.h"
#include "Common/SoftControls/SoftLEDCallback.h"
#include "Common/SoftSettings/SoftSettingFactory.h"
#include "JVNet/Core/NetObject.h"
#include "Surface/Core/SurfaceSoftKeys.h"
#include "Surface/SoftControls/SurfaceSoftControlFactory.h"

#include <array>
#include <deque>
#include <memory>
#include <utility>

class cNonVolatileStorageManager;
class cStageBoxDiscoveryObjectBase;

class cSurfaceSoftControlManager : public cNetObject, public cSoftLEDCallback, public cSurfaceSoftKeys
{
public:
    static constexpr const char* kName = "Surface Soft Controls";
    static constexpr const char* kHelpersName = "Surface Soft Control Assignement Helper";
    static constexpr const char* kSwitchFormat = "Control Surface User %02d Switch";
    static constexpr const char* kLEDFormat = "Control Surface User %02d LED";
    static constexpr UBYTE kMaximumKeys = 24;
    static constexpr UWORD kNumberOfSettings = 2 * kMaximumKeys;
    static constexpr UWORD kSwitchStateMethod = 0x1000;
    static constexpr UWORD kLEDColourMethod = 0x1018;
    static constexpr UWORD kSwitchSettingMethod = 0x1030;
    static constexpr UWORD kLEDSettingMethod = 0x1048;
    static constexpr UWORD kStartSentinel = 0xF691;
    static constexpr UWORD kEndSentinel = 0xE091;
    static constexpr UBYTE kStatusVersion = 2;
    static constexpr UWORD kStatusHeaderLength = 5;

    using tSettings = std::array<std::unique_ptr<cSoftSetting>, kNumberOfSettings>;

    // storeFilter is null until the surface scene manager exists (and in the online instance); stageBox null
    // means the process's stage-box discovery object.
    cSurfaceSoftControlManager(const char* namePrefix, cNonVolatileStorageManager& storage,
                               cSurfaceSoftKeyStoreFilter* storeFilter, UBYTE numberOfKeys, eUnitType unitType,
                               cStageBoxDiscoveryObjectBase* stageBox = nullptr,
                               std::function<UBYTE()> currentRole = {});
    ~cSurfaceSoftControlManager() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    void SetLEDState(UWORD index, eRGBLEDColours colour) override;

    void RoleChanged() override;
    void MixerConfigurationChanged(bool showRecall) override;
    void InputConfigurationChanged() override;
    void SetRecallSafe(UBYTE key, bool safe) override;

    // The status of settings into a message of its own: version, counts, then every setting.
    static void BuildStatus(const tSettings& settings, cJVNetMessage& status);
    void GetStatus(const tSettings& settings, const cJVNetMessage& request);
    // A status whose counts ask for more settings than it holds is refused whole.
    void SetStatus(tSettings& settings, const cJVNetMessage& message, bool ignoreSafes);
    bool UpdateSoftSettingIfDifferent(tSettings& settings, const cSoftSetting& setting, UWORD index);
    void UpdateCurrentStore(const cJVNetMessage& message);
    void SetTrackingChanges(const cJVNetMessage& message);
    bool GetDirty() const;
    void ResetDirtyFlags();
    bool GetSceneSafeRecallFilter(UBYTE key) const;

    void RefreshSoftControl(UWORD index) { RebuildControl(index); }
    void UpdateControlToSetting(UWORD index) { RebuildControl(index); }
    void SwitchSettingMessage(UWORD key, const cJVNetMessage& message);
    void LEDSettingMessage(UWORD key, const cJVNetMessage& message);
    void InformOtherObjectsOfNewSoftSetting(UWORD index);

    static UWORD GetTypeIndex(UWORD index) { return index < kMaximumKeys ? index : UWORD(index - kMaximumKeys); }
    static bool IsLEDType(UWORD index) { return index >= kMaximumKeys; }

    const cSoftSetting& GetSetting(UWORD index) const { return *mSettings[index]; }
    tSettings& GetSettings() { return mSettings; }
    cSoftControl* GetControl(UWORD index) const { return mControls[index].get(); }
    UBYTE GetNumberOfKeys() const { return mNumberOfKeys; }
    bool GetChanged(UBYTE key) const { return mChanged[key]; }
    size_t GetNumberOfQueued() const { return mStatusQueue.size() + mSwitchQueue.size() + mLEDQueue.size(); }
    cSoftControlAssignmentHelpers& GetHelpers() const { return *mHelpers; }

private:
    struct sQueuedStatus
    {
        cJVNetMessage mMessage;
        bool mIgnoreSafes;
    };
    using tQueuedSetting = std::pair<UWORD, cJVNetMessage>;
    using tReadSettings = std::vector<std::unique_ptr<cSoftSetting>>;

    void RebuildControl(UWORD index);
    void CreateOutboundAssignments();
    void CreateInboundAssignments();
    void LoadFromNonVolatileStorage(cNonVolatileStorageManager& storage);
    void WriteSlot(UWORD index);
    UBYTE* Slot(UWORD index) const;
    bool ReadSettings(const cJVNetMessage& message, UWORD& offset, UWORD count, tReadSettings& read) const;
    void ApplyStatusSettings(tSettings& settings, const tReadSettings& read, UWORD first, UWORD informMethod,
                             bool ignoreSafes);
    // The setting in the message applied to entry index; whether it changed anything.
    bool ApplySettingMessage(UWORD index, const cJVNetMessage& message);
    void QueueSetting(std::deque<tQueuedSetting>& queue, UWORD key, cJVNetMessage& message);
    void ApplyQueues();
    void RebuildForConfiguration(bool mixer);
    void SwitchStateMessage(UWORD key, const cJVNetMessage& message);
    void SendSetting(cJVNetMessage& answer, UWORD index) const;
    cStageBoxDiscoveryObjectBase* StageBox() const;

    tSettings mSettings;
    std::array<std::unique_ptr<cSoftControl>, kNumberOfSettings> mControls;
    UWORD* mStartSentinel = nullptr;
    UBYTE* mSettingsBlock = nullptr;
    UWORD* mEndSentinel = nullptr;
    UBYTE mNumberOfKeys;
    std::deque<sQueuedStatus> mStatusQueue;
    std::deque<tQueuedSetting> mSwitchQueue;
    std::deque<tQueuedSetting> mLEDQueue;
    std::array<bool, kMaximumKeys> mRecallSafes{};
    char mControlName[64] = "Surface";
    char mNamePrefix[64] = "";
    cStageBoxDiscoveryObjectBase* mStageBox;
    std::unique_ptr<cSoftControlAssignmentHelpers> mHelpers;
    std::unique_ptr<cSurfaceSoftControlFactory> mControlFactory;
    std::unique_ptr<cSurfaceSoftSettingFactory> mSettingFactory;
    bool mMixerChangeHeld = false;
    bool mRebuildForInput = false;
    bool mRebuildForMixer = false;
    cSurfaceSoftKeyStoreFilter* mStoreFilter;
    std::array<bool, kMaximumKeys> mChanged{};
    bool mTrackingChanges = false;
    bool mStoring = false;
};

namespace nSurfaceSoftControls
{
// What the application gives the surface so that it makes this manager at its initial enquiry.
tSurfaceSoftKeysMaker SoftKeysMaker();
} // namespace nSurfaceSoftControls
