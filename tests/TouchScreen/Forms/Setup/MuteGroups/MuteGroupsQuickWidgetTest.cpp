// The mute groups page's back end beside the in-process engine, made as the page reads it: through
// the setup back end's "Mute Groups" tab. Its member tabs and cells, the group's switches and cells
// following the group and the surface PAFL bus, rebuilds on configuration changes, assignments
// reaching the engine's mixers, the refusals of bad input and its teardown; and the bounded
// event-loop wait for the builder it shares with the routing page.
#include "Common/TouchScreen/DCAManager.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/Widgets/TabInfo.h"
#include "QtGUIComponents/Widgets/TabModel.h"
#include "TouchScreen/Core/BuilderIdleWait.h"
#include "TouchScreen/Forms/Routing/RoutingSendData.h"
#include "TouchScreen/Forms/Setup/MuteGroups/MuteGroupsFormBackend.h"
#include "TouchScreen/Forms/Setup/MuteGroups/MuteGroupsQuickWidget.h"
#include "TouchScreen/Forms/Setup/SetupFormBackend.h"
#include "tests/TouchScreen/Forms/Routing/RoutingFixture.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QSignalSpy>

#include <memory>
#include <string>
#include <vector>

namespace
{
typedef cMuteGroupsQuickWidget W;
// Mixer name under which the groups' own mute and PAFL parameters are looked up. The member
// parameters are looked up on the mixer of the cell's channel instead.
constexpr const char* kMutes = "DCA Levels and Mutes";

// The back end is built lazily by Widget(), so a test can set a channel configuration or take a
// subscriber snapshot before the page exists and adds its own links.
class cMuteGroupsQuickWidgetTest : public cRoutingFixture
{
protected:
    void SetUp() override
    {
        cRoutingFixture::SetUp();
        // Granted up front because a cell refuses a press without it; the press test withdraws it
        // for a moment to show that refusal.
        mHolder->GetUserProfileManager()->SetCurrentUserPermission(nPermissions::MUTE_GROUP_ASSIGNMENT, true);
    }
    void TearDown() override
    {
        // Null when a test never calls Widget(), as in the builder wait test.
        if (mSetup != nullptr)
        {
            // The order matters: the back end was made on mScreen, so its drivers and then the
            // object itself go before the screen's control data, and the base fixture is torn down
            // last.
            mSetup->DestroyDrivers();
            mSetup.reset();
        }
        Settle();
        mScreen.DestroyControlData();
        cRoutingFixture::TearDown();
    }
    // As the page reads it; the form sets the group of its current tab at once.
    W& Widget()
    {
        if (mSetup == nullptr)
        {
            mSetup = std::make_unique<cSetupFormBackend>(mScreen, nullptr);
        }
        cMuteGroupsFormBackend* const form = mSetup->GetMuteGroupsFormBackend();
        // Must be read before the getter below, which builds the widget on first use; afterwards
        // the answer would be true on a first call as well. Group 0 is therefore set once, and
        // later calls leave the group a test has chosen.
        const bool fresh = !form->IsQuickWidgetBuilt();
        W* const widget = form->GetMuteGroupsQuickWidget();
        if (fresh)
        {
            widget->setMuteGroupNumber(0);
            Links();
        }
        return *widget;
    }
    // Every cell of every tab.
    static std::vector<cRoutingSendData*> Cells(const W& widget)
    {
        // The pointers stay owned by the page. A rebuild or teardown invalidates them, so a test
        // fetches the list again afterwards.
        std::vector<cRoutingSendData*> cells;
        for (const RoutingModel* const model : widget.GetAssignmentData())
        {
            for (cRoutingSendData* const cell : *model)
            {
                cells.push_back(cell);
            }
        }
        return cells;
    }
    static UWORD CellParameter(const cRoutingSendData* cell, const cChannel* group)
    {
        // The parameter depends on both the member channel and the group, so one cell has a
        // different parameter for each group it is shown for. Zero is treated as no parameter.
        return cDCAManager::GetRoutingInfo(cell->GetChannel(), group);
    }
    // The subscribers of every group's mute switch and PAFL switches on both buses.
    struct sSnapshot
    {
        UWORD mMute[W::kNumberOfMuteGroups][1];
        // The second index is the PAFL bus, 0 or 1.
        UWORD mPAFL[W::kNumberOfMuteGroups][2];
    };
    static sSnapshot Switches()
    {
        // The counts may include subscribers other than the page, so tests compare two snapshots
        // rather than expect absolute values.
        sSnapshot s{};
        for (UBYTE g = 0; g < W::kNumberOfMuteGroups; ++g)
        {
            s.mMute[g][0] = Subscribers(kMutes, UWORD(W::kMuteParameter + g));
            for (UBYTE b = 0; b < 2; ++b)
            {
                // PAFL parameters come in pairs, one per bus, while mutes take one per group.
                // Group 3 thus has mute offset 3 and PAFL offsets 6 and 7.
                s.mPAFL[g][b] = Subscribers(kMutes, UWORD(W::kPAFLParameter + 2 * g + b));
            }
        }
        return s;
    }
    // The number of cells subscribed to their member parameter of group.
    int CellsLinkedTo(const W& widget, UBYTE group) const
    {
        cChannel* const channel = MuteGroupChannel(group);
        int linked = 0;
        for (const cRoutingSendData* const cell : Cells(widget))
        {
            const UWORD parameter = CellParameter(cell, channel);
            // The conditional binds last, so a cell adds 1 when it has a parameter and somebody
            // subscribes to it. A zero parameter is skipped before the mixer is asked.
            linked += parameter != 0 && Subscribers(cell->GetChannel()->GetMixerName(), parameter) > 0 ? 1 : 0;
        }
        return linked;
    }
    cChannel* MuteGroupChannel(UBYTE group) const
    {
        // Counts rows while walking the list; a group beyond its end gives null.
        int row = 0;
        for (cChannel* const channel : mChannels->GetMuteGroupChannels())
        {
            if (row++ == group)
            {
                return channel;
            }
        }
        return nullptr;
    }
    void Take(W& widget, const sMixerConfigurationSettings& configuration)
    {
        ChannelsTake(configuration);
        // Reconstruct() only schedules the rebuild, so the wait below has to run the event loop
        // until the schedule is cleared. Reading cells before that could still find the old ones.
        widget.Reconstruct();
        ASSERT_TRUE(WaitUntil([&] {
            QCoreApplication::processEvents();
            return !widget.IsReconstructScheduled();
        }));
        Links();
    }

