/*
 * Turns coefficient, flag, constant and program writes into transfers in one 16-bit address space.
 * Single writes meet in Write, which sends the pair at once in polled mode and otherwise queues
 * it; program images take the same two ways as blocks. DoNextTransaction gathers one block, or a
 * batch of single writes, under the lock and sends it after letting the lock go. Meter reads,
 * debug access, single program words, the microcode and the whole maths table bypass the queue, so
 * they can overtake writes still waiting in it.
 */
#include "StageBox/Core/FDSP.h"

#include "JVNet/Core/Trace.h"
#include "StageBox/Core/FDSPCommandQueue.h"

#include <cmath>
#include <vector>

using FPGAControlBus::sAddressDataBlockPair;
using FPGAControlBus::sAddressDataPair;
using FPGAControlBus::sDataWord;

namespace
{
constexpr ULONG kCoefficientMask = ~ULONG(0x3);
constexpr ULONG kFineMask = ~ULONG(0xF);
constexpr UWORD kProgramBit = 0x8000;
constexpr UBYTE kDebugWordBytes = 6;
constexpr UBYTE kDebugAddressBytes = 2;
constexpr UBYTE kToggleBytes = 1;
constexpr int kMathTableFractionBits = 28;
constexpr double kMathTableScale = 0.0625;
} // namespace

const sDataWord cFDSP::MICROCODE[cFDSP::kMicrocodeWords] = {};

// In polled mode no queue is made and the pair limit stays 0, which is why the methods below test
// for a null queue as well as for the mode.
cFDSP::cFDSP(UBYTE devices, UBYTE channelsPerDevice, const FDSP::sFDSPConfiguration& configuration,
             FDSP::eTransactionMode mode, UWORD transactionBytes, ULONG queueCapacity, bool queueOption)
    : mDevices(devices), mChannelsPerDevice(channelsPerDevice), mMode(mode), mConfiguration(configuration)
{
    if (mMode == FDSP::TRANSACTION_QUEUED)
    {
        // Rounded down to whole pairs: 256 bytes at 10 a pair give 25 pairs.
        mMaximumPairs = UWORD(transactionBytes / kBytesPerPair);
        mQueue = std::make_unique<cFDSPCommandQueue>(queueCapacity, queueOption, this);
    }
    const size_t channels = size_t(devices) * channelsPerDevice;
    // The trailing parentheses zero the shadows, so the first WriteFlag on a channel starts from a
    // word with no flag set.
    mFlagShadows.reset(new ULONG[channels != 0 ? channels : 1]());
}

// Defined here, where cFDSPCommandQueue is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
cFDSP::~cFDSP() = default;

// Cannot move into the constructor: both loads end in BurstWrite, which is pure virtual here and
// reaches the subclass only once the object is fully built. The default constants are a separate
// call.
void cFDSP::Init()
{
    LoadMicroCode();
    LoadMathTable();
}

// ---------------------------------------------------------------- the queue

bool cFDSP::TransactionsPending(bool force)
{
    if (mMode == FDSP::TRANSACTION_POLLED || mQueue == nullptr)
    {
        return false;
    }
    std::lock_guard<std::recursive_mutex> guard(mLock);
    if (force)
    {
        // Starts at 1, so the unforced asks that follow see 1 to 15 and may report the queue; the
        // next sees 16 and gets false even if commands wait, until a forced ask starts the count
        // again.
        mPendingPolls = 1;
        return !mQueue->IsEmpty();
    }
    const ULONG before = mPendingPolls++;
    return before > kUnforcedAsks ? false : !mQueue->IsEmpty();
}

