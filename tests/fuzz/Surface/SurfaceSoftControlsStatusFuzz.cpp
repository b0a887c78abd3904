// Arbitrary status, setting and switch messages reaching "Surface Soft
// Controls", with ticks between them, as scenes, shows and the touch screen
// would send them.
//
// Input: records of a selector byte, a length byte and that many payload
// bytes. By selector % 8: 0 a set status (10), 1 a recall (14), 2 a store
// (15), 3 change tracking (18), 4 an action tick, 5 a switch or LED setting
// (0x1030 + (selector / 8) % 48), 6 a switch state (0x1000 + (selector / 8)
// % 24), 7 a status request (11).
//
// Afterwards the manager's own status, read back onto it, must change
// nothing; a difference aborts. The sanitizers watch for reads past a message.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "Surface/SoftControls/SurfaceSoftControlManager.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"
#include "tests/fuzz/Support/StorageFuzzSupport.h"

#include <QByteArray>
#include <QDir>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace
{
constexpr auto& Deliver = nFuzz::DeliverFromRegistry;

constexpr UWORD kMethods[] = {M_ALL_SET_CURRENT_STORE, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED,
                              M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, M_CURRENT_STORE_TRACKING_CHANGES};

QByteArray Status(const cSurfaceSoftControlManager& manager)
{
    cSurfaceSoftControlManager::tSettings copies;
    for (UWORD index = 0; index < cSurfaceSoftControlManager::kNumberOfSettings; ++index)
    {
        copies[index].reset(manager.GetSetting(index).CreateNewCopy());
    }
    cJVNetMessage status;
    cSurfaceSoftControlManager::BuildStatus(copies, status);
    return QByteArray(reinterpret_cast<const char*>(status.GetDataBuffer()), status.GetLength());
}

void CheckStatusReadsBack(cSurfaceSoftControlManager& manager)
{
    const QByteArray before = Status(manager);
    cJVNetMessage status;
    status.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(before.constData()), UWORD(before.size()));
    manager.ResetDirtyFlags();
    manager.SetStatus(manager.GetSettings(), status, true);
    if (Status(manager) != before || manager.GetDirty())
    {
        nFuzz::Fail("SurfaceSoftControlsStatusFuzz", "the manager's own status changed it");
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
    static nFuzz::cRunStorage runStorage("SurfaceSoftControlsStatusFuzz.sram", 0x2000);
    cNonVolatileStorageManager& storage = runStorage.Fresh();
    cSurfaceSoftControlManager manager("", storage, nullptr, 18, TRELON_HALF);
    gRegistryRouter->SyscallPoll();
    nFuzz::ForEachRecord<2>(
        data, size, 0,
        [&](const uint8_t* header, const uint8_t* payload, size_t length)
        {
            const UBYTE selector = header[0];
            const UBYTE kind = selector % 8;
            if (kind < 4)
            {
                Deliver(manager.GetHandle(), kMethods[kind], payload, length);
            }
            else if (kind == 4)
            {
                manager.ActionTick();
            }
            else if (kind == 5)
            {
                Deliver(manager.GetHandle(), UWORD(0x1030 + (selector / 8) % 48), payload, length);
            }
            else if (kind == 6)
            {
                Deliver(manager.GetHandle(), UWORD(0x1000 + (selector / 8) % 24), payload, length);
            }
            else
            {
                Deliver(manager.GetHandle(), M_ALL_GET_CURRENT_STORE, payload, length);
            }
        });
    for (int tick = 0; tick < 4; ++tick)
    {
        manager.ActionTick();
    }
    CheckStatusReadsBack(manager);
    gRegistryRouter->SyscallPoll();
    return 0;
}
