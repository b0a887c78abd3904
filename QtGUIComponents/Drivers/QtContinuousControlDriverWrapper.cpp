/*
 * Forwards each call to whichever of two driver pointers is set, testing the linear one first. The
 * constructor fixes the driver type for good, but the pointer can become null later through
 * DestroyDriver, after which links do nothing and the name is empty. Ownership is not stored
 * separately: it is read from the driver's QObject parent.
 */
#include "QtGUIComponents/Drivers/QtContinuousControlDriverWrapper.h"

#include "QtGUIComponents/Drivers/QtNonLinearContinuousControllerDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"

#include "JVNet/Core/Trace.h"

// Passing this as the driver's parent both ties its lifetime to the wrapper and marks it as owned
// for DestroyDriver.
cQtContinuousControlDriverWrapper::cQtContinuousControlDriverWrapper(const char* name, UWORD min, UWORD max,
                                                                     bool levelType, UBYTE readDivider,
                                                                     eDeltaControl deltaControl, QObject* parent)
    : QObject(parent),
      mDriverType(LINEAR),
      mDeltaControl(deltaControl),
      mLinearDriver(new cQtSignalSlotContinuousControllerDriver(name, min, max, levelType, readDivider, this))
{
    mLinearDriver->setObjectName(QString::fromLocal8Bit(name));
}

cQtContinuousControlDriverWrapper::cQtContinuousControlDriverWrapper(QObject* parent, const char* name,
                                                                     const cNonLinearLookup* lookup,
                                                                     UBYTE readDivider)
    : QObject(parent),
      mDriverType(NON_LINEAR),
      mDeltaControl(ABSOLUTE_CONTROL),
      mNonLinearDriver(new cQtNonLinearContinuousControllerDriver(this, name, lookup, readDivider))
{
    mNonLinearDriver->setObjectName(QString::fromLocal8Bit(name));
}

// The driver keeps the parent it came with, and its object name is left as it is. A null driver is
// accepted: the type still reads LINEAR, and the forwarding calls find nothing to act on.
cQtContinuousControlDriverWrapper::cQtContinuousControlDriverWrapper(cQtSignalSlotContinuousControllerDriver* driver,
                                                                     QObject* parent)
    : QObject(parent), mDriverType(LINEAR), mDeltaControl(ABSOLUTE_CONTROL), mLinearDriver(driver)
{
}

// No constructor sets both pointers, so the order of the tests does not matter. The result is null
// once an owned driver has been let go.
QObject* cQtContinuousControlDriverWrapper::HeldDriver() const
{
    if (mLinearDriver != nullptr)
    {
        return mLinearDriver;
    }
    return mNonLinearDriver;
}

void cQtContinuousControlDriverWrapper::Link(const char* object, UWORD parameter, UBYTE remove, bool twoWay)
{
    if (mLinearDriver != nullptr)
    {
        mLinearDriver->Link(object, parameter, remove, twoWay);
    }
    else if (mNonLinearDriver != nullptr)
    {
        mNonLinearDriver->Link(object, parameter, remove, twoWay);
    }
}

void cQtContinuousControlDriverWrapper::ReverseLink(const char* object, UWORD parameter, UBYTE remove, bool twoWay)
{
    if (mLinearDriver != nullptr)
    {
        mLinearDriver->ReverseLink(object, parameter, remove, twoWay);
    }
    else if (mNonLinearDriver != nullptr)
    {
        mNonLinearDriver->ReverseLink(object, parameter, remove, twoWay);
    }
}

void cQtContinuousControlDriverWrapper::LinkRange(const char* object, UWORD parameter, UBYTE remove)
{
    // Tests the type and not the pointer, so the refusal is traced even after DestroyDriver has
    // cleared the pointer.
    if (mDriverType == NON_LINEAR)
    {
        DEBUG_ERR_TRACE("LinkRange called for NON_LINEAR");
        return;
    }
    if (mLinearDriver != nullptr)
    {
        mLinearDriver->LinkRange(object, parameter, remove);
    }
}

void cQtContinuousControlDriverWrapper::ReverseLinkRange(const char* object, UWORD parameter, UBYTE remove)
{
    if (mDriverType == NON_LINEAR)
    {
        DEBUG_ERR_TRACE("LinkRange called for NON_LINEAR");
        return;
    }
    if (mLinearDriver != nullptr)
    {
        mLinearDriver->ReverseLinkRange(object, parameter, remove);
    }
}

QString cQtContinuousControlDriverWrapper::netObjectName() const
{
    if (mLinearDriver != nullptr)
    {
        return mLinearDriver->netObjectName();
    }
    // The driver's name can be null, so it is checked before the conversion; the caller then gets
    // an empty string, as it does with no driver.
    if (mNonLinearDriver != nullptr && mNonLinearDriver->GetObjectName() != nullptr)
    {
        return QString::fromLocal8Bit(mNonLinearDriver->GetObjectName());
    }
    return QString();
}

void cQtContinuousControlDriverWrapper::setNetObjectName(const QString& name)
{
    if (QObject* const driver = HeldDriver())
    {
        driver->setObjectName(name);
    }
}

void cQtContinuousControlDriverWrapper::DestroyDriver()
{
    QObject* const driver = HeldDriver();
    // A parent other than this wrapper means someone else owns the driver, and both it and the
    // pointer stay as they are. The null test also makes a second call do nothing.
    if (driver == nullptr || driver->parent() != this)
    {
        return;
    }
    if (mLinearDriver != nullptr)
    {
        mLinearDriver->DestroyDriver();
        // Clearing the pointer turns later calls through the wrapper into no-ops.
        mLinearDriver = nullptr;
    }
    else
    {
        // HeldDriver was not null and the linear pointer is, so this one must be set.
        mNonLinearDriver->DestroyDriver();
        mNonLinearDriver = nullptr;
    }
}
