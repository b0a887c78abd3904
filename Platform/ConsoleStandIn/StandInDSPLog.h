#pragma once

// The console stand-in's log of what the engine writes to its signal
// processors, for whoever watches a stand-in from outside (the console
// stand-in tests, a developer with a text editor). One line per word,
// flushed as written: "fx <slot> core <c> <address> 0x<value>" for an FX DSP
// word, "fx <slot> core <c> load" per program image, "fx <slot> core <c>
// flags" per flag clear, and "fpga <processor> <address> 0x<value>" per FPGA
// word; addresses decimal. Installed as a write sink of the engine's DSP
// paths while it lives; any thread writes, the sink's lock serialises them.
// Owned by the stand-in application, made before the engine and deleted
// after it.
#include "JVNet/Core/Types.h"
#include "StageBox/Core/DSPWriteSink.h"

#include <cstdio>

class cStandInDSPLog : public cDSPWriteSink
{
public:
    // Appends to the file; IsOpen() tells whether it could be opened (a trace says when not).
    explicit cStandInDSPLog(const char* path);
    ~cStandInDSPLog() override;

    bool IsOpen() const { return mFile != nullptr; }

    void DSPCommandWritten(UBYTE processor, UWORD address, const ULONG* words, UBYTE count) override;
    void DSPProgramLoadWritten(UBYTE processor, UWORD address, ULONG wordCount) override;
    void DSPMicroCodeWritten(UBYTE processor, UWORD address, ULONG byteCount) override;
    void DSPFxWritten(const sFXDSPWrite& write) override;

private:
    FILE* mFile = nullptr;
};
