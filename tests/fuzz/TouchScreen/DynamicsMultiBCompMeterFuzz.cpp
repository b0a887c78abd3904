// Arbitrary messages to the dynamics unit's multiband meter object, owned by a real graph whose
// panes paint between the records.
//
// Input: a sequence of records: a method byte (256 + the byte modulo 6: the four meter methods,
// then two the meter object hands to its base), a length byte n and n bytes of payload; a record
// cut short by the end of the input is sent with what there is.
//
// A meter message of a word or more must store its first signed word for its band; a shorter one
// must change nothing. The sanitizers watch the rest, the paints included.
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompMeterNetObject.h"
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompOverallGainCurveWidget.h"
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompWidget.h"
#include "JVNet/Core/Syscall.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QApplication>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace
{
cDynamicsMultiBCompWidget* gGraph = nullptr;

void Fail(const char* what)
{
    nFuzz::Fail("DynamicsMultiBCompMeterFuzz", what);
}
} // namespace

// What the offscreen platform's font set-up keeps to the end of the process.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libqoffscreen.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(*argc, *argv);
    nFuzz::StartRegistry(false);
    static const sGraphStyleData style(sFont(), 0, 3, 1, 0, QColor(0, 70, 80), QColor(0, 89, 99), QColor(0, 0, 0),
                                       QColor(0, 145, 160));
    static const sGainFreqGraphLineData lines(nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0);
    static const sGainFreqGraphLineDataWithLegend grid(&lines, nullptr, nullptr, 0, 0);
    gGraph = new cDynamicsMultiBCompWidget(nullptr, nullptr, "Dyn MBC Fuzz Meter Netobject", &style, &grid, nullptr);
    gGraph->resize(120, 80);
    for (UBYTE band = 0; band < 4; ++band)
    {
        gGraph->SetMBCBandIn(band, true);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cDynamicsMultiBCompMeterNetObject* const meters = gGraph->GetOverallGainCurveWidget()->GetMeterNetObject();
    size_t position = 0;
    int records = 0;
    while (position + 2 <= size)
    {
        const UWORD method = UWORD(256 + data[position] % 6);
        const size_t length = std::min<size_t>(data[position + 1], size - position - 2);
        const uint8_t* const payload = data + position + 2;
        const UBYTE band = UBYTE(method - 256);
        const SWORD before = meters->GetMeterValue(band);
        nFuzz::Post(meters->GetHandle(), UWORD(77), method, payload, length);
        nFuzz::DeliverAll();
        if (band < cDynamicsMultiBCompMeterNetObject::kBands)
        {
            const SWORD expected = length >= 2 ? SWORD((payload[0] << 8) | payload[1]) : before;
            if (meters->GetMeterValue(band) != expected)
            {
                Fail("a meter value was not stored as sent");
            }
        }
        if (++records % 16 == 0)
        {
            gGraph->GetOverallGainCurveWidget()->grab();
        }
        position += 2 + length;
    }
    gGraph->GetOverallGainCurveWidget()->grab();
    return 0;
}
