/*
 * Shows a list of tabs as styled widgets in a row or column and reports selections by index.
 * SetStyle must come first, since it makes the layout that the other calls insert into. Each tab
 * gets one styled widget, made on first use and kept in mCreatedTabs; mShownTabs holds those now
 * on the bar, and its order gives the index used by TabSelected, SetActiveTabIndex and
 * HighlightTab. Placing a visible tab or changing a shown tab's visibility recomputes the first
 * and last marks and the bar's fixed length. A selection runs from the styled tab through
 * PrivateTabSelected to the controller.
 */
#include "QtGUIComponents/Widgets/TabBar.h"

#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/StyledTab.h"
#include "QtGUIComponents/Widgets/Tab.h"
#include "QtGUIComponents/Widgets/TabControllerAbstractQWidget.h"
#include "QtGUIComponents/Widgets/TabGroup.h"
#include "QtGUIComponents/Widgets/TabWidgetStyle.h"

#include "JVNet/Core/Trace.h"

#include <QBoxLayout>
#include <QPainter>

cTabBar::cTabBar(QWidget* parent) : cSquishableWidget(parent, true)
{
    setObjectName(QStringLiteral("TabBar"));
}

cTabBar::~cTabBar()
{
    // A QPixmap is no QObject child, so Qt does not free it with the bar.
    delete mBackground;
}

void cTabBar::SetStyle(const sTabWidgetStyle* style)
{
    if (style == nullptr)
    {
        return;
    }
    // Only the pointer is kept, so the style must outlive the bar's use of it.
    mStyle = style;
    // A widget takes one layout at a time, so the old one must go before a new one is made on this
    // bar.
    delete mLayout;
    // Scaled and then truncated: at a factor of 1.5, 10 becomes 15 and 3 becomes 4. The style's
    // own margins and spacing are used as they are.
    const int s10 = int(10 * cScreenScaling::GetScalingFactor());
    const int s3 = int(3 * cScreenScaling::GetScalingFactor());
    const int cross = style->mCrossMargin;
    if (style->IsHorizontal())
    {
        mLayout = new QHBoxLayout(this);
        mLayout->setContentsMargins(s10, cross, s10, cross);
    }
    else
    {
        mLayout = new QVBoxLayout(this);
        mLayout->setContentsMargins(cross, s10, cross, s3);
    }
    mLayout->setSpacing(style->mSpacing);
}

void cTabBar::SetTabController(cTabControllerAbstractQWidget* controller)
{
    // Without this the former controller would go on receiving this bar's selections.
    if (mTabController != nullptr)
    {
        disconnect(this, &cTabBar::TabSelected, mTabController, nullptr);
    }
    mTabController = controller;
    if (controller != nullptr)
    {
        connect(this, &cTabBar::TabSelected, controller,
                qOverload<UBYTE>(&cTabControllerAbstractQWidget::RequestTabChangeSlot));
    }
}

void cTabBar::ShowTabGroup(cTabGroup* group)
{
    if (mLayout == nullptr)
    {
        DEBUG_ERR_TRACE("Cannot ShowTabGroup() before SetStyle()");
        return;
    }
    // A null group empties the bar.
    ShowTabs(group == nullptr ? QList<cTab*>() : group->GetTabs());
}

void cTabBar::ShowTabList(QList<cTab*> tabs)
{
    if (mLayout == nullptr)
    {
        DEBUG_ERR_TRACE("Cannot ShowTabList() before SetStyle()");
        return;
    }
    if (mTabController != nullptr)
    {
        DEBUG_ERR_TRACE("Cannot ShowTabList() where a TabController has been defined - use ShowTabGroup() instead.");
        return;
    }
    ShowTabs(tabs);
}

void cTabBar::ShowTabs(const QList<cTab*>& tabs)
{
    ClearTabs();
    const int count = qMin(int(tabs.size()), kMaximumStyledTabs);
    for (int i = 0; i < count; ++i)
    {
        // Inserts at the number already shown, not at i, because PlaceTab may refuse a tab. For
        // the list A, A, B the second A is skipped and B goes to position 1, where i would say 2.
        PlaceTab(mShownTabs.size(), tabs.at(i));
    }
    UpdateTabPositions();
    UpdateFixedDimension();
}

void cTabBar::ClearTabs()
{
    for (cStyledTab* styled : mShownTabs)
    {
        // Taking a widget out of a layout does not hide it, so both steps are needed. The widget
        // is not deleted: StyledTabFor finds it again when its tab returns.
        styled->hide();
        mLayout->removeWidget(styled);
    }
    if (mActiveTab != nullptr)
    {
        // Done before the pointer is forgotten, or the widget would still be marked active when
        // shown again.
        mActiveTab->SetActive(false);
    }
    mShownTabs.clear();
    mActiveTab = nullptr;
    mFirstTab = nullptr;
    mLastTab = nullptr;
}

