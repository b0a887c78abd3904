// The graphic EQ page beside the in-process engine: its drivers by name, the faders, in/out, type,
// the twelve bands of the mix EQ with their graph and the 28-band graph's data carried both ways
// through the screen's channel selector for two mixes, the meters, and the channels it takes.
#include "Common/StageBox/ParametricEQType.h"
#include "QtGUIComponents/qml/GEQBackend.h"
#include "QtGUIComponents/qml/GEQDriver.h"
#include "QtGUIComponents/qml/GEQNetObject.h"
#include "QtGUIComponents/qml/LibraryPopupBackend.h"
#include "QtGUIComponents/qml/PEQDriver.h"
#include "QtGUIComponents/qml/PEQNetObject2.h"
#include "TouchScreen/Forms/Processing/GEQ/GEQFormBackend.h"
#include "tests/TouchScreen/Forms/Processing/ProcessingPageFixture.h"

#include <QSignalSpy>

#include <memory>

namespace
{
using namespace nProcessingPageTest;
// Checks the graphic EQ page against the in-process engine, with the screen's channel selector as
// the link between them. Values are put into the selector for a certain mix, the mix is selected,
// and the page's drivers and graphs must then show them; writes go the other way and are read back
// from the selector's mirrors. CheckMixControls runs this cycle over a table of controls. A test
// that selects mixes first configures enough groups with ChannelsFollow, then calls Make, which
// builds the page for the left screen.
typedef cGEQFormBackend tPage;

// The channel type that goes into a per-channel parameter for a mix; it has to match the type the
// selector reports after SelectMix.
constexpr UBYTE kMixType = 2;

class cGEQFormBackendTest : public cProcessingPageFixture
{
protected:
    // Both mixes have to exist in the configuration, so the tests that select them set up eight
    // mono groups.
    static constexpr UBYTE kFirstMix = 3;
    static constexpr UBYTE kSecondMix = 7;

    void TearDown() override
    {
        if (mPage != nullptr)
        {
            mPage->DestroyDrivers();
            mPage.reset();
        }
        // Waits even when there was no page, so that the builder is at rest before the fixture
        // goes down.
        ASSERT_TRUE(BuilderSettled());
        cProcessingPageFixture::TearDown();
    }
    void Make()
    {
        mPage = std::make_unique<tPage>(mLeft.mData, nullptr);
        ASSERT_TRUE(BuilderSettled());
    }
    // Turns a control's number into the parameter that belongs to one mix. It names the same value
    // whichever mix is selected, so the tests can reach a mix that the screen is not showing.
    static UWORD MixParameter(UWORD control, UBYTE mix)
    {
        return nChannelSelectorMap::PerChannelParameter(nChannelSelectorMap::ControlOf(control), kMixType, mix);
    }
    // Stores a value for the mix without going through any driver of the page. The result tells
    // only that it was sent; whether the drivers show it is checked after a selection.
    bool ReportMix(UWORD control, UBYTE mix, int value)
    {
        return SendFromNowhere(SelectorName(nTouchScreen::Left), MixParameter(control, mix), Payload(control, value));
    }
    // Asks the selector to change and returns only once it reports the new mix, so callers may
    // rely on the selection. A failed send or a wait that runs out gives false.
    bool SelectMix(UBYTE mix)
    {
        // Three bytes: the strip type, a zero, and the mix number. For kFirstMix the last byte is
        // 3.
        QByteArray select;
        select.append(char(::MONO_GROUP_CHANNEL)).append(char(0)).append(char(mix));
        if (!SendFromNowhere(SelectorName(nTouchScreen::Left), 0x10DA, select))
        {
            return false;
        }
        return WaitUntil([&] {
            cSyscallMessagesPollLocker pollLock;
            auto* const selector =
                dynamic_cast<cChannelSelector*>(nVXBoxTest::FindLocal(SelectorName(nTouchScreen::Left)));
            // The type is compared along with the number, because an input channel can carry the
            // same number as a mix.
            return selector != nullptr && selector->GetSelectedChannelType() == AUDIO_CHANNEL_TYPE_MIX &&
                   selector->GetSelectedNumber() == mix;
        });
    }
    UWORD MixMirror(UWORD control, UBYTE mix)
    {
        cSyscallMessagesPollLocker pollLock;
        auto* const selector = dynamic_cast<cChannelSelector*>(nVXBoxTest::FindLocal(SelectorName(nTouchScreen::Left)));
        // 0xDEAD stands for "no selector found". No row expects that value, so the comparison
        // fails and the odd number shows up in the message.
        return selector != nullptr ? selector->GetMirror(MixParameter(control, mix)).mFirst : UWORD(0xDEAD);
    }

