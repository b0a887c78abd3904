#pragma once

// The tab controller as a widget: its notifications become Qt signals, and a
// tab bar or a form reaches it through slots. GUI thread only.
#include "QtGUIComponents/Widgets/TabControllerAbstract.h"

#include <QWidget>

class cTabControllerAbstractQWidget : public QWidget, public cTabControllerAbstract
{
    Q_OBJECT
public:
    explicit cTabControllerAbstractQWidget(QWidget* parent);

    // The widget is "<name>TabWidget" and its bar, when it has one, "<name>TabBar".
    void SetObjectName(const QString& name);

signals:
    void TabChangeRequestBlocked() override;
    void AboutToChangeTab(UBYTE OldIndex, UBYTE NewIndex) override;
    void TabChanged(UBYTE CurrentIndex) override;

public slots:
    void RequestTabChangeSlot(UBYTE NewIndex) { RequestTabChange(NewIndex); }
    void RequestTabChangeSlot(cTab* Tab) { RequestTabChange(Tab); }
    void ResumeTabChangeSlot() { ResumeTabChange(); }
};
