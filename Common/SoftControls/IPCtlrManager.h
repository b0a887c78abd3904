#pragma once

// The mixer's side of one IP controller (CY6, CY8 or CY1): on top of the base's
// connection it keeps the controller's six layers of key and controller
// settings, the number of layers, the default mix channel and the display
// brightness, links its parameters to the unit's control objects once the
// handshake completes, and answers scene and show requests with its status.
// Abstract: a subclass supplies the metering-repeater name, stores the helpers
// and factories, then calls SetupLayers. Everything runs on the syscall thread
// (messages, ticks, the holder's calls); the holder creates and deletes it
// under the message-poll lock. No lock of its own.
//
// It owns one screen manager per channel screen and one setting manager per
// fader or rotary, made by InitSoftControls / InitSoftContinuousControllers and
// deleted with it (setting managers first, since they write onto the screens).
// Controls are remade only in the tick, from their rebuild marks; a layer
// switch waits until every changing control has taken its links down.
#include "Common/Qt/GuardedStorageBlock.h"
#include "Common/SoftControls/IPCtlrLCDScreenManager.h"
#include "Common/SoftControls/IPCtlrManagerBase.h"
#include "Common/SoftControls/IPCtlrSoftCCSettingManager.h"
#include "Common/SoftControls/SoftControlAssignmentHelpers.h"
#include "Common/SoftControls/SoftLEDCallback.h"
#include "Common/SoftSettings/IPCtlrLayerData.h"
#include "Common/SoftSettings/IPCtlrLayerDataModels.h"

#include <array>
#include <memory>
#include <vector>

class cIPCtlrSoftControlFactory;
class cSoftControl;
class cSoftSetting;
class cSoftSettingFactoryBase;

