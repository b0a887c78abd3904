#pragma once

// One QML control (a rotary assigned to many parameters in turn) over either
// kind of continuous driver: a linear cQtSignalSlotContinuousControllerDriver
// or a cQtNonLinearContinuousControllerDriver. The owner links through the
// wrapper without knowing which it holds; QML binds to the driver property
// that is set, by driverType. A driver the wrapper made is its child and is
// deleted with it; a driver handed in is not owned. GUI thread only.
#include "JVNet/Core/Types.h"
// Whole types: the properties hand the drivers to QML.
#include "QtGUIComponents/Drivers/QtNonLinearContinuousControllerDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"

#include <QObject>
#include <QString>

class cNonLinearLookup;

class cQtContinuousControlDriverWrapper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* linearDriver READ GetLinearDriver CONSTANT)
    Q_PROPERTY(cQtNonLinearContinuousControllerDriver* nonLinearDriver READ GetNonLinearDriver CONSTANT)
    Q_PROPERTY(eDriverType driverType READ GetDriverType CONSTANT)
public:
    enum eDriverType
    {
        LINEAR = 0,
        NON_LINEAR = 1,
    };
    Q_ENUM(eDriverType)
    // How the surface's soft rotary drives the control; kept for the owner.
    enum eDeltaControl
    {
        DELTA_CONTROL = 0,
        ABSOLUTE_CONTROL = 1,
    };
    Q_ENUM(eDeltaControl)

    cQtContinuousControlDriverWrapper(const char* name, UWORD min, UWORD max, bool levelType, UBYTE readDivider,
                                      eDeltaControl deltaControl, QObject* parent);
    cQtContinuousControlDriverWrapper(QObject* parent, const char* name, const cNonLinearLookup* lookup,
                                      UBYTE readDivider);
    cQtContinuousControlDriverWrapper(cQtSignalSlotContinuousControllerDriver* driver, QObject* parent);

    void Link(const char* object, UWORD parameter, UBYTE remove, bool twoWay);
    void ReverseLink(const char* object, UWORD parameter, UBYTE remove, bool twoWay);
    // Refused for a non-linear driver, which reports its ranges itself.
    void LinkRange(const char* object, UWORD parameter, UBYTE remove);
    void ReverseLinkRange(const char* object, UWORD parameter, UBYTE remove);
    QString netObjectName() const;
    // The held driver's Qt object name.
    void setNetObjectName(const QString& name);
    // Destroys an owned driver's net object and lets the driver go; a driver handed in is left alone.
    void DestroyDriver();

    cQtSignalSlotContinuousControllerDriver* GetLinearDriver() const { return mLinearDriver; }
    cQtNonLinearContinuousControllerDriver* GetNonLinearDriver() const { return mNonLinearDriver; }
    eDriverType GetDriverType() const { return mDriverType; }
    eDeltaControl GetDeltaControl() const { return mDeltaControl; }

signals:
    void netObjectNameChanged();

private:
    // The held driver as a QObject, or null.
    QObject* HeldDriver() const;

    const eDriverType mDriverType;
    const eDeltaControl mDeltaControl;
    cQtSignalSlotContinuousControllerDriver* mLinearDriver = nullptr;
    cQtNonLinearContinuousControllerDriver* mNonLinearDriver = nullptr;
};
