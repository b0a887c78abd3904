// The delay page beside the in-process engine and the holder: its family tabs following the
// selected channel, each family's cells (mono channels and left legs of its strip types) linked to
// their delay intermediates, the families' selections, their rebuilds on configuration changes and
// the end of them once the drivers are gone.
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/Widgets/TabInfo.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "StageBox/Core/DelayIntermediate.h"
#include "TouchScreen/Forms/Processing/Delay/DelayFormBackend.h"
#include "tests/TouchScreen/Forms/Processing/ProcessingPageFixture.h"

#include <QPointer>
#include <QSignalSpy>

#include <memory>

namespace
{
using namespace nProcessingPageTest;
// Runs the delay page against the in-process engine and reads back its tabs, families and cells.
// Make builds the page for one screen and waits until the builder has settled, and a test that
// needs certain channels applies its configuration with ChannelsFollow before that, so the cells
// are first built on them. The families share the page's life: they rebuild their cells on the
// holder's signals until DestroyDrivers, after which the cells stay as they are. TearDown takes
// the drivers down before the page, and the page before the fixture.
typedef cDelayFormBackend tForm;

class cDelayFormBackendTest : public cProcessingPageFixture
{
protected:
    // The null check covers a test that ended before Make gave it a page.
    void TearDown() override
    {
        if (mBackend != nullptr)
        {
            // The drivers go while the page still exists. The rebuild test has already called this
            // itself, so on that page it runs a second time here.
            mBackend->DestroyDrivers();
            mBackend.reset();
        }
        cProcessingPageFixture::TearDown();
    }
    // An ASSERT that fails in here ends only Make; the failure is recorded and the calling test
    // goes on.
    void Make(const cControlData& screen)
    {
        mBackend = std::make_unique<tForm>(screen, nullptr);
        ASSERT_TRUE(BuilderSettled());
    }
    // The channels of a family's cells, in order.
    static QList<cChannel*> CellChannels(const cChannelDelayFormBackend& family)
    {
        QList<cChannel*> channels;
        for (const cChannelDelayBackend* cell : family.GetChannelDelayObjects()->toList())
        {
            // A null channel is added as it is, so the list keeps one entry per cell and the test
            // can assert on each of them.
            channels.append(cell->GetChannel());
        }
        return channels;
    }
    // Gives -1 when no tab is current, which lets the tables write "no tab" as a plain number
    // beside the ids 0 to 4.
    int CurrentTabId() const
    {
        const cTabInfo* const tab = mBackend->GetTabs()->currentTab();
        return tab != nullptr ? tab->tabId() : -1;
    }
    std::unique_ptr<tForm> mBackend;
};

TEST_F(cDelayFormBackendTest, TabsFamiliesAndPermissionsAreFixed)
{
    sScreen screen(nTouchScreen::Left);
    Make(screen.mData);
    EXPECT_EQ(mBackend->objectName(), QStringLiteral("DelayForm"));
    // mId serves both as the tab's id and as its position in the list, so the rows must stay in
    // tab order. The permission numbers pair up with the signals sent further down: families with
    // 14 answer to INPUT_DELAY, those with 21 to MIX_DELAY.
    const struct
    {
        int mId;
        const char* mName;
        bool mVisible;
        cChannelDelayFormBackend* mFamily;
        QVector<eChannelStripType> mTypes;
        int mPermission;
    } cases[] = {
        {0, "Input Delays", false, mBackend->GetInputDelayFormBackend(), {INPUT_CHANNEL}, 14},
        {1, "Group Delays", true, mBackend->GetGroupDelayFormBackend(), {MONO_GROUP_CHANNEL, STEREO_GROUP_CHANNEL}, 14},
        {2, "Aux Delays", true, mBackend->GetAuxDelayFormBackend(), {MONO_AUX_CHANNEL, STEREO_AUX_CHANNEL}, 21},
        {3, "Main Delays", true, mBackend->GetMainDelayFormBackend(), {MAIN_CHANNEL}, 21},
        {4, "Matrix Delays", true, mBackend->GetMatrixDelayFormBackend(), {MONO_MATRIX_CHANNEL, STEREO_MATRIX_CHANNEL},
         21},
    };
    // Fatal on a wrong count, because the loop indexes the list with ids up to 4.
    ASSERT_EQ(mBackend->GetTabs()->tabs()->count(), 5);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mName);
        const cTabInfo* const tab = mBackend->GetTabs()->tabs()->at(c.mId);
        EXPECT_EQ(tab->tabId(), c.mId);
        EXPECT_EQ(tab->name().toStdString(), c.mName);
        EXPECT_TRUE(tab->enabled());
        EXPECT_EQ(tab->visible(), c.mVisible);
        ASSERT_NE(c.mFamily, nullptr);
        EXPECT_EQ(c.mFamily->objectName(), QStringLiteral("ChannelDelayForm"));
        EXPECT_EQ(c.mFamily->GetTab(), c.mId);
        EXPECT_EQ(cChannelDelayFormBackend::StripTypesOf(c.mId), c.mTypes);
        EXPECT_EQ(c.mFamily->GetUserPermission(), c.mPermission);
        // Reads the value by its property name as well. An unknown name would give an invalid
        // variant and so 0, which matches neither 14 nor 21.
        EXPECT_EQ(c.mFamily->property("userPermission").toInt(), c.mPermission);
        EXPECT_EQ(mBackend->GetFamily(c.mId), c.mFamily);
    }
    // Five is one past the last tab id, and such an id gets the count of permissions as its "no
    // permission" answer.
    EXPECT_EQ(cChannelDelayFormBackend::PermissionOf(5), nPermissions::NUMBER_OF_PERMISSIONS);

    // The user's permission follows the profile manager, per family.
    cUIUserProfileManager* const profiles = mHolder->GetUserProfileManager();
    ASSERT_NE(profiles, nullptr);
    // The spy has to exist before the first signal is emitted, or that change would be missed.
    QSignalSpy inputTold(mBackend->GetInputDelayFormBackend(), &cChannelDelayFormBackend::hasPermissionChanged);
    emit profiles->PermissionChanged(false, nPermissions::INPUT_DELAY);
    for (const auto& c : cases)
    {
        // Only INPUT_DELAY has been withdrawn so far: inputs and groups (14) must have lost their
        // permission, while auxes, mains and matrices (21) must still hold theirs.
        EXPECT_EQ(c.mFamily->HasPermission(), c.mPermission != 14) << c.mName;
    }
    EXPECT_EQ(inputTold.count(), 1);
    // These two signals turn the picture round: 14 is granted again and 21 withdrawn. Each family
    // is thus seen both with and without its permission, and one that listened to the wrong signal
    // would fail.
    emit profiles->PermissionChanged(false, nPermissions::MIX_DELAY);
    emit profiles->PermissionChanged(true, nPermissions::INPUT_DELAY);
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.mFamily->property("hasPermission").toBool(), c.mPermission == 14) << c.mName;
    }
    EXPECT_TRUE(cChannelDelayFormBackend::StripTypesOf(-1).isEmpty());
    EXPECT_EQ(mBackend->GetUnitsBackend()->objectName(), QStringLiteral("DelayUnitsForm"));
    // As a Qt child of the page, the units backend is deleted along with it.
    EXPECT_EQ(mBackend->GetUnitsBackend()->parent(), mBackend.get());
}

