// The stereo beat delay's front panel on the FX rack form in a real X server beside the in-process
// engine: the taps, selectors and labels each of the four modes shows, clock-timed taps to the delay
// times and to the global tap tempo, the tempo shown and the notes it rules out greyed, the tap
// LEDs' threshold, the drivers' names and the panel drawn.
#include "Common/MeteringUtility.h"
#include "Common/TouchScreen/FXUnits/FXTapNoteWidget.h"
#include "Common/TouchScreen/FXUnits/StereoBeatDelayControlUnit.h"
#include "Common/TouchScreen/FXUnits/UserControlSwitch.h"
#include "QtGUIComponents/Widgets/BasicMeterWidget.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/MeterWidget.h"
#include "QtGUIComponents/Widgets/RotaryWidget.h"
#include "QtGUIComponents/Widgets/ValueWidget.h"
#include "StageBox/Core/AudioCoreDM.h"
#include "StageBox/Core/FXGlobalTapTempo.h"
#include "StageBox/Core/VXBox.h"
#include "tests/Support/ImageContent.h"
#include "tests/TouchScreen/Forms/FX/FXBeatDelayTransientMeterFeed.h"
#include "tests/TouchScreen/Forms/FX/FXPanelOnFormFixture.h"
#include "TouchScreen/Forms/FX/FXControlUnitTable.h"

#include <QSignalSpy>

#include <memory>

