// The effect panels' shared widgets in the editor's window in a real X server, reached as a user
// reaches them: an offline run, the left screen's FX tab, the fourth unit picked on the rack's
// row, and a second process on 127.0.0.1 (the JVNet test host, connected over TCP 51321) loading
// the program into the engine's "FX Manager 04" and setting its parameters. On the dynamic EQ's
// panel the library scroller names the unit's program and recalls into "FX Manager 04", the
// listen switches set the engine's "Monitor Manager" as a radio pair, and the threshold meters
// follow the peer's thresholds; on the beat delay's panel a drag on a tap note sets the note.
#include "Common/TouchScreen/FXUnits/DynamicEQ4ControlUnit.h"
#include "Common/TouchScreen/FXUnits/FXGUIIdentity.h"
#include "Common/TouchScreen/FXUnits/FXLibraryScroller.h"
#include "Common/TouchScreen/FXUnits/FXListenSwitchWidgetDriver.h"
#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "Common/TouchScreen/FXUnits/FXTapNoteWidget.h"
#include "Common/TouchScreen/FXUnits/FXThresholdFocusedMeterWidget.h"
#include "Common/TouchScreen/FXUnits/FXThresholdMeterWidget.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/FXUnits/StereoBeatDelayControlUnit.h"
#include "Common/TouchScreen/UIManagers/LibraryManagerClient.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/ValueWidget.h"
#include "StageBox/Core/FXManagerNetObject.h"
#include "StageBox/Core/FXManagerStatus.h"
#include "StageBox/Core/MonitorManager.h"
#include "TouchScreen/Core/LegacyWidgetManager.h"
#include "TouchScreen/Forms/FX/FXForm.h"
#include "TouchScreen/Forms/FX/FXUnitButton.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/FXPanelPeerFixture.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/OfflineLeftScreenFixture.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"
#include "tests/Support/TestHostProcess.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QMouseEvent>
#include <QTest>

