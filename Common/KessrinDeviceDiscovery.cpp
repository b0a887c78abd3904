// The device side of the expander link: discovery, positions, port
// numbering, card set-up and status replies.
#include "Common/KessrinDeviceManager.h"

#include "Common/KessrinDriverBase.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>
#include <cstring>

namespace
{
using eType = cKessrinStatusManager::eAudioRackProductType;
using sDevice = cKessrinDeviceManager::sDiscoveredSnakeDevice;

// The device manager's own classes: dual masters seen over each protocol count with it.
bool IsManagerKessrinType(SLONG type)
{
    return cKessrinStatusManager::IsKessrinDevice(eType(type)) ||
           type == cKessrinStatusManager::AUDIO_RACK_PRODUCT_KQ_DUAL_MASTER;
}

bool IsManagerQuarvelType(SLONG type)
{
    return cKessrinStatusManager::IsQuarvelDevice(eType(type)) ||
           type == cKessrinStatusManager::AUDIO_RACK_PRODUCT_QUARVEL_DUAL_MASTER;
}

void FormatMAC(ULONGLONG mac, char* text, size_t size)
{
    // Prints the most significant byte first. The text takes 17 characters and a terminator, so
    // the buffer needs at least 18 bytes to hold it whole.
    std::snprintf(text, size, "%02X:%02X:%02X:%02X:%02X:%02X", unsigned(mac >> 40) & 0xFF,
                  unsigned(mac >> 32) & 0xFF, unsigned(mac >> 24) & 0xFF, unsigned(mac >> 16) & 0xFF,
                  unsigned(mac >> 8) & 0xFF, unsigned(mac) & 0xFF);
}

// Discovery reply offsets.
constexpr UBYTE kDiscoveryMAC = 4;
constexpr UBYTE kDiscoveryBoardID = 10;
constexpr UBYTE kDiscoveryMajor = 11;
constexpr UBYTE kDiscoveryMinor = 12;
constexpr UBYTE kDiscoveryLinkPort = 13;
// First of four card-type bytes, 14 to 17, which make up the end of the 18-byte reply.
constexpr UBYTE kDiscoveryCards = 14;
constexpr UBYTE kDiscoveryReplyLength = 18;
// A major version from this value up marks a reply as Kessrin protocol; anything lower is handled
// as Quarvel.
constexpr UBYTE kLegacyMajor = 48;
} // namespace

// ---------------------------------------------------------------- discovery

