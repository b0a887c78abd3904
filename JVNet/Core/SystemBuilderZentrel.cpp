/*
 * Couples a link-command builder to the busy-status node by copying the base builder's busy state
 * into the trigger flag after it enters or leaves busy.
 */
#include "JVNet/Core/SystemBuilderZentrel.h"

namespace
{
constexpr const char* kBuilderName = "Zentrel System Builder";
} // namespace

cSystemBuilderZentrel::cSystemBuilderZentrel(cConnectionTerminatedBehaviourDelegate* delegate)
    : cSystemBuilder(kBuilderName, 0, kCacheSize, cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT,
                     delegate),
      cSystemBusyTrigger(kBuilderName)
{
}

cSystemBuilderZentrel::~cSystemBuilderZentrel()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cSystemBuilderZentrel::EnterBusy()
{
    // The base class goes first, because FollowBuilderBusy reads IsBusy and would otherwise copy
    // the state from before the change.
    cSystemBuilder::EnterBusy();
    FollowBuilderBusy();
}

void cSystemBuilderZentrel::ExitBusy()
{
    cSystemBuilder::ExitBusy();
    FollowBuilderBusy();
}

void cSystemBuilderZentrel::FollowBuilderBusy()
{
    // The trigger recounts only when its flag changes.
    SetTriggerIsBusy(IsBusy());
}
