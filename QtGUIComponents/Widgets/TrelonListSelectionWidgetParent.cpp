#include "QtGUIComponents/Widgets/TrelonListSelectionWidgetParent.h"

#include "QtGUIComponents/Widgets/TrelonListSelectionWidget.h"

cTrelonListSelectionWidgetParent::~cTrelonListSelectionWidgetParent()
{
    // Widgets that outlive the form must not reach it.
    const QList<cTrelonListSelectionWidget*> widgets = mListSelectionWidgets;
    mListSelectionWidgets.clear();
    for (cTrelonListSelectionWidget* widget : widgets)
    {
        widget->ParentDestroyed();
    }
}

void cTrelonListSelectionWidgetParent::AddListSelectionWidget(cTrelonListSelectionWidget* widget)
{
    if (widget != nullptr && !mListSelectionWidgets.contains(widget))
    {
        mListSelectionWidgets.append(widget);
    }
}

void cTrelonListSelectionWidgetParent::RemoveListSelectionWidget(cTrelonListSelectionWidget* widget)
{
    mListSelectionWidgets.removeAll(widget);
}

void cTrelonListSelectionWidgetParent::CloseAllListSelectionWidgets()
{
    // A copy: closing may make a widget leave the list.
    const QList<cTrelonListSelectionWidget*> widgets = mListSelectionWidgets;
    for (cTrelonListSelectionWidget* widget : widgets)
    {
        if (mListSelectionWidgets.contains(widget))
        {
            widget->CloseListBox();
        }
    }
}