void cKessrinDeviceManager::ProcessDiscoveryReply(const UBYTE* reply, UBYTE length)
{
    // Checked first because every fixed offset read below lies under this length.
    if (length < kDiscoveryReplyLength)
    {
        DEBUG_ERR_TRACE("Discovery reply of %d bytes is too short", int(length));
        return;
    }
    ULONGLONG mac = 0;
    for (UBYTE index = 0; index < 6; ++index)
    {
        // The first address byte on the wire becomes the lowest: 01 in reply[4] and 0A in reply[9]
        // give 0x0A in the top byte and 0x01 in the bottom one. FormatMAC therefore prints
        // reply[9] first.
        mac |= ULONGLONG(reply[kDiscoveryMAC + index]) << (8 * index);
    }
    // No device is added while a firmware update is in progress; its reply is simply dropped.
    if (mUpdateState != FIRMWARE_IDLE)
    {
        return;
    }
    for (UBYTE slot = 0; slot < kNumberOfDevices; ++slot)
    {
        if (mRecentMACs[slot] == mac && IsEntryOccupied(slot))
        {
            return;
        }
    }
    const UBYTE boardID = reply[kDiscoveryBoardID];
    const UBYTE major = reply[kDiscoveryMajor];
    const UBYTE minor = reply[kDiscoveryMinor];
    UBYTE port = reply[kDiscoveryLinkPort];
    const bool kessrinProtocol = major >= kLegacyMajor;
    bool dualPort = false;
    if (!kessrinProtocol)
    {
        if (NewQuarvelDeviceAllowed())
        {
            if (boardID > 2)
            {
                DEBUG_ERR_TRACE("Discovery reply from unknown device type");
                return;
            }
            if (mDriver != nullptr)
            {
                mDriver->RequestSnakeProtocolChange(SNAKE_PROTOCOL_QUARVEL);
            }
        }
    }
    else
    {
        // Kessrin and Quarvel devices do not share positions 0 to 7: one occupied entry of the
        // other family refuses the newcomer.
        if (!NewKessrinDeviceAllowed())
        {
            return;
        }
        switch (boardID)
        {
        case 0x00:
        case 0x01:
        case 0x02:
        case 0x04:
        case 0x2C:
            // Byte arithmetic folds the two version bytes into one number. Major 49 and minor 53
            // give 543, which wraps to 31, and less 16 is 15, so the device counts as dual-port.
            // Major 50 and minor 48 give 20, which does not.
            dualPort = UBYTE(UBYTE(major * 10 + minor) - 16) < 20;
            if (dualPort)
            {
                // A dual-port unit reports a unit number, and each unit covers two ports: 1
                // becomes port 2, with port 3 as the alternative that AcceptDiscoveryLink may
                // pick.
                port = UBYTE(port * 2);
            }
            break;
        case 0x08:
        case 0x09:
        case 0x30:
        case 0x31:
            // The first hub needs one gigabit link up. Once position 8 is taken, a second hub is
            // accepted only with both links up.
            if (!(IsEntryOccupied(8) ? GigabitLinkUp(0) && GigabitLinkUp(1) : AnyGigabitLinkUp()))
            {
                return;
            }
            break;
        case 0x0C:
        case 0x28:
        case 0x54:
            break;
        default:
            DEBUG_ERR_TRACE("Discovery reply from unknown device type %d", int(boardID));
            return;
        }
        const bool hubLike = boardID == 0x08 || boardID == 0x09 || boardID == 0x30 || boardID == 0x31;
        // Hubs have had their links checked above. For the rest this call may also change port, so
        // it has to come before the position is chosen.
        if (!hubLike && !AcceptDiscoveryLink(dualPort, port))
        {
            return;
        }
    }
    for (UBYTE slot = kNumberOfDevices - 1; slot > 0; --slot)
    {
        mRecentMACs[slot] = mRecentMACs[0];
    }
    mRecentMACs[0] = mac;

    const sAudioRackDevice* row = FindDiscoveryRow(boardID, kessrinProtocol);
    if (row == nullptr)
    {
        DEBUG_ERR_TRACE("Unknown device.");
        return;
    }
    UBYTE position = 0;
    if (!ChooseDiscoveryPosition(row, dualPort, port, position))
    {
        return;
    }
    // ChooseDiscoveryPosition may have moved a dual-port device to the next port's pair. The
    // stored port then follows the position: port 0 with position 2 becomes port 1.
    if (row->mProductType != cKessrinStatusManager::AUDIO_RACK_PRODUCT_KQ_HUB &&
        row->mProductType != cKessrinStatusManager::AUDIO_RACK_PRODUCT_PZ4816 && position / 2 != port &&
        position < 8)
    {
        port = UBYTE(position / 2);
    }
    sDevice& device = mDevices[position];
    // Wipes whatever an earlier device left in this entry, so fields not set below start from
    // their defaults.
    device = sDevice();
    device.mDevice = row;
    device.mDeviceID = position;
    device.mAssignedID = position;
    device.mLinkPort = port;
    device.mMAC = mac;
    device.mLegacyFirmware = !kessrinProtocol;
    for (UBYTE card = 0; card < 4; ++card)
    {
        if (IsManagerQuarvelType(row->mProductType))
        {
            // Quarvel card types come from the table row, not from the reply: the first
            // mNumberOfCards slots get the Quarvel card and the rest are empty.
            device.mCardType[card] = card < row->mNumberOfCards ? cKessrinStatusManager::kQuarvelIOCard : 0;
        }
        else
        {
            device.mCardType[card] = reply[kDiscoveryCards + card];
        }
    }
    // Both calls look at the product type, so mDevice must be set before them. Card set-up later
    // builds on the port numbers they store.
    SetInputPortNumberStart(position);
    SetOutputPortNumberStart(position);
    mUpdateComplete[position] = false;
    const sAudioRackFirmware* firmware = GetFirmware(row);
    if (firmware != nullptr)
    {
        // Any difference in version asks for an update, so a unit with newer firmware than the
        // table is updated too.
        device.mUpdateRequired = major != firmware->mVersionMajor || minor != firmware->mVersionMinor;
    }
    else
    {
        DEBUG_NOTIF_TRACE("Updating of %s devices is not supported. The system will attempt to work with the "
                          "firmware already in the unit.",
                          row->mName);
    }
    // The device is not usable yet. It stays discovered until the card confirms the assigned ID
    // and ConfirmAssignID moves it to connected.
    device.mState = DEVICE_DISCOVERED;
    AddAssignIDMessage(position);
    // Looks at the lower three address bytes only; all zeros or all ones there is logged, but the
    // device is kept.
    const ULONGLONG low = mac & 0xFFFFFF;
    if (low == 0 || low == 0xFFFFFF)
    {
        LogEvent("Discovered KQ device MAC address is not set", 1);
    }
}

