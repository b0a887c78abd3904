// The dynamic EQ's front panel on the FX rack form in a real X server beside the in-process engine:
// made for its program, its controls reaching the engine's FX manager and the engine's values
// reaching the graph, the fades and the threshold meters; its pages, graph size, drag to frequency,
// the conversions of its band slots and the names of its drivers and meters.
#include "Common/TouchScreen/FXUnits/DynEQWidget.h"
#include "Common/TouchScreen/FXUnits/DynamicEQ4ControlUnit.h"
#include "Common/TouchScreen/FXUnits/FXThresholdFocusedMeterWidget.h"
#include "Common/TouchScreen/FXUnits/FXThresholdMeterWidget.h"
#include "Common/TouchScreen/FXUnits/TransparentMouseWidget.h"
#include "Common/TouchScreen/FXUnits/UserControlSwitch.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Widgets/ColouredWidget.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/RotaryWidget.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/UserControlDriverWrapper.h"
#include "QtGUIComponents/Widgets/ValueWidget.h"
#include "StageBox/Core/FXManagerNetObject.h"
#include "TouchScreen/Forms/FX/FXForm.h"
#include "tests/QtGUIComponents/HolderEngineBeside.h"
#include "tests/QtGUIComponents/WidgetTestSupport.h"
#include "tests/Support/ImageContent.h"
#include "tests/TouchScreen/Forms/FX/FXFormTestSupport.h"
#include "tests/TouchScreen/Forms/FX/FXPanelOnFormFixture.h"

#include <QCoreApplication>

#include <cmath>

