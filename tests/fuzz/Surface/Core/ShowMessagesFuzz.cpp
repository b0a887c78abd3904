// Arbitrary bytes as the messages that carry show keys and busy statuses.
//
// Input: byte 0 picks the reader (even: a show key or rename form, odd: a
// message to the busy-status manager, whose method is byte 1 and whose
// connection is byte 2); the rest is the message's data.
//
// A key read from a message, written again and read back, is the same key; a
// new name travels the same way. Whatever the busy-status manager is sent,
// the status it builds and publishes is 2 bytes and a triple for each listed connection,
// never more than its table holds. A difference aborts.
#include "Common/SystemBusyStatusManager.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "Surface/Core/ShowManagement/ShowKey.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{
void Fail(const char* what)
{
    nFuzz::Fail("ShowMessagesFuzz", what);
}

class cStatusWatcher : public cNetObject
{
public:
    cStatusWatcher() : cNetObject("Busy Status Watcher", 0) {}
    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod != 0x1000)
        {
            return;
        }
        const int length = message.GetLength();
        const int listed = length >= 1 ? message.GetDataBufferUBYTE(0) : -1;
        if (length < 2 || length != 2 + 3 * listed || listed > cSystemBusyStatusManager::kNumberOfConnections)
        {
            Fail("a busy status of the wrong shape");
        }
    }
};

cSystemBusyStatusManager* gBusy = nullptr;
cStatusWatcher* gWatcher = nullptr;

void ReadKey(const uint8_t* data, size_t size)
{
    cJVNetMessage message;
    message.SetLength(UWORD(std::min<size_t>(size, sShowKey::kRenameMessageLength)));
    if (message.GetLength() > 0)
    {
        std::memcpy(message.GetDataBuffer(), data, message.GetLength());
    }
    sShowKey key;
    key.GetShowKeyFromMessage(message, 0);
    sShowKey renamed = key;
    renamed.GetNewNameFromMessage(message);
    // A field is read no further than its own bytes, whatever follows it.
    if (key.mName.size() > 16 || renamed.mName.size() > 16 || key.mDate.size() > 20)
    {
        Fail("a text read past its field");
    }
    cJVNetMessage again;
    key.PutShowKeyInMessage(again, 260, renamed.mName);
    const UBYTE* written = again.GetDataBuffer();
    if (again.GetLength() != sShowKey::kRenameMessageLength || std::memchr(written, 0, 17) == nullptr ||
        std::memchr(written + 20, 0, 21) == nullptr || std::memchr(written + 42, 0, 17) == nullptr)
    {
        Fail("a written field lost its end");
    }
    sShowKey back;
    back.GetShowKeyFromMessage(again, 0);
    if (back.mLocation != key.mLocation || back.mSize != key.mSize)
    {
        Fail("a key's location or size changed on its way");
    }
}

void SendToBusy(const uint8_t* data, size_t size)
{
    if (size < 2)
    {
        return;
    }
    // A status sent to it (0x1001) is passed on as it came: not one it built, so not sent here.
    static const UWORD kMethods[] = {0x1000, 0x1002, M_OBJECT_REMOVE_FROM_INFORM_LIST, 0x1003};
    cJVNetMessage message;
    message.mMethod = kMethods[data[0] % 4];
    message.mConnectionId = UWORD(data[1] % 3 == 0 ? data[1] : data[1] % 71);
    message.mSource = 5;
    message.mDestination = gBusy->GetHandle();
    message.SetLength(UWORD(std::min<size_t>(size - 2, 64)));
    if (message.GetLength() > 0)
    {
        std::memcpy(message.GetDataBuffer(), data + 2, message.GetLength());
    }
    gBusy->EntrypointMessage(message);
    gRegistryRouter->SyscallPoll();
    gBusy->ActionTick();
    gRegistryRouter->SyscallPoll();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    nFuzz::StartRegistry(false);
    gBusy = new cSystemBusyStatusManager();
    gWatcher = new cStatusWatcher();
    gRegistryRouter->SyscallPoll();
    gBusy->AddObjectToInformList(0, gWatcher->GetHandle(), 0x1000, 0x1001, 0, 0, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
    {
        return 0;
    }
    if (data[0] % 2 == 0)
    {
        ReadKey(data + 1, size - 1);
    }
    else
    {
        SendToBusy(data + 1, size - 1);
    }
    return 0;
}
