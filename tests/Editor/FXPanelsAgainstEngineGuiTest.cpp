// Every effect's front panel against the engine, in the editor's window in a real X server: an
// offline run at the left screen's FX tab, each effect type's program loaded into the engine's
// "FX Manager 04" by a second process on 127.0.0.1 (the JVNet test host over TCP 51321), the fourth
// unit picked. Each control the panel shows for a parameter of the unit is worked by touch, a knob
// or fader dragged one way and back, a switch tapped twice: the FX manager's words move each time
// and the control's value text follows. The peer then sets the words of the first touch again, and
// the control comes back to the value text and place it had then.
#include "Common/TouchScreen/FXUnits/FXControlUnitBase.h"
#include "Common/TouchScreen/FXUnits/FXLibraryScroller.h"
#include "Common/TouchScreen/FXUnits/FXUnitTypes.h"
#include "Common/TouchScreen/FXUnits/UserControlSwitch.h"
#include "QtGUIComponents/Widgets/FaderWidget.h"
#include "QtGUIComponents/Widgets/JVCCValueInterpreterQObject.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/UserControl.h"
#include "QtGUIComponents/Widgets/UserControlDriverWrapper.h"
#include "tests/Editor/FXPanelPeerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
using namespace nFXPanelPeer;

constexpr int kDragPixels = 40;
constexpr float kPlaceRounding = 0.005f;

using tWords = std::array<UWORD, kJVFXSlotsPerProgram>;

tWords EngineWords()
{
    tWords words{};
    for (UBYTE slot = 0; slot < kJVFXSlotsPerProgram; ++slot)
    {
        words[slot] = EngineValue(slot);
    }
    return words;
}

// The parameters whose words differ; empty while none does.
std::vector<UBYTE> Changed(const tWords& before, const tWords& after)
{
    std::vector<UBYTE> moved;
    for (UBYTE slot = 0; slot < kJVFXSlotsPerProgram; ++slot)
    {
        if (before[slot] != after[slot])
        {
            moved.push_back(slot);
        }
    }
    return moved;
}

// The first program of the effect in the program table.
ULONG ProgramOf(eFXUnitType type)
{
    for (ULONG program = 1; program < 256; ++program)
    {
        if (cFXGUIIdentity::GetEffectTypeOfProgram(program) == type)
        {
            return program;
        }
    }
    return 0;
}

// The control's own value text; empty for a control that shows none.
QString TextOf(cUserControl* control)
{
    const bool shows = control->inherits("cValueWidgetBase") || control->inherits("cRotaryValueWidget");
    cTextDisplay* const display = shows ? control->GetTextDisplay() : nullptr;
    return display != nullptr ? display->GetText() : QString();
}

// A control the user sees and may work, not one the program holds fixed.
bool Workable(QWidget* control)
{
    return control->isVisible() && control->isEnabled() && control->width() > 0 &&
           !cFXControlUnitBase::IsPinned(qobject_cast<cUserControl*>(control));
}

// Each moved parameter's words before, after the touch and now, for a failure's message.
std::string Words(const std::vector<UBYTE>& moved, const tWords& before, const tWords& after)
{
    std::string text;
    for (const UBYTE slot : moved)
    {
        text += "\n  " + std::to_string(slot) + ": " + std::to_string(before[slot]) + " -> " +
                std::to_string(after[slot]) + ", now " + std::to_string(EngineValue(slot));
    }
    return text;
}

// The linear control's driver has told its text the engine's word of one of the parameters, within
// the rounding of a place read back as a word.
bool Holds(const cUserControlDriverWrapper* wrapper, const std::vector<UBYTE>& moved)
{
    const auto* const interpreter = dynamic_cast<const cJVCCValueInterpreterQObject*>(wrapper->GetValueInterpreter());
    if (interpreter == nullptr)
    {
        return false;
    }
    const double word = interpreter->GetCurrentValue();
    for (const UBYTE slot : moved)
    {
        if (std::fabs(word - double(EngineValue(slot))) <= 1.0)
        {
            return true;
        }
    }
    return false;
}

