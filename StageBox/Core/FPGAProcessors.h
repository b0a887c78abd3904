#pragma once

// The identities of the engine's FPGA signal processors, the first argument
// of every command on the FDSP path, and the word types their programs use.
// Plain definitions, for any thread.
#include "JVNet/Core/Types.h"

#include <cstdint>

// A processor program word is a ULONGLONG; only bits 0-47 reach the processor.

enum eFPGAProcessors : UBYTE
{
    FPGA_MIXER = 0,            // the mixing matrix (cFPGAMixer)
    FPGA_INPUT_PROCESSOR = 1,  // cFPGAInputProc
    FPGA_MIX_PROCESSOR = 2,    // cFPGAMixProc
    FPGA_DYN_PROCESSOR = 3,    // cFPGADynProc
    FPGA_DELAY_UNIT = 4,       // cFPGADelayUnit
    FPGA_DELAY_UNIT_UPPER = 5, // no handle: the program that follows the delay unit's own
    FPGA_MONITOR_PROCESSOR = 6,    // cFPGAMonitorProc
    FPGA_FX_CHANNEL_PROCESSOR = 7, // the FX channel processor
    FPGA_NUMBER_OF_PROCESSORS = 8,
};

// A one-word command: the value for one address.
struct sDSPWord
{
    UWORD mAddress;
    ULONG mValue;
};

// A start-up constant: written at 0xe000 + offset, in the order of its table.
struct sFPGAConstant
{
    UBYTE mOffset;
    ULONG mValue;
};
