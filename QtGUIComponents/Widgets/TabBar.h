#pragma once

// Shows the tabs of one group as styled tabs in a row or a column. A styled
// tab is made once per tab and reused whenever that tab is shown again. The
// bar never changes the active tab itself: a press becomes TabSelected, and
// the controller answers with SetActiveTabIndex. GUI thread only.
#include "QtGUIComponents/Widgets/SquishableWidget.h"
#include "QtGUIComponents/Widgets/TabControllerAbstractQWidget.h"

#include <QList>
#include <QPixmap>
#include <QPointer>

class QBoxLayout;
class cStyledTab;
class cTab;
class cTabGroup;
struct sTabWidgetStyle;

class cTabBar : public cSquishableWidget
{
    Q_OBJECT
public:
    static constexpr int kMaximumStyledTabs = 255;

    explicit cTabBar(QWidget* parent);
    ~cTabBar() override;

    void SetStyle(const sTabWidgetStyle* style);
    const sTabWidgetStyle* GetStyle() const { return mStyle; }
    void SetTabController(cTabControllerAbstractQWidget* controller);
    cTabControllerAbstractQWidget* GetTabController() const { return mTabController; }

    void ShowTabGroup(cTabGroup* group);
    // Only for a bar without a controller, which shows groups instead.
    void ShowTabList(QList<cTab*> tabs);
    // Hides and forgets the shown tabs; their styled tabs stay for reuse.
    void ClearTabs();
    void AddTab(cTab* tab);
    void InsertTab(UBYTE index, cTab* tab);

    void SetActiveTabIndex(UBYTE index);
    void SetActiveTab(const cTab* tab);
    // The active styled tab's tab, or null.
    cTab* GetActiveTab() const;
    void HighlightTab(UBYTE index, bool on);
    UBYTE GetNumberOfVisibleTabs() const;
    void SetMousePressRedirect(bool redirect);
    cStyledTab* GetStyledTab(cTab* tab) const;
    const QList<cStyledTab*>& GetShownTabs() const { return mShownTabs; }
    cStyledTab* GetFirstTab() const { return mFirstTab; }
    cStyledTab* GetLastTab() const { return mLastTab; }

signals:
    void TabSelected(UBYTE Index);

public slots:
    void UpdateFixedDimension();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void PrivateTabSelected(cStyledTab* Tab);
    void UpdateTabPositions();
    void TabVisibilityChanged();

private:
    // Shows the tabs in order, at most 255.
    void ShowTabs(const QList<cTab*>& tabs);
    // Puts the tab's styled tab into the layout and the shown tabs at index; false when none can be made.
    bool PlaceTab(int index, cTab* tab);
    cStyledTab* StyledTabFor(cTab* tab);
    // Moves a first or last mark from the recorded tab to another.
    static void MoveMark(cStyledTab*& recorded, cStyledTab* found, void (cStyledTab::*mark)(bool));

    QBoxLayout* mLayout = nullptr;
    // A bar that lives elsewhere may outlive the widget that uses it.
    QPointer<cTabControllerAbstractQWidget> mTabController;
    QPixmap* mBackground = nullptr;
    const sTabWidgetStyle* mStyle = nullptr;
    QList<cStyledTab*> mShownTabs;
    QList<cStyledTab*> mCreatedTabs;
    cStyledTab* mActiveTab = nullptr;
    cStyledTab* mFirstTab = nullptr;
    cStyledTab* mLastTab = nullptr;
    bool mMousePressRedirect = false;
};
