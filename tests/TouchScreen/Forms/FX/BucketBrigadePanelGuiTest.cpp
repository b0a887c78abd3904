// The bucket-brigade delay's front panel on the FX rack form in a real X server beside the
// in-process engine: the taps, selectors and labels each mode shows, clock-timed taps to the delay
// times and to the global tap tempo, controls to their FX manager parameters and back, the note
// selectors greyed by the tempo, the drivers' names and the panel drawn.
#include "Common/TouchScreen/FXUnits/BucketBrigadeControlUnit.h"
#include "Common/TouchScreen/FXUnits/FX4FigureValueWidget.h"
#include "Common/TouchScreen/FXUnits/FXGUIFontManager.h"
#include "Common/TouchScreen/FXUnits/FXTapNoteWidget.h"
#include "Common/TouchScreen/FXUnits/FXTapNoteWidgetImages.h"
#include "Common/TouchScreen/FXUnits/UserControlSwitch.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/MeterWidget.h"
#include "QtGUIComponents/Widgets/RotaryWidget.h"
#include "QtGUIComponents/Widgets/ValueWidgetBase.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "StageBox/Core/AudioCoreDM.h"
#include "StageBox/Core/FXGlobalTapTempo.h"
#include "StageBox/Core/VXBox.h"
#include "tests/Support/ImageContent.h"
#include "tests/TouchScreen/Forms/FX/FXPanelOnFormFixture.h"

#include <cmath>

