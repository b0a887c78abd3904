/*
 * Holds two pick-off points in a guarded storage block, drives them to the hardware and exchanges
 * them with other net objects as single parameters or as a three-byte status. Every change of a
 * point goes through StorePoint, which writes the block and then lets Drive read it back for the
 * driver. Telling subscribers is a separate step, taken by the message handlers after the store.
 * The changed flag, together with tracking, decides whether UpdateCurrentStore sends a full status
 * or a refusal.
 */
#include "StageBox/Core/SendSourceSelect.h"

#include "Common/SceneMethodDispatch.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/SendSourceSelectDriver.h"

// ---------------------------------------------------------------- status

void WriteSendSourceSelectStatus(const sSendSourceSelectStatus& status, cJVNetMessage& message)
{
    message.AppendDataBufferUBYTE(sSendSourceSelectStatus::kVersion);
    message.AppendDataBufferUBYTE(status.mSendSourcePoint);
    message.AppendDataBufferUBYTE(status.mAMMPAFLSourcePoint);
}

bool ReadSendSourceSelectStatus(const cJVNetMessage& message, sSendSourceSelectStatus& status)
{
    // The version is tested before the length, so a single byte of 2 is reported as a version
    // mismatch and not as a short status. An empty message skips this test and fails the next one,
    // 0 being less than 3. Bytes after the third are ignored.
    if (message.GetLength() >= 1 && message.GetDataBufferUBYTE(0) > sSendSourceSelectStatus::kVersion)
    {
        DEBUG_ERR_TRACE("Mismatched version numbers: %d", int(message.GetDataBufferUBYTE(0)));
        return false;
    }
    if (message.GetLength() < sSendSourceSelectStatus::kLength)
    {
        DEBUG_ERR_TRACE("Send source select status of %d bytes from handle %d on connection %d, %d needed",
                        message.GetLength(), message.mSource, message.mConnectionId,
                        sSendSourceSelectStatus::kLength);
        return false;
    }
    status.mSendSourcePoint = message.GetDataBufferUBYTE(1);
    status.mAMMPAFLSourcePoint = message.GetDataBufferUBYTE(2);
    return true;
}

// ---------------------------------------------------------------- construction

cSendSourceSelect::cSendSourceSelect(const char* name, cSendSourceSelectDriver* driver,
                                     cNonVolatileStorageManager& storage, bool idle)
    : cNetObject(name, kNumberOfParameters, false, false), mDriver(driver), mIdle(idle)
{
    if (mSettings.Take(storage, kBeginGuard, kEndGuard, name))
    {
        // Both buses need their own call, since Drive hands over one point at a time. It already
        // relies on mDriver and mIdle, which the initialiser list has set.
        Drive(false);
        Drive(true);
    }
    else
    {
        // The defaults go in before the guards, so a restart between the two steps finds no valid
        // guards and loads the defaults again. StorePoint drives them, so this branch needs no
        // Drive of its own.
        LoadDefaults();
        mSettings.WriteGuards();
    }
}

cSendSourceSelect::~cSendSourceSelect()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

// ---------------------------------------------------------------- points

void cSendSourceSelect::Drive(bool ammPAFL)
{
    if (mIdle || mDriver == nullptr)
    {
        return;
    }
    mDriver->SetSource(ammPAFL ? GetAMMPAFLSourcePoint() : GetSendSourcePoint(), ammPAFL);
}

// The block must be written first, because Drive takes no point and fetches the value from the
// settings.
void cSendSourceSelect::StorePoint(bool ammPAFL, eInputChannelSourcePoint point)
{
    (ammPAFL ? mSettings->mAMMPAFLSourcePoint : mSettings->mSendSourcePoint) = SLONG(point);
    Drive(ammPAFL);
}

void cSendSourceSelect::SetSource(eInputChannelSourcePoint point)
{
    StorePoint(false, point);
    mChanged = true;
}

void cSendSourceSelect::SetAMMPAFLInputSource(eInputChannelSourcePoint point)
{
    StorePoint(true, point);
    mChanged = true;
}

void cSendSourceSelect::LoadDefaults()
{
    StorePoint(false, kDefaultSendSourcePoint);
    StorePoint(true, kDefaultAMMPAFLSourcePoint);
}

void cSendSourceSelect::InformObjectsOfNewSourceSelectSettings()
{
    // The stored point is 32 bits wide but travels as one byte, so only its low 8 bits are sent.
    InformParameterUBYTE(SEND_SOURCE_POINT, UBYTE(mSettings->mSendSourcePoint));
}

void cSendSourceSelect::InformObjectsOfNewAMMPaflSourceSettings()
{
    InformParameterUBYTE(AMM_PAFL_SOURCE_POINT, UBYTE(mSettings->mAMMPAFLSourcePoint));
}

