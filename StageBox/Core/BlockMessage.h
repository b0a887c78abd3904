#pragma once

// The addressing every processing block writes at the head of what it sends: a reply or an
// update to one peer, or an inform to whoever is linked. Free functions; any thread.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Types.h"

namespace nBlockMessage
{
// An empty message from source to destination on connectionId, carrying method.
cJVNetMessage Addressed(UWORD connectionId, UWORD destination, UWORD source, UWORD method);
// An empty inform from source carrying method, for InformOtherObjects to address.
cJVNetMessage Inform(UWORD source, UWORD method);
} // namespace nBlockMessage
