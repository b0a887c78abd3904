/*
 * Runs the SPI exchange with the card's module, at most one transaction per cycle: USBSetup picks
 * the next step from the flags and mState, and USBReturn takes the reply and moves mState on for
 * the next USBSetup. On a kick, pending mic-pre settings from the net object go out first, then a
 * status read tells whether the module has data. While it has, four-byte reads alternate with
 * status reads, and the parser builds whole messages from them for the net object to collect. The
 * message queue has its own mutex; the transfer flags are used by the cycle alone.
 */
#include "Common/PortBPlusDante.h"

#include "Common/EthernetSwitchSetup.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>
#include <cstring>

namespace
{
constexpr UBYTE kDanteIdentifier = 50;
constexpr UBYTE kHeader[4] = {'D', 'N', 'T', 'E'};
constexpr UBYTE kDataAvailableBit = 0x20;
constexpr UBYTE kNetworkSwitchBit = 0x40;
constexpr UBYTE kStatusReplyLength = 2;
constexpr UBYTE kMessageReplyLength = 4;
constexpr UBYTE kPadFlag = 0x01;
constexpr UBYTE kPhantomFlag = 0x02;

struct sDanteVariant
{
    UBYTE mCardID;
    bool m128Channels;
    bool mFlag1;
    bool mFlag2;
};

constexpr sDanteVariant kVariants[] = {
    {32, true, false, false}, {34, false, false, false}, {36, true, false, true}, {38, false, false, true},
    {40, true, true, false},  {42, false, true, false},  {44, true, true, true},  {45, false, true, true},
};

// One message to the module: header, body length, 00 01, then the body (00, command, 00 00, data).
UBYTE BuildMessage(UBYTE command, const UBYTE* data, UBYTE dataLength, UBYTE* out)
{
    // The length counts the four fixed body bytes and the data, but not the eight bytes before
    // them. Four data bytes give 8 here and 16 bytes in all, so out needs room for 12 +
    // dataLength.
    const UBYTE bodyLength = UBYTE(SPI_MESS_DATA_START + dataLength);
    std::memcpy(out, kHeader, 4);
    const UBYTE fixed[] = {0x00, bodyLength, 0x00, 0x01, 0x00, command, 0x00, 0x00};
    std::memcpy(&out[4], fixed, sizeof(fixed));
    // A message without data passes a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (dataLength > 0)
    {
        std::memcpy(&out[12], data, dataLength);
    }
    return UBYTE(8 + bodyLength);
}
} // namespace

bool cPortBPlusDante::VariantOf(UBYTE cardID, bool& channels128, bool& flag1, bool& flag2)
{
    for (const sDanteVariant& variant : kVariants)
    {
        if (variant.mCardID == cardID)
        {
            channels128 = variant.m128Channels;
            flag1 = variant.mFlag1;
            flag2 = variant.mFlag2;
            return true;
        }
    }
    // The outputs are filled for an unknown ID too, so the constructor can trace the error and
    // carry on as a 128-channel card.
    channels128 = true;
    flag1 = false;
    flag2 = false;
    return false;
}

cPortBPlusDante::cPortBPlusDante(cUSBManager* usb, UBYTE programmingDevice, UBYTE cardDevice,
                                 cEthernetSwitchSetup* ethernetSwitch, UBYTE slotIndex, cPortBSocketType* socketType,
                                 UBYTE cardID)
    : cOptionCardDriverBase(usb, cardDevice), mProgrammingDevice(programmingDevice), mEthernetSwitch(ethernetSwitch),
      mSlotIndex(slotIndex), mSocketType(socketType)
{
    if (!VariantOf(cardID, m128Channels, mVariantFlag1, mVariantFlag2))
    {
        DEBUG_ERR_TRACE("Unknown CardID = 0x%X", unsigned(cardID));
    }
    AddDriver(kUSBAddress, 1, eUSBDriverIdentifier(kDanteIdentifier));
}

cPortBPlusDante::~cPortBPlusDante()
{
    mNetObject.reset();
    RemoveDriver();
}

void cPortBPlusDante::CreateNetObjects(cNonVolatileStorageManager&, UBYTE index)
{
    if (index > 1)
    {
        // No analogue inputs of that slot to link to: nothing is made.
        DEBUG_ERR_TRACE("Invalid SlotNumber = %d", int(index));
        return;
    }
    char name[64];
    std::snprintf(name, sizeof(name), kNameFormat, int(index) + 1);
    mNetObject = std::make_unique<cPortBPlusDanteNetObject>(name, this, mSocketType,
                                                            index == 0 ? kSlot1InputFormat : kSlot2InputFormat,
                                                            m128Channels);
}

