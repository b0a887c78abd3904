#pragma once

// The expansion port's expanders as sockets: 128 analogue inputs, 64 digital
// inputs and 64 digital outputs, their net objects owned here, over the
// link of cPZDriverBase; "Stagebox PZ NetObject" is the link's expander
// status net object. Gain, pad and phantom go to the expander settings of
// the link's base; the digital gain that corrects a preamp step goes to the
// channel mapper's input stage. With no expander present the sockets still
// keep and report their settings. Created by the audio core under the
// message-poll lock and owned by it; socket calls come on the syscall thread,
// the link's cycles under the USB manager's lock.
#include "Common/InputDriverBase.h"
#include "Common/OutputDriverBase.h"
#include "JVNet/Core/Types.h"
#include "StageBox/Core/PZDriverBase.h"

#include <array>
#include <memory>

class cAnalogueInput;
class cChannelMapper;
class cDigitalInput;
class cDigitalOutput;

class cPZDriver : public cInputDriverBase, public cOutputDriverBase, public cPZDriverBase
{
public:
    static constexpr const char* kName = "Stagebox PZ NetObject";
    static constexpr UBYTE kBusDevice = 27;
    static constexpr const char* kAnalogueInputFormat = "StageBox PZ Analogue Input, Number %02d";
    static constexpr const char* kDigitalInputFormat = "StageBox PZ Digital Input, Number %02d";
    static constexpr const char* kDigitalOutputFormat = "StageBox PZ Digital Output, Number %02d";
    static constexpr UWORD kNumberOfAnalogueInputs = 128;
    static constexpr UWORD kNumberOfDigitalInputs = 64;
    static constexpr UWORD kNumberOfDigitalOutputs = 64;
    static constexpr SWORD kInitialDigitalGain = 1280;
    static constexpr SWORD kMutedGain = -32767;
    static constexpr UBYTE kPortsPerExpander = 32;

    cPZDriver(cUSBManager* usb, const char* netObjectName, cAudioCoreDM* audioCore,
              cNonVolatileStorageManager& storage, cChannelMapper* mapper, ULONGLONG sourceMAC, UBYTE busDevice,
              const char* analogueFormat, const char* digitalInputFormat, const char* digitalOutputFormat);
    // The audio core's driver with no audio core, no channel mapper and no MAC address (tests of the link).
    cPZDriver(cUSBManager* usb, cNonVolatileStorageManager& storage);
    ~cPZDriver() override;

    // ---- sockets
    void SetGain(UWORD port, SWORD gain) override;
    void SetPad(UWORD port, bool pad) override;
    void SetPhPwr(UWORD port, bool phantomPower) override;
    void MuteInput(UWORD port) override;
    void UnMuteInput(UWORD port) override;
    void SetSRCBypass(UWORD output, bool bypass) override;
    cAnalogueInput* GetAnalogueInput(UWORD port) const override;
    cDigitalInput* GetDigitalInput(UWORD port) const override;
    void SetSampleRate(UWORD output, eDigitalOutputSampleRate rate) override;
    void SetMode(UWORD output, eDigitalOutputMode mode) override;
    eDigitalOutputMode GetMode(UWORD output) const override;
    cDigitalOutput* GetDigitalOutput(UWORD output) const override;
    void SetHardwareOffline(bool offline);
    void UpdateDigitalGain(UWORD port) override;
    void DeviceStatusChanged();

    using cKessrinDriverBase::GetPad;
    using cKessrinDriverBase::SetSampleRate;

    // The port's digital gain (1/256 dB).
    SWORD GetDigitalTrim(UBYTE port) const { return port < kNumberOfPorts ? mDigitalGain[port] : 0; }
    UBYTE GetHardwareIdentifier() const { return mHardwareIdentifier; }
    bool GetDefaultOutputMode() const { return mDefaultOutputMode; }

private:
    cChannelMapper* mMapper;
    UBYTE mHardwareIdentifier = 0;
    bool mDefaultOutputMode = false;
    std::array<std::unique_ptr<cAnalogueInput>, kNumberOfAnalogueInputs> mAnalogueInputs;
    std::array<std::unique_ptr<cDigitalInput>, kNumberOfDigitalInputs> mDigitalInputs;
    std::array<std::unique_ptr<cDigitalOutput>, kNumberOfDigitalOutputs> mDigitalOutputs;
    std::array<eDigitalOutputMode, kNumberOfDigitalOutputs> mOutputModes{};
    std::array<SWORD, kNumberOfAnalogueInputs> mDigitalGain;
};
