/*
 * Connects the numbered input and output objects of one slot to the expander link and the channel
 * mapper. The pass-through setters check a 16-bit port or pair, then hand it narrowed to a byte to
 * the link's base class. Digital gains are looked up, kept in mDigitalGain and sent to the mapper,
 * so a mute can be undone without a new lookup. Output modes are kept per pair but spread over a
 * whole expander. A device status makes the code walk that device's cards and give socket types to
 * consecutive channels.
 */
#include "StageBox/Core/PortBPlusKessrinDriver.h"

#include "Common/AnalogueInput.h"
#include "Common/DigitalInput.h"
#include "Common/DigitalOutput.h"
#include "Common/KessrinStatusManager.h"
#include "Common/PendrixHardwareDiscovery.h"
#include "Common/PortBSocketType.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/AudioCoreDM.h"
#include "StageBox/Core/ChannelMapper.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace
{
// How many inputs an expander card sets and to which socket type.
struct sCardSockets
{
    UBYTE mCardType;
    UBYTE mInputs;
    eInputSocketType mType;
};
// These two values stand in mInputs in place of a count, so they must be tested before it limits a
// loop. A position marked kNotFitted still takes up the product's usual number of channels; a card
// marked kNoInputs takes up none.
constexpr UBYTE kNotFitted = 0xFE;
constexpr UBYTE kNoInputs = 0xFF;
// Searched from the top, one row per card type. Type 11, for example, sets twelve channels to
// socket type 2.
constexpr sCardSockets kCardSockets[] = {
    {1, 8, eInputSocketType(2)},    {9, 8, eInputSocketType(2)},   {10, 8, eInputSocketType(2)},
    {13, 8, eInputSocketType(2)},   {17, 8, eInputSocketType(2)},  {18, 8, eInputSocketType(2)},
    {20, 8, eInputSocketType(2)},   {254, 8, eInputSocketType(2)}, {11, 12, eInputSocketType(2)},
    {16, 12, eInputSocketType(2)},  {3, 8, eInputSocketType(1)},   {7, 8, eInputSocketType(3)},
    {2, 8, eInputSocketType(0)},    {4, 8, eInputSocketType(0)},   {6, 8, eInputSocketType(0)},
    {19, 8, eInputSocketType(0)},   {253, 8, eInputSocketType(0)}, {0, kNotFitted, eInputSocketType(0)},
    {12, kNoInputs, eInputSocketType(0)}, {15, kNoInputs, eInputSocketType(0)},
};
constexpr UBYTE kPairsPerExpander = 16;

const sCardSockets* FindCardSockets(UBYTE cardType)
{
    for (const sCardSockets& row : kCardSockets)
    {
        if (row.mCardType == cardType)
        {
            return &row;
        }
    }
    return nullptr;
}

std::string Numbered(const char* format, int number)
{
    // A name longer than 95 characters is cut, since snprintf keeps room for the terminating zero.
    char name[96];
    std::snprintf(name, sizeof(name), format, number);
    return name;
}
} // namespace

const cPortBPlusKessrinDriver::sSlotNames cPortBPlusKessrinDriver::kSlotNames[2] = {
    {"StageBox Port B Analogue Input, Slot 1, Number %02d", "StageBox Port B Digital Input, Slot 1, Number %02d",
     "StageBox port B Digital Output, Slot 1, Number %02d", 26},
    {"StageBox Port B Analogue Input, Slot 2 Number %02d", "StageBox Port B Digital Input, Slot 2, Number %02d",
     "StageBox port B Digital Output, Slot 2, Number %02d", 7},
};

cPortBPlusKessrinDriver::cPortBPlusKessrinDriver(cUSBManager* usb, cNonVolatileStorageManager& storage,
                                                 cChannelMapper* channelMapper, cAudioCoreDM* audioCore, UBYTE slotIndex,
                                                 const char* name, const char* analogueInputFormat,
                                                 const char* digitalInputFormat, const char* digitalOutputFormat,
                                                 UBYTE unitNumber, cPortBPlusManager* manager,
                                                 cPortBSocketType* socketType)
    : cPortBPlusKessrinDriverBase(usb, name, storage, unitNumber, slotIndex, manager), mChannelMapper(channelMapper),
      mSocketType(socketType)
{
    GetDeviceManager()->SetAudioCore(audioCore);
    // The outputs' default mode follows the board: '0' and '!' are the newer boards.
    const UBYTE boardCode = cPendrixHardwareDiscovery(usb).GetHardwareIdentifier();
    const bool newHardware = boardCode == cPendrixHardwareDiscovery::kHardwareID30 ||
                             boardCode == cPendrixHardwareDiscovery::kHardwareID21;
    for (UWORD port = 0; port < kNumberOfPorts; ++port)
    {
        mDigitalGain[port].store(kKessrinMicPreLookup[0].mDigitalTrim);
        mAnalogueInputs[port] = std::make_unique<cAnalogueInput>(
            storage, this, port, Numbered(analogueInputFormat, port + 1).c_str());
        // A pair's objects are made on its even port: port 6 makes pair 3, whose names carry the
        // number 04, while odd ports add only an analogue input.
        if (port % 2 == 0)
        {
            const UWORD pair = UWORD(port / 2);
            mModes[pair].store(DIGITAL_OUTPUT_MODE_0);
            mDigitalInputs[pair] = std::make_unique<cDigitalInput>(
                storage, this, pair, Numbered(digitalInputFormat, pair + 1).c_str());
            mDigitalOutputs[pair] = std::make_unique<cDigitalOutput>(
                storage, this, pair, newHardware, Numbered(digitalOutputFormat, pair + 1).c_str());
        }
    }
    // Comes last, when each array element holds an object. SetMode and SetHardwareOffline
    // dereference those elements without a null check.
    Initialised();
}

