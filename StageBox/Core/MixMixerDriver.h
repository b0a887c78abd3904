#pragma once

// The mix mixer's driver: creates the mix mixer and turns its gains into
// mix-to-mix send coefficients of the mixing matrix (with each source bus's
// tap point) and into the buses' direct output coefficients. Created by the
// engine's audio core while it builds the engine under the message-poll lock,
// which also deletes it; then syscall thread only; no lock. The FPGA mixer and
// mix processor are not owned.
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Types.h"
#include "StageBox/Core/FPGAMixer.h"

class cChannelGangingBase;
class cDCALevelsAndMutes;
class cFPGAMixProc;
class cFollowPanSettings;
class cMixMixer;
class cNonVolatileStorageManager;
class cStageBoxSceneSafesOrRecallFilter;
struct sMixerConfigurationSettings;

class cMixMixerDriver : public cAudioDriver
{
public:
    static constexpr UBYTE kNumberOfMixes = 56;
    // Gains below this (-103.9 dB) give a coefficient of 0.
    static constexpr SWORD kLowestGain = -26603;

    // The configuration is the engine's current one (its identification's), which the mixer reads live.
    cMixMixerDriver(cNonVolatileStorageManager& storage, const sMixerConfigurationSettings& configuration,
                    cDCALevelsAndMutes* dca, cChannelGangingBase* ganging,
                    const cStageBoxSceneSafesOrRecallFilter& sceneSafes,
                    const cStageBoxSceneSafesOrRecallFilter& updateFilter, cFPGAMixer* fpgaMixer,
                    cFPGAMixProc* mixProc, cFollowPanSettings* followPanSettings);
    ~cMixMixerDriver() override;

    // The send of source into destination: the S4.27 amplitude shifted down by 4, with the source's tap point.
    void SetMatrixGain(UBYTE source, UBYTE destination, SWORD gain);
    // A bus's master output: the S3.24 amplitude shifted down by 2.
    void SetMixGain(UBYTE mix, SWORD gain);
    static ULONG SendGainToCoefficient(SWORD gain);
    static ULONG OutputGainToCoefficient(SWORD gain);

    // Groups tap at 3, every other bus at 2.
    void SetMixSourcePoint(const sMixerConfigurationSettings& configuration);
    void SetMixSourcePoint(UBYTE mix, UBYTE, bool flag);
    eMixMixSendSourceIndex GetMixSourcePoint(UBYTE mix) const
    {
        return mix < kNumberOfMixes ? mSourcePoint[mix] : MIX_MIX_SEND_SOURCE_2;
    }

    // After the engine's configuration has changed: the tap points, then the mixer.
    void NewMixerConfiguration();

    cMixMixer* GetMixMixer() const;

private:
    const sMixerConfigurationSettings& mMixerConfiguration;
    cFPGAMixer* mFPGAMixer;
    cFPGAMixProc* mMixProc;
    eMixMixSendSourceIndex mSourcePoint[kNumberOfMixes];
};
