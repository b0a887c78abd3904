// Arbitrary messages to the mix-spill listener, delivered through the registry
// as the surface bank switcher manager's would be, with the GUI thread's
// queued work between them.
//
// Input: a sequence of records: a connection byte (odd: the local connection,
// even: a connection no link listed), a method byte (0x1000 + the byte, so
// some go to the listener's three parameters and the rest to the default
// entry point), a length byte n and n bytes of payload; a record cut short by
// the end of the input is sent with what there is.
//
// A full local spill-channel message must leave the holder with the channel of
// the received key (none for strip type 0) and a full local spill-active one
// with the received state; a foreign one must change neither. The sanitizers
// watch the rest.
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIMixSpillListener.h"
#include "JVNet/Core/Convert.h"
#include "tests/Common/TouchScreen/UIManagers/HolderPhases.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace
{
cUIMixSpillListener* gListener = nullptr;

void Fail(const char* what)
{
    nFuzz::Fail("MixSpillListenerFuzz", what);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    cUIManagerHolder::CreateInstance();
    // The channels alone, as the holder's property write gives them; kept to the process's end.
    static nHolderPhases::cGivenChannelManager* const channels = new nHolderPhases::cGivenChannelManager();
    (void)channels;
    gListener = new cUIMixSpillListener(cUIManagerHolder::Instance());
    gRegistryRouter->SyscallPoll();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cChannelManager* const channels = holder->GetChannelManager();
    size_t position = 0;
    while (position + 3 <= size)
    {
        const bool local = (data[position] & 1) != 0;
        const UWORD method = UWORD(0x1000 + data[position + 1]);
        const size_t length = std::min<size_t>(data[position + 2], size - position - 3);
        const uint8_t* const payload = data + position + 3;
        cChannel* const spillBefore = holder->GetCurrentSpill();
        const bool activeBefore = holder->IsSpillActive();
        cJVNetMessage message;
        message.mConnectionId = local ? kLocalConnection : 3;
        message.mSource = 77;
        message.mDestination = gListener->GetHandle();
        message.mMethod = method;
        message.AppendDataBufferUBYTES(payload, UWORD(length));
        gRegistryRouter->AddMessageToMessageBuffer(message);
        gRegistryRouter->SyscallPoll();
        QCoreApplication::processEvents();
        if (!local && (holder->GetCurrentSpill() != spillBefore || holder->IsSpillActive() != activeBefore))
        {
            Fail("a value from a connection no link listed reached the holder");
        }
        if (local && method == cUIMixSpillListener::SPILL_CHANNEL_PARAMETER && length >= 2)
        {
            const UBYTE type = payload[0];
            cChannel* const expected =
                type == 0 || channels == nullptr ? nullptr : channels->GetChannel(eChannelStripType(type), payload[1]);
            if (holder->GetCurrentSpill() != expected)
            {
                Fail("the spill channel is not the one received");
            }
        }
        if (local && method == cUIMixSpillListener::SPILL_ACTIVE_PARAMETER && length >= 1 &&
            holder->IsSpillActive() != UBYTEToBool(payload[0]))
        {
            Fail("the spill state is not the one received");
        }
        position += 3 + length;
    }
    return 0;
}
