// The effect panels in the editor's window in a real X server, reached as a user reaches them: an
// offline run, the left screen's FX tab, a unit picked on the rack's row and a program loaded into
// that unit's "FX Manager %02d" by a JVNet peer, a second process on 127.0.0.1 that finds the
// manager over TCP 51321; each panel is the effect's own and drawn, the peer's values move it, and
// a press on it reaches the in-process engine.
#include "Common/TouchScreen/FXUnits/FXControlUnitBase.h"
#include "Common/TouchScreen/FXUnits/ModulatorFlangerControlUnit.h"
#include "Common/TouchScreen/FXUnits/RotarySpeakerControlUnit.h"
#include "Common/TouchScreen/FXUnits/UserControlSwitch.h"
#include "QtGUIComponents/Widgets/RadioButtonContainer.h"
#include "QtGUIComponents/Widgets/RotaryWidget.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "StageBox/Core/FXManagerNetObject.h"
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
#include <QQuickItem>

#include <cstdio>

namespace
{
using nEditorWindowItems::Named;

constexpr UBYTE kUnit = 4;

using nWidgetPress::Press;

UWORD EngineValue(UWORD slot)
{
    char name[16];
    std::snprintf(name, sizeof(name), "FX Manager %02d", int(kUnit) + 1);
    cSyscallMessagesPollLocker pollLock;
    auto* const manager = dynamic_cast<cFXManagerNetObject*>(nVXBoxTest::FindLocal(name));
    return manager != nullptr ? manager->GetStoredValue(UBYTE(slot)) : 0xFFFF;
}

class cFXEffectPanelsEditorTest : public cOfflineLeftScreenTest
{
};

TEST_F(cFXEffectPanelsEditorTest, EachProgramLoadedIntoAPickedUnitShowsItsOwnPanelOnTheFXTab)
{
    cUserInterfaceDialog* left = nullptr;
    QQuickItem* screen = nullptr;
    RunOfflineToTheLeftScreen(left, screen);
    if (HasFatalFailure())
    {
        return;
    }
    cLegacyWidgetManager* const manager = cLegacyWidgetManager::Instance();
    auto* const holder =
        qobject_cast<cFormHolder*>(manager->GetWidget(left->GetPosition(), cLegacyWidgetManager::FXForm));
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->objectName(), QStringLiteral("FXFormHolder"));
    auto* const form = qobject_cast<cFXForm*>(holder->GetForm());
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(Click(Named(screen, "tab2")));
    ASSERT_TRUE(WaitUntil([&] { return holder->isVisible(); }));
    Press(form->GetUnitButton(kUnit));
    ASSERT_EQ(form->GetSelectedUnit(), kUnit);

    // The peer connects to the editor's server and finds the unit's manager by name.
    cTestHostProcess peer;
    ASSERT_TRUE(peer.Start(QStringLiteral(JVNET_TEST_HOST_PATH), {QStringLiteral("--connect"),
                                                                  QStringLiteral("127.0.0.1")}))
        << peer.Dump();
    ASSERT_TRUE(peer.WaitForLineStartingWith("CONNECTED ")) << peer.Dump();
    char managerName[16];
    std::snprintf(managerName, sizeof(managerName), "FX Manager %02d", int(kUnit) + 1);
    const std::string path = std::string("127.0.0.1/") + managerName;
    peer.Send("FIND " + path);
    ASSERT_TRUE(peer.WaitForLineStartingWith("FOUND " + path + " ")) << peer.Dump();
    unsigned connection = 0;
    unsigned handle = 0;
    ASSERT_EQ(sscanf(peer.LineStartingWith("FOUND " + path + " ").c_str() + path.size() + 7, "%u %u", &connection,
                     &handle),
              2);
    // A parameter of the manager as the peer sends it: 2 + p is FX parameter p.
    // A program as a peer loads one: the manager's whole status with the program and its defaults.
    const auto load = [&](ULONG program) {
        sFXManagerStatus status;
        status.mProgram = UWORD(program);
        cJVNetMessage message(0);
        AppendFXManagerStatus(message, status);
        const QByteArray payload(reinterpret_cast<const char*>(message.GetDataBuffer()), int(message.GetLength()));
        peer.Send("SENDBYTES " + std::to_string(connection) + " " + std::to_string(handle) + " " +
                  std::to_string(unsigned(cFXManagerNetObject::P_STATUS)) + " " + payload.toHex().toStdString());
    };
    const auto send = [&](unsigned parameter, unsigned value) {
        peer.Send("SEND " + std::to_string(connection) + " " + std::to_string(handle) + " " +
                  std::to_string(parameter) + " " + std::to_string(value));
    };