    // Declared before mSetup so that, with members destroyed in reverse order, it outlives the
    // back end that was constructed on it.
    cControlData mScreen{new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr)};
    std::unique_ptr<cSetupFormBackend> mSetup;
};

TEST_F(cMuteGroupsQuickWidgetTest, TheTabsAreTheMemberTypesAndTheMatrixTabShowsMemberTypeSeven)
{
    ChannelsFollow(Configuration(2, 1, 2, 1, 1, 1, 2, 1, nMixerConfig::LR));
    Links();
    W& widget = Widget();
    const struct
    {
        const char* mName;
        // The member type, which is also the key in the assignment data. It differs from the tab's
        // position at the end: types run 0 to 5 and then 7, so position 6 shows type 7.
        int mMember;
        // Mono and stereo strips of one kind share a tab, so a cell may match either entry.
        std::vector<eChannelStripType> mStrips;
    } tabs[] = {
        {"Input", 0, {INPUT_CHANNEL}},
        {"FX Return", 1, {FX_RETURN_CHANNEL}},
        {"Group", 2, {MONO_GROUP_CHANNEL, STEREO_GROUP_CHANNEL}},
        {"Aux", 3, {MONO_AUX_CHANNEL, STEREO_AUX_CHANNEL}},
        {"FX Send", 4, {MONO_FX_SEND_CHANNEL, STEREO_FX_SEND_CHANNEL}},
        {"Main", 5, {MAIN_CHANNEL}},
        {"Matrix", 7, {MONO_MATRIX_CHANNEL, STEREO_MATRIX_CHANNEL}},
    };
    const cTabModel* const model = widget.muteGroupTabs();
    ASSERT_EQ(model->tabs()->count(), 7);
    EXPECT_EQ(widget.GetAssignmentData().keys(), (QList<int>{0, 1, 2, 3, 4, 5, 7}));
    QSignalSpy shown(&widget, &W::routingDataForMuteGroupChanged);
    for (int id = 0; id < 7; ++id)
    {
        SCOPED_TRACE(id);
        EXPECT_EQ(model->tabs()->at(id)->name().toStdString(), tabs[id].mName);
        EXPECT_EQ(model->tabs()->at(id)->tabId(), id);
        // The setter takes the tab's position but the getter returns the member type: setTabId(6)
        // is followed by tabId() == 7.
        widget.setTabId(id);
        EXPECT_EQ(widget.tabId(), tabs[id].mMember);
        ASSERT_NE(widget.routingDataForMuteGroup(), nullptr);
        EXPECT_EQ(widget.routingDataForMuteGroup(), widget.GetAssignmentData().value(tabs[id].mMember));
        EXPECT_GT(widget.routingDataForMuteGroup()->count(), 0);
        for (const cRoutingSendData* const cell : *widget.routingDataForMuteGroup())
        {
            const eChannelStripType strip = cell->GetChannel()->GetChannelStripType();
            EXPECT_NE(std::find(tabs[id].mStrips.begin(), tabs[id].mStrips.end(), strip), tabs[id].mStrips.end())
                << int(strip);
            EXPECT_EQ(cell->GetRoutingType(), cRoutingType::DCA);
        }
    }
    // The same tab again changes nothing.
    const int heard = shown.count();
    // The loop ended on position 6, so this is the current tab although tabId() reads 7. A
    // comparison of the argument with the member type would take it for a change.
    widget.setTabId(6);
    EXPECT_EQ(shown.count(), heard);
}

