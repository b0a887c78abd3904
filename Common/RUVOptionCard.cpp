#include "Common/RUVOptionCard.h"

#include "Common/CardSceneMethods.h"

#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>
#include <cstring>

namespace
{
constexpr UBYTE kRUVIdentifier = 40;
constexpr UBYTE kTargetMAC = 0x04;
constexpr UBYTE kTargetConfig = 0x01;
constexpr UBYTE kTargetStatus = 0x00;
constexpr UBYTE kMACReadLength = 12;
constexpr UBYTE kStatusReadLength = 18;
constexpr UBYTE kRoutingFromLink2 = 0xF0;

constexpr UBYTE kConfigDefaultRX = 0x10;
constexpr UBYTE kConfigPLL = 0x20;
constexpr UBYTE kConfigTrelon = 0x40;
constexpr UBYTE kConfigRedundant = 0x80;

ULONG BigEndian24(const UBYTE* bytes)
{
    return ULONG(bytes[0]) << 16 | ULONG(bytes[1]) << 8 | bytes[2];
}

void FormatMAC(const sRUVMAC& mac, char* text, size_t size)
{
    std::snprintf(text, size, "%02X:%02X:%02X:%02X:%02X:%02X", mac.mBytes[0], mac.mBytes[1], mac.mBytes[2],
                  mac.mBytes[3], mac.mBytes[4], mac.mBytes[5]);
}
} // namespace

// ---------------------------------------------------------------- the driver

cRUVOptionCardDriver::cRUVOptionCardDriver(cUSBManager* usb, UBYTE slotNumber)
    : cOptionCardDriverBase(usb, slotNumber)
{
    AddDriver(kUSBAddress, 1, eUSBDriverIdentifier(kRUVIdentifier));
    USBStart();
}

cRUVOptionCardDriver::~cRUVOptionCardDriver()
{
    mStatus.reset();
    RemoveDriver();
}

void cRUVOptionCardDriver::CreateNetObjects(cNonVolatileStorageManager& storage, UBYTE index)
{
    char name[64];
    std::snprintf(name, sizeof(name), cRUVOptionCardStatus::kNameFormat, int(index) + 1);
    mStatus = std::make_unique<cRUVOptionCardStatus>(storage, this, name);
}

cNetObject* cRUVOptionCardDriver::GetNetObject()
{
    return mStatus.get();
}

void cRUVOptionCardDriver::SetRecallFilter(bool filter)
{
    if (mStatus != nullptr)
    {
        mStatus->SetRecallFilter(filter);
    }
}

void cRUVOptionCardDriver::SetConfigBits(UBYTE mask, UBYTE bits)
{
    {
        std::lock_guard<std::mutex> guard(mLock);
        mConfigByte = UBYTE((mConfigByte & ~mask) | (bits & mask));
    }
    mConfigPending.store(true);
}

void cRUVOptionCardDriver::SetRUVTXConnectionType(UBYTE type)
{
    SetConfigBits(0x03, type);
}

void cRUVOptionCardDriver::SetInterfaceMode(UBYTE mode)
{
    SetConfigBits(0x0C, UBYTE(mode << 2));
}

void cRUVOptionCardDriver::SetDefaultRXPort(bool on)
{
    SetConfigBits(kConfigDefaultRX, on ? kConfigDefaultRX : 0);
}

void cRUVOptionCardDriver::SetPLLEnabled(bool on)
{
    SetConfigBits(kConfigPLL, on ? kConfigPLL : 0);
}

void cRUVOptionCardDriver::SetTrelonEnabled(bool on)
{
    SetConfigBits(kConfigTrelon, on ? kConfigTrelon : 0);
}

void cRUVOptionCardDriver::SetEnableRedundant(bool on)
{
    SetConfigBits(kConfigRedundant, on ? kConfigRedundant : 0);
}

void cRUVOptionCardDriver::SetInputRouting(UBYTE routing)
{
    {
        std::lock_guard<std::mutex> guard(mLock);
        mInputRouting = routing;
    }
    mConfigPending.store(true);
}

