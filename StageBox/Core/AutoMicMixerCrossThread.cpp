#include "StageBox/Core/AutoMicMixerCrossThread.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace
{
template <typename tValue, size_t tCount>
void CopyArray(tValue (&to)[tCount], const tValue (&from)[tCount])
{
    memcpy(to, from, sizeof(to));
}

template <typename tValue>
void CopyPointed(tValue* to, const tValue* from, size_t count)
{
    memcpy(to, from, count * sizeof(tValue));
}

// Copies a dirty member and moves its mark from other to this copy.
template <typename tCopy>
void TakeIfDirty(UBYTE& here, UBYTE& there, tCopy copy)
{
    if (there != 0)
    {
        copy();
        there = 0;
        here = 1;
    }
}
} // namespace

sAMMCrossThreadMembers::sAMMCrossThreadMembers(bool notOwner) : mNotOwner(notOwner ? 1 : 0)
{
    if (!notOwner)
    {
        AllocateHeapMemory();
        WriteDefaultSettings();
        mChannelsPerAMM = nAMM::kNumberOfSlots / 2;
    }
    ReInitialiseAMMChannelIndex();
    std::fill(std::begin(mInputsToProcess), std::end(mInputsToProcess), nAMM::kNoInput);
}

sAMMCrossThreadMembers::sAMMCrossThreadMembers(const sAMMCrossThreadMembers& other) : mNotOwner(0)
{
    AllocateHeapMemory();
    CopyMembers(other);
    CopyDirty(other);
}

void sAMMCrossThreadMembers::AllocateHeapMemory()
{
    mOwned = std::make_unique<sAMMSettingsValues>();
    mNotOwner = 0;
    PointAtOwned();
}

void sAMMCrossThreadMembers::PointAtOwned()
{
    sAMMSettingsValues& owned = *mOwned;
    mAMMChannels = owned.mAMMChannels;
    mActiveInputs = owned.mActiveInputs;
    mSoloChannel = owned.mSoloChannel;
    mPriorityLevel = owned.mPriorityLevel;
    mBMO = owned.mBMO;
    mBypass = owned.mBypass;
    mChairChannel = owned.mChairChannel;
    mMode = &owned.mMode;
    mHoldTime = &owned.mHoldTime;
    mAttenPerOpenMic = &owned.mAttenPerOpenMic;
    mChairOverrideGain = &owned.mChairOverrideGain;
    mFollowFaderMode = &owned.mFollowFaderMode;
    mNumberOfAMMs = &owned.mNumberOfAMMs;
    mGateDepth = &owned.mGateDepth;
    mChairThreshold = &owned.mChairThreshold;
}

void sAMMCrossThreadMembers::WriteDefaultSettings()
{
    std::fill(mAMMChannels, mAMMChannels + nAMM::kNumberOfSlots, nAMM::kEmptySlot);
    std::fill(mActiveInputs, mActiveInputs + nAMM::kNumberOfInputs, UBYTE(0));
    std::fill(mSoloChannel, mSoloChannel + nAMM::kMaximumAMMs, nAMM::kNoInput);
    std::fill(mPriorityLevel, mPriorityLevel + nAMM::kNumberOfInputs, SWORD(0));
    // Two AMMs by default: the two spare ones wait bypassed, without best-mic gating.
    const UBYTE bmo[nAMM::kMaximumAMMs] = {1, 1, 0, 0};
    const UBYTE bypass[nAMM::kMaximumAMMs] = {0, 0, 1, 1};
    CopyPointed(mBMO, bmo, nAMM::kMaximumAMMs);
    CopyPointed(mBypass, bypass, nAMM::kMaximumAMMs);
    std::fill(mChairChannel, mChairChannel + nAMM::kNumberOfInputs, UBYTE(0));
    *mMode = 1;
    *mHoldTime = 150;
    *mAttenPerOpenMic = 0;
    *mChairOverrideGain = -2560;
    *mFollowFaderMode = 1;
    *mNumberOfAMMs = 2;
    *mGateDepth = -10240;
    *mChairThreshold = 5;
    mChairThresholdLevel = nAMM::ChairThresholdLevel(5);
}

