#pragma once

// The automatic mic mixer's gain computation: from two frames of input
// levels, which inputs of each AMM are open and what gain every input gets,
// in number-of-open-mics mode or gain-sharing mode. Pure functions of the
// hardware copy of the settings and of the detection state, which persists
// from pass to pass; the mixer runs them on its hardware driver's thread and
// writes what they give. No lock, no processor access.
#include "JVNet/Core/Types.h"
#include "StageBox/Core/AutoMicMixerCrossThread.h"

class cMeterLevelTodBConvertLookup;

struct sAMMDetectionState
{
    UBYTE mHoldCount[nAMM::kNumberOfInputs] = {};
    SWORD mGatingLevel[nAMM::kNumberOfInputs] = {};
    SWORD mChannelLevel[nAMM::kNumberOfInputs] = {};
    UBYTE mOpen[nAMM::kNumberOfInputs] = {};
    // Per frame, per input.
    ULONG mRawLevels[2][nAMM::kNumberOfInputs] = {};
    SWORD mGainSharing[nAMM::kNumberOfInputs];
    UBYTE mOpenChairCount[nAMM::kMaximumAMMs] = {};
    UBYTE mBestMic[nAMM::kMaximumAMMs] = {};
    SWORD mLastOpenChannel[nAMM::kMaximumAMMs] = {-1, -1, -1, -1};

    sAMMDetectionState();
};

// One word the pass writes: the AMM output gain of an input.
struct sAMMGainWrite
{
    UBYTE mInput;
    ULONG mWord;
};

namespace nAMMGains
{
constexpr UWORD kLevelFrameLength = 578;
constexpr UBYTE CHAIR_HOLD_TIME = 50;
constexpr SWORD kAdaptiveThreshold = -2559;
constexpr SWORD kBestMicThreshold = -18431;
constexpr SWORD kForcedDownBelow = -16383;
constexpr SWORD kBestMicHandicap = 512;
constexpr SWORD kHoldBackWindow = 1536;
constexpr SWORD kHoldBackLowLimit = -16385;
constexpr ULONG kUnityWord = 0x10000000;

// values[k] = the 24-bit big-endian level of input k at 5 + 6k.
void ExtractFDSPMeterDataOnUSB(const UBYTE* frame, ULONG* values, UBYTE count);
void ResetDetection(sAMMDetectionState& state);
// Gating and channel levels from the raw levels; off reads as the -96 dB floor.
void ConvertLevels(sAMMDetectionState& state, const cMeterLevelTodBConvertLookup& lookup);
void UpdateLastOpenChannelOnUSB(const sAMMCrossThreadMembers& hw, sAMMDetectionState& state, UBYTE amm);
// trunc(log10(open) * 10 / 3 * x), x by the attenuation setting; 0 below two open inputs.
SWORD NOMAttenuation(UBYTE open, UBYTE attenPerOpenMic);
// The number of open inputs; bestMic chooses the opening condition of a non-chair input.
UBYTE CalculateOpenInputsOnUSB(const sAMMCrossThreadMembers& hw, sAMMDetectionState& state, UBYTE amm,
                               bool bestMic);
void NOMCalcOnUSB(sAMMCrossThreadMembers& hw, sAMMDetectionState& state, UBYTE amm);
void DGCalcOnUSB(sAMMCrossThreadMembers& hw, sAMMDetectionState& state, UBYTE amm);
// A whole pass after the raw levels are in: the reset request, the levels, every AMM.
void ComputePass(sAMMCrossThreadMembers& hw, sAMMDetectionState& state, const cMeterLevelTodBConvertLookup& lookup);
// The words to write (at most one an input) and the send-gain bookkeeping that goes with them;
// returns how many. Clears the all-dirty and updated flags.
UBYTE CollectSendGainWrites(sAMMCrossThreadMembers& hw, sAMMGainWrite (&writes)[nAMM::kNumberOfInputs]);
// What the touch screen is shown: the send gains in NOM mode, the gain-sharing values otherwise.
void OutputGains(const sAMMCrossThreadMembers& hw, const sAMMDetectionState& state,
                 SWORD (&gains)[nAMM::kNumberOfInputs]);
} // namespace nAMMGains
