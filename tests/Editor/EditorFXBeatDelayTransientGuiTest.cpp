// The stereo beat delay's and the transient controller's panels in the editor's window in a real X
// server, reached as a user reaches them: an offline run, the left screen's FX tab, the fourth unit
// picked on the rack's row, and a second process on 127.0.0.1 (the JVNet test host, connected over
// TCP 51321) loading the program into the engine's "FX Manager 04" and then setting its switches
// over the same connection. The panels follow the peer's values, and their controls reach the
// engine's parameters and the console's "FX Global Tap Tempo".
#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "Common/TouchScreen/FXUnits/FXTapNoteWidget.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/FXUnits/StereoBeatDelayControlUnit.h"
#include "Common/TouchScreen/FXUnits/TransientControllerControlUnit.h"
#include "Common/TouchScreen/FXUnits/UserControlSwitch.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/RotaryWidget.h"
#include "QtGUIComponents/Widgets/ValueWidget.h"
#include "StageBox/Core/FXGlobalTapTempo.h"
#include "StageBox/Core/FXManagerNetObject.h"
#include "StageBox/Core/FXManagerStatus.h"
#include "TouchScreen/Core/LegacyWidgetManager.h"
#include "TouchScreen/Forms/FX/FXForm.h"
#include "TouchScreen/Forms/FX/FXUnitButton.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/FXPanelPeerFixture.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/OfflineLeftScreenFixture.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"
#include "tests/Support/TestHostProcess.h"

#include <gtest/gtest.h>

#include <QImage>