void sAMMCrossThreadMembers::CopyScalarSettings(const sAMMCrossThreadMembers& other)
{
    *mMode = *other.mMode;
    *mHoldTime = *other.mHoldTime;
    *mAttenPerOpenMic = *other.mAttenPerOpenMic;
    *mChairOverrideGain = *other.mChairOverrideGain;
    *mFollowFaderMode = *other.mFollowFaderMode;
    *mNumberOfAMMs = *other.mNumberOfAMMs;
    *mGateDepth = *other.mGateDepth;
    *mChairThreshold = *other.mChairThreshold;
}

void sAMMCrossThreadMembers::CopySettings(const sAMMCrossThreadMembers& other)
{
    CopyPointed(mAMMChannels, other.mAMMChannels, nAMM::kNumberOfSlots);
    CopyPointed(mActiveInputs, other.mActiveInputs, nAMM::kNumberOfInputs);
    CopyPointed(mSoloChannel, other.mSoloChannel, nAMM::kMaximumAMMs);
    CopyPointed(mPriorityLevel, other.mPriorityLevel, nAMM::kNumberOfInputs);
    CopyPointed(mBMO, other.mBMO, nAMM::kMaximumAMMs);
    CopyPointed(mBypass, other.mBypass, nAMM::kMaximumAMMs);
    CopyPointed(mChairChannel, other.mChairChannel, nAMM::kNumberOfInputs);
    CopyScalarSettings(other);
}

void sAMMCrossThreadMembers::CopyMembers(const sAMMCrossThreadMembers& other)
{
    CopySettings(other);
    mChairThresholdLevel = other.mChairThresholdLevel;
    mAnyAMMActive = other.mAnyAMMActive;
    mResetIntermediates = other.mResetIntermediates;
    mSendGainsUpdated = other.mSendGainsUpdated;
    mChannelsPerAMM = other.mChannelsPerAMM;
    CopyArray(mAMMChannelSlot, other.mAMMChannelSlot);
    CopyArray(mAMMNumber, other.mAMMNumber);
    CopyArray(mInputsToProcess, other.mInputsToProcess);
    CopyArray(mNumberOfInputsToProcess, other.mNumberOfInputsToProcess);
    CopyArray(mChannelMute, other.mChannelMute);
    CopyArray(mAMMFaderGain, other.mAMMFaderGain);
    CopyArray(mNumberOfActiveInputs, other.mNumberOfActiveInputs);
    CopyArray(mPrevSendGain, other.mPrevSendGain);
    CopyArray(mSendGain, other.mSendGain);
    CopyArray(mSendGainChanged, other.mSendGainChanged);
}

void sAMMCrossThreadMembers::CopyDirty(const sAMMCrossThreadMembers& other)
{
    mAMMChannelsDirty = other.mAMMChannelsDirty;
    mActiveInputsDirty = other.mActiveInputsDirty;
    mSoloChannelDirty = other.mSoloChannelDirty;
    mPriorityLevelDirty = other.mPriorityLevelDirty;
    mBMODirty = other.mBMODirty;
    mBypassDirty = other.mBypassDirty;
    mChairChannelDirty = other.mChairChannelDirty;
    mInputsToProcessDirty = other.mInputsToProcessDirty;
    mNumberOfInputsToProcessDirty = other.mNumberOfInputsToProcessDirty;
    mAMMFaderGainDirty = other.mAMMFaderGainDirty;
    mChannelMuteDirty = other.mChannelMuteDirty;
    mNumberOfActiveInputsDirty = other.mNumberOfActiveInputsDirty;
    CopyArray(mPrevSendGainDirty, other.mPrevSendGainDirty);
    CopyArray(mSendGainDirty, other.mSendGainDirty);
    mSendGainDirtyAll = other.mSendGainDirtyAll;
}

void sAMMCrossThreadMembers::SetAllDirty(bool dirty)
{
    const UBYTE value = dirty ? 1 : 0;
    for (UBYTE* flag : {&mAMMChannelsDirty, &mActiveInputsDirty, &mSoloChannelDirty, &mPriorityLevelDirty, &mBMODirty,
                        &mBypassDirty, &mChairChannelDirty, &mInputsToProcessDirty, &mNumberOfInputsToProcessDirty,
                        &mAMMFaderGainDirty, &mChannelMuteDirty, &mNumberOfActiveInputsDirty, &mSendGainDirtyAll})
    {
        *flag = value;
    }
    std::fill(std::begin(mPrevSendGainDirty), std::end(mPrevSendGainDirty), value);
    std::fill(std::begin(mSendGainDirty), std::end(mSendGainDirty), value);
}

