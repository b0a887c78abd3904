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
#include "tests/Support/SilentEventLogger.h"

#include <QDir>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace
{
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

void Deliver(UWORD destination, UWORD method, const uint8_t* data, size_t length)
{
    cJVNetMessage message;
    message.mConnectionId = kLocalConnection;
    message.mSource = kRegistryHandle;
    message.mDestination = destination;
    message.mMethod = method;
    message.AppendDataBufferUBYTES(data, UWORD(length));
    gRegistryRouter->AddMessageToMessageBuffer(message);
    gRegistryRouter->SyscallPoll();
}

void Fail(const char* what)
{
    fprintf(stderr, "SoftRotaryStatusFuzz: %s\n", what);
    abort();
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
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    InitialiseSyscall();
    gRegistryRouter->SetSyscallPollCanRun(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // One storage file for the whole run, each input starting on fresh sentinels.
    static cNonVolatileStorageManager storage(QDir::temp().filePath("SoftRotaryStatusFuzz.sram"), 0x1000, true,
                                              true);
    static UBYTE* const start = storage.GetNextFreeAddress();
    storage.SetNextFreeAddress(start);
    storage.Reset();
    cSurfaceSceneSafesOrRecallFilter storeFilter;
    auto manager = std::make_unique<tManager>(storage, storeFilter);
    gRegistryRouter->SyscallPoll();
    size_t position = 0;
    while (position + 2 <= size)
    {
        const UBYTE selector = data[position];
        const size_t length = std::min<size_t>(data[position + 1], size - position - 2);
        const uint8_t* payload = data + position + 2;
        position += 2 + length;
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
    }
    CheckStatusSetsBack(*manager);

    const sSnapshot kept(*manager);
    manager.reset();
    gRegistryRouter->SyscallPoll();
    storage.SetNextFreeAddress(start);
    manager = std::make_unique<tManager>(storage, storeFilter);
    if (!(sSnapshot(*manager) == kept))
    {
        Fail("a restart on the same storage found other settings");
    }
    manager.reset();
    gRegistryRouter->SyscallPoll();
    return 0;
}
