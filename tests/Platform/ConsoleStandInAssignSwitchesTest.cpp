// The channel-strip assign list of a set-up page in this unit against the console stand-in's
// engine over TCP on 127.0.0.1: the holder's channel model made from the stand-in's mixer
// configuration, one switch per mix linked by name to the stand-in's channel mapper, taking its
// state at once and carrying changes both ways.
#include "Common/Discovery.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/ChannelStripAssignContainerWidget.h"
#include "tests/Common/TouchScreen/UIManagers/HolderStageBoxReports.h"
#include "tests/Platform/ConsoleStandInHarness.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>
#include <string>

namespace
{
constexpr UWORD kSignalGeneratorAssignFirst = 0x10BC;

class cConsoleStandInAssignSwitchesTest : public cConsoleStandInHarness
{
protected:
    cConsoleStandInAssignSwitchesTest() : cConsoleStandInHarness("Stand-in Assign Recorder", "Stand-in Assign Finder")
    {
    }
    void SetUp() override
    {
        cConsoleStandInHarness::SetUp();
        ASSERT_TRUE(StartStandIn());
        StartTicks();
        cUIManagerHolder::CreateInstance();
        mHolder = cUIManagerHolder::Instance();
        cDiscovery::Instance()->Connect(DONT_FORCE_LOCAL_CONNECTION, "127.0.0.1", &mReports, false,
                                        DISABLE_LOCAL_OBJECTS);
        ASSERT_TRUE(WaitUntil([&] { return mReports.mEnquired.load(); })) << mStandIn.Dump();
        ASSERT_EQ(nDiscoveryPrefixes::StageBox(), "127.0.0.1/");
        // The channels find the name and colour manager there from their first synchronisation.
        ASSERT_NE(mHolder->GetUINameColourManager(), nullptr);
        mHolder->InitialEnquiryComplete();
        mHolder->InitialUserLoginComplete(nullptr, nullptr);
        QCoreApplication::processEvents();
        ASSERT_NE(mHolder->GetChannelManager(), nullptr);
    }
    void TearDown() override
    {
        if (mContainer != nullptr)
        {
            mContainer->DestroyDrivers();
            mContainer.reset();
        }
        cDiscovery::DeleteInstance();
        cUIManagerHolder::DeleteInstance();
        for (int round = 0; round < 5; ++round)
        {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        cConsoleStandInHarness::TearDown();
    }

    cHolderReports mReports;
    cUIManagerHolder* mHolder = nullptr;
    std::unique_ptr<cChannelStripAssignContainerWidget> mContainer;
};

TEST_F(cConsoleStandInAssignSwitchesTest, EachMixSwitchDrivesAndFollowsTheStandInsChannelMapper)
{
    const auto* const stageBox =
        dynamic_cast<const cStageBoxDiscoveryObjectBase*>(cDiscovery::Instance()->GetStageBoxDiscoveryObject());
    ASSERT_NE(stageBox, nullptr);
    const sMixerConfigurationSettings mixes = stageBox->GetMixerConfiguration();
    const std::string mapperName = nDiscoveryPrefixes::StageBox() + "Channel Mapper";
    const sRemote mapper = Find(mapperName.c_str());
    // The first mono group's assignment is on at the engine before the page opens.
    const UBYTE firstGroup = mixes.GetNumberOfMixChannel(MONO_GROUP_CHANNEL, 0);
    ASSERT_NE(firstGroup, sMixerConfigurationSettings::kNoMixNumber) << "the stand-in's configuration has no group";
    const UWORD firstParameter = UWORD(kSignalGeneratorAssignFirst + firstGroup);
    ASSERT_EQ(Subscribe(mapper, firstParameter), Bytes({0}));
    Send(mapper, firstParameter, Bytes({1}));

    mContainer = std::make_unique<cChannelStripAssignContainerWidget>(
        "SigGen Assign Switch", mapperName.c_str(), kSignalGeneratorAssignFirst, cControlData(), nullptr,
        QList<eChannelStripType>{MONO_GROUP_CHANNEL, MONO_AUX_CHANNEL});
    ASSERT_GT(mContainer->assignObjects()->size(), 0);
    ASSERT_TRUE(BuilderIdle());
    cChannelStripAssignWidget* const first = mContainer->assignObjects()->at(0);
    ASSERT_EQ(first->channel()->GetKey().mChannelStripType, MONO_GROUP_CHANNEL);
    EXPECT_EQ(first->switchDriver()->netObjectName(), "Ed SigGen Assign Switch Grp 1");
    EXPECT_TRUE(WaitUntil([&] { return first->switchDriver()->GetValue(); })) << mStandIn.Dump();

    // Each switch set here reaches its own parameter at the stand-in.
    for (cChannelStripAssignWidget* const widget : mContainer->assignObjects()->toList())
    {
        const UWORD parameter =
            UWORD(kSignalGeneratorAssignFirst + mixes.GetNumberOfMixChannel(widget->channel()->GetKey()));
        const std::string name = widget->switchDriver()->netObjectName().toStdString();
        if (parameter != firstParameter)
        {
            EXPECT_EQ(Subscribe(mapper, parameter), Bytes({0})) << name;
        }
        const size_t before = mRecorder->From(mapper.mHandle, parameter).size();
        const bool on = !widget->switchDriver()->GetValue();
        widget->switchDriver()->setValue(on);
        EXPECT_EQ(Next(mapper, parameter, before), Bytes({UBYTE(on ? 1 : 0)})) << name;
    }
    // And one set at the stand-in by another unit reaches the switch.
    Send(mapper, firstParameter, Bytes({1}));
    EXPECT_TRUE(WaitUntil([&] { return first->switchDriver()->GetValue(); })) << mStandIn.Dump();
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
