#pragma once

// Handle of the monitor processor (processor 6): RTA analysis filters, the
// talkback filter and trims, PAFL external-input trims, the eight signal
// generators and the monitor/PFL utility gains, in blocks of 256 words. It
// keeps no flag shadow and has no maths table. Created by the audio core,
// called on the message thread, no lock; the lists stay owned by it.
#include "JVNet/Core/Types.h"
#include "StageBox/Core/FPGAAudioProc.h"

#include <cstddef>

// The coefficient addresses of one signal generator, in order: oscillator coefficient A,
// oscillator coefficient B, sine level, filter biquad 1, filter biquad 2, noise level.
struct sSigGenParameterList
{
    static constexpr size_t kEntries = 6;
    UWORD mAddress[kEntries];
};

class cFPGAMonitorProc : public cFPGAAudioProc
{
public:
    static constexpr UWORD kBlockWords = 256;
    static constexpr UBYTE kNumberOfSignalGenerators = 8;
    static constexpr UWORD kProgramWords = 512;

    // The program image; its contents belong to the FPGA design and any image of this size serves here.
    static const ULONGLONG MONITOR_FDSP_CODE[kProgramWords];

    explicit cFPGAMonitorProc(cUSBDriverFDSP* driver);
    ~cFPGAMonitorProc() override;

    // Accepted and ignored: the monitor processor has no flag words or maths table.
    void SetFlagMemory(UBYTE flagWord, ULONG bit, bool set) override;
    void WriteMathsLookupTable() override;

    // Address getters: arithmetic on their arguments, unchecked.
    static UWORD GetProcessorBaseAddress(UBYTE block) { return UWORD(block * kBlockWords); }
    UWORD GetRTABandCoefBaseAddress(UBYTE rta, UBYTE band) const
    {
        return UWORD(GetProcessorBaseAddress(rta) + band * 5);
    }
    UWORD GetTalkbackHPFCoefBaseAddress(UBYTE block) const { return UWORD(GetProcessorBaseAddress(block) + 95); }
    UWORD GetTalkbackTrimParamAddress(UBYTE block) const { return UWORD(GetProcessorBaseAddress(block) + 100); }
    UWORD GetPaflExtInTrimParamAddress(UBYTE block) const { return UWORD(GetProcessorBaseAddress(block) + 104); }
    UWORD GetGTTCounterOffsetParamAddress(UBYTE block) const { return UWORD(GetProcessorBaseAddress(block) + 82); }

    // The list of generator n; null, with a trace, at or above 8.
    const sSigGenParameterList* GetSigGenParameterList(UBYTE n) const;

    // value with bits 0-3 cleared at block * 256 + offset.
    void SetMonitorPFLUtilityCoef(UBYTE block, UWORD offset, ULONG value);

private:
    sSigGenParameterList mSigGenLists[kNumberOfSignalGenerators];
};
