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

void cQtBooleanSwitchDriver::Announce(bool value)
{
    nDriverSignals::Emit(this, [this, value] {
        emit valueChanged(value);
        emit ValuePropertyChanged();
    });
}

UBYTE cQtBooleanSwitchDriver::ReadSwitch()
{
    const UBYTE value = cQtSwitchDriverBase::ReadSwitch();
    UBYTE unread = PRESS_UNREAD;
    if (mPress.compare_exchange_strong(unread, PRESS_READ))
    {
        return value;
    }
    UBYTE release = RELEASE_AFTER_READ;
    if (mPress.compare_exchange_strong(release, PRESS_NONE))
    {
        // This tick sends the press; the next one the release.
        if (ExchangeByte(0))
        {
            Announce(false);
        }
    }
    return value;
}

void cQtBooleanSwitchDriver::press(bool down)
{
    if (down)
    {
        // The byte first: a tick between the two then sends the press, and the next one finds it read.
        setValue(true);
        mPress.store(PRESS_UNREAD);
        return;
    }
    UBYTE unread = PRESS_UNREAD;
    if (mPress.compare_exchange_strong(unread, RELEASE_AFTER_READ))
    {
        return;
    }
    mPress.store(PRESS_NONE);
    setValue(false);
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