namespace
{
using namespace nFXPanelPeer;

class cFXPanelWidgetsTest : public cFXPanelPeerTest
{
};

ULONG ProgramOf(eFXUnitType type)
{
    for (ULONG program = 1; program < 256; ++program)
    {
        if (cFXGUIIdentity::GetEffectTypeOfProgram(program) == type)
        {
            return program;
        }
    }
    return 0;
}

cMonitorManager::sListenSource EngineListen(UBYTE bus)
{
    cSyscallMessagesPollLocker pollLock;
    auto* const monitor = dynamic_cast<cMonitorManager*>(nVXBoxTest::FindLocal("Monitor Manager"));
    return monitor != nullptr ? monitor->GetListenSource(bus) : cMonitorManager::sListenSource{};
}

bool EngineListensTo(UBYTE bus, nMonitor::eSourcePoint point, UBYTE unit)
{
    return WaitEvents([&] {
        const cMonitorManager::sListenSource source = EngineListen(bus);
        return source.mPoint == point && (point == nMonitor::SOURCE_POINT_NONE || source.mFXUnit == unit);
    });
}

// A grab at the widget's own pixels, whatever the screen's pixel ratio.
QImage Logical(QWidget* widget)
{
    return widget->grab().toImage().scaled(widget->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

TEST_F(cFXPanelWidgetsTest, TheDynamicEQsScrollerAndThresholdMetersWork)
{
    ASSERT_NO_FATAL_FAILURE(ReachTheRack());
    using cPanel = cDynamicEQ4ControlUnit;
    cPanel* const panel = Load<cPanel>(ProgramOf(FX_UNIT_DYNAMIC_EQ4));
    ASSERT_NE(panel, nullptr);
    const QImage shot = mHolder->grab().toImage();
    shot.save(EditorTestFolder() + "/fx-panel-widgets-dynamic-eq.png");
    EXPECT_GT(nImageContent::DistinctColours(shot), 8);

    // The scroller: the unit's program by name, its recalls bound for this slot's engine manager.
    cFXLibraryScroller* const scroller = panel->GetLibraryScroller();
    ASSERT_NE(scroller, nullptr);
    EXPECT_TRUE(scroller->isVisible());
    EXPECT_EQ(scroller->GetFXManagerName(), "FX Manager 04");
    cFXUnit* const unit = cUIManagerHolder::Instance()->GetFXRack()->GetFXUnit(kUnit);
    EXPECT_TRUE(WaitEvents([&] { return scroller->GetTextDisplay()->GetText() == unit->GetProgramName(); }))
        << scroller->GetTextDisplay()->GetText().toStdString();
    for (const sLibraryKey& key : scroller->GetLibraries())
    {
        EXPECT_EQ(cFXUnit::GetFXUnitTypeFromLibrary(
                      key, cUIManagerHolder::Instance()->libraryManager()->GetCopyOfLibraryDataList(key))
                      .mType,
                  FX_UNIT_DYNAMIC_EQ4)
            << key.mName.toStdString();
    }

    // The threshold meters follow the peer's thresholds: -50 dB puts the pointer near the bottom,
    // +18 dB at the top.
    cFXThresholdMeterWidget* const meter = panel->GetThresholdMeter(1);
    ASSERT_NE(meter, nullptr);
    EXPECT_TRUE(meter->isVisible());
    EXPECT_EQ(meter->size(), QSize(15, 73));
    Send(cPanel::THRESHOLD + 1, 0x7CE0);
    EXPECT_TRUE(WaitEvents([&] { return meter->GetThreshold() == -12800 && meter->GetThresholdPixel() == 70; }))
        << meter->GetThresholdPixel();
    const QImage low = Logical(meter);
    Send(cPanel::THRESHOLD + 1, 0x8120);
    EXPECT_TRUE(WaitEvents([&] {
        return meter->GetThresholdPixel() == 2 && panel->GetThresholdFocusMeter(1)->GetThreshold() == 4608;
    }));
    const QImage high = Logical(meter);
    EXPECT_GT(nImageContent::DistinctColours(high, 1), 2);
    // The pointer's white bar moved from row 70 to row 2.
    EXPECT_EQ(low.pixelColor(0, 70), QColor(Qt::white));
    EXPECT_EQ(high.pixelColor(0, 2), QColor(Qt::white));
    EXPECT_NE(high.pixelColor(0, 70), QColor(Qt::white));
}

TEST_F(cFXPanelWidgetsTest, TheDynamicEQsListenSwitchesAreARadioPairInTheEngine)
{
    ASSERT_NO_FATAL_FAILURE(ReachTheRack());
    using cPanel = cDynamicEQ4ControlUnit;
    cPanel* const panel = Load<cPanel>(ProgramOf(FX_UNIT_DYNAMIC_EQ4));
    ASSERT_NE(panel, nullptr);
    // The listen switches of bands 1 and 2 on the surface's bus: a radio pair in the engine. They
    // show on the filter page.
    QTest::mouseClick(panel->GetFilterPageSwitch(), Qt::LeftButton);
    ASSERT_TRUE(WaitEvents([&] { return panel->GetPage() == 1 && panel->GetListenSwitch(0)->isVisible(); }));
    cFXListenSwitchWidgetDriver* const first = panel->GetListenDriver(0);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(WaitEvents([&] {
        cSyscallMessagesPollLocker pollLock;
        return first->GetPAFLNumber() < 2;
    }));
    UBYTE bus = 0;
    {
        cSyscallMessagesPollLocker pollLock;
        bus = first->GetPAFLNumber();
    }
    QTest::mouseClick(panel->GetListenSwitch(0), Qt::LeftButton);
    EXPECT_TRUE(EngineListensTo(bus, nMonitor::SOURCE_POINT_PT_1, kUnit));
    EXPECT_TRUE(WaitEvents([&] { return panel->GetListenSwitch(0)->GetCurrentState() == 1; }));
    QTest::mouseClick(panel->GetListenSwitch(1), Qt::LeftButton);
    EXPECT_TRUE(EngineListensTo(bus, nMonitor::SOURCE_POINT_PT_2, kUnit));
    EXPECT_TRUE(WaitEvents([&] {
        return panel->GetListenSwitch(0)->GetCurrentState() == 0 && panel->GetListenSwitch(1)->GetCurrentState() == 1;
    }));
    QTest::mouseClick(panel->GetListenSwitch(1), Qt::LeftButton);
    EXPECT_TRUE(EngineListensTo(bus, nMonitor::SOURCE_POINT_NONE, 0));
    EXPECT_TRUE(WaitEvents([&] { return panel->GetListenSwitch(1)->GetCurrentState() == 0; }));
}

TEST_F(cFXPanelWidgetsTest, ADragOnTheBeatDelaysTapNoteSetsTheNote)
{
    ASSERT_NO_FATAL_FAILURE(ReachTheRack());
    using cPanel = cStereoBeatDelayControlUnit;
    cPanel* const panel = Load<cPanel>(22);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetLibraryScroller()->GetFXManagerName(), "FX Manager 04");
    Send(cPanel::BPM_MS_MODE_PARAM, On(true));
    Send(cPanel::NOTE_MODE_PARAM, On(true));
    Send(cPanel::LEFT_NOTE_PARAM, 0x8000 + 16 * 3);
    cFXTapNoteWidget* const note = panel->GetNoteWidget(cPanel::LEFT_NOTE_WIDGET);
    ASSERT_TRUE(WaitEvents([&] { return note->isVisible() && note->GetCurrentNote() == 3; }));
    const QImage before = note->grab().toImage();
    EXPECT_GT(nImageContent::DistinctColours(before, 1), 1);
    // 54 pixels down on the inverted note set: a longer note, its value in the engine.
    QTest::mousePress(note, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseMove(note, QPoint(10, 64));
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 64), note->mapToGlobal(QPoint(10, 64)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(note, &move);
    QTest::mouseRelease(note, Qt::LeftButton, Qt::NoModifier, QPoint(10, 64));
    const int held = note->GetCurrentNote();
    EXPECT_GT(held, 3);
    EXPECT_TRUE(WaitEvents([&] {
        const int value = int(EngineValue(cPanel::LEFT_NOTE_PARAM)) - 0x8000;
        return value >= 16 * held && value < 16 * (held + 1);
    })) << std::hex << EngineValue(cPanel::LEFT_NOTE_PARAM);
    EXPECT_NE(note->grab().toImage(), before);
}
} // namespace

int main(int argc, char** argv)
{
    StartEditorTestProcess(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
