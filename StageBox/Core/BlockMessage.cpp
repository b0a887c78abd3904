/*
 * Builds empty messages with their four header fields set; Inform goes through Addressed, passing
 * kNoConnection and kNoHandle because no single peer is meant.
 */
#include "StageBox/Core/BlockMessage.h"

#include "JVNet/Core/MethodNumbers.h"

namespace nBlockMessage
{
cJVNetMessage Addressed(UWORD connectionId, UWORD destination, UWORD source, UWORD method)
{
    cJVNetMessage message;
    message.mConnectionId = connectionId;
    message.mDestination = destination;
    message.mSource = source;
    message.mMethod = method;
    return message;
}

cJVNetMessage Inform(UWORD source, UWORD method)
{
    return Addressed(kNoConnection, kNoHandle, source, method);
}
} // namespace nBlockMessage
