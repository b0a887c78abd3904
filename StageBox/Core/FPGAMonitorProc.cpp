/*
 * Brings up the monitor processor on construction and works out where each signal generator's
 * coefficients sit. The constructor fills the address lists, loads the program and then writes the
 * start-up constants; afterwards callers fetch a list by generator number or write a utility
 * coefficient by block and offset.
 */
#include "StageBox/Core/FPGAMonitorProc.h"

#include "JVNet/Core/Trace.h"
#include "StageBox/Core/USBDriverFDSP.h"

const ULONGLONG cFPGAMonitorProc::MONITOR_FDSP_CODE[cFPGAMonitorProc::kProgramWords] = {};

namespace
{
// In the entry order of sSigGenParameterList, not in ascending order: the noise level at 84 comes
// last, after both biquads, so sorting these would swap parameters.
constexpr UBYTE kSigGenOffsets[sSigGenParameterList::kEntries] = {80, 81, 83, 85, 90, 84};

constexpr sFPGAConstant kStartUpConstants[] = {
    {0x00, 0x40000000}, {0x03, 0x20000000}, {0x04, 0x08000000}, {0x01, 0xc0000000}, {0x02, 0},
    {0x05, 0x10000000}, {0x09, 0x00100000}, {0x08, 0x80},       {0x07, 0x100},      {0x06, 0x200},
};
} // namespace

cFPGAMonitorProc::cFPGAMonitorProc(cUSBDriverFDSP* driver) : cFPGAAudioProc(driver, FPGA_MONITOR_PROCESSOR)
{
    for (UBYTE n = 0; n < kNumberOfSignalGenerators; ++n)
    {
        for (size_t i = 0; i < sSigGenParameterList::kEntries; ++i)
        {
            // Generator n uses block n: entry 3 of generator 2 is 2 * 256 + 85 = 597.
            mSigGenLists[n].mAddress[i] = UWORD(GetProcessorBaseAddress(n) + kSigGenOffsets[i]);
        }
    }

    LoadProcessor(MONITOR_FDSP_CODE);
    WriteStartUpConstants(kStartUpConstants, sizeof(kStartUpConstants) / sizeof(kStartUpConstants[0]));
}

cFPGAMonitorProc::~cFPGAMonitorProc() = default;

void cFPGAMonitorProc::SetFlagMemory(UBYTE, ULONG, bool)
{
}

void cFPGAMonitorProc::WriteMathsLookupTable()
{
}

const sSigGenParameterList* cFPGAMonitorProc::GetSigGenParameterList(UBYTE n) const
{
    if (n >= kNumberOfSignalGenerators)
    {
        DEBUG_ERR_TRACE("Signal generator %d has no parameter list", int(n));
        return nullptr;
    }
    return &mSigGenLists[n];
}

void cFPGAMonitorProc::SetMonitorPFLUtilityCoef(UBYTE block, UWORD offset, ULONG value)
{
    WriteCoefficientMemory(UWORD(GetProcessorBaseAddress(block) + offset), value);
}
