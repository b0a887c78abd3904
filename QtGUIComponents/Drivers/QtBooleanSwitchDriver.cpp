#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <QPointer>

// The driver's net object: parameter 0x1000 is the state.
class cQtBooleanSwitchDriver::cStateObject : public cNetObject
{
public:
    cStateObject(cQtBooleanSwitchDriver& owner, const char* name) : cNetObject(name, 1), mOwner(owner) {}
    ~cStateObject() override { Unregister(); }

    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod != STATE_PARAMETER)
        {
            cNetObject::EntrypointMessage(message);
            return;
        }
        if (message.GetLength() < 1)
        {
            DEBUG_ERR_TRACE("%s: empty state from handle %d on connection %d", GetName(), message.mSource,
                            message.mConnectionId);
            return;
        }
        const bool value = UBYTEToBool(message.GetDataBufferUBYTE(0));
        // Posted, not emitted: the delivery holds the poll lock.
        QPointer<cQtBooleanSwitchDriver> owner(&mOwner);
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
        message.SetDataBufferUBYTE(BoolToUBYTE(mOwner.GetValue()), 0);
        message.mConnectionId = connectionId;
        message.mDestination = handle;
        message.mSource = GetHandle();
        message.mMethod = destinationMethod;
        SyscallSendMessage(message);
    }
    void Inform(bool value)
    {
        cJVNetMessage message(1);
        message.SetDataBufferUBYTE(BoolToUBYTE(value), 0);
        message.mConnectionId = kLocalConnection;
        message.mSource = GetHandle();
        message.mMethod = STATE_PARAMETER;
        InformOtherObjects(message);
    }

private:
    cQtBooleanSwitchDriver& mOwner;
};

cQtBooleanSwitchDriver::cQtBooleanSwitchDriver(QObject* parent, const char* name, UBYTE, bool) : QObject(parent)
{
    cSyscallMessagesPollLocker pollLock;
    mStateObject = new cStateObject(*this, name);
}

cQtBooleanSwitchDriver::~cQtBooleanSwitchDriver()
{
    DestroyDriver();
}

bool cQtBooleanSwitchDriver::Link(const char* path, UWORD parameter, UBYTE remove, UBYTE sendCurrentValue,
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

void cQtBooleanSwitchDriver::SetValue(bool value)
{
    if (mValue.exchange(value) == value || mStateObject == nullptr)
    {
        return;
    }
    {
        cSyscallMessagesPollLocker pollLock;
        mStateObject->Inform(value);
    }
    emit valueChanged();
}

void cQtBooleanSwitchDriver::OnNetworkValue(bool value)
{
    if (mValue.exchange(value) != value)
    {
        emit valueChanged();
    }
}

void cQtBooleanSwitchDriver::DestroyDriver()
{
    if (mStateObject == nullptr)
    {
        return;
    }
    cSyscallMessagesPollLocker pollLock;
    delete mStateObject;
    mStateObject = nullptr;
}
