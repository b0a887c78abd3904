// The routing page's back end beside the in-process engine, made by a screen's
// dialog as the page reads it: its lists for each routing type and main mix
// mode, the headers over the matrix sources, following the screen's selection
// through the event queue, links on the engine's mixers, rebuilds on
// configuration changes (also while the builder is busy), the tap points, the
// follow-pan copy, and the release of every net object.
#include "TouchScreen/Forms/Routing/RoutingFormBackend.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/UIFollowPanSettings.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "JVNet/Core/Message.h"
#include "StageBox/Core/FollowPanSettings.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/Widgets/TabInfo.h"
#include "QtGUIComponents/Widgets/TabModel.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/Routing/RoutingSendData5P1.h"
#include "TouchScreen/Forms/Routing/RoutingSendDataLCRPlus.h"
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"
#include "tests/Support/JVNetFixture.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>

#include <array>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
typedef cRoutingType T;

class RoutingFormBackendTest : public cHolderChannelsFixture
{
protected:
    void SetUp() override
    {
        cHolderChannelsFixture::SetUp();
        mDialog = new cUserInterfaceDialog(nTouchScreen::Left, cControlData::SHOW_LINKED_WHILE_TOUCHED, nullptr);
        mDialog->InitialEnquiryComplete();
        mDialog->UserProfileInquiryComplete();
        Settle();
    }
    void TearDown() override
    {
        if (mDialog != nullptr)
        {
            mDialog->DestroyDrivers();
            delete mDialog;
        }
        Settle();
        cHolderChannelsFixture::TearDown();
    }

    // As the page reads it: the dialog's holder makes it on first use.
    cRoutingFormBackend& Backend()
    {
        cRoutingFormBackend* const backend = mDialog->GetRoutingFormBackend();
        EXPECT_NE(backend, nullptr);
        return *backend;
    }
    // The dialog holds a change back while it is not ready for one (a show recalling, the surface
    // locked) and selects the channel once it is.
    void Select(cChannel* channel)
    {
        mDialog->ChangeChannel(channel);
        EXPECT_TRUE(WaitUntil([&] { return mDialog->GetSelectedChannel() == channel; }));
        Settle();
    }
    cChannel* Channel(eChannelStripType type, UBYTE number) { return mChannels->GetChannel(type, number); }
    static void Links()
    {
        ASSERT_TRUE(BuilderSettled());
        ASSERT_TRUE(nVXBoxTest::WaitForLinks());
        Settle();
    }
    // The configuration as the holder hands it on, then the change the page hears of.
    void Take(const sMixerConfigurationSettings& configuration)
    {
        ChannelsTake(configuration);
        Backend().MixerConfigurationChanged(false);
        // The rebuild waits while the builder works through what the new configuration linked.
        ASSERT_TRUE(WaitUntil([&] {
            QCoreApplication::processEvents();
            return !Backend().IsReconstructScheduled();
        }));
        Settle();
    }
    static int VisibleCount(const QList<cChannel*>& channels)
    {
        return int(std::count_if(channels.begin(), channels.end(), [](cChannel* c) { return c->IsVisible(); }));
    }
    static QStringList Names(const QQmlObjectListModel<cRoutingGroup>& groups)
    {
        QStringList names;
        for (const cRoutingGroup* const group : groups)
        {
            names << group->name();
        }
        return names;
    }

    cUserInterfaceDialog* mDialog = nullptr;
};

struct sModeCase
{
    nMixerConfig::eMainMixMode mMode;
    int mMainCellsOut;
    bool mSurround;
    bool mLCRPlus;
};