TEST_F(cDelayFormBackendTest, TheTabFollowsTheSelectedChannelsKind)
{
    // Each kind of channel in the table below needs at least one member. The third count is 2
    // because the aux row asks for index 1.
    ChannelsFollow(Configuration(2, 1, 2, 1, 1, 1, 1, 1, nMixerConfig::LR));
    sScreen screen(nTouchScreen::Left);
    Make(screen.mData);
    const ListModelHelper<cChannel> dcas = mChannels->GetDCAChannels();
    const ListModelHelper<cChannel> returns = mChannels->GetAllFXReturnChannels();
    // The rows run in order on one page, so each starts from the tab the row before left behind.
    // "main again" follows the DCA to show that the page comes back from having no tab. FX sends
    // share tab 0 with the inputs, although StripTypesOf(0) names INPUT_CHANNEL alone.
    const struct
    {
        const char* mLabel;
        cChannel* mChannel;
        int mTab;
    } cases[] = {
        {"group", Channel(MONO_GROUP_CHANNEL, 0), 1},
        {"input", Input(3), 0},
        {"stereo group", Channel(STEREO_GROUP_CHANNEL, 0), 1},
        {"aux", Channel(MONO_AUX_CHANNEL, 1), 2},
        {"stereo aux", Channel(STEREO_AUX_CHANNEL, 0), 2},
        {"FX send", Channel(MONO_FX_SEND_CHANNEL, 0), 0},
        {"main", Channel(MAIN_CHANNEL, 0), 3},
        {"stereo FX send", Channel(STEREO_FX_SEND_CHANNEL, 0), 0},
        {"matrix", Channel(MONO_MATRIX_CHANNEL, 0), 4},
        {"stereo matrix", Channel(STEREO_MATRIX_CHANNEL, 0), 4},
        {"DCA", *dcas.begin(), -1},
        {"main again", Channel(MAIN_CHANNEL, 0), 3},
        {"FX return", *returns.begin(), -1},
        {"none", nullptr, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mLabel);
        // All rows but "none" must have a real channel. Otherwise a missing DCA or FX return would
        // be passed as null and still match its expected -1.
        if (c.mTab >= 0 || std::string(c.mLabel) != "none")
        {
            ASSERT_NE(c.mChannel, nullptr);
        }
        mBackend->ChangeChannel(c.mChannel);
        EXPECT_EQ(CurrentTabId(), c.mTab);
    }
}

