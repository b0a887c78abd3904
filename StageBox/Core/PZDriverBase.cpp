/*
 * Runs the link as a state machine split in two: USBSetup starts at most one step per cycle, and
 * USBReturn takes the outcome and chooses what follows. Since a request and its reply are handled
 * in different calls, the section counters, mAwaitingStatus and the retry count carry the position
 * between them. The status poll detects link changes and sets a new protocol with a pending flag;
 * the end of the poll turns that flag into a protocol change, whose return moves the send and
 * receive addresses. Requests from the device manager wait in flags until normal traffic has a
 * gap.
 */
#include "StageBox/Core/PZDriverBase.h"

#include "JVNet/Core/Trace.h"
#include "StageBox/Core/AudioCoreDM.h"

#include <cerrno>
#include <cstring>

namespace
{
// Lengths count the whole request with its ten header bytes: 30 is 10 + 4 lead + 12 MAC + 4 tail,
// and the gigabit form has a tail two bytes longer.
constexpr UBYTE kKessrinHeadersLength = 30;
constexpr UBYTE kGigabitHeadersLength = 32;
constexpr UBYTE kRegisterWriteLength = 14;
constexpr UBYTE kPHYReadLength = 16;
constexpr UBYTE kLinkStatusAddressLength = 3;
constexpr UWORD kLinkStatusAddress = 0x0800;
constexpr UWORD kPHYValueAddress = 0x0404;
constexpr UBYTE kPHYValueLength = 2;
constexpr UBYTE kReadyBit = 0x08;
// Room for a status reply; ReadPendingReply refuses a longer one rather than overrun the buffer.
constexpr UBYTE kLargestReply = 16;

// The bus transfer header: length, transfer command, payload count, device, register 0x1C00 written.
void PutHeader(UBYTE* at, UBYTE length, UBYTE device)
{
    // The payload count leaves out these ten bytes, so a length of 14 announces 4. A length below
    // 10 would wrap round in the UBYTE.
    const UBYTE header[] = {0x00, length, 0x02, 0x00, 0x00, 0x00, UBYTE(length - 10), device, 0x1D, 0x00};
    std::memcpy(at, header, sizeof(header));
}
} // namespace

cPZDriverBase::cPZDriverBase(cUSBManager* usb, const char* netObjectName, cAudioCoreDM* audioCore,
                             cNonVolatileStorageManager& storage, ULONGLONG sourceMAC, UBYTE busDevice)
    : cKessrinDriverBase(usb, netObjectName, storage, busDevice), mAudioCore(audioCore), mSourceMAC(sourceMAC)
{
    // The link starts with the 100 Mb/s addresses; ReturnProtocolChange replaces them when the
    // protocol switches.
    mTransmitBufferAddress = kFastSendAddress;
    mReceiveStatusAddress = kFastReceiveAddress;
    GetDeviceManager()->SetAudioCore(audioCore);
}

cPZDriverBase::~cPZDriverBase()
{
    // Too late for a derived class's own members, which are already gone by now, so a derived
    // class that cycles depend on must call Unregister in its own destructor. The second call then
    // does nothing.
    Unregister();
}

void cPZDriverBase::Unregister()
{
    if (mRegistered)
    {
        RemoveDriver();
        mRegistered = false;
    }
}

void cPZDriverBase::Initialised()
{
    // Set before AddDriver, so the first cycle finds the device manager already tied to this
    // driver.
    GetDeviceManager()->SetParent(this);
    AddDriver(kPriority, 1, USB_DRIVER_PZ);
    mRegistered = true;
}

bool cPZDriverBase::IsGigaRUVLinkUp(UBYTE)
{
    // There is a single link, number 0, so the argument is ignored here and in the two queries
    // below.
    return IsLinkUp(0) && GetProtocol() == SNAKE_PROTOCOL_GIGABIT_KESSRIN;
}

bool cPZDriverBase::IsFastLinkUp(UBYTE) const
{
    return IsLinkUp(0) && GetProtocol() == SNAKE_PROTOCOL_QUARVEL;
}

bool cPZDriverBase::IsAnyLinkUp(UBYTE) const
{
    return IsLinkUp(0);
}

bool cPZDriverBase::RequestSnakeProtocolChange(eSnakeProtocol protocol)
{
    // Asking for the current protocol starts nothing and just tells whether a change is still
    // waiting.
    if (protocol == GetProtocol())
    {
        return mProtocolChangePending;
    }
    SetProtocol(protocol);
    // Only noted here. The protocol register is written once a status poll has run to its end.
    mProtocolChangePending = true;
    return true;
}

