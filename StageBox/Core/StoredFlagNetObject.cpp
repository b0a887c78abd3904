/*
 * Holds one on/off flag in a guarded storage block and serves it over the network as a parameter
 * and as a versioned status. Messages reach the flag through SetFlag or LoadDefaults, which store
 * the byte and then call the subclass's ApplyFlag. Telling subscribers is a separate step: a
 * parameter message is passed on as received, while a status or a return to defaults sends a fresh
 * inform built from the stored flag.
 */
#include "StageBox/Core/StoredFlagNetObject.h"

#include "AES-Standards/Convert.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/BlockMessage.h"

cStoredFlagNetObject::cStoredFlagNetObject(const char* name, const sFlagForm& form)
    : cNetObject(name, kNumberOfParameters, false, false), mForm(form)
{
}

cStoredFlagNetObject::~cStoredFlagNetObject()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cStoredFlagNetObject::TakeStorage(cNonVolatileStorageManager& storage, UWORD beginGuard, UWORD endGuard)
{
    // ApplyFlag is virtual, so this must run from the subclass's constructor: during the base
    // constructor the call would reach the empty base version. On a failed take the guards are
    // written last, after the flag they vouch for holds a valid value.
    if (mStored.Take(storage, beginGuard, endGuard, GetName()))
    {
        ApplyFlag();
    }
    else
    {
        LoadDefaults();
        mStored.WriteGuards();
    }
}

void cStoredFlagNetObject::LoadDefaults()
{
    *mStored = BoolToUBYTE(mForm.mDefault);
    // ApplyFlag takes no argument and has to read the flag through GetFlag, so the byte must be
    // stored first.
    ApplyFlag();
    Inform();
}

void cStoredFlagNetObject::SetFlag(bool on)
{
    // The comparison is of on and off, not of bytes: a stored 2 already counts as on, so setting
    // the flag on leaves it as it is.
    if (on != GetFlag())
    {
        *mStored = BoolToUBYTE(on);
        ApplyFlag();
    }
}

void cStoredFlagNetObject::EntrypointMessage(cJVNetMessage& message)
{
    // The parameter number comes from the form at run time, so it cannot be a case label and is
    // tested ahead of the switch.
    if (message.mMethod == mForm.mParameter)
    {
        SetParameter(message);
        return;
    }
    switch (message.mMethod)
    {
    case M_ALL_SET_CURRENT_STORE:
        SetStatus(message);
        break;
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        if (!IsRecallFiltered())
        {
            SetStatus(message);
        }
        break;
    case M_ALL_GET_CURRENT_STORE:
        GetStatus(message);
        break;
    case M_ALL_COPY_DEFAULT_TO_CURRENT_STORE:
        LoadDefaults();
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cStoredFlagNetObject::SetParameter(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    const UBYTE byte = message.GetDataBufferUBYTE(0);
    SetFlag(mForm.mTakesAnyByteAsSet ? byte != 0 : UBYTEToBool(byte));
    InformOtherObjects(message);
}

void cStoredFlagNetObject::GetStatus(const cJVNetMessage& request)
{
    // Version first, then flag: the same layout SetStatus reads, so a saved reply can be sent back
    // as a status.
    cJVNetMessage reply = nBlockMessage::Addressed(request.mConnectionId, request.mSource, GetHandle(), M_REPLY_OK);
    reply.AppendDataBufferUBYTE(mForm.mVersion);
    reply.AppendDataBufferUBYTE(BoolToUBYTE(GetFlag()));
    SyscallSendMessage(reply);
}

void cStoredFlagNetObject::SetStatus(const cJVNetMessage& message)
{
    // The length is checked in two steps. One byte is enough to read the version, so a status of
    // another version is refused as such whatever its length; only then must both bytes be there.
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    if (message.GetDataBufferUBYTE(0) != mForm.mVersion)
    {
        DEBUG_ERR_TRACE("%s", mForm.mVersionMismatchTrace);
        return;
    }
    if (!cAudioDriver::HasPayload(message, kStatusLength, GetName()))
    {
        return;
    }
    const bool on = UBYTEToBool(message.GetDataBufferUBYTE(1));
    // SetFlag tells nobody, so a recall that changes the flag informs here, and one that repeats
    // the present state stays silent.
    if (on != GetFlag())
    {
        SetFlag(on);
        Inform();
    }
}

void cStoredFlagNetObject::Inform()
{
    cJVNetMessage inform = nBlockMessage::Inform(GetHandle(), mForm.mParameter);
    inform.AppendDataBufferUBYTE(BoolToUBYTE(GetFlag()));
    InformOtherObjects(inform);
}

void cStoredFlagNetObject::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                           UWORD sourceMethod)
{
    if (sourceMethod != mForm.mParameter)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    SendUBYTE(connectionId, handle, destinationMethod, BoolToUBYTE(GetFlag()));
}
