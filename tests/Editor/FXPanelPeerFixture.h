#pragma once

// What the editor's FX panel tests share: an offline run shown at the left screen's FX tab with the
// fourth unit picked on the rack's row, and a second process on 127.0.0.1 (the JVNet test host,
// connected over TCP 51321) that finds the engine's "FX Manager 04", loads a program into it and
// sets its parameters. A load is over only once the engine runs the program with its program and
// code-load states idle: each step of a load ends every listen to the slot.
#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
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
#include "tests/Support/TestHostProcess.h"
#include "tests/TouchScreen/Forms/FX/FXFormTestSupport.h"

#include <gtest/gtest.h>

#include <QMouseEvent>

#include <cstdio>
#include <functional>
#include <string>

namespace nFXPanelPeer
{
using nEditorWindowItems::Named;

constexpr int kUnit = 3;

inline cFormHolder* RackHolder(cUserInterfaceDialog* dialog)
{
    cLegacyWidgetManager* const manager = cLegacyWidgetManager::Instance();
    return manager != nullptr
               ? qobject_cast<cFormHolder*>(manager->GetWidget(dialog->GetPosition(), cLegacyWidgetManager::FXForm))
               : nullptr;
}

inline void Press(QWidget* widget, QPoint at, QPoint releaseAt)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    if (releaseAt != at)
    {
        QMouseEvent move(QEvent::MouseMove, releaseAt, widget->mapToGlobal(releaseAt), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &move);
    }
    QMouseEvent release(QEvent::MouseButtonRelease, releaseAt, widget->mapToGlobal(releaseAt), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

inline void Press(QWidget* widget)
{
    Press(widget, widget->rect().center(), widget->rect().center());
}

inline UWORD EngineValue(UWORD index)
{
    cSyscallMessagesPollLocker pollLock;
    auto* const manager = dynamic_cast<cFXManagerNetObject*>(nVXBoxTest::FindLocal("FX Manager 04"));
    return manager != nullptr ? manager->GetStoredValue(UBYTE(index)) : 0;
}

// The engine's slot has done with every word it was given: none waits for its tick. A word may
// move others on that tick (a tap delay locked to the global tempo takes its time then), so words
// read before it may not be the state the touch or the peer left.
inline bool EngineSettled()
{
    cSyscallMessagesPollLocker pollLock;
    auto* const manager = dynamic_cast<cFXManagerNetObject*>(nVXBoxTest::FindLocal("FX Manager 04"));
    if (manager == nullptr || manager->IsProgramChanged() ||
        manager->GetJVFXProgramState() != cFXManager::PROGRAM_IDLE)
    {
        return false;
    }
    for (UBYTE slot = 0; slot < kJVFXSlotsPerProgram; ++slot)
    {
        if (manager->IsParameterChanged(slot) || manager->IsParameterPending(slot))
        {
            return false;
        }
    }
    return true;
}

// The engine's slot runs the program, its load over: each step of a load ends every listen to the
// slot, so a listen pressed while it loads is taken back.
inline bool EngineRuns(ULONG program)
{
    return nFXFormTest::EngineRuns(UBYTE(kUnit), program);
}

inline UWORD On(bool on)
{
    return on ? 0x8010 : 0x8000;
}

inline bool WaitEvents(const std::function<bool()>& condition)
{
    return WaitUntil(
        [&]
        {
            QCoreApplication::processEvents();
            return condition();
        });
}
} // namespace nFXPanelPeer

class cFXPanelPeerTest : public cOfflineLeftScreenTest
{
protected:
    // The FX tab shown with the fourth unit picked, the peer connected and the unit's manager found.
    void ReachTheRack()
    {
        cUserInterfaceDialog* left = nullptr;
        QQuickItem* screen = nullptr;
        RunOfflineToTheLeftScreen(left, screen);
        if (HasFatalFailure())
        {
            return;
        }
        mHolder = nFXPanelPeer::RackHolder(left);
        ASSERT_NE(mHolder, nullptr);
        mForm = qobject_cast<cFXForm*>(mHolder->GetForm());
        ASSERT_NE(mForm, nullptr);
        ASSERT_TRUE(Click(nFXPanelPeer::Named(screen, "tab2")));
        ASSERT_TRUE(WaitUntil([&] { return mHolder->isVisible(); }));
        nFXPanelPeer::Press(mForm->GetUnitButton(nFXPanelPeer::kUnit));
        ASSERT_EQ(mForm->GetSelectedUnit(), nFXPanelPeer::kUnit);
        ASSERT_TRUE(mHost.Start(QStringLiteral(JVNET_TEST_HOST_PATH),
                                {QStringLiteral("--connect"), QStringLiteral("127.0.0.1")}))
            << mHost.Dump();
        ASSERT_TRUE(mHost.WaitForLineStartingWith("CONNECTED")) << mHost.Dump();
        ASSERT_TRUE(Find("127.0.0.1/FX Manager 04", mConnection, mHandle)) << mHost.Dump();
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

    // The program with its defaults as a whole status, from the peer, loaded in the engine; then
    // its panel.
    template <typename tPanel>
    tPanel* Load(ULONG program)
    {
        sFXManagerStatus status;
        status.mProgram = UWORD(program);
        cJVNetMessage message(0);
        AppendFXManagerStatus(message, status);
        const QByteArray bytes(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
        mHost.Send("SENDBYTES " + std::to_string(mConnection) + " " + std::to_string(mHandle) + " " +
                   std::to_string(cFXManagerNetObject::P_STATUS) + " " + bytes.toHex().toStdString());
        cFXUnit* const unit = cUIManagerHolder::Instance()->GetFXRack()->GetFXUnit(nFXPanelPeer::kUnit);
        EXPECT_TRUE(WaitUntil([&] { return unit->GetProgramType() == program; })) << mHost.Dump();
        EXPECT_TRUE(WaitUntil([&] { return nFXPanelPeer::EngineRuns(program); }));
        tPanel* panel = nullptr;
        EXPECT_TRUE(nFXPanelPeer::WaitEvents(
            [&]
            {
                panel = qobject_cast<tPanel*>(mForm->GetFrontPanel(nFXPanelPeer::kUnit));
                return panel != nullptr && panel->isVisible();
            }));
        EXPECT_TRUE(nVXBoxTest::WaitForLinks());
        return panel;
    }

    // An FX parameter set by the peer over TCP, not waited for.
    void SendWord(UBYTE slot, UWORD value)
    {
        const unsigned parameter = unsigned(cFXManagerNetObject::P_VALUE + slot - 0x1000);
        mHost.Send("SEND " + std::to_string(mConnection) + " " + std::to_string(mHandle) + " " +
                   std::to_string(parameter) + " " + std::to_string(value));
    }
    // The same, till the engine holds it.
    void Send(UBYTE slot, UWORD value)
    {
        SendWord(slot, value);
        EXPECT_TRUE(WaitUntil([&] { return nFXPanelPeer::EngineValue(slot) == value; }))
            << int(slot) << ": " << nFXPanelPeer::EngineValue(slot);
    }

    void TearDown() override
    {
        mHost.Send("QUIT");
        cOfflineLeftScreenTest::TearDown();
    }

    cTestHostProcess mHost;
    cFormHolder* mHolder = nullptr;
    cFXForm* mForm = nullptr;
    unsigned mConnection = 0;
    unsigned mHandle = 0;
};