    // As the fixture's table check, for two mixes: each mix's value shows on every driver once it is
    // selected, with no new subscription; a write reaches the selected mix only.
    void CheckMixControls(const std::vector<sControlRow>& rows)
    {
        const char* const selector = SelectorName(nTouchScreen::Left);
        // Both mixes get their values before either is selected, so what a driver shows later must
        // come from the selection itself.
        for (const sControlRow& row : rows)
        {
            ASSERT_TRUE(ReportMix(row.mControl, kFirstMix, row.mFirst)) << row.mLabel;
            ASSERT_TRUE(ReportMix(row.mControl, kSecondMix, row.mSecond)) << row.mLabel;
        }
        std::vector<UWORD> subscribers;
        for (const sControlRow& row : rows)
        {
            // Counted once the page is linked but before the first selection, as the base for the
            // relink check below.
            subscribers.push_back(Subscribers(selector, row.mControl));
            // At least one subscription for each driver in the row; the selector may have further
            // subscribers.
            EXPECT_GE(subscribers.back(), row.mDrivers.size()) << row.mLabel;
        }
        // Going back to the first mix shows that its values return, and it leaves that mix
        // selected for the writes at the end.
        for (const UBYTE mix : {kFirstMix, kSecondMix, kFirstMix})
        {
            ASSERT_TRUE(SelectMix(mix));
            for (const sControlRow& row : rows)
            {
                const int expected = mix == kFirstMix ? row.mFirst : row.mSecond;
                for (const sDriver& driver : row.mDrivers)
                {
                    EXPECT_TRUE(WaitUntil([&] { return driver.mRead() == expected; }))
                        << row.mLabel << " " << driver.mName << " on mix " << int(mix) << ": " << driver.mRead()
                        << " not " << expected;
                }
            }
        }
        // Changing the mix must only change the values. A driver that linked itself again and kept
        // its old subscription would raise the count.
        for (size_t r = 0; r < rows.size(); ++r)
        {
            EXPECT_EQ(Subscribers(selector, rows[r].mControl), subscribers[r]) << rows[r].mLabel << " relinked";
        }
        for (const sControlRow& row : rows)
        {
            // Also keeps front() from being called on an empty list.
            if (row.mWritten == kNotWritten || row.mDrivers.empty())
            {
                continue;
            }
            // Only the first driver of a row is written, so it must be one with a write function.
            // For fader 1, mix 3 goes from 0x7800 to 0x8400, while mix 7 must stay at 0x8800.
            row.mDrivers.front().mWrite(row.mWritten);
            EXPECT_TRUE(WaitUntil([&] { return MixMirror(row.mControl, kFirstMix) == row.mWritten; }))
                << row.mLabel << ": " << MixMirror(row.mControl, kFirstMix) << " not " << row.mWritten;
            EXPECT_EQ(MixMirror(row.mControl, kSecondMix), row.mSecond) << row.mLabel;
        }
    }

    cPEQBandDrivers& Band(int band) { return *mPage->GetBands()->at(band); }
    cQtSignalSlotContinuousControllerDriver* Fader(int fader)
    {
        return mPage->GetGEQBackend()->faderDrivers()->at(fader);
    }
    // Wraps one reading of the graph as a driver entry for the tables. The "hpf", "lpf" and
    // "fully" readings ignore the band, and a name that matches none of the others ends up at
    // "fully".
    sDriver Graph(int band, const char* field)
    {
        // The pointer and the band are captured by value, since the readers run long after this
        // method has returned.
        cPEQDriver* const g = mPage->GetPEQGraphDriver();
        const UBYTE b = UBYTE(band);
        const std::string f = field;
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
        else if (f == "hpf")
            read = [g] { return int(g->ReadBandHPFType()); };
        else if (f == "lpf")
            read = [g] { return int(g->ReadBandLPFType()); };
        else
            read = [g] { return int(g->ReadFullyBypassed()); };
        // There is no write function, so such an entry must not be the first in a row that gets
        // written.
        return {"NEQ graph band " + std::to_string(band) + " " + f, read, nullptr};
    }

