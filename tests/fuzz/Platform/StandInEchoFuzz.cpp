// Arbitrary messages to the stand-in's echo, delivered through the registry from a local object.
//
// Input: a sequence of records: a method byte (0x0FC0 + the byte, so some are parameters and the
// rest go to the default entry point), a length byte n and n bytes of payload; a record cut short
// by the end of the input is sent with what there is.
//
// A parameter must come back to its sender once, method and data unchanged, and nothing else may
// come back as a parameter; the sanitizers watch the rest.
#include "Platform/ConsoleStandIn/StandInEcho.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
// Keeps the parameters that come back; the rest goes to the default entry point.
class cSender : public cNetObject
{
public:
    cSender() : cNetObject("Stand-in Echo Fuzz Sender", 0) {}
    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod < PARAMETER_BASE)
        {
            cNetObject::EntrypointMessage(message);
            return;
        }
        mBack.push_back(message);
    }
    std::vector<cJVNetMessage> mBack;
};

cStandInEcho* gEcho = nullptr;
cSender* gSender = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, false);
    gEcho = new cStandInEcho();
    gSender = new cSender();
    nFuzz::DeliverAll();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    size_t position = 0;
    while (position + 2 <= size)
    {
        const UWORD method = UWORD(0x0FC0 + data[position]);
        const size_t length = std::min<size_t>(data[position + 1], size - position - 2);
        cJVNetMessage message;
        message.mConnectionId = kLocalConnection;
        message.mSource = gSender->GetHandle();
        message.mDestination = gEcho->GetHandle();
        message.mMethod = method;
        message.AppendDataBufferUBYTES(data + position + 2, UWORD(length));
        gSender->mBack.clear();
        gRegistryRouter->AddMessageToMessageBuffer(message);
        nFuzz::DeliverAll();
        const size_t expected = method >= PARAMETER_BASE ? 1 : 0;
        if (gSender->mBack.size() != expected)
        {
            nFuzz::Fail("StandInEchoFuzz", "a parameter did not come back once, or something else did");
        }
        if (expected == 1)
        {
            const cJVNetMessage& back = gSender->mBack.front();
            if (back.mMethod != method || back.mSource != gEcho->GetHandle() || back.GetLength() != length ||
                !std::equal(data + position + 2, data + position + 2 + length, back.GetDataBuffer()))
            {
                nFuzz::Fail("StandInEchoFuzz", "the parameter came back changed");
            }
        }
        position += 2 + length;
    }
    return 0;
}
