#pragma once

// Tabs that a tab bar shows together, in display order, with the one that is
// active. The group is itself tab content, so that a tab of an outer tab
// widget can stand for a whole group of an inner one. One controller may own
// it; ownership is never given back. GUI thread only.
#include "QtGUIComponents/Widgets/TabLinkedObject.h"

#include "JVNet/Core/Types.h"

#include <QList>
#include <QString>

class cTab;
class cTabControllerAbstract;

class cTabGroup : public cTabLinkedObject
{
public:
    static constexpr int kMaximumTabs = 255;

    cTabGroup() = default;
    // Lets every tab go; a tab no other group holds is deleted with the group.
    ~cTabGroup() override;
    cTabGroup(const cTabGroup&) = delete;
    cTabGroup& operator=(const cTabGroup&) = delete;

    // The first tab added becomes the active one. Beyond 255 tabs the tab is refused and stays the caller's.
    void AddTab(cTab* tab);
    cTab* AddTab(QString label, cTabLinkedObject* linkedObject);
    // Nothing unless both tabs are in the group.
    void SwapTabIndexes(cTab* first, cTab* second);

    // 0 without an active tab; 255 when the active tab is not in the list.
    UBYTE GetActiveTabIndex() const;
    cTab* GetActiveTab() const { return mActiveTab; }
    void SetActiveTab(cTab* tab) { mActiveTab = tab; }
    const QList<cTab*>& GetTabs() const { return mTabs; }
    cTab* GetTab(int index) const { return mTabs.value(index); }

    // False when the group already has an owner.
    bool RequestOwnership(cTabControllerAbstract* owner);
    cTabControllerAbstract* GetOwner() const { return mOwner; }

    // A hidden active tab hands over to the nearest visible tab, lower indexes first.
    void TabVisibilityChanged(cTab* tab, bool visible);
    // The tab that would take over from the given one, or null; changes nothing.
    cTab* GetReplacementTab(cTab* tab) const;

private:
    // Searches down from index, then up, for a visible tab other than skip.
    cTab* FindReplacement(int index, const cTab* skip) const;

    QList<cTab*> mTabs;
    cTab* mActiveTab = nullptr;
    cTabControllerAbstract* mOwner = nullptr;
};
