/*
 * Links the object's three parameters to engine managers on construction and afterwards sends
 * changes as messages through InformOtherObjects. The constructor turns the link table into
 * commands for the system builder, so a new linked parameter needs a row there. The two "all"
 * requests pass from atomic flags through ActionTick to SendAll, while the gain-tracking range is
 * sent straight from its caller.
 */
#include "TouchScreen/Forms/Processing/Preamp/GlobalPreAmpNetObject.h"

#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>
#include <string>

namespace
{
struct sLink
{
    UWORD mSourceParameter;
    const char* mObject;
    UWORD mDestination;
};
constexpr sLink kLinks[] = {
    {cGlobalPreAmpNetObject::kDisableAllParameter, cGlobalPreAmpNetObject::kPreAmpOptionManagerName,
     cGlobalPreAmpNetObject::kManagerDisableAllMethod},
    {cGlobalPreAmpNetObject::kEnableAllParameter, cGlobalPreAmpNetObject::kPreAmpOptionManagerName,
     cGlobalPreAmpNetObject::kManagerEnableAllMethod},
    {cGlobalPreAmpNetObject::kGainTrackingParameter, cGlobalPreAmpNetObject::kGainTrackingManagerName,
     cGlobalPreAmpNetObject::kGainTrackingManagerParameter},
};
} // namespace

cGlobalPreAmpNetObject::cGlobalPreAmpNetObject(const char* name) : cNetObject(name, kNumberOfParameters, true)
{
    // Without a builder the object still exists, but none of its links are made and nothing here
    // tries again later.
    if (gSystemBuilder == nullptr)
    {
        DEBUG_ERR_TRACE("No system builder to link %s", GetName());
        return;
    }
    const std::string prefix = nDiscoveryPrefixes::StageBox();
    for (const sLink& link : kLinks)
    {
        sParameterLinkingCommand command;
        std::snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s", name);
        // The prefix and the object name are joined with nothing between them, so any separator
        // has to come from the prefix. snprintf cuts a path that is too long for the buffer.
        std::snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s%s", prefix.c_str(),
                      link.mObject);
        command.mSourceParameter = link.mSourceParameter;
        command.mDestinationParameter = link.mDestination;
        command.mSync = false;
        command.mRemove = false;
        gSystemBuilder->AddLinkCommandToList(command, false);
    }
}

cGlobalPreAmpNetObject::~cGlobalPreAmpNetObject()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cGlobalPreAmpNetObject::SendAll(UWORD parameter)
{
    cJVNetMessage message(1);
    // The data is the byte 1 at offset 0 for both requests; only the parameter number in mMethod
    // tells them apart.
    message.SetDataBufferUBYTE(1, 0);
    message.mConnectionId = 0xFFFF;
    message.mDestination = 0xFFFF;
    message.mSource = GetHandle();
    message.mMethod = parameter;
    InformOtherObjects(message);
}

void cGlobalPreAmpNetObject::ActionTick()
{
    // Taken and cleared in one step: a request raised meanwhile waits for the next tick.
    if (mDisableAllPending.exchange(false))
    {
        SendAll(kDisableAllParameter);
    }
    if (mEnableAllPending.exchange(false))
    {
        SendAll(kEnableAllParameter);
    }
}

void cGlobalPreAmpNetObject::SetInputGainTrackingRange(UBYTE first, UBYTE last, bool on)
{
    cJVNetMessage message(4);
    message.SetDataBufferUBYTE(1, 0);
    message.SetDataBufferUBYTE(first, 1);
    message.SetDataBufferUBYTE(last, 2);
    // Four bytes go out: for inputs 3 to 10 they are 1, 3, 10 and the converted flag.
    message.SetDataBufferUBYTE(BoolToUBYTE(on), 3);
    message.mConnectionId = 0xFFFF;
    message.mDestination = 0xFFFF;
    message.mSource = GetHandle();
    message.mMethod = kGainTrackingParameter;
    InformOtherObjects(message);
}
