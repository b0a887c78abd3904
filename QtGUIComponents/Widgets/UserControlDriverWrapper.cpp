/*
 * Owns the one driver behind a control and forwards links, posts and range queries to it. Init
 * makes the driver for the controller type, under the message-poll lock, and connects its signals.
 * The driver is held either in mDriver (linear and both delta types) or in mNonLinearDriver, and
 * mDriverObject is the same object seen as a QObject. It ends when the control announces its
 * deletion or when the wrapper is destroyed, whichever comes first. From then on mDriverDeleted
 * makes the forwarding methods trace and do nothing.
 */
#include "QtGUIComponents/Widgets/UserControlDriverWrapper.h"

#include "QtGUIComponents/Drivers/NonLinearContCntrDriver.h"
#include "QtGUIComponents/Widgets/UserControlCCDeltaDriverQObject.h"
#include "QtGUIComponents/Widgets/UserControlCCDriverQObject.h"
#include "QtGUIComponents/Widgets/UserControlDelayedCCDeltaDriverQObject.h"
#include "QtGUIComponents/Widgets/UserControlNonLinearCCDriverQObject.h"

#include "JVNet/Core/ContinuousController.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <algorithm>

// Makes no driver yet: a subclass calls Init once it knows its range, as
// cUserControlDataRepresenter does. Until then forwarded calls are refused with a trace.
cUserControlDriverWrapper::cUserControlDriverWrapper(cUserControl* control, eContinuousControllerType type)
    : QObject(control), mControllerType(type)
{
}

cUserControlDriverWrapper::cUserControlDriverWrapper(const cJVCCFormat* format, cUserControl* control,
                                                     const char* name, UWORD minimum, UWORD maximum, bool levelType,
                                                     cExternalControllerManagerBase* manager,
                                                     eContinuousControllerType type)
    : QObject(control), mControllerType(type)
{
    Init(format, control, name, minimum, maximum, levelType, nullptr, manager);
}

cUserControlDriverWrapper::cUserControlDriverWrapper(const cJVCCFormat* format, cUserControl* control,
                                                     const char* name, const cNonLinearLookup* lookup,
                                                     cExternalControllerManagerBase* manager)
    : QObject(control), mControllerType(cUserControl::NON_LINEAR)
{
    // The zero range and the level type are placeholders: for NON_LINEAR, MakeDriver passes on the
    // lookup and not these.
    Init(format, control, name, 0, 0, false, lookup, manager);
}

cUserControlDriverWrapper::~cUserControlDriverWrapper()
{
    // Does nothing if the control's announcement has already removed the driver, since
    // DeleteDriver returns when both pointers are null.
    DeleteDriver();
}

// Stores the driver in the pointer that fits its type and returns its QObject side. The two are
// different bases of one object, so their addresses may differ and neither may be cast blindly to
// the other.
QObject* cUserControlDriverWrapper::MakeDriver(const cJVCCFormat* format, cUserControl* control, const char* name,
                                               UWORD minimum, UWORD maximum, bool levelType,
                                               const cNonLinearLookup* lookup,
                                               cExternalControllerManagerBase* manager)
{
    switch (mControllerType)
    {
    case cUserControl::DELTA:
    {
        auto* const driver =
            new cUserControlCCDeltaDriverQObject(format, control, name, minimum, maximum, levelType, manager);
        mDriver = driver;
        return driver;
    }
    case cUserControl::LINEAR:
    {
        auto* const driver =
            new cUserControlCCDriverQObject(format, control, name, minimum, maximum, levelType, manager);
        mDriver = driver;
        return driver;
    }
    case cUserControl::NON_LINEAR:
    {
        auto* const driver = new cUserControlNonLinearCCDriverQObject(format, control, name, lookup, manager);
        mNonLinearDriver = driver;
        return driver;
    }
    case cUserControl::DELAYED_DELTA:
    {
        auto* const driver =
            new cUserControlDelayedCCDeltaDriverQObject(format, control, name, minimum, maximum, levelType, manager);
        mDriver = driver;
        return driver;
    }
    }
    // Reached only when the type is none of the four above. Both driver pointers stay null, and
    // Init copes with the null result.
    DEBUG_ERR_TRACE("Unknown continuous controller type %d for \"%s\": no driver made", int(mControllerType),
                    name != nullptr ? name : "");
    return nullptr;
}

