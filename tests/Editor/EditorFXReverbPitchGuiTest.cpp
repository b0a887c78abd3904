// The reverb family's, vocal shifter's and pitch doubler's panels in the editor's window in a real X
// server, reached as a user reaches them: an offline run, the left screen's FX tab, a second process
// on 127.0.0.1 (the JVNet test host, connected over TCP 51321) loading each program, as a whole
// status, into the engine's "FX Manager 04", and the fourth unit picked on the rack's row. Each
// panel is drawn, its touches reach the engine, and a program change within the reverb family
// relabels the panel shown without building another.
#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/FXUnits/PitchDoublerControlUnit.h"
#include "Common/TouchScreen/FXUnits/UserControlSwitch.h"
#include "Common/TouchScreen/FXUnits/VUD1FXControlUnit.h"
#include "Common/TouchScreen/FXUnits/VocalShifterControlUnit.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/RotaryValueWidget.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/ValueWidget.h"
#include "StageBox/Core/FXManagerNetObject.h"
#include "StageBox/Core/FXManagerStatus.h"
#include "TouchScreen/Core/LegacyWidgetManager.h"
#include "TouchScreen/Forms/FX/FXForm.h"
#include "TouchScreen/Forms/FX/FXUnitButton.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/OfflineLeftScreenFixture.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"
#include "tests/Support/TestHostProcess.h"
#include "tests/Support/WidgetPress.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QMouseEvent>

#include <cstdio>
#include <string>

