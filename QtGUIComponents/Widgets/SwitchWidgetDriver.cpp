/*
 * Carries switch reads and writes to a control, or to an atomic byte of its own when built without
 * one. WriteSwitch stores the value at once and posts the signals for later, while SetSwitchValue
 * stores it without raising this driver's signals.
 */
#include "QtGUIComponents/Widgets/SwitchWidgetDriver.h"

#include "QtGUIComponents/Widgets/SwitchControl.h"

cSwitchWidgetDriver::cSwitchWidgetDriver(const char* name, cSwitchControl* control, QObject* parent)
    : QObject(parent), cSwitchBaseDriver(name, true), mSwitchControl(control)
{
    // Lets queued and name-based connections carry the signals' UBYTE argument.
    qRegisterMetaType<UBYTE>("UBYTE");
    if (control != nullptr)
    {
        control->SetName(name);
    }
}

cSwitchWidgetDriver::cSwitchWidgetDriver(cSwitchControl* control, const char* name)
    : cSwitchWidgetDriver(name, control, nullptr)
{
}

UBYTE cSwitchWidgetDriver::ReadSwitch()
{
    return mSwitchControl != nullptr ? mSwitchControl->GetCurrentState() : mStoredValue.load();
}

void cSwitchWidgetDriver::WriteSwitch(UBYTE value)
{
    // The previous value must be taken before the store. Writing 1 over 0 posts Pressed(1) then
    // StateChanged(1); writing 1 over 1 posts Pressed(1) alone.
    UBYTE previous = 0;
    if (mSwitchControl != nullptr)
    {
        previous = mSwitchControl->GetCurrentState();
        mSwitchControl->SetState(value);
    }
    else
    {
        previous = mStoredValue.exchange(value);
    }
    // Posted, not emitted: the delivery that calls this holds the message-poll lock.
    const bool changed = value != previous;
    // Passing this as the context drops the call if the driver is deleted before it runs.
    QMetaObject::invokeMethod(
        this, [this, value, changed] {
            emit Pressed(value);
            if (changed)
            {
                emit StateChanged(value);
            }
        },
        Qt::QueuedConnection);
}

void cSwitchWidgetDriver::SetSwitchValue(UBYTE value)
{
    if (mSwitchControl != nullptr)
    {
        mSwitchControl->SetState(value);
    }
    else
    {
        mStoredValue.store(value);
    }
}
