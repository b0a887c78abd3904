// The automatic mic mixer's status (scenes and shows), the values a new subscriber is sent, and the
// resets of derived state that follow a status or construction. Syscall thread.
#include "StageBox/Core/AutoMicMixer.h"

#include "AES-Standards/GainConvert.h"
#include "Common/StageBox/InputStereoConfiguration.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/BlockMessage.h"

#include <algorithm>
#include <bitset>
#include <iterator>

namespace
{
// Offsets in the status.
constexpr UWORD kActiveAt = 1;
// The solo channels take one signed word per AMM, so the four AMMs fill bytes 97 to 104 and the
// number of AMMs follows at 105.
constexpr UWORD kSoloAt = 97;
constexpr UWORD kNumberAt = 105;
constexpr UWORD kTableAt = 106;
// Five settings without an offset of their own are packed behind the mode byte and are read
// relative to it: the HPF word at 235, the LPF word at 237, gate depth at 239, hold time at 241
// and the attenuation byte at 243. They end exactly where the priorities begin, at 244.
constexpr UWORD kModeAt = 234;
constexpr UWORD kPriorityAt = 244;
constexpr UWORD kChairAt = 436;
constexpr UWORD kChairOverrideAt = 532;
constexpr UWORD kBMOAt = 534;
constexpr UWORD kChairThresholdAt = 538;
constexpr UWORD kBypassAt = 540;
constexpr UWORD kFollowFaderAt = 544;
// The asserts tie the hand-written offsets to the array sizes: 64 slots of one word give 106 + 128
// = 234, and 96 inputs of one word give 244 + 192 = 436. A changed count stops the build here
// instead of silently shifting the fields behind it.
static_assert(kTableAt + 2 * nAMM::kNumberOfSlots == kModeAt, "status layout");
static_assert(kPriorityAt + 2 * nAMM::kNumberOfInputs == kChairAt, "status layout");
static_assert(kFollowFaderAt + 1 == cAutoMicMixer::kStatusLength, "status layout");

// Puts the signed index in the upper twelve bits and flips the top bit, so that index 0 becomes
// 0x8000 and words sort like indices. Index 5 gives 0x8050 and index -3 gives 0x7FD0.
UWORD ChairThresholdWord(SWORD index)
{
    return UWORD((UWORD(index) << 4) ^ 0x8000);
}

// Inverse of ChairThresholdWord: 0x7FD0 - 0x8000 = -48, and -48 / 16 = -3. The division truncates
// toward zero, so a word between two steps goes to the index nearer 0; the clamp then handles
// words outside the index range.
SWORD ChairThresholdIndexOf(UWORD word)
{
    return nAMM::ClampChairThresholdIndex((int(word) - 0x8000) / 16);
}

// Any nonzero byte becomes 1, so flags copied from a message hold just 0 or 1 and AppendStatus can
// send them back as they are.
void ReadBools(const cJVNetMessage& message, UWORD at, UBYTE* to, UBYTE count)
{
    for (UBYTE i = 0; i < count; ++i)
    {
        to[i] = message.GetDataBufferUBYTE(at + i) != 0 ? 1 : 0;
    }
}

// What a subscriber of a parameter range is told.
enum eValueKind : UBYTE
{
    VALUE_ACTIVE,
    VALUE_NUMBER_OF_AMMS,
    VALUE_TABLE,
    VALUE_GATE_DEPTH,
    VALUE_HOLD_TIME,
    VALUE_ATTEN,
    VALUE_PRIORITY,
    VALUE_MODE,
    VALUE_HPF,
    VALUE_LPF,
    VALUE_SOLO,
    VALUE_CHAIR,
    VALUE_CHAIR_OVERRIDE,
    VALUE_BMO,
    VALUE_SPARE_WORD,
    VALUE_CHAIR_THRESHOLD,
    VALUE_BYPASS,
    VALUE_FOLLOW_FADER,
    VALUE_CHANNEL_MUTE,
    VALUE_STATUS,
    VALUE_PAFL_SOURCE,
};

// A run of consecutive method numbers with the same kind of value. The distance of a method from
// mFirst is the input or AMM it belongs to; ranges with a count of 1 belong to the whole mixer.
struct sValueRange
{
    UWORD mFirst;
    UWORD mCount;
    eValueKind mKind;
};

// In the order in which a status informs them; the last four are not informed by a status.
constexpr sValueRange kValueRanges[] = {
    {cAutoMicMixer::ACTIVE_INPUT, nAMM::kNumberOfInputs, VALUE_ACTIVE},
    {cAutoMicMixer::SOLO, nAMM::kNumberOfInputs, VALUE_SOLO},
    {cAutoMicMixer::NUMBER_OF_AMMS, 1, VALUE_NUMBER_OF_AMMS},
    {cAutoMicMixer::AMM_CHANNELS, 1, VALUE_TABLE},
    {cAutoMicMixer::MODE, 1, VALUE_MODE},
    {cAutoMicMixer::SC_HPF_FREQUENCY, 1, VALUE_HPF},
    {cAutoMicMixer::SC_LPF_FREQUENCY, 1, VALUE_LPF},
    {cAutoMicMixer::GATE_DEPTH, 1, VALUE_GATE_DEPTH},
    {cAutoMicMixer::HOLD_TIME, 1, VALUE_HOLD_TIME},
    {cAutoMicMixer::ATTEN_PER_OPEN_MIC, 1, VALUE_ATTEN},
    {cAutoMicMixer::PRIORITY_LEVEL, nAMM::kNumberOfInputs, VALUE_PRIORITY},
    {cAutoMicMixer::CHAIR, nAMM::kNumberOfInputs, VALUE_CHAIR},
    {cAutoMicMixer::CHAIR_OVERRIDE_GAIN, 1, VALUE_CHAIR_OVERRIDE},
    {cAutoMicMixer::BMO, nAMM::kMaximumAMMs, VALUE_BMO},
    {cAutoMicMixer::CHAIR_THRESHOLD, 1, VALUE_CHAIR_THRESHOLD},
    {cAutoMicMixer::BYPASS, nAMM::kMaximumAMMs, VALUE_BYPASS},
    {cAutoMicMixer::FOLLOW_FADER_MODE, 1, VALUE_FOLLOW_FADER},
    {cAutoMicMixer::SPARE_WORD, nAMM::kNumberOfInputs, VALUE_SPARE_WORD},
    {cAutoMicMixer::CHANNEL_MUTE, nAMM::kNumberOfInputs, VALUE_CHANNEL_MUTE},
    {cAutoMicMixer::STATUS, 1, VALUE_STATUS},
    {cAutoMicMixer::PAFL_SOURCE, 1, VALUE_PAFL_SOURCE},
};
// Counts the leading rows of kValueRanges, from ACTIVE_INPUT to FOLLOW_FADER_MODE. A new row that
// a status should inform has to go before SPARE_WORD, and this count has to grow with it.
constexpr size_t kInformedByStatus = 17;
} // namespace

