// The FX panels' base on a test form in a real X server: its size at the scaling factor, the names
// of the panel and of its parameter drivers, the drivers' links to what the unit names, the fixed
// parameter kept from the external controllers, and the background drawn over the whole panel.
#include "Common/TouchScreen/FXUnits/FXControlUnitBase.h"
#include "Common/TouchScreen/FXUnits/FXGUIFontManager.h"
#include "Common/TouchScreen/FXUnits/FXGUIIdentity.h"
#include "Common/TouchScreen/FXUnits/FXLibraryScroller.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "QtGUIComponents/Widgets/BlockingWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/UserControlDriverWrapper.h"
#include "tests/Support/GLDriverResidency.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QSignalSpy>

#include <memory>
#include <string>

namespace
{
// A control with nothing to draw: the drivers only need one to bind to.
class cPlainControl : public cUserControl
{
public:
    // The arguments are swapped on the way to the base, which takes the flags first. With no flags
    // by default, a test has to ask for a behaviour such as the external link.
    explicit cPlainControl(QWidget* parent, QFlags<cControlData::ControlFlags> flags = {}) : cUserControl(flags, parent) {}
    void SetCurrentPos(float) override {}
    void UpdateToPos(float) override {}
    void BeginGesture(QPoint) override {}
    void UpdateGesture(QPoint) override {}
    void EndGesture(QPoint) override {}
};

// The smallest panel that can be built: it counts resets instead of doing any, and makes
// CreateCommonComponents public so that a test can call it directly. The default effect is chorus,
// which is why the names expected below contain "Chorus".
class cTestPanel : public cFXControlUnitBase
{
public:
    cTestPanel(const char* controlName, cFormBase* parentForm, cFXUnit* unit, eFXUnitType type = FX_UNIT_CHORUS)
        : cFXControlUnitBase(controlName, parentForm, unit, type)
    {
    }
    void ResetControlUnit() override { ++mResets; }
    using cFXControlUnitBase::CreateCommonComponents;
    int mResets = 0;
};

// A program that runs the effect type.
ULONG ProgramOf(eFXUnitType type)
{
    // Goes upwards, so the lowest program with the effect wins. When none has it, the failure is
    // recorded but the test goes on with program 0.
    for (ULONG program = 0; program < cFXGUIIdentity::kNumberOfPrograms; ++program)
    {
        if (cFXGUIIdentity::GetEffectTypeOfProgram(program) == type)
        {
            return program;
        }
    }
    ADD_FAILURE() << "no program of effect " << int(type);
    return 0;
}

class cFXControlUnitBaseGuiTest : public ::testing::Test
{
protected:
    // The order matters: the syscall layer first, then the control data, then the form made from
    // that data, and last the unit, built while the poll lock is held.
    void SetUp() override
    {
        // With a builder that queues the links; nothing here makes them.
        InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
        mData = cControlData(new cControlData::cControlDataInternal(nullptr, cControlData::tControlFlags(),
                                                                    nTouchScreen::Left, nullptr, nullptr));
        mForm = std::make_unique<cFormBase>(mData, nullptr);
        cSyscallMessagesPollLocker pollLock;
        // The index counts from 0 but names count from 1, so unit 3 appears as 4 in the names that
        // the tests expect.
        mUnit = std::make_unique<cFXUnit>(UBYTE(3), "Panel Test FX Unit 04", nullptr);
    }
    void TearDown() override
    {
        // The form goes before the unit, because the panels created on it were given a pointer to
        // that unit. The control data follows once the form that was made from it is gone.
        mForm.reset();
        mData.DestroyControlData();
        {
            cSyscallMessagesPollLocker pollLock;
            // The unit's drivers are destroyed before the unit itself, both under one hold of the
            // poll lock.
            mUnit->DestroyDrivers();
            mUnit.reset();
        }
        // No event loop runs in these tests, so objects waiting on deleteLater would stay alive.
        // They are deleted here by hand, while the syscall layer their destructors may need is
        // still up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        UninitialiseSyscall();
    }

