// Arbitrary messages to the meter hub and to a gang driver, delivered through
// the registry as another unit's would be, with ticks and the GUI thread's
// queued work between them; drivers of every lookup read what the frames
// left.
//
// Input: a sequence of records. Each starts with a selector byte (bit 0: the
// hub or the gang driver; bit 1: a tick after the record), a method byte
// (0x1000 + the byte; bit 7 set sends the low bits as a method below the
// parameters), two length bytes n (big-endian, at most 1200) and n bytes of
// payload; a record cut short by the end of the input is sent with what there
// is.
//
// A meter's peak stays no signal or -72 dB and above, its value no signal or a step above it, its fractions
// within 0..1, and a gang never has more than sixteen members.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "TouchScreen/Core/GangDriverQObject.h"
#include "TouchScreen/Core/MeterHub.h"
#include "TouchScreen/Core/MeterHubDriver.h"
#include "TouchScreen/Core/MeterHubLookup.h"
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
    nFuzz::Fail("TouchScreenMeterHubGangMessagesFuzz", what);
}

cGangDriverQObject* gGang = nullptr;
cNetObject* gSubscriber = nullptr;
std::vector<cMeterHubDriver*> gDrivers;

// A net object that takes whatever reaches it.
class cSink : public cNetObject
{
public:
    cSink() : cNetObject("Meter Hub Gang Fuzz Sink", 0) {}
    void EntrypointMessage(cJVNetMessage&) override {}
};

void Deliver(UWORD destination, UWORD method, const uint8_t* data, size_t length)
{
    cJVNetMessage message;
    message.mConnectionId = 3;
    message.mSource = 77;
    message.mDestination = destination;
    message.mMethod = method;
    message.AppendDataBufferUBYTES(data, UWORD(length));
    gRegistryRouter->AddMessageToMessageBuffer(message);
    nFuzz::DeliverAll();
}

void Check()
{
    for (const cMeterHubDriver* driver : gDrivers)
    {
        // The value leaves no signal by one step of attack at least; a peak is never below -72 dB.
        const GAIN value = driver->GetGainValue();
        if (value != cMeterHubLookup::kNoSignal && value < cMeterHubLookup::kNoSignal + cMeterHubLookup::kAttackStep)
        {
            Fail("a value between no signal and the first step");
        }
        const GAIN peak = driver->GetGainPeak();
        if (peak != cMeterHubLookup::kNoSignal && peak < cMeterHubLookup::kFloor)
        {
            Fail("a peak below -72 dB");
        }
        const std::pair<float, float> fractions = driver->FloatGainPeak();
        if (!(fractions.first >= 0.0f && fractions.first <= 1.0f && fractions.second >= 0.0f &&
              fractions.second <= 1.0f))
        {
            Fail("a fraction outside 0..1");
        }
    }
    if (gGang->GetGangMembers().size() > cGangDriverQObject::kNumberOfMembers)
    {
        Fail("a gang of more than sixteen");
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    cMeterHub::CreateInstance();
    {
        cSyscallMessagesPollLocker pollLock;
        gSubscriber = new cSink();
        gGang = new cGangDriverQObject(9, "Ed Ganging Form Gang Driver 9", nullptr);
        gGang->AddObjectToInformList(kLocalConnection, gSubscriber->GetHandle(), 0x1000,
                                     cGangDriverQObject::kSettingsMethod, 0, 0, false);
    }
    nFuzz::DeliverUntilQuiet();
    // Drivers at both ends of every block, live and signalling, one with an empty range.
    const eMeterType types[] = {METER_INPUT_POST_DIGITAL_ATTENUATION, METER_INPUT_POST_DELAY,
                                METER_INPUT_GATE_SIDECHAIN, METER_INPUT_COMPRESSOR_GAIN_REDUCTION,
                                METER_MIX_POST_DIGITAL_ATTENUATION, METER_MIX_COMPRESSOR_GAIN_REDUCTION,
                                METER_SIGNAL_GENERATOR, METER_PAFL_RIGHT};
    const int numbers[] = {0, 95, 0, 95, 0, 55, 0, 7};
    for (size_t i = 0; i < sizeof(types) / sizeof(types[0]); ++i)
    {
        const bool signalling = i % 2 == 0;
        gDrivers.push_back(cMeterHub::Instance()->GetHubDriver(types[i], numbers[i], -18432, i == 3 ? -18432 : 0,
                                                               signalling, false));
    }
    gDrivers.back()->ForceSignalAllUpdates();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    size_t position = 0;
    while (position + 4 <= size)
    {
        const uint8_t selector = data[position];
        const uint8_t methodByte = data[position + 1];
        const UWORD method = (methodByte & 0x80) != 0 ? UWORD(methodByte & 0x7F) : UWORD(0x1000 + methodByte);
        const size_t wanted = std::min<size_t>(size_t(data[position + 2]) << 8 | data[position + 3], 1200);
        const size_t length = std::min(wanted, size - position - 4);
        const UWORD destination = (selector & 1) != 0 ? gGang->GetHandle() : cMeterHub::Instance()->GetHandle();
        Deliver(destination, method, data + position + 4, length);
        if ((selector & 2) != 0)
        {
            gRegistryRouter->RegistryTick();
            nFuzz::DeliverAll();
        }
        // The drivers' updates, queued to the GUI thread.
        QCoreApplication::processEvents();
        Check();
        position += 4 + length;
    }
    return 0;
}