void cPZDriverBase::PutMACBytes(UBYTE* at) const
{
    // Bytes are numbered from the low end: for 0x112233445566, index 0 gives 0x66 and index 5
    // gives 0x11.
    const auto byte = [](ULONGLONG mac, int index) { return UBYTE(mac >> (8 * index)); };
    const UBYTE bytes[] = {byte(mDestinationMAC, 2), byte(mDestinationMAC, 3), byte(mDestinationMAC, 4),
                           byte(mDestinationMAC, 5), byte(mSourceMAC, 4),      byte(mSourceMAC, 5),
                           byte(mDestinationMAC, 0), byte(mDestinationMAC, 1), byte(mSourceMAC, 0),
                           byte(mSourceMAC, 1),      byte(mSourceMAC, 2),      byte(mSourceMAC, 3)};
    // Twelve bytes, exactly the gap between the lead at offset 10 and the tail at offset 26 in
    // both header requests.
    std::memcpy(at, bytes, sizeof(bytes));
}

bool cPZDriverBase::WriteKessrinEthernetHeaders()
{
    UBYTE request[kKessrinHeadersLength] = {};
    PutHeader(request, kKessrinHeadersLength, GetUnitNumber());
    const UBYTE lead[] = {0x03, 0x0F, 0x00, 0x13};
    std::memcpy(request + 10, lead, sizeof(lead));
    PutMACBytes(request + 14);
    const UBYTE tail[] = {0x00, 0x00, 0xDD, 0x00};
    std::memcpy(request + 26, tail, sizeof(tail));
    return WriteRequest(request, sizeof(request), 0, "WriteKessrinEthernetHeaders");
}

bool cPZDriverBase::WriteGigabitEthernetHeaders()
{
    UBYTE request[kGigabitHeadersLength] = {};
    PutHeader(request, kGigabitHeadersLength, GetUnitNumber());
    const UBYTE lead[] = {0x03, 0x11, 0x08, 0x03};
    std::memcpy(request + 10, lead, sizeof(lead));
    PutMACBytes(request + 14);
    const UBYTE tail[] = {0x00, 0x00, 0xEE, 0x04, 0x00, 0x00};
    std::memcpy(request + 26, tail, sizeof(tail));
    return WriteRequest(request, sizeof(request), 0, "WriteGigabitEthernetHeaders");
}

bool cPZDriverBase::WriteRegister(UWORD reg, UBYTE value)
{
    UBYTE request[kRegisterWriteLength] = {};
    PutHeader(request, kRegisterWriteLength, GetUnitNumber());
    // The register address goes low byte first, so writing 1 to 0x0406 sends 01 06 04 01.
    const UBYTE body[] = {0x01, UBYTE(reg), UBYTE(reg >> 8), value};
    std::memcpy(request + 10, body, sizeof(body));
    return WriteRequest(request, sizeof(request), 4, "WriteRegister");
}

// Only asks for the value. The status poll picks it up in later cycles through ReadLocalStatus.
bool cPZDriverBase::ReadPHYRegister(UBYTE reg)
{
    UBYTE request[kPHYReadLength] = {};
    PutHeader(request, kPHYReadLength, GetUnitNumber());
    const UBYTE body[] = {0x03, 0x05, 0x00, 0x04, 0x40, reg};
    std::memcpy(request + 10, body, sizeof(body));
    return WriteRequest(request, sizeof(request), 6, "ReadPHYRegister");
}

// True means that a step was taken in this cycle, not that its write succeeded.
bool cPZDriverBase::USBSetup()
{
    switch (mSetupMode)
    {
    case SETUP_ETHERNET_HEADERS:
        return SetupEthernetHeaders();
    case SETUP_NORMAL:
    {
        cKessrinDeviceManager* manager = GetDeviceManager();
        if (manager == nullptr)
        {
            return false;
        }
        // Read and cleared before the device manager is asked, so one kick counts as one tick even
        // if several cycles follow it.
        const bool kicked = GetKick();
        ClearKick();
        if (manager->SetupUSBMessageIfRequired(kicked))
        {
            return true;
        }
        // With no traffic (no link yet) a request of the device manager starts at once.
        return SetupRequested();
    }
    case SETUP_STATUS_POLL:
        return SetupStatusPoll();
    case SETUP_PROTOCOL_CHANGE:
        return SetupProtocolChange();
    case SETUP_GIGABIT_START:
        WriteRegister(kGigabitStartRegister, 1);
        return true;
    default:
        DEBUG_ERR_TRACE("Unhandled mUSBSetupMode %d", int(mSetupMode));
        return false;
    }
}

bool cPZDriverBase::SetupRequested()
{
    // The exchange tests and clears in one operation, so a request raised in between can't be
    // lost. Headers go first; a waiting status request keeps its flag for a later gap.
    if (mHeaderRewriteRequested.exchange(false))
    {
        // The counter still stands at 2 after the previous run, so a rewrite must start it again.
        mHeadersSection = 0;
        mSetupMode = SETUP_ETHERNET_HEADERS;
        return SetupEthernetHeaders();
    }
    if (mGetLocalStatus.exchange(false))
    {
        mSetupMode = SETUP_STATUS_POLL;
        return SetupStatusPoll();
    }
    return false;
}

