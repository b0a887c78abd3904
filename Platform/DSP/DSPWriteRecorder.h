#pragma once

// Stands in for the memories of the engine's signal processors, which this
// machine does not have. The FDSP command path drops every write when no
// device is open; while a cDSPWriteRecorder lives, it is installed as one of
// the path's write sinks (StageBox/Core/DSPWriteSink.h) and keeps each write
// (processor, kind, address, value, in order) so that tests can see what the
// engine would have sent. Nothing in the program creates one.
//
// Any thread records: the sink's lock is held while a write arrives, and the
// recorder's own mutex guards its records against the queries. With no
// recorder alive a write costs one atomic load. The recorder installs itself
// when constructed and uninstalls itself when destroyed, in any order; it is
// not copied or moved. Every recorder alive sees every write. In a test:
//     cDSPWriteRecorder dsp;           // before the code under test writes
//     ... drive the engine ...
//     EXPECT_EQ(0x12345670u, dsp.GetLastValueOr(processor, address, 0));
#include "JVNet/Core/Types.h"
#include "StageBox/Core/DSPWriteSink.h"

#include <cstddef>
#include <iosfwd>
#include <mutex>
#include <vector>

// What a record stands for. A command word's kind is the region of the
// processor's address space it lands in; program loads and microcode are
// recorded once per request, not word by word.
enum eDSPWriteKind : UBYTE
{
    DSP_WRITE_COEFFICIENT = 0, // command word below 0xe000: coefficient memory (matrix cells, delay lengths)
    DSP_WRITE_CONSTANT = 1,    // 0xe000..0xe07f: constants and listen or tap words
    DSP_WRITE_FLAG = 2,        // 0xe080..0xe0ff: flag words
    DSP_WRITE_MATHS_TABLE = 3, // 0xe100..0xe11f: the maths lookup table
    DSP_WRITE_OTHER = 4,       // any higher command address
    DSP_WRITE_PROGRAM = 5,     // one program load request: address = its first program address, value = its words
    DSP_WRITE_MICROCODE = 6,   // one microcode request: address = its target address, value = its block's bytes
};

// The kind of a command word written to address.
eDSPWriteKind DSPWriteKindOfAddress(UWORD address);

struct sDSPWrite
{
    ULONG mCommand;      // which call of the command path it came with, from 0 since construction or Clear()
    UBYTE mProcessor;    // the processor identity the command was addressed to
    eDSPWriteKind mKind;
    UWORD mAddress;
    ULONG mValue;
    UBYTE mWordCount;    // how many words that call carried (1 for program and microcode records)

    bool IsCommandWord() const { return mKind <= DSP_WRITE_OTHER; }
    bool operator==(const sDSPWrite& other) const;
    bool operator!=(const sDSPWrite& other) const { return !(*this == other); }
};

// For test failure messages: "proc 1 constant @0xe03a = 0x000003e0 (call 4, 1 word)", and for an FX
// DSP write "fx 3 core 1 @21 = 0x10000000".
void PrintTo(const sDSPWrite& write, std::ostream* stream);
void PrintTo(const sFXDSPWrite& write, std::ostream* stream);

class cDSPWriteRecorder : public cDSPWriteSink
{
public:
    cDSPWriteRecorder();
    ~cDSPWriteRecorder() override;

    cDSPWriteRecorder(const cDSPWriteRecorder&) = delete;
    cDSPWriteRecorder& operator=(const cDSPWriteRecorder&) = delete;

    // ---- queries (any thread; each returns a copy taken under the lock)

    std::vector<sDSPWrite> GetWrites() const;
    // The records addressed to one processor, in order.
    std::vector<sDSPWrite> GetWrites(UBYTE processor) const;
    // The command words written to one address of one processor, in order.
    std::vector<sDSPWrite> GetWritesTo(UBYTE processor, UWORD address) const;
    // The values of the command words written to one address, in order.
    std::vector<ULONG> GetValuesAt(UBYTE processor, UWORD address) const;
    // The last command word written to the address: false when none was.
    bool GetLastValue(UBYTE processor, UWORD address, ULONG& value) const;
    // value when the address was written, else fallback.
    ULONG GetLastValueOr(UBYTE processor, UWORD address, ULONG fallback) const;
    size_t GetWriteCount() const;
    // How many calls of the command path were recorded.
    ULONG GetCommandCount() const;
    // The FX DSP writes, kept apart from the FPGA's: in order, or those of one FX slot (0-15).
    std::vector<sFXDSPWrite> GetFXWrites() const;
    std::vector<sFXDSPWrite> GetFXWrites(UBYTE fx) const;
    // Forgets every record; the next call is command 0 again.
    void Clear();

    // True while any recorder (or other sink) is installed.
    static bool IsRecording() { return cDSPWriteSink::AnyInstalled(); }

    // ---- the sink's side, called by the command path under the sink's lock

    void DSPCommandWritten(UBYTE processor, UWORD address, const ULONG* words, UBYTE count) override;
    void DSPProgramLoadWritten(UBYTE processor, UWORD address, ULONG wordCount) override;
    void DSPMicroCodeWritten(UBYTE processor, UWORD address, ULONG byteCount) override;
    void DSPFxWritten(const sFXDSPWrite& write) override;

private:
    void RecordWithKind(UBYTE processor, eDSPWriteKind kind, UWORD address, ULONG value);

    // Guards the records and the call count.
    mutable std::mutex mLock;
    std::vector<sDSPWrite> mWrites;
    std::vector<sFXDSPWrite> mFXWrites;
    ULONG mCommands = 0;
};
