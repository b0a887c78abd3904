#pragma once

// A library widget that a tab can stand for; the forms are built on it.
#include "QtGUIComponents/Widgets/SquishableWidget.h"
#include "QtGUIComponents/Widgets/TabLinkedObject.h"

class cTabLinkedSquishableWidget : public cSquishableWidget, public cTabLinkedObject
{
public:
    cTabLinkedSquishableWidget(QWidget* parent, bool squishable) : cSquishableWidget(parent, squishable) {}
};
