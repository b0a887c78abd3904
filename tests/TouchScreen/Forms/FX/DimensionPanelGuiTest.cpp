// The dimension chorus's front panel on the FX rack form in a real X server beside the in-process
// engine: its mode buttons lit by the engine's mode (sending nothing back) and a pressed button
// sending the mode, the insert/send switch's picture, the LED meter's steps and fall (fed through the
// engine's metering repeater by a stand-in for the audio board), its layout.
#include "Common/MeteringUtility.h"
#include "Common/TouchScreen/FXUnits/DimensionControlUnit.h"
#include "Common/TouchScreen/FXUnits/UserControlSwitch.h"
#include "JVNet/Core/ContinuousController.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/Widgets/BasicMeterWidget.h"
#include "QtGUIComponents/Widgets/MeterWidget.h"
#include "QtGUIComponents/Widgets/MeterWidgetDriverWrapper.h"
#include "QtGUIComponents/Widgets/RadioButtonContainer.h"
#include "QtGUIComponents/Widgets/SwitchImages.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "tests/TouchScreen/Forms/FX/FXPanelOnFormFixture.h"
#include "tests/TouchScreen/Forms/FX/FXUnitMeterFeeder.h"
#include "tests/Support/ImageContent.h"
#include "tests/Support/RecordedMessages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
using cPanel = cDimensionControlUnit;
using cDimensionPanelTest = nFXPanelTest::cPanelOnFormTest<cPanel, 24>;
using nFXPanelTest::EngineHolds;
using nFXPanelTest::EngineValue;
using nFXPanelTest::SetEngineValue;

int LitButton(const cPanel* panel)
{
    int lit = -1;
    for (int mode = 0; mode < cPanel::kNumberOfModes; ++mode)
    {
        if (panel->GetModeButton(mode)->GetIsOn())
        {
            lit = lit < 0 ? mode : 99;
        }
    }
    return lit;
}

TEST_F(cDimensionPanelTest, ModeButtonsFollowTheEngineAndAPressSendsTheMode)
{
    EXPECT_EQ(mPanel->GetFXUnitType(), FX_UNIT_DIMENSION);
    EXPECT_FALSE(mPanel->GetModeSwitch()->isVisible());
    // From the engine: the button of the state lights, and the mode stays as the engine set it.
    struct sCase
    {
        UWORD mValue;
        int mLit;
    };
    const sCase cases[] = {{0x8030, 3}, {0x8000, 0}, {0x8050, 5}, {0x8028, 2}, {0x8010, 1}};
    for (const sCase& c : cases)
    {
        ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::MODE, c.mValue));
        EXPECT_TRUE(Until([&] { return LitButton(mPanel) == c.mLit; })) << std::hex << c.mValue;
        nHolderEngineBeside::Settle();
        EXPECT_EQ(EngineValue(cPanel::MODE), c.mValue) << "nothing sent back for " << std::hex << c.mValue;
    }
    // Above the last state (the engine keeps its own range below that): the last button.
    mPanel->GetModeSwitch()->UpdateToPos(1.0f);
    EXPECT_TRUE(Until([&] { return LitButton(mPanel) == 5; }));
    // Sent before the engine's next mode, which would otherwise find it not yet sent and leave it.
    EXPECT_TRUE(WaitUntil([&] { return EngineValue(cPanel::MODE) != 0x8010; }));
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::MODE, 0x8010));
    ASSERT_TRUE(Until([&] { return LitButton(mPanel) == 1; }));
    // A press on button 4 lights it alone and sends mode 4; pressing it again keeps it.
    Tap(mPanel->GetModeButton(4));
    EXPECT_TRUE(EngineHolds(cPanel::MODE, 0x8040));
    EXPECT_EQ(LitButton(mPanel), 4);
    Tap(mPanel->GetModeButton(4));
    EXPECT_EQ(LitButton(mPanel), 4);
    Tap(mPanel->GetModeButton(0));
    EXPECT_TRUE(EngineHolds(cPanel::MODE, 0x8000));
    EXPECT_EQ(LitButton(mPanel), 0);
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(cDimensionPanelTest, InsertSendShowsItsPictureAndTheLayoutHoldsItsDesignPlaces)
{
    cUserControlSwitch* const insertSend = mPanel->GetInsertSendSwitch();
    EXPECT_EQ(insertSend->geometry(), QRect(193, 230, 220, 73));
    EXPECT_EQ(mPanel->GetModeButton(0)->geometry(), QRect(141, 72, 64, 82));
    EXPECT_EQ(mPanel->GetModeButton(5)->geometry(), QRect(471, 72, 63, 82));
    EXPECT_EQ(mPanel->GetMeter()->geometry(), QRect(655, 54, 8, 268));
    cSwitchImages* const images = insertSend->GetSwitchImages();
    ASSERT_NE(images, nullptr);
    for (const UWORD value : {UWORD(0x8010), UWORD(0x8000)})
    {
        ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::INSERT_SEND, value));
        const UBYTE state = value == 0x8000 ? 0 : 1;
        ASSERT_TRUE(Until([&] { return insertSend->GetCurrentState() == state; }));
        // The picture fills the switch less 8 pixels at each side, one to one at the design size.
        const QImage shot = insertSend->grab().toImage();
        const QColor expected = images->GetUpPixmap(state).pixelColor(102, 28);
        EXPECT_EQ(shot.pixelColor(8 + 102, 8 + 28), expected) << std::hex << value;
    }
    const QImage panel = mPanel->grab().toImage();
    EXPECT_GT(nImageContent::DistinctColours(panel), 12);
}

