// The pitch doubler's front panel on the FX rack form in a real X server beside the in-process
// engine: its bound parameters and controller types, the level rotaries on the fader law with no
// range linked, the shades over a side whose modulation is off (moved on the GUI thread whichever
// thread moved the switch, drawn, and letting touches through), and the faders' skins and displays.
#include "Common/TouchScreen/FXUnits/PitchDoublerControlUnit.h"
#include "Common/TouchScreen/FXUnits/FXFaderStyles.h"
#include "Common/TouchScreen/FXUnits/UserControlSwitch.h"
#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "JVNet/Core/FaderLookup.h"
#include "QtGUIComponents/Widgets/FaderWidget.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/RotaryWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/TwinTextWidget.h"
#include "QtGUIComponents/Widgets/UserControlDriverWrapper.h"
#include "tests/Common/TouchScreen/FXUnits/ReverbPitchPanelFixture.h"
#include "tests/Support/ImageContent.h"

namespace
{
using cPanel = cPitchDoublerControlUnit;
using nReverbPitchTest::EngineHolds;
using nReverbPitchTest::EngineValue;
using nReverbPitchTest::SetEngineValue;

constexpr ULONG kPitchDoubler = 15;

using cPitchDoublerPanelTest = nReverbPitchTest::cPanelTest<cPanel, kPitchDoubler>;
using cPitchDoublerLinkedPanelTest =
    nReverbPitchTest::cPanelTest<cPanel, kPitchDoubler, int(cControlData::TOUCH_TOGGLES_EXTERNAL_LINK)>;

TEST_F(cPitchDoublerPanelTest, ItsParametersAreBoundWithTheirControllerTypesAndTheLinkAndPitchAreNot)
{
    EXPECT_STREQ(mPanel->metaObject()->className(), "cPitchDoublerControlUnit");
    EXPECT_EQ(mPanel->GetHelpTag(), QStringLiteral("FXPitchDoubler"));
    struct sCase
    {
        int mParam;
        bool mBound;
        cUserControl::eContinuousControllerType mType;
    };
    const sCase cases[] = {
        {0, true, cUserControl::DELTA},     {1, true, cUserControl::DELTA},     {2, true, cUserControl::NON_LINEAR},
        {3, true, cUserControl::NON_LINEAR}, {4, true, cUserControl::LINEAR},   {5, true, cUserControl::LINEAR},
        {6, true, cUserControl::LINEAR},    {7, true, cUserControl::LINEAR},    {8, true, cUserControl::LINEAR},
        {9, false, cUserControl::LINEAR},   {10, true, cUserControl::LINEAR},   {11, true, cUserControl::LINEAR},
        {12, true, cUserControl::DELTA},    {13, true, cUserControl::DELTA},    {14, false, cUserControl::LINEAR},
        {15, false, cUserControl::LINEAR},  {16, false, cUserControl::LINEAR},  {17, false, cUserControl::LINEAR},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mParam);
        EXPECT_EQ(nVXBoxTest::IsRegistered(Param(c.mParam)), c.mBound);
        cUserControlDriverWrapper* const driver = mPanel->GetDriver(c.mParam);
        ASSERT_EQ(driver != nullptr, c.mBound);
        if (driver != nullptr)
        {
            EXPECT_EQ(driver->GetControllerType(), c.mType);
            EXPECT_EQ(driver->GetNonLinearDriver() != nullptr, c.mType == cUserControl::NON_LINEAR);
        }
    }
    // No range is linked to a level driver, which would only trace.
    EXPECT_EQ(TakeErrors().find("NON_LINEAR"), std::string::npos);
    // The faders' skins, knobs and mouse.
    for (const bool right : {false, true})
    {
        const cPanel::sSide& side = mPanel->GetSide(right);
        auto* const delay = dynamic_cast<cFXFaderStyles*>(side.mDelay->GetFaderImageData());
        auto* const cents = dynamic_cast<cFXFaderStyles*>(side.mCents->GetFaderImageData());
        ASSERT_NE(delay, nullptr);
        ASSERT_NE(cents, nullptr);
        EXPECT_EQ(delay->GetStyle(), cFXFaderStyles::FX_FADER_STYLE_0);
        EXPECT_EQ(cents->GetStyle(), cFXFaderStyles::FX_FADER_STYLE_1);
        EXPECT_EQ(side.mDelay->GetKnobHeight(), 29);
        EXPECT_EQ(side.mCents->GetKnobHeight(), 29);
        EXPECT_TRUE(side.mDelay->IsMouseControlForced());
        EXPECT_EQ(side.mActive->GetText(), QStringLiteral("Active"));
    }
    EXPECT_EQ(mPanel->GetSide(true).mCents->geometry(), QRect(574, 40, 58, 173));
    EXPECT_EQ(mPanel->GetSide(false).mShade->geometry(), QRect(198, 14, 122, 165));
    EXPECT_EQ(mPanel->GetWidthRotary()->geometry(), QRect(374, 119, 40, 40));
    // An unknown skin is traced and changes nothing.
    cFXFaderStyles::SetFaderStyle(mPanel->GetSide(false).mDelay, cFXFaderStyles::eFXFaderStyle(7));
    EXPECT_NE(TakeErrors().find("Unhandled skin"), std::string::npos);
}

