/*
 * Keeps one AES mode in guarded storage and passes it to the driver. Messages reach it as a single
 * parameter set, a whole status or a status request; both kinds of set go through StoreMode, so
 * the store and the driver change together. A newly linked object is sent the current mode through
 * UpdateNewObject.
 */
#include "StageBox/Core/AESModeSelector.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/AESModeSelectorDriver.h"

namespace
{
constexpr UBYTE kStatusVersion = 1;
constexpr UWORD kStatusLength = 2;
} // namespace

cAESModeSelector::cAESModeSelector(cNonVolatileStorageManager& storage, cAESModeSelectorDriver* driver)
    : cNetObject(kName, kNumberOfParameters, false, false), mDriver(driver)
{
    if (!mStoredMode.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()))
    {
        mStoredMode->Write(AES_MODE_0);
        mStoredMode.WriteGuards();
    }
    // Hands over the mode just taken or defaulted, so the driver need not wait for a first change
    // to learn it.
    if (mDriver != nullptr)
    {
        mDriver->SetAESModeConfigByte(eAESMode(GetAESMode()));
    }
}

cAESModeSelector::~cAESModeSelector()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cAESModeSelector::StoreMode(UBYTE mode)
{
    mStoredMode->Write(mode);
    if (mDriver != nullptr)
    {
        mDriver->SetAESModeConfigByte(eAESMode(mode));
    }
}

void cAESModeSelector::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_ALL_SET_CURRENT_STORE:
        SetStatus(message);
        return;
    case M_ALL_GET_CURRENT_STORE:
        AnswerStatus(message);
        return;
    case PARAMETER_BASE:
        // A message without its one byte is dropped whole: nothing is stored and no other object
        // is told.
        if (cAudioDriver::HasPayload(message, 1, GetName()))
        {
            StoreMode(message.GetDataBufferUBYTE(0));
            InformOtherObjects(message);
        }
        return;
    default:
        cNetObject::EntrypointMessage(message);
        return;
    }
}

void cAESModeSelector::SetStatus(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, kStatusLength, GetName()))
    {
        return;
    }
    if (message.GetDataBufferUBYTE(0) != kStatusVersion)
    {
        DEBUG_ERR_TRACE("cAESModeSelector - Mismatch version numbers");
        return;
    }
    const UBYTE mode = message.GetDataBufferUBYTE(1);
    // An equal mode ends here, without a storage write or a notification. The single parameter set
    // makes no such test and informs the others each time.
    if (SLONG(mode) == GetAESMode())
    {
        return;
    }
    StoreMode(mode);
    InformParameterUBYTE(PARAMETER_BASE, mode);
}

void cAESModeSelector::AnswerStatus(const cJVNetMessage& request)
{
    cJVNetMessage reply;
    reply.mConnectionId = request.mConnectionId;
    // The request is turned round: its source becomes the destination, and its connection is kept
    // so that the reply goes back to the asker.
    reply.mDestination = request.mSource;
    reply.mSource = GetHandle();
    reply.mMethod = M_REPLY_OK;
    reply.AppendDataBufferUBYTE(kStatusVersion);
    reply.AppendDataBufferUBYTE(UBYTE(GetAESMode()));
    SyscallSendMessage(reply);
}

void cAESModeSelector::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    // Only the mode parameter is answered here; other source methods are left to the base class.
    if (sourceMethod != PARAMETER_BASE)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    cJVNetMessage answer;
    answer.mConnectionId = connectionId;
    answer.mDestination = handle;
    answer.mSource = GetHandle();
    // The answer arrives as a call of the method the new object named, with the mode as its one
    // byte.
    answer.mMethod = destinationMethod;
    answer.AppendDataBufferUBYTE(UBYTE(GetAESMode()));
    SyscallSendMessage(answer);
}
