#include "Platform/DSP/DSPWriteRecorder.h"

#include <cstdio>
#include <mutex>
#include <ostream>

namespace
{
// The one lock of every recorder: installing, uninstalling, recording and
// reading all take it, so a recorder is never written after it has gone.
std::mutex& RecorderLock()
{
    static std::mutex lock;
    return lock;
}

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
    return "unknown";
}
} // namespace

std::atomic<cDSPWriteRecorder*> cDSPWriteRecorder::sInstalled{nullptr};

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
    std::lock_guard<std::mutex> guard(RecorderLock());
    mPrevious = sInstalled.load(std::memory_order_relaxed);
    sInstalled.store(this, std::memory_order_release);
}

cDSPWriteRecorder::~cDSPWriteRecorder()
{
    std::lock_guard<std::mutex> guard(RecorderLock());
    // Unlink this recorder wherever it stands, so recorders may end in any order.
    cDSPWriteRecorder* head = sInstalled.load(std::memory_order_relaxed);
    if (head == this)
    {
        sInstalled.store(mPrevious, std::memory_order_release);
        return;
    }
    for (cDSPWriteRecorder* recorder = head; recorder != nullptr; recorder = recorder->mPrevious)
    {
        if (recorder->mPrevious == this)
        {
            recorder->mPrevious = mPrevious;
            return;
        }
    }
}

std::vector<sDSPWrite> cDSPWriteRecorder::GetWrites() const
{
    std::lock_guard<std::mutex> guard(RecorderLock());
    return mWrites;
}

std::vector<sDSPWrite> cDSPWriteRecorder::GetWrites(UBYTE processor) const
{
    std::lock_guard<std::mutex> guard(RecorderLock());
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
    std::lock_guard<std::mutex> guard(RecorderLock());
    std::vector<sDSPWrite> writes;
    for (const sDSPWrite& write : mWrites)
    {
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
    for (const sDSPWrite& write : GetWritesTo(processor, address))
    {
        values.push_back(write.mValue);
    }
    return values;
}

bool cDSPWriteRecorder::GetLastValue(UBYTE processor, UWORD address, ULONG& value) const
{
    std::lock_guard<std::mutex> guard(RecorderLock());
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
    GetLastValue(processor, address, value);
    return value;
}

size_t cDSPWriteRecorder::GetWriteCount() const
{
    std::lock_guard<std::mutex> guard(RecorderLock());
    return mWrites.size();
}

ULONG cDSPWriteRecorder::GetCommandCount() const
{
    std::lock_guard<std::mutex> guard(RecorderLock());
    return mCommands;
}

void cDSPWriteRecorder::Clear()
{
    std::lock_guard<std::mutex> guard(RecorderLock());
    mWrites.clear();
    mCommands = 0;
}

void cDSPWriteRecorder::RecordCommand(UBYTE processor, UWORD address, const ULONG* words, UBYTE count)
{
    if (!IsRecording() || words == nullptr || count == 0)
    {
        return;
    }
    std::lock_guard<std::mutex> guard(RecorderLock());
    for (cDSPWriteRecorder* recorder = sInstalled.load(std::memory_order_relaxed); recorder != nullptr;
         recorder = recorder->mPrevious)
    {
        for (UBYTE i = 0; i < count; ++i)
        {
            // The address wraps as the processor's 16-bit word address does.
            const UWORD wordAddress = UWORD(address + i);
            recorder->mWrites.push_back(sDSPWrite{recorder->mCommands, processor,
                                                  DSPWriteKindOfAddress(wordAddress), wordAddress, words[i], count});
        }
        ++recorder->mCommands;
    }
}

void cDSPWriteRecorder::RecordProgramLoad(UBYTE processor, UWORD address, ULONG wordCount)
{
    RecordWithKind(processor, DSP_WRITE_PROGRAM, address, wordCount);
}

void cDSPWriteRecorder::RecordMicroCode(UBYTE processor, UWORD address, ULONG byteCount)
{
    RecordWithKind(processor, DSP_WRITE_MICROCODE, address, byteCount);
}

void cDSPWriteRecorder::RecordWithKind(UBYTE processor, eDSPWriteKind kind, UWORD address, ULONG value)
{
    if (!IsRecording())
    {
        return;
    }
    std::lock_guard<std::mutex> guard(RecorderLock());
    for (cDSPWriteRecorder* recorder = sInstalled.load(std::memory_order_relaxed); recorder != nullptr;
         recorder = recorder->mPrevious)
    {
        recorder->mWrites.push_back(sDSPWrite{recorder->mCommands, processor, kind, address, value, 1});
        ++recorder->mCommands;
    }
}