cPortBPlusKessrinDriver::~cPortBPlusKessrinDriver()
{
    // Off the bus before the objects the cycle might reach go.
    LeaveUSBManager();
    for (std::unique_ptr<cAnalogueInput>& input : mAnalogueInputs)
    {
        input.reset();
    }
    for (UBYTE pair = 0; pair < kNumberOfPairs; ++pair)
    {
        mDigitalInputs[pair].reset();
        mDigitalOutputs[pair].reset();
    }
}

void cPortBPlusKessrinDriver::SetGain(UWORD port, SWORD gain)
{
    // The check has to come before the narrowing: port 256 as a UBYTE would be 0 and change the
    // first input.
    if (port < kNumberOfPorts)
    {
        // The qualified name is needed. This class's own SetGain hides the base's, so a plain call
        // would recurse.
        cKessrinDriverBase::SetGain(UBYTE(port), gain);
    }
}

void cPortBPlusKessrinDriver::SetPad(UWORD port, bool pad)
{
    if (port < kNumberOfPorts)
    {
        cKessrinDriverBase::SetPad(UBYTE(port), pad);
    }
}

void cPortBPlusKessrinDriver::SetPhPwr(UWORD port, bool phantomPower)
{
    if (port < kNumberOfPorts)
    {
        cKessrinDriverBase::SetPhPwr(UBYTE(port), phantomPower);
    }
}

void cPortBPlusKessrinDriver::MuteInput(UWORD port)
{
    if (port < kNumberOfPorts && mChannelMapper != nullptr && GetDeviceManager()->IsAnalogueInput(UBYTE(port)))
    {
        // Only the mapper is told; mDigitalGain keeps the real gain for UnMuteInput. Input 5 of
        // slot 1 is mapper port 5 + 128 = 133, and kMuted as an SWORD is -32767.
        mChannelMapper->SetPortBKessrinInputGain(MapperPort(port), SWORD(kMuted));
    }
}

void cPortBPlusKessrinDriver::UnMuteInput(UWORD port)
{
    if (port < kNumberOfPorts && mChannelMapper != nullptr && GetDeviceManager()->IsAnalogueInput(UBYTE(port)))
    {
        mChannelMapper->SetPortBKessrinInputGain(MapperPort(port), mDigitalGain[port].load());
    }
}

void cPortBPlusKessrinDriver::SetSRCBypass(UWORD pair, bool bypass)
{
    if (pair < kNumberOfPairs)
    {
        cKessrinDriverBase::SetSRCBypass(UBYTE(pair), bypass);
    }
}

void cPortBPlusKessrinDriver::SetSampleRate(UWORD pair, eDigitalOutputSampleRate rate)
{
    if (pair < kNumberOfPairs)
    {
        cKessrinDriverBase::SetSampleRate(UBYTE(pair), SLONG(rate));
    }
}

// The driver keeps ownership, so the pointer is good only until the driver is destroyed.
cAnalogueInput* cPortBPlusKessrinDriver::GetAnalogueInput(UWORD port) const
{
    if (port >= kNumberOfPorts)
    {
        DEBUG_ERR_TRACE("Invalid Port Number %d", int(port));
        return nullptr;
    }
    return mAnalogueInputs[port].get();
}

cDigitalInput* cPortBPlusKessrinDriver::GetDigitalInput(UWORD pair) const
{
    if (pair >= kNumberOfPairs)
    {
        DEBUG_ERR_TRACE("Invalid Port Number %d", int(pair));
        return nullptr;
    }
    return mDigitalInputs[pair].get();
}

cDigitalOutput* cPortBPlusKessrinDriver::GetDigitalOutput(UWORD pair) const
{
    if (pair >= kNumberOfPairs)
    {
        DEBUG_ERR_TRACE("Invalid Port Number %d", int(pair));
        return nullptr;
    }
    return mDigitalOutputs[pair].get();
}