namespace
{
using cPanel = cBucketBrigadeControlUnit;
using cBucketBrigadePanelTest = nFXPanelTest::cPanelOnFormTest<cPanel, 21>;
using nFXPanelTest::EngineHolds;
using nFXPanelTest::EngineValue;
using nFXPanelTest::SetEngineValue;

UWORD GlobalTapMs()
{
    cSyscallMessagesPollLocker pollLock;
    return nHolderEngineBeside::Engine()->GetBox()->GetAudioCore()->GetFXGlobalTapTempo()->GetGlobalMs();
}

UWORD On(bool on)
{
    return on ? 0x8010 : 0x8000;
}

// The names of the visible widgets among the taps and selectors, in enumeration order.
std::string Shown(const cPanel* panel)
{
    static const char* const taps[] = {"left", "linked", "right", "bpm", "gleft", "gright", "gbpm"};
    static const char* const notes[] = {"lfrac", "kfrac", "rfrac", "lnote", "knote", "rnote"};
    std::string shown;
    for (int tap = 0; tap < cPanel::NUMBER_OF_TAPS; ++tap)
    {
        shown += panel->GetTap(cPanel::eTap(tap))->isVisible() ? std::string(taps[tap]) + " " : "";
    }
    for (int note = 0; note < cPanel::NUMBER_OF_NOTE_WIDGETS; ++note)
    {
        shown += panel->GetNoteWidget(cPanel::eNote(note))->isVisible() ? std::string(notes[note]) + " " : "";
    }
    return shown;
}

TEST_F(cBucketBrigadePanelTest, EachModeShowsItsTapsSelectorsAndLabels)
{
    EXPECT_EQ(mPanel->GetFXUnitType(), FX_UNIT_BUCKET_BRIGADE);
    struct sCase
    {
        bool mBPM;
        bool mGlobal;
        bool mLink;
        bool mNotes;
        const char* mShown;
    };
    const sCase cases[] = {
        {false, false, false, false, "left right "},
        {false, false, true, true, "left linked "},
        {false, true, false, false, "gleft gright "},
        {false, true, true, false, "gleft gright "},
        {true, false, false, false, "bpm lfrac rfrac "},
        {true, false, true, false, "bpm lfrac kfrac "},
        {true, false, false, true, "bpm lnote rnote "},
        {true, true, true, true, "gbpm lnote knote "},
    };
    for (const sCase& c : cases)
    {
        ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::BPM_MS_MODE, On(c.mBPM)));
        ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::LOCK_GLOBAL, On(c.mGlobal)));
        ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::LINK, On(c.mLink)));
        ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::NOTE_MODE, On(c.mNotes)));
        const auto switchesFollow = [&]
        {
            return (mPanel->GetSwitch(cPanel::BPM_MS_SWITCH)->GetCurrentState() != 0) == c.mBPM &&
                   (mPanel->GetSwitch(cPanel::LOCK_GLOBAL_SWITCH)->GetCurrentState() != 0) == c.mGlobal &&
                   (mPanel->GetSwitch(cPanel::LINK_SWITCH)->GetCurrentState() != 0) == c.mLink &&
                   (mPanel->GetSwitch(cPanel::NOTE_MODE_SWITCH)->GetCurrentState() != 0) == c.mNotes;
        };
        EXPECT_TRUE(Until(switchesFollow)) << c.mShown;
        EXPECT_TRUE(Until([&] { return Shown(mPanel) == c.mShown; })) << c.mShown << " got " << Shown(mPanel);
        // The labels and the note-mode switch of the mode.
        for (const cPanel::eLabel label : {cPanel::LABEL_TAP, cPanel::LABEL_BPM, cPanel::LABEL_L, cPanel::LABEL_NOTE})
        {
            EXPECT_EQ(mPanel->GetLabel(label)->isVisible(), c.mBPM) << c.mShown << " label " << int(label);
        }
        for (const cPanel::eLabel label : {cPanel::LABEL_L_TAP, cPanel::LABEL_R_TAP, cPanel::LABEL_MS_RIGHT})
        {
            EXPECT_EQ(mPanel->GetLabel(label)->isVisible(), !c.mBPM) << c.mShown << " label " << int(label);
        }
        EXPECT_EQ(mPanel->GetSwitch(cPanel::NOTE_MODE_SWITCH)->isVisible(), c.mBPM) << c.mShown;
        // Lit from the engine, nothing sent back.
        nHolderEngineBeside::Settle();
        EXPECT_EQ(EngineValue(cPanel::LINK), On(c.mLink)) << c.mShown;
        EXPECT_EQ(EngineValue(cPanel::BPM_MS_MODE), On(c.mBPM)) << c.mShown;
    }
    // A touch on the link switch changes the mode too, after the touch's event.
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::BPM_MS_MODE, On(false)));
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::LOCK_GLOBAL, On(false)));
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::LINK, On(false)));
    ASSERT_TRUE(Until([&] { return Shown(mPanel) == "left right "; }));
    Tap(mPanel->GetSwitch(cPanel::LINK_SWITCH));
    EXPECT_TRUE(EngineHolds(cPanel::LINK, On(true)));
    EXPECT_TRUE(Until([&] { return Shown(mPanel) == "left linked "; })) << Shown(mPanel);
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(cBucketBrigadePanelTest, ClockTimedTapsPostIntervalsInRangeAndTheLongestForALittleTooLong)
{
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::LEFT_DELAY, 1000));
    ASSERT_TRUE(EngineHolds(cPanel::LEFT_DELAY, 1000));
    struct sPress
    {
        qint64 mAfter;
        UWORD mHeld;
    };
    // From a first press that only starts: 3000 ms is within 1.2 x 2700, so 2700; 3300 and 4 ms
    // post nothing; minutes of pause post nothing and the next press measures from the late one.
    const sPress presses[] = {{0, 1000}, {3000, 2700}, {500, 500}, {3300, 500}, {4, 500},
                              {240000, 500}, {640, 640}, {3240, 2700}, {5, 5}};
    qint64 time = 1700000000000;
    for (const sPress& press : presses)
    {
        time += press.mAfter;
        mPanel->LeftTapPressed(long(time));
        EXPECT_TRUE(EngineHolds(cPanel::LEFT_DELAY, press.mHeld)) << press.mAfter << ": " << EngineValue(0);
        nHolderEngineBeside::Settle();
        EXPECT_EQ(EngineValue(cPanel::LEFT_DELAY), press.mHeld) << press.mAfter;
    }
    EXPECT_TRUE(mPanel->HasPreviousPress(cPanel::LEFT_TAP));
    // Losing the external controller starts a new measurement.
    emit mPanel->GetTap(cPanel::LEFT_TAP)->ConnectionChanged(false);
    EXPECT_FALSE(mPanel->HasPreviousPress(cPanel::LEFT_TAP));
    emit mPanel->GetTap(cPanel::LEFT_TAP)->ConnectionChanged(true);
    EXPECT_FALSE(mPanel->HasPreviousPress(cPanel::LEFT_TAP));

    // The right tap sets the right time, the linked and BPM taps the left one.
    mPanel->RightTapPressed(long(time));
    mPanel->RightTapPressed(long(time + 750));
    EXPECT_TRUE(EngineHolds(cPanel::RIGHT_DELAY, 750));
    mPanel->LeftLinkedTapPressed(long(time));
    mPanel->LeftLinkedTapPressed(long(time + 820));
    EXPECT_TRUE(EngineHolds(cPanel::LEFT_DELAY, 820));
    mPanel->BPMTapPressed(long(time));
    mPanel->BPMTapPressed(long(time + 600));
    EXPECT_TRUE(EngineHolds(cPanel::LEFT_DELAY, 600));
    // The global taps set the global tap tempo, in 5..2700 ms.
    mPanel->GlobalLeftTapPressed(long(time));
    mPanel->GlobalLeftTapPressed(long(time + 430));
    EXPECT_TRUE(WaitUntil([] { return GlobalTapMs() == 430; })) << GlobalTapMs();
    mPanel->GlobalBPMTapPressed(long(time));
    mPanel->GlobalBPMTapPressed(long(time + 3100));
    EXPECT_TRUE(WaitUntil([] { return GlobalTapMs() == 2700; })) << GlobalTapMs();

    // A real click reports its press time: the first only starts a measurement.
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::BPM_MS_MODE, On(false)));
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::LOCK_GLOBAL, On(false)));
    cValueWidgetBase* const right = mPanel->GetTap(cPanel::RIGHT_TAP);
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::LINK, On(false)));
    ASSERT_TRUE(Until([&] { return right->isVisible(); }));
    emit right->ConnectionChanged(false);
    Tap(right);
    EXPECT_TRUE(mPanel->HasPreviousPress(cPanel::RIGHT_TAP));
    nHolderEngineBeside::Settle();
    EXPECT_EQ(EngineValue(cPanel::RIGHT_DELAY), 750) << "a touch never drags the time";
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(cBucketBrigadePanelTest, ControlsReachTheirParametersAndTheTapsShowTheTimes)
{
    // Rotaries and switches by touch or drag to the engine, and from the engine back.
    cRotaryWidget* const width = mPanel->GetRotary(cPanel::WIDTH_ROTARY);
    const UWORD before = EngineValue(cPanel::WIDTH);
    MousePress(width, width->rect().center());
    MouseMove(width, width->rect().center() + QPoint(0, -40));
    MouseRelease(width, width->rect().center() + QPoint(0, -40));
    EXPECT_TRUE(WaitUntil([&] { return EngineValue(cPanel::WIDTH) > before; })) << EngineValue(cPanel::WIDTH);
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::REGENERATION, 0x81B0));
    EXPECT_TRUE(Until([&] { return mPanel->GetRotary(cPanel::REGENERATION_ROTARY)->GetPosition() == 1.0f; }));
    struct sSwitch
    {
        cPanel::eSwitch mSwitch;
        UWORD mSlot;
        UWORD mEngine;
        UBYTE mState;
    };
    const sSwitch switches[] = {{cPanel::LEFT_EQ_SWITCH, cPanel::LEFT_EQ_MODE, 0x8020, 2},
                                {cPanel::RIGHT_EQ_SWITCH, cPanel::RIGHT_EQ_MODE, 0x8010, 1},
                                {cPanel::DISTORTION_SWITCH, cPanel::DISTORTION, 0x8010, 1}};
    for (const sSwitch& s : switches)
    {
        ASSERT_NO_FATAL_FAILURE(SetEngineValue(UBYTE(s.mSlot), s.mEngine));
        EXPECT_TRUE(Until([&] { return mPanel->GetSwitch(s.mSwitch)->GetCurrentState() == s.mState; }));
    }
    Tap(mPanel->GetSwitch(cPanel::LEFT_EQ_SWITCH));
    EXPECT_TRUE(EngineHolds(cPanel::LEFT_EQ_MODE, 0x8000)) << "the third state wraps to the first";
    Tap(mPanel->GetSwitch(cPanel::DISTORTION_SWITCH));
    EXPECT_TRUE(EngineHolds(cPanel::DISTORTION, 0x8000));

    // The tap screens show the times in their four cells; the linked one shows the left time.
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::LEFT_DELAY, 2345));
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::RIGHT_DELAY, 75));
    auto* const left = qobject_cast<cFX4FigureValueWidget*>(mPanel->GetTap(cPanel::LEFT_TAP));
    auto* const linked = qobject_cast<cFX4FigureValueWidget*>(mPanel->GetTap(cPanel::LEFT_LINKED_TAP));
    auto* const right = qobject_cast<cFX4FigureValueWidget*>(mPanel->GetTap(cPanel::RIGHT_TAP));
    auto* const globalRight = qobject_cast<cFX4FigureValueWidget*>(mPanel->GetTap(cPanel::GLOBAL_RIGHT_TAP));
    ASSERT_TRUE(left != nullptr && linked != nullptr && right != nullptr && globalRight != nullptr);
    EXPECT_TRUE(Until([&] { return left->GetCellText() == "2345"; })) << left->GetCellText().toStdString();
    EXPECT_TRUE(Until([&] { return right->GetCellText() == "0075"; })) << right->GetCellText().toStdString();
    EXPECT_EQ(linked->GetCellText(), "2345");
    EXPECT_EQ(globalRight->GetCellText(), "0075") << "the global taps show this delay's own times";
    // A longer text keeps its first four characters; a shorter one is traced and leaves the
    // figures as they were.
    left->TextChanged(QStringLiteral("12345"));
    EXPECT_EQ(left->GetCellText(), "1234");
    left->TextChanged(QStringLiteral("75"));
    EXPECT_EQ(left->GetCellText(), "1234");
    EXPECT_NE(TakeErrors().find("TextChanged: 75"), std::string::npos);
    // Four equal cells between margins of 6, their text at the right.
    EXPECT_EQ(left->GetCell(0)->geometry(), QRect(6, 0, 22, 66));
    EXPECT_EQ(left->GetCell(3)->geometry(), QRect(72, 0, 22, 66));

    // Note selectors: the engine's note shown, and a drag.
    cFXTapNoteWidget* const note = mPanel->GetNoteWidget(cPanel::LEFT_NOTE_WIDGET);
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::LEFT_NOTE, 0x8000 + 16 * 3));
    EXPECT_TRUE(Until([&] { return note->GetCurrentNote() == 3; }));
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::BPM_MS_MODE, On(true)));
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::NOTE_MODE, On(true)));
    ASSERT_TRUE(Until([&] { return note->isVisible(); }));
    // The note sets run their drag the other way: 54 pixels down raise the position by 0.2, to a
    // longer note, and the engine takes a value inside that note's step.
    MousePress(note, QPoint(34, 20));
    MouseMove(note, QPoint(34, 20 + 54));
    MouseRelease(note, QPoint(34, 20 + 54));
    const int held = note->GetCurrentNote();
    EXPECT_GT(held, 3);
    EXPECT_TRUE(Until([&] {
        const int value = int(EngineValue(cPanel::LEFT_NOTE)) - 0x8000;
        return value >= 16 * held && value < 16 * (held + 1);
    })) << std::hex << EngineValue(cPanel::LEFT_NOTE);
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(cBucketBrigadePanelTest, TheTempoOfTheLeftTimeGreysTheNotesItRulesOut)
{
    cFXTapNoteWidget* const notes[] = {mPanel->GetNoteWidget(cPanel::LEFT_NOTE_WIDGET),
                                       mPanel->GetNoteWidget(cPanel::LINKED_FRACTION),
                                       mPanel->GetNoteWidget(cPanel::RIGHT_NOTE_WIDGET)};
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::LEFT_NOTE, 0x8000 + 16 * 13));
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::RIGHT_NOTE, 0x8000 + 16 * 14));
    struct sCase
    {
        UWORD mMs;
        UWORD mBPM;
        bool mLeftGrey;
        bool mRightGrey;
    };
    // 500 ms is 120 BPM (longest note 13); 5 ms is 12000; 2700 ms is 22, limited to 23 (7).
    const sCase cases[] = {{500, 120, true, true}, {5, 12000, false, false}, {2700, 23, true, true},
                           {400, 150, false, false}};
    for (const sCase& c : cases)
    {
        ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::LEFT_DELAY, c.mMs));
        EXPECT_TRUE(Until([&] { return notes[0]->GetBPM() == c.mBPM && notes[2]->GetBPM() == c.mBPM; }))
            << c.mMs << ": " << notes[0]->GetBPM();
        EXPECT_TRUE(Until([&] { return notes[0]->IsUnavailable() == c.mLeftGrey; })) << c.mMs;
        EXPECT_EQ(notes[1]->IsUnavailable(), c.mLeftGrey) << c.mMs;
        EXPECT_EQ(notes[2]->IsUnavailable(), c.mRightGrey) << c.mMs;
    }
    // Greyed: the note's greyed picture, or the plain one under the overlay for the dotted whole.
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::LEFT_DELAY, 2700));
    ASSERT_TRUE(Until([&] { return notes[0]->IsUnavailable(); }));
    const QImage greyed = notes[0]->CurrentPicture();
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::LEFT_NOTE, 0x8000 + 16 * 2));
    EXPECT_TRUE(Until([&] { return !notes[0]->IsUnavailable(); })) << "a short note is available again";
    EXPECT_NE(notes[0]->CurrentPicture(), greyed);
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(cBucketBrigadePanelTest, DriversAreNamedPerSlotAndThePanelIsDrawn)
{
    const std::string unit = mPanel->GetUnitName();
    std::vector<std::string> names;
    for (const int number : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 73, 74, 87, 159, 160, 231})
    {
        names.push_back(unit + " 1 ParamControl " + std::to_string(number));
    }
    for (const int number : {1, 2, 3})
    {
        names.push_back(unit + " 1 AltControl " + std::to_string(number));
    }
    names.push_back(unit + " 1 Left Tap Meter");
    names.push_back(unit + " 1 Right Tap Meter");
    names.push_back(unit + " Library Driver 1");
    for (const std::string& name : names)
    {
        const sScreenObjectName prefixed = cControlData::ApplyPrefix(nTouchScreen::Left, name.c_str());
        cSyscallMessagesPollLocker pollLock;
        EXPECT_NE(nVXBoxTest::FindLocal(prefixed.Text()), nullptr) << prefixed.Text();
    }
    EXPECT_EQ(mPanel->GetRotary(cPanel::REGENERATION_ROTARY)->geometry(), QRect(785, 231, 70, 70));
    EXPECT_EQ(mPanel->GetSwitch(cPanel::LEFT_EQ_SWITCH)->geometry(), QRect(892, 248, 51, 80));
    EXPECT_EQ(mPanel->GetTap(cPanel::BPM_TAP)->geometry(), QRect(500, 176, 100, 66));
    EXPECT_EQ(mPanel->GetTapMeter(true)->geometry(), QRect(649, 95, 24, 24));
    EXPECT_EQ(mPanel->GetLabel(cPanel::LABEL_NOTE)->geometry(), QRect(572, 344, 10, 20));
    const QImage shot = mPanel->grab().toImage();
    EXPECT_GT(nImageContent::DistinctColours(shot), 12);
    // The left tap's screen is drawn at its place.
    const QRect tap = mPanel->GetTap(cPanel::LEFT_TAP)->geometry();
    EXPECT_NE(shot.pixelColor(tap.center()), shot.pixelColor(tap.topLeft() - QPoint(20, 20)));
}
} // namespace