namespace
{
using nEditorWindowItems::Named;

// Zero-based index of the slot: 3 is the fourth rack button and the engine object named "FX
// Manager 04", so the two have to change together.
constexpr int kUnit = 3;
// These numbers go out as the status's program and are compared with the unit's program type in
// Load. kHall and kEMT are both shown by cVUD1FXControlUnit.
constexpr ULONG kHall = 3;
constexpr ULONG kEMT = 4;
constexpr ULONG kVocalShift = 14;
constexpr ULONG kPitchDoubler = 15;

// Gives null without a widget manager, and also when the widget registered for the dialog's side
// is not a cFormHolder, so the caller checks the result.
cFormHolder* RackHolder(cUserInterfaceDialog* dialog)
{
    cLegacyWidgetManager* const manager = cLegacyWidgetManager::Instance();
    return manager != nullptr
               ? qobject_cast<cFormHolder*>(manager->GetWidget(dialog->GetPosition(), cLegacyWidgetManager::FXForm))
               : nullptr;
}

using nWidgetPress::Press;

// The engine's value of an FX parameter of the fourth slot.
UWORD EngineValue(UWORD index)
{
    // The lock covers both the lookup and the read. It is taken afresh on each call, so a polling
    // caller does not hold it between two reads.
    cSyscallMessagesPollLocker pollLock;
    auto* const manager = dynamic_cast<cFXManagerNetObject*>(nVXBoxTest::FindLocal("FX Manager 04"));
    // A missing manager reads as 0, so a wait for a value such as 0x8010 simply goes on until it
    // times out.
    return manager != nullptr ? manager->GetStoredValue(UBYTE(index)) : 0;
}

// Polls because a touch on a panel need not have reached the engine when the touch returns.
bool EngineReaches(UWORD index, UWORD value)
{
    return WaitUntil([&] { return EngineValue(index) == value; });
}

// The order matters: the offline run first, then the host started and connected, then FindManager,
// and only then Load, which addresses its message with the connection and handle found there.
class cFXReverbPitchPanelsTest : public cOfflineLeftScreenTest
{
protected:
    // The host's connection and handle of the engine's manager, found over TCP.
    bool FindManager()
    {
        const std::string path = "127.0.0.1/FX Manager 04";
        mHost.Send("FIND " + path);
        const std::string found = "FOUND " + path + " ";
        if (!mHost.WaitForLineStartingWith(found))
        {
            return false;
        }
        for (const std::string& line : mHost.Lines())
        {
            // rfind with position 0 matches only at the start of the line.
            if (line.rfind(found, 0) == 0)
            {
                // Both numbers must parse, and a handle of 0xFFFF counts as not found.
                return sscanf(line.c_str() + found.size(), "%u %u", &mConnection, &mHandle) == 2 &&
                       mHandle != 0xFFFF;
            }
        }
        return false;
    }
    // The program with its defaults as a whole status, from the peer; then its panel, shown.
    template <class tPanel>
    tPanel* Load(cFXForm* form, ULONG program)
    {
        sFXManagerStatus status;
        status.mProgram = UWORD(program);
        // The message serves only as a buffer to serialise the status into; the bytes themselves
        // travel through the peer process.
        cJVNetMessage message(0);
        AppendFXManagerStatus(message, status);
        // The explicit length keeps zero bytes inside the status, and the hex form below keeps the
        // command on one line of text.
        const QByteArray bytes(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
        mHost.Send("SENDBYTES " + std::to_string(mConnection) + " " + std::to_string(mHandle) + " " +
                   std::to_string(cFXManagerNetObject::P_STATUS) + " " + bytes.toHex().toStdString());
        cFXUnit* const unit = cUIManagerHolder::Instance()->GetFXRack()->GetFXUnit(kUnit);
        // Holds the result of the last poll, so it comes back null when the slot's front panel is
        // of another type; callers assert on it.
        tPanel* panel = nullptr;
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(WaitUntil([&] {
            panel = qobject_cast<tPanel*>(form->GetFrontPanel(kUnit));
            // From one reverb program to another the same panel is already visible, so only the
            // program type shows that the new status has arrived.
            return unit->GetProgramType() == program && panel != nullptr && panel->isVisible();
        })) << mHost.Dump();
        EXPECT_TRUE(nVXBoxTest::WaitForLinks());
        return panel;
    }
    // The picture is saved before it is judged, so a failing one can still be looked at. More than
    // 8 colours rules out a blank panel.
    void Shot(cFormHolder* holder, const char* file)
    {
        const QImage shot = holder->grab().toImage();
        shot.save(EditorTestFolder() + "/" + file);
        EXPECT_GT(nImageContent::DistinctColours(shot), 8) << file;
    }

    cTestHostProcess mHost;
    unsigned mConnection = 0;
    unsigned mHandle = 0;
};

// One run and one connection serve all the panels; each Load replaces the previous program in the
// same slot.
TEST_F(cFXReverbPitchPanelsTest, TheReverbVocalShifterAndPitchDoublerPanelsWorkOnTheFXTab)
{
    cUserInterfaceDialog* left = nullptr;
    QQuickItem* screen = nullptr;
    RunOfflineToTheLeftScreen(left, screen);
    // A fatal failure inside the helper returns only from the helper, so the test has to stop here
    // before it uses the pointers.
    if (HasFatalFailure())
    {
        return;
    }
    cFormHolder* const holder = RackHolder(left);
    ASSERT_NE(holder, nullptr);
    auto* const form = qobject_cast<cFXForm*>(holder->GetForm());
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(Click(Named(screen, "tab2")));
    ASSERT_TRUE(WaitUntil([&] { return holder->isVisible(); }));
    // The slot is picked before any program is loaded, because Load waits for this slot's panel to
    // be visible.
    Press(form->GetUnitButton(kUnit));
    ASSERT_EQ(form->GetSelectedUnit(), kUnit);
    ASSERT_TRUE(mHost.Start(QStringLiteral(JVNET_TEST_HOST_PATH), {QStringLiteral("--connect"),
                                                                    QStringLiteral("127.0.0.1")}))
        << mHost.Dump();
    ASSERT_TRUE(mHost.WaitForLineStartingWith("CONNECTED")) << mHost.Dump();
    ASSERT_TRUE(FindManager()) << mHost.Dump();

    {
        SCOPED_TRACE("reverb");
        cVUD1FXControlUnit* const reverb = Load<cVUD1FXControlUnit>(form, kHall);
        ASSERT_NE(reverb, nullptr);
        Shot(holder, "fx-reverb.png");
        Press(reverb->GetExpertSwitch());
        ASSERT_TRUE(reverb->IsExpertMode());
        EXPECT_EQ(reverb->GetPageNameDisplay()->GetText(), QStringLiteral("Reflections"));
        EXPECT_FALSE(reverb->GetLabel(8)->isVisible());
        // The peer's "EMT" relabels the panel shown; nothing is rebuilt.
        EXPECT_EQ(Load<cVUD1FXControlUnit>(form, kEMT), reverb);
        // Load does not wait for the new labels, so the text is polled; the checks after it rely
        // on the relabelling being done.
        EXPECT_TRUE(
            WaitUntil([&] { return reverb->GetPageNameDisplay()->GetText() == QStringLiteral("Decay Delay"); }));
        EXPECT_TRUE(reverb->GetLabel(8)->isVisible());
        EXPECT_FALSE(reverb->GetControl(6)->isEnabled());
        // Expert mode outlasts the program change, so the page switch can be pressed straight
        // away.
        EXPECT_TRUE(reverb->IsExpertMode());
        Press(reverb->GetPageSwitch());
        EXPECT_EQ(reverb->GetPageNameDisplay()->GetText(), QStringLiteral("Echoes"));
        Shot(holder, "fx-reverb-emt-echoes.png");
        // An expert control of the page shown reaches the engine.
        cUserControl* const echo = reverb->GetControl(10);
        ASSERT_TRUE(echo->isVisible());
        const UWORD before = EngineValue(10);
        // Goes to the farther end, so the value must move by at least half the range: 0.7 goes to
        // 0, 0.2 goes to 1.
        echo->SetCurrentPos(echo->GetPosition() > 0.5f ? 0.0f : 1.0f);
        EXPECT_TRUE(WaitUntil([&] { return EngineValue(10) != before; }));
    }
    {
        SCOPED_TRACE("vocal shifter");
        cVocalShifterControlUnit* const shifter = Load<cVocalShifterControlUnit>(form, kVocalShift);
        ASSERT_NE(shifter, nullptr);
        Press(shifter->GetLinkSwitch());
        EXPECT_TRUE(EngineReaches(cVocalShifterControlUnit::LINK_PARAM, 0x8010));
        // Linking swaps the rotaries: the mirror one replaces the right one, and turning it writes
        // the left semitone parameter.
        EXPECT_TRUE(shifter->GetSemitoneRotary(cVocalShifterControlUnit::MIRROR)->isVisible());
        EXPECT_FALSE(shifter->GetSemitoneRotary(cVocalShifterControlUnit::RIGHT)->isVisible());
        Shot(holder, "fx-vocal-shifter-linked.png");
        shifter->GetSemitoneRotary(cVocalShifterControlUnit::MIRROR)->SetCurrentPos(1.0f);
        EXPECT_TRUE(EngineReaches(cVocalShifterControlUnit::LEFT_SEMI_PARAM, 0x80C0));
        // Pressed after the rotary has moved the semitones to 0x80C0, so their return to NO_SHIFT
        // can only come from this button.
        Press(shifter->GetFlattenButton(cVocalShifterControlUnit::MIRROR));
        EXPECT_TRUE(EngineReaches(cVocalShifterControlUnit::LEFT_SEMI_PARAM, cVocalShifterControlUnit::NO_SHIFT));
        EXPECT_TRUE(EngineReaches(cVocalShifterControlUnit::LEFT_CENT_PARAM, cVocalShifterControlUnit::NO_SHIFT));
        EXPECT_TRUE(EngineReaches(cVocalShifterControlUnit::LEFT_OCT_PARAM, cVocalShifterControlUnit::NO_SHIFT));
    }
    {
        SCOPED_TRACE("pitch doubler");
        cPitchDoublerControlUnit* const doubler = Load<cPitchDoublerControlUnit>(form, kPitchDoubler);
        ASSERT_NE(doubler, nullptr);
        // The left side. Its shade shows while modulation is off and goes when it is switched on,
        // while the right side's shade must stay.
        const cPitchDoublerControlUnit::sSide& side = doubler->GetSide(false);
        EXPECT_TRUE(side.mShade->isVisible());
        Shot(holder, "fx-pitch-doubler.png");
        Press(side.mModulation);
        EXPECT_TRUE(EngineReaches(cPitchDoublerControlUnit::LEFT_MOD_ON_PARAM, 0x8010));
        EXPECT_FALSE(side.mShade->isVisible());
        EXPECT_TRUE(doubler->GetSide(true).mShade->isVisible());
    }
    mHost.Send("QUIT");
}
} // namespace

int main(int argc, char** argv)
{
    // Gets the arguments before InitGoogleTest, which removes the flags it recognises from them.
    StartEditorTestProcess(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
