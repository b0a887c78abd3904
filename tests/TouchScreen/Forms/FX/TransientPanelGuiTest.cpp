// The transient controller's front panel on the FX rack form in a real X server beside the
// in-process engine: the lower row following the stereo link, the fades following the In
// switches, the linked row editing the left channel, the LEDs' thresholds, the drivers' names and
// the panel drawn.
#include "Common/TouchScreen/FXUnits/TransientControllerControlUnit.h"
#include "Common/TouchScreen/FXUnits/UserControlSwitch.h"
#include "QtGUIComponents/Widgets/BasicMeterWidget.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/MeterLEDWidgets.h"
#include "QtGUIComponents/Widgets/MeterWidget.h"
#include "QtGUIComponents/Widgets/RotaryWidget.h"
#include "tests/Support/ImageContent.h"
#include "tests/TouchScreen/Forms/FX/FXBeatDelayTransientMeterFeed.h"
#include "tests/TouchScreen/Forms/FX/FXPanelOnFormFixture.h"
#include "TouchScreen/Forms/FX/FXControlUnitTable.h"

#include <QSignalSpy>

#include <memory>

namespace
{
using cPanel = cTransientControllerControlUnit;
using cTransientPanelTest = nFXPanelTest::cPanelOnFormTest<cPanel, 20>;
using nFXPanelTest::EngineHolds;
using nFXPanelTest::EngineValue;
using nFXPanelTest::SetEngineValue;

// A switch parameter is 0x8000 when off and one step of 16 higher, 0x8010, when on.
UWORD On(bool on)
{
    return on ? 0x8010 : 0x8000;
}

// Tells whether a row's pots and both its switches are all visible. A mix counts as not shown and
// also fails the test, and since State is polled, a row caught half changed even once is enough
// for that.
bool RowShown(const cPanel* panel, cPanel::eRow row)
{
    bool all = true;
    bool none = true;
    for (int pot = 0; pot < cPanel::NUMBER_OF_POTS; ++pot)
    {
        const bool visible = panel->GetPot(row, cPanel::ePot(pot))->isVisible();
        all = all && visible;
        none = none && !visible;
    }
    for (const QWidget* const widget : {static_cast<const QWidget*>(panel->GetTranContSwitch(row)),
                                        static_cast<const QWidget*>(panel->GetInSwitch(row))})
    {
        all = all && widget->isVisible();
        none = none && !widget->isVisible();
    }
    EXPECT_TRUE(all || none) << "row " << int(row) << " half shown";
    return all;
}

// Which lower row shows and which fades shade, as "linked|right upper? right? linked?".
std::string State(const cPanel* panel)
{
    // The parts come in a fixed order, so one string compare covers both rows and all three fades.
    // Both lower rows at once would read "linkedright" and neither would leave the row out, and no
    // expected state matches either.
    std::string state = RowShown(panel, cPanel::LINKED_ROW) ? "linked" : "";
    state += RowShown(panel, cPanel::RIGHT_ROW) ? "right" : "";
    state += panel->GetFade(cPanel::UPPER_FADE)->isVisible() ? " U" : "";
    state += panel->GetFade(cPanel::LOWER_RIGHT_FADE)->isVisible() ? " R" : "";
    state += panel->GetFade(cPanel::LOWER_LINKED_FADE)->isVisible() ? " K" : "";
    return state;
}

// Runs through the switch settings as an engine peer would set them, then does the same by touch.
// The touches start from the state the last case leaves, so the order of the cases matters.
TEST_F(cTransientPanelTest, TheLowerRowFollowsTheLinkAndTheFadesTheInSwitches)
{
    EXPECT_EQ(mPanel->GetFXUnitType(), FX_UNIT_TRANSIENT);
    EXPECT_EQ(mPanel->GetHelpTag(), "FXTransientController");
    EXPECT_TRUE(RowShown(mPanel, cPanel::UPPER_ROW));
    struct sCase
    {
        bool mLink;
        bool mLeftIn;
        bool mRightIn;
        const char* mState;
    };
    // With the link on the right In no longer shades anything, and the left In shades both rows.
    const sCase cases[] = {
        {false, true, true, "right"},      {false, true, false, "right R"},   {false, false, false, "right U R"},
        {false, false, true, "right U"},   {true, true, false, "linked"},     {true, false, false, "linked U K"},
        {true, false, true, "linked U K"}, {true, true, true, "linked"},      {false, true, false, "right R"},
    };
    // The last case repeats the second. It takes the panel back from linked to unlinked and leaves
    // the left channel in and the right out, which is what the touches below start from.
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mState);
        // Each value as a peer sets it, the panel's switches moved from the message thread.
        ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::IN_L_PARAM, On(c.mLeftIn)));
        ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::IN_R_PARAM, On(c.mRightIn)));
        // The link is set after both In values, so the row that appears must take up In states
        // that arrived while it may have been hidden.
        ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::STEREO_LINK_PARAM, On(c.mLink)));
        ASSERT_TRUE(EngineHolds(cPanel::STEREO_LINK_PARAM, On(c.mLink)));
        ASSERT_TRUE(EngineHolds(cPanel::IN_R_PARAM, On(c.mRightIn)));
        EXPECT_TRUE(Until(
            [&]
            {
                // Compares the switches as on or off, each with its own parameter. The right In is
                // expected to keep following the engine while the link hides its row.
                return (mPanel->GetLinkSwitch()->GetCurrentState() != 0) == c.mLink &&
                       (mPanel->GetInSwitch(cPanel::UPPER_ROW)->GetCurrentState() != 0) == c.mLeftIn &&
                       (mPanel->GetInSwitch(cPanel::RIGHT_ROW)->GetCurrentState() != 0) == c.mRightIn;
            }));
        // Needs a wait of its own: a switch can already report its new state while the slots that
        // show rows and fades have yet to run.
        EXPECT_TRUE(Until([&] { return State(mPanel) == c.mState; })) << "got " << State(mPanel);
        EXPECT_TRUE(RowShown(mPanel, cPanel::UPPER_ROW));
        // Both left In switches show the left In.
        EXPECT_EQ(mPanel->GetInSwitch(cPanel::LINKED_ROW)->GetCurrentState() != 0, c.mLeftIn);
        // The link swaps pots and switches only; the meters stay visible in every case.
        for (int number = 1; number <= cPanel::NUMBER_OF_METERS; ++number)
        {
            EXPECT_TRUE(mPanel->GetMeter(number)->isVisible()) << number;
        }
        // After settling, an echo from the panel would have arrived and could have changed what
        // the engine holds.
        nHolderEngineBeside::Settle();
        EXPECT_EQ(EngineValue(cPanel::STEREO_LINK_PARAM), On(c.mLink));
        EXPECT_EQ(EngineValue(cPanel::IN_R_PARAM), On(c.mRightIn));
    }
    // A touch on the link switch, and on the linked row's In.
    ASSERT_TRUE(Until([&] { return State(mPanel) == "right R"; }));
    // The left channel is in here, so linking drops the right channel's fade and shows none in its
    // place.
    Tap(mPanel->GetLinkSwitch());
    EXPECT_TRUE(EngineHolds(cPanel::STEREO_LINK_PARAM, On(true)));
    EXPECT_TRUE(Until([&] { return State(mPanel) == "linked"; })) << State(mPanel);
    // The linked row's In writes the left parameter, so the upper fade and the linked row's fade
    // come on together.
    Tap(mPanel->GetInSwitch(cPanel::LINKED_ROW));
    EXPECT_TRUE(EngineHolds(cPanel::IN_L_PARAM, On(false)));
    EXPECT_TRUE(Until([&] { return State(mPanel) == "linked U K"; })) << State(mPanel);
    // A fade lets touches through to the row under it.
    cUserControlSwitch* const upperIn = mPanel->GetInSwitch(cPanel::UPPER_ROW);
    // Without this overlap the tap below would miss the fade and prove nothing about touches
    // passing through it.
    ASSERT_TRUE(mPanel->GetFade(cPanel::UPPER_FADE)->geometry().contains(upperIn->geometry()));
    Tap(upperIn);
    EXPECT_TRUE(EngineHolds(cPanel::IN_L_PARAM, On(true)));
    EXPECT_TRUE(Until([&] { return State(mPanel) == "linked"; })) << State(mPanel);
    EXPECT_EQ(TakeErrors(), "");
}

