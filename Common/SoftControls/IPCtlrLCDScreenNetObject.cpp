/*
 * Receives one screen's parameters as messages and turns them into calls on its driver.
 * EntrypointMessage splits them by kind: widget records and texts are decoded by the readers of
 * nIPCtlrLCDScreen, the rest pass as one byte through ByteParameter. A record or text is decoded
 * in full before the driver hears of it, so one that ends early leaves the screen as it was. The
 * driver owns the net object, which holds a plain pointer back.
 */
#include "Common/SoftControls/IPCtlrLCDScreenNetObject.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

using namespace nIPCtlrLCDScreen;

// Only stores the driver: the call comes from the constructor of cLCDScreenDriverBase, when the
// derived class's drawing operations cannot be called yet.
cLCDScreenNetObject::cLCDScreenNetObject(const char* name, cLCDScreenDriverBase* driver)
    : cNetObject(name, kNumberOfScreenParameters), mDriver(driver)
{
}

cLCDScreenNetObject::~cLCDScreenNetObject()
{
    // DestroyDriver unregisters before it deletes, so this test keeps that path from unregistering
    // twice.
    if (IsRegistered())
    {
        Unregister();
    }
}

bool cLCDScreenNetObject::HasData(const cJVNetMessage& message, UWORD length) const
{
    if (message.GetLength() >= length)
    {
        return true;
    }
    DEBUG_ERR_TRACE("%s: method 0x%04X needs %d bytes, has %d", GetName(), unsigned(message.mMethod), int(length),
                    int(message.GetLength()));
    return false;
}

bool cLCDScreenNetObject::ReadTextOf(const cJVNetMessage& message, std::string& text) const
{
    // A single NUL byte is a valid, empty text and is passed on to the driver; a message of no
    // bytes is not.
    if (ReadText(message, 0, text))
    {
        return true;
    }
    DEBUG_ERR_TRACE("%s: method 0x%04X carries %d bytes without a text's end", GetName(), unsigned(message.mMethod),
                    int(message.GetLength()));
    return false;
}

void cLCDScreenNetObject::EntrypointMessage(cJVNetMessage& message)
{
    // A method below the base wraps round to a large UWORD here, so the next test also compares
    // the method itself. Whatever is no screen parameter goes to the base class.
    const UWORD parameter = UWORD(message.mMethod - PARAMETER_BASE);
    if (message.mMethod < PARAMETER_BASE || parameter >= kNumberOfScreenParameters)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    std::string text;
    switch (parameter)
    {
    case NORTH_WIDGET:
        NorthWidget(message);
        break;
    case SOUTH_WIDGET:
        SouthWidget(message);
        break;
    case MID_AREA_TEXT_1:
        if (ReadTextOf(message, text))
        {
            mDriver->SetMidAreaText1(text.c_str());
        }
        break;
    case MID_AREA_TEXT_2:
        if (ReadTextOf(message, text))
        {
            mDriver->SetMidAreaText2(text.c_str());
        }
        break;
    default:
        if (HasData(message, 1))
        {
            ByteParameter(parameter, message.GetDataBufferUBYTE(0));
        }
        break;
    }
}

bool cLCDScreenNetObject::ByteParameter(UWORD parameter, UBYTE value)
{
    switch (parameter)
    {
    case BORDER_COLOUR:
        mDriver->SetBorderColour(eIPCtlrLCDBacklightColours(value));
        return true;
    case MIX_SEND_COLOUR:
        mDriver->SetMixSendColour(eIPCtlrLCDBacklightColours(value));
        return true;
    case NORTH_BUTTON_STATE:
        mDriver->SetNorthButtonWidgetState(value != 0);
        return true;
    case EAST_WIDGET_TYPE:
        mDriver->SetEastWidgetType(eLCDEastWidgetType(value));
        return true;
    case EAST_FADER_VALUE:
        mDriver->SetEastFaderWidgetValue(value);
        return true;
    case EAST_METER_VALUE:
        mDriver->SetEastMeterWidgetValue(value);
        return true;
    case SOUTH_BUTTON_STATE:
        mDriver->SetSouthButtonWidgetState(value != 0);
        return true;
    case SOUTH_GAIN_VALUE:
        mDriver->SetSouthGainWidgetValue(value);
        return true;
    case SOUTH_PAN_VALUE:
        // The byte is reread as signed, so 0xFF arrives as -1, just left of centre.
        mDriver->SetSouthPanWidgetValue(SBYTE(value));
        return true;
    default:
        return false;
    }
}

void cLCDScreenNetObject::NorthWidget(const cJVNetMessage& message)
{
    sWidget widget;
    // A widget whose fields end early is not drawn at all, not even its type.
    if (!ReadNorthWidget(message, widget))
    {
        DEBUG_ERR_TRACE("%s: north widget of %d bytes ends early", GetName(), int(message.GetLength()));
        return;
    }
    // An unknown type gets this far, because ReadNorthWidget accepts it: the driver is told of the
    // type, and then the switch traces it.
    mDriver->SetNorthWidgetType(eLCDNorthWidgetType(widget.mType));
    switch (widget.mType)
    {
    case LCD_NORTH_TEXT:
        mDriver->SetNorthTextWidgetText(widget.mText.c_str());
        break;
    case LCD_NORTH_BUTTON:
        mDriver->SetNorthButtonImages(widget.mOffImage, widget.mOnImage);
        mDriver->SetNorthButtonWidgetState(widget.mState);
        mDriver->SetNorthButtonText(widget.mText.c_str());
        break;
    default:
        DEBUG_ERR_TRACE("Unknown North widget type");
        break;
    }
}

void cLCDScreenNetObject::SouthWidget(const cJVNetMessage& message)
{
    sWidget widget;
    if (!ReadSouthWidget(message, widget))
    {
        DEBUG_ERR_TRACE("%s: south widget of %d bytes ends early", GetName(), int(message.GetLength()));
        return;
    }
    mDriver->SetSouthWidgetType(eLCDSouthWidgetType(widget.mType));
    switch (widget.mType)
    {
    case LCD_SOUTH_GAIN:
    case LCD_SOUTH_PAN:
        // These two have no further fields; their positions arrive separately, as SOUTH_GAIN_VALUE
        // and SOUTH_PAN_VALUE.
        break;
    case LCD_SOUTH_TEXT:
        mDriver->SetSouthTextWidgetTextAlign(widget.mAlign);
        mDriver->SetSouthTextWidgetText(widget.mText.c_str());
        break;
    case LCD_SOUTH_BUTTON:
        mDriver->SetSouthButtonImages(widget.mOffImage, widget.mOnImage);
        mDriver->SetSouthButtonWidgetState(widget.mState);
        mDriver->SetSouthButtonText(widget.mText.c_str());
        break;
    default:
        DEBUG_ERR_TRACE("Unknown South widget type");
        break;
    }
}

cLCDScreenDriverBase::cLCDScreenDriverBase(const char* name)
    : mNetObject(std::make_unique<cLCDScreenNetObject>(name, this))
{
}

// Deletes a net object that DestroyDriver has not removed yet. No lock is taken here, so the
// caller must hold it or run on the syscall thread.
cLCDScreenDriverBase::~cLCDScreenDriverBase() = default;

void cLCDScreenDriverBase::DestroyDriver()
{
    if (!mNetObject)
    {
        return;
    }
    cSyscallMessagesPollLocker pollLock;
    mNetObject->Unregister();
    mNetObject.reset();
}
