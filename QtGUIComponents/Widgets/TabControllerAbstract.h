#pragma once

// Keeps the tab groups of one tab widget, shows one group at a time on the
// tab bar and changes the active tab under a protocol in which the content of
// the current tab may refuse to be left; a refused change is kept paused and
// can be resumed once the content agrees. The controller owns its groups.
// GUI thread only.
#include "JVNet/Core/Types.h"

#include <QList>

class cTab;
class cTabBar;
class cTabGroup;

class cTabControllerAbstract
{
public:
    static constexpr UBYTE kNoIndex = 255;

    cTabControllerAbstract() = default;
    // Deletes every group, and so lets their tabs go.
    virtual ~cTabControllerAbstract();
    cTabControllerAbstract(const cTabControllerAbstract&) = delete;
    cTabControllerAbstract& operator=(const cTabControllerAbstract&) = delete;

    // True without an active group or active tab.
    virtual bool CurrentTabCanClose() const;
    virtual void ResumeTabChange();

    void AddTabGroup(cTabGroup* group);
    void ShowTabGroup(cTabGroup* group);
    // An index beyond the groups is ignored.
    void ShowTabGroup(UBYTE index);
    // A change within the active group; an index beyond its tabs is ignored.
    void RequestTabChange(UBYTE newIndex);
    void RequestTabChange(cTab* tab);
    void ChangeTab(UBYTE index);
    // From a group whose active tab was hidden.
    void ReportActiveTabChanged(cTabGroup* group, cTab* replacement);
    void ReportTabGroupIsInvalid(cTabGroup* group);

    void PauseTabChange(cTabGroup* group, signed char index);
    void ResetPausedTabChange();
    cTabGroup* GetPausedTabGroup() const { return mPausedTabGroup; }
    UBYTE GetPausedIndex() const { return mPausedIndex; }

    cTab* GetActiveTab() const;
    cTabGroup* GetActiveTabGroup() const { return mActiveTabGroup; }
    const QList<cTabGroup*>& GetTabGroups() const { return mTabGroups; }
    cTabBar* GetTabBar() const { return mTabBar; }
    bool IsSetUp() const { return mSetUp; }

    // Stores the tab's content and shows it, for a tab added to a group after the group was.
    void LazyLoadTab(cTab* tab);
    void HighlightTab(UBYTE index, bool on);

protected:
    // The tab widget's set-up gives the controller its bar.
    void SetUp(cTabBar* bar);
    bool HasPausedTabChange() const { return mPausedTabGroup != nullptr && mPausedIndex != kNoIndex; }

    virtual void HandleTabStorage(cTab* tab) = 0;
    virtual void DisplayTabContents(cTab* tab) = 0;
    virtual void HideTabContents(cTab* tab) = 0;
    virtual void TabChangeRequestBlocked() = 0;
    virtual void AboutToChangeTab(UBYTE oldIndex, UBYTE newIndex) = 0;
    virtual void TabChanged(UBYTE currentIndex) = 0;

private:
    // Asks the current tab, then changes within the active group or pauses the change.
    void TryTabChange(UBYTE newIndex);

    bool mSetUp = false;
    cTabBar* mTabBar = nullptr;
    QList<cTabGroup*> mTabGroups;
    cTabGroup* mActiveTabGroup = nullptr;
    cTabGroup* mPausedTabGroup = nullptr;
    UBYTE mPausedIndex = kNoIndex;
};