// Checks that the reported port has a live link and may rewrite port, either to the second port of
// a dual-port unit or to the even port of a redundant pair. The caller must use the changed value
// when it returns true.
bool cKessrinDeviceManager::AcceptDiscoveryLink(bool dualPort, UBYTE& port)
{
    auto up = [this](UBYTE p) {
        if (mUsesGigabitHubLink)
        {
            // With a gigabit hub link the ports are those of the hubs at positions 8 and 9, and a
            // link on either one is enough. Otherwise the driver's own link is asked.
            return p < 4 && (mDevices[8].mHubPortLinkUp[p] || mDevices[9].mHubPortLinkUp[p]);
        }
        return mDriver != nullptr && mDriver->IsLinkUp(p);
    };
    if (up(port))
    {
        // the port as reported
    }
    else if (dualPort && up(UBYTE(port + 1)))
    {
        port = UBYTE(port + 1);
    }
    else
    {
        return false;
    }
    if (mRedundantMode)
    {
        // Ports 2 and 3 both give even port 2 and primary position 4. If a single-port device
        // arrives on port 3 while position 4 is held through port 2, it is refused; otherwise the
        // even port is recorded.
        const UBYTE even = UBYTE(port & ~1u);
        const UBYTE primary = UBYTE(2 * even);
        if (!dualPort && primary < 8 && IsEntryOccupied(primary) && mDevices[primary].mLinkPort != port)
        {
            return false;
        }
        port = even;
    }
    if (!mUsesGigabitHubLink && mDriver != nullptr)
    {
        // Requested only after the link has been accepted, so a refused reply cannot switch the
        // protocol.
        mDriver->RequestSnakeProtocolChange(SNAKE_PROTOCOL_KESSRIN);
    }
    return true;
}

const sAudioRackDevice* cKessrinDeviceManager::FindDiscoveryRow(UBYTE boardID, bool kessrinProtocol) const
{
    const sAudioRackDevice* found = nullptr;
    for (UBYTE row = 0; row < cKessrinStatusManager::kNumberOfAudioRackDevices; ++row)
    {
        const sAudioRackDevice& device = cKessrinStatusManager::kAudioRackDevices[row];
        // Row 17 is kept out of the Kessrin side whatever its product type, so it can match only a
        // Quarvel reply.
        const bool kessrinRow = IsManagerKessrinType(device.mProductType) && row != 17;
        if (device.mBoardID == boardID && kessrinRow == kessrinProtocol)
        {
            // The search does not stop at a match, so when several rows share a board ID the last
            // one wins. The order of the table matters for that reason.
            found = &device;
        }
    }
    return found;
}

bool cKessrinDeviceManager::IsNextPortUp(UBYTE port) const
{
    // The hub check is limited to ports 0 to 3 because the hubs' link flags have four entries.
    const UBYTE next = UBYTE(port + 1);
    if (next < 4 && (mDevices[8].mHubPortLinkUp[next] || mDevices[9].mHubPortLinkUp[next]))
    {
        return true;
    }
    return mDriver != nullptr && mDriver->IsLinkUp(next);
}

// Hubs go to position 8, then 9. Each other port owns two positions, the primary at twice the port
// number and a cascaded one right after it: port 1 has 2 and 3. Returns false, leaving position
// untouched, when there is no room.
bool cKessrinDeviceManager::ChooseDiscoveryPosition(const sAudioRackDevice* row, bool dualPort, UBYTE port,
                                                    UBYTE& position) const
{
    const eType type = eType(row->mProductType);
    if (cKessrinStatusManager::IsHubDevice(type))
    {
        if (!IsEntryOccupied(8))
        {
            position = 8;
            return true;
        }
        if (!IsEntryOccupied(9))
        {
            position = 9;
            return true;
        }
        return false;
    }
    if (port > 3)
    {
        return false;
    }
    UBYTE primary = UBYTE(2 * port);
    if (IsEntryOccupied(primary) && IsEntryOccupied(primary + 1))
    {
        // Both positions of this port are taken. Only a dual-port device may try the next port,
        // and only if that port exists and has a link.
        if (!dualPort || port + 1 > 3 || !IsNextPortUp(port))
        {
            return false;
        }
        primary = UBYTE(2 * (port + 1));
        if (IsEntryOccupied(primary) && IsEntryOccupied(primary + 1))
        {
            return false;
        }
    }
    // The primary place is filled first, even if the cascaded one is still occupied.
    if (!IsEntryOccupied(primary))
    {
        position = primary;
        return true;
    }
    // The second place is open only to types that can be cascaded behind another unit.
    if (!cKessrinStatusManager::IsCascadableDevice(type))
    {
        return false;
    }
    position = UBYTE(primary + 1);
    return true;
}

void cKessrinDeviceManager::ProcessDiscoveryCommand(const UBYTE* reply, UBYTE length)
{
    if (IsEntryOccupied(0))
    {
        // A repeated command from a known device only restarts its silence timer; the entry is
        // left as it is.
        mDevices[0].mNoReplyMs = 0;
        return;
    }
    // The 12 bytes compared are the 11 letters and the terminating zero, so a longer word starting
    // the same way does not match. The length test keeps the comparison inside the reply.
    const bool v2 = length >= 4 + 12 && std::memcmp(reply + 4, "DiscoveryV2", 12) == 0;
    const UBYTE row = !v2 ? 17 : (AnyGigabitLinkUp() ? 15 : 16);
    sDevice& device = mDevices[0];
    device = sDevice();
    device.mDevice = &cKessrinStatusManager::kAudioRackDevices[row];
    device.mAssignedID = 0;
    // Connected at once: this path sends no assign-ID message and waits for no confirmation.
    device.mState = DEVICE_CONNECTED;
    for (UBYTE card = 0; card < device.mDevice->mNumberOfCards && card < 4; ++card)
    {
        device.mCardType[card] = cKessrinStatusManager::kDualMasterCard;
    }
    MarkStatusChanged(0);
}

