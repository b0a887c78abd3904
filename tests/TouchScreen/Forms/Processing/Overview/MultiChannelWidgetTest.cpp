// The Bank page's back end and grid beside the in-process engine, made by a screen's dialog: the
// layer proxies over the bank's strip lists, the section geometry, the spill state, the modes'
// drivers, the highlights, and touches with and without the channel-select permission.
#include "TouchScreen/Forms/Processing/MultiChannelWidget.h"

#include "Common/TouchScreen/UIManagers/Bank.h"
#include "Common/TouchScreen/UIManagers/ChannelStrip.h"
#include "Common/TouchScreen/UIManagers/LayerModel.h"
#include "Common/TouchScreen/UIManagers/SafeSwitchManager.h"
#include "Common/TouchScreen/UIManagers/UIBankSwitcherManager.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/ProjectThemeColours.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "QtGUIComponents/Widgets/TabInfo.h"
#include "QtGUIComponents/Widgets/TabModel.h"
#include "TouchScreen/Forms/Processing/Overview/MainMultiChannelForm.h"
#include "TouchScreen/Forms/Processing/Overview/MultiChannelStripProxy.h"
#include "TouchScreen/Forms/Processing/ProcessingFormBackend.h"
#include "TouchScreen/Forms/Routing/SingleBankModel.h"
#include "tests/TouchScreen/Forms/Processing/Overview/OverviewFixture.h"
#include "tests/TouchScreen/Forms/Processing/OverlaysFollowTheSafes.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>

#include <functional>
#include <memory>
#include <vector>