void cRUVOptionCardDriver::SetMAC(const sRUVMAC& mac)
{
    {
        std::lock_guard<std::mutex> guard(mLock);
        mMAC = mac;
    }
    mMACPending.store(true);
    if (mStatus != nullptr)
    {
        mStatus->DistributeNewMAC(mac);
    }
}

sRUVCardStatus cRUVOptionCardDriver::GetRUVStatus()
{
    mStatusPending.store(true);
    std::lock_guard<std::mutex> guard(mLock);
    return mCardStatus;
}

UBYTE cRUVOptionCardDriver::GetConfigByte() const
{
    std::lock_guard<std::mutex> guard(mLock);
    return mConfigByte;
}

UBYTE cRUVOptionCardDriver::GetInputRouting() const
{
    std::lock_guard<std::mutex> guard(mLock);
    return mInputRouting;
}

sRUVMAC cRUVOptionCardDriver::GetMAC() const
{
    std::lock_guard<std::mutex> guard(mLock);
    return mMAC;
}

bool cRUVOptionCardDriver::HasPendingWork() const
{
    return mState != RUV_IDLE || mMACPending.load() || mConfigPending.load() || mStatusPending.load();
}

bool cRUVOptionCardDriver::StartNextRequest()
{
    if (mState != RUV_IDLE)
    {
        return true;
    }
    // A MAC sequence first, then a configuration write, then a status read; each is kept until served.
    if (mMACPending.exchange(false))
    {
        mState = RUV_WRITE_ENABLE;
    }
    else if (mConfigPending.load())
    {
        mState = RUV_WRITE_CONFIG;
    }
    else if (mStatusPending.load())
    {
        mState = RUV_READ_STATUS;
    }
    return mState != RUV_IDLE;
}

bool cRUVOptionCardDriver::USBSetup()
{
    mAwaitingReply = false;
    if (!StartNextRequest() || std::chrono::steady_clock::now() < mWaitUntil)
    {
        return false;
    }
    // A short write is traced; the sequence goes on as if it had been written, so it still ends with
    // the write-disable.
    WriteState();
    mAwaitingReply = true;
    return true;
}

bool cRUVOptionCardDriver::WriteState()
{
    UBYTE bytes[18] = {};
    UBYTE count = 0;
    UWORD transfer = SPI_WRITE_ONLY;
    const sRUVMAC mac = GetMAC();
    auto eeprom = [&bytes, &count](std::initializer_list<UBYTE> tail) {
        bytes[0] = 0x00;
        bytes[1] = kTargetMAC;
        bytes[2] = 0x00;
        count = 3;
        for (UBYTE value : tail)
        {
            bytes[count++] = value;
        }
    };
    switch (mState)
    {
    case RUV_READ_MAC:
        eeprom({0x03, 0, 0, 0, 0, 0, 0, 0, 0});
        transfer = SPI_READ_BACK;
        break;
    case RUV_WRITE_ENABLE:
    case RUV_WRITE_ENABLE_AGAIN:
        eeprom({0x06});
        break;
    case RUV_CLEAR_PROTECTION:
        eeprom({0x01, 0x00});
        break;
    case RUV_WRITE_MAC:
        eeprom({0x02, 0x00, 0x00, mac.mBytes[0], mac.mBytes[1], mac.mBytes[2], mac.mBytes[3], mac.mBytes[4],
                mac.mBytes[5]});
        break;
    case RUV_WRITE_DISABLE:
        eeprom({0x04});
        break;
    case RUV_WRITE_CONFIG:
    {
        mConfigPending.store(false);
        const UBYTE config[] = {0x00, kTargetConfig, 0x00, GetConfigByte(), GetInputRouting(),
                                mac.mBytes[3],  mac.mBytes[4], mac.mBytes[5]};
        std::memcpy(bytes, config, sizeof(config));
        count = sizeof(config);
        break;
    }
    case RUV_READ_STATUS:
        mStatusPending.store(false);
        bytes[0] = 0x00;
        bytes[1] = kTargetStatus;
        count = kStatusReadLength;
        transfer = SPI_READ_BACK;
        break;
    default:
        DEBUG_ERR_TRACE("Unhandled state, mSetupState = %d", int(mState));
        mState = RUV_IDLE;
        return false;
    }
    return WriteSPITransaction(mSlotNumber, transfer, bytes, count, "RUV option card");
}

