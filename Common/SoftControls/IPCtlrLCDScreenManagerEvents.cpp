// What the IP-controller manager reports to a screen: view switches, key
// labels and LEDs, controller functions and values, the rotary push switch,
// and the ticks that bring an interrupted view back.
#include "Common/SoftControls/IPCtlrLCDScreenManager.h"

#include "Common/SoftControls/IPCtlrLCDScreenManagerUtility.h"
#include "Common/SoftControls/SoftControl.h"
#include "JVNet/Core/Trace.h"

using namespace nIPCtlrLCDScreen;
using namespace nIPCtlrContinuousController;

namespace
{
// This test and IsPan rely on the order of the enumerators: a function added between the two ends
// is counted in, one moved outside drops out.
bool IsLevel(eFunction function) { return function >= INPUT_LEVEL && function <= MATRIX_SEND_LEVEL; }
bool IsPan(eFunction function) { return function >= CHANNEL_PAN && function <= MATRIX_SEND_PAN; }
bool IsZone(eFunction function) { return function == ZONE_CONTROL_LEVEL || function == ZONE_CONTROL_SOURCE; }

// A key's label as the screen takes it: local 8-bit text, ten bytes at most (the view cuts it).
std::string Label(const cSoftControl* control)
{
    // The setting is not checked here; callers must have had true from HasFunction first.
    return cIPCtlrLCDScreenManagerUtility::SoftSettingShortText(control->GetSetting()).toLocal8Bit().toStdString();
}

bool HasFunction(const cSoftControl* control)
{
    return control != nullptr && control->GetSetting() != nullptr &&
           control->GetSetting()->GetFunction() != nSoftKey::NO_FUNCTION;
}

// View 1's channel-type line for the level functions.
const char* TypeName(eFunction function)
{
    switch (function)
    {
    case AUX_SEND_LEVEL:
        return "Aux";
    case FX_SEND_LEVEL:
        return "Fx";
    case MATRIX_SEND_LEVEL:
        return "Mtx";
    // The remaining level functions, such as INPUT_LEVEL, get an empty type line.
    default:
        return "";
    }
}
} // namespace

bool cIPCtlrLCDScreenManager::UpperIsZone() const { return IsZone(mUpperFunction); }

void cIPCtlrLCDScreenManager::CurrentViewChanged(UBYTE view)
{
    if (view > LCD_VIEW_1)
    {
        DEBUG_ERR_TRACE("View type %d is not valid", int(view));
        return;
    }
    mCurrentView = eLCDViewType(view);
    // In a zone function the new view is remembered but not sent, because the screen then carries
    // zone texts written directly by the controller setting manager, which the view's data would
    // overwrite.
    if (!UpperIsZone())
    {
        SendAllDataForCurrentView();
    }
}

void cIPCtlrLCDScreenManager::UpperSwitchSoftControlFunctionChanged(const cSoftControl* control)
{
    mUpperSwitchControl = control;
    const bool button = HasFunction(control);
    // Key labels live in view 0 only. A key without a function becomes an empty text widget, which
    // clears the old label.
    mViews[0]->SetNorthWidgetType(button ? LCD_NORTH_BUTTON : LCD_NORTH_TEXT);
    // The temporary string from Label lives until the end of this call.
    mViews[0]->SetNorthText(button ? Label(control).c_str() : "");
    // Reset before the send below, because NorthWidget derives the button's state from it: a newly
    // assigned key starts unlit until its LED is reported.
    mUpperLEDColour = RGB_LED_OFF;
    if (mCurrentView == LCD_VIEW_0 && !UpperIsZone())
    {
        SendNorthWidgetDataForCurrentView();
    }
}

void cIPCtlrLCDScreenManager::LowerSwitchSoftControlFunctionChanged(const cSoftControl* control)
{
    mLowerSwitchControl = control;
    const bool button = HasFunction(control);
    mViews[0]->SetSouthWidgetType(button ? LCD_SOUTH_BUTTON : LCD_SOUTH_TEXT);
    mViews[0]->SetSouthText(button ? Label(control).c_str() : "");
    mLowerLEDColour = RGB_LED_OFF;
    // The upper controller decides here too, since a zone function takes over the whole screen.
    // When sent, the key's widget also replaces a pan or gain widget still showing.
    if (mCurrentView == LCD_VIEW_0 && !UpperIsZone())
    {
        SendSouthWidgetDataForCurrentView();
    }
}

