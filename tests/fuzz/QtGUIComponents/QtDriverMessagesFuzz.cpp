// Arbitrary parameter messages and ticks to the net objects of the Qt drivers (linear
// controllers of a small, a mid and a large range, one with level type; a non-linear
// controller and one over a one-entry table; boolean, integer and list-box switches, an empty
// list box; meters with and without ballistics and one whose scale has equal ends), delivered
// through the registry as another unit's would be.
//
// Input: a sequence of records. Each starts with a selector byte: bits 0..3 pick the driver
// (modulo 13), bits 4..6 the parameter (0x1000 + 0..6), bit 7 runs an action tick instead.
// Then a length byte n and n bytes of payload; a record cut short by the end of the input is
// sent with what there is.
//
// Every handler must check the length and keep its driver whole: after each record every
// fraction lies in 0..1 (never NaN), positions within their limits, the shown peak at or above
// the level; the queued signals run at the end of each input.
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtNonLinearContinuousControllerDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotListBoxDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/NonLinearLookup.h"
#include "JVNet/Core/Syscall.h"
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
    fprintf(stderr, "QtDriverMessagesFuzz: %s\n", what);
    abort();
}

const UWORD kTable[] = {0x1000, 0x2000, 0x4000, 0x8000, 0x8100, 0xC000};
const cNonLinearLookup kLookup(kTable, 5);
const UWORD kOneEntry[] = {0x8000};
const cNonLinearLookup kOneEntryLookup(kOneEntry, 0);

// The external control's delta rules.
class cRuledDriver : public cQtSignalSlotContinuousControllerDriver
{
public:
    cRuledDriver(const char* name, UWORD min, UWORD max)
        : cQtSignalSlotContinuousControllerDriver(name, min, max, false, 50, nullptr)
    {
        mMidRangeDelta = true;
        mFineSlowDelta = true;
    }
};

struct sDrivers
{
    cQtSignalSlotContinuousControllerDriver mSmall{"Fuzz Small", 10, 60, false, 50, nullptr};
    cRuledDriver mMid{"Fuzz Mid", 0, 300};
    cQtSignalSlotContinuousControllerDriver mLarge{"Fuzz Large", 0x3800, 0x8C00, true, 0, nullptr};
    cQtNonLinearContinuousControllerDriver mNonLinear{nullptr, "Fuzz Non Linear", &kLookup, 50};
    cQtNonLinearContinuousControllerDriver mOneEntry{nullptr, "Fuzz One Entry", &kOneEntryLookup, 50};
    cQtBooleanSwitchDriver mBoolean{"Fuzz Boolean", 50, true, nullptr};
    cQtIntegerSwitchDriver mInteger{nullptr, "Fuzz Integer", 50, true};
    cQtSignalSlotListBoxDriver mList{nullptr, "Fuzz List", {4, 8, 15, 16, 23, 42}, 50};
    cQtSignalSlotListBoxDriver mEmptyList{nullptr, "Fuzz Empty List", {}, 50};
    cQtSignalSlotMeterDriver mMeter{"Fuzz Meter", GAIN(0xA600), GAIN(0x0200), 0x7FFF, -768, false,
                                    BALLISTICS_DEFAULT, nullptr};
    cQtSignalSlotMeterDriver mRawMeter{"Fuzz Raw Meter", GAIN(0xA600), GAIN(0x0200), 0x7FFF, -768, true,
                                       BALLISTICS_NONE, nullptr};
    cQtSignalSlotMeterDriver mFlatMeter{"Fuzz Flat Meter", 0, 0, 256, -256, false, BALLISTICS_DEFAULT, nullptr};
    cQtBooleanSwitchDriver mReceiver{"Fuzz Receiver", 50, false, nullptr};
};
constexpr int kDrivers = 13;
sDrivers* gDrivers = nullptr;
UWORD gHandles[kDrivers] = {};

bool IsFraction(double fraction)
{
    return fraction >= 0.0 && fraction <= 1.0;
}

