#include "QtGUIComponents/Drivers/QtSwitchDriverBase.h"

#include "QtGUIComponents/Drivers/DriverSignals.h"

#include "JVNet/Core/SwitchObject.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/SignalHeard.h"

#include <QMetaMethod>

namespace
{
// The driver's byte is known when its net object is made, so that is the starting state: a page
// change before the first tick (a press on a page just opened) is sent by that tick rather than
// taken as the start-up position of a switch never read.
class cQtSwitchObject : public cSwitchObject
{
public:
    // Under the message-poll lock, as every net object is made.
    cQtSwitchObject(const char* name, cSwitchBaseDriver* driver, UBYTE state, bool tickScan)
        : cSwitchObject(name, driver, tickScan)
    {
        mState = state;
        mFirstRead = false;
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
        mAudioObject = new cQtSwitchObject(name.toLocal8Bit().constData(), this, GetByte(), tickFlag);
        mTickReads.store(tickFlag, std::memory_order_relaxed);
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
    mTickReads.store(false, std::memory_order_relaxed);
    mUnsent.Forget();
}

UBYTE cQtSwitchDriverBase::ReadSwitch()
{
    const UBYTE value = mUnsent.Read(mValue);
    // A divider of 0 wraps the byte: every 256th read.
    if (++mReadCount == mReadDivider)
    {
        mReadCount = 0;
        static const int read = nSignalHeard::Index(QMetaMethod::fromSignal(&cQtSwitchDriverBase::SwitchRead));
        if (nSignalHeard::IsHeard(*this, read))
        {
            nDriverSignals::Emit(this, [this, value] { emit SwitchRead(value); });
        }
    }
    return value;
}