TEST_F(cMuteGroupsQuickWidgetTest, AStereoPairHasOneCellOnItsLeftSideAndAnAbsentStripNone)
{
    // One mono and two stereo groups: four group channels exist, three cells.
    ChannelsFollow(Configuration(1, 2, 2, 1, 1, 1, 1, 1, nMixerConfig::LR));
    Links();
    W& widget = Widget();
    const QList<cChannel*> groups = widget.GetChannelLists().value(cDCAManager::GROUP_MEMBERS);
    int existing = 0;
    int left = 0;
    for (cChannel* const channel : groups)
    {
        // A valid channel is counted for both sides of a pair, a visible one for the side that
        // gets a cell: 1 + 2 x 2 = 5 valid, 1 + 2 = 3 visible.
        existing += channel->IsValid() ? 1 : 0;
        left += channel->IsVisible() ? 1 : 0;
    }
    EXPECT_EQ(existing, 5) << "one mono, two stereo pairs";
    const RoutingModel* const cells = widget.GetAssignmentData().value(cDCAManager::GROUP_MEMBERS);
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->count(), left);
    EXPECT_EQ(left, 3);
    for (const cRoutingSendData* const cell : *cells)
    {
        // Holds for the mono group too, which counts as a left side.
        EXPECT_TRUE(cell->GetChannel()->LeftHandSide());
        EXPECT_TRUE(cell->GetChannel()->IsValid());
    }
}

