// Arbitrary bytes as a message to the touch screen's port-B socket-type client
// and to its network connection counter: the first byte picks the receiver
// and the method, the rest is the payload. A socket type and the count hold
// the byte they were sent once the loop has run; a message without its byte
// changes nothing.
#include "Common/TouchScreen/UIManagers/NetworkConnectionCounter.h"
#include "Common/TouchScreen/UIManagers/PortBSocketTypeClient.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

namespace
{
constexpr const char* kTarget = "TouchScreenHardwareCountsMessagesFuzz";
cPortBSocketTypeClient* gTypes = nullptr;
cNetworkConnectionCounter* gCounter = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    cSyscallMessagesPollLocker pollLock;
    gTypes = new cPortBSocketTypeClient("TouchScreen Port B Plus Socket Type, 01", 0);
    gCounter = new cNetworkConnectionCounter(nullptr, "Pendrix UI Unit Name Manager", nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 0xFFFF)
    {
        return 0;
    }
    const bool counter = data[0] >= 0xF0;
    cNetObject* const object = counter ? static_cast<cNetObject*>(gCounter) : gTypes;
    cJVNetMessage message;
    message.mConnectionId = kLocalConnection;
    message.mDestination = object->GetHandle();
    message.mSource = kNoHandle;
    message.mMethod = counter ? UWORD(PARAMETER_BASE + (data[0] & 1)) : UWORD(PARAMETER_BASE + data[0]);
    message.AppendDataBufferUBYTES(data + 1, UWORD(size - 1));
    const UBYTE channel = UBYTE(data[0] & 0x7F);
    const UBYTE typeBefore = gTypes->GetInputSocketType(channel);
    const UBYTE countBefore = gCounter->GetNumberOfConnections();
    {
        cSyscallMessagesPollLocker pollLock;
        object->EntrypointMessage(message);
    }
    nFuzz::DeliverAll();
    QCoreApplication::processEvents();
    const bool carried = size > 1 && (counter ? message.mMethod == PARAMETER_BASE : data[0] < 0x80);
    if (counter)
    {
        if (gCounter->GetNumberOfConnections() != (carried ? data[1] : countBefore))
        {
            nFuzz::Fail(kTarget, "the count does not hold what it was sent");
        }
    }
    else if (gTypes->GetInputSocketType(channel) != (carried ? data[1] : typeBefore))
    {
        nFuzz::Fail(kTarget, "a socket type does not hold what it was sent");
    }
    return 0;
}
