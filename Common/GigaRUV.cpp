/*
 * Frames register reads and writes for the card as SPI transactions, and later collects the
 * read-backs from the same kind of FILE stream. A read comes in two halves: a Tx method sends the
 * request, then the matching Rx method reads the whole reply and stores the decoded bytes in the
 * base's atomics. The clock-control byte also steers how the receive registers are decoded, so the
 * order of those two replies matters. The status object compares the atomics with what it last
 * published and sends only differences, while messages from the network come back in through
 * virtual callbacks on the base.
 */
#include "Common/GigaRUV.h"

#include "Common/OptionCardDriverBase.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <cerrno>
#include <cstring>

namespace
{
constexpr UBYTE kGigaRUVIdentifier = 44;
constexpr UBYTE kAccessSingleWrite = 1;
constexpr UBYTE kAccessBlockRead = 2;
constexpr UBYTE kAccessBlockWrite = 3;
constexpr UBYTE kRegisterBytesOffset = 4;
constexpr UBYTE kHighestLinkRegister = 5;
constexpr UBYTE kBothLinksDown = 0x03;

// The transaction is four header bytes plus count filler bytes, and the reply has the same length,
// with register data starting at offset 4. The count goes out less one and the address low byte
// first: 14 registers from 0x0200 send 2, 13, 0x00, 0x02 and then 14 zeros. count must be at least
// 1, and count + 4 must fit kMaximumSPIBytes.
bool BlockRead(FILE* file, UBYTE device, UWORD address, UBYTE count, const char* operation)
{
    UBYTE bytes[cOptionCardDriverBase::kMaximumSPIBytes] = {};
    bytes[0] = kAccessBlockRead;
    bytes[1] = UBYTE(count - 1);
    bytes[2] = UBYTE(address);
    bytes[3] = UBYTE(address >> 8);
    return PortBSPI::Write(file, device, cOptionCardDriverBase::SPI_READ_BACK, bytes, UBYTE(count + 4), operation);
}

bool SingleWrite(FILE* file, UBYTE device, UWORD address, UBYTE value, const char* operation)
{
    const UBYTE bytes[] = {kAccessSingleWrite, UBYTE(address), UBYTE(address >> 8), value};
    return PortBSPI::Write(file, device, cOptionCardDriverBase::SPI_WRITE_ONLY, bytes, sizeof(bytes), operation);
}
} // namespace

