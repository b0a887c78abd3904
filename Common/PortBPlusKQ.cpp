#include "Common/PortBPlusKQ.h"

#include "Common/CardSceneMethods.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>
#include <cstring>

namespace
{
constexpr UBYTE kMACReadLength = 9;
constexpr ULONGLONG kMACMask = 0x0000FFFFFFFFFFFFull;
} // namespace

// ---------------------------------------------------------------- the card

cPortBPlusKQ::cPortBPlusKQ(cUSBManager* usb, UBYTE programmingDevice, UBYTE cardDevice)
    : cOptionCardDriverBase(usb, cardDevice), mProgrammingDevice(programmingDevice)
{
    AddDriver(kUSBAddress, kKickInterval, USB_DRIVER_PORT_B_PLUS_KQ);
}

cPortBPlusKQ::~cPortBPlusKQ()
{
    mNetObject.reset();
    RemoveDriver();
}

void cPortBPlusKQ::CreateNetObjects(cNonVolatileStorageManager& storage, UBYTE index)
{
    char name[64];
    std::snprintf(name, sizeof(name), cPortBPlusKQNetObject::kNameFormat, int(index) + 1);
    mNetObject = std::make_unique<cPortBPlusKQNetObject>(storage, name, this);
}

void cPortBPlusKQ::SetRecallFilter(bool filter)
{
    if (mNetObject != nullptr)
    {
        mNetObject->SetRecallFilter(filter);
    }
}

bool cPortBPlusKQ::IsExternalSPITransactionAllowed()
{
    return mSetupState == kStateRunning && !mMacStorePending.load();
}

void cPortBPlusKQ::SetEnableRedundant(bool on)
{
    mRedundant.store(on);
    mRedundancyCountdown.store(kRedundancyCountdownStart);
    mRedundancyChangePending.store(true);
}

void cPortBPlusKQ::StoreMacAddress(const sRUVMAC& mac)
{
    {
        std::lock_guard<std::mutex> lock(mMacLock);
        ULONGLONG field = mMacAddress & ~kMACMask;
        for (UBYTE octet = 0; octet < 6; ++octet)
        {
            field |= ULONGLONG(mac.mBytes[octet]) << (8 * (5 - octet));
        }
        mMacAddress = field;
    }
    mMacStorePending.store(true);
}

ULONGLONG cPortBPlusKQ::GetMacAddress() const
{
    std::lock_guard<std::mutex> lock(mMacLock);
    return mMacAddress;
}

void cPortBPlusKQ::StartSetup()
{
    if (mSetupState == 1)
    {
        mSetupState = 2;
    }
}

bool cPortBPlusKQ::USBSetup()
{
    const bool answer = std::chrono::steady_clock::now() >= mWaitUntil && SetupStep();
    if (GetKick())
    {
        if (mRedundancyChangePending.load() && !mRedundant.load())
        {
            mRedundancyCountdown += kRedundancyCountdownStep;
        }
        ClearKick();
    }
    return answer;
}

bool cPortBPlusKQ::SetupStep()
{
    switch (mSetupState)
    {
    case 1:
        return false;
    case 3:
        // A short write is not repeated: the reply handling finds nothing to read.
        ReadMACSPITransactionTx();
        return true;
    case 9:
        EnableWritesToNVM();
        return true;
    case 10:
        WriteMACAddress();
        return true;
    case 11:
        DisableWritesToNVM();
        return true;
    case kStateRunning:
        return RunningStep();
    default:
        return mSetupState >= 0 && mSetupState < kStateRunning;
    }
}

bool cPortBPlusKQ::RunningStep()
{
    if (mMacStorePending.exchange(false))
    {
        mSetupState = 7;
        return false;
    }
    if (mRedundancyChangePending.load() &&
        (mRedundancyCountdown.load() > kRedundancyCountdownDone || mRedundant.load()))
    {
        mRedundancyChangePending.store(false);
        return true;
    }
    return false;
}

void cPortBPlusKQ::USBReturn()
{
    // The state each reply leads to; -1 where a state takes no reply.
    static constexpr SLONG kNext[] = {1, -1, 3, 4, 5, 6, 12, 8, 9, 10, 11, 3};
    if (mSetupState == kStateRunning)
    {
        return;
    }
    if (mSetupState < 0 || mSetupState > kStateRunning || kNext[mSetupState] < 0)
    {
        DEBUG_ERR_TRACE("Unhandled state, mSetupState = %d", int(mSetupState));
        return;
    }
    if (mSetupState == 3)
    {
        ReadMACSPITransactionRx();
    }
    if (mSetupState == 9 || mSetupState == 10)
    {
        mWaitUntil = std::chrono::steady_clock::now() + kNVMSettle;
    }
    mSetupState = kNext[mSetupState];
}

bool cPortBPlusKQ::ReadMACSPITransactionTx()
{
    UBYTE bytes[kMACReadLength] = {0x03};
    return WriteSPITransaction(mSlotNumber, SPI_READ_BACK, bytes, kMACReadLength, "ReadMACSPITransactionTx");
}

void cPortBPlusKQ::ReadMACSPITransactionRx()
{
    UBYTE bytes[kMACReadLength] = {};
    if (!ReadSPIReply(bytes, kMACReadLength))
    {
        return;
    }
    ULONGLONG field = 0;
    for (UBYTE octet = 0; octet < 6; ++octet)
    {
        field |= ULONGLONG(bytes[3 + octet]) << (8 * octet);
    }
    if (bytes[6] == 0xFF && bytes[7] == 0xFF && bytes[8] == 0xFF)
    {
        DEBUG_ERR_TRACE("PortBPlus KQ MAC address not set");
    }
    std::lock_guard<std::mutex> lock(mMacLock);
    mMacAddress = (mMacAddress & ~kMACMask) | field;
}