namespace
{
using cPanel = cStereoBeatDelayControlUnit;
using cBeatDelayPanelTest = nFXPanelTest::cPanelOnFormTest<cPanel, 22>;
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

// The names of the visible taps, selectors and labels, in enumeration order.
std::string Shown(const cPanel* panel)
{
    static const char* const taps[] = {"left", "linked", "right", "bpm", "gleft", "gright", "gbpm"};
    static const char* const notes[] = {"lfrac", "kfrac", "rfrac", "lnote", "knote", "rnote"};
    static const char* const labels[] = {"L", "R", "Ltap", "Rtap", "tap", "frac", "note"};
    std::string shown;
    for (int tap = 0; tap < cPanel::NUMBER_OF_TAPS; ++tap)
    {
        shown += panel->GetTap(cPanel::eTap(tap))->isVisible() ? std::string(taps[tap]) + " " : "";
    }
    for (int note = 0; note < cPanel::NUMBER_OF_NOTE_WIDGETS; ++note)
    {
        shown += panel->GetNoteWidget(cPanel::eNote(note))->isVisible() ? std::string(notes[note]) + " " : "";
    }
    shown += "|";
    for (int label = 0; label < cPanel::NUMBER_OF_LABELS; ++label)
    {
        shown += panel->GetLabel(cPanel::eLabel(label))->isVisible() ? std::string(" ") + labels[label] : "";
    }
    return shown;
}

TEST_F(cBeatDelayPanelTest, EachModeShowsItsTapsSelectorsAndLabels)
{
    EXPECT_EQ(mPanel->GetFXUnitType(), FX_UNIT_STEREO_TAP_DELAY);
    struct sCase
    {
        bool mBPM;
        bool mGlobal;
        bool mLink;
        bool mNotes;
        const char* mShown;
    };
    const char* const msLabels = "| Ltap Rtap";
    const std::string bpmLabels = "| L R tap frac note";
    const sCase cases[] = {
        {false, false, false, false, "left right "},
        {false, false, true, true, "left linked "},
        {false, true, false, false, "gleft gright "},
        {false, true, true, true, "gleft gright "},
        {true, false, false, false, "bpm lfrac rfrac "},
        {true, false, true, false, "bpm lfrac kfrac "},
        {true, false, false, true, "bpm lnote rnote "},
        {true, false, true, true, "bpm lnote knote "},
        {true, true, true, true, "gbpm lnote knote "},
        {true, true, false, false, "gbpm lfrac rfrac "},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mShown);
        ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::BPM_MS_MODE_PARAM, On(c.mBPM)));
        ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::GLOBAL_LOCK_PARAM, On(c.mGlobal)));
        ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::LINK_PARAM, On(c.mLink)));
        ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::NOTE_MODE_PARAM, On(c.mNotes)));
        const auto switchesFollow = [&]
        {
            return (mPanel->GetSwitch(cPanel::BPM_MS_SWITCH)->GetCurrentState() != 0) == c.mBPM &&
                   (mPanel->GetSwitch(cPanel::GLOBAL_LOCK_SWITCH)->GetCurrentState() != 0) == c.mGlobal &&
                   (mPanel->GetSwitch(cPanel::LINK_SWITCH)->GetCurrentState() != 0) == c.mLink &&
                   (mPanel->GetSwitch(cPanel::NOTE_MODE_SWITCH)->GetCurrentState() != 0) == c.mNotes;
        };
        EXPECT_TRUE(Until(switchesFollow));
        const std::string expected = std::string(c.mShown) + (c.mBPM ? bpmLabels : msLabels);
        EXPECT_TRUE(Until([&] { return Shown(mPanel) == expected; })) << "got " << Shown(mPanel);
        EXPECT_EQ(mPanel->GetSwitch(cPanel::NOTE_MODE_SWITCH)->isVisible(), c.mBPM);
        // Never hidden by a mode.
        for (int which = 0; which < cPanel::NUMBER_OF_SWITCHES; ++which)
        {
            if (which != cPanel::NOTE_MODE_SWITCH)
            {
                EXPECT_TRUE(mPanel->GetSwitch(cPanel::eSwitch(which))->isVisible()) << which;
            }
        }
        EXPECT_TRUE(mPanel->GetTapMeter(false)->isVisible() && mPanel->GetTapMeter(true)->isVisible());
        // Shown from the engine, nothing sent back.
        nHolderEngineBeside::Settle();
        EXPECT_EQ(EngineValue(cPanel::LINK_PARAM), On(c.mLink));
        EXPECT_EQ(EngineValue(cPanel::BPM_MS_MODE_PARAM), On(c.mBPM));
    }
    // A touch on the link switch changes the mode too, after the touch's event.
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::BPM_MS_MODE_PARAM, On(false)));
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::GLOBAL_LOCK_PARAM, On(false)));
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::LINK_PARAM, On(false)));
    ASSERT_TRUE(Until([&] { return Shown(mPanel) == std::string("left right ") + msLabels; }));
    Tap(mPanel->GetSwitch(cPanel::LINK_SWITCH));
    EXPECT_TRUE(EngineHolds(cPanel::LINK_PARAM, On(true)));
    EXPECT_TRUE(Until([&] { return Shown(mPanel) == std::string("left linked ") + msLabels; })) << Shown(mPanel);
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(cBeatDelayPanelTest, EveryModeChangeLetsAllTapsAndSelectorsGoOfTheExternalController)
{
    // A panel of a screen whose touches bind controls to the external controller.
    cControlData::cControlDataInternal record{nullptr, cControlData::TOUCH_TOGGLES_EXTERNAL_LINK, nTouchScreen::Left,
                                              nullptr, nullptr};
    cFormBase form{cControlData(&record), nullptr};
    std::unique_ptr<cFXControlUnitBase> made(
        nFXControlUnitTable::Create(FX_UNIT_STEREO_TAP_DELAY, "External", &form, nFXFormTest::Rack()->GetFXUnit(0)));
    auto* const panel = qobject_cast<cPanel*>(made.get());
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    struct sChange
    {
        UBYTE mParameter;
        cPanel::eSwitch mSwitch;
    };
    const sChange changes[] = {{cPanel::LINK_PARAM, cPanel::LINK_SWITCH},
                               {cPanel::GLOBAL_LOCK_PARAM, cPanel::GLOBAL_LOCK_SWITCH},
                               {cPanel::BPM_MS_MODE_PARAM, cPanel::BPM_MS_SWITCH},
                               {cPanel::NOTE_MODE_PARAM, cPanel::NOTE_MODE_SWITCH}};
    for (const sChange& change : changes)
    {
        SCOPED_TRACE(int(change.mParameter));
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (int tap = 0; tap < cPanel::NUMBER_OF_TAPS; ++tap)
        {
            spies.push_back(
                std::make_unique<QSignalSpy>(panel->GetTap(cPanel::eTap(tap)), &cUserControl::DisconnectionRequested));
        }
        for (int note = 0; note < cPanel::NUMBER_OF_NOTE_WIDGETS; ++note)
        {
            spies.push_back(std::make_unique<QSignalSpy>(panel->GetNoteWidget(cPanel::eNote(note)),
                                                         &cUserControl::DisconnectionRequested));
        }
        QSignalSpy scatter(panel->GetSwitch(cPanel::SCATTER_SWITCH), &cUserControl::DisconnectionRequested);
        const bool on = panel->GetSwitch(change.mSwitch)->GetCurrentState() == 0;
        ASSERT_NO_FATAL_FAILURE(SetEngineValue(change.mParameter, On(on)));
        // Visible or not, each lets go once, after the switch's change.
        EXPECT_TRUE(Until(
            [&]
            {
                for (const auto& spy : spies)
                {
                    if (spy->count() != 1)
                    {
                        return false;
                    }
                }
                return true;
            }));
        EXPECT_EQ(scatter.count(), 0);
    }
    made.reset();
    nHolderEngineBeside::Settle();
    TakeErrors();
}

