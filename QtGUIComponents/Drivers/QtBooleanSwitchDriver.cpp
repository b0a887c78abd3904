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
    bool changed = false;
    if (mMomentary.load(std::memory_order_acquire))
    {
        const std::lock_guard<std::mutex> lock(mPressLock);
        // A press or release the tick has not read stays, as a page's change does.
        changed = !mUnread && ChangeByteFromNetwork(value) == cUnsentSwitchChange::NETWORK_VALUE_CHANGED;
    }
    else
    {
        changed = ChangeByteFromNetwork(value) == cUnsentSwitchChange::NETWORK_VALUE_CHANGED;
    }
    if (changed)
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
    if (!mMomentary.load(std::memory_order_acquire))
    {
        return cQtSwitchDriverBase::ReadSwitch();
    }
    bool changed = false;
    bool next = false;
    UBYTE value = 0;
    {
        const std::lock_guard<std::mutex> lock(mPressLock);
        value = cQtSwitchDriverBase::ReadSwitch();
        mUnread = false;
        if (mQueued > 0)
        {
            // This tick sends what it read; the next one the change that waited for it. The changes
            // alternate and the last one left the key as it is now.
            next = mQueued % 2 == 1 ? mPressed : !mPressed;
            --mQueued;
            changed = ExchangeByte(BoolToUBYTE(next));
            mUnread = true;
        }
    }
    if (changed)
    {
        Announce(next);
    }
    return value;
}

void cQtBooleanSwitchDriver::press(bool down)
{
    if (mWriteGate && !mWriteGate())
    {
        emit valueChanged(GetValue());
        emit ValuePropertyChanged();
        return;
    }
    bool changed = false;
    {
        const std::lock_guard<std::mutex> lock(mPressLock);
        if (down == mPressed)
        {
            return;
        }
        mPressed = down;
        mMomentary.store(true, std::memory_order_release);
        if (mUnread || mQueued > 0)
        {
            // A tick has not read the last change yet: this one follows it. Should a stalled tick let
            // a byte's worth pile up, a change cancels the one before it, which keeps their order.
            if (mQueued == 255)
            {
                --mQueued;
            }
            else
            {
                ++mQueued;
            }
        }
        else
        {
            changed = ExchangeByte(BoolToUBYTE(down));
            mUnread = changed;
        }
    }
    if (changed)
    {
        Announce(down);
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
    if (ChangeByteLocally(BoolToUBYTE(Value)))
    {
        nDriverSignals::Emit(this, [this, Value] {
            emit valueChanged(Value);
            emit ValuePropertyChanged();
        });
    }
}
