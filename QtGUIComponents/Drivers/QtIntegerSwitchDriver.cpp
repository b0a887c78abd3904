#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <QPointer>

// The driver's net object: parameter 0x1000 is the state.
class cQtIntegerSwitchDriver::cStateObject : public cNetObject
{
public:
    cStateObject(cQtIntegerSwitchDriver& owner, const char* name) : cNetObject(name, 1), mOwner(owner) {}
    ~cStateObject() override { Unregister(); }

    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod != STATE_PARAMETER)
        {
            cNetObject::EntrypointMessage(message);
            return;
        }
        if (!cAudioDriver::HasPayload(message, 1, GetName()))
        {
            return;
        }
        const UBYTE value = message.GetDataBufferUBYTE(0);
        // Posted, not emitted: the delivery holds the poll lock.
        QPointer<cQtIntegerSwitchDriver> owner(&mOwner);
        QMetaObject::invokeMethod(
            &mOwner, [owner, value] {
                if (owner)
                {
                    owner->OnNetworkValue(value);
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
        message.SetDataBufferUBYTE(mOwner.GetValue(), 0);
        message.mConnectionId = connectionId;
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
    cQtIntegerSwitchDriver& mOwner;
};

cQtIntegerSwitchDriver::cQtIntegerSwitchDriver(QObject* parent, const char* name, UBYTE, bool) : QObject(parent)
{
    cSyscallMessagesPollLocker pollLock;
    mStateObject = new cStateObject(*this, name);
}

cQtIntegerSwitchDriver::~cQtIntegerSwitchDriver()
{
    DestroyDriver();
}

const char* cQtIntegerSwitchDriver::GetName() const
{
    return mStateObject != nullptr ? mStateObject->GetName() : "";
}

bool cQtIntegerSwitchDriver::Link(const char* path, UWORD parameter, UBYTE remove, UBYTE sendCurrentValue,
                                  bool twoWay)
{
    if (mStateObject == nullptr)
    {
        DEBUG_ERR_TRACE("Link to %s refused: the driver has been destroyed", path != nullptr ? path : "");
        return false;
    }
    return cAudioDriver::QueueLinkCommand(path, parameter, mStateObject->GetName(), STATE_PARAMETER, remove != 0,
                                          sendCurrentValue != 0, twoWay);
}

void cQtIntegerSwitchDriver::SetValue(UBYTE value)
{
    if (mValue.exchange(value) == value)
    {
        return;
    }
    if (mStateObject != nullptr)
    {
        cSyscallMessagesPollLocker pollLock;
        mStateObject->Inform(value);
    }
    emit valueChanged();
}

void cQtIntegerSwitchDriver::SetIntValue(int value)
{
    if (value < 0 || value > 255)
    {
        DEBUG_ERR_TRACE("%s: state %d does not fit one byte", GetName(), value);
        return;
    }
    SetValue(UBYTE(value));
}

void cQtIntegerSwitchDriver::OnNetworkValue(UBYTE value)
{
    if (mValue.exchange(value) != value)
    {
        emit valueChanged();
    }
}

void cQtIntegerSwitchDriver::DestroyDriver()
{
    if (mStateObject == nullptr)
    {
        return;
    }
    cSyscallMessagesPollLocker pollLock;
    delete mStateObject;
    mStateObject = nullptr;
}