// ---------------------------------------------------------------- messages

void cSendSourceSelect::EntrypointMessage(cJVNetMessage& message)
{
    // Scene methods are offered first, with the recall filter; whatever is handled there never
    // reaches the switch below.
    if (DispatchSceneMethod(*this, message, mRecallFilter))
    {
        return;
    }
    switch (message.mMethod)
    {
    case M_ALL_COPY_DEFAULT_TO_CURRENT_STORE:
        LoadDefaults();
        InformObjectsOfNewSourceSelectSettings();
        InformObjectsOfNewAMMPaflSourceSettings();
        break;
    case SEND_SOURCE_POINT:
    case AMM_PAFL_SOURCE_POINT:
        // Without its one byte the message changes nothing and informs nobody.
        if (cAudioDriver::HasPayload(message, 1, GetName()))
        {
            const eInputChannelSourcePoint point = eInputChannelSourcePoint(message.GetDataBufferUBYTE(0));
            if (message.mMethod == SEND_SOURCE_POINT)
            {
                SetSource(point);
            }
            else
            {
                SetAMMPAFLInputSource(point);
            }
            InformOtherObjects(message);
        }
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cSendSourceSelect::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                        UWORD sourceMethod)
{
    if (sourceMethod != SEND_SOURCE_POINT && sourceMethod != AMM_PAFL_SOURCE_POINT)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    // mMessage is reused for every answer, so it is emptied first; otherwise the new byte would
    // follow those of the previous one.
    mMessage.SetLength(0);
    mMessage.AppendDataBufferUBYTE(UBYTE(sourceMethod == SEND_SOURCE_POINT ? mSettings->mSendSourcePoint
                                                                            : mSettings->mAMMPAFLSourcePoint));
    mMessage.mConnectionId = connectionId;
    mMessage.mDestination = handle;
    mMessage.mSource = mHandle;
    mMessage.mMethod = destinationMethod;
    SyscallSendMessage(mMessage);
}

void cSendSourceSelect::ReplyStatus(const cJVNetMessage& request)
{
    sSendSourceSelectStatus status;
    status.mSendSourcePoint = UBYTE(mSettings->mSendSourcePoint);
    status.mAMMPAFLSourcePoint = UBYTE(mSettings->mAMMPAFLSourcePoint);
    mMessage.SetLength(0);
    WriteSendSourceSelectStatus(status, mMessage);
    mMessage.mConnectionId = request.mConnectionId;
    mMessage.mDestination = request.mSource;
    mMessage.mSource = mHandle;
    mMessage.mMethod = M_REPLY_OK;
    SyscallSendMessage(mMessage);
}

void cSendSourceSelect::GetStatus(const cJVNetMessage& request)
{
    ReplyStatus(request);
}

bool cSendSourceSelect::SetStatus(const cJVNetMessage& message)
{
    sSendSourceSelectStatus status;
    if (!ReadSendSourceSelectStatus(message, status))
    {
        return false;
    }
    // Each point is compared on its own, so subscribers hear only of real differences. With 7 and
    // 3 stored, a status of 1, 7, 0 leaves the send point alone, then stores, drives and informs 0
    // for the PAFL point.
    if (status.mSendSourcePoint != mSettings->mSendSourcePoint)
    {
        StorePoint(false, eInputChannelSourcePoint(status.mSendSourcePoint));
        InformObjectsOfNewSourceSelectSettings();
    }
    if (status.mAMMPAFLSourcePoint != mSettings->mAMMPAFLSourcePoint)
    {
        StorePoint(true, eInputChannelSourcePoint(status.mAMMPAFLSourcePoint));
        InformObjectsOfNewAMMPaflSourceSettings();
    }
    // An accepted status counts as a change even if both points were equal already.
    mChanged = true;
    return true;
}

void cSendSourceSelect::UpdateCurrentStore(const cJVNetMessage& request)
{
    // With tracking off the full status is sent regardless of the flag. Answering does not clear
    // mChanged, so after one change each further request gets the full status until
    // SetTrackingChanges is called.
    if (!mTrackingChanges || mChanged)
    {
        ReplyStatus(request);
        return;
    }
    SendReply(request.mConnectionId, request.mSource, M_REPLY_FAIL);
}

bool cSendSourceSelect::SetTrackingChanges(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return false;
    }
    mTrackingChanges = message.GetDataBufferUBYTE(0) != 0;
    // Switching tracking either way starts a new period: after a byte of 1, requests are refused
    // until SetSource, SetAMMPAFLInputSource or an accepted SetStatus sets the flag again.
    mChanged = false;
    return true;
}