TEST_F(cMuteGroupsQuickWidgetTest, TheGroupMovesEveryCellAndBothSwitchesAndThePAFLBusOnlyThePAFLSwitch)
{
    // Taken before the first Widget() call, so the page's own links show up below as exactly one
    // more subscriber.
    const sSnapshot before = Switches();
    W& widget = Widget();
    const int cells = int(Cells(widget).size());
    // Keeps the link counts below meaningful: with no cells, 0 linked out of 0 would pass.
    ASSERT_GT(cells, 10);
    sSnapshot now = Switches();
    EXPECT_EQ(now.mMute[0][0], before.mMute[0][0] + 1);
    EXPECT_EQ(now.mPAFL[0][0], before.mPAFL[0][0] + 1);
    EXPECT_EQ(CellsLinkedTo(widget, 0), cells);

    QSignalSpy number(&widget, &W::muteGroupNumberChanged);
    widget.setMuteGroupNumber(3);
    Links();
    EXPECT_EQ(widget.muteGroupNumber(), 3);
    EXPECT_EQ(number.count(), 1);
    EXPECT_EQ(widget.GetMuteGroupChannel(), MuteGroupChannel(3));
    now = Switches();
    // Back to the count from before the page existed, so the old group's switches were unlinked
    // and not merely joined by the new ones.
    EXPECT_EQ(now.mMute[0][0], before.mMute[0][0]);
    EXPECT_EQ(now.mPAFL[0][0], before.mPAFL[0][0]);
    EXPECT_EQ(now.mMute[3][0], before.mMute[3][0] + 1);
    EXPECT_EQ(now.mPAFL[3][0], before.mPAFL[3][0] + 1);
    EXPECT_EQ(CellsLinkedTo(widget, 0), 0);
    EXPECT_EQ(CellsLinkedTo(widget, 3), cells);

    // The surface's second PAFL bus: 0x1050 + 2 x 3 + 1, and nothing else moves.
    const unsigned long requested = gSystemBuilder->GetRequested();
    // Moves the PAFL link within the same group, from offset 6 to offset 7. The mute switch and
    // the cells have no bus in their parameter and must not be touched.
    widget.SurfacePAFLNumberChanged(1);
    Links();
    EXPECT_EQ(gSystemBuilder->GetRequested() - requested, 2UL) << "one unlink, one link";
    EXPECT_EQ(widget.GetSurfacePAFLNumber(), 1);
    now = Switches();
    EXPECT_EQ(now.mPAFL[3][0], before.mPAFL[3][0]);
    EXPECT_EQ(now.mPAFL[3][1], before.mPAFL[3][1] + 1);
    EXPECT_EQ(now.mMute[3][0], before.mMute[3][0] + 1);
    EXPECT_EQ(CellsLinkedTo(widget, 3), cells);
    // The surface driver's value change takes the same way.
    QMetaObject::invokeMethod(widget.GetSurfacePAFLDriver(), "ValueChanged", Q_ARG(int, 0));
    Links();
    now = Switches();
    EXPECT_EQ(now.mPAFL[3][0], before.mPAFL[3][0] + 1);
    EXPECT_EQ(now.mPAFL[3][1], before.mPAFL[3][1]);
}

TEST_F(cMuteGroupsQuickWidgetTest, WritingTheSameGroupAgainRemakesEveryLink)
{
    W& widget = Widget();
    widget.setMuteGroupNumber(1);
    Links();
    const sSnapshot before = Switches();
    const size_t cells = Cells(widget).size();
    QSignalSpy number(&widget, &W::muteGroupNumberChanged);
    const unsigned long requested = gSystemBuilder->GetRequested();
    // Unlike choosing the current tab again, this is not skipped: the signal is sent and the links
    // are remade.
    widget.setMuteGroupNumber(1);
    Links();
    EXPECT_EQ(number.count(), 1);
    // Each cell and both switches unlinked and linked again.
    EXPECT_EQ(gSystemBuilder->GetRequested() - requested, 2 * (cells + 2));
    const sSnapshot after = Switches();
    // Equal counts show that the unlinks and links balance; a link made without its unlink would
    // leave one subscriber more.
    EXPECT_EQ(after.mMute[1][0], before.mMute[1][0]);
    EXPECT_EQ(after.mPAFL[1][0], before.mPAFL[1][0]);
    EXPECT_EQ(CellsLinkedTo(widget, 1), int(cells));
}

TEST_F(cMuteGroupsQuickWidgetTest, AConfigurationChangeRebuildsTheTabsAndCellsAndKeepsTheGroup)
{
    ChannelsFollow(Configuration(2, 1, 2, 1, 1, 1, 1, 1, nMixerConfig::LR));
    Links();
    W& widget = Widget();
    widget.setMuteGroupNumber(5);
    Links();
    const int groupsBefore = widget.GetAssignmentData().value(cDCAManager::GROUP_MEMBERS)->count();
    // A QPointer turns null when its object is deleted, so the test can ask whether the cell is
    // gone without touching freed memory.
    QPointer<cRoutingSendData> old = Cells(widget).front();
    const UWORD mute = Switches().mMute[5][0];
    // Four more mono groups.
    const sMixerConfigurationSettings wider = Configuration(6, 1, 2, 1, 1, 1, 1, 1, nMixerConfig::LR);
    ChannelsFollow(wider);
    Take(widget, wider);
    Settle();
    EXPECT_TRUE(old.isNull()) << "the old cells are gone";
    EXPECT_EQ(widget.muteGroupNumber(), 5);
    EXPECT_EQ(widget.muteGroupTabs()->tabs()->count(), 7);
    // Group cells go from 2 mono + 1 stereo pair = 3 to 6 + 1 = 7.
    EXPECT_EQ(widget.GetAssignmentData().value(cDCAManager::GROUP_MEMBERS)->count(), groupsBefore + 4);
    EXPECT_EQ(CellsLinkedTo(widget, 5), int(Cells(widget).size()));
    EXPECT_EQ(Switches().mMute[5][0], mute) << "the switches stay as they were";
}

