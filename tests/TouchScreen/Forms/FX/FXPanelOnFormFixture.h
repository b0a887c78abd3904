#pragma once

// Shared by the effect panels' tests: the FX rack form shown in a real X server beside the
// in-process engine, a program loaded into unit 1's "FX Manager 01" and the form's panel of it,
// with the engine's stored words read and set as a peer sets them. GUI thread.
#include "StageBox/Core/FXManagerNetObject.h"
#include "TouchScreen/Forms/FX/FXForm.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "tests/QtGUIComponents/HolderEngineBeside.h"
#include "tests/QtGUIComponents/WidgetTestSupport.h"
#include "tests/TouchScreen/Forms/FX/FXFormTestSupport.h"

#include <QCoreApplication>

namespace nFXPanelTest
{
// The engine's stored word of FX parameter slot of unit 1.
inline UWORD EngineValue(UBYTE slot)
{
    cSyscallMessagesPollLocker pollLock;
    auto* const manager = dynamic_cast<cFXManagerNetObject*>(nVXBoxTest::FindLocal("FX Manager 01"));
    return manager != nullptr ? manager->GetStoredValue(slot) : 0;
}

// A value set at the engine's FX manager as a peer sets it.
inline void SetEngineValue(UBYTE slot, UWORD value)
{
    cJVNetMessage message;
    {
        cSyscallMessagesPollLocker pollLock;
        cNetObject* const manager = nVXBoxTest::FindLocal("FX Manager 01");
        ASSERT_NE(manager, nullptr);
        message.mDestination = manager->GetHandle();
    }
    message.mConnectionId = kLocalConnection;
    message.mSource = kNoHandle;
    message.mMethod = UWORD(cFXManagerNetObject::P_VALUE + slot);
    message.AppendDataBufferUWORD(value);
    SyscallSendMessage(message);
}

inline bool EngineHolds(UBYTE slot, UWORD value)
{
    return WaitUntil([&] { return EngineValue(slot) == value; });
}

template <typename tPanel, ULONG tProgram>
class cPanelOnFormTest : public cWidgetTest
{
protected:
    void SetUp() override
    {
        using namespace nFXFormTest;
        cWidgetTest::SetUp();
        ASSERT_NE(Rack(), nullptr);
        ASSERT_NO_FATAL_FAILURE(EmptyAllUnits());
        nHolderEngineBeside::Settle();
        cScreenScaling::SetScalingFactor(1.0);
        mForm = new cFXForm(cControlData(&mRecord), nullptr);
        mHolder = new cFormHolder(cControlData(&mRecord), mForm, QSize(1160, 892));
        mHolder->setParent(mWindow);
        mHolder->show();
        ShowWindow(QSize(1160, 892));
        mHolder->AboutToShowForm();
        RunEvents();
        ASSERT_NO_FATAL_FAILURE(SendProgram(0, tProgram));
        // A control moved while the engine still loads would be set back by the load's end.
        ASSERT_TRUE(WaitUntil([] { return EngineRuns(0, tProgram); }));
        ASSERT_TRUE(WaitUntil(
            [&]
            {
                QCoreApplication::processEvents();
                mPanel = qobject_cast<tPanel*>(mForm->GetFrontPanel(0));
                return mPanel != nullptr;
            }));
        ASSERT_TRUE(nVXBoxTest::WaitForLinks());
        nHolderEngineBeside::Settle();
        TakeErrors();
    }
    void TearDown() override
    {
        delete mHolder;
        mHolder = nullptr;
        cWidgetTest::TearDown();
        nHolderEngineBeside::Settle();
        nFXFormTest::EmptyAllUnits();
    }
    void Tap(QWidget* widget) { MouseClick(widget, widget->rect().center()); }
    // Runs the event loop until condition holds.
    static bool Until(const std::function<bool()>& condition)
    {
        return WaitUntil(
            [&]
            {
                QCoreApplication::processEvents();
                return condition();
            });
    }

    cControlData::cControlDataInternal mRecord{nullptr, {}, nTouchScreen::Left, nullptr, nullptr};
    cFormHolder* mHolder = nullptr;
    cFXForm* mForm = nullptr;
    tPanel* mPanel = nullptr;
};
} // namespace nFXPanelTest
