/*
 * Places the buses in rows of six slots, generates the matrix program that sums all sources for
 * each row, and writes gains to the addresses that follow from the placement. A build runs in a
 * fixed order: layout, zeroing of the matrix, program, load. The layout gives each bus a row and
 * slot and sets the base of each source's coefficient rows; the program and the gain setters both
 * compute addresses from these, so their formulas must stay the same. No gains are kept here, so
 * after a rebuild the callers have to write gains and listen switches again.
 */
#include "StageBox/Core/FPGAMixer.h"

#include "JVNet/Core/Trace.h"
#include "StageBox/Core/USBDriverFDSP.h"

#include <cstring>

// BuildListenWords indexes the array at run time, which before C++17 needs this definition outside
// the class; the values stand in the header.
constexpr UWORD cFPGAMixer::kListenSourceBases[4];

namespace
{
// The slot types of the main buses of each main mix mode.
struct sMainLayout
{
    // Only the first mCount entries of mTypes are read; the rest are just zero-filled.
    UBYTE mCount;
    eMixType mTypes[6];
};
// Indexed by main mix mode. Every count is even: modes 2, 3, 4 and 6 hold their third type twice
// and so take four mix channels.
constexpr sMainLayout kMainLayouts[7] = {
    {0, {}},
    {2, {MIX_TYPE_MAIN_L, MIX_TYPE_MAIN_R}},
    {4, {MIX_TYPE_MAIN_L, MIX_TYPE_MAIN_R, MIX_TYPE_MAIN_M_SUM, MIX_TYPE_MAIN_M_SUM}},
    {4, {MIX_TYPE_MAIN_L, MIX_TYPE_MAIN_R, MIX_TYPE_MAIN_M, MIX_TYPE_MAIN_M}},
    {4, {MIX_TYPE_MAIN_L, MIX_TYPE_MAIN_R, MIX_TYPE_MAIN_C, MIX_TYPE_MAIN_C}},
    {6, {MIX_TYPE_MAIN_L, MIX_TYPE_MAIN_R, MIX_TYPE_MAIN_C, MIX_TYPE_MAIN_LFE, MIX_TYPE_MAIN_SURROUND_LEFT,
         MIX_TYPE_MAIN_SURROUND_RIGHT}},
    {4, {MIX_TYPE_MAIN_L, MIX_TYPE_MAIN_R, MIX_TYPE_MAIN_C, MIX_TYPE_MAIN_C}},
};

// Both ends are included. Mix types are compared by number, so the ranges used below depend on the
// order of eMixType.
bool IsBetween(UBYTE value, UBYTE low, UBYTE high)
{
    return value >= low && value <= high;
}

const char* const kOddCountTrace = "FDSP Mixer - Odd number of mono mix channels detected. This should not happen.";
} // namespace

cFPGAMixer::cFPGAMixer(cUSBDriverFDSP* driver, const sFPGAMixerBusCounts& counts) : mDriver(driver), mCounts(counts)
{
    // Done before the first build, so that slots read as unused even if LayOut refuses the initial
    // counts.
    std::memset(mSlotTypes, MIX_TYPE_UNUSED, sizeof(mSlotTypes));
    mDriver->WriteMixerMicroCode();
    BuildFPGAMixConfig();
}

UBYTE cFPGAMixer::GetNumberOfMainMixChannels(UBYTE mainMixMode)
{
    return mainMixMode < 7 ? kMainLayouts[mainMixMode].mCount : 0;
}

eMixType cFPGAMixer::GetSlotType(UBYTE row, UBYTE slot) const
{
    if (row >= kMaximumRows || slot >= kSlotsPerRow)
    {
        return MIX_TYPE_UNUSED;
    }
    return eMixType(mSlotTypes[row][slot]);
}

void cFPGAMixer::BuildFPGAMixConfig()
{
    // A refused configuration returns before any write, so the program and gains already loaded
    // stay in use.
    if (!LayOut(mCounts))
    {
        return;
    }
    // The row bases move with the layout, so old gains would otherwise lie at the addresses of
    // other sources and buses when the new program is loaded.
    ZeroMixMatrix();
    BuildFPGAProgramCode();
    mDriver->LoadDSPProgramCode(FPGA_MIXER, mProgram);
}

