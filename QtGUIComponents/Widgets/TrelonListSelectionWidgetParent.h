#pragma once

// What a form that hosts list selection widgets provides: the layer for their
// pop-ups, the area to centre them in, and the list of registered widgets
// whose pop-ups it closes when it is hidden. Widgets are not owned; a widget
// leaves the list when it is destroyed. GUI thread.
#include "QtGUIComponents/Widgets/LayeredParent.h"

#include <QList>

class cTrelonListSelectionWidget;

class cTrelonListSelectionWidgetParent : public cLayeredParent
{
public:
    ~cTrelonListSelectionWidgetParent() override;

    virtual int ListSelectionWidgetParentWidth() const = 0;
    virtual int ListSelectionWidgetParentHeight() const = 0;

    void AddListSelectionWidget(cTrelonListSelectionWidget* widget);
    void RemoveListSelectionWidget(cTrelonListSelectionWidget* widget);
    bool HasListSelectionWidget(cTrelonListSelectionWidget* widget) const { return mListSelectionWidgets.contains(widget); }
    int ListSelectionWidgetCount() const { return mListSelectionWidgets.size(); }
    // What a form does when it is about to be hidden: closes every registered pop-up, in order.
    void CloseAllListSelectionWidgets();

private:
    QList<cTrelonListSelectionWidget*> mListSelectionWidgets;
};