class cFXPanelsAgainstEngineTest : public cFXPanelPeerTest
{
protected:
    // A vertical drag by touch on the control (a fader's on its knob, where a finger takes it), up
    // (way 1) or down (way -1); the other way when it stays put (at an end of its range). The way taken.
    int Drag(cUserControl* control, int way)
    {
        // A switch is tapped: each tap moves it on a state.
        if (qobject_cast<cUserControlSwitch*>(control) != nullptr)
        {
            Press(control);
            return way;
        }
        auto* const fader = qobject_cast<cFaderWidget*>(control);
        const QPoint centre = fader != nullptr ? fader->GetFaderBounds().center() : control->rect().center();
        const float before = control->GetPosition();
        Press(control, centre, centre - QPoint(0, way * kDragPixels));
        if (control->GetPosition() == before && control->GetContinuousControllerType() == cUserControl::LINEAR)
        {
            Press(control, centre, centre + QPoint(0, way * kDragPixels));
            return -way;
        }
        return way;
    }
    // Words of the whole slot once they differ from before and the engine has done with them: a
    // word may move others on the engine's next tick (a delay locked to the global tempo takes its
    // time), and those words, caught later, would pass for the next touch's.
    std::vector<UBYTE> AwaitChange(const tWords& before, tWords& after)
    {
        WaitEvents([&] {
            cSyscallMessagesPollLocker pollLock;
            after = EngineWords();
            return !Changed(before, after).empty() && EngineSettled();
        });
        return Changed(before, after);
    }

    // The peer's words back on every parameter that moved. A move may have pushed a neighbour along (a
    // crossover keeps its order), so the words go back in either order until the engine holds them all
    // and has done with them, as it may move others on its tick.
    bool SetBack(const std::vector<UBYTE>& moved, const tWords& before)
    {
        const auto notBack = [&] {
            std::vector<UBYTE> away;
            for (const UBYTE slot : moved)
            {
                if (EngineValue(slot) != before[slot] &&
                    std::find(away.begin(), away.end(), slot) == away.end())
                {
                    away.push_back(slot);
                }
            }
            return away;
        };
        for (int pass = 0; pass < 2; ++pass)
        {
            // Only the words not back yet: a word sent again arrives after the wait, and the engine
            // acts on it as on any other.
            const std::vector<UBYTE> unsent = notBack();
            for (size_t k = 0; k < unsent.size(); ++k)
            {
                const UBYTE slot = unsent[pass == 0 ? k : unsent.size() - 1 - k];
                SendWord(slot, before[slot]);
            }
            if (WaitUntil([&] {
                    cSyscallMessagesPollLocker pollLock;
                    return notBack().empty() && EngineSettled();
                }))
            {
                return true;
            }
        }
        return false;
    }

