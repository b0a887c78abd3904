/*
 * Relays the source chosen at one select to its subscribers and, if there is a second select, on
 * to that one. Two queued links do the wiring: the first object feeds this one, and this one feeds
 * the second. The last type and number are kept so that a later subscriber can be answered.
 */
#include "StageBox/Core/SideChainSelectIntermediate.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "StageBox/Core/BlockMessage.h"

// A null name becomes an empty string, since a std::string can't be built from null; an empty
// second name then means there is no second link.
cSideChainSelectIntermediate::cSideChainSelectIntermediate(const char* name, const char* object,
                                                           const char* secondObject)
    : cNetObject(name, kNumberOfParameters, false, false), mObjectName(object != nullptr ? object : ""),
      mSecondObjectName(secondObject != nullptr ? secondObject : "")
{
    CreateAssignments();
}

cSideChainSelectIntermediate::~cSideChainSelectIntermediate()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

// Both links use the source parameter at either end, so one payload form serves the whole chain.
void cSideChainSelectIntermediate::CreateAssignments()
{
    cAudioDriver::QueueLinkCommand(mObjectName.c_str(), kSourceParameter, GetName(), kSourceParameter, false, true,
                                   true);
    if (HasSecondObject())
    {
        cAudioDriver::QueueLinkCommand(GetName(), kSourceParameter, mSecondObjectName.c_str(), kSourceParameter,
                                       false, false, false);
    }
}

// Keeps the two bytes and passes the message on unchanged. The type isn't checked here; the
// receiving select decides what it can use. A message that is too short changes neither the copy
// nor the subscribers.
void cSideChainSelectIntermediate::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod != kSourceParameter)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (!cAudioDriver::HasPayload(message, 2, GetName()))
    {
        return;
    }
    mSourceType = message.GetDataBufferUBYTE(0);
    mSourceNumber = message.GetDataBufferUBYTE(1);
    InformOtherObjects(message);
}

// Answers from the copy, which is type 0 and number 0 until a first source message has arrived.
void cSideChainSelectIntermediate::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                                   UWORD sourceMethod)
{
    if (sourceMethod != kSourceParameter)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    cJVNetMessage answer = nBlockMessage::Addressed(connectionId, handle, GetHandle(), destinationMethod);
    answer.AppendDataBufferUBYTE(UBYTE(mSourceType));
    answer.AppendDataBufferUBYTE(mSourceNumber);
    SyscallSendMessage(answer);
}
