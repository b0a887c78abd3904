#include "QtGUIComponents/Drivers/QtSwitchDriverBase.h"

#include "QtGUIComponents/Drivers/DriverSignals.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/SwitchObject.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <QMetaMethod>

namespace
{
// A received state is known: a first tick after a page change made meanwhile must send that
// change, not take it as the starting state (as the continuous controller does).
class cQtSwitchObject : public cSwitchObject
{
public:
    using cSwitchObject::cSwitchObject;
    void EntrypointMessage(cJVNetMessage& message) override
    {
        const bool state = message.mMethod == M_SWITCH_STATE && message.GetLength() >= 1;
        cSwitchObject::EntrypointMessage(message);
        if (state)
        {
            mFirstRead = false;
        }
    }
};
} // namespace

cQtSwitchDriverBase::cQtSwitchDriverBase(QObject* parent, UBYTE readDivider)
    : QObject(parent), cSwitchBaseDriver(nullptr), mReadDivider(readDivider)
{
}

cQtSwitchDriverBase::~cQtSwitchDriverBase()
{
    DestroyDriver();
}

void cQtSwitchDriverBase::setNetObjectName(const QString& name, bool tickFlag)
{
    if (name.isEmpty())
    {
        return;
    }
    {
        cSyscallMessagesPollLocker pollLock;
        if (mAudioObject != nullptr)
        {
            // The first object stays: its links and subscribers point at it.
            DEBUG_ERR_TRACE("Driver already has a net object");
            return;
        }
        mAudioObject = new cQtSwitchObject(name.toLocal8Bit().constData(), this, tickFlag);
    }
    nDriverSignals::Emit(this, [this] { emit netObjectNameChanged(); });
}

QString cQtSwitchDriverBase::netObjectName() const
{
    return mAudioObject != nullptr ? QString::fromLocal8Bit(mAudioObject->GetName()) : QString();
}

const char* cQtSwitchDriverBase::GetObjectName() const
{
    return mAudioObject != nullptr ? mAudioObject->GetName() : nullptr;
}

void cQtSwitchDriverBase::DestroyDriver()
{
    if (mAudioObject == nullptr)
    {
        return;
    }
    cSyscallMessagesPollLocker pollLock;
    DestroyAudioObject();
}

UBYTE cQtSwitchDriverBase::ReadSwitch()
{
    const UBYTE value = GetByte();
    // A divider of 0 wraps the byte: every 256th read.
    if (++mReadCount == mReadDivider)
    {
        mReadCount = 0;
        static const QMetaMethod read = QMetaMethod::fromSignal(&cQtSwitchDriverBase::SwitchRead);
        if (isSignalConnected(read))
        {
            nDriverSignals::Emit(this, [this, value] { emit SwitchRead(value); });
        }
    }
    return value;
}