TEST_F(RoutingFormBackendTest, ListsFollowTheRoutingTypeAndTheMainMixMode)
{
    const sModeCase cases[] = {
        {nMixerConfig::LR, 1, false, false},
        {nMixerConfig::LRM, 2, false, false},
        {nMixerConfig::SURR_5P1, 1, true, false},
        {nMixerConfig::LCR_PLUS, 1, false, true},
    };
    cRoutingFormBackend& backend = Backend();
    for (const sModeCase& c : cases)
    {
        SCOPED_TRACE(int(c.mMode));
        Take(Configuration(2, 1, 2, 1, 1, 1, 1, 1, c.mMode));
        // Where an input sends to: main first, then matrix, FX send, aux and group.
        const QQmlObjectListModel<cRoutingGroup>& out = *backend.routingDataOut();
        ASSERT_EQ(out.count(), 5);
        EXPECT_EQ(out.at(0)->name(), Channel(MAIN_CHANNEL, 0)->GetChannelTypeShortName());
        EXPECT_EQ(Names(out).mid(1), (QStringList{Channel(MONO_MATRIX_CHANNEL, 0)->GetChannelTypeShortName(),
                                                   Channel(MONO_FX_SEND_CHANNEL, 0)->GetChannelTypeShortName(),
                                                   Channel(MONO_AUX_CHANNEL, 0)->GetChannelTypeShortName(),
                                                   Channel(MONO_GROUP_CHANNEL, 0)->GetChannelTypeShortName()}));
        auto* const mains = dynamic_cast<RoutingModel*>(backend.GetPlainOutGroups()->at(0)->unwrap());
        ASSERT_NE(mains, nullptr);
        ASSERT_EQ(mains->count(), c.mMainCellsOut);
        EXPECT_EQ(mains->at(0)->is5P1(), c.mSurround);
        EXPECT_EQ(mains->at(0)->isLCRPlus(), c.mLCRPlus);
        if (c.mMainCellsOut == 2)
        {
            EXPECT_EQ(mains->at(1)->GetChannel()->GetKey().mChannelStripTypeNumber, 2) << "the M bus of LR+M";
            EXPECT_FALSE(mains->at(1)->is5P1());
        }
        int visible = 0;
        for (const cRoutingGroup* const group : out)
        {
            visible += group->number();
        }
        EXPECT_EQ(backend.outCount(), visible);

        // What sends into a main: its input cells all are of the mode's kind.
        for (const cRoutingSendData* const cell : *backend.routingDataInToMainInputs())
        {
            ASSERT_EQ(cell->is5P1(), c.mSurround);
            ASSERT_EQ(cell->isLCRPlus(), c.mLCRPlus);
        }
        for (const cRoutingSendData* const cell : *backend.routingDataInInputs())
        {
            ASSERT_FALSE(cell->is5P1() || cell->isLCRPlus()) << "only the main page has image cells";
        }
        // A group hears inputs and FX returns only; one cell per visible (left-leg) input.
        for (cChannel* const source : backend.GetSources(T::Group))
        {
            ASSERT_TRUE(source->GetChannelStripType() == INPUT_CHANNEL ||
                        source->GetChannelStripType() == FX_RETURN_CHANNEL);
        }
        QList<cChannel*> inputs;
        for (cChannel* const source : backend.GetSources(T::Mix))
        {
            if (source->GetChannelStripType() == INPUT_CHANNEL)
            {
                inputs << source;
            }
        }
        EXPECT_EQ(backend.routingDataInInputs()->count(), VisibleCount(inputs));
        EXPECT_EQ(backend.routingDataInToGroupInputs()->count(), VisibleCount(inputs));
        EXPECT_GT(backend.routingDataInGroups()->count(), 0);
    }
}

// The cells of a kind of page are made when a channel of that kind is linked or its lists are first
// asked for, and a rebuild makes again only the kinds made so far.
TEST_F(RoutingFormBackendTest, AKindsCellsAreMadeOnFirstNeedAndRebuiltOnlyOnceMade)
{
    // Selected once the start's links and any rebuild they asked for are through: a rebuild after
    // the selection would begin from whatever the dialog then holds.
    cRoutingFormBackend& backend = Backend();
    ASSERT_TRUE(BuilderSettled());
    ASSERT_TRUE(WaitUntil([&] { return !backend.IsReconstructScheduled() && !backend.IsClearScheduled(); }));
    Select(Channel(INPUT_CHANNEL, 0));
    ASSERT_TRUE(WaitUntil([&] { return backend.GetType() == T::Input; })) << int(backend.GetType());
    const auto cells = [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return int(backend.findChildren<cRoutingSendData*>(QString(), Qt::FindDirectChildrenOnly).size());
    };
    // The input's own page and the assignments every kind links: nothing of the other kinds.
    const int madeAtFirst = cells();
    int expected = backend.dcas()->count() + backend.muteGroups()->count();
    for (const cRoutingGroup* const group : *backend.GetPlainOutGroups())
    {
        expected += group->unwrap()->rowCount();
    }
    ASSERT_GT(backend.outCount(), 0);
    EXPECT_EQ(madeAtFirst, expected);

    // Asked for, a mix's lists come whole; asked again, nothing more is made.
    const int mixCells = backend.routingDataInInputs()->count() + backend.GetFXReturns(T::Mix)->count() +
                         backend.routingDataInGroups()->count();
    ASSERT_GT(mixCells, 0);
    EXPECT_EQ(cells(), madeAtFirst + mixCells);
    EXPECT_EQ(backend.routingDataInInputs()->count() + backend.GetFXReturns(T::Mix)->count() +
                  backend.routingDataInGroups()->count(),
              mixCells);
    EXPECT_EQ(cells(), madeAtFirst + mixCells);

    // A DCA selected: its member cells are made and linked; the monitor's are not.
    Select(Channel(DCA_CHANNEL, 0));
    ASSERT_EQ(backend.GetType(), T::DCA);
    int dcaCells = 0;
    for (int tab = 0; tab < backend.dcaTabs()->tabs()->count(); ++tab)
    {
        dcaCells += dynamic_cast<RoutingModel*>(backend.dcaTabs()->tabs()->at(tab)->tabData().value<QObject*>())->count();
    }
    ASSERT_GT(dcaCells, 0);
    EXPECT_EQ(cells(), madeAtFirst + mixCells + dcaCells);

    // A rebuild: the same kinds again, from the configuration, and no other.
    backend.InputConfigurationChanged();
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return !backend.IsReconstructScheduled();
    }));
    Settle();
    EXPECT_EQ(cells(), madeAtFirst + mixCells + dcaCells);
    EXPECT_EQ(backend.routingDataInInputs()->count() + backend.GetFXReturns(T::Mix)->count() +
                  backend.routingDataInGroups()->count(),
              mixCells);
    EXPECT_EQ(cells(), madeAtFirst + mixCells + dcaCells);
}

