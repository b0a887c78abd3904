// The channel-strip assign lists beside the in-process engine: the holder made
// at its login, fed by a local stage-box discovery object, with the real
// registry, system builder and ticks; each switch linked both ways to the
// channel mapper's signal-generator assignment of its mix, the list rebuilt by
// the holder's configuration signal, and the inputs it refuses.
#include "Common/Discovery.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/ChannelStripAssignContainerWidget.h"
#include "QtGUIComponents/ChannelStripAssignWidget.h"
#include "StageBox/Core/ChannelMapper.h"
#include "tests/Common/TouchScreen/UIManagers/HolderStageBoxReports.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/OfflineEngineFixture.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Parameter of mix 0's assignment at the channel mapper. Mix n sits n above it, so mix 6 is at
// 0x10C2.
constexpr UWORD kSignalGeneratorAssignFirst = 0x10BC;
// Middle part of each driver name: the screen's "Le " goes before it and the mix's own label after
// it, as in "Le SigGen Assign Switch Aux 1".
constexpr const char* kPrefix = "SigGen Assign Switch";

// Runs the GUI thread's pending work without an event loop. processEvents alone leaves deleteLater
// objects alive when no loop is running, so DeferredDelete events are sent explicitly. It repeats
// because handling one event can post another.
void Settle()
{
    for (int round = 0; round < 5; ++round)
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

struct sCounts
{
    // The order matters to the brace lists below: {2, 1, 3, 1, 1} means two mono groups, one
    // stereo group, three mono auxes, one stereo aux and one mono matrix.
    UBYTE mMonoGroups, mStereoGroups, mMonoAuxes, mStereoAuxes, mMonoMatrices;
};

// Builds a full configuration from the five counts the tests vary. The other mix kinds are set to
// zero, so they cannot shift mix numbers between tests. UpdateCache runs only once the last field
// is in place.
sMixerConfigurationSettings Config(const sCounts& c)
{
    sMixerConfigurationSettings config;
    config.mNumberOfMonoGroups = c.mMonoGroups;
    config.mNumberOfStereoGroups = c.mStereoGroups;
    config.mNumberOfMonoFXSends = 0;
    config.mNumberOfStereoFXSends = 0;
    config.mNumberOfMonoAuxes = c.mMonoAuxes;
    config.mNumberOfStereoAuxes = c.mStereoAuxes;
    config.mNumberOfMonoMatrices = c.mMonoMatrices;
    config.mNumberOfStereoMatrices = 0;
    config.mNumberOfPAFLs = 0;
    config.mMainMixMode = nMixerConfig::LR;
    config.mStereoLRChannels = true;
    config.UpdateCache();
    return config;
}

// What one row of the list stands for.
struct sRow
{
    eChannelStripType mType;
    // Counts from zero within its type, while the driver name counts from one: number 0 of the
    // mono auxes is "Aux 1".
    int mNumber;
    std::string mDriverName;
};

class cChannelStripAssignContainerTest : public cOfflineEngineFixture
{
protected:
    // Brings the holder up in login order: engine, holder, discovery connection, enquiry, user
    // login, then the configuration. The channel manager is asked for only after the login and its
    // links, and the tests' containers come later still, when channels and stage box agree on the
    // mixes.
    void SetUp() override
    {
        cOfflineEngineFixture::SetUp();
        ASSERT_TRUE(StartEngine());
        gSystemBuilder->SetRetryTimeLimit(0);
        cUIManagerHolder::CreateInstance();
        mHolder = cUIManagerHolder::Instance();
        cDiscovery::Instance()->Connect(FORCE_LOCAL_CONNECTION, "", &mReports, false, ENABLE_LOCAL_OBJECTS);
        // The enquiry is answered asynchronously through mReports, so the login steps below must
        // not start before it is flagged.
        ASSERT_TRUE(WaitUntil([&] { return mReports.mEnquired.load(); }));
        ASSERT_NE(mHolder->GetUINameColourManager(), nullptr);
        mHolder->InitialEnquiryComplete();
        mHolder->InitialUserLoginComplete(nullptr, nullptr);
        Settle();
        ASSERT_TRUE(nVXBoxTest::WaitForLinks());
        ASSERT_NE(mHolder->GetChannelManager(), nullptr);
        // Through the engine, as a console's configuration arrives: the holder's signal follows.
        ASSERT_TRUE(ApplyMixerConfiguration(Config({2, 1, 3, 1, 1})));
        // Polls the stage box until it reports the new counts. The Settle after it lets the
        // holder's signal reach the channel model, which the lists are built from.
        ASSERT_TRUE(WaitUntil([&] { return CurrentMixes() == Config({2, 1, 3, 1, 1}); }));
        Settle();
        // Control data for the left screen, the source of the "Le " prefix in the expected driver
        // names. TearDown destroys it after the widgets that use it.
        mLeft = cControlData(new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr));
    }
    // Undoes SetUp from the outside in: drivers, container, discovery, holder, control data,
    // engine. The Settle calls run deferred deletions while the objects beneath still exist.
    void TearDown() override
    {
        // Null when a test stopped before Make, or released its container itself.
        if (mContainer != nullptr)
        {
            mContainer->DestroyDrivers();
            mContainer.reset();
        }
        Settle();
        cDiscovery::DeleteInstance();
        cUIManagerHolder::DeleteInstance();
        Settle();
        mLeft.DestroyControlData();
        cOfflineEngineFixture::TearDown();
    }

    // Reads the configuration from the stage box, not from the channel model, so the two can be
    // compared. Without a stage box object it returns a default configuration, which lets a
    // polling caller simply try again.
    static sMixerConfigurationSettings CurrentMixes()
    {
        const auto* const stageBox =
            dynamic_cast<const cStageBoxDiscoveryObjectBase*>(cDiscovery::Instance()->GetStageBoxDiscoveryObject());
        return stageBox != nullptr ? stageBox->GetMixerConfiguration() : sMixerConfigurationSettings();
    }

    // Replaces any earlier container, but the new one is built before the old one is deleted. A
    // test that makes several with the same names must therefore destroy and reset the old one
    // first.
    void Make(QList<eChannelStripType> types, const char* prefix = kPrefix, const char* object = "Channel Mapper",
              unsigned short offset = kSignalGeneratorAssignFirst)
    {
        mContainer = std::make_unique<cChannelStripAssignContainerWidget>(prefix, object, offset, mLeft, nullptr,
                                                                          types);
    }

    // Copies the list into plain values, in list order, so the result stays valid after a rebuild
    // deletes the widgets. It needs a channel and a switch driver in each row.
    std::vector<sRow> Rows() const
    {
        std::vector<sRow> rows;
        for (cChannelStripAssignWidget* const widget : mContainer->assignObjects()->toList())
        {
            rows.push_back({widget->channel()->GetChannelStripType(), widget->channel()->GetIndex(),
                            widget->switchDriver()->netObjectName().toStdString()});
        }
        return rows;
    }

    // Yields null if the object is not found or is of another class. The callers look it up afresh
    // and hold the poll lock while they use it.
    static cChannelMapper* Mapper() { return dynamic_cast<cChannelMapper*>(nVXBoxTest::FindLocal("Channel Mapper")); }

    // Each switch carries its mix's assignment both ways at the channel mapper, and no other mix's:
    // set at the switch it reaches the mapper; set by another unit's switch on the same parameter
    // (the mapper tells its other subscribers) it reaches the switch.
    void ExpectLinkedToTheirMixes()
    {
        // Taken once for the whole check, so the configuration must not change during it. Each
        // round switches one mix on and off again, leaving the assignments clear for the next.
        const sMixerConfigurationSettings mixes = CurrentMixes();
        // A failed ASSERT here leaves only this helper; the calling test carries on.
        ASSERT_TRUE(nVXBoxTest::WaitForLinks());
        const QList<cChannelStripAssignWidget*> widgets = mContainer->assignObjects()->toList();
        for (cChannelStripAssignWidget* const widget : widgets)
        {
            cQtBooleanSwitchDriver* const driver = widget->switchDriver();
            const UBYTE mix = mixes.GetNumberOfMixChannel(widget->channel()->GetKey());
            const std::string name = driver->netObjectName().toStdString() + " mix " + std::to_string(mix);
            driver->setValue(true);
            EXPECT_TRUE(WaitUnderLock([&] { return Mapper()->GetSignalGeneratorAssignState(mix); })) << name;
            // Stands in for the other unit's switch. The name is the same in each round, so the
            // driver is destroyed before the next round makes another.
            cQtBooleanSwitchDriver probe("Assign Probe", 50, true, nullptr);
            probe.Link("Channel Mapper", UWORD(kSignalGeneratorAssignFirst + mix), 0, 1, true);
            ASSERT_TRUE(nVXBoxTest::WaitForLinks());
            // Waiting for true shows that a new link picks up the mapper's present state. It also
            // makes the false written next a real change for the probe.
            EXPECT_TRUE(WaitUntil([&] { return probe.GetValue(); })) << name;
            probe.setValue(false);
            EXPECT_TRUE(WaitUntil([&] { return !driver->GetValue(); })) << name;
            EXPECT_TRUE(WaitUnderLock([&] { return !Mapper()->GetSignalGeneratorAssignState(mix); })) << name;
            probe.DestroyDriver();
            // Runs after this round's mix was cleared. The probe clears just that one parameter,
            // so an assignment that landed on a wrong mix would still be on and show up here.
            for (cChannelStripAssignWidget* const other : widgets)
            {
                const UBYTE otherMix = mixes.GetNumberOfMixChannel(other->channel()->GetKey());
                cSyscallMessagesPollLocker pollLock;
                EXPECT_FALSE(Mapper()->GetSignalGeneratorAssignState(otherMix)) << name << " set mix " << int(otherMix);
            }
        }
    }

    cHolderReports mReports;
    cUIManagerHolder* mHolder = nullptr;
    cControlData mLeft;
    std::unique_ptr<cChannelStripAssignContainerWidget> mContainer;
};

