/*
 * Takes changes to one byte from the network through WriteSwitch and from the GUI through
 * setValue, and announces both with ValueChanged.
 */
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"

#include "QtGUIComponents/Drivers/DriverSignals.h"

cQtIntegerSwitchDriver::cQtIntegerSwitchDriver(QObject* parent, const char* name, UBYTE readDivider, bool tickFlag)
    : cQtSwitchDriverBase(parent, readDivider)
{
    // A null name skips the naming step, and GetName turns a null name into an empty string.
    if (name != nullptr)
    {
        setNetObjectName(QString::fromLocal8Bit(name), tickFlag);
    }
}

cQtIntegerSwitchDriver::~cQtIntegerSwitchDriver()
{
    // Before this part goes: the net object calls its overrides.
    DestroyDriver();
}

const char* cQtIntegerSwitchDriver::GetName() const
{
    const char* const name = GetObjectName();
    return name != nullptr ? name : "";
}

void cQtIntegerSwitchDriver::WriteSwitch(UBYTE value)
{
    // A network write that did not change the byte is not announced.
    if (ChangeByteFromNetwork(value) == cUnsentSwitchChange::NETWORK_VALUE_CHANGED)
    {
        nDriverSignals::Emit(this, [this, value] { emit ValueChanged(value); });
    }
}

void cQtIntegerSwitchDriver::setValue(int Value)
{
    // Comes before the gate, so setting the current value neither asks the gate nor emits a
    // signal.
    if (Value == GetIntegerValue())
    {
        return;
    }
    if (mWriteGate && !mWriteGate())
    {
        emit ValueChanged(GetIntegerValue());
        return;
    }
    ChangeByteLocally(UBYTE(Value));
    nDriverSignals::Emit(this, [this, Value] { emit ValueChanged(Value); });
}
