#pragma once

// What puts widgets on the UI layers of a form: the form holder's layered
// layout does the stacking. GUI thread.
#include "QtGUIComponents/Widgets/UILayer.h"

#include <QRect>

class QWidget;

class cLayeredParent
{
public:
    virtual ~cLayeredParent() = default;
    // rect is in the form's coordinates; a blocking entry blocks the layers below it.
    virtual void AddToLocalLayer(QWidget* widget, QRect rect, eUILayer layer, bool blocking) = 0;
    virtual void RemoveFromLocalLayer(QWidget* widget) = 0;
};
