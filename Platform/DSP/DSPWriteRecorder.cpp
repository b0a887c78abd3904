/*
 * Keeps a log of the writes that the DSP command path hands to its sinks and answers questions
 * about it. Commands, program loads and microcode go into one list and share a running call
 * number; FX writes go into a second list without one. The sink callbacks append and the queries
 * copy or search, each under the same mutex, so a query sees a call's words all together or not at
 * all.
 */
#include "Platform/DSP/DSPWriteRecorder.h"

#include <cstdio>
#include <mutex>
#include <ostream>

namespace
{
const char* KindName(eDSPWriteKind kind)
{
    switch (kind)
    {
    case DSP_WRITE_COEFFICIENT:
        return "coefficient";
    case DSP_WRITE_CONSTANT:
        return "constant";
    case DSP_WRITE_FLAG:
        return "flag";
    case DSP_WRITE_MATHS_TABLE:
        return "maths table";
    case DSP_WRITE_OTHER:
        return "other";
    case DSP_WRITE_PROGRAM:
        return "program";
    case DSP_WRITE_MICROCODE:
        return "microcode";
    }
    // Reached only by a value that is no enumerator, as each of those returns above.
    return "unknown";
}
} // namespace

// Each test relies on the ones before it having failed, so the order matters and every bound
// belongs to the next region: 0xe07f is still a constant, 0xe080 is already a flag.
eDSPWriteKind DSPWriteKindOfAddress(UWORD address)
{
    if (address < 0xe000)
    {
        return DSP_WRITE_COEFFICIENT;
    }
    if (address < 0xe080)
    {
        return DSP_WRITE_CONSTANT;
    }
    if (address < 0xe100)
    {
        return DSP_WRITE_FLAG;
    }
    if (address < 0xe120)
    {
        return DSP_WRITE_MATHS_TABLE;
    }
    return DSP_WRITE_OTHER;
}

// The call number counts too: the same word sent to the same address by two calls gives two
// unequal records.
bool sDSPWrite::operator==(const sDSPWrite& other) const
{
    return mCommand == other.mCommand && mProcessor == other.mProcessor && mKind == other.mKind &&
           mAddress == other.mAddress && mValue == other.mValue && mWordCount == other.mWordCount;
}

void PrintTo(const sDSPWrite& write, std::ostream* stream)
{
    char text[128];
    std::snprintf(text, sizeof(text), "proc %u %s @0x%04x = 0x%08x (call %u, %u word%s)", unsigned(write.mProcessor),
                  KindName(write.mKind), unsigned(write.mAddress), unsigned(write.mValue), unsigned(write.mCommand),
                  unsigned(write.mWordCount), write.mWordCount == 1 ? "" : "s");
    *stream << text;
}

cDSPWriteRecorder::cDSPWriteRecorder()
{
    // Done in the body, when the mutex and the lists are already built, since a write may arrive
    // from another thread as soon as the sink is installed.
    cDSPWriteSink::Install(this);
}

cDSPWriteRecorder::~cDSPWriteRecorder()
{
    // Once this returns no write reaches the recorder: the sink's lock is held while one does.
    cDSPWriteSink::Uninstall(this);
}

std::vector<sDSPWrite> cDSPWriteRecorder::GetWrites() const
{
    std::lock_guard<std::mutex> guard(mLock);
    return mWrites;
}

std::vector<sDSPWrite> cDSPWriteRecorder::GetWrites(UBYTE processor) const
{
    std::lock_guard<std::mutex> guard(mLock);
    std::vector<sDSPWrite> writes;
    for (const sDSPWrite& write : mWrites)
    {
        if (write.mProcessor == processor)
        {
            writes.push_back(write);
        }
    }
    return writes;
}

std::vector<sDSPWrite> cDSPWriteRecorder::GetWritesTo(UBYTE processor, UWORD address) const
{
    std::lock_guard<std::mutex> guard(mLock);
    std::vector<sDSPWrite> writes;
    for (const sDSPWrite& write : mWrites)
    {
        // Program and microcode records are left out even at an equal address, because their value
        // is a size and not a word that was written.
        if (write.IsCommandWord() && write.mProcessor == processor && write.mAddress == address)
        {
            writes.push_back(write);
        }
    }
    return writes;
}

std::vector<ULONG> cDSPWriteRecorder::GetValuesAt(UBYTE processor, UWORD address) const
{
    std::vector<ULONG> values;
    // GetWritesTo takes the lock itself. Taking it here as well would lock a non-recursive mutex
    // twice on one thread.
    for (const sDSPWrite& write : GetWritesTo(processor, address))
    {
        values.push_back(write.mValue);
    }
    return values;
}

