// Arbitrary parameter messages to the touch screen's RTA model and to the net
// objects of its drivers, delivered through the registry as another unit's
// would be, with action ticks and the GUI thread's queued work between them.
//
// Input: a sequence of records. Each starts with a selector byte: bits 0..4
// pick the object (the model or one of its drivers, by name), bit 5 a tick
// after the message, bit 6 a payload of twice the length byte (so that a whole
// frame fits). Then a method byte (0x1000 + the byte), a length byte n and n
// (or 2n) bytes of payload; a record cut short by the end of the input is
// sent with what there is.
//
// Every reader must check the length and keep the model whole: after each
// record the band lists keep their items (the GEQ rows the RTA rows' own), the
// source-type list shows one of its three items, and every driver's value lies
// in its range. The sanitizers watch the rest.
#include "Common/TouchScreen/UIManagers/RTABand.h"
#include "Common/TouchScreen/UIManagers/UIRTAControlManager.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
void Fail(const char* what)
{
    nFuzz::Fail("UIRTAControlManagerMessagesFuzz", what);
}

const char* const kDriverNames[] = {
    "RTA DBRange Min",          "RTA DBRange Max",           "RTA Opacity",
    "RTA Type",                 "RTA Show",                  "RTA Top Y Fraction",
    "RTA Bottom Y Fraction",    "RTA Visualisation Mode",    "RTA RMS Attack",
    "RTA RMS Decay",            "RTA Current Peak",          "RTA Reset Driver",
    "RTA Pause Driver",         "RTA LF Damping Driver",     "RTA Show Max Driver",
    "RTA Show RMS Driver",      "RTA Show Peak Driver",      "PEQ RTA On Driver",
    "RTA Show Peak Band Driver", "RTA Source Type Driver",   "RTA Signal Meter",
    "Follow Left Enable Driver", "Follow Right Enable Driver", "Sonogram DB Range Min Driver",
    "Sonogram DB Range Max Driver"};

cUIRTAControlManager* gManager = nullptr;
std::vector<UWORD> gHandles;

void Deliver(UWORD destination, UWORD method, const uint8_t* data, size_t length)
{
    cJVNetMessage message;
    message.mConnectionId = 3;
    message.mSource = 77;
    message.mDestination = destination;
    message.mMethod = method;
    message.AppendDataBufferUBYTES(data, UWORD(std::min<size_t>(length, 1024)));
    gRegistryRouter->AddMessageToMessageBuffer(message);
    gRegistryRouter->SyscallPoll();
}

void CheckRange(const cQtSignalSlotContinuousControllerDriver* driver)
{
    // Received words are kept as they come; what the pages draw stays in the range.
    const float fraction = driver->GetValue();
    if (!(fraction >= 0.0f && fraction <= 1.0f))
    {
        Fail("a driver's fraction left 0..1");
    }
}

void Check()
{
    if (gManager->GetBandList()->count() != 61 || gManager->GetPEQBandList()->count() != 61 ||
        gManager->GetGEQBandList()->count() != 28)
    {
        Fail("a band list lost or gained items");
    }
    for (int j = 0; j < 28; ++j)
    {
        if (gManager->GetGEQBandList()->at(j) != gManager->GetBandList()->at(4 + 2 * j))
        {
            Fail("a GEQ row is not its RTA band");
        }
    }
    // A source byte that no row holds shows no row (-1); any other index is one of the three rows.
    const int shown = gManager->GetSourceTypeDriver()->GetCurrentIndex();
    if (shown < -1 || shown > 2)
    {
        Fail("the source type shows an item it does not have");
    }
    if (shown == -1 && !gManager->GetSourceTypeDriver()->GetCurrentDescription().isEmpty())
    {
        Fail("the source type shows a text for no row");
    }
    CheckRange(gManager->GetPEQRTADBRangeMinDriver());
    CheckRange(gManager->GetPEQRTADBRangeMaxDriver());
    CheckRange(gManager->GetRTARMSAttackDriver());
    CheckRange(gManager->GetRTARMSDecayDriver());
    const cQtSignalSlotMeterDriver* const meter = gManager->GetRTASignalMeter();
    if (!(meter->GetValue() >= 0.0f && meter->GetValue() <= 1.0f) || !(meter->GetPeak() >= 0.0f && meter->GetPeak() <= 1.0f) ||
        meter->GetGainPeak() < meter->GetGainValue())
    {
        Fail("the signal meter left its range");
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    {
        cSyscallMessagesPollLocker pollLock;
        gManager = new cUIRTAControlManager(nullptr);
    }
    gHandles.push_back(gManager->GetHandle());
    for (const char* name : kDriverNames)
    {
        gHandles.push_back(gRegistryRouter->GetHandle(name));
    }
    nFuzz::Tick();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    size_t position = 0;
    while (position + 3 <= size)
    {
        const UBYTE selector = data[position];
        const UWORD method = UWORD(0x1000 + data[position + 1]);
        const size_t asked = (selector & 0x40) != 0 ? size_t(data[position + 2]) * 2 : data[position + 2];
        const size_t length = std::min<size_t>(asked, size - position - 3);
        const UWORD destination = gHandles[(selector & 0x1F) % gHandles.size()];
        Deliver(destination, method, data + position + 3, length);
        if ((selector & 0x20) != 0)
        {
            nFuzz::Tick();
        }
        // The frames, channels and values posted to the GUI thread.
        QCoreApplication::processEvents();
        Check();
        position += 3 + length;
    }
    return 0;
}
