// Arbitrary messages to a dynamics unit client, delivered through the registry as its engine
// unit's and the insert intermediates' would be, with the GUI thread's queued work between them.
//
// Input: a sequence of records: a method byte (0x1000 + the byte; bit 7 set sends the low bits as
// a method below the parameters), a length byte n and n bytes of payload; a record cut short by
// the end of the input is sent with what there is.
//
// A type, side chain or insert switch long enough is stored as sent; a shorter one, or any other
// message, leaves what was stored. The sanitizers watch the rest.
#include "Common/TouchScreen/DynamicsUnitClient.h"
#include "JVNet/Core/Convert.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace
{
cDynamicsUnitClient* gClient = nullptr;

void Fail(const char* what)
{
    nFuzz::Fail("TouchScreenDynamicsUnitClientMessagesFuzz", what);
}

// A subscriber of every parameter, so that what the client passes on goes somewhere.
class cSink : public cNetObject
{
public:
    cSink() : cNetObject("Dynamics Unit Client Fuzz Sink", 0) {}
    void EntrypointMessage(cJVNetMessage&) override {}
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    {
        cSyscallMessagesPollLocker pollLock;
        gClient = new cDynamicsUnitClient(3, "Dynamics Unit Client 04", nullptr);
        cSink* const sink = new cSink();
        for (UWORD parameter = 0; parameter < cDynamicsUnitClient::kNumberOfParameters; ++parameter)
        {
            gClient->AddObjectToInformList(kLocalConnection, sink->GetHandle(), UWORD(PARAMETER_BASE + parameter),
                                           UWORD(PARAMETER_BASE + parameter), 0, 0, false);
        }
    }
    // Its links to an engine unit that is not there are given up.
    gClient->SetTargetHostNameAndLink("");
    nFuzz::DeliverUntilQuiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    size_t position = 0;
    while (position + 2 <= size)
    {
        const uint8_t methodByte = data[position];
        const UWORD method = (methodByte & 0x80) != 0 ? UWORD(methodByte & 0x7F) : UWORD(PARAMETER_BASE + methodByte);
        const size_t length = std::min<size_t>(data[position + 1], size - position - 2);
        const uint8_t* const payload = data + position + 2;
        const eDynamicsType typeBefore = gClient->GetDynamicsType();
        const std::array<bool, 16> bandsBefore = gClient->GetSideChainBands();
        const bool insertBefore = gClient->IsInsertIn();

        nFuzz::Send(gClient->GetHandle(), method, payload, length);
        QCoreApplication::processEvents();

        const bool typeSent = method == cDynamicsUnitClient::kTypeMethod && length >= 1;
        if (gClient->GetDynamicsType() != (typeSent ? eDynamicsType(payload[0]) : typeBefore))
        {
            Fail("the type is not the one sent, or moved without one");
        }
        const bool sideChainSent =
            method == cDynamicsUnitClient::kSideChainMethod && length >= cDynamicsUnitClient::kSideChainLength;
        std::array<bool, 16> bands = bandsBefore;
        if (sideChainSent)
        {
            for (size_t band = 0; band < bands.size(); ++band)
            {
                bands[band] = UBYTEToBool(payload[band]);
            }
        }
        if (gClient->GetSideChainBands() != bands)
        {
            Fail("the side-chain bands are not the ones sent, or moved without them");
        }
        const bool insertSent = method == cDynamicsUnitClient::kInsertInMethod && length >= 1;
        if (gClient->IsInsertIn() != (insertSent ? !UBYTEToBool(payload[0]) : insertBefore))
        {
            Fail("the insert switch is not the one sent, or moved without one");
        }
        position += 2 + length;
    }
    return 0;
}
