#pragma once

// "Channel Selector Manager", the owner of the engine's channel selectors, in
// its first shape: it answers to its name with its one parameter (the
// instance number handed to an asking unit) and keeps its inform list, so that
// a unit's link to it is made at once. It hands out no channel selector yet.
// The audio core creates it after its other objects and deletes it before
// them, under the message-poll lock; messages reach it on the syscall thread.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

class cChannelSelectorManager : public cNetObject
{
public:
    static constexpr const char* kName = "Channel Selector Manager";
    static constexpr UWORD kNumberOfParameters = 1;

    cChannelSelectorManager();
    // Unregisters, which tells the subscribers.
    ~cChannelSelectorManager() override;
};
