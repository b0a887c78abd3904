// The requests the expander link sends, each from its row of wire bytes.
#include "Common/KessrinDeviceManager.h"

#include "Common/KessrinDriverBase.h"
#include "JVNet/Core/Trace.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace
{
using sMessage = cKessrinDeviceManager::sKessrinMessage;

// A request with the usual defaults: reply expected, needs an ID, 400 ms, 7 retries.
sMessage Request(std::initializer_list<UBYTE> wire, UBYTE lengthToSend)
{
    // The row must fit the 26 bytes of mWire, since the copy is not bounded. Bytes the row leaves
    // out stay zero, so a builder may give only the header and fill in the payload afterwards.
    sMessage message;
    std::copy(wire.begin(), wire.end(), message.mWire);
    // Overwrites whatever the row holds in byte 2, and covers rows too short to reach it, such as
    // the poll's single byte.
    message.mWire[2] = cKessrinDeviceManager::kNoMessageID;
    message.mLengthToSend = lengthToSend;
    return message;
}

// Like the two helpers below, takes a copy and returns it changed, so the calls can be nested
// around Request.
sMessage Unanswered(sMessage message)
{
    message.mReplyExpected = false;
    message.mNeedsMessageID = false;
    return message;
}

sMessage WithRetries(sMessage message, UBYTE retries)
{
    message.mMaxRetries = retries;
    return message;
}

sMessage WithTimeOut(sMessage message, SLONG timeOut)
{
    message.mTimeOutMs = timeOut;
    return message;
}
} // namespace

void cKessrinDeviceManager::AddDiscoveryMessage()
{
    // One attempt only, in place of the default 7 retries.
    sMessage discovery = WithRetries(Request({0x0F, kBroadcast, 0xFF, CMD_DISCOVERY}, 16), 0);
    // The 12 bytes are the 11 characters and their terminating zero, which fill bytes 4 to 15 of
    // the 16 sent.
    std::memcpy(&discovery.mWire[4], "DiscoveryV2", 12);
    AddMessageToQueue(discovery, false);
}

void cKessrinDeviceManager::AddDevicePokeMessage()
{
    AddMessageToQueue(WithRetries(Request({0x03, kBroadcast, 0xFF, CMD_DEVICE_POKE}, 4), 0), false);
}

void cKessrinDeviceManager::AddGetDeviceStatusMessage(UBYTE device)
{
    // Goes in at the front of the queue, through the call that can replace a message rather than
    // add another.
    AddOrReplaceCardMessage(WithRetries(Request({0x03, device, 0xFF, CMD_GET_DEVICE_STATUS}, 4), 2), true);
}

void cKessrinDeviceManager::AddDeviceResetMessage(UBYTE device)
{
    AddMessageToQueue(WithRetries(Request({0x04, device, 0xFF, CMD_SOFT_RESET, 0x00}, 5), 0), false);
}

void cKessrinDeviceManager::AddSetMACMessage(ULONGLONG mac)
{
    sMessage message = Unanswered(Request({0x0E, kBroadcast, 0xFF, CMD_SET_MAC_ADDRESS, 0x00, 0x02, 0x07, 0xF0, 0x00}, 15));
    for (UBYTE index = 0; index < 6; ++index)
    {
        // For 0x0123456789AB, byte 9 is 0xAB and byte 14 is 0x01. Bits above the 48th are dropped.
        message.mWire[9 + index] = UBYTE(mac >> (8 * index));
    }
    AddMessageToQueue(message, false);
}

void cKessrinDeviceManager::AddPollForReceivedMessage(bool atBack)
{
    sMessage poll = Unanswered(Request({0x00}, 1));
    // Lies beyond the one byte sent, so it never reaches the wire; it only marks the queued
    // message as a poll.
    poll.mWire[3] = kPollCommand;
    // The queue takes an at-front flag, the opposite sense of atBack.
    AddMessageToQueue(poll, !atBack);
}

void cKessrinDeviceManager::AddIOCardTypeMessage(UBYTE device, bool flag)
{
    AddMessageToQueue(Request({0x04, device, 0xFF, CMD_SET_IO_CARD_TYPE, UBYTE(flag ? 1 : 0)}, 5), false);
}

