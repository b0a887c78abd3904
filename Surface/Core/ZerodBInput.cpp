/*
 * Answers its parameters from a constant table, both when a message arrives and when a new
 * subscriber links. FixedValue decides which methods these are, and the rest go to the base.
 */
#include "Surface/Core/ZerodBInput.h"

#include "Surface/Core/NetObjectAnswers.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"

namespace
{
// A size of 2 sends the whole word; any other size sends the low byte alone.
struct sFixed
{
    UWORD mValue;
    UBYTE mBytes;
};
// Gain, phantom power, the pad's off state, trim, polarity.
constexpr sFixed kFixed[cZerodBInput::kNumberOfParameters] = {
    {cZerodBInput::kGain, 2}, {0, 1}, {1, 1}, {cZerodBInput::kTrim, 2}, {0, 1}};
} // namespace

cZerodBInput::cZerodBInput(const char* name) : cNetObject(name, kNumberOfParameters) {}

cZerodBInput::~cZerodBInput()
{
    Unregister();
}

bool cZerodBInput::FixedValue(UWORD method, cJVNetMessage& message) const
{
    // PARAMETER_BASE + 3 gives index 3, so the answer is the two bytes of kTrim; PARAMETER_BASE +
    // 5 is past the table and refused.
    const UWORD parameter = UWORD(method - PARAMETER_BASE);
    if (method < PARAMETER_BASE || parameter >= kNumberOfParameters)
    {
        return false;
    }
    const sFixed& fixed = kFixed[parameter];
    message.SetLength(fixed.mBytes);
    if (fixed.mBytes == 2)
    {
        message.SetDataBufferUWORD(fixed.mValue, 0);
    }
    else
    {
        message.SetDataBufferUBYTE(UBYTE(fixed.mValue), 0);
    }
    return true;
}

void cZerodBInput::EntrypointMessage(cJVNetMessage& message)
{
    // The received value is not read: a gain message with any content is answered with 0x9400.
    cJVNetMessage fixed;
    if (!FixedValue(message.mMethod, fixed))
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    // From nobody, so the sender hears the fixed value too.
    nNetObjectAnswers::InformAllFromNobody(*this, fixed, message.mMethod);
}

void cZerodBInput::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    cJVNetMessage answer;
    if (!FixedValue(sourceMethod, answer))
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    // Only the new subscriber gets this answer, on its own handle and method.
    nNetObjectAnswers::SendToNewSubscriber(*this, answer, connectionId, handle, destinationMethod);
}