void cRUVOptionCardDriver::USBReturn()
{
    if (!mAwaitingReply)
    {
        return;
    }
    mAwaitingReply = false;
    ReadStateReply();
    Advance();
}

void cRUVOptionCardDriver::ReadStateReply()
{
    if (mState == RUV_READ_MAC)
    {
        UBYTE reply[kMACReadLength] = {};
        if (!ReadSPIReply(reply, kMACReadLength))
        {
            return;
        }
        if (reply[9] == 0xFF && reply[10] == 0xFF && reply[11] == 0xFF)
        {
            DEBUG_ERR_TRACE("RUV MAC address not set");
        }
        std::lock_guard<std::mutex> guard(mLock);
        std::memcpy(mMAC.mBytes, &reply[6], 6);
        return;
    }
    if (mState == RUV_READ_STATUS)
    {
        UBYTE reply[kStatusReadLength] = {};
        if (!ReadSPIReply(reply, kStatusReadLength))
        {
            return;
        }
        std::lock_guard<std::mutex> guard(mLock);
        std::memcpy(mCardStatus.mStatus, &reply[4], 4);
        mCardStatus.mValue1 = BigEndian24(&reply[8]);
        mCardStatus.mValue2 = UWORD(reply[11] << 8 | reply[12]);
        mCardStatus.mValue3 = BigEndian24(&reply[13]);
        mFirmwareVersion = UWORD(reply[16] << 8 | reply[17]);
        mStatusReceived = true;
    }
}

void cRUVOptionCardDriver::Advance()
{
    const auto settle = std::chrono::steady_clock::now() + kEEPROMSettle;
    switch (mState)
    {
    case RUV_WRITE_ENABLE:
        mState = RUV_CLEAR_PROTECTION;
        break;
    case RUV_CLEAR_PROTECTION:
        mWaitUntil = settle;
        mState = RUV_WRITE_ENABLE_AGAIN;
        break;
    case RUV_WRITE_ENABLE_AGAIN:
        mState = RUV_WRITE_MAC;
        break;
    case RUV_WRITE_MAC:
        mWaitUntil = settle;
        mState = RUV_WRITE_DISABLE;
        break;
    case RUV_WRITE_DISABLE:
        mState = RUV_READ_MAC;
        break;
    case RUV_READ_MAC:
        mState = RUV_WRITE_CONFIG;
        break;
    case RUV_WRITE_CONFIG:
        mState = mStatusReceived ? RUV_IDLE : RUV_READ_STATUS;
        break;
    default:
        mState = RUV_IDLE;
        break;
    }
}

// ---------------------------------------------------------------- the status object

cRUVOptionCardStatus::cRUVOptionCardStatus(cNonVolatileStorageManager& storage, cRUVOptionCardDriver* driver,
                                           const char* name)
    : cNetObject(name, kNumberOfParameters, true, false), mDriver(driver)
{
    if (!mStored.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()))
    {
        mStored.Get<0>() = 0;
        mStored.Get<1>() = 1;
        mStored.Get<2>().Write(0);
        mStored.WriteGuards();
    }
    mDriver->SetDefaultRXPort(GetDefaultRXPort());
    mDriver->SetEnableRedundant(GetEnableRedundant());
    FlushInputRoutingToDriver();
}

cRUVOptionCardStatus::~cRUVOptionCardStatus()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

bool cRUVOptionCardStatus::IsUsableMAC(const sRUVMAC& mac)
{
    bool allZero = true;
    bool allFF = true;
    for (UBYTE byte : mac.mBytes)
    {
        allZero = allZero && byte == 0x00;
        allFF = allFF && byte == 0xFF;
    }
    const bool multicast = (mac.mBytes[0] & 0x01) != 0;
    return !allZero && !allFF && !multicast;
}

