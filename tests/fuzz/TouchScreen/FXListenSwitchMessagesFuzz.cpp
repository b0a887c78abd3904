// Arbitrary PAFL numbers and monitor sources to the net objects of two FX listen switch drivers
// (points 3 and 4 of unit 3), delivered through the registry as the surface's and engine's would
// be, with presses of the switches and action ticks between them.
//
// Input: a sequence of records. Each starts with a selector byte: bit 0 picks the driver, bits 1..2
// the parameter (0x1000 PAFL number, 0x1001 and 0x1002 the sources of bus 0 and 1; 3 is 0x1000
// too), bit 4 a press that turns that driver's switch over, bit 6 a tick after the message. Then
// a length byte n and n bytes of payload; a record cut short by the end of the input is sent with
// what there is.
//
// Whatever arrives, each switch is off or on, and a driver shows or sends on only with a bus.
#include "Common/TouchScreen/FXUnits/FXListenSwitchWidgetDriver.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Widgets/SwitchControl.h"
#include "tests/fuzz/QtGUIComponents/DriverMessagesHarness.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
class cProbeSwitch : public cSwitchControl
{
public:
    void SetState(UBYTE state) override { mCurrentState.store(state); }
};

constexpr int kDrivers = 2;

struct sDrivers
{
    cProbeSwitch mSwitches[kDrivers];
    cFXListenSwitchWidgetDriver* mDrivers[kDrivers] = {};
};
sDrivers* gDrivers = nullptr;

void Build()
{
    gDrivers = new sDrivers;
    const char* const names[kDrivers] = {"Fuzz Deesser 4 Listen Switch 14", "Fuzz Deesser 4 Listen Switch 15"};
    const nMonitor::eSourcePoint points[kDrivers] = {nMonitor::SOURCE_POINT_PT_3, nMonitor::SOURCE_POINT_PT_4};
    cSyscallMessagesPollLocker lock;
    for (int i = 0; i < kDrivers; ++i)
    {
        gDrivers->mDrivers[i] = new cFXListenSwitchWidgetDriver(names[i], &gDrivers->mSwitches[i], points[i], 3);
    }
}

// The registry's poll runs in this thread: nothing else touches the drivers.
void Check()
{
    for (int i = 0; i < kDrivers; ++i)
    {
        const UBYTE state = gDrivers->mSwitches[i].GetCurrentState();
        const cFXListenSwitchWidgetDriver* const driver = gDrivers->mDrivers[i];
        if (state > 1)
        {
            fprintf(stderr, "FXListenSwitchMessagesFuzz: switch %d in state %d\n", i, state);
            abort();
        }
        if (driver->IsSwitchOn() && driver->GetPAFLNumber() >= cFXListenSwitchWidgetDriver::kNumberOfBuses)
        {
            fprintf(stderr, "FXListenSwitchMessagesFuzz: driver %d on without a bus (%d)\n", i,
                    driver->GetPAFLNumber());
            abort();
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nDriverMessagesHarness::Start(argc, argv);
    Build();
    nDriverMessagesHarness::Tick();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    nDriverMessagesHarness::ForEachRecord(data, size, [](UBYTE selector, const uint8_t* payload, size_t length) {
        const int which = selector & 0x01;
        const UWORD parameter = UWORD(((selector >> 1) & 0x03) % 3);
        if ((selector & 0x10) != 0)
        {
            cProbeSwitch& control = gDrivers->mSwitches[which];
            control.SetState(control.GetCurrentState() != 0 ? 0 : 1);
        }
        nDriverMessagesHarness::Deliver(gDrivers->mDrivers[which]->GetHandle(), UWORD(0x1000 + parameter), payload,
                                        length);
        if ((selector & 0x40) != 0)
        {
            nDriverMessagesHarness::Tick();
        }
        Check();
    });
    QCoreApplication::processEvents();
    return 0;
}
