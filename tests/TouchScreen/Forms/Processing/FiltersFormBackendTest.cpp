// The filters page beside the in-process engine: its drivers' names and ranges per screen, the
// slope list, and each filter parameter of the screen's channel selector carried both ways for
// whichever input channel is selected, the graph's two bands with them.
#include "QtGUIComponents/qml/PEQDriver.h"
#include "QtGUIComponents/qml/PEQNetObject2.h"
#include "TouchScreen/Forms/Processing/Filters/FiltersFormBackend.h"
#include "tests/TouchScreen/Forms/Processing/ProcessingPageFixture.h"

#include <memory>

namespace
{
using namespace nProcessingPageTest;

// Checks the filters page's drivers, slope list and two-band graph against the in-process engine.
// Make builds the page for one screen and waits for the builder; the drivers are then compared
// with a table, or handed to the fixture's CheckControls together with readers on the graph, so
// that edit fields and graph must agree on each parameter. A page has to be taken down with
// DestroyDrivers and reset before the next one is made, which the test over both screens does
// itself and TearDown does for the last page.
class cFiltersFormBackendTest : public cProcessingPageFixture
{
protected:
    void TearDown() override
    {
        // A test that has already reset its page leaves null here, and only the fixture remains to
        // be taken down.
        if (mBackend != nullptr)
        {
            mBackend->DestroyDrivers();
            mBackend.reset();
        }
        cProcessingPageFixture::TearDown();
    }
    void Make(const cControlData& screen)
    {
        mBackend = std::make_unique<cFiltersFormBackend>(screen, nullptr);
        ASSERT_TRUE(BuilderSettled());
    }
    std::unique_ptr<cFiltersFormBackend> mBackend;
};

TEST_F(cFiltersFormBackendTest, DriversAreNamedByScreenWithTheirRangesAndTheSlopeListHasFourRows)
{
    for (const auto position : {nTouchScreen::Left, nTouchScreen::Right})
    {
        const std::string p = position == nTouchScreen::Left ? "Le " : "Ri ";
        SCOPED_TRACE(p);
        sScreen screen(position);
        Make(screen.mData);
        EXPECT_EQ(mBackend->objectName(), QStringLiteral("FiltersForm"));
        // Of captures a driver's name and range in one record, which lets switches and frequency
        // fields stand in the same table.
        const struct
        {
            sDriver mDriver;
            std::string mName;
            int mMinimum;
            int mMaximum;
        } cases[] = {
            {Of(mBackend->GetHPFBypassDriver()), p + "Preamp HPF In Switch", 0, 1},
            {Of(mBackend->GetLPFBypassDriver()), p + "Preamp LPF In Switch", 0, 1},
            {Of(mBackend->GetHPFFreqDriver()), p + "Preamp Form Preamp HPF Freq Textfield", 10699, 41314},
            {Of(mBackend->GetLPFFreqDriver()), p + "Preamp Form Preamp LPF Freq Textfield", 10699, 56622},
        };
        for (const auto& c : cases)
        {
            EXPECT_EQ(c.mDriver.mName, c.mName);
            EXPECT_EQ(c.mDriver.mMinimum, c.mMinimum) << c.mName;
            EXPECT_EQ(c.mDriver.mMaximum, c.mMaximum) << c.mName;
        }
        EXPECT_EQ(std::string(mBackend->GetFiltersGraphDriver()->GetNetObject()->GetName()),
                  p + "Filters Form Preamp HPF Graph");
        EXPECT_EQ(mBackend->GetFiltersGraphDriver()->GetNumberOfBands(), 2);
        // The order matters as well as the texts: the row index is what the page selects for a
        // slope value, 0 for the first to 3 for the last.
        EXPECT_EQ(mBackend->GetHPFTypeDriver()->GetDescriptions(),
                  QStringList({"12dB Butterworth", "18dB Butterworth", "24dB Butterworth", "18dB Bessel"}));
        // The graph's fixed ranges and kinds: a high-pass and a low-pass.
        cPEQDriver& graph = *mBackend->GetFiltersGraphDriver();
        // The graph's limits equal those of the frequency fields above: 10699 to 41314 for the
        // high-pass, and up to 56622 for the low-pass.
        EXPECT_EQ(graph.ReadBandFreqRangeMin(0), 10699);
        EXPECT_EQ(graph.ReadBandFreqRangeMax(0), 41314);
        EXPECT_EQ(graph.ReadBandFreqRangeMax(1), 56622);
        EXPECT_EQ(graph.ReadBandEQType(0), 4);
        EXPECT_EQ(graph.ReadBandEQType(1), 3);
        EXPECT_EQ(graph.ReadBandPassFreq(), 26007);
        // Done within the loop, while this pass's screen still exists and before Make assigns the
        // page for the other screen. Without it, the old page would be destroyed by that
        // assignment with its drivers still up.
        mBackend->DestroyDrivers();
        mBackend.reset();
        ASSERT_TRUE(BuilderSettled());
    }
}

TEST_F(cFiltersFormBackendTest, EachFilterParameterFollowsTheSelectedChannelBothWays)
{
    sScreen screen(nTouchScreen::Left);
    Make(screen.mData);
    cPEQDriver* const graph = mBackend->GetFiltersGraphDriver();
    // The graph is only read here: these entries have no write function, so each one stands after
    // a real driver in its row.
    const sDriver graphHPF{"graph band 0 frequency", [graph] { return int(graph->ReadBandFreq(0)); }, nullptr};
    const sDriver graphHPFOut{"graph band 0 bypass", [graph] { return int(graph->ReadBandBypassed(0)); }, nullptr};
    const sDriver graphSlope{"graph high-pass slope", [graph] { return int(graph->ReadBandHPFType()); }, nullptr};
    const sDriver graphLPF{"graph band 1 frequency", [graph] { return int(graph->ReadBandFreq(1)); }, nullptr};
    const sDriver graphLPFOut{"graph band 1 bypass", [graph] { return int(graph->ReadBandBypassed(1)); }, nullptr};
    // Each row gives the parameter, the drivers that show it, a value for each of two channels,
    // and the value to write. The written value differs from the first one, as with 20000, 30000
    // and then 25000 for the high-pass, so a write that got lost cannot pass for a success.
    CheckControls({
        {"high-pass frequency", 0x1003, {Of(mBackend->GetHPFFreqDriver()), graphHPF}, 20000, 30000, 25000},
        {"high-pass out", 0x1004, {Of(mBackend->GetHPFBypassDriver()), graphHPFOut}, 1, 0, 0},
        {"high-pass slope", 0x1005, {Of(mBackend->GetHPFTypeDriver()), graphSlope}, 2, 3, 1},
        {"low-pass frequency", 0x1006, {Of(mBackend->GetLPFFreqDriver()), graphLPF}, 50000, 40000, 45000},
        {"low-pass out", 0x1007, {Of(mBackend->GetLPFBypassDriver()), graphLPFOut}, 0, 1, 1},
    });
    // The slope never turns the high-pass into another kind of band.
    EXPECT_EQ(graph->ReadBandEQType(0), 4);
    EXPECT_EQ(graph->ReadBandEQType(1), 3);
    // A slope the list does not offer (the 48 dB one) selects no row.
    ASSERT_TRUE(Report(0x1005, kFirstInput, 4));
    // The value is waited for first, since until it arrives the index still belongs to the slope
    // before. The driver keeps 4 as its value, but with rows 0 to 3 only, the index becomes -1.
    EXPECT_TRUE(WaitUntil([&] { return mBackend->GetHPFTypeDriver()->GetValue() == 4; }));
    EXPECT_EQ(mBackend->GetHPFTypeDriver()->GetCurrentIndex(), -1);
}
} // namespace
