#pragma once

// A mixer's records, one for each of its channels or buses, kept in
// non-volatile storage between a start and an end guard word. The records are
// used in place and need their alignment: when the storage gives no block, or
// one the records cannot use, they live in ordinary memory instead and nothing
// is kept across a restart. Held by the mixer whose records they are and used
// on its thread only (the syscall thread, or engine construction under the
// message-poll lock); no lock.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/Core/Types.h"

#include <cstddef>
#include <cstdint>
#include <memory>

template <typename tRecord>
class cMixerRecordStorage
{
public:
    // Takes the start guard, count records and the end guard, in that order,
    // and returns the records. Unless both guards held their values, reset is
    // called on every record and then the guards are written. kind names the
    // records in the trace of storage that could not be used.
    template <typename tReset>
    tRecord* Take(cNonVolatileStorageManager& storage, size_t count, UWORD startValue, UWORD endValue,
                  const char* name, const char* kind, tReset reset)
    {
        const size_t recordBytes = count * sizeof(tRecord);
        UBYTE* start = storage.AllocateBBSRAM(sizeof(UWORD));
        UBYTE* records = storage.AllocateBBSRAM(recordBytes);
        UBYTE* end = storage.AllocateBBSRAM(sizeof(UWORD));
        const bool aligned = IsAligned(records, alignof(tRecord)) && IsAligned(start, alignof(UWORD)) &&
                             IsAligned(end, alignof(UWORD));
        if (start == nullptr || records == nullptr || end == nullptr || !aligned)
        {
            DEBUG_ERR_TRACE("%s: no aligned storage for the %s records; they are not kept", name, kind);
            // The guards follow the records, each on a record's alignment.
            mUnkept.reset(new UBYTE[recordBytes + 2 * alignof(tRecord)]());
            records = mUnkept.get();
            start = records + recordBytes;
            end = records + recordBytes + alignof(tRecord);
        }
        UWORD* startGuard = reinterpret_cast<UWORD*>(start);
        UWORD* endGuard = reinterpret_cast<UWORD*>(end);
        tRecord* taken = reinterpret_cast<tRecord*>(records);
        if (mUnkept || !storage.AreSentinelsCorrect(startGuard, startValue, endGuard, endValue, name))
        {
            for (size_t i = 0; i < count; ++i)
            {
                reset(taken[i]);
            }
            *startGuard = startValue;
            *endGuard = endValue;
        }
        return taken;
    }

private:
    static bool IsAligned(const void* address, size_t alignment)
    {
        return reinterpret_cast<std::uintptr_t>(address) % alignment == 0;
    }

    // Stands in for storage that could not be had or used.
    std::unique_ptr<UBYTE[]> mUnkept;
};
