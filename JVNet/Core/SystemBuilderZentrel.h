#pragma once

// The system builder of this program: busy for the busy-status node exactly
// while it works through link commands. The application creates it after
// gSystemBusyStatusNode and installs it with SetSystemBuilder; busy changes
// come on whichever thread adds or completes a command.
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/SystemBusyTrigger.h"

class cConnectionTerminatedBehaviourDelegate;

class cSystemBuilderZentrel : public cSystemBuilder, public cSystemBusyTrigger
{
public:
    static constexpr UWORD kCacheSize = 40;

    explicit cSystemBuilderZentrel(cConnectionTerminatedBehaviourDelegate* delegate);
    ~cSystemBuilderZentrel() override;

    void EnterBusy() override;
    void ExitBusy() override;

private:
    void FollowBuilderBusy();
};
