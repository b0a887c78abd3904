// The vocal shifter's front panel on the FX rack form in a real X server beside the in-process
// engine: the flatten buttons returning one side to no shift, the link showing the mirrors, which
// follow the left controls on the GUI thread whichever thread moved them, move them, and let an
// external controller go; the octave switches drawn inverted, the link switch not.
#include "Common/TouchScreen/FXUnits/VocalShifterControlUnit.h"
#include "Common/TouchScreen/FXUnits/UserControlSwitch.h"
#include "QtGUIComponents/Widgets/RotaryValueWidget.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/UserControlDriverWrapper.h"
#include "tests/Common/TouchScreen/FXUnits/ReverbPitchPanelFixture.h"
#include "tests/Support/ImageContent.h"

#include <QThread>

#include <array>
#include <utility>

namespace
{
using cPanel = cVocalShifterControlUnit;
using nReverbPitchTest::EngineHolds;
using nReverbPitchTest::EngineValue;
using nReverbPitchTest::SetEngineValue;

constexpr ULONG kVocalShift = 14;
const QColor kGrey(110, 110, 114);
const QColor kBlue(40, 110, 230);

using cVocalShifterPanelTest = nReverbPitchTest::cPanelTest<cPanel, kVocalShift>;
using cVocalShifterLinkedPanelTest =
    nReverbPitchTest::cPanelTest<cPanel, kVocalShift, int(cControlData::TOUCH_TOGGLES_EXTERNAL_LINK)>;

QColor Drawn(QWidget* widget)
{
    const QImage shot = widget->grab().toImage();
    return shot.pixelColor(3, 3);
}

// The widgets that show on the right half: the right controls or the mirrors.
bool RightHalfShows(const cPanel* panel, cPanel::eSide side)
{
    return panel->GetSemitoneRotary(side)->isVisible() && panel->GetCentsRotary(side)->isVisible() &&
           panel->GetOctaveSwitch(side)->isVisible() && panel->GetFlattenButton(side)->isVisible();
}

bool RightHalfHidden(const cPanel* panel, cPanel::eSide side)
{
    return !panel->GetSemitoneRotary(side)->isVisible() && !panel->GetCentsRotary(side)->isVisible() &&
           !panel->GetOctaveSwitch(side)->isVisible() && !panel->GetFlattenButton(side)->isVisible();
}

TEST_F(cVocalShifterPanelTest, ItsEightParametersAreBoundWithTheirControllerTypesAndNothingElse)
{
    EXPECT_STREQ(mPanel->metaObject()->className(), "cVocalShifterControlUnit");
    EXPECT_EQ(mPanel->GetHelpTag(), QStringLiteral("FXVocalShifter"));
    const cUserControl::eContinuousControllerType types[] = {cUserControl::DELTA,  cUserControl::LINEAR,
                                                              cUserControl::LINEAR, cUserControl::DELTA,
                                                              cUserControl::LINEAR, cUserControl::LINEAR,
                                                              cUserControl::LINEAR, cUserControl::LINEAR};
    for (int param = 0; param < 18; ++param)
    {
        EXPECT_EQ(nVXBoxTest::IsRegistered(Param(param)), param <= cPanel::LINK_PARAM) << param;
        if (param <= cPanel::LINK_PARAM)
        {
            EXPECT_EQ(mPanel->GetDriver(param)->GetControllerType(), types[param]) << param;
        }
    }
    // Created hidden: the mirrors.
    EXPECT_TRUE(RightHalfHidden(mPanel, cPanel::MIRROR));
    EXPECT_TRUE(RightHalfShows(mPanel, cPanel::RIGHT));
    EXPECT_EQ(mPanel->GetSemitoneRotary(cPanel::MIRROR)->geometry(), QRect(488, 96, 66, 66));
    EXPECT_EQ(mPanel->GetFlattenButton(cPanel::MIRROR)->geometry(), QRect(660, 203, 51, 37));
    EXPECT_EQ(mPanel->GetLinkSwitch()->geometry(), QRect(369, 38, 51, 37));
    // Not taken from touches while touches do not bind the external controller.
    EXPECT_FALSE(mPanel->GetSemitoneRotary(cPanel::MIRROR)->IsMouseControlSuspended());
    const QImage shot = mPanel->grab().toImage();
    shot.save(QDir::tempPath() + "/vocal-shifter-panel.png");
    EXPECT_GT(nImageContent::DistinctColours(shot), 6);
}

TEST_F(cVocalShifterPanelTest, TheOctaveSwitchesAreDrawnInvertedAndTheLinkSwitchIsNot)
{
    // No shift is the octave switch's upper state, drawn unlit; an octave down lights it.
    for (const cPanel::eSide side : {cPanel::LEFT, cPanel::RIGHT})
    {
        const UBYTE param = side == cPanel::LEFT ? cPanel::LEFT_OCT_PARAM : cPanel::RIGHT_OCT_PARAM;
        cUserControlSwitch* const octave = mPanel->GetOctaveSwitch(side);
        ASSERT_NO_FATAL_FAILURE(SetEngineValue(param, 0x8000));
        ASSERT_TRUE(Until([&] { return octave->GetCurrentState() == 1; }));
        EXPECT_EQ(Drawn(octave), kGrey) << side;
        ASSERT_NO_FATAL_FAILURE(SetEngineValue(param, 0x7FF0));
        ASSERT_TRUE(Until([&] { return octave->GetCurrentState() == 0; }));
        EXPECT_EQ(Drawn(octave), kBlue) << side;
    }
    cUserControlSwitch* const link = mPanel->GetLinkSwitch();
    EXPECT_EQ(link->GetCurrentState(), 0);
    EXPECT_EQ(Drawn(link), kGrey);
    Tap(link);
    EXPECT_TRUE(EngineHolds(cPanel::LINK_PARAM, 0x8010));
    EXPECT_EQ(Drawn(link), kBlue);
    EXPECT_EQ(TakeErrors().find("cSwitchImages::Paint"), std::string::npos);
}

TEST_F(cVocalShifterPanelTest, AFlattenPressReturnsItsSideToNoShiftAndLeavesTheOtherSide)
{
    struct sCase
    {
        cPanel::eSide mButton;
        UBYTE mFlattened[3];
        UBYTE mKept[3];
    };
    const sCase cases[] = {
        {cPanel::LEFT, {cPanel::LEFT_CENT_PARAM, cPanel::LEFT_SEMI_PARAM, cPanel::LEFT_OCT_PARAM},
         {cPanel::RIGHT_CENT_PARAM, cPanel::RIGHT_SEMI_PARAM, cPanel::RIGHT_OCT_PARAM}},
        {cPanel::RIGHT, {cPanel::RIGHT_CENT_PARAM, cPanel::RIGHT_SEMI_PARAM, cPanel::RIGHT_OCT_PARAM},
         {cPanel::LEFT_CENT_PARAM, cPanel::LEFT_SEMI_PARAM, cPanel::LEFT_OCT_PARAM}},
    };
    const UWORD shifted[3] = {0x8040, 0x80A0, 0x7FF0};
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mButton);
        const auto octavesShow = [&](UBYTE state) {
            return Until([&] {
                return mPanel->GetOctaveSwitch(cPanel::LEFT)->GetCurrentState() == state &&
                       mPanel->GetOctaveSwitch(cPanel::RIGHT)->GetCurrentState() == state;
            });
        };
        // The program loads its octaves already shifted: they are put back first, so that they show
        // the case's own shift only once its reports are in.
        ASSERT_NO_FATAL_FAILURE(SetEngineValue(c.mFlattened[2], cPanel::NO_SHIFT));
        ASSERT_NO_FATAL_FAILURE(SetEngineValue(c.mKept[2], cPanel::NO_SHIFT));
        ASSERT_TRUE(octavesShow(1));
        for (int k = 0; k < 3; ++k)
        {
            ASSERT_NO_FATAL_FAILURE(SetEngineValue(c.mFlattened[k], shifted[k]));
            ASSERT_NO_FATAL_FAILURE(SetEngineValue(c.mKept[k], shifted[k]));
        }
        for (int k = 0; k < 3; ++k)
        {
            ASSERT_TRUE(EngineHolds(c.mKept[k], shifted[k])) << k << " holds " << std::hex << EngineValue(c.mKept[k]);
        }
        // The engine reports in the order of the sets, and the other side's octave was set last:
        // once both octaves show the shift, no report of the case's sets is left to cross the
        // flatten's no-shift and put its side back.
        ASSERT_TRUE(octavesShow(0));
        Tap(mPanel->GetFlattenButton(c.mButton));
        for (int k = 0; k < 3; ++k)
        {
            EXPECT_TRUE(EngineHolds(c.mFlattened[k], cPanel::NO_SHIFT)) << int(c.mFlattened[k]);
        }
        EXPECT_TRUE(Until([&] { return mPanel->GetOctaveSwitch(c.mButton)->GetCurrentState() == 1; }));
        EXPECT_TRUE(Until([&] { return mPanel->GetSemitoneRotary(c.mButton)->GetPosition() == 0.5f; }));
        // The cents rotary too shows the flattened value before the next case sets the engine: a
        // delta control still catching up then would send its stale place back as a move.
        EXPECT_TRUE(Until([&] { return mPanel->GetCentsRotary(c.mButton)->GetPosition() == 0.5f; }))
            << mPanel->GetCentsRotary(c.mButton)->GetPosition();
        nHolderEngineBeside::Settle();
        for (int k = 0; k < 3; ++k)
        {
            EXPECT_EQ(EngineValue(c.mKept[k]), shifted[k]) << int(c.mKept[k]);
        }
    }
}

