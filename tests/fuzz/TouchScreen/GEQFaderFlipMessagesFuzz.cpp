// Arbitrary messages to the GEQ fader-flip manager, delivered through the registry as the bank
// switcher manager's and the flip switch's would be, with the GUI thread's queued work and the
// page's presses between them.
//
// Input: a sequence of records: a method byte (0x1000 + the byte, so 0 and 1 reach the manager's
// two parameters and the rest the default entry point; 0xF0 is a press with no channel and 0xF1 a
// cancel instead of a message), a length byte n and n bytes of payload; a record cut short by the
// end of the input is sent with what there is.
//
// A state message of a page from 0 to 3 must leave the manager on that page; any other message
// must leave the page as it was. The sanitizers watch the rest.
#include "TouchScreen/Core/GEQFaderFlipManager.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace
{
cGEQFaderFlipManager* gManager = nullptr;

void Fail(const char* what)
{
    nFuzz::Fail("GEQFaderFlipMessagesFuzz", what);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    gManager = new cGEQFaderFlipManager(cGEQFaderFlipManager::kName, TRELON_HALF, nullptr);
    gRegistryRouter->SyscallPoll();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    gManager->cancelFaderFlip();
    size_t position = 0;
    while (position + 2 <= size)
    {
        const size_t length = std::min<size_t>(data[position + 1], size - position - 2);
        const int before = gManager->state();
        if (data[position] == 0xF0 || data[position] == 0xF1)
        {
            if (data[position] == 0xF0)
            {
                gManager->setGEQChannel(nullptr);
            }
            else
            {
                gManager->cancelFaderFlip();
            }
            position += 2 + length;
            continue;
        }
        const UWORD method = UWORD(0x1000 + data[position]);
        cJVNetMessage message;
        message.mConnectionId = 3;
        message.mSource = 77;
        message.mDestination = gManager->GetHandle();
        message.mMethod = method;
        message.AppendDataBufferUBYTES(data + position + 2, UWORD(length));
        gRegistryRouter->AddMessageToMessageBuffer(message);
        gRegistryRouter->SyscallPoll();
        QCoreApplication::processEvents();
        const bool page = method == cGEQFaderFlipManager::kStateMethod && length >= 1 && data[position + 2] <= 3;
        if (page && gManager->state() != data[position + 2])
        {
            Fail("the page is not the one received");
        }
        if (!page && gManager->state() != before)
        {
            Fail("a message that is not a page changed the page");
        }
        position += 2 + length;
    }
    return 0;
}
