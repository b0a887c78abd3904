// The four- and three-band compressors' panels in the editor's window in a real X server, reached as
// a user reaches them: an offline run, the left screen's FX tab, the fourth unit picked on the
// rack's row, and a second process on 127.0.0.1 (the JVNet test host, over TCP 51321) loading the
// program into the engine's "FX Manager 04" and setting its values there. The editor's screen has
// no external controller, so linked and relative editing drag the hidden controls through the band
// controls' mouse redirection; what they set is seen at the engine's manager.
#include "Common/TouchScreen/FXUnits/FXMouseRedirectingValueWidget.h"
#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/FXUnits/MultiBCompressorFourControlUnit.h"
#include "Common/TouchScreen/FXUnits/MultiBCompressorThreeControlUnit.h"
#include "Common/TouchScreen/FXUnits/UserControlSwitch.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/UserControlDriverWrapper.h"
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

#include <gtest/gtest.h>

#include <QImage>
#include <QMouseEvent>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace
{
using nEditorWindowItems::Named;

constexpr int kUnit = 3;
constexpr ULONG kFourBandProgram = 18;
constexpr ULONG kThreeBandProgram = 19;

cFormHolder* RackHolder(cUserInterfaceDialog* dialog)
{
    cLegacyWidgetManager* const manager = cLegacyWidgetManager::Instance();
    return manager != nullptr
               ? qobject_cast<cFormHolder*>(manager->GetWidget(dialog->GetPosition(), cLegacyWidgetManager::FXForm))
               : nullptr;
}

void Send(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

void Press(QWidget* widget)
{
    const QPoint centre = widget->rect().center();
    Send(widget, QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
    Send(widget, QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton);
}

// A press, a wait for the panel to answer it, and a drag by dy pixels.
void Drag(QWidget* widget, int dy, const std::function<bool()>& pressTaken)
{
    const QPoint start = widget->rect().center();
    Send(widget, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(WaitUntil(pressTaken));
    for (int step = 1; step <= 4; ++step)
    {
        Send(widget, QEvent::MouseMove, start + QPoint(0, dy * step / 4), Qt::NoButton, Qt::LeftButton);
    }
    Send(widget, QEvent::MouseButtonRelease, start + QPoint(0, dy), Qt::LeftButton, Qt::NoButton);
}

UWORD EngineValue(UWORD index)
{
    cSyscallMessagesPollLocker pollLock;
    auto* const manager = dynamic_cast<cFXManagerNetObject*>(nVXBoxTest::FindLocal("FX Manager 04"));
    return manager != nullptr ? manager->GetStoredValue(UBYTE(index)) : 0;
}

std::vector<UWORD> EngineValues(UWORD first, int count)
{
    std::vector<UWORD> values;
    for (int b = 0; b < count; ++b)
    {
        values.push_back(EngineValue(UWORD(first + b)));
    }
    return values;
}

class cEditorMultiBandPanelTest : public cOfflineLeftScreenTest
{
protected:
    // The FX tab shown, the fourth unit picked and the peer connected, its manager found over TCP.
    void Reach()
    {
        cUserInterfaceDialog* left = nullptr;
        QQuickItem* screen = nullptr;
        RunOfflineToTheLeftScreen(left, screen);
        ASSERT_FALSE(HasFatalFailure());
        mHolder = RackHolder(left);
        ASSERT_NE(mHolder, nullptr);
        mForm = qobject_cast<cFXForm*>(mHolder->GetForm());
        ASSERT_NE(mForm, nullptr);
        ASSERT_TRUE(Click(Named(screen, "tab2")));
        ASSERT_TRUE(WaitUntil([&] { return mHolder->isVisible(); }));
        Press(mForm->GetUnitButton(kUnit));
        ASSERT_EQ(mForm->GetSelectedUnit(), kUnit);
        ASSERT_TRUE(mHost.Start(QStringLiteral(JVNET_TEST_HOST_PATH),
                                {QStringLiteral("--connect"), QStringLiteral("127.0.0.1")}))
            << mHost.Dump();
        ASSERT_TRUE(mHost.WaitForLineStartingWith("CONNECTED")) << mHost.Dump();
        const std::string path = "127.0.0.1/FX Manager 04";
        mHost.Send("FIND " + path);
        const std::string found = "FOUND " + path + " ";
        ASSERT_TRUE(mHost.WaitForLineStartingWith(found)) << mHost.Dump();
        for (const std::string& line : mHost.Lines())
        {
            if (line.rfind(found, 0) == 0)
            {
                ASSERT_EQ(sscanf(line.c_str() + found.size(), "%u %u", &mConnection, &mHandle), 2);
            }
        }
        mUnit = cUIManagerHolder::Instance()->GetFXRack()->GetFXUnit(kUnit);
        ASSERT_NE(mUnit, nullptr);
    }
    // The program as a whole status from the peer, and the unit's panel once shown.
    template <class tPanel>
    tPanel* Load(ULONG program)
    {
        sFXManagerStatus status;
        status.mProgram = UWORD(program);
        cJVNetMessage message(0);
        AppendFXManagerStatus(message, status);
        const QByteArray bytes(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
        mHost.Send("SENDBYTES " + std::to_string(mConnection) + " " + std::to_string(mHandle) + " " +
                   std::to_string(cFXManagerNetObject::P_STATUS) + " " + bytes.toHex().toStdString());
        EXPECT_TRUE(WaitUntil([&] { return mUnit->GetProgramType() == program; })) << mHost.Dump();
        tPanel* panel = nullptr;
        EXPECT_TRUE(WaitUntil(
            [&]
            {
                panel = qobject_cast<tPanel*>(mForm->GetFrontPanel(kUnit));
                return panel != nullptr && panel->isVisible();
            }));
        return panel;
    }
    // A parameter of the slot set by the peer over TCP, and seen at the engine's manager.
    bool PeerSets(UWORD slot, UWORD value)
    {
        mHost.Send("SEND " + std::to_string(mConnection) + " " + std::to_string(mHandle) + " " +
                   std::to_string(cFXManagerNetObject::P_VALUE - 0x1000 + slot) + " " + std::to_string(value));
        return WaitUntil([&] { return EngineValue(slot) == value; });
    }
    void TearDown() override
    {
        mHost.Send("QUIT");
        cOfflineLeftScreenTest::TearDown();
    }

    cTestHostProcess mHost;
    cFormHolder* mHolder = nullptr;
    cFXForm* mForm = nullptr;
    cFXUnit* mUnit = nullptr;
    unsigned mConnection = 0;
    unsigned mHandle = 0;
};

TEST_F(cEditorMultiBandPanelTest, TheFourBandPanelIsDrawnAndLinkedEditingSetsEveryBandsThreshold)
{
    ASSERT_NO_FATAL_FAILURE(Reach());
    auto* const panel = Load<cMultiBCompressorFourControlUnit>(kFourBandProgram);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->HasExternalControl());
    const QImage shot = mHolder->grab().toImage();
    shot.save(EditorTestFolder() + "/fx-multiband-four.png");
    EXPECT_GT(nImageContent::DistinctColours(shot), 8);
    // The peer's thresholds reach the band controls.
    const UWORD thresholds[] = {32200, 32500, 32600, 32900};
    for (int b = 0; b < 4; ++b)
    {
        ASSERT_TRUE(PeerSets(UWORD(b), thresholds[b])) << b;
    }
    ASSERT_TRUE(WaitUntil(
        [&] { return cMultiBCompressorControlUnit::CurrentValue(panel->GetBandDriver(MBC_ACTIVE_THRESHOLD, 3)) == 32900; }));
    // A band in switch, pressed, reaches the engine.
    const UWORD in = EngineValue(cMultiBCompressorControlUnit::BAND_IN_PARAM + 1);
    Press(panel->GetBandInSwitch(1));
    EXPECT_TRUE(WaitUntil([&] { return EngineValue(cMultiBCompressorControlUnit::BAND_IN_PARAM + 1) != in; }));
    EXPECT_EQ(panel->GetActiveBand(), 1);
    // Link mode by its switch; a drag on HM's threshold moves all four together.
    Press(panel->GetLinkSwitch());
    ASSERT_EQ(panel->GetControlMode(), MBC_CONTROL_LINK);
    cUserControlDriverWrapper* const link = panel->GetLinkDriver();
    Drag(panel->GetBandControl(MBC_ACTIVE_THRESHOLD, 2), -80,
         [&] { return cMultiBCompressorControlUnit::CurrentValue(link) == 32600 && link->GetControllerRangeUpper() == 33056; });
    EXPECT_EQ(panel->GetActiveBand(), 2);
    EXPECT_EQ(panel->GetActiveControl(), MBC_ACTIVE_THRESHOLD);
    EXPECT_TRUE(WaitUntil(
        [&]
        {
            const std::vector<UWORD> values = EngineValues(0, 4);
            return values[0] > 32600 && values[0] <= 33056 && values == std::vector<UWORD>(4, values[0]);
        }));
    // The peer changes one band: link mode leaves it so until the hidden control moves again.
    ASSERT_TRUE(PeerSets(0, 32100));
    EXPECT_NE(EngineValue(1), 32100);
}

TEST_F(cEditorMultiBandPanelTest, TheThreeBandPanelsRelativeEditingMovesEveryGainByTheSameStep)
{
    ASSERT_NO_FATAL_FAILURE(Reach());
    auto* const panel = Load<cMultiBCompressorThreeControlUnit>(kThreeBandProgram);
    ASSERT_NE(panel, nullptr);
    const QImage shot = mHolder->grab().toImage();
    shot.save(EditorTestFolder() + "/fx-multiband-three.png");
    EXPECT_GT(nImageContent::DistinctColours(shot), 8);
    const UWORD gains[] = {32600, 32700, 32900};
    for (int b = 0; b < 3; ++b)
    {
        ASSERT_TRUE(PeerSets(UWORD(cMultiBCompressorControlUnit::GAIN_PARAM + b), gains[b])) << b;
    }
    ASSERT_TRUE(WaitUntil(
        [&] { return cMultiBCompressorControlUnit::CurrentValue(panel->GetBandDriver(MBC_ACTIVE_GAIN, 2)) == 32900; }));
    Press(panel->GetRelativeSwitch());
    ASSERT_EQ(panel->GetControlMode(), MBC_CONTROL_RELATIVE);
    cUserControlDriverWrapper* const relative = panel->GetRelativeDriver();
    Drag(panel->GetBandControl(MBC_ACTIVE_GAIN, 0), -40,
         [&] { return cMultiBCompressorControlUnit::CurrentValue(relative) == 32600; });
    EXPECT_EQ(panel->GetActiveControl(), MBC_ACTIVE_GAIN);
    // Every band moved by LF's step, the offsets between them kept.
    EXPECT_TRUE(WaitUntil(
        [&]
        {
            const std::vector<UWORD> values = EngineValues(cMultiBCompressorControlUnit::GAIN_PARAM, 3);
            return values[0] > 32600 && values[1] == values[0] + 100 && values[2] == values[0] + 300;
        }))
        << EngineValue(cMultiBCompressorControlUnit::GAIN_PARAM) << " "
        << EngineValue(cMultiBCompressorControlUnit::GAIN_PARAM + 2);
    // An attack control in relative mode sets its own band only.
    panel->SetActiveBand(1);
    const UWORD attackOther = EngineValue(cMultiBCompressorControlUnit::ATTACK_PARAM);
    Drag(panel->GetBandControl(MBC_ACTIVE_ATTACK, 1), -40, [] { return true; });
    EXPECT_EQ(panel->GetActiveControl(), MBC_ACTIVE_NONE);
    EXPECT_TRUE(WaitUntil(
        [&] { return cMultiBCompressorControlUnit::CurrentValue(panel->GetBandDriver(MBC_ACTIVE_ATTACK, 1)) ==
                     EngineValue(cMultiBCompressorControlUnit::ATTACK_PARAM + 1); }));
    EXPECT_EQ(EngineValue(cMultiBCompressorControlUnit::ATTACK_PARAM), attackOther);
}
} // namespace

int main(int argc, char** argv)
{
    StartEditorTestProcess(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
