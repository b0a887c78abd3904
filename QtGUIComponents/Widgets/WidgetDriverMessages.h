#pragma once

// What the EQ graph's drivers share when they read and send: the check that a
// message carries the bytes its parameter needs (a short one is traced and
// dropped), and the sends of one parameter to its subscribers through the
// driver's reused message. Syscall thread, as the drivers run.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"

namespace nWidgetDriverMessages
{
// Whether the message holds needed bytes; traces the driver, method and length when not.
bool HasLength(const char* driver, const cJVNetMessage& message, UWORD needed);
// Fills message for the parameter, from no connection to every subscriber, and informs them.
void SendUWORD(cNetObject& object, cJVNetMessage& message, UWORD method, UWORD value);
void SendUBYTE(cNetObject& object, cJVNetMessage& message, UWORD method, UBYTE value);
void SendTwoUWORDs(cNetObject& object, cJVNetMessage& message, UWORD method, UWORD first, UWORD second);
} // namespace nWidgetDriverMessages
