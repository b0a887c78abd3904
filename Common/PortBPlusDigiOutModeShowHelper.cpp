#include "Common/PortBPlusDigiOutModeShowHelper.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

cPortBPlusDigiOutModeShowHelper::cPortBPlusDigiOutModeShowHelper(bool defaultMode)
    : cNetObject(kName, kNumberOfParameters, false, false), mDefaultMode(defaultMode)
{
}

cPortBPlusDigiOutModeShowHelper::~cPortBPlusDigiOutModeShowHelper()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cPortBPlusDigiOutModeShowHelper::RegisterCard(UBYTE slot, cPortBPlusAesXlr* card)
{
    if (slot >= kNumberOfSlots)
    {
        DEBUG_ERR_TRACE("Invalid SlotNumber = %d", int(slot));
        return;
    }
    mCards[slot] = card;
}

void cPortBPlusDigiOutModeShowHelper::SetMode(UBYTE slot, ePortBPlusAESXlrMode mode)
{
    if (slot < kNumberOfSlots && mCards[slot] != nullptr && mCards[slot]->GetDigiOutMode() != mode)
    {
        mCards[slot]->SetDigiOutMode(mode);
    }
}

void cPortBPlusDigiOutModeShowHelper::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_ALL_SET_CURRENT_STORE:
        SetStatus(message);
        return;
    case M_ALL_GET_CURRENT_STORE:
        AnswerStatus(message);
        return;
    default:
        cNetObject::EntrypointMessage(message);
        return;
    }
}

void cPortBPlusDigiOutModeShowHelper::AnswerStatus(const cJVNetMessage& request)
{
    cJVNetMessage reply;
    reply.mConnectionId = request.mConnectionId;
    reply.mDestination = request.mSource;
    reply.mSource = GetHandle();
    reply.mMethod = M_REPLY_OK;
    reply.AppendDataBufferUBYTE(kStatusVersion);
    for (cPortBPlusAesXlr* card : mCards)
    {
        reply.AppendDataBufferUBYTE(card != nullptr ? UBYTE(card->GetDigiOutMode()) : UBYTE(mDefaultMode ? 1 : 0));
    }
    SyscallSendMessage(reply);
}

void cPortBPlusDigiOutModeShowHelper::SetStatus(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, kStatusLength, GetName()))
    {
        return;
    }
    if (message.GetDataBufferUBYTE(0) != kStatusVersion)
    {
        DEBUG_ERR_TRACE("cPZOutputModeConfigurator - unsupported version number");
        return;
    }
    for (UBYTE slot = 0; slot < kNumberOfSlots; ++slot)
    {
        SetMode(slot, ePortBPlusAESXlrMode(message.GetDataBufferUBYTE(UWORD(1 + slot))));
    }
}