TEST_F(cChannelStripAssignContainerTest, SwitchesComeInTheStripTypesOrderAndDriveTheirMixesAtTheChannelMapper)
{
    // The model lists groups before auxes; the page asks for auxes first, and for matrices it has none of.
    Make({MONO_AUX_CHANNEL, STEREO_MATRIX_CHANNEL, STEREO_GROUP_CHANNEL, MONO_GROUP_CHANNEL, STEREO_AUX_CHANNEL});
    const std::vector<sRow> rows = Rows();
    // Seven rows: three auxes, no stereo matrix, one stereo group, two mono groups and one stereo
    // aux, in the order the types were requested.
    const std::vector<sRow> expected = {
        {MONO_AUX_CHANNEL, 0, "Le SigGen Assign Switch Aux 1"},
        {MONO_AUX_CHANNEL, 1, "Le SigGen Assign Switch Aux 2"},
        {MONO_AUX_CHANNEL, 2, "Le SigGen Assign Switch Aux 3"},
        {STEREO_GROUP_CHANNEL, 0, "Le SigGen Assign Switch St Grp 1"},
        {MONO_GROUP_CHANNEL, 0, "Le SigGen Assign Switch Grp 1"},
        {MONO_GROUP_CHANNEL, 1, "Le SigGen Assign Switch Grp 2"},
        {STEREO_AUX_CHANNEL, 0, "Le SigGen Assign Switch St Aux 1"},
    };
    // Fatal on a mismatch, since the loop indexes both vectors by the same number.
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i)
    {
        EXPECT_EQ(rows[i].mType, expected[i].mType) << i;
        EXPECT_EQ(rows[i].mNumber, expected[i].mNumber) << i;
        EXPECT_EQ(rows[i].mDriverName, expected[i].mDriverName) << i;
        EXPECT_TRUE(nVXBoxTest::IsRegistered(expected[i].mDriverName)) << i;
    }
    // The model's roles as QML reads them.
    const QHash<int, QByteArray> roles = mContainer->assignObjects()->roleNames();
    EXPECT_TRUE(roles.values().contains("qtObject"));
    EXPECT_TRUE(roles.values().contains("channel"));
    EXPECT_TRUE(roles.values().contains("switchDriver"));
    ExpectLinkedToTheirMixes();
    // The engine's state is taken at once by a switch made while it is on.
    const UBYTE firstAux = CurrentMixes().GetNumberOfMixChannel(MONO_AUX_CHANNEL, 0);
    {
        // Set directly at the mapper, with no switch involved. The block releases the lock before
        // the list is rebuilt and waited on.
        cSyscallMessagesPollLocker pollLock;
        Mapper()->SetSignalGeneratorAssignState(firstAux, true);
    }
    // Rebuilds the list; the new "Aux 1" switch takes the name of the one it replaces, so the
    // error counts below also cover the handover.
    mContainer->SetChannelStripTypes({MONO_AUX_CHANNEL});
    ASSERT_EQ(mContainer->assignObjects()->size(), 3);
    cQtBooleanSwitchDriver* const first = mContainer->assignObjects()->at(0)->switchDriver();
    EXPECT_TRUE(WaitUntil([&] { return first->GetValue(); }));
    EXPECT_EQ(mLog.CountErrors("SwitchWidgetDriver already exists!"), 0);
    EXPECT_EQ(mLog.CountErrors("Driver already has a net object"), 0);
}