    cControlData mData;
    std::unique_ptr<cFormBase> mForm;
    std::unique_ptr<cFXUnit> mUnit;
};

TEST_F(cFXControlUnitBaseGuiTest, ThePanelIsNamedAfterItsFormEffectAndUnitAndSizedToTheScreen)
{
    cScreenScaling::SetScalingFactor(1.0);
    auto* const panel = new cTestPanel("FXForm", mForm.get(), mUnit.get());
    EXPECT_EQ(std::string(panel->GetUnitName()), "FXForm Chorus");
    EXPECT_EQ(panel->objectName(), QStringLiteral("FXControlUnitBase:FXForm Chorus:4"));
    EXPECT_EQ(panel->size(), QSize(1118, 382));
    // 1118 x 1.25 = 1397.5 and 382 x 1.25 = 477.5, so the expected 1398 by 478 also fixes that
    // halves round up.
    cScreenScaling::SetScalingFactor(1.25);
    panel->Resize();
    EXPECT_EQ(panel->size(), QSize(1398, 478));
    // The factor is static and outlives the panel. Left at 1.25 it would reach the later tests,
    // and the background test expects 1118 by 382.
    cScreenScaling::SetScalingFactor(1.0);
    panel->Resize();
    EXPECT_EQ(panel->size(), QSize(1118, 382));
}

TEST_F(cFXControlUnitBaseGuiTest, AParameterDriverIsNamedByIndexAndLinkedToTheUnitsTarget)
{
    auto* const panel = new cTestPanel("Insert Left FX 3", mForm.get(), mUnit.get());
    auto* const control = new cPlainControl(panel);
    // Taken just before the driver is made, so that links queued earlier by the set-up or the
    // panel don't count.
    const UWORD queued = gSystemBuilder->GetQueued();
    // Index 5 becomes "ParamControl 6" in the name, again counted from 1.
    cUserControlDriverWrapper* const driver = panel->CreateParameterDriver(5, control, true);
    ASSERT_NE(driver, nullptr);
    const std::string expected =
        cControlData::ApplyPrefix(nTouchScreen::Left, "Insert Left FX 3 Chorus 4 ParamControl 6").Text();
    {
        cSyscallMessagesPollLocker pollLock;
        ASSERT_NE(gRegistryRouter, nullptr);
        EXPECT_NE(gRegistryRouter->GetHandle(expected.c_str()), kNoHandle) << expected;
    }
    // Its range and its value, linked to the unit's FX manager.
    EXPECT_EQ(gSystemBuilder->GetQueued(), UWORD(queued + 2));
    // A name that does not fit makes no driver.
    char name[cFXControlUnitBase::kNameLength];
    // The answer is false, not a shortened name. The buffer starts uninitialised and must not be
    // read after such a refusal.
    EXPECT_FALSE(panel->FormatDriverName(name, "A very long driver description that cannot fit at all", 1));
}

TEST_F(cFXControlUnitBaseGuiTest, TheBackgroundFillsThePanelAndNoneDrawsNothingOverTheColour)
{
    auto* const panel = new cTestPanel("FXForm", mForm.get(), mUnit.get());
    // Exactly half the panel each way (2 x 559 = 1118, 2 x 191 = 382), so the picture has to be
    // stretched to fill it.
    QImage background(559, 191, QImage::Format_RGB32);
    background.fill(QColor(200, 30, 40));
    panel->CreateBackgroundPixmap(background);
    panel->show();
    const QImage shot = panel->grab().toImage();
    ASSERT_EQ(shot.size(), QSize(1118, 382));
    // An unstretched picture would end at (558, 190), so the middle point is the first pixel
    // beyond it. The last point lies one pixel in from the far corner (1117, 381). A single flat
    // colour stays exact whatever smoothing the scaling uses.
    for (const QPoint point : {QPoint(1, 1), QPoint(559, 191), QPoint(1116, 380)})
    {
        EXPECT_EQ(QColor(shot.pixel(point)), QColor(200, 30, 40)) << point.x() << "," << point.y();
    }
}
TEST_F(cFXControlUnitBaseGuiTest, TheCommonStartNamesTheSourceAndGivesTheScrollerItsDriver)
{
    auto* const panel = new cTestPanel("FXForm", mForm.get(), mUnit.get());
    const sFontStyle name = cFXGUIFontManager::Instance()->mChorusSourceNameStyle;
    const sFontStyle scroller = cFXGUIFontManager::Instance()->mChorusLibraryStyle;
    panel->CreateCommonComponents(name, scroller);
    ASSERT_NE(panel->GetReceivePointNameDisplay(), nullptr);
    EXPECT_TRUE(panel->GetReceivePointNameDisplay()->GetFontStyle() == name);
    EXPECT_EQ(panel->GetReceivePointNameDisplay()->Alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
    // The test emits the unit's signal itself and reads the text straight afterwards. No events
    // are processed in between, so the display must be updated within the emit.
    emit mUnit->FirstReceivePointNameChanged(QStringLiteral("Vocal 1"));
    EXPECT_EQ(panel->GetReceivePointNameDisplay()->GetText(), QStringLiteral("Vocal 1"));
    // The scroller's driver, by the panel's name, turns it from the external controller only.
    ASSERT_NE(panel->GetLibraryDriver(), nullptr);
    const std::string expected = cControlData::ApplyPrefix(nTouchScreen::Left, "FXForm Chorus Library Driver 4").Text();
    {
        cSyscallMessagesPollLocker pollLock;
        EXPECT_NE(gRegistryRouter->GetHandle(expected.c_str()), kNoHandle) << expected;
    }
    // No library client here: nothing to show, and no position recalls anything.
    ASSERT_NE(panel->GetLibraryScroller(), nullptr);
    EXPECT_EQ(panel->GetLibraryScroller()->Count(), 0);
    // With an empty list there is no entry to pick, so the last recalled index must stay at -1.
    panel->GetLibraryScroller()->UpdateToPos(1.0f);
    EXPECT_EQ(panel->GetLibraryScroller()->GetLastRecalledIndex(), -1);
}

TEST_F(cFXControlUnitBaseGuiTest, OnlyTheEmptyRackGoesWithoutAnOverlayAndABlockingOneReleasesTheControls)
{
    const struct
    {
        eFXUnitType mType;
        bool mOverlay;
    } cases[] = {{FX_UNIT_EMPTY_RACK, false}, {FX_UNIT_CHORUS, true}, {FX_UNIT_ECHO, true}, {FX_UNIT_SDRAM_TEST, true}};
    // A child counts as visible only when its ancestors are shown too, so the isVisible check
    // below needs both the form and the panel shown.
    mForm->resize(1200, 400);
    mForm->show();
    for (const auto& c : cases)
    {
        auto* const panel = new cTestPanel("FXForm", mForm.get(), mUnit.get(), c.mType);
        // One the external controller can take.
        auto* const control = new cPlainControl(panel, cControlData::TOUCH_TOGGLES_EXTERNAL_LINK);
        panel->show();
        cPermissionBlockingWidget* const overlay = cFXControlUnitBase::InstallPermissionOverlay(panel);
        EXPECT_EQ(overlay != nullptr, c.mOverlay) << int(c.mType);
        if (overlay != nullptr)
        {
            // The spy has to be listening before the permission is withdrawn, as it records only
            // later signals. One release is enough; repeats are allowed.
            QSignalSpy released(control, &cUserControl::DisconnectionRequested);
            overlay->PermissionChanged(false, nPermissions::RACK_FX_PARAMETERS);
            EXPECT_TRUE(overlay->IsBlocking());
            EXPECT_TRUE(overlay->isVisible());
            EXPECT_GE(released.count(), 1) << int(c.mType);
        }
        // Each round removes its panel, so the next effect starts on a form without the previous
        // one. The spy has already gone with its block, before the control it watches.
        delete panel;
    }
}

TEST_F(cFXControlUnitBaseGuiTest, AProgramOfTheSameEffectResetsThePanelAndAnotherAsksForItsReplacement)
{
    mUnit->SetProgramType(ProgramOf(FX_UNIT_CHORUS));
    auto* const panel = new cTestPanel("FXForm", mForm.get(), mUnit.get());
    EXPECT_TRUE(panel->ResetIfSameEffect());
    EXPECT_EQ(panel->mResets, 1);
    // The unit moves to echo while the panel is still the chorus one. The answer must be false and
    // the reset count must stay at 1, so a mismatched panel is left untouched.
    mUnit->SetProgramType(ProgramOf(FX_UNIT_ECHO));
    EXPECT_FALSE(panel->ResetIfSameEffect());
    EXPECT_EQ(panel->mResets, 1);
}
} // namespace

int main(int argc, char** argv)
{
    // Widgets and pixmaps need the application object, so it comes before the fonts and the tests
    // and outlives them both.
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // As the program's start makes them.
    cFXGUIFontManager::Init(1.0f);
    // The result is kept so that the clean-up can still run before it is returned as the exit
    // code.
    const int result = RUN_ALL_TESTS();
    cFXGUIFontManager::Cleanup();
    KeepGLDriversLoaded();
    return result;
}
