#pragma once

// The control strip of one automatic-mic-mixer channel on the AMM page: on,
// chair and solo switches, the gain meter over the mixer's meter background,
// the mute and bypass indications and the channel's number and name. Shows
// the channel the form hands it (SetAMMChannelIndex) and links its drivers to
// the AMM manager for that channel's input and mixer; an empty channel shows
// the disabled background. GUI thread; the form's Qt child, made once. Switch
// changes may be announced on the message thread: their handlers are queued
// to the GUI thread. The input is kept by key and its channel found again on
// each use, as a stereo change may replace the channel object.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/Types.h"
#include "JVNet/Core/UserPermissions.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Widgets/SquishableWidget.h"

#include <QPointer>

#include <array>

class cChannel;
class cFormBase;
class cImageWidget;
class cSwitchControlDriverWrapper;
class cCPRHighlightWidget;
class cColouredWidget;
class cFaderWidget;
class cSwitchWidget;
class cTextDisplay;
class cUIAutoMicMixerManager;
class cUserControlDriverWrapper;
class cUserControlMeter;

class cAMMChannelControls : public cSquishableWidget, public cControlData
{
    Q_OBJECT
public:
    static constexpr ULONG kNoAMM = 4;

    cAMMChannelControls(UBYTE index, const cControlData& data, cFormBase* form, QWidget* parent);
    ~cAMMChannelControls() override;

    void SetAMMChannelIndex(UBYTE index);
    void SetNOMMode(bool nomMode);

    // What tests read.
    UBYTE GetAMMChannelIndex() const { return mAMMChannelIndex; }
    ULONG GetAMMNumber() const { return mAMMNumber; }
    sChannelStripKey GetKey() const { return mKey; }
    cChannel* GetChannel() const;
    bool IsNOMMode() const { return mNOMMode; }
    cSwitchWidget* GetOnSwitch() const { return mOnSwitch; }
    cSwitchWidget* GetChairSwitch() const { return mChairSwitch; }
    cSwitchWidget* GetSoloSwitch() const { return mSoloSwitch; }
    cSwitchWidget* GetMuteSwitch() const { return mMuteSwitch; }
    cSwitchWidget* GetBypassSwitch() const { return mBypassSwitch; }
    cUserControlMeter* GetMeter() const { return mMeter; }
    cImageWidget* GetActiveBackground() const { return mActiveBackground; }
    cImageWidget* GetSpeakerOff() const { return mSpeakerOff; }
    cImageWidget* GetMeterBypassed() const { return mMeterBypassed; }
    cTextDisplay* GetDescription() const { return mDescription; }
    cFaderWidget* GetPriorityFader() const { return mPriorityFader; }
    cImageWidget* GetPriorityValueBackground() const { return mPriorityValueBackground; }
    cTextDisplay* GetPriorityValue() const { return mPriorityValue; }
    cTextDisplay* GetPriorityLabel() const { return mPriorityLabel; }
    cColouredWidget* GetPriorityTouchArea() const { return mPriorityTouchArea; }
    cCPRHighlightWidget* GetPriorityHighlight() const { return mPriorityHighlight; }
    cImageWidget* GetMeterBackground(int amm) const
    {
        return amm >= 0 && amm < 4 ? mMeterBackgrounds[size_t(amm)] : nullptr;
    }

public slots:
    void SyncUI();
    void CheckMuteVisbility();
    void BypassedChanged();
    void SetDescription();
    void CheckOn();
    void PriorityLevelPressed();

private slots:
    // Without the controls right the fader is no longer left bound to the external controller.
    void PermissionChanged(bool hasPermission, nPermissions::eUserPermissions permission);
    void FollowPermissionSource();

private:
    void CreatePriorityUI();
    // The reset target over the priority's touch area, grown by 7 on each side.
    void CreatePriorityHighlight();
    void CreateUI();
    void CreateDrivers(UBYTE index);
    void SyncToAMMChannel();
    void CreateAssignments(UBYTE remove);
    void ConnectDynamicSignalSlots(bool connect);
    void ShowEmpty();
    void ApplyMeterLook();

    cFormBase* const mForm;
    cUIAutoMicMixerManager* mManager = nullptr;
    UBYTE mAMMChannelIndex = 0;
    sChannelStripKey mKey;
    ULONG mAMMNumber = kNoAMM;
    // What the links were made for, so that they are removed as made.
    sChannelStripKey mLinkedKey;
    ULONG mLinkedAMM = kNoAMM;
    // The channel whose renames the description follows.
    QPointer<cChannel> mNamedChannel;

    cImageWidget* mActiveBackground = nullptr;
    cImageWidget* mDisabledBackground = nullptr;
    cSwitchWidget* mOnSwitch = nullptr;
    cSwitchWidget* mChairSwitch = nullptr;
    cSwitchWidget* mMuteSwitch = nullptr;
    cSwitchWidget* mBypassSwitch = nullptr;
    cImageWidget* mSpeakerOff = nullptr;
    cUserControlMeter* mMeter = nullptr;
    QWidget* mMeterContainer = nullptr;
    std::array<cImageWidget*, 4> mMeterBackgrounds{};
    cImageWidget* mMeterBypassed = nullptr;
    cSwitchWidget* mSoloSwitch = nullptr;
    cTextDisplay* mDescription = nullptr;
    cFaderWidget* mPriorityFader = nullptr;
    cImageWidget* mPriorityValueBackground = nullptr;
    cTextDisplay* mPriorityValue = nullptr;
    cTextDisplay* mPriorityUnits = nullptr;
    cTextDisplay* mPriorityLabel = nullptr;
    cColouredWidget* mPriorityTouchArea = nullptr;
    cCPRHighlightWidget* mPriorityHighlight = nullptr;

    cSwitchControlDriverWrapper* mOnDriver = nullptr;
    cSwitchControlDriverWrapper* mChairDriver = nullptr;
    cSwitchControlDriverWrapper* mSoloDriver = nullptr;
    cUserControlDriverWrapper* mPriorityDriver = nullptr;
    cUserControlDriverWrapper* mMeterDriver = nullptr;
    cSwitchControlDriverWrapper* mMuteDriver = nullptr;
    cSwitchControlDriverWrapper* mBypassDriver = nullptr;

    bool mNOMMode = false;
};
