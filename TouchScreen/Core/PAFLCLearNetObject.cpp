/*
 * Sends a key press as a one-byte message to whatever is linked to this object, so a press reaches
 * the channel selector only through the link that Link() queues. The same method number serves as
 * the link's source parameter and as the message's method, and the two must stay equal.
 */
#include "TouchScreen/Core/PAFLCLearNetObject.h"

#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>
#include <string>

cPAFLCLearNetObject::cPAFLCLearNetObject(const char* name) : cNetObject(name, 1, false, false) {}

cPAFLCLearNetObject::~cPAFLCLearNetObject()
{
    // Does nothing after DestroyDriver has unregistered the object. Unlike DestroyDriver it takes
    // no lock of its own.
    if (IsRegistered())
    {
        Unregister();
    }
}

bool cPAFLCLearNetObject::Link(const char* name, bool remove)
{
    if (gSystemBuilder == nullptr)
    {
        DEBUG_ERR_TRACE("No system builder to link %s", GetName());
        return false;
    }
    sParameterLinkingCommand command;
    snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s", GetName());
    const std::string selector = nDiscoveryPrefixes::StageBox() + (name != nullptr ? name : "");
    // Equality is refused too, since the terminating zero needs the last byte.
    if (selector.size() >= sizeof(command.mDestinationPath))
    {
        // A cut path would name some other object.
        DEBUG_ERR_TRACE("Path of %s too long to link %s", selector.c_str(), GetName());
        return false;
    }
    snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", selector.c_str());
    command.mSourceParameter = kClearMethod;
    command.mDestinationParameter = kSelectorClearParameter;
    command.mSync = false;
    // Making and removing a link differ only in this flag, so a removal must be given the same
    // selector name as the link.
    command.mRemove = remove;
    return gSystemBuilder->AddLinkCommandToList(command, false);
}

void cPAFLCLearNetObject::clearPAFL()
{
    cJVNetMessage message(1);
    message.mConnectionId = 0xFFFF;
    message.mDestination = 0xFFFF;
    message.mSource = GetHandle();
    message.mMethod = kClearMethod;
    message.SetDataBufferUBYTE(1, 0);
    // Held until the function returns, and so throughout the hand-over to the linked objects.
    cSyscallMessagesPollLocker pollLock;
    InformOtherObjects(message);
}

void cPAFLCLearNetObject::DestroyDriver()
{
    cSyscallMessagesPollLocker pollLock;
    if (IsRegistered())
    {
        Unregister();
    }
}
