// What the scene objects, the unit and the editors send a GPIO unit manager:
// statuses to store, recall and update against (sixteen packed settings after
// a version byte), tracking switches, input switch states and port settings.
// Input: records of a selector byte, a length byte and that many payload
// bytes; a record cut short by the end of the input is sent with what there
// is. The selector picks the method from the table below; its top bits set
// the recall and update filters and the tracking flag before the message.
//
// The manager has the real setting factory but no control factory or
// assignment helpers, so no control makes links. The sanitizers watch for
// reads past a message or a stored image.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/SoftControls/GPIOUnitManager.h"
#include "Common/SoftSettings/IPCtlrSoftSettingFactory.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "tests/Support/SilentEventLogger.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace
{
typedef cGPIOUnitManager G;

constexpr UWORD kMethods[] = {
    M_ALL_SET_CURRENT_STORE,
    M_ALL_GET_CURRENT_STORE,
    M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED,
    M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE,
    M_CURRENT_STORE_TRACKING_CHANGES,
    G::M_INPUT_STATE,
    G::M_INPUT_STATE + 7,
    G::M_OUTPUT_STATE + 3,
    G::M_INPUT_SETTING,
    G::M_INPUT_SETTING + 7,
    G::M_OUTPUT_SETTING,
    G::M_OUTPUT_SETTING + 7,
};
constexpr size_t kNumberOfMethods = sizeof(kMethods) / sizeof(kMethods[0]);

class cSink : public cNetObject
{
public:
    explicit cSink(const char* name) : cNetObject(name, 0) {}
    ~cSink() override { Unregister(); }
    void EntrypointMessage(cJVNetMessage&) override {}
};

QTemporaryDir* gFolder = nullptr;
std::unique_ptr<cNonVolatileStorageManager> gStorage;
cIPCtlrSurfaceSoftSettingFactory gSettingFactory;
sGPIOControllerSceneSafeRecallFilter gRecall;
sGPIOControllerSceneSafeRecallFilter gUpdate;
std::unique_ptr<G> gManager;
std::unique_ptr<cSink> gSender;

void DeliverAll()
{
    for (int round = 0; round < 100000 && gRegistryRouter->GetNumberOfMessagesInBuffer() != 0; ++round)
    {
        gRegistryRouter->SyscallPoll();
    }
}

void Send(UWORD method, const UBYTE* payload, size_t length)
{
    cJVNetMessage message;
    message.mConnectionId = kLocalConnection;
    message.mSource = gSender->GetHandle();
    message.mDestination = gManager->GetHandle();
    message.mMethod = method;
    message.AppendDataBufferUBYTES(payload, UWORD(length));
    cSyscallMessagesPollLocker pollLock;
    gManager->EntrypointMessage(message);
}

// The selector's top bits: filter every input (bit 4), every output (bit 5), set tracking (bit 6).
void SetFilters(UBYTE selector)
{
    for (UWORD slot = 0; slot < G::kNumberOfSlots; ++slot)
    {
        const bool flag = slot < G::kNumberOfPorts ? (selector & 0x10) != 0 : (selector & 0x20) != 0;
        gRecall.mFlags[slot] = flag;
        gUpdate.mFlags[slot] = !flag;
    }
    if ((selector & 0x40) != 0)
    {
        const UBYTE on = 1;
        Send(M_CURRENT_STORE_TRACKING_CHANGES, &on, 1);
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    new QCoreApplication(*argc, *argv);
    gFolder = new QTemporaryDir();
    InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
    gRegistryRouter->SetSyscallPollCanRun(true);
    gStorage = std::make_unique<cNonVolatileStorageManager>(gFolder->filePath("SRAM"), 0x2000, false, true);
    {
        cSyscallMessagesPollLocker pollLock;
        gManager = std::make_unique<G>("Fuzz GPIO Manager", "Fuzz", GPIO_UNIT, 0, true, *gStorage,
                                       G::kNumberOfParameters, nullptr, nullptr, &gSettingFactory, gRecall, gUpdate);
        gSender = std::make_unique<cSink>("Fuzz Sender");
        // A subscriber on every port parameter, so that every inform runs.
        for (UWORD method = G::M_INPUT_STATE; method < G::M_INPUT_SETTING + G::kNumberOfSlots; ++method)
        {
            gManager->AddObjectToInformList(kLocalConnection, gSender->GetHandle(), method, method, 0, 0, false);
        }
    }
    DeliverAll();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    size_t position = 0;
    constexpr size_t kHeader = 2;
    while (position + kHeader <= size)
    {
        const UBYTE selector = data[position];
        const size_t length = std::min<size_t>(data[position + 1], size - position - kHeader);
        SetFilters(selector);
        Send(kMethods[(selector & 0x0F) % kNumberOfMethods], data + position + kHeader, length);
        DeliverAll();
        position += kHeader + length;
    }
    const UBYTE off = 0;
    Send(M_CURRENT_STORE_TRACKING_CHANGES, &off, 1);
    DeliverAll();
    return 0;
}
