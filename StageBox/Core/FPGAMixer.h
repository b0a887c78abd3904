#pragma once

// Handle of the mixing matrix (processor 0): lays the buses of the mixer
// configuration out in rows of six slots, builds and loads the matrix
// program for that layout, and turns the mixers' send gains and listen
// switches into coefficient writes at the right row and slot. Rebuilt in
// place on every mixer configuration change. Created by the audio core
// after the FDSP driver and called on the message thread only; no lock.
// The FDSP driver is not owned.
#include "JVNet/Core/Types.h"
#include "StageBox/Core/FPGAProcessors.h"
#include "StageBox/Core/MixTypes.h"

class cUSBDriverFDSP;

// Which of a source channel's four send taps feeds a bus (bits 0-3 of a matrix coefficient).
enum eInputMixSendSourceIndex : UBYTE
{
    INPUT_MIX_SEND_SOURCE_0 = 0,
    INPUT_MIX_SEND_SOURCE_1 = 1,
    INPUT_MIX_SEND_SOURCE_2 = 2,
    INPUT_MIX_SEND_SOURCE_3 = 3, // the input mixer's default
};

enum eMixMixSendSourceIndex : UBYTE
{
    MIX_MIX_SEND_SOURCE_0 = 0,
    MIX_MIX_SEND_SOURCE_1 = 1,
    MIX_MIX_SEND_SOURCE_2 = 2, // every bus but the groups
    MIX_MIX_SEND_SOURCE_3 = 3, // groups
};

// The processor whose listen outputs feed a listen channel.
enum eListenSourceType : UBYTE
{
    LISTEN_SOURCE_INPUT = 0,
    LISTEN_SOURCE_MIX = 1,
    LISTEN_SOURCE_DYNAMICS = 2,
    LISTEN_SOURCE_FX_PAFL = 3, // the ends of the FX channels' PAFL chains
};

enum eBromWordOpCode : UBYTE
{
    BROM_MULTIPLY_ACCUMULATE = 1,
    BROM_FIRST_MULTIPLY_ACCUMULATE = 2,
    BROM_END_OF_ROW = 3,
    BROM_OUTPUT = 4,
};

// The bus counts of the mixer configuration that the layout is made from, named as the engine's
// mixer configuration names them. The default is the engine's default configuration.
struct sFPGAMixerBusCounts
{
    UBYTE mNumberOfMonoGroups = 10;
    UBYTE mNumberOfStereoGroups = 0;
    UBYTE mNumberOfMonoFXSends = 0;
    UBYTE mNumberOfStereoFXSends = 0;
    UBYTE mNumberOfMonoAuxes = 10;
    UBYTE mNumberOfStereoAuxes = 0;
    UBYTE mNumberOfMonoMatrices = 0;
    UBYTE mNumberOfStereoMatrices = 0;
    UBYTE mNumberOfPAFLs = 1;
    UBYTE mMainMixMode = 1;
};

class cFPGAMixer
{
public:
    static constexpr UBYTE kMaximumMixChannels = 56;
    static constexpr UBYTE kMaximumRows = 56;
    static constexpr UBYTE kSlotsPerRow = 6;
    static constexpr UBYTE kNumberOfInputs = 96;
    static constexpr UBYTE kNumberOfFXReturnSources = 32;
    static constexpr UBYTE kListenRows = 16;
    static constexpr UBYTE kListenChannels = 4;
    static constexpr UWORD kProgramWords = 1024;
    static constexpr ULONG kListenOnCoefficient = 0x07fffffc;
    // Source numbers of the matrix program.
    static constexpr UWORD kInputSourceBase = 0;
    static constexpr UWORD kFXReturnSourceBase = 100;
    static constexpr UWORD kMixSourceBase = 136;
    static constexpr UWORD kListenSourceBases[4] = {96, 192, 196, 132};

    // Lays out counts and loads the program, as BuildFPGAMixConfig does.
    explicit cFPGAMixer(cUSBDriverFDSP* driver, const sFPGAMixerBusCounts& counts = sFPGAMixerBusCounts());

