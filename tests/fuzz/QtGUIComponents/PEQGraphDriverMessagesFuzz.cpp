// Arbitrary messages to the net objects of two EQ graph drivers (one band and six bands), delivered
// through the registry as the engine's would be, with a tick and the GUI thread's queued work after
// each. A sink subscribes to every parameter, so what a tick sends goes somewhere.
//
// Input: a sequence of records. Each starts with a selector byte (the driver, modulo two), then a
// method byte (0x1000 + the byte), a length byte n and n bytes of payload; a record cut short by the
// end of the input is sent with what there is.
//
// Every reader must check the length and the band. What came from the engine is never sent back: a
// tick right after a delivery sends nothing, the page having written nothing.
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/qml/PEQDriver.h"
#include "QtGUIComponents/qml/PEQNetObject2.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
void Fail(const char* what)
{
    nFuzz::Fail("QtGUIComponentsPEQGraphDriverMessagesFuzz", what);
}

// Counts what the drivers' ticks send.
class cSink : public cNetObject
{
public:
    cSink() : cNetObject("PEQ Graph Fuzz Sink", 0) {}
    void EntrypointMessage(cJVNetMessage&) override { ++mReceived; }
    int mReceived = 0;
};

cSink* gSink = nullptr;
std::vector<cPEQDriver*> gDrivers;

// From another unit's object, with all it leads to.
void Deliver(UWORD destination, UWORD method, const uint8_t* data, size_t length)
{
    nFuzz::Post(destination, 77, method, data, std::min<size_t>(length, 1024), 3);
    nFuzz::DeliverAll();
}

void Tick()
{
    cSyscallMessagesPollLocker pollLock;
    for (cPEQDriver* driver : gDrivers)
    {
        driver->GetNetObject()->ActionTick();
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, false);
    gSink = new cSink();
    gDrivers.push_back(new cPEQDriver("Fuzz Graph One", 1, nullptr));
    gDrivers.push_back(new cPEQDriver("Fuzz Graph Six", 6, nullptr));
    cSyscallMessagesPollLocker pollLock;
    for (cPEQDriver* driver : gDrivers)
    {
        cNetObject& object = *driver->GetNetObject();
        for (UWORD parameter = 0; parameter < object.GetNumberOfParameters(); ++parameter)
        {
            object.AddObjectToInformList(kLocalConnection, gSink->GetHandle(), 0x1000, UWORD(0x1000 + parameter), 0, 0,
                                         false);
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    size_t position = 0;
    while (position + 3 <= size)
    {
        cPEQDriver* const driver = gDrivers[data[position] % gDrivers.size()];
        const UWORD method = UWORD(0x1000 + data[position + 1]);
        const size_t length = std::min<size_t>(data[position + 2], size - position - 3);
        Deliver(driver->GetNetObject()->GetHandle(), method, data + position + 3, length);
        QCoreApplication::processEvents();
        const int before = gSink->mReceived;
        Tick();
        nFuzz::DeliverAll();
        if (gSink->mReceived != before)
        {
            Fail("a value taken from the engine was sent back on the next tick");
        }
        position += 3 + length;
    }
    return 0;
}
