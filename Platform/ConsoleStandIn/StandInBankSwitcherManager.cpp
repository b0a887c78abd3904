/*
 * Answers for one parameter itself, the PAFL number, and leaves every other message and
 * subscription to cNetObject. A write to the parameter replaces the stored byte; a new link to it
 * is answered with a message carrying that byte.
 */
#include "Platform/ConsoleStandIn/StandInBankSwitcherManager.h"

#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

// The header counts from a literal 0x1000, giving 0x1012 - 0x1000 + 1 = 19; the build stops here
// if PARAMETER_BASE differs from that literal.
static_assert(cStandInBankSwitcherManager::PAFL_NUMBER_PARAMETER - PARAMETER_BASE + 1 ==
                  cStandInBankSwitcherManager::kNumberOfParameters,
              "the PAFL number is the last parameter");

cStandInBankSwitcherManager::cStandInBankSwitcherManager() : cNetObject(kName, kNumberOfParameters)
{
}

cStandInBankSwitcherManager::~cStandInBankSwitcherManager()
{
    Unregister();
}

void cStandInBankSwitcherManager::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod != PAFL_NUMBER_PARAMETER)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    // Byte 0 is read below, so an empty message is dropped and the stored number stays.
    if (message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("%s: empty PAFL number from handle %d on connection %d", GetName(), message.mSource,
                        message.mConnectionId);
        return;
    }
    // Only kept: over the two-way link, informing would send the number back to the object that set it.
    mPAFLNumber = message.GetDataBufferUBYTE(0);
}

void cStandInBankSwitcherManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                                  UWORD sourceMethod)
{
    if (sourceMethod != PAFL_NUMBER_PARAMETER)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    // Sent to the subscriber's own method, so it holds the current number without waiting for the
    // next change.
    cJVNetMessage message(1);
    message.SetDataBufferUBYTE(mPAFLNumber, 0);
    message.mConnectionId = connectionId;
    message.mDestination = handle;
    message.mSource = GetHandle();
    message.mMethod = destinationMethod;
    SyscallSendMessage(message);
}
