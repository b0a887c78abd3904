/*
 * Derives the object names of the widget and its bar from one base name; a bar set up after
 * SetObjectName is not named.
 */
#include "QtGUIComponents/Widgets/TabControllerAbstractQWidget.h"

#include "QtGUIComponents/Widgets/TabBar.h"

cTabControllerAbstractQWidget::cTabControllerAbstractQWidget(QWidget* parent) : QWidget(parent) {}

void cTabControllerAbstractQWidget::SetObjectName(const QString& name)
{
    setObjectName(name + QStringLiteral("TabWidget"));
    if (GetTabBar() != nullptr)
    {
        GetTabBar()->setObjectName(name + QStringLiteral("TabBar"));
    }
}