// The colour is kept even while the current view shows no button, so that the key's button is drawn
// lit or unlit as the key is when its view comes back.
void cIPCtlrLCDScreenManager::UpperLEDStateChanged(eRGBLEDColours colour)
{
    if (mUpperSwitchControl == nullptr || colour == mUpperLEDColour)
    {
        return;
    }
    mUpperLEDColour = colour;
    // A view showing text in the north has no button to light; the stored colour is used when the
    // button is next sent.
    if (Current().GetNorthWidgetType() == LCD_NORTH_BUTTON)
    {
        SetNorthWidgetState(colour != RGB_LED_OFF ? 1 : 0);
    }
}

void cIPCtlrLCDScreenManager::LowerLEDStateChanged(eRGBLEDColours colour)
{
    if (mLowerSwitchControl == nullptr || colour == mLowerLEDColour)
    {
        return;
    }
    mLowerLEDColour = colour;
    if (Current().GetSouthWidgetType() == LCD_SOUTH_BUTTON)
    {
        SetSouthWidgetState(colour != RGB_LED_OFF ? 1 : 0);
    }
}

// A position whose channel is gone or whose controller shows no level: no name, number or colour.
void cIPCtlrLCDScreenManager::ClearUnusedChannel(bool keepTypeName)
{
    SetViewText(LCD_VIEW_0, MID_AREA_TEXT_2, &cLCDView::SetMidAreaText2, "");
    // Stores the off colour too, so that a later full send does not bring the old channel's colour
    // back.
    SetLCDChannelColour(LCD_BACKLIGHT_OFF);
    if (!keepTypeName)
    {
        SetViewText(LCD_VIEW_1, MID_AREA_TEXT_1, &cLCDView::SetMidAreaText1, "");
    }
    mViews[1]->SetMidAreaText2("");
}

void cIPCtlrLCDScreenManager::ContinuousControllerFunctionChanged(const cIPCtlrContinuousControllerSetting& setting,
                                                                  bool lower)
{
    const eFunction function = setting.GetFunction();
    if (lower)
    {
        // The lower function changes nothing on the screen yet; it decides how later lower values
        // are handled and whether a push shows the pan.
        mLowerFunction = function;
        return;
    }
    mUpperFunction = function;
    const sChannelStripKey key = setting.GetChannelStripKey();
    eLCDEastWidgetType east = LCD_EAST_FADER_AND_METER;
    if (IsZone(function))
    {
        SetViewText(LCD_VIEW_1, MID_AREA_TEXT_1, &cLCDView::SetMidAreaText1, "");
    }
    else if (const bool exists = mOwner != nullptr && mOwner->ChannelExists(key); !exists || !IsLevel(function))
    {
        // A channel that exists keeps its type word when its controller only pans or trims it.
        ClearUnusedChannel(exists);
        // Without a channel level there is nothing for a fader or meter to show.
        east = LCD_EAST_NONE;
    }
    else
    {
        SetViewText(LCD_VIEW_1, MID_AREA_TEXT_1, &cLCDView::SetMidAreaText1, TypeName(function));
        // For AUX_SEND_LEVEL with type number 4, view 1 reads "Aux" and "5".
        SetChannelTypeNumber(key.mChannelStripTypeNumber);
        // A DCA gets a fader without a meter.
        east = function == DCA_LEVEL ? LCD_EAST_FADER : LCD_EAST_FADER_AND_METER;
    }
    // Set in both views so that switching views keeps the same east widget.
    mViews[0]->SetEastWidgetType(east);
    mViews[1]->SetEastWidgetType(east);
    SendEastWidgetDataForCurrentView();
}

