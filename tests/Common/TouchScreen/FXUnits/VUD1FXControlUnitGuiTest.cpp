// The reverb family's front panel on the FX rack form in a real X server beside the in-process
// engine: the expert pages and their names, the placeholders and the page switch out of expert
// mode, external controllers let go on every change, and a change among "Classic", "Hall", "EMT"
// and "Room" relabelling the same panel, its controls reaching the engine.
#include "Common/TouchScreen/FXUnits/VUD1FXControlUnit.h"
#include "Common/TouchScreen/FXUnits/FXGUIIdentity.h"
#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/UserControlDriverWrapper.h"
#include "QtGUIComponents/Widgets/ValueWidget.h"
#include "tests/Common/TouchScreen/FXUnits/ReverbPitchPanelFixture.h"
#include "tests/Support/ImageContent.h"

namespace
{
using cPanel = cVUD1FXControlUnit;
using nReverbPitchTest::EngineHolds;
using nReverbPitchTest::EngineValue;
using nReverbPitchTest::SetEngineValue;

constexpr ULONG kClassic = 2;
constexpr ULONG kHall = 3;
constexpr ULONG kEMT = 4;
constexpr ULONG kRoom = 5;
// A main control the tests move.
constexpr UBYTE kProbe = cVUD1FXControlUnit::HF_DECAY_PARAM;

using cVUD1PanelTest = nReverbPitchTest::cPanelTest<cPanel, kHall>;
using cVUD1LinkedPanelTest =
    nReverbPitchTest::cPanelTest<cPanel, kHall, int(cControlData::TOUCH_TOGGLES_EXTERNAL_LINK)>;

// The expert controls shown, by number from 1.
std::vector<int> ShownExperts(const cPanel* panel)
{
    std::vector<int> shown;
    for (int k = 0; k < cPanel::NUMBER_OF_EXPERT_CONTROLS; ++k)
    {
        if (panel->GetControl(cPanel::FIRST_EXPERT_PARAM + k)->isVisible())
        {
            shown.push_back(k + 1);
        }
    }
    return shown;
}

TEST_F(cVUD1PanelTest, OutOfExpertModeThePlaceholdersShowAndThePageSwitchIsDisabledDrawnSo)
{
    EXPECT_STREQ(mPanel->metaObject()->className(), "cVUD1FXControlUnit");
    EXPECT_EQ(mPanel->GetHelpTag(), QStringLiteral("FXSMR1"));
    EXPECT_FALSE(mPanel->IsExpertMode());
    EXPECT_EQ(mPanel->GetPage(), 0);
    for (int k = 0; k < cPanel::MAX_WIDGETS_PER_PAGE; ++k)
    {
        EXPECT_TRUE(mPanel->GetPlaceholder(k)->isVisible()) << k;
        EXPECT_FALSE(mPanel->GetPlaceholder(k)->isEnabled()) << k;
        EXPECT_EQ(mPanel->GetPlaceholder(k)->objectName(), QStringLiteral("DisabledWidget%1").arg(k));
    }
    EXPECT_TRUE(ShownExperts(mPanel).empty());
    EXPECT_FALSE(mPanel->GetPageNameDisplay()->isVisible());
    EXPECT_FALSE(mPanel->GetPageNameSpacer()->isVisible());
    EXPECT_TRUE(mPanel->GetPageSwitch()->isVisible());
    EXPECT_FALSE(mPanel->GetPageSwitch()->isEnabled());
    // A press on the disabled switch turns no page.
    Tap(mPanel->GetPageSwitch());
    EXPECT_EQ(mPanel->GetPage(), 0);
    // Drawn: the page switch in its disabled picture, the panel in many colours.
    RunEvents();
    const QImage page = mPanel->GetPageSwitch()->grab().toImage();
    EXPECT_EQ(page.pixelColor(3, 3), QColor(40, 40, 42));
    const QImage shot = mPanel->grab().toImage();
    shot.save(QDir::tempPath() + "/vud1-panel.png");
    EXPECT_GT(nImageContent::DistinctColours(shot), 8);
    // At scale 1: the label height and the page name's width from the sibling's rectangles.
    EXPECT_EQ(mPanel->GetLabel(cPanel::LF_CUT_PARAM)->geometry(), QRect(69, 332, 120, 23));
    EXPECT_EQ(mPanel->GetPageNameDisplay()->geometry(), QRect(901 - 309, 146, 309, 60));
    EXPECT_EQ(mPanel->GetControl(cPanel::DECAY_TIME_PARAM)->geometry(), QRect(639, 12, 120, 80));
    EXPECT_EQ(mPanel->GetPageSwitch()->geometry(), QRect(955, 146, 120, 60));
}

TEST_F(cVUD1PanelTest, FivePagePressesComeBackToTheFirstAndTheLastPageHoldsTwo)
{
    Tap(mPanel->GetExpertSwitch());
    ASSERT_TRUE(mPanel->IsExpertMode());
    EXPECT_TRUE(mPanel->GetPageSwitch()->isEnabled());
    EXPECT_TRUE(mPanel->GetPageNameSpacer()->isVisible());
    for (int k = 0; k < cPanel::MAX_WIDGETS_PER_PAGE; ++k)
    {
        EXPECT_FALSE(mPanel->GetPlaceholder(k)->isVisible()) << k;
    }
    struct sPage
    {
        const char* mName;
        std::vector<int> mShown;
    };
    const sPage pages[] = {{"Reflections", {1, 2, 3, 4}},
                           {"Echoes", {5, 6, 7, 8}},
                           {"Decay Texture", {9, 10, 11, 12}},
                           {"Decay Spectrum", {13, 14, 15, 16}},
                           {"Reflection/Decay Level", {17, 18}},
                           {"Reflections", {1, 2, 3, 4}}};
    for (size_t press = 0; press < sizeof(pages) / sizeof(pages[0]); ++press)
    {
        SCOPED_TRACE(pages[press].mName);
        if (press > 0)
        {
            Tap(mPanel->GetPageSwitch());
        }
        EXPECT_EQ(mPanel->GetPage(), press % cPanel::NUMBER_OF_PAGES);
        EXPECT_EQ(mPanel->GetPageNameDisplay()->GetText(), QString::fromLatin1(pages[press].mName));
        EXPECT_TRUE(mPanel->GetPageNameDisplay()->isVisible());
        EXPECT_EQ(ShownExperts(mPanel), pages[press].mShown);
        for (const int shown : pages[press].mShown)
        {
            const cValueWidget* const control = mPanel->GetControl(cPanel::FIRST_EXPERT_PARAM + shown - 1);
            const int column = (shown - 1) % cPanel::MAX_WIDGETS_PER_PAGE;
            EXPECT_EQ(control->geometry(), QRect(481 + 158 * column, 252, 120, 80)) << shown;
        }
    }
    // Off on page 2: the page stays and shows again when expert mode is back.
    Tap(mPanel->GetPageSwitch());
    Tap(mPanel->GetPageSwitch());
    ASSERT_EQ(mPanel->GetPage(), 2);
    Tap(mPanel->GetExpertSwitch());
    EXPECT_FALSE(mPanel->IsExpertMode());
    EXPECT_EQ(mPanel->GetPage(), 2);
    EXPECT_TRUE(ShownExperts(mPanel).empty());
    EXPECT_TRUE(mPanel->GetPlaceholder(3)->isVisible());
    Tap(mPanel->GetExpertSwitch());
    EXPECT_EQ(ShownExperts(mPanel), (std::vector<int>{9, 10, 11, 12}));
    EXPECT_EQ(mPanel->GetPageNameDisplay()->GetText(), QStringLiteral("Decay Texture"));
}

TEST_F(cVUD1LinkedPanelTest, EveryExpertOrPageChangeLetsTheExternalControllerGoOfAllExpertControls)
{
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (int k = 0; k < cPanel::NUMBER_OF_EXPERT_CONTROLS; ++k)
    {
        spies.push_back(std::make_unique<QSignalSpy>(mPanel->GetControl(cPanel::FIRST_EXPERT_PARAM + k),
                                                     &cUserControl::DisconnectionRequested));
    }
    QSignalSpy mainControl(mPanel->GetControl(cPanel::PREDELAY_PARAM), &cUserControl::DisconnectionRequested);
    const auto counts = [&](int expected) {
        for (size_t k = 0; k < spies.size(); ++k)
        {
            EXPECT_EQ(spies[k]->count(), expected) << "expert control " << k + 1;
        }
    };
    Tap(mPanel->GetExpertSwitch());
    counts(1);
    Tap(mPanel->GetPageSwitch());
    counts(2);
    Tap(mPanel->GetExpertSwitch());
    counts(3);
    EXPECT_EQ(mainControl.count(), 0);
    // The reverbs hold no parameter fixed: every control may be taken.
    for (int param = 0; param < cPanel::NUMBER_OF_PARAMS; ++param)
    {
        EXPECT_FALSE(Suspended(mPanel->GetControl(param))) << param;
    }
}

TEST_F(cVUD1PanelTest, AChangeWithinTheFamilyRelabelsTheSamePanelAndKeepsItsModeAndPage)
{
    cPanel* const panel = mPanel;
    EXPECT_EQ(panel->GetProgramNameDisplay()->GetText(), cFXGUIIdentity::GetNameAsQString(kHall) + " :");
    EXPECT_EQ(panel->GetLabel(cPanel::LF_CUT_PARAM)->GetText(), QStringLiteral("LF Cut"));
    EXPECT_EQ(panel->GetLabel(cPanel::HF_SLOPE_PARAM)->GetText(), QStringLiteral("HF Slope"));
    Tap(panel->GetExpertSwitch());
    // "Hall" leaves its parameter 8, expert control 3, undefined.
    EXPECT_FALSE(panel->GetControl(8)->isEnabled());
    EXPECT_TRUE(panel->GetControl(8)->isVisible());
    EXPECT_FALSE(panel->GetLabel(8)->isVisible());
    EXPECT_TRUE(panel->GetLabel(7)->isVisible());

    struct sStep
    {
        ULONG mProgram;
        const char* mFirstPage;
        // Expert controls 1 to 4 enabled.
        bool mEnabled[4];
    };
    const sStep steps[] = {{kEMT, "Decay Delay", {false, false, true, false}},
                           {kHall, "Reflections", {true, true, false, true}},
                           {kClassic, "Reflections", {true, true, true, true}},
                           {kRoom, "Reflections", {true, true, false, true}},
                           {kEMT, "Decay Delay", {false, false, true, false}}};
    for (const sStep& step : steps)
    {
        SCOPED_TRACE(step.mProgram);
        ASSERT_NO_FATAL_FAILURE(LoadProgram(step.mProgram));
        // Not rebuilt: the same panel, still in expert mode on page 0.
        ASSERT_EQ(mPanel, panel);
        // The rack form resets the panel once the program's links have settled.
        ASSERT_TRUE(Until([&] {
            return panel->GetProgramNameDisplay()->GetText() ==
                   cFXGUIIdentity::GetNameAsQString(step.mProgram) + QStringLiteral(" :");
        }));
        EXPECT_TRUE(panel->IsExpertMode());
        EXPECT_EQ(panel->GetPage(), 0);
        EXPECT_EQ(panel->GetPageNameDisplay()->GetText(), QString::fromLatin1(step.mFirstPage));
        for (int k = 0; k < 4; ++k)
        {
            const int param = cPanel::FIRST_EXPERT_PARAM + k;
            const sJVFXCCParameter parameter = cFXProgramDefine::GetFXParameter(eJVFXProgramType(step.mProgram),
                                                                                UBYTE(param));
            EXPECT_EQ(panel->GetControl(param)->isEnabled(), step.mEnabled[k]) << param;
            EXPECT_TRUE(panel->GetControl(param)->isVisible()) << param;
            EXPECT_EQ(panel->GetLabel(param)->isVisible(), step.mEnabled[k]) << param;
            EXPECT_EQ(panel->GetLabel(param)->GetText(), cFXGUIIdentity::GetParameterNameAsQString(parameter));
        }
    }
    EXPECT_EQ(panel->GetLabel(8)->GetText(), QStringLiteral("Decay Delay"));
    // The other pages keep their names whatever the program.
    Tap(panel->GetPageSwitch());
    EXPECT_EQ(panel->GetPageNameDisplay()->GetText(), QStringLiteral("Echoes"));
    // The decay time takes the EMT's own type: its range follows the link, its format the reset.
    const sJVFXParameterType& decay =
        cFXProgramDefine::GetParameterType(eJVFXProgramType(kEMT), UBYTE(cPanel::DECAY_TIME_PARAM));
    EXPECT_TRUE(Until([&] {
        const cUserControlDriverWrapper* const driver = panel->GetDriver(cPanel::DECAY_TIME_PARAM);
        return driver->GetControllerRangeLower() == decay.mMinimum &&
               driver->GetControllerRangeUpper() == decay.mMaximum;
    }));
}

TEST_F(cVUD1PanelTest, EachControlIsBoundToItsParameterBothWays)
{
    for (int param = 0; param < cPanel::NUMBER_OF_PARAMS; ++param)
    {
        EXPECT_TRUE(nVXBoxTest::IsRegistered(Param(param))) << Param(param);
        EXPECT_EQ(mPanel->GetDriver(param)->GetControllerType(), cUserControl::LINEAR) << param;
    }
    EXPECT_FALSE(nVXBoxTest::IsRegistered(Param(cPanel::NUMBER_OF_PARAMS)));
    EXPECT_TRUE(nVXBoxTest::IsRegistered("Le " + std::string(mPanel->GetUnitName()) + " Library Driver 1"));
    // The control's move reaches the engine; the engine's value moves the control and its text.
    cValueWidget* const probe = mPanel->GetControl(kProbe);
    const sJVFXParameterType& range = cFXProgramDefine::GetParameterType(eJVFXProgramType(kHall), UBYTE(kProbe));
    const QString text = probe->GetText();
    EXPECT_FALSE(text.isEmpty());
    probe->SetCurrentPos(0.5f);
    const UWORD half = UWORD(range.mMinimum + int((range.mMaximum - range.mMinimum) * 0.5 + 0.5));
    EXPECT_TRUE(EngineHolds(kProbe, half)) << std::hex << EngineValue(kProbe);
    ASSERT_NO_FATAL_FAILURE(SetEngineValue(kProbe, range.mMaximum));
    EXPECT_TRUE(Until([&] { return probe->GetText() != text && probe->GetPosition() == 1.0f; }));
    // An expert control likewise, on a page not shown.
    cValueWidget* const level = mPanel->GetControl(23);
    const UWORD before = EngineValue(23);
    level->SetCurrentPos(level->GetPosition() > 0.5f ? 0.0f : 1.0f);
    EXPECT_TRUE(Until([&] { return EngineValue(23) != before; }));
}
} // namespace
