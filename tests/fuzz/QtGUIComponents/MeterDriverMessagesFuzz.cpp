// Arbitrary metering messages to the net objects of meter display drivers (a raw bar meter, a
// stepped bar meter with ballistics, a VU meter, a pulsing and a multi-state LED), delivered
// through the registry as another unit's would be.
//
// Input: a sequence of records. Each starts with a selector byte: bits 0..2 pick the meter
// (modulo 5), bits 3..5 the parameter (0x1000 + 0..7). Then a length byte n and n bytes of
// payload; a record cut short by the end of the input is sent with what there is.
//
// Every reader must check the length and keep the meters whole: after each record every bar's
// lit length and peak lie within the bar and every frame or state index within its set.
#include "QtGUIComponents/Widgets/MeterLEDWidgets.h"
#include "QtGUIComponents/Widgets/MeterWidget.h"
#include "QtGUIComponents/Widgets/MeterWidgetDriverWrapper.h"
#include "QtGUIComponents/Widgets/VUMeterWidget.h"
#include "JVNet/Core/MeterNet.h"
#include "tests/fuzz/QtGUIComponents/DriverMessagesHarness.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
void Fail(const char* what)
{
    fprintf(stderr, "MeterDriverMessagesFuzz: %s\n", what);
    abort();
}

constexpr int kMeters = 5;
const GAIN kSteps[] = {-9000, -6000, -3000, -1000, 0};
const GAIN kVUThresholds[] = {-8000, -4000, -2000, -1000, 0, 1000};

struct sMeters
{
    cVUMeterLookup mLookup{kVUThresholds, 5};
    QString mNames[4];
    sVUMeterImages mVUImages{4, &mLookup, mNames};
    sPulsingLEDImages mPulsingImages{QImage(4, 4, QImage::Format_ARGB32), QImage(4, 4, QImage::Format_ARGB32), 6};
    sMultiLEDImages mMultiImages{3};
    cMeterWidget mRaw{nullptr};
    cMeterWidget mStepped{nullptr};
    cVUMeterWidget mVU{nullptr};
    cPulsingLEDWidget mPulsing{nullptr};
    cMultiLEDWidget mMulti{nullptr};
    cMeterWidgetDriverWrapper* mWrappers[kMeters] = {};
    UWORD mHandles[kMeters] = {};
};
sMeters* gMeters = nullptr;

void Build()
{
    gMeters = new sMeters;
    sMeters& m = *gMeters;
    for (UBYTE i = 0; i < 3; ++i)
    {
        m.mMultiImages.AddTransition(QImage(4, 4, QImage::Format_ARGB32), GAIN(-6000 + 3000 * i), i);
    }
    m.mRaw.resize(5, 100);
    m.mRaw.Init(-12288, 0, 0, nullptr, 4608);
    m.mStepped.resize(5, 100);
    m.mStepped.Init(-12288, 0, 1, nullptr, 0);
    m.mStepped.SetStepped(5, kSteps, cBasicMeterWidget::VERTICAL);
    m.mVU.Init(&m.mVUImages, false, 0);
    m.mVU.SetType(cVUMeterWidget::VU_SEGMENTED);
    m.mPulsing.Init(-6000, 0, &m.mPulsingImages, false);
    m.mMulti.Init(&m.mMultiImages, false);
    cMeterWidgetBase* const widgets[kMeters] = {&m.mRaw, &m.mStepped, &m.mVU, &m.mPulsing, &m.mMulti};
    const char* const names[kMeters] = {"Fuzz Raw", "Fuzz Stepped", "Fuzz VU", "Fuzz Pulsing", "Fuzz Multi"};
    for (int i = 0; i < kMeters; ++i)
    {
        m.mWrappers[i] = new cMeterWidgetDriverWrapper(widgets[i], names[i], 200, -384, i == 1, 3);
        widgets[i]->SetConnected(true);
        m.mHandles[i] = m.mWrappers[i]->GetMeterNet()->GetHandle();
    }
}

void Check()
{
    for (cMeterWidget* bar : {&gMeters->mRaw, &gMeters->mStepped})
    {
        const int max = bar->GetBasicMeter()->GetMaxPixels();
        const int level = bar->GetBasicMeter()->GetLevelInPixels();
        const int peak = bar->GetBasicMeter()->GetPeakInPixels();
        if (level < 0 || level > max || peak < 0 || peak > max)
        {
            Fail("a bar left its length");
        }
    }
    if (gMeters->mVU.GetImageIndex() >= 4 || gMeters->mPulsing.GetImageIndex() >= 6 ||
        gMeters->mMulti.GetImageIndex() > 2)
    {
        Fail("a frame or state index left its set");
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nDriverMessagesHarness::Start(argc, argv);
    Build();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    nDriverMessagesHarness::ForEachRecord(data, size, [](UBYTE selector, const uint8_t* payload, size_t length) {
        const UWORD destination = gMeters->mHandles[(selector & 0x07) % kMeters];
        nDriverMessagesHarness::Deliver(destination, UWORD(0x1000 + ((selector >> 3) & 0x07)), payload, length);
        Check();
    });
    QCoreApplication::processEvents();
    return 0;
}