    // Declared before mPage, so it is destroyed after it.
    sScreen mLeft{nTouchScreen::Left};
    std::unique_ptr<tPage> mPage;
};

TEST_F(cGEQFormBackendTest, DriversAreNamedByTheScreenAndTheTypeListHasFiveTypes)
{
    Make();
    tPage& p = *mPage;
    EXPECT_EQ(p.objectName(), QStringLiteral("GraphicEQForm"));
    ASSERT_EQ(p.GetGEQBackend()->faderDrivers()->count(), 28);
    EXPECT_EQ(Fader(0)->netObjectName().toStdString(), "Le GEQ Widget Fader 01");
    EXPECT_EQ(Fader(27)->netObjectName().toStdString(), "Le GEQ Widget Fader 28");
    // The range is even about 0x8000, with 0x0C00 to each side.
    EXPECT_EQ(Fader(27)->GetMinimumValue(), 0x7400);
    EXPECT_EQ(Fader(27)->GetMaximumValue(), 0x8C00);
    EXPECT_EQ(std::string(p.GetGEQGraphDriver()->GetNetObject()->GetName()), "Le GEQ Form Type Driver");
    EXPECT_EQ(p.GetGEQGraphDriver()->GetNumberOfBands(), 28);
    EXPECT_EQ(p.GetInOutSwitchDriver()->netObjectName().toStdString(), "Le GEQ In Out Switch");
    EXPECT_EQ(p.GetLeftOutputMeterDriver()->netObjectName().toStdString(), "Le Processing GEQ Left Out Meter");
    EXPECT_EQ(p.GetRightOutputMeterDriver()->netObjectName().toStdString(), "Le Processing GEQ Right Out Meter");
    EXPECT_EQ(p.GetLeftOutputMeterDriver()->GetBottomOfMeter(), -12288);
    EXPECT_EQ(std::string(p.GetPEQGraphDriver()->GetNetObject()->GetName()), "Le Channel Parametric NEQ Graph");
    EXPECT_EQ(p.GetPEQGraphDriver()->GetNumberOfBands(), 12);
    EXPECT_TRUE(p.GetFillCurvesDriver()->GetValue());
    EXPECT_TRUE(p.GetFillCurvesDriver()->netObjectName().isEmpty());
    EXPECT_EQ(p.GetGEQTypeDriver()->GetDescriptions(),
              QStringList({"Constant-Q", "Proportional-Q", "Digi-GEQ", "Hybrid", "12 Band Mix PEQ"}));
    // Each row's data equals its index, so a type value is also the row it selects: 4 is the last
    // one, the 12-band mix EQ.
    for (int row = 0; row < 5; ++row)
    {
        EXPECT_EQ(p.GetGEQTypeDriver()->dataAt(row).toInt(), row);
    }
    // The twelve bands, only the outer two with a shelf and a slope switch.
    const char* const names[] = {"HPF", "LF1", "LF2", "LF3", "LM1", "LM2", "MD1", "MD2", "HM1", "HM2", "HGH", "LPF"};
    ASSERT_EQ(p.GetBands()->count(), 12);
    for (int b = 0; b < 12; ++b)
    {
        cPEQBandDrivers& band = Band(b);
        const std::string prefix = std::string("Le Channel NEQ12 ") + names[b];
        EXPECT_EQ(band.GetBandName().toStdString(), names[b]);
        EXPECT_EQ(band.GetFrequencyDriver()->netObjectName().toStdString(), prefix + " Freq TFT Edit Box");
        EXPECT_EQ(band.GetFrequencyDriver()->GetMinimumValue(), 10699) << names[b];
        EXPECT_EQ(band.GetFrequencyDriver()->GetMaximumValue(), 56622) << names[b];
        // Both switches must exist for bands 0 and 11 and be null for bands 1 to 10, so code that
        // uses them has to check first.
        const bool outer = b == 0 || b == 11;
        EXPECT_EQ(band.GetBandTypeSwitchDriver() != nullptr, outer) << names[b];
        EXPECT_EQ(band.GetFilterCurveTypeSwitchDriver() != nullptr, outer) << names[b];
    }
}

TEST_F(cGEQFormBackendTest, EveryControlFollowsTheSelectedMix)
{
    ChannelsFollow(Configuration(8, 0, 0, 0, 0, 0, 0, 0, nMixerConfig::LR));
    Make();
    // The numbers of repeated controls run on from a base: fader 28 is 0x1079 + 27 = 0x1094, and
    // the frequency of MD1, band 6, is 0x10A6 + 6 = 0x10AC. Entries made by Graph follow a real
    // driver, because only the first entry is written.
    CheckMixControls({
        {"fader 1", 0x1079, {Of(Fader(0))}, 0x7800, 0x8800, 0x8400},
        {"fader 28", 0x1094, {Of(Fader(27))}, 0x7600, 0x8A00, 0x8100},
        {"in/out", 0x1095,
         {Of(mPage->GetInOutSwitchDriver()),
          {"GEQ graph bypass", [this] { return int(mPage->GetGEQGraphDriver()->GetBypassed()); }, nullptr},
          Graph(0, "fully")},
         1, 0, 0},
        {"type", 0x1097, {Of(mPage->GetGEQTypeDriver())}, 2, 4, 1},
        {"HPF width", 0x109A, {Of(Band(0).GetWidthDriver()), Graph(0, "width")}, 100, 3000, 2000},
        {"MD1 frequency", 0x10A6 + 6, {Of(Band(6).GetFrequencyDriver()), Graph(6, "freq")}, 20000, 30000, 25000},
        {"HGH gain", 0x10B2 + 10, {Of(Band(10).GetGainDriver()), Graph(10, "gain")}, 0x7400, 0x8C00, 0x8200},
        {"LPF bypass", 0x10D5, {Of(Band(11).GetBypassDriver()), Graph(11, "bypass")}, 1, 0, 0},
        {"HPF type", 0x10D6, {Of(Band(0).GetBandTypeSwitchDriver()), Graph(0, "type")}, 0, int(nPEQ::HPASS),
         int(nPEQ::LFSHELF)},
        {"LPF type", 0x10D7, {Of(Band(11).GetBandTypeSwitchDriver()), Graph(11, "type")}, 0, int(nPEQ::LPASS),
         int(nPEQ::HFSHELF)},
        {"LPF slope", 0x10D8, {Of(Band(11).GetFilterCurveTypeSwitchDriver()), Graph(11, "lpf")}, 1, 2, 0},
        {"HPF slope", 0x10D9, {Of(Band(0).GetFilterCurveTypeSwitchDriver()), Graph(0, "hpf")}, 2, 4, 1},
    });
}

TEST_F(cGEQFormBackendTest, TheGraphTakesBandDataAndTheMetersTheirRepeaterPoints)
{
    // Others may subscribe to these points too, so the test looks at the increase the page brings
    // and not at the total.
    const UWORD leftBefore = Subscribers("Metering Repeater", 0x18F6);
    const UWORD rightBefore = Subscribers("Metering Repeater", 0x18F8);
    ChannelsFollow(Configuration(8, 0, 0, 0, 0, 0, 0, 0, nMixerConfig::LR));
    Make();
    EXPECT_EQ(Subscribers("Metering Repeater", 0x18F6), leftBefore + 1);
    EXPECT_EQ(Subscribers("Metering Repeater", 0x18F8), rightBefore + 1);
    // The data below is sent for this mix and reaches the page only while it is selected.
    ASSERT_TRUE(SelectMix(kFirstMix));
    // Band 5's five coefficients, as the graphic EQ sends them.
    cJVNetMessage data;
    // The message is the band's number followed by five signed values, in the order a0, a1, a2,
    // b1, b2. They all differ and change sign, so a swapped or unsigned reading would be noticed.
    data.AppendDataBufferUBYTE(5);
    for (SLONG c : {11, -22, 33, -44, 55})
    {
        data.AppendDataBufferSLONG(c);
    }
    ASSERT_TRUE(SendFromNowhere(SelectorName(nTouchScreen::Left), MixParameter(0x1098, kFirstMix), data));
    EXPECT_TRUE(WaitUntil([&] {
        const sGEQBandCoefficients band = mPage->GetGEQGraphDriver()->GetBandData(5);
        return band.mA0 == 11 && band.mA1 == -22 && band.mA2 == 33 && band.mB1 == -44 && band.mB2 == 55;
    }));
    // Set up after the coefficients have arrived, so that redraws signalled before this point are
    // not counted.
    QSignalSpy redraws(mPage->GetGEQGraphDriver(), &cGEQDriverInterface::RedrawRequested);
    ASSERT_TRUE(SendFromNowhere(SelectorName(nTouchScreen::Left), MixParameter(0x1099, kFirstMix), QByteArray(1, 0)));
    EXPECT_TRUE(WaitUntil([&] { return redraws.count() >= 1; }));
}

TEST_F(cGEQFormBackendTest, OnlyAMixWithAGraphicEQIsTaken)
{
    ChannelsFollow(Configuration(2, 0, 0, 0, 0, 0, 0, 0, nMixerConfig::LR));
    Make();
    cChannel* const group = Channel(MONO_GROUP_CHANNEL, 1);
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(group->HasGEQ());
    QSignalSpy changes(mPage.get(), &tPage::channelChanged);
    // The rows build on each other: once the mix is taken, an input, a DCA and null must all leave
    // it in place.
    struct
    {
        const char* mLabel;
        cChannel* mChannel;
        cChannel* mKept;
    } cases[] = {
        {"none", nullptr, nullptr},
        {"mix", group, group},
        {"input", Input(1), group},
        {"DCA", Channel(DCA_CHANNEL, 0), group},
        {"none again", nullptr, group},
    };
    int expected = 0;
    for (const auto& c : cases)
    {
        // Only the "mix" row counts as taken, so the expected number of signals runs 0, 1, 1, 1,
        // 1.
        const bool taken = c.mChannel != nullptr && c.mChannel == c.mKept;
        mPage->ChangeChannel(c.mChannel);
        expected += taken ? 1 : 0;
        EXPECT_EQ(mPage->GetChannel(), c.mKept) << c.mLabel;
        EXPECT_EQ(changes.count(), expected) << c.mLabel;
    }
}
} // namespace
