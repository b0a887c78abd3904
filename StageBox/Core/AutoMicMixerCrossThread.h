#pragma once

// What the automatic mic mixer's two threads share: the settings, the slot
// index derived from them, the per-input mutes and fader gains and the send
// gains, each with a dirty flag so that a transfer copies only what changed.
// The mixer holds one copy that points into its stored block (the syscall
// thread writes it under the member lock) and one that owns its arrays (the
// hardware driver's thread alone); a message handler changes a working copy
// of its own and commits it. No lock here: the mixer's locks guard each use.
#include "JVNet/Core/Types.h"

#include <memory>

enum eAMMNumber : ULONG
{
    AMM_1 = 0,
    AMM_2 = 1,
    AMM_3 = 2,
    AMM_4 = 3,
    NO_AMM = 4,
};

namespace nAMM
{
constexpr UBYTE kNumberOfInputs = 96;
constexpr UBYTE kNumberOfSlots = 64;
constexpr UBYTE kMaximumAMMs = 4;
constexpr UWORD kEmptySlot = 0xFFFF;
constexpr UBYTE kNoSlot = 255;
constexpr SWORD kNoInput = -1;
// Levels and gains in 1/256 dB.
constexpr SWORD kGainOff = -32767;
constexpr SWORD kFloor = -24576;
constexpr UBYTE kNumberOfChairThresholds = 10;
constexpr SWORD ChairThresholdLookUp[kNumberOfChairThresholds] = {-5120,  -6400,  -7680,  -8704,  -10240,
                                                                    -11520, -12800, -15360, -16384, -18432};
// An index outside 1 .. 10 would read beyond the ten levels: it is clamped first.
constexpr SWORD ClampChairThresholdIndex(int index)
{
    return SWORD(index < 1 ? 1 : (index > kNumberOfChairThresholds ? kNumberOfChairThresholds : index));
}
constexpr SWORD ChairThresholdLevel(int index)
{
    return ChairThresholdLookUp[ClampChairThresholdIndex(index) - 1];
}
} // namespace nAMM

// The settings as plain values: what an owning copy points at.
struct sAMMSettingsValues
{
    UWORD mAMMChannels[nAMM::kNumberOfSlots];
    UBYTE mActiveInputs[nAMM::kNumberOfInputs];
    SWORD mSoloChannel[nAMM::kMaximumAMMs];
    SWORD mPriorityLevel[nAMM::kNumberOfInputs];
    UBYTE mBMO[nAMM::kMaximumAMMs];
    UBYTE mBypass[nAMM::kMaximumAMMs];
    UBYTE mChairChannel[nAMM::kNumberOfInputs];
    UBYTE mMode;
    SWORD mHoldTime;
    UBYTE mAttenPerOpenMic;
    SWORD mChairOverrideGain;
    UBYTE mFollowFaderMode;
    UBYTE mNumberOfAMMs;
    SWORD mGateDepth;
    SWORD mChairThreshold;
};

struct sAMMCrossThreadMembers
{
    // notOwner: the settings pointers are left null for the owner to set (the shared copy);
    // otherwise they point at arrays of this copy's own, holding the defaults.
    explicit sAMMCrossThreadMembers(bool notOwner);
    // A working copy: owns its arrays and takes every value and dirty flag of other.
    sAMMCrossThreadMembers(const sAMMCrossThreadMembers& other);
    sAMMCrossThreadMembers& operator=(const sAMMCrossThreadMembers&) = delete;

    void AllocateHeapMemory();
    // Every value that is not a dirty flag.
    void CopyMembers(const sAMMCrossThreadMembers& other);
    void CopyDirty(const sAMMCrossThreadMembers& other);
    void SetAllDirty(bool dirty);
    // Takes what other marked dirty, clearing its marks; the caller holds the member lock.
    void GetDirtyMembers(sAMMCrossThreadMembers& other);
    // The defaults of every setting, written through the settings pointers.
    void WriteDefaultSettings();