// ---------------------------------------------------------------- port numbering

void cKessrinDeviceManager::SetInputPortNumberStart(UBYTE position)
{
    sDevice& device = mDevices[position];
    const SLONG type = device.ProductType();
    switch (type)
    {
    case 0:
    case 1:
    case 2:
    case 9:
        // Each position owns a block of 16 inputs, whatever the device uses of it: position 3
        // starts at input 48.
        device.mFirstInputPort = UBYTE(16 * position);
        break;
    case 3:
    case 7:
    case 8:
        device.mFirstInputPort = 0;
        break;
    case 4:
        device.mFirstInputPort = 0;
        device.mQuarvelCardOffset = 0;
        break;
    case 5:
    case 6:
        if (position == 1)
        {
            // In the second position these types start after 24 inputs, and three blocks of eight
            // make the card offset 3. GetQuarvelCardNumber adds this offset.
            device.mFirstInputPort = 24;
            device.mQuarvelCardOffset = 3;
        }
        else if (position == 0)
        {
            device.mFirstInputPort = 0;
            // Type 5 counts its cards from 4 in the first position, so input 10 is on card 10 / 8
            // + 4 = 5.
            device.mQuarvelCardOffset = type == 5 ? 4 : 0;
        }
        else
        {
            DEBUG_NOTIF_TRACE("Unhandled Device %d DeviceID", int(position));
        }
        break;
    default:
        DEBUG_ERR_TRACE("Unhandled Device Type %d", int(type));
        break;
    }
}

void cKessrinDeviceManager::SetOutputPortNumberStart(UBYTE position)
{
    sDevice& device = mDevices[position];
    const SLONG type = device.ProductType();
    if (type > 9)
    {
        DEBUG_ERR_TRACE("Unhandled Device Type %d", int(type));
        return;
    }
    if (type == 5 || type == 6)
    {
        if (position <= 1)
        {
            // Outputs of a second unit start at 12, not at 24 as its inputs do.
            device.mFirstOutputPort = position == 1 ? 12 : 0;
        }
        return;
    }
    // Types 3, 4 and 7 start at 0 wherever they sit; the others get 16 outputs per position, so
    // position 2 starts at 32.
    device.mFirstOutputPort = type == 3 || type == 4 || type == 7 ? 0 : UBYTE(16 * position);
}

// ---------------------------------------------------------------- confirmations

void cKessrinDeviceManager::ProcessConfirmation(const sKessrinMessage& request)
{
    switch (request.Command())
    {
    case CMD_SOFT_RESET:
        DisconnectDevice(request.DeviceID(), SOFT_RESET);
        break;
    case CMD_ASSIGN_ID:
        // The position being assigned is taken from byte 10 of the request, not from its device
        // ID.
        ConfirmAssignID(request.mWire[10]);
        break;
    case CMD_ENTER_UPDATE_MODE:
    case CMD_ENTER_UPDATE_MODE_48K:
        ConfirmEnterUpdate(request);
        break;
    case CMD_UPDATE_DATA:
        ConfirmUpdateData(request);
        break;
    default:
        break;
    }
}

void cKessrinDeviceManager::ConfirmAssignID(UBYTE position)
{
    // Only a discovered device can be confirmed, so a repeated confirmation does not set the
    // device up twice.
    if (position >= kNumberOfDevices || mDevices[position].mState != DEVICE_DISCOVERED)
    {
        return;
    }
    sDevice& device = mDevices[position];
    device.mState = DEVICE_CONNECTED;
    if (mDriver != nullptr)
    {
        mDriver->UpdateMicPreData(mDriver->GetProtocol());
    }
    MarkStatusChanged(position);
    // A device waiting for firmware is connected but gets no card set-up here.
    if (device.mUpdateRequired)
    {
        device.mUpdateState = UPDATE_PENDING;
        return;
    }
    const SLONG type = device.ProductType();
    if (cKessrinStatusManager::IsHubDevice(eType(type)))
    {
        char mac[24];
        FormatMAC(device.mMAC, mac, sizeof(mac));
        char hub[16];
        // Hubs are numbered from 0 in the log: position 8 is Hub 0.
        std::snprintf(hub, sizeof(hub), "Hub %d", int(position) - 8);
        char text[128];
        std::snprintf(text, sizeof(text), "Found %s %s, MAC Address: %s", hub, device.mDevice->mName, mac);
        LogEvent(text, 0);
    }
    if (type >= 0 && type <= 12 && type != cKessrinStatusManager::AUDIO_RACK_PRODUCT_KQ_HUB)
    {
        SetupDeviceAtPosition(position);
    }
}

// ---------------------------------------------------------------- set-up of a device and its cards

