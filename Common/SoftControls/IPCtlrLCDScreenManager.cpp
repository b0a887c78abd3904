/*
 * Turns stored view data and direct setter calls into screen parameter messages, and channel name,
 * colour and meter messages into setter calls. Stored texts and widget types live in the two
 * views; the senders read the current one. Every send builds its message in the one shared member
 * mOut and passes it to Emit, which addresses it either to all subscribers or to a single new one.
 * A message must therefore be built and emitted before the next is begun, which holds as long as
 * all calls come from one thread at a time.
 */
#include "Common/SoftControls/IPCtlrLCDScreenManager.h"

#include "Common/SoftControls/IPCtlrLCDScreenManagerUtility.h"
#include "Common/SoftControls/SoftControl.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>

using namespace nIPCtlrLCDScreen;

namespace
{
// The links to the unit's screen, by parameter: whether the unit wants the present value at once.
constexpr bool kLinkWantsValue[kNumberOfScreenParameters] = {
    true, true, true, false, true, true, true, true, false, true, false, true, true,
};

// Picks the button's picture from the colour the control itself gives; whether the button is lit
// goes out separately as the widget's state. Without a control the unlit picture is used.
eLCDButtonImages ImageOf(const cSoftControl* control)
{
    return control == nullptr ? LCD_BUTTON_UNLIT
                              : cIPCtlrLCDScreenManagerUtility::LEDColourToButtonImage(control->GetLEDColour());
}
} // namespace

std::string cIPCtlrLCDScreenManager::ManagerName(const char* displayPrefix, UBYTE screenIndex)
{
    // Sized like a link's path field, because LinkToLCDScreen copies the object's name into one; a
    // longer name is truncated by snprintf.
    char name[sParameterLinkingCommand::kPathLength];
    std::snprintf(name, sizeof(name), "%s LCD Screen Manager %02d", displayPrefix != nullptr ? displayPrefix : "",
                  int(screenIndex) + 1);
    return name;
}

std::string cIPCtlrLCDScreenManager::UnitScreenName(UBYTE screenIndex)
{
    char name[sParameterLinkingCommand::kPathLength];
    std::snprintf(name, sizeof(name), "IP Controller LCD Screen %02d", int(screenIndex) + 1);
    return name;
}

// The owner is not owned and may be null, in which case ContinuousControllerFunctionChanged treats
// every channel as absent.
cIPCtlrLCDScreenManager::cIPCtlrLCDScreenManager(const char* name, const cIPCtlrLCDScreenOwner* owner)
    : cNetObject(name, kNumberOfManagerParameters, true), mOwner(owner)
{
    // Both views must exist from the start: GetView dereferences them without a check.
    mViews[0] = std::make_unique<cLCDView>();
    mViews[1] = std::make_unique<cLCDView>();
}

cIPCtlrLCDScreenManager::~cIPCtlrLCDScreenManager()
{
    // Unregistered before the members are destroyed, since a late message or update would use the
    // views and mOut.
    if (IsRegistered())
    {
        Unregister();
    }
}

void cIPCtlrLCDScreenManager::LinkToLCDScreen(const char* path)
{
    if (gSystemBuilder == nullptr || path == nullptr || path[0] == '\0')
    {
        DEBUG_ERR_TRACE("%s: no screen to link to", GetName());
        return;
    }
    // A parameter has the same method number at both ends, so one counter serves source and
    // destination. Entries 3, 8 and 10 of kLinkWantsValue are false; those links do not ask for a
    // value at once.
    for (UWORD parameter = 0; parameter < kNumberOfScreenParameters; ++parameter)
    {
        sParameterLinkingCommand command;
        command.mSourceParameter = Method(parameter);
        command.mDestinationParameter = Method(parameter);
        std::snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s", GetName());
        std::snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", path);
        command.mSync = kLinkWantsValue[parameter];
        gSystemBuilder->AddLinkCommandToList(command, false);
    }
}

// ---------------------------------------------------------------- messages

void cIPCtlrLCDScreenManager::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case Method(CHANNEL_COLOUR_IN):
        ReceiveChannelColour(message);
        break;
    // Consumed without effect; without this case it would reach the base class through the
    // default.
    case Method(IGNORED_IN):
        break;
    case Method(CHANNEL_NAME_IN):
        ReceiveChannelName(message);
        break;
    case Method(CHANNEL_METER_IN):
        ReceiveChannelMeter(message);
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

