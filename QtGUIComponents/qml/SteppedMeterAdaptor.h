#pragma once

// Turns the level of an ordinary meter driver, or of a meter-hub meter, into
// the state of a stepped meter by counting it against the full-height or the
// half-height pip table. Made by QML on the GUI thread; it owns neither
// driver. A metering driver's MeterValuesChanged reaches
// DirectMeterValuesChanged directly, on whichever thread emits it; the stored
// state is guarded by mLock, which the render thread's meterState() takes
// too. A hub-driven adaptor stores nothing: meterState() reads the hub, and
// each metering update of the hub's lookup (GUI thread) announces a state that
// differs from the one last announced. Lock order: the message-poll lock
// (setDriver, destructor) before mLock; no signal is emitted under either.
#include "JVNet/Core/Types.h"
// Whole types: QPointer and the properties need them.
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"
#include "QtGUIComponents/qml/SteppedMeterState.h"
#include "TouchScreen/Core/MeterHubDriver.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QRecursiveMutex>

#include <atomic>

class cSteppedMeterAdaptor : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cMeterState meterState READ meterState WRITE setMeterState NOTIFY meterStateChanged)
    Q_PROPERTY(bool halfHeight READ halfHeight WRITE setHalfHeight NOTIFY halfHeightChanged)
    Q_PROPERTY(cQtSignalSlotMeterDriver* driver READ driver WRITE setDriver NOTIFY driverChanged)
    Q_PROPERTY(cMeterHubDriver* hubDriver READ hubDriver WRITE setHubDriver NOTIFY hubDriverChanged)
public:
    explicit cSteppedMeterAdaptor(QObject* parent = nullptr);
    ~cSteppedMeterAdaptor() override;

    // Any thread (the paint's render thread among them): the state to draw now.
    cMeterState meterState() const;
    void setMeterState(const cMeterState& state);
    bool halfHeight() const { return mHalfHeight; }
    void setHalfHeight(bool halfHeight);
    cQtSignalSlotMeterDriver* driver() const { return mDriver; }
    cMeterHubDriver* hubDriver() const { return mHubDriver; }

    // The pips a level lights in the current table.
    int GetPipIndex(GAIN gain) const;

public slots:
    void NewMeterValueLog(GAIN gain, GAIN peak);
    void setDriver(cQtSignalSlotMeterDriver* driver);
    void setHubDriver(cMeterHubDriver* hubDriver);
    void ForceMeterUpdate();
    // The thread that emits the driver's MeterValuesChanged.
    void DirectMeterValuesChanged(GAIN gain, GAIN peak);

signals:
    void meterStateChanged(cMeterState state);
    void halfHeightChanged();
    void driverChanged(cQtSignalSlotMeterDriver* driver);
    void hubDriverChanged();

private:
    // Counts level and peak, stores a different state and announces it.
    void Count(GAIN gain, GAIN peak);
    void Disconnect();
    // GUI thread, at each metering update of the hub's lookup.
    void HubMeteringProcessed();

    cMeterState mMeterState;
    // Cleared if a driver goes before the adaptor lets go of it.
    QPointer<cQtSignalSlotMeterDriver> mDriver;
    QPointer<cMeterHubDriver> mHubDriver;
    // Read by the render thread's meterState().
    std::atomic<bool> mHalfHeight{false};
    mutable QRecursiveMutex mLock;
    QMetaObject::Connection mDriverConnection;
    QMetaObject::Connection mHubConnection;
    // GUI thread: the hub-driven state last announced.
    cMeterState mHubState;
};
