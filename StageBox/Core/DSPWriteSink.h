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

    // Installing a sink twice, or uninstalling one that is not installed, changes nothing.
    static void Install(cDSPWriteSink* sink);
    static void Uninstall(cDSPWriteSink* sink);
    // The command path's one check when nothing watches.
    static bool AnyInstalled();

    // ---- the command path's side: each hands the write to every installed sink

    static void HandCommand(UBYTE processor, UWORD address, const ULONG* words, UBYTE count);
    static void HandProgramLoad(UBYTE processor, UWORD address, ULONG wordCount);
    static void HandMicroCode(UBYTE processor, UWORD address, ULONG byteCount);
};
