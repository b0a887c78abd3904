#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"

#include "QtGUIComponents/Drivers/DriverSignals.h"

#include "JVNet/Core/Convert.h"

cQtBooleanSwitchDriver::cQtBooleanSwitchDriver(const char* name, UBYTE readDivider, bool tickFlag, QObject* parent)
    : cQtSwitchDriverBase(parent, readDivider)
{
    if (name != nullptr)
    {
        setNetObjectName(QString::fromLocal8Bit(name), tickFlag);
    }
}

cQtBooleanSwitchDriver::cQtBooleanSwitchDriver(QObject* parent, const char* name, UBYTE readDivider, bool tickFlag)
    : cQtBooleanSwitchDriver(name, readDivider, tickFlag, parent)
{
}

cQtBooleanSwitchDriver::~cQtBooleanSwitchDriver()
{
    // Before this part goes: the net object calls its overrides.
    DestroyDriver();
}

void cQtBooleanSwitchDriver::Link(const char* object, UWORD parameter, UBYTE remove, UBYTE sendCurrentValue,
                                  bool twoWay)
{
    if (mAudioObject != nullptr)
    {
        cQtSwitchDriverBase::Link(object, parameter, remove, sendCurrentValue, twoWay);
    }
}

void cQtBooleanSwitchDriver::ReverseLink(const char* object, UWORD parameter, UBYTE remove, UBYTE sendCurrentValue,
                                         bool twoWay)
{
    if (mAudioObject != nullptr)
    {
        cQtSwitchDriverBase::ReverseLink(object, parameter, remove, sendCurrentValue, twoWay);
    }
}

bool cQtBooleanSwitchDriver::GetValue() const
{
    return UBYTEToBool(GetByte());
}

void cQtBooleanSwitchDriver::WriteSwitch(UBYTE value)
{
    if (ExchangeByte(value))
    {
        nDriverSignals::Emit(this, [this, value] {
            emit valueChanged(value != 0);
            emit ValuePropertyChanged();
        });
    }
}

void cQtBooleanSwitchDriver::setValue(bool Value)
{
    if (mWriteGate && !mWriteGate())
    {
        emit valueChanged(GetValue());
        emit ValuePropertyChanged();
        return;
    }
    if (ExchangeByte(BoolToUBYTE(Value)))
    {
        nDriverSignals::Emit(this, [this, Value] {
            emit valueChanged(Value);
            emit ValuePropertyChanged();
        });
    }
}