// ---------------------------------------------------------------- layout

bool cFPGAMixer::LayOut(const sFPGAMixerBusCounts& c)
{
    // Each mix channel needs its own row and slot entry; a configuration beyond them is refused
    // before anything is changed.
    const int total = c.mNumberOfMonoGroups + 2 * c.mNumberOfStereoGroups + c.mNumberOfMonoFXSends +
                      c.mNumberOfMonoAuxes + 2 * c.mNumberOfStereoFXSends + 2 * c.mNumberOfStereoAuxes +
                      GetNumberOfMainMixChannels(c.mMainMixMode) + 2 * c.mNumberOfPAFLs + c.mNumberOfMonoMatrices +
                      2 * c.mNumberOfStereoMatrices;
    // The default counts give 10 groups + 10 auxes + 2 mains + 2 PAFL channels = 24.
    if (total > kMaximumMixChannels)
    {
        DEBUG_ERR_TRACE("FDSP Mixer - Configuration of %d mix channels exceeds %d; layout kept", total,
                        int(kMaximumMixChannels));
        return false;
    }

    std::memset(mSlotTypes, MIX_TYPE_UNUSED, sizeof(mSlotTypes));
    // Channels not laid out read as row 0, slot 0, which is also a real bus's place; only the
    // comparison with mMixChannels tells them apart.
    std::memset(mMixRow, 0, sizeof(mMixRow));
    std::memset(mMixSlot, 0, sizeof(mMixSlot));
    mRows = 0;
    mNextSlot = 0;
    mMixChannels = 0;
    mNumberOfPAFLMixChannels = 0;

    // The order of these calls is the numbering of the mix channels, and BuildMixSourceWords walks
    // the blocks in the same order. With the default counts, groups are 0-9 in rows 0-1, auxes
    // 10-19 in rows 2-3, mains 20-21 in row 4 and PAFL 22-23 in row 5.
    AssignOddCountedBlock(c.mNumberOfMonoGroups, MIX_TYPE_MONO_GROUP);
    AssignPairs(c.mNumberOfStereoGroups, MIX_TYPE_STEREO_GROUP_LEFT, MIX_TYPE_STEREO_GROUP_RIGHT);
    EndBlock();

    AssignOddCountedBlock(c.mNumberOfMonoFXSends, MIX_TYPE_MONO_FX_SEND);
    AssignOddCountedBlock(c.mNumberOfMonoAuxes, MIX_TYPE_MONO_AUX);
    AssignPairs(c.mNumberOfStereoFXSends, MIX_TYPE_STEREO_FX_SEND_LEFT, MIX_TYPE_STEREO_FX_SEND_RIGHT);
    AssignPairs(c.mNumberOfStereoAuxes, MIX_TYPE_STEREO_AUX_LEFT, MIX_TYPE_STEREO_AUX_RIGHT);
    EndBlock();

    AssignMains(c.mMainMixMode);

    mFirstPAFLMixChannel = mMixChannels;
    AssignPairs(c.mNumberOfPAFLs, MIX_TYPE_PAFL_LEFT, MIX_TYPE_PAFL_RIGHT);
    mNumberOfPAFLMixChannels = UBYTE(mMixChannels - mFirstPAFLMixChannel);
    EndBlock();

    AssignOddCountedBlock(c.mNumberOfMonoMatrices, MIX_TYPE_MONO_MATRIX);
    AssignPairs(c.mNumberOfStereoMatrices, MIX_TYPE_STEREO_MATRIX_LEFT, MIX_TYPE_STEREO_MATRIX_RIGHT);
    EndBlock();

    // Coefficient rows lie end to end: inputs, FX returns, mix channels, listen. Each source has
    // one for every layout row. With the default 6 rows and 24 channels the bases are 0, 6 * 96 =
    // 576, 6 * 128 = 768 and 768 + 6 * 24 = 912.
    mInputBase = 0;
    mFXReturnBase = UWORD(mRows * kNumberOfInputs);
    mMixChannelBase = UWORD(mRows * (kNumberOfInputs + kNumberOfFXReturnSources));
    mListenBase = UWORD(mMixChannelBase + mRows * mMixChannels);
    return true;
}

