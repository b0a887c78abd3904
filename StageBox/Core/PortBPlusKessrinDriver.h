#pragma once

// The engine's input and output driver for the expanders behind one port-B
// slot: it owns the slot's 128 analogue inputs and its 64 digital inputs and
// outputs (one per input pair), passes their settings to the expander link,
// keeps the slot's socket types in step with the cards fitted in the
// connected expanders, and feeds the digital part of each input gain into
// the channel mapper at port slot x 128 + input.
//
// Setters come from the syscall thread through the input and output
// objects; the link cycle runs on the USB thread under the USB manager's
// lock. The digital gains are guarded by the base's mic-pre lock order: the
// mapper guards its gains itself. Created by the audio core under the
// message-poll lock and owned by it.
#include "Common/InputDriverBase.h"
#include "Common/OutputDriverBase.h"
#include "Common/PortBPlusKessrinDriverBase.h"
#include "JVNet/Core/Types.h"

#include <array>
#include <atomic>
#include <memory>

class cAnalogueInput;
class cAudioCoreDM;
class cChannelMapper;
class cDigitalInput;
class cDigitalOutput;
class cPortBSocketType;

class cPortBPlusKessrinDriver : public cInputDriverBase,
                                public cOutputDriverBase,
                                public cPortBPlusKessrinDriverBase
{
public:
    static constexpr const char* kNameFormat = "Stagebox Port B Plus Kessrin Option Card, %d";
    static constexpr UWORD kMuted = 0x8001;
    struct sSlotNames
    {
        const char* mAnalogueInputFormat;
        const char* mDigitalInputFormat;
        const char* mDigitalOutputFormat;
        UBYTE mUnitNumber;
    };
    // The names and card device of slots 0 and 1.
    static const sSlotNames kSlotNames[2];

    cPortBPlusKessrinDriver(cUSBManager* usb, cNonVolatileStorageManager& storage, cChannelMapper* channelMapper,
                            cAudioCoreDM* audioCore, UBYTE slotIndex, const char* name,
                            const char* analogueInputFormat, const char* digitalInputFormat,
                            const char* digitalOutputFormat, UBYTE unitNumber, cPortBPlusManager* manager,
                            cPortBSocketType* socketType);
    ~cPortBPlusKessrinDriver() override;

    // ---- the input-driver face (ports 0..127, pairs 0..63; others ignored)
    void SetGain(UWORD port, SWORD gain) override;
    void SetPad(UWORD port, bool pad) override;
    void SetPhPwr(UWORD port, bool phantomPower) override;
    void MuteInput(UWORD port) override;
    void UnMuteInput(UWORD port) override;
    void SetSRCBypass(UWORD pair, bool bypass) override;
    cAnalogueInput* GetAnalogueInput(UWORD port) const override;
    cDigitalInput* GetDigitalInput(UWORD pair) const override;

    // ---- the output-driver face
    void SetSampleRate(UWORD pair, eDigitalOutputSampleRate rate) override;
    // Applies the mode to all sixteen output pairs of the expander that owns the pair.
    void SetMode(UWORD pair, eDigitalOutputMode mode) override;
    eDigitalOutputMode GetMode(UWORD pair) const override;
    cDigitalOutput* GetDigitalOutput(UWORD pair) const override;

    // ---- the expander link
    void NewDeviceStatus(const cKessrinDeviceManager::sDiscoveredSnakeDevice& device) override;
    void UpdateDigitalGain(UWORD port) override;
    void SetHardwareOffline(bool offline);
    // Every port's digital gain again, after an expander's status changed.
    void DeviceStatusChanged();
    // Sets the slot's socket types from the cards of one device.
    void UpdatePortBSocketTypes(const cKessrinDeviceManager::sDiscoveredSnakeDevice& device);

    SWORD GetDigitalGain(UWORD port) const { return port < kNumberOfPorts ? mDigitalGain[port].load() : 0; }

private:
    UWORD MapperPort(UWORD port) const { return UWORD(port + kNumberOfPorts * GetSlotIndex()); }

    cChannelMapper* mChannelMapper;
    cPortBSocketType* mSocketType;
    std::array<std::unique_ptr<cAnalogueInput>, kNumberOfPorts> mAnalogueInputs;
    std::array<std::unique_ptr<cDigitalInput>, kNumberOfPairs> mDigitalInputs;
    std::array<std::unique_ptr<cDigitalOutput>, kNumberOfPairs> mDigitalOutputs;
    std::array<std::atomic<SWORD>, kNumberOfPorts> mDigitalGain;
    std::array<std::atomic<ULONG>, kNumberOfPairs> mModes;
};
