/*
 * Keeps what one strip's display last showed and passes changes on to subscribers. Apart from the
 * meters, a setter writes its value into mShown and then calls Publish, which has Encode read that
 * value back in wire form, so the store must come before the publish. UpdateNewObject goes through
 * the same Encode, so a late subscriber gets the same bytes a change would have sent. Meter
 * readings bypass mShown and Encode.
 */
#include "Surface/Core/DisplayADriver.h"

#include "Surface/Core/NetObjectAnswers.h"

#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"

namespace
{

void PutKey(cJVNetMessage& message, sChannelStripKey key)
{
    message.SetLength(2);
    message.SetDataBufferUBYTE(UBYTE(key.mChannelStripType), 0);
    message.SetDataBufferUBYTE(key.mChannelStripTypeNumber, 1);
}

void PutByte(cJVNetMessage& message, UBYTE value)
{
    message.SetLength(1);
    message.SetDataBufferUBYTE(value, 0);
}

void PutWord(cJVNetMessage& message, UWORD value)
{
    message.SetLength(2);
    message.SetDataBufferUWORD(value, 0);
}

// The signed readings travel as their 16-bit pattern, so -1 goes out as 0xFFFF and the receiver
// has to read both words back as signed.
void PutMeter(cJVNetMessage& message, SWORD first, SWORD second)
{
    message.SetLength(4);
    message.SetDataBufferUWORD(UWORD(first), 0);
    message.SetDataBufferUWORD(UWORD(second), 2);
}
} // namespace

cDisplayADriver::cDisplayADriver(const char* name) : cNetObject(name, kNumberOfParameters) {}

cDisplayADriver::~cDisplayADriver()
{
    // Done here while the object is still a whole cDisplayADriver; after this body a virtual call
    // such as UpdateNewObject would reach the base class's version.
    Unregister();
}

// Reads only mShown and leaves the message untouched when it returns false. A new stored parameter
// needs its own case here, since Publish relies on one being there.
bool cDisplayADriver::Encode(UWORD method, cJVNetMessage& message) const
{
    switch (method)
    {
    case CHANNEL_STRIP: PutKey(message, mShown.mChannelStrip); return true;
    case MIX_CHANNEL_STRIP: PutKey(message, mShown.mMixChannelStrip); return true;
    case ROTARY_TYPE_AND_RANGE:
        // Packed without padding: type at 0, minimum at 1, maximum at 3, value at 5, so the words
        // sit at odd offsets.
        message.SetLength(7);
        message.SetDataBufferUBYTE(UBYTE(mShown.mRotaryType), 0);
        message.SetDataBufferUWORD(mShown.mRotaryMinimum, 1);
        message.SetDataBufferUWORD(mShown.mRotaryMaximum, 3);
        message.SetDataBufferUWORD(mShown.mRotaryValue, 5);
        return true;
    case ROTARY_COLOUR: PutByte(message, UBYTE(mShown.mRotaryColour)); return true;
    case PEAK_LEFT: PutByte(message, BoolToUBYTE(mShown.mPeakLeft)); return true;
    case PEAK_RIGHT: PutByte(message, BoolToUBYTE(mShown.mPeakRight)); return true;
    case ON_ICON: PutByte(message, BoolToUBYTE(mShown.mOnIcon)); return true;
    case PRE_ICON: PutByte(message, BoolToUBYTE(mShown.mPreIcon)); return true;
    case SAFE: PutByte(message, BoolToUBYTE(mShown.mSafe)); return true;
    case DCA: PutByte(message, BoolToUBYTE(mShown.mDCA)); return true;
    case AMM_INPUT_ACTIVE: PutByte(message, BoolToUBYTE(mShown.mAMMInputActive)); return true;
    case ROTARY_VALUE: PutWord(message, mShown.mRotaryValue); return true;
    case FADER_VALUE: PutWord(message, mShown.mFaderValue); return true;
    case GEQ_BAND: PutByte(message, mShown.mGEQBand); return true;
    default: return false;
    }
}

void cDisplayADriver::Publish(UWORD method)
{
    // Skipping the send loses nothing: the value is already in mShown, where UpdateNewObject finds
    // it for the next subscriber.
    if (!HasSubscribers(method))
    {
        return;
    }
    cJVNetMessage message;
    Encode(method, message);
    nNetObjectAnswers::InformAllFromNobody(*this, message, method);
}

