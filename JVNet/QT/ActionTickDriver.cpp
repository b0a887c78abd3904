#include "JVNet/QT/ActionTickDriver.h"

#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"

#include <QTimerEvent>

cActionTickDriver::cActionTickDriver(cActionTickParent* parent)
    : cNetObject("Action Tick Driver", 0, true, false), mParent(parent)
{
    mTickMessage.mConnectionId = kLocalConnection;
    mTickMessage.mDestination = kRegistryHandle;
    mTickMessage.mSource = kNoHandle;
    mTickMessage.mMethod = M_REG_TICK;
    SyscallCheckLockRule(SyscallMessagesPollLockHeldByThisThread(),
                         "the action tick driver is created with the message-poll lock held");
    mThreadEnd.Watch(*this);
    moveToThread(this);
    setObjectName(QStringLiteral("ActionTickThread"));
    // The first tick goes out at once, before ticks are switched on.
    mPendingTicks.fetch_add(1);
    if (!SyscallSendMessage(mTickMessage))
    {
        ActionTick();
    }
}

cActionTickDriver::~cActionTickDriver()
{
    SyscallCheckLockRule(!SyscallMessagesPollLockHeldByThisThread(),
                         "the action tick driver is destroyed without the message-poll lock");
    mStopping.store(true);
    quit();
    wait();
    // The process may exit once the driver has gone, with the thread still ending after wait().
    mThreadEnd.WaitUntilEnded();
    Unregister();
}

void cActionTickDriver::StartTimer()
{
    start(QThread::InheritPriority);
}

void cActionTickDriver::run()
{
    cActionTickObject* tickObject = new cActionTickObject(this);
    setPriority(QThread::HighPriority);
    exec();
    delete tickObject;
}

void cActionTickDriver::timerEvent(QTimerEvent*)
{
    if (mStopping.load())
    {
        return;
    }
    PostSyscallTick();
    if (mParent != nullptr)
    {
        mParent->TickEvent();
    }
}

void cActionTickDriver::TickMe()
{
    timerEvent(nullptr);
}

void cActionTickDriver::PostSyscallTick()
{
    if (!SyscallGetStartTicks())
    {
        return;
    }
    if (SyscallGetNumberOfMessagesInBuffer() > kMaximumQueuedForTick)
    {
        return;
    }
    // The timer and a TickMe caller may both be here: the slot is claimed in
    // one step, or a third tick could slip past the limit.
    SLONG pending = mPendingTicks.load();
    do
    {
        if (pending > kMaximumPendingTicks)
        {
            return;
        }
    } while (!mPendingTicks.compare_exchange_weak(pending, pending + 1));
    // A tick that went nowhere will never be handled: kept, its slot would be lost for good.
    if (!SyscallSendMessage(mTickMessage))
    {
        ActionTick();
    }
}

void cActionTickDriver::ActionTick()
{
    // Never below none: a tick pass may come from a tick that an earlier driver left queued.
    SLONG pending = mPendingTicks.load();
    while (pending > 0 && !mPendingTicks.compare_exchange_weak(pending, pending - 1))
    {
    }
}

cActionTickObject::cActionTickObject(cActionTickDriver* driver)
    : QObject(driver), mDriver(driver), mTimerId(startTimer(cActionTickDriver::kTickPeriodMs, Qt::PreciseTimer))
{
}

cActionTickObject::~cActionTickObject()
{
    killTimer(mTimerId);
}

void cActionTickObject::timerEvent(QTimerEvent*)
{
    mDriver->timerEvent(nullptr);
}