void cFPGAMixer::AssignPairs(UBYTE count, eMixType left, eMixType right)
{
    for (UBYTE i = 0; i < count; ++i)
    {
        AssignSlot(left);
        AssignSlot(right);
    }
}

void cFPGAMixer::AssignMains(UBYTE mainMixMode)
{
    // The main buses fill one row from slot 0 (the block before ended on a row boundary).
    if (mainMixMode > 6)
    {
        // GetNumberOfMainMixChannels counts 0 for such a mode, so the total checked in LayOut
        // still agrees with what is placed.
        DEBUG_ERR_TRACE("Unhandled main mix mode in FPGAMixer");
        return;
    }
    if (mainMixMode == 0)
    {
        // Leaving here keeps an empty row out of the layout.
        return;
    }
    const sMainLayout& mains = kMainLayouts[mainMixMode];
    for (UBYTE slot = 0; slot < mains.mCount; ++slot)
    {
        mSlotTypes[mRows][slot] = mains.mTypes[slot];
        mMixRow[mMixChannels] = mRows;
        mMixSlot[mMixChannels] = slot;
        ++mMixChannels;
    }
    // Closes the row whether or not it is full, as no mode has more than six main buses.
    ++mRows;
    mNextSlot = 0;
}

void cFPGAMixer::AssignOddCountedBlock(UBYTE count, eMixType type)
{
    for (UBYTE i = 0; i < count; ++i)
    {
        AssignSlot(type);
    }
    // An odd count moves the stereo pairs behind it to odd slots, where a pair can split: after
    // five mono buses, left takes slot 5 and right takes slot 0 of the next row. The layout
    // carries on after the trace.
    if (count % 2 != 0)
    {
        DEBUG_ERR_TRACE("%s", kOddCountTrace);
    }
}

void cFPGAMixer::AssignSlot(eMixType type)
{
    // LayOut has checked the total, so neither bound is reached; kept so no write can stray.
    if (mRows >= kMaximumRows || mMixChannels >= kMaximumMixChannels)
    {
        return;
    }
    mSlotTypes[mRows][mNextSlot] = type;
    mMixRow[mMixChannels] = mRows;
    mMixSlot[mMixChannels] = mNextSlot;
    ++mMixChannels;
    // While a block is being filled, mRows is the index of the open row; once the block has ended,
    // it is the number of rows in use.
    if (++mNextSlot == kSlotsPerRow)
    {
        mNextSlot = 0;
        ++mRows;
    }
}

void cFPGAMixer::EndBlock()
{
    // A block that is empty or ends exactly on a full row adds nothing. Rows must not be shared
    // between blocks, because the program takes a row's delays and source counts from the type in
    // slot 0 alone.
    if (mNextSlot != 0)
    {
        ++mRows;
        mNextSlot = 0;
    }
}

// ---------------------------------------------------------------- matrix and program

void cFPGAMixer::ZeroMixMatrix()
{
    static const ULONG kZeroRow[kSlotsPerRow] = {};
    auto zeroRow = [this](UWORD coefficientRow) {
        // Clears the six slots in use of the row's eight words. The loops below cover every row
        // from 0 to mListenBase + 15, using the new bases, so LayOut has to come first.
        mDriver->SetDSPCommand(FPGA_MIXER, GetCoefficientAddress(coefficientRow, 0), kZeroRow, kSlotsPerRow);
    };
    for (UWORD input = 0; input < kNumberOfInputs; ++input)
    {
        for (UWORD row = 0; row < mRows; ++row)
        {
            zeroRow(UWORD(mInputBase + input + row * kNumberOfInputs));
        }
    }
    for (UWORD mix = 0; mix < mMixChannels; ++mix)
    {
        for (UWORD row = 0; row < mRows; ++row)
        {
            zeroRow(UWORD(mMixChannelBase + mix + row * mMixChannels));
        }
    }
    for (UWORD fx = 0; fx < kNumberOfFXReturnSources; ++fx)
    {
        for (UWORD row = 0; row < mRows; ++row)
        {
            zeroRow(UWORD(mFXReturnBase + fx + row * kNumberOfFXReturnSources));
        }
    }
    for (UWORD listen = 0; listen < kListenRows; ++listen)
    {
        zeroRow(UWORD(mListenBase + listen));
    }
}

