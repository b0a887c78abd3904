/*
 * Carries out the protocol for changing tabs. A request first asks the current tab through
 * CurrentTabCanClose: a yes leads to ChangeTab, which brings the bar, the group and the displayed
 * content into line, while a no records the wanted group and index and announces the block.
 * ResumeTabChange puts the recorded target through the same question again. Groups may be added at
 * any time, but one can be shown only after SetUp.
 */
#include "QtGUIComponents/Widgets/TabControllerAbstract.h"

#include "QtGUIComponents/Widgets/HelpBubbleDialogSource.h"
#include "QtGUIComponents/Widgets/Tab.h"
#include "QtGUIComponents/Widgets/TabBar.h"
#include "QtGUIComponents/Widgets/TabGroup.h"

#include "JVNet/Core/Trace.h"

cTabControllerAbstract::~cTabControllerAbstract()
{
    // The members are emptied before the groups die, so a report from a group on its way out no
    // longer matches the active group and reaches none of the pure virtual hooks, whose overriding
    // class is already destroyed.
    const QList<cTabGroup*> groups = mTabGroups;
    mTabGroups.clear();
    mActiveTabGroup = nullptr;
    mPausedTabGroup = nullptr;
    qDeleteAll(groups);
}

bool cTabControllerAbstract::CurrentTabCanClose() const
{
    cTab* const tab = GetActiveTab();
    return tab == nullptr || tab->TabCanClose();
}

void cTabControllerAbstract::AddTabGroup(cTabGroup* group)
{
    if (group == nullptr)
    {
        return;
    }
    // Ownership is claimed before the group is listed, so adding the same group twice fails here
    // and the destructor cannot delete it twice.
    if (!group->RequestOwnership(this))
    {
        DEBUG_ERR_TRACE("Can't add a cTabGroup which already has an owner! (did you add this TabGroup to more than "
                        "one TabWidget?)");
        return;
    }
    mTabGroups.append(group);
    for (cTab* tab : group->GetTabs())
    {
        HandleTabStorage(tab);
    }
}

void cTabControllerAbstract::ShowTabGroup(cTabGroup* group)
{
    // Even an attempt refused below drops an earlier paused change.
    ResetPausedTabChange();
    if (!mSetUp)
    {
        DEBUG_ERR_TRACE("Can't ShowTabGroup() before the TabWidget is Setup()");
        return;
    }
    if (group == nullptr || !mTabGroups.contains(group))
    {
        DEBUG_ERR_TRACE("TabGroup does not exist on this TabWidget: AddTabGroup first!");
        return;
    }
    if (group == mActiveTabGroup)
    {
        return;
    }
    if (!CurrentTabCanClose())
    {
        mPausedTabGroup = group;
        mPausedIndex = group->GetActiveTabIndex();
        TabChangeRequestBlocked();
        return;
    }
    mActiveTabGroup = group;
    if (group->GetTabs().isEmpty())
    {
        DEBUG_ERR_TRACE("No tabs to display!");
        return;
    }
    // ChangeTab gives the bar an index that counts within the new group, so the bar gets that
    // group first. A switch of group ends in TabChanged but sends no AboutToChangeTab.
    mTabBar->ShowTabGroup(group);
    ChangeTab(group->GetActiveTabIndex());
}

void cTabControllerAbstract::ShowTabGroup(UBYTE index)
{
    if (!mSetUp)
    {
        DEBUG_ERR_TRACE("Can't ShowTabSet() before the TabWidget is Setup()");
        return;
    }
    if (index < mTabGroups.size())
    {
        ShowTabGroup(mTabGroups.at(index));
    }
}

void cTabControllerAbstract::RequestTabChange(UBYTE newIndex)
{
    // An index out of range returns before the reset and so leaves a paused change standing.
    if (mActiveTabGroup == nullptr || newIndex >= mActiveTabGroup->GetTabs().size())
    {
        return;
    }
    ResetPausedTabChange();
    TryTabChange(newIndex);
}

