// The tab-change protocol through a real tab widget, bar and pane: which signals come and in what
// order when content refuses and later agrees, hidden active tabs, group changes, shared tabs and
// the help-bubble step.
#include "tests/QtGUIComponents/TabTestSupport.h"
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include "QtGUIComponents/Widgets/HelpBubbleDialog.h"
#include "QtGUIComponents/Widgets/HelpBubbleDialogSource.h"
#include "QtGUIComponents/Widgets/Tab.h"
#include "QtGUIComponents/Widgets/TabBar.h"
#include "QtGUIComponents/Widgets/TabGroup.h"
#include "QtGUIComponents/Widgets/TabPane.h"
#include "QtGUIComponents/Widgets/TabWidget.h"

#include <QPointer>

namespace
{
// The tests in this fixture begin from one state: a horizontal widget showing a four-tab group at
// tab 0, with the signal log and the error traces empty. A test then asks for a change and
// compares views that can differ: the signals sent, the group's active tab and the content in the
// pane.
class TabProtocolTest : public cWidgetTest
{
protected:
    void SetUp() override
    {
        cWidgetTest::SetUp();
        mStyle = MakeTabStyle(sTabWidgetStyle::kHorizontal, 70, 6);
        mWidget = new cTabWidget(mWindow);
        mWidget->Init(QRect(0, 0, 400, 30), QRect(0, 30, 400, 270), mStyle.get());
        mGroup = MakeGroup({"Mix", "Routing", "Setup", "Utility"}, mContents);
        mWidget->AddTabGroup(mGroup);
        mWidget->ShowTabGroup(mGroup);
        // Listening begins after the group is shown, so signals from that first show stay out of
        // the log; listening earlier would put them in front of a test's own events.
        mLog.Listen(mWidget);
        TakeTraceTexts();
    }

    // A group whose tabs stand for fresh content widgets, collected in contents.
    static cTabGroup* MakeGroup(const QStringList& labels, QList<cRefusingContent*>& contents)
    {
        auto* group = new cTabGroup();
        for (const QString& label : labels)
        {
            // Contents and tabs are appended in step, so contents[i] is the content of tab i and
            // the tests use one index for both. The list keeps bare pointers and owns nothing.
            contents.append(new cRefusingContent(label + "Form"));
            group->AddTab(label, contents.last());
        }
        return group;
    }

    cTab* TabOf(cTabGroup* group, int index) const { return group->GetTab(index); }
    QWidget* ShownContent() const { return mWidget->GetPane()->GetCurrentTabContents(); }

