// The chorus, doubler, echo and de-esser panels in the editor's window in a real X server, reached
// as a user reaches them: an offline run, the left screen's FX tab, a second process on 127.0.0.1
// (the JVNet test host, connected over TCP 51321) loading each program, as a whole status, into the engine's
// "FX Manager 04", and the fourth unit picked on the rack's row. The rack shows the effect's own
// panel, drawn, and a control of it drives the engine's parameter.
#include "Common/TouchScreen/FXUnits/DeEsserControlUnit.h"
#include "Common/TouchScreen/FXUnits/EchoControlUnit.h"
#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/FXUnits/ModulatorChorusControlUnit.h"
#include "Common/TouchScreen/FXUnits/ModulatorDoublerControlUnit.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "QtGUIComponents/Widgets/RotaryValueWidget.h"
#include "QtGUIComponents/Widgets/RotaryWidget.h"
#include "StageBox/Core/FXManagerNetObject.h"
#include "StageBox/Core/FXManagerStatus.h"
#include "TouchScreen/Core/LegacyWidgetManager.h"
#include "TouchScreen/Forms/FX/FXForm.h"
#include "TouchScreen/Forms/FX/FXUnitButton.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/OfflineLeftScreenFixture.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"
#include "tests/Support/TestHostProcess.h"
#include "tests/Support/WidgetPress.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QMouseEvent>

#include <cstdio>
#include <functional>
#include <string>

namespace
{
using nEditorWindowItems::Named;

// Counts from zero, so 3 is the fourth unit. The same index picks the rack's button, its cFXUnit
// and its front panel, while the engine's side is reached by the name "FX Manager 04", spelled out
// in EngineValue and FindManager; a change of unit has to touch all three.
constexpr int kUnit = 3;

// Null when there is no widget manager yet, or when the FX form's widget at this dialog's position
// is not a cFormHolder.
cFormHolder* RackHolder(cUserInterfaceDialog* dialog)
{
    cLegacyWidgetManager* const manager = cLegacyWidgetManager::Instance();
    return manager != nullptr
               ? qobject_cast<cFormHolder*>(manager->GetWidget(dialog->GetPosition(), cLegacyWidgetManager::FXForm))
               : nullptr;
}

using nWidgetPress::Press;

// The engine's value of an FX parameter of the fourth slot.
UWORD EngineValue(UWORD index)
{
    // The lock covers both the lookup and the read, so the manager's pointer is never used outside
    // it. A manager that is not found reads as 0, the same as a stored zero.
    cSyscallMessagesPollLocker pollLock;
    auto* const manager = dynamic_cast<cFXManagerNetObject*>(nVXBoxTest::FindLocal("FX Manager 04"));
    return manager != nullptr ? manager->GetStoredValue(UBYTE(index)) : 0;
}

class cFXEffectPanelsTest : public cOfflineLeftScreenTest
{
protected:
    // The host's connection and handle of the engine's manager, found over TCP.
    bool FindManager(unsigned& connection, unsigned& handle)
    {
        const std::string path = "127.0.0.1/FX Manager 04";
        mHost.Send("FIND " + path);
        // The trailing space ends the object's name, so a longer name that merely begins with this
        // one does not match, and what follows it is the two numbers.
        const std::string found = "FOUND " + path + " ";
        if (!mHost.WaitForLineStartingWith(found))
        {
            return false;
        }
        for (const std::string& line : mHost.Lines())
        {
            // Searching backwards from position 0 can match only at the start of the line, which
            // makes this a prefix test.
            if (line.rfind(found, 0) == 0)
            {
                return sscanf(line.c_str() + found.size(), "%u %u", &connection, &handle) == 2 && handle != 0xFFFF;
            }
        }
        return false;
    }

