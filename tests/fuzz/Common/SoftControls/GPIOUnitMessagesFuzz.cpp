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
#include "tests/fuzz/Support/MessageFuzzSupport.h"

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

QTemporaryDir* gFolder = nullptr;
std::unique_ptr<cNonVolatileStorageManager> gStorage;
cIPCtlrSurfaceSoftSettingFactory gSettingFactory;
sGPIOControllerSceneSafeRecallFilter gRecall;
sGPIOControllerSceneSafeRecallFilter gUpdate;
std::unique_ptr<G> gManager;
std::unique_ptr<nFuzz::cAsker> gSender;

void Send(UWORD method, const UBYTE* payload, size_t length)
{
    nFuzz::CallEntrypoint(*gManager, gSender->GetHandle(), method, payload, length);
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
    nFuzz::StartProcess(argc, argv, true);
    gFolder = new QTemporaryDir();
    gStorage = std::make_unique<cNonVolatileStorageManager>(gFolder->filePath("SRAM"), 0x2000, false, true);
    {
        cSyscallMessagesPollLocker pollLock;
        gManager = std::make_unique<G>("Fuzz GPIO Manager", "Fuzz", GPIO_UNIT, 0, true, *gStorage,
                                       G::kNumberOfParameters, nullptr, nullptr, &gSettingFactory, gRecall, gUpdate);
        gSender = std::make_unique<nFuzz::cAsker>("Fuzz Sender");
        // A subscriber on every port parameter, so that every inform runs.
        for (UWORD method = G::M_INPUT_STATE; method < G::M_INPUT_SETTING + G::kNumberOfSlots; ++method)
        {
            gManager->AddObjectToInformList(kLocalConnection, gSender->GetHandle(), method, method, 0, 0, false);
        }
    }
    nFuzz::DeliverAll();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    nFuzz::ForEachRecord<2>(data, size, 0,
                            [](const uint8_t* header, const uint8_t* payload, size_t length)
                            {
                                SetFilters(header[0]);
                                Send(kMethods[(header[0] & 0x0F) % kNumberOfMethods], payload, length);
                                nFuzz::DeliverAll();
                            });
    const UBYTE off = 0;
    Send(M_CURRENT_STORE_TRACKING_CHANGES, &off, 1);
    nFuzz::DeliverAll();
    return 0;
}