    std::unique_ptr<sTabWidgetStyle> mStyle;
    cTabWidget* mWidget = nullptr;
    cTabGroup* mGroup = nullptr;
    QList<cRefusingContent*> mContents;
    cTabSignalLog mLog;
};

struct sRequestCase
{
    const char* mName;
    bool mRefuse;
    int mRequest;
    QStringList mEvents;
    int mActiveAfter;
    // True when the request should stay pending; the paused index is then mRequest, otherwise 255,
    // which stands for none.
    bool mPaused;
};

TEST_F(TabProtocolTest, RequestsWithinTheActiveGroup)
{
    // An index has to lie inside the group before a refusal counts. With four tabs, 4 is the first
    // one outside, and even refusing content then gives no Blocked and no pause. Asking for the
    // current index is still a full change, with About(0,0) and Changed(0).
    const sRequestCase cases[] = {
        {"agreed", false, 2, {"About(0,2)", "Changed(2)"}, 2, false},
        {"refused", true, 2, {"Blocked"}, 0, true},
        {"the current index again", false, 0, {"About(0,0)", "Changed(0)"}, 0, false},
        {"beyond the group", false, 7, {}, 0, false},
        {"beyond the group while refusing", true, 4, {}, 0, false},
    };
    for (const sRequestCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        mWidget->ChangeTab(0);
        mLog.Take();
        // The content of tab 0 is the one being left, so its answer decides; it is set after the
        // return to tab 0, so that a case starts there whatever the case before it chose.
        mContents[0]->mCanClose = !c.mRefuse;
        mWidget->RequestTabChangeSlot(UBYTE(c.mRequest));
        EXPECT_EQ(mLog.Take(), c.mEvents);
        EXPECT_EQ(mGroup->GetActiveTabIndex(), c.mActiveAfter);
        EXPECT_EQ(mWidget->GetTabBar()->GetActiveTab(), TabOf(mGroup, c.mActiveAfter));
        EXPECT_EQ(ShownContent(), mContents[c.mActiveAfter]);
        EXPECT_EQ(mWidget->GetPausedTabGroup(), c.mPaused ? mGroup : nullptr);
        EXPECT_EQ(mWidget->GetPausedIndex(), c.mPaused ? c.mRequest : 255);
        // A refused case leaves its change paused; clearing it here lets the next case start with
        // nothing pending.
        mWidget->ResetPausedTabChange();
    }
    EXPECT_EQ(TakeTraceTexts(), "");
}

TEST_F(TabProtocolTest, ARefusedChangeResumesOnceTheContentAgrees)
{
    mContents[0]->mCanClose = false;
    mWidget->RequestTabChangeSlot(mGroup->GetTab(3));
    // Blocked comes alone: no AboutToChangeTab is sent before the content has agreed.
    EXPECT_EQ(mLog.Take(), QStringList({"Blocked"}));

    // Still refusing: the same change is paused again.
    mWidget->ResumeTabChangeSlot();
    EXPECT_EQ(mLog.Take(), QStringList({"Blocked"}));
    EXPECT_EQ(mWidget->GetPausedIndex(), 3);

    mContents[0]->mCanClose = true;
    mWidget->ResumeTabChangeSlot();
    EXPECT_EQ(mLog.Take(), QStringList({"About(0,3)", "Changed(3)"}));
    EXPECT_EQ(ShownContent(), mContents[3]);
    EXPECT_EQ(mWidget->GetPausedTabGroup(), nullptr);

    // Nothing is paused any more.
    mWidget->ResumeTabChangeSlot();
    EXPECT_EQ(mLog.Take(), QStringList());
    EXPECT_EQ(TakeTraceTexts(), "Can't ResumeTabChange() with no paused state.\n");
    EXPECT_EQ(mGroup->GetActiveTabIndex(), 3);
}

TEST_F(TabProtocolTest, AGroupChangeRefusedAndResumedShowsTheGroupAtItsOwnActiveTab)
{
    QList<cRefusingContent*> other;
    cTabGroup* const second = MakeGroup({"Inputs", "Outputs"}, other);
    // The second group is set to tab 1 before it is shown, so that Changed(1) later proves the
    // group's own active tab was used and not tab 0 by default.
    second->SetActiveTab(second->GetTab(1));
    mWidget->AddTabGroup(second);

    mContents[0]->mCanClose = false;
    mWidget->ShowTabGroup(second);
    EXPECT_EQ(mLog.Take(), QStringList({"Blocked"}));
    EXPECT_EQ(mWidget->GetActiveTabGroup(), mGroup);
    EXPECT_EQ(mWidget->GetTabBar()->GetShownTabs().size(), 4);

    mContents[0]->mCanClose = true;
    mWidget->ResumeTabChangeSlot();
    // A group change announces no AboutToChangeTab.
    EXPECT_EQ(mLog.Take(), QStringList({"Changed(1)"}));
    EXPECT_EQ(mWidget->GetActiveTabGroup(), second);
    EXPECT_EQ(mWidget->GetTabBar()->GetShownTabs().size(), 2);
    EXPECT_EQ(mWidget->GetTabBar()->GetActiveTab(), second->GetTab(1));
    EXPECT_EQ(ShownContent(), other[1]);

    // The shown group again: nothing at all.
    mWidget->ShowTabGroup(second);
    mWidget->ShowTabGroup(UBYTE(1));
    EXPECT_EQ(mLog.Take(), QStringList());
    // By index, back to the first group at the tab it had.
    mWidget->ShowTabGroup(UBYTE(0));
    EXPECT_EQ(mLog.Take(), QStringList({"Changed(0)"}));
    mWidget->ShowTabGroup(UBYTE(9));
    EXPECT_EQ(mWidget->GetActiveTabGroup(), mGroup);
    EXPECT_EQ(TakeTraceTexts(), "");
}

TEST_F(TabProtocolTest, ResumingAGroupChangeAtAnIndexTheGroupLacksKeepsItsActiveTab)
{
    QList<cRefusingContent*> other;
    cTabGroup* const second = MakeGroup({"Inputs", "Outputs"}, other);
    mWidget->AddTabGroup(second);
    // The pause is set by hand, with an index outside a group of two tabs. On resume the group is
    // changed all the same, and its own active tab 0 is shown in place of index 5.
    mWidget->PauseTabChange(second, 5);
    mWidget->ResumeTabChangeSlot();
    EXPECT_EQ(mLog.Take(), QStringList({"Changed(0)"}));
    EXPECT_EQ(mWidget->GetActiveTabGroup(), second);
}

struct sHideCase
{
    const char* mName;
    int mActive;
    QList<int> mHiddenBefore;
    int mHide;
    bool mRefuse;
    QStringList mEvents;
    int mActiveAfter;
    int mShownContentAfter;
};

TEST_F(TabProtocolTest, HidingTheActiveTabMovesToTheNearestVisibleTab)
{
    // The search goes down from the hidden tab first and turns upwards if nothing visible lies
    // below. Hiding 2 with 1 already hidden passes 1 and stops at 0, hence About(2,0); hiding 0
    // with 1 and 2 hidden finds 3.
    const sHideCase cases[] = {
        {"the lower neighbour first", 2, {}, 2, false, {"About(2,1)", "Changed(1)"}, 1, 1},
        {"the first tab hands on upwards", 0, {}, 0, false, {"About(0,1)", "Changed(1)"}, 1, 1},
        {"hidden neighbours are passed over", 2, {1}, 2, false, {"About(2,0)", "Changed(0)"}, 0, 0},
        {"upwards past hidden tabs", 0, {1, 2}, 0, false, {"About(0,3)", "Changed(3)"}, 3, 3},
        // The group takes the replacement as its active tab, while the content stays until a resume.
        {"refused by the hidden tab's content", 2, {}, 2, true, {"Blocked"}, 1, 2},
        {"a tab that is not active", 2, {}, 3, false, {}, 2, 2},
    };
    for (const sHideCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // The four tabs are made visible and willing again before ChangeTab, so what the case
        // before hid or refused cannot affect the starting tab.
        for (int i = 0; i < 4; ++i)
        {
            mGroup->GetTab(i)->SetVisibility(true);
            mContents[i]->mCanClose = true;
        }
        mWidget->ChangeTab(UBYTE(c.mActive));
        for (int hidden : c.mHiddenBefore)
        {
            mGroup->GetTab(hidden)->SetVisibility(false);
        }
        mLog.Take();
        mContents[c.mActive]->mCanClose = !c.mRefuse;
        mGroup->GetTab(c.mHide)->SetVisibility(false);
        EXPECT_EQ(mLog.Take(), c.mEvents);
        EXPECT_EQ(mGroup->GetActiveTabIndex(), c.mActiveAfter);
        EXPECT_EQ(ShownContent(), mContents[c.mShownContentAfter]);
        mWidget->ResetPausedTabChange();
    }
    EXPECT_EQ(TakeTraceTexts(), "");
}

TEST_F(TabProtocolTest, HidingTheLastVisibleTabEmptiesTheBarAndLeavesNoActiveGroup)
{
    for (int i = 1; i < 4; ++i)
    {
        mGroup->GetTab(i)->SetVisibility(false);
    }
    TakeTraceTexts();
    mLog.Take();
    mGroup->GetTab(0)->SetVisibility(false);
    EXPECT_EQ(mLog.Take(), QStringList());
    const std::string errors = TakeTraceTexts();
    EXPECT_NE(errors.find("No replacement tabs to show within active group! Handle this with an explicit "
                          "ShowTabGroup.\n"),
              std::string::npos);
    EXPECT_TRUE(mWidget->GetTabBar()->GetShownTabs().isEmpty());
    EXPECT_TRUE(mContents[0]->isHidden());
    EXPECT_EQ(mWidget->GetActiveTabGroup(), nullptr);
    EXPECT_EQ(mGroup->GetActiveTab(), nullptr);
    // Index 0 is also the answer when no tab is active, so the index by itself cannot tell this
    // from tab 0 being active; GetActiveTab can.
    EXPECT_EQ(mGroup->GetActiveTabIndex(), 0);

    // With no active group a request does nothing, and the group can be shown again explicitly.
    mWidget->RequestTabChangeSlot(UBYTE(1));
    EXPECT_EQ(mLog.Take(), QStringList());
    // The group has lost its active tab, so one is made visible and set active before the show;
    // Changed(2) carries that choice.
    mGroup->GetTab(2)->SetVisibility(true);
    mGroup->SetActiveTab(mGroup->GetTab(2));
    mWidget->ShowTabGroup(mGroup);
    EXPECT_EQ(mLog.Take(), QStringList({"Changed(2)"}));
}

TEST_F(TabProtocolTest, ReplacementTabIsFoundWithoutChangingAnything)
{
    // This group is in no widget, so the search can be checked by itself. While empty it answers
    // index 0, and no replacement when asked with null.
    cTabGroup group;
    EXPECT_EQ(group.GetActiveTabIndex(), 0);
    EXPECT_EQ(group.GetReplacementTab(nullptr), nullptr);
    cTab* const a = group.AddTab("A", nullptr);
    cTab* const b = group.AddTab("B", nullptr);
    cTab* const c = group.AddTab("C", nullptr);
    group.SetActiveTab(b);
    // The search starts at the tab handed in, not at the active one. From a nothing lies below, so
    // b is found; from b the lower neighbour a comes before c.
    EXPECT_EQ(group.GetReplacementTab(a), b);
    EXPECT_EQ(group.GetReplacementTab(b), a);
    a->SetVisibility(false);
    EXPECT_EQ(group.GetReplacementTab(b), c);
    c->SetVisibility(false);
    EXPECT_EQ(group.GetReplacementTab(b), nullptr);
    EXPECT_EQ(group.GetActiveTab(), b);
    // Without an owner, hiding the active tab only moves the group's active tab.
    c->SetVisibility(true);
    b->SetVisibility(false);
    EXPECT_EQ(group.GetActiveTab(), c);
    // The list becomes c, b, a. The active tab is kept as a tab and not as a place, so c stays
    // active and its index goes from 2 to 0.
    group.SwapTabIndexes(a, c);
    EXPECT_EQ(group.GetActiveTabIndex(), 0);
    cTab loose("Loose", nullptr);
    group.SwapTabIndexes(a, &loose);
    EXPECT_EQ(group.GetTabs(), QList<cTab*>({c, b, a}));
}

TEST_F(TabProtocolTest, ATabSharedByTwoGroupsLivesUntilTheSecondGoes)
{
    auto* first = new cTabGroup();
    auto* second = new cTabGroup();
    // A QPointer turns null when its object is destroyed, which lets the test see that a tab is
    // gone without touching freed memory.
    QPointer<cTab> shared = first->AddTab("Shared", nullptr);
    QPointer<cTab> own = first->AddTab("Own", nullptr);
    second->AddTab(shared);
    EXPECT_EQ(shared->GetOwners(), QList<cTabGroup*>({first, second}));

    // A dying group drops itself from a shared tab's owners and deletes the tab it alone owned:
    // own goes, shared stays because second still owns it.
    delete first;
    EXPECT_TRUE(own.isNull());
    ASSERT_FALSE(shared.isNull());
    EXPECT_EQ(shared->GetOwners(), QList<cTabGroup*>({second}));
    delete second;
    EXPECT_TRUE(shared.isNull());
}

TEST_F(TabProtocolTest, ATabWidgetDeletesItsGroupsAndTheirTabs)
{
    QPointer<cTab> tab = mGroup->GetTab(1);
    delete mWidget;
    mWidget = nullptr;
    EXPECT_TRUE(tab.isNull());
}

TEST_F(TabProtocolTest, BadGroupsAreTracedAndChangeNothing)
{
    // A stack widget with a parent: it is destroyed at the end of the test, and Qt then takes it
    // off the window's children, so the window does not delete it again.
    cTabWidget other(mWindow);
    other.AddTabGroup(mGroup);
    mWidget->AddTabGroup(mGroup);
    const std::string owner = "Can't add a cTabGroup which already has an owner! (did you add this TabGroup to more "
                              "than one TabWidget?)\n";
    // The message comes twice, once from each widget: a group that is already in mWidget is
    // refused there too, and is not listed a second time.
    EXPECT_EQ(TakeTraceTexts(), owner + owner);
    EXPECT_TRUE(other.GetTabGroups().isEmpty());
    EXPECT_EQ(mWidget->GetTabGroups().size(), 1);

    auto* stranger = new cTabGroup();
    stranger->AddTab("Lost", nullptr);
    mWidget->ShowTabGroup(stranger);
    EXPECT_EQ(TakeTraceTexts(), "TabGroup does not exist on this TabWidget: AddTabGroup first!\n");
    EXPECT_EQ(mWidget->GetActiveTabGroup(), mGroup);

    // Groups may be added before set-up, but none shown.
    other.AddTabGroup(stranger);
    other.ShowTabGroup(stranger);
    other.ShowTabGroup(UBYTE(0));
    EXPECT_EQ(TakeTraceTexts(), "Can't ShowTabGroup() before the TabWidget is Setup()\n"
                            "Can't ShowTabSet() before the TabWidget is Setup()\n");
    EXPECT_EQ(other.GetActiveTabGroup(), nullptr);

    // A request by tab is looked up in the active group, and this tab belongs to a group of the
    // other widget; the trace names its label and no signal is sent.
    mWidget->RequestTabChangeSlot(stranger->GetTab(0));
    EXPECT_EQ(TakeTraceTexts(), "Active TabGroup does not contain Tab \"Lost\"\n");
    EXPECT_EQ(mLog.Take(), QStringList());
}

TEST_F(TabProtocolTest, AnUnknownTabLeavesAPausedChangeAsItWas)
{
    mContents[0]->mCanClose = false;
    mWidget->RequestTabChangeSlot(UBYTE(2));
    cTab loose("Loose", nullptr);
    // The unknown tab is turned down without touching the paused state, so the change to tab 2 can
    // still be resumed.
    mWidget->RequestTabChangeSlot(&loose);
    EXPECT_EQ(mWidget->GetPausedTabGroup(), mGroup);
    EXPECT_EQ(mWidget->GetPausedIndex(), 2);
    EXPECT_EQ(TakeTraceTexts(), "Active TabGroup does not contain Tab \"Loose\"\n");
}

TEST_F(TabProtocolTest, AnEmptyGroupBecomesActiveWhileTheBarKeepsItsTabs)
{
    auto* empty = new cTabGroup();
    mWidget->AddTabGroup(empty);
    mWidget->ShowTabGroup(empty);
    EXPECT_EQ(TakeTraceTexts(), "No tabs to display!\n");
    EXPECT_EQ(mWidget->GetActiveTabGroup(), empty);
    EXPECT_EQ(mWidget->GetTabBar()->GetShownTabs().size(), 4);
    EXPECT_EQ(mLog.Take(), QStringList());
}

TEST_F(TabProtocolTest, GroupsAddedBeforeSetUpHaveTheirContentInThePane)
{
    cTabWidget late(mWindow);
    QList<cRefusingContent*> contents;
    cTabGroup* const group = MakeGroup({"One", "Two"}, contents);
    late.AddTabGroup(group);
    late.Init(QRect(0, 0, 200, 30), QRect(0, 30, 200, 100), mStyle.get());
    late.ShowTabGroup(group);
    late.RequestTabChangeSlot(UBYTE(1));
    EXPECT_EQ(late.GetPane()->GetCurrentTabContents(), contents[1]);
    EXPECT_EQ(contents[1]->parentWidget()->parentWidget(), late.GetPane());
}

TEST_F(TabProtocolTest, ATabAddedLaterIsStoredAndShownByLazyLoad)
{
    auto* extra = new cRefusingContent("ExtraForm");
    cTab* const tab = mGroup->AddTab("Extra", extra);
    mWidget->LazyLoadTab(tab);
    EXPECT_EQ(ShownContent(), extra);
    // The bar shows it once the group is shown again.
    EXPECT_EQ(mWidget->GetTabBar()->GetStyledTab(tab), nullptr);
}

// Dialogs that count their refreshes, in one log with the controller's signals.
class cFakeHelpDialog : public cHelpBubbleDialog
{
public:
    cFakeHelpDialog(cTabSignalLog& log, QString name) : mLog(log), mName(name) {}
    bool IsHelpActive() const override { return mActive; }
    // Writing to the log shared with the controller's signals shows the order between them:
    // Changed(1) first, then Help0.
    void UpdateHelpBubblesVisible() override { mLog.Add(mName); }
    bool mActive = true;

private:
    cTabSignalLog& mLog;
    QString mName;
};

// Screen 0 gets the first dialog and any other number the second; a null pointer stands for a
// screen without a dialog.
class cFakeHelpSource : public cHelpBubbleDialogSource
{
public:
    cHelpBubbleDialog* GetHelpBubbleDialog(UBYTE screen) const override { return screen == 0 ? mFirst : mSecond; }
    cHelpBubbleDialog* mFirst = nullptr;
    cHelpBubbleDialog* mSecond = nullptr;
};

struct sHelpCase
{
    const char* mName;
    bool mSource;
    int mFirst; // -1 no dialog, 0 help off, 1 help on
    int mSecond;
    QStringList mEvents;
};

TEST_F(TabProtocolTest, HelpBubblesFollowAChangeOnlyWhenTheApplicationHasDialogs)
{
    // The first dialog is required and the second optional, but a dialog with its help off stops
    // the refresh of both: with help on at the first and off at the second, not even Help0 comes.
    const sHelpCase cases[] = {
        {"no application", false, 1, 1, {"Changed(1)"}},
        {"no first dialog", true, -1, 1, {"Changed(1)"}},
        {"one screen", true, 1, -1, {"Changed(1)", "Help0"}},
        {"two screens", true, 1, 1, {"Changed(1)", "Help0", "Help1"}},
        {"help off on the first", true, 0, 1, {"Changed(1)"}},
        {"help off on the second", true, 1, 0, {"Changed(1)"}},
    };
    for (const sHelpCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        cFakeHelpDialog first(mLog, "Help0");
        cFakeHelpDialog second(mLog, "Help1");
        first.mActive = c.mFirst == 1;
        second.mActive = c.mSecond == 1;
        cFakeHelpSource source;
        source.mFirst = c.mFirst < 0 ? nullptr : &first;
        source.mSecond = c.mSecond < 0 ? nullptr : &second;
        cHelpBubbleDialogSource::SetInstance(c.mSource ? &source : nullptr);
        mWidget->ChangeTab(1);
        // The instance is shared by the whole program, while source is a local of this loop pass,
        // so the pointer must be cleared before source is destroyed.
        cHelpBubbleDialogSource::SetInstance(nullptr);
        EXPECT_EQ(mLog.Take(), c.mEvents);
    }
}
} // namespace

