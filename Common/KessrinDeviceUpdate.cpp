// Firmware updates of expanders and the mic-pre requests of the link.
#include "Common/KessrinDeviceManager.h"

#include "Common/KessrinDriverBase.h"
#include "Common/KessrinFirmware.h"
#include "JVNet/Core/Trace.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

const sAudioRackFirmware* cKessrinDeviceManager::GetFirmware(const sAudioRackDevice* device) const
{
    if (device == nullptr)
    {
        return nullptr;
    }
    for (size_t row = 0; row < mFirmwareRowCount; ++row)
    {
        if (mFirmwareRows[row].mBoardID == device->mBoardID && mFirmwareRows[row].mProductType == device->mProductType)
        {
            return &mFirmwareRows[row];
        }
    }
    return nullptr;
}

void cKessrinDeviceManager::StartPendingUpdate()
{
    for (UBYTE position = 0; position < kNumberOfDevices; ++position)
    {
        sDiscoveredSnakeDevice& device = mDevices[position];
        if (device.mState != DEVICE_CONNECTED || device.mUpdateState != UPDATE_PENDING)
        {
            continue;
        }
        const sAudioRackFirmware* firmware = GetFirmware(device.mDevice);
        // Only an image that is the one recorded when the system was built is ever written to a unit.
        if (firmware == nullptr || !nKessrinFirmware::MatchesRecordedDigest(*firmware))
        {
            char text[128];
            std::snprintf(text, sizeof(text), "Kessrin firmware update of device %d refused: the image is not the one built",
                          int(position));
            LogEvent(text, 1);
            device.mUpdateState = UPDATE_FAILED;
            MarkStatusChanged(position);
            continue;
        }
        char text[128];
        std::snprintf(text, sizeof(text), "Kessrin firmware update of device %d (%s) started", int(position),
                      device.mDevice->mName);
        LogEvent(text, 3);
        if (device.mLegacyFirmware)
        {
            AddEnterUpdateMessage(position, true);
        }
        AddEnterUpdateMessage(position, false);
        device.mUpdateStarted = true;
        return;
    }
}

void cKessrinDeviceManager::ConfirmEnterUpdate(const sKessrinMessage& request)
{
    const UBYTE position = request.DeviceID();
    if (position >= kNumberOfDevices)
    {
        return;
    }
    {
        std::lock_guard<std::mutex> guard(mAwaitingLock);
        for (sKessrinMessage& awaiting : mAwaiting)
        {
            if (awaiting.DeviceID() == position && (awaiting.Command() == CMD_ENTER_UPDATE_MODE ||
                                                    awaiting.Command() == CMD_ENTER_UPDATE_MODE_48K))
            {
                awaiting.mMaxRetries = 0;
            }
        }
    }
    sDiscoveredSnakeDevice& device = mDevices[position];
    if (device.mState != DEVICE_CONNECTED)
    {
        AddDeviceResetMessage(position);
        return;
    }
    if (mUpdateState == FIRMWARE_SENDING || mUpdateState == FIRMWARE_ALL_SENT)
    {
        // The other form of the enter command was confirmed as well: the data is on its way.
        return;
    }
    device.mUpdateState = UPDATE_UPDATING;
    device.mUpdateStarted = false;
    const sAudioRackFirmware* firmware = GetFirmware(device.mDevice);
    if (firmware == nullptr)
    {
        DEBUG_ERR_TRACE("Firmware update not supproted for this device.");
        mUpdateState = FIRMWARE_IDLE;
        return;
    }
    mImage = firmware->mImage();
    mImageSize = firmware->mSize;
    mUpdateTimeOutMs = firmware->mTimeOutMs;
    mFlashStart = firmware->mFlashStart;
    mBytesToSend = mImageSize;
    mAcknowledgedBlocks.assign(mImageSize / 16 + 1, false);
    mPollInterval = 1;
    mUpdateState = FIRMWARE_SENDING;
    for (UBYTE request = 0; request < 8; ++request)
    {
        AddUpdateDataMessage(false);
    }
}

void cKessrinDeviceManager::AddUpdateDataMessage(bool atFront)
{
    if (mUpdateState != FIRMWARE_SENDING || mImage == nullptr || mBytesToSend == 0)
    {
        return;
    }
    const ULONG sent = mImageSize - mBytesToSend;
    const ULONG address = mFlashStart + sent;
    const ULONG count = std::min<ULONG>(16, mBytesToSend);
    sKessrinMessage data;
    const UBYTE header[] = {0x18, mUpdatePosition, kNoMessageID, CMD_UPDATE_DATA, 0x00, 0x02,
                            UBYTE(address >> 16), UBYTE(address >> 8), UBYTE(address)};
    std::memcpy(data.mWire, header, sizeof(header));
    std::memcpy(&data.mWire[sizeof(header)], mImage + sent, count);
    data.mLengthToSend = 25;
    data.mTimeOutMs = 800;
    if (AddMessageToQueue(data, atFront))
    {
        mBytesToSend -= count;
        if (mBytesToSend == 0)
        {
            mUpdateState = FIRMWARE_ALL_SENT;
        }
    }
}