// ---------------------------------------------------------------- the status

void cAutoMicMixer::AppendStatus(cJVNetMessage& message) const
{
    // Nothing here uses the offsets: each append lands behind the previous one, so the order and
    // width of these calls are the layout that ReadStatus expects. Swapping two calls or changing
    // a width moves fields without any assert noticing.
    message.AppendDataBufferUBYTE(AMM_VERSION);
    message.AppendDataBufferUBYTES(mShared.mActiveInputs, nAMM::kNumberOfInputs);
    for (UBYTE amm = 0; amm < nAMM::kMaximumAMMs; ++amm)
    {
        message.AppendDataBufferSWORD(mShared.mSoloChannel[amm]);
    }
    message.AppendDataBufferUBYTE(*mShared.mNumberOfAMMs);
    for (UBYTE slot = 0; slot < nAMM::kNumberOfSlots; ++slot)
    {
        message.AppendDataBufferUWORD(mShared.mAMMChannels[slot]);
    }
    message.AppendDataBufferUBYTE(*mShared.mMode);
    message.AppendDataBufferUWORD(mStored.Get<kHPF>());
    message.AppendDataBufferUWORD(mStored.Get<kLPF>());
    message.AppendDataBufferUWORD(GainToUWORD(*mShared.mGateDepth));
    // The hold time travels as twice its stored value, and ReadStatus halves it again. An odd word
    // loses its lowest bit on the way: 101 is stored as 50 and sent back as 100.
    message.AppendDataBufferUWORD(UWORD(*mShared.mHoldTime << 1));
    message.AppendDataBufferUBYTE(*mShared.mAttenPerOpenMic);
    for (UBYTE input = 0; input < nAMM::kNumberOfInputs; ++input)
    {
        message.AppendDataBufferUWORD(GainToUWORD(mShared.mPriorityLevel[input]));
    }
    message.AppendDataBufferUBYTES(mShared.mChairChannel, nAMM::kNumberOfInputs);
    message.AppendDataBufferUWORD(GainToUWORD(*mShared.mChairOverrideGain));
    message.AppendDataBufferUBYTES(mShared.mBMO, nAMM::kMaximumAMMs);
    message.AppendDataBufferUWORD(ChairThresholdWord(*mShared.mChairThreshold));
    message.AppendDataBufferUBYTES(mShared.mBypass, nAMM::kMaximumAMMs);
    message.AppendDataBufferUBYTE(*mShared.mFollowFaderMode);
}