TEST_F(cMuteGroupsQuickWidgetTest, PressingACellAssignsTheChannelToTheGroupOnTheEngine)
{
    W& widget = Widget();
    // The last group, on the first input as the editor test presses it.
    widget.setMuteGroupNumber(7);
    Links();
    widget.setTabId(0);
    cRoutingSendData* const cell = widget.routingDataForMuteGroup()->at(0);
    cChannel* const input = cell->GetChannel();
    const UWORD parameter = CellParameter(cell, MuteGroupChannel(7));
    // With zero there would be no member parameter for the watcher to follow.
    ASSERT_NE(parameter, 0);
    ASSERT_TRUE(cell->hasAssign());
    // A second listener on the input's mixer reads the engine's value.
    cQtBooleanSwitchDriver watcher("Watcher Mute Group Member", 50, true, nullptr);
    watcher.Link(input->GetMixerName(), parameter, 0, 1, true);
    Links();
    // The engine's present value is the baseline and the writes below are its opposite, so the
    // test does not depend on how the assignment starts out.
    const bool before = watcher.GetValue();
    ASSERT_EQ(cell->sendOn(), before);

    // Without the permission the press is refused.
    mHolder->GetUserProfileManager()->SetCurrentUserPermission(nPermissions::MUTE_GROUP_ASSIGNMENT, false);
    EXPECT_FALSE(widget.havePermission());
    cell->setSendOn(!before);
    Links();
    // Gives a wrongly sent write time to arrive; an immediate reading would be unchanged even if
    // the press had got through.
    Delivered();
    EXPECT_EQ(watcher.GetValue(), before);
    mHolder->GetUserProfileManager()->SetCurrentUserPermission(nPermissions::MUTE_GROUP_ASSIGNMENT, true);
    EXPECT_TRUE(widget.havePermission());
    cell->setSendOn(!before);
    // The new value comes back through the engine, not from the cell, so it has to be awaited with
    // the event loop running.
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return watcher.GetValue() == !before;
    }));
    // Another group's assignment of the same input is another parameter, left alone.
    EXPECT_NE(CellParameter(cell, MuteGroupChannel(6)), parameter);
    // The group's mute switch reaches the engine too.
    cQtBooleanSwitchDriver muteWatcher("Watcher Mute Group Mute", 50, true, nullptr);
    muteWatcher.Link(kMutes, UWORD(W::kMuteParameter + 7), 0, 1, true);
    Links();
    const bool muted = muteWatcher.GetValue();
    widget.muteIntegerSwitchDriver()->setValue(muted ? 0 : 1);
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return muteWatcher.GetValue() == !muted;
    }));
    // Both values are put back and awaited, leaving the engine as the test found it.
    widget.muteIntegerSwitchDriver()->setValue(muted ? 1 : 0);
    cell->setSendOn(before);
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return watcher.GetValue() == before && muteWatcher.GetValue() == muted;
    }));
    watcher.DestroyDriver();
    muteWatcher.DestroyDriver();
}