    bool CheckAreAnyAMMActive();
    void ReCalculateAMMChannelIndex();
    void ReInitialiseAMMChannelIndex();
    // Each AMM's slots that hold an input, in slot order, at the start of its block; counts and flags set.
    void UpdateInputsToProcess();
    void SetAMMChannel(UBYTE slot, UWORD input);
    void UnSetAMMChannel(UBYTE slot, UWORD input);
    void SetSendGain(UBYTE input, SWORD gain);
    void SetPrevSendGain(UBYTE input, SWORD gain);
    bool TreatInputChannelAsBypassedAMM(UBYTE input) const;
    // The input is the solo channel of any AMM.
    bool IsSoloChannel(UBYTE input) const;

    UWORD* mAMMChannels = nullptr;
    UBYTE* mActiveInputs = nullptr;
    SWORD* mSoloChannel = nullptr;
    SWORD* mPriorityLevel = nullptr;
    UBYTE* mBMO = nullptr;
    UBYTE* mBypass = nullptr;
    UBYTE* mChairChannel = nullptr;
    UBYTE mAMMChannelsDirty = 0;
    UBYTE mActiveInputsDirty = 0;
    UBYTE mSoloChannelDirty = 0;
    UBYTE mPriorityLevelDirty = 0;
    UBYTE mBMODirty = 0;
    UBYTE mBypassDirty = 0;
    UBYTE mChairChannelDirty = 0;
    UBYTE* mMode = nullptr;
    SWORD* mHoldTime = nullptr;
    UBYTE* mAttenPerOpenMic = nullptr;
    SWORD* mChairOverrideGain = nullptr;
    UBYTE* mFollowFaderMode = nullptr;
    UBYTE* mNumberOfAMMs = nullptr;
    SWORD* mGateDepth = nullptr;
    SWORD* mChairThreshold = nullptr;
    SWORD mChairThresholdLevel = -10240;
    UBYTE mAMMChannelSlot[nAMM::kNumberOfInputs];
    eAMMNumber mAMMNumber[nAMM::kNumberOfInputs];
    SWORD mInputsToProcess[nAMM::kNumberOfSlots];
    UBYTE mNumberOfInputsToProcess[nAMM::kMaximumAMMs] = {};
    UBYTE mChannelMute[nAMM::kNumberOfInputs] = {};
    SWORD mAMMFaderGain[nAMM::kNumberOfInputs] = {};
    UBYTE mNumberOfActiveInputs[nAMM::kMaximumAMMs] = {};
    SWORD mPrevSendGain[nAMM::kNumberOfInputs] = {};
    SWORD mSendGain[nAMM::kNumberOfInputs] = {};
    UBYTE mAnyAMMActive = 0;
    UBYTE mResetIntermediates = 0;
    UBYTE mSendGainsUpdated = 0;
    UBYTE mChannelsPerAMM = 1;
    UBYTE mInputsToProcessDirty = 0;
    UBYTE mNumberOfInputsToProcessDirty = 0;
    UBYTE mAMMFaderGainDirty = 0;
    UBYTE mChannelMuteDirty = 0;
    UBYTE mNumberOfActiveInputsDirty = 0;
    // Per input, then the overall flag.
    UBYTE mPrevSendGainDirty[nAMM::kNumberOfInputs + 1] = {};
    UBYTE mSendGainDirty[nAMM::kNumberOfInputs] = {};
    UBYTE mSendGainChanged[nAMM::kNumberOfInputs] = {};
    UBYTE mSendGainDirtyAll = 0;
    UBYTE mNotOwner;

private:
    void PointAtOwned();
    void CopySettings(const sAMMCrossThreadMembers& other);
    void CopyScalarSettings(const sAMMCrossThreadMembers& other);
    void TakeDirtyArrays(sAMMCrossThreadMembers& other);
    void TakeDirtySendGains(sAMMCrossThreadMembers& other);

    std::unique_ptr<sAMMSettingsValues> mOwned;
};
