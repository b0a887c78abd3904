/*
 * Appends the engine's DSP and FPGA writes to a text file for as long as the object lives. It
 * becomes a write sink only once the file is open, so the write methods use mFile unchecked.
 */
#include "Platform/ConsoleStandIn/StandInDSPLog.h"

#include "JVNet/Core/Trace.h"

cStandInDSPLog::cStandInDSPLog(const char* path)
{
    // Append mode keeps the lines of earlier runs; a null path counts as a failed open.
    mFile = path != nullptr ? std::fopen(path, "a") : nullptr;
    if (mFile == nullptr)
    {
        DEBUG_ERR_TRACE("Cannot open the DSP log %s; DSP writes are not logged", path != nullptr ? path : "");
        return;
    }
    cDSPWriteSink::Install(this);
}

cStandInDSPLog::~cStandInDSPLog()
{
    if (mFile == nullptr)
    {
        return;
    }
    // Once this returns no write reaches the log: the sink's lock is held while one does.
    cDSPWriteSink::Uninstall(this);
    std::fclose(mFile);
}

void cStandInDSPLog::DSPCommandWritten(UBYTE processor, UWORD address, const ULONG* words, UBYTE count)
{
    // Words go to consecutive addresses: three from address 100 give lines for 100, 101 and 102.
    for (UBYTE i = 0; i < count; ++i)
    {
        std::fprintf(mFile, "fpga %u %u 0x%08X\n", unsigned(processor), unsigned(address + i), unsigned(words[i]));
    }
    std::fflush(mFile);
}

// These loads leave no line in the log.
void cStandInDSPLog::DSPProgramLoadWritten(UBYTE, UWORD, ULONG)
{
}

void cStandInDSPLog::DSPMicroCodeWritten(UBYTE, UWORD, ULONG)
{
}

void cStandInDSPLog::DSPFxWritten(const sFXDSPWrite& write)
{
    switch (write.mKind)
    {
    case FX_DSP_WRITE_WORD:
        std::fprintf(mFile, "fx %u core %u %u 0x%08X\n", unsigned(write.mFX), unsigned(write.mCore),
                     unsigned(write.mAddress), unsigned(write.mValue));
        break;
    case FX_DSP_WRITE_LOAD:
        std::fprintf(mFile, "fx %u core %u load\n", unsigned(write.mFX), unsigned(write.mCore));
        break;
    case FX_DSP_WRITE_FLAGS:
        std::fprintf(mFile, "fx %u core %u flags\n", unsigned(write.mFX), unsigned(write.mCore));
        break;
    }
    // Flushed per write, so a reader in another process sees the line at once.
    std::fflush(mFile);
}
