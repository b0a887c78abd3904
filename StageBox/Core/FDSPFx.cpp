/*
 * Addresses the core by effect unit and sub-channel, turning each pair into a channel number for
 * the base class. Coefficient writes, flag clears and program loads are first reported to any
 * installed write sinks, then passed on, so sinks hear of them even when the queue keeps nothing.
 * Run flags are held per channel and sent together as one mask, which a program load uses to stop
 * its channel before the new code and start it afterwards.
 */
#include "StageBox/Core/FDSPFx.h"

#include "StageBox/Core/DSPWriteSink.h"

using FPGAControlBus::sAddressDataBlockPair;
using FPGAControlBus::sAddressDataPair;
using FPGAControlBus::sDataWord;

// The base constructor takes this by reference, so it needs storage; before C++17 this definition
// provides it.
constexpr FDSP::sFDSPConfiguration cFDSPFx::kFXConfiguration;
const sDataWord cFDSPFx::MICROCODE[cFDSP::kMicrocodeWords] = {};
const sDataWord cFDSPFx::DEFAULT_CONSTANTS[cFDSPFx::kDefaultConstants] = {};

namespace
{
constexpr UWORD kProgramBit = 0x8000;
constexpr UBYTE kMicrocodeWordBytes = 2;
} // namespace

// The unit count is the total of channels divided by those per unit, so 32 channels at 4 each make
// 8; a divisor of 0 gives no units instead of dividing by zero.
cFDSPFx::cFDSPFx(UBYTE devices, UBYTE channelsPerFx, FDSP::eTransactionMode mode, UWORD transactionBytes,
                 ULONG queueCapacity, bool queueOption)
    : cFDSP(devices, kChannelsPerDevice, kFXConfiguration, mode, transactionBytes, queueCapacity, queueOption),
      mFxUnitCount(UBYTE(channelsPerFx != 0 ? devices * kChannelsPerDevice / channelsPerFx : 0)),
      mChannelsPerFx(channelsPerFx),
      mRunFlags(new UBYTE[devices * kChannelsPerDevice != 0 ? devices * kChannelsPerDevice : 1]())
{
}

cFDSPFx::~cFDSPFx() = default;

void cFDSPFx::HandToSinks(UBYTE fx, UBYTE sub, UBYTE kind, ULONG address, const ULONG* values, ULONG count) const
{
    if (!cDSPWriteSink::AnyInstalled())
    {
        return;
    }
    // Sinks get the unit number offset by mFirstAbsoluteFx, while the writes to the core use the
    // number within this core.
    sFXDSPWrite write{UBYTE(mFirstAbsoluteFx + fx), sub, eFXDSPWriteKind(kind), 0, 0};
    // Flag clears and program loads are reported once, with address and value 0; words are
    // reported one by one with rising addresses.
    if (kind != FX_DSP_WRITE_WORD)
    {
        cDSPWriteSink::HandFx(write);
        return;
    }
    for (ULONG i = 0; i < count; ++i)
    {
        write.mAddress = UWORD(address + i);
        write.mValue = values[i];
        cDSPWriteSink::HandFx(write);
    }
}

void cFDSPFx::WriteFxCoef(UBYTE fx, UBYTE sub, ULONG coefficient, ULONG value, bool group, bool secondFlag)
{
    // The sink gets the value as given; WriteCoef clears the two low bits afterwards.
    HandToSinks(fx, sub, FX_DSP_WRITE_WORD, coefficient, &value, 1);
    WriteCoef(Channel(fx, sub), coefficient, value, group, secondFlag);
}

void cFDSPFx::WriteOneFxBiquad(UBYTE fx, UBYTE sub, UWORD coefficient, ULONG c0, ULONG c1, ULONG c2, ULONG c3,
                               ULONG c4)
{
    const ULONG words[5] = {c0, c1, c2, c3, c4};
    HandToSinks(fx, sub, FX_DSP_WRITE_WORD, coefficient, words, 5);
    WriteOneBiquad(Channel(fx, sub), coefficient, c0, c1, c2, c3, c4);
}

void cFDSPFx::WriteMultipleFxBiquadCoefs(UBYTE fx, UBYTE sub, ULONG coefficient, UBYTE count, const ULONG* values)
{
    if (values != nullptr)
    {
        HandToSinks(fx, sub, FX_DSP_WRITE_WORD, coefficient, values, ULONG(count) * 5);
    }
    WriteMultipleBiquadCoefs(Channel(fx, sub), coefficient, count, values);
}

