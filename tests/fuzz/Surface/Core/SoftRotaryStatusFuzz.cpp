// Arbitrary statuses, blocks and settings reaching "Soft Rotaries Control
// Manager", as scenes, shows and the touch screen would send them.
//
// Input: records of a selector byte, a length byte and that many payload
// bytes. By selector % 8: 0 a set status (10), 1 a recall (14), 2 a store
// (15), 3 change tracking (18), 4 the blocks (0x1000), 5 the time-out
// (0x1001), 6 a flag (0x1002 + (selector / 8) % 3), 7 a status request (11)
// or, for odd selector / 8, the payload's first six bytes as the store
// filter's soft-rotary flags and the recall safes.
//
// Afterwards the manager's own status, set back onto it, must change nothing,
// and a manager started again on the same storage must find the same blocks,
// time-out and flags; a difference aborts. The sanitizers watch for reads past
// a message.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "Surface/Core/SoftRotaries/SoftRotaryControlManager.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"
#include "tests/fuzz/Support/StorageFuzzSupport.h"

#include <QDir>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace
{
constexpr auto& Deliver = nFuzz::DeliverFromRegistry;

using tManager = cSoftRotaryControlManager;

constexpr UWORD kMethods[] = {M_ALL_SET_CURRENT_STORE, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED,
                              M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, M_CURRENT_STORE_TRACKING_CHANGES,
                              tManager::M_BLOCKS, tManager::M_TIME_OUT};

struct sSnapshot
{
    std::array<sSoftControlBlock, nSoftRotary::kNumberOfRotaries> mBlocks;
    UWORD mTimeOut;
    std::array<bool, tManager::kNumberOfFlags> mFlags;

    explicit sSnapshot(const tManager& manager) : mTimeOut(manager.GetTimeOut())
    {
        for (int block = 0; block < nSoftRotary::kNumberOfRotaries; ++block)
        {
            mBlocks[block] = manager.GetBlock(block);
        }
        for (int flag = 0; flag < tManager::kNumberOfFlags; ++flag)
        {
            mFlags[flag] = manager.GetFlag(flag);
        }
    }
    bool operator==(const sSnapshot& other) const
    {
        return mBlocks == other.mBlocks && mTimeOut == other.mTimeOut && mFlags == other.mFlags;
    }
};

void Fail(const char* what)
{
    nFuzz::Fail("SoftRotaryStatusFuzz", what);
}

void CheckStatusSetsBack(tManager& manager)
{
    const sSnapshot before(manager);
    cJVNetMessage status;
    status.AppendDataBufferUBYTE(tManager::kStatusVersion);
    for (const sSoftControlBlock& block : before.mBlocks)
    {
        PackSoftControlBlock(status, block);
    }
    Deliver(manager.GetHandle(), M_ALL_SET_CURRENT_STORE, status.GetDataBuffer(), status.GetLength());
    if (!(sSnapshot(manager) == before))
    {
        Fail("the manager's own status changed it");
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    nFuzz::StartRegistry(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static nFuzz::cRunStorage runStorage("SoftRotaryStatusFuzz.sram", 0x1000);
    cNonVolatileStorageManager& storage = runStorage.Fresh();
    cSurfaceSceneSafesOrRecallFilter storeFilter;
    auto manager = std::make_unique<tManager>(storage, storeFilter);
    gRegistryRouter->SyscallPoll();
    nFuzz::ForEachRecord<2>(
        data, size, 0,
        [&](const uint8_t* header, const uint8_t* payload, size_t length)
        {
            const UBYTE selector = header[0];
            const UBYTE kind = selector % 8;
            if (kind < 6)
            {
                Deliver(manager->GetHandle(), kMethods[kind], payload, length);
            }
            else if (kind == 6)
            {
                Deliver(manager->GetHandle(), UWORD(tManager::M_FIRST_FLAG + (selector / 8) % 3), payload, length);
            }
            else if ((selector / 8) % 2 == 0)
            {
                Deliver(manager->GetHandle(), M_ALL_GET_CURRENT_STORE, payload, length);
            }
            else
            {
                for (size_t flag = 0; flag < std::min<size_t>(length, nSoftRotary::kNumberOfRotaries); ++flag)
                {
                    storeFilter.mSoftRotaries.mFlags[flag] = (payload[flag] & 1) != 0;
                    manager->SetRecallSafe(int(flag), (payload[flag] & 2) != 0);
                }
            }
        });
    CheckStatusSetsBack(*manager);

    const sSnapshot kept(*manager);
    manager.reset();
    gRegistryRouter->SyscallPoll();
    runStorage.Rewound();
    manager = std::make_unique<tManager>(storage, storeFilter);
    if (!(sSnapshot(*manager) == kept))
    {
        Fail("a restart on the same storage found other settings");
    }
    manager.reset();
    gRegistryRouter->SyscallPoll();
    return 0;
}
