#include "TouchScreen/Forms/FX/EQTypeSwitchDriverWrapper.h"

#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Widgets/SwitchControlWidget.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"

cEQTypeSwitchDriverWrapper::cEQTypeSwitchDriverWrapper(cSwitchControlWidget* widget, const char* name,
                                                       cEQTypeSwitchDriver::eEQFrequency frequency)
    : cSwitchControlDriverWrapper(static_cast<QObject*>(widget))
{
    // Named first: the driver names it again, and a renaming signal is not sent under the lock.
    if (widget != nullptr)
    {
        widget->SetName(name);
    }
    cEQTypeSwitchDriver* driver = nullptr;
    {
        cSyscallMessagesPollLocker pollLock;
        driver = new cEQTypeSwitchDriver(widget, name, frequency);
    }
    AdoptDriver(driver, widget);
    // The user's state reaches the driver's copy, which the syscall thread reads.
    if (auto* const button = qobject_cast<cSwitchWidget*>(widget))
    {
        connect(button, &cSwitchWidget::StateChangedSignal, driver, &cEQTypeSwitchDriver::StoreState);
    }
}
