/*
 * Holds a driver's audio object and offers two static helpers, one that queues parameter links and
 * one that checks message lengths. The object must be destroyed before the base destructor runs,
 * which only tests the pointer. Link requests are checked first, then copied into a command and
 * passed to the global system builder. Refusals by either helper are traced and returned as false,
 * so the caller decides what follows.
 */
#include "JVNet/Core/AudioDriver.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"

#include <cstring>

cAudioDriver::~cAudioDriver()
{
    if (mAudioObject != nullptr)
    {
        // Only reported: the object may still be registered, and how it goes is its owner's business.
        DEBUG_ERR_TRACE("ERROR - The audio object should have been destroyed by now");
    }
}

void cAudioDriver::DestroyAudioObject()
{
    // Deleting null does nothing, and clearing the pointer makes a second call harmless and
    // satisfies the destructor's test.
    delete mAudioObject;
    mAudioObject = nullptr;
}

bool cAudioDriver::QueueLinkCommand(const char* sourcePath, UWORD sourceParameter, const char* destinationPath,
                                    UWORD destinationParameter, bool remove, bool sync, bool bothWays)
{
    const auto fits = [](const char* path) {
        // The scan stops at kPathLength, so a path of that length or more is refused and one place
        // stays for the terminator. The strcpy calls below rely on this check.
        return path != nullptr && path[0] != '\0' &&
               strnlen(path, sParameterLinkingCommand::kPathLength) < size_t(sParameterLinkingCommand::kPathLength);
    };
    if (!fits(sourcePath) || !fits(destinationPath))
    {
        // A cut path would link some other object.
        DEBUG_ERR_TRACE("Link refused: paths must be 1 to %d characters (source \"%.*s\", destination \"%.*s\")",
                        sParameterLinkingCommand::kPathLength - 1, sParameterLinkingCommand::kPathLength,
                        sourcePath != nullptr ? sourcePath : "", sParameterLinkingCommand::kPathLength,
                        destinationPath != nullptr ? destinationPath : "");
        return false;
    }
    if (gSystemBuilder == nullptr)
    {
        DEBUG_ERR_TRACE("Link from \"%s\" to \"%s\" refused: there is no system builder", sourcePath,
                        destinationPath);
        return false;
    }
    sParameterLinkingCommand command;
    command.mSourceParameter = sourceParameter;
    command.mDestinationParameter = destinationParameter;
    strcpy(command.mSourcePath, sourcePath);
    strcpy(command.mDestinationPath, destinationPath);
    command.mDatagram = false;
    command.mSync = sync;
    command.mRemove = remove;
    command.mBidirectional = bothWays;
    // The builder's answer is passed on, so false can also come from there, without a trace from
    // this method.
    return gSystemBuilder->AddLinkCommandToList(command, bothWays);
}

bool cAudioDriver::HasPayload(const cJVNetMessage& message, UWORD needed, const char* objectName)
{
    // This is a minimum: longer payloads pass, which lets a message carry optional fields at its
    // end.
    if (message.GetLength() >= needed)
    {
        return true;
    }
    DEBUG_ERR_TRACE("Short message 0x%X for \"%s\": %d bytes, %d needed, from handle %d on connection %d",
                    message.mMethod, objectName != nullptr ? objectName : "", message.GetLength(), needed,
                    message.mSource, message.mConnectionId);
    return false;
}