TEST_F(cDelayFormBackendTest, FamiliesHoldLeftLegsLinkedToTheirIntermediatesAndSelectOnlyTheirOwn)
{
    // One mono group, two stereo groups, two mono auxes and one stereo matrix; the table below
    // counts the cells that follow from this.
    ChannelsFollow(Configuration(1, 2, 2, 0, 0, 0, 0, 1, nMixerConfig::LR, true));
    sScreen screen(nTouchScreen::Left);
    Make(screen.mData);
    const struct
    {
        const char* mLabel;
        cChannelDelayFormBackend* mFamily;
        int mMono;
        int mStereo;
    } cases[] = {
        {"groups", mBackend->GetGroupDelayFormBackend(), 1, 2},
        {"auxes", mBackend->GetAuxDelayFormBackend(), 2, 0},
        {"mains", mBackend->GetMainDelayFormBackend(), 0, 1},
        {"matrices", mBackend->GetMatrixDelayFormBackend(), 0, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mLabel);
        const QList<cChannel*> cells = CellChannels(*c.mFamily);
        // A stereo pair counts once. The groups have 1 + 2 = 3 cells, although their channels
        // number 1 + 2 * 2 = 5.
        ASSERT_EQ(cells.size(), c.mMono + c.mStereo);
        int stereo = 0;
        for (cChannel* const channel : cells)
        {
            ASSERT_NE(channel, nullptr);
            // Holds for mono channels too, which count as left-hand ones.
            EXPECT_TRUE(channel->LeftHandSide());
            EXPECT_TRUE(cChannelDelayFormBackend::StripTypesOf(c.mFamily->GetTab()).contains(
                channel->GetChannelStripType()));
            if (channel->IsStereo())
            {
                ++stereo;
                // One cell serves the pair.
                EXPECT_FALSE(cells.contains(channel->GetPairedChannel()));
            }
        }
        EXPECT_EQ(stereo, c.mStereo);
    }
    const QList<cChannel*> groupCells = CellChannels(*mBackend->GetGroupDelayFormBackend());
    // The mono strip type comes first in the family's list of types, so cell 0 is the mono group
    // and cell 1 the left leg of the first stereo pair. The asserts below check this before the
    // selections rely on it.
    cChannel* const mono = groupCells.at(0);
    cChannel* const stereoLeft = groupCells.at(1);
    ASSERT_FALSE(mono->IsStereo());
    ASSERT_TRUE(stereoLeft->IsStereo());
    cChannel* const stereoRight = stereoLeft->GetPairedChannel();
    ASSERT_NE(stereoRight, nullptr);
    // Every input is mono here: a cell each.
    EXPECT_EQ(mBackend->GetInputDelayFormBackend()->GetChannelDelayObjects()->count(),
              mChannels->GetNumberOfChannels(INPUT_CHANNEL));

    // Selection: a channel of the family is taken, a right leg or another family's channel is not.
    cChannelDelayFormBackend& groups = *mBackend->GetGroupDelayFormBackend();
    QSignalSpy changes(&groups, &cChannelDelayFormBackend::channelChanged);
    // The selection carries over from row to row, so a refused channel must leave the one taken
    // before it. Null is refused as well and does not clear the selection.
    const struct
    {
        const char* mLabel;
        cChannel* mSelected;
        cChannel* mExpected;
    } selections[] = {
        {"stereo left", stereoLeft, stereoLeft},
        {"right leg", stereoRight, stereoLeft},
        {"an aux", Channel(MONO_AUX_CHANNEL, 0), stereoLeft},
        {"mono group", mono, mono},
        {"none", nullptr, mono},
    };
    for (const auto& s : selections)
    {
        SCOPED_TRACE(s.mLabel);
        groups.ChangeChannel(s.mSelected);
        EXPECT_EQ(groups.GetChannel(), s.mExpected);
        // A channel is valid exactly when it was taken: the right leg is not, because the family
        // still holds the left one, and null is not, because it still holds the mono group.
        EXPECT_EQ(groups.SelectedChannelIsValid(s.mSelected), s.mSelected == s.mExpected);
    }
    // Two of the five rows change the channel, the left leg and the mono group; the three refusals
    // must not signal.
    EXPECT_EQ(changes.count(), 2);

    // A group cell reaches its intermediate.
    cChannelDelayBackend* const cell = groups.GetChannelDelayObjects()->at(1);
    // Kept in a local so that the pointer from constData stays valid throughout the wait.
    const QByteArray object = cell->IntermediateName();
    cell->GetDelayDriver()->setNetworkValue(5555);
    EXPECT_TRUE(WaitUntil([&] {
        // Taken anew for each probe and released at its end, so the engine can go on between
        // probes. A failed cast only means "not yet" and the wait continues.
        cSyscallMessagesPollLocker pollLock;
        auto* const found = dynamic_cast<cDelayIntermediate*>(nVXBoxTest::FindLocal(object.constData()));
        return found != nullptr && found->GetLength() == 5555;
    })) << object.constData();
}