// ---------------------------------------------------------------- transactions

bool cPortBPlusDante::SetupProgReg(UBYTE value)
{
    // Kept because StatusRead sends the same value again as its second byte.
    mLastProgValue = value;
    return WriteSPITransaction(mProgrammingDevice, SPI_WRITE, &value, 1, "SetupProgReg");
}

bool cPortBPlusDante::StatusRead()
{
    const UBYTE bytes[kStatusReplyLength] = {0x00, mLastProgValue};
    // A non-zero count is what makes USBReturn collect a reply. USBSetup zeroes it first, so a
    // plain write leaves nothing to collect.
    mReplyExpected = kStatusReplyLength;
    return WriteSPITransaction(mProgrammingDevice, SPI_READ, bytes, kStatusReplyLength, "DanteStatusRead");
}

bool cPortBPlusDante::DanteSPITransaction()
{
    const UBYTE bytes[kMessageReplyLength] = {};
    mReplyExpected = kMessageReplyLength;
    return WriteSPITransaction(mSlotNumber, SPI_READ, bytes, kMessageReplyLength, "DanteSPITransaction");
}

bool cPortBPlusDante::SendMicPre(UBYTE channel)
{
    // There is no net object until CreateNetObjects has run with index 0 or 1.
    if (mNetObject == nullptr || channel >= kChannels)
    {
        return false;
    }
    const cPortBPlusDanteNetObject::sChannel settings = mNetObject->GetChannel(channel);
    // Gain goes low byte first: channel 5 at gain 0x8500 with only phantom on becomes 05 00 85 02.
    const UBYTE data[] = {channel, UBYTE(settings.mGain), UBYTE(settings.mGain >> 8),
                          UBYTE((settings.mPad ? kPadFlag : 0) | (settings.mPhantom ? kPhantomFlag : 0))};
    UBYTE bytes[16];
    const UBYTE count = BuildMessage(DANTE_SET_MIC_PRE, data, sizeof(data), bytes);
    return WriteSPITransaction(mSlotNumber, SPI_WRITE, bytes, count, "SendMicPre");
}

bool cPortBPlusDante::GetDanteChannelStatus()
{
    UBYTE bytes[12];
    const UBYTE count = BuildMessage(DANTE_CHANNEL_STATUS, nullptr, 0, bytes);
    return WriteSPITransaction(mSlotNumber, SPI_WRITE, bytes, count, "GetDanteChannelStatus");
}

// ---------------------------------------------------------------- the cycle

bool cPortBPlusDante::USBSetup()
{
    mReplyExpected = 0;
    // Goes before all other work and starts out pending, so the first cycle writes kProgIdle. The
    // register then no longer holds kProgData, so mProgDataWritten must fall with it or the next
    // transfer would skip that write.
    if (mProgIdlePending)
    {
        SetupProgReg(kProgIdle);
        mProgDataWritten = false;
        mProgIdlePending = false;
        return true;
    }
    // Needs no kick: once data is reported, the cycles go on until a status read finds none. The
    // order is kProgData if not yet written, message read, status reread, message read and so on.
    if (mDataAvailable)
    {
        if (!mProgDataWritten)
        {
            SetupProgReg(kProgData);
            mProgDataWritten = true;
        }
        else if (mState == DANTE_MESSAGE_TAKEN)
        {
            StatusRead();
            mState = DANTE_STATUS_REREAD;
        }
        else
        {
            DanteSPITransaction();
            mState = DANTE_MESSAGE_REQUESTED;
        }
        return true;
    }
    if (!GetKick())
    {
        return false;
    }
    // The kick stays set through these steps, so later cycles come back here until the batch is
    // full or nothing is pending.
    if (mNetObject != nullptr && mNetObject->IsAnySendPending())
    {
        if (!mProgDataWritten)
        {
            SetupProgReg(kProgData);
            mProgDataWritten = true;
            return true;
        }
        if (SendPendingMicPre())
        {
            return true;
        }
        // Nothing was left to send, so the register goes back to idle in the next cycle, after the
        // status read below.
        mProgIdlePending = true;
    }
    ClearKick();
    StatusRead();
    mState = DANTE_STATUS_REQUESTED;
    return true;
}

bool cPortBPlusDante::SendPendingMicPre()
{
    UBYTE channel = 0;
    cPortBPlusDanteNetObject::sChannel settings;
    if (!mNetObject->TakePendingChannel(channel, settings))
    {
        return false;
    }
    // SendMicPre fetches the channel again and so sends its current values. A change made since
    // the take has also set the pending flag again, which only leads to one more send.
    SendMicPre(channel);
    // From a zero count, 20 pending channels go out as 8, 8 and 4 over three kicks. Reaching the
    // limit ends the batch without a status read.
    if (++mMicPresThisKick >= kMicPresPerKick)
    {
        ClearKick();
        mMicPresThisKick = 0;
    }
    mState = DANTE_MIC_PRE_SENT;
    return true;
}

