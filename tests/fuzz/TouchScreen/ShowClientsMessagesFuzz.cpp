// Arbitrary messages to the touch screen's show manager client and scene
// import client, delivered through the registry as the surface's would be,
// with action ticks and the GUI thread's queued work between them.
//
// Input: a sequence of records. Each starts with a selector byte: bit 0 picks
// the client, bit 1 a tick after the message; then two bytes of method (for
// the show client taken modulo its table of methods, for the import client
// 0x1000 + the word modulo 0x200), a length byte n and n bytes of payload; a
// record cut short by the end of the input is sent with what there is.
//
// Every reader must check the length: a show list only ever holds keys of its
// own location, once each, sorted by name without regard to case. The
// sanitizers watch the rest.
#include "Common/TouchScreen/UIManagers/SceneImportManagerClient.h"
#include "Common/TouchScreen/UIManagers/ShowManagerClient.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace
{
void Fail(const char* what)
{
    nFuzz::Fail("TouchScreenShowClientsMessagesFuzz", what);
}

constexpr UWORD kShowMethods[] = {263,    265,    266,    267,    268,    269,    0x1000, 0x1001, 0x1002,
                                  0x1003, 0x1004, 0x1005, 0x1007, 0x1008, 0x100C, 0x100D, 0x100E, 264};

cShowManagerClient* gShows = nullptr;
cSceneImportManagerClient* gImport = nullptr;

void Deliver(UWORD destination, UWORD method, const uint8_t* data, size_t length)
{
    cJVNetMessage message;
    message.mConnectionId = 3;
    message.mSource = 77;
    message.mDestination = destination;
    message.mMethod = method;
    message.AppendDataBufferUBYTES(data, UWORD(length));
    gRegistryRouter->AddMessageToMessageBuffer(message);
    nFuzz::DeliverAll();
}

void CheckLists()
{
    for (eShowLocation location : {SHOW_LOCATION_FACTORY, SHOW_LOCATION_USER, SHOW_LOCATION_USB,
                                   SHOW_LOCATION_NONE, SHOW_LOCATION_INTERNAL})
    {
        const QList<sShowKey> shows = gShows->GetShowsList(location);
        for (int i = 0; i < shows.size(); ++i)
        {
            if (shows[i].mLocation != location)
            {
                Fail("a show is listed under another location");
            }
            if (i > 0 && sShowKey::CaseInsensitiveShowCompare(shows[i], shows[i - 1]))
            {
                Fail("a show list is out of order");
            }
            if (shows.count(shows[i]) != 1)
            {
                Fail("a show is listed twice");
            }
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    cSyscallMessagesPollLocker pollLock;
    gShows = new cShowManagerClient(cShowManagerClient::kName, true, nullptr);
    gImport = new cSceneImportManagerClient(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    size_t position = 0;
    while (position + 4 <= size)
    {
        const uint8_t selector = data[position];
        const UWORD word = UWORD((data[position + 1] << 8) | data[position + 2]);
        const size_t length = std::min<size_t>(data[position + 3], size - position - 4);
        if ((selector & 1) == 0)
        {
            const UWORD method = kShowMethods[word % (sizeof(kShowMethods) / sizeof(kShowMethods[0]))];
            Deliver(gShows->GetHandle(), method, data + position + 4, length);
        }
        else
        {
            Deliver(gImport->GetHandle(), UWORD(0x1000 + word % 0x200), data + position + 4, length);
        }
        if ((selector & 2) != 0)
        {
            cJVNetMessage tick;
            tick.mConnectionId = kLocalConnection;
            tick.mDestination = kRegistryHandle;
            tick.mMethod = M_REG_TICK;
            gRegistryRouter->AddMessageToMessageBuffer(tick);
            nFuzz::DeliverAll();
        }
        QCoreApplication::processEvents();
        CheckLists();
        position += 4 + length;
    }
    return 0;
}