bool cKessrinDeviceManager::ValidateUnitCardConfiguration(UBYTE position) const
{
    const sDevice& device = mDevices[position];
    // Only one arrangement is refused: a KQ88 with card 19 in slot 0 and card 18 in slot 1. The
    // reverse order passes.
    return !(device.ProductType() == cKessrinStatusManager::AUDIO_RACK_PRODUCT_KQ88 && device.mCardType[1] == 18 &&
             device.mCardType[0] == 19);
}

void cKessrinDeviceManager::SetupDeviceAtPosition(UBYTE position)
{
    if (position >= kNumberOfDevices)
    {
        return;
    }
    sDevice& device = mDevices[position];
    if (!ValidateUnitCardConfiguration(position))
    {
        DEBUG_ERR_TRACE("Invalid IO card configuration, device %d", int(position));
        return;
    }
    const UBYTE first = device.mCardType[0];
    // The first slot alone decides which card-type message is sent. The four listed types get it
    // with true, even on legacy firmware; other types above 7 get it with false, and not on legacy
    // firmware.
    if (first == 13 || first == 15 || first == 16 || first == 17)
    {
        AddIOCardTypeMessage(position, true);
    }
    else if (first > 7 && !device.mLegacyFirmware)
    {
        AddIOCardTypeMessage(position, false);
    }
    for (UBYTE card = 0; card < 4; ++card)
    {
        ConfigureNewCard(position, card, device.mCardType[card]);
    }
    char mac[24];
    FormatMAC(device.mMAC, mac, sizeof(mac));
    char label[32];
    // Two positions share one device number: 4 gives Device3 and 5 gives Device3 Expander.
    std::snprintf(label, sizeof(label), "Device%d %s", position / 2 + 1, position % 2 == 1 ? "Expander" : "");
    char text[160];
    std::snprintf(text, sizeof(text), "Setting up device ID: %d which is a %s %s, MAC Address: %s", int(position),
                  label, device.mDevice != nullptr ? device.mDevice->mName : "", mac);
    LogEvent(text, 0);

    const SLONG type = device.ProductType();
    // Kessrin devices are finished here. The null check also guards the use of mDevice below,
    // since the log line above copes without a row.
    if (!IsManagerQuarvelType(type) || device.mDevice == nullptr)
    {
        return;
    }
    const UBYTE blocks = UBYTE(device.mDevice->mNumberOfInputs / 8);
    // The second unit gets its own values. With 24 inputs there are 3 blocks, so type 5 sends 1,
    // 5, 1 to registers 0x04, 0x27 and 0x05, and type 6 sends 3, 3, 3.
    if (position == 1)
    {
        const UBYTE v = type == 6 ? 3 : (type == 5 ? 1 : 0);
        AddConfigMessage(position, 0x30, 1);
        AddConfigMessage(position, 0x04, v);
        AddConfigMessage(position, 0x27, UBYTE(type == 5 ? blocks + 2 : blocks));
        AddConfigMessage(position, 0x05, v);
        return;
    }
    // These two messages come in addition to the common three at the end, which type 4 also
    // receives.
    if (position == 0 && type == 4 && mDriver != nullptr)
    {
        AddConfigMessage(position, 0x24, mDriver->GetQuarvelRegister24Value());
        AddConfigMessage(position, 0x0C, mDriver->GetQuarvelRegister0CValue());
    }
    if (position == 0 && type == 5)
    {
        // Type 5 in the first position replaces the common values with its own and returns, so the
        // zeros below do not overwrite them.
        AddConfigMessage(position, 0x04, 6);
        AddConfigMessage(position, 0x27, UBYTE(blocks + 2));
        AddConfigMessage(position, 0x05, 0x0E);
        return;
    }
    AddConfigMessage(position, 0x04, 0);
    AddConfigMessage(position, 0x27, blocks);
    AddConfigMessage(position, 0x05, 0);
}

void cKessrinDeviceManager::ConfigureNewCard(UBYTE position, UBYTE card, UBYTE type)
{
    const sDevice& device = mDevices[position];
    // Ports are counted in blocks of eight per slot: slot 2 of a device starting at input 16
    // begins at input 32.
    const UBYTE offset = UBYTE(8 * card);
    const UBYTE input = UBYTE(device.mFirstInputPort + offset);
    const UBYTE output = UBYTE(device.mFirstOutputPort + offset);
    switch (type)
    {
    case 0:
    // Empty slots and these card types need no message.
    case 12:
    case 15:
        break;
    case 2:
    case 6:
    case 19:
        AddLineOutMessage(output);
        break;
    case 3:
        AddSRCBypassMessage(input);
        break;
    case 4:
        AddDigitalOutputConfigMessage(output);
        break;
    case 11:
    case 16:
        // These cards carry twelve inputs each, so slot 1 starts 12 after the device's first input
        // instead of 8.
        AddKessrinMicPreMessage(UBYTE(device.mFirstInputPort + 12 * card));
        break;
    case 20:
        AddKessrinMicPreMessage(input);
        // A mixed card: its microphone inputs start at the slot's first input, but its line
        // outputs lie eight further on.
        AddLineOutMessage(UBYTE(output + 8));
        break;
    case cKessrinStatusManager::kQuarvelIOCard:
        AddQuarvelMicPreMessage(input);
        break;
    case 1:
    case 7:
    case 9:
    case 10:
    case 13:
    case 17:
    case 18:
        AddKessrinMicPreMessage(input);
        break;
    default:
        DEBUG_ERR_TRACE("Unknown Card Type 0x%02x", unsigned(type));
        break;
    }
}

