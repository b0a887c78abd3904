#pragma once

// The FX send mixer's driver: creates, owns and deletes the FX send mixer and
// writes its send and listen levels into the FX channel processor, with one
// short-send flag per send (on while the FX unit is fed by its own send; off,
// the send passes at unity and feeds no PAFL bus). Created by the engine's
// audio core while it builds the engine under the message-poll lock, which
// also deletes it; then syscall thread only; no lock. The processor is not owned.
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Types.h"

class cDCALevelsAndMutes;
class cFPGAFxChannelProc;
class cFXSendMixer;
class cNonVolatileStorageManager;
class cStageBoxSceneSafesOrRecallFilter;
struct sMixerConfigurationSettings;

class cFXSendMixerDriver : public cAudioDriver
{
public:
    static constexpr UBYTE kNumberOfFXSends = 16;
    // Sends are written 12.04 dB down (a quarter), so unity is this gain's coefficient.
    static constexpr SWORD kSendOffset = 3082;
    // Gains below this give a coefficient of 0.
    static constexpr SWORD kLowestGain = -29685;

    // The configuration is the unit's current one, which the mixer reads live; a null processor writes nothing.
    cFXSendMixerDriver(cNonVolatileStorageManager& storage, cDCALevelsAndMutes* dca,
                       const cStageBoxSceneSafesOrRecallFilter& sceneSafes,
                       const cStageBoxSceneSafesOrRecallFilter& recallFilter, cFPGAFxChannelProc* processor,
                       const sMixerConfigurationSettings& configuration);
    ~cFXSendMixerDriver() override;

    cFXSendMixerDriver(const cFXSendMixerDriver&) = delete;
    cFXSendMixerDriver& operator=(const cFXSendMixerDriver&) = delete;

    // The send's left and right coefficients.
    void SetFXSendGain(UBYTE send, SWORD gain, UBYTE polarity);
    // The send's feed into PAFL bus 0 or 1; another bus is traced and nothing is written.
    void SetFXSendPAFL(UBYTE send, UBYTE paflBus, SWORD gain, UBYTE polarity);
    void TurnOnShortSend(UBYTE send, bool on);
    void NewMixerConfiguration();

    bool GetShortSend(UBYTE send) const { return send < kNumberOfFXSends && mShortSend[send]; }
    // The coefficient word of a gain, as written.
    static ULONG GainToCoefficient(SWORD gain, UBYTE polarity);
    static ULONG UnityCoefficient() { return GainToCoefficient(0, 0); }

    cFXSendMixer* GetFXSendMixer() const;

private:
    void Write(UWORD address, ULONG value);

    cFPGAFxChannelProc* mProcessor;
    bool mShortSend[kNumberOfFXSends];
    UWORD mLeftAddress[kNumberOfFXSends];
    UWORD mRightAddress[kNumberOfFXSends];
    UWORD mPAFL1Address[kNumberOfFXSends];
    UWORD mPAFL2Address[kNumberOfFXSends];
};