TEST_F(cBeatDelayPanelTest, ClockTimedTapsPostIntervalsInRangeAndTheLongestForALittleTooLong)
{
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::LEFT_DELAY_PARAM, 1000));
    ASSERT_TRUE(EngineHolds(cPanel::LEFT_DELAY_PARAM, 1000));
    struct sPress
    {
        qint64 mAfter;
        UWORD mHeld;
    };
    // The first press only starts; 500 later sets 500; 3000 is within 1.2 x 2700, so 2700; 3300
    // posts nothing and the next, 600 later, sets 600; 3 ms posts nothing; 3240 is the last
    // interval that counts as the longest, 3241 the first that does not; 5 ms is the shortest.
    const sPress presses[] = {{0, 1000},    {500, 500}, {3000, 2700}, {3300, 2700}, {600, 600},  {3, 600},
                              {240000, 600}, {700, 700}, {3241, 700},  {3240, 2700}, {5, 5}};
    qint64 time = 1700000000000;
    for (const sPress& press : presses)
    {
        time += press.mAfter;
        mPanel->LeftTapPressed(long(time));
        EXPECT_TRUE(EngineHolds(cPanel::LEFT_DELAY_PARAM, press.mHeld))
            << press.mAfter << ": " << EngineValue(cPanel::LEFT_DELAY_PARAM);
        nHolderEngineBeside::Settle();
        EXPECT_EQ(EngineValue(cPanel::LEFT_DELAY_PARAM), press.mHeld) << press.mAfter;
    }
    EXPECT_TRUE(mPanel->HasPreviousPress(cPanel::LEFT_TAP));
    // Its external controller letting go makes the next press a first one again.
    emit mPanel->GetTap(cPanel::LEFT_TAP)->ConnectionChanged(true);
    EXPECT_TRUE(mPanel->HasPreviousPress(cPanel::LEFT_TAP));
    emit mPanel->GetTap(cPanel::LEFT_TAP)->ConnectionChanged(false);
    EXPECT_FALSE(mPanel->HasPreviousPress(cPanel::LEFT_TAP));
    mPanel->LeftTapPressed(long(time + 900));
    nHolderEngineBeside::Settle();
    EXPECT_EQ(EngineValue(cPanel::LEFT_DELAY_PARAM), 5) << "a first press again";

    // The right tap sets the right time, the linked and BPM taps the left one.
    mPanel->RightTapPressed(long(time));
    mPanel->RightTapPressed(long(time + 750));
    EXPECT_TRUE(EngineHolds(cPanel::RIGHT_DELAY_PARAM, 750));
    mPanel->LeftLinkedTapPressed(long(time));
    mPanel->LeftLinkedTapPressed(long(time + 820));
    EXPECT_TRUE(EngineHolds(cPanel::LEFT_DELAY_PARAM, 820));
    mPanel->BPMTapPressed(long(time));
    mPanel->BPMTapPressed(long(time + 600));
    EXPECT_TRUE(EngineHolds(cPanel::LEFT_DELAY_PARAM, 600));

    // The global taps set the global tap tempo in 5..2700 ms, not this unit's times.
    struct sGlobal
    {
        cPanel::eTap mTap;
        qint64 mInterval;
        UWORD mGlobal;
    };
    const sGlobal globals[] = {{cPanel::GLOBAL_LEFT_TAP, 430, 430},
                               {cPanel::GLOBAL_RIGHT_TAP, 640, 640},
                               {cPanel::GLOBAL_BPM_TAP, 3100, 2700},
                               {cPanel::GLOBAL_LEFT_TAP, 4, 2700}};
    const auto press = [&](cPanel::eTap tap, qint64 at)
    {
        if (tap == cPanel::GLOBAL_LEFT_TAP)
        {
            mPanel->GlobalLeftTapPressed(long(at));
        }
        else if (tap == cPanel::GLOBAL_RIGHT_TAP)
        {
            mPanel->GlobalRightTapPressed(long(at));
        }
        else
        {
            mPanel->GlobalBPMTapPressed(long(at));
        }
    };
    for (const sGlobal& g : globals)
    {
        press(g.mTap, time);
        press(g.mTap, time + g.mInterval);
        EXPECT_TRUE(WaitUntil([&] { return GlobalTapMs() == g.mGlobal; })) << g.mInterval << ": " << GlobalTapMs();
        time += 100000;
    }
    nHolderEngineBeside::Settle();
    EXPECT_EQ(EngineValue(cPanel::LEFT_DELAY_PARAM), 600);
    EXPECT_EQ(EngineValue(cPanel::RIGHT_DELAY_PARAM), 750);

    // A real click reports its press time: the first only starts a measurement, nothing dragged.
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::BPM_MS_MODE_PARAM, On(false)));
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::GLOBAL_LOCK_PARAM, On(false)));
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::LINK_PARAM, On(false)));
    cValueWidget* const right = mPanel->GetTap(cPanel::RIGHT_TAP);
    ASSERT_TRUE(Until([&] { return right->isVisible(); }));
    emit right->ConnectionChanged(false);
    Tap(right);
    EXPECT_TRUE(mPanel->HasPreviousPress(cPanel::RIGHT_TAP));
    nHolderEngineBeside::Settle();
    EXPECT_EQ(EngineValue(cPanel::RIGHT_DELAY_PARAM), 750);
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(cBeatDelayPanelTest, TheBPMTapShowsTheTempoAndGreysTheNotesItRulesOut)
{
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::BPM_MS_MODE_PARAM, On(true)));
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::GLOBAL_LOCK_PARAM, On(false)));
    cValueWidget* const bpm = mPanel->GetTap(cPanel::BPM_TAP);
    ASSERT_TRUE(Until([&] { return bpm->isVisible(); }));
    // A tap interval of 500 ms is 120 BPM, 2700 ms is 22 limited to 23.
    const qint64 time = 1700000000000;
    mPanel->BPMTapPressed(long(time));
    mPanel->BPMTapPressed(long(time + 500));
    EXPECT_TRUE(EngineHolds(cPanel::LEFT_DELAY_PARAM, 500));
    EXPECT_TRUE(Until([&] { return bpm->GetText().trimmed() == "120"; })) << bpm->GetText().toStdString();
    mPanel->BPMTapPressed(long(time + 500 + 2700));
    EXPECT_TRUE(EngineHolds(cPanel::LEFT_DELAY_PARAM, 2700));
    EXPECT_TRUE(Until([&] { return bpm->GetText().trimmed() == "23"; })) << bpm->GetText().toStdString();
    // The left tap in ms mode shows the same time in ms, once the engine's value has come back to it.
    EXPECT_TRUE(Until([&] { return mPanel->GetTap(cPanel::LEFT_TAP)->GetText().startsWith("2700"); }))
        << mPanel->GetTap(cPanel::LEFT_TAP)->GetText().toStdString();

    cFXTapNoteWidget* const left = mPanel->GetNoteWidget(cPanel::LEFT_NOTE_WIDGET);
    cFXTapNoteWidget* const linked = mPanel->GetNoteWidget(cPanel::LINKED_FRACTION);
    cFXTapNoteWidget* const right = mPanel->GetNoteWidget(cPanel::RIGHT_NOTE_WIDGET);
    struct sCase
    {
        UWORD mMs;
        UWORD mBPM;
        UBYTE mLeftHeld;
        bool mLeftGrey;
    };
    // The engine keeps a note at most at the longest the tempo allows, and that one is greyed: 400 ms
    // is 150 BPM, 500 ms 120 (longest 13), 2700 ms 22 limited to 23 (longest 7), 5 ms 12000.
    const sCase cases[] = {{400, 150, 13, false}, {500, 120, 13, true}, {2700, 23, 7, true}, {5, 12000, 13, false}};
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mMs);
        ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::LEFT_DELAY_PARAM, c.mMs));
        ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::LEFT_NOTE_PARAM, 0x8000 + 16 * 13));
        ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::RIGHT_NOTE_PARAM, 0x8000 + 16 * 2));
        EXPECT_TRUE(EngineHolds(cPanel::LEFT_NOTE_PARAM, UWORD(0x8000 + 16 * c.mLeftHeld)))
            << std::hex << EngineValue(cPanel::LEFT_NOTE_PARAM);
        EXPECT_TRUE(Until([&] { return left->GetBPM() == c.mBPM && right->GetBPM() == c.mBPM; })) << left->GetBPM();
        EXPECT_TRUE(Until([&] { return left->GetCurrentNote() == c.mLeftHeld && right->GetCurrentNote() == 2; }));
        EXPECT_TRUE(Until([&] { return left->IsUnavailable() == c.mLeftGrey; })) << int(left->GetCurrentNote());
        EXPECT_EQ(linked->IsUnavailable(), c.mLeftGrey);
        EXPECT_FALSE(right->IsUnavailable());
    }
    // A selector's note from the engine and back by a drag.
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::NOTE_MODE_PARAM, On(true)));
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::LEFT_NOTE_PARAM, 0x8000 + 16 * 3));
    ASSERT_TRUE(Until([&] { return left->isVisible() && left->GetCurrentNote() == 3; }));
    // The note sets run their drag the other way: 54 pixels down raise the position by 0.2, to a
    // longer note, and the engine takes a value inside that note's step.
    MousePress(left, QPoint(34, 20));
    MouseMove(left, QPoint(34, 20 + 54));
    MouseRelease(left, QPoint(34, 20 + 54));
    const int held = left->GetCurrentNote();
    EXPECT_GT(held, 3);
    EXPECT_TRUE(Until([&] {
        const int value = int(EngineValue(cPanel::LEFT_NOTE_PARAM)) - 0x8000;
        return value >= 16 * held && value < 16 * (held + 1);
    })) << std::hex << EngineValue(cPanel::LEFT_NOTE_PARAM);
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(cBeatDelayPanelTest, TapLEDsLightFromTheirThresholdAndDriversAreNamedPerSlot)
{
    const std::string unit = mPanel->GetUnitName();
    const auto prefixed = [](const std::string& name)
    { return std::string(cControlData::ApplyPrefix(nTouchScreen::Left, name.c_str()).Text()); };
    // -6 dB and above lights an LED; each side its own.
    struct sLevel
    {
        bool mRight;
        SWORD mLevel;
        bool mLit;
    };
    const sLevel levels[] = {{false, -1536, true}, {false, -1537, false}, {true, 0, true}, {true, -12288, false}};
    for (const sLevel& l : levels)
    {
        SCOPED_TRACE(l.mLevel);
        const std::string driver = prefixed(unit + (l.mRight ? " 1 Right Tap Meter" : " 1 Left Tap Meter"));
        ASSERT_NO_FATAL_FAILURE(nFXMeterFeed::SendLevel(driver, l.mLevel));
        cMeterWidget* const meter = mPanel->GetTapMeter(l.mRight);
        EXPECT_TRUE(Until([&] { return meter->GetMeterLevelProperty() == l.mLevel; }))
            << meter->GetMeterLevelProperty();
        EXPECT_TRUE(Until([&] { return (meter->GetBasicMeter()->GetLevelInPixels() > 0) == l.mLit; }))
            << meter->GetBasicMeter()->GetLevelInPixels();
    }
    EXPECT_EQ(cPanel::TAP_METER_STEP[0], -1536);

    std::vector<std::string> names;
    for (const int number : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 73, 74, 84, 156, 157, 228})
    {
        names.push_back(unit + " 1 ParamControl " + std::to_string(number));
    }
    for (const int number : {1, 2, 3})
    {
        names.push_back(unit + " 1 AltControl " + std::to_string(number));
    }
    names.push_back(unit + " Library Driver 1");
    for (const std::string& name : names)
    {
        cSyscallMessagesPollLocker pollLock;
        EXPECT_NE(nVXBoxTest::FindLocal(prefixed(name)), nullptr) << prefixed(name);
    }
    EXPECT_EQ(mPanel->GetRotary(cPanel::FEEDBACK_ROTARY)->geometry(), QRect(797, 263, 74, 74));
    EXPECT_EQ(mPanel->GetSwitch(cPanel::NOTE_MODE_SWITCH)->geometry(), QRect(529, 264, 62, 115));
    EXPECT_EQ(mPanel->GetTap(cPanel::GLOBAL_BPM_TAP)->geometry(), QRect(513, 111, 91, 74));
    EXPECT_EQ(mPanel->GetTapMeter(true)->geometry(), QRect(616, 137, 26, 26));
    EXPECT_EQ(mPanel->GetLabel(cPanel::LABEL_NOTE)->geometry(), QRect(550, 352, 16, 25));
    const QImage shot = mPanel->grab().toImage();
    EXPECT_GT(nImageContent::DistinctColours(shot), 8);
    const QRect rotary = mPanel->GetRotary(cPanel::INPUT_HPF_ROTARY)->geometry();
    EXPECT_NE(shot.pixelColor(rotary.center()), shot.pixelColor(rotary.topLeft() - QPoint(10, 10)));
    EXPECT_EQ(TakeErrors(), "");
}
} // namespace