bool cPZDriverBase::SetupEthernetHeaders()
{
    // The section moves on in USBReturn, not here, which keeps it one request per cycle.
    switch (mHeadersSection)
    {
    case 0:
        WriteKessrinEthernetHeaders();
        return true;
    case 1:
        WriteGigabitEthernetHeaders();
        return true;
    case 2:
        WriteRegister(kProtocolRegister, 2);
        return true;
    default:
        DEBUG_ERR_TRACE("Unhandled mEthernetHeadersSection %d", int(mHeadersSection));
        return false;
    }
}

bool cPZDriverBase::SetupStatusPoll()
{
    // After a not-ready answer, cycles start nothing until a kick comes. The section is unchanged,
    // so the same read is then repeated.
    if (mWaitingForKick)
    {
        if (!GetKick())
        {
            return false;
        }
        ClearKick();
        mWaitingForKick = false;
    }
    switch (mStatusSection)
    {
    case 0:
        ReadPHYRegister(kPHYLinkRegister);
        // Advanced here because this request has no status to wait for: mAwaitingStatus stays
        // false and ReturnStatusPoll leaves at once.
        mStatusSection = 1;
        return true;
    case 1:
    case 4:
        // Both sections read the same ready flag, section 1 after the PHY read request and section
        // 4 after the PHY status register write.
        ReadLocalStatus(kLinkStatusAddress, kLinkStatusAddressLength);
        mAwaitingStatus = true;
        return true;
    case 2:
        ReadLocalStatus(kPHYValueAddress, kPHYValueLength);
        mAwaitingStatus = true;
        return true;
    case 3:
        WriteRegister(kPHYStatusRegister, 1);
        mStatusSection = 4;
        return true;
    default:
        DEBUG_ERR_TRACE("Unhandled mStatusSection %d", int(mStatusSection));
        return false;
    }
}

bool cPZDriverBase::SetupProtocolChange()
{
    // Indexed by protocol value, so a new protocol needs an entry here; without one the check
    // below traces it and writes nothing.
    static constexpr UBYTE kProtocolCodes[] = {3, 2, 6};
    const eSnakeProtocol protocol = GetProtocol();
    if (protocol < 0 || size_t(protocol) >= sizeof(kProtocolCodes))
    {
        DEBUG_ERR_TRACE("Unhandled mNewSnakeProtocol %d", int(protocol));
        return false;
    }
    WriteRegister(kProtocolRegister, kProtocolCodes[protocol]);
    return true;
}

bool cPZDriverBase::ReadPendingReply(UBYTE* bytes, UBYTE capacity)
{
    const UBYTE length = GetExpectedReplyLength();
    // The capacity is checked before reading, so an oversized reply leaves the caller's buffer
    // untouched.
    if (mDeviceFile == nullptr || !TransactionExpectsData() || length > capacity)
    {
        return false;
    }
    if (std::fread(bytes, 1, length, mDeviceFile) != length)
    {
        DEBUG_ERR_TRACE("PZDriverBase %s", std::strerror(errno));
        // The stream's error and end-of-file marks stay set until cleared and could make later
        // reads fail as well.
        std::clearerr(mDeviceFile);
        return false;
    }
    return true;
}

void cPZDriverBase::USBReturn()
{
    switch (mSetupMode)
    {
    case SETUP_ETHERNET_HEADERS:
        if (mHeadersSection < 2)
        {
            ++mHeadersSection;
        }
        else
        {
            mSetupMode = SETUP_NORMAL;
        }
        break;
    case SETUP_NORMAL:
        ReturnNormal();
        break;
    case SETUP_STATUS_POLL:
        ReturnStatusPoll();
        break;
    case SETUP_PROTOCOL_CHANGE:
        ReturnProtocolChange();
        break;
    case SETUP_GIGABIT_START:
        mSetupMode = SETUP_NORMAL;
        break;
    default:
        break;
    }
    // Comes after the handlers, which still need the expected length to fetch the reply.
    ClearReplyPending();
}

void cPZDriverBase::ReturnNormal()
{
    cKessrinDeviceManager* manager = GetDeviceManager();
    if (manager != nullptr && TransactionExpectsData())
    {
        UBYTE bytes[80] = {};
        if (!ReadPendingReply(bytes, sizeof(bytes)))
        {
            // Leaves both request flags set, so they are taken up in a later cycle.
            return;
        }
        manager->ProcessKessrinReturnBytes(bytes, GetExpectedReplyLength());
    }
    // Same order as in SetupRequested, but the first request is left to the next USBSetup.
    if (mHeaderRewriteRequested.exchange(false))
    {
        mHeadersSection = 0;
        mSetupMode = SETUP_ETHERNET_HEADERS;
    }
    else if (mGetLocalStatus.exchange(false))
    {
        mSetupMode = SETUP_STATUS_POLL;
    }
}

