// The PEQ pages beside the in-process engine: the channel page's and the FX-unit page's drivers
// by name, each band parameter of the screen's channel selector carried both ways with the graph's
// bands, the FX-unit page without filters, the band types that reach the engine, the full-range
// switches on the engine's attribute objects, the meters, and the channels the pages take.
#include "QtGUIComponents/qml/PEQDriver.h"
#include "QtGUIComponents/qml/PEQNetObject2.h"
#include "TouchScreen/Forms/Processing/PEQ/PEQFormBackend.h"
#include "tests/TouchScreen/Forms/Processing/ProcessingPageFixture.h"

#include <QSignalSpy>

#include <memory>

namespace
{
using namespace nProcessingPageTest;

// Drives the PEQ pages against the engine's selector, attribute and metering objects. MakeAll()
// builds a channel page and an FX-unit page on the same left screen, so one engine parameter can
// be watched on both; a page for the right screen is added only where two screens have to be told
// apart. Band() reaches the edit-box and switch drivers, while Graph() wraps the matching value of
// the curve, so both can stand in one row of a check. TearDown() takes down whichever pages a test
// made and waits for the builder before the base fixture goes.
class cPEQFormBackendTest : public cProcessingPageFixture
{
protected:
    void TearDown() override
    {
        // Addresses of the members are walked so that reset() empties the members themselves. A
        // page the test never made is null and is skipped.
        for (auto* page : {&mChannelPage, &mFXPage, &mRightPage})
        {
            if (*page != nullptr)
            {
                (*page)->DestroyDrivers();
                page->reset();
            }
        }
        // The builder has to finish with the drivers just destroyed before the base fixture is
        // taken down under them.
        ASSERT_TRUE(BuilderSettled());
        cProcessingPageFixture::TearDown();
    }
    // An ASSERT in here returns from this helper only; the calling test carries on with its next
    // line after a failure.
    void MakeAll()
    {
        mChannelPage = std::make_unique<cPEQFormBackend>(mLeft.mData, false, nullptr);
        mFXPage = std::make_unique<cPEQFormBackend>(mLeft.mData, true, nullptr);
        ASSERT_TRUE(BuilderSettled());
    }
    cPEQBandDrivers& Band(cPEQFormBackend& page, int band) { return *page.GetBands()->at(band); }
    static sDriver Graph(cPEQFormBackend& page, int band, const char* field)
    {
        cPEQDriver* const g = page.GetPEQGraphDriver();
        const UBYTE b = UBYTE(band);
        const std::string f = field;
        // The readers copy the graph pointer and the band number, so they outlive this call but
        // not the page. A field name not listed falls to the last branch, which reads the bypass
        // of the whole graph and ignores the band; "fully" is used that way.
        std::function<int()> read;
        if (f == "freq")
            read = [g, b] { return int(g->ReadBandFreq(b)); };
        else if (f == "gain")
            read = [g, b] { return int(g->ReadBandGain(b)) + 0x8000; };
        else if (f == "width")
            read = [g, b] { return int(g->ReadBandWidthIndex(b)); };
        else if (f == "type")
            read = [g, b] { return int(g->ReadBandEQType(b)); };
        else if (f == "bypass")
            read = [g, b] { return int(g->ReadBandBypassed(b)); };
        else
            read = [g] { return int(g->ReadFullyBypassed()); };
        return {"graph band " + std::to_string(band) + " " + f, read, nullptr};
    }

