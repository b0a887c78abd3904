// The gate page beside the in-process engine: its drivers' names and ranges per screen, every gate
// parameter of the screen's channel selector carried both ways for whichever input channel is
// selected (the expander kinds' drivers among them, linked from the start), its meters on the
// screen's metering parameters, and the channels it takes.
#include "QtGUIComponents/qml/ExpanderGraphBackend.h"
#include "TouchScreen/Core/GateGraphBackend.h"
#include "TouchScreen/Core/SideChainBackend.h"
#include "TouchScreen/Forms/Processing/Gate/DualExpander.h"
#include "TouchScreen/Forms/Processing/Gate/GateFormBackend.h"
#include "TouchScreen/Forms/Processing/Gate/SourceExpander.h"
#include "tests/TouchScreen/Forms/Processing/ProcessingPageFixture.h"

#include <memory>

namespace
{
using namespace nProcessingPageTest;

// Checks the gate page, its two expander panels and its side chain against the in-process engine.
// The page is built by Make for one screen and its parts are reached through it; they read the
// same selector parameters, so one value has to appear on several drivers at once. Release undoes
// Make and waits for the builder, which lets one test go through both screens in turn. The
// remaining tests compare subscriptions on the metering repeater before and after a page, and the
// channel the page keeps.
class cGateFormBackendTest : public cProcessingPageFixture
{
protected:
    void TearDown() override
    {
        Release();
        cProcessingPageFixture::TearDown();
    }
    void Make(const cControlData& screen)
    {
        mBackend = std::make_unique<cGateFormBackend>(screen, nullptr);
        ASSERT_TRUE(BuilderSettled());
    }
    // Can be called again without harm, because the page is null after the first time. Tests use
    // it between two screens and TearDown uses it at the end.
    void Release()
    {
        if (mBackend != nullptr)
        {
            // The drivers go first, while the page that holds them still exists; the wait that
            // follows lets the builder finish before anyone builds or counts again.
            mBackend->DestroyDrivers();
            mBackend.reset();
            ASSERT_TRUE(BuilderSettled());
        }
    }
    std::unique_ptr<cGateFormBackend> mBackend;
};

TEST_F(cGateFormBackendTest, DriversAreNamedByScreenWithTheirRanges)
{
    for (const auto position : {nTouchScreen::Left, nTouchScreen::Right})
    {
        const std::string p = position == nTouchScreen::Left ? "Le " : "Ri ";
        SCOPED_TRACE(p);
        sScreen screen(position);
        Make(screen.mData);
        EXPECT_EQ(mBackend->objectName(), QStringLiteral("GateForm"));
        cGateGraphBackend& graph = *mBackend->GetGraphBackend();
        cDualExpander& dual = *mBackend->GetDualExpanderBackend();
        cSourceExpander& source = *mBackend->GetSourceExpanderBackend();
        // The dual expander's two thresholds have ranges of equal width, the lower one shifted
        // down by 556: 14892 - 14336 and 35840 - 35284. Together they span 14336 to 35840, which
        // is the gate threshold's 0x3800 to 0x8C00. Drivers that show the same parameter, such as
        // both attack fields, must also agree on their range, or one could hold a value that the
        // other cannot.
        const struct
        {
            sDriver mDriver;
            std::string mName;
            int mMinimum;
            int mMaximum;
        } cases[] = {
            {Of(mBackend->GetAttackDriver()), p + "Gate Attack Edit Box", 10123, 32633},
            {Of(mBackend->GetHoldDriver()), p + "Gate Hold Edit Box", 23832, 39912},
            {Of(mBackend->GetReleaseDriver()), p + "Gate Release Edit Box", 23832, 35747},
            {Of(graph.GetThresholdDriver()), p + "Processing Gate Graph Backend Thresh", 0x3800, 0x8C00},
            {Of(graph.GetDepthDriver()), p + "Processing Gate Graph Backend Depth", 0x8000, 0xBC00},
            {Of(graph.GetBypassDriver()), p + "Processing Gate Graph Backend Bypass", 0, 1},
            {Of(graph.GetTypeDriver()), p + "Processing Gate Graph Backend Type", 0, 255},
            {Of(dual.GetUpperThresholdDriver()), p + "Gate Expand Upper Gain Threshold", 14892, 35840},
            {Of(dual.GetLowerThresholdDriver()), p + "Gate Expand Lower Gain Threshold", 14336, 35284},
            {Of(dual.GetExpLinearSwitchDriver()), p + "Gate Exponential Linear Release Rate Switch", 0, 1},
            {Of(dual.GetGraph()->GetUpperThresholdDriver()), p + "Gate Expand Graph Widget Upper Threshold", 14892,
             35840},
            {Of(dual.GetGraph()->GetLowerThresholdDriver()), p + "Gate Expand Graph Widget Lower Threshold", 14336,
             35284},
            {Of(dual.GetAttackValueDriver()), p + "Gate Expander Attack", 10123, 32633},
            {Of(dual.GetReleaseValueDriver()), p + "Gate Expander Release", 23832, 35747},
            {Of(dual.GetDepthDriver()), p + "Dual Threshold Expander Depth", 0x8000, 0xBC00},
            {Of(source.GetTimingSelectionDriver()), p + "Gate Timing Selection Switch", 0, 255},
            {Of(source.GetThresholdDriver()), p + "Gate Source Expand Gain Threshold", 18432, 35840},
            {Of(source.GetDepthDriver()), p + "Source Expander Depth", 0x8000, 0xBC00},
        };
        for (const auto& c : cases)
        {
            EXPECT_EQ(c.mDriver.mName, c.mName);
            EXPECT_EQ(c.mDriver.mMinimum, c.mMinimum) << c.mName;
            EXPECT_EQ(c.mDriver.mMaximum, c.mMaximum) << c.mName;
        }
        // The three side-chain meters are alike, but the gain reduction meters are not: the gate's
        // ends at -6400, those of the expanders at -15360.
        const struct
        {
            cQtSignalSlotMeterDriver* mMeter;
            std::string mName;
            GAIN mBottom;
            GAIN mTop;
            GAIN mDecay;
            bool mNoBallistics;
        } meters[] = {
            {mBackend->GetSideChainOutputMeterDriver(), p + "Gate Side Chain Output Meter", -23040, 512, -768, true},
            {dual.GetSideChainOutputMeterDriver(), p + "Gate Expander Side Chain Output Meter", -23040, 512, -768,
             true},
            {source.GetSideChainOutputMeterDriver(), p + "Source Expander Side Chain Output Meter", -23040, 512, -768,
             true},
            {mBackend->GetGainReductionMeterDriver(), p + "Processing Gate GR Meter", -6400, 0, -32767, false},
            {dual.GetGainReductionMeterDriver(), p + "Gate Expander GR Meter", -15360, 0, -32767, false},
            {source.GetGainReductionMeterDriver(), p + "Source Expander GR Meter", -15360, 0, -32767, false},
        };
        for (const auto& m : meters)
        {
            EXPECT_EQ(m.mMeter->netObjectName().toStdString(), m.mName);
            EXPECT_EQ(m.mMeter->GetBottomOfMeter(), m.mBottom) << m.mName;
            EXPECT_EQ(m.mMeter->GetTopOfMeter(), m.mTop) << m.mName;
            // This step is larger than the tallest meter in the table, which spans 512 + 23040 =
            // 23552.
            EXPECT_EQ(m.mMeter->GetShownAttackStep(), 32767) << m.mName;
            EXPECT_EQ(m.mMeter->GetShownDecayStep(), m.mDecay) << m.mName;
            EXPECT_EQ(m.mMeter->GetNoBallistics(), m.mNoBallistics) << m.mName;
        }
        // The same figure as the bottom of the dual expander's gain reduction meter; the two have
        // to be changed together.
        EXPECT_EQ(dual.GetGainReductionFloor(), -15360);
        EXPECT_EQ(mBackend->GetSideChainBackend()->GetBypassDriver()->netObjectName().toStdString(),
                  p + "Gate Side Chain In Out Switch");
        // Takes the page down while this pass's screen still exists, and before Make builds the
        // page for the other one.
        Release();
    }
}

TEST_F(cGateFormBackendTest, EachGateParameterFollowsTheSelectedChannelBothWays)
{
    sScreen screen(nTouchScreen::Left);
    Make(screen.mData);
    cGateGraphBackend& graph = *mBackend->GetGraphBackend();
    cDualExpander& dual = *mBackend->GetDualExpanderBackend();
    // This is the dual expander's own graph, a different object from the gate's graph above.
    // Several parameters below must reach both.
    cExpanderGraphBackend& expander = *dual.GetGraph();
    cSourceExpander& source = *mBackend->GetSourceExpanderBackend();
    cSideChainBackend& sideChain = *mBackend->GetSideChainBackend();
    // Each row gives a parameter, all the drivers that show it, a value for each of two channels
    // and the value to write. The depth has the widest reach, with four drivers that must all
    // follow 0x9000 and 0xA000. The kind is marked kNotWritten and so takes no part in the
    // writing. In the other rows the written value differs from the first, so a write that got
    // lost would be noticed.
    CheckControls({
        {"side-chain high-pass", 0x101C, {Of(sideChain.GetHighPassFrequencyDriver())}, 20000, 30000, 25000},
        {"side-chain low-pass", 0x101D, {Of(sideChain.GetLowPassFrequencyDriver())}, 40000, 50000, 45000},
        {"side-chain in", 0x102A, {Of(sideChain.GetBypassDriver())}, 1, 0, 0},
        // The kind: both graphs; the kinds are all linked at once.
        {"kind", 0x1020, {Of(graph.GetTypeDriver()), Of(expander.GetTypeDriver())}, 2, 3, kNotWritten},
        {"release law", 0x1021, {Of(dual.GetExpLinearSwitchDriver())}, 1, 0, 0},
        {"attack", 0x1022, {Of(mBackend->GetAttackDriver()), Of(dual.GetAttackValueDriver())}, 12000, 20000, 15000},
        {"release", 0x1023, {Of(mBackend->GetReleaseDriver()), Of(dual.GetReleaseValueDriver())}, 25000, 30000,
         27000},
        {"threshold", 0x1024, {Of(graph.GetThresholdDriver()), Of(expander.GetThresholdDriver())}, 0x4000, 0x7000,
         0x6000},
        // One parameter for the dual expander's upper threshold and the source expander's threshold.
        {"upper threshold", 0x1025,
         {Of(dual.GetUpperThresholdDriver()), Of(expander.GetUpperThresholdDriver()), Of(source.GetThresholdDriver())},
         30000, 33000, 31000},
        {"lower threshold", 0x1026, {Of(dual.GetLowerThresholdDriver()), Of(expander.GetLowerThresholdDriver())},
         20000, 25000, 22000},
        {"depth", 0x1027,
         {Of(graph.GetDepthDriver()), Of(expander.GetDepthDriver()), Of(dual.GetDepthDriver()),
          Of(source.GetDepthDriver())},
         0x9000, 0xA000, 0x9800},
        {"hold", 0x1028, {Of(mBackend->GetHoldDriver())}, 30000, 35000, 32000},
        {"timing", 0x1029, {Of(source.GetTimingSelectionDriver())}, 2, 1, 0},
        {"gate in", 0x102D, {Of(graph.GetBypassDriver()), Of(expander.GetBypassDriver())}, 1, 0, 0},
    });
}

TEST_F(cGateFormBackendTest, MetersReadTheScreensGateMeteringParameters)
{
    // Three meters each: the gate's and both expanders'.
    const struct
    {
        nTouchScreen::ePosition mPosition;
        UWORD mSideChain;
        UWORD mGainReduction;
    } cases[] = {{nTouchScreen::Left, 0x18E8, 0x18E6}, {nTouchScreen::Right, 0x18E9, 0x18E7}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.mPosition));
        // Taken before the page exists, because the repeater may already have subscribers that are
        // not the page's.
        const UWORD sideChainBefore = Subscribers("Metering Repeater", c.mSideChain);
        const UWORD gainReductionBefore = Subscribers("Metering Repeater", c.mGainReduction);
        sScreen screen(c.mPosition);
        Make(screen.mData);
        EXPECT_EQ(Subscribers("Metering Repeater", c.mSideChain), sideChainBefore + 3);
        EXPECT_EQ(Subscribers("Metering Repeater", c.mGainReduction), gainReductionBefore + 3);
        // And the screen's own selector.
        EXPECT_GE(Subscribers(SelectorName(c.mPosition), 0x1024), 2);
        Release();
        // The count must come back to where it started. Release has waited for the builder, so it
        // can be compared at once.
        EXPECT_EQ(Subscribers("Metering Repeater", c.mSideChain), sideChainBefore);
    }
}

