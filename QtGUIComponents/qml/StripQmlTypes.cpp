/*
 * Makes the strip section and assign list classes known to Qt's meta-object system and to QML.
 * Meta types come first, then the creatable items, then the types that pages may only receive from
 * C++.
 */
#include "QtGUIComponents/qml/StripQmlTypes.h"

#include "QtGUIComponents/ChannelStripAssignContainerWidget.h"
#include "QtGUIComponents/ChannelStripAssignWidget.h"
#include "QtGUIComponents/qml/SectionHighlightBase.h"
#include "QtGUIComponents/qml/SelectHighlight.h"
#include "QtGUIComponents/qml/StripSectionBase.h"

#include <QtQml>

void nStripQmlTypes::Register()
{
    // The string must be spelled as in the property declarations, because Qt looks the type up by
    // that name.
    qRegisterMetaType<cProcessingTabs::eTab>("cProcessingTabs::eTab");
    qRegisterMetaType<cStripSectionBase*>("cStripSectionBase*");
    qRegisterMetaType<cChannelStripAssignContainerWidget*>("cChannelStripAssignContainerWidget*");
    qRegisterMetaType<QQmlObjectListModel<cChannelStripAssignWidget>*>(
        "QQmlObjectListModel<cChannelStripAssignWidget>*");
    qmlRegisterType<cStripSectionBase>("Trelon", 1, 0, "StripSectionBase");
    qmlRegisterType<cSectionHighlightBase>("Trelon", 1, 0, "SectionHighlightBase");
    qmlRegisterType<cSelectHighlight>("Trelon", 1, 0, "SelectHighlightBase");
    // QML reports this text as the error when a page tries to create one of the two types itself.
    const QString reason = QStringLiteral("Talkback Assignment Form Backend");
    qmlRegisterUncreatableType<cChannelStripAssignContainerWidget>("Trelon", 1, 0,
                                                                   "ChannelStripAssignContainerWidget", reason);
    qmlRegisterUncreatableType<cChannelStripAssignWidget>("Trelon", 1, 0, "ChannelStripAssignWidget", reason);
}