bool PortBSPI::Read(FILE* file, UBYTE* bytes, UBYTE count, const char* operation)
{
    if (file == nullptr)
    {
        return false;
    }
    const size_t read = std::fread(bytes, 1, count, file);
    if (read != count)
    {
        DEBUG_ERR_TRACE("%s: the card answered %d of %d bytes", operation, int(read), int(count));
        // Clears the end-of-file or error flag left by the short read, so it does not carry over
        // to the next read on this stream.
        std::clearerr(file);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- the RUV base

cGigaRUVBase::cGigaRUVBase(const char* statusName, bool formatDetection)
    : mFormatDetection(formatDetection), mStatus(std::make_unique<cGigaRUVStatus>(statusName, this))
{
}

// Defined here, where cGigaRUVStatus is a complete type, as unique_ptr needs for deleting it.
cGigaRUVBase::~cGigaRUVBase() = default;

void cGigaRUVBase::BuildEthernetHeader(const cMacAddress& mac, UBYTE (&header)[kEthernetHeaderLength])
{
    // The address octets run backwards within each four-byte group. For 01:02:03:04:05:06, bytes
    // 12 to 19 become 02 01 FF FF 06 05 04 03.
    const UBYTE* m = mac.mOctets;
    const UBYTE bytes[kEthernetHeaderLength] = {0x55, 0x55, 0x55, 0x55, 0xD5, 0x55, 0x55, 0x55, 0xFF, 0xFF,
                                                0xFF, 0xFF, m[1], m[0], 0xFF, 0xFF, m[5], m[4], m[3], m[2],
                                                0x00, 0x00, 0xE1, 0x00, 0x00, 0x00, 0x00, 0x00};
    std::memcpy(header, bytes, sizeof(bytes));
}

bool cGigaRUVBase::SetEthernetHeaders(FILE* file, UBYTE device, const cMacAddress& mac)
{
    // A block write carries the same header as a block read: length less one (27), then address
    // 0x0300 low byte first. The template follows from byte 4.
    UBYTE bytes[4 + kEthernetHeaderLength] = {kAccessBlockWrite, kEthernetHeaderLength - 1, 0x00, 0x03};
    UBYTE header[kEthernetHeaderLength];
    BuildEthernetHeader(mac, header);
    std::memcpy(&bytes[4], header, sizeof(header));
    return PortBSPI::Write(file, device, cOptionCardDriverBase::SPI_WRITE_ONLY, bytes, sizeof(bytes),
                           "SetEthernetHeaders");
}

bool cGigaRUVBase::GetRxRegistersTx(FILE* file, UBYTE device)
{
    return BlockRead(file, device, 0x0200, kRxRegistersReplyLength - kRegisterBytesOffset, "GetRxRegistersTx");
}

bool cGigaRUVBase::ReadClkCtrlTx(FILE* file, UBYTE device)
{
    return BlockRead(file, device, 0x0702, kClkCtrlReplyLength - kRegisterBytesOffset, "ReadClkCtrlTx");
}

bool cGigaRUVBase::GetMiscRegistersTx(FILE* file, UBYTE device)
{
    return BlockRead(file, device, 0x0800, kMiscRegistersReplyLength - kRegisterBytesOffset, "GetMiscRegistersTx");
}

bool cGigaRUVBase::ResetRx(FILE* file, UBYTE device)
{
    return SingleWrite(file, device, 0x0202, 0x01, "ResetRx");
}

bool cGigaRUVBase::SetTX_PAD_0(FILE* file, UBYTE device, UBYTE value)
{
    return SingleWrite(file, device, 0x0107, value, "SetTX_PAD_0");
}

bool cGigaRUVBase::SetTxFormat(FILE* file, UBYTE device, eGigaRUVTxFormat format)
{
    return SingleWrite(file, device, 0x0106, UBYTE(format), "SetTxFormat");
}

void cGigaRUVBase::GetRxRegistersRx(FILE* file)
{
    UBYTE reply[kRxRegistersReplyLength] = {};
    if (PortBSPI::Read(file, reply, kRxRegistersReplyLength, "GetRxRegistersRx"))
    {
        TakeRxRegisters(reply);
    }
}

void cGigaRUVBase::TakeRxRegisters(const UBYTE (&reply)[kRxRegistersReplyLength])
{
    // Register data starts at reply[4], so reply[13] is register 0x0209 and reply[14] is 0x020A.
    // Without format detection the format is 1 whatever the card answers.
    const eGigaRUVTxFormat format =
        (!mFormatDetection || reply[13] == 1) ? GIGA_RUV_TX_FORMAT_1 : GIGA_RUV_TX_FORMAT_2;
    if (format != mTxFormat.load())
    {
        mTxFormat.store(format);
        ReceivedTxFormatChanged(format);
    }
    SLONG linkState = 0;
    // A set bit means that link is down. mClkCtrl starts as 0xFF, so until ReadClkCtrlRx has
    // stored a first reply this branch is taken and the link state is 0.
    if ((mClkCtrl.load() & kBothLinksDown) == kBothLinksDown)
    {
        mTxFormat.store(GIGA_RUV_TX_FORMAT_1);
        ReceivedTxFormatChanged(GIGA_RUV_TX_FORMAT_1);
    }
    else if (reply[14] > kHighestLinkRegister)
    {
        // An out-of-range link register leaves the previous link state standing, though the format
        // above has already been taken.
        return;
    }
    else
    {
        // Registers 0 to 5 become states 1 to 6, which keeps 0 for both links down.
        linkState = SLONG(reply[14]) + 1;
    }
    if (linkState != mLinkState.load())
    {
        // Stored before the callback, so an override that calls GetLinkState sees the new value.
        mLinkState.store(linkState);
        ReceivedLinkStateChanged(linkState);
    }
}

void cGigaRUVBase::ReadClkCtrlRx(FILE* file)
{
    UBYTE reply[kClkCtrlReplyLength] = {};
    if (PortBSPI::Read(file, reply, kClkCtrlReplyLength, "ReadClkCtrlRx"))
    {
        mClkCtrl.store(reply[4]);
    }
}

void cGigaRUVBase::GetMiscRegistersRx(FILE* file)
{
    UBYTE reply[kMiscRegistersReplyLength] = {};
    if (PortBSPI::Read(file, reply, kMiscRegistersReplyLength, "GetMiscRegistersRx"))
    {
        mStatusRegister.store(reply[5]);
    }
}

// ---------------------------------------------------------------- the status object

cGigaRUVStatus::cGigaRUVStatus(const char* name, cGigaRUVBase* base)
    : cNetObject(name, kNumberOfParameters, true, false), mBase(base)
{
    // Starts from the base's present values, so the first tick sends nothing unless something has
    // changed. This reads the base while it is still being constructed, which works because
    // mStatus is declared after the atomics.
    for (UBYTE parameter = 0; parameter < kNumberOfParameters; ++parameter)
    {
        mPublished[parameter] = Current(parameter);
    }
}

cGigaRUVStatus::~cGigaRUVStatus()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

// The link flags invert the clock-control bits: 0x02 gives link 0 up and link 1 down. The status
// bits are the top two of the register, so 0xC0 gives 3.
UBYTE cGigaRUVStatus::Current(UBYTE parameter) const
{
    switch (parameter)
    {
    case 0:
        return BoolToUBYTE((mBase->GetClkCtrl() & 0x01) == 0);
    case 1:
        return BoolToUBYTE((mBase->GetClkCtrl() & 0x02) == 0);
    case 2:
        return UBYTE(mBase->GetStatusRegister() >> 6);
    case 3:
        return UBYTE(mBase->GetLinkState());
    default:
        return UBYTE(mBase->GetTxFormat());
    }
}

void cGigaRUVStatus::ActionTick()
{
    // Transmit format goes out before link state, so a listener reacting to a new link state has
    // already been sent the format that goes with it.
    static constexpr UBYTE kOrder[kNumberOfParameters] = {0, 1, 2, 4, 3};
    for (UBYTE parameter : kOrder)
    {
        const UBYTE value = Current(parameter);
        if (value != mPublished[parameter])
        {
            mPublished[parameter] = value;
            InformParameterUBYTE(UWORD(PARAMETER_BASE + parameter), value);
        }
    }
}

void cGigaRUVStatus::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod >= PARAMETER_BASE && message.mMethod < PARAMETER_BASE + kNumberOfParameters)
    {
        if (cAudioDriver::HasPayload(message, 1, GetName()))
        {
            HandleParameter(message);
        }
        // A parameter message ends here even when its payload is refused; the base class never
        // sees it.
        return;
    }
    cNetObject::EntrypointMessage(message);
}