// The press flattens; the release sends nothing, so a value a peer sets while the button is held
// stays. Sent at the release too, the second no-shift would overwrite it.
TEST_F(cVocalShifterPanelTest, AFlattenButtonFlattensOnItsPressAndItsReleaseLeavesAPeersLaterValue)
{
    const std::pair<cPanel::eSide, std::array<UBYTE, 3>> sides[] = {
        {cPanel::LEFT, {cPanel::LEFT_CENT_PARAM, cPanel::LEFT_SEMI_PARAM, cPanel::LEFT_OCT_PARAM}},
        {cPanel::RIGHT, {cPanel::RIGHT_CENT_PARAM, cPanel::RIGHT_SEMI_PARAM, cPanel::RIGHT_OCT_PARAM}},
    };
    const UWORD peers[3] = {0x8040, 0x80A0, 0x7FF0};
    for (const auto& entry : sides)
    {
        const cPanel::eSide side = entry.first;
        const std::array<UBYTE, 3>& params = entry.second;
        SCOPED_TRACE(side);
        cSwitchWidget* const flatten = mPanel->GetFlattenButton(side);
        MousePress(flatten, flatten->rect().center());
        for (const UBYTE param : params)
        {
            ASSERT_TRUE(EngineHolds(param, cPanel::NO_SHIFT)) << int(param);
        }
        nHolderEngineBeside::Settle();
        for (int k = 0; k < 3; ++k)
        {
            ASSERT_NO_FATAL_FAILURE(SetEngineValue(params[k], peers[k]));
            ASSERT_TRUE(EngineHolds(params[k], peers[k])) << int(params[k]);
        }
        ASSERT_TRUE(Until([&] { return mPanel->GetOctaveSwitch(side)->GetCurrentState() == 0; }));
        MouseRelease(flatten, flatten->rect().center());
        nHolderEngineBeside::Settle();
        RunEvents();
        nHolderEngineBeside::Settle();
        for (int k = 0; k < 3; ++k)
        {
            EXPECT_EQ(EngineValue(params[k]), peers[k]) << int(params[k]);
        }
    }
}