void cRUVOptionCardStatus::SetDefaultRXPort(UBYTE on)
{
    mStored.Get<0>() = BoolToUBYTE(on != 0);
    mChanged = true;
    mDriver->SetDefaultRXPort(on != 0);
}

void cRUVOptionCardStatus::SetEnableRedundant(UBYTE on)
{
    mStored.Get<1>() = BoolToUBYTE(on != 0);
    mChanged = true;
    mDriver->SetEnableRedundant(on != 0);
}

bool cRUVOptionCardStatus::SetInputRoutingMode(SLONG mode)
{
    if (mode < 0 || mode > 1)
    {
        DEBUG_ERR_TRACE("Invalid Input Routing Mode: %d", int(mode));
        return false;
    }
    mStored.Get<2>().Write(mode);
    mChanged = true;
    FlushInputRoutingToDriver();
    return true;
}

void cRUVOptionCardStatus::FlushInputRoutingToDriver()
{
    const SLONG mode = GetInputRoutingMode();
    if (mode != 0 && mode != 1)
    {
        DEBUG_ERR_TRACE("Invalid Input Routing Mode: %d", int(mode));
        return;
    }
    mDriver->SetInputRouting(mode == 1 ? kRoutingFromLink2 : 0x00);
}

bool cRUVOptionCardStatus::SetMAC(const sRUVMAC& mac)
{
    char text[64];
    FormatMAC(mac, text, sizeof(text));
    if (!IsUsableMAC(mac))
    {
        DEBUG_ERR_TRACE("%s: MAC address %s refused: multicast, all zero or all FF", GetName(), text);
        return false;
    }
    char event[128];
    std::snprintf(event, sizeof(event), "%s: MAC address set to %s", GetName(), text);
    if (cEventLoggerInterface* logger = cEventLoggerInterface::Instance())
    {
        logger->EventLoggerReportEvent(event);
    }
    mDriver->SetMAC(mac);
    return true;
}

void cRUVOptionCardStatus::DistributeNewMAC(const sRUVMAC& mac)
{
    mOutgoing.mConnectionId = 0xFFFF;
    mOutgoing.mSource = GetHandle();
    mOutgoing.mMethod = PARAM_MAC;
    mOutgoing.SetLength(0);
    mOutgoing.AppendDataBufferUBYTES(mac.mBytes, 6);
    InformOtherObjects(mOutgoing);
}

void cRUVOptionCardStatus::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod >= PARAMETER_BASE && message.mMethod < PARAMETER_BASE + kNumberOfParameters)
    {
        HandleParameter(message);
        return;
    }
    if (!TakeCardSceneMethod(*this, message, mRecallFilter, mTrackingChanges, mChanged))
    {
        cNetObject::EntrypointMessage(message);
    }
}

void cRUVOptionCardStatus::HandleParameter(cJVNetMessage& message)
{
    const UWORD needed = message.mMethod == PARAM_MAC ? 6 : (message.mMethod == PARAM_CARD_STATUS ? 0 : 1);
    if (!cAudioDriver::HasPayload(message, needed, GetName()))
    {
        return;
    }
    switch (message.mMethod)
    {
    case PARAM_DEFAULT_RX_PORT:
        SetDefaultRXPort(message.GetDataBufferUBYTE(0));
        break;
    case PARAM_MAC:
    {
        sRUVMAC mac;
        std::memcpy(mac.mBytes, message.GetDataBuffer(), 6);
        if (!SetMAC(mac))
        {
            return;
        }
        break;
    }
    case PARAM_REDUNDANT:
        SetEnableRedundant(message.GetDataBufferUBYTE(0));
        break;
    case PARAM_INPUT_ROUTING_MODE:
        SetInputRoutingMode(message.GetDataBufferUBYTE(0));
        break;
    default:
        break;
    }
    InformOtherObjects(message);
}

