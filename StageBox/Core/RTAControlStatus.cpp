// The RTA control's status: the version byte, the source data (left out of
// the filtered form) and the control data, read and written for scenes.
#include "Common/RTAMessageSpan.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/RTAControlNetObject.h"

// Appends the status behind whatever the message already holds. mFilteredStatus is a one-shot
// choice: GetStatusSpecificRTA sets it, the source data is then left out, and the last line clears
// it so that the next request gets the full form.
void cRTAControlNetObject::FillGetStatus(cJVNetMessage& message)
{
    int position = message.GetLength();
    message.ExtendLength(UWORD(position + 1));
    message.SetDataBufferUBYTE(CURRENT_RTA_CONTROL_VERSION, position++);
    if (!mFilteredStatus)
    {
        GetSourceData().PackMessage(message, position);
    }
    GetControlData().PackMessage(message, position);
    mFilteredStatus = false;
}

void cRTAControlNetObject::Reply(const cJVNetMessage& request, UWORD method, bool withStatus)
{
    cJVNetMessage reply;
    reply.mConnectionId = request.mConnectionId;
    reply.mDestination = request.mSource;
    reply.mSource = GetHandle();
    reply.mMethod = method;
    if (withStatus)
    {
        FillGetStatus(reply);
    }
    SyscallSendMessage(reply);
}

void cRTAControlNetObject::GetStatus(const cJVNetMessage& request)
{
    Reply(request, M_REPLY_OK, true);
}

void cRTAControlNetObject::GetStatusSpecificRTA(const cJVNetMessage& request)
{
    mFilteredStatus = true;
    GetStatus(request);
}

// The length check depends on mFilteredStatus, so each way out after it clears the flag; one left
// set would make the next full status be read as the filtered form.
void cRTAControlNetObject::SetStatus(const cJVNetMessage& message, int position, UWORD connectionId, UWORD source)
{
    const int needed = mFilteredStatus ? kFilteredStatusLength : kFullStatusLength;
    if (!nRTAMessageSpan::Fits(message, position, needed, "RTA Control status"))
    {
        mFilteredStatus = false;
        return;
    }
    const UBYTE version = message.GetDataBufferUBYTE(position++);
    if (version != CURRENT_RTA_CONTROL_VERSION)
    {
        DEBUG_ERR_TRACE("RTA Control version mismatch: %d", int(version));
        mFilteredStatus = false;
        return;
    }
    // Both records are read into copies first: a status whose inner record is of another version
    // changes neither.
    sRTASourceData sourceData = GetSourceData();
    sRTAControlData controlData = GetControlData();
    bool whole = true;
    bool sourceChanged = false;
    if (!mFilteredStatus)
    {
        const int start = position;
        sourceChanged = sourceData.UnpackMessage(message, position);
        // UnpackMessage's result tells only whether a value changed, so a record counts as whole
        // when position has moved by exactly its size. With whole false, the control data is not
        // unpacked at all.
        whole = position == start + int(sRTASourceData::GetSizeofData());
    }
    mFilteredStatus = false;
    const int start = position;
    const bool controlChanged = whole && controlData.UnpackMessage(message, position);
    if (!whole || position != start + int(sRTAControlData::GetSizeofData()))
    {
        return;
    }
    // Both copies are stored before either call below, so neither runs while one record is still
    // the old one. The current channel is worked out again even when nothing changed.
    SourceData() = sourceData;
    ControlData() = controlData;
    if (sourceChanged)
    {
        IOOOfSourceDataSettings(connectionId, source);
    }
    if (controlChanged)
    {
        IOOOfControlDataSettings(connectionId, source);
    }
    CalculateCurrentChannel(false);
}

void cRTAControlNetObject::SetStatusSpecificRTA(const cJVNetMessage& message)
{
    mFilteredStatus = true;
    SetStatus(message, 0, 0xFFFF, 0xFFFF);
}

void cRTAControlNetObject::SetTrackingChanges(const cJVNetMessage& message)
{
    if (!nRTAMessageSpan::Fits(message, 0, 1, "RTA Control tracking"))
    {
        return;
    }
    mTrackingChanges = UBYTEToBool(message.GetDataBufferUBYTE(0));
    // Starts a new period of change tracking, whether tracking was just switched on or off.
    mChangedSinceStore = false;
}

// Refuses with M_REPLY_FAIL and no data only while tracking is on and nothing has changed; with
// tracking off, each request gets the full status.
void cRTAControlNetObject::UpdateCurrentStore(const cJVNetMessage& request)
{
    if (mTrackingChanges && !mChangedSinceStore)
    {
        Reply(request, M_REPLY_FAIL, false);
        return;
    }
    Reply(request, M_REPLY_OK, true);
}
