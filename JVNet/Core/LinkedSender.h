#pragma once

// Whether a message that a relay manager takes comes from this process or from a sender that one of
// its own links made: the peer of a two-way link or the publisher of a one-way one, as this
// process's system builder noted them. A peer that subscribed itself, or put itself on the delete
// list, is a stranger, whose values a relay must not take or pass on. Syscall thread.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"

namespace nLinkedSender
{
inline bool IsLinkedSender(const cJVNetMessage& message, const cNetObject& object)
{
    return message.mConnectionId == kLocalConnection ||
           object.IsSenderLinked(message.mConnectionId, message.mSource, message.mMethod);
}
} // namespace nLinkedSender
