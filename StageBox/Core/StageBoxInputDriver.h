#pragma once

// The rack's own twelve microphone inputs and its digital input: owns their
// socket objects, turns a preamp gain into the analogue gain-switch code and
// the digital trim that corrects it, keeps the pad and phantom bits and the
// converter byte of the input board, and hands the trim (or a mute) to the
// channel mapper's input stage. Created and deleted by the audio core under
// the message-poll lock; the socket calls come on the syscall thread, the
// start cycles under the USB manager's lock. No lock of its own.
#include "Common/InputDriverBase.h"
#include "Common/USBDriverBase.h"
#include "JVNet/Core/Types.h"

#include <array>
#include <memory>

class cAnalogueInput;
class cChannelMapper;
class cDigitalInput;
class cNonVolatileStorageManager;
class cUSBManager;

// One row of the gain table: the analogue switch code and the digital trim (1/256 dB) of a whole decibel.
struct sStageBoxGainStep
{
    UBYTE mCode;
    SWORD mTrim;
};

class cStageBoxInputDriver : public cInputDriverBase, public cUSBDriverBase
{
public:
    static constexpr UWORD kNumberOfAnalogueInputs = 12;
    static constexpr UWORD kNumberOfGainSteps = 61;
    static constexpr SWORD kMaximumGain = 15360;
    static constexpr UBYTE kPriority = 21;
    static constexpr UBYTE kInitialCode = 0x88;
    static constexpr SWORD kInitialTrim = -256;
    static constexpr UBYTE kInitialBits = 0xAA;
    static constexpr const char* kAnalogueInputNameFormat = "StageBox Analogue Input, Number %02d";
    static constexpr const char* kDigitalInputName = "StageBox Digital Input";

    // mapper may be null (tests): the trims then go nowhere.
    cStageBoxInputDriver(cUSBManager* usb, cNonVolatileStorageManager& storage, cChannelMapper* mapper);
    ~cStageBoxInputDriver() override;

    // The table row of a gain: limited to 0 .. 60 dB, whole decibels.
    static const sStageBoxGainStep& GainStep(SWORD gain);

    void SetGain(UWORD input, SWORD gain) override;
    void SetPad(UWORD input, bool pad) override;
    void SetPhPwr(UWORD input, bool phantomPower) override;
    void MuteInput(UWORD input) override;
    void UnMuteInput(UWORD input) override;
    void SetSRCBypass(UWORD input, bool bypass) override;
    cAnalogueInput* GetAnalogueInput(UWORD input) const override;
    cDigitalInput* GetDigitalInput(UWORD input) const override;
    void SetHardwareOffline(bool offline);

    bool USBSetup() override;
    void USBReturn() override;

    UBYTE GetGainCode(UWORD input) const { return input < kNumberOfAnalogueInputs ? mCodes[input] : 0; }
    SWORD GetTrim(UWORD input) const { return input < kNumberOfAnalogueInputs ? mTrims[input] : 0; }
    // Byte k / 4 holds input k: phantom power at bit 2 (k mod 4), pad the bit above.
    UBYTE GetPadPhantomByte(UWORD index) const { return index < mBits.size() ? mBits[index] : 0; }
    UBYTE GetConverterByte() const { return mConverter; }
    UBYTE GetConverterType() const { return mConverterType; }
    bool GetSettingsChanged() const { return mSettingsChanged; }

private:
    void SetBit(UWORD input, UBYTE bit, bool on);
    void Write(const UBYTE* request, size_t length);

    cChannelMapper* mMapper;
    std::array<std::unique_ptr<cAnalogueInput>, kNumberOfAnalogueInputs> mAnalogueInputs;
    std::unique_ptr<cDigitalInput> mDigitalInput;
    std::array<UBYTE, kNumberOfAnalogueInputs> mCodes;
    std::array<SWORD, kNumberOfAnalogueInputs> mTrims;
    std::array<UBYTE, 3> mBits;
    UBYTE mConverter = 0;
    UBYTE mConverterType = 0;
    bool mSettingsChanged = false;
    bool mReadConverterTypePending = false;
    bool mWriteConverterTypePending = false;
};
