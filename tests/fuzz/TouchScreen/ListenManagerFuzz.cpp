// Arbitrary messages to the touch screen's listen manager, delivered through
// the registry as the engine's monitor manager's and the surface's would be,
// with the GUI thread's queued work between them.
//
// Input: a sequence of records: a connection byte (odd: the local connection,
// even: a connection no link listed), a method byte (0x1000 + the byte, so
// some go to the five parameters and the rest to the default entry point), a
// length byte n and n bytes of payload; a record cut short by the end of the
// input is sent with what there is.
//
// A foreign source must change nothing; a local full source of bus 0 with
// the surface on bus 0 must become the current point. The sanitizers watch
// the rest.
#include "Common/TouchScreen/UIManagers/UIListenManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "tests/Common/TouchScreen/UIManagers/HolderPhases.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace
{
cUIListenManager* gManager = nullptr;

void Fail(const char* what)
{
    nFuzz::Fail("ListenManagerFuzz", what);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    cUIManagerHolder::CreateInstance();
    // The channels alone, as the holder's property write gives them; kept to the process's end.
    static nHolderPhases::cGivenChannelManager* const channels = new nHolderPhases::cGivenChannelManager();
    (void)channels;
    gManager = new cUIListenManager(cUIListenManager::kName, cUIManagerHolder::Instance());
    gRegistryRouter->SyscallPoll();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    size_t position = 0;
    while (position + 3 <= size)
    {
        const bool local = (data[position] & 1) != 0;
        const UWORD method = UWORD(0x1000 + data[position + 1]);
        const size_t length = std::min<size_t>(data[position + 2], size - position - 3);
        const uint8_t* const payload = data + position + 3;
        const cUIListenManager::sSource before = gManager->GetBus(0);
        cJVNetMessage message;
        message.mConnectionId = local ? kLocalConnection : 3;
        message.mSource = 77;
        message.mDestination = gManager->GetHandle();
        message.mMethod = method;
        message.AppendDataBufferUBYTES(payload, UWORD(length));
        gRegistryRouter->AddMessageToMessageBuffer(message);
        // Two rounds: a clear request's own source message comes back to the manager in the second.
        for (int round = 0; round < 2; ++round)
        {
            gRegistryRouter->SyscallPoll();
            QCoreApplication::processEvents();
        }
        if (method == cUIListenManager::PAFL_BUS_0_SOURCE_PARAMETER)
        {
            const cUIListenManager::sSource after = gManager->GetBus(0);
            cUIListenManager::sSource read;
            if (!local && (after.mPoint != before.mPoint || after.mFirst != before.mFirst))
            {
                Fail("a source from a connection no link listed was stored");
            }
            if (local && cUIListenManager::ReadSource(message, read) && after.mPoint != read.mPoint)
            {
                Fail("a full local source was not stored");
            }
        }
        position += 3 + length;
    }
    return 0;
}
