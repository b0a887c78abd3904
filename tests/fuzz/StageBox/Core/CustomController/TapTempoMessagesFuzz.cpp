// Arbitrary messages into the custom controllers' tap tempo interface, one after another, as runners,
// the metering repeater and the FX managers send them.
//
// Input: a sequence of records, each a method (two bytes, high first), a payload length n (one byte)
// and n payload bytes; a record cut short by the end of the input is sent with what there is.
//
// A listener hears every parameter of the interface. After every message: a tap it hears is one word
// and came from a unit's tap of a full word, a lamp it hears is the one byte 0xFF, and each unit's
// program is the last full program word sent for it. A difference aborts.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/RegistryRouter.h"
#include "StageBox/Core/CustomController/TapTempoInterface.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <array>
#include <cstddef>
#include <cstdint>

using CustomController::cTapTempoInterface;

namespace
{
void Fail(const char* what)
{
    nFuzz::Fail("TapTempoMessagesFuzz", what);
}

constexpr UWORD kFirst = cTapTempoInterface::P_LEFT_TAP;
constexpr UWORD kLast = UWORD(cTapTempoInterface::P_PROGRAM_TYPE + cTapTempoInterface::kNumberOfFXUnits - 1);

class cListener : public cNetObject
{
public:
    cListener() : cNetObject("Fuzz Tap Listener", 0, false, false) {}
    ~cListener() override { Unregister(); }
    void EntrypointMessage(cJVNetMessage& message) override
    {
        const UWORD method = message.mMethod;
        if (method >= cTapTempoInterface::P_LEFT_TAP && method < cTapTempoInterface::P_GLOBAL_TAP)
        {
            if (message.GetLength() != 2)
            {
                Fail("a tap that is not one word");
            }
            ++mTaps;
        }
        else if (method > cTapTempoInterface::P_GLOBAL_TAP && method <= cTapTempoInterface::P_GLOBAL_TAP_METER)
        {
            if (message.GetLength() != 1 || message.GetDataBufferUBYTE(0) != cTapTempoInterface::kLit)
            {
                Fail("a lamp that is not the one byte 0xFF");
            }
        }
    }
    int mTaps = 0;
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    nFuzz::StartRegistry(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cTapTempoInterface taps("Fuzz Tap Tempo Interface", nullptr);
    cListener listener;
    gRegistryRouter->SyscallPoll();
    for (UWORD method = kFirst; method <= kLast; ++method)
    {
        taps.AddObjectToInformList(kLocalConnection, listener.GetHandle(), method, method, 0, 0, false);
    }
    std::array<eJVFXProgramType, cTapTempoInterface::kNumberOfFXUnits> programs{};

    nFuzz::ForEachRecord<3>(
        data, size, 0, [&](const uint8_t* header, const uint8_t* payload, size_t length) {
            const UWORD method = UWORD(header[0] << 8 | header[1]);
            const int tapsBefore = listener.mTaps;
            nFuzz::Deliver(taps.GetHandle(), kNoHandle, method, payload, length);
            nFuzz::DeliverAll();
            if (method >= cTapTempoInterface::P_PROGRAM_TYPE && method <= kLast && length >= 2)
            {
                programs[size_t(method - cTapTempoInterface::P_PROGRAM_TYPE)] =
                    eJVFXProgramType(UWORD(payload[0] << 8 | payload[1]));
            }
            for (UBYTE unit = 0; unit < cTapTempoInterface::kNumberOfFXUnits; ++unit)
            {
                if (taps.GetFXProgramType(unit) != programs[unit])
                {
                    Fail("a unit's program is not the last one sent");
                }
            }
            if (listener.mTaps != tapsBefore)
            {
                // Only a tap of a unit with its word passes a tap on.
                if (method >= cTapTempoInterface::P_GLOBAL_TAP || length < 2)
                {
                    Fail("a tap passed on for a message that was not a full tap");
                }
            }
        });
    return 0;
}
