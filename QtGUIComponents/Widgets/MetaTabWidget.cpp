/*
 * Links an outer tab bar to an inner tab widget: choosing an outer tab leads to
 * DisplayTabContents, which shows the tab's linked group inside. Init has to run once before use,
 * and the close check and resuming are passed inward.
 */
#include "QtGUIComponents/Widgets/MetaTabWidget.h"

#include "QtGUIComponents/Widgets/Tab.h"
#include "QtGUIComponents/Widgets/TabBar.h"
#include "QtGUIComponents/Widgets/TabGroup.h"

#include "JVNet/Core/Trace.h"

cMetaTabWidget::cMetaTabWidget(QWidget* parent) : cTabControllerAbstractQWidget(parent) {}

cMetaTabWidget::~cMetaTabWidget()
{
    delete GetTabBar();
}

void cMetaTabWidget::Init(cTabGroup* group, cTabControllerAbstractQWidget* innerTabWidget,
                          const sTabWidgetStyle* style)
{
    if (IsSetUp())
    {
        DEBUG_ERR_TRACE("Setup() called on SuperTabWidget more than once.");
        return;
    }
    // Stored before ShowTabGroup, because DisplayTabContents ignores a tab while this is null.
    mInnerTabWidget = innerTabWidget;
    auto* bar = new cTabBar(this);
    bar->setFixedHeight(height());
    bar->SetStyle(style);
    bar->SetTabController(this);
    SetUp(bar);
    AddTabGroup(group);
    ShowTabGroup(group);
    if (innerTabWidget != nullptr)
    {
        // Connects signal to signal, so a block on this level is emitted again by the inner
        // widget.
        connect(this, &cTabControllerAbstractQWidget::TabChangeRequestBlocked, innerTabWidget,
                &cTabControllerAbstractQWidget::TabChangeRequestBlocked);
    }
}

bool cMetaTabWidget::CurrentTabCanClose() const
{
    return mInnerTabWidget == nullptr || mInnerTabWidget->CurrentTabCanClose();
}

void cMetaTabWidget::ResumeTabChange()
{
    // A change paused here is resumed first; otherwise the paused one can only be inside.
    if (HasPausedTabChange())
    {
        cTabControllerAbstract::ResumeTabChange();
    }
    else if (mInnerTabWidget != nullptr)
    {
        mInnerTabWidget->ResumeTabChange();
    }
}

void cMetaTabWidget::DisplayTabContents(cTab* tab)
{
    // A linked object of another type gives null and leaves the inner group as it was.
    cTabGroup* const group = tab == nullptr ? nullptr : dynamic_cast<cTabGroup*>(tab->GetLinkedObject());
    if (mInnerTabWidget != nullptr && group != nullptr)
    {
        mInnerTabWidget->ShowTabGroup(group);
    }
}