TEST_F(cMuteGroupsQuickWidgetTest, BadInputIsRefusedWithItsTraceAndTeardownRunsTwice)
{
    const sSnapshot before = Switches();
    W& widget = Widget();
    widget.setMuteGroupNumber(4);
    Links();
    const sSnapshot linked = Switches();
    QSignalSpy number(&widget, &W::muteGroupNumberChanged);
    const unsigned long requested = gSystemBuilder->GetRequested();
    const struct
    {
        int mGroup;
        // 8 is the first number past the valid 0 to 7. The trace for -1 must show -1, not 255,
        // which it would become if narrowed to an unsigned byte before the check.
        const char* mTrace;
    } refused[] = {{8, "Invalid Mute Group - 8"}, {255, "Invalid Mute Group - 255"}, {-1, "Invalid Mute Group - -1"}};
    for (const auto& c : refused)
    {
        widget.setMuteGroupNumber(c.mGroup);
        EXPECT_EQ(mLog.CountErrors(c.mTrace), 1) << c.mTrace;
    }
    // The byte overload makes the same check; 9 is a number not used above, so its trace is
    // counted on its own.
    widget.SetMuteGroupNumber(UBYTE(9));
    EXPECT_EQ(mLog.CountErrors("Invalid Mute Group - 9"), 1);
    EXPECT_EQ(widget.muteGroupNumber(), 4);
    EXPECT_EQ(number.count(), 0);
    EXPECT_EQ(gSystemBuilder->GetRequested(), requested) << "the links stay as they were";

    widget.Init();
    EXPECT_EQ(mLog.CountErrors("Trying to initialize cMuteGroupsQuickWidget twice"), 1);
    EXPECT_EQ(widget.muteGroupTabs()->tabs()->count(), 7) << "nothing made twice";
    // No screen dialog here to show the soft-key set-up on.
    widget.showSoftKeySetup();
    EXPECT_TRUE(mLog.HasErrorContaining("soft-key set-up"));

    // Teardown, twice: every net object and link gone, and nothing links afterwards.
    const std::vector<cRoutingSendData*> cells = Cells(widget);
    // front() on an empty vector is undefined, so the test must stop here if there are no cells.
    ASSERT_FALSE(cells.empty());
    // Copied as a string now, because the driver cannot be asked once teardown has removed it.
    const std::string cellObject = cells.front()->GetSendOnDriver()->netObjectName().toStdString();
    // Shows that the name is right while the object lives; otherwise its absence after teardown
    // would prove nothing.
    EXPECT_TRUE(Exists(cellObject));
    EXPECT_EQ(Switches().mMute[4][0], linked.mMute[4][0]);
    widget.DestroyDrivers();
    widget.DestroyDrivers();
    Links();
    EXPECT_FALSE(Exists(cellObject));
    EXPECT_FALSE(Exists("Le Mute Group Mute Switch"));
    EXPECT_TRUE(widget.GetAssignmentData().isEmpty());
    // Read after teardown's own unlinks, so any further request comes from the two calls below.
    const unsigned long afterTeardown = gSystemBuilder->GetRequested();
    widget.setMuteGroupNumber(1);
    widget.Reconstruct();
    Settle();
    EXPECT_EQ(gSystemBuilder->GetRequested(), afterTeardown);
    EXPECT_EQ(widget.GetAssignmentData().size(), 0) << "no rebuild after teardown";
    Q_UNUSED(before);
}

// The wait both pages use: at once when idle, from the event loop while busy, ahead with a trace
// at the bound; a retry whose object has gone does not run.
TEST_F(cMuteGroupsQuickWidgetTest, TheBuilderWaitRetriesFromTheEventLoopAndGivesUpAtItsBound)
{
    // A retry is tied to this object's lifetime.
    QObject context;
    int runs = 0;
    // Passed by reference and kept by the caller: a busy call raises it, and giving up sets it
    // back to 0.
    int retries = 0;
    const std::function<void()> step = [&] { ++runs; };
    EXPECT_TRUE(nBuilderIdleWait::IdleOrRetry(false, retries, 3, &context, step, "Idle"));
    EXPECT_EQ(runs, 0) << "the caller runs its step itself";
    for (int i = 1; i <= 3; ++i)
    {
        // False tells the caller to return, since the step has been queued to run later. Three
        // calls queue three runs.
        EXPECT_FALSE(nBuilderIdleWait::IdleOrRetry(true, retries, 3, &context, step, "Busy"));
        EXPECT_EQ(retries, i);
    }
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return runs == 3;
    }));
    // The counter already stands at the bound of 3, so the answer is to go ahead although the
    // builder is busy, and no further run is queued.
    EXPECT_TRUE(nBuilderIdleWait::IdleOrRetry(true, retries, 3, &context, step, "Bounded"));
    EXPECT_EQ(retries, 0);
    EXPECT_EQ(mLog.CountErrors("Bounded: the system builder is still busy after 3 ms; going ahead"), 1);
    {
        QObject gone;
        // The counter is back at 0, so this does queue a retry, but its context is destroyed at
        // the closing brace before events are processed. The run count therefore stays at 3.
        EXPECT_FALSE(nBuilderIdleWait::IdleOrRetry(true, retries, 3, &gone, step, "Gone"));
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 3);
}
} // namespace