// The new card type must already be in mCardType, because this reads it from there. The driver's
// microphone data is refreshed first, before the messages for the card are queued.
void cKessrinDeviceManager::ReconfigureCard(UBYTE position, UBYTE card)
{
    if (mDriver != nullptr)
    {
        mDriver->UpdateMicPreData(mDriver->GetProtocol());
    }
    ConfigureNewCard(position, card, mDevices[position].mCardType[card]);
}

// ---------------------------------------------------------------- status replies

void cKessrinDeviceManager::DisconnectCascaded(UBYTE position, eDisconnectReason reason)
{
    // Only even positions below 8 have a cascaded partner, so a hub at 8 never takes down the one
    // at 9.
    if (position % 2 == 0 && position + 1 < 8)
    {
        DisconnectDevice(position + 1, reason);
    }
}

// Checks the length before reading the position. Each caller passes one more than the highest
// offset it uses, so a non-null result also means its own reads stay inside the reply.
sDevice* cKessrinDeviceManager::DeviceOfStatusReply(const UBYTE* reply, UBYTE length, UBYTE minimum,
                                                    const char* kind)
{
    if (length < minimum)
    {
        DEBUG_ERR_TRACE("%s status reply of %d bytes is too short", kind, int(length));
        return nullptr;
    }
    const UBYTE position = reply[4];
    if (position >= kNumberOfDevices || mDevices[position].mState == DEVICE_EMPTY)
    {
        return nullptr;
    }
    return &mDevices[position];
}

void cKessrinDeviceManager::ProcessDeviceStatus(const UBYTE* reply, UBYTE length)
{
    sDevice* found = DeviceOfStatusReply(reply, length, 14, "Device");
    if (found == nullptr)
    {
        return;
    }
    const UBYTE position = reply[4];
    sDevice& device = *found;
    // Kept for the comparisons below: both the lost-link checks and the status notice depend on
    // the values before this reply.
    const sDevice before = device;
    const UBYTE bits = reply[6];
    const SLONG type = device.ProductType();
    const bool kessrin = IsManagerKessrinType(type);
    for (UBYTE card = 0; card < 4; ++card)
    {
        const UBYTE newType = reply[7 + card];
        const bool changedBit = ((reply[11] >> card) & 1u) != 0;
        if (!kessrin)
        {
            continue;
        }
        if (newType != device.mCardType[card])
        {
            // Stored before ReconfigureCard, which looks the type up again.
            device.mCardType[card] = newType;
            ReconfigureCard(position, card);
        }
        else if (changedBit && newType != 0)
        {
            ReconfigureCard(position, card);
        }
    }
    for (UBYTE link = 0; link < 4; ++link)
    {
        // Kessrin devices report links in bits 0 to 3, Quarvel devices in bits 4 to 7. For a
        // Kessrin device 0x21 means link 0 up and the first power supply good.
        device.mLinkUp[link] = ((bits >> (kessrin ? link : link + 4)) & 1u) != 0;
    }
    if (kessrin)
    {
        device.mPSU1Good = (bits & 0x20) != 0;
        device.mPSU2Good = (bits & 0x40) != 0;
        device.mAdditionalStatus = reply[13];
        device.mLocked = (bits & 0x10) != 0;
    }
    else
    {
        device.mLocked = (bits & 0x40) != 0;
    }
    const UBYTE cascadeLink = kessrin ? 1 : 0;
    // Acts only on the change from up to down. The link to the cascaded unit is 1 on Kessrin
    // devices and 0 on Quarvel ones; when it drops, the partner is disconnected too.
    if (before.mLinkUp[cascadeLink] && !device.mLinkUp[cascadeLink])
    {
        DisconnectCascaded(position, CASCADED_DEVICE);
    }
    if (type == 1 || type == 2 || type == 8 || type == 9)
    {
        device.mThruMode = reply[12] != 0;
        // Leaving thru mode also cuts off the cascaded unit, so it is dropped with its own reason.
        if (before.mThruMode && !device.mThruMode)
        {
            DisconnectCascaded(position, REDUNDANT_MODE_ENABLED);
        }
    }
    // Compares eight bool-sized bytes starting at mLocked in one go. The order of the fields in
    // the structure matters here: inserting or moving one changes which of them can trigger the
    // notice.
    if (std::memcmp(&before.mLocked, &device.mLocked, sizeof(bool) * 8) != 0 ||
        std::memcmp(before.mCardType, device.mCardType, 4) != 0 || before.mThruMode != device.mThruMode ||
        before.mAdditionalStatus != device.mAdditionalStatus)
    {
        MarkStatusChanged(position);
    }
}