    const struct
    {
        ULONG mProgram;
        const char* mClass;
    } cases[] = {
        {6, "cModulatorFlangerControlUnit"},     {12, "cModulatorPhaserControlUnit"},
        {9, "cModulatorSymphonicControlUnit"},   {10, "cSubHarmonicFXControlUnit"},
        {16, "cRotarySpeakerControlUnit"},       {27, "cSDRAMTestFXControlUnit"},
        {0, "cNullFXControlUnit"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mClass);
        load(c.mProgram);
        ASSERT_TRUE(WaitUntil([&] {
            cFXControlUnitBase* const panel = form->GetFrontPanel(kUnit);
            return panel != nullptr && std::string(panel->metaObject()->className()) == c.mClass &&
                   panel->isVisible();
        }));
        cFXControlUnitBase* const panel = form->GetFrontPanel(kUnit);
        ASSERT_TRUE(WaitUntil([] { return !gSystemBuilder->IsBusy() && gSystemBuilder->GetQueued() == 0; }));
        const QImage shot = holder->grab().toImage();
        EXPECT_GT(nImageContent::DistinctColours(panel->grab().toImage()), 2);
        if (c.mProgram == 6)
        {
            shot.save(EditorTestFolder() + "/fx-flanger.png");
            // The third predelay button sends the predelay's third step to the engine.
            auto* const flanger = qobject_cast<cModulatorFlangerControlUnit*>(panel);
            // The peer's predelay reaches the group first, so that no first value of the link
            // comes after the press.
            send(2 + 11, 0x8020);
            ASSERT_TRUE(WaitUntil([&] { return flanger->GetPredelayGroup()->GetSelectedIndex() == 1; }));
            Press(flanger->GetPredelayButton(2));
            EXPECT_TRUE(WaitUntil([] { return EngineValue(11) == 0x8030; }));
            // The peer's manual LFO: the manual button lit, its rotary in the speed rotary's place.
            send(2 + 0, 0x8040);
            EXPECT_TRUE(WaitUntil([&] {
                return flanger->GetLFOGroup()->GetSelectedIndex() == 4 && flanger->GetManualLFORotary()->isVisible();
            }));
            EXPECT_FALSE(flanger->GetLFOSpeedRotary()->isVisible());
        }
        if (c.mProgram == 16)
        {
            shot.save(EditorTestFolder() + "/fx-rotary-speaker.png");
            auto* const rotary = qobject_cast<cRotarySpeakerControlUnit*>(panel);
            cUserControlSwitch* const deflectors = rotary->GetSwitch(cRotarySpeakerControlUnit::DIFFUSER_PARAM);
            for (const unsigned value : {0x8010u, 0x8000u})
            {
                send(2 + cRotarySpeakerControlUnit::DIFFUSER_PARAM, value);
                ASSERT_TRUE(WaitUntil([&] { return deflectors->GetCurrentState() == (value == 0x8010u ? 1 : 0); }));
            }
            Press(deflectors);
            EXPECT_TRUE(WaitUntil([] { return EngineValue(cRotarySpeakerControlUnit::DIFFUSER_PARAM) == 0x8010; }));
        }
    }
}
} // namespace
