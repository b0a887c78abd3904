// The monitor overview strip beside the in-process engine and the holder's channels: its member
// drivers on the candidates' sends to the monitor, the member list they filter, its meters, and
// rebuilds on configuration changes.
#include "TouchScreen/Forms/Processing/Overview/MultiChannelMonitorStripBackEnd.h"

#include "Common/MeteringUtility.h"
#include "Common/TouchScreen/DCAManager.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "QtGUIComponents/BooleanRoleFilterModel.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "tests/TouchScreen/Forms/Processing/Overview/OverviewFixture.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

#include <memory>

namespace
{
typedef cMultiChannelMonitorStripBackEnd tStrip;

// Holds one strip at a time. A test that makes a second one must first call DestroyDrivers and
// reset mStrip, because Make simply replaces the pointer and the old strip would be freed with its
// drivers still in place.
class MonitorStripTest : public cOverviewFixture
{
protected:
    void TearDown() override
    {
        // The pointer is null here when a test has already ended its own strip, as the meter test
        // does.
        if (mStrip != nullptr)
        {
            mStrip->DestroyDrivers();
            mStrip.reset();
        }
        cOverviewFixture::TearDown();
    }
    tStrip& Make(cChannel* channel)
    {
        mStrip = std::make_unique<tStrip>(channel);
        mStrip->Connect();
        return *mStrip;
    }
    // Reads the filtered list and not the full candidate model, so the result holds just the
    // channels whose rows pass the filter, in row order. The role carries a QObject pointer, hence
    // the cast back to a channel.
    static QList<cChannel*> Members(const tStrip& strip)
    {
        QList<cChannel*> members;
        cBooleanRoleFilterModel* const list = strip.GetMemberList();
        for (int row = 0; row < list->rowCount(); ++row)
        {
            members << qobject_cast<cChannel*>(
                list->data(list->index(row, 0), cDecorateProxyModelBase::kItemRole).value<QObject*>());
        }
        return members;
    }
    std::unique_ptr<tStrip> mStrip;
};

TEST_F(MonitorStripTest, ASwitchedOnSendMakesTheChannelAMemberAndSwitchingItOffRemovesIt)
{
    cChannel* const wedge = Channel(MONO_WEDGE_CHANNEL, 0);
    ASSERT_NE(wedge, nullptr);
    tStrip& strip = Make(wedge);
    // The testers watch both models through all the changes below, and Fatal makes a breach of
    // Qt's model rules abort the run. As locals they are gone before TearDown frees the strip.
    QAbstractItemModelTester decorated(strip.GetMemberModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester members(strip.GetMemberList(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    Links();
    ASSERT_GT(strip.GetMemberModel()->rowCount(), 0);
    // Drivers and candidate rows correspond by position: driver 0 serves row 0. The rest of the
    // test relies on this when it pairs front() with the first row's channel.
    EXPECT_EQ(strip.GetMemberDrivers().size(), strip.GetMemberModel()->rowCount());
    EXPECT_EQ(strip.GetMemberDrivers().front()->netObjectName().toStdString(),
              "MultiChannel Monitor Member " + std::to_string(wedge->GetChannelNumber()) + " 0");
    EXPECT_TRUE(Members(strip).isEmpty());
    // The first candidate's send to the monitor: one subscriber is the strip's driver.
    const QModelIndex first = strip.GetMemberModel()->index(0, 0);
    cChannel* const candidate =
        qobject_cast<cChannel*>(first.data(cDecorateProxyModelBase::kItemRole).value<QObject*>());
    ASSERT_NE(candidate, nullptr);
    // The send is a parameter on the candidate's own mixer object, chosen by the monitor it feeds.
    // Zero would mean there is no send to subscribe to.
    const UWORD send = cDCAManager::GetRoutingInfo(candidate, wedge);
    ASSERT_NE(send, 0);
    EXPECT_GE(Subscribers(candidate->GetMixerName(), send), 1);

    // Ending on true leaves the candidate a member when the rebuild below takes place.
    for (const bool on : {true, false, true})
    {
        strip.GetMemberDrivers().front()->setValue(on);
        // The list need not have changed by the time setValue returns, so events are processed
        // until membership agrees with the value that was set.
        EXPECT_TRUE(WaitUntil([&] {
            QCoreApplication::processEvents();
            return Members(strip).contains(candidate) == on;
        })) << on;
    }
    // Rebuilt on an input configuration change: the member keeps its place.
    const UWORD before = Subscribers(candidate->GetMixerName(), send);
    strip.Reconfigure();
    Links();
    EXPECT_EQ(strip.GetMemberDrivers().size(), strip.GetMemberModel()->rowCount());
    // If a rebuild left the old driver's link behind, this would read one more than before.
    EXPECT_EQ(Subscribers(candidate->GetMixerName(), send), before) << "one link per member driver";
    // A mixer configuration change during a show recall leaves the drivers alone.
    const cQtBooleanSwitchDriver* const kept = strip.GetMemberDrivers().front();
    strip.mixerConfigurationChanged(true);
    EXPECT_EQ(strip.GetMemberDrivers().front(), kept);
    strip.mixerConfigurationChanged(false);
    EXPECT_NE(strip.GetMemberDrivers().front(), kept);
}

TEST_F(MonitorStripTest, AMemberValueLandsOnlyOnTheRowThatStillHoldsItsDriversChannel)
{
    cChannel* const wedge = Channel(MONO_WEDGE_CHANNEL, 0);
    cChannel* const rightLeg = Channel(INPUT_CHANNEL, 5);
    ASSERT_NE(wedge, nullptr);
    ASSERT_NE(rightLeg, nullptr);
    tStrip& strip = Make(wedge);
    Links();
    // Finds the row by the channel it holds, and gives -1 when the channel is not among the
    // candidates.
    const auto rowOf = [&](cChannel* channel) {
        for (int r = 0; r < strip.GetMemberModel()->rowCount(); ++r)
        {
            if (strip.GetMemberModel()->index(r, 0).data(cDecorateProxyModelBase::kItemRole).value<QObject*>() ==
                channel)
            {
                return r;
            }
        }
        return -1;
    };
    const int row = rowOf(rightLeg);
    ASSERT_GE(row, 0);
    cQtBooleanSwitchDriver* const driver = strip.GetMemberDrivers().at(row);
    // Inputs 5 and 6 become a pair without a rebuild: input 6, now a right leg, leaves the
    // candidates and the rows after it move up under the drivers.
    sInputConfigurationSettings pairs;
    // Pairs are indexed from zero: pair 2 covers zero-based inputs 4 and 5, which are inputs 5 and
    // 6. The channel fetched above as number 5 thereby becomes the right leg.
    pairs.mIsStereo[2] = true;
    mChannels->NewMixerConfiguration(mChannels->GetMixerConfiguration(), pairs, false);
    mChannels->NewInputConfiguration(mChannels->GetMixerConfiguration(), pairs);
    Settle();
    ASSERT_EQ(rowOf(rightLeg), -1) << "the right leg is no candidate";
    // The same driver at the same position shows that no rebuild took place. It still belongs to
    // input 6, while the row at its index now holds another channel, which is the mismatch under
    // test.
    ASSERT_EQ(strip.GetMemberDrivers().at(row), driver);
    auto* const now = qobject_cast<cChannel*>(
        strip.GetMemberModel()->index(row, 0).data(cDecorateProxyModelBase::kItemRole).value<QObject*>());
    ASSERT_NE(now, nullptr);
    driver->setValue(true);
    // The wait is for the driver itself to hold the value, followed by Settle. Without it, the
    // absence of a member below might only mean that the value had not arrived yet.
    EXPECT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return driver->GetValue();
    }));
    Settle();
    EXPECT_FALSE(Members(strip).contains(now)) << "the right leg's value went to the row now holding another channel";
}

TEST_F(MonitorStripTest, AMonoWedgeLinksOnlyItsLeftMeterAndAStereoIEMBoth)
{
    const std::string repeater = nDiscoveryPrefixes::Surface() + "Metering Repeater";
    struct sCase
    {
        eChannelStripType mType;
        bool mRight;
    };
    for (const sCase& c : {sCase{MONO_WEDGE_CHANNEL, false}, sCase{STEREO_IEM_CHANNEL, true}})
    {
        cChannel* const monitor = Channel(c.mType, 0);
        ASSERT_NE(monitor, nullptr) << c.mType;
        tStrip& strip = Make(monitor);
        EXPECT_TRUE(strip.AreMetersLinked());
        EXPECT_TRUE(strip.GetLeftMeterLink().mMade) << c.mType;
        EXPECT_EQ(strip.GetLeftMeterLink().mObject, repeater);
        EXPECT_EQ(strip.GetLeftMeterLink().mParameter, cMeteringUtility::GetParamPoint(monitor->GetMainMeterPoint()));
        EXPECT_EQ(strip.GetRightMeterLink().mMade, c.mRight) << c.mType;
        // Making twice is one link; removing takes both away.
        strip.CreateRemoveAllAssignments(false, false);
        // Connect already made the links once, so the repeated request must leave the count at 1.
        EXPECT_EQ(strip.GetTimesAssignmentsMade(), 1);
        strip.CreateRemoveAllAssignments(true, false);
        EXPECT_FALSE(strip.GetLeftMeterLink().mMade);
        EXPECT_FALSE(strip.GetRightMeterLink().mMade);
        // The strip is ended inside the loop because the next round calls Make again.
        strip.DestroyDrivers();
        mStrip.reset();
    }
}

TEST_F(MonitorStripTest, AfterTheDriversAreGoneReconfiguringMakesNone)
{
    cChannel* const iem = Channel(STEREO_IEM_CHANNEL, 0);
    ASSERT_NE(iem, nullptr);
    tStrip& strip = Make(iem);
    // Without drivers to begin with, the empty lists expected below would prove nothing.
    ASSERT_FALSE(strip.GetMemberDrivers().isEmpty());
    strip.DestroyDrivers();
    EXPECT_TRUE(strip.GetMemberDrivers().isEmpty());
    strip.Reconfigure();
    // False is the argument that rebuilds the drivers on a live strip; with true they would stay
    // as they are anyway.
    strip.mixerConfigurationChanged(false);
    strip.CreateRemoveAllAssignments(false, false);
    EXPECT_TRUE(strip.GetMemberDrivers().isEmpty());
    EXPECT_FALSE(strip.AreMetersLinked());
}
} // namespace
