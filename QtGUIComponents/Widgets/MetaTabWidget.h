#pragma once

// A tab bar whose tabs each stand for a whole group of an inner tab widget:
// choosing one shows that group there. The inner widget's current tab may
// refuse the change, and a refusal on either level is announced by the inner
// widget. GUI thread only; the inner widget is not owned.
#include "QtGUIComponents/Widgets/TabControllerAbstractQWidget.h"

struct sTabWidgetStyle;

class cMetaTabWidget : public cTabControllerAbstractQWidget
{
    Q_OBJECT
public:
    explicit cMetaTabWidget(QWidget* parent);
    ~cMetaTabWidget() override;

    // Every tab of the group must stand for a group added to the inner widget.
    void Init(cTabGroup* group, cTabControllerAbstractQWidget* innerTabWidget, const sTabWidgetStyle* style);

    bool CurrentTabCanClose() const override;
    void ResumeTabChange() override;

protected:
    void HandleTabStorage(cTab*) override {}
    void DisplayTabContents(cTab* tab) override;
    void HideTabContents(cTab*) override {}

private:
    cTabControllerAbstractQWidget* mInnerTabWidget = nullptr;
};