    cTestHostProcess mHost;
};

TEST_F(cFXEffectPanelsTest, EachProgramLoadedByAPeerOpensItsOwnPanelOnTheFXTab)
{
    cUserInterfaceDialog* left = nullptr;
    QQuickItem* screen = nullptr;
    RunOfflineToTheLeftScreen(left, screen);
    // A fatal assertion inside the helper returns from the helper only, so the test has to stop
    // here itself before it uses left and screen.
    if (HasFatalFailure())
    {
        return;
    }
    cFormHolder* const holder = RackHolder(left);
    ASSERT_NE(holder, nullptr);
    auto* const form = qobject_cast<cFXForm*>(holder->GetForm());
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(Click(Named(screen, "tab2")));
    ASSERT_TRUE(WaitUntil([&] { return holder->isVisible(); }));
    // The unit is selected once, before any program is loaded, so each panel below has to appear
    // under a unit that is already picked.
    Press(form->GetUnitButton(kUnit));
    ASSERT_EQ(form->GetSelectedUnit(), kUnit);

    ASSERT_TRUE(mHost.Start(QStringLiteral(JVNET_TEST_HOST_PATH), {QStringLiteral("--connect"),
                                                                    QStringLiteral("127.0.0.1")}))
        << mHost.Dump();
    ASSERT_TRUE(mHost.WaitForLineStartingWith("CONNECTED")) << mHost.Dump();
    unsigned connection = 0;
    unsigned handle = 0;
    ASSERT_TRUE(FindManager(connection, handle)) << mHost.Dump();
    cFXUnit* const unit = cUIManagerHolder::Instance()->GetFXRack()->GetFXUnit(kUnit);

    // One effect to check: the program number to load, the picture's file name, how to find one
    // control on the panel, and the engine slot that control must change. The finder's
    // dynamic_cast also proves the panel's type: it gives null for another effect's panel, such as
    // the one left from the previous pass.
    struct sProgram
    {
        ULONG mProgram;
        const char* mFile;
        std::function<cUserControl*(cFXControlUnitBase*)> mControl;
        UWORD mParameter;
    };
    const sProgram programs[] = {
        {7, "fx-chorus.png",
         [](cFXControlUnitBase* panel) -> cUserControl* {
             auto* const chorus = dynamic_cast<cModulatorChorusControlUnit*>(panel);
             return chorus != nullptr ? chorus->GetRotary(cModulatorChorusControlUnit::DEPTH) : nullptr;
         },
         3},
        {8, "fx-doubler.png",
         [](cFXControlUnitBase* panel) -> cUserControl* {
             auto* const doubler = dynamic_cast<cModulatorDoublerControlUnit*>(panel);
             return doubler != nullptr ? doubler->GetRotary(cModulatorDoublerControlUnit::PREDELAY) : nullptr;
         },
         5},
        {23, "fx-echo.png",
         [](cFXControlUnitBase* panel) -> cUserControl* {
             auto* const echo = dynamic_cast<cEchoControlUnit*>(panel);
             return echo != nullptr ? echo->GetRotary(4) : nullptr;
         },
         4},
        {13, "fx-de-esser.png",
         [](cFXControlUnitBase* panel) -> cUserControl* {
             auto* const deEsser = dynamic_cast<cDeEsserControlUnit*>(panel);
             return deEsser != nullptr ? deEsser->GetLeftRotary(cDeEsserControlUnit::FREQUENCY) : nullptr;
         },
         1},
    };
    for (const sProgram& program : programs)
    {
        SCOPED_TRACE(program.mFile);
        // The program with its defaults as a whole status, from the peer.
        sFXManagerStatus status;
        // Only the program is set; the other fields go out as sFXManagerStatus initialises them.
        status.mProgram = UWORD(program.mProgram);
        cJVNetMessage message(0);
        AppendFXManagerStatus(message, status);
        const QByteArray bytes(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
        mHost.Send("SENDBYTES " + std::to_string(connection) + " " + std::to_string(handle) + " " +
                   std::to_string(cFXManagerNetObject::P_STATUS) + " " + bytes.toHex().toStdString());
        // The rack reporting the new program shows that the peer's bytes have gone through the
        // engine to the user interface.
        ASSERT_TRUE(WaitUntil([&] { return unit->GetProgramType() == program.mProgram; })) << mHost.Dump();
        cUserControl* control = nullptr;
        ASSERT_TRUE(WaitUntil([&] {
            // The panel is fetched again at each poll, because loading a program can put a
            // different one in the slot. The control found is kept for the steps after the wait.
            cFXControlUnitBase* const panel = form->GetFrontPanel(kUnit);
            control = panel != nullptr && panel->isVisible() ? program.mControl(panel) : nullptr;
            return control != nullptr;
        }));
        const QImage shot = holder->grab().toImage();
        shot.save(EditorTestFolder() + "/" + program.mFile);
        // A panel left as one flat fill would have a single colour and fail.
        EXPECT_GT(nImageContent::DistinctColours(shot), 8);
        // A control of the panel reaches the engine's slot.
        const UWORD before = EngineValue(program.mParameter);
        // Jumps to the farther end, at least half the travel, so the stored value has to change:
        // from 0.7 it goes to 0, from 0.5 to 1. The value before is read first, as the wait below
        // looks only for a difference.
        control->SetCurrentPos(control->GetPosition() > 0.5f ? 0.0f : 1.0f);
        EXPECT_TRUE(WaitUntil([&] { return EngineValue(program.mParameter) != before; }));
    }
    mHost.Send("QUIT");
}
} // namespace

int main(int argc, char** argv)
{
    // Runs first with the full command line, since InitGoogleTest removes the flags it recognises
    // from argv.
    StartEditorTestProcess(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
