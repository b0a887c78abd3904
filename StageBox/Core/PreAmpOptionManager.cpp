/*
 * Keeps one byte per input in guarded storage and the linked objects in step with it. A message to
 * a single input's parameter is stored and passed on; enabling or disabling all, and resetting a
 * pair, go through InformFlag, which builds one message per input. A newly linked object is
 * answered with the flag's present value.
 */
#include "StageBox/Core/PreAmpOptionManager.h"

#include "AES-Standards/Convert.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"

cPreAmpOptionManager::cPreAmpOptionManager(cNonVolatileStorageManager& storage)
    : cNetObject(kName, kNumberOfParameters, false, false)
{
    if (!mStored.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()))
    {
        // Cleared before the guards are written, so that new guards stand only over flags that
        // have been set up.
        mStored->fill(0);
        mStored.WriteGuards();
    }
}

cPreAmpOptionManager::~cPreAmpOptionManager()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

bool cPreAmpOptionManager::GetInputPreAmpTrimOnSurface(UBYTE input) const
{
    return input < kNumberOfInputs && (*mStored)[input] != 0;
}

void cPreAmpOptionManager::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method >= kFirstInputParameter && method < kFirstInputParameter + kNumberOfInputs)
    {
        SetFlag(message, UBYTE(method - kFirstInputParameter));
        return;
    }
    switch (method)
    {
    case M_ENABLE_ALL:
        SetAll(message, true);
        break;
    case M_DISABLE_ALL:
        SetAll(message, false);
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cPreAmpOptionManager::SetFlag(const cJVNetMessage& message, UBYTE input)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    (*mStored)[input] = BoolToUBYTE(UBYTEToBool(message.GetDataBufferUBYTE(0)));
    InformOtherObjects(message);
}

void cPreAmpOptionManager::SetAll(const cJVNetMessage& message, bool value)
{
    // A zero byte means do nothing, not the opposite: M_DISABLE_ALL with 0 leaves the flags alone.
    if (!cAudioDriver::HasPayload(message, 1, GetName()) || message.GetDataBufferUBYTE(0) == 0)
    {
        return;
    }
    for (UBYTE input = 0; input < kNumberOfInputs; ++input)
    {
        // Inputs already at value send nothing; with 90 flags set, enabling all sends six
        // messages.
        if (GetInputPreAmpTrimOnSurface(input) != value)
        {
            (*mStored)[input] = BoolToUBYTE(value);
            InformFlag(input);
        }
    }
}

void cPreAmpOptionManager::ResetStereoPair(UBYTE firstInput)
{
    // The sum firstInput + 1 is computed as an int and cannot wrap. Input 95 has no partner in
    // range and is reset alone.
    for (UBYTE input = firstInput; input < kNumberOfInputs && input <= firstInput + 1; ++input)
    {
        (*mStored)[input] = 0;
        InformFlag(input);
    }
}

void cPreAmpOptionManager::InformFlag(UBYTE input)
{
    cJVNetMessage inform;
    inform.mConnectionId = kNoConnection;
    inform.mDestination = kNoHandle;
    inform.mSource = GetHandle();
    // Input 5 is sent as method 0x1005, the number a direct change of that flag uses.
    inform.mMethod = UWORD(kFirstInputParameter + input);
    inform.AppendDataBufferUBYTE(BoolToUBYTE(GetInputPreAmpTrimOnSurface(input)));
    InformOtherObjects(inform);
}

void cPreAmpOptionManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                           UWORD sourceMethod)
{
    // The flags are methods 0x1000 to 0x105F.
    if (sourceMethod < kFirstInputParameter || sourceMethod >= kFirstInputParameter + kNumberOfInputs)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    SendUBYTE(connectionId, handle, destinationMethod,
              BoolToUBYTE(GetInputPreAmpTrimOnSurface(UBYTE(sourceMethod - kFirstInputParameter))));
}