TEST_F(RoutingFormBackendTest, MatrixSourcesAreHeadedByRunsOfOneStripTypeInChannelManagerOrder)
{
    cRoutingFormBackend& backend = Backend();
    Take(Configuration(2, 1, 2, 1, 1, 1, 1, 1, nMixerConfig::LR));
    const QQmlObjectListModel<cMixGrouping>& headers = *backend.groupingsIn();
    const RoutingModel& cells = *backend.routingDataIn();
    ASSERT_GT(headers.count(), 3);
    int row = 0;
    for (const cMixGrouping* const header : headers)
    {
        for (int i = 0; i < header->number(); ++i, ++row)
        {
            ASSERT_LT(row, cells.count());
            EXPECT_EQ(cells.at(row)->GetChannel()->GetChannelTypeShortName(), header->name()) << row;
        }
    }
    EXPECT_EQ(row, cells.count()) << "every matrix source is under one header";
    // In the channel manager's order, the right legs left out.
    QList<cChannel*> visible;
    for (cChannel* const source : backend.GetSources(T::Matrix))
    {
        if (source->IsVisible())
        {
            visible << source;
        }
    }
    ASSERT_EQ(visible.size(), cells.count());
    for (int i = 0; i < visible.size(); ++i)
    {
        ASSERT_EQ(cells.at(i)->GetChannel(), visible.at(i));
    }
    // The other types' headers are kept too, and cover their lists.
    int mixCells = backend.routingDataInInputs()->count() + backend.GetFXReturns(T::Mix)->count() +
                   backend.routingDataInGroups()->count();
    int mixHeaders = 0;
    for (const cMixGrouping* const header : *backend.GetGroupings(T::Mix))
    {
        mixHeaders += header->number();
    }
    EXPECT_EQ(mixHeaders, mixCells);
}

TEST_F(RoutingFormBackendTest, DCAAndMonitorTabsHoldTheMemberCellsAndMuteGroupsCarryTheDCAType)
{
    cRoutingFormBackend& backend = Backend();
    ASSERT_EQ(backend.dcaTabs()->tabs()->count(), 7);
    const QStringList expected{"Input", "FX Return", "Group", "Aux", "FX Send", "Main", "Matrix"};
    for (int i = 0; i < 7; ++i)
    {
        EXPECT_EQ(backend.dcaTabs()->tabs()->at(i)->name(), expected.at(i));
        EXPECT_EQ(backend.monTabs()->tabs()->at(i)->tabId(), i);
        auto* const dcaList = dynamic_cast<RoutingModel*>(backend.dcaTabs()->tabs()->at(i)->tabData().value<QObject*>());
        auto* const monitorList = dynamic_cast<RoutingModel*>(backend.monTabs()->tabs()->at(i)->tabData().value<QObject*>());
        ASSERT_NE(dcaList, nullptr);
        ASSERT_NE(monitorList, nullptr);
        EXPECT_EQ(dcaList->count(), monitorList->count());
        for (const cRoutingSendData* const cell : *dcaList)
        {
            ASSERT_EQ(cell->GetRoutingType(), T::DCA);
        }
        for (const cRoutingSendData* const cell : *monitorList)
        {
            ASSERT_EQ(cell->GetRoutingType(), T::Monitor);
        }
    }
    QList<cChannel*> inputs;
    for (cChannel* const channel : mChannels->GetChannels(INPUT_CHANNEL))
    {
        inputs << channel;
    }
    EXPECT_EQ(dynamic_cast<RoutingModel*>(backend.dcaTabs()->tabs()->at(0)->tabData().value<QObject*>())->count(), VisibleCount(inputs));
    ASSERT_GT(backend.muteGroups()->count(), 0);
    for (const cRoutingSendData* const cell : *backend.muteGroups())
    {
        EXPECT_EQ(cell->GetRoutingType(), T::DCA);
        const std::string prefix = cControlData::ApplyPrefix(nTouchScreen::Left, "DCA").Text();
        EXPECT_NE(std::string(cell->GetLevelDriver()->GetObjectName()).find(" " + prefix + " "), std::string::npos)
            << cell->GetLevelDriver()->GetObjectName();
    }
}