TEST_F(cVocalShifterPanelTest, LinkedTheMirrorsShowFollowTheLeftAndMoveItAndUnlinkedTheRightComesBack)
{
    cRotaryValueWidget* const leftSemi = mPanel->GetSemitoneRotary(cPanel::LEFT);
    cRotaryValueWidget* const mirrorSemi = mPanel->GetSemitoneRotary(cPanel::MIRROR);
    cRotaryValueWidget* const rightSemi = mPanel->GetSemitoneRotary(cPanel::RIGHT);
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::RIGHT_SEMI_PARAM, 0x80C0));
    ASSERT_TRUE(Until([&] { return rightSemi->GetPosition() == 1.0f; }));
    // Linked from the engine: the link's driver moves the switch on the syscall thread, the right
    // half changes on the GUI thread.
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::LINK_PARAM, 0x8010));
    ASSERT_TRUE(
        Until([&] { return RightHalfShows(mPanel, cPanel::MIRROR) && RightHalfHidden(mPanel, cPanel::RIGHT); }));
    EXPECT_EQ(mirrorSemi->thread(), QThread::currentThread());

    // Turning the mirror turns the left and its parameter.
    mirrorSemi->SetCurrentPos(0.75f);
    EXPECT_EQ(leftSemi->GetPosition(), 0.75f);
    EXPECT_TRUE(EngineHolds(cPanel::LEFT_SEMI_PARAM, UWORD(0x7F40 + int(0x180 * 0.75 + 0.5))));
    EXPECT_EQ(EngineValue(cPanel::RIGHT_SEMI_PARAM), 0x80C0);
    // The mirror's octave switch and the left's follow each other.
    const UWORD octave = EngineValue(cPanel::LEFT_OCT_PARAM);
    Tap(mPanel->GetOctaveSwitch(cPanel::MIRROR));
    EXPECT_EQ(mPanel->GetOctaveSwitch(cPanel::LEFT)->GetCurrentState(),
              mPanel->GetOctaveSwitch(cPanel::MIRROR)->GetCurrentState());
    EXPECT_TRUE(Until([&] { return EngineValue(cPanel::LEFT_OCT_PARAM) != octave; }));
    // The mirror's flatten button flattens the left side.
    Tap(mPanel->GetFlattenButton(cPanel::MIRROR));
    EXPECT_TRUE(EngineHolds(cPanel::LEFT_SEMI_PARAM, cPanel::NO_SHIFT));
    EXPECT_TRUE(EngineHolds(cPanel::LEFT_CENT_PARAM, cPanel::NO_SHIFT));
    EXPECT_TRUE(EngineHolds(cPanel::LEFT_OCT_PARAM, cPanel::NO_SHIFT));
    EXPECT_TRUE(Until([&] { return mirrorSemi->GetPosition() == 0.5f && leftSemi->GetPosition() == 0.5f; }));
    // The engine's value of the left reaches the mirror, and the mirror's text is the left's.
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::LEFT_SEMI_PARAM, 0x7F40));
    EXPECT_TRUE(Until([&] { return leftSemi->GetPosition() == 0.0f && mirrorSemi->GetPosition() == 0.0f; }));
    EXPECT_TRUE(Until([&] {
        return !leftSemi->GetTextDisplay()->GetText().isEmpty() &&
               mirrorSemi->GetTextDisplay()->GetText() == leftSemi->GetTextDisplay()->GetText();
    }));

    // Unlinked by a touch: the right controls again, with their own values.
    Tap(mPanel->GetLinkSwitch());
    EXPECT_TRUE(EngineHolds(cPanel::LINK_PARAM, 0x8000));
    EXPECT_TRUE(RightHalfShows(mPanel, cPanel::RIGHT));
    EXPECT_TRUE(RightHalfHidden(mPanel, cPanel::MIRROR));
    EXPECT_EQ(rightSemi->GetPosition(), 1.0f);
    EXPECT_EQ(EngineValue(cPanel::RIGHT_SEMI_PARAM), 0x80C0);
}

