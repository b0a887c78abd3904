// The DCA overview strip beside the in-process engine and the holder's channels: its member list
// following the candidates' assignments on their mixers, a row that holds another channel than its
// driver was made for, the drivers rebuilt on configuration changes (one link each), and the
// fader-to-zero switch on the engine's DCA object, written only with the DCA option permission.
#include "TouchScreen/Forms/Processing/Overview/MultiChannelDCAStripBackEnd.h"

#include "Common/TouchScreen/DCAManager.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "QtGUIComponents/BooleanRoleFilterModel.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "StageBox/Core/DCALevelsAndMutes.h"
#include "tests/TouchScreen/Forms/Processing/Overview/OverviewFixture.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

#include <memory>
#include <vector>

namespace
{
// Builds DCA strips on the fixture's channels and checks them from two sides: the strip's own
// models and drivers, and the engine, through subscriber counts or a second driver on the same
// parameter. Make stores each strip in mStrips, so TearDown can take its links away before the
// fixture goes. Links or Settle runs before subscribers are counted, and values that travel
// through the engine are polled with WaitUntil. Counts are compared with a baseline taken before
// the strip exists, since others may subscribe to the same parameter.
typedef cMultiChannelDCAStripBackEnd tStrip;

class DCAStripTest : public cOverviewFixture
{
protected:
    // The strips were made on the fixture's channels, so their drivers are destroyed and the
    // strips freed before the base class tears down. A test may already have called DestroyDrivers
    // itself, so a second call must do no harm.
    void TearDown() override
    {
        for (auto& strip : mStrips)
        {
            strip->DestroyDrivers();
        }
        mStrips.clear();
        Settle();
        cOverviewFixture::TearDown();
    }
    // With connect false the strip is built but not linked, which is enough to look at names and
    // models. The returned reference survives further calls, because the vector holds pointers and
    // growing it does not move the strips.
    tStrip& Make(cChannel* channel, bool connect = true)
    {
        mStrips.push_back(std::make_unique<tStrip>(channel));
        if (connect)
        {
            mStrips.back()->Connect();
        }
        return *mStrips.back();
    }
    // The DCAs' switches sit on consecutive parameters: DCA 3 uses FORCE_TO_0DB + 3. The sum is an
    // int, hence the cast back to UWORD.
    static UWORD ZeroFader(UBYTE dca) { return UWORD(cDCALevelsAndMutes::FORCE_TO_0DB + dca); }
    static std::string DCAObject() { return cUIManagerHolder::GetStageBoxPrefix() + tStrip::kDCAObjectName; }
    // A switch of the test's own on a candidate's assignment, as a console or another page holds one.
    std::unique_ptr<cQtBooleanSwitchDriver> Assigner(cChannel* member, cChannel* dca, const char* name)
    {
        // The driver is linked to the same mixer parameter the strip's member driver subscribes
        // to, so a write reaches the strip only by way of the engine. The caller ends it with
        // DestroyDriver before letting it go.
        auto driver = std::make_unique<cQtBooleanSwitchDriver>(name, 50, true, nullptr);
        driver->Link(member->GetMixerName(), cDCAManager::GetRoutingInfo(member, dca), 0, 1, true);
        return driver;
    }
    // Looks through the filtered rows, not the full candidate list, and compares object identity
    // rather than names. Pass a real channel: a row without an object reads as null and would
    // match a null argument.
    static bool ListHolds(const tStrip& strip, const cChannel* channel)
    {
        const cBooleanRoleFilterModel* const list = strip.GetMemberFilter();
        for (int row = 0; row < list->rowCount(); ++row)
        {
            if (list->data(list->index(row, 0), cDecorateProxyModelBase::kItemRole).value<QObject*>() == channel)
            {
                return true;
            }
        }
        return false;
    }