ULONGLONG cFPGAMixer::MakeBromWord(UBYTE countMinus1, UWORD source, UBYTE delay, UWORD coefficientRow, UBYTE slot,
                                   eBromWordOpCode op)
{
    // From the lowest bit up: opcode 3 bits, count 7, source 8, delay 4, coefficient row 12, then
    // the slot. Nothing is masked, so a value too large for its field would change the next one;
    // the largest count passed is 94 and the largest delay 12.
    return ULONGLONG(source) << 10 | ULONGLONG(countMinus1) << 3 | ULONGLONG(delay) << 18 |
           ULONGLONG(coefficientRow) << 22 | ULONGLONG(slot) << 34 | ULONGLONG(op);
}

void cFPGAMixer::BuildBromWord(UBYTE countMinus1, UWORD source, UBYTE delay, UWORD coefficientRow, UBYTE slot,
                               eBromWordOpCode op)
{
    if (mProgramWordCount >= kProgramWords)
    {
        DEBUG_ERR_TRACE("FDSP Mixer - Program exceeds %d words", int(kProgramWords));
        return;
    }
    mProgram[mProgramWordCount++] = MakeBromWord(countMinus1, source, delay, coefficientRow, slot, op);
}

UBYTE cFPGAMixer::GetInputDelayCompensation(eMixType type)
{
    // The ranges are those of GetMixSourceCount: 3-8 are FX sends and auxes, 9-11 matrices, 12-19
    // mains. Groups and PAFL buses fall through to 0.
    if (IsBetween(type, 3, 8) || IsBetween(type, 12, 19))
    {
        return 8;
    }
    if (IsBetween(type, 9, 11))
    {
        return 12;
    }
    return 0;
}

UBYTE cFPGAMixer::GetMixDelayCompensation(eMixType source, eMixType destination)
{
    if (source > MIX_TYPE_UNUSED)
    {
        DEBUG_ERR_TRACE("Unhandled SourceMixType: %d", int(source));
        return 0;
    }
    // A matrix fed from a group waits for the group's own sums.
    if (IsBetween(source, 0, 2) && IsBetween(destination, 9, 11))
    {
        return 4;
    }
    return 0;
}

void cFPGAMixer::BuildFPGAProgramCode()
{
    // The whole array is handed to the driver without a length, so words left from a longer
    // program must be cleared.
    std::memset(mProgram, 0, sizeof(mProgram));
    mProgramWordCount = 0;
    UBYTE output = 0;
    bool listenWordsBuilt = false;

    for (UWORD r = 0; r < mRows; ++r)
    {
        const eMixType t = eMixType(mSlotTypes[r][0]);
        const UBYTE inputDelay = GetInputDelayCompensation(t);
        // Input 0 has a word of its own because a row's first sum uses a different opcode. The
        // next word covers the other 95 inputs, its count being stored less one.
        BuildBromWord(0, kInputSourceBase, inputDelay, UWORD(r * kNumberOfInputs), 0, BROM_FIRST_MULTIPLY_ACCUMULATE);
        BuildBromWord(94, kInputSourceBase + 1, inputDelay, UWORD(r * kNumberOfInputs + 1), 0,
                      BROM_MULTIPLY_ACCUMULATE);
        BuildMixSourceWords(r, t);
        BuildBromWord(kNumberOfFXReturnSources - 1, kFXReturnSourceBase, 0,
                      UWORD(mFXReturnBase + r * kNumberOfFXReturnSources), 0, BROM_MULTIPLY_ACCUMULATE);
        // The listen sources are summed once, into the first PAFL row.
        if (t == MIX_TYPE_PAFL_LEFT && !listenWordsBuilt)
        {
            listenWordsBuilt = true;
            // Listen coefficient rows do not depend on r, unlike those of the other sources, so
            // there is only one set for one row to use.
            BuildListenWords();
        }
        BuildBromWord(0, 0, 0, 0, 0, BROM_END_OF_ROW);
        for (UBYTE k = 0; k < kSlotsPerRow; ++k)
        {
            if (mSlotTypes[r][k] != MIX_TYPE_UNUSED)
            {
                // Outputs are numbered in the same row and slot order in which LayOut numbers the
                // buses, so the output number equals the mix channel number.
                BuildBromWord(0, output, 0, 0, k, BROM_OUTPUT);
                ++output;
            }
        }
    }
}

