// Arbitrary messages to the dynamics unit's dynamic-EQ meter object, owned by a real graph that
// paints between the records.
//
// Input: a sequence of records: a method byte (0x100 + the byte modulo 6: the four meter methods,
// then two the meter object hands to its base), a length byte n and n bytes of payload; a record
// cut short by the end of the input is sent with what there is.
//
// A meter message of a word or more must store its first signed word plus 18 dB for its band; a
// shorter one must change nothing; repaints are asked for at most once per four stored messages.
// The sanitizers watch the rest, the paints included.
#include "Common/TouchScreen/Dynamics/DynamicsDynEQMeterNetObject.h"
#include "Common/TouchScreen/Dynamics/DynamicsDynEQWidget.h"
#include "JVNet/Core/Syscall.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QApplication>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace
{
cDynamicsDynEQWidget* gGraph = nullptr;
unsigned gStored = 0;

void Fail(const char* what)
{
    nFuzz::Fail("TouchScreenDynamicsDynEQMeterFuzz", what);
}

const UWORD kFreqs[] = {15307, 36707, 52014};
const int kGains[] = {-12, 0, 12};
const sGainFreqGraphLineData kLines(kFreqs, kGains, kFreqs, kGains, 3, 3, 3, 3);
const sGraphLegend kLegends[] = {{36707, QStringLiteral("1k")}, {0, QStringLiteral("0")}};
const sGainFreqGraphLineDataWithLegend kGrid(&kLines, kLegends, kLegends + 1, 1, 1);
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
    static const sGraphStyleData style(sFont(), 0, 3, 1, 0, QColor(0, 112, 0), QColor(0, 160, 80), QColor(0, 0, 0),
                                       QColor(230, 230, 230));
    gGraph = new cDynamicsDynEQWidget(nullptr, "Ed Fuzz DynEQ Meter Netobject", &style, &kGrid, nullptr);
    gGraph->resize(120, 80);
    for (int band = 0; band < 4; ++band)
    {
        gGraph->SetEQBandIn(eZezovuDynEQBandSubType(band), band % 2 == 0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cDynamicsDynEQMeterNetObject* const meters = gGraph->GetMeterNetObject();
    size_t position = 0;
    int records = 0;
    while (position + 2 <= size)
    {
        const UWORD method = UWORD(0x100 + data[position] % 6);
        const size_t length = std::min<size_t>(data[position + 1], size - position - 2);
        const uint8_t* const payload = data + position + 2;
        const UBYTE band = UBYTE(method - 0x100);
        const SWORD before = meters->GetMeterValue(band);
        nFuzz::Post(meters->GetHandle(), UWORD(77), method, payload, length);
        nFuzz::DeliverAll();
        if (band < cDynamicsDynEQMeterNetObject::kBands)
        {
            const SWORD expected = length >= 2 ? SWORD(UWORD((payload[0] << 8) | payload[1]) + UWORD(4608)) : before;
            if (meters->GetMeterValue(band) != expected)
            {
                Fail("a meter value was not stored as sent");
            }
            gStored += length >= 2 ? 1 : 0;
        }
        if (meters->GetRepaintRequests() > gStored / 4)
        {
            Fail("more than one repaint per four meter messages");
        }
        if (++records % 16 == 0)
        {
            gGraph->grab();
        }
        position += 2 + length;
    }
    gGraph->grab();
    return 0;
}