TEST_F(cDimensionPanelTest, TheLEDMeterLightsItsStepsAtTheirThresholds)
{
    cMeterWidget* const meter = mPanel->GetMeter();
    cBasicMeterWidget* const basic = meter->GetBasicMeter();
    ASSERT_NE(basic, nullptr);
    ASSERT_GT(basic->GetMaxPixels(), 0);
    const auto lit = [&] { return int(std::lround(10.0 * basic->GetLevelInPixels() / basic->GetMaxPixels())); };
    struct sCase
    {
        GAIN mLevel;
        int mLEDs;
    };
    // None below -48 dB, the first at -48 dB, eight at -18 dB, all ten at -13 dB and above.
    const sCase cases[] = {{-13312, 0}, {-12289, 0}, {-12288, 1}, {-8857, 3}, {-4609, 7},
                           {-4608, 8},  {-3329, 9},  {-3328, 10}, {0, 10}};
    for (const sCase& c : cases)
    {
        meter->NewMeterValueLog(c.mLevel, c.mLevel);
        EXPECT_TRUE(Until([&] { return lit() == c.mLEDs; })) << c.mLevel << ": " << lit();
    }
}
// The LEDs the table lights at a level: those whose threshold the level reaches.
int LEDsAt(GAIN level)
{
    int lit = 0;
    for (const GAIN threshold : cPanel::kLEDSteps)
    {
        lit += level >= threshold ? 1 : 0;
    }
    return lit;
}

