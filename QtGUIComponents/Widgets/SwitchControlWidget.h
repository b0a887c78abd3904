#pragma once

// A single-touch widget that is also a switch control and announces its own
// deletion first thing in its destructor, so a driver wrapper can drop its
// driver before the switch goes. GUI thread.
#include "QtGUIComponents/Widgets/SingleTouchWidget.h"
#include "QtGUIComponents/Widgets/SwitchControl.h"

class cSwitchControlWidget : public cSingleTouchWidget, public cSwitchControl
{
    Q_OBJECT
public:
    explicit cSwitchControlWidget(QWidget* parent) : cSingleTouchWidget(parent) {}
    ~cSwitchControlWidget() override { emit AboutToBeDeleted(); }

    void SetName(const char* name) override { setObjectName(QString::fromLatin1(name)); }
    void SignalDeletion() { emit AboutToBeDeleted(); }

signals:
    void AboutToBeDeleted();
};
