// Arbitrary messages to the three net objects of a parametric EQ graph's drivers (the four-band
// EQ, the HPF and the LPF of the layout that has all three), delivered through the registry as
// another unit's would be, with ticks and paints between.
//
// Input: a sequence of records. Each starts with a selector byte: bits 0..1 pick the driver
// (3 ticks the registry instead), bits 2..7 the parameter (0x1000 + 0..63). Then a length byte n
// and n bytes of payload; a record cut short by the end of the input is sent with what there is.
//
// Every reader must check the length and keep the graph whole: after each record the widget still
// has its four bands, and after each paint every computed response is a number.
#include "QtGUIComponents/Widgets/HPFBand.h"
#include "QtGUIComponents/Widgets/HPFWidgetDriver.h"
#include "QtGUIComponents/Widgets/LPFBand.h"
#include "QtGUIComponents/Widgets/LPFWidgetDriver.h"
#include "QtGUIComponents/Widgets/PEQBand.h"
#include "QtGUIComponents/Widgets/ParametricWidget.h"
#include "QtGUIComponents/Widgets/ParametricWidgetDriver.h"
#include "tests/fuzz/QtGUIComponents/DriverMessagesHarness.h"

#include <QCoreApplication>
#include <QImage>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
void Fail(const char* what)
{
    fprintf(stderr, "EQGraphDriverMessagesFuzz: %s\n", what);
    abort();
}

cParametricWidget* gWidget = nullptr;
UWORD gHandles[3] = {};

void CheckResponses(const cCurveData& band)
{
    for (int i = 0; i < band.mColumns; ++i)
    {
        if (!std::isfinite(band.mResponseDB[size_t(i)]) || std::isnan(band.mResponseY[size_t(i)]))
        {
            Fail("a response is not a number");
        }
    }
}

void PaintAndCheck()
{
    QImage image(gWidget->size(), QImage::Format_ARGB32);
    gWidget->render(&image);
    for (int band = 0; band < gWidget->GetNumberOfBands(); ++band)
    {
        CheckResponses(*gWidget->GetPEQBand(band));
    }
    CheckResponses(*gWidget->GetPreampHPFBand());
    CheckResponses(*gWidget->GetPreampLPFBand());
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nDriverMessagesHarness::Start(argc, argv);
    gWidget = new cParametricWidget(cControlData(), nullptr);
    gWidget->resize(200, 80);
    gWidget->Init("Fuzz EQ Graph", cParametricWidget::ePEQModes(0), "Fuzz EQ Graph HPF", "Fuzz EQ Graph LPF");
    gWidget->SetFillSeparateCurves(true);
    gHandles[0] = gWidget->GetPEQDriver()->GetHandle();
    gHandles[1] = gWidget->GetHPFDriver()->GetHandle();
    gHandles[2] = gWidget->GetLPFDriver()->GetHandle();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    int records = 0;
    const auto onRecord = [&records](UBYTE selector, const uint8_t* payload, size_t length) {
        const int driver = selector & 0x03;
        if (driver == 3)
        {
            nDriverMessagesHarness::Tick();
        }
        else
        {
            nDriverMessagesHarness::Deliver(gHandles[driver], UWORD(0x1000 + (selector >> 2)), payload, length);
        }
        if (gWidget->GetNumberOfBands() != 4)
        {
            Fail("the graph lost its bands");
        }
        if (++records % 8 == 0)
        {
            PaintAndCheck();
        }
    };
    nDriverMessagesHarness::ForEachRecord(data, size, onRecord);
    PaintAndCheck();
    QCoreApplication::processEvents();
    return 0;
}
