#include "Common/PortBPlusGigaRUV.h"

#include "Common/RUVOptionCard.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>
#include <cstring>

namespace
{
constexpr UBYTE kPortBGigaRUVIdentifier = 51;
constexpr ULONGLONG kKeptBits = 0xFFFF000000000000ull;
constexpr UBYTE kNVMRead = 0x03;
constexpr UBYTE kNVMWriteEnable = 0x06;
constexpr UBYTE kNVMWrite = 0x02;
constexpr UBYTE kNVMWriteDisable = 0x04;

// The six octets of the field, last octet first, as the card's memory holds them.
void LastOctetFirst(ULONGLONG field, UBYTE (&bytes)[6])
{
    for (int i = 0; i < 6; ++i)
    {
        bytes[i] = UBYTE(field >> (8 * i));
    }
}

void FormatMAC(const cMacAddress& mac, char* text, size_t size)
{
    const UBYTE* m = mac.mOctets;
    std::snprintf(text, size, "%02X:%02X:%02X:%02X:%02X:%02X", m[0], m[1], m[2], m[3], m[4], m[5]);
}
} // namespace

cPortBPlusGigaRUV::cPortBPlusGigaRUV(cUSBManager* usb, UBYTE programmingDevice, UBYTE cardDevice, UBYTE portIndex,
                                     const char* statusName)
    : cOptionCardDriverBase(usb, cardDevice), cGigaRUVBase(statusName, true), mProgrammingDevice(programmingDevice),
      mPortIndex(portIndex)
{
    AddDriver(kUSBAddress, kKickPeriod, eUSBDriverIdentifier(kPortBGigaRUVIdentifier));
}

cPortBPlusGigaRUV::~cPortBPlusGigaRUV()
{
    mMACObject.reset();
    mStatus.reset();
    RemoveDriver();
}

void cPortBPlusGigaRUV::CreateNetObjects(cNonVolatileStorageManager&, UBYTE index)
{
    char name[96];
    std::snprintf(name, sizeof(name), kMACNameFormat, int(index) + 1);
    mMACObject = std::make_unique<cPortBGigaRUVMACAddressNetObject>(name, this);
}

bool cPortBPlusGigaRUV::IsExternalSPITransactionAllowed()
{
    return (mSetupState == GIGA_POLL_RX || mSetupState == GIGA_POLL_STATUS) && !mMACStorePending.load() &&
           mAppliedTxFormat.load() == GIGA_RUV_TX_FORMAT_2;
}

void cPortBPlusGigaRUV::ReceivedTxFormatChanged(eGigaRUVTxFormat format)
{
    mRequestedTxFormat.store(format);
    mTxFormatChangePending.store(true);
}

void cPortBPlusGigaRUV::StoreMacAddress(const cMacAddress& mac)
{
    ULONGLONG field = mMacAddress.load() & kKeptBits;
    for (int i = 0; i < 6; ++i)
    {
        field |= ULONGLONG(mac.mOctets[i]) << (8 * (5 - i));
    }
    mMacAddress.store(field);
    mMACStorePending.store(true);
}

cMacAddress cPortBPlusGigaRUV::MacOctets() const
{
    cMacAddress mac;
    const ULONGLONG field = mMacAddress.load();
    for (int i = 0; i < 6; ++i)
    {
        mac.mOctets[i] = UBYTE(field >> (8 * (5 - i)));
    }
    return mac;
}

// ---------------------------------------------------------------- transactions

bool cPortBPlusGigaRUV::ProgRegSPITransaction(UBYTE value)
{
    return WriteSPITransaction(mProgrammingDevice, SPI_WRITE, &value, 1, "ProgRegSPITransaction");
}

bool cPortBPlusGigaRUV::ReadMACSPITransactionTx()
{
    const UBYTE bytes[kMACReadLength] = {kNVMRead};
    return PortBSPI::Write(mDeviceFile, mSlotNumber, SPI_READ_BACK, bytes, kMACReadLength, "ReadMACSPITransactionTx");
}