TEST_F(RoutingFormBackendTest, FollowsTheSelectionThroughTheQueueOnTheLatestChoiceOnly)
{
    cRoutingFormBackend& backend = Backend();
    Take(Configuration(2, 1, 2, 1, 1, 1, 1, 1, nMixerConfig::LR));
    EXPECT_EQ(backend.GetType(), T::None) << "no channel selected";
    EXPECT_EQ(backend.GetCurrentChannel(), nullptr);
    QSignalSpy types(&backend, &cRoutingFormBackend::typeChanged);
    QSignalSpy channels(&backend, &cRoutingFormBackend::currentChannelChanged);

    // After the first evaluation of the page, every change goes through the event queue.
    cChannel* const input = Channel(INPUT_CHANNEL, 0);
    mDialog->ChangeChannel(input);
    EXPECT_EQ(backend.GetCurrentChannel(), nullptr) << "queued";
    Settle();
    EXPECT_EQ(backend.GetCurrentChannel(), input);
    EXPECT_EQ(backend.GetType(), T::Input);
    ASSERT_EQ(types.count(), 1);
    EXPECT_EQ(channels.count(), 1);
    Select(input);

    // Away and back before the queue runs: nothing changes, nothing relinks.
    types.clear();
    channels.clear();
    mDialog->ChangeChannel(Channel(MONO_GROUP_CHANNEL, 0));
    mDialog->ChangeChannel(input);
    Settle();
    EXPECT_EQ(channels.count(), 0);
    EXPECT_EQ(types.count(), 0);

    const struct
    {
        cChannel* mChannel;
        cRoutingType::eRoutingType mType;
    } kinds[] = {
        {Channel(MONO_GROUP_CHANNEL, 0), T::Group}, {Channel(MAIN_CHANNEL, 0), T::Main},
        {Channel(MONO_AUX_CHANNEL, 0), T::Mix},     {Channel(MONO_MATRIX_CHANNEL, 0), T::Matrix},
        {Channel(DCA_CHANNEL, 0), T::DCA},           {Channel(FX_RETURN_CHANNEL, 0), T::Input},
        {Channel(MIDI_CHANNEL, 0), T::None},         {nullptr, T::None},
    };
    for (const auto& kind : kinds)
    {
        Select(kind.mChannel);
        EXPECT_EQ(backend.GetType(), kind.mType) << (kind.mChannel != nullptr ? kind.mChannel->GetChannelStripType() : 0);
        EXPECT_EQ(backend.GetCurrentChannel(), kind.mChannel);
    }
}

TEST_F(RoutingFormBackendTest, LinksTheSelectedInputsSendsOnTheEngineAndARebuildLinksThemAgain)
{
    ChannelsFollow(nVXBoxTest::SampleMixerConfiguration());
    Settle();
    cRoutingFormBackend& backend = Backend();
    Links();
    Select(Channel(INPUT_CHANNEL, 0));
    Links();
    ASSERT_EQ(backend.GetType(), T::Input);
    int levels = 0;
    QPointer<cRoutingSendData> firstCell;
    for (const cRoutingGroup* const group : *backend.GetPlainOutGroups())
    {
        auto* const list = dynamic_cast<RoutingModel*>(group->unwrap());
        ASSERT_NE(list, nullptr);
        for (cRoutingSendData* const cell : *list)
        {
            levels += cell->hasLevel() ? 1 : 0;
            if (firstCell.isNull())
            {
                firstCell = cell;
            }
        }
    }
    EXPECT_GT(levels, 0) << "an input sends to its mixes with a level";
    ASSERT_FALSE(firstCell.isNull());
    const std::string linked = firstCell->GetLinkedObjectName();
    EXPECT_FALSE(linked.empty());
    const std::string levelName = firstCell->GetLevelDriver()->GetObjectName();
    EXPECT_TRUE(nVXBoxTest::IsRegistered(levelName));

    // A rebuild makes every cell anew and links the unchanged selection again.
    QSignalSpy channels(&backend, &cRoutingFormBackend::currentChannelChanged);
    QSignalSpy counts(&backend, &cRoutingFormBackend::outCountChanged);
    backend.InputConfigurationChanged();
    Settle();
    EXPECT_TRUE(firstCell.isNull()) << "the old cells went";
    EXPECT_EQ(channels.count(), 0);
    EXPECT_GE(counts.count(), 1);
    Links();
    int relinked = 0;
    for (const cRoutingGroup* const group : *backend.GetPlainOutGroups())
    {
        for (cRoutingSendData* const cell : *dynamic_cast<RoutingModel*>(group->unwrap()))
        {
            relinked += cell->hasLevel() ? 1 : 0;
        }
    }
    EXPECT_EQ(relinked, levels);

    // The selection of nothing unlinks and shows nothing.
    Select(nullptr);
    EXPECT_EQ(backend.GetType(), T::None);
}