TEST_F(cDelayFormBackendTest, ConfigurationChangesRebuildUntilTheDriversGo)
{
    ChannelsFollow(Configuration(2, 0, 2, 0, 0, 0, 0, 0, nMixerConfig::LR));
    sScreen screen(nTouchScreen::Left);
    Make(screen.mData);
    cChannelDelayFormBackend& groups = *mBackend->GetGroupDelayFormBackend();
    cChannelDelayFormBackend& auxes = *mBackend->GetAuxDelayFormBackend();
    ASSERT_EQ(groups.GetChannelDelayObjects()->count(), 2);
    // A QPointer turns null when its object is deleted, so the end of the old cell can be seen
    // without touching freed memory.
    QPointer<cChannelDelayBackend> oldCell = groups.GetChannelDelayObjects()->at(0);

    // A prompt-only change leaves the grids as they are.
    emit mHolder->mixerConfigurationChanged(true);
    // Settling first gives a rebuild that was merely pending the time to show up.
    Settle();
    EXPECT_EQ(groups.GetChannelDelayObjects()->at(0), oldCell.data());

    // A real change rebuilds every family on the new channels; the old cells go.
    ChannelsFollow(Configuration(4, 0, 1, 0, 0, 0, 0, 0, nMixerConfig::LR));
    ASSERT_TRUE(BuilderSettled());
    EXPECT_EQ(groups.GetChannelDelayObjects()->count(), 4);
    EXPECT_EQ(auxes.GetChannelDelayObjects()->count(), 1);
    // The old cell may outlive the rebuild for a while, so its deletion is waited for, with a
    // Settle in each probe.
    EXPECT_TRUE(WaitUntil([&] {
        Settle();
        return oldCell.isNull();
    }));
    // An input configuration change rebuilds too.
    QPointer<cChannelDelayBackend> inputCell = mBackend->GetInputDelayFormBackend()->GetChannelDelayObjects()->at(0);
    emit mHolder->inputConfigurationChanged();
    // Nothing settles in between, so the new cell has to be there when the signal returns. If the
    // old one is already deleted, data() is null and still differs from the new cell.
    EXPECT_NE(mBackend->GetInputDelayFormBackend()->GetChannelDelayObjects()->at(0), inputCell.data());

    // Once the drivers are gone nothing rebuilds.
    mBackend->DestroyDrivers();
    // Counting from Input to Matrix relies on the tab ids having no gaps.
    for (int tab = tForm::Input; tab <= tForm::Matrix; ++tab)
    {
        EXPECT_TRUE(mBackend->GetFamily(tab)->IsTornDown()) << tab;
    }
    // The cells outlive their drivers. The pointer is only compared below, never followed.
    cChannelDelayBackend* const kept = groups.GetChannelDelayObjects()->at(0);
    // False marks a real change, the kind that is not prompt-only, so a page with its drivers
    // alive would rebuild here.
    emit mHolder->mixerConfigurationChanged(false);
    emit mHolder->inputConfigurationChanged();
    Settle();
    EXPECT_EQ(groups.GetChannelDelayObjects()->at(0), kept);
    EXPECT_EQ(groups.GetChannelDelayObjects()->count(), 4);
}
} // namespace
