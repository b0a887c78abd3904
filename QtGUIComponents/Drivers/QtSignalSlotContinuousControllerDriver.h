#pragma once

// A continuous controller for the QML pages: a 16-bit value in [minimum,
// maximum] carried by a cContinuousController net object. The pages set it
// with setNetworkValue (GUI thread), and the net object sends a changed value
// to its links on the next action tick; values from the network are stored at
// once on the syscall thread and announced on the driver's own thread.
// Made and destroyed on the GUI thread; the net object is made and released
// (DestroyDriver) under the message-poll lock.
#include "JVNet/Core/ContinuousControllerDriver.h"
#include "JVNet/Core/Types.h"

#include <QObject>

#include <atomic>

class cQtSignalSlotContinuousControllerDriver : public QObject, public cContinuousControllerDriver
{
    Q_OBJECT
    Q_PROPERTY(int value READ GetNetworkValue WRITE setNetworkValue NOTIFY ValuePropertyChanged)
    Q_PROPERTY(int minimum READ GetMinimumValue CONSTANT)
    Q_PROPERTY(int maximum READ GetMaximumValue CONSTANT)
public:
    cQtSignalSlotContinuousControllerDriver(QObject* parent, const char* name, UWORD minimum, UWORD maximum,
                                            bool levelType, UBYTE step);
    ~cQtSignalSlotContinuousControllerDriver() override;

    // The named object's parameter and the value, asking for its current value at once.
    void Link(const char* name, UWORD parameter, UBYTE remove, bool bothWays) override;
    int GetNetworkValue() const { return mValue.load(); }
    int GetMinimumValue() const { return GetMinimum(); }
    int GetMaximumValue() const { return GetMaximum(); }
    void DestroyDriver();

    // Syscall thread.
    UBYTE ReadControllerTouched() override { return 0; }
    UWORD ReadControllerValue() override;
    void WriteControllerValue(UWORD value) override;

public slots:
    void setNetworkValue(int value);

signals:
    void ValueChanged(int value);
    void ValuePropertyChanged();

private:
    // Driver's thread.
    void Announce(UWORD value);

    std::atomic<UWORD> mValue;
};