TEST_F(cGateFormBackendTest, OnlyAChannelWithAGateBecomesThePagesChannel)
{
    // Sets up two mono groups, so there is a mix to offer to the page.
    ChannelsFollow(Configuration(2, 0, 0, 0, 0, 0, 0, 0, nMixerConfig::LR));
    sScreen screen(nTouchScreen::Left);
    Make(screen.mData);
    // A new page has no channel, which is why the first "none" row below expects null.
    EXPECT_EQ(mBackend->GetChannel(), nullptr);
    cChannel* const input = Input(3);
    ASSERT_NE(input, nullptr);
    cChannel* const group = Channel(MONO_GROUP_CHANNEL, 0);
    ASSERT_NE(group, nullptr);
    // The rows run in order on one page. Null is offered both before and after the input is taken:
    // the first time there is nothing to keep, the second time the input must stay.
    struct
    {
        const char* mLabel;
        cChannel* mChannel;
        cChannel* mKept;
    } cases[] = {
        {"none", nullptr, nullptr},
        {"input", input, input},
        {"a mix", group, input},
        {"none again", nullptr, input},
    };
    for (const auto& c : cases)
    {
        mBackend->ChangeChannel(c.mChannel);
        EXPECT_EQ(mBackend->GetChannel(), c.mKept) << c.mLabel;
    }
    // The page hands its channel on to the side chain's own selection, which must hold the input
    // too after the refused rows.
    EXPECT_EQ(mBackend->GetSideChainBackend()->GetSelectBackend()->GetChannel(), input);
}
} // namespace