TEST_F(cVocalShifterPanelTest, QuickEngineValuesLeaveTheLeftAndItsMirrorOnTheLastAndSendNoStaleOneBack)
{
    Tap(mPanel->GetLinkSwitch());
    ASSERT_TRUE(EngineHolds(cPanel::LINK_PARAM, 0x8010));
    cRotaryValueWidget* const leftSemi = mPanel->GetSemitoneRotary(cPanel::LEFT);
    cRotaryValueWidget* const mirrorSemi = mPanel->GetSemitoneRotary(cPanel::MIRROR);
    cUserControlSwitch* const leftOctave = mPanel->GetOctaveSwitch(cPanel::LEFT);
    cUserControlSwitch* const mirrorOctave = mPanel->GetOctaveSwitch(cPanel::MIRROR);
    // Values in a row, each moving the left on the syscall thread before the GUI thread sees the
    // one before: the mirror's queued follows must not carry an older value back.
    for (int round = 0; round < 5; ++round)
    {
        SCOPED_TRACE(round);
        const UWORD values[] = {0x7F60, 0x8020, 0x80A0, UWORD(0x7F80 + 16 * round)};
        for (const UWORD value : values)
        {
            ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::LEFT_SEMI_PARAM, value));
        }
        ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::LEFT_OCT_PARAM, 0x7FF0));
        ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::LEFT_OCT_PARAM, 0x8000));
        const float last = float(values[3] - 0x7F40) / float(0x180);
        ASSERT_TRUE(Until([&] {
            return leftSemi->GetPosition() == last && mirrorSemi->GetPosition() == last &&
                   leftOctave->GetCurrentState() == 1 && mirrorOctave->GetCurrentState() == 1;
        }));
        for (int settle = 0; settle < 5; ++settle)
        {
            nHolderEngineBeside::Settle();
            QThread::msleep(20);
        }
        EXPECT_EQ(EngineValue(cPanel::LEFT_SEMI_PARAM), values[3]);
        EXPECT_EQ(EngineValue(cPanel::LEFT_OCT_PARAM), 0x8000);
        EXPECT_EQ(leftSemi->GetPosition(), last);
        EXPECT_EQ(mirrorSemi->GetPosition(), last);
    }
}

