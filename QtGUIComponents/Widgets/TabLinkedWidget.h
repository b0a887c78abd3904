#pragma once

// A plain widget that a tab can stand for.
#include "QtGUIComponents/Widgets/TabLinkedObject.h"

#include <QWidget>

class cTabLinkedWidget : public QWidget, public cTabLinkedObject
{
public:
    explicit cTabLinkedWidget(QWidget* parent = nullptr) : QWidget(parent) {}
};
