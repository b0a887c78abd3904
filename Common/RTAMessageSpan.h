#pragma once

// The checks every RTA record's message form shares: whether a record fits the
// bytes from a position, and room for one to be written there. Plain
// functions, safe on any thread.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/Core/Types.h"

namespace nRTAMessageSpan
{
// Whether size bytes lie from position within the message; traced with the record's name when not.
inline bool Fits(const cJVNetMessage& message, int position, int size, const char* record)
{
    if (position >= 0 && position + size <= int(message.GetLength()))
    {
        return true;
    }
    DEBUG_ERR_TRACE("%s needs %d bytes at %d of a message of %d", record, size, position, int(message.GetLength()));
    return false;
}

// Lengthens the message so that size bytes from position can be written; false past the longest message.
inline bool MakeRoom(cJVNetMessage& message, int position, int size)
{
    const long end = long(position) + size;
    if (position < 0 || end > long(cJVNetMessage::kMaximumLength))
    {
        DEBUG_ERR_TRACE("No room for %d bytes at %d of a message", size, position);
        return false;
    }
    if (end > long(message.GetLength()))
    {
        message.ExtendLength(UWORD(end));
    }
    return true;
}

// Stores a changed value and reports the change.
template <typename tValue>
bool Take(tValue& stored, tValue received)
{
    const bool changed = !(stored == received);
    stored = received;
    return changed;
}
} // namespace nRTAMessageSpan