TEST_F(cDimensionPanelTest, TheLEDsFedThroughTheRepeaterRiseAtOnceAndFallOneAndAHalfDecibelsAValue)
{
    constexpr UBYTE kUnit = 0;
    const UWORD point = cMeteringUtility::GetParamPoint({eMeterType(31), kUnit});
    EXPECT_EQ(mPanel->GetMeterDriver()->GetLinkedParameter(), point);
    std::unique_ptr<nFXPanelTest::cFXUnitMeterFeeder> feeder;
    {
        cSyscallMessagesPollLocker pollLock;
        feeder = std::make_unique<nFXPanelTest::cFXUnitMeterFeeder>();
    }
    ASSERT_TRUE(Until([&] {
        cSyscallMessagesPollLocker pollLock;
        cNetObject* const repeater = nVXBoxTest::FindLocal(cTouchScreenMeteringRepeater::kName);
        return repeater != nullptr && repeater->GetNumberOfInformListItems(point) >= 1;
    }));
    cMeterWidget* const meter = mPanel->GetMeter();
    cBasicMeterWidget* const basic = meter->GetBasicMeter();
    ASSERT_GT(basic->GetMaxPixels(), 0);
    const auto lit = [&] { return int(std::lround(10.0 * basic->GetLevelInPixels() / basic->GetMaxPixels())); };
    // Only the unit's first output point moves it.
    const auto send = [&](SWORD level) {
        feeder->SendFrame(kUnit, [level](int position) { return position == 0 ? level : SWORD(-100); });
    };

    // Rising, each level at once: none below -48 dB, all ten from -13 dB.
    const GAIN rising[] = {-13312, -12289, -12288, -9000, -8857, -6221, -4608, -3969, -3329, -3328};
    for (const GAIN level : rising)
    {
        send(SWORD(level));
        EXPECT_TRUE(Until([&] { return meter->GetMeterLevelProperty() == level && lit() == LEDsAt(level); }))
            << level << ": level " << meter->GetMeterLevelProperty() << ", " << lit() << " lit";
    }
    ASSERT_EQ(lit(), 10);

    // Silence: 1.5 dB down with each value, the LEDs going out from the top; the tenth with the
    // first value, the first (-48 dB) with the 24th.
    std::vector<int> litAfter;
    for (int value = 1; value <= 26; ++value)
    {
        send(cMeteringRepeater::kSilence);
        const GAIN expected = GAIN(-3328 - 384 * value);
        ASSERT_TRUE(Until([&] { return meter->GetMeterLevelProperty() == expected; }))
            << "value " << value << ": " << meter->GetMeterLevelProperty();
        ASSERT_TRUE(Until([&] { return lit() == LEDsAt(expected); })) << "value " << value << ": " << lit();
        litAfter.push_back(lit());
    }
    EXPECT_EQ(litAfter.front(), 9);
    EXPECT_EQ(litAfter[22], 1);
    EXPECT_EQ(litAfter[23], 0);
    // Each LED goes out once, top first, and none comes back on the way down.
    EXPECT_TRUE(std::is_sorted(litAfter.rbegin(), litAfter.rend()));

    // A level back above -13 dB lights all ten with its first value.
    send(-1000);
    EXPECT_TRUE(Until([&] { return lit() == 10; }));
    {
        cSyscallMessagesPollLocker pollLock;
        feeder.reset();
    }
    EXPECT_EQ(TakeErrors(), "");
}
TEST_F(cDimensionPanelTest, TheModeDriverHandsEachEngineModeOnOnceAndSendsBackNone)
{
    // Whatever the mode's driver tells its subscribers beside the FX manager: each value the engine
    // sets, passed on once as it came, and the user's own; an echo would be one word more.
    const std::string driver =
        cControlData::ApplyPrefix(nTouchScreen::Left, (std::string(mPanel->GetUnitName()) + " 1 ParamControl 1").c_str())
            .Text();
    std::unique_ptr<cRecordingObject> recorder;
    {
        cSyscallMessagesPollLocker pollLock;
        ASSERT_NE(nVXBoxTest::FindLocal(driver), nullptr) << driver;
        recorder = MakeRecorder("Dimension Mode Recorder", 1);
    }
    sParameterLinkingCommand command;
    std::snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s", driver.c_str());
    std::snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", "Dimension Mode Recorder");
    command.mSourceParameter = M_CONTINUOUS_CONTROLLER_VALUE;
    command.mDestinationParameter = M_CONTINUOUS_CONTROLLER_VALUE;
    gSystemBuilder->AddLinkCommandToList(command, false);
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    const auto sent = [&] {
        std::vector<QByteArray> words;
        cSyscallMessagesPollLocker pollLock;
        for (const sReceivedMessage& message : Parameters(*recorder))
        {
            words.push_back(message.mData);
        }
        return words;
    };

    // Engine modes, on a state, between two and beyond the last, light their buttons.
    const struct
    {
        UWORD mValue;
        int mLit;
    } engine[] = {{0x8050, 5}, {0x8000, 0}, {0x8028, 2}, {0x8030, 3}, {0x8070, 5}};
    for (const auto& c : engine)
    {
        ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::MODE, c.mValue));
        EXPECT_TRUE(Until([&] { return LitButton(mPanel) == c.mLit; })) << std::hex << c.mValue;
    }
    // A press goes out as its one word, after the engine's words and nothing else.
    Tap(mPanel->GetModeButton(1));
    EXPECT_TRUE(EngineHolds(cPanel::MODE, 0x8010));
    const std::vector<QByteArray> expected = {Word(0x8050), Word(0x8000), Word(0x8028),
                                              Word(0x8030), Word(0x8070), Word(0x8010)};
    EXPECT_TRUE(Until([&] { return sent().size() >= expected.size(); }));
    nHolderEngineBeside::Settle();
    EXPECT_EQ(sent(), expected);
    {
        cSyscallMessagesPollLocker pollLock;
        recorder.reset();
    }
    EXPECT_EQ(TakeErrors(), "");
}
} // namespace
