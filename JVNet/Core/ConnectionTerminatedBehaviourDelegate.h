#pragma once

// Lets the application decide, connection by connection, what the system
// builder does with its pending links when a network connection ends. Asked
// on the thread that reports the connection's end, with the message-poll lock
// held; the application owns the delegate and keeps it alive while the
// builder exists.
#include "JVNet/Core/Types.h"

class cConnectionTerminatedBehaviourDelegate
{
public:
    // A fixed underlying type, so that any other value (which leaves the
    // pending links alone) is a valid value of the enum.
    enum eConnectionTerminatedBehaviour : UWORD
    {
        // Give up the command being worked on when it involves the ended unit.
        GIVE_UP_LINKS_TO_ENDED_UNIT = 0,
        // Discard every pending command.
        ABORT_ALL_PENDING_LINKS = 1,
    };

    virtual ~cConnectionTerminatedBehaviourDelegate() = default;

    virtual eConnectionTerminatedBehaviour GetConnectionTerminatedBehaviour(UWORD connectionId, bool flag) = 0;
};