void cUserControlDriverWrapper::Init(const cJVCCFormat* format, cUserControl* control, const char* name,
                                     UWORD minimum, UWORD maximum, bool levelType, const cNonLinearLookup* lookup,
                                     cExternalControllerManagerBase* manager)
{
    // mDriverDeleted is tested as well, because DeleteDriver clears mDriverObject: without it, a
    // late Init would build a new driver for a control that is going away.
    if (mDriverObject != nullptr || mDriverDeleted)
    {
        DEBUG_ERR_TRACE("Init called twice for \"%s\"", name != nullptr ? name : "");
        return;
    }
    if (control != nullptr)
    {
        control->SetContinuousControllerType(mControllerType);
        // Named first: the driver names it again, and a renaming signal is not sent under the lock.
        control->setObjectName(QString::fromLocal8Bit(name != nullptr ? name : ""));
    }
    {
        // The net object about to be made must not be reached by the syscall thread half-built.
        cSyscallMessagesPollLocker pollLock;
        mDriverObject = MakeDriver(format, control, name, minimum, maximum, levelType, lookup, manager);
        if (mDriverObject != nullptr)
        {
            // The driver must have no Qt parent: DeleteDriver deletes it, and a parent that also
            // deleted its children would free it a second time.
            mDriverObject->setParent(nullptr);
            mValueInterpreter = qobject_cast<cValueInterpreterQObject*>(mDriverObject);
        }
    }
    if (mValueInterpreter != nullptr)
    {
        // ValueChanged is virtual, so the signal reaches a subclass's override, such as the one in
        // cUserControlDataRepresenter.
        connect(mValueInterpreter, &cValueInterpreterQObject::ValueChanged, this,
                &cUserControlDriverWrapper::ValueChanged);
    }
    if (control != nullptr)
    {
        // Direct: runs inside the control's destructor, before its state is gone.
        connect(control, &cUserControl::AboutToBeDeleted, this,
                &cUserControlDriverWrapper::UserControlAboutToBeDeleted, Qt::DirectConnection);
    }
}

// The driver in use as its common base, or null if there is none.
cAudioDriver* cUserControlDriverWrapper::DriverPart() const
{
    if (mDriver != nullptr)
    {
        return mDriver;
    }
    return mNonLinearDriver;
}

void cUserControlDriverWrapper::DeleteDriver()
{
    cAudioDriver* const driver = DriverPart();
    if (driver == nullptr)
    {
        return;
    }
    // Everything is cleared before the driver is torn down, so that a call arriving during the
    // teardown finds no driver and not a half-destroyed one.
    mDriver = nullptr;
    mNonLinearDriver = nullptr;
    mValueInterpreter = nullptr;
    mDriverObject = nullptr;
    mDriverDeleted = true;
    {
        // The net object leaves the registry under the lock; the Qt object goes after it, outside.
        cSyscallMessagesPollLocker pollLock;
        driver->DestroyAudioObject();
    }
    // Deletes the whole object through its cAudioDriver base, which needs a virtual destructor
    // there. The pointer was saved above because the members are already null.
    delete driver;
}

void cUserControlDriverWrapper::UserControlAboutToBeDeleted()
{
    DeleteDriver();
    // Needed when no driver was ever made: DeleteDriver then returns early without setting the
    // flag, and a later Init would still be accepted.
    mDriverDeleted = true;
}

void cUserControlDriverWrapper::ValueChanged()
{
    emit ValueChangedSignal();
}

// Guards the forwarding methods: true means that exactly one of the two driver pointers is set.
// The trace tells a deleted driver from one never made.
bool cUserControlDriverWrapper::CanForward(const char* operation) const
{
    if (mDriverDeleted)
    {
        DEBUG_ERR_TRACE("%s called after the control was deleted", operation);
        return false;
    }
    if (mDriver == nullptr && mNonLinearDriver == nullptr)
    {
        DEBUG_ERR_TRACE("%s called without a driver", operation);
        return false;
    }
    return true;
}

void cUserControlDriverWrapper::Link(const char* objectName, UWORD parameter, UBYTE remove, bool twoWay)
{
    if (!CanForward("Link"))
    {
        return;
    }
    // The two driver kinds are held in separate pointers, so the call is written out for each.
    // After CanForward, a null mNonLinearDriver means that mDriver is set.
    if (mNonLinearDriver != nullptr)
    {
        mNonLinearDriver->Link(objectName, parameter, remove, twoWay);
        return;
    }
    mDriver->Link(objectName, parameter, remove, twoWay);
}

void cUserControlDriverWrapper::ReverseLink(const char* objectName, UWORD parameter, UBYTE remove, bool twoWay)
{
    if (!CanForward("ReverseLink"))
    {
        return;
    }
    if (mNonLinearDriver != nullptr)
    {
        mNonLinearDriver->ReverseLink(objectName, parameter, remove, twoWay);
        return;
    }
    mDriver->ReverseLink(objectName, parameter, remove, twoWay);
}

void cUserControlDriverWrapper::LinkRange(const char* objectName, UWORD parameter, UBYTE remove)
{
    // Tested before CanForward, which also accepts a non-linear driver. With that type ruled out,
    // a true result guarantees that mDriver can be dereferenced; the other range and value methods
    // rely on the same order.
    if (mControllerType == cUserControl::NON_LINEAR)
    {
        DEBUG_ERR_TRACE("LinkRange called for NON_LINEAR");
        return;
    }
    if (CanForward("LinkRange"))
    {
        mDriver->LinkRange(objectName, parameter, remove);
    }
}

