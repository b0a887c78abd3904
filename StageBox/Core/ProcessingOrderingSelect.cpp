#include "StageBox/Core/ProcessingOrderingSelect.h"

#include "AES-Standards/Convert.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/BlockMessage.h"
#include "StageBox/Core/ProcessingOrderingSelectDriver.h"

cProcessingOrderingSelect::cProcessingOrderingSelect(const char* name, cProcessingOrderingSelectDriver* driver,
                                                     cNonVolatileStorageManager& storage)
    : cNetObject(name, kNumberOfParameters, false, false), mDriver(driver)
{
    if (mStored.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()))
    {
        WriteBit();
    }
    else
    {
        LoadDefaults();
        mStored.WriteGuards();
    }
}

cProcessingOrderingSelect::~cProcessingOrderingSelect()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cProcessingOrderingSelect::WriteBit()
{
    if (mDriver != nullptr)
    {
        mDriver->SetPEQComp(IsPEQBeforeCompressor());
    }
}

void cProcessingOrderingSelect::LoadDefaults()
{
    *mStored = BoolToUBYTE(true);
    WriteBit();
    Inform();
}

void cProcessingOrderingSelect::SetPEQComp(bool peqFirst)
{
    if (peqFirst != IsPEQBeforeCompressor())
    {
        *mStored = BoolToUBYTE(peqFirst);
        WriteBit();
    }
}

void cProcessingOrderingSelect::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_ALL_SET_CURRENT_STORE:
        SetStatus(message);
        break;
    case M_ALL_GET_CURRENT_STORE:
        GetStatus(message);
        break;
    case M_ALL_COPY_DEFAULT_TO_CURRENT_STORE:
        LoadDefaults();
        break;
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        if (!mRecallFilter)
        {
            SetStatus(message);
        }
        break;
    case kPEQBeforeCompressorParameter:
        SetParameter(message);
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cProcessingOrderingSelect::SetParameter(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    SetPEQComp(UBYTEToBool(message.GetDataBufferUBYTE(0)));
    InformOtherObjects(message);
}

void cProcessingOrderingSelect::GetStatus(const cJVNetMessage& request)
{
    cJVNetMessage reply = nBlockMessage::Addressed(request.mConnectionId, request.mSource, GetHandle(), M_REPLY_OK);
    reply.AppendDataBufferUBYTE(PROCESSING_ORDERING_SELECT_VERSION);
    reply.AppendDataBufferUBYTE(BoolToUBYTE(IsPEQBeforeCompressor()));
    SyscallSendMessage(reply);
}

void cProcessingOrderingSelect::SetStatus(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    if (message.GetDataBufferUBYTE(0) != PROCESSING_ORDERING_SELECT_VERSION)
    {
        DEBUG_ERR_TRACE("Processing Order Select Version Mismatch");
        return;
    }
    if (!cAudioDriver::HasPayload(message, kStatusLength, GetName()))
    {
        return;
    }
    const bool peqFirst = UBYTEToBool(message.GetDataBufferUBYTE(1));
    if (peqFirst != IsPEQBeforeCompressor())
    {
        SetPEQComp(peqFirst);
        Inform();
    }
}

void cProcessingOrderingSelect::Inform()
{
    cJVNetMessage inform = nBlockMessage::Inform(GetHandle(), kPEQBeforeCompressorParameter);
    inform.AppendDataBufferUBYTE(BoolToUBYTE(IsPEQBeforeCompressor()));
    InformOtherObjects(inform);
}

void cProcessingOrderingSelect::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                                UWORD sourceMethod)
{
    if (sourceMethod != kPEQBeforeCompressorParameter)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    SendUBYTE(connectionId, handle, destinationMethod, BoolToUBYTE(IsPEQBeforeCompressor()));
}