    cFPGAMixer(const cFPGAMixer&) = delete;
    cFPGAMixer& operator=(const cFPGAMixer&) = delete;

    // The configuration that the next BuildFPGAMixConfig lays out.
    void SetBusCounts(const sFPGAMixerBusCounts& counts) { mCounts = counts; }
    const sFPGAMixerBusCounts& GetBusCounts() const { return mCounts; }

    // Lays out the bus counts, zeroes the matrix and builds and loads the program. A configuration
    // of more than 56 mix channels is refused with a trace and the previous layout stays.
    void BuildFPGAMixConfig();

    // gain * 16 + index at the input's row of the mix's row, in the mix's slot; nothing for a mix
    // that is not laid out.
    void SetInputMixCoefficient(UBYTE input, UBYTE mix, ULONG gain, eInputMixSendSourceIndex index);
    // Where SetInputMixCoefficient writes; false for a mix that is not laid out.
    bool GetInputMixCoefficientAddress(UBYTE input, UBYTE mix, UWORD& address) const
    {
        if (mix >= mMixChannels)
        {
            return false;
        }
        address = GetCoefficientAddress(UWORD(mInputBase + input + mMixRow[mix] * kNumberOfInputs), mMixSlot[mix]);
        return true;
    }
    // The words of one input's buses marked in changed (0 or 1 each, kMaximumMixChannels of them), in
    // bus order: coefficients[the gain's 16 bits] * 16 + the bus's tap point at the bus's address;
    // none for a bus not laid out. Gives the count. Without a branch per bus, for the recomputes
    // that write every bus of many inputs.
    UWORD MakeInputMixWords(UBYTE input, const SWORD* gains, const UBYTE* changed, const ULONG* coefficients,
                            const eInputMixSendSourceIndex* points, sDSPWord* words) const
    {
        // Addresses and marks first, a loop the compiler runs several buses at a time; then the
        // words, each stored where the next is kept only when this one is.
        const UBYTE laidOut = mMixChannels;
        const UWORD row = UWORD(mInputBase + input);
        UWORD addresses[kMaximumMixChannels];
        UBYTE kept[kMaximumMixChannels];
        for (UBYTE mix = 0; mix < kMaximumMixChannels; ++mix)
        {
            addresses[mix] = GetCoefficientAddress(UWORD(row + mMixRow[mix] * kNumberOfInputs), mMixSlot[mix]);
            kept[mix] = UBYTE(changed[mix] & UBYTE(mix < laidOut));
        }
        UWORD count = 0;
        for (UBYTE mix = 0; mix < kMaximumMixChannels; ++mix)
        {
            words[count] = {addresses[mix], coefficients[UWORD(gains[mix])] * 16 + points[mix]};
            count = UWORD(count + kept[mix]);
        }
        return count;
    }
    // Coefficient words at addresses given by the getters above, written in the order given.
    void WriteCoefficients(const sDSPWord* words, UWORD count);
    // gain * 16 + index for the send of fromMix into toMix; nothing unless both are laid out.
    void SetMixMixCoefficient(UBYTE fromMix, UBYTE toMix, ULONG gain, eMixMixSendSourceIndex index);
    // gain * 16 for FX return source fxSource (0-31) into mix; nothing for a mix not laid out.
    void SetLongFXMixCoefficient(UBYTE fxSource, UBYTE mix, ULONG gain);
    // Full scale for listen channel n (0-3) from source type t (input, mix or dynamics), in slot n.
    // Another channel or type is refused with a trace: its row would be another bus's.
    void SetListenOn(UBYTE n, eListenSourceType t);
    // 0 for types 0, 1 and 2 of listen channel n; the FX PAFL type is left alone. Refused beyond 3.
    void SetListenOff(UBYTE n);
    // Full scale from the FX channels' PAFL output n into listen channel n. Refused beyond 3.
    void AttachFXPAFLChannel(UBYTE n);
    void TraceFrames() {}

