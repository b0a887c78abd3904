#include "StageBox/Core/DelayIntermediate.h"

#include "AES-Standards/Convert.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "StageBox/Core/BlockMessage.h"

cDelayIntermediate::cDelayIntermediate(const char* name, const char* object, const char* secondObject)
    : cPairedIntermediate(name, kNumberOfParameters, object, secondObject)
{
    CreateAssignments();
}

cDelayIntermediate::~cDelayIntermediate()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cDelayIntermediate::CreateAssignments()
{
    const char* self = GetName();
    const char* primary = GetObjectName().c_str();
    for (UWORD parameter : {kLengthParameter, kBypassParameter})
    {
        cAudioDriver::QueueLinkCommand(primary, parameter, self, parameter, false, true, true);
    }
    if (!HasSecondObject())
    {
        return;
    }
    const char* secondary = GetSecondObjectName().c_str();
    for (UWORD parameter : {kLengthParameter, kBypassParameter})
    {
        cAudioDriver::QueueLinkCommand(self, parameter, secondary, parameter, false, true, false);
    }
}

void cDelayIntermediate::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case kLengthParameter:
        if (cAudioDriver::HasPayload(message, 2, GetName()))
        {
            mLength = message.GetDataBufferUWORD(0);
            InformOtherObjects(message);
        }
        break;
    case kBypassParameter:
        if (cAudioDriver::HasPayload(message, 1, GetName()))
        {
            mBypass = UBYTEToBool(message.GetDataBufferUBYTE(0));
            InformOtherObjects(message);
        }
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cDelayIntermediate::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                         UWORD sourceMethod)
{
    cJVNetMessage answer = nBlockMessage::Addressed(connectionId, handle, GetHandle(), destinationMethod);
    if (sourceMethod == kLengthParameter)
    {
        answer.AppendDataBufferUWORD(mLength);
    }
    else if (sourceMethod == kBypassParameter)
    {
        answer.AppendDataBufferUBYTE(BoolToUBYTE(mBypass));
    }
    else
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    SyscallSendMessage(answer);
}