bool cDSPWriteRecorder::GetLastValue(UBYTE processor, UWORD address, ULONG& value) const
{
    std::lock_guard<std::mutex> guard(mLock);
    // Searched from the newest record back, so the first match is the last write. Without a match,
    // value is left untouched, which GetLastValueOr depends on.
    for (auto it = mWrites.rbegin(); it != mWrites.rend(); ++it)
    {
        if (it->IsCommandWord() && it->mProcessor == processor && it->mAddress == address)
        {
            value = it->mValue;
            return true;
        }
    }
    return false;
}

ULONG cDSPWriteRecorder::GetLastValueOr(UBYTE processor, UWORD address, ULONG fallback) const
{
    ULONG value = fallback;
    // The result can be ignored: on failure value still holds the fallback.
    GetLastValue(processor, address, value);
    return value;
}

size_t cDSPWriteRecorder::GetWriteCount() const
{
    std::lock_guard<std::mutex> guard(mLock);
    // Counts records, not calls: one command of three words adds 3 here and 1 to GetCommandCount.
    // FX writes are in neither.
    return mWrites.size();
}

ULONG cDSPWriteRecorder::GetCommandCount() const
{
    std::lock_guard<std::mutex> guard(mLock);
    return mCommands;
}

void cDSPWriteRecorder::Clear()
{
    std::lock_guard<std::mutex> guard(mLock);
    mWrites.clear();
    mFXWrites.clear();
    mCommands = 0;
}

std::vector<sFXDSPWrite> cDSPWriteRecorder::GetFXWrites() const
{
    std::lock_guard<std::mutex> guard(mLock);
    return mFXWrites;
}

std::vector<sFXDSPWrite> cDSPWriteRecorder::GetFXWrites(UBYTE fx) const
{
    std::lock_guard<std::mutex> guard(mLock);
    std::vector<sFXDSPWrite> writes;
    for (const sFXDSPWrite& write : mFXWrites)
    {
        if (write.mFX == fx)
        {
            writes.push_back(write);
        }
    }
    return writes;
}

void cDSPWriteRecorder::DSPFxWritten(const sFXDSPWrite& write)
{
    std::lock_guard<std::mutex> guard(mLock);
    // The call number stays as it is, so FX writes leave no gaps in the numbering of the other
    // list.
    mFXWrites.push_back(write);
}

void PrintTo(const sFXDSPWrite& write, std::ostream* stream)
{
    char text[96];
    // Only a word write has its address and value printed; the other kinds show just their name.
    if (write.mKind == FX_DSP_WRITE_WORD)
    {
        std::snprintf(text, sizeof(text), "fx %u core %u @%u = 0x%08x", unsigned(write.mFX), unsigned(write.mCore),
                      unsigned(write.mAddress), unsigned(write.mValue));
    }
    else
    {
        std::snprintf(text, sizeof(text), "fx %u core %u %s", unsigned(write.mFX), unsigned(write.mCore),
                      write.mKind == FX_DSP_WRITE_LOAD ? "load" : "flags");
    }
    *stream << text;
}

void cDSPWriteRecorder::DSPCommandWritten(UBYTE processor, UWORD address, const ULONG* words, UBYTE count)
{
    std::lock_guard<std::mutex> guard(mLock);
    // Each word gets the kind of its own address, so one call can span regions: three words from
    // 0xe07f are recorded as a constant at 0xe07f and flags at 0xe080 and 0xe081, all with the
    // same call number and a word count of 3.
    for (UBYTE i = 0; i < count; ++i)
    {
        // The address wraps as the processor's 16-bit word address does.
        const UWORD wordAddress = UWORD(address + i);
        mWrites.push_back(sDSPWrite{mCommands, processor, DSPWriteKindOfAddress(wordAddress), wordAddress, words[i],
                                    count});
    }
    // Raised after the loop so that all words of the call share one number. A call with a count of
    // 0 leaves no record but still uses up a number.
    ++mCommands;
}

void cDSPWriteRecorder::DSPProgramLoadWritten(UBYTE processor, UWORD address, ULONG wordCount)
{
    RecordWithKind(processor, DSP_WRITE_PROGRAM, address, wordCount);
}

void cDSPWriteRecorder::DSPMicroCodeWritten(UBYTE processor, UWORD address, ULONG byteCount)
{
    RecordWithKind(processor, DSP_WRITE_MICROCODE, address, byteCount);
}

void cDSPWriteRecorder::RecordWithKind(UBYTE processor, eDSPWriteKind kind, UWORD address, ULONG value)
{
    std::lock_guard<std::mutex> guard(mLock);
    // The kind is passed in and not derived from the address, which would make the record pass for
    // a command word. The request takes a call number of its own, in sequence with the commands.
    mWrites.push_back(sDSPWrite{mCommands, processor, kind, address, value, 1});
    ++mCommands;
}