void cDisplayADriver::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    cJVNetMessage answer;
    if (!Encode(sourceMethod, answer))
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    nNetObjectAnswers::SendToNewSubscriber(*this, answer, connectionId, handle, destinationMethod);
}

void cDisplayADriver::SetChannelStrip(sChannelStripKey key)
{
    if (IsSameStripKey(key, mShown.mChannelStrip))
    {
        return;
    }
    mShown.mChannelStrip = key;
    Publish(CHANNEL_STRIP);
}

void cDisplayADriver::SetMixChannelStrip(sChannelStripKey key)
{
    mShown.mMixChannelStrip = key;
    Publish(MIX_CHANNEL_STRIP);
}

// The message also carries mRotaryValue, so a value meant for the new range has to be set before
// this call. With 300 stored, a change to 0..1000 sends 300 along with it.
void cDisplayADriver::SetRotaryTypeAndRange(nChannelLCD::eChannelRotaryType type, UWORD minimum, UWORD maximum)
{
    if (type == mShown.mRotaryType && minimum == mShown.mRotaryMinimum && maximum == mShown.mRotaryMaximum)
    {
        return;
    }
    mShown.mRotaryType = type;
    mShown.mRotaryMinimum = minimum;
    mShown.mRotaryMaximum = maximum;
    Publish(ROTARY_TYPE_AND_RANGE);
}

void cDisplayADriver::SetRotaryColour(eRGBLEDColours colour)
{
    if (colour == mShown.mRotaryColour)
    {
        return;
    }
    mShown.mRotaryColour = colour;
    Publish(ROTARY_COLOUR);
}

void cDisplayADriver::SetLeftMeter(SWORD first, SWORD second)
{
    PublishMeter(LEFT_METER, first, second);
}

void cDisplayADriver::SetRightMeter(SWORD first, SWORD second)
{
    PublishMeter(RIGHT_METER, first, second);
}

void cDisplayADriver::PublishMeter(UWORD method, SWORD first, SWORD second)
{
    // With nobody listening the reading is dropped for good, as no copy is kept.
    if (!HasSubscribers(method))
    {
        return;
    }
    cJVNetMessage message;
    PutMeter(message, first, second);
    nNetObjectAnswers::InformAllFromNobody(*this, message, method);
}

// The flag must be the mShown member that Encode reads for this method; with a mismatched pair,
// subscribers would be sent some other flag's value.
void cDisplayADriver::SetFlag(bool& flag, bool on, UWORD method)
{
    flag = on;
    Publish(method);
}

void cDisplayADriver::SetChannelPeakLEDLeft(bool on)
{
    SetFlag(mShown.mPeakLeft, on, PEAK_LEFT);
}

void cDisplayADriver::SetChannelPeakLEDRight(bool on)
{
    SetFlag(mShown.mPeakRight, on, PEAK_RIGHT);
}

void cDisplayADriver::SetOnIcon(bool on)
{
    SetFlag(mShown.mOnIcon, on, ON_ICON);
}

void cDisplayADriver::SetPreIcon(bool on)
{
    SetFlag(mShown.mPreIcon, on, PRE_ICON);
}

void cDisplayADriver::SetSafe(bool on)
{
    SetFlag(mShown.mSafe, on, SAFE);
}

void cDisplayADriver::SetDCA(bool on)
{
    SetFlag(mShown.mDCA, on, DCA);
}

void cDisplayADriver::SetAMMInputActive(bool on)
{
    SetFlag(mShown.mAMMInputActive, on, AMM_INPUT_ACTIVE);
}

// The value is stored as given, without a check against the rotary's minimum and maximum.
void cDisplayADriver::SetRotaryValue(UWORD value)
{
    mShown.mRotaryValue = value;
    Publish(ROTARY_VALUE);
}

void cDisplayADriver::SetFaderValue(UWORD value)
{
    mShown.mFaderValue = value;
    Publish(FADER_VALUE);
}

void cDisplayADriver::SetGEQBand(UBYTE band)
{
    mShown.mGEQBand = band;
    Publish(GEQ_BAND);
}
