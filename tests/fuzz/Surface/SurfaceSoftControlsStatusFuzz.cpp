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
#include "tests/Support/SilentEventLogger.h"

#include <QByteArray>
#include <QDir>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace
{
constexpr UWORD kMethods[] = {M_ALL_SET_CURRENT_STORE, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED,
                              M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, M_CURRENT_STORE_TRACKING_CHANGES};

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
        fprintf(stderr, "SurfaceSoftControlsStatusFuzz: the manager's own status changed it\n");
        abort();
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
    static cNonVolatileStorageManager storage(QDir::temp().filePath("SurfaceSoftControlsStatusFuzz.sram"), 0x2000,
                                              true, true);
    static UBYTE* const start = storage.GetNextFreeAddress();
    storage.SetNextFreeAddress(start);
    storage.Reset();
    cSurfaceSoftControlManager manager("", storage, nullptr, 18, TRELON_HALF);
    gRegistryRouter->SyscallPoll();
    size_t position = 0;
    while (position + 2 <= size)
    {
        const UBYTE selector = data[position];
        const size_t length = std::min<size_t>(data[position + 1], size - position - 2);
        const uint8_t* payload = data + position + 2;
        position += 2 + length;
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
    }
    for (int tick = 0; tick < 4; ++tick)
    {
        manager.ActionTick();
    }
    CheckStatusReadsBack(manager);
    gRegistryRouter->SyscallPoll();
    return 0;
}
