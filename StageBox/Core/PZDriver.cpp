/*
 * Builds the expansion driver's analogue inputs, digital inputs and digital outputs, and checks
 * their port numbers before narrowing them to the byte indexes of the Kessrin driver base. Setters
 * drop a number out of range silently, while the getters trace it and return null or mode 0. Gains
 * run from the preamp lookup into mDigitalGain and on to the channel mapper where a port has
 * digital assistance; unmuting sends the stored value again. The constructor registers the driver
 * last and the destructor unregisters it first, so a USB cycle meets only complete port objects.
 */
#include "StageBox/Core/PZDriver.h"

#include "Common/AnalogueInput.h"
#include "Common/DigitalInput.h"
#include "Common/DigitalOutput.h"
#include "Common/PendrixHardwareDiscovery.h"
#include "Common/USBManager.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/ChannelMapper.h"

#include <cstdio>

namespace
{
// The hardware whose expander outputs start in mode 1.
bool DefaultOutputModeOf(const cUSBManager* usb, UBYTE hardware)
{
    // The null test has to come first, as the next term calls through the pointer. Without a
    // device file the answer is false whatever the hardware.
    return usb != nullptr && usb->GetDeviceFile() != nullptr &&
           (hardware == cPendrixHardwareDiscovery::kHardwareID30 || hardware == cPendrixHardwareDiscovery::kHardwareID21);
}
} // namespace

cPZDriver::cPZDriver(cUSBManager* usb, const char* netObjectName, cAudioCoreDM* audioCore,
                     cNonVolatileStorageManager& storage, cChannelMapper* mapper, ULONGLONG sourceMAC,
                     UBYTE busDevice, const char* analogueFormat, const char* digitalInputFormat,
                     const char* digitalOutputFormat)
    : cPZDriverBase(usb, netObjectName, audioCore, storage, sourceMAC, busDevice), mMapper(mapper)
{
    mHardwareIdentifier = cPendrixHardwareDiscovery(usb).GetHardwareIdentifier();
    // Settled before the loop, which hands it to each digital output.
    mDefaultOutputMode = DefaultOutputModeOf(usb, mHardwareIdentifier);
    // Gives UnMuteInput a defined value to send before UpdateDigitalGain has run for a port.
    mDigitalGain.fill(kInitialDigitalGain);
    // Each format must take exactly one int. Names count from 1, so port 0 is shown as 1, and
    // longer names are cut to 79 characters.
    char name[80];
    for (UWORD port = 0; port < kNumberOfAnalogueInputs; ++port)
    {
        std::snprintf(name, sizeof(name), analogueFormat, int(port) + 1);
        mAnalogueInputs[port] = std::make_unique<cAnalogueInput>(storage, this, port, name);
        // Digital ports are stereo pairs, so only even ports create them: port 6 makes pair 3,
        // named with number 4, and port 7 gets just its analogue input.
        if (port % 2 != 0)
        {
            continue;
        }
        const UWORD pair = UWORD(port / 2);
        std::snprintf(name, sizeof(name), digitalInputFormat, int(pair) + 1);
        mDigitalInputs[pair] = std::make_unique<cDigitalInput>(storage, this, pair, name);
        std::snprintf(name, sizeof(name), digitalOutputFormat, int(pair) + 1);
        mDigitalOutputs[pair] = std::make_unique<cDigitalOutput>(storage, this, pair, mDefaultOutputMode, name);
    }
    Initialised();
}

// Without a mapper, gain updates are still stored but go no further, and muting does nothing.
cPZDriver::cPZDriver(cUSBManager* usb, cNonVolatileStorageManager& storage)
    : cPZDriver(usb, kName, nullptr, storage, nullptr, 0, kBusDevice, kAnalogueInputFormat, kDigitalInputFormat,
                kDigitalOutputFormat)
{
}

cPZDriver::~cPZDriver()
{
    // No cycle may reach the link while its sockets go.
    Unregister();
    // The port objects were given a pointer to this driver, so they go while it is still whole.
    for (auto& input : mAnalogueInputs)
    {
        input.reset();
    }
    for (auto& input : mDigitalInputs)
    {
        input.reset();
    }
    for (auto& output : mDigitalOutputs)
    {
        output.reset();
    }
}

void cPZDriver::SetGain(UWORD port, SWORD gain)
{
    // Checked before the cast: as a UBYTE, port 256 would become 0 and change the first port.
    if (port < kNumberOfPorts)
    {
        cKessrinDriverBase::SetGain(UBYTE(port), gain);
    }
}

void cPZDriver::SetPad(UWORD port, bool pad)
{
    if (port < kNumberOfPorts)
    {
        cKessrinDriverBase::SetPad(UBYTE(port), pad);
    }
}

void cPZDriver::SetPhPwr(UWORD port, bool phantomPower)
{
    if (port < kNumberOfPorts)
    {
        cKessrinDriverBase::SetPhPwr(UBYTE(port), phantomPower);
    }
}

void cPZDriver::SetSRCBypass(UWORD output, bool bypass)
{
    // The index counts stereo pairs here, not single ports, hence the other limit.
    if (output < kNumberOfPairs)
    {
        cKessrinDriverBase::SetSRCBypass(UBYTE(output), bypass);
    }
}