void cPortBPlusKessrinDriver::SetMode(UWORD pair, eDigitalOutputMode mode)
{
    if (pair >= kNumberOfPairs)
    {
        return;
    }
    // Stored before the device checks, so GetMode returns the new mode even with no expander
    // present. In that case the pair's output object is not called and no config message is added.
    mModes[pair].store(mode);
    cKessrinDeviceManager* manager = GetDeviceManager();
    if (manager == nullptr || !manager->AreAnyDevicesPresent())
    {
        return;
    }
    // Two ports make a pair, so pair 20 is looked up as output port 40. The highest pair, 63,
    // gives 126 and fits a UBYTE.
    const cKessrinDeviceManager::sDiscoveredSnakeDevice* device =
        manager->GetDeviceForOutputPortNumber(UBYTE(2 * pair));
    if (device == nullptr)
    {
        return;
    }
    // The range starts at the device's first input port, as the device manager gives it.
    const UWORD first = device->mFirstInputPort;
    // Steps by port, as each port gets its own config message; a pair's mode is therefore set
    // twice. From first port 32 it covers ports 32 to 63, pairs 16 to 31. The second condition
    // ends the loop after port 127, whatever the first port.
    for (UWORD port = first; port < first + 2 * kPairsPerExpander && port / 2 < kNumberOfPairs; ++port)
    {
        mModes[port / 2].store(mode);
        mDigitalOutputs[port / 2]->SetMode(mode);
        manager->AddDigitalOutputConfigMessage(UBYTE(port));
    }
}

eDigitalOutputMode cPortBPlusKessrinDriver::GetMode(UWORD pair) const
{
    if (pair >= kNumberOfPairs)
    {
        DEBUG_ERR_TRACE("Stereo Port Out Of Range.");
        return DIGITAL_OUTPUT_MODE_0;
    }
    return eDigitalOutputMode(mModes[pair].load());
}

void cPortBPlusKessrinDriver::UpdateDigitalGain(UWORD port)
{
    if (port >= kNumberOfPorts)
    {
        return;
    }
    // The digital part is the upper half of the lookup value: 0xFFF40000 would give 0xFFF4, which
    // is -12 as an SWORD.
    const SWORD gain = SWORD(GetMicPreLookup(UBYTE(port), GetGain(UBYTE(port))) >> 16);
    mDigitalGain[port].store(gain);
    // The gain is stored for every valid port, but the mapper hears of it only where the port has
    // digital assistance.
    if (mChannelMapper != nullptr && GetDeviceManager()->PortHasDigitalAssistance(UBYTE(port)))
    {
        mChannelMapper->SetPortBKessrinInputGain(MapperPort(port), gain);
    }
}

void cPortBPlusKessrinDriver::DeviceStatusChanged()
{
    for (UWORD port = 0; port < kNumberOfPorts; ++port)
    {
        UpdateDigitalGain(port);
    }
}

void cPortBPlusKessrinDriver::NewDeviceStatus(const cKessrinDeviceManager::sDiscoveredSnakeDevice& device)
{
    UpdatePortBSocketTypes(device);
}

void cPortBPlusKessrinDriver::SetHardwareOffline(bool offline)
{
    for (std::unique_ptr<cAnalogueInput>& input : mAnalogueInputs)
    {
        input->SetOffline(offline);
    }
}

void cPortBPlusKessrinDriver::UpdatePortBSocketTypes(const cKessrinDeviceManager::sDiscoveredSnakeDevice& device)
{
    const cKessrinStatusManager::eAudioRackProductType product = device.ProductType();
    if (mSocketType == nullptr || !cKessrinStatusManager::HasLocalIO(product))
    {
        return;
    }
    // First channel of the device within the slot: device 3 starts at 48, whereas a PZ4816 starts
    // at 0 whatever its ID.
    UWORD channel = product == cKessrinStatusManager::AUDIO_RACK_PRODUCT_PZ4816 ? 0 : UWORD(16 * device.mDeviceID);
    // At most four entries of mCardType are read, however many cards the product reports.
    const UBYTE cards = std::min<UBYTE>(cKessrinStatusManager::GetNumberOfCards(product), 4);
    for (UBYTE card = 0; card < cards; ++card)
    {
        const sCardSockets* row = FindCardSockets(device.mCardType[card]);
        if (row == nullptr)
        {
            DEBUG_ERR_TRACE("Unknown Card ID = 0x%X", unsigned(device.mCardType[card]));
            continue;
        }
        // No channel is used up here. If a device starts at channel 16 and has card types 1, 12
        // and 11, the first card sets channels 16 to 23 and the third 24 to 35.
        if (row->mInputs == kNoInputs)
        {
            continue;
        }
        const bool fitted = row->mInputs != kNotFitted;
        // An empty position has no count of its own, so the product's count per card moves channel
        // past it and the next card keeps its place.
        const UBYTE inputs = fitted ? row->mInputs : cKessrinStatusManager::GetNumberOfInputsPerCard(product);
        for (UBYTE input = 0; input < inputs; ++input, ++channel)
        {
            // SetInputSocketType traces a channel beyond the slot's; an empty card's are only skipped.
            if (channel > 0xFF)
            {
                // Not passed on: narrowed to a UBYTE, channel 256 would become 0 and set the first
                // socket instead.
                DEBUG_ERR_TRACE("Out-of-range ChannelNumber = %d", int(channel));
            }
            else if (fitted || channel < kNumberOfPorts)
            {
                mSocketType->SetInputSocketType(UBYTE(channel), row->mType);
            }
        }
    }
}
