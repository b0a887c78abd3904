/*
 * Keeps tabs in order with one of them active, and finds a successor when the active one is
 * hidden. Adding a tab makes the group one of its owners, and the destructor gives that up again.
 * On a hidden active tab the group first reports the successor, or the lack of one, to its
 * controller, and only then updates its own active tab.
 */
#include "QtGUIComponents/Widgets/TabGroup.h"

#include "QtGUIComponents/Widgets/Tab.h"
#include "QtGUIComponents/Widgets/TabControllerAbstract.h"

#include "JVNet/Core/Trace.h"

cTabGroup::~cTabGroup()
{
    // Releasing a tab may delete it, so the members are emptied first and the loop runs on a copy.
    const QList<cTab*> tabs = mTabs;
    mTabs.clear();
    mActiveTab = nullptr;
    for (cTab* tab : tabs)
    {
        tab->ReleaseOwner(this);
    }
}

void cTabGroup::AddTab(cTab* tab)
{
    if (tab == nullptr)
    {
        return;
    }
    // Indexes are one byte, 255 meaning none.
    if (mTabs.size() >= kMaximumTabs)
    {
        DEBUG_ERR_TRACE("A cTabGroup holds at most %d tabs: \"%s\" not added", kMaximumTabs,
                        tab->GetLabel().toLocal8Bit().constData());
        return;
    }
    mTabs.append(tab);
    tab->AddOwner(this);
    if (mActiveTab == nullptr)
    {
        mActiveTab = tab;
    }
}

cTab* cTabGroup::AddTab(QString label, cTabLinkedObject* linkedObject)
{
    // Checked before the tab is made, because AddTab would refuse it and leave the new tab without
    // an owner.
    if (mTabs.size() >= kMaximumTabs)
    {
        DEBUG_ERR_TRACE("A cTabGroup holds at most %d tabs: \"%s\" not added", kMaximumTabs,
                        label.toLocal8Bit().constData());
        return nullptr;
    }
    cTab* const tab = new cTab(label, linkedObject);
    AddTab(tab);
    return tab;
}

void cTabGroup::SwapTabIndexes(cTab* first, cTab* second)
{
    const int firstIndex = mTabs.indexOf(first);
    const int secondIndex = mTabs.indexOf(second);
    if (firstIndex >= 0 && secondIndex >= 0)
    {
        mTabs.swapItemsAt(firstIndex, secondIndex);
    }
}

UBYTE cTabGroup::GetActiveTabIndex() const
{
    if (mActiveTab == nullptr)
    {
        // Zero makes a controller that shows this group begin with its first tab.
        return 0;
    }
    const int index = mTabs.indexOf(mActiveTab);
    return index < 0 ? 255 : UBYTE(index);
}

bool cTabGroup::RequestOwnership(cTabControllerAbstract* owner)
{
    if (mOwner != nullptr)
    {
        return false;
    }
    mOwner = owner;
    return true;
}

void cTabGroup::TabVisibilityChanged(cTab* tab, bool visible)
{
    if (visible || tab != mActiveTab || tab == nullptr)
    {
        return;
    }
    cTab* const replacement = FindReplacement(mTabs.indexOf(tab), tab);
    if (replacement != nullptr)
    {
        if (mOwner != nullptr)
        {
            // The hidden tab is still the active one during this call, so the controller asks that
            // tab whether it can close and announces its index as the old one.
            mOwner->ReportActiveTabChanged(this, replacement);
        }
        mActiveTab = replacement;
        return;
    }
    if (mOwner != nullptr)
    {
        mOwner->ReportTabGroupIsInvalid(this);
    }
    mActiveTab = nullptr;
}

cTab* cTabGroup::GetReplacementTab(cTab* tab) const
{
    // A visible active tab that is not the one leaving simply stays.
    if (mActiveTab != nullptr && mActiveTab != tab && mActiveTab->IsVisible() && mTabs.contains(mActiveTab))
    {
        return mActiveTab;
    }
    const int index = mActiveTab == nullptr ? 0 : mTabs.indexOf(mActiveTab);
    return FindReplacement(index, tab);
}

cTab* cTabGroup::FindReplacement(int index, const cTab* skip) const
{
    const auto fits = [skip](const cTab* candidate) { return candidate != skip && candidate->IsVisible(); };
    // With five tabs and index 2 the order is 1, 0, 3, 4; the tab at index itself is not tried.
    // For index -1 this loop does not run and the next one starts at 0.
    for (int i = qMin(index, int(mTabs.size())) - 1; i >= 0; --i)
    {
        if (fits(mTabs.at(i)))
        {
            return mTabs.at(i);
        }
    }
    for (int i = qMax(index + 1, 0); i < mTabs.size(); ++i)
    {
        if (fits(mTabs.at(i)))
        {
            return mTabs.at(i);
        }
    }
    return nullptr;
}