void cUserControlDriverWrapper::ReverseLinkRange(const char* objectName, UWORD parameter, UBYTE remove)
{
    if (mControllerType == cUserControl::NON_LINEAR)
    {
        DEBUG_ERR_TRACE("LinkRange called for NON_LINEAR");
        return;
    }
    if (CanForward("ReverseLinkRange"))
    {
        mDriver->ReverseLinkRange(objectName, parameter, remove);
    }
}

void cUserControlDriverWrapper::PostContinuousControllerValue(UWORD value)
{
    if (mControllerType == cUserControl::NON_LINEAR)
    {
        DEBUG_ERR_TRACE("PostContinuousControllerValue called for NON_LINEAR");
        return;
    }
    if (CanForward("PostContinuousControllerValue"))
    {
        mDriver->PostContinuousControllerValue(value);
    }
}

void cUserControlDriverWrapper::PostContinuousControllerRangeAndValue(UWORD minimum, UWORD maximum, UWORD value)
{
    if (mControllerType == cUserControl::NON_LINEAR)
    {
        DEBUG_ERR_TRACE("PostContinuousControllerRangeAndValue called for NON_LINEAR");
        return;
    }
    if (CanForward("PostContinuousControllerRangeAndValue"))
    {
        mDriver->PostContinuousControllerRangeAndValue(minimum, maximum, value);
    }
}

// Applies range and value to the controller within this call, where
// PostContinuousControllerRangeAndValue goes through a posted message. Without a controller it
// falls back to posting.
void cUserControlDriverWrapper::TakeContinuousControllerRangeAndValue(UWORD minimum, UWORD maximum, UWORD value)
{
    if (mControllerType == cUserControl::NON_LINEAR)
    {
        DEBUG_ERR_TRACE("TakeContinuousControllerRangeAndValue called for NON_LINEAR");
        return;
    }
    if (!CanForward("TakeContinuousControllerRangeAndValue"))
    {
        return;
    }
    cContinuousController* const controller = mDriver->GetController();
    if (controller == nullptr)
    {
        mDriver->PostContinuousControllerRangeAndValue(minimum, maximum, value);
        return;
    }
    // Only a trace: the call goes on, and the value is brought into range when it is written to
    // the message.
    if (value < minimum || value > maximum)
    {
        DEBUG_ERR_TRACE("TakeContinuousControllerRangeAndValue provided out of range values. Min:%d, Max:%d, Val:%d",
                        minimum, maximum, value);
    }
    // As the posted message is built, so that the value's subscribers hear it as from a posted range.
    cJVNetMessage message(cContinuousController::kRangeAndValueLength);
    // Held until the method returns, so that the syscall thread does not deliver messages to the
    // controller while its handler is called directly from this thread.
    cSyscallMessagesPollLocker pollLock;
    message.mConnectionId = kLocalConnection;
    // The controller is both destination and source of the message.
    message.mDestination = controller->GetHandle();
    message.mSource = controller->GetHandle();
    message.mMethod = M_CONTINUOUS_CONTROLLER_RANGE;
    // Payload layout by byte offset: minimum at 0, maximum at 2, level type at 4, value at 5.
    message.SetDataBufferUWORD(minimum, 0);
    message.SetDataBufferUWORD(maximum, 2);
    message.SetDataBufferUBYTE(mDriver->GetLevelType() ? cContinuousController::kLevelTypeTrue : UBYTE(0), 4);
    // A value of 25 in the range 10 to 20 is sent as 20. With an inverted range std::clamp would
    // be undefined behaviour, so the value goes out unchanged.
    message.SetDataBufferUWORD(maximum < minimum ? value : std::clamp(value, minimum, maximum), 5);
    controller->ContinuousControllerRange(message);
}

UWORD cUserControlDriverWrapper::GetControllerRangeLower() const
{
    if (mDriverDeleted)
    {
        DEBUG_ERR_TRACE("GetControllerRangeLower called after the control was deleted");
        return 0;
    }
    // CanForward is not used here: a wrapper whose driver was never made answers 0 without a
    // trace, while a deleted driver is traced.
    if (mNonLinearDriver != nullptr)
    {
        return mNonLinearDriver->GetControllerRangeLower();
    }
    return mDriver != nullptr ? mDriver->GetMinimum() : UWORD(0);
}

UWORD cUserControlDriverWrapper::GetControllerRangeUpper() const
{
    if (mDriverDeleted)
    {
        DEBUG_ERR_TRACE("GetControllerRangeUpper called after the control was deleted");
        return 0;
    }
    if (mNonLinearDriver != nullptr)
    {
        // A non-linear driver reports its own upper bound; the maximum given to Init plays no part
        // for that type.
        return mNonLinearDriver->GetControllerRangeUpper();
    }
    return mDriver != nullptr ? mDriver->GetMaximum() : UWORD(0);
}

cNetObject* cUserControlDriverWrapper::GetAudioObject() const
{
    if (!CanForward("GetAudioObject"))
    {
        return nullptr;
    }
    // DriverPart cannot be null after CanForward. The result can still be null, as a driver
    // without a name may have no net object.
    return DriverPart()->GetAudioObject();
}
