#pragma once

// Binds a switch control to a switch parameter of a named net object: a Qt
// object that is also a switch driver, owning a switch net object on the tick
// scan. ReadSwitch and WriteSwitch run on the syscall thread; the signals of a
// write are posted to the driver's own (GUI) thread. Made and deleted under the
// message-poll lock (see cSwitchControlDriverWrapper); the control is not owned.
#include "JVNet/Core/SwitchBaseDriver.h"

#include <QObject>

class cSwitchControl;

class cSwitchWidgetDriver : public QObject, public cSwitchBaseDriver
{
    Q_OBJECT
public:
    cSwitchWidgetDriver(const char* name, cSwitchControl* control, QObject* parent);
    cSwitchWidgetDriver(cSwitchControl* control, const char* name);

    UBYTE ReadSwitch() override;
    void WriteSwitch(UBYTE value) override;
    // Sets the value without signals.
    virtual void SetSwitchValue(UBYTE value);

signals:
    void Pressed(UBYTE Pressed);
    void StateChanged(UBYTE Value);

private:
    cSwitchControl* mSwitchControl;
    std::atomic<UBYTE> mStoredValue{0};
};