UWORD cFPGAMixer::GetMixSourceCount(eMixType type) const
{
    // The count is for the whole block, over all its rows, with two channels for each stereo bus.
    const sFPGAMixerBusCounts& c = mCounts;
    if (IsBetween(type, 0, 2))
    {
        return UWORD(c.mNumberOfMonoGroups + 2 * c.mNumberOfStereoGroups);
    }
    if (IsBetween(type, 3, 8))
    {
        return UWORD(c.mNumberOfMonoFXSends + c.mNumberOfMonoAuxes +
                     2 * (c.mNumberOfStereoFXSends + c.mNumberOfStereoAuxes));
    }
    if (IsBetween(type, 9, 11))
    {
        return UWORD(c.mNumberOfMonoMatrices + 2 * c.mNumberOfStereoMatrices);
    }
    if (IsBetween(type, 12, 19))
    {
        return GetNumberOfMainMixChannels(c.mMainMixMode);
    }
    return 0;
}

UBYTE cFPGAMixer::GetPAFLSourcesOfRow(UWORD row) const
{
    UBYTE count = 1; // slot 0, which made the row a PAFL row
    for (UBYTE k = 1; k < kSlotsPerRow; ++k)
    {
        if (mSlotTypes[row][k] == MIX_TYPE_PAFL_LEFT || mSlotTypes[row][k] == MIX_TYPE_PAFL_RIGHT)
        {
            ++count;
        }
    }
    return count;
}

void cFPGAMixer::BuildMixSourceWords(UWORD r, eMixType t)
{
    const UWORD M = mMixChannels;
    UWORD s = 0; // the mix channel number of the block's first source
    // With the default counts: groups give one word from source 136 and move on to m = 2, s = 10;
    // auxes one word from 146, then m = 4, s = 20; mains two single words, 156 and 157, then m =
    // 5, s = 22; the PAFL row is skipped.
    for (UWORD m = 0; m < mRows;)
    {
        const eMixType u = eMixType(mSlotTypes[m][0]);
        if (u == MIX_TYPE_PAFL_LEFT || u == MIX_TYPE_PAFL_RIGHT)
        {
            // PAFL buses feed no other bus: their sources are stepped over.
            s = UWORD(s + GetPAFLSourcesOfRow(m));
            ++m;
            continue;
        }
        const UWORD n = GetMixSourceCount(u);
        // The row must be stepped by hand here, since the rounding at the end of the loop gives 0
        // rows for n = 0 and the loop would never finish.
        if (n == 0)
        {
            ++m;
            continue;
        }
        const UBYTE delay = GetMixDelayCompensation(u, t);
        if (n > 4)
        {
            BuildBromWord(UBYTE(n - 1), UWORD(kMixSourceBase + s), delay, UWORD(mMixChannelBase + s + r * M), 0,
                          BROM_MULTIPLY_ACCUMULATE);
        }
        else
        {
            for (UWORD k = 0; k < n; ++k)
            {
                BuildBromWord(0, UWORD(kMixSourceBase + s + k), delay, UWORD(mMixChannelBase + s + k + r * M), 0,
                              BROM_MULTIPLY_ACCUMULATE);
            }
        }
        // Rounds up to whole rows as EndBlock does: 10 sources take (10 + 5) / 6 = 2 rows.
        m = UWORD(m + (n + kSlotsPerRow - 1) / kSlotsPerRow);
        s = UWORD(s + n);
    }
}

void cFPGAMixer::BuildListenWords()
{
    for (UBYTE n = 0; n < 4; ++n)
    {
        for (UBYTE type = 0; type < 4; ++type)
        {
            // Channel 2 of type 1 reads source 192 + 2 = 194 with coefficient row mListenBase + 2
            // + 4 = mListenBase + 6.
            BuildBromWord(0, UWORD(kListenSourceBases[type] + n), 0, ListenRow(n, type), 0, BROM_MULTIPLY_ACCUMULATE);
        }
    }
}

