#pragma once

// Counts every heap allocation of the program, so that benchmarks and test
// hosts can say how many a message or a frame costs. It replaces the global
// operators new and delete: include it in exactly one source file of a
// program. Any thread.
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace nCountingAllocator
{
// Constant-initialised: allocations made before main are counted too.
inline std::atomic<unsigned long long> gAllocations{0};
// Set on a thread while its allocations are not to be counted.
inline thread_local bool tUncounted = false;

inline unsigned long long Allocations()
{
    return gAllocations.load();
}

inline void* Allocate(std::size_t size)
{
    if (!tUncounted)
    {
        gAllocations.fetch_add(1, std::memory_order_relaxed);
    }
    void* memory = std::malloc(size != 0 ? size : 1);
    if (memory == nullptr)
    {
        std::fputs("out of memory\n", stderr);
        std::abort();
    }
    return memory;
}
} // namespace nCountingAllocator

void* operator new(std::size_t size)
{
    return nCountingAllocator::Allocate(size);
}
void* operator new[](std::size_t size)
{
    return nCountingAllocator::Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return nCountingAllocator::Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return nCountingAllocator::Allocate(size);
}
void operator delete(void* memory) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}