// With the link on, the lower row is a second set of controls for the left channel, while the
// right channel's pots are hidden but still follow the engine. The two attacks are set to opposite
// ends so that a mix-up shows.
TEST_F(cTransientPanelTest, TheLinkedRowEditsTheLeftChannelAndTheRightKeepsItsValues)
{
    // The attack gain runs 240 steps either side of 0x8000: 32528 is position 0 and 33008, set
    // below for the right channel, is position 1.
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::ATTACK_GAIN_L_PARAM, 32528));
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::ATTACK_GAIN_R_PARAM, 33008));
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::STEREO_LINK_PARAM, On(true)));
    cRotaryWidget* const upper = mPanel->GetPot(cPanel::UPPER_ROW, cPanel::ATTACK_POT);
    cRotaryWidget* const linked = mPanel->GetPot(cPanel::LINKED_ROW, cPanel::ATTACK_POT);
    cRotaryWidget* const right = mPanel->GetPot(cPanel::RIGHT_ROW, cPanel::ATTACK_POT);
    ASSERT_TRUE(Until([&] { return linked->isVisible() && !right->isVisible(); }));
    EXPECT_EQ(linked->geometry(), right->geometry()) << "the lower rows share their places";
    // The right pot is hidden at this point and must have taken its value all the same.
    EXPECT_TRUE(Until([&] { return linked->GetPosition() == 0.0f && right->GetPosition() == 1.0f; }))
        << linked->GetPosition() << " " << right->GetPosition();
    // A drag up on the linked attack raises the left attack; the upper pot follows.
    MousePress(linked, linked->rect().center());
    // Qt's y grows downwards, so -40 is a drag up. The left attack stands at its minimum, so any
    // movement that arrives raises it.
    MouseMove(linked, linked->rect().center() + QPoint(0, -40));
    MouseRelease(linked, linked->rect().center() + QPoint(0, -40));
    EXPECT_TRUE(WaitUntil([&] { return EngineValue(cPanel::ATTACK_GAIN_L_PARAM) > 32528; }))
        << EngineValue(cPanel::ATTACK_GAIN_L_PARAM);
    // Both pots stood at 0 before the drag, so being equal is not enough; they must also have left
    // 0.
    EXPECT_TRUE(Until([&] { return upper->GetPosition() == linked->GetPosition() && upper->GetPosition() > 0.0f; }))
        << upper->GetPosition() << " " << linked->GetPosition();
    // Settling first gives a stray write to the right channel the time to show.
    nHolderEngineBeside::Settle();
    EXPECT_EQ(EngineValue(cPanel::ATTACK_GAIN_R_PARAM), 33008) << "the right channel keeps its value, hidden";
    // Back unlinked, the right row shows it again.
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::STEREO_LINK_PARAM, On(false)));
    EXPECT_TRUE(Until([&] { return right->isVisible() && !linked->isVisible() && right->GetPosition() == 1.0f; }));
    // Each row's pots and switches reach their own parameters.
    struct sParameter
    {
        cPanel::eRow mRow;
        cPanel::ePot mPot;
        UBYTE mParameter;
        UWORD mValue;
    };
    // The linked row's sustain is paired with a left parameter. Sustain has the wider range: 33152
    // is 384 steps above 0x8000, against 240 for the gains.
    const sParameter parameters[] = {{cPanel::UPPER_ROW, cPanel::PRE_GAIN_POT, cPanel::PRE_GAIN_L_PARAM, 33008},
                                     {cPanel::RIGHT_ROW, cPanel::SUSTAIN_POT, cPanel::SUSTAIN_GAIN_R_PARAM, 33152},
                                     {cPanel::RIGHT_ROW, cPanel::OUTPUT_GAIN_POT, cPanel::POST_GAIN_R_PARAM, 33008},
                                     {cPanel::LINKED_ROW, cPanel::SUSTAIN_POT, cPanel::SUSTAIN_GAIN_L_PARAM, 33152}};
    for (const sParameter& p : parameters)
    {
        // The link is off by now, so the last entry also shows that a linked pot follows its
        // parameter while hidden.
        ASSERT_NO_FATAL_FAILURE(SetEngineValue(p.mParameter, p.mValue));
        // The parameter is cast to int because a UBYTE would be printed as a character.
        EXPECT_TRUE(Until([&] { return mPanel->GetPot(p.mRow, p.mPot)->GetPosition() == 1.0f; })) << int(p.mParameter);
    }
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::TRAN_CONT_R_PARAM, On(true)));
    EXPECT_TRUE(Until([&] { return mPanel->GetTranContSwitch(cPanel::RIGHT_ROW)->GetCurrentState() == 1; }));
    // The right channel's switch has just gone on; the left one must not have moved with it.
    EXPECT_EQ(mPanel->GetTranContSwitch(cPanel::UPPER_ROW)->GetCurrentState(), 0);
    Tap(mPanel->GetTranContSwitch(cPanel::UPPER_ROW));
    EXPECT_TRUE(EngineHolds(cPanel::TRAN_CONT_L_PARAM, On(true)));
    EXPECT_EQ(TakeErrors(), "");
}

