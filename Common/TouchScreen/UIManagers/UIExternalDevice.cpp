#include "Common/TouchScreen/UIManagers/UIExternalDevice.h"

namespace
{
const cUIExternalDevice::sChannelState kNoChannel{};

template <class T>
bool Store(T& field, T value)
{
    if (field == value)
    {
        return false;
    }
    field = value;
    return true;
}
} // namespace

cUIExternalDevice::cUIExternalDevice(UBYTE channels, QObject* parent) : QObject(parent), mChannels(channels) {}

const cUIExternalDevice::sChannelState& cUIExternalDevice::State(UBYTE channel) const
{
    return channel < mChannels.size() ? mChannels[channel] : kNoChannel;
}

cUIExternalDevice::sChannelState* cUIExternalDevice::Writable(UBYTE channel)
{
    return channel < mChannels.size() ? &mChannels[channel] : nullptr;
}

void cUIExternalDevice::SetChannelValid(UBYTE channel, bool valid)
{
    if (sChannelState* const s = Writable(channel); s != nullptr && Store(s->mValid, valid))
    {
        emit ChannelValidityChanged(channel, valid);
    }
}

void cUIExternalDevice::SetBatteryBars(UBYTE channel, UBYTE bars)
{
    if (sChannelState* const s = Writable(channel); s != nullptr && Store(s->mBatteryBars, bars))
    {
        emit BatteryBarsChanged(channel, bars);
    }
}

void cUIExternalDevice::SetRFLevel(UBYTE channel, SWORD level)
{
    if (sChannelState* const s = Writable(channel); s != nullptr && Store(s->mRFLevel, level))
    {
        emit RFLevelChanged(channel, level);
    }
}

void cUIExternalDevice::SetMute(UBYTE channel, UBYTE mute)
{
    if (sChannelState* const s = Writable(channel); s != nullptr && Store(s->mMute, mute))
    {
        emit MuteChanged(channel, mute);
    }
}

void cUIExternalDevice::SetClip(UBYTE channel, UBYTE clip)
{
    if (sChannelState* const s = Writable(channel); s != nullptr && Store(s->mClip, clip))
    {
        emit ClipChanged(channel, clip);
    }
}

void cUIExternalDevice::SetBatteryType(UBYTE channel, UBYTE type)
{
    if (sChannelState* const s = Writable(channel); s != nullptr && Store(s->mBatteryType, type))
    {
        emit BatteryTypeChanged(channel, type);
    }
}

void cUIExternalDevice::SetBatteryMins(UBYTE channel, UWORD minutes)
{
    if (sChannelState* const s = Writable(channel); s != nullptr && Store(s->mBatteryMins, minutes))
    {
        emit BatteryMinsChanged(channel, minutes);
    }
}

void cUIExternalDevice::SetPowerSource(UBYTE channel, UBYTE source)
{
    if (sChannelState* const s = Writable(channel); s != nullptr && Store(s->mPowerSource, source))
    {
        emit PowerSourceChanged(channel, source);
    }
}

void cUIExternalDevice::SetConnected(bool connected)
{
    if (Store(mConnected, connected))
    {
        emit ConnectedChanged(0, connected);
    }
}