// Tests only for a minimum: longer messages pass and their extra bytes stay unread. On false the
// trace is already written, so callers just return.
bool cIPCtlrLCDScreenManager::HasData(const cJVNetMessage& message, UWORD length) const
{
    if (message.GetLength() >= length)
    {
        return true;
    }
    DEBUG_ERR_TRACE("%s: method 0x%04X needs %d bytes, has %d", GetName(), unsigned(message.mMethod), int(length),
                    int(message.GetLength()));
    return false;
}

void cIPCtlrLCDScreenManager::ReceiveChannelColour(const cJVNetMessage& message)
{
    if (HasData(message, 1))
    {
        SetLCDChannelColour(message.GetDataBufferUBYTE(0));
    }
}

void cIPCtlrLCDScreenManager::ReceiveChannelName(const cJVNetMessage& message)
{
    // Read into a local first, so a name without an end leaves the view's previous name in place.
    std::string name;
    if (!ReadText(message, 0, name))
    {
        DEBUG_ERR_TRACE("%s: channel name of %d bytes has no end", GetName(), int(message.GetLength()));
        return;
    }
    SetChannelName(name.c_str());
}

void cIPCtlrLCDScreenManager::ReceiveChannelMeter(const cJVNetMessage& message)
{
    if (HasData(message, 2))
    {
        SetChannelMeter(message.GetDataBufferSWORD(0));
    }
}

void cIPCtlrLCDScreenManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                              UWORD sourceMethod)
{
    // Answers one new subscriber with the present value, under the method number it asked for. The
    // values come from the stored members and the current view, so a subscriber that joins while a
    // level or pan text is on the screen gets the view's own text instead.
    const sTarget target{connectionId, handle, destinationMethod};
    switch (sourceMethod)
    {
    case Method(BORDER_COLOUR):
        SendByte(BORDER_COLOUR, mChannelColour, &target);
        break;
    case Method(MIX_SEND_COLOUR):
        // No mix send colour is kept in this class, so a new subscriber gets 0.
        SendByte(MIX_SEND_COLOUR, 0, &target);
        break;
    case Method(NORTH_WIDGET):
        SendNorth(NorthWidget(), &target);
        break;
    case Method(MID_AREA_TEXT_1):
        SendText(MID_AREA_TEXT_1, Current().GetMidAreaText1(), &target);
        break;
    case Method(MID_AREA_TEXT_2):
        SendText(MID_AREA_TEXT_2, Current().GetMidAreaText2(), &target);
        break;
    case Method(EAST_WIDGET_TYPE):
        SendByte(EAST_WIDGET_TYPE, UBYTE(Current().GetEastWidgetType()), &target);
        break;
    case Method(EAST_FADER_VALUE):
        SendByte(EAST_FADER_VALUE, mFaderValue, &target);
        break;
    case Method(SOUTH_WIDGET):
        SendSouth(SouthWidget(), &target);
        break;
    case Method(SOUTH_GAIN_VALUE):
        SendByte(SOUTH_GAIN_VALUE, mGainValue, &target);
        break;
    case Method(SOUTH_PAN_VALUE):
        SendByte(SOUTH_PAN_VALUE, UBYTE(mPanValue), &target);
        break;
    // The button states and the meter value have no case here. A button's state already travels
    // inside its north or south widget, and the meter level is not stored.
    default:
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        break;
    }
}

// ---------------------------------------------------------------- sending

void cIPCtlrLCDScreenManager::Emit(UWORD parameter, const sTarget* target)
{
    // A message to a single subscriber names this object as its source; the broadcast below
    // replaces the handle again.
    mOut.mSource = GetHandle();
    if (target != nullptr)
    {
        mOut.mConnectionId = target->mConnectionId;
        mOut.mDestination = target->mHandle;
        mOut.mMethod = target->mMethod;
        SyscallSendMessage(mOut);
        return;
    }
    // Not a reply to anyone: no subscriber is skipped.
    mOut.mSource = kNoHandle;
    // The address is reset on each broadcast because mOut is reused and may still hold that of the
    // last single subscriber.
    mOut.mConnectionId = 0xFFFF;
    mOut.mDestination = 0xFFFF;
    mOut.mMethod = Method(parameter);
    InformOtherObjects(mOut);
}

void cIPCtlrLCDScreenManager::SendByte(UWORD parameter, UBYTE value, const sTarget* target)
{
    // Set on every call, as mOut may still have the length of a text or widget sent before.
    mOut.SetLength(1);
    mOut.SetDataBufferUBYTE(value, 0);
    Emit(parameter, target);
}