void cPortBPlusDante::USBReturn()
{
    const UBYTE expected = mReplyExpected;
    mReplyExpected = 0;
    // Only a read has bytes to take.
    if (expected == 0)
    {
        return;
    }
    switch (mState)
    {
    case DANTE_STATUS_REQUESTED:
        // Only this status read updates the switch port; the rereads between message groups just
        // look for more data.
        TakeStatusReply(true);
        mState = DANTE_IDLE;
        return;
    case DANTE_STATUS_REREAD:
        TakeStatusReply(false);
        // If data remains, mState stays DANTE_STATUS_REREAD, which sends USBSetup on to another
        // message read.
        if (!mDataAvailable)
        {
            mState = DANTE_IDLE;
            mProgIdlePending = true;
        }
        return;
    case DANTE_MESSAGE_REQUESTED:
    {
        UBYTE bytes[kMessageReplyLength] = {};
        if (ReadSPIReply(bytes, kMessageReplyLength))
        {
            AddRxDataToQueue(bytes);
        }
        // Set after a failed read too, so the next step is a status reread either way.
        mState = DANTE_MESSAGE_TAKEN;
        return;
    }
    default:
        return;
    }
}

void cPortBPlusDante::TakeStatusReply(bool updateSwitch)
{
    UBYTE bytes[kStatusReplyLength] = {};
    if (!ReadSPIReply(bytes, kStatusReplyLength))
    {
        // A failed read counts as no data, which ends the reading; the switch state stays as it
        // was.
        mDataAvailable = false;
        return;
    }
    mDataAvailable = (bytes[1] & kDataAvailableBit) != 0;
    if (!updateSwitch)
    {
        return;
    }
    const bool networkSwitch = (bytes[1] & kNetworkSwitchBit) != 0;
    // Only a change reaches the Ethernet switch. mNetworkSwitch starts false, so a first reply
    // with the bit clear makes no call.
    if (networkSwitch != mNetworkSwitch)
    {
        mNetworkSwitch = networkSwitch;
        if (mEthernetSwitch != nullptr)
        {
            mEthernetSwitch->SetPortEnabledState(mSlotIndex, networkSwitch);
        }
    }
}

// ---------------------------------------------------------------- the receive parser

void cPortBPlusDante::AddRxDataToQueue(const UBYTE* four)
{
    // The header is matched only against a whole group of four; other groups are dropped until one
    // fits.
    if (mAwaitingHeader)
    {
        if (std::memcmp(four, kHeader, sizeof(kHeader)) == 0)
        {
            mAwaitingHeader = false;
            mAwaitingLength = true;
        }
        return;
    }
    if (mAwaitingLength)
    {
        // Every message starts from a clear body, so nothing of the one before shows through.
        mMessage = sDanteSPIMessage();
        // High byte first, and the group's other two bytes are ignored: 00 06 00 01 announces six
        // body bytes.
        mMessage.mLength = UWORD(four[0] << 8 | four[1]);
        mCount = 0;
        mAwaitingLength = false;
    }
    else
    {
        // Stops at the announced length, so filler in the last group is ignored: length 10 takes
        // three groups and leaves two bytes over. Bytes past kLastKeptIndex are counted but not
        // stored, which keeps the count right without overrunning mBody.
        for (int i = 0; i < 4 && mCount != mMessage.mLength; ++i, ++mCount)
        {
            if (mCount == 1)
            {
                mMessage.mCommand = four[i];
            }
            else if (mCount >= SPI_MESS_DATA_START && mCount <= sDanteSPIMessage::kLastKeptIndex)
            {
                mMessage.mBody[mCount] = four[i];
            }
        }
    }
    // Also reached straight from the length group, so a message of length 0 is queued at once with
    // command 0.
    if (mCount == mMessage.mLength)
    {
        {
            std::lock_guard<std::mutex> guard(mQueueLock);
            mQueue.push_back(mMessage);
        }
        mAwaitingHeader = true;
    }
}

void cPortBPlusDante::TakeRxMessages(std::deque<sDanteSPIMessage>& messages)
{
    // Messages are added behind those the caller already has. The lock covers only the move, so
    // they are handled without it.
    std::lock_guard<std::mutex> guard(mQueueLock);
    while (!mQueue.empty())
    {
        messages.push_back(mQueue.front());
        mQueue.pop_front();
    }
}
