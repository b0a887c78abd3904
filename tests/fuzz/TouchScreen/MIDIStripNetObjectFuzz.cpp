// Arbitrary messages to one of the MIDI strip page's net objects, linked by the
// system builder (setting and local flag, both ways) to a stand-in of the
// surface's "Surface Strip, MIDI 01", with the GUI thread's queued work
// between them.
//
// Input: a sequence of records: a source byte (odd: the linked strip, even: an
// object no link listed), a method byte (0x1000 + the byte modulo 3: the
// setting, the local flag, the default entry point), a length byte n and n
// bytes of payload; a record cut short by the end of the input is sent with
// what there is.
//
// A message from another object, an empty one, or a setting shorter than its
// count byte says must change nothing; a setting from the strip must become
// the list (empty for a count of 0 or above 15), a flag from it the local flag.
// The sanitizers watch the rest.
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/QQmlVariantListModel.h"
#include "TouchScreen/Forms/Processing/MIDI/MIDIStripNetObject.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace
{
cRecordingObject* gStrip = nullptr;
cMIDIStripNetObject* gRow = nullptr;

void Fail(const char* what)
{
    nFuzz::Fail("MIDIStripNetObjectFuzz", what);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    {
        cSyscallMessagesPollLocker pollLock;
        gStrip = new cRecordingObject("Surface Strip, MIDI 01", 78);
        gRow = new cMIDIStripNetObject(QStringLiteral("Mute Switch"), "Le Switch Mute Midi Strip UI Object", nullptr);
    }
    gRow->LinkSetting("Surface Strip, MIDI 01", 0x1031, 0);
    gRow->LinkIsLocal("Surface Strip, MIDI 01", 0x1034, 0);
    nFuzz::DeliverUntilQuiet();
    QCoreApplication::processEvents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    size_t position = 0;
    while (position + 3 <= size)
    {
        const bool linked = (data[position] & 1) != 0;
        const UWORD method = UWORD(0x1000 + data[position + 1] % 3);
        const size_t length = std::min<size_t>(data[position + 2], size - position - 3);
        const uint8_t* const payload = data + position + 3;
        const QByteArray before = gRow->GetBytes();
        const bool localBefore = gRow->GetIsLocal();
        nFuzz::Post(gRow->GetHandle(), linked ? gStrip->GetHandle() : UWORD(77), method, payload, length);
        // A flag takes two hops on the GUI thread and is sent back to the strip: a few rounds.
        for (int round = 0; round < 3; ++round)
        {
            nFuzz::DeliverAll();
            QCoreApplication::processEvents();
        }
        const int count = length > 0 ? payload[0] : 0;
        const bool setting = linked && method == cMIDIStripNetObject::kSettingMethod && length > 0 &&
                             length >= size_t(1 + count);
        const bool local = linked && method == cMIDIStripNetObject::kLocalMethod && length > 0;
        const QByteArray after = gRow->GetBytes();
        if (setting)
        {
            const QByteArray expected = count > 0 && count <= cMIDIStripNetObject::kMaximumBytes
                                            ? QByteArray(reinterpret_cast<const char*>(payload) + 1, count)
                                            : QByteArray();
            if (after != expected)
            {
                Fail("the strip's setting was not taken as sent");
            }
        }
        else if (after != before)
        {
            Fail("a setting from another object, or cut short, was taken");
        }
        if (local ? gRow->GetIsLocal() != (payload[0] != 0) : gRow->GetIsLocal() != localBefore)
        {
            Fail("the local flag did not follow the strip alone");
        }
        position += 3 + length;
    }
    return 0;
}