// Pots of the row that the link hides must ask to be disconnected, once each, while the pots of
// the other rows and all the switches stay silent. Both directions of the link are tried.
TEST_F(cTransientPanelTest, TheLinkLetsTheHiddenRowsPotsGoOfTheExternalControllerButNotItsSwitches)
{
    // A panel of a screen whose touches bind controls to the external controller.
    cControlData::cControlDataInternal record{nullptr, cControlData::TOUCH_TOGGLES_EXTERNAL_LINK, nTouchScreen::Left,
                                              nullptr, nullptr};
    // Declared after the record and before the panel, so on an early return the panel is destroyed
    // first, then its parent form, then the record.
    cFormBase form{cControlData(&record), nullptr};
    std::unique_ptr<cFXControlUnitBase> made(
        nFXControlUnitTable::Create(FX_UNIT_TRANSIENT, "External", &form, nFXFormTest::Rack()->GetFXUnit(0)));
    auto* const panel = qobject_cast<cPanel*>(made.get());
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    // Starting from unlinked makes the first case a real change; setting the link to the state it
    // already has would hide no row.
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::STEREO_LINK_PARAM, On(false)));
    ASSERT_TRUE(Until([&] { return panel->GetLinkSwitch()->GetCurrentState() == 0; }));
    struct sCase
    {
        bool mLink;
        cPanel::eRow mDropped;
    };
    const sCase cases[] = {{true, cPanel::RIGHT_ROW}, {false, cPanel::LINKED_ROW}};
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mLink);
        // The spies are made anew for each case, so the counts start at zero. They are held by
        // pointer because a QSignalSpy cannot be copied into a vector.
        std::vector<std::unique_ptr<QSignalSpy>> pots[cPanel::NUMBER_OF_ROWS];
        std::vector<std::unique_ptr<QSignalSpy>> switches;
        for (int row = 0; row < cPanel::NUMBER_OF_ROWS; ++row)
        {
            for (int pot = 0; pot < cPanel::NUMBER_OF_POTS; ++pot)
            {
                pots[row].push_back(std::make_unique<QSignalSpy>(panel->GetPot(cPanel::eRow(row), cPanel::ePot(pot)),
                                                                 &cUserControl::DisconnectionRequested));
            }
            switches.push_back(std::make_unique<QSignalSpy>(panel->GetInSwitch(cPanel::eRow(row)),
                                                            &cUserControl::DisconnectionRequested));
            switches.push_back(std::make_unique<QSignalSpy>(panel->GetTranContSwitch(cPanel::eRow(row)),
                                                            &cUserControl::DisconnectionRequested));
        }
        ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::STEREO_LINK_PARAM, On(c.mLink)));
        // The switch's state is read at once, its slots run after, on the GUI thread.
        ASSERT_TRUE(Until([&] { return pots[c.mDropped][size_t(cPanel::OUTPUT_GAIN_POT)]->count() > 0; }));
        // The form of this panel is never shown, so isVisible would be false for everything;
        // isVisibleTo asks whether the switch would show if the panel did.
        EXPECT_FALSE(panel->GetInSwitch(c.mDropped)->isVisibleTo(panel));
        // 3 minus one lower row gives the other, which needs the enum values of the two to add up
        // to 3.
        EXPECT_TRUE(panel->GetInSwitch(cPanel::eRow(3 - c.mDropped))->isVisibleTo(panel));
        // Only one pot of the dropped row was waited for. The rest are read at once, which relies
        // on the whole row's signals going out in the same pass.
        for (int row = 0; row < cPanel::NUMBER_OF_ROWS; ++row)
        {
            for (int pot = 0; pot < cPanel::NUMBER_OF_POTS; ++pot)
            {
                // Exactly one: a second request from the same pot would fail as well.
                EXPECT_EQ(pots[row][size_t(pot)]->count(), row == c.mDropped ? 1 : 0) << row << " " << pot;
            }
        }
        for (const auto& spy : switches)
        {
            EXPECT_EQ(spy->count(), 0);
        }
    }
    // The panel goes before the settling, so that messages from its removal are dealt with here,
    // and TakeErrors then empties the error list for whatever runs next.
    made.reset();
    nHolderEngineBeside::Settle();
    TakeErrors();
}

