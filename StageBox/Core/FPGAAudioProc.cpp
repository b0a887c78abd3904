/*
 * Turns processor-level writes into SetDSPCommand calls tagged with the processor's identity.
 * Coefficient words lose their low four bits, while constants and flags go out unchanged at
 * addresses wrapped into the top of the 16-bit range. Single flags are changed through a shadow
 * supplied by the caller, since a flag write replaces the whole word.
 */
#include "StageBox/Core/FPGAAudioProc.h"

#include "JVNet/Core/Trace.h"
#include "StageBox/Core/USBDriverFDSP.h"

#include <cmath>

namespace
{
constexpr ULONG kUnusedLowBits = 0xF;
constexpr double kS328One = 268435456.0; // 2^28
} // namespace

cFPGAAudioProc::cFPGAAudioProc(cUSBDriverFDSP* driver, eFPGAProcessors identity)
    : mDriver(driver), mIdentity(identity)
{
}

cFPGAAudioProc::~cFPGAAudioProc() = default;

void cFPGAAudioProc::WriteCoefficientMemory(UWORD address, ULONG value)
{
    // Bits 0-3 are cleared so that a single coefficient never carries the biquad start mark in bit
    // 0.
    const ULONG word = value & ~kUnusedLowBits;
    mDriver->SetDSPCommand(mIdentity, address, &word, 1);
}

void cFPGAAudioProc::WriteOneBiquad(UWORD address, ULONG c0, ULONG c1, ULONG c2, ULONG c3, ULONG c4)
{
    // Bit 0 of the first word marks the start of a biquad for the processor.
    const ULONG words[5] = {(c0 & ~kUnusedLowBits) | 1u, c1 & ~kUnusedLowBits, c2 & ~kUnusedLowBits,
                            c3 & ~kUnusedLowBits, c4 & ~kUnusedLowBits};
    mDriver->SetDSPCommand(mIdentity, address, words, 5);
}

void cFPGAAudioProc::WriteConstantsMemoryAsULONG(UWORD offset, ULONG value)
{
    // The subtraction wraps at 16 bits: offset 0x0010 goes to 0xE010.
    mDriver->SetDSPCommand(mIdentity, UWORD(offset - 0x2000), &value, 1);
}

void cFPGAAudioProc::WriteConstantsMemoryAsDouble(UWORD offset, double x)
{
    // 1.5 becomes 0x18000000. The negated test below also refuses NaN, and the conversion through
    // int64_t lets negative values keep their two's complement bits: -1 gives 0xF0000000.
    const double scaled = x * kS328One;
    // Converting a value a 64-bit integer cannot hold is undefined; such a constant is refused.
    if (!(std::fabs(scaled) < 9.2e18))
    {
        DEBUG_ERR_TRACE("Constant %g at offset %d out of range", x, int(offset));
        return;
    }
    WriteConstantsMemoryAsULONG(offset, ULONG(static_cast<int64_t>(scaled)));
}

void cFPGAAudioProc::WriteFlagMemory(UBYTE flagWord, ULONG value)
{
    mDriver->SetDSPCommand(mIdentity, UWORD(flagWord - 0x1f80), &value, 1);
}

void cFPGAAudioProc::USBStart()
{
    mDriver->USBStart();
}

ULONG cFPGAAudioProc::GetMathsLookupTableEntry(UBYTE i)
{
    // Entry 1 is 0.693147 / 16 * 2^28, truncated to 0xB17217 and returned as 0xB17210.
    const double entry = std::log(std::pow(2.0, double(i))) * 0.0625 * kS328One;
    return ULONG(static_cast<int64_t>(entry)) & ~kUnusedLowBits;
}

void cFPGAAudioProc::LoadProcessor(const ULONGLONG* image)
{
    mDriver->WriteAudioProcessorMicroCode(mIdentity);
    mDriver->LoadDSPProgramCode(mIdentity, image);
}

void cFPGAAudioProc::WriteStartUpConstants(const sFPGAConstant* constants, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        WriteConstantsMemoryAsULONG(constants[i].mOffset, constants[i].mValue);
    }
}

void cFPGAAudioProc::WriteMathsTable()
{
    for (UBYTE i = 0; i < kMathsTableEntries; ++i)
    {
        const ULONG word = GetMathsLookupTableEntry(i);
        mDriver->SetDSPCommand(mIdentity, UWORD(kMathsTableBase + i), &word, 1);
    }
}

void cFPGAAudioProc::SetShadowFlag(ULONG* shadow, size_t count, UBYTE flagWord, ULONG bit, bool set)
{
    if (flagWord >= count)
    {
        DEBUG_ERR_TRACE("Flag word %d out of range, FPGAProcessor = %d", int(flagWord), int(mIdentity));
        return;
    }
    // Bit 35 selects bit 3. The shadow is updated first and then written whole, so the other 31
    // flags of the word keep their state.
    const ULONG mask = ULONG(1) << (bit % 32);
    if (set)
    {
        shadow[flagWord] |= mask;
    }
    else
    {
        shadow[flagWord] &= ~mask;
    }
    WriteFlagMemory(flagWord, shadow[flagWord]);
}
