/*
 * Holds one process-wide flag; relaxed access is enough because no other data is published through
 * it.
 */
#include "JVNet/Core/RegistryPollLinger.h"

#include <atomic>

namespace
{
std::atomic<bool> sLingers{true};
} // namespace

void SetRegistryPollLingers(bool lingers)
{
    sLingers.store(lingers, std::memory_order_relaxed);
}

bool RegistryPollLingers()
{
    return sLingers.load(std::memory_order_relaxed);
}
