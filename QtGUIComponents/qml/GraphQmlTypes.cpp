/*
 * Makes the graph classes known to Qt's global type tables, in three groups: meta types for values
 * and pointers, item types that QML can create, and back ends that QML can only name. It keeps no
 * state of its own.
 */
#include "QtGUIComponents/qml/GraphQmlTypes.h"

#include "Common/TouchScreen/UIManagers/UIRTAControlManager.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/qml/ExpanderGraphBackend.h"
#include "QtGUIComponents/qml/ExpanderGraphQmlBackend.h"
#include "QtGUIComponents/qml/FrameIndicator.h"
#include "QtGUIComponents/qml/QPainterPathWrapper.h"
#include "QtGUIComponents/qml/RTALineGraphDriver.h"
#include "QtGUIComponents/qml/SocketStatusWidget.h"
#include "QtGUIComponents/qml/SonogramItem.h"
#include "TouchScreen/Core/CompGraphBackend.h"
#include "TouchScreen/Core/GateGraphBackend.h"

#include <QtQml>

void nGraphQmlTypes::Register()
{
    // Registration by name lets a queued signal carry the type as an argument; the string has to
    // match the type as the signal or property spells it.
    qRegisterMetaType<sRTASonogramCombinedMeterData>("sRTASonogramCombinedMeterData");
    qRegisterMetaType<QPainterPath>("QPainterPath");
    // The back ends' driver properties, as QML reads them.
    qRegisterMetaType<cQtSignalSlotContinuousControllerDriver*>("cQtSignalSlotContinuousControllerDriver*");
    qRegisterMetaType<cQtBooleanSwitchDriver*>("cQtBooleanSwitchDriver*");
    qRegisterMetaType<cQtIntegerSwitchDriver*>("cQtIntegerSwitchDriver*");
    qRegisterMetaType<QPainterPathWrapperBase*>("QPainterPathWrapperBase*");
    qRegisterMetaType<QPainterPathWrapper*>("QPainterPathWrapper*");
    // From here on QML can create the types itself, so each class needs a constructor that works
    // without arguments.
    qmlRegisterType<cSonogramItem>("Trelon", 1, 0, "SonogramItem");
    qmlRegisterType<cRTALineGraphDriver>("Trelon", 1, 0, "RTALineGraphDriver");
    qmlRegisterType<cExpanderGraphQmlBackend>("Trelon", 1, 0, "ExpanderQmlBackEnd");
    qmlRegisterType<cFrameIndicator>("Trelon", 1, 0, "FrameIndicator");
    // A QWidget: QML makes it for forms that host widgets, never as an item.
    qmlRegisterType<cSocketStatusWidget>("Trelon", 1, 0, "SocketStatusWidget");
    // QML reports this text as the error when a page tries to create one of the four types below;
    // pages can still use objects handed to them from C++.
    const QString byBackend = QStringLiteral("Should be instantiated by the C++ backend");
    qmlRegisterUncreatableType<cDuckerGraphBackend>("Trelon", 1, 0, "DuckerGraphBackend", byBackend);
    qmlRegisterUncreatableType<cGateGraphBackend>("Trelon", 1, 0, "GateGraphBackend", byBackend);
    qmlRegisterUncreatableType<cCompGraphBackend>("Trelon", 1, 0, "CompGraphBackend", byBackend);
    qmlRegisterUncreatableType<cExpanderGraphBackend>("Trelon", 1, 0, "ExpanderGraphBackend", byBackend);
}