TEST_F(cChannelStripAssignContainerTest, AConfigurationWithOneMoreMixRebuildsTheListAndRetiresTheOldSwitches)
{
    Make({MONO_AUX_CHANNEL, STEREO_AUX_CHANNEL, MONO_MATRIX_CHANNEL});
    ASSERT_EQ(mContainer->assignObjects()->size(), 5);
    // QPointer turns null when its object is deleted, so the old widgets and drivers can be
    // checked after the rebuild without touching freed memory.
    std::vector<QPointer<cChannelStripAssignWidget>> oldWidgets;
    std::vector<QPointer<cQtBooleanSwitchDriver>> oldDrivers;
    for (cChannelStripAssignWidget* const widget : mContainer->assignObjects()->toList())
    {
        oldWidgets.emplace_back(widget);
        oldDrivers.emplace_back(widget->switchDriver());
    }
    // A fourth mono aux moves the stereo aux and the matrix to other mixes.
    ASSERT_TRUE(ApplyMixerConfiguration(Config({2, 1, 4, 1, 1})));
    // The container is not called here: growing from 5 to 6 rows (4 + 1 + 1) can only come from
    // the configuration signal.
    ASSERT_TRUE(WaitUntil([&] { return mContainer->assignObjects()->size() == 6; }));
    Settle();
    for (size_t i = 0; i < oldWidgets.size(); ++i)
    {
        EXPECT_TRUE(oldWidgets[i].isNull()) << "widget " << i << " is kept";
        EXPECT_TRUE(oldDrivers[i].isNull()) << "driver " << i << " is kept";
    }
    const std::vector<sRow> rows = Rows();
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[3].mDriverName, "Le SigGen Assign Switch Aux 4");
    EXPECT_EQ(rows[4].mDriverName, "Le SigGen Assign Switch St Aux 1");
    EXPECT_EQ(rows[5].mType, MONO_MATRIX_CHANNEL);
    EXPECT_EQ(mLog.CountErrors("Driver already has a net object"), 0);
    // Reads the configuration again, so the switches are checked against the shifted mix numbers.
    ExpectLinkedToTheirMixes();
}