void cFDSPFx::WriteFxFlag(UBYTE fx, UBYTE sub, ULONG flag, bool set)
{
    WriteFlag(Channel(fx, sub), flag, set);
}

void cFDSPFx::ClearFxFlags(UBYTE fx, UBYTE sub)
{
    HandToSinks(fx, sub, FX_DSP_WRITE_FLAGS, 0, nullptr, 0);
    ClearFlags(Channel(fx, sub));
}

bool cFDSPFx::ReadMultipleFxMeters(UBYTE fx, UBYTE sub, UWORD first, UWORD count, sDataWord* out)
{
    return ReadMultipleMeters(Channel(fx, sub), first, count, out);
}

ULONG cFDSPFx::ReadSingleFxMeter(UBYTE fx, UBYTE sub, UWORD meter)
{
    return ReadSingleMeter(Channel(fx, sub), meter);
}

UWORD cFDSPFx::ProgramBase(UBYTE channel) const
{
    // At 1024 words per channel, channel 3 starts at 0xC00 with the top bit set, 0x8C00.
    return UWORD((ULONG(channel) * GetConfiguration().mProgramWordsPerChannel) ^ kProgramBit);
}

void cFDSPFx::WriteOneFxProgramLocation(UBYTE fx, UBYTE sub, UWORD address, ULONGLONG first, ULONGLONG second)
{
    // The second argument goes to the lower address. The burst is sent at once, ahead of anything
    // still queued.
    const sDataWord words[2] = {{second}, {first}};
    BurstWrite(UWORD(ProgramBase(Channel(fx, sub)) + address), 2, kProgramWordBytes, words);
}

ULONG cFDSPFx::GetRunMask() const
{
    ULONG mask = 0;
    // Stops at 32 because the mask has 32 bits and a wider shift is undefined. Channels 0 and 3
    // running give 0x9.
    for (UWORD channel = 0; channel < GetChannelCount() && channel < 32; ++channel)
    {
        mask |= mRunFlags[channel] != 0 ? (ULONG(1) << channel) : 0;
    }
    return mask;
}

void cFDSPFx::WriteRunMask()
{
    sAddressDataPair pair;
    pair.mAddress = kRunMaskAddress;
    pair.mData.mValue = GetRunMask();
    // Takes the same path as program blocks, so in queued mode the mask keeps its place among
    // them.
    GenericWrite(pair);
}

void cFDSPFx::SetProgramRun(UBYTE fx, UBYTE sub, bool run)
{
    // Checked before the run flags are indexed, since they hold one entry per channel.
    if (!IsChannelInRange(GetChannelNumber(fx, sub)))
    {
        return;
    }
    mRunFlags[Channel(fx, sub)] = run ? 1 : 0;
    WriteRunMask();
}

// The order stop, load, start matters: the queue is first in, first out, so the channel's run bit
// is off while its program memory is being replaced. The channel ends up marked as running
// whatever its state was before.
void cFDSPFx::LoadFxProgramCode(UBYTE fx, UBYTE sub, const sDataWord* image)
{
    HandToSinks(fx, sub, FX_DSP_WRITE_LOAD, 0, nullptr, 0);
    if (!IsChannelInRange(GetChannelNumber(fx, sub)))
    {
        return;
    }
    const UBYTE channel = Channel(fx, sub);
    mRunFlags[channel] = 0;
    WriteRunMask();
    sAddressDataBlockPair block;
    block.mWords = image;
    block.mAddress = ProgramBase(channel);
    // The image must hold a full channel's program words. Null gives count 0, which
    // LoadProgramCode ignores, so the channel is just stopped and started.
    block.mCount = image != nullptr ? GetConfiguration().mProgramWordsPerChannel : 0;
    LoadProgramCode(block);
    mRunFlags[channel] = 1;
    WriteRunMask();
}

// Static arrays are not virtual: the base method would send cFDSP's words, so this override is
// what sends the array of this class.
void cFDSPFx::LoadMicroCode()
{
    BurstWrite(kMicrocodeAddress, kMicrocodeWords, kMicrocodeWordBytes, MICROCODE);
}

void cFDSPFx::LoadDefaultConstants()
{
    // Sent as stored, without the mask that WriteConstant applies, and at once in either mode.
    BurstWrite(kConstantsAddress, kDefaultConstants, kWordBytes, DEFAULT_CONSTANTS);
}
