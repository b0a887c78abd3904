// The effects' own front panels in the editor's window in a real X server, reached as a user reaches
// them: an offline run, a program loaded into "FX Manager 01" by a JVNet peer process over TCP on
// 127.0.0.1, the left screen's FX tab and the unit's button. The dynamic EQ: its controls reach the
// FX manager, the peer's values come back to its graph, and its pages and graph size are drawn.
// The dimension lights its modes; the bucket brigade follows its modes and taps its delay; the gated
// reverb draws its envelope from the peer's times.
#include "Common/TouchScreen/FXUnits/BucketBrigadeControlUnit.h"
#include "Common/TouchScreen/FXUnits/DimensionControlUnit.h"
#include "Common/TouchScreen/FXUnits/FXTapNoteWidget.h"
#include "Common/TouchScreen/FXUnits/GatedVerbControlUnit.h"
#include "Common/TouchScreen/FXUnits/GatedVerbGraphWidget.h"
#include "Common/TouchScreen/FXUnits/DynEQWidget.h"
#include "Common/TouchScreen/FXUnits/DynamicEQ4ControlUnit.h"
#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/FXUnits/UserControlSwitch.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "QtGUIComponents/Widgets/ValueWidgetBase.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/ValueWidget.h"
#include "StageBox/Core/FXManagerNetObject.h"
#include "StageBox/Core/FXManagerStatus.h"
#include "StageBox/Core/MonitorManager.h"
#include "TouchScreen/Core/LegacyWidgetManager.h"
#include "TouchScreen/Forms/FX/FXForm.h"
#include "TouchScreen/Forms/FX/FXUnitButton.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/OfflineLeftScreenFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"
#include "tests/Support/TestHostProcess.h"
#include "tests/Support/WidgetPress.h"
#include "tests/TouchScreen/Forms/FX/FXFormTestSupport.h"

#include <gtest/gtest.h>

#include <QMouseEvent>

#include <cstdio>
#include <utility>

namespace
{
using nEditorWindowItems::Named;

constexpr ULONG kDynamicEQProgram = 17;

cFormHolder* Hosted(cUserInterfaceDialog* dialog, cLegacyWidgetManager::eLegacyWidgetID id)
{
    cLegacyWidgetManager* const manager = cLegacyWidgetManager::Instance();
    return manager != nullptr ? qobject_cast<cFormHolder*>(manager->GetWidget(dialog->GetPosition(), id)) : nullptr;
}

using nWidgetPress::Press;

// The in-process engine's stored word at a slot of unit 1.
UWORD EngineValue(UBYTE slot)
{
    cSyscallMessagesPollLocker pollLock;
    const UWORD handle = gRegistryRouter->GetHandle("FX Manager 01");
    auto* const manager =
        handle == kNoHandle ? nullptr : dynamic_cast<cFXManagerNetObject*>(gRegistryRouter->GetObject(handle));
    return manager != nullptr ? manager->GetStoredValue(slot) : 0;
}

// The in-process engine's listen on PAFL bus 0: the point, and the FX unit beside an FX point.
std::pair<int, int> EngineListen()
{
    cSyscallMessagesPollLocker pollLock;
    const UWORD handle = gRegistryRouter->GetHandle("Monitor Manager");
    auto* const monitor =
        handle == kNoHandle ? nullptr : dynamic_cast<cMonitorManager*>(gRegistryRouter->GetObject(handle));
    if (monitor == nullptr)
    {
        return {-1, -1};
    }
    const cMonitorManager::sListenSource& listen = monitor->GetListenSource(0);
    return {int(listen.mPoint), nMonitor::IsFXPoint(listen.mPoint) ? int(listen.mFXUnit) : 0};
}

// A JVNet peer process connected to the editor's TCP server on 127.0.0.1.
class cFXEffectPanelsTest : public cOfflineLeftScreenTest
{
protected:
    void TearDown() override
    {
        if (mPeerStarted)
        {
            mPeer.Send("QUIT");
            EXPECT_TRUE(mPeer.Finish()) << mPeer.Dump();
        }
        cOfflineLeftScreenTest::TearDown();
    }
    // Connects the peer and finds "FX Manager 01" through it; its connection and handle.
    void ConnectPeer()
    {
        ASSERT_TRUE(mPeer.Start(JVNET_TEST_HOST_PATH, {"--connect", "127.0.0.1"})) << mPeer.Dump();
        mPeerStarted = true;
        ASSERT_TRUE(mPeer.WaitForLineStartingWith("CONNECTED ")) << mPeer.Dump();
        const std::string path = "127.0.0.1/FX Manager 01";
        ASSERT_TRUE(WaitUntil(
            [&]
            {
                if (!mPeer.LineStartingWith("FOUND " + path).empty())
                {
                    return true;
                }
                mPeer.Send("FIND " + path);
                return mPeer.WaitForLineStartingWith("FOUND " + path);
            }))
            << mPeer.Dump();
        const std::string found = mPeer.LineStartingWith("FOUND " + path);
        ASSERT_EQ(std::sscanf(found.c_str() + 6 + path.size(), " %u %u", &mConnection, &mManager), 2) << found;
    }
    void PeerSends(UWORD method, const QByteArray& data)
    {
        mPeer.Send("SENDBYTES " + std::to_string(mConnection) + " " + std::to_string(mManager) + " " +
                   std::to_string(method) + " " + data.toHex().toStdString());
    }
    void PeerLoadsProgram(ULONG program)
    {
        sFXManagerStatus status;
        status.mProgram = UWORD(program);
        cJVNetMessage message(0);
        AppendFXManagerStatus(message, status);
        PeerSends(cFXManagerNetObject::P_STATUS,
                  QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength()));
    }
    void PeerSetsValue(UBYTE slot, UWORD value)
    {
        const char bytes[2] = {char(value >> 8), char(value & 0xFF)};
        PeerSends(UWORD(cFXManagerNetObject::P_VALUE + slot), QByteArray(bytes, 2));
    }