// A received value goes into mPublished and the callback, not into the base's atomics. If the base
// still holds something else at the next ActionTick, that value is published over it.
void cGigaRUVStatus::HandleParameter(const cJVNetMessage& message)
{
    const UBYTE parameter = UBYTE(message.mMethod - PARAMETER_BASE);
    UBYTE value = message.GetDataBufferUBYTE(0);
    switch (message.mMethod)
    {
    case PARAM_LINK_0_UP:
    case PARAM_LINK_1_UP:
        // Reduced to 0 or 1 first, since mPublished holds the flags in that form. Unlike the link
        // state and format, an unchanged flag is not passed on to the other objects.
        value = BoolToUBYTE(UBYTEToBool(value));
        if (value != mPublished[parameter])
        {
            mPublished[parameter] = value;
            InformOtherObjects(message);
        }
        return;
    case PARAM_LINK_STATE:
        if (value != mPublished[parameter])
        {
            mPublished[parameter] = value;
            mBase->ReceivedLinkStateChanged(value);
        }
        break;
    case PARAM_TX_FORMAT:
        // Only the two formats the link knows reach the card.
        if (value != GIGA_RUV_TX_FORMAT_1 && value != GIGA_RUV_TX_FORMAT_2)
        {
            DEBUG_ERR_TRACE("%s: transmit format %d refused", GetName(), int(value));
            return;
        }
        if (value != mPublished[parameter])
        {
            mPublished[parameter] = value;
            mBase->ReceivedTxFormatChanged(eGigaRUVTxFormat(value));
        }
        break;
    default:
        // The status bits come from the card only.
        return;
    }
    InformOtherObjects(message);
}

void cGigaRUVStatus::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    if (sourceMethod < PARAMETER_BASE || sourceMethod >= PARAMETER_BASE + kNumberOfParameters)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    // Sends the last published value rather than a fresh sample, so a newcomer agrees with what
    // the others were told.
    SendUBYTE(connectionId, handle, destinationMethod, mPublished[sourceMethod - PARAMETER_BASE]);
}

// ---------------------------------------------------------------- the plain driver

cGigaRUVDriver::cGigaRUVDriver(cUSBManager* usb, UBYTE device, ULONGLONG macAddress, const char* statusName)
    : cUSBDriverBase(usb), cGigaRUVBase(statusName, false), mDevice(device), mMacAddress(macAddress)
{
    AddDriver(kUSBAddress, 25, eUSBDriverIdentifier(kGigaRUVIdentifier));
}

cGigaRUVDriver::~cGigaRUVDriver()
{
    // Leaves the USB manager in the destructor body, before the members and bases are torn down.
    RemoveDriver();
}