void cKessrinDeviceManager::AddConfigMessage(UBYTE device, UBYTE reg, UBYTE value)
{
    {
        // Only the newest value of a register is worth retrying.
        std::lock_guard<std::mutex> guard(mAwaitingLock);
        for (sMessage& awaiting : mAwaiting)
        {
            if (awaiting.Command() == CMD_SET_DEVICE_CONFIG && awaiting.DeviceID() == device &&
                awaiting.Payload(0) == reg)
            {
                // The older request stays in the list, where a late reply can still find it, but
                // it has no retry left that could put the old value back after the new one.
                awaiting.mMaxRetries = 0;
            }
        }
    }
    // Queued after the awaiting-reply lock is released. Taking the queue lock while holding it is
    // reserved for the transfer thread, and this builder may run on another.
    AddMessageToQueue(Request({0x05, device, 0xFF, CMD_SET_DEVICE_CONFIG, reg, value}, 6), false);
}

void cKessrinDeviceManager::AddAssignIDMessage(UBYTE position)
{
    // Addressed to every device, with the MAC in the payload to tell which one is meant. position
    // indexes mDevices unchecked, so it must be below kNumberOfDevices.
    sMessage message = WithRetries(Request({0x0A, kBroadcast, 0xFF, CMD_ASSIGN_ID}, 11), 2);
    for (UBYTE index = 0; index < 6; ++index)
    {
        message.mWire[4 + index] = UBYTE(mDevices[position].mMAC >> (8 * index));
    }
    message.mWire[10] = position;
    AddMessageToQueue(message, false);
}

void cKessrinDeviceManager::AddLineOutMessage(UBYTE outputPort)
{
    const sDiscoveredSnakeDevice* device = GetDeviceForOutputPortNumber(outputPort);
    // The comparison relies on the order of the product type values: whatever follows
    // AUDIO_RACK_PRODUCT_QUARVEL_DUAL_MASTER gets no request.
    if (device == nullptr || device->ProductType() == cKessrinStatusManager::AUDIO_RACK_PRODUCT_KQ_HUB ||
        device->ProductType() > cKessrinStatusManager::AUDIO_RACK_PRODUCT_QUARVEL_DUAL_MASTER)
    {
        return;
    }
    const UBYTE perCard = cKessrinStatusManager::GetNumberOfOutputsPerCard(device->ProductType());
    // With a first output port of 16 and 8 outputs per card, port 27 is on card 1. A product with
    // no outputs per card is sent card 0 instead of dividing by zero.
    const UBYTE card = perCard != 0 ? UBYTE((outputPort - device->mFirstOutputPort) / perCard) : 0;
    AddMessageToQueue(WithTimeOut(Request({0x04, device->mDeviceID, 0xFF, CMD_CONFIGURE_LINE_OUT, card}, 5), 200),
                      false);
}

void cKessrinDeviceManager::AddSRCBypassMessage(UBYTE inputPort)
{
    const sDiscoveredSnakeDevice* device = GetDeviceForInputPortNumber(inputPort);
    if (device == nullptr || device->ProductType() == cKessrinStatusManager::AUDIO_RACK_PRODUCT_KQ_HUB ||
        device->ProductType() > cKessrinStatusManager::AUDIO_RACK_PRODUCT_QUARVEL_DUAL_MASTER || mDriver == nullptr)
    {
        return;
    }
    const UBYTE perCard = cKessrinStatusManager::GetNumberOfInputsPerCard(device->ProductType());
    if (perCard == 0)
    {
        return;
    }
    const UBYTE card = UBYTE((inputPort - device->mFirstInputPort) / perCard);
    // The driver keeps the bypass per pair of ports across all devices, not per card. With a first
    // input port of 16 and 8 inputs per card, port 27 is on card 1, whose pairs are 12 to 15.
    const UBYTE firstPair = UBYTE((device->mFirstInputPort + card * perCard) / 2);
    UBYTE bits = 0;
    for (UBYTE pair = 0; pair < perCard / 2 && pair < 8; ++pair)
    {
        // Bit 0 is the card's first pair. The request covers the whole card, so changing one port
        // resends its neighbours' settings too; the limit of 8 pairs keeps them in one byte.
        bits = UBYTE(bits | (mDriver->GetSRCBypass(UBYTE(firstPair + pair)) ? 1u << pair : 0u));
    }
    AddMessageToQueue(Request({0x09, device->mDeviceID, 0xFF, CMD_SET_SRC_BYPASS, card, bits, 0, 0, 0, 0}, 10),
                      false);
}

