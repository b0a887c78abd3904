/*
 * Holds the gain, pad and phantom settings of 128 channels and passes changes between JVNet and
 * the card's cycle. A parameter message stores its value, marks the channel pending and informs
 * other objects; the cycle then takes pending channels one at a time. In the other direction,
 * ActionTick collects the module's messages from the driver, stores what they report and informs
 * others of changes. mLock guards the settings and pending flags and is released before anything
 * is sent. The constructor queues the links that tie channels to analogue inputs.
 */
#include "Common/PortBPlusDante.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
// Sixteen data bytes hold one bit for each of the 128 channels.
constexpr UWORD kChannelStatusLength = SPI_MESS_DATA_START + 16;
// The data is the channel, two gain bytes and a flag byte.
constexpr UWORD kMicPreReportLength = SPI_MESS_DATA_START + 4;
constexpr UWORD kVersionLength = SPI_MESS_DATA_START + 2;
constexpr UBYTE kPadFlag = 0x01;
constexpr UBYTE kPhantomFlag = 0x02;

// The channel a parameter method names: its low byte once shifted into 0..127.
UBYTE ChannelOf(UWORD method, UWORD shift)
{
    // Pad parameters start at PARAMETER_BASE + 129, so a shift of 127 takes channel c to
    // PARAMETER_BASE + 256 + c. Gain and phantom start at offsets 1 and 257, where adding 0xFFFF
    // takes one off the low byte. The result is c provided the low byte of PARAMETER_BASE is zero,
    // so moving the parameters means changing the shifts.
    return UBYTE((method + shift) & 0xFF);
}

bool InRange(UWORD method, UWORD first)
{
    return method >= first && method < first + cPortBPlusDante::kChannels;
}
} // namespace

cPortBPlusDanteNetObject::cPortBPlusDanteNetObject(const char* name, cPortBPlusDante* driver,
                                                   cPortBSocketType* socketType, const char* inputFormat,
                                                   bool channels128)
    : cNetObject(name, kNumberOfParameters, true, false), mDriver(driver), mSocketType(socketType)
{
    CreateAssignments(inputFormat, channels128);
}

cPortBPlusDanteNetObject::~cPortBPlusDanteNetObject()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cPortBPlusDanteNetObject::CreateAssignments(const char* inputFormat, bool channels128)
{
    // Without a system builder the object is still made, only unlinked, and mLinksQueued stays 0.
    if (gSystemBuilder == nullptr)
    {
        DEBUG_ERR_TRACE("%s: no system builder to link the analogue inputs", GetName());
        return;
    }
    static constexpr UWORD kLinks[3][2] = {{PARAM_GAIN, kInputGain}, {PARAM_PAD, kInputPad},
                                          {PARAM_PHANTOM, kInputPhantom}};
    const UBYTE channels = channels128 ? cPortBPlusDante::kChannels : cPortBPlusDante::kChannels / 2;
    // Three links a channel make 384 for a 128-channel card and 192 for a 64-channel one. Input
    // numbers start at 1, so channel 0 links to number 01.
    for (UBYTE c = 0; c < channels; ++c)
    {
        for (const auto& link : kLinks)
        {
            sParameterLinkingCommand command;
            std::snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s", GetName());
            std::snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), inputFormat, int(c) + 1);
            command.mSourceParameter = UWORD(link[0] + c);
            command.mDestinationParameter = link[1];
            command.mSync = true;
            gSystemBuilder->AddLinkCommandToList(command, true);
            ++mLinksQueued;
        }
    }
}

// ---------------------------------------------------------------- received messages

void cPortBPlusDanteNetObject::ActionTick()
{
    // The queue is emptied into a local list first, so the driver's queue lock is free again
    // before a handler takes mLock or sends.
    std::deque<sDanteSPIMessage> messages;
    mDriver->TakeRxMessages(messages);
    for (const sDanteSPIMessage& message : messages)
    {
        switch (message.mCommand)
        {
        case DANTE_SET_MIC_PRE:
            // This is the command the driver itself sends, so an incoming one is traced and
            // changes nothing. A message of length 0 ends here too, as its command stays 0.
            DEBUG_ERR_TRACE("Set Micpre Rx'd!");
            break;
        case DANTE_MIC_PRE_REPORT:
            MixPreRxed(message);
            break;
        case DANTE_CHANNEL_STATUS:
            ChannelStatusRxed(message);
            break;
        case DANTE_VERSION:
            VersionRecieved(message);
            break;
        default:
            DEBUG_ERR_TRACE("Unknown DanteSPIMessage.mCommand = %d", int(message.mCommand));
            break;
        }
    }
}