// Checks the two fields that could break later steps: the number of AMMs, which ReadStatus divides
// by, and the slot table, whose entries are input numbers. Other fields are not judged here. The
// caller has to make sure beforehand that the message is long enough.
bool cAutoMicMixer::IsStatusAcceptable(const cJVNetMessage& message, UWORD offset)
{
    const UBYTE number = message.GetDataBufferUBYTE(offset + kNumberAt);
    if (number != 1 && number != 2 && number != 4)
    {
        DEBUG_ERR_TRACE("AMM - status refused: invalid number of AMMs: %d", int(number));
        return false;
    }
    std::bitset<nAMM::kNumberOfInputs> seen;
    for (UBYTE slot = 0; slot < nAMM::kNumberOfSlots; ++slot)
    {
        const UWORD input = message.GetDataBufferUWORD(offset + kTableAt + 2 * slot);
        if (input == nAMM::kEmptySlot)
        {
            continue;
        }
        // The range test must come first, because bitset::test throws for a position outside its
        // size. An input may sit in one slot at most, since mAMMChannelSlot and mAMMNumber hold a
        // single entry per input; empty slots may repeat freely.
        if (input >= nAMM::kNumberOfInputs || seen.test(input))
        {
            DEBUG_ERR_TRACE("AMM - status refused: invalid or repeated input %d in slot %d", int(input), int(slot));
            return false;
        }
        seen.set(input);
    }
    return true;
}

// Takes over a complete status. All refusals happen before the working copy is made, so a refused
// message changes nothing. The settings are then read, corrected for stereo inputs and given fresh
// derived state on that copy, and go to the shared members in a single Commit.
void cAutoMicMixer::SetStatus(const cJVNetMessage& message, bool asParameter)
{
    if (!cAudioDriver::HasPayload(message, 1, kName))
    {
        return;
    }
    // The version is compared before the full length is required, so a status of another version
    // with a different length is reported as a version mismatch and not as a short message.
    if (message.GetDataBufferUBYTE(0) != AMM_VERSION)
    {
        DEBUG_ERR_TRACE("AMM - Mismatch version numbers");
        return;
    }
    if (!cAudioDriver::HasPayload(message, kStatusLength, kName) || !IsStatusAcceptable(message, 0))
    {
        return;
    }
    sCrossThreadMembers working = WorkingCopy();
    ReadStatus(message, 0, working);
    ValidateInputStereoStatusOnSyscall(working);
    working.CheckAreAnyAMMActive();
    ResetIntermediatesOnSyscall(working);
    ResetActiveInputStateOnSyscall(working);
    // Must follow ResetActiveInputStateOnSyscall, which has just set counted inputs to kGainOff.
    // Active inputs of a bypassed AMM get gain 0 instead.
    for (UBYTE input = 0; input < nAMM::kNumberOfInputs; ++input)
    {
        const eAMMNumber amm = working.mAMMNumber[input];
        if (amm != NO_AMM && working.mBypass[amm] != 0 && working.mActiveInputs[input] != 0)
        {
            working.SetSendGain(input, 0);
        }
    }
    // The informs below are built from mShared, so they have to wait for the commit. Subscribers
    // thereby get the values after the stereo correction, which may differ from those in the
    // message.
    Commit(working);
    if (!asParameter)
    {
        cJVNetMessage status;
        AppendStatus(status);
        Inform(STATUS, &status);
    }
    InformAllParameters();
}

