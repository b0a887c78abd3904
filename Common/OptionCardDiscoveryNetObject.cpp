/*
 * Publishes a card table that is fixed at construction: the constructor copies the caller's IDs, a
 * write to the parameter is traced and dropped, and a request for it is answered with the whole
 * table. Other methods and parameters go on to cNetObject.
 */
#include "Common/OptionCardDiscoveryNetObject.h"

#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

cOptionCardDiscoveryNetObject::cOptionCardDiscoveryNetObject(const char* name, UBYTE numberOfSlots, UBYTE firstSlotIndex,
                                                             const UBYTE* cardIDs)
    : cNetObject(name, kNumberOfParameters, false, false), mFirstSlotIndex(firstSlotIndex),
      mCardIDs(cardIDs, cardIDs + numberOfSlots)
{
}

cOptionCardDiscoveryNetObject::~cOptionCardDiscoveryNetObject()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cOptionCardDiscoveryNetObject::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod == PARAMETER_BASE)
    {
        DEBUG_ERR_TRACE("Option Card ID cannot be set");
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cOptionCardDiscoveryNetObject::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                                    UWORD sourceMethod)
{
    if (sourceMethod != PARAMETER_BASE)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    cJVNetMessage answer;
    answer.mConnectionId = connectionId;
    answer.mDestination = handle;
    answer.mSource = GetHandle();
    answer.mMethod = destinationMethod;
    // The count fits one byte because the constructor takes it as a UBYTE. Two slots from index 2
    // with IDs 0x11 and 0x12 give the bytes 2, 2, 0x11, 3, 0x12; with no slots the answer is a
    // single 0.
    answer.AppendDataBufferUBYTE(UBYTE(mCardIDs.size()));
    for (size_t slot = 0; slot < mCardIDs.size(); ++slot)
    {
        answer.AppendDataBufferUBYTE(UBYTE(mFirstSlotIndex + slot));
        answer.AppendDataBufferUBYTE(mCardIDs[slot]);
    }
    SyscallSendMessage(answer);
}