void cPortBPlusGigaRUV::ReadMACSPITransactionRx()
{
    UBYTE reply[kMACReadLength] = {};
    if (!PortBSPI::Read(mDeviceFile, reply, kMACReadLength, "ReadMACSPITransactionRx"))
    {
        return;
    }
    if (reply[6] == 0xFF && reply[7] == 0xFF && reply[8] == 0xFF)
    {
        DEBUG_ERR_TRACE("RUV MAC address not set");
    }
    ULONGLONG field = mMacAddress.load() & kKeptBits;
    for (int i = 0; i < 6; ++i)
    {
        field |= ULONGLONG(reply[3 + i]) << (8 * i);
    }
    mMacAddress.store(field);
}

bool cPortBPlusGigaRUV::EnableWritesToNVM()
{
    const UBYTE bytes[] = {kNVMWriteEnable};
    return PortBSPI::Write(mDeviceFile, mSlotNumber, SPI_WRITE_ONLY, bytes, 1, "EnableWritesToNVM");
}

bool cPortBPlusGigaRUV::WriteMACAddress()
{
    UBYTE bytes[kMACReadLength] = {kNVMWrite, 0x00, 0x00};
    UBYTE octets[6];
    LastOctetFirst(mMacAddress.load(), octets);
    std::memcpy(&bytes[3], octets, sizeof(octets));
    return PortBSPI::Write(mDeviceFile, mSlotNumber, SPI_WRITE_ONLY, bytes, kMACReadLength, "WriteMACAddress");
}

bool cPortBPlusGigaRUV::DisableWritesToNVM()
{
    const UBYTE bytes[] = {kNVMWriteDisable};
    return PortBSPI::Write(mDeviceFile, mSlotNumber, SPI_WRITE_ONLY, bytes, 1, "DisableWritesToNVM");
}

// ---------------------------------------------------------------- the cycle

bool cPortBPlusGigaRUV::USBSetup()
{
    mAwaitingReply = false;
    if (std::chrono::steady_clock::now() < mWaitUntil)
    {
        return false;
    }
    if (mSetupState == GIGA_IDLE || mSetupState == GIGA_POLL_RX)
    {
        if (!GetKick())
        {
            return false;
        }
        ClearKick();
        // The set-up begins on the first kick after the programming register has been written.
        if (mSetupState == GIGA_IDLE)
        {
            mSetupState = GIGA_SETUP_BEGIN;
        }
    }
    // A short write is traced and the sequence goes on as if it had been written, so a MAC store
    // always ends with the write-disable.
    if (!WriteState())
    {
        return false;
    }
    mAwaitingReply = true;
    return true;
}

bool cPortBPlusGigaRUV::WriteState()
{
    switch (mSetupState)
    {
    case GIGA_START:
    case GIGA_PROG_3F:
    case GIGA_STORE_PROG_3F:
        ProgRegSPITransaction(0x3F);
        return true;
    case GIGA_SETUP_BEGIN:
    case GIGA_STORE_PROG_7F:
        ProgRegSPITransaction(0x7F);
        return true;
    case GIGA_READ_MAC:
        ReadMACSPITransactionTx();
        return true;
    case GIGA_PROG_BF:
        ProgRegSPITransaction(0xBF);
        return true;
    case GIGA_HEADERS:
        SetEthernetHeaders(mDeviceFile, mSlotNumber, MacOctets());
        return true;
    case GIGA_TX_PAD:
        SetTX_PAD_0(mDeviceFile, mSlotNumber, UBYTE(mPortIndex + 1));
        return true;
    case GIGA_POLL_RX:
        GetRxRegistersTx(mDeviceFile, mSlotNumber);
        return true;
    case GIGA_POLL_STATUS:
        ReadClkCtrlTx(mDeviceFile, mSlotNumber);
        GetMiscRegistersTx(mDeviceFile, mSlotNumber);
        return true;
    case GIGA_NVM_ENABLE:
        EnableWritesToNVM();
        return true;
    case GIGA_NVM_WRITE:
        WriteMACAddress();
        return true;
    case GIGA_NVM_DISABLE:
        DisableWritesToNVM();
        return true;
    case GIGA_TX_FORMAT:
        SetTxFormat(mDeviceFile, mSlotNumber, mRequestedTxFormat.load());
        return true;
    default:
        DEBUG_ERR_TRACE("Unhandled state, mSetupState = %d", int(mSetupState));
        return false;
    }
}

void cPortBPlusGigaRUV::USBReturn()
{
    if (!mAwaitingReply)
    {
        return;
    }
    mAwaitingReply = false;
    TakeReply();
}

