// Arbitrary messages to the touch screen's "UI Follow Pan Settings", linked by
// the system builder to a stand-in of the engine's "Follow Pan Settings", with
// the GUI thread's queued work between them.
//
// Input: a sequence of records: a source byte (odd: the linked engine object,
// even: an object no link listed), a method byte (0x1000 + the byte modulo 3:
// the list, the bank switcher's notice, the default entry point), a length
// byte n and n bytes of payload; a record cut short by the end of the input is
// sent with what there is.
//
// A list from another object, or of a length that is not a multiple of 4,
// must leave the list as it was and emit nothing; a list from the engine must
// become the client's list, entries of type 0 and above 17 dropped, in order.
// The sanitizers watch the rest.
#include "Common/TouchScreen/UIManagers/UIFollowPanSettings.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace
{
cRecordingObject* gEngine = nullptr;
cUIFollowPanSettings* gClient = nullptr;
QSignalSpy* gChanged = nullptr;

void Fail(const char* what)
{
    nFuzz::Fail("FollowPanSettingsFuzz", what);
}

QByteArray Wire(const cFollowPanSettingsBase::containerType& list)
{
    cJVNetMessage message;
    cFollowPanSettingsBase::PackJVNetMessage(message, list);
    return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
}

QByteArray Expected(const uint8_t* payload, size_t length)
{
    QByteArray kept;
    for (size_t entry = 0; entry + 4 <= length; entry += 4)
    {
        if (payload[entry] != 0 && payload[entry] <= 17)
        {
            kept.append(char(payload[entry]));
            kept.append(char(payload[entry + 1]));
            kept.append(char(payload[entry + 2] != 0 ? 1 : 0));
            kept.append(char(payload[entry + 3] != 0 ? 1 : 0));
        }
    }
    return kept;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    {
        cSyscallMessagesPollLocker pollLock;
        gEngine = new cRecordingObject("Follow Pan Settings", 2);
        gClient = new cUIFollowPanSettings(cUIFollowPanSettings::kName, nullptr);
    }
    nFuzz::DeliverUntilQuiet();
    QCoreApplication::processEvents();
    gChanged = new QSignalSpy(gClient, &cUIFollowPanSettings::SettingsChangedViaJVNetMessage);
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
        const QByteArray before = Wire(gClient->GetFollowPanSettings());
        const int signalsBefore = gChanged->count();
        nFuzz::Post(gClient->GetHandle(), linked ? gEngine->GetHandle() : UWORD(77), method, payload, length);
        nFuzz::DeliverAll();
        QCoreApplication::processEvents();
        const bool taken = linked && method == cUIFollowPanSettings::kSettingsParameter && length % 4 == 0;
        const QByteArray after = Wire(gClient->GetFollowPanSettings());
        if (!taken && (after != before || gChanged->count() != signalsBefore))
        {
            Fail("a list from another object, or of a bad length, was taken");
        }
        if (taken && (after != Expected(payload, length) || gChanged->count() != signalsBefore + 1))
        {
            Fail("the engine's list was not taken as sent");
        }
        position += 3 + length;
    }
    return 0;
}
