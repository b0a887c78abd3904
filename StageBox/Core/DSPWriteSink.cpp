/*
 * Keeps a process-wide list of observers and passes each DSP write to them in the order they were
 * installed. The Hand methods share one helper, which tests an atomic flag first and takes the
 * mutex when something is installed. Install and Uninstall change the list and the flag under that
 * same mutex, so the two agree whenever it is free.
 */
#include "StageBox/Core/DSPWriteSink.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace
{
std::mutex& SinkLock()
{
    // Built on first use, so a sink may be installed from another file's static initialiser.
    static std::mutex lock;
    return lock;
}

// Guarded by SinkLock.
std::vector<cDSPWriteSink*>& Sinks()
{
    static std::vector<cDSPWriteSink*> sinks;
    return sinks;
}

// Follows Sinks().empty(), so that a write with nothing installed takes no lock.
std::atomic<bool> sAnyInstalled{false};

template <typename tCall>
void HandToEverySink(tCall&& call)
{
    if (!sAnyInstalled.load(std::memory_order_acquire))
    {
        return;
    }
    std::lock_guard<std::mutex> guard(SinkLock());
    for (cDSPWriteSink* sink : Sinks())
    {
        call(*sink);
    }
}
} // namespace

void cDSPWriteSink::Install(cDSPWriteSink* sink)
{
    if (sink == nullptr)
    {
        return;
    }
    std::lock_guard<std::mutex> guard(SinkLock());
    std::vector<cDSPWriteSink*>& sinks = Sinks();
    if (std::find(sinks.begin(), sinks.end(), sink) == sinks.end())
    {
        // The list holds a bare pointer and takes no ownership: the sink must stay alive until it
        // is uninstalled.
        sinks.push_back(sink);
    }
    sAnyInstalled.store(true, std::memory_order_release);
}

void cDSPWriteSink::Uninstall(cDSPWriteSink* sink)
{
    std::lock_guard<std::mutex> guard(SinkLock());
    std::vector<cDSPWriteSink*>& sinks = Sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
    sAnyInstalled.store(!sinks.empty(), std::memory_order_release);
}

bool cDSPWriteSink::AnyInstalled()
{
    return sAnyInstalled.load(std::memory_order_acquire);
}

void cDSPWriteSink::HandCommand(UBYTE processor, UWORD address, const ULONG* words, UBYTE count)
{
    // Sinks can rely on a non-null pointer and at least one word.
    if (words == nullptr || count == 0)
    {
        return;
    }
    HandToEverySink([&](cDSPWriteSink& sink) { sink.DSPCommandWritten(processor, address, words, count); });
}

void cDSPWriteSink::HandProgramLoad(UBYTE processor, UWORD address, ULONG wordCount)
{
    HandToEverySink([&](cDSPWriteSink& sink) { sink.DSPProgramLoadWritten(processor, address, wordCount); });
}

void cDSPWriteSink::HandMicroCode(UBYTE processor, UWORD address, ULONG byteCount)
{
    HandToEverySink([&](cDSPWriteSink& sink) { sink.DSPMicroCodeWritten(processor, address, byteCount); });
}

void cDSPWriteSink::HandFx(const sFXDSPWrite& write)
{
    HandToEverySink([&](cDSPWriteSink& sink) { sink.DSPFxWritten(write); });
}