void cTabControllerAbstract::RequestTabChange(cTab* tab)
{
    const int index = mActiveTabGroup == nullptr ? -1 : mActiveTabGroup->GetTabs().indexOf(tab);
    if (index < 0)
    {
        DEBUG_ERR_TRACE("Active TabGroup does not contain Tab \"%s\"",
                        tab == nullptr ? "" : tab->GetLabel().toLocal8Bit().constData());
        return;
    }
    // The cast loses nothing: a group holds at most 255 tabs, so the largest index is 254.
    RequestTabChange(UBYTE(index));
}

void cTabControllerAbstract::TryTabChange(UBYTE newIndex)
{
    if (CurrentTabCanClose())
    {
        // Announced while the old tab is still active; going from tab 0 to tab 2 gives
        // AboutToChangeTab(0, 2), then TabChanged(2).
        AboutToChangeTab(mActiveTabGroup->GetActiveTabIndex(), newIndex);
        ChangeTab(newIndex);
        return;
    }
    // Recorded before the announcement, so that a handler can already read or resume the paused
    // change.
    mPausedTabGroup = mActiveTabGroup;
    mPausedIndex = newIndex;
    TabChangeRequestBlocked();
}

// Does not ask the current tab; callers that need its consent go through RequestTabChange.
void cTabControllerAbstract::ChangeTab(UBYTE index)
{
    if (mActiveTabGroup == nullptr)
    {
        return;
    }
    if (mTabBar != nullptr)
    {
        mTabBar->SetActiveTabIndex(index);
    }
    cTab* const tab = mActiveTabGroup->GetTab(index);
    mActiveTabGroup->SetActiveTab(tab);
    DisplayTabContents(tab);
    TabChanged(index);
    cHelpBubbleDialogSource::UpdateHelpBubbles();
}

void cTabControllerAbstract::ResumeTabChange()
{
    if (!HasPausedTabChange())
    {
        DEBUG_ERR_TRACE("Can't ResumeTabChange() with no paused state.");
        return;
    }
    // Copied because both paths below reset the paused members before the target is used.
    cTabGroup* const group = mPausedTabGroup;
    const UBYTE index = mPausedIndex;
    if (group == mActiveTabGroup)
    {
        ResetPausedTabChange();
        TryTabChange(index);
        return;
    }
    // ShowTabGroup takes its index from the group, so the target is stored there first: a pause at
    // index 2 of another group ends in ChangeTab(2).
    if (cTab* const tab = group->GetTab(index))
    {
        group->SetActiveTab(tab);
    }
    ShowTabGroup(group);
}

void cTabControllerAbstract::ReportActiveTabChanged(cTabGroup* group, cTab* replacement)
{
    if (group != nullptr && group == mActiveTabGroup)
    {
        RequestTabChange(replacement);
    }
}

void cTabControllerAbstract::ReportTabGroupIsInvalid(cTabGroup* group)
{
    if (group == nullptr || group != mActiveTabGroup)
    {
        return;
    }
    DEBUG_ERR_TRACE("No replacement tabs to show within active group! Handle this with an explicit ShowTabGroup.");
    if (mTabBar != nullptr)
    {
        mTabBar->ClearTabs();
    }
    // The group clears its active tab only after this report, so it still names the tab whose
    // content must go.
    HideTabContents(group->GetActiveTab());
    mActiveTabGroup = nullptr;
}

void cTabControllerAbstract::PauseTabChange(cTabGroup* group, signed char index)
{
    mPausedTabGroup = group;
    // An index of -1 becomes 255, which equals kNoIndex and counts as nothing paused.
    mPausedIndex = UBYTE(index);
}

void cTabControllerAbstract::ResetPausedTabChange()
{
    mPausedTabGroup = nullptr;
    mPausedIndex = kNoIndex;
}

cTab* cTabControllerAbstract::GetActiveTab() const
{
    return mActiveTabGroup == nullptr ? nullptr : mActiveTabGroup->GetActiveTab();
}

void cTabControllerAbstract::LazyLoadTab(cTab* tab)
{
    // Stored first, since a stacked pane can only bring forward a widget it already holds.
    HandleTabStorage(tab);
    DisplayTabContents(tab);
}

void cTabControllerAbstract::HighlightTab(UBYTE index, bool on)
{
    if (mTabBar != nullptr)
    {
        mTabBar->HighlightTab(index, on);
    }
}

void cTabControllerAbstract::SetUp(cTabBar* bar)
{
    mTabBar = bar;
    mSetUp = true;
}
