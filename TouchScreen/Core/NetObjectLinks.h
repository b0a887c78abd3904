#pragma once

// Queues one parameter link of a touch-screen client on the system builder:
// from the unit's object (prefix + name) to the client's own parameter. False,
// with a trace, when no builder runs or the prefixed name does not fit. GUI
// thread; the builder carries the link out later on the syscall thread.
#include "JVNet/Core/Types.h"

namespace nTouchScreenLinks
{
struct sLink
{
    const char* mUnitObject;
    UWORD mUnitParameter;
    UWORD mOwnParameter;
    bool mBothWays;
    bool mSendCurrentValue;
};

bool QueueLink(const char* unitPrefix, const sLink& link, const char* ownName);
} // namespace nTouchScreenLinks
