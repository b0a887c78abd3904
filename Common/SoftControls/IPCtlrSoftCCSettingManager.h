#pragma once

// Turns the setting of one fader or rotary of an IP controller into links:
// the engine value it works on against the controller manager's echo of it,
// the channel's name, colour and meter to its screen, and, for the zone-source
// and scene-select functions, the source names and scene names it browses and
// what a push-switch release chooses. Made, owned and deleted by the
// controller manager, which reaches it and is reached by it on the syscall
// thread only (messages, ticks and calls); no lock of its own.
#include "Common/SoftControls/SoftControlAssignmentHelpers.h"
#include "Common/SoftSettings/IPCtlrContinuousControllerSetting.h"
#include "Common/StageBox/RoleProfile.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/UserPermissions.h"

#include <cstddef>

// What a setting manager writes straight onto the screen of its position,
// besides the links it makes to the screen manager by name. The screen
// manager implements it; called on the syscall thread.
class cIPCtlrSoftCCScreen
{
public:
    virtual ~cIPCtlrSoftCCScreen() = default;

    // Stores the border colour and tells the unit (screen parameter 0).
    virtual void SetLCDChannelColour(UBYTE colour) = 0;
    virtual UBYTE GetLCDChannelColour() const = 0;
    // Screen parameters 2 (as a text widget), 4, 5 and 9 (as a text widget).
    virtual void SetNorthTextWidget(const char* text) = 0;
    virtual void SetMidAreaText1(const char* text) = 0;
    virtual void SetMidAreaText2(const char* text) = 0;
    virtual void SetSouthTextWidget(UBYTE alignment, const char* text) = 0;
    // View 0's channel-name line, stored without a send.
    virtual void SetView0MidAreaText2(const char* text) = 0;
    virtual void ClearTextRestoreCountdown() = 0;
    // Sends the given view whole, as a change of the unit's view switch does.
    virtual void CurrentViewChanged(UBYTE view) = 0;
};

// What a setting manager asks of the IP-controller manager that owns it. The
// controller manager implements it; called on the syscall thread.
class cIPCtlrSoftCCSettingOwner
{
public:
    virtual ~cIPCtlrSoftCCSettingOwner() = default;

    virtual UBYTE GetNumberOfScreens() const = 0;
    // Null when the screen is not there.
    virtual cIPCtlrSoftCCScreen* GetCCScreen(UBYTE screen) = 0;
    // Tell the unit's controller c its value and its range.
    virtual void InformControllerValue(UBYTE controller, UWORD value) = 0;
    virtual void InformControllerRange(UBYTE controller, UWORD minimum, UWORD maximum, bool levelType) = 0;
    // Sets the push switch of controller c's screen and tells both setting managers of that screen.
    virtual void SetCCSwitchState(UBYTE controller, bool on) = 0;
    virtual bool GetLocalDeviceLinking() const = 0;
    virtual UBYTE GetCurrentLCDView() const = 0;
    virtual const char* GetMeteringRepeaterName() const = 0;
    // The name of a stored scene, cut to size and terminated; false when the scene has no header.
    virtual bool GetSceneName(UWORD scene, char* name, size_t size) const = 0;
    virtual bool GetCurrentUserPermission(nPermissions::eUserPermissions permission) const = 0;
    virtual void NotifyPermissionBlocked() = 0;
    virtual sRoleProfile GetCurrentRoleProfile() const = 0;
};

class cIPCtlrSoftCCSettingManager : public cNetObject
{
public:
    static constexpr UWORD kNumberOfParameters = 42;
    static constexpr UBYTE kMaximumSources = 20;
    static constexpr int kSourceNameLength = 8;
    static constexpr UWORD kDisplayTimeout = 500;
    static constexpr UWORD CURRENT_SOURCE = 0x1000;
    static constexpr UWORD FIRST_SOURCE_NAME = 0x1001;
    static constexpr UWORD FIRST_SOURCE_COLOUR = 0x1015;
    static constexpr UWORD SCENE_TO_RECALL = 0x1029;
    static constexpr UWORD M_ZONE_OUTPUT_CHANNEL = 256;
    static constexpr UWORD M_NUMBER_OF_SOURCES = 257;

    // Copies the setting and makes its links at once.
    cIPCtlrSoftCCSettingManager(const char* name, const cIPCtlrContinuousControllerSetting& setting,
                                const char* managerName, UWORD echoParameter, const char* displayPrefix,
                                cIPCtlrSoftCCSettingOwner* manager, UBYTE managerType, UBYTE managerIndex,
                                UBYTE controllerIndex, cSoftControlAssignmentHelpers* helpers);
    // Unregisters; the links are the owner's to take down before.
    ~cIPCtlrSoftCCSettingManager() override;