// Decodes a status that IsStatusAcceptable has passed; a number of AMMs of 0 would divide by zero
// below. Most fields go into the given settings, but the two filter words go straight into mStored
// and so do not wait for Commit.
void cAutoMicMixer::ReadStatus(const cJVNetMessage& message, UWORD offset, sCrossThreadMembers& settings)
{
    ReadBools(message, offset + kActiveAt, settings.mActiveInputs, nAMM::kNumberOfInputs);
    for (UBYTE amm = 0; amm < nAMM::kMaximumAMMs; ++amm)
    {
        settings.mSoloChannel[amm] = message.GetDataBufferSWORD(offset + kSoloAt + 2 * amm);
    }
    *settings.mNumberOfAMMs = message.GetDataBufferUBYTE(offset + kNumberAt);
    // The 64 slots are shared out evenly: 1, 2 or 4 AMMs get 64, 32 or 16 slots each.
    settings.mChannelsPerAMM = UBYTE(nAMM::kNumberOfSlots / *settings.mNumberOfAMMs);
    for (UBYTE slot = 0; slot < nAMM::kNumberOfSlots; ++slot)
    {
        settings.mAMMChannels[slot] = message.GetDataBufferUWORD(offset + kTableAt + 2 * slot);
    }
    // Runs once the slots per AMM and the whole table are in place; the stereo check and the
    // resets that follow look up slot and AMM by input.
    settings.ReCalculateAMMChannelIndex();
    *settings.mMode = message.GetDataBufferUBYTE(offset + kModeAt) != 0 ? 1 : 0;
    mStored.Get<kHPF>() = message.GetDataBufferUWORD(offset + kModeAt + 1);
    mStored.Get<kLPF>() = message.GetDataBufferUWORD(offset + kModeAt + 3);
    *settings.mGateDepth = UWORDToGain(message.GetDataBufferUWORD(offset + kModeAt + 5));
    *settings.mHoldTime = SWORD(message.GetDataBufferUWORD(offset + kModeAt + 7) >> 1);
    *settings.mAttenPerOpenMic = message.GetDataBufferUBYTE(offset + kModeAt + 9);
    for (UBYTE input = 0; input < nAMM::kNumberOfInputs; ++input)
    {
        settings.mPriorityLevel[input] = UWORDToGain(message.GetDataBufferUWORD(offset + kPriorityAt + 2 * input));
    }
    ReadBools(message, offset + kChairAt, settings.mChairChannel, nAMM::kNumberOfInputs);
    *settings.mChairOverrideGain = UWORDToGain(message.GetDataBufferUWORD(offset + kChairOverrideAt));
    ReadBools(message, offset + kBMOAt, settings.mBMO, nAMM::kMaximumAMMs);
    *settings.mChairThreshold = ChairThresholdIndexOf(message.GetDataBufferUWORD(offset + kChairThresholdAt));
    ReadBools(message, offset + kBypassAt, settings.mBypass, nAMM::kMaximumAMMs);
    *settings.mFollowFaderMode = message.GetDataBufferUBYTE(offset + kFollowFaderAt) != 0 ? 1 : 0;
    // The new values are not compared with the old ones, so all of these are marked as changed,
    // even when the status repeats the current settings.
    for (UBYTE* dirty : {&settings.mAMMChannelsDirty, &settings.mActiveInputsDirty, &settings.mSoloChannelDirty,
                         &settings.mPriorityLevelDirty, &settings.mBMODirty, &settings.mBypassDirty,
                         &settings.mChairChannelDirty, &settings.mSendGainDirtyAll})
    {
        *dirty = 1;
    }
}

