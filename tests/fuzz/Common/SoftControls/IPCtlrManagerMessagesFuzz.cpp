// What the unit, the touch screen and the scene managers send an IP-controller
// manager of each model: its parameters and groups (key and controller states,
// settings of any layer, values, ranges), stored statuses and the scene
// methods; after each message a new subscriber of the same parameter asks for
// its value, so that every answer is built from what the input left behind.
//
// Input: records of a selector byte, a big-endian word, a length byte and that
// many payload bytes; a record cut short by the end of the input is sent with
// what there is. Selector bits 0-1 pick the model (3 wraps to CY6); with bit 7
// clear the word, modulo the model's parameters plus two, is the parameter
// (the last two lie beyond them); with bit 7 set it picks a status or scene
// method from the table below.
//
// The managers never link and no tick runs, so nothing from the input reaches
// the network. The sanitizers watch for reads past a message or a model's arrays.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/SoftControls/IPCtlrManager.h"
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
constexpr UWORD kStatusMethods[] = {
    M_ALL_SET_CURRENT_STORE,           M_ALL_GET_CURRENT_STORE, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED,
    M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, M_CURRENT_STORE_TRACKING_CHANGES,
};
constexpr size_t kNumberOfStatusMethods = sizeof(kStatusMethods) / sizeof(kStatusMethods[0]);

class cFuzzManager : public cIPCtlrManager
{
public:
    cFuzzManager(const char* name, eIPControllerManagerType type, cNonVolatileStorageManager& storage,
                 const cSoftSettingFactoryBase* factory)
        : cIPCtlrManager(name, "Fuzz", "", type, 0, true, storage, nIPCtlrModel::kModels[type].mParameters)
    {
        SetHelpersAndFactories(nullptr, nullptr, factory);
        SetupLayers(storage);
        // A mirror: no connection is ever attempted.
        SetLocalDeviceLinking(false);
    }
    ~cFuzzManager() override { Unregister(); }
    const char* GetMeteringRepeaterName() const override { return "Metering Repeater"; }
};

QTemporaryDir* gFolder = nullptr;
std::unique_ptr<cNonVolatileStorageManager> gStorage;
cIPCtlrStageBoxSoftSettingFactory gFactory;
std::unique_ptr<cFuzzManager> gManagers[nIPCtlrModel::NUMBER_OF_MODELS];
std::unique_ptr<nFuzz::cAsker> gAsker;

void Send(cFuzzManager& manager, UWORD method, const UBYTE* payload, size_t length)
{
    cJVNetMessage message;
    message.mConnectionId = kLocalConnection;
    message.mSource = gAsker->GetHandle();
    message.mDestination = manager.GetHandle();
    message.mMethod = method;
    message.AppendDataBufferUBYTES(payload, UWORD(length));
    cSyscallMessagesPollLocker pollLock;
    manager.EntrypointMessage(message);
    manager.UpdateNewObject(kLocalConnection, gAsker->GetHandle(), method, method);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    gFolder = new QTemporaryDir();
    gStorage = std::make_unique<cNonVolatileStorageManager>(gFolder->filePath("SRAM"), 0x40000, false, true);
    {
        cSyscallMessagesPollLocker pollLock;
        const char* const names[] = {"Fuzz CY6", "Fuzz CY8", "Fuzz CY1"};
        for (UBYTE model = 0; model < nIPCtlrModel::NUMBER_OF_MODELS; ++model)
        {
            gManagers[model] =
                std::make_unique<cFuzzManager>(names[model], eIPControllerManagerType(model), *gStorage, &gFactory);
        }
        gAsker = std::make_unique<nFuzz::cAsker>("Fuzz IP Ctlr Asker");
    }
    nFuzz::DeliverAll();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    size_t position = 0;
    constexpr size_t kHeader = 4;
    while (position + kHeader <= size)
    {
        const UBYTE selector = data[position];
        const UWORD word = UWORD((data[position + 1] << 8) | data[position + 2]);
        const size_t length = std::min<size_t>(data[position + 3], size - position - kHeader);
        cFuzzManager& manager = *gManagers[(selector & 0x03) % nIPCtlrModel::NUMBER_OF_MODELS];
        const UWORD method = (selector & 0x80) != 0
                                 ? kStatusMethods[word % kNumberOfStatusMethods]
                                 : UWORD(PARAMETER_BASE + word % (manager.GetNumberOfParameters() + 2));
        Send(manager, method, data + position + kHeader, length);
        nFuzz::DeliverAll();
        position += kHeader + length;
    }
    return 0;
}