// Commands leave the queue before their transfer starts, and a call sends at most one burst or one
// pattern write.
bool cFDSP::DoNextTransaction()
{
    if (mMode == FDSP::TRANSACTION_POLLED)
    {
        DEBUG_ERR_TRACE("Cannot DoNextTransaction() when in POLLED mode.");
        return false;
    }
    if (mQueue == nullptr)
    {
        return false;
    }
    std::unique_ptr<sDataWord[]> words;
    UWORD address = 0;
    UWORD count = 0;
    UBYTE bytesPerWord = 0;
    std::vector<sAddressDataPair> pairs(mMaximumPairs != 0 ? mMaximumPairs : 1);
    bool block = false;
    {
        // The queue's methods lock this same mutex again, which works because it is recursive.
        // Holding it throughout keeps the check of the front and the removals that follow in one
        // step.
        std::lock_guard<std::recursive_mutex> guard(mLock);
        if (mQueue->IsEmpty())
        {
            return false;
        }
        // A non-zero length marks the first word of a block. Single writes carry 0, as do the
        // later words of a block.
        if (mQueue->Peek().mBlockLength > 0)
        {
            if (!TakeBlock(words, address, count, bytesPerWord))
            {
                return false;
            }
            block = true;
        }
        else
        {
            count = TakeSingles(pairs.data(), bytesPerWord);
            if (count == 0)
            {
                // A group at the front waits until all five of its writes are queued.
                return false;
            }
        }
    }
    // Sent outside the lock: the FX engine's writes need not wait for the device.
    if (block)
    {
        BurstWrite(address, count, bytesPerWord, words.get());
    }
    else
    {
        PatternWrite(count, bytesPerWord, pairs.data());
    }
    return true;
}

// The caller has checked that the front command starts a block. One address is enough for the
// burst, because AddBlock numbers the words consecutively.
bool cFDSP::TakeBlock(std::unique_ptr<sDataWord[]>& words, UWORD& address, UWORD& count, UBYTE& bytesPerWord)
{
    const FDSP::sCommand& first = mQueue->Peek();
    if (mQueue->GetLength() < first.mBlockLength)
    {
        // The block waits until it is whole.
        return false;
    }
    // The three values are copied before the loop, since first refers to the front element and the
    // first Get removes it.
    count = first.mBlockLength;
    address = first.mPair.mAddress;
    bytesPerWord = first.mBytesPerWord;
    words.reset(new sDataWord[count]);
    for (UWORD i = 0; i < count; ++i)
    {
        words[i] = mQueue->Get().mPair.mData;
    }
    return true;
}

// Returns how many pairs were taken, 0 when the front command has to wait. The array must have
// room for mMaximumPairs entries.
UWORD cFDSP::TakeSingles(sAddressDataPair* pairs, UBYTE& bytesPerWord)
{
    UWORD taken = 0;
    while (!mQueue->IsEmpty() && taken < mMaximumPairs)
    {
        const FDSP::sCommand& next = mQueue->Peek();
        const UWORD free = UWORD(mMaximumPairs - taken);
        // A block too long for the room left ends the batch and stays at the front, where the next
        // call finds it and sends it as a burst.
        if (next.mBlockLength > free)
        {
            break;
        }
        // The five writes of a group are added by separate calls, so a batch may be gathered when
        // just some are queued. It also stops when they would be split: with 25 pairs allowed and
        // 22 taken, 3 are free and the group starts the next transaction.
        if (next.mGroup && (free < kGroupPairs || mQueue->GetLength() < kGroupPairs))
        {
            break;
        }
        // A copy, because Get removes the element that next refers to; next must not be used after
        // this.
        const FDSP::sCommand command = mQueue->Get();
        pairs[taken++] = command.mPair;
        bytesPerWord = command.mBytesPerWord;
    }
    return taken;
}

bool cFDSP::IsCommandQueueEmpty() const
{
    return mQueue == nullptr || mQueue->IsEmpty();
}

UWORD cFDSP::LongestCommandQueueSeen() const
{
    return mQueue != nullptr ? UWORD(mQueue->GetLongestSeen()) : 0;
}

void cFDSP::ResetLongestCommandQueueSeen()
{
    if (mQueue != nullptr)
    {
        mQueue->ResetLongestSeen();
    }
}