void cRUVOptionCardStatus::AppendStatus(cJVNetMessage& message) const
{
    message.SetLength(0);
    message.AppendDataBufferUBYTE(RUV_OPTION_CARD_STATUS_VERSION1);
    message.AppendDataBufferUBYTE(BoolToUBYTE(GetDefaultRXPort()));
    message.AppendDataBufferUBYTE(BoolToUBYTE(GetEnableRedundant()));
    message.AppendDataBufferUBYTE(BoolToUBYTE(GetInputRoutingMode() != 0));
}

void cRUVOptionCardStatus::AnswerStatus(const cJVNetMessage& request)
{
    cJVNetMessage reply;
    reply.mConnectionId = request.mConnectionId;
    reply.mDestination = request.mSource;
    reply.mSource = GetHandle();
    reply.mMethod = M_REPLY_OK;
    AppendStatus(reply);
    SyscallSendMessage(reply);
}

void cRUVOptionCardStatus::SetStatus(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, kStatusLength, GetName()))
    {
        return;
    }
    if (message.GetDataBufferUBYTE(0) != RUV_OPTION_CARD_STATUS_VERSION1)
    {
        DEBUG_ERR_TRACE("Mismatched version numbers");
        return;
    }
    const bool defaultRX = UBYTEToBool(message.GetDataBufferUBYTE(1));
    const bool redundant = UBYTEToBool(message.GetDataBufferUBYTE(2));
    SetDefaultRXPort(BoolToUBYTE(defaultRX));
    InformParameterUBYTE(PARAM_DEFAULT_RX_PORT, BoolToUBYTE(defaultRX));
    SetEnableRedundant(BoolToUBYTE(redundant));
    InformParameterUBYTE(PARAM_REDUNDANT, BoolToUBYTE(redundant));
    // A mode the driver cannot take is neither stored nor reported.
    if (SetInputRoutingMode(message.GetDataBufferUBYTE(3)))
    {
        InformParameterUBYTE(PARAM_INPUT_ROUTING_MODE, UBYTE(GetInputRoutingMode()));
    }
    mChanged = true;
}

void cRUVOptionCardStatus::SendCardStatus()
{
    const sRUVCardStatus status = mDriver->GetRUVStatus();
    mOutgoing.mConnectionId = 0xFFFF;
    mOutgoing.mSource = GetHandle();
    mOutgoing.mMethod = PARAM_CARD_STATUS;
    mOutgoing.SetLength(0);
    mOutgoing.AppendDataBufferUBYTE(RUV_OPTION_CARD_STATUS_VERSION1);
    mOutgoing.AppendDataBufferUBYTES(status.mStatus, 4);
    mOutgoing.AppendDataBufferULONG(status.mValue1);
    mOutgoing.AppendDataBufferUWORD(status.mValue2);
    mOutgoing.AppendDataBufferULONG(status.mValue3);
    InformOtherObjects(mOutgoing);
}

void cRUVOptionCardStatus::ActionTick()
{
    if (mTickCounter == RUV_STATUS_ACTION_TICK_DIVIDER)
    {
        mTickCounter = 0;
        SendCardStatus();
    }
    ++mTickCounter;
}

void cRUVOptionCardStatus::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                           UWORD sourceMethod)
{
    cJVNetMessage answer;
    answer.mConnectionId = connectionId;
    answer.mDestination = handle;
    answer.mSource = GetHandle();
    answer.mMethod = destinationMethod;
    switch (sourceMethod)
    {
    case PARAM_DEFAULT_RX_PORT:
        answer.AppendDataBufferUBYTE(BoolToUBYTE(GetDefaultRXPort()));
        break;
    case PARAM_MAC:
        answer.AppendDataBufferUBYTES(mDriver->GetMAC().mBytes, 6);
        break;
    case PARAM_REDUNDANT:
        answer.AppendDataBufferUBYTE(BoolToUBYTE(GetEnableRedundant()));
        break;
    case PARAM_INPUT_ROUTING_MODE:
        answer.AppendDataBufferUBYTE(UBYTE(GetInputRoutingMode()));
        break;
    default:
        DEBUG_ERR_TRACE("No matching method at this level.");
        return;
    }
    SyscallSendMessage(answer);
}
