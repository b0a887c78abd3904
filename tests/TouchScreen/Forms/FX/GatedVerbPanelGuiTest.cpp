// The gated reverb's front panel on the FX rack form in a real X server beside the in-process
// engine: its rotaries and switches to their parameters and back, the envelope graph's layout,
// corners and 500 ms warning at its design size and another, drawn, and its drivers' names.
#include "Common/TouchScreen/FXUnits/GatedVerbControlUnit.h"
#include "Common/TouchScreen/FXUnits/GatedVerbGraphWidget.h"
#include "Common/TouchScreen/FXUnits/UserControlSwitch.h"
#include "QtGUIComponents/Widgets/RotaryWidget.h"
#include "QtGUIComponents/Widgets/SwitchImages.h"
#include "tests/Support/ImageContent.h"
#include "tests/TouchScreen/Forms/FX/FXPanelOnFormFixture.h"

namespace
{
using cPanel = cGatedVerbControlUnit;
using cGraph = cGatedVerbGraphWidget;
using cGatedVerbPanelTest = nFXPanelTest::cPanelOnFormTest<cPanel, 11>;
using nFXPanelTest::EngineHolds;
using nFXPanelTest::EngineValue;
using nFXPanelTest::SetEngineValue;

// All four times count from 0x8000 in sixteenths of a millisecond, so 0x8000 + 320 is 20 ms. The
// graph hears of them later, by message, so callers wait on CurrentValues before they look at it.
void SetTimes(UWORD preDelay, UWORD attack, UWORD hold, UWORD release)
{
    SetEngineValue(cPanel::PRE_DELAY, preDelay);
    SetEngineValue(cPanel::ATTACK, attack);
    SetEngineValue(cPanel::HOLD, hold);
    SetEngineValue(cPanel::RELEASE, release);
}

// Corners is checked with the same four times at two sizes, so a wrong scale shows apart from a
// wrong time.
TEST_F(cGatedVerbPanelTest, TheEnvelopeHasItsLayoutAndCornersAtItsDesignSizeAndAnother)
{
    cGraph* const graph = mPanel->GetGraph();
    ASSERT_EQ(graph->size(), QSize(496, 135));
    EXPECT_EQ(graph->GetLeftEdge(), 7);
    EXPECT_EQ(graph->GetRightEdge(), 481);
    EXPECT_EQ(graph->GetBaseLine(), 111);
    EXPECT_EQ(graph->GetTickBottom(), 115);
    EXPECT_EQ(graph->GetLabelBaseLine(), 132);
    // Widths scale by 496 / 355 and round to the nearest pixel: 71 gives 99.2, so 99, and 306
    // gives 427.5, so 428.
    EXPECT_EQ(graph->GetRelativeX(71), 99);
    EXPECT_EQ(graph->GetRelativeX(306), 428);
    // 20, 10, 100 and 200 ms from the engine: the corners, and no warning at 310 ms.
    SetTimes(0x8000 + 320, 0x8000 + 160, 0x8000 + 1600, 0x8000 + 3200);
    const std::array<UWORD, 4> example = {0x8000 + 320, 0x8000 + 160, 0x8000 + 1600, 0x8000 + 3200};
    ASSERT_TRUE(Until([&] { return graph->CurrentValues() == example; }));
    const std::array<int, 6> corners = {7, 21, 22, 29, 99, 239};
    // One unit is 2 ms. From the left edge at 7, 20 ms adds 14 pixels, the next corner follows one
    // pixel on, then 10, 100 and 200 ms add 7, 70 and 140.
    EXPECT_EQ(graph->Corners(example), corners);
    EXPECT_FALSE(cGraph::ShowsWarning(example));
    // At the reference size one unit is one pixel.
    graph->resize(355, 95);
    EXPECT_EQ(graph->GetLeftEdge(), 5);
    EXPECT_EQ(graph->GetRightEdge(), 344);
    EXPECT_EQ(graph->GetBaseLine(), 78);
    EXPECT_EQ(graph->GetTickBottom(), 78 + 2 + 1);
    EXPECT_EQ(graph->GetLabelBaseLine(), 93);
    const std::array<int, 6> reference = {5, 15, 16, 21, 71, 171};
    // The same sum unscaled: 5 + 10 = 15, one more is 16, then + 5, + 50 and + 100.
    EXPECT_EQ(graph->Corners(example), reference);
    // The resize above was made by hand; laying the panel out again must bring the graph back to
    // its design size, seen here by its base line.
    mPanel->LayoutComponents();
    EXPECT_EQ(graph->GetBaseLine(), 111);
    EXPECT_EQ(TakeErrors(), "");
}

// The limit is checked first on plain numbers, then in the drawing.
TEST_F(cGatedVerbPanelTest, TheWarningShowsFrom500MsOfAttackHoldAndReleaseAndMovesWithThePreDelay)
{
    struct sCase
    {
        UWORD mAttack;
        UWORD mHold;
        UWORD mRelease;
        bool mWarning;
    };
    // Milliseconds are truncated per time before the sum: three of 166.9 ms add up to 498.
    const sCase cases[] = {{0x8000 + 16 * 499, 0x8000, 0x8000, false},
                           {0x8000 + 16 * 500, 0x8000, 0x8000, true},
                           {0x8000 + 2670, 0x8000 + 2670, 0x8000 + 2670, false},
                           {0x8000 + 16 * 200, 0x8000 + 16 * 150, 0x8000 + 16 * 150, true},
                           {0x9F40, 0x9F40, 0x9F40, true}};
    for (const sCase& c : cases)
    {
        // The pre-delay stays at zero since it does not count towards the 500 ms. The last case
        // has 0x1F40 = 8000 steps, 500 ms, in each of the three times.
        EXPECT_EQ(cGraph::ShowsWarning({0x8000, c.mAttack, c.mHold, c.mRelease}), c.mWarning) << std::hex << c.mAttack;
    }
    // Drawn: the warning's triangle appears where it is placed, and the pre-delay moves it.
    cGraph* const graph = mPanel->GetGraph();
    // Looks for the triangle where the layout puts it for this pre-delay, with the attack fixed at
    // 500 ms. It grabs the graph as it stands, so the engine must already hold the same times.
    const auto triangleLit = [&](UWORD preDelay)
    {
        const std::array<UWORD, 4> values = {preDelay, 0x8000 + 16 * 500, 0x8000, 0x8000};
        // Corner 2 is where the attack starts. With no pre-delay that is 8, and RelativeX(251) is
        // 351, so j is 359; 100 ms of pre-delay shift it by 70 to 429.
        const int j = graph->Corners(values)[2] + graph->GetRelativeX(251);
        const QImage shot = graph->grab().toImage();
        return nImageContent::DistinctColours(shot.copy(j + 2, graph->GetRelativeY(62), 12, 4)) > 1 ||
               shot.pixelColor(j + graph->GetRelativeX(6), graph->GetRelativeY(63)).alpha() > 0;
    };
    // 499 ms, one below the limit, gives the picture without the triangle to compare with.
    SetTimes(0x8000, 0x8000 + 16 * 499, 0x8000, 0x8000);
    ASSERT_TRUE(Until([&] { return graph->CurrentValues()[1] == 0x8000 + 16 * 499; }));
    RunEvents();
    const QImage without = graph->grab().toImage();
    SetTimes(0x8000, 0x8000 + 16 * 500, 0x8000, 0x8000);
    ASSERT_TRUE(Until([&] { return graph->CurrentValues()[1] == 0x8000 + 16 * 500; }));
    RunEvents();
    const QImage with = graph->grab().toImage();
    EXPECT_NE(with, without);
    EXPECT_TRUE(triangleLit(0x8000));
    SetTimes(0x8000 + 16 * 100, 0x8000 + 16 * 500, 0x8000, 0x8000);
    ASSERT_TRUE(Until([&] { return graph->CurrentValues()[0] == 0x8000 + 16 * 100; }));
    RunEvents();
    const QImage moved = graph->grab().toImage();
    EXPECT_NE(moved, with);
    EXPECT_TRUE(triangleLit(0x8000 + 16 * 100));
    EXPECT_GT(nImageContent::DistinctColours(moved), 2);
}

TEST_F(cGatedVerbPanelTest, ControlsReachTheirParametersAndEngineValuesSendNothingBack)
{
    // Switch states from the engine light their LED, and nothing goes back.
    cUserControlSwitch* const reflection = mPanel->GetReflectionSwitch();
    ASSERT_EQ(reflection->GetNumberOfStates(), 3);
    // 0x8018 lies between two states and truncates to state 1, as 0x8010 does. A panel that sent
    // its state back would turn it into 0x8010, which the last check of the loop would catch.
    for (const UWORD value : {UWORD(0x8020), UWORD(0x8010), UWORD(0x8018), UWORD(0x8000)})
    {
        ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::REFLECTION_PATTERN, value));
        ASSERT_TRUE(EngineHolds(cPanel::REFLECTION_PATTERN, value));
        const UBYTE state = UBYTE((value - 0x8000) / 16);
        EXPECT_TRUE(Until([&] { return reflection->GetCurrentState() == state; })) << std::hex << value;
        // Gives a value sent back by mistake the time to reach the engine before it is read again.
        nHolderEngineBeside::Settle();
        EXPECT_EQ(EngineValue(cPanel::REFLECTION_PATTERN), value);
    }
    // Each state's picture lights the LED of its position.
    cSwitchImages* const images = reflection->GetSwitchImages();
    const QPoint leds[3] = {QPoint(49, 18), QPoint(49, 47), QPoint(49, 71)};
    for (UBYTE state = 0; state < 3; ++state)
    {
        for (int led = 0; led < 3; ++led)
        {
            const QColor colour = images->GetUpPixmap(state).pixelColor(leds[led]);
            // Only a lit LED has blue above 200 at its centre, so each picture must have one lit
            // and the other two dark.
            EXPECT_EQ(colour.blue() > 200, led == state) << int(state) << " " << led;
        }
    }
    Tap(mPanel->GetWidthSwitch());
    EXPECT_TRUE(EngineHolds(cPanel::WIDTH, 0x8010));
    // A rotary dragged posts its parameter; the engine's value turns it.
    cRotaryWidget* const diffusion = mPanel->GetRotary(4);
    // Read before the drag, so that the check needs no fixed starting value, only one below the
    // maximum.
    const UWORD before = EngineValue(cPanel::DIFFUSION);
    MousePress(diffusion, diffusion->rect().center());
    MouseMove(diffusion, diffusion->rect().center() + QPoint(0, -60));
    MouseRelease(diffusion, diffusion->rect().center() + QPoint(0, -60));
    EXPECT_TRUE(WaitUntil([&] { return EngineValue(cPanel::DIFFUSION) > before; }));
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::HIGH_CUT, 0xDD2E));
    EXPECT_TRUE(Until([&] { return mPanel->GetRotary(6)->GetPosition() == 1.0f; }));
    EXPECT_EQ(mPanel->GetRotary(0)->geometry(), QRect(373, 253, 74, 74));
    EXPECT_EQ(mPanel->GetWidthSwitch()->geometry(), QRect(912, 137, 65, 92));
    EXPECT_EQ(mPanel->GetGraph()->geometry(), QRect(371, 70, 496, 135));

    const std::string unit = mPanel->GetUnitName();
    std::vector<std::string> names;
    for (int number = 1; number <= 9; ++number)
    {
        names.push_back(unit + " 1 ParamControl " + std::to_string(number));
    }
    // These four parameters have a second driver of their own for the graph, beside the one for
    // the control.
    for (const int number : {1, 3, 4, 5})
    {
        names.push_back(unit + " 1 ParamControl " + std::to_string(number) + "Graph");
    }
    for (const std::string& name : names)
    {
        const sScreenObjectName prefixed = cControlData::ApplyPrefix(nTouchScreen::Left, name.c_str());
        // Held for one lookup at a time and let go at the end of each turn, so messages are not
        // kept waiting through the whole list.
        cSyscallMessagesPollLocker pollLock;
        EXPECT_NE(nVXBoxTest::FindLocal(prefixed.Text()), nullptr) << prefixed.Text();
    }
    const QImage shot = mPanel->grab().toImage();
    // A blank or barely painted panel would have fewer colours.
    EXPECT_GT(nImageContent::DistinctColours(shot), 12);
    EXPECT_EQ(TakeErrors(), "");
}
} // namespace
