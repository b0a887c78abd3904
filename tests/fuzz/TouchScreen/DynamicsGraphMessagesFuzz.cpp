// Arbitrary messages to the dynamics pages' net objects, as another unit's would arrive: the
// side-chain source select and the drivers of a compressor and a gate graph, with the GUI thread's
// queued work and an action tick between them. A subscriber on the select's parameter hears what
// it passes on.
//
// Input: a sequence of records. Each starts with a selector byte (the object, modulo their count),
// then a method byte (0x1000 + the byte), a length byte n and n bytes of payload; a record cut short
// by the end of the input is sent with what there is.
//
// A source passed on or told to the page is always two bytes or more with a strip type the console
// has; the sanitizers watch the rest.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "TouchScreen/Core/CompGraphBackend.h"
#include "TouchScreen/Core/GateGraphBackend.h"
#include "TouchScreen/Core/SideChainSelectQObject.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>
#include <QObject>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
void Fail(const char* what)
{
    nFuzz::Fail("TouchScreenDynamicsGraphMessagesFuzz", what);
}

// What the side-chain select passes on; the poll runs it under the poll lock.
class cSourceSink : public cNetObject
{
public:
    cSourceSink() : cNetObject("Dynamics Graph Fuzz Sink", 1) {}
    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod != cSideChainSelectQObject::kSourceParameter)
        {
            return;
        }
        if (message.GetLength() < cSideChainSelectQObject::kSourceLength)
        {
            Fail("a short side-chain source was passed on");
        }
        if (message.GetDataBufferUBYTE(0) > STEREO_PAFL_CHANNEL)
        {
            Fail("a side-chain source of no strip type was passed on");
        }
    }
};

cSideChainSelectQObject* gSelect = nullptr;
cCompGraphBackend* gComp = nullptr;
cGateGraphBackend* gGate = nullptr;
cSourceSink* gSink = nullptr;
std::vector<UWORD> gHandles;

void AddHandle(const char* name)
{
    const UWORD handle = name != nullptr ? gRegistryRouter->GetHandle(name) : kNoHandle;
    if (handle == kNoHandle)
    {
        Fail("a driver has no net object");
    }
    gHandles.push_back(handle);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, false);
    qRegisterMetaType<sChannelStripKey>();
    gComp = new cCompGraphBackend("Le Comp Graph Widget", nullptr);
    gGate = new cGateGraphBackend("Le Gate Graph Widget", nullptr);
    cSyscallMessagesPollLocker pollLock;
    gSink = new cSourceSink();
    gSelect = new cSideChainSelectQObject(nullptr, "Le Comp Form Side Chain Select");
    QObject::connect(gSelect, &cSideChainSelectQObject::NetworkSelectedSource, gSelect, [](sChannelStripKey key) {
        if (key.mChannelStripType < NO_CHANNEL || key.mChannelStripType > STEREO_PAFL_CHANNEL)
        {
            Fail("the page was told a side-chain source of no strip type");
        }
    });
    gSelect->AddObjectToInformList(kLocalConnection, gSink->GetHandle(), cSideChainSelectQObject::kSourceParameter,
                                   cSideChainSelectQObject::kSourceParameter, 0, 0, false);
    gHandles.push_back(gSelect->GetHandle());
    for (const char* suffix : {"Thresh", "Makeup Gain", "Ratio", "Depth", "SoftKnee", "Bypass", "Type"})
    {
        AddHandle((QByteArray("Le Comp Graph Widget ") + suffix).constData());
    }
    for (const char* suffix : {"Thresh", "Depth", "Bypass", "Type"})
    {
        AddHandle((QByteArray("Le Gate Graph Widget ") + suffix).constData());
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    nFuzz::ForEachRecord<3>(data, size, 0, [](const uint8_t* header, const uint8_t* payload, size_t length) {
        const UWORD destination = gHandles[header[0] % gHandles.size()];
        nFuzz::Post(destination, 77, UWORD(0x1000 + header[1]), payload, length, 3);
        nFuzz::DeliverAll();
        // The drivers' values and the page's sources the GUI thread takes over, and a tick to send them on.
        QCoreApplication::processEvents();
        nFuzz::Tick();
    });
    return 0;
}
