// Arbitrary messages to the touch screen's east soft-control mirror, delivered through the registry
// as the surface's soft-rotary manager's would be, with the mirror's ticks between them.
//
// Input: a sequence of records: a method byte (0x1000 + the byte, so 0 to 4 reach the mirror's five
// parameters and the rest the default entry point; 0xF0 is a tick and 0xF1 an edit of a slot from
// the page, the slot being the record's first payload byte, instead of a message), a length byte n
// and n bytes of payload; a record cut short by the end of the input is sent with what there is.
//
// A blocks message of 48 bytes or more must leave the six slots as its first 48 bytes say; a
// shorter one, or any other message, must leave them as they were. The sanitizers watch the rest.
#include "TouchScreen/Core/EastSoftRotaryControlNetObject.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace
{
typedef cEastSoftRotaryControlNetObject tSoftControls;
tSoftControls* gSoftControls = nullptr;

void Fail(const char* what)
{
    nFuzz::Fail("EastSoftControlMessagesFuzz", what);
}

std::array<sSoftControlBlock, nSoftRotary::kNumberOfRotaries> Slots()
{
    std::array<sSoftControlBlock, nSoftRotary::kNumberOfRotaries> shown;
    for (int slot = 0; slot < nSoftRotary::kNumberOfRotaries; ++slot)
    {
        shown[size_t(slot)] = gSoftControls->GetSoftControl(slot);
    }
    return shown;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    {
        cSyscallMessagesPollLocker pollLock;
        gSoftControls = new tSoftControls(nullptr);
    }
    gRegistryRouter->SyscallPoll();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    size_t position = 0;
    while (position + 2 <= size)
    {
        const size_t length = std::min<size_t>(data[position + 1], size - position - 2);
        const auto before = Slots();
        if (data[position] == 0xF0)
        {
            gRegistryRouter->RegistryTick();
            gRegistryRouter->SyscallPoll();
            if (gSoftControls->IsSendPending())
            {
                Fail("a tick left the edits unsent");
            }
            position += 2 + length;
            continue;
        }
        if (data[position] == 0xF1)
        {
            // Any slot: those outside the six are refused.
            const int slot = length >= 1 ? int(SBYTE(data[position + 2])) : 0;
            sSoftControlBlock block;
            block.mColour = eRGBLEDColours(length >= 2 ? data[position + 3] % 8 : 0);
            gSoftControls->SetSoftControl(slot, block);
            const bool valid = slot >= 0 && slot < nSoftRotary::kNumberOfRotaries;
            if (valid && !(gSoftControls->GetSoftControl(slot) == block))
            {
                Fail("an edit was not kept");
            }
            if (!valid && Slots() != before)
            {
                Fail("an edit of no slot changed a slot");
            }
            position += 2 + length;
            continue;
        }
        const UWORD method = UWORD(0x1000 + data[position]);
        cJVNetMessage message;
        message.mConnectionId = 3;
        message.mSource = 77;
        message.mDestination = gSoftControls->GetHandle();
        message.mMethod = method;
        message.AppendDataBufferUBYTES(data + position + 2, UWORD(length));
        gRegistryRouter->AddMessageToMessageBuffer(message);
        gRegistryRouter->SyscallPoll();
        QCoreApplication::processEvents();
        const bool blocks = method == tSoftControls::kBlocksMethod;
        if (blocks && length >= nSoftRotary::kBlocksMessageLength)
        {
            UWORD at = 0;
            for (int slot = 0; slot < nSoftRotary::kNumberOfRotaries; ++slot)
            {
                if (!(gSoftControls->GetSoftControl(slot) == UnpackSoftControlBlock(message, at)))
                {
                    Fail("a slot is not the one received");
                }
            }
        }
        else if (Slots() != before)
        {
            Fail("a message that is no whole set of blocks changed a slot");
        }
        position += 2 + length;
    }
    return 0;
}
