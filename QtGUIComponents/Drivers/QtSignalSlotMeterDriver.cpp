#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"

#include "JVNet/Core/MeterNet.h"
#include "JVNet/Core/Syscall.h"

#include <QPointer>
#include <QThread>

#include <algorithm>

cQtSignalSlotMeterDriver::cQtSignalSlotMeterDriver(QObject* parent, const char* name, short bottom, short top,
                                                   short attackStep, short decayStep, bool stereo,
                                                   eBallisticsSetting ballistics)
    : QObject(parent), cMeterDisplayDriverBase(nullptr, attackStep, decayStep, false, 0), mBottom(bottom),
      mTop(top), mStereo(stereo), mBallistics(ballistics), mValue(bottom), mPeak(bottom)
{
    cSyscallMessagesPollLocker pollLock;
    // Made once the driver is whole: the net object calls back into it.
    if (name != nullptr && name[0] != '\0')
    {
        mAudioObject = new cMeterNet(name, this, attackStep, decayStep, false, 0);
    }
}

cQtSignalSlotMeterDriver::~cQtSignalSlotMeterDriver()
{
    DestroyDriver();
}

void cQtSignalSlotMeterDriver::DestroyDriver()
{
    if (mAudioObject == nullptr)
    {
        return;
    }
    cSyscallMessagesPollLocker pollLock;
    DestroyAudioObject();
}

void cQtSignalSlotMeterDriver::NewMeterValueLog(short value, short peak)
{
    const short limitedValue = std::clamp(value, mBottom, mTop);
    const short limitedPeak = std::clamp(std::max(value, peak), mBottom, mTop);
    mValue.store(limitedValue);
    mPeak.store(limitedPeak);
    if (QThread::currentThread() == thread())
    {
        Announce(limitedValue);
        return;
    }
    // Posted, not emitted: the net object calls under the poll lock.
    QPointer<cQtSignalSlotMeterDriver> self(this);
    QMetaObject::invokeMethod(
        this, [self, limitedValue] {
            if (self)
            {
                self->Announce(limitedValue);
            }
        },
        Qt::QueuedConnection);
}

void cQtSignalSlotMeterDriver::Announce(short value)
{
    const double fraction = mTop > mBottom ? double(value - mBottom) / double(mTop - mBottom) : 0.0;
    emit meterChanged(fraction);
    emit gainChanged(value);
    emit valueChanged();
    emit peakChanged();
}
