/*
 * Keeps one input's on/off state in step across the network and, for a stereo left input, holds
 * the right input's switch to the same state. CreateAssignments queues the links; state messages
 * then reach EntrypointMessage, which stores a changed value and passes it on through InformState.
 * Messages on the partner method never change the stored state, they are only compared with it.
 * InformState and UpdateNewObject share the one mMessage buffer, so they must stay on a single
 * thread.
 */
#include "StageBox/Core/VirtualSoundCheckIntermediate.h"

#include "AES-Standards/Convert.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/StringFunctions.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"

cVirtualSoundCheckIntermediate::cVirtualSoundCheckIntermediate(const char* name, UBYTE input, bool stereo)
    : cNetObject(name, kNumberOfParameters, false, false), mInput(input), mStereo(stereo)
{
}

cVirtualSoundCheckIntermediate::~cVirtualSoundCheckIntermediate()
{
    Unregister();
}

void cVirtualSoundCheckIntermediate::CreateAssignments()
{
    // Input 4 links to mapper parameter 0x100A and, as the left of a pair, also to 0x100B, the
    // switch of input 5.
    LinkToChannelMapper(UWORD(kChannelMapperStateBase + mInput), kStateMethod);
    if (mStereo)
    {
        LinkToChannelMapper(UWORD(kChannelMapperStateBase + 1 + mInput), kPartnerStateMethod);
    }
}

void cVirtualSoundCheckIntermediate::LinkToChannelMapper(UWORD mapperParameter, UWORD ownParameter)
{
    // Without a system builder the request is dropped after the trace and not repeated here, so
    // the state keeps its present value.
    if (gSystemBuilder == nullptr)
    {
        DEBUG_ERR_TRACE("No system builder: %s is not linked to the channel mapper", GetName());
        return;
    }
    sParameterLinkingCommand command;
    command.mSourceParameter = mapperParameter;
    command.mDestinationParameter = ownParameter;
    strlcpy(command.mSourcePath, kChannelMapperName, sizeof(command.mSourcePath));
    strlcpy(command.mDestinationPath, GetName(), sizeof(command.mDestinationPath));
    command.mSync = true;
    gSystemBuilder->AddLinkCommandToList(command, true);
}

bool cVirtualSoundCheckIntermediate::HasPayload(const cJVNetMessage& message) const
{
    // Guards the read of byte 0 in both state cases; an empty message is traced and ignored, and
    // bytes after the first are not looked at.
    if (message.GetLength() >= sizeof(UBYTE))
    {
        return true;
    }
    DEBUG_ERR_TRACE("%s: method 0x%X with no state from handle %d on connection %d", GetName(), message.mMethod,
                    message.mSource, message.mConnectionId);
    return false;
}

void cVirtualSoundCheckIntermediate::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case kStateMethod:
        if (HasPayload(message))
        {
            const bool state = UBYTEToBool(message.GetDataBufferUBYTE(0));
            // Only a change is passed on, so a state echoed back over the two-way link ends here
            // instead of circling.
            if (state != mState)
            {
                mState = state;
                InformState(kStateMethod, message.mConnectionId, message.mSource);
                // Sent to every subscriber, the channel mapper included: the right partner follows.
                InformState(kPartnerStateMethod, kLocalConnection, mHandle);
            }
        }
        break;
    case kPartnerStateMethod:
        if (HasPayload(message))
        {
            // The right input of a pair follows its left: a partner that
            // differs is set back, the sender first of all.
            if (UBYTEToBool(message.GetDataBufferUBYTE(0)) != mState)
            {
                // With the state on, a right switch reporting 0 is sent 1; a later report of 1
                // matches and draws no answer.
                InformState(kPartnerStateMethod, kLocalConnection, mHandle);
            }
        }
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cVirtualSoundCheckIntermediate::InformState(UWORD method, UWORD connectionId, UWORD source)
{
    // The buffer still holds the previous message; without this reset the state would be appended
    // behind old bytes.
    mMessage.SetLength(0);
    mMessage.AppendDataBufferUBYTE(BoolToUBYTE(mState));
    mMessage.mConnectionId = connectionId;
    mMessage.mSource = source;
    mMessage.mMethod = method;
    InformOtherObjects(mMessage);
}

void cVirtualSoundCheckIntermediate::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                                     UWORD sourceMethod)
{
    if (sourceMethod != kStateMethod)
    {
        return;
    }
    mMessage.SetLength(0);
    mMessage.AppendDataBufferUBYTE(BoolToUBYTE(mState));
    mMessage.mConnectionId = connectionId;
    mMessage.mDestination = handle;
    mMessage.mSource = mHandle;
    mMessage.mMethod = destinationMethod;
    SyscallSendMessage(mMessage);
}
