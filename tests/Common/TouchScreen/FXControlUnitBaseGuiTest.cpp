// The FX panels' base on a test form in a real X server: its size at the scaling factor, the names
// of the panel and of its parameter drivers, the drivers' links to what the unit names, the fixed
// parameter kept from the external controllers, and the background drawn over the whole panel.
#include "Common/TouchScreen/FXUnits/FXControlUnitBase.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/UserControlDriverWrapper.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>

#include <memory>
#include <string>

namespace
{
// A control with nothing to draw: the drivers only need one to bind to.
class cPlainControl : public cUserControl
{
public:
    explicit cPlainControl(QWidget* parent) : cUserControl(QFlags<cControlData::ControlFlags>(), parent) {}
    void SetCurrentPos(float) override {}
    void UpdateToPos(float) override {}
    void BeginGesture(QPoint) override {}
    void UpdateGesture(QPoint) override {}
    void EndGesture(QPoint) override {}
};

class cTestPanel : public cFXControlUnitBase
{
public:
    cTestPanel(const char* controlName, cFormBase* parentForm, cFXUnit* unit)
        : cFXControlUnitBase(controlName, parentForm, unit, FX_UNIT_CHORUS)
    {
    }
};

class cFXControlUnitBaseGuiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // With a builder that queues the links; nothing here makes them.
        InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
        mData = cControlData(new cControlData::cControlDataInternal(nullptr, cControlData::tControlFlags(),
                                                                    nTouchScreen::Left, nullptr, nullptr));
        mForm = std::make_unique<cFormBase>(mData, nullptr);
        cSyscallMessagesPollLocker pollLock;
        mUnit = std::make_unique<cFXUnit>(UBYTE(3), "Panel Test FX Unit 04", nullptr);
    }
    void TearDown() override
    {
        mForm.reset();
        mData.DestroyControlData();
        {
            cSyscallMessagesPollLocker pollLock;
            mUnit->DestroyDrivers();
            mUnit.reset();
        }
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
    cScreenScaling::SetScalingFactor(1.25);
    panel->Resize();
    EXPECT_EQ(panel->size(), QSize(1398, 478));
    cScreenScaling::SetScalingFactor(1.0);
    panel->Resize();
    EXPECT_EQ(panel->size(), QSize(1118, 382));
}

TEST_F(cFXControlUnitBaseGuiTest, AParameterDriverIsNamedByIndexAndLinkedToTheUnitsTarget)
{
    auto* const panel = new cTestPanel("Insert Left FX 3", mForm.get(), mUnit.get());
    auto* const control = new cPlainControl(panel);
    const UWORD queued = gSystemBuilder->GetQueued();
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
    EXPECT_FALSE(panel->FormatDriverName(name, "A very long driver description that cannot fit at all", 1));
}

TEST_F(cFXControlUnitBaseGuiTest, TheBackgroundFillsThePanelAndNoneDrawsNothingOverTheColour)
{
    auto* const panel = new cTestPanel("FXForm", mForm.get(), mUnit.get());
    QImage background(559, 191, QImage::Format_RGB32);
    background.fill(QColor(200, 30, 40));
    panel->CreateBackgroundPixmap(background);
    panel->show();
    const QImage shot = panel->grab().toImage();
    ASSERT_EQ(shot.size(), QSize(1118, 382));
    for (const QPoint point : {QPoint(1, 1), QPoint(559, 191), QPoint(1116, 380)})
    {
        EXPECT_EQ(QColor(shot.pixel(point)), QColor(200, 30, 40)) << point.x() << "," << point.y();
    }
}
} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