TEST_F(cPitchDoublerPanelTest, TheLevelRotariesFollowTheFaderLawToUnity)
{
    cRotaryWidget* const level = mPanel->GetSide(false).mLevel;
    const UWORD rightBefore = EngineValue(cPanel::RIGHT_LEVEL_PARAM);
    // Position k of 196 sends the law's word k; the top is unity.
    level->SetCurrentPos(98.0f / 196.0f);
    EXPECT_TRUE(EngineHolds(cPanel::LEFT_LEVEL_PARAM, kFaderLaw.mEntries[98])) << EngineValue(cPanel::LEFT_LEVEL_PARAM);
    EXPECT_EQ(EngineValue(cPanel::RIGHT_LEVEL_PARAM), rightBefore);
    level->SetCurrentPos(1.0f);
    EXPECT_TRUE(EngineHolds(cPanel::LEFT_LEVEL_PARAM, 0x8000));
    // The engine's word turns the rotary to its place on the law, and the display shows it.
    cRotaryWidget* const right = mPanel->GetSide(true).mLevel;
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::RIGHT_LEVEL_PARAM, 0x8000));
    EXPECT_TRUE(Until([&] { return right->GetPosition() == 1.0f; }));
    EXPECT_TRUE(Until([&] { return !mPanel->GetSide(true).mLevelDisplay->GetValueDisplay()->GetText().isEmpty(); }));
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::RIGHT_LEVEL_PARAM, kFaderLaw.mEntries[49]));
    EXPECT_TRUE(Until([&] { return std::abs(right->GetPosition() - 49.0f / 196.0f) < 1e-4f; })) << right->GetPosition();
}

TEST_F(cPitchDoublerPanelTest, ASidesShadeLiesOverItWhileItsModulationIsOffAndLetsTouchesThrough)
{
    const cPanel::sSide& left = mPanel->GetSide(false);
    const cPanel::sSide& right = mPanel->GetSide(true);
    EXPECT_TRUE(left.mShade->isVisible());
    EXPECT_TRUE(right.mShade->isVisible());
    EXPECT_TRUE(left.mShade->testAttribute(Qt::WA_TransparentForMouseEvents));
    // Under the shade the rotaries take touches; the switch and caption lie above it.
    const auto at = [&](QWidget* widget) { return mPanel->childAt(widget->geometry().center()); };
    EXPECT_EQ(at(left.mSpeed), left.mSpeed);
    EXPECT_EQ(at(left.mDepth), left.mDepth);
    EXPECT_EQ(at(left.mModulation), left.mModulation);
    const QObjectList& order = mPanel->children();
    EXPECT_LT(order.indexOf(left.mLevel), order.indexOf(left.mShade));
    EXPECT_LT(order.indexOf(left.mShade), order.indexOf(left.mModulation));
    EXPECT_LT(order.indexOf(right.mModulation), order.indexOf(left.mActive));
    // Drawn: the shaded side is darker where the shade lies.
    RunEvents();
    const QRect shaded = left.mShade->geometry().adjusted(4, 50, -4, -4);
    const double dark = MeanBrightness(mPanel->grab().toImage(), shaded);

    // A touch turns the right side's modulation on; the engine's value the left's, through the
    // driver on the syscall thread, the shade following on the GUI thread.
    Tap(right.mModulation);
    EXPECT_TRUE(EngineHolds(cPanel::RIGHT_MOD_ON_PARAM, 0x8010));
    EXPECT_FALSE(right.mShade->isVisible());
    EXPECT_TRUE(left.mShade->isVisible());
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::LEFT_MOD_ON_PARAM, 0x8010));
    EXPECT_TRUE(Until([&] { return !left.mShade->isVisible(); }));
    EXPECT_EQ(left.mModulation->GetCurrentState(), 1);
    RunEvents();
    const double light = MeanBrightness(mPanel->grab().toImage(), shaded);
    EXPECT_GT(light, dark + 5);
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(cPanel::LEFT_MOD_ON_PARAM, 0x8000));
    EXPECT_TRUE(Until([&] { return left.mShade->isVisible(); }));
    EXPECT_FALSE(right.mShade->isVisible());
    const QImage shot = mPanel->grab().toImage();
    shot.save(QDir::tempPath() + "/pitch-doubler-panel.png");
    EXPECT_GT(nImageContent::DistinctColours(shot), 6);
}

TEST_F(cPitchDoublerLinkedPanelTest, APressOnAValueDisplayTogglesItsControlsExternalLink)
{
    for (const bool right : {false, true})
    {
        const cPanel::sSide& side = mPanel->GetSide(right);
        QSignalSpy delay(side.mDelay, &cUserControl::ToggleConnection);
        QSignalSpy cents(side.mCents, &cUserControl::ToggleConnection);
        QSignalSpy level(side.mLevel, &cUserControl::ToggleConnection);
        Tap(side.mDelayDisplay);
        Tap(side.mCentsDisplay);
        Tap(side.mLevelDisplay);
        EXPECT_EQ(delay.count(), 1) << right;
        EXPECT_EQ(cents.count(), 1) << right;
        EXPECT_EQ(level.count(), 1) << right;
    }
    // The delays move and show their values.
    cFaderWidget* const delay = mPanel->GetSide(false).mDelay;
    delay->SetCurrentPos(1.0f);
    const sJVFXParameterType& range =
        cFXProgramDefine::GetParameterType(eJVFXProgramType(kPitchDoubler), cPanel::LEFT_DELAY_PARAM);
    EXPECT_TRUE(EngineHolds(cPanel::LEFT_DELAY_PARAM, range.mMaximum));
    EXPECT_TRUE(Until([&] { return !mPanel->GetSide(false).mDelayDisplay->GetValueDisplay()->GetText().isEmpty(); }));
}
} // namespace