namespace
{
using namespace nFXPanelPeer;

UWORD GlobalTapMs()
{
    cSyscallMessagesPollLocker pollLock;
    auto* const tempo = dynamic_cast<cFXGlobalTapTempo*>(nVXBoxTest::FindLocal("FX Global Tap Tempo"));
    return tempo != nullptr ? tempo->GetGlobalMs() : 0;
}

class cFXBeatDelayTransientTest : public cFXPanelPeerTest
{
};

TEST_F(cFXBeatDelayTransientTest, TheBeatDelayFollowsThePeersModesAndTapsTheGlobalTempo)
{
    ASSERT_NO_FATAL_FAILURE(ReachTheRack());
    using cPanel = cStereoBeatDelayControlUnit;
    cPanel* const panel = Load<cPanel>(22);
    ASSERT_NE(panel, nullptr);
    const QImage shot = mHolder->grab().toImage();
    shot.save(EditorTestFolder() + "/fx-beat-delay.png");
    EXPECT_GT(nImageContent::DistinctColours(shot), 8);

    // ms mode, unlinked, local: a real press arms the left tap; two presses 500 ms apart set 500.
    Send(cPanel::BPM_MS_MODE_PARAM, On(false));
    Send(cPanel::GLOBAL_LOCK_PARAM, On(false));
    Send(cPanel::LINK_PARAM, On(false));
    cValueWidget* const left = panel->GetTap(cPanel::LEFT_TAP);
    ASSERT_TRUE(WaitEvents([&] { return left->isVisible() && panel->GetTap(cPanel::RIGHT_TAP)->isVisible(); }));
    Press(left);
    EXPECT_TRUE(panel->HasPreviousPress(cPanel::LEFT_TAP));
    const qint64 time = 1700000000000;
    panel->LeftTapPressed(long(time));
    panel->LeftTapPressed(long(time + 500));
    EXPECT_TRUE(WaitUntil([] { return EngineValue(cPanel::LEFT_DELAY_PARAM) == 500; }))
        << EngineValue(cPanel::LEFT_DELAY_PARAM);

    // The peer links the sides: the linked tap takes the right-hand place.
    Send(cPanel::LINK_PARAM, On(true));
    EXPECT_TRUE(WaitEvents([&] { return panel->GetTap(cPanel::LEFT_LINKED_TAP)->isVisible(); }));
    EXPECT_FALSE(panel->GetTap(cPanel::RIGHT_TAP)->isVisible());

    // Locked to the global tempo: the global taps feed "FX Global Tap Tempo", not this unit.
    Send(cPanel::GLOBAL_LOCK_PARAM, On(true));
    ASSERT_TRUE(WaitEvents([&] { return panel->GetTap(cPanel::GLOBAL_LEFT_TAP)->isVisible(); }));
    EXPECT_FALSE(left->isVisible());
    panel->GlobalLeftTapPressed(long(time));
    panel->GlobalLeftTapPressed(long(time + 430));
    EXPECT_TRUE(WaitUntil([] { return GlobalTapMs() == 430; })) << GlobalTapMs();
    panel->GlobalRightTapPressed(long(time));
    panel->GlobalRightTapPressed(long(time + 3000));
    EXPECT_TRUE(WaitUntil([] { return GlobalTapMs() == 2700; })) << GlobalTapMs();
    // The engine moves a locked unit to the global time on its next update.
    EXPECT_TRUE(WaitUntil([] { return EngineValue(cPanel::LEFT_DELAY_PARAM) == 2700; }))
        << EngineValue(cPanel::LEFT_DELAY_PARAM);

    // BPM mode with notes: the BPM tap shows the tempo of the left time.
    Send(cPanel::GLOBAL_LOCK_PARAM, On(false));
    Send(cPanel::LEFT_DELAY_PARAM, 500);
    Send(cPanel::BPM_MS_MODE_PARAM, On(true));
    Send(cPanel::NOTE_MODE_PARAM, On(true));
    cValueWidget* const bpm = panel->GetTap(cPanel::BPM_TAP);
    EXPECT_TRUE(WaitEvents([&] { return bpm->isVisible() && bpm->GetText().trimmed() == "120"; }))
        << bpm->GetText().toStdString();
    // The note mode comes after the BPM mode, which alone shows the tempo.
    EXPECT_TRUE(WaitEvents([&] {
        return panel->GetNoteWidget(cPanel::LEFT_NOTE_WIDGET)->isVisible() &&
               panel->GetNoteWidget(cPanel::LINKED_NOTE_WIDGET)->isVisible() &&
               !panel->GetNoteWidget(cPanel::LEFT_FRACTION)->isVisible();
    }));
}

TEST_F(cFXBeatDelayTransientTest, TheTransientControllerFollowsThePeersLinkAndInSwitches)
{
    ASSERT_NO_FATAL_FAILURE(ReachTheRack());
    using cPanel = cTransientControllerControlUnit;
    cPanel* const panel = Load<cPanel>(20);
    ASSERT_NE(panel, nullptr);
    const QImage shot = mHolder->grab().toImage();
    shot.save(EditorTestFolder() + "/fx-transient.png");
    EXPECT_GT(nImageContent::DistinctColours(shot), 8);

    Send(cPanel::STEREO_LINK_PARAM, On(false));
    Send(cPanel::IN_L_PARAM, On(true));
    Send(cPanel::IN_R_PARAM, On(false));
    EXPECT_TRUE(WaitEvents(
        [&]
        {
            return panel->GetInSwitch(cPanel::RIGHT_ROW)->isVisible() &&
                   panel->GetFade(cPanel::LOWER_RIGHT_FADE)->isVisible() &&
                   !panel->GetFade(cPanel::UPPER_FADE)->isVisible();
        }));
    // Linked by the peer: the linked row in the lower place, no longer shaded by the right In.
    Send(cPanel::STEREO_LINK_PARAM, On(true));
    EXPECT_TRUE(WaitEvents(
        [&]
        {
            return panel->GetInSwitch(cPanel::LINKED_ROW)->isVisible() &&
                   !panel->GetInSwitch(cPanel::RIGHT_ROW)->isVisible() &&
                   !panel->GetFade(cPanel::LOWER_RIGHT_FADE)->isVisible() &&
                   !panel->GetFade(cPanel::LOWER_LINKED_FADE)->isVisible();
        }));
    // The left In off shades both rows.
    Send(cPanel::IN_L_PARAM, On(false));
    EXPECT_TRUE(WaitEvents(
        [&]
        {
            return panel->GetFade(cPanel::UPPER_FADE)->isVisible() &&
                   panel->GetFade(cPanel::LOWER_LINKED_FADE)->isVisible();
        }));
    // A drag on the linked attack raises the left attack.
    // The pot shows the bottom both before it has its range and value and once it has 32528: a
    // value above first, so that its return to the bottom is known to be the engine's 32528, which
    // the drag must start from.
    cRotaryWidget* const attack = panel->GetPot(cPanel::LINKED_ROW, cPanel::ATTACK_POT);
    Send(cPanel::ATTACK_GAIN_L_PARAM, 32768);
    ASSERT_TRUE(WaitEvents([&] { return attack->GetPosition() > 0.0f; }));
    Send(cPanel::ATTACK_GAIN_L_PARAM, 32528);
    ASSERT_TRUE(WaitEvents([&] { return attack->GetPosition() == 0.0f; }));
    const QPoint centre = attack->rect().center();
    Press(attack, centre, centre + QPoint(0, -40));
    EXPECT_TRUE(WaitUntil([] { return EngineValue(cPanel::ATTACK_GAIN_L_PARAM) > 32528; }))
        << EngineValue(cPanel::ATTACK_GAIN_L_PARAM);
    EXPECT_TRUE(WaitEvents(
        [&] { return panel->GetPot(cPanel::UPPER_ROW, cPanel::ATTACK_POT)->GetPosition() == attack->GetPosition(); }));
}
} // namespace

int main(int argc, char** argv)
{
    StartEditorTestProcess(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