void cTabBar::AddTab(cTab* tab)
{
    InsertTab(UBYTE(qMin(int(mShownTabs.size()), kMaximumStyledTabs)), tab);
}

void cTabBar::InsertTab(UBYTE index, cTab* tab)
{
    if (tab == nullptr)
    {
        return;
    }
    if (mLayout == nullptr)
    {
        DEBUG_ERR_TRACE("Cannot InsertTab() before SetStyle()");
        return;
    }
    // An index past the end appends: 9 with three tabs shown becomes 3.
    if (!PlaceTab(qMin(int(index), int(mShownTabs.size())), tab))
    {
        return;
    }
    // A tab of a group lives as long as its groups; only a loose tab becomes the bar's.
    if (tab->GetOwners().isEmpty())
    {
        tab->setParent(this);
    }
    // A hidden tab changes neither the ends nor the length, so there is nothing to recompute.
    if (tab->IsVisible())
    {
        UpdateTabPositions();
        UpdateFixedDimension();
    }
}

// Returns false and leaves the bar as it was when the tab is already shown or no widget can be
// made for it. The layout and mShownTabs take the same index, which keeps the order on screen
// equal to the order reported.
bool cTabBar::PlaceTab(int index, cTab* tab)
{
    cStyledTab* const styled = StyledTabFor(tab);
    if (styled == nullptr || mShownTabs.contains(styled))
    {
        return false;
    }
    mLayout->insertWidget(index, styled);
    styled->setVisible(tab->IsVisible());
    // SetMousePressRedirect reaches only the tabs on show, so a widget coming back must be given
    // the current setting.
    styled->SetMousePressRedirect(mMousePressRedirect);
    mShownTabs.insert(index, styled);
    return true;
}

cStyledTab* cTabBar::StyledTabFor(cTab* tab)
{
    if (cStyledTab* const existing = GetStyledTab(tab))
    {
        return existing;
    }
    // The limit counts the widgets made over the bar's life, not those on show, because ClearTabs
    // keeps them all.
    if (mCreatedTabs.size() >= kMaximumStyledTabs)
    {
        DEBUG_ERR_TRACE("A cTabBar makes at most %d styled tabs: \"%s\" not shown", kMaximumStyledTabs,
                        tab->GetLabel().toLocal8Bit().constData());
        return nullptr;
    }
    cStyledTab* const styled = new cStyledTab(tab, mStyle, this);
    mCreatedTabs.append(styled);
    // Made once per tab, so each connection exists once.
    connect(tab, &cTab::IsVisibleChanged, this, &cTabBar::TabVisibilityChanged);
    connect(styled, &cStyledTab::TabSelected, this, &cTabBar::PrivateTabSelected, Qt::DirectConnection);
    return styled;
}

void cTabBar::TabVisibilityChanged()
{
    // The signal carries only the visibility, so the tab is found through sender(). Called other
    // than by a signal, sender() is null and the slot does nothing.
    cStyledTab* const styled = GetStyledTab(qobject_cast<cTab*>(sender()));
    if (styled == nullptr)
    {
        return;
    }
    // A tab of another group stays off this bar whatever its visibility.
    if (!mShownTabs.contains(styled))
    {
        styled->hide();
        return;
    }
    UpdateFixedDimension();
    UpdateTabPositions();
}

// Moves a first or last mark from one widget to another and updates the caller's pointer through
// the reference. found must not be null. If A is hidden in A, B, C, the first mark leaves A for B,
// while the last mark is already on C and returns early.
void cTabBar::MoveMark(cStyledTab*& recorded, cStyledTab* found, void (cStyledTab::*mark)(bool))
{
    if (found == recorded)
    {
        return;
    }
    if (recorded != nullptr)
    {
        (recorded->*mark)(false);
    }
    recorded = found;
    (found->*mark)(true);
}

void cTabBar::UpdateTabPositions()
{
    cStyledTab* first = nullptr;
    cStyledTab* last = nullptr;
    for (cStyledTab* styled : mShownTabs)
    {
        if (styled->GetTab() != nullptr && styled->GetTab()->IsVisible())
        {
            first = first == nullptr ? styled : first;
            last = styled;
        }
    }
    // With no tab visible, the marks stay where they were, which also keeps null out of MoveMark.
    if (first == nullptr)
    {
        DEBUG_ERR_TRACE("No visible tabs to show!");
        return;
    }
    MoveMark(mFirstTab, first, &cStyledTab::SetIsFirst);
    MoveMark(mLastTab, last, &cStyledTab::SetIsLast);
}