bool cPortBPlusKQ::EnableWritesToNVM()
{
    const UBYTE bytes[] = {0x06};
    return WriteSPITransaction(mSlotNumber, SPI_WRITE_ONLY, bytes, 1, "EnableWritesToNVM");
}

bool cPortBPlusKQ::WriteMACAddress()
{
    UBYTE bytes[kMACReadLength] = {0x02, 0x00, 0x00};
    const ULONGLONG mac = GetMacAddress();
    for (UBYTE octet = 0; octet < 6; ++octet)
    {
        bytes[3 + octet] = UBYTE(mac >> (8 * octet));
    }
    return WriteSPITransaction(mSlotNumber, SPI_WRITE_ONLY, bytes, kMACReadLength, "WriteMACAddress");
}

bool cPortBPlusKQ::DisableWritesToNVM()
{
    const UBYTE bytes[] = {0x04};
    return WriteSPITransaction(mSlotNumber, SPI_WRITE_ONLY, bytes, 1, "DisableWritesToNVM");
}

// ---------------------------------------------------------------- the net object

cPortBPlusKQNetObject::cPortBPlusKQNetObject(cNonVolatileStorageManager& storage, const char* name,
                                             cPortBPlusKQ* card)
    : cNetObject(name, kNumberOfParameters, false, false), mCard(card)
{
    if (!mStored.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()))
    {
        *mStored = 0;
        mStored.WriteGuards();
    }
    mCard->SetEnableRedundant(GetRedundant());
}

cPortBPlusKQNetObject::~cPortBPlusKQNetObject()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cPortBPlusKQNetObject::EntrypointMessage(cJVNetMessage& message)
{
    if (!TakeCardSceneMethod(*this, message, mRecallFilter, mTrackingChanges, mChanged))
    {
        HandleMessage(message);
    }
}

void cPortBPlusKQNetObject::HandleMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case PARAM_MAC:
        SetMAC(message);
        return;
    case PARAM_REDUNDANT:
        if (cAudioDriver::HasPayload(message, 1, GetName()))
        {
            StoreRedundant(UBYTEToBool(message.GetDataBufferUBYTE(0)));
            mChanged = true;
            InformOtherObjects(message);
        }
        return;
    default:
        cNetObject::EntrypointMessage(message);
        return;
    }
}

void cPortBPlusKQNetObject::SetMAC(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 6, GetName()))
    {
        return;
    }
    sRUVMAC mac;
    std::memcpy(mac.mBytes, message.GetDataBuffer(), 6);
    char text[32];
    std::snprintf(text, sizeof(text), "%02X:%02X:%02X:%02X:%02X:%02X", mac.mBytes[0], mac.mBytes[1], mac.mBytes[2],
                  mac.mBytes[3], mac.mBytes[4], mac.mBytes[5]);
    if (!cRUVOptionCardStatus::IsUsableMAC(mac))
    {
        DEBUG_ERR_TRACE("%s: MAC address %s refused: multicast, all zero or all FF", GetName(), text);
        return;
    }
    if (cEventLoggerInterface* logger = cEventLoggerInterface::Instance())
    {
        char event[128];
        std::snprintf(event, sizeof(event), "%s: MAC address set to %s", GetName(), text);
        logger->EventLoggerReportEvent(event);
    }
    mCard->StoreMacAddress(mac);
}

void cPortBPlusKQNetObject::StoreRedundant(bool on)
{
    *mStored = BoolToUBYTE(on);
    mCard->SetEnableRedundant(on);
}

void cPortBPlusKQNetObject::AnswerStatus(const cJVNetMessage& request)
{
    cJVNetMessage reply;
    reply.mConnectionId = request.mConnectionId;
    reply.mDestination = request.mSource;
    reply.mSource = GetHandle();
    reply.mMethod = M_REPLY_OK;
    reply.AppendDataBufferUBYTE(kStatusVersion);
    reply.AppendDataBufferUBYTE(BoolToUBYTE(GetRedundant()));
    SyscallSendMessage(reply);
}

void cPortBPlusKQNetObject::SetStatus(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, kStatusLength, GetName()))
    {
        return;
    }
    if (message.GetDataBufferUBYTE(0) != kStatusVersion)
    {
        DEBUG_ERR_TRACE("Mismatched version numbers: %d", int(message.GetDataBufferUBYTE(0)));
        return;
    }
    const bool on = UBYTEToBool(message.GetDataBufferUBYTE(1));
    StoreRedundant(on);
    InformParameterUBYTE(PARAM_REDUNDANT, BoolToUBYTE(on));
    mChanged = true;
}

void cPortBPlusKQNetObject::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                            UWORD sourceMethod)
{
    cJVNetMessage answer;
    answer.mConnectionId = connectionId;
    answer.mDestination = handle;
    answer.mSource = GetHandle();
    answer.mMethod = destinationMethod;
    switch (sourceMethod)
    {
    case PARAM_MAC:
    {
        const ULONGLONG mac = mCard->GetMacAddress();
        for (UBYTE octet = 0; octet < 6; ++octet)
        {
            answer.AppendDataBufferUBYTE(UBYTE(mac >> (8 * octet)));
        }
        break;
    }
    case PARAM_REDUNDANT:
        answer.AppendDataBufferUBYTE(BoolToUBYTE(GetRedundant()));
        break;
    default:
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    SyscallSendMessage(answer);
}
