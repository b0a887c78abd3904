#pragma once

// Shared by the reverb, pitch doubler and vocal shifter panels' tests: the FX rack form in a real X
// server beside the in-process engine, the program loaded into unit 1's "FX Manager 01" and the form's
// panel of it, with the screen's control flags of the case's choosing (with bit 0 set the controls may
// be taken by the external controller). GUI thread.
#include "Common/TouchScreen/FXUnits/FXControlUnitBase.h"
#include "JVNet/Core/SystemBuilder.h"
#include "tests/TouchScreen/Forms/FX/FXPanelOnFormFixture.h"

#include <QSignalSpy>

#include <string>

namespace nReverbPitchTest
{
using nFXPanelTest::EngineHolds;
using nFXPanelTest::EngineValue;
using nFXPanelTest::SetEngineValue;

template <typename tPanel, ULONG tProgram, int tFlags = 0>
class cPanelTest : public cWidgetTest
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
        ASSERT_NO_FATAL_FAILURE(LoadProgram(tProgram));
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
    // The program into the engine's slot 1 and the form's panel of it, its links made and their
    // first values in.
    void LoadProgram(ULONG program)
    {
        ASSERT_NO_FATAL_FAILURE(nFXFormTest::SendProgram(0, program));
        // A control moved while the engine still loads would be set back by the load's end.
        ASSERT_TRUE(WaitUntil([&] { return nFXFormTest::EngineRuns(0, program); }));
        ASSERT_TRUE(Until([&] {
            mPanel = qobject_cast<tPanel*>(mForm->GetFrontPanel(0));
            return mPanel != nullptr && nFXFormTest::Rack()->GetFXUnit(0)->GetProgramType() == program;
        }));
        ASSERT_TRUE(nVXBoxTest::WaitForLinks());
        nHolderEngineBeside::Settle();
        RunEvents();
    }
    void Tap(QWidget* widget) { MouseClick(widget, widget->rect().center()); }
    static bool Until(const std::function<bool()>& condition)
    {
        return WaitUntil([&] {
            QCoreApplication::processEvents();
            return condition();
        });
    }
    // "Le FXForm <effect> 1 ParamControl <index + 1>".
    std::string Param(int index) const
    {
        return "Le " + std::string(mPanel->GetUnitName()) + " 1 ParamControl " + std::to_string(index + 1);
    }
    // Whether the control refuses the external controller: a request for it is dropped.
    static bool Suspended(cUserControl* control)
    {
        QSignalSpy requests(control, &cUserControl::ConnectionRequested);
        control->PublicRequestConnection();
        return requests.isEmpty();
    }

    cControlData::cControlDataInternal mRecord{nullptr, cControlData::tControlFlags(cControlData::ControlFlags(tFlags)),
                                               nTouchScreen::Left, nullptr, nullptr};
    cFormHolder* mHolder = nullptr;
    cFXForm* mForm = nullptr;
    tPanel* mPanel = nullptr;
};
} // namespace nReverbPitchTest
