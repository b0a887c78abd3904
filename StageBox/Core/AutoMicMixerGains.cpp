/*
 * Turns the raw input levels into a gain for each listed input and then into processor words. The
 * caller fills mRawLevels and runs ComputePass, which converts the levels and handles one AMM
 * after another, in gain-sharing or open-mic counting mode; both leave their result in mSendGain
 * of the hardware copy. CollectSendGainWrites then picks the inputs whose word must be written and
 * records the gain in mPrevSendGain, which HoldBack compares against in the next pass. Hold
 * counts, open marks, best mic and last open input carry over between passes in the detection
 * state, so passes must run one at a time and in order.
 */
#include "StageBox/Core/AutoMicMixerGains.h"

#include "Common/Misc/CoeffLookup.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/MeterLevelTodBConvertLookup.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace
{
// The inputs an AMM processes: the used start of its block of the list.
struct sAMMList
{
    const SWORD* mBegin;
    const SWORD* mEnd;
    const SWORD* begin() const { return mBegin; }
    const SWORD* end() const { return mEnd; }
    bool empty() const { return mBegin == mEnd; }
};

// AMM blocks lie one after another in mInputsToProcess, mChannelsPerAMM slots each: with 16 per
// AMM, AMM 2 starts at slot 32. Start and count are both limited, so a block beyond the 64 slots
// gives an empty list instead of a range past the array: 32 per AMM and AMM 3 would start at 96,
// is set to 64 and gets count 0.
sAMMList ListOf(const sAMMCrossThreadMembers& hw, UBYTE amm)
{
    const UBYTE perAMM = hw.mChannelsPerAMM;
    const size_t first = std::min<size_t>(size_t(amm) * perAMM, nAMM::kNumberOfSlots);
    const size_t count = std::min<size_t>(std::min<size_t>(hw.mNumberOfInputsToProcess[amm], perAMM),
                                          nAMM::kNumberOfSlots - first);
    return {hw.mInputsToProcess + first, hw.mInputsToProcess + first + count};
}

// Entries are signed and kNoInput is -1, so each one is tested before it indexes a per-input
// array.
bool IsInput(SWORD entry)
{
    return entry >= 0 && entry < nAMM::kNumberOfInputs;
}

// Sums are formed in long and limited here; a plain cast of -33000 to a 16-bit word would turn a
// very low level into a high positive one.
SWORD ClampToWord(long value)
{
    return SWORD(std::clamp<long>(value, std::numeric_limits<SWORD>::min(), std::numeric_limits<SWORD>::max()));
}

SWORD LowestActiveInputOf(const sAMMCrossThreadMembers& hw, UBYTE amm, SWORD otherwise)
{
    for (UBYTE input = 0; input < nAMM::kNumberOfInputs; ++input)
    {
        if (hw.mActiveInputs[input] != 0 && hw.mAMMNumber[input] == amm)
        {
            return SWORD(input);
        }
    }
    return otherwise;
}

// Step 1 of the NOM calculation: quiet inputs cannot open by their gating level, and under best mic
// every input but the best one must be 2 dB louder to take its place.
void ConditionLevels(const sAMMCrossThreadMembers& hw, sAMMDetectionState& state, UBYTE amm)
{
    for (SWORD entry : ListOf(hw, amm))
    {
        if (!IsInput(entry) || hw.mActiveInputs[entry] == 0)
        {
            continue;
        }
        if (state.mChannelLevel[entry] < nAMMGains::kForcedDownBelow)
        {
            // The floor lies below both gating thresholds. Without this an input with a gating
            // level of -17000 would still pass the best mic threshold of -18431.
            state.mGatingLevel[entry] = nAMM::kFloor;
        }
        else if (hw.mBMO[amm] != 0 && entry != state.mBestMic[amm])
        {
            // The handicap works on this pass's level only, because ConvertLevels writes the
            // levels afresh each pass. With the best mic at -5000, another input at -4600 drops to
            // -5112 and does not take over; at -4400 it drops to -4912 and does.
            state.mChannelLevel[entry] = ClampToWord(long(state.mChannelLevel[entry]) - nAMMGains::kBestMicHandicap);
        }
    }
}

// Chair inputs take no part, since they open by their own threshold. The comparison is strict, so
// of two equal levels the earlier slot wins.
void ChooseBestMic(const sAMMCrossThreadMembers& hw, sAMMDetectionState& state, UBYTE amm)
{
    SWORD best = nAMM::kNoInput;
    SWORD bestLevel = nAMM::kFloor;
    for (SWORD entry : ListOf(hw, amm))
    {
        if (IsInput(entry) && hw.mActiveInputs[entry] != 0 && hw.mChairChannel[entry] == 0 &&
            state.mChannelLevel[entry] > bestLevel)
        {
            best = entry;
            bestLevel = state.mChannelLevel[entry];
        }
    }
    // With no candidate above the floor the previous best mic stays, so a pause in speech does not
    // move the choice.
    if (best != nAMM::kNoInput)
    {
        state.mBestMic[amm] = UBYTE(best);
    }
}

// A chair input is judged by its channel level and is exempt from the best mic rule. Others are
// judged by their gating level, and under best mic just the chosen input can meet the condition;
// one that was open before stays so until its hold runs out.
bool MeetsOpeningCondition(const sAMMCrossThreadMembers& hw, const sAMMDetectionState& state, UBYTE amm,
                           UBYTE input, bool bestMic)
{
    if (hw.mChairChannel[input] != 0)
    {
        return state.mChannelLevel[input] > hw.mChairThresholdLevel;
    }
    if (bestMic)
    {
        return state.mGatingLevel[input] >= nAMMGains::kBestMicThreshold && state.mBestMic[amm] == input;
    }
    return state.mGatingLevel[input] >= nAMMGains::kAdaptiveThreshold;
}

// Stops at 0, because an unsigned byte would wrap to 255 open inputs.
void Decrement(UBYTE& count)
{
    count = count > 0 ? UBYTE(count - 1) : UBYTE(0);
}

// One input's part in the opening decision; count is the AMM's open count so far.
void DecideInput(const sAMMCrossThreadMembers& hw, sAMMDetectionState& state, UBYTE amm, UBYTE input, bool bestMic,
                 UBYTE& count)
{
    const bool chair = hw.mChairChannel[input] != 0;
    if (MeetsOpeningCondition(hw, state, amm, input, bestMic))
    {
        state.mOpen[input] = 1;
        ++count;
        // The hold count is loaded again in every pass that meets the condition, so it measures
        // the passes since the input last met it.
        state.mHoldCount[input] = chair ? nAMMGains::CHAIR_HOLD_TIME : UBYTE(*hw.mHoldTime & 0xFF);
        state.mOpenChairCount[amm] = UBYTE(state.mOpenChairCount[amm] + (chair ? 1 : 0));
        return;
    }
    if (state.mOpen[input] == 0)
    {
        return;
    }
    // The input is open but no longer meets its condition. A chair loaded with 50 counts as open
    // for 49 more passes and closes in the 50th; the input that closes is remembered for the
    // last-mic-on rule in NOMGains.
    --state.mHoldCount[input];
    if (state.mHoldCount[input] == 0)
    {
        state.mLastOpenChannel[amm] = SWORD(input);
        state.mOpen[input] = 0;
        Decrement(count);
        if (chair)
        {
            Decrement(state.mOpenChairCount[amm]);
        }
        return;
    }
    ++count;
    state.mOpenChairCount[amm] = UBYTE(state.mOpenChairCount[amm] + (chair ? 1 : 0));
}

// The solo input gets 0 dB, whether or not it is active or muted. Inactive and muted inputs keep
// the gain they had; CollectSendGainWrites picks their word from their state, not from this gain.
void SoloGains(sAMMCrossThreadMembers& hw, UBYTE amm, SWORD solo)
{
    for (SWORD entry : ListOf(hw, amm))
    {
        if (!IsInput(entry))
        {
            continue;
        }
        if (entry == solo)
        {
            hw.mSendGain[entry] = 0;
        }
        else if (hw.mActiveInputs[entry] != 0 && hw.mChannelMute[entry] == 0)
        {
            hw.mSendGain[entry] = nAMM::kFloor;
        }
    }
}

// The order of the tests matters: mute beats everything, and a closed input gets the gate depth
// whatever its role. The chair offset reaches open non-chair inputs alone, so an open chair stands
// out against them.
SWORD NOMGainOf(const sAMMCrossThreadMembers& hw, const sAMMDetectionState& state, UBYTE input, SWORD attenuation,
                SWORD chairOffset)
{
    if (hw.mChannelMute[input] != 0)
    {
        return nAMM::kFloor;
    }
    if (state.mOpen[input] == 0)
    {
        return *hw.mGateDepth;
    }
    if (hw.mChairChannel[input] != 0)
    {
        return attenuation;
    }
    return ClampToWord(long(attenuation) + chairOffset);
}

void NOMGains(sAMMCrossThreadMembers& hw, const sAMMDetectionState& state, UBYTE amm, UBYTE open)
{
    // The offset applies while at least one chair of this AMM is open. The chair count comes from
    // the decision made earlier in the same pass, so CalculateOpenInputsOnUSB must have run.
    const SWORD chairOffset = state.mOpenChairCount[amm] > 0 ? *hw.mChairOverrideGain : SWORD(0);
    const SWORD attenuation = nAMMGains::NOMAttenuation(open, *hw.mAttenPerOpenMic);
    const sAMMList list = ListOf(hw, amm);
    if (list.empty())
    {
        return;
    }
    const SWORD last = state.mLastOpenChannel[amm];
    // With nothing open the attenuation is 0, so an unmuted last input gets 0 dB. The other inputs
    // keep the gains of earlier passes.
    if (open == 0 && IsInput(last))
    {
        // Last mic on: the input that closed last stays up while nobody speaks.
        hw.mSendGain[last] = hw.mChannelMute[last] != 0 ? nAMM::kFloor : attenuation;
        return;
    }
    for (SWORD entry : list)
    {
        if (!IsInput(entry))
        {
            continue;
        }
        if (hw.mActiveInputs[entry] != 0)
        {
            hw.mSendGain[entry] = NOMGainOf(hw, state, UBYTE(entry), attenuation, chairOffset);
        }
        else if (hw.mChannelMute[entry] != 0)
        {
            hw.mSendGain[entry] = nAMM::kFloor;
        }
    }
}

// The level is in 1/256 dB, hence the factor 0.00390625. For example -2560 is -10 dB: an amplitude
// of about 0.316 and a power of 0.1.
double LinearPower(SWORD level)
{
    const double amplitude = std::pow(10.0, level * 0.00390625 * 0.05);
    return amplitude * amplitude;
}

// Step 2 of gain sharing: each active input's level with its priority, and the level of their sum.
double SharedTotal(sAMMCrossThreadMembers& hw, sAMMDetectionState& state, UBYTE amm)
{
    double sum = 0.0;
    double total = 0.0;
    for (SWORD entry : ListOf(hw, amm))
    {
        if (!IsInput(entry) || hw.mActiveInputs[entry] == 0)
        {
            continue;
        }
        long level = state.mChannelLevel[entry];
        const SWORD priority = hw.mPriorityLevel[entry];
        // A level or a priority at the floor means off, so the input is put at the floor instead
        // of adding the two.
        if (level < nAMM::kFloor + 1 || priority < nAMM::kFloor + 1)
        {
            level = nAMM::kFloor;
        }
        else
        {
            level += priority;
        }
        // The level with its priority replaces the plain one, because DGCalcOnUSB takes each
        // input's gain from it afterwards.
        state.mChannelLevel[entry] = ClampToWord(level);
        sum += LinearPower(state.mChannelLevel[entry]);
        // Back from power to 1/256 dB. Two inputs at -2560 give a sum of 0.2 and a total of about
        // -1789. With no active input the total stays 0.
        total = std::log10(std::sqrt(sum)) * 20.0 * 256.0;
    }
    return total;
}

// A gain less than 6 dB below the last one written, or two gains deep down, is not worth a change.
void HoldBack(sAMMCrossThreadMembers& hw, UBYTE input)
{
    // The comparison is with the last gain handed out for writing, not the last one computed, so a
    // slow fall adds up until it reaches 1536. From -1000, a gain of -2000 is held at -1000 while
    // -2600 goes through; a rise passes unless both gains are deep down.
    const SWORD send = hw.mSendGain[input];
    const SWORD previous = hw.mPrevSendGain[input];
    const bool bothDeep = send <= nAMMGains::kHoldBackLowLimit && previous <= nAMMGains::kHoldBackLowLimit;
    const bool slightlyLower = send < previous && long(previous) - send < nAMMGains::kHoldBackWindow;
    if (bothDeep || slightlyLower)
    {
        hw.mSendGain[input] = previous;
    }
    else if (hw.mChannelMute[input] != 0)
    {
        hw.mSendGain[input] = nAMM::kFloor;
    }
}
} // namespace

