#pragma once

// Base of the handles of the FPGA audio processors (input, mix, dynamics,
// monitor, FX channel): turns coefficient, biquad, constant and flag writes
// into commands on the FDSP path, in the word formats every processing
// driver relies on. Called on the message thread by the processing drivers
// (and by the automatic mic mixer on the USB side); no lock of its own, the
// FDSP driver serialises its commands. Owned by the audio core; the driver
// is not owned.
#include "JVNet/Core/Types.h"
#include "StageBox/Core/FPGAProcessors.h"

#include <cstddef>

class cUSBDriverFDSP;

// The compressor words of one channel, in the compressor driver's order. On
// both the input and the mix processor entry 20 is not an address but the
// flag bit that the driver switches with SetFlagMemory.
struct sCompressorParamAddressList
{
    static constexpr size_t kEntries = 24;
    UWORD mAddress[kEntries];
};

class cFPGAAudioProc
{
public:
    static constexpr UWORD kConstantsBase = 0xe000;
    static constexpr UWORD kFlagBase = 0xe080;
    static constexpr UWORD kMathsTableBase = 0xe100;
    static constexpr UBYTE kMathsTableEntries = 32;

    cFPGAAudioProc(cUSBDriverFDSP* driver, eFPGAProcessors identity);
    virtual ~cFPGAAudioProc();

    cFPGAAudioProc(const cFPGAAudioProc&) = delete;
    cFPGAAudioProc& operator=(const cFPGAAudioProc&) = delete;

    // Sets or clears bit (bit mod 32) of flag word flagWord and writes the whole word.
    virtual void SetFlagMemory(UBYTE flagWord, ULONG bit, bool set) = 0;
    virtual void WriteMathsLookupTable() = 0;

    // value with bits 0-3 cleared, at address.
    void WriteCoefficientMemory(UWORD address, ULONG value);
    // One command of five words at address .. address + 4: c0 with bits 0-3 set to 0001, the
    // others with bits 0-3 clear. Words in the processor's order b2, b1, b0, -a2, -a1.
    void WriteOneBiquad(UWORD address, ULONG c0, ULONG c1, ULONG c2, ULONG c3, ULONG c4);
    // value unchanged at (offset - 0x2000) mod 65536, that is 0xe000 + offset.
    void WriteConstantsMemoryAsULONG(UWORD offset, ULONG value);
    // x in S3.28 (truncated toward zero) at the same address; a value outside what a 64-bit word
    // holds is refused with a trace.
    void WriteConstantsMemoryAsDouble(UWORD offset, double x);
    // value unchanged at 0xe080 + flagWord.
    void WriteFlagMemory(UBYTE flagWord, ULONG value);
    // Starts the FDSP driver's start cycle.
    void USBStart();

    eFPGAProcessors GetProcessorIdentity() const { return mIdentity; }
    cUSBDriverFDSP* GetDriver() const { return mDriver; }

    // Entry i (0..31) of the maths table: ln(2^i) / 16 in S3.28, bits 0-3 cleared.
    static ULONG GetMathsLookupTableEntry(UBYTE i);

protected:
    // Microcode, then the program image (the processor's whole program).
    void LoadProcessor(const ULONGLONG* image);
    void WriteStartUpConstants(const sFPGAConstant* constants, size_t count);
    // The shared body of the maths table write.
    void WriteMathsTable();
    // The shared body of SetFlagMemory for handles that keep a shadow of count flag words; a flag
    // word outside the shadow is refused with a trace.
    void SetShadowFlag(ULONG* shadow, size_t count, UBYTE flagWord, ULONG bit, bool set);

    cUSBDriverFDSP* mDriver;
    eFPGAProcessors mIdentity;
};