    // Declared before the pages because members are destroyed in reverse order: the pages made on
    // this screen's data go first.
    sScreen mLeft{nTouchScreen::Left};
    std::unique_ptr<cPEQFormBackend> mChannelPage;
    std::unique_ptr<cPEQFormBackend> mFXPage;
    std::unique_ptr<cPEQFormBackend> mRightPage;
};

TEST_F(cPEQFormBackendTest, BothPagesNameTheirDriversByOwnerAndBand)
{
    MakeAll();
    for (cPEQFormBackend* page : {mChannelPage.get(), mFXPage.get()})
    {
        const bool fx = page->IsFXUnit();
        const std::string owner = fx ? "Le FX Unit" : "Le Channel";
        SCOPED_TRACE(owner);
        EXPECT_EQ(page->objectName(), fx ? QStringLiteral("FXParametricForm") : QStringLiteral("ChannelParametricForm"));
        EXPECT_EQ(std::string(page->GetPEQGraphDriver()->GetNetObject()->GetName()), owner + " Parametric EQ Graph");
        EXPECT_EQ(page->GetPEQGraphDriver()->GetNumberOfBands(), 6);
        EXPECT_EQ(page->GetBypassDriver()->netObjectName().toStdString(), owner + " PEQ In Out Switch");
        EXPECT_EQ(page->GetLHSOutputMeterDriver()->netObjectName().toStdString(), owner + " LHS PEQ Out Meter");
        EXPECT_EQ(page->GetRHSOutputMeterDriver()->netObjectName().toStdString(), owner + " RHS PEQ Out Meter");
        EXPECT_EQ(page->GetLHSOutputMeterDriver()->GetBottomOfMeter(), -12288);
        EXPECT_TRUE(page->GetFillCurvesDriver()->GetValue());
        EXPECT_TRUE(page->GetFillCurvesDriver()->netObjectName().isEmpty());
        // Each page names only its own kind's full-range switch.
        EXPECT_EQ(page->GetInputFullRangeDriver()->netObjectName().toStdString(), fx ? "" : "Le Input Full Range Switch");
        EXPECT_EQ(page->GetMixFullRangeDriver()->netObjectName().toStdString(), fx ? "" : "Le Mix Full Range Switch");
        EXPECT_EQ(page->GetFXFullRangeDriver()->netObjectName().toStdString(), fx ? "Le FX Full Range Switch" : "");
        // Six bands on both pages, the FX unit's filters among them though never linked.
        ASSERT_EQ(page->GetBands()->count(), 6);
        // The order of the rows is the band number used throughout this file: 0 to 3 are LF, LM,
        // HM and HF, 4 is the high-pass and 5 the low-pass. The limits are the same for both
        // owners.
        const struct
        {
            const char* mBand;
            int mMinimum;
            int mMaximum;
        } bands[] = {{"LF", 10699, 26007},  {"LM", 14420, 36707},  {"HM", 32098, 54709},
                     {"HF", 41314, 56622},  {"HPF", 10699, 41314}, {"LPF", 10699, 56622}};
        for (int b = 0; b < 6; ++b)
        {
            cPEQBandDrivers& band = Band(*page, b);
            const std::string p = owner + " PEQ " + bands[b].mBand;
            EXPECT_EQ(band.GetBandName().toStdString(), bands[b].mBand);
            EXPECT_EQ(band.GetFrequencyDriver()->netObjectName().toStdString(), p + " Freq TFT Edit Box");
            EXPECT_EQ(band.GetWidthDriver()->netObjectName().toStdString(), p + " Width TFT Edit Box");
            EXPECT_EQ(band.GetGainDriver()->netObjectName().toStdString(), p + " Gain TFT Edit Box");
            EXPECT_EQ(band.GetBypassDriver()->netObjectName().toStdString(), p + " Band Bypass Switch");
            ASSERT_NE(band.GetBandTypeSwitchDriver(), nullptr);
            EXPECT_EQ(band.GetBandTypeSwitchDriver()->netObjectName().toStdString(), p + " Shelf Switch");
            EXPECT_EQ(band.GetFilterCurveTypeSwitchDriver(), nullptr);
            EXPECT_EQ(band.GetFrequencyDriver()->GetMinimumValue(), bands[b].mMinimum) << p;
            EXPECT_EQ(band.GetFrequencyDriver()->GetMaximumValue(), bands[b].mMaximum) << p;
            EXPECT_EQ(band.GetWidthDriver()->GetMaximumValue(), 6144);
            // The gain range is symmetrical about 0x8000, with 0xF00 on either side.
            EXPECT_EQ(band.GetGainDriver()->GetMinimumValue(), 0x7100);
            EXPECT_EQ(band.GetGainDriver()->GetMaximumValue(), 0x8F00);
        }
    }
    // The 12-band mix EQ's naming, whatever the owner.
    cPEQBandDrivers neq("Ri ", "7", 10699, 56622, true, true, nullptr, true);
    EXPECT_EQ(neq.GetFrequencyDriver()->netObjectName().toStdString(), "Ri Channel NEQ12 7 Freq TFT Edit Box");
    EXPECT_EQ(neq.GetBandTypeSwitchDriver()->netObjectName().toStdString(), "Ri Channel NEQ 7 Shelf Switch");
    ASSERT_NE(neq.GetFilterCurveTypeSwitchDriver(), nullptr);
    EXPECT_EQ(neq.GetFilterCurveTypeSwitchDriver()->netObjectName().toStdString(), "Ri Channel NEQ 7 EQ Pass Type");
    neq.DestroyDrivers();
}

TEST_F(cPEQFormBackendTest, EachBandParameterFollowsTheSelectedChannelOnBothPages)
{
    MakeAll();
    cPEQFormBackend& c = *mChannelPage;
    cPEQFormBackend& f = *mFXPage;
    // Rows mix drivers and graph bands of both pages because one selector parameter feeds them
    // together. The filter rows name the channel page only. The frequencies, widths and gains lie
    // inside the limits checked in the naming test, for example 12000 to 20000 for LF within 10699
    // to 26007.
    CheckControls({
        {"LF frequency", 0x1037, {Of(Band(c, 0).GetFrequencyDriver()), Graph(c, 0, "freq"), Graph(f, 0, "freq")},
         12000, 20000, 15000},
        {"LF gain", 0x1038, {Of(Band(c, 0).GetGainDriver()), Graph(c, 0, "gain"), Of(Band(f, 0).GetGainDriver())},
         0x7800, 0x8800, 0x8400},
        {"LF bypass", 0x103A, {Of(Band(c, 0).GetBypassDriver()), Graph(c, 0, "bypass")}, 1, 0, 0},
        {"LF type", 0x104B, {Of(Band(c, 0).GetBandTypeSwitchDriver()), Graph(c, 0, "type")}, 1, 4, 0},
        {"LM width", 0x103B, {Of(Band(c, 1).GetWidthDriver()), Graph(c, 1, "width"), Graph(f, 1, "width")}, 100,
         3000, 2000},
        {"HM frequency", 0x1041, {Of(Band(c, 2).GetFrequencyDriver()), Of(Band(f, 2).GetFrequencyDriver())}, 40000,
         50000, 45000},
        {"HF type", 0x104C, {Of(Band(c, 3).GetBandTypeSwitchDriver()), Graph(f, 3, "type")}, 2, 3, 0},
        {"HF gain", 0x1047, {Of(Band(f, 3).GetGainDriver()), Graph(f, 3, "gain")}, 0x7400, 0x8C00, 0x8200},
        {"HPF frequency", 0x1003, {Of(Band(c, 4).GetFrequencyDriver()), Graph(c, 4, "freq")}, 20000, 30000, 25000},
        {"HPF bypass", 0x1004, {Of(Band(c, 4).GetBypassDriver()), Graph(c, 4, "bypass")}, 0, 1, 1},
        {"LPF frequency", 0x1006, {Of(Band(c, 5).GetFrequencyDriver()), Graph(c, 5, "freq")}, 50000, 40000, 45000},
        {"in/out", 0x104A, {Of(c.GetBypassDriver()), Graph(c, 0, "fully"), Of(f.GetBypassDriver())}, 1, 0, 0},
    });
    // The filters' kinds stay what they are, whatever the slope.
    ASSERT_TRUE(Report(0x1005, kFirstInput, 2));
    // The wait proves that the slope has arrived. Without it the two type checks below could pass
    // simply because nothing had changed yet.
    EXPECT_TRUE(WaitUntil([&] { return c.GetPEQGraphDriver()->ReadBandHPFType() == 2; }));
    EXPECT_EQ(c.GetPEQGraphDriver()->ReadBandEQType(4), 4);
    EXPECT_EQ(c.GetPEQGraphDriver()->ReadBandEQType(5), 3);

    // The FX-unit page has no filters: the channel's high-pass never reaches its band.
    EXPECT_EQ(Band(f, 4).GetFrequencyDriver()->GetNetworkValue(), 10699);
    EXPECT_EQ(f.GetPEQGraphDriver()->ReadBandFreq(4), 0);

    // The LM and HM type switches send nothing: a gain written with one goes alone.
    const UWORD lfType = Mirror(0x104B, kFirstInput);
    const UWORD hfType = Mirror(0x104C, kFirstInput);
    Band(c, 1).GetBandTypeSwitchDriver()->setValue(5);
    Band(c, 2).GetBandTypeSwitchDriver()->setValue(6);
    Band(c, 1).GetGainDriver()->setNetworkValue(0x8300);
    EXPECT_TRUE(WaitUntil([&] { return Mirror(0x103D, kFirstInput) == 0x8300; }));
    EXPECT_EQ(Mirror(0x104B, kFirstInput), lfType);
    EXPECT_EQ(Mirror(0x104C, kFirstInput), hfType);
}

TEST_F(cPEQFormBackendTest, TheFrequencyRangeReachesTheBandsDriverAndGraph)
{
    MakeAll();
    ASSERT_TRUE(SelectInput(kFirstInput));
    QByteArray range;
    // Two 16-bit limits, high byte first, then one more byte: 0x30 0x00 reads as 0x3000 and 0x70
    // 0x00 as 0x7000. Both differ from the LM band's own limits, 14420 and 36707, so a driver that
    // ignored the message would fail at either end.
    range.append(char(0x30)).append(char(0x00)).append(char(0x70)).append(char(0x00)).append(char(0));
    ASSERT_TRUE(SendFromNowhere(SelectorName(nTouchScreen::Left), PerChannel(0x103E, kFirstInput), range));
    cPEQBandDrivers& lm = Band(*mChannelPage, 1);
    EXPECT_TRUE(WaitUntil([&] {
        return lm.GetFrequencyDriver()->GetMinimumValue() == 0x3000 &&
               lm.GetFrequencyDriver()->GetMaximumValue() == 0x7000;
    })) << lm.GetFrequencyDriver()->GetMinimumValue() << " " << lm.GetFrequencyDriver()->GetMaximumValue();
    // The graph keeps its own copy of the range, so it is waited for separately from the edit box.
    EXPECT_TRUE(WaitUntil([&] {
        return mChannelPage->GetPEQGraphDriver()->ReadBandFreqRangeMin(1) == 0x3000 &&
               mChannelPage->GetPEQGraphDriver()->ReadBandFreqRangeMax(1) == 0x7000;
    }));
}

TEST_F(cPEQFormBackendTest, FullRangeSwitchesAndMetersLinkToTheirEngineObjects)
{
    const char* const attributes[] = {"Input Type PEQ Attributes", "Mix Type PEQ Attributes",
                                      "FX Channel type PEQ Attributes"};
    UWORD before[3];
    for (int i = 0; i < 3; ++i)
    {
        // Counted before a page exists, so the checks below measure only what the pages add. The
        // 0xFFFF result is ruled out first, since it would be no use as a baseline.
        before[i] = Subscribers(attributes[i], 0x1000);
        ASSERT_NE(before[i], 0xFFFF) << attributes[i];
    }
    const UWORD lhsBefore = Subscribers("Metering Repeater", 0x18F2);
    const UWORD rhsBefore = Subscribers("Metering Repeater", 0x18F5);
    MakeAll();
    sScreen right(nTouchScreen::Right);
    mRightPage = std::make_unique<cPEQFormBackend>(right.mData, false, nullptr);
    ASSERT_TRUE(BuilderSettled());
    // Offline the attribute objects' names carry no prefix, as every other name of the pages.
    EXPECT_EQ(cPEQFormBackend::AttributesName("Input Type PEQ Attributes"), "Input Type PEQ Attributes");
    // Three pages are alive. The two channel pages, left and right, each link the input and mix
    // switches, giving +2, and the one FX-unit page links the FX switch, giving +1. The meter
    // counts rise by 2 and 1, matching two pages on the left screen and one on the right.
    EXPECT_EQ(Subscribers(attributes[0], 0x1000), before[0] + 2);
    EXPECT_EQ(Subscribers(attributes[1], 0x1000), before[1] + 2);
    EXPECT_EQ(Subscribers(attributes[2], 0x1000), before[2] + 1);
    EXPECT_EQ(Subscribers("Metering Repeater", 0x18F2), lhsBefore + 2);
    EXPECT_EQ(Subscribers("Metering Repeater", 0x18F5), rhsBefore + 1);
    // One screen's switch reaches the engine, which tells the other screen.
    const bool was = mRightPage->GetInputFullRangeDriver()->GetValue();
    // The opposite of the present value is written, so the right page can only agree after a real
    // change, whatever the engine held before.
    mChannelPage->GetInputFullRangeDriver()->setValue(!was);
    EXPECT_TRUE(WaitUntil([&] { return mRightPage->GetInputFullRangeDriver()->GetValue() == !was; }));
}

TEST_F(cPEQFormBackendTest, APageTakesAChannelWithEitherPEQAndNoOther)
{
    ChannelsFollow(Configuration(2, 0, 0, 0, 0, 0, 0, 0, nMixerConfig::LR));
    MakeAll();
    cChannel* const input = Input(1);
    cChannel* const group = Channel(MONO_GROUP_CHANNEL, 1);
    cChannel* const fxReturn = Channel(FX_RETURN_CHANNEL, 0);
    cChannel* const dca = Channel(DCA_CHANNEL, 0);
    ASSERT_NE(input, nullptr);
    ASSERT_NE(group, nullptr);
    for (cPEQFormBackend* page : {mChannelPage.get(), mFXPage.get()})
    {
        QSignalSpy changes(page, &cPEQFormBackend::channelChanged);
        // The rows run in order on one page, and mKept is the channel it should hold after each. A
        // refused channel leaves the last one in place. An FX return the configuration lacks is
        // null, so that row then expects the group to stay.
        struct
        {
            const char* mLabel;
            cChannel* mChannel;
            cChannel* mKept;
        } cases[] = {
            {"input", input, input}, {"DCA", dca, input},  {"none", nullptr, input},
            {"mix", group, group},   {"FX return", fxReturn, fxReturn != nullptr ? fxReturn : group},
        };
        int expected = 0;
        for (const auto& c : cases)
        {
            // A signal is due only when the channel is taken. The expected count runs 1, 1, 1, 2
            // and then 3, or stays at 2 when there is no FX return.
            const bool taken = c.mChannel != nullptr && c.mChannel == c.mKept;
            page->ChangeChannel(c.mChannel);
            expected += taken ? 1 : 0;
            EXPECT_EQ(page->GetChannel(), c.mKept) << c.mLabel;
            EXPECT_EQ(changes.count(), expected) << c.mLabel;
        }
    }
}
} // namespace