// ---------------------------------------------------------------- derived state

void cAutoMicMixer::ValidateInputStereoStatusOnSyscall(sCrossThreadMembers& settings)
{
    // Takes stereo inputs out of their AMM. Inputs without a slot are passed over and keep their
    // flags and priority.
    for (UBYTE input = 0; input < nAMM::kNumberOfInputs; ++input)
    {
        const UBYTE slot = settings.mAMMChannelSlot[input];
        if (slot == nAMM::kNoSlot || !IsStereoInput(input))
        {
            continue;
        }
        // The AMM number is needed to find the solo entry, so it is read and the solo released
        // before UnSetAMMChannel gives up the slot.
        const eAMMNumber amm = settings.mAMMNumber[input];
        if (amm != NO_AMM && settings.mSoloChannel[amm] == input)
        {
            settings.mSoloChannel[amm] = nAMM::kNoInput;
            settings.mSoloChannelDirty = 1;
        }
        settings.mActiveInputs[input] = 0;
        settings.mChairChannel[input] = 0;
        settings.mPriorityLevel[input] = 0;
        settings.mActiveInputsDirty = 1;
        settings.mChairChannelDirty = 1;
        settings.mPriorityLevelDirty = 1;
        settings.UnSetAMMChannel(slot, input);
    }
    // Done once after the loop, because inputs may have been made inactive above.
    settings.CheckAreAnyAMMActive();
}

// Sets the counts of active inputs to zero without counting again. In SetStatus,
// ResetActiveInputStateOnSyscall therefore has to come after it; the other way round the fresh
// counts would be lost.
void cAutoMicMixer::ResetIntermediatesOnSyscall(sCrossThreadMembers& settings)
{
    settings.mChairThresholdLevel = nAMM::ChairThresholdLevel(*settings.mChairThreshold);
    std::fill(std::begin(settings.mNumberOfActiveInputs), std::end(settings.mNumberOfActiveInputs), UBYTE(0));
    settings.mNumberOfActiveInputsDirty = 1;
    settings.mResetIntermediates = 1;
    settings.UpdateInputsToProcess();
    UpdateAndCalculateSCCoeffsOnSyscall();
}

// Counts the active inputs of each AMM by incrementing, so the counts must be zero on entry; a
// second call without ResetIntermediatesOnSyscall in between would double them.
void cAutoMicMixer::ResetActiveInputStateOnSyscall(sCrossThreadMembers& settings)
{
    for (UBYTE input = 0; input < nAMM::kNumberOfInputs; ++input)
    {
        const eAMMNumber amm = settings.mAMMNumber[input];
        // An input counts when it is active, has a slot and belongs to an AMM. The last test also
        // keeps NO_AMM from being used as an index into the counts.
        const bool counted = settings.mActiveInputs[input] != 0 && settings.mAMMChannelSlot[input] != nAMM::kNoSlot &&
                             amm != NO_AMM;
        if (counted)
        {
            ++settings.mNumberOfActiveInputs[amm];
        }
        // Current and previous gain get opposite ends: a counted input starts at kGainOff with 0
        // as its previous gain, any other input at 0 with kGainOff as its previous gain.
        settings.SetSendGain(input, counted ? nAMM::kGainOff : SWORD(0));
        settings.SetPrevSendGain(input, counted ? SWORD(0) : nAMM::kGainOff);
    }
    settings.mNumberOfActiveInputsDirty = 1;
    // A separate loop, so that the counts and send gains of all inputs are complete before any
    // input gain is calculated from the settings.
    for (UBYTE input = 0; input < nAMM::kNumberOfInputs; ++input)
    {
        WriteAMMInputGainFromLocal(CalculateAMMInputGainFromLocal(input, settings), input);
    }
}

// ---------------------------------------------------------------- values of the parameters