void cPortBPlusGigaRUV::TakeReply()
{
    const auto settle = std::chrono::steady_clock::now() + kNVMSettle;
    switch (mSetupState)
    {
    case GIGA_READ_MAC:
        ReadMACSPITransactionRx();
        break;
    case GIGA_POLL_RX:
        GetRxRegistersRx(mDeviceFile);
        break;
    case GIGA_POLL_STATUS:
        ReadClkCtrlRx(mDeviceFile);
        GetMiscRegistersRx(mDeviceFile);
        AfterStatusPoll();
        return;
    case GIGA_NVM_ENABLE:
    case GIGA_NVM_WRITE:
        mWaitUntil = settle;
        break;
    case GIGA_TX_FORMAT:
    {
        // A request that came meanwhile is applied on the next pass.
        if (!mTxFormatChangePending.load())
        {
            mAppliedTxFormat.store(mRequestedTxFormat.load());
        }
        mSetupState = GIGA_POLL_STATUS;
        return;
    }
    default:
        break;
    }
    static constexpr eSetupState kNext[] = {
        GIGA_IDLE,         GIGA_IDLE,     GIGA_READ_MAC,      GIGA_PROG_3F,       GIGA_PROG_BF,
        GIGA_HEADERS,      GIGA_TX_PAD,   GIGA_POLL_RX,       GIGA_POLL_STATUS,   GIGA_POLL_STATUS,
        GIGA_STORE_PROG_7F, GIGA_NVM_ENABLE, GIGA_NVM_WRITE, GIGA_NVM_DISABLE, GIGA_READ_MAC,
    };
    if (mSetupState >= 0 && mSetupState < SLONG(sizeof(kNext) / sizeof(kNext[0])))
    {
        mSetupState = kNext[mSetupState];
    }
}

void cPortBPlusGigaRUV::AfterStatusPoll()
{
    if (mMACStorePending.exchange(false))
    {
        mSetupState = GIGA_STORE_PROG_3F;
    }
    else if (mTxFormatChangePending.exchange(false))
    {
        mSetupState = GIGA_TX_FORMAT;
    }
    else
    {
        mSetupState = GIGA_POLL_RX;
    }
}

// ---------------------------------------------------------------- the MAC object

cPortBGigaRUVMACAddressNetObject::cPortBGigaRUVMACAddressNetObject(const char* name, cPortBPlusGigaRUV* card)
    : cNetObject(name, 1, false, false), mCard(card)
{
}

cPortBGigaRUVMACAddressNetObject::~cPortBGigaRUVMACAddressNetObject()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cPortBGigaRUVMACAddressNetObject::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod != PARAMETER_BASE)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (!cAudioDriver::HasPayload(message, 6, GetName()))
    {
        return;
    }
    cMacAddress mac;
    std::memcpy(mac.mOctets, message.GetDataBuffer(), 6);
    char text[32];
    FormatMAC(mac, text, sizeof(text));
    sRUVMAC asRUV;
    std::memcpy(asRUV.mBytes, mac.mOctets, 6);
    // The same addresses are refused as on the slot RUV card: they would not reach the card's peers.
    if (!cRUVOptionCardStatus::IsUsableMAC(asRUV))
    {
        DEBUG_ERR_TRACE("%s: MAC address %s refused: multicast, all zero or all FF", GetName(), text);
        return;
    }
    char event[160];
    std::snprintf(event, sizeof(event), "%s: MAC address set to %s", GetName(), text);
    if (cEventLoggerInterface* logger = cEventLoggerInterface::Instance())
    {
        logger->EventLoggerReportEvent(event);
    }
    mCard->StoreMacAddress(mac);
}

void cPortBGigaRUVMACAddressNetObject::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                                       UWORD sourceMethod)
{
    if (sourceMethod != PARAMETER_BASE)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    UBYTE octets[6];
    LastOctetFirst(mCard->GetMacAddress(), octets);
    cJVNetMessage answer;
    answer.mConnectionId = connectionId;
    answer.mDestination = handle;
    answer.mSource = GetHandle();
    answer.mMethod = destinationMethod;
    answer.AppendDataBufferUBYTES(octets, 6);
    SyscallSendMessage(answer);
}