void cPZDriverBase::ReturnStatusPoll()
{
    // Needed because section 0 has already moved on to 1: without this flag its return would be
    // taken for the answer to a status read that was never sent.
    if (!mAwaitingStatus)
    {
        return;
    }
    mAwaitingStatus = false;
    UBYTE reply[kLargestReply] = {};
    const bool read = ReadPendingReply(reply, sizeof(reply));
    if (!read)
    {
        // A failed or short read counts as a not-ready answer and uses up a retry.
        StatusNotReady();
        return;
    }
    const UBYTE length = GetExpectedReplyLength();
    // The flag sits in the fifth byte, so a reply of four bytes or fewer is never ready.
    const bool ready = length > 4 && (reply[4] & kReadyBit) != 0;
    switch (mStatusSection)
    {
    case 1:
        if (!ready)
        {
            StatusNotReady();
            break;
        }
        // Cleared so that section 4 starts with the full number of retries.
        mStatusRetries = 0;
        mStatusSection = 2;
        break;
    case 2:
        // No ready test here: section 1 has already waited for the value.
        if (length > 5)
        {
            TakeLinkStatus(reply[5]);
        }
        mStatusSection = 3;
        break;
    case 4:
        if (!ready)
        {
            StatusNotReady();
            break;
        }
        mStatusRetries = 0;
        mStatusSection = 0;
        // A protocol change waits until this point so that it never cuts a poll short. It covers
        // changes from TakeLinkStatus and from RequestSnakeProtocolChange alike.
        mSetupMode = mProtocolChangePending ? SETUP_PROTOCOL_CHANGE : SETUP_NORMAL;
        break;
    default:
        DEBUG_ERR_TRACE("Unhandled mStatusSection %d", int(mStatusSection));
        break;
    }
}

void cPZDriverBase::StatusNotReady()
{
    // With 15 retries, not-ready answers 1 to 15 wait for a kick and the 16th gives up. A pending
    // protocol change stays pending and is carried out after the next poll that completes.
    if (++mStatusRetries <= kStatusRetries)
    {
        mWaitingForKick = true;
        return;
    }
    DEBUG_ERR_TRACE("PZ link status not ready, poll given up in section %d", int(mStatusSection));
    mStatusRetries = 0;
    mStatusSection = 0;
    mSetupMode = SETUP_NORMAL;
}

void cPZDriverBase::ReturnProtocolChange()
{
    mProtocolChangePending = false;
    if (GetProtocol() == SNAKE_PROTOCOL_GIGABIT_KESSRIN)
    {
        // The addresses change only after the protocol register write, so no earlier transaction
        // uses the new ones. Gigabit needs one more cycle for its start register.
        mTransmitBufferAddress = kGigabitSendAddress;
        mReceiveStatusAddress = kGigabitReceiveAddress;
        mSetupMode = SETUP_GIGABIT_START;
    }
    else
    {
        mTransmitBufferAddress = kFastSendAddress;
        mReceiveStatusAddress = kFastReceiveAddress;
        mSetupMode = SETUP_NORMAL;
    }
}

void cPZDriverBase::TakeLinkStatus(UBYTE phyHigh)
{
    const bool wasUp = IsLinkUp(0);
    if ((phyHigh & 0x08) == 0)
    {
        // Only the step from up to down acts, so repeated polls of a dead link don't ask for a
        // protocol change each time.
        if (wasUp)
        {
            SetLinkUp(0, false);
            GetDeviceManager()->LinkDown();
            SetProtocol(SNAKE_PROTOCOL_QUARVEL);
            mProtocolChangePending = true;
        }
        return;
    }
    // The top two bits hold the speed and bit 3 the link: 0x48 gives 1, the 100 Mb/s protocol, and
    // 0x88 gives 2, gigabit.
    switch (phyHigh >> 6)
    {
    case 0:
        DEBUG_DIAGNOSTIC_TRACE("Ignoring 10Mbps Link");
        SetLinkUp(0, false);
        break;
    case 1:
    case 2:
        // The speed is taken when the link comes up; while it stays up, further polls leave the
        // protocol alone.
        if (!wasUp)
        {
            SetLinkUp(0, true);
            SetProtocol((phyHigh >> 6) == 1 ? SNAKE_PROTOCOL_QUARVEL : SNAKE_PROTOCOL_GIGABIT_KESSRIN);
            mProtocolChangePending = true;
        }
        break;
    default:
        break;
    }
}
