/*
 * Turns one link description into a command for the system builder, with the unit's object as the
 * source and the client's own parameter as the destination.
 */
#include "TouchScreen/Core/NetObjectLinks.h"

#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>

bool nTouchScreenLinks::QueueLink(const char* unitPrefix, const sLink& link, const char* ownName)
{
    if (gSystemBuilder == nullptr)
    {
        DEBUG_ERR_TRACE("No system builder to link %s", ownName);
        return false;
    }
    sParameterLinkingCommand command;
    // A null prefix counts as empty, leaving the object's name alone as the path.
    const int length = snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s%s",
                                unitPrefix != nullptr ? unitPrefix : "", link.mUnitObject);
    // snprintf returns the length the whole text needs without its terminator, so a length equal
    // to the buffer size is already a cut: 64 characters in 64 bytes would keep 63.
    if (length < 0 || length >= int(sizeof(command.mSourcePath)))
    {
        // A cut path would name some other object.
        DEBUG_ERR_TRACE("Path of %s too long for prefix \"%s\"", link.mUnitObject, unitPrefix);
        return false;
    }
    snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", ownName);
    command.mSourceParameter = link.mUnitParameter;
    command.mDestinationParameter = link.mOwnParameter;
    command.mSync = link.mSendCurrentValue;
    return gSystemBuilder->AddLinkCommandToList(command, link.mBothWays);
}
