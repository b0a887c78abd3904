#pragma once

// Handle of the dynamics processor (processor 3), which runs the 32
// insertable dynamics units (256 coefficient words each): their octave
// parameter lists, the listen selection words the monitor driver writes, and
// the processor's start-up load. Created by the audio core, called on the
// message thread, no lock. The lists it hands out stay owned by it.
#include "JVNet/Core/Types.h"
#include "StageBox/Core/FPGAAudioProc.h"

#include <cstddef>

// The words of one dynamics unit, in the unit's order: 26 biquad bases, the single words 0-103,
// the words 189-196, then 164, 185, 188, 187, 186.
struct sZezovuParameterList
{
    static constexpr size_t kEntries = 143;
    UWORD mAddress[kEntries];
};

class cFPGADynProc : public cFPGAAudioProc
{
public:
    static constexpr UBYTE kNumberOfUnits = 32;
    static constexpr UWORD kUnitBlockWords = 256;
    static constexpr UBYTE kNumberOfFlagWords = 32;
    static constexpr UWORD kProgramWords = 512;

    // The program image; its contents belong to the FPGA design and any image of this size serves here.
    static const ULONGLONG DYN_FDSP_CODE[kProgramWords];

    explicit cFPGADynProc(cUSBDriverFDSP* driver);
    ~cFPGADynProc() override;

    void SetFlagMemory(UBYTE flagWord, ULONG bit, bool set) override;
    void WriteMathsLookupTable() override;

    static UWORD GetChannelBaseAddress(UBYTE unit) { return UWORD(unit * kUnitBlockWords); }
    // The list of one unit; null, with a trace, at or above 32.
    const sZezovuParameterList* GetZezovuParameterList(UBYTE unit) const;

    // Constant offsets of listen unit and listen point n, for WriteConstantsMemoryAsULONG.
    static UWORD GetListenUnitPtr(UBYTE n) { return UWORD(29 + n); }
    static UWORD GetListenPointPtr(UBYTE n) { return UWORD(25 + n); }

    // The flag word as last written, 0 outside the shadow.
    ULONG GetFlagShadow(UBYTE flagWord) const { return flagWord < kNumberOfFlagWords ? mFlagShadow[flagWord] : 0; }

private:
    sZezovuParameterList mZezovuLists[kNumberOfUnits];
    ULONG mFlagShadow[kNumberOfFlagWords] = {};
};