void cIPCtlrLCDScreenManager::ContinuousControllerValueChanged(UWORD value, bool fromUnit, bool lower)
{
    // The function last stored by ContinuousControllerFunctionChanged gives the value its meaning,
    // so that call must come first. Until then it is UNUSED and values are ignored without a
    // trace.
    const eFunction function = lower ? mLowerFunction : mUpperFunction;
    if (IsLevel(function))
    {
        LevelValue(value, fromUnit);
    }
    else if (IsPan(function))
    {
        PanValue(value, fromUnit);
    }
    else if (function == GAIN_LEVEL)
    {
        GainValue(value);
    }
    else if (function == ZONE_CONTROL_LEVEL)
    {
        mFaderValue = FaderByte(value);
        SetEastWidgetFaderValue(mFaderValue);
    }
    else if (function != UNUSED)
    {
        DEBUG_ERR_TRACE("Invalid CC function type");
    }
}

void cIPCtlrLCDScreenManager::LevelValue(UWORD value, bool fromUnit)
{
    // Only a movement made at the unit puts the level text over the view's second line; a change
    // from the mixer side just moves the fader. The text is not stored in the view, so ActionTick
    // can bring the original back, and each further movement restarts the wait.
    if (fromUnit)
    {
        SendText(MID_AREA_TEXT_2, LevelText(value).c_str());
        mTextRestoreCountdown = kRestoreTicks;
    }
    mFaderValue = FaderByte(value);
    SetEastWidgetFaderValue(mFaderValue);
}

void cIPCtlrLCDScreenManager::PanValue(UWORD value, bool fromUnit)
{
    mSouthTypeWanted = LCD_SOUTH_PAN;
    // Qualified because the member function of the same name would otherwise hide the conversion
    // function.
    mPanValue = nIPCtlrLCDScreen::PanValue(value);
    // A pan change from the mixer side sends the value but does not bring up the pan widget.
    if (!fromUnit)
    {
        SetSouthPanWidgetValue(mPanValue);
        return;
    }
    SendText(MID_AREA_TEXT_2, PanText(value).c_str());
    mTextRestoreCountdown = kRestoreTicks;
    SetSouthPanWidgetValue(mPanValue);
    SouthStep();
}

void cIPCtlrLCDScreenManager::GainValue(UWORD value)
{
    // There is no distinction by origin here: a gain change from either side brings up the gain
    // widget. No gain text is sent.
    mSouthTypeWanted = LCD_SOUTH_GAIN;
    mGainValue = GainByte(value);
    SetSouthGainWidgetValue(mGainValue);
    mTextRestoreCountdown = kRestoreTicks;
    SouthStep();
}

void cIPCtlrLCDScreenManager::SouthStep()
{
    // The widget goes out only when the type changes; further steps of one movement send just
    // values. Turning pan while the gain widget is still up switches to pan at once, without
    // waiting for the restore.
    if (mSouthTypeWanted != mSouthTypeShown)
    {
        SetSouthWidget(mSouthTypeWanted);
        mSouthTypeShown = mSouthTypeWanted;
    }
    // Restarted on every step, so the view's widget returns 75 ticks after the last movement, not
    // the first.
    mSouthRestoreCountdown = kRestoreTicks;
}

void cIPCtlrLCDScreenManager::RotarySwitchStateChanged(bool pressed)
{
    if (!pressed)
    {
        // Release restores the view's south widget whatever the lower function is, even if the
        // press showed nothing.
        SendSouthWidgetDataForCurrentView();
        return;
    }
    // Holding the switch shows the pan without moving it. No countdown is started and
    // mSouthTypeShown stays as it was, so the widget remains until release or another south widget
    // send.
    if (IsPan(mLowerFunction))
    {
        SetSouthWidget(LCD_SOUTH_PAN);
        SetSouthPanWidgetValue(mPanValue);
    }
}

void cIPCtlrLCDScreenManager::ActionTick()
{
    // The test for zero comes before the decrement, so an idle countdown stays at 0 and does not
    // wrap to 255. The restore happens once, on the step from 1 to 0.
    if (mTextRestoreCountdown != 0 && --mTextRestoreCountdown == 0)
    {
        // Taken from the view current now, so a view switch during the wait does not bring back
        // the old view's text.
        SetMidAreaText2(Current().GetMidAreaText2());
    }
    // Counts separately from the text, so a scene browse that clears the text countdown still lets
    // the south widget return.
    if (mSouthRestoreCountdown != 0 && --mSouthRestoreCountdown == 0)
    {
        SendSouthWidgetDataForCurrentView();
    }
}
