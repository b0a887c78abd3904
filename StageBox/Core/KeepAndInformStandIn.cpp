/*
 * Keeps one slot of raw bytes per parameter in mValues, sized once in the constructor, and shares
 * it between the message path and the subscription path. A value sent to one of these parameters
 * is checked, compared with its slot, stored and then passed on. UpdateNewObject later replays the
 * stored bytes to a newcomer, and methods outside the range go to the base class.
 */
#include "StageBox/Core/KeepAndInformStandIn.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <cstring>

cKeepAndInformStandIn::cKeepAndInformStandIn(const char* name, UWORD numberOfParameters)
    : cNetObject(name, numberOfParameters, false, false), mValues(numberOfParameters)
{
}

cKeepAndInformStandIn::~cKeepAndInformStandIn()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cKeepAndInformStandIn::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod < PARAMETER_BASE || message.mMethod >= PARAMETER_BASE + mValues.size())
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    const UWORD length = message.GetLength();
    // Length 0 has to be refused because mLength 0 marks a parameter that was never sent; a longer
    // value would overrun mBytes.
    if (length == 0 || length > kMaximumValueBytes)
    {
        DEBUG_ERR_TRACE("%s: method 0x%X with %d bytes from handle %d: ignored", GetName(), int(message.mMethod),
                        int(length), int(message.mSource));
        return;
    }
    sValue& value = mValues[message.mMethod - PARAMETER_BASE];
    // A repeated value ends here and is not passed on. The length counts too: one zero byte after
    // two zero bytes is a change.
    if (value.mLength == length && memcmp(value.mBytes.data(), message.GetDataBuffer(), length) == 0)
    {
        return;
    }
    value.mLength = UBYTE(length);
    memcpy(value.mBytes.data(), message.GetDataBuffer(), length);
    InformOtherObjects(message);
}

void cKeepAndInformStandIn::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                            UWORD sourceMethod)
{
    if (sourceMethod < PARAMETER_BASE || sourceMethod >= PARAMETER_BASE + mValues.size())
    {
        return;
    }
    const sValue& value = mValues[sourceMethod - PARAMETER_BASE];
    // Nothing was sent yet, so the newcomer gets no message rather than an empty one.
    if (value.mLength == 0)
    {
        return;
    }
    cJVNetMessage update;
    update.mConnectionId = connectionId;
    update.mDestination = handle;
    update.mSource = GetHandle();
    update.mMethod = destinationMethod;
    update.AppendDataBufferUBYTES(value.mBytes.data(), value.mLength);
    SyscallSendMessage(update);
}

std::vector<UBYTE> cKeepAndInformStandIn::GetValue(UWORD parameter) const
{
    if (parameter >= mValues.size())
    {
        return {};
    }
    const sValue& value = mValues[parameter];
    // Bytes beyond mLength may be left from an earlier, longer value and are not returned.
    return std::vector<UBYTE>(value.mBytes.begin(), value.mBytes.begin() + value.mLength);
}
