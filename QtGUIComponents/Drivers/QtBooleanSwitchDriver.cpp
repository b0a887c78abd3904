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
    AcceptSwitch(value);
}

bool cQtBooleanSwitchDriver::AcceptSwitch(UBYTE value)
{
    bool changed = false;
    if (!WriteByteFromNetwork(value, changed))
    {
        return false;
    }
    if (changed)
    {
        nDriverSignals::Emit(this, [this, value] {
            emit valueChanged(value != 0);
            emit ValuePropertyChanged();
        });
    }
    return true;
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
    if (mPress.compare_exchange_strong(release, RELEASE_UNREAD))
    {
        // This tick sends the press; the next one the release, which the press's echo must not undo.
        if (WriteByteFromGUI(0))
        {
            Announce(false);
        }
        return value;
    }
    // This tick sends the release: a press waiting for it is sent by the next one.
    UBYTE releaseRead = RELEASE_UNREAD;
    if (!mPress.compare_exchange_strong(releaseRead, PRESS_NONE) &&
        !PressAfterRelease(PRESS_AFTER_RELEASE, PRESS_UNREAD))
    {
        PressAfterRelease(CLICK_AFTER_RELEASE, RELEASE_AFTER_READ);
    }
    return value;
}

bool cQtBooleanSwitchDriver::PressAfterRelease(UBYTE waiting, UBYTE next)
{
    if (!mPress.compare_exchange_strong(waiting, next))
    {
        return false;
    }
    if (WriteByteFromGUI(1))
    {
        Announce(true);
    }
    return true;
}

void cQtBooleanSwitchDriver::press(bool down)
{
    if (down)
    {
        // A release not read yet goes out first: the press waits for its tick.
        UBYTE releasing = RELEASE_UNREAD;
        if (mPress.compare_exchange_strong(releasing, PRESS_AFTER_RELEASE))
        {
            return;
        }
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
    UBYTE waiting = PRESS_AFTER_RELEASE;
    if (mPress.compare_exchange_strong(waiting, CLICK_AFTER_RELEASE))
    {
        return;
    }
    // The byte first, as for a press: the release is then unread until a tick has sent it.
    setValue(false);
    mPress.store(RELEASE_UNREAD);
}

void cQtBooleanSwitchDriver::setValue(bool Value)
{
    if (mWriteGate && !mWriteGate())
    {
        emit valueChanged(GetValue());
        emit ValuePropertyChanged();
        return;
    }
    if (WriteByteFromGUI(BoolToUBYTE(Value)))
    {
        nDriverSignals::Emit(this, [this, Value] {
            emit valueChanged(Value);
            emit ValuePropertyChanged();
        });
    }
}