// ---------------------------------------------------------------- coefficients

void cFPGAMixer::WriteCoefficient(UWORD address, ULONG value)
{
    mDriver->SetDSPCommand(FPGA_MIXER, address, &value, 1);
}

void cFPGAMixer::SetInputMixCoefficient(UBYTE input, UBYTE mix, ULONG gain, eInputMixSendSourceIndex index)
{
    UWORD address = 0;
    if (GetInputMixCoefficientAddress(input, mix, address))
    {
        // The index sits in the low four bits, below the gain. In the default layout, input 5 into
        // mix 7 (row 1, slot 1) uses coefficient row 5 + 96 = 101 and address 101 * 8 + 1 = 809.
        // The caller keeps input below 96, as 96 would be input 0 of the next row.
        WriteCoefficient(address, gain * 16 + index);
    }
}

void cFPGAMixer::WriteCoefficients(const sDSPWord* words, UWORD count)
{
    mDriver->SetDSPWords(FPGA_MIXER, words, count);
}

void cFPGAMixer::SetMixMixCoefficient(UBYTE fromMix, UBYTE toMix, ULONG gain, eMixMixSendSourceIndex index)
{
    if (fromMix >= mMixChannels || toMix >= mMixChannels)
    {
        return;
    }
    // The destination picks the layout row and the source the place within it: by default, mix 2
    // into mix 20 (row 4) is 768 + 2 + 4 * 24 = 866.
    const UWORD row = UWORD(mMixChannelBase + fromMix + mMixRow[toMix] * mMixChannels);
    WriteCoefficient(GetCoefficientAddress(row, mMixSlot[toMix]), gain * 16 + index);
}

void cFPGAMixer::SetLongFXMixCoefficient(UBYTE fxSource, UBYTE mix, ULONG gain)
{
    if (mix >= mMixChannels)
    {
        return;
    }
    const UWORD row = UWORD(mFXReturnBase + fxSource + mMixRow[mix] * kNumberOfFXReturnSources);
    WriteCoefficient(GetCoefficientAddress(row, mMixSlot[mix]), gain * 16);
}

bool cFPGAMixer::IsListenChannel(UBYTE n, const char* operation)
{
    // Channel 4 of type 0 would share its coefficient row with channel 0 of type 1.
    if (n < kListenChannels)
    {
        return true;
    }
    DEBUG_ERR_TRACE("%s: listen channel %d out of range", operation, int(n));
    return false;
}

void cFPGAMixer::SetListenOn(UBYTE n, eListenSourceType t)
{
    if (!IsListenChannel(n, "SetListenOn"))
    {
        return;
    }
    if (t > LISTEN_SOURCE_DYNAMICS)
    {
        DEBUG_ERR_TRACE("SetListenOn: listen source type %d out of range", int(t));
        return;
    }
    // The constant is written as it stands, without the factor of 16 used for gains. Other types
    // already on for this channel stay on and are summed with it until SetListenOff.
    WriteCoefficient(GetCoefficientAddress(ListenRow(n, t), n), kListenOnCoefficient);
}

void cFPGAMixer::SetListenOff(UBYTE n)
{
    if (!IsListenChannel(n, "SetListenOff"))
    {
        return;
    }
    for (UBYTE type = LISTEN_SOURCE_INPUT; type <= LISTEN_SOURCE_DYNAMICS; ++type)
    {
        WriteCoefficient(GetCoefficientAddress(ListenRow(n, type), n), 0);
    }
}

void cFPGAMixer::AttachFXPAFLChannel(UBYTE n)
{
    if (!IsListenChannel(n, "AttachFXPAFLChannel"))
    {
        return;
    }
    // SetListenOn refuses this type, so it is switched on here. A rebuild zeroes it with the rest
    // of the matrix, and the channel then has to be attached again.
    WriteCoefficient(GetCoefficientAddress(ListenRow(n, LISTEN_SOURCE_FX_PAFL), n), kListenOnCoefficient);
}
