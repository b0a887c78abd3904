// Arbitrary messages to the touch screen's clients of single system objects
// (the busy-status and show-recall clients, a processing-order object and a
// TFT soft-rotary manager), delivered through the registry as another unit's
// would be, with the GUI thread's queued work between them. Each object has a
// subscriber on every parameter, so that what it passes on is sent too.
//
// Input: a sequence of records. Each starts with a selector byte (the object,
// modulo four), then a method byte (0x1000 + the byte), a length byte n and n
// bytes of payload; a record cut short by the end of the input is sent with
// what there is.
//
// Every reader must check the length, and a busy list never holds more
// records than a status message can carry. The sanitizers watch the rest.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "TouchScreen/Core/ProcessingOrderingNetObject.h"
#include "TouchScreen/Core/ShowRecallActivationClient.h"
#include "TouchScreen/Core/SystemBusyStatusClient.h"
#include "TouchScreen/Core/TFTSoftRotaryManager.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
void Fail(const char* what)
{
    nFuzz::Fail("TouchScreenClientMessagesFuzz", what);
}

cSystemBusyStatusClient* gBusy = nullptr;
cShowRecallActivationClient* gRecall = nullptr;
cProcessingOrderingNetObject* gOrdering = nullptr;
cTFTSoftRotaryManager* gRotaries = nullptr;
cNetObject* gSubscriber = nullptr;
std::vector<UWORD> gHandles;

void Subscribe(cNetObject& object)
{
    for (UWORD parameter = 0; parameter < object.GetNumberOfParameters(); ++parameter)
    {
        object.AddObjectToInformList(kLocalConnection, gSubscriber->GetHandle(), 0x1000, UWORD(0x1000 + parameter), 0,
                                     0, false);
    }
}

void Deliver(UWORD destination, UWORD method, const uint8_t* data, size_t length)
{
    cJVNetMessage message;
    message.mConnectionId = 3;
    message.mSource = 77;
    message.mDestination = destination;
    message.mMethod = method;
    message.AppendDataBufferUBYTES(data, UWORD(std::min<size_t>(length, 1024)));
    gRegistryRouter->AddMessageToMessageBuffer(message);
    nFuzz::DeliverAll();
}

// A net object that takes whatever reaches it.
class cSink : public cNetObject
{
public:
    cSink() : cNetObject("Touch Screen Clients Fuzz Sink", 0) {}
    void EntrypointMessage(cJVNetMessage&) override {}
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, false);
    {
        cSyscallMessagesPollLocker pollLock;
        gSubscriber = new cSink();
        gBusy = new cSystemBusyStatusClient(nullptr);
        gRecall = new cShowRecallActivationClient(nullptr);
        gOrdering = new cProcessingOrderingNetObject("Le Processing Ordering NetObject", nullptr);
        gRotaries = new cTFTSoftRotaryManager(nTouchScreen::Left);
        for (cNetObject* object : std::vector<cNetObject*>{gBusy, gRecall, gOrdering, gRotaries})
        {
            Subscribe(*object);
            gHandles.push_back(object->GetHandle());
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    size_t position = 0;
    while (position + 3 <= size)
    {
        const UWORD destination = gHandles[data[position] % gHandles.size()];
        const UWORD method = UWORD(0x1000 + data[position + 1]);
        const size_t length = std::min<size_t>(data[position + 2], size - position - 3);
        Deliver(destination, method, data + position + 3, length);
        // The busy flags, timers and orders the GUI thread takes over.
        QCoreApplication::processEvents();
        if (gBusy->GetBusyStates().size() > 255)
        {
            Fail("the busy list holds more records than a status message carries");
        }
        position += 3 + length;
    }
    return 0;
}