    // 0 makes the setting's links, anything else takes them down.
    void ConfigureFromSetting(UBYTE remove);
    void NewSetting(const cIPCtlrContinuousControllerSetting& setting);
    bool MixerConfigurationDependent() const;
    bool InputConfigurationDependent() const;
    void CCValueChanged(UWORD value);
    void RotarySwitchStateChanged(bool pressed, bool fromManager);
    void ZoneNumberOfSources(UBYTE number);
    void ZoneCurrentSource(UBYTE source);

    void EntrypointMessage(cJVNetMessage& message) override;
    void ActionTick() override;

    nIPCtlrContinuousController::eFunction GetFunction() const { return mSetting.GetFunction(); }
    sChannelStripKey GetChannelStripKey() const { return mSetting.GetChannelStripKey(); }
    sChannelStripKey GetToChannelStripKey() const { return mSetting.GetToChannelStripKey(); }
    sChannelStripKey GetZoneOutputChannel() const { return mZoneOutputChannel; }
    UBYTE GetNumberOfSources() const { return mNumberOfSources; }
    UBYTE GetCurrentSource() const { return mCurrentSource; }
    UBYTE GetBrowsedSource() const { return mBrowsedSource; }
    UWORD GetSceneSelection() const { return mSceneSelection; }
    bool GetPushSwitchState() const { return mPushSwitchState; }
    UWORD GetDisplayTimeout() const { return mDisplayTimeout; }
    UBYTE GetControllerIndex() const { return mControllerIndex; }
    UBYTE GetManagerType() const { return mManagerType; }
    UBYTE GetManagerIndex() const { return mManagerIndex; }
    bool GetRebuildMark() const { return mRebuild; }
    void SetRebuildMark(bool rebuild) { mRebuild = rebuild; }
    const char* GetSourceName(UBYTE source) const { return source < kMaximumSources ? mSourceNames[source] : ""; }

private:
    void ConfigureSceneSelect(UBYTE remove);
    // The object and parameter a function's value link comes from (kind: its row's source); false when
    // the function links nothing or its channel or parameter is not there.
    bool LinkSource(int kind, char* name, UWORD& parameter) const;
    void SendRange(UWORD minimum, UWORD maximum, bool levelType);
    void LinkZoneOutputChannel(UBYTE remove);
    void LinkZoneOutputChannel(const cJVNetMessage& message);
    void LinkSourceSelectorSourceNamesAndColours(UBYTE remove);
    // The name and colour links of sources first to end - 1.
    void LinkSources(UBYTE first, UBYTE end, UBYTE remove);
    void LinkToSceneManager(UBYTE remove);
    void LinkToChannelNameColourManager(sChannelStripKey key, UBYTE remove);
    void LinkToMeteringPoint(UWORD meterParameter, UBYTE remove);
    void Link(const char* source, UWORD sourceParameter, const char* destination, UWORD destinationParameter,
              bool twoWay, bool sync, UBYTE remove);

    void DisplaySourceSelection(UBYTE source);
    void DisplaySceneSelection(UWORD scene);
    void BlankScreen();
    void ShowSelection(const char* north, const char* previous, const char* current, const char* next);
    void SetScreenColour(UBYTE colour);
    void SceneSwitchChanged(bool pressed, bool fromManager);
    void SourceSwitchChanged(bool pressed, bool fromManager);
    // Recalls the scene only for a user who may recall scenes, within the current role's range.
    void RecallSelectedScene();

    void ReceiveSourceName(const cJVNetMessage& message, UBYTE source);
    void ReceiveSourceColour(const cJVNetMessage& message, UBYTE source);
    bool HasData(const cJVNetMessage& message, UWORD length) const;

    cIPCtlrSoftCCScreen* Screen() const;
    bool IsUpperController() const;
    void ScreenManagerName(char* name, size_t size) const;
    void SourceSelectorName(char* name, size_t size) const;

    cIPCtlrContinuousControllerSetting mSetting;
    char mManagerName[cSoftControlAssignmentHelpersBase::kNameLength] = "";
    UWORD mEchoParameter;
    char mDisplayPrefix[cSoftControlAssignmentHelpersBase::kPrefixLength] = "";
    cIPCtlrSoftCCSettingOwner* mManager;
    UBYTE mManagerType;
    UBYTE mManagerIndex;
    UBYTE mControllerIndex;
    cSoftControlAssignmentHelpers* mHelpers;
    bool mRebuild = false;
    UBYTE mNumberOfSources = 0;
    char mSourceNames[kMaximumSources][kSourceNameLength + 1] = {};
    UBYTE mSourceColours[kMaximumSources] = {};
    UBYTE mCurrentSource = 0;
    UBYTE mBrowsedSource = 0;
    UWORD mSceneSelection = 0;
    bool mPushSwitchState = false;
    sChannelStripKey mZoneOutputChannel;
    UWORD mDisplayTimeout = 0;
    UBYTE mSavedChannelColour = 0;
};
