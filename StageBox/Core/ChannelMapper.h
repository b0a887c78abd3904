#pragma once

// The engine's patch bay, "Channel Mapper", in its first shape: it answers to
// its name with its 281 parameters and keeps their inform lists, so that the
// units that link to its talkback and signal-generator assignments find it at
// once. It patches nothing yet and sends no values. The audio core creates and
// deletes it under the message-poll lock; messages reach it on the syscall
// thread.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

class cChannelMapper : public cNetObject
{
public:
    static constexpr const char* kName = "Channel Mapper";
    static constexpr UWORD kNumberOfParameters = 281;

    cChannelMapper();
    // Unregisters, which tells the subscribers.
    ~cChannelMapper() override;
};
