#pragma once

// The mixer side of one channel screen of an IP controller. It keeps the
// screen's two views (view 0: channel name and key labels; view 1: channel
// type and number), turns key, LED, controller and channel changes into the
// screen's 13 parameters, which it links one-way to the unit's screen object,
// and lets level, pan and gain movements interrupt the view for 75 ticks.
// Owned and driven by its IP-controller manager on the syscall thread (or
// under the message-poll lock); no lock of its own. Parameters 13 to 16 are
// fed by the channel's name, colour and meter links.
#include "Common/SoftControls/IPCtlrLCDScreenTypes.h"
#include "Common/SoftControls/IPCtlrSoftCCSettingManager.h"
#include "Common/SoftSettings/IPCtlrContinuousControllerSetting.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/StageBox/RGBLEDColours.h"
#include "JVNet/Core/NetObject.h"

#include <memory>
#include <string>

class cSoftControl;

// What a screen manager needs of the IP-controller manager that owns it: whether a channel exists in the
// mixer and input configurations that manager's assignment helpers hold.
class cIPCtlrLCDScreenOwner
{
public:
    virtual ~cIPCtlrLCDScreenOwner() = default;
    virtual bool ChannelExists(sChannelStripKey key) const = 0;
};

class cIPCtlrLCDScreenManager : public cNetObject, public cIPCtlrSoftCCScreen
{
public:
    // "<display prefix> LCD Screen Manager <screen from 1, two digits>".
    static std::string ManagerName(const char* displayPrefix, UBYTE screenIndex);
    // The unit's screen object of a screen counted from 0: "IP Controller LCD Screen <from 1, two digits>".
    static std::string UnitScreenName(UBYTE screenIndex);

    cIPCtlrLCDScreenManager(const char* name, const cIPCtlrLCDScreenOwner* owner);
    ~cIPCtlrLCDScreenManager() override;

    // One one-way link per screen parameter to the unit's object at path.
    void LinkToLCDScreen(const char* path);

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;
    void ActionTick() override;

    // What the IP-controller manager reports.
    // A byte from the unit: anything above view 1 is refused.
    void CurrentViewChanged(UBYTE view) override;
    void UpperSwitchSoftControlFunctionChanged(const cSoftControl* control);
    void LowerSwitchSoftControlFunctionChanged(const cSoftControl* control);
    void UpperLEDStateChanged(eRGBLEDColours colour);
    void LowerLEDStateChanged(eRGBLEDColours colour);
    // The setting of the position's upper controller, or with lower set of its lower one.
    void ContinuousControllerFunctionChanged(const cIPCtlrContinuousControllerSetting& setting, bool lower);
    void ContinuousControllerValueChanged(UWORD value, bool fromUnit, bool lower);
    void RotarySwitchStateChanged(bool pressed);

    // Informs one screen parameter; nothing is stored unless said.
    // Stores the colour as well.
    void SetLCDChannelColour(UBYTE colour) override;
    void SetNorthWidget(eLCDNorthWidgetType type, const char* text, eLCDButtonImages onImage = LCD_BUTTON_UNLIT,
                        UBYTE state = 0);
    void SetNorthWidgetState(UBYTE state);
    void SetMidAreaText1(const char* text) override;
    void SetMidAreaText2(const char* text) override;
    void SetEastWidgetType(eLCDEastWidgetType type);
    void SetEastWidgetFaderValue(UBYTE value);
    void SetEastWidgetMeterUpdate(UBYTE value);
    void SetSouthWidget(eLCDSouthWidgetType type, eTextHAlign align = TEXT_ALIGN_LEFT, const char* text = "",
                        eLCDButtonImages onImage = LCD_BUTTON_UNLIT, UBYTE state = 0);
    void SetSouthWidgetState(UBYTE state);
    void SetSouthGainWidgetValue(UBYTE value);
    void SetSouthPanWidgetValue(SBYTE value);