void cKessrinDeviceManager::ProcessKQHubStatus(const UBYTE* reply, UBYTE length)
{
    sDevice* found = DeviceOfStatusReply(reply, length, 13, "Hub");
    if (found == nullptr)
    {
        return;
    }
    const UBYTE position = reply[4];
    sDevice& device = *found;
    const sDevice before = device;
    device.mLocked = (reply[6] & 1u) != 0;
    for (UBYTE port = 0; port < 4; ++port)
    {
        // A clear bit means the link is up: 0x0E leaves only port 0 up. AcceptDiscoveryLink
        // consults these flags for devices behind a hub.
        device.mHubPortLinkUp[port] = ((reply[12] >> port) & 1u) == 0;
    }
    if (before.mLocked != device.mLocked || std::memcmp(before.mHubPortLinkUp, device.mHubPortLinkUp, 4) != 0)
    {
        MarkStatusChanged(position);
    }
}

void cKessrinDeviceManager::ProcessPZStatus(const UBYTE* reply, UBYTE length)
{
    sDevice* found = DeviceOfStatusReply(reply, length, 18, "PZ");
    if (found == nullptr)
    {
        return;
    }
    const UBYTE position = reply[4];
    sDevice& device = *found;
    const sDevice before = device;
    device.mLocked = (reply[6] & 0x10) != 0;
    device.mZyActive = (reply[6] & 0x80) != 0;
    // Only ports 2 and 3 are reported here, again with a clear bit for a live link.
    device.mHubPortLinkUp[2] = (reply[17] & 0x04) == 0;
    device.mHubPortLinkUp[3] = (reply[17] & 0x08) == 0;
    if (before.mHubPortLinkUp[2] && !device.mHubPortLinkUp[2])
    {
        // Port 2 serves positions 4 and 5, and port 3 serves 6 and 7, so a lost link takes both of
        // its devices away. Ports that were already down cause nothing.
        DisconnectDevice(4, LOST_LINK);
        DisconnectDevice(5, LOST_LINK);
    }
    if (before.mHubPortLinkUp[3] && !device.mHubPortLinkUp[3])
    {
        DisconnectDevice(6, LOST_LINK);
        DisconnectDevice(7, LOST_LINK);
    }
    if (before.mLocked != device.mLocked || before.mZyActive != device.mZyActive ||
        std::memcmp(before.mHubPortLinkUp, device.mHubPortLinkUp, 4) != 0)
    {
        MarkStatusChanged(position);
    }
}

// ---------------------------------------------------------------- questions

cKessrinDeviceManager::sDiscoveredSnakeDevice cKessrinDeviceManager::GetDeviceDetails(UBYTE position) const
{
    // Hands out a copy, so later changes to the table do not show in it. A position out of range
    // gives an empty entry.
    return position < kNumberOfDevices ? mDevices[position] : sDevice();
}

void cKessrinDeviceManager::SetDeviceEntry(UBYTE position, const sDiscoveredSnakeDevice& entry)
{
    if (position < kNumberOfDevices)
    {
        // Replaces the whole entry without marking its status as changed.
        mDevices[position] = entry;
    }
}

bool cKessrinDeviceManager::GetDevicePresent(UBYTE position) const
{
    // A discovered device whose ID is still unconfirmed does not count as present.
    return position < kNumberOfDevices && mDevices[position].mState == DEVICE_CONNECTED;
}

bool cKessrinDeviceManager::AreAnyDevicesPresent() const
{
    for (const sDevice& device : mDevices)
    {
        if (device.mState == DEVICE_CONNECTED)
        {
            return true;
        }
    }
    return false;
}

bool cKessrinDeviceManager::IsPZ4816Present() const
{
    // Searches only the hub positions, from 8 up.
    for (UBYTE position = 8; position < kNumberOfDevices; ++position)
    {
        if (IsEntryOccupied(position) &&
            mDevices[position].ProductType() == cKessrinStatusManager::AUDIO_RACK_PRODUCT_PZ4816)
        {
            return true;
        }
    }
    return false;
}

bool cKessrinDeviceManager::NewQuarvelDeviceAllowed() const
{
    // Looks at positions 0 to 7 only, so a hub does not stand in the way of a Quarvel device.
    for (UBYTE position = 0; position < 8; ++position)
    {
        if (IsEntryOccupied(position) && IsManagerKessrinType(mDevices[position].ProductType()))
        {
            return false;
        }
    }
    return true;
}

bool cKessrinDeviceManager::NewKessrinDeviceAllowed() const
{
    for (UBYTE position = 0; position < 8; ++position)
    {
        if (IsEntryOccupied(position) && IsManagerQuarvelType(mDevices[position].ProductType()))
        {
            return false;
        }
    }
    return true;
}

