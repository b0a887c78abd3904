// What a unit and the other objects send an IP-controller manager: handshake
// replies and failures (unit type, version, name, network record), from the
// unit's identity object or from anywhere else, and the manager's own
// parameters (host name, states, unit name, network record) to a linking
// manager or a mirror. Every input starts from a manager whose lookup has just
// found the unit, so the handshake runs from its first reply.
//
// Input: records of a selector byte, a length byte and that many payload
// bytes; a record cut short by the end of the input is sent with what there
// is. Selector bits 0-2 pick the method from the table below; bit 3 sends it
// from another object than the unit's; bit 4 turns the manager into a mirror
// before the message (bit 5 back into a linking manager).
//
// No tick runs after the first, so no host name from the input is ever looked
// for or tested on the network. The sanitizers watch for reads past a message.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/SoftControls/IPCtlrManagerBase.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace
{
typedef cIPCtlrManagerBase M;

constexpr UWORD kMethods[] = {
    M_REPLY_OK, M_REPLY_FAIL, M::M_TARGET_HOST_NAME, M::M_IP_CONNECTION_STATE, M::M_ERROR_STATE,
    M::M_UNIT_NAME, M::M_NETWORK_SETTINGS, M_REPLY_OK,
};
constexpr size_t kNumberOfMethods = sizeof(kMethods) / sizeof(kMethods[0]);

class cFuzzManager : public cIPCtlrManagerBase
{
public:
    explicit cFuzzManager(cNonVolatileStorageManager& storage)
        : cIPCtlrManagerBase("Fuzz IP Ctlr Manager", CY6_CONTROLLER, 0, false, storage, kNumberOfBaseParameters)
    {
    }
    ~cFuzzManager() override { Unregister(); }
};

QTemporaryDir* gFolder = nullptr;
std::unique_ptr<cNonVolatileStorageManager> gStorage;
std::unique_ptr<cFuzzManager> gManager;
std::unique_ptr<nFuzz::cAsker> gUnit;
std::unique_ptr<nFuzz::cAsker> gStranger;

void Send(UWORD method, UWORD source, const UBYTE* payload, size_t length)
{
    cJVNetMessage message;
    message.mConnectionId = kLocalConnection;
    message.mSource = source;
    message.mDestination = gManager->GetHandle();
    message.mMethod = method;
    message.AppendDataBufferUBYTES(payload, UWORD(length));
    cSyscallMessagesPollLocker pollLock;
    gManager->EntrypointMessage(message);
}

// A linking manager aimed at a named unit, its lookup out and answered with the unit's handle.
void StartHandshake()
{
    {
        cSyscallMessagesPollLocker pollLock;
        gManager->SetLocalDeviceLinking(true);
        gManager->SetInhibitConnection(false);
        gManager->SetTargetHostName("Fuzz-Unit");
        for (int tick = 0; tick <= M::kWaitTicks && !gManager->GetAttemptMade(); ++tick)
        {
            gManager->ActionTick();
        }
    }
    const UBYTE handle[2] = {UBYTE(gUnit->GetHandle() >> 8), UBYTE(gUnit->GetHandle())};
    Send(M_REPLY_OK, kRegistryHandle, handle, sizeof(handle));
    // The registry's own answer to the lookup comes after, from where no unit reply may.
    nFuzz::DeliverAll();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    gFolder = new QTemporaryDir();
    gStorage = std::make_unique<cNonVolatileStorageManager>(gFolder->filePath("SRAM"), 0x1000, false, true);
    {
        cSyscallMessagesPollLocker pollLock;
        gManager = std::make_unique<cFuzzManager>(*gStorage);
        gUnit = std::make_unique<nFuzz::cAsker>("Fuzz Unit Identity");
        gStranger = std::make_unique<nFuzz::cAsker>("Fuzz Stranger");
        // Subscribers on every parameter, so that every inform runs.
        for (UWORD method = M::M_TARGET_HOST_NAME; method <= M::M_NETWORK_SETTINGS; ++method)
        {
            gManager->AddObjectToInformList(kLocalConnection, gStranger->GetHandle(), method, method, 0, 0, false);
        }
    }
    nFuzz::DeliverAll();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    StartHandshake();
    size_t position = 0;
    constexpr size_t kHeader = 2;
    while (position + kHeader <= size)
    {
        const UBYTE selector = data[position];
        const size_t length = std::min<size_t>(data[position + 1], size - position - kHeader);
        if ((selector & 0x30) != 0)
        {
            cSyscallMessagesPollLocker pollLock;
            gManager->SetLocalDeviceLinking((selector & 0x20) != 0);
        }
        const UWORD source = (selector & 0x08) != 0 ? gStranger->GetHandle() : gUnit->GetHandle();
        Send(kMethods[(selector & 0x07) % kNumberOfMethods], source, data + position + kHeader, length);
        nFuzz::DeliverAll();
        position += kHeader + length;
    }
    return 0;
}