// Strip types outside the enumeration are dropped with a trace; what stays is listed as usual.
TEST_F(cChannelStripAssignContainerTest, InvalidStripTypesAreTracedAndDropped)
{
    Make({eChannelStripType(18), MONO_GROUP_CHANNEL, eChannelStripType(-1), eChannelStripType(200)});
    EXPECT_EQ(mContainer->GetChannelStripTypes(), QList<eChannelStripType>{MONO_GROUP_CHANNEL});
    EXPECT_EQ(mContainer->assignObjects()->size(), 2);
    for (const char* trace : {"Channel-strip assign container: invalid channel strip type 18",
                              "Channel-strip assign container: invalid channel strip type -1",
                              "Channel-strip assign container: invalid channel strip type 200"})
    {
        // Exactly one trace per bad value, even though the list is also built from the types that
        // remain.
        EXPECT_EQ(mLog.CountErrors(trace), 1) << trace;
    }
    mContainer->SetChannelStripTypes({eChannelStripType(17), eChannelStripType(99)});
    EXPECT_EQ(mContainer->assignObjects()->size(), 0);
    EXPECT_EQ(mLog.CountErrors("Channel-strip assign container: invalid channel strip type 99"), 1);
}

TEST_F(cChannelStripAssignContainerTest, ASecondSwitchDriverIsRefusedAndTheFirstStays)
{
    Make({MONO_GROUP_CHANNEL});
    ASSERT_EQ(mContainer->assignObjects()->size(), 2);
    cChannelStripAssignWidget* const widget = mContainer->assignObjects()->at(0);
    cQtBooleanSwitchDriver* const first = widget->switchDriver();
    widget->CreateSwitchDriver("Another Name");
    EXPECT_EQ(mLog.CountErrors("SwitchWidgetDriver already exists!"), 1);
    EXPECT_EQ(widget->switchDriver(), first);
    EXPECT_EQ(first->netObjectName(), "Le SigGen Assign Switch Grp 1");
    // The refused call must not leave a driver registered under the second name.
    EXPECT_FALSE(nVXBoxTest::IsRegistered("Le Another Name"));
    // A name that already carries the screen's prefix gets it once.
    cChannelStripAssignWidget own(widget->channel(), mLeft, nullptr);
    own.CreateSwitchDriver("Le Own Switch");
    EXPECT_EQ(own.switchDriver()->netObjectName(), "Le Own Switch");
    own.DestroyDrivers();
    cChannelStripAssignWidget other(widget->channel(), mLeft, nullptr);
    // Starts with the letters "Le" but not with "Le " and its space, so the prefix is still added.
    other.CreateSwitchDriver("Ledger Switch");
    EXPECT_EQ(other.switchDriver()->netObjectName(), "Le Ledger Switch");
}

