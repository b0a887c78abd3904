// The FX rack's twelve unit buttons in the editor's window in a real X server, reached as a user
// reaches them: an offline run, the left screen's FX tab. Each button shows its slot; a real click
// on one selects its slot, lights it and opens its panel; a second process on 127.0.0.1 (the
// JVNet test host over TCP 51321) loads a bucket brigade delay into that slot's "FX Manager 05",
// and the button shows the effect's logo while the panel shows its four-figure tap screens. The
// buttons' meters are linked to the engine's metering repeater at the slots' FX-return points.
#include "Common/MeteringUtility.h"
#include "Common/TouchScreen/FXUnits/FX4FigureValueWidget.h"
#include "Common/TouchScreen/FXUnits/FXControlUnitBase.h"
#include "Common/TouchScreen/FXUnits/FXGUIIdentity.h"
#include "Common/TouchScreen/FXUnits/FXImages.h"
#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/FXUnits/FXUnitButton.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "QtGUIComponents/Widgets/MeterWidgetDriverWrapper.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "StageBox/Core/FXManagerNetObject.h"
#include "StageBox/Core/FXManagerStatus.h"
#include "TouchScreen/Core/LegacyWidgetManager.h"
#include "TouchScreen/Forms/FX/FXForm.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/OfflineLeftScreenFixture.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/TestHostProcess.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>

#include <cstdio>
#include <string>

namespace
{
using nEditorWindowItems::Named;

constexpr int kUnit = 4;

cFormHolder* RackHolder(cUserInterfaceDialog* dialog)
{
    cLegacyWidgetManager* const manager = cLegacyWidgetManager::Instance();
    return manager != nullptr
               ? qobject_cast<cFormHolder*>(manager->GetWidget(dialog->GetPosition(), cLegacyWidgetManager::FXForm))
               : nullptr;
}

bool WaitEvents(const std::function<bool()>& condition)
{
    return WaitUntil(
        [&]
        {
            QCoreApplication::processEvents();
            return condition();
        });
}

class cFXUnitButtonsTest : public cOfflineLeftScreenTest
{
protected:
    void TearDown() override
    {
        mHost.Send("QUIT");
        cOfflineLeftScreenTest::TearDown();
    }

    bool Find(const std::string& path, unsigned& connection, unsigned& handle)
    {
        mHost.Send("FIND " + path);
        const std::string found = "FOUND " + path + " ";
        if (!mHost.WaitForLineStartingWith(found))
        {
            return false;
        }
        for (const std::string& line : mHost.Lines())
        {
            if (line.rfind(found, 0) == 0)
            {
                return sscanf(line.c_str() + found.size(), "%u %u", &connection, &handle) == 2 && handle != 0xFFFF;
            }
        }
        return false;
    }

