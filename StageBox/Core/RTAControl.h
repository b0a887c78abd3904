#pragma once

// Loads the analyser's fixed bank of 1/3-octave band-pass filters into the
// RTA coefficient memory of the monitor processor: 4 blocks of 16 bands, the
// even blocks taking rows 0-3 and 8-19, the odd ones rows 4-7 and 20-31 of
// the table. Stateless; the caller owns the processor and its thread.
#include "JVNet/Core/Types.h"

class cFPGAMonitorProc;

class cRTAControl
{
public:
    static constexpr UBYTE kNumberOfRows = 32;
    static constexpr UBYTE kNumberOfBlocks = 4;
    static constexpr UBYTE kBandsPerBlock = 16;

    // One filter: gain g (feed-forward g, 0, -g) and the feedback coefficients a1, a2, at 96 kHz.
    struct sBandPass
    {
        double mGain;
        double mA1;
        double mA2;
    };

    cRTAControl() = default;

    static void InitaliseRTA(cFPGAMonitorProc* monitorProcessor);

    static const sBandPass* GetTable();
    // The table row that band b of RTA block a takes.
    static UBYTE RowOf(UBYTE block, UBYTE band);
    // A coefficient as its word: scaled to 2^30, truncated toward zero, plus 127.
    static ULONG CoefficientWord(double coefficient);
};