namespace
{
// Checks the bank grid through the widget that the dialog made during SetUp, so a test starts from
// a settled screen. Form(), Widget() and LeftBank() look their object up at the call. The tests
// then change state through the drivers, the bank, the holder or the dialog, call Settle() where a
// change has to travel, and read the widget's getters or count its signals. The spill flag, the
// user permission and the theme pointer live outside the widget, so the tests that alter them put
// them back before they end.
class MultiChannelWidgetTest : public cOverviewFixture
{
protected:
    cMainMultiChannelForm& Form()
    {
        cMainMultiChannelForm* const form = mDialog->GetBankViewBackend();
        EXPECT_NE(form, nullptr);
        return *form;
    }
    // Fetched from the form at each call because Form().Setup() replaces the widget; a reference
    // taken before a Setup() refers to a deleted object after it.
    cMultiChannelWidget& Widget() { return *Form().GetMultiChannelWidget(); }
    cBank* LeftBank() { return mHolder->bankSwitcher()->GetBank(LEFT_BANK); }
};

TEST_F(MultiChannelWidgetTest, SectionsAreStackedByTheirBaseHeightsTimesTheThemeScale)
{
    struct sCase
    {
        int mSection;
        int mHeight;
        int mOffset;
    };
    // Offsets are running sums of the heights, and two paths share the space below PEQ. PEQ ends
    // at 429 + 150 = 579, where both GEQ and Comp start. GEQ leads to MixComp at 649 and Comp
    // leads to InsertB at 679, and both paths meet again at Routing: 649 + 100 = 679 + 70 = 749.
    // FX and the values 13 and -1 have no place in a stack and give height 125 at offset 0.
    const std::vector<sCase> cases = {
        {cMultiChannelWidget::Preamp, 165, 0},     {cMultiChannelWidget::DAtten, 33, 165},
        {cMultiChannelWidget::Gate, 100, 198},     {cMultiChannelWidget::InsertA, 70, 298},
        {cMultiChannelWidget::Filters, 61, 368},   {cMultiChannelWidget::PEQ, 150, 429},
        {cMultiChannelWidget::GEQ, 70, 579},       {cMultiChannelWidget::Comp, 100, 579},
        {cMultiChannelWidget::MixComp, 100, 649},  {cMultiChannelWidget::InsertB, 70, 679},
        {cMultiChannelWidget::Routing, 52, 749},   {cMultiChannelWidget::Output, 125, 801},
        {cMultiChannelWidget::FX, 125, 0},         {13, 125, 0},
        {-1, 125, 0},
    };
    // Before the test's own theme is installed the heights must come out unscaled; the offsets are
    // compared only in the scaled pass below.
    for (const sCase& c : cases)
    {
        EXPECT_DOUBLE_EQ(Widget().blockHeight(cMultiChannelWidget::eSection(c.mSection)), c.mHeight)
            << "without a theme " << c.mSection;
    }
    cProjectThemeColours theme;
    cProjectThemeColours* const previous = gThemeColours;
    // The global now points at a local object, so the old pointer has to return before this
    // function ends. The loop below uses EXPECT, which carries on after a failure; an ASSERT there
    // could leave early and skip the restore.
    gThemeColours = &theme;
    theme.setScaleFactor(1.5);
    for (const sCase& c : cases)
    {
        const auto section = cMultiChannelWidget::eSection(c.mSection);
        // A scale of 1.5 gives fractions, hence the comparison as doubles: Preamp's 165 becomes
        // 247.5 and DAtten's 33 becomes 49.5.
        EXPECT_DOUBLE_EQ(Widget().blockHeight(section), c.mHeight * 1.5) << c.mSection;
        EXPECT_DOUBLE_EQ(Widget().blockYOffset(section), c.mOffset * 1.5) << c.mSection;
    }
    gThemeColours = previous;
    // Each stack is seamless: a section starts where the one above it ends.
    const std::vector<std::vector<int>> stacks = {
        {cMultiChannelWidget::Preamp, cMultiChannelWidget::DAtten, cMultiChannelWidget::Gate,
         cMultiChannelWidget::InsertA, cMultiChannelWidget::Filters, cMultiChannelWidget::PEQ,
         cMultiChannelWidget::Comp, cMultiChannelWidget::InsertB, cMultiChannelWidget::Routing,
         cMultiChannelWidget::Output},
        {cMultiChannelWidget::PEQ, cMultiChannelWidget::GEQ, cMultiChannelWidget::MixComp,
         cMultiChannelWidget::Routing},
    };
    for (const std::vector<int>& stack : stacks)
    {
        // Starts at 1 because each section is compared with the one before it. The unscaled base
        // values are used, so the sums are exact integers and no theme is involved.
        for (size_t i = 1; i < stack.size(); ++i)
        {
            EXPECT_EQ(cMultiChannelWidget::BaseOffset(stack[i]),
                      cMultiChannelWidget::BaseOffset(stack[i - 1]) + cMultiChannelWidget::BaseHeight(stack[i - 1]))
                << stack[i];
        }
    }
}

TEST_F(MultiChannelWidgetTest, EachSpillStateHasSixLayerProxiesOverTheScreensBankStrips)
{
    cMultiChannelWidget& widget = Widget();
    EXPECT_EQ(widget.GetStart(), 0);
    EXPECT_EQ(widget.GetFirstMasterStripNumber(), 8);
    ASSERT_EQ(widget.GetLayerModel()->count(), 2);
    cBankModel* const bank = mHolder->leftBankModel();
    ASSERT_NE(bank, nullptr);
    // The testers live until the test ends, so they also watch the proxies while the later checks
    // run. In Fatal mode a broken model rule stops the program instead of failing one expectation.
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    for (int state = 0; state < 2; ++state)
    {
        ASSERT_EQ(widget.GetLayerModel()->at(state)->unwrap()->count(), 6);
        for (int layer = 0; layer < 6; ++layer)
        {
            cMultiChannelStripProxy* const proxy = widget.GetProxy(cBankModel::eSpillState(state), layer);
            ASSERT_NE(proxy, nullptr);
            EXPECT_EQ(proxy->GetFirst(), 0);
            EXPECT_EQ(proxy->GetEnd(), 8);
            cLayerModel* const strips = bank->GetLayer(cBankModel::eSpillState(state), UBYTE(layer));
            // The proxy must sit on the very list the bank's layer holds, not on an equal one, so
            // pointers are compared. A layer the bank doesn't have is expected to leave the proxy
            // without a source.
            EXPECT_EQ(proxy->sourceModel(), strips != nullptr ? strips->GetStrips() : nullptr);
            EXPECT_LE(proxy->count(), 8);
            for (int row = 0; row < proxy->count(); ++row)
            {
                // The role's number is found from its name, the same name a QML delegate would
                // use. GetEnd() is exclusive: with first 0 and end 8 the indexes allowed are 0 to
                // 7.
                const int index = proxy->data(proxy->index(row, 0), proxy->roleNames().key("stripIndex")).toInt();
                EXPECT_GE(index, 0);
                EXPECT_LT(index, 8);
            }
            testers.push_back(std::make_unique<QAbstractItemModelTester>(
                proxy, QAbstractItemModelTester::FailureReportingMode::Fatal));
        }
    }
    // The first layer of the unspilt state shows the bank's first eight strips, all shown.
    cMultiChannelStripProxy* const first = widget.GetProxy(cBankModel::Unspilt, 0);
    EXPECT_EQ(first->count(), 8);
    auto* const strips = static_cast<QQmlObjectListModel<cChannelStrip>*>(first->sourceModel());
    for (cChannelStrip* const strip : *strips)
    {
        // The loop walks the source list, not the proxy, so it can meet strips beyond the widget's
        // range; those are passed over because only strips 0 to 7 are expected to count as shown.
        if (strip->GetStripIndex() < 8)
        {
            EXPECT_GT(strip->GetChannelBackend()->GetShowCount(), 0) << strip->GetStripIndex();
        }
    }
}

TEST_F(MultiChannelWidgetTest, TheModeDriversAreNamedByScreenAndWidgetAndASecondSetupDoublesNoName)
{
    cMultiChannelWidget* const widget = &Widget();
    EXPECT_EQ(widget->GetVirtualSoundCheckDriver()->netObjectName(),
              QStringLiteral("Le Main MultiChannel Virtual SoundCheck Mode"));
    EXPECT_EQ(widget->GetMasterModeDriver()->netObjectName(), QStringLiteral("Le Main MultiChannel Master Mode"));
    EXPECT_TRUE(Exists("Le Main MultiChannel Master Mode"));
    // QPointer turns null when its object is destroyed, which makes the deletion visible. The raw
    // pointer above must not be used once Setup() has run.
    QPointer<cMultiChannelWidget> old(widget);
    QPointer<cQtBooleanSwitchDriver> oldDriver(widget->GetMasterModeDriver());
    Form().Setup();
    Settle();
    EXPECT_TRUE(old.isNull()) << "the widget replaced is gone";
    EXPECT_TRUE(oldDriver.isNull()) << "and its drivers with it";
    ASSERT_NE(Form().GetMultiChannelWidget(), nullptr);
    EXPECT_EQ(Form().GetMultiChannelWidget()->GetMasterModeDriver()->netObjectName(),
              QStringLiteral("Le Main MultiChannel Master Mode"));
    // The old driver and the new one carry the same name, so this shows that the old one's going
    // did not take the new one's registration with it.
    EXPECT_TRUE(Exists("Le Main MultiChannel Master Mode"));
    Form().DestroyDrivers();
    EXPECT_FALSE(Exists("Le Main MultiChannel Master Mode"));
    EXPECT_FALSE(Exists("Le Main MultiChannel Virtual SoundCheck Mode"));
}

TEST_F(MultiChannelWidgetTest, OnlyAMasterCapableWidgetReportsTheMasterSection)
{
    // The first two arguments come back as the proxies' range, first 8 and end 12. The true is the
    // master capability, the point in which this widget is meant to differ from the screen's own,
    // whose driver is switched as well but whose answer stays false.
    cMultiChannelWidget east(8, 12, "East", true, *mDialog, nullptr);
    for (const bool mode : {true, false, true})
    {
        Widget().GetMasterModeDriver()->setValue(mode);
        east.GetMasterModeDriver()->setValue(mode);
        Settle();
        EXPECT_FALSE(Widget().IsMasterSection()) << mode;
        EXPECT_EQ(east.IsMasterSection(), mode);
    }
    EXPECT_EQ(east.GetProxy(cBankModel::Unspilt, 0)->GetFirst(), 8);
    EXPECT_EQ(east.GetProxy(cBankModel::Unspilt, 0)->GetEnd(), 12);
    // The widget is a local without a parent, so its drivers are taken down here, before its
    // destructor runs at the end of the test.
    east.DestroyDrivers();
}

TEST_F(MultiChannelWidgetTest, TheSpillStateIsDCAOneOnlyWhileTheBankIsSpiltWithASpillChannel)
{
    cMultiChannelWidget& widget = Widget();
    cChannel* const dca = Channel(DCA_CHANNEL, 0);
    ASSERT_NE(dca, nullptr);
    QSignalSpy changed(&widget, &cMultiChannelWidget::currentSpillChanged);
    // The flag goes into the bank first and the widget is told second, so that the bank and the
    // signal agree by the time the widget works out its state.
    const auto spilt = [&](bool value) {
        LeftBank()->StoreSpilt(value);
        widget.BankSwitcherSpiltChanged(value);
    };
    struct sStep
    {
        const char* mWhat;
        std::function<void()> mDo;
        int mSpill;
        int mSignals;
    };
    // The steps build on each other and cannot be reordered. The signal follows a change of the
    // spilt flag even when the resulting state is the same: the first step tells once though the
    // state stays Unspilt. The channel set in the third step stays in the holder, so the last step
    // reaches DCA1 by the flag alone.
    const std::vector<sStep> steps = {
        {"spilt without a spill channel", [&] { spilt(true); }, cBankModel::Unspilt, 1},
        {"the same flag again", [&] { spilt(true); }, cBankModel::Unspilt, 0},
        {"a spill channel arrives while spilt", [&] { mHolder->SetCurrentSpillChannel(dca); }, cBankModel::DCA1, 1},
        {"unspilt", [&] { spilt(false); }, cBankModel::Unspilt, 1},
        {"a spill channel arrives while unspilt", [&] { widget.SpillChannelChangedSlot(dca); }, cBankModel::Unspilt,
         0},
        {"spilt with the spill channel", [&] { spilt(true); }, cBankModel::DCA1, 1},
    };
    for (const sStep& step : steps)
    {
        changed.clear();
        step.mDo();
        EXPECT_EQ(widget.GetCurrentSpill(), step.mSpill) << step.mWhat;
        EXPECT_EQ(changed.count(), step.mSignals) << step.mWhat;
    }
    LeftBank()->StoreSpilt(false);
    mHolder->SetCurrentSpillChannel(nullptr);
}

// The strip pages make their sections' overlays only once one may show: here, while the safe switch
// shows the safes; each change told once.
TEST_F(MultiChannelWidgetTest, OverlaysArePossibleOnlyWhileTheSafesShow)
{
    cMultiChannelWidget& widget = Widget();
    cSafeSwitchManager* const safes = mHolder->GetSafeSwitchManager();
    ASSERT_NE(safes, nullptr);
    // The helper is a free function without access to the fixture, so Settle() is handed to it
    // inside a lambda.
    ExpectOverlaysFollowTheSafes(widget, &cMultiChannelWidget::overlaysPossibleChanged, *safes,
                                 [] { Settle(); });
}

TEST_F(MultiChannelWidgetTest, ATouchOpensTheChannelsProcessingTabUnlessHighlightedOrNotPermitted)
{
    cMultiChannelWidget& widget = Widget();
    cUIUserProfileManager* const profiles = mHolder->GetUserProfileManager();
    ASSERT_NE(profiles, nullptr);
    cChannel* const first = Channel(INPUT_CHANNEL, 0);
    cChannel* const second = Channel(INPUT_CHANNEL, 3);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    struct sCase
    {
        const char* mWhat;
        bool mTarget;
        bool mListen;
        bool mPermitted;
        bool mOpens;
    };
    const std::vector<sCase> cases = {
        {"plain", false, false, true, true},
        {"copy/paste targets shown", true, false, true, false},
        {"listen shown", false, true, true, false},
        {"without channel select", false, false, false, false},
    };
    QSignalSpy highlights(&widget, &cMultiChannelWidget::highlightWidgetsVisibleChanged);
    for (const sCase& c : cases)
    {
        // Each row starts from the first channel on tab 9. A touch that does nothing therefore
        // leaves tab 9 current, and one that works shows both the second channel and another tab.
        mDialog->ChangeChannel(first);
        mDialog->GetMainTabModel()->setCurrentTabId(9);
        Settle();
        highlights.clear();
        widget.SetTargetHighlightWidgetsVisible(c.mTarget);
        widget.SetListenHighlightsVisible(c.mListen);
        // The repeated call must stay silent. In the listen row the count is 0 + 1 = 1 although
        // three setters ran: the target setter changed nothing, and neither did the second listen
        // call.
        widget.SetListenHighlightsVisible(c.mListen);
        EXPECT_EQ(highlights.count(), int(c.mTarget) + int(c.mListen)) << c.mWhat;
        EXPECT_EQ(widget.AreHighlightWidgetsVisible(), c.mTarget || c.mListen) << c.mWhat;
        profiles->SetCurrentUserPermission(nPermissions::CHANNEL_SELECT, c.mPermitted);
        widget.touched(second, cProcessingTabs::GATE);
        Settle();
        // (Taking the permission away may clear the dialog's selection itself.)
        EXPECT_EQ(mDialog->GetSelectedChannel() == second, c.mOpens) << c.mWhat;
        ASSERT_NE(mDialog->GetMainTabModel()->currentTab(), nullptr);
        EXPECT_EQ(mDialog->GetMainTabModel()->currentTab()->tabId(), c.mOpens ? 0 : 9) << c.mWhat;
        if (c.mOpens)
        {
            ASSERT_NE(mDialog->GetProcessingFormBackend(), nullptr);
            EXPECT_EQ(mDialog->GetProcessingFormBackend()->GetTab(), cProcessingTabs::GATE) << c.mWhat;
        }
        // The next row's signal count assumes that both highlights start hidden, and its touch
        // must not inherit a withdrawn permission.
        widget.SetTargetHighlightWidgetsVisible(false);
        widget.SetListenHighlightsVisible(false);
        profiles->SetCurrentUserPermission(nPermissions::CHANNEL_SELECT, true);
    }
    // The grid's selected channel is the dialog's, and writing it asks the dialog.
    QSignalSpy selected(&widget, &cMultiChannelWidget::selectedChannelChanged);
    // The last row's touch was refused, so the second channel is not selected here. At least one
    // signal is asked for, not an exact number.
    widget.setSelectedChannel(first);
    EXPECT_EQ(widget.GetSelectedChannel(), first);
    EXPECT_GE(selected.count(), 1);
}
} // namespace