void sAMMCrossThreadMembers::GetDirtyMembers(sAMMCrossThreadMembers& other)
{
    CopyScalarSettings(other);
    mChairThresholdLevel = other.mChairThresholdLevel;
    mChannelsPerAMM = other.mChannelsPerAMM;
    mAnyAMMActive = other.mAnyAMMActive;
    TakeIfDirty(mResetIntermediates, other.mResetIntermediates, [] {});
    TakeIfDirty(mSendGainsUpdated, other.mSendGainsUpdated, [] {});
    TakeDirtyArrays(other);
    TakeDirtySendGains(other);
}

void sAMMCrossThreadMembers::TakeDirtyArrays(sAMMCrossThreadMembers& other)
{
    TakeIfDirty(mAMMChannelsDirty, other.mAMMChannelsDirty, [&] {
        CopyPointed(mAMMChannels, other.mAMMChannels, nAMM::kNumberOfSlots);
        CopyArray(mAMMChannelSlot, other.mAMMChannelSlot);
        CopyArray(mAMMNumber, other.mAMMNumber);
    });
    TakeIfDirty(mActiveInputsDirty, other.mActiveInputsDirty,
                [&] { CopyPointed(mActiveInputs, other.mActiveInputs, nAMM::kNumberOfInputs); });
    TakeIfDirty(mSoloChannelDirty, other.mSoloChannelDirty,
                [&] { CopyPointed(mSoloChannel, other.mSoloChannel, nAMM::kMaximumAMMs); });
    TakeIfDirty(mPriorityLevelDirty, other.mPriorityLevelDirty,
                [&] { CopyPointed(mPriorityLevel, other.mPriorityLevel, nAMM::kNumberOfInputs); });
    TakeIfDirty(mBMODirty, other.mBMODirty, [&] { CopyPointed(mBMO, other.mBMO, nAMM::kMaximumAMMs); });
    TakeIfDirty(mBypassDirty, other.mBypassDirty, [&] { CopyPointed(mBypass, other.mBypass, nAMM::kMaximumAMMs); });
    TakeIfDirty(mChairChannelDirty, other.mChairChannelDirty,
                [&] { CopyPointed(mChairChannel, other.mChairChannel, nAMM::kNumberOfInputs); });
    TakeIfDirty(mInputsToProcessDirty, other.mInputsToProcessDirty,
                [&] { CopyArray(mInputsToProcess, other.mInputsToProcess); });
    TakeIfDirty(mNumberOfInputsToProcessDirty, other.mNumberOfInputsToProcessDirty,
                [&] { CopyArray(mNumberOfInputsToProcess, other.mNumberOfInputsToProcess); });
    TakeIfDirty(mChannelMuteDirty, other.mChannelMuteDirty, [&] { CopyArray(mChannelMute, other.mChannelMute); });
    TakeIfDirty(mAMMFaderGainDirty, other.mAMMFaderGainDirty, [&] { CopyArray(mAMMFaderGain, other.mAMMFaderGain); });
    TakeIfDirty(mNumberOfActiveInputsDirty, other.mNumberOfActiveInputsDirty,
                [&] { CopyArray(mNumberOfActiveInputs, other.mNumberOfActiveInputs); });
}

void sAMMCrossThreadMembers::TakeDirtySendGains(sAMMCrossThreadMembers& other)
{
    UBYTE& overallPrevious = mPrevSendGainDirty[nAMM::kNumberOfInputs];
    TakeIfDirty(overallPrevious, other.mPrevSendGainDirty[nAMM::kNumberOfInputs], [&] {
        for (UBYTE input = 0; input < nAMM::kNumberOfInputs; ++input)
        {
            TakeIfDirty(mPrevSendGainDirty[input], other.mPrevSendGainDirty[input],
                        [&] { mPrevSendGain[input] = other.mPrevSendGain[input]; });
        }
    });
    TakeIfDirty(mSendGainDirtyAll, other.mSendGainDirtyAll, [&] {
        for (UBYTE input = 0; input < nAMM::kNumberOfInputs; ++input)
        {
            TakeIfDirty(mSendGainDirty[input], other.mSendGainDirty[input],
                        [&] { mSendGain[input] = other.mSendGain[input]; });
        }
    });
    for (UBYTE input = 0; input < nAMM::kNumberOfInputs; ++input)
    {
        TakeIfDirty(mSendGainChanged[input], other.mSendGainChanged[input], [] {});
    }
}