TEST_F(cVocalShifterLinkedPanelTest, LinkingLetsTheRightRotariesGoAndTheMirrorsTouchesBindTheirLeftControls)
{
    cRotaryValueWidget* const mirrorSemi = mPanel->GetSemitoneRotary(cPanel::MIRROR);
    EXPECT_TRUE(mirrorSemi->IsMouseControlSuspended());
    EXPECT_TRUE(mPanel->GetCentsRotary(cPanel::MIRROR)->IsMouseControlSuspended());
    QSignalSpy rightSemi(mPanel->GetSemitoneRotary(cPanel::RIGHT), &cUserControl::DisconnectionRequested);
    QSignalSpy rightCents(mPanel->GetCentsRotary(cPanel::RIGHT), &cUserControl::DisconnectionRequested);
    QSignalSpy rightOctave(mPanel->GetOctaveSwitch(cPanel::RIGHT), &cUserControl::DisconnectionRequested);
    Tap(mPanel->GetLinkSwitch());
    ASSERT_TRUE(RightHalfShows(mPanel, cPanel::MIRROR));
    EXPECT_EQ(rightSemi.count(), 1);
    EXPECT_EQ(rightCents.count(), 1);
    EXPECT_EQ(rightOctave.count(), 0);
    // A mirror's toggle is its left control's.
    QSignalSpy leftToggle(mPanel->GetSemitoneRotary(cPanel::LEFT), &cUserControl::ToggleConnection);
    mirrorSemi->PublicToggleConnection();
    EXPECT_EQ(leftToggle.count(), 1);
    // The left's binding shows on its mirror.
    emit mPanel->GetCentsRotary(cPanel::LEFT)->ConnectionChanged(true);
    EXPECT_TRUE(mPanel->GetCentsRotary(cPanel::MIRROR)->IsControlConnected());
    emit mPanel->GetCentsRotary(cPanel::LEFT)->ConnectionChanged(false);
    EXPECT_FALSE(mPanel->GetCentsRotary(cPanel::MIRROR)->IsControlConnected());
    // Nothing of the program is fixed, so every bound control may be taken.
    EXPECT_FALSE(Suspended(mPanel->GetSemitoneRotary(cPanel::LEFT)));
    EXPECT_FALSE(Suspended(mPanel->GetLinkSwitch()));
}
} // namespace
