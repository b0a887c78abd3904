// Arbitrary messages to the net objects of two EQ graph drivers (one band and six bands), delivered
// through the registry as the engine's would be, with a tick and the GUI thread's queued work after
// each. A sink subscribes to every parameter, so what a tick sends goes somewhere.
//
// Input: a sequence of records. Each starts with a selector byte (the driver, modulo two), then a
// method byte (0x1000 + the byte), a length byte n and n bytes of payload; a record cut short by the
// end of the input is sent with what there is.
//
// Every reader must check the length and the band. What came from the engine is never sent back: a
// tick right after a delivery sends nothing, the page having written nothing. The six-band driver
// drives a graph of a parametric, a high-pass and a band-pass band, as a page would hold them: its
// passes settle within a few event-loop turns and leave every band drawn at every column.
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/qml/PEQDriver.h"
#include "QtGUIComponents/qml/PEQNetObject2.h"
#include "QtGUIComponents/qml/BandPassQmlBand.h"
#include "QtGUIComponents/qml/HPFQmlBand2.h"
#include "QtGUIComponents/qml/PEQQmlBackEnd2.h"
#include "QtGUIComponents/qml/PEQQmlBand2.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>
#include <QQmlListProperty>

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
cPEQQmlBackEnd2* gGraph = nullptr;
std::vector<cPEQQmlBandBase2*> gBands;

// The graph's timer passes run out; false when they still go on after a generous number of turns.
bool SettleGraph()
{
    for (int turn = 0; turn < 8; ++turn)
    {
        if (!gGraph->IsUpdatePending())
        {
            return true;
        }
        QCoreApplication::processEvents();
    }
    return !gGraph->IsUpdatePending();
}

// From another unit's object, with all it leads to.
void Deliver(UWORD destination, UWORD method, const uint8_t* data, size_t length)
{
    nFuzz::Post(destination, 77, method, data, std::min<size_t>(length, 1024), 3);
    nFuzz::DeliverAll();
}

void Tick()
{
    gGraph = new cPEQQmlBackEnd2();
    gGraph->setAllowSizeChanges(true);
    gGraph->setWidth(300.0);
    gGraph->setHeight(120.0);
    gBands = {new cPEQQmlBand2(), new cHPFQmlBand2(), new cBandPassQmlBand()};
    QQmlListProperty<cPEQQmlBandBase2> list = gGraph->bandList();
    for (cPEQQmlBandBase2* band : gBands)
    {
        list.append(&list, band);
    }
    gGraph->setDriver(gDrivers[1]);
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
    gGraph = new cPEQQmlBackEnd2();
    gGraph->setAllowSizeChanges(true);
    gGraph->setWidth(300.0);
    gGraph->setHeight(120.0);
    gBands = {new cPEQQmlBand2(), new cHPFQmlBand2(), new cBandPassQmlBand()};
    QQmlListProperty<cPEQQmlBandBase2> list = gGraph->bandList();
    for (cPEQQmlBandBase2* band : gBands)
    {
        list.append(&list, band);
    }
    gGraph->setDriver(gDrivers[1]);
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
        if (!SettleGraph())
        {
            Fail("the graph's passes did not settle");
        }
        for (const cPEQQmlBandBase2* band : gBands)
        {
            if (band->GetResponse().size() != size_t(gGraph->GetPixelWidth()) + 1)
            {
                Fail("a band was left without a curve at every column");
            }
        }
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