class cIPCtlrManager : public cIPCtlrManagerBase,
                       public cSoftLEDCallback,
                       public cSCJVShortFXListener,
                       public cIPCtlrLCDScreenOwner,
                       public cIPCtlrSoftCCSettingOwner
{
public:
    static constexpr UWORD M_LCD_VIEW_SWITCH = PARAMETER_BASE + 5;
    static constexpr UWORD M_BRIGHTNESS_SWITCH = PARAMETER_BASE + 6;
    static constexpr UWORD M_BRIGHTNESS = PARAMETER_BASE + 7;
    static constexpr UWORD M_NUMBER_OF_LAYERS = PARAMETER_BASE + 8;
    static constexpr UWORD M_DEFAULT_MIX_CHANNEL = PARAMETER_BASE + 9;
    static constexpr UWORD M_CURRENT_LAYER = PARAMETER_BASE + 10;

    static constexpr UWORD kStartSentinel = 13869;
    static constexpr UWORD kEndSentinel = 29479;
    static constexpr UBYTE kStatusVersion = 2;
    static constexpr UWORD kStatusHeaderLength = 6;
    static constexpr UWORD kMaximumBrightness = 4;
    static constexpr UWORD kPrefixLength = 64;
    static constexpr UBYTE kNumberOfLayerData = nIPCtlrModel::kMaximumLayers;

    cIPCtlrManager(const char* name, const char* prefix, const char* enginePrefix,
                   eIPControllerManagerType managerType, UWORD index, bool inhibit,
                   cNonVolatileStorageManager& storage, UWORD numberOfParameters);
    ~cIPCtlrManager() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;
    void CreateAssignments() override;
    const char* GetMeteringRepeaterName() const override = 0;
    void SetLEDState(UWORD index, eRGBLEDColours colour) override;
    void ShortFXSendChanged() override { CheckControlsValidity(); }
    void ShortFXReturnChanged() override { CheckControlsValidity(); }

    // Takes the block (or writes its defaults when its sentinels are wrong).
    void LoadFromNonVolatileStorage(cNonVolatileStorageManager& storage);
    // Makes the six layers from the block storage gives next; call once the helpers and factories are set.
    void SetupLayers(cNonVolatileStorageManager& storage);
    // Make the key switch and LED controls, and the controller setting managers and screens, of the
    // current layer; after SetupLayers.
    void InitSoftControls();
    void InitSoftContinuousControllers();
    // Remake one control, or reconfigure one controller, from the current layer's setting.
    void UpdateSoftSwitchToSetting(UWORD key);
    void UpdateSoftLEDToSetting(UWORD key);
    void UpdateContinuousControllerToSetting(UWORD controller);
    void UpdateDirtyControls();

    // Around the holder's update of the assignment helpers: what depends on a configuration takes its
    // links down before, and makes them again (or is remade in the tick) after.
    void MixerConfigurationChanging();
    void MixerConfigurationChanged();
    void InputConfigurationChanging();
    void InputConfigurationChanged();

    // What the unit's controllers and latching switches are told.
    void SetContinuousControllerValue(UWORD controller, UWORD value);
    void SetContinuousControllerRange(UWORD controller, UWORD minimum, UWORD maximum, bool levelType);
    void SetContinuousControllerLatching(UWORD switchIndex, bool on);

    // What the screen and setting managers ask of their owner.
    bool ChannelExists(sChannelStripKey key) const override;
    cIPCtlrSoftCCScreen* GetCCScreen(UBYTE screen) override { return GetScreen(screen); }
    void InformControllerValue(UBYTE controller, UWORD value) override
    {
        SetContinuousControllerValue(controller, value);
    }
    void InformControllerRange(UBYTE controller, UWORD minimum, UWORD maximum, bool levelType) override
    {
        SetContinuousControllerRange(controller, minimum, maximum, levelType);
    }
    void SetCCSwitchState(UBYTE controller, bool on) override;
    bool GetLocalDeviceLinking() const override { return cIPCtlrManagerBase::GetLocalDeviceLinking(); }
    UBYTE GetCurrentLCDView() const override { return UBYTE(mCurrentView); }
    // The surface's subclass answers these from its scene store and user; here no scene has a name and no
    // permission is granted, so nothing is recalled on a manager that cannot check.
    bool GetSceneName(UWORD scene, char* name, size_t size) const override;
    bool GetCurrentUserPermission(nPermissions::eUserPermissions permission) const override;
    void NotifyPermissionBlocked() override;
    sRoleProfile GetCurrentRoleProfile() const override { return sRoleProfile(); }

    // Null beyond the model's screens or controllers, or before they are made.
    cIPCtlrLCDScreenManager* GetScreen(UWORD screen) const;
    cIPCtlrSoftCCSettingManager* GetCCSettingManager(UWORD controller) const;
    const cSoftControl* GetSoftSwitchControl(UWORD key) const;
    const cSoftControl* GetSoftLEDControl(UWORD key) const;

    void SetNumberOfLayers(UBYTE layers);
    void SetAndInformNumberOfLayers(UBYTE layers);
    void InformCurrentLayer();
    void SetDefaultMixChannel(UBYTE type, UBYTE number);
    void SetAndInformDefaultMixChannel(UBYTE type, UBYTE number);
    void BrightnessSwitchPressed(bool pressed);
    void InformOtherObjectsOfBrightnessValue();
    void LCDViewSwitchPressed(const cJVNetMessage& message);
    void RefreshView(UWORD screen);
    void SetAllControlsDirty();

    void GetStatus(const cJVNetMessage& message);
    // False, with a trace and nothing changed, for another version or a status cut short.
    bool SetStatus(const cJVNetMessage& message);
    void UpdateCurrentStore(const cJVNetMessage& message);
    void SetTrackingChanges(const cJVNetMessage& message);
    void SetRecallFiltered(bool filtered) { mRecallFiltered = filtered; }

    // The model's counts; a manager of an unknown type has none.
    UWORD GetNumberOfKeySwitches() const { return mNumberOfKeySwitches; }
    UWORD GetNumberOfKeyLEDs() const { return mNumberOfKeyLEDs; }
    UWORD GetNumberOfControllers() const { return mNumberOfControllers; }
    UBYTE GetNumberOfScreens() const override { return UBYTE(mNumberOfScreens); }
    UWORD GetMultiControllerSwitchCount() const { return mMultiControllerSwitchCount; }
    UBYTE GetMaximumLayers() const { return mMaximumLayers; }
    // The method where a group begins; 0 for a manager of an unknown type.
    UWORD GetParameterPoint(nIPCtlrModel::eParameterGroup group) const;

    UBYTE GetNumberOfLayers() const { return mSettings.Get<kLayers>(); }
    sChannelStripKey GetDefaultMixChannel() const;
    UWORD GetBrightness() const { return mSettings.Get<kBrightness>(); }
    ULONG GetCurrentView() const { return mCurrentView; }
    UBYTE GetCurrentLayer() const { return mCurrentLayer; }
    UBYTE GetRequestedLayer() const { return mRequestedLayer; }
    UWORD GetControllerValue(UWORD controller) const;
    const char* GetDisplayPrefix() const { return mDisplayPrefix; }
    const char* GetEnginePrefix() const { return mEnginePrefix; }
    const cIPCtlrLayerData* GetLayerData(UBYTE layer) const;
    bool AreControlsDirty() const { return mControlsDirty; }
    bool IsTrackingChanges() const { return mTrackingChanges; }
    bool IsChangedSinceStore() const { return mChangedSinceStore; }
    bool IsRecallFiltered() const { return mRecallFiltered; }

protected:
    // Set by the subclass before SetupLayers; not owned.
    void SetHelpersAndFactories(cSoftControlAssignmentHelpers* helpers, cIPCtlrSoftControlFactory* controls,
                                const cSoftSettingFactoryBase* settings);
    cSoftControlAssignmentHelpers* GetAssignmentHelpers() const { return mAssignmentHelpers; }
    cIPCtlrSoftControlFactory* GetSoftControlFactory() const { return mSoftControlFactory; }
    const cSoftSettingFactoryBase* GetSoftSettingFactory() const { return mSoftSettingFactory; }
    // The controls of the keys, one slot per key, empty until made; the manager owns them.
    std::vector<std::unique_ptr<cSoftControl>>& SoftSwitchControls() { return mSoftSwitchControls; }
    std::vector<std::unique_ptr<cSoftControl>>& SoftLEDControls() { return mSoftLEDControls; }
    void DeleteSoftControls();

    // A setting of a layer replaced and written at once; the control is marked when the layer is current.
    void NewSoftSwitchSetting(const cSoftSetting& setting, UBYTE layer, UWORD key);
    void NewSoftLEDSetting(const cSoftSetting& setting, UBYTE layer, UWORD key);
    void NewContinuousControllerSetting(const cIPCtlrContinuousControllerSetting& setting, UBYTE layer,
                                        UWORD controller);
    void InformOtherObjectsOfNewSwitchSetting(UBYTE layer, UWORD key);
    void InformOtherObjectsOfNewLEDSetting(UBYTE layer, UWORD key);
    void InformOtherObjectsOfNewCCSetting(UBYTE layer, UWORD controller);
    // The current layer's setting of a controller; the invalid one beyond the counts.
    const cIPCtlrContinuousControllerSetting* CurrentControllerSetting(UWORD controller) const;
    void SetCurrentLayer(UBYTE layer) { mCurrentLayer = layer; }
    void SetRequestedLayer(UBYTE layer) { mRequestedLayer = layer; }
    void SetControllerValue(UWORD controller, UWORD value);
    void SetChangedSinceStore() { mChangedSinceStore = true; }
    void SetControlsDirty(bool dirty) { mControlsDirty = dirty; }
    bool IsSwitchMarked(UWORD key) const { return key < mSwitchMarks.size() && mSwitchMarks[key]; }
    bool IsLEDMarked(UWORD key) const { return key < mLEDMarks.size() && mLEDMarks[key]; }
    bool IsControllerMarked(UWORD controller) const
    {
        return controller < mControllerMarks.size() && mControllerMarks[controller];
    }
    void ClearMarks();

    // The controls' run-time work, virtual so that a test or a surface subclass can watch it.
    // The tick after the base's retry.
    virtual void ControlsTick();
    virtual void CheckControlsValidity();
    // Screens: told of the view, linked to the unit.
    virtual void ScreenViewChanged(UWORD screen, ULONG view);
    virtual void LinkScreenToUnit(UWORD screen);
    // The push-switch state the controller setting manager s holds.
    virtual bool GetMultiCCSwitchState(UWORD switchIndex) const;
    // The range of the current layer's setting of a controller: its gains and level type.
    virtual void GetControllerRange(UWORD controller, UWORD& minimum, UWORD& maximum, bool& levelType) const;
    // Messages of the groups whose handling is the controls' own; each then passes the message on
    // where the default does.
    virtual void LayerChanged(cJVNetMessage& message);
    virtual void SwitchStateChanged(UWORD key, cJVNetMessage& message);
    virtual void SwitchSettingFromMessage(UWORD offset, cJVNetMessage& message);
    virtual void LEDSettingFromMessage(UWORD offset, cJVNetMessage& message);
    virtual void MultiCCSwitchStateChanged(UWORD switchIndex, cJVNetMessage& message);
    virtual void ContinuousControllerValueChanged(UWORD controller, cJVNetMessage& message);
    virtual void ContinuousControllerEchoValueChanged(UWORD controller, cJVNetMessage& message);

private:
    // The non-volatile block, one piece per field in the order it has always had.
    enum eSettingPiece : size_t
    {
        kLayers = 0,
        kMixType = 1,
        kMixNumber = 2,
        kBrightness = 3,
    };
    using tSettings = cGuardedStorageBlock<UBYTE, UBYTE, UBYTE, UWORD>;

    // The helpers as the layer data asks for them.
    class cChannelCheck : public cIPCtlrLayerChannelCheck
    {
    public:
        explicit cChannelCheck(const cIPCtlrManager& owner) : mOwner(owner) {}
        bool ChannelIsNotHidden(sChannelStripKey key) const override;

    private:
        const cIPCtlrManager& mOwner;
    };

    // A status read whole before any of it is taken.
    struct sReadStatus;

    // The current layer's settings, or the invalid ones when their channels are not valid; the validity
    // found is stored in the flag of that key or controller.
    const cSoftSetting* SwitchSettingInUse(UWORD key);
    const cSoftSetting* LEDSettingInUse(UWORD key);
    const cIPCtlrContinuousControllerSetting* ControllerSettingInUse(UWORD controller);
    // The same from the validity found last, without looking again.
    const cIPCtlrContinuousControllerSetting* StoredControllerSetting(UWORD controller) const;
    bool IsLowerController(UWORD controller) const;
    // The screen of a controller's position; null for a model without screens.
    cIPCtlrLCDScreenManager* ScreenOfController(UWORD controller) const;
    void MakeScreens();
    void DeleteControllersAndScreens();
    void TellScreensOfSwitch(UWORD key, const cSoftControl* control);
    void TellScreenOfController(UWORD controller);
    // One step of a layer switch; false while a changing control still has its links.
    bool CompareLayersForSwitch();
    bool MarkIfLayerDiffers(std::unique_ptr<cSoftControl>& control, std::vector<bool>& marks, UWORD key,
                            bool differs);
    void ConfigurationChanging(bool mixer);
    void ConfigurationChanged(bool mixer);
    bool DependsOn(const cIPCtlrSoftCCSettingManager& manager, bool mixer) const;
    void ShowSelection(UWORD controller, UWORD value);
    void UpdateFollowers(UWORD controller, UWORD value);
    bool Follows(UWORD controller, UWORD other) const;
    sChannelStripKey ZoneKeyOf(UWORD controller) const;

    void InitMemberData(eIPControllerManagerType managerType);
    void MakeDisplayPrefix(const char* prefix, eIPControllerManagerType managerType, UWORD index);
    void SetupDynamicParameterPoints(eIPControllerManagerType managerType);
    void InitArrays();

    bool HandleFixedParameter(cJVNetMessage& message);
    bool HandleStatusMessage(cJVNetMessage& message);
    bool HandleGroupMessage(cJVNetMessage& message);
    void OnControllerSetting(UWORD offset, cJVNetMessage& message);
    void OnDefaultMixChannel(cJVNetMessage& message);
    // Traces a message shorter than length bytes; true when it is long enough.
    bool HasLength(const cJVNetMessage& message, UWORD length) const;

    bool AnswerFixedParameter(cJVNetMessage& reply, UWORD sourceMethod);
    bool AnswerGroupParameter(cJVNetMessage& reply, UWORD sourceMethod);
    bool AnswerKeyParameter(cJVNetMessage& reply, const nIPCtlrModel::sParameterPlace& place);
    bool AnswerControllerParameter(cJVNetMessage& reply, const nIPCtlrModel::sParameterPlace& place);
    void WriteBrightness(cJVNetMessage& message) const;

    void Link(const char* source, UWORD sourceMethod, const char* destination, UWORD destinationMethod,
              bool twoWay, bool sendCurrentValue);
    void UnitObjectPath(char* path, size_t size, const char* object, UWORD number) const;
    void LinkKeys();
    void LinkControllers();
    void LinkBrightness();

    bool ReadStatus(const cJVNetMessage& message, sReadStatus& status) const;
    void TakeStatusHeader(const cJVNetMessage& message);
    void TakeStatusLayer(UBYTE layer, sReadStatus& status);
    UWORD StatusLength() const;

    cSoftControlAssignmentHelpers* mAssignmentHelpers = nullptr;
    cIPCtlrSoftControlFactory* mSoftControlFactory = nullptr;
    const cSoftSettingFactoryBase* mSoftSettingFactory = nullptr;
    cChannelCheck mChannelCheck;

    std::vector<std::unique_ptr<cSoftControl>> mSoftSwitchControls;
    std::vector<std::unique_ptr<cSoftControl>> mSoftLEDControls;
    std::vector<std::unique_ptr<cIPCtlrLCDScreenManager>> mScreens;
    std::vector<std::unique_ptr<cIPCtlrSoftCCSettingManager>> mCCSettingManagers;

    UWORD mNumberOfControllers = 0;
    UWORD mNumberOfScreens = 0;
    UWORD mNumberOfKeySwitches = 0;
    UWORD mNumberOfKeyLEDs = 0;
    UBYTE mMaximumLayers = 0;
    UWORD mLCDViewKeyIndex = nIPCtlrModel::kNoLCDViewKey;
    char mEnginePrefix[kPrefixLength] = "";

    tSettings mSettings;
    std::array<UWORD, nIPCtlrModel::NUMBER_OF_GROUPS> mParameterPoints{};
    // The model's table; null for an unknown type, which then has no groups.
    const nIPCtlrModel::sModel* mModel = nullptr;
    ULONG mCurrentView = 0;
    UBYTE mCurrentLayer = 0;
    UBYTE mRequestedLayer = 0;

    std::vector<UBYTE> mSwitchValid;
    std::vector<UBYTE> mLEDValid;
    std::vector<UBYTE> mControllerValid;
    // The rebuild marks of the keys' controls and the controllers.
    std::vector<bool> mSwitchMarks;
    std::vector<bool> mLEDMarks;
    std::vector<bool> mControllerMarks;

    std::array<std::unique_ptr<cIPCtlrLayerData>, kNumberOfLayerData> mLayerData;
    std::vector<UWORD> mControllerValues;
    char mDisplayPrefix[kPrefixLength] = "";
    UWORD mMultiControllerSwitchCount = 0;

    bool mRecallFiltered = false;
    bool mControlsDirty = false;
    bool mTrackingChanges = false;
    bool mChangedSinceStore = false;
};