    cTestHostProcess mHost;
};

TEST_F(cFXUnitButtonsTest, TheRackShowsTwelveButtonsAndAClickOpensTheSlotsPanelWithItsWidgets)
{
    cUserInterfaceDialog* left = nullptr;
    QQuickItem* screen = nullptr;
    ASSERT_NO_FATAL_FAILURE(RunOfflineToTheLeftScreen(left, screen));
    cFormHolder* const holder = RackHolder(left);
    ASSERT_NE(holder, nullptr);
    auto* const form = qobject_cast<cFXForm*>(holder->GetForm());
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(Click(Named(screen, "tab2")));
    ASSERT_TRUE(WaitUntil([&] { return holder->isVisible(); }));

    // Twelve buttons in a row, each named and placed by its slot, each with its slot's number.
    const double scale = cScreenScaling::GetScalingFactor();
    for (int i = 0; i < 12; ++i)
    {
        cFXUnitButton* const button = form->GetUnitButton(UBYTE(i));
        ASSERT_NE(button, nullptr) << i;
        EXPECT_EQ(button->objectName(), QStringLiteral("cFXForm::mFXButton:%1").arg(i));
        EXPECT_EQ(button->pos(), QPoint(int(i * 140 * scale), 0)) << i;
        bool numbered = false;
        for (const cTextDisplay* const display : button->findChildren<cTextDisplay*>())
        {
            numbered = numbered || display->GetText() == QString::number(i + 1);
        }
        EXPECT_TRUE(numbered) << i;
        EXPECT_EQ(button->GetMeterDriver(false)->GetLinkedParameter(),
                  cMeteringUtility::GetParamPoint(eMeterType(29), UBYTE(i)));
        EXPECT_EQ(button->GetMeterDriver(true)->GetLinkedParameter(),
                  cMeteringUtility::GetParamPoint(eMeterType(30), UBYTE(i)));
    }
    EXPECT_TRUE(WaitUntil([] {
        cSyscallMessagesPollLocker pollLock;
        cNetObject* const repeater = nVXBoxTest::FindLocal(cUIManagerHolder::GetStageBoxPrefix() + "Metering Repeater");
        return repeater != nullptr &&
               repeater->GetNumberOfInformListItems(cMeteringUtility::GetParamPoint(eMeterType(29), kUnit)) >= 1;
    }));

    // A real click on the fifth button, scrolled into view first.
    cFXUnitButton* const button = form->GetUnitButton(kUnit);
    ASSERT_TRUE(WaitEvents([&] { return button->isVisible(); }));
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(65, 100));
    ASSERT_TRUE(WaitEvents([&] { return form->GetSelectedUnit() == kUnit; }));
    EXPECT_TRUE(button->IsOn());
    EXPECT_FALSE(form->GetUnitButton(0)->IsOn());
    const QImage lit = button->grab().toImage();
    EXPECT_EQ(lit.pixelColor(1, 70), cFXImages::Current().GetFXUnitButtonOn().pixelColor(1, 70));

    // The peer loads a bucket brigade delay into the slot over TCP.
    ULONG program = 0;
    for (ULONG candidate = 1; candidate < 256 && program == 0; ++candidate)
    {
        program = cFXGUIIdentity::GetEffectTypeOfProgram(candidate) == FX_UNIT_BUCKET_BRIGADE ? candidate : 0;
    }
    ASSERT_NE(program, 0u);
    ASSERT_TRUE(mHost.Start(QStringLiteral(JVNET_TEST_HOST_PATH),
                            {QStringLiteral("--connect"), QStringLiteral("127.0.0.1")}))
        << mHost.Dump();
    ASSERT_TRUE(mHost.WaitForLineStartingWith("CONNECTED")) << mHost.Dump();
    unsigned connection = 0;
    unsigned handle = 0;
    ASSERT_TRUE(Find("127.0.0.1/FX Manager 05", connection, handle)) << mHost.Dump();
    sFXManagerStatus status;
    status.mProgram = UWORD(program);
    cJVNetMessage message(0);
    AppendFXManagerStatus(message, status);
    const QByteArray bytes(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
    mHost.Send("SENDBYTES " + std::to_string(connection) + " " + std::to_string(handle) + " " +
               std::to_string(cFXManagerNetObject::P_STATUS) + " " + bytes.toHex().toStdString());
    ASSERT_TRUE(WaitEvents([&] { return button->GetShownFXUnitType() == FX_UNIT_BUCKET_BRIGADE; })) << mHost.Dump();
    ASSERT_TRUE(WaitEvents([&] {
        QWidget* const panel = form->GetFrontPanel(kUnit);
        return panel != nullptr && panel->isVisible() && !panel->findChildren<cFX4FigureValueWidget*>().isEmpty();
    }));
    // The logo drawn at its place on the lit face.
    QCoreApplication::processEvents();
    const QImage shot = button->grab().toImage();
    const QImage logo = cFXImages::Current().GetFXUnitLogo(FX_UNIT_BUCKET_BRIGADE);
    const QPoint probe(int(29 * scale) + 40, int(5 * scale) + 20);
    EXPECT_EQ(shot.pixelColor(probe), logo.pixelColor(int((probe.x() - int(29 * scale)) / scale),
                                                      int((probe.y() - int(5 * scale)) / scale)));
    const auto figures = form->GetFrontPanel(kUnit)->findChildren<cFX4FigureValueWidget*>();
    EXPECT_GE(figures.size(), 5);
    for (cFX4FigureValueWidget* const widget : figures)
    {
        EXPECT_EQ(widget->GetCellText().size(), 4);
    }
}
} // namespace

int main(int argc, char** argv)
{
    StartEditorTestProcess(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