void cTabBar::UpdateFixedDimension()
{
    // The length is left alone when the style keeps the bar's length or gives tabs no fixed
    // length.
    if (mStyle == nullptr || mStyle->mKeepBarLength != 0 || mStyle->mTabLength == 0)
    {
        return;
    }
    const int visible = GetNumberOfVisibleTabs();
    // With no tab shown the bar is its margins alone, not n - 1 = -1 spacings.
    const UWORD tabs = visible == 0 ? 0 : UWORD(mStyle->mTabLength * visible + mStyle->mSpacing * (visible - 1));
    const double scale = cScreenScaling::GetScalingFactor();
    // For three visible tabs of length 100 with spacing 4, tabs is 300 + 8 = 308; at a scale of
    // 1.5 the sum is 15 + 4.5 + 308 = 327.5, truncated to 327.
    const UWORD length = UWORD(int(10 * scale + 3 * scale + tabs));
    if (mStyle->IsHorizontal())
    {
        setFixedWidth(length);
    }
    else
    {
        setFixedHeight(length);
    }
}

void cTabBar::SetActiveTabIndex(UBYTE index)
{
    // The old tab is cleared first, so an index out of range leaves the bar with no active tab.
    if (mActiveTab != nullptr)
    {
        mActiveTab->SetActive(false);
        mActiveTab = nullptr;
    }
    if (index < mShownTabs.size())
    {
        mActiveTab = mShownTabs.at(index);
        mActiveTab->SetActive(true);
    }
}

void cTabBar::SetActiveTab(const cTab* tab)
{
    for (int i = 0; i < mShownTabs.size(); ++i)
    {
        if (mShownTabs.at(i)->GetTab() == tab)
        {
            SetActiveTabIndex(UBYTE(i));
            return;
        }
    }
    // The tab is not on show, so this is to clear the active tab only; it relies on kMaximumTabs
    // being no smaller than the number shown.
    SetActiveTabIndex(cTabGroup::kMaximumTabs);
}

cTab* cTabBar::GetActiveTab() const
{
    return mActiveTab == nullptr ? nullptr : mActiveTab->GetTab();
}

void cTabBar::HighlightTab(UBYTE index, bool on)
{
    if (index < mShownTabs.size())
    {
        mShownTabs.at(index)->Highlight(on);
    }
}

UBYTE cTabBar::GetNumberOfVisibleTabs() const
{
    int visible = 0;
    for (cStyledTab* styled : mShownTabs)
    {
        // A widget whose tab is null counts as hidden.
        visible += styled->GetTab() != nullptr && styled->GetTab()->IsVisible() ? 1 : 0;
    }
    return UBYTE(visible);
}

void cTabBar::SetMousePressRedirect(bool redirect)
{
    mMousePressRedirect = redirect;
    for (cStyledTab* styled : mShownTabs)
    {
        styled->SetMousePressRedirect(redirect);
    }
}

cStyledTab* cTabBar::GetStyledTab(cTab* tab) const
{
    if (tab == nullptr)
    {
        return nullptr;
    }
    // Searches every widget made, not just those shown, so that a tab coming back reuses its own.
    for (cStyledTab* styled : mCreatedTabs)
    {
        if (styled->GetTab() == tab)
        {
            return styled;
        }
    }
    return nullptr;
}

void cTabBar::PrivateTabSelected(cStyledTab* tab)
{
    // Hidden tabs keep their place in the count: with A, B, C and B hidden, selecting C reports 2.
    // A widget not on the bar gives -1 and is ignored.
    const int index = mShownTabs.indexOf(tab);
    if (index >= 0)
    {
        emit TabSelected(UBYTE(index));
    }
}

void cTabBar::resizeEvent(QResizeEvent*)
{
    // The background is made once per size here, so that a repaint only has to draw the stored
    // pixmap.
    const QImage image =
        tProjectGraphicsFactory::GetImage<cProjectGraphicsFactory::TabBar>(size(), QStringLiteral("TOP_RIGHT"));
    delete mBackground;
    mBackground = new QPixmap(QPixmap::fromImage(image));
}

void cTabBar::paintEvent(QPaintEvent*)
{
    // Nothing is drawn before the first resize or when the image came back empty.
    if (mBackground != nullptr && !mBackground->isNull())
    {
        QPainter painter(this);
        painter.drawPixmap(rect(), *mBackground);
    }
}
