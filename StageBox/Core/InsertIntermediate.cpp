/*
 * Mirrors an insert's three parameters under a network name of its own. The constructor queues
 * links from the insert to this object and, with a second insert, from this object on to that one.
 * Each accepted message updates the local copy and is then relayed, which is how bypass and level
 * mode reach the second side.
 */
#include "StageBox/Core/InsertIntermediate.h"

#include "AES-Standards/Convert.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"

// Null names become empty strings, as a std::string must not be built from null; an empty second
// name then means there is no second object.
cInsertIntermediate::cInsertIntermediate(const char* name, const char* object, const char* secondObject)
    : cNetObject(name, kNumberOfParameters, false, false), mObjectName(object != nullptr ? object : ""),
      mSecondObjectName(secondObject != nullptr ? secondObject : "")
{
    CreateAssignments();
}

cInsertIntermediate::~cInsertIntermediate()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cInsertIntermediate::CreateAssignments()
{
    const char* self = GetName();
    for (UWORD method : {kAssignedParameter, kBypassParameter, kLevelModeParameter})
    {
        cAudioDriver::QueueLinkCommand(mObjectName.c_str(), method, self, method, false, true, true);
    }
    if (!HasSecondObject())
    {
        return;
    }
    // Assigned is left out, so the first side's flag doesn't overwrite the second's.
    for (UWORD method : {kBypassParameter, kLevelModeParameter})
    {
        cAudioDriver::QueueLinkCommand(self, method, mSecondObjectName.c_str(), method, false, true, false);
    }
}

void cInsertIntermediate::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case kAssignedParameter:
    case kBypassParameter:
    case kLevelModeParameter:
        break;
    default:
        cNetObject::EntrypointMessage(message);
        return;
    }
    // The length is checked before byte 0 is read; a message that is too short changes nothing and
    // is not relayed.
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    const UBYTE value = message.GetDataBufferUBYTE(0);
    if (message.mMethod == kAssignedParameter)
    {
        mAssigned = UBYTEToBool(value);
    }
    else if (message.mMethod == kBypassParameter)
    {
        mBypass = UBYTEToBool(value);
    }
    else
    {
        // Kept as the raw byte, without a range check, so later subscribers get exactly what was
        // relayed.
        mLevelMode = value;
    }
    // Relayed even when the value is the same as before.
    InformOtherObjects(message);
}

void cInsertIntermediate::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                          UWORD sourceMethod)
{
    switch (sourceMethod)
    {
    case kAssignedParameter:
        SendUBYTE(connectionId, handle, destinationMethod, BoolToUBYTE(mAssigned));
        break;
    case kBypassParameter:
        SendUBYTE(connectionId, handle, destinationMethod, BoolToUBYTE(mBypass));
        break;
    case kLevelModeParameter:
        SendUBYTE(connectionId, handle, destinationMethod, mLevelMode);
        break;
    default:
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        break;
    }
}
