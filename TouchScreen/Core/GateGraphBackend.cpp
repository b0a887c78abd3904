/*
 * Owns four drivers, for a gate's type, threshold, depth and bypass, and links or unlinks them as
 * a group to parameters of one named object. The base class's graph reaches three of them through
 * overridden getters, while the type driver is this class's addition. Link can be called again
 * with remove set to take the same links away.
 */
#include "TouchScreen/Core/GateGraphBackend.h"

#include "JVNet/Core/Convert.h"

#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"

#include <QByteArray>

namespace
{
QByteArray DriverName(const char* name, const char* suffix)
{
    // A null name counts as empty, giving for example " Thresh" with its leading space.
    return QByteArray(name != nullptr ? name : "") + ' ' + suffix;
}
} // namespace

cGateGraphBackend::cGateGraphBackend(const char* name, QObject* parent)
    : cDuckerGraphBackend(parent),
      mThresholdDriver(new cQtSignalSlotContinuousControllerDriver(
          DriverName(name, "Thresh").constData(), kThresholdMinimum, kThresholdMaximum, false, kReadDivider, this)),
      mDepthDriver(new cQtSignalSlotContinuousControllerDriver(DriverName(name, "Depth").constData(), kDepthMinimum,
                                                               kDepthMaximum, false, kReadDivider, this)),
      mBypassDriver(new cQtBooleanSwitchDriver(DriverName(name, "Bypass").constData(), kReadDivider, true, this)),
      mTypeDriver(new cQtIntegerSwitchDriver(this, DriverName(name, "Type").constData(), kReadDivider, true))
{
}

cGateGraphBackend::~cGateGraphBackend()
{
    // The net objects go with the back end, before any driver of a derived graph is gone.
    DestroyDrivers();
}

void cGateGraphBackend::Link(const char* object, bool remove, UWORD typeParam, UWORD thresholdParam,
                             UWORD depthParam, UWORD bypassParam)
{
    // The four parameter numbers share one type, so the compiler won't notice a swapped pair.
    const UBYTE removeFlag = BoolToUBYTE(remove);
    mTypeDriver->Link(object, typeParam, removeFlag, 1, true);
    mThresholdDriver->Link(object, thresholdParam, removeFlag, true);
    mDepthDriver->Link(object, depthParam, removeFlag, true);
    mBypassDriver->Link(object, bypassParam, removeFlag, 1, true);
}

void cGateGraphBackend::DestroyDrivers()
{
    mTypeDriver->DestroyDriver();
    mThresholdDriver->DestroyDriver();
    mDepthDriver->DestroyDriver();
    mBypassDriver->DestroyDriver();
}
