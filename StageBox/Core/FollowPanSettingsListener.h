#pragma once

// Told when the follow-pan settings change, so that the send pans that follow
// are set again. The mixers implement it and register with the engine's
// follow-pan settings when they are built; called on the syscall thread.
#include "JVNet/Core/Types.h"

class cFollowPanSettingsListener
{
public:
    virtual ~cFollowPanSettingsListener() = default;

    virtual void SyncFollowPans(UWORD frames) = 0;
};
