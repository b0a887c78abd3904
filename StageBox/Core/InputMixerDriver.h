#pragma once

// The input mixer's driver: creates the input mixer and turns its gains into
// input-to-bus coefficients of the mixing matrix, with each bus's send tap
// point (and, for the listen buses of inputs under the automatic mic mixer,
// that mixer's tap point). Created by the engine's audio core while it builds
// the engine under the message-poll lock, which also deletes it; then syscall
// thread only; no lock. The mixing matrix is not owned.
#include "JVNet/Core/Types.h"
#include "StageBox/Core/FPGAMixer.h"
#include "StageBox/Core/MixerDriver.h"

class cChannelGangingBase;
class cDCALevelsAndMutes;
class cFollowPanSettings;
class cInputMixer;
class cNonVolatileStorageManager;
class cStageBoxSceneSafesOrRecallFilter;
struct sInputConfigurationSettings;
struct sMixerConfigurationSettings;

class cInputMixerDriver : public cMixerDriver
{
public:
    static constexpr UBYTE kNumberOfInputs = 96;
    static constexpr UBYTE kNumberOfMixes = 56;
    static_assert(kNumberOfMixes == kNumberOfBuses && kNumberOfMixes == cFPGAMixer::kMaximumMixChannels,
                  "one changed mark per bus of the matrix");
    // Gains below this (-103.9 dB) give a coefficient of 0.
    static constexpr SWORD kLowestGain = -26603;

    // The mixer and input stereo configurations are the engine's current ones,
    // which the mixer reads live.
    cInputMixerDriver(cNonVolatileStorageManager& storage, const sMixerConfigurationSettings& configuration,
                      const sInputConfigurationSettings& inputConfiguration, cDCALevelsAndMutes* dca,
                      cChannelGangingBase* ganging, const cStageBoxSceneSafesOrRecallFilter& sceneSafes,
                      const cStageBoxSceneSafesOrRecallFilter& updateFilter, cFPGAMixer* fpgaMixer,
                      cFollowPanSettings* followPanSettings);
    ~cInputMixerDriver() override;

    void SetMatrixGain(UBYTE input, UBYTE bus, SWORD gain, UBYTE invert) override;
    // The same coefficients as one SetMatrixGain each, handed to the matrix in one go.
    void SetMatrixGains(UBYTE input, const sBusGain* gains, UBYTE count) override;
    // The same words as SetMatrixGains given the marked buses, made in one loop over every bus.
    void SetChangedMatrixGains(UBYTE input, const SWORD* gains, const UBYTE* changed, UBYTE count) override;

    // The coefficient of a gain: its S4.27 amplitude shifted down by 4.
    static ULONG GainToCoefficient(SWORD gain, UBYTE invert);

    // Both write the bus's coefficients of every input again.
    void SetSendSourcePoint(UBYTE bus, eInputMixSendSourceIndex point);
    void SetAMMSendSourcePoint(UBYTE bus, eInputMixSendSourceIndex point);
    // Writes the input's listen coefficients again, with the tap point that now applies.
    void SetAMMInputStatus(UBYTE input, bool assigned);
    void NewInputStereoConfiguration();

    cInputMixer* GetInputMixer() const;
    eInputMixSendSourceIndex GetSendSourcePoint(UBYTE bus) const;
    eInputMixSendSourceIndex GetAMMSendSourcePoint(UBYTE bus) const;
    bool GetAMMInputStatus(UBYTE input) const { return input < kNumberOfInputs && mAMMInputStatus[input]; }

private:
    // The send tap that feeds the bus from the input.
    eInputMixSendSourceIndex SendSourcePointOf(UBYTE input, UBYTE bus) const;
    // A batch's coefficient words, in the order given; the second traces each gain it refuses and
    // serves the batches that hold one.
    static bool AreInRange(UBYTE input, const sBusGain* gains, UBYTE count);
    UWORD MakeWords(UBYTE input, const sBusGain* gains, UBYTE count, sDSPWord* words) const;
    UWORD MakeWordsTracingRefusals(UBYTE input, const sBusGain* gains, UBYTE count, sDSPWord* words) const;

    // The coefficient of every gain, worked out once for the process: a recompute writes
    // thousands, and the look-up divides. Read-only once built, so any thread may use it.
    static const ULONG* CoefficientTable();
    const ULONG* mCoefficients;

    cFPGAMixer* mFPGAMixer;
    eInputMixSendSourceIndex mSendSourcePoint[kNumberOfMixes];
    eInputMixSendSourceIndex mAMMSendSourcePoint[kNumberOfMixes];
    bool mAMMInputStatus[kNumberOfInputs];
};
