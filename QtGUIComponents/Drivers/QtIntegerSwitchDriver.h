#pragma once

// A small integer parameter of another object (a mode, a state, an LED
// colour) for the pages, one byte on the wire. See QtSwitchDriverBase.h for
// threads and locking.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/Drivers/QtSwitchDriverBase.h"

#include <functional>

class cQtIntegerSwitchDriver : public cQtSwitchDriverBase
{
    Q_OBJECT
    Q_PROPERTY(int integerValue READ GetIntegerValue WRITE setValue NOTIFY ValueChanged)
    Q_PROPERTY(int value READ GetIntegerValue WRITE setValue NOTIFY ValueChanged)
public:
    cQtIntegerSwitchDriver(QObject* parent, const char* name, UBYTE readDivider, bool tickFlag);
    ~cQtIntegerSwitchDriver() override;

    int GetIntegerValue() const { return GetByte(); }
    // The net object's name, empty without one.
    const char* GetName() const;

    // Asked before a change from the GUI (setValue) is taken; false keeps the value and
    // re-announces it, so a control bound to it springs back. The network's changes pass.
    using tWriteGate = std::function<bool()>;
    void SetWriteGate(tWriteGate gate) { mWriteGate = std::move(gate); }

    // Syscall thread.
    void WriteSwitch(UBYTE value) override;

public slots:
    // Compared as an integer, stored as its low byte.
    void setValue(int Value);

signals:
    void ValueChanged(int Value);

private:
    tWriteGate mWriteGate;
};