    std::vector<std::unique_ptr<tStrip>> mStrips;
};

TEST_F(DCAStripTest, CandidatesAreTheVisibleChannelsOfTheMemberTypes)
{
    // The vectors are compared element by element, so the order of the types is checked as well as
    // the set.
    const QVector<eChannelStripType> expected = {INPUT_CHANNEL,           FX_RETURN_CHANNEL,   MONO_GROUP_CHANNEL,
                                                 STEREO_GROUP_CHANNEL,    MONO_AUX_CHANNEL,    STEREO_AUX_CHANNEL,
                                                 MONO_FX_SEND_CHANNEL,    STEREO_FX_SEND_CHANNEL, MAIN_CHANNEL,
                                                 MONO_MATRIX_CHANNEL,     STEREO_MATRIX_CHANNEL};
    EXPECT_EQ(tStrip::CandidateStripTypes(), expected);
    cChannel* const dca = Channel(DCA_CHANNEL, 2);
    ASSERT_NE(dca, nullptr);
    // Left unconnected on purpose: names, models and member drivers must be there from
    // construction on.
    tStrip& strip = Make(dca, false);
    EXPECT_EQ(strip.GetStripType(), cMultiChannelStripBackEnd::DCA);
    EXPECT_EQ(strip.GetFaderToZeroDriver()->netObjectName().toStdString(),
              "MultiChannel 12,2 MultiChannel DCA Fader To Zero");
    // Has to stop the test when empty, because front() below needs at least one driver.
    ASSERT_GT(strip.GetMemberModel()->rowCount(), 0);
    EXPECT_EQ(strip.GetMemberDrivers().size(), strip.GetMemberModel()->rowCount());
    // The two numbers are the DCA's index and the member row: DCA 2, row 0.
    EXPECT_EQ(strip.GetMemberDrivers().front()->netObjectName().toStdString(), "MultiChannel DCA Member 2 0");
    EXPECT_EQ(strip.GetMemberModel()->roleNames().value(strip.GetMemberModel()->FirstDecorationRole()),
              QByteArray("memberDriver"));
}

TEST_F(DCAStripTest, TheMemberListFollowsAssignmentsMadeElsewhere)
{
    cChannel* const dca = Channel(DCA_CHANNEL, 0);
    cChannel* const input = Channel(INPUT_CHANNEL, 3);
    ASSERT_NE(dca, nullptr);
    ASSERT_NE(input, nullptr);
    tStrip& strip = Make(dca);
    // In Fatal mode the testers abort at the first inconsistent row signal, so each insertion and
    // removal made during the waits below is checked too.
    QAbstractItemModelTester members(strip.GetMemberFilter(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester decorated(strip.GetMemberModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    Links();
    const auto assigner = Assigner(input, dca, "Test DCA Assigner");
    Links();
    // The assignment's starting state is not known, so it is first forced off; only then does the
    // switch to on prove that the row appears.
    assigner->SetValue(false);
    // Events are processed in every poll, otherwise deliveries queued for this thread would never
    // reach the strip.
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return !ListHolds(strip, input);
    }));
    assigner->SetValue(true);
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return ListHolds(strip, input);
    }));
    assigner->SetValue(false);
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return !ListHolds(strip, input);
    }));
    assigner->DestroyDriver();
}