void cPortBPlusDanteNetObject::MixPreRxed(const sDanteSPIMessage& message)
{
    // The parser clears the body before filling it, so a short report would read its absent bytes
    // as zero and overwrite real settings.
    if (message.mLength < kMicPreReportLength)
    {
        DEBUG_ERR_TRACE("%s: mic pre report of %d bytes refused", GetName(), int(message.mLength));
        return;
    }
    const UBYTE channel = message.mBody[SPI_MESS_DATA_START];
    if (channel >= cPortBPlusDante::kChannels)
    {
        return;
    }
    // Gain arrives high byte first. Data 05 85 00 02 means channel 5, gain 0x8500, pad off,
    // phantom on; against the default settings, only the phantom change is informed.
    const UWORD gain = UWORD(message.mBody[5] << 8 | message.mBody[6]);
    const bool pad = (message.mBody[7] & kPadFlag) != 0;
    const bool phantom = (message.mBody[7] & kPhantomFlag) != 0;
    bool gainChanged = false;
    bool phantomChanged = false;
    bool padChanged = false;
    {
        // Comparing and storing under one lock keeps a JVNet change from slipping in between.
        // Nothing is marked pending here, so a report does not by itself cause a send back to the
        // module.
        std::lock_guard<std::mutex> guard(mLock);
        sChannel& stored = mChannels[channel];
        gainChanged = stored.mGain != gain;
        phantomChanged = stored.mPhantom != phantom;
        padChanged = stored.mPad != pad;
        stored.mGain = gain;
        stored.mPhantom = phantom;
        stored.mPad = pad;
    }
    // Told outside the mutex: a send may reach the network.
    if (gainChanged)
    {
        InformParameterUWORD(UWORD(PARAM_GAIN + channel), gain);
    }
    if (phantomChanged)
    {
        InformParameterUBYTE(UWORD(PARAM_PHANTOM + channel), BoolToUBYTE(phantom));
    }
    if (padChanged)
    {
        InformParameterUBYTE(UWORD(PARAM_PAD + channel), BoolToUBYTE(pad));
    }
}

void cPortBPlusDanteNetObject::ChannelStatusRxed(const sDanteSPIMessage& message)
{
    if (message.mLength < kChannelStatusLength)
    {
        DEBUG_ERR_TRACE("%s: channel status of %d bytes refused", GetName(), int(message.mLength));
        return;
    }
    for (UBYTE channel = 0; channel < cPortBPlusDante::kChannels; ++channel)
    {
        // Lowest bit first: channel 10 is bit 2 of body byte 5.
        const bool present = ((message.mBody[SPI_MESS_DATA_START + channel / 8] >> (channel % 8)) & 1) != 0;
        if (present == mHasPreamp[channel])
        {
            continue;
        }
        // The flags start false, so the first status passes on only the channels that have a
        // preamp. The flag is kept even when there is no socket type object to tell.
        mHasPreamp[channel] = present;
        if (mSocketType != nullptr)
        {
            mSocketType->SetInputSocketType(channel, present ? INPUT_SOCKET_REMOTE_PREAMP : INPUT_SOCKET_NO_REMOTE_PREAMP);
        }
    }
}

void cPortBPlusDanteNetObject::VersionRecieved(const sDanteSPIMessage& message)
{
    if (message.mLength < kVersionLength)
    {
        DEBUG_ERR_TRACE("%s: version of %d bytes refused", GetName(), int(message.mLength));
        return;
    }
    char text[32];
    // Version bytes 2 and 7 give "UF V2.7"; even 255 twice fits the buffer.
    std::snprintf(text, sizeof(text), "UF V%d.%d", int(message.mBody[4]), int(message.mBody[5]));
    mVersion = text;
    InformVersion();
}

void cPortBPlusDanteNetObject::InformVersion()
{
    if (!HasSubscribers(PARAM_VERSION))
    {
        return;
    }
    cJVNetMessage inform;
    inform.mConnectionId = 0xFFFF;
    inform.mDestination = 0xFFFF;
    inform.mSource = GetHandle();
    inform.mMethod = PARAM_VERSION;
    // The extra byte sends the terminating NUL along with the text.
    inform.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(mVersion.c_str()), UWORD(mVersion.size() + 1));
    InformOtherObjects(inform);
}

// ---------------------------------------------------------------- JVNet messages

void cPortBPlusDanteNetObject::MarkPending(UBYTE channel)
{
    // The caller must hold mLock; std::mutex is not recursive, so locking it here again would
    // hang. Both flags are set together so that IsAnySendPending can answer without a scan.
    mChannels[channel].mSendPending = true;
    mAnySendPending = true;
}

void cPortBPlusDanteNetObject::MicPreGain(cJVNetMessage& message)
{
    // A message refused here is neither stored nor passed on.
    if (!cAudioDriver::HasPayload(message, 2, GetName()))
    {
        return;
    }
    const UBYTE channel = ChannelOf(message.mMethod, UWORD(0xFFFF));
    {
        // The channel is marked even if the value is unchanged, so setting the same gain again
        // sends it again. Pad and phantom go with it, as SendMicPre puts all three in one message.
        std::lock_guard<std::mutex> guard(mLock);
        mChannels[channel].mGain = message.GetDataBufferUWORD(0);
        MarkPending(channel);
    }
    InformOtherObjects(message);
}