    // Offline, the peer's program loaded into unit 1, the FX tab and unit 1's button: its panel.
    template <typename tPanel>
    tPanel* ReachPanel(ULONG program, cFormHolder*& holder)
    {
        cUserInterfaceDialog* left = nullptr;
        QQuickItem* screen = nullptr;
        RunOfflineToTheLeftScreen(left, screen);
        if (HasFatalFailure())
        {
            return nullptr;
        }
        ConnectPeer();
        if (HasFatalFailure())
        {
            return nullptr;
        }
        PeerLoadsProgram(program);
        cFXUnit* const unit = cUIManagerHolder::Instance()->GetFXRack()->GetFXUnit(0);
        EXPECT_TRUE(WaitUntil([&] { return unit->GetProgramType() == program; })) << mPeer.Dump();
        holder = Hosted(left, cLegacyWidgetManager::FXForm);
        auto* const form = holder != nullptr ? qobject_cast<cFXForm*>(holder->GetForm()) : nullptr;
        if (form == nullptr || !Click(Named(screen, "tab2")) || !WaitUntil([&] { return holder->isVisible(); }))
        {
            ADD_FAILURE() << "no FX tab";
            return nullptr;
        }
        Press(form->GetUnitButton(1));
        Press(form->GetUnitButton(0));
        EXPECT_EQ(form->GetSelectedUnit(), 0);
        tPanel* panel = nullptr;
        EXPECT_TRUE(WaitUntil(
            [&]
            {
                panel = qobject_cast<tPanel*>(form->GetFrontPanel(0));
                return panel != nullptr && panel->isVisible();
            }));
        return panel;
    }

    cTestHostProcess mPeer;
    bool mPeerStarted = false;
    unsigned mConnection = 0;
    unsigned mManager = 0;
};

