/*
 * Answers the store and recall messages of a show for a row of mode bytes. AnswerStatus builds the
 * status from GetModeByte, and SetStatus checks one and hands its bytes to RestoreMode, so the two
 * must agree on the layout.
 */
#include "Common/DigiOutModeShowHelperBase.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

cDigiOutModeShowHelperBase::cDigiOutModeShowHelperBase(const char* name, UWORD numberOfModes)
    : cNetObject(name, kNumberOfParameters, false, false), mNumberOfModes(numberOfModes)
{
}

cDigiOutModeShowHelperBase::~cDigiOutModeShowHelperBase()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cDigiOutModeShowHelperBase::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_ALL_SET_CURRENT_STORE:
        SetStatus(message);
        return;
    case M_ALL_GET_CURRENT_STORE:
        AnswerStatus(message);
        return;
    // Any other method belongs to the base object, which has to see it.
    default:
        cNetObject::EntrypointMessage(message);
        return;
    }
}

// Goes back to the sender over the connection the request came from. The modes follow the version
// byte in rising order, the order in which SetStatus reads them.
void cDigiOutModeShowHelperBase::AnswerStatus(const cJVNetMessage& request)
{
    cJVNetMessage reply;
    reply.mConnectionId = request.mConnectionId;
    reply.mDestination = request.mSource;
    reply.mSource = GetHandle();
    reply.mMethod = M_REPLY_OK;
    reply.AppendDataBufferUBYTE(kStatusVersion);
    for (UWORD n = 0; n < mNumberOfModes; ++n)
    {
        reply.AppendDataBufferUBYTE(GetModeByte(n));
    }
    SyscallSendMessage(reply);
}

// Length and version are both checked before the first RestoreMode, so a refused status cannot
// leave some modes changed and others not.
void cDigiOutModeShowHelperBase::SetStatus(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, UWORD(1 + mNumberOfModes), GetName()))
    {
        return;
    }
    if (message.GetDataBufferUBYTE(0) != kStatusVersion)
    {
        DEBUG_ERR_TRACE("cPZOutputModeConfigurator - unsupported version number");
        return;
    }
    for (UWORD n = 0; n < mNumberOfModes; ++n)
    {
        // Byte 0 is the version, so mode n is in byte 1 + n; with two modes the status has 3 bytes
        // and mode 1 is in byte 2.
        RestoreMode(n, message.GetDataBufferUBYTE(UWORD(1 + n)));
    }
}