void cPortBPlusDanteNetObject::MicPrePad(cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    // For channel 5, PARAM_PAD + 5 + 127 is PARAMETER_BASE + 261, which leaves 5 in the low byte.
    const UBYTE channel = ChannelOf(message.mMethod, 127);
    {
        std::lock_guard<std::mutex> guard(mLock);
        mChannels[channel].mPad = UBYTEToBool(message.GetDataBufferUBYTE(0));
        MarkPending(channel);
    }
    InformOtherObjects(message);
}

void cPortBPlusDanteNetObject::MicPrePhantomPower(cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    // For channel 5, PARAM_PHANTOM + 5 less one is also PARAMETER_BASE + 261, hence the same shift
    // as for gain.
    const UBYTE channel = ChannelOf(message.mMethod, UWORD(0xFFFF));
    {
        std::lock_guard<std::mutex> guard(mLock);
        mChannels[channel].mPhantom = UBYTEToBool(message.GetDataBufferUBYTE(0));
        MarkPending(channel);
    }
    InformOtherObjects(message);
}

void cPortBPlusDanteNetObject::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    // The parameters lie side by side without overlap: the version at offset 0, gain at 1 to 128,
    // pad at 129 to 256 and phantom at 257 to 384. Other methods go to the base class.
    if (method == PARAM_VERSION)
    {
        if (!cAudioDriver::HasPayload(message, 1, GetName()))
        {
            return;
        }
        const char* data = reinterpret_cast<const char*>(message.GetDataBuffer());
        // The text ends at its NUL or at the message's end, whichever comes first.
        mVersion.assign(data, strnlen(data, message.GetLength()));
        InformOtherObjects(message);
    }
    else if (InRange(method, PARAM_GAIN))
    {
        MicPreGain(message);
    }
    else if (InRange(method, PARAM_PAD))
    {
        MicPrePad(message);
    }
    else if (InRange(method, PARAM_PHANTOM))
    {
        MicPrePhantomPower(message);
    }
    else
    {
        cNetObject::EntrypointMessage(message);
    }
}

void cPortBPlusDanteNetObject::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                               UWORD sourceMethod)
{
    cJVNetMessage answer;
    answer.mConnectionId = connectionId;
    answer.mDestination = handle;
    answer.mSource = GetHandle();
    // sourceMethod selects the value to read, while the answer goes out under destinationMethod,
    // so the two may differ.
    answer.mMethod = destinationMethod;
    if (sourceMethod == PARAM_VERSION)
    {
        answer.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(mVersion.c_str()), UWORD(mVersion.size() + 1));
    }
    else if (InRange(sourceMethod, PARAM_GAIN))
    {
        // InRange has already limited the offset to 0..127, so the cast loses nothing. GetChannel
        // returns a copy and frees the mutex before the answer is sent.
        answer.AppendDataBufferUWORD(GetChannel(UBYTE(sourceMethod - PARAM_GAIN)).mGain);
    }
    else if (InRange(sourceMethod, PARAM_PAD))
    {
        answer.AppendDataBufferUBYTE(BoolToUBYTE(GetChannel(UBYTE(sourceMethod - PARAM_PAD)).mPad));
    }
    else if (InRange(sourceMethod, PARAM_PHANTOM))
    {
        answer.AppendDataBufferUBYTE(BoolToUBYTE(GetChannel(UBYTE(sourceMethod - PARAM_PHANTOM)).mPhantom));
    }
    else
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    SyscallSendMessage(answer);
}

// ---------------------------------------------------------------- for the cycle

bool cPortBPlusDanteNetObject::IsAnySendPending()
{
    std::lock_guard<std::mutex> guard(mLock);
    // Can be true with no channel left to send, because the flag falls only when
    // TakePendingChannel finds nothing. That empty take is what lets USBSetup go on to its status
    // read.
    return mAnySendPending;
}

bool cPortBPlusDanteNetObject::TakePendingChannel(UBYTE& channel, sChannel& settings)
{
    std::lock_guard<std::mutex> guard(mLock);
    for (UBYTE c = 0; c < cPortBPlusDante::kChannels; ++c)
    {
        if (mChannels[c].mSendPending)
        {
            // Cleared under the same lock that guards setting it, so a change made after the take
            // raises it again and is not lost. The scan starts at 0, so the lowest pending channel
            // goes first.
            mChannels[c].mSendPending = false;
            channel = c;
            settings = mChannels[c];
            return true;
        }
    }
    mAnySendPending = false;
    return false;
}

cPortBPlusDanteNetObject::sChannel cPortBPlusDanteNetObject::GetChannel(UBYTE channel)
{
    std::lock_guard<std::mutex> guard(mLock);
    // A channel out of range gets a copy of channel 0's settings instead of reading past the
    // array.
    return mChannels[channel < cPortBPlusDante::kChannels ? channel : 0];
}
