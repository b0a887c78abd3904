// Arbitrary messages to the MIDI page's back end, with the GUI thread's queued work between them.
//
// Input: a sequence of records: a method byte (0x1000 + the byte modulo 4, so most go to the page's
// three parameters and the rest to the default entry point), a length byte n and n bytes of
// payload; a record cut short by the end of the input is sent with what there is.
//
// The channels must stay within 0 to 11 whatever comes; a channel above 11 or a message shorter
// than its value must change neither. The sanitizers watch the rest.
#include "QtGUIComponents/ControlData.h"
#include "TouchScreen/Forms/Setup/Control/MIDI/MIDIFormBackend.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace
{
cMIDIFormBackend* gPage = nullptr;

void Fail(const char* what)
{
    nFuzz::Fail("MIDIFormBackendFuzz", what);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    cSyscallMessagesPollLocker pollLock;
    const cControlData screen(new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr));
    gPage = new cMIDIFormBackend(screen, nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    size_t position = 0;
    while (position + 2 <= size)
    {
        const UWORD method = UWORD(0x1000 + data[position] % 4);
        const size_t length = std::min<size_t>(data[position + 1], size - position - 2);
        const uint8_t* const payload = data + position + 2;
        const UBYTE selected = gPage->SelectedChannel();
        const UBYTE applied = gPage->MIDIChannel();
        nFuzz::Post(gPage->GetHandle(), UWORD(77), method, payload, length);
        nFuzz::DeliverAll();
        QCoreApplication::processEvents();
        if (gPage->SelectedChannel() > cMIDIFormBackend::kHighestChannel ||
            gPage->MIDIChannel() > cMIDIFormBackend::kHighestChannel)
        {
            Fail("a channel above 11 was taken");
        }
        const bool refused = (method == cMIDIFormBackend::SELECTED_CHANNEL && (length < 2 || payload[1] > 11)) ||
                             (method == cMIDIFormBackend::APPLIED_CHANNEL && (length < 1 || payload[0] > 11));
        if (refused && (gPage->SelectedChannel() != selected || gPage->MIDIChannel() != applied))
        {
            Fail("a refused message changed a channel");
        }
        if (gPage->IsDirty() != (gPage->SelectedChannel() != gPage->MIDIChannel()))
        {
            Fail("isDirty does not follow the channels");
        }
        position += 2 + length;
    }
    return 0;
}