// ---------------------------------------------------------------- writes

void cFDSP::Write(UWORD address, ULONGLONG value, UBYTE bytesPerWord, bool group, bool secondFlag)
{
    sAddressDataPair pair;
    pair.mAddress = address;
    pair.mData.mValue = value;
    if (mMode == FDSP::TRANSACTION_POLLED || mQueue == nullptr)
    {
        PatternWrite(1, bytesPerWord, &pair);
        return;
    }
    // Block length 0 marks a single write, which DoNextTransaction may batch with others.
    mQueue->Add(pair, bytesPerWord, 0, group, secondFlag);
}

// Channels lie one after another: at 256 words per channel, coefficient 3 of channel 2 is at 2 *
// 256 + 3 = 515.
UWORD cFDSP::CoefficientAddress(UBYTE channel, ULONG coefficient) const
{
    return UWORD(ULONG(channel) * mConfiguration.mCoefficientWordsPerChannel + coefficient);
}

void cFDSP::WriteConstant(ULONG index, ULONG value)
{
    Write(UWORD(kConstantsAddress + index), value & kFineMask, kWordBytes);
}

void cFDSP::WriteMathTableEntry(ULONG index, ULONG value)
{
    Write(UWORD(kMathsTableAddress + index), value & kFineMask, kWordBytes);
}

// Takes 16 bits so that a number above 255 is refused rather than wrapped; 256 cut to a UBYTE
// would pass as channel 0.
bool cFDSP::IsChannelInRange(UWORD channel) const
{
    if (channel >= GetChannelCount())
    {
        DEBUG_ERR_TRACE("Channel %d out of range for this processor", int(channel));
        return false;
    }
    return true;
}

void cFDSP::WriteFlag(UBYTE channel, ULONG flag, bool set)
{
    if (!IsChannelInRange(channel))
    {
        return;
    }
    if (flag >= mConfiguration.mFlagsPerFlagWord)
    {
        DEBUG_ERR_TRACE("FlagNumber %d out of range for this processor", int(flag));
        return;
    }
    // The channel's flags share one word and are written together, so the shadow supplies the
    // others: with 0x5 held, setting flag 3 sends 0xD, and clearing flag 0 after that sends 0xC.
    ULONG& shadow = mFlagShadows[channel];
    shadow = set ? (shadow | (ULONG(1) << flag)) : (shadow & ~(ULONG(1) << flag));
    Write(UWORD(kFlagsAddress + channel), shadow, kWordBytes);
}

void cFDSP::ClearFlags(UBYTE channel)
{
    if (!IsChannelInRange(channel))
    {
        return;
    }
    mFlagShadows[channel] = 0;
    Write(UWORD(kFlagsAddress + channel), 0, kWordBytes);
}

// The two lowest bits are cleared before sending: 0x1237 goes out as 0x1234. The biquad writes
// clear four bits and use 4-byte words instead of 6.
void cFDSP::WriteCoef(UBYTE channel, ULONG coefficient, ULONG value, bool group, bool secondFlag)
{
    Write(CoefficientAddress(channel, coefficient), value & kCoefficientMask, kCoefficientBytes, group, secondFlag);
}

void cFDSP::WriteOneBiquad(UBYTE channel, UWORD coefficient, ULONG c0, ULONG c1, ULONG c2, ULONG c3, ULONG c4)
{
    const ULONG values[5] = {c0, c1, c2, c3, c4};
    WriteMultipleBiquadCoefs(channel, coefficient, 1, values);
}

void cFDSP::WriteMultipleBiquadCoefs(UBYTE channel, ULONG firstCoefficient, UBYTE count, const ULONG* values)
{
    // Five words per biquad at consecutive addresses: count 2 from coefficient 10 fills 10 to 19.
    // The writes are not marked as a group, so a transaction may end between them.
    for (ULONG i = 0; i < 5 * ULONG(count); ++i)
    {
        Write(CoefficientAddress(channel, firstCoefficient + i), values[i] & kFineMask, kBiquadBytes);
    }
}