// A page whose builder says it is busy a given number of times.
class cBusyBuilderBackend : public cRoutingFormBackend
{
public:
    using cRoutingFormBackend::cRoutingFormBackend;
    mutable int mBusyAnswers = 0;
    mutable int mAsked = 0;

protected:
    bool BuilderBusy() const override
    {
        ++mAsked;
        if (mBusyAnswers > 0)
        {
            --mBusyAnswers;
            return true;
        }
        return false;
    }
};

TEST_F(RoutingFormBackendTest, RebuildWaitsForABusyBuilderFromTheEventLoopAndGivesUpBounded)
{
    cControlData data(new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Right, nullptr, nullptr));
    std::unique_ptr<cBusyBuilderBackend> backend;
    {
        cSyscallMessagesPollLocker pollLock;
        backend = std::make_unique<cBusyBuilderBackend>(data, nullptr);
    }
    QPointer<cRoutingSendData> old = backend->dcas()->at(0);
    backend->mBusyAnswers = 3;
    QElapsedTimer clock;
    clock.start();
    backend->InputConfigurationChanged();
    EXPECT_TRUE(backend->IsReconstructScheduled()) << "no sleep: the rebuild waits in the event loop";
    EXPECT_LT(clock.elapsed(), 50);
    backend->InputConfigurationChanged();
    EXPECT_EQ(backend->mAsked, 1) << "a second request joins the waiting one";
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return !backend->IsReconstructScheduled();
    }));
    EXPECT_EQ(backend->mAsked, 4);
    Settle();
    EXPECT_TRUE(old.isNull()) << "the rebuild ran once the builder was idle";

    // A builder that never comes free: the rebuild goes ahead after the bound, traced.
    backend->mBusyAnswers = cRoutingFormBackend::kBuilderWaitRetries + 10;
    backend->mAsked = 0;
    old = backend->dcas()->at(0);
    backend->ClearSendDataWithWait();
    EXPECT_TRUE(backend->IsClearScheduled());
    // The bound is a count of 1 ms timer rounds, some 5 s; on a loaded machine a round takes
    // longer, so the wait allows for many times that.
    ASSERT_TRUE(WaitUntil(
        [&] {
            QCoreApplication::processEvents();
            return !backend->IsClearScheduled();
        },
        120000));
    EXPECT_EQ(backend->mAsked, cRoutingFormBackend::kBuilderWaitRetries + 1);
    EXPECT_EQ(backend->dcas()->count(), 0);
    EXPECT_TRUE(mLog.HasErrorContaining("still busy"));
    {
        cSyscallMessagesPollLocker pollLock;
        backend->DestroyDrivers();
    }
    backend.reset();
    data.DestroyControlData();
    Settle();
}

TEST_F(RoutingFormBackendTest, AuxSendSourcePositionsCarryTheTapPointValues)
{
    EXPECT_EQ(cRoutingFormBackend::AuxSendSourceStrings(),
              (QStringList{"Post Preamp", "Post Ins A Ret", "Post PEQ", "Post Delay"}));
    EXPECT_EQ(cRoutingFormBackend::IpDirectOutSourceStrings().size(), 8);
    EXPECT_EQ(cRoutingFormBackend::IpDirectOutSources().at(6), INPUT_SOURCE_POST_INS_B_RET);
    cQtListBoxBackend<eInputChannelSourcePoint>& list = *Backend().auxSendSourceBackend();
    ASSERT_EQ(list.GetCount(), 4);
    list.setCurrentIndex(2);
    EXPECT_EQ(list.GetValue(), int(INPUT_SOURCE_POST_PEQ));
    EXPECT_EQ(list.GetCurrentDescription(), "Post PEQ");
    list.setCurrentIndex(1);
    EXPECT_EQ(list.GetValue(), int(INPUT_SOURCE_POST_INS_A_RET));
}

