#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"

#include "JVNet/Core/ContinuousController.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <QPointer>

cQtSignalSlotContinuousControllerDriver::cQtSignalSlotContinuousControllerDriver(QObject* parent, const char* name,
                                                                                 UWORD minimum, UWORD maximum,
                                                                                 bool levelType, UBYTE)
    : QObject(parent), cContinuousControllerDriver(nullptr, minimum, maximum, levelType), mValue(minimum)
{
    cSyscallMessagesPollLocker pollLock;
    // Made here rather than by the base, so that the tick never reads a half-made driver.
    if (name != nullptr && name[0] != '\0')
    {
        mAudioObject = new cContinuousController(name, this);
    }
}

cQtSignalSlotContinuousControllerDriver::~cQtSignalSlotContinuousControllerDriver()
{
    DestroyDriver();
}

void cQtSignalSlotContinuousControllerDriver::Link(const char* name, UWORD parameter, UBYTE remove, bool bothWays)
{
    if (mAudioObject == nullptr)
    {
        DEBUG_ERR_TRACE("Link to %s refused: the driver has been destroyed", name != nullptr ? name : "");
        return;
    }
    cContinuousControllerDriver::Link(name, parameter, remove, bothWays);
}

void cQtSignalSlotContinuousControllerDriver::DestroyDriver()
{
    if (mAudioObject == nullptr)
    {
        return;
    }
    cSyscallMessagesPollLocker pollLock;
    DestroyAudioObject();
}

UWORD cQtSignalSlotContinuousControllerDriver::ReadControllerValue()
{
    return EncodeLevelTypeValue(mValue.load());
}

void cQtSignalSlotContinuousControllerDriver::WriteControllerValue(UWORD value)
{
    const UWORD limited = ClampValue(DecodeLevelTypeValue(value));
    // Stored at once: the net object reads it back right after and must not send it again.
    if (mValue.exchange(limited) == limited)
    {
        return;
    }
    // Posted, not emitted: the delivery holds the poll lock.
    QPointer<cQtSignalSlotContinuousControllerDriver> self(this);
    QMetaObject::invokeMethod(
        this, [self, limited] {
            if (self)
            {
                self->Announce(limited);
            }
        },
        Qt::QueuedConnection);
}

void cQtSignalSlotContinuousControllerDriver::setNetworkValue(int value)
{
    const UWORD limited = ClampValue(value);
    if (mValue.exchange(limited) == limited)
    {
        return;
    }
    Announce(limited);
}

void cQtSignalSlotContinuousControllerDriver::Announce(UWORD value)
{
    emit ValueChanged(value);
    emit ValuePropertyChanged();
}
