/*
 * Creates one of two drivers for a list box and passes Link and PostValue on to it. The driver is
 * made and its audio object destroyed under the message-poll lock, while the Qt object is deleted
 * after the lock is released. Deletion can start from the list box's announcement or from this
 * destructor; whichever comes first does the work.
 */
#include "QtGUIComponents/Widgets/ListboxControlDriverWrapper.h"

#include "QtGUIComponents/Drivers/ListboxCCDeltaDriverQObject.h"
#include "QtGUIComponents/Drivers/ListboxSwitchDriverQObject.h"
#include "QtGUIComponents/Widgets/ListboxWidget.h"

#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

cListboxControlDriverWrapper::cListboxControlDriverWrapper(cListboxWidget* list, const char* name,
                                                           cExternalControllerManagerBase* manager,
                                                           eListboxType type)
    : QObject(list), mType(type)
{
    if (list == nullptr)
    {
        DEBUG_ERR_TRACE("List box driver \"%s\" without a list box", name != nullptr ? name : "");
        // The wrapper stays usable but empty: with both pointers null, Link and PostValue do
        // nothing.
        return;
    }
    // Named first: the driver names it again, and a renaming signal is not sent under the lock.
    list->setObjectName(QString::fromUtf8(name != nullptr ? name : ""));
    {
        cSyscallMessagesPollLocker pollLock;
        if (type == MULTIPOLE_SWITCH)
        {
            mSwitchDriver = new cListboxSwitchDriverQObject(list, name, manager);
        }
        else if (type == DELTA_CC)
        {
            mDeltaDriver = new cListboxCCDeltaDriverQObject(list, name, manager);
        }
    }
    if (mSwitchDriver == nullptr && mDeltaDriver == nullptr)
    {
        DEBUG_ERR_TRACE("List box type %d of \"%s\" has no driver", int(type), name != nullptr ? name : "");
    }
    // The wrapper alone deletes the driver.
    if (mSwitchDriver != nullptr)
    {
        mSwitchDriver->setParent(nullptr);
    }
    if (mDeltaDriver != nullptr)
    {
        mDeltaDriver->setParent(nullptr);
    }
    // A direct connection runs the slot inside the announcement, so the drivers go while the list
    // box is still there. A queued call would come too late.
    connect(list, &cUserControl::AboutToBeDeleted, this, &cListboxControlDriverWrapper::UserControlAboutToBeDeleted,
            Qt::DirectConnection);
}

cListboxControlDriverWrapper::~cListboxControlDriverWrapper()
{
    DeleteDrivers();
}

void cListboxControlDriverWrapper::Link(const char* objectName, UWORD parameter, UBYTE remove)
{
    if (mSwitchDriver != nullptr)
    {
        mSwitchDriver->Link(objectName, parameter, remove, 1, true);
    }
    else if (mDeltaDriver != nullptr)
    {
        mDeltaDriver->Link(objectName, parameter, remove, true);
    }
}

void cListboxControlDriverWrapper::PostValue(int value)
{
    if (mSwitchDriver != nullptr)
    {
        // Keeps the low 8 bits: 300 arrives as 44.
        mSwitchDriver->WriteSwitch(UBYTE(value & 0xFF));
    }
    else if (mDeltaDriver != nullptr)
    {
        mDeltaDriver->PostContinuousControllerValue(int(UWORD(value)));
    }
}

void cListboxControlDriverWrapper::UserControlAboutToBeDeleted()
{
    DeleteDrivers();
}

void cListboxControlDriverWrapper::DeleteDrivers()
{
    // The members are cleared before anything is destroyed, so a second announcement, or the
    // destructor after one, finds null and returns.
    cListboxSwitchDriverQObject* const switchDriver = mSwitchDriver;
    cListboxCCDeltaDriverQObject* const deltaDriver = mDeltaDriver;
    mSwitchDriver = nullptr;
    mDeltaDriver = nullptr;
    if (switchDriver == nullptr && deltaDriver == nullptr)
    {
        return;
    }
    // The net objects leave the registry under the lock; the Qt objects go after, outside it.
    {
        cSyscallMessagesPollLocker pollLock;
        if (switchDriver != nullptr)
        {
            switchDriver->DestroyAudioObject();
        }
        if (deltaDriver != nullptr)
        {
            deltaDriver->DestroyAudioObject();
        }
    }
    delete switchDriver;
    delete deltaDriver;
}