    static ULONGLONG MakeBromWord(UBYTE countMinus1, UWORD source, UBYTE delay, UWORD coefficientRow, UBYTE slot,
                                  eBromWordOpCode op);
    static UBYTE GetInputDelayCompensation(eMixType type);
    static UBYTE GetMixDelayCompensation(eMixType source, eMixType destination);
    // The main buses of a main mix mode (0 for a mode above 6).
    static UBYTE GetNumberOfMainMixChannels(UBYTE mainMixMode);

    // ---- the layout and program, as built
    UBYTE GetNumberOfRows() const { return mRows; }
    UBYTE GetNumberOfMixChannels() const { return mMixChannels; }
    UBYTE GetMixRow(UBYTE mix) const { return mix < kMaximumMixChannels ? mMixRow[mix] : 0; }
    UBYTE GetMixSlot(UBYTE mix) const { return mix < kMaximumMixChannels ? mMixSlot[mix] : 0; }
    eMixType GetSlotType(UBYTE row, UBYTE slot) const;
    UWORD GetFXReturnBase() const { return mFXReturnBase; }
    UWORD GetMixChannelBase() const { return mMixChannelBase; }
    UWORD GetListenBase() const { return mListenBase; }
    UBYTE GetFirstPAFLMixChannel() const { return mFirstPAFLMixChannel; }
    UBYTE GetNumberOfPAFLMixChannels() const { return mNumberOfPAFLMixChannels; }
    UWORD GetProgramWordCount() const { return mProgramWordCount; }
    ULONGLONG GetProgramWord(UWORD index) const { return index < kProgramWords ? mProgram[index] : 0; }
    // The matrix address of the coefficient for a source's coefficient row and a bus's slot.
    UWORD GetCoefficientAddress(UWORD coefficientRow, UBYTE slot) const
    {
        return UWORD((coefficientRow << kAddressShift) + slot);
    }

private:
    static constexpr UBYTE kAddressShift = 3; // a coefficient row is 8 words, slots 0-5 in use

    bool LayOut(const sFPGAMixerBusCounts& counts);
    void AssignSlot(eMixType type);
    void EndBlock();
    void AssignOddCountedBlock(UBYTE count, eMixType type);
    void AssignPairs(UBYTE count, eMixType left, eMixType right);
    void AssignMains(UBYTE mainMixMode);
    void ZeroMixMatrix();
    void BuildFPGAProgramCode();
    // The sums of one row r (slot 0 of type t) over the mix channel sources, block by block.
    void BuildMixSourceWords(UWORD r, eMixType t);
    // The 16 listen sums, listen channel by listen channel.
    void BuildListenWords();
    // The mix channels of the block whose rows start with a bus of this type.
    UWORD GetMixSourceCount(eMixType type) const;
    // The PAFL buses laid out in a row whose slot 0 is one.
    UBYTE GetPAFLSourcesOfRow(UWORD row) const;
    void BuildBromWord(UBYTE countMinus1, UWORD source, UBYTE delay, UWORD coefficientRow, UBYTE slot,
                       eBromWordOpCode op);
    void WriteCoefficient(UWORD address, ULONG value);
    // False, with a trace, for a listen channel beyond 3.
    static bool IsListenChannel(UBYTE n, const char* operation);
    UWORD ListenRow(UBYTE n, UBYTE type) const { return UWORD(mListenBase + n + 4 * type); }

    cUSBDriverFDSP* mDriver;
    sFPGAMixerBusCounts mCounts;

    UBYTE mRows = 0;
    UBYTE mNextSlot = 0;
    UBYTE mMixChannels = 0;
    UBYTE mSlotTypes[kMaximumRows][kSlotsPerRow];
    UBYTE mMixRow[kMaximumMixChannels] = {};
    UBYTE mMixSlot[kMaximumMixChannels] = {};

    UWORD mInputBase = 0;
    UWORD mFXReturnBase = 0;
    UWORD mMixChannelBase = 0;
    UWORD mListenBase = 0;

    UBYTE mFirstPAFLMixChannel = 0;
    UBYTE mNumberOfPAFLMixChannels = 0;

    ULONGLONG mProgram[kProgramWords] = {};
    UWORD mProgramWordCount = 0;
};
