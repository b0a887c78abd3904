#pragma once

// Model object of a digital attenuator (an input's trim, "Digital Attenuator
// Input Channel %02d"): for now its name, parameters and recall-filter flag;
// gain, polarity, mute, gain tracking and the coefficient are still to come.
// An audio object, so its informing can be switched off. Syscall thread
// only; owned by its cDigitalAttenuatorDriver.
#include "StageBox/Core/AudioObject.h"
#include "StageBox/Core/ProcessingBlockStandIn.h"

class cDigitalAttenuatorDriver;
class cNonVolatileStorageManager;

class cDigitalAttenuator : public cProcessingBlockStandIn<cAudioObject, cDigitalAttenuatorDriver>
{
public:
    static constexpr UWORD kNumberOfParameters = 4;

    cDigitalAttenuator(const char* name, cDigitalAttenuatorDriver* driver, cNonVolatileStorageManager& storage,
                       bool forceDefaults)
        : cProcessingBlockStandIn(name, kNumberOfParameters, driver)
    {
    }

    // The trim muted at gain, held at 0 dB, or back to its own setting, until the next of these.
    void Mute(SWORD gain)
    {
        mMuteGain = gain;
        Record(PROCESSING_CALL_MUTE);
    }
    void TemporarilySetToZerodB() { Record(PROCESSING_CALL_TEMPORARILY_SET_TO_ZERO_DB); }
    void UnMute() { Record(PROCESSING_CALL_UNMUTE); }

    // The gain of the last Mute.
    SWORD GetMuteGain() const { return mMuteGain; }

private:
    SWORD mMuteGain = 0;
};