// The value goes out unmasked, unlike constants and coefficients, so a run mask keeps its low
// bits.
void cFDSP::GenericWrite(const sAddressDataPair& pair)
{
    Write(pair.mAddress, pair.mData.mValue, kWordBytes);
}

void cFDSP::LoadProgramCode(const sAddressDataBlockPair& block)
{
    if (block.mCount == 0)
    {
        return;
    }
    if (mMode == FDSP::TRANSACTION_POLLED || mQueue == nullptr)
    {
        BurstWrite(block.mAddress, block.mCount, kProgramWordBytes, block.mWords);
        return;
    }
    // The word count doubles as the block length, which makes TakeBlock wait for the whole image.
    // The queue copies the words, so in this mode the caller's array need not outlive the call.
    mQueue->AddBlock(block, kProgramWordBytes, block.mCount, false, false);
}

// ---------------------------------------------------------------- transfers at once

void cFDSP::WriteOneProgramLocation(UWORD address, ULONGLONG word)
{
    const sDataWord data{word};
    // The exclusive or moves a program offset into the program area: 0x0010 becomes 0x8010. An
    // address that already has the top bit would lose it.
    BurstWrite(UWORD(address ^ kProgramBit), 1, kProgramWordBytes, &data);
}

void cFDSP::ToggleMeteringBank()
{
    const sDataWord zero{0};
    BurstWrite(kMeteringBankToggleAddress, 1, kToggleBytes, &zero);
}

bool cFDSP::ReadMultipleMeters(UBYTE channel, UWORD first, UWORD count, sDataWord* out)
{
    // Reads at 0xE000 fetch meters, while writes to the same number set constants. At 16 words per
    // channel, meter 3 of channel 2 is at 0xE023.
    const UWORD address = UWORD(kMetersAddress + ULONG(channel) * mConfiguration.mMeterWordsPerChannel + first);
    return BurstRead(address, count, kWordBytes, out);
}

ULONG cFDSP::ReadSingleMeter(UBYTE channel, UWORD meter)
{
    sDataWord word;
    ReadMultipleMeters(channel, meter, 1, &word);
    return ULONG(word.mValue);
}

void cFDSP::WriteDebugReadAddress(UWORD address)
{
    const sDataWord data{address};
    BurstWrite(kDebugReadAddress, 1, kDebugAddressBytes, &data);
}

ULONGLONG cFDSP::ReadDebugLocation()
{
    const UWORD address = UWORD(kMetersAddress + ULONG(mDevices + 1) * mChannelsPerDevice *
                                                     mConfiguration.mMeterWordsPerChannel);
    sDataWord word;
    BurstRead(address, 1, kDebugWordBytes, &word);
    return word.mValue;
}

void cFDSP::LoadMicroCode()
{
    BurstWrite(kMicrocodeAddress, kMicrocodeWords, 2, MICROCODE);
}

ULONG cFDSP::MathTableEntry(UBYTE index)
{
    // Entry 1 is 0.693147 / 16 * 2^28, truncated to 0xB17217 and masked to 0xB17210; entry 0 is 0.
    // Even index 255 stays below 2^32, so the conversion to ULONG cannot overflow.
    const double value = std::log(std::ldexp(1.0, index)) * kMathTableScale * std::ldexp(1.0, kMathTableFractionBits);
    return ULONG(std::trunc(value)) & kFineMask;
}

void cFDSP::LoadMathTable()
{
    const UBYTE entries = mConfiguration.mMathsTableEntries;
    std::vector<sDataWord> table(entries);
    for (UBYTE i = 0; i < entries; ++i)
    {
        table[i].mValue = MathTableEntry(i);
    }
    BurstWrite(kMathsTableAddress, entries, kWordBytes, table.data());
}