// Levels are in steps of 256 to the dB: -768 is -3 dB and -7680 is -30 dB. They are sent straight
// to each meter's driver by name, so the names have to be right for the first part to work at all.
TEST_F(cTransientPanelTest, LEDsLightFromTheirThresholdsAndDriversAreNamedPerSlot)
{
    const std::string unit = mPanel->GetUnitName();
    // The name object lives only until the end of the statement, so its text is copied into a
    // string before it goes.
    const auto prefixed = [](const std::string& name)
    { return std::string(cControlData::ApplyPrefix(nTouchScreen::Left, name.c_str()).Text()); };
    const auto meterDriver = [&](int number) { return prefixed(unit + " 1 Output Meter " + std::to_string(number)); };
    // The red LEDs light from -3 dB.
    struct sRed
    {
        int mMeter;
        SWORD mLevel;
        bool mLit;
    };
    // -768 and -769 are one step apart around the threshold, the first lit and the second not.
    const sRed reds[] = {{1, -768, true}, {1, -769, false}, {2, 0, true}, {5, -12288, false}, {6, -768, true}};
    for (const sRed& r : reds)
    {
        SCOPED_TRACE(std::to_string(r.mMeter) + " at " + std::to_string(r.mLevel));
        ASSERT_NO_FATAL_FAILURE(nFXMeterFeed::SendLevel(meterDriver(r.mMeter), r.mLevel));
        auto* const meter = qobject_cast<cMeterWidget*>(mPanel->GetMeter(r.mMeter));
        ASSERT_NE(meter, nullptr);
        // The level is awaited before the light, as an LED that should stay dark would pass before
        // its message had even arrived.
        EXPECT_TRUE(Until([&] { return meter->GetMeterLevelProperty() == r.mLevel; }));
        EXPECT_TRUE(Until([&] { return (meter->GetBasicMeter()->GetLevelInPixels() > 0) == r.mLit; }));
    }
    // The multi-colour LEDs: off, then green from -30 dB, yellow from -15, orange from -10; rising
    // levels, which the LEDs' attack follows at once.
    struct sMulti
    {
        SWORD mLevel;
        int mImage;
    };
    // Each threshold is tried one step below and exactly on it: -3841 is still image 1, and -3840
    // is image 2.
    const sMulti multis[] = {{-7681, 0}, {-7680, 1}, {-3841, 1}, {-3840, 2}, {-2561, 2}, {-2560, 3}, {0, 3}};
    for (const int number : {3, 8})
    {
        // Meters 3 and 8 are of another class than the red ones; the cast gives null if the
        // numbering changes.
        auto* const led = qobject_cast<cMultiLEDWidget*>(mPanel->GetMeter(number));
        ASSERT_NE(led, nullptr) << number;
        for (const sMulti& m : multis)
        {
            ASSERT_NO_FATAL_FAILURE(nFXMeterFeed::SendLevel(meterDriver(number), m.mLevel));
            EXPECT_TRUE(Until([&] { return led->GetImageIndex() == m.mImage; }))
                << number << " at " << m.mLevel << ": " << led->GetImageIndex();
        }
    }
    // A message shorter than a level changes nothing.
    auto* const first = qobject_cast<cMeterWidget*>(mPanel->GetMeter(1));
    // The meter is put at 0 first so that the -12288 in the short message would be seen if it were
    // taken.
    ASSERT_NO_FATAL_FAILURE(nFXMeterFeed::SendLevel(meterDriver(1), 0));
    ASSERT_TRUE(Until([&] { return first->GetMeterLevelProperty() == 0; }));
    ASSERT_NO_FATAL_FAILURE(nFXMeterFeed::SendLevel(meterDriver(1), -12288, true));
    // The errors are gathered over the polls, as the text may turn up in any of them. This also
    // uses up the expected message, so the check for no errors at the end still holds.
    std::string errors;
    EXPECT_TRUE(Until(
        [&]
        {
            errors += TakeErrors();
            return errors.find("Short message") != std::string::npos;
        }))
        << errors;
    // Lets an update that was wrongly queued reach the widget before its level is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(first->GetMeterLevelProperty(), 0);
    // Meter numbers start at 1, and a number outside the range gives null.
    EXPECT_EQ(mPanel->GetMeter(0), nullptr);
    EXPECT_EQ(mPanel->GetMeter(9), nullptr);

    std::vector<std::string> names;
    for (int number = 1; number <= 13; ++number)
    {
        names.push_back(unit + " 1 ParamControl " + std::to_string(number));
    }
    // The linked row has drivers of its own, named after the left channel's first six with a
    // suffix. Number 7 must have none, which is checked below.
    for (int number = 1; number <= 6; ++number)
    {
        names.push_back(unit + " 1 ParamControl " + std::to_string(number) + " Linked");
    }
    for (int number = 1; number <= cPanel::NUMBER_OF_METERS; ++number)
    {
        names.push_back(unit + " 1 Output Meter " + std::to_string(number));
    }
    // The library driver's name has no slot number in front, unlike the others.
    names.push_back(unit + " Library Driver 1");
    for (const std::string& name : names)
    {
        cSyscallMessagesPollLocker pollLock;
        EXPECT_NE(nVXBoxTest::FindLocal(prefixed(name)), nullptr) << prefixed(name);
    }
    {
        cSyscallMessagesPollLocker pollLock;
        EXPECT_EQ(nVXBoxTest::FindLocal(prefixed(unit + " 1 ParamControl 7 Linked")), nullptr);
    }
    EXPECT_EQ(mPanel->GetPot(cPanel::UPPER_ROW, cPanel::SUSTAIN_POT)->geometry(), QRect(669, 64, 90, 90));
    EXPECT_EQ(mPanel->GetPot(cPanel::RIGHT_ROW, cPanel::PRE_GAIN_POT)->geometry(), QRect(430, 248, 70, 70));
    EXPECT_EQ(mPanel->GetTranContSwitch(cPanel::LINKED_ROW)->geometry(), QRect(935, 242, 111, 80));
    EXPECT_EQ(mPanel->GetLinkSwitch()->geometry(), QRect(124, 277, 64, 64));
    EXPECT_EQ(mPanel->GetMeter(4)->geometry(), QRect(383, 268, 23, 23));
    EXPECT_EQ(mPanel->GetMeter(5)->geometry(), QRect(891, 63, 23, 23));
    // The fade spans x 263 to 1082 and y 209 to 345. It covers the lower row's switch ending at x
    // 1046, but not the link switch, which ends at x 188 and so stays unshaded.
    EXPECT_EQ(mPanel->GetFade(cPanel::LOWER_LINKED_FADE)->geometry(), QRect(263, 209, 819, 136));

    // Drawn: a shaded row is darker than when it is in.
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::STEREO_LINK_PARAM, On(false)));
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::IN_R_PARAM, On(true)));
    // The picture may only be taken once the fade has gone, or both shots would be shaded.
    ASSERT_TRUE(Until([&] { return !mPanel->GetFade(cPanel::LOWER_RIGHT_FADE)->isVisible(); }));
    const QImage in = mPanel->grab().toImage();
    EXPECT_GT(nImageContent::DistinctColours(in), 8);
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::IN_R_PARAM, On(false)));
    ASSERT_TRUE(Until([&] { return mPanel->GetFade(cPanel::LOWER_RIGHT_FADE)->isVisible(); }));
    const QImage out = mPanel->grab().toImage();
    // Both pictures are read at the same point, the middle of the right attack pot. No pot value
    // changes between them, so the fade alone accounts for the darker pixel.
    const QPoint sample = mPanel->GetPot(cPanel::RIGHT_ROW, cPanel::ATTACK_POT)->geometry().center();
    EXPECT_LT(out.pixelColor(sample).lightness(), in.pixelColor(sample).lightness());
    EXPECT_EQ(TakeErrors(), "");
}
} // namespace
