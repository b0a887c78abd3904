// Arbitrary messages to one of the automatic mic mixer page's channel overviews, a real widget that
// paints between the records.
//
// Input: a sequence of records: a method byte (0x1000 + the byte modulo 8: the six state methods,
// then two the overview hands to its base), a length byte n and n bytes of payload; a record cut
// short by the end of the input is sent with what there is.
//
// A state message of a byte or more must store that byte as a flag, the mode message ends the wait
// for the mode; an empty one must change nothing. Without an input the overview keeps its empty
// look whatever arrives. The sanitizers watch the rest, the paints included.
#include "JVNet/Core/Syscall.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMChannelOverview.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QApplication>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace
{
cAMMChannelOverview* gOverview = nullptr;

void Fail(const char* what)
{
    nFuzz::Fail("AMMChannelOverviewFuzz", what);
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
    {
        cSyscallMessagesPollLocker pollLock;
        gOverview = new cAMMChannelOverview("Le AMM Channel Overview Widget 5", 5, cControlData(), nullptr);
    }
    gOverview->show();
    QCoreApplication::processEvents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    size_t position = 0;
    const QColor empty = gOverview->GetStateColour();
    while (position + 2 <= size)
    {
        const UWORD method = UWORD(0x1000 + data[position] % 8);
        const size_t length = std::min<size_t>(data[position + 1], size - position - 2);
        const uint8_t* const payload = data + position + 2;
        std::array<bool, cAMMChannelOverview::kNumberOfParameters> before{};
        for (size_t k = 0; k < before.size(); ++k)
        {
            before[k] = gOverview->GetState(cAMMChannelOverview::eParameter(cAMMChannelOverview::P_ON + k));
        }
        const bool waitingBefore = gOverview->IsWaitingForMode();
        nFuzz::Post(gOverview->GetHandle(), UWORD(77), method, payload, length);
        nFuzz::DeliverAll();
        QCoreApplication::processEvents();
        gOverview->repaint();
        const bool state = method >= cAMMChannelOverview::P_ON && method <= cAMMChannelOverview::P_NOM_MODE;
        for (size_t k = 0; k < before.size(); ++k)
        {
            const auto parameter = cAMMChannelOverview::eParameter(cAMMChannelOverview::P_ON + k);
            const bool expected = state && length > 0 && method == parameter ? payload[0] != 0 : before[k];
            if (gOverview->GetState(parameter) != expected)
            {
                Fail("a flag is not the last byte its method brought");
            }
        }
        const bool modeArrived = method == cAMMChannelOverview::P_NOM_MODE && length > 0;
        if (gOverview->IsWaitingForMode() != (waitingBefore && !modeArrived))
        {
            Fail("the wait for the mode did not end with the mode alone");
        }
        if (gOverview->IsActive() || gOverview->GetStateColour() != empty)
        {
            Fail("an overview without an input left its empty look");
        }
        position += 2 + length;
    }
    return 0;
}