void cKessrinDeviceManager::QueueFinalUpdateIfDone()
{
    auto isData = [](const sKessrinMessage& message) { return message.Command() == CMD_UPDATE_DATA; };
    {
        std::lock_guard<std::mutex> guard(mQueueLock);
        if (std::any_of(mQueue.begin(), mQueue.end(), isData))
        {
            return;
        }
    }
    {
        std::lock_guard<std::mutex> guard(mAwaitingLock);
        if (std::any_of(mAwaiting.begin(), mAwaiting.end(), isData))
        {
            return;
        }
    }
    sKessrinMessage final;
    const UBYTE header[] = {0x18, mUpdatePosition, kNoMessageID, CMD_UPDATE_DATA, 0x01, 0x02, 0, 0, 0};
    std::memcpy(final.mWire, header, sizeof(header));
    final.mLengthToSend = 25;
    final.mTimeOutMs = 800;
    AddMessageToQueue(final, false);
    mDevices[mUpdatePosition].mUpdateState = UPDATE_COMPLETE_STATE;
    mUpdateComplete[mUpdatePosition] = true;
    mPollInterval = kNormalPollInterval;
    mUpdateState = FIRMWARE_IDLE;
    mImage = nullptr;
    ++mCompletedUpdates;
    char text[96];
    std::snprintf(text, sizeof(text), "Kessrin firmware update of device %d complete", int(mUpdatePosition));
    LogEvent(text, 3);
}

void cKessrinDeviceManager::ConfirmUpdateData(const sKessrinMessage& request)
{
    if (request.Payload(0) == 1)
    {
        DisconnectDevice(request.DeviceID(), UPDATE_COMPLETE);
        return;
    }
    const ULONG address = ULONG(request.Payload(2)) << 16 | ULONG(request.Payload(3)) << 8 | request.Payload(4);
    const ULONG block = (address - mFlashStart) / 16;
    if (block >= mAcknowledgedBlocks.size())
    {
        DEBUG_ERR_TRACE("Index: %d >= %d -- SFSize: %d,  Capacity: %d", int(block), int(mAcknowledgedBlocks.size()),
                        int(mImageSize), int(mImageSize / 16));
    }
    else
    {
        mAcknowledgedBlocks[block] = true;
    }
    if (mUpdateState == FIRMWARE_SENDING || mUpdateState == FIRMWARE_ALL_SENT)
    {
        bool atFront = false;
        {
            std::lock_guard<std::mutex> front(mFrontInsertionLock);
            atFront = mFrontInsertions < 8;
        }
        AddUpdateDataMessage(atFront);
    }
}

void cKessrinDeviceManager::CancelUpdate()
{
    if (mUpdateState != FIRMWARE_IDLE)
    {
        FailUpdate();
    }
}

void cKessrinDeviceManager::ResetUpdateState(UBYTE position)
{
    if (position >= kNumberOfDevices || mDevices[position].mUpdateState != UPDATE_COMPLETE_STATE)
    {
        DEBUG_ERR_TRACE("Attempting to reset from invalid update state");
        return;
    }
    mDevices[position].mUpdateState = UPDATE_NONE;
    mUpdateComplete[position] = false;
}

// ---------------------------------------------------------------- mic pres

void cKessrinDeviceManager::PushCardMessage(const sKessrinMessage& message)
{
    AddOrReplaceCardMessage(message, false);
}