TEST_F(DCAStripTest, ConfigurationChangesRebuildTheMemberDriversWithOneLinkEach)
{
    cChannel* const dca = Channel(DCA_CHANNEL, 1);
    cChannel* const input = Channel(INPUT_CHANNEL, 0);
    ASSERT_NE(dca, nullptr);
    ASSERT_NE(input, nullptr);
    const UWORD parameter = cDCAManager::GetRoutingInfo(input, dca);
    // The subscriber counts need a real routing parameter, so a zero stops the test here.
    ASSERT_NE(parameter, 0);
    const UWORD before = Subscribers(input->GetMixerName(), parameter);
    tStrip& strip = Make(dca);
    QAbstractItemModelTester members(strip.GetMemberFilter(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    Links();
    EXPECT_EQ(Subscribers(input->GetMixerName(), parameter), before + 1);
    for (int i = 0; i < 3; ++i)
    {
        // Each round fires both signals. A rebuild that left its old link behind would push the
        // count above before + 1.
        emit mHolder->mixerConfigurationChanged(false);
        emit mHolder->inputConfigurationChanged();
        Settle();
    }
    Links();
    EXPECT_EQ(Subscribers(input->GetMixerName(), parameter), before + 1);
    EXPECT_EQ(strip.GetMemberDrivers().size(), strip.GetMemberModel()->rowCount());
    // Fewer candidates: the models tell their rows, the drivers follow them.
    ChannelsTake(Configuration(0, 0, 1, 0, 0, 0, 0, 0, nMixerConfig::LR));
    emit mHolder->mixerConfigurationChanged(false);
    Settle();
    Links();
    EXPECT_EQ(strip.GetMemberDrivers().size(), strip.GetMemberModel()->rowCount());
    strip.DestroyDrivers();
    Settle();
    Links();
    // Back at the baseline: the strip's own link is gone and the others' are untouched.
    EXPECT_EQ(Subscribers(input->GetMixerName(), parameter), before);
    // Once destroyed, nothing is rebuilt.
    emit mHolder->mixerConfigurationChanged(false);
    EXPECT_TRUE(strip.GetMemberDrivers().isEmpty());
}

TEST_F(DCAStripTest, AnOldDriversValueLeavesARowThatHoldsAnotherChannel)
{
    cChannel* const dca = Channel(DCA_CHANNEL, 0);
    ASSERT_NE(dca, nullptr);
    tStrip& strip = Make(dca);
    Links();
    tStrip::tMemberModel* const model = strip.GetMemberModel();
    ASSERT_GT(model->rowCount(), 2);
    cChannel* const second = model->ItemAt(1);
    ASSERT_EQ(second, Channel(INPUT_CHANNEL, 1));
    // Kept from before the pairing. It stays usable because the channels are changed below without
    // the holder's signal that rebuilds the drivers.
    cQtBooleanSwitchDriver* const secondDriver = strip.GetMemberDrivers().at(1);
    // Inputs 1 and 2 pair up: the right leg is no candidate any more, row 1 holds input 3.
    sInputConfigurationSettings pairs;
    // Entry p pairs inputs 2p and 2p + 1, so entry 0 joins channels 0 and 1.
    pairs.mIsStereo[0] = true;
    mChannels->NewMixerConfiguration(mChannels->GetMixerConfiguration(), pairs, false);
    mChannels->NewInputConfiguration(mChannels->GetMixerConfiguration(), pairs);
    Settle();
    ASSERT_NE(model->ItemAt(1), second);
    // The opposite of the shown value is emitted, so a value that slipped through to the row would
    // be visible.
    const bool shown = model->RowValue<0>(1);
    emit secondDriver->valueChanged(!shown);
    EXPECT_EQ(model->RowValue<0>(1), shown);
    // The next configuration change makes the drivers for the rows as they are now.
    emit mHolder->inputConfigurationChanged();
    Settle();
    EXPECT_EQ(strip.GetMemberDrivers().size(), model->rowCount());
}

TEST_F(DCAStripTest, TheFaderToZeroSwitchIsLinkedOnceAndTakesWritesOnlyWithThePermission)
{
    cChannel* const dca = Channel(DCA_CHANNEL, 3);
    ASSERT_NE(dca, nullptr);
    ASSERT_TRUE(Exists(DCAObject()));
    const UWORD before = Subscribers(DCAObject(), ZeroFader(3));
    tStrip& strip = Make(dca);
    Links();
    EXPECT_EQ(Subscribers(DCAObject(), ZeroFader(3)), before + 1);
    // False as first argument asks for the links to be made. They exist since Connect, so neither
    // the subscriber count nor the counter of assignments may rise.
    strip.CreateRemoveAllAssignments(false, false);
    Links();
    EXPECT_EQ(Subscribers(DCAObject(), ZeroFader(3)), before + 1);
    EXPECT_EQ(strip.GetTimesAssignmentsMade(), 1);

    cQtBooleanSwitchDriver watcher("Watcher DCA Zero", 50, true, nullptr);
    watcher.Link(DCAObject().c_str(), ZeroFader(3), 0, 1, true);
    Links();
    const bool initial = watcher.GetValue();
    struct sCase
    {
        const char* mWhat;
        bool mPermitted;
        bool mWrite;
        bool mEngineAfter;
    };
    // With initial false the engine goes: write true refused, stays false; write true taken, true;
    // write false refused, stays true; write false taken, false. The rows depend on this order,
    // and the last one restores the value found at the start.
    const sCase cases[] = {
        {"refused without the permission", false, !initial, initial},
        {"taken with it", true, !initial, !initial},
        {"refused again once it is gone", false, initial, !initial},
        {"set back with it", true, initial, initial},
    };
    for (const sCase& c : cases)
    {
        mHolder->GetUserProfileManager()->SetCurrentUserPermission(nPermissions::DCA_OPTION, c.mPermitted);
        QMetaObject::invokeMethod(strip.GetFaderToZeroDriver(), "setValue", Q_ARG(bool, c.mWrite));
        // In the refused cases the expected value is already in place, so the wait would succeed
        // at once; Links first gives a wrongly passed write time to arrive.
        Links();
        ASSERT_TRUE(WaitUntil([&] {
            QCoreApplication::processEvents();
            // Both sides must agree: after a refusal the strip's own switch has to show the
            // engine's value again, not the one it was asked to set.
            return watcher.GetValue() == c.mEngineAfter && strip.GetFaderToZeroDriver()->GetValue() == c.mEngineAfter;
        })) << c.mWhat;
    }
    // The watcher holds a link on the same parameter, so it must go before the count can return to
    // the baseline.
    watcher.DestroyDriver();
    strip.CreateRemoveAllAssignments(true, false);
    Links();
    EXPECT_EQ(Subscribers(DCAObject(), ZeroFader(3)), before);
    EXPECT_FALSE(strip.IsFaderToZeroLinked());
}
} // namespace