bool cAutoMicMixer::AppendValueOf(UWORD method, cJVNetMessage& message) const
{
    // Finds the range that holds the method and appends that value in the same encoding as the
    // status. A method in no range leaves the message untouched and returns false.
    for (const sValueRange& range : kValueRanges)
    {
        if (method < range.mFirst || method >= range.mFirst + range.mCount)
        {
            continue;
        }
        // For example, the method CHAIR + 5 gives i = 5, the chair flag of input 5. For single
        // values i is 0 and goes unused.
        const UWORD i = UWORD(method - range.mFirst);
        switch (range.mKind)
        {
        case VALUE_ACTIVE: return message.AppendDataBufferUBYTE(BoolToUBYTE(mShared.mActiveInputs[i] != 0));
        case VALUE_CHAIR: return message.AppendDataBufferUBYTE(BoolToUBYTE(mShared.mChairChannel[i] != 0));
        case VALUE_BMO: return message.AppendDataBufferUBYTE(BoolToUBYTE(mShared.mBMO[i] != 0));
        case VALUE_BYPASS: return message.AppendDataBufferUBYTE(BoolToUBYTE(mShared.mBypass[i] != 0));
        case VALUE_MODE: return message.AppendDataBufferUBYTE(BoolToUBYTE(*mShared.mMode != 0));
        case VALUE_FOLLOW_FADER: return message.AppendDataBufferUBYTE(BoolToUBYTE(*mShared.mFollowFaderMode != 0));
        case VALUE_SOLO: return message.AppendDataBufferUBYTE(BoolToUBYTE(mShared.IsSoloChannel(UBYTE(i))));
        case VALUE_CHANNEL_MUTE: return message.AppendDataBufferUBYTE(BoolToUBYTE(mShared.mChannelMute[i] != 0));
        case VALUE_NUMBER_OF_AMMS: return message.AppendDataBufferUBYTE(*mShared.mNumberOfAMMs);
        case VALUE_ATTEN: return message.AppendDataBufferUBYTE(*mShared.mAttenPerOpenMic);
        case VALUE_PAFL_SOURCE: return message.AppendDataBufferSBYTE(mStored.Get<kPAFLSource>());
        case VALUE_GATE_DEPTH: return message.AppendDataBufferUWORD(GainToUWORD(*mShared.mGateDepth));
        case VALUE_CHAIR_OVERRIDE: return message.AppendDataBufferUWORD(GainToUWORD(*mShared.mChairOverrideGain));
        case VALUE_PRIORITY: return message.AppendDataBufferUWORD(GainToUWORD(mShared.mPriorityLevel[i]));
        case VALUE_HOLD_TIME: return message.AppendDataBufferUWORD(UWORD(*mShared.mHoldTime << 1));
        case VALUE_HPF: return message.AppendDataBufferUWORD(mStored.Get<kHPF>());
        case VALUE_LPF: return message.AppendDataBufferUWORD(mStored.Get<kLPF>());
        // No setting lies behind this value: every input reports the same fixed word.
        case VALUE_SPARE_WORD: return message.AppendDataBufferUWORD(0x8000);
        case VALUE_CHAIR_THRESHOLD: return message.AppendDataBufferUWORD(ChairThresholdWord(*mShared.mChairThreshold));
        case VALUE_STATUS: AppendStatus(message); return true;
        case VALUE_TABLE:
            for (UBYTE slot = 0; slot < nAMM::kNumberOfSlots; ++slot)
            {
                message.AppendDataBufferUWORD(mShared.mAMMChannels[slot]);
            }
            return true;
        }
    }
    return false;
}

// Sends one message per method, not per range: four ranges of 96 inputs, two of 4 AMMs and eleven
// single values make 403 messages. The values come from mShared and mStored, so new settings must
// be committed before the call.
void cAutoMicMixer::InformAllParameters()
{
    for (size_t r = 0; r < kInformedByStatus; ++r)
    {
        const sValueRange& range = kValueRanges[r];
        for (UWORD i = 0; i < range.mCount; ++i)
        {
            const UWORD method = UWORD(range.mFirst + i);
            cJVNetMessage message = nBlockMessage::Inform(GetHandle(), method);
            AppendValueOf(method, message);
            InformOtherObjects(message);
        }
    }
}