TEST_F(RoutingFormBackendTest, TheHiddenCellProxiesHoldUpUnderTheModelTester)
{
    cRoutingFormBackend& backend = Backend();
    QAbstractItemModelTester mixTester(backend.routingDataInFXReturns(),
                                       QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester outTester(backend.routingDataOut(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    const int shown = backend.routingDataInFXReturns()->count();
    EXPECT_LE(shown, backend.GetFXReturns(T::Mix)->count());
    Take(Configuration(1, 0, 1, 0, 1, 0, 1, 0, nMixerConfig::LR));
    Take(Configuration(2, 1, 2, 1, 1, 1, 1, 1, nMixerConfig::LCR_PLUS));
    EXPECT_EQ(backend.routingDataInFXReturns()->count(), shown);
}

TEST_F(RoutingFormBackendTest, ReleaseTakesEveryNetObjectOffTheRegistryAndStopsFollowing)
{
    cRoutingFormBackend& backend = Backend();
    Select(Channel(INPUT_CHANNEL, 0));
    // The page's own controls and its menus' (the DCA menu's zero-fader switch among them).
    std::vector<std::string> names{backend.ipDirectOutBackend()->GetObjectName()};
    for (const char* control : {"Routing Aux Send Source Select", "DCA Settings Zero Fader", "Direct Out Source Menu",
                                "Direct Out Follow Fader Switch"})
    {
        names.push_back(cControlData::ApplyPrefix(nTouchScreen::Left, control).Text());
    }
    for (const cRoutingSendData* const cell : *backend.dcas())
    {
        names.push_back(cell->GetLevelDriver()->GetObjectName());
    }
    for (const cRoutingSendData* const cell : *backend.routingDataIn())
    {
        names.push_back(cell->GetLevelDriver()->GetObjectName());
    }
    for (const std::string& name : names)
    {
        ASSERT_TRUE(nVXBoxTest::IsRegistered(name)) << name;
    }
    {
        cSyscallMessagesPollLocker pollLock;
        backend.DestroyDrivers();
    }
    for (const std::string& name : names)
    {
        EXPECT_FALSE(nVXBoxTest::IsRegistered(name)) << name;
    }
    EXPECT_EQ(backend.routingDataIn()->count(), 0);
    mDialog->ChangeChannel(Channel(MONO_GROUP_CHANNEL, 0));
    Settle();
    EXPECT_EQ(backend.GetType(), T::Input) << "a released page follows nothing";
}
} // namespace

namespace
{
// The follow-pan copy over the engine's own "Follow Pan Settings", which the holder's client
// mirrors since the login.
class RoutingFollowPanTest : public RoutingFormBackendTest
{
protected:
    void SetUp() override
    {
        RoutingFormBackendTest::SetUp();
        ChannelsFollow(nVXBoxTest::SampleMixerConfiguration());
        Links();
        mClient = mHolder->GetFollowPanSettings();
        ASSERT_NE(mClient, nullptr);
        ASSERT_TRUE(WaitUntil([&] {
            Settle();
            return !mClient->GetFollowPanSettings().empty();
        }));
    }
    cFollowPanSetting* Row(int row) { return Backend().followPanSettings()->at(row); }
    // The engine's own stored list, whole.
    static std::vector<std::array<UBYTE, 4>> EngineList()
    {
        std::vector<std::array<UBYTE, 4>> entries;
        cSyscallMessagesPollLocker pollLock;
        auto* const engine = dynamic_cast<cFollowPanSettings*>(
            nVXBoxTest::FindLocal(cUIManagerHolder::GetStageBoxPrefix() + "Follow Pan Settings"));
        if (engine != nullptr)
        {
            for (const sFollowPanSetting& setting : engine->GetSettings())
            {
                entries.push_back({UBYTE(setting.mChannelStripKey.mChannelStripType),
                                   setting.mChannelStripKey.mChannelStripTypeNumber, UBYTE(setting.mFollow),
                                   UBYTE(setting.mInvert)});
            }
        }
        return entries;
    }
    // The client hears a list as from the engine: 4 bytes per entry.
    void Hear(const std::vector<std::array<UBYTE, 4>>& entries)
    {
        cJVNetMessage message(UWORD(entries.size() * 4));
        int at = 0;
        for (const auto& entry : entries)
        {
            for (UBYTE byte : entry)
            {
                message.SetDataBufferUBYTE(byte, at++);
            }
        }
        mClient->SetFromJVNetMessage(message);
        Settle();
    }
    cUIFollowPanSettings* mClient = nullptr;
};

TEST_F(RoutingFollowPanTest, EditsSayWhetherTheyAreChangesAndWhetherApplyingMovesPans)
{
    const auto engine = mClient->GetFollowPanSettings();
    ASSERT_GE(engine.size(), 2u);
    const sChannelStripKey a = engine.at(0).mChannelStripKey;
    const sChannelStripKey b = engine.at(1).mChannelStripKey;
    Hear({{UBYTE(a.mChannelStripType), a.mChannelStripTypeNumber, 0, 0},
          {UBYTE(b.mChannelStripType), b.mChannelStripTypeNumber, 1, 0},
          {UBYTE(b.mChannelStripType), 200, 1, 1}});
    cRoutingFormBackend& backend = Backend();
    ASSERT_EQ(backend.followPanSettings()->count(), 3) << "a row for every entry";
    EXPECT_TRUE(Row(2)->channelName().isEmpty() && Row(2)->channelTypeName().isEmpty())
        << "a strip key naming no channel: a row without a channel";
    EXPECT_EQ(Row(2)->GetChannelStripKey().mChannelStripTypeNumber, 200);
    EXPECT_FALSE(backend.followPanSettingsDirty());
    EXPECT_TRUE(backend.followPanSettingsAllFollowOnState()) << "not all follow: toggling turns all on";
    EXPECT_TRUE(backend.followPanSettingsAllInvertOnState());

    const struct
    {
        int mRow;
        bool mFollow;
        bool mInvert;
        bool mDirty;
        bool mDestructive;
    } edits[] = {
        // Following no more: a change, no pan moves.
        {1, false, false, true, false},
        // Invert of a mix that does not follow: a change, no pan moves.
        {0, false, true, true, false},
        // Following now: pans move.
        {0, true, false, true, true},
        // Invert of a following mix: pans move.
        {1, true, true, true, true},
        // Back to the baseline.
        {1, true, false, false, false},
    };
    for (const auto& edit : edits)
    {
        SCOPED_TRACE(edit.mRow * 100 + edit.mFollow * 10 + edit.mInvert);
        backend.followPanSettingsDiscard();
        Row(edit.mRow)->setFollow(edit.mFollow);
        Row(edit.mRow)->setInvert(edit.mInvert);
        EXPECT_EQ(backend.followPanSettingsDirty(), edit.mDirty);
        EXPECT_EQ(backend.followPanSettingsDestructiveChange(), edit.mDestructive);
    }

    // Toggling all: on when one does not follow, off when all do.
    backend.followPanSettingsDiscard();
    backend.followPanSettingsToggleAllFollow();
    EXPECT_TRUE(Row(0)->follow() && Row(1)->follow());
    EXPECT_FALSE(backend.followPanSettingsAllFollowOnState());
    backend.followPanSettingsToggleAllFollow();
    EXPECT_FALSE(Row(0)->follow() || Row(1)->follow());
    backend.followPanSettingsToggleAllInvert();
    EXPECT_TRUE(Row(0)->invert() && Row(1)->invert());

    // Discard restores every follow and invert.
    backend.followPanSettingsDiscard();
    EXPECT_FALSE(Row(0)->follow());
    EXPECT_TRUE(Row(1)->follow());
    EXPECT_FALSE(Row(0)->invert() || Row(1)->invert());
    EXPECT_FALSE(backend.followPanSettingsDirty());
}

TEST_F(RoutingFollowPanTest, OnlyLosingTheChannelAssignmentPermissionAsksTheDialogToClose)
{
    cRoutingFormBackend& backend = Backend();
    cUIUserProfileManager* const profiles = mHolder->GetUserProfileManager();
    ASSERT_NE(profiles, nullptr);
    QSignalSpy lost(&backend, &cRoutingFormBackend::assignmentPermissionLost);
    const struct
    {
        nPermissions::eUserPermissions mPermission;
        bool mHas;
        int mLost;
    } steps[] = {
        // Another permission going says nothing, nor the assignment one coming back.
        {nPermissions::DCA_ASSIGNMENTS, false, 0},
        {nPermissions::CHANNEL_ASSIGNMENTS, true, 0},
        {nPermissions::CHANNEL_ASSIGNMENTS, false, 1},
        // Already gone: no second close.
        {nPermissions::CHANNEL_ASSIGNMENTS, false, 1},
        {nPermissions::CHANNEL_ASSIGNMENTS, true, 1},
        {nPermissions::DCA_ASSIGNMENTS, true, 1},
    };
    for (const auto& step : steps)
    {
        profiles->SetCurrentUserPermission(step.mPermission, step.mHas);
        EXPECT_EQ(lost.count(), step.mLost) << int(step.mPermission) << " " << step.mHas;
    }
}

TEST_F(RoutingFollowPanTest, ApplyReachesTheEngineAndARepopulationClearsTheEdit)
{
    cRoutingFormBackend& backend = Backend();
    const int rows = backend.followPanSettings()->count();
    ASSERT_GT(rows, 1);
    Row(0)->setFollow(true);
    Row(0)->setInvert(true);
    ASSERT_TRUE(backend.followPanSettingsDirty());

    // Without the assignment permission nothing goes.
    cUIUserProfileManager* const profiles = mHolder->GetUserProfileManager();
    ASSERT_NE(profiles, nullptr);
    profiles->SetCurrentUserPermission(nPermissions::CHANNEL_ASSIGNMENTS, false);
    const auto before = mClient->GetFollowPanSettings();
    backend.followPanSettingsApply();
    EXPECT_TRUE(mLog.HasErrorContaining("no channel assignment permission"));
    EXPECT_TRUE(backend.followPanSettingsDirty());
    EXPECT_FALSE(mClient->GetFollowPanSettings().front().mFollow && !before.front().mFollow);
    profiles->SetCurrentUserPermission(nPermissions::CHANNEL_ASSIGNMENTS, true);

    backend.followPanSettingsApply();
    EXPECT_FALSE(backend.followPanSettingsDirty());
    EXPECT_FALSE(backend.followPanSettingsDestructiveChange());
    const sChannelStripKey key = Row(0)->GetChannelStripKey();
    ASSERT_TRUE(mClient->GetFollowPanSettings().front().mFollow);
    // The engine has it.
    ASSERT_TRUE(WaitUntil([&] {
        cSyscallMessagesPollLocker pollLock;
        auto* const engine = dynamic_cast<cFollowPanSettingsBase*>(
            nVXBoxTest::FindLocal(cUIManagerHolder::GetStageBoxPrefix() + "Follow Pan Settings"));
        if (engine == nullptr)
        {
            return false;
        }
        for (const sFollowPanSetting& setting : static_cast<cFollowPanSettings*>(engine)->GetSettings())
        {
            if (setting.mChannelStripKey.mChannelStripType == key.mChannelStripType &&
                setting.mChannelStripKey.mChannelStripTypeNumber == key.mChannelStripTypeNumber)
            {
                return setting.mFollow && setting.mInvert;
            }
        }
        return false;
    }));

    // The page's indicators and the cells' blocker read the copy.
    Select(mChannels->GetChannel(key));
    EXPECT_TRUE(backend.currentChannelFollowPan());
    EXPECT_TRUE(backend.currentChannelInvertPan());
    Row(0)->setFollow(false);
    Select(nullptr);
    EXPECT_FALSE(backend.currentChannelFollowPan()) << "no channel: both off";
    EXPECT_FALSE(backend.currentChannelInvertPan());
    EXPECT_FALSE(backend.isFollowMainPanOn(nullptr));

    // A list from the engine replaces the rows and clears the edit.
    QSignalSpy updates(&backend, &cRoutingFormBackend::followPanSettingsUpdated);
    QPointer<cFollowPanSetting> old = Row(0);
    Hear({{UBYTE(key.mChannelStripType), key.mChannelStripTypeNumber, 1, 0}});
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(updates.count(), 1);
    EXPECT_EQ(backend.followPanSettings()->count(), 1);
    EXPECT_FALSE(backend.followPanSettingsDirty());
}

// A later login keeps the holder's follow-pan client, so the page made before it still hears the
// engine's lists through it.
TEST_F(RoutingFollowPanTest, APageMadeBeforeALaterLoginStillHearsTheEnginesList)
{
    cRoutingFormBackend& backend = Backend();
    ASSERT_GT(backend.followPanSettings()->count(), 0);
    mHolder->InitialUserLoginComplete(nullptr, nullptr);
    Settle();
    Links();
    ASSERT_EQ(mHolder->GetFollowPanSettings(), mClient) << "the login made another client";
    const sChannelStripKey key = Row(0)->GetChannelStripKey();
    Hear({{UBYTE(key.mChannelStripType), key.mChannelStripTypeNumber, 1, 1}});
    ASSERT_EQ(backend.followPanSettings()->count(), 1);
    EXPECT_TRUE(Row(0)->follow());
    EXPECT_TRUE(Row(0)->invert());
}

// An entry for a mix this screen has no channel for (stored by the engine, say from a larger
// configuration) keeps its row, and an Apply of another edit hands it back to the engine as it was.
TEST_F(RoutingFollowPanTest, ApplyKeepsTheEnginesEntriesWhoseChannelIsNotFound)
{
    auto list = mClient->GetFollowPanSettings();
    ASSERT_FALSE(list.empty());
    const sChannelStripKey known = list.front().mChannelStripKey;
    sFollowPanSetting stranger;
    stranger.mChannelStripKey.mChannelStripType = known.mChannelStripType;
    stranger.mChannelStripKey.mChannelStripTypeNumber = 200;
    stranger.mFollow = true;
    stranger.mInvert = true;
    ASSERT_EQ(mChannels->GetChannel(stranger.mChannelStripKey), nullptr);
    list.insert(std::next(list.begin()), stranger);
    mClient->SetSettings(list);
    std::vector<std::array<UBYTE, 4>> expected;
    for (const sFollowPanSetting& setting : list)
    {
        expected.push_back({UBYTE(setting.mChannelStripKey.mChannelStripType),
                            setting.mChannelStripKey.mChannelStripTypeNumber, UBYTE(setting.mFollow),
                            UBYTE(setting.mInvert)});
    }
    ASSERT_TRUE(WaitUntil([&] { return EngineList() == expected; }));

    // The page opens on that list: a row per entry, in order.
    cRoutingFormBackend& backend = Backend();
    ASSERT_EQ(backend.followPanSettings()->count(), int(list.size()));
    EXPECT_EQ(Row(1)->GetChannelStripKey().mChannelStripTypeNumber, 200);
    EXPECT_TRUE(Row(1)->follow() && Row(1)->invert());

    Row(0)->setFollow(!Row(0)->follow());
    expected.front()[2] = UBYTE(Row(0)->follow());
    ASSERT_TRUE(backend.followPanSettingsDirty());
    backend.followPanSettingsApply();
    ASSERT_TRUE(WaitUntil([&] { return EngineList() == expected; }));
    EXPECT_FALSE(backend.followPanSettingsDirty());
}
} // namespace