void cKessrinDeviceManager::AddKessrinMicPreMessage(UBYTE port)
{
    const sDiscoveredSnakeDevice* device = GetDeviceForInputPortNumber(port);
    if (device == nullptr || device->mState != DEVICE_CONNECTED || !IsAnalogueInput(port) || mDriver == nullptr)
    {
        return;
    }
    const cKessrinStatusManager::eAudioRackProductType type = device->ProductType();
    const UBYTE perCard = cKessrinStatusManager::GetNumberOfInputsPerCard(type);
    if (perCard == 0)
    {
        return;
    }
    const UBYTE card = UBYTE((port - device->mFirstInputPort) / perCard);
    sKessrinMessage message;
    message.mWire[1] = device->mDeviceID;
    message.mWire[2] = kNoMessageID;
    message.mWire[4] = card;
    message.mTimeOutMs = 200;
    const cKessrinDriverBase& d = *mDriver;
    auto ctl = [&d](int p) { return UBYTE(d.GetControlWord(UBYTE(p))); };
    auto pp = [&d](int a, int b, int c, int e) { return d.GetKessrinPPAndPad(UBYTE(e), UBYTE(c), UBYTE(b), UBYTE(a)); };
    if (card < 4 && device->mCardType[card] == 7)
    {
        message.mWire[0] = 20;
        message.mWire[3] = CMD_DELUXE_MIC_PRE_SETTINGS;
        message.mLengthToSend = 21;
        const int top = port | 7;
        for (int index = 0; index < 8; ++index)
        {
            const int p = top - index;
            const int dB = d.GetGain(UBYTE(p)) / 256;
            static constexpr UBYTE kStep[] = {0x33, 0x32, 0x31};
            message.mWire[5 + 2 * index] = UBYTE(dB / 3);
            message.mWire[6 + 2 * index] =
                UBYTE((d.GetPhPwr(UBYTE(p)) ? 1 << 3 : 0) | (d.GetPad(UBYTE(p)) ? 1 << 2 : 0) | kStep[dB % 3]);
        }
        PushCardMessage(message);
        return;
    }
    message.mWire[3] = CMD_MIC_PRE_SETTINGS;
    const int c0 = device->mFirstInputPort + card * perCard;
    UBYTE* out = &message.mWire[5];
    if (cKessrinStatusManager::DeviceUsesKessrinMicPrePack(type) && type != cKessrinStatusManager::AUDIO_RACK_PRODUCT_KQ88)
    {
        const UBYTE bytes[] = {ctl(c0 + 7), ctl(c0 + 6), pp(c0 + 7, c0 + 6, c0 + 5, c0 + 4), ctl(c0 + 5), ctl(c0 + 4),
                               ctl(c0 + 3), ctl(c0 + 2), pp(c0 + 3, c0 + 2, c0 + 1, c0),     ctl(c0 + 1), ctl(c0)};
        std::memcpy(out, bytes, sizeof(bytes));
        message.mWire[0] = 14;
        message.mLengthToSend = 15;
    }
    else if (type == cKessrinStatusManager::AUDIO_RACK_PRODUCT_KQ88)
    {
        const UBYTE bytes[] = {ctl(c0),     ctl(c0 + 1), pp(c0, c0 + 1, c0 + 2, c0 + 3),     ctl(c0 + 2), ctl(c0 + 3),
                               ctl(c0 + 4), ctl(c0 + 5), pp(c0 + 4, c0 + 5, c0 + 6, c0 + 7), ctl(c0 + 6), ctl(c0 + 7)};
        std::memcpy(out, bytes, sizeof(bytes));
        message.mWire[0] = 14;
        message.mLengthToSend = 15;
    }
    else if (cKessrinStatusManager::DeviceUsesPZMicPrePack(type))
    {
        const UBYTE bytes[] = {pp(c0, c0, c0 + 11, c0 + 10),    ctl(c0 + 11), ctl(c0 + 10), ctl(c0 + 9), ctl(c0 + 8),
                               pp(c0 + 9, c0 + 8, c0 + 7, c0 + 6), ctl(c0 + 7),  ctl(c0 + 6),
                               pp(c0, c0, c0 + 5, c0 + 4),         ctl(c0 + 5),  ctl(c0 + 4),  ctl(c0 + 3), ctl(c0 + 2),
                               pp(c0 + 3, c0 + 2, c0 + 1, c0),     ctl(c0 + 1),  ctl(c0)};
        std::memcpy(out, bytes, sizeof(bytes));
        message.mWire[0] = 20;
        message.mLengthToSend = 21;
    }
    else
    {
        DEBUG_ERR_TRACE("Unknown MicPre SPI Length %d", int(perCard));
        message.mWire[0] = 4;
        message.mLengthToSend = 5;
    }
    PushCardMessage(message);
}

void cKessrinDeviceManager::AddQuarvelMicPreMessage(UBYTE port)
{
    const sDiscoveredSnakeDevice* device = GetDeviceForInputPortNumber(port);
    if (device == nullptr || device->mState != DEVICE_CONNECTED || !IsAnalogueInput(port) || mDriver == nullptr)
    {
        return;
    }
    sKessrinMessage message;
    const UBYTE header[] = {0x14, kBroadcast, kNoMessageID, CMD_MIC_PRE_SETTINGS, GetQuarvelCardNumber(port)};
    std::memcpy(message.mWire, header, sizeof(header));
    const int top = port | 7;
    for (int index = 0; index < 8; ++index)
    {
        const UWORD word = mDriver->GetControlWord(UBYTE(top - index));
        message.mWire[5 + 2 * index] = UBYTE(word >> 8);
        message.mWire[6 + 2 * index] = UBYTE(word);
    }
    message.mLengthToSend = 21;
    message.mTimeOutMs = 100;
    PushCardMessage(message);
}