const cKessrinDeviceManager::sDiscoveredSnakeDevice* cKessrinDeviceManager::GetDeviceForInputPortNumber(
    UBYTE port) const
{
    for (const sDevice& device : mDevices)
    {
        // Discovered devices match as well as connected ones. If ranges overlap, the lowest
        // position wins. The result points into mDevices, so its contents change when that entry
        // is reused.
        if (device.mState != DEVICE_EMPTY && device.mDevice != nullptr && port >= device.mFirstInputPort &&
            port < device.mFirstInputPort + device.mDevice->mNumberOfInputs)
        {
            return &device;
        }
    }
    return nullptr;
}

const cKessrinDeviceManager::sDiscoveredSnakeDevice* cKessrinDeviceManager::GetDeviceForOutputPortNumber(
    UBYTE port) const
{
    for (const sDevice& device : mDevices)
    {
        if (device.mState != DEVICE_EMPTY && device.mDevice != nullptr && port >= device.mFirstOutputPort &&
            port < device.mFirstOutputPort + device.mDevice->mNumberOfOutputs)
        {
            return &device;
        }
    }
    return nullptr;
}

namespace
{
// The card of a port counted in blocks of eight inputs.
UBYTE EightPortCard(const sDevice& device, UBYTE port)
{
    // The port must not lie below the device's first input. With a first input of 16, port 27 is
    // in slot 1; beyond the fourth slot the answer is 0, an empty card.
    const UBYTE card = UBYTE((port - device.mFirstInputPort) / 8);
    return card < 4 ? device.mCardType[card] : 0;
}

bool KnownType(SLONG type)
{
    if (type > 13 || type < 0)
    {
        DEBUG_ERR_TRACE("Unhandled mAudioRackProductType %d", int(type));
        return false;
    }
    return true;
}
} // namespace

bool cKessrinDeviceManager::IsAnalogueInput(UBYTE port) const
{
    const sDevice* device = GetDeviceForInputPortNumber(port);
    if (device == nullptr || !KnownType(device->ProductType()))
    {
        return false;
    }
    // Types 0 and 9 depend on the card in the slot; for the remaining types the product alone
    // decides.
    switch (device->ProductType())
    {
    case 0:
        return EightPortCard(*device, port) == 1 || EightPortCard(*device, port) == 7;
    case 9:
        return EightPortCard(*device, port) == 18 || EightPortCard(*device, port) == 20;
    case 3:
    case 8:
    case 10:
    case 11:
    case 12:
    case 13:
        return false;
    default:
        return true;
    }
}

bool cKessrinDeviceManager::PortHasDigitalAssistance(UBYTE port) const
{
    const sDevice* device = GetDeviceForInputPortNumber(port);
    if (device == nullptr || !KnownType(device->ProductType()))
    {
        return false;
    }
    const SLONG type = device->ProductType();
    if (type == 0)
    {
        // Card 7 is left out here, though IsAnalogueInput accepts it for the same product.
        return EightPortCard(*device, port) == 1;
    }
    return type == 1 || type == 2 || type == 4 || type == 5 || type == 6 || type == 7 || type == 9;
}

bool cKessrinDeviceManager::IsDigitalInput(UBYTE port) const
{
    const sDevice* device = GetDeviceForInputPortNumber(port);
    if (device == nullptr || !KnownType(device->ProductType()))
    {
        return false;
    }
    // Card 3 is the one for which ConfigureNewCard queues the SRC bypass message.
    return device->ProductType() == 0 && EightPortCard(*device, port) == 3;
}

bool cKessrinDeviceManager::IsDeluxeMicPre(UBYTE port) const
{
    const sDevice* device = GetDeviceForInputPortNumber(port);
    if (device == nullptr || !KnownType(device->ProductType()))
    {
        return false;
    }
    const SLONG type = device->ProductType();
    const UBYTE perCard = cKessrinStatusManager::GetNumberOfInputsPerCard(eType(type));
    // Rejecting a zero count here also keeps the division below from failing.
    if (type == 3 || type > 12 || perCard == 0)
    {
        return false;
    }
    const UBYTE card = UBYTE((port - device->mFirstInputPort) / perCard);
    return card < 4 && device->mCardType[card] == 7;
}

UBYTE cKessrinDeviceManager::GetQuarvelCardNumber(UBYTE port) const
{
    const sDevice* device = GetDeviceForInputPortNumber(port);
    if (device == nullptr)
    {
        DEBUG_ERR_TRACE("Unknown Device for Port %d", int(port));
        return 0;
    }
    // The slot within the device, shifted by the offset set in SetInputPortNumberStart. Port 32 on
    // a second unit starting at 24 gives 1 + 3 = 4.
    return UBYTE((port - device->mFirstInputPort) / 8 + device->mQuarvelCardOffset);
}

void cKessrinDeviceManager::LoadOfflineKessrinDevice(UBYTE position)
{
    MarkStatusChanged(position);
}