TEST_F(cFXEffectPanelsTest, TheDynamicEQLoadedByAPeerOpensOnTheFXTabAndWorksItsManager)
{
    cUserInterfaceDialog* left = nullptr;
    QQuickItem* screen = nullptr;
    RunOfflineToTheLeftScreen(left, screen);
    if (HasFatalFailure())
    {
        return;
    }
    ASSERT_NO_FATAL_FAILURE(ConnectPeer());
    PeerLoadsProgram(kDynamicEQProgram);
    cFXUnit* const unit = cUIManagerHolder::Instance()->GetFXRack()->GetFXUnit(0);
    ASSERT_TRUE(WaitUntil([&] { return unit->GetProgramType() == kDynamicEQProgram; })) << mPeer.Dump();

    // The FX tab, then unit 1's button.
    cFormHolder* const holder = Hosted(left, cLegacyWidgetManager::FXForm);
    ASSERT_NE(holder, nullptr);
    auto* const form = qobject_cast<cFXForm*>(holder->GetForm());
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(Click(Named(screen, "tab2")));
    ASSERT_TRUE(WaitUntil([&] { return holder->isVisible(); }));
    Press(form->GetUnitButton(1));
    Press(form->GetUnitButton(0));
    ASSERT_EQ(form->GetSelectedUnit(), 0);
    cDynamicEQ4ControlUnit* panel = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            panel = qobject_cast<cDynamicEQ4ControlUnit*>(form->GetFrontPanel(0));
            return panel != nullptr && panel->isVisible();
        }));

    // A touch on Bypass reaches the manager; the peer's frequency reaches the graph over TCP.
    const UWORD bypass = EngineValue(cDynamicEQ4ControlUnit::BYPASS);
    Press(panel->GetBypassSwitch());
    ASSERT_TRUE(WaitUntil([&] { return EngineValue(cDynamicEQ4ControlUnit::BYPASS) != bypass; }));
    ASSERT_TRUE(WaitUntil([&] { return panel->GetGraph()->IsBypassed() == (bypass == 0x8000); }));
    Press(panel->GetBypassSwitch());
    ASSERT_TRUE(WaitUntil([&] { return EngineValue(cDynamicEQ4ControlUnit::BYPASS) == bypass; }));
    PeerSetsValue(cDynamicEQ4ControlUnit::FREQUENCY + 2, 41314);
    EXPECT_TRUE(WaitUntil([&] { return panel->GetGraph()->GetBand(2)->GetFreq() == 41314; })) << mPeer.Dump();
    PeerSetsValue(cDynamicEQ4ControlUnit::BAND_IN + 2, 0x8010);
    EXPECT_TRUE(WaitUntil([&] { return panel->GetGraph()->GetBand(2)->IsIn(); })) << mPeer.Dump();

    // The Filter page and the large graph, drawn.
    Press(panel->GetFilterPageSwitch());
    ASSERT_TRUE(WaitUntil([&] { return panel->GetPage() == 1; }));
    EXPECT_TRUE(panel->GetFrequencyControl(2)->isVisible());
    // Listening to the second band: the engine's monitor takes unit 1's second FX point, and back.
    // Each step of the engine's load of the peer's program ends every listen to the slot: a listen
    // pressed before the load is over is taken back.
    ASSERT_TRUE(WaitUntil([&] { return nFXFormTest::EngineRuns(0, kDynamicEQProgram); }));
    Press(panel->GetListenSwitch(1));
    EXPECT_TRUE(WaitUntil([&] { return EngineListen() == std::make_pair(int(nMonitor::SOURCE_POINT_PT_2), 0); }));
    EXPECT_TRUE(WaitUntil([&] { return panel->GetListenSwitch(1)->GetCurrentState() == 1; }));
    Press(panel->GetListenSwitch(1));
    EXPECT_TRUE(WaitUntil([&] { return EngineListen().first == int(nMonitor::SOURCE_POINT_NONE); }));
    const QImage filter = holder->grab().toImage();
    filter.save(EditorTestFolder() + "/fx-dynamic-eq.png");
    EXPECT_GT(nImageContent::DistinctColours(filter), 16);
    const QImage graph = panel->GetGraph()->grab().toImage();
    EXPECT_GT(nImageContent::DistinctColours(graph), 8);
}
TEST_F(cFXEffectPanelsTest, TheDimensionLoadedByAPeerLightsItsModesAndSendsAPressedOne)
{
    cFormHolder* holder = nullptr;
    cDimensionControlUnit* const panel = ReachPanel<cDimensionControlUnit>(24, holder);
    ASSERT_NE(panel, nullptr);
    // The peer's mode lights its button over TCP; a pressed button reaches the manager.
    PeerSetsValue(cDimensionControlUnit::MODE, 0x8020);
    EXPECT_TRUE(WaitUntil([&] { return panel->GetModeButton(2)->GetIsOn(); })) << mPeer.Dump();
    Press(panel->GetModeButton(4));
    EXPECT_TRUE(WaitUntil([&] { return EngineValue(cDimensionControlUnit::MODE) == 0x8040; }));
    EXPECT_TRUE(panel->GetModeButton(4)->GetIsOn());
    EXPECT_FALSE(panel->GetModeButton(2)->GetIsOn());
    const QImage shot = holder->grab().toImage();
    shot.save(EditorTestFolder() + "/fx-dimension.png");
    EXPECT_GT(nImageContent::DistinctColours(shot), 12);
}
} // namespace