    // The views.
    void SetChannelTypeName(const char* text);
    void SetChannelTypeNumber(UBYTE number);
    void SetChannelName(const char* text);
    void SetChannelMeter(SWORD level);
    void SetMixChannelName(const char* text);
    void SendAllDataForCurrentView();
    void SendNorthWidgetDataForCurrentView();
    void SendSouthWidgetDataForCurrentView();
    void SendEastWidgetDataForCurrentView();
    // A scene browse on the screen stops the level text from coming back over it.
    void ClearTextRestoreCountdown() override { mTextRestoreCountdown = 0; }
    // What a controller setting manager writes for its zone-source and scene displays.
    void SetNorthTextWidget(const char* text) override { SetNorthWidget(LCD_NORTH_TEXT, text); }
    void SetSouthTextWidget(UBYTE align, const char* text) override
    {
        SetSouthWidget(LCD_SOUTH_TEXT, eTextHAlign(align), text);
    }
    void SetView0MidAreaText2(const char* text) override { mViews[0]->SetMidAreaText2(text); }

    eLCDViewType GetCurrentView() const { return mCurrentView; }
    cLCDView& GetView(eLCDViewType view) { return view == LCD_VIEW_1 ? *mViews[1] : *mViews[0]; }
    const cLCDView& GetView(eLCDViewType view) const { return view == LCD_VIEW_1 ? *mViews[1] : *mViews[0]; }
    UBYTE GetLCDChannelColour() const override { return mChannelColour; }
    nIPCtlrContinuousController::eFunction GetUpperControllerFunction() const { return mUpperFunction; }
    nIPCtlrContinuousController::eFunction GetLowerControllerFunction() const { return mLowerFunction; }
    UBYTE GetTextRestoreCountdown() const { return mTextRestoreCountdown; }
    UBYTE GetSouthRestoreCountdown() const { return mSouthRestoreCountdown; }

private:
    // Where a built message goes: every subscriber of its parameter, or one new subscriber.
    struct sTarget
    {
        UWORD mConnectionId;
        UWORD mHandle;
        UWORD mMethod;
    };

    cLCDView& Current() { return GetView(mCurrentView); }
    bool UpperIsZone() const;
    // The widgets of the current view as they go out.
    nIPCtlrLCDScreen::sWidget NorthWidget() const;
    nIPCtlrLCDScreen::sWidget SouthWidget() const;
    bool SendNorth(const nIPCtlrLCDScreen::sWidget& widget, const sTarget* target);
    bool SendSouth(const nIPCtlrLCDScreen::sWidget& widget, const sTarget* target);
    void SendByte(UWORD parameter, UBYTE value, const sTarget* target = nullptr);
    void SendText(UWORD parameter, const char* text, const sTarget* target = nullptr);
    // Sends mOut on parameter to the target, or informs its subscribers.
    void Emit(UWORD parameter, const sTarget* target);
    // Sets a view text and informs the parameter when that view is current.
    void SetViewText(eLCDViewType view, UWORD parameter, void (cLCDView::*set)(const char*), const char* text);
    void ClearUnusedChannel(bool keepTypeName);
    void LevelValue(UWORD value, bool fromUnit);
    void PanValue(UWORD value, bool fromUnit);
    void GainValue(UWORD value);
    void SouthStep();
    void ReceiveChannelColour(const cJVNetMessage& message);
    void ReceiveChannelName(const cJVNetMessage& message);
    void ReceiveChannelMeter(const cJVNetMessage& message);
    bool HasData(const cJVNetMessage& message, UWORD length) const;

    const cIPCtlrLCDScreenOwner* mOwner;
    eLCDViewType mCurrentView = LCD_VIEW_0;
    std::unique_ptr<cLCDView> mViews[2];
    UBYTE mChannelColour = LCD_BACKLIGHT_OFF;
    const cSoftControl* mUpperSwitchControl = nullptr;
    const cSoftControl* mLowerSwitchControl = nullptr;
    eRGBLEDColours mUpperLEDColour = RGB_LED_OFF;
    eRGBLEDColours mLowerLEDColour = RGB_LED_OFF;
    UBYTE mTextRestoreCountdown = 0;
    UBYTE mSouthRestoreCountdown = 0;
    UBYTE mFaderValue = 0;
    SBYTE mPanValue = 0;
    UBYTE mGainValue = 0;
    eLCDSouthWidgetType mSouthTypeWanted = LCD_SOUTH_TEXT;
    eLCDSouthWidgetType mSouthTypeShown = LCD_SOUTH_TEXT;
    nIPCtlrContinuousController::eFunction mUpperFunction = nIPCtlrContinuousController::UNUSED;
    nIPCtlrContinuousController::eFunction mLowerFunction = nIPCtlrContinuousController::UNUSED;
    cJVNetMessage mOut;
};