void cPZDriver::SetSampleRate(UWORD output, eDigitalOutputSampleRate rate)
{
    if (output < kNumberOfPairs)
    {
        cKessrinDriverBase::SetSampleRate(UBYTE(output), SLONG(rate));
    }
}

void cPZDriver::SetMode(UWORD output, eDigitalOutputMode mode)
{
    if (output >= kNumberOfDigitalOutputs)
    {
        return;
    }
    // Stored before looking for a device, so GetMode reports the choice even when no expander is
    // there to take it.
    mOutputModes[output] = mode;
    cKessrinDeviceManager* manager = GetDeviceManager();
    if (manager == nullptr || !manager->AreAnyDevicesPresent())
    {
        return;
    }
    // Devices are found by single port, and an output starts at twice its index: output 5 covers
    // ports 10 and 11.
    const cKessrinDeviceManager::sDiscoveredSnakeDevice* device =
        manager->GetDeviceForOutputPortNumber(UBYTE(2 * output));
    if (device == nullptr)
    {
        return;
    }
    // One expander's outputs share one mode.
    const UWORD first = device->mFirstInputPort;
    // Runs over single ports, so ports 16 and 17 both lead to pair 8 and each gets its own config
    // message. The second bound keeps the pair index inside the arrays.
    for (UWORD port = first; port < first + kPortsPerExpander && port < kNumberOfPorts; ++port)
    {
        const UWORD pair = UWORD(port / 2);
        mOutputModes[pair] = mode;
        mDigitalOutputs[pair]->SetMode(mode);
        manager->AddDigitalOutputConfigMessage(UBYTE(port));
    }
}

eDigitalOutputMode cPZDriver::GetMode(UWORD output) const
{
    if (output >= kNumberOfDigitalOutputs)
    {
        DEBUG_ERR_TRACE("Stereo Port Out Of Range.");
        // A caller can't tell this from an output really in mode 0.
        return eDigitalOutputMode(0);
    }
    return mOutputModes[output];
}

void cPZDriver::MuteInput(UWORD port)
{
    cKessrinDeviceManager* manager = GetDeviceManager();
    if (mMapper != nullptr && port < kNumberOfPorts && manager != nullptr && manager->IsAnalogueInput(UBYTE(port)))
    {
        // mDigitalGain stays untouched, which is what lets UnMuteInput restore the level.
        mMapper->SetPZInputGain(port, kMutedGain);
    }
}

void cPZDriver::UnMuteInput(UWORD port)
{
    cKessrinDeviceManager* manager = GetDeviceManager();
    if (mMapper != nullptr && port < kNumberOfPorts && manager != nullptr && manager->IsAnalogueInput(UBYTE(port)))
    {
        mMapper->SetPZInputGain(port, mDigitalGain[port]);
    }
}

cAnalogueInput* cPZDriver::GetAnalogueInput(UWORD port) const
{
    if (port >= kNumberOfAnalogueInputs)
    {
        DEBUG_ERR_TRACE("Invalid Port Number %d", int(port));
        return nullptr;
    }
    // The driver keeps ownership; the pointer is good until the destructor resets the input.
    return mAnalogueInputs[port].get();
}

cDigitalInput* cPZDriver::GetDigitalInput(UWORD port) const
{
    if (port >= kNumberOfDigitalInputs)
    {
        DEBUG_ERR_TRACE("Invalid Port Number %d", int(port));
        return nullptr;
    }
    return mDigitalInputs[port].get();
}

cDigitalOutput* cPZDriver::GetDigitalOutput(UWORD output) const
{
    if (output >= kNumberOfDigitalOutputs)
    {
        DEBUG_ERR_TRACE("Invalid Port Number %d", int(output));
        return nullptr;
    }
    return mDigitalOutputs[output].get();
}

void cPZDriver::SetHardwareOffline(bool offline)
{
    for (const auto& input : mAnalogueInputs)
    {
        input->SetOffline(offline);
    }
}

void cPZDriver::UpdateDigitalGain(UWORD port)
{
    if (port >= kNumberOfPorts)
    {
        return;
    }
    // The digital gain is the upper half of the lookup value, read as signed: 0xFE000000 gives
    // 0xFE00, which is -512. It is stored for ports without digital assistance too, because
    // UnMuteInput uses it for any analogue input.
    mDigitalGain[port] = SWORD(GetMicPreLookup(UBYTE(port), GetGain(UBYTE(port))) >> 16);
    cKessrinDeviceManager* manager = GetDeviceManager();
    if (mMapper != nullptr && manager != nullptr && manager->PortHasDigitalAssistance(UBYTE(port)))
    {
        mMapper->SetPZInputGain(port, mDigitalGain[port]);
    }
}

void cPZDriver::DeviceStatusChanged()
{
    // Asks about digital assistance afresh for each port, so one that has just gained it gets its
    // gain sent.
    for (UWORD port = 0; port < kNumberOfPorts; ++port)
    {
        UpdateDigitalGain(port);
    }
}
