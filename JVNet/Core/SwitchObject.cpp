/*
 * Keeps the last known byte of a switch and carries it both ways. A received M_SWITCH_STATE is
 * written to the driver and passed on, while ActionTick polls the driver and informs others only
 * when the reading differs. Both paths share mState, so a value written by message is not reported
 * again if the switch reads back the same.
 */
#include "JVNet/Core/SwitchObject.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/SwitchBaseDriver.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

cSwitchObject::cSwitchObject(const char* name, cSwitchBaseDriver* driver, bool tickScan)
    : cNetObject(name, kNumberOfParameters, tickScan, false), mDriver(driver)
{
    if (mDriver == nullptr)
    {
        DEBUG_ERR_TRACE("Switch object \"%s\" created without a driver", GetName());
    }
}

cSwitchObject::~cSwitchObject()
{
    Unregister();
}

void cSwitchObject::SetValue(UBYTE value)
{
    if (mDriver != nullptr)
    {
        mDriver->WriteSwitch(value);
    }
    mState = value;
    // The state is known now: a first reading that differs is a change to report, not the start-up.
    mFirstRead = false;
}

void cSwitchObject::ActionTick()
{
    if (mDriver == nullptr)
    {
        return;
    }
    if (mFirstRead)
    {
        // The switch's position at start-up is not a change.
        mFirstRead = false;
        mState = mDriver->ReadSwitch();
        return;
    }
    const UBYTE state = mDriver->ReadSwitch();
    // With mState 0, a reading of 1 is sent once; the next tick reads 1 again and stops here.
    if (state == mState)
    {
        return;
    }
    mState = state;
    cJVNetMessage& message = mReplyMessage;
    message.SetLength(0);
    message.mConnectionId = kNoConnection;
    message.mDestination = kNoHandle;
    message.mMethod = M_SWITCH_STATE;
    message.AppendDataBufferUBYTE(mState);
    InformOtherObjects(message);
}

void cSwitchObject::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_SWITCH_STATE:
        // Checked before byte 0 is read: a refused message changes neither switch nor state and
        // informs nobody.
        if (!cAudioDriver::HasPayload(message, 1, GetName()))
        {
            return;
        }
        SetValue(message.GetDataBufferUBYTE(0));
        InformOtherObjects(message);
        break;
    case M_SWITCH_DELTA:
        if (!cAudioDriver::HasPayload(message, 2, GetName()))
        {
            return;
        }
        if (mDriver != nullptr)
        {
            // A step leaves mState alone; if it moves the switch, a later poll finds the
            // difference and reports it.
            mDriver->WriteSwitchDelta(message.GetDataBufferSWORD(0));
        }
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cSwitchObject::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    if (sourceMethod != M_SWITCH_STATE)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    if (mFirstRead)
    {
        // A link made before the first tick would otherwise send the initial 0. The qualified call
        // takes this class's first-read branch, which informs nobody, even if a subclass overrides
        // ActionTick.
        cSwitchObject::ActionTick();
    }
    mInformMessage.SetLength(0);
    mInformMessage.mConnectionId = connectionId;
    mInformMessage.mDestination = handle;
    mInformMessage.mSource = mHandle;
    mInformMessage.mMethod = destinationMethod;
    mInformMessage.AppendDataBufferUBYTE(mState);
    SyscallSendMessage(mInformMessage);
}
