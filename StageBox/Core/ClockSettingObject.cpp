/*
 * Routes messages for a setting whose values live in a derived object. A parameter message stores
 * one byte through SetParameter and is then passed on to the other objects; the store methods go
 * through SetStatus and AppendStatus. Payload lengths are checked here first, so the derived hooks
 * can read their bytes without checking again. Methods it does not handle fall through to
 * cNetObject.
 */
#include "StageBox/Core/ClockSettingObject.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"

namespace
{
// A version byte and one value byte, the two that a SetStatus may read unchecked.
constexpr UWORD kLeastStatusLength = 2;
} // namespace

cClockSettingObject::cClockSettingObject(const char* name, UWORD numberOfParameters)
    : cNetObject(name, numberOfParameters, false, false)
{
}

cClockSettingObject::~cClockSettingObject()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cClockSettingObject::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod >= PARAMETER_BASE && message.mMethod < PARAMETER_BASE + GetNumberOfParameters())
    {
        ParameterMessage(message);
        return;
    }
    switch (message.mMethod)
    {
    case M_ALL_SET_CURRENT_STORE:
        if (cAudioDriver::HasPayload(message, kLeastStatusLength, GetName()))
        {
            SetStatus(message);
        }
        break;
    case M_ALL_GET_CURRENT_STORE:
        GetStatus(message);
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cClockSettingObject::ParameterMessage(cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    // Stored before it is passed on, so an object that reads the setting back when informed finds
    // the new value.
    SetParameter(message.mMethod, message.GetDataBufferUBYTE(0));
    InformOtherObjects(message);
}

void cClockSettingObject::GetStatus(const cJVNetMessage& message)
{
    cJVNetMessage reply;
    reply.mConnectionId = message.mConnectionId;
    reply.mDestination = message.mSource;
    reply.mSource = GetHandle();
    reply.mMethod = M_REPLY_OK;
    AppendStatus(reply);
    SyscallSendMessage(reply);
}

void cClockSettingObject::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                          UWORD sourceMethod)
{
    // Same range as in EntrypointMessage, so GetParameter sees just the methods that SetParameter
    // accepts.
    if (sourceMethod >= PARAMETER_BASE && sourceMethod < PARAMETER_BASE + GetNumberOfParameters())
    {
        SendUBYTE(connectionId, handle, destinationMethod, GetParameter(sourceMethod));
        return;
    }
    cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
}
