/*
 * Registers the value types first and then the driver classes with Qt's type system, all under one
 * module name and version, so a QML import of that module finds them together.
 */
#include "QtGUIComponents/Drivers/DriverQmlTypes.h"

#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtContinuousControlDriverWrapper.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtNonLinearContinuousControllerDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"

#include "JVNet/Core/Types.h"

#include <QMetaType>
#include <QtQml>

namespace
{
constexpr const char* kModule = "JVDrivers";
// The QML engine reports this text when a page tries to instantiate one of the drivers.
constexpr const char* kReason = "Drivers are created by their back ends";
} // namespace

void nDriverQmlTypes::Register()
{
    // As numbers in QML: the drivers' properties and signals carry them by these names.
    qRegisterMetaType<GAIN>("GAIN");
    // A typedef has to be registered under its own spelling: moc records type names as written in
    // the source, and queued signals look their arguments up by that name.
    qRegisterMetaType<UWORD>("UWORD");
    qRegisterMetaType<UBYTE>("UBYTE");
    // Uncreatable types still give QML their properties, signals and enums.
    qmlRegisterUncreatableType<cQtBooleanSwitchDriver>(kModule, 1, 0, "QtBooleanSwitchDriver", kReason);
    qmlRegisterUncreatableType<cQtIntegerSwitchDriver>(kModule, 1, 0, "QtIntegerSwitchDriver", kReason);
    qmlRegisterUncreatableType<cQtSignalSlotContinuousControllerDriver>(
        kModule, 1, 0, "QtSignalSlotContinuousControllerDriver", kReason);
    qmlRegisterUncreatableType<cQtNonLinearContinuousControllerDriver>(
        kModule, 1, 0, "QtNonLinearContinuousControllerDriver", kReason);
    qmlRegisterUncreatableType<cQtContinuousControlDriverWrapper>(kModule, 1, 0, "QtContinuousControlDriverWrapper",
                                                                  kReason);
    qmlRegisterUncreatableType<cQtSignalSlotMeterDriver>(kModule, 1, 0, "QtSignalSlotMeterDriver", kReason);
}
