// Arbitrary parameter messages to the net objects of the user-control drivers (linear, delta,
// delayed delta and non-linear) and of a visibility driver, delivered through the registry as
// another unit's would be, with action ticks between them.
//
// Input: a sequence of records. Each starts with a selector byte: bits 0..2 pick the object
// (modulo 5), bits 3..5 the parameter (0x1000 + 0..7), bit 6 a tick after the message. Then a
// length byte n and n bytes of payload; a record cut short by the end of the input is sent with
// what there is.
//
// Every reader must check the length and keep the controls whole: after each record every
// control's position is a number within 0..1 and the non-linear position within its table.
// The sanitizers watch the rest.
#include "QtGUIComponents/Drivers/NonLinearContCntrDriver.h"
#include "QtGUIComponents/JVCCFormat.h"
#include "QtGUIComponents/Widgets/UserControl.h"
#include "QtGUIComponents/Widgets/UserControlDriverWrapper.h"
#include "QtGUIComponents/Widgets/UserControlVisibilityDriver.h"
#include "QtGUIComponents/Widgets/UserControlVisibilityManager.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/NonLinearLookup.h"
#include "tests/fuzz/QtGUIComponents/DriverMessagesHarness.h"

#include <QCoreApplication>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
void Fail(const char* what)
{
    fprintf(stderr, "ControllerDriverMessagesFuzz: %s\n", what);
    abort();
}

class cProbeControl : public cUserControl
{
public:
    cProbeControl() : cUserControl({}, nullptr) {}
    void SetCurrentPos(float position) override { UpdateToPos(position); }
    void UpdateToPos(float position) override { StorePosition(position); }
    void BeginGesture(QPoint) override {}
    void UpdateGesture(QPoint) override {}
    void EndGesture(QPoint) override {}
};

constexpr UWORD kTable[] = {100, 200, 300, 400, 1000};
constexpr cNonLinearLookup kLookup(kTable, 4);
const cJVCCFormat kFormat;
constexpr int kControls = 4;

struct sDrivers
{
    cProbeControl mControls[kControls];
    cUserControlDriverWrapper* mWrappers[kControls] = {};
    cUserControlVisibilityManager* mVisibility = nullptr;
    cUserControlVisibilityDriver* mVisibilityDriver = nullptr;
    UWORD mHandles[kControls + 1] = {};
};
sDrivers* gDrivers = nullptr;

void Build()
{
    gDrivers = new sDrivers;
    const char* const names[kControls] = {"Fuzz Delta", "Fuzz Linear", "Fuzz Non Linear", "Fuzz Delayed"};
    for (int i = 0; i < kControls; ++i)
    {
        cProbeControl* const control = &gDrivers->mControls[i];
        if (i == cUserControl::NON_LINEAR)
        {
            gDrivers->mWrappers[i] = new cUserControlDriverWrapper(&kFormat, control, names[i], &kLookup, nullptr);
        }
        else
        {
            gDrivers->mWrappers[i] = new cUserControlDriverWrapper(&kFormat, control, names[i], 100, 5000, i == 1,
                                                                   nullptr, cUserControl::eContinuousControllerType(i));
        }
        gDrivers->mHandles[i] = gDrivers->mWrappers[i]->GetAudioObject()->GetHandle();
    }
    gDrivers->mVisibility = new cUserControlVisibilityManager(nullptr);
    gDrivers->mVisibility->SetUserControl(&gDrivers->mControls[0]);
    cSyscallMessagesPollLocker lock;
    gDrivers->mVisibilityDriver = new cUserControlVisibilityDriver(gDrivers->mVisibility, "Fuzz Visible");
    gDrivers->mHandles[kControls] = gDrivers->mVisibilityDriver->GetAudioObject()->GetHandle();
}

void Check()
{
    for (const cProbeControl& control : gDrivers->mControls)
    {
        const float position = control.GetPosition();
        if (std::isnan(position) || position < 0.0f || position > 1.0f)
        {
            Fail("a control's position left 0..1");
        }
    }
    const cNonLinearContCntrDriver* const nonLinear = gDrivers->mWrappers[cUserControl::NON_LINEAR]->GetNonLinearDriver();
    if (nonLinear->GetLinearValue() > nonLinear->GetLinearRangeUpper() ||
        nonLinear->GetNonLinearValue() < kTable[0] || nonLinear->GetNonLinearValue() > kTable[4])
    {
        Fail("the non-linear driver left its table");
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
        const UWORD destination = gDrivers->mHandles[(selector & 0x07) % (kControls + 1)];
        nDriverMessagesHarness::Deliver(destination, UWORD(0x1000 + ((selector >> 3) & 0x07)), payload, length);
        if ((selector & 0x40) != 0)
        {
            nDriverMessagesHarness::Tick();
        }
        Check();
    });
    QCoreApplication::processEvents();
    return 0;
}
