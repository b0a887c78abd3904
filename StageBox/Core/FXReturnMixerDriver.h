#pragma once

// The FX return mixer's driver: creates the FX return mixer and turns its gains
// into FX-return-to-bus coefficients of the mixing matrix, with one short-return
// flag per FX return (off, the return's coefficients are held at 0 while the
// mixer keeps its gains). Created by the engine's audio core while it builds the
// engine under the message-poll lock, which also deletes it; then syscall
// thread only; no lock. The mixing matrix is not owned.
#include "JVNet/Core/Types.h"
#include "StageBox/Core/MixerDriver.h"

class cDCALevelsAndMutes;
class cFPGAMixer;
class cFXMixer;
class cFollowPanSettings;
class cNonVolatileStorageManager;
class cStageBoxSceneSafesOrRecallFilter;
struct sMixerConfigurationSettings;

class cFXMixerDriver : public cMixerDriver
{
public:
    static constexpr UBYTE kNumberOfFXReturns = 16;
    static constexpr UBYTE kNumberOfChannels = 32;
    // Gains below this (-103.9 dB) give a coefficient of 0.
    static constexpr SWORD kLowestGain = -26603;

    // The configuration is the engine's current one, which the mixer reads live; a null matrix writes nothing.
    cFXMixerDriver(cNonVolatileStorageManager& storage, const sMixerConfigurationSettings& configuration,
                   cDCALevelsAndMutes* dca, const cStageBoxSceneSafesOrRecallFilter& sceneSafes,
                   const cStageBoxSceneSafesOrRecallFilter& updateFilter, cFPGAMixer* fpgaMixer,
                   cFollowPanSettings* followPanSettings);
    ~cFXMixerDriver() override;

    cFXMixerDriver(const cFXMixerDriver&) = delete;
    cFXMixerDriver& operator=(const cFXMixerDriver&) = delete;

    // The last argument is not used: FX returns have no send tap points.
    void SetMatrixGain(UBYTE channel, UBYTE bus, SWORD gain, UBYTE) override;
    void TurnOnShortReturn(UBYTE fxReturn, bool on);

    bool GetShortReturn(UBYTE fxReturn) const { return fxReturn < kNumberOfFXReturns && mShortReturn[fxReturn]; }
    // The coefficient of a gain, shifted down by 4 as the matrix takes it.
    static ULONG GainToCoefficient(SWORD gain);

    cFXMixer* GetFXMixer() const;

private:
    cFPGAMixer* mFPGAMixer;
    bool mShortReturn[kNumberOfFXReturns];
};
