/*
 * Builds a tab widget from a bar and a pane, and supplies the storage and display steps that the
 * controller calls. One Init takes effect per widget: with fixed areas, with a layout that follows
 * the style's direction, or with a bar that lives elsewhere. Each ties the bar to the controller,
 * makes the pane and calls SetUp last, which lets groups be shown.
 */
#include "QtGUIComponents/Widgets/TabWidget.h"

#include "QtGUIComponents/Widgets/Tab.h"
#include "QtGUIComponents/Widgets/TabBar.h"
#include "QtGUIComponents/Widgets/TabGroup.h"
#include "QtGUIComponents/Widgets/TabLinkedObject.h"
#include "QtGUIComponents/Widgets/TabPane.h"
#include "QtGUIComponents/Widgets/TabWidgetStyle.h"

#include "JVNet/Core/Trace.h"

#include <QBoxLayout>

cTabWidget::cTabWidget(QWidget* parent) : cTabControllerAbstractQWidget(parent) {}

cTabWidget::~cTabWidget()
{
    // A bar passed to Init is left alone; only one from MakeBar is deleted. Deleting a child takes
    // it off its parent's list, so the QWidget destructor does not delete it or the pane again.
    if (mTabBarOwned)
    {
        delete GetTabBar();
    }
    delete mPane;
}

bool cTabWidget::CanInit() const
{
    if (IsSetUp())
    {
        DEBUG_ERR_TRACE("Setup() called on TabWidget more than once.");
        return false;
    }
    return true;
}

cTabBar* cTabWidget::MakeBar(const sTabWidgetStyle* style)
{
    auto* bar = new cTabBar(this);
    bar->SetStyle(style);
    bar->SetTabController(this);
    mTabBarOwned = true;
    return bar;
}

void cTabWidget::MakePane(const sTabWidgetStyle* style)
{
    mPane = new cTabPane(style, this);
    // Groups added before Init reached HandleTabStorage while there was no pane, so nothing was
    // stored; this loop catches up and needs mPane to be set already.
    for (cTabGroup* group : GetTabGroups())
    {
        for (cTab* tab : group->GetTabs())
        {
            HandleTabStorage(tab);
        }
    }
}

void cTabWidget::Init(QRect barArea, QRect paneArea, const sTabWidgetStyle* style)
{
    if (!CanInit())
    {
        return;
    }
    cTabBar* const bar = MakeBar(style);
    // No layout is made here, so bar and pane keep these areas when the widget is resized.
    bar->setGeometry(barArea);
    MakePane(style);
    mPane->setGeometry(paneArea);
    SetUp(bar);
}

void cTabWidget::Init(UWORD barSize, UWORD spacing, const sTabWidgetStyle* style)
{
    if (!CanInit())
    {
        return;
    }
    cTabBar* const bar = MakeBar(style);
    QBoxLayout* layout = nullptr;
    // A horizontal bar lies above the pane and barSize is its height: 30 makes it 30 pixels high.
    // Otherwise, and without a style, the bar stands beside the pane and barSize is its width.
    if (style != nullptr && style->IsHorizontal())
    {
        layout = new QVBoxLayout(this);
        bar->setFixedHeight(barSize);
    }
    else
    {
        layout = new QHBoxLayout(this);
        bar->setFixedWidth(barSize);
    }
    MakePane(style);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    layout->addWidget(bar);
    layout->addWidget(mPane);
    SetUp(bar);
}

void cTabWidget::Init(cTabBar* bar, const sTabWidgetStyle* style)
{
    if (!CanInit())
    {
        return;
    }
    if (bar != nullptr)
    {
        // The bar keeps the style it has; the style given here goes to the pane alone.
        bar->SetTabController(this);
    }
    MakePane(style);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mPane);
    SetUp(bar);
}

void cTabWidget::SetMousePressRedirect(bool redirect)
{
    // The bar is known only after SetUp, so a call before Init has no effect.
    if (GetTabBar() != nullptr)
    {
        GetTabBar()->SetMousePressRedirect(redirect);
    }
}

void cTabWidget::SetPaneMargins(int left, int top, int right, int bottom)
{
    // Margins set before Init are not remembered; the pane starts with those of its style.
    if (mPane != nullptr)
    {
        mPane->SetMargins(left, top, right, bottom);
    }
}

void cTabWidget::HandleTabStorage(cTab* tab)
{
    if (mPane != nullptr)
    {
        mPane->AddToStack(tab);
    }
}

void cTabWidget::DisplayTabContents(cTab* tab)
{
    // Content that is no widget leaves the pane showing what it showed before.
    QWidget* const contents = tab == nullptr ? nullptr : dynamic_cast<QWidget*>(tab->GetLinkedObject());
    if (mPane != nullptr && contents != nullptr && contents != mPane->GetCurrentTabContents())
    {
        mPane->ShowTabContents(contents);
    }
}

void cTabWidget::HideTabContents(cTab* tab)
{
    QWidget* const contents = tab == nullptr ? nullptr : dynamic_cast<QWidget*>(tab->GetLinkedObject());
    if (contents != nullptr)
    {
        // Only the visibility changes; the widget keeps its place in the stack.
        contents->hide();
    }
}
