// Arbitrary switch messages to the net objects of the four kinds of PEQ band type switch driver,
// delivered through the registry as the engine's would be, with action ticks between them.
//
// Input: a sequence of records. Each starts with a selector byte: bits 0..1 pick the driver, bit 2
// the parameter (0x1000 state or 0x1001 step), bit 6 a tick after the message. Then a length byte n
// and n bytes of payload; a record cut short by the end of the input is sent with what there is.
//
// Whatever arrives, each switch stays within its states and each driver reads a type of its table.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SwitchObject.h"
#include "QtGUIComponents/Widgets/SwitchControl.h"
#include "TouchScreen/Forms/FX/EQTypeSwitchDriver.h"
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

constexpr int kDrivers = 4;
constexpr UBYTE kStates[kDrivers] = {3, 3, 2, 2};

struct sDrivers
{
    cProbeSwitch mSwitches[kDrivers];
    cEQTypeSwitchDriver* mDrivers[kDrivers] = {};
    UWORD mHandles[kDrivers] = {};
};
sDrivers* gDrivers = nullptr;

void Build()
{
    gDrivers = new sDrivers;
    const char* const names[kDrivers] = {"Fuzz Low", "Fuzz High", "Fuzz Low Two", "Fuzz High Two"};
    cSyscallMessagesPollLocker lock;
    for (int i = 0; i < kDrivers; ++i)
    {
        gDrivers->mDrivers[i] =
            new cEQTypeSwitchDriver(&gDrivers->mSwitches[i], names[i], cEQTypeSwitchDriver::eEQFrequency(i));
        gDrivers->mHandles[i] = gDrivers->mDrivers[i]->GetSwitchObject()->GetHandle();
    }
}

void Check()
{
    for (int i = 0; i < kDrivers; ++i)
    {
        const UBYTE state = gDrivers->mSwitches[i].GetCurrentState();
        if (state >= kStates[i])
        {
            fprintf(stderr, "EQTypeSwitchMessagesFuzz: switch %d in state %d\n", i, state);
            abort();
        }
        const auto frequency = cEQTypeSwitchDriver::eEQFrequency(i);
        const UBYTE type = gDrivers->mDrivers[i]->ReadSwitch();
        if (cEQTypeSwitchDriver::TypeForState(frequency, cEQTypeSwitchDriver::StateForType(frequency, type)) != type)
        {
            fprintf(stderr, "EQTypeSwitchMessagesFuzz: driver %d reads type %d outside its table\n", i, type);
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
        const UWORD destination = gDrivers->mHandles[selector & 0x03];
        nDriverMessagesHarness::Deliver(destination, UWORD(0x1000 + ((selector >> 2) & 0x01)), payload, length);
        if ((selector & 0x40) != 0)
        {
            nDriverMessagesHarness::Tick();
        }
        Check();
    });
    QCoreApplication::processEvents();
    return 0;
}