namespace
{
TEST_F(cFXEffectPanelsTest, TheBucketBrigadeLoadedByAPeerFollowsItsModesAndTapsItsDelay)
{
    using cPanel = cBucketBrigadeControlUnit;
    cFormHolder* holder = nullptr;
    cPanel* const panel = ReachPanel<cPanel>(21, holder);
    ASSERT_NE(panel, nullptr);
    // The peer's link switches the right position to the left-linked tap over TCP.
    PeerSetsValue(cPanel::LINK, 0x8010);
    EXPECT_TRUE(WaitUntil([&] { return panel->GetTap(cPanel::LEFT_LINKED_TAP)->isVisible(); })) << mPeer.Dump();
    EXPECT_FALSE(panel->GetTap(cPanel::RIGHT_TAP)->isVisible());
    // Two presses 640 ms apart on the left tap set the left delay.
    panel->LeftTapPressed(1000000);
    panel->LeftTapPressed(1000640);
    EXPECT_TRUE(WaitUntil([&] { return EngineValue(cPanel::LEFT_DELAY) == 640; }));
    // BPM mode from the peer: the BPM tap and the note selectors.
    PeerSetsValue(cPanel::BPM_MS_MODE, 0x8010);
    EXPECT_TRUE(WaitUntil([&] { return panel->GetTap(cPanel::BPM_TAP)->isVisible(); })) << mPeer.Dump();
    EXPECT_TRUE(panel->GetNoteWidget(cPanel::LEFT_FRACTION)->isVisible());
    EXPECT_TRUE(panel->GetNoteWidget(cPanel::LINKED_FRACTION)->isVisible());
    Press(panel->GetSwitch(cPanel::DISTORTION_SWITCH));
    EXPECT_TRUE(WaitUntil([&] { return EngineValue(cPanel::DISTORTION) == 0x8010; }));
    const QImage shot = holder->grab().toImage();
    shot.save(EditorTestFolder() + "/fx-bucket-brigade.png");
    EXPECT_GT(nImageContent::DistinctColours(shot), 12);
}
} // namespace

namespace
{
TEST_F(cFXEffectPanelsTest, TheGatedVerbLoadedByAPeerDrawsItsEnvelopeAndSendsItsSwitch)
{
    using cPanel = cGatedVerbControlUnit;
    cFormHolder* holder = nullptr;
    cPanel* const panel = ReachPanel<cPanel>(11, holder);
    ASSERT_NE(panel, nullptr);
    // The peer's attack, hold and release reach the graph over TCP, and 500 ms of them warn.
    PeerSetsValue(cPanel::ATTACK, 0x8000 + 16 * 200);
    PeerSetsValue(cPanel::HOLD, 0x8000 + 16 * 150);
    PeerSetsValue(cPanel::RELEASE, 0x8000 + 16 * 150);
    cGatedVerbGraphWidget* const graph = panel->GetGraph();
    EXPECT_TRUE(WaitUntil([&] { return graph->CurrentValues()[cGatedVerbGraphWidget::RELEASE] == 0x8000 + 16 * 150; }))
        << mPeer.Dump();
    EXPECT_TRUE(cGatedVerbGraphWidget::ShowsWarning(graph->CurrentValues()));
    Press(panel->GetReflectionSwitch());
    EXPECT_TRUE(WaitUntil([&] { return EngineValue(cPanel::REFLECTION_PATTERN) == 0x8010; }));
    const QImage shot = holder->grab().toImage();
    shot.save(EditorTestFolder() + "/fx-gated-verb.png");
    EXPECT_GT(nImageContent::DistinctColours(shot), 12);
    const QImage envelope = graph->grab().toImage();
    EXPECT_GT(nImageContent::DistinctColours(envelope), 2);
}
} // namespace