// The gain-sharing values start as off, so OutputGains shows no made-up 0 dB before the first
// computation.
sAMMDetectionState::sAMMDetectionState()
{
    std::fill(std::begin(mGainSharing), std::end(mGainSharing), nAMM::kGainOff);
}

namespace nAMMGains
{
// The frame must reach the last level read: for 96 inputs that is byte 5 + 6 * 95 + 2 = 577, the
// end of a frame of kLevelFrameLength bytes.
void ExtractFDSPMeterDataOnUSB(const UBYTE* frame, ULONG* values, UBYTE count)
{
    for (UBYTE input = 0; input < count && input < nAMM::kNumberOfInputs; ++input)
    {
        const UBYTE* level = frame + 5 + 6 * input;
        values[input] = ULONG(level[0]) << 16 | ULONG(level[1]) << 8 | ULONG(level[2]);
    }
}

// Closes every input and forgets the last open one. The raw levels stay, as they belong to the
// pass about to be computed.
void ResetDetection(sAMMDetectionState& state)
{
    std::fill(std::begin(state.mHoldCount), std::end(state.mHoldCount), UBYTE(0));
    std::fill(std::begin(state.mGatingLevel), std::end(state.mGatingLevel), SWORD(0));
    std::fill(std::begin(state.mChannelLevel), std::end(state.mChannelLevel), SWORD(0));
    std::fill(std::begin(state.mOpen), std::end(state.mOpen), UBYTE(0));
    std::fill(std::begin(state.mOpenChairCount), std::end(state.mOpenChairCount), UBYTE(0));
    std::fill(std::begin(state.mBestMic), std::end(state.mBestMic), UBYTE(0));
    std::fill(std::begin(state.mLastOpenChannel), std::end(state.mLastOpenChannel), nAMM::kNoInput);
}

void ConvertLevels(sAMMDetectionState& state, const cMeterLevelTodBConvertLookup& lookup)
{
    for (UBYTE input = 0; input < nAMM::kNumberOfInputs; ++input)
    {
        // The first frame carries the gating levels and the second the channel levels. The shift
        // cuts the 24-bit value to the 18 bits used for the lookup.
        const SWORD gating = lookup.GetdBFromMeter(state.mRawLevels[0][input] >> 6);
        const SWORD channel = lookup.GetdBFromMeter(state.mRawLevels[1][input] >> 6);
        state.mGatingLevel[input] = gating == nAMM::kGainOff ? nAMM::kFloor : gating;
        state.mChannelLevel[input] = channel == nAMM::kGainOff ? nAMM::kFloor : channel;
    }
}

// Keeps a valid input for the last-mic-on rule: if the remembered one is gone or inactive, the
// lowest active input of the AMM takes its place. After a reset this is how an AMM gets one before
// anybody has spoken.
void UpdateLastOpenChannelOnUSB(const sAMMCrossThreadMembers& hw, sAMMDetectionState& state, UBYTE amm)
{
    SWORD& last = state.mLastOpenChannel[amm];
    if (IsInput(last) && hw.mActiveInputs[last] != 0)
    {
        return;
    }
    if (hw.mNumberOfActiveInputs[amm] == 0)
    {
        last = nAMM::kNoInput;
        return;
    }
    last = LowestActiveInputOf(hw, amm, IsInput(last) ? last : nAMM::kNoInput);
}

SWORD NOMAttenuation(UBYTE open, UBYTE attenPerOpenMic)
{
    if (open < 2)
    {
        return 0;
    }
    static constexpr double kFactors[3] = {-768.0, -1152.0, -1536.0};
    double factor = kFactors[0];
    if (attenPerOpenMic < 3)
    {
        factor = kFactors[attenPerOpenMic];
    }
    else
    {
        DEBUG_ERR_TRACE("Unhandled mAttenPerOpenMic: %d", int(attenPerOpenMic));
    }
    // log10(open) * 10 / 3 is close to 1 for each doubling of the open inputs, so the factors mean
    // about 3, 4.5 or 6 dB per doubling. With setting 0, two open inputs give -770 and four give
    // -1541.
    return SWORD(std::trunc(std::log10(double(open)) * 10.0 / 3.0 * factor));
}

UBYTE CalculateOpenInputsOnUSB(const sAMMCrossThreadMembers& hw, sAMMDetectionState& state, UBYTE amm,
                               bool bestMic)
{
    state.mOpenChairCount[amm] = 0;
    UBYTE count = 0;
    for (SWORD entry : ListOf(hw, amm))
    {
        if (!IsInput(entry))
        {
            continue;
        }
        // A muted or inactive input closes at once, without hold, and is not remembered as the
        // last open one.
        if (hw.mActiveInputs[entry] == 0 || hw.mChannelMute[entry] != 0)
        {
            state.mOpen[entry] = 0;
            continue;
        }
        DecideInput(hw, state, amm, UBYTE(entry), bestMic, count);
    }
    return count;
}

void NOMCalcOnUSB(sAMMCrossThreadMembers& hw, sAMMDetectionState& state, UBYTE amm)
{
    // The handicap must come before the new choice, as it protects the best mic of the previous
    // pass.
    ConditionLevels(hw, state, amm);
    const bool bestMic = hw.mBMO[amm] != 0;
    if (bestMic && !ListOf(hw, amm).empty())
    {
        ChooseBestMic(hw, state, amm);
    }
    const UBYTE open = CalculateOpenInputsOnUSB(hw, state, amm, bestMic);
    // Bypass and solo are looked at after the opening decision, so hold counts and the last open
    // input stay current meanwhile. Under bypass the send gains are left alone.
    if (hw.mBypass[amm] != 0)
    {
        return;
    }
    const SWORD solo = hw.mSoloChannel[amm];
    if (solo != nAMM::kNoInput)
    {
        SoloGains(hw, amm, solo);
        return;
    }
    NOMGains(hw, state, amm, open);
}

void DGCalcOnUSB(sAMMCrossThreadMembers& hw, sAMMDetectionState& state, UBYTE amm)
{
    if (ListOf(hw, amm).empty())
    {
        return;
    }
    // Subtracting the total makes the powers of the active inputs add up to about 0 dB: two at
    // -2560 with a total of -1789 each get -771, about -3 dB.
    const long attenuation = long(std::trunc(-SharedTotal(hw, state, amm)));
    for (SWORD entry : ListOf(hw, amm))
    {
        if (!IsInput(entry))
        {
            continue;
        }
        const SWORD gain = SWORD(state.mChannelLevel[entry] + attenuation);
        state.mGainSharing[entry] = gain;
        if (hw.mActiveInputs[entry] != 0 && hw.mChannelMute[entry] == 0 && hw.mBypass[amm] == 0)
        {
            hw.mSendGain[entry] = gain;
        }
        HoldBack(hw, UBYTE(entry));
    }
}

void ComputePass(sAMMCrossThreadMembers& hw, sAMMDetectionState& state, const cMeterLevelTodBConvertLookup& lookup)
{
    // The reset must precede ConvertLevels, because it also zeroes the levels that the conversion
    // fills.
    if (hw.mResetIntermediates != 0)
    {
        hw.mResetIntermediates = 0;
        ResetDetection(state);
    }
    ConvertLevels(state, lookup);
    const UBYTE amms = std::min<UBYTE>(*hw.mNumberOfAMMs, nAMM::kMaximumAMMs);
    for (UBYTE amm = 0; amm < amms; ++amm)
    {
        if (*hw.mMode == 0)
        {
            DGCalcOnUSB(hw, state, amm);
            continue;
        }
        UpdateLastOpenChannelOnUSB(hw, state, amm);
        NOMCalcOnUSB(hw, state, amm);
    }
}

UBYTE CollectSendGainWrites(sAMMCrossThreadMembers& hw, sAMMGainWrite (&writes)[nAMM::kNumberOfInputs])
{
    UBYTE count = 0;
    for (UBYTE input = 0; input < nAMM::kNumberOfInputs; ++input)
    {
        const SWORD gain = hw.mSendGain[input];
        // An input is skipped when its gain is the one last handed out and nothing asks for a
        // rewrite. The all-dirty flag is needed because a word can change without its gain, for
        // example on a mute.
        if (hw.mSendGainDirtyAll == 0 && gain == hw.mPrevSendGain[input] && hw.mSendGainChanged[input] == 0)
        {
            continue;
        }
        hw.mPrevSendGain[input] = gain;
        hw.mSendGainChanged[input] = 0;
        // Inactive inputs and those treated as bypassed pass at unity, so the mute is looked at
        // for the remaining ones alone.
        ULONG word = kUnityWord;
        if (!hw.TreatInputChannelAsBypassedAMM(input) && hw.mActiveInputs[input] != 0)
        {
            word = hw.mChannelMute[input] != 0 ? 0 : ULONG(COEFF_LOOKUP.GetCoeffS3d24(gain, 0, 0));
        }
        writes[count++] = {input, word};
    }
    hw.mSendGainDirtyAll = 0;
    hw.mSendGainsUpdated = 0;
    return count;
}

void OutputGains(const sAMMCrossThreadMembers& hw, const sAMMDetectionState& state,
                 SWORD (&gains)[nAMM::kNumberOfInputs])
{
    // The gain-sharing values are those before HoldBack, so the display can differ from the gain
    // written.
    const SWORD* from = *hw.mMode != 0 ? hw.mSendGain : state.mGainSharing;
    std::copy(from, from + nAMM::kNumberOfInputs, gains);
}
} // namespace nAMMGains
