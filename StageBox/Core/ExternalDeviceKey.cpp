// The registry's record of one slot: every change goes to the slot as a
// queued message from and to the slot's own handle, so the slot's forwarding
// reaches all its subscribers, and the record changes with it.
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Syscall.h"
#include "StageBox/Core/ExternalDevice.h"
#include "StageBox/Core/ExternalDeviceManager.h"

#include <cstring>

typedef cExternalDeviceManager::sDeviceKey tKey;

// Sends a message whose payload the caller has already appended. The parameter number alone tells
// the slot which field is meant, so callers add the channel to the first number of a group: 0x1018
// + 2 = 0x101A is the RF level of channel 2.
void tKey::Transmit(cJVNetMessage& message, UWORD parameter) const
{
    message.mConnectionId = 0;
    message.mDestination = mHandle;
    message.mSource = mHandle;
    message.mMethod = parameter;
    SyscallSendMessage(message);
}

void tKey::TransmitString(const char* text, UWORD parameter) const
{
    cJVNetMessage message;
    message.AppendDataBufferString(text);
    Transmit(message, parameter);
}

// The numeric senders differ only in payload width, which must be the width the slot expects for
// that parameter. They compare nothing, so a repeated value is sent again.
void tKey::TransmitUBYTE(UBYTE value, UWORD parameter) const
{
    cJVNetMessage message;
    message.AppendDataBufferUBYTE(value);
    Transmit(message, parameter);
}

void tKey::TransmitSBYTE(SBYTE value, UWORD parameter) const
{
    cJVNetMessage message;
    message.AppendDataBufferSBYTE(value);
    Transmit(message, parameter);
}

void tKey::TransmitUWORD(UWORD value, UWORD parameter) const
{
    cJVNetMessage message;
    message.AppendDataBufferUWORD(value);
    Transmit(message, parameter);
}

void tKey::TransmitSWORD(SWORD value, UWORD parameter) const
{
    cJVNetMessage message;
    message.AppendDataBufferSWORD(value);
    Transmit(message, parameter);
}

void tKey::TransmitULONG(ULONG value, UWORD parameter) const
{
    cJVNetMessage message;
    message.AppendDataBufferULONG(value);
    Transmit(message, parameter);
}

void tKey::TransmitSLONG(SLONG value, UWORD parameter) const
{
    cJVNetMessage message;
    message.AppendDataBufferSLONG(value);
    Transmit(message, parameter);
}

// Like the other Update methods, sends only on a difference; the record therefore has to stay
// equal to what the slot was last told.
void tKey::UpdateDeviceCategory(DevCategory_t category)
{
    if (category != mCategory)
    {
        mCategory = category;
        TransmitUBYTE(UBYTE(category), cExternalDevice::DeviceCategory);
    }
}

void tKey::UpdateConnected(bool connected)
{
    if (connected != mConnected)
    {
        mConnected = connected;
        TransmitUBYTE(BoolToUBYTE(connected), cExternalDevice::Connected);
    }
}

void tKey::UpdateChannelCount(UBYTE count)
{
    if (count != mChannelCount)
    {
        mChannelCount = count;
        TransmitUBYTE(count, cExternalDevice::ChannelCount);
    }
}

void tKey::UpdateQuadversityMode(UBYTE mode)
{
    if (mode != mQuadversityMode)
    {
        mQuadversityMode = mode;
        TransmitUBYTE(mode, cExternalDevice::QuadversityMode);
    }
}

void tKey::SetAudioSource(const sAudioSource& source, int channel)
{
    // The range test comes first, so the array is not read with a bad index. An unchanged source
    // sends nothing.
    if (channel < 0 || channel >= cExternalDevice::kChannels || source == mAudioSources[channel])
    {
        return;
    }
    mAudioSources[channel] = MakeAudioSource(source.mSourceType, source.mSourceNumber);
    cJVNetMessage message;
    // Type first, then number: the payload has no field names, so the order matters to the reader.
    message.AppendDataBufferUBYTE(source.mSourceType);
    message.AppendDataBufferUWORD(source.mSourceNumber);
    Transmit(message, UWORD(cExternalDevice::AudioSource + channel));
}

// Goes through SetAudioSource, so channels that are already muted cause no message.
void tKey::UnassignAllChannels()
{
    for (int channel = 0; channel < cExternalDevice::kChannels; ++channel)
    {
        SetAudioSource(MakeAudioSource(SOURCE_MUTED_CHANNEL, 0), channel);
    }
}

// Takes at most 8 characters and always terminates the copy. The record ends up disconnected, so a
// caller that knows the device is connected must say so afterwards.
void tKey::SetNodeName(const char* name, DevCategory_t category)
{
    const size_t length = strnlen(name, cExternalDevice::kNodeNameLength);
    memcpy(mNodeName, name, length);
    mNodeName[length] = '\0';
    TransmitString(mNodeName, cExternalDevice::NodeName);
    UpdateDeviceCategory(category);
    UpdateConnected(false);
}

void tKey::Reset()
{
    mNodeName[0] = '\0';
    TransmitString("", cExternalDevice::NodeName);
    UpdateDeviceCategory(DEV_CATEGORY_NONE);
    UpdateConnected(false);
    // Count, mode and sources change in the record alone; no message is sent for them here.
    mChannelCount = 0;
    mQuadversityMode = 0;
    for (sAudioSource& source : mAudioSources)
    {
        source = MakeAudioSource(SOURCE_MUTED_CHANNEL, 0);
    }
}

// Looks at the assignments, not at the mute reading: one channel with another source type makes it
// false. The registry reuses a disconnected slot only when this is true.
bool tKey::IsMuted() const
{
    for (const sAudioSource& source : mAudioSources)
    {
        if (source.mSourceType != SOURCE_MUTED_CHANNEL)
        {
            return false;
        }
    }
    return true;
}

bool tKey::MatchNodeName(const char* name) const
{
    return strcmp(mNodeName, name) == 0;
}

// Decodes the stored bytes as local 8-bit text, the counterpart of toLocal8Bit in the registry's
// DeviceAllAudioSourceSet.
bool tKey::MatchNodeNameAsQString(const QString& name) const
{
    return name == QString::fromLocal8Bit(mNodeName);
}