void cKessrinDeviceManager::AddDigitalOutputConfigMessage(UBYTE outputPort)
{
    const sDiscoveredSnakeDevice* device = GetDeviceForOutputPortNumber(outputPort);
    if (device == nullptr || device->ProductType() == cKessrinStatusManager::AUDIO_RACK_PRODUCT_KQ_HUB ||
        device->ProductType() > cKessrinStatusManager::AUDIO_RACK_PRODUCT_QUARVEL_DUAL_MASTER || mDriver == nullptr)
    {
        return;
    }
    const UBYTE perCard = cKessrinStatusManager::GetNumberOfOutputsPerCard(device->ProductType());
    if (perCard == 0)
    {
        return;
    }
    const UBYTE card = UBYTE((outputPort - device->mFirstOutputPort) / perCard);
    const UBYTE firstPair = UBYTE((device->mFirstOutputPort + card * perCard) / 2);
    UBYTE rateBits = 0;
    UBYTE codes[2] = {0, 0};
    UBYTE defaultBits = 0;
    for (UBYTE j = 0; j < 4; ++j)
    {
        const SLONG rate = mDriver->GetSampleRate(UBYTE(firstPair + j));
        // Two bits per pair, holding 3 less the rate; a rate outside 0 to 3 gives 0, the same as
        // rate 3. Rates 3, 2, 1, 0 for the four pairs give 0xE4.
        rateBits = UBYTE(rateBits | ((rate > 3 || rate < 0 ? 0 : 3 - rate) << (2 * j)));
        // Keeps the shift count below within 0 to 3; for other rates the pair's nibble stays zero.
        if (rate >= 0 && rate <= 3)
        {
            // High nibbles hold pairs u + 3 and u + 1, low nibbles u + 2 and u.
            const UBYTE code = UBYTE(1u << (3 - rate));
            // Rates 3, 2, 1, 0 have codes 1, 2, 4, 8, so codes[1] becomes 0x21 and codes[0] 0x84.
            // The upper two pairs are sent first.
            codes[j < 2 ? 1 : 0] = UBYTE(codes[j < 2 ? 1 : 0] | (j % 2 == 1 ? code << 4 : code));
        }
        defaultBits = UBYTE(defaultBits | (rate == 3 ? 1u << j : 0u));
    }
    // The card has one mode byte, taken from its first pair.
    const UBYTE mode = cKessrinDriverBase::GetDigitalOutputModeUBYTEFromEnum(mDriver->GetDigitalOutputMode(firstPair));
    AddOrReplaceCardMessage(Request({0x09, device->mDeviceID, 0xFF, CMD_SET_DIGITAL_OUTPUT_RATE, card, rateBits,
                                     codes[0], codes[1], defaultBits, mode},
                                    10),
                            false);
}

void cKessrinDeviceManager::AddEnterUpdateMessage(UBYTE position, bool legacyForm)
{
    const UBYTE command = legacyForm ? CMD_ENTER_UPDATE_MODE_48K : CMD_ENTER_UPDATE_MODE;
    // Waits 30 seconds for the reply instead of the default 400 ms.
    AddMessageToQueue(WithTimeOut(Request({0x04, position, 0xFF, command, 0x00}, 5), 30000), false);
    // The manager holds a single set of update fields, so this starts the clock afresh and makes
    // position the one device being updated.
    mUpdateElapsedMs = 0;
    mUpdatePosition = position;
    const sAudioRackFirmware* firmware = GetFirmware(mDevices[position].mDevice);
    // The limit for the update as a whole, apart from the reply time-out above: six minutes when
    // no firmware row matches the device.
    mUpdateTimeOutMs = firmware != nullptr ? firmware->mTimeOutMs : 360000;
    mUpdateState = FIRMWARE_ENTERING;
    mDevices[position].mUpdateState = UPDATE_UPDATING;
    mUpdateRetries = 0;
    MarkStatusChanged(position);
}