void cIPCtlrLCDScreenManager::SendText(UWORD parameter, const char* text, const sTarget* target)
{
    WriteText(mOut, text);
    Emit(parameter, target);
}

// Returns false, with nothing sent, when the widget's type cannot be written.
bool cIPCtlrLCDScreenManager::SendNorth(const sWidget& widget, const sTarget* target)
{
    if (!WriteNorthWidget(mOut, widget))
    {
        DEBUG_ERR_TRACE("Unknown LCD North Widget Type");
        return false;
    }
    Emit(NORTH_WIDGET, target);
    return true;
}

// The result matters to SendSouthWidgetDataForCurrentView, which records the type as shown only if
// it really went out.
bool cIPCtlrLCDScreenManager::SendSouth(const sWidget& widget, const sTarget* target)
{
    if (!WriteSouthWidget(mOut, widget))
    {
        DEBUG_ERR_TRACE("Unknown LCD South Widget Type");
        return false;
    }
    Emit(SOUTH_WIDGET, target);
    return true;
}

sWidget cIPCtlrLCDScreenManager::NorthWidget() const
{
    const cLCDView& view = GetView(mCurrentView);
    sWidget widget;
    widget.mType = view.GetNorthWidgetType();
    widget.mText = view.GetNorthText();
    // Picture and state are filled in for a button only; a text widget keeps the defaults of
    // sWidget. With a last reported LED colour of RGB_LED_OFF the button goes out unlit, with any
    // other colour lit.
    if (widget.mType == LCD_NORTH_BUTTON)
    {
        widget.mOnImage = ImageOf(mUpperSwitchControl);
        widget.mState = mUpperLEDColour != RGB_LED_OFF;
    }
    return widget;
}

sWidget cIPCtlrLCDScreenManager::SouthWidget() const
{
    const cLCDView& view = GetView(mCurrentView);
    sWidget widget;
    widget.mType = view.GetSouthWidgetType();
    widget.mText = view.GetSouthText();
    // As for the north widget, but from the lower key's control and LED. The alignment is left at
    // its default.
    if (widget.mType == LCD_SOUTH_BUTTON)
    {
        widget.mOnImage = ImageOf(mLowerSwitchControl);
        widget.mState = mLowerLEDColour != RGB_LED_OFF;
    }
    return widget;
}

void cIPCtlrLCDScreenManager::SetLCDChannelColour(UBYTE colour)
{
    // Stored so that SendAllDataForCurrentView and new subscribers get the same colour later.
    mChannelColour = colour;
    SendByte(BORDER_COLOUR, colour);
}

void cIPCtlrLCDScreenManager::SetNorthWidget(eLCDNorthWidgetType type, const char* text, eLCDButtonImages onImage,
                                             UBYTE state)
{
    // Sent straight out without touching the view, so the next send of the view's north widget
    // replaces it. Any non-zero state counts as lit.
    sWidget widget;
    widget.mType = type;
    widget.mText = text != nullptr ? text : "";
    widget.mOnImage = onImage;
    widget.mState = state != 0;
    SendNorth(widget, nullptr);
}

void cIPCtlrLCDScreenManager::SetSouthWidget(eLCDSouthWidgetType type, eTextHAlign align, const char* text,
                                             eLCDButtonImages onImage, UBYTE state)
{
    // Bypasses the view like SetNorthWidget and leaves mSouthTypeShown alone; a caller that relies
    // on that member, as SouthStep does, must update it itself.
    sWidget widget;
    widget.mType = type;
    widget.mAlign = align;
    widget.mText = text != nullptr ? text : "";
    widget.mOnImage = onImage;
    widget.mState = state != 0;
    SendSouth(widget, nullptr);
}

void cIPCtlrLCDScreenManager::SetNorthWidgetState(UBYTE state) { SendByte(NORTH_BUTTON_STATE, state); }
void cIPCtlrLCDScreenManager::SetMidAreaText1(const char* text) { SendText(MID_AREA_TEXT_1, text); }
void cIPCtlrLCDScreenManager::SetMidAreaText2(const char* text) { SendText(MID_AREA_TEXT_2, text); }
void cIPCtlrLCDScreenManager::SetEastWidgetType(eLCDEastWidgetType type) { SendByte(EAST_WIDGET_TYPE, UBYTE(type)); }
void cIPCtlrLCDScreenManager::SetEastWidgetFaderValue(UBYTE value) { SendByte(EAST_FADER_VALUE, value); }
void cIPCtlrLCDScreenManager::SetEastWidgetMeterUpdate(UBYTE value) { SendByte(EAST_METER_VALUE, value); }
void cIPCtlrLCDScreenManager::SetSouthWidgetState(UBYTE state) { SendByte(SOUTH_BUTTON_STATE, state); }
void cIPCtlrLCDScreenManager::SetSouthGainWidgetValue(UBYTE value) { SendByte(SOUTH_GAIN_VALUE, value); }
// A negative pan travels as its two's complement byte: -1 goes out as 255.
void cIPCtlrLCDScreenManager::SetSouthPanWidgetValue(SBYTE value) { SendByte(SOUTH_PAN_VALUE, UBYTE(value)); }