namespace
{
using namespace nFXFormTest;
using cPanel = cDynamicEQ4ControlUnit;

// Given to the fixture as a template argument along with the panel class, so each fixture test
// below runs on a panel made for this program.
constexpr ULONG kDynamicEQProgram = 17;

using cDynamicEQ4PanelTest = nFXPanelTest::cPanelOnFormTest<cPanel, kDynamicEQProgram>;
using nFXPanelTest::EngineHolds;
using nFXPanelTest::EngineValue;
using nFXPanelTest::SetEngineValue;

// Checks the untouched state: the Thresh page, the small graph and the program's own values. Band
// controls repeat every 131 pixels, so band 3's cut/boost control, for example, starts at x = 216
// + 393 = 609.
TEST_F(cDynamicEQ4PanelTest, TheProgramGetsThePanelLaidOutAtItsDesignPlaces)
{
    EXPECT_EQ(mPanel->GetFXUnitType(), FX_UNIT_DYNAMIC_EQ4);
    EXPECT_TRUE(mPanel->isVisible());
    EXPECT_EQ(mPanel->GetGraph()->geometry(), QRect(137, 5, 515, 140));
    EXPECT_EQ(mPanel->GetGraphToggleArea()->geometry(), QRect(0, 0, 130, 80));
    EXPECT_EQ(mPanel->GetBypassSwitch()->geometry(), QRect(687, 226, 73, 28));
    EXPECT_EQ(mPanel->GetTrimControl()->geometry(), QRect(676, 154, 60, 33));
    for (int b = 0; b < 4; ++b)
    {
        SCOPED_TRACE(b);
        EXPECT_EQ(mPanel->GetCutBoostControl(b)->geometry(), QRect(216 + 131 * b, 160, 34, 34));
        EXPECT_EQ(mPanel->GetThresholdControl(b)->geometry(), QRect(139 + 131 * b, 219, 51, 44));
        // A geometry is relative to the parent widget. This one has no 131-pixel step because each
        // focus meter sits at the same spot in its own parent.
        EXPECT_EQ(mPanel->GetThresholdFocusMeter(b)->geometry(), QRect(42, 5, 4, 34));
        EXPECT_EQ(mPanel->GetThresholdMeter(b)->geometry(), QRect(192 + 131 * b, 190, 15, 73));
        EXPECT_EQ(mPanel->GetBandFade(b)->geometry(), QRect(137 + 131 * b, 153, 123, 113));
        // Thresh page at the start.
        EXPECT_TRUE(mPanel->GetCutBoostControl(b)->isVisible());
        EXPECT_FALSE(mPanel->GetFrequencyControl(b)->isVisible());
    }
    EXPECT_EQ(mPanel->GetBandInSwitch(1)->geometry(), QRect(733, 17, 40, 29));
    // The program's values reached the controls and the graph.
    EXPECT_EQ(mPanel->GetGraph()->GetBand(2)->GetFreq(), EngineValue(cPanel::FREQUENCY + 2));
    const QImage shot = mPanel->grab().toImage();
    // A blank or barely painted panel would have only a handful of colours. The threshold is loose
    // so that small drawing changes don't break it.
    EXPECT_GT(nImageContent::DistinctColours(shot), 20);
    shot.save(QStringLiteral("DynamicEQ4Panel.png"));
    EXPECT_EQ(TakeErrors(), "");
}

// Covers both directions: touches are checked by the value the engine holds, engine values by what
// the graph, fades and meters then show. The steps share one panel and one engine, so each starts
// from what the step before left.
TEST_F(cDynamicEQ4PanelTest, ControlsReachTheFXManagerAndItsValuesComeBackToTheGraph)
{
    // Bypass and a band's In switch by touch, to the engine.
    const UWORD bypass = EngineValue(cPanel::BYPASS);
    Tap(mPanel->GetBypassSwitch());
    // The switch toggles between 0x8000 (off) and 0x8010 (on), so the expected word depends on the
    // one read before the tap.
    ASSERT_TRUE(EngineHolds(cPanel::BYPASS, bypass == 0x8000 ? 0x8010 : 0x8000));
    ASSERT_TRUE(Until([&] { return mPanel->GetGraph()->IsBypassed() == (bypass == 0x8000); }));
    // Expects the tap to have turned bypass on, which means a start at 0x8000.
    for (int b = 0; b < 4; ++b)
    {
        EXPECT_EQ(mPanel->GetBandFade(b)->isVisible(), true) << "bypass shows every fade";
    }
    // The second tap must restore the first value: bypass shows every fade, so if it stayed on,
    // the "band 3 in" case below could never see its fade hidden.
    Tap(mPanel->GetBypassSwitch());
    ASSERT_TRUE(EngineHolds(cPanel::BYPASS, bypass));

    // From the engine: each band parameter arrives at the graph and the meters.
    struct sCase
    {
        const char* mWhat;
        UBYTE mSlot;
        UWORD mValue;
        // Polled until true, since the value travels through the engine and its links before the
        // panel shows it.
        std::function<bool()> mArrived;
    };
    cDynEQWidget* const graph = mPanel->GetGraph();
    // One step of a stepped parameter is 16 raw units above 0x8000: 0x8200 is step 32 and 0x8300
    // step 48. Order matters where cases come in pairs: "below" runs before "above" and "out"
    // before "in", so the second of each pair has a change to wait for.
    const sCase cases[] = {
        {"band 1 frequency", cPanel::FREQUENCY + 1, 30000, [&] { return graph->GetBand(1)->GetFreq() == 30000; }},
        {"band 0 width shelf", cPanel::WIDTH + 0, 0x8000,
         [&]
         { return graph->GetBand(0)->GetEQType() == cDynEQBand::DYNEQ_LOW_SHELF && graph->GetBand(0)->GetQ() == 148; }},
        {"band 3 width step 32", cPanel::WIDTH + 3, 0x8200,
         [&] { return graph->GetBand(3)->GetEQType() == cDynEQBand::DYNEQ_BELL && graph->GetBand(3)->GetQ() == 3077; }},
        {"band 2 cut", cPanel::CUT_BOOST + 2, 0x8000,
         [&] { return std::abs(graph->GetBand(2)->GetRatioG() + 0.96) < 1e-9; }},
        {"band 2 boost", cPanel::CUT_BOOST + 2, 0x8300,
         [&] { return std::abs(graph->GetBand(2)->GetRatioG() - 0.96) < 1e-9; }},
        {"band 1 threshold -50", cPanel::THRESHOLD + 1, 0x7CE0,
         [&]
         {
             // 0x7CE0 is 800 under 0x8000, and 800 / 16 gives -50 dB. The graph takes it 18 lower,
             // as -68 dBFS, while the meter takes 256 units per dB: -50 * 256 = -12800.
             return graph->GetBand(1)->GetThreshdBFS() == -68.0 &&
                    mPanel->GetThresholdMeter(1)->GetThreshold() == -12800;
         }},
        {"band 1 threshold +18", cPanel::THRESHOLD + 1, 0x8120,
         [&]
         {
             // The upper end: 0x8120 is 288 over 0x8000, so +18 dB, which is 0 dBFS on the graph
             // and 18 * 256 = 4608 on the meter.
             return graph->GetBand(1)->GetThreshdBFS() == 0.0 &&
                    mPanel->GetThresholdFocusMeter(1)->GetThreshold() == 4608;
         }},
        {"band 0 below", cPanel::ABOVE_BELOW + 0, 0x8010, [&] { return !graph->GetBand(0)->IsAbove(); }},
        {"band 0 above", cPanel::ABOVE_BELOW + 0, 0x8000, [&] { return graph->GetBand(0)->IsAbove(); }},
        {"band 3 out", cPanel::BAND_IN + 3, 0x8000,
         [&] { return !graph->GetBand(3)->IsIn() && mPanel->GetBandFade(3)->isVisible(); }},
        {"band 3 in", cPanel::BAND_IN + 3, 0x8010,
         [&] { return graph->GetBand(3)->IsIn() && !mPanel->GetBandFade(3)->isVisible(); }},
    };
    for (const sCase& c : cases)
    {
        ASSERT_NO_FATAL_FAILURE(SetEngineValue(c.mSlot, c.mValue));
        // A failed case is reported by name and the rest still run; a failure while setting the
        // value ends the test instead.
        EXPECT_TRUE(Until(c.mArrived)) << c.mWhat;
    }

    // A ring dragged on the graph posts the band's frequency to the engine.
    cDynEQBand* const band = graph->GetBand(1);
    // Taken after the cases, because the frequency they set on band 1 decides where its ring now
    // lies.
    const QPoint ring(int(band->GetDragPointX()), int(band->GetDragPointY()));
    MousePress(graph, ring);
    // Fatal, because without a hit on this ring the move below would drag nothing, or another
    // band.
    ASSERT_EQ(graph->GetSelectedBand(), band);
    MouseMove(graph, ring + QPoint(60, 0));
    MouseRelease(graph, ring + QPoint(60, 0));
    const UWORD dragged = band->GetFreq();
    // 30000 is what the first case set and no later case touches band 1's frequency, so a
    // different value can only come from the drag.
    EXPECT_NE(dragged, 30000);
    EXPECT_TRUE(EngineHolds(cPanel::FREQUENCY + 1, dragged));
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(cDynamicEQ4PanelTest, PagesAndTheGraphSizeMoveAndReleaseTheirControls)
{
    Tap(mPanel->GetFilterPageSwitch());
    ASSERT_TRUE(Until([&] { return mPanel->GetPage() == 1; }));
    for (int b = 0; b < 4; ++b)
    {
        SCOPED_TRACE(b);
        // The threshold meters are shared by both pages and move instead of hiding: band 3's goes
        // from x = 585 to 623 and 16 pixels up.
        EXPECT_EQ(mPanel->GetThresholdMeter(b)->geometry(), QRect(230 + 131 * b, 174, 15, 73));
        EXPECT_FALSE(mPanel->GetCutBoostControl(b)->isVisible());
        EXPECT_FALSE(mPanel->GetThresholdControl(b)->isVisible());
        EXPECT_FALSE(mPanel->GetCutMeterHolder(b)->isVisible());
        EXPECT_TRUE(mPanel->GetFrequencyControl(b)->isVisible());
        EXPECT_TRUE(mPanel->GetWidthControl(b)->isVisible());
        EXPECT_TRUE(mPanel->GetListenSwitch(b)->isVisible());
        EXPECT_TRUE(mPanel->GetThresholdMeter(b)->isVisible());
    }
    Tap(mPanel->GetThreshPageSwitch());
    ASSERT_TRUE(Until([&] { return mPanel->GetPage() == 0; }));
    EXPECT_EQ(mPanel->GetThresholdMeter(3)->geometry(), QRect(585, 190, 15, 73));
    EXPECT_TRUE(mPanel->GetBoostMeterHolder(3)->isVisible());

    // The graph: large over the controls, which let go of the external controller; small again.
    const int before = mPanel->GetReleaseRequests();
    MousePress(mPanel->GetGraphToggleArea(), QPoint(20, 20));
    MouseRelease(mPanel->GetGraphToggleArea(), QPoint(20, 20));
    // Read straight after the release, with no wait: the toggle happens within the mouse event.
    EXPECT_TRUE(mPanel->IsLargeGraph());
    EXPECT_EQ(mPanel->GetGraph()->geometry(), QRect(137, 5, 515, 262));
    EXPECT_TRUE(mPanel->GetLargeGraphBackground()->isVisible());
    EXPECT_EQ(mPanel->GetReleaseRequests() - before, 16);
    MousePress(mPanel->GetGraphToggleArea(), QPoint(20, 20));
    MouseRelease(mPanel->GetGraphToggleArea(), QPoint(20, 20));
    EXPECT_FALSE(mPanel->IsLargeGraph());
    EXPECT_EQ(mPanel->GetGraph()->height(), 140);
    EXPECT_FALSE(mPanel->GetLargeGraphBackground()->isVisible());
    // Still 16: shrinking the graph adds no release requests.
    EXPECT_EQ(mPanel->GetReleaseRequests() - before, 16);
}

TEST_F(cDynamicEQ4PanelTest, DriversAndMetersAreNamedAfterTheUnitAndABadBandOnlyTraces)
{
    const std::string unit = mPanel->GetUnitName();
    const std::string names[] = {
        unit + " 1 ParamControl 12",        unit + " 1 ParamControl 1", unit + " 1 ParamControl 35",
        unit + " FX:1 Threshold Meter 4",   unit + " FX:1 ThrshFoc Meter 1", unit + " FX:1 Cut Meter 2",
        unit + " FX:1 Boost Meter 3",       unit + " 1 Left Tap Meter", unit + " DynEQ 1 Meter Netobject",
    };
    for (const std::string& name : names)
    {
        // The drivers are registered under the prefix of the left touch screen, so the bare name
        // would not be found.
        const sScreenObjectName prefixed = cControlData::ApplyPrefix(nTouchScreen::Left, name.c_str());
        // Held for one lookup at a time, so message polling can go on between names.
        cSyscallMessagesPollLocker pollLock;
        EXPECT_NE(nVXBoxTest::FindLocal(prefixed.Text()), nullptr) << prefixed.Text();
    }
    // Valid bands are 0 to 3; 4 and -1 are the nearest values outside at either end. Both calls
    // must return normally and leave only a trace.
    mPanel->FrequencyDraged(4, 30000);
    mPanel->FrequencyDraged(-1, 30000);
    const std::string errors = TakeErrors();
    EXPECT_NE(errors.find("Unhandled Band Index: 4"), std::string::npos) << errors;
    EXPECT_NE(errors.find("Unhandled Band Index: -1"), std::string::npos) << errors;
}

// The conversions are static, so this test needs neither the fixture nor a form.
TEST(DynamicEQ4ConversionsTest, BandSlotsTurnRawWordsIntoTheGraphsValues)
{
    EXPECT_DOUBLE_EQ(cPanel::CutBoostRatio(0x8000), -0.96);
    // Step 11 shows that the ratios don't lie on a straight line: 0.04 per step would give -0.52
    // here.
    EXPECT_DOUBLE_EQ(cPanel::CutBoostRatio(0x8000 + 11 * 16), -0.5);
    EXPECT_DOUBLE_EQ(cPanel::CutBoostRatio(0x8180), 0.0);
    EXPECT_DOUBLE_EQ(cPanel::CutBoostRatio(0x8300), 0.96);
    EXPECT_DOUBLE_EQ(cPanel::CutBoostRatio(0x7FF0), -0.96) << "below the steps: entry 0";
    // Step 49 does not stop at the last entry: it falls back to entry 0, so a word just past full
    // boost reads as full cut. The widths below are held to the nearest end instead.
    EXPECT_DOUBLE_EQ(cPanel::CutBoostRatio(0x8310), -0.96) << "above the steps: entry 0";
    EXPECT_EQ(cPanel::WidthQ(0x8000), 148);
    EXPECT_EQ(cPanel::WidthQ(0x8200), 3077);
    // A driver's default before the links deliver is held to the table.
    EXPECT_EQ(cPanel::WidthQ(0), 148);
    EXPECT_EQ(cPanel::WidthQ(0xFFFF), 3077);
    EXPECT_EQ(cPanel::WidthBandType(0, 0x8000), cDynEQBand::DYNEQ_LOW_SHELF);
    // The low four bits are dropped, so 0x800F is still step 0. Only there do the outer bands
    // become shelves, low for band 0 and high for band 3; band 1 stays a bell, and so does band 0
    // one step up.
    EXPECT_EQ(cPanel::WidthBandType(3, 0x800F), cDynEQBand::DYNEQ_HIGH_SHELF);
    EXPECT_EQ(cPanel::WidthBandType(1, 0x8000), cDynEQBand::DYNEQ_BELL);
    EXPECT_EQ(cPanel::WidthBandType(0, 0x8010), cDynEQBand::DYNEQ_BELL);
    EXPECT_EQ(cPanel::Threshold(0x8000), 0);
    // The distance from 0x8000 times 16: -800 * 16 = -12800.
    EXPECT_EQ(cPanel::Threshold(0x7CE0), -12800);
    EXPECT_EQ(cPanel::Threshold(0x8120), 4608);
    EXPECT_TRUE(cPanel::IsAbove(0x8000));
    // The switch's "on" word means below, so the sense is the reverse of the In switches, where
    // 0x8010 means in.
    EXPECT_FALSE(cPanel::IsAbove(0x8010));
}
} // namespace
