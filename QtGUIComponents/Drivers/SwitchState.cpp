/*
 * Passes a one-byte state between linked parameters and an owner without keeping a copy: the owner
 * supplies the current value and receives arrivals through function pointers. An arriving byte is
 * checked for length, decoded and posted to the owner; a new link is answered with the owner's
 * current value, and Inform spreads a change. The net object holds the owner by reference, so the
 * owner must outlive it or call Destroy first.
 */
#include "QtGUIComponents/Drivers/SwitchState.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <QObject>
#include <QPointer>

class cSwitchState::cStateObject : public cNetObject
{
public:
    cStateObject(QObject& owner, const char* name, tCurrent current, tArrived arrived, tDecode decode)
        : cNetObject(name, 1), mOwner(owner), mCurrent(current), mArrived(arrived), mDecode(decode)
    {
    }
    // Unregistered here because the base destructor runs only after this class's members and
    // overrides have gone.
    ~cStateObject() override { Unregister(); }

    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod != STATE_PARAMETER)
        {
            cNetObject::EntrypointMessage(message);
            return;
        }
        // The payload must hold at least one byte before the buffer is read.
        if (!cAudioDriver::HasPayload(message, 1, GetName()))
        {
            return;
        }
        const UBYTE raw = message.GetDataBufferUBYTE(0);
        const UBYTE value = mDecode != nullptr ? mDecode(raw) : raw;
        // Posted, not emitted: the delivery holds the poll lock.
        QPointer<QObject> owner(&mOwner);
        // Copied so that the posted call does not need this object, which may be deleted before
        // the call runs. The QPointer covers the owner in the same way.
        const tArrived arrived = mArrived;
        QMetaObject::invokeMethod(
            &mOwner, [owner, arrived, value] {
                if (owner)
                {
                    arrived(*owner, value);
                }
            },
            Qt::QueuedConnection);
    }
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override
    {
        if (sourceMethod != STATE_PARAMETER)
        {
            cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
            return;
        }
        cJVNetMessage message(1);
        // Asked of the owner at the moment of linking, so the new parameter gets the present state
        // rather than the last one informed.
        message.SetDataBufferUBYTE(mCurrent(mOwner), 0);
        message.mConnectionId = connectionId;
        // Addressed to the one new parameter, whereas Inform leaves the receivers to
        // InformOtherObjects.
        message.mDestination = handle;
        message.mSource = GetHandle();
        message.mMethod = destinationMethod;
        SyscallSendMessage(message);
    }
    void Inform(UBYTE value)
    {
        cJVNetMessage message(1);
        message.SetDataBufferUBYTE(value, 0);
        message.mConnectionId = kLocalConnection;
        message.mSource = GetHandle();
        message.mMethod = STATE_PARAMETER;
        InformOtherObjects(message);
    }

private:
    QObject& mOwner;
    const tCurrent mCurrent;
    const tArrived mArrived;
    const tDecode mDecode;
};

cSwitchState::cSwitchState(QObject& owner, const char* name, tCurrent current, tArrived arrived, tDecode decode)
{
    cSyscallMessagesPollLocker pollLock;
    mStateObject = new cStateObject(owner, name, current, arrived, decode);
}

cSwitchState::~cSwitchState()
{
    Destroy();
}

const char* cSwitchState::GetName() const
{
    return mStateObject != nullptr ? mStateObject->GetName() : "";
}

bool cSwitchState::Link(const char* path, UWORD parameter, UBYTE remove, UBYTE sendCurrentValue, bool twoWay)
{
    if (mStateObject == nullptr)
    {
        DEBUG_ERR_TRACE("Link to %s refused: the driver has been destroyed", path != nullptr ? path : "");
        return false;
    }
    // Works from names alone and touches no link here, so the poll lock is not taken.
    return cAudioDriver::QueueLinkCommand(path, parameter, mStateObject->GetName(), STATE_PARAMETER, remove != 0,
                                          sendCurrentValue != 0, twoWay);
}

void cSwitchState::Inform(UBYTE value)
{
    // Tested before locking: the pointer changes only in the constructor and Destroy, which run on
    // the driver's thread.
    if (mStateObject == nullptr)
    {
        return;
    }
    cSyscallMessagesPollLocker pollLock;
    mStateObject->Inform(value);
}

void cSwitchState::Destroy()
{
    if (mStateObject == nullptr)
    {
        return;
    }
    cSyscallMessagesPollLocker pollLock;
    delete mStateObject;
    // Clearing the pointer makes a second Destroy harmless, such as the destructor's after an
    // explicit one, and turns later Link and Inform calls into refusals.
    mStateObject = nullptr;
}
