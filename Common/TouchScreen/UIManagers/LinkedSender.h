#pragma once

// Whether a message that a relay manager takes comes from this process or from a peer that one of
// its links listed: a two-way link lists the peer on the parameter, a one-way link makes the peer a
// publisher, on the delete list. Anything else is a stranger's, which a relay must not pass on.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

namespace nLinkedSender
{
// lists: the object's inform lists, one per parameter, numberOfParameters of them.
template <class tLists>
bool IsLinkedSender(const cJVNetMessage& message, const tLists& lists, UWORD numberOfParameters,
                    const cNetObject& object)
{
    if (message.mConnectionId == kLocalConnection)
    {
        return true;
    }
    const UWORD parameter = UWORD(message.mMethod - PARAMETER_BASE);
    if (parameter < numberOfParameters)
    {
        for (const auto& entry : lists[parameter])
        {
            if (entry.mConnectionId == message.mConnectionId && entry.mHandle == message.mSource)
            {
                return true;
            }
        }
    }
    return object.GetDeleteListRefCount(message.mConnectionId, message.mSource) != 0;
}
} // namespace nLinkedSender
