/*
 * Levels arrive on two paths. A driver's values are counted against the pip table as they are
 * emitted, stored under mLock and announced when the state changes; a hub's level is not stored
 * there, but read and counted again at each meterState() call, which prefers the hub to the stored
 * state. setDriver and setHubDriver swap the connections behind these paths, and ForceMeterUpdate
 * recounts the current level when the table or the driver changes.
 */
#include "QtGUIComponents/qml/SteppedMeterAdaptor.h"

#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Drivers/DriverSignals.h"
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"
#include "QtGUIComponents/qml/SteppedMeterThresholds.h"
#include "TouchScreen/Core/MeterHubDriver.h"
#include "TouchScreen/Core/MeterHubLookup.h"

#include <QMutexLocker>

cSteppedMeterAdaptor::cSteppedMeterAdaptor(QObject* parent) : QObject(parent)
{
    // Another table recounts at once.
    connect(this, &cSteppedMeterAdaptor::halfHeightChanged, this, &cSteppedMeterAdaptor::ForceMeterUpdate);
}

cSteppedMeterAdaptor::~cSteppedMeterAdaptor()
{
    // The driver's slot is connected directly and uses mLock and mMeterState, so it must be cut
    // off before the members are destroyed.
    Disconnect();
}

void cSteppedMeterAdaptor::Disconnect()
{
    if (!mDriverConnection)
    {
        return;
    }
    // Under the poll lock the syscall thread is in no delivery that could be emitting to this adaptor.
    cSyscallMessagesPollLocker pollLock;
    QObject::disconnect(mDriverConnection);
    // An empty handle makes the next call return early, without taking the poll lock.
    mDriverConnection = QMetaObject::Connection();
}

int cSteppedMeterAdaptor::GetPipIndex(GAIN gain) const
{
    if (mHalfHeight)
    {
        return nSteppedMeterThresholds::CountReached(nSteppedMeterThresholds::kHalfHeight.data(),
                                                     nSteppedMeterThresholds::kHalfHeight.size(), gain);
    }
    return nSteppedMeterThresholds::CountReached(nSteppedMeterThresholds::kFullHeight.data(),
                                                 nSteppedMeterThresholds::kFullHeight.size(), gain);
}

cMeterState cSteppedMeterAdaptor::meterState() const
{
    if (cMeterHubDriver* const hub = mHubDriver.data())
    {
        // The gain in the low half, the peak in the high half.
        const ULONG word = hub->GainPeak();
        // A word of 0x03000200 gives a gain of 512 and a peak of 768; both halves come from one
        // GainPeak() call.
        return cMeterState(GetPipIndex(GAIN(UWORD(word & 0xFFFFu))), GetPipIndex(GAIN(UWORD(word >> 16))));
    }
    QMutexLocker guard(&mLock);
    return mMeterState;
}

void cSteppedMeterAdaptor::setMeterState(const cMeterState& state)
{
    {
        QMutexLocker guard(&mLock);
        if (state == mMeterState)
        {
            return;
        }
        mMeterState = state;
    }
    // Emitted after the guard's scope, with the state captured by value, so a later store cannot
    // change what this call announces.
    nDriverSignals::Emit(this, [this, state] { emit meterStateChanged(state); });
}

void cSteppedMeterAdaptor::setHalfHeight(bool halfHeight)
{
    if (halfHeight == mHalfHeight)
    {
        return;
    }
    // Stored before the signal, because the constructor's connection recounts with the new table
    // from within the emit.
    mHalfHeight = halfHeight;
    emit halfHeightChanged();
}

void cSteppedMeterAdaptor::Count(GAIN gain, GAIN peak)
{
    setMeterState(cMeterState(GetPipIndex(gain), GetPipIndex(peak)));
}

void cSteppedMeterAdaptor::NewMeterValueLog(GAIN gain, GAIN peak)
{
    Count(gain, peak);
}

void cSteppedMeterAdaptor::DirectMeterValuesChanged(GAIN gain, GAIN peak)
{
    Count(gain, peak);
}

void cSteppedMeterAdaptor::ForceMeterUpdate()
{
    if (cQtSignalSlotMeterDriver* const driver = mDriver.data())
    {
        Count(driver->GetGainValue(), driver->GetGainPeak());
    }
    else
    {
        // With no driver this recounts the hub's level, or returns at once when there is no hub
        // either.
        HubMeteringProcessed();
    }
}

void cSteppedMeterAdaptor::setDriver(cQtSignalSlotMeterDriver* driver)
{
    if (driver == mDriver.data())
    {
        return;
    }
    Disconnect();
    mDriver = driver;
    if (driver != nullptr)
    {
        cSyscallMessagesPollLocker pollLock;
        mDriverConnection = connect(driver, &cQtSignalSlotMeterDriver::MeterValuesChanged, this,
                                    &cSteppedMeterAdaptor::DirectMeterValuesChanged, Qt::DirectConnection);
    }
    emit driverChanged(driver);
    if (driver != nullptr)
    {
        // The driver's level as it stands, counted once this call is done.
        QMetaObject::invokeMethod(this, &cSteppedMeterAdaptor::ForceMeterUpdate, Qt::QueuedConnection);
    }
}

void cSteppedMeterAdaptor::setHubDriver(cMeterHubDriver* hubDriver)
{
    if (hubDriver == mHubDriver.data())
    {
        return;
    }
    QObject::disconnect(mHubConnection);
    mHubDriver = hubDriver;
    if (hubDriver != nullptr)
    {
        mHubConnection = connect(hubDriver->GetLookup(), &cMeterHubLookup::meteringProcessed, this,
                                 &cSteppedMeterAdaptor::HubMeteringProcessed);
    }
    emit hubDriverChanged();
    if (hubDriver != nullptr)
    {
        // Announced without comparing, since the view may still show the previous source; from
        // here on HubMeteringProcessed announces differences from this state.
        mHubState = meterState();
        emit meterStateChanged(mHubState);
    }
}

void cSteppedMeterAdaptor::HubMeteringProcessed()
{
    if (mHubDriver.isNull())
    {
        return;
    }
    const cMeterState state = meterState();
    if (state == mHubState)
    {
        return;
    }
    mHubState = state;
    emit meterStateChanged(state);
}
