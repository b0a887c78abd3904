/*
 * Carries a meter value to the histogram in two hops: NewMeterValueLog has NewNetworkValue
 * emitted, whose slot stores the value in the ring buffer and then emits CacheUpdated. mWrite,
 * mOldest and mCount together describe the buffer and change only in Add.
 */
#include "TouchScreen/Core/HistogramDriver.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/MeterNet.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Drivers/DriverSignals.h"
#include "QtGUIComponents/Drivers/MeterWidgetDisplayDriver.h"

cHistogramDriver::cHistogramDriver(QObject* parent, const char* name, UWORD capacity)
    : QObject(parent), mCapacity(capacity), mBuffer(capacity)
{
    // NewNetworkValue goes out on this thread only (DriverSignals.h), so the buffer is filled here.
    connect(this, &cHistogramDriver::NewNetworkValue, this, &cHistogramDriver::NetworkValueRecieved);
    // The slot is connected before the display driver exists, so the first value that one delivers
    // already finds it.
    cSyscallMessagesPollLocker pollLock;
    // No smoothing: every value passes as received.
    mDisplayDriver = std::make_unique<cMeterWidgetDisplayDriver>(this, name, cMeterNet::kImmediateAttack,
                                                                 cMeterNet::kImmediateDecay, false, 0);
}

cHistogramDriver::~cHistogramDriver()
{
    cSyscallMessagesPollLocker pollLock;
    mDisplayDriver.reset();
}

const char* cHistogramDriver::GetMeterNetName() const
{
    return mDisplayDriver->GetObjectName();
}

void cHistogramDriver::LinkMeteringParameter(const char* source, UWORD parameter, UBYTE remove)
{
    cAudioDriver::QueueLinkCommand(source, parameter, GetMeterNetName(), kMeterParameter, remove != 0, false, false);
}

void cHistogramDriver::LinkBypassParameter(const char* source, UWORD parameter, UBYTE remove)
{
    cAudioDriver::QueueLinkCommand(source, parameter, GetMeterNetName(), kBypassParameter, remove != 0, true, false);
}

void cHistogramDriver::SetName(const char* name)
{
    setObjectName(QString::fromLatin1(name));
}

void cHistogramDriver::NewMeterValueLog(GAIN level, GAIN)
{
    nDriverSignals::Emit(this, [this, level] { emit NewNetworkValue(level); });
}

void cHistogramDriver::SetDisplayStateToggle(bool enabled)
{
    // The exchange hands back the former state in one atomic step, so a repeated state sends no
    // signal.
    if (mEnabled.exchange(enabled) != enabled)
    {
        nDriverSignals::Emit(this, [this, enabled] { emit EnabledChanged(enabled); });
    }
}

void cHistogramDriver::NetworkValueRecieved(short value)
{
    // Stored before it is announced, so a receiver of CacheUpdated that calls GetValues finds the
    // new value as the last one.
    Add(value);
    emit CacheUpdated(value);
}

void cHistogramDriver::Reset()
{
    for (UWORD i = 0; i < mCapacity; ++i)
    {
        Add(kNoValue);
    }
}

void cHistogramDriver::Add(SWORD value)
{
    // A capacity of 0 would make the modulo below divide by zero.
    if (mCapacity == 0)
    {
        return;
    }
    mBuffer[mWrite] = value;
    mWrite = UWORD((mWrite + 1) % mCapacity);
    if (mCount < mCapacity)
    {
        ++mCount;
    }
    else
    {
        // Once the buffer is full, the slot written next is the oldest. With a capacity of 3, a
        // fourth value overwrites slot 0, mWrite and mOldest become 1, and GetValues reads slots
        // 1, 2, 0.
        mOldest = mWrite;
    }
}

std::vector<SWORD> cHistogramDriver::GetValues() const
{
    std::vector<SWORD> values;
    values.reserve(mCount);
    for (UWORD i = 0; i < mCount; ++i)
    {
        values.push_back(mBuffer[(mOldest + i) % mCapacity]);
    }
    return values;
}