// Whatever would link the wrong parameter, or a name cut short, makes no switch.
TEST_F(cChannelStripAssignContainerTest, NamesThatDoNotFitAndParametersBeyondSixteenBitsMakeNoSwitch)
{
    // One character below the limit, leaving room for the terminating null, so this prefix passes
    // the first length check.
    const std::string longest(cChannelStripAssignContainerWidget::kNamePrefixLength - 1, 'p');
    // As long as the limit itself, with no room for the terminating null, so it is refused.
    const std::string longObject(cChannelStripAssignContainerWidget::kLinkObjectLength, 'o');
    struct sCase
    {
        std::string mPrefix;
        std::string mObject;
        unsigned short mOffset;
        // Rows expected for two mono groups. The last case keeps one: 0xFFFF + 0 fits in sixteen
        // bits, 0xFFFF + 1 does not.
        int mSwitches;
        const char* mTrace;
    };
    const sCase cases[] = {
        {"", "Channel Mapper", kSignalGeneratorAssignFirst, 0, "Channel-strip assign container: no name prefix"},
        {kPrefix, "", kSignalGeneratorAssignFirst, 0, "Channel-strip assign container: no link object"},
        {kPrefix, longObject, kSignalGeneratorAssignFirst, 0, "Channel-strip assign container: link object \""},
        // Fits the prefix record, but not a net-object name once the type, number and screen are added.
        {longest, "Channel Mapper", kSignalGeneratorAssignFirst, 0,
         "Channel-strip assign container: no driver name for"},
        // The first mono group is mix 0: 0xFFFF is its parameter, the second one's is beyond.
        {kPrefix, "Channel Mapper", 0xFFFF, 1, "Channel-strip assign container: parameter 0x10000 of mix 1"},
    };
    for (const sCase& c : cases)
    {
        // Keeps a trace from an earlier case from satisfying this one.
        mLog.Clear();
        Make({MONO_GROUP_CHANNEL}, c.mPrefix.c_str(), c.mObject.c_str(), c.mOffset);
        EXPECT_EQ(mContainer->assignObjects()->size(), c.mSwitches) << c.mTrace;
        EXPECT_TRUE(mLog.HasErrorContaining(c.mTrace)) << c.mTrace;
        // Frees the driver names before the next case asks for them again.
        mContainer->DestroyDrivers();
        mContainer.reset();
        Settle();
    }
}

// The channel model may list a strip the stage box's configuration does not have yet: no mix, no switch.
TEST_F(cChannelStripAssignContainerTest, AChannelWithoutAMixGetsNoSwitchAndNoLink)
{
    cChannelManager* const channels = mHolder->GetChannelManager();
    // Tells only the channel model about five auxes. The stage box still has three, so numbers 3
    // and 4 exist as channels without a mix.
    channels->NewMixerConfiguration(Config({2, 1, 5, 1, 1}), sInputConfigurationSettings(), false);
    Settle();
    Make({MONO_AUX_CHANNEL});
    const std::vector<sRow> rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].mDriverName, "Le SigGen Assign Switch Aux 3");
    // Strip type 4 is the mono aux. The number counts from zero, so number 3 is the strip that
    // would be "Aux 4".
    EXPECT_EQ(mLog.CountErrors("Channel-strip assign container: strip type 4 number 3 has no mix, no switch"), 1);
    EXPECT_EQ(mLog.CountErrors("Channel-strip assign container: strip type 4 number 4 has no mix, no switch"), 1);
    EXPECT_FALSE(nVXBoxTest::IsRegistered("Le SigGen Assign Switch Aux 4"));
    ExpectLinkedToTheirMixes();
}
} // namespace
