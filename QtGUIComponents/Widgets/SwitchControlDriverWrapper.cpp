/*
 * Ties the life of a switch driver to its switch and to this wrapper. A driver is made by a
 * constructor or taken over by AdoptDriver, and its Pressed signal is passed on from here. Both
 * the switch's announcement and the wrapper's destructor end in DeleteDriver, which acts on the
 * first call only. Without a driver, Link does nothing and GetAudioObject returns null.
 */
#include "QtGUIComponents/Widgets/SwitchControlDriverWrapper.h"

#include "QtGUIComponents/Widgets/SwitchControlObject.h"
#include "QtGUIComponents/Widgets/SwitchControlWidget.h"
#include "QtGUIComponents/Widgets/SwitchWidgetDriver.h"

#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SwitchObject.h"
#include "JVNet/Core/Trace.h"

// Leaves the wrapper without a driver until a subclass calls AdoptDriver.
cSwitchControlDriverWrapper::cSwitchControlDriverWrapper(QObject* parent) : QObject(parent)
{
}

cSwitchControlDriverWrapper::cSwitchControlDriverWrapper(cSwitchControlWidget* widget, const char* name)
    : QObject(widget)
{
    // Named first: the driver names it again, and a renaming signal is not sent under the lock.
    if (widget != nullptr)
    {
        widget->SetName(name);
    }
    {
        // The inner scope holds the lock for the driver's construction only; the connections are
        // made after its release.
        cSyscallMessagesPollLocker pollLock;
        mDriver = new cSwitchWidgetDriver(widget, name);
    }
    connect(mDriver, &cSwitchWidgetDriver::Pressed, this, &cSwitchControlDriverWrapper::Pressed);
    if (widget != nullptr)
    {
        // Direct, so the driver is gone before the switch's destructor continues. A queued call
        // would come too late, as this wrapper is a child of the switch and is destroyed with it.
        connect(widget, &cSwitchControlWidget::AboutToBeDeleted, this,
                &cSwitchControlDriverWrapper::SwitchControlAboutToBeDeleted, Qt::DirectConnection);
    }
}

cSwitchControlDriverWrapper::cSwitchControlDriverWrapper(cSwitchControlObject* control, const char* name)
    : QObject(control)
{
    // Named first: the driver names it again, and a renaming signal is not sent under the lock.
    if (control != nullptr)
    {
        control->SetName(name);
    }
    {
        cSyscallMessagesPollLocker pollLock;
        mDriver = new cSwitchWidgetDriver(control, name);
    }
    connect(mDriver, &cSwitchWidgetDriver::Pressed, this, &cSwitchControlDriverWrapper::Pressed);
    if (control != nullptr)
    {
        connect(control, &cSwitchControlObject::AboutToBeDeleted, this,
                &cSwitchControlDriverWrapper::SwitchControlAboutToBeDeleted, Qt::DirectConnection);
    }
}

void cSwitchControlDriverWrapper::AdoptDriver(cSwitchWidgetDriver* driver, cSwitchControlWidget* widget)
{
    // A second driver is refused and the first one stays in use; the refused one is not deleted
    // here.
    if (driver == nullptr || mDriver != nullptr)
    {
        DEBUG_ERR_TRACE("A switch wrapper adopts one driver, once");
        return;
    }
    mDriver = driver;
    connect(mDriver, &cSwitchWidgetDriver::Pressed, this, &cSwitchControlDriverWrapper::Pressed);
    if (widget != nullptr)
    {
        connect(widget, &cSwitchControlWidget::AboutToBeDeleted, this,
                &cSwitchControlDriverWrapper::SwitchControlAboutToBeDeleted, Qt::DirectConnection);
    }
}

cSwitchControlDriverWrapper::~cSwitchControlDriverWrapper()
{
    // Does nothing if the switch has already announced its deletion.
    DeleteDriver();
}

void cSwitchControlDriverWrapper::Link(const char* objectName, UWORD parameter, UBYTE remove, UBYTE sendCurrentValue)
{
    if (mDriver != nullptr)
    {
        mDriver->Link(objectName, parameter, remove, sendCurrentValue, true);
    }
}

cNetObject* cSwitchControlDriverWrapper::GetAudioObject() const
{
    return mDriver != nullptr ? mDriver->GetSwitchObject() : nullptr;
}

void cSwitchControlDriverWrapper::SwitchControlAboutToBeDeleted()
{
    DeleteDriver();
}

void cSwitchControlDriverWrapper::DeleteDriver()
{
    if (mDriver == nullptr)
    {
        return;
    }
    cSwitchWidgetDriver* const driver = mDriver;
    // Cleared before the driver is taken down, so a repeated call returns early and GetDriver no
    // longer hands out a dying driver.
    mDriver = nullptr;
    {
        // The net object leaves the registry under the lock; the Qt object goes after it, outside.
        cSyscallMessagesPollLocker pollLock;
        driver->DestroyAudioObject();
    }
    delete driver;
}
