// Arbitrary messages to the virtual sound-check range mirror, delivered through the registry as the
// channel mapper's (or any peer's) would be, with the GUI thread's queued work between them.
//
// Input: a sequence of records: a method byte (0x1000 + the byte, so most go to the range's two
// parameters and the rest to the default entry point), a length byte n and n bytes of payload; a
// record cut short by the end of the input is sent with what there is.
//
// A start or end message of two bytes or more sets that bound to its first word (the start as the
// word less one); a shorter one leaves the range as it was. The sanitizers watch the rest.
#include "JVNet/Core/Message.h"
#include "TouchScreen/Forms/Routing/VirtualSoundCheckRangeNetObject.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace
{
cVirtualSoundCheckRangeNetObject* gRange = nullptr;

void Fail(const char* what)
{
    nFuzz::Fail("VirtualSoundCheckRangeFuzz", what);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, false);
    cSyscallMessagesPollLocker pollLock;
    gRange = new cVirtualSoundCheckRangeNetObject(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    size_t position = 0;
    while (position + 2 <= size)
    {
        const UWORD method = UWORD(0x1000 + data[position]);
        const size_t length = std::min<size_t>(data[position + 1], size - position - 2);
        const int firstBefore = gRange->GetFirst();
        const int endBefore = gRange->GetEnd();
        cJVNetMessage message;
        message.mConnectionId = 3;
        message.mSource = 77;
        message.mDestination = gRange->GetHandle();
        message.mMethod = method;
        message.AppendDataBufferUBYTES(data + position + 2, UWORD(length));
        gRegistryRouter->AddMessageToMessageBuffer(message);
        gRegistryRouter->SyscallPoll();
        QCoreApplication::processEvents();
        const bool whole = length >= 2;
        const int word = whole ? (int(data[position + 2]) << 8 | data[position + 3]) : 0;
        if (method == cVirtualSoundCheckRangeNetObject::kStartMethod)
        {
            if (gRange->GetFirst() != (whole ? word - 1 : firstBefore) || gRange->GetEnd() != endBefore)
            {
                Fail("a start message set something other than the first channel");
            }
        }
        else if (method == cVirtualSoundCheckRangeNetObject::kEndMethod)
        {
            if (gRange->GetEnd() != (whole ? word : endBefore) || gRange->GetFirst() != firstBefore)
            {
                Fail("an end message set something other than the end");
            }
        }
        else if (gRange->GetFirst() != firstBefore || gRange->GetEnd() != endBefore)
        {
            Fail("a message of another method changed the range");
        }
        position += 2 + length;
    }
    return 0;
}
