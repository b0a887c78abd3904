#pragma once

// Where the FDSP command path hands a copy of each write it would send to the
// engine's signal processors, for whatever wants to watch them (the tests'
// recorder in Platform/DSP). The engine itself installs none. Every installed
// sink sees every write, in order.
//
// Any thread writes. One process-wide mutex guards the installed sinks and is
// held while a sink is called, so a sink is never called once Uninstall has
// returned; a sink must not install or uninstall from inside a call. With
// none installed a write costs one atomic load.
#include "JVNet/Core/Types.h"

// One write to an FX slot's DSP core, as the FX engine passed it (before the command layer clears
// any low bits): a coefficient word, a program image load or a clear of the core's flags.
enum eFXDSPWriteKind : UBYTE
{
    FX_DSP_WRITE_WORD = 0,
    FX_DSP_WRITE_LOAD = 1,
    FX_DSP_WRITE_FLAGS = 2,
};
struct sFXDSPWrite
{
    UBYTE mFX;       // the slot's absolute number across the FX DSPs, 0-15
    UBYTE mCore;     // 0 or 1
    eFXDSPWriteKind mKind;
    UWORD mAddress;  // words only
    ULONG mValue;    // words only

    bool operator==(const sFXDSPWrite& other) const
    {
        return mFX == other.mFX && mCore == other.mCore && mKind == other.mKind && mAddress == other.mAddress &&
               mValue == other.mValue;
    }
};

class cDSPWriteSink
{
public:
    cDSPWriteSink() = default;
    virtual ~cDSPWriteSink() = default;

    cDSPWriteSink(const cDSPWriteSink&) = delete;
    cDSPWriteSink& operator=(const cDSPWriteSink&) = delete;

    // One command of count (1 to 6) words for consecutive addresses from address.
    virtual void DSPCommandWritten(UBYTE processor, UWORD address, const ULONG* words, UBYTE count) = 0;
    // One program load request of wordCount words from the program address.
    virtual void DSPProgramLoadWritten(UBYTE processor, UWORD address, ULONG wordCount) = 0;
    // One microcode request of byteCount block bytes to the address.
    virtual void DSPMicroCodeWritten(UBYTE processor, UWORD address, ULONG byteCount) = 0;
    // One write to an FX DSP core; sinks that watch only the FPGA leave it.
    virtual void DSPFxWritten(const sFXDSPWrite& write) { (void)write; }

    // Installing a sink twice, or uninstalling one that is not installed, changes nothing.
    static void Install(cDSPWriteSink* sink);
    static void Uninstall(cDSPWriteSink* sink);
    // The command path's one check when nothing watches.
    static bool AnyInstalled();

    // ---- the command path's side: each hands the write to every installed sink

    static void HandCommand(UBYTE processor, UWORD address, const ULONG* words, UBYTE count);
    static void HandProgramLoad(UBYTE processor, UWORD address, ULONG wordCount);
    static void HandMicroCode(UBYTE processor, UWORD address, ULONG byteCount);
    static void HandFx(const sFXDSPWrite& write);
};
