/*
 * Adds an upper and a lower threshold driver to those of the gate graph. Linking and teardown run
 * the base class's version first and then do the same for the two added drivers.
 */
#include "QtGUIComponents/qml/ExpanderGraphBackend.h"

#include "JVNet/Core/Convert.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"

#include <QByteArray>

namespace
{
// The ranges must start 556 apart: 14892 less 14336. At 256 steps to the dB that is 2.171875 dB.
// These checks cover the ends of the ranges, not the values set within them.
static_assert(cExpanderGraphBackend::kUpperThresholdMinimum - cExpanderGraphBackend::kLowerThresholdMinimum == 556,
              "the gate's minimum threshold distance");
// The upper ends keep the same distance, 35840 less 35284, so changing one limit means moving its
// partner too.
static_assert(cExpanderGraphBackend::kUpperThresholdMaximum - cExpanderGraphBackend::kLowerThresholdMaximum == 556,
              "the gate's minimum threshold distance");

// A null name counts as empty, which leaves a leading space before the suffix.
QByteArray DriverName(const char* name, const char* suffix)
{
    return QByteArray(name != nullptr ? name : "") + ' ' + suffix;
}
} // namespace

cExpanderGraphBackend::cExpanderGraphBackend(const char* name, QObject* parent)
    : cGateGraphBackend(name, parent),
      mUpperThresholdDriver(new cQtSignalSlotContinuousControllerDriver(DriverName(name, "Upper Threshold").constData(),
                                                                        kUpperThresholdMinimum, kUpperThresholdMaximum,
                                                                        false, kReadDivider, this)),
      mLowerThresholdDriver(new cQtSignalSlotContinuousControllerDriver(DriverName(name, "Lower Threshold").constData(),
                                                                        kLowerThresholdMinimum, kLowerThresholdMaximum,
                                                                        false, kReadDivider, this))
{
}

// One object serves all the drivers and only the parameter numbers differ. The added drivers take
// the remove flag as a byte.
void cExpanderGraphBackend::Link(const char* object, bool remove, unsigned short typeParam,
                                 unsigned short thresholdParam, unsigned short upperThresholdParam,
                                 unsigned short lowerThresholdParam, unsigned short depthParam,
                                 unsigned short bypassParam)
{
    cGateGraphBackend::Link(object, remove, typeParam, thresholdParam, depthParam, bypassParam);
    mUpperThresholdDriver->Link(object, upperThresholdParam, BoolToUBYTE(remove), true);
    mLowerThresholdDriver->Link(object, lowerThresholdParam, BoolToUBYTE(remove), true);
}

void cExpanderGraphBackend::DestroyDrivers()
{
    cGateGraphBackend::DestroyDrivers();
    mUpperThresholdDriver->DestroyDriver();
    mLowerThresholdDriver->DestroyDriver();
}