void CheckContinuous(const cQtSignalSlotContinuousControllerDriver& driver)
{
    if (!IsFraction(driver.GetValue()))
    {
        Fail("a controller's fraction left 0..1");
    }
    const int expected = driver.GetMaximum() > driver.GetMinimum() ? driver.GetMaximum() - driver.GetMinimum() : 0;
    if (driver.GetRange() != expected)
    {
        Fail("a controller's range is not its ends' difference");
    }
}

void CheckNonLinear(const cQtNonLinearContinuousControllerDriver& driver)
{
    if (driver.GetLinearValue() > driver.GetLinearRangeUpper() ||
        driver.GetNonLinearValue() < driver.GetControllerRangeLower() ||
        driver.GetNonLinearValue() > driver.GetControllerRangeUpper())
    {
        Fail("a non-linear position or value left its table");
    }
    if (std::isnan(driver.valueFromNetworkValue(driver.GetLinearValue())))
    {
        Fail("a non-linear fraction is not a number");
    }
}

void CheckList(const cQtSignalSlotListBoxDriver& list)
{
    const int top = 256 * std::max(list.GetCount() - 1, 0);
    if (list.GetPosition() != cQtSignalSlotListBoxDriver::kNotInList && list.GetPosition() > top)
    {
        Fail("a list position left its list");
    }
}

void CheckMeter(const cQtSignalSlotMeterDriver& meter)
{
    if (!IsFraction(meter.GetValue()) || !IsFraction(meter.GetPeak()))
    {
        Fail("a meter's fraction left 0..1");
    }
    if (meter.GetGainPeak() < meter.GetGainValue())
    {
        Fail("a meter's shown peak fell below its level");
    }
}

void Check()
{
    CheckContinuous(gDrivers->mSmall);
    CheckContinuous(gDrivers->mMid);
    CheckContinuous(gDrivers->mLarge);
    CheckNonLinear(gDrivers->mNonLinear);
    CheckNonLinear(gDrivers->mOneEntry);
    CheckList(gDrivers->mList);
    CheckList(gDrivers->mEmptyList);
    const UWORD emptyPosition = gDrivers->mEmptyList.GetPosition();
    if ((emptyPosition != 0 && emptyPosition != cQtSignalSlotListBoxDriver::kNotInList) ||
        gDrivers->mEmptyList.GetCurrentIndex() >= 0)
    {
        Fail("an empty list moved");
    }
    CheckMeter(gDrivers->mMeter);
    CheckMeter(gDrivers->mRawMeter);
    CheckMeter(gDrivers->mFlatMeter);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nDriverMessagesHarness::Start(argc, argv);
    {
        cSyscallMessagesPollLocker pollLock;
        gDrivers = new sDrivers;
    }
    const cNetObject* const objects[kDrivers] = {
        gDrivers->mSmall.GetAudioObject(),     gDrivers->mMid.GetAudioObject(),      gDrivers->mLarge.GetAudioObject(),
        gDrivers->mNonLinear.GetAudioObject(), gDrivers->mOneEntry.GetAudioObject(), gDrivers->mBoolean.GetAudioObject(),
        gDrivers->mInteger.GetAudioObject(),   gDrivers->mList.GetAudioObject(),     gDrivers->mEmptyList.GetAudioObject(),
        gDrivers->mMeter.GetAudioObject(),     gDrivers->mRawMeter.GetAudioObject(), gDrivers->mFlatMeter.GetAudioObject(),
        gDrivers->mReceiver.GetAudioObject(),
    };
    for (int i = 0; i < kDrivers; ++i)
    {
        gHandles[i] = objects[i]->GetHandle();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    nDriverMessagesHarness::ForEachRecord(data, size, [](UBYTE selector, const uint8_t* payload, size_t length) {
        if ((selector & 0x80) != 0)
        {
            nDriverMessagesHarness::Tick();
        }
        else
        {
            const UWORD destination = gHandles[(selector & 0x0F) % kDrivers];
            nDriverMessagesHarness::Deliver(destination, UWORD(0x1000 + ((selector >> 4) & 0x07) % 7), payload,
                                            length);
        }
        Check();
    });
    QCoreApplication::processEvents();
    return 0;
}