namespace
{
TEST(TabGroupTest, AGroupHoldsAtMost255Tabs)
{
    // 255 tabs use the indexes 0 to 254, so 255 stays free to mean not in the list, and a UBYTE
    // can hold both.
    cTabGroup group;
    for (int i = 0; i < 255; ++i)
    {
        ASSERT_NE(group.AddTab(QString::number(i), nullptr), nullptr);
    }
    WidgetTestErrors().Take();
    EXPECT_EQ(group.AddTab("Extra", nullptr), nullptr);
    cTab spare("Spare", nullptr);
    group.AddTab(&spare);
    EXPECT_EQ(TakeTraceTexts(), "A cTabGroup holds at most 255 tabs: \"Extra\" not added\n"
                                "A cTabGroup holds at most 255 tabs: \"Spare\" not added\n");
    EXPECT_EQ(group.GetTabs().size(), 255);
    EXPECT_TRUE(spare.GetOwners().isEmpty());
    group.SetActiveTab(group.GetTab(254));
    EXPECT_EQ(group.GetActiveTabIndex(), 254);
    // An active tab that is not in the list.
    group.SetActiveTab(&spare);
    EXPECT_EQ(group.GetActiveTabIndex(), 255);
    // The spare tab is declared after the group and so destroyed before it; the group is made to
    // let go of it first.
    group.SetActiveTab(nullptr);
}
} // namespace
