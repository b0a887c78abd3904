#pragma once

// The list box of the touch screen's tab-linked forms: the touch-screen font
// manager's list styles, a tab link, and a signal on every mouse press before
// the list box handles it. GUI thread.
#include "QtGUIComponents/Widgets/ListboxWidget.h"
#include "QtGUIComponents/Widgets/TabLinkedObject.h"

class cQRMListboxWidget : public cListboxWidget, public cTabLinkedObject
{
    Q_OBJECT
public:
    cQRMListboxWidget(QFlags<cControlData::ControlFlags> flags, QWidget* parent);

signals:
    void MousePressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
