#pragma once

// A settings record kept in non-volatile storage between a begin and an end
// guard word, as the send source selects and the source selector controllers
// keep theirs. The record is used in place, so it needs its alignment: when
// the storage cannot give aligned blocks it lives in ordinary memory instead
// and is not kept across a restart. Held by the net object whose settings it
// is; syscall thread only, no lock.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/Core/Types.h"

#include <cstddef>
#include <cstdint>
#include <memory>

template <typename tRecord>
class cGuardedStorageBlock
{
public:
    // Takes three blocks in this order: begin guard, record, end guard. True
    // when both guards held their values; otherwise the owner writes its
    // defaults into the record and then calls WriteGuards().
    bool Take(cNonVolatileStorageManager& storage, UWORD beginValue, UWORD endValue, const char* name)
    {
        mBeginValue = beginValue;
        mEndValue = endValue;
        mBeginGuard = reinterpret_cast<UWORD*>(storage.AllocateBBSRAM(sizeof(UWORD)));
        UBYTE* record = storage.AllocateBBSRAM(sizeof(tRecord));
        mEndGuard = reinterpret_cast<UWORD*>(storage.AllocateBBSRAM(sizeof(UWORD)));
        if (mBeginGuard == nullptr || record == nullptr || mEndGuard == nullptr ||
            !IsAligned(record, alignof(tRecord)) || !IsAligned(mBeginGuard, alignof(UWORD)) ||
            !IsAligned(mEndGuard, alignof(UWORD)))
        {
            DEBUG_ERR_TRACE("%s: no aligned storage for its settings; they are not kept", name);
            mUnkept.reset(new sUnkept());
            mBeginGuard = &mUnkept->mBeginGuard;
            mRecord = &mUnkept->mRecord;
            mEndGuard = &mUnkept->mEndGuard;
            return false;
        }
        mRecord = reinterpret_cast<tRecord*>(record);
        return storage.AreSentinelsCorrect(mBeginGuard, beginValue, mEndGuard, endValue, name);
    }

    void WriteGuards()
    {
        *mBeginGuard = mBeginValue;
        *mEndGuard = mEndValue;
    }

    tRecord& operator*() { return *mRecord; }
    const tRecord& operator*() const { return *mRecord; }
    tRecord* operator->() { return mRecord; }
    const tRecord* operator->() const { return mRecord; }

private:
    struct sUnkept
    {
        UWORD mBeginGuard = 0;
        tRecord mRecord{};
        UWORD mEndGuard = 0;
    };

    static bool IsAligned(const void* address, size_t alignment)
    {
        return reinterpret_cast<std::uintptr_t>(address) % alignment == 0;
    }

    UWORD* mBeginGuard = nullptr;
    tRecord* mRecord = nullptr;
    UWORD* mEndGuard = nullptr;
    UWORD mBeginValue = 0;
    UWORD mEndValue = 0;
    std::unique_ptr<sUnkept> mUnkept;
};
