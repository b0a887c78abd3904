#pragma once

// What the expander links ask of the engine's audio core to name the 40
// personal-mixer channels: the source each channel carries and the name and
// colour of the strip behind it. The audio core implements it; the expander
// code sits below the engine and only holds the pointer, which the driver's
// owner keeps valid for the driver's life. Called on the thread that runs
// the transfer cycle (the engine's tick on the syscall thread).
#include "Common/StageBox/AudioSource.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/Types.h"

class cPersonalMixerAudioCore
{
public:
    static constexpr UBYTE kNumberOfPersonalMixerChannels = 40;

    virtual ~cPersonalMixerAudioCore() = default;
    // The source of one personal-mixer channel; false while the core has no table yet, or for a
    // channel beyond the 40.
    virtual bool GetPersonalMixerSource(UBYTE channel, sAudioSource& source) const = 0;
    // Null for a strip without a name.
    virtual const char* GetChannelName(eChannelStripType type, UBYTE number) const = 0;
    virtual UBYTE GetChannelColour(eChannelStripType type, UBYTE number) const = 0;
    // What splits the FX send sources into mono and stereo strips.
    virtual UBYTE GetNumberOfMonoFXSends() const = 0;
    virtual UBYTE GetNumberOfStereoFXSends() const = 0;
};