bool sAMMCrossThreadMembers::CheckAreAnyAMMActive()
{
    mAnyAMMActive = 0;
    for (UBYTE slot = 0; slot < nAMM::kNumberOfSlots; ++slot)
    {
        const UWORD input = mAMMChannels[slot];
        if (input < nAMM::kNumberOfInputs && mActiveInputs[input] != 0)
        {
            mAnyAMMActive = 1;
            break;
        }
    }
    return mAnyAMMActive != 0;
}

void sAMMCrossThreadMembers::ReInitialiseAMMChannelIndex()
{
    std::fill(std::begin(mAMMChannelSlot), std::end(mAMMChannelSlot), nAMM::kNoSlot);
    std::fill(std::begin(mAMMNumber), std::end(mAMMNumber), NO_AMM);
}

void sAMMCrossThreadMembers::ReCalculateAMMChannelIndex()
{
    ReInitialiseAMMChannelIndex();
    const UBYTE perAMM = mChannelsPerAMM == 0 ? 1 : mChannelsPerAMM;
    for (UBYTE slot = 0; slot < nAMM::kNumberOfSlots; ++slot)
    {
        const UWORD input = mAMMChannels[slot];
        if (input < nAMM::kNumberOfInputs)
        {
            mAMMChannelSlot[input] = slot;
            mAMMNumber[input] = eAMMNumber(std::min<UBYTE>(slot / perAMM, NO_AMM));
        }
    }
}

void sAMMCrossThreadMembers::UpdateInputsToProcess()
{
    std::fill(std::begin(mInputsToProcess), std::end(mInputsToProcess), nAMM::kNoInput);
    std::fill(std::begin(mNumberOfInputsToProcess), std::end(mNumberOfInputsToProcess), UBYTE(0));
    const UBYTE perAMM = mChannelsPerAMM == 0 ? 1 : mChannelsPerAMM;
    for (UBYTE slot = 0; slot < nAMM::kNumberOfSlots; ++slot)
    {
        const UWORD input = mAMMChannels[slot];
        const UBYTE amm = slot / perAMM;
        if (input >= nAMM::kNumberOfInputs || amm >= nAMM::kMaximumAMMs)
        {
            continue;
        }
        mInputsToProcess[amm * perAMM + mNumberOfInputsToProcess[amm]] = SWORD(input);
        ++mNumberOfInputsToProcess[amm];
    }
    mInputsToProcessDirty = 1;
    mNumberOfInputsToProcessDirty = 1;
}

void sAMMCrossThreadMembers::SetAMMChannel(UBYTE slot, UWORD input)
{
    mAMMChannels[slot] = input;
    mAMMChannelSlot[input] = slot;
    mAMMNumber[input] = eAMMNumber(std::min<UBYTE>(slot / (mChannelsPerAMM == 0 ? 1 : mChannelsPerAMM), NO_AMM));
    mAMMChannelsDirty = 1;
}

void sAMMCrossThreadMembers::UnSetAMMChannel(UBYTE slot, UWORD input)
{
    mAMMChannels[slot] = nAMM::kEmptySlot;
    if (input < nAMM::kNumberOfInputs)
    {
        mAMMChannelSlot[input] = nAMM::kNoSlot;
        mAMMNumber[input] = NO_AMM;
    }
    mAMMChannelsDirty = 1;
}

void sAMMCrossThreadMembers::SetSendGain(UBYTE input, SWORD gain)
{
    mSendGain[input] = gain;
    mSendGainDirty[input] = 1;
    mSendGainChanged[input] = 1;
    mSendGainsUpdated = 1;
}

void sAMMCrossThreadMembers::SetPrevSendGain(UBYTE input, SWORD gain)
{
    mPrevSendGain[input] = gain;
    mPrevSendGainDirty[input] = 1;
    mPrevSendGainDirty[nAMM::kNumberOfInputs] = 1;
}

bool sAMMCrossThreadMembers::TreatInputChannelAsBypassedAMM(UBYTE input) const
{
    const eAMMNumber amm = mAMMNumber[input];
    return amm >= NO_AMM || mBypass[amm] != 0;
}

bool sAMMCrossThreadMembers::IsSoloChannel(UBYTE input) const
{
    return std::find(mSoloChannel, mSoloChannel + nAMM::kMaximumAMMs, SWORD(input)) != mSoloChannel + nAMM::kMaximumAMMs;
}