    // Every continuous control of the panel shown, by touch, then back by the peer.
    void SweepControls(cFXControlUnitBase* panel, int& worked, int& switches)
    {
        for (cUserControlDriverWrapper* wrapper : panel->findChildren<cUserControlDriverWrapper*>())
        {
            auto* const control = qobject_cast<cUserControl*>(wrapper->parent());
            // Not the library scroller, nor the console's one global tempo that a panel shows beside its own.
            if (control == nullptr || !Workable(control) || wrapper->IsDriverDeleted() ||
                control == static_cast<QWidget*>(panel->GetLibraryScroller()) ||
                control->objectName().contains(QLatin1String(" AltControl ")))
            {
                continue;
            }
            SCOPED_TRACE(control->objectName().toStdString() + " " + wrapper->objectName().toStdString());
            const QString shownBefore = TextOf(control);
            const bool shows = !shownBefore.isEmpty();
            // Touched one way: the words it moved and the text it shows then.
            const tWords before = EngineWords();
            const int way = Drag(control, 1);
            tWords touched{};
            std::vector<UBYTE> moved = AwaitChange(before, touched);
            ASSERT_FALSE(moved.empty()) << "a drag reached no parameter; shows \"" << TextOf(control).toStdString()
                                        << "\", type " << int(control->GetContinuousControllerType()) << ", position "
                                        << control->GetPosition() << ", range " << wrapper->GetControllerRangeLower()
                                        << "-" << wrapper->GetControllerRangeUpper() << ", "
                                        << control->metaObject()->className();
            const UBYTE slot = moved.front();
            // The engine's word comes back to the control before its text shows it.
            if (shows)
            {
                EXPECT_TRUE(WaitEvents([&] { return TextOf(control) != shownBefore; }))
                    << "parameter " << int(slot) << " went from " << before[slot] << " to " << touched[slot]
                    << ", the text stays \"" << shownBefore.toStdString() << "\"";
            }
            // A linear control's position follows the engine's word; a delta control's only steps it.
            const bool follows = control->GetContinuousControllerType() == cUserControl::LINEAR;
            // The engine may have set the touched word a hair beside the one sent (a crossover pushing
            // its neighbour holds its own a little back) and tells the control so: until the control
            // holds that word, its text and place are its own, and a touch now would be put back by it.
            if (follows)
            {
                EXPECT_TRUE(WaitEvents([&] { return Holds(wrapper, Changed(before, EngineWords())); }))
                    << "parameter " << int(slot) << " went from " << before[slot] << " to " << EngineValue(slot)
                    << ", the control stays at " << control->GetPosition() << Words(moved, before, touched);
            }
            // The words as the text shows them: a move that pushed a neighbour along (a crossover
            // keeps its order) may have come back after the first change seen.
            touched = EngineWords();
            moved = Changed(before, touched);
            const QString shownTouched = TextOf(control);
            const float placed = control->GetPosition();
            // And back the other way, a state the engine made itself, which may have pushed a
            // neighbour along (a crossover keeps its order).
            Drag(control, -way);
            tWords back{};
            const std::vector<UBYTE> movedBack = AwaitChange(touched, back);
            ASSERT_FALSE(movedBack.empty()) << "a drag back reached no parameter" << Words(moved, before, touched);
            if (shows)
            {
                EXPECT_TRUE(WaitEvents([&] { return TextOf(control) != shownTouched; }))
                    << "parameter " << int(slot) << " went from " << touched[slot] << " to " << back[slot]
                    << ", the text stays \"" << shownTouched.toStdString() << "\"";
            }
            // The peer's words of the first touch: the text the control showed then, in its units.
            std::vector<UBYTE> both = moved;
            both.insert(both.end(), movedBack.begin(), movedBack.end());
            ASSERT_TRUE(SetBack(both, touched)) << "parameter " << int(slot) << Words(both, back, touched);
            if (shows)
            {
                EXPECT_TRUE(WaitEvents([&] { return TextOf(control) == shownTouched; }))
                    << "parameter " << int(slot) << " back at " << touched[slot] << " shows \""
                    << TextOf(control).toStdString() << "\", not \"" << shownTouched.toStdString() << "\""
                    << Words(both, back, touched);
            }
            if (follows)
            {
                // Within the rounding between a word and a place: a stepped control's touch puts it on
                // its step, the same word read back a hair beside it.
                EXPECT_TRUE(WaitEvents([&] { return std::fabs(control->GetPosition() - placed) < kPlaceRounding; }))
                    << "parameter " << int(slot) << " back at " << touched[slot] << " puts the control at "
                    << control->GetPosition() << ", not " << placed << Words(both, back, touched);
            }
            if (qobject_cast<cUserControlSwitch*>(control) != nullptr)
            {
                ++switches;
            }
            ++worked;
        }
    }
};

TEST_F(cFXPanelsAgainstEngineTest, EveryPanelsControlsReachTheFXManagerAndFollowAPeer)
{
    ASSERT_NO_FATAL_FAILURE(ReachTheRack());
    for (const sFXUnitType& type : FX_UNIT_TYPES)
    {
        if (type.mType == FX_UNIT_EMPTY_RACK || type.mType == FX_UNIT_SDRAM_TEST)
        {
            continue;
        }
        SCOPED_TRACE(std::string(type.mName.data(), type.mName.size()));
        const ULONG program = ProgramOf(type.mType);
        ASSERT_NE(program, 0u);
        auto* const panel = Load<cFXControlUnitBase>(program);
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(panel->GetFXUnitType(), type.mType);
        int controls = 0;
        int switches = 0;
        ASSERT_NO_FATAL_FAILURE(SweepControls(panel, controls, switches));
        // Every effect's panel has controls of its parameters to work.
        EXPECT_GT(controls + switches, 0);
        std::printf("%s: %d controls and %d switches worked\n", type.mName.data(), controls, switches);
    }
}
} // namespace

int main(int argc, char** argv)
{
    StartEditorTestProcess(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