// ---------------------------------------------------------------- views

void cIPCtlrLCDScreenManager::SetViewText(eLCDViewType view, UWORD parameter, void (cLCDView::*set)(const char*),
                                          const char* text)
{
    // The setter and the parameter must name the same text, since the parameter alone decides
    // which text is read back; anything other than MID_AREA_TEXT_1 is taken as text 2.
    cLCDView& target = GetView(view);
    (target.*set)(text);
    if (mCurrentView == view)
    {
        // Read back from the view instead of sending the argument, so the screen gets the text as
        // the view holds it.
        SendText(parameter, parameter == MID_AREA_TEXT_1 ? target.GetMidAreaText1() : target.GetMidAreaText2());
    }
}

void cIPCtlrLCDScreenManager::SetChannelTypeName(const char* text)
{
    SetViewText(LCD_VIEW_1, MID_AREA_TEXT_1, &cLCDView::SetMidAreaText1, text);
}

void cIPCtlrLCDScreenManager::SetChannelTypeNumber(UBYTE number)
{
    char text[8];
    // Channel numbers count from 0 and are shown from 1. The sum is made in int, so 255 gives
    // "256" and does not wrap to 0; three digits and the terminator fit the buffer.
    std::snprintf(text, sizeof(text), "%d", int(number) + 1);
    SetViewText(LCD_VIEW_1, MID_AREA_TEXT_2, &cLCDView::SetMidAreaText2, text);
}

void cIPCtlrLCDScreenManager::SetChannelName(const char* text)
{
    // The name belongs to view 0 only. While view 1 is current it is just stored, and goes out
    // when view 0 comes back.
    SetViewText(LCD_VIEW_0, MID_AREA_TEXT_2, &cLCDView::SetMidAreaText2, text);
}

// Only sent, never stored: the next meter message replaces it.
void cIPCtlrLCDScreenManager::SetChannelMeter(SWORD level) { SetEastWidgetMeterUpdate(MeterByte(level)); }

void cIPCtlrLCDScreenManager::SetMixChannelName(const char* text)
{
    // View 1 has no key label in the south, so its south widget becomes plain text for the mix
    // name. If view 1 is current, this also replaces a pan or gain widget on the screen at once.
    mViews[1]->SetSouthWidgetType(LCD_SOUTH_TEXT);
    mViews[1]->SetSouthText(text);
    if (mCurrentView == LCD_VIEW_1)
    {
        SendSouthWidgetDataForCurrentView();
    }
}

void cIPCtlrLCDScreenManager::SendAllDataForCurrentView()
{
    // Covers what depends on the view, plus the colour. Fader, pan and gain values are the same
    // for both views and are not sent again. The restore countdowns keep running, so a pending one
    // later repeats the text or south widget of the view current by then.
    SendByte(BORDER_COLOUR, mChannelColour);
    SendText(MID_AREA_TEXT_1, Current().GetMidAreaText1());
    SendText(MID_AREA_TEXT_2, Current().GetMidAreaText2());
    SendNorthWidgetDataForCurrentView();
    SendSouthWidgetDataForCurrentView();
    SendEastWidgetDataForCurrentView();
}

void cIPCtlrLCDScreenManager::SendNorthWidgetDataForCurrentView() { SendNorth(NorthWidget(), nullptr); }

void cIPCtlrLCDScreenManager::SendSouthWidgetDataForCurrentView()
{
    const sWidget widget = SouthWidget();
    if (SendSouth(widget, nullptr))
    {
        // Keeps SouthStep informed of what is on the screen. After a pan movement the shown type
        // is LCD_SOUTH_PAN; once a text widget has been restored here it is LCD_SOUTH_TEXT, so the
        // next pan step sends the pan widget again.
        mSouthTypeShown = eLCDSouthWidgetType(widget.mType);
    }
}

void cIPCtlrLCDScreenManager::SendEastWidgetDataForCurrentView() { SetEastWidgetType(Current().GetEastWidgetType()); }
